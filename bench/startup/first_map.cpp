// Starts a program under the X display and reports how long it took to map
// its first window, and its resident memory then and a little later:
//
//   bench_first_map SETTLE_MS PROGRAM [ARG...]
//   -> map_ms=182.4 rss_map_kb=31240 rss_settled_kb=33980
//
// The watch starts before the program does (substructure events of the root
// window), so no map is missed and nothing is polled. The program is ended
// once measured.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("usage: bench_first_map SETTLE_MS PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    const long settleMs = std::strtol(argv[1], nullptr, 10);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("bench_first_map: cannot open the display\n", stderr);
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        std::perror("bench_first_map: exec");
        _exit(127);
    }
    double mapMs = -1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool mapped =
            (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
            reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect == 0;
        std::free(event);
        if (mapped) {
            mapMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            break;
        }
    }
    const long rssAtMap = ResidentKb(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rssSettled = ResidentKb(pid);
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    xcb_disconnect(connection);
    std::printf("map_ms=%.1f rss_map_kb=%ld rss_settled_kb=%ld\n", mapMs, rssAtMap, rssSettled);
    return mapMs < 0 ? 1 : 0;
}
