#pragma once
// What the colour bar of a colour cell's popup asks of its grid, answered
// by the grid.

#include "CZaraColorBar.h"

class CZaraGridCtrl;

class CZaraGridColorPopupLink : public CZaraColorBarGridLink {
public:
    explicit CZaraGridColorPopupLink(CZaraGridCtrl* pGrid) : m_pGrid(pGrid) {}

    void UpdateColor(COLORREF color) override;
    void CloseColorPopup() override;
    HWND GetGridWindow() override;
    BOOL GetCurrentCellRect(CRect& rect) override;

private:
    CZaraGridCtrl* m_pGrid;
};
