#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// A JACK MIDI input port of our own making that others connect to. It hands
// each event with the frame at which it reached the port (the first frame of
// its cycle plus its offset), the server's own clock: a reader's scheduling,
// which lets several cycles' events in at once, does not blur it.
class JackInPort final {
public:
    // Called on the server's process thread, which it must not hold up.
    using Handler = std::function<void(const uint8_t* bytes, size_t count, uint64_t frame)>;

    ~JackInPort();
    JackInPort(const JackInPort&) = delete;
    JackInPort& operator=(const JackInPort&) = delete;

    // Where a port that goes hands its closing (as JackOutDevice::Closer):
    // a JACK server that waits for a stopped client holds the close until
    // that client goes on. None closes at once.
    using Closer = std::function<void(std::function<void()> close)>;

    // Opens a client named `client` with an input port named `port`; null
    // when that fails. A client whose cycles stop while the server runs is
    // opened again, its port connected as it was (JackPortClient).
    static std::unique_ptr<JackInPort> Open(const std::string& client, const std::string& port, Handler handler,
                                            Closer closer = {});
    // Opens a client named `client` with an input port "in" connected from
    // the output port `source` (its full JACK name), and kept connected to
    // it; null when that fails.
    static std::unique_ptr<JackInPort> OpenFrom(const std::string& client, const std::string& source, Handler handler,
                                                Closer closer = {});

    // Frames a second.
    uint32_t SampleRate() const;
    // The server stopped: the client is gone and none could be opened again.
    bool ServerStopped() const;

private:
    struct State;
    JackInPort(std::unique_ptr<State> state, Closer closer);
    static std::unique_ptr<JackInPort> Start(std::unique_ptr<State> state, Closer closer);

    std::unique_ptr<State> state_;
    Closer closer_;
};

} // namespace platform
