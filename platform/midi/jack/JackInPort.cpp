#include "platform/midi/jack/JackInPort.h"
#include "platform/midi/jack/JackPortClient.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <mutex>

namespace platform {

struct JackInPort::State {
    State(const std::string& clientName, const std::string& portName, const std::string& source, Handler handler)
        : handler(std::move(handler)), kept(
                                           {clientName, portName, false, source},
                                           [this](jack_client_t* client, jack_port_t* port, jack_nframes_t frames) {
                                               Process(client, port, frames);
                                           },
                                           [this](jack_client_t* client, bool) {
                                               sampleRate = jack_get_sample_rate(client);
                                               return true;
                                           })
    { }

    // Cleared as the port goes (the client may close later, elsewhere),
    // which holds the lock only for that.
    std::mutex handlerLock;
    Handler handler;
    std::atomic<uint32_t> sampleRate{48000};
    // The frame counter, 32 bits in the server, kept in 64 (process thread).
    bool ranOnce = false;
    jack_nframes_t lastBegun = 0;
    uint64_t begun = 0;
    // Last: it closes first, and no callback runs after.
    JackPortClient kept;

    void Process(jack_client_t* client, jack_port_t* own, jack_nframes_t frames)
    {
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
    return Start(std::make_unique<State>(client, port, std::string(), std::move(handler)), std::move(closer));
}

std::unique_ptr<JackInPort> JackInPort::OpenFrom(const std::string& client, const std::string& source, Handler handler,
                                                 Closer closer)
{
    return Start(std::make_unique<State>(client, "in", source, std::move(handler)), std::move(closer));
}

std::unique_ptr<JackInPort> JackInPort::Start(std::unique_ptr<State> state, Closer closer)
{
    if (!state->kept.Start())
        return nullptr;
    return std::unique_ptr<JackInPort>(new JackInPort(std::move(state), std::move(closer)));
}

uint32_t JackInPort::SampleRate() const
{
    return state_->sampleRate;
}

bool JackInPort::ServerStopped() const
{
    return state_->kept.ShutDown();
}

} // namespace platform
