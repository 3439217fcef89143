#include "platform/midi/jack/JackPortClient.h"

#include <jack/midiport.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

// How long an open tries again to connect to a port whose client is not
// active yet (it registered its port first), and the pause between tries.
constexpr auto kConnectLimit = std::chrono::seconds(1);
constexpr auto kConnectPause = std::chrono::milliseconds(10);
// The pauses between opens after one failed (no server): the first, and the
// longest they grow to.
constexpr auto kFirstTryPause = std::chrono::milliseconds(1000);
constexpr auto kLongestTryPause = std::chrono::milliseconds(30000);

// The full names of the ports connected to `port`.
std::vector<std::string> ConnectionsOf(jack_port_t* port)
{
    std::vector<std::string> names;
    if (port == nullptr)
        return names;
    if (const char** connections = jack_port_get_connections(port)) {
        for (const char** name = connections; *name != nullptr; ++name)
            names.emplace_back(*name);
        jack_free(connections);
    }
    return names;
}

} // namespace

JackPortClient::JackPortClient(Setup setup, Process process, Prepare prepare)
    : setup_(std::move(setup)), process_(std::move(process)), prepare_(std::move(prepare))
{ }

JackPortClient::~JackPortClient()
{
    Close();
}

bool JackPortClient::Start()
{
    // Every client opened again goes to the server of the first.
    const char* const named = std::getenv("JACK_DEFAULT_SERVER");
    server_ = named != nullptr && *named != '\0' ? named : "default";
    std::vector<std::string> peers;
    if (!setup_.peer.empty())
        peers.push_back(setup_.peer);
    if (!OpenClient(peers) || !peerConnected_) {
        CloseClient();
        return false;
    }
    stopping_ = false;
    watch_ = StartThread("jack-watch", [this] { Watch(); });
    return true;
}

void JackPortClient::Close()
{
    if (watch_.IsRunning()) {
        {
            const std::lock_guard<std::mutex> guard(stopLock_);
            stopping_ = true;
        }
        stopped_.notify_all();
        watch_.Join();
    }
    CloseClient();
}

bool JackPortClient::OpenClient(const std::vector<std::string>& peers)
{
    jack_status_t status{};
    const auto options = static_cast<jack_options_t>(JackNoStartServer | JackServerName);
    jack_client_t* const client = jack_client_open(setup_.client.c_str(), options, &status, server_.c_str());
    if (client == nullptr)
        return false;
    client_.store(client, std::memory_order_release);
    dropped_ = false;
    jack_on_shutdown(client, OnShutdown, this);
    if (!prepare_(client, !peers.empty()) || jack_set_process_callback(client, OnProcess, this) != 0 ||
        jack_activate(client) != 0) {
        CloseClient();
        return false;
    }
    // The port appears only now: the server refuses to connect a port of a
    // client that is not active, and a peer that finds it earlier would
    // try once and give up.
    jack_port_t* const own = jack_port_register(client, setup_.port.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                                setup_.output ? JackPortIsOutput : JackPortIsInput, 0);
    if (own == nullptr) {
        CloseClient();
        return false;
    }
    port_.store(own, std::memory_order_release);
    // The server's graph shows a connection only from its next cycle on:
    // what it answered counts until then.
    peerConnected_ = setup_.peer.empty();
    bool any = false;
    for (const std::string& peer : peers) {
        const bool made = Connect(client, jack_port_name(own), peer, true) != kRefused;
        any = any || made;
        if (made && peer == setup_.peer)
            peerConnected_ = true;
    }
    connectedAt_ = cycles_.load();
    connected_ = any;
    shutDown_ = false;
    return true;
}

void JackPortClient::CloseClient()
{
    jack_client_t* const client = client_.load(std::memory_order_acquire);
    if (client == nullptr)
        return;
    // libjack frees a client whose server went in the process's next open
    // (and a close waits on the gone server): one the server dropped is
    // only forgotten. It runs no cycle any more.
    if (!dropped_) {
        // Its threads end in the close: none of them reads what follows.
        jack_deactivate(client);
        jack_client_close(client);
    }
    port_.store(nullptr, std::memory_order_release);
    client_.store(nullptr, std::memory_order_release);
}

