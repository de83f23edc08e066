// The Office 2007 look: tab windows (tab area, tabs, their backgrounds and
// text, the overlap of neighbouring tabs, the scroll and close buttons and
// the frame colours).

#include "CZaraVisualManager2007.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookQueries.h"
#include "ZaraLookTabQueries.h"

namespace look_2007_tabs {

using namespace zara::look;

// Paints the tabs of a tab window, and the buttons beside them, from the style's images and
// colours. Each painting method first sorts the tab window by its style, its dialog role and any
// tab colours of its own; whatever the loaded style does not cover goes to the base look. What
// remains is either a flat tab, drawn with m_ctrlTabFlat, or a 3D tab, drawn with m_ctrlTab3D.
// Both are pairs, with index 0 for tabs on top and 1 for tabs at the bottom. A colour of -1 means
// "not set" throughout and leads to the next fallback.
BOOL IsStyle4To7(int nStyle)
{
    return nStyle >= kTabStyleNotebook && nStyle <= 7;
}

BOOL IsStyle8Or10(int nStyle)
{
    return nStyle == kTabStyleDivider || nStyle == kTabStyleUnderline;
}

// Some tab has a background colour of its own.
BOOL HasOwnTabColors(const CZaraBaseTabWnd* pTabWnd)
{
    if (pTabWnd == nullptr || zara::LookTabs().pfnTab == nullptr)
        return FALSE;
    // There is no tab count to ask for: the loop relies on pfnTab returning FALSE for the first
    // index past the last tab. One tab with a back colour is enough to hand the whole window to
    // the base look.
    for (int i = 0;; i++) {
        zara::LookTab tab;
        if (!zara::LookTabs().pfnTab(pTabWnd, i, tab))
            break;
        if (tab.clrBack != (COLORREF)-1)
            return TRUE;
    }
    return FALSE;
}

BOOL IsDialogTabCtrl(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Ask(zara::LookTabs().pfnIsDialogTabCtrl, FALSE, p);
}

BOOL IsVisualManagerStyle(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Ask(zara::LookTabs().pfnIsVisualManagerStyle, FALSE, p);
}

// The tab control of a property sheet that keeps the dialog's look.
BOOL IsPlainDialogTabs(const CZaraBaseTabWnd* p)
{
    return IsDialogTabCtrl(p) && !IsVisualManagerStyle(p);
}

BOOL IsBottom(const CZaraBaseTabWnd* p)
{
    // Location 0 means the tabs lie at the bottom; any other value is treated as top.
    return TabLocation(p) == 0;
}

int TabsHeight(const CZaraBaseTabWnd* p)
{
    return p != nullptr ? Ask(zara::LookTabs().pfnTabsHeight, 0, p) : 0;
}

}  // namespace look_2007_tabs

