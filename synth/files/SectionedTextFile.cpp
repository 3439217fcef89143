/*
 * Keeps a file's text in memory with a read position, a write position and a failed flag. ReadAll
 * loads the whole file through Put and the readers walk it, or the writers append through Put and
 * WriteAll saves the text in one call. Open, read and write errors from the framework become
 * XFileBase carrying the system's cause, while out-of-memory errors pass through unchanged. Every
 * reader checks the shared failed flag first, so after one failed read the later reads yield
 * nothing until the flag is cleared.
 */
#include "synth/files/SectionedTextFile.h"

#include "framework/base/Exceptions.h"
#include "framework/files/FileSpec.h"
#include "framework/files/OpenFile.h"
#include "framework/files/SizeText.h"
#include "synth/files/XFileBase.h"

#include <charconv>
#include <limits>
#include <utility>

namespace {

// CR and LF count as blanks, so the number and word readers cross line ends.
bool IsBlankSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A four-character code as the 32-bit number the platform's files take.
uint32_t FourCharCode(std::string_view code)
{
    // The first character goes in the top byte, and a shorter code is padded with blanks: "ab" is
    // taken as "ab  ". Characters past the fourth are ignored.
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<uint8_t>(i < code.size() ? code[i] : ' ');
    return value;
}

// The words of a failure, with the system's cause after them where it gave one.
XFileBase FileError(std::string words, const std::string& cause)
{
    // An empty cause leaves the words alone. The error is returned, and the caller throws it.
    if (!cause.empty())
        words += ": " + cause;
    return XFileBase(std::move(words), XFileBase::kFileError);
}

std::string SectionTag(std::string_view prefix, std::string_view name)
{
    // With the prefix "[" this gives "[name]", and with "[/" it gives "[/name]".
    std::string tag(prefix);
    tag += name;
    tag += ']';
    return tag;
}

} // namespace

CSectionedTextFile::CSectionedTextFile() = default;

CSectionedTextFile::~CSectionedTextFile() = default;

void CSectionedTextFile::Rewind()
{
    read_ = 0;
    write_ = 0;
    failed_ = false;
}

void CSectionedTextFile::OpenForRead(const NSHarrowen::CFileSpec& spec)
{
    try {
        file_ = std::make_unique<NSHarrowen::COpenFile>(spec);
    } catch (const NSHarrowen::XOutOfMemory&) {
        throw;
    } catch (const NSHarrowen::XMediaBase& error) {
        throw FileError("Can't Open file", error.GetCause());
    } catch (const NSHarrowen::XBase&) {
        throw FileError("Can't Open file", {});
    }
}

void CSectionedTextFile::OpenForWrite(const NSHarrowen::CFileSpec& spec, std::string_view creator,
                                      std::string_view type, platform::Replacing replacing)
{
    // Kept because WriteAll can meet a taken name too, and RethrowNameTaken decides by this
    // setting.
    replacing_ = replacing;
    try {
        file_ = std::make_unique<NSHarrowen::COpenFile>(spec, FourCharCode(creator), FourCharCode(type), replacing);
    } catch (const NSHarrowen::XOutOfMemory&) {
        throw;
    } catch (const NSHarrowen::XFileExists& error) {
        RethrowNameTaken(error);
    } catch (const NSHarrowen::XWrite& error) {
        throw FileError("Can't Write file", error.GetCause());
    } catch (const NSHarrowen::XMediaBase& error) {
        throw FileError("Can't Create file", error.GetCause());
    } catch (const NSHarrowen::XBase&) {
        throw FileError("Can't Create file", {});
    }
}

void CSectionedTextFile::ReadAll()
{
    if (!file_)
        throw FileError("Can't Read file", {});
    // Read as far as it goes, one byte past the limit: the size the system
    // tells may be none (a file of /proc) or beyond any number of 32 bits.
    std::string buffer(kMaxReadSize + 1, '\0');
    uint32_t size = 0;
    try {
        size = file_->ReadUpTo(kMaxReadSize + 1, buffer.data());
    } catch (const NSHarrowen::XOutOfMemory&) {
        throw;
    } catch (const NSHarrowen::XMediaBase& error) {
        throw FileError("Can't Read file", error.GetCause());
    } catch (const NSHarrowen::XBase&) {
        throw FileError("Can't Read file", {});
    }
    // A file larger than the limit fills all kMaxReadSize + 1 bytes. A 300000-byte file reads
    // 262145 bytes and is reported as over the limit.
    if (size == 0 || size > kMaxReadSize) {
        // Short enough to stand whole in an alert.
        const std::string why = size == 0 ? "It is empty." : "It is over " + NSHarrowen::SizeText(kMaxReadSize) + ".";
        throw XFileBase("File format or Alias is not a Kandrel file! " + why, XFileBase::kFileError);
    }
    buffer.resize(size);
    // Put cuts the text at the write position before appending, so the file replaces any text from
    // there on. The read position does not move.
    Put(buffer);
}

