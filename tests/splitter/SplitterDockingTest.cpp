#include "FakeSplitter.h"
#include "RowName.h"
#include "splitter/MainWindowSplitter.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <limits>

using ombrelis::splitter::imSplitterIs;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

const QPoint kPointer{1000, 500};

// The main window's splitter at a given top, opened, with its two areas.
class MainSplitter : public ::testing::Test
{
protected:
    void place(int top)
    {
        splitter.geometry = QRect(20, top, 560, 10);
        // The areas keep their 4-pixel gaps to the splitter.
        cover.geometry = QRect(20, 20, 560, top - 4 - 20);
        secret.geometry = QRect(20, top + 14, 560, 342 - (top + 14));
    }

    void SetUp() override
    {
        ombrelis::splitter::ApplyMainWindowSettings(splitter);
        splitter.HandleOpening();
        splitter.AddControl(cover, true);
        splitter.AddControl(secret, false);
        splitter.pointer = kPointer;
        splitter.log.clear();
    }

    void press() { splitter.HandleMouseDown(280, 5); }
    void dragTo(QPoint offset)
    {
        splitter.pointer = kPointer + offset;
        splitter.HandleMouseDrag(280, 5);
    }

    FakeSplitter splitter{{20, 215, 560, 10}};
    FakeControl cover{kCoverArea};
    FakeControl secret{kSecretArea};
};

// --- Moves and limits ------------------------------------------------------------------

struct DragStep
{
    QPoint pointer; // offset from where the press was
    int top;        // the splitter's top after this drag event
};

struct DragRow
{
    const char* name;
    int startTop;
    std::vector<DragStep> steps;
    int moves; // SplitterMoved notifications
};

class Drag : public MainSplitter, public ::testing::WithParamInterface<DragRow>
{
};

TEST_P(Drag, FollowsThePointerWithinTheLimits)
{
    const DragRow& row = GetParam();
    place(row.startTop);
    press();
    EXPECT_THAT(splitter.log, ElementsAre("MouseDown(280,5)"));
    EXPECT_EQ(splitter.PointerRecord(), kPointer);
    QPoint lastAccepted = kPointer;
    int lastTop = row.startTop;
    for (const DragStep& step : row.steps) {
        dragTo(step.pointer);
        EXPECT_EQ(splitter.geometry.top(), step.top) << "pointer offset " << step.pointer.y();
        if (step.top != lastTop) {
            lastAccepted = splitter.pointer;
        }
        // A refused move leaves the pointer record where it was.
        EXPECT_EQ(splitter.PointerRecord(), lastAccepted);
        lastTop = step.top;
    }
    // The areas follow: the cover's bottom and the message area's top keep
    // their gaps to the splitter, the message area's bottom stays.
    EXPECT_EQ(cover.geometry.bottom(), splitter.geometry.top() - 5);
    EXPECT_EQ(secret.geometry.top(), splitter.geometry.top() + 14);
    EXPECT_EQ(secret.geometry.bottom(), kSecretArea.bottom());
    EXPECT_EQ(std::count_if(
                  splitter.log.begin(), splitter.log.end(),
                  [](const std::string& entry) { return entry.rfind("SplitterMoved", 0) == 0; }),
              row.moves);
}

INSTANTIATE_TEST_SUITE_P(
    SplitterModel, Drag,
    ::testing::Values(
        DragRow{"Down10", 215, {{{0, 10}, 225}}, 1},
        DragRow{"RefusedPastFarLimitThenFollowsBack",
                320,
                {{{0, 10}, 320}, {{0, 0}, 320}, {{0, -5}, 315}},
                1},
        DragRow{"FarLimitIsInclusive", 320, {{{0, 5}, 325}}, 1},
        DragRow{"NearLimitIsInclusive", 45, {{{0, -5}, 40}}, 1},
        DragRow{"RefusedPastNearLimit", 45, {{{0, -6}, 45}}, 0},
        DragRow{"NoClampingStopsOneStepShort", 300, {{{0, 20}, 320}, {{0, 40}, 320}}, 1},
        DragRow{
            "KeepsItsOffsetAfterARefusal", 320, {{{0, 3}, 323}, {{0, 10}, 323}, {{0, 4}, 324}}, 2},
        DragRow{"StaysWhileThePointerIsBeyond",
                100,
                {{{0, -61}, 100}, {{0, -200}, 100}, {{0, -60}, 40}},
                1},
        DragRow{"NoMovementChangesNothing", 215, {{{0, 0}, 215}}, 0}),
    RowName{});

