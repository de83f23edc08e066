#pragma once
// The menu button of a mini frame's caption (toolbar options).

#include "CZaraCaptionButton.h"

class CZaraCaptionMenuButton : public CZaraCaptionButton {
public:
    CZaraCaptionMenuButton() : CZaraCaptionButton(25, FALSE) {}
    explicit CZaraCaptionMenuButton(UINT nHit, BOOL bLeftAlign = FALSE) : CZaraCaptionButton(nHit, bLeftAlign) {}
};
