// Times a program's start as the X server sees it, from the moment the
// program is started (a newly started process each time):
//
//   start-probe first-frame TIMEOUT_MS PROGRAM [ARGUMENTS...]
//     to the first damage (X DAMAGE extension) to the screen's root window
//     that leaves a pixel other than black: the first pixels any of its
//     windows shows (a window's mapping alone paints it black, as the root
//     is). Prints the milliseconds.
//   start-probe learn TIMEOUT_MS REPORT REFERENCE PROGRAM [ARGUMENTS...]
//     starts Patchora once, its state report (PATCHORA_STATE_REPORT, which
//     the caller sets to REPORT) naming its main window, menu titles and
//     toolbar; once the screen rests, keeps the main window's strip from
//     its top to the toolbar's bottom, then clicks the first menu title and
//     keeps the menu that opens, each as the screen shows it: REFERENCE.
//   start-probe usable TIMEOUT_MS REFERENCE PROGRAM [ARGUMENTS...]
//     to a usable main window: once the strip shows as learned (menus and
//     toolbar painted), one click (XTEST, as a hand gives it) on the first
//     menu title, then the menu it opens shown as learned. Prints three
//     milliseconds: the first pixels, the menus and toolbar painted, the
//     menu open on the click.
//
// The pointer rests in the screen's bottom right corner until the click.
// Each damage counts from when it arrived, not from when its pixels were
// looked at; when more damage arrived while they were read, the pixels may
// be that later damage's, which then counts from the end of the reading
// (never earlier than it could have been). The program is ended at the end.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const Box& other) const = default;
    bool Meets(const Box& b) const
    {
        return !b.Empty() && b.left < right && b.right > left && b.top < bottom && b.bottom > top;
    }
    // The smallest box holding both.
    Box Joined(const Box& b) const
    {
        if (Empty())
            return b;
        if (b.Empty())
            return *this;
        return {std::min(left, b.left), std::min(top, b.top), std::max(right, b.right), std::max(bottom, b.bottom)};
    }
};

// The screen's pixels in a box, each 0xRRGGBB.
struct Picture {
    Box box;
    std::vector<uint32_t> pixels;
    bool operator==(const Picture& other) const = default;
};

// What `learn` keeps and `usable` compares with.
struct Reference {
    Picture strip;
    int clickX = 0;
    int clickY = 0;
    Picture menu;
};

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The X server watched: damage to the root window, windows mapped on it;
// and the input given to it.
class Watcher {
public:
    Watcher() : display_(XOpenDisplay(nullptr)) { }
    ~Watcher()
    {
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // Starts watching; false (with the reason printed) without the display
    // or its extensions.
    bool Watch()
    {
        int error = 0;
        int major = 0;
        int minor = 0;
        if (display_ == nullptr || !XDamageQueryExtension(display_, &damageEvent_, &error) ||
            !XTestQueryExtension(display_, &error, &error, &major, &minor)) {
            std::fprintf(stderr, "no X display with the DAMAGE and XTEST extensions\n");
            return false;
        }
        // Every drawing is reported with its area, none merged into one event.
        XDamageCreate(display_, Root(), XDamageReportRawRectangles);
        XSelectInput(display_, Root(), SubstructureNotifyMask);
        XTestFakeMotionEvent(display_, -1, Width() - 1, Height() - 1, CurrentTime);
        XSync(display_, False);
        // Whatever was drawn before the start is not the program's.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
        return true;
    }

    int Width() const { return DisplayWidth(display_, DefaultScreen(display_)); }
    int Height() const { return DisplayHeight(display_, DefaultScreen(display_)); }

    Picture Grab(const Box& wanted) const
    {
        Picture p;
        p.box = {std::max(wanted.left, 0), std::max(wanted.top, 0), std::min(wanted.right, Width()),
                 std::min(wanted.bottom, Height())};
        if (p.box.Empty())
            return p;
        XImage* image = XGetImage(display_, Root(), p.box.left, p.box.top, static_cast<unsigned>(p.box.Width()),
                                  static_cast<unsigned>(p.box.Height()), AllPlanes, ZPixmap);
        if (image == nullptr)
            return p;
        p.pixels.reserve(static_cast<size_t>(p.box.Width()) * static_cast<size_t>(p.box.Height()));
        for (int y = 0; y < image->height; ++y) {
            if (image->bits_per_pixel == 32) {
                // The usual screen, read a row at a time: XGetPixel would take
                // milliseconds over a whole window.
                const auto* row = reinterpret_cast<const uint32_t*>(image->data + y * image->bytes_per_line);
                for (int x = 0; x < image->width; ++x)
                    p.pixels.push_back(row[x] & 0xFFFFFF);
                continue;
            }
            for (int x = 0; x < image->width; ++x)
                p.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        }
        XDestroyImage(image);
        return p;
    }

    // True when the screen shows anything but black in the box now.
    bool ShowsColour(const Box& box) const
    {
        const Picture p = Grab(box);
        return std::any_of(p.pixels.begin(), p.pixels.end(), [](uint32_t pixel) { return pixel != 0; });
    }

    // A click of the first button there, as a hand gives it.
    void Click(int x, int y) const
    {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }

    // What the server sent in one reading of the connection, stamped with
    // the moment it was read.
    struct Arrival {
        Box damaged;    // the box holding every damaged area
        Box mappedMenu; // an override-redirect window mapped (a menu)
        Clock::time_point at;
    };

    // Waits (up to the deadline) for what the server sends; false at the
    // deadline with nothing.
    bool Next(Arrival& next, Clock::time_point deadline)
    {
        for (;;) {
            if (Take(next))
                return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd wait{ConnectionNumber(display_), POLLIN, 0};
            poll(&wait, 1, static_cast<int>(left.count()));
        }
    }

    // When pixels read after `arrival` count: its arrival, or now when more
    // came meanwhile.
    Clock::time_point Stamp(const Arrival& arrival)
    {
        return XEventsQueued(display_, QueuedAfterReading) == 0 ? arrival.at : Clock::now();
    }

private:
    Window Root() const { return DefaultRootWindow(display_); }

    // Reads what the server sent so far; false when it sent nothing.
    bool Take(Arrival& a)
    {
        if (XEventsQueued(display_, QueuedAfterReading) == 0)
            return false;
        a = Arrival{};
        a.at = Clock::now();
        while (XEventsQueued(display_, QueuedAlready) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == damageEvent_ + XDamageNotify) {
                const XRectangle& r = reinterpret_cast<XDamageNotifyEvent&>(event).area;
                a.damaged = a.damaged.Joined({r.x, r.y, r.x + r.width, r.y + r.height});
            } else if (event.type == MapNotify && event.xmap.override_redirect) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display_, event.xmap.window, &attributes))
                    a.mappedMenu = {attributes.x, attributes.y, attributes.x + attributes.width,
                                    attributes.y + attributes.height};
            }
        }
        return true;
    }

    Display* display_;
    int damageEvent_ = 0;
};

