#pragma once

#include "Version.h"
#include "commands/CommandRouter.h"
#include "platform/Preferences.h"
#include "platform/Services.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

namespace ombrelis::mainwindow {
class Window1;
}

namespace ombrelis::spelling {
class SpellChecker;
}

namespace ombrelis::shredder {
class Wnd_SecureErase;
}

namespace ombrelis::help {
class GuideWindow;
}

namespace ombrelis::app {

class HelpCommands;
class MainMenuBar;

// The application object: version data, the shared menu bar, the
// application-level command handlers and the one main window.
class App : public QObject
{
    Q_OBJECT

public:
    static constexpr int MajorVersion = version::kMajor;
    static constexpr int MinorVersion = version::kMinor;
    static constexpr int BugVersion = version::kPatch;
    static QString Version();
    static QString Description();
    static QString Copyright();

    explicit App(platform::Services& services, QObject* parent = nullptr);
    ~App() override;

    // Spell checking for the text areas of every main window from now on; the
    // checker outlives the application object. Without one, none is done.
    void UseSpellChecker(spelling::SpellChecker* checker) { m_spellChecker = checker; }
    // Where every main window from now on keeps its size and place between
    // runs; the preferences outlive the application object. Without them,
    // each opens at its starting size.
    void UsePreferences(platform::Preferences* preferences) { m_preferences = preferences; }

    // Start-up after the application object exists: builds and installs the
    // menu bar, registers the handlers and opens the main window, then opens
    // `fileToOpen` (when given) as the open command would.
    void Open(const QString& fileToOpen = {});

    // The file named on the command line: the first argument after the
    // program's name that is not an option; empty when there is none.
    static QString FileArgument(const QStringList& arguments);

    MainMenuBar* MenuBar() const { return m_menuBar.get(); }
    const commands::CommandRouter& Router() const { return m_router; }

    // The main window, created and opened when there is none.
    mainwindow::Window1& MainWindow();
    // The main window if one exists, else null.
    mainwindow::Window1* ExistingMainWindow() const;

    // What choosing a menu item does; false when no handler took it.
    bool RunCommand(const QString& name);
    // Enables every auto-enabled item whose command is reachable now.
    void RefreshMenuStates();

    // Application-level command handlers.
    bool FileSaveMsg_Action();
    bool EditCopySecret_Action();
    bool EditPasteSecret_Action();
    bool EditAllowModif_Action();
    bool mnuAbout_Action();
    bool mnuDonate_Action();
    bool mnuCheckUpdate_Action();

    // The About box, the donation page and the update check.
    HelpCommands& Help() const { return *m_help; }
    // Opens the file shredder; returns once the user has closed it. It blocks
    // no other window, so the main window stays usable meanwhile.
    bool FileShredder_Action();
    bool FileOpenText_Action();
    bool OptionsGenerateText_Action();
    bool FileCleaner_Action();
    // Opens "Caractères invisibles" on the cover area's text.
    bool OptionsInspectInvisible_Action();
    // Shows the user's guide in the interface's language, beside the main
    // window; asked again while it is open, brings it to the front.
    bool HelpUserGuide_Action();
    // The guide while it is open, else null.
    help::GuideWindow* OpenGuide() const;

private:
    void InstallMenuBar();
    void AddApplicationHandlers();
    void AddStandardHandlers();
    bool MainWindowInFront() const;

    platform::Services& m_services;
    std::unique_ptr<MainMenuBar> m_menuBar;
    std::unique_ptr<HelpCommands> m_help;
    commands::CommandRouter m_router;
    QPointer<mainwindow::Window1> m_window;
    spelling::SpellChecker* m_spellChecker = nullptr;
    platform::Preferences* m_preferences = nullptr;
    QPointer<shredder::Wnd_SecureErase> m_shredder;
    QPointer<help::GuideWindow> m_guide;
};

} // namespace ombrelis::app
