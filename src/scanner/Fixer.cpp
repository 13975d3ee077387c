/*
 * Rewrites a file without its invisible characters by streaming it, one mebibyte block at a time,
 * through the inspector's cleaner into an atomic writer, so memory stays bounded by the block size
 * and the cleaner's output. The file is checked for rewriting before it is opened, and the writer
 * is given the state fstat saw on the open descriptor. The new text is committed only when at
 * least one character was removed. Every failure returns at once with its refusal or errno.
 */
#include "scanner/Fixer.h"

#include "inspector/Inspector.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ombrelis::scanner {
namespace {

constexpr std::size_t kFixBlockBytes = std::size_t{1} << 20;

FixOutcome Failure(int error)
{
    FixOutcome outcome;
    outcome.errorNumber = error;
    return outcome;
}

FixOutcome Failure(const filetools::WriteResult& result)
{
    FixOutcome outcome;
    outcome.refusal = result.refusal;
    outcome.errorNumber = result.errorNumber;
    return outcome;
}

} // namespace

FixOutcome FixFile(const std::string& path)
{
    const filetools::WriteResult rewritable = filetools::CheckRewritable(path);
    if (!rewritable.ok) {
        return Failure(rewritable);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return Failure(errno);
    }
    // Closes the descriptor on every return below, failures included.
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat read
    {
    };
    if (::fstat(fd, &read) != 0) {
        return Failure(errno);
    }
    inspector::InvisibleCleaner cleaner(inspector::AllKindsSet());
    filetools::AtomicFileWriter writer(path, false);
    // What another program writes meanwhile is not lost under the fixed text.
    writer.ReplaceOnlyIf(filetools::StateOf(read));
    std::vector<char> buffer(kFixBlockBytes);
    std::string cleaned;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        // A read interrupted by a signal is retried rather than reported as a failure.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Failure(errno);
        }
        cleaned.clear();
        // A zero-byte read is the end of the file: Finish hands over what the cleaner still holds,
        // and that output is written like any other block before the loop stops.
        if (got == 0) {
            cleaner.Finish(cleaned);
        } else {
            cleaner.Append({buffer.data(), static_cast<std::size_t>(got)}, cleaned);
        }
        if (const filetools::WriteResult written = writer.Write(cleaned); !written.ok) {
            return Failure(written);
        }
        if (got == 0) {
            break;
        }
    }
    FixOutcome outcome;
    outcome.removed = cleaner.RemovedCount();
    if (outcome.removed == 0) {
        // Nothing to take out: the writer's temporary file goes with it.
        outcome.ok = true;
        return outcome;
    }
    if (const filetools::WriteResult committed = writer.Commit(); !committed.ok) {
        return Failure(committed);
    }
    outcome.ok = true;
    return outcome;
}

} // namespace ombrelis::scanner
