/*
 * Edits one patch's header settings live. The constructor keeps the header, changed state, link
 * state and header change time the patch had at opening, builds the views from the template, and
 * loads the header into an edit state of one value per control. Each notification pass first takes
 * every user edit into that state. It then applies the state and closes on OK, restores the
 * opening settings and closes on Cancel, or otherwise writes the state into the patch at once.
 * Each update pass reloads the state when the patch header changed after the dialog's own last
 * write, then shows the state in the controls.
 */
#include "dialogs/patchsettings/DialogPatchSettings.h"

#include "dialogs/common/DialogViews.h"
#include "dialogs/common/HelpButton.h"
#include "framework/controls/CheckBoxView.h"
#include "framework/controls/NumberEditView.h"
#include "framework/controls/PushButtonView.h"
#include "framework/controls/RadioButtonGroupView.h"
#include "framework/controls/UpDownButtonView.h"
#include "framework/views/GroupBoxView.h"
#include "framework/views/StaticTextView.h"
#include "patch/area/DspLoadTable.h"
#include "patch/document/Patch.h"
#include "platform/system/Clock.h"

#include <map>
#include <string>

using namespace NSHarrowen;

namespace {

using EItem = CDialogPatchSettings::EItem;
using ENumber = CDialogPatchSettings::ENumber;

// The group boxes that hold controls.
enum EGroup : uint16_t {
    kVoicesGroup = 1025,
    kVelocityGroup = 1019,
    kKeyboardGroup = 1020,
    kPedalGroup = 1030,
    kBendGroup = 1081,
    kPortamentoGroup = 1082,
    kOctaveGroup = 1084,
    kRetrigGroup = 1160,
    kResourcesGroup = 1085,
};

// One numeric setting: its slot in the edit state, its group box, field and arrows items, and the
// range handed to its CNumberSetting, e.g. voices 1 to 32 and bend 0 to 24.
struct CNumberRow {
    ENumber number;
    uint16_t group;
    uint16_t field;
    uint16_t arrows;
    int32_t minimum;
    int32_t maximum;
};

// In the order the dialog takes them.
constexpr CNumberRow kNumberRows[] = {
    {CDialogPatchSettings::kVelMax, kVelocityGroup, EItem::kVelMaxField, EItem::kVelMaxArrows, 0, 127},
    {CDialogPatchSettings::kVelMin, kVelocityGroup, EItem::kVelMinField, EItem::kVelMinArrows, 0, 127},
    {CDialogPatchSettings::kKbMax, kKeyboardGroup, EItem::kKbMaxField, EItem::kKbMaxArrows, 0, 127},
    {CDialogPatchSettings::kKbMin, kKeyboardGroup, EItem::kKbMinField, EItem::kKbMinArrows, 0, 127},
    {CDialogPatchSettings::kVoices, kVoicesGroup, EItem::kVoicesField, EItem::kVoicesArrows, 1, 32},
    {CDialogPatchSettings::kPmTime, kPortamentoGroup, EItem::kPmTimeField, EItem::kPmTimeArrows, 0, 127},
    {CDialogPatchSettings::kBend, kBendGroup, EItem::kBendField, EItem::kBendArrows, 0, 24},
};

// The resource figures: label and item by resource kind (CDspLoadTable::EKind).
struct CResourceRow {
    const char* label;
    uint16_t item;
};
// The position in this array is the kind passed to KindLoadPercent, so the order must follow the
// load table's kinds; resources_ has room for exactly these six.
constexpr CResourceRow kResourceRows[] = {
    {"Cycles: ", 1086},   {"X mem: ", 1088},     {"Y mem: ", 1089},
    {"Prog mem: ", 1087}, {"Zero page: ", 1090}, {"Dyn mem: ", 1096},
};

// Radio items in selection order, as CEditState stores them: pedal index 0 is On/Off and 1 is
// Sustain; portamento index 0 is Normal and 1 is Auto.
constexpr uint16_t kPedalOnOff = 1080;
constexpr uint16_t kPedalSustain = 1079;
constexpr uint16_t kPortamentoNormal = 1093;
constexpr uint16_t kPortamentoAuto = 1094;
// The fixed texts and the group boxes they stand in.
struct CLabelRow {
    uint16_t item;
    uint16_t group;
};
constexpr CLabelRow kLabels[] = {{1028, kVoicesGroup},    {1023, kVelocityGroup}, {1024, kVelocityGroup},
                                 {1032, kKeyboardGroup},  {1033, kKeyboardGroup}, {1095, kBendGroup},
                                 {1039, kPortamentoGroup}};

// Copies a pending radio selection into value and reports whether there was one; without one,
// value is left as it was.
bool TakeRadioPick(CRadioButtonGroupView* group, int32_t& value)
{
    int16_t pick = 0;
    if (!group->TakeSelection(pick))
        return false;
    value = pick;
    return true;
}

} // namespace

