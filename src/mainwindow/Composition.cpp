/*
 * Keeps save availability and the message counter in step with both areas. Each area's change
 * arrives as CoverChanged or MessageChanged. SaveAvailableChanged is emitted only when
 * availability flips, and CounterChanged on every change unless the counter is frozen. The cover's
 * length is cached, so a message keystroke does not recount the cover.
 */
#include "mainwindow/Composition.h"

#include "mainwindow/CarrierText.h"
#include "mainwindow/InterfaceText.h"
#include "mainwindow/TextArea.h"

#include <QTextDocument>

namespace ombrelis::mainwindow {

Composition::Composition(TextArea& cover, TextArea& message, QObject* parent)
    : QObject(parent), m_cover(cover), m_message(message),
      m_coverLength(cover.Length() - cover.PayloadLength())
{
}

void Composition::CoverChanged(bool counterFrozen)
{
    const qsizetype length = m_cover.Length();
    // A payload still in the cover will be replaced, so it does not count toward capacity.
    m_coverLength = length - m_cover.PayloadLength();
    const bool available = length > 0;
    // Signals only on a flip, so listeners see each change once.
    if (available != m_saveAvailable) {
        m_saveAvailable = available;
        Q_EMIT SaveAvailableChanged(m_saveAvailable);
    }
    RefreshCounter(counterFrozen);
}

void Composition::MessageChanged(bool counterFrozen)
{
    RefreshCounter(counterFrozen);
}

void Composition::RefreshCounter(bool counterFrozen)
{
    // Frozen: the previous counter text stays as it was.
    if (counterFrozen) {
        return;
    }
    const qint64 capacity = MaxHiddenMessageSize(m_coverLength);
    // The overhead counts as message: 10 typed plus 87 overhead gives 97, flagged over capacity
    // when that exceeds it.
    const qint64 messageLength = m_message.Length() + m_messageOverhead;
    Q_EMIT CounterChanged(CounterText(messageLength, capacity, m_messageOverhead),
                          capacity < messageLength);
}

QString Composition::CounterText(qint64 messageLength, qint64 capacity, qint64 protectionOverhead)
{
    // The message's length chooses the plural: French keeps "1 caractères".
    const int count = PluralCount(messageLength);
    // The overhead phrase appears only while protection adds to the message.
    if (protectionOverhead > 0) {
        return tr("%1 caractères saisis sur %2 max. (dont %3 pour la protection)", nullptr, count)
            .arg(NumberText(messageLength), NumberText(capacity), NumberText(protectionOverhead));
    }
    return tr("%1 caractères saisis sur %2 max.", nullptr, count)
        .arg(NumberText(messageLength), NumberText(capacity));
}

} // namespace ombrelis::mainwindow

#include "moc_Composition.cpp"
