#include "synth/flash/BankTransfer.h"

#include "framework/base/Exceptions.h"
#include "framework/files/DirIterator.h"
#include "framework/files/DirSpec.h"
#include "framework/files/FileSpec.h"
#include "framework/files/OpenFile.h"
#include "platform/system/FileSystem.h"
#include "framework/lists/LineRing.h"
#include "framework/windows/ABCWindow.h"
#include "platform/base/MainThread.h"
#include "synth/files/PatchFileTypes.h"
#include "synth/files/PatchListFile.h"
#include "synth/flash/BankTransferHost.h"
#include "synth/flash/TransferDocumentsInterface.h"
#include "synth/flash/TransferPatchInterface.h"
#include "synth/molecules/FlashMolecules.h"
#include "synth/molecules/MoleculePacket.h"
#include "synth/molecules/SynthMolecules.h"
#include "synth/protocol/ProtocolErrors.h"
#include "synth/protocol/PatchNames.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <string>

namespace {

constexpr const char* kOutOfMemory = "Out of memory";
constexpr const char* kOutOfMemoryStep = "Out of memory!";

// The report's line for a patch that could not be made or saved, with the
// cause in flight, so that the log says what went wrong.
std::string DumpError()
{
    return "Dump error: " + CurrentErrorText();
}
constexpr const char* kAborted = "Aborted by user";
constexpr const char* kSkipped = "-skipped";
// Why the synthesizer did not take or send a position: its answer "memory
// full", or a patch more than one message carries.
constexpr const char* kRefusedReason = "out of memory";
constexpr const char* kFixed = "-fixed";
constexpr const char* kNoPatchFiles = "Can't find any patch files in the folder.";
constexpr const char* kTooManyPatchFiles = "Too many patch files in the folder.";
constexpr const char* kPatchExtension = ".pch";

// Display numbers as runs: "101-103, 105".
std::string RunsText(const std::vector<int>& numbers)
{
    std::string text;
    for (size_t i = 0; i < numbers.size();) {
        size_t last = i;
        while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1)
            ++last;
        if (!text.empty())
            text += ", ";
        text += std::to_string(numbers[i]);
        if (last > i)
            text += "-" + std::to_string(numbers[last]);
        i = last + 1;
    }
    return text;
}

bool IsPatchFile(const NSHarrowen::CFileTypeEntry& entry)
{
    return !entry.directory && entry.name.size() > 4 &&
        entry.name.compare(entry.name.size() - 4, 4, kPatchExtension) == 0;
}

// The molecules of a flash dump answer after its marker: the patch.
std::vector<CMolecule*> MoleculesAfter(const CMolecule& marker, const CMoleculePacket& packet)
{
    const auto found = std::find(packet.begin(), packet.end(), &marker);
    return found == packet.end() ? std::vector<CMolecule*>() : std::vector<CMolecule*>(std::next(found), packet.end());
}

// Lists the molecules in a packet that does not own them.
template <class Molecules> void ListBorrowed(const Molecules& molecules, CMoleculePacket& into)
{
    into.SetOwns(false);
    for (const auto& molecule : molecules)
        into.AppendBorrowed(*molecule);
}

} // namespace

CBankTransfer::CBankTransfer(CBankTransferHost& host) : host_(host) { }

CBankTransfer::~CBankTransfer() = default;

// ---- starting ----

void CBankTransfer::Begin(NSHarrowen::CLineRing* report, CFlashAddress address)
{
    report_ = report;
    if (report_ != nullptr)
        report_->Clear();
    state_ = kStateIdle;
    result_ = kResultNone;
    address_ = address;
    abortRequested_ = false;
    currentName_.clear();
    host_.EndResultWait();
    claim_ = nullptr;
    positionRefused_ = false;
    done_ = {};
    pending_.reset();
}

bool CBankTransfer::Run(uint32_t state)
{
    // The editor installs the documents with the synthesizer object.
    assert(documents_ && "CBankTransfer::SetDocuments before a job");
    if (!documents_) {
        Fail("No patch documents to make the files with");
        return false;
    }
    entryCount_ = static_cast<uint16_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const std::string& e) { return !e.empty(); }));
    state_ = state;
    NSHarrowen::UpdateAllWindows();
    host_.WantStep();
    return true;
}

