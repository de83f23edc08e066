// The gradient look's outlook bar, captions, status bar, tasks pane, alert
// windows, smart-docking colours and two-state items.

#include "CZaraVisualManager2003.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookFlatTabs.h"
#include "ZaraLookTabQueries.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"
#include "ZaraLookTabsTable.h"
#include "ZaraColorMath.h"

#include <algorithm>

namespace look_2003_panes {

// Top colour first.
void FillVertical(CDC* pDC, const CRect& rect, COLORREF clrTop, COLORREF clrBottom)
{
    CZaraDrawManager(*pDC).FillGradient(rect, clrBottom, clrTop, TRUE);
}

void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
}

}  // namespace look_2003_panes

// ---- outlook bar and captions

void CZaraVisualManager2003::OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted,
                                                     BOOL bIsPressed, COLORREF& clrText)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
        return;
    }
    // The idle colours are set first and replaced by state. The test for both flags must come
    // before the single ones, since either of those would match as well. A button that is pressed
    // but not under the mouse gets the pressed gradient upside down. clrText is an output and is
    // set for each of these states.
    COLORREF clrTop = m_clrDockGradientEnd, clrBottom = m_clrDockGradientStart;
    if (bIsHighlighted && bIsPressed) {
        clrTop = m_clrPressedTop;
        clrBottom = m_clrPressedBottom;
    } else if (bIsPressed) {
        clrTop = m_clrPressedBottom;
        clrBottom = m_clrPressedTop;
    } else if (bIsHighlighted) {
        clrTop = m_clrHotTop;
        clrBottom = m_clrHotBottom;
    }
    look_2003_panes::FillVertical(pDC, rect, clrTop, clrBottom);
    clrText = ::GetSysColor(COLOR_BTNTEXT);
}

COLORREF CZaraVisualManager2003::OnFillOutlookBarButton(CDC* pDC, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted,
                                                        BOOL bOnCaption)
{
    const COLORREF clrText =
        CZaraVisualManagerXP::OnFillOutlookBarButton(pDC, rect, bIsPressed, bIsHighlighted, bOnCaption);
    // The XP look has already painted the button. All that changes here is the text colour, and
    // only for an idle button on a caption in full colour; otherwise the XP look's colour is
    // passed on.
    if (IsLowColor() || bIsPressed || bIsHighlighted || !bOnCaption)
        return clrText;
    return g_globalData.m_clrBarHilite;
}

void CZaraVisualManager2003::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                           BOOL bIsPressed)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
        return;
    }
    pDC->Draw3dRect(rectBtn, ::GetSysColor(COLOR_BTNHILIGHT), m_clrGripper);
}

void CZaraVisualManager2003::OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnDrawOutlookBarSplitter(pDC, rectSplitter);
        return;
    }
    look_2003_panes::FillVertical(pDC, rectSplitter, m_clrCaptionBarTop, m_clrCaptionBarBottom);
    // Ten dots across the middle.
    const int nStep = rectSplitter.Height() - 3;
    // A splitter 9 high gives a step of 6 and dots 3 wide, so ten dots take 60 pixels and start 30
    // left of the centre. With a height of 4 or less the dot size comes out as 0 or negative, and
    // only the gradient is drawn.
    const int nSide = nStep / 2;
    if (nSide <= 0)
        return;
    int x = rectSplitter.CenterPoint().x - nStep * 10 / 2;
    const int y = rectSplitter.top + 2;
    for (int i = 0; i < 10; ++i, x += nStep) {
        // The light square goes down first, one pixel lower and further right. The gripper square
        // then covers most of it, leaving a light edge at its right and bottom.
        pDC->FillSolidRect(x + 1, y + 1, nSide, nSide, ::GetSysColor(COLOR_BTNHILIGHT));
        pDC->FillSolidRect(x, y, nSide, nSide, m_clrGripper);
    }
}

void CZaraVisualManager2003::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnFillOutlookBarCaption(pDC, rectCaption, clrText);
        return;
    }
    look_2003_panes::FillVertical(pDC, rectCaption, m_clrCaptionBarTop, m_clrCaptionBarBottom);
    clrText = g_globalData.m_clrBarHilite;
}

void CZaraVisualManager2003::OnDrawCaptionBarBorder(CDC* pDC, CZaraCaptionBar* pBar, CRect rect,
                                                    COLORREF clrBarBorder, BOOL bFlatBorder)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnDrawCaptionBarBorder(pDC, pBar, rect, clrBarBorder, bFlatBorder);
        return;
    }
    // A colour of -1 means the bar has none of its own, and a face brush is used instead, chosen
    // by whether the bar sits in dialog colours.
    if (clrBarBorder != (COLORREF)-1)
        pDC->FillSolidRect(rect, clrBarBorder);
    else {
        // The cast does not adjust the pointer, so it relies on the CZaraBaseControlBar part lying
        // at the start of a CZaraCaptionBar.
        const BOOL bDialog = ZaraLookState::IsInDialogColors(reinterpret_cast<CZaraBaseControlBar*>(pBar));
        pDC->FillRect(rect, bDialog ? &g_globalData.m_brBtnFace : &g_globalData.m_brBarFace);
    }
    // The raised frame lies inside the area just filled, so it has to be drawn after the fill.
    if (!bFlatBorder)
        pDC->Draw3dRect(rect, m_clrDockGradientEnd, m_clrToolbarEdge);
}

COLORREF CZaraVisualManager2003::OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive,
                                                  CRect rectCaption, CRect rectButtons)
{
    if (IsLowColor())
        return CZaraVisualManagerXP::OnFillBarCaption(pDC, pBar, bActive, rectCaption, rectButtons);
    // A null pDC only skips the painting; the caller still gets the caption's text colour.
    if (pDC != nullptr)
        look_2003_panes::FillVertical(pDC, rectCaption, bActive ? m_clrHotTop : m_clrToolbarLight,
                                      bActive ? m_clrHotBottom : m_clrToolbarDark);
    return g_globalData.m_clrBarText;
}

// ---- status bar

void CZaraVisualManager2003::OnDrawStatusBarPaneBorder(CDC* pDC, CZaraStatusBar* pBar, CRect rectPane, UINT uiID,
                                                       UINT nStyle)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnDrawStatusBarPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
        return;
    }
    const BOOL bThemed = m_hThemeStatusBar != nullptr;
    // The XP look's border is left out only when the themed status bar is switched on and its
    // theme is open. With the theme open but the switch off, both are drawn and the theme's part
    // goes on top. SBPS_NOBORDERS holds back the theme's part alone; the XP look gets the style
    // and can judge it for itself.
    if (!(m_bThemedStatusBar && bThemed))
        CZaraVisualManagerXP::OnDrawStatusBarPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
    if (bThemed && (nStyle & SBPS_NOBORDERS) == 0)
        DrawThemePart(m_hThemeStatusBar, pDC, 1, 0, rectPane);
}

