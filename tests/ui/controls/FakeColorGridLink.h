#pragma once
// A colour bar's grid as the tests see it: it records the colours it is
// given and the closings, and answers with a window and a current cell.

#include "CZaraColorBar.h"

#include <vector>

class FakeGridLink : public CZaraColorBarGridLink {
public:
    std::vector<COLORREF> updates;
    int nClosed = 0;
    HWND hwndGrid = nullptr;
    CRect rectCell;

    void UpdateColor(COLORREF color) override { updates.push_back(color); }
    void CloseColorPopup() override { ++nClosed; }
    HWND GetGridWindow() override { return hwndGrid; }
    BOOL GetCurrentCellRect(CRect& rect) override
    {
        rect = rectCell;
        return !rectCell.IsRectEmpty();
    }
};