bool CBankTransfer::DownloadFromListFile(const NSHarrowen::CFileSpec& listFile, uint8_t bank,
                                         NSHarrowen::CLineRing* report)
{
    Begin(report, {CFlashAddress::ClampBank(bank), 0});
    try {
        sourceSpec_ = std::make_unique<NSHarrowen::CFileSpec>(listFile);
        folderSpec_ = listFile.MakeDirSpec();
        if (!ReadPatchList()) {
            End(kResultFailed);
            return false;
        }
    } catch (const std::bad_alloc&) {
        Fail(kOutOfMemory);
        return false;
    }
    return Run(kStateDownload);
}

bool CBankTransfer::DownloadFromFolder(const NSHarrowen::CDirSpec& folder, uint8_t bank, NSHarrowen::CLineRing* report)
{
    Begin(report, {CFlashAddress::ClampBank(bank), 0});
    try {
        sourceSpec_.reset();
        folderSpec_ = std::make_unique<NSHarrowen::CDirSpec>(folder);
        if (!ScanFolder())
            return false;
    } catch (const std::bad_alloc&) {
        Fail(kOutOfMemory);
        return false;
    }
    return Run(kStateDownload);
}

bool CBankTransfer::StartUpload(const NSHarrowen::CFileSpec& listFile, uint8_t bank, NSHarrowen::CLineRing* report)
{
    Begin(report, {CFlashAddress::ClampBank(bank), 0});
    try {
        sourceSpec_ = std::make_unique<NSHarrowen::CFileSpec>(listFile);
        folderSpec_ = listFile.MakeDirSpec();
        entries_.clear();
        entries_.reserve(kPositions);
    } catch (const std::bad_alloc&) {
        Fail(kOutOfMemory);
        return false;
    }
    return Run(kStateUpload);
}

bool CBankTransfer::DownloadFromFiles(const NSHarrowen::CFileSpec& file, CFlashAddress address,
                                      NSHarrowen::CLineRing* report)
{
    Begin(report, CFlashAddress::Clamped(address.bank, address.location));
    try {
        sourceSpec_ = std::make_unique<NSHarrowen::CFileSpec>(file);
        folderSpec_ = file.MakeDirSpec();
        entries_.assign(1, file.GetFileName());
    } catch (const std::bad_alloc&) {
        Fail(kOutOfMemory);
        return false;
    }
    return Run(kStateDownloadFile);
}

// The folder's patch files in ascending order of their names' character
// codes; they fill the positions from the first on.
bool CBankTransfer::ScanFolder()
{
    entries_.clear();
    NSHarrowen::CDirIterator files(*folderSpec_);
    while (const std::unique_ptr<NSHarrowen::CFileTypeEntry> entry = files.Next()) {
        if (IsPatchFile(*entry))
            entries_.push_back(entry->name);
    }
    if (entries_.empty()) {
        Fail(kNoPatchFiles);
        return false;
    }
    if (entries_.size() > kPositions) {
        entries_.clear();
        Fail(kTooManyPatchFiles);
        return false;
    }
    std::sort(entries_.begin(), entries_.end());
    return true;
}

// ---- stepping ----

bool CBankTransfer::Tick()
{
    assert(platform::IsMainThread());
    if (state_ == kStateIdle)
        return false;
    if (host_.IsResultAwaited())
        return IsRunning();
    try {
        switch (state_) {
        case kStateDownload:
            DownloadStep();
            break;
        case kStateUpload: {
            // The next position's dump travels while the last one is written.
            UploadStep();
            std::string failure;
            if (!SavePending(failure))
                Fail(failure);
            break;
        }
        case kStateDownloadFile:
            DownloadFileStep();
            break;
        default:
            break;
        }
    } catch (const std::bad_alloc&) {
        Fail(kOutOfMemoryStep);
    }
    return IsRunning();
}

