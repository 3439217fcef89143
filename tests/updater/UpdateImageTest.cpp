// The update image reader, fed with synthetic images (tests/updater/support).

#include "framework/base/Exceptions.h"
#include "framework/files/FileSpec.h"
#include "tests/support/TempDir.h"
#include "tests/updater/support/SyntheticImages.h"
#include "updater/image/KandrelModel.h"
#include "updater/image/OsVersion.h"
#include "updater/image/PebixKandrel.h"
#include "updater/image/UpdateErrors.h"
#include "updater/image/UpdateFile.h"
#include "updater/support/TextCopy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <numeric>
#include <string>
#include <thread>
#include <typeinfo>

using namespace NSBootwren;
using updatertest::SyntheticImage;

namespace {

// Feeds CUpdateFile synthetic images from updatertest, whole, cut short or with one field spoiled,
// and checks the model, version, comment, payload and payload sum it reads, or the exception it
// throws. The two Parse overloads let a test pass raw bytes or a SyntheticImage, which is
// serialized through Bytes first. One test swaps the image file for another on a second thread
// while it is read, and counts any read that yields neither image. The remaining tests cover
// version texts, model lookup by name, update warnings and the CR-expanding text copy.
std::unique_ptr<CUpdateFile> Parse(const std::vector<uint8_t>& bytes)
{
    return CUpdateFile::Read(bytes.data(), bytes.size());
}

std::unique_ptr<CUpdateFile> Parse(const SyntheticImage& image)
{
    return Parse(image.Bytes());
}

TEST(UpdateImage, FullSizeImageParsesToItsModelVersionAndPayload)
{
    const SyntheticImage image = updatertest::FullSizeSyntheticImage();
    const std::vector<uint8_t> bytes = image.Bytes();
    // The file and payload sizes differ by 49 bytes, the fields that come before the payload in
    // this image.
    ASSERT_EQ(bytes.size(), 354065u);
    const auto file = Parse(bytes);
    EXPECT_EQ(file->GetModel().DisplayName(), "Vesk Pebix Kandrel");
    EXPECT_EQ(file->GetVersion(), 0x030300u);
    EXPECT_EQ(file->GetVersionText(), "V3.03");
    EXPECT_EQ(file->GetComment(), "");
    ASSERT_EQ(file->GetPayloadSize(), 354016u);
    EXPECT_TRUE(std::equal(image.payload.begin(), image.payload.end(), file->GetPayload()));
    EXPECT_EQ(file->Checksum(), std::accumulate(image.payload.begin(), image.payload.end(), 0u));
}

TEST(UpdateImage, SmallImagesOfEveryPacketEdgeParse)
{
    // The sizes are one byte, then 111, 112 and 113, one byte either side of 112, and 225, one
    // byte past two such packets.
    for (size_t size : {1u, 111u, 112u, 113u, 225u}) {
        SCOPED_TRACE(size);
        const SyntheticImage image = updatertest::SmallSyntheticImage(size, "Kandrel");
        const auto file = Parse(image);
        EXPECT_EQ(file->GetModel().DisplayName(), "Vesk Kandrel");
        EXPECT_EQ(file->GetComment(), "Synthetic test image");
        ASSERT_EQ(file->GetPayloadSize(), size);
        EXPECT_TRUE(std::equal(image.payload.begin(), image.payload.end(), file->GetPayload()));
    }
}

TEST(UpdateImage, PayloadSumCountsBytesAsUnsignedAndWraps)
{
    SyntheticImage image;
    image.payload = {0x80, 0xFF, 0x01};
    // Read as unsigned, 0x80 + 0xFF + 0x01 = 0x180; read as signed bytes the sum would be -128 - 1
    // + 1.
    EXPECT_EQ(Parse(image)->Checksum(), 0x180u);
    // 2^24 + 1 bytes of 0xFF: 0xFF * (2^24 + 1) taken modulo 2^32.
    image.payload.assign((1u << 24) + 1, 0xFF);
    EXPECT_EQ(Parse(image)->Checksum(), static_cast<uint32_t>(0xFFull * ((1u << 24) + 1)));
}

struct CorruptCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

// Takes the vector by value and keeps its first size bytes, so the shared good image is left
// whole.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

TEST(UpdateImage, DamagedImagesAreCorrupt)
{
    const SyntheticImage good = updatertest::SmallSyntheticImage(20);
    // Each case gets its own copy of the good image, changed before it is serialized, so no change
    // carries over to the next case.
    auto with = [&](auto change) {
        SyntheticImage image = good;
        change(image);
        return image.Bytes();
    };
    // magic 27 + "Pebix Kandrel" 14: the build byte is at 43.
    const size_t afterBuild = 27 + 14 + 3;
    std::vector<uint8_t> crInModel = good.Bytes();
    // Offset 29 is two bytes past the 27-byte magic, inside the model name; the CR is written into
    // the serialized bytes.
    crInModel[27 + 2] = '\r';
    const std::vector<CorruptCase> cases = {
        {"empty", {}},
        {"magic one longer", with([](SyntheticImage& i) { i.magic += " "; })},
        {"magic one shorter", with([](SyntheticImage& i) { i.magic.pop_back(); })},
        {"magic without its NUL", Cut(good.Bytes(), 26)},
        {"ends after the magic", Cut(good.Bytes(), 27)},
        {"ends after the build byte", Cut(good.Bytes(), afterBuild)},
        {"ends inside the comment", Cut(good.Bytes(), afterBuild + 3)},
        {"ends inside the length", Cut(good.Bytes(), afterBuild + 21 + 2)},
        {"length one more", with([](SyntheticImage& i) { i.lengthDelta = 1; })},
        {"length one less", with([](SyntheticImage& i) { i.lengthDelta = -1; })},
        {"length far beyond", with([](SyntheticImage& i) { i.lengthDelta = 0x7FFFFFFF; })},
        // No system to send: the synthesizer would be asked to store nothing.
        {"empty payload", with([](SyntheticImage& i) { i.payload.clear(); })},
        {"CR in the comment", with([](SyntheticImage& i) { i.comment = "line\rline"; })},
        {"comment of 1,000 bytes", with([](SyntheticImage& i) { i.comment.assign(1000, 'c'); })},
        {"CR in the model name", crInModel},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(Parse(c.bytes), XCorruptUpdateFile);
    }
    // A 999-byte comment still parses, while the 1,000-byte one above is corrupt, so the limit
    // falls between them.
    SyntheticImage longest = good;
    longest.comment.assign(999, 'c');
    EXPECT_EQ(Parse(longest)->GetComment().size(), 999u);
}

// The image file is swapped for another image of another size, back and
// forth as fast as the system lets it, while it is read again and again:
// each read is one whole image, never the size of one with the bytes of
// the other.
TEST(UpdateImage, AnImageSwappedWhileItIsReadIsReadWhole)
{
    const testsupport::TempDir dir;
    const std::string name = dir.File("update.dmp");
    const std::string other = dir.File("other.dmp");
    const auto write = [](const std::string& path, const SyntheticImage& image) {
        const std::vector<uint8_t> bytes = image.Bytes();
        testsupport::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
    };
    write(name, updatertest::SmallSyntheticImage(113));
    write(other, updatertest::SmallSyntheticImage(1000));
    std::atomic<bool> stop{false};
    // RENAME_EXCHANGE swaps the two names in one step, so the path always names one of the two
    // complete files.
    std::thread racer([&] {
        while (!stop)
            renameat2(AT_FDCWD, other.c_str(), AT_FDCWD, name.c_str(), RENAME_EXCHANGE);
    });
    int mixed = 0;
    std::string example;
    constexpr int kReads = 500;
    for (int read = 0; read < kReads; ++read) {
        try {
            const size_t size = CUpdateFile::ReadDumpFile(NSHarrowen::CFileSpec(name))->GetPayloadSize();
            // A size other than 113 or 1000 means one read mixed the two files; a throw is counted
            // too, and its type name is kept for the message.
            mixed += size != 113 && size != 1000;
        } catch (const std::exception& error) {
            ++mixed;
            example = typeid(error).name();
        }
    }
    // The racer only checks stop, so join would never return without it.
    stop = true;
    racer.join();
    EXPECT_EQ(mixed, 0) << "of " << kReads << " reads, e.g. " << example;
}

TEST(UpdateImage, ForeignModelNamesAreReportedByName)
{
    for (const char* name : {"Kandrel R", "Pebix", "kandrel", "Kandrel ", ""}) {
        SCOPED_TRACE(name);
        SyntheticImage image = updatertest::SmallSyntheticImage(5);
        image.model = name;
        // Any other exception escapes the loop and fails the test; the thrown name must match
        // exactly, even when it is empty or ends in a space.
        try {
            Parse(image);
            ADD_FAILURE() << "parsed";
        } catch (const XUnknownModel& e) {
            EXPECT_EQ(e.GetModelName(), name);
        }
    }
}

TEST(OsVersion, TextsOfEveryBuildRange)
{
    const struct {
        uint8_t major, minor, build;
        const char* text;
    } cases[] = {
        {3, 3, 0, "V3.03"},           {3, 10, 70, "V3.10 Beta 6"},   {2, 10, 16, "V2.10 Alpha 0"},
        {3, 0, 64, "V3.00 Beta 0"},   {3, 3, 1, "V3.03b"},           {3, 3, 15, "V3.03p"},
        {3, 9, 63, "V3.09 Alpha 47"}, {1, 2, 255, "V1.02 Beta 191"}, {127, 127, 0, "V127.127"},
    };
    // The cases mark the build ranges: 0 adds nothing, 1 to 15 add a letter (1 gives b, 15 gives
    // p), 16 to 63 give Alpha 0 to 47, and 64 to 255 give Beta 0 to 191; the minor is shown with
    // two digits.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatOsVersion(c.major, c.minor, c.build), c.text);
        // The same text must come from the packed form, so packing keeps all three bytes.
        EXPECT_EQ(FormatOsVersion(PackOsVersion(c.major, c.minor, c.build)), c.text);
    }
}