void CZaraVisualManager2007::OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd)
{
    using namespace look_2007_tabs;
    const int nStyle = TabStyle(pTabWnd);
    // Every dialog tab control leaves here, even one that follows the visual manager. OnFillTab is
    // narrower and turns away just the plain ones.
    if (pDC == nullptr || !IsStyleActive() || IsDialogTabCtrl(pTabWnd) || IsStyle4To7(nStyle) ||
        IsStyle8Or10(nStyle) || HasOwnTabColors(pTabWnd)) {
        CZaraVisualManager2003::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    const BOOL bBottom = IsBottom(pTabWnd);
    if (zara::look::IsFlatTabStyle(nStyle)) {
        // Image 0 of the flat renderer is the empty tab area; OnDrawTab takes images 1 and 2 of
        // the same renderer for the tabs themselves.
        m_ctrlTabFlat[bBottom ? 1 : 0].Draw(pDC, rect, 0);
        return;
    }
    // The dark colour lies on the window's outer edge.
    CZaraDrawManager dm(*pDC);
    if (bBottom)
        dm.FillGradient(rect, m_clrDockGradientStart, m_clrDockGradientEnd, TRUE);
    else
        dm.FillGradient(rect, m_clrDockGradientEnd, m_clrDockGradientStart, TRUE);
}

// Maps a tab's state to an image of m_ctrlTab3D. With bNewStyle: inactive 0, inactive hot 1,
// active 3, active hot 4. Without it each index is one lower, so an inactive tab that is not hot
// gives -1, which callers must not pass on to Draw.
int CZaraVisualManager2007::GetTabImageIndex(BOOL bActive, BOOL bHot, BOOL bNewStyle)
{
    const int nBase = bActive ? (bNewStyle ? 3 : 2) : (bNewStyle ? 0 : -1);
    return nBase + (bHot ? 1 : 0);
}

void CZaraVisualManager2007::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                       const CZaraBaseTabWnd* pTabWnd)
{
    using namespace look_2007_tabs;
    const int nStyle = TabStyle(pTabWnd);
    if (pDC == nullptr || !IsStyleActive() || IsPlainDialogTabs(pTabWnd) || zara::look::IsFlatTabStyle(nStyle) ||
        IsStyle4To7(nStyle) || IsStyle8Or10(nStyle) || HasOwnTabColors(pTabWnd)) {
        CZaraVisualManager2003::OnFillTab(pDC, rectFill, pbrFill, iTab, bIsActive, pTabWnd);
        return;
    }
    const BOOL bHot = iTab == HotTab(pTabWnd);
    const int nImage = GetTabImageIndex(bIsActive, bHot, m_nType >= 20);
    // -1 arises for an inactive, not hot tab when m_nType is below 20; the background already
    // there then stays visible.
    if (nImage < 0)
        return;
    m_ctrlTab3D[IsBottom(pTabWnd) ? 1 : 0].Draw(pDC, rectFill, nImage);
}

void CZaraVisualManager2007::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                       const CZaraBaseTabWnd* pTabWnd)
{
    using namespace look_2007_tabs;
    const int nStyle = TabStyle(pTabWnd);
    // Unlike OnFillTab, flat styles and plain dialog tabs stay here; both have branches of their
    // own below.
    if (pDC == nullptr || !IsStyleActive() || IsStyle4To7(nStyle) || IsStyle8Or10(nStyle) ||
        HasOwnTabColors(pTabWnd)) {
        CZaraVisualManager2003::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    const BOOL bHot = iTab == HotTab(pTabWnd);
    const BOOL bBottom = IsBottom(pTabWnd);
    COLORREF clrText = Tab(pTabWnd, iTab).clrText;
    const int h = rectTab.Height();

    if (!zara::look::IsFlatTabStyle(nStyle)) {
        if (clrText == (COLORREF)-1)
            clrText = bIsActive ? m_clrTab3DTextActive : (bHot ? m_clrTab3DTextHighlighted : m_clrTab3DTextInactive);
        // Passing TRUE keeps the index at 0 or above, so no check for -1 is needed before drawing.
        m_ctrlTab3D[bBottom ? 1 : 0].Draw(pDC, rectTab, GetTabImageIndex(bIsActive, bHot, TRUE));
        // For a dialog's tab control this replaces whatever was chosen above, including a text
        // colour set on the tab itself.
        if (IsDialogTabCtrl(pTabWnd)) {
            CWnd* pWnd = TabWindow(pTabWnd);
            clrText = IsVisualManagerStyle(pTabWnd) ? GetDialogTextColor(pWnd != nullptr ? pWnd->GetParent() : nullptr)
                                                    : g_globalData.m_clrBtnText;
        }
        OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
        return;
    }

    // A flat tab: its right side slants over the tab's height.
    const int L = rectTab.left, T = rectTab.top, R = rectTab.right, B = rectTab.bottom;
    // The outline serves as clip region and gives the tab its slanted right side. For a top tab
    // with L=0, T=0, R=100, B=20 (h=20) the points are (0,21), (0,0), (81,0) and (101,21). The
    // slant runs one pixel right of the outer line drawn below, from (80,0) to (100,20), because a
    // region leaves out its right and bottom edges. At the bottom the shape is mirrored, wide at T
    // and narrow at B.
    POINT pts[4];
    CRect rectImage = rectTab;
    if (!bBottom) {
        pts[0] = {L, B + 1};
        pts[1] = {L, T};
        pts[2] = {R - h + 1, T};
        pts[3] = {R + 1, B + 1};
    } else {
        pts[0] = {L, B + 2};
        pts[1] = {L, T};
        pts[2] = {R + 1, T};
        pts[3] = {R - h, B + 2};
        rectImage = CRect(L, T + 1, R, B + 1);
    }
    // The saved state brings back the caller's clip region after drawing. RGN_AND narrows that
    // region instead of replacing it, so a partly hidden tab does not paint outside the area the
    // caller allowed.
    const int nSaved = pDC->SaveDC();
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 4, WINDING);
    pDC->SelectClipRgn(&rgn, RGN_AND);
    m_ctrlTabFlat[bBottom ? 1 : 0].Draw(pDC, rectImage, bIsActive || bHot ? 2 : 1);
    // The pens distinguish active from inactive only; a hot inactive tab gets the active image but
    // keeps the inactive outline.
    const int n = bIsActive ? 1 : 0;
    CPen* pOldPen = pDC->SelectObject(&m_penTabFlatOuter[n]);
    if (!bBottom) {
        pDC->MoveTo(R - h, T);
        pDC->LineTo(R, B);
        pDC->SelectObject(&m_penTabFlatInner[n]);
        pDC->MoveTo(R - h, T + 1);
        pDC->LineTo(R - 1, B);
    } else {
        pDC->MoveTo(R + 1, T);
        pDC->LineTo(R - h, B + 1);
        pDC->SelectObject(&m_penTabFlatInner[n]);
        pDC->MoveTo(R - 1, T + 1);
        pDC->LineTo(R - h, B);
    }
    // The member pens must leave the DC before it goes back to the caller, as a pen cannot be
    // deleted while it is selected.
    pDC->SelectObject(pOldPen);
    pDC->SelectClipRgn(nullptr);
    pDC->RestoreDC(nSaved);

    // Order of choice: the tab's own colour, the style's colour for its state, then the bar text
    // colour if the style sets none.
    if (clrText == (COLORREF)-1)
        clrText = bIsActive ? m_clrTabFlatTextActive : (bHot ? m_clrTabFlatTextHighlighted : m_clrTabFlatTextInactive);
    if (clrText == (COLORREF)-1)
        clrText = g_globalData.m_clrBarText;
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    // Keeps the content off the slant by giving up half its width: a 20 pixel high tab loses 10
    // pixels on the right.
    if (!bBottom)
        rectTab.right -= h / 2;
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
    pDC->SetTextColor(clrOld);
}