TEST_F(MainSplitter, ASidewaysDragIsAnAcceptedMoveOfZero)
{
    place(215);
    press();
    splitter.log.clear();
    dragTo({7, 0});
    EXPECT_EQ(splitter.geometry.top(), 215);
    EXPECT_THAT(splitter.log, ElementsAre("SplitterMoved(20,215)"));
    EXPECT_EQ(splitter.PointerRecord(), kPointer + QPoint(7, 0));
    EXPECT_EQ(cover.geometry, QRect(20, 20, 560, 191));
}

TEST_F(MainSplitter, MoveSplitterStandsForThePointerOnlyOnAZeroAxis)
{
    place(215);
    press();
    // The pointer went down 30 since the press, but dy is given.
    splitter.pointer = kPointer + QPoint(0, 30);
    splitter.MoveSplitter(0, -15);
    EXPECT_EQ(splitter.geometry.top(), 200);
    splitter.pointer = kPointer + QPoint(0, 42);
    splitter.MoveSplitter(3, 0);
    EXPECT_EQ(splitter.geometry.top(), 212);
}

TEST_F(MainSplitter, LimitsHoldAgainstExtremeSettings)
{
    place(215);
    splitter.MinAfterArea = std::numeric_limits<int>::min();
    splitter.MoveSplitter(0, std::numeric_limits<int>::max());
    EXPECT_EQ(splitter.geometry.top(), 215);
    EXPECT_THAT(splitter.log, IsEmpty());
}

// --- Release docking -----------------------------------------------------------------

struct ReleaseRow
{
    const char* name;
    int dockAfterSize;
    int top;
    imSplitterIs docked;
    int topAfter;
    int remembered;
    std::vector<std::string> log;
};

class Release : public MainSplitter, public ::testing::WithParamInterface<ReleaseRow>
{
};

TEST_P(Release, DocksInTheZonesNearTheEdges)
{
    const ReleaseRow& row = GetParam();
    splitter.DockAfterSize = row.dockAfterSize;
    place(row.top);
    const int coverHeight = cover.geometry.height();
    const int secretHeight = secret.geometry.height();
    splitter.HandleMouseUp(280, 5);
    EXPECT_EQ(splitter.IsDockedPosition(), row.docked);
    EXPECT_EQ(splitter.IsDocked(), row.docked != imSplitterIs::NotDocked);
    EXPECT_EQ(splitter.geometry.top(), row.topAfter);
    EXPECT_EQ(splitter.PositionBeforeDock(), row.remembered);
    EXPECT_EQ(cover.geometry.height(), coverHeight + (row.topAfter - row.top));
    EXPECT_EQ(secret.geometry.height(), secretHeight - (row.topAfter - row.top));
    EXPECT_THAT(splitter.log, ElementsAreArray(row.log));
}

INSTANTIATE_TEST_SUITE_P(
    SplitterModel, Release,
    ::testing::Values(
        ReleaseRow{"Top79DocksBefore",
                   40,
                   79,
                   imSplitterIs::DockedBefore,
                   40,
                   79,
                   {"MouseUp(280,5)", "SplitterMoved(20,40)", "Docked(true)"}},
        ReleaseRow{"Top80DoesNotDock", 40, 80, imSplitterIs::NotDocked, 80, 0, {"MouseUp(280,5)"}},
        ReleaseRow{"FarLimitNeverReachesTheAfterZone",
                   40,
                   325,
                   imSplitterIs::NotDocked,
                   325,
                   0,
                   {"MouseUp(280,5)"}},
        ReleaseRow{"WideAfterZoneDocksAfter",
                   120,
                   310,
                   imSplitterIs::DockedAfter,
                   315,
                   105,
                   {"MouseUp(280,5)", "SplitterMoved(20,315)", "Docked(false)"}},
        ReleaseRow{
            "AfterZoneIsStrict", 120, 305, imSplitterIs::NotDocked, 305, 0, {"MouseUp(280,5)"}},
        ReleaseRow{"AtTheNearLimitDocksInPlace",
                   40,
                   40,
                   imSplitterIs::DockedBefore,
                   40,
                   40,
                   {"MouseUp(280,5)", "Docked(true)"}}),
    RowName{});

