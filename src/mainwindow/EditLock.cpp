/*
 * Switches both text areas between read-only and editable, keeps the state in m_locked instead of
 * reading it back from the areas, and signals each change.
 */
#include "mainwindow/EditLock.h"

#include "mainwindow/TextArea.h"

namespace ombrelis::mainwindow {

EditLock::EditLock(TextArea& cover, TextArea& message, QObject* parent)
    : QObject(parent), m_cover(cover), m_message(message)
{
}

void EditLock::Toggle()
{
    // Each area separately: both start editable, so they move together.
    m_cover.setReadOnly(!m_cover.isReadOnly());
    m_message.setReadOnly(!m_message.isReadOnly());
    m_locked = !m_locked;
    Q_EMIT LockedChanged(m_locked);
}

QString EditLock::CaptionFor(bool locked)
{
    // Locked offers unlocking; unlocked offers locking.
    return locked ? tr("Autoriser les modifications") : tr("Empêcher les modifications");
}

} // namespace ombrelis::mainwindow

#include "moc_EditLock.cpp"
