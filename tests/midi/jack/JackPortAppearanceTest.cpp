// A port of ours takes a connection from the moment it appears on the
// server: the server refuses to connect a port of a client that is not
// active yet, and a peer that lists the ports and connects at once (an
// editor started just after the synthesizer) would try once and give up.
#include <gtest/gtest.h>

#include <jack/jack.h>
#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/midi/jack/JackInPort.h"
#include "platform/midi/jack/JackOutDevice.h"
#include "tests/support/RequiredTools.h"

namespace {

// A peer that connects to the port the moment it is listed. The result of
// that first try: 0 when the server took it.
class EagerPeer {
public:
    // `own` is the port to connect to, `isOutput` whether it sends.
    EagerPeer(jack_client_t* client, std::string own, bool isOutput) : client_(client)
    {
        jack_port_t* mine =
            jack_port_register(client, ("peer-" + std::to_string(serial_++)).c_str(), JACK_DEFAULT_MIDI_TYPE,
                               isOutput ? JackPortIsInput : JackPortIsOutput, 0);
        const std::string peer = jack_port_name(mine);
        thread_ = std::thread([this, own = std::move(own), peer, isOutput, mine] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (jack_port_by_name(client_, own.c_str()) == nullptr && std::chrono::steady_clock::now() < end)
                std::this_thread::yield();
            result_ = isOutput ? jack_connect(client_, own.c_str(), peer.c_str())
                               : jack_connect(client_, peer.c_str(), own.c_str());
            port_ = mine;
        });
    }
    // The result of the first try.
    int Finish()
    {
        thread_.join();
        jack_port_unregister(client_, port_);
        return result_;
    }

private:
    static inline int serial_ = 0;
    jack_client_t* client_;
    jack_port_t* port_ = nullptr;
    int result_ = -1;
    std::thread thread_;
};

TEST(JackPortAppearance, APortTakesAConnectionFromTheMomentItAppears)
{
    if (testsupport::Unavailable({.jackServer = true}))
        return;
    jack_status_t status{};
    jack_client_t* const peer = jack_client_open("eager", JackNoStartServer, &status);
    ASSERT_NE(peer, nullptr) << "the server did not answer";
    ASSERT_EQ(jack_activate(peer), 0);
    const std::string base = "appear" + std::to_string(getpid());
    // Each is opened several times: the peer's try lands at another moment
    // of the opening each time.
    const struct {
        const char* what;
        bool isOutput;
        std::function<std::shared_ptr<void>(const std::string& client)> open;
    } cases[] = {
        {"the JACK output of our own", true,
         [](const std::string& client) {
             return std::shared_ptr<void>(platform::JackOutDevice::OpenVirtual(client, "port"));
         }},
        {"the JACK input of our own", false,
         [](const std::string& client) {
             return std::shared_ptr<void>(
                 platform::JackInPort::Open(client, "port", [](const uint8_t*, size_t, uint64_t) {}));
         }},
        // RtMidi's JACK input (the editor's) activates its client as it is
        // made, before its port.
        {"RtMidi's JACK input", false,
         [](const std::string& client) {
             auto in = std::make_shared<RtMidiIn>(RtMidi::UNIX_JACK, client);
             in->openVirtualPort("port");
             return std::shared_ptr<void>(in);
         }},
    };
    for (const auto& c : cases) {
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
            const std::string client = base + "-" + std::to_string(round);
            EagerPeer eager(peer, client + ":port", c.isOutput);
            const std::shared_ptr<void> opened = c.open(client);
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(eager.Finish(), 0) << "the server refused the first connection";
        }
    }
    jack_client_close(peer);
}

} // namespace
