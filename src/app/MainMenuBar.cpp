#include "app/MainMenuBar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSignalBlocker>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Kind = MainMenuBar::ItemKind;
using Item = MainMenuBar::ItemSpec;

Item separator(const QString& name, Kind kind = Kind::Separator)
{
    return Item{name, u"-"_s, {}, kind, false, true, {}};
}

Item ordinary(const QString& name, const QString& caption, const QString& shortcut = {})
{
    return Item{name, caption, shortcut, Kind::Ordinary, false, true, {}};
}

Item checkItem(const QString& name, const QString& caption)
{
    return Item{name, caption, {}, Kind::Ordinary, true, true, {}};
}

MainMenuBar::MenuSpec fileMenu()
{
    // Linux has no application menu: its items and the quit item stay here,
    // in this order.
    Item save = ordinary(u"FileSaveMsg"_s, u"Enregistrer..."_s, u"Ctrl+S"_s);
    save.autoEnabled = false;
    return {
        u"FileMenu"_s,
        u"&Fichier"_s,
        {ordinary(u"FileOpenText"_s, u"Ouvrir un fichier TEXTE..."_s, u"Ctrl+O"_s),
         separator(u"UntitledSeparator0"_s), save, separator(u"UntitledSeparator"_s),
         Item{u"FileQuit"_s, u"&Quit"_s, u"Ctrl+Q"_s, Kind::Quit, false, true, {}},
         Item{u"mnuAbout"_s, u"A propos de Ombrelis"_s, {}, Kind::ApplicationMenu, false, true, {}},
         separator(u"UntitledSeparator2"_s, Kind::ApplicationMenu),
         Item{u"mnuDonate"_s, u"Faire un don..."_s, {}, Kind::ApplicationMenu, false, true, {}},
         separator(u"UntitledSeparator3"_s, Kind::ApplicationMenu),
         Item{u"mnuCheckUpdate"_s,
              u"Rechercher les mises à jour..."_s,
              {},
              Kind::ApplicationMenu,
              false,
              true,
              {}}}};
}

MainMenuBar::MenuSpec editMenu()
{
    return {u"EditMenu"_s,
            u"&Édition"_s,
            {ordinary(u"EditUndo"_s, u"&Annuler"_s, u"Ctrl+Z"_s), separator(u"EditSeparator1"_s),
             ordinary(u"EditCut"_s, u"Cou&per"_s, u"Ctrl+X"_s),
             ordinary(u"EditCopy"_s, u"&Copier"_s, u"Ctrl+C"_s),
             ordinary(u"EditPaste"_s, u"Coller"_s, u"Ctrl+V"_s),
             ordinary(u"EditClear"_s, u"Supprimer"_s), separator(u"EditSeparator2"_s),
             ordinary(u"EditSelectAll"_s, u"Tout sélectionner"_s, u"Ctrl+A"_s),
             separator(u"UntitledSeparator1"_s),
             ordinary(u"EditAllowModif"_s, u"Empêcher les modifications"_s),
             separator(u"UntitledSeparator6"_s),
             ordinary(u"EditCopySecret"_s, u"Copier un message secret"_s),
             ordinary(u"EditPasteSecret"_s, u"Coller un message secret"_s)}};
}

MainMenuBar::MenuSpec optionsMenu()
{
    Item voices{
        u"MenuItemSelectVoice"_s, u"Sélectionner une voix"_s, {}, Kind::Submenu, false, true, {}};
    voices.children = {
        Item{u"SubMenuItemManVoice"_s,
             u"Homme"_s,
             {},
             Kind::Submenu,
             false,
             true,
             {checkItem(u"mnuHommeEddy"_s, u"Eddy"_s), checkItem(u"mnuHommeRocko"_s, u"Rocko"_s),
              checkItem(u"mnuHommeThomas"_s, u"Thomas"_s)}},
        Item{u"SubMenuItemFemaleVoice"_s,
             u"Femme"_s,
             {},
             Kind::Submenu,
             false,
             true,
             {checkItem(u"mnuFemmeFlo"_s, u"Flo"_s), checkItem(u"mnuFemmeSandy"_s, u"Sandy"_s),
              checkItem(u"mnuFemmeShelley"_s, u"Shelley"_s)}}};
    return {u"OptionsMenu"_s,
            u"Options"_s,
            {ordinary(u"OptionsGenerateText"_s, u"Générer un texte LOREM IPSUM..."_s),
             separator(u"UntitledSeparator4"_s),
             checkItem(u"MenuItemSpyMode"_s, u"Masquer le message caché"_s),
             ordinary(u"MenuItemVocalMsg"_s, u"Énoncer le message caché"_s), voices,
             separator(u"UntitledSeparator5"_s), ordinary(u"FileCleaner"_s, u"Nettoyer..."_s),
             ordinary(u"FileShredder"_s, u"Broyeur de fichiers..."_s)}};
}

