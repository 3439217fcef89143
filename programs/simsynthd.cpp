// simsynthd: the simulated synthesizer on a pair of virtual MIDI ports: the
// ALSA sequencer's through RtMidi, or JACK ports of its own.

#include <rtmidi/RtMidi.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/midi/jack/JackInPort.h"
#include "platform/midi/jack/JackOutDevice.h"
#include "platform/midi/rtmidi/MidiApiChoice.h"
#include "platform/midi/rtmidi/MidiSystemCalls.h"
#include "platform/system/AtomicFileWriter.h"
#include "platform/system/SaveTarget.h"
#include "platform/system/SignalsHeld.h"
#include "simulator/SimCatalogueTypes.h"
#include "simulator/SimPatchFile.h"
#include "simulator/SimProgramOptions.h"
#include "simulator/Simulator.h"
#include "simulator/update/SimUpdateSynth.h"

namespace {

std::atomic<bool> gQuit{false};
std::atomic<bool> gWriteSlots{false};

void OnSignal(int)
{
    gQuit = true;
}

// The signals that end the program interrupt a system call under way: the
// call fails, and the program ends at its next look at the flag.
void EndOnSignal(int signal)
{
    struct sigaction action { };
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART
    sigaction(signal, &action, nullptr);
}

void OnWriteSignal(int)
{
    gWriteSlots = true;
}

// Replaces a file with these bytes, as every save of the project does, so
// that a reader never sees half.
void ReplaceFile(const std::string& path, const void* data, size_t size)
{
    std::string whyNot;
    if (!platform::WriteFileAtomically(path, data, size, &whyNot))
        throw std::runtime_error("cannot write " + path + ": " + whyNot);
}

// The system received, into the place found for it at the start; a failure
// is told and the program goes on.
void WritePayload(const platform::CSaveTarget& place, const std::string& name, const sim::Bytes& bytes)
{
    std::string whyNot;
    if (!platform::WriteFileAtomically(place, bytes.data(), bytes.size(), &whyNot))
        std::cerr << "simsynthd: cannot write " << name << ": " << whyNot << '\n';
}

// The patches the slots hold now, as patch files (A.pch ...), then the file
// "written" that tells a reader that they are all there.
void WriteSlots(sim::CSimulator& synth, const std::filesystem::path& folder)
{
    for (int slot = 0; slot < synth.SlotCount(); ++slot) {
        const std::string text = sim::WritePatchText(synth.Slot(slot).patch);
        ReplaceFile((folder / (std::string(1, char('A' + slot)) + ".pch")).string(), text.data(), text.size());
    }
    ReplaceFile((folder / "written").string(), "", 0);
}

// Where the log's lines go: standard output ("-") or the end of the file
// named, opened at the start.
struct Log {
    bool toOutput = false;
    platform::CFileHandle file;

