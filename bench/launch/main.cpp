// Starts a program on the X display named by DISPLAY and times it from outside, without any help
// from the program: when its windows are mapped and first painted, how much processor time it
// uses while a splash window is up (or while its window sits idle), and its peak resident memory.
// It then closes the window the way a window manager does and waits for the process to end.
//
// Usage: veltrix_bench_launch [options] -- program [arguments...]
//   --size WxH    the main window's size; any window of another size mapped before it counts as
//                 the splash (default 592x461)
//   --idle-ms N   after the main window is painted, wait N ms and report the processor time of
//                 that idle span (default 0)
//   --settle-ms N wait N ms after painting (and idling) before closing (default 200)
//   --timeout-s N give up after N seconds (default 30)
//   --log FILE    the program's standard output and error (default /dev/null)
//
// Prints key=value lines; times in milliseconds from just before the fork.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double nowMs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Processor time of all the process's threads in nanoseconds. The scheduler's own count is exact
// to the nanosecond; /proc/PID/stat only counts in clock ticks, so it is the fallback.
int64_t processCpuNs(pid_t pid)
{
    int64_t total = 0;
    bool any = false;
    const std::string taskDir = "/proc/" + std::to_string(pid) + "/task";
    if (DIR *dir = opendir(taskDir.c_str())) {
        while (const dirent *entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            const std::string path = taskDir + "/" + entry->d_name + "/schedstat";
            if (FILE *f = fopen(path.c_str(), "r")) {
                long long runNs = 0;
                if (fscanf(f, "%lld", &runNs) == 1) {
                    total += runNs;
                    any = true;
                }
                fclose(f);
            }
        }
        closedir(dir);
    }
    if (any)
        return total;

    const std::string statPath = "/proc/" + std::to_string(pid) + "/stat";
    FILE *f = fopen(statPath.c_str(), "r");
    if (!f)
        return -1;
    char buffer[4096] = {};
    const size_t n = fread(buffer, 1, sizeof buffer - 1, f);
    fclose(f);
    buffer[n] = '\0';
    // The command name may hold spaces and parentheses; the fields after it start past the last
    // ')'.
    const char *p = strrchr(buffer, ')');
    if (!p)
        return -1;
    unsigned long long utime = 0, stime = 0;
    // Fields 3..13 skipped, 14 utime, 15 stime.
    if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
        return -1;
    return int64_t((utime + stime) * (1000000000ULL / uint64_t(sysconf(_SC_CLK_TCK))));
}

// Waits up to timeoutMs for the next X event; false when none came.
bool nextEvent(Display *dpy, XEvent *event, double timeoutMs)
{
    const double deadline = nowMs() + timeoutMs;
    while (!XPending(dpy)) {
        const double left = deadline - nowMs();
        if (left <= 0)
            return false;
        pollfd pfd {ConnectionNumber(dpy), POLLIN, 0};
        poll(&pfd, 1, int(left) + 1);
    }
    XNextEvent(dpy, event);
    return true;
}

// The window is black where nothing has been drawn yet (the server runs with a black root and
// Qt's windows have no background of their own); the first frame makes some pixel of a patch in
// the middle something else.
bool looksPainted(Display *dpy, Window window, int width, int height)
{
    const int patch = 32;
    XImage *image = XGetImage(dpy, window, width / 2 - patch / 2, height / 2 - patch / 2, patch,
        patch, AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool painted = false;
    for (int y = 0; y < patch && !painted; ++y) {
        for (int x = 0; x < patch && !painted; ++x)
            painted = (XGetPixel(image, x, y) & 0xffffff) != 0;
    }
    XDestroyImage(image);
    return painted;
}

void sleepMs(double ms)
{
    timespec ts {time_t(ms / 1000), long(std::fmod(ms, 1000.0) * 1e6)};
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) { }
}

// A window that went away between the event and our look at it is no reason to stop.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

