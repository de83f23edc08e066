// The default look of control bars and of the docking machinery.

#include "CZaraVisualManager.h"

#include "CZaraGlobalData.h"

void CZaraVisualManager::OnFillBarBackground(CDC* /*pDC*/, CZaraBaseControlBar* /*pBar*/,
                                             CRect /*rectClient*/, CRect /*rectClip*/, BOOL /*bNCArea*/)
{
}

void CZaraVisualManager::OnDrawBarBorder(CDC* /*pDC*/, CZaraBaseControlBar* /*pBar*/, CRect& /*rect*/) {}

void CZaraVisualManager::OnDrawBarGripper(CDC* /*pDC*/, CRect /*rectGripper*/, BOOL /*bHorz*/,
                                          CZaraBaseControlBar* /*pBar*/)
{
}

COLORREF CZaraVisualManager::OnFillBarCaption(CDC* /*pDC*/, CZaraDockingControlBar* /*pBar*/,
                                              BOOL /*bActive*/, CRect /*rectCaption*/, CRect /*rectButtons*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawBarCaptionText(CDC* /*pDC*/, CZaraDockingControlBar* /*pBar*/,
                                              BOOL /*bActive*/, const CString& /*strTitle*/,
                                              CRect& /*rectCaption*/)
{
}

BOOL CZaraVisualManager::IsBarCaptionGradient(CWnd* /*pBarOrFrame*/)
{
    return TRUE;
}

void CZaraVisualManager::OnDrawCaptionButton(CDC* /*pDC*/, CZaraCaptionButton* /*pButton*/, BOOL /*bActive*/,
                                             BOOL /*bHorz*/, BOOL /*bMaximized*/, BOOL /*bDisabled*/,
                                             int /*nImageID*/)
{
}

int CZaraVisualManager::GetDockingBarCaptionExtraHeight()
{
    return 0;
}

void CZaraVisualManager::OnDrawDockingBarScrollButton(CDC* /*pDC*/, CZaraCaptionButton* /*pButton*/) {}

int CZaraVisualManager::GetDockingBarCaptionHeightDelta()
{
    return -1;
}

int CZaraVisualManager::GetDockingTabsStyle(BOOL /*bDockingBar*/)
{
    return -1;
}

BOOL CZaraVisualManager::GetDockingTabsFrameMode()
{
    return TRUE;
}

BOOL CZaraVisualManager::GetDockingTabsFlag()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsTabbedBarDocked()
{
    return FALSE;
}

CSize CZaraVisualManager::GetDockingBarExtraSize()
{
    return CSize(0, 0);
}

COLORREF CZaraVisualManager::OnFillMiniFrameCaption(CDC* /*pDC*/, CRect /*rectCaption*/,
                                                    CZaraMiniFrameWnd* /*pFrameWnd*/, BOOL /*bActive*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawMiniFrameBorder(CDC* /*pDC*/, CZaraMiniFrameWnd* /*pFrameWnd*/,
                                               CRect /*rectBorder*/, CRect /*rectBorderSize*/)
{
}

void CZaraVisualManager::OnDrawFloatingToolbarBorder(CDC* /*pDC*/, CZaraBaseToolBar* /*pToolBar*/,
                                                     CRect /*rectBorder*/, CRect /*rectBorderSize*/)
{
}

void CZaraVisualManager::OnDrawDockingSlider(CDC* /*pDC*/, CZaraSlider* /*pSlider*/, CRect /*rect*/,
                                             BOOL /*bDrawEdge*/)
{
}

BOOL CZaraVisualManager::IsAutoHideButtonFlat()
{
    return FALSE;
}

void CZaraVisualManager::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect,
                                                        CZaraAutoHideButton* /*pButton*/)
{
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
}

void CZaraVisualManager::OnDrawAutoHideButtonBorder(CDC* /*pDC*/, CRect /*rect*/, CRect /*rectBorderSize*/,
                                                    CZaraAutoHideButton* /*pButton*/)
{
}

COLORREF CZaraVisualManager::GetAutoHideButtonBorderColor(CZaraAutoHideButton* /*pButton*/)
{
    return g_globalData.m_clrBarShadow;
}

int CZaraVisualManager::GetAutoHideButtonMargin()
{
    return 0;
}

BOOL CZaraVisualManager::OnFillHighlightedItem(CDC* /*pDC*/, CRect /*rect*/,
                                               const ZaraLookItemState* /*pItem*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnDrawHighlightedItemBorder(CDC* /*pDC*/, CRect /*rect*/,
                                                     const ZaraLookItemState* /*pItem*/)
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetHighlightedItemTextColor(const ZaraLookItemState* /*pItem*/)
{
    return g_globalData.m_clrWindowText;
}

void CZaraVisualManager::GetSmartDockingMarkerColors(COLORREF& /*clrBaseGroupBackground*/,
                                                     COLORREF& /*clrBaseGroupBorder*/)
{
}

COLORREF CZaraVisualManager::GetSmartDockingHighlightColor()
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::IsSmartDockingMarkerThemed()
{
    return TRUE;
}

void CZaraVisualManager::OnDrawRibbonButtonStatePin(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bDisabled*/,
                                                    BOOL /*bReserved1*/, BOOL /*bReserved2*/)
{
}