// The opening header, changed state and linked state are kept const for Cancel; stamp_ starts at
// the header change time so only later changes count as outside ones in UpdateState.
CDialogPatchSettings::CDialogPatchSettings(CABCWindow* owner, CPatch& patch)
    : CModalDialog(owner, kTemplate), patch_(patch), opening_(patch.GetPatchHeader()), openedDirty_(patch.IsDirty()),
      openedLinked_(patch.IsLinked()), stamp_(patch.GetHeaderChangeTime())
{
    BuildViews();
    ShowResources();
    SetDefaultButton(ok_);
    SetCancelButton(cancel_);
    BuildFocusChain();
    SetFocusView(ok_);
    // UpdateState copies this state into the controls.
    LoadEditState(opening_);
    CenterOnFrame();
}

CDialogPatchSettings::~CDialogPatchSettings() = default;

// Each group box is created once and looked up by id, so every label, number and radio group
// becomes a child of its box; the resource texts go into the resources box, indexed by kind.
void CDialogPatchSettings::BuildViews()
{
    const CDialogViews views(*this);
    std::map<uint16_t, CGroupBoxView*> groups;
    for (uint16_t id : {kVoicesGroup, kVelocityGroup, kKeyboardGroup, kPedalGroup, kBendGroup, kPortamentoGroup,
                        kOctaveGroup, kRetrigGroup, kResourcesGroup})
        groups[id] = views.GroupBox(id);
    for (const CLabelRow& label : kLabels)
        views.Text(label.item, groups[label.group]);
    current_ = views.Text(kCurrent, groups[kVoicesGroup]);
    current_->SetText("");
    for (const CNumberRow& row : kNumberRows)
        numbers_[row.number] =
            std::make_unique<CNumberSetting>(*this, groups[row.group], row.field, row.arrows, row.minimum, row.maximum);
    getNotes_ = new CPushButtonView(groups[kVoicesGroup], views.Item(kGetNotes));
    pedal_ = views.Radios(groups[kPedalGroup], {kPedalOnOff, kPedalSustain});
    portamento_ = views.Radios(groups[kPortamentoGroup], {kPortamentoNormal, kPortamentoAuto});
    // The five octave buttons are shifts -2 to +2, with index = shift + 2.
    octave_ = views.Radios(groups[kOctaveGroup], {1073, 1074, 1075, 1076, 1077});
    poly_ = views.CheckBox(kPoly, groups[kRetrigGroup]);
    common_ = views.CheckBox(kCommon, groups[kRetrigGroup]);
    for (size_t kind = 0; kind < std::size(kResourceRows); ++kind)
        resources_[kind] = views.Text(kResourceRows[kind].item, groups[kResourcesGroup]);
    help_ = views.Button(kHelp);
    ok_ = views.Button(kOk);
    cancel_ = views.Button(kCancel);
}

// Keyboard focus order: OK, the voices, Get Notes, the ranges, pedal, bend, portamento and its
// time, octave, the retrigger boxes, Cancel and Help; each number adds its field and then its
// arrows.
void CDialogPatchSettings::BuildFocusChain()
{
    const auto number = [this](ENumber n) {
        AddToFocusChain(numbers_[n]->GetField());
        AddToFocusChain(numbers_[n]->GetArrows());
    };
    AddToFocusChain(ok_);
    number(kVoices);
    AddToFocusChain(getNotes_);
    for (ENumber n : {kVelMax, kVelMin, kKbMax, kKbMin})
        number(n);
    AddToFocusChain(pedal_);
    number(kBend);
    AddToFocusChain(portamento_);
    number(kPmTime);
    AddToFocusChain(octave_);
    AddToFocusChain(poly_);
    AddToFocusChain(common_);
    AddToFocusChain(cancel_);
    AddToFocusChain(help_);
}

void CDialogPatchSettings::LoadEditState(const CPatchHeader& header)
{
    // Octave shift -2..+2 becomes radio index 0..4, e.g. a shift of -1 selects the second button.
    state_.octave = header.GetOctShift() + 2;
    // Any pedal mode other than sustain shows as On/Off.
    state_.pedal = header.GetPedalMode() == CPatchHeader::kPedalSustain ? 1 : 0;
    state_.portamento = header.GetPMMode() == CPatchHeader::kPortamentoAuto ? 1 : 0;
    state_.numbers[kVelMax] = header.GetVelRangeMax();
    state_.numbers[kVelMin] = header.GetVelRangeMin();
    state_.numbers[kKbMax] = header.GetKbRangeMax();
    state_.numbers[kKbMin] = header.GetKbRangeMin();
    state_.numbers[kVoices] = header.GetVoices();
    state_.numbers[kPmTime] = header.GetPMTime();
    state_.numbers[kBend] = header.GetBendRange();
    state_.commonRetrig = header.GetCommonRetrig() != 0;
    state_.polyRetrig = header.GetRetrig() != 0;
}

