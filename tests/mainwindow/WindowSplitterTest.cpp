/*
 * Checks the main window's splitter between the cover area and the message area: the settings it
 * is built with, moves by arrow keys and by mouse drags, docking, and its limits after the window
 * is resized. Each test uses the fixture's window over scripted services. The geometry checks rest
 * on one layout rule: the cover area's bottom edge sits 6 pixels above the splitter's top, and the
 * message area's top edge sits 14 pixels below it. Everything under the message area must keep its
 * place.
 */
#include "WindowFixture.h"
#include "splitter/MainWindowSplitter.h"

namespace ombrelis::mainwindow {
namespace {

using splitter::MainWindowSplitterSettings;

// The window sets each value from MainWindowSplitterSettings. Each side holds exactly one control
// that resizes with the splitter and none that keeps its size.
TEST_F(WindowFixture, TheSplitterHasTheWindowsSettingsAndBothAreas)
{
    imSplitter& bar = *m_window->imSplitter0();
    EXPECT_TRUE(bar.IsOpened());
    EXPECT_TRUE(bar.IsHorizontalSplitter());
    EXPECT_EQ(bar.MinBeforeArea, MainWindowSplitterSettings::kMinBeforeArea);
    EXPECT_EQ(bar.MinAfterArea, MainWindowSplitterSettings::kMinAfterArea);
    EXPECT_EQ(bar.DockBeforeSize, MainWindowSplitterSettings::kDockBeforeSize);
    EXPECT_EQ(bar.DockAfterSize, MainWindowSplitterSettings::kDockAfterSize);
    EXPECT_TRUE(bar.DrawHandles);
    EXPECT_EQ(bar.CtrlArrayBefore().size(), 1U);
    EXPECT_EQ(bar.CtrlArrayAfter().size(), 1U);
    EXPECT_TRUE(bar.CtrlArrayBeforeNoResize().empty());
    EXPECT_TRUE(bar.CtrlArrayAfterNoResize().empty());
}

TEST_F(WindowFixture, TheFocusedSplitterMovesWithTheArrowKeysWithinItsLimits)
{
    m_window->show();
    imSplitter* bar = m_window->imSplitter0();
    bar->setFocus();
    // Key clicks go to the focused widget, so the test first waits until the window system has
    // actually given the splitter focus.
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->hasFocus(); }));
    const int top = bar->y();

    QTest::keyClick(bar, Qt::Key_Down);
    QTest::keyClick(bar, Qt::Key_Down);
    // Each Down press moves the splitter by kKeyStep, and both areas follow at their fixed offsets
    // of 6 and 14 pixels.
    EXPECT_EQ(bar->y(), top + 2 * imSplitter::kKeyStep);
    EXPECT_EQ(m_window->TextAreaCover()->geometry().bottom(), bar->y() - 6);
    EXPECT_EQ(m_window->TextAreaSecret()->geometry().top(), bar->y() + 14);

    // Keys along the bar do nothing.
    QTest::keyClick(bar, Qt::Key_Left);
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(bar->y(), top + 2 * imSplitter::kKeyStep);

    // Up stops where a drag would.
    for (int press = 0; press < 60; ++press) {
        QTest::keyClick(bar, Qt::Key_Up);
    }
    const int highest = bar->y();
    EXPECT_LT(highest, top);
    EXPECT_GE(m_window->TextAreaCover()->geometry().height(), 0);
    QTest::keyClick(bar, Qt::Key_Up);
    EXPECT_EQ(bar->y(), highest);
}

// A drag of the splitter with the mouse, and where everything ends up.
struct WindowDragRow
{
    const char* name;
    int offset;   // vertical, from the press
    int dockedAt; // the splitter's top after the release when it docks; 0: it does not
};

class DraggingTheSplitter : public WindowFixture,
                            public ::testing::WithParamInterface<WindowDragRow>
{
};

