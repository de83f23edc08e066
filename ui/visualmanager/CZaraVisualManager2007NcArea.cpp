// The Office 2007 look: the non-client area of frames and dialogs (caption,
// borders and the status bar's strip) and the dialog button strip.

#include "CZaraVisualManager2007.h"

#include "CFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "ZaraLookQueries.h"
#include "ZaraLookRibbonTable.h"

#include <algorithm>

namespace look_2007_nc {

// The id MFC gives a frame's standard status bar, AFX_IDW_STATUS_BAR.
const UINT kStatusBarId = 0xE801;
// The separator between the application and document parts of a title.
const int kTitleSeparator = 3;

BOOL IsDialogWindow(CWnd* pWnd)
{
    return zara::IsKindOfClassName(pWnd, "CZaraDialog") || zara::IsKindOfClassName(pWnd, "CZaraPropertySheet");
}

// The frame's ribbon shows and carries the frame's caption.
BOOL IsRibbonCaption(CZaraRibbonBar* pRibbon)
{
    return zara::look::IsRibbonReplacingCaption(pRibbon);
}

}  // namespace look_2007_nc

BOOL CZaraVisualManager2007::IsOwnerDrawNcArea(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // Without desktop composition, or where its caption is not supported, this look paints the
    // whole non-client area. With both, it paints only for a ribbon that replaces the caption on
    // Windows 10 or later.
    if (!g_globalData.IsDwmCompositionEnabled() || !IsDwmCaptionSupported())
        return TRUE;
    return look_2007_nc::IsRibbonCaption(GetFrameRibbonBar(pWnd)) && g_globalData.m_bIsWin10OrLater;
}

CBrush* CZaraVisualManager2007::GetDlgButtonsAreaBrush(CWnd* pDlg, COLORREF* pclrLine)
{
    if (!IsStyleActive() || m_brDlgButtonsArea.GetSafeHandle() == nullptr)
        return CZaraVisualManager2003::GetDlgButtonsAreaBrush(pDlg, pclrLine);
    if (pclrLine != nullptr)
        *pclrLine = g_globalData.m_clrBarDkShadow;
    // The brush stays a member of the manager, so the caller must not delete it. pclrLine is
    // optional and is written only if given.
    return &m_brDlgButtonsArea;
}

// Splits a window text into its application and document parts, the separator staying with the
// application. The early returns leave strApp as the whole frame title and strDoc empty; with an
// empty frame title the whole text becomes the document.
void CZaraVisualManager2007::SplitFrameTitle(const CString& strText, const CString& strFrameTitle, BOOL bPrefix,
                                             CString& strApp, CString& strDoc)
{
    strApp = strFrameTitle;
    strDoc.Empty();
    if (strApp.IsEmpty()) {
        strDoc = strText;
        return;
    }
    const int nText = strText.GetLength();
    const int nApp = strApp.GetLength();
    if (nText < nApp)
        return;
    // For the text "Doc1 - Paint" and the title "Paint" this is 5 + 3 = 8, giving " - Paint" and
    // "Doc1". The limit matters when the text is the bare title: 5 characters are taken and the
    // document part is empty.
    const int nWithSeparator = std::min(nText, nApp + look_2007_nc::kTitleSeparator);
    if (bPrefix) {
        // "document - application"
        if (strText.Find(strApp, nText - nApp) < 0)
            return;
        strApp = strText.Right(nWithSeparator);
        strDoc = strText.Left(nText - nWithSeparator);
    } else {
        // "application - document"
        if (strText.Find(strApp, 0) < 0)
            return;
        strApp = strText.Left(nWithSeparator);
        strDoc = strText.Mid(nWithSeparator);
    }
}

BOOL CZaraVisualManager2007::OnNcPaint(CWnd* pWnd, const CObList& lstCaptionButtons, CRect rectRedraw)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::OnNcPaint(pWnd, lstCaptionButtons, rectRedraw);
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;

    CWindowDC dc(pWnd);
    if (dc.GetSafeHdc() == nullptr)
        return CZaraVisualManager2003::OnNcPaint(pWnd, lstCaptionButtons, rectRedraw);

    CRgn rgnRedraw;
    // An empty rectangle means no clipping, so the whole area is painted. SelectClipRgn copies the
    // region, and the local one may go away on its own.
    if (!rectRedraw.IsRectEmpty()) {
        rgnRedraw.CreateRectRgnIndirect(rectRedraw);
        dc.SelectClipRgn(&rgnRedraw);
    }
    const BOOL bPainted = PaintNcArea(&dc, pWnd, lstCaptionButtons);
    dc.SelectClipRgn(nullptr);
    return bPainted;
}