void CZaraVisualManager2003::OnDrawStatusBarSizeBox(CDC* pDC, CZaraStatusBar* pBar, CRect rectSizeBox)
{
    if (pDC == nullptr)
        return;
    // Right-to-left layout takes state 2 of the part, left-to-right state 1. Without the theme, or
    // when it cannot draw, the box comes from the default look and not from the XP look.
    if (!IsLowColor() && m_hThemeScrollBar != nullptr &&
        DrawThemePart(m_hThemeScrollBar, pDC, 10, g_globalData.m_bIsRTL ? 2 : 1, rectSizeBox))
        return;
    CZaraVisualManager::OnDrawStatusBarSizeBox(pDC, pBar, rectSizeBox);
}

// ---- tasks pane

BOOL CZaraVisualManager2003::OnFillTasksPaneBackground(CDC* pDC, CRect rect)
{
    if (IsLowColor())
        return CZaraVisualManager::OnFillTasksPaneBackground(pDC, rect);
    if (pDC == nullptr)
        return FALSE;
    look_2003_panes::FillVertical(pDC, rect, m_clrTaskPaneTop, m_clrTaskPaneBottom);
    return TRUE;
}

void CZaraVisualManager2003::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnFillTasksGroupInterior(pDC, rect, bSpecial);
        return;
    }
    // A special group reuses its caption colours, but where the caption runs from left to right,
    // the interior runs from top to bottom and begins with the caption's right-hand colour.
    if (bSpecial)
        look_2003_panes::FillVertical(pDC, rect, m_clrSpecialTaskCaptionRight, m_clrSpecialTaskCaptionLeft);
    else
        look_2003_panes::FillVertical(pDC, rect, m_clrTaskGroupTop, m_clrTaskGroupBottom);
}

void CZaraVisualManager2003::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL /*bSpecial*/, BOOL /*bNoTitle*/)
{
    if (pDC == nullptr)
        return;
    CPen* pOldPen = pDC->SelectObject(&m_penTaskGroupBorder);
    // One continuous path around the inside of rect. LineTo leaves out its end pixel, but the next
    // stroke starts there, and the last one ends on the pixel where the path began, so the frame
    // has no gaps.
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.top);
    pDC->SelectObject(pOldPen);
}

void CZaraVisualManager2003::OnDrawScrollButtons(CDC* pDC, const CRect& rect, int nBorderSize, int iImage,
                                                 BOOL bHilited)
{
    if (pDC == nullptr)
        return;
    CRect rectFill = rect;
    // The bar face is painted nBorderSize pixels further up than the button, so the strip above it
    // is cleared as well. The highlight and the frame below keep to the button itself.
    rectFill.top -= nBorderSize;
    pDC->FillRect(rectFill, &g_globalData.m_brBarFace);
    if (bHilited) {
        // The menu item highlight may be unset, marked by -1, and the general highlight colour
        // then takes its place. In low colour both are overruled by the window colour.
        COLORREF clr = m_clrMenuItemHighlight != (COLORREF)-1 ? m_clrMenuItemHighlight : m_clrHighlight;
        if (IsLowColor())
            clr = ::GetSysColor(COLOR_WINDOW);
        pDC->FillSolidRect(rect, clr);
        look_2003_panes::Frame(pDC, rect, m_clrMenuItemBorder);
    } else
        look_2003_panes::Frame(pDC, rect, g_globalData.m_clrBarShadow);
    MenuGlyphSet::Draw(pDC, iImage, rect, MenuGlyphSet::StateBlack);
}

// ---- alert windows

BOOL CZaraVisualManager2003::OnFillPopupWindowBackground(CDC* pDC, CRect rect)
{
    if (IsLowColor())
        return CZaraVisualManagerXP::OnFillPopupWindowBackground(pDC, rect);
    if (pDC == nullptr)
        return FALSE;
    look_2003_panes::FillVertical(pDC, rect, m_clrDockGradientEnd, m_clrDockGradientStart);
    return TRUE;
}

void CZaraVisualManager2003::OnDrawPopupWindowBorder(CDC* pDC, CRect rect)
{
    if (pDC != nullptr)
        look_2003_panes::Frame(pDC, rect, m_clrMenuItemBorder);
}

COLORREF CZaraVisualManager2003::GetPopupWindowBorderColor()
{
    return m_clrMenuItemBorder;
}

void CZaraVisualManager2003::OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CZaraPopupWindow* /*pPopupWnd*/,
                                                            int nCornerRadius)
{
    if (pDC == nullptr)
        return;
    CPen pen(PS_SOLID, 1, m_clrMenuItemBorder);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // RoundRect fills its inside with the current brush, so the null brush is needed to keep the
    // window's content from being painted over.
    CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(rect, CPoint(nCornerRadius + 1, nCornerRadius + 1));
    // The brush and the pen are put back before the local pen is destroyed; a pen must not be
    // deleted while it is still selected into a device context.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

COLORREF CZaraVisualManager2003::GetPopupWindowCaptionTextColor(CZaraPopupWindow* pPopupWnd, BOOL bActive)
{
    if (IsLowColor())
        return CZaraVisualManager::GetPopupWindowCaptionTextColor(pPopupWnd, bActive);
    return g_globalData.m_clrBarText;
}

BOOL CZaraVisualManager2003::OnErasePopupWindowButton(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton)
{
    // Low colour never builds the gradient colours.
    if (IsLowColor())
        return CZaraVisualManagerXP::OnErasePopupWindowButton(pDC, rect, pButton);
    if (pDC == nullptr)
        return FALSE;
    const BOOL bPushed = zara::look::IsPopupButtonPushed(pButton);
    const BOOL bHot = zara::look::IsPopupButtonHot(pButton);
    // Pushed and hot together give the pressed colour, one of them alone the highlight colour.
    // With neither, the parent's background is drawn so that the button blends in. The two colours
    // each have a fallback for the unset value -1.
    if (bPushed && bHot)
        pDC->FillSolidRect(rect, m_clrPressedTop != (COLORREF)-1 ? m_clrPressedTop : m_clrHighlightDn);
    else if (bPushed || bHot)
        pDC->FillSolidRect(rect, m_clrMenuItemHighlight != (COLORREF)-1 ? m_clrMenuItemHighlight : m_clrHighlight);
    else if (CWnd* pWnd = zara::look::PopupButtonWnd(pButton))
        g_globalData.DrawParentBackground(pWnd, pDC);
    return TRUE;
}

void CZaraVisualManager2003::OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton)
{
    // Uses the same two states as OnErasePopupWindowButton, so a button is framed exactly when its
    // background is highlighted.
    if (pDC != nullptr && (zara::look::IsPopupButtonPushed(pButton) || zara::look::IsPopupButtonHot(pButton)))
        look_2003_panes::Frame(pDC, rect, m_clrMenuItemBorder);
}

