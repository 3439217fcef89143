#pragma once

#include "framework/testhook/StateReport.h"

#include <memory>
#include <ostream>

namespace NSBootwren {

class CUpdateLink;
class CWizardDialog;

// A test hook: what the running updater shows, for the desktop test that
// drives it with real X input, written by NSHarrowen::CStateReport when
// BOOTWREN_STATE_REPORT names a file. Each report tells the page shown with
// its buttons, texts, pop-ups and progress bar on the screen, the other
// windows (an alert) with theirs, and the link's MIDI ports.
class CBootwrenStateReport {
public:
    static constexpr const char* kVariable = "BOOTWREN_STATE_REPORT";

    // A report when the environment asks for one, else null.
    static std::unique_ptr<CBootwrenStateReport> FromEnvironment();
    explicit CBootwrenStateReport(std::unique_ptr<NSHarrowen::CStateReport> report);

    // Writes the report when one was asked for since the last call.
    void Poll(const CWizardDialog* page, int pageNumber, CUpdateLink* link);

private:
    std::unique_ptr<NSHarrowen::CStateReport> report_;
};

} // namespace NSBootwren
