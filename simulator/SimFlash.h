#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "simulator/SimBits.h"
#include "simulator/SimPatch.h"

namespace sim {

// The flash banks: 99 locations each. With a folder attached the banks are
// kept as patch files named by the address number ("105 Bass.pch" for bank 0,
// location 4) and stores and deletes are written back.
class CSimFlash {
public:
    explicit CSimFlash(int banks);

    int Banks() const { return static_cast<int>(banks_.size()); }
    bool Valid(int bank, int location) const;
    const SimPatch* At(int bank, int location) const;
    // With a folder, a location changes only once its file is written back:
    // a write-back that fails leaves the location (and its file) as it was
    // and returns the reason.
    std::optional<std::string> Store(int bank, int location, const SimPatch& patch);
    std::optional<std::string> Erase(int bank, int location);
    // Occupied locations in per mille of all, 0 to 1000.
    int Usage() const;

    // Loads every patch file of the folder (made when nothing stands at its
    // name) and writes changes back to it. Returns why each file that could
    // not be read was not ("Can't Open file <path>: it is a named pipe, not
    // a file"), and each named pipe, device or socket skipped ("skipped
    // <path>: it is a named pipe, not a file"). Throws XSimPatchFile naming
    // what stands at the folder's name when it is no folder.
    std::vector<std::string> AttachFolder(const std::filesystem::path& folder);

    // Answer to a scan request from (bank, location): up to 20 names, then
    // tag 5 (more to come) or, after the last bank, tag 4. True for the
    // end of the list (tag 4).
    bool WriteDataDump(CSimBitWriter& out, int bank, int location) const;
    // An unsolicited update of one location (a name, or its deletion), with
    // the usage.
    void WriteLocationUpdate(CSimBitWriter& out, int bank, int location) const;
    void WriteUsage(CSimBitWriter& out) const;

    static constexpr int kNamesPerDump = 20;
    // The most bytes of a patch's dump a location holds: its upload answer
    // (marker, name, dump and end) stays within one answer frame, which the
    // editor decodes into at most 7,160 bytes.
    static constexpr size_t kPatchMemory = 7128;

private:
    std::filesystem::path FileOf(int bank, int location, const std::string& name) const;
    // The location's files but `kept`; the reason when one stays.
    std::optional<std::string> RemoveFiles(int bank, int location, const std::filesystem::path& kept = {}) const;

    std::vector<std::vector<std::optional<SimPatch>>> banks_;
    std::filesystem::path folder_;
};

// A patch name as the flash listing carries it: printable, not empty.
std::string FlashName(const std::string& name);

} // namespace sim