// ---- smart docking and two-state items

void CZaraVisualManager2003::GetSmartDockingMarkerColors(COLORREF& clrBaseGroupBackground,
                                                         COLORREF& clrBaseGroupBorder)
{
    if (IsLowColor()) {
        clrBaseGroupBackground = g_globalData.m_clrBarFace;
        clrBaseGroupBorder = g_globalData.m_clrBarShadow;
        return;
    }
    clrBaseGroupBackground = RGB(228, 228, 228);
    clrBaseGroupBorder = RGB(181, 181, 181);
}

COLORREF CZaraVisualManager2003::GetSmartDockingHighlightColor()
{
    // Fixed colours exist for three of the Windows themes. Another theme leaves the switch through
    // default and, like low colour, gets the base look's colour.
    if (!IsLowColor()) {
        switch (GetStandardWindowsTheme()) {
        case ThemeNormalColor:
            return RGB(61, 123, 241);
        case ThemeHomestead:
            return RGB(190, 146, 109);
        case ThemeMetallic:
            return RGB(134, 130, 169);
        default:
            break;
        }
    }
    return CZaraVisualManager::GetSmartDockingHighlightColor();
}

BOOL CZaraVisualManager2003::OnFillHighlightedItem(CDC* pDC, CRect rect, const ZaraLookItemState* pItem)
{
    // Checked wins over highlighted, so a checked item keeps its own brush under the mouse. TRUE
    // is returned even when nothing is painted. OnDrawHighlightedItemBorder tests the same flags,
    // so the fill and the frame appear together.
    if (pDC != nullptr && pItem != nullptr && (pItem->bHighlighted || pItem->bChecked))
        OnFillHighlightedArea(pDC, rect, pItem->bChecked ? &m_brHighlightChecked : &m_brHighlight, nullptr);
    return TRUE;
}

BOOL CZaraVisualManager2003::OnDrawHighlightedItemBorder(CDC* pDC, CRect rect, const ZaraLookItemState* pItem)
{
    if (pDC != nullptr && pItem != nullptr && (pItem->bHighlighted || pItem->bChecked))
        look_2003_panes::Frame(pDC, rect, m_clrMenuItemBorder);
    return TRUE;
}

// ---- tab windows

namespace look_2003_tabs {

const zara::LookTabsTable& Tabs()
{
    return zara::LookTabs();
}

// A null window or an unset table entry gives 0. None of the tests in this file looks for that
// number, so such a window is treated as an ordinary gradient tab strip.
int Style(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnStyle != nullptr ? Tabs().pfnStyle(p) : 0;
}

// Answers FALSE when the window or the table entry is missing, which the callers take to mean tabs
// at the bottom.
BOOL IsTop(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnLocation != nullptr && Tabs().pfnLocation(p) != 0;
}

BOOL IsDialogColors(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnIsDialogColors != nullptr && Tabs().pfnIsDialogColors(p);
}

// Returns -1 when the tab has no colour of its own and also when it cannot be looked up. Callers
// cannot tell the two apart and use their default colour for both.
COLORREF TabColor(const CZaraBaseTabWnd* p, int iTab)
{
    zara::LookTab tab;
    return p != nullptr && Tabs().pfnTab != nullptr && Tabs().pfnTab(p, iTab, tab) ? tab.clrBack : (COLORREF)-1;
}

BOOL IsFlat(int nStyle)
{
    return nStyle == 1 || nStyle == 2;
}

// A vertical gradient with one colour at the edge away from the pages.
void FillAwayFromPages(CDC* pDC, const CRect& rect, COLORREF clrAway, COLORREF clrNear, BOOL bTop)
{
    if (bTop)
        look_2003_panes::FillVertical(pDC, rect, clrAway, clrNear);
    else
        look_2003_panes::FillVertical(pDC, rect, clrNear, clrAway);
}

// A dialog tab window drawn in the look shows its parent's dialog
// background, as the dialog around it does.
BOOL IsLookDialogTabs(const CZaraBaseTabWnd* p)
{
    return zara::look::flat_tabs::IsDialogTabCtrl(p) && zara::look::flat_tabs::IsVisualManagerStyle(p);
}

void FillParentDialogBackground(CZaraVisualManager* pLook, CDC* pDC, const CRect& rect, const CZaraBaseTabWnd* p)
{
    CWnd* pWnd = zara::look::TabWindow(p);
    // The handle is checked before GetParent is called, as that needs a live window. With no
    // parent found, the brush is asked for with a null window, and if no brush comes back the
    // button face is used.
    CWnd* pParent = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd->GetParent() : nullptr;
    CBrush* pBrush = pLook->GetDialogBackgroundBrush(pParent);
    pDC->FillRect(rect, pBrush != nullptr ? pBrush : &g_globalData.m_brBtnFace);
}

// Clips to a region inside the caller's clip, and gives the caller's clip
// back at the end.
class CallerClip {
public:
    // Saves the clip in force at construction. GetClipRgn copies into a region that must already
    // exist, hence the empty one. It returns 1 only when a clip is set, so with none, or on an
    // error, the destructor removes the clip instead of restoring one. The device context is only
    // borrowed and must outlive this object.
    explicit CallerClip(CDC* pDC) : m_pDC(pDC)
    {
        m_rgnCaller.CreateRectRgn(0, 0, 0, 0);
        m_bCaller = ::GetClipRgn(pDC->GetSafeHdc(), m_rgnCaller) == 1;
    }
    // SelectClipRgn takes a copy of the region, so m_rgnCaller may be destroyed right after it.
    ~CallerClip() { ::SelectClipRgn(m_pDC->GetSafeHdc(), m_bCaller ? (HRGN)m_rgnCaller.GetSafeHandle() : nullptr); }
    // Copying is ruled out because each copy would restore the clip once more, at its own end of
    // life.
    CallerClip(const CallerClip&) = delete;
    CallerClip& operator=(const CallerClip&) = delete;
    // Changes rgn itself when the caller has a clip, so afterwards it holds the intersection and
    // not the shape that was passed in.
    void Clip(CRgn& rgn)
    {
        if (m_bCaller)
            rgn.CombineRgn(&rgn, &m_rgnCaller, RGN_AND);
        m_pDC->SelectClipRgn(&rgn);
    }

private:
    CDC* m_pDC;
    CRgn m_rgnCaller;
    BOOL m_bCaller = FALSE;
};

}  // namespace look_2003_tabs

