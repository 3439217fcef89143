/*
 * Computes help topic numbers: type 2, parameter 0 gives (2 + 10) * 100 + 0 + 1 = 1201.
 */
#include "synth/protocol/ModuleHelpIds.h"

uint32_t HelpTopicBase(uint8_t moduleType)
{
    return (uint32_t{moduleType} + 10) * 100;
}

uint32_t ParamHelpId(uint8_t moduleType, uint8_t paramIndex)
{
    return HelpTopicBase(moduleType) + paramIndex + 1;
}
