/*
 * Applies packets of molecules to the patch document, whether they come from the synthesizer or
 * from the editor. ApplyMoleculeList passes each molecule to its ApplyToPatch, which reaches one
 * of the CPatch::Apply methods below, while both areas hold their panel refreshes. These methods
 * handle errors in three ways: single edits swallow a refused change, dumps of one part rethrow
 * their error as a gathered one, and dumps of lists apply every entry they can and gather the
 * failures. ApplyMoleculeList counts all the errors, refreshes the windows, and only then throws
 * one XPatchApplyError with the first error's text and the total count.
 */
#include "patch/PatchError.h"
#include "synth/protocol/PatchNames.h"
#include "patch/area/PatchBackground.h"
#include "patch/clip/ModuleSelection.h"
#include "patch/document/ModuleCursor.h"
#include "patch/document/Patch.h"
#include "patch/document/EditorServicesInterface.h"
#include "patch/document/PatchApplyError.h"
#include "synth/link/SynthLinkInterface.h"
#include "patch/maps/CtrlMap.h"
#include "patch/maps/KnobMap.h"
#include "patch/maps/MorphMap.h"
#include "platform/system/Clock.h"
#include "synth/molecules/AssignMolecules.h"
#include "synth/molecules/CableMolecules.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/molecules/MoleculePacket.h"
#include "synth/molecules/ParamMolecules.h"

#include <utility>

namespace {

// An edit molecule that the document refuses simply does not happen.
template <typename F> void ApplyEdit(F&& apply)
{
    // Only XPatchError is swallowed here; any other exception, such as std::bad_alloc, leaves the
    // lambda and reaches the caller.
    try {
        apply();
    } catch (const XPatchError&) {
        // Refused by the model's checks: nothing changed, nothing to report.
    }
}

// A dump of one part: its error is reported as a gathered one.
template <typename F> void ApplyPart(F&& apply)
{
    try {
        apply();
    } catch (const XPatchError& error) {
        // The error is wrapped so that Gather counts it through GetErrorCount and takes its text
        // from GetMessage, the same way it handles a list dump's error.
        XPatchError gathered;
        gathered.Add(error);
        throw gathered;
    }
}

// A dump of a list gathers the error of each entry and goes on.
class CEntryErrors {
public:
    // False when the entry failed.
    template <typename F> bool Apply(F&& apply)
    {
        // Returns false instead of rethrowing, so a caller can skip the entries that depend on
        // this one, as the parameter dump does for each module.
        try {
            apply();
            return true;
        } catch (const XPatchError& error) {
            gathered_.Add(error);
            return false;
        }
    }
    // The list dumps call this after clearing their pending flag, so the part counts as received
    // before the error goes out; nothing is thrown when no entry failed.
    void ThrowIfAny() const
    {
        if (gathered_.GetErrorCount() != 0) {
            throw gathered_;
        }
    }

private:
    // Holds the error of every failed entry; its count is what Gather adds for the whole dump.
    XPatchError gathered_;
};

// Adds what a caught error holds: its own count when it gathered others.
void Gather(std::string& firstText, uint32_t& count, const XPatchError& error)
{
    // An error that gathered others stands for its own count of failures, and a plain one stands
    // for one. Example: a list dump with three bad entries, followed by a plain XPatchError, gives
    // count 3 + 1 = 4, with the list dump's message as the first text.
    const bool gatheredError = error.GetErrorCount() != 0;
    // Only the first error supplies text; every later error only adds to the count.
    if (count == 0) {
        firstText = gatheredError ? error.GetMessage() : error.GetText();
    }
    count += gatheredError ? error.GetErrorCount() : 1;
}

// A map takes a dump's entries, then corrects them; the labels show what it
// kept, also when the correction reports an error.
template <typename Map, typename Dump> void ReplaceMap(Map& map, const Dump& dump, CPatch& patch)
{
    map.ReplaceFrom(dump);
    // Entries are replaced before validation, so a failing Validate still leaves the replaced
    // entries in the map; labels are rebuilt on both paths so they match whatever the map holds.
    try {
        map.Validate(patch);
    } catch (const XPatchError&) {
        patch.RebuildLabels();
        throw;
    }
    patch.RebuildLabels();
}

// Holds both areas' panel refreshes for as long as it lives; the destructor releases them even
// when a non-XPatchError exception unwinds out of the loop.
class CHeldRefreshes {
public:
    CHeldRefreshes(CPatchBackground& first, CPatchBackground& second) : first_(first), second_(second)
    {
        first_.HoldRefreshes();
        second_.HoldRefreshes();
    }
    ~CHeldRefreshes()
    {
        first_.ReleaseRefreshes();
        second_.ReleaseRefreshes();
    }
    CHeldRefreshes(const CHeldRefreshes&) = delete;
    CHeldRefreshes& operator=(const CHeldRefreshes&) = delete;

private:
    CPatchBackground& first_;
    CPatchBackground& second_;
};

// Serves connect, delete and recolor alike, because each of those molecules is passed as a
// CMCableABC carrying its two ends and its colour.
CableEntry MakeCable(const CMCableABC& molecule)
{
    return CableEntry{molecule.end1, molecule.end2, molecule.colour};
}

} // namespace

