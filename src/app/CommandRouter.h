#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Finds who runs a menu command. Three sets of handlers, by item name:
// - the window's, reachable only while the main window is in front;
// - the application's, reachable whatever window is in front;
// - the standard ones (editing, quit), each with its own availability test.
class CommandRouter
{
public:
    using Handler = std::function<bool()>;
    using Availability = std::function<bool()>;

    void addApplicationHandler(const QString& name, Handler handler);
    void addStandardHandler(const QString& name, Handler handler, Availability available);
    void setWindowHandlers(std::vector<std::pair<QString, Handler>> handlers);
    void clearWindowHandlers();
    void setWindowInFront(std::function<bool()> predicate);

    // Whether choosing `name` now reaches a handler.
    bool isReachable(const QString& name) const;
    // Runs the command; false when no handler took it.
    bool dispatch(const QString& name) const;

    QStringList applicationHandlerNames() const;
    QStringList windowHandlerNames() const;

private:
    struct Entry
    {
        QString name;
        Handler run;
        Availability available;
    };

    const Entry* windowEntry(const QString& name) const;
    static const Entry* find(const std::vector<Entry>& entries, const QString& name);

    std::vector<Entry> m_application;
    std::vector<Entry> m_standard;
    std::vector<Entry> m_window;
    std::function<bool()> m_windowInFront;
};
