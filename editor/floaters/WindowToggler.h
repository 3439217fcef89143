#pragma once

#include "framework/base/Rect.h"
#include "framework/base/RectCut.h"
#include "framework/drawing/Canvas.h"
#include "platform/base/DroppedExceptions.h"
#include "platform/windows/Window.h"

#include <memory>

// Whether a stored content rectangle may be used as it stands: it starts on
// the screen (above its bottom, left of its right edge) and keeps the size
// limits. `allowAbove` false also refuses a top above the screen.
bool IsUsableFloaterPlace(const NSHarrowen::CRect& content, const NSHarrowen::CRect& screen,
                          const NSHarrowen::CPoint& minimum, const NSHarrowen::CPoint& maximum, bool allowAbove = true);

// The window rectangle moved, not sized, wholly onto the screen; one larger
// than the screen keeps its caption's corner on it.
NSHarrowen::CRect OntoScreen(NSHarrowen::CRect rect, const NSHarrowen::CRect& screen);

// The main window's patch area on the screen, with the room of its scroll
// bars; empty without a main window.
NSHarrowen::CRect PatchAreaOnScreen();

// A window rectangle the program chose, on the screen, moved the shortest
// way to where it leaves the main window's caption, menus and toolbar and
// the strips along the patch area's right and bottom edges (where its scroll
// bars show) free, so that they take their clicks. One that `mayCut` (a
// sizable window) and finds no such spot at its size is cut at the bottom
// (to end above the area's bottom bar, then to `smallest` high). Where no
// spot on the screen leaves all of them free, the caption, menus and toolbar
// come first; where none leaves even those, it stays where it is.
NSHarrowen::CRect ClearOfTheMainWindow(NSHarrowen::CRect rect, int smallest, bool mayCut);

// A window rectangle over the main window's caption, menus or toolbar moved
// down to `top`, its bottom then cut at the screen's (down to `smallest`
// high); any other kept as it is.
NSHarrowen::CRect BelowTheToolbar(NSHarrowen::CRect rect, int top, int smallest);

// A floater class whose stored place is cut to the screen rather than
// moved: one as tall as a larger screen keeps its place below the toolbar.
// It opens below the main window's toolbar wherever the main window is.
template <typename T>
concept CutToScreen = T::kCutToScreen;

// Moves a floater window to its stored place when that is usable, else to
// the floater's default content rectangle; either is moved wholly onto the
// desktop (a place stored on a larger desktop, a default at the screen's
// edge that leaves the frame's border past it). A place the program chose
// or moved (the default, a stored one moved onto this screen) then leaves
// the main window's caption, menus, toolbar and area bars free; a stored
// place on the screen as it stands is the user's and kept. A floater that
// cuts its place to the screen does so first, and keeps below the main
// window's toolbar.
template <typename T> void PlaceFloater(T& window, bool allowAbove)
{
    const NSHarrowen::CRect screen = NSHarrowen::GetScreenRect();
    NSHarrowen::CRect content = T::GetSavedRect();
    window.WindowToContentRect(content);
    NSHarrowen::CPoint minimum, maximum;
    window.GetSizeLimits(minimum, maximum);
    NSHarrowen::CRect smallest(0, 0, minimum.x, minimum.y);
    window.ContentToWindowRect(smallest);
    const bool mayCut = window.IsResizable();
    NSHarrowen::CRect fallback = T::GetDefaultRect();
    window.ContentToWindowRect(fallback);
    fallback = ClearOfTheMainWindow(OntoScreen(fallback, screen), smallest.Height(), mayCut);
    NSHarrowen::CRect rect = fallback;
    if (IsUsableFloaterPlace(content, screen, minimum, maximum, allowAbove)) {
        rect = T::GetSavedRect();
        if constexpr (CutToScreen<T>)
            rect = NSHarrowen::CutInside(rect, screen, NSHarrowen::CPoint(smallest.Width(), smallest.Height()));
        if (const NSHarrowen::CRect moved = OntoScreen(rect, screen); moved != rect)
            rect = ClearOfTheMainWindow(moved, smallest.Height(), mayCut);
    }
    if constexpr (CutToScreen<T>) {
        if (const NSHarrowen::CRect below = BelowTheToolbar(rect, fallback.top, smallest.Height()); below != rect)
            rect = ClearOfTheMainWindow(below, smallest.Height(), mayCut);
    }
    window.SetWindowRect(OntoScreen(rect, screen));
}

// The one instance of a floater class T. T supplies its size limits
// (GetSizeLimits), its default content rectangle (GetDefaultRect) and the
// getter and setter of its window rectangle in the preferences (GetSavedRect,
// SaveRect). Open places the window where it was last time when that place
// is still usable; the window records its place as it goes.
template <typename T> class CWindowToggler final : public T {
public:
    // The open floater, or null; one closed and waiting for its deletion
    // is not open.
    static T* Get() { return instance_ && !instance_->IsMarkedForDeletion() ? instance_ : nullptr; }

    // The open instance, or a new one placed and shown (also while a closed
    // one still waits for its deletion).
    static T* Open()
    {
        if (T* open = Get())
            return open;
        std::unique_ptr<CWindowToggler> window(new CWindowToggler());
        PlaceFloater<T>(*window, true);
        instance_ = window.get();
        platform::ShowWindow(window->GetHandle(), platform::ShowCommand::Show);
        window->ReapplyBounds();
        return window.release();
    }

    ~CWindowToggler() override
    {
        try {
            T::SaveRect(this->GetWindowRectInFrame());
        } catch (...) {
            // Harmless: the floater comes back at its default place.
            platform::RecordDroppedException("recording a floater's place");
        }
        if (instance_ == this)
            instance_ = nullptr;
    }

private:
    CWindowToggler() = default;

    static inline CWindowToggler* instance_ = nullptr;
};
