/*
 * Sets up a task from its caption, command, group and optional hosted window; it starts visible,
 * enabled and full width, with both text colours left to the look.
 */
#include "CZaraTasksPaneTaskItem.h"

CZaraTasksPaneTaskItem::CZaraTasksPaneTaskItem(LPCTSTR lpszName, int nImage, UINT uiCommandID, DWORD_PTR dwUserData,
                                               CZaraTasksPaneGroupItem* pGroup, HWND hwnd, int nWindowHeight)
    : m_pGroup(pGroup), m_strName(lpszName), m_nIcon(nImage), m_uiCommandID(uiCommandID), m_dwUserData(dwUserData),
      m_hwndTask(hwnd), m_rect(0, 0, 0, 0), m_bVisible(TRUE), m_bEnabled(TRUE), m_nWindowHeight(nWindowHeight),
      m_nWindowWidth(0), m_nWindowAlign(0), m_bIsSeparator(FALSE), m_clrText((COLORREF)-1),
      m_clrTextHot((COLORREF)-1), m_bIsBold(FALSE)
{
}
