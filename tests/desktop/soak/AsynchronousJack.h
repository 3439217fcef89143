#pragma once

#include "tests/support/OwnJackServer.h"

#include <string>

namespace soak {

// A JACK server of the test's own in the asynchronous mode (a late client
// loses its cycle), named in the environment for the programs the test
// starts, with both programs on JACK even where an ALSA sequencer would be
// their choice.
class AsynchronousJack {
public:
    // The server's name is the first free one of `prefix`'s.
    explicit AsynchronousJack(const std::string& prefix);
    // False (with the reason) when the server did not start or answer.
    bool Ready(std::string& why) const;

private:
    testsupport::OwnJackServer server_;
    testsupport::ScopedEnvironment chosen_;
    testsupport::ScopedEnvironment api_;
};

} // namespace soak
