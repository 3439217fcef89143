#pragma once

#include "framework/base/Rect.h"
#include "platform/base/Geometry.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace NSHarrowen {

class CABCWindow;

// A test hook the programs share: what a running program shows, for the
// desktop tests that drive it with real X input. It exists only when the
// program's environment variable names a file. On SIGUSR1 (and once at
// start) the next Poll writes "serial <n>" and then what the program's
// writer tells, one fact a line, replacing the file whole. A program that
// listens for repaints also takes SIGUSR2: the next Poll first repaints,
// then reports. Only one report exists at a time: the signals are the
// process's.
class CStateReport {
public:
    using Writer = std::function<void(std::ostream&)>;

    // A report when the environment variable names a file, else null.
    // `what` names the report in the lines of a failure ("the editor's
    // state report").
    static std::unique_ptr<CStateReport> FromEnvironment(const char* variable, std::string what);
    CStateReport(std::string path, std::string what);
    ~CStateReport();
    CStateReport(const CStateReport&) = delete;
    CStateReport& operator=(const CStateReport&) = delete;

    const std::string& GetPath() const { return path_; }
    // Takes SIGUSR2 as well, from now on.
    void ListenForRepaints();
    // Whether a repaint was asked for since the last call; a report follows.
    bool TakeRepaintRequest();
    // Writes the report when one was asked for since the last call. A
    // failure is recorded on the error output and the program goes on.
    void Poll(const Writer& write);

private:
    std::string path_;
    std::string what_;
    bool repaints_ = false;
    unsigned serial_ = 0;
};

// The pieces the programs' reports share.
// "<left> <top> <right> <bottom>"
void WriteRect(std::ostream& out, const platform::Rect& rect);
// A view's frame (the window's client coordinates) on the screen.
void WriteScreenRect(std::ostream& out, const CABCWindow& window, const CRect& frame);
// "frame <rect>" of the application's frame window and "menutitle <rect>"
// for each title of its menu bar, on the screen; nothing without a frame.
void WriteFrameAndMenuTitles(std::ostream& out);
// "tooltip <rect> <text>" for each tip shown now.
void WriteTooltips(std::ostream& out);

} // namespace NSHarrowen