TEST_F(MainSplitter, ReleasingADockedSplitterChangesNothing)
{
    place(79);
    splitter.Dock(true);
    splitter.log.clear();
    splitter.HandleMouseUp(1, 2);
    EXPECT_THAT(splitter.log, ElementsAre("MouseUp(1,2)"));
    EXPECT_EQ(splitter.IsDockedPosition(), imSplitterIs::DockedBefore);
    EXPECT_EQ(splitter.PositionBeforeDock(), 79);
}

// --- Double-click ----------------------------------------------------------------------

enum class Start
{
    NotDocked,
    DockedBefore,
    DockedAfter
};

struct DoubleClickRow
{
    const char* name;
    int action;
    Start start;
    imSplitterIs docked;
    int topAfter;
    std::vector<std::string> log;
};

class DoubleClick : public MainSplitter, public ::testing::WithParamInterface<DoubleClickRow>
{
};

TEST_P(DoubleClick, RunsItsActionThenNotifies)
{
    const DoubleClickRow& row = GetParam();
    place(200);
    if (row.start != Start::NotDocked) {
        splitter.Dock(row.start == Start::DockedBefore);
    }
    splitter.DoubleClickAction = row.action;
    splitter.log.clear();
    splitter.HandleDoublePressed(3, 4);
    EXPECT_EQ(splitter.IsDockedPosition(), row.docked);
    EXPECT_EQ(splitter.geometry.top(), row.topAfter);
    EXPECT_THAT(splitter.log, ElementsAreArray(row.log));
}

INSTANTIATE_TEST_SUITE_P(
    SplitterModel, DoubleClick,
    ::testing::Values(
        DoubleClickRow{"NothingWithZero",
                       0,
                       Start::NotDocked,
                       imSplitterIs::NotDocked,
                       200,
                       {"DoublePressed(3,4)"}},
        DoubleClickRow{"OneDocksBefore",
                       1,
                       Start::NotDocked,
                       imSplitterIs::DockedBefore,
                       40,
                       {"SplitterMoved(20,40)", "Docked(true)", "DoublePressed(3,4)"}},
        DoubleClickRow{"TwoDocksAfter",
                       2,
                       Start::NotDocked,
                       imSplitterIs::DockedAfter,
                       315,
                       {"SplitterMoved(20,315)", "Docked(false)", "DoublePressed(3,4)"}},
        DoubleClickRow{"ThreeDoesNothing",
                       3,
                       Start::NotDocked,
                       imSplitterIs::NotDocked,
                       200,
                       {"DoublePressed(3,4)"}},
        DoubleClickRow{"ZeroLeavesADockedSplitter",
                       0,
                       Start::DockedBefore,
                       imSplitterIs::DockedBefore,
                       40,
                       {"DoublePressed(3,4)"}},
        DoubleClickRow{"NegativeLeavesADockedSplitter",
                       -1,
                       Start::DockedAfter,
                       imSplitterIs::DockedAfter,
                       315,
                       {"DoublePressed(3,4)"}},
        DoubleClickRow{
            "OneUndocksFromBefore",
            1,
            Start::DockedBefore,
            imSplitterIs::NotDocked,
            200,
            {"SplitterMoved(20,200)", "Undocked(true)", "Undocked(true)", "DoublePressed(3,4)"}},
        DoubleClickRow{
            "TwoUndocksFromBeforeToo",
            2,
            Start::DockedBefore,
            imSplitterIs::NotDocked,
            200,
            {"SplitterMoved(20,200)", "Undocked(true)", "Undocked(true)", "DoublePressed(3,4)"}},
        DoubleClickRow{
            "SevenUndocksFromAfter",
            7,
            Start::DockedAfter,
            imSplitterIs::NotDocked,
            200,
            {"SplitterMoved(20,200)", "Undocked(false)", "Undocked(false)", "DoublePressed(3,4)"}}),
    RowName{});

