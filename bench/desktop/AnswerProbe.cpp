// Times how long a running program takes to answer, as the X server sees
// it: the window manager's ping (_NET_WM_PING, which an SDL2 window answers
// when its program's loop next reads its events, as it reads a click), sent
// to the program's window.
//
//   answer-probe ping TIMEOUT_MS WINDOW
//     pings the window (its X id) once; prints the milliseconds until its
//     answer.
//   answer-probe read TIMEOUT_MS FILE WINDOW
//     prints "watching" once it watches FILE, then waits until a process
//     has read FILE and closed it (inotify: on any mount, with or without
//     access times), pings the window and prints the moment of the answer:
//     the milliseconds since 1970 (as `date +%s%3N`), which are when the
//     program had ended the step that read the file.
//
// Ends with 1 when the time ran out, 2 on unusable arguments or no display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

int LeftMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The X connection, closed at the end.
class Connection {
public:
    Connection() : display_(XOpenDisplay(nullptr)) { }
    ~Connection()
    {
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Open() const { return display_ != nullptr; }

    // Pings the window and waits for its answer; false at the deadline.
    bool Ping(Window window, Clock::time_point deadline)
    {
        const Window root = DefaultRootWindow(display_);
        // The answer comes as a client message to the root window.
        XSelectInput(display_, root, SubstructureNotifyMask);
        const Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
        const Atom ping = XInternAtom(display_, "_NET_WM_PING", False);
        // A stamp of this ping's own, which the answer carries back.
        const long stamp = ++sent_ + (static_cast<long>(getpid()) << 16);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(ping);
        event.xclient.data.l[1] = stamp;
        event.xclient.data.l[2] = static_cast<long>(window);
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
        for (;;) {
            while (XPending(display_) > 0) {
                XEvent answer;
                XNextEvent(display_, &answer);
                if (answer.type == ClientMessage && answer.xclient.window == root &&
                    answer.xclient.message_type == protocols && answer.xclient.data.l[0] == static_cast<long>(ping) &&
                    answer.xclient.data.l[1] == stamp)
                    return true;
            }
            const int left = LeftMs(deadline);
            if (left == 0)
                return false;
            pollfd wait{ConnectionNumber(display_), POLLIN, 0};
            poll(&wait, 1, left);
        }
    }

private:
    Display* display_;
    long sent_ = 0;
};

// Waits until a process read the file and closed it; false at the deadline
// or when it cannot be watched.
class FileWatch {
public:
    explicit FileWatch(const char* path) : fd_(inotify_init1(IN_CLOEXEC))
    {
        if (fd_ >= 0 && inotify_add_watch(fd_, path, IN_ACCESS | IN_CLOSE_NOWRITE) < 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~FileWatch()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    bool Watching() const { return fd_ >= 0; }

    bool WaitForRead(Clock::time_point deadline) const
    {
        // A close counts once the file was read: opening it to look at it
        // is not reading it.
        bool read = false;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            pollfd wait{fd_, POLLIN, 0};
            if (poll(&wait, 1, LeftMs(deadline)) <= 0)
                return false;
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
                inotify_event event{};
                std::memcpy(&event, buffer + at, sizeof event);
                read = read || (event.mask & IN_ACCESS) != 0;
                if (read && (event.mask & IN_CLOSE_NOWRITE) != 0)
                    return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
            }
        }
    }

private:
    int fd_;
};

double EpochMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "ping" && argc == 4) || (mode == "read" && argc == 5))) {
        std::fprintf(stderr,
                     "usage: %s ping TIMEOUT_MS WINDOW\n"
                     "       %s read TIMEOUT_MS FILE WINDOW\n",
                     argv[0], argv[0]);
        return 2;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::atoi(argv[2]));
    const Window window = std::strtoul(argv[mode == "ping" ? 3 : 4], nullptr, 0);
    Connection x;
    if (!x.Open() || window == 0) {
        std::fprintf(stderr, "no X display, or no window\n");
        return 2;
    }
    if (mode == "ping") {
        const Clock::time_point sent = Clock::now();
        if (!x.Ping(window, deadline)) {
            std::fprintf(stderr, "the window did not answer in time\n");
            return 1;
        }
        std::printf("%.1f\n", std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        return 0;
    }
    const FileWatch watch(argv[3]);
    if (!watch.Watching()) {
        std::fprintf(stderr, "cannot watch %s\n", argv[3]);
        return 2;
    }
    std::printf("watching\n");
    std::fflush(stdout);
    if (!watch.WaitForRead(deadline)) {
        std::fprintf(stderr, "%s was not read in time\n", argv[3]);
        return 1;
    }
    if (!x.Ping(window, deadline)) {
        std::fprintf(stderr, "the window did not answer in time\n");
        return 1;
    }
    std::printf("%.0f\n", EpochMs());
    return 0;
}
