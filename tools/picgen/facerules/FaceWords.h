#pragma once

#include "tools/picgen/FaceLayout.h"

#include <string>
#include <vector>

namespace facerules {

// How a reader takes the words of a label, against the names and short
// forms modules/ModuleAbbreviations lists.

std::vector<std::string> Words(const std::string& text);
// A label's text as read on one line, and as read in capitals.
std::string OneLine(const std::string& text);
std::string AsRead(const std::string& text);
// A label as a fault names it: its text on one line, in quotes.
std::string Quoted(const picgen::FaceLabel& label);
// A name cut to the synthesizer's ten characters in whole words; any other
// name as it is.
std::string SpelledOut(const std::string& name);
// Whether a text prints a name: itself (in whole words where it is cut), a
// whole-name short form from the table, or its words each kept or replaced
// by the word's short form from the table; the casing aside.
bool IsListedForm(const std::string& name, const std::string& text);
bool IsWholeNameShortForm(const std::string& name, const std::string& text);
// An amount knob's "MA", with the amount's number where its name has one
// ("MA 2" for "Pitch MA 2"), which names it beside or under what it
// modulates.
bool IsAmountMark(const std::string& name, const std::string& text);
// What an amount knob modulates, as its name says: "Pitch" for "Pitch MA 2".
std::string Modulated(const std::string& amount);
// Whether a word of a name, as read, is neither the whole word it stands for
// nor that word's listed short form ("COARS", "T", "FILT.", "MUL").
bool HasCutWord(const std::string& name);
// What a row's label names: the name its steps share ("Level"), or "MA" for
// a row of modulation amounts.
std::string RowName(const std::string& firstStep);

} // namespace facerules
