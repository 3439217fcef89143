#pragma once

#include "framework/files/FileSpec.h"
#include "framework/files/FileTypes.h"

#include <memory>
#include <string>

namespace NSBootwren {

// The open-file dialog over the main window, starting in `lastFolder` (the
// current folder while it is empty), which then becomes the chosen file's
// folder. The types filter what the dialog lists; a name typed of another
// kind is given too, for the caller to check and refuse with its reason.
// None: cancelled.
std::unique_ptr<NSHarrowen::CFileSpec>
ChooseFileToOpen(const std::string& title, const NSHarrowen::CFileTypeList& types, std::string& lastFolder);

} // namespace NSBootwren
