#include "modules/ModuleAbbreviations.h"
#include "panels/BuildModule.h"
#include "tools/picgen/FacePainter.h"
#include "tools/picgen/LabelText.h"
#include "tools/picgen/facerules/FaceGeometry.h"
#include "tools/picgen/facerules/FaceRules.h"
#include "tools/picgen/facerules/FaceWords.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <tuple>

// What the labels say: each a name or a listed short form of it, in one
// casing, never a stub, never read as another label or as a number, and the
// names of one kind on a face in one form and font.
namespace facerules {

namespace {

// The whole name a control or row label stands for.
std::string NameOf(const CFace& face, const FaceLabel& label, const std::string& text)
{
    if (label.kind == LabelKind::Control)
        return face.ControlName(label.controls.at(0));
    // A row named with its first step's number, its other steps marked with
    // theirs, reads as that step's whole name.
    std::string name = RowName(face.ControlName(label.controls.at(0)));
    for (const int step : label.controls)
        if (!IsListedForm(name, text) && IsListedForm(face.ControlName(step), text))
            name = face.ControlName(step);
    return name;
}

// Every control, row and jack label is the name or a listed short form of
// it, never a stub: three characters at least unless the name is shorter or
// the table lists a shorter form (a key's note). An "MA" under the knob it
// modulates reads as its name (AnMANamesKnobsUnderTheKnobsTheyModulate).
void LabelsAreWholeNamesOrListedShortForms(const CFace& face, Faults& faults)
{
    for (const FaceLabel& label : face.Labels()) {
        const std::string text = OneLine(label.text);
        std::string name;
        if (label.kind == LabelKind::Jack)
            name = face.JackNames().at(static_cast<size_t>(label.jack));
        else if (label.kind == LabelKind::Control || label.kind == LabelKind::Row)
            name = NameOf(face, label, text);
        else
            continue;
        if (label.kind == LabelKind::Control && IsAmountMark(name, text))
            continue;
        if (!IsListedForm(name, text))
            faults.push_back("'" + text + "' for " + name);
        else if (!IsWholeNameShortForm(name, text) && text.size() < std::min<size_t>(3, name.size()))
            faults.push_back("'" + text + "' for " + name + " is a stub");
    }
    for (const int c : face.Layout().namedByOwnText) {
        const ItemSpec& button = face.ControlItem(c);
        if (button.itemClass != ItemClass::CheckButton || !button.text ||
            !IsListedForm(face.ControlName(c), button.text.c_str()))
            faults.push_back(face.ControlName(c) + " is named by a caption not its name");
    }
}

// One casing on every face, as most of the synthesizer's names have it: each
// word of a name starts with a capital ("Freq Coarse" beside "Freq Fine",
// not "Freq fine"), whatever the font; the tiny font prints capitals only,
// but a name moved to the normal font keeps its casing.
void NamesAreInTitleCase(const CFace& face, Faults& faults)
{
    for (const FaceLabel& label : face.Labels())
        for (const std::string& word : Words(OneLine(label.text)))
            if (std::islower(static_cast<unsigned char>(word.front())))
                faults.push_back(Quoted(label));
}

// A parameter name cut to the synthesizer's ten characters, or shortened by
// a word cut at will, reads as a stub ("FREQ COARS", "FINE T", "FILT. SWP",
// "RATE MUL"): the face prints it in whole words, or in a listed short form
// of those. Short forms an owner read as stubs are never printed: "Mul",
// "Ofs", "Nav" for a multiplier, an offset and the navigator; "Bal",
// "Dtune" and "Ovdrv" for a balance, a detune and an overdrive; "Jmp" for
// a jump input. No word is cut short by a full stop ("Filt.").
void CutNamesArePrintedInWholeWords(const CFace& face, Faults& faults)
{
    static const std::set<std::string> cut = [] {
        std::set<std::string> names;
        for (const NameAbbreviation& a : SpelledOutNames())
            if (HasCutWord(a.name))
                names.insert(AsRead(a.name));
        return names;
    }();
    static const std::set<std::string> cryptic = {"RATE MUL", "OFS",   "NAV",        "NAV MA",   "BAL", "BAL MA",
                                                  "DTUNE",    "OVDRV", "DTUNE FINE", "OVDRV MA", "JMP"};
    for (const FaceLabel& label : face.Labels()) {
        const std::string read = AsRead(label.text);
        if (cut.contains(read) || cryptic.contains(read))
            faults.push_back(Quoted(label) + " is a stub");
        for (const std::string& word : Words(read))
            if (word.back() == '.')
                faults.push_back(Quoted(label) + " cuts a word short");
    }
}

// A button's caption that is its name cut short ("Col" for Color) names the
// button itself: a name beside it would read doubled ("Col Color"). A
// caption's word with a number tells like buttons apart ("Inv 1", "Inv 2").
void NoNameRepeatsItsButtonsCaption(const CFace& face, Faults& faults)
{
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind != LabelKind::Control)
            continue;
        const ItemSpec& item = face.ControlItem(label.controls.at(0));
        const std::string caption = item.text ? AsRead(item.text.c_str()) : "";
        const auto words = Words(AsRead(label.text));
        const bool numbered = words.size() == 2 && std::isdigit(static_cast<unsigned char>(words[1].front()));
        if (item.itemClass == ItemClass::CheckButton && caption.size() > 1 && !numbered &&
            words.front().starts_with(caption))
            faults.push_back("'" + std::string(item.text.c_str()) + "' beside " + Quoted(label));
    }
}

