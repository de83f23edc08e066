#pragma once
// The brushes of a switch: fixed defaults, or the current look's.

#include "ZaraKnobColors.h"

class CZaraSwitchColors : public ZaraKnobColors {
public:
    // nOrientation goes to the look: non-zero for an upright switch.
    explicit CZaraSwitchColors(BOOL bFollowVisualManager = FALSE, int nOrientation = 0);

    BOOL IsFollowVisualManager() const { return m_bIsVisualManagerTheme; }
};
