/*
 * Checks how menu commands reach their handlers in the app's main window, using the App, window
 * and scripted services that AppFixture provides. Each test picks a menu item by name through
 * Choose or Item, presses shortcuts on the window, or calls RunCommand and the router directly. It
 * then reads back the text areas, the actions' enabled and checked states, and what the scripted
 * clipboard and dialogs recorded. Tests that move focus or close the window call RefreshMenuStates
 * before they read an item's enabled state. One test builds its own App so that window placement
 * is unavailable.
 */
#include "AppFixture.h"
#include "QtPrinters.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "mainwindow/TextArea.h"
#include "mainwindow/Window1.h"
#include "scripted/ScriptedServices.h"
#include "speech/MessageSpeech.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ombrelis::app {
namespace {

using mainwindow::Window1;

class Routing : public AppFixture
{
protected:
    // Focuses the cover area and refreshes the menus, so every test starts with a focused text
    // control; the editing items need one to be enabled, as EditingItemsNeedAFocusedTextControl
    // shows.
    void SetUp() override
    {
        AppFixture::SetUp();
        m_window->TextAreaCover()->setFocus();
        m_app.RefreshMenuStates();
    }

    // Closes the main window and flushes its deferred deletion, so ExistingMainWindow reports
    // nullptr before the test goes on; without the flush the closed window would still exist.
    void CloseMainWindow()
    {
        m_window->close();
        QTest::qWait(0); // let the deferred delete run
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(m_app.ExistingMainWindow(), nullptr);
    }
};

// MainWindow() returns the window the fixture already opened rather than creating a second one,
// and that window shows the menu bar the App owns.
TEST_F(Routing, TheMainWindowIsCreatedOnceAndReused)
{
    EXPECT_EQ(&m_app.MainWindow(), m_window);
    EXPECT_EQ(m_app.ExistingMainWindow(), m_window);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_window->menuBar(), m_app.MenuBar());
}

TEST_F(Routing, EveryCommandHasAHandlerAndIsEnabled)
{
    // Runs with the cover focused by SetUp; the streamed name labels whichever item fails.
    for (const char* name : {"FileOpenText",
                             "OptionsGenerateText",
                             "FileCleaner",
                             "EditCopySecret",
                             "EditPasteSecret",
                             "EditAllowModif",
                             "FileShredder",
                             "FileQuit",
                             "MenuItemSpyMode",
                             "MenuItemVocalMsg",
                             "mnuAbout",
                             "mnuDonate",
                             "mnuCheckUpdate",
                             "MenuItemCenter",
                             "MinimizeWIndowItem",
                             "MaximizeWIndowItem",
                             "EditUndo",
                             "EditRedo",
                             "EditCut",
                             "EditCopy",
                             "EditPaste",
                             "EditClear",
                             "EditSelectAll",
                             "OptionsInspectInvisible",
                             "MenuItemPassphrase",
                             "HelpUserGuide"})
        EXPECT_TRUE(Item(QString::fromLatin1(name))->isEnabled()) << name;
}

// Moving focus to a button leaves no text control focused, so EditCopy turns disabled; focusing
// the secret area and refreshing again enables it.
TEST_F(Routing, EditingItemsNeedAFocusedTextControl)
{
    m_window->ButtonClear()->setFocus();
    m_app.RefreshMenuStates();
    EXPECT_FALSE(Item(u"EditCopy"_s)->isEnabled());
    m_window->TextAreaSecret()->setFocus();
    m_app.RefreshMenuStates();
    EXPECT_TRUE(Item(u"EditCopy"_s)->isEnabled());
}

