// The default look of dialogs, dialog bars, property sheets, message boxes
// and the desktop-alert popup, and the active state of frames whose caption
// a ribbon draws.

#include "CZaraVisualManager.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"
#include "ZaraVisualManagerResource.h"

#include <vssym32.h>

namespace {

using zara::look::IsHighContrast;

// The stay-active flag of a window that keeps its caption active while it
// shows a modal child.
const DWORD kWndFlagStayActive = 0x20;

}  // namespace

// The line mode comes in by reference and is left as the caller set it; the whole rectangle takes
// the bar face brush.
void CZaraVisualManager::OnFillDialogBackground(CDC* pDC, CZaraPropertySheet* /*pSheet*/, CRect rect,
                                                int& /*nLineMode*/)
{
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
}

HBRUSH CZaraVisualManager::GetPropertySheetListBrush(CZaraPropertySheet* /*pSheet*/)
{
    return nullptr;
}

COLORREF CZaraVisualManager::GetAutoHideButtonTextColor(CZaraAutoHideButton* /*pButton*/)
{
    return g_globalData.m_clrBarText;
}

BOOL CZaraVisualManager::OnFillPopupWindowBackground(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    return TRUE;
}

// Two nested one-pixel frames: an outer one in a single dark colour, then a raised one a pixel
// further in. The rectangle is a copy, so shrinking it does not reach the caller.
void CZaraVisualManager::OnDrawPopupWindowBorder(CDC* pDC, CRect rect)
{
    pDC->Draw3dRect(rect, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
}

COLORREF CZaraVisualManager::GetPopupWindowBorderColor()
{
    return g_globalData.m_clrBarDkShadow;
}

// Draws two rounded outlines, one inside the other. The outer one uses a corner ellipse one pixel
// larger, so with a radius of 8 the corners are 9 and 8 and the curves stay close together.
void CZaraVisualManager::OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CZaraPopupWindow* /*pPopupWnd*/,
                                                        int nCornerRadius)
{
    CPen penShadow(PS_SOLID, 1, g_globalData.m_clrBarShadow);
    CPen penLight(PS_SOLID, 1, g_globalData.m_clrBarLight);
    // RoundRect fills its inside with the current brush, so the null brush is what keeps the
    // popup's content from being painted over.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    CPen* pOldPen = pDC->SelectObject(&penShadow);
    pDC->RoundRect(rect, CPoint(nCornerRadius + 1, nCornerRadius + 1));
    rect.DeflateRect(1, 1);
    pDC->SelectObject(&penLight);
    pDC->RoundRect(rect, CPoint(nCornerRadius, nCornerRadius));
    // The old pen has to be back in the DC before the two local pens are destroyed, as GDI does
    // not delete a pen that is still selected.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

// Paints the caption and returns the text colour that suits the fill just chosen, so the caller
// should draw the caption text with the returned value.
COLORREF CZaraVisualManager::OnDrawPopupWindowCaption(CDC* pDC, CRect rectCaption, CZaraPopupWindow* pPopupWnd)
{
    const zara::LookPopupCaption caption = zara::look::PopupCaption(pPopupWnd);
    // A size of -1 stands for no size set, and 15 scaled to the DPI is used instead. The rectangle
    // then grows by that size: to the left for style 1, upwards for styles 3, 4 and 5. With a size
    // of 15, a top of 20 becomes 5.
    const int nCaptionSize = caption.nCaptionSize != -1 ? caption.nCaptionSize : ::DpiScaleValue(15);
    if (caption.nStyle == 1)
        rectCaption.left -= nCaptionSize;
    else if (caption.nStyle == 3 || caption.nStyle == 4 || caption.nStyle == 5)
        rectCaption.top -= nCaptionSize;

    // Only a caption that is present and not coloured blends into the popup background. The other
    // combinations, a popup without the caption flag included, take the active caption brush and
    // its text colour.
    if (caption.bCaption && !caption.bCaptionColored) {
        OnFillPopupWindowBackground(pDC, rectCaption);
        return g_globalData.m_clrBarText;
    }
    pDC->FillRect(rectCaption, &g_globalData.m_brActiveCaption);
    return g_globalData.m_clrCaptionText;
}

COLORREF CZaraVisualManager::GetPopupWindowCaptionTextColor(CZaraPopupWindow* /*pPopupWnd*/, BOOL /*bActive*/)
{
    return g_globalData.m_clrCaptionText;
}

COLORREF CZaraVisualManager::GetPopupWindowTextColor(CZaraPopupWindow* /*pPopupWnd*/)
{
    return g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManager::GetPopupWindowLinkColor(CZaraPopupWindow* /*pPopupWnd*/, BOOL bIsHover)
{
    return bIsHover ? g_globalData.m_clrLinkHotText : g_globalData.m_clrLinkText;
}

BOOL CZaraVisualManager::OnErasePopupWindowButton(CDC* pDC, CRect /*rect*/, CZaraPopupWndButton* pButton)
{
    return g_globalData.DrawParentBackground(zara::look::PopupButtonWnd(pButton), pDC);
}

// The sunken frame needs the button to be both pushed and hot, so a pushed button goes back to the
// raised frame once the pointer leaves it. High contrast replaces the two-tone edge with one
// highlight frame.
void CZaraVisualManager::OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton)
{
    if (zara::look::IsPopupButtonPushed(pButton) && zara::look::IsPopupButtonHot(pButton)) {
        if (IsHighContrast()) {
            pDC->Draw3dRect(rect, g_globalData.m_clrHilite, g_globalData.m_clrHilite);
            return;
        }
        pDC->Draw3dRect(rect, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarLight);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
    } else {
        zara::look::FrameButtonRaised(pDC, rect);
    }
}

BOOL CZaraVisualManager::GetPopupWindowButtonTextColor(CZaraPopupWndButton* /*pButton*/)
{
    return FALSE;
}

CBrush* CZaraVisualManager::GetGridCaptionBrush(CWnd* /*pWnd*/)
{
    return &g_globalData.m_brBarFace;
}

COLORREF CZaraVisualManager::GetGridPreviewTextColor(CZaraGridCtrl* /*pCtrl*/)
{
    return g_globalData.m_clrBarText;
}

// Gives a frame whose caption the ribbon draws rounded top corners. TRUE means the region was set
// or cleared for such a frame; FALSE means this look shapes nothing, even where an old region was
// just removed.
BOOL CZaraVisualManager::OnSetWindowRegion(CWnd* pWnd, CSize sizeWindow)
{
    // With composition on and a DWM caption supported, the window's region is not touched at all,
    // so this test has to come first.
    if (g_globalData.IsDwmCompositionEnabled() && IsDwmCaptionSupported())
        return FALSE;
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    CZaraRibbonBar* pRibbon = GetFrameRibbonBar(pWnd);
    if (zara::look::IsFrameRegionRemoved(pWnd)) {
        pWnd->SetWindowRgn(nullptr, TRUE);
        return FALSE;
    }
    if (!zara::look::IsRibbonReplacingCaption(pRibbon))
        return FALSE;
    // A maximized frame fills its area to the corners, so the rounded region is dropped, yet the
    // frame still counts as handled.
    if (pWnd->IsZoomed()) {
        pWnd->SetWindowRgn(nullptr, TRUE);
        return TRUE;
    }

    const int cx = sizeWindow.cx;
    const int cy = sizeWindow.cy;
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, cx, cy);
    CRgn rgnCorner;
    rgnCorner.CreateRectRgn(0, 0, 5, 5);
    // XOR cuts the 5 by 5 corner square out of the full rectangle, as the square lies within it.
    // OR with the small ellipse then puts back the part inside the curve, which leaves a rounded
    // corner. The bottom corners stay square.
    rgn.CombineRgn(&rgn, &rgnCorner, RGN_XOR);
    CRgn rgnRound;
    rgnRound.CreateEllipticRgn(0, 0, 11, 11);
    rgn.CombineRgn(&rgn, &rgnRound, RGN_OR);
    // The same two steps for the right corner. With cx = 400 the square spans 395 to 400 and the
    // ellipse 390 to 401.
    rgnCorner.SetRectRgn(cx - 5, 0, cx, 5);
    rgn.CombineRgn(&rgn, &rgnCorner, RGN_XOR);
    // A CRgn holds one handle, so the first ellipse must be deleted before another is created in
    // the same object.
    rgnRound.DeleteObject();
    rgnRound.CreateEllipticRgn(cx - 10, 0, cx + 1, 11);
    rgn.CombineRgn(&rgn, &rgnRound, RGN_OR);
    // After SetWindowRgn the system owns the region. Detach stops the CRgn destructor from
    // deleting a handle the window still uses.
    pWnd->SetWindowRgn((HRGN)rgn.Detach(), TRUE);
    return TRUE;
}

