/*
 * Starts a JACK server of the test's own in asynchronous mode and names it in the environment for
 * the programs started later; Ready polls until a client can connect.
 */
#include "tests/desktop/soak/AsynchronousJack.h"

#include <jack/jack.h>

#include <chrono>
#include <thread>

namespace soak {

using namespace std::chrono_literals;

// server_ is declared before chosen_, so its name exists when the environment is set.
AsynchronousJack::AsynchronousJack(const std::string& prefix)
    : server_(prefix, {.synchronous = false, .period = 256, .logFile = {}}),
      chosen_("JACK_DEFAULT_SERVER", server_.Name()), api_("TORVAN_MIDI_API", "jack")
{ }

bool AsynchronousJack::Ready(std::string& why) const
{
    if (!server_.IsStarted()) {
        why = "jackd could not be started";
        return false;
    }
    // It takes a client a little after it started.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
        jack_status_t status{};
        // With JackNoStartServer the probe never starts a server; it is polled every 50 ms for 10
        // s.
        if (jack_client_t* probe = jack_client_open("probe", JackNoStartServer, &status)) {
            jack_client_close(probe);
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    why = "the server did not answer";
    return false;
}

} // namespace soak
