#pragma once

// The synth settings dialog's controls as a person finds them: by their
// labels, by the box they stand in, the name field as the one text field
// that takes more than a number.

#include "tests/support/ViewFinder.h"

#include "framework/controls/NumberEditView.h"
#include "framework/controls/TextEditView.h"
#include "framework/windows/ABCWindow.h"

#include <gtest/gtest.h>

namespace synthsettings {

inline NSHarrowen::CSingleLineTextEditView* NameField(const NSHarrowen::CABCWindow& d)
{
    for (auto* field : testsupport::FindViews<NSHarrowen::CSingleLineTextEditView>(*d.GetRootView()))
        if (!dynamic_cast<NSHarrowen::CSingleLineNumberEditView*>(field))
            return field;
    ADD_FAILURE() << "no name field";
    return nullptr;
}

} // namespace synthsettings
