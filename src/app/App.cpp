/*
 * Runs the application's start-up and command dispatch. Open builds the menu bar, fills the router
 * with application and standard handlers, and creates the main window. The router holds that
 * window's own handlers only while the window lives. Menu choices reach RunCommand through the
 * bar's CommandChosen signal. RefreshMenuStates asks the router which auto-enabled items are
 * reachable whenever a menu is about to show or the focus moves. The shredder and the guide run
 * modally through the services' dialogs, each remembered in a guarded pointer so that a second
 * request raises the one already open.
 */
#include "app/App.h"

#include "about/AboutBox.h"
#include "app/EditCommands.h"
#include "app/HelpCommands.h"
#include "app/MainMenuBar.h"
#include "commands/MenuItemNames.h"
#include "help/GuideWindow.h"
#include "i18n/Translators.h"
#include "mainwindow/CoverImport.h"
#include "mainwindow/EditLock.h"
#include "mainwindow/InvisibleInspection.h"
#include "mainwindow/TextArea.h"
#include "mainwindow/Window1.h"
#include "shredder/Wnd_SecureErase.h"
#include "sources/LoremIpsum.h"
#include "sources/widgets/Wnd_Inputbox.h"

#include <QAction>
#include <QApplication>

using namespace Qt::StringLiterals;

namespace ombrelis::app {

namespace item = commands::item;
using mainwindow::Window1;

namespace {

// The guide shown is in the interface's language.
help::GuideLanguage InterfaceGuideLanguage()
{
    switch (i18n::CurrentInterfaceLanguage()) {
    case i18n::InterfaceLanguage::English:
        return help::GuideLanguage::English;
    case i18n::InterfaceLanguage::French:
        // French leaves the switch and reaches the same final return as any value not listed.
        break;
    }
    return help::GuideLanguage::French;
}

} // namespace

QString App::Version()
{
    return QString::fromLatin1(version::kShort);
}

QString App::Description()
{
    return tr("Cache un message secret dans un texte ordinaire, en caractères invisibles.");
}

QString App::Copyright()
{
    return about::AboutBox::kCopyright;
}

App::App(platform::Services& services, QObject* parent)
    : QObject(parent), m_services(services), m_help(std::make_unique<HelpCommands>(services))
{
}

App::~App()
{
    // The window holds the menu bar while it lives; it goes first.
    delete m_window.data();
}

void App::Open(const QString& fileToOpen)
{
    // The order matters: Window1 receives m_menuBar.get(), so the bar must exist first. The
    // handlers must also be registered before the window's first RefreshMenuStates, so enabled
    // states are worked out against the full router.
    InstallMenuBar();
    AddApplicationHandlers();
    AddStandardHandlers();
    Window1& window = MainWindow();
    // The file is opened only once the window exists, through the same import path as the open
    // command.
    if (!fileToOpen.isEmpty()) {
        window.Import().OpenChosenFile(fileToOpen);
    }
}

QString App::FileArgument(const QStringList& arguments)
{
    // The scan starts at index 1 to skip the program's name. A first "--" ends the options, after
    // which even "-x" counts as the file. For {"prog", "-v", "--", "-notes.txt"} the result is
    // "-notes.txt"; for {"prog", "-v"} it is empty.
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!optionsEnded && argument == u"--"_s) {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !argument.startsWith(u'-')) {
            return argument;
        }
    }
    return {};
}

void App::InstallMenuBar()
{
    m_menuBar = std::make_unique<MainMenuBar>();
    connect(m_menuBar.get(), &MainMenuBar::CommandChosen, this, &App::RunCommand);
    connect(m_menuBar.get(), &MainMenuBar::AboutToShowMenu, this, &App::RefreshMenuStates);
    // Shortcuts follow the enabled state, so keep it current as the focus moves.
    connect(qApp, &QApplication::focusChanged, this, &App::RefreshMenuStates);
    // The window's handlers are reachable only while MainWindowInFront returns true.
    m_router.SetWindowInFront([this] { return MainWindowInFront(); });
}