// SelectAll then Clear empties the secret area, and Undo and Redo through the menu act on that
// same focused area, each restoring or removing the whole text in one step.
TEST_F(Routing, EditingItemsActOnTheFocusedArea)
{
    m_window->TextAreaSecret()->SetText(u"à effacer"_s);
    m_window->TextAreaSecret()->setFocus();
    Choose(u"EditSelectAll"_s);
    Choose(u"EditClear"_s);
    EXPECT_TRUE(m_window->TextAreaSecret()->Text().isEmpty());
    Choose(u"EditUndo"_s);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), u"à effacer"_s);
    Choose(u"EditRedo"_s);
    EXPECT_TRUE(m_window->TextAreaSecret()->Text().isEmpty());
}

TEST_F(Routing, SaveFollowsTheCoverAndItsShortcutOpensTheDialog)
{
    // Saving is disabled while the cover is empty; typing one letter enables it without an
    // explicit refresh.
    EXPECT_FALSE(Item(u"FileSaveMsg"_s)->isEnabled());
    QTest::keyClicks(m_window->TextAreaCover(), u"L"_s);
    EXPECT_TRUE(Item(u"FileSaveMsg"_s)->isEnabled());

    // Queues a nullopt answer for the save dialog that the shortcut opens, so saveRequests records
    // the request and the dialog returns no destination.
    m_scripted.dialogs.saveAnswers.push_back(std::nullopt);
    QTest::keySequence(m_window, QKeySequence(u"Ctrl+S"_s));
    EXPECT_EQ(m_scripted.dialogs.saveRequests.size(), 1u);

    // Erasing the only letter empties the cover and disables saving again.
    QTest::keyClick(m_window->TextAreaCover(), Qt::Key_Backspace);
    EXPECT_FALSE(Item(u"FileSaveMsg"_s)->isEnabled());
}

TEST_F(Routing, CopyAndPasteSecretThroughTheMenu)
{
    m_window->TextAreaCover()->SetText(u"Lorem ipsum"_s);
    m_window->TextAreaSecret()->SetText(u"abc"_s);
    // The expected clipboard text comes from Window1::EncodeMessage with the same cover and
    // secret, so the test checks only that the menu routes to the encoder.
    Choose(u"EditCopySecret"_s);
    EXPECT_EQ(m_scripted.clipboard.contents, Window1::EncodeMessage(u"Lorem ipsum"_s, u"abc"_s));

    // Clearing both areas and then putting the encoded text back on the scripted clipboard lets
    // EditPasteSecret show that it decodes into both areas and reports success.
    m_window->ButtonClear()->click();
    m_scripted.clipboard.contents = Window1::EncodeMessage(u"Lorem ipsum"_s, u"abc"_s);
    Choose(u"EditPasteSecret"_s);
    EXPECT_EQ(m_window->TextAreaCover()->Text(), u"Lorem ipsum"_s);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), u"abc"_s);
    EXPECT_EQ(m_scripted.dialogs.LastMessage(), u"Le message a été collé et décodé avec succès."_s);
}

TEST_F(Routing, CopyAndPasteSecretByTheirShortcutsFromAnArea)
{
    m_window->TextAreaCover()->SetText(u"Lorem ipsum"_s);
    m_window->TextAreaSecret()->SetText(u"abc"_s);
    // The shortcuts are sent while a text area holds focus, which checks that they reach the
    // secret commands from there.
    m_window->TextAreaSecret()->setFocus();
    QTest::keySequence(m_window, QKeySequence(u"Ctrl+Shift+C"_s));
    EXPECT_EQ(m_scripted.clipboard.contents, Window1::EncodeMessage(u"Lorem ipsum"_s, u"abc"_s));

    m_window->TextAreaCover()->SetText(QString());
    m_window->TextAreaSecret()->SetText(QString());
    m_window->TextAreaCover()->setFocus();
    QTest::keySequence(m_window, QKeySequence(u"Ctrl+Shift+V"_s));
    EXPECT_EQ(m_window->TextAreaCover()->Text(), u"Lorem ipsum"_s);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), u"abc"_s);
}

