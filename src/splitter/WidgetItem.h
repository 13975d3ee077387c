#pragma once

// QWidgets as attached items of a splitter: their geometry relative to their
// parent is the geometry the splitter reads and writes. A widget destroyed
// while still attached turns its item into one that reads zeros and ignores
// writes, instead of a dangling reference.

#include "splitter/SplitterModel.h"

#include <QPointer>
#include <QWidget>

namespace ombrelis::splitter {

template <typename Kind> class WidgetItem : public Kind
{
public:
    explicit WidgetItem(QWidget* widget) : m_widget(widget) {}

    QWidget* widget() const { return m_widget; }

    int Left() const override { return m_widget ? m_widget->x() : 0; }
    int Top() const override { return m_widget ? m_widget->y() : 0; }
    int Width() const override { return m_widget ? m_widget->width() : 0; }
    int Height() const override { return m_widget ? m_widget->height() : 0; }
    void SetLeft(int value) override
    {
        if (m_widget) {
            m_widget->move(value, m_widget->y());
        }
    }
    void SetTop(int value) override
    {
        if (m_widget) {
            m_widget->move(m_widget->x(), value);
        }
    }
    void SetWidth(int value) override
    {
        if (m_widget) {
            m_widget->resize(value, m_widget->height());
        }
    }
    void SetHeight(int value) override
    {
        if (m_widget) {
            m_widget->resize(m_widget->width(), value);
        }
    }

private:
    QPointer<QWidget> m_widget;
};

// A plain control: a text area, a button...
using WidgetControl = WidgetItem<PlainControl>;
// A panel holding its own controls, placed inside the window.
using WidgetContainer = WidgetItem<EmbeddedContainer>;

} // namespace ombrelis::splitter
