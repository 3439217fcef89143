/*
 * Declares the Bank Download dialog, which fits its source choice into the shared bank transfer
 * dialog's passes. Two browse buttons pick a patch list file or a folder, and each choice is held
 * in one of the two owned specs. HasSource is true once either is set. The warning line tells that
 * the bank's patches will be erased.
 */
#pragma once

#include "dialogs/banks/BankTransferDialog.h"

namespace NSHarrowen {
class CDirSpec;
class CFileSpec;
} // namespace NSHarrowen

// Bank Download: fills a flash bank of the port's synthesizer from a patch
// list file, or from a folder's patch files in name order.
class CDialogPatchDownload final : public CBankTransferDialog {
public:
    static constexpr int32_t kTemplate = 275;
    static constexpr const char* kChooserTitle = "Patch Bank file";
    static constexpr const char* kFolderChooserTitle = "Patch Bank folder";
    static constexpr const char* kWarning = "WARNING! All patches in the bank will be erased.";
    enum EItem : uint16_t {
        kLocationBox = 1190,
        kSourceLine1 = 1191,
        kSourceLine2 = 1192,
        kBrowseFile = 1193,
        // This is the same id as CDialogPatchUpload::kBrowse, but each dialog reads items from its
        // own template (275 here), so the two do not clash.
        kBrowseFolder = 1004,
        kBankBox = 1189,
        kBankPopup = 1188,
        kProgress = 1194,
        kStatus = 1195,
        kMoreInfo = 1196,
        kWarningLine = 1197,
        kStart = 1198,
        kStop = 1199,
        kExit = 1200,
    };

    explicit CDialogPatchDownload(uint8_t port);
    ~CDialogPatchDownload() override;

    const NSHarrowen::CDirSpec* GetFolder() const { return folder_.get(); }

protected:
    void TakeBrowseClicks() override;
    void StartTransfer() override;
    // Either a list file or a folder is enough for a transfer to start.
    bool HasSource() const override { return listFile_ || folder_; }
    void ShowSource() override;
    void EnableBrowsing(bool enabled) override;
    void ShowWarning(bool running) override;

private:
    void ChooseListFile();
    void ChooseFolder();

    NSHarrowen::CPushButtonView* browseFile_ = nullptr;
    NSHarrowen::CPushButtonView* browseFolder_ = nullptr;
    NSHarrowen::CStaticTextView* warning_ = nullptr;
    std::unique_ptr<NSHarrowen::CFileSpec> listFile_;
    std::unique_ptr<NSHarrowen::CDirSpec> folder_;
};
