#pragma once

#include "platform/midi/jack/JackClientTable.h"

#include <string>
#include <vector>

namespace platform {

// The MIDI ports of a JACK server as a client of its own lists them, both
// directions on the one client. A client the server did not take (one not
// up yet, or holding new clients back) lists nothing, and the next listing
// asks again with a new one, as it does for a client the server dropped. RtMidi's JACK output is not used for it: once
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
    const std::string name_;
    JackClientTable::Ref entry_;
};

} // namespace platform