BOOL CZaraVisualManager::FillMDIClientBackground(CDC* /*pDC*/, CRect /*rectClient*/)
{
    return FALSE;
}

// Works out the caption state to show and passes it to SetFrameNcActiveState. An untracked window,
// null included, gives FALSE and nothing is recorded.
BOOL CZaraVisualManager::OnUpdateNcActiveState(CWnd* pWnd, BOOL bActive)
{
    if (!IsFrameNcActiveStateTracked(pWnd))
        return FALSE;
    BOOL bState = bActive;
    // Being disabled outranks the stay-active flag, and the flag outranks the request. An enabled
    // frame with the flag stays active even when bActive is FALSE; a disabled one is inactive even
    // when it is TRUE.
    if (!pWnd->IsWindowEnabled())
        bState = FALSE;
    else if ((pWnd->m_nFlags & kWndFlagStayActive) != 0)
        bState = TRUE;
    SetFrameNcActiveState(pWnd, bState);
    return TRUE;
}

// Must run while the window still has its handle, because the handle is the key. Without this, a
// later window that is given the same handle value would inherit the old state.
void CZaraVisualManager::RemoveFrameActiveState(CWnd* pWnd)
{
    if (pWnd != nullptr)
        m_mapFrameActive.RemoveKey(pWnd->GetSafeHwnd());
}

