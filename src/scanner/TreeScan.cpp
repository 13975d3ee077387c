#include "scanner/TreeScan.h"

#include "scanner/GitIgnore.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fnmatch.h>
#include <memory>
#include <mutex>
#include <new>
#include <sys/stat.h>
#include <thread>

namespace ombrelis::scanner {
namespace {

bool Matches(const std::vector<std::string>& globs, const std::string& relative)
{
    const std::size_t slash = relative.rfind('/');
    const std::string name = slash == std::string::npos ? relative : relative.substr(slash + 1);
    return std::ranges::any_of(globs, [&](const std::string& glob) {
        const bool byPath = glob.find('/') != std::string::npos;
        return ::fnmatch(glob.c_str(), (byPath ? relative : name).c_str(), 0) == 0;
    });
}

std::string Canonical(const std::string& path)
{
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                         &std::free);
    return resolved ? std::string(resolved.get()) : std::string{};
}

struct FolderCloser
{
    void operator()(DIR* folder) const { ::closedir(folder); }
};

FileReport Report(const std::string& path, bool named)
{
    FileReport report;
    report.path = path;
    report.named = named;
    return report;
}

std::string Joined(const std::string& folder, const std::string& name)
{
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

// Files handed from the walk to the workers, and the reports in walk order.
class WorkQueue
{
public:
    void Push(FileReport report)
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_reports.push_back(std::move(report));
        }
        m_ready.notify_one();
    }

    void Close()
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_closed = true;
        }
        m_ready.notify_all();
    }

    // The next report to fill, or null once the walk has ended and all are taken.
    FileReport* Next()
    {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return m_taken < m_reports.size() || m_closed; });
        if (m_taken == m_reports.size()) {
            return nullptr;
        }
        return &m_reports[m_taken++];
    }

    std::vector<FileReport> Reports()
    {
        return {std::make_move_iterator(m_reports.begin()),
                std::make_move_iterator(m_reports.end())};
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    // A deque keeps the reports' addresses as it grows.
    std::deque<FileReport> m_reports;
    std::size_t m_taken = 0;
    bool m_closed = false;
};

class Walker
{
public:
    Walker(const WalkOptions& options, WorkQueue& queue, std::vector<PathProblem>& problems)
        : m_options(options), m_queue(queue), m_problems(problems)
    {
    }

    void WalkRoot(const std::string& root, const std::string& shown)
    {
        struct stat status
        {
        };
        if (::stat(root.c_str(), &status) != 0) {
            m_problems.push_back({shown.empty() ? root : shown, std::strerror(errno), true});
            return;
        }
        if (!S_ISDIR(status.st_mode)) {
            if (Wanted(shown, false)) {
                m_queue.Push(Report(shown, true));
            }
            return;
        }
        std::optional<GitIgnore> ignore;
        const std::string canonical = Canonical(root);
        if (m_options.gitIgnore) {
            ignore = GitIgnore::ForFolder(root);
        }
        WalkFolder(root, shown, canonical, "", ignore ? &*ignore : nullptr, true);
    }

private:
    struct Entry
    {
        std::string name;
        unsigned char type = DT_UNKNOWN;
    };

    bool Wanted(const std::string& relative, bool folder) const
    {
        if (Matches(m_options.excludes, relative)) {
            return false;
        }
        return folder || m_options.includes.empty() || Matches(m_options.includes, relative);
    }

    void WalkFolder(const std::string& folder, const std::string& shown,
                    const std::string& canonical, const std::string& relative,
                    const GitIgnore* ignore, bool named)
    {
        std::unique_ptr<DIR, FolderCloser> dir(::opendir(folder.c_str()));
        if (!dir) {
            m_problems.push_back({shown.empty() ? folder : shown, std::strerror(errno), named});
            return;
        }
        std::vector<Entry> entries;
        while (const dirent* entry = ::readdir(dir.get())) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == ".." || name == ".git") {
                continue;
            }
            if (!m_options.hidden && name.front() == '.') {
                continue;
            }
            entries.push_back({std::string(name), entry->d_type});
        }
        dir.reset();
        std::ranges::sort(entries, {}, &Entry::name);
        for (Entry& entry : entries) {
            const std::string path = Joined(folder, entry.name);
            if (entry.type == DT_UNKNOWN) {
                struct stat status
                {
                };
                if (::lstat(path.c_str(), &status) != 0) {
                    continue;
                }
                entry.type = S_ISDIR(status.st_mode)   ? DT_DIR
                             : S_ISREG(status.st_mode) ? DT_REG
                                                       : DT_LNK;
            }
            if (entry.type != DT_DIR && entry.type != DT_REG) {
                continue;
            }
            const bool isFolder = entry.type == DT_DIR;
            const std::string below = Joined(relative, entry.name);
            if (!Wanted(below, isFolder)) {
                continue;
            }
            const std::string canonicalPath = Joined(canonical, entry.name);
            if (ignore != nullptr && ignore->IsIgnored(canonicalPath, isFolder)) {
                continue;
            }
            const std::string shownPath = Joined(shown, entry.name);
            if (isFolder) {
                WalkFolder(path, shownPath, canonicalPath, below, ignore, false);
            } else {
                m_queue.Push(Report(shownPath, false));
            }
        }
    }

    const WalkOptions& m_options;
    WorkQueue& m_queue;
    std::vector<PathProblem>& m_problems;
};

void Walk(const std::vector<std::string>& roots, Walker walker)
{
    if (roots.empty()) {
        walker.WalkRoot(".", "");
    }
    for (const std::string& root : roots) {
        walker.WalkRoot(root, root);
    }
}

void Work(WorkQueue& queue)
{
    std::vector<char> buffer;
    while (FileReport* report = queue.Next()) {
        try {
            report->scan = ScanFile(report->path, buffer, report->named);
        } catch (const std::bad_alloc&) {
            // The findings of one file outgrew memory: the others go on.
            report->scan = FileScan{};
            report->scan.outcome = FileOutcome::Unreadable;
            report->scan.errorNumber = ENOMEM;
            report->scan.error = std::strerror(ENOMEM);
        }
    }
}

} // namespace

TreeScanResult ScanTree(const std::vector<std::string>& roots, const WalkOptions& options)
{
    TreeScanResult result;
    WorkQueue queue;
    const unsigned jobs =
        options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> workers;
    workers.reserve(jobs);
    for (unsigned i = 0; i < jobs; ++i) {
        workers.emplace_back([&queue] { Work(queue); });
    }
    // The workers end once the queue is closed, even when the walk throws.
    struct CloseAtEnd
    {
        WorkQueue& queue;
        ~CloseAtEnd() { queue.Close(); }
    };
    {
        const CloseAtEnd closing{queue};
        Walk(roots, Walker(options, queue, result.problems));
    }
    workers.clear();
    result.files = queue.Reports();
    return result;
}

} // namespace ombrelis::scanner
