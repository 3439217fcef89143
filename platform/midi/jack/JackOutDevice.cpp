#include "platform/midi/jack/JackOutDevice.h"
#include "platform/midi/jack/JackPortClient.h"
#include "platform/midi/detail/ShortMessageLength.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/statistics.h>
#include <jack/ringbuffer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Room for many seconds of the MIDI wire's bytes: the writer keeps to the
// wire's pace, so only a server that stops taking them fills it.
constexpr size_t kRingBytes = 1 << 18;
// The largest message: an update's block of data with room to spare.
constexpr size_t kMaxMessage = 1 << 16;
// How long a close waits for the cycles that carry what was written last.
constexpr auto kDrainLimit = std::chrono::seconds(1);
// How long after a late cycle of the driver a notice that finds its delay
// unchanged may still be that cycle's, in µs: a loaded machine delivers the
// notices of a burst of late cycles tens of milliseconds apart.
constexpr jack_time_t kDriverXrunEcho = 250000;
// A byte's time on the MIDI wire: ten bits at 31,250 baud, in µs.
constexpr uint64_t kWireUsPerByte = 320;

// Whether the server waits for a late client (its synchronous mode, -S). JACK
// tells its mode by the latency it publishes on its driver's playback ports:
// in the asynchronous mode the engine's output waits a period more, and the
// ports say two periods where the synchronous mode says one (on a driver
// that adds no latency of its own; one that holds more periods reads as
// asynchronous).
bool ServerWaitsForLateClients(jack_client_t* client)
{
    const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | JackPortIsInput);
    if (ports == nullptr)
        return false;
    jack_latency_range_t range{};
    if (jack_port_t* port = jack_port_by_name(client, ports[0]))
        jack_port_get_latency_range(port, JackPlaybackLatency, &range);
    jack_free(ports);
    return range.max > 0 && range.max < 2 * jack_get_buffer_size(client);
}

// What the ring holds before each message.
struct EntryHead {
    uint32_t size;
    uint32_t pauseMs; // MidiOutDevice::kUnpaced, or the pause it keeps after the one before
    bool tellsSent;   // its buffer waits to hear that it is at the port
};

} // namespace

struct JackOutDevice::State {
    State(const std::string& clientName, const std::string& portName, const std::string& destination)
        : kept(
              {clientName, portName, true, destination},
              [this](jack_client_t* client, jack_port_t* port, jack_nframes_t frames) {
                  Process(client, port, frames);
              },
              [this](jack_client_t* client, bool connecting) { return Prepare(client, connecting); })
    { }

    ~State()
    {
        // No callback reads the ring once the client is closed.
        kept.Close();
        if (ring != nullptr)
            jack_ringbuffer_free(ring);
    }

    JackPortClient kept;
    jack_ringbuffer_t* ring = jack_ringbuffer_create(kRingBytes);
    // Late cycles of some client, this one's or another's (the server's
    // notices do not say whose).
    std::atomic<uint32_t> lateCycles{0};
    // Cycles this client ran late with messages in its buffer: in the
    // server's asynchronous mode those may never reach the peer.
    std::atomic<uint32_t> lostCycles{0};
    // The server's record of how late its driver began the last late cycle,
    // and when this client last saw it change (the notification thread's,
    // set as each client opens).
    std::atomic<float> driverDelay{0};
    std::atomic<jack_time_t> driverXrunSeen{0};
    // Frames a second (set as each client opens).
    std::atomic<jack_nframes_t> sampleRate{48000};
    // The frame time at which the server began the cycle this client last
    // ran, that cycle's length, and whether it put messages in its buffer
    // (process thread only, and set as each client opens).
    bool ranOnce = false;
    jack_nframes_t lastBegun = 0;
    jack_nframes_t lastFrames = 0;
    bool lastFilled = false;
    // Whether the server waits for a late client (set as each client opens).
    std::atomic<bool> lateCyclesWait{false};
    // The port had a peer once: none now means the peer went away.
    mutable std::atomic<bool> everConnected{false};
    // An output opened toward a port keeps what is written until the
    // server's cycle carries the connection: jack_connect returns before
    // that, and a cycle without it would drop the messages.
    bool awaitsConnection = false;
    // The process cycles run, and the last one that began with nothing left
    // to send: the cycles before it have delivered everything.
    std::atomic<uint64_t> cycles{0};
    std::atomic<uint64_t> settledCycle{0};
    // The process thread's message in hand, how much of it went out and
    // the pause it keeps after the one before.
    std::vector<uint8_t> current = std::vector<uint8_t>(kMaxMessage);
    size_t currentSize = 0;
    size_t currentSent = 0;
    uint32_t currentPauseMs = kUnpaced;
    bool currentTellsSent = false;
    // The frame at which the last message began at the port, and its size
    // (process thread only).
    bool placedOnce = false;
    jack_nframes_t lastPlacedFrame = 0;
    size_t lastPlacedSize = 0;
    // The pause the writer asks for (the writer's thread only).
    uint32_t pauseMs = kUnpaced;
    // Told when a paced message is at the port; set once the device is
    // made, cleared as it goes (the client may close later).
    std::mutex ownerLock;
    JackOutDevice* owner = nullptr;

