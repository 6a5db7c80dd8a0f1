// The whole start-up as the user waits for it: from starting the process to the X server
// mapping its main window, the program against a bare Qt window with a table of the grid's
// size (bench/startup/BareWindow.cpp), started alternately so that both see the same machine.
// Prints each one's median and their ratio. Needs an X server (`make bench` runs it so):
//   xvfb-run -a build/bench/startup/torvane_startup_bench PROGRAM BARE_WINDOW [starts]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultStarts = 16;
constexpr int kMapTimeoutMs = 20000;
constexpr double kTargetRatio = 1.25;

// Waits for the first top-level window that the X server maps (a window manager's frame or
// the window itself); override-redirect windows (menus, tooltips) are no main window.
bool WaitForMap(xcb_connection_t* x) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kMapTimeoutMs);
    while (true) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
            const bool mapped =
                (e->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                reinterpret_cast<xcb_map_notify_event_t*>(e)->override_redirect == 0;
            free(e);
            if (mapped) {
                return true;
            }
        }
        if (xcb_connection_has_error(x) != 0) {
            return false;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd p{xcb_get_file_descriptor(x), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left));
    }
}

// One start of `program`: the milliseconds to its window's map, or none when it never showed.
std::optional<double> TimeToMap(xcb_connection_t* x, const std::string& program) {
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // What the programs say (Qt's warnings) is no part of the figures.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const bool mapped = WaitForMap(x);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // Whatever the window's end brought (unmap, destroy) is no part of the next start.
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
        free(e);
    }
    return mapped ? std::optional<double>(ms) : std::nullopt;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM BARE_WINDOW [starts]\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1];
    const std::string bare = argv[2];
    const int starts = argc > 3 ? std::max(1, std::atoi(argv[3])) : kDefaultStarts;

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x) != 0) {
        std::fprintf(stderr, "no X server (DISPLAY); run under xvfb-run -a\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    // The program starts as on a first run, English, with no settings of the user's.
    char home[] = "/tmp/torvane-startup-XXXXXX";
    if (mkdtemp(home) == nullptr) {
        return 2;
    }
    setenv("XDG_CONFIG_HOME", home, 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    std::vector<double> ours;
    std::vector<double> theirs;
    // One start of each first, not counted: the files they read come from the disk's cache.
    TimeToMap(x, program);
    TimeToMap(x, bare);
    for (int i = 0; i < starts; ++i) {
        const auto a = TimeToMap(x, program);
        const auto b = TimeToMap(x, bare);
        if (!a || !b) {
            std::fprintf(stderr, "%s showed no window within %d ms\n",
                         (!a ? program : bare).c_str(), kMapTimeoutMs);
            return 1;
        }
        ours.push_back(*a);
        theirs.push_back(*b);
    }
    std::filesystem::remove_all(home);
    xcb_disconnect(x);

    const double mine = Median(ours);
    const double base = Median(theirs);
    std::printf("start-up to the window's map, median of %d alternating starts\n", starts);
    std::printf("  torvane      %8.1f ms\n", mine);
    std::printf("  bare window  %8.1f ms\n", base);
    std::printf("  ratio        %8.2f x (target %.2f x)\n", mine / base, kTargetRatio);
    return 0;
}
