/*
 * Tests that spy mode, the edit lock, the save button and the voice choice work through the
 * window's own action methods, with or without a menu bar. The tests also check that menu items
 * mirror each feature's state. The fixture without a bar builds a Window1 from scripted platform
 * services and a null bar. The parameterized suite applies a change function to the fixture's
 * window, then looks up one menu item by name and checks its mark and, when given, its caption.
 * The last test destroys a window and builds another on the same bar, to show that no state
 * carries over from one window to the next.
 */
#include "WindowFixture.h"

#include <ostream>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

namespace item = commands::item;

// A window built without any menu bar: every feature works the same.
class WindowWithoutMenuBar : public ::testing::Test
{
protected:
    // Declared before the window on purpose: members are built in declaration order, and the
    // window takes its service bundle from this object.
    platform::scripted::ScriptedServices m_scripted;
    // With a null menu bar the item accessors return null, yet the action methods below must still
    // drive the features.
    Window1 m_window{m_scripted.Bundle(), nullptr};
};

TEST_F(WindowWithoutMenuBar, SpyModeRevealsWhileAltIsHeld)
{
    EXPECT_EQ(m_window.MenuItemSpyMode(), nullptr);
    // The action reports success and turns spy mode on even though there is no item to check.
    EXPECT_TRUE(m_window.MenuItemSpyMode_Action());
    EXPECT_TRUE(m_window.Spy().IsOn());
    m_window.Spy().ShowRevealedMessage(u"abc"_s);
    // With spy mode on, the message handed to the spy is shown masked in the secret area.
    EXPECT_EQ(m_window.TextAreaSecret()->Text(), kMasked);

    // Timer1_Action polls the scripted keyboard: while Alt is down the cached message is shown in
    // clear, and the next tick after release masks it again.
    m_scripted.keyboard.altDown = true;
    m_window.Timer1_Action();
    EXPECT_EQ(m_window.TextAreaSecret()->Text(), u"abc"_s);
    m_scripted.keyboard.altDown = false;
    m_window.Timer1_Action();
    EXPECT_EQ(m_window.TextAreaSecret()->Text(), kMasked);
}

TEST_F(WindowWithoutMenuBar, SavingLockAndVoiceFollowTheirFeatures)
{
    m_window.TextAreaCover()->SetText(u"L"_s);
    EXPECT_TRUE(m_window.ButtonSave()->isEnabled());
    // One toggle from the default state locks the cover against editing.
    m_window.Lock().Toggle();
    EXPECT_TRUE(m_window.TextAreaCover()->isReadOnly());
    // The chosen voice's identifier is stored in the window's voice settings.
    EXPECT_TRUE(m_window.mnuFemmeFlo_Action());
    EXPECT_EQ(m_window.Voices().voiceIdentifier, u"com.apple.eloquence.fr-FR.Flo"_s);
}

// SpyMode is exercised alone here, bound only to a bare TextArea and the scripted keyboard.
TEST(SpyModeFeature, RevealedMessageShowsInClearWhileOff)
{
    platform::scripted::ScriptedServices scripted;
    TextArea area;
    SpyMode spy(area, scripted.keyboard);
    // With spy mode off the message is written in clear and also kept in messageCache.
    spy.ShowRevealedMessage(u"abc"_s);
    EXPECT_EQ(area.Text(), u"abc"_s);
    EXPECT_EQ(spy.messageCache, u"abc"_s);
    spy.SetOn(true);
    // After SetOn(true), showing the same message again replaces the clear text with the mask.
    spy.ShowRevealedMessage(u"abc"_s);
    EXPECT_EQ(area.Text(), kMasked);
}

// Menu items show the features' state whichever way it changes.
struct ShownStateRow
{
    // Row label, printed by PrintTo in failure output.
    const char* name;
    // Applied to the fixture's window before the item is inspected.
    void (*change)(Window1&);
    // Menu item name looked up with MenuItem after the change.
    const char* item;
    // Expected check mark of that item.
    bool checked;
    const char* caption; // null: caption not checked
};

