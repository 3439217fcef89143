#pragma once

#include "framework/alerts/AlertHook.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Records the framework's alerts shown while it lives, and answers each
// with its first button.
class CAlertRecorder {
public:
    struct Shown {
        uint32_t id;
        std::vector<std::string> args;
        std::string text; // the script with the placeholders filled in
    };
    CAlertRecorder()
        : previous_(NSHarrowen::SetAlertPresenter([this](uint32_t id, const std::vector<std::string>& args) {
              shown_.push_back({id, args, NSHarrowen::FormatAlertText(id, args)});
              return 1;
          }))
    { }
    ~CAlertRecorder() { NSHarrowen::SetAlertPresenter(std::move(previous_)); }
    CAlertRecorder(const CAlertRecorder&) = delete;
    CAlertRecorder& operator=(const CAlertRecorder&) = delete;

    const std::vector<Shown>& Alerts() const { return shown_; }

private:
    NSHarrowen::AlertPresenter previous_;
    std::vector<Shown> shown_;
};

} // namespace testsupport
