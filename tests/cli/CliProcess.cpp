/*
 * Runs the tool through posix_spawn with three pipes standing in for its standard input, output
 * and error, then waits for it to exit. Run makes the pipes and spawn actions, and puts the tool's
 * path in front of the arguments. After spawning, the parent closes its copies of the child's ends
 * and hands its own ends to Pump. Pump polls until all three of its ends are closed, feeding input
 * through Feed and collecting output through Drain. Descriptor closes each pipe end exactly once,
 * whether on Reset, on move-assignment or on destruction. A deadline that passes makes Run kill
 * the child with SIGKILL, and it is then reaped like any other.
 */
#include "CliProcess.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

// The child gets the test process's own environment.
extern char** environ;

namespace ombrelis::cli::testing {
namespace {

[[noreturn]] void Fail(const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    // The moved-from object is left at -1, so its destructor closes nothing.
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        Reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Reset(); }

    int Get() const { return m_fd; }
    bool Open() const { return m_fd >= 0; }
    void Reset(int fd = -1)
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }

private:
    int m_fd;
};

struct Pipe
{
    Descriptor read;
    Descriptor write;
};

Pipe MakePipe()
{
    std::array<int, 2> ends{};
    // O_CLOEXEC keeps these ends out of the child; the dup2 copies made at 0, 1 and 2 don't carry
    // the flag, so the child gets only those.
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        Fail("pipe2");
    }
    return {Descriptor(ends[0]), Descriptor(ends[1])};
}

class SpawnActions
{
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&m_actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&m_actions); }

    void Redirect(int from, int to) { ::posix_spawn_file_actions_adddup2(&m_actions, from, to); }
    const posix_spawn_file_actions_t* Get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions{};
};

// Appends what is available on `fd` to `sink`; closes it at end of stream.
void Drain(Descriptor& fd, std::string& sink)
{
    // 64 KiB at most per wakeup; a longer output just takes more loop turns in Pump.
    std::array<char, 1 << 16> buffer{};
    const ssize_t got = ::read(fd.Get(), buffer.data(), buffer.size());
    if (got > 0) {
        sink.append(buffer.data(), static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        fd.Reset();
    }
}

// Writes what the pipe accepts; closes it once everything is written or the
// child stopped reading.
void Feed(Descriptor& fd, std::string_view& input)
{
    const ssize_t written = ::write(fd.Get(), input.data(), input.size());
    if (written > 0) {
        input.remove_prefix(static_cast<std::size_t>(written));
    } else if (errno != EINTR && errno != EAGAIN) {
        fd.Reset();
    }
    if (input.empty()) {
        // Closing the write end is what lets the child read end of file.
        fd.Reset();
    }
}

using Clock = std::chrono::steady_clock;

// Returns false when the deadline passed before the child closed its outputs.
bool Pump(Descriptor& in, std::string_view input, Descriptor& out, Descriptor& err,
          ProcessResult& result, std::optional<Clock::time_point> deadline)
{
    if (input.empty()) {
        // With nothing to send, the child sees end of file at once rather than waiting on input.
        in.Reset();
    }
    while (in.Open() || out.Open() || err.Open()) {
        // A closed end has fd -1, and poll ignores negative descriptors, so finished streams stay
        // in the array without being watched.
        std::array<pollfd, 3> watched{pollfd{in.Get(), POLLOUT, 0}, pollfd{out.Get(), POLLIN, 0},
                                      pollfd{err.Get(), POLLIN, 0}};
        int timeout = -1;
        if (deadline) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
            if (left.count() <= 0) {
                return false;
            }
            // The wait is recomputed each turn: with a 20 s limit and 5 s gone, poll waits at most
            // 15000 ms. Without a deadline it blocks (-1).
            timeout = static_cast<int>(left.count());
        }
        if (::poll(watched.data(), watched.size(), timeout) < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("poll");
        }
        if (watched[0].revents != 0) {
            Feed(in, input);
        }
        if (watched[1].revents != 0) {
            Drain(out, result.out);
        }
        if (watched[2].revents != 0) {
            Drain(err, result.err);
        }
    }
    return true;
}

// Declared ahead so the public functions below can call it.
ProcessResult Run(const std::vector<std::string>& arguments, std::string_view input,
                  std::optional<Clock::time_point> deadline);

} // namespace

ProcessResult RunCli(const std::vector<std::string>& arguments, std::string_view input)
{
    return Run(arguments, input, std::nullopt);
}

// The deadline is fixed before spawning, so the spawn itself counts against the limit.
ProcessResult RunCliWithin(std::chrono::milliseconds limit,
                           const std::vector<std::string>& arguments, std::string_view input)
{
    return Run(arguments, input, Clock::now() + limit);
}

namespace {

ProcessResult Run(const std::vector<std::string>& arguments, std::string_view input,
                  std::optional<Clock::time_point> deadline)
{
    // A child that exits before reading all its input must not kill the test.
    std::signal(SIGPIPE, SIG_IGN);

    Pipe in = MakePipe();
    Pipe out = MakePipe();
    Pipe err = MakePipe();
    ::fcntl(in.write.Get(), F_SETFL, O_NONBLOCK);

    SpawnActions actions;
    actions.Redirect(in.read.Get(), STDIN_FILENO);
    actions.Redirect(out.write.Get(), STDOUT_FILENO);
    actions.Redirect(err.write.Get(), STDERR_FILENO);

    std::vector<std::string> argumentStorage{OMBRELIS_CLI_PATH};
    argumentStorage.insert(argumentStorage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The char pointers point into argumentStorage, which has to outlive the posix_spawn call.
    for (std::string& argument : argumentStorage) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawnError =
        ::posix_spawn(&child, OMBRELIS_CLI_PATH, actions.Get(), nullptr, argv.data(), environ);
    if (spawnError != 0) {
        // posix_spawn returns its error number rather than setting errno, and Fail reads errno.
        errno = spawnError;
        Fail("posix_spawn");
    }
    // The parent's copies of the child's ends are closed; while out.write stayed open, out.read
    // would never reach end of file.
    in.read.Reset();
    out.write.Reset();
    err.write.Reset();

    ProcessResult result;
    if (!Pump(in.write, input, out.read, err.read, result, deadline)) {
        ::kill(child, SIGKILL);
        result.timedOut = true;
    }

    int status = 0;
    // The child is reaped even after a SIGKILL, which leaves no zombie behind.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            Fail("waitpid");
        }
    }
    // A child killed by a signal, a timed-out one included, reports -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace
} // namespace ombrelis::cli::testing
