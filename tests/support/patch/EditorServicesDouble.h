/*
 * Test doubles for the editor that a patch document calls into: they record each request and
 * answer from public fields. CPatchWindowDouble only counts calls. CEditorServicesDouble installs
 * itself as the global editor services when built and puts back the earlier one when destroyed. A
 * test sets openWindows, saveAnswer or morphEntries before running the code under test. Afterwards
 * it reads the recorded alerts, scripts, save names, drags and slot moves, or the counters of the
 * windows handed out.
 */
#pragma once

#include "framework/files/FileSpec.h"
#include "patch/document/EditorServicesInterface.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A patch window that counts what its document asks of it.
class CPatchWindowDouble final : public CPatchWindowInterface {
public:
    void BringToFront() override { ++fronts; }
    void Close() override { ++closes; }
    void Refresh() override { ++refreshes; }
    void NotifySplitter() override { ++splitterResets; }
    void RelayoutAreas() override { ++relayouts; }

    int fronts = 0;
    int closes = 0;
    int refreshes = 0;
    int splitterResets = 0;
    int relayouts = 0;
};

// The editor as a document sees it, installed for the life of the object
// (the one installed before comes back after it): it records alerts and
// answers the save dialog with a chosen file.
class CEditorServicesDouble final : public CEditorServicesInterface {
public:
    // previous_ is read before this object installs itself; it is null when no editor services
    // were installed.
    CEditorServicesDouble() : previous_(HasEditorServices() ? &GetEditorServices() : nullptr)
    {
        SetEditorServices(this);
    }
    ~CEditorServicesDouble() override
    {
        // The earlier services come back only while this double is still the installed one, so a
        // double installed later and still alive is not displaced.
        if (HasEditorServices() && &GetEditorServices() == this)
            SetEditorServices(previous_);
    }
    CEditorServicesDouble(const CEditorServicesDouble&) = delete;
    CEditorServicesDouble& operator=(const CEditorServicesDouble&) = delete;

    // Null (no window) unless the test wants windows.
    CPatchWindowInterface* OpenPatchWindow(CPatch&, uint32_t) override
    {
        // With openWindows false, as by default, the document gets no window. Tests that need
        // windows turn it on first.
        if (!openWindows) {
            return nullptr;
        }
        // The double owns each window; the returned pointer stays valid while the double lives,
        // and windows lists them in the order they were opened.
        windows.push_back(std::make_unique<CPatchWindowDouble>());
        return windows.back().get();
    }
    bool HasMorphEntries() const override { return morphEntries; }
    void PostDeferredAlert(uint32_t alertId) override { deferredAlerts.push_back(alertId); }
    void ShowAlert(uint32_t alertId, const std::string&) override { alerts.push_back(alertId); }
    void ShowAlertScript(const std::string& script, const std::string& text) override
    {
        // The script and the text are kept as one entry joined by "|": script "a" with text "b" is
        // recorded as "a|b".
        scripts.push_back(script + "|" + text);
    }
    bool AskSaveFile(const std::string& defaultName, NSHarrowen::CFileSpec& chosen) override
    {
        // The suggested name is recorded even when the dialog is declined.
        askedNames.push_back(defaultName);
        if (!saveAnswer) {
            // With no saveAnswer the dialog counts as declined, and chosen is left as the caller
            // passed it.
            return false;
        }
        chosen = *saveAnswer;
        return true;
    }
    // The cable style is always 0.
    uint32_t GetCableStyle() const override { return 0; }
    void BeginDragSelection(CPatch&) override { ++selectionDrags; }
    void CancelModuleDrag() override { ++dragCancels; }
    void BeginDragNewModule(CPatchBackground&, uint8_t typeId) override { draggedTypes.push_back(typeId); }
    void ReplaceWithEmptyPatch(CPatch&) override { ++emptied; }
    // Each move is recorded as a (port, slot) pair, in call order.
    void MovePatchToSlot(uint8_t port, uint8_t slot, CPatch&) override { slotMoves.emplace_back(port, slot); }

    bool morphEntries = true;
    bool openWindows = false;
    std::vector<std::unique_ptr<CPatchWindowDouble>> windows;
    std::optional<NSHarrowen::CFileSpec> saveAnswer;
    std::vector<uint32_t> deferredAlerts;
    std::vector<uint32_t> alerts;
    std::vector<std::string> scripts;
    std::vector<std::string> askedNames;
    std::vector<uint8_t> draggedTypes;
    int dragCancels = 0;
    int selectionDrags = 0;
    int emptied = 0;
    std::vector<std::pair<uint8_t, uint8_t>> slotMoves;

private:
    CEditorServicesInterface* previous_;
};

} // namespace testsupport
