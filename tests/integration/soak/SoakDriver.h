#pragma once

// The editor against the simulated synthesizer, its slot's patch window
// worked as a person works it: knob drags, keys, module drags, cables drawn
// from jack to jack, names typed into the name box, menu commands. The
// desktop, the in-process MIDI and the synthesizer share the virtual clock.

#include "tests/editor/PatchWindowFixture.h"
#include "tests/editor/SynthEditorFixture.h"

#include "editor/app/EditorCommands.h"
#include "panels/items/DragState.h"
#include "panels/items/PnlKnobSliderABC.h"
#include "panels/jacks/PnlHole.h"
#include "panels/menu/KnobAssignmentMenu.h"
#include "panels/panel/Module.h"
#include "patch/edit/UndoHistory.h"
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

    void Tick(uint64_t ms) override
    {
        for (uint64_t passed = 0; passed < ms; passed += 10)
            SynthStep();
    }

    // Shows the slot's patch in its window (Ctrl+U) and works on it.
    void ShowSlot()
    {
        PressCtrl('U');
        ASSERT_TRUE(Settle());
        Step(100);
        CPatch* shown = List().FindPatchInSlot(0, slot_);
        ASSERT_TRUE(shown && shown->HasWindow());
        UseWindowOf(*shown);
        view->LayoutRootView();
        ASSERT_TRUE(Settle());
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
        text << (port ? port->GetStatusText() : "no port") << (port && port->IsAwaitingAnswer() ? ", awaiting" : "");
        if (const CSynth* synth = Ports().GetSynth(0))
            text << (synth->IsSlotBusy(slot_) ? ", slot busy" : "") << (synth->HasSettings() ? "" : ", no settings");
        const auto& log = synth_->Log();
        for (size_t i = log.size() > 8 ? log.size() - 8 : 0; i < log.size(); ++i)
            text << "\n  " << log[i].timeUs / 1000 << " ms: " << log[i].text;
        return text.str();
    }

    const sim::SimPatch& Held() { return synth_->Slot(slot_).patch; }

    std::vector<CModuleInterface*> Modules()
    {
        return {Area(kPoly).GetModules().begin(), Area(kPoly).GetModules().end()};
    }
    CModuleInterface* Pick(std::mt19937& random)
    {
        const std::vector<CModuleInterface*> modules = Modules();
        if (modules.empty())
            return nullptr;
        return modules[std::uniform_int_distribution<size_t>(0, modules.size() - 1)(random)];
    }
    CModuleInterface* PickOfType(std::mt19937& random, uint8_t type)
    {
        std::vector<CModuleInterface*> modules;
        for (CModuleInterface* module : Modules())
            if (module->GetTypeId() == type)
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
        const sim::SimModule* held = FindHeld(module->GetModuleIndex());
        EXPECT_TRUE(held && param < held->params.size() && held->params[param] == module->GetParamValue(param))
            << "the synthesizer does not hold the value the knob ended on (module " << int(module->GetModuleIndex())
            << ", parameter " << int(param) << ", shown " << int(module->GetParamValue(param)) << ", held "
            << (held && param < held->params.size() ? held->params[param] : -1) << ")";
        return true;
    }

    const sim::SimModule* FindHeld(int index)
    {
        const auto& modules = Held().areas[kPoly].modules;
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
        Place(type, kPoly,
              NSHarrowen::CPoint(static_cast<int16_t>(20 + 256 * column), static_cast<int16_t>(15 + 64 * row)));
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
        CModuleInterface* source = PickOfType(random, kConstant);
        CModuleInterface* destination = PickOfType(random, kSmooth);
        if (!source || !destination)
            return false;
        const JackAddress in{destination->GetModuleIndex(), 0, 0};
        if (random() % 3 == 0) {
            patch->DisconnectConnector(kPoly, in);
        } else if (!patch->ConnectCable(kPoly, JackAddress{source->GetModuleIndex(), 0, 1}, in)) {
            return false;
        }
        Settled("a cable");
        return true;
    }

    // A cable drawn with the mouse from a Constant's output to a Smooth's
    // input.
    bool DrawCable(std::mt19937& random)
    {
        auto* source = dynamic_cast<CModule*>(PickOfType(random, kConstant));
        auto* destination = dynamic_cast<CModule*>(PickOfType(random, kSmooth));
        if (!source || !destination || source->GetOutputs().empty() || destination->GetInputs().empty())
            return false;
        const NSHarrowen::CPoint from = Middle(source->GetOutputs().front()->GetFrame());
        const NSHarrowen::CPoint to = Middle(destination->GetInputs().front()->GetFrame());
        const size_t cables = Area(kPoly).GetStore().GetCableCount();
        Tick(600);
        Press(from);
        MoveTo(NSHarrowen::CPoint(static_cast<int16_t>(from.x + 7), static_cast<int16_t>(from.y + 7)));
        DragTo(from, to);
        Release(to);
        Settled("a cable");
        // A cable the tree refuses (a taken input) makes no edit.
        return Area(kPoly).GetStore().GetCableCount() != cables;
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
        return ParamAddress{kPoly, module->GetModuleIndex(), param};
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
    bool History(uint32_t command)
    {
        UpdateMenus();
        if (!IsEnabled(command))
            return false;
        Choose(command);
        Settled(command == editorcommands::kUndo ? "an undo" : "a redo");
        return true;
    }

    // The editor's patch as its own file writer puts it, read as the
    // synthesizer reads patch files.
    sim::SimPatch Written()
    {
        const std::filesystem::path file = folder.Path() / "written.pch";
        EXPECT_TRUE(patch->SaveToFile(NSHarrowen::CFileSpec(file.string())));
        return sim::ReadPatchFile(file);
    }

    // The poly area, the knobs and the controllers; cables in any order.
    // Of each module the parameters its type has: the simulator also keeps
    // a value a spoilt live frame set for a parameter beyond them, which no
    // module has.
    static std::string Describe(const sim::SimPatch& p)
    {
        std::ostringstream text;
        for (const auto& [index, module] : p.areas[kPoly].modules) {
            text << index << ": type " << module.type << " at " << module.column << "," << module.row << " \""
                 << module.name << "\" values";
            const size_t count = sim::CatalogueTypes().ParamCount(static_cast<uint8_t>(module.type));
            for (size_t param = 0; param < std::min(count, module.params.size()); ++param)
                text << ' ' << module.params[param];
            text << '\n';
        }
        std::vector<std::string> cables;
        for (const sim::SimCable& c : p.areas[kPoly].cables) {
            std::ostringstream cable;
            const int a = c.a.module * 128 + c.a.jack * 2 + c.a.output;
            const int b = c.b.module * 128 + c.b.jack * 2 + c.b.output;
            cable << "cable " << std::min(a, b) << "-" << std::max(a, b) << " colour " << c.colour;
            cables.push_back(cable.str());
        }
        std::sort(cables.begin(), cables.end());
        for (const std::string& cable : cables)
            text << cable << '\n';
        for (size_t knob = 0; knob < p.knobs.size(); ++knob)
            if (p.knobs[knob].assigned)
                text << "knob " << knob << ": " << p.knobs[knob].ref.area << "/" << p.knobs[knob].ref.module << "/"
                     << p.knobs[knob].ref.param << '\n';
        return text.str();
    }

    uint8_t slot_ = 0;
    bool queueing_ = false;
    int gestures_ = 0;
    int edits_ = 0;
};

} // namespace editortest