TEST(RoutingWithoutPlacing, CentrerIsDisabledWhereTheDesktopPlacesWindows)
{
    // Builds its own services and App instead of the fixture's, so canPlaceWindows is already
    // false when the App opens.
    platform::scripted::ScriptedServices scripted;
    scripted.system.canPlaceWindows = false;
    App app(scripted.Bundle());
    app.Open();
    QApplication::setActiveWindow(&app.MainWindow());
    app.RefreshMenuStates();
    // Centre is disabled but keeps a non-empty tooltip, and the Window menu shows tooltips, so the
    // reason is visible; minimise and maximise stay enabled.
    EXPECT_FALSE(app.MenuBar()->Item(u"MenuItemCenter"_s)->isEnabled());
    EXPECT_FALSE(app.MenuBar()->Item(u"MenuItemCenter"_s)->toolTip().isEmpty());
    EXPECT_TRUE(app.MenuBar()->Menu(u"WindowMenu"_s)->toolTipsVisible());
    EXPECT_TRUE(app.MenuBar()->Item(u"MinimizeWIndowItem"_s)->isEnabled());
    EXPECT_TRUE(app.MenuBar()->Item(u"MaximizeWIndowItem"_s)->isEnabled());
}

TEST_F(Routing, SpyModeItemTogglesItsCheckMarkOncePerChoice)
{
    // Each Choose must flip the checkable item exactly once: it is checked after the first choice
    // and unchecked after the second.
    Choose(u"MenuItemSpyMode"_s);
    EXPECT_TRUE(Item(u"MenuItemSpyMode"_s)->isChecked());
    Choose(u"MenuItemSpyMode"_s);
    EXPECT_FALSE(Item(u"MenuItemSpyMode"_s)->isChecked());
}

TEST_F(Routing, ChoosingAVoiceMovesTheOneCheckMark)
{
    const QStringList voiceItems{u"mnuHommeEddy"_s, u"mnuHommeRocko"_s, u"mnuHommeThomas"_s,
                                 u"mnuFemmeFlo"_s,  u"mnuFemmeSandy"_s, u"mnuFemmeShelley"_s};
    // Collects the checked voice items in the order of voiceItems; matching a one-element list
    // proves that exactly one is checked.
    const auto checkedVoices = [&] {
        QStringList checked;
        for (const QString& name : voiceItems)
            if (Item(name)->isChecked())
                checked << name;
        return checked;
    };
    // At start one voice item is checked while the voice identifier is still empty.
    EXPECT_EQ(checkedVoices(), QStringList{u"mnuHommeThomas"_s});
    EXPECT_TRUE(m_window->Voices().voiceIdentifier.isEmpty());

    Choose(u"mnuFemmeSandy"_s);
    EXPECT_EQ(checkedVoices(), QStringList{u"mnuFemmeSandy"_s});
    EXPECT_EQ(m_window->Voices().voiceIdentifier, u"com.apple.eloquence.fr-FR.Sandy"_s);
    // Choosing it again changes nothing.
    Choose(u"mnuFemmeSandy"_s);
    EXPECT_EQ(checkedVoices(), QStringList{u"mnuFemmeSandy"_s});

    Choose(u"mnuHommeEddy"_s);
    EXPECT_EQ(checkedVoices(), QStringList{u"mnuHommeEddy"_s});
    EXPECT_EQ(m_window->Voices().voiceIdentifier, u"com.apple.eloquence.fr-FR.Eddy"_s);
}

