#include "panels/BuildModule.h"
#include "tools/picgen/BitmapFont.h"
#include "tools/picgen/FacePainter.h"
#include "tools/picgen/PictureColours.h"
#include "tools/picgen/facerules/FaceRules.h"
#include "tools/picgen/facerules/FaceWords.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

// Where the labels' ink lies on the picture as drawn: in each label's box,
// off the edges' strips and the jacks' rings, clear of other text, and no
// tiny letter drawn as a digit.
namespace facerules {

namespace {

// The colours a face's labels are drawn in: the label ink and its jacks'.
std::set<uint32_t> LabelInks(const CFace& face)
{
    std::set<uint32_t> inks = {picgen::kLabelInk};
    for (const JackSpec& jack : face.Type().GetJacks())
        inks.insert(picgen::JackLabelInk(jack.kind));
    return inks;
}

// Whether a pixel of the face, or off it, is a label's ink.
class CInk {
public:
    explicit CInk(const CFace& face) : picture_(face.Layout().picture), inks_(LabelInks(face)) { }

    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < picture_.Width() && y < picture_.Height() && inks_.contains(picture_.At(x, y));
    }

private:
    const picgen::CRaster& picture_;
    std::set<uint32_t> inks_;
};

// The strip in the tab's colour along the bottom edge shows where one module
// ends and the next begins, the line along the top edge where it starts: no
// label's ink on either (a name on the line loses its capitals' top bars
// into it, an "F" reading as a broken letter).
void NoLabelIsDrawnOverTheStripsAlongTheEdges(const CFace& face, Faults& faults)
{
    const CInk ink(face);
    const std::pair<const char*, FaceRect> strips[] = {
        {"bottom strip", picgen::BottomStrip(face.Width(), face.Height())},
        {"top line", picgen::AccentLine(face.Width())},
    };
    for (const FaceLabel& label : face.Labels())
        for (const auto& [where, strip] : strips) {
            bool on = false;
            for (int y = std::max(strip.y, label.box.y); y < std::min(strip.Bottom(), label.box.Bottom()); ++y)
                for (int x = std::max(strip.x, label.box.x); x < std::min(strip.Right(), label.box.Right()); ++x)
                    on = on || ink.At(x, y);
            if (on)
                faults.push_back(Quoted(label) + " is drawn over the " + where);
        }
}

// Each label is drawn, in its box, and no other label's ink comes within a
// blank's width of it on its lines (4 columns), so that two labels never
// read as one.
void EachLabelIsDrawnInItsBoxClearOfOtherText(const CFace& face, Faults& faults)
{
    constexpr int kClear = 4;
    const CInk ink(face);
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind == LabelKind::Name)
            continue;
        const FaceRect& b = label.box;
        int inside = 0;
        int beside = 0;
        for (int y = b.y; y < b.Bottom(); ++y) {
            for (int x = b.x; x < b.Right(); ++x)
                inside += ink.At(x, y);
            for (int d = 1; d <= kClear; ++d)
                beside += ink.At(b.x - d, y) + ink.At(b.Right() - 1 + d, y);
        }
        if (inside == 0)
            faults.push_back(Quoted(label) + " is not drawn");
        if (beside > 0)
            faults.push_back(Quoted(label) + " runs into other text");
    }
}

// A jack's ring of its signal's colour, drawn around its frame, shows where
// it is before its picture covers the frame: no label's ink lies on it or
// against it, a pixel clear at least (a label touching the ring reads as part
// of the jack's mark).
void NoLabelIsDrawnOverAJacksRing(const CFace& face, Faults& faults)
{
    constexpr double kReach = picgen::kJackRingOuter + 1.0;
    const CInk ink(face);
    for (const FaceLabel& label : face.Labels()) {
        const FaceRect& b = label.box;
        bool on = false;
        for (int y = b.y; y < b.Bottom(); ++y)
            for (int x = b.x; x < b.Right(); ++x)
                for (const FaceRect& jack : face.JackFrames())
                    on = on ||
                        (ink.At(x, y) &&
                         std::hypot(x - (jack.x + picgen::kJackRingCentre), y - (jack.y + picgen::kJackRingCentre)) <
                             kReach);
        if (on)
            faults.push_back(Quoted(label) + " is drawn over a jack's ring");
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
        for (size_t x = 0; x < letter.size(); ++x)
            inside = inside && (letter[x] & ~digit[shift + x]) == 0;
        if (inside)
            return true;
    }
    return false;
}