TEST(Models, NamesModelBytesAndFamilies)
{
    // Lookup is by exact name: a different case, a trailing space or a suffix finds no model.
    for (const char* name : {"kandrel", "Kandrel ", "Pebix", "PEBIX KANDREL", "Kandrel R"})
        EXPECT_EQ(CModelSpec::Create(name), nullptr) << name;
    const auto kandrel = CModelSpec::Create("Kandrel");
    const auto pebix = CModelSpec::Create("Pebix Kandrel");
    ASSERT_NE(kandrel, nullptr);
    ASSERT_NE(pebix, nullptr);
    // The Kandrel accepts model bytes 0 and 1, the Pebix Kandrel accepts 2, and neither accepts 3.
    const bool kandrelTakes[] = {true, true, false, false};
    const bool pebixTakes[] = {false, false, true, false};
    for (uint8_t b = 0; b < 4; ++b) {
        EXPECT_EQ(kandrel->AcceptsModelByte(b), kandrelTakes[b]) << int(b);
        EXPECT_EQ(pebix->AcceptsModelByte(b), pebixTakes[b]) << int(b);
    }
    EXPECT_EQ(kandrel->FamilyByte(), 6);
    EXPECT_EQ(pebix->FamilyByte(), 6);
    // Equal offsets of the two phrases show that the texts before the model name have the same
    // length.
    EXPECT_EQ(pebix->MidiText().find("your Pebix Kandrel."), kandrel->MidiText().find("your Kandrel."));
}

