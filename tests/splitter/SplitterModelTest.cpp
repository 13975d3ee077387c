/*
 * Checks the splitter model through FakeSplitter, with no widgets involved. It covers the default
 * and main-window settings, the orientation fixed by the first opening, and how MoveSplitter
 * carries a move into the four lists of attached items. It also covers how RemoveControl detaches
 * items and the background and grip lines that Painting returns. FakeControl and FakeContainer
 * objects are mixed in the same lists, so each rule is checked for both kinds of item. Tests that
 * move the splitter call HandleOpening first, because orientation decides which edges change.
 */
#include "FakeSplitter.h"
#include "RowName.h"
#include "splitter/MainWindowSplitter.h"

#include <cctype>
#include <gmock/gmock.h>
#include <map>

using ombrelis::splitter::AttachedItem;
using ombrelis::splitter::EmbeddedContainer;
using ombrelis::splitter::imSplitterIs;
using ombrelis::splitter::PlainControl;
using ombrelis::splitter::SplitterCursor;
using ombrelis::splitter::SplitterModel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The main-window layout: the cover area ends at row 209 and the splitter spans rows 215 to 224.
// The secret area runs from row 229 to row 341, so each area keeps its own gap to the splitter.
constexpr QRect kMainSplitter{20, 215, 560, 10};
constexpr QRect kCoverArea{20, 20, 560, 190};
constexpr QRect kSecretArea{20, 229, 560, 113};

// --- Settings and opening ------------------------------------------------------------

