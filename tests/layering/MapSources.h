#pragma once

// What the checks of the map's lists share: reading the map's words and
// tables, and finding words in the programs' sources.
#include "tests/layering/MapLists.h"

#include <set>
#include <string>
#include <vector>

namespace maptest {

// The backticked words of a text, line by line (a code block's fence is
// none).
std::set<std::string> Quoted(const std::string& text);

// "platform/a/Pool.cpp:3" for a place in a source's code.
std::string Where(const CSourceFile& file, size_t at);

// Whether `quoted` holds a name whose last part is `name`'s last part.
bool NamesByLast(const std::set<std::string>& quoted, const std::string& name);

// Whether `quoted` names `function` ("RtInDevice::Open", "Main") whole:
// itself, or with more of its scope ("platform::StartThread" names
// "StartThread"); `RtInDevice::Open` does not name "RtMidiSystem::Open".
bool NamesFunction(const std::set<std::string>& quoted, const std::string& function);

// "platform/midi/x.cpp" -> "platform", -> "platform/midi".
std::string TopFolder(const std::string& path);
std::string Folder(const std::string& path);

// Where `word` stands as a whole word in `code`.
std::vector<size_t> WordsAt(const std::string& code, const std::string& word);

// The rows (their cells, trimmed) of the tables of `part` whose first
// heading is `firstHeading`.
std::vector<std::vector<std::string>> TableRows(const std::string& part, const std::string& firstHeading);

} // namespace maptest
