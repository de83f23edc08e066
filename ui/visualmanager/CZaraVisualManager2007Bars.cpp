// The Office 2007 look: bar backgrounds, grippers, separators, docking and
// mini-frame captions, highlighted areas and spin buttons.

#include "CZaraVisualManager2007.h"

#include "CFrameWnd.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarImages.h"
#include "CZaraWorkspace.h"
#include "CZaraWorkspaceServices.h"
#include "ZaraColorMath.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraLookState.h"

#include <algorithm>
#include <functional>

// Paints the parts of bars and their frames: backgrounds, grippers, separators, captions, borders
// and spin buttons. Handlers that depend on the style pass their arguments on to
// CZaraVisualManager2003 when it is inactive, and several do the same for a null device context or
// a bar in dialog colours. Past those checks they choose a colour pair, brush or image by the kind
// of bar and paint it, with small helpers in look_2007_bars shared between them. The colours,
// pens, brushes and images come from members and from g_globalData, which have to be set up before
// any painting. The caption handlers also return the text colour that goes with the fill.
void CZaraVisualManager2007::OnDrawSeparatorLines(CDC* pDC, CRect rect, CPen* pPen1, CPen* pPen2, BOOL bHorz)
{
    if (pDC == nullptr)
        return;
    // Two parallel lines through the middle: the first pen's, then the
    // second's one pixel further down (or right).
    if (CZaraToolBarImages::s_bIsDrawOnGlass) {
        // GDI pens leave the alpha at 0 on glass: the draw manager's lines
        // write opaque pixels in the pens' colours.
        const auto penColor = [](CPen* pPen) {
            // The structure starts zeroed and a null pen or a failed GetLogPen yields 0, so the
            // line is then drawn in black.
            LOGPEN lp = {};
            return pPen != nullptr && pPen->GetLogPen(&lp) ? lp.lopnColor : (COLORREF)0;
        };
        CZaraDrawManager dm(*pDC);
        if (bHorz) {
            // For a top of 10 and a height of 10 this gives 10 - 1 + 5 = 14, so the pair covers
            // rows 14 and 15, the two in the middle.
            const int y = rect.top - 1 + rect.Height() / 2;
            dm.DrawLine(rect.left, y, rect.right - 1, y, penColor(pPen1));
            dm.DrawLine(rect.left, y + 1, rect.right - 1, y + 1, penColor(pPen2));
        } else {
            const int x = rect.left - 1 + rect.Width() / 2;
            dm.DrawLine(x, rect.top, x, rect.bottom - 1, penColor(pPen1));
            dm.DrawLine(x + 1, rect.top, x + 1, rect.bottom - 1, penColor(pPen2));
        }
        return;
    }
    // Only this first selection returns the caller's pen. Selecting pPen2 later returns pPen1, so
    // pOld must be kept from here for the restore at the end.
    CPen* pOld = pDC->SelectObject(pPen1);
    if (bHorz) {
        const int y = rect.top - 1 + rect.Height() / 2;
        pDC->MoveTo(rect.left, y);
        // LineTo does not paint its end point, so passing rect.right makes right - 1 the last
        // pixel, the same end the glass branch passes.
        pDC->LineTo(rect.right, y);
        pDC->SelectObject(pPen2);
        pDC->MoveTo(rect.left, y + 1);
        pDC->LineTo(rect.right, y + 1);
    } else {
        const int x = rect.left - 1 + rect.Width() / 2;
        pDC->MoveTo(x, rect.top);
        pDC->LineTo(x, rect.bottom);
        pDC->SelectObject(pPen2);
        pDC->MoveTo(x + 1, rect.top);
        pDC->LineTo(x + 1, rect.bottom);
    }
    pDC->SelectObject(pOld);
}

void CZaraVisualManager2007::OnDrawDefaultSeparatorLines(CDC* pDC, CRect rect, BOOL bHorz)
{
    OnDrawSeparatorLines(pDC, rect, &m_penSeparator, &m_penMenuSeparator2, bHorz);
}

// ---- bar backgrounds, grippers, separators and captions

