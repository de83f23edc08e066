#pragma once
// The buttons that scroll a docking pane's content: a rectangle of their
// own, the scroll glyphs, drawn through the look's scroll-button operation.

#include "CZaraFrameCaptionButton.h"

class CZaraDockingBarScrollButton : public CZaraFrameCaptionButton {
public:
    explicit CZaraDockingBarScrollButton(UINT nHit) : CZaraFrameCaptionButton(nHit) {}
    void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE, BOOL bDisabled = FALSE) override;
    int GetIconResID(BOOL bHorz, BOOL bMaximized) const override;
};
