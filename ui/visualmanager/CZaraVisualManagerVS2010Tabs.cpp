// The Visual Studio 2010 look of tab windows, tab areas, docking sliders,
// bar splitters and the MDI status bar: one dotted dark gradient anchored
// to the top-level frame, with tabs drawn over it.

#include "CZaraVisualManagerVS2010.h"

#include "CFrameWnd.h"
#include "CSplitterWnd.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraWorkspace.h"
#include "CZaraWorkspaceServices.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"
#include "ZaraLookFlatTabs.h"
#include "ZaraLookTabQueries.h"

#include <algorithm>

namespace look_vs2010_tabs {

using namespace zara::look::flat_tabs;

// The names run against the screen: OnFillTabsAreaGradient puts band 0, which has the colour
// kGradientTop, at the lower edge and works upwards to kGradientEnd.
const COLORREF kGradientTop = RGB(73, 100, 143);
const COLORREF kGradientEnd = RGB(32, 44, 65);
const COLORREF kPatternDots = RGB(54, 73, 105);
const int kBands = 64;

// One band's colour: per channel (top x (64 - i) + end x i) / 64.
COLORREF BandColor(int i)
{
    // The shift by 6 divides by 64 and so is tied to kBands. Band 0 is exactly (73, 100, 143),
    // band 32 is (52, 72, 104), and the last band, 63, is (32, 44, 66), just short of the end
    // colour.
    auto mix = [i](int a, int b) { return (a * (kBands - i) + b * i) >> 6; };
    return RGB(mix(GetRValue(kGradientTop), GetRValue(kGradientEnd)),
               mix(GetGValue(kGradientTop), GetGValue(kGradientEnd)),
               mix(GetBValue(kGradientTop), GetBValue(kGradientEnd)));
}

}  // namespace look_vs2010_tabs

// Stretches rect to the vertical extent of the shared gradient, in the coordinates of pWnd.
// Windows at different heights in one frame thus get matching slices of the same gradient. Without
// a window or a frame rect comes back unchanged, and the gradient then spans just that rectangle.
CRect CZaraVisualManagerVS2010::FrameHighRect(CWnd* pWnd, CRect rect)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return rect;
    CWnd* pFrame = CZaraWorkspace::GetServices().GetTopLevelFrameOverride();
    if (pFrame == nullptr)
        pFrame = pWnd->GetTopLevelFrame();
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return rect;
    CRect rectFrame;
    pFrame->GetClientRect(rectFrame);
    // The frame's client area is converted to coordinates of pWnd, so its top is negative for a
    // window lying below the frame's top edge. Left and right are not taken over.
    pFrame->MapWindowPoints(pWnd, rectFrame);
    rect.top = rectFrame.top;
    // The height comes from the virtual work area and not from the frame, so resizing the frame
    // does not shift the colours.
    rect.bottom = rectFrame.top + g_globalData.m_rectVirtualWorkArea.Height() + 10;
    return rect;
}

// Paints the slice of the frame-high gradient that falls within rect. pWnd must be the window in
// whose coordinates rect is given, or the bands will not line up with those of its neighbours. A
// null pWnd fits all bands into rect itself.
void CZaraVisualManagerVS2010::OnFillTabsAreaGradient(CDC* pDC, CRect rect, CWnd* pWnd)
{
    using namespace look_vs2010_tabs;
    if (pDC == nullptr)
        return;
    const CRect rectTarget = rect;
    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(rectTarget);
    // The bands reach above and below the target, so the clip cuts them to it.
    pDC->SelectClipRgn(&rgnClip);

    const CRect rectGradient = FrameHighRect(pWnd, rectTarget);

    const int nHeight = rectGradient.Height();
    // A monochrome pattern brush is painted in the DC's text and background colours. One brush
    // therefore serves every band, with only the background colour changing.
    pDC->SetTextColor(kPatternDots);
    for (int i = 0; i < kBands; ++i) {
        // Multiplying before the shift makes the top of each band the bottom of the next, with no
        // gaps from rounding. For a height of 1090, band 0 covers the lowest 17 pixels, band 1 the
        // next 17, and band 63 ends exactly at the top.
        CRect rectBand(rectTarget.left, rectGradient.bottom - ((nHeight * (i + 1)) >> 6), rectTarget.right,
                       rectGradient.bottom - ((nHeight * i) >> 6));
        // Bands are empty when the height is below 64 and some steps round to nothing; bands
        // outside the target are skipped to save the fill.
        if (rectBand.Height() <= 0 || rectBand.bottom < rectTarget.top || rectTarget.bottom < rectBand.top)
            continue;
        pDC->SetBkColor(BandColor(i));
        pDC->FillRect(rectBand, &m_brTabsAreaPattern);
    }
    pDC->SelectClipRgn(nullptr);
}

