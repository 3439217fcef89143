#pragma once

#include <atomic>
#include <type_traits>
#include <utility>

namespace platform {

// A hook: a callback or an object a layer above installs for the code of
// this one, at its start, and takes out (installs an empty one) at its end.
// Every hook of the programs is one of these, installed by the one function
// whose body calls its Install, and each such function is on the map's list
// of hooks. A pointer is kept atomically, so a hook another thread reads
// (the MIDI arrival's waker) needs nothing more; a `std::function` is for
// the main thread alone.
template <class T> class THook {
    static constexpr bool kAtomic = std::is_pointer_v<T>;

public:
    constexpr THook() = default;
    THook(const THook&) = delete;
    THook& operator=(const THook&) = delete;

    // An empty one takes the hook out. Returns the one it replaces.
    T Install(T value)
    {
        if constexpr (kAtomic)
            return value_.exchange(value, std::memory_order_acq_rel);
        else
            return std::exchange(value_, std::move(value));
    }
    // The installed one; empty while none is.
    std::conditional_t<kAtomic, T, const T&> Get() const
    {
        if constexpr (kAtomic)
            return value_.load(std::memory_order_acquire);
        else
            return value_;
    }
    // The installed object's members.
    T operator->() const
        requires kAtomic
    {
        return Get();
    }
    // Whether one is installed.
    explicit operator bool() const { return static_cast<bool>(Get()); }

private:
    std::conditional_t<kAtomic, std::atomic<T>, T> value_{};
};

} // namespace platform
