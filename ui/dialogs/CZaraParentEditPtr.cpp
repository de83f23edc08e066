/*
 * Passes a dropped-down dialog's result, text and placing on to the edit it belongs to, through
 * small window helpers that the menu button adaptor uses too. Each call first checks for a
 * non-null control with a window, and without one does nothing or returns null.
 */
#include "CZaraParentEditPtr.h"

#include "CZaraEdit.h"

namespace zara::popup_parent {

BOOL HasWindow(const CWnd* pWnd)
{
    return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

CWnd* WindowRect(CWnd* pWnd, RECT* pRect)
{
    if (!HasWindow(pWnd))
        return nullptr;
    CRect rect;
    pWnd->GetWindowRect(rect);
    pWnd->ScreenToClient(rect);
    if (pRect != nullptr)
        *pRect = rect;
    return pWnd;
}

void GetText(CWnd* pWnd, CString& strText)
{
    if (HasWindow(pWnd))
        pWnd->GetWindowText(strText);
}

void SetText(CWnd* pWnd, LPCTSTR lpszText)
{
    if (HasWindow(pWnd))
        pWnd->SetWindowText(lpszText);
}

}  // namespace zara::popup_parent

void CZaraParentEditPtr::ClosePopupDlg(LPCTSTR lpszText, BOOL bOK, DWORD_PTR dwUserData)
{
    if (!zara::popup_parent::HasWindow(m_pEdit))
        return;
    // The text goes in before ClosePopupDialog, so the edit already holds it when it learns the
    // result. A cancelled dialog or a null text leaves the edit's text alone.
    if (bOK && lpszText != nullptr)
        m_pEdit->SetWindowText(lpszText);
    m_pEdit->ClosePopupDialog(bOK, (LPARAM)dwUserData);
}

void CZaraParentEditPtr::OnDestroyPopupDlg()
{
    if (zara::popup_parent::HasWindow(m_pEdit))
        m_pEdit->OnPopupDialogDestroyed();
}

CWnd* CZaraParentEditPtr::GetParentRect(RECT* pRect)
{
    return zara::popup_parent::WindowRect(m_pEdit, pRect);
}

void CZaraParentEditPtr::GetParentText(CString& strText)
{
    zara::popup_parent::GetText(m_pEdit, strText);
}

void CZaraParentEditPtr::SetParentText(LPCTSTR lpszText)
{
    zara::popup_parent::SetText(m_pEdit, lpszText);
}
