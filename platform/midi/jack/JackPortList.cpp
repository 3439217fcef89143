#include "platform/midi/jack/JackPortList.h"

namespace platform {

JackPortList::~JackPortList()
{
    const JackClientTable::Hold hold;
    JackClientTable::Close(hold, entry_);
}

std::vector<std::string> JackPortList::Ports(bool receivers)
{
    std::vector<std::string> names;
    const JackClientTable::Hold hold;
    jack_client_t* client = JackClientTable::Client(hold, entry_);
    if (client == nullptr || entry_->Dropped()) {
        JackClientTable::Close(hold, entry_);
        jack_status_t status{};
        entry_ = JackClientTable::Open(hold, name_.c_str(), JackNoStartServer, nullptr, &status);
        client = JackClientTable::Client(hold, entry_);
        if (client == nullptr)
            return names;
    }
    const char** ports =
        jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, receivers ? JackPortIsInput : JackPortIsOutput);
    if (ports == nullptr)
        return names;
    for (const char** port = ports; *port != nullptr; ++port)
        names.emplace_back(*port);
    jack_free(ports);
    return names;
}

} // namespace platform
