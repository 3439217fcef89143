/*
 * Runs the updater from start to exit. Start shapes the frame and takes an image from the built-in
 * resource, or else from dump files the user picks. It then builds the link on that image and
 * opens page 1. ShowPage swaps the step pages one at a time. Both the idle step and a platform
 * timer tick the link, and the timer runs only while the link reports a next send time. Exit tears
 * things down in order (timer, test hook, pages, then link and image) and keeps the link's result
 * in updated_ before the link is deleted.
 */
#include "updater/app/Bootwren.h"

#include "framework/alerts/AlertBox.h"
#include "framework/base/Exceptions.h"
#include "framework/files/SizeText.h"
#include "framework/menus/MenuBar.h"
#include "framework/windows/ABCWindow.h"
#include "framework/windows/DialogTemplate.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "updater/app/UpdaterAlerts.h"
#include "updater/image/UpdateErrors.h"
#include "updater/image/UpdateFile.h"
#include "updater/link/UpdateLink.h"
#include "updater/pages/PageCurrent.h"
#include "updater/pages/PageDone.h"
#include "updater/pages/PageDump.h"
#include "updater/pages/PageMidi.h"
#include "updater/pages/PagePrepare.h"
#include "updater/pages/PageStart.h"
#include "updater/pages/PageStore.h"
#include "updater/support/ChooseFileToOpen.h"
#include "updater/support/ResourceFile.h"
#include "updater/support/WholeFile.h"
#include "updater/testhook/BootwrenStateReport.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <new>
#include <optional>
#include <stdexcept>

