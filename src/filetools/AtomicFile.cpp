#include "filetools/AtomicFile.h"

#include "filetools/FolderEntry.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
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
// A fixed table that a signal handler may read: a slot's folder and name are
// written before the slot is marked used, and the mark is cleared before they
// are reused. Only the main thread registers.

constexpr std::size_t kSignalSlots = 16;
constexpr std::size_t kSignalNameCapacity = NAME_MAX + 1;

struct SignalSlot
{
    int folder = -1;
    std::array<char, kSignalNameCapacity> name{};
    volatile std::sig_atomic_t used = 0;
};

std::array<SignalSlot, kSignalSlots> g_signalSlots{};

// Returns the slot, or -1 when the file cannot be registered (it then only
// goes on normal exits).
int RegisterForSignals(int folder, const std::string& name)
{
    if (name.size() >= kSignalNameCapacity) {
        return -1;
    }
    for (std::size_t index = 0; index < g_signalSlots.size(); ++index) {
        SignalSlot& slot = g_signalSlots[index];
        if (slot.used == 0) {
            slot.folder = folder;
            std::memcpy(slot.name.data(), name.c_str(), name.size() + 1);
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
            ::unlinkat(slot.folder, slot.name.data(), 0);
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

// ".NAME.XXXXXX" with six random letters or digits.
std::string TemporaryName(const std::string& target)
{
    constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = "." + target + ".";
    for (int letter = 0; letter < 6; ++letter) {
        name += kLetters[::arc4random_uniform(static_cast<std::uint32_t>(kLetters.size()))];
    }
    return name;
}

// Free names are drawn again on a clash; this many clashes mean something else.
constexpr int kNameAttempts = 100;

// Owns the temporary file until it has been renamed over the target; on any
// early exit it closes and unlinks it, so no stray file is left behind. It
// lives in the target's folder, reached through the folder's descriptor.
class TemporaryFile
{
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { Discard(); }

    // Creates an unnamed file in `folder` where the file system allows it,
    // else ".<target>.XXXXXX" there; returns 0 or an errno. `folder` must
    // stay open as long as this object.
    int CreateIn(int folder, const std::string& target)
    {
        m_folder = folder;
        m_target = target;
        if (CanNameUnnamedFiles()) {
            m_descriptor = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
            if (m_descriptor >= 0) {
                return 0;
            }
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                return errno;
            }
        }
        return CreateNamed();
    }

    void Discard()
    {
        Close();
        ForgetName(true);
    }

    bool Exists() const { return m_descriptor >= 0 || !m_name.empty(); }
    int Descriptor() const { return m_descriptor; }

    // Returns 0 or the errno of the failing close().
    int Close()
    {
        if (m_descriptor < 0) {
            return 0;
        }
        return ::close(std::exchange(m_descriptor, -1)) == 0 ? 0 : errno;
    }

    // Puts the file in place of the target: under a new name it never
    // replaces a file that appeared meanwhile; over an existing file it
    // renames only once `stillTheOriginal` returned 0. Returns 0,
    // kEntryIsAnotherFile or an errno. Afterwards the file is the target's and
    // no longer removed.
    template <class Check> int CommitTo(bool replacing, Check stillTheOriginal)
    {
        if (m_name.empty()) {
            if (!replacing) {
                return LinkUnnamed(m_target) == 0 ? Close() : Clash(errno);
            }
            if (const int failure = NameUnnamed(); failure != 0) {
                return failure;
            }
        }
        if (const int failure = Close(); failure != 0) {
            return failure;
        }
        if (!replacing) {
            if (const int failure = RenameNoReplace(m_folder, m_name, m_target); failure != 0) {
                return Clash(failure);
            }
        } else {
            if (const int changed = stillTheOriginal(); changed != 0) {
                return changed;
            }
            if (::renameat(m_folder, m_name.c_str(), m_folder, m_target.c_str()) != 0) {
                return errno;
            }
        }
        ForgetName(false);
        return 0;
    }

private:
    static int Clash(int failure) { return failure == EEXIST ? kEntryIsAnotherFile : failure; }

    int CreateNamed()
    {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            std::string name = TemporaryName(m_target);
            m_descriptor = ::openat(m_folder, name.c_str(),
                                    O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (m_descriptor >= 0) {
                Name(std::move(name));
                return 0;
            }
            if (errno != EEXIST) {
                return errno;
            }
        }
        return EEXIST;
    }

    int LinkUnnamed(const std::string& name) const
    {
        return ::linkat(AT_FDCWD, DescriptorPath(m_descriptor).c_str(), m_folder, name.c_str(),
                        AT_SYMLINK_FOLLOW);
    }

    // Gives the unnamed file a temporary name beside the target, for the rename.
    int NameUnnamed()
    {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            std::string name = TemporaryName(m_target);
            if (LinkUnnamed(name) == 0) {
                Name(std::move(name));
                return 0;
            }
            if (errno != EEXIST) {
                return errno;
            }
        }
        return EEXIST;
    }

    void Name(std::string name)
    {
        m_name = std::move(name);
        m_signalSlot = RegisterForSignals(m_folder, m_name);
    }

    void ForgetName(bool remove)
    {
        if (m_name.empty()) {
            return;
        }
        UnregisterForSignals(std::exchange(m_signalSlot, -1));
        if (remove) {
            ::unlinkat(m_folder, m_name.c_str(), 0);
        }
        m_name.clear();
    }

    int m_folder = -1;
    std::string m_target;
    int m_descriptor = -1;
    std::string m_name;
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

// Why an existing regular file must not be replaced, or None. `name` is
// looked up in `folder` with `flags` (AT_SYMLINK_NOFOLLOW or 0).
WriteRefusal RefusalFor(int folder, const char* name, int flags, const struct stat& status)
{
    if (status.st_nlink > 1) {
        return WriteRefusal::OtherNames;
    }
    // As an editor would: a file the user may not write is not replaced just
    // because its folder is writable. Other failures (a read-only file
    // system) are the writing's to report.
    if (::faccessat(folder, name, W_OK, AT_EACCESS | flags) != 0 && errno == EACCES) {
        return WriteRefusal::ReadOnly;
    }
    return WriteRefusal::None;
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

// Where the extended attributes of the file being replaced are read: a
// descriptor open for reading, or else, for a file the process may write but
// not read, /proc's link to the descriptor the kernel's walk gave.
class AttributeSource
{
public:
    AttributeSource(int readable, int place)
        : m_readable(readable), m_path(readable < 0 ? DescriptorPath(place) : std::string())
    {
    }

    ssize_t List(char* buffer, std::size_t size) const
    {
        return m_readable >= 0 ? ::flistxattr(m_readable, buffer, size)
                               : ::listxattr(m_path.c_str(), buffer, size);
    }

    ssize_t Get(const std::string& name, char* buffer, std::size_t size) const
    {
        return m_readable >= 0 ? ::fgetxattr(m_readable, name.c_str(), buffer, size)
                               : ::getxattr(m_path.c_str(), name.c_str(), buffer, size);
    }

private:
    int m_readable;
    std::string m_path;
};

// Gives the replacement the extended attributes of the file it replaces,
// its POSIX ACL (system.posix_acl_access) included, and no ACL it did not
// have (a folder's default ACL would otherwise add one). Returns 0, an errno,
// or kRefused when an attribute that governs access cannot be carried over.
int CopyExtendedAttributes(const AttributeSource& from, int to)
{
    std::vector<char> names;
    const int listed =
        ReadSized(names, [&](char* buffer, std::size_t size) { return from.List(buffer, size); });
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
        const int read = ReadSized(
            value, [&](char* buffer, std::size_t size) { return from.Get(name, buffer, size); });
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
    case WriteRefusal::ChangedMeanwhile:
        return "another program changed the file while it was being replaced; it was left as "
               "that program left it";
    }
    return {};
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
            return {false, RefusalReason(refusal), {}, 0, refusal};
        }
        if (error == 0) {
            return Success();
        }
        return {false,
                std::strerror(error),
                folderAtFault ? FolderOf(entry.spelled) : fs::path(),
                error,
                {}};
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
        return state.Failed() ? state.Report()
                              : WriteResult{false, std::strerror(EBADF), {}, EBADF, {}};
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
    case WriteRefusal::ChangedMeanwhile:
        return "Un autre programme a modifié ce fichier pendant l'opération : il n'a pas été "
               "remplacé et reste tel que cet autre programme l'a laissé.";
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
        refusal = RefusalFor(AT_FDCWD, path.c_str(), 0, status);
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
