/*
 * Wraps the system's find and replace dialog in a window object that lives as long as the dialog
 * does. Create stores the object's address in the dialog structure; the hook uses it to attach the
 * object to the new window, and GetNotifier uses it to get from a notification back to the object.
 * Structure and text buffers are members because the system keeps using them while the modeless
 * dialog is open.
 */
#include "CFindReplaceDialog.h"

#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CFindReplaceDialog, CCommonDialog)

CFindReplaceDialog::CFindReplaceDialog() : CCommonDialog(nullptr)
{
    ZeroMemory(&m_fr, sizeof(m_fr));
    m_szFindWhat[0] = m_szReplaceWith[0] = L'\0';
    m_fr.lStructSize = sizeof(m_fr);
    m_fr.Flags = FR_ENABLEHOOK;
    m_fr.lpfnHook = &CFindReplaceDialog::FindReplaceHook;
    m_fr.lpstrFindWhat = m_szFindWhat;
    // The length is in characters, not bytes: 128, including the terminating null.
    m_fr.wFindWhatLen = (WORD)(sizeof(m_szFindWhat) / sizeof(m_szFindWhat[0]));
    m_fr.lpstrReplaceWith = m_szReplaceWith;
    m_fr.wReplaceWithLen = (WORD)(sizeof(m_szReplaceWith) / sizeof(m_szReplaceWith[0]));
}

UINT PASCAL CFindReplaceDialog::GetFindReplaceMsg()
{
    // Registered at the first call and kept; the same string gives the same id throughout the
    // session.
    static const UINT nMsg = ::RegisterWindowMessageW(FINDMSGSTRINGW);
    return nMsg;
}

CFindReplaceDialog* PASCAL CFindReplaceDialog::GetNotifier(LPARAM lParam)
{
    FINDREPLACEW* pfr = reinterpret_cast<FINDREPLACEW*>(lParam);
    return pfr ? reinterpret_cast<CFindReplaceDialog*>(pfr->lCustData) : nullptr;
}

UINT_PTR CALLBACK CFindReplaceDialog::FindReplaceHook(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // Bind the object so its message map sees the dialog's messages.
        FINDREPLACEW* pfr = reinterpret_cast<FINDREPLACEW*>(lParam);
        CFindReplaceDialog* pDlg = pfr ? reinterpret_cast<CFindReplaceDialog*>(pfr->lCustData) : nullptr;
        // Skipped when the window is already bound to this object, as subclassing twice would
        // chain the window procedure to itself.
        if (pDlg && CWnd::FromHandlePermanent(hWnd) != pDlg)
            pDlg->SubclassWindow(hWnd);
        if (pDlg)
            return pDlg->OnInitDialog();
        return TRUE;
    }
    return 0;
}

BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith,
                                DWORD dwFlags, CWnd* pParentWnd)
{
    m_fr.lCustData = (LPARAM)this;
    // Request bits left by an earlier use are cleared, or the first query could report a Find Next
    // or a closing that never took place.
    m_fr.Flags = (m_fr.Flags & ~(FR_DIALOGTERM | FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL)) |
                 dwFlags | FR_ENABLEHOOK;
    m_fr.lpfnHook = &CFindReplaceDialog::FindReplaceHook;
    wcsncpy_s(m_szFindWhat, lpszFindWhat ? lpszFindWhat : L"", _TRUNCATE);
    wcsncpy_s(m_szReplaceWith, lpszReplaceWith ? lpszReplaceWith : L"", _TRUNCATE);
    if (!pParentWnd)
        pParentWnd = AfxGetMainWnd();
    m_fr.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    if (!m_fr.hwndOwner)
        return FALSE;  // the dialog reports to its owner: one is needed
    GetFindReplaceMsg();
    HWND hWnd = bFindDialogOnly ? ::FindTextW(&m_fr) : ::ReplaceTextW(&m_fr);
    // Success also requires that the hook has bound this object to the very window returned.
    return hWnd != nullptr && m_hWnd == hWnd;
}

void CFindReplaceDialog::OnOK() { Default(); }
void CFindReplaceDialog::OnCancel() { Default(); }

void CFindReplaceDialog::PostNcDestroy() { delete this; }
