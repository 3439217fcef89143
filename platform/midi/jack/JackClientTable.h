#pragma once

#include <jack/jack.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace platform {

// Every JACK client of ours opens and closes here, and is used outside its
// own callbacks only while the table is held. libjack frees every client a
// process still has in the first jack_client_open after one of them heard
// that its server went ("Jack server was closed but clients are still
// allocated, cleanup..."): a handle kept past such an open is freed memory,
// and closing it, or asking anything of it, crashes. So once a client of
// ours heard that, the next open here first closes all of ours itself, and
// their owners find them closed.
class JackClientTable {
public:
    // One client: its handle while it is open, null once closed, by its
    // owner or by the table.
    class Entry {
    public:
        // The server dropped the client or went (libjack's shutdown call,
        // on the client's own thread).
        bool Dropped() const { return dropped_.load(); }

    private:
        friend class JackClientTable;
        jack_client_t* client_ = nullptr;
        std::atomic<bool> dropped_{false};
    };
    using Ref = std::shared_ptr<Entry>;

    // While held, no client of ours opens, closes or is freed. libjack's
    // callbacks never wait for it: a close it makes waits for them.
    class Hold {
    public:
        Hold();

    private:
        std::unique_lock<std::mutex> lock_;
    };

    // A client on the server named `server` (null for the default one);
    // null when none opened. The entry marks itself dropped when libjack
    // says so; the client's owner sets no shutdown callback of its own.
    static Ref Open(const Hold& hold, const char* name, jack_options_t options, const char* server,
                    jack_status_t* status);
    // Closes the client (deactivated first) unless the table did already:
    // no callback of it runs after.
    static void Close(const Hold& hold, const Ref& entry);
    // The open client, or null.
    static jack_client_t* Client(const Hold& hold, const Ref& entry);
};

} // namespace platform
