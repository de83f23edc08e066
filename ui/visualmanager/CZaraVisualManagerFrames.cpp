// The default look of frames, captions, status bars, tasks panes and splitters.

#include "CZaraVisualManager.h"

CSize CZaraVisualManager::GetNcFrameOffset(CWnd* /*pWnd*/)
{
    return CSize(0, 0);
}

void CZaraVisualManager::OnDrawStatusBarPaneBorder(CDC* /*pDC*/, CZaraStatusBar* /*pBar*/, CRect /*rectPane*/,
                                                   UINT /*uiID*/, UINT /*nStyle*/)
{
}

COLORREF CZaraVisualManager::GetStatusBarPaneTextColor(CZaraStatusBar* /*pBar*/,
                                                       CZaraStatusBarPaneInfo* /*pPane*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawStatusBarProgress(CDC* /*pDC*/, CZaraStatusBar* /*pBar*/,
                                                 CRect /*rectProgress*/, long /*nProgressTotal*/,
                                                 long /*nProgressCurr*/, COLORREF /*clrBar*/,
                                                 COLORREF /*clrProgressBarDest*/,
                                                 COLORREF /*clrProgressText*/, BOOL /*bProgressText*/)
{
}

void CZaraVisualManager::OnDrawStatusBarSizeBox(CDC* /*pDC*/, CZaraStatusBar* /*pBar*/, CRect /*rectSizeBox*/)
{
}

BOOL CZaraVisualManager::IsOwnerDrawFrameBorder()
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetCaptionBarTextColor(CZaraCaptionBar* /*pBar*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnFillCaptionBarBackground(CDC* /*pDC*/, CZaraCaptionBar* /*pBar*/, CRect /*rect*/)
{
}

void CZaraVisualManager::OnDrawCaptionBarBorder(CDC* /*pDC*/, CZaraCaptionBar* /*pBar*/, CRect /*rect*/,
                                                COLORREF /*clrBarBorder*/, BOOL /*bFlatBorder*/)
{
}

COLORREF CZaraVisualManager::OnFillCaptionBarButton(CDC* /*pDC*/, CZaraCaptionBar* /*pBar*/, CRect /*rect*/,
                                                    BOOL /*bIsPressed*/, BOOL /*bIsHighlighted*/,
                                                    BOOL /*bIsDisabled*/, BOOL /*bHasDropDownArrow*/,
                                                    BOOL /*bIsSysButton*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawCaptionBarButtonBorder(CDC* /*pDC*/, CZaraCaptionBar* /*pBar*/, CRect /*rect*/,
                                                      BOOL /*bIsPressed*/, BOOL /*bIsHighlighted*/,
                                                      BOOL /*bIsDisabled*/, BOOL /*bHasDropDownArrow*/,
                                                      BOOL /*bIsSysButton*/)
{
}

void CZaraVisualManager::OnDrawCaptionBarInfoArea(CDC* /*pDC*/, CZaraCaptionBar* /*pBar*/, CRect /*rect*/,
                                                  BOOL /*bIsHighlighted*/, COLORREF /*clrBackground*/)
{
}

BOOL CZaraVisualManager::IsBarCaptionSystemHeight()
{
    return FALSE;
}

int CZaraVisualManager::GetCaptionBarMargin()
{
    return 4;
}

BOOL CZaraVisualManager::IsDialogBackgroundOwnerDraw()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsCaptionBarCloseButtonOwnerDraw()
{
    return TRUE;
}

int CZaraVisualManager::GetOutlookBarPageMargin()
{
    return 8;
}

void CZaraVisualManager::OnFillOutlookPageButton(CDC* /*pDC*/, const CRect& /*rect*/, BOOL /*bIsHighlighted*/,
                                                 BOOL /*bIsPressed*/, COLORREF& /*clrText*/)
{
}

void CZaraVisualManager::OnDrawOutlookPageButtonBorder(CDC* /*pDC*/, CRect& /*rectBtn*/,
                                                       BOOL /*bIsHighlighted*/, BOOL /*bIsPressed*/)
{
}

void CZaraVisualManager::OnDrawOutlookBarSplitter(CDC* /*pDC*/, CRect /*rectSplitter*/) {}

void CZaraVisualManager::OnFillOutlookBarCaption(CDC* /*pDC*/, CRect /*rectCaption*/, COLORREF& /*clrText*/)
{
}

BOOL CZaraVisualManager::IsOutlookBarLargeMargin(CWnd* /*pWnd*/)
{
    return TRUE;
}

void CZaraVisualManager::OnDrawOutlookBarFrame(CDC* /*pDC*/, CRect /*rectFrame*/) {}

