// Time from starting a program to its first top-level window being mapped on the X display,
// as a user sees the window appear. Runs the program RUNS times, ending each run by SIGTERM
// once its window is mapped, and prints the median in milliseconds.
//   start_time RUNS PROGRAM [ARGS...]
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// -1 when the program ended or no window came within 20 s.
double OneRun(Display* display, char** argv) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);  // forget events of earlier runs
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv);
        _exit(127);
    }
    double elapsed = -1;
    const int fd = ConnectionNumber(display);
    while (elapsed < 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) break;
        if (waitpid(child, nullptr, WNOHANG) == child) return -1;
        if (!XPending(display)) {
            fd_set in;
            FD_ZERO(&in);
            FD_SET(fd, &in);
            timeval wait{0, 20000};
            select(fd + 1, &in, nullptr, nullptr, &wait);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect)
            elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: start_time RUNS PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("start_time: no X display\n", stderr);
        return 1;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double t = OneRun(display, argv + 2);
        if (t < 0) {
            std::fprintf(stderr, "start_time: %s showed no window\n", argv[2]);
            return 1;
        }
        times.push_back(t);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f\n", times[times.size() / 2]);
    XCloseDisplay(display);
    return 0;
}
