#pragma once

#include "editor/prefs/Preferences.h"
#include "framework/base/Rect.h"

// A floater's record in the preferences: its window rectangle and the flag
// that it was open at the last quit.
template <CPreferences::CFloaterPlace CPreferences::*Field> class CFloaterPlaceOf {
public:
    static NSHarrowen::CRect GetSavedRect() { return (GetPreferences().*Field).rect; }
    static void SaveRect(const NSHarrowen::CRect& rect) { (GetPreferences().*Field).rect = rect; }
    static bool WasOpen() { return (GetPreferences().*Field).open; }
    static void SetWasOpen(bool open) { (GetPreferences().*Field).open = open; }
};
