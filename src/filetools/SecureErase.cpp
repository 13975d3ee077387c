#include "filetools/SecureErase.h"

#include "filetools/EraseWriters.h"
#include "filetools/FolderEntry.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ombrelis::filetools {
namespace {

namespace fs = std::filesystem;

// Reads and writes reach the file in blocks of this size: large enough for the
// disk's full speed, small enough to keep memory constant and cancel promptly.
constexpr std::size_t kIoBlockSize = std::size_t{1} << 20;
constexpr int kSevenPasses = 7;
constexpr int kRandomRenames = 30;
// A random name that already exists is drawn again; this many clashes in a row
// mean something else is wrong.
constexpr int kNameAttempts = 64;

[[noreturn]] void ThrowErrno(int errorNumber)
{
    throw std::system_error(errorNumber, std::generic_category());
}

// Closes the file, reporting a failure: a failed close may be a lost write.
void CloseOrThrow(UniqueFd& fd)
{
    if (fd.Get() >= 0 && ::close(fd.Release()) != 0 && errno != EINTR) {
        ThrowErrno(errno);
    }
}

// The file at `path` as the kernel's walk reaches it, links followed with
// every protection the system applies (O_PATH: no right needed on the file,
// no device opened); nothing when no file is there.
std::optional<UniqueFd> OpenPlace(const fs::path& path)
{
    if (path.empty()) {
        return std::nullopt;
    }
    UniqueFd place(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (place.Get() >= 0) {
        return place;
    }
    if (errno == ENOENT || errno == ENOTDIR) {
        return std::nullopt;
    }
    ThrowErrno(errno);
}

// Stops an erase whose file changed under it; nothing is deleted afterwards.
struct FileChanged
{
    EraseReason reason;
};

// The file the erase works on, opened once: every later step acts on this
// descriptor, and on the name only after checking that it still leads here.
struct OpenedFile
{
    UniqueFd fd;
    // The file's folder and its name there, as the path's links lead to them.
    FolderEntry entry;
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t length = 0;
    // Set when the path is not a regular file (its S_IFMT bits); the file is
    // then not open.
    mode_t otherType = 0;
    // Set when the file must not be erased; nothing has been written then.
    EraseReason refusal = EraseReason::None;
    // FolderKeepsFile: why the folder would keep the file.
    int refusalError = 0;

    bool Usable() const { return otherType == 0 && refusal == EraseReason::None; }

    // Whether `candidate` in the folder is this file, not another put in its place.
    bool NameLeadsHere(const std::string& candidate) const
    {
        struct stat status
        {
        };
        return ::fstatat(entry.folder.Get(), candidate.c_str(), &status, AT_SYMLINK_NOFOLLOW) ==
                   0 &&
               status.st_dev == device && status.st_ino == inode;
    }

    void CheckName(const std::string& candidate) const
    {
        if (!NameLeadsHere(candidate)) {
            throw FileChanged{EraseReason::NameChanged};
        }
    }

    void CheckLength() const
    {
        struct stat status
        {
        };
        if (::fstat(fd.Get(), &status) != 0) {
            ThrowErrno(errno);
        }
        if (status.st_size != length) {
            throw FileChanged{EraseReason::SizeChanged};
        }
    }
};

// 0 when the folder lets this process delete the file, else an errno: the
// folder must be writable and searchable, and a sticky folder lets only the
// owner of the file or of the folder delete it.
int DeletionAllowed(int folder, const struct stat& file)
{
    if (::faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        return errno;
    }
    struct stat folderStatus
    {
    };
    if (::fstat(folder, &folderStatus) != 0) {
        return errno;
    }
    const uid_t self = ::geteuid();
    if ((folderStatus.st_mode & S_ISVTX) != 0 && self != 0 && self != file.st_uid &&
        self != folderStatus.st_uid) {
        return EPERM;
    }
    return 0;
}

// Opens the existing file in place for reading and writing: never created,
// never truncated. Looks at the type first, so that a device is never opened,
// and again on the opened file, which is what counts; O_NONBLOCK keeps a FIFO
// from hanging the open. Everything that would make the erase unsafe or
// impossible to finish is found here, before the first pass.
OpenedFile OpenInPlace(const fs::path& path, const UniqueFd& place)
{
    OpenedFile opened;
    struct stat status
    {
    };
    if (::fstat(place.Get(), &status) != 0) {
        ThrowErrno(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        opened.otherType = status.st_mode & S_IFMT;
        return opened;
    }
    if (const int located = LocateEntry(path, status, opened.entry); located != 0) {
        if (located == kEntryIsAnotherFile) {
            throw FileChanged{EraseReason::NameChanged};
        }
        ThrowErrno(located);
    }
    // Opened by its name in its folder, never through a link, and checked to
    // be the file the kernel's walk reached.
    const int fd = ::openat(opened.entry.folder.Get(), opened.entry.name.c_str(),
                            O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        ThrowErrno(errno);
    }
    opened.fd = UniqueFd(fd);
    struct stat reached = status;
    if (::fstat(fd, &status) != 0) {
        ThrowErrno(errno);
    }
    if (status.st_dev != reached.st_dev || status.st_ino != reached.st_ino) {
        throw FileChanged{EraseReason::NameChanged};
    }
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ThrowErrno(errno);
    }
    opened.length = status.st_size;
    opened.device = status.st_dev;
    opened.inode = status.st_ino;
    // Overwriting a file that other names reach would destroy their content
    // while they stay, and deleting one name would leave the data on disk.
    if (status.st_nlink > 1) {
        opened.refusal = EraseReason::OtherNames;
    } else if (const int denied = DeletionAllowed(opened.entry.folder.Get(), status); denied != 0) {
        opened.refusal = EraseReason::FolderKeepsFile;
        opened.refusalError = denied;
    } else {
        opened.CheckName(opened.entry.name);
    }
    return opened;
}

// Where the probes see the file: its folder as the links spell it, and a name.
fs::path SpelledPath(const OpenedFile& file, const std::string& name)
{
    return file.entry.spelled.parent_path() / name;
}

// The state of one call: where the report and progress go, the generator.
class Session
{
public:
    // `path` is the file as the caller named it, for the report.
    Session(EraseMethod method, const EraseOptions& options, std::string path)
        : m_method(method), m_options(options), m_path(std::move(path)),
          m_passCount(method == EraseMethod::OnePass ? 1 : kSevenPasses)
    {
    }

    // Keyed on first use, inside Guard: a kernel that refuses random bytes
    // gives a Failed report, not an exception out of the erase.
    ByteGenerator& Generator()
    {
        if (m_options.generator != nullptr) {
            return *m_options.generator;
        }
        if (!m_ownGenerator) {
            m_ownGenerator.emplace(ChaChaGenerator::FromKernel());
        }
        return *m_ownGenerator;
    }

    EraseProbe* Probe() const { return m_options.probe; }

    void Report(EraseStage stage, int step, double fraction) const
    {
        if (m_options.monitor != nullptr) {
            m_options.monitor->ReportProgress({m_method, stage, step, m_passCount, fraction});
        }
    }

    void ThrowIfCancelled() const
    {
        if (m_options.monitor != nullptr && m_options.monitor->CancelRequested()) {
            throw EraseCancelled{};
        }
    }

    std::array<std::uint8_t, 20> NameBytes() const
    {
        if (m_options.nameBytes) {
            return m_options.nameBytes();
        }
        std::array<std::uint8_t, 20> bytes{};
        FillFromKernel(bytes);
        return bytes;
    }

    // A report of this call with `outcome` and `reason`, the rest to fill in.
    EraseReport Reported(EraseOutcome outcome, EraseReason reason = EraseReason::None) const
    {
        EraseReport report;
        report.method = m_method;
        report.outcome = outcome;
        report.reason = reason;
        report.path = m_path;
        return report;
    }

    EraseOutcome Tell(const EraseReport& report) const
    {
        if (m_options.reports != nullptr) {
            m_options.reports->Receive(report);
        }
        return report.outcome;
    }

    EraseOutcome Tell(EraseOutcome outcome, EraseReason reason = EraseReason::None) const
    {
        return Tell(Reported(outcome, reason));
    }

    EraseOutcome TellError(int errorNumber) const
    {
        EraseReport report = Reported(EraseOutcome::Failed);
        report.errorNumber = errorNumber;
        return Tell(report);
    }

    // For a file that OpenInPlace found unusable.
    EraseOutcome TellUnusable(const OpenedFile& file) const
    {
        if (file.otherType != 0) {
            EraseReport report = Reported(EraseOutcome::NotRegularFile);
            report.fileType = file.otherType;
            return Tell(report);
        }
        EraseReport report = Reported(EraseOutcome::Refused, file.refusal);
        report.errorNumber = file.refusalError;
        return Tell(report);
    }

    // Runs `work`, turning an I/O error or a cancellation into its report.
    // `onCancel` runs first on a cancellation (to sync what was written).
    template <class Work, class OnCancel> EraseOutcome Guard(Work work, OnCancel onCancel) const
    {
        try {
            return work();
        } catch (const EraseCancelled&) {
            onCancel();
            return Tell(EraseOutcome::Cancelled);
        } catch (const FileChanged& changed) {
            return Tell(EraseOutcome::Interrupted, changed.reason);
        } catch (const std::system_error& error) {
            return TellError(error.code().value());
        }
    }

private:
    EraseMethod m_method;
    const EraseOptions& m_options;
    std::string m_path;
    int m_passCount;
    std::optional<ChaChaGenerator> m_ownGenerator;
};

// The file as a stream of the writers: the bytes of a pass are gathered into
// large blocks and written at their offsets, never past the file's length.
class FileOverwriter final : public OverwriteStream
{
public:
    FileOverwriter(const fs::path& path, const OpenedFile& file, const Session& session)
        : m_path(path), m_file(file), m_fd(file.fd.Get()), m_length(file.length), m_session(session)
    {
        m_buffer.reserve(kIoBlockSize);
    }

    void BeginPass(int pass)
    {
        m_pass = pass;
        m_position = 0;
        m_buffer.clear();
        m_session.Report(EraseStage::Overwriting, pass, 0.0);
    }

    void Write(std::span<const std::uint8_t> bytes) override
    {
        if (static_cast<std::int64_t>(bytes.size()) >
            m_length - m_position - static_cast<std::int64_t>(m_buffer.size())) {
            throw std::logic_error("an overwrite pass would extend the file");
        }
        while (!bytes.empty()) {
            const std::size_t room = kIoBlockSize - m_buffer.size();
            const std::size_t taken = std::min(room, bytes.size());
            m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.begin() + taken);
            bytes = bytes.subspan(taken);
            if (m_buffer.size() == kIoBlockSize) {
                WriteBuffer();
            }
        }
    }

    // The pass reaches the device before anything else happens: without the
    // data sync the page cache would merge all passes into one disk write.
    // Its pages are then dropped, so that a read-back comes from the device.
    void EndPass()
    {
        WriteBuffer();
        if (m_position != m_length) {
            throw std::logic_error("an overwrite pass did not cover the file");
        }
        Sync();
        m_file.CheckLength();
        m_session.Report(EraseStage::Overwriting, m_pass, 1.0);
        if (EraseProbe* probe = m_session.Probe()) {
            probe->PassDone(m_pass, m_path);
        }
    }

    // After a cancellation: what was written so far is made durable; errors
    // change nothing for the user, who keeps the file either way.
    void SyncWritten() noexcept
    {
        try {
            WriteBufferWithoutCancel();
        } catch (...) {
        }
        ::fdatasync(m_fd);
    }

private:
    void Sync()
    {
        if (::fdatasync(m_fd) != 0) {
            ThrowErrno(errno);
        }
        ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_DONTNEED);
    }

