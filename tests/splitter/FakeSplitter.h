#pragma once

// A splitter model over plain values: its geometry, the holding window's size
// and the pointer are fields a test sets, and every notification and item
// change is written to one log, in the order it happened.

#include "splitter/SplitterModel.h"

#include <QRect>
#include <QSize>
#include <string>
#include <utility>
#include <vector>

using Log = std::vector<std::string>;

// The main window's two areas where it opens.
inline constexpr QRect kCoverArea{20, 20, 560, 190};
inline constexpr QRect kSecretArea{20, 229, 560, 113};

template <typename Kind> class FakeItem : public Kind
{
public:
    explicit FakeItem(QRect initial, std::string itemName = {}, Log* changes = nullptr)
        : geometry(initial), name(std::move(itemName)), log(changes)
    {
    }

    int Left() const override { return geometry.x(); }
    int Top() const override { return geometry.y(); }
    int Width() const override { return geometry.width(); }
    int Height() const override { return geometry.height(); }
    void SetLeft(int value) override
    {
        geometry.moveLeft(value);
        note("SetLeft", value);
    }
    void SetTop(int value) override
    {
        geometry.moveTop(value);
        note("SetTop", value);
    }
    void SetWidth(int value) override
    {
        geometry.setWidth(value);
        note("SetWidth", value);
    }
    void SetHeight(int value) override
    {
        geometry.setHeight(value);
        note("SetHeight", value);
    }

    QRect geometry;
    std::string name;
    Log* log;

private:
    void note(const char* what, int value)
    {
        if (log) {
            log->push_back(name + "." + what + "(" + std::to_string(value) + ")");
        }
    }
};

using FakeControl = FakeItem<ombrelis::splitter::PlainControl>;
using FakeContainer = FakeItem<ombrelis::splitter::EmbeddedContainer>;

class FakeSplitter : public ombrelis::splitter::SplitterModel
{
public:
    explicit FakeSplitter(QRect initial, QSize holder = {600, 425})
        : geometry(initial), window(holder)
    {
    }

    int Left() const override { return geometry.x(); }
    int Top() const override { return geometry.y(); }
    int Width() const override { return geometry.width(); }
    int Height() const override { return geometry.height(); }
    void SetLeft(int value) override { geometry.moveLeft(value); }
    void SetTop(int value) override { geometry.moveTop(value); }
    void SetWidth(int value) override { geometry.setWidth(value); }
    void SetHeight(int value) override { geometry.setHeight(value); }

    QRect geometry;
    QSize window;
    QPoint pointer{1000, 500};
    Log log;
    std::vector<ombrelis::splitter::SplitterCursor> cursorsApplied;

protected:
    QSize WindowContentSize() const override { return window; }
    QPoint GlobalPointer() const override { return pointer; }
    void ApplyCursor(ombrelis::splitter::SplitterCursor cursor) override
    {
        cursorsApplied.push_back(cursor);
    }

    void RaiseOpening() override { log.emplace_back("Opening"); }
    void RaiseMouseDown(int x, int y) override { log.push_back(call("MouseDown", x, y)); }
    void RaiseMouseUp(int x, int y) override { log.push_back(call("MouseUp", x, y)); }
    void RaiseDoublePressed(int x, int y) override { log.push_back(call("DoublePressed", x, y)); }
    void RaiseSplitterMoved(int left, int top) override
    {
        log.push_back(call("SplitterMoved", left, top));
    }
    void RaiseDocked(bool before) override { log.push_back(flag("Docked", before)); }
    void RaiseUndocked(bool wasBefore) override { log.push_back(flag("Undocked", wasBefore)); }

private:
    static std::string call(const char* name, int a, int b)
    {
        return std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + ")";
    }
    static std::string flag(const char* name, bool value)
    {
        return std::string(name) + (value ? "(true)" : "(false)");
    }
};
