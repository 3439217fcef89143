#pragma once

#include "framework/files/FileSpec.h"
#include "framework/files/DirSpec.h"

#include <memory>
#include <string>
#include <vector>

namespace NSHarrowen {

// A request to open a file, a folder or an untitled document, or to name
// the names of a command line that named nothing (once the names before
// them have opened).
struct COpenDocumentRequest {
    enum EKind : int { kUntitled = 23, kFile = 24, kFolder = 25, kMissingNames = 26 };

    std::unique_ptr<CFileSpec> file;
    std::unique_ptr<CDirSpec> folder;
    std::vector<std::string> missing;

    EKind Kind() const { return file ? kFile : folder ? kFolder : missing.empty() ? kUntitled : kMissingNames; }
};

} // namespace NSHarrowen
