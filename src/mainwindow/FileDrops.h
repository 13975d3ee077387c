#pragma once

#include <QObject>
#include <functional>

class QMimeData;

namespace ombrelis::mainwindow {

// Takes drops of files on a text area's viewport away from the area, which
// would insert their paths as text, and hands them over instead. Drags without
// any URL (text from another control) stay the area's own.
class FileDrops : public QObject
{
    Q_OBJECT

public:
    using Receiver = std::function<void(const QMimeData&)>;

    // Installs itself on `viewport`, which owns it.
    FileDrops(QWidget& viewport, Receiver receiver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Receiver m_receiver;
};

} // namespace ombrelis::mainwindow
