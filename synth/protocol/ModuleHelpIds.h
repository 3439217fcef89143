#pragma once

#include <cstdint>

// The help topics of module types: (type + 10) * 100 for a module type,
// plus parameter + 1 for one of its parameters.
uint32_t HelpTopicBase(uint8_t moduleType);
uint32_t ParamHelpId(uint8_t moduleType, uint8_t paramIndex);