MainMenuBar::MenuSpec windowMenu()
{
    return {u"WindowMenu"_s,
            u"Fenêtre"_s,
            {ordinary(u"MenuItemCenter"_s, u"Centrer"_s), separator(u"UntitledSeparator7"_s),
             ordinary(u"MinimizeWIndowItem"_s, u"Placer dans le Dock"_s, u"Ctrl+M"_s),
             ordinary(u"MaximizeWIndowItem"_s, u"Agrandir la fenêtre"_s)}};
}

MainMenuBar::MenuSpec helpMenu()
{
    return {u"HelpMenu"_s, u"&Aide"_s, {}};
}

QAction::MenuRole roleOf(Kind kind, const QString& name)
{
    switch (kind) {
    case Kind::Quit:
        return QAction::QuitRole;
    case Kind::ApplicationMenu:
        return name == u"mnuAbout"_s ? QAction::AboutRole : QAction::ApplicationSpecificRole;
    default:
        return QAction::NoRole;
    }
}

} // namespace

MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent)
{
    setObjectName(u"MainMenuBar"_s);
    // Every menu stays in the bar itself, whatever the desktop offers.
    setNativeMenuBar(false);
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
}

void MainMenuBar::Untitled0()
{
    buildMenu(fileMenu());
}

void MainMenuBar::Untitled1()
{
    buildMenu(editMenu());
}

void MainMenuBar::Untitled2()
{
    buildMenu(optionsMenu());
}

void MainMenuBar::Untitled3()
{
    buildMenu(windowMenu());
}

void MainMenuBar::Untitled4()
{
    buildMenu(helpMenu());
}

void MainMenuBar::buildMenu(const MenuSpec& spec)
{
    auto* menu = new QMenu(spec.caption, this);
    menu->setObjectName(spec.name);
    menu->menuAction()->setObjectName(spec.name);
    menu->menuAction()->setProperty(kAutoEnabledProperty, true);
    addMenu(menu);
    addItems(menu, spec.items);
}

void MainMenuBar::addItems(QMenu* menu, const std::vector<ItemSpec>& items)
{
    connect(menu, &QMenu::aboutToShow, this, &MainMenuBar::aboutToShowMenu);
    for (const ItemSpec& spec : items)
        addItem(menu, spec);
}

QAction* MainMenuBar::addItem(QMenu* menu, const ItemSpec& spec)
{
    QAction* action = nullptr;
    if (spec.kind == ItemKind::Submenu) {
        auto* submenu = new QMenu(spec.caption, menu);
        submenu->setObjectName(spec.name);
        action = menu->addMenu(submenu);
        addItems(submenu, spec.children);
    } else if (spec.caption == u"-"_s) {
        action = menu->addSeparator();
    } else {
        action = menu->addAction(spec.caption);
        action->setCheckable(spec.checkable);
        if (!spec.shortcut.isEmpty())
            action->setShortcut(QKeySequence(spec.shortcut, QKeySequence::PortableText));
        const QString name = spec.name;
        connect(action, &QAction::triggered, this, [this, action, name] {
            // A check mark belongs to the command's handler, which sets it
            // itself: undo the toggle Qt applies before `triggered`.
            if (action->isCheckable()) {
                const QSignalBlocker blocker(action);
                action->setChecked(!action->isChecked());
            }
            Q_EMIT commandChosen(name);
        });
    }
    action->setObjectName(spec.name);
    action->setMenuRole(roleOf(spec.kind, spec.name));
    action->setProperty(kAutoEnabledProperty, spec.autoEnabled);
    if (!spec.autoEnabled)
        action->setEnabled(false);
    return action;
}

QAction* MainMenuBar::item(const QString& name) const
{
    return findChild<QAction*>(name);
}

QMenu* MainMenuBar::menu(const QString& name) const
{
    return findChild<QMenu*>(name);
}

std::vector<QAction*> MainMenuBar::allItems() const
{
    std::vector<QAction*> items;
    std::vector<const QMenu*> pending;
    for (QAction* top : actions())
        if (top->menu())
            pending.push_back(top->menu());
    // Depth-first in menu order.
    std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
        for (QAction* action : menu->actions()) {
            items.push_back(action);
            if (action->menu())
                walk(action->menu());
        }
    };
    for (const QMenu* menu : pending)
        walk(menu);
    return items;
}
