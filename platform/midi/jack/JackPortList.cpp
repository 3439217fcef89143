#include "platform/midi/jack/JackPortList.h"

#include <jack/jack.h>

namespace platform {

JackPortList::~JackPortList()
{
    if (client_ != nullptr)
        jack_client_close(client_);
}

std::vector<std::string> JackPortList::Ports(bool receivers)
{
    std::vector<std::string> names;
    if (client_ == nullptr) {
        jack_status_t status{};
        client_ = jack_client_open(name_.c_str(), JackNoStartServer, &status);
        if (client_ == nullptr)
            return names;
    }
    const char** ports =
        jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, receivers ? JackPortIsInput : JackPortIsOutput);
    if (ports == nullptr)
        return names;
    for (const char** port = ports; *port != nullptr; ++port)
        names.emplace_back(*port);
    jack_free(ports);
    return names;
}

} // namespace platform
