/*
 * Builds a check button whose painter draws the given caption.
 */
#include "editor/controls/TextCheckButton.h"

CTextCheckButton::CTextCheckButton(NSHarrowen::CGroupView* parent, NSHarrowen::CStaticString label,
                                   const std::string& tooltip)
    : CCheckButtonABC(parent, tooltip), painter_(*this, label)
{ }
