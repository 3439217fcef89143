/*
 * Wraps an owned CPatch as a transfer patch: name, emptiness and dump go straight to it, and
 * saving never replaces an existing file.
 */
#include "patch/files/TransferPatch.h"

#include "patch/document/Patch.h"
#include "synth/files/XFileBase.h"

CTransferPatch::CTransferPatch(std::unique_ptr<CPatch> patch) : patch_(std::move(patch)) { }

// Defaulted here, where CPatch is complete, because unique_ptr must be able to destroy it.
CTransferPatch::~CTransferPatch() = default;

std::string CTransferPatch::GetName() const
{
    return patch_->GetName();
}

bool CTransferPatch::IsEmpty() const
{
    return patch_->IsEmpty();
}

void CTransferPatch::BuildPatchDump(CMoleculePacket& packet) const
{
    patch_->BuildPatchDump(packet);
}

void CTransferPatch::SaveToNewFile(const NSHarrowen::CFileSpec& file)
{
    // A document that still lacks parts would be saved incomplete.
    if (!patch_->SaveToFile(file, platform::Replacing::kNever))
        throw XFileBase("Patch incomplete", XFileBase::kFileError);
}
