#pragma once

#include <QMenuBar>
#include <QString>
#include <vector>

class QMenu;

namespace ombrelis::app {

// The application's one menu bar: five menus built in order, every item named
// so that handlers and look-ups find it. Choosing an item emits CommandChosen
// with the item's name; the bar itself runs nothing.
class MainMenuBar : public QMenuBar
{
    Q_OBJECT

public:
    enum class ItemKind
    {
        Ordinary,
        Separator,
        Submenu,
        ApplicationMenu,
        Quit
    };

    // One item of a menu, as built.
    struct MenuEntry
    {
        QString name;
        QString caption;
        QString shortcut; // portable text, e.g. "Ctrl+O"; empty for none
        ItemKind kind = ItemKind::Ordinary;
        bool checkable = false;
        bool autoEnabled = true;
        std::vector<MenuEntry> children; // submenus only
    };

    // One top-level menu and its items.
    struct TopMenu
    {
        QString name;
        QString caption;
        std::vector<MenuEntry> items;
    };

    // The property on each item that tells whether the application enables it
    // by itself (true) or leaves it as the program last set it (false).
    static constexpr const char* kAutoEnabledProperty = "AutoEnabled";

    explicit MainMenuBar(QWidget* parent = nullptr);

    QAction* Item(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    // Every named item of the bar, submenus' items included, in menu order.
    std::vector<QAction*> AllItems() const;

Q_SIGNALS:
    void CommandChosen(const QString& name);
    // A menu is about to open: its items' enabled states should be refreshed.
    void AboutToShowMenu();

private:
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    // Alt and the plain letter opens a menu whose mnemonic is an accented one.
    void AddUnaccentedMnemonics();

    void BuildMenu(const TopMenu& top);
    void AddItems(QMenu* menu, const std::vector<MenuEntry>& entries);
    QAction* AddItem(QMenu* menu, const MenuEntry& entry);
};

} // namespace ombrelis::app
