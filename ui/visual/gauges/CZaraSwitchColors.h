#pragma once
// The brushes of a switch: fixed defaults, or the current look's.

#include "ZaraKnobColors.h"

class CZaraSwitchColors : public ZaraKnobColors {
public:
    explicit CZaraSwitchColors(BOOL bFollowVisualManager = FALSE);

    BOOL IsFollowVisualManager() const { return m_bIsVisualManagerTheme; }
};
