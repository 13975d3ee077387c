/*
 * Builds the application's menu bar from declarative tables. Each top menu is a TopMenu of
 * MenuEntry values made by small helper functions, and BuildMenu, AddItems and AddItem turn them
 * into QMenus and QActions named after their item names. Choosing an item only emits CommandChosen
 * with that name, and the App decides what runs. Each action carries the auto-enabled property
 * that App's refresh reads, and AllItems lists the tree for that refresh. Menus whose mnemonic
 * letter has an accent also get an Alt shortcut on the letter without it.
 */
#include "app/MainMenuBar.h"

#include "commands/MenuItemNames.h"
#include "speech/FrenchVoices.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QSignalBlocker>
#include <functional>

using namespace Qt::StringLiterals;

namespace ombrelis::app {

namespace {

namespace item = commands::item;
using Kind = MainMenuBar::ItemKind;
using Entry = MainMenuBar::MenuEntry;

Entry Separator(QLatin1StringView name, Kind kind = Kind::Separator)
{
    // The fields are name, caption, shortcut, kind, checkable, autoEnabled and children, in that
    // order. Any entry captioned exactly "-" becomes a separator in AddItem.
    return Entry{name, u"-"_s, {}, kind, false, true, {}};
}

Entry Ordinary(QLatin1StringView name, const QString& caption, const QString& shortcut = {})
{
    return Entry{name, caption, shortcut, Kind::Ordinary, false, true, {}};
}

Entry CheckItem(QLatin1StringView name, const QString& caption)
{
    return Entry{name, caption, {}, Kind::Ordinary, true, true, {}};
}

Entry OfKind(QLatin1StringView name, const QString& caption, Kind kind,
             const QString& shortcut = {})
{
    return Entry{name, caption, shortcut, kind, false, true, {}};
}

Entry Submenu(QLatin1StringView name, const QString& caption, std::vector<Entry> children)
{
    return Entry{name, caption, {}, Kind::Submenu, false, true, std::move(children)};
}

MainMenuBar::TopMenu FileMenu()
{
    // Linux has no application menu: its items and the quit item stay here,
    // in this order.
    Entry save = Ordinary(item::kFileSaveMsg, MainMenuBar::tr("Enregistrer..."), u"Ctrl+S"_s);
    // Save starts disabled, and the refresh leaves it alone because it is not auto-enabled.
    save.autoEnabled = false;
    // About, Donate and Check for updates get the ApplicationMenu kind, which RoleOf turns into
    // AboutRole for About and ApplicationSpecificRole for the others.
    return {
        item::kFileMenu,
        MainMenuBar::tr("&Fichier"),
        {Ordinary(item::kFileOpenText, MainMenuBar::tr("Ouvrir un fichier TEXTE..."), u"Ctrl+O"_s),
         Separator(item::kUntitledSeparator0), save, Separator(item::kUntitledSeparator),
         OfKind(item::kFileQuit, MainMenuBar::tr("&Quitter"), Kind::Quit, u"Ctrl+Q"_s),
         OfKind(item::kMnuAbout, MainMenuBar::tr("A propos de Ombrelis"), Kind::ApplicationMenu),
         Separator(item::kUntitledSeparator2, Kind::ApplicationMenu),
         OfKind(item::kMnuDonate, MainMenuBar::tr("Faire un don..."), Kind::ApplicationMenu),
         Separator(item::kUntitledSeparator3, Kind::ApplicationMenu),
         OfKind(item::kMnuCheckUpdate, MainMenuBar::tr("Rechercher les mises à jour..."),
                Kind::ApplicationMenu)}};
}

MainMenuBar::TopMenu EditMenu()
{
    return {item::kEditMenu,
            MainMenuBar::tr("&Édition"),
            {Ordinary(item::kEditUndo, MainMenuBar::tr("&Annuler"), u"Ctrl+Z"_s),
             Ordinary(item::kEditRedo, MainMenuBar::tr("Rétablir"), u"Ctrl+Shift+Z"_s),
             Separator(item::kEditSeparator1),
             Ordinary(item::kEditCut, MainMenuBar::tr("Cou&per"), u"Ctrl+X"_s),
             Ordinary(item::kEditCopy, MainMenuBar::tr("&Copier"), u"Ctrl+C"_s),
             Ordinary(item::kEditPaste, MainMenuBar::tr("Coller"), u"Ctrl+V"_s),
             Ordinary(item::kEditClear, MainMenuBar::tr("Supprimer")),
             Separator(item::kEditSeparator2),
             Ordinary(item::kEditSelectAll, MainMenuBar::tr("Tout sélectionner"), u"Ctrl+A"_s),
             Separator(item::kUntitledSeparator1),
             Ordinary(item::kEditAllowModif, MainMenuBar::tr("Empêcher les modifications")),
             Separator(item::kUntitledSeparator6),
             Ordinary(item::kEditCopySecret, MainMenuBar::tr("Copier un message secret"),
                      u"Ctrl+Shift+C"_s),
             Ordinary(item::kEditPasteSecret, MainMenuBar::tr("Coller un message secret"),
                      u"Ctrl+Shift+V"_s)}};
}

// One check item per voice of `gender`, named and captioned by the voice table.
Entry VoiceSubmenu(QLatin1StringView name, const QString& caption, speech::VoiceGender gender)
{
    std::vector<Entry> items;
    // Voices appear in the table's order, keeping only those of the given gender. Each caption is
    // decoded as UTF-8.
    for (const speech::FrenchVoice& voice : speech::FrenchVoices()) {
        if (voice.gender == gender) {
            items.push_back(
                CheckItem(QLatin1StringView(voice.itemName), QString::fromUtf8(voice.caption)));
        }
    }
    return Submenu(name, caption, std::move(items));
}

MainMenuBar::TopMenu OptionsMenu()
{
    // A submenu of two submenus, men's voices and women's voices.
    Entry voices = Submenu(item::kMenuItemSelectVoice, MainMenuBar::tr("Sélectionner une voix"),
                           {VoiceSubmenu(item::kSubMenuItemManVoice, MainMenuBar::tr("Homme"),
                                         speech::VoiceGender::Male),
                            VoiceSubmenu(item::kSubMenuItemFemaleVoice, MainMenuBar::tr("Femme"),
                                         speech::VoiceGender::Female)});
    return {
        item::kOptionsMenu,
        MainMenuBar::tr("&Options"),
        {Ordinary(item::kOptionsGenerateText, MainMenuBar::tr("Générer un texte LOREM IPSUM...")),
         Separator(item::kUntitledSeparator4),
         CheckItem(item::kMenuItemSpyMode, MainMenuBar::tr("Masquer le message caché")),
         CheckItem(item::kMenuItemPassphrase,
                   MainMenuBar::tr("Protéger par une phrase secrète...")),
         Ordinary(item::kMenuItemVocalMsg, MainMenuBar::tr("Énoncer le message caché")), voices,
         Separator(item::kUntitledSeparator5),
         Ordinary(item::kFileCleaner, MainMenuBar::tr("Nettoyer...")),
         Ordinary(item::kFileShredder, MainMenuBar::tr("Broyeur de fichiers...")),
         Ordinary(item::kOptionsInspectInvisible,
                  MainMenuBar::tr("Inspecter les caractères invisibles..."))}};
}

MainMenuBar::TopMenu WindowMenu()
{
    // Linux has no Dock: its word is "Réduire".
    return {
        item::kWindowMenu,
        MainMenuBar::tr("Fe&nêtre"),
        {Ordinary(item::kMenuItemCenter, MainMenuBar::tr("Centrer")),
         Separator(item::kUntitledSeparator7),
         Ordinary(item::kMinimizeWIndowItem, MainMenuBar::tr("Réduire la fenêtre"), u"Ctrl+M"_s),
         Ordinary(item::kMaximizeWIndowItem, MainMenuBar::tr("Agrandir la fenêtre"))}};
}

MainMenuBar::TopMenu HelpMenu()
{
    return {item::kHelpMenu,
            MainMenuBar::tr("&Aide"),
            {Ordinary(item::kHelpUserGuide, MainMenuBar::tr("Guide d'Ombrelis"), u"F1"_s)}};
}

QAction::MenuRole RoleOf(Kind kind, const QString& name)
{
    // Quit gets QuitRole. Ordinary items, separators and submenus get NoRole.
    switch (kind) {
    case Kind::Quit:
        return QAction::QuitRole;
    case Kind::ApplicationMenu:
        return name == item::kMnuAbout ? QAction::AboutRole : QAction::ApplicationSpecificRole;
    default:
        return QAction::NoRole;
    }
}

} // namespace

MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent)
{
    setObjectName(u"MainMenuBar"_s);
    setAccessibleName(tr("Barre de menus"));
    // Every menu stays in the bar itself, whatever the desktop offers.
    setNativeMenuBar(false);
    // The menus are added in bar order: File, Edit, Options, Window, Help. The mnemonics come last
    // because they scan the top-level actions these calls create.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    AddUnaccentedMnemonics();
}

