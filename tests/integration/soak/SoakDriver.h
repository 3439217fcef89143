#pragma once

// The editor against the simulated synthesizer, its slot's patch window
// worked as a person works it: knob drags, keys, module drags, cables drawn
// from jack to jack, names typed into the name box, menu commands. The
// desktop, the in-process MIDI and the synthesizer share the virtual clock.

#include "tests/dialogs/PatchSettingsViews.h"
#include "tests/editor/PatchWindowFixture.h"
#include "tests/editor/SynthEditorFixture.h"
#include "tests/editor/ToolbarFixture.h"
#include "tests/integration/soak/PatchDifferences.h"
#include "tests/support/ViewFinder.h"

#include "dialogs/patchsettings/DialogPatchSettings.h"
#include "editor/app/EditorCommands.h"
#include "editor/floaters/DialogNotes.h"
#include "editor/floaters/WindowToggler.h"
#include "editor/windows/SplitterView.h"
#include "patch/area/ScrollViewContainer.h"
#include "framework/controls/CheckBoxView.h"
#include "framework/controls/NumberEditView.h"
#include "framework/controls/PushButtonView.h"
#include "framework/controls/RadioButtonGroupView.h"
#include "framework/controls/RadioButtonView.h"
#include "framework/controls/UpDownButtonView.h"
#include "panels/items/DragState.h"
#include "panels/items/PnlKnobSliderABC.h"
#include "panels/jacks/PnlHole.h"
#include "panels/menu/KnobAssignmentMenu.h"
#include "panels/panel/Module.h"
#include "patch/edit/UndoHistory.h"
#include "patch/files/PatchFile.h"
#include "platform/system/Clock.h"
#include "simulator/SimCatalogueTypes.h"
#include "simulator/SimPatchFile.h"
#include "synth/link/LiveConfirmations.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace editortest {

class SoakDriver : public PatchWindowDriver<SynthEditorTest> {
protected:
    static constexpr uint8_t kPoly = 1;
    static constexpr uint8_t kCommon = 0;

    void SetUp() override
    {
        SynthEditorTest::SetUp();
        if (HasFatalFailure())
            return;
        // Knobs follow the mouse up and down (the options' choice, which the
        // preferences read at start set).
        SetKnobControlMode(KnobControl::Vertical);
        ASSERT_TRUE(Settle()) << LinkState();
        slot_ = Ports().GetCurrentSlot();
    }
    void TearDown() override
    {
        SynthEditorTest::TearDown();
        SetKnobControlMode(KnobControl::Circular);
    }

    // A synthesizer that takes a moment to answer, on the MIDI wire's pace.
    static sim::SimConfig PacedSynth(uint32_t latencyMs)
    {
        sim::SimConfig config;
        config.latencyMs = latencyMs;
        config.paceAtWireRate = true;
        return config;
    }

    void Tick(uint64_t ms) override
    {
        for (uint64_t passed = 0; passed < ms; passed += 10)
            SynthStep();
    }

    // Shows the slot's patch in its window (Ctrl+U) and works on it, with
    // room made for the common area unless told otherwise.
    void ShowSlot(bool withCommonArea = true)
    {
        PressCtrl('U');
        ASSERT_TRUE(Settle());
        Step(100);
        CPatch* shown = List().FindPatchInSlot(0, slot_);
        ASSERT_TRUE(shown && shown->HasWindow());
        UseWindowOf(*shown);
        view->LayoutRootView();
        ASSERT_TRUE(Settle());
        if (withCommonArea) {
            ASSERT_NO_FATAL_FAILURE(ShowCommonArea());
        }
    }

    // The bar between the areas dragged up, as an owner makes room for the
    // common area (the split is a patch setting: an edit of its own).
    void ShowCommonArea()
    {
        const NSHarrowen::CRect bar = view->GetSplitter().GetFrame();
        const NSHarrowen::CPoint from(static_cast<int16_t>(bar.left + 200), static_cast<int16_t>(bar.top + 5));
        const NSHarrowen::CPoint to(from.x, static_cast<int16_t>(std::min<int>(from.y, 260)));
        Tick(600);
        Press(from);
        DragTo(from, to);
        Release(to);
        ASSERT_TRUE(Settle());
        ASSERT_GE(view->GetContainer(kCommon).GetFrame().Height(), 140) << "no room for the common area";
        commonShown_ = true;
    }

