/*
 * Sends the parent DM_SETDEFID with the button's own identifier after the base class handled the
 * focus.
 */
#include "CZaraButtonMB.h"

IMPLEMENT_DYNCREATE(CZaraButtonMB, CZaraButton)

BEGIN_MESSAGE_MAP(CZaraButtonMB, CZaraButton)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void CZaraButtonMB::OnSetFocus(CWnd* pOldWnd)
{
    CZaraButton::OnSetFocus(pOldWnd);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(DM_SETDEFID, GetDlgCtrlID(), 0);
}
