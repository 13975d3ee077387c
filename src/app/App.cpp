#include "app/App.h"

#include "app/EditCommands.h"
#include "app/MainMenuBar.h"
#include "mainwindow/TextArea.h"
#include "mainwindow/Window1.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

const QString kLockCaption = u"Empêcher les modifications"_s;
const QString kUnlockCaption = u"Autoriser les modifications"_s;

} // namespace

QString App::Version()
{
    return u"%1.%2"_s.arg(MajorVersion).arg(MinorVersion);
}

QString App::Description()
{
    return u"Cache un message secret dans un texte ordinaire, en caractères invisibles."_s;
}

QString App::Copyright()
{
    return u"© 2026 Les développeurs d'Ombrelis"_s;
}

App::App(ombrelis::platform::Services& services, QObject* parent)
    : QObject(parent), m_services(services)
{
}

App::~App()
{
    // The window holds the menu bar while it lives; it goes first.
    delete m_window.data();
}

void App::Open()
{
    installMenuBar();
    addApplicationHandlers();
    addStandardHandlers();
    mainWindow();
}

void App::installMenuBar()
{
    m_menuBar = std::make_unique<MainMenuBar>();
    connect(m_menuBar.get(), &MainMenuBar::commandChosen, this, &App::runCommand);
    connect(m_menuBar.get(), &MainMenuBar::aboutToShowMenu, this, &App::refreshMenuStates);
    // Shortcuts follow the enabled state, so keep it current as the focus moves.
    connect(qApp, &QApplication::focusChanged, this, &App::refreshMenuStates);
    m_router.setWindowInFront([this] { return mainWindowInFront(); });
}

void App::addApplicationHandlers()
{
    m_router.addApplicationHandler(u"FileSaveMsg"_s, [this] { return _FileSaveMsg_Action(); });
    m_router.addApplicationHandler(u"EditCopySecret"_s,
                                   [this] { return _EditCopySecret_Action(); });
    m_router.addApplicationHandler(u"EditPasteSecret"_s,
                                   [this] { return _EditPasteSecret_Action(); });
    m_router.addApplicationHandler(u"EditAllowModif"_s,
                                   [this] { return _EditAllowModif_Action(); });
}

void App::addStandardHandlers()
{
    for (const QString& name : EditCommands::itemNames()) {
        m_router.addStandardHandler(
            name, [name] { return EditCommands::run(name, QApplication::focusWidget()); },
            [] { return EditCommands::isTextControl(QApplication::focusWidget()); });
    }
    m_router.addStandardHandler(u"FileQuit"_s,
                                [] {
                                    QApplication::closeAllWindows();
                                    QApplication::quit();
                                    return true;
                                },
                                {});
}

Window1& App::mainWindow()
{
    if (m_window)
        return *m_window;
    auto* window = new Window1(m_services, m_menuBar.get());
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_window = window;

    std::vector<std::pair<QString, CommandRouter::Handler>> handlers;
    for (MenuHandler& handler : window->AddMenuHandlers())
        handlers.emplace_back(handler.name, std::move(handler.run));
    m_router.setWindowHandlers(std::move(handlers));
    // Forget the window while it is still a Window1: its base destructors
    // move the focus, which refreshes the menus.
    connect(window, &Window1::destroying, this, [this] {
        m_window.clear();
        m_router.clearWindowHandlers();
        refreshMenuStates();
    });

    window->show();
    refreshMenuStates();
    return *window;
}

Window1* App::existingMainWindow() const
{
    return m_window;
}

bool App::mainWindowInFront() const
{
    if (!m_window || !m_window->isVisible() || m_window->isMinimized())
        return false;
    const QWidget* active = QApplication::activeWindow();
    return active == nullptr || active == m_window;
}

bool App::runCommand(const QString& name)
{
    return m_router.dispatch(name);
}

void App::refreshMenuStates()
{
    if (!m_menuBar)
        return;
    for (QAction* item : m_menuBar->allItems()) {
        if (!item->property(MainMenuBar::kAutoEnabledProperty).toBool() || item->menu() ||
            item->isSeparator())
            continue;
        item->setEnabled(m_router.isReachable(item->objectName()));
    }
}

// --- Application-level handlers ------------------------------------------------------

bool App::_FileSaveMsg_Action()
{
    mainWindow().SaveCarrierToFile();
    return true;
}

bool App::_EditCopySecret_Action()
{
    mainWindow().CopySecretToClipboard();
    return true;
}

bool App::_EditPasteSecret_Action()
{
    mainWindow().PasteSecretFromClipboard();
    return true;
}

bool App::_EditAllowModif_Action()
{
    Window1& window = mainWindow();
    window.TextAreaCover()->setReadOnly(!window.TextAreaCover()->isReadOnly());
    window.TextAreaSecret()->setReadOnly(!window.TextAreaSecret()->isReadOnly());

    QMenu* editMenu = m_menuBar->findChild<QMenu*>(u"EditMenu"_s);
    QAction* item = editMenu ? editMenu->findChild<QAction*>(u"EditAllowModif"_s) : nullptr;
    if (item) {
        const bool unlocked = item->text().compare(kLockCaption, Qt::CaseInsensitive) == 0;
        item->setText(unlocked ? kUnlockCaption : kLockCaption);
    }
    return true;
}
