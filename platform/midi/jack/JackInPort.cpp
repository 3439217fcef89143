#include "platform/midi/jack/JackInPort.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>

namespace platform {

struct JackInPort::State {
    jack_client_t* client = nullptr;
    // Registered once the client is active (none before: the process
    // thread runs from activation on).
    std::atomic<jack_port_t*> port{nullptr};
    Handler handler;
    std::atomic<bool> shutDown{false};
    // The frame counter, 32 bits in the server, kept in 64 (process thread).
    bool ranOnce = false;
    jack_nframes_t lastBegun = 0;
    uint64_t begun = 0;

    ~State()
    {
        if (client != nullptr) {
            jack_deactivate(client);
            jack_client_close(client);
        }
    }

    void Process(jack_nframes_t frames)
    {
        jack_port_t* const own = port.load(std::memory_order_acquire);
        if (own == nullptr)
            return;
        const jack_nframes_t now = jack_last_frame_time(client);
        begun = ranOnce ? begun + static_cast<jack_nframes_t>(now - lastBegun) : now;
        ranOnce = true;
        lastBegun = now;
        void* buffer = jack_port_get_buffer(own, frames);
        const uint32_t count = jack_midi_get_event_count(buffer);
        for (uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event{};
            if (jack_midi_event_get(&event, buffer, i) == 0 && event.size > 0)
                handler(event.buffer, event.size, begun + event.time);
        }
    }

    static int OnProcess(jack_nframes_t frames, void* self)
    {
        static_cast<State*>(self)->Process(frames);
        return 0;
    }

    static void OnShutdown(void* self) { static_cast<State*>(self)->shutDown = true; }
};

JackInPort::JackInPort(std::unique_ptr<State> state) : state_(std::move(state)) { }

JackInPort::~JackInPort() = default;

std::unique_ptr<JackInPort> JackInPort::Open(const std::string& client, const std::string& port, Handler handler)
{
    auto state = std::make_unique<State>();
    state->handler = std::move(handler);
    jack_status_t status{};
    state->client = jack_client_open(client.c_str(), JackNoStartServer, &status);
    if (state->client == nullptr)
        return nullptr;
    jack_on_shutdown(state->client, State::OnShutdown, state.get());
    if (jack_set_process_callback(state->client, State::OnProcess, state.get()) != 0 ||
        jack_activate(state->client) != 0)
        return nullptr;
    // The port appears only now: the server refuses to connect a port of a
    // client that is not active, and a peer that finds it earlier would
    // try once and give up.
    jack_port_t* const own =
        jack_port_register(state->client, port.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    if (own == nullptr)
        return nullptr;
    state->port.store(own, std::memory_order_release);
    return std::unique_ptr<JackInPort>(new JackInPort(std::move(state)));
}

uint32_t JackInPort::SampleRate() const
{
    return jack_get_sample_rate(state_->client);
}

bool JackInPort::ServerStopped() const
{
    return state_->shutDown;
}

} // namespace platform
