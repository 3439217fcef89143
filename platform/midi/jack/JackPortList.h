#pragma once

#include <jack/types.h>

#include <atomic>
#include <string>
#include <vector>

namespace platform {

// The MIDI ports of a JACK server as a client of its own lists them, both
// directions on the one client. A client the server did not take (one not
// up yet, or holding new clients back) lists nothing, and the next listing
// asks again with a new one. RtMidi's JACK output is not used for it: once
// its client was refused, each of its listings opens another and leaks the
// ring of the one before.
class JackPortList {
public:
    explicit JackPortList(std::string client) : name_(std::move(client)) { }
    ~JackPortList();
    JackPortList(const JackPortList&) = delete;
    JackPortList& operator=(const JackPortList&) = delete;

    // The full JACK names ("client:port") of the ports that take messages
    // (`receivers`) or give them, in the server's order.
    std::vector<std::string> Ports(bool receivers);

private:
    // The server dropped the client or went (on a thread of libjack's).
    static void OnShutdown(void* self);

    const std::string name_;
    jack_client_t* client_ = nullptr;
    std::atomic<bool> dropped_{false};
};

} // namespace platform