BOOL CZaraVisualManager2007::PaintNcArea(CDC* pDC, CWnd* pWnd, const CObList& lstCaptionButtons)
{
    // The tests are repeated from OnNcPaint because a caller can come here directly with its own
    // DC.
    if (pDC == nullptr || !IsStyleActive() || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // The exclusions below stay with this call.
    const int nSaved = pDC->SaveDC();
    // PaintNcParts narrows the clip and has several exits; saving and restoring around it spares
    // each exit its own clean-up.
    const BOOL bPainted = PaintNcParts(*pDC, pWnd, lstCaptionButtons);
    pDC->RestoreDC(nSaved);
    return bPainted;
}

BOOL CZaraVisualManager2007::PaintNcParts(CDC& dc, CWnd* pWnd, const CObList& lstCaptionButtons)
{
    CZaraRibbonBar* pRibbon = GetFrameRibbonBar(pWnd);
    const BOOL bRibbonCaption = look_2007_nc::IsRibbonCaption(pRibbon);

    CRect rectWindow;
    pWnd->GetWindowRect(rectWindow);
    CRect rectClient;
    pWnd->GetClientRect(rectClient);
    pWnd->ClientToScreen(rectClient);
    // The client rectangle must move before the window rectangle, whose corner becomes 0,0 on the
    // next line. A window at 100,50 with its client area at 108,81 ends up with the client area at
    // 8,31.
    rectClient.OffsetRect(-rectWindow.TopLeft());
    rectWindow.OffsetRect(-rectWindow.TopLeft());
    // Everything painted from here on leaves the client area alone, so the strips and frames below
    // may overlap it freely.
    dc.ExcludeClipRect(rectClient);

    const BOOL bActive = IsFrameActive(pWnd);
    const DWORD dwStyle = pWnd->GetStyle();
    const DWORD dwStyleEx = pWnd->GetExStyle();
    const CSize sizeBorder = g_globalUtils.CalcNcSize(pWnd);
    const BOOL bDialog = look_2007_nc::IsDialogWindow(pWnd);
    const BOOL bMinimized = pWnd->IsIconic();
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;

    CRect rectCaption = rectWindow;
    if (!bMinimized)
        rectCaption.bottom = rectCaption.top + sizeBorder.cy;

    if (!bRibbonCaption) {
        const BOOL bTool = (dwStyleEx & WS_EX_TOOLWINDOW) != 0;
        // With a border of 8 and a caption of 23 the bottom becomes 31. A minimized window is all
        // caption, less one pixel at the bottom.
        if (!bMinimized)
            rectCaption.bottom += ::GetSystemMetrics(bTool ? SM_CYSMCAPTION : SM_CYCAPTION);
        else
            rectCaption.bottom--;

        BOOL bDestroyIcon = FALSE;
        // bDestroyIcon reports whether the icon is ours to free, which must wait until the caption
        // has been drawn.
        HICON hIcon = g_globalUtils.GetWndIcon(pWnd, &bDestroyIcon);

        CString strText;
        pWnd->GetWindowText(strText);
        CString strApp = strText, strDoc;
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pWnd);
        // The FWS bits are MFC's own and lie in the part of the style word that other window
        // classes use differently, so the text is split for a real CFrameWnd only. Other windows
        // keep the whole text in strApp.
        if ((dwStyle & FWS_ADDTOTITLE) != 0 && pFrame != nullptr)
            SplitFrameTitle(strText, pFrame->GetTitle(), (dwStyle & FWS_PREFIXTITLE) != 0, strApp, strDoc);

        // A window without a caption shows only its border there.
        if (!bMinimized && rectClient.top <= sizeBorder.cy)
            rectCaption.bottom = rectCaption.top + sizeBorder.cy;
        // The caption grows over the borders at the left, top and right, but not downwards.
        if (bMaximized)
            rectCaption.InflateRect(sizeBorder.cx, sizeBorder.cy, sizeBorder.cx, 0);

        // Set just for the time of the caption drawing, so that code called from there can tell
        // which window is being painted, and cleared straight after.
        m_pNcPaintWnd = pWnd;
        OnDrawFrameCaption(&dc, rectCaption, dwStyle, dwStyleEx, strApp, strDoc, hIcon,
                           (dwStyle & FWS_PREFIXTITLE) != 0, bActive, m_bCaptionTextCenter, lstCaptionButtons);
        m_pNcPaintWnd = nullptr;
        if (bDestroyIcon && hIcon != nullptr)
            ::DestroyIcon(hIcon);

        // A maximized window is finished after its caption; the side borders and status strip are
        // skipped.
        if (bMaximized)
            return TRUE;
    } else {
        if (bMaximized)
            return TRUE;
        rectCaption.bottom += zara::look::RibbonCaptionHeight(pRibbon);
        const UINT nImage = bActive ? 0 : 1;
        // Below type 20 the gradient fills the inside, and the frame is then laid around it. From
        // 20 on, a single image covers both.
        if (m_nType < 20) {
            CRect rectFill = rectCaption;
            rectFill.DeflateRect(m_ctrlCaptionBorder.GetParams().Sides);
            FillCaptionGradient(&dc, rectFill, bActive);
            m_ctrlCaptionBorder.DrawFrame(&dc, rectCaption, nImage);
        } else {
            m_ctrlCaptionBorder.Draw(&dc, rectCaption, nImage);
        }
    }

    // The borders below the caption.
    rectWindow.top = rectCaption.bottom;
    // Keeps the frames and strips that follow from painting over the finished caption.
    dc.ExcludeClipRect(rectCaption);
    const UINT nImage = bActive ? 0 : 1;
    const BOOL bMDIChild = zara::IsKindOfClassName(pWnd, "CMDIChildWnd");
    if (!bMDIChild && (!bDialog || m_ctrlDialogBorder.IsValid())) {
        (bDialog ? m_ctrlDialogBorder : m_ctrlMainBorder).DrawFrame(&dc, rectWindow, nImage);
    } else {
        // A dialog gets here when it has no valid border image. Its background fills all but a
        // one-pixel edge at the sides and bottom, and is then excluded so that the MDI child frame
        // covers that edge alone.
        if (bDialog) {
            const CRect rectFill(rectWindow.left + 1, rectWindow.top, rectWindow.right - 1, rectWindow.bottom - 1);
            dc.FillRect(rectFill, GetDialogBackgroundBrush(pWnd));
            dc.ExcludeClipRect(rectFill);
        }
        m_ctrlMDIChildBorder.DrawFrame(&dc, rectWindow, nImage);
    }

    // The status bar continues into the bottom border.
    CWnd* pStatusBar = bDialog ? nullptr : pWnd->GetDescendantWindow(look_2007_nc::kStatusBarId, TRUE);
    // The class is checked as well as the id, since a different kind of window could carry the
    // same id.
    if (pStatusBar != nullptr && pStatusBar->IsWindowVisible() &&
        (zara::IsKindOfClassName(pStatusBar, "CZaraStatusBar") ||
         zara::IsKindOfClassName(pStatusBar, "CZaraRibbonStatusBar"))) {
        CRect rectBar;
        pStatusBar->GetWindowRect(rectBar);
        const int nHeight = rectBar.Height();
        const int cyBorder = zara::look::IsStatusBarBottomBorder(pStatusBar) ? 0 : sizeBorder.cy;
        // For a bar 22 high, a border of 8 and a window bottom of 600, the strip runs from 570 to
        // 600. If the bar reports a bottom border of its own, nothing is added and it starts at
        // 578.
        const CRect rectStrip(rectWindow.left, rectWindow.bottom - nHeight - cyBorder, rectWindow.right,
                              rectWindow.bottom);
        m_ctrlStatusBarBack.Draw(&dc, rectStrip, nImage);
        CRect rectExt;
        const auto pfnExtended = zara::LookFrames().pfnStatusBarExtendedArea;
        if (pfnExtended != nullptr && pfnExtended(pStatusBar, rectExt)) {
            // The extended part is measured from the right edge and drawn over the strip: with a
            // right edge of 800, a width of 120, a border of 8 and a corner of 4, it starts at
            // 668.
            const CRect rectExtStrip(rectWindow.right - rectExt.Width() - sizeBorder.cx -
                                         m_ctrlStatusBarBack_Ext.GetParams().Corners.left,
                                     rectStrip.top, rectWindow.right, rectWindow.bottom);
            m_ctrlStatusBarBack_Ext.Draw(&dc, rectExtStrip, nImage);
        }
    }

    return TRUE;
}