void CBankTransfer::Sent(std::vector<int>* claim)
{
    host_.AwaitResult();
    claim_ = claim;
}

void CBankTransfer::DownloadStep()
{
    if (positionRefused_) {
        SendDelete();
        return;
    }
    const size_t position = address_.location;
    const std::string entry = position < entries_.size() ? entries_[position] : std::string();
    if (entry.empty()) {
        currentName_.clear();
        SendDelete();
        return;
    }
    currentName_ = entry;
    RemovePatchExtension(currentName_);
    const std::unique_ptr<NSHarrowen::CFileSpec> file = FindPatchFile(entry);
    SendPatchFile(*file, true);
}

void CBankTransfer::DownloadFileStep()
{
    currentName_ = entries_.front();
    RemovePatchExtension(currentName_);
    if (!SendPatchFile(*sourceSpec_, false))
        Finish();
}

// A file that could not be applied at all is skipped (the position is
// emptied when asked). A file applied only in part is sent as far as it
// was read and reported as fixed, unless nothing of a patch was left: an
// empty patch never replaces what the position held.
bool CBankTransfer::SendPatchFile(const NSHarrowen::CFileSpec& file, bool emptyOnFailure)
{
    std::optional<XFileBase> problem;
    std::unique_ptr<CTransferPatchInterface> patch;
    try {
        patch = documents_->OpenPatchFile(file, problem);
    } catch (const XFileBase& refused) {
        patch.reset();
        problem = refused;
    }
    if (patch == nullptr || (problem && patch->IsEmpty())) {
        // The log names why: a named pipe, a file cut short.
        SkipPosition(problem ? problem->GetText() : std::string());
        if (emptyOnFailure)
            SendDelete();
        return false;
    }
    if (problem)
        ReportEntry(address_, currentName_, kFixed);
    CMoleculePacket packet;
    patch->BuildPatchDump(packet);
    packet.Append(std::make_unique<CMDumpBubbleDestination>(1, address_.bank, address_.location, patch->GetName()));
    try {
        host_.SendRequest(packet);
    } catch (const XMStreamOverflow&) {
        // A patch larger than a whole message is more than the
        // synthesizer holds; nothing of it was sent.
        SkipPosition(kRefusedReason);
        if (emptyOnFailure)
            SendDelete();
        return false;
    }
    Sent(&done_.written);
    return true;
}

void CBankTransfer::SkipPosition(const std::string& reason)
{
    ReportEntry(address_, currentName_, reason.empty() ? kSkipped : std::string(kSkipped) + " (" + reason + ")");
    CountSkipped(reason);
}

void CBankTransfer::CountSkipped(const std::string& reason)
{
    std::vector<int>& positions = done_.skipped[reason];
    const int number = address_.GetDisplayNumber();
    if (positions.empty() || positions.back() != number)
        positions.push_back(number);
}

uint32_t CBankTransfer::GetSkippedCount() const
{
    size_t count = 0;
    for (const auto& [reason, positions] : done_.skipped)
        count += positions.size();
    return static_cast<uint32_t>(count);
}

void CBankTransfer::SendDelete()
{
    CMoleculePacket packet;
    packet.Append(std::make_unique<CMFlashDeleteCommand>(address_, 1));
    host_.SendRequest(packet);
    Sent(&done_.emptied);
}

void CBankTransfer::UploadStep()
{
    CMoleculePacket packet;
    packet.Append(std::make_unique<CMFlashDumpRequest>(address_));
    host_.SendDump(packet);
    Sent(nullptr);
}

// The entry of exactly the entry's name in the job's folder, else the one
// named without ".pch". What stands under the name is taken whatever it
// is: its reading says why a named pipe or a folder is no patch.
std::unique_ptr<NSHarrowen::CFileSpec> CBankTransfer::FindPatchFile(const std::string& entry) const
{
    std::unique_ptr<NSHarrowen::CFileSpec> file = folderSpec_->MakeFileSpec(entry);
    if (platform::PathExists(file->GetFullPath()))
        return file;
    std::string bare = entry;
    RemovePatchExtension(bare);
    if (bare.empty() || bare == entry)
        return file;
    return folderSpec_->MakeFileSpec(bare);
}

