#pragma once
// The colours of a WinUI tiles view that a look fills for its own colours.
// Empty brushes and colours (all components 0) mean not set.

#include "CZaraBrush.h"
#include "CZaraColor.h"

struct CZaraWinUITilesColors {
    CZaraBrush m_brBackground;
    CZaraBrush m_brFrame;
    CZaraBrush m_brTile;
    CZaraColor m_clrBorder;
    CZaraColor m_clrHotBorder;
    CZaraColor m_clrFocusBorder;
    CZaraBrush m_brTileHighlighted;
    CZaraColor m_clrText;
    CZaraColor m_clrCaptionText;
};
