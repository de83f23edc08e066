#include "CZaraTabInfo.h"

CZaraTabInfo::CZaraTabInfo(const CString& strText, int iImage, CWnd* pWnd, UINT uiID, BOOL bDetachable)
    : m_strText(strText),
      m_iImage(iImage),
      m_hIcon(nullptr),
      m_hIconGray(nullptr),
      m_bVisible(TRUE),
      m_pWnd(pWnd),
      m_bIsListView(FALSE),
      m_nFullWidth(0),
      m_uiID(uiID),
      m_clrText((COLORREF)-1),
      m_clrBack((COLORREF)-1),
      m_bIconOnly(FALSE),
      m_bAlwaysShowToolTip(FALSE),
      m_bDetachable(bDetachable),
      m_bIsNewTab(FALSE),
      m_bCloseHighlighted(FALSE),
      m_bClosePressed(FALSE),
      m_bSelected(FALSE),
      m_nAnimationFrame(-1)
{
    m_rect.SetRectEmpty();
    m_rectClose.SetRectEmpty();
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
        wchar_t szClass[256] = {0};
        ::GetClassNameW(pWnd->GetSafeHwnd(), szClass, 255);
        m_bIsListView = ::lstrcmpW(szClass, L"SysListView32") == 0;
    }
}

CZaraTabInfo::~CZaraTabInfo()
{
    DestroyIcons();
}

void CZaraTabInfo::DestroyIcons()
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    if (m_hIconGray != nullptr)
        ::DestroyIcon(m_hIconGray);
    m_hIcon = nullptr;
    m_hIconGray = nullptr;
}