    // Each client as it opens, before it is active.
    bool Prepare(jack_client_t* client, bool connecting)
    {
        awaitsConnection = connecting;
        ranOnce = false;
        lateCyclesWait = ServerWaitsForLateClients(client);
        sampleRate = jack_get_sample_rate(client);
        driverDelay = jack_get_xrun_delayed_usecs(client);
        driverXrunSeen = jack_get_time();
        return jack_set_xrun_callback(client, State::OnXrun, this) == 0;
    }

    // The next whole message from the ring into `current`; false when none
    // is whole yet.
    bool TakeNext()
    {
        EntryHead head{};
        if (jack_ringbuffer_read_space(ring) < sizeof head)
            return false;
        jack_ringbuffer_peek(ring, reinterpret_cast<char*>(&head), sizeof head);
        if (jack_ringbuffer_read_space(ring) < sizeof head + head.size)
            return false;
        jack_ringbuffer_read_advance(ring, sizeof head);
        jack_ringbuffer_read(ring, reinterpret_cast<char*>(current.data()), head.size);
        currentSize = head.size;
        currentSent = 0;
        currentPauseMs = head.pauseMs;
        currentTellsSent = head.tellsSent;
        return true;
    }

    // The offset in the cycle that begins at `begun` from which the message
    // in hand may go: 0 unless it is paced and the one before began too
    // recently; none when its frame lies beyond this cycle.
    std::optional<jack_nframes_t> DueOffset(jack_nframes_t begun, jack_nframes_t frames) const
    {
        if (currentPauseMs == kUnpaced || !placedOnce)
            return 0;
        const uint64_t gapUs = lastPlacedSize * kWireUsPerByte + uint64_t{currentPauseMs} * 1000;
        const uint64_t rate = sampleRate.load();
        const auto gap = static_cast<int64_t>((gapUs * rate + 999999) / 1000000);
        // Frames since the last one began; the frame counter wraps.
        const int64_t since = static_cast<int32_t>(begun - lastPlacedFrame);
        const int64_t wait = gap - since;
        if (wait <= 0)
            return 0;
        if (wait >= frames)
            return std::nullopt;
        return static_cast<jack_nframes_t>(wait);
    }

    // Process thread: as many messages as the cycle's buffer holds, in order;
    // counts the cycles this client ran late with messages at stake.
    void Process(jack_client_t* client, jack_port_t* own, jack_nframes_t frames)
    {
        const jack_nframes_t begun = jack_last_frame_time(client);
        void* buffer = jack_port_get_buffer(own, frames);
        jack_midi_clear_buffer(buffer);
        const uint64_t cycle = cycles.fetch_add(1, std::memory_order_acq_rel) + 1;
        if (currentSent == currentSize && jack_ringbuffer_read_space(ring) == 0)
            settledCycle.store(cycle, std::memory_order_release);
        // The server begins each cycle a period of frames after the last, on
        // time or not. A cycle of this client that begins other than a period
        // after its last began late: it missed a cycle of the server (or its
        // last ran into this one), and what its last left in the buffer may
        // have gone out twice or been cleared before it was taken. A cycle
        // still at work when the server begins the next may lose what it
        // put in: the peer or the driver may take the buffer before it is
        // filled, and the next cycle clears it.
        const bool filled = Fill(own, buffer, begun, frames);
        const bool begunLate = ranOnce && begun - lastBegun != lastFrames;
        const bool endedLate = jack_last_frame_time(client) != begun;
        if ((begunLate && lastFilled) || (endedLate && filled))
            ++lostCycles;
        ranOnce = true;
        lastBegun = begun;
        lastFrames = frames;
        lastFilled = filled;
    }

