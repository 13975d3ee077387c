#include "filetools/SignalCleanup.h"

#include "filetools/AtomicFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace ombrelis::filetools {
namespace detail {
namespace {

// A fixed table that a signal handler may read: a slot's folder and name are
// written before the slot is marked used, and the mark is cleared before they
// are reused. Only the main thread registers.

constexpr std::size_t kSignalSlots = 16;
constexpr std::size_t kSignalNameCapacity = NAME_MAX + 1;

struct SignalSlot
{
    int folder = -1;
    std::array<char, kSignalNameCapacity> name{};
    volatile std::sig_atomic_t used = 0;
};

std::array<SignalSlot, kSignalSlots> g_signalSlots{};

extern "C" void RemoveTemporaryFilesAndStop(int signalNumber)
{
    const int savedErrno = errno;
    for (SignalSlot& slot : g_signalSlots) {
        if (slot.used != 0) {
            ::unlinkat(slot.folder, slot.name.data(), 0);
        }
    }
    errno = savedErrno;
    // The handler was reset on entry: the signal, blocked until we return,
    // then ends the process as it would have without us.
    ::raise(signalNumber);
}

} // namespace

int RegisterForSignals(int folder, const std::string& name)
{
    if (name.size() >= kSignalNameCapacity) {
        return -1;
    }
    for (std::size_t index = 0; index < g_signalSlots.size(); ++index) {
        SignalSlot& slot = g_signalSlots[index];
        if (slot.used == 0) {
            slot.folder = folder;
            std::memcpy(slot.name.data(), name.c_str(), name.size() + 1);
            std::atomic_signal_fence(std::memory_order_seq_cst);
            slot.used = 1;
            return static_cast<int>(index);
        }
    }
    return -1;
}

void UnregisterForSignals(int slot)
{
    if (slot >= 0) {
        g_signalSlots[static_cast<std::size_t>(slot)].used = 0;
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
}

} // namespace detail

void RemoveTemporaryFilesOnSignals()
{
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        struct sigaction current
        {
        };
        if (::sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action
        {
        };
        action.sa_handler = detail::RemoveTemporaryFilesAndStop;
        ::sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

} // namespace ombrelis::filetools
