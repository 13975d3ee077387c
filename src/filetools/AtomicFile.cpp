#include "filetools/AtomicFile.h"

#include "filetools/FolderEntry.h"
#include "filetools/KeptAccess.h"
#include "filetools/RefusalPolicy.h"
#include "filetools/TemporaryFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ombrelis::filetools {

using namespace detail;

namespace {

namespace fs = std::filesystem;

fs::path FolderOf(const fs::path& target)
{
    const fs::path folder = target.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Errors that say the folder, not the file, stands in the way.
bool IsFolderError(int errorNumber)
{
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS ||
           errorNumber == ENOENT || errorNumber == ENOTDIR;
}

// Returns 0 or the errno of the failing write().
int WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return EIO;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

mode_t CurrentUmask()
{
    // There is no call that only reads the mask; setting it back at once keeps
    // the window tiny, and files are written from a single thread.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The permission bits the written file ends with, and the owner to keep when
// the target already exists.
struct TargetAttributes
{
    mode_t permissions = 0;
    std::optional<std::pair<uid_t, gid_t>> owner;
    // Set when the existing target must not be replaced.
    WriteRefusal refusal = WriteRefusal::None;
};

// Whether the path's folder, rather than the file, stopped the kernel's walk:
// it cannot be reached, or not searched.
bool FolderStandsInTheWay(const fs::path& path)
{
    const int folder = ::open(FolderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return true;
    }
    const bool searchable = ::faccessat(folder, ".", X_OK, AT_EACCESS) == 0;
    ::close(folder);
    return !searchable;
}

WriteResult Success()
{
    return {true, {}, 0, {}};
}

} // namespace

struct AtomicFileWriter::State
{
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State()
    {
        if (direct >= 0) {
            ::close(direct);
        }
    }

    // The path as the caller named it, links unresolved.
    fs::path given;
    // Where the file is, or is to be created; it outlives `temporary`, which
    // lives in its folder.
    FolderEntry entry;
    // Set when an existing regular file is replaced: its status when opened.
    std::optional<struct stat> replaced;
    // What the replaced file must still be at the rename (ReplaceOnlyIf).
    std::optional<FileState> required;
    TargetAttributes attributes;
    TemporaryFile temporary;
    // A special file written into, when the target is one.
    int direct = -1;
    bool special = false;
    bool waitForReader = true;
    // The errno of the first failure, which every later call reports.
    int error = 0;
    WriteRefusal refusal = WriteRefusal::None;
    bool folderAtFault = false;
    bool committed = false;

    bool Failed() const { return error != 0 || refusal != WriteRefusal::None; }
    bool Opened() const { return direct >= 0 || temporary.Exists(); }
    int Descriptor() const { return direct >= 0 ? direct : temporary.Descriptor(); }

    WriteResult Fail(int errorNumber, bool folderStep = false)
    {
        if (errorNumber == kRefused) {
            return Refuse(WriteRefusal::AccessNotKept);
        }
        if (errorNumber == kEntryIsAnotherFile) {
            return Refuse(WriteRefusal::ChangedMeanwhile);
        }
        error = errorNumber;
        folderAtFault = folderStep && IsFolderError(errorNumber);
        temporary.Discard();
        return Report();
    }

    WriteResult Refuse(WriteRefusal why)
    {
        refusal = why;
        temporary.Discard();
        return Report();
    }

    WriteResult Report() const
    {
        if (refusal != WriteRefusal::None) {
            return {false, {}, 0, refusal};
        }
        if (error == 0) {
            return Success();
        }
        return {false, folderAtFault ? FolderOf(entry.spelled) : fs::path(), error, {}};
    }

    // Returns 0, kEntryIsAnotherFile or an errno, with folderAtFault telling
    // whose the errno is; a refusal is left in attributes.refusal.
    int Open()
    {
        // The kernel walks the path, links and all, with every protection it
        // applies; O_PATH needs no right on the file and opens no device.
        entry.spelled = given;
        UniqueFd place(::open(given.c_str(), O_PATH | O_CLOEXEC));
        if (place.Get() < 0) {
            const int failure = errno;
            if (failure == ENOENT) {
                return OpenNew();
            }
            folderAtFault = FolderStandsInTheWay(given);
            return failure;
        }
        struct stat status
        {
        };
        if (::fstat(place.Get(), &status) != 0) {
            return errno;
        }
        if (S_ISDIR(status.st_mode)) {
            return EISDIR;
        }
        if (!S_ISREG(status.st_mode)) {
            return OpenSpecial();
        }
        if (const int located = LocateEntry(given, status, entry); located != 0) {
            folderAtFault = located != kEntryIsAnotherFile;
            return located;
        }
        if (required && !(*required == StateOf(status))) {
            return kEntryIsAnotherFile;
        }
        replaced = status;
        attributes.permissions = status.st_mode & 07777;
        attributes.owner = std::pair{status.st_uid, status.st_gid};
        attributes.refusal =
            RefusalFor(entry.folder.Get(), entry.name.c_str(), AT_SYMLINK_NOFOLLOW, status);
        if (attributes.refusal != WriteRefusal::None) {
            return 0;
        }
        openedFile = std::move(place);
        folderAtFault = true;
        return temporary.CreateIn(entry.folder.Get(), entry.name);
    }

    // A missing file, or a dangling link: created where the kernel would.
    int OpenNew()
    {
        folderAtFault = true;
        if (required) {
            return kEntryIsAnotherFile;
        }
        if (const int located = LocateNewEntry(given, entry); located != 0) {
            return located == EEXIST ? kEntryIsAnotherFile : located;
        }
        attributes.permissions = 0666 & ~CurrentUmask();
        return temporary.CreateIn(entry.folder.Get(), entry.name);
    }

    int OpenSpecial()
    {
        special = true;
        const int blocking = waitForReader ? 0 : O_NONBLOCK;
        direct = ::open(given.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | blocking);
        if (direct < 0) {
            return errno;
        }
        if (blocking != 0) {
            ::fcntl(direct, F_SETFL, ::fcntl(direct, F_GETFL) & ~O_NONBLOCK);
        }
        return 0;
    }

    // Returns 0, kRefused, kEntryIsAnotherFile or the errno of the failing step.
    int FlushAndRename()
    {
        const int descriptor = temporary.Descriptor();
        if (::fsync(descriptor) != 0) {
            return errno;
        }
        if (attributes.owner) {
            if (const int failure = KeepAccess(descriptor); failure != 0) {
                return failure;
            }
        } else if (::fchmod(descriptor, attributes.permissions) != 0) {
            return errno;
        }
        return temporary.CommitTo(replaced.has_value(), [this] { return StillTheOriginal(); });
    }

    // The name must still lead to the file opened (and, for ReplaceOnlyIf,
    // that file be unchanged), or another process's file would be replaced.
    int StillTheOriginal() const
    {
        struct stat now
        {
        };
        if (!EntryIs(entry.folder.Get(), entry.name, *replaced, now) ||
            (required && !(*required == StateOf(now)))) {
            return kEntryIsAnotherFile;
        }
        return 0;
    }

    // The replaced file's owner, group, mode and extended attributes.
    int KeepAccess(int descriptor) const
    {
        const auto [owner, group] = *attributes.owner;
        if (::fchown(descriptor, owner, group) != 0) {
            // Only a privileged process may give a file away; a file that
            // would change hands or group is not written.
            struct stat now
            {
            };
            if (::fstat(descriptor, &now) != 0) {
                return errno;
            }
            if (now.st_uid != owner || now.st_gid != group) {
                return kRefused;
            }
        }
        if (::fchmod(descriptor, attributes.permissions) != 0) {
            return errno;
        }
        // Read through a descriptor of its own only if it is the same file.
        UniqueFd readable(::openat(entry.folder.Get(), entry.name.c_str(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat status
        {
        };
        if (readable.Get() >= 0 &&
            (::fstat(readable.Get(), &status) != 0 || status.st_dev != replaced->st_dev ||
             status.st_ino != replaced->st_ino)) {
            return kEntryIsAnotherFile;
        }
        return CopyExtendedAttributes(AttributeSource(readable.Get(), openedFile.Get()),
                                      descriptor);
    }

    // The replaced file as the kernel's walk opened it (O_PATH).
    UniqueFd openedFile;
};

FileState StateOf(const struct stat& status)
{
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

AtomicFileWriter::AtomicFileWriter(fs::path path, bool waitForReader)
    : m_state(std::make_unique<State>())
{
    m_state->waitForReader = waitForReader;
    m_state->given = std::move(path);
}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&&) noexcept = default;
AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&&) noexcept = default;
AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::ReplaceOnlyIf(const FileState& original)
{
    m_state->required = original;
}

WriteResult AtomicFileWriter::Write(std::string_view bytes)
{
    State& state = *m_state;
    if (state.Failed() || state.committed) {
        return state.Failed() ? state.Report() : WriteResult{false, {}, EBADF, {}};
    }
    if (!state.Opened()) {
        if (const int failure = state.Open(); failure != 0) {
            return state.Fail(failure, state.folderAtFault);
        }
        if (state.attributes.refusal != WriteRefusal::None) {
            return state.Refuse(state.attributes.refusal);
        }
    }
    if (const int failure = WriteAll(state.Descriptor(), bytes); failure != 0) {
        return state.Fail(failure);
    }
    return Success();
}

WriteResult AtomicFileWriter::Commit()
{
    if (const WriteResult opened = Write({}); !opened.ok) {
        return opened;
    }
    State& state = *m_state;
    if (state.direct >= 0) {
        if (::close(std::exchange(state.direct, -1)) != 0 && errno != EINTR) {
            return state.Fail(errno);
        }
        state.committed = true;
        return Success();
    }
    if (const int failure = state.FlushAndRename(); failure != 0) {
        // Only linking or renaming into the folder fails with these errors here.
        return state.Fail(failure, true);
    }
    state.committed = true;
    SyncFolder(state.entry.folder.Get());
    return Success();
}

WriteResult WriteFileAtomically(const fs::path& path, std::string_view bytes)
{
    // The window's writes: nothing may keep the interface waiting.
    AtomicFileWriter writer(path, false);
    if (WriteResult written = writer.Write(bytes); !written.ok) {
        return written;
    }
    return writer.Commit();
}

} // namespace ombrelis::filetools