void CZaraVisualManagerVS2010::OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd)
{
    using namespace look_vs2010_tabs;
    const int nStyle = zara::look::TabStyle(pTabWnd);
    if (pDC == nullptr || !IsColorMode() || zara::look::IsFlatTabStyle(nStyle)) {
        CZaraVisualManagerVS2008::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    // The gradient is for tabs that are neither plain dialog tabs nor of a line style. The others
    // take the dialog background of their parent if they follow the visual manager, and the base
    // look if not.
    if (!IsPlainDialogTabs(pTabWnd) && !IsLineStyle(nStyle))
        OnFillTabsAreaGradient(pDC, rect, zara::look::TabWindow(pTabWnd));
    else if (IsVisualManagerStyle(pTabWnd))
        OnFillDialogBar(pDC, ParentOf(pTabWnd), rect);
    else
        CZaraVisualManagerVS2008::OnEraseTabsArea(pDC, rect, pTabWnd);
}

// Draws the tab's body where it needs one, then its content on top. An inactive tab without
// highlight or colour of its own gets no body, so the area's gradient shows through behind its
// text.
void CZaraVisualManagerVS2010::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                         const CZaraBaseTabWnd* pTabWnd)
{
    using namespace look_vs2010_tabs;
    const int nStyle = zara::look::TabStyle(pTabWnd);
    const BOOL bHighlighted = iTab == zara::look::HotTab(pTabWnd);
    if (pDC == nullptr || !IsColorMode() || IsPlainDialogTabs(pTabWnd) || IsOldStyle(nStyle) ||
        nStyle == zara::look::kTabStyleLeftRightRounded || nStyle == 7 || IsLineStyle(nStyle)) {
        CZaraVisualManagerVS2008::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    const zara::LookTab tab = zara::look::Tab(pTabWnd, iTab);
    // A back colour of -1 means that the tab has none of its own.
    COLORREF clrTab = tab.clrBack;
    const BOOL bOwnColor = clrTab != (COLORREF)-1;
    const BOOL bMDI = IsMDITabs(pTabWnd);
    // With marking switched on, a tab passed as active that is not the window's active tab does
    // not count as part of the active group, and so loses the group highlight.
    BOOL bGroup = AskTabs(zara::LookTabs().pfnIsActiveTabGroup, pTabWnd);
    if (AskTabs(zara::LookTabs().pfnIsActiveTabMarked, pTabWnd) && bIsActive &&
        zara::look::ActiveTab(pTabWnd) != iTab)
        bGroup = FALSE;

    if (bIsActive || bHighlighted || bOwnColor) {
        CPen pen(PS_SOLID, 1, g_globalData.m_clrBarShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        // The VS2005 outline itself, whatever a derived look gives the tab windows.
        TabOutline outline;
        outline.nPoints = CZaraVisualManagerVS2005::CreateAutoHideButtonOutline(
            rectTab, zara::look::TabLocation(pTabWnd) == 1 ? 0x8000 : 0x2000, outline.lpPoints);
        // With no outline points there is no region; the body is then a plain rectangle and the
        // closing Polyline is skipped.
        CRgn rgn;
        if (outline.nPoints > 0)
            rgn.CreatePolygonRgn(outline.lpPoints, outline.nPoints, WINDING);
        const int nSaved = pDC->SaveDC();
        // RGN_AND narrows the clipping already in force, so the tab is not painted outside the
        // area being redrawn.
        if (rgn.GetSafeHandle() != nullptr)
            pDC->SelectClipRgn(&rgn, RGN_AND);

        // A tab's own colour is kept. Otherwise an MDI tab is highlighted only if the option is on
        // and its group is active, and gets the menu background if not; tabs outside MDI are
        // white.
        if (!bOwnColor) {
            if (bMDI)
                clrTab = AskTabs(zara::LookTabs().pfnIsHighlightActiveTabGroup, pTabWnd) && bGroup
                             ? (m_bGradientTabs ? m_clrHighlightDn : m_clrHighlight)
                             : m_clrMenuBackground;
            else
                clrTab = RGB(255, 255, 255);
        }
        CRect rectFill = rectTab;
        if (bIsActive) {
            // The extra pixel at the bottom applies to active MDI tabs only.
            if (bMDI)
                rectFill.bottom++;
            if (!m_bGradientTabs)
                CZaraDrawManager(*pDC).DrawRect(rectFill, clrTab, (COLORREF)-1);
            else if (bMDI)
                CZaraDrawManager(*pDC).FillTwoPartGradient(rectFill, ScaleColorPercent(clrTab, 115),
                                                           RGB(255, 255, 255), clrTab, clrTab, TRUE, 50);
            else
                CZaraDrawManager(*pDC).FillGradient(rectFill, RGB(255, 255, 255), clrTab, TRUE);
        } else {
            // Inactive tabs that are hot or have their own colour come here. tab.clrBack is read
            // again because clrTab may already hold a default. An own colour is paired with its
            // 125 percent shade, and the two ends swap when the tabs are not at location 0.
            COLORREF clrFirst = m_clrTabGradientDark;
            COLORREF clrSecond = tab.clrBack;
            if (clrSecond == (COLORREF)-1)
                clrSecond = m_clrTabGradientLight;
            else
                clrFirst = ScaleColorPercent(clrSecond, 125);
            if (!m_bGradientTabs)
                CZaraDrawManager(*pDC).DrawRect(rectFill, clrSecond, (COLORREF)-1);
            else if (zara::look::TabLocation(pTabWnd) == 0)
                CZaraDrawManager(*pDC).FillGradient(rectFill, clrFirst, clrSecond, TRUE);
            else
                CZaraDrawManager(*pDC).FillGradient(rectFill, clrSecond, clrFirst, TRUE);
        }
        // The outline clip has to go first, since the strip below lies outside rectTab.
        pDC->SelectClipRgn(nullptr);
        // For a rectTab of (10, 5, 90, 25) the strip is (10, 2, 89, 5) at location 0 and (10, 25,
        // 89, 28) otherwise. An active MDI tab gets this strip in place of the outline.
        if (bIsActive && bMDI) {
            // A strip joins the active tab to its page.
            if (zara::look::TabLocation(pTabWnd) == 0)
                pDC->FillSolidRect(CRect(rectTab.left, rectTab.top - 3, rectTab.right - 1, rectTab.top),
                                   RGB(255, 255, 255));
            else
                pDC->FillSolidRect(CRect(rectTab.left, rectTab.bottom, rectTab.right - 1, rectTab.bottom + 3),
                                   clrTab);
        } else if (m_bGradientTabs && outline.nPoints > 0) {
            pDC->Polyline(outline.lpPoints, outline.nPoints);
        }
        pDC->SelectObject(pOldPen);
        pDC->RestoreDC(nSaved);
    }

    // The tab's own text colour wins over everything, then black for the active tab. Outside
    // dialogs the rest are white on the dark gradient, or one of two grays on a back colour of
    // their own, the darker one when hot.
    COLORREF clrText = tab.clrText;
    if (clrText == (COLORREF)-1) {
        if (bIsActive)
            clrText = RGB(0, 0, 0);
        else if (IsDialogTabCtrl(pTabWnd))
            clrText = !bHighlighted ? g_globalData.m_clrBarText
                      : bOwnColor   ? RGB(58, 81, 120)
                                    : g_globalData.m_clrBarLight;
        else
            clrText = !bOwnColor ? RGB(255, 255, 255) : bHighlighted ? RGB(50, 50, 50) : RGB(128, 128, 128);
    }
    // Runs for every tab that was not passed to the base, including those without a body.
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
}

void CZaraVisualManagerVS2010::OnDrawTabCloseButton(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd, int nImage,
                                                    BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled)
{
    using namespace look_vs2010_tabs;
    const int nStyle = zara::look::TabStyle(pTabWnd);
    // These are the same exclusions as in OnDrawTab, so a button gets this look only on a tab that
    // has it too. The fallback is the XP look, called directly.
    if (pDC == nullptr || !IsColorMode() || IsPlainDialogTabs(pTabWnd) || IsLineStyle(nStyle) ||
        IsOldStyle(nStyle) || nStyle == zara::look::kTabStyleLeftRightRounded || nStyle == 7) {
        CZaraVisualManagerXP::OnDrawTabCloseButton(pDC, rect, pTabWnd, nImage, bIsHighlighted, bIsPressed,
                                                   bIsDisabled);
        return;
    }
    rect.DeflateRect(1, 0);
    if (bIsHighlighted)
        pDC->FillRect(rect, bIsPressed ? &m_brHighlight : &m_brPopupButtonPressed);
    // m_nTabCloseButtonState is compared with a tab index. The light glyph is used when the active
    // tab is another one, the button is not highlighted and the tabs are not on a dialog.
    const BOOL bLight = zara::look::ActiveTab(pTabWnd) != m_nTabCloseButtonState && !bIsHighlighted &&
                        !IsDialogTabCtrl(pTabWnd);
    MenuGlyphSet::Draw(pDC, nImage, rect, bLight ? MenuGlyphSet::StateLtGray : MenuGlyphSet::StateBlack);
    if (bIsHighlighted)
        pDC->Draw3dRect(rect, m_clrMenuItemBorder, m_clrMenuItemBorder);
}

void CZaraVisualManagerVS2010::OnEraseTabsButton(CDC* pDC, CRect rect, CWnd* pButton, CZaraBaseTabWnd* pWndTab)
{
    using namespace look_vs2010_tabs;
    BOOL bPushed = FALSE, bHighlighted = FALSE;
    // Both flags are filled in by reference and start as FALSE. The state is read first because
    // the choice between this look and the base depends on it for line styles.
    zara::look::TabButtonState(pButton, bPushed, bHighlighted);
    const int nStyle = zara::look::TabStyle(pWndTab);
    if (pDC == nullptr || !IsColorMode() || zara::look::IsFlatTabStyle(nStyle) ||
        (IsLineStyle(nStyle) && !bPushed && !bHighlighted)) {
        CZaraVisualManagerVS2008::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
        return;
    }
    // A button that is pushed but not highlighted matches neither test and gets only the
    // background. There pButton is passed as the anchor, so its bands meet those of the tab area
    // around it.
    if (bPushed && bHighlighted)
        CZaraDrawManager(*pDC).FillGradient(rect, m_clrCheckedBottom, m_clrCheckedTop, TRUE);
    else if (bHighlighted)
        CZaraDrawManager(*pDC).FillGradient(rect, m_clrHotBottom, m_clrHotTop, TRUE);
    else if (IsPlainDialogTabs(pWndTab))
        OnFillDialogBar(pDC, ParentOf(pWndTab), rect);
    else
        OnFillTabsAreaGradient(pDC, rect, pButton);
}

void CZaraVisualManagerVS2010::OnEraseTabsFrame(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect,
                                                CBrush* pBrush, CPen* pPen)
{
    if (pDC == nullptr || !IsColorMode() || zara::look::IsFlatTabStyle(zara::look::TabStyle(pTabWnd))) {
        CZaraVisualManagerVS2008::OnEraseTabsFrame(pDC, pTabWnd, bVertical, rect, pBrush, pPen);
        return;
    }
    // The frame is filled like the tab area and with the same anchor window, so no seam shows
    // between the two. bVertical, pBrush and pPen matter only to the base.
    OnFillTabsAreaGradient(pDC, rect, zara::look::TabWindow(pTabWnd));
}

BOOL CZaraVisualManagerVS2010::OnFillTabBorder(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr || !IsColorMode() || !look_vs2010_tabs::IsFramedMDITabs(pTabWnd))
        return CZaraVisualManagerVS2008::OnFillTabBorder(pDC, rect, pTabWnd);
    OnFillTabsAreaGradient(pDC, rect, zara::look::TabWindow(pTabWnd));
    return TRUE;
}

// Draws a strip above and one below the tab window in the colour of the active tab, so that tab
// and border read as one piece. The colour is chosen by the same order of tests as for an active
// MDI tab in OnDrawTab and should change along with it.
void CZaraVisualManagerVS2010::OnDrawTabsAreaBorder(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, CRect rect,
                                                    COLORREF clrLine, CPen* pPen)
{
    using namespace look_vs2010_tabs;
    if (pDC == nullptr || !IsColorMode() || !IsFramedMDITabs(pTabWnd)) {
        CZaraVisualManagerVS2008::OnDrawTabsAreaBorder(pDC, pTabWnd, rect, clrLine, pPen);
        return;
    }
    COLORREF clr = zara::look::Tab(pTabWnd, zara::look::ActiveTab(pTabWnd)).clrBack;
    if (clr == (COLORREF)-1)
        clr = AskTabs(zara::LookTabs().pfnIsHighlightActiveTabGroup, pTabWnd) &&
                      AskTabs(zara::LookTabs().pfnIsActiveTabGroup, pTabWnd)
                  ? (m_bGradientTabs ? m_clrHighlightDn : m_clrHighlight)
                  : m_clrMenuBackground;
    // With a rect of (0, 0, 200, 100) and a border size of 3, the strips are (4, 0, 197, 4) and
    // (4, 96, 197, 100).
    const int b = TabBorderSize(pTabWnd);
    CRect rectTop(rect.left + b + 1, rect.top, rect.right - b - 1 + 1, rect.top + b + 1);
    CRect rectBottom(rect.left + b + 1, rect.bottom - b - 1, rect.right - b - 1 + 1, rect.bottom);
    const struct {
        CRect rect;
        DWORD dwFlags;
    } strips[] = {{rectTop, 0x8000}, {rectBottom, 0x2000}};
    for (const auto& strip : strips) {
        TabOutline outline;
        // The outline shapes the ends of each strip. If it gives no points or no region, the strip
        // is filled as a plain rectangle.
        outline.nPoints = CZaraVisualManagerVS2005::CreateAutoHideButtonOutline(strip.rect, strip.dwFlags, outline.lpPoints);
        CRgn rgn;
        if (outline.nPoints > 0 && rgn.CreatePolygonRgn(outline.lpPoints, outline.nPoints, WINDING))
            pDC->SelectClipRgn(&rgn);
        pDC->FillSolidRect(strip.rect, clr);
        // The clip is removed after each strip, as the first one's region would hide the second.
        pDC->SelectClipRgn(nullptr);
    }
}

void CZaraVisualManagerVS2010::OnDrawTabScrollButton(CDC* pDC, CWnd* pButton, CRect rect)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2008::OnDrawTabScrollButton(pDC, pButton, rect);
        return;
    }
    // The resize bar's squares, one every width down the bar.
    const int s = rect.Width();
    // With a width of zero y would not advance and the loop below would not end.
    if (s <= 0)
        return;
    CZaraDrawManager dm(*pDC);
    // A bar of (0, 0, 10, 40) gets squares at y = 0, 10, 20 and 30, the first being (1, 2, 8, 9).
    // A remainder shorter than the width stays empty.
    for (int y = rect.top; y <= rect.bottom - s; y += s)
        dm.DrawRect(CRect(rect.left + 1, y + 2, rect.right - 2, y + s - 1), g_globalData.m_clrBarDkShadow,
                    (COLORREF)-1);
}

