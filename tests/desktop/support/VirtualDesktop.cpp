#include "VirtualDesktop.h"

#include "X11Screenshot.h"
#include "tests/support/ScopedProcess.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sys/prctl.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace desktoptest {

namespace {

using Clock = std::chrono::steady_clock;
using DisplayPtr = std::unique_ptr<Display, int (*)(Display*)>;

// The program's windows come and go while a test looks at them: a window
// that went between two requests reads as absent (the request fails)
// instead of ending the test process, as Xlib's own handler would.
int (*gOtherXErrors)(Display*, XErrorEvent*) = nullptr;

int IgnoreVanishedWindows(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable)
        return 0;
    return gOtherXErrors != nullptr ? gOtherXErrors(display, error) : 0;
}

DisplayPtr OpenDisplay()
{
    static const bool handled = [] {
        gOtherXErrors = XSetErrorHandler(IgnoreVanishedWindows);
        return true;
    }();
    (void)handled;
    return DisplayPtr(XOpenDisplay(nullptr), XCloseDisplay);
}

struct TopLevel {
    Window id = 0;
    XWindowAttributes attributes{};
};

// The root's children, bottom first, with their attributes, as one moment
// saw them. Without the grab, a manager that reparents a new window between
// the list and the window's attributes makes it read as a shown top-level
// window at its place inside the frame: 0,0.
std::vector<TopLevel> TopLevels(Display* display)
{
    struct ServerGrab {
        explicit ServerGrab(Display* d) : display(d) { XGrabServer(display); }
        ~ServerGrab()
        {
            XUngrabServer(display);
            XFlush(display);
        }
        ServerGrab(const ServerGrab&) = delete;
        ServerGrab& operator=(const ServerGrab&) = delete;
        Display* const display;
    };
    std::vector<TopLevel> windows;
    const ServerGrab grab(display);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            TopLevel w{children[i], {}};
            if (XGetWindowAttributes(display, w.id, &w.attributes))
                windows.push_back(w);
        }
        XFree(children);
    }
    return windows;
}

// An authority file with one fresh cookie for any display (a wild address
// and no display number, so that it can be written before the server has
// picked its display): the server reads it at its start, the clients find
// it in XAUTHORITY.
bool WriteCookieFile(const std::string& path)
{
    const auto field = [](std::string& out, const std::string& bytes) {
        out += static_cast<char>(bytes.size() >> 8);
        out += static_cast<char>(bytes.size() & 0xFF);
        out += bytes;
    };
    std::random_device random;
    std::string cookie;
    while (cookie.size() < 16)
        cookie += static_cast<char>(random() & 0xFF);
    std::string entry("\xFF\xFF", 2); // FamilyWild
    field(entry, "");
    field(entry, "");
    field(entry, "MIT-MAGIC-COOKIE-1");
    field(entry, cookie);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(entry.data(), static_cast<std::streamsize>(entry.size()));
    return static_cast<bool>(out.flush());
}

} // namespace

pid_t SpawnProgram(const std::vector<std::string>& arguments, bool quiet)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid < 0 ? 0 : pid;
    // The child goes with the test, even when the test dies without cleaning up.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127);
    if (quiet) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(null);
    }
    execvp(argv[0], argv.data());
    _exit(127);
}

void StopProgram(pid_t pid)
{
    if (pid <= 0)
        return;
    // A program killed before it closed its JACK client holds the server's
    // other clients back for about ten seconds, the next test's among them:
    // a loaded machine gets time to end it politely.
    testsupport::EndProcess(pid, std::chrono::seconds(10));
}

std::string MoveTo(platform::Point p)
{
    return "mousemove " + std::to_string(p.x) + " " + std::to_string(p.y);
}

VirtualDesktop::~VirtualDesktop()
{
    StopProgram(manager_);
    StopProgram(server_);
}

std::vector<std::string> VirtualDesktop::Tools(bool windowManager)
{
    if (windowManager)
        return {"Xvfb", "xdotool", "openbox", "wmctrl"};
    return {"Xvfb", "xdotool"};
}

