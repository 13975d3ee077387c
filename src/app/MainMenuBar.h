#pragma once

#include <QMenuBar>
#include <QString>
#include <vector>

class QMenu;

// The application's one menu bar: five menus built in order, every item named
// so that handlers and look-ups find it. Choosing an item emits commandChosen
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

    struct ItemSpec
    {
        QString name;
        QString caption;
        QString shortcut; // portable text, e.g. "Ctrl+O"; empty for none
        ItemKind kind = ItemKind::Ordinary;
        bool checkable = false;
        bool autoEnabled = true;
        std::vector<ItemSpec> children; // submenus only
    };

    struct MenuSpec
    {
        QString name;
        QString caption;
        std::vector<ItemSpec> items;
    };

    // The property on each item that tells whether the application enables it
    // by itself (true) or leaves it as the program last set it (false).
    static constexpr const char* kAutoEnabledProperty = "AutoEnabled";

    explicit MainMenuBar(QWidget* parent = nullptr);

    QAction* item(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // Every named item of the bar, submenus' items included, in menu order.
    std::vector<QAction*> allItems() const;

Q_SIGNALS:
    void commandChosen(const QString& name);
    // A menu is about to open: its items' enabled states should be refreshed.
    void aboutToShowMenu();

private:
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();

    void buildMenu(const MenuSpec& spec);
    void addItems(QMenu* menu, const std::vector<ItemSpec>& items);
    QAction* addItem(QMenu* menu, const ItemSpec& spec);
};