    bool IsOn() const { return toOutput || file.IsOpen(); }
    void Add(const std::string& text)
    {
        if (toOutput)
            std::cout << text << std::flush;
        else if (file.IsOpen())
            file.WriteFully(text.data(), text.size());
    }
};

// Opens the log named, if any: a name that leads to no regular file (a named
// pipe nobody reads, a device) is refused at once, never waited on. False
// with the reason on the error output.
bool OpenLog(const std::string& name, Log& log)
{
    log.toOutput = name == "-";
    if (name.empty() || log.toOutput)
        return true;
    std::string whyNot;
    log.file = platform::OpenForAppending(name, whyNot);
    if (!log.file.IsOpen())
        std::cerr << "simsynthd: cannot write the log " << name << ": " << whyNot << '\n';
    return log.file.IsOpen();
}

std::string Hex(const sim::Bytes& bytes)
{
    std::string text;
    char b[4];
    for (uint8_t byte : bytes) {
        std::snprintf(b, sizeof b, "%02X ", byte);
        text += b;
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

// What the bad cable (--lossy) did so far, both ways.
std::string CableFigures(const sim::CSimCable& cable)
{
    if (!cable.In() || !cable.Out())
        return {};
    std::ostringstream text;
    text << "the cable lost " << cable.In()->Dropped() << " and spoilt " << cable.In()->Spoilt() << " of "
         << cable.In()->Dropped() + cable.In()->Spoilt() + cable.In()->Carried() << " messages to it, lost "
         << cable.Out()->Dropped() << " and spoilt " << cable.Out()->Spoilt() << " of "
         << cable.Out()->Dropped() + cable.Out()->Spoilt() + cable.Out()->Carried() << " from it";
    return text.str();
}

// A message from the MIDI input, with the frame at which it reached the
// port where the MIDI system counts them (JACK).
struct Arrival {
    sim::Bytes bytes;
    std::optional<uint64_t> frame;
};

// Messages from the MIDI input thread, handed to the main loop.
struct Inbox {
    std::mutex lock;
    std::condition_variable ready;
    std::vector<Arrival> messages;

    void Put(Arrival arrival)
    {
        {
            const std::lock_guard<std::mutex> guard(lock);
            messages.push_back(std::move(arrival));
        }
        ready.notify_one();
    }
};

void OnMidiIn(double, std::vector<unsigned char>* message, void* user)
{
    static_cast<Inbox*>(user)->Put({sim::Bytes(message->begin(), message->end()), std::nullopt});
}

// RtMidi reports through this instead of throwing; a failure ends the program.
std::atomic<bool> gMidiFailed{false};

void OnMidiError(RtMidiError::Type type, const std::string& text, void*)
{
    std::cerr << "simsynthd: " << text << '\n';
    if (type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING)
        gMidiFailed = true;
}

// Microseconds since the program started.
class Clock {
public:
    uint64_t NowUs() const
    {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count());
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The program's two virtual ports, "NAME in" and "NAME out".
struct MidiPorts {
    explicit MidiPorts(const sim::SimProgramOptions& o) : api(Api(o))
    {
        if (api == RtMidi::UNIX_JACK)
            OpenJack(o);
        else
            OpenRtMidi(o);
        signals.Restore();
    }

    // RtMidi's JACK output drops what finds its ring full or a cycle's
    // buffer taken, and its input tells no frame of arrival: the platform's
    // own ports keep what waits for the next cycle, and count the frames.
    void OpenJack(const sim::SimProgramOptions& o)
    {
        jackIn = platform::JackInPort::Open(
            o.portName, o.portName + " in",
            [this](const uint8_t* bytes, size_t count, uint64_t frame) {
                inbox.Put({sim::Bytes(bytes, bytes + count), frame});
            },
            calls.GetPoster());
        jackOut = platform::JackOutDevice::OpenVirtual(o.portName, o.portName + " out", calls.GetPoster());
        if (jackIn == nullptr || jackOut == nullptr)
            gMidiFailed = true;
    }

    void OpenRtMidi(const sim::SimProgramOptions& o)
    {
        in = std::make_unique<RtMidiIn>(api, o.portName, 1024);
        in->setErrorCallback(OnMidiError);
        in->ignoreTypes(false, true, true);
        in->setCallback(OnMidiIn, &inbox);
        in->openVirtualPort(o.portName + " in");
        out = std::make_unique<RtMidiOut>(api, o.portName);
        out->setErrorCallback(OnMidiError);
        out->openVirtualPort(o.portName + " out");
    }

    void Send(const sim::Bytes& bytes)
    {
        if (jackOut == nullptr)
            out->sendMessage(&bytes);
        else if (jackOut->Write(bytes.data(), bytes.size()) != platform::midierr::kOk)
            gMidiFailed = true;
    }

    // When a message arrived at the port by the MIDI system's clock, in µs;
    // none where the system does not tell.
    std::optional<uint64_t> ArrivalUs(const Arrival& arrival) const
    {
        if (!arrival.frame || jackIn == nullptr)
            return std::nullopt;
        return *arrival.frame * 1000000 / jackIn->SampleRate();
    }

    // The system every program of ours takes, unless --api names one; none
    // on the machine ends the program.
    static RtMidi::Api Api(const sim::SimProgramOptions& o)
    {
        const RtMidi::Api api = platform::ChooseMachineMidiApi(o.api);
        if (api == RtMidi::RTMIDI_DUMMY) {
            std::cerr
                << "simsynthd: the MIDI ports could not be opened: no ALSA sequencer and no running JACK server\n";
            std::exit(1);
        }
        return api;
    }

    void Announce(const sim::SimProgramOptions& o, const std::string& what)
    {
        std::cout << "simsynthd: " << what << " on \"" << o.portName << " in\" and \"" << o.portName << " out\" ("
                  << RtMidi::getApiDisplayName(api) << ")" << std::endl;
    }

    // What arrived, after waiting until something does, the due time (in
    // microseconds of the clock) or at most `limitUs`.
    std::vector<Arrival> Wait(std::optional<uint64_t> dueUs, const Clock& clock, uint64_t limitUs = 100000)
    {
        if (jackIn != nullptr && jackIn->ServerStopped())
            gMidiFailed = true;
        std::unique_lock<std::mutex> guard(inbox.lock);
        auto wait = std::chrono::microseconds(limitUs);
        if (dueUs) {
            const uint64_t now = clock.NowUs();
            wait = std::min(wait, std::chrono::microseconds(*dueUs > now ? *dueUs - now : 0));
        }
        inbox.ready.wait_for(guard, wait, [&] { return !inbox.messages.empty(); });
        std::vector<Arrival> received;
        received.swap(inbox.messages);
        return received;
    }

    // First: every thread started below (the calls' thread, the JACK
    // clients' and RtMidi's) leaves the signals to the main thread.
    platform::SignalsHeld signals;
    const RtMidi::Api api;
    // Where the JACK clients close: a server that waits for a stopped peer
    // holds a close until that peer goes on, and the program's end waits
    // for it only a while.
    platform::MidiSystemCalls calls;
    Inbox inbox;
    std::unique_ptr<RtMidiIn> in;
    std::unique_ptr<RtMidiOut> out;
    std::unique_ptr<platform::JackInPort> jackIn;
    std::unique_ptr<platform::JackOutDevice> jackOut;
};

int Run(const sim::SimProgramOptions& o)
{
    sim::CSimulator synth(o.config, sim::CatalogueTypes());
    for (const auto& [slot, file] : o.slotFiles) {
        if (slot >= synth.SlotCount()) {
            std::cerr << "simsynthd: the model has no slot " << char('A' + slot) << '\n';
            return 2;
        }
        synth.LoadSlot(slot, sim::ReadPatchFile(file));
    }
    if (!o.flashFolder.empty())
        for (const std::string& why : synth.Flash().AttachFolder(o.flashFolder))
            std::cerr << "simsynthd: " << why << '\n';
    if (!o.faultScript.empty()) {
        std::string error;
        try {
            if (!synth.Faults().ParseScript(sim::ReadRegularFile(o.faultScript), error))
                error = "fault script " + o.faultScript + ": " + error;
        } catch (const sim::XSimPatchFile& unread) {
            error = unread.what();
        }
        if (!error.empty()) {
            std::cerr << "simsynthd: " << error << '\n';
            return 2;
        }
    }
    Log log;
    if (!OpenLog(o.logFile, log))
        return 2;
    if (log.IsOn())
        synth.SetLogSink([&log](const sim::SimLogEntry& e) {
            log.Add(std::to_string(e.timeUs / 1000) + " ms: " + e.text + " [" + Hex(e.bytes) + "]\n");
        });

    MidiPorts ports(o);
    if (gMidiFailed) {
        std::cerr << "simsynthd: the MIDI ports could not be opened\n";
        return 1;
    }
    if (o.valueRate)
        synth.StartValueFrames(o.valueSlot, o.valueRate);
    ports.Announce(o, sim::ModelName(o.config.model));

    const Clock clock;
    while (!gQuit && !gMidiFailed) {
        const std::optional<uint64_t> due = synth.NextDueUs();
        const std::vector<Arrival> received = ports.Wait(due ? std::optional(*due) : std::nullopt, clock);
        synth.AdvanceToUs(clock.NowUs());
        for (const Arrival& message : received)
            synth.Receive(message.bytes);
        for (const sim::Bytes& buffer : synth.TakeOutput())
            ports.Send(buffer);
        if (gWriteSlots.exchange(false) && !o.slotFolder.empty()) {
            try {
                WriteSlots(synth, o.slotFolder);
            } catch (const std::exception& e) {
                std::cerr << "simsynthd: " << e.what() << '\n';
            }
        }
    }
    if (const std::string figures = CableFigures(synth.Cable()); !figures.empty())
        std::cout << "simsynthd: " << figures << std::endl;
    return gMidiFailed ? 1 : 0;
}

const char* VerdictText(sim::SimVerdict verdict)
{
    switch (verdict) {
    case sim::SimVerdict::Acknowledged:
        return "acknowledged it";
    case sim::SimVerdict::Refused:
        return "refused it";
    case sim::SimVerdict::None:
        break;
    }
    return "gave no answer";
}

// What the synthesizer in its update state found when a dump ended: what it
// received, the shortest gap between two packets (by the frames at which
// they reached its port, where the MIDI system counts them), its answer and
// every error.
std::string DumpReport(const sim::CSimUpdateSynth& synth, bool byFrames)
{
    std::ostringstream text;
    text << "simsynthd: received " << synth.Payload().size() << " bytes of operating system in " << synth.PacketCount()
         << " packets, " << synth.Errors().size() << " errors\n";
    if (synth.PacketCount() > 1) {
        char gap[32];
        std::snprintf(gap, sizeof gap, "%.2f", static_cast<double>(synth.ShortestGapUs()) / 1000.0);
        text << "simsynthd: the shortest gap between two packets: " << gap << " ms, by the "
             << (byFrames ? "frames at which they reached the port" : "clock when they were read") << '\n';
    }
    text << "simsynthd: it " << VerdictText(synth.Verdict()) << '\n';
    for (const std::string& e : synth.Errors())
        text << "simsynthd: error: " << e << '\n';
    if (const std::string figures = CableFigures(synth.Cable()); !figures.empty())
        text << "simsynthd: " << figures << '\n';
    return text.str();
}

// The synthesizer in its update state: it answers the updater and takes a new
// operating system, written to the payload file when its end arrives. What
// it found is printed, and added to the log when one is asked for.
int RunUpdate(const sim::SimProgramOptions& o)
{
    // The files named are looked at before anything else: one that cannot
    // be written ends the program at once, not when a dump has come.
    Log log;
    if (!OpenLog(o.logFile == "-" ? "" : o.logFile, log))
        return 2;
    // The payload's place is found once, here, and its folder held: each
    // dump's system goes there, wherever the path may lead meanwhile.
    std::optional<platform::CSaveTarget> payload;
    if (!o.payloadFile.empty()) {
        payload.emplace(o.payloadFile);
        if (!payload->GetProblem().empty()) {
            std::cerr << "simsynthd: cannot write the payload " << o.payloadFile << ": " << payload->GetProblem()
                      << '\n';
            return 2;
        }
    }
    sim::CSimUpdateSynth synth;
    synth.Config().modelByte = sim::ModelByte(o.config.model);
    synth.Config().version = {o.config.version[0], o.config.version[1], 0};
    synth.Config().replyLength = o.replyLength;
    synth.Config().lossy = o.config.lossy;
    MidiPorts ports(o);
    if (gMidiFailed) {
        std::cerr << "simsynthd: the MIDI ports could not be opened\n";
        return 1;
    }
    ports.Announce(o, std::string(sim::ModelName(o.config.model)) + " in its update state");
    const Clock clock;
    bool ended = false;
    while (!gQuit && !gMidiFailed) {
        for (const Arrival& message : ports.Wait(std::nullopt, clock, 10000))
            synth.Receive(message.bytes.data(), message.bytes.size(), clock.NowUs() / 1000, ports.ArrivalUs(message));
        for (const sim::SimUpdateOutput& block : synth.TakeDue(clock.NowUs() / 1000))
            ports.Send(block.bytes);
        if (synth.EndReceived() && !ended) {
            const std::string report = DumpReport(synth, ports.jackIn != nullptr);
            std::cout << report << std::flush;
            log.Add(report);
            if (payload)
                WritePayload(*payload, o.payloadFile, synth.Payload());
        }
        ended = synth.EndReceived();
    }
    return gMidiFailed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    sim::SimProgramOptions options;
    std::string error;
    if (!sim::ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "simsynthd: " << error << '\n' << sim::kSimProgramUsage;
        return 2;
    }
    if (options.help) {
        std::cout << sim::kSimProgramUsage;
        return 0;
    }
    EndOnSignal(SIGINT);
    EndOnSignal(SIGTERM);
    std::signal(SIGUSR1, OnWriteSignal);
    try {
        return options.osUpdate ? RunUpdate(options) : Run(options);
    } catch (const std::exception& e) {
        std::cerr << "simsynthd: " << e.what() << '\n';
        return 1;
    }
}