    // The link is up and the window's patch is still the slot's.
    void ExpectLinked(const std::string& after)
    {
        ASSERT_TRUE(Ports().HasSynth(0)) << "the link failed after " << after << ": " << Alerts();
        ASSERT_EQ(List().FindPatchInSlot(0, slot_), patch) << "after " << after;
        ASSERT_TRUE(alerts.empty()) << "after " << after << ": " << Alerts();
    }
    std::string Alerts() const
    {
        std::string all;
        for (const std::string& alert : alerts)
            all += "[" + alert + "] ";
        return all;
    }
    void Settled(const std::string& after)
    {
        // Edits made faster than the link answers queue behind each other.
        if (queueing_)
            return;
        ASSERT_TRUE(Settle()) << "not settled after " << after << " (edit " << edits_ << "): " << LinkState();
        ExpectLinked(after);
    }
    // What the port and the synthesizer were doing, for a failure's message.
    std::string LinkState()
    {
        std::ostringstream text;
        const CSynthPort* port = Ports().GetPort(0);
        text << (port ? port->GetDisplayName() : "no port")
             << (port && port->Awaited().IsAwaiting() ? ", awaiting" : "");
        if (const CSynth* synth = Ports().GetSynth(0))
            text << (synth->IsSlotBusy(slot_) ? ", slot busy" : "") << (synth->HasSettings() ? "" : ", no settings");
        const auto& log = synth_->Log();
        for (size_t i = log.size() > 8 ? log.size() - 8 : 0; i < log.size(); ++i)
            text << "\n  " << log[i].timeUs / 1000 << " ms: " << log[i].text;
        return text.str();
    }

    const sim::SimPatch& Held() { return synth_->Slot(slot_).patch; }

    // The modules of both areas.
    std::vector<CModuleInterface*> Modules()
    {
        std::vector<CModuleInterface*> modules;
        for (int area : {kPoly, kCommon})
            modules.insert(modules.end(), Area(area).GetModules().begin(), Area(area).GetModules().end());
        return modules;
    }
    CModuleInterface* Pick(std::mt19937& random)
    {
        const std::vector<CModuleInterface*> modules = Modules();
        if (modules.empty())
            return nullptr;
        return modules[std::uniform_int_distribution<size_t>(0, modules.size() - 1)(random)];
    }
    CModuleInterface* PickOfType(std::mt19937& random, uint8_t type, int area)
    {
        std::vector<CModuleInterface*> modules;
        for (CModuleInterface* module : Modules())
            if (module->GetTypeId() == type && module->GetAreaIndex() == area)
                modules.push_back(module);
        if (modules.empty())
            return nullptr;
        return modules[std::uniform_int_distribution<size_t>(0, modules.size() - 1)(random)];
    }

    // The first knob of a module's panel, with its parameter.
    static CPnlKnobSliderABC* KnobOf(CModuleInterface& module, uint8_t& param)
    {
        auto* panel = dynamic_cast<CModule*>(&module);
        if (!panel)
            return nullptr;
        for (param = 0; param < panel->GetControlCount(); ++param)
            if (auto* knob = dynamic_cast<CPnlKnobSliderABC*>(panel->GetControl(param)))
                return knob;
        return nullptr;
    }
    static NSHarrowen::CPoint Middle(const NSHarrowen::CRect& frame)
    {
        return NSHarrowen::CPoint(static_cast<int16_t>((frame.left + frame.right) / 2),
                                  static_cast<int16_t>((frame.top + frame.bottom) / 2));
    }

