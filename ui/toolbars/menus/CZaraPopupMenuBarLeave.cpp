// Leaving a popup item bar that keeps the mouse captured.
#include "CZaraPopupMenuBar.h"

#include <afxpriv.h>
#include <afxres.h>

// Clears the hot row, repaints it at once and restores the idle prompt, unless a mouse hook is
// installed or, outside customise mode, a drop-down menu is open.
void CZaraPopupMenuBar::LeaveKeepingCapture()
{
    if (IsMouseHookInstalled() || (!m_bCustomizeMode && GetDroppedDownMenu() != nullptr))
        return;
    m_bTracked = FALSE;
    m_ptLastMouse = CPoint(-1, -1);
    if (m_iHighlighted < 0)
        return;
    const int iButton = m_iHighlighted;
    SetHot(-1);
    m_iHighlighted = -1;
    InvalidateButton(iButton);
    UpdateWindow();
    if (CWnd* pOwner = GetOwner())
        pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}
