/*
 * Tests the main window's spy mode. With the mode on, each Timer1 tick polls the scripted Alt key:
 * while Alt is held, the secret area shows messageCache, and on release the area gets back the
 * text it showed before the reveal. A table of scenarios drives one parameterized test step by
 * step, checking the area and dernierEtatTouche after every step and messageCache at the end.
 * Further tests check that the menu switch only flips the check mark, that the running timer
 * drives the same logic, and that copying encodes whatever the area currently shows.
 */
#include "WindowFixture.h"

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>
#include <ostream>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

// One step of a spy-mode scenario and what the window shows after it.
struct Step
{
    // What a step does to the window before the checks run.
    enum Kind
    {
        Tick,
        ToggleSpyMode,
        Type
    };
    Kind kind;
    bool altDown = false;   // Tick: the Alt state the tick polls
    QString typed;          // Type: the message area's new text
    QString expectedArea;   // the message area after the step
    bool expectedLastState; // dernierEtatTouche after the step
};

struct Scenario
{
    const char* name;
    bool spyModeAtStart;
    QString areaAtStart;
    QString cache;
    std::vector<Step> steps;
    // Checked once after all steps, so a reveal or typing must never overwrite the cache.
    QString expectedCache; // messageCache at the end
};

// Lets gtest print a row as its name alone in failure messages.
void PrintTo(const Scenario& row, std::ostream* out)
{
    *out << row.name;
}

Step tick(bool alt, const QString& area, bool lastState)
{
    return {Step::Tick, alt, {}, area, lastState};
}

// Toggling does not read the Alt field, so it stays false.
Step toggle(const QString& area, bool lastState)
{
    return {Step::ToggleSpyMode, false, {}, area, lastState};
}

// The expected area is the typed text itself, because setting the text shows it verbatim.
Step type(const QString& text, bool lastState)
{
    return {Step::Type, false, text, text, lastState};
}

class SpyMode : public WindowFixture, public ::testing::WithParamInterface<Scenario>
{
};

TEST_P(SpyMode, FollowsTheAltKeyTickByTick)
{
    const Scenario& scenario = GetParam();
    // The start state is set directly, not through ticks, so every scenario begins from known
    // values.
    m_window->Spy().SetOn(scenario.spyModeAtStart);
    m_window->TextAreaSecret()->SetText(scenario.areaAtStart);
    m_window->Spy().messageCache = scenario.cache;

    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
        const Step& step = scenario.steps[i];
        switch (step.kind) {
        case Step::Tick:
            // The scripted Alt state is set first and the tick handler is then called directly, so
            // no timer period has to pass.
            m_scripted.keyboard.altDown = step.altDown;
            m_window->Timer1_Action();
            break;
        case Step::ToggleSpyMode:
            EXPECT_TRUE(m_window->MenuItemSpyMode_Action());
            break;
        case Step::Type:
            m_window->TextAreaSecret()->SetText(step.typed);
            break;
        }
        EXPECT_EQ(m_window->TextAreaSecret()->Text(), step.expectedArea) << "after step " << i;
        EXPECT_EQ(m_window->Spy().dernierEtatTouche, step.expectedLastState) << "after step " << i;
    }
    EXPECT_EQ(m_window->Spy().messageCache, scenario.expectedCache);
}

