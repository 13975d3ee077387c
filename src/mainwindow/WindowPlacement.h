#pragma once

// Where and how large the main window opens: the size and place it had when it
// was last closed, or its design size (grown to what its font needs) in the
// middle of the screen; never larger than the screen's free area. The place is
// kept only where the desktop lets a window place itself (not on Wayland).

#include "platform/Preferences.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace ombrelis::mainwindow {

class WindowPlacement
{
public:
    static inline const QString kGeometryKey = QStringLiteral("fenetrePrincipale/geometrie");
    static inline const QString kMaximisedKey = QStringLiteral("fenetrePrincipale/agrandie");

    // What the window was last closed with, as kept in the preferences.
    struct Kept
    {
        std::optional<QRect> geometry;
        bool maximised = false;
    };

    // The window's geometry (without its frame) for a window that wants
    // `wanted`, on a screen whose free area is `available`, with `frame`
    // added by the desktop's decorations, at `place` when it has one that lies
    // on that area, else centred.
    static QRect OpeningGeometry(QSize wanted, std::optional<QPoint> place, const QRect& available,
                                 QSize frame);

    // The place of a window of `size` in the middle of `available`, its
    // frame (`frame` more) kept on that area: never above or left of it, so
    // the title bar stays within reach.
    static QPoint Centred(QSize size, const QRect& available, QSize frame);

    static Kept Read(const platform::Preferences& preferences);
    static void Write(platform::Preferences& preferences, const QWidget& window);
};

} // namespace ombrelis::mainwindow
