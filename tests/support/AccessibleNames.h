#pragma once

// What a screen reader reaches in a window: every widget that takes the focus
// or shows something to read. Qt's own inner parts (named "qt_...") speak
// through the widget that owns them and are left out.

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace ombrelis::accessibility {

inline bool IsQtInnerPart(const QWidget& widget)
{
    for (const QWidget* part = &widget; part != nullptr; part = part->parentWidget()) {
        if (part->objectName().startsWith(QLatin1StringView("qt_"))) {
            return true;
        }
    }
    return false;
}

inline bool ReachedByScreenReader(const QWidget& widget)
{
    return widget.focusPolicy() != Qt::NoFocus || qobject_cast<const QLabel*>(&widget) ||
           qobject_cast<const QProgressBar*>(&widget) ||
           qobject_cast<const QAbstractButton*>(&widget);
}

inline std::vector<QWidget*> ScreenReaderWidgets(const QWidget& window)
{
    std::vector<QWidget*> found;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isWindow() && !IsQtInnerPart(*child) && ReachedByScreenReader(*child)) {
            found.push_back(child);
        }
    }
    return found;
}

// "QPushButton Button1" for each reached widget that has no accessible name.
inline QStringList UnnamedWidgets(const QWidget& window)
{
    QStringList unnamed;
    for (const QWidget* widget : ScreenReaderWidgets(window)) {
        if (widget->accessibleName().trimmed().isEmpty()) {
            unnamed << QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                           widget->objectName();
        }
    }
    return unnamed;
}

// Accessible names given to more than one reached widget: a screen reader
// could not tell those apart.
inline QStringList RepeatedNames(const QWidget& window)
{
    QStringList seen;
    QStringList repeated;
    for (const QWidget* widget : ScreenReaderWidgets(window)) {
        const QString name = widget->accessibleName();
        if (seen.contains(name) && !repeated.contains(name)) {
            repeated << name;
        }
        seen << name;
    }
    return repeated;
}

} // namespace ombrelis::accessibility
