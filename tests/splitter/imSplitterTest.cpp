/*
 * Drives the real imSplitter widget inside a window laid out like the main window. It covers
 * opening on first show, dragging with the mouse and the live resizing of the attached widgets,
 * docking on release and the order of notifications. It also covers attached and detached widgets,
 * the double-click action and the exact pixels painted. SplitterWidget builds the window and
 * records every notification as text in events, so tests compare whole sequences. Mouse input goes
 * through QTest, and drag offsets are taken from the global press point because the splitter moves
 * under the pointer.
 */
#include "splitter/imSplitter.h"

#include "FakeSplitter.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "splitter/MainWindowSplitter.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gmock/gmock.h>
#include <memory>

using ombrelis::splitter::imSplitterIs;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// A 600 by 425 window holding two plain widgets and the splitter between
// them, set up as the main window sets up its own.
class SplitterWidget : public ::testing::Test
{
protected:
    // The areas are attached from the Opening handler, and that connection is made before show, so
    // attaching happens when the first show opens the splitter; recording is also hooked up before
    // show.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(600, 425);
        cover = new QWidget(window.get());
        cover->setGeometry(kCoverArea);
        secret = new QWidget(window.get());
        secret->setGeometry(kSecretArea);
        splitter = new imSplitter(window.get());
        splitter->setGeometry(ombrelis::splitter::MainWindowSplitterSettings::kGeometry);
        ombrelis::splitter::ApplyMainWindowSettings(*splitter);
        QObject::connect(splitter, &imSplitter::Opening, splitter, [this] {
            ombrelis::splitter::AttachMainWindowAreas(*splitter, cover, secret);
        });
        record();
        window->show();
    }

    // Every notification, in order.
    void record()
    {
        // Each handler formats its arguments into text such as "MouseDown(280,5)" or
        // "SplitterMoved(20,80)", where SplitterMoved carries the new left and top.
        const auto note = [this](QString text) { events.push_back(text.toStdString()); };
        QObject::connect(splitter, &imSplitter::MouseDown, splitter, [=](int x, int y) {
            note(QStringLiteral("MouseDown(%1,%2)").arg(x).arg(y));
        });
        QObject::connect(splitter, &imSplitter::MouseUp, splitter, [=](int x, int y) {
            note(QStringLiteral("MouseUp(%1,%2)").arg(x).arg(y));
        });
        QObject::connect(splitter, &imSplitter::DoublePressed, splitter, [=](int x, int y) {
            note(QStringLiteral("DoublePressed(%1,%2)").arg(x).arg(y));
        });
        QObject::connect(splitter, &imSplitter::SplitterMoved, splitter, [=](int left, int top) {
            note(QStringLiteral("SplitterMoved(%1,%2)").arg(left).arg(top));
        });
        QObject::connect(splitter, &imSplitter::Docked, splitter, [=](bool before) {
            note(before ? QStringLiteral("Docked(true)") : QStringLiteral("Docked(false)"));
        });
        QObject::connect(splitter, &imSplitter::Undocked, splitter, [=](bool before) {
            note(before ? QStringLiteral("Undocked(true)") : QStringLiteral("Undocked(false)"));
        });
    }

    // Moves the pointer to a global position, given from where the press was.
    void dragTo(QPoint global) { QTest::mouseMove(splitter, splitter->mapFromGlobal(global)); }

    // The window owns the three child widgets through Qt parenting; the raw pointers are freed
    // with it.
    std::unique_ptr<QWidget> window;
    QWidget* cover = nullptr;
    QWidget* secret = nullptr;
    imSplitter* splitter = nullptr;
    std::vector<std::string> events;
};

