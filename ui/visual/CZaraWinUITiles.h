#pragma once
// The tiles view: a visual object laying out WinUI tiles.

#include "CZaraBaseVisualObject.h"

class CZaraWinUITiles : public CZaraBaseVisualObject {
    DECLARE_DYNAMIC(CZaraWinUITiles)

public:
    CZaraWinUITiles();
    ~CZaraWinUITiles() override;
};
