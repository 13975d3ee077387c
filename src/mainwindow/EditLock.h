#pragma once

#include <QObject>
#include <QString>

namespace ombrelis::mainwindow {

class TextArea;

// The edit lock: both text areas read-only, so a revealed message or a
// prepared cover survives a stray keystroke. The program still sets their text.
class EditLock : public QObject
{
    Q_OBJECT

public:
    EditLock(TextArea& cover, TextArea& message, QObject* parent = nullptr);

    bool IsLocked() const { return m_locked; }
    // The menu command: inverts each area's read-only state.
    void Toggle();
    // The menu caption that offers the other state.
    static QString CaptionFor(bool locked);

Q_SIGNALS:
    void LockedChanged(bool locked);

private:
    TextArea& m_cover;
    TextArea& m_message;
    bool m_locked = false;
};

} // namespace ombrelis::mainwindow
