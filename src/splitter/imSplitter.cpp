/*
 * Connects Qt's widget events to SplitterModel: mouse, key, show and paint events become calls to
 * the model's Handle methods, MoveBy and Painting, while the model reads geometry, pointer
 * position and window size back through the overrides here. Each mouse handler keeps an
 * EventPointer alive for the whole call, so GlobalPointer reports the position the event carried
 * rather than the live cursor. QWidget controls are wrapped in WidgetControl adapters held in
 * m_adapters, one per widget, so a later RemoveControl hands the model the same object it was
 * given. A double-click is recorded on its press and reported only after the release that follows
 * it.
 */
#include "splitter/imSplitter.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

using ombrelis::splitter::SplitterCursor;
using ombrelis::splitter::WidgetControl;

// Holds the pointer position of the event being handled for as long as the
// splitter handles it.
class imSplitter::EventPointer
{
public:
    // The constructor stores the event's global position in the splitter and the destructor clears
    // it, so the value is set only while the handler that created the guard is still running.
    EventPointer(imSplitter& splitter, const QMouseEvent& event) : m_splitter(splitter)
    {
        m_splitter.m_eventPointer = event.globalPosition().toPoint();
    }
    // Copying is deleted: a copy's destructor would clear m_eventPointer while the original
    // handler is still running.
    EventPointer(const EventPointer&) = delete;
    EventPointer& operator=(const EventPointer&) = delete;
    ~EventPointer() { m_splitter.m_eventPointer.reset(); }

private:
    imSplitter& m_splitter;
};

imSplitter::imSplitter(QWidget* parent) : QWidget(parent)
{
    // Reached by Tab between the areas it divides, so the keyboard moves it too.
    setFocusPolicy(Qt::StrongFocus);
    // Its owner names it after the areas it divides; this is the fallback.
    setAccessibleName(tr("Séparateur"));
    setAccessibleDescription(
        tr("Faites-le glisser pour partager la place entre les zones voisines."));
}

imSplitter::~imSplitter() = default;

void imSplitter::Open()
{
    HandleOpening();
}

// --- Widgets as plain controls ---------------------------------------------------

WidgetControl* imSplitter::FindAdapter(const QWidget* control) const
{
    const auto found =
        std::find_if(m_adapters.begin(), m_adapters.end(),
                     [control](const auto& adapter) { return adapter->widget() == control; });
    // Returns null for a widget that was never attached; the returned pointer is borrowed, and
    // ownership stays in m_adapters.
    return found == m_adapters.end() ? nullptr : found->get();
}

WidgetControl& imSplitter::AdapterFor(QWidget* control)
{
    // Reusing the existing adapter keeps one per widget, so attaching the same widget twice hands
    // the model the same object both times.
    if (WidgetControl* existing = FindAdapter(control)) {
        return *existing;
    }
    m_adapters.push_back(std::make_unique<WidgetControl>(control));
    return *m_adapters.back();
}

void imSplitter::AddControl(QWidget* control, bool before)
{
    if (control) {
        // The cast selects the model's PlainControl overload, brought in by the using-declaration,
        // rather than this QWidget overload.
        AddControl(static_cast<ombrelis::splitter::PlainControl&>(AdapterFor(control)), before);
    }
}

void imSplitter::AddControlNoResize(QWidget* control, bool before)
{
    if (control) {
        AddControlNoResize(static_cast<ombrelis::splitter::PlainControl&>(AdapterFor(control)),
                           before);
    }
}

void imSplitter::RemoveControl(QWidget* control)
{
    if (!control) {
        return;
    }
    // A widget with no adapter was never attached, so nothing is removed; the adapter itself stays
    // in m_adapters and is reused if the widget is attached again.
    if (WidgetControl* adapter = FindAdapter(control)) {
        RemoveControl(static_cast<ombrelis::splitter::PlainControl&>(*adapter));
    }
}

// --- Platform ----------------------------------------------------------------------

QSize imSplitter::WindowContentSize() const
{
    const QWidget* holder = parentWidget();
    // Without a parent widget, the splitter's own size is returned.
    return holder ? holder->size() : size();
}

QPoint imSplitter::GlobalPointer() const
{
    // Inside a mouse handler this is the position captured by EventPointer; elsewhere, for example
    // during a keyboard move, it is the live cursor position.
    return m_eventPointer ? *m_eventPointer : QCursor::pos();
}

