// The Visual Studio 2008 look of tab windows and auto-hide buttons: one
// gradient over the width of the top-level frame behind every tab strip,
// and classic tabs drawn with the Windows theme's tab part.

#include "CZaraVisualManagerVS2008.h"

#include "CFrameWnd.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraWorkspace.h"
#include "CZaraWorkspaceServices.h"
#include "ZaraLookTabQueries.h"

#include <vssym32.h>

namespace look_vs2008_tabs {

// A VS2005-style strip that the look paints (not a plain dialog's).
BOOL IsLookVS2005Strip(const CZaraBaseTabWnd* p)
{
    // The strip area and its buttons both use this test, so they switch together between the
    // frame-wide gradient and the base look.
    return zara::look::TabStyle(p) == zara::look::kTabStyleVS2005 && !zara::look::IsTabDialogColors(p);
}

}  // namespace look_vs2008_tabs

// The fill ignores the left, top and right of the rectangle passed in once a frame is found, so it
// usually paints well beyond it. Callers that must stay inside their rectangle select a clip
// region first.
void CZaraVisualManagerVS2008::FillFrameWideGradient(CDC* pDC, CWnd* pWnd, CRect rect)
{
    // A frame supplied by the workspace services wins over the window's own top-level frame.
    CWnd* pFrame = CZaraWorkspace::GetServices().GetTopLevelFrameOverride();
    if (pFrame == nullptr && pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pFrame = pWnd->GetTopLevelFrame();
    // Mapping coordinates needs a live handle on both sides. If either is lacking, the gradient
    // simply spans the caller's rectangle.
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr && pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
        CRect rectFrame;
        pFrame->GetClientRect(rectFrame);
        // The frame's origin is now in the window's coordinates, so equal distances from the
        // frame's left edge get equal colours in every strip. A strip 200 pixels inside the frame
        // starts its gradient at -200; with a work area 1920 wide it ends at -200 + 1920 + 10 =
        // 1730.
        pFrame->MapWindowPoints(pWnd, rectFrame);
        // The width comes from the virtual work area and not from the frame, so resizing the frame
        // does not shift the colours.
        rect = CRect(rectFrame.left, rectFrame.top,
                     rectFrame.left + g_globalData.m_rectVirtualWorkArea.Width() + 10, rect.bottom);
    }
    CZaraDrawManager(*pDC).FillGradient(rect, m_clrDockGradientStart, m_clrDockGradientEnd, FALSE);
}

void CZaraVisualManagerVS2008::OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr || !IsHighColor() || !look_vs2008_tabs::IsLookVS2005Strip(pTabWnd)) {
        CZaraVisualManagerVS2005::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    FillFrameWideGradient(pDC, zara::look::TabWindow(pTabWnd), rect);
}

void CZaraVisualManagerVS2008::OnEraseTabsButton(CDC* pDC, CRect rect, CWnd* pButton, CZaraBaseTabWnd* pWndTab)
{
    BOOL bPushed = FALSE, bHighlighted = FALSE;
    zara::look::TabButtonState(pButton, bPushed, bHighlighted);
    // A highlighted button goes to the base look, which gives it its hot appearance; otherwise the
    // button blends into the strip behind it.
    if (pDC == nullptr || !IsHighColor() || !look_vs2008_tabs::IsLookVS2005Strip(pWndTab) || bHighlighted) {
        CZaraVisualManagerVS2005::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
        return;
    }
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rect);
    // The gradient is as wide as the work area, so without this clip it would paint over the
    // button's neighbours. Selecting null afterwards removes the clip region altogether and does
    // not bring back an earlier one.
    pDC->SelectClipRgn(&rgn);
    FillFrameWideGradient(pDC, pButton, rect);
    pDC->SelectClipRgn(nullptr);
}

void CZaraVisualManagerVS2008::OnEraseTabsFrame(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, BOOL bVertical,
                                                CRect rect, CBrush* pBrush, CPen* pPen)
{
    // This condition is wider than the one for the strip: any style that is not flat gets the
    // gradient, not just VS2005 tabs.
    if (pDC == nullptr || !IsHighColor() || zara::look::IsFlatTabStyle(zara::look::TabStyle(pTabWnd))) {
        CZaraVisualManager::OnEraseTabsFrame(pDC, pTabWnd, bVertical, rect, pBrush, pPen);
        return;
    }
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rect);
    pDC->SelectClipRgn(&rgn);
    FillFrameWideGradient(pDC, zara::look::TabWindow(pTabWnd), rect);
    pDC->SelectClipRgn(nullptr);
}