TEST_F(SplitterWidget, OpensOnFirstShowAsAHorizontalSplitterWithTheAreasAttached)
{
    EXPECT_TRUE(splitter->IsOpened());
    EXPECT_TRUE(splitter->IsHorizontalSplitter());
    // A horizontal splitter shows Qt::SplitVCursor, the widget form of the model's north-south
    // cursor.
    EXPECT_EQ(splitter->cursor().shape(), Qt::SplitVCursor);
    EXPECT_EQ(splitter->focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(splitter->autoFillBackground());
    EXPECT_EQ(splitter->geometry(), QRect(20, 215, 560, 10));
    EXPECT_EQ(splitter->CtrlArrayBefore().size(), 1U);
    EXPECT_EQ(splitter->CtrlArrayAfter().size(), 1U);

    // Showing again does not open it again.
    window->hide();
    // One item is still in the before list after hiding and showing again, so attaching did not
    // run a second time.
    window->show();
    EXPECT_EQ(splitter->CtrlArrayBefore().size(), 1U);
}

TEST(SplitterWidgetAlone, ATallSplitterIsVerticalWithTheEastWestCursor)
{
    QWidget holder;
    holder.resize(400, 400);
    auto* splitter = new imSplitter(&holder);
    splitter->setGeometry(100, 20, 8, 300);
    QSignalSpy opened(splitter, &imSplitter::Opening);
    // Never shown, so opening comes only from Open; the second call emits no second Opening. 8 by
    // 300 is taller than wide, hence vertical with Qt::SplitHCursor.
    splitter->Open();
    splitter->Open();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_FALSE(splitter->IsHorizontalSplitter());
    EXPECT_EQ(splitter->cursor().shape(), Qt::SplitHCursor);
}

// --- Dragging with the mouse ----------------------------------------------------------

struct MouseDragRow
{
    const char* name;
    std::vector<int> pointer; // vertical offsets from the press, one drag event each
    int top;                  // after the release
    imSplitterIs docked;
    // Number of SplitterMoved notifications expected over the whole drag and release.
    int moves;
};

class MouseDrag : public SplitterWidget, public ::testing::WithParamInterface<MouseDragRow>
{
};

TEST_P(MouseDrag, MovesBothAreasLiveAndDocksOnRelease)
{
    const MouseDragRow& row = GetParam();
    // Kept in global coordinates, so dragTo still finds the right local point after the splitter
    // has moved.
    const QPoint pressedAt = splitter->mapToGlobal(QPoint(280, 5));
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(280, 5));
    for (const int offset : row.pointer) {
        dragTo(pressedAt + QPoint(0, offset));
        // Live: the areas follow at every drag event.
        EXPECT_EQ(cover->geometry().bottom(), splitter->y() - 6);
        EXPECT_EQ(secret->geometry().top(), splitter->y() + 14);
    }
    // Releasing back at the press point does not move the splitter back: "DownThenUp" still ends
    // at 185.
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, splitter->mapFromGlobal(pressedAt));
    EXPECT_EQ(splitter->y(), row.top);
    EXPECT_EQ(splitter->IsDockedPosition(), row.docked);
    // The cover keeps top 20 and the secret area keeps its bottom edge at 342. A top of 225 gives
    // a cover 200 high and a secret area from 239, 103 high.
    EXPECT_EQ(cover->geometry(), QRect(20, 20, 560, row.top - 25));
    EXPECT_EQ(secret->geometry(), QRect(20, row.top + 14, 560, 342 - (row.top + 14)));
    EXPECT_EQ(std::count_if(
                  events.begin(), events.end(),
                  [](const std::string& entry) { return entry.rfind("SplitterMoved", 0) == 0; }),
              row.moves);
}

// Offsets are from the press, not added up, so "DownThenUp" ends at 215 - 30 = 185 with one move
// per step. In the far-limit row, the step to 320 is taken and the step to 335 is refused. Going
// up 140 releases at 75, inside the dock zone before, and docking moves it to 40 as a second move;
// going up 135 releases at 80 and it stays.
INSTANTIATE_TEST_SUITE_P(
    imSplitter, MouseDrag,
    ::testing::Values(
        MouseDragRow{"Down10", {10}, 225, imSplitterIs::NotDocked, 1},
        MouseDragRow{"DownThenUp", {10, 50, -30}, 185, imSplitterIs::NotDocked, 3},
        MouseDragRow{"PastTheFarLimitStopsAtTheLastAcceptedStep",
                     {105, 120},
                     320,
                     imSplitterIs::NotDocked,
                     1},
        MouseDragRow{"ReleaseInTheTopZoneDocks", {-140}, 40, imSplitterIs::DockedBefore, 2},
        MouseDragRow{"ReleaseJustOutsideTheZoneStays", {-135}, 80, imSplitterIs::NotDocked, 1}),
    RowName{});