void CZaraVisualManagerVS2010::GetTabFrameColors(const CZaraBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                                 COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                                 COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                                 CBrush*& pbrBlack)
{
    // The base fills every output first, because the face colour below is taken from the clrBlack
    // it returns.
    CZaraVisualManagerVS2008::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                                clrLight, pbrFace, pbrBlack);
    if (!IsColorMode() || look_vs2010_tabs::IsDialogTabCtrl(pTabWnd) ||
        zara::look::IsFlatTabStyle(zara::look::TabStyle(pTabWnd)))
        return;
    clrFace = clrBlack;
    // The caller receives a pointer to a brush owned by this object and must not delete it.
    pbrFace = &m_brTabsAreaPattern;
}

// The result is a measure taken from the text margin, not a colour: a margin of 5 gives 8. It is 0
// for anything but framed MDI tabs.
int CZaraVisualManagerVS2010::GetTabHighlightColor(const CZaraBaseTabWnd* pTabWnd)
{
    if (!IsColorMode() || !look_vs2010_tabs::IsFramedMDITabs(pTabWnd))
        return 0;
    // Twice the regular font's text margin, less 2.
    return 2 * g_globalData.m_nTextMargin - 2;
}

int CZaraVisualManagerVS2010::GetTabButtonMargin(const CZaraBaseTabWnd* pTabWnd)
{
    if (!IsColorMode() || !look_vs2010_tabs::IsFramedMDITabs(pTabWnd))
        return 0;
    // One more than the border size, which is also the height of the strips in
    // OnDrawTabsAreaBorder.
    return look_vs2010_tabs::TabBorderSize(pTabWnd) + 1;
}

