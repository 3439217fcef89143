#include "panels/widgets/TextPushButton.h"

// The base handles the press, and the painter draws the caption on this same control.
CTextPushButton::CTextPushButton(NSHarrowen::CGroupView* parent, NSHarrowen::CStaticString label, Form form,
                                 const std::string& tooltip)
    : CPushButtonABC(parent, form, tooltip), painter_(*this, label)
{ }
