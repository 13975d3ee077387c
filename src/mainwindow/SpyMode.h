#pragma once

#include "platform/Services.h"

#include <QObject>
#include <QString>

namespace ombrelis::mainwindow {

class TextArea;

// Spy mode: while it is on, a message revealed from a file stays out of sight
// and the message area shows it only while Alt is held. The timer's tick polls
// the key and swaps the area's text on each change of its state.
class SpyMode : public QObject
{
    Q_OBJECT

public:
    SpyMode(TextArea& messageArea, platform::Keyboard& keyboard, QObject* parent = nullptr);

    bool IsOn() const { return m_on; }
    void SetOn(bool on);
    // The menu command: inverts the switch and nothing else; the area is
    // neither masked nor unmasked by it.
    void Switch();
    // One tick of the window's timer.
    void Tick();
    // "Effacer": forgets the revealed message and the saved area text.
    void ForgetMessages();
    // A message revealed from a file: kept for the reveal, and shown masked
    // while spy mode is on, in clear otherwise.
    void ShowRevealedMessage(const QString& message);

    // The revealed message shown while Alt is held.
    QString messageCache;
    // What the area showed when Alt went down, put back when it goes up.
    QString tempMessage;
    // The Alt state seen at the last change, so that a tick acts only on a change.
    bool dernierEtatTouche = false;

Q_SIGNALS:
    void OnChanged(bool on);

private:
    TextArea& m_messageArea;
    platform::Keyboard& m_keyboard;
    bool m_on = false;
};

} // namespace ombrelis::mainwindow
