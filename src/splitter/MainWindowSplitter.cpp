#include "splitter/MainWindowSplitter.h"

#include "splitter/imSplitter.h"

namespace ombrelis::splitter {

void ApplyMainWindowSettings(SplitterModel& splitter)
{
    using Settings = MainWindowSplitterSettings;
    splitter.MinBeforeArea = Settings::kMinBeforeArea;
    splitter.MinAfterArea = Settings::kMinAfterArea;
    splitter.DockBeforeSize = Settings::kDockBeforeSize;
    splitter.DockAfterSize = Settings::kDockAfterSize;
    splitter.DoubleClickAction = Settings::kDoubleClickAction;
    splitter.SetPositionBeforeDock(Settings::kPositionBeforeDock);
    splitter.HasBackColor = Settings::kHasBackColor;
    splitter.SetSplitterColor(QColor(0, 0, 0));
    splitter.DrawHandles = Settings::kDrawHandles;
    splitter.HandlesColor = QColor(0, 0, 0);
    splitter.DockBefore = true;
    splitter.DockAfter = true;
}

void AttachMainWindowAreas(imSplitter& splitter, QWidget* cover, QWidget* secret)
{
    splitter.AddControl(cover, true);
    splitter.AddControl(secret, false);
}

} // namespace ombrelis::splitter
