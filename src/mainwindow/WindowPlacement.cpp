/*
 * Works out where and how large the main window opens, and saves and restores that as text
 * preferences. Read parses the kept "x,y,w,h" value and the maximised flag. OpeningGeometry
 * shrinks the wanted size to the free area less the frame. It keeps a given place only when the
 * framed window fits there, and otherwise centres it with Centred. Write stores the unmaximised
 * rectangle, with its corner moved to the frame's corner.
 */
#include "mainwindow/WindowPlacement.h"

#include <QStringList>
#include <QWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {

namespace {

// Accepts exactly four comma-separated integers, with spaces allowed around each, as x, y, width,
// height: " 10, 20,800,600" gives QRect(10, 20, 800, 600). A wrong count, a non-number, or a zero
// or negative size gives nothing.
std::optional<QRect> ParseGeometry(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) {
        return std::nullopt;
    }
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    const QRect geometry(values[0], values[1], values[2], values[3]);
    if (geometry.width() <= 0 || geometry.height() <= 0) {
        return std::nullopt;
    }
    return geometry;
}

} // namespace

QPoint WindowPlacement::Centred(QSize size, const QRect& available, QSize frame)
{
    // Centred as the window's own size goes, each half truncated, then moved
    // up or left as far as its frame needs to stay on the free area.
    const QPoint centred(available.x() + (available.width() - size.width()) / 2,
                         available.y() + (available.height() - size.height()) / 2);
    // The last top-left that keeps the framed window inside the area. For an area of
    // (0,0,1920,1040), a size of 800x600 and a frame of 2x30, this is (1118, 410), while the
    // centre gives (560, 220), which wins the min.
    const QPoint farthest(available.right() + 1 - size.width() - frame.width(),
                          available.bottom() + 1 - size.height() - frame.height());
    // The clamp to the area's origin comes last. A window larger than the area therefore starts at
    // the area's top-left and overhangs to the right and bottom, instead of losing its title bar
    // above or to the left.
    return {std::max(std::min(centred.x(), farthest.x()), available.x()),
            std::max(std::min(centred.y(), farthest.y()), available.y())};
}

QRect WindowPlacement::OpeningGeometry(QSize wanted, std::optional<QPoint> place,
                                       const QRect& available, QSize frame)
{
    // The room is at least 1x1, so a frame as large as the area never yields a zero or negative
    // size. boundedTo caps each side separately: wanted 1600x1200 with room 1918x1010 gives
    // 1600x1010.
    const QSize room = (available.size() - frame).expandedTo(QSize(1, 1));
    const QSize size = wanted.boundedTo(room);
    // The place counts only when the whole framed rectangle lies in the free area; a place partly
    // outside it is dropped and the window is centred.
    if (place && available.contains(QRect(*place, size + frame))) {
        return {*place, size};
    }
    return {Centred(size, available, frame), size};
}

WindowPlacement::Kept WindowPlacement::Read(const platform::Preferences& preferences)
{
    return {ParseGeometry(preferences.Value(kGeometryKey)),
            preferences.Value(kMaximisedKey) == u"1"_s};
}

void WindowPlacement::Write(platform::Preferences& preferences, const QWidget& window)
{
    // A maximised window keeps the size it comes back to. The place is the
    // frame's, as move() takes it.
    const QPoint frameOffset = window.pos() - window.geometry().topLeft();
    // A maximised window's normalGeometry is the size it restores to; its geometry would be the
    // maximised one.
    const QRect normal = window.isMaximized() ? window.normalGeometry() : window.geometry();
    // A rectangle with no valid size writes no geometry, so the previously kept value stays; the
    // maximised flag below is written either way.
    if (normal.isValid()) {
        const QPoint place = normal.topLeft() + frameOffset;
        preferences.SetValue(kGeometryKey, u"%1,%2,%3,%4"_s.arg(place.x())
                                               .arg(place.y())
                                               .arg(normal.width())
                                               .arg(normal.height()));
    }
    // "1" is the only text Read takes as maximised.
    preferences.SetValue(kMaximisedKey, window.isMaximized() ? u"1"_s : u"0"_s);
}

} // namespace ombrelis::mainwindow