BOOL CZaraVisualManager::OnFillDialogBar(CDC* pDC, CWnd* pDlgBar, CRect rect)
{
    pDC->FillRect(rect, GetDialogBackgroundBrush(pDlgBar));
    return TRUE;
}

CBrush* CZaraVisualManager::GetDialogBackgroundBrush(CWnd* /*pDlg*/)
{
    return &g_globalData.m_brBarFace;
}

COLORREF CZaraVisualManager::GetDialogTextColor(CWnd* /*pDlg*/)
{
    return g_globalData.m_clrBarText;
}

// Borrows the status bar's size box, passing no status bar. The background mode is put back
// afterwards because the DC belongs to the caller.
void CZaraVisualManager::OnDrawDialogSizeBox(CDC* pDC, CWnd* /*pDlg*/, CRect rect)
{
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    OnDrawStatusBarSizeBox(pDC, nullptr, rect);
    pDC->SetBkMode(nOldMode);
}

BOOL CZaraVisualManager::OnFillBackstageBackground(CDC* pDC, CObject* /*pWndOrElement*/, CRect rect)
{
    // High contrast is tested first so that the user's window colour wins over the white of the
    // themed backstage.
    if (IsHighContrast())
        pDC->FillRect(rect, &g_globalData.m_brWindow);
    else if (IsBackstageCommandThemed())
        ::FillRect(pDC->GetSafeHdc(), rect, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    else
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
    return TRUE;
}

// The brush and the line colour come from one call, so they match. The one-pixel line along the
// top goes on after the fill, which would otherwise cover it.
void CZaraVisualManager::OnFillPropertySheetBackground(CDC* pDC, CZaraPropertySheet* pSheet, CRect rect)
{
    COLORREF clrLine = (COLORREF)-1;
    pDC->FillRect(rect, GetPropertySheetBackgroundBrush(pSheet, &clrLine));
    pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clrLine);
}