TEST_F(SplitterWidget, MeasuresThePointerGloballyNotOnTheControl)
{
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(280, 5));
    QTest::mouseMove(splitter, QPoint(280, 15));
    EXPECT_EQ(splitter->y(), 225);
    // The same local position is now 10 pixels further down the screen.
    QTest::mouseMove(splitter, QPoint(280, 15));
    EXPECT_EQ(splitter->y(), 235);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(280, 5));
}

TEST_F(SplitterWidget, NotifiesPressDragAndReleaseInOrder)
{
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(280, 5));
    // Local -130 against the press at 5 is 135 up: 215 - 135 = 80, just outside the dock zone, so
    // no Docked follows.
    QTest::mouseMove(splitter, QPoint(280, -130));
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(280, 5));
    EXPECT_THAT(events, ElementsAre("MouseDown(280,5)", "SplitterMoved(20,80)", "MouseUp(280,5)"));
}

TEST_F(SplitterWidget, OnlyTheLeftButtonDrags)
{
    // A right-button press is not reported even as MouseDown.
    QTest::mousePress(splitter, Qt::RightButton, {}, QPoint(280, 5));
    QTest::mouseMove(splitter, QPoint(280, 25));
    QTest::mouseRelease(splitter, Qt::RightButton, {}, QPoint(280, 25));
    EXPECT_EQ(splitter->y(), 215);
    EXPECT_TRUE(events.empty());
}

TEST_F(SplitterWidget, ADockedSplitterIsFreedByDragging)
{
    splitter->Dock(true);
    EXPECT_EQ(splitter->y(), 40);
    events.clear();
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(280, 5));
    // A 5-pixel move from the docked top 40 both moves the splitter to 45 and undocks it,
    // SplitterMoved coming before Undocked(true).
    QTest::mouseMove(splitter, QPoint(280, 10));
    EXPECT_EQ(splitter->y(), 45);
    EXPECT_FALSE(splitter->IsDocked());
    // Offset 105 from the press gives 40 + 105 = 145, outside the dock zone, so release leaves it
    // free.
    QTest::mouseMove(splitter, QPoint(280, 105));
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(280, 5));
    EXPECT_EQ(splitter->y(), 145);
    EXPECT_FALSE(splitter->IsDocked());
    EXPECT_THAT(events, ElementsAre("MouseDown(280,5)", "SplitterMoved(20,45)", "Undocked(true)",
                                    "SplitterMoved(20,145)", "MouseUp(280,5)"));
}

TEST_F(SplitterWidget, ReleasedInTheZoneAfterADragItDocksAgain)
{
    splitter->Dock(true);
    events.clear();
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(280, 5));
    QTest::mouseMove(splitter, QPoint(280, 10));
    // Released at 45, inside the zone, it docks again after MouseUp, and PositionBeforeDock keeps
    // 45, the top it had just before docking.
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(280, 5));
    EXPECT_EQ(splitter->y(), 40);
    EXPECT_EQ(splitter->IsDockedPosition(), imSplitterIs::DockedBefore);
    EXPECT_EQ(splitter->PositionBeforeDock(), 45);
    EXPECT_THAT(events, ElementsAre("MouseDown(280,5)", "SplitterMoved(20,45)", "Undocked(true)",
                                    "MouseUp(280,5)", "SplitterMoved(20,40)", "Docked(true)"));
}

// --- Widgets attached and detached -----------------------------------------------------