void App::AddApplicationHandlers()
{
    m_router.AddApplicationHandler(item::kFileSaveMsg, [this] { return FileSaveMsg_Action(); });
    m_router.AddApplicationHandler(item::kEditCopySecret,
                                   [this] { return EditCopySecret_Action(); });
    m_router.AddApplicationHandler(item::kEditPasteSecret,
                                   [this] { return EditPasteSecret_Action(); });
    m_router.AddApplicationHandler(item::kFileShredder, [this] { return FileShredder_Action(); });
    m_router.AddApplicationHandler(item::kEditAllowModif,
                                   [this] { return EditAllowModif_Action(); });
    m_router.AddApplicationHandler(item::kMnuAbout, [this] { return mnuAbout_Action(); });
    m_router.AddApplicationHandler(item::kMnuDonate, [this] { return mnuDonate_Action(); });
    m_router.AddApplicationHandler(item::kMnuCheckUpdate,
                                   [this] { return mnuCheckUpdate_Action(); });
    m_router.AddApplicationHandler(item::kFileOpenText, [this] { return FileOpenText_Action(); });
    m_router.AddApplicationHandler(item::kOptionsGenerateText,
                                   [this] { return OptionsGenerateText_Action(); });
    m_router.AddApplicationHandler(item::kFileCleaner, [this] { return FileCleaner_Action(); });
    m_router.AddApplicationHandler(item::kOptionsInspectInvisible,
                                   [this] { return OptionsInspectInvisible_Action(); });
    m_router.AddApplicationHandler(item::kHelpUserGuide, [this] { return HelpUserGuide_Action(); });
}

void App::AddStandardHandlers()
{
    // Each editing item acts on whatever widget has the focus at the moment it is chosen. It is
    // reachable only while that widget is a text control.
    for (const QString& name : editing::ItemNames()) {
        m_router.AddStandardHandler(
            name, [name] { return editing::Run(name, QApplication::focusWidget()); },
            [] { return editing::IsTextControl(QApplication::focusWidget()); });
    }
    // Quit gets an empty availability test, which the router treats as always available.
    m_router.AddStandardHandler(item::kFileQuit,
                                [] {
                                    QApplication::closeAllWindows();
                                    QApplication::quit();
                                    return true;
                                },
                                {});
}

Window1& App::MainWindow()
{
    if (m_window) {
        return *m_window;
    }
    // With WA_DeleteOnClose, closing the window destroys it. The QPointer then reads null, so the
    // next call here builds a fresh window.
    auto* window = new Window1(m_services, m_menuBar.get());
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_window = window;
    // The spell checker and preferences apply only if UseSpellChecker and UsePreferences were
    // called before this window was created.
    if (m_spellChecker != nullptr) {
        window->AttachSpellChecking(*m_spellChecker);
    }
    if (m_preferences != nullptr) {
        window->RememberPlacementIn(*m_preferences);
    }

    // Replaces any earlier window handlers with this window's.
    m_router.SetWindowHandlers(window->AddMenuHandlers());
    // Forget the window while it is still a Window1: its base destructors
    // move the focus, which refreshes the menus.
    connect(window, &Window1::Destroying, this, [this] {
        m_window.clear();
        m_router.ClearWindowHandlers();
        RefreshMenuStates();
    });

    window->show();
    // Refreshed after show, so shortcuts match the new window's state straight away.
    RefreshMenuStates();
    return *window;
}

Window1* App::ExistingMainWindow() const
{
    return m_window;
}

bool App::MainWindowInFront() const
{
    if (!m_window || !m_window->isVisible() || m_window->isMinimized()) {
        return false;
    }
    const QWidget* active = QApplication::activeWindow();
    // When no window of the application is active, activeWindow is null, and the main window still
    // counts as in front.
    return active == nullptr || active == m_window;
}

bool App::RunCommand(const QString& name)
{
    return m_router.Dispatch(name);
}

