/*
 * Implements the panel module. It keeps lists of raw pointers to its controls, custom items, input
 * and output holes and state LED; it clears these lists but never deletes what they point to. It
 * routes the items' requests to the patch, the patch background and the builder that describes the
 * module type. Parameter values live in the controls. Custom data is written and read by passing
 * one stream through the custom items in list order, and the module's own byte array supplies any
 * values no item writes. Live edits go to the patch as molecule packets. A gesture records its
 * start value and morph in one shared record, so that EndEdit can push undo pairs. Most methods
 * return quietly when no patch or background is attached.
 */
#include "panels/panel/Module.h"

#include "framework/windows/ABCWindow.h"
#include "panels/BuildModule.h"
#include "panels/items/CustomDataStream.h"
#include "panels/items/PnlControl.h"
#include "panels/items/PnlCustom.h"
#include "panels/items/PnlLed.h"
#include "panels/cables/CableDragDropManager.h"
#include "panels/jacks/JackMenu.h"
#include "panels/jacks/PnlHole.h"
#include "panels/menu/KnobAssignmentMenu.h"
#include "panels/panel/PanelServicesInterface.h"
#include "patch/PatchError.h"
#include "patch/area/PatchBackground.h"
#include "patch/document/EditorServicesInterface.h"
#include "patch/document/Patch.h"
#include "patch/edit/EditPair.h"
#include "patch/maps/MorphMap.h"
#include "synth/molecules/ParamMolecules.h"

#include <algorithm>
#include <new>

using NSHarrowen::CPoint;
using NSHarrowen::CRect;

