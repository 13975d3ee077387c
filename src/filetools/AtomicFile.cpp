#include "filetools/AtomicFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ombrelis::filetools {
namespace {

namespace fs = std::filesystem;

fs::path FolderOf(const fs::path& target)
{
    const fs::path folder = target.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// ---- Named temporary files to remove on a signal ----------------------------------
//
// A fixed table that a signal handler may read: a slot's path is written
// before the slot is marked used, and the mark is cleared before the path is
// reused. Only the main thread registers.

constexpr std::size_t kSignalSlots = 16;
constexpr std::size_t kSignalPathCapacity = 4096;

struct SignalSlot
{
    std::array<char, kSignalPathCapacity> path{};
    volatile std::sig_atomic_t used = 0;
};

std::array<SignalSlot, kSignalSlots> g_signalSlots{};

// Returns the slot, or -1 when the path cannot be registered (the file then
// only goes on normal exits).
int RegisterForSignals(const std::string& path)
{
    if (path.size() >= kSignalPathCapacity) {
        return -1;
    }
    for (std::size_t index = 0; index < g_signalSlots.size(); ++index) {
        SignalSlot& slot = g_signalSlots[index];
        if (slot.used == 0) {
            std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
            std::atomic_signal_fence(std::memory_order_seq_cst);
            slot.used = 1;
            return static_cast<int>(index);
        }
    }
    return -1;
}

void UnregisterForSignals(int slot)
{
    if (slot >= 0) {
        g_signalSlots[static_cast<std::size_t>(slot)].used = 0;
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
}

extern "C" void RemoveTemporaryFilesAndStop(int signalNumber)
{
    const int savedErrno = errno;
    for (SignalSlot& slot : g_signalSlots) {
        if (slot.used != 0) {
            ::unlink(slot.path.data());
        }
    }
    errno = savedErrno;
    // The handler was reset on entry: the signal, blocked until we return,
    // then ends the process as it would have without us.
    ::raise(signalNumber);
}

// Whether a file opened with O_TMPFILE can later be given a name through
// /proc, which needs no privilege (unlike linkat with AT_EMPTY_PATH).
bool CanNameUnnamedFiles()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}

std::string DescriptorPath(int descriptor)
{
    return "/proc/self/fd/" + std::to_string(descriptor);
}

// Errors that say the folder, not the file, stands in the way.
bool IsFolderError(int errorNumber)
{
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS ||
           errorNumber == ENOENT || errorNumber == ENOTDIR;
}

// Owns the temporary file until it has been renamed over the target; on any
// early exit it closes and unlinks it, so no stray file is left behind.
class TemporaryFile
{
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { Discard(); }

    // Creates an unnamed file in the target's folder where the file system
    // allows it, else "<folder>/.<name>.XXXXXX"; returns 0 or an errno.
    int CreateBeside(const fs::path& target)
    {
        if (CanNameUnnamedFiles()) {
            m_descriptor = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
            if (m_descriptor >= 0) {
                return 0;
            }
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                return errno;
            }
        }
        return CreateNamed(target);
    }

    void Discard()
    {
        Close();
        ForgetName(true);
    }

    bool Exists() const { return m_descriptor >= 0 || !m_path.empty(); }
    int Descriptor() const { return m_descriptor; }

    // Returns 0 or the errno of the failing close().
    int Close()
    {
        if (m_descriptor < 0) {
            return 0;
        }
        return ::close(std::exchange(m_descriptor, -1)) == 0 ? 0 : errno;
    }

    // Puts the file in place of the target; returns 0 or an errno. Afterwards
    // the file is the target's and no longer removed.
    int CommitTo(const fs::path& target)
    {
        if (m_path.empty()) {
            if (const int failure = NameUnnamed(target); failure != 0) {
                return failure;
            }
            if (m_path.empty()) {
                return Close(); // linked straight to the target's name
            }
        }
        if (const int failure = Close(); failure != 0) {
            return failure;
        }
        if (::rename(m_path.c_str(), target.c_str()) != 0) {
            return errno;
        }
        ForgetName(false);
        return 0;
    }

private:
    int CreateNamed(const fs::path& target)
    {
        std::string name = NamePattern(target);
        m_descriptor = ::mkstemp(name.data());
        if (m_descriptor < 0) {
            return errno;
        }
        ::fcntl(m_descriptor, F_SETFD, FD_CLOEXEC);
        Name(std::move(name));
        return 0;
    }

    // Gives the unnamed file the target's name when the target does not exist
    // yet, or else a temporary name beside it for the rename.
    int NameUnnamed(const fs::path& target)
    {
        const std::string source = DescriptorPath(m_descriptor);
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            // mkstemp finds a free name; the link then takes it over.
            std::string name = NamePattern(target);
            const int placeholder = ::mkstemp(name.data());
            if (placeholder < 0) {
                return errno;
            }
            ::close(placeholder);
            ::unlink(name.c_str());
            if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                Name(std::move(name));
                return 0;
            }
            if (errno != EEXIST) {
                return errno;
            }
        }
        return EEXIST;
    }

    static std::string NamePattern(const fs::path& target)
    {
        std::string name = ".";
        name += target.filename().string();
        name += ".XXXXXX";
        return (FolderOf(target) / name).string();
    }

    void Name(std::string path)
    {
        m_path = std::move(path);
        m_signalSlot = RegisterForSignals(m_path);
    }

    void ForgetName(bool remove)
    {
        if (m_path.empty()) {
            return;
        }
        UnregisterForSignals(std::exchange(m_signalSlot, -1));
        if (remove) {
            ::unlink(m_path.c_str());
        }
        m_path.clear();
    }

    int m_descriptor = -1;
    std::string m_path;
    int m_signalSlot = -1;
};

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

