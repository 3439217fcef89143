#pragma once

#include "framework/base/Exceptions.h"

#include <string>

namespace NSBootwren {

// An update image that breaks its format; the reason, where one can be
// told in a user's words ("It is empty.", "It is cut at 120 bytes.").
class XCorruptUpdateFile : public NSHarrowen::XBase {
public:
    XCorruptUpdateFile() = default;
    explicit XCorruptUpdateFile(std::string reason) : reason_(std::move(reason)) { }
    const std::string& GetReason() const { return reason_; }

private:
    std::string reason_;
};

// A dump file too large to be an update image; it was not read.
class XDumpFileTooLarge : public NSHarrowen::XBase { };

// An update image for a model this updater does not serve; carries the name.
class XUnknownModel : public NSHarrowen::XBase {
public:
    explicit XUnknownModel(std::string modelName) : modelName_(std::move(modelName)) { }
    const std::string& GetModelName() const { return modelName_; }

private:
    std::string modelName_;
};

} // namespace NSBootwren
