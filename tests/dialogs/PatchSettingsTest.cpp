#include "tests/dialogs/DialogsFixture.h"
#include "tests/dialogs/PatchSettingsViews.h"
#include "tests/support/ViewFinder.h"

#include <algorithm>

#include "dialogs/patchsettings/DialogPatchSettings.h"
#include "editor/app/EditorCommands.h"
#include "editor/patches/PatchManager.h"
#include "editor/windows/PatchView.h"
#include "framework/controls/CheckBoxView.h"
#include "framework/controls/NumberEditView.h"
#include "framework/controls/PushButtonView.h"
#include "framework/controls/RadioButtonGroupView.h"
#include "framework/controls/RadioButtonView.h"
#include "framework/controls/UpDownButtonView.h"
#include "framework/views/GroupBoxView.h"
#include "framework/views/StaticTextView.h"
#include "patch/area/DspLoadTable.h"
#include "patch/document/Patch.h"
#include "platform/input/Keys.h"
#include "synth/link/PortManager.h"

using namespace NSHarrowen;
using namespace editorcommands;

using namespace dialogstest;

namespace {

using D = CDialogPatchSettings;

class PatchSettingsTest : public DialogsTest {
protected:
    using Action = ScriptStep<D>;

    // The editor with a simulated synthesizer on port 0 and the current
    // slot's patch in its window, the window active.
    void OpenSlotPatch()
    {
        rig = &Plug();
        LaunchWithPorts({rig->device});
        ASSERT_TRUE(Settle(0));
        slot = Ports().GetCurrentSlot();
        PressCtrl('U');
        Step(100);
        ASSERT_TRUE(Settle(0));
        patch = List().FindPatchInSlot(0, slot);
        ASSERT_NE(patch, nullptr);
        ASSERT_TRUE(patch->HasWindow());
    }
    sim::SimHeader SynthHeader()
    {
        return rig->port->With([this](sim::CSimulator& s) { return s.Slot(slot).patch.header; });
    }
    void Run(std::vector<Action> steps)
    {
        Script<D>(std::move(steps));
        Choose(kPatchSettings);
        EXPECT_TRUE(ScriptDone());
    }
    static void Wait(std::vector<Action>& steps, int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            steps.push_back(Do<D>([](D&) {}));
    }
    // The control of kind V that shows `label`.
    template <class V> static V* Control(const D& d, const std::string& label)
    {
        V* control = testsupport::FindControl<V>(*d.GetRootView(), label);
        EXPECT_NE(control, nullptr) << label;
        return control;
    }
    template <class V> static V* OfNumber(const D& d, D::ENumber number)
    {
        return patchsettings::NumberView<V>(d, number);
    }
    static CSingleLineNumberEditView* Field(const D& d, D::ENumber number)
    {
        return OfNumber<CSingleLineNumberEditView>(d, number);
    }
    template <class V = CPushButtonView> Action Clicking(const std::string& label)
    {
        return Do<D>([this, label](D& d) {
            if (const V* control = Control<V>(d, label))
                Click(control);
        });
    }
    Action Arrow(D::ENumber number, bool up)
    {
        return Do<D>([this, number, up](D& d) {
            const CView* arrows = OfNumber<CUpDownButtonView>(d, number);
            ClickAt(arrows, static_cast<int16_t>(arrows->GetFrame().Width() / 2),
                    static_cast<int16_t>(up ? 2 : arrows->GetFrame().Height() - 3));
        });
    }
    // Into the field, its text away, the new text typed, and on with Tab.
    Action Typing(D::ENumber number, std::string text)
    {
        return Do<D>([this, number, text](D& d) {
            Click(Field(d, number));
            PressKey(platform::kVKEnd);
            for (int i = 0; i < 4; ++i)
                PressKey(platform::kVKBackspace);
            for (char c : text)
                desktop.Host().TypeCharacter(static_cast<char32_t>(c));
            PressKey(platform::kVKTab);
        });
    }
    Action Radio(const std::string& label) { return Clicking<CRadioButtonView>(label); }
    // What the dialog shows: the text under "Requested" in the voices box,
    // and the label of the marked radio button in a box.
    static std::string CurrentShown(const D& d)
    {
        const CGroupBoxView* voices = testsupport::FindGroupBox(*d.GetRootView(), testsupport::StartsWith("Voices"));
        const CStaticTextView* current = voices ? testsupport::FindNthView<CStaticTextView>(*voices, 1) : nullptr;
        EXPECT_NE(current, nullptr);
        return current ? current->GetText() : "?";
    }
    static std::string MarkedIn(const D& d, const std::string& title)
    {
        const CGroupBoxView* box = testsupport::FindGroupBox(*d.GetRootView(), testsupport::StartsWith(title));
        if (!box)
            return "no box " + title;
        const std::vector<CRadioButtonView*> radios = testsupport::FindViews<CRadioButtonView>(*box);
        const int marked = testsupport::MarkedIndex(radios);
        return marked < 0 ? "" : radios[static_cast<size_t>(marked)]->GetNativeText();
    }

