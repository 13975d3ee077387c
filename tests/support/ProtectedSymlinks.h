#pragma once

// A link planted by another user, and the kernel's protection against it.
//
// ProtectedSymlinks turns fs.protected_symlinks on for a scope and then puts
// the former value back: a symbolic link in a sticky world-writable folder is
// then followed only by its owner or by the folder's owner. The setting is the
// whole system's, so the test programs that change it take turns through a
// lock file: one never puts back the value another still relies on.
//
// PlantedLink builds the scene: root's file in a folder only root may enter,
// and a sticky world-writable folder where a link to that file was planted by
// the given user. Planting a link in another user's name needs root.

#include "Unprivileged.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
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

struct PlantedLink
{
    static constexpr std::string_view kSecret = "root's own file\n";

    // Builds the scene in `base`; `plantedBy` owns the link. Check Built().
    PlantedLink(const std::filesystem::path& base, uid_t plantedBy)
        : shared(base / "partage"), vault(base / "coffre"), secret(vault / "secret.txt"),
          link(shared / "lien.txt")
    {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::create_directory(shared, error);
        fs::create_directory(vault, error);
        std::ofstream(secret, std::ios::binary) << kSecret;
        fs::create_symlink(secret, link, error);
        m_built = !error && ::chmod(shared.c_str(), 01777) == 0 &&
                  ::chmod(vault.c_str(), 0700) == 0 &&
                  ::lchown(link.c_str(), plantedBy, static_cast<gid_t>(-1)) == 0;
    }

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

    std::filesystem::path shared;
    std::filesystem::path vault;
    std::filesystem::path secret;
    std::filesystem::path link;

private:
    bool m_built = false;
};
