#pragma once

#include <RtMidi.h>

#include <string>
#include <string_view>

namespace platform {

// What the choice of MIDI system looks at on the machine.
struct MidiMachineFacts {
    bool alsaSequencer = false;         // /dev/snd/seq can be opened
    bool jackRuns = false;              // a JACK server answers (JACK_DEFAULT_SERVER names which)
    std::string jackServer = "default"; // the server looked for
};

// A choice on this machine: the system, and when there is none, why, in the
// user's words (what was looked for and not found, or that none was asked
// for).
struct MidiMachineChoice {
    RtMidi::Api api = RtMidi::RTMIDI_DUMMY;
    std::string absence;
};

// The MIDI system of every program (the editor, the updater and simsynthd
// alike). A request ("alsa", "jack" or "none"; a program's --api, else
// TORVAN_MIDI_API) decides; "jack" needs a running server, "alsa" the
// sequencer. Without one, the
// ALSA sequencer comes first, then a running JACK server (JACK_DEFAULT_SERVER
// names which). RTMIDI_DUMMY means none: only the virtual devices.
RtMidi::Api ChooseMidiApi(std::string_view request, const MidiMachineFacts& facts);

class MidiSystemCalls;

// The same on this machine: the request, else TORVAN_MIDI_API, else the
// machine's facts. The look for a JACK server runs on `calls`' thread, its
// caller waiting at most the calls' bound: a server that does not answer
// in time is taken as running (ChooseMachineMidiApi makes calls of its
// own).
RtMidi::Api ChooseMachineMidiApi(std::string_view request = {});
MidiMachineChoice ChooseMachineMidi(std::string_view request, MidiSystemCalls& calls);

// Why a choice found no system: "No MIDI system found: " and what was not
// there, the request named by `source` ("TORVAN_MIDI_API=jack").
std::string DescribeNoMidiSystem(std::string_view request, std::string_view source, const MidiMachineFacts& facts);

} // namespace platform
