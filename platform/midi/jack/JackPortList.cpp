#include "platform/midi/jack/JackPortList.h"

#include <jack/jack.h>

namespace platform {

JackPortList::~JackPortList()
{
    // One the server dropped is freed by libjack (see Ports).
    if (client_ != nullptr && !dropped_)
        jack_client_close(client_);
}

std::vector<std::string> JackPortList::Ports(bool receivers)
{
    std::vector<std::string> names;
    // libjack frees a client whose server went in the process's next open,
    // and a close would wait on the gone server: a dropped one is only
    // forgotten, and the listing asks again with a new one.
    if (client_ != nullptr && dropped_)
        client_ = nullptr;
    if (client_ == nullptr) {
        jack_status_t status{};
        dropped_ = false;
        client_ = jack_client_open(name_.c_str(), JackNoStartServer, &status);
        if (client_ == nullptr)
            return names;
        jack_on_shutdown(client_, &JackPortList::OnShutdown, this);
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

void JackPortList::OnShutdown(void* self)
{
    static_cast<JackPortList*>(self)->dropped_ = true;
}

} // namespace platform
