#pragma once

// The splitter between the main window's two text areas: its place, its
// settings and what its Opening handler attaches.

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QSpacerItem>

class QWidget;
class imSplitter;

namespace ombrelis::splitter {

class SplitterModel;

struct MainWindowSplitterSettings
{
    static constexpr QRect kGeometry{20, 215, 560, 10};
    static constexpr int kMinBeforeArea = 40;
    static constexpr int kMinAfterArea = 100;
    static constexpr int kDockBeforeSize = 80;
    static constexpr int kDockAfterSize = 40;
    static constexpr int kDoubleClickAction = 0;
    static constexpr int kPositionBeforeDock = 0;
    static constexpr bool kHasBackColor = false;
    static constexpr bool kDrawHandles = true;
    // Between the splitter and the areas it divides.
    static constexpr int kGapAbove = 5;
    static constexpr int kGapBelow = 4;
    // The message area's least height at the lowest splitter position, as in
    // the design window: its bottom is 83 pixels above the window's, and
    // MinAfterArea (100) leaves it 100 - 83 - kGapBelow - kHeight = 3.
    static constexpr int kLeastAfterArea = kMinAfterArea - 83;
};

// Gives the splitter its layout settings. Call it once the splitter exists,
// before it opens.
void ApplyMainWindowSettings(SplitterModel& splitter);

// The body of the main window's Opening handler: the cover area resizes
// before the splitter, the message area after it. Nothing is attached
// without resize and nothing is ever removed.
void AttachMainWindowAreas(imSplitter& splitter, QWidget* cover, QWidget* secret);

// The part of a window's layout that the two areas and the splitter share:
// whatever room the layout gives it, the areas fill it, the cover area keeps
// its share of the height (or its docked place), and the splitter's limits
// follow, so that a drag never pushes the message area under the controls
// below it. The areas and the splitter are children of the layout's widget
// but not items of the layout: the splitter moves them itself.
class AreasRegion final : public QSpacerItem
{
public:
    AreasRegion(imSplitter& splitter, QWidget& before, QWidget& after);

    void setGeometry(const QRect& region) override;
    // The least room in which both areas keep a few lines' height.
    QSize minimumSize() const override;

private:
    QPointer<imSplitter> m_splitter;
    QPointer<QWidget> m_before;
    QPointer<QWidget> m_after;
    bool m_laidOut = false;
};

} // namespace ombrelis::splitter