namespace look_2007_bars {

// The kind is tested by class name, so the bar classes need not be defined here. One bar can
// answer to several names, as the colour bar test inside the popup menu branch of
// OnFillBarBackground shows, so the order of the tests there matters.
BOOL IsBarKindOf(CZaraBaseControlBar* pBar, LPCSTR lpszClassName)
{
    return zara::IsKindOfClassName(ZaraLookState::BarWindow(pBar), lpszClassName);
}

void FillGradient(CDC* pDC, const CRect& rect, COLORREF clrFirst, COLORREF clrSecond, BOOL bHorz)
{
    CZaraDrawManager(*pDC).FillGradient(rect, clrFirst, clrSecond, bHorz);
}

// A docking caption's gradient: the caption colour, and 95 % of it
// (active) or 115 % (inactive).
COLORREF FillCaptionGradient(CDC* pDC, const CRect& rect, BOOL bActive)
{
    const COLORREF clr = bActive ? g_globalData.m_clrActiveCaption : g_globalData.m_clrInactiveCaption;
    const COLORREF clr2 = zara::ScaleColorPercent(clr, bActive ? 95 : 115);
    // The caption colour comes first when active and second when inactive. Since the other colour
    // is 95 % in one case and 115 % in the other, both captions run in the same direction from the
    // lighter colour to the darker one.
    if (bActive)
        FillGradient(pDC, rect, clr, clr2, TRUE);
    else
        FillGradient(pDC, rect, clr2, clr, TRUE);
    return bActive ? g_globalData.m_clrCaptionText : g_globalData.m_clrInactiveCaptionText;
}

// The two rings of a floating border: the border brush outside, the bar
// face inside.
void FillBorderRings(CDC* pDC, CBrush* pBrushOuter, CRect rect, CRect rectSize)
{
    // rectSize is not a rectangle but four border thicknesses, one for each side. The outer brush
    // fills the full thickness first and the bar face then covers its inner part.
    CBrush* pOld = pDC->SelectObject(pBrushOuter);
    pDC->PatBlt(rect.left, rect.top, rectSize.left, rect.Height(), PATCOPY);
    pDC->PatBlt(rect.left, rect.top, rect.Width(), rectSize.top, PATCOPY);
    pDC->PatBlt(rect.right - rectSize.right, rect.top, rectSize.right, rect.Height(), PATCOPY);
    pDC->PatBlt(rect.left, rect.bottom - rectSize.bottom, rect.Width(), rectSize.bottom, PATCOPY);

    // Two pixels of the outer brush stay visible. With a thickness of 4, pixels 0 to 3 get the
    // border brush and 2 to 3 are then painted over with the bar face. A thickness of 2 leaves no
    // inner ring, and smaller ones would turn negative here.
    rectSize = CRect(rectSize.left + 2, rectSize.top + 2, rectSize.right - 2, rectSize.bottom - 2);
    rect.DeflateRect(2, 2);
    pDC->SelectObject(&g_globalData.m_brBarFace);
    // The side strips start one pixel down and the top strip one pixel in, so the two top corner
    // pixels of the inner ring keep the outer brush. The side strips run down to the bottom edge,
    // so the bottom corners do get the bar face.
    pDC->PatBlt(rect.left, rect.top + 1, rectSize.left, rect.Height() - 1, PATCOPY);
    pDC->PatBlt(rect.left + 1, rect.top, rect.Width() - 2, rectSize.top, PATCOPY);
    pDC->PatBlt(rect.right - rectSize.right, rect.top + 1, rectSize.right, rect.Height() - 1, PATCOPY);
    pDC->PatBlt(rect.left + 1, rect.bottom - rectSize.bottom, rect.Width() - 2, rectSize.bottom, PATCOPY);
    pDC->SelectObject(pOld);
}

}  // namespace look_2007_bars

