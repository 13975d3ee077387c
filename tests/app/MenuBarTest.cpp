/*
 * Checks the menu bar of a started application against what the user sees at start-up: five menus
 * with captions and mnemonics, every item of each menu in order, check marks, roles, the
 * auto-enabled property and the handlers' registration order. kMenuTable holds one row per item
 * with its parent menu's object name, so a submenu appears both as a row and as the parent of
 * later rows. StartedApp only opens the application; it neither brings the window to front nor
 * refreshes menu states as AppFixture does. A separate test ties the version constants to the
 * build.
 */
#include "QtPrinters.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "mainwindow/TextArea.h"
#include "mainwindow/Window1.h"
#include "scripted/ScriptedServices.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ombrelis::app {
namespace {

using mainwindow::Window1;

// What the table expects of an action: a plain item, a separator, one that opens a submenu, or a
// checkable item.
enum class Kind
{
    Item,
    Separator,
    Submenu,
    CheckItem
};

struct Row
{
    const char* parent; // the menu holding the item
    const char* name;
    const char* caption;
    const char* shortcut; // "" for none
    Kind kind;
    // Expected value of MainMenuBar::kAutoEnabledProperty; only the save item sets false.
    bool autoEnabled = true;
};

// Every item of the bar, in menu order, as the user sees it after start-up.
const std::vector<Row> kMenuTable = {
    {"FileMenu", "FileOpenText", "Ouvrir un fichier TEXTE...", "Ctrl+O", Kind::Item},
    {"FileMenu", "UntitledSeparator0", "", "", Kind::Separator},
    {"FileMenu", "FileSaveMsg", "Enregistrer...", "Ctrl+S", Kind::Item, false},
    {"FileMenu", "UntitledSeparator", "", "", Kind::Separator},
    {"FileMenu", "FileQuit", "&Quitter", "Ctrl+Q", Kind::Item},
    {"FileMenu", "mnuAbout", "A propos de Ombrelis", "", Kind::Item},
    {"FileMenu", "UntitledSeparator2", "", "", Kind::Separator},
    {"FileMenu", "mnuDonate", "Faire un don...", "", Kind::Item},
    {"FileMenu", "UntitledSeparator3", "", "", Kind::Separator},
    {"FileMenu", "mnuCheckUpdate", "Rechercher les mises à jour...", "", Kind::Item},
    {"EditMenu", "EditUndo", "&Annuler", "Ctrl+Z", Kind::Item},
    {"EditMenu", "EditRedo", "Rétablir", "Ctrl+Shift+Z", Kind::Item},
    {"EditMenu", "EditSeparator1", "", "", Kind::Separator},
    {"EditMenu", "EditCut", "Cou&per", "Ctrl+X", Kind::Item},
    {"EditMenu", "EditCopy", "&Copier", "Ctrl+C", Kind::Item},
    {"EditMenu", "EditPaste", "Coller", "Ctrl+V", Kind::Item},
    {"EditMenu", "EditClear", "Supprimer", "", Kind::Item},
    {"EditMenu", "EditSeparator2", "", "", Kind::Separator},
    {"EditMenu", "EditSelectAll", "Tout sélectionner", "Ctrl+A", Kind::Item},
    {"EditMenu", "UntitledSeparator1", "", "", Kind::Separator},
    {"EditMenu", "EditAllowModif", "Empêcher les modifications", "", Kind::Item},
    {"EditMenu", "UntitledSeparator6", "", "", Kind::Separator},
    {"EditMenu", "EditCopySecret", "Copier un message secret", "Ctrl+Shift+C", Kind::Item},
    {"EditMenu", "EditPasteSecret", "Coller un message secret", "Ctrl+Shift+V", Kind::Item},
    {"OptionsMenu", "OptionsGenerateText", "Générer un texte LOREM IPSUM...", "", Kind::Item},
    {"OptionsMenu", "UntitledSeparator4", "", "", Kind::Separator},
    {"OptionsMenu", "MenuItemSpyMode", "Masquer le message caché   Alt", "", Kind::CheckItem},
    {"OptionsMenu", "MenuItemPassphrase", "Protéger par une phrase secrète...", "",
     Kind::CheckItem},
    {"OptionsMenu", "MenuItemVocalMsg", "Énoncer le message caché", "", Kind::Item},
    {"OptionsMenu", "MenuItemSelectVoice", "Sélectionner une voix", "", Kind::Submenu},
    {"MenuItemSelectVoice", "SubMenuItemManVoice", "Homme", "", Kind::Submenu},
    {"SubMenuItemManVoice", "mnuHommeEddy", "Eddy", "", Kind::CheckItem},
    {"SubMenuItemManVoice", "mnuHommeRocko", "Rocko", "", Kind::CheckItem},
    {"SubMenuItemManVoice", "mnuHommeThomas", "Thomas", "", Kind::CheckItem},
    {"MenuItemSelectVoice", "SubMenuItemFemaleVoice", "Femme", "", Kind::Submenu},
    {"SubMenuItemFemaleVoice", "mnuFemmeFlo", "Flo", "", Kind::CheckItem},
    {"SubMenuItemFemaleVoice", "mnuFemmeSandy", "Sandy", "", Kind::CheckItem},
    {"SubMenuItemFemaleVoice", "mnuFemmeShelley", "Shelley", "", Kind::CheckItem},
    {"OptionsMenu", "UntitledSeparator5", "", "", Kind::Separator},
    {"OptionsMenu", "FileCleaner", "Nettoyer...", "", Kind::Item},
    {"OptionsMenu", "FileShredder", "Broyeur de fichiers...", "", Kind::Item},
    {"OptionsMenu", "OptionsInspectInvisible", "Inspecter les caractères invisibles...", "",
     Kind::Item},
    {"WindowMenu", "MenuItemCenter", "Centrer", "", Kind::Item},
    {"WindowMenu", "UntitledSeparator7", "", "", Kind::Separator},
    {"WindowMenu", "MinimizeWIndowItem", "Réduire la fenêtre", "Ctrl+M", Kind::Item},
    {"WindowMenu", "MaximizeWIndowItem", "Agrandir la fenêtre", "", Kind::Item},
    {"HelpMenu", "HelpUserGuide", "Guide d'Ombrelis", "F1", Kind::Item},
};

class StartedApp : public ::testing::Test
{
protected:
    void SetUp() override { m_app.Open(); }