    Rig* rig = nullptr;
    uint8_t slot = 0;
    CPatch* patch = nullptr;
};

} // namespace

TEST_F(PatchSettingsTest, EditsReachTheSlotAtOnceAndCancelPutsTheOpeningSettingsBack)
{
    OpenSlotPatch();
    const CPatchHeader opening = patch->GetPatchHeader();
    const sim::SimHeader synthOpening = SynthHeader();
    CPatchHeader whileOpen;
    sim::SimHeader synthWhileOpen;
    std::vector<Action> steps{
        Radio("+2"),
        Radio("On/Off"),
        Radio("Auto"),
        Typing(D::kVelMin, "200"),
        Typing(D::kKbMax, "60"),
        Arrow(D::kVoices, false),
        Arrow(D::kPmTime, true),
        Clicking<CCheckBoxView>("Poly"),
    };
    for (int i = 0; i < 25; ++i)
        steps.push_back(Arrow(D::kBend, true));
    Wait(steps, 20);
    steps.push_back(Do<D>([&](D& dialog) {
        whileOpen = patch->GetPatchHeader();
        synthWhileOpen = SynthHeader();
    }));
    steps.push_back(Clicking("Cancel"));
    Run(std::move(steps));

    EXPECT_EQ(whileOpen.GetOctShift(), 2);
    EXPECT_EQ(whileOpen.GetPedalMode(), CPatchHeader::kPedalOnOff);
    EXPECT_EQ(whileOpen.GetPMMode(), CPatchHeader::kPortamentoAuto);
    EXPECT_EQ(whileOpen.GetVelRangeMin(), 127); // typed 200; above the maximum is accepted
    EXPECT_EQ(whileOpen.GetVelRangeMax(), 127);
    EXPECT_EQ(whileOpen.GetKbRangeMax(), 60);
    EXPECT_EQ(whileOpen.GetVoices(), 1); // the arrows stop at 1
    EXPECT_EQ(whileOpen.GetPMTime(), opening.GetPMTime() + 1);
    EXPECT_EQ(whileOpen.GetBendRange(), 24); // and at 24
    EXPECT_EQ(whileOpen.GetRetrig(), 0);
    EXPECT_EQ(whileOpen.GetCommonRetrig(), opening.GetCommonRetrig());
    // The synthesizer had every change while the dialog was open.
    EXPECT_EQ(synthWhileOpen.octShift, 2);
    EXPECT_EQ(synthWhileOpen.pedalMode, 1);
    EXPECT_EQ(synthWhileOpen.velMin, 127);
    EXPECT_EQ(synthWhileOpen.kbMax, 60);
    EXPECT_EQ(synthWhileOpen.bendRange, 24);
    EXPECT_EQ(synthWhileOpen.retrig, 0);

    // A header that waited for the busy slot goes at the next quiet step.
    ASSERT_TRUE(Settle(0));
    Step(100);
    ASSERT_TRUE(Settle(0));
    EXPECT_EQ(patch->GetPatchHeader(), opening);
    EXPECT_EQ(SynthHeader(), synthOpening);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(PatchSettingsTest, CancelRightAfterAVoiceChangeLeavesTheSlotsVoicesAlone)
{
    // A voice change waits before it is sent; Cancel within the wait must
    // not let the abandoned value go out afterwards.
    OpenSlotPatch();
    const uint8_t voices = patch->GetPatchHeader().GetVoices();
    std::vector<Action> steps{Arrow(D::kVoices, true), Clicking("Cancel")};
    Run(std::move(steps));
    ASSERT_TRUE(Settle(0));
    Step(1000);
    ASSERT_TRUE(Settle(0));
    EXPECT_EQ(patch->GetPatchHeader().GetVoices(), voices);
    EXPECT_EQ(SynthHeader().voices, voices);
}

TEST_F(PatchSettingsTest, ShowsTheSlotsVoicesAndAChangeMadeElsewhere)
{
    OpenSlotPatch();
    std::string current;
    bool notesEnabled = false;
    std::string velocityShown;
    std::vector<Action> steps;
    Wait(steps, 5);
    steps.push_back(Do<D>([&](D& dialog) {
        current = CurrentShown(dialog);
        notesEnabled = Control<CPushButtonView>(dialog, "Get current notes")->IsEnabled();
        // The settings change elsewhere (the toolbar, the synthesizer).
        CPatchHeader header = patch->GetPatchHeader();
        header.SetVelRangeMax(99);
        patch->SetPatchHeader(header);
    }));
    Wait(steps, 5);
    steps.push_back(Do<D>([&](D& dialog) { velocityShown = Field(dialog, D::kVelMax)->GetText(); }));
    steps.push_back(Do<D>([this](D&) {
        rig->port->With([](sim::CSimulator& s) {
            s.ClearLog();
            return 0;
        });
    }));
    steps.push_back(Clicking("Get current notes"));
    Wait(steps, 10);
    steps.push_back(Clicking("OK"));
    Run(std::move(steps));

    uint8_t voices = 0;
    ASSERT_TRUE(patch->GetSlotVoiceCount(voices));
    EXPECT_EQ(current, "Current: " + std::to_string(voices));
    EXPECT_TRUE(notesEnabled);
    EXPECT_EQ(velocityShown, "99");
    // "Get current notes" asked the synthesizer for the slot's notes.
    EXPECT_TRUE(rig->port->With([](sim::CSimulator& s) {
        for (const sim::SimLogEntry& entry : s.Log())
            if (entry.text.find("CurrentNotesRequest") != std::string::npos)
                return true;
        return false;
    }));
    EXPECT_EQ(patch->GetPatchHeader().GetVelRangeMax(), 99);
}

TEST_F(PatchSettingsTest, ALocalPatchHasNoVoicesOrNotesAndOkKeepsTheEdits)
{
    // No synthesizer: New makes a local patch.
    LaunchWithPorts({});
    PressCtrl('N');
    Step(100);
    patch = List().GetActivePatch();
    ASSERT_NE(patch, nullptr);
    ASSERT_FALSE(patch->IsLinked());
    std::string current = "?";
    bool notesEnabled = true;
    std::string pedalShown;
    std::vector<std::string> resources;
    std::vector<Action> steps;
    Wait(steps, 3);
    steps.push_back(Do<D>([&](D& dialog) {
        current = CurrentShown(dialog);
        notesEnabled = Control<CPushButtonView>(dialog, "Get current notes")->IsEnabled();
        pedalShown = MarkedIn(dialog, "Pedal mode");
        const CGroupBoxView* box =
            testsupport::FindGroupBox(*dialog.GetRootView(), testsupport::StartsWith("Resources used"));
        ASSERT_NE(box, nullptr);
        for (const CStaticTextView* text : testsupport::FindViews<CStaticTextView>(*box))
            resources.push_back(text->GetText());
    }));
    steps.push_back(Typing(D::kVoices, "12"));
    steps.push_back(Clicking<CCheckBoxView>("Common"));
    steps.push_back(Clicking("OK"));
    Run(std::move(steps));

    EXPECT_EQ(current, "");
    EXPECT_FALSE(notesEnabled);
    EXPECT_EQ(pedalShown, "Sustain"); // the pedal mode word 0
    // Each kind's whole per cent of the poly area, then of the common area.
    const CDspLoadTable& table = patch->GetLoadTable();
    const char* labels[] = {"Cycles: ", "X mem: ", "Y mem: ", "Prog mem: ", "Zero page: ", "Dyn mem: "};
    ASSERT_EQ(resources.size(), 6u);
    for (int kind = 0; kind < 6; ++kind) {
        const std::string label = labels[kind];
        const auto shown =
            std::ranges::find_if(resources, [&label](const std::string& text) { return text.starts_with(label); });
        ASSERT_NE(shown, resources.end()) << label;
        EXPECT_EQ(*shown,
                  label + std::to_string(table.KindLoadPercent(kind, 1)) + "/" +
                      std::to_string(table.KindLoadPercent(kind, 0)));
    }
    EXPECT_EQ(patch->GetPatchHeader().GetVoices(), 12);
    EXPECT_EQ(patch->GetPatchHeader().GetCommonRetrig(), 0);
}

// Every control a person can use is reached with Tab, the retrigger boxes
// included.
TEST_F(PatchSettingsTest, TabReachesEveryControl)
{
    LaunchWithPorts({});
    PressCtrl('N');
    Step(100);
    std::set<const CView*> met;
    std::vector<std::string> unreached{"not looked at"};
    std::vector<Action> steps;
    Wait(steps, 3);
    TabRound(steps, met);
    steps.push_back(Do<D>([&](D& dialog) { unreached = UnreachedControls(dialog, met); }));
    steps.push_back(Do<D>([this](D&) { PressKey(platform::kVKEscape); }));
    Run(std::move(steps));
    EXPECT_EQ(unreached, std::vector<std::string>{});
}

// The dialog opens with the keys on its first control (OK), not in a number
// field: digits typed at once change no setting, and Return is OK.
TEST_F(PatchSettingsTest, ItOpensWithTheKeysOnOkNotInAField)
{
    LaunchWithPorts({});
    PressCtrl('N');
    Step(100);
    patch = List().GetActivePatch();
    ASSERT_NE(patch, nullptr);
    const CPatchHeader opening = patch->GetPatchHeader();
    bool okFocused = false;
    std::vector<Action> steps;
    Wait(steps, 3);
    steps.push_back(Do<D>([&](D& dialog) {
        okFocused = dialog.GetFocusView() == Control<CPushButtonView>(dialog, "OK");
        for (char c : std::string("99"))
            desktop.Host().TypeCharacter(static_cast<char32_t>(c));
    }));
    Wait(steps, 3);
    steps.push_back(Do<D>([this](D&) { PressKey(platform::kVKReturn); }));
    Run(std::move(steps));
    EXPECT_TRUE(okFocused);
    EXPECT_TRUE(patch->GetPatchHeader() == opening);
}

// Cancel puts the opening settings back, and with them the patch's changed
// state: a patch with nothing unsaved when the dialog opened has nothing
// unsaved after Cancel, also once a voice change held back for its delay
// has gone out and come back; one with changes keeps them.
TEST_F(PatchSettingsTest, CancelLeavesTheSlotsPatchAsUnchangedAsItWas)
{
    OpenSlotPatch();
    ASSERT_FALSE(patch->IsDirty());
    const uint8_t voices = patch->GetPatchHeader().GetVoices();
    std::vector<Action> steps{Arrow(D::kVoices, true), Radio("+2")};
    Wait(steps, 40);
    steps.push_back(Do<D>([this](D&) { EXPECT_TRUE(patch->IsDirty()) << "the edits reached the patch"; }));
    steps.push_back(Clicking("Cancel"));
    Run(std::move(steps));
    ASSERT_TRUE(Settle(0));
    Step(1000);
    ASSERT_TRUE(Settle(0));
    EXPECT_EQ(SynthHeader().voices, voices);
    EXPECT_FALSE(patch->IsDirty());
    EXPECT_EQ(patch->GetTitle().find('*'), std::string::npos) << patch->GetTitle();
}

// A link lost while the dialog is open leaves the window a local patch
// marked changed (it keeps edits the synthesizer may lack): Cancel puts the
// settings back but keeps that mark, so that Quit still asks about it.
TEST_F(PatchSettingsTest, CancelKeepsTheChangedMarkALostLinkSet)
{
    OpenSlotPatch();
    ASSERT_FALSE(patch->IsDirty());
    std::vector<Action> steps{Radio("+2")};
    Wait(steps, 5);
    steps.push_back(Do<D>([this](D&) { Unplug(*rig); }));
    steps.push_back([this](D&) { return !patch->IsLinked(); });
    steps.push_back(Clicking("Cancel"));
    Run(std::move(steps));
    EXPECT_FALSE(patch->IsLinked());
    EXPECT_TRUE(patch->IsDirty());
    EXPECT_NE(patch->GetTitle().find('*'), std::string::npos) << patch->GetTitle();
}

TEST_F(PatchSettingsTest, CancelLeavesALocalPatchAsChangedAsItWas)
{
    LaunchWithPorts({});
    PressCtrl('N');
    Step(100);
    patch = List().GetActivePatch();
    ASSERT_NE(patch, nullptr);
    for (const bool changedBefore : {false, true}) {
        SCOPED_TRACE(changedBefore ? "with changes before" : "with nothing unsaved");
        if (changedBefore)
            patch->SetNotes("a line");
        ASSERT_EQ(patch->IsDirty(), changedBefore);
        std::vector<Action> steps{Typing(D::kVoices, "12"), Clicking<CCheckBoxView>("Common")};
        Wait(steps, 5);
        steps.push_back(Clicking("Cancel"));
        Run(std::move(steps));
        Step(1000);
        EXPECT_NE(patch->GetPatchHeader().GetVoices(), 12);
        EXPECT_EQ(patch->IsDirty(), changedBefore);
    }
}
