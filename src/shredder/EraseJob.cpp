#include "shredder/EraseJob.h"

#include <QMetaObject>
#include <exception>
#include <utility>

namespace ombrelis::shredder {

using filetools::EraseMessageSink;
using filetools::EraseMethod;
using filetools::EraseMonitor;
using filetools::EraseOptions;
using filetools::EraseOutcome;
using filetools::EraseProgress;
using filetools::EraseWith;
using filetools::kErrorMessagePrefix;

// The engine's sink and monitor on the worker thread: each report becomes a
// queued call on the job's thread.
class EraseJob::Relay final : public EraseMessageSink, public EraseMonitor
{
public:
    explicit Relay(EraseJob& job) : m_job(job) {}

    void ShowMessage(std::string_view text) override
    {
        const QString message = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        m_job.Post([job = &m_job, message] { Q_EMIT job->MessageReady(message); });
    }

    void ReportProgress(const EraseProgress& progress) override
    {
        const int percent = static_cast<int>(progress.fraction * 100.0);
        if (m_reported && progress.stage == m_last.stage && progress.step == m_last.step &&
            percent == m_lastPercent) {
            return;
        }
        m_reported = true;
        m_last = progress;
        m_lastPercent = percent;
        m_job.Post([job = &m_job, progress] { Q_EMIT job->ProgressChanged(progress); });
    }

    bool CancelRequested() override { return m_job.m_cancel.load(std::memory_order_relaxed); }

private:
    EraseJob& m_job;
    bool m_reported = false;
    EraseProgress m_last;
    int m_lastPercent = -1;
};

EraseJob::EraseJob(QObject* parent) : QObject(parent) {}

EraseJob::~EraseJob()
{
    RequestCancel();
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void EraseJob::Start(EraseMethod method, const std::filesystem::path& file, EraseOptions options)
{
    if (m_worker.joinable()) {
        return;
    }
    m_worker = std::jthread(
        [this, method, file, options = std::move(options)] { Run(method, file, options); });
}

void EraseJob::RequestCancel()
{
    m_cancel.store(true, std::memory_order_relaxed);
}

void EraseJob::Run(EraseMethod method, const std::filesystem::path& file, EraseOptions options)
{
    Relay relay(*this);
    options.messages = &relay;
    options.monitor = &relay;
    std::optional<EraseOutcome> outcome;
    try {
        outcome = EraseWith(method, file, options);
    } catch (const std::exception& error) {
        // An exception must not leave the worker thread: that would end the
        // application.
        const QString message =
            tr("Une erreur est survenue : %1").arg(QString::fromUtf8(error.what()));
        Post([this, message] { Q_EMIT MessageReady(message); });
    }
    Post([this, outcome] {
        m_outcome = outcome;
        m_finished = true;
        Q_EMIT Finished();
    });
}

void EraseJob::Post(std::function<void()> call)
{
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

} // namespace ombrelis::shredder

#include "moc_EraseJob.cpp"
