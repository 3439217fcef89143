/*
 * Gives the texts of the synthesizer's error codes and of whatever exception is being handled.
 */
#include "synth/protocol/ProtocolErrors.h"

#include "platform/base/DroppedExceptions.h"

#include <array>
#include <utility>

std::string XMHostMidi::GetErrorText() const
{
    static constexpr std::array<std::pair<uint8_t, const char*>, 4> kTexts{{
        {3, "Error in synth."},
        {4, "Down link check sum error."},
        {5, "Stream execute error. Synth may be corrupted. Please turn it off and on."},
        {6, "Unfinished bubble error."},
    }};
    for (const auto& [code, text] : kTexts) {
        if (code == code_)
            return text;
    }
    return {};
}

std::string CurrentErrorText()
{
    try {
        // Rethrows the exception in flight to sort it by type; with none in flight the program
        // terminates.
        throw;
    } catch (const XTorvanBase& error) {
        return error.GetText();
    } catch (...) {
        return platform::DescribeCurrentException();
    }
}