    // Puts what waits into the buffer of the cycle that begins at `begun`,
    // each paced message at the frame its pause allows; true when anything
    // went in.
    bool Fill(jack_port_t* own, void* buffer, jack_nframes_t begun, jack_nframes_t frames)
    {
        if (awaitsConnection) {
            if (jack_port_connected(own) == 0)
                return false;
            awaitsConnection = false;
        }
        bool empty = true;
        jack_nframes_t offset = 0;
        for (;;) {
            if (currentSent == currentSize && !TakeNext())
                return !empty;
            if (currentSent == 0) {
                const std::optional<jack_nframes_t> due = DueOffset(begun, frames);
                if (!due)
                    return !empty;
                offset = std::max(offset, *due);
            }
            const size_t left = currentSize - currentSent;
            const size_t room = jack_midi_max_event_size(buffer);
            // A message waits for a cycle with room for it; only one larger
            // than a whole cycle's buffer is cut.
            size_t piece = left;
            if (left > room) {
                if (!empty || room == 0)
                    return !empty;
                piece = room;
            }
            jack_midi_data_t* data = jack_midi_event_reserve(buffer, offset, piece);
            if (data == nullptr)
                return !empty;
            std::copy_n(current.data() + currentSent, piece, data);
            if (currentSent == 0) {
                placedOnce = true;
                lastPlacedFrame = begun + offset;
                lastPlacedSize = currentSize;
            }
            currentSent += piece;
            empty = false;
            if (currentSent == currentSize && currentTellsSent)
                TellSent();
        }
    }

    void TellSent()
    {
        const std::lock_guard<std::mutex> guard(ownerLock);
        if (owner != nullptr)
            owner->Sent();
    }

    void SetOwner(JackOutDevice* device)
    {
        const std::lock_guard<std::mutex> guard(ownerLock);
        owner = device;
    }

    // The server tells every client of an xrun both when its driver began a
    // cycle late (a late cycle loses nothing) and when a client, any client,
    // had not finished its cycle as the next began (in the default
    // asynchronous mode that client never sees the events of the cycle it
    // missed). Only the driver's records a new delay. The notices come after the fact: of
    // two late cycles close together, both notices may read the second's
    // delay, so a notice that finds the delay unchanged soon after one that
    // found it changed is taken as the driver's too, not as a client's.
    static int OnXrun(void* self)
    {
        auto* state = static_cast<State*>(self);
        const float delay = jack_get_xrun_delayed_usecs(state->kept.Client());
        const jack_time_t now = jack_get_time();
        if (delay != state->driverDelay) {
            state->driverDelay = delay;
            state->driverXrunSeen = now;
        } else if (now - state->driverXrunSeen > kDriverXrunEcho) {
            ++state->lateCycles;
        }
        return 0;
    }

    MidiPathState Path() const
    {
        MidiPathState path;
        // A client opened again, or a peer connected anew, may have lost
        // what went out meanwhile.
        path.losses = lostCycles.load() + kept.Reopens();
        path.lateCycles = lateCycles.load();
        path.systemGone = kept.ShutDown();
        path.lateCyclesWait = lateCyclesWait;
        if (!path.systemGone) {
            const bool connected = kept.Connected();
            if (connected)
                everConnected = true;
            path.peerGone = everConnected && !connected;
        }
        return path;
    }