    void WriteBuffer()
    {
        const bool wrote = !m_buffer.empty();
        WriteBufferWithoutCancel();
        if (wrote) {
            m_session.Report(EraseStage::Overwriting, m_pass, Fraction());
            m_session.ThrowIfCancelled();
        }
    }

    void WriteBufferWithoutCancel()
    {
        std::size_t done = 0;
        while (done < m_buffer.size()) {
            if (EraseProbe* probe = m_session.Probe()) {
                if (const int fault = probe->WriteFault(m_pass, m_position); fault != 0) {
                    ThrowErrno(fault);
                }
            }
            const ssize_t written =
                ::pwrite(m_fd, m_buffer.data() + done, m_buffer.size() - done, m_position);
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                ThrowErrno(errno);
            }
            if (written == 0) {
                ThrowErrno(EIO);
            }
            done += static_cast<std::size_t>(written);
            m_position += written;
        }
        m_buffer.clear();
    }

    double Fraction() const
    {
        return m_length == 0 ? 1.0
                             : static_cast<double>(m_position) / static_cast<double>(m_length);
    }

    fs::path m_path;
    const OpenedFile& m_file;
    int m_fd;
    std::int64_t m_length;
    const Session& m_session;
    int m_pass = 0;
    // The file offset of the buffer's first byte.
    std::int64_t m_position = 0;
    std::vector<std::uint8_t> m_buffer;
};

