#pragma once

#include <QObject>
#include <QString>

namespace ombrelis::mainwindow {

class TextArea;

// Live composition: whether there is anything to save, and the counter of the
// message's length against the capacity of the cover. The cover's length is
// kept from the cover's own change, so a keystroke in the message area costs
// the message's count only. Either area's change refreshes the counter, so the
// capacity shown is always the present cover's.
class Composition : public QObject
{
    Q_OBJECT

public:
    Composition(TextArea& cover, TextArea& message, QObject* parent = nullptr);

    // The cover changed: saving is offered exactly when it holds a character;
    // the counter follows unless it is frozen (spy mode: it would tell the
    // hidden message's length).
    void CoverChanged(bool counterFrozen);
    // The message changed: the counter follows unless it is frozen.
    void MessageChanged(bool counterFrozen);

    // Characters added to the message's length by the counter: what a
    // protected carrier adds to the message.
    void SetMessageOverhead(qint64 overhead) { m_messageOverhead = overhead; }

    bool IsSaveAvailable() const { return m_saveAvailable; }

    // "12 caractères saisis sur 8 max.", and while protection adds to the
    // message " (dont 87 pour la protection)".
    static QString CounterText(qint64 messageLength, qint64 capacity,
                               qint64 protectionOverhead = 0);

Q_SIGNALS:
    void SaveAvailableChanged(bool available);
    void CounterChanged(const QString& text, bool overCapacity);

private:
    void RefreshCounter(bool counterFrozen);

    TextArea& m_cover;
    TextArea& m_message;
    // The cover's characters but the payload of a message it may still carry,
    // which goes before a new message is hidden.
    qsizetype m_coverLength = 0;
    bool m_saveAvailable = false;
    qint64 m_messageOverhead = 0;
};

} // namespace ombrelis::mainwindow
