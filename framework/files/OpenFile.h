#pragma once

#include "framework/base/Exceptions.h"
#include "framework/files/Media.h"
#include "platform/system/File.h"
#include "platform/system/AtomicFileWriter.h"

#include <memory>

namespace NSHarrowen {

class CFileSpec;

// A save that may not replace a file found its name taken, or one that
// follows the user's choice in the save dialog found a file there other than
// the one agreed to.
class XFileExists : public XFile {
public:
    using XFile::XFile;
};

// A disk file as a media.
//
// Opened for reading, it reads an existing file. Opened for writing, it
// builds a new version of the file beside the old one, which stays as it was
// until Commit puts the new one in its place. A file that is destroyed
// without Commit is committed then, unless a write failed or an exception is
// on its way out (a failed save leaves the old file alone); call Commit to
// learn whether the save worked.
class COpenFile : public CMedia {
public:
    // For reading; throws XCreateFailed when the file cannot be opened.
    explicit COpenFile(const CFileSpec& spec);
    // For writing, starting empty; the creator and type codes are not used
    // here. Throws XCreateFailed when the file cannot be made, XWrite when
    // the name may not be written over, and XFileExists when a save that
    // may not replace finds it taken. A file chosen in the save dialog is
    // written as the user agreed there (its replace consent).
    COpenFile(const CFileSpec& spec, uint32_t creator, uint32_t type,
              platform::Replacing replacing = platform::Replacing::kAllowed);
    ~COpenFile() override;

    void Read(uint32_t count, void* buffer) override;
    // Reads until `count` bytes or the end of the file, whatever size the
    // system tells for it: the bytes read. Throws XRead with the cause.
    uint32_t ReadUpTo(uint32_t count, void* buffer);
    void Write(uint32_t count, const void* buffer) override;
    uint32_t GetPosition() const override;
    void SetPosition(uint32_t position) override;
    uint32_t GetSize() const override;

    // Puts the written file in place; throws XWrite when that fails (or
    // XFileExists when the name was taken meanwhile), and the old file stays.
    void Commit();

private:
    platform::CFileHandle& Handle() const;

    mutable platform::CFileHandle reader_;
    std::unique_ptr<platform::CAtomicFileWriter> writer_;
    int pendingExceptions_ = 0;
    bool failed_ = false; // a write or seek failed: the new version is never put in place
};

} // namespace NSHarrowen
