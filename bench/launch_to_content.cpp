// Launches a program on the X display and times, from the launch, its first
// top-level window being mapped and that window's first content reaching the
// screen; after a rest, reads the program's resident memory, then ends it.
// Prints "MAPPED_MS CONTENT_MS RESIDENT_KIB".
// Usage: launch_to_content REST_SECONDS PROGRAM [ARGUMENTS...]
//
// The window is found by its _NET_WM_PID. Until its program draws, a window
// without a background shows the screen that was beneath it, so its first
// content is the first moment a few of its rows differ from the screen as it
// was before the launch.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUpAfter = std::chrono::seconds(20);
constexpr int kSampledRows = 9;

struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};
using Image = std::unique_ptr<XImage, ImageDeleter>;

[[noreturn]] void fail(const char* why)
{
    std::fprintf(stderr, "launch_to_content: %s\n", why);
    std::exit(1);
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

pid_t launch(char** argv)
{
    const pid_t pid = fork();
    if (pid < 0)
        fail("cannot fork");
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

long windowPid(Display* display, Window window)
{
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &left,
                           &data) == Success &&
        data && format == 32 && items == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

// Waits for the program's window to be mapped; returns it.
Window waitForMap(Display* display, pid_t pid, Clock::time_point start)
{
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (Clock::now() - start < kGiveUpAfter) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && windowPid(display, event.xmap.window) == pid)
                return event.xmap.window;
        }
        poll(&connection, 1, 100);
    }
    fail("no window was mapped");
}

// Whether any sampled row of the window differs from the screen beneath it
// before the launch.
bool showsContent(Display* display, Window window, const XImage& screenBefore)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.width < 1 || attributes.height < 1)
        return false;
    Window child;
    int left = 0;
    int top = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    for (int i = 0; i < kSampledRows; ++i) {
        const int y = attributes.height * (2 * i + 1) / (2 * kSampledRows);
        const Image row(XGetImage(display, window, 0, y, attributes.width, 1, AllPlanes, ZPixmap));
        if (!row)
            continue;
        for (int x = 0; x < attributes.width; ++x) {
            const int screenX = left + x;
            const int screenY = top + y;
            if (screenX < 0 || screenY < 0 || screenX >= screenBefore.width || screenY >= screenBefore.height)
                continue;
            if (XGetPixel(row.get(), x, 0) != XGetPixel(const_cast<XImage*>(&screenBefore), screenX, screenY))
                return true;
        }
    }
    return false;
}

void waitForContent(Display* display, Window window, const XImage& screenBefore, Clock::time_point start)
{
    while (!showsContent(display, window, screenBefore)) {
        if (Clock::now() - start > kGiveUpAfter)
            fail("the window never showed anything");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

long residentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 16, '\n');
    }
    fail("no resident size for the program");
}

void end(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        fail("usage: launch_to_content REST_SECONDS PROGRAM [ARGUMENTS...]");
    const double rest = std::atof(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        fail("no X display");
    const Window root = DefaultRootWindow(display);
    XWindowAttributes screen;
    XGetWindowAttributes(display, root, &screen);
    const Image screenBefore(XGetImage(display, root, 0, 0, screen.width, screen.height, AllPlanes, ZPixmap));
    if (!screenBefore)
        fail("cannot read the screen");
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = launch(argv + 2);
    const Window window = waitForMap(display, pid, start);
    const double mapped = millisecondsSince(start);
    waitForContent(display, window, *screenBefore, start);
    const double content = millisecondsSince(start);
    std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    const long resident = residentKib(pid);
    end(pid);
    std::printf("%.1f %.1f %ld\n", mapped, content, resident);
    XCloseDisplay(display);
    return 0;
}
