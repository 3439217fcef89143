/*
 * Reads label texts as words and matches them against names using the abbreviation tables:
 * whole-name short forms, and per-word short forms checked word by word in IsListedForm, from the
 * text's side, and in HasCutWord, from the name's side.
 */
#include "tools/picgen/facerules/FaceWords.h"

#include "modules/ModuleAbbreviations.h"
#include "tools/picgen/FaceNames.h"
#include "tools/picgen/LabelText.h"

#include <algorithm>
#include <sstream>

namespace facerules {

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

std::string OneLine(const std::string& text)
{
    return picgen::ReadOnOneLine(text);
}

std::string AsRead(const std::string& text)
{
    return picgen::AsRead(text);
}

std::string Quoted(const picgen::FaceLabel& label)
{
    return "'" + OneLine(label.text) + "'";
}

std::string SpelledOut(const std::string& name)
{
    for (const NameAbbreviation& a : SpelledOutNames())
        if (name == a.name)
            return a.shortForm;
    return name;
}

bool IsWholeNameShortForm(const std::string& name, const std::string& text)
{
    return std::any_of(NameAbbreviations().begin(), NameAbbreviations().end(),
                       [&](const NameAbbreviation& a) { return name == a.name && text == a.shortForm; });
}

bool IsListedForm(const std::string& name, const std::string& text)
{
    // A text passes at once if it reads the same as the whole spelled-out name or is a listed
    // whole-name short form. Otherwise each of its words must read the same as the name's word in
    // that place, or equal that word's listed short form exactly.
    if (AsRead(text) == AsRead(SpelledOut(name)) || IsWholeNameShortForm(name, text))
        return true;
    const auto nameWords = Words(SpelledOut(name));
    const auto textWords = Words(text);
    if (nameWords.size() != textWords.size())
        return false;
    for (size_t i = 0; i < nameWords.size(); ++i) {
        const bool listed = std::any_of(WordAbbreviations().begin(), WordAbbreviations().end(), [&](const auto& a) {
            return AsRead(nameWords[i]) == AsRead(a.word) && textWords[i] == a.shortForm;
        });
        if (AsRead(textWords[i]) != AsRead(nameWords[i]) && !listed)
            return false;
    }
    return true;
}

bool IsAmountMark(const std::string& name, const std::string& text)
{
    // A bare "MA" always passes, while "MA 2" passes only when the name ends in " MA 2", as "Pitch
    // MA 2" does.
    return text == "MA" || (text.starts_with("MA ") && name.ends_with(" " + text));
}

std::string Modulated(const std::string& amount)
{
    // rfind takes the last " MA", so "Pitch MA 2" gives "Pitch", and a name without " MA" comes
    // back whole.
    const size_t at = amount.rfind(" MA");
    return at == std::string::npos ? amount : amount.substr(0, at);
}

bool HasCutWord(const std::string& name)
{
    const auto words = Words(name);
    const auto whole = Words(SpelledOut(name));
    // A word count that differs from the spelled-out name's already counts as cut.
    if (words.size() != whole.size())
        return true;
    for (size_t i = 0; i < words.size(); ++i) {
        const bool listed = std::any_of(WordAbbreviations().begin(), WordAbbreviations().end(), [&](const auto& a) {
            return whole[i] == a.word && AsRead(words[i]) == AsRead(a.shortForm);
        });
        if (AsRead(words[i]) != AsRead(whole[i]) && !listed)
            return true;
    }
    return false;
}

std::string RowName(const std::string& firstStep)
{
    const std::string stem = picgen::RowStem(firstStep);
    // With no stem found, a first step ending in " MA" gives "MA", and any other step is returned
    // as it is.
    return !stem.empty() ? stem : firstStep.ends_with(" MA") ? "MA" : firstStep;
}

} // namespace facerules
