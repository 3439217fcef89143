/*
 * Holds a simulated flash memory of patch locations, kLocations per bank, and can mirror it into a
 * folder of .pch files named by a one-based address and the patch's name. AttachFolder makes the
 * folder and loads the files whose names it can read, and only then takes the folder. From then
 * on, Store and Erase change the files first and change memory only once the files have changed.
 * The Write methods encode the names and the usage as bytes into a CSimBitWriter.
 */
#include "simulator/SimFlash.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

#include "platform/system/FileErrors.h"
#include "simulator/SimPatchFile.h"
#include "simulator/SimState.h"

namespace sim {

namespace {

// The bank is one-based, then the location is one-based in two digits: bank 0, location 4 gives
// "105", and bank 1, location 11 gives "212". AttachFolder reads this back with / 100 and % 100.
std::string AddressPrefix(int bank, int location)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d%02d", bank + 1, location + 1);
    return text;
}

// What stands at a path, as a user calls it: "a file", "a named pipe" ...
std::string KindAt(const struct stat& st)
{
    return S_ISREG(st.st_mode) ? "a file" : std::string(platform::NonFileKind(st.st_mode));
}

// The folder named, made where nothing stands; anything else there ends the
// start naming what it is.
void MakeFolder(const std::filesystem::path& folder)
{
    struct stat st { };
    if (stat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
        throw XSimPatchFile("cannot use the flash folder " + folder.string() + ": it is " + KindAt(st) +
                            ", not a folder");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw XSimPatchFile("cannot make the flash folder " + folder.string() + ": " +
                            platform::ErrorText(error.value()));
}

} // namespace

// Keeps printable ASCII only (0x20 to 0x7E), at most 16 characters: "Warm\tPad" becomes "WarmPad".
// A name with nothing left becomes "No name".
std::string FlashName(const std::string& name)
{
    std::string clean;
    for (char c : name)
        if (c >= 0x20 && c < 0x7F && clean.size() < 16)
            clean.push_back(c);
    return clean.empty() ? "No name" : clean;
}

CSimFlash::CSimFlash(int banks) : banks_(static_cast<size_t>(banks), std::vector<std::optional<SimPatch>>(kLocations))
{ }

bool CSimFlash::Valid(int bank, int location) const
{
    return bank >= 0 && bank < Banks() && location >= 0 && location < kLocations;
}

const SimPatch* CSimFlash::At(int bank, int location) const
{
    // Null for an address outside the flash or an empty location; otherwise the pointer is to the
    // flash's own copy.
    if (!Valid(bank, location) || !banks_[bank][location])
        return nullptr;
    return &*banks_[bank][location];
}

std::optional<std::string> CSimFlash::Store(int bank, int location, const SimPatch& patch)
{
    // An address outside the flash changes nothing and also returns no error.
    if (!Valid(bank, location))
        return std::nullopt;
    if (!folder_.empty()) {
        const std::filesystem::path file = FileOf(bank, location, patch.name);
        try {
            WritePatchFile(file, patch);
        } catch (const XSimPatchFile& error) {
            return error.what();
        }
        // An old file under another name that stays would come back at the
        // next start: the location then keeps it, and the new file goes.
        if (std::optional<std::string> failure = RemoveFiles(bank, location, file)) {
            std::error_code ec;
            // Removing the new file is best-effort; the error that is returned is the one from the
            // listing or removal.
            std::filesystem::remove(file, ec);
            return failure;
        }
    }
    // Memory changes only after the file has been written and the old ones removed, so a failure
    // leaves the location as it was.
    banks_[bank][location] = patch;
    return std::nullopt;
}

std::optional<std::string> CSimFlash::Erase(int bank, int location)
{
    if (!Valid(bank, location))
        return std::nullopt;
    if (!folder_.empty()) {
        // If an old file cannot be removed, the location keeps its patch, and the file would load
        // again at the next start.
        if (std::optional<std::string> failure = RemoveFiles(bank, location))
            return failure;
    }
    banks_[bank][location].reset();
    return std::nullopt;
}

int CSimFlash::Usage() const
{
    int used = 0;
    for (const auto& bank : banks_)
        for (const auto& location : bank)
            used += location.has_value();
    // Per mille of the locations in use, rounded down: with 256 locations and 3 in use, 3000 / 256
    // gives 11. The result is at most 1000.
    return used * 1000 / (Banks() * kLocations);
}

std::filesystem::path CSimFlash::FileOf(int bank, int location, const std::string& name) const
{
    std::string safe;
    for (char c : FlashName(name))
        safe.push_back(c == '/' || c == '\\' || c == ':' ? '_' : c);
    return folder_ / (AddressPrefix(bank, location) + " " + safe + ".pch");
}

std::optional<std::string> CSimFlash::RemoveFiles(int bank, int location, const std::filesystem::path& kept) const
{
    // The trailing space keeps address "105" from matching a file of address "1050".
    const std::string prefix = AddressPrefix(bank, location) + " ";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::filesystem::path& path = entry.path();
        if (path == kept || path.filename().string().rfind(prefix, 0) != 0 || path.extension() != ".pch")
            continue;
        // A file already gone (false with no error) is passed over. The first failure stops the
        // loop, leaving any later matching files in place.
        if (!std::filesystem::remove(path, ec) && ec)
            return "Can't remove " + path.string() + ": " + ec.message();
    }
    // A failure to open or step through the folder shows in ec once the loop ends.
    if (ec)
        return "Can't list " + folder_.string() + ": " + ec.message();
    return std::nullopt;
}

