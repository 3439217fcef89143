#pragma once

#include <utility>

namespace NSHarrowen {

// Sets a flag for its length, and puts back what it held: nested runs of the
// same work see the flag, the outermost one clears it.
class CFlagScope {
public:
    explicit CFlagScope(bool& flag) : flag_(flag), outer_(std::exchange(flag, true)) { }
    ~CFlagScope() { flag_ = outer_; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    bool& flag_;
    const bool outer_;
};

} // namespace NSHarrowen
