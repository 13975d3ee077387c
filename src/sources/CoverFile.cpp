#include "sources/CoverFile.h"

#include "codec/Codec.h"
#include "sources/TextDecoding.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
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
    void Reset(int descriptor)
    {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
        m_descriptor = descriptor;
    }

private:
    int m_descriptor;
};

struct ReadOutcome
{
    ImportFailure failure = ImportFailure::None;
    int error = 0;
    mode_t otherType = 0;
};

// How the reading ended, as the import reports it.
void TakeOutcome(ReadOutcome read, ImportedCover& result)
{
    result.failure = read.failure;
    result.systemError = read.error;
    result.otherType = read.otherType;
}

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
    return ReadOutcome{ImportFailure::NotRegularFile, 0, status.st_mode & S_IFMT};
}

// Opens `path` for reading if it is a regular file (a link is followed to
// one), filling `status`; `file` stays closed on failure.
ReadOutcome OpenRegularFile(const std::filesystem::path& path, Descriptor& file,
                            struct stat& status)
{
    // The type first, so that a device or a FIFO is never opened: opening
    // some devices acts on them, and a FIFO's open waits for a writer.
    if (::stat(path.c_str(), &status) != 0) {
        return ReadError(errno);
    }
    if (std::optional<ReadOutcome> refused = RefuseSpecial(status)) {
        return *refused;
    }
    // O_NONBLOCK: should the name lead to a FIFO by now, the open still returns.
    file.Reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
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
        file.Reset(-1);
        return *refused;
    }
    ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    return {};
}

