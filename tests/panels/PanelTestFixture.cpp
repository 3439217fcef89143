/*
 * Implements the panel test fixture: a picture source that decodes the program's pictures on
 * demand through the framework's image-source hook, a double of the editor's panel services that
 * counts questions and returns scripted answers, and the PanelTest helpers. SetUp builds type
 * info, pictures, catalogue, module services and a patch linked to the synthesizer double, then
 * shows the patch's area in a document window; TearDown detaches the area and releases the rest in
 * reverse. Input helpers convert window client points to screen points, post them to the host
 * desktop and pump at once, so views react before the next call. Wait drives the virtual clock in
 * 10 ms ticks with idle work in between.
 */
#include "tests/panels/PanelTestFixture.h"
#include "tests/support/patch/UndoSteps.h"

#include "framework/files/MemoryMedia.h"
#include "framework/images/BMPReader.h"
#include "framework/images/JPEGReader.h"
#include "framework/images/PixelFormat.h"
#include "framework/views/View.h"
#include "modules/ModuleCatalogueContent.h"
#include "panels/painters/PictureKeys.h"
#include "panels/panel/Module.h"
#include "patch/area/PatchBackground.h"
#include "patch/edit/UndoHistory.h"
#include "platform/input/Keys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "resources/PictureResources.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/protocol/ModuleTypeInfo.h"

#include <algorithm>