void CPatch::ApplyMoleculeList(const CMoleculePacket& packet)
{
    // Gather fills firstText and count from every molecule that throws XPatchError; the loop keeps
    // going, so later molecules still apply.
    std::string firstText;
    uint32_t count = 0;
    {
        // Each changed module's panel is refreshed once, after the packet.
        const CHeldRefreshes held(*area0_, *area1_);
        for (CMolecule* molecule : packet) {
            try {
                molecule->ApplyToPatch(*this);
            } catch (const XPatchError& error) {
                Gather(firstText, count, error);
            }
        }
    }
    // Runs after the held refreshes were released at the end of the block above and before any
    // error is thrown, so the windows show whatever did apply.
    RefreshWindows();
    if (count != 0) {
        throw XPatchApplyError(firstText, count);
    }
}

// Edits.

void CPatch::ApplyModuleNew(const CMModuleNew& molecule)
{
    ApplyEdit([&] {
        CPatchBackground& area = RequireArea(molecule.area);
        CModuleInterface& module = area.AddModule(molecule.type, molecule.module, molecule.column, molecule.row);
        // If naming fails, the new module is deleted again, so a refused molecule leaves no module
        // behind; the rethrow then ends in ApplyEdit when it is an XPatchError.
        try {
            area.SetModuleName(molecule.module, molecule.name);
        } catch (...) {
            area.DeleteModule(molecule.module);
            throw;
        }
        // The molecule carries the whole module: nothing to ask the
        // synthesizer for.
        module.SetParamsPending(false);
        module.SetNamePending(false);
        // The new module joins the selection, and the focus is set to the default when there was
        // none.
        selection_->Add(module);
        RepairFocusAfterCreate();
        SetDirty();
    });
}

void CPatch::ApplyModuleDelete(const CMModuleDelete& molecule)
{
    ApplyEdit([&] {
        CPatchBackground& area = RequireArea(molecule.area);
        CModuleInterface* module = area.FindModule(molecule.module);
        if (module == nullptr) {
            throw XPDontExist(PatchErrorCode::kModuleDoesNotExist);
        }
        // The cables go first, and *module is used for Remove while it still exists, which is why
        // Remove comes before DeleteModule.
        area.DeleteModuleCables(molecule.module);
        selection_->Remove(*module);
        area.DeleteModule(molecule.module);
        // RepairFocusAfterDelete compares only location and module; the param given here is not
        // read.
        RepairFocusAfterDelete(ParamAddress{molecule.area, molecule.module, 0});
        SetDirty();
    });
}

void CPatch::ApplyModuleName(const CMModuleName& molecule)
{
    ApplyEdit([&] {
        RequireArea(molecule.area).SetModuleName(molecule.module, molecule.name);
        SetDirty();
    });
}

void CPatch::ApplyModuleMove(const CMModuleMove& molecule)
{
    ApplyEdit([&] {
        RequireArea(molecule.area).MoveModule(molecule.module, molecule.column, molecule.row);
        SetDirty();
    });
}