    // A knob dragged up or down in steps, as a hand turns it: each step goes
    // out live, unanswered; what the knob ends on must reach the synthesizer.
    bool TurnKnob(std::mt19937& random) { return TurnKnobOf(Pick(random), random); }
    bool TurnKnobOf(CModuleInterface* module, std::mt19937& random)
    {
        uint8_t param = 0;
        CPnlKnobSliderABC* knob = module ? KnobOf(*module, param) : nullptr;
        if (!knob)
            return false;
        const NSHarrowen::CPoint from = Middle(knob->GetFrame());
        const int direction = random() % 2 ? 1 : -1;
        const int steps = 2 + static_cast<int>(random() % 6);
        Tick(600); // no double click with an earlier press
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(NSHarrowen::CPoint(from.x, static_cast<int16_t>(from.y + direction * 3 * i)));
        Release(NSHarrowen::CPoint(from.x, static_cast<int16_t>(from.y + direction * 3 * steps)));
        ++gestures_;
        Settled("a knob turn");
        if (queueing_)
            return true;
        // The last value goes once more, answered, once the knob is still.
        Tick(CLiveConfirmations::kStillMs);
        Settled("a knob's last value");
        const sim::SimModule* held = FindHeld(module->GetAreaIndex(), module->GetModuleIndex());
        EXPECT_TRUE(held && param < held->params.size() && held->params[param] == module->GetParamValue(param))
            << "the synthesizer does not hold the value the knob ended on (module " << int(module->GetModuleIndex())
            << ", parameter " << int(param) << ", shown " << int(module->GetParamValue(param)) << ", held "
            << (held && param < held->params.size() ? held->params[param] : -1) << ")";
        return true;
    }

    const sim::SimModule* FindHeld(int area, int index)
    {
        const auto& modules = Held().areas[area].modules;
        const auto it = modules.find(index);
        return it == modules.end() ? nullptr : &it->second;
    }

    bool PlaceModule(std::mt19937& random)
    {
        if (Modules().size() >= 24)
            return false;
        const uint8_t type = random() % 2 ? kConstant : kSmooth;
        const int column = static_cast<int>(random() % 4);
        const int row = static_cast<int>(random() % 8);
        // A third into the common area when it shows; the rows each area
        // shows.
        const bool common = commonShown_ && random() % 3 == 0;
        Place(type, common ? kCommon : kPoly,
              NSHarrowen::CPoint(static_cast<int16_t>(20 + 256 * column),
                                 static_cast<int16_t>(15 +
                                                      64 *
                                                          (common             ? row % 2
                                                               : commonShown_ ? row % 4
                                                                              : row))));
        Settled("placing a module");
        return true;
    }

    bool DeleteModule(std::mt19937& random)
    {
        if (Modules().size() <= 6)
            return false;
        CModuleInterface* module = Pick(random);
        patch->ClearSelection();
        Press(OnPanel(*module));
        Release(OnPanel(*module));
        Key(platform::kVKDelete);
        Settled("deleting a module");
        return true;
    }

    bool MoveModule(std::mt19937& random)
    {
        CModuleInterface* module = Pick(random);
        if (!module)
            return false;
        patch->ClearSelection();
        Tick(600);
        const NSHarrowen::CPoint from = OnPanel(*module);
        const NSHarrowen::CPoint to(from.x, static_cast<int16_t>(from.y + (random() % 2 ? 64 : -64)));
        Press(from);
        DragTo(from, to);
        Release(to);
        Settled("moving a module");
        return true;
    }

    bool Connect(std::mt19937& random)
    {
        const int area = commonShown_ && random() % 3 == 0 ? kCommon : kPoly;
        CModuleInterface* source = PickOfType(random, kConstant, area);
        CModuleInterface* destination = PickOfType(random, kSmooth, area);
        if (!source || !destination)
            return false;
        const JackAddress in{destination->GetModuleIndex(), 0, 0};
        if (random() % 3 == 0) {
            patch->DisconnectConnector(area, in);
        } else if (!patch->ConnectCable(area, JackAddress{source->GetModuleIndex(), 0, 1}, in)) {
            return false;
        }
        Settled("a cable");
        return true;
    }

    // A cable drawn with the mouse from a Constant's output to a Smooth's
    // input.
    bool DrawCable(std::mt19937& random)
    {
        const int area = commonShown_ && random() % 3 == 0 ? kCommon : kPoly;
        auto* source = dynamic_cast<CModule*>(PickOfType(random, kConstant, area));
        auto* destination = dynamic_cast<CModule*>(PickOfType(random, kSmooth, area));
        if (!source || !destination || source->GetOutputs().empty() || destination->GetInputs().empty())
            return false;
        const NSHarrowen::CPoint from = Middle(source->GetOutputs().front()->GetFrame());
        const NSHarrowen::CPoint to = Middle(destination->GetInputs().front()->GetFrame());
        const size_t cables = Area(area).GetStore().GetCableCount();
        Tick(600);
        Press(from);
        MoveTo(NSHarrowen::CPoint(static_cast<int16_t>(from.x + 7), static_cast<int16_t>(from.y + 7)));
        DragTo(from, to);
        Release(to);
        Settled("a cable");
        // A cable the tree refuses (a taken input) makes no edit.
        return Area(area).GetStore().GetCableCount() != cables;
    }