int usage()
{
    fprintf(stderr,
        "usage: veltrix_bench_launch [--size WxH] [--idle-ms N] [--settle-ms N] "
        "[--timeout-s N] [--log FILE] -- program [arguments...]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    int mainWidth = 592, mainHeight = 461;
    double idleMs = 0, settleMs = 200, timeoutS = 30;
    const char *logPath = "/dev/null";
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            return usage();
        const char *value = argv[++i];
        if (arg == "--size") {
            if (sscanf(value, "%dx%d", &mainWidth, &mainHeight) != 2)
                return usage();
        } else if (arg == "--idle-ms") {
            idleMs = atof(value);
        } else if (arg == "--settle-ms") {
            settleMs = atof(value);
        } else if (arg == "--timeout-s") {
            timeoutS = atof(value);
        } else if (arg == "--log") {
            logPath = value;
        } else {
            return usage();
        }
    }
    if (i >= argc)
        return usage();

    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        fprintf(stderr, "veltrix_bench_launch: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXError);
    const Window root = DefaultRootWindow(dpy);
    // Every top-level window's map and unmap reaches us through the root's substructure.
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double t0 = nowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        return 1;
    }
    if (pid == 0) {
        const int log = open(logPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            close(log);
        }
        close(ConnectionNumber(dpy));
        execvp(argv[i], argv + i);
        _exit(127);
    }

    const double deadline = t0 + timeoutS * 1000;
    Window splash = 0, mainWindow = 0;
    double splashMapMs = -1, splashUnmapMs = -1, mainMapMs = -1, mainPaintMs = -1;
    int64_t splashCpuStart = -1, splashCpuEnd = -1;
    int splashWidth = 0, splashHeight = 0;
    bool failed = false;

    while (mainPaintMs < 0) {
        const double left = deadline - nowMs();
        XEvent event;
        if (left <= 0 || (mainWindow == 0 && !nextEvent(dpy, &event, left))) {
            failed = true;
            break;
        }
        if (mainWindow != 0) {
            // Mapped, not yet drawn: look again every half millisecond.
            if (looksPainted(dpy, mainWindow, mainWidth, mainHeight))
                mainPaintMs = nowMs() - t0;
            else
                sleepMs(0.5);
            continue;
        }
        if (event.type == MapNotify) {
            const double t = nowMs() - t0;
            const int64_t cpu = processCpuNs(pid);
            Window rootReturn;
            int x, y;
            unsigned width = 0, height = 0, border, depth;
            XGetGeometry(
                dpy, event.xmap.window, &rootReturn, &x, &y, &width, &height, &border, &depth);
            if (int(width) == mainWidth && int(height) == mainHeight) {
                mainWindow = event.xmap.window;
                mainMapMs = t;
            } else if (splash == 0) {
                splash = event.xmap.window;
                splashMapMs = t;
                splashCpuStart = cpu;
                splashWidth = int(width);
                splashHeight = int(height);
            }
        } else if (event.type == UnmapNotify && event.xunmap.window == splash
            && splashUnmapMs < 0) {
            splashUnmapMs = nowMs() - t0;
            splashCpuEnd = processCpuNs(pid);
        }
    }

    printf("pid=%d\n", int(pid));
    printf("t0_monotonic_ms=%.3f\n", t0);
    if (splash != 0) {
        printf("splash_size=%dx%d\n", splashWidth, splashHeight);
        printf("splash_map_ms=%.3f\n", splashMapMs);
        if (splashUnmapMs >= 0) {
            printf("splash_unmap_ms=%.3f\n", splashUnmapMs);
            printf("splash_cpu_ms=%.3f\n", double(splashCpuEnd - splashCpuStart) / 1e6);
        }
    }
    if (mainMapMs >= 0)
        printf("main_map_ms=%.3f\n", mainMapMs);
    if (mainPaintMs >= 0)
        printf("main_paint_ms=%.3f\n", mainPaintMs);

    if (!failed && idleMs > 0) {
        const double idleStart = nowMs();
        const int64_t cpuStart = processCpuNs(pid);
        sleepMs(idleMs);
        const int64_t cpuEnd = processCpuNs(pid);
        printf("idle_wall_ms=%.3f\n", nowMs() - idleStart);
        printf("idle_cpu_ms=%.3f\n", double(cpuEnd - cpuStart) / 1e6);
    }
    if (!failed)
        sleepMs(settleMs);

    // Close as a window manager would: WM_DELETE_WINDOW, which the program treats like a click on
    // the close button. Killing is the last resort and reported.
    double closeMs = nowMs();
    if (mainWindow != 0) {
        XEvent close {};
        close.xclient.type = ClientMessage;
        close.xclient.window = mainWindow;
        close.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy, mainWindow, False, NoEventMask, &close);
        XFlush(dpy);
    }
    int status = 0;
    rusage usage {};
    bool ended = false, killed = false;
    const double closeDeadline = nowMs() + (mainWindow != 0 ? 10000 : 0);
    while (true) {
        const pid_t r = wait4(pid, &status, WNOHANG, &usage);
        if (r == pid) {
            ended = true;
            break;
        }
        if (nowMs() >= closeDeadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            killed = true;
            break;
        }
        sleepMs(2);
    }
    printf("close_to_exit_ms=%.3f\n", nowMs() - closeMs);
    printf("ended=%s\n", ended ? "yes" : "no");
    printf("killed=%s\n", killed ? "yes" : "no");
    printf("exit_status=%d\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    printf("maxrss_kb=%ld\n", usage.ru_maxrss);
    printf("cpu_total_ms=%.3f\n",
        (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
            + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3));
    XCloseDisplay(dpy);
    return failed ? 1 : 0;
}
