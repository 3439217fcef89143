#include "modules/ModuleAbbreviations.h"
#include "panels/BuildModule.h"
#include "tools/picgen/FacePainter.h"
#include "tools/picgen/facerules/FaceGeometry.h"
#include "tools/picgen/facerules/FaceRules.h"
#include "tools/picgen/facerules/FaceWords.h"

#include <algorithm>
#include <optional>

// Every control and every jack that needs a name has one, and no label
// covers what it names.
namespace facerules {

namespace {

void LabelsCoverNoItemNoLabelAndNotTheTitleStrip(const CFace& face, Faults& faults)
{
    const auto& labels = face.Labels();
    for (size_t i = 0; i < labels.size(); ++i) {
        const FaceRect& box = labels[i].box;
        const std::string text = "'" + OneLine(labels[i].text) + "'";
        if (box.Intersects(picgen::kTitleStrip))
            faults.push_back(text + " covers the title strip");
        if (box.Intersects(picgen::BottomStrip(face.Width(), face.Height())))
            faults.push_back(text + " covers the bottom strip");
        if (box.x < 0 || box.y < 0 || box.Right() > face.Width() || box.Bottom() > face.Height())
            faults.push_back(text + " runs off the face");
        for (const FaceRect& item : face.Layout().itemFrames)
            if (box.Intersects(item))
                faults.push_back(text + " covers an item");
        for (size_t j = i + 1; j < labels.size(); ++j)
            if (box.Intersects(labels[j].box))
                faults.push_back(text + " covers '" + OneLine(labels[j].text) + "'");
    }
}

// A row's label names three steps at least, a control's label one.
void EveryControlHasItsOwnLabelOrARowLabel(const CFace& face, Faults& faults)
{
    std::vector<bool> named(face.ControlNames().size(), false);
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind == LabelKind::Row && label.controls.size() < 3)
            faults.push_back("row '" + OneLine(label.text) + "' names fewer than three steps");
        if (label.kind == LabelKind::Control && label.controls.size() != 1)
            faults.push_back("'" + OneLine(label.text) + "' names other than one control");
        for (const int c : label.controls)
            named.at(static_cast<size_t>(c)) = true;
    }
    for (const int c : face.Layout().namedByOwnText)
        named.at(static_cast<size_t>(c)) = true;
    for (size_t i = 0; i < named.size(); ++i)
        if (!named[i])
            faults.push_back(face.ControlNames()[i] + " has no name");
}

// Every word the module data gives a jack is printed, and every numbered
// jack shows its number, but for a jack right before the knob that takes it
// in (OscA's inputs before "Pitch MA 1" and "Pitch MA 2"), and those whose
// rows mark them unprinted, each with why.
void EveryJackWordAndNumberIsPrinted(const CFace& face, Faults& faults)
{
    std::vector<bool> labelled(face.JackFrames().size(), false);
    for (const FaceLabel& label : face.Labels())
        if (label.kind == LabelKind::Jack)
            labelled.at(static_cast<size_t>(label.jack)) = true;
    const auto& unprinted = face.Layout().unprintedJacks;
    for (size_t j = 0; j < labelled.size(); ++j) {
        if (std::find(unprinted.begin(), unprinted.end(), static_cast<int>(j)) != unprinted.end() && labelled[j])
            faults.push_back(face.JackNames()[j] + " is printed: its row is marked unprinted");
        else if (JackNeedsItsName(face, j) && !labelled[j])
            faults.push_back(face.JackNames()[j] + " is not printed");
    }
}

// A button showing its initial ("B" on a Bypass button) reads more plainly
// by its name: it names itself by its letter only where the face has no room
// for the name by it, in its shortest listed form (but its initial) and the
// tiny font at least. Straight over or under the button, its letter tells
// whose name it is even with an item as near on the other side. Where the
// room by it is taken by other labels, its row marks its name unprinted.
void AButtonShowsItsInitialOnlyWhereItsNameFindsNoRoom(const CFace& face, Faults& faults)
{
    const auto& unprinted = face.Layout().unprintedControls;
    for (const int c : face.Layout().namedByOwnText)
        if (std::find(unprinted.begin(), unprinted.end(), c) == unprinted.end())
            if (const auto form = RoomForTheNameOfItsInitial(face, c))
                faults.push_back(face.ControlName(c) + " shows '" + face.ControlItem(c).text.c_str() + "' where '" +
                                 *form + "' finds room");
}

constexpr FaceRule kRules[] = {
    {"LabelsCoverNoItemNoLabelAndNotTheTitleStrip", LabelsCoverNoItemNoLabelAndNotTheTitleStrip},
    {"EveryControlHasItsOwnLabelOrARowLabel", EveryControlHasItsOwnLabelOrARowLabel},
    {"EveryJackWordAndNumberIsPrinted", EveryJackWordAndNumberIsPrinted},
    {"AButtonShowsItsInitialOnlyWhereItsNameFindsNoRoom", AButtonShowsItsInitialOnlyWhereItsNameFindsNoRoom},
};

} // namespace

std::optional<std::string> RoomForTheNameOfItsInitial(const CFace& face, int control)
{
    const std::string text = face.ControlItem(control).text.c_str();
    const std::string& name = face.ControlName(control);
    if (text.size() != 1 || !name.starts_with(text) || face.ControlItem(control).itemClass != ItemClass::CheckButton)
        return std::nullopt;
    std::vector<std::string> forms = LabelForms(name);
    std::erase_if(forms, [](const std::string& form) { return form.size() == 1; });
    if (forms.empty() || !face.HasRoomByItsControl(control, forms.back(), true))
        return std::nullopt;
    return forms.back();
}

bool JackNeedsItsName(const CFace& face, size_t jack)
{
    const auto& unprinted = face.Layout().unprintedJacks;
    bool byItsKnob = false;
    for (size_t c = 0; c < face.ControlFrames().size(); ++c)
        byItsKnob = byItsKnob || face.FeedsKnob(jack, static_cast<int>(c));
    return !face.JackNames().at(jack).empty() && !byItsKnob &&
        std::find(unprinted.begin(), unprinted.end(), static_cast<int>(jack)) == unprinted.end();
}

std::span<const FaceRule> NamingRules()
{
    return kRules;
}

} // namespace facerules
