/*
 * Reads and writes a patch list, a text file of patch file names listed by position. A number line
 * opens every run of names, the first included, and each name takes the position after the one
 * before it. Write builds the lines in a CSectionedTextFile and saves them in one piece. Read
 * loads the file whole, rebuilds the positions and pads the result to kPositions entries, with an
 * empty name standing for an empty position. Both return false with the message left in failure_,
 * which each call clears first.
 */
#include "synth/files/PatchListFile.h"

#include "framework/base/Exceptions.h"
#include "synth/files/PatchFileTypes.h"
#include "synth/files/SectionedTextFile.h"
#include "synth/files/XFileBase.h"

#include <algorithm>
#include <new>
#include <optional>

namespace {

// A list file is corrupt; reported as its own text.
struct XListCorrupt { };

// Rejects a name that has a path part (slash, backslash or colon), and the two directory names.
bool IsPlainFileName(const std::string& name)
{
    return name.find_first_of("/\\:") == std::string::npos && name != "." && name != "..";
}

// A position line: a decimal number with blanks around it, or none.
std::optional<uint32_t> ParsePosition(const std::string& line)
{
    // Parsed in a text file of its own so the same number rules apply: blanks, tabs, CR and LF are
    // skipped on both sides, while a sign, trailing text or a value past 32 bits gives nullopt.
    CSectionedTextFile text;
    text.SetText(line);
    const uint32_t value = text.ReadUnsigned();
    if (text.Failed() || !text.AtEnd())
        return std::nullopt;
    return value;
}

} // namespace

bool CPatchListFile::Failed(const char* text)
{
    failure_ = text;
    return false;
}

bool CPatchListFile::Write(const NSHarrowen::CFileSpec& spec, const std::vector<std::string>& entries)
{
    failure_.clear();
    // A list of empty positions only would name no file at all.
    if (std::all_of(entries.begin(), entries.end(), [](const std::string& name) { return name.empty(); }))
        return Failed("No patches to upload.");
    CSectionedTextFile file;
    int32_t position = 1;
    // Starting true gives the first name a number line. Entries {"a.pch", "", "", "b.pch"} give
    // the lines "1 ", "a.pch", "4 ", "b.pch".
    bool gap = true;
    for (const std::string& name : entries) {
        if (name.empty()) {
            gap = true;
        } else {
            if (gap) {
                file.WriteSigned(position);
                file.WriteNewline();
            }
            gap = false;
            file.WriteLine(name);
        }
        ++position;
    }
    try {
        file.OpenForWrite(spec, kEditorCreatorCode, kFileTypePatchList.type);
        file.WriteAll();
        file.CloseFile();
    } catch (const XFileBase& error) {
        failure_ = "Could not write list file (" + error.GetText() + ")";
        return false;
    }
    return true;
}

bool CPatchListFile::Read(const NSHarrowen::CFileSpec& spec, std::vector<std::string>& entries)
{
    failure_.clear();
    entries.clear();
    CSectionedTextFile file;
    try {
        file.OpenForRead(spec);
        file.ReadAll();
    } catch (const XFileBase&) {
        return Failed("Can't read dump file");
    }
    file.CloseFile();
    try {
        std::string line;
        // Once kPositions entries are filled, the lines after them are not read.
        while (entries.size() < kPositions && file.ReadLine(line)) {
            if (line.empty())
                continue;
            if (line.find(".pch") != std::string::npos) {
                if (!IsPlainFileName(line))
                    throw XListCorrupt();
                entries.push_back(line);
                continue;
            }
            const auto position = ParsePosition(line);
            // A number must point past the entries already filled, so it can neither go back nor
            // repeat. After "1 ", "a.pch" and "4 ", the entries are a.pch and two empty positions.
            if (!position || *position < entries.size() + 1 || *position > kPositions)
                throw XListCorrupt();
            entries.resize(*position - 1);
        }
    } catch (const XListCorrupt&) {
        entries.clear();
        return Failed("List file corrupt");
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const NSHarrowen::XOutOfMemory&) {
        throw;
    } catch (const std::exception&) {
        entries.clear();
        return Failed("Can't parse list file");
    }
    entries.resize(kPositions);
    return true;
}
