/*
 * Walks the given roots on one thread, scans the files found on a pool of worker threads, and
 * hands the results to the sink on the calling thread in the walk's order. The walker pushes each
 * wanted file and each problem onto a WorkQueue. Workers take files from it with Next and mark
 * them with Done. Deliver pops items from the front only once they are done, so the sink sees the
 * same order whatever the workers' speed. The walker blocks while 4096 items are kept, and folders
 * are read whole, sorted by name and walked depth first.
 */
#include "scanner/TreeScan.h"

#include "scanner/GitIgnore.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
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
    // An unresolvable path gives an empty string.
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
    // With no folder the name stands alone, so paths below the default root read "src/a.cpp"
    // rather than "/src/a.cpp".
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

// The walk's output in its order: files for the workers to scan, and problems,
// which are done as they come. The walk waits when it is too far ahead of the
// reports handed on.
class WorkQueue
{
public:
    static constexpr std::size_t kMaxAhead = 4096;

    void Push(FileReport report) { Add({std::move(report), std::nullopt, false}); }
    // A problem is pushed as done: it needs no worker.
    void Push(PathProblem problem) { Add({FileReport{}, std::move(problem), true}); }

    void Close()
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_closed = true;
        }
        m_changed.notify_all();
    }

    // The next report to scan, or null once the walk has ended and all are taken.
    FileReport* Next()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            // Problems are handed on without a worker, maybe before one passed them.
            m_toScan = std::max(m_toScan, m_first);
            while (m_toScan < m_first + m_items.size() && m_items[m_toScan - m_first].done) {
                ++m_toScan;
            }
            if (m_toScan < m_first + m_items.size()) {
                // The deque keeps this address valid until Deliver pops the item, and Deliver
                // waits for Done first.
                return &m_items[m_toScan++ - m_first].report;
            }
            if (m_closed) {
                return nullptr;
            }
            m_changed.wait(lock);
        }
    }

    void Done(const FileReport& report)
    {
        {
            const std::scoped_lock lock(m_mutex);
            // The item is found by address, which is how Next handed the report out.
            for (Item& item : m_items) {
                if (&item.report == &report) {
                    item.done = true;
                    break;
                }
            }
        }
        m_changed.notify_all();
    }

    // Hands the items on in order as they are done, until the walk has ended
    // and every item was handed on.
    void Deliver(TreeScanSink& sink)
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] {
                // Only the front item counts, so a finished later file waits behind an earlier
                // slow one.
                return (!m_items.empty() && m_items.front().done) || (m_closed && m_items.empty());
            });
            if (m_items.empty()) {
                return;
            }
            Item item = std::move(m_items.front());
            m_items.pop_front();
            ++m_first;
            // The sink runs unlocked, so the workers and the walker go on while it reports; the
            // notify frees a walker waiting in Add.
            lock.unlock();
            m_changed.notify_all();
            if (item.problem) {
                sink.Problem(*item.problem);
            } else {
                sink.File(item.report);
            }
            lock.lock();
        }
    }

private:
    struct Item
    {
        FileReport report;
        std::optional<PathProblem> problem;
        bool done = false;
    };

    void Add(Item item)
    {
        {
            std::unique_lock lock(m_mutex);
            // Blocks the walker while kMaxAhead items are kept, until Deliver pops one.
            m_changed.wait(lock, [this] { return m_items.size() < kMaxAhead; });
            m_items.push_back(std::move(item));
        }
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    // A deque keeps its items' addresses as it grows at the back and shrinks
    // at the front.
    std::deque<Item> m_items;
    // The walk's number of the first item kept, and of the next one to scan.
    std::size_t m_first = 0;
    std::size_t m_toScan = 0;
    bool m_closed = false;
};

class Walker
{
public:
    Walker(const WalkOptions& options, WorkQueue& queue) : m_options(options), m_queue(queue) {}