// ---- answers ----

// Answers are taken only for the position in hand: one that arrives late or
// twice must not move the job on.
bool CBankTransfer::IsAnswerFor(CFlashAddress address) const
{
    return state_ != kStateIdle && host_.IsResultAwaited() && address == address_;
}

void CBankTransfer::OnCommandResult(const CMFlashCommandResult& result)
{
    if (!IsAnswerFor(result.address) || state_ == kStateUpload)
        return;
    if (result.result == kCodeProtect)
        OnMemoryProtect();
    else if (result.result == kCodeDone)
        OnPositionDone();
    else if (result.result == kCodeMemoryFull)
        OnRefused();
}

// The synthesizer did not take the position in hand: it is skipped and the
// job goes on. A refused patch's location is emptied at the next step, as
// a file that cannot be read empties its own (not from here: the answer
// being handled is still listed in the packet a send would clear).
void CBankTransfer::OnRefused()
{
    const bool stored = claim_ == &done_.written;
    host_.EndResultWait();
    claim_ = nullptr;
    if (!stored) {
        // A delete the synthesizer refused: the location keeps its patch.
        CountSkipped(kRefusedReason);
        OnPositionDone();
        return;
    }
    SkipPosition(kRefusedReason);
    if (state_ == kStateDownload)
        positionRefused_ = true;
    else
        OnPositionDone();
}

void CBankTransfer::OnDumpMarker(const CMFlashDumpMarker& marker, CMoleculePacket& packet)
{
    if (!IsAnswerFor(marker.address) || state_ != kStateUpload)
        return;
    switch (marker.kind) {
    case CMFlashDumpMarker::kKindDone:
        OnUploadPositionDone();
        break;
    case CMFlashDumpMarker::kKindProtect:
        OnMemoryProtect();
        break;
    case CMFlashDumpMarker::kKindPatch:
        OnPatchDump(marker, packet);
        break;
    case CMFlashDumpMarker::kKindFull:
        OnUnsent();
        break;
    case CMFlashDumpMarker::kKindEmpty:
        OnEmptyPosition();
        break;
    default:
        break;
    }
}

void CBankTransfer::OnMemoryProtect()
{
    host_.EndResultWait();
    Fail("Memory protect on!");
}

// The synthesizer cannot send the position (a patch more than its memory
// holds): it is skipped, listed empty, and the job goes on.
void CBankTransfer::OnUnsent()
{
    currentName_ = host_.GetStoredName(address_);
    SkipPosition(kRefusedReason);
    OnEmptyPosition();
}

void CBankTransfer::OnEmptyPosition()
{
    host_.EndResultWait();
    currentName_.clear();
    std::string failure;
    if (!SavePending(failure)) {
        Fail(failure);
        return;
    }
    try {
        entries_.emplace_back();
    } catch (const std::bad_alloc&) {
        Fail(kOutOfMemoryStep);
        return;
    }
    OnUploadPositionDone();
}

// The molecules after the marker are the position's patch. They are kept
// and made a document at the next step, once the next position's request
// is on its way; the last one, or one before a stop, at once.
void CBankTransfer::OnPatchDump(const CMFlashDumpMarker& marker, CMoleculePacket& packet)
{
    host_.EndResultWait();
    try {
        std::string failure;
        if (!SavePending(failure)) {
            Fail(failure);
            return;
        }
        // The name goes into the file's name and the report: cleaned as
        // names from files are.
        std::string name = marker.name;
        RemoveInvalidPatchNameChars(name);
        pending_ = std::make_unique<CPendingSave>(CPendingSave{nullptr, address_, name});
        const bool last = abortRequested_ || address_.location >= CFlashAddress::kMaxLocation;
        if (last || !KeepDumps(marker, packet)) {
            CMoleculePacket dumps;
            ListBorrowed(MoleculesAfter(marker, packet), dumps);
            if (!BuildPending(*pending_, dumps, failure)) {
                pending_.reset();
                Fail(failure);
                return;
            }
        }
    } catch (const std::bad_alloc&) {
        // This patch was neither built nor kept: the kept dumps are still the
        // last patch's, which must not be saved again under this position.
        pending_.reset();
        Fail(kOutOfMemoryStep);
        return;
    }
    OnUploadPositionDone();
}

