/*
 * Prepares and applies the cleaning of one file. PrepareCleaning checks that the file may be
 * rewritten, reads it whole while recording its state, and computes the cleaned text.
 * WriteCleanedFile replaces the file through AtomicFileWriter only if that state still holds. When
 * payload characters are present, only they are removed and the other invisible kinds go
 * uncounted.
 */
#include "filetools/PayloadCleaner.h"

#include "codec/Codec.h"
#include "inspector/Inspector.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace ombrelis::filetools {
namespace {

// The whole content of `path` and the file's state before it was read, or
// the errno of the failing call.
int ReadWholeFile(const std::filesystem::path& path, std::string& content, FileState& read)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    struct stat status
    {
    };
    if (::fstat(descriptor, &status) != 0) {
        const int error = errno;
        ::close(descriptor);
        return error;
    }
    // The state is taken before reading, so a change made during the read also fails the later
    // comparison.
    read = StateOf(status);
    int error = 0;
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            // On a read error the partial content is left in `content`; the caller does not use
            // it.
            error = errno;
            break;
        }
        if (count == 0) {
            break;
        }
        content.append(buffer.data(), static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return error;
}

} // namespace

CleaningPlan PrepareCleaning(const std::filesystem::path& path)
{
    CleaningPlan plan;
    // Only a refusal stops here. A system error from the check is left to the read, and the plan
    // reports the read's own errno if it fails.
    if (const WriteResult rewritable = CheckRewritable(path);
        rewritable.refusal != WriteRefusal::None) {
        plan.refusal = rewritable.refusal;
        return plan;
    }
    std::string content;
    if (const int error = ReadWholeFile(path, content, plan.read); error != 0) {
        plan.readErrorNumber = error;
        return plan;
    }
    plan.readOk = true;
    plan.hasPayload = codec::HasPayloadChars(content);
    if (plan.hasPayload) {
        plan.cleaned = codec::RemovePayloadChars(content);
        return plan;
    }
    const inspector::Report report = inspector::Inspect(content);
    inspector::KindSet found;
    for (const inspector::Kind kind : inspector::kAllKinds) {
        plan.otherInvisible[inspector::Index(kind)] = report.Of(kind).count;
        found.set(inspector::Index(kind), report.Of(kind).count > 0);
    }
    // When nothing invisible is found, `cleaned` stays empty.
    if (found.any()) {
        plan.cleaned = inspector::StripInvisible(content, found);
    }
    return plan;
}

std::int64_t CleaningPlan::OtherInvisibleCount() const
{
    std::int64_t count = 0;
    for (const std::int64_t kindCount : otherInvisible) {
        count += kindCount;
    }
    return count;
}

WriteResult WriteCleanedFile(const std::filesystem::path& path, const CleaningPlan& plan)
{
    // The window's writes: nothing may keep the interface waiting.
    AtomicFileWriter writer(path, false);
    // This must come before the first Write, as the writer requires.
    writer.ReplaceOnlyIf(plan.read);
    if (WriteResult written = writer.Write(plan.cleaned); !written.ok) {
        return written;
    }
    return writer.Commit();
}

} // namespace ombrelis::filetools
