/*
 * Creates the writer's temporary file beside the target and keeps its name and signal registration
 * in step, reaching everything through the folder's descriptor. CreateIn prefers an unnamed
 * O_TMPFILE file when /proc can later link it, and otherwise falls back to CreateNamed's random
 * hidden name. Name and ForgetName pair every named file with a signal slot until the file is
 * committed or discarded. At commit, NameUnnamed or LinkUnnamed names an unnamed file through its
 * /proc path, and RenameOverTarget moves a named file over the target.
 */
#include "filetools/TemporaryFile.h"

#include "filetools/SignalCleanup.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace ombrelis::filetools::detail {
namespace {

// Whether a file opened with O_TMPFILE can later be given a name through
// /proc, which needs no privilege (unlike linkat with AT_EMPTY_PATH).
bool CanNameUnnamedFiles()
{
    // Search permission on the directory fails where /proc is not mounted, and the named path is
    // then used.
    return ::access("/proc/self/fd", X_OK) == 0;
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

} // namespace

std::string DescriptorPath(int descriptor)
{
    return "/proc/self/fd/" + std::to_string(descriptor);
}

int TemporaryFile::CreateIn(int folder, const std::string& target)
{
    m_folder = folder;
    m_target = target;
    if (CanNameUnnamedFiles()) {
        m_descriptor = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (m_descriptor >= 0) {
            return 0;
        }
        // These are the errors openat gives where the kernel or file system lacks O_TMPFILE, so
        // only they fall back to a named file; any other errno, such as EACCES, is returned.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return errno;
        }
    }
    return CreateNamed();
}

int TemporaryFile::Close()
{
    if (m_descriptor < 0) {
        return 0;
    }
    // The descriptor is set to -1 before close runs, so a second Close returns 0 even after a
    // failed first one.
    return ::close(std::exchange(m_descriptor, -1)) == 0 ? 0 : errno;
}

int TemporaryFile::CreateNamed()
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

int TemporaryFile::LinkUnnamed(const std::string& name) const
{
    // AT_SYMLINK_FOLLOW links the open file that the /proc symlink points to, not the symlink
    // itself.
    return ::linkat(AT_FDCWD, DescriptorPath(m_descriptor).c_str(), m_folder, name.c_str(),
                    AT_SYMLINK_FOLLOW);
}

int TemporaryFile::NameUnnamed()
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

int TemporaryFile::RenameOverTarget() const
{
    return ::renameat(m_folder, m_name.c_str(), m_folder, m_target.c_str()) == 0 ? 0 : errno;
}

void TemporaryFile::Name(std::string name)
{
    m_name = std::move(name);
    // On -1 (a name of NAME_MAX or more bytes, or all 16 slots taken) the file is still removed by
    // Discard, but not on a signal.
    m_signalSlot = RegisterForSignals(m_folder, m_name);
}

void TemporaryFile::ForgetName(bool remove)
{
    if (m_name.empty()) {
        return;
    }
    // The slot is cleared before the unlink, so the handler never acts on a name about to be
    // reused.
    UnregisterForSignals(std::exchange(m_signalSlot, -1));
    if (remove) {
        ::unlinkat(m_folder, m_name.c_str(), 0);
    }
    m_name.clear();
}

} // namespace ombrelis::filetools::detail