void CPatch::ApplyCableConnect(const CMCableConnect& molecule)
{
    ApplyEdit([&] {
        RequireArea(molecule.area).ConnectCable(MakeCable(molecule));
        SetDirty();
    });
}

void CPatch::ApplyCableDelete(const CMCableDelete& molecule)
{
    ApplyEdit([&] {
        RequireArea(molecule.area).DeleteCable(MakeCable(molecule));
        SetDirty();
    });
}

void CPatch::ApplyCableRecolor(const CMCableRecolor& molecule)
{
    ApplyEdit([&] {
        RequireArea(molecule.area).RecolorCable(MakeCable(molecule));
        SetDirty();
    });
}

void CPatch::ApplyParamChange(const CMParamChange& molecule)
{
    ApplyEdit([&] {
        const ParamAddress& address = molecule.address;
        // Location 2 addresses the morph groups instead of an area; any param above 4 goes to
        // group 4, so param 6 sets group 4's value.
        if (address.location == 2) {
            morphMap_->SetGroupValue(address.param > 4 ? 4 : address.param, molecule.value);
        } else {
            RequireArea(address.location).SetParamValue(address.module, address.param, molecule.value);
        }
        // Only changes applied while applyingEdit_ is set, as SendAndApply sets it, mark the patch
        // changed; a value arriving any other way does not.
        if (applyingEdit_) {
            SetDirty();
        }
    });
}

void CPatch::ApplyMorphChange(const CMMorphChange& molecule)
{
    ApplyEdit([&] {
        const ParamAddress& address = molecule.address;
        morphMap_->SetRange(address, molecule.range);
        // The module's panel is refreshed only when GetArea finds an area for the location;
        // otherwise only the range is stored.
        if (CPatchBackground* area = GetArea(address.location)) {
            area->RefreshModule(address.module);
        }
        if (applyingEdit_) {
            SetDirty();
        }
    });
}

void CPatch::ApplyCustomData(const CMCustomData& molecule)
{
    ApplyEdit([&] {
        RequireArea(molecule.area).SetCustomData(molecule.module, molecule.data);
        SetDirty();
    });
}

void CPatch::ApplyKnobAssign(const CMKnobAssign& molecule)
{
    ApplyEdit([&] {
        knobMap_->Assign(molecule.address, molecule.knob);
        RebuildLabels();
        SetDirty();
    });
}

void CPatch::ApplyKnobDeassign(const CMKnobDeassign& molecule)
{
    ApplyEdit([&] {
        knobMap_->Deassign(molecule.knob);
        RebuildLabels();
        SetDirty();
    });
}

void CPatch::ApplyCtrlAssign(const CMCtrlAssign& molecule)
{
    ApplyEdit([&] {
        ctrlMap_->Assign(molecule.address, molecule.controller);
        RebuildLabels();
        SetDirty();
    });
}

void CPatch::ApplyCtrlDeassign(const CMCtrlDeassign& molecule)
{
    ApplyEdit([&] {
        ctrlMap_->Deassign(molecule.controller);
        RebuildLabels();
        SetDirty();
    });
}

void CPatch::ApplyMorphAssign(const CMMorphAssign& molecule)
{
    ApplyEdit([&] {
        uint8_t group = 0;
        int32_t range = 0;
        const bool assigned = morphMap_->FindByParam(molecule.address, group, range);
        // The room check applies only to a parameter that has no assignment yet and is given a
        // real group: a reassignment frees its own entry through Remove first, and kNoGroup only
        // removes.
        if (molecule.group != CMMorphAssign::kNoGroup && !assigned && !morphMap_->HasRoom()) {
            throw XPToMany(PatchErrorCode::kTooManyMorphs);
        }
        // Remove runs in every case, so kNoGroup clears an assignment, and a real group replaces
        // any old one instead of adding a second.
        morphMap_->Remove(molecule.address);
        if (molecule.group != CMMorphAssign::kNoGroup) {
            morphMap_->Assign(molecule.address, molecule.group, molecule.range);
        }
        if (CPatchBackground* area = GetArea(molecule.address.location)) {
            area->RefreshModule(molecule.address.module);
        }
        RebuildLabels();
        SetDirty();
    });
}

