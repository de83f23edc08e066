// The default look of tab windows.

#include "CZaraVisualManager.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"

void CZaraVisualManager::OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* /*pTabWnd*/)
{
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
}

void CZaraVisualManager::OnDrawTab(CDC* /*pDC*/, CRect /*rectTab*/, int /*iTab*/, BOOL /*bIsActive*/,
                                   const CZaraBaseTabWnd* /*pTabWnd*/)
{
}

void CZaraVisualManager::OnFillTab(CDC* /*pDC*/, CRect /*rectFill*/, CBrush* /*pbrFill*/, int /*iTab*/,
                                   BOOL /*bIsActive*/, const CZaraBaseTabWnd* /*pTabWnd*/)
{
}

void CZaraVisualManager::OnDrawTabContent(CDC* /*pDC*/, CRect /*rectTab*/, int /*iTab*/, BOOL /*bIsActive*/,
                                          const CZaraBaseTabWnd* /*pTabWnd*/, COLORREF /*clrText*/)
{
}

void CZaraVisualManager::OnDrawTabCloseButton(CDC* /*pDC*/, CRect /*rect*/,
                                              const CZaraBaseTabWnd* /*pTabWnd*/, int /*nImage*/,
                                              BOOL /*bIsHighlighted*/, BOOL /*bIsPressed*/,
                                              BOOL /*bIsDisabled*/)
{
}

void CZaraVisualManager::OnDrawTabCloseGlyph(CDC* /*pDC*/, CRect /*rect*/, const CZaraBaseTabWnd* /*pTabWnd*/,
                                             BOOL /*bIsHighlighted*/, BOOL /*bIsPressed*/,
                                             BOOL /*bIsDisabled*/)
{
}

void CZaraVisualManager::OnDrawTabPinButton(CDC* /*pDC*/, CRect /*rect*/, const CZaraBaseTabWnd* /*pTabWnd*/,
                                            BOOL /*bIsPinned*/, BOOL /*bIsHighlighted*/, BOOL /*bIsPressed*/,
                                            BOOL /*bIsDisabled*/)
{
}

void CZaraVisualManager::OnEraseTabsButton(CDC* /*pDC*/, CRect /*rect*/, CWnd* /*pButton*/,
                                           CZaraBaseTabWnd* /*pWndTab*/)
{
}

void CZaraVisualManager::OnDrawTabsButtonBorder(CDC* /*pDC*/, CRect& /*rect*/, CWnd* /*pButton*/,
                                                UINT /*uiState*/, CZaraBaseTabWnd* /*pWndTab*/)
{
}

void CZaraVisualManager::OnEraseTabsFrame(CDC* /*pDC*/, const CZaraBaseTabWnd* /*pTabWnd*/,
                                          BOOL /*bVertical*/, CRect /*rect*/, CBrush* /*pBrush*/,
                                          CPen* /*pPen*/)
{
}

void CZaraVisualManager::OnDrawTabDivider(CDC* /*pDC*/, CZaraTabWnd* /*pTabWnd*/, CRect /*rect*/,
                                          int /*nMarkerSize*/, CRect /*rectActiveTab*/)
{
}

COLORREF CZaraVisualManager::GetTabFrameColor(const CZaraBaseTabWnd* /*pTabWnd*/)
{
    return g_globalData.m_clrBarShadow;
}

void CZaraVisualManager::OnDrawTabBackground(CDC* /*pDC*/, CZaraTabWnd* /*pTabWnd*/, int /*nShape*/,
                                             CRect /*rect*/, int /*iTab*/, BOOL /*bIsHighlighted*/,
                                             BOOL /*bIsSelected*/)
{
}

void CZaraVisualManager::GetTabFrameColors(const CZaraBaseTabWnd* /*pTabWnd*/, COLORREF& /*clrDark*/,
                                           COLORREF& /*clrBlack*/, COLORREF& /*clrHighlight*/,
                                           COLORREF& /*clrFace*/, COLORREF& /*clrDarkShadow*/,
                                           COLORREF& /*clrLight*/, CBrush*& /*pbrFace*/,
                                           CBrush*& /*pbrBlack*/)
{
}

void CZaraVisualManager::OnDrawTabsAreaBorder(CDC* /*pDC*/, const CZaraBaseTabWnd* /*pTabWnd*/,
                                              CRect /*rect*/, COLORREF /*clrLine*/, CPen* /*pPen*/)
{
}

BOOL CZaraVisualManager::OnFillTabBorder(CDC* /*pDC*/, CRect /*rect*/, const CZaraBaseTabWnd* /*pTabWnd*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::IsTabHotTracking()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsTabHighlightOnHover()
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetTabLabelTextColor(const CZaraBaseTabWnd* /*pTabWnd*/, int /*iTab*/,
                                                  BOOL /*bIsActive*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetTabTextColor(const CZaraBaseTabWnd* /*pTabWnd*/, int /*iTab*/,
                                             BOOL /*bIsActive*/)
{
    return 0;
}

int CZaraVisualManager::GetTabButtonMargin(const CZaraBaseTabWnd* /*pTabWnd*/)
{
    return DpiScaleValue(2);
}

COLORREF CZaraVisualManager::GetTabActiveTextColor(const CZaraBaseTabWnd* /*pTabWnd*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnFillDockingTabsArea(CDC* /*pDC*/, const CZaraBaseTabWnd* /*pTabWnd*/,
                                               CRect /*rect*/)
{
}

void CZaraVisualManager::OnDrawTabScrollButton(CDC* /*pDC*/, CWnd* /*pButton*/, CRect /*rect*/) {}

BOOL CZaraVisualManager::IsTabDrawnOnLeft()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsRibbonButtonThemed()
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetTabHighlightColor(const CZaraBaseTabWnd* /*pTabWnd*/)
{
    return 0;
}

COLORREF CZaraVisualManager::GetTabFlatStyleColor(const CZaraBaseTabWnd* /*pTabWnd*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::IsTabActive(const CZaraBaseTabWnd* /*pTabWnd*/, int /*iTab*/)
{
    return FALSE;
}