// Works as a chain of tests in which the first match paints and returns, so the more special cases
// must stay ahead of the general ones. A bar that matches none of them gets the 2003 background.
void CZaraVisualManager2007::OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient,
                                                 CRect rectClip, BOOL bNCArea)
{
    using look_2007_bars::IsBarKindOf;
    if (pDC == nullptr)
        return;
    // Asked before the style check, so a bar handled here is finished even when the style is
    // inactive.
    if (FillGlassOrRebarBar(pDC, pBar, rectClient))
        return;
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    if (!IsStyleActive() || ZaraLookState::IsInDialogColors(pBar) || IsBarKindOf(pBar, "CZaraCalendarBar")) {
        CZaraVisualManager2003::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    // A colour bar counts here only if its direct parent is a dialog. This has to come before the
    // popup menu branch, which would otherwise take such a bar and give it the menu background.
    if (IsBarKindOf(pBar, "CZaraCalculator") ||
        (IsBarKindOf(pBar, "CZaraColorBar") && pWnd != nullptr && zara::IsKindOfClassName(pWnd->GetParent(), "CDialog"))) {
        if (m_brDlgBackground.GetSafeHandle() != nullptr)
            pDC->FillRect(rectClient, &m_brDlgBackground);
        else
            CZaraVisualManager2003::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }

    if (IsBarKindOf(pBar, "CZaraMenuBar")) {
        // From the first colour at both ends to the second in the middle
        // (horizontal bands start at the bottom: the upper half's pair is
        // turned round).
        const BOOL bHorz = (ZaraLookState::BarStyle(pBar) & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
        // The vertical pair is loaded the other way round and also passed the other way round
        // below, so both calls hand over dark, light, light, dark. Changing the order in one place
        // needs the same change in the other.
        const COLORREF clr1 = bHorz ? m_clrMenuBarGradientDark : m_clrMenuBarGradientVertLight;
        const COLORREF clr2 = bHorz ? m_clrMenuBarGradientLight : m_clrMenuBarGradientVertDark;
        if (bHorz)
            CZaraDrawManager(*pDC).FillTwoPartGradient(rectClient, clr1, clr2, clr2, clr1, FALSE, 50);
        else
            CZaraDrawManager(*pDC).FillTwoPartGradient(rectClient, clr2, clr1, clr1, clr2, TRUE, 50);
        return;
    }
    if (IsBarKindOf(pBar, "CZaraPopupMenuBar")) {
        // The menu background covers the whole client area first, and the image column and its
        // separator are then painted on top.
        pDC->FillRect(rectClient, &m_brMenuBackground);
        // A drop-down list and a colour bar have no image column.
        const int nGutter = zara::look::Ask(zara::LookToolbars().pfnPopupMenuBarGutterWidth, 0, pBar);
        const BOOL bDropDownList = zara::look::Ask(zara::LookToolbars().pfnIsPopupMenuBarDropDownList, FALSE, pBar);
        if (!bDropDownList && !IsBarKindOf(pBar, "CZaraColorBar")) {
            const BOOL bStrip = zara::look::Ask(zara::LookToolbars().pfnIsPopupMenuBarGutterFullHeight, FALSE, pBar);
            CRect rectGutter(rectClient.left, rectClient.top, rectClient.left + nGutter, rectClient.bottom);
            if (!bStrip)
                rectGutter.DeflateRect(0, 1);
            pDC->FillRect(rectGutter, &m_brBarBackground);
            // The rectangle is two pixels wide, so OnDrawSeparatorLines puts its lines exactly on
            // x and x + 1. With a gutter from 0 to 24, a full-height one has them inside at 22 and
            // 23, and a shortened one has them just outside at 24 and 25.
            const int x = bStrip ? rectGutter.right - 2 : rectGutter.right;
            OnDrawDefaultSeparatorLines(pDC, CRect(x, rectGutter.top, x + 2, rectGutter.bottom), FALSE);
        }
        return;
    }
    if (IsBarKindOf(pBar, "CZaraStatusBar") || IsBarKindOf(pBar, "CZaraRibbonStatusBar")) {
        CWnd* pParent = pWnd != nullptr ? pWnd->GetParent() : nullptr;
        CSize sizeBorder = g_globalUtils.CalcNcSize(pParent);
        // When the parent gives no border size, the size is taken from the top-level frame
        // instead.
        if (sizeBorder == CSize(0, 0) && pWnd != nullptr) {
            // The designated top-level frame (an in-place server's) first.
            CWnd* pFrame = CZaraWorkspace::GetServices().GetTopLevelFrameOverride();
            sizeBorder = g_globalUtils.CalcNcSize(pFrame != nullptr ? pFrame : pWnd->GetTopLevelFrame());
        }
        CRect rectExt;
        const auto pfnExtended = zara::LookFrames().pfnStatusBarExtendedArea;
        // rectExt has a meaning only when the query returns TRUE, so later uses of it are guarded
        // by bExt.
        const BOOL bExt = pfnExtended != nullptr && pfnExtended(pWnd, rectExt);
        CRect rectStrip = rectClient;
        if (bExt)
            rectStrip.right = rectExt.left;
        // A ribbon status bar over the frame's bottom border already reaches it.
        const int cyBelow = zara::look::IsStatusBarBottomBorder(pWnd) ? 0 : sizeBorder.cy;
        // The strip grows over the frame's side and bottom borders but not upwards. With borders
        // of 8, a client area of 800 by 23 becomes -8 to 808 across and 0 to 31 down. If cyBelow
        // is 0, the bottom stays at 23.
        rectStrip.InflateRect(sizeBorder.cx, 0, sizeBorder.cx, cyBelow);
        // Image 0 is for an active frame and also for a bar without a parent, image 1 for an
        // inactive frame.
        const UINT nImage = pParent == nullptr || IsFrameActive(pParent) ? 0 : 1;
        m_ctrlStatusBarBack.Draw(pDC, rectStrip, nImage);
        if (bExt) {
            // Drawn after the strip because the two overlap: the strip was widened past
            // rectExt.left, and this part is widened to the left by its image's left corner.
            rectExt.InflateRect(m_ctrlStatusBarBack_Ext.GetParams().Corners.left, 0, sizeBorder.cx, cyBelow);
            m_ctrlStatusBarBack_Ext.Draw(pDC, rectExt, nImage);
        }
        return;
    }
    if (IsBarKindOf(pBar, "CZaraOutlookBarToolBar")) {
        // Without a valid image the bar falls back to a plain gradient of the toolbar colours.
        if (m_ctrlOutlookWndBar.IsValid())
            m_ctrlOutlookWndBar.Draw(pDC, rectClient, 0);
        else
            look_2007_bars::FillGradient(pDC, rectClient, m_clrToolbarDark, m_clrToolbarLight, TRUE);
        return;
    }
    if (IsBarKindOf(pBar, "CZaraToolBoxPage") || IsBarKindOf(pBar, "CZaraToolBox") ||
        IsBarKindOf(pBar, "CZaraToolBoxEx")) {
        look_2007_bars::FillGradient(pDC, rectClient, m_clrToolbarLight, m_clrToolbarDark, FALSE);
        return;
    }
    CZaraVisualManager2003::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}

void CZaraVisualManager2007::OnFillSpinButton(CDC* pDC, CWnd* pSpin, CRect rect, BOOL bDisabled)
{
    if (!IsStyleActive()) {
        CZaraVisualManager2003::OnFillSpinButton(pDC, pSpin, rect, bDisabled);
        return;
    }
    if (pDC == nullptr)
        return;
    const int n = bDisabled ? BtnDisabled : BtnNormal;
    const COLORREF clrBorder = m_clrComboBtn.m_clrBorder[n];
    // A border colour of -1 means no border, and the gradient then fills the whole button.
    // Otherwise the rectangle shrinks by one pixel so that the gradient does not cover the frame
    // just drawn.
    if (clrBorder != (COLORREF)-1) {
        zara::look::FrameFlatOnGlass(pDC, rect, clrBorder);
        rect.DeflateRect(1, 1);
    }
    look_2007_bars::FillGradient(pDC, rect, m_clrComboBtn.m_clrStart[n], m_clrComboBtn.m_clrFinish[n], TRUE);
}

void CZaraVisualManager2007::OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush,
                                                   CZaraToolbarButton* pButton)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnFillHighlightedArea(pDC, rect, pBrush, pButton);
        return;
    }
    // The gradient direction follows the button, and a call without a button counts as horizontal.
    BOOL bHorz = TRUE;
    if (pButton != nullptr)
        bHorz = zara::look::Ask(zara::LookToolbars().pfnIsButtonHorizontal, TRUE, pButton);

    COLORREF clrDark = (COLORREF)-1, clrLight = (COLORREF)-1;
    // A dropped-down customize button starts with the pressed colours, but the brush tests below
    // run afterwards and replace them if pBrush is one of the three known brushes.
    if (ZaraLookState::IsButtonKindOf(pButton, "CCustomizeButton") &&
        zara::look::Ask(zara::LookToolbars().pfnIsButtonDroppedDown, FALSE, pButton)) {
        clrDark = m_clrPressedBottom;
        clrLight = m_clrPressedTop;
    }
    // Brushes are compared by address, not by colour. A caller has to pass this object's own brush
    // member to get a gradient, and another brush of the same colour does not match.
    if (pBrush == &m_brHighlight) {
        clrDark = m_clrHotBottom;
        clrLight = m_clrHotTop;
    } else if (pBrush == &m_brHighlightDn) {
        clrDark = m_clrPressedBottom;
        clrLight = m_clrPressedTop;
    } else if (pBrush == &m_brHighlightChecked) {
        clrDark = m_clrCheckedBottom;
        clrLight = m_clrCheckedTop;
    }
    // No state was recognised, so the brush is left to the 2003 fill.
    if (clrDark == (COLORREF)-1 || clrLight == (COLORREF)-1) {
        CZaraVisualManager2003::OnFillHighlightedArea(pDC, rect, pBrush, pButton);
        return;
    }
    look_2007_bars::FillGradient(pDC, rect, clrDark, clrLight, bHorz);
}