// Reads the file back and compares it with the regenerated random pass.
bool MatchesRandomPass(int fd, const RandomPassRecord& pass, const Session& session)
{
    const std::unique_ptr<ByteGenerator> expectedBytes = pass.Regenerate();
    std::vector<std::uint8_t> read(kIoBlockSize);
    std::vector<std::uint8_t> expected(kIoBlockSize);
    const std::int64_t length = pass.Count();
    session.Report(EraseStage::Verifying, 0, length == 0 ? 1.0 : 0.0);
    for (std::int64_t offset = 0; offset < length;) {
        const auto size =
            static_cast<std::size_t>(std::min<std::int64_t>(length - offset, kIoBlockSize));
        std::size_t got = 0;
        while (got < size) {
            const ssize_t count =
                ::pread(fd, read.data() + got, size - got, offset + static_cast<std::int64_t>(got));
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                ThrowErrno(errno);
            }
            if (count == 0) {
                return false; // the file became shorter
            }
            got += static_cast<std::size_t>(count);
        }
        expectedBytes->Fill(std::span(expected).first(size));
        if (std::memcmp(read.data(), expected.data(), size) != 0) {
            return false;
        }
        offset += static_cast<std::int64_t>(size);
        session.Report(EraseStage::Verifying, 0,
                       static_cast<double>(offset) / static_cast<double>(length));
        session.ThrowIfCancelled();
    }
    return true;
}

