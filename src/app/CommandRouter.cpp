/*
 * Keeps three ordered lists of named handlers and resolves a name in a fixed priority. The
 * window's list comes first, and only when the in-front predicate allows it. The application's
 * list comes next, then the standard handlers, each gated by its availability test. isReachable
 * and dispatch follow the same order, so an item enabled by the menu refresh runs the handler
 * dispatch would pick.
 */
#include "app/CommandRouter.h"

void CommandRouter::addApplicationHandler(const QString& name, Handler handler)
{
    // find returns the first match, so a second entry with the same name is never reached.
    m_application.push_back({name, std::move(handler), {}});
}

void CommandRouter::addStandardHandler(const QString& name, Handler handler, Availability available)
{
    m_standard.push_back({name, std::move(handler), std::move(available)});
}

void CommandRouter::setWindowHandlers(std::vector<std::pair<QString, Handler>> handlers)
{
    // The window's set is replaced as a whole, not merged.
    m_window.clear();
    for (auto& [name, handler] : handlers)
        m_window.push_back({name, std::move(handler), {}});
}

void CommandRouter::clearWindowHandlers()
{
    m_window.clear();
}

void CommandRouter::setWindowInFront(std::function<bool()> predicate)
{
    m_windowInFront = std::move(predicate);
}

const CommandRouter::Entry* CommandRouter::find(const std::vector<Entry>& entries,
                                                const QString& name)
{
    for (const Entry& entry : entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

const CommandRouter::Entry* CommandRouter::windowEntry(const QString& name) const
{
    // With no predicate set, the window's handlers are always considered.
    if (m_windowInFront && !m_windowInFront())
        return nullptr;
    return find(m_window, name);
}

bool CommandRouter::isReachable(const QString& name) const
{
    if (windowEntry(name) || find(m_application, name))
        return true;
    const Entry* standard = find(m_standard, name);
    // An empty availability function counts as always available.
    return standard && (!standard->available || standard->available());
}

bool CommandRouter::dispatch(const QString& name) const
{
    // The handler's result is returned as it is: a window handler that returns false does not fall
    // through to an application handler of the same name.
    if (const Entry* entry = windowEntry(name))
        return entry->run();
    if (const Entry* entry = find(m_application, name))
        return entry->run();
    if (const Entry* entry = find(m_standard, name);
        entry && (!entry->available || entry->available()))
        return entry->run();
    return false;
}

QStringList CommandRouter::applicationHandlerNames() const
{
    QStringList names;
    for (const Entry& entry : m_application)
        names << entry.name;
    return names;
}

QStringList CommandRouter::windowHandlerNames() const
{
    QStringList names;
    for (const Entry& entry : m_window)
        names << entry.name;
    return names;
}