void CZaraVisualManager2007::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CZaraBaseControlBar* pBar)
{
    if (pDC == nullptr || !IsStyleActive() || ZaraLookState::IsInDialogColors(pBar) ||
        m_ToolBarGripper.GetCount() == 0) {
        CZaraVisualManager2003::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
        return;
    }
    const CSize sizeImage = m_ToolBarGripper.GetImageSize();
    // Both sizes serve as divisors further down, so an empty image must stop here.
    if (sizeImage.cx <= 0 || sizeImage.cy <= 0)
        return;
    // The gripper is cut to the image's thickness and set against the right or bottom edge of the
    // given rectangle.
    if (bHorz)
        rectGripper.left = rectGripper.right - sizeImage.cx;
    else
        rectGripper.top = rectGripper.bottom - sizeImage.cy;

    // Where a toolbar's rows (large icons) or images are longer than its
    // buttons, the gripper spans only the buttons' length, centred.
    zara::LookToolbarShape shape;
    if (pBar != nullptr && zara::look::Ask(zara::LookToolbars().pfnGetToolbarShape, FALSE, pBar, std::ref(shape))) {
        if (bHorz) {
            // With rows of 40 and buttons of 22, (40 - 22) / 2 = 9 pixels come off each end. The
            // lower limit of 0 keeps the gripper from growing when the buttons are the longer
            // ones.
            const int nRow = shape.bLargeIcons ? shape.nRowHeight : shape.sizeImage.cy;
            rectGripper.DeflateRect(0, std::max(0, (nRow - (int)shape.sizeButton.cy) / 2));
        } else {
            const int nColumn = shape.bLargeIcons ? shape.nColumnWidth : shape.sizeImage.cx;
            rectGripper.DeflateRect(std::max(0, (nColumn - (int)shape.sizeButton.cx) / 2), 0);
        }
    }

    const int nItem = bHorz ? sizeImage.cy : sizeImage.cx;
    const int nLength = bHorz ? rectGripper.Height() : rectGripper.Width();
    // One image length is held back, so at least about half an image stays free at each end. For a
    // length of 26 and an image of 4, (26 - 4) / 4 gives 5 images, and the offset (26 - 20) / 2 =
    // 3 places them from 3 to 23. A length under two images draws nothing.
    const int nCount = (nLength - nItem) / nItem;
    const int nOffset = (nLength - nCount * nItem) / 2;
    for (int i = 0; i < nCount; i++) {
        const CPoint pt = bHorz ? CPoint(rectGripper.left, rectGripper.top + nOffset + i * nItem)
                                : CPoint(rectGripper.left + nOffset + i * nItem, rectGripper.top);
        m_ToolBarGripper.DrawAligned(pDC, CRect(pt, sizeImage), 0, ImageAlignHorzLeft, ImageAlignVertTop);
    }
}

