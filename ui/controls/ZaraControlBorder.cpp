/*
 * Chooses between the look's and the theme's border for a WS_BORDER control, once for non-client
 * painting and once for printing; neither function runs the default handling, which is left to the
 * caller.
 */
#include "ZaraControlBorder.h"

#include "CZaraVisualManager.h"

namespace zara {

void DrawControlNcBorder(CWnd* pControl, BOOL bVisualManagerStyle)
{
    if ((pControl->GetStyle() & WS_BORDER) == 0)
        return;
    if (bVisualManagerStyle)
        CZaraVisualManager::GetInstance()->OnDrawControlNcBorder(pControl);
    else
        CZaraVisualManager::GetInstance()->OnDrawThemedControlNcBorder(pControl);
}

void PrintControlBorder(CWnd* pControl, BOOL bVisualManagerStyle, WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_NONCLIENT) == 0 || (pControl->GetStyle() & WS_BORDER) == 0)
        return;
    CDC* pDC = CDC::FromHandle((HDC)wParam);
    CRect rect;
    pControl->GetWindowRect(rect);
    // Moves the window to the DC's origin: (40,30)-(140,80) becomes (0,0)-(100,50).
    rect.OffsetRect(-rect.TopLeft());
    if (bVisualManagerStyle)
        CZaraVisualManager::GetInstance()->OnDrawControlBorder(pDC, rect, pControl, FALSE);
    else
        CZaraVisualManager::GetInstance()->OnDrawThemedControlBorder(pDC, rect, pControl, FALSE);
}

}  // namespace zara
