#pragma once

// The patch settings dialog's number fields and arrows as a person finds
// them: in the box titled for the number, the upper or lower one there.

#include "tests/dialogs/BoxedViews.h"

#include "dialogs/patchsettings/DialogPatchSettings.h"

#include <array>
#include <cstddef>

namespace patchsettings {

template <class V> V* NumberView(const CDialogPatchSettings& d, CDialogPatchSettings::ENumber number)
{
    static constexpr std::array<dialogstest::BoxPlace, CDialogPatchSettings::kNumberCount> kPlaces = {{
        {"Velocity range", 0}, // max
        {"Velocity range", 1}, // min
        {"Keyboard range", 0}, // max
        {"Keyboard range", 1}, // min
        {"Voices", 0},
        {"Portamento", 0}, // time
        {"Bend range", 0},
    }};
    return dialogstest::InBox<V>(d, kPlaces[static_cast<size_t>(number)]);
}

} // namespace patchsettings