// bIsHoriz is the direction of the bar, not of the line: a separator runs across its bar, which is
// why the value is reversed for the line drawing.
void CZaraVisualManager2007::OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    using look_2007_bars::IsBarKindOf;
    if (pDC == nullptr || pBar == nullptr || !IsStyleActive() || ZaraLookState::IsInDialogColors(pBar)) {
        CZaraVisualManager2003::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
        return;
    }
    if (IsBarKindOf(pBar, "CZaraRibbonStatusBar")) {
        // A bar over the frame's bottom border stops its pane borders sooner.
        const int nBelow = zara::look::IsStatusBarBottomBorder(ZaraLookState::BarWindow(pBar)) ? 2 : 5;
        // The border image is stretched beyond the separator, one pixel to each side, five up and
        // nBelow down.
        const CRect rectBorder(rect.left - 1, rect.top - 5, rect.right + 1, rect.bottom + nBelow);
        m_StatusBarPaneBorder.DrawAligned(pDC, rectBorder, 0, ImageAlignHorzRight, ImageAlignVertStretch);
        return;
    }
    if (IsBarKindOf(pBar, "CZaraRibbonBar") || (bIsHoriz && IsBarKindOf(pBar, "CZaraRibbonPanelMenuBar"))) {
        const int cx = m_RibbonPanelSeparator.GetImageSize().cx;
        // A separator narrower than the image is widened to the left, so its right edge stays in
        // place.
        if (rect.Width() < cx)
            rect.left = rect.right - cx;
        m_RibbonPanelSeparator.DrawAligned(pDC, rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter);
        return;
    }
    // Only a popup menu that runs downwards gets the menu separator. A horizontal one goes on to
    // the toolbar separator below.
    if (!bIsHoriz && IsBarKindOf(pBar, "CZaraPopupMenuBar")) {
        OnDrawDefaultSeparatorLines(pDC, PopupMenuSeparatorRect(pBar, rect), TRUE);
        return;
    }
    // Toolbar separators leave a fifth of their length free at each end.
    if (bIsHoriz)
        rect.DeflateRect(0, rect.Height() / 5);
    else
        rect.DeflateRect(rect.Width() / 5, 0);
    // A separator 22 pixels high has lost 22 / 5 = 4 at each end and is drawn 14 long. Under 5
    // pixels the division gives 0 and nothing is cut off.
    OnDrawSeparatorLines(pDC, rect, &m_penToolbarEdgeLight, &m_penSeparatorLight, !bIsHoriz);
}

