/*
 * Derives the names a face uses for its controls and jacks from a module type's items and jacks.
 * Control names come from FaceControlNames. Jack names come from CJackNamer, which numbers
 * unlabelled jacks that share a direction and kind, using face geometry: KnobFedBy finds the knob
 * just right of a jack, and Rows groups jacks by height. Nothing is cached between calls, so each
 * name recomputes the rows and knob searches.
 */
#include "tools/picgen/FaceNames.h"

#include "panels/BuildModule.h"
#include "panels/layout/ItemFrames.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <tuple>

namespace picgen {

namespace {

// Items are placed in panel coordinates; the face starts inside the border.
constexpr int kBorder = 3;
// How far a knob may stand after the jack it takes in.
constexpr int kFedWithin = 8;
// Jacks this far under the highest of a row start the next row.
constexpr int kRowHeight = 13;

// Its place among the controls, the parameter it sets, for each control item.
std::vector<const ItemSpec*> Controls(const CBuildModule& type)
{
    // The position in the returned list is the control's parameter index.
    std::vector<const ItemSpec*> controls;
    for (const ItemSpec& item : type.GetItems())
        if (IsControl(item.itemClass))
            controls.push_back(&item);
    return controls;
}

// The number ending a name ("Pitch MA 2": 2); 0 where there is none.
int NumberEnding(const std::string& name)
{
    // "Pitch MA 2" has stem "Pitch MA" and its last blank at 8, so it gives 2. "Level A12" has
    // stem "Level A" but its last blank at 5 < 7, so it gives 0.
    const std::string stem = RowStem(name);
    const size_t blank = name.rfind(' ');
    if (stem.empty() || blank == std::string::npos || blank < stem.size())
        return 0;
    return std::stoi(name.substr(blank + 1));
}

class CJackNamer {
public:
    explicit CJackNamer(const CBuildModule& type) : type_(type), jacks_(type.GetJacks()), names_(FaceControlNames(type))
    { }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (size_t k = 0; k < jacks_.size(); ++k)
            names.push_back(NameOf(k));
        return names;
    }

private:
    bool Alike(const JackSpec& a, const JackSpec& b) const
    {
        // A jack with its own face label is never alike to any jack. An unlabelled jack is alike
        // to itself, which is why Numbered asks for more than one.
        return !a.faceLabel && !b.faceLabel && a.direction == b.direction && a.kind == b.kind;
    }

    bool Numbered(const JackSpec& jack) const
    {
        return std::count_if(jacks_.begin(), jacks_.end(), [&](const JackSpec& o) { return Alike(jack, o); }) > 1;
    }

    // The number ending the name of the knob the jack feeds; 0 where none.
    int KnobNumber(const JackSpec& jack) const
    {
        // The pointer difference recovers the jack's index, so jack must be an element of jacks_.
        const int knob = KnobFedBy(type_, static_cast<size_t>(&jack - jacks_.data()));
        return knob < 0 ? 0 : NumberEnding(names_[static_cast<size_t>(knob)]);
    }

    // Sorted by y. A new row starts at the first jack at least kRowHeight below the current row's
    // top: heights 10, 20, 23, 40 give rows 0, 0, 1, 2.
    std::map<const JackSpec*, int> Rows() const
    {
        std::vector<const JackSpec*> byHeight;
        for (const JackSpec& j : jacks_)
            byHeight.push_back(&j);
        std::sort(byHeight.begin(), byHeight.end(), [](const auto* a, const auto* b) { return a->y < b->y; });
        std::map<const JackSpec*, int> rowOf;
        int row = 0;
        int rowTop = byHeight.empty() ? 0 : byHeight.front()->y;
        for (const JackSpec* j : byHeight) {
            if (j->y >= rowTop + kRowHeight) {
                ++row;
                rowTop = j->y;
            }
            rowOf[j] = row;
        }
        return rowOf;
    }

