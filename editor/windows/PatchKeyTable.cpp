/*
 * Maps a patch window's key events to handlers. A command is a key code, an event kind and a
 * modifier class. The table is built once on the first Get, in insertion order, and Find returns
 * the first entry that matches exactly or with kAny modifiers. The handlers act on the view's
 * patch, splitter or areas, and most then update all windows.
 */
#include "editor/windows/PatchKeyTable.h"

#include "editor/windows/PatchView.h"
#include "editor/windows/SplitterView.h"
#include "framework/input/Keyboard.h"
#include "framework/windows/ABCWindow.h"
#include "panels/items/PnlControl.h"
#include "panels/panel/ControlContainerInterface.h"
#include "panels/panel/Module.h"
#include "patch/area/PatchBackground.h"
#include "patch/document/ModuleCursor.h"
#include "patch/document/Patch.h"

using namespace NSHarrowen;

namespace {

// Key codes of the table beside the framework's named ones.
enum : uint32_t {
    kKeyC = 64,
    kKeyP = 43,
    kKeyMinus = 71,
    kKeyEquals = 30,
    kKeyNumLock = 93,
    kKeypadMinus = 100,
    kKeypadPlus = 104,
    // Function keys are taken as consecutive codes counted from kKeyF1, so F5 is kKeyF1 + 4.
    kKeyF5 = kKeyF1 + 4,
    kKeyF7 = kKeyF1 + 6,
    kKeyF8 = kKeyF1 + 7,
    kKeyF9 = kKeyF1 + 8,
    kKeyF12 = kKeyF1 + 11,
};

// The control of the patch's focused parameter, null when the focus is
// not on a module's control.
CPnlControl* FocusedControl(const CPatch& patch)
{
    // The cursor finds the module at the focused address. A module that is not a CModule yields
    // null.
    const CModuleCursor cursor(patch, patch.GetParamFocus());
    auto* module = dynamic_cast<CModule*>(cursor.GetModule());
    return module ? module->GetControl(patch.GetParamFocus().param) : nullptr;
}

// One step of the focused control, one edit as a click on its arrow is.
template <void (CPnlControl::*Step)()> void StepFocused(CPatchView& view)
{
    // Without a control or container nothing happens. BeginEdit and EndEdit bracket the step so it
    // counts as one edit.
    CPnlControl* control = FocusedControl(view.GetPatch());
    CControlContainerInterface* container = control ? control->GetContainer() : nullptr;
    if (!container)
        return;
    container->BeginEdit(*control);
    (control->*Step)();
    container->EndEdit(*control);
    UpdateAllWindows();
}

// Moves the cursor from the focus and gives the focus to where it lands.
template <void (CModuleCursor::*Move)()> void MoveFocus(CPatchView& view)
{
    CPatch& patch = view.GetPatch();
    CModuleCursor cursor(patch, patch.GetParamFocus());
    (cursor.*Move)();
    // A move that runs off the end leaves the focus where it was; the windows update either way.
    if (!cursor.IsAtEnd())
        patch.SetParamFocus(cursor.GetAddress());
    UpdateAllWindows();
}

// Both areas, the upper first.
template <void (CPatchBackground::*Change)(uint32_t), uint32_t kinds> void ForBothAreas(CPatchView& view)
{
    // An area the patch does not have is skipped.
    for (const int32_t area : {1, 0})
        if (CPatchBackground* background = view.GetPatch().GetArea(area))
            (background->*Change)(kinds);
    UpdateAllWindows();
}

// A function key's labels show while it is held.
template <uint32_t kinds> void ShowLabels(CPatchView& view)
{
    ForBothAreas<&CPatchBackground::ShowLabels, kinds>(view);
}

template <uint32_t kinds> void HideLabels(CPatchView& view)
{
    ForBothAreas<&CPatchBackground::HideLabels, kinds>(view);
}

void CancelModes(CPatchView& view)
{
    view.GetPatch().CancelModes();
}

void DeleteSelection(CPatchView& view)
{
    view.GetPatch().DeleteSelection();
    UpdateAllWindows();
}

void SplitToTop(CPatchView& view)
{
    view.GetSplitter().RequestTopOrRestore();
    UpdateAllWindows();
}

void SplitToBottom(CPatchView& view)
{
    view.GetSplitter().RequestBottomOrRestore();
    UpdateAllWindows();
}

void UpdateCableDisplay(CPatchView& view)
{
    view.GetPatch().UpdateCableDisplay();
    UpdateAllWindows();
}

} // namespace

// Only a lone modifier counts. Shift alone gives kShift and control alone gives kControl. Both
// together, or neither, give kNone, so shift+control+minus matches the plain minus entry and
// decrements the value.
uint32_t CKeyCommand::ClassOf(const CModifierKeys& keys)
{
    const bool shift = keys.IsShiftOrExtendDown();
    const bool control = keys.IsControlOrCommandDown();
    if (shift && !control)
        return kShift;
    if (control && !shift)
        return kControl;
    return kNone;
}

