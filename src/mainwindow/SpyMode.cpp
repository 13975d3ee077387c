#include "mainwindow/SpyMode.h"

#include "mainwindow/CarrierText.h"
#include "mainwindow/TextArea.h"

namespace ombrelis::mainwindow {

SpyMode::SpyMode(TextArea& messageArea, platform::Keyboard& keyboard, QObject* parent)
    : QObject(parent), m_messageArea(messageArea), m_keyboard(keyboard)
{
}

void SpyMode::SetOn(bool on)
{
    if (on == m_on) {
        return;
    }
    m_on = on;
    Q_EMIT OnChanged(m_on);
}

void SpyMode::Switch()
{
    SetOn(!m_on);
}

void SpyMode::Tick()
{
    // Off: one test and nothing else, ten times a second.
    if (!m_on) {
        return;
    }
    const bool altDown = m_keyboard.IsAltDown();
    if (altDown == dernierEtatTouche) {
        return;
    }
    dernierEtatTouche = altDown;
    if (altDown) {
        tempMessage = m_messageArea.Text();
        m_messageArea.SetText(messageCache);
    } else {
        m_messageArea.SetText(tempMessage);
    }
}

void SpyMode::ForgetMessages()
{
    messageCache.clear();
    tempMessage.clear();
}

void SpyMode::ShowRevealedMessage(const QString& message)
{
    messageCache = message;
    // A step to undo, as the revealing command replaced the message.
    m_messageArea.ReplaceText(m_on ? MaskedForm(message) : message);
}

} // namespace ombrelis::mainwindow

#include "moc_SpyMode.cpp"
