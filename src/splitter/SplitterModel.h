#pragma once

// The splitter's behaviour without a window: its settings, docking state, the
// four lists of attached items and the rules that move them. What it needs
// from the platform (its own geometry, the size of the window holding it, the
// global pointer position, the cursor) and the notifications it raises are
// virtual hooks, so the Qt control and test doubles supply them alike.

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace ombrelis::splitter {

// Integer geometry in the coordinate space of the holding window, read and
// written by the splitter.
class ItemGeometry
{
public:
    virtual ~ItemGeometry() = default;
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetLeft(int value) = 0;
    virtual void SetTop(int value) = 0;
    virtual void SetWidth(int value) = 0;
    virtual void SetHeight(int value) = 0;
};

// The two kinds of attached items. They only differ by kind: removing a plain
// control never removes an embedded container, even the same object.
class PlainControl : public ItemGeometry
{
};

class EmbeddedContainer : public ItemGeometry
{
};

// A list entry: the kind and the item, which the splitter refers to without
// owning it.
using AttachedItem = std::variant<PlainControl*, EmbeddedContainer*>;

enum class imSplitterIs : int
{
    DockedBefore = 0,
    DockedAfter = 1,
    NotDocked = 2
};

enum class SplitterCursor
{
    None, // not opened yet
    SplitterNorthSouth,
    SplitterEastWest
};

// What one paint draws, in coordinates local to the splitter.
struct SplitterPainting
{
    std::optional<QRect> background;
    QColor backgroundColor;
    std::vector<QLine> gripLines;
    QColor gripColor;
};

class SplitterModel : public ItemGeometry
{
public:
    static constexpr int kMinimumUndockPosition = 100;
    static constexpr int kGripLength = 20;
    static constexpr int kGripSpacing = 2;
    static constexpr int kMinimumGripThickness = 10;

    SplitterModel() = default;
    SplitterModel(const SplitterModel&) = delete;
    SplitterModel& operator=(const SplitterModel&) = delete;
    ~SplitterModel() override = default;

    // --- Settings ------------------------------------------------------------
    int MinBeforeArea = 0;
    int MinAfterArea = 0;
    int DockBeforeSize = 40;
    int DockAfterSize = 40;
    int DoubleClickAction = 0; // 0 nothing, 1 dock before, 2 dock after
    bool HasBackColor = false;
    bool DrawHandles = false;
    QColor HandlesColor{0, 0, 0};
    // Carried for layouts that set them; no operation consults them.
    bool DockBefore = true;
    bool DockAfter = true;

    int PositionBeforeDock() const { return mPositionBeforeDock; }
    void SetPositionBeforeDock(int value) { mPositionBeforeDock = value; }
    // Setting the colour does not repaint by itself.
    QColor SplitterColor() const { return mSplitterColor; }
    void SetSplitterColor(const QColor& value) { mSplitterColor = value; }

    // --- State ---------------------------------------------------------------
    bool IsDocked() const { return mIsDocked; }
    imSplitterIs IsDockedPosition() const { return mIsDockedPosition; }
    bool IsHorizontalSplitter() const { return m_isHorizontalSplitter; }
    bool IsOpened() const { return m_opened; }
    SplitterCursor Cursor() const { return m_cursor; }
    // The global pointer position recorded at the last press or accepted move.
    QPoint PointerRecord() const { return {lastX, lastY}; }

    const std::vector<AttachedItem>& CtrlArrayBefore() const { return m_ctrlArrayBefore; }
    const std::vector<AttachedItem>& CtrlArrayBeforeNoResize() const
    {
        return m_ctrlArrayBeforeNoResize;
    }
    const std::vector<AttachedItem>& CtrlArrayAfter() const { return m_ctrlArrayAfter; }
    const std::vector<AttachedItem>& CtrlArrayAfterNoResize() const
    {
        return m_ctrlArrayAfterNoResize;
    }

    // --- Operations ----------------------------------------------------------
    // Appends to the before or after list; an item attached twice moves twice.
    virtual void AddControl(EmbeddedContainer& item, bool before);
    virtual void AddControl(PlainControl& item, bool before);
    virtual void AddControlNoResize(EmbeddedContainer& item, bool before);
    virtual void AddControlNoResize(PlainControl& item, bool before);
    virtual void Dock(bool before);
    // A zero delta stands for the pointer's movement on that axis since the
    // last recorded position; that is how a drag moves the splitter.
    virtual void MoveSplitter(int dx, int dy);
    // Moves by exactly (dx, dy), within the limits a drag has; true when it
    // moved. For the keyboard, which has no pointer to follow.
    bool MoveBy(int dx, int dy) { return ApplyMove(dx, dy); }
    // Removes every occurrence from the after list, or failing that from the
    // before list; never from the no-resize lists.
    virtual void RemoveControl(PlainControl& item);
    virtual void RemoveControl(EmbeddedContainer& item);
    virtual void Undock();

    // --- Platform events -----------------------------------------------------
    // Fixes the orientation and the cursor; runs once.
    virtual void HandleOpening();
    virtual bool HandleMouseDown(int x, int y);
    virtual void HandleMouseDrag(int x, int y);
    virtual void HandleMouseUp(int x, int y);
    virtual void HandleDoublePressed(int x, int y);
    virtual SplitterPainting Painting() const;

protected:
    // The content size of the window holding the splitter.
    virtual QSize WindowContentSize() const = 0;
    virtual QPoint GlobalPointer() const = 0;
    virtual void ApplyCursor(SplitterCursor /*cursor*/) {}

    // Notifications to the owner; each does nothing unless overridden.
    virtual void RaiseOpening() {}
    virtual void RaiseMouseDown(int /*x*/, int /*y*/) {}
    virtual void RaiseMouseUp(int /*x*/, int /*y*/) {}
    virtual void RaiseDoublePressed(int /*x*/, int /*y*/) {}
    virtual void RaiseSplitterMoved(int /*left*/, int /*top*/) {}
    virtual void RaiseDocked(bool /*before*/) {}
    virtual void RaiseUndocked(bool /*wasBefore*/) {}

private:
    // Moves by exactly (dx, dy) when the limits allow it; true when accepted.
    bool ApplyMove(std::int64_t dx, std::int64_t dy);
    bool WithinLimits(std::int64_t position, int extent) const;
    void RecordPointer();
    void AdjustControlsBefore(int dx, int dy);
    void AdjustControlsBeforeNoResize(int dx, int dy);
    void AdjustControlsAfter(int dx, int dy);
    void AdjustControlsAfterNoResize(int dx, int dy);
    static bool RemoveFrom(std::vector<AttachedItem>& list, const AttachedItem& item);

    bool m_isHorizontalSplitter = false;
    bool m_opened = false;
    SplitterCursor m_cursor = SplitterCursor::None;
    int lastX = 0;
    int lastY = 0;
    bool mIsDocked = false;
    imSplitterIs mIsDockedPosition = imSplitterIs::NotDocked;
    int mPositionBeforeDock = 100;
    QColor mSplitterColor{0xC0, 0xC0, 0xC0};
    std::vector<AttachedItem> m_ctrlArrayBefore;
    std::vector<AttachedItem> m_ctrlArrayBeforeNoResize;
    std::vector<AttachedItem> m_ctrlArrayAfter;
    std::vector<AttachedItem> m_ctrlArrayAfterNoResize;
};

} // namespace ombrelis::splitter
