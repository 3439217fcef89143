/*
 * Opens a disk file either for reading, through a plain handle, or for writing, through an atomic
 * writer that builds a new version beside the old file. Handle picks whichever is in use for
 * position and size queries. A failed write or seek on the writer sets failed_. The destructor
 * then discards the new version, and it also discards when an exception is unwinding that was not
 * already in flight at construction. Otherwise the destructor commits without reporting the
 * result, so only an explicit Commit reveals failure.
 */
#include "framework/files/OpenFile.h"

#include "framework/base/Exceptions.h"
#include "framework/files/FileSpec.h"
#include "platform/system/AtomicFileWriter.h"
#include "platform/system/FileErrors.h"

#include <cerrno>
#include <exception>
#include <limits>

namespace NSHarrowen {

COpenFile::COpenFile(const CFileSpec& spec)
{
    std::string whyNot;
    // OpenForReading fills whyNot, and that text becomes the exception's cause.
    reader_ = platform::CFileHandle::OpenForReading(spec.GetFullPath(), &whyNot);
    if (!reader_.IsOpen())
        throw XCreateFailed(whyNot);
}

namespace {

// A file chosen in the save dialog is written as the user agreed there,
// unless the save may replace nothing anyway.
std::unique_ptr<platform::CAtomicFileWriter> WriterFor(const CFileSpec& spec, platform::Replacing replacing)
{
    const auto& consent = spec.GetReplaceConsent();
    // The dialog's consent is used only when replacing is allowed; without consent, or when
    // replacing is not allowed, the writer gets the plain replacing rule.
    if (consent && replacing == platform::Replacing::kAllowed)
        return std::make_unique<platform::CAtomicFileWriter>(spec.GetFullPath(), *consent);
    return std::make_unique<platform::CAtomicFileWriter>(spec.GetFullPath(), replacing);
}

} // namespace

COpenFile::COpenFile(const CFileSpec& spec, uint32_t, uint32_t, platform::Replacing replacing)
    : writer_(WriterFor(spec, replacing)), pendingExceptions_(std::uncaught_exceptions())
{
    if (writer_->IsNameTaken())
        throw XFileExists(writer_->GetCause());
    if (writer_->IsRefused())
        throw XWrite(writer_->GetCause()); // not a file this user may replace
    if (!writer_->IsOpen())
        throw XCreateFailed(writer_->GetCause());
}

COpenFile::~COpenFile()
{
    if (!writer_)
        return;
    // A file that did not stay open is neither committed nor discarded here.
    if (failed_ || std::uncaught_exceptions() > pendingExceptions_)
        writer_->Discard();
    else if (writer_->IsOpen())
        writer_->Commit();
}

platform::CFileHandle& COpenFile::Handle() const
{
    // While writing, positions and sizes are those of the new version, not of the old file.
    return writer_ ? writer_->File() : reader_;
}

void COpenFile::Read(uint32_t count, void* buffer)
{
    if (writer_)
        throw XRead();
    errno = 0; // an early end is no error of the system's
    if (!reader_.ReadFully(buffer, count))
        throw XRead(platform::ErrorText(errno));
}

uint32_t COpenFile::ReadUpTo(uint32_t count, void* buffer)
{
    if (writer_)
        throw XRead();
    // An empty optional means a system error; a short count is the end of the file. The count fits
    // in uint32_t because it can be no more than count.
    const std::optional<size_t> got = reader_.ReadUpTo(buffer, count);
    if (!got)
        throw XRead(platform::ErrorText(errno));
    return static_cast<uint32_t>(*got);
}

void COpenFile::Write(uint32_t count, const void* buffer)
{
    if (!writer_ || !writer_->IsOpen())
        throw XWrite();
    if (!writer_->File().WriteFully(buffer, count)) {
        // Setting failed_ makes both the destructor and Commit discard the new version.
        failed_ = true;
        throw XWrite(platform::ErrorText(errno));
    }
}

uint32_t COpenFile::GetPosition() const
{
    const auto position = Handle().Position();
    if (!position)
        throw XFile(platform::ErrorText(errno));
    // A position that uint32_t cannot hold is reported with the EOVERFLOW text rather than
    // truncated.
    if (*position > std::numeric_limits<uint32_t>::max())
        throw XFile(platform::ErrorText(EOVERFLOW));
    return static_cast<uint32_t>(*position);
}

void COpenFile::SetPosition(uint32_t position)
{
    if (!Handle().Seek(position)) {
        // A failed seek marks only a writer as failed; a reader stays usable.
        failed_ = writer_ != nullptr;
        throw XPosition(platform::ErrorText(errno));
    }
}

uint32_t COpenFile::GetSize() const
{
    const auto size = Handle().Size();
    if (!size)
        throw XPosition(platform::ErrorText(errno));
    if (*size > std::numeric_limits<uint32_t>::max())
        throw XPosition(platform::ErrorText(EOVERFLOW));
    return static_cast<uint32_t>(*size);
}

void COpenFile::Commit()
{
    // Every failure discards the new version first. On a reader, Commit throws XWrite with an
    // empty cause. After a failed write the cause is also left empty, since the failed Write
    // already threw with it.
    if (!writer_ || failed_ || !writer_->Commit()) {
        if (writer_)
            writer_->Discard();
        if (writer_ && writer_->IsNameTaken())
            throw XFileExists(writer_->GetCause());
        throw XWrite(writer_ && !failed_ ? writer_->GetCause() : std::string());
    }
}

} // namespace NSHarrowen