void CSectionedTextFile::WriteAll()
{
    try {
        if (!file_)
            throw NSHarrowen::XWrite();
        file_->Write(static_cast<uint32_t>(text_.size()), text_.data());
        file_->Commit();
    } catch (const NSHarrowen::XOutOfMemory&) {
        throw;
    } catch (const NSHarrowen::XFileExists& error) {
        RethrowNameTaken(error);
    } catch (const NSHarrowen::XMediaBase& error) {
        throw FileError("Can't Write file", error.GetCause());
    } catch (const NSHarrowen::XBase&) {
        throw FileError("Can't Write file", {});
    }
}

// Called from a handler of the name taken: a save that may replace nothing
// finds another name (the exception goes on as it came); where the user
// chose the file, it is a failed write like any other.
void CSectionedTextFile::RethrowNameTaken(const NSHarrowen::XFileExists& error) const
{
    if (replacing_ == platform::Replacing::kNever)
        throw;
    throw FileError("Can't Write file", error.GetCause());
}

void CSectionedTextFile::CloseFile()
{
    file_.reset();
}

void CSectionedTextFile::SetText(std::string text)
{
    text_ = std::move(text);
    // The write position goes to the end, so later writes append, and reading starts again from
    // the start.
    write_ = text_.size();
    read_ = 0;
    failed_ = false;
}

// ---- writing

void CSectionedTextFile::Put(std::string_view text)
{
    // After Rewind the write position is below the text's end, so the text is cut there first.
    // Text "abc", then Rewind and Put("x"), gives "x".
    if (write_ < text_.size())
        text_.resize(write_);
    text_ += text;
    write_ = text_.size();
}

void CSectionedTextFile::WriteSectionBegin(std::string_view name)
{
    WriteLine(SectionTag("[", name));
}

void CSectionedTextFile::WriteSectionEnd(std::string_view name)
{
    WriteLine(SectionTag("[/", name));
}

void CSectionedTextFile::WriteLine(std::string_view text)
{
    Put(text);
    WriteNewline();
}

void CSectionedTextFile::WriteNewline()
{
    Put("\r\n");
}

void CSectionedTextFile::WriteText(std::string_view text)
{
    Put(text);
}

void CSectionedTextFile::WriteUnsigned(uint32_t value)
{
    char digits[16];
    // The largest output is "-2147483648" plus the blank, 12 characters, so 16 always holds it.
    // The value 42 is written as "42 ".
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    *end = ' ';
    Put(std::string_view(digits, static_cast<size_t>(end - digits) + 1));
}

void CSectionedTextFile::WriteSigned(int32_t value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    *end = ' ';
    Put(std::string_view(digits, static_cast<size_t>(end - digits) + 1));
}

// ---- reading

bool CSectionedTextFile::Fail()
{
    failed_ = true;
    return false;
}

void CSectionedTextFile::SkipBlankSpace()
{
    while (read_ < text_.size() && IsBlankSpace(text_[read_]))
        ++read_;
}