void CZaraVisualManager2003::OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr)
        return;
    const int nStyle = look_2003_tabs::Style(pTabWnd);
    const BOOL bDialog = look_2003_tabs::IsDialogColors(pTabWnd) || zara::look::flat_tabs::IsDialogTabCtrl(pTabWnd);
    // These cases are handled before low colour is tested, so they look the same at both colour
    // depths. Styles 8 and 10 take the bar face and dialog tabs the button face, unless the window
    // uses the visual manager style; then the parent's dialog background shows through.
    if (bDialog || nStyle == 8 || nStyle == 10) {
        if (zara::look::flat_tabs::IsVisualManagerStyle(pTabWnd))
            look_2003_tabs::FillParentDialogBackground(this, pDC, rect, pTabWnd);
        else
            pDC->FillRect(rect, nStyle == 8 || nStyle == 10 ? &g_globalData.m_brBarFace : &g_globalData.m_brBtnFace);
        return;
    }
    if (look_2003_tabs::IsFlat(nStyle) || IsLowColor()) {
        CZaraVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    look_2003_tabs::FillAwayFromPages(pDC, rect, m_clrToolbarDark, m_clrToolbarLight, look_2003_tabs::IsTop(pTabWnd));
}

void CZaraVisualManager2003::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                       const CZaraBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr)
        return;
    const int nStyle = look_2003_tabs::Style(pTabWnd);
    if (look_2003_tabs::IsFlat(nStyle) || nStyle == 8 || nStyle == 10 || look_2003_tabs::IsDialogColors(pTabWnd) ||
        IsLowColor()) {
        CZaraVisualManagerXP::OnFillTab(pDC, rectFill, pbrFill, iTab, bIsActive, pTabWnd);
        return;
    }
    const COLORREF clrOwn = look_2003_tabs::TabColor(pTabWnd, iTab);
    // An active tab coloured exactly like the system window gets the plain window brush. It
    // returns before the gradient, which would tint the tab and set it apart from a white page.
    if (clrOwn == ::GetSysColor(COLOR_WINDOW) && bIsActive) {
        pDC->FillRect(rectFill, &g_globalData.m_brWindow);
        return;
    }
    if (clrOwn == (COLORREF)-1) {
        // For tabs without a colour of their own, the two branches work in opposite ways. With
        // m_bFillTabsAlways or styles 5 to 7 the active tab is filled flat and the inactive ones
        // go on to the gradient below. In other styles the inactive tabs are left as they are and
        // only the active one goes on.
        if (m_bFillTabsAlways || nStyle == 5 || nStyle == 6 || nStyle == 7) {
            if (bIsActive) {
                pDC->FillRect(rectFill, IsDarkTheme() ? &g_globalData.m_brBarFace : &g_globalData.m_brWindow);
                return;
            }
        } else if (!bIsActive)
            return;
    }
    const COLORREF clr = clrOwn != (COLORREF)-1 ? clrOwn : ScaleColorPercent(m_clrDockGradientStart, 105);
    if (m_bGradientTabs)
        look_2003_tabs::FillAwayFromPages(pDC, rectFill, ScaleColorPercent(clr, 120), clr,
                                          look_2003_tabs::IsTop(pTabWnd));
    else
        pDC->FillSolidRect(rectFill, ScaleColorPercent(clr, 110));
}

namespace look_2003_tabs {

// The one style OnDrawTab draws itself; the others are passed to the XP look.
const int kStyleNotebook = 4;
const int kStyleVS2005 = 5;

BOOL IsFirstVisible(const CZaraBaseTabWnd* p, int iTab)
{
    return p != nullptr && Tabs().pfnIsFirstVisibleTab != nullptr && Tabs().pfnIsFirstVisibleTab(p, iTab);
}

// The fallback is an empty rectangle at the origin. In OnDrawTab a tab whose left edge is at 0 or
// more then fails the test against the row and is not drawn.
CRect TabsRow(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnTabsArea != nullptr ? Tabs().pfnTabsArea(p) : CRect(0, 0, 0, 0);
}

// Styles the gradient look leaves to the XP look for tab fills and borders.
BOOL IsLeftToXP(const CZaraBaseTabWnd* p)
{
    // OnFillTabBorder relies on this test, while OnFillTab spells out the same conditions itself.
    // A style added to one must be added to the other, or fill and border will come from different
    // looks.
    const int nStyle = Style(p);
    return IsFlat(nStyle) || nStyle == 8 || nStyle == 10 || IsDialogColors(p) || CZaraVisualManager2003::IsLowColor();
}

COLORREF Scale(COLORREF clr, double dFactor)
{
    // Each channel is cut off at 255, because a larger value would not fit its byte in RGB. With a
    // factor of 1.22, 100 becomes 122, while 230 would give 280 and stays at 255.
    auto channel = [dFactor](int c) { return std::min(255, static_cast<int>(c * dFactor)); };
    return RGB(channel(GetRValue(clr)), channel(GetGValue(clr)), channel(GetBValue(clr)));
}

// Mirrors a point of a tab drawn at the top into a tab at the bottom.
CPoint Mirror(const CPoint& pt, const CRect& rect, BOOL bBottom)
{
    // Reflects y about the middle of the tab and leaves x alone. In a tab from 10 to 30, y 10
    // becomes 30 and y 12 becomes 28.
    return bBottom ? CPoint(pt.x, rect.top + rect.bottom - pt.y) : pt;
}

}  // namespace look_2003_tabs