// The line colour is optional and pclrLine may be null. The brush is a member of the manager, so
// the caller must not delete it.
CBrush* CZaraVisualManager::GetPropertySheetBackgroundBrush(CZaraPropertySheet* /*pSheet*/, COLORREF* pclrLine)
{
    if (pclrLine != nullptr)
        *pclrLine = g_globalData.m_clrBarDkShadow;
    return &m_brBarShadow;
}

COLORREF CZaraVisualManager::GetMessageBoxTextColor(CWnd* /*pDlg*/)
{
    // Both the theme handle and the function pointer are needed. The call's result is not looked
    // at: the colour is preset to -1, and if it is still -1 afterwards the system highlight colour
    // is used.
    if (m_hThemeTextStyle != nullptr && m_pfGetThemeColor != nullptr) {
        COLORREF clr = (COLORREF)-1;
        m_pfGetThemeColor(m_hThemeTextStyle, TEXT_MAININSTRUCTION, 1, TMT_TEXTCOLOR, &clr);
        if (clr != (COLORREF)-1)
            return clr;
    }
    return ::GetSysColor(COLOR_HIGHLIGHT);
}

// Shades the button strip relative to the dialog's own background. At 8 bits per pixel or less, or
// in high contrast, it paints nothing and the existing background stays.
void CZaraVisualManager::OnFillDialogButtonsArea(CDC* pDC, CWnd* pDlg, CRect rect)
{
    if (g_globalData.m_nBitsPerPixel <= 8 || IsHighContrast())
        return;
    LOGBRUSH lb = {};
    // The brush is used without a null test, so GetDialogBackgroundBrush has to return one. It
    // should be solid too, as lbColor carries no colour for a pattern brush.
    GetDialogBackgroundBrush(pDlg)->GetLogBrush(&lb);
    COLORREF clrFill;
    COLORREF clrLine;
    // A dark theme lightens the background, with the larger step on the fill; a light one darkens
    // it, with the larger step on the line.
    if (IsDarkTheme()) {
        clrFill = CZaraDrawManager::LightenColor(lb.lbColor, 0.1, FALSE);
        clrLine = CZaraDrawManager::LightenColor(lb.lbColor, 0.05, FALSE);
    } else {
        clrFill = CZaraDrawManager::DarkenColor(lb.lbColor, 0.05, FALSE);
        clrLine = CZaraDrawManager::DarkenColor(lb.lbColor, 0.1, FALSE);
    }
    pDC->FillSolidRect(rect, clrFill);
    pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clrLine);
}

CFont* CZaraVisualManager::GetNcCaptionTextFont()
{
    return &g_globalData.m_fontBold;
}

COLORREF CZaraVisualManager::GetNcCaptionTextColor(BOOL /*bActive*/, BOOL /*bSecond*/)
{
    return g_globalData.m_clrWindowText;
}

COLORREF CZaraVisualManager::GetRibbonTextColor(CObject* /*pObject*/)
{
    return g_globalData.m_clrBarText;
}

// Draws a filled circle with an "i" in it. In low colour or high contrast the outline and the
// glyph share the message box text colour of the tip's parent.
void CZaraVisualManager::OnDrawDialogInfoTip(CDC* pDC, CRect rect, CWnd* pInfoTip)
{
    COLORREF clrFill = g_globalData.m_clrBtnHilite;
    COLORREF clrBorder;
    COLORREF clrGlyph;
    if (g_globalData.m_nBitsPerPixel > 8 && !IsHighContrast()) {
        clrFill = RGB(255, 255, 255);
        clrBorder = RGB(147, 175, 215);
        clrGlyph = RGB(90, 127, 173);
    } else {
        clrBorder = clrGlyph = GetMessageBoxTextColor(pInfoTip != nullptr ? pInfoTip->GetParent() : nullptr);
    }
    CZaraDrawManager dm(*pDC);
    dm.DrawEllipse(rect, clrFill, clrBorder);

    // Unscaled, a rectangle from 0 to 16 gives y0 = 1, a dot from 3 to 4 and a stem from 6 to 14.
    // At a height of 10 or less the stem is left out and only the dot is drawn.
    const int x = rect.CenterPoint().x;
    const int y0 = rect.top + ::DpiScaleValue(1);
    dm.DrawLine(x, y0 + ::DpiScaleValue(2), x, y0 + ::DpiScaleValue(3), clrGlyph);
    if (rect.Height() > ::DpiScaleValue(10))
        dm.DrawLine(x, y0 + ::DpiScaleValue(5), x, rect.bottom - ::DpiScaleValue(2), clrGlyph);
}