namespace {

// The one edit gesture of the program: the control that began it and what
// its value and morph amount were then.
struct EditGesture {
    // The control whose edit is running, or null when none is. It is compared only by address.
    CPnlControl* control = nullptr;
    uint8_t startValue = 0;
    int8_t startMorph = 0;
};

// A function-local static built on first use, so all modules in the program share this one
// gesture.
EditGesture& Gesture()
{
    static EditGesture gesture;
    return gesture;
}

// The module's values, for the two-value texts.
class CModuleValues final : public CParamValueSourceInterface {
public:
    // Holds only a reference. It is created as a temporary for each FormatParamValue call, so the
    // module always outlives it.
    explicit CModuleValues(const CModule& module) : module_(module) { }
    uint8_t GetParamValue(uint8_t paramIndex) const override { return module_.GetValue(paramIndex); }

private:
    const CModule& module_;
};

bool BelongsTo(const CPnlControl* control, const std::vector<CPnlControl*>& controls)
{
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

} // namespace

// paramsPending_ is set only for a type that has parameters. customValues_ starts with one zero
// byte for each custom value of the load record.
CModule::CModule(CBuildModule& builder)
    : CPanel(nullptr, builder, 0, 0), paramsPending_(builder.GetParamCount() > 0),
      customValues_(builder.GetLoadRecord().CustomValueCount(), 0)
{
    // The reserves are capacity hints taken from the type; the lists are filled later by
    // AddInHole, AddOutHole, AddControl and AddCustomItem.
    inputs_.reserve(4);
    outputs_.reserve(builder.GetLoadRecord().OutputListCapacity());
    controls_.reserve(builder.GetParamCount());
    customs_.reserve(1);
    CPanel::SetName(builder.GetShortName());
    SetHeight(builder.GetHeight());
}

CModule::~CModule()
{
    ReleaseItems();
}

void CModule::ReleaseItems()
{
    // A module deleted during a gesture takes the gesture with it.
    const auto captured = [](const auto* item) { return item->HasMouseCapture(); };
    // The gesture must end before the pointers are dropped if any of these holds: the gesture's
    // control belongs here, a control has the mouse captured, or a custom item does. Otherwise the
    // shared gesture would keep pointing at a control that is about to go.
    if (BelongsTo(Gesture().control, controls_) || std::any_of(controls_.begin(), controls_.end(), captured) ||
        std::any_of(customs_.begin(), customs_.end(), captured)) {
        EndAllTracking();
    }
    controls_.clear();
    customs_.clear();
    inputs_.clear();
    outputs_.clear();
    // The LED pointer is cleared with the lists, so SetMeterValue does nothing afterwards.
    stateLed_ = nullptr;
}

// Construction and copying.

void CModule::InitFromDefaults()
{
    // Control i is parameter i. The step count is set first and the default is clamped to it, so a
    // default of 10 with a maximum of 7 gives 7.
    const CBuildModule& builder = GetBuilder();
    for (size_t i = 0; i < controls_.size(); ++i) {
        const auto param = static_cast<uint8_t>(i);
        controls_[i]->SetStepCount(builder.GetParamMax(param));
        controls_[i]->SetValue(std::min(builder.GetDefault(param), controls_[i]->GetStepCount()));
    }
}

// Copies as many values as both modules have. SetParamValue throws if a source value exceeds this
// module's step count, leaving the remaining values uncopied. The custom data then goes through
// the span reader, which checks the length.
void CModule::CopyFrom(const CModule& source)
{
    SetModuleIndex(source.GetModuleIndex());
    SetGridPosition(source.GetColumn(), source.GetRow());
    SetLocation(source.GetLocation());
    CPanel::SetName(source.GetName());
    for (size_t i = 0; i < controls_.size() && i < source.controls_.size(); ++i) {
        SetParamValue(static_cast<uint8_t>(i), source.controls_[i]->GetValue());
    }
    ReadCustomData(std::span<const uint8_t>(source.GetCustomData()));
}

std::unique_ptr<CModuleInterface> CModule::Clone() const
{
    // CreateModule is called on a builder reached through a const accessor, hence the const_cast.
    std::unique_ptr<CModule> copy = const_cast<CBuildModule&>(GetBuilder()).CreateModule();
    copy->CopyFrom(*this);
    // The pending flags are copied after CopyFrom, since CopyFrom does not set them.
    copy->paramsPending_ = paramsPending_;
    copy->namePending_ = namePending_;
    return copy;
}

// Custom data.

void CModule::WriteCustomData(CCustomDataStream& stream) const
{
    // Every item writes its bytes in list order from the start of the stream, and ReadCustomData
    // reads back in the same order.
    stream.Rewind();
    for (CPnlCustom* item : customs_) {
        item->WriteData(stream);
    }
}

void CModule::ReadCustomData(CCustomDataStream& stream)
{
    stream.Rewind();
    for (CPnlCustom* item : customs_) {
        item->ReadData(stream);
    }
}

uint8_t CModule::GetCustomValueCount() const
{
    return static_cast<uint8_t>(customValues_.size());
}

void CModule::ReadCustomData(std::span<const uint8_t> data)
{
    // Data shorter than the number of custom values is rejected before any item is touched. Longer
    // data is cut to that number.
    if (data.size() < customValues_.size()) {
        throw XPIncompleteData(PatchErrorCode::kIncompleteCustomData);
    }
    // A snapshot of the current bytes, so that a read that throws part way through can be undone
    // by replaying the snapshot into the items.
    const std::vector<uint8_t> before = GetCustomData();
    CCustomDataStream stream(data.first(customValues_.size()));
    try {
        ReadCustomData(stream);
    } catch (...) {
        // Short data leaves every item as it was.
        CCustomDataStream restore{std::span<const uint8_t>(before)};
        ReadCustomData(restore);
        throw;
    }
    // The raw copy is updated only after every item has read successfully, which keeps
    // customValues_ and the items in step.
    std::copy_n(data.begin(), customValues_.size(), customValues_.begin());
    InvalidateFrame();
}

std::vector<uint8_t> CModule::GetCustomData() const
{
    CCustomDataStream stream;
    WriteCustomData(stream);
    std::vector<uint8_t> bytes = stream.GetBytes();
    // Values no item claims are carried as they came.
    for (size_t i = bytes.size(); i < customValues_.size(); ++i) {
        bytes.push_back(customValues_[i]);
    }
    // If the items write more bytes than there are custom values, the extra bytes are cut off, so
    // the result always has exactly the custom value count.
    bytes.resize(customValues_.size());
    return bytes;
}

// Parameters.

CPnlControl* CModule::GetControl(uint8_t param) const
{
    // A parameter index past the list gives null rather than throwing.
    return param < controls_.size() ? controls_[param] : nullptr;
}

uint8_t CModule::GetValue(uint8_t param) const
{
    // GetValue and GetMax both answer 0 for a parameter index past the list.
    return param < controls_.size() ? controls_[param]->GetValue() : 0;
}

uint8_t CModule::GetMax(uint8_t param) const
{
    return param < controls_.size() ? controls_[param]->GetStepCount() : 0;
}

void CModule::SetParamValue(uint8_t param, uint8_t value)
{
    // Throws rather than clamps. An unknown parameter, or a value above the step count, leaves the
    // control unchanged.
    if (param >= controls_.size()) {
        throw XPDontExist(PatchErrorCode::kParameterDoesNotExist);
    }
    if (value > controls_[param]->GetStepCount()) {
        throw XPOutOfRange(PatchErrorCode::kParamValueOutOfRange);
    }
    controls_[param]->SetValue(value);
    // Custom items are told of every value set through this method.
    MarkItemsOf(param);
    // The value label is updated live only while this very control is the one being edited.
    if (Gesture().control == controls_[param]) {
        if (CPatchBackground* area = GetPatchBackground()) {
            area->UpdateParamLabel(AddressOf(param), GetParamDisplayText(param));
        }
    }
}

void CModule::MarkItemsOf(uint8_t param)
{
    for (CPnlCustom* item : customs_) {
        item->NotifyParamChanged(param);
    }
}

bool CModule::IsMorphable(uint8_t param) const
{
    return GetBuilder().IsMorphAllowed(param);
}

bool CModule::IsMorphable(const CPnlControl& control) const
{
    return IsMorphable(IndexOf(control));
}

uint8_t CModule::NextParam(uint8_t param) const
{
    return GetBuilder().NextByOrderList(param);
}

uint8_t CModule::PreviousParam(uint8_t param) const
{
    return GetBuilder().PreviousByOrderList(param);
}

uint8_t CModule::GetTypeId() const
{
    return GetBuilder().GetTypeId();
}

std::array<uint16_t, 10> CModule::GetLoadWords() const
{
    return GetBuilder().GetLoadRecord().words;
}

void CModule::AddParamPair(const CPnlControl& a, const CPnlControl& b)
{
    GetBuilder().AddParamPair(IndexOf(a), IndexOf(b));
}

ParamAddress CModule::GetPairedParamAddress(const CPnlControl& control) const
{
    uint8_t partner = 0;
    // A parameter with no partner gives the address {1, 0, 0}. AssignToToolbarMorphGroup treats
    // module 0 as meaning no partner.
    if (!GetBuilder().FindParamPartner(IndexOf(control), partner)) {
        return ParamAddress{1, 0, 0};
    }
    return AddressOf(partner);
}

std::string CModule::FormatParamValue(uint8_t param) const
{
    return GetBuilder().FormatParamValue(param, GetValue(param), CModuleValues(*this));
}

std::string CModule::GetParamDisplayText(uint8_t param) const
{
    std::string text = FormatParamValue(param);
    CPatch* patch = GetPatch();
    // Group 4 and range 0 are the values used when the parameter is in no morph group, and the
    // plain text is then returned.
    uint8_t group = 4;
    int32_t range = 0;
    if (patch == nullptr || !patch->GetMorphMap().FindByParam(AddressOf(param), group, range)) {
        return text;
    }
    const int steps = GetMax(param);
    // The morph end is the value plus the range, clamped to 0..steps and capped at 127. A value of
    // 100 with a range of 40 and a maximum of 127 gives 127, and the result reads as the formatted
    // start, " -- ", and the formatted end.
    const int end = std::min(std::clamp(GetValue(param) + range, 0, steps), 127);
    return text + " -- " + GetBuilder().FormatParamValue(param, static_cast<uint8_t>(end), CModuleValues(*this));
}

std::string CModule::FormatScaledValue(uint8_t param) const
{
    // Scales the value to 0..127 over max + 1 steps, using integer division. Value 3 with a
    // maximum of 7 gives 3 * 128 / 8 = 48. With a maximum of 0 the divisor is 1.
    return std::to_string(GetValue(param) * 128 / (GetMax(param) + 1));
}

// Jacks and positions.

uint8_t CModule::GetJackCount(bool output) const
{
    return GetBuilder().GetJackCount(output ? JackDirection::Output : JackDirection::Input);
}

uint8_t CModule::GetJackSignalKind(const JackAddress& jack) const
{
    SignalKind kind = SignalKind::Logic;
    const JackDirection direction = jack.IsOutput() ? JackDirection::Output : JackDirection::Input;
    // Gives 0 when the builder finds no kind for the jack.
    return GetBuilder().GetJackKind(direction, jack.jack, kind) ? static_cast<uint8_t>(kind) : 0;
}

CPoint CModule::GetJackCenter(const JackAddress& jack) const
{
    const JackDirection direction = jack.IsOutput() ? JackDirection::Output : JackDirection::Input;
    const CRect& frame = GetFrame();
    uint8_t seen = 0;
    for (const JackSpec& spec : GetBuilder().GetJacks()) {
        // Because of the &&, seen counts only jacks of the wanted direction, so jack.jack is an
        // index among that direction's jacks alone. Adding 6 reaches the middle pixel of the
        // 13-pixel square, counted from 0 to 12.
        if (spec.direction == direction && seen++ == jack.jack) {
            // A jack's frame is 13 pixels square.
            return CPoint(static_cast<int16_t>(frame.left + spec.x + 6), static_cast<int16_t>(frame.top + spec.y + 6));
        }
    }
    // A jack that is not found gives the module's top-left corner.
    return frame.TopLeft();
}

CPoint CModule::GetParamCenter(uint8_t param) const
{
    const CPnlControl* control = GetControl(param);
    return control ? control->GetCenter() : GetFrame().TopLeft();
}

uint8_t CModule::GetJackIndex(const CPnlHole& hole) const
{
    // Inputs are searched first. A hole found in neither list gives outputs_.size().
    auto in = std::find(inputs_.begin(), inputs_.end(), &hole);
    if (in != inputs_.end()) {
        return static_cast<uint8_t>(in - inputs_.begin());
    }
    return static_cast<uint8_t>(std::find(outputs_.begin(), outputs_.end(), &hole) - outputs_.begin());
}

void CModule::AddInHole(CPnlHole& hole)
{
    inputs_.push_back(&hole);
}

void CModule::AddOutHole(CPnlHole& hole)
{
    outputs_.push_back(&hole);
}

JackAddress CModule::GetJackAddress(const CPnlHole& hole) const
{
    const bool input = std::find(inputs_.begin(), inputs_.end(), &hole) != inputs_.end();
    // The last field is 0 for an input and 1 for an output.
    return JackAddress{GetModuleIndex(), GetJackIndex(hole), static_cast<uint8_t>(input ? 0 : 1)};
}

JackAddress CModule::GetNetRoot(const CPnlHole& hole) const
{
    const CPatchBackground* area = GetPatchBackground();
    const JackAddress jack = GetJackAddress(hole);
    // With no background, the jack stands as its own root.
    return area ? area->GetStore().FindJack(jack) : jack;
}

bool CModule::IsJackConnected(const CPnlHole& hole) const
{
    const CPatchBackground* area = GetPatchBackground();
    return area != nullptr && area->GetStore().IsConnected(GetJackAddress(hole));
}

bool CModule::IsJackLeaf(const CPnlHole& hole) const
{
    const CPatchBackground* area = GetPatchBackground();
    // With no background, a jack counts as a leaf with no child cables.
    return area == nullptr || area->GetStore().HasNoChildCables(GetJackAddress(hole));
}

// The cable gestures arrive with the jacks' cable manager.
void CModule::StartCableMove(CPnlHole& hole, CPoint)
{
    if (CCableDragDropManager* manager = GetCableManager()) {
        manager->BeginCableMove(hole);
    }
}

void CModule::StartCableDrag(CPnlHole& hole, CPoint)
{
    if (CCableDragDropManager* manager = GetCableManager()) {
        manager->BeginCableDrag(hole);
    }
}

CCableDragDropManager* CModule::GetCableManager() const
{
    const CPatchBackground* area = GetPatchBackground();
    // dynamic_cast gives null when the background's drag handler is not a cable manager, and both
    // StartCable methods then do nothing.
    return area ? dynamic_cast<CCableDragDropManager*>(area->GetCableDrag()) : nullptr;
}

void CModule::ShowJackMenu(CPnlHole& hole, CPoint where)
{
    CPatch* patch = GetPatch();
    if (patch == nullptr) {
        return;
    }
    CJackMenu menu;
    // The menu lives only on the stack for this call, and TrackAndExecute carries out the choice
    // before it returns.
    menu.TrackAndExecute(hole, *patch, GetAreaIndex(), *this, where);
}

void CModule::HighlightNet(CPnlHole& hole)
{
    CPatchBackground* area = GetPatchBackground();
    // Only a connected jack redraws its cables. ClearHighlight redraws all cables to undo this.
    if (area != nullptr && IsJackConnected(hole)) {
        area->RedrawConnectorCables(GetJackAddress(hole));
    }
}

void CModule::ClearHighlight()
{
    if (CPatchBackground* area = GetPatchBackground()) {
        area->RedrawAllCables();
    }
}

// Values the synthesizer reports.

void CModule::SetMeterValue(uint16_t value)
{
    // Only modules that have a state LED show the meter value, and each update repaints the LED.
    if (stateLed_ != nullptr) {
        stateLed_->SetState(value);
        stateLed_->InvalidateFrame();
    }
}

void CModule::Refresh()
{
    // Without a window there is nothing to repaint.
    if (GetWindow() != nullptr) {
        UpdateDisplay();
    }
}

void CModule::EndAllTracking()
{
    // The gesture is cleared first, so any EndEdit reached from here finds no matching control and
    // pushes no undo entry.
    Gesture().control = nullptr;
    for (CPnlControl* control : controls_) {
        control->EndMouseTracking();
    }
    for (CPnlCustom* item : customs_) {
        item->EndMouseTracking();
    }
}

void CModule::OnDoubleClick(CPoint)
{
    ShowLoadHint();
}

void CModule::ShowLoadHint()
{
    CPatchBackground* area = GetPatchBackground();
    if (area == nullptr) {
        return;
    }
    const CRect& frame = GetFrame();
    // The label's address uses parameter 0xFF, and the label sits 42 pixels right and 6 pixels
    // down from the module's top-left corner.
    area->AddParamLabel(ParamAddress{GetLocation(), GetModuleIndex(), 0xFF}, GetBuilder().FormatLoadText(),
                        CPoint(static_cast<int16_t>(frame.left + 42), static_cast<int16_t>(frame.top + 6)), true);
}

// Addresses.

uint8_t CModule::IndexOf(const CPnlControl& control) const
{
    // A control that is not in the list gives controls_.size(). That index is then out of range
    // for GetControl and GetValue.
    return static_cast<uint8_t>(std::find(controls_.begin(), controls_.end(), &control) - controls_.begin());
}

ParamAddress CModule::AddressOf(uint8_t param) const
{
    return ParamAddress{GetLocation(), GetModuleIndex(), param};
}

uint8_t CModule::GetControlIndex(const CPnlControl& control) const
{
    return IndexOf(control);
}

ParamAddress CModule::GetParamAddress(const CPnlControl& control) const
{
    return AddressOf(IndexOf(control));
}

std::string CModule::GetModuleName(const CPnlControl&) const
{
    return GetName();
}

std::string CModule::GetParamName(const CPnlControl& control) const
{
    return GetBuilder().GetParamName(IndexOf(control));
}

uint8_t CModule::GetDefaultValue(const CPnlControl& control) const
{
    return GetBuilder().GetDefault(IndexOf(control));
}

// Control container.

void CModule::AddControl(CPnlControl& control)
{
    controls_.push_back(&control);
}

void CModule::AddCustomItem(CPnlCustom& item)
{
    customs_.push_back(&item);
}

void CModule::SendLive(std::unique_ptr<CMolecule> molecule)
{
    CPatch* patch = GetPatch();
    if (patch == nullptr) {
        return;
    }
    CMoleculePacket packet;
    packet.Append(std::move(molecule));
    patch->SendAndApplyMoleculesLive(packet);
}

void CModule::ChangeValue(CPnlControl& control, uint8_t value)
{
    // Values above 127 are sent as 127. Neither live change pushes an undo entry.
    SendLive(std::make_unique<CMParamChange>(static_cast<uint8_t>(GetLocation()), GetModuleIndex(), IndexOf(control),
                                             std::min<uint8_t>(value, 127)));
}

void CModule::ChangeMorph(CPnlControl& control, int8_t amount)
{
    SendLive(std::make_unique<CMMorphChange>(static_cast<uint8_t>(GetLocation()), GetModuleIndex(), IndexOf(control),
                                             amount));
}

void CModule::BeginEdit(CPnlControl& control)
{
    // The order matters: show the value label, take the parameter focus, then record the start
    // value and morph that EndEdit compares against.
    const uint8_t param = IndexOf(control);
    if (CPatchBackground* area = GetPatchBackground()) {
        area->AddParamLabel(AddressOf(param), GetParamDisplayText(param), PlaceValueBox(param), true);
    }
    if (CPatch* patch = GetPatch()) {
        patch->SetParamFocus(AddressOf(param));
    }
    EditGesture& gesture = Gesture();
    gesture.control = &control;
    gesture.startMorph = GetMorphAmount(control);
    gesture.startValue = control.GetValue();
}

void CModule::EndEdit(CPnlControl& control)
{
    CPatchBackground* area = GetPatchBackground();
    // The background rebuilds its labels whichever control ends the edit.
    if (area != nullptr) {
        // The value box goes; the assignment labels come back.
        area->RebuildLabels();
    }
    EditGesture& gesture = Gesture();
    // An EndEdit for a control other than the gesture's only ends the gesture, and pushes no undo.
    if (gesture.control != &control) {
        gesture.control = nullptr;
        return;
    }
    gesture.control = nullptr;
    CPatch* patch = GetPatch();
    if (patch == nullptr) {
        return;
    }
    const uint8_t param = IndexOf(control);
    const auto location = static_cast<uint8_t>(GetLocation());
    // Each changed aspect becomes its own undo entry, morph first and then value. In each pair,
    // the first molecule is the new state and the second is the start state. An aspect that did
    // not change pushes nothing.
    try {
        const int8_t morph = GetMorphAmount(control);
        if (morph != gesture.startMorph) {
            auto pair = std::make_unique<CEditPair>(true);
            pair->Add(std::make_unique<CMMorphChange>(location, GetModuleIndex(), param, morph),
                      std::make_unique<CMMorphChange>(location, GetModuleIndex(), param, gesture.startMorph));
            patch->PushUndoEntry(std::move(pair));
        }
        if (control.GetValue() != gesture.startValue) {
            auto pair = std::make_unique<CEditPair>(true);
            pair->Add(std::make_unique<CMParamChange>(location, GetModuleIndex(), param, control.GetValue()),
                      std::make_unique<CMParamChange>(location, GetModuleIndex(), param, gesture.startValue));
            patch->PushUndoEntry(std::move(pair));
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory is turned into a deferred alert instead of an exception. If the
        // morph entry was pushed before the failure, it stays.
        GetEditorServices().PostDeferredAlert(CPatch::kAlertNotEnoughMemory);
    }
}

void CModule::ShowContextMenu(CPnlControl& control, CPoint where)
{
    CPatch* patch = GetPatch();
    if (patch == nullptr) {
        return;
    }
    CKnobAssignmentMenu menu(*patch, GetParamAddress(control));
    // The keyboard assignment is never offered for a module's controls.
    menu.RemoveKeyboardEntry();
    menu.TrackAndExecute(*this, where);
}

bool CModule::AssignToToolbarMorphGroup(CPnlControl& control, int8_t amount)
{
    CPatch* patch = GetPatch();
    if (patch == nullptr) {
        return false;
    }
    const uint8_t param = IndexOf(control);
    const ParamAddress address = AddressOf(param);
    uint8_t group = 4;
    int32_t range = 0;
    // A parameter already in a morph group reports success and changes nothing.
    if (patch->GetMorphMap().FindByParam(address, group, range)) {
        return true;
    }
    // A parameter the type keeps unmorphed, or no group chosen in the
    // toolbar: nothing to assign, and no morph edit.
    const uint8_t toolbarGroup = GetPanelServices().GetToolbarMorphGroup();
    if (!IsMorphable(param) || toolbarGroup >= CPanelServicesInterface::kNoMorphGroup) {
        return false;
    }
    const ParamAddress partner = GetPairedParamAddress(control);
    // A parameter with a partner, shown by a nonzero module, needs room for two morph entries; one
    // without a partner needs room for one.
    const bool room = partner.module != 0 ? patch->GetMorphMap().HasRoomForTwo() : patch->GetMorphMap().HasRoom();
    if (!room) {
        return false;
    }
    // The map fills the pair with its assignment molecules, and the patch executes the pair as one
    // edit.
    auto pair = std::make_unique<CEditPair>(false);
    patch->GetMorphMap().MakeAssignMolecules(*pair, address, toolbarGroup, amount, partner);
    patch->ExecuteEdit(std::move(pair));
    return true;
}

CPoint CModule::PlaceValueBox(uint8_t param) const
{
    const CPnlControl* control = GetControl(param);
    if (control == nullptr) {
        return GetFrame().TopLeft();
    }
    const CRect& frame = control->GetFrame();
    // w and h are the control's size enlarged by the box's size. h puts the box's centre above the
    // control's centre, clear of the control.
    const int w = frame.Width() + kValueBoxWidth;
    const int h = (frame.Height() + kValueBoxHeight) / 2 + 3;
    const CPoint centre = control->GetCenter();
    const CPatchBackground* area = GetPatchBackground();
    // With no background, the bounds are so wide that the first try nearly always fits.
    const CRect bounds = area ? area->GetFrame() : CRect(-32000, -32000, 32000, 32000);
    auto fits = [&](int x, int y) {
        // The box is kValueBoxWidth by kValueBoxHeight, centred on (x, y), and fits only if it
        // lies wholly inside the bounds.
        const CRect box(x - kValueBoxWidth / 2, y - kValueBoxHeight / 2, x - kValueBoxWidth / 2 + kValueBoxWidth,
                        y - kValueBoxHeight / 2 + kValueBoxHeight);
        return box.left >= bounds.left && box.top >= bounds.top && box.right <= bounds.right &&
            box.bottom <= bounds.bottom;
    };
    const int x = centre.x;
    const int y = centre.y - h;
    // The box is tried above the control, first centred, then w / 2 + 3 to the right, then the
    // same to the left. A control 30 pixels wide shifts by (30 + kValueBoxWidth) / 2 / 2 + 3. If
    // none of the three fits, the box goes below the control without a further check.
    for (const int dx : {0, w / 2 + 3, -(w / 2 + 3)}) {
        if (fits(x + dx, y)) {
            return CPoint(static_cast<int16_t>(x + dx), static_cast<int16_t>(y));
        }
    }
    return CPoint(static_cast<int16_t>(x), static_cast<int16_t>(centre.y + h));
}

void CModule::ShowValueBox(CPnlControl& control)
{
    CPatchBackground* area = GetPatchBackground();
    if (area == nullptr) {
        return;
    }
    const uint8_t param = IndexOf(control);
    // The label is given a delay of kValueBoxDelayMs.
    area->SetParamLabelText(AddressOf(param), GetParamDisplayText(param), PlaceValueBox(param), kValueBoxDelayMs);
}

void CModule::HideValueBox(CPnlControl&)
{
    if (CPatchBackground* area = GetPatchBackground()) {
        area->RebuildLabels();
    }
}

void CModule::RefreshControl(CPnlControl& control)
{
    CPatch* patch = GetPatch();
    // Both branches do the same thing: the control redraws when either the patch or this module
    // has a window.
    if (patch != nullptr && patch->HasWindow()) {
        control.UpdateDisplay();
    } else if (GetWindow() != nullptr) {
        control.UpdateDisplay();
    }
}

int8_t CModule::GetMorphAmount(const CPnlControl& control) const
{
    CPatch* patch = GetPatch();
    uint8_t group = 4;
    int32_t range = 0;
    if (patch == nullptr || !patch->GetMorphMap().FindByParam(GetParamAddress(control), group, range)) {
        return 0;
    }
    // The range is narrowed to int8_t. A parameter in no group gives 0.
    return static_cast<int8_t>(range);
}

uint8_t CModule::GetMorphGroup(const CPnlControl& control) const
{
    CPatch* patch = GetPatch();
    uint8_t group = 4;
    int32_t range = 0;
    if (patch == nullptr || !patch->GetMorphMap().FindByParam(GetParamAddress(control), group, range)) {
        // 4 is the answer for a parameter in no morph group.
        return 4;
    }
    return group;
}

bool CModule::HasParamFocus(const CPnlControl& control) const
{
    CPatch* patch = GetPatch();
    return patch != nullptr && patch->GetParamFocus() == GetParamAddress(control);
}

// Custom container.

void CModule::SendCustomData(CPnlCustom&)
{
    CPatch* patch = GetPatch();
    if (patch == nullptr) {
        return;
    }
    // Collects only the bytes the items report as changed, then pads with current data from where
    // they stop, so next is never shorter than the current data.
    CCustomDataStream changed;
    for (CPnlCustom* item : customs_) {
        item->WriteChangedData(changed);
    }
    const auto location = static_cast<uint8_t>(GetLocation());
    std::vector<uint8_t> next = changed.GetBytes();
    const std::vector<uint8_t> now = GetCustomData();
    for (size_t i = next.size(); i < now.size(); ++i) {
        next.push_back(now[i]);
    }
    auto pair = std::make_unique<CEditPair>(false);
    // The pair holds the new bytes and the current bytes, so that undo restores the current ones.
    pair->Add(std::make_unique<CMCustomData>(location, GetModuleIndex(), next),
              std::make_unique<CMCustomData>(location, GetModuleIndex(), now));
    patch->ExecuteEdit(std::move(pair));
}

void CModule::SendParamChanges(CPnlCustom&)
{
    CPatch* patch = GetPatch();
    if (patch == nullptr) {
        return;
    }
    const auto location = static_cast<uint8_t>(GetLocation());
    // All items' changes go into one pair, which is executed live.
    auto pair = std::make_unique<CEditPair>(true);
    for (CPnlCustom* item : customs_) {
        uint8_t param = 0;
        uint8_t value = 0;
        // Each item yields its pending changes one at a time. Each pair keeps the new value,
        // capped at 127, and the value read before the edit runs, which undo restores.
        while (item->NextParamChange(param, value)) {
            pair->Add(std::make_unique<CMParamChange>(location, GetModuleIndex(), param, std::min<uint8_t>(value, 127)),
                      std::make_unique<CMParamChange>(location, GetModuleIndex(), param, GetValue(param)));
        }
    }
    patch->ExecuteEditLive(std::move(pair));
}