void CPatch::ApplyMorphKeyboardAssign(const CMMorphKeyboardAssign& molecule)
{
    ApplyEdit([&] {
        morphMap_->SetKeyboardAssign(molecule.group, molecule.assignment);
        SetDirty();
    });
}

// Dumps of one part.

void CPatch::ApplyParamFocusDump(const CMParamFocusDump& molecule)
{
    ApplyPart([&] {
        const CModuleCursor cursor(*this, molecule.address);
        // The focus moves only when the cursor is not at its end for this address; the slot logic
        // below runs either way.
        if (!cursor.IsAtEnd()) {
            const ParamAddress old = focus_;
            focus_ = molecule.address;
            // Both the old and the new module are refreshed, so the focus mark leaves one panel
            // and appears on the other.
            if (CPatchBackground* area = GetArea(old.location)) {
                area->RefreshModule(old.module);
            }
            if (CPatchBackground* area = GetArea(focus_.location)) {
                area->RefreshModule(focus_.module);
            }
        }
        // The focus asked for as the patch was loaded is no choice of the
        // user's: it leaves the current slot with the patch in front (a
        // synthesizer enabled later loads its slots behind it).
        const bool loadAnswer = std::exchange(focusAnswerAwaited_, false);
        // std::exchange clears the flag, so only the first focus answer after a load is skipped;
        // every later one makes the slot current again.
        if (IsLinked() && IsSlotActive() && !loadAnswer) {
            synth_->MakeCurrentSlot(slot_);
        }
    });
}

void CPatch::ApplyPatchHeaderDump(const CMPatchHeaderDump& molecule)
{
    ApplyPart([&] {
        const CPatchHeader& header = molecule.GetHeader();
        // Both values are read before the received header is overwritten: changed decides
        // dirtiness, and split decides whether the areas are laid out again.
        const bool changed = receivedHeader_->DiffersForSynth(header);
        const int16_t split = receivedHeader_->GetSplitPosition();
        *receivedHeader_ = header;
        headerReceivedTime_ = platform::NowMilliseconds();
        headerMissing_ = false;
        // With no local header edit waiting to be sent, the edited header follows the synthesizer;
        // while one is pending, the pending state ends only when the synthesizer echoes exactly
        // the edited header.
        if (!headerSendPending_) {
            *editedHeader_ = header;
            headerEditTime_ = headerReceivedTime_;
        } else if (header.Equals(*editedHeader_)) {
            headerSendPending_ = false;
        }
        // Each of the colours 0 to 6 is shown or hidden in both areas according to the header's
        // visibility flag.
        for (uint8_t colour = 0; colour < 7; ++colour) {
            const bool shown = header.GetCableVisible(colour) != 0;
            area1_->ShowCableColour(colour, shown);
            area0_->ShowCableColour(colour, shown);
        }
        // A header equal to cleanHeader_ counts as restored: the kept copy is dropped, and this
        // change does not mark the patch dirty.
        const bool restored = cleanHeader_ && header.Equals(*cleanHeader_);
        if (restored) {
            cleanHeader_.reset();
        }
        // While parts are still missing, a header change does not dirty the patch.
        if (!HasMissingParts() && changed && !restored) {
            SetDirty();
        }
        // The areas are laid out again only when a window exists and the split position actually
        // moved.
        if (window_ != nullptr && split != header.GetSplitPosition()) {
            window_->RelayoutAreas();
        }
    });
}

void CPatch::ApplyPatchNameDump(const CMPatchNameDump& molecule)
{
    ApplyPart([&] {
        // As with the header, a name marks the patch dirty only once no parts are missing.
        if (!HasMissingParts()) {
            SetDirty();
        }
        // Names from the synthesizer may hold any byte: they get the
        // cleaning names from files get before a title or list shows them.
        std::string name = molecule.name;
        RemoveInvalidPatchNameChars(name);
        SetName(name);
    });
}

