#pragma once
// The brush set of the linear gauge that a look fills for its own colours.
// An empty brush means not set.

#include "CZaraBrush.h"

struct ZaraLinearGaugeColors {
    ZaraLinearGaugeColors() : m_bIsVisualManagerTheme(FALSE) {}

    CZaraBrush m_brPointer;
    CZaraBrush m_brPointerOutline;
    CZaraBrush m_brScale;
    CZaraBrush m_brScaleOutline;
    CZaraBrush m_brText;
    CZaraBrush m_brFrame;
    CZaraBrush m_brFrameOutline;
    CZaraBrush m_brFill;
    CZaraBrush m_brTickMark;
    CZaraBrush m_brTickMarkOutline;
    // TRUE when the set was last filled from the current look.
    BOOL m_bIsVisualManagerTheme;
};