void CZaraVisualManager2003::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                       const CZaraBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr || IsLowColor() || look_2003_tabs::Style(pTabWnd) != look_2003_tabs::kStyleNotebook) {
        CZaraVisualManagerXP::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    const CRect rectRow = look_2003_tabs::TabsRow(pTabWnd);
    const BOOL bBottom = !look_2003_tabs::IsTop(pTabWnd);
    // The left edge slants by as many pixels as the tab is high. The active tab and the first
    // visible one get an upright edge, with a slant of 0.
    const int nSlant =
        bIsActive || look_2003_tabs::IsFirstVisible(pTabWnd, iTab) ? 0 : rectTab.Height();
    // A tab whose slanted shape would lie outside the row is not drawn.
    if (rectRow.right < rectTab.left + nSlant + 10 || rectRow.left >= rectTab.right - 10)
        return;
    // The shift is made before the shape, the page line and the text area are worked out, so all
    // of them move together.
    if (bBottom)
        rectTab.OffsetRect(0, -1);

    COLORREF clrTab = look_2003_tabs::TabColor(pTabWnd, iTab);
    // The tab under the mouse takes the highlight colour even if it is active or has its own
    // colour.
    if (zara::look::HotTab(pTabWnd) == iTab)
        clrTab = m_clrMenuItemHighlight;
    else if (bIsActive && clrTab == (COLORREF)-1) {
        // Whatever its name says, the value serves here as the fill of the active tab.
        // OnFillTabBorder picks its colour in the same way, which keeps the tab and the border
        // around its page alike.
        clrTab = GetTabActiveTextColor(pTabWnd);
        if (clrTab == (COLORREF)-1)
            clrTab = ::GetSysColor(COLOR_WINDOW);
    }
    COLORREF clrLower = m_clrToolbarDark, clrUpper = m_clrToolbarLight;
    if (clrTab != (COLORREF)-1) {
        // With gradient tabs the lower half keeps the tab's colour and the upper half is made
        // lighter. Without them both halves are scaled by the same 1.1, so the tab comes out flat.
        // An inactive tab with no colour keeps the toolbar pair set above.
        clrLower = m_bGradientTabs ? clrTab : look_2003_tabs::Scale(clrTab, 1.1);
        clrUpper = look_2003_tabs::Scale(clrTab, m_bGradientTabs ? 1.22 : 1.1);
    }

    // The shape as for tabs at the top, mirrored for tabs at the bottom.
    const LONG nRight = std::min<LONG>(rectTab.right, rectRow.right);
    const BOOL bClamped = rectTab.right > rectRow.right;
    // For an inactive tab from x 100 to 180 and y 10 to 30 that fits in the row, the slant is 20
    // and the points are (100,30), (120,10), (178,10), (180,12) and (180,30). The right corner is
    // cut by two pixels. nRight keeps each point except the first from passing the end of the row.
    const CPoint shape[] = {{rectTab.left, rectTab.bottom},
                            {std::min<LONG>(rectTab.left + nSlant, nRight), rectTab.top},
                            {std::min<LONG>(rectTab.right - 2, nRight), rectTab.top},
                            {nRight, rectTab.top + 2},
                            {nRight, rectTab.bottom}};
    POINT points[5];
    for (int i = 0; i < 5; ++i)
        points[i] = look_2003_tabs::Mirror(shape[i], rectTab, bBottom);
    {
        // The shape without the pages, inside whatever the caller clips to.
        CRgn rgn;
        rgn.CreatePolygonRgn(points, 5, WINDING);
        CWnd* pWnd = zara::look::TabWindow(pTabWnd);
        // The page area is the client area on the far side of the tab row: above the row for tabs
        // at the bottom, below it for tabs at the top. Taking it out of the region keeps the fill
        // off the page.
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
            CRect rectPages;
            pWnd->GetClientRect(rectPages);
            if (bBottom)
                rectPages.bottom = rectRow.top;
            else
                rectPages.top = rectRow.bottom;
            if (!rectPages.IsRectEmpty()) {
                CRgn rgnPages;
                rgnPages.CreateRectRgnIndirect(rectPages);
                rgn.CombineRgn(&rgn, &rgnPages, RGN_DIFF);
            }
        }
        // The clip lasts to the end of this block. The caller's clip must be back before the
        // outline is drawn, as a region made from the polygon leaves out the pixels along its
        // right and bottom edges, and those lines would be lost.
        look_2003_tabs::CallerClip clip(pDC);
        clip.Clip(rgn);
        // The light colour stays in the upper half at either side of the row.
        const int yMiddle = rectTab.top + rectTab.Height() / 2;
        // A tab from 10 to 30 has its middle at 20. The light part covers rows 10 to 18, the blend
        // rows 19 to 21 and the dark part rows 22 to 30, including the row of the bottom outline.
        // The three rectangles meet without a gap.
        CRect rectUpper(rectTab.left, rectTab.top, rectTab.right, yMiddle - 1);
        CRect rectBand(rectTab.left, yMiddle - 1, rectTab.right, yMiddle + 2);
        CRect rectLower(rectTab.left, yMiddle + 2, rectTab.right, rectTab.bottom + 1);
        pDC->FillSolidRect(rectUpper, clrUpper);
        look_2003_panes::FillVertical(pDC, rectBand, clrUpper, clrLower);
        pDC->FillSolidRect(rectLower, clrLower);
    }

    const COLORREF clrOutline = IsDarkTheme() ? g_globalData.m_clrBarHilite : g_globalData.m_clrBarDkShadow;
    CPen penOutline(PS_SOLID, 1, clrOutline);
    CPen* pOldPen = pDC->SelectObject(&penOutline);
    // Polyline does not join the last point to the first, so the outline stays open on the side
    // facing the page.
    pDC->Polyline(points, 5);
    // A tab that runs past the row is cut off there, and this line closes it at the row's end.
    if (bClamped) {
        pDC->MoveTo(rectRow.right, rectTab.top);
        pDC->LineTo(rectRow.right, rectTab.bottom);
    }
    CPen penLight(PS_SOLID, 1, IsDarkTheme() ? g_globalData.m_clrBarDkShadow : g_globalData.m_clrBarHilite);
    // A light inner line follows the slanted and the top edge, one pixel inside the outline. It is
    // drawn only for gradient tabs at the top.
    if (m_bGradientTabs && !bBottom) {
        pDC->SelectObject(&penLight);
        pDC->MoveTo(rectTab.left + 1, rectTab.bottom);
        pDC->LineTo(std::min<LONG>(rectTab.left + nSlant, nRight), rectTab.top + 1);
        pDC->LineTo(std::min<LONG>(rectTab.right - 1, nRight), rectTab.top + 1);
    }
    // Restores the pen that was selected before penOutline, whichever of the two local pens is in
    // use now, so both can be destroyed.
    pDC->SelectObject(pOldPen);

    // The active tab runs into its page.
    if (bIsActive) {
        // Paints a single row on the page side in the tab's lower colour, which covers a border
        // line lying there.
        const int yPage = bBottom ? rectTab.top : rectTab.bottom;
        pDC->FillSolidRect(CRect(rectTab.left + 2, yPage, nRight, yPage + 1), clrLower);
    }

    CRect rectText = rectTab;
    // The text starts after the slant. A scaled margin of 4 is then taken from the left for tabs
    // at the bottom or from the right for tabs at the top, and the right end stays 2 pixels inside
    // the row.
    rectText.left += nSlant;
    if (bBottom)
        rectText.left += DpiScaleValue(4);
    else
        rectText.right -= DpiScaleValue(4);
    rectText.right = std::min<LONG>(rectText.right, rectRow.right - 2);
    OnDrawTabContent(pDC, rectText, iTab, bIsActive, pTabWnd, (COLORREF)-1);
}

