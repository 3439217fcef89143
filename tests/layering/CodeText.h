#pragma once

#include <string>

namespace maptest {

// C++ source as the map's checks read it: comments and the contents of
// string and character literals become spaces, so that what they say makes
// nothing; every other character, and every line break, stays in place.
std::string CodeOnly(const std::string& source);
// The same with the literals kept whole: only the comments go.
std::string CommentsBlanked(const std::string& source);

// The line (from 1) that holds `at`.
int LineOf(const std::string& text, size_t at);

// The function whose body, or whose member initializers, hold `at` in a
// text `CodeOnly` returned: "MidiSystemCalls::MidiSystemCalls", "ReapLater",
// or, defined in its class, "Completer::Queue"; lambdas and statements
// belong to the function around them. Empty outside every function.
std::string EnclosingFunction(const std::string& code, size_t at);

// "State::OnProcess" -> "OnProcess".
std::string LastComponent(const std::string& name);

} // namespace maptest
