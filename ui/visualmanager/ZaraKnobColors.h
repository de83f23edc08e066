#pragma once
// The brush set of the switch and the knob that a look fills for its own
// colours. An empty brush means not set.

#include "CZaraBrush.h"

struct ZaraKnobColors {
    ZaraKnobColors() : m_bIsVisualManagerTheme(FALSE) {}

    CZaraBrush m_brBodyOutline;
    CZaraBrush m_brBodyFill;
    CZaraBrush m_brThumbOutline;
    CZaraBrush m_brThumbFill;
    CZaraBrush m_brOnFill;
    CZaraBrush m_brOffFill;
    CZaraBrush m_brOnLabel;
    CZaraBrush m_brOffLabel;
    CZaraBrush m_brFocus;
    // TRUE when the brushes come from the current look.
    BOOL m_bIsVisualManagerTheme;
};
