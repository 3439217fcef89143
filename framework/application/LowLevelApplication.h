#pragma once

#include "framework/files/FileSpec.h"

#include <cstdint>
#include <string>

namespace NSHarrowen {

struct CStartupRecord;

// What every application knows of itself: its executable and name.
class CLowLevelApplication {
public:
    explicit CLowLevelApplication(const CStartupRecord& record);
    // The running executable, under a name of the caller's.
    explicit CLowLevelApplication(std::string name);
    virtual ~CLowLevelApplication() = default;

    const CFileSpec& GetExecutable() const { return executable_; }
    const std::string& GetName() const { return name_; }

private:
    CFileSpec executable_;
    std::string name_;
};

} // namespace NSHarrowen