// The program started and, at the end, ended: asked, then for sure after
// two seconds.
class Program {
public:
    explicit Program(char** argv)
    {
        if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv, environ) != 0) {
            std::fprintf(stderr, "cannot start %s\n", argv[0]);
            pid_ = 0;
        }
    }
    ~Program()
    {
        if (pid_ == 0)
            return;
        kill(pid_, SIGTERM);
        int status = 0;
        for (int waited = 0; waitpid(pid_, &status, WNOHANG) == 0; ++waited) {
            if (waited == 200)
                kill(pid_, SIGKILL);
            usleep(10000);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return pid_ != 0; }

private:
    pid_t pid_ = 0;
};

int FirstFrame(Watcher& screen, int timeoutMs, char** program)
{
    const Clock::time_point start = Clock::now();
    const Program running(program);
    if (!running.Started())
        return 2;
    const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
    for (Watcher::Arrival a; screen.Next(a, deadline);) {
        if (!a.damaged.Empty() && screen.ShowsColour(a.damaged)) {
            std::printf("%.1f\n", Ms(start, screen.Stamp(a)));
            return 0;
        }
    }
    std::fprintf(stderr, "%s showed nothing\n", program[0]);
    return 1;
}

// Waits until no damage met the box for `rest`; false at the deadline.
bool Rest(Watcher& screen, const Box& box, std::chrono::milliseconds rest, Clock::time_point deadline)
{
    Clock::time_point changed = Clock::now();
    for (Watcher::Arrival a; changed + rest < deadline;) {
        if (!screen.Next(a, changed + rest))
            return true;
        if (box.Meets(a.damaged))
            changed = a.at;
    }
    return false;
}

// The main window's strip and its first menu title's middle, from the
// state report: the frame from its top to the toolbar's bottom (the
// widest shown window under the menu bar that is no patch window).
std::optional<Reference> ReadPlaces(const std::string& report)
{
    std::ifstream in(report);
    std::optional<Box> frame;
    std::optional<Box> title;
    std::vector<Box> others;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        Box b;
        if (key == "frame" && fields >> b.left >> b.top >> b.right >> b.bottom) {
            frame = b;
        } else if (key == "menutitle" && !title && fields >> b.left >> b.top >> b.right >> b.bottom) {
            title = b;
        } else if (key == "window") {
            int number = 0;
            int visible = 0;
            int active = 0;
            std::string kind;
            if (fields >> number >> b.left >> b.top >> b.right >> b.bottom >> visible >> active >> kind && visible &&
                kind == "other")
                others.push_back(b);
        }
    }
    if (!frame || !title)
        return std::nullopt;
    std::optional<Box> toolbar;
    for (const Box& w : others)
        if (w.top > frame->top && w.top < frame->top + 120 && (!toolbar || w.Width() > toolbar->Width()))
            toolbar = w;
    if (!toolbar)
        return std::nullopt;
    Reference r;
    r.strip.box = {frame->left, frame->top, frame->right, toolbar->bottom};
    r.clickX = (title->left + title->right) / 2;
    r.clickY = (title->top + title->bottom) / 2;
    return r;
}