bool CSectionedTextFile::ReadNumber(int64_t& value, bool allowSign)
{
    if (failed_)
        return false;
    SkipBlankSpace();
    size_t at = read_;
    bool negative = false;
    // The sign is taken only when allowSign is set. "+5" gives 5, "-0" gives 0.
    if (allowSign && at < text_.size() && (text_[at] == '-' || text_[at] == '+')) {
        negative = text_[at] == '-';
        ++at;
    }
    const size_t digitsStart = at;
    uint64_t magnitude = 0;
    while (at < text_.size() && text_[at] >= '0' && text_[at] <= '9') {
        magnitude = magnitude * 10 + static_cast<uint64_t>(text_[at] - '0');
        // Stops once the magnitude passes 4294967295, so the 64-bit sum cannot overflow. A failure
        // leaves the read position at the token, after the skipped blanks.
        if (magnitude > std::numeric_limits<uint32_t>::max())
            return Fail();
        ++at;
    }
    // A sign without digits, or a non-digit, fails. Digits followed by letters, as in "12ab", give
    // 12 and leave "ab" to read.
    if (at == digitsStart)
        return Fail();
    read_ = at;
    value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

int32_t CSectionedTextFile::ReadSigned()
{
    int64_t value = 0;
    if (!ReadNumber(value, true))
        return 0;
    // ReadNumber accepts magnitudes up to 32 bits, so "-2147483649" gets here and fails; Fail's
    // false becomes 0.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return Fail();
    return static_cast<int32_t>(value);
}

uint32_t CSectionedTextFile::ReadUnsigned()
{
    int64_t value = 0;
    // No sign is taken, so "-1" fails the stream and gives 0.
    return ReadNumber(value, false) ? static_cast<uint32_t>(value) : 0;
}

bool CSectionedTextFile::ReadBool()
{
    int64_t value = 0;
    if (!ReadNumber(value, true))
        return false;
    if (value != 0 && value != 1)
        return Fail();
    return value == 1;
}

uint8_t CSectionedTextFile::ReadUShortByte()
{
    int64_t value = 0;
    if (!ReadNumber(value, false))
        return 0;
    // 65535 gives 255, 300 gives 44, and 65536 fails the stream.
    if (value > std::numeric_limits<uint16_t>::max())
        return Fail();
    return static_cast<uint8_t>(value & 0xFF);
}

uint8_t CSectionedTextFile::ReadLowByte()
{
    return static_cast<uint8_t>(ReadSigned() & 0xFF);
}

std::string CSectionedTextFile::ReadWord()
{
    if (failed_)
        return {};
    SkipBlankSpace();
    const size_t start = read_;
    // At the end of the text, or at blanks that run to it, no word is found and the stream fails.
    while (read_ < text_.size() && !IsBlankSpace(text_[read_]))
        ++read_;
    if (read_ == start) {
        Fail();
        return {};
    }
    return text_.substr(start, read_ - start);
}

bool CSectionedTextFile::ReadLine(std::string& out)
{
    std::string line;
    if (!ReadWholeLine(line))
        return false;
    size_t start = 0;
    // The trailing CR is already gone. "\r 1 \r\n" comes out as "1 ".
    if (start < line.size() && line[start] == '\r')
        ++start;
    if (start < line.size() && line[start] == ' ')
        ++start;
    out.assign(line, start);
    return true;
}

bool CSectionedTextFile::ReadWholeLine(std::string& out)
{
    // Asking for a line past the end sets the failed state, so a loop over ReadLine leaves the
    // stream failed when the lines run out.
    if (failed_ || read_ >= text_.size())
        return Fail();
    size_t end = text_.find('\n', read_);
    // A last line with no LF is still returned, and the read position goes to the end.
    const size_t next = end == std::string::npos ? text_.size() : end + 1;
    if (end == std::string::npos)
        end = text_.size();
    std::string_view line(text_.data() + read_, end - read_);
    read_ = next;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    out.assign(line);
    return true;
}

bool CSectionedTextFile::SeekSection(std::string_view name)
{
    const size_t start = read_;
    if (!failed_) {
        const std::string tag = SectionTag("[", name);
        std::string line;
        while (ReadLine(line)) {
            // Compared after ReadLine's trimming, so a line " [name]" with one leading blank also
            // matches.
            if (line == tag)
                return true;
        }
    }
    failed_ = false;
    read_ = start;
    return false;
}

bool CSectionedTextFile::MatchSectionEnd(std::string_view name)
{
    if (!AtSectionEnd())
        return false;
    std::string line;
    // The whole trimmed line must match, so "[/name] x" or the opening of another section gives
    // false, with that line consumed.
    return ReadLine(line) && line == SectionTag("[/", name);
}

bool CSectionedTextFile::AtSectionEnd()
{
    if (failed_)
        return false;
    SkipBlankSpace();
    // True for any line that starts with "[" after blanks, an opening tag as much as a closing
    // one.
    return read_ < text_.size() && text_[read_] == '[';
}

bool CSectionedTextFile::AtEnd()
{
    if (failed_)
        return false;
    SkipBlankSpace();
    // Consumes the trailing blanks, which lets ParsePosition reject a number with other text after
    // it.
    return read_ >= text_.size();
}

bool CSectionedTextFile::ReadLastLineOfSection(std::string& out)
{
    // Lines "a", "b", "[/x]" give "b" and leave the read position at "[/x]". When the text ends
    // with no "[" line, ReadLine fails the stream, so the result is false even though out holds
    // the last line.
    out.clear();
    if (!AtSectionEnd()) {
        std::string line;
        while (ReadLine(line)) {
            out = line;
            if (AtSectionEnd())
                break;
        }
    }
    // Reached when a "[" line stands first, or when the last line before it was empty after
    // trimming. That "[" line itself is then read.
    if (out.empty())
        ReadLine(out);
    return !failed_;
}

bool CSectionedTextFile::ReadThrough(char delimiter, std::string& out)
{
    if (failed_)
        return false;
    // Reading "a,b" through ',' gives "a" and leaves the read position at "b". Without the
    // delimiter, the read position goes to the end.
    const size_t at = text_.find(delimiter, read_);
    if (at == std::string::npos) {
        read_ = text_.size();
        return Fail();
    }
    out.assign(text_, read_, at - read_);
    read_ = at + 1;
    return true;
}

std::string CSectionedTextFile::ReadRestOfLine()
{
    if (failed_)
        return {};
    // Blanks are not skipped. At the end of the text the result is empty and the stream does not
    // fail.
    const size_t end = text_.find_first_of("\r\n", read_);
    const size_t stop = end == std::string::npos ? text_.size() : end;
    std::string rest = text_.substr(read_, stop - read_);
    read_ = stop;
    return rest;
}
