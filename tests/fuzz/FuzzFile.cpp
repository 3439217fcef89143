#include "tests/fuzz/FuzzFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzzinput {

namespace {

// The run's folder, made afresh in the temporary folder and removed when the
// process ends, however it ends: by returning, or by an input that crashes
// or throws, which ends it without its destructors.
class CInputFolder {
public:
    CInputFolder() : path_(MakeFolder()) { RemoveAtEnd(); }
    ~CInputFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    CInputFolder(const CInputFolder&) = delete;
    CInputFolder& operator=(const CInputFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    static std::filesystem::path MakeFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "torvan-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return pattern;
    }

    // A child of its own session waits for the end of the pipe this process
    // holds open until it ends (by any path, a crash or a kill -9 too), then
    // removes the folder. It only reads and starts rm: it was forked from a
    // process that may have threads.
    void RemoveAtEnd() const
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            std::abort();
        const std::string path = path_.string();
        const pid_t child = ::fork();
        if (child < 0)
            std::abort();
        if (child == 0) {
            ::setsid();
            ::close(ends[1]);
            char byte = 0;
            while (::read(ends[0], &byte, 1) < 0 && errno == EINTR) { }
            ::execl("/bin/rm", "rm", "-rf", "--", path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The writing end stays open for the life of the process.
        ::close(ends[0]);
    }

    std::filesystem::path path_;
};

} // namespace

std::string WriteInputFile(const std::string& name, std::span<const uint8_t> bytes)
{
    static const CInputFolder folder;
    const std::filesystem::path path = folder.Path() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        std::abort();
    return path.string();
}

} // namespace fuzzinput