// Deletes the file by its name in its folder, once the name is checked to
// still lead to it, and makes the deletion durable. The file stays open, so
// that nothing else can take its inode meanwhile.
void DeleteByName(const OpenedFile& file, const std::string& entry, const fs::path& path,
                  const Session& session)
{
    file.CheckLength();
    file.CheckName(entry);
    if (EraseProbe* probe = session.Probe()) {
        probe->BeforeDelete(path);
    }
    if (::unlinkat(file.entry.folder.Get(), entry.c_str(), 0) != 0) {
        ThrowErrno(errno);
    }
    SyncFolder(file.entry.folder.Get());
}

// The one-pass and DoD methods share everything but their passes.
template <class Passes>
EraseOutcome OverwriteAndDelete(EraseMethod method, const fs::path& path,
                                const EraseOptions& options, Passes passes)
{
    Session session(method, options, path.string());
    std::optional<OpenedFile> file;
    std::optional<FileOverwriter> overwriter;
    return session.Guard(
        [&] {
            const std::optional<UniqueFd> place = OpenPlace(path);
            if (!place) {
                return session.Tell(EraseOutcome::NotFound);
            }
            file.emplace(OpenInPlace(path, *place));
            if (!file->Usable()) {
                return session.TellUnusable(*file);
            }
            const fs::path reached = SpelledPath(*file, file->entry.name);
            overwriter.emplace(reached, *file, session);
            if (!passes(*overwriter, file->fd.Get(), file->length, session)) {
                CloseOrThrow(file->fd);
                return session.Tell(EraseOutcome::VerificationFailed);
            }
            DeleteByName(*file, file->entry.name, reached, session);
            CloseOrThrow(file->fd);
            return session.Tell(EraseOutcome::Erased);
        },
        [&] {
            if (overwriter) {
                overwriter->SyncWritten();
            }
        });
}

// Renames the file to a random name that no file has and returns that name;
// nothing when every name drawn was taken.
std::optional<std::string> RenameToRandomName(int folder, const std::string& current,
                                              const Session& session)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = RandomFileName(session.NameBytes());
        const int failure = RenameNoReplace(folder, current, name);
        if (failure == 0) {
            return name;
        }
        if (failure != EEXIST) {
            ThrowErrno(failure);
        }
    }
    return std::nullopt;
}

// The thirty renames and the one back of the Schneier method, then the
// deletion. `current` follows the file's name as it changes.
EraseOutcome RenameAndDelete(const OpenedFile& file, std::string& current, const Session& session)
{
    // A name clash stops the renames: the file is deleted under the name it
    // has then, rather than left overwritten under a random one.
    const auto deleteHere = [&](EraseReason reason) {
        DeleteByName(file, current, SpelledPath(file, current), session);
        EraseReport report = session.Reported(EraseOutcome::Erased, reason);
        report.finalName = current;
        return session.Tell(report);
    };
    for (int rename = 1; rename <= kRandomRenames + 1; ++rename) {
        session.ThrowIfCancelled();
        file.CheckName(current);
        std::string next = file.entry.name;
        if (rename <= kRandomRenames) {
            std::optional<std::string> drawn =
                RenameToRandomName(file.entry.folder.Get(), current, session);
            if (!drawn) {
                return deleteHere(EraseReason::RandomNamesTaken);
            }
            next = std::move(*drawn);
        } else if (const int failure =
                       RenameNoReplace(file.entry.folder.Get(), current, file.entry.name);
                   failure == EEXIST) {
            return deleteHere(EraseReason::OriginalNameTaken);
        } else if (failure != 0) {
            ThrowErrno(failure);
        }
        SyncFolder(file.entry.folder.Get());
        if (EraseProbe* probe = session.Probe()) {
            probe->Renamed(SpelledPath(file, current), SpelledPath(file, next));
        }
        current = next;
        session.Report(EraseStage::Renaming, rename,
                       static_cast<double>(rename) / (kRandomRenames + 1));
    }
    // The file is still open: deleting an open file is allowed here.
    DeleteByName(file, file.entry.name, SpelledPath(file, file.entry.name), session);
    return session.Tell(EraseOutcome::Erased);
}

} // namespace

