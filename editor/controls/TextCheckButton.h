/*
 * A check button drawn by a text painter; the base class reaches that painter through Painter().
 */
#pragma once

#include "editor/controls/CheckButtonABC.h"
#include "panels/painters/ButtonGUI.h"

// An on/off button with a caption.
class CTextCheckButton final : public CCheckButtonABC {
public:
    CTextCheckButton(NSHarrowen::CGroupView* parent, NSHarrowen::CStaticString label, const std::string& tooltip = {});

protected:
    CABCButtonGUI& Painter() override { return painter_; }

private:
    CTextButtonGUI painter_;
};
