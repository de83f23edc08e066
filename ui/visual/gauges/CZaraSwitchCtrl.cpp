#include "CZaraSwitchCtrl.h"

IMPLEMENT_DYNCREATE(CZaraSwitchCtrl, CZaraVisualCtrl)

BEGIN_MESSAGE_MAP(CZaraSwitchCtrl, CZaraVisualCtrl)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CZaraSwitchCtrl::CZaraSwitchCtrl() : m_bHasFocus(FALSE) {}

void CZaraSwitchCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CZaraVisualCtrl::OnSetFocus(pOldWnd);
    SetFocusFlag(TRUE);
}

void CZaraSwitchCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CZaraVisualCtrl::OnKillFocus(pNewWnd);
    SetFocusFlag(FALSE);
}

// The arrow keys and the space bar reach the switch inside a dialog.
UINT CZaraSwitchCtrl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

void CZaraSwitchCtrl::SetFocusFlag(BOOL bSet)
{
    m_bHasFocus = bSet;
    if (m_switch.m_bShowFocus && GetSafeHwnd() != NULL)
        RedrawWindow();
}
