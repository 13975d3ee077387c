/*
 * Implements the splitter's window-independent behaviour: attaching items to four lists, moving
 * within limits, docking, and turning platform events into moves and notifications. Drags, MoveBy,
 * Dock and Undock all move through ApplyMove. It checks limits in 64-bit arithmetic, sets the
 * splitter's position, raises SplitterMoved and re-records the pointer, then clears any docked
 * state and shifts the four lists in a fixed order. Drags measure from the pointer recorded by
 * HandleMouseDown or the last accepted move. HandleOpening must run first, because it fixes the
 * orientation every move and paint consults.
 */
#include "splitter/SplitterModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ombrelis::splitter {

namespace {

bool FitsInt(std::int64_t value)
{
    // Every 64-bit intermediate passes through this test before it is narrowed to int.
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

ItemGeometry& GeometryOf(const AttachedItem& item)
{
    // Both alternatives derive from ItemGeometry, so one generic lambda yields the common base for
    // either kind.
    return std::visit([](auto* entry) -> ItemGeometry& { return *entry; }, item);
}

// Walks a copy: an item's geometry change may run code that edits the lists.
template <typename Step> void ForEachItem(const std::vector<AttachedItem>& list, Step step)
{
    // Only the pointers are copied: an item removed mid-walk is still visited, and an item added
    // mid-walk is not.
    const std::vector<AttachedItem> snapshot = list;
    for (const AttachedItem& item : snapshot) {
        step(GeometryOf(item));
    }
}

} // namespace

// --- Attaching and detaching -----------------------------------------------------

void SplitterModel::AddControl(EmbeddedContainer& item, bool before)
{
    (before ? m_ctrlArrayBefore : m_ctrlArrayAfter).emplace_back(&item);
}

void SplitterModel::AddControl(PlainControl& item, bool before)
{
    (before ? m_ctrlArrayBefore : m_ctrlArrayAfter).emplace_back(&item);
}

void SplitterModel::AddControlNoResize(EmbeddedContainer& item, bool before)
{
    (before ? m_ctrlArrayBeforeNoResize : m_ctrlArrayAfterNoResize).emplace_back(&item);
}

void SplitterModel::AddControlNoResize(PlainControl& item, bool before)
{
    (before ? m_ctrlArrayBeforeNoResize : m_ctrlArrayAfterNoResize).emplace_back(&item);
}

bool SplitterModel::RemoveFrom(std::vector<AttachedItem>& list, const AttachedItem& item)
{
    // Variant equality compares the kind first, then the object.
    const auto removed = std::erase(list, item);
    return removed > 0;
}

void SplitterModel::RemoveControl(PlainControl& item)
{
    // The before list is tried only when the after list held no entry, so an item in both loses
    // only its after entries.
    if (!RemoveFrom(m_ctrlArrayAfter, AttachedItem{&item})) {
        RemoveFrom(m_ctrlArrayBefore, AttachedItem{&item});
    }
}

void SplitterModel::RemoveControl(EmbeddedContainer& item)
{
    if (!RemoveFrom(m_ctrlArrayAfter, AttachedItem{&item})) {
        RemoveFrom(m_ctrlArrayBefore, AttachedItem{&item});
    }
}

// --- Propagation -----------------------------------------------------------------

void SplitterModel::AdjustControlsBefore(int dx, int dy)
{
    // Before items keep their start edge and only grow or shrink; a horizontal splitter moves
    // vertically, so only dy matters for it.
    ForEachItem(m_ctrlArrayBefore, [&](ItemGeometry& item) {
        if (m_isHorizontalSplitter) {
            item.SetHeight(item.Height() + dy);
        } else {
            item.SetWidth(item.Width() + dx);
        }
    });
}

void SplitterModel::AdjustControlsBeforeNoResize(int dx, int dy)
{
    ForEachItem(m_ctrlArrayBeforeNoResize, [&](ItemGeometry& item) {
        // No-resize items only translate along the splitter's axis of movement.
        if (m_isHorizontalSplitter) {
            item.SetTop(item.Top() + dy);
        } else {
            item.SetLeft(item.Left() + dx);
        }
    });
}

void SplitterModel::AdjustControlsAfter(int dx, int dy)
{
    ForEachItem(m_ctrlArrayAfter, [&](ItemGeometry& item) {
        if (m_isHorizontalSplitter) {
            // After items keep their far edge fixed: top 200 and height 100 with dy 10 become top
            // 210 and height 90.
            item.SetTop(item.Top() + dy);
            item.SetHeight(item.Height() - dy);
        } else {
            item.SetLeft(item.Left() + dx);
            item.SetWidth(item.Width() - dx);
        }
    });
}

void SplitterModel::AdjustControlsAfterNoResize(int dx, int dy)
{
    ForEachItem(m_ctrlArrayAfterNoResize, [&](ItemGeometry& item) {
        if (m_isHorizontalSplitter) {
            item.SetTop(item.Top() + dy);
        } else {
            item.SetLeft(item.Left() + dx);
        }
    });
}

// --- Moving ----------------------------------------------------------------------

void SplitterModel::RecordPointer()
{
    const QPoint pointer = GlobalPointer();
    lastX = pointer.x();
    lastY = pointer.y();
}

bool SplitterModel::WithinLimits(std::int64_t position, int extent) const
{
    // The position must leave MinBeforeArea before it and MinAfterArea before the extent's end;
    // with extent 400 and MinAfterArea 100, it may reach 300.
    return position >= MinBeforeArea &&
           position <= static_cast<std::int64_t>(extent) - MinAfterArea && FitsInt(position);
}

void SplitterModel::MoveSplitter(int dx, int dy)
{
    const QPoint pointer = GlobalPointer();
    std::int64_t moveX = dx;
    std::int64_t moveY = dy;
    if (moveX == 0) {
        // A zero delta follows the pointer on that axis, taken in 64 bits; a drag event with no
        // pointer movement yields (0, 0), which ApplyMove refuses.
        moveX = static_cast<std::int64_t>(pointer.x()) - lastX;
    }
    if (moveY == 0) {
        moveY = static_cast<std::int64_t>(pointer.y()) - lastY;
    }
    ApplyMove(moveX, moveY);
}

bool SplitterModel::ApplyMove(std::int64_t dx, std::int64_t dy)
{
    // A zero move is refused, so no notification or pointer re-record happens.
    if (dx == 0 && dy == 0) {
        return false;
    }
    // Deltas that do not fit an int are refused here, before the casts below.
    if (!FitsInt(dx) || !FitsInt(dy)) {
        return false;
    }
    const QSize window = WindowContentSize();
    if (m_isHorizontalSplitter) {
        const std::int64_t position = static_cast<std::int64_t>(Top()) + dy;
        if (!WithinLimits(position, window.height())) {
            return false;
        }
        SetTop(static_cast<int>(position));
    } else {
        const std::int64_t position = static_cast<std::int64_t>(Left()) + dx;
        if (!WithinLimits(position, window.width())) {
            return false;
        }
        SetLeft(static_cast<int>(position));
    }
    RaiseSplitterMoved(Left(), Top());
    // The pointer is re-recorded only after an accepted move, so after a refused drag step the
    // next step still measures from the old anchor.
    RecordPointer();
    // Dock is only reached while undocked, so its own move never raises Undocked here, while an
    // accepted Undock move does.
    if (mIsDocked) {
        const bool wasBefore = mIsDockedPosition == imSplitterIs::DockedBefore;
        // The state is consistent before the owner hears of the change.
        mIsDocked = false;
        mIsDockedPosition = imSplitterIs::NotDocked;
        RaiseUndocked(wasBefore);
    }
    const int stepX = static_cast<int>(dx);
    const int stepY = static_cast<int>(dy);
    // Items are adjusted after the notifications, so a SplitterMoved or Undocked handler still
    // sees them at their old geometry.
    AdjustControlsBefore(stepX, stepY);
    AdjustControlsBeforeNoResize(stepX, stepY);
    AdjustControlsAfter(stepX, stepY);
    AdjustControlsAfterNoResize(stepX, stepY);
    return true;
}

// --- Docking ---------------------------------------------------------------------

void SplitterModel::Dock(bool before)
{
    if (mIsDocked) {
        return;
    }
    const QSize window = WindowContentSize();
    const std::int64_t width = window.width();
    const std::int64_t height = window.height();
    std::int64_t delta = 0;
    if (before) {
        // The leading coordinate is remembered so Undock can return there.
        mPositionBeforeDock = m_isHorizontalSplitter ? Top() : Left();
        delta =
            static_cast<std::int64_t>(MinBeforeArea) - (m_isHorizontalSplitter ? Top() : Left());
    } else if (m_isHorizontalSplitter) {
        // Docking after remembers the gap below the splitter, not its top; window 400, top 250 and
        // height 10 give 140.
        const std::int64_t gap = height - Top() - Height();
        mPositionBeforeDock = FitsInt(gap) ? static_cast<int>(gap) : mPositionBeforeDock;
        // Puts the top at height - MinAfterArea - Height(); in the same example 400 - 100 - 250 -
        // 10 = 40, so top becomes 290.
        delta = height - MinAfterArea - Top() - Height();
    } else {
        // The width is not subtracted here, and Undock adds none back.
        const std::int64_t gap = width - Left();
        mPositionBeforeDock = FitsInt(gap) ? static_cast<int>(gap) : mPositionBeforeDock;
        delta = width - MinAfterArea - Left() - Width();
    }
    // An exact move: a zero delta means the splitter is already in place, not
    // "follow the pointer" as it does for a drag.
    if (m_isHorizontalSplitter) {
        // The result is ignored: the docked state is set and Docked is raised whether the move was
        // accepted or not.
        ApplyMove(0, delta);
    } else {
        ApplyMove(delta, 0);
    }
    mIsDocked = true;
    mIsDockedPosition = before ? imSplitterIs::DockedBefore : imSplitterIs::DockedAfter;
    RaiseDocked(before);
}

void SplitterModel::Undock()
{
    if (!mIsDocked) {
        return;
    }
    const bool wasBefore = mIsDockedPosition == imSplitterIs::DockedBefore;
    // A remembered 40 becomes 100, so undocking never returns closer than kMinimumUndockPosition.
    const std::int64_t target = std::max(mPositionBeforeDock, kMinimumUndockPosition);
    const QSize window = WindowContentSize();
    // Exact, as in Dock. An accepted move already raises Undocked before the
    // items follow; the call raises it again once they have, accepted or not.
    if (m_isHorizontalSplitter) {
        const std::int64_t delta =
            wasBefore ? target - Top()
                      : (static_cast<std::int64_t>(window.height()) - Top() - Height()) - target;
        ApplyMove(0, delta);
    } else {
        const std::int64_t delta =
            wasBefore ? target - Left()
                      : (static_cast<std::int64_t>(window.width()) - Left()) - target;
        ApplyMove(delta, 0);
    }
    mIsDocked = false;
    mIsDockedPosition = imSplitterIs::NotDocked;
    RaiseUndocked(wasBefore);
}

// --- Platform events -------------------------------------------------------------

void SplitterModel::HandleOpening()
{
    if (m_opened) {
        return;
    }
    m_opened = true;
    // Orientation comes from the shape at opening: wider than tall is a horizontal bar moving
    // vertically, and a square counts as vertical.
    m_isHorizontalSplitter = Height() < Width();
    m_cursor = m_isHorizontalSplitter ? SplitterCursor::SplitterNorthSouth
                                      : SplitterCursor::SplitterEastWest;
    ApplyCursor(m_cursor);
    mIsDocked = false;
    mIsDockedPosition = imSplitterIs::NotDocked;
    RaiseOpening();
}

bool SplitterModel::HandleMouseDown(int x, int y)
{
    // The press point becomes the anchor for the first drag step; the press is always reported as
    // handled.
    RecordPointer();
    RaiseMouseDown(x, y);
    return true;
}

void SplitterModel::HandleMouseDrag(int /*x*/, int /*y*/)
{
    // The event's local coordinates are unused; a drag always follows the global pointer.
    MoveSplitter(0, 0);
}

void SplitterModel::HandleMouseUp(int x, int y)
{
    RaiseMouseUp(x, y);
    // A docked splitter is never re-docked on release.
    if (mIsDocked) {
        return;
    }
    const QSize window = WindowContentSize();
    const std::int64_t leading = m_isHorizontalSplitter ? Top() : Left();
    const std::int64_t extent = m_isHorizontalSplitter ? window.height() : window.width();
    // With height 400 and DockAfterSize 40, a release at top 365 docks after and one at 360 does
    // not.
    if (leading < DockBeforeSize) {
        Dock(true);
    } else if (leading > extent - DockAfterSize) {
        Dock(false);
    }
}

void SplitterModel::HandleDoublePressed(int x, int y)
{
    if (mIsDocked) {
        // When docked, any positive action undocks; when undocked, 1 docks before, 2 docks after,
        // and other values do nothing. The notification is raised in every case.
        if (DoubleClickAction > 0) {
            Undock();
        }
    } else if (DoubleClickAction == 1) {
        Dock(true);
    } else if (DoubleClickAction == 2) {
        Dock(false);
    }
    RaiseDoublePressed(x, y);
}

SplitterPainting SplitterModel::Painting() const
{
    SplitterPainting painting;
    const int width = Width();
    const int height = Height();
    // Without a back colour, background stays empty.
    if (HasBackColor) {
        painting.background = QRect(0, 0, width, height);
        painting.backgroundColor = mSplitterColor;
    }
    painting.gripColor = HandlesColor;
    if (!DrawHandles) {
        return painting;
    }
    const auto truncated = [](double value) { return static_cast<int>(std::trunc(value)); };
    // The grip is three lines kGripLength long, kGripSpacing apart and centred; width 560 and
    // height 10 give x 270 to 290 at y 3, 5 and 7.
    const int halfGrip = kGripLength / 2;
    // A splitter thinner than kMinimumGripThickness gets no grip lines, though gripColor is still
    // set.
    if (m_isHorizontalSplitter && height >= kMinimumGripThickness) {
        const int x1 = truncated(width / 2.0 - halfGrip);
        const int x2 = x1 + kGripLength;
        const int y = truncated(height / 2.0);
        for (const int offset : {-kGripSpacing, 0, kGripSpacing}) {
            painting.gripLines.emplace_back(x1, y + offset, x2, y + offset);
        }
    } else if (!m_isHorizontalSplitter && width >= kMinimumGripThickness) {
        const int x = truncated(width / 2.0);
        const int y1 = truncated(height / 2.0 - halfGrip);
        const int y2 = y1 + kGripLength;
        for (const int offset : {-kGripSpacing, 0, kGripSpacing}) {
            painting.gripLines.emplace_back(x + offset, y1, x + offset, y2);
        }
    }
    return painting;
}

} // namespace ombrelis::splitter
