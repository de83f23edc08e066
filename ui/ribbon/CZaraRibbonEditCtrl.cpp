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

BOOL CZaraRibbonEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_ERASEBKGND)
        return TRUE;
    if (m_bIsContextMenu || pMsg->message != WM_KEYDOWN || m_edit.IsDisabled())
        return CRichEditCtrl::PreTranslateMessage(pMsg);
    if (m_edit.OnProcessKey((UINT)pMsg->wParam))
        return TRUE;
    const BOOL bDroppedDown = m_edit.IsDroppedDown();
    switch (pMsg->wParam) {
    case VK_TAB:
        if (!m_edit.IsFocused())
            return TRUE;
        break;
    case VK_RETURN:
        if (OnEnter())
            return TRUE;
        break;
    case VK_ESCAPE:
        if (OnEscape())
            return TRUE;
        break;
    case VK_DOWN:
    case VK_F4:
        if (m_edit.m_bHasDropDownList && !bDroppedDown) {
            m_edit.DropDownList();
            return TRUE;
        }
        if (pMsg->wParam == VK_F4 && bDroppedDown && CZaraPopupMenu::m_pActivePopupMenu != nullptr) {
            CZaraPopupMenu::m_pActivePopupMenu->SendMessage(WM_CLOSE);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CRichEditCtrl::PreTranslateMessage(pMsg);
}

BOOL CZaraRibbonEditCtrl::IsInActivePopup() const
{
    CZaraRibbonPanelMenuBar* pMenuBar = m_edit.GetParentMenuBar();
    return pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr && CZaraPopupMenu::m_pActivePopupMenu != nullptr &&
           pMenuBar->GetParent() == CZaraPopupMenu::m_pActivePopupMenu;
}

BOOL CZaraRibbonEditCtrl::OnEnter()
{
    if (m_edit.IsDroppedDown())
        m_edit.ClosePopup();
    CString strText;
    GetWindowText(strText);
    // The reason first, so that the edits sharing the text learn why it changed.
    m_edit.m_nChangeReason = 1;
    m_edit.SetEditText(strText);
    m_edit.NotifyCommand(TRUE);
    // The command went now: the focus loss that follows must not send it again.
    if (IsInActivePopup()) {
        m_edit.m_bNotifyCommand = FALSE;
        m_edit.GetParentMenuBar()->GetParent()->DestroyWindow();
        return TRUE;
    }
    if (CFrameWnd* pFrame = GetTopLevelFrame()) {
        m_edit.m_bNotifyCommand = FALSE;
        pFrame->SetFocus();
        return TRUE;
    }
    return FALSE;
}

BOOL CZaraRibbonEditCtrl::OnEscape()
{
    const BOOL bDroppedDown = m_edit.IsDroppedDown();
    if (bDroppedDown && CZaraPopupMenu::m_pActivePopupMenu != nullptr) {
        CZaraPopupMenu::m_pActivePopupMenu->SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (!bDroppedDown) {
        SetWindowText(m_strOldText);
        m_edit.SetEditText(m_strOldText);
    }
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (pFrame == nullptr || bDroppedDown)
        return FALSE;
    pFrame->SetFocus();
    return TRUE;
}
