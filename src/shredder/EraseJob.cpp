#include "shredder/EraseJob.h"

#include "errors/FailureText.h"

#include <QMetaObject>
#include <cerrno>
#include <exception>
#include <new>
#include <utility>

namespace ombrelis::shredder {

using filetools::EraseMethod;
using filetools::EraseMonitor;
using filetools::EraseOptions;
using filetools::EraseOutcome;
using filetools::EraseProgress;
using filetools::EraseReport;
using filetools::EraseReportSink;
using filetools::EraseWith;

// The engine's sink and monitor on the worker thread: each report becomes a
// queued call on the job's thread.
class EraseJob::Relay final : public EraseReportSink, public EraseMonitor
{
public:
    explicit Relay(EraseJob& job) : m_job(job) {}

    // The report in the window's words, made here: the worker owns the report.
    void Receive(const EraseReport& report) override
    {
        const QString message = QString::fromStdString(errors::DescribeErase(report));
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
    options.reports = &relay;
    options.monitor = &relay;
    std::optional<EraseOutcome> outcome;
    try {
        outcome = EraseWith(method, file, options);
    } catch (const std::exception& error) {
        // An exception must not leave the worker thread: that would end the
        // application. An allocation failure is told as such, anything else
        // as an input/output error.
        EraseReport report;
        report.method = method;
        report.errorNumber = dynamic_cast<const std::bad_alloc*>(&error) != nullptr ? ENOMEM : EIO;
        report.path = file.string();
        relay.Receive(report);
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
