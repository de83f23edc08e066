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
