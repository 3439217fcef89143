#pragma once

#include <string>
#include <string_view>

// Patch names and the file names made of them. Patch names take the 94
// characters blank .. '}'; file names the same less " * / : < > ? \ |.

// Removes the characters a patch name cannot hold, in place; tells whether
// anything was removed.
bool RemoveInvalidPatchNameChars(std::string& text);
// The base name of a file (no folder, no extension), cut to 16 characters
// and cleaned as a patch name.
std::string PatchNameFromText(std::string_view file);
// The name cleaned as a file name; an empty result gives "_".
std::string FileNameFromPatchName(std::string_view name);
// Removes a trailing ".pch" (exact case) in place.
void RemovePatchExtension(std::string& name);