bool VirtualDesktop::StartWindowManager(std::string& why)
{
    manager_ = SpawnProgram({"openbox", "--sm-disable"}, true);
    if (!manager_) {
        why = "openbox did not start";
        return false;
    }
    // It runs once it names itself on the root window.
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < end) {
        if (std::system("wmctrl -m >/dev/null 2>&1") == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    why = "openbox did not take the screen";
    return false;
}

void VirtualDesktop::Wmctrl(const std::string& arguments) const
{
    const int status = std::system(("wmctrl " + arguments).c_str());
    if (status != 0)
        throw std::runtime_error("wmctrl " + arguments + " failed");
}

bool VirtualDesktop::WindowInfo::Has(const std::string& state) const
{
    return std::find(states.begin(), states.end(), state) != states.end() ||
        std::find(types.begin(), types.end(), state) != types.end();
}

VirtualDesktop::WindowInfo VirtualDesktop::Inspect(unsigned long window) const
{
    WindowInfo info;
    DisplayPtr display = OpenDisplay();
    XWindowAttributes a;
    if (!display || !window || !XGetWindowAttributes(display.get(), window, &a))
        return info;
    info.exists = true;
    info.viewable = a.map_state == IsViewable;
    info.overrideRedirect = a.override_redirect;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display.get(), window, DefaultRootWindow(display.get()), 0, 0, &x, &y, &child);
    info.rect = platform::Rect::FromSize(x, y, a.width, a.height);
    auto atoms = [&](const char* property) {
        std::vector<std::string> names;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display.get(), window, XInternAtom(display.get(), property, False), 0, 64, False,
                               XA_ATOM, &type, &format, &count, &after, &data) == Success &&
            data) {
            const auto* list = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i)
                if (char* name = XGetAtomName(display.get(), list[i])) {
                    names.emplace_back(name);
                    XFree(name);
                }
            XFree(data);
        }
        return names;
    };
    info.types = atoms("_NET_WM_WINDOW_TYPE");
    info.states = atoms("_NET_WM_STATE");
    Window owner = 0;
    if (XGetTransientForHint(display.get(), window, &owner))
        info.transientFor = owner;
    return info;
}

unsigned long VirtualDesktop::WindowAt(platform::Point screen) const
{
    // The top-most shown frame there, and inside it the client window with
    // the manager's WM_STATE (or the frame itself, for no manager).
    DisplayPtr display = OpenDisplay();
    if (!display)
        return 0;
    const std::vector<TopLevel> windows = TopLevels(display.get());
    Window frame = 0;
    for (auto w = windows.rbegin(); w != windows.rend() && !frame; ++w) {
        const XWindowAttributes& a = w->attributes;
        if (a.map_state == IsViewable && platform::Rect::FromSize(a.x, a.y, a.width, a.height).Contains(screen))
            frame = w->id;
    }
    const Atom state = XInternAtom(display.get(), "WM_STATE", True);
    std::function<Window(Window)> client = [&](Window w) -> Window {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (state &&
            XGetWindowProperty(display.get(), w, state, 0, 0, False, AnyPropertyType, &type, &format, &items, &after,
                               &data) == Success) {
            if (data)
                XFree(data);
            if (type != 0)
                return w;
        }
        Window r = 0, p = 0;
        Window* kids = nullptr;
        unsigned n = 0;
        Window found = 0;
        if (XQueryTree(display.get(), w, &r, &p, &kids, &n)) {
            for (unsigned i = 0; i < n && !found; ++i)
                found = client(kids[i]);
            XFree(kids);
        }
        return found;
    };
    const Window inside = frame ? client(frame) : 0;
    return inside ? inside : frame;
}

bool VirtualDesktop::Start(std::string& why, const std::string& screen)
{
    // The server picks a free display and names it on the pipe.
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe";
        return false;
    }
    // The server lets in only the clients that hold its cookie: a program of
    // another test run on the machine that reached this display by a wrong
    // number is refused instead of typing into this test's windows, and the
    // programs this test starts can talk to no other run's server.
    const std::string cookie = folder_.File("Xauthority");
    if (!WriteCookieFile(cookie)) {
        close(fds[0]);
        close(fds[1]);
        why = "no cookie for the virtual X server";
        return false;
    }
    setenv("XAUTHORITY", cookie.c_str(), 1);
    // Without -noreset the server starts afresh whenever its last client
    // leaves, refusing connections meanwhile: a short-lived probe before the
    // window manager connects would make the manager fail to open the display.
    server_ = SpawnProgram({"Xvfb", "-displayfd", std::to_string(fds[1]), "-auth", cookie, "-screen", "0", screen,
                            "-nolisten", "tcp", "-noreset"},
                           true);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (!server_ || number.empty()) {
        why = "the virtual X server did not start";
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

void VirtualDesktop::MapAccentedLetters() const
{
    DisplayPtr display = OpenDisplay();
    if (!display)
        return;
    int first = 0, last = 0;
    XDisplayKeycodes(display.get(), &first, &last);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display.get(), static_cast<KeyCode>(first), last - first + 1, &perCode);
    if (!map)
        return;
    std::vector<KeySym> wanted{XStringToKeysym("eacute"), XStringToKeysym("idiaeresis"), XStringToKeysym("udiaeresis"),
                               XStringToKeysym("ssharp")};
    for (int code = last; code >= first && !wanted.empty(); --code) {
        const KeySym* row = map + static_cast<ptrdiff_t>(code - first) * perCode;
        bool unused = true;
        for (int k = 0; k < perCode; ++k)
            unused = unused && row[k] == NoSymbol;
        if (!unused)
            continue;
        KeySym symbol = wanted.back();
        wanted.pop_back();
        XChangeKeyboardMapping(display.get(), code, 1, &symbol, 1);
    }
    XFree(map);
    XSync(display.get(), False);
}

