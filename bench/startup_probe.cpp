// Measures how long a program takes from exec to its first window being
// mapped and painted on the X server, and its resident memory then.
//   startup_probe X Y PROGRAM [ARGS...]
// "Painted" means the window's pixel (X, Y) shows the drill's background
// colour, which the drill's window and the reference windows fill with.
// Prints one line: "<milliseconds> <resident kB>"; ends the program after.
#include "FormLayout.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// The first top-level window mapped after the program starts.
Window WaitForMappedWindow(Display* display, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display)) {
                return event.xmap.window;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return 0;
}

bool ShowsColour(Display* display, Window window, int x, int y, unsigned long rgb) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel == rgb;
}

int Quiet(Display*, XErrorEvent*) {
    return 0;
} // the window may not be viewable yet

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_probe X Y PROGRAM [ARGS...]\n");
        return 2;
    }
    constexpr FormLayout::Colour kBackground = FormLayout::kBackground;
    constexpr unsigned long kColour = (static_cast<unsigned long>(kBackground.red) << 16U) |
                                      (static_cast<unsigned long>(kBackground.green) << 8U) |
                                      static_cast<unsigned long>(kBackground.blue);
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(Quiet);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[3], argv + 3);
        _exit(127);
    }
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    const Window window = WaitForMappedWindow(display, deadline);
    bool painted = false;
    while (window != 0 && !painted && Clock::now() < deadline) {
        painted = ShowsColour(display, window, x, y, kColour);
    }
    const Clock::time_point end = Clock::now();
    const long rss = ResidentKilobytes(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (!painted) {
        std::fprintf(stderr, "startup_probe: no painted window within 20 s\n");
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    std::printf("%.2f %ld\n", ms, rss);
    return 0;
}