void App::RefreshMenuStates()
{
    if (!m_menuBar) {
        return;
    }
    for (QAction* action : m_menuBar->AllItems()) {
        // Items that are not auto-enabled (such as Save), submenu holders and separators are left
        // as they are. Every other item is enabled exactly when the router finds a reachable
        // handler under its object name.
        if (!action->property(MainMenuBar::kAutoEnabledProperty).toBool() ||
            action->menu() != nullptr || action->isSeparator()) {
            continue;
        }
        action->setEnabled(m_router.IsReachable(action->objectName()));
    }
}

// --- Application-level handlers ------------------------------------------------------

bool App::FileSaveMsg_Action()
{
    MainWindow().SaveCarrierToFile();
    return true;
}

bool App::EditCopySecret_Action()
{
    MainWindow().CopySecretToClipboard();
    return true;
}

bool App::EditPasteSecret_Action()
{
    MainWindow().PasteSecretFromClipboard();
    return true;
}

bool App::EditAllowModif_Action()
{
    // The window shows the new state in the item's caption.
    MainWindow().Lock().Toggle();
    return true;
}

bool App::mnuAbout_Action()
{
    m_help->ShowAbout(Version());
    return true;
}

bool App::mnuDonate_Action()
{
    m_help->OpenDonationPage();
    return true;
}

bool App::mnuCheckUpdate_Action()
{
    m_help->CheckForUpdate(MajorVersion, MinorVersion, BugVersion);
    return true;
}

bool App::FileShredder_Action()
{
    // While the shredder is open, a second request only brings it to the front.
    if (m_shredder) {
        m_shredder->raise();
        m_shredder->activateWindow();
        return true;
    }
    // A new window at each opening: nothing is remembered between them.
    shredder::Wnd_SecureErase shredder(m_services);
    // The window lives on this stack frame. RunModal returns once it is closed, and the QPointer
    // reads null when the window is destroyed at the end of the function.
    m_shredder = &shredder;
    m_services.dialogs.RunModal(shredder);
    return true;
}

bool App::FileOpenText_Action()
{
    MainWindow().Import().ChooseAndOpen();
    return true;
}

bool App::OptionsGenerateText_Action()
{
    int wordCount = sources::kWordCountDefault;
    Window1& window = MainWindow();
    {
        // The dialog has its own scope, so it is destroyed before the results are read. The value
        // and the cancel flag come from static accessors of Wnd_Inputbox.
        sources::Wnd_Inputbox dialog(&window);
        dialog.Init(sources::Wnd_Inputbox::tr(sources::kWordCountPrompt.data()),
                    sources::kWordCountMinimum, sources::kWordCountMaximum, wordCount);
        m_services.dialogs.RunModal(dialog);
    }
    wordCount = sources::Wnd_Inputbox::ParamValue();
    // On cancel, the value just read is dropped and the cover text is not touched.
    if (sources::Wnd_Inputbox::Canceled()) {
        return true;
    }
    // One step to undo, as every replacement of an area's text by a command.
    window.TextAreaCover()->ReplaceText(Window1::GenerateLoremIpsum(wordCount));
    return true;
}

bool App::FileCleaner_Action()
{
    // The wait cursor stays through the dialogs too.
    m_services.cursors.SetApplicationCursor(platform::CursorShape::Wait);
    MainWindow().CleanFileOfInvisibleUnicode();
    // Restored only after CleanFileOfInvisibleUnicode has returned, with all its dialogs closed.
    m_services.cursors.RestoreApplicationCursor();
    return true;
}

bool App::OptionsInspectInvisible_Action()
{
    MainWindow().Inspection().InspectInvisibleCharacters();
    return true;
}

bool App::HelpUserGuide_Action()
{
    if (m_guide) {
        m_guide->raise();
        m_guide->activateWindow();
        return true;
    }
    // The guide is sized from the main screen's available area. Like the shredder, it lives on
    // this stack frame for the length of its modal run.
    help::GuideWindow guide(InterfaceGuideLanguage(),
                            m_services.system.MainScreenAvailableArea().size());
    m_guide = &guide;
    m_services.dialogs.RunModal(guide);
    return true;
}

help::GuideWindow* App::OpenGuide() const
{
    return m_guide;
}

} // namespace ombrelis::app

#include "moc_App.cpp"