TEST(SplitterModel, StartsWithItsDefaultSettingsAndNotDocked)
{
    // Built without HandleOpening, so IsHorizontalSplitter reads false even for this wide 560 by
    // 10 strip.
    const FakeSplitter splitter(kMainSplitter);
    EXPECT_EQ(splitter.MinBeforeArea, 0);
    EXPECT_EQ(splitter.MinAfterArea, 0);
    EXPECT_EQ(splitter.DockBeforeSize, 40);
    EXPECT_EQ(splitter.DockAfterSize, 40);
    EXPECT_EQ(splitter.DoubleClickAction, 0);
    EXPECT_EQ(splitter.PositionBeforeDock(), 100);
    EXPECT_EQ(splitter.SplitterColor(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_FALSE(splitter.HasBackColor);
    EXPECT_FALSE(splitter.DrawHandles);
    EXPECT_EQ(splitter.HandlesColor, QColor(0, 0, 0));
    EXPECT_TRUE(splitter.DockBefore);
    EXPECT_TRUE(splitter.DockAfter);
    EXPECT_FALSE(splitter.IsDocked());
    EXPECT_EQ(splitter.IsDockedPosition(), imSplitterIs::NotDocked);
    EXPECT_FALSE(splitter.IsHorizontalSplitter());
    EXPECT_EQ(splitter.PointerRecord(), QPoint(0, 0));
    EXPECT_THAT(splitter.CtrlArrayBefore(), IsEmpty());
    EXPECT_THAT(splitter.CtrlArrayAfter(), IsEmpty());
    EXPECT_THAT(splitter.CtrlArrayBeforeNoResize(), IsEmpty());
    EXPECT_THAT(splitter.CtrlArrayAfterNoResize(), IsEmpty());
}

TEST(SplitterModel, DockingStateValuesAreTheEnumerationIntegers)
{
    // The three docking states keep these integer values in this order: DockedBefore, DockedAfter,
    // NotDocked.
    EXPECT_EQ(static_cast<int>(imSplitterIs::DockedBefore), 0);
    EXPECT_EQ(static_cast<int>(imSplitterIs::DockedAfter), 1);
    EXPECT_EQ(static_cast<int>(imSplitterIs::NotDocked), 2);
}

TEST(SplitterModel, MainWindowSettingsAreApplied)
{
    FakeSplitter splitter(kMainSplitter);
    // The main-window settings change the minimum areas, the size of the dock zone before, the
    // position before docking, the splitter colour and the grip drawing. DockAfterSize and
    // DoubleClickAction keep their defaults of 40 and 0.
    ombrelis::splitter::ApplyMainWindowSettings(splitter);
    EXPECT_EQ(splitter.MinBeforeArea, 40);
    EXPECT_EQ(splitter.MinAfterArea, 100);
    EXPECT_EQ(splitter.DockBeforeSize, 80);
    EXPECT_EQ(splitter.DockAfterSize, 40);
    EXPECT_EQ(splitter.DoubleClickAction, 0);
    EXPECT_EQ(splitter.PositionBeforeDock(), 0);
    EXPECT_FALSE(splitter.HasBackColor);
    EXPECT_EQ(splitter.SplitterColor(), QColor(0, 0, 0));
    EXPECT_TRUE(splitter.DrawHandles);
    EXPECT_EQ(splitter.HandlesColor, QColor(0, 0, 0));
}

// One shape of splitter, with the orientation and cursor that opening must pick for it; name
// labels the test instance.
struct OrientationRow
{
    const char* name;
    QSize size;
    bool horizontal;
    SplitterCursor cursor;
};

class Orientation : public ::testing::TestWithParam<OrientationRow>
{
};

TEST_P(Orientation, IsFixedWhenTheControlOpens)
{
    const OrientationRow& row = GetParam();
    // The rows show the rule: a splitter is horizontal only when its width exceeds its height. So
    // the 100 by 100 square is vertical while 101 by 100 is horizontal. Horizontal gets the
    // north-south cursor and vertical the east-west one.
    FakeSplitter splitter(QRect(QPoint(50, 50), row.size));
    splitter.HandleOpening();
    EXPECT_EQ(splitter.IsHorizontalSplitter(), row.horizontal);
    EXPECT_EQ(splitter.Cursor(), row.cursor);
    // The cursor is applied exactly once, at opening, and it is the same value Cursor reports.
    EXPECT_THAT(splitter.cursorsApplied, ElementsAre(row.cursor));
    EXPECT_EQ(splitter.IsDockedPosition(), imSplitterIs::NotDocked);
    EXPECT_THAT(splitter.log, ElementsAre("Opening"));

    // Not re-evaluated: a later change of shape and a second opening change nothing.
    splitter.geometry.setSize(row.size.transposed() + QSize(1, 1));
    // After transposing, 560 by 10 becomes 11 by 561, which would be vertical if measured again.
    // The log still holds a single "Opening", so the second call has no effect at all.
    splitter.HandleOpening();
    EXPECT_EQ(splitter.IsHorizontalSplitter(), row.horizontal);
    EXPECT_THAT(splitter.log, ElementsAre("Opening"));
}

INSTANTIATE_TEST_SUITE_P(
    SplitterModel, Orientation,
    ::testing::Values(
        OrientationRow{"MainWindow560By10", {560, 10}, true, SplitterCursor::SplitterNorthSouth},
        OrientationRow{"Square100IsVertical", {100, 100}, false, SplitterCursor::SplitterEastWest},
        OrientationRow{
            "Wider101IsHorizontal", {101, 100}, true, SplitterCursor::SplitterNorthSouth},
        OrientationRow{"Thin300By8", {300, 8}, true, SplitterCursor::SplitterNorthSouth},
        OrientationRow{"Tall8By300", {8, 300}, false, SplitterCursor::SplitterEastWest}),
    RowName{});

// --- Propagation -----------------------------------------------------------------------

struct PropagationRow
{
    // Each list has a starting rectangle and the one expected after the move; move is the x and y
    // offset passed to MoveSplitter.
    const char* name;
    QRect splitter;
    QPoint move;
    QRect splitterAfter;
    QRect before, beforeAfterMove;
    QRect beforeNoResize, beforeNoResizeAfterMove;
    QRect after, afterAfterMove;
    QRect afterNoResize, afterNoResizeAfterMove;
};

class Propagation : public ::testing::TestWithParam<PropagationRow>
{
};

TEST_P(Propagation, MovesAndResizesEachList)
{
    const PropagationRow& row = GetParam();
    // Opening first fixes the orientation, which decides whether tops and heights or lefts and
    // widths change.
    FakeSplitter splitter(row.splitter);
    splitter.HandleOpening();
    // Controls and containers alike, mixed in the lists.
    FakeControl before(row.before);
    FakeContainer beforeNoResize(row.beforeNoResize);
    FakeContainer after(row.after);
    FakeControl afterNoResize(row.afterNoResize);
    // Per the rows, resizing items before the splitter grow at their far edge. Resizing items
    // after it move and shrink by the same amount, so their far edge stays put. No-resize items on
    // either side are only shifted. Down10 turns the cover's height 190 into 200, the secret
    // area's top 229 into 239 with height 113 into 103, and moves the no-resize label from 386 to
    // 396.
    splitter.AddControl(before, true);
    splitter.AddControlNoResize(beforeNoResize, true);
    splitter.AddControl(after, false);
    splitter.AddControlNoResize(afterNoResize, false);

    splitter.MoveSplitter(row.move.x(), row.move.y());

    EXPECT_EQ(splitter.geometry, row.splitterAfter);
    EXPECT_EQ(before.geometry, row.beforeAfterMove);
    EXPECT_EQ(beforeNoResize.geometry, row.beforeNoResizeAfterMove);
    EXPECT_EQ(after.geometry, row.afterAfterMove);
    EXPECT_EQ(afterNoResize.geometry, row.afterNoResizeAfterMove);
}

// In the vertical row the splitter's left goes from 300 to 295, the before area's width from 280
// to 275, and the after area's left from 320 to 315 with width 270 becoming 275.
INSTANTIATE_TEST_SUITE_P(SplitterModel, Propagation,
                         ::testing::Values(PropagationRow{"HorizontalDown10",
                                                          kMainSplitter,
                                                          {0, 10},
                                                          {20, 225, 560, 10},
                                                          kCoverArea,
                                                          {20, 20, 560, 200},
                                                          {5, 100, 10, 10},
                                                          {5, 110, 10, 10},
                                                          kSecretArea,
                                                          {20, 239, 560, 103},
                                                          {20, 386, 150, 20},
                                                          {20, 396, 150, 20}},
                                           PropagationRow{"HorizontalUp30",
                                                          kMainSplitter,
                                                          {0, -30},
                                                          {20, 185, 560, 10},
                                                          kCoverArea,
                                                          {20, 20, 560, 160},
                                                          {5, 100, 10, 10},
                                                          {5, 70, 10, 10},
                                                          kSecretArea,
                                                          {20, 199, 560, 143},
                                                          {20, 386, 150, 20},
                                                          {20, 356, 150, 20}},
                                           PropagationRow{"VerticalLeft5",
                                                          {300, 20, 10, 300},
                                                          {-5, 0},
                                                          {295, 20, 10, 300},
                                                          {10, 20, 280, 300},
                                                          {10, 20, 275, 300},
                                                          {200, 330, 50, 20},
                                                          {195, 330, 50, 20},
                                                          {320, 20, 270, 300},
                                                          {315, 20, 275, 300},
                                                          {400, 330, 50, 20},
                                                          {395, 330, 50, 20}}),
                         RowName{});

TEST(SplitterModel, AnItemAttachedTwiceBeforeGrowsByTwiceTheMove)
{
    FakeSplitter splitter(kMainSplitter);
    splitter.HandleOpening();
    FakeControl cover(kCoverArea);
    splitter.AddControl(cover, true);
    // Each attachment is applied on its own, so an item listed twice grows by 10 twice: height 190
    // becomes 210.
    splitter.AddControl(cover, true);
    splitter.MoveSplitter(0, 10);
    EXPECT_EQ(cover.geometry, QRect(20, 20, 560, 210));
}

TEST(SplitterModel, AnItemAttachedBeforeAndAfterIsResizedThenMovedAndResized)
{
    Log changes;
    FakeSplitter splitter(kMainSplitter);
    splitter.HandleOpening();
    FakeControl both(kCoverArea, "both", &changes);
    splitter.AddControl(both, true);
    splitter.AddControl(both, false);
    splitter.MoveSplitter(0, 10);
    // The before list is processed first, then the after list. The change log therefore shows
    // height +10 from the before role, then top +10 and height -10 from the after role. The net
    // effect is a shift by 10 with the original height 190 kept.
    EXPECT_THAT(changes,
                ElementsAre("both.SetHeight(200)", "both.SetTop(30)", "both.SetHeight(190)"));
    EXPECT_EQ(both.geometry, QRect(20, 30, 560, 190));
}

TEST(SplitterModel, ItemsShrinkWithoutAnyMinimumOfTheirOwn)
{
    FakeSplitter splitter({20, 215, 560, 10});
    splitter.HandleOpening();
    FakeControl small({20, 200, 560, 5});
    splitter.AddControl(small, true);
    splitter.MoveSplitter(0, -8);
    // No lower bound is applied: height 5 minus a move of 8 gives -3.
    EXPECT_EQ(small.geometry.height(), -3);
}

// --- RemoveControl ---------------------------------------------------------------------

// Items named by one letter: lower-case letters are plain controls, upper-case
// letters embedded containers.
class RemovalItems
{
public:
    // Upper-case letters make a FakeContainer, others a FakeControl. try_emplace returns the
    // object already made for a repeated letter, and std::map nodes do not move, so the same
    // letter always gives the same pointer.
    AttachedItem entry(char letter)
    {
        if (std::isupper(static_cast<unsigned char>(letter))) {
            return &containers.try_emplace(letter, QRect()).first->second;
        }
        return &controls.try_emplace(letter, QRect()).first->second;
    }

    // Turns a list back into letters in order, for comparing with strings such as "dKM"; an item
    // this helper did not make shows as '?'.
    std::string letters(const std::vector<AttachedItem>& list) const
    {
        std::string result;
        for (const AttachedItem& item : list) {
            result += letterOf(item);
        }
        return result;
    }

    // Letters are attached in string order, so "cdc" attaches c twice with d between.
    void attach(SplitterModel& splitter, const std::string& letters, bool before)
    {
        for (const char letter : letters) {
            // std::visit calls the AddControl overload for the type actually held, control or
            // container.
            std::visit([&](auto* item) { splitter.AddControl(*item, before); }, entry(letter));
        }
    }

    void remove(SplitterModel& splitter, char letter)
    {
        std::visit([&](auto* item) { splitter.RemoveControl(*item); }, entry(letter));
    }

private:
    // Matches by pointer identity and searches only the alternative the variant holds, so a
    // control never matches a container.
    char letterOf(const AttachedItem& item) const
    {
        if (const auto* control = std::get_if<PlainControl*>(&item)) {
            for (const auto& [letter, candidate] : controls) {
                if (static_cast<const PlainControl*>(&candidate) == *control) {
                    return letter;
                }
            }
        }
        if (const auto* container = std::get_if<EmbeddedContainer*>(&item)) {
            for (const auto& [letter, candidate] : containers) {
                if (static_cast<const EmbeddedContainer*>(&candidate) == *container) {
                    return letter;
                }
            }
        }
        return '?';
    }

    std::map<char, FakeControl> controls;
    std::map<char, FakeContainer> containers;
};

// before and after list the letters attached, in order, to each list; beforeLeft and afterLeft are
// what each list must hold after removing the removed letter.
struct RemovalRow
{
    const char* name;
    const char* before;
    const char* after;
    char removed;
    const char* beforeLeft;
    const char* afterLeft;
};

class RemoveControl : public ::testing::TestWithParam<RemovalRow>
{
};

TEST_P(RemoveControl, TakesEveryOccurrenceFromTheFirstListHoldingIt)
{
    const RemovalRow& row = GetParam();
    FakeSplitter splitter(kMainSplitter);
    RemovalItems items;
    items.attach(splitter, row.before, true);
    items.attach(splitter, row.after, false);
    // The rows show the after list is searched first. If it holds the item, every occurrence there
    // goes and the before list is left alone; only otherwise are the before list's occurrences
    // removed. The others keep their order.
    items.remove(splitter, row.removed);
    EXPECT_EQ(items.letters(splitter.CtrlArrayBefore()), row.beforeLeft);
    EXPECT_EQ(items.letters(splitter.CtrlArrayAfter()), row.afterLeft);
}

// "TwiceAfterOnceBeforeLeavesBefore" turns "cdc" after into "d" while the single "c" before stays.
// In "AbsentChangesNothing", entry creates 'e' fresh, so no list holds it.
INSTANTIATE_TEST_SUITE_P(
    SplitterModel, RemoveControl,
    ::testing::Values(RemovalRow{"TwiceAfterOnceBeforeLeavesBefore", "c", "cdc", 'c', "c", "d"},
                      RemovalRow{"NotAfterThenFromBefore", "dcc", "d", 'c', "d", "d"},
                      RemovalRow{"KeepsTheOrderOfTheOthers", "", "dcKMc", 'c', "", "dKM"},
                      RemovalRow{"ControlLeavesContainers", "K", "Kc", 'c', "K", "K"},
                      RemovalRow{"ContainerLeavesControls", "c", "cK", 'K', "c", "c"},
                      RemovalRow{"ContainerTwiceAfter", "K", "KcK", 'K', "K", "c"},
                      RemovalRow{"AbsentChangesNothing", "cd", "K", 'e', "cd", "K"},
                      RemovalRow{"EmptyListsStayEmpty", "", "", 'c', "", ""}),
    RowName{});

TEST(SplitterModel, ASecondRemoveControlReachesTheBeforeList)
{
    FakeSplitter splitter(kMainSplitter);
    RemovalItems items;
    items.attach(splitter, "c", true);
    items.attach(splitter, "cc", false);
    items.remove(splitter, 'c');
    EXPECT_EQ(items.letters(splitter.CtrlArrayBefore()), "c");
    EXPECT_EQ(items.letters(splitter.CtrlArrayAfter()), "");
    // With the after list now free of c, the second call falls through to the before list.
    items.remove(splitter, 'c');
    EXPECT_EQ(items.letters(splitter.CtrlArrayBefore()), "");
}

TEST(SplitterModel, RemoveControlNeverDetachesANoResizeItem)
{
    FakeSplitter splitter(kMainSplitter);
    splitter.HandleOpening();
    FakeControl label({20, 386, 150, 20});
    FakeContainer panel({20, 0, 100, 10});
    splitter.AddControlNoResize(label, false);
    splitter.AddControlNoResize(panel, true);
    // RemoveControl leaves the no-resize lists as they are, so both items still shift by 10 below:
    // the label from 386 to 396 and the panel from 0 to 10.
    splitter.RemoveControl(label);
    splitter.RemoveControl(panel);
    ASSERT_EQ(splitter.CtrlArrayAfterNoResize().size(), 1U);
    ASSERT_EQ(splitter.CtrlArrayBeforeNoResize().size(), 1U);
    splitter.MoveSplitter(0, 10);
    EXPECT_EQ(label.geometry, QRect(20, 396, 150, 20));
    EXPECT_EQ(panel.geometry, QRect(20, 10, 100, 10));
}

// --- Painting ------------------------------------------------------------------------------

struct PaintingRow
{
    const char* name;
    QSize size;
    bool hasBackColor;
    bool drawHandles;
    // The expected grip lines, in the splitter's own coordinates.
    std::vector<QLine> lines;
};

class Painting : public ::testing::TestWithParam<PaintingRow>
{
};

TEST_P(Painting, DrawsTheBackgroundAndCentredGripLines)
{
    const PaintingRow& row = GetParam();
    // Placed at (20, 215), yet the background is expected at the origin, since painting uses local
    // coordinates.
    FakeSplitter splitter(QRect(QPoint(20, 215), row.size));
    splitter.HandleOpening();
    splitter.HasBackColor = row.hasBackColor;
    splitter.DrawHandles = row.drawHandles;
    // Colours differ from the defaults, so the checks below show the background takes the splitter
    // colour and the grip takes HandlesColor.
    splitter.SetSplitterColor(QColor(0x11, 0x22, 0x33));
    splitter.HandlesColor = QColor(0xAA, 0, 0);
    const ombrelis::splitter::SplitterPainting painting = splitter.Painting();
    if (row.hasBackColor) {
        ASSERT_TRUE(painting.background.has_value());
        EXPECT_EQ(*painting.background, QRect(QPoint(0, 0), row.size));
        EXPECT_EQ(painting.backgroundColor, QColor(0x11, 0x22, 0x33));
    } else {
        EXPECT_FALSE(painting.background.has_value());
    }
    EXPECT_EQ(painting.gripLines, row.lines);
    // gripColor is reported even when no lines are drawn.
    EXPECT_EQ(painting.gripColor, QColor(0xAA, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    SplitterModel, Painting,
    ::testing::Values(PaintingRow{"MainWindow",
                                  {560, 10},
                                  false,
                                  true,
                                  {{270, 3, 290, 3}, {270, 5, 290, 5}, {270, 7, 290, 7}}},
                      PaintingRow{"NothingWhenBothOff", {560, 10}, false, false, {}},
                      PaintingRow{"BackgroundOnly", {560, 10}, true, false, {}},
                      PaintingRow{"ThinnerThan10HasNoGrip", {300, 8}, true, true, {}},
                      PaintingRow{"OddSizesTruncate",
                                  {101, 15},
                                  false,
                                  true,
                                  {{40, 5, 60, 5}, {40, 7, 60, 7}, {40, 9, 60, 9}}},
                      PaintingRow{"NarrowerThanGripStartsLeftOfZero",
                                  {11, 10},
                                  false,
                                  true,
                                  {{-4, 3, 16, 3}, {-4, 5, 16, 5}, {-4, 7, 16, 7}}},
                      PaintingRow{"Vertical",
                                  {10, 300},
                                  false,
                                  true,
                                  {{3, 140, 3, 160}, {5, 140, 5, 160}, {7, 140, 7, 160}}},
                      PaintingRow{"VerticalThinnerThan10HasNoGrip", {8, 300}, false, true, {}}),
    RowName{});

} // namespace