// The one place where the splitter chooses its cursor.
void imSplitter::ApplyCursor(SplitterCursor cursor)
{
    switch (cursor) {
    case SplitterCursor::SplitterNorthSouth:
        setCursor(Qt::SplitVCursor);
        break;
    case SplitterCursor::SplitterEastWest:
        setCursor(Qt::SplitHCursor);
        break;
    case SplitterCursor::None:
        // With no cursor of its own, the widget shows its parent's cursor.
        unsetCursor();
        break;
    }
}

// --- Events ------------------------------------------------------------------------

void imSplitter::showEvent(QShowEvent* event)
{
    Open();
    QWidget::showEvent(event);
}

void imSplitter::mousePressEvent(QMouseEvent* event)
{
    // Only the left button starts a drag; other buttons are ignored so that the parent receives
    // them.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const EventPointer pointer(*this, *event);
    // m_pressed gates the move and release handlers, so only a press accepted here drags the
    // splitter.
    m_pressed = true;
    const QPoint at = event->position().toPoint();
    HandleMouseDown(at.x(), at.y());
    event->accept();
}

void imSplitter::mouseMoveEvent(QMouseEvent* event)
{
    // Without mouse tracking moves only arrive with a button down; only the
    // press this splitter accepted drags it.
    if (!m_pressed) {
        event->ignore();
        return;
    }
    const EventPointer pointer(*this, *event);
    const QPoint at = event->position().toPoint();
    HandleMouseDrag(at.x(), at.y());
    event->accept();
}

void imSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    // A release with no accepted press, or a release of another button, is passed on, and the drag
    // stays active.
    if (!m_pressed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const EventPointer pointer(*this, *event);
    m_pressed = false;
    const QPoint at = event->position().toPoint();
    HandleMouseUp(at.x(), at.y());
    // The double-click comes after the presses and releases of its clicks.
    if (m_pendingDoubleClick) {
        const QPoint clicked = *m_pendingDoubleClick;
        // The pending point is cleared before the handler runs, so each double-click is reported
        // exactly once.
        m_pendingDoubleClick.reset();
        HandleDoublePressed(clicked.x(), clicked.y());
    }
    event->accept();
}

void imSplitter::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const EventPointer pointer(*this, *event);
    // The double-click press starts a drag exactly as mousePressEvent does. For two clicks at (3,
    // 40) the model sees HandleMouseDown, HandleMouseUp, HandleMouseDown, HandleMouseUp and then
    // HandleDoublePressed(3, 40).
    m_pressed = true;
    const QPoint at = event->position().toPoint();
    m_pendingDoubleClick = at;
    HandleMouseDown(at.x(), at.y());
    event->accept();
}

void imSplitter::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // A horizontal splitter moves up and down, so Up and Down cross it; a vertical one moves with
    // Left and Right. Every other key, Tab included, goes to the base class.
    const bool across = IsHorizontalSplitter() ? (key == Qt::Key_Up || key == Qt::Key_Down)
                                               : (key == Qt::Key_Left || key == Qt::Key_Right);
    if (!across) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Up and Left move toward smaller coordinates: Up on a horizontal splitter calls MoveBy(0,
    // -10).
    const int step = (key == Qt::Key_Up || key == Qt::Key_Left) ? -kKeyStep : kKeyStep;
    if (IsHorizontalSplitter()) {
        MoveBy(0, step);
    } else {
        MoveBy(step, 0);
    }
    event->accept();
}

void imSplitter::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Repaints so that the focus frame is drawn; focusOutEvent does the same so that it is erased.
    update();
}

void imSplitter::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void imSplitter::paintEvent(QPaintEvent* /*event*/)
{
    const ombrelis::splitter::SplitterPainting painting = Painting();
    const bool focused = hasFocus();
    // When there is nothing to draw, no painter is created and the widget stays transparent.
    if (!painting.background && painting.gripLines.empty() && !focused) {
        return;
    }
    QPainter painter(this);
    if (focused) {
        // Where the keyboard acts: a frame in the highlight colour.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        // Shrinking the rectangle by one pixel keeps the right and bottom edges of the one-pixel
        // pen inside the widget: on a 6×100 widget the frame covers x 0..5 and y 0..99.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (painting.background) {
        // The background is painted after the focus frame, so it covers the frame wherever the two
        // overlap.
        painter.fillRect(*painting.background, painting.backgroundColor);
    }
    if (!painting.gripLines.empty()) {
        // A pen of width 0 is cosmetic: each grip line is one pixel wide whatever the painter's
        // transform.
        painter.setPen(QPen(painting.gripColor, 0));
        for (const QLine& line : painting.gripLines) {
            painter.drawLine(line);
        }
    }
}

#include "moc_imSplitter.cpp"
