#pragma once

#include "tests/support/TempDir.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace testsupport {

// A file system of a few kilobytes (tmpfs) mounted on a fresh folder, in a
// mount namespace of the test's own process, so that nothing outside sees
// it. Mounting needs the superuser, as CI runs: where it cannot be done,
// Mounted() is false and Failure() says why, for the test to fail on.
class CSmallDisk {
public:
    explicit CSmallDisk(size_t bytes);
    ~CSmallDisk();
    CSmallDisk(const CSmallDisk&) = delete;
    CSmallDisk& operator=(const CSmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Failure() const { return failure_; }
    const std::filesystem::path& Path() const { return folder_.Path(); }
    // Fills what room is left with a file of its own; the bytes written.
    size_t Fill() const;

private:
    testsupport::TempDir folder_;
    bool mounted_ = false;
    std::string failure_;
};

} // namespace testsupport