void CZaraVisualManager2007::OnEraseTabsButton(CDC* pDC, CRect rect, CWnd* pButton, CZaraBaseTabWnd* pWndTab)
{
    using namespace look_2007_tabs;
    BOOL bPushed = FALSE, bHighlighted = FALSE;
    zara::look::TabButtonState(pButton, bPushed, bHighlighted);
    const int nStyle = TabStyle(pWndTab);
    CWnd* pTabWindow = TabWindow(pWndTab);
    // A button that is not highlighted goes to the base look, even when it is pushed, so the code
    // below deals with highlighted buttons only.
    if (pDC == nullptr || !IsStyleActive() || !zara::IsKindOfClassName(pTabWindow, "CZaraTabWnd") ||
        IsPlainDialogTabs(pWndTab) || zara::look::IsFlatTabStyle(nStyle) || IsStyle4To7(nStyle) ||
        HasOwnTabColors(pWndTab) || !bHighlighted) {
        CZaraVisualManager2003::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
        return;
    }
    // The button shows the tab area's background behind its own.
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rect);
    // The area drawn next is much larger than the button; the clip keeps it inside the button's
    // rectangle.
    pDC->SelectClipRgn(&rgn);
    CRect rectArea;
    pTabWindow->GetClientRect(rectArea);
    const CRect rectTabs = Ask(zara::LookTabs().pfnTabsArea, CRect(), (const CZaraBaseTabWnd*)pWndTab);
    // Stretches the strip to the window's outer edge: from the tabs' top to the client bottom, or
    // from the client top to the tabs' bottom. The gradient then spans the whole strip, not just
    // the button.
    if (IsBottom(pWndTab))
        rectArea.top = rectTabs.top;
    else
        rectArea.bottom = rectTabs.bottom;
    // The DC is the button's, so the strip is converted from the tab window's coordinates to the
    // button's. Without this the gradient would start at the button's corner and not match its
    // surroundings.
    if (pButton != nullptr && pButton->GetSafeHwnd() != nullptr)
        pTabWindow->MapWindowPoints(pButton, rectArea);
    OnEraseTabsArea(pDC, rectArea, pWndTab);
    pDC->SelectClipRgn(nullptr);
    m_ctrlToolBarBtn.Draw(pDC, rect, bPushed && bHighlighted ? 2 : 1);
}

