#include "filetools/PayloadCleaner.h"

#include "codec/Codec.h"
#include "inspector/Inspector.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace ombrelis::filetools {
namespace {

// The whole content of `path`, or the errno of the failing call.
int ReadWholeFile(const std::filesystem::path& path, std::string& content)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    int error = 0;
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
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
    if (const WriteResult rewritable = CheckRewritable(path);
        rewritable.refusal != WriteRefusal::None) {
        plan.refusal = rewritable.refusal;
        return plan;
    }
    std::string content;
    if (const int error = ReadWholeFile(path, content); error != 0) {
        plan.readError = std::strerror(error);
        plan.readErrorNumber = error;
        return plan;
    }
    plan.readOk = true;
    plan.hasPayload = codec::HasInvisibleChars(content);
    if (plan.hasPayload) {
        plan.cleaned = codec::RemoveInvisibleUnicode(content);
        return plan;
    }
    const inspector::Report report = inspector::Inspect(content);
    inspector::KindSet found;
    for (const inspector::Kind kind : inspector::kAllKinds) {
        plan.otherInvisible[inspector::Index(kind)] = report.Of(kind).count;
        found.set(inspector::Index(kind), report.Of(kind).count > 0);
    }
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

WriteResult WriteCleanedFile(const std::filesystem::path& path, std::string_view cleaned)
{
    std::error_code ignored;
    const std::filesystem::path target = std::filesystem::is_symlink(path, ignored)
                                             ? std::filesystem::canonical(path, ignored)
                                             : path;
    return WriteFileAtomically(target.empty() ? path : target, cleaned);
}

} // namespace ombrelis::filetools