TEST_F(Routing, EditLockTwiceRestoresEditableAreas)
{
    QAction* lock = Item(u"EditAllowModif"_s);
    m_window->TextAreaCover()->SetText(u"couverture"_s);

    // The first choice makes both areas read-only and switches the caption to the unlock wording;
    // the second choice reverses both.
    Choose(u"EditAllowModif"_s);
    EXPECT_TRUE(m_window->TextAreaCover()->isReadOnly());
    EXPECT_TRUE(m_window->TextAreaSecret()->isReadOnly());
    EXPECT_EQ(lock->text(), u"Autoriser les modifications"_s);
    // Typing is refused, the program still sets the text.
    QTest::keyClicks(m_window->TextAreaCover(), u"xyz"_s);
    EXPECT_EQ(m_window->TextAreaCover()->Text(), u"couverture"_s);
    m_window->TextAreaSecret()->SetText(u"par programme"_s);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), u"par programme"_s);

    Choose(u"EditAllowModif"_s);
    EXPECT_FALSE(m_window->TextAreaCover()->isReadOnly());
    EXPECT_FALSE(m_window->TextAreaSecret()->isReadOnly());
    EXPECT_EQ(lock->text(), u"Empêcher les modifications"_s);
}

TEST_F(Routing, EditLockCaptionIsComparedWithoutRegardToCase)
{
    // An all-caps copy of the unlocked caption is still recognised as the unlocked state, so the
    // choice locks the areas and writes the lowercase locked caption.
    Item(u"EditAllowModif"_s)->setText(u"EMPÊCHER LES MODIFICATIONS"_s);
    Choose(u"EditAllowModif"_s);
    EXPECT_EQ(Item(u"EditAllowModif"_s)->text(), u"Autoriser les modifications"_s);
}

TEST_F(Routing, WindowMenuCentresMinimisesAndMaximises)
{
    // Starts from (5, 5), so reaching the expected position shows that Centre acted.
    m_window->move(5, 5);
    Choose(u"MenuItemCenter"_s);
    EXPECT_EQ(m_window->pos(), QPoint(420, 237));
    Choose(u"MaximizeWIndowItem"_s);
    EXPECT_TRUE(m_window->windowState().testFlag(Qt::WindowMaximized));
    Choose(u"MinimizeWIndowItem"_s);
    EXPECT_TRUE(m_window->windowState().testFlag(Qt::WindowMinimized));
}

TEST_F(Routing, WindowCommandsAreUnreachableWithoutTheMainWindow)
{
    CloseMainWindow();
    m_app.RefreshMenuStates();
    // Without a main window these window commands are unreachable through the router, their items
    // are disabled and RunCommand refuses them, while the application command EditCopySecret stays
    // enabled.
    for (const char* name : {"MenuItemSpyMode", "MenuItemCenter", "MinimizeWIndowItem"}) {
        EXPECT_FALSE(m_app.Router().IsReachable(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(Item(QString::fromLatin1(name))->isEnabled()) << name;
    }
    EXPECT_FALSE(m_app.RunCommand(u"MenuItemCenter"_s));
    EXPECT_TRUE(Item(u"EditCopySecret"_s)->isEnabled());
}

TEST_F(Routing, ApplicationCommandsOpenANewEmptyWindowWhenNoneExists)
{
    // The closed window held text, so an empty cover in the new window shows that the old window
    // was not brought back.
    m_window->TextAreaCover()->SetText(u"ancien"_s);
    CloseMainWindow();
    // A non-empty clipboard lets the test see EditCopySecret overwrite it with the empty result
    // from the new, empty window.
    m_scripted.clipboard.contents = u"quelque chose"_s;

    // With no window open, RunCommand first creates and shows a fresh window and then runs the
    // command on it.
    EXPECT_TRUE(m_app.RunCommand(u"EditCopySecret"_s));

    Window1* fresh = m_app.ExistingMainWindow();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_TRUE(fresh->TextAreaCover()->Text().isEmpty());
    EXPECT_EQ(m_scripted.clipboard.contents, QString());
    EXPECT_EQ(m_scripted.dialogs.LastMessage(),
              u"Texte avec message caché copié dans le presse-papier !"_s);
    // The shared menu bar survived the first window and serves the new one.
    EXPECT_EQ(fresh->menuBar(), m_app.MenuBar());
    EXPECT_EQ(m_app.Router().WindowHandlerNames().size(), 12);
}

} // namespace
} // namespace ombrelis::app