int TinyWidth(const std::string& text)
{
    return picgen::CBitmapFont::TextWidth(text, 1, picgen::FontSize::Tiny);
}

const std::vector<Glyph>& TinyDigits()
{
    static const std::vector<Glyph> digits = [] {
        std::vector<Glyph> all;
        for (char d = '0'; d <= '9'; ++d) {
            picgen::CRaster raster(8, picgen::CBitmapFont::kTinyHeight, picgen::kWhite);
            picgen::CBitmapFont::Draw(raster, 0, 0, std::string(1, d), picgen::kBlack, 1, picgen::FontSize::Tiny);
            Glyph glyph(static_cast<size_t>(TinyWidth(std::string(1, d))));
            for (size_t x = 0; x < glyph.size(); ++x)
                for (int y = 0; y < raster.Height(); ++y)
                    glyph[x] |= raster.At(static_cast<int>(x), y) == picgen::kBlack ? 1u << y : 0u;
            all.push_back(glyph);
        }
        return all;
    }();
    return digits;
}

// In the tiny font a letter before a digit, as the I and O of a jack's "I1"
// and "O2", is drawn apart from every digit: a bare stroke or a box reads as
// a "1" or a "0", the label as a number ("11", "02") and not as an input.
void NoTinyLetterBeforeADigitIsDrawnAsADigit(const CFace& face, Faults& faults)
{
    const CInk ink(face);
    for (const FaceLabel& label : face.Labels()) {
        if (label.size != picgen::FontSize::Tiny || label.turned || label.text.find('\n') != std::string::npos)
            continue;
        const std::string& text = label.text;
        const int left = label.box.x + (label.box.w - TinyWidth(text)) / 2;
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            if (!std::isalpha(static_cast<unsigned char>(text[i])) ||
                !std::isdigit(static_cast<unsigned char>(text[i + 1])))
                continue;
            const int from = left + (i == 0 ? 0 : TinyWidth(text.substr(0, i)) + 1);
            const int to = left + TinyWidth(text.substr(0, i + 2)) - TinyWidth(text.substr(i + 1, 1)) - 1;
            Glyph letter(static_cast<size_t>(std::max(0, to - from)));
            for (size_t x = 0; x < letter.size(); ++x)
                for (int y = 0; y < picgen::CBitmapFont::kTinyHeight; ++y)
                    letter[x] |= ink.At(from + static_cast<int>(x), label.box.y + y) ? 1u << y : 0u;
            for (size_t d = 0; d < TinyDigits().size(); ++d)
                if (PartOf(letter, TinyDigits()[d]))
                    faults.push_back(Quoted(label) + ": its '" + text[i] + "' is drawn as a part of a " +
                                     std::to_string(d));
        }
    }
}

constexpr FaceRule kRules[] = {
    {"NoLabelIsDrawnOverTheStripsAlongTheEdges", NoLabelIsDrawnOverTheStripsAlongTheEdges},
    {"EachLabelIsDrawnInItsBoxClearOfOtherText", EachLabelIsDrawnInItsBoxClearOfOtherText},
    {"NoLabelIsDrawnOverAJacksRing", NoLabelIsDrawnOverAJacksRing},
    {"NoTinyLetterBeforeADigitIsDrawnAsADigit", NoTinyLetterBeforeADigitIsDrawnAsADigit},
};

} // namespace

std::span<const FaceRule> InkRules()
{
    return kRules;
}

} // namespace facerules
