// The button's dropped-down dialog: closing it with or without a value,
// forgetting it when it goes, and where it hangs from.

#include "CZaraAliveCheck.h"
#include "CZaraDialog.h"
#include "CZaraDlgPopupMenu.h"
#include "CZaraParentRibbonButtonPtr.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonFloaty.h"
#include "CZaraRibbonPanelMenuBar.h"

#include <afxext.h>

BOOL CZaraRibbonButton::OpenPopupDlg(CWnd* pWnd)
{
    if (m_pPopupDlgClass == nullptr)
        return FALSE;
    if (m_pPopupDlg != nullptr && m_pPopupDlg->GetSafeHwnd() != nullptr) {
        ClosePopupDlg(L"", FALSE);
        return TRUE;
    }
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;

    auto* pPopup = new CZaraDlgPopupMenu(this, m_pPopupDlgClass, m_nPopupDlgResID);
    CZaraDialog* pDlg = pPopup->GetDialog();
    if (pDlg == nullptr) {
        delete pPopup;
        return FALSE;
    }
    pPopup->m_nDlgValue = m_nPopupDlgValue;
    pPopup->SetRightAlign(m_bPopupDlgRightAlign);
    pDlg->SetClosePopupImpl(new CZaraParentRibbonButtonPtr(this));
    m_pPopupDlg = pDlg;

    // The dialog hangs from the command part, or from the whole button.
    CRect rectAnchor = m_rectCommand;
    if (rectAnchor.IsRectEmpty() || m_bPopupDlgRightAlign)
        rectAnchor = m_rect;
    pWnd->ClientToScreen(&rectAnchor);
    OnShowPopupDlg(pDlg);

    CWnd* pOwner = pWnd;
    if (CWnd* pEdit = GetEditCtrl(); pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr)
        pOwner = pEdit;
    const int x = m_bPopupDlgRightAlign ? rectAnchor.right - 1 : rectAnchor.left;
    if (!pPopup->Create(pOwner, x, rectAnchor.bottom, nullptr, FALSE, TRUE)) {
        // A failed creation deletes the popup window object with its dialog.
        m_pPopupDlg = nullptr;
        return FALSE;
    }
    if ((pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        pPopup->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    Redraw();
    return TRUE;
}

void CZaraRibbonButton::ClosePopupDlg(LPCTSTR lpszValue, BOOL bOK)
{
    if (m_pPopupDlg != nullptr && m_pPopupDlg->GetSafeHwnd() != nullptr) {
        if (CWnd* pPopup = m_pPopupDlg->GetParent())
            pPopup->PostMessage(WM_CLOSE);
    }
    m_pPopupDlg = nullptr;
    if (bOK && lpszValue != nullptr)
        SetTextValue(lpszValue);
    // The close and the command may rebuild the ribbon, this button with it.
    const CZaraAliveCheck alive(Lifeline());
    OnClosePopupDlg(bOK);
    if (alive.IsAlive())
        Redraw();
}

void CZaraRibbonButton::OnClosePopupDlg(BOOL bOK)
{
    if (bOK) {
        const CZaraAliveCheck alive(Lifeline());
        NotifyCommand(TRUE);
        if (alive.IsGone())
            return;
    }
    CZaraRibbonPanelMenuBar* pMenuBar = GetParentMenuBar();
    if (pMenuBar == nullptr) {
        Redraw();
        return;
    }
    CWnd* pPopup = pMenuBar->GetSafeHwnd() != nullptr ? pMenuBar->GetParent() : nullptr;
    // A floaty stays up for the next pick, unless it stands in for a context menu and a value was chosen.
    auto* pFloaty = DYNAMIC_DOWNCAST(CZaraRibbonFloaty, pPopup);
    if (pMenuBar->m_bFloatyMode && pFloaty != nullptr && !(pFloaty->IsContextMenuMode() && bOK)) {
        m_bIsHighlighted = FALSE;
        Redraw();
        return;
    }
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
        pPopup->PostMessage(WM_CLOSE);
}

void CZaraRibbonButton::OnPopupDlgDestroyed()
{
    m_pPopupDlg = nullptr;
    Redraw();
}

CWnd* CZaraRibbonButton::GetHostWnd()
{
    CZaraRibbonPanelMenuBar* pMenuBar = GetParentMenuBar();
    CWnd* pWnd = pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr ? pMenuBar : GetAccParentWnd();
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd : nullptr;
}
