#pragma once
// The brush set of the round gauges (circular gauge, analog clock, knob)
// that a look fills for its own colours. An empty brush means not set.

#include "CZaraBrush.h"

struct ZaraGaugeColors {
    ZaraGaugeColors() : m_bIsVisualManagerTheme(FALSE) {}

    CZaraBrush m_brPointer;
    CZaraBrush m_brPointerOutline;
    CZaraBrush m_brScale;
    CZaraBrush m_brScaleOutline;
    CZaraBrush m_brText;
    CZaraBrush m_brFrame;
    CZaraBrush m_brFrameInv;
    CZaraBrush m_brFrameOutline;
    CZaraBrush m_brFill;
    CZaraBrush m_brCap;
    CZaraBrush m_brCapOutline;
    CZaraBrush m_brTickMark;
    CZaraBrush m_brTickMarkOutline;
    // TRUE when the set was last filled from the current look.
    BOOL m_bIsVisualManagerTheme;
};
