// The machine's MIDI devices through RtMidi, on the system ChooseMidiApi
// picks (MidiApiChoice.h).
#include "platform/midi/MidiSystem.h"
#include "platform/midi/MidiInDevice.h"
#include "platform/midi/MidiOutDevice.h"
#include "platform/midi/jack/JackOutDevice.h"
#include "platform/midi/jack/JackPortList.h"
#include "platform/midi/rtmidi/MachineMidi.h"
#include "platform/midi/rtmidi/MidiApiChoice.h"
#include "platform/midi/rtmidi/MidiSystemCalls.h"
#include "platform/midi/detail/ShortMessageLength.h"
#include "platform/midi/jack/JackInPort.h"

#include <RtMidi.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace platform {

namespace {

// Collects what RtMidi reports instead of letting it print or throw.
struct ErrorSink {
    std::atomic<bool> failed{false};

    static void Report(RtMidiError::Type type, const std::string&, void* self)
    {
        if (type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING)
            static_cast<ErrorSink*>(self)->failed = true;
    }
    bool Take() { return failed.exchange(false); }
};

// The current number of the port the key names on this client: ports come
// and go while the program runs.
bool FindPort(RtMidi& client, const std::string& key, unsigned& port)
{
    const unsigned count = client.getPortCount();
    for (unsigned i = 0; i < count; ++i) {
        if (client.getPortName(i) == key) {
            port = i;
            return true;
        }
    }
    return false;
}

class RtOutDevice final : public MidiOutDevice {
public:
    RtOutDevice(std::unique_ptr<RtMidiOut> out, std::unique_ptr<ErrorSink> errors, MidiSystemCalls::Poster closer)
        : out_(std::move(out)), errors_(std::move(errors)), closer_(std::move(closer))
    { }

    ~RtOutDevice() override
    {
        // The call takes the only references: none left here may close
        // the client on this thread once the call has run.
        closer_([out = std::shared_ptr<RtMidiOut>(std::move(out_)),
                 errors = std::shared_ptr<ErrorSink>(std::move(errors_))]() mutable { out.reset(); });
    }

    MidiResult ShortMessage(uint32_t message) override
    {
        const uint8_t bytes[3] = {static_cast<uint8_t>(message), static_cast<uint8_t>(message >> 8),
                                  static_cast<uint8_t>(message >> 16)};
        const size_t count = ShortMessageLength(bytes[0]);
        if (count == 0)
            return midierr::kInvalidParameter;
        return Send(bytes, count);
    }

protected:
    MidiResult SendLong(const uint8_t* bytes, size_t count) override { return Send(bytes, count); }

    uint32_t CompletionDelay(size_t count) override
    {
        // Neither system tells when the bytes have left: JACK takes them into
        // a ring of limited size, the ALSA sequencer into its queue. A block
        // is done after the time a MIDI cable needs for it (31,250 baud, ten
        // bits a byte), so a sender that waits for it keeps to the cable's pace.
        return static_cast<uint32_t>((count * 10 * 1000 + 31249) / 31250);
    }

private:
    MidiResult Send(const uint8_t* bytes, size_t count)
    {
        try {
            out_->sendMessage(bytes, count);
        } catch (const RtMidiError&) {
            return midierr::kNotReady;
        }
        return errors_->Take() ? midierr::kNotReady : midierr::kOk;
    }

    std::unique_ptr<RtMidiOut> out_;
    std::unique_ptr<ErrorSink> errors_;
    MidiSystemCalls::Poster closer_;
};

class RtInDevice;

// What RtMidi's callback (or the JACK port's) reaches: the device until it
// goes, nothing after, while the client may still run until its close ends
// elsewhere.
struct InRelay {
    std::mutex mutex;
    RtInDevice* device = nullptr;
};

class RtInDevice final : public MidiInDevice {
public:
    RtInDevice(MidiInCallback callback, uintptr_t instance, MidiSystemCalls::Poster closer)
        : MidiInDevice(callback, instance), relay_(std::make_shared<InRelay>()), closer_(std::move(closer))
    {
        relay_->device = this;
    }

