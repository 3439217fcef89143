#pragma once

#include "platform/windows/Message.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

inline constexpr const char* kNamePromptClass = "HarrowenNamePrompt";

// Control ids of the prompt's children (tests drive them).
namespace nameprompt {
inline constexpr uint16_t kOk = 1;
inline constexpr uint16_t kCancel = 2;
inline constexpr uint16_t kName = 3;
} // namespace nameprompt

// A small modal window over `owner` that asks for a name: the question, a
// field holding `proposed` (selected, so that typing replaces it), OK and
// Cancel; Return is OK, Escape Cancel. OK hands the name to `take`, which
// ends the prompt by answering true; false (having told the user why) keeps
// it open with the name to be corrected. The name taken, or none when
// cancelled.
std::optional<std::string> AskForName(WindowHandle owner, const std::string& title, const std::string& question,
                                      const std::string& proposed,
                                      const std::function<bool(const std::string& name)>& take);

} // namespace platform
