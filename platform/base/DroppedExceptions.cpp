/*
 * Records exceptions and failures that are swallowed where they were caught. Each becomes a line
 * "dropped in <where>: <what>", written to the error output and appended to a mutex-guarded list.
 * TakeDroppedExceptions empties that list and hands it back. The description comes from rethrowing
 * the current exception, then reading its demangled type name and its what() text.
 */
#include "platform/base/DroppedExceptions.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>

namespace platform {

namespace {

std::mutex gMutex;
std::vector<std::string> gDropped;

std::string TypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, released here through std::free. On failure status
    // is nonzero, and the mangled name is used instead.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && name ? name.get() : type.name();
}

// What the exception in flight is: its type, and its text where it has one
// of its own.
std::string Describe(const std::exception_ptr& exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        const std::string type = TypeName(typeid(e));
        const std::string text = e.what();
        // A std::runtime_error("disk full") gives "std::runtime_error (disk full)". A what() that
        // is empty or reads "std::exception" adds nothing, so only the type is given.
        return text.empty() || text == "std::exception" ? type : type + " (" + text + ")";
    } catch (...) {
        return "an exception of unknown type";
    }
}

// Writes the line to the error output and keeps it.
void Record(std::string line)
{
    // Printed before the lock and the push, so the line reaches the error output even if storing
    // it then throws. The noexcept callers catch that.
    std::fprintf(stderr, "%s\n", line.c_str());
    const std::lock_guard<std::mutex> guard(gMutex);
    gDropped.push_back(std::move(line));
}

} // namespace

std::string DescribeCurrentException()
{
    const std::exception_ptr exception = std::current_exception();
    return exception ? Describe(exception) : std::string("no exception in flight");
}

void RecordDroppedException(const char* where) noexcept
{
    try {
        // Building the string can throw bad_alloc; the fallback line uses only the caller's text
        // and allocates nothing.
        Record(std::string("dropped in ") + where + ": " + DescribeCurrentException());
    } catch (...) {
        std::fprintf(stderr, "dropped in %s (not recorded: out of memory)\n", where);
    }
}

void RecordDroppedFailure(const std::string& where, const std::string& cause) noexcept
{
    try {
        Record("dropped in " + where + ": " + cause);
    } catch (...) {
        std::fprintf(stderr, "dropped in %s (not recorded: out of memory)\n", where.c_str());
    }
}

std::vector<std::string> TakeDroppedExceptions()
{
    const std::lock_guard<std::mutex> guard(gMutex);
    // Swapping in an empty vector means each line is returned by exactly one call.
    return std::exchange(gDropped, {});
}

} // namespace platform
