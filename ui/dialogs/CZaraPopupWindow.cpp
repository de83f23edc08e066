#include "CZaraPopupWindow.h"

#include "CZaraVisualManager.h"

IMPLEMENT_DYNAMIC(CZaraPopupWindow, CWnd)

// The window has no colours of its own yet: the look's answer.
COLORREF CZaraPopupWindow::GetTextColor(CZaraPopupDlg* /*pDlg*/, BOOL bCaption, BOOL bActive)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    return bCaption ? pLook->GetPopupWindowCaptionTextColor(this, bActive) : pLook->GetPopupWindowTextColor(this);
}

COLORREF CZaraPopupWindow::GetLinkColor(CZaraPopupDlg* /*pDlg*/, BOOL bHot)
{
    return CZaraVisualManager::GetInstance()->GetPopupWindowLinkColor(this, bHot);
}

BOOL CZaraPopupWindow::OnFillDialogBackground(CDC* /*pDC*/, CZaraPopupDlg* /*pDlg*/, CRect /*rect*/)
{
    return FALSE;
}