void CZaraVisualManager2007::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CWnd* pButton, UINT uiState,
                                                    CZaraBaseTabWnd* pWndTab)
{
    if (pDC == nullptr)
        return;
    if (!IsStyleActive())
        CZaraVisualManager2003::OnDrawTabsButtonBorder(pDC, rect, pButton, uiState, pWndTab);
    BOOL bPushed = FALSE, bHighlighted = FALSE;
    zara::look::TabButtonState(pButton, bPushed, bHighlighted);
    if (bPushed || bHighlighted)
        pDC->Draw3dRect(rect, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarDkShadow);
}

void CZaraVisualManager2007::OnDrawTabCloseButton(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd, int nImage,
                                                  BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled)
{
    using namespace look_2007_tabs;
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManagerXP::OnDrawTabCloseButton(pDC, rect, pTabWnd, nImage, bIsHighlighted, bIsPressed,
                                                   bIsDisabled);
        return;
    }
    // Starting state of the glyph; a highlighted button keeps it, and the light grey variant below
    // applies only without highlight.
    int nState = IsPlainDialogTabs(pTabWnd) ? MenuGlyphSet::StateBlack2 : MenuGlyphSet::StateBlack;
    if (bIsHighlighted) {
        OnFillHighlightedArea(pDC, rect, bIsPressed ? &m_brHighlightDn : &m_brHighlight, nullptr);
    } else {
        const int nStyle = TabStyle(pTabWnd);
        // These styles draw image 5 whatever nImage asks for, in a state chosen to suit the bar
        // face colour.
        if (IsStyle8Or10(nStyle)) {
            MenuGlyphSet::Draw(pDC, 5, rect, MenuGlyphSet::StateForColor(g_globalData.m_clrBarFace, TRUE));
            return;
        }
        // The member is used as the index of the tab that carries the button, so it must be set
        // before this call.
        const int iTab = m_nTabCloseButtonState;
        const BOOL bActive = iTab == ActiveTab(pTabWnd);
        COLORREF clr = GetTabTextColor(pTabWnd, iTab, bActive);
        // In flat styles the style's colour wins even over a text colour set on the tab.
        if (zara::look::IsFlatTabStyle(nStyle))
            clr = bActive ? m_clrTabFlatTextActive : m_clrTabFlatTextInactive;
        if (clr == (COLORREF)-1)
            clr = g_globalData.m_clrBarText;
        // A light text colour implies a dark tab, so the glyph turns light grey. All three parts
        // must exceed 100: RGB(200, 200, 200) qualifies, RGB(200, 200, 80) does not.
        if (GetRValue(clr) > 100 && GetGValue(clr) > 100 && GetBValue(clr) > 100)
            nState = MenuGlyphSet::StateLtGray;
    }
    MenuGlyphSet::Draw(pDC, nImage, rect, nState);
    // Drawn after the fill and the glyph so that neither covers the frame.
    if (bIsHighlighted)
        pDC->Draw3dRect(rect, m_clrMenuItemBorder, m_clrMenuItemBorder);
}

