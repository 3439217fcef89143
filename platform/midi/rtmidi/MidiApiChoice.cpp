#include "platform/midi/rtmidi/MidiApiChoice.h"
#include "platform/midi/rtmidi/MidiSystemCalls.h"
#include "platform/system/File.h"

#include <jack/jack.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace platform {

namespace {

// libjack prints its own complaints; silence them while we only look for a
// server, so a desktop without JACK starts quietly. libjack calls these on
// whichever thread meets the message: the calls' thread, and its clients'
// own threads.
std::atomic<bool> gProbingJack{false};

void JackErrorText(const char* text)
{
    if (!gProbingJack)
        fprintf(stderr, "JACK: %s\n", text);
}

void JackInfoText(const char*) { }

// What jackd's own socket (where this machine's libjack finds the server)
// says of a server. Looking costs the server no client: a client opened
// and closed as the programs start frees a place in the server's table
// while another program may still hold the closed client's wake-up signal
// for that place, and a client that program opens into the place at that
// moment waits on the dead signal and never runs. libjack's own check for
// a server connects the same way.
enum class JackSocketLook {
    Listens,
    Gone,    // left by a server that ended
    Unknown, // not there: another JACK, whose clients alone can tell
};

JackSocketLook LookAtJackSocket(const std::string& server)
{
    const std::string path = "/dev/shm/jack_" + server + "_" + std::to_string(getuid()) + "_0";
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return JackSocketLook::Unknown;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const CFileHandle socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.IsOpen())
        return JackSocketLook::Unknown;
    // A server too busy to take the connection yet (EAGAIN) is there.
    if (connect(socket.Descriptor(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
        errno == EAGAIN || errno == EINPROGRESS)
        return JackSocketLook::Listens;
    return errno == ECONNREFUSED ? JackSocketLook::Gone : JackSocketLook::Unknown;
}

// Whether the server takes a client; false only when it is not there.
bool JackServerTakesClient(const std::string& server)
{
    jack_set_error_function(JackErrorText);
    jack_set_info_function(JackInfoText);
    if (const JackSocketLook look = LookAtJackSocket(server); look != JackSocketLook::Unknown)
        return look == JackSocketLook::Listens;
    gProbingJack = true;
    jack_status_t status{};
    jack_client_t* client = jack_client_open("probe", JackNoStartServer, &status);
    gProbingJack = false;
    if (!client)
        return (status & JackServerFailed) == 0;
    jack_client_close(client);
    return true;
}

// Asked on the calls' thread, where a server that waits for a stopped
// client holds no caller: one that does not answer within the bound is
// there (a server that is not refuses at once), and the program goes on
// with it, its calls answered once the server goes on.
bool JackServerRuns(MidiSystemCalls& calls, const std::string& server)
{
    auto runs = std::make_shared<bool>(true);
    if (!calls.Run([runs, server] {
            *runs = JackServerTakesClient(server);
            return MidiSystemCalls::Call();
        }))
        return true;
    return *runs;
}

bool AlsaSequencerPresent()
{
    return access("/dev/snd/seq", R_OK | W_OK) == 0;
}

} // namespace

RtMidi::Api ChooseMidiApi(std::string_view request, const MidiMachineFacts& facts)
{
    if (!request.empty()) {
        if (request == "alsa")
            return facts.alsaSequencer ? RtMidi::LINUX_ALSA : RtMidi::RTMIDI_DUMMY;
        if (request == "jack")
            return facts.jackRuns ? RtMidi::UNIX_JACK : RtMidi::RTMIDI_DUMMY;
        return RtMidi::RTMIDI_DUMMY;
    }
    // The ALSA sequencer unless JACK is asked for: a JACK client maps the
    // server's whole shared segment.
    if (facts.alsaSequencer)
        return RtMidi::LINUX_ALSA;
    return facts.jackRuns ? RtMidi::UNIX_JACK : RtMidi::RTMIDI_DUMMY;
}

std::string DescribeNoMidiSystem(std::string_view request, std::string_view source, const MidiMachineFacts& facts)
{
    const std::string noSequencer = "no ALSA sequencer at /dev/snd/seq";
    const std::string noServer = "the JACK server \"" + facts.jackServer + "\" is not running";
    const std::string asked = " (" + std::string(source) + ").";
    if (request.empty())
        return "No MIDI system found: " + noSequencer + ", and " + noServer + ".";
    if (request == "jack")
        return "No MIDI system found: " + noServer + asked;
    if (request == "alsa")
        return "No MIDI system found: " + noSequencer + asked;
    return "No MIDI system is used" + asked;
}

MidiMachineChoice ChooseMachineMidi(std::string_view request, MidiSystemCalls& calls)
{
    std::string source = "asked for \"" + std::string(request) + "\"";
    if (request.empty()) {
        if (const char* chosen = std::getenv("TORVAN_MIDI_API")) {
            request = chosen;
            source = "TORVAN_MIDI_API=" + std::string(request);
        }
    }
    MidiMachineFacts facts;
    if (const char* server = std::getenv("JACK_DEFAULT_SERVER"); server && *server)
        facts.jackServer = server;
    facts.alsaSequencer = AlsaSequencerPresent();
    // Looking for a server costs a connection; only when the answer counts.
    if (request == "jack" || (request.empty() && !facts.alsaSequencer))
        facts.jackRuns = JackServerRuns(calls, facts.jackServer);
    MidiMachineChoice choice;
    choice.api = ChooseMidiApi(request, facts);
    if (choice.api == RtMidi::RTMIDI_DUMMY)
        choice.absence = DescribeNoMidiSystem(request, source, facts);
    return choice;
}

RtMidi::Api ChooseMachineMidiApi(std::string_view request)
{
    MidiSystemCalls calls;
    return ChooseMachineMidi(request, calls).api;
}

} // namespace platform
