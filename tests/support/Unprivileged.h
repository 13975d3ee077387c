#pragma once

// Runs part of a test as an unprivileged user, so that the permission checks
// root bypasses (a read-only file, a folder without write permission, a
// sticky folder) apply. The part runs in a forked child: as root the child
// first becomes the user named by OMBRELIS_TEST_USER, or "nobody"; as any
// other user it stays that user. The child reports through its exit status.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

struct UnprivilegedUser
{
    uid_t uid = 0;
    gid_t gid = 0;
};

// The user the child runs as; nothing when running as root and no such user
// exists (the test should then skip, saying so).
inline std::optional<UnprivilegedUser> FindUnprivilegedUser()
{
    if (::geteuid() != 0) {
        return UnprivilegedUser{::geteuid(), ::getegid()};
    }
    const char* named = std::getenv("OMBRELIS_TEST_USER");
    const passwd* entry = ::getpwnam(named != nullptr && *named != '\0' ? named : "nobody");
    if (entry == nullptr || entry->pw_uid == 0) {
        return std::nullopt;
    }
    return UnprivilegedUser{entry->pw_uid, entry->pw_gid};
}

// Gives `path` to the user, so that the child can reach or write it.
inline bool GiveTo(const std::filesystem::path& path, const UnprivilegedUser& user)
{
    return ::geteuid() != 0 || ::chown(path.c_str(), user.uid, user.gid) == 0;
}

// Runs `body` in a child as `user` and returns what it returned (0 for
// success by convention), or -1 when the child could not drop its privileges
// or did not exit normally.
inline int RunAs(const UnprivilegedUser& user, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) {
            ::_exit(255);
        }
        // _exit: the child must not run the test framework's exit handlers.
        ::_exit(body());
    }
    if (child < 0) {
        return -1;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}
