#include "filetools/FolderEntry.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace ombrelis::filetools {
namespace {

namespace fs = std::filesystem;

// The kernel's own limit on the links of one path.
constexpr int kMaxLinks = 40;

fs::path FolderPart(const fs::path& path)
{
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Opens `folder` as the kernel resolves it from `base`; returns 0 or an errno.
int OpenFolderAt(int base, const fs::path& folder, UniqueFd& opened)
{
    const int fd = ::openat(base, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    opened = UniqueFd(fd);
    return 0;
}

// Points `entry` at the path's folder and last name.
int Start(const fs::path& path, FolderEntry& entry)
{
    entry.spelled = path;
    entry.name = path.filename().string();
    return OpenFolderAt(AT_FDCWD, FolderPart(path), entry.folder);
}

// Moves `entry`, a symbolic link, to the entry the link names.
int FollowLink(FolderEntry& entry)
{
    std::string target(PATH_MAX, '\0');
    const ssize_t length =
        ::readlinkat(entry.folder.Get(), entry.name.c_str(), target.data(), target.size());
    if (length < 0) {
        return errno;
    }
    if (static_cast<std::size_t>(length) == target.size()) {
        return ENAMETOOLONG;
    }
    target.resize(static_cast<std::size_t>(length));
    const fs::path link(target);
    entry.spelled = link.is_absolute() ? link : entry.spelled.parent_path() / link;
    UniqueFd next;
    // An absolute link ignores the folder it starts from, as the kernel does.
    if (const int failure = OpenFolderAt(entry.folder.Get(), FolderPart(link), next);
        failure != 0) {
        return failure;
    }
    entry.folder = std::move(next);
    entry.name = link.filename().string();
    return 0;
}

bool SameFile(const struct stat& first, const struct stat& second)
{
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

void UniqueFd::Reset()
{
    if (m_fd >= 0) {
        ::close(std::exchange(m_fd, -1));
    }
}

int LocateEntry(const fs::path& path, const struct stat& opened, FolderEntry& entry)
{
    if (const int failure = Start(path, entry); failure != 0) {
        return failure;
    }
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status
        {
        };
        if (entry.name.empty() ||
            ::fstatat(entry.folder.Get(), entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            return entry.name.empty() || errno == ENOENT ? kEntryIsAnotherFile : errno;
        }
        if (!S_ISLNK(status.st_mode)) {
            return SameFile(status, opened) ? 0 : kEntryIsAnotherFile;
        }
        if (const int failure = FollowLink(entry); failure != 0) {
            return failure == ENOENT ? kEntryIsAnotherFile : failure;
        }
    }
    return ELOOP;
}

int LocateNewEntry(const fs::path& path, FolderEntry& entry)
{
    if (const int failure = Start(path, entry); failure != 0) {
        return failure;
    }
    for (int links = 0; links <= kMaxLinks; ++links) {
        if (entry.name.empty()) {
            return ENOENT;
        }
        struct stat status
        {
        };
        if (::fstatat(entry.folder.Get(), entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            return errno == ENOENT ? 0 : errno;
        }
        if (!S_ISLNK(status.st_mode)) {
            return EEXIST;
        }
        // A dangling link is followed only where the kernel would follow it:
        // its walk from here must end at a missing name, not at a refusal.
        const int probe = ::openat(entry.folder.Get(), entry.name.c_str(), O_PATH | O_CLOEXEC);
        if (probe >= 0) {
            ::close(probe);
            return EEXIST;
        }
        if (errno != ENOENT) {
            return errno;
        }
        if (const int failure = FollowLink(entry); failure != 0) {
            return failure;
        }
    }
    return ELOOP;
}

bool EntryIs(int folder, const std::string& name, const struct stat& expected, struct stat& status)
{
    return ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(status, expected);
}

int RenameNoReplace(int folder, const std::string& from, const std::string& to)
{
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // File systems without the flag: a hard link refuses an existing name.
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) {
        return errno;
    }
    if (::unlinkat(folder, from.c_str(), 0) != 0) {
        const int failure = errno;
        ::unlinkat(folder, to.c_str(), 0);
        return failure;
    }
    return 0;
}

void SyncFolder(int folder)
{
    // A folder opened as a place cannot be synced: a readable descriptor can.
    const int readable = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable >= 0) {
        ::fsync(readable);
        ::close(readable);
    }
}

} // namespace ombrelis::filetools
