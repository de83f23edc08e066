#include "CZaraRibbonBar.h"

#include "CZaraRibbonStatusBar.h"

IMPLEMENT_DYNCREATE(CZaraRibbonBar, CZaraControlBar)

CZaraRibbonBar::CZaraRibbonBar()
    : m_dwCurrentModeMask((DWORD)-1), m_bStatusBarMode(FALSE), m_bExcludeDisabledFromSearch(FALSE)
{
}

CZaraRibbonBar::~CZaraRibbonBar() = default;

BOOL CZaraRibbonBar::IsStatusBar() const
{
    return m_bStatusBarMode || IsKindOf(RUNTIME_CLASS(CZaraRibbonStatusBar));
}