    bool Rename(std::mt19937& random)
    {
        auto* module = dynamic_cast<CModule*>(Pick(random));
        if (!module)
            return false;
        const std::string name = "Soak" + std::to_string(random() % 1000);
        AnswerNameBox(std::u32string(name.begin(), name.end()), platform::kVKReturn);
        module->Rename();
        Settled("a rename");
        return true;
    }

    // A double click on the module's title and a new name typed.
    bool RenameByTitle(std::mt19937& random)
    {
        CModuleInterface* module = Pick(random);
        if (!module)
            return false;
        const std::string name = "Name" + std::to_string(random() % 1000);
        const NSHarrowen::CRect frame = module->GetView().GetFrame();
        const NSHarrowen::CPoint title(static_cast<int16_t>(frame.left + 20), static_cast<int16_t>(frame.top + 5));
        AnswerNameBox(std::u32string(name.begin(), name.end()), platform::kVKReturn);
        Tick(600);
        for (int click = 0; click < 2; ++click) {
            Press(title);
            Release(title);
        }
        Settled("a rename");
        return true;
    }

    // The knob parameter of a module picked at random, if it has one.
    std::optional<ParamAddress> PickKnob(std::mt19937& random)
    {
        CModuleInterface* module = Pick(random);
        uint8_t param = 0;
        if (!module || !KnobOf(*module, param))
            return std::nullopt;
        return ParamAddress{module->GetAreaIndex(), module->GetModuleIndex(), param};
    }

    bool Assign(std::mt19937& random)
    {
        const std::optional<ParamAddress> knob = PickKnob(random);
        if (!knob)
            return false;
        CKnobAssignmentMenu menu(*patch, *knob);
        menu.Execute(CKnobAssignmentMenu::kFirstKnob + random() % 18);
        Settled("a knob assignment");
        return true;
    }

    bool ValueKey(std::mt19937& random)
    {
        const std::optional<ParamAddress> knob = PickKnob(random);
        if (!knob)
            return false;
        patch->SetParamFocus(*knob);
        Key(random() % 2 ? platform::kVKEquals : platform::kVKMinus);
        Settled("a value key");
        return true;
    }

    bool UndoOrRedo(std::mt19937& random)
    {
        return History(random() % 3 == 0 ? editorcommands::kRedo : editorcommands::kUndo);
    }
    bool History(uint32_t command) override
    {
        if (!PatchWindowDriver<SynthEditorTest>::History(command))
            return false;
        Settled(command == editorcommands::kUndo ? "an undo" : "a redo");
        return true;
    }

    // While a dialog runs modally on the desktop's clock, the synthesizer
    // keeps in time with it.
    class ModalClock {
    public:
        explicit ModalClock(SoakDriver& driver) : driver_(driver), time_(platform::NowMilliseconds())
        {
            driver_.onOperatorTick = [this] {
                const uint64_t now = platform::NowMilliseconds();
                if (now > time_ && driver_.port_->Advance(now - time_) != 0)
                    driver_.WaitForWorker();
                time_ = std::max(time_, now);
            };
        }
        ~ModalClock() { driver_.onOperatorTick = nullptr; }
        ModalClock(const ModalClock&) = delete;
        ModalClock& operator=(const ModalClock&) = delete;

    private:
        SoakDriver& driver_;
        uint64_t time_;
    };

