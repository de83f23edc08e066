#pragma once
// A knob: a round gauge whose pointers are knob marks.

#include "CZaraVisualInfoXElementCircular.h"

class CZaraVisualInfo::XElementKnob : public CZaraVisualInfo::XElementCircular {
public:
    static const LPCWSTR s_szTypeName;

    XElementKnob() : XElementCircular(s_szTypeName) {}
};