COLORREF CZaraVisualManager::OnFillOutlookBarButton(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bIsPressed*/,
                                                    BOOL /*bIsHighlighted*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::OnDrawTasksPaneCaptionExtra(CDC* /*pDC*/, CZaraTasksPane* /*pTasksPane*/,
                                                     CRect /*rect*/)
{
    return FALSE;
}

void CZaraVisualManager::OnDrawTasksGroupCaption(CDC* /*pDC*/, CZaraTasksGroup* /*pGroup*/,
                                                 BOOL /*bIsHighlighted*/, BOOL /*bIsSelected*/,
                                                 BOOL /*bCanCollapse*/)
{
}

void CZaraVisualManager::OnDrawTasksGroupIcon(CDC* /*pDC*/, CZaraTasksGroup* /*pGroup*/, int /*nIconHOffset*/,
                                              BOOL /*bIsHighlighted*/, BOOL /*bIsSelected*/,
                                              BOOL /*bCanCollapse*/)
{
}

void CZaraVisualManager::OnFillTasksGroupInterior(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bSpecial*/) {}

void CZaraVisualManager::OnDrawTasksGroupAreaBorder(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bSpecial*/,
                                                    BOOL /*bNoTitle*/)
{
}

void CZaraVisualManager::OnDrawTask(CDC* /*pDC*/, CZaraTask* /*pTask*/, CImageList* /*pIcons*/,
                                    BOOL /*bIsHighlighted*/, BOOL /*bIsSelected*/)
{
}

void CZaraVisualManager::OnDrawScrollButtons(CDC* /*pDC*/, const CRect& /*rect*/, int /*nBorderSize*/,
                                             int /*iImage*/, BOOL /*bHilited*/)
{
}

void CZaraVisualManager::OnDrawToolBoxFrame(CDC* /*pDC*/, const CRect& /*rect*/) {}

void CZaraVisualManager::OnDrawFocusRect(CDC* /*pDC*/, const CRect& /*rect*/) {}

BOOL CZaraVisualManager::IsTasksGroupButtonTransparent()
{
    return m_bTasksGroupButtonTransparent;
}

void CZaraVisualManager::OnDrawSplitterBorder(CDC* /*pDC*/, CSplitterWnd* /*pSplitterWnd*/, CRect /*rect*/) {}

void CZaraVisualManager::OnDrawSplitterBox(CDC* /*pDC*/, CSplitterWnd* /*pSplitterWnd*/, CRect& /*rect*/) {}

void CZaraVisualManager::OnFillSplitterBackground(CDC* /*pDC*/, CSplitterWnd* /*pSplitterWnd*/,
                                                  CRect /*rect*/)
{
}

void CZaraVisualManager::OnFillSplitterBar(CDC* /*pDC*/, CSplitterWnd* /*pSplitterWnd*/, CRect /*rect*/,
                                           BOOL /*bVertical*/)
{
}

void CZaraVisualManager::OnDrawAppBarBorder(CDC* /*pDC*/, CRect /*rectBorder*/, CRect /*rectBorderSize*/) {}

void CZaraVisualManager::OnDrawAppBarCaption(CDC* /*pDC*/, CWnd* /*pAppBarWnd*/, CRect /*rectCaption*/,
                                             const CString& /*strCaption*/)
{
}

BOOL CZaraVisualManager::IsOwnerDrawFrameCaption()
{
    return FALSE;
}

BOOL CZaraVisualManager::OnNcActivate(CWnd* /*pWnd*/, BOOL /*bActive*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnNcPaint(CWnd* /*pWnd*/, const CObList& /*lstCaptionButtons*/, CRect /*rectRedraw*/)
{
    return FALSE;
}

void CZaraVisualManager::ResetFrameActiveState(CWnd* /*pWnd*/) {}

CSize CZaraVisualManager::GetNcCaptionButtonSize(BOOL /*bToolWindow*/)
{
    return CSize(0, 0);
}

BOOL CZaraVisualManager::OnDrawFrameCaptionButtons(CWnd* /*pWnd*/, const CObList& /*lstCaptionButtons*/,
                                                   CRect /*rectCaption*/)
{
    return FALSE;
}

void CZaraVisualManager::OnDrawStatusBarBackground(CDC* /*pDC*/, CZaraStatusBar* /*pBar*/, CRect /*rect*/) {}

COLORREF CZaraVisualManager::GetStatusBarBackgroundColor(CZaraStatusBar* /*pBar*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::IsPrintPreviewBackgroundThemed()
{
    return TRUE;
}

COLORREF CZaraVisualManager::GetPrintPreviewFrameColor(BOOL /*bActive*/)
{
    return (COLORREF)-1;
}

int CZaraVisualManager::GetOutlookBarSplitterHeight(CWnd* /*pBar*/, BOOL /*bFlag*/)
{
    return 0;
}
