#include "process/CoreDumps.h"

#include "RowName.h"
#include "TemporaryFolder.h"
#include "Unprivileged.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ombrelis::process {
namespace {

// Gives the process the largest core size it may have, so that a limit of
// zero seen afterwards is the program's doing.
void AllowCores()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_CORE, &limit);
    if (::geteuid() == 0) {
        limit.rlim_max = RLIM_INFINITY;
    }
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_CORE, &limit);
}

// Runs `body` in a forked child and returns its exit status (-1 when it did
// not exit normally): what the body changes stays in the child.
template <typename Body> int InChild(Body body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CoreDumps, LeaveTheProcessUndumpableWithoutCores)
{
    const int outcome = InChild([] {
        AllowCores();
        if (::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 1) {
            return 10; // dumpable to begin with, or the check proves nothing
        }
        if (!DisableCoreDumps()) {
            return 11;
        }
        if (::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0) {
            return 12;
        }
        rlimit limit{};
        ::getrlimit(RLIMIT_CORE, &limit);
        if (limit.rlim_cur != 0 || limit.rlim_max != 0) {
            return 13;
        }
        // The hard limit stays: the core size cannot be raised again.
        const rlimit raised{1 << 20, 1 << 20};
        return ::setrlimit(RLIMIT_CORE, &raised) == 0 ? 14 : 0;
    });
    EXPECT_EQ(outcome, 0);
}

enum class Access
{
    Readable,
    Refused,
    Gone,
};

Access ReadEnvironment(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/environ";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char byte = 0;
    const bool read = fd >= 0 && ::read(fd, &byte, 1) >= 0;
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    if (read) {
        return Access::Readable;
    }
    return error == EACCES || error == EPERM ? Access::Refused : Access::Gone;
}

// The soft and hard core sizes of `pid`, as its /proc/PID/limits shows them.
std::string CoreLimits(pid_t pid)
{
    std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
    for (std::string line; std::getline(limits, line);) {
        if (line.starts_with("Max core file size")) {
            std::istringstream fields(line.substr(std::string("Max core file size").size()));
            std::string soft;
            std::string hard;
            fields >> soft >> hard;
            return soft + " " + hard;
        }
    }
    return {};
}

struct ProgramRow
{
    const char* name;
    const char* path;
    std::vector<std::string> arguments;
};

void PrintTo(const ProgramRow& row, std::ostream* out)
{
    *out << row.name;
}

class RunningProgram : public ::testing::TestWithParam<ProgramRow>
{
};

// Sanitized programs start slowly on a busy machine.
constexpr std::chrono::seconds kPatience{120};

template <typename Condition> bool WaitFor(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// Whether `pid` has started `program`: /proc/PID/exe names it, or can no
// longer be read, which only the program's own doing explains (before its
// start the process is the test's, readable by the test).
bool HasStarted(pid_t pid, const std::filesystem::path& program)
{
    std::error_code error;
    const std::filesystem::path running =
        std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    return error ? error == std::errc::permission_denied : running == program;
}

// What the prober reports: 0 when the program became undumpable with a core
// size of zero, otherwise why not.
enum Probe : int
{
    kUndumpable = 0,
    kNoControl = 1,
    kStillReadable = 2,
    kEnded = 3,
    kCoreSizeKept = 4,
};

// Watches `pid` as `user` until its environment cannot be read any more (or
// the time runs out), then reads its core size. A process reads another's
// /proc/PID/environ, of the same user, only while that one is dumpable.
int ProbeProgram(pid_t pid, const UnprivilegedUser& user)
{
    return RunAs(user, [pid] {
        // The control: a program of the same user can be read once started
        // (a process that changed its user is undumpable until it starts one).
        const pid_t dumpable = ::fork();
        if (dumpable == 0) {
            ::execl("/bin/sleep", "sleep", "60", nullptr);
            ::_exit(127);
        }
        const bool control =
            WaitFor([dumpable] { return ReadEnvironment(dumpable) == Access::Readable; });
        ::kill(dumpable, SIGKILL);
        ::waitpid(dumpable, nullptr, 0);
        if (!control) {
            return int{kNoControl};
        }
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        Access access = ReadEnvironment(pid);
        while (access == Access::Readable && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            access = ReadEnvironment(pid);
        }
        if (access != Access::Refused) {
            return int{access == Access::Gone ? kEnded : kStillReadable};
        }
        return int{CoreLimits(pid) == "0 0" ? kUndumpable : kCoreSizeKept};
    });
}

// Each real program, started as a user starts it, turns core dumps off before
// it waits for anything: the command-line tool for its standard input, the
// window for its events. It runs as an unprivileged user, for whom an
// undumpable process is the only reason not to read the environment of a
// process of their own; a copy of it, so that the user can reach it.
TEST_P(RunningProgram, TurnsCoreDumpsOffAtOnce)
{
    namespace fs = std::filesystem;
    const ProgramRow& row = GetParam();
    const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
    if (!user) {
        GTEST_SKIP() << "no unprivileged user to run the program as";
    }
    TemporaryFolder folder;
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    const fs::path program = folder.Path() / fs::path(row.path).filename();
    fs::copy_file(row.path, program);
    const fs::path home = folder.Path() / "home";
    fs::create_directory(home);
    ASSERT_TRUE(GiveTo(home, *user));
    AllowCores();

    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("HOME=" + home.string());
    environment.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    environment.push_back("XDG_DATA_HOME=" + (home / "data").string());
    environment.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> arguments{program.string()};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    // Standard input stays open, so the tool waits on it; the output goes nowhere.
    std::array<int, 2> input{};
    ASSERT_EQ(::pipe2(input.data(), O_CLOEXEC), 0);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(nowhere, 0);
    const pid_t running = ::fork();
    if (running == 0) {
        const bool dropped =
            ::geteuid() != 0 ||
            (::setgroups(0, nullptr) == 0 && ::setgid(user->gid) == 0 && ::setuid(user->uid) == 0);
        if (dropped && ::dup2(input[0], STDIN_FILENO) >= 0 && ::dup2(nowhere, STDOUT_FILENO) >= 0 &&
            ::dup2(nowhere, STDERR_FILENO) >= 0) {
            ::execve(argv[0], argv.data(), envp.data());
        }
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(nowhere);
    ASSERT_GT(running, 0);

    const bool started = WaitFor([&] { return HasStarted(running, program); });
    EXPECT_TRUE(started);
    if (started) {
        EXPECT_EQ(ProbeProgram(running, *user), kUndumpable);
    }

    ::close(input[1]);
    ::kill(running, SIGKILL);
    int status = 0;
    while (::waitpid(running, &status, 0) < 0 && errno == EINTR) {
    }
}

INSTANTIATE_TEST_SUITE_P(
    CoreDumps, RunningProgram,
    ::testing::Values(ProgramRow{"CommandLineTool", OMBRELIS_CLI_PATH, {"decode"}},
                      ProgramRow{"Window", OMBRELIS_APP_PATH, {}}),
    RowName{});

} // namespace
} // namespace ombrelis::process
