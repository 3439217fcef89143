// The module faces as the generator draws them, before compression: their
// sizes, the plain grey under every item and in the title strip, the labels'
// ink in their boxes, letters no reader takes for digits, and every face
// held to each rule of a readable face (tools/picgen/facerules), one test a
// rule, twin faces to each other.
#include "modules/ModuleCatalogueContent.h"
#include "panels/BuildModule.h"
#include "panels/ModuleCatalogue.h"
#include "tools/picgen/BitmapFont.h"
#include "tools/picgen/FacePainter.h"
#include "tools/picgen/LabelPlacer.h"
#include "tools/picgen/PictureColours.h"
#include "tools/picgen/PictureSet.h"
#include "tools/picgen/facerules/FaceRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <set>

namespace {

using facerules::FaceRule;
using picgen::FaceRect;

const std::vector<picgen::FacePicture>& Faces()
{
    static const auto faces = std::make_unique<std::vector<picgen::FacePicture>>(picgen::MakeFaces());
    return *faces;
}

const CBuildModule& TypeOf(const picgen::FacePicture& face)
{
    return GetSharedModuleCatalogue().GetBuilder(static_cast<uint8_t>(face.typeId));
}

// The colours a face's labels are drawn in: the label ink and its jacks'.
std::set<uint32_t> LabelInks(const CBuildModule& type)
{
    std::set<uint32_t> inks = {picgen::kLabelInk};
    for (const JackSpec& jack : type.GetJacks()) {
        inks.insert(picgen::Shade(picgen::JackColour(jack.kind), 0.6));
    }
    return inks;
}

TEST(FacePictures, OneFaceOfItsHeightPerTypeEachWithItsOwnPicture)
{
    ASSERT_EQ(Faces().size(), 109u);
    std::set<int> jpegs;
    for (const auto& face : Faces()) {
        const CBuildModule& type = TypeOf(face);
        SCOPED_TRACE(type.GetShortName());
        EXPECT_EQ(face.layout.picture.Width(), 250);
        EXPECT_EQ(face.layout.picture.Height(), 15 * type.GetHeight() - 6);
        EXPECT_TRUE(jpegs.insert(face.jpegId).second) << "face " << face.jpegId << " twice";
    }
}

// Knob masks, LEDs and jacks are drawn over the face and assume the panel
// grey beneath them; the panel shows the module's name in the title strip.
TEST(FacePictures, TheFaceIsPanelGreyUnderEveryItemAndInTheTitleStrip)
{
    for (const auto& face : Faces()) {
        SCOPED_TRACE(TypeOf(face).GetShortName());
        const picgen::CRaster& p = face.layout.picture;
        std::vector<FaceRect> plain = face.layout.itemFrames;
        plain.push_back(picgen::kTitleStrip);
        int wrong = 0;
        for (const FaceRect& f : plain) {
            for (int y = std::max(f.y, 0); y < std::min(f.Bottom(), p.Height()); ++y) {
                for (int x = std::max(f.x, 0); x < std::min(f.Right(), p.Width()); ++x) {
                    wrong += p.At(x, y) != picgen::kPanelGrey;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The strip in the tab's colour along the bottom edge shows where one module
// ends and the next begins, the line along the top edge where it starts: no
// label's ink on either (a name on the line loses its capitals' top bars
// into it, an "F" reading as a broken letter).
TEST(FacePictures, NoLabelIsDrawnOverTheStripsAlongTheEdges)
{
    for (const auto& face : Faces()) {
        const CBuildModule& type = TypeOf(face);
        SCOPED_TRACE(type.GetShortName());
        const std::set<uint32_t> inks = LabelInks(type);
        const picgen::CRaster& p = face.layout.picture;
        const std::vector<std::pair<std::string, FaceRect>> strips = {
            {"bottom strip", picgen::BottomStrip(p.Width(), p.Height())},
            {"top line", picgen::AccentLine(p.Width())},
        };
        for (const auto& [where, strip] : strips) {
            std::vector<int> inked;
            for (int y = strip.y; y < strip.Bottom(); ++y) {
                for (int x = strip.x; x < strip.Right(); ++x) {
                    if (inks.contains(p.At(x, y))) {
                        inked.push_back(x);
                    }
                }
            }
            EXPECT_EQ(inked, std::vector<int>{}) << "ink on the " << where << " at these columns";
        }
    }
}

// Each label is drawn, in its box, and no other label's ink comes within a
// blank's width of it on its lines, so that two labels never read as one.
TEST(FacePictures, EachLabelIsDrawnInItsBoxClearOfOtherText)
{
    for (const auto& face : Faces()) {
        const CBuildModule& type = TypeOf(face);
        SCOPED_TRACE(type.GetShortName());
        const std::set<uint32_t> inks = LabelInks(type);
        const picgen::CRaster& p = face.layout.picture;
        const auto isInk = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < p.Width() && y < p.Height() && inks.contains(p.At(x, y));
        };
        for (const picgen::FaceLabel& label : face.layout.labels) {
            if (label.kind == picgen::LabelKind::Name) {
                continue;
            }
            const FaceRect& b = label.box;
            int inside = 0;
            int beside = 0;
            for (int y = b.y; y < b.Bottom(); ++y) {
                for (int x = b.x; x < b.Right(); ++x) {
                    inside += isInk(x, y);
                }
                for (int d = 1; d <= 4; ++d) {
                    beside += isInk(b.x - d, y) + isInk(b.Right() - 1 + d, y);
                }
            }
            EXPECT_GT(inside, 0) << "'" << picgen::ReadOnOneLine(label.text) << "' is not drawn";
            EXPECT_EQ(beside, 0) << "'" << picgen::ReadOnOneLine(label.text) << "' runs into other text";
        }
    }
}

// A jack's ring of its signal's colour, drawn around its frame, shows where
// it is before its picture covers the frame: no label's ink lies on it.
TEST(FacePictures, NoLabelIsDrawnOverAJacksRing)
{
    constexpr double kRingOuter = 8.5;
    for (const auto& face : Faces()) {
        const CBuildModule& type = TypeOf(face);
        SCOPED_TRACE(type.GetShortName());
        const std::set<uint32_t> inks = LabelInks(type);
        const picgen::CRaster& p = face.layout.picture;
        const auto jackCount = static_cast<std::ptrdiff_t>(type.GetJacks().size());
        const std::vector<FaceRect> jacks(face.layout.itemFrames.end() - jackCount, face.layout.itemFrames.end());
        for (const picgen::FaceLabel& label : face.layout.labels) {
            const FaceRect& b = label.box;
            for (int y = b.y; y < b.Bottom(); ++y) {
                for (int x = b.x; x < b.Right(); ++x) {
                    for (const FaceRect& jack : jacks) {
                        const double d = std::hypot(x - (jack.x + 6.0), y - (jack.y + 6.0));
                        EXPECT_FALSE(inks.contains(p.At(x, y)) && d < kRingOuter)
                            << "'" << picgen::ReadOnOneLine(label.text) << "' at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// The lit pixels of a tiny glyph: one bit per row, a column an entry.
using Glyph = std::vector<uint32_t>;

// Whether a drawn letter is a digit with pixels taken away: laid on the
// digit somewhere across, it lights nothing the digit does not.
bool PartOf(const Glyph& letter, const Glyph& digit)
{
    for (size_t shift = 0; shift + letter.size() <= digit.size(); ++shift) {
        bool inside = true;
        for (size_t x = 0; x < letter.size(); ++x) {
            inside = inside && (letter[x] & ~digit[shift + x]) == 0;
        }
        if (inside) {
            return true;
        }
    }
    return false;
}

Glyph TinyDigit(char digit)
{
    picgen::CRaster raster(8, picgen::CBitmapFont::kTinyHeight, picgen::kWhite);
    picgen::CBitmapFont::Draw(raster, 0, 0, std::string(1, digit), picgen::kBlack, 1, picgen::FontSize::Tiny);
    Glyph glyph(static_cast<size_t>(picgen::CBitmapFont::TextWidth(std::string(1, digit), 1, picgen::FontSize::Tiny)));
    for (size_t x = 0; x < glyph.size(); ++x) {
        for (int y = 0; y < raster.Height(); ++y) {
            glyph[x] |= raster.At(static_cast<int>(x), y) == picgen::kBlack ? 1u << y : 0u;
        }
    }
    return glyph;
}

// In the tiny font a letter before a digit, as the I and O of a jack's "I1"
// and "O2", is drawn apart from every digit: a bare stroke or a box reads as
// a "1" or a "0", the label as a number ("11", "02") and not as an input.
TEST(FacePictures, NoTinyLetterBeforeADigitIsDrawnAsADigit)
{
    std::vector<Glyph> digits;
    for (char d = '0'; d <= '9'; ++d) {
        digits.push_back(TinyDigit(d));
    }
    const auto width = [](const std::string& text) {
        return picgen::CBitmapFont::TextWidth(text, 1, picgen::FontSize::Tiny);
    };
    for (const auto& face : Faces()) {
        const CBuildModule& type = TypeOf(face);
        SCOPED_TRACE(type.GetShortName());
        const std::set<uint32_t> inks = LabelInks(type);
        const picgen::CRaster& p = face.layout.picture;
        for (const picgen::FaceLabel& label : face.layout.labels) {
            if (label.size != picgen::FontSize::Tiny || label.turned || label.text.find('\n') != std::string::npos) {
                continue;
            }
            const std::string& text = label.text;
            const int left = label.box.x + (label.box.w - width(text)) / 2;
            for (size_t i = 0; i + 1 < text.size(); ++i) {
                if (!std::isalpha(static_cast<unsigned char>(text[i])) ||
                    !std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
                    continue;
                }
                const int from = left + (i == 0 ? 0 : width(text.substr(0, i)) + 1);
                const int to = left + width(text.substr(0, i + 2)) - width(text.substr(i + 1, 1)) - 1;
                Glyph letter(static_cast<size_t>(std::max(0, to - from)));
                for (size_t x = 0; x < letter.size(); ++x) {
                    for (int y = 0; y < picgen::CBitmapFont::kTinyHeight; ++y) {
                        letter[x] |= inks.contains(p.At(from + static_cast<int>(x), label.box.y + y)) ? 1u << y : 0u;
                    }
                }
                for (size_t d = 0; d < digits.size(); ++d) {
                    EXPECT_FALSE(PartOf(letter, digits[d]))
                        << "'" << text << "': its '" << text[i] << "' is drawn as a part of a " << d;
                }
            }
        }
    }
}

class FaceRuleTest : public ::testing::TestWithParam<FaceRule> { };

TEST_P(FaceRuleTest, HoldsOnEveryFace)
{
    for (const picgen::FacePicture& picture : Faces()) {
        const facerules::CFace face(TypeOf(picture), picture.layout);
        facerules::Faults faults;
        GetParam().check(face, faults);
        for (const std::string& fault : faults) {
            ADD_FAILURE() << TypeOf(picture).GetShortName() << ": " << fault;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FaceRules, FaceRuleTest, ::testing::ValuesIn(facerules::FaceRules()),
                         [](const ::testing::TestParamInfo<FaceRule>& info) { return std::string(info.param.name); });

// Twin faces (Compressor and Expander, LevMult and LevAdd, the slave LFOs)
// name their controls that stand alike alike.
TEST(FacePictures, TwinFacesNameTheirControlsAlike)
{
    std::vector<facerules::CFace> faces;
    for (const picgen::FacePicture& picture : Faces()) {
        faces.emplace_back(TypeOf(picture), picture.layout);
    }
    int twins = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
        for (size_t j = i + 1; j < faces.size(); ++j) {
            const facerules::CFace& a = faces[i];
            const facerules::CFace& b = faces[j];
            if (!facerules::AreTwins(a, b)) {
                continue;
            }
            ++twins;
            for (const std::string& fault : facerules::TwinFaults(a, b)) {
                ADD_FAILURE() << a.Type().GetShortName() << " and " << b.Type().GetShortName() << ": " << fault;
            }
        }
    }
    EXPECT_GT(twins, 0);
}

} // namespace