    // A knob's morph range dragged as a hand sets it: a double click on the
    // knob's body assigns it to the toolbar's morph group, and the drag
    // that follows sets the range.
    bool DragMorphRange(std::mt19937& random)
    {
        CModuleInterface* module = Pick(random);
        uint8_t param = 0;
        CPnlKnobSliderABC* knob = module ? KnobOf(*module, param) : nullptr;
        if (!knob || !module->IsMorphable(param))
            return false;
        const NSHarrowen::CPoint from = Middle(knob->GetFrame());
        const int direction = random() % 2 ? 1 : -1;
        const int steps = 2 + static_cast<int>(random() % 5);
        Tick(600);
        Press(from);
        Release(from);
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(NSHarrowen::CPoint(from.x, static_cast<int16_t>(from.y + direction * 4 * i)));
        Release(NSHarrowen::CPoint(from.x, static_cast<int16_t>(from.y + direction * 4 * steps)));
        ++gestures_;
        Settled("a morph range");
        return true;
    }

    // A parameter's pop-up menu: a morph group, or none.
    bool AssignMorph(std::mt19937& random)
    {
        const std::optional<ParamAddress> knob = PickKnob(random);
        if (!knob)
            return false;
        const uint32_t group = random() % 5;
        CKnobAssignmentMenu menu(*patch, *knob);
        menu.Execute(group == 4 ? CKnobAssignmentMenu::kMorphDisable : CKnobAssignmentMenu::kFirstGroup + group);
        Settled("a morph assignment");
        return true;
    }

    // A parameter's pop-up menu: a MIDI controller, or none.
    bool AssignController(std::mt19937& random)
    {
        const std::optional<ParamAddress> knob = PickKnob(random);
        if (!knob)
            return false;
        static constexpr uint32_t kChoices[] = {CKnobAssignmentMenu::kModulationWheel,
                                                CKnobAssignmentMenu::kExpressionPedal, CKnobAssignmentMenu::kMainVolume,
                                                CKnobAssignmentMenu::kControllerDisable};
        CKnobAssignmentMenu menu(*patch, *knob);
        menu.Execute(kChoices[random() % std::size(kChoices)]);
        Settled("a controller assignment");
        return true;
    }

    // Patch Settings (Ctrl+P): a setting or two changed with the mouse,
    // then OK.
    bool ChangeSettings(std::mt19937& random)
    {
        using D = CDialogPatchSettings;
        const int first = static_cast<int>(random() % 6);
        const int second = static_cast<int>(random() % 6);
        const int pick = static_cast<int>(random() % 5);
        bool done = false;
        const auto click = [this](const NSHarrowen::CNativeControlView* control) {
            if (!control)
                return;
            const platform::Rect r = platform::GetWindowRect(control->GetHandle());
            desktop.Host().Click({r.left + 6, r.top + 6});
        };
        const auto clickAt = [this](const NSHarrowen::CView* view, int16_t x, int16_t y) {
            const NSHarrowen::CRect frame = view->GetFrame();
            desktop.Host().Click(
                platform::ClientToScreen(view->GetWindow()->GetHandle(), {frame.left + x, frame.top + y}));
        };
        const auto control = [](const D& d, const std::string& label) {
            const auto* found = testsupport::FindControl<NSHarrowen::CNativeControlView>(*d.GetRootView(), label);
            EXPECT_NE(found, nullptr) << label;
            return found;
        };
        const auto change = [&](D& d, int which) {
            static const char* const kOctaves[] = {"-2", "-1", "0", "+1", "+2"};
            static const char* const kPedals[] = {"On/Off", "Sustain"};
            static const char* const kPortamentos[] = {"Normal", "Auto"};
            switch (which) {
            case 0:
                return click(control(d, kOctaves[pick]));
            case 1:
                return click(control(d, kPedals[pick % 2]));
            case 2:
                return click(control(d, kPortamentos[pick % 2]));
            case 3:
                return click(control(d, "Poly"));
            default: {
                static constexpr D::ENumber kNumbers[] = {D::kVelMax, D::kVelMin, D::kKbMax,
                                                          D::kKbMin,  D::kPmTime, D::kBend};
                const NSHarrowen::CView* arrows =
                    patchsettings::NumberView<NSHarrowen::CUpDownButtonView>(d, kNumbers[pick]);
                const bool up = which == 4;
                return clickAt(arrows, static_cast<int16_t>(arrows->GetFrame().Width() / 2),
                               static_cast<int16_t>(up ? 2 : arrows->GetFrame().Height() - 3));
            }
            }
        };
        int step = 0;
        operate = [&](NSHarrowen::CABCWindow& window) {
            auto* dialog = dynamic_cast<D*>(&window);
            if (!dialog)
                return false;
            if (step == 0)
                change(*dialog, first);
            else if (step == 1)
                change(*dialog, second);
            else if (step >= 3) {
                click(control(*dialog, "OK"));
                done = true;
            }
            ++step;
            return true;
        };
        const ModalClock clock(*this);
        PressCtrl('P');
        operate = nullptr;
        Settled("the patch settings");
        return done;
    }