    platform::scripted::ScriptedServices m_scripted;
    App m_app{m_scripted.Bundle()};
};

TEST_F(StartedApp, MenuBarHasFiveMenusInOrder)
{
    const QList<QAction*> menus = m_app.MenuBar()->actions();
    const std::vector<std::pair<QString, QString>> expected{{u"FileMenu"_s, u"&Fichier"_s},
                                                            {u"EditMenu"_s, u"&Édition"_s},
                                                            {u"OptionsMenu"_s, u"&Options"_s},
                                                            {u"WindowMenu"_s, u"Fe&nêtre"_s},
                                                            {u"HelpMenu"_s, u"&Aide"_s}};
    // Exactly five top-level actions, each holding a menu whose object name and caption match,
    // with no shortcut of their own, and each visible.
    ASSERT_EQ(static_cast<std::size_t>(menus.size()), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto index = static_cast<qsizetype>(i);
        ASSERT_NE(menus[index]->menu(), nullptr);
        EXPECT_EQ(menus[index]->menu()->objectName(), expected[i].first);
        EXPECT_EQ(menus[index]->text(), expected[i].second);
        EXPECT_TRUE(menus[index]->shortcut().isEmpty());
        EXPECT_TRUE(menus[index]->isVisible());
    }
}

// Within the bar each menu caption needs a marked letter that no other menu uses.
TEST_F(StartedApp, EveryMenuHasItsOwnMnemonic)
{
    QList<QKeySequence> mnemonics;
    for (const QAction* menu : m_app.MenuBar()->actions()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(menu->text());
        EXPECT_FALSE(mnemonic.isEmpty()) << menu->text().toStdString();
        EXPECT_FALSE(mnemonics.contains(mnemonic)) << menu->text().toStdString();
        mnemonics.append(mnemonic);
    }
}

// The Edit caption is "&Édition", so its mnemonic is É; this checks that plain Alt+E opens it too.
TEST_F(StartedApp, AltEOpensTheEditMenuAsAltEAcuteDoes)
{
    Window1& window = m_app.MainWindow();
    window.activateWindow();
    // The test waits for the window to be active before sending the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.TextAreaCover()->setFocus();
    QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
    // qWaitFor polls until the bar has an active menu or it times out.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_app.MenuBar()->activeAction() != nullptr; }));
    EXPECT_EQ(m_app.MenuBar()->activeAction()->objectName(), u"EditMenu"_s);
    // Nothing was typed into the area.
    EXPECT_TRUE(window.TextAreaCover()->Text().isEmpty());
    // Escape closes the opened menu so it does not stay open past the test.
    QTest::keyClick(m_app.MenuBar()->Menu(u"EditMenu"_s), Qt::Key_Escape);
}

TEST_F(StartedApp, EveryMenuItemMatchesTheTableInOrder)
{
    // Compare each menu's actions, in order, with the table's rows for it.
    std::map<QString, std::vector<const Row*>> rowsByParent;
    // Rows are grouped by parent in table order. The map visits parents sorted by name, which is
    // harmless because each menu is checked on its own.
    for (const Row& row : kMenuTable)
        rowsByParent[QString::fromUtf8(row.parent)].push_back(&row);

    for (const auto& [parent, rows] : rowsByParent) {
        SCOPED_TRACE(parent.toStdString());
        // findChild searches the whole tree below the bar by object name, so submenus such as the
        // voice lists are found too.
        const QMenu* menu = m_app.MenuBar()->findChild<QMenu*>(parent);
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        // Equal counts make an extra or a missing item fail here, before the pairwise checks.
        ASSERT_EQ(static_cast<std::size_t>(actions.size()), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& row = *rows[i];
            const QAction* action = actions[static_cast<qsizetype>(i)];
            SCOPED_TRACE(row.name);
            EXPECT_EQ(action->objectName(), QString::fromUtf8(row.name));
            EXPECT_EQ(action->isSeparator(), row.kind == Kind::Separator);
            EXPECT_EQ(action->menu() != nullptr, row.kind == Kind::Submenu);
            EXPECT_EQ(action->isCheckable(), row.kind == Kind::CheckItem);
            // Separators have no caption to compare.
            if (row.kind != Kind::Separator) {
                EXPECT_EQ(action->text(), QString::fromUtf8(row.caption));
            }
            // The portable text parses the same on every platform, and an empty string gives an
            // empty sequence.
            EXPECT_EQ(action->shortcut(),
                      QKeySequence(QString::fromUtf8(row.shortcut), QKeySequence::PortableText));
            EXPECT_TRUE(action->isVisible());
            // A missing property reads as false, so every row with autoEnabled true needs the
            // property set.
            EXPECT_EQ(action->property(MainMenuBar::kAutoEnabledProperty).toBool(),
                      row.autoEnabled);
        }
    }
}

TEST_F(StartedApp, InitialCheckMarksAndCaptions)
{
    MainMenuBar* bar = m_app.MenuBar();
    for (const char* voice :
         {"mnuHommeEddy", "mnuHommeRocko", "mnuFemmeFlo", "mnuFemmeSandy", "mnuFemmeShelley"})
        EXPECT_FALSE(bar->Item(QString::fromLatin1(voice))->isChecked()) << voice;
    EXPECT_TRUE(bar->Item(u"mnuHommeThomas"_s)->isChecked());
    EXPECT_FALSE(bar->Item(u"MenuItemSpyMode"_s)->isChecked());
    // The save item starts disabled and stays outside automatic enabling.
    EXPECT_FALSE(bar->Item(u"FileSaveMsg"_s)->isEnabled());
    EXPECT_EQ(bar->Item(u"FileQuit"_s)->menuRole(), QAction::QuitRole);
    EXPECT_FALSE(bar->Item(u"FileSaveMsg"_s)->property(MainMenuBar::kAutoEnabledProperty).toBool());
}

TEST_F(StartedApp, HandlersAreRegisteredInOrder)
{
    // Application handlers hold the file, edit, about, update and help commands. Window handlers
    // hold window placement, spy mode, passphrase, speech and the six voices, each list in
    // registration order.
    EXPECT_EQ(m_app.Router().ApplicationHandlerNames(),
              (QStringList{u"FileSaveMsg"_s, u"EditCopySecret"_s, u"EditPasteSecret"_s,
                           u"FileShredder"_s, u"EditAllowModif"_s, u"mnuAbout"_s, u"mnuDonate"_s,
                           u"mnuCheckUpdate"_s, u"FileOpenText"_s, u"OptionsGenerateText"_s,
                           u"FileCleaner"_s, u"OptionsInspectInvisible"_s, u"HelpUserGuide"_s}));
    EXPECT_EQ(m_app.Router().WindowHandlerNames(),
              (QStringList{u"MinimizeWIndowItem"_s, u"MaximizeWIndowItem"_s, u"MenuItemCenter"_s,
                           u"MenuItemSpyMode"_s, u"MenuItemPassphrase"_s, u"MenuItemVocalMsg"_s,
                           u"mnuHommeEddy"_s, u"mnuHommeRocko"_s, u"mnuHommeThomas"_s,
                           u"mnuFemmeFlo"_s, u"mnuFemmeSandy"_s, u"mnuFemmeShelley"_s}));
}

// The version data is written once, in the build; the application reads it.
TEST(AppVersion, ComesFromTheBuild)
{
    // The short version keeps major and minor, "1.2", and equals version::kShort; the full one
    // adds the bug number.
    EXPECT_EQ(App::MajorVersion, 1);
    EXPECT_EQ(App::MinorVersion, 2);
    EXPECT_EQ(App::BugVersion, 0);
    EXPECT_EQ(App::Version(), u"1.2"_s);
    EXPECT_EQ(App::Version(), QString::fromLatin1(version::kShort));
    EXPECT_STREQ(version::kFull, "1.2.0");
}

} // namespace
} // namespace ombrelis::app