TEST_P(DraggingTheSplitter, MovesAndResizesBothAreasAndNothingElse)
{
    const WindowDragRow& row = GetParam();
    m_window->show();
    imSplitter* bar = m_window->imSplitter0();
    const QRect counter = m_window->LabelCharacterCount()->geometry();
    const QRect save = m_window->ButtonSave()->geometry();
    const int areasBottom = m_window->TextAreaSecret()->geometry().bottom();
    // Where the drag ends. Down40 expects the starting y plus 40. IntoTheTopDockZone expects 40
    // whatever point the drag reached, because the splitter snaps there.
    const int top = row.dockedAt != 0 ? row.dockedAt : bar->y() + row.offset;

    // The move is computed in global coordinates and mapped back each time, because the splitter
    // itself moves during the drag and a fixed local point would drift with it.
    const QPoint pressedAt = bar->mapToGlobal(QPoint(280, 5));
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(280, 5));
    QTest::mouseMove(bar, bar->mapFromGlobal(pressedAt + QPoint(0, row.offset)));
    // Live: the areas have followed before the button is released.
    EXPECT_EQ(m_window->TextAreaCover()->geometry().bottom(), bar->y() - 6);
    EXPECT_EQ(m_window->TextAreaSecret()->geometry().top(), bar->y() + 14);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(pressedAt));

    // Worked case: with top 200, the splitter is the rectangle (20, 200, 560, 10). The cover area
    // is (20, 20, 560, 175), so its bottom is 194, which is 200 minus 6. The message area starts
    // at 214 and ends at the unchanged areasBottom.
    EXPECT_EQ(bar->geometry(), QRect(20, top, 560, 10));
    EXPECT_EQ(m_window->TextAreaCover()->geometry(), QRect(20, 20, 560, top - 25));
    EXPECT_EQ(m_window->TextAreaSecret()->geometry(),
              QRect(20, top + 14, 560, areasBottom + 1 - (top + 14)));
    // The message area's bottom edge stays: what lies below it does not move.
    EXPECT_EQ(m_window->LabelCharacterCount()->geometry(), counter);
    EXPECT_EQ(m_window->ButtonSave()->geometry(), save);
}

// The three rows cover a drag down, a drag up, and a drag far enough up to enter the dock zone,
// where the splitter snaps instead of following the mouse.
INSTANTIATE_TEST_SUITE_P(Window1, DraggingTheSplitter,
                         ::testing::Values(WindowDragRow{"Down40", 40, 0},
                                           WindowDragRow{"Up60", -60, 0},
                                           WindowDragRow{"IntoTheTopDockZone", -140, 40}),
                         RowName{});

} // namespace
} // namespace ombrelis::mainwindow

namespace ombrelis::mainwindow {
namespace {

TEST_F(WindowFixture, AfterAResizeTheSplitterStillStopsAboveTheRowsBelow)
{
    m_window->show();
    m_window->resize(m_window->size() + QSize(0, 150));
    imSplitter* bar = m_window->imSplitter0();
    // Growing the window makes the window recompute the splitter's limits. The wait lets that
    // handling run, so MinAfterArea is positive before the test relies on it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->MinAfterArea > 0; }));
    const QRect counter = m_window->LabelCharacterCount()->geometry();

    bar->setFocus();
    // A hundred presses go past the lower limit. The splitter must stop at least MinAfterArea
    // above the parent's bottom. The message area must keep at least 3 pixels and end above the
    // character counter, which does not move.
    for (int press = 0; press < 100; ++press) {
        QTest::keyClick(bar, Qt::Key_Down);
    }
    const QRect secret = m_window->TextAreaSecret()->geometry();
    const int lowest = bar->y();
    EXPECT_LE(lowest, bar->parentWidget()->height() - bar->MinAfterArea);
    QTest::keyClick(bar, Qt::Key_Down);
    EXPECT_EQ(bar->y(), lowest);
    EXPECT_GE(secret.height(), 3);
    EXPECT_LT(secret.bottom(), counter.top());
    EXPECT_EQ(m_window->LabelCharacterCount()->geometry(), counter);
}

TEST_F(WindowFixture, ADockedSplitterStaysDockedWhenTheWindowIsResized)
{
    m_window->show();
    imSplitter* bar = m_window->imSplitter0();
    // Dock(true) puts the splitter's top at MinBeforeArea.
    bar->Dock(true);
    ASSERT_EQ(bar->y(), bar->MinBeforeArea);
    m_window->resize(m_window->size() + QSize(80, 120));
    // The resize adds 80 pixels to the width, so a cover area 640 wide (560 plus 80) shows the
    // layout has run. Only then can docking be checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->TextAreaCover()->width() == 640; }));
    EXPECT_TRUE(bar->IsDocked());
    EXPECT_EQ(bar->y(), bar->MinBeforeArea);
    EXPECT_EQ(m_window->TextAreaCover()->geometry().bottom(), bar->y() - 6);
    EXPECT_EQ(m_window->TextAreaSecret()->geometry().top(), bar->y() + 14);
}

} // namespace
} // namespace ombrelis::mainwindow