namespace paneltest {

using NSHarrowen::CPoint;

CPictureSource::CPictureSource()
{
    // Registers this object as the global image source for its lifetime; the destructor sets it
    // back to null rather than to any earlier source.
    NSHarrowen::SetImageSource(this);
}

CPictureSource::~CPictureSource()
{
    NSHarrowen::SetImageSource(nullptr);
}

NSHarrowen::CABCBitmap* CPictureSource::GetImage(const NSHarrowen::CImageID& id)
{
    // The key pairs the resource number with the picture kind in word 1, so one resource number
    // can hold a separate picture for each kind.
    const auto key = std::make_pair(id.GetResource(), id.GetWord(1));
    if (auto it = cache_.find(key); it != cache_.end()) {
        return it->second.get();
    }
    // Symbols and strips come from their own resource types and are read as BMP below; every other
    // kind is looked up as "JPEG".
    const char* type = id.GetWord(1) == PictureKind::kSymbol ? "SMTB"
        : id.GetWord(1) == PictureKind::kStrip               ? "CBMP"
                                                             : "JPEG";
    const auto bytes = ::PictureResources().Find(type, id.GetResource());
    // A missing resource is not cached, so the next request for it searches the resources again.
    if (!bytes) {
        return nullptr;
    }
    NSHarrowen::CMemoryMedia media(*bytes);
    std::unique_ptr<NSHarrowen::CABCBitmap> bitmap;
    if (std::string(type) == "JPEG") {
        // JPEG pictures are decoded into a 32-bit pixel format; the others take the format stored
        // in the BMP data.
        bitmap = NSHarrowen::ReadJPEG(NSHarrowen::CPixelFormat(32), media);
    } else {
        bitmap = NSHarrowen::ReadBMP(media);
    }
    NSHarrowen::CABCBitmap* result = bitmap.get();
    // The map owns the bitmap and entries are never replaced, so the returned pointer stays valid
    // until this source is destroyed.
    cache_[key] = std::move(bitmap);
    return result;
}

bool CPanelServicesDouble::AskPanelName(const CPanel&, std::string& name)
{
    // Every question is counted, answered or not; answers are used front first, and an empty queue
    // acts as a cancel that leaves name unchanged.
    ++nameQuestions;
    if (nameAnswers.empty()) {
        return false;
    }
    name = nameAnswers.front();
    nameAnswers.erase(nameAnswers.begin());
    return true;
}

int CPanelServicesDouble::RunMidiControllerDialog(const CPatch&, uint8_t current, uint8_t& chosen)
{
    // Records which controller the dialog opened with; chosen is written even when the scripted
    // result is a cancel.
    controllerShown = current;
    chosen = controllerChoice;
    return controllerResult;
}

void PanelTest::SetUp()
{
    // The picture source must exist before the first panel draws, and the area is framed to the
    // full 560 by 320 window before Pump lets pending events settle.
    WindowTest::SetUp();
    InstallSharedModuleTypeInfo();
    pictures = std::make_unique<CPictureSource>();
    catalogue = MakeModuleCatalogue();
    services = std::make_unique<CPanelModuleServices>(*catalogue);
    patch = std::make_unique<CPatch>();
    patch->LinkToSynth(&synth, 0, false);
    window = OpenDocument(560, 320);
    area = patch->GetArea(kArea);
    window->GetRootView()->AddChild(area);
    area->SetFrame(NSHarrowen::CRect(0, 0, 560, 320));
    Pump();
}

void PanelTest::TearDown()
{
    // The area leaves the window first, then everything goes in the reverse of SetUp's order,
    // before the base fixture closes the window.
    window->GetRootView()->RemoveChild(area);
    patch.reset();
    services.reset();
    catalogue.reset();
    pictures.reset();
    WindowTest::TearDown();
}

CModule& PanelTest::AddModule(uint8_t typeId, uint8_t index, uint8_t column, uint8_t row)
{
    // The module arrives through a module-dump molecule, the same path a synthesizer dump takes,
    // and the redraw gives its panel a frame before tests aim at it.
    CMoleculePacket packet;
    auto dump = std::make_unique<CMModuleDump>(kArea);
    dump->AddModule(index, typeId, column, row);
    packet.Append(std::move(dump));
    patch->ApplyMoleculeList(packet);
    Redraw();
    return Module(index);
}

CModule& PanelTest::Module(uint8_t index)
{
    // The dynamic_cast on a reference throws std::bad_cast if the item found is not a CModule.
    return dynamic_cast<CModule&>(*area->FindModule(index));
}

void PanelTest::Press(CPoint where)
{
    desktop.Host().PressMouse(ScreenPoint(window, where.x, where.y));
    Pump();
}

void PanelTest::Move(CPoint where)
{
    desktop.Host().MoveMouse(ScreenPoint(window, where.x, where.y));
    Pump();
}

void PanelTest::Release(CPoint where)
{
    desktop.Host().ReleaseMouse(ScreenPoint(window, where.x, where.y));
    Pump();
}

void PanelTest::Click(CPoint where)
{
    Press(where);
    Release(where);
}

void PanelTest::DoubleClick(CPoint where)
{
    Click(where);
    Click(where);
}

void PanelTest::RightClick(CPoint where)
{
    desktop.Host().Click(ScreenPoint(window, where.x, where.y), 2);
    Pump();
}

void PanelTest::HoldControl(bool held)
{
    if (held) {
        desktop.Host().PressKey(platform::kVKControl);
    } else {
        desktop.Host().ReleaseKey(platform::kVKControl);
    }
    Pump();
}

void PanelTest::Tick()
{
    app->Idle();
    Pump();
}

void PanelTest::Wait(uint32_t ms)
{
    // One tick per 10 ms started: Wait(1000) runs 100 ticks, and Wait(25) runs three because the
    // last partial step still counts.
    for (uint32_t passed = 0; passed < ms; passed += 10) {
        desktop.Host().Advance(10);
        Tick();
    }
}

void PanelTest::Redraw()
{
    NSHarrowen::UpdateAllWindows();
    Pump();
}

platform::PixelBuffer PanelTest::Capture(const NSHarrowen::CRect& rect)
{
    // Reads the window as it is now, offsets the rectangle by the client area's origin and keeps
    // only the low 24 bits, so comparisons ignore the top byte.
    const platform::PixelBuffer screen = platform::CaptureWindow(window->GetHandle());
    const platform::Rect client = platform::GetClientArea(window->GetHandle());
    platform::PixelBuffer part(rect.Width(), rect.Height());
    for (int y = 0; y < rect.Height(); ++y) {
        for (int x = 0; x < rect.Width(); ++x) {
            part.Set(x, y, screen.At(client.left + rect.left + x, client.top + rect.top + y) & 0xFFFFFF);
        }
    }
    return part;
}

uint32_t PanelTest::PixelAt(CPoint where)
{
    // Unlike Capture, a pixel query repaints first.
    Redraw();
    const platform::PixelBuffer shot = platform::CaptureWindow(window->GetHandle());
    const platform::Rect client = platform::GetClientArea(window->GetHandle());
    return shot.At(client.left + where.x, client.top + where.y) & 0xFFFFFF;
}

CPoint PanelTest::ScreenPointer()
{
    const platform::Point p = desktop.Host().PointerPosition();
    return CPoint(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
}

size_t PanelTest::UndoCount()
{
    return testsupport::UndoSteps(*patch);
}

size_t PanelTest::LiveSends() const
{
    // Only sends that went over the live path are counted.
    return static_cast<size_t>(std::count_if(synth.sent.begin(), synth.sent.end(), [](const auto& sent) {
        return sent.path == testsupport::CSynthLinkDouble::Path::Live;
    }));
}

} // namespace paneltest
