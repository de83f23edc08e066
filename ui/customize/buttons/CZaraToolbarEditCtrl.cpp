/*
 * Handles keys and focus for the edit window inside a toolbar button. PreTranslateMessage takes
 * Tab, Escape and the Ctrl editing keys before they are dispatched, and gaining or losing focus
 * switches the button's hot state, which repaints the bar. The edit calls back through a plain
 * pointer, so its button must outlive it.
 */
#include <afxwin.h>
#include <afxext.h>

#include "CZaraToolbarEditCtrl.h"

#include "CZaraToolbarEditBoxButton.h"

IMPLEMENT_DYNAMIC(CZaraToolbarEditCtrl, CZaraHostedEdit)

SHORT(WINAPI* CZaraToolbarEditCtrl::s_pfnGetKeyState)(int) = ::GetKeyState;

BEGIN_MESSAGE_MAP(CZaraToolbarEditCtrl, CZaraHostedEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CZaraToolbarEditCtrl::CZaraToolbarEditCtrl(CZaraToolbarEditBoxButton* pButton) : m_pEditButton(pButton) {}

void CZaraToolbarEditCtrl::SetButtonHot(BOOL bHot)
{
    m_pEditButton->SetHot(bHot);
}

UINT CZaraToolbarEditCtrl::GetButtonContextMenuId() const
{
    return m_pEditButton->m_nContextMenuId;
}

BOOL CZaraToolbarEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_TAB:
            if (CWnd* pParent = GetParent()) {
                if (CWnd* pNext = pParent->GetNextDlgTabItem(this, FALSE))
                    pNext->SetFocus();
            }
            return TRUE;
        case VK_ESCAPE:
            if (CFrameWnd* pFrame = GetTopLevelFrame())
                pFrame->SetFocus();
            return TRUE;
        default:
            break;
        }
        // The high bit of the key state means the key is down, which makes the SHORT negative.
        if (HasFocus() && s_pfnGetKeyState(VK_CONTROL) < 0) {
            UINT nMessage = 0;
            switch (pMsg->wParam) {
            case VK_DELETE: nMessage = WM_CLEAR; break;
            case 'C': nMessage = WM_COPY; break;
            case 'V': nMessage = WM_PASTE; break;
            case 'X': nMessage = WM_CUT; break;
            case 'Z': nMessage = EM_UNDO; break;
            default: break;
            }
            if (nMessage != 0) {
                // The edit carries out the command itself, and TRUE ends the translation, so a
                // parent window's accelerator for the same keys does not run as well.
                SendMessage(nMessage);
                return TRUE;
            }
        }
    }
    return CZaraEdit::PreTranslateMessage(pMsg);
}

void CZaraToolbarEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CZaraEdit::OnSetFocus(pOldWnd);
    m_pEditButton->SetHot(TRUE);
}

void CZaraToolbarEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CZaraEdit::OnKillFocus(pNewWnd);
    m_pEditButton->SetHot(FALSE);
}
