/*
 * Creates a uniquely named folder under the system temporary folder and deletes it with its
 * contents on destruction. Two environment guards build on one such folder each. Their
 * constructors record the current values of HOME, XDG and session-bus variables, make subfolders
 * and point the variables at them. Their destructors put the old values back, or unset variables
 * that were absent before. Two helpers read or replace a whole file as raw bytes.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace testsupport {

TempDir::TempDir()
{
    // mkdtemp replaces the trailing six X's in place, so the pattern must be a writable,
    // NUL-terminated buffer; the non-const data() of std::string gives one.
    std::string pattern = (std::filesystem::temp_directory_path() / "torvan-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    // path_ is set only after mkdtemp succeeds; on failure the constructor throws and no folder
    // exists.
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing; a folder that cannot be removed
    // stays behind without notice.
    std::filesystem::remove_all(path_, ignored);
}

namespace {
void SetOrUnset(const char* name, bool had, const std::string& value)
{
    // An absent variable is unset rather than set to an empty string, so code that tests for its
    // presence sees the state it saw before.
    if (had)
        setenv(name, value.c_str(), 1);
    else
        unsetenv(name);
}
} // namespace

ScopedConfigHome::ScopedConfigHome()
{
    // The value is copied into a std::string at once, because the pointer getenv returns can be
    // invalidated by the setenv calls below.
    if (const char* v = getenv("XDG_CONFIG_HOME")) {
        hadConfig_ = true;
        oldConfig_ = v;
    }
    if (const char* v = getenv("XDG_RUNTIME_DIR")) {
        hadRuntime_ = true;
        oldRuntime_ = v;
    }
    // The folders exist before the variables name them, so a program started afterwards never sees
    // a path that is not there.
    std::filesystem::create_directories(dir_.Path() / "config");
    std::filesystem::create_directories(dir_.Path() / "runtime");
    setenv("XDG_CONFIG_HOME", (dir_.Path() / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (dir_.Path() / "runtime").c_str(), 1);
}

ScopedConfigHome::~ScopedConfigHome()
{
    SetOrUnset("XDG_CONFIG_HOME", hadConfig_, oldConfig_);
    SetOrUnset("XDG_RUNTIME_DIR", hadRuntime_, oldRuntime_);
}

PrivateHome::PrivateHome()
{
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", "home"},          {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},
        {"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", "state"},   {"XDG_RUNTIME_DIR", "runtime"},
    };
    for (const auto& [name, folder] : folders) {
        const char* old = getenv(name);
        // Each variable's old value is saved before it is overwritten, with nullopt for one that
        // was not set; the destructor restores them in this same order.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        const std::filesystem::path path = dir_.Path() / folder;
        std::filesystem::create_directories(path);
        setenv(name, path.c_str(), 1);
    }
    // owner_all gives mode 0700, so only the owner can enter the runtime folder.
    std::filesystem::permissions(dir_.Path() / "runtime", std::filesystem::perms::owner_all);
    // The user's session bus is the user's desktop, shared by every run:
    // without it the programs find none in the runtime folder either.
    const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
    saved_.push_back({"DBUS_SESSION_BUS_ADDRESS", bus ? std::optional<std::string>(bus) : std::nullopt});
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

PrivateHome::~PrivateHome()
{
    // value_or("") is read only when a value was saved; otherwise SetOrUnset unsets the variable.
    for (const Saved& s : saved_)
        SetOrUnset(s.name.c_str(), s.value.has_value(), s.value.value_or(""));
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened gives no bytes, so the result is an empty string.
    out << in.rdbuf();
    return out.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    // trunc discards the old contents first; a file that cannot be opened is not reported.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace testsupport
