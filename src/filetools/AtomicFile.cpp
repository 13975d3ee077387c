#include "filetools/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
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

// Owns the temporary file until it has been renamed over the target; on any
// early exit it closes and unlinks it, so no stray file is left behind.
class TemporaryFile
{
public:
    // Creates "<folder>/.<name>.XXXXXX"; returns 0 or the errno of mkstemp().
    int CreateBeside(const fs::path& target)
    {
        const std::string pattern =
            (FolderOf(target) / ("." + target.filename().string() + ".XXXXXX")).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        m_descriptor = ::mkstemp(name.data());
        if (m_descriptor < 0) {
            return errno;
        }
        m_path = name.data();
        return 0;
    }

    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { Discard(); }

    void Discard()
    {
        Close();
        if (!m_path.empty()) {
            ::unlink(m_path.c_str());
            m_path.clear();
        }
    }

    bool Exists() const { return !m_path.empty(); }
    int Descriptor() const { return m_descriptor; }

    // Returns 0 or the errno of the failing close().
    int Close()
    {
        if (m_descriptor < 0) {
            return 0;
        }
        return ::close(std::exchange(m_descriptor, -1)) == 0 ? 0 : errno;
    }

    // Returns 0 or the errno of the failing rename(); afterwards the file is
    // the target's and no longer removed.
    int RenameTo(const fs::path& target)
    {
        if (::rename(m_path.c_str(), target.c_str()) != 0) {
            return errno;
        }
        m_path.clear();
        return 0;
    }

private:
    int m_descriptor = -1;
    std::string m_path;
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
};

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
    return 0;
}

// Writing through a symbolic link replaces the file it points to, not the link.
fs::path ResolveLinks(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) {
        return path;
    }
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path : resolved;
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
    return {true, {}};
}

} // namespace

struct AtomicFileWriter::State
{
    fs::path target;
    TargetAttributes attributes;
    TemporaryFile temporary;
    // The errno of the first failure, which every later call reports.
    int error = 0;
    bool committed = false;

    WriteResult Fail(int errorNumber)
    {
        error = errorNumber;
        temporary.Discard();
        return Report();
    }

    WriteResult Report() const
    {
        return error == 0 ? Success() : WriteResult{false, std::strerror(error)};
    }

    int Open()
    {
        if (const int failure = ReadTargetAttributes(target, attributes); failure != 0) {
            return failure;
        }
        if (target.filename().empty()) {
            return ENOENT;
        }
        return temporary.CreateBeside(target);
    }

    // Returns 0 or the errno of the failing step.
    int FlushAndRename()
    {
        const int descriptor = temporary.Descriptor();
        if (::fsync(descriptor) != 0) {
            return errno;
        }
        if (attributes.owner) {
            // Only a privileged process may give a file away; otherwise the
            // file becomes the writer's, as with any editor that saves this way.
            [[maybe_unused]] const int ignored =
                ::fchown(descriptor, attributes.owner->first, attributes.owner->second);
        }
        if (::fchmod(descriptor, attributes.permissions) != 0) {
            return errno;
        }
        if (const int failure = temporary.Close(); failure != 0) {
            return failure;
        }
        return temporary.RenameTo(target);
    }
};

AtomicFileWriter::AtomicFileWriter(fs::path path) : m_state(std::make_unique<State>())
{
    m_state->target = ResolveLinks(path);
}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&&) noexcept = default;
AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&&) noexcept = default;
AtomicFileWriter::~AtomicFileWriter() = default;

WriteResult AtomicFileWriter::Write(std::string_view bytes)
{
    State& state = *m_state;
    if (state.error != 0 || state.committed) {
        return state.error != 0 ? state.Report() : WriteResult{false, std::strerror(EBADF)};
    }
    if (!state.temporary.Exists()) {
        if (const int failure = state.Open(); failure != 0) {
            return state.Fail(failure);
        }
    }
    if (const int failure = WriteAll(state.temporary.Descriptor(), bytes); failure != 0) {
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
    if (const int failure = state.FlushAndRename(); failure != 0) {
        return state.Fail(failure);
    }
    state.committed = true;
    SyncFolderOf(state.target);
    return Success();
}

WriteResult WriteFileAtomically(const fs::path& path, std::string_view bytes)
{
    AtomicFileWriter writer(path);
    if (WriteResult written = writer.Write(bytes); !written.ok) {
        return written;
    }
    return writer.Commit();
}

} // namespace ombrelis::filetools
