#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace ombrelis::commands {

// A menu command handler: runs the command and tells whether it handled it.
using Handler = std::function<bool()>;

// A handler registered under a menu item's name.
struct MenuHandler
{
    QString name;
    Handler run;
};

// Finds who runs a menu command. Three sets of handlers, by item name:
// - the window's, reachable only while the main window is in front;
// - the application's, reachable whatever window is in front;
// - the standard ones (editing, quit), each with its own availability test.
class CommandRouter
{
public:
    using Availability = std::function<bool()>;

    void AddApplicationHandler(const QString& name, Handler handler);
    void AddStandardHandler(const QString& name, Handler handler, Availability available);
    void SetWindowHandlers(std::vector<MenuHandler> handlers);
    void ClearWindowHandlers();
    void SetWindowInFront(std::function<bool()> predicate);

    // Whether choosing `name` now reaches a handler.
    bool IsReachable(const QString& name) const;
    // Runs the command; false when no handler took it.
    bool Dispatch(const QString& name) const;

    QStringList ApplicationHandlerNames() const;
    QStringList WindowHandlerNames() const;

private:
    struct Entry
    {
        QString name;
        Handler run;
        Availability available;
    };

    const Entry* WindowEntry(const QString& name) const;
    static const Entry* Find(const std::vector<Entry>& entries, const QString& name);
    static QStringList NamesOf(const std::vector<Entry>& entries);

    std::vector<Entry> m_application;
    std::vector<Entry> m_standard;
    std::vector<Entry> m_window;
    std::function<bool()> m_windowInFront;
};

} // namespace ombrelis::commands