// Takes the molecules after the marker over from the packet; false when
// the packet does not own them all (those taken stay kept).
bool CBankTransfer::KeepDumps(const CMFlashDumpMarker& marker, CMoleculePacket& packet)
{
    std::vector<std::unique_ptr<CMolecule>> kept;
    // Room first: a molecule taken is never dropped while the packet lists it.
    kept.reserve(packet.GetCount());
    bool whole = true;
    for (CMolecule* molecule : MoleculesAfter(marker, packet)) {
        std::unique_ptr<CMolecule> taken = packet.Release(*molecule);
        whole = whole && taken != nullptr;
        if (taken != nullptr)
            kept.push_back(std::move(taken));
    }
    received_ = std::move(kept);
    return whole;
}

// The document of a received patch; false with the report line when the
// dumps do not make one.
bool CBankTransfer::BuildPending(CPendingSave& pending, const CMoleculePacket& dumps, std::string& failure)
{
    if (pending.patch != nullptr)
        return true;
    try {
        bool fixed = false;
        pending.patch = documents_->PatchFromDumps(dumps, pending.name, fixed);
        if (fixed)
            ReportEntry(pending.address, pending.patch->GetName(), kFixed);
    } catch (const std::bad_alloc&) {
        failure = kOutOfMemoryStep;
        return false;
    } catch (const NSHarrowen::XOutOfMemory&) {
        failure = kOutOfMemoryStep;
        return false;
    } catch (...) {
        failure = DumpError();
        return false;
    }
    currentName_ = pending.patch->GetName();
    return true;
}

// Saves the patch kept from the last dump under its own name, or a numbered
// one when that is taken. False with the report line when it fails.
bool CBankTransfer::SavePending(std::string& failure)
{
    if (pending_ == nullptr)
        return true;
    const std::unique_ptr<CPendingSave> pending = std::move(pending_);
    if (pending->patch == nullptr) {
        CMoleculePacket dumps;
        ListBorrowed(received_, dumps);
        if (!BuildPending(*pending, dumps, failure))
            return false;
    }
    const std::string name = pending->patch->GetName();
    try {
        const std::string base = FileNameFromPatchName(name);
        const std::string fileName = SaveUnderFreeName(*pending->patch, base);
        if (fileName != base + kPatchExtension)
            ReportEntry(pending->address, name, "Name changed to " + fileName);
        entries_.push_back(fileName);
    } catch (const XFileBase&) {
        failure = "Could not save " + name + ". Aborting!";
        return false;
    } catch (const std::bad_alloc&) {
        failure = kOutOfMemoryStep;
        return false;
    } catch (const NSHarrowen::XOutOfMemory&) {
        failure = kOutOfMemoryStep;
        return false;
    } catch (...) {
        failure = DumpError();
        return false;
    }
    done_.written.push_back(pending->address.GetDisplayNumber());
    return true;
}

// Saves the patch as "Bass.pch", or "Bass1.pch", "Bass2.pch" ... where the
// name is taken: whether it is free is decided as the file takes it, so that
// a file that comes meanwhile is never replaced. The name it took.
std::string CBankTransfer::SaveUnderFreeName(CTransferPatchInterface& patch, const std::string& base) const
{
    for (uint32_t number = 0;; ++number) {
        const std::string candidate = base + (number == 0 ? "" : std::to_string(number)) + kPatchExtension;
        try {
            patch.SaveToNewFile(*folderSpec_->MakeFileSpec(candidate));
            return candidate;
        } catch (const NSHarrowen::XFileExists&) {
            // Taken: the next number.
        }
    }
}

// ---- moving on ----

bool CBankTransfer::TakeAbort()
{
    if (!abortRequested_)
        return false;
    Fail(kAborted);
    return true;
}

