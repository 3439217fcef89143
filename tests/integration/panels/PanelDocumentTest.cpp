// Patch documents with the real module panels of every type: a patch that
// holds each type once is loaded from a simulated synthesizer through the
// real link and shown in a window, edited with the mouse and undone, saved
// to a file and opened again, and its modules copied and pasted.
#include "modules/ModuleCatalogueContent.h"
#include "panels/BuildModule.h"
#include "panels/ModuleCatalogue.h"
#include "panels/graphs/PnlNoteSeqGraph.h"
#include "panels/items/PnlControl.h"
#include "panels/panel/LayoutModule.h"
#include "panels/panel/Module.h"
#include "panels/panel/PanelModuleServices.h"
#include "patch/area/DspLoadTable.h"
#include "patch/area/PatchBackground.h"
#include "patch/clip/ModuleClip.h"
#include "patch/clip/ModuleSelection.h"
#include "patch/document/Patch.h"
#include "patch/edit/EditPair.h"
#include "patch/edit/UndoHistory.h"
#include "synth/link/Synth.h"
#include "synth/protocol/ModuleTypeInfo.h"
#include "tests/panels/PanelTestFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/patch/EditorServicesDouble.h"
#include "tests/support/patch/SlotDocumentList.h"
#include "tests/synth/LinkRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// The area index of the poly area, where every module of these tests goes.
constexpr uint8_t kPoly = 1;
// kOscA and kNoteSeqB are type numbers placed first, so they sit at the top of the first column
// where the tests click them. kOscAMute is a parameter index of kOscA.
constexpr uint8_t kOscA = 7;
constexpr uint8_t kOscAMute = 9;
constexpr uint8_t kNoteSeqB = 90;
// Modules stack in a column until the next one would pass this many rows.
constexpr int kRowsPerColumn = 120;

// A value other than the default for every parameter, inside its range.
int Edited(const CBuildModule& builder, uint8_t param)
{
    const int max = builder.GetParamMax(param);
    // Moves each parameter one step past its default, plus the parameter's index, and wraps the
    // result into 0..max. For example, default 10, max 127, param 2 gives 13, and default 0, max
    // 1, param 0 gives 1. A parameter whose max is 0 stays 0.
    return max == 0 ? 0 : (builder.GetDefault(param) + 1 + param) % (max + 1);
}

// Each type once in the poly area, stacked in columns: the two the tests
// click first, at the top of the window, then the others by type number;
// the first output of each module cabled to the first input of the next.
sim::SimPatch EveryTypeOnce(const CModuleCatalogue& catalogue)
{
    std::vector<uint8_t> types = {kOscA, kNoteSeqB};
    // Type 0 is skipped, and so is any type the catalogue has no builder for. The two types placed
    // first are not added twice.
    for (unsigned type = 1; type < CModuleCatalogue::kTypeSlots; ++type) {
        if (catalogue.FindBuilder(static_cast<uint8_t>(type)) != nullptr && type != kOscA && type != kNoteSeqB) {
            types.push_back(static_cast<uint8_t>(type));
        }
    }
    sim::SimPatch patch;
    patch.name = "Every Type";
    sim::SimArea& poly = patch.areas[kPoly];
    int index = 0;
    int column = 0;
    int row = 0;
    for (const uint8_t type : types) {
        const CBuildModule* builder = &catalogue.GetBuilder(type);
        // A module that would pass row 120 starts a new column at row 0. For example, at row 115 a
        // module 8 rows high moves to row 0 of the next column.
        if (row + builder->GetHeight() > kRowsPerColumn) {
            ++column;
            row = 0;
        }
        sim::SimModule module{static_cast<int>(type), column, row, "T" + std::to_string(type), {}, {}};
        for (uint8_t param = 0; param < builder->GetParamCount(); ++param) {
            module.params.push_back(Edited(*builder, param));
        }
        // Custom values the items take as they are: zoom and scroll of the
        // note sequencer, a partial number elsewhere.
        module.custom.assign(builder->GetLoadRecord().CustomValueCount(), 1);
        if (module.custom.size() == 2) {
            module.custom = {2, 3};
        }
        row += builder->GetHeight();
        // Module indexes start at 1, because index is incremented before use.
        poly.modules[++index] = module;
    }
    int previous = 0;
    for (const auto& [at, module] : poly.modules) {
        const CBuildModule& builder = catalogue.GetBuilder(static_cast<uint8_t>(module.type));
        // A cable needs an output on the module before and an input on this one, and no more than
        // 60 cables are made.
        if (previous != 0 && builder.GetJackCount(JackDirection::Input) > 0 && poly.cables.size() < 60) {
            poly.cables.push_back({at % 7, {previous, 0, true}, {at, 0, false}});
        }
        // A module without outputs sets previous to 0, so the module after it gets no cable.
        previous = builder.GetJackCount(JackDirection::Output) > 0 ? at : 0;
    }
    return patch;
}

class PanelDocumentTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The module type facts are installed before the catalogue and services are built from
        // them.
        InstallSharedModuleTypeInfo();
        pictures = std::make_unique<paneltest::CPictureSource>();
        catalogue = MakeModuleCatalogue();
        services = std::make_unique<CPanelModuleServices>(*catalogue);
        // The document list learns the rig's manager. Slot 0 of the synthesizer is loaded with the
        // patch before the port opens, so this patch is what the editor reads.
        documents.manager = &rig->Manager();
        expected = EveryTypeOnce(*catalogue);
        rig->Synth().LoadSlot(0, expected);
        rig->OpenPort(0, 0);
    }

    void TearDown() override
    {
        // The document list holds a pointer to the rig's manager, so its documents are dropped
        // before the rig goes. The rest is released in the reverse order of SetUp.
        documents.documents.clear();
        rig.reset();
        services.reset();
        catalogue.reset();
        pictures.reset();
        WindowTest::TearDown();
    }

    // The slot's document once every part has come; null when it does not.
    CPatch* Loaded()
    {
        // Steps the rig up to 1000 times, until slot 0's document exists, has no missing parts and
        // the slot is no longer busy.
        const bool loaded = rig->StepUntil(
            [&] {
                const CPatch* document = documents.Find(0);
                return document != nullptr && !document->HasMissingParts() && !rig->SynthObject().IsSlotBusy(0);
            },
            1000);
        return loaded ? documents.Find(0) : nullptr;
    }

    // The poly area in a window, drawn; its view starts at the window's
    // origin. The window has it on loan: it leaves when its document goes.
    void Show(CPatch& document)
    {
        // The fixture uses one window, opened on the first Show and reused after that.
        if (window == nullptr) {
            window = OpenDocument(800, 560);
        }
        CPatchBackground* area = document.GetArea(kPoly);
        window->GetRootView()->AddChild(area);
        // The area fills the window, so its coordinates and the window's agree for the clicks
        // below.
        area->SetFrame(NSHarrowen::CRect(0, 0, 800, 560));
        NSHarrowen::UpdateAllWindows();
        Pump();
    }

    // The index of the module of a type in the patch.
    uint8_t IndexOf(uint8_t type) const
    {
        for (const auto& [index, module] : expected.areas[kPoly].modules) {
            if (module.type == type) {
                return static_cast<uint8_t>(index);
            }
        }
        // Module indexes start at 1, so 0 never names a module. A missing type fails the test and
        // returns 0.
        ADD_FAILURE() << "no module of type " << int(type);
        return 0;
    }

    void ClickInside(const NSHarrowen::CRect& frame)
    {
        // Clicks the middle of a frame, in window coordinates, since the area's view starts at the
        // window's origin.
        Click(window, (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    }

    // Every module of the area is the real panel of its type and holds what
    // the patch holds: place, name, values, custom values; and the cables.
    void ExpectPatch(const CPatch& document, const sim::SimArea& wanted)
    {
        const CPatchBackground& area = *document.GetArea(kPoly);
        ASSERT_EQ(area.GetModules().GetCount(), wanted.modules.size());
        for (const auto& [index, module] : wanted.modules) {
            const CModuleInterface* mine = area.FindModule(static_cast<uint8_t>(index));
            ASSERT_NE(mine, nullptr) << "module " << index;
            // The module must be of the panel class and not merely the interface, which shows that
            // real panels were built.
            const auto* panel = dynamic_cast<const CModule*>(mine);
            ASSERT_NE(panel, nullptr) << "module " << index << " is no panel";
            SCOPED_TRACE(panel->GetBuilder().GetShortName());
            EXPECT_EQ(mine->GetTypeId(), module.type);
            EXPECT_EQ(mine->GetColumn(), module.column);
            EXPECT_EQ(mine->GetRow(), module.row);
            EXPECT_EQ(mine->GetName(), module.name);
            ASSERT_EQ(panel->GetControlCount(), module.params.size());
            for (uint8_t param = 0; param < panel->GetControlCount(); ++param) {
                EXPECT_EQ(panel->GetControl(param)->GetValue(), module.params[param]) << "parameter " << int(param);
            }
            EXPECT_EQ(mine->GetCustomData(), module.custom);
        }
        // Cables are compared by count only.
        EXPECT_EQ(area.GetStore().GetCables().size(), wanted.cables.size());
    }

    std::unique_ptr<paneltest::CPictureSource> pictures;
    std::unique_ptr<CModuleCatalogue> catalogue;
    std::unique_ptr<CPanelModuleServices> services;
    paneltest::CPanelServicesDouble panelServices;
    testsupport::CEditorServicesDouble editor;
    testsupport::CSlotDocumentList documents;
    std::unique_ptr<linkrig::CLinkRig> rig =
        std::make_unique<linkrig::CLinkRig>(std::vector<sim::SimConfig>{sim::SimConfig{}}, &documents);
    sim::SimPatch expected;
    NSHarrowen::CDocumentWindow* window = nullptr;
};

TEST_F(PanelDocumentTest, APatchOfEveryTypeLoadsFromTheSynthesizerIntoRealPanels)
{
    // The patch holds one module for each type the catalogue has a builder for, 109 in all.
    ASSERT_EQ(expected.areas[kPoly].modules.size(), 109u);
    CPatch* loaded = Loaded();
    ASSERT_NE(loaded, nullptr);
    CPatch& document = *loaded;
    ExpectPatch(document, expected.areas[kPoly]);
    Show(document);
    // Loading from the synthesizer does not mark the document dirty.
    EXPECT_FALSE(document.IsDirty());
}

TEST_F(PanelDocumentTest, AClickOnAPanelReachesTheSynthesizerAndUndoTakesItBack)
{
    CPatch* loaded = Loaded();
    ASSERT_NE(loaded, nullptr);
    CPatch& document = *loaded;
    Show(document);
    const uint8_t index = IndexOf(kOscA);
    const auto& panel = dynamic_cast<const CModule&>(*document.GetArea(kPoly)->FindModule(index));
    // The mute value is read from the panel, and it must agree with the synthesizer's patch before
    // the click.
    const uint8_t before = panel.GetValue(kOscAMute);
    const sim::SimParamRef mute{kPoly, index, kOscAMute};
    ASSERT_EQ(rig->Synth().Slot(0).patch.ParamValue(mute), before);

    // A click on the middle of the control changes its value. The change may then take up to 40
    // rig steps to reach the synthesizer.
    ClickInside(panel.GetControl(kOscAMute)->GetFrame());
    const uint8_t after = panel.GetValue(kOscAMute);
    EXPECT_NE(after, before);
    EXPECT_TRUE(rig->StepUntil([&] { return rig->Synth().Slot(0).patch.ParamValue(mute) == after; }, 40));
    ASSERT_TRUE(document.CanUndo());

    // Undo restores the panel at once, and the old value then reaches the synthesizer. Redo brings
    // the clicked value back the same way.
    document.Undo();
    EXPECT_EQ(panel.GetValue(kOscAMute), before);
    EXPECT_TRUE(rig->StepUntil([&] { return rig->Synth().Slot(0).patch.ParamValue(mute) == before; }, 40));
    document.Redo();
    EXPECT_TRUE(rig->StepUntil([&] { return rig->Synth().Slot(0).patch.ParamValue(mute) == after; }, 40));
}

TEST_F(PanelDocumentTest, AClickOnTheNoteStripSendsItsNewViewAndUndoSendsTheOldOne)
{
    CPatch* loaded = Loaded();
    ASSERT_NE(loaded, nullptr);
    CPatch& document = *loaded;
    Show(document);
    const uint8_t index = IndexOf(kNoteSeqB);
    const auto& panel = dynamic_cast<const CLayoutModule&>(*document.GetArea(kPoly)->FindModule(index));
    const CPanelItem* strip = nullptr;
    // Keeps the last item of the panel that is a note sequencer graph. Other items leave strip as
    // it was.
    for (const auto& item : panel.GetItems()) {
        strip = dynamic_cast<const CPnlNoteSeqGraph*>(item.get()) != nullptr ? item.get() : strip;
    }
    ASSERT_NE(strip, nullptr);
    const std::vector<uint8_t> before = panel.GetCustomData();
    // Reads the custom values the synthesizer's patch holds for this module. at throws if the
    // index is gone.
    const auto synthView = [&] { return rig->Synth().Slot(0).patch.areas[kPoly].modules.at(index).custom; };
    ASSERT_EQ(synthView(), before);

    ClickInside(strip->GetFrame()); // zooms in
    const std::vector<uint8_t> after = panel.GetCustomData();
    EXPECT_NE(after, before);
    // The new custom values must reach the synthesizer's copy of the module.
    EXPECT_TRUE(rig->StepUntil([&] { return synthView() == after; }, 40));

    document.Undo();
    EXPECT_EQ(panel.GetCustomData(), before);
    EXPECT_TRUE(rig->StepUntil([&] { return synthView() == before; }, 40));
}

TEST_F(PanelDocumentTest, APatchOfEveryTypeSavedToAFileOpensIntoTheSamePanels)
{
    CPatch* loaded = Loaded();
    ASSERT_NE(loaded, nullptr);
    CPatch& document = *loaded;
    testsupport::TempDir folder;
    const std::filesystem::path path = folder.Path() / "Every Type.pch";
    // The save must succeed and leave a file at the path.
    ASSERT_TRUE(document.SaveToFile(NSHarrowen::CFileSpec(path.string())));
    ASSERT_TRUE(std::filesystem::exists(path));

    CPatch opened;
    // A fresh document with no slot opens the file. It must hold the same modules and the same
    // cable count as the patch loaded from the synthesizer.
    opened.Open(NSHarrowen::CFileSpec(path.string()));
    ExpectPatch(opened, expected.areas[kPoly]);
    Show(opened);
}

TEST_F(PanelDocumentTest, ModulesOfEveryTypeCopiedIntoAnotherPatchKeepTheirValuesAndUndo)
{
    CPatch* loaded = Loaded();
    ASSERT_NE(loaded, nullptr);
    CPatch& source = *loaded;
    for (const auto& [index, module] : expected.areas[kPoly].modules) {
        // Every module is selected, so the clip takes the whole area.
        source.SelectModule(*source.GetArea(kPoly)->FindModule(static_cast<uint8_t>(index)));
    }
    const std::unique_ptr<CModuleClip> clip =
        CModuleClip::FromSelection(source.GetSelection(), source.GetArea(kPoly)->GetStore());
    ASSERT_FALSE(clip->IsEmpty());

    CPatch target;
    Show(target);
    const CCableTree& area = target.GetArea(kPoly)->GetStore();
    // The clip is fitted to the target area and its free memory, and then a drop edit is made at
    // the area's origin.
    clip->FitTo(area, target.GetLoadTable().GetFreeMemory());
    std::unique_ptr<CEditPair> paste = clip->MakeDropEdit(area, NSHarrowen::CPoint(0, 0), false);
    ASSERT_NE(paste, nullptr);
    // The paste runs as an edit of the target, which is what Undo and Redo act on below.
    target.ExecuteEdit(std::move(paste));

    // Each pasted module equals its original.
    const CModuleList& pasted = target.GetArea(kPoly)->GetModules();
    // Every type but the poly area's input, which only the common area takes;
    // it is the last module and no cable reaches it.
    ASSERT_EQ(pasted.GetCount(), expected.areas[kPoly].modules.size() - 1);
    // The module left out takes no cable, so every cable of the source arrives.
    EXPECT_EQ(target.GetArea(kPoly)->GetStore().GetCables().size(), expected.areas[kPoly].cables.size());
    for (const auto& copy : pasted) {
        // Pasted modules are matched to their originals by type, which is unique in this patch
        // because each type appears once.
        const auto it = std::find_if(expected.areas[kPoly].modules.begin(), expected.areas[kPoly].modules.end(),
                                     [&](const auto& entry) { return entry.second.type == copy->GetTypeId(); });
        ASSERT_NE(it, expected.areas[kPoly].modules.end());
        const sim::SimModule& original = it->second;
        SCOPED_TRACE(original.name);
        ASSERT_NE(dynamic_cast<const CModule*>(copy), nullptr);
        // Every parameter of the copy must equal the original's value at the same index.
        for (uint8_t param = 0; param < copy->GetParamCount(); ++param) {
            EXPECT_EQ(copy->GetParamValue(param), original.params[param]) << "parameter " << int(param);
        }
        EXPECT_EQ(copy->GetCustomData(), original.custom);
    }
    // Draws the pasted panels once, so their views are built and drawn as well.
    NSHarrowen::UpdateAllWindows();
    Pump();

    target.Undo();
    // Undo removes every pasted module, and Redo brings back as many as were pasted.
    EXPECT_EQ(target.GetArea(kPoly)->GetModules().GetCount(), 0u);
    target.Redo();
    EXPECT_EQ(target.GetArea(kPoly)->GetModules().GetCount(), pasted.GetCount());
}

} // namespace
