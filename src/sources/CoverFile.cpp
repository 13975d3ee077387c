#include "sources/CoverFile.h"

#include "sources/TextDecoding.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrelis::sources {
namespace {

// Owns a POSIX file descriptor.
class Descriptor
{
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// What a path that is not a regular file leads to, in French.
std::string KindOf(mode_t mode)
{
    if (S_ISBLK(mode) || S_ISCHR(mode)) {
        return "un périphérique.";
    }
    if (S_ISFIFO(mode)) {
        return "un tube nommé.";
    }
    if (S_ISSOCK(mode)) {
        return "une socket.";
    }
    return "un élément spécial.";
}

struct ReadOutcome
{
    ImportFailure failure = ImportFailure::None;
    int error = 0;
    std::string otherKind;
};

ReadOutcome ReadError(int error)
{
    return {error == ENOENT ? ImportFailure::NotFound : ImportFailure::ReadError, error, {}};
}

// Refuses anything but a regular file or a folder (a folder fails to read).
std::optional<ReadOutcome> RefuseSpecial(const struct stat& status)
{
    if (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) {
        return std::nullopt;
    }
    return ReadOutcome{ImportFailure::NotRegularFile, 0, KindOf(status.st_mode)};
}

// The whole file, at most `limit` bytes.
ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit,
                          std::string& bytes)
{
    // The type first, so that a device or a FIFO is never opened: opening
    // some devices acts on them, and a FIFO's open waits for a writer.
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) != 0) {
        return ReadError(errno);
    }
    if (std::optional<ReadOutcome> refused = RefuseSpecial(status)) {
        return *refused;
    }
    // O_NONBLOCK: should the name lead to a FIFO by now, the open still returns.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        return ReadError(errno);
    }
    if (::fstat(file.Get(), &status) != 0) {
        return ReadError(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return ReadError(EISDIR);
    }
    if (std::optional<ReadOutcome> refused = RefuseSpecial(status)) {
        return *refused;
    }
    if (static_cast<std::uint64_t>(status.st_size) > limit) {
        return {ImportFailure::TooLarge, 0, {}};
    }
    ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    std::size_t used = 0;
    for (;;) {
        if (bytes.size() - used < kBlock) {
            bytes.resize(used + kBlock);
        }
        const ssize_t count = ::read(file.Get(), bytes.data() + used, bytes.size() - used);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            bytes.clear();
            return ReadError(error);
        }
        if (count == 0) {
            break;
        }
        used += static_cast<std::size_t>(count);
        // A file that grows while it is read is held to the same limit.
        if (used > limit) {
            bytes.clear();
            return {ImportFailure::TooLarge, 0, {}};
        }
    }
    bytes.resize(used);
    return {};
}

} // namespace

CoverFileKind ClassifyCoverFile(std::string_view fileName)
{
    // Four characters, counted as code points: the name may end in any script.
    std::size_t start = fileName.size();
    for (int characters = 0; characters < 4 && start > 0; ++characters) {
        do {
            --start;
        } while (start > 0 && (static_cast<unsigned char>(fileName[start]) & 0xC0) == 0x80);
    }
    std::string ending(fileName.substr(start));
    for (char& c : ending) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    if (ending == ".txt") {
        return CoverFileKind::PlainText;
    }
    if (ending == ".rtf") {
        return CoverFileKind::Rtf;
    }
    return CoverFileKind::Unsupported;
}

CoverFileKind ClassifyCoverFile(const std::filesystem::path& path)
{
    return ClassifyCoverFile(std::string_view(path.filename().native()));
}

ImportedCover ImportCoverFile(const std::filesystem::path& path, std::uint64_t limit)
{
    ImportedCover result;
    result.kind = ClassifyCoverFile(path);
    if (result.kind == CoverFileKind::Unsupported) {
        result.failure = ImportFailure::UnsupportedType;
        return result;
    }
    std::string bytes;
    if (ReadOutcome read = ReadWholeFile(path, limit, bytes); read.failure != ImportFailure::None) {
        result.failure = read.failure;
        if (read.error != 0) {
            result.systemReason = std::strerror(read.error);
        }
        result.otherKind = std::move(read.otherKind);
        return result;
    }
    if (result.kind == CoverFileKind::PlainText) {
        result.text = DecodeTextFile(bytes);
        return result;
    }
    RtfText rtf = ReadRtfText(bytes);
    result.rtfProblem = rtf.problem;
    if (!rtf.IsRtf()) {
        result.failure = ImportFailure::NotRtf;
        return result;
    }
    result.text = std::move(rtf.text);
    return result;
}

std::string ImportFailureMessage(const ImportedCover& result)
{
    switch (result.failure) {
    case ImportFailure::None:
        return {};
    case ImportFailure::UnsupportedType:
        return std::string(kMessageDropUnsupported);
    case ImportFailure::NotFound:
        return std::string(result.kind == CoverFileKind::PlainText ? kMessageTextNotFound
                                                                   : kMessageInvalidFile);
    case ImportFailure::ReadError:
        return std::string(kMessageReadErrorPrefix) + result.systemReason;
    case ImportFailure::NotRtf:
        return DescribeRtfProblem(RtfProblem::NotRtf);
    case ImportFailure::NotRegularFile:
        return std::string(kMessageNotRegularPrefix) + result.otherKind;
    case ImportFailure::TooLarge:
        return std::string(kMessageTooLarge);
    }
    return {};
}

} // namespace ombrelis::sources
