#include "framework/base/Exceptions.h"

namespace NSHarrowen {

// "MIDI device "simsynth in" could not be opened: The device is already in
// use." The system's text is a sentence of its own.
XMIDI::XMIDI(const char* failure, std::string text, std::string device)
    : text_(std::move(text)), device_(std::move(device))
{
    const std::string who = device_.empty() ? std::string("A MIDI device") : "MIDI device \"" + device_ + "\"";
    const std::string why = text_.empty() ? std::string("the MIDI system gave no reason.") : text_;
    message_ = who + " " + failure + ": " + why;
}

} // namespace NSHarrowen
