#pragma once

// The splitter between the main window's two text areas: its place, its
// settings and what its Opening handler attaches.

#include <QColor>
#include <QRect>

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
};

// Gives the splitter its layout settings. Call it once the splitter exists,
// before it opens.
void ApplyMainWindowSettings(SplitterModel& splitter);

// The body of the main window's Opening handler: the cover area resizes
// before the splitter, the message area after it. Nothing is attached
// without resize and nothing is ever removed.
void AttachMainWindowAreas(imSplitter& splitter, QWidget* cover, QWidget* secret);

} // namespace ombrelis::splitter
