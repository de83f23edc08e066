/*
 * Repaints the bar at once after a stretch that leaves its client width different from the stored
 * rectangle's, and swaps the minimum size's sides with orientation.
 */
#include "CZaraBaseToolBar.h"

IMPLEMENT_DYNCREATE(CZaraBaseToolBar, CZaraControlBar)

BEGIN_MESSAGE_MAP(CZaraBaseToolBar, CZaraControlBar)
END_MESSAGE_MAP()

void CZaraBaseToolBar::OnAfterStretch(int /*nStretchSize*/)
{
    CRect rectClient;
    GetClientRect(rectClient);
    if (rectClient.Width() != GetStoredRect().Width()) {
        Invalidate();
        UpdateWindow();
    }
}

void CZaraBaseToolBar::GetMinSize(CSize& size) const
{
    size = IsHorizontal() ? CSize(40, 16) : CSize(16, 40);
}
