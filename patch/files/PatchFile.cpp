/*
 * Reads and writes patch files. Reading loads the whole file into memory, closes it, and lets
 * ReadPatchFileVersion pick the format: a 2.10 file goes through ConvertPatchFile210's Convert and
 * then ConvertMaps, a 3.0 file through CPatchFileReader, and both fill a CPatchFileDumps that is
 * then moved into the content. Writing builds every section in memory through CPatchFileWriter
 * before the file is opened.
 */
#include "patch/files/PatchFile.h"

#include "framework/base/Utf8.h"
#include "patch/files/ConvertPatchFile210.h"
#include "patch/files/PatchFileDumps.h"
#include "patch/files/PatchFileReader.h"
#include "patch/files/PatchFileWriter.h"
#include "synth/files/PatchFileTypes.h"
#include "synth/files/SectionedTextFile.h"

namespace {

constexpr std::string_view kVersion210 = "Version=Vesk Kandrel patch 2.10";
constexpr size_t kMaxVersionMessage = 64;

// What the refusal names as the version: the text after the first "patch",
// or after the "=" when the line has no "patch".
std::string_view VersionText(std::string_view line)
{
    // For "Version=X patch 4.0" the result is " 4.0", keeping the blank after "patch"; a line with
    // neither "patch" nor '=' is named whole.
    const size_t patch = line.find("patch");
    if (patch != std::string_view::npos)
        return line.substr(patch + 5);
    const size_t equals = line.find('=');
    return equals == std::string_view::npos ? line : line.substr(equals + 1);
}

// Control characters in the version text are named, not put into the
// message as they are: a stray carriage return would break its line, a NUL
// would end it.
std::string Visible(std::string_view text)
{
    static constexpr const char* kNames[] = {
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",  "VT",  "FF", "CR", "SO", "SI",
        "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS", "GS", "RS", "US"};
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Tab is kept as it is; other bytes below 0x20 become their name in angle brackets, so
        // "3.0\r" shows as "3.0<CR>".
        if (byte < 0x20 && c != '\t')
            shown += std::string("<") + kNames[byte] + ">";
        else if (byte == 0x7F)
            shown += "<DEL>";
        else
            shown += c;
    }
    return shown;
}

} // namespace

EPatchFileVersion ReadPatchFileVersion(CSectionedTextFile& file)
{
    std::string line;
    // Lines before the first one holding "Version" are skipped; running out of lines gives kNone,
    // which the caller reports as an unknown file.
    do {
        if (!file.ReadLine(line))
            return EPatchFileVersion::kNone;
    } while (line.find("Version") == std::string::npos);
    // Trailing blanks and tabs are dropped first; the 3.0 line must then match the writer's line
    // exactly, while 2.10 needs only the known prefix.
    const size_t end = line.find_last_not_of(" \t");
    line.resize(end == std::string::npos ? 0 : end + 1);
    if (line.starts_with(kVersion210))
        return EPatchFileVersion::kVersion210;
    if (line == CPatchFileWriter::kVersionLine)
        return EPatchFileVersion::kVersion30;
    std::string message = "File format is not supported: ";
    message += Visible(VersionText(line));
    message += ". Convert in editor V2.10";
    message.resize(NSHarrowen::Utf8CutLength(message, kMaxVersionMessage));
    throw XFileBase(message, XFileBase::kFileError);
}

void ReadPatchFile(const NSHarrowen::CFileSpec& spec, CPatchFileContent& content)
{
    CSectionedTextFile file;
    file.OpenForRead(spec);
    file.ReadAll();
    file.CloseFile();
    // The file is already closed: all parsing works on the text held in memory.
    const EPatchFileVersion version = ReadPatchFileVersion(file);
    if (version == EPatchFileVersion::kNone)
        throw XFileBase("File format is not a known Kandrel file", XFileBase::kFileError);

    CPatchFileDumps dumps;
    std::string notes;
    bool broken = false;
    // Convert comes first because ConvertMaps uses the modules and cables it collected.
    if (version == EPatchFileVersion::kVersion210) {
        ConvertPatchFile210 converter(file);
        converter.Convert(dumps, notes);
        converter.ConvertMaps(dumps);
        broken = converter.IsBroken();
    } else {
        CPatchFileReader reader(file, dumps);
        reader.ReadAll(notes);
        broken = reader.IsBroken();
    }
    dumps.MoveTo(content.dumps);
    content.notes = std::move(notes);
    // A broken file does not throw here: the dumps read so far are kept and the error waits in
    // pendingError.
    if (broken)
        content.pendingError = XFileBase::Corrupt();
}

void WritePatchFile(const NSHarrowen::CFileSpec& spec, const CMoleculePacket& dumps, const std::string& notes,
                    platform::Replacing replacing)
{
    CSectionedTextFile file;
    CPatchFileWriter writer(file);
    for (const CMolecule* molecule : dumps)
        molecule->WriteToPatchFile(writer);
    writer.WriteNotesSection(notes);
    // The file is opened only after every molecule and the notes have been written into memory, so
    // an error while building sections never reaches the disk.
    file.OpenForWrite(spec, kEditorCreatorCode, kFileTypePatch.type, replacing);
    file.WriteAll();
    file.CloseFile();
}