COLORREF CZaraVisualManager2007::OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive,
                                                  CRect rectCaption, CRect rectButtons)
{
    // The cast leaves the address as it is, so it holds only while the base control bar is at the
    // very start of the docking bar object.
    CZaraBaseControlBar* pBase = reinterpret_cast<CZaraBaseControlBar*>(pBar);
    if (pDC == nullptr || pBar == nullptr || !IsStyleActive() || ZaraLookState::IsInDialogColors(pBase))
        return CZaraVisualManager2003::OnFillBarCaption(pDC, pBar, bActive, rectCaption, rectButtons);

    CPen pen(PS_SOLID, 1, g_globalData.m_clrBarFace);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The outline has a left, a top and a right side but no bottom. LineTo leaves out its end
    // point and the top line starts one pixel in, so the pen skips both top corner pixels.
    pDC->MoveTo(rectCaption.left, rectCaption.bottom + 2);
    pDC->LineTo(rectCaption.left, rectCaption.top);
    pDC->MoveTo(rectCaption.left + 1, rectCaption.top);
    pDC->LineTo(rectCaption.right - 1, rectCaption.top);
    pDC->MoveTo(rectCaption.right - 1, rectCaption.top + 1);
    pDC->LineTo(rectCaption.right - 1, rectCaption.bottom + 2);
    // The local pen must be out of the device context before it is destroyed at the end of the
    // method.
    pDC->SelectObject(pOldPen);

    // The fill begins inside the outline and, like its sides, runs two pixels below the caption
    // rectangle.
    const CRect rectFill(rectCaption.left + 1, rectCaption.top + 1, rectCaption.right - 1, rectCaption.bottom + 2);
    return look_2007_bars::FillCaptionGradient(pDC, rectFill, bActive);
}

