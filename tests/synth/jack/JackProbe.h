#pragma once

#include <jack/jack.h>

#include <chrono>
#include <string>
#include <thread>

namespace linkrig {

// A client of the JACK server JACK_DEFAULT_SERVER names that looks at its
// ports, closed when it goes.
class JackProbe {
public:
    JackProbe()
    {
        jack_status_t status{};
        client_ = jack_client_open("probe", JackNoStartServer, &status);
    }
    ~JackProbe()
    {
        if (client_ != nullptr)
            jack_client_close(client_);
    }
    JackProbe(const JackProbe&) = delete;
    JackProbe& operator=(const JackProbe&) = delete;

    bool Opened() const { return client_ != nullptr; }

    bool Has(const std::string& pattern) const
    {
        const char** ports = jack_get_ports(client_, pattern.c_str(), nullptr, 0);
        if (ports == nullptr)
            return false;
        jack_free(ports);
        return true;
    }

    // Waits up to 10 s for a port the pattern matches to be there (or gone);
    // true once it is.
    bool WaitFor(const std::string& pattern, bool present) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Has(pattern) != present && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        return Has(pattern) == present;
    }

private:
    jack_client_t* client_ = nullptr;
};

} // namespace linkrig
