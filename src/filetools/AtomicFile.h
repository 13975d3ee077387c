#pragma once

// Whole-file writes that never leave a half-written file behind: the bytes go
// to a temporary file in the target's folder, which is flushed to disk and then
// renamed over the target. A failure at any step leaves the target as it was.
//
// Where the file system allows it the temporary file has no name until the
// commit (O_TMPFILE), so even a killed process leaves nothing behind. Elsewhere
// it is a hidden ".NAME.XXXXXX" beside the target, which the writer removes on
// failure and, once RemoveTemporaryFilesOnSignals() has run, when the process
// is stopped by a signal.
//
// A target that is a symbolic link is written through: the file it points to
// is replaced, or created when the link dangles. The kernel walks the path, so
// a link it would refuse to follow (one planted by another user in a sticky
// world-writable folder, under fs.protected_symlinks) is refused here too;
// the file is then replaced within the folder the kernel reached, and only if
// its name there still leads to the file opened (FolderEntry.h).
//
// A target that exists and is not a regular file (a device, a FIFO, a socket,
// /dev/stdout through its link) is opened for writing and written into: no
// temporary file, no rename, its type and mode stay.
//
// Replacing never widens access: the new file gets the old one's mode, owner,
// group and extended attributes, its POSIX ACL included (security.* where the
// process may set them); when they cannot be carried over the write is
// refused and the old file stays. A file with other names (hard links) and a
// file the process may not write are refused before anything is written.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace ombrelis::filetools {

// Why a write was refused before the target changed.
enum class WriteRefusal
{
    None,
    // The file has other names (hard links), which replacing would detach.
    OtherNames,
    // The process may not write the file (its permissions, or its ACL).
    ReadOnly,
    // Its owner, group, ACL or extended attributes could not be kept.
    AccessNotKept,
    // Only for rewriting a file in place: it is not a regular file.
    NotRegularFile,
    // Another process changed the file, or put another in its place, while it
    // was being replaced: it stays as that process left it.
    ChangedMeanwhile,
};

// Which file a name led to at one moment, its size and its last modification,
// to tell whether another process changed it since.
struct FileState
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified
    {
    };

    friend bool operator==(const FileState& first, const FileState& second)
    {
        return first.device == second.device && first.inode == second.inode &&
               first.size == second.size && first.modified.tv_sec == second.modified.tv_sec &&
               first.modified.tv_nsec == second.modified.tv_nsec;
    }
};

FileState StateOf(const struct stat& status);

// A write's outcome as a value: the caller puts it into words.
struct WriteResult
{
    bool ok = false;
    // The folder, when the failure is the folder's (no right to create a file
    // in it, missing, read-only); empty otherwise.
    std::filesystem::path folder{};
    // The failure's errno; 0 on success and for a refusal.
    int errorNumber = 0;
    // Why the file was refused before anything was written; None otherwise.
    WriteRefusal refusal = WriteRefusal::None;
};

// Whether `path` may be rewritten in place (the cleaner asks before it reads):
// ok, or the refusal (NotRegularFile included) or the system's error. A
// missing file (ENOENT) and a folder (EISDIR) are errors, not refusals.
WriteResult CheckRewritable(const std::filesystem::path& path);

// Writes `bytes` as the whole content of `path`, creating or replacing it.
// A replaced file keeps its permission bits; a new file gets 0666 less the umask.
// A FIFO that no process reads is not waited for: the write fails (ENXIO).
WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The same, for content produced piece by piece: the temporary file is created
// on the first Write() (or on Commit() when nothing was written), and the
// target changes only when Commit() succeeds. A writer destroyed before that
// removes its temporary file. After a failure every call returns that failure.
class AtomicFileWriter
{
public:
    // `waitForReader`: whether a FIFO target waits for a process to read it,
    // as a shell's redirection does, or fails at once (ENXIO).
    explicit AtomicFileWriter(std::filesystem::path path, bool waitForReader = true);
    AtomicFileWriter(AtomicFileWriter&&) noexcept;
    AtomicFileWriter& operator=(AtomicFileWriter&&) noexcept;
    ~AtomicFileWriter();

    WriteResult Write(std::string_view bytes);
    WriteResult Commit();

    // Replaces the target only if, just before the rename, it is still the
    // file `original` describes, unchanged (an in-place rewrite of what was
    // read); otherwise the write is refused with ChangedMeanwhile. Call it
    // before the first Write().
    void ReplaceOnlyIf(const FileState& original);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Installs handlers for SIGINT, SIGTERM, SIGHUP and SIGPIPE that remove the
// named temporary files of the live writers, then let the signal end the
// process as it would have. Signals that are ignored stay ignored. For
// programs (the command-line tool); call once, before any writer exists.
void RemoveTemporaryFilesOnSignals();

} // namespace ombrelis::filetools