void CZaraVisualManagerVS2008::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                         const CZaraBaseTabWnd* pTabWnd)
{
    const int nStyle = zara::look::TabStyle(pTabWnd);
    const zara::LookTab tab = zara::look::Tab(pTabWnd, iTab);
    // A tab with a background colour of its own is left to the base look. Everything below can
    // therefore rely on clrBack being -1, which is what makes the reset after the temporary colour
    // correct.
    if (pDC == nullptr || !IsHighColor() || zara::look::IsTabDialogColors(pTabWnd) ||
        zara::look::IsFlatTabStyle(nStyle) || nStyle == zara::look::kTabStyleDivider ||
        nStyle == zara::look::kTabStyleUnderline || tab.clrBack != (COLORREF)-1) {
        CZaraVisualManagerVS2005::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    const BOOL bHot = zara::look::HotTab(pTabWnd) == iTab;

    if (m_hThemeTab == nullptr || nStyle == zara::look::kTabStyleNotebook ||
        nStyle == zara::look::kTabStyleVS2005 || nStyle == zara::look::kTabStyleLeftRightRounded) {
        // VS2005 tabs take a colour of their own for this drawing.
        const BOOL bOwnColor = nStyle == zara::look::kTabStyleVS2005 && (bIsActive || bHot || m_bVistaColors);
        if (bOwnColor) {
            const COLORREF clr = bIsActive ? m_clrHighlight
                                 : bHot    ? m_clrPressedBottom
                                           : GetSchemeSysColor(m_hThemeButton, COLOR_ACTIVECAPTION);
            // The base drawing reads the colour from the tab itself, so it is stored there for the
            // one call and must be set back to -1 on the way out. Left in place, it would send the
            // next drawing down the own-colour path above.
            zara::look::SetTabColor(pTabWnd, iTab, clr);
        }
        CRect rectClip = rectTab;
        // The clip keeps the base drawing off the lowest two rows of the tab, although it still
        // lays the tab out in the full rectangle.
        rectClip.bottom -= 2;
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectClip);
        pDC->SelectClipRgn(&rgn);
        CZaraVisualManagerVS2005::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        pDC->SelectClipRgn(nullptr);
        if (bOwnColor)
            zara::look::SetTabColor(pTabWnd, iTab, (COLORREF)-1);
        return;
    }

    // Classic tabs with the Windows theme's tab part; tabs at the bottom
    // are the theme's tab turned upside down.
    const int nState = bIsActive ? TIS_SELECTED : bHot ? TIS_HOT : TIS_NORMAL;
    const BOOL bBottom = zara::look::TabLocation(pTabWnd) == 0;
    // Widens the tab for the theme part only; the same two pixels come off again before the
    // content is drawn.
    rectTab.right += 2;
    if (!bIsActive)
        rectTab.bottom--;
    else if (bBottom)
        rectTab.InflateRect(0, 1);
    // Tested after the widening, so a tab 23 pixels wide (now 25) shows its content without a
    // theme part, while one of 24 (now 26) gets both.
    if (rectTab.Width() > 25) {
        CRect rectDraw = rectTab;
        if (bIsActive && bBottom)
            rectDraw.bottom++;
        // An active bottom tab spanning rows 10 to 30 has grown to 9 to 31, and is drawn here to
        // 32. The mirroring then turns just 9 to 31, before any text is there to be flipped with
        // it.
        DrawThemePart(m_hThemeTab, pDC, TABP_TABITEM, nState, rectDraw, nullptr);
        if (bBottom)
            CZaraDrawManager(*pDC).MirrorRect(rectTab, FALSE);
    }

    COLORREF clrText = tab.clrText;
    // A text colour set on the tab wins. Otherwise inactive tabs take a system colour, and the
    // active one asks the theme, falling back to the window text colour if the function is
    // unavailable or fails.
    if (clrText == (COLORREF)-1) {
        if (!bIsActive)
            clrText = ::GetSysColor(COLOR_3DDKSHADOW);
        else if (m_pfGetThemeColor == nullptr ||
                 m_pfGetThemeColor(m_hThemeTab, TABP_TABITEM, nState, TMT_TEXTCOLOR, &clrText) != S_OK)
            clrText = g_globalData.m_clrWindowText;
    }
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    rectTab.right -= 2;
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, (COLORREF)-1);
    pDC->SetTextColor(clrOldText);
}