// --- Dock and Undock -------------------------------------------------------------------

struct Step
{
    enum Kind
    {
        Dock,
        Undock,
        DragBy,
        Remember,
        PointerBy,
        ClearLog
    } kind;
    int value = 0;
};

struct DockingRow
{
    const char* name;
    int startTop;
    std::vector<Step> steps;
    imSplitterIs docked;
    int topAfter;
    int remembered;
    std::vector<std::string> log;
};

class Docking : public MainSplitter, public ::testing::WithParamInterface<DockingRow>
{
protected:
    void run(const Step& step)
    {
        switch (step.kind) {
        case Step::Dock:
            splitter.Dock(step.value != 0);
            break;
        case Step::Undock:
            splitter.Undock();
            break;
        case Step::DragBy:
            press();
            dragTo({0, step.value});
            break;
        case Step::Remember:
            splitter.SetPositionBeforeDock(step.value);
            break;
        case Step::PointerBy:
            splitter.pointer += QPoint(0, step.value);
            break;
        case Step::ClearLog:
            splitter.log.clear();
            break;
        }
    }
};

TEST_P(Docking, ChangesStateAndNotifiesInOrder)
{
    const DockingRow& row = GetParam();
    place(row.startTop);
    for (const Step& step : row.steps) {
        run(step);
    }
    EXPECT_EQ(splitter.IsDockedPosition(), row.docked);
    EXPECT_EQ(splitter.IsDocked(), row.docked != imSplitterIs::NotDocked);
    EXPECT_EQ(splitter.geometry.top(), row.topAfter);
    EXPECT_EQ(splitter.PositionBeforeDock(), row.remembered);
    EXPECT_THAT(splitter.log, ElementsAreArray(row.log));
}

const Step kDockBefore{Step::Dock, 1};
const Step kDockAfter{Step::Dock, 0};
const Step kUndock{Step::Undock};
const Step kClear{Step::ClearLog};

INSTANTIATE_TEST_SUITE_P(
    SplitterModel, Docking,
    ::testing::Values(
        DockingRow{"DockBeforeRemembersTheTop",
                   200,
                   {kDockBefore},
                   imSplitterIs::DockedBefore,
                   40,
                   200,
                   {"SplitterMoved(20,40)", "Docked(true)"}},
        DockingRow{"DockTwiceNotifiesOnce",
                   200,
                   {kDockBefore, kDockBefore, kDockAfter},
                   imSplitterIs::DockedBefore,
                   40,
                   200,
                   {"SplitterMoved(20,40)", "Docked(true)"}},
        DockingRow{"DockAfterRemembersTheGapBelow",
                   200,
                   {kDockAfter},
                   imSplitterIs::DockedAfter,
                   315,
                   215,
                   {"SplitterMoved(20,315)", "Docked(false)"}},
        DockingRow{"DockInPlaceDoesNotMove",
                   40,
                   {kDockBefore},
                   imSplitterIs::DockedBefore,
                   40,
                   40,
                   {"Docked(true)"}},
        DockingRow{"DockInPlaceIgnoresThePointersTravel",
                   40,
                   {{Step::PointerBy, 30}, kDockBefore},
                   imSplitterIs::DockedBefore,
                   40,
                   40,
                   {"Docked(true)"}},
        DockingRow{"UndockReturnsAndNotifiesTwice",
                   200,
                   {kDockBefore, kClear, kUndock},
                   imSplitterIs::NotDocked,
                   200,
                   200,
                   {"SplitterMoved(20,200)", "Undocked(true)", "Undocked(true)"}},
        DockingRow{"UndockFromAfterReturns",
                   200,
                   {kDockAfter, kClear, kUndock},
                   imSplitterIs::NotDocked,
                   200,
                   215,
                   {"SplitterMoved(20,200)", "Undocked(false)", "Undocked(false)"}},
        DockingRow{"UndockGoesToAtLeast100",
                   200,
                   {kDockBefore, {Step::Remember, 0}, kClear, kUndock},
                   imSplitterIs::NotDocked,
                   100,
                   0,
                   {"SplitterMoved(20,100)", "Undocked(true)", "Undocked(true)"}},
        DockingRow{"RefusedUndockNotifiesOnceAndStays",
                   200,
                   {kDockAfter, {Step::Remember, 400}, kClear, kUndock},
                   imSplitterIs::NotDocked,
                   315,
                   400,
                   {"Undocked(false)"}},
        DockingRow{
            "UndockWhenNotDockedDoesNothing", 200, {kUndock}, imSplitterIs::NotDocked, 200, 0, {}},
        DockingRow{"DragUndocks",
                   79,
                   {kDockBefore, kClear, {Step::DragBy, 5}},
                   imSplitterIs::NotDocked,
                   45,
                   79,
                   {"MouseDown(280,5)", "SplitterMoved(20,45)", "Undocked(true)"}},
        DockingRow{"RefusedDragKeepsItDocked",
                   79,
                   {kDockBefore, kClear, {Step::DragBy, -5}},
                   imSplitterIs::DockedBefore,
                   40,
                   79,
                   {"MouseDown(280,5)"}},
        DockingRow{"DockedAfterDraggedUndocksAfter",
                   200,
                   {kDockAfter, kClear, {Step::DragBy, -15}},
                   imSplitterIs::NotDocked,
                   300,
                   215,
                   {"MouseDown(280,5)", "SplitterMoved(20,300)", "Undocked(false)"}}),
    RowName{});