// Returns a glyph state and not a colour. White suits the dark gradient; -1 is returned where the
// button stands on something else, such as a highlight or a dialog background.
int CZaraVisualManagerVS2010::GetTabFlatStyleColor(const CZaraBaseTabWnd* pTabWnd, CWnd* pButton)
{
    if (!IsColorMode() || pTabWnd == nullptr)
        return -1;
    BOOL bPushed = FALSE, bHighlighted = FALSE;
    zara::look::TabButtonState(pButton, bPushed, bHighlighted);
    if (bHighlighted || look_vs2010_tabs::IsPlainDialogTabs(pTabWnd) ||
        look_vs2010_tabs::IsLineStyle(zara::look::TabStyle(pTabWnd)))
        return -1;
    return MenuGlyphSet::StateWhite;
}

int CZaraVisualManagerVS2010::GetDockingTabsStyle(BOOL /*bDockingBar*/)
{
    return 0;
}

void CZaraVisualManagerVS2010::OnDrawDockingSlider(CDC* pDC, CZaraSlider* pSlider, CRect rect, BOOL bDrawEdge)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2008::OnDrawDockingSlider(pDC, pSlider, rect, bDrawEdge);
        return;
    }
    // With bDrawEdge set no window is passed, so the slider shows the whole gradient within its
    // own rectangle instead of the slice that matches the frame.
    CWnd* pWnd = bDrawEdge ? nullptr : ZaraLookState::BarWindow(ZaraLookState::SliderBar(pSlider));
    OnFillTabsAreaGradient(pDC, rect, pWnd);
}

