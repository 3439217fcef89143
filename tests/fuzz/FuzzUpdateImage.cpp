// The operating-system update image the updater is given: a dump file read
// as Bootwren reads it, its size check first.

#include "framework/base/Exceptions.h"
#include "framework/files/FileSpec.h"
#include "tests/fuzz/FuzzFile.h"
#include "updater/image/UpdateErrors.h"
#include "updater/image/UpdateFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using NSBootwren::CUpdateFile;
    const std::string path = fuzzinput::WriteInputFile("Fuzzed.dmp", {data, size});
    try {
        const std::unique_ptr<CUpdateFile> image = CUpdateFile::ReadDumpFile(NSHarrowen::CFileSpec(path));
        if (size > CUpdateFile::kMaxDumpFileBytes || image->GetPayloadSize() > size)
            __builtin_trap();
        (void)image->Checksum();
        (void)image->GetVersionText();
    } catch (const NSBootwren::XDumpFileTooLarge&) {
        // Refused unread: only a file over the limit is.
        if (size <= CUpdateFile::kMaxDumpFileBytes)
            __builtin_trap();
    } catch (const NSHarrowen::XBase&) {
        // Corrupt, of an unknown model, or out of memory: the updater says so.
    }
    return 0;
}
