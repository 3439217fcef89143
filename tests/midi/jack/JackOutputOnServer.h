#pragma once

#include "platform/midi/jack/JackOutDevice.h"
#include "tests/support/OwnJackServer.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace miditest {

// An output port `client`:out on the JACK server of that name, opened once
// the server answers (at most 10 s after it started); null when it never does.
inline std::unique_ptr<platform::JackOutDevice> OpenOutputOn(const std::string& server, const std::string& client)
{
    const testsupport::ScopedEnvironment chosen("JACK_DEFAULT_SERVER", server);
    std::unique_ptr<platform::JackOutDevice> out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (out == nullptr && std::chrono::steady_clock::now() < deadline) {
        out = platform::JackOutDevice::OpenVirtual(client, "out");
        if (out == nullptr)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return out;
}

} // namespace miditest