void VirtualDesktop::Xdo(const std::string& arguments) const
{
    // Bounded: a stuck X server fails the step that met it, by name, rather
    // than holding the test until its own time runs out.
    const int status = std::system(("timeout 60 xdotool " + arguments).c_str());
    if (status != 0)
        throw std::runtime_error("xdotool " + arguments + " failed or did not end in 60 s");
}

std::map<unsigned long, platform::Rect> VirtualDesktop::ShownWindows() const
{
    std::map<unsigned long, platform::Rect> shown;
    DisplayPtr display = OpenDisplay();
    if (!display)
        return shown;
    for (const TopLevel& w : TopLevels(display.get())) {
        const XWindowAttributes& a = w.attributes;
        if (a.map_state == IsViewable)
            shown[w.id] = platform::Rect::FromSize(a.x, a.y, a.width, a.height);
    }
    return shown;
}

std::optional<platform::Rect> VirtualDesktop::WaitForNewWindow(const std::map<unsigned long, platform::Rect>& before,
                                                               std::chrono::milliseconds timeout) const
{
    const auto end = Clock::now() + timeout;
    do {
        for (const auto& [id, rect] : ShownWindows())
            if (!before.count(id))
                return rect;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < end);
    return std::nullopt;
}

bool VirtualDesktop::WaitForFocusOnNewWindow(const std::map<unsigned long, platform::Rect>& before,
                                             std::chrono::milliseconds timeout) const
{
    const auto end = Clock::now() + timeout;
    do {
        DisplayPtr display = OpenDisplay();
        Window focus = 0;
        int revert = 0;
        if (display && XGetInputFocus(display.get(), &focus, &revert) && focus > PointerRoot) {
            // The focused window's top-level window: the child of the root it is in.
            const Window rootWindow = DefaultRootWindow(display.get());
            for (Window at = focus; at && at != rootWindow;) {
                Window root = 0, parent = 0;
                Window* children = nullptr;
                unsigned count = 0;
                if (!XQueryTree(display.get(), at, &root, &parent, &children, &count))
                    break;
                if (children)
                    XFree(children);
                if (parent == rootWindow)
                    return before.count(at) == 0;
                at = parent;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < end);
    return false;
}

platform::PixelBuffer VirtualDesktop::Grab(const platform::Rect& rect) const
{
    platform::PixelBuffer out;
    if (!demo::GrabScreen(rect, out))
        out = platform::PixelBuffer();
    return out;
}

platform::PixelBuffer VirtualDesktop::GrabAtRest(const platform::Rect& rect, std::chrono::milliseconds quiet,
                                                 std::chrono::milliseconds timeout) const
{
    const auto end = Clock::now() + timeout;
    platform::PixelBuffer last = Grab(rect);
    auto since = Clock::now();
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        platform::PixelBuffer now = Grab(rect);
        if (demo::CountDifferences(now, last) != 0) {
            last = std::move(now);
            since = Clock::now();
        } else if (Clock::now() - since >= quiet) {
            break;
        }
    }
    return last;
}

bool VirtualDesktop::WaitForPicture(const platform::Rect& rect, const platform::PixelBuffer& picture, bool shown,
                                    std::chrono::milliseconds timeout) const
{
    const auto end = Clock::now() + timeout;
    do {
        if ((demo::CountDifferences(Grab(rect), picture) == 0) == shown)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < end);
    return false;
}

ScreenReader::ScreenReader() : display_(XOpenDisplay(nullptr)) { }

ScreenReader::~ScreenReader()
{
    if (display_)
        XCloseDisplay(display_);
}

platform::PixelBuffer ScreenReader::Grab(const platform::Rect& rect) const
{
    platform::PixelBuffer out;
    if (!display_)
        return out;
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), rect.left, rect.top, static_cast<unsigned>(rect.Width()),
                  static_cast<unsigned>(rect.Height()), AllPlanes, ZPixmap);
    if (!image)
        return out;
    out.Resize(rect.Width(), rect.Height());
    for (int y = 0; y < rect.Height(); ++y)
        for (int x = 0; x < rect.Width(); ++x)
            out.Set(x, y, static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return out;
}

void VirtualDesktop::Drag(platform::Point from, platform::Point to, int steps) const
{
    std::ostringstream script;
    script << MoveTo(from) << " mousedown 1";
    for (int i = 1; i <= steps; ++i)
        script << " " << MoveTo({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    script << " mouseup 1";
    Xdo(script.str());
}

} // namespace desktoptest