// Why an existing regular file must not be replaced, or None.
WriteRefusal RefusalFor(const fs::path& target, const struct stat& status)
{
    if (status.st_nlink > 1) {
        return WriteRefusal::OtherNames;
    }
    // As an editor would: a file the user may not write is not replaced just
    // because its folder is writable. Other failures (a read-only file
    // system) are the writing's to report.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES) {
        return WriteRefusal::ReadOnly;
    }
    return WriteRefusal::None;
}

// Returns 0 with the attributes filled in, or an errno.
int ReadTargetAttributes(const fs::path& target, TargetAttributes& attributes)
{
    struct stat status
    {
    };
    if (::stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            return errno;
        }
        attributes.permissions = 0666 & ~CurrentUmask();
        return 0;
    }
    if (S_ISDIR(status.st_mode)) {
        return EISDIR;
    }
    attributes.permissions = status.st_mode & 07777;
    attributes.owner = std::pair{status.st_uid, status.st_gid};
    attributes.refusal = RefusalFor(target, status);
    return 0;
}

// Returned instead of an errno when the write must be refused.
constexpr int kRefused = -1;

// Namespaces the process may be unable to set without that widening access:
// security labels and trusted attributes need privileges a user lacks.
bool OptionalAttribute(std::string_view name)
{
    return name.starts_with("security.") || name.starts_with("trusted.");
}

// Reads a list or a value whose size may change between the two calls.
template <class Call> int ReadSized(std::vector<char>& buffer, Call call)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) {
            return errno;
        }
        buffer.resize(static_cast<std::size_t>(size));
        const ssize_t got = call(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE) {
            return errno;
        }
    }
    return ERANGE;
}

// Gives the replacement the extended attributes of the file it replaces,
// its POSIX ACL (system.posix_acl_access) included, and no ACL it did not
// have (a folder's default ACL would otherwise add one). Returns 0, an errno,
// or kRefused when an attribute that governs access cannot be carried over.
int CopyExtendedAttributes(const fs::path& from, int to)
{
    std::vector<char> names;
    const int listed = ReadSized(names, [&](char* buffer, std::size_t size) {
        return ::llistxattr(from.c_str(), buffer, size);
    });
    if (listed == ENOTSUP) {
        names.clear();
    } else if (listed != 0) {
        return listed;
    }
    constexpr std::string_view kAccessAcl = "system.posix_acl_access";
    bool aclCopied = false;
    std::vector<char> value;
    for (std::size_t start = 0; start < names.size();) {
        const std::string name(names.data() + start);
        start += name.size() + 1;
        const int read = ReadSized(value, [&](char* buffer, std::size_t size) {
            return ::lgetxattr(from.c_str(), name.c_str(), buffer, size);
        });
        if (read == ENODATA || (read != 0 && OptionalAttribute(name))) {
            continue;
        }
        if (read != 0) {
            return read;
        }
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
            if (OptionalAttribute(name) &&
                (errno == EPERM || errno == EACCES || errno == ENOTSUP)) {
                continue;
            }
            return kRefused;
        }
        aclCopied = aclCopied || name == kAccessAcl;
    }
    if (!aclCopied && ::fremovexattr(to, kAccessAcl.data()) != 0 && errno != ENODATA &&
        errno != ENOTSUP) {
        return kRefused;
    }
    return 0;
}

// The English reason for a refusal, for callers that show the error text.
std::string RefusalReason(WriteRefusal refusal)
{
    switch (refusal) {
    case WriteRefusal::None:
        break;
    case WriteRefusal::OtherNames:
        return "the file has other names (hard links); changing it under one name would leave "
               "the others unchanged";
    case WriteRefusal::ReadOnly:
        return "the file is read-only";
    case WriteRefusal::AccessNotKept:
        return "its owner, group, ACL or extended attributes could not be kept on a "
               "replacement, so it was left as it was";
    case WriteRefusal::NotRegularFile:
        return "not a regular file";
    }
    return {};
}

