/*
 * Swaps in a help viewer that appends each request to a list and answers with a fixed result, then
 * restores the displaced viewer when destroyed.
 */
#pragma once

#include "framework/application/Help.h"

#include <utility>
#include <vector>

namespace testsupport {

// Records the help requests while it lives; the viewer answers `succeed`.
class CHelpRecorder {
public:
    explicit CHelpRecorder(bool succeed = true)
        : previous_(NSHarrowen::SetHelpViewer([this, succeed](const NSHarrowen::CHelpRequest& r) {
              requests_.push_back(r);
              return succeed;
          }))
    { }
    ~CHelpRecorder() { NSHarrowen::SetHelpViewer(std::move(previous_)); }
    // Copying is deleted because the installed viewer captures this object's address and would
    // keep writing into the original.
    CHelpRecorder(const CHelpRecorder&) = delete;
    CHelpRecorder& operator=(const CHelpRecorder&) = delete;

    const std::vector<NSHarrowen::CHelpRequest>& Requests() const { return requests_; }

private:
    NSHarrowen::HelpViewer previous_;
    std::vector<NSHarrowen::CHelpRequest> requests_;
};

} // namespace testsupport