    ~RtInDevice() override
    {
        {
            const std::lock_guard<std::mutex> guard(relay_->mutex);
            relay_->device = nullptr;
        }
        // Nothing arrives here any more; the client closes where a stuck
        // server cannot hold the caller, its callback still finding the
        // relay (a JACK port hands its own close to the closer).
        // The call takes the only references: none left here may close
        // the client on this thread once the call has run.
        jack_.reset();
        closer_([in = std::shared_ptr<RtMidiIn>(std::move(in_)),
                 errors = std::shared_ptr<ErrorSink>(std::move(errors_)), relay = relay_]() mutable { in.reset(); });
    }

    MidiResult Open(RtMidi::Api api, const std::string& client, const std::string& key, const std::string& portName)
    {
        start_ = std::chrono::steady_clock::now();
        if (api == RtMidi::UNIX_JACK)
            return OpenJack(client, key);
        try {
            in_ = std::make_unique<RtMidiIn>(api, client, 1000);
            in_->setErrorCallback(ErrorSink::Report, errors_.get());
            unsigned port = 0;
            if (!FindPort(*in_, key, port))
                return midierr::kNoDevice;
            in_->ignoreTypes(false, true, true);
            in_->setCallback(&RtInDevice::OnMessage, relay_.get());
            in_->openPort(port, portName);
        } catch (const RtMidiError&) {
            return midierr::kNoDevice;
        }
        if (errors_->Take() || !in_->isPortOpen())
            return midierr::kNoDevice;
        return midierr::kOk;
    }

private:
    // Over JACK a client of our own, whose cycles are watched
    // (JackPortClient): RtMidi's JACK client, once stopped, would stay deaf.
    MidiResult OpenJack(const std::string& client, const std::string& source)
    {
        jack_ = JackInPort::OpenFrom(
            client, source,
            [relay = relay_](const uint8_t* bytes, size_t count, uint64_t) { Relay(*relay, bytes, count); }, closer_);
        return jack_ != nullptr ? midierr::kOk : midierr::kNoDevice;
    }

    static void OnMessage(double, std::vector<unsigned char>* message, void* user)
    {
        Relay(*static_cast<InRelay*>(user), message->data(), message->size());
    }

    static void Relay(InRelay& relay, const uint8_t* bytes, size_t count)
    {
        const std::lock_guard<std::mutex> guard(relay.mutex);
        if (relay.device != nullptr)
            relay.device->Receive(bytes, count);
    }

    // SysEx (and the rest of one a JACK port took in pieces) as long data,
    // the rest as short messages; the clock and active sensing are left out.
    void Receive(const uint8_t* bytes, size_t count)
    {
        if (count == 0 || bytes[0] == 0xF1 || bytes[0] == 0xF8 || bytes[0] == 0xFE)
            return;
        if (bytes[0] == 0xF0 || bytes[0] < 0x80) {
            DeliverLong(bytes, count, SIZE_MAX);
            return;
        }
        uint32_t word = 0;
        for (size_t i = 0; i < count && i < 3; ++i)
            word |= uint32_t(bytes[i]) << (8 * i);
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        DeliverShort(word,
                     static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
    }

    std::shared_ptr<InRelay> relay_;
    MidiSystemCalls::Poster closer_;
    std::unique_ptr<ErrorSink> errors_ = std::make_unique<ErrorSink>();
    std::chrono::steady_clock::time_point start_;
    std::unique_ptr<RtMidiIn> in_;
    std::unique_ptr<JackInPort> jack_;
};

// The clients that list the devices. One client of the MIDI system lists
// them: over JACK one of our own lists both directions; an RtMidi client
// lists one direction, so a listing of the other replaces it (the old one
// closed first). An open device finds its port on its own client. Used on
// the calls' thread only.
class Listers {
public:
    explicit Listers(RtMidi::Api api) : api_(api) { }