void CPatch::ApplyCurrentNotesDump(const CMCurrentNotesDump& molecule)
{
    // Unlike the other part dumps this one has no wrapper: it copies the molecule and marks the
    // notes as received.
    currentNotes_ = molecule;
    currentNotesMissing_ = false;
}

void CPatch::ApplyCtrlMapDump(const CMCtrlMapDump& molecule)
{
    ApplyPart([&] { ReplaceMap(*ctrlMap_, molecule, *this); });
}

void CPatch::ApplyKnobMapDump(const CMKnobMapDump& molecule)
{
    ApplyPart([&] { ReplaceMap(*knobMap_, molecule, *this); });
}

void CPatch::ApplyMorphMapDump(const CMMorphMapDump& molecule)
{
    ApplyPart([&] { ReplaceMap(*morphMap_, molecule, *this); });
}

// Dumps of lists. Each part counts as received even when entries failed.

void CPatch::ApplyModuleDump(const CMModuleDump& molecule)
{
    // RequireArea runs outside any wrapper, so an unknown area throws straight away, with nothing
    // applied and no pending flag cleared.
    CPatchBackground& area = RequireArea(molecule.GetArea());
    CEntryErrors errors;
    for (const CModuleDumpEntry& entry : molecule.GetModules()) {
        // Each module entry is tried on its own; a refused one is gathered and the rest still go
        // in.
        errors.Apply([&] { area.AddModule(entry.type, entry.index, entry.column, entry.row); });
    }
    // Focus is repaired and the modules part marked received before the gathered errors are
    // thrown, so a dump that partly failed still completes its part.
    RepairFocusAfterCreate();
    area.GetStore().SetModulesPending(false);
    errors.ThrowIfAny();
}

void CPatch::ApplyModuleParamDump(const CMModuleParamDump& molecule)
{
    CPatchBackground& area = RequireArea(molecule.GetArea());
    CEntryErrors errors;
    for (const auto& [index, module] : molecule.GetModules()) {
        // A module whose values do not match its parameters takes none.
        if (!errors.Apply([&] { area.CheckParamCount(index, module.values.size()); })) {
            // The count check failed: none of this module's values are set, and the failure is
            // already gathered.
            continue;
        }
        for (const auto& [param, value] : module.values) {
            // Each value is set separately, so one refused value does not stop the rest of the
            // module's values.
            errors.Apply([&] { area.SetParamValue(index, param, value); });
        }
    }
    // Cleared even when some modules were skipped, in keeping with the rule that the part counts
    // as received.
    area.ClearParamsPending();
    errors.ThrowIfAny();
}

void CPatch::ApplyModuleNameDump(const CMModuleNameDump& molecule)
{
    CPatchBackground& area = RequireArea(molecule.GetArea());
    CEntryErrors errors;
    for (const CModuleNameEntry& entry : molecule.GetNames()) {
        errors.Apply([&] { area.SetModuleName(entry.index, entry.name); });
    }
    area.ClearNamesPending();
    errors.ThrowIfAny();
}

void CPatch::ApplyModuleCustomDataDump(const CMModuleCustomDataDump& molecule)
{
    CPatchBackground& area = RequireArea(molecule.GetArea());
    CEntryErrors errors;
    for (const auto& [index, data] : molecule.GetData()) {
        errors.Apply([&] {
            // The count check and the set run as one entry, so a mismatched count skips only that
            // module's data.
            area.CheckCustomDataCount(index, data.size());
            area.SetCustomData(index, data);
        });
    }
    area.GetStore().SetCustomDataPending(false);
    errors.ThrowIfAny();
}

void CPatch::ApplyCableDump(const CMCableDump& molecule)
{
    CPatchBackground& area = RequireArea(molecule.GetArea());
    CEntryErrors errors;
    for (const CCableDumpEntry& entry : molecule.GetCables()) {
        // Each cable is connected on its own; a refused cable is gathered without stopping the
        // others.
        errors.Apply([&] { area.ConnectCable(CableEntry{entry.end1, entry.end2, entry.colour}); });
    }
    area.GetStore().SetCablesPending(false);
    errors.ThrowIfAny();
}