    // Waits, at most kDrainLimit, until a cycle begins after everything
    // written so far went out in the cycles before it.
    void Drain() const
    {
        const uint64_t now = cycles.load(std::memory_order_acquire);
        const auto end = std::chrono::steady_clock::now() + kDrainLimit;
        while (settledCycle.load(std::memory_order_acquire) <= now && !kept.ShutDown() &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    MidiResult Write(const uint8_t* bytes, size_t count, bool tellsSent = false)
    {
        if (count == 0 || count > kMaxMessage)
            return midierr::kInvalidParameter;
        if (kept.ShutDown())
            return midierr::kSystemStopped;
        const EntryHead head{static_cast<uint32_t>(count), pauseMs, tellsSent};
        if (jack_ringbuffer_write_space(ring) < sizeof head + count)
            return midierr::kNotReady;
        jack_ringbuffer_write(ring, reinterpret_cast<const char*>(&head), sizeof head);
        jack_ringbuffer_write(ring, reinterpret_cast<const char*>(bytes), count);
        return midierr::kOk;
    }
};

JackOutDevice::JackOutDevice(std::unique_ptr<State> state, Closer closer)
    : state_(std::move(state)), closer_(std::move(closer))
{
    state_->SetOwner(this);
}

JackOutDevice::~JackOutDevice()
{
    // The process thread tells this device nothing more: the buffers it
    // holds go with it.
    state_->SetOwner(nullptr);
    // What was written goes out before the client closes, which goes
    // before the ring its process thread reads.
    // The call holds the only reference: none left here may close the
    // client on this thread once the call has run.
    auto close = [state = std::shared_ptr<State>(std::move(state_))] { state->Drain(); };
    if (closer_)
        closer_(std::move(close));
    else
        close();
}

std::unique_ptr<JackOutDevice::State> JackOutDevice::Start(const std::string& client, const std::string& port,
                                                           const std::string& destination)
{
    auto state = std::make_unique<State>(client, port, destination);
    if (state->ring == nullptr || !state->kept.Start())
        return nullptr;
    return state;
}

std::unique_ptr<JackOutDevice> JackOutDevice::Open(const std::string& client, const std::string& destination,
                                                   Closer closer)
{
    std::unique_ptr<State> state = Start(client, "out", destination);
    if (state == nullptr)
        return nullptr;
    state->everConnected = true;
    return std::unique_ptr<JackOutDevice>(new JackOutDevice(std::move(state), std::move(closer)));
}

std::unique_ptr<JackOutDevice> JackOutDevice::OpenVirtual(const std::string& client, const std::string& port,
                                                          Closer closer)
{
    // Nobody listens yet: what is written before a peer connects is lost,
    // as on a cable that is not plugged in.
    std::unique_ptr<State> state = Start(client, port, {});
    if (state == nullptr)
        return nullptr;
    return std::unique_ptr<JackOutDevice>(new JackOutDevice(std::move(state), std::move(closer)));
}

MidiResult JackOutDevice::Write(const uint8_t* bytes, size_t count)
{
    return state_->Write(bytes, count);
}

MidiResult JackOutDevice::ShortMessage(uint32_t message)
{
    const uint8_t bytes[3] = {static_cast<uint8_t>(message), static_cast<uint8_t>(message >> 8),
                              static_cast<uint8_t>(message >> 16)};
    const size_t count = ShortMessageLength(bytes[0]);
    if (count == 0)
        return midierr::kInvalidParameter;
    return state_->Write(bytes, count);
}

MidiPathState JackOutDevice::PathState() const
{
    return state_->Path();
}

void JackOutDevice::SetPacing(uint32_t pauseMs)
{
    state_->pauseMs = pauseMs;
}

bool JackOutDevice::TellsWhenSent()
{
    return state_->pauseMs != kUnpaced;
}

MidiResult JackOutDevice::SendLong(const uint8_t* bytes, size_t count)
{
    return state_->Write(bytes, count, TellsWhenSent());
}

uint32_t JackOutDevice::CompletionDelay(size_t count)
{
    // The server tells nothing of when the bytes have left: a block is done
    // after the time a MIDI cable needs for it, so a sender that waits for it
    // keeps to the cable's pace.
    return static_cast<uint32_t>((count * 10 * 1000 + 31249) / 31250);
}

} // namespace platform
