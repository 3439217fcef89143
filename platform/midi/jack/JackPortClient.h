#pragma once

#include "platform/system/Thread.h"

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// A JACK client of ours with one MIDI port, kept running. libjack keeps one
// table of the server's wake-up signals per process, shared by all its
// clients, and fills a client's entry when one of them hears that the client
// came: a client opened in the place of another program's client that just
// closed, while another client of this process has not heard of that close
// yet, takes over the closed one's signal and is never woken again, with no
// error (and when that client hears of the close, the entry goes blank). Its
// cycles stop, and the clients after it in the server's graph wait for it
// too. So the client's cycles are watched: when the server began a cycle
// that this client has not run for kStallLimit, or the server dropped the
// client, the client is closed and opened again a second later, with its
// port connected as it was. A port opened toward a peer is kept connected
// to it: when the peer's port went and came back (the peer opened again),
// it is connected anew.
class JackPortClient {
public:
    // How long the server may have begun a cycle that this client has not
    // run before the client counts as stopped: a cycle runs in milliseconds,
    // even on a busy machine.
    static constexpr std::chrono::milliseconds kStallLimit{1000};
    // How often the watch looks.
    static constexpr std::chrono::milliseconds kLookPause{100};

    struct Setup {
        std::string client;  // the client's name
        std::string port;    // the port's name on it
        bool output = false; // an output port, else an input
        std::string peer;    // a port to keep ours connected to (full name), or none
    };
    // Each cycle of the current client, on the server's process thread,
    // with the port's buffer's frames.
    using Process = std::function<void(jack_client_t* client, jack_port_t* port, jack_nframes_t frames)>;
    // Before a client opened (the first or a later one) is activated, on the
    // opening thread: the owner's other callbacks; `connecting` tells that
    // the port will be connected once it is there. False refuses the client.
    using Prepare = std::function<bool(jack_client_t* client, bool connecting)>;

    JackPortClient(Setup setup, Process process, Prepare prepare);
    // Stops the watch and closes the client (see Close).
    ~JackPortClient();
    JackPortClient(const JackPortClient&) = delete;
    JackPortClient& operator=(const JackPortClient&) = delete;

    // Opens the first client, its port connected to the peer (tried again
    // for a moment while the peer's client is not active yet), and starts the
    // watch; false when the server refused or the peer could not be reached.
    bool Start();
    // Stops the watch and closes the client: no callback runs after it.
    void Close();

    // The current client, for its own callbacks; null between clients.
    jack_client_t* Client() const { return client_.load(std::memory_order_acquire); }
    // The cycles the clients ran since the first opened.
    uint64_t Cycles() const { return cycles_.load(std::memory_order_acquire); }
    // The port has a connection, as the watch last saw.
    bool Connected() const { return connected_.load(); }
    // No client runs now: the server stopped or dropped it, and none could
    // be opened again yet.
    bool ShutDown() const { return shutDown_.load(); }
    // The times a client was opened again, or its peer connected anew: what
    // went out around such a time may be lost.
    uint32_t Reopens() const { return reopens_.load(); }

private:
    bool OpenClient(const std::vector<std::string>& peers);
    void CloseClient();
    // 0 when the server connected the ports, EEXIST when they were,
    // kRefused when it would not.
    static constexpr int kRefused = -1;
    int Connect(jack_client_t* client, const char* own, const std::string& other, bool retry) const;
    void Watch();
    void Look();
    bool Stalled();
    void OpenAgain();
    void KeepPeer();

    static int OnProcess(jack_nframes_t frames, void* self);
    static void OnShutdown(void* self);
    // Adds the peer the port was opened toward to those it is connected to
    // again.
    void KeepPeerNamed();
    // No client runs: the watch opens one again after `pause`.
    void OpenLater(std::chrono::milliseconds pause);

    const Setup setup_;
    std::string server_;
    const Process process_;
    const Prepare prepare_;
    // Set while a client is open; its callbacks read it.
    std::atomic<jack_client_t*> client_{nullptr};
    // Registered once the client is active (none before: the process thread
    // runs from activation on).
    std::atomic<jack_port_t*> port_{nullptr};
    std::atomic<uint64_t> cycles_{0};
    // The frame at which the server began the last cycle a client ran.
    std::atomic<jack_nframes_t> ranFrame_{0};
    std::atomic<bool> connected_{false};
    // The server told the client it was dropped (or is stopping).
    std::atomic<bool> dropped_{false};
    std::atomic<bool> shutDown_{false};
    std::atomic<uint32_t> reopens_{0};
    // The watch's own: since when the server has begun a cycle this client
    // has not run, and the cycle count then; the ports ours was connected to
    // when it was closed, and when a client is tried again after an open
    // that failed.
    bool behind_ = false;
    std::chrono::steady_clock::time_point behindSince_;
    uint64_t cyclesThen_ = 0;
    std::vector<std::string> peers_;
    // Whether the last client opened was connected to the peer, and the
    // cycle count when a connection was last made.
    bool peerConnected_ = false;
    uint64_t connectedAt_ = 0;
    std::chrono::steady_clock::time_point nextTry_;
    std::chrono::milliseconds tryPause_{0};
    std::mutex stopLock_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    CThread watch_;
};

} // namespace platform
