#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <utility>

namespace NSHarrowen {

// "[STOP]Could not ^0: ^1.[OK]": what failed and why.
inline constexpr uint32_t kFailureAlert = 501000011;

// Where a failure caught far from the user (a message handler, the idle
// step, a paint) is told to the user. Call it inside the catch block, on
// the main thread: `action` says what could not be done ("draw a window").
// The failure is recorded as a dropped one (platform/base/DroppedExceptions.h)
// and, while an application runs, told in an alert at its next idle step
// with its cause.
void ReportFailure(const char* action) noexcept;

// The cause of the failure in flight, in words for the user: "out of
// memory" where memory ran out, a file's cause as the system gave it, else
// the exception's own text and kind.
std::string FailureCause();

// The failures an application has yet to tell. Each action is told once in
// the application's run, so that a failure that comes back at every step (a
// view that cannot paint) does not bring its alert back with it.
class CReportedFailures {
public:
    void Add(const std::string& action, std::string cause);
    // Shows the failures waiting, one alert each; an alert it shows does
    // not show the next from its own loop.
    void ShowWaiting();

private:
    std::set<std::string> told_;
    std::deque<std::pair<std::string, std::string>> waiting_;
    bool showing_ = false;
};

} // namespace NSHarrowen
