#include "mainwindow/BackgroundTextLoader.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <thread>

namespace ombrelis::mainwindow {

namespace {

constexpr std::chrono::milliseconds kProgressRefresh{100};

// The wait cursor for as long as it lives.
class WaitCursor
{
public:
    explicit WaitCursor(platform::Cursors& cursors) : m_cursors(cursors)
    {
        m_cursors.SetApplicationCursor(platform::CursorShape::Wait);
    }
    ~WaitCursor() { m_cursors.RestoreApplicationCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    platform::Cursors& m_cursors;
};

} // namespace

BackgroundTextLoader::BackgroundTextLoader(platform::Dialogs& dialogs, platform::Cursors& cursors,
                                           QWidget* dialogParent)
    : m_dialogs(dialogs), m_cursors(cursors), m_dialogParent(dialogParent)
{
}

bool BackgroundTextLoader::Run(const QString& fileName, const Job& job)
{
    return Run(LoadProgressDialog::Reading::File(QFileInfo(fileName).fileName()), job);
}

bool BackgroundTextLoader::Run(const LoadProgressDialog::Reading& reading, const Job& job)
{
    const WaitCursor wait(m_cursors);
    Progress progress;
    QEventLoop loop;
    QPointer<LoadProgressDialog> dialog;
    bool finished = false;
    // Lives on this thread: the worker's last word arrives here as a queued
    // call, handled by whichever of the loop and the dialog is waiting.
    QObject relay;
    const auto finish = [&] {
        finished = true;
        loop.quit();
        if (dialog) {
            dialog->accept();
        }
    };

    std::jthread worker([&job, &progress, &relay, finish] {
        job(progress);
        QMetaObject::invokeMethod(&relay, finish, Qt::QueuedConnection);
    });

    if (m_progressDelay.count() > 0) {
        QTimer::singleShot(m_progressDelay, &loop, &QEventLoop::quit);
        // Painting and timers go on; what the user types waits until the end.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (finished) {
        return true;
    }

    LoadProgressDialog shown(reading, m_dialogParent);
    dialog = &shown;
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, &shown,
                     [&shown, &progress] { shown.ShowPercent(progress.Percent()); });
    refresh.start(kProgressRefresh);
    const bool accepted = m_dialogs.RunModal(shown) == QDialog::Accepted;
    refresh.stop();
    dialog.clear();
    if (accepted && finished) {
        return true;
    }
    progress.Cancel();
    worker.join();
    return false;
}

} // namespace ombrelis::mainwindow
