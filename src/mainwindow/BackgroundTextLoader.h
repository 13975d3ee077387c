#pragma once

// Reads a file the user opened, the clipboard's text, or the cover for the
// inspector, on a worker thread, so that the window keeps painting while a
// large text is read and decoded. The wait cursor shows
// at once; past the progress delay a modal dialog (through the Dialogs service) shows how far the
// reading is and lets the user cancel. Until then the window takes no input, so nothing can change
// under the reading; the caller gets the result back on the interface thread and puts it in place.

#include "mainwindow/LoadProgressDialog.h"
#include "platform/Services.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>

class QWidget;

namespace ombrelis::mainwindow {

class BackgroundTextLoader
{
public:
    // Below this the user hardly notices the wait: no dialog flashes by.
    static constexpr std::chrono::milliseconds kProgressDelay{1000};

    // What a job sees of its caller, from the worker thread.
    class Progress
    {
    public:
        // True once the user cancelled: the job should stop soon; whatever
        // it returns is thrown away.
        bool IsCancelled() const { return m_cancelled.load(); }
        // How far the job is, 0 to 100.
        void Report(int percent) { m_percent.store(percent); }

        int Percent() const { return m_percent.load(); }
        void Cancel() { m_cancelled.store(true); }

    private:
        std::atomic<bool> m_cancelled{false};
        std::atomic<int> m_percent{0};
    };
    // Runs on the worker thread; leaves its result in the caller's storage.
    using Job = std::function<void(Progress&)>;

    BackgroundTextLoader(platform::Dialogs& dialogs, platform::Cursors& cursors,
                         QWidget* dialogParent);

    // Runs `job`, which reads what `reading` names in the dialog. Returns
    // true once the job has ended, false when the user cancelled; either way
    // the job has returned.
    bool Run(const LoadProgressDialog::Reading& reading, const Job& job);
    // Runs `job` for the file named `fileName`, shown without its folder.
    bool Run(const QString& fileName, const Job& job);

    void SetProgressDelay(std::chrono::milliseconds delay) { m_progressDelay = delay; }

private:
    platform::Dialogs& m_dialogs;
    platform::Cursors& m_cursors;
    QWidget* m_dialogParent;
    std::chrono::milliseconds m_progressDelay = kProgressDelay;
};

} // namespace ombrelis::mainwindow
