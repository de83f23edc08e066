/*
 * Passes a dropped-down dialog's result and text on to its menu button, and does nothing when the
 * button has no window.
 */
#include "CZaraParentMenuButtonPtr.h"

#include "CZaraMenuButton.h"
#include "CZaraParentEditPtr.h"

void CZaraParentMenuButtonPtr::ClosePopupDlg(LPCTSTR lpszText, BOOL bOK, DWORD_PTR /*dwUserData*/)
{
    if (!zara::popup_parent::HasWindow(m_pButton))
        return;
    if (bOK && lpszText != nullptr)
        m_pButton->SetWindowText(lpszText);
    // The button learns neither bOK nor the user data; an accepted text reaches it just as the
    // window text set above.
    m_pButton->ClosePopupDialog();
}

void CZaraParentMenuButtonPtr::OnDestroyPopupDlg()
{
    if (zara::popup_parent::HasWindow(m_pButton))
        m_pButton->OnPopupDialogDestroyed();
}

CWnd* CZaraParentMenuButtonPtr::GetParentRect(RECT* pRect)
{
    return zara::popup_parent::WindowRect(m_pButton, pRect);
}

void CZaraParentMenuButtonPtr::GetParentText(CString& strText)
{
    zara::popup_parent::GetText(m_pButton, strText);
}

void CZaraParentMenuButtonPtr::SetParentText(LPCTSTR lpszText)
{
    zara::popup_parent::SetText(m_pButton, lpszText);
}