// Example, RevealWhileHeldThenMaskAgain: the area starts as kMasked. With Alt up the first tick
// changes nothing (false). Alt down shows "abc" (true). Holding Alt keeps "abc" without saving it
// again. Releasing brings back kMasked (false), and the cache stays "abc".
INSTANTIATE_TEST_SUITE_P(
    Window1, SpyMode,
    ::testing::Values(Scenario{"OffIgnoresAlt",
                               false,
                               u"visible"_s,
                               u"abc"_s,
                               {tick(true, u"visible"_s, false), tick(false, u"visible"_s, false)},
                               u"abc"_s},
                      Scenario{"RevealWhileHeldThenMaskAgain",
                               true,
                               kMasked,
                               u"abc"_s,
                               {tick(false, kMasked, false), tick(true, u"abc"_s, true),
                                tick(true, u"abc"_s, true), tick(false, kMasked, false)},
                               u"abc"_s},
                      Scenario{"EmptyCacheEmptiesTheAreaWhileHeld",
                               true,
                               u"tapé"_s,
                               QString(),
                               {tick(true, QString(), true), tick(false, u"tapé"_s, false)},
                               QString()},
                      Scenario{"TypingWhileHeldIsDiscardedOnRelease",
                               true,
                               kMasked,
                               u"abc"_s,
                               {tick(true, u"abc"_s, true), type(u"abc et plus"_s, true),
                                tick(false, kMasked, false)},
                               u"abc"_s},
                      Scenario{"SwitchingOnDoesNotHideAShownMessage",
                               false,
                               u"en clair"_s,
                               u"abc"_s,
                               {toggle(u"en clair"_s, false), tick(false, u"en clair"_s, false)},
                               u"abc"_s},
                      // Switched off mid-reveal: the area keeps the revealed message and the
                      // key state stays down; switched on again with Alt up, the next tick
                      // puts the saved text back.
                      Scenario{"SwitchedOffMidRevealThenOnAgain",
                               true,
                               kMasked,
                               u"abc"_s,
                               {tick(true, u"abc"_s, true), toggle(u"abc"_s, true),
                                tick(false, u"abc"_s, true), toggle(u"abc"_s, true),
                                tick(false, kMasked, false)},
                               u"abc"_s}),
    RowName{});

// Switching on does not hide the text already shown, and a second switch turns the mode off again.
TEST_F(WindowFixture, SpyModeSwitchInvertsTheCheckMarkOnly)
{
    m_window->TextAreaSecret()->SetText(u"texte"_s);
    EXPECT_TRUE(m_window->MenuItemSpyMode_Action());
    EXPECT_TRUE(SpyModeOn());
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), u"texte"_s);
    EXPECT_TRUE(m_window->MenuItemSpyMode_Action());
    EXPECT_FALSE(SpyModeOn());
}

// One tick of a running timer, delivered now rather than when its period ends.
void Tick(QTimer& timer)
{
    // The event carries the timer's own id and is sent synchronously, so the timeout fires at
    // once.
    QTimerEvent tick(timer.timerId());
    QCoreApplication::sendEvent(&timer, &tick);
}

TEST_F(WindowFixture, TheRunningTimerDrivesSpyMode)
{
    QTimer& timer = *m_window->Timer1();
    EXPECT_EQ(timer.objectName(), u"Timer1"_s);
    EXPECT_EQ(timer.interval(), 100);
    // Asserted because an inactive timer has no id for Tick to use.
    ASSERT_TRUE(timer.isActive());
    m_window->Spy().messageCache = u"révélé"_s;
    m_window->TextAreaSecret()->SetText(kMasked);
    SetSpyMode(true);
    m_scripted.keyboard.altDown = true;
    Tick(timer);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), u"révélé"_s);
    m_scripted.keyboard.altDown = false;
    Tick(timer);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), kMasked);
}

TEST_F(WindowFixture, CopyEncodesWhatTheAreaShows)
{
    m_window->TextAreaCover()->SetText(u"Lorem ipsum"_s);
    m_window->TextAreaSecret()->SetText(kMasked);
    m_window->Spy().messageCache = u"abc"_s;
    SetSpyMode(true);

    // With Alt up the area shows kMasked, so the clipboard decodes to kMasked. Only after a tick
    // with Alt held does the copy decode to the revealed "abc".
    m_window->CopySecretToClipboard();
    EXPECT_EQ(Window1::DecodeMessage(m_scripted.clipboard.contents), kMasked);

    m_scripted.keyboard.altDown = true;
    m_window->Timer1_Action();
    m_window->CopySecretToClipboard();
    EXPECT_EQ(Window1::DecodeMessage(m_scripted.clipboard.contents), u"abc"_s);
}

} // namespace
} // namespace ombrelis::mainwindow
