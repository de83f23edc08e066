#pragma once
// The Back button of a tiles view: the second picture of the view's
// navigation strip, left-aligned on the caption row.

#include "CZaraWinUITilesCaptionButton.h"

class CZaraWinUITilesNavigationButton : public CZaraWinUITilesCaptionButton {
    DECLARE_DYNCREATE(CZaraWinUITilesNavigationButton)

public:
    explicit CZaraWinUITilesNavigationButton(UINT nCommandID = 0);

    void OnDraw(CZaraWinUITiles* pOwner, CZaraGraphicsManager* pGM, BOOL bPressed, BOOL bHot) override;
    CZaraSize GetSize(CZaraGraphicsManager*) override { return CZaraSize(34.0, 34.0); }
    BOOL IsRightAligned() const override { return FALSE; }
};
