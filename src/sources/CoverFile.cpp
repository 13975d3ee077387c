#include "sources/CoverFile.h"

#include "errors/SystemErrorText.h"
#include "sources/TextDecoding.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

// The whole file, or the errno of the failure.
int ReadWholeFile(const std::filesystem::path& path, std::string& bytes)
{
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        return errno;
    }
    struct stat status
    {
    };
    if (::fstat(file.Get(), &status) != 0) {
        return errno;
    }
    if (S_ISDIR(status.st_mode)) {
        return EISDIR;
    }
    bytes.clear();
    if (S_ISREG(status.st_mode) && status.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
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
            return error;
        }
        if (count == 0) {
            break;
        }
        used += static_cast<std::size_t>(count);
    }
    bytes.resize(used);
    return 0;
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

ImportedCover ImportCoverFile(const std::filesystem::path& path)
{
    ImportedCover result;
    result.kind = ClassifyCoverFile(path);
    if (result.kind == CoverFileKind::Unsupported) {
        result.failure = ImportFailure::UnsupportedType;
        return result;
    }
    std::string bytes;
    if (const int error = ReadWholeFile(path, bytes); error != 0) {
        result.failure = error == ENOENT ? ImportFailure::NotFound : ImportFailure::ReadError;
        result.systemReason = std::strerror(error);
        result.systemError = error;
        return result;
    }
    if (result.kind == CoverFileKind::PlainText) {
        if (bytes.find('\0') != std::string::npos) {
            result.failure = ImportFailure::NotText;
            return result;
        }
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

std::string ImportFailureMessage(const ImportedCover& result, std::string_view fileName)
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
        return std::string(kMessageReadErrorPrefix) +
               errors::DescribeSystemError(result.systemError, fileName);
    case ImportFailure::NotRtf:
        return DescribeRtfProblem(RtfProblem::NotRtf);
    case ImportFailure::NotText:
        return std::string(kMessageNotText);
    }
    return {};
}

} // namespace ombrelis::sources