// Writing through a symbolic link replaces the file it points to, not the
// link; a dangling link gets the file it names, as editors do.
fs::path ResolveLinks(const fs::path& path)
{
    constexpr int kMaxLinks = 40; // the kernel's own limit
    fs::path resolved = path;
    for (int followed = 0; followed < kMaxLinks; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(resolved, error))) {
            return resolved;
        }
        const fs::path target = fs::read_symlink(resolved, error);
        if (error) {
            return resolved;
        }
        resolved = target.is_absolute() ? target : resolved.parent_path() / target;
    }
    return path; // a loop: the write then fails with ELOOP, naming the path given
}

// Makes the rename itself durable; a folder that cannot be synced costs only
// durability, never content, so failures are ignored.
void SyncFolderOf(const fs::path& target)
{
    const int descriptor = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

WriteResult Success()
{
    return {true, {}, {}, 0, {}};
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
    fs::path target;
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
            return {false, RefusalReason(refusal), {}, 0, refusal};
        }
        if (error == 0) {
            return Success();
        }
        return {
            false, std::strerror(error), folderAtFault ? FolderOf(target) : fs::path(), error, {}};
    }

    // Returns 0 or an errno; a refusal is left in attributes.refusal.
    int Open()
    {
        // stat follows every link, /proc's own included (/dev/stdout).
        struct stat status
        {
        };
        if (::stat(given.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
            !S_ISDIR(status.st_mode)) {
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
        if (const int failure = ReadTargetAttributes(target, attributes); failure != 0) {
            return failure;
        }
        if (attributes.refusal != WriteRefusal::None) {
            return 0;
        }
        if (target.filename().empty()) {
            return ENOENT;
        }
        return temporary.CreateBeside(target);
    }

    // Returns 0, kRefused or the errno of the failing step.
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
        return temporary.CommitTo(target);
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
        return CopyExtendedAttributes(target, descriptor);
    }
};

AtomicFileWriter::AtomicFileWriter(fs::path path, bool waitForReader)
    : m_state(std::make_unique<State>())
{
    m_state->waitForReader = waitForReader;
    m_state->target = ResolveLinks(path);
    m_state->given = std::move(path);
}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&&) noexcept = default;
AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&&) noexcept = default;
AtomicFileWriter::~AtomicFileWriter() = default;

WriteResult AtomicFileWriter::Write(std::string_view bytes)
{
    State& state = *m_state;
    if (state.Failed() || state.committed) {
        return state.Failed() ? state.Report()
                              : WriteResult{false, std::strerror(EBADF), {}, EBADF, {}};
    }
    if (!state.Opened()) {
        if (const int failure = state.Open(); failure != 0) {
            return state.Fail(failure, !state.special);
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
    SyncFolderOf(state.target);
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

std::string_view RefusalMessage(WriteRefusal refusal)
{
    switch (refusal) {
    case WriteRefusal::None:
        break;
    case WriteRefusal::OtherNames:
        return "Ce fichier porte d'autres noms (liens physiques) : le modifier sous un seul nom "
               "laisserait les autres inchangés. Il n'a pas été modifié.";
    case WriteRefusal::ReadOnly:
        return "Ce fichier est en lecture seule : il n'a pas été modifié.";
    case WriteRefusal::AccessNotKept:
        return "Le propriétaire, le groupe, les droits d'accès ou les attributs étendus de ce "
               "fichier ne peuvent pas être conservés : il n'a pas été modifié.";
    case WriteRefusal::NotRegularFile:
        return "Ce n'est pas un fichier ordinaire (périphérique, tube nommé ou socket) : il n'a "
               "pas été modifié.";
    }
    return {};
}

WriteResult CheckRewritable(const fs::path& path)
{
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) != 0) {
        const int error = errno;
        return {false, std::strerror(error), {}, error, {}};
    }
    if (S_ISDIR(status.st_mode)) {
        return {false, std::strerror(EISDIR), {}, EISDIR, {}};
    }
    WriteRefusal refusal = WriteRefusal::NotRegularFile;
    if (S_ISREG(status.st_mode)) {
        refusal = RefusalFor(path, status);
    }
    if (refusal != WriteRefusal::None) {
        return {false, RefusalReason(refusal), {}, 0, refusal};
    }
    return Success();
}

void RemoveTemporaryFilesOnSignals()
{
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        struct sigaction current
        {
        };
        if (::sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action
        {
        };
        action.sa_handler = RemoveTemporaryFilesAndStop;
        ::sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

} // namespace ombrelis::filetools
