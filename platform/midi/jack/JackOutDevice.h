#pragma once

#include "platform/midi/MidiOutDevice.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// An output to a JACK MIDI port of our own making. What is written waits in
// a ring until the server's process cycle takes it; a message that does not
// fit in the cycle's buffer waits for the next cycle (one larger than any
// cycle's buffer goes in pieces), so a late or overrun cycle delays messages
// but never drops one. A full ring refuses the write instead of losing it.
// Closing waits for the cycles that carry what was written, where the
// device was told to close (by default at once). Paced messages
// (SetPacing) go at the frame their pause allows, however the server's
// cycles bunch, and each buffer is done once its message is at the port.
class JackOutDevice final : public MidiOutDevice {
public:
    ~JackOutDevice() override;

    // Where a device that goes hands its closing: a JACK server that waits
    // for a stopped client holds every call that needs its answer (the
    // close among them) until that client goes on.
    using Closer = std::function<void(std::function<void()> close)>;

    // Opens a client named `client`, with an output port connected to the
    // input port `destination` (its full JACK name); null when that fails.
    // A destination whose client is not active yet is tried again for a
    // moment; one that goes and comes back is connected again. A client
    // whose cycles stop while the server runs is opened again
    // (JackPortClient). A `closer` takes the closing; none closes at once.
    static std::unique_ptr<JackOutDevice> Open(const std::string& client, const std::string& destination,
                                               Closer closer = {});
    // Opens a client named `client` with an output port named `port` that
    // others connect to; null when that fails.
    static std::unique_ptr<JackOutDevice> OpenVirtual(const std::string& client, const std::string& port,
                                                      Closer closer = {});

    // One whole message, for a program that writes without buffers.
    MidiResult Write(const uint8_t* bytes, size_t count);

    MidiResult ShortMessage(uint32_t message) override;
    // Since the device opened: the cycles this client ran late with
    // messages to send (in the server's asynchronous mode those may be
    // lost), the late cycles of any client the server reported (its
    // driver's own aside), whether the port connected to ours went away,
    // and whether the server stopped.
    MidiPathState PathState() const override;
    void SetPacing(uint32_t pauseMs) override;

protected:
    MidiResult SendLong(const uint8_t* bytes, size_t count) override;
    uint32_t CompletionDelay(size_t count) override;
    bool TellsWhenSent() override;

private:
    struct State;
    JackOutDevice(std::unique_ptr<State> state, Closer closer);
    static std::unique_ptr<State> Start(const std::string& client, const std::string& port,
                                        const std::string& destination);

    std::unique_ptr<State> state_;
    Closer closer_;
};

} // namespace platform