void CZaraVisualManagerVS2010::OnFillSplitterBackground(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect rect)
{
    CWnd* pSplitter = pSplitterWnd;
    // GetParent needs a live window, so the handle is checked first. Only splitters inside a
    // CZaraControlBar get the gradient, anchored to that bar.
    CWnd* pParent = pSplitter != nullptr && pSplitter->GetSafeHwnd() != nullptr ? pSplitter->GetParent() : nullptr;
    if (pDC == nullptr || !IsColorMode() || !zara::IsKindOfClassName(pParent, "CZaraControlBar")) {
        CZaraVisualManagerVS2008::OnFillSplitterBackground(pDC, pSplitterWnd, rect);
        return;
    }
    OnFillTabsAreaGradient(pDC, rect, pParent);
}

BOOL CZaraVisualManagerVS2010::OnDrawStatusBarBackground(CDC* pDC, CZaraStatusBar* pBar, CRect rect)
{
    // An MDI main frame: its client window anchors the gradient.
    CWnd* pMainWnd = AfxGetMainWnd();
    // The search covers direct children of the main window. A frame without an MDI client ends up
    // with the base look.
    const HWND hwndClient = pMainWnd != nullptr && pMainWnd->GetSafeHwnd() != nullptr
                                ? ::FindWindowEx(pMainWnd->GetSafeHwnd(), nullptr, _T("MDIClient"), nullptr)
                                : nullptr;
    if (pDC == nullptr || !IsColorMode() || hwndClient == nullptr)
        return CZaraVisualManagerVS2008::OnDrawStatusBarBackground(pDC, pBar, rect);
    // FromHandle may return a temporary object, so the pointer is used for this call only and must
    // not be stored.
    OnFillTabsAreaGradient(pDC, rect, CWnd::FromHandle(hwndClient));
    return TRUE;
}

COLORREF CZaraVisualManagerVS2010::GetStatusBarBackgroundColor(CZaraStatusBar* pBar)
{
    // This is the colour of band 0, at the lower end of the gradient.
    return IsColorMode() ? look_vs2010_tabs::kGradientTop : CZaraVisualManagerVS2008::GetStatusBarBackgroundColor(pBar);
}

COLORREF CZaraVisualManagerVS2010::GetStatusBarPaneTextColor(CZaraStatusBar* pBar, CZaraStatusBarPaneInfo* pPane)
{
    if (!IsColorMode())
        return CZaraVisualManagerVS2008::GetStatusBarPaneTextColor(pBar, pPane);
    // A pane's own colour is returned even when the pane is disabled; gray and white are only the
    // defaults.
    const COLORREF clrOwn = zara::look::StatusPaneTextColor(pBar, pPane);
    if (clrOwn != (COLORREF)-1)
        return clrOwn;
    const UINT kPaneDisabled = 0x04000000;
    return (zara::look::StatusPaneStyle(pBar, pPane) & kPaneDisabled) != 0 ? g_globalData.m_clrGrayedText
                                                                           : RGB(255, 255, 255);
}