TEST(Models, WarningsByDirectionOfTheUpdate)
{
    const auto kandrel = CModelSpec::Create("Kandrel");
    const auto pebix = CModelSpec::Create("Pebix Kandrel");
    const std::string head = "WARNING! You are about to update your Kandrel OS";
    // 0x020A00 is V2.10 and 0x030004 is V3.00 build 4; a new major version gets "will not work".
    EXPECT_EQ(kandrel->WarningText(0x020A00, 0x030004),
              head +
                  ". The patches that are stored in the synth memory will not work any more! Make sure you have "
                  "saved them in your computer BEFORE you proceed with this update.");
    // A later minor version within major 3 gets "may not work".
    EXPECT_EQ(kandrel->WarningText(0x030000, 0x030300),
              head +
                  ". The patches that are stored in the synth memory may not work any more! Make sure you have "
                  "saved them in your computer BEFORE you proceed with this update.");
    // Going from V3.03 to V3.00 adds the "earlier version" sentence ahead of the same advice.
    EXPECT_EQ(kandrel->WarningText(0x030300, 0x030000),
              head +
                  " with an earlier version than the one installed! The patches that are stored in the synth "
                  "memory may not work any more! Make sure you have saved them in your computer BEFORE you "
                  "proceed with this update.");
    // An rfind from offset 0 that returns 0 checks only that the text starts with this phrase.
    EXPECT_EQ(pebix->WarningText(0x030300, 0x030000)
                  .rfind("WARNING! You are about to update your Pebix Kandrel OS "
                         "with an earlier version",
                         0),
              0u);
}

TEST(TextCopy, ExpandsCRAndStopsAtTheBufferOrTheSource)
{
    char buffer[8];
    // The CR becomes CR LF, so three source bytes give four, and the count leaves out the NUL.
    EXPECT_EQ(CopyTextExpandingCR("a\rb", buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "a\r\nb");
    // An 8-byte buffer holds 7 characters and the NUL.
    EXPECT_EQ(CopyTextExpandingCR("abcdefghij", buffer, sizeof buffer), 7u);
    EXPECT_STREQ(buffer, "abcdefg");
    // The copy stops at the embedded NUL even though the view goes on to five bytes.
    EXPECT_EQ(CopyTextExpandingCR(std::string_view("ab\0cd", 5), buffer, sizeof buffer), 2u);
    EXPECT_STREQ(buffer, "ab");
    buffer[0] = 'x';
    // With a size of 0 nothing is written, not even the NUL.
    EXPECT_EQ(CopyTextExpandingCR("abc", buffer, 0), 0u);
    EXPECT_EQ(buffer[0], 'x');
}

} // namespace