// Two labels that read alike (the tiny font has capitals only) would leave
// the reader guessing which control is which; a modulation amount keeps its
// "MA" apart from what it modulates.
void NoTwoLabelsOfAFaceReadAlike(const CFace& face, Faults& faults)
{
    std::set<std::string> seen;
    for (const FaceLabel& label : face.Labels())
        if (!seen.insert(AsRead(label.text)).second)
            faults.push_back(Quoted(label) + " twice");
    for (const int c : face.Layout().namedByOwnText)
        if (const char* text = face.ControlItem(c).text; !seen.insert(AsRead(text)).second)
            faults.push_back("'" + std::string(text) + "' twice");
}

// The jacks numbered together (those of one direction) read as jacks of one
// kind: all their labels in one form ("In 1", "In 2", or "In1", "In2", or
// "I1", "I2") and one font, never "I1" beside "In 2" or "Out 1" beside a
// tiny "OUT 2".
void JacksNumberedTogetherShareOneFormAndOneFont(const CFace& face, Faults& faults)
{
    const auto jacks = face.Type().GetJacks();
    // Each form and font by direction, with the first label in it.
    std::map<JackDirection, std::map<std::pair<std::string, picgen::FontSize>, std::string>> styles;
    for (const FaceLabel& label : face.Labels()) {
        const auto jack = static_cast<size_t>(label.jack);
        if (label.kind != LabelKind::Jack || jacks[jack].faceLabel)
            continue;
        std::string form = OneLine(label.text);
        std::erase_if(form, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        styles[jacks[jack].direction].try_emplace({form, label.size}, Quoted(label));
    }
    for (const auto& [direction, used] : styles) {
        if (used.size() < 2)
            continue;
        std::string fault = std::string(direction == JackDirection::Input ? "inputs" : "outputs") + " numbered in " +
            std::to_string(used.size()) + " forms or fonts:";
        for (const auto& [style, first] : used)
            fault += " " + first + (style.second == picgen::FontSize::Tiny ? " (tiny)" : " (normal)");
        faults.push_back(fault);
    }
}

// The jacks a face names by its own words, of one direction and kind on one
// row, are printed in one font.
void JackWordsOfOneRowShareOneFont(const CFace& face, Faults& faults)
{
    const auto jacks = face.Type().GetJacks();
    std::map<std::tuple<JackDirection, SignalKind, int>, std::set<picgen::FontSize>> fonts;
    for (const FaceLabel& label : face.Labels()) {
        const auto jack = static_cast<size_t>(label.jack);
        if (label.kind == LabelKind::Jack && jacks[jack].faceLabel)
            fonts[{jacks[jack].direction, jacks[jack].kind, jacks[jack].y}].insert(label.size);
    }
    for (const auto& [row, used] : fonts)
        if (used.size() > 1)
            faults.push_back("jack words at y " + std::to_string(std::get<2>(row)) + " in two fonts");
}

// Whether the labels of a kind share one font.
void OneFont(const CFace& face, Faults& faults, bool (*ofKind)(const FaceLabel&))
{
    std::map<picgen::FontSize, std::string> fonts;
    for (const FaceLabel& label : face.Labels())
        if (ofKind(label))
            fonts.emplace(label.size, OneLine(label.text));
    if (fonts.size() > 1)
        faults.push_back("'" + fonts.begin()->second + "' in the normal font, '" + fonts.rbegin()->second +
                         "' in the tiny one");
}

// A face prints its controls' names, knobs', buttons' and rows' alike, in
// one font: the normal one where each finds room in it, else the tiny one
// throughout. Small letters beside tiny capitals read as two kinds of name.
void ControlNamesOfAFaceShareOneFont(const CFace& face, Faults& faults)
{
    OneFont(face, faults, [](const FaceLabel& l) { return l.kind == LabelKind::Control || l.kind == LabelKind::Row; });
}

// So are its jacks' names, words and numbers, inputs and outputs alike (not
// "In 1" and "In 2" beside "OUT 1" and "OUT 2", nor "I1" beside "Out 1").
void JackNamesOfAFaceShareOneFont(const CFace& face, Faults& faults)
{
    OneFont(face, faults, [](const FaceLabel& l) { return l.kind == LabelKind::Jack; });
}

// A name right before the box showing its value, which stands in a short
// form, has no room for the whole one there: the whole name, on one line
// in its font and right before the box still, would cover an item or a
// label or run off the face.
void ANameBeforeItsValueIsWholeWhereItFits(const CFace& face, Faults& faults)
{
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind != LabelKind::Control || label.turned || label.text.find('\n') != std::string::npos)
            continue;
        const int control = label.controls.at(0);
        const std::string whole = LabelForms(face.ControlName(control)).front();
        if (AsRead(label.text) == AsRead(whole) || !face.ValueBoxAfter(control, label.box))
            continue;
        const FaceRect size = picgen::LabelSize(whole, label.size);
        const FaceRect box{label.box.Right() - size.w, label.box.y, size.w, size.h};
        const bool free = box.x >= 0 && !box.Intersects(picgen::kTitleStrip) &&
            std::none_of(face.Layout().itemFrames.begin(), face.Layout().itemFrames.end(),
                         [&](const FaceRect& f) { return f.Inflated(1).Intersects(box); }) &&
            std::none_of(face.Labels().begin(), face.Labels().end(), [&](const FaceLabel& other) {
                              return &other != &label && other.box.Inflated(kBlankAcross).Intersects(box);
                          });
        if (free)
            faults.push_back(Quoted(label) + " where '" + whole + "' fits");
    }
}

constexpr FaceRule kRules[] = {
    {"LabelsAreWholeNamesOrListedShortForms", LabelsAreWholeNamesOrListedShortForms},
    {"NamesAreInTitleCase", NamesAreInTitleCase},
    {"CutNamesArePrintedInWholeWords", CutNamesArePrintedInWholeWords},
    {"NoNameRepeatsItsButtonsCaption", NoNameRepeatsItsButtonsCaption},
    {"NoTwoLabelsOfAFaceReadAlike", NoTwoLabelsOfAFaceReadAlike},
    {"JacksNumberedTogetherShareOneFormAndOneFont", JacksNumberedTogetherShareOneFormAndOneFont},
    {"JackWordsOfOneRowShareOneFont", JackWordsOfOneRowShareOneFont},
    {"ControlNamesOfAFaceShareOneFont", ControlNamesOfAFaceShareOneFont},
    {"JackNamesOfAFaceShareOneFont", JackNamesOfAFaceShareOneFont},
    {"ANameBeforeItsValueIsWholeWhereItFits", ANameBeforeItsValueIsWholeWhereItFits},
};

} // namespace

std::span<const FaceRule> WordingRules()
{
    return kRules;
}

} // namespace facerules
