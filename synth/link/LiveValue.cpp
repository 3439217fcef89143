#include "synth/link/LiveValue.h"

#include "synth/molecules/ParamMolecules.h"
#include "synth/protocol/MIDIStream.h"
#include "synth/protocol/SysexFrame.h"

#include <array>

namespace {

// The parameter a live molecule sets; molecules of other kinds (the focus)
// have one value per slot.
ParamAddress AddressOf(const CMolecule& molecule)
{
    if (const auto* change = dynamic_cast<const CMParamChange*>(&molecule))
        return change->address;
    if (const auto* morph = dynamic_cast<const CMMorphChange*>(&molecule))
        return morph->address;
    return {};
}

} // namespace

CLiveValue CLiveValue::Of(const CMolecule& molecule)
{
    std::array<uint8_t, SysexFrame::kMaxChunk> buffer{};
    CMIDIOutStream stream(SysexFrame::kMaxChunk, buffer.data());
    molecule.Write(stream);
    const uint32_t length = stream.GetByteLength();
    return CLiveValue({typeid(molecule), AddressOf(molecule)}, {buffer.begin(), buffer.begin() + length},
                      stream.GetHeaderFlag() == 0);
}
