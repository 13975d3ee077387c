#pragma once

#include "app/CommandRouter.h"
#include "platform/Services.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class MainMenuBar;
class Window1;

// The application object: version data, the shared menu bar, the
// application-level command handlers and the one main window.
class App : public QObject
{
    Q_OBJECT

public:
    static constexpr int MajorVersion = 1;
    static constexpr int MinorVersion = 2;
    static constexpr int BugVersion = 0;
    static QString Version();
    static QString Description();
    static QString Copyright();

    explicit App(ombrelis::platform::Services& services, QObject* parent = nullptr);
    ~App() override;

    // Start-up after the application object exists: builds and installs the
    // menu bar, registers the handlers and opens the main window.
    void Open();

    MainMenuBar* menuBar() const { return m_menuBar.get(); }
    const CommandRouter& router() const { return m_router; }

    // The main window, created and opened when there is none.
    Window1& mainWindow();
    // The main window if one exists, else null.
    Window1* existingMainWindow() const;

    // What choosing a menu item does; false when no handler took it.
    bool runCommand(const QString& name);
    // Enables every auto-enabled item whose command is reachable now.
    void refreshMenuStates();

    // Application-level command handlers.
    bool _FileSaveMsg_Action();
    bool _EditCopySecret_Action();
    bool _EditPasteSecret_Action();
    bool _EditAllowModif_Action();

private:
    void installMenuBar();
    void addApplicationHandlers();
    void addStandardHandlers();
    bool mainWindowInFront() const;

    ombrelis::platform::Services& m_services;
    std::unique_ptr<MainMenuBar> m_menuBar;
    CommandRouter m_router;
    QPointer<Window1> m_window;
};