TEST_F(SplitterWidget, ARemovedWidgetNoLongerFollows)
{
    splitter->RemoveControl(cover);
    // The cast selects the QWidget* overload for the null pointer.
    splitter->RemoveControl(static_cast<QWidget*>(nullptr));
    EXPECT_TRUE(splitter->CtrlArrayBefore().empty());
    splitter->MoveSplitter(0, 10);
    EXPECT_EQ(cover->geometry(), kCoverArea);
    EXPECT_EQ(secret->geometry(), QRect(20, 239, 560, 103));
}

TEST_F(SplitterWidget, AWidgetAttachedWithoutResizeOnlyMoves)
{
    auto* button = new QWidget(window.get());
    button->setGeometry(20, 386, 150, 20);
    splitter->AddControlNoResize(button, false);
    // RemoveControl does not detach a no-resize widget, so the button still shifts up 15, from 386
    // to 371.
    splitter->RemoveControl(button);
    splitter->MoveSplitter(0, -15);
    EXPECT_EQ(button->geometry(), QRect(20, 371, 150, 20));
}

TEST_F(SplitterWidget, AWidgetDestroyedWhileAttachedIsSkipped)
{
    // The cover is destroyed while still attached, yet the move goes ahead: the splitter reaches
    // 225 and the secret area starts at 239.
    delete cover;
    cover = nullptr;
    splitter->MoveSplitter(0, 10);
    EXPECT_EQ(splitter->y(), 225);
    EXPECT_EQ(secret->geometry(), QRect(20, 239, 560, 103));
}

// --- Double-click ---------------------------------------------------------------------

struct WidgetDoubleClickRow
{
    const char* name;
    int action;
    bool dockedFirst;
    int top;
    imSplitterIs docked;
    std::vector<std::string> events;
};

class WidgetDoubleClick : public SplitterWidget,
                          public ::testing::WithParamInterface<WidgetDoubleClickRow>
{
};

TEST_P(WidgetDoubleClick, ComesAfterThePressesAndReleasesOfItsClicks)
{
    const WidgetDoubleClickRow& row = GetParam();
    // The rows show action 0 doing nothing, 1 undocking and 2 docking after.
    splitter->DoubleClickAction = row.action;
    if (row.dockedFirst) {
        splitter->Dock(true);
        // Set after Dock, because docking stores the current top as PositionBeforeDock, as the
        // release test shows with 45; undocking then returns to 150.
        splitter->SetPositionBeforeDock(150);
    }
    events.clear();
    // A full click, then QTest's double-click and a release; the expected lists put DoublePressed
    // last, after the action's own notifications.
    QTest::mouseClick(splitter, Qt::LeftButton, {}, QPoint(100, 4));
    QTest::mouseDClick(splitter, Qt::LeftButton, {}, QPoint(100, 4));
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(100, 4));
    EXPECT_EQ(splitter->y(), row.top);
    EXPECT_EQ(splitter->IsDockedPosition(), row.docked);
    EXPECT_THAT(events, ElementsAreArray(row.events));
}

// In this window, docking after puts the top at 315; undocking from the before side returns to the
// stored 150.
INSTANTIATE_TEST_SUITE_P(
    imSplitter, WidgetDoubleClick,
    ::testing::Values(
        WidgetDoubleClickRow{"MainWindowActionDoesNothing",
                             0,
                             false,
                             215,
                             imSplitterIs::NotDocked,
                             {"MouseDown(100,4)", "MouseUp(100,4)", "MouseDown(100,4)",
                              "MouseUp(100,4)", "DoublePressed(100,4)"}},
        WidgetDoubleClickRow{"ActionTwoDocksAfter",
                             2,
                             false,
                             315,
                             imSplitterIs::DockedAfter,
                             {"MouseDown(100,4)", "MouseUp(100,4)", "MouseDown(100,4)",
                              "MouseUp(100,4)", "SplitterMoved(20,315)", "Docked(false)",
                              "DoublePressed(100,4)"}},
        WidgetDoubleClickRow{"ActionOneUndocks",
                             1,
                             true,
                             150,
                             imSplitterIs::NotDocked,
                             {"MouseDown(100,4)", "MouseUp(100,4)", "MouseDown(100,4)",
                              "MouseUp(100,4)", "SplitterMoved(20,150)", "Undocked(true)",
                              "Undocked(true)", "DoublePressed(100,4)"}}),
    RowName{});

