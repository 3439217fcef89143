// Times how long a running program takes to answer, as the X server sees
// it: the window manager's ping (_NET_WM_PING, which an SDL2 window answers
// when its program's loop next reads its events, as it reads a click), sent
// to the program's window.
//
//   answer-probe ping TIMEOUT_MS WINDOW
//     pings the window (its X id) once; prints the milliseconds until its
//     answer.
//   answer-probe read TIMEOUT_MS WINDOW FILE...
//     prints "watching" once it watches the FILEs, then, as a process reads
//     each and closes it (inotify: on any mount, with or without access
//     times), "read MS" with the moment, the milliseconds since 1970 (as
//     `date +%s%3N`); once every FILE was read, pings the window and prints
//     "answered MS", the moment of the answer, which is when the program
//     had ended the step that read the last one.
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
#include <map>
#include <string>
#include <vector>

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

double EpochMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Watches files until a process has read each and closed it.
class FileWatch {
public:
    FileWatch(char** paths, int count) : fd_(inotify_init1(IN_CLOEXEC)), done_(static_cast<size_t>(count), false)
    {
        for (int i = 0; fd_ >= 0 && i < count; ++i) {
            const int watch = inotify_add_watch(fd_, paths[i], IN_ACCESS | IN_CLOSE_NOWRITE);
            if (watch < 0) {
                close(fd_);
                fd_ = -1;
            } else {
                files_[watch] = static_cast<size_t>(i);
            }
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

    // Prints "read MS" as each file is read and closed; false at the
    // deadline.
    bool WaitForAll(Clock::time_point deadline)
    {
        // A close counts once the file was read: opening it to look at it
        // is not reading it.
        std::vector<bool> read(done_.size(), false);
        size_t left = done_.size();
        alignas(inotify_event) char buffer[4096];
        while (left > 0) {
            pollfd wait{fd_, POLLIN, 0};
            if (poll(&wait, 1, LeftMs(deadline)) <= 0)
                return false;
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
                inotify_event event{};
                std::memcpy(&event, buffer + at, sizeof event);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
                const auto file = files_.find(event.wd);
                if (file == files_.end() || done_[file->second])
                    continue;
                read[file->second] = read[file->second] || (event.mask & IN_ACCESS) != 0;
                if (read[file->second] && (event.mask & IN_CLOSE_NOWRITE) != 0) {
                    done_[file->second] = true;
                    --left;
                    std::printf("read %.0f\n", EpochMs());
                    std::fflush(stdout);
                }
            }
        }
        return true;
    }

private:
    int fd_;
    std::map<int, size_t> files_;
    std::vector<bool> done_;
};

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "ping" && argc == 4) || (mode == "read" && argc >= 5))) {
        std::fprintf(stderr,
                     "usage: %s ping TIMEOUT_MS WINDOW\n"
                     "       %s read TIMEOUT_MS WINDOW FILE...\n",
                     argv[0], argv[0]);
        return 2;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::atoi(argv[2]));
    const Window window = std::strtoul(argv[3], nullptr, 0);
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
    FileWatch watch(argv + 4, argc - 4);
    if (!watch.Watching()) {
        std::fprintf(stderr, "cannot watch the files\n");
        return 2;
    }
    std::printf("watching\n");
    std::fflush(stdout);
    if (!watch.WaitForAll(deadline)) {
        std::fprintf(stderr, "the files were not all read in time\n");
        return 1;
    }
    if (!x.Ping(window, deadline)) {
        std::fprintf(stderr, "the window did not answer in time\n");
        return 1;
    }
    std::printf("answered %.0f\n", EpochMs());
    return 0;
}
