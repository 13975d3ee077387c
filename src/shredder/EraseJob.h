#pragma once

// Runs one erase on a worker thread so that the window keeps answering while
// the disk is overwritten. Everything the engine reports (progress, its
// message) comes back to the thread that owns the job, as queued calls, in the
// order the engine produced it; Finished always comes last.

#include "filetools/SecureErase.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

namespace ombrelis::shredder {

// Lets a caller add a probe, a generator or name bytes to an erase.
using EraseTuning = std::function<void(filetools::EraseOptions&)>;

class EraseJob : public QObject
{
    Q_OBJECT

public:
    explicit EraseJob(QObject* parent = nullptr);
    // Asks a running erase to stop and waits for it: the engine ends after
    // the block it is writing.
    ~EraseJob() override;
    EraseJob(const EraseJob&) = delete;
    EraseJob& operator=(const EraseJob&) = delete;

    // Starts the erase; at most once per job. The reports and monitor of
    // `options` are the job's own.
    void Start(filetools::EraseMethod method, const std::filesystem::path& file,
               filetools::EraseOptions options = {});
    // Thread-safe; the engine sees it after its current block.
    void RequestCancel();

    bool IsFinished() const { return m_finished; }
    // The engine's outcome; nothing while running or when the engine threw.
    std::optional<filetools::EraseOutcome> Outcome() const { return m_outcome; }

Q_SIGNALS:
    // Only when the shown percentage, the stage or the step changes.
    void ProgressChanged(const ombrelis::filetools::EraseProgress& progress);
    void MessageReady(const QString& text);
    void Finished();

private:
    class Relay;

    void Run(filetools::EraseMethod method, const std::filesystem::path& file,
             filetools::EraseOptions options);
    void Post(std::function<void()> call);

    std::atomic<bool> m_cancel{false};
    bool m_finished = false;
    std::optional<filetools::EraseOutcome> m_outcome;
    // Last member: joined first on destruction, while the rest still exists.
    std::jthread m_worker;
};

} // namespace ombrelis::shredder
