#include "platform/midi/jack/JackClientTable.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Table {
    std::mutex lock;
    std::vector<JackClientTable::Ref> open;
};

// Never destroyed: a client may close as the program ends.
Table& TheTable()
{
    static Table* const table = new Table;
    return *table;
}

} // namespace

JackClientTable::Hold::Hold() : lock_(TheTable().lock) { }

JackClientTable::Ref JackClientTable::Open(const Hold& hold, const char* name, jack_options_t options,
                                           const char* server, jack_status_t* status)
{
    Table& table = TheTable();
    // One heard the server go: libjack would free them all in this open.
    if (std::any_of(table.open.begin(), table.open.end(), [](const Ref& entry) { return entry->Dropped(); })) {
        const std::vector<Ref> condemned = table.open;
        for (const Ref& entry : condemned)
            Close(hold, entry);
    }
    jack_client_t* const client = server != nullptr
        ? jack_client_open(name, static_cast<jack_options_t>(options | JackServerName), status, server)
        : jack_client_open(name, options, status);
    if (client == nullptr)
        return nullptr;
    auto entry = std::make_shared<Entry>();
    entry->client_ = client;
    // Only an atomic store: a close waits for this thread.
    jack_on_shutdown(
        client, [](void* dropped) { static_cast<Entry*>(dropped)->dropped_ = true; }, entry.get());
    table.open.push_back(entry);
    return entry;
}

void JackClientTable::Close(const Hold&, const Ref& entry)
{
    if (entry == nullptr || entry->client_ == nullptr)
        return;
    jack_client_t* const client = std::exchange(entry->client_, nullptr);
    // Its threads, the shutdown call's among them, end in the close.
    jack_deactivate(client);
    jack_client_close(client);
    std::vector<Ref>& open = TheTable().open;
    open.erase(std::remove(open.begin(), open.end(), entry), open.end());
}

jack_client_t* JackClientTable::Client(const Hold&, const Ref& entry)
{
    return entry != nullptr ? entry->client_ : nullptr;
}

} // namespace platform
