#include "QtPrinters.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "mainwindow/TextArea.h"
#include "mainwindow/VoiceChoice.h"
#include "mainwindow/Window1.h"
#include "platform/scripted/ScriptedServices.h"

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

class Routing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.Open();
        window = &app.MainWindow();
        QApplication::setActiveWindow(window);
        window->TextAreaCover()->setFocus();
        app.RefreshMenuStates();
    }

    QAction* item(const QString& name) const { return app.MenuBar()->Item(name); }

    // Chooses a menu item the way the user does.
    void choose(const QString& name) const
    {
        QAction* action = item(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        ASSERT_TRUE(action->isEnabled()) << name.toStdString();
        action->trigger();
    }

    void closeMainWindow()
    {
        window->close();
        QTest::qWait(0); // let the deferred delete run
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(app.ExistingMainWindow(), nullptr);
    }

    platform::scripted::ScriptedServices scripted;
    App app{scripted.Bundle()};
    Window1* window = nullptr;
};

TEST_F(Routing, TheMainWindowIsCreatedOnceAndReused)
{
    EXPECT_EQ(&app.MainWindow(), window);
    EXPECT_EQ(app.ExistingMainWindow(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->menuBar(), app.MenuBar());
}

TEST_F(Routing, CommandsWithoutAHandlerYetAreDisabled)
{
    for (const char* name :
         {"mnuAbout", "mnuDonate", "mnuCheckUpdate", "FileShredder", "MenuItemVocalMsg"})
        EXPECT_FALSE(item(QString::fromLatin1(name))->isEnabled()) << name;
    for (const char* name :
         {"FileOpenText", "OptionsGenerateText", "FileCleaner", "EditCopySecret", "EditPasteSecret",
          "EditAllowModif", "FileQuit", "MenuItemSpyMode", "MenuItemCenter", "MinimizeWIndowItem",
          "MaximizeWIndowItem", "EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear",
          "EditSelectAll"})
        EXPECT_TRUE(item(QString::fromLatin1(name))->isEnabled()) << name;
}

TEST_F(Routing, EditingItemsNeedAFocusedTextControl)
{
    window->ButtonClear()->setFocus();
    app.RefreshMenuStates();
    EXPECT_FALSE(item(u"EditCopy"_s)->isEnabled());
    window->TextAreaSecret()->setFocus();
    app.RefreshMenuStates();
    EXPECT_TRUE(item(u"EditCopy"_s)->isEnabled());
}

TEST_F(Routing, EditingItemsActOnTheFocusedArea)
{
    window->TextAreaSecret()->SetText(u"à effacer"_s);
    window->TextAreaSecret()->setFocus();
    choose(u"EditSelectAll"_s);
    choose(u"EditClear"_s);
    EXPECT_TRUE(window->TextAreaSecret()->Text().isEmpty());
    choose(u"EditUndo"_s);
    EXPECT_EQ(window->TextAreaSecret()->Text(), u"à effacer"_s);
}

TEST_F(Routing, SaveFollowsTheCoverAndItsShortcutOpensTheDialog)
{
    EXPECT_FALSE(item(u"FileSaveMsg"_s)->isEnabled());
    QTest::keyClicks(window->TextAreaCover(), u"L"_s);
    EXPECT_TRUE(item(u"FileSaveMsg"_s)->isEnabled());

    scripted.dialogs.saveAnswers.push_back(std::nullopt);
    QTest::keySequence(window, QKeySequence(u"Ctrl+S"_s));
    EXPECT_EQ(scripted.dialogs.saveRequests.size(), 1u);

    QTest::keyClick(window->TextAreaCover(), Qt::Key_Backspace);
    EXPECT_FALSE(item(u"FileSaveMsg"_s)->isEnabled());
}

TEST_F(Routing, CopyAndPasteSecretThroughTheMenu)
{
    window->TextAreaCover()->SetText(u"Lorem ipsum"_s);
    window->TextAreaSecret()->SetText(u"abc"_s);
    choose(u"EditCopySecret"_s);
    EXPECT_EQ(scripted.clipboard.contents, Window1::EncodeMessage(u"Lorem ipsum"_s, u"abc"_s));

    window->ButtonClear()->click();
    scripted.clipboard.contents = Window1::EncodeMessage(u"Lorem ipsum"_s, u"abc"_s);
    choose(u"EditPasteSecret"_s);
    EXPECT_EQ(window->TextAreaCover()->Text(), u"Lorem ipsum"_s);
    EXPECT_EQ(window->TextAreaSecret()->Text(), u"abc"_s);
    EXPECT_EQ(scripted.dialogs.LastMessage(), u"Le message a été collé et décodé avec succès."_s);
}

TEST_F(Routing, SpyModeItemTogglesItsCheckMarkOncePerChoice)
{
    choose(u"MenuItemSpyMode"_s);
    EXPECT_TRUE(item(u"MenuItemSpyMode"_s)->isChecked());
    choose(u"MenuItemSpyMode"_s);
    EXPECT_FALSE(item(u"MenuItemSpyMode"_s)->isChecked());
}

TEST_F(Routing, ChoosingAVoiceMovesTheOneCheckMark)
{
    const QStringList voiceItems{u"mnuHommeEddy"_s, u"mnuHommeRocko"_s, u"mnuHommeThomas"_s,
                                 u"mnuFemmeFlo"_s,  u"mnuFemmeSandy"_s, u"mnuFemmeShelley"_s};
    const auto checkedVoices = [&] {
        QStringList checked;
        for (const QString& name : voiceItems)
            if (item(name)->isChecked())
                checked << name;
        return checked;
    };
    EXPECT_EQ(checkedVoices(), QStringList{u"mnuHommeThomas"_s});
    EXPECT_TRUE(window->Voices().voiceIdentifier.isEmpty());

    choose(u"mnuFemmeSandy"_s);
    EXPECT_EQ(checkedVoices(), QStringList{u"mnuFemmeSandy"_s});
    EXPECT_EQ(window->Voices().voiceIdentifier, u"com.apple.eloquence.fr-FR.Sandy"_s);
    // Choosing it again changes nothing.
    choose(u"mnuFemmeSandy"_s);
    EXPECT_EQ(checkedVoices(), QStringList{u"mnuFemmeSandy"_s});

    choose(u"mnuHommeEddy"_s);
    EXPECT_EQ(checkedVoices(), QStringList{u"mnuHommeEddy"_s});
    EXPECT_EQ(window->Voices().voiceIdentifier, u"com.apple.eloquence.fr-FR.Eddy"_s);
}

TEST_F(Routing, EditLockTwiceRestoresEditableAreas)
{
    QAction* lock = item(u"EditAllowModif"_s);
    window->TextAreaCover()->SetText(u"couverture"_s);

    choose(u"EditAllowModif"_s);
    EXPECT_TRUE(window->TextAreaCover()->isReadOnly());
    EXPECT_TRUE(window->TextAreaSecret()->isReadOnly());
    EXPECT_EQ(lock->text(), u"Autoriser les modifications"_s);
    // Typing is refused, the program still sets the text.
    QTest::keyClicks(window->TextAreaCover(), u"xyz"_s);
    EXPECT_EQ(window->TextAreaCover()->Text(), u"couverture"_s);
    window->TextAreaSecret()->SetText(u"par programme"_s);
    EXPECT_EQ(window->TextAreaSecret()->Text(), u"par programme"_s);

    choose(u"EditAllowModif"_s);
    EXPECT_FALSE(window->TextAreaCover()->isReadOnly());
    EXPECT_FALSE(window->TextAreaSecret()->isReadOnly());
    EXPECT_EQ(lock->text(), u"Empêcher les modifications"_s);
}

TEST_F(Routing, EditLockCaptionIsComparedWithoutRegardToCase)
{
    item(u"EditAllowModif"_s)->setText(u"EMPÊCHER LES MODIFICATIONS"_s);
    choose(u"EditAllowModif"_s);
    EXPECT_EQ(item(u"EditAllowModif"_s)->text(), u"Autoriser les modifications"_s);
}

TEST_F(Routing, WindowMenuCentresMinimisesAndMaximises)
{
    window->move(5, 5);
    choose(u"MenuItemCenter"_s);
    EXPECT_EQ(window->pos(), QPoint(420, 237));
    choose(u"MaximizeWIndowItem"_s);
    EXPECT_TRUE(window->windowState().testFlag(Qt::WindowMaximized));
    choose(u"MinimizeWIndowItem"_s);
    EXPECT_TRUE(window->windowState().testFlag(Qt::WindowMinimized));
}

TEST_F(Routing, WindowCommandsAreUnreachableWithoutTheMainWindow)
{
    closeMainWindow();
    app.RefreshMenuStates();
    for (const char* name : {"MenuItemSpyMode", "MenuItemCenter", "MinimizeWIndowItem"}) {
        EXPECT_FALSE(app.Router().IsReachable(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(item(QString::fromLatin1(name))->isEnabled()) << name;
    }
    EXPECT_FALSE(app.RunCommand(u"MenuItemCenter"_s));
    EXPECT_TRUE(item(u"EditCopySecret"_s)->isEnabled());
}

TEST_F(Routing, ApplicationCommandsOpenANewEmptyWindowWhenNoneExists)
{
    window->TextAreaCover()->SetText(u"ancien"_s);
    closeMainWindow();
    scripted.clipboard.contents = u"quelque chose"_s;

    EXPECT_TRUE(app.RunCommand(u"EditCopySecret"_s));

    Window1* fresh = app.ExistingMainWindow();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_TRUE(fresh->TextAreaCover()->Text().isEmpty());
    EXPECT_EQ(scripted.clipboard.contents, QString());
    EXPECT_EQ(scripted.dialogs.LastMessage(),
              u"Texte avec message caché copié dans le presse-papier !"_s);
    // The shared menu bar survived the first window and serves the new one.
    EXPECT_EQ(fresh->menuBar(), app.MenuBar());
    EXPECT_EQ(app.Router().WindowHandlerNames().size(), 10);
}

} // namespace
} // namespace ombrelis::app