    // The toolbar's voices stepper clicked, up or down: a change the patch
    // holds back for a moment before it goes.
    bool ChangeVoices(std::mt19937& random)
    {
        const int before = patch->GetPatchHeader().GetVoices();
        ClickToolbar(random() % 2 ? at::kMoreVoicesX : at::kFewerVoicesX, at::kVoicesY);
        Settled("a voices change");
        return patch->GetPatchHeader().GetVoices() != before;
    }
    // A cable colour's button in the toolbar clicked: its cables shown or
    // hidden.
    bool ToggleCableColour(std::mt19937& random)
    {
        const int colour = static_cast<int>(random() % 7);
        const uint8_t before = patch->GetPatchHeader().GetCableVisible(static_cast<uint8_t>(colour));
        ClickToolbar(at::CableX(colour), at::kCableY);
        Settled("cables shown or hidden");
        return patch->GetPatchHeader().GetCableVisible(static_cast<uint8_t>(colour)) != before;
    }
    void ClickToolbar(int x, int y)
    {
        desktop.Host().Click(platform::ClientToScreen(GetToolbarWindow().GetHandle(), {x, y}));
        Tick(20);
    }

    // The notes floater opened from the Tools menu, a line typed into it,
    // and the floater closed again.
    bool TypeNotes(std::mt19937& random)
    {
        Choose(editorcommands::kNotesFloater);
        CDialogNotes* floater = CWindowToggler<CDialogNotes>::Get();
        if (!floater)
            return false;
        desktop.Host().Click(platform::ClientToScreen(floater->GetHandle(), {150, 100}));
        Tick(20);
        // Control+End: after the last line.
        Key(platform::kVKEnd, {platform::kVKControl});
        const std::string line = "Note" + std::to_string(random() % 1000);
        if (!notes_.empty()) {
            Key(platform::kVKReturn);
            notes_ += '\r';
        }
        for (const char c : line)
            desktop.Host().TypeCharacter(static_cast<char32_t>(c));
        Tick(20);
        notes_ += line;
        EXPECT_EQ(patch->GetNotes(), notes_) << "the notes typed did not reach the patch";
        // Closed, it goes at the next idle step.
        Choose(editorcommands::kNotesFloater);
        Tick(100);
        Settled("the notes");
        return true;
    }

    // The editor's patch as its own file writer puts it, read as the
    // synthesizer reads patch files, with what a file does not carry: the
    // patch's name and its pedal mode. The document is not saved: a save
    // names the patch after its file, an edit of its own.
    sim::SimPatch Written()
    {
        const std::filesystem::path file = folder.Path() / "written.pch";
        EXPECT_FALSE(patch->HasMissingParts()) << "parts of the slot's patch still missing";
        CMoleculePacket dumps;
        patch->BuildPatchDump(dumps);
        WritePatchFile(NSHarrowen::CFileSpec(file.string()), dumps, patch->GetNotes());
        sim::SimPatch written = sim::ReadPatchFile(file);
        written.name = patch->GetName();
        written.header.pedalMode = patch->GetPatchHeader().GetPedalMode() == CPatchHeader::kPedalOnOff ? 1 : 0;
        return written;
    }
    // What the slot holds, with the notes the owner typed (the synthesizer
    // keeps none: the window must keep them).
    sim::SimPatch HeldWithNotes()
    {
        sim::SimPatch held = Held();
        held.text = notes_;
        return held;
    }
    // Every difference between the window's patch and the slot's.
    std::vector<std::string> Differences() { return soak::PatchDifferences(Written(), HeldWithNotes()); }

    uint8_t slot_ = 0;
    bool queueing_ = false;
    int gestures_ = 0;
    int edits_ = 0;
    std::string notes_;
    bool commonShown_ = false;
};

} // namespace editortest