COLORREF CZaraVisualManager2007::GetCaptionBarTextColor(CZaraCaptionBar* pBar)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetCaptionBarTextColor(pBar);
    return zara::look::IsCaptionBarMessageBar(pBar) ? m_clrCaptionBarTextMessage : m_clrCaptionBarText;
}

void CZaraVisualManager2007::OnFillCaptionBarBackground(CDC* pDC, CZaraCaptionBar* pBar, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnFillCaptionBarBackground(pDC, pBar, rect);
        return;
    }
    const COLORREF clrBack = zara::look::CaptionBarBackColor(pBar);
    COLORREF clr = g_globalData.m_clrBarFace, clrLight = RGB(255, 255, 255), clrFrame = g_globalData.m_clrBarDkShadow;
    // A back colour of -1 means the bar has none of its own, so the system-derived colours above
    // stay. Otherwise the gradient and the frame are both scaled from the bar's colour, lighter
    // for the gradient's end and darker for the frame.
    if (clrBack != (COLORREF)-1) {
        clr = clrBack;
        clrLight = zara::ScaleColorPercent(clrBack, 150);
        clrFrame = zara::ScaleColorPercent(clrBack, 80);
    }
    look_2007_bars::FillGradient(pDC, rect, clr, clrLight, TRUE);
    // Drawn last because the gradient covers the whole rectangle, edges included. One colour for
    // both pairs of sides gives a flat frame.
    pDC->Draw3dRect(rect, clrFrame, clrFrame);
}

COLORREF CZaraVisualManager2007::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CZaraMiniFrameWnd* pFrameWnd,
                                                        BOOL bActive)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
    // A floating toolbar's caption uses the inactive colours whatever bActive says. Other mini
    // frames get the same gradient as a docking caption.
    if (zara::IsKindOfClassName(ZaraLookState::MiniFrameBarWindow(pFrameWnd), "CZaraBaseToolBar")) {
        pDC->FillRect(rectCaption, &g_globalData.m_brInactiveCaption);
        return g_globalData.m_clrInactiveCaptionText;
    }
    return look_2007_bars::FillCaptionGradient(pDC, rectCaption, bActive);
}

void CZaraVisualManager2007::OnDrawMiniFrameBorder(CDC* pDC, CZaraMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                                   CRect rectBorderSize)
{
    // The docking library sits above this one, so the mini frame is only declared
    // here; CWnd is its first base, so the pointer is the window's unchanged.
    CWnd* pWnd = reinterpret_cast<CWnd*>(pFrameWnd);
    // Only task pane mini frames get the two rings here, and other mini frames keep the 2003
    // border.
    if (pDC == nullptr || !IsStyleActive() || !zara::IsKindOfClassName(pWnd, "CZaraTaskPaneMiniFrameWnd")) {
        CZaraVisualManager2003::OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
        return;
    }
    look_2007_bars::FillBorderRings(pDC, &m_brFloatingBorder, rectBorder, rectBorderSize);
}

void CZaraVisualManager2007::OnDrawFloatingToolbarBorder(CDC* pDC, CZaraBaseToolBar* pToolBar, CRect rectBorder,
                                                         CRect rectBorderSize)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawFloatingToolbarBorder(pDC, pToolBar, rectBorder, rectBorderSize);
        return;
    }
    // Floating toolbars share the ring painting with the task pane frames, but without a test of
    // the class.
    look_2007_bars::FillBorderRings(pDC, &m_brFloatingBorder, rectBorder, rectBorderSize);
}
