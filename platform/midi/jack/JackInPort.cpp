#include "platform/midi/jack/JackInPort.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <mutex>

namespace platform {

struct JackInPort::State {
    jack_client_t* client = nullptr;
    // Registered once the client is active (none before: the process
    // thread runs from activation on).
    std::atomic<jack_port_t*> port{nullptr};
    // Cleared as the port goes (the client may close later, elsewhere),
    // which holds the lock only for that.
    std::mutex handlerLock;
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
        const std::lock_guard<std::mutex> held(handlerLock);
        if (!handler)
            return;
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

    void DropHandler()
    {
        const std::lock_guard<std::mutex> guard(handlerLock);
        handler = nullptr;
    }
};

JackInPort::JackInPort(std::unique_ptr<State> state, Closer closer)
    : state_(std::move(state)), closer_(std::move(closer))
{ }

JackInPort::~JackInPort()
{
    // Nothing more reaches the handler, which may hold what goes with the
    // caller. The call holds the only reference: none left here may close
    // the client on this thread once the call has run.
    state_->DropHandler();
    auto close = [state = std::shared_ptr<State>(std::move(state_))] {};
    if (closer_)
        closer_(std::move(close));
}

std::unique_ptr<JackInPort> JackInPort::Open(const std::string& client, const std::string& port, Handler handler,
                                             Closer closer)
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
    return std::unique_ptr<JackInPort>(new JackInPort(std::move(state), std::move(closer)));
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
