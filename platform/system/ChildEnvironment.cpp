/*
 * Keeps, for each variable the process set for itself, the value it had before the first such
 * call, and builds a child's environment by leaving those variables out of the current one and
 * adding back the kept values; one lock guards both.
 */
#include "platform/system/ChildEnvironment.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>

extern char** environ;

namespace platform {

namespace {

// What the process was given for each variable it set for itself.
struct Given {
    std::mutex lock;
    // std::less<> lets the string_view of an entry's name be looked up without building a string.
    std::map<std::string, std::optional<std::string>, std::less<>> values;
};

Given& TheGiven()
{
    static Given given;
    return given;
}

} // namespace

void SetOwnEnvironmentVariable(const char* name, const char* value)
{
    Given& given = TheGiven();
    const std::lock_guard<std::mutex> hold(given.lock);
    // Only the first call records a value, so a later one cannot record the process's own setting
    // as what it was given.
    if (!given.values.contains(name)) {
        const char* before = std::getenv(name);
        given.values.emplace(name, before ? std::optional<std::string>(before) : std::nullopt);
    }
    setenv(name, value, 1);
}

std::vector<std::string> ChildEnvironment()
{
    Given& given = TheGiven();
    const std::lock_guard<std::mutex> hold(given.lock);
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        // An entry with no '=' makes find return npos, so the whole entry is taken as its name.
        if (!given.values.contains(text.substr(0, text.find('='))))
            entries.emplace_back(text);
    }
    // A variable the process was not given stays out of the child's environment.
    for (const auto& [name, value] : given.values)
        if (value)
            entries.push_back(name + "=" + *value);
    return entries;
}

} // namespace platform
