#include "CZaraRibbonBar.h"

#include "CZaraRibbonStatusBar.h"

IMPLEMENT_DYNCREATE(CZaraRibbonBar, CZaraControlBar)

CZaraRibbonBar::CZaraRibbonBar()
    : m_dwHideFlags(0), m_dwCurrentModeMask((DWORD)-1), m_bStatusBarMode(FALSE), m_bExcludeDisabledFromSearch(FALSE),
      m_nQuickAccessImageMode(0), m_nBarElementImageMode(0), m_nBackstageImageMode(0), m_bBackstageShown(FALSE),
      m_bCanMinimize(TRUE), m_bBackstageActive(FALSE), m_bGrayDisabledImages(FALSE), m_dblImageBrightness(1.0),
      m_nCategoryHeight(0), m_nAutoRepeatDelay(100)
{
}

CZaraRibbonBar::~CZaraRibbonBar() = default;

BOOL CZaraRibbonBar::IsStatusBar() const
{
    return m_bStatusBarMode || IsKindOf(RUNTIME_CLASS(CZaraRibbonStatusBar));
}