    std::vector<MidiPortInfo> Ports(MidiDirection direction)
    {
        std::vector<MidiPortInfo> ports;
        // The program's own ports are left out: a connection to one would
        // loop the program into itself.
        const std::string own = MidiClientName();
        for (const std::string& key : Keys(direction)) {
            if (key.empty() || IsPortOfClient(key, own))
                continue;
            const std::string shown = api_ == RtMidi::LINUX_ALSA ? AlsaPortDisplayName(key) : key;
            ports.push_back({key, {shown, MidiTechnology::Port}});
        }
        return ports;
    }

    // The client there lists this direction.
    bool Lists(MidiDirection direction) const
    {
        return jack_ != nullptr || (direction == MidiDirection::In ? in_ != nullptr : out_ != nullptr);
    }

private:
    std::vector<std::string> Keys(MidiDirection direction)
    {
        if (api_ == RtMidi::UNIX_JACK) {
            if (jack_ == nullptr)
                jack_ = std::make_unique<JackPortList>(MidiClientName());
            // An input of ours takes what a port gives.
            return jack_->Ports(direction == MidiDirection::Out);
        }
        std::vector<std::string> keys;
        RtMidi* lister = Lister(direction);
        if (!lister)
            return keys;
        const unsigned count = lister->getPortCount();
        for (unsigned i = 0; i < count; ++i)
            keys.push_back(lister->getPortName(i));
        errors_.Take();
        return keys;
    }

    RtMidi* Lister(MidiDirection direction)
    {
        const bool in = direction == MidiDirection::In;
        if (in ? in_ != nullptr : out_ != nullptr)
            return in ? static_cast<RtMidi*>(in_.get()) : out_.get();
        in_.reset();
        out_.reset();
        try {
            if (in)
                in_ = std::make_unique<RtMidiIn>(api_, MidiClientName());
            else
                out_ = std::make_unique<RtMidiOut>(api_, MidiClientName());
        } catch (const RtMidiError&) {
            return nullptr;
        }
        RtMidi* lister = in ? static_cast<RtMidi*>(in_.get()) : out_.get();
        lister->setErrorCallback(ErrorSink::Report, &errors_);
        return lister;
    }

    const RtMidi::Api api_;
    ErrorSink errors_;
    // At most one of the two, on the ALSA sequencer.
    std::unique_ptr<RtMidiIn> in_;
    std::unique_ptr<RtMidiOut> out_;
    std::unique_ptr<JackPortList> jack_;
};

// An opening on the calls' thread, which its caller may stop waiting for:
// it then goes on, and the next opening of the same device takes what it
// opened (or its failure) once it has ended.
template <class Device> struct Opening {
    std::atomic<bool> ended{false};
    MidiResult result = midierr::kNotReady;
    std::unique_ptr<Device> device;
};
template <class Device> using Openings = std::map<std::string, std::shared_ptr<Opening<Device>>>;

// Every call that waits for the MIDI system's server runs on the calls'
// thread (MidiSystemCalls.h): the caller waits for it only a while, and a
// device closes there without the caller waiting at all.
class RtMidiSystem final : public MidiSystem {
public:
    RtMidiSystem(RtMidi::Api api, std::unique_ptr<MidiSystemCalls> calls)
        : api_(api), calls_(std::move(calls)), listers_(std::make_shared<Listers>(api))
    { }

    ~RtMidiSystem() override
    {
        // The listing client closes on the calls' thread too: a server that
        // waits for a stopped client would hold the caller in the close.
        // The call takes the last reference; the calls' end then waits for
        // it a bounded time. So do the devices opened late and never taken
        // (each closes there as it goes).
        calls_->Post([listers = std::move(listers_)] {});
    }

