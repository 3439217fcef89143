#pragma once

#include <utility>

namespace NSHarrowen {

// Stops the program with "No <what> installed (<installer>)" on the error
// output.
[[noreturn]] void StopWithoutService(const char* what, const char* installer);

// The one service of its kind that a higher layer installs for the code below
// it (the editor's patch list for the toolbar, the application's pictures for
// the framework). Asking for it while none is installed stops the program,
// naming the service and who installs it: code that would otherwise do
// nothing, and say nothing, cannot pass for code that ran. Where running
// without one is a state of its own, the caller asks IsInstalled first.
template <class T> class TInstalledService {
public:
    constexpr TInstalledService(const char* what, const char* installer) : what_(what), installer_(installer) { }
    TInstalledService(const TInstalledService&) = delete;
    TInstalledService& operator=(const TInstalledService&) = delete;

    // Null takes the service out. Returns the one it replaces.
    T* Install(T* service) { return std::exchange(service_, service); }
    bool IsInstalled() const { return service_ != nullptr; }
    T& Get() const
    {
        if (service_ == nullptr)
            StopWithoutService(what_, installer_);
        return *service_;
    }

private:
    T* service_ = nullptr;
    const char* what_;
    const char* installer_;
};

} // namespace NSHarrowen