void MainMenuBar::AddUnaccentedMnemonics()
{
    // "&Édition" answers Alt+É, a key few keyboards have: Alt+E opens it too.
    for (QAction* top : actions()) {
        const QString text = top->text();
        const qsizetype marker = text.indexOf(u'&');
        // Skipped: a top action with no menu, a caption without '&', or a caption whose '&' is its
        // last character.
        if (top->menu() == nullptr || marker < 0 || marker + 1 >= text.size()) {
            continue;
        }
        const QChar letter = text.at(marker + 1);
        // Form D splits "É" into "E" plus a combining accent, giving size 2 with "E" first, so
        // Alt+E is added. The "F" of "&Fichier" stays one character and is skipped.
        const QString decomposed = QString(letter).normalized(QString::NormalizationForm_D);
        if (decomposed.size() < 2 || decomposed.at(0) == letter) {
            continue;
        }
        auto* shortcut = new QShortcut(
            QKeySequence(u"Alt+"_s + decomposed.at(0).toUpper(), QKeySequence::PortableText), this);
        shortcut->setObjectName(top->objectName() + u"Mnemonic"_s);
        // Pressed while the window is in front, whichever control has the focus.
        shortcut->setContext(Qt::WindowShortcut);
        QMenu* menu = top->menu();
        // Makes that menu the bar's active action, as its own mnemonic would.
        connect(shortcut, &QShortcut::activated, this,
                [this, menu] { setActiveAction(menu->menuAction()); });
    }
}