    // A listing the server does not answer in time is the last one taken.
    std::vector<MidiPortInfo> Ports(MidiDirection direction) override
    {
        std::lock_guard<std::mutex> guard(mutex_);
        auto listed = std::make_shared<std::vector<MidiPortInfo>>();
        if (calls_->Run([listers = listers_, listed, direction] {
                *listed = listers->Ports(direction);
                return MidiSystemCalls::Call();
            }))
            last_->Keep(direction, *listed);
        return last_->Of(direction);
    }

    std::vector<MidiPortInfo> KnownPorts(MidiDirection direction) override { return last_->Of(direction); }

    void PortsLater(Listed listed) override
    {
        calls_->Post([listers = listers_, last = last_, listed = std::move(listed)] {
            // The direction of the client there is first: a look that
            // recurs replaces the client once, not twice.
            const bool outputsFirst = listers->Lists(MidiDirection::Out);
            std::vector<MidiPortInfo> outputs;
            if (outputsFirst)
                outputs = listers->Ports(MidiDirection::Out);
            std::vector<MidiPortInfo> inputs = listers->Ports(MidiDirection::In);
            if (!outputsFirst)
                outputs = listers->Ports(MidiDirection::Out);
            last->Keep(MidiDirection::In, inputs);
            last->Keep(MidiDirection::Out, outputs);
            listed(std::move(inputs), std::move(outputs));
        });
    }

    MidiResult OpenOutput(const std::string& key, std::unique_ptr<MidiOutDevice>& device) override
    {
        return Open(outputs_, key, device,
                    [api = api_, key, closer = calls_->GetPoster()](std::unique_ptr<MidiOutDevice>& opened) {
                        return OpenOutputHere(api, key, closer, opened);
                    });
    }

    MidiResult OpenInput(const std::string& key, MidiInCallback callback, uintptr_t instance,
                         std::unique_ptr<MidiInDevice>& device) override
    {
        // A device opened late hands what it hears to the callback it was
        // opened with: only an opening for the same one takes it.
        const std::string opening =
            key + '\n' + std::to_string(reinterpret_cast<uintptr_t>(callback)) + '\n' + std::to_string(instance);
        return Open(
            inputs_, opening, device,
            [api = api_, key, callback, instance, closer = calls_->GetPoster()](std::unique_ptr<MidiInDevice>& opened) {
                auto input = std::make_unique<RtInDevice>(callback, instance, closer);
                const MidiResult result = input->Open(api, MidiClientName(), key, "in");
                if (result == midierr::kOk)
                    opened = std::move(input);
                return result;
            });
    }

    bool OpeningsUnderWay() const override
    {
        const std::lock_guard<std::mutex> guard(openingsMutex_);
        return UnderWay(outputs_) || UnderWay(inputs_);
    }

private:
    // The last listing of each direction, which a listing that ended on
    // the calls' thread replaces.
    struct LastListing {
        std::mutex mutex;
        std::vector<MidiPortInfo> inputs;
        std::vector<MidiPortInfo> outputs;

        void Keep(MidiDirection direction, std::vector<MidiPortInfo> ports)
        {
            const std::lock_guard<std::mutex> guard(mutex);
            (direction == MidiDirection::In ? inputs : outputs) = std::move(ports);
        }
        std::vector<MidiPortInfo> Of(MidiDirection direction)
        {
            const std::lock_guard<std::mutex> guard(mutex);
            return direction == MidiDirection::In ? inputs : outputs;
        }
    };

    template <class Device> static bool UnderWay(const Openings<Device>& openings)
    {
        return std::any_of(openings.begin(), openings.end(), [](const auto& entry) { return !entry.second->ended; });
    }

