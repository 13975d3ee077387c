/*
 * Scans one file in two passes over the caller's buffer. The first pass feeds blocks of up to 1
 * MiB to a FindingScanner. The second pass runs only when something was found: it rereads from the
 * start so that LineDigester can work out the digests of the lines that hold findings. Any failure
 * to open, stat, read or seek returns Unreadable with errno and no findings. A link refused by
 * O_NOFOLLOW, or a file that is not regular, returns NotRegularFile, and a NUL among the first
 * kBinaryProbeBytes returns Binary.
 */
#include "scanner/FileScan.h"

#include "scanner/FindingScanner.h"
#include "scanner/LineDigest.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrelis::scanner {
namespace {

// One mebibyte, so the whole kBinaryProbeBytes probe fits in the first block whenever the file is
// at least that long.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Fills as much of `buffer` as the file gives; -1 on an error.
ssize_t ReadBlock(int fd, std::vector<char>& buffer)
{
    // Short reads are repeated until the buffer is full, so only a file's last block comes back
    // shorter. An interrupted read is retried, and 0 means end of file.
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(filled);
}

FileScan Failed(FileScan scan, int error)
{
    scan.outcome = FileOutcome::Unreadable;
    scan.errorNumber = error;
    scan.findings.clear();
    return scan;
}

} // namespace

FileScan ScanFile(const std::string& path, std::vector<char>& buffer, bool followLink)
{
    FileScan scan;
    // O_NONBLOCK keeps open from waiting for a writer on a FIFO; the S_ISREG check below then
    // skips the FIFO.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW);
    const Descriptor file(::open(path.c_str(), flags));
    if (file.Get() < 0) {
        // With O_NOFOLLOW, a symbolic link as the last path component fails with ELOOP, which is
        // reported as a skipped file rather than as an error.
        if (errno == ELOOP) {
            scan.outcome = FileOutcome::NotRegularFile;
            return scan;
        }
        return Failed(std::move(scan), errno);
    }
    struct stat status
    {
    };
    if (::fstat(file.Get(), &status) != 0) {
        return Failed(std::move(scan), errno);
    }
    if (!S_ISREG(status.st_mode)) {
        scan.outcome = FileOutcome::NotRegularFile;
        return scan;
    }
    buffer.resize(kBlockBytes);
    FindingScanner scanner;
    bool first = true;
    for (;;) {
        const ssize_t got = ReadBlock(file.Get(), buffer);
        if (got < 0) {
            return Failed(std::move(scan), errno);
        }
        if (got == 0) {
            break;
        }
        const std::string_view block(buffer.data(), static_cast<std::size_t>(got));
        // Only the start of the first block is probed, so a NUL that appears later does not make
        // the file count as binary.
        if (first && block.substr(0, kBinaryProbeBytes).find('\0') != std::string_view::npos) {
            scan.outcome = FileOutcome::Binary;
            return scan;
        }
        first = false;
        scanner.Append(block);
        scan.bytes += got;
    }
    scan.findings = scanner.Finish();
    if (scan.findings.empty()) {
        return scan;
    }
    // The lines that hold findings, read again for their digests.
    if (::lseek(file.Get(), 0, SEEK_SET) != 0) {
        return Failed(std::move(scan), errno);
    }
    // The digester works on scan.findings itself, filling in their line digests as the reread
    // blocks pass through.
    LineDigester digester(scan.findings);
    for (;;) {
        const ssize_t got = ReadBlock(file.Get(), buffer);
        if (got < 0) {
            return Failed(std::move(scan), errno);
        }
        if (got == 0) {
            break;
        }
        digester.Append({buffer.data(), static_cast<std::size_t>(got)});
    }
    digester.Finish();
    return scan;
}

} // namespace ombrelis::scanner
