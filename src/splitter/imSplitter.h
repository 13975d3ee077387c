#pragma once

#include "splitter/SplitterModel.h"
#include "splitter/WidgetItem.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

// The self-drawn strip between controls of a window. Dragging it moves and
// resizes the controls attached before and after it; it docks to either side
// and comes back. Its behaviour is that of SplitterModel; this class supplies
// the geometry, the pointer, the cursor, the mouse, the painting and turns
// the notifications into signals. Once focused (by Tab or a click) the arrow
// keys across it move it step by step, within the same limits as a drag. It is
// transparent where it draws nothing.
class imSplitter : public QWidget, public ombrelis::splitter::SplitterModel
{
    Q_OBJECT

public:
    using imSplitterIs = ombrelis::splitter::imSplitterIs;
    // Pixels moved by one press of an arrow key.
    static constexpr int kKeyStep = 10;

    explicit imSplitter(QWidget* parent = nullptr);
    ~imSplitter() override;

    // Attaching items that are not QWidgets, or embedded containers.
    using SplitterModel::AddControl;
    using SplitterModel::AddControlNoResize;
    using SplitterModel::RemoveControl;
    // Attaching a widget as a plain control. A null widget is ignored.
    void AddControl(QWidget* control, bool before);
    void AddControlNoResize(QWidget* control, bool before);
    void RemoveControl(QWidget* control);

    // Fixes the orientation and the cursor and raises Opening, once; the
    // first show does it when the owner has not. Call it after the geometry
    // is set and the Opening signal connected.
    void Open();

    // Own geometry, relative to the parent widget (the holding window's content).
    int Left() const override { return x(); }
    int Top() const override { return y(); }
    int Width() const override { return width(); }
    int Height() const override { return height(); }
    void SetLeft(int value) override { move(value, y()); }
    void SetTop(int value) override { move(x(), value); }
    void SetWidth(int value) override { resize(value, height()); }
    void SetHeight(int value) override { resize(width(), value); }

Q_SIGNALS:
    void Opening();
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);
    void DoublePressed(int x, int y);
    void SplitterMoved(int left, int top);
    void Docked(bool before);
    void Undocked(bool wasBefore);

protected:
    QSize WindowContentSize() const override;
    QPoint GlobalPointer() const override;
    void ApplyCursor(ombrelis::splitter::SplitterCursor cursor) override;

    void RaiseOpening() override { Q_EMIT Opening(); }
    void RaiseMouseDown(int x, int y) override { Q_EMIT MouseDown(x, y); }
    void RaiseMouseUp(int x, int y) override { Q_EMIT MouseUp(x, y); }
    void RaiseDoublePressed(int x, int y) override { Q_EMIT DoublePressed(x, y); }
    void RaiseSplitterMoved(int left, int top) override { Q_EMIT SplitterMoved(left, top); }
    void RaiseDocked(bool before) override { Q_EMIT Docked(before); }
    void RaiseUndocked(bool wasBefore) override { Q_EMIT Undocked(wasBefore); }

    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class EventPointer;

    ombrelis::splitter::WidgetControl* FindAdapter(const QWidget* control) const;
    ombrelis::splitter::WidgetControl& AdapterFor(QWidget* control);

    // One adapter per widget, so that removing a widget finds the entries
    // made when it was attached.
    std::vector<std::unique_ptr<ombrelis::splitter::WidgetControl>> m_adapters;
    // The global position of the mouse event being handled: the pointer as
    // the event saw it, rather than wherever it has gone since.
    std::optional<QPoint> m_eventPointer;
    bool m_pressed = false;
    std::optional<QPoint> m_pendingDoubleClick;
};
