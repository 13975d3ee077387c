#pragma once

// Where a file sits in its folder, for the tools that replace, rename or
// delete a file by name: the writer and the secure-erase engine.
//
// The kernel walks the path the user gave, symbolic links and all, so every
// protection of the system applies (search permissions, the refusal to follow
// a link planted by another user in a sticky world-writable folder under
// fs.protected_symlinks). The walk here only finds the folder entry of the
// file the kernel opened: links are read to know which folder to look in, and
// the entry found must be that very file (device and inode), so a link changed
// meanwhile makes the search fail and never leads to another file. From then
// on the tools act on the folder's descriptor and the name in it.

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <utility>

namespace ombrelis::filetools {

class UniqueFd
{
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Reset(); }

    int Get() const { return m_fd; }
    int Release() { return std::exchange(m_fd, -1); }
    void Reset();

private:
    int m_fd;
};

struct FolderEntry
{
    // The folder, opened as a place (O_PATH): enough for the *at calls.
    UniqueFd folder;
    // The file's name in `folder`.
    std::string name;
    // The file as the path and its links spell it, for messages only.
    std::filesystem::path spelled;
};

// Returned by LocateEntry when the entry it reaches is not the file opened:
// a name or a link changed after the kernel's walk.
inline constexpr int kEntryIsAnotherFile = -2;

// Finds the entry of `opened` (the status of the file the kernel opened from
// `path`): the path's own last name, or the one its links lead to. Returns 0,
// kEntryIsAnotherFile, or the errno of the failing step.
int LocateEntry(const std::filesystem::path& path, const struct stat& opened, FolderEntry& entry);

// For a path that leads to no file (the kernel's walk ended in ENOENT): the
// folder and name where the file is to be created, a dangling link followed
// to the name it gives as the kernel would follow it. Returns 0, EEXIST when
// a file appeared meanwhile, or the errno of the failing step (EACCES for a
// link the kernel refuses to follow).
int LocateNewEntry(const std::filesystem::path& path, FolderEntry& entry);

// Whether `name` in `folder` is the file `expected` (device and inode), not
// another one put in its place; `status` receives what is there now.
bool EntryIs(int folder, const std::string& name, const struct stat& expected, struct stat& status);

// Renames within `folder`, never replacing a file that has the new name:
// returns 0, EEXIST when the name is taken, or another errno.
int RenameNoReplace(int folder, const std::string& from, const std::string& to);

// Makes renames and deletions in `folder` durable. A folder that cannot be
// synced costs durability only, never content, so a failure is not reported.
void SyncFolder(int folder);

} // namespace ombrelis::filetools