std::vector<std::string> CSimFlash::AttachFolder(const std::filesystem::path& folder)
{
    std::vector<std::string> failed;
    // A failure to make the folder, or an error while listing it, throws and leaves folder_
    // unchanged. Unreadable patch files are only collected in the list that is returned.
    MakeFolder(folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        int address = 0;
        char blank = 0;
        if (entry.path().extension() != ".pch" || std::sscanf(file.c_str(), "%d%c", &address, &blank) != 2 ||
            blank != ' ') {
            // Other files and folders are the user's own; a named pipe, a
            // device or a socket there is told, with what it is.
            struct stat st { };
            if (stat(entry.path().c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
                failed.push_back("skipped " + entry.path().string() + ": it is " + KindAt(st) + ", not a file");
            continue;
        }
        // "212 Lead.pch" gives bank 212 / 100 - 1 = 1 and location 212 % 100 - 1 = 11. An address
        // outside the flash is skipped without a word.
        const int bank = address / 100 - 1, location = address % 100 - 1;
        if (!Valid(bank, location))
            continue;
        try {
            SimPatch patch = ReadPatchFile(entry.path());
            // The name comes from the file name, between the first space and ".pch" (hence the 5):
            // "105 Warm Pad.pch" gives "Warm Pad".
            patch.name = FlashName(file.substr(file.find(' ') + 1, file.size() - file.find(' ') - 5));
            banks_[bank][location] = patch;
        } catch (const std::exception& error) {
            failed.push_back(error.what());
        }
    }
    folder_ = folder;
    return failed;
}

// Lists the names of the occupied locations from the given address on, starting from bank 0 when
// the bank is negative, with at most kNamesPerDump names. It returns true after the closing 4 when
// it reached the end, and false when the list was cut off.
bool CSimFlash::WriteDataDump(CSimBitWriter& out, int bank, int location) const
{
    out.Byte(0x16);
    out.Byte(1); // more: a scan answer
    // curBank and curLocation follow where the reader's address stands after each name. A name at
    // that address needs no address bytes.
    int curBank = 0, curLocation = 0, listed = 0, lastBank = 0, lastLocation = 0;
    for (int b = bank < 0 ? 0 : bank; b < Banks(); ++b) {
        for (int l = b == bank ? location : 0; l < kLocations; ++l) {
            if (l < 0 || !banks_[b][l])
                continue;
            if (listed == kNamesPerDump) {
                // Leave the reader's address on the last name, so that the
                // scan goes on right behind it.
                out.Byte(3);
                out.Byte(static_cast<unsigned>(lastBank));
                out.Byte(static_cast<unsigned>(lastLocation));
                out.Byte(5);
                return false;
            }
            // Names at bank 0, locations 0 and 1, write no address. A name next at location 5
            // writes 1, 5. A name at bank 1, location 0 writes 3, 1, 0.
            if (b != curBank) {
                out.Byte(3);
                out.Byte(static_cast<unsigned>(b));
                out.Byte(static_cast<unsigned>(l));
            } else if (l != curLocation) {
                out.Byte(1);
                out.Byte(static_cast<unsigned>(l));
            }
            out.Text16(FlashName(banks_[b][l]->name));
            curBank = b;
            // The address moves one location on after a name but stays on the last location of a
            // bank.
            curLocation = l < kLocations - 1 ? l + 1 : l;
            lastBank = b;
            lastLocation = l;
            ++listed;
        }
    }
    out.Byte(4);
    return true;
}

void CSimFlash::WriteLocationUpdate(CSimBitWriter& out, int bank, int location) const
{
    if (const SimPatch* patch = At(bank, location)) {
        out.Byte(0x16);
        out.Byte(0); // more 0: not part of a scan
        out.Byte(3);
        out.Byte(static_cast<unsigned>(bank));
        out.Byte(static_cast<unsigned>(location));
        out.Text16(FlashName(patch->name));
        out.Byte(5);
    } else {
        // An empty location, or an address outside the flash, is sent as 0x15 with its address.
        out.Byte(0x15);
        out.Byte(static_cast<unsigned>(bank));
        out.Byte(static_cast<unsigned>(location));
    }
    WriteUsage(out);
}

void CSimFlash::WriteUsage(CSimBitWriter& out) const
{
    const int usage = Usage();
    out.Byte(0x13);
    // Usage in two 7-bit bytes, low byte first: 1000 gives 0x68, then 7 (7 × 128 + 104).
    out.Byte(static_cast<unsigned>(usage & 0x7F));
    out.Byte(static_cast<unsigned>(usage >> 7));
}

} // namespace sim