// The whole file, at most `limit` bytes.
ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit,
                          std::string& bytes)
{
    Descriptor file(-1);
    struct stat status
    {
    };
    if (ReadOutcome opened = OpenRegularFile(path, file, status);
        opened.failure != ImportFailure::None) {
        return opened;
    }
    if (static_cast<std::uint64_t>(status.st_size) > limit) {
        return {ImportFailure::TooLarge, 0, {}};
    }
    bytes.clear();
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    // Room for the last read, which finds the end: the whole file in one buffer.
    bytes.reserve(static_cast<std::size_t>(status.st_size) + kBlock);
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

// Reads the next block into `block` after what it holds; false at the end.
// A read error is left in `error`.
bool ReadBlock(int file, std::string& block, int& error)
{
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    const std::size_t kept = block.size();
    block.resize(kept + kBlock);
    for (;;) {
        const ssize_t count = ::read(file, block.data() + kept, kBlock);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            error = errno;
        }
        block.resize(kept + static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
        return count > 0;
    }
}

// Where the UTF-8 sequence cut by the end of `bytes` starts; bytes.size()
// when the last sequence is whole (or is no sequence at all).
std::size_t CutSequenceStart(std::string_view bytes)
{
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

// Whether the whole rest of the file is well-formed UTF-8, a block at a time.
bool IsUtf8File(int file, int& error, bool& holdsNul)
{
    std::string block;
    bool wellFormed = true;
    while (ReadBlock(file, block, error)) {
        holdsNul = holdsNul || block.find('\0') != std::string::npos;
        const std::size_t cut = CutSequenceStart(block);
        wellFormed = wellFormed && codec::IsWellFormedUtf8(std::string_view(block).substr(0, cut));
        block.erase(0, cut);
    }
    return wellFormed && block.empty();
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

CoverFileKind SniffCoverFile(std::string_view firstBytes)
{
    if (firstBytes.starts_with("{\\rtf")) {
        return CoverFileKind::Rtf;
    }
    const std::string_view sniffed = firstBytes.substr(0, kSniffedBytes);
    const bool text = std::none_of(sniffed.begin(), sniffed.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
    });
    return text ? CoverFileKind::PlainText : CoverFileKind::Unsupported;
}

CoverFileKind ClassifyCoverFileByContent(const std::filesystem::path& path)
{
    if (const CoverFileKind byName = ClassifyCoverFile(path);
        byName != CoverFileKind::Unsupported) {
        return byName;
    }
    Descriptor file(-1);
    struct stat status
    {
    };
    if (OpenRegularFile(path, file, status).failure != ImportFailure::None) {
        return CoverFileKind::Unsupported;
    }
    std::string first(kSniffedBytes, '\0');
    std::size_t used = 0;
    while (used < first.size()) {
        const ssize_t count = ::read(file.Get(), first.data() + used, first.size() - used);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return CoverFileKind::Unsupported;
        }
        if (count == 0) {
            break;
        }
        used += static_cast<std::size_t>(count);
    }
    first.resize(used);
    return SniffCoverFile(first);
}

ImportedCover ImportCoverFile(const std::filesystem::path& path, std::uint64_t limit)
{
    return ImportCoverFile(path, ClassifyCoverFile(path), limit);
}

ImportedCover ImportCoverFile(const std::filesystem::path& path, CoverFileKind kind,
                              std::uint64_t limit)
{
    ImportedCover result;
    result.kind = kind;
    if (result.kind == CoverFileKind::Unsupported) {
        result.failure = ImportFailure::UnsupportedType;
        return result;
    }
    std::string bytes;
    if (ReadOutcome read = ReadWholeFile(path, limit, bytes); read.failure != ImportFailure::None) {
        TakeOutcome(std::move(read), result);
        return result;
    }
    if (result.kind == CoverFileKind::PlainText) {
        if (bytes.find('\0') != std::string::npos) {
            result.failure = ImportFailure::NotText;
            return result;
        }
        if (codec::IsWellFormedUtf8(bytes)) {
            // Kept as read rather than copied: a large file is not held twice.
            if (std::string_view(bytes).starts_with(kUtf8ByteOrderMark)) {
                bytes.erase(0, kUtf8ByteOrderMark.size());
            }
            result.text = std::move(bytes);
        } else {
            result.text = DecodeTextFile(bytes);
        }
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

ImportedCover StreamTextCover(const std::filesystem::path& path,
                              const std::function<bool(std::string_view)>& write)
{
    ImportedCover result;
    result.kind = CoverFileKind::PlainText;
    Descriptor file(-1);
    struct stat status
    {
    };
    ReadOutcome read = OpenRegularFile(path, file, status);
    int error = 0;
    // Two passes, as DecodeTextFile decides on the whole file: is it UTF-8,
    // then its text up to the first payload character.
    bool holdsNul = false;
    const bool utf8 =
        read.failure == ImportFailure::None && IsUtf8File(file.Get(), error, holdsNul);
    if (read.failure == ImportFailure::None && error == 0 && holdsNul) {
        result.failure = ImportFailure::NotText;
        return result;
    }
    if (read.failure == ImportFailure::None && error == 0 &&
        ::lseek(file.Get(), 0, SEEK_SET) != 0) {
        error = errno;
    }
    std::string block;
    bool first = true;
    bool ended = read.failure != ImportFailure::None || error != 0;
    while (!ended && ReadBlock(file.Get(), block, error)) {
        std::string_view bytes = block;
        if (first && bytes.starts_with(kUtf8ByteOrderMark)) {
            bytes.remove_prefix(kUtf8ByteOrderMark.size());
        }
        first = false;
        std::string text;
        std::size_t used = bytes.size();
        if (utf8) {
            used = CutSequenceStart(bytes);
            const std::size_t payload = codec::PayloadStart(bytes.substr(0, used));
            ended = payload < used;
            text = bytes.substr(0, std::min(payload, used));
        } else {
            for (const char byte : bytes) {
                AppendUtf8(text, Windows1252ToUnicode(static_cast<unsigned char>(byte)));
            }
        }
        if (!write(text)) {
            ended = true;
        }
        block.erase(0, block.size() - (bytes.size() - used));
    }
    if (read.failure == ImportFailure::None && error != 0) {
        read = ReadError(error);
    }
    TakeOutcome(std::move(read), result);
    return result;
}

} // namespace ombrelis::sources
