/*
 * Adapts the owner-numbered dialog functions to framework windows and views. Each wrapper turns
 * its window or view into a native handle and passes that on, falling back to the application's
 * frame. The three open dialogs also hold a CReactivate for the length of the call, so the owner's
 * top-level window becomes active again afterwards. The save dialog and the folder picker do not
 * do this.
 */
#include "framework/files/AskFileDialogs.h"

#include "framework/windows/ABCWindow.h"
#include "framework/application/Application.h"
#include "platform/windows/Window.h"
#include "framework/files/DirSpec.h"

namespace NSHarrowen {

namespace {

platform::WindowHandle FrameHandle()
{
    const CApplication* app = GetApplication();
    // With no application the handle is 0, which the dialog functions take as no owner.
    return app ? app->GetFrameHandle() : 0;
}

platform::WindowHandle HandleOf(const CABCWindow* window)
{
    // A window that has no native handle yet also falls back to the frame.
    return window && window->GetHandle() ? window->GetHandle() : FrameHandle();
}

platform::WindowHandle HandleOf(const CView* view)
{
    // A null view, or a view with no window, ends at the frame handle.
    return HandleOf(view ? view->GetWindow() : nullptr);
}

// The owner is made the active window again when the dialog has gone.
class CReactivate {
public:
    explicit CReactivate(platform::WindowHandle owner) : owner_(owner) { }
    ~CReactivate()
    {
        // The owner may have been destroyed while the dialog ran, so only a live window's
        // top-level ancestor is activated.
        if (platform::IsWindow(owner_))
            platform::SetActiveWindow(platform::GetTopLevel(owner_));
    }
    CReactivate(const CReactivate&) = delete;
    CReactivate& operator=(const CReactivate&) = delete;

private:
    platform::WindowHandle owner_;
};

} // namespace

bool AskOpenFile(CABCWindow* owner, const char* title, const CFileTypeList& types,
                 std::unique_ptr<CFileTypeInfo>& outType, std::unique_ptr<CFileSpec>& outSpec,
                 const char* initialFolder)
{
    const platform::WindowHandle handle = HandleOf(owner);
    // Made before the dialog runs, so its destructor fires after the call on every path out,
    // including a throw.
    const CReactivate reactivate(handle);
    return AskOpenFileFor(handle, title, types, outType, outSpec, initialFolder);
}

bool AskOpenAnyFileOverFrame(const char* title, const CFileTypeList& types, std::unique_ptr<CFileSpec>& outSpec,
                             const char* initialFolder)
{
    const platform::WindowHandle handle = FrameHandle();
    const CReactivate reactivate(handle);
    return AskOpenAnyFileFor(handle, title, types, outSpec, initialFolder);
}

bool AskOpenFileOfType(CABCWindow* owner, const char* title, const CFileTypeInfo& type,
                       std::unique_ptr<CFileSpec>& outSpec, const char* initialFolder)
{
    const platform::WindowHandle handle = HandleOf(owner);
    const CReactivate reactivate(handle);
    return AskOpenFileOfTypeFor(handle, title, type, outSpec, initialFolder);
}

bool AskSaveFile(CView* owner, const std::string& defaultName, const CFileTypeInfo& type,
                 std::unique_ptr<CFileSpec>& outSpec, const char* title)
{
    return AskSaveFileFor(HandleOf(owner), defaultName, type, outSpec, title);
}

bool ChooseFolder(CView* owner, const std::string& prompt, std::unique_ptr<CDirSpec>& outFolder,
                  const CFileTypeInfo* shown)
{
    return ChooseFolderFor(HandleOf(owner), prompt, outFolder, shown);
}

} // namespace NSHarrowen