TEST_F(MainSplitter, AHorizontalSplitterDockedAfterSitsAboveTheMinimumArea)
{
    place(200);
    splitter.Dock(false);
    EXPECT_EQ(splitter.geometry.top(), 315);
    EXPECT_EQ(splitter.geometry.bottom() + 1, 425 - 100);
}

TEST_F(MainSplitter, UndockedIsRaisedBeforeTheItemsMoveAndAfterThemOnUndock)
{
    Log changes;
    FakeControl cover2(kCoverArea, "cover", &changes);
    FakeSplitter logged({20, 79, 560, 10});
    ombrelis::splitter::ApplyMainWindowSettings(logged);
    logged.HandleOpening();
    logged.AddControl(cover2, true);
    logged.Dock(true);
    cover2.log = &logged.log;
    logged.log.clear();
    logged.Undock();
    EXPECT_THAT(logged.log, ElementsAre("SplitterMoved(20,100)", "Undocked(true)",
                                        "cover.SetHeight(211)", "Undocked(true)"));
}

TEST_F(MainSplitter, TheDockingStateIsConsistentWhenTheOwnerHearsOfIt)
{
    place(79);
    splitter.Dock(true);
    press();
    dragTo({0, 5});
    EXPECT_FALSE(splitter.IsDocked());
    EXPECT_EQ(splitter.IsDockedPosition(), imSplitterIs::NotDocked);
}

// A vertical splitter remembers and returns on the widths of its window.
TEST(VerticalSplitter, DocksAfterAndUndocksOnTheWindowsWidth)
{
    FakeSplitter splitter({300, 20, 10, 300}, {600, 425});
    splitter.MinBeforeArea = 30;
    splitter.MinAfterArea = 50;
    splitter.HandleOpening();
    FakeControl left({0, 20, 295, 300});
    FakeControl right({315, 20, 285, 300});
    splitter.AddControl(left, true);
    splitter.AddControl(right, false);

    splitter.Dock(false);
    EXPECT_EQ(splitter.geometry.left(), 600 - 50 - 10);
    EXPECT_EQ(splitter.PositionBeforeDock(), 300); // 600 - 300, the width not subtracted
    EXPECT_EQ(left.geometry.width(), 295 + 240);
    EXPECT_EQ(right.geometry.left(), 315 + 240);
    splitter.Undock();
    EXPECT_EQ(splitter.geometry.left(), 600 - 300);

    splitter.Dock(true);
    EXPECT_EQ(splitter.geometry.left(), 30);
    EXPECT_EQ(splitter.PositionBeforeDock(), 300);
    splitter.Undock();
    EXPECT_EQ(splitter.geometry.left(), 300);
    EXPECT_EQ(left.geometry.width(), 295);
    EXPECT_EQ(right.geometry, QRect(315, 20, 285, 300));
}

} // namespace
