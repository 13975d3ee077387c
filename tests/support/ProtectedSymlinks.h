#pragma once

// A link planted by another user, and the kernel's protection against it.
//
// ProtectedSymlinks turns fs.protected_symlinks on for a scope and then puts
// the former value back: a symbolic link in a sticky world-writable folder is
// then followed only by its owner or by the folder's owner. The setting is the
// whole system's, so the test programs that change it take turns through a
// lock file: one never puts back the value another still relies on.
//
// PlantedLink turns the protection on and builds the scene: root's file in a
// folder only root may enter, and a sticky world-writable folder where a link
// to that file was planted by another user, or by the process's own. Planting
// a link in another user's name needs root.

#include "Unprivileged.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

class ProtectedSymlinks
{
public:
    ProtectedSymlinks()
    {
        m_lock = ::open(kLockPath, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_lock >= 0) {
            ::flock(m_lock, LOCK_EX); // waits for another test program's scope to end
        }
        m_saved = Read();
        if (m_saved == "1") {
            m_on = true;
            return;
        }
        m_changed = Write("1");
        m_on = m_changed && Read() == "1";
    }

    ~ProtectedSymlinks()
    {
        if (m_changed) {
            Write(m_saved);
        }
        if (m_lock >= 0) {
            ::close(m_lock); // ends the turn
        }
    }

    ProtectedSymlinks(const ProtectedSymlinks&) = delete;
    ProtectedSymlinks& operator=(const ProtectedSymlinks&) = delete;

    // Whether the protection is on; a test skips otherwise, saying why.
    bool On() const { return m_on; }

private:
    static constexpr const char* kSetting = "/proc/sys/fs/protected_symlinks";
    static constexpr const char* kLockPath = "/tmp/ombrelis-tests-protected-symlinks.lock";

    static std::string Read()
    {
        std::ifstream in(kSetting);
        std::string value;
        in >> value;
        return value;
    }

    static bool Write(const std::string& value)
    {
        std::ofstream out(kSetting);
        out << value << '\n';
        out.close();
        return static_cast<bool>(out);
    }

    int m_lock = -1;
    std::string m_saved;
    bool m_changed = false;
    bool m_on = false;
};

class PlantedLink
{
public:
    static constexpr std::string_view kSecret = "root's own file\n";

    // Turns the protection on and builds the scene in `base`, the link planted
    // by another user or else by this process's own.
    PlantedLink(const std::filesystem::path& base, bool byAnotherUser)
        : shared(base / "partage"), vault(base / "coffre"), secret(vault / "secret.txt"),
          link(shared / "lien.txt")
    {
        namespace fs = std::filesystem;
        const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
        if (::geteuid() != 0 || !user) {
            m_unavailable = "needs root, to plant a link in another user's name";
            return;
        }
        if (!m_protection.On()) {
            m_unavailable = "fs.protected_symlinks cannot be turned on here";
            return;
        }
        std::error_code error;
        fs::create_directory(shared, error);
        fs::create_directory(vault, error);
        std::ofstream(secret, std::ios::binary) << kSecret;
        fs::create_symlink(secret, link, error);
        const uid_t owner = byAnotherUser ? user->uid : ::geteuid();
        m_built = !error && ::chmod(shared.c_str(), 01777) == 0 &&
                  ::chmod(vault.c_str(), 0700) == 0 &&
                  ::lchown(link.c_str(), owner, static_cast<gid_t>(-1)) == 0;
    }

    // Why the scene cannot be built here (a test skips, saying so); empty otherwise.
    const std::string& Unavailable() const { return m_unavailable; }
    bool Built() const { return m_built; }

    // Whether the kernel refuses to follow the link for this process, as it
    // does for `echo > link`.
    bool KernelRefusesTheLink() const
    {
        const int fd = ::open(link.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return false;
        }
        return errno == EACCES;
    }

    const std::filesystem::path shared;
    const std::filesystem::path vault;
    const std::filesystem::path secret;
    const std::filesystem::path link;

private:
    ProtectedSymlinks m_protection;
    std::string m_unavailable;
    bool m_built = false;
};