    std::string NameOf(size_t k) const
    {
        const JackSpec& own = jacks_[k];
        if (own.faceLabel)
            return own.faceLabel;
        if (!Numbered(own))
            return {};
        const auto rowOf = Rows();
        // Read row by row and left to right, those a knob tells apart last.
        std::vector<std::tuple<bool, int, int, int, const JackSpec*>> places;
        for (const JackSpec& j : jacks_)
            if (j.direction == own.direction && Numbered(j))
                places.emplace_back(KnobFedBy(type_, static_cast<size_t>(&j - jacks_.data())) >= 0, rowOf.at(&j), j.x,
                                    j.y, &j);
        std::sort(places.begin(), places.end());
        std::set<int> claimed;
        bool distinct = true;
        // Knob numbers are used only when every positive one is distinct and at most the number of
        // places. Otherwise all are cleared and every jack counts in sequence.
        for (const auto& place : places)
            if (const int n = KnobNumber(*std::get<4>(place)); n > 0)
                distinct = distinct && n <= static_cast<int>(places.size()) && claimed.insert(n).second;
        if (!distinct)
            claimed.clear();
        int number = 0;
        // Counting skips numbers claimed by knobs. With knob numbers 1 and 3 among three jacks,
        // the knobless jack sorts first and gets 2.
        for (const auto& place : places) {
            const int n = KnobNumber(*std::get<4>(place));
            const bool byKnob = n > 0 && claimed.contains(n);
            if (!byKnob) {
                do
                    ++number;
                while (claimed.contains(number));
            }
            if (std::get<4>(place) == &own)
                return std::string(own.direction == JackDirection::Input ? "In " : "Out ") +
                    std::to_string(byKnob ? n : number);
        }
        return {};
    }

    const CBuildModule& type_;
    std::span<const JackSpec> jacks_;
    std::vector<std::string> names_;
};

} // namespace

FaceRect ItemBoxOnFace(const ItemSpec& item)
{
    const ItemFrameSize size = ItemFrame(item);
    // Moves panel coordinates onto the face by the 3-pixel border, at the frame's own size.
    return {item.x - kBorder, item.y - kBorder, size.width, size.height};
}

FaceRect JackBoxOnFace(const JackSpec& jack)
{
    return {jack.x - kBorder, jack.y - kBorder, kJackFrame.width, kJackFrame.height};
}

bool KnobTakesIn(const FaceRect& knob, const FaceRect& jack)
{
    // The boxes must overlap vertically, and the knob's left edge must be 0 to 8 pixels past the
    // jack's right. A jack ending at 30 and a knob at 35 gives 5, so it matches.
    const bool level = knob.y < jack.Bottom() && jack.y < knob.Bottom();
    const int after = knob.x - jack.Right();
    return level && after >= 0 && after <= kFedWithin;
}

std::vector<std::string> FaceControlNames(const CBuildModule& type)
{
    const auto params = type.GetParams();
    std::vector<std::string> names;
    for (const ItemSpec* item : Controls(type)) {
        const size_t index = names.size();
        // The parameter's name is used only while the control index lies within the parameter
        // list. Past it, the name is empty.
        names.emplace_back(item->faceLabel ? item->faceLabel : index < params.size() ? params[index].name : "");
    }
    return names;
}

std::string RowStem(std::string_view name)
{
    std::string stem(name);
    // Digits are stripped first, then blanks: "Level 3" gives "Level". A name that loses nothing
    // gives an empty stem.
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back())))
        stem.pop_back();
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    return stem.size() < name.size() ? stem : std::string();
}

int KnobFedBy(const CBuildModule& type, size_t jack)
{
    const FaceRect j = JackBoxOnFace(type.GetJacks()[jack]);
    const auto controls = Controls(type);
    // Returns the first qualifying knob in control order. The result is a control, that is
    // parameter, index.
    for (size_t c = 0; c < controls.size(); ++c)
        if (IsKnob(controls[c]->itemClass) && KnobTakesIn(ItemBoxOnFace(*controls[c]), j))
            return static_cast<int>(c);
    return -1;
}

std::vector<std::string> FaceJackNames(const CBuildModule& type)
{
    return CJackNamer(type).Names();
}

} // namespace picgen
