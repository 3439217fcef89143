#pragma once

#include "updater/pages/WizardDialog.h"

#include <cstdint>
#include <string>

namespace NSHarrowen {
class CProgressBarView;
} // namespace NSHarrowen

namespace NSBootwren {

// Step 5: sends the system with its progress; moves on by itself when the synthesizer has it.
class CPageDump final : public CWizardDialog {
public:
    explicit CPageDump(CWizardHost& host);
    ~CPageDump() override;
    // Starts the transfer from the first byte each time the page is shown.
    void FillTexts() override;
    void StartWork() override;
    bool CanGoNext() const override;
    int NextPage() const override { return 6; }
    // Not while the transfer runs: leaving would stop a half-sent system.
    bool CanGoBack() const override;
    int BackPage() const override { return 2; }
    bool OnCancel() override;
    void UpdateState() override;

private:
    // The bar and the texts for the link's dump state.
    void ShowState();
    // Why the dump failed and what to do now.
    std::string TroubleText(int32_t trouble) const;
    // A text of the late cycles, with their number.
    std::string LateCyclesText(uint32_t textId, uint32_t late) const;

    NSHarrowen::CProgressBarView* progress_;
    NSHarrowen::CStaticTextView* status_;
    NSHarrowen::CStaticTextView* advice_;
    // Per mille sent when Cancel stopped the dump; -1 while it was not.
    int stoppedAt_ = -1;
};

} // namespace NSBootwren
