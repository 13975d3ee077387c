/*
 * Routes menu commands by item name through three handler lists, tried in the same order by
 * IsReachable and Dispatch: window, then application, then standard. Window handlers count only
 * while the in-front predicate holds or none is set. Standard handlers count only while their
 * availability test holds or none is given. Within a list, Find returns the first entry with the
 * name, so a later duplicate is never reached.
 */
#include "commands/CommandRouter.h"

namespace ombrelis::commands {

void CommandRouter::AddApplicationHandler(const QString& name, Handler handler)
{
    // Application entries have no availability test and are reachable whenever found.
    m_application.push_back({name, std::move(handler), {}});
}

void CommandRouter::AddStandardHandler(const QString& name, Handler handler, Availability available)
{
    m_standard.push_back({name, std::move(handler), std::move(available)});
}

void CommandRouter::SetWindowHandlers(std::vector<MenuHandler> handlers)
{
    // Replaces the whole window set. Names from an earlier call are not kept.
    m_window.clear();
    for (MenuHandler& handler : handlers) {
        m_window.push_back({std::move(handler.name), std::move(handler.run), {}});
    }
}

void CommandRouter::ClearWindowHandlers()
{
    m_window.clear();
}

void CommandRouter::SetWindowInFront(std::function<bool()> predicate)
{
    m_windowInFront = std::move(predicate);
}

const CommandRouter::Entry* CommandRouter::Find(const std::vector<Entry>& entries,
                                                const QString& name)
{
    for (const Entry& entry : entries) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

const CommandRouter::Entry* CommandRouter::WindowEntry(const QString& name) const
{
    // With no predicate set, the window counts as in front.
    if (m_windowInFront && !m_windowInFront()) {
        return nullptr;
    }
    return Find(m_window, name);
}

bool CommandRouter::IsReachable(const QString& name) const
{
    if (WindowEntry(name) != nullptr || Find(m_application, name) != nullptr) {
        return true;
    }
    const Entry* standard = Find(m_standard, name);
    // An empty availability function means always available.
    return standard != nullptr && (!standard->available || standard->available());
}

bool CommandRouter::Dispatch(const QString& name) const
{
    if (const Entry* entry = WindowEntry(name)) {
        // The first handler found decides, and its result is returned as is. If it returns false,
        // the later sets are not tried.
        return entry->run();
    }
    if (const Entry* entry = Find(m_application, name)) {
        return entry->run();
    }
    if (const Entry* entry = Find(m_standard, name);
        entry != nullptr && (!entry->available || entry->available())) {
        return entry->run();
    }
    return false;
}

// Names come out in registration order, with duplicates kept.
QStringList CommandRouter::NamesOf(const std::vector<Entry>& entries)
{
    QStringList names;
    for (const Entry& entry : entries) {
        names << entry.name;
    }
    return names;
}

QStringList CommandRouter::ApplicationHandlerNames() const
{
    return NamesOf(m_application);
}

QStringList CommandRouter::WindowHandlerNames() const
{
    return NamesOf(m_window);
}

} // namespace ombrelis::commands