BOOL CZaraVisualManager2003::OnFillTabBorder(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr || look_2003_tabs::IsLeftToXP(pTabWnd))
        return CZaraVisualManagerXP::OnFillTabBorder(pDC, rect, pTabWnd);
    const COLORREF clrActive = look_2003_tabs::TabColor(pTabWnd, zara::look::ActiveTab(pTabWnd));
    const int nStyle = look_2003_tabs::Style(pTabWnd);
    // For these two styles an active tab without a colour gives a solid border. Other styles, and
    // tabs that have a colour, get the diagonal gradient below.
    if (clrActive == (COLORREF)-1 &&
        (nStyle == look_2003_tabs::kStyleNotebook || nStyle == look_2003_tabs::kStyleVS2005)) {
        const COLORREF clr = GetTabActiveTextColor(pTabWnd);
        if (clr == (COLORREF)-1)
            pDC->FillRect(rect, &g_globalData.m_brWindow);
        else
            pDC->FillSolidRect(rect, clr);
        return TRUE;
    }
    const COLORREF clr = clrActive != (COLORREF)-1 ? clrActive : m_clrDockGradientStart;
    const COLORREF clrLight = ScaleColorPercent(clr, 130);
    // The two colours change places with the tab position, so the gradient is turned around for
    // tabs at the bottom.
    if (look_2003_tabs::IsTop(pTabWnd))
        CZaraDrawManager(*pDC).FillGradientByAngle(rect, clr, clrLight, 45);
    else
        CZaraDrawManager(*pDC).FillGradientByAngle(rect, clrLight, clr, 45);
    return TRUE;
}

void CZaraVisualManager2003::OnEraseTabsButton(CDC* pDC, CRect rect, CWnd* pButton, CZaraBaseTabWnd* pWndTab)
{
    const int nStyle = look_2003_tabs::Style(pWndTab);
    if (pDC == nullptr || pWndTab == nullptr || look_2003_tabs::IsFlat(nStyle) || IsLowColor()) {
        CZaraVisualManagerXP::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
        return;
    }
    // Must come before the next test, which also matches a dialog tab control and would send it to
    // the XP look.
    if (look_2003_tabs::IsLookDialogTabs(pWndTab)) {
        look_2003_tabs::FillParentDialogBackground(this, pDC, rect, pWndTab);
        return;
    }
    if (look_2003_tabs::IsDialogColors(pWndTab) || zara::look::flat_tabs::IsDialogTabCtrl(pWndTab)) {
        CZaraVisualManagerXP::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
        return;
    }
    CWnd* pTabWnd = zara::look::TabWindow(pWndTab);
    BOOL bPushed = FALSE, bHighlighted = FALSE;
    zara::look::TabButtonState(pButton, bPushed, bHighlighted);
    if ((nStyle == look_2003_tabs::kStyleNotebook || nStyle == look_2003_tabs::kStyleVS2005) &&
        (bPushed || bHighlighted)) {
        // Pushed and highlighted together give the pressed gradient, one of them alone the hot
        // gradient.
        if (bPushed && bHighlighted)
            look_2003_panes::FillVertical(pDC, rect, m_clrPressedTop, m_clrPressedBottom);
        else
            look_2003_panes::FillVertical(pDC, rect, m_clrHotTop, m_clrHotBottom);
        return;
    }
    // The strip's own background shows behind the button.
    CRect rectRow = look_2003_tabs::TabsRow(pWndTab);
    if (pTabWnd != nullptr && pTabWnd->GetSafeHwnd() != nullptr) {
        CRect rectClient;
        pTabWnd->GetClientRect(rectClient);
        // The row is widened to the whole client width and moved into the button's coordinates.
        // The strip is then painted as if the button were a hole in it, so its gradient continues
        // without a step.
        rectRow.left = rectClient.left;
        rectRow.right = rectClient.right;
        if (pButton != nullptr && pButton->GetSafeHwnd() != nullptr)
            pTabWnd->MapWindowPoints(pButton, rectRow);
    }
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rect);
    // The strip's rectangle is much larger than the button, so painting is held to rect. The clip
    // object gives the caller's clip back when the method returns.
    look_2003_tabs::CallerClip clip(pDC);
    clip.Clip(rgn);
    OnEraseTabsArea(pDC, rectRow, pWndTab);
}

void CZaraVisualManager2003::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CWnd* pButton, UINT uiState,
                                                    CZaraBaseTabWnd* pWndTab)
{
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnDrawTabsButtonBorder(pDC, rect, pButton, uiState, pWndTab);
        return;
    }
    if (pDC == nullptr)
        return;
    BOOL bPushed = FALSE, bHighlighted = FALSE;
    zara::look::TabButtonState(pButton, bPushed, bHighlighted);
    if (bPushed || bHighlighted)
        look_2003_panes::Frame(pDC, rect, m_clrMenuItemBorder);
}

