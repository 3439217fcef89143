#pragma once

#include <string>

class CMoleculePacket;

namespace NSHarrowen {
class CFileSpec;
}

// A patch a bank transfer holds for a moment: read from a patch file to be
// sent to a flash location, or built from a location's dump to be saved.
// Implemented by the patch documents.
class CTransferPatchInterface {
public:
    virtual ~CTransferPatchInterface() = default;

    virtual std::string GetName() const = 0;
    // No module in either voice area.
    virtual bool IsEmpty() const = 0;
    // Appends the whole patch as dumps, as sent to a slot.
    virtual void BuildPatchDump(CMoleculePacket& packet) const = 0;
    // Writes the patch into a new file of that name, never over one: throws
    // NSHarrowen::XFileExists when anything stands there (then or as the
    // file takes its place), else XFileBase when it fails.
    virtual void SaveToNewFile(const NSHarrowen::CFileSpec& file) = 0;
};