int JackPortClient::Connect(jack_client_t* client, const char* own, const std::string& other, bool retry) const
{
    const auto end = std::chrono::steady_clock::now() + kConnectLimit;
    for (;;) {
        const int result =
            setup_.output ? jack_connect(client, own, other.c_str()) : jack_connect(client, other.c_str(), own);
        if (result == 0 || result == EEXIST)
            return result;
        // Refused while the other port's client is not active yet.
        if (!retry || jack_port_by_name(client, other.c_str()) == nullptr || std::chrono::steady_clock::now() >= end)
            return kRefused;
        std::this_thread::sleep_for(kConnectPause);
    }
}

void JackPortClient::Watch()
{
    std::unique_lock<std::mutex> lock(stopLock_);
    while (!stopped_.wait_for(lock, kLookPause, [this] { return stopping_; })) {
        lock.unlock();
        Look();
        lock.lock();
    }
}

void JackPortClient::Look()
{
    if (client_.load() == nullptr) {
        if (std::chrono::steady_clock::now() >= nextTry_)
            OpenAgain();
        return;
    }
    if (dropped_) {
        // Nothing is asked of a dropped client. The next open waits a
        // moment, so that the process's other clients of the gone server
        // hear of it too and forget theirs before the open frees them.
        KeepPeerNamed();
        CloseClient();
        OpenLater(kFirstTryPause);
        return;
    }
    if (Stalled()) {
        peers_ = ConnectionsOf(port_.load());
        KeepPeerNamed();
        CloseClient();
        // Opened again a moment later, not at once: a client opened now
        // takes the same place, and another client of this process that
        // hears of this close (or of the one that left the place stale)
        // only after that unmaps the place's signal under the new client,
        // whose thread in libjack then crashes or stops.
        tryPause_ = std::chrono::milliseconds(0);
        nextTry_ = std::chrono::steady_clock::now() + kFirstTryPause;
        return;
    }
    KeepPeer();
}

void JackPortClient::KeepPeerNamed()
{
    if (!setup_.peer.empty() && std::find(peers_.begin(), peers_.end(), setup_.peer) == peers_.end())
        peers_.push_back(setup_.peer);
}

bool JackPortClient::Stalled()
{
    // The server's record of the cycle it began last, which it keeps
    // whether or not this client runs.
    const bool behind = jack_last_frame_time(client_.load()) != ranFrame_.load();
    const uint64_t cycles = cycles_.load();
    const auto now = std::chrono::steady_clock::now();
    if (!behind || !behind_ || cycles != cyclesThen_) {
        behind_ = behind;
        behindSince_ = now;
        cyclesThen_ = cycles;
        return false;
    }
    return now - behindSince_ >= kStallLimit;
}

void JackPortClient::OpenAgain()
{
    behind_ = false;
    if (OpenClient(peers_)) {
        ++reopens_;
        return;
    }
    // No server to open on: the device tells the system gone, and tries
    // again now and then, in case it comes back.
    OpenLater(std::clamp(tryPause_ * 2, kFirstTryPause, kLongestTryPause));
}

void JackPortClient::OpenLater(std::chrono::milliseconds pause)
{
    shutDown_ = true;
    tryPause_ = pause;
    nextTry_ = std::chrono::steady_clock::now() + tryPause_;
}

void JackPortClient::KeepPeer()
{
    jack_client_t* const client = client_.load();
    jack_port_t* const own = port_.load();
    // The graph is current once a cycle of this client began after the
    // last connection was made.
    const bool current = cycles_.load() > connectedAt_ + 1;
    const bool seen = jack_port_connected(own) > 0;
    if (seen || current)
        connected_ = seen;
    if (setup_.peer.empty() || !current || jack_port_connected_to(own, setup_.peer.c_str()) != 0 ||
        jack_port_by_name(client, setup_.peer.c_str()) == nullptr)
        return;
    if (Connect(client, jack_port_name(own), setup_.peer, false) == 0) {
        ++reopens_;
        connectedAt_ = cycles_.load();
        connected_ = true;
    }
}

int JackPortClient::OnProcess(jack_nframes_t frames, void* self)
{
    auto* kept = static_cast<JackPortClient*>(self);
    jack_client_t* const client = kept->client_.load(std::memory_order_acquire);
    kept->ranFrame_.store(jack_last_frame_time(client));
    kept->cycles_.fetch_add(1, std::memory_order_acq_rel);
    if (jack_port_t* const port = kept->port_.load(std::memory_order_acquire))
        kept->process_(client, port, frames);
    return 0;
}

void JackPortClient::OnShutdown(void* self)
{
    static_cast<JackPortClient*>(self)->dropped_ = true;
}

} // namespace platform
