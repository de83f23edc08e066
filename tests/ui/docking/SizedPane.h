#pragma once
// A docking pane with a chosen minimum size, for the container tests.

#include "CZaraDockingControlBar.h"

class CSizedPane : public CZaraDockingControlBar {
public:
    BOOL Make(CWnd* pParent, const CRect& rect, CSize sizeMin = CSize(1, 1), UINT nID = 400, BOOL bGripper = FALSE)
    {
        SetMinSize(sizeMin);
        return Create(L"", pParent, rect, bGripper, nID, WS_CHILD | WS_VISIBLE | CBRS_LEFT);
    }
    // The pane's rectangle in pWnd's client coordinates.
    CRect RectIn(CWnd* pWnd) const
    {
        CRect rect;
        GetWindowRect(rect);
        pWnd->ScreenToClient(rect);
        return rect;
    }
};

// A captioned pane of 150 x 200 that docks at every side.
class CAnySidePane : public CZaraDockingControlBar {
public:
    BOOL Make(CWnd* pParent, UINT nID, LPCTSTR lpszTitle)
    {
        SetMinSize(CSize(40, 40));
        EnableDocking(CBRS_ALIGN_ANY);
        return Create(lpszTitle, pParent, CRect(0, 0, 150, 200), TRUE, nID, WS_CHILD | WS_VISIBLE | CBRS_LEFT);
    }
};
