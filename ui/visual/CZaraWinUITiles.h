#pragma once
// The tiles view: a visual object laying out WinUI tiles.

#include "CZaraBaseVisualObject.h"

class CZaraWinUITiles : public CZaraBaseVisualObject {
    DECLARE_DYNAMIC(CZaraWinUITiles)

public:
    CZaraWinUITiles();
    ~CZaraWinUITiles() override;

    // The tiles and their drawing come with the tiles' own layout.
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
};
