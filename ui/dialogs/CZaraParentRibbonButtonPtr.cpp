/*
 * Carries a dropped-down dialog's calls to a ribbon button through one table of function pointers
 * shared by the whole program. SetDialogsRibbonTable fills the table, and every adaptor call tests
 * both the button and the entry it needs, so a partly filled table works too.
 */
#include "CZaraParentRibbonButtonPtr.h"

namespace zara {

namespace {
DialogsRibbonTable s_table;
}

void SetDialogsRibbonTable(const DialogsRibbonTable& table)
{
    // The table is copied and replaced as a whole: an entry left null in the new one switches that
    // call off.
    s_table = table;
}

const DialogsRibbonTable& DialogsRibbon()
{
    return s_table;
}

}  // namespace zara

void CZaraParentRibbonButtonPtr::ClosePopupDlg(LPCTSTR lpszText, BOOL bOK, DWORD_PTR dwUserData)
{
    if (m_pButton != nullptr && zara::DialogsRibbon().pfnClosePopupDlg != nullptr)
        zara::DialogsRibbon().pfnClosePopupDlg(m_pButton, lpszText, bOK, dwUserData);
}

void CZaraParentRibbonButtonPtr::OnDestroyPopupDlg()
{
    if (m_pButton != nullptr && zara::DialogsRibbon().pfnOnPopupDestroyed != nullptr)
        zara::DialogsRibbon().pfnOnPopupDestroyed(m_pButton);
}

CWnd* CZaraParentRibbonButtonPtr::GetParentRect(RECT* pRect)
{
    const zara::DialogsRibbonTable& table = zara::DialogsRibbon();
    if (m_pButton == nullptr || table.pfnGetParentWnd == nullptr)
        return nullptr;
    CWnd* pParent = table.pfnGetParentWnd(m_pButton);
    if (pParent == nullptr)
        return nullptr;
    CRect rect, rectAlternative;
    if (table.pfnGetRects != nullptr)
        table.pfnGetRects(m_pButton, rect, rectAlternative);
    // An empty main rectangle gives way to the alternative one. The caller may pass null when it
    // wants just the window.
    if (pRect != nullptr)
        *pRect = rect.IsRectEmpty() ? rectAlternative : rect;
    return pParent;
}

void CZaraParentRibbonButtonPtr::GetParentText(CString& strText)
{
    if (m_pButton != nullptr && zara::DialogsRibbon().pfnGetText != nullptr)
        zara::DialogsRibbon().pfnGetText(m_pButton, strText);
}

void CZaraParentRibbonButtonPtr::SetParentText(LPCTSTR lpszText)
{
    if (m_pButton != nullptr && zara::DialogsRibbon().pfnSetText != nullptr)
        zara::DialogsRibbon().pfnSetText(m_pButton, lpszText);
}