void CDialogPatchSettings::StoreEditState(CPatchHeader& header) const
{
    // Undoes the +2 of LoadEditState, e.g. index 3 is written as shift 1.
    header.SetOctShift(state_.octave - 2);
    header.SetPedalMode(state_.pedal == 0);
    header.SetPMMode(state_.portamento == 1 ? CPatchHeader::kPortamentoAuto : CPatchHeader::kPortamentoNormal);
    header.SetVelRangeMax(state_.numbers[kVelMax]);
    header.SetVelRangeMin(state_.numbers[kVelMin]);
    header.SetKbRangeMax(state_.numbers[kKbMax]);
    header.SetKbRangeMin(state_.numbers[kKbMin]);
    header.SetVoices(state_.numbers[kVoices]);
    header.SetPMTime(state_.numbers[kPmTime]);
    header.SetBendRange(state_.numbers[kBend]);
    header.SetCommonRetrig(state_.commonRetrig ? 1 : 0);
    header.SetRetrig(state_.polyRetrig ? 1 : 0);
}

bool CDialogPatchSettings::TakeUserEdits()
{
    bool changed = false;
    // Combining with |= rather than || takes every control's pending notification in each pass,
    // even after an earlier one reported a change.
    changed |= TakeRadioPick(octave_, state_.octave);
    changed |= TakeRadioPick(pedal_, state_.pedal);
    changed |= TakeRadioPick(portamento_, state_.portamento);
    for (const CNumberRow& row : kNumberRows)
        changed |= numbers_[row.number]->Take(state_.numbers[row.number], true);
    // A click turns the retrigger flag to the opposite of what the box shows.
    if (common_->TakeClick()) {
        state_.commonRetrig = !common_->IsChecked();
        changed = true;
    }
    if (poly_->TakeClick()) {
        state_.polyRetrig = !poly_->IsChecked();
        changed = true;
    }
    return changed;
}

void CDialogPatchSettings::ReceiveNotifications()
{
    // Edits are taken before the buttons so that OK also applies an edit made in the same pass,
    // and Cancel discards it.
    const bool changed = TakeUserEdits();
    if (getNotes_->TakeClick()) {
        // The request is remembered so that Cancel still leaves the patch marked changed.
        patch_.RequestCurrentNotes();
        notesRequested_ = true;
    }
    if (help_->TakeClick())
        OpenHelpTopic(kHelpContext);
    if (ok_->TakeClick()) {
        ApplyAndClose();
    } else if (cancel_->TakeClick()) {
        RestoreAndClose();
    } else if (changed) {
        ApplyToPatch();
        stamp_ = platform::NowMilliseconds();
    }
    CModalDialog::ReceiveNotifications();
}

void CDialogPatchSettings::ApplyToPatch()
{
    // Starts from the patch's current header so fields the dialog does not edit keep their values.
    CPatchHeader header = patch_.GetPatchHeader();
    StoreEditState(header);
    patch_.SetPatchHeader(header);
}

void CDialogPatchSettings::ApplyAndClose()
{
    ApplyToPatch();
    Close();
}

void CDialogPatchSettings::RestoreAndClose()
{
    // The opening values are written over the current header, leaving its unedited fields as they
    // now are.
    LoadEditState(opening_);
    CPatchHeader header = patch_.GetPatchHeader();
    StoreEditState(header);
    // The notes asked for are no setting Cancel puts back: they stay a change.
    // Nor is the mark of a link lost meanwhile: the window keeps edits the
    // synthesizer may lack.
    const bool linkLost = openedLinked_ && !patch_.IsLinked();
    patch_.RestorePatchHeader(header, openedDirty_ || notesRequested_ || linkLost);
    Close();
}

void CDialogPatchSettings::UpdateState()
{
    uint8_t voices = 0;
    // The text is empty when the slot gives no voice count; e.g. 8 voices read "Current: 8".
    current_->SetText(patch_.GetSlotVoiceCount(voices) ? "Current: " + std::to_string(voices) : std::string());
    // A header change newer than this dialog's last write came from elsewhere, so the edit state
    // follows it.
    if (patch_.GetHeaderChangeTime() > stamp_) {
        LoadEditState(patch_.GetPatchHeader());
        stamp_ = platform::NowMilliseconds();
    }
    // Get Notes works only while the patch is linked.
    getNotes_->SetEnabled(patch_.IsLinked());
    // Each pass shows the whole edit state in the controls.
    octave_->SetSelection(static_cast<int16_t>(state_.octave));
    pedal_->SetSelection(static_cast<int16_t>(state_.pedal));
    portamento_->SetSelection(static_cast<int16_t>(state_.portamento));
    common_->SetChecked(state_.commonRetrig);
    poly_->SetChecked(state_.polyRetrig);
    for (const CNumberRow& row : kNumberRows)
        numbers_[row.number]->Show(state_.numbers[row.number]);
    CModalDialog::UpdateState();
}

// Writes each kind as its label, its load percent with argument 1, a slash, and its percent with
// argument 0; e.g. 40 and 35 for cycles read "Cycles: 40/35". In this file only the constructor
// calls it, so the figures are those at opening.
void CDialogPatchSettings::ShowResources()
{
    const CDspLoadTable& table = patch_.GetLoadTable();
    for (size_t kind = 0; kind < std::size(kResourceRows); ++kind) {
        const int k = static_cast<int>(kind);
        resources_[kind]->SetText(std::string(kResourceRows[kind].label) + std::to_string(table.KindLoadPercent(k, 1)) +
                                  "/" + std::to_string(table.KindLoadPercent(k, 0)));
    }
}