void CZaraVisualManagerVS2008::GetTabFrameColors(const CZaraBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                                 COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                                 COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                                 CBrush*& pbrBlack)
{
    // The base fills in all the outputs first; only clrBlack is then replaced, so its value must
    // be set after this call.
    CZaraVisualManagerVS2005::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                                clrLight, pbrFace, pbrBlack);
    if (IsHighColor() && !zara::look::IsFlatTabStyle(zara::look::TabStyle(pTabWnd)))
        clrBlack = g_globalData.m_clrBarShadow;
}

BOOL CZaraVisualManagerVS2008::OnFillTabBorder(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr || !IsHighColor() || zara::look::TabStyle(pTabWnd) != zara::look::kTabStyleVS2005)
        return CZaraVisualManagerVS2005::OnFillTabBorder(pDC, rect, pTabWnd);
    // The border takes the active tab's colour, with the same m_clrHighlight fallback that
    // OnDrawTab uses, so border and active tab read as one surface.
    const COLORREF clrActive = zara::look::Tab(pTabWnd, zara::look::ActiveTab(pTabWnd)).clrBack;
    CBrush br(clrActive != (COLORREF)-1 ? clrActive : m_clrHighlight);
    pDC->FillRect(rect, &br);
    return TRUE;
}

BOOL CZaraVisualManagerVS2008::IsTabHighlightOnHover()
{
    return TRUE;
}

BOOL CZaraVisualManagerVS2008::IsTabDrawnOnLeft()
{
    return FALSE;
}

void CZaraVisualManagerVS2008::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize,
                                                          CZaraAutoHideButton* pButton)
{
    if (pDC == nullptr || !IsHighColor() || m_hThemeTab == nullptr) {
        CZaraVisualManagerVS2005::OnDrawAutoHideButtonBorder(pDC, rect, rectBorderSize, pButton);
        return;
    }
    const zara::LookAutoHideButton button = zara::look::AutoHideButton(pButton);
    const DWORD dwAlignment = button.dwAlignment;
    const int nState = button.bHighlighted ? TIS_HOT : TIS_NORMAL;

    // The mask strips the other style bits, leaving the side the button is docked to. The theme
    // part is used upright at the bottom, mirrored at the top and rotated at the sides.
    switch (dwAlignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT:
    case CBRS_ALIGN_RIGHT: {
        // The tab is drawn lying down and turned a quarter into the button.
        CDC dcMem;
        CBitmap bmp;
        // Width and height are swapped for the lying tab: a button 20 wide and 100 high needs a
        // bitmap 100 by 20. The bitmap is made from pDC because a new memory DC holds a monochrome
        // one. On failure nothing is drawn.
        if (rect.IsRectEmpty() || !dcMem.CreateCompatibleDC(pDC) ||
            !bmp.CreateCompatibleBitmap(pDC, rect.Height(), rect.Width()))
            return;
        CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
        DrawThemePart(m_hThemeTab, &dcMem, TABP_TABITEM, nState, CRect(0, 0, rect.Height(), rect.Width()),
                      nullptr);
        CZaraDrawManager(*pDC).DrawRotated(rect, &dcMem, (dwAlignment & CBRS_ALIGN_ANY) == CBRS_ALIGN_LEFT);
        // The bitmap must leave the DC before it is destroyed, since GDI does not delete a bitmap
        // that is still selected.
        dcMem.SelectObject(pOldBmp);
        break;
    }
    case CBRS_ALIGN_BOTTOM:
        DrawThemePart(m_hThemeTab, pDC, TABP_TABITEM, nState, rect, nullptr);
        break;
    case CBRS_ALIGN_TOP:
        DrawThemePart(m_hThemeTab, pDC, TABP_TABITEM, nState, rect, nullptr);
        CZaraDrawManager(*pDC).MirrorRect(rect, FALSE);
        break;
    default:
        break;
    }
}