// --- Painting -------------------------------------------------------------------------

struct PixelRow
{
    const char* name;
    QSize size;
    bool hasBackColor;
    bool drawHandles;
    std::vector<QRect> grip; // the pixels the grip lines cover
};

class Pixels : public ::testing::TestWithParam<PixelRow>
{
};

TEST_P(Pixels, PaintsExactlyTheBackgroundAndTheGripLines)
{
    const PixelRow& row = GetParam();
    QWidget holder;
    holder.resize(600, 425);
    // Never shown, so Open is called directly before rendering.
    imSplitter splitter(&holder);
    splitter.setGeometry(QRect(QPoint(20, 20), row.size));
    // The main-window settings make HandlesColor black, which is why grip pixels are expected
    // opaque black; the other three values are then overridden per row.
    ombrelis::splitter::ApplyMainWindowSettings(splitter);
    const QColor background(0x11, 0x22, 0x33);
    splitter.HasBackColor = row.hasBackColor;
    splitter.DrawHandles = row.drawHandles;
    splitter.SetSplitterColor(background);
    splitter.Open();

    // Filled transparent, so any pixel the splitter leaves unpainted keeps zero alpha.
    QImage image(row.size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Without the window background: only what the splitter draws itself.
    splitter.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    int mismatches = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool onGrip = std::any_of(row.grip.begin(), row.grip.end(),
                                            [&](const QRect& r) { return r.contains(x, y); });
            const QRgb expected = onGrip             ? qRgba(0, 0, 0, 255)
                                  : row.hasBackColor ? background.rgba()
                                                     : qRgba(0, 0, 0, 0);
            const QRgb actual = image.pixel(x, y);
            // Every mismatch is counted, but only the first five are reported.
            if (actual != expected && ++mismatches <= 5) {
                ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << std::hex << actual
                              << ", expected " << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// A grip line from 270 to 290 inclusive covers 21 pixels, so its rectangle is 21 by 1; a thickness
// of 8 gets no grip.
INSTANTIATE_TEST_SUITE_P(
    imSplitter, Pixels,
    ::testing::Values(PixelRow{"MainWindowThreeBlackLines",
                               {560, 10},
                               false,
                               true,
                               {{270, 3, 21, 1}, {270, 5, 21, 1}, {270, 7, 21, 1}}},
                      PixelRow{"WithBackground",
                               {560, 10},
                               true,
                               true,
                               {{270, 3, 21, 1}, {270, 5, 21, 1}, {270, 7, 21, 1}}},
                      PixelRow{"BackgroundOnly", {560, 10}, true, false, {}},
                      PixelRow{"ThinStripHasNoGrip", {300, 8}, false, true, {}},
                      PixelRow{"NothingWhenBothOff", {560, 10}, false, false, {}},
                      PixelRow{"VerticalLines",
                               {10, 300},
                               false,
                               true,
                               {{3, 140, 1, 21}, {5, 140, 1, 21}, {7, 140, 1, 21}}}),
    RowName{});

} // namespace

TEST(SplitterWidgetAlone, IsNamedForScreenReadersUntilItsOwnerNamesIt)
{
    // Built with no parent and no name given by an owner, so the name read is the one the widget
    // gives itself.
    imSplitter splitter;
    EXPECT_EQ(splitter.accessibleName(), QStringLiteral("Séparateur"));
    EXPECT_FALSE(splitter.accessibleDescription().isEmpty());
    // It takes the focus, so that the arrow keys can move it.
    EXPECT_EQ(splitter.focusPolicy(), Qt::StrongFocus);
}