CKeyCommand CKeyCommand::Of(const CKeyEvent& event)
{
    return CKeyCommand{event.code, event.kind, ClassOf(event.modifiers)};
}

PatchKeyTable::PatchKeyTable()
{
    using K = CKeyCommand;
    // Entries are appended in order; Find returns the first match, so an earlier entry wins.
    const auto add = [this](uint32_t code, uint32_t kind, uint32_t modifiers, Handler handler) {
        entries_.push_back({K{code, kind, modifiers}, handler});
    };
    // Value keys act on the press and on the keyboard's repeats.
    const auto addRepeating = [&add](uint32_t code, uint32_t modifiers, Handler handler) {
        add(code, kEventKeyDown, modifiers, handler);
        add(code, kEventKeyRepeat, modifiers, handler);
    };
    add(kKeyEscape, kEventKeyDown, K::kNone, CancelModes);
    add(kKeyNumLock, kEventKeyDown, K::kNone, DeleteSelection);
    add(kKeyDelete, kEventKeyDown, K::kNone, DeleteSelection);
    add(kKeyC, kEventKeyDown, K::kNone, SplitToTop);
    add(kKeyP, kEventKeyDown, K::kNone, SplitToBottom);
    // Both minus keys step down. With control they step the morph amount instead of the value.
    for (const uint32_t code : {kKeyMinus, kKeypadMinus}) {
        addRepeating(code, K::kNone, StepFocused<&CPnlControl::DecrementValue>);
        addRepeating(code, K::kControl, StepFocused<&CPnlControl::DecrementMorph>);
    }
    for (const uint32_t code : {kKeyEquals, kKeypadPlus}) {
        addRepeating(code, K::kNone, StepFocused<&CPnlControl::IncrementValue>);
        addRepeating(code, K::kControl, StepFocused<&CPnlControl::IncrementMorph>);
    }
    // Plain arrows change area or parameter, and with control they move the cursor through its
    // Move methods.
    add(kKeyUp, kEventKeyDown, K::kNone, MoveFocus<&CModuleCursor::NextArea>);
    add(kKeyDown, kEventKeyDown, K::kNone, MoveFocus<&CModuleCursor::PreviousArea>);
    add(kKeyLeft, kEventKeyDown, K::kNone, MoveFocus<&CModuleCursor::PreviousParam>);
    add(kKeyRight, kEventKeyDown, K::kNone, MoveFocus<&CModuleCursor::NextParam>);
    add(kKeyUp, kEventKeyDown, K::kControl, MoveFocus<&CModuleCursor::MoveDown>);
    add(kKeyDown, kEventKeyDown, K::kControl, MoveFocus<&CModuleCursor::MoveUp>);
    add(kKeyLeft, kEventKeyDown, K::kControl, MoveFocus<&CModuleCursor::MoveLeft>);
    add(kKeyRight, kEventKeyDown, K::kControl, MoveFocus<&CModuleCursor::MoveRight>);
    // The five function keys each show one kind of label on press.
    add(kKeyF5, kEventKeyDown, K::kNone, ShowLabels<CLabelCache::kValueLabels>);
    add(kKeyF12, kEventKeyDown, K::kNone, ShowLabels<CLabelCache::kScaledValueLabels>);
    add(kKeyF7, kEventKeyDown, K::kNone, ShowLabels<CLabelCache::kMorphLabels>);
    add(kKeyF8, kEventKeyDown, K::kNone, ShowLabels<CLabelCache::kKnobLabels>);
    add(kKeyF9, kEventKeyDown, K::kNone, ShowLabels<CLabelCache::kCtrlLabels>);
    // Releases are registered with kAny so the labels hide even if a modifier changed while the
    // key was held.
    add(kKeyF5, kEventKeyUp, K::kAny, HideLabels<CLabelCache::kValueLabels>);
    add(kKeyF12, kEventKeyUp, K::kAny, HideLabels<CLabelCache::kScaledValueLabels>);
    add(kKeyF7, kEventKeyUp, K::kAny, HideLabels<CLabelCache::kMorphLabels>);
    add(kKeyF8, kEventKeyUp, K::kAny, HideLabels<CLabelCache::kKnobLabels>);
    add(kKeyF9, kEventKeyUp, K::kAny, HideLabels<CLabelCache::kCtrlLabels>);
    // Control+space updates the patch's cable display.
    add(kKeySpace, kEventKeyDown, K::kControl, UpdateCableDisplay);
}

const PatchKeyTable& PatchKeyTable::Get()
{
    // A function-local static, built on the first call; C++ makes that first construction happen
    // once even with concurrent callers.
    static const PatchKeyTable table;
    return table;
}

PatchKeyTable::Handler PatchKeyTable::Find(const CKeyCommand& command) const
{
    // A release of F5 with shift is classed kShift. It finds no exact entry, but matches the F5
    // key-up entry registered with kAny.
    const CKeyCommand any{command.code, command.kind, CKeyCommand::kAny};
    for (const auto& [entry, handler] : entries_)
        if (entry == command || entry == any)
            return handler;
    // Null means no entry for the command.
    return nullptr;
}
