/*
 * Turns an exception caught far from the user into a short cause and queues it on the application,
 * once per action, for the idle step to show in alerts. ReportFailure records the failure first
 * and queues it second. ShowWaiting empties the queue one alert at a time.
 */
#include "framework/alerts/FailureReport.h"

#include "framework/alerts/AlertHook.h"
#include "framework/application/Application.h"
#include "framework/base/Exceptions.h"
#include "platform/base/DroppedExceptions.h"

#include <new>

namespace NSHarrowen {

std::string FailureCause()
{
    // Rethrowing the exception in flight sorts it by kind. Called outside a catch block, the
    // rethrow ends the program.
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const XOutOfMemory&) {
        return "out of memory";
    } catch (const XMediaBase& error) {
        return error.GetCause().empty() ? platform::DescribeCurrentException() : error.GetCause();
    } catch (...) {
        return platform::DescribeCurrentException();
    }
}

void ReportFailure(const char* action) noexcept
{
    // Recorded first, so the failure is kept even when queuing it throws.
    platform::RecordDroppedException(action);
    try {
        if (CApplication* app = GetApplication())
            app->GetReportedFailures().Add(action, FailureCause());
    } catch (...) {
        // The record above is all that can be kept without memory.
    }
}

void CReportedFailures::Add(const std::string& action, std::string cause)
{
    // An action already told is never queued again, even after its alert was shown.
    if (told_.insert(action).second)
        waiting_.emplace_back(action, std::move(cause));
}

void CReportedFailures::ShowWaiting()
{
    if (showing_)
        return;
    // An alert's modal loop may reach this function again, and the flag keeps that inner call from
    // showing the next failure.
    showing_ = true;
    while (!waiting_.empty()) {
        // The failure leaves the queue before its alert shows, so failures added meanwhile are
        // taken by this same loop.
        const std::pair<std::string, std::string> failure = std::move(waiting_.front());
        waiting_.pop_front();
        try {
            ShowFrameworkAlert(kFailureAlert, {failure.first, failure.second});
        } catch (...) {
            // No alert can be shown: the record ReportFailure made is the
            // only trace left.
            platform::RecordDroppedException("showing a failure");
        }
    }
    showing_ = false;
}

} // namespace NSHarrowen