UINT CZaraVisualManager::GetPropertySheetPrevButtonImage(BOOL bAlternate)
{
    return bAlternate ? IDB_ZARA_PROPSHEET_BACK_LARGE : IDB_ZARA_PROPSHEET_BACK;
}

UINT CZaraVisualManager::GetPropertySheetNextButtonImage(BOOL bAlternate)
{
    return bAlternate ? IDB_ZARA_PROPSHEET_NEXT_LARGE : IDB_ZARA_PROPSHEET_NEXT;
}

// Highlighting matters only for the unthemed image, 5 or 0. The themed one depends on the theme
// alone: 4 when dark, otherwise 1.
int CZaraVisualManager::GetDialogMenuImageIndex(BOOL bHighlighted, BOOL /*bSecond*/, BOOL bThemed, BOOL /*bFourth*/)
{
    if (!bThemed)
        return bHighlighted ? 5 : 0;
    return GetInstance()->IsDarkTheme() ? 4 : 1;
}

BOOL CZaraVisualManager::IsPushButtonThemed()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsFrameNcActiveStateTracked(CWnd* pWnd)
{
    return pWnd != nullptr && IsOwnerDrawNcArea(pWnd);
}

void CZaraVisualManager::SetFrameNcActiveState(CWnd* pWnd, BOOL bActive)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    // The state is stored before the message is sent, because SendMessage paints at once and the
    // painting may ask IsFrameActive.
    m_mapFrameActive.SetAt(pWnd->GetSafeHwnd(), bActive);
    pWnd->SendMessage(WM_NCPAINT);
}

// A null window stands for the application's main window. The second test covers both no main
// window and a window without a handle.
CZaraRibbonBar* CZaraVisualManager::GetFrameRibbonBar(CWnd* pWnd)
{
    if (pWnd == nullptr)
        pWnd = AfxGetMainWnd();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    return zara::look::FrameRibbonBar(pWnd);
}

// A frame with no recorded state counts as active, so RemoveFrameActiveState in effect resets it
// to active. A null window or one without a handle is inactive.
BOOL CZaraVisualManager::IsFrameActive(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    BOOL bActive = TRUE;
    if (m_mapFrameActive.Lookup(pWnd->GetSafeHwnd(), bActive))
        return bActive;
    return TRUE;
}

void CZaraVisualManager::RedrawMDIChildFrames(CWnd* pMDIFrame)
{
    if (pMDIFrame == nullptr || pMDIFrame->GetSafeHwnd() == nullptr)
        return;
    const HWND hwndClient = ::FindWindowEx(pMDIFrame->GetSafeHwnd(), nullptr, _T("MDIClient"), nullptr);
    if (hwndClient == nullptr)
        return;
    // This branch only invalidates, so the children repaint when their paint messages arrive. The
    // loop below repaints each frame immediately.
    if (zara::look::IsMDIRedrawWholeClient()) {
        ::RedrawWindow(hwndClient, nullptr, nullptr, RDW_ALLCHILDREN | RDW_INVALIDATE);
        return;
    }
    for (HWND hwnd = ::GetWindow(hwndClient, GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        // Only windows with a permanent CWnd are considered, and no temporary object is made for
        // the others. Maximized and hidden children are skipped, as are windows of other classes.
        CWnd* pChild = CWnd::FromHandlePermanent(hwnd);
        if (pChild == nullptr || !zara::IsKindOfClassName(pChild, "CZaraMDIChildWnd") || ::IsZoomed(hwnd) ||
            !::IsWindowVisible(hwnd))
            continue;
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_NOCHILDREN | RDW_INVALIDATE);
    }
}
