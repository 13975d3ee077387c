#pragma once

// The writer's temporary file in the target's folder: unnamed until the commit
// where the file system allows it (O_TMPFILE), else a hidden ".NAME.XXXXXX"
// removed on failure and, through SignalCleanup.h, on a signal.

#include "filetools/FolderEntry.h"

#include <cerrno>
#include <string>
#include <utility>

namespace ombrelis::filetools::detail {

// /proc's link to an open descriptor of this process.
std::string DescriptorPath(int descriptor);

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
    int CreateIn(int folder, const std::string& target);

    void Discard()
    {
        Close();
        ForgetName(true);
    }

    bool Exists() const { return m_descriptor >= 0 || !m_name.empty(); }
    int Descriptor() const { return m_descriptor; }

    // Returns 0 or the errno of the failing close().
    int Close();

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
            if (const int failure = RenameOverTarget(); failure != 0) {
                return failure;
            }
        }
        ForgetName(false);
        return 0;
    }

private:
    static int Clash(int failure) { return failure == EEXIST ? kEntryIsAnotherFile : failure; }

    int CreateNamed();
    int LinkUnnamed(const std::string& name) const;
    // Gives the unnamed file a temporary name beside the target, for the rename.
    int NameUnnamed();
    // Returns 0 or the errno of the failing renameat().
    int RenameOverTarget() const;
    void Name(std::string name);
    void ForgetName(bool remove);

    int m_folder = -1;
    std::string m_target;
    int m_descriptor = -1;
    std::string m_name;
    int m_signalSlot = -1;
};

} // namespace ombrelis::filetools::detail
