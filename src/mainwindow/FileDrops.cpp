/*
 * Event filter on a viewport that claims drags carrying URLs and passes the dropped data to a
 * callback; all other events, and drags without URLs, continue to the viewport.
 */
#include "mainwindow/FileDrops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace ombrelis::mainwindow {

FileDrops::FileDrops(QWidget& viewport, Receiver receiver)
    : QObject(&viewport), m_receiver(std::move(receiver))
{
    viewport.installEventFilter(this);
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QObject::eventFilter(watched, event);
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* item = drop->mimeData();
    if (item == nullptr || !item->hasUrls()) {
        return QObject::eventFilter(watched, event);
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // Enter and move must be accepted too, or the drop would never arrive; only the drop itself
    // reaches the receiver.
    if (type == QEvent::Drop) {
        m_receiver(*item);
    }
    return true;
}

} // namespace ombrelis::mainwindow

#include "moc_FileDrops.cpp"