void CBankTransfer::OnPositionDone()
{
    host_.EndResultWait();
    positionRefused_ = false;
    if (claim_ != nullptr)
        claim_->push_back(address_.GetDisplayNumber());
    claim_ = nullptr;
    if (TakeAbort())
        return;
    if (state_ == kStateDownloadFile || address_.location >= CFlashAddress::kMaxLocation) {
        Finish();
        return;
    }
    ++address_.location;
}

void CBankTransfer::OnUploadPositionDone()
{
    host_.EndResultWait();
    if (TakeAbort())
        return;
    if (address_.location < CFlashAddress::kMaxLocation) {
        ++address_.location;
        return;
    }
    std::string failure;
    if (!SavePending(failure))
        Fail(failure);
    else if (WritePatchList())
        Finish();
    else
        Fail({});
}

void CBankTransfer::ReleaseReport(const NSHarrowen::CLineRing* report)
{
    if (report == nullptr || report_ != report)
        return;
    report_ = nullptr;
    // It ends at the synthesizer's next answer, as a stop does; ending here
    // would run the window passes from inside the report owner's teardown.
    if (state_ != kStateIdle)
        abortRequested_ = true;
}

void CBankTransfer::OnLinkLost(const std::string& reason)
{
    if (state_ == kStateIdle)
        return;
    host_.EndResultWait();
    Fail(reason);
}

void CBankTransfer::Finish()
{
    // A bank job's log tells what was done also when all went well; a
    // single file's store (the browser's) reports only what went wrong.
    if (state_ != kStateDownloadFile)
        ReportDone();
    End(kResultFinished);
}

// What was done so far stays in the report, then the reason of the end.
void CBankTransfer::Fail(const std::string& reason)
{
    // A patch received in full is saved whatever ends the job.
    std::string failure;
    if (!SavePending(failure))
        ReportLine(failure);
    ReportDone();
    if (!reason.empty())
        ReportLine(reason);
    End(kResultFailed);
}

void CBankTransfer::ReportDone()
{
    if (state_ == kStateIdle)
        return;
    if (!done_.written.empty())
        ReportLine((state_ == kStateUpload ? "Saved: " : "Written: ") + RunsText(done_.written));
    if (!done_.emptied.empty())
        ReportLine("Emptied: " + RunsText(done_.emptied));
    for (const auto& [reason, positions] : done_.skipped)
        ReportLine("Skipped: " + RunsText(positions) + (reason.empty() ? "" : " (" + reason + ")"));
}

void CBankTransfer::End(uint32_t result)
{
    pending_.reset();
    result_ = result;
    state_ = kStateIdle;
    host_.EndResultWait();
    claim_ = nullptr;
    report_ = nullptr;
    NSHarrowen::UpdateAllWindows();
}

// ---- progress and report ----

uint32_t CBankTransfer::GetProgress() const
{
    return state_ == kStateIdle ? 0 : uint32_t{address_.location} * 1000 / kPositions;
}

std::string CBankTransfer::GetCurrentName() const
{
    return state_ == kStateIdle ? std::string() : currentName_;
}

void CBankTransfer::ReportLine(const std::string& text)
{
    if (report_ != nullptr)
        report_->AddLine(text.c_str());
}

void CBankTransfer::ReportEntry(CFlashAddress address, const std::string& name, const std::string& text)
{
    ReportLine(EntryText(address, name, text));
}

std::string CBankTransfer::EntryText(CFlashAddress address, const std::string& name, const std::string& text)
{
    return std::to_string(address.GetDisplayNumber()) + " : " + name + " : " + text;
}

// ---- the patch list ----

bool CBankTransfer::WritePatchList()
{
    CPatchListFile list;
    if (list.Write(*sourceSpec_, entries_))
        return true;
    ReportLine(list.GetFailure());
    return false;
}

bool CBankTransfer::ReadPatchList()
{
    CPatchListFile list;
    if (list.Read(*sourceSpec_, entries_))
        return true;
    ReportLine(list.GetFailure());
    return false;
}
