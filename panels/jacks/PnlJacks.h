#pragma once

#include "panels/jacks/PnlHole.h"

// Input and output jacks, and the eight concrete jacks by signal kind.
class CPnlInHole : public CPnlHole {
public:
    bool IsOutput() const override { return false; }

protected:
    CPnlInHole(CHoleOwner parent, int16_t x, int16_t y, uint32_t picture)
        : CPnlHole(parent, x, y, NSHarrowen::CImageID(picture))
    {
        Register(false);
    }
};

class CPnlOutHole : public CPnlHole {
public:
    bool IsOutput() const override { return true; }

protected:
    CPnlOutHole(CHoleOwner parent, int16_t x, int16_t y, uint32_t picture)
        : CPnlHole(parent, x, y, NSHarrowen::CImageID(picture))
    {
        Register(true);
    }
};

// A jack class from its base and the picture of its signal kind.
template <class Base, uint32_t Picture> class CPnlKindHole final : public Base {
public:
    CPnlKindHole(CHoleOwner parent, int16_t x, int16_t y) : Base(parent, x, y, Picture) { }
};

using CPnlLogicInHole = CPnlKindHole<CPnlInHole, 224>;
using CPnlLogicOutHole = CPnlKindHole<CPnlOutHole, 218>;
using CPnlAudioInHole = CPnlKindHole<CPnlInHole, 209>;
using CPnlAudioOutHole = CPnlKindHole<CPnlOutHole, 208>;
using CPnlControlInHole = CPnlKindHole<CPnlInHole, 225>;
using CPnlControlOutHole = CPnlKindHole<CPnlOutHole, 219>;
using CPnlSlaveInHole = CPnlKindHole<CPnlInHole, 227>;
using CPnlSlaveOutHole = CPnlKindHole<CPnlOutHole, 226>;
