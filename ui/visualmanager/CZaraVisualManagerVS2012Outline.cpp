// The Visual Studio 2012 look's owner-drawn scroll bars and the plain
// rectangle it gives as the outline of a tab or an auto-hide button.

#include "CZaraVisualManagerVS2012.h"

BOOL CZaraVisualManagerVS2012::IsOwnerDrawScrollBar()
{
    return IsColorMode();
}

int CZaraVisualManagerVS2012::CreateAutoHideButtonOutline(CRect rect, DWORD dwFlags, LPPOINT& lpPoints)
{
    if (m_bRoundedAutoHideButtons)
        return CZaraVisualManagerVS2010::CreateAutoHideButtonOutline(rect, dwFlags, lpPoints);
    const DWORD dwLocation = dwFlags & 0xF000;
    if (dwLocation == 0x1000)
        rect.right--;
    else if (dwLocation == 0x2000)
        rect.bottom--;
    const BOOL bSide = dwLocation == 0x1000 || dwLocation == 0x4000;
    const CRect rectWork = bSide ? CRect(0, 0, rect.Height(), rect.Width()) : rect;
    // The corners from the top right round to the top left.
    const POINT corners[4] = {{rectWork.right - 1, rectWork.top},
                              {rectWork.right - 1, rectWork.bottom},
                              {rectWork.left, rectWork.bottom},
                              {rectWork.left, rectWork.top}};
    lpPoints = new POINT[4];
    for (int i = 0; i < 4; ++i) {
        const LONG x = corners[i].x, y = corners[i].y;
        switch (dwLocation) {
        case 0x1000:
            lpPoints[i] = {rect.left + y, rect.top + x};
            break;
        case 0x4000:
            lpPoints[i] = {rect.right - y, rect.top + x};
            break;
        case 0x8000:
            lpPoints[i] = {x, rect.bottom + rect.top - y};
            break;
        default:
            lpPoints[i] = {x, y};
            break;
        }
    }
    return 4;
}