bool WriteReference(const std::string& path, const Reference& r)
{
    std::ofstream out(path, std::ios::binary);
    out << r.clickX << ' ' << r.clickY << '\n';
    for (const Picture* p : {&r.strip, &r.menu}) {
        out << p->box.left << ' ' << p->box.top << ' ' << p->box.right << ' ' << p->box.bottom << '\n';
        out.write(reinterpret_cast<const char*>(p->pixels.data()),
                  static_cast<std::streamsize>(p->pixels.size() * sizeof(uint32_t)));
        out << '\n';
    }
    return static_cast<bool>(out);
}

std::optional<Reference> ReadReference(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    Reference r;
    in >> r.clickX >> r.clickY;
    for (Picture* p : {&r.strip, &r.menu}) {
        in >> p->box.left >> p->box.top >> p->box.right >> p->box.bottom;
        in.get();
        if (!in || p->box.Empty())
            return std::nullopt;
        p->pixels.resize(static_cast<size_t>(p->box.Width()) * static_cast<size_t>(p->box.Height()));
        in.read(reinterpret_cast<char*>(p->pixels.data()),
                static_cast<std::streamsize>(p->pixels.size() * sizeof(uint32_t)));
        in.get();
    }
    if (!in)
        return std::nullopt;
    return r;
}

int Learn(Watcher& screen, int timeoutMs, const std::string& report, const std::string& reference, char** program)
{
    using namespace std::chrono_literals;
    std::remove(report.c_str());
    const Program running(program);
    if (!running.Started())
        return 2;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::optional<Reference> r;
    while (!(r = ReadPlaces(report)) && Clock::now() < deadline)
        usleep(20000);
    if (!r) {
        std::fprintf(stderr, "%s reported no main window with menus and a toolbar in %s\n", program[0], report.c_str());
        return 1;
    }
    if (!Rest(screen, r->strip.box, 1000ms, deadline)) {
        std::fprintf(stderr, "the main window's strip never rested\n");
        return 1;
    }
    r->strip = screen.Grab(r->strip.box);
    screen.Click(r->clickX, r->clickY);
    Watcher::Arrival a;
    while (screen.Next(a, deadline) && a.mappedMenu.Empty()) { }
    if (a.mappedMenu.Empty()) {
        std::fprintf(stderr, "a click on the first menu title opened no menu\n");
        return 1;
    }
    if (!Rest(screen, a.mappedMenu, 1000ms, deadline)) {
        std::fprintf(stderr, "the menu never rested\n");
        return 1;
    }
    r->menu = screen.Grab(a.mappedMenu);
    if (!WriteReference(reference, *r)) {
        std::fprintf(stderr, "cannot write %s\n", reference.c_str());
        return 1;
    }
    return 0;
}

int Usable(Watcher& screen, int timeoutMs, const std::string& reference, char** program)
{
    const std::optional<Reference> r = ReadReference(reference);
    if (!r) {
        std::fprintf(stderr, "no reference in %s (start-probe learn writes it)\n", reference.c_str());
        return 2;
    }
    const Clock::time_point start = Clock::now();
    const Program running(program);
    if (!running.Started())
        return 2;
    const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
    std::optional<Clock::time_point> first;
    std::optional<Clock::time_point> painted;
    for (Watcher::Arrival a; screen.Next(a, deadline);) {
        if (a.damaged.Empty())
            continue;
        if (!first && screen.ShowsColour(a.damaged))
            first = screen.Stamp(a);
        if (first && !painted && r->strip.box.Meets(a.damaged) && screen.Grab(r->strip.box) == r->strip) {
            painted = screen.Stamp(a);
            screen.Click(r->clickX, r->clickY);
            continue;
        }
        if (painted && r->menu.box.Meets(a.damaged) && screen.Grab(r->menu.box) == r->menu) {
            std::printf("%.1f %.1f %.1f\n", Ms(start, *first), Ms(start, *painted), Ms(start, screen.Stamp(a)));
            return 0;
        }
    }
    std::fprintf(stderr, "%s: %s\n", program[0],
                 !first         ? "showed nothing"
                     : !painted ? "its menus and toolbar never showed as learned"
                                : "the click on the first menu title showed no menu as learned");
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const int needed = mode == "learn" ? 6 : mode == "usable" ? 5 : 4;
    if ((mode != "first-frame" && mode != "learn" && mode != "usable") || argc < needed) {
        std::fprintf(stderr,
                     "usage: %s first-frame TIMEOUT_MS PROGRAM [ARGUMENTS...]\n"
                     "       %s learn TIMEOUT_MS REPORT REFERENCE PROGRAM [ARGUMENTS...]\n"
                     "       %s usable TIMEOUT_MS REFERENCE PROGRAM [ARGUMENTS...]\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    Watcher screen;
    if (!screen.Watch())
        return 2;
    const int timeoutMs = std::atoi(argv[2]);
    if (mode == "first-frame")
        return FirstFrame(screen, timeoutMs, argv + 3);
    if (mode == "learn")
        return Learn(screen, timeoutMs, argv[3], argv[4], argv + 5);
    return Usable(screen, timeoutMs, argv[3], argv + 4);
}