void CZaraVisualManager2003::GetTabFrameColors(const CZaraBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                               COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                               COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                               CBrush*& pbrBlack)
{
    CZaraVisualManager::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                          clrLight, pbrFace, pbrBlack);
    const int nStyle = look_2003_tabs::Style(pTabWnd);
    // The base look has set all the outputs by now, so returning here leaves a full set. The
    // colours below apply only to the Luna scheme, and the two brushes always stay as the base
    // look set them.
    if (nStyle == look_2003_tabs::kStyleNotebook || IsLowColor() || look_2003_tabs::IsDialogColors(pTabWnd) ||
        !m_bLunaScheme)
        return;
    clrDark = g_globalData.m_clrBarShadow;
    clrBlack = g_globalData.m_clrBarDkShadow;
    clrHighlight = nStyle == look_2003_tabs::kStyleVS2005 ? g_globalData.m_clrBarShadow : g_globalData.m_clrBarLight;
    // An active tab with no colour of its own is shown in the window colour, so the frame's face
    // has to follow it.
    if (look_2003_tabs::TabColor(pTabWnd, zara::look::ActiveTab(pTabWnd)) == (COLORREF)-1)
        clrFace = ::GetSysColor(COLOR_WINDOW);
    clrDarkShadow = g_globalData.m_clrBarShadow;
    clrLight = g_globalData.m_clrBarFace;
}

// ---- auto-hide buttons

void CZaraVisualManager2003::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CZaraAutoHideButton* pButton)
{
    if (pDC == nullptr || IsLowColor()) {
        CZaraVisualManagerXP::OnFillAutoHideButtonBackground(pDC, rect, pButton);
        return;
    }
    const zara::LookAutoHideButton button = zara::look::AutoHideButton(pButton);
    // An active button takes the hot colours, an idle one the dock gradient. The first colour
    // lands at the bottom of a vertical gradient and at the left of a horizontal one.
    const COLORREF clrFirst = button.bActive ? m_clrHotTop : m_clrDockGradientEnd;
    const COLORREF clrSecond = button.bActive ? m_clrHotBottom : m_clrDockGradientStart;
    // Buttons along the top or bottom run their gradient up, the others across.
    const BOOL bHorizontal = (button.dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    CZaraDrawManager(*pDC).FillGradient(rect, clrFirst, clrSecond, bHorizontal);
}

void CZaraVisualManager2003::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize,
                                                        CZaraAutoHideButton* pButton)
{
    CZaraVisualManager::OnDrawAutoHideButtonBorder(pDC, rect, rectBorderSize, pButton);
}

// ---- status bar progress, separator tasks and alert captions

void CZaraVisualManager2003::OnDrawStatusBarProgress(CDC* pDC, CZaraStatusBar* pBar, CRect rectProgress,
                                                     long nProgressTotal, long nProgressCurr, COLORREF clrBar,
                                                     COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                                     BOOL bProgressText)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnDrawStatusBarProgress(pDC, pBar, rectProgress, nProgressTotal, nProgressCurr, clrBar,
                                                      clrProgressBarDest, clrProgressText, bProgressText);
        return;
    }
    // The theme's progress bar, else the default look's (not the XP look's).
    CWnd* pBarWnd = zara::look::Ask(zara::LookFrames().pfnStatusBarWnd, (CWnd*)nullptr, pBar);
    // The helper reports whether it drew the bar, and only a false result goes on to the default
    // look. Narrowing the two counts to int loses nothing on Windows, where long has the same 32
    // bits.
    if (DrawStatusBarProgress(pDC, pBarWnd, rectProgress, static_cast<int>(nProgressTotal),
                              static_cast<int>(nProgressCurr), clrBar, clrProgressBarDest, clrProgressText,
                              bProgressText))
        return;
    CZaraVisualManager::OnDrawStatusBarProgress(pDC, pBar, rectProgress, nProgressTotal, nProgressCurr, clrBar,
                                                clrProgressBarDest, clrProgressText, bProgressText);
}

void CZaraVisualManager2003::OnDrawTask(CDC* pDC, CZaraTask* pTask, CImageList* pIcons, BOOL bIsHighlighted,
                                        BOOL bIsSelected)
{
    if (pDC == nullptr)
        return;
    zara::LookTask task;
    // GetTask has to be tried first, because task holds usable data only after it succeeds. A task
    // that cannot be read is drawn by the XP look like an ordinary one.
    if (!zara::look::GetTask(pTask, task) || !task.bIsSeparator) {
        CZaraVisualManagerXP::OnDrawTask(pDC, pTask, pIcons, bIsHighlighted, bIsSelected);
        return;
    }
    CPen* pOldPen = pDC->SelectObject(&m_penSeparator);
    // The separator is one line at half the height of the task's rectangle, across its full width.
    const int y = task.rect.CenterPoint().y;
    pDC->MoveTo(task.rect.left, y);
    pDC->LineTo(task.rect.right, y);
    pDC->SelectObject(pOldPen);
}

COLORREF CZaraVisualManager2003::OnDrawPopupWindowCaption(CDC* pDC, CRect rectCaption, CZaraPopupWindow* pPopupWnd)
{
    if (pDC == nullptr || IsLowColor())
        return CZaraVisualManagerXP::OnDrawPopupWindowCaption(pDC, rectCaption, pPopupWnd);
    const zara::LookPopupCaption caption = zara::look::PopupCaption(pPopupWnd);
    // A size of -1 means none was set, and 15 pixels scaled to the display's DPI are used. The
    // offset then extends the caption to the left for style 1 or upward for styles 3, 4 and 5;
    // other styles leave it as passed.
    const int nOffset = caption.nCaptionSize != -1 ? caption.nCaptionSize : ::DpiScaleValue(15);
    if (caption.nStyle == 1)
        rectCaption.left -= nOffset;
    else if (caption.nStyle == 3 || caption.nStyle == 4 || caption.nStyle == 5)
        rectCaption.top -= nOffset;
    if (!caption.bCaption) {
        // A full caption: the toolbar gradient.
        look_2003_panes::FillVertical(pDC, rectCaption, m_clrToolbarLight, m_clrToolbarDark);
    } else if (caption.bCaptionColored) {
        // A small caption: the caption bar's gradient with a gripper in the middle.
        look_2003_panes::FillVertical(pDC, rectCaption, m_clrCaptionBarTop, m_clrCaptionBarBottom);
        const CPoint ptCenter = rectCaption.CenterPoint();
        OnDrawBarGripper(pDC, CRect(ptCenter.x - 20, ptCenter.y - 4, ptCenter.x + 20, ptCenter.y + 2), FALSE,
                         nullptr);
    } else
        pDC->FillSolidRect(rectCaption, m_clrDockGradientEnd);
    return g_globalData.m_clrBarText;
}

// ---- tasks group captions

