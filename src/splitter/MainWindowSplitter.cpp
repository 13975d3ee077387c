/*
 * Sets up the main window's splitter and lays out the two text areas around it.
 * ApplyMainWindowSettings copies the fixed settings onto a SplitterModel, and
 * AttachMainWindowAreas gives the splitter the cover as its before side and the secret area as its
 * after side. AreasRegion sits in the window's layout and turns each region the layout grants into
 * a place for the splitter and for both areas. On every layout pass it also rewrites the
 * splitter's MinAfterArea, so that limit follows the window height rather than the settings
 * constant alone.
 */
#include "splitter/MainWindowSplitter.h"

#include "splitter/imSplitter.h"

#include <algorithm>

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
    // The cover is passed as the before side and the secret area as the after side.
    splitter.AddControl(cover, true);
    splitter.AddControl(secret, false);
}

} // namespace ombrelis::splitter

namespace ombrelis::splitter {

AreasRegion::AreasRegion(imSplitter& splitter, QWidget& before, QWidget& after)
    : QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding), m_splitter(&splitter),
      m_before(&before), m_after(&after)
{
}

QSize AreasRegion::minimumSize() const
{
    // The pointers are QPointer and become null once their widget is destroyed; no minimum is then
    // imposed.
    if (!m_splitter || !m_before) {
        return {};
    }
    // Two lines of text in each area, with its frame.
    const int area = 2 * m_before->fontMetrics().lineSpacing() + 2 * m_before->contentsRect().y();
    using Settings = MainWindowSplitterSettings;
    // Width 0 imposes no horizontal minimum. For example, line spacing 16 and a frame offset of 2
    // give an area of 36, so a 10-pixel splitter needs 72 + 10 + 5 + 4 = 91.
    return {0, 2 * area + m_splitter->height() + Settings::kGapAbove + Settings::kGapBelow};
}

void AreasRegion::setGeometry(const QRect& region)
{
    QSpacerItem::setGeometry(region);
    if (!m_splitter || !m_before || !m_after || m_splitter->parentWidget() == nullptr) {
        return;
    }
    using Settings = MainWindowSplitterSettings;
    imSplitter& bar = *m_splitter;
    const int windowHeight = bar.parentWidget()->height();
    const int regionBottom = region.y() + region.height();
    // MinAfterArea is measured from the window's bottom, so the space below the region is added; a
    // 400-pixel window with region bottom 317 gives 83 + 17 = 100.
    bar.MinAfterArea = windowHeight - regionBottom + Settings::kLeastAfterArea;

    // The cover area keeps its share of the room both areas have; at first,
    // its design height.
    const int room = region.height() - bar.height() - Settings::kGapAbove - Settings::kGapBelow;
    const int roomBefore = m_before->height() + m_after->height();
    // On the first pass the cover keeps its current height; later passes rescale it to the new
    // room.
    const bool keepHeight = !m_laidOut;
    m_laidOut = true;
    // Rounded proportional share: cover 100 and message 200 with room 450 give (100 * 450 + 150) /
    // 300 = 150. The 64-bit product avoids int overflow, and when both heights are zero the room
    // is halved.
    const int before =
        keepHeight ? m_before->height()
        : roomBefore > 0
            ? static_cast<int>((static_cast<qint64>(m_before->height()) * room + roomBefore / 2) /
                               roomBefore)
            : room / 2;
    int top = region.y() + before + Settings::kGapAbove;
    // A docked splitter ignores the share: docked before it sits at MinBeforeArea, docked after at
    // the lowest top the after limit allows.
    if (bar.IsDockedPosition() == imSplitterIs::DockedBefore) {
        top = bar.MinBeforeArea;
    } else if (bar.IsDockedPosition() == imSplitterIs::DockedAfter) {
        top = windowHeight - bar.MinAfterArea - bar.height();
    }
    // Keeps top within [MinBeforeArea, windowHeight - MinAfterArea]; max is applied last, so
    // MinBeforeArea wins when the limits cross.
    top = std::max(std::min(top, windowHeight - bar.MinAfterArea), bar.MinBeforeArea);

    // The cover ends kGapAbove above the bar and the message area starts kGapBelow below it; both
    // heights are clamped at zero rather than going negative.
    bar.setGeometry(region.x(), top, region.width(), bar.height());
    m_before->setGeometry(region.x(), region.y(), region.width(),
                          std::max(0, top - Settings::kGapAbove - region.y()));
    const int afterTop = top + bar.height() + Settings::kGapBelow;
    m_after->setGeometry(region.x(), afterTop, region.width(),
                         std::max(0, regionBottom - afterTop));
}

} // namespace ombrelis::splitter
