/*
 * Parses an update image from a byte buffer into a CUpdateFile. A local cursor walks the header
 * fields in order. Running past the end raises XCorruptUpdateFile with a reason that gives the
 * size, while malformed but complete data raises one without a reason. Read checks the magic, the
 * model, the version bytes, the comment and the payload length, then copies the payload.
 * ReadDumpFile first loads the file with a size cap.
 */
#include "updater/image/UpdateFile.h"

#include "updater/image/OsVersion.h"
#include "updater/image/UpdateErrors.h"
#include "updater/support/TextCopy.h"
#include "updater/support/WholeFile.h"

#include <algorithm>
#include <new>
#include <numeric>

namespace NSBootwren {

namespace {

// Reads the fields in order; every read past the end is a corrupt image.
class CImageReader {
public:
    CImageReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) { }

    bool AtEnd() const { return position_ >= size_; }
    void RequireMore() const
    {
        if (AtEnd())
            ThrowCut();
    }
    // The image ends before its last field does.
    [[noreturn]] void ThrowCut() const
    {
        // For example, a 40-byte image that ends inside a field gives "It is cut at 40 bytes."
        throw XCorruptUpdateFile(size_ == 0 ? "It is empty." : "It is cut at " + std::to_string(size_) + " bytes.");
    }

    // A NUL-terminated text inside the image, without CR, under 1,000 bytes.
    std::string Text()
    {
        const auto* begin = bytes_ + position_;
        const auto* end = bytes_ + size_;
        const auto* nul = std::find(begin, end, uint8_t{0});
        const size_t length = static_cast<size_t>(nul - begin);
        // With no NUL left, a run shorter than the limit could be a text that was cut short. For
        // example, 50 bytes without a NUL count as cut. A run of 1,000 or more bytes is corrupt
        // whatever follows.
        if (nul == end && length < CUpdateFile::kTextFieldLimit)
            ThrowCut();
        if (nul == end || length >= CUpdateFile::kTextFieldLimit || std::find(begin, nul, uint8_t{'\r'}) != nul)
            throw XCorruptUpdateFile();
        // length is below 1,000 here, so the text and its terminator fit the buffer.
        char buffer[CUpdateFile::kTextFieldLimit];
        CopyTextExpandingCR(std::string_view(reinterpret_cast<const char*>(begin), length), buffer, sizeof buffer);
        // The +1 steps past the NUL.
        position_ += length + 1;
        return buffer;
    }

    uint8_t Byte()
    {
        RequireMore();
        return bytes_[position_++];
    }

    uint32_t Word32()
    {
        // position_ never passes size_, since each step checks first, so this subtraction cannot
        // wrap.
        if (size_ - position_ < 4)
            ThrowCut();
        const uint8_t* p = bytes_ + position_;
        position_ += 4;
        // Little-endian, so the bytes 0x01 0x02 0x00 0x00 give 0x0201, which is 513.
        return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }

    size_t Remaining() const { return size_ - position_; }
    const uint8_t* Here() const { return bytes_ + position_; }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t position_ = 0;
};

} // namespace

CUpdateFile::CUpdateFile(uint8_t major, uint8_t minor, uint8_t build, std::string comment, CModelHolder model,
                         std::vector<uint8_t> payload)
    : major_(major), minor_(minor), build_(build), comment_(std::move(comment)), model_(std::move(model)),
      payload_(std::move(payload))
{ }

std::unique_ptr<CUpdateFile> CUpdateFile::ReadDumpFile(const NSHarrowen::CFileSpec& file)
{
    const std::vector<uint8_t> bytes = ReadWholeFile(file, kMaxDumpFileBytes);
    // ReadWholeFile reads only a little past the cap, so a size above it marks the file as too
    // large without reading all of it.
    if (bytes.size() > kMaxDumpFileBytes)
        throw XDumpFileTooLarge();
    return Read(bytes.data(), bytes.size());
}

std::unique_ptr<CUpdateFile> CUpdateFile::Read(const uint8_t* bytes, size_t size)
{
    try {
        CImageReader reader(bytes, size);
        // Only what begins as an image can be one cut short.
        const std::string_view magic(kMagic, std::char_traits<char>::length(kMagic) + 1);
        // A buffer shorter than the magic with its NUL, such as its first 10 bytes, counts as cut
        // only if it matches the magic so far.
        if (size < magic.size() && std::equal(bytes, bytes + size, magic.begin()))
            reader.ThrowCut();
        // After the bytes match, reader.Text() reads the magic again so that the cursor moves past
        // it.
        if (size < magic.size() || !std::equal(magic.begin(), magic.end(), bytes) || reader.Text() != kMagic)
            throw XCorruptUpdateFile();
        reader.RequireMore();
        CModelHolder model(reader.Text()); // an unknown model is reported before the rest is read
        const uint8_t major = reader.Byte();
        const uint8_t minor = reader.Byte();
        const uint8_t build = reader.Byte();
        reader.RequireMore();
        std::string comment = reader.Text();
        reader.RequireMore();
        const uint32_t length = reader.Word32();
        // An image without a system would have the synthesizer store nothing.
        if (reader.Remaining() < length)
            reader.ThrowCut();
        if (length == 0 || reader.Remaining() != length)
            throw XCorruptUpdateFile();
        std::vector<uint8_t> payload(reader.Here(), reader.Here() + length);
        return std::unique_ptr<CUpdateFile>(
            new CUpdateFile(major, minor, build, std::move(comment), std::move(model), std::move(payload)));
    } catch (const std::bad_alloc&) {
        // Every bad_alloc, including the one from the payload copy, leaves Read as the framework's
        // XOutOfMemory.
        throw NSHarrowen::XOutOfMemory();
    }
}

uint32_t CUpdateFile::GetVersion() const
{
    return PackOsVersion(major_, minor_, build_);
}

std::string CUpdateFile::GetVersionText() const
{
    return FormatOsVersion(major_, minor_, build_);
}

uint32_t CUpdateFile::Checksum() const
{
    return std::accumulate(payload_.begin(), payload_.end(), uint32_t{0},
                           [](uint32_t sum, uint8_t byte) { return sum + byte; });
}

} // namespace NSBootwren