EraseOutcome SecureDeleteSSD(const fs::path& path, const EraseOptions& options)
{
    return OverwriteAndDelete(EraseMethod::OnePass, path, options,
                              [](FileOverwriter& file, int, std::int64_t length, Session& session) {
                                  file.BeginPass(1);
                                  WriteRandomPattern(file, length, session.Generator());
                                  file.EndPass();
                                  return true;
                              });
}

EraseOutcome DoDSecureDelete7Passes(const fs::path& path, const EraseOptions& options)
{
    return OverwriteAndDelete(
        EraseMethod::DoD, path, options,
        [](FileOverwriter& file, int fd, std::int64_t length, Session& session) {
            constexpr std::array<int, kSevenPasses> kPatterns{0x00, 0xFF, -1, 0x00, 0x00, 0xFF, -1};
            RandomPassRecord lastRandom;
            for (int pass = 1; pass <= kSevenPasses; ++pass) {
                file.BeginPass(pass);
                const int pattern = kPatterns[static_cast<std::size_t>(pass - 1)];
                if (pattern < 0) {
                    lastRandom = WriteRandomPattern(file, length, session.Generator());
                } else {
                    WritePattern(file, length, static_cast<std::uint8_t>(pattern));
                }
                file.EndPass();
            }
            return MatchesRandomPass(fd, lastRandom, session);
        });
}

EraseOutcome SecureEraseFile(const fs::path& file, const EraseOptions& options)
{
    Session session(EraseMethod::Schneier, options, file.string());
    std::optional<OpenedFile> opened;
    std::optional<FileOverwriter> overwriter;
    std::string current;
    return session.Guard(
        [&] {
            const std::optional<UniqueFd> place = OpenPlace(file);
            if (!place) {
                return session.Tell(EraseOutcome::NotFound);
            }
            opened.emplace(OpenInPlace(file, *place));
            if (!opened->Usable()) {
                return session.TellUnusable(*opened);
            }
            current = opened->entry.name;
            const std::int64_t length = opened->length;
            overwriter.emplace(SpelledPath(*opened, current), *opened, session);
            // The table's entries (p - 1) mod 4 for passes 1, 2, 4, 5.
            constexpr std::array<int, kSevenPasses> kPatterns{0x55, 0xAA, -1, 0xAA, 0x55, -1, -1};
            for (int pass = 1; pass <= kSevenPasses; ++pass) {
                overwriter->BeginPass(pass);
                const int pattern = kPatterns[static_cast<std::size_t>(pass - 1)];
                if (pattern < 0) {
                    WriteRandomPatternBS(*overwriter, length, session.Generator());
                } else {
                    WritePatternBS(*overwriter, length, static_cast<std::uint8_t>(pattern));
                }
                overwriter->EndPass();
            }
            return RenameAndDelete(*opened, current, session);
        },
        [&] {
            if (overwriter) {
                overwriter->SyncWritten();
            }
            // A file cancelled while renamed gets its own name back, if that
            // name is still free and the current one still leads to it.
            if (opened && current != opened->entry.name && opened->NameLeadsHere(current) &&
                RenameNoReplace(opened->entry.folder.Get(), current, opened->entry.name) == 0) {
                SyncFolder(opened->entry.folder.Get());
            }
        });
}

EraseOutcome EraseWith(EraseMethod method, const fs::path& file, const EraseOptions& options)
{
    switch (method) {
    case EraseMethod::OnePass:
        return SecureDeleteSSD(file, options);
    case EraseMethod::DoD:
        return DoDSecureDelete7Passes(file, options);
    case EraseMethod::Schneier:
        return SecureEraseFile(file, options);
    }
    return EraseOutcome::Failed;
}

std::string RandomFileName(const std::array<std::uint8_t, 20>& bytes)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string name;
    name.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        name += kDigits[byte >> 4];
        name += kDigits[byte & 0x0F];
    }
    return name;
}

} // namespace ombrelis::filetools