void CZaraVisualManager2003::OnDrawTasksGroupCaption(CDC* pDC, CZaraTasksGroup* pGroup, BOOL bIsHighlighted,
                                                     BOOL bIsSelected, BOOL bCanCollapse)
{
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnDrawTasksGroupCaption(pDC, pGroup, bIsHighlighted, bIsSelected, bCanCollapse);
        return;
    }
    zara::LookTasksGroup group;
    if (pDC == nullptr || !zara::look::GetTasksGroup(pGroup, group))
        return;
    CRect rectCaption = group.rectCaption;
    int nTextLeft = -1;  // from the pane's offset unless an expand box or icon moves it
    if (group.bToolBoxPage) {
        CRect rectFill = rectCaption;
        // The fill stays one pixel inside the left, top and right edges and two inside the bottom.
        // The line drawn next takes the last row, so one row between them keeps the background.
        rectFill.DeflateRect(1, 1, 1, 2);
        look_2003_panes::FillVertical(pDC, rectFill, ScaleColorPercent(m_clrToolbarDark, 120),
                                      ScaleColorPercent(m_clrToolbarDark, 105));
        pDC->FillSolidRect(rectCaption.left + 1, rectCaption.bottom - 1, rectCaption.Width() - 2, 1,
                           ScaleColorPercent(m_clrToolbarDark, 120));
        if (bCanCollapse) {
            const int nBox = ::DpiScaleValue(9);
            const int yCentre = rectCaption.CenterPoint().y;
            // The height is split so that an odd size comes out whole: a 9 pixel box runs from 4
            // above the centre to 5 below. It starts 6 pixels in, ends at 15, and the text begins
            // at 21.
            const CRect rectBox(rectCaption.left + 6, yCentre - nBox / 2, rectCaption.left + 6 + nBox,
                                yCentre + nBox - nBox / 2);
            OnDrawGridSelectionBorder(pDC, rectBox, !group.bCollapsed, g_globalData.m_clrBarText);
            nTextLeft = rectBox.right + 6;
        }
        // A tool box's caption has no collapse button.
        bCanCollapse = FALSE;
    } else {
        // The polygon steps in around the top left corner to round it; the other three corners
        // stay square. The gradient covers the whole caption rectangle and the clip gives it this
        // shape.
        const POINT pts[7] = {{rectCaption.left, rectCaption.bottom},      {rectCaption.left, rectCaption.top + 4},
                              {rectCaption.left + 1, rectCaption.top + 2}, {rectCaption.left + 2, rectCaption.top + 1},
                              {rectCaption.left + 4, rectCaption.top},     {rectCaption.right, rectCaption.top},
                              {rectCaption.right, rectCaption.bottom}};
        CRgn rgn;
        rgn.CreatePolygonRgn(pts, 7, WINDING);
        // RestoreDC below lifts the polygon clip again; otherwise the icon, the text and the
        // collapse button would be clipped to it too.
        const int nSaved = pDC->SaveDC();
        pDC->SelectClipRgn(&rgn, RGN_AND);
        if (group.bSpecial)
            CZaraDrawManager(*pDC).FillGradient(rectCaption, m_clrSpecialTaskCaptionLeft, m_clrSpecialTaskCaptionRight,
                                                FALSE);
        else
            CZaraDrawManager(*pDC).FillGradient(rectCaption, m_clrTaskCaptionLeft, m_clrTaskCaptionRight, FALSE);
        pDC->RestoreDC(nSaved);
    }
    // The icon is drawn only if it is narrower than the caption less a square at its end, the
    // space the collapse button needs. If drawn, it sets the text position anew, replacing the one
    // from an expand box.
    if (group.hIcon != nullptr && group.sizeIcon.cx < rectCaption.Width() - rectCaption.Height()) {
        OnDrawTasksGroupIcon(pDC, pGroup, 5, bIsHighlighted, bIsSelected, bCanCollapse);
        nTextLeft = rectCaption.left + group.sizeIcon.cx + 5;
    }

    COLORREF clrText;
    if (group.bToolBoxPage)
        clrText = g_globalData.m_clrBarText;
    else {
        // The hot colour applies only to a caption that can be collapsed, since others do not
        // react to a click. A colour of -1 means the group has none, and the look's own is used.
        clrText = bCanCollapse && bIsHighlighted ? group.clrTextHot : group.clrText;
        if (clrText == (COLORREF)-1)
            clrText = group.bSpecial ? m_clrTaskGroupBorder : m_clrTaskHotText;
    }
    // An offset of -1 means the group sets none, so the manager's default applies. The horizontal
    // one counts only if neither an expand box nor an icon has placed the text.
    const int nIndent = group.nCaptionHorzOffset != -1 ? group.nCaptionHorzOffset : m_nTasksGroupCaptionHorzOffset;
    const int nVertOffset = group.nCaptionVertOffset != -1 ? group.nCaptionVertOffset : m_nTasksGroupCaptionVertOffset;
    CRect rectText = rectCaption;
    rectText.left = nTextLeft != -1 ? nTextLeft : rectCaption.left + nIndent;
    rectText.top += nVertOffset;
    // Keeps a square as wide as the caption is high free for the button. In a very narrow caption
    // the maximum stops the right edge from passing to the left of the left one.
    if (bCanCollapse)
        rectText.right = std::max(rectText.left, rectCaption.right - rectCaption.Height());
    zara::look::DrawTransparentText(pDC, group.strName, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS,
                                    clrText, &g_globalData.m_fontRegular);

    // Tool box captions leave here, as their flag was cleared above. A group without a name gets
    // no button either.
    if (!bCanCollapse || group.strName.IsEmpty())
        return;
    // The collapse button: a glyph-sized square a pixel in from the right,
    // centred vertically.
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    // With a 9 by 9 glyph in a caption 200 wide and 25 high at the origin, the button's corner is
    // at x 200 - 1 - 9 = 190 and y (25 - 9) / 2 = 8.
    const CRect rectButton(CPoint(rectCaption.right - 1 - sizeGlyph.cx,
                                  rectCaption.top + (rectCaption.Height() - sizeGlyph.cy) / 2),
                           sizeGlyph);
    // A caption smaller than the glyph would put the button outside it, so none is drawn.
    if (rectButton.left < rectCaption.left || rectButton.top < rectCaption.top)
        return;
    if (bIsHighlighted)
        pDC->Draw3dRect(rectButton, g_globalData.m_clrWindow, g_globalData.m_clrBarShadow);
    MenuGlyphSet::Draw(pDC, group.bCollapsed ? MenuGlyphSet::IdArrowDown : MenuGlyphSet::IdArrowUp, rectButton,
                       MenuGlyphSet::StateBlack);
}