    // Opens a device on the calls' thread. One the server does not open in
    // time is still opening (kStillOpening): the opening goes on, and the
    // next opening of it takes what it opened, or how it failed, once it
    // has ended, or is still opening until then.
    template <class Device, class Opener>
    MidiResult Open(Openings<Device>& openings, const std::string& key, std::unique_ptr<Device>& device, Opener opener)
    {
        std::shared_ptr<Opening<Device>> opening = TakeOpening(openings, key);
        if (opening == nullptr) {
            opening = std::make_shared<Opening<Device>>();
            if (!calls_->Await([opening, opener] {
                    opening->result = opener(opening->device);
                    opening->ended.store(true, std::memory_order_release);
                })) {
                const std::lock_guard<std::mutex> guard(openingsMutex_);
                openings.emplace(key, std::move(opening));
                return midierr::kStillOpening;
            }
        } else if (!opening->ended.load(std::memory_order_acquire)) {
            return midierr::kStillOpening;
        }
        if (opening->result == midierr::kOk)
            device = std::move(opening->device);
        return opening->result;
    }

    // The opening of `key` that was not waited for: taken out once it has
    // ended, left in while it runs.
    template <class Device>
    std::shared_ptr<Opening<Device>> TakeOpening(Openings<Device>& openings, const std::string& key)
    {
        const std::lock_guard<std::mutex> guard(openingsMutex_);
        const auto found = openings.find(key);
        if (found == openings.end())
            return nullptr;
        std::shared_ptr<Opening<Device>> opening = found->second;
        if (opening->ended.load(std::memory_order_acquire))
            openings.erase(found);
        return opening;
    }

    static MidiResult OpenOutputHere(RtMidi::Api api, const std::string& key, const MidiSystemCalls::Poster& closer,
                                     std::unique_ptr<MidiOutDevice>& device)
    {
        if (api == RtMidi::UNIX_JACK) {
            // RtMidi's JACK output drops a message that finds its ring full
            // or the cycle's buffer taken; ours keeps it for the next cycle.
            // The key is the destination port's JACK name.
            auto jack = JackOutDevice::Open(MidiClientName(), key, closer);
            if (jack == nullptr)
                return midierr::kNoDevice;
            device = std::move(jack);
            return midierr::kOk;
        }
        auto errors = std::make_unique<ErrorSink>();
        std::unique_ptr<RtMidiOut> out;
        try {
            out = std::make_unique<RtMidiOut>(api, MidiClientName());
            out->setErrorCallback(ErrorSink::Report, errors.get());
            unsigned port = 0;
            if (!FindPort(*out, key, port))
                return midierr::kNoDevice;
            out->openPort(port, "out");
        } catch (const RtMidiError&) {
            return midierr::kNoDevice;
        }
        if (errors->Take() || !out->isPortOpen())
            return midierr::kNoDevice;
        device = std::make_unique<RtOutDevice>(std::move(out), std::move(errors), closer);
        return midierr::kOk;
    }

    const RtMidi::Api api_;
    const std::unique_ptr<MidiSystemCalls> calls_;
    std::mutex mutex_;
    std::shared_ptr<Listers> listers_;
    const std::shared_ptr<LastListing> last_ = std::make_shared<LastListing>();
    mutable std::mutex openingsMutex_;
    // The openings not waited for, by device (an input's with its
    // callback): each holds what it opened until an opening of the same
    // device takes it, or the system goes.
    Openings<MidiOutDevice> outputs_;
    Openings<MidiInDevice> inputs_;
};

} // namespace

void UseMachineMidi(std::string_view request)
{
    // A JACK client writes to the server's socket; when the server goes (or
    // drops the client under load) that write would raise SIGPIPE and end
    // the whole process without a word. The write fails instead, and the
    // port reports it.
    std::signal(SIGPIPE, SIG_IGN);
    // The look for a server runs on the system's own calls' thread, which
    // a server that does not answer keeps: the calls that follow queue
    // behind it.
    auto calls = std::make_unique<MidiSystemCalls>();
    MidiMachineChoice choice = ChooseMachineMidi(request, *calls);
    if (choice.api == RtMidi::RTMIDI_DUMMY)
        InstallHostMidiSystem(nullptr, std::move(choice.absence));
    else
        InstallHostMidiSystem(std::make_unique<RtMidiSystem>(choice.api, std::move(calls)));
}

} // namespace platform