    void WalkRoot(const std::string& root, const std::string& shown)
    {
        struct stat status
        {
        };
        if (::stat(root.c_str(), &status) != 0) {
            // stat follows symbolic links, so a root may be a link. The root's name is reported as
            // given, or "." when none was given.
            m_queue.Push(PathProblem{shown.empty() ? root : shown, errno, true});
            return;
        }
        if (!S_ISDIR(status.st_mode)) {
            // A root that is a file is still subject to the excludes and includes, matched against
            // its name as given.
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
        // The root's relative path is empty, so globs are matched against paths below it.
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
        // Includes choose files only; folders are always entered unless excluded.
        return folder || m_options.includes.empty() || Matches(m_options.includes, relative);
    }

    void WalkFolder(const std::string& folder, const std::string& shown,
                    const std::string& canonical, const std::string& relative,
                    const GitIgnore* ignore, bool named)
    {
        std::unique_ptr<DIR, FolderCloser> dir(::opendir(folder.c_str()));
        if (!dir) {
            m_queue.Push(PathProblem{shown.empty() ? folder : shown, errno, named});
            return;
        }
        std::vector<Entry> entries;
        while (const dirent* entry = ::readdir(dir.get())) {
            const std::string_view name = entry->d_name;
            // Git's own folder is never walked, whether hidden entries are wanted or not.
            if (name == "." || name == ".." || name == ".git") {
                continue;
            }
            if (!m_options.hidden && name.front() == '.') {
                continue;
            }
            entries.push_back({std::string(name), entry->d_type});
        }
        // The listing is closed before recursing, so at most one folder is open at a time.
        dir.reset();
        // readdir's order is arbitrary; sorting by name makes the output order repeatable.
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
                // lstat does not follow links. Anything that is neither a folder nor a regular
                // file is marked as a link and skipped below, and an entry that lstat fails on is
                // dropped silently.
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
            // The ignore rules are asked with the canonical path, since IsIgnored compares it
            // against the work tree's absolute path.
            if (ignore != nullptr && ignore->IsIgnored(canonicalPath, isFolder)) {
                continue;
            }
            const std::string shownPath = Joined(shown, entry.name);
            if (isFolder) {
                // Folders below the root are not named, so their problems are reported as not
                // named.
                WalkFolder(path, shownPath, canonicalPath, below, ignore, false);
            } else {
                m_queue.Push(Report(shownPath, false));
            }
        }
    }

    const WalkOptions& m_options;
    WorkQueue& m_queue;
};

class NullSink final : public TreeScanSink
{
public:
    void File(FileReport&) override {}
    void Problem(const PathProblem&) override {}
};

void Walk(const std::vector<std::string>& roots, Walker walker)
{
    if (roots.empty()) {
        // With no roots the current folder is walked, and paths are shown without a "./" prefix.
        walker.WalkRoot(".", "");
    }
    for (const std::string& root : roots) {
        walker.WalkRoot(root, root);
    }
}

void Work(WorkQueue& queue)
{
    // Reused for every file this worker scans.
    std::vector<char> buffer;
    while (FileReport* report = queue.Next()) {
        try {
            report->scan = ScanFile(report->path, buffer, report->named);
        } catch (const std::bad_alloc&) {
            // The findings of one file outgrew memory: the others go on.
            report->scan = FileScan{};
            report->scan.outcome = FileOutcome::Unreadable;
            report->scan.errorNumber = ENOMEM;
        }
        queue.Done(*report);
    }
}

} // namespace

void ScanTree(const std::vector<std::string>& roots, const WalkOptions& options, TreeScanSink& sink)
{
    WorkQueue queue;
    // hardware_concurrency may report 0, hence the floor of one worker.
    const unsigned jobs =
        options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> threads;
    threads.reserve(jobs + 1);
    for (unsigned i = 0; i < jobs; ++i) {
        threads.emplace_back([&queue] { Work(queue); });
    }
    threads.emplace_back([&queue, &roots, &options] {
        try {
            Walk(roots, Walker(options, queue));
        } catch (const std::bad_alloc&) {
            queue.Push(PathProblem{"", ENOMEM, true});
        }
        // Closing after the walk, or after its bad_alloc, lets Next return null and lets Deliver
        // end.
        queue.Close();
    });
    // The threads end once the queue is closed and drained, even when the sink throws.
    struct DrainAtEnd
    {
        WorkQueue& queue;
        ~DrainAtEnd()
        {
            NullSink ignored;
            queue.Deliver(ignored);
        }
    };
    // Declared after the threads, so it is destroyed first. Its drain unblocks the walker and lets
    // the workers find the queue empty before the jthreads join.
    const DrainAtEnd draining{queue};
    queue.Deliver(sink);
}

} // namespace ombrelis::scanner
