// The button's dropped-down dialog: closing it with or without a value,
// forgetting it when it goes, and where it hangs from.

#include "CZaraDialog.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonFloaty.h"
#include "CZaraRibbonPanelMenuBar.h"

#include <afxext.h>

void CZaraRibbonButton::ClosePopupDlg(LPCTSTR lpszValue, BOOL bOK)
{
    if (m_pPopupDlg != nullptr && m_pPopupDlg->GetSafeHwnd() != nullptr) {
        if (CWnd* pPopup = m_pPopupDlg->GetParent())
            pPopup->PostMessage(WM_CLOSE);
    }
    m_pPopupDlg = nullptr;
    if (bOK && lpszValue != nullptr)
        SetTextValue(lpszValue);
    OnClosePopupDlg(bOK);
    Redraw();
}

void CZaraRibbonButton::OnClosePopupDlg(BOOL bOK)
{
    if (bOK)
        NotifyCommand(TRUE);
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
