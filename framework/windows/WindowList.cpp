#include "framework/windows/ABCWindow.h"
#include "framework/windows/WindowList.h"
#include "framework/application/Application.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace NSHarrowen {

namespace {

std::vector<CABCWindow*>& Windows()
{
    static std::vector<CABCWindow*> windows;
    return windows;
}

// The windows alive, by address (with their place in the order of making)
// and by handle: looking one up must not walk a list of a thousand.
std::unordered_map<const CABCWindow*, uint64_t>& Alive()
{
    static std::unordered_map<const CABCWindow*, uint64_t> alive;
    return alive;
}

uint64_t nextSequence = 0;

std::unordered_map<platform::WindowHandle, CABCWindow*>& ByHandle()
{
    static std::unordered_map<platform::WindowHandle, CABCWindow*> byHandle;
    return byHandle;
}

// The windows that are no documents (toolbar, floaters, dialogs), in
// creation order.
std::vector<CABCWindow*>& NonDocuments()
{
    static std::vector<CABCWindow*> windows;
    return windows;
}

std::vector<CABCWindow*>& IdleStepWindows()
{
    static std::vector<CABCWindow*> windows;
    return windows;
}

int handlerDepth = 0;

bool IsAlive(const CABCWindow* window)
{
    return Alive().contains(window);
}

void Erase(std::vector<CABCWindow*>& list, const CABCWindow* window)
{
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

// Each pass over all the windows before the next; a window a pass deleted
// is left out of the passes after.
void RunUpdatePasses(const std::vector<CABCWindow*>& chosen)
{
    const CHandlerScope running;
    const std::vector<CABCWindow*> windows = chosen;
    for (CABCWindow* w : windows)
        if (IsAlive(w))
            w->ReceiveNotifications();
    for (CABCWindow* w : windows)
        if (IsAlive(w))
            w->UpdateState();
    for (CABCWindow* w : windows)
        if (IsAlive(w))
            w->UpdateDisplay();
}

} // namespace

void RegisterWindow(CABCWindow* window)
{
    Windows().push_back(window);
    Alive().emplace(window, nextSequence++);
    if (!window->IsDocumentWindow())
        NonDocuments().push_back(window);
    IdleStepWindows().push_back(window);
}

void UnregisterWindow(CABCWindow* window)
{
    Erase(Windows(), window);
    Alive().erase(window);
    std::erase_if(ByHandle(), [&](const auto& entry) { return entry.second == window; });
    Erase(NonDocuments(), window);
    Erase(IdleStepWindows(), window);
}

void NoteWindowHandle(CABCWindow& window)
{
    if (window.GetHandle())
        ByHandle()[window.GetHandle()] = &window;
}

bool IsWindowListed(const CABCWindow* window)
{
    return IsAlive(window);
}

void TakePartInIdleSteps(CABCWindow& window, bool takePart)
{
    if (takePart == TakesPartInIdleSteps(window) || !IsAlive(&window))
        return;
    if (takePart)
        IdleStepWindows().push_back(&window);
    else
        Erase(IdleStepWindows(), &window);
}

bool TakesPartInIdleSteps(const CABCWindow& window)
{
    const auto& list = IdleStepWindows();
    return std::find(list.begin(), list.end(), &window) != list.end();
}

std::vector<CABCWindow*> GetIdleStepWindows()
{
    return IdleStepWindows();
}

CABCWindow* GetWindowFromHandle(platform::WindowHandle handle)
{
    if (!handle)
        return nullptr;
    const auto& byHandle = ByHandle();
    const auto it = byHandle.find(handle);
    // A window whose native window went keeps its entry until it goes itself.
    return it != byHandle.end() && it->second->GetHandle() == handle ? it->second : nullptr;
}

int CountWindows()
{
    return static_cast<int>(Windows().size());
}

CABCWindow* GetWindowAt(int index)
{
    const auto& list = Windows();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

int GetWindowListIndex(const CABCWindow* window)
{
    if (!IsAlive(window))
        return -1;
    const auto& list = Windows();
    const auto it = std::find(list.begin(), list.end(), window);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

CABCWindow* GetActiveDocumentWindow()
{
    const CApplication* app = GetApplication();
    if (!app || !app->GetMDIClientHandle())
        return nullptr;
    const auto active = static_cast<platform::WindowHandle>(
        platform::SendMessage(app->GetMDIClientHandle(), platform::msg::MdiGetActive, 0, 0));
    CABCWindow* window = GetWindowFromHandle(active);
    return window && window->IsVisible() && !window->IsMarkedForDeletion() ? window : nullptr;
}

CABCWindow* GetActiveWindow()
{
    const platform::WindowHandle active = platform::GetActiveWindow();
    // A closed window waiting for its deletion is no longer active.
    if (CABCWindow* window = GetWindowFromHandle(active))
        return window->IsMarkedForDeletion() ? GetActiveDocumentWindow() : window;
    const CApplication* app = GetApplication();
    if (app && active && active == app->GetFrameHandle())
        return GetActiveDocumentWindow();
    return nullptr;
}

CHandlerScope::CHandlerScope()
{
    ++handlerDepth;
}

CHandlerScope::~CHandlerScope()
{
    --handlerDepth;
}

int GetHandlerDepth()
{
    return handlerDepth;
}

void DeleteMarkedWindows()
{
    if (handlerDepth > 0) {
        // Out of sight now, deleted by the outermost loop.
        for (CABCWindow* w : Windows())
            if (w->IsMarkedForDeletion() && w->GetHandle() && platform::IsWindowVisible(w->GetHandle()))
                platform::ShowWindow(w->GetHandle(), platform::ShowCommand::Hide);
        return;
    }
    // The latest first: a box goes before the window it belongs to, whose
    // data it may show.
    for (;;) {
        const auto& list = Windows();
        const auto it =
            std::find_if(list.rbegin(), list.rend(), [](CABCWindow* w) { return w->IsMarkedForDeletion(); });
        if (it == list.rend())
            return;
        delete *it;
    }
}

void UpdateAllWindows()
{
    RunUpdatePasses(Windows());
}

void UpdateDocumentWindows(const std::vector<CABCWindow*>& documents)
{
    std::vector<CABCWindow*> windows = NonDocuments();
    for (CABCWindow* w : documents)
        if (IsAlive(w) && w->IsDocumentWindow() && std::find(windows.begin(), windows.end(), w) == windows.end())
            windows.push_back(w);
    // In the list's order, as a pass over the whole list takes them.
    std::sort(windows.begin(), windows.end(),
              [](const CABCWindow* a, const CABCWindow* b) { return Alive().at(a) < Alive().at(b); });
    RunUpdatePasses(windows);
}

} // namespace NSHarrowen