namespace NSBootwren {

namespace {

constexpr int32_t kFirstPageTemplate = 102;

const NSHarrowen::CFileTypeInfo kDumpFileType{"OS dump file", ".dmp", "TEXT"};

} // namespace

CBootwren::CBootwren(const NSHarrowen::CStartupRecord& record) : CApplication(record) { }

CBootwren::CBootwren(std::string name) : CApplication(std::move(name)) { }

CBootwren::~CBootwren()
{
    StopLinkTimer();
}

void CBootwren::Start()
{
    stateReport_ = CBootwrenStateReport::FromEnvironment();
    ShapeFrame();
    LoadBuiltInImage();
    // A built-in image that failed to parse has already set quit_, so no dump file is asked for.
    // Without a built-in image, the user is asked again after each failed file until one parses or
    // they cancel.
    while (!image_ && !quit_)
        quit_ = !LoadDumpFile();
    if (!image_)
        return; // the next idle step quits
    // The link is built only after an image exists, and ShowPage comes after it, because GetImage
    // and GetLink dereference their pointers unchecked.
    link_ = std::make_unique<CUpdateLink>(*image_);
    ShowPage(1);
}

// A fixed window without sizing border, boxes or system menu, whose inside
// fits one page.
void CBootwren::ShapeFrame()
{
    const platform::WindowHandle frame = GetFrameHandle();
    if (!frame)
        return;
    namespace style = platform::style;
    const uint32_t removed = style::MaximizeBox | style::MinimizeBox | style::ThickFrame | style::SysMenu;
    platform::SetWindowStyle(frame, platform::GetWindowStyle(frame) & ~removed);
    // The first page's template gives the size the client area must have.
    const NSHarrowen::CRect page = NSHarrowen::CDialogTemplate::Load(kFirstPageTemplate)->GetFrame();
    const platform::Rect outer = platform::GetWindowRect(frame);
    const platform::Rect inner = platform::GetClientRect(frame);
    // The frame's size is the page plus the frame's border, taking inner.right as the client
    // width. For example, an outer width of 420, a client width of 400 and a page of 380 give 380
    // + 420 - 400 = 400.
    const int width = page.Width() + (outer.right - outer.left) - inner.right;
    const int height = page.Height() + (outer.bottom - outer.top) - inner.bottom;
    platform::MoveWindow(frame, platform::Rect::FromSize(outer.left, outer.top, width, height), true);
    LayoutFrame();
}

bool CBootwren::TakeImage(const std::function<std::unique_ptr<CUpdateFile>()>& read, const char* corruptAlert,
                          const std::vector<std::string>& alertArguments)
{
    try {
        // image_ is assigned only when read returns. Any exception other than the three caught
        // below passes to the caller.
        image_ = read();
        return true;
    } catch (const XCorruptUpdateFile& e) {
        // WithReason puts the reason, if any, before [OK]. alertArguments fill ^0: the path for a
        // dump file, nothing for built-in data.
        NSHarrowen::RunAlertTextWithArgs(WithReason(corruptAlert, e.GetReason()), alertArguments);
    } catch (const XUnknownModel& e) {
        NSHarrowen::RunAlertTextWithArgs(kUnsupportedModelAlert, {e.GetModelName()});
    } catch (const NSHarrowen::XOutOfMemory&) {
        NSHarrowen::RunAlertText(kOutOfMemoryAlert);
    }
    return false;
}

void CBootwren::LoadBuiltInImage()
{
    const CResourceFile resources;
    // A missing or empty resource leaves image_ null and quit_ false, so Start falls back to
    // asking for a dump file.
    if (!resources.HasResource("DATA", kImageResource) || resources.GetResourceSize("DATA", kImageResource) == 0)
        return;
    try {
        std::vector<uint8_t> bytes(resources.GetResourceSize("DATA", kImageResource));
        resources.ReadResource("DATA", kImageResource, bytes.data(), bytes.size());
        // A failed parse sets quit_, which keeps Start from asking for a dump file.
        quit_ = !TakeImage([&] { return CUpdateFile::Read(bytes.data(), bytes.size()); }, kCorruptDataAlert);
    } catch (const std::bad_alloc&) {
        NSHarrowen::RunAlertText(kOutOfMemoryAlert);
        quit_ = true;
    }
}

bool CBootwren::LoadDumpFile()
{
    const std::unique_ptr<NSHarrowen::CFileSpec> file =
        ChooseFileToOpen("Select dump file", {kDumpFileType}, dumpFolder_);
    if (!file)
        return false;
    try {
        // Every failure still returns true, so Start asks again while image_ stays null.
        TakeImage([&] { return CUpdateFile::ReadDumpFile(*file); }, kCorruptFileAlert, {file->GetFullPath()});
    } catch (const XDumpFileTooLarge&) {
        NSHarrowen::RunAlertTextWithArgs(kTooLargeFileAlert,
                                         {file->GetFullPath(), NSHarrowen::SizeText(CUpdateFile::kMaxDumpFileBytes)});
    } catch (const std::bad_alloc&) {
        NSHarrowen::RunAlertText(kOutOfMemoryAlert);
    } catch (const std::length_error&) {
        NSHarrowen::RunAlertText(kOutOfMemoryAlert);
    } catch (const XNotAFile& e) {
        NSHarrowen::RunAlertTextWithArgs(kNotAFileAlert, {file->GetFullPath(), e.GetKind()});
    } catch (const NSHarrowen::XFileNotFound&) {
        NSHarrowen::RunAlertWithArgs(kFileNotFoundAlert, file->GetFullPath());
    } catch (const NSHarrowen::XMediaBase& e) {
        NSHarrowen::RunAlertTextWithArgs(kUnreadableFileAlert, {file->GetFullPath(), e.GetCause()});
    } catch (const NSHarrowen::XBase&) {
        NSHarrowen::RunAlertWithArgs(kFileNotFoundAlert, file->GetFullPath());
    }
    return true;
}

void CBootwren::Idle()
{
    // quit_, set in Start by a cancel or a bad built-in image, ends the application at the first
    // idle step.
    if (quit_)
        CApplication::RequestQuit();
    if (link_)
        TickLink();
    // Replies and the dump move on in the idle step; the pages follow them.
    NSHarrowen::UpdateAllWindows();
    // stateReport_ is null unless FromEnvironment created one.
    if (stateReport_)
        stateReport_->Poll(page_, pageNumber_, link_.get());
    CApplication::Idle();
}

void CBootwren::TickLink()
{
    link_->Tick();
    const std::optional<uint64_t> wait = link_->GetTimeToNextSend();
    // With no send due, the timer is stopped and only the idle step ticks the link.
    if (!wait) {
        StopLinkTimer();
        return;
    }
    // Clamps to 1..UINT32_MAX. A wait of 0 still arms a timer of 1, and a 64-bit wait too large
    // for the timer's 32-bit interval is capped.
    const auto interval = static_cast<uint32_t>(std::clamp<uint64_t>(*wait, 1, UINT32_MAX));
    // The current id is passed in and the returned one is kept, so StopLinkTimer kills whichever
    // timer is live.
    linkTimer_ = platform::SetTimer(0, linkTimer_, interval, &CBootwren::OnLinkTimer);
}

void CBootwren::OnLinkTimer(platform::WindowHandle, uint32_t, uintptr_t, uint32_t)
{
    // The callback has no context of its own, so it finds the application. It does nothing if the
    // application is not a CBootwren or the link is gone.
    auto* app = dynamic_cast<CBootwren*>(NSHarrowen::GetApplication());
    if (!app || !app->link_)
        return;
    app->TickLink();
    // Windows are updated here as well, because the timer may fire between idle steps.
    NSHarrowen::UpdateAllWindows();
}

void CBootwren::StopLinkTimer()
{
    if (linkTimer_)
        platform::KillTimer(0, linkTimer_);
    // Zeroing the id makes a second call, from the destructor after Exit, do nothing.
    linkTimer_ = 0;
}

void CBootwren::Exit()
{
    StopLinkTimer();
    // The hook is reset before the link goes because Poll is given the link's pointer.
    stateReport_.reset();
    // The page shown and those going still stop the dump: they go before
    // the link. The window list deletes them; the page forgets itself.
    if (page_)
        page_->Close();
    NSHarrowen::DeleteMarkedWindows();
    // This must come before link_.reset, because GetExitStatus consults the link and updated_
    // keeps the answer afterwards.
    updated_ = GetExitStatus() == 0;
    link_.reset();
    image_.reset();
}

int CBootwren::GetExitStatus() const
{
    // For example, updated_ false with a link whose HasUpdated is true gives 0, while updated_
    // false with no link gives kNotUpdatedStatus.
    return updated_ || (link_ && link_->HasUpdated()) ? 0 : kNotUpdatedStatus;
}

void CBootwren::UpdateMenus(NSHarrowen::CMenuBar* bar)
{
    if (!bar)
        return;
    bar->SetCommandEnabled(kQuitCommand, true);
    bar->SetCommandEnabled(kAboutCommand, true);
}

void CBootwren::HandleMenuSelect(NSHarrowen::CMenu* menu, uint32_t command)
{
    if (command == kQuitCommand)
        CApplication::RequestQuit();
    else if (command == kAboutCommand)
        NSHarrowen::RunAlert(kAboutAlert);
    else
        CApplication::HandleMenuSelect(menu, command);
}

void CBootwren::DoCommand(const NSHarrowen::CKeyEvent& event)
{
    // The shown page sees each key first and can consume it.
    if (page_ && page_->HandleWizardKey(event))
        return;
    CApplication::DoCommand(event);
}

void CBootwren::ForgetPage(CWizardDialog* page)
{
    // The check on the current page keeps a replaced page that closes later from clearing its
    // successor.
    if (page == page_)
        page_ = nullptr;
}

CWizardDialog* CBootwren::MakePage(int n)
{
    switch (n) {
    case 1:
        return new CPageStart(*this);
    case 2:
        return new CPagePrepare(*this);
    case 3:
        return new CPageMidi(*this);
    case 4:
        return new CPageCurrent(*this);
    case 5:
        return new CPageDump(*this);
    case 6:
        return new CPageStore(*this);
    default:
        // In builds without assertions, any number outside 1..6 builds the done page.
        assert(n == 7 && "the wizard has seven pages");
        return new CPageDone(*this);
    }
}

void CBootwren::ShowPage(int n)
{
    NSHarrowen::CRect place;
    const bool replacing = page_ != nullptr;
    if (replacing) {
        place = page_->GetWindowRectInFrame();
        page_->Close();
        // page_ is cleared here whether or not Close calls ForgetPage, so MakePage never runs with
        // the old pointer.
        page_ = nullptr;
    }
    page_ = MakePage(n);
    pageNumber_ = n;
    page_->FillTexts();
    page_->StartWork();
    if (!replacing) {
        // The first page opens at the frame's origin with its template's size, while later pages
        // take the old page's rectangle.
        const NSHarrowen::CRect frame = page_->GetDialogTemplate()->GetFrame();
        place = NSHarrowen::CRect(0, 0, frame.Width(), frame.Height());
    }
    page_->Open(place);
}

} // namespace NSBootwren