void CZaraVisualManager2007::GetTabFrameColors(const CZaraBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                               COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                               COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                               CBrush*& pbrBlack)
{
    // The base look fills every output first; the style then replaces single colours. The two
    // brushes stay as the base look set them.
    CZaraVisualManager2003::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                              clrLight, pbrFace, pbrBlack);
    if (!IsStyleActive() || look_2007_tabs::IsPlainDialogTabs(pTabWnd))
        return;
    const BOOL bFlat = zara::look::IsFlatTabStyle(zara::look::TabStyle(pTabWnd));
    // Takes a style colour only if the document supplied one; CLR_DEFAULT and -1 both leave the
    // base look's value in place.
    auto take = [](COLORREF& clr, COLORREF clrStyle) {
        if (clrStyle != CLR_DEFAULT && clrStyle != (COLORREF)-1)
            clr = clrStyle;
    };
    take(clrFace, bFlat ? m_clrTabFlatFace : m_clrTab3DFace);
    take(clrBlack, bFlat ? m_clrTabFlatBlack : m_clrTab3DBlack);
    take(clrDark, bFlat ? m_clrTabFlatDark : m_clrTab3DDark);
    take(clrDarkShadow, bFlat ? m_clrTabFlatDarkShadow : m_clrTab3DDarkShadow);
    take(clrLight, bFlat ? m_clrTabFlatLight : m_clrTab3DLight);
    take(clrHighlight, bFlat ? m_clrTabFlatHighlight : m_clrTab3DHighlight);
}

BOOL CZaraVisualManager2007::OnFillTabBorder(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd)
{
    using namespace look_2007_tabs;
    const int nStyle = TabStyle(pTabWnd);
    if (pDC == nullptr || !IsStyleActive() || IsDialogTabCtrl(pTabWnd) || IsStyle4To7(nStyle) ||
        HasOwnTabColors(pTabWnd))
        return CZaraVisualManager2003::OnFillTabBorder(pDC, rect, pTabWnd);
    // FALSE tells the caller that nothing was painted; flat styles paint the border area and
    // return TRUE.
    if (!zara::look::IsFlatTabStyle(nStyle))
        return FALSE;
    pDC->FillRect(rect, &g_globalData.m_brWindow);
    if (!IsBottom(pTabWnd)) {
        // The line lies just below the tabs: with rect.top 0 and tabs 24 pixels high, y is 25.
        const int y = rect.top + 1 + TabsHeight(pTabWnd);
        CPen pen(PS_SOLID, 1, m_clrTabFlatBlack);
        CPen* pOld = pDC->SelectObject(&pen);
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right, y);
        // The pen is a local object and must be deselected before it is destroyed at the end of
        // the block.
        pDC->SelectObject(pOld);
    }
    return TRUE;
}

// Returns -1 when the style has no say, and callers must then supply a colour, as
// OnDrawTabCloseButton does with the bar text colour. A text colour set on the tab comes before
// the style's.
COLORREF CZaraVisualManager2007::GetTabTextColor(const CZaraBaseTabWnd* pTabWnd, int iTab, BOOL bIsActive)
{
    using namespace look_2007_tabs;
    const int nStyle = TabStyle(pTabWnd);
    if (!IsStyleActive() || IsPlainDialogTabs(pTabWnd) || IsStyle8Or10(nStyle))
        return (COLORREF)-1;
    const zara::LookTab tab = Tab(pTabWnd, iTab);
    if (tab.clrText != (COLORREF)-1)
        return tab.clrText;
    // A tab with its own back colour gets no style text colour, since that was chosen to go with
    // the style's tab images.
    if (nStyle != kTabStyleNotebook && tab.clrBack == (COLORREF)-1)
        return bIsActive ? m_clrTabTextActive : m_clrTabTextInactive;
    return (COLORREF)-1;
}

int CZaraVisualManager2007::GetTabOverlap(const CZaraBaseTabWnd* pTabWnd)
{
    using namespace look_2007_tabs;
    if (!IsStyleActive())
        return 0;
    const int nStyle = TabStyle(pTabWnd);
    const BOOL bFlat = zara::look::IsFlatTabStyle(nStyle);
    // The top renderer stands for both positions, so bottom tabs overlap by the same amount.
    CZaraControlRenderer& renderer = bFlat ? m_ctrlTabFlat[0] : m_ctrlTab3D[0];
    if (IsStyle4To7(nStyle) || HasOwnTabColors(pTabWnd) || !renderer.IsValid())
        return 0;
    // Lets the next tab reach into the slant, which is as wide as the tab is high: 24 pixel high
    // tabs overlap by 10.
    if (bFlat)
        return TabsHeight(pTabWnd) / 2 - 2;
    // Half of the image's right side part, rounded down: a side of 9 pixels gives an overlap of 4.
    return renderer.GetParams().Sides.right / 2;
}
