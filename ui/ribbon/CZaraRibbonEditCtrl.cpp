#include "CZaraRibbonEditCtrl.h"

#include "CZaraPopupMenu.h"
#include "CZaraRibbonEdit.h"
#include "CZaraRibbonPanelMenuBar.h"

#include <afxext.h>

IMPLEMENT_DYNAMIC(CZaraRibbonEditCtrl, CRichEditCtrl)

BEGIN_MESSAGE_MAP(CZaraRibbonEditCtrl, CRichEditCtrl)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(EN_CHANGE, &CZaraRibbonEditCtrl::OnChange)
END_MESSAGE_MAP()

CZaraRibbonEditCtrl::CZaraRibbonEditCtrl(CZaraRibbonEdit& edit)
    : m_edit(edit), m_bTracked(FALSE), m_bIsHighlighted(FALSE), m_bIsContextMenu(FALSE)
{
    EnableActiveAccessibility();
}

void CZaraRibbonEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CRichEditCtrl::OnSetFocus(pOldWnd);
    m_edit.m_bEdit = TRUE;
    m_edit.m_bNotifyCommand = TRUE;
    m_edit.Redraw();
    GetWindowText(m_strOldText);
}

void CZaraRibbonEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CRichEditCtrl::OnKillFocus(pNewWnd);
    m_edit.m_bEdit = FALSE;
    m_edit.Redraw();
    SetSel(0, 0);
    RedrawWindow();
    GetWindowText(m_strOldText);
    m_edit.m_strEdit = m_strOldText;

    // Copies elsewhere learn the text when it is final: at once with
    // completion, else when focus moves inside the popup that holds the edit.
    BOOL bShare = m_edit.m_bAutoComplete;
    if (!bShare && pNewWnd != nullptr) {
        CZaraRibbonPanelMenuBar* pMenuBar = m_edit.GetParentMenuBar();
        bShare = pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr &&
                 pMenuBar->GetParent() == CZaraPopupMenu::m_pActivePopupMenu && ::IsChild(pNewWnd->GetSafeHwnd(), m_hWnd);
    }
    if (bShare)
        m_edit.SetEditText(m_strOldText);

    if (m_edit.m_bNotifyCommand) {
        m_edit.m_nChangeReason = 2;
        m_edit.NotifyCommand(TRUE);
    }
}

void CZaraRibbonEditCtrl::OnChange()
{
    GetWindowText(m_edit.m_strEdit);
    m_edit.OnSearch();
}