// Lets GoogleTest print a row by its name instead of dumping its raw bytes.
void PrintTo(const ShownStateRow& row, std::ostream* out)
{
    *out << row.name;
}

class MenuShowsState : public WindowFixture, public ::testing::WithParamInterface<ShownStateRow>
{
};

TEST_P(MenuShowsState, AfterTheChange)
{
    const ShownStateRow& row = GetParam();
    row.change(*m_window);
    // The rows hold the item names as plain narrow strings, so they are converted with fromLatin1.
    const QAction* action = m_window->MenuItem(QString::fromLatin1(row.item));
    // ASSERT ends the test here, so a missing item is never dereferenced below.
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->isChecked(), row.checked);
    if (row.caption != nullptr) {
        // Captions contain accented letters, so they are decoded as UTF-8 rather than Latin-1.
        EXPECT_EQ(action->text(), QString::fromUtf8(row.caption));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window1, MenuShowsState,
    ::testing::Values(ShownStateRow{"SpyModeSwitchedByProgram",
                                    [](Window1& w) { w.Spy().SetOn(true); }, "MenuItemSpyMode",
                                    true, "Masquer le message caché   Alt"},
                      ShownStateRow{"SpyModeSwitchedTwice",
                                    [](Window1& w) {
                                        // Two switches from the default leave spy mode off again,
                                        // so the item ends up unchecked.
                                        w.MenuItemSpyMode_Action();
                                        w.MenuItemSpyMode_Action();
                                    },
                                    "MenuItemSpyMode", false, nullptr},
                      ShownStateRow{"EditLocked", [](Window1& w) { w.Lock().Toggle(); },
                                    "EditAllowModif", false, "Autoriser les modifications"},
                      ShownStateRow{"EditUnlockedAgain",
                                    [](Window1& w) {
                                        // Locking then unlocking restores the original caption;
                                        // the item is unchecked in both the locked and the
                                        // unlocked row.
                                        w.Lock().Toggle();
                                        w.Lock().Toggle();
                                    },
                                    "EditAllowModif", false, "Empêcher les modifications"},
                      ShownStateRow{"VoiceChosen", [](Window1& w) { w.mnuHommeRocko_Action(); },
                                    "mnuHommeRocko", true, nullptr},
                      ShownStateRow{"ThomasLosesTheMark",
                                    [](Window1& w) { w.mnuHommeRocko_Action(); }, "mnuHommeThomas",
                                    false, nullptr}),
    RowName{});

// The menu bar outlives a window; the next one shows its own state, not the
// previous window's.
TEST_F(WindowFixture, ANewWindowShowsItsOwnStateOnASharedBar)
{
    // Every feature is moved away from its default before the window is destroyed, so each check
    // below fails if the bar kept the old window's state.
    m_window->TextAreaCover()->SetText(u"couverture"_s);
    m_window->Spy().SetOn(true);
    m_window->Lock().Toggle();
    m_window->mnuFemmeFlo_Action();
    // Only the window is destroyed; the fixture's menu bar stays alive for the next window.
    m_window.reset();

    // The new window is attached to the same bar and must reset the items it shares.
    const Window1 next(m_scripted.Bundle(), m_menuBar.get());
    // Save is disabled again even though the previous window's cover had text.
    EXPECT_FALSE(next.FileSaveMsg()->isEnabled());
    EXPECT_FALSE(next.MenuItemSpyMode()->isChecked());
    EXPECT_EQ(next.EditAllowModif()->text(), u"Empêcher les modifications"_s);
    // The default voice is marked again, and the voice chosen by the previous window is not.
    EXPECT_TRUE(next.mnuHommeThomas()->isChecked());
    EXPECT_FALSE(next.MenuItem(item::kMnuFemmeFlo)->isChecked());
}

} // namespace
} // namespace ombrelis::mainwindow