void MainMenuBar::Untitled0()
{
    BuildMenu(FileMenu());
}

void MainMenuBar::Untitled1()
{
    BuildMenu(EditMenu());
}

void MainMenuBar::Untitled2()
{
    BuildMenu(OptionsMenu());
}

void MainMenuBar::Untitled3()
{
    BuildMenu(WindowMenu());
}

void MainMenuBar::Untitled4()
{
    BuildMenu(HelpMenu());
}

void MainMenuBar::BuildMenu(const TopMenu& top)
{
    auto* menu = new QMenu(top.caption, this);
    // The menu and its title action share the top menu's name.
    menu->setObjectName(top.name);
    menu->menuAction()->setObjectName(top.name);
    menu->menuAction()->setProperty(kAutoEnabledProperty, true);
    addMenu(menu);
    AddItems(menu, top.items);
}

void MainMenuBar::AddItems(QMenu* menu, const std::vector<MenuEntry>& entries)
{
    // Each menu and submenu forwards aboutToShow, so opening any of them triggers App's refresh.
    connect(menu, &QMenu::aboutToShow, this, &MainMenuBar::AboutToShowMenu);
    for (const MenuEntry& entry : entries) {
        AddItem(menu, entry);
    }
}

QAction* MainMenuBar::AddItem(QMenu* menu, const MenuEntry& entry)
{
    QAction* action = nullptr;
    if (entry.kind == ItemKind::Submenu) {
        auto* submenu = new QMenu(entry.caption, menu);
        // The submenu and its holder action both take the entry's name. Menu finds the first and
        // Item the second, since each looks for its own type.
        submenu->setObjectName(entry.name);
        action = menu->addMenu(submenu);
        AddItems(submenu, entry.children);
    } else if (entry.caption == u"-"_s) {
        action = menu->addSeparator();
    } else {
        action = menu->addAction(entry.caption);
        action->setCheckable(entry.checkable);
        if (!entry.shortcut.isEmpty()) {
            action->setShortcut(QKeySequence(entry.shortcut, QKeySequence::PortableText));
        }
        // Captured by value, so the lambda keeps the name after the entry table is gone.
        const QString name = entry.name;
        connect(action, &QAction::triggered, this, [this, action, name] {
            // A check mark shows the state of the command's feature, which
            // sets it itself: undo the toggle Qt applies before `triggered`.
            if (action->isCheckable()) {
                // The blocker stops the reverting setChecked from emitting the action's signals.
                const QSignalBlocker blocker(action);
                action->setChecked(!action->isChecked());
            }
            Q_EMIT CommandChosen(name);
        });
    }
    action->setObjectName(entry.name);
    action->setMenuRole(RoleOf(entry.kind, entry.name));
    action->setProperty(kAutoEnabledProperty, entry.autoEnabled);
    // Items that are not auto-enabled start disabled.
    if (!entry.autoEnabled) {
        action->setEnabled(false);
    }
    return action;
}

QAction* MainMenuBar::Item(const QString& name) const
{
    return findChild<QAction*>(name);
}

QMenu* MainMenuBar::Menu(const QString& name) const
{
    return findChild<QMenu*>(name);
}

std::vector<QAction*> MainMenuBar::AllItems() const
{
    std::vector<QAction*> items;
    // Depth-first in menu order.
    std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
        for (QAction* action : menu->actions()) {
            items.push_back(action);
            if (action->menu() != nullptr) {
                walk(action->menu());
            }
        }
    };
    // The top-level title actions themselves are not listed, only what their menus hold.
    for (QAction* top : actions()) {
        if (top->menu() != nullptr) {
            walk(top->menu());
        }
    }
    return items;
}

} // namespace ombrelis::app

#include "moc_MainMenuBar.cpp"
