// The flat look's docking captions and caption buttons, floating frames,
// splitters, status bar panes, the caption bar, outlook buttons, popup
// windows and the parts of tabs that take the highlight colours.

#include "CZaraVisualManagerXP.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "ZaraLookFlatTabs.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"
#include "ZaraLookTabQueries.h"
#include "ZaraLookTabsTable.h"

#include <algorithm>

#include <afxext.h>

namespace look_xp_frames {

// GDI's solid fills and frames paint through the background colour: the
// DC's is put back.
void FillSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    const COLORREF clrOldBk = pDC->GetBkColor();
    pDC->FillSolidRect(rect, clr);
    pDC->SetBkColor(clrOldBk);
}

void Frame3d(CDC* pDC, const CRect& rect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    const COLORREF clrOldBk = pDC->GetBkColor();
    pDC->Draw3dRect(rect, clrTopLeft, clrBottomRight);
    pDC->SetBkColor(clrOldBk);
}

void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    Frame3d(pDC, rect, clr, clr);
}

// Four bands of a border: left, top, right and bottom, of the widths given.
void PaintBands(CDC* pDC, const CRect& rect, const CRect& rectSize, int nShorten)
{
    // PATCOPY paints with the brush selected in the device context, so the caller must select one
    // first. With nShorten 1 on a rectangle 60 high, the side bands start one row down and are 58
    // high; with 0 the bands meet and overlap at the corners.
    pDC->PatBlt(rect.left, rect.top + nShorten, rectSize.left, rect.Height() - 2 * nShorten, PATCOPY);
    pDC->PatBlt(rect.left + nShorten, rect.top, rect.Width() - 2 * nShorten, rectSize.top, PATCOPY);
    pDC->PatBlt(rect.right - rectSize.right, rect.top + nShorten, rectSize.right, rect.Height() - 2 * nShorten,
                PATCOPY);
    pDC->PatBlt(rect.left + nShorten, rect.bottom - rectSize.bottom, rect.Width() - 2 * nShorten, rectSize.bottom,
                PATCOPY);
}

}  // namespace look_xp_frames

// The border of floating frames: a band of the floating-border pattern and,
// two pixels in, a band of the inner brush a pixel short at both ends.
void CZaraVisualManagerXP::DrawBandedBorder(CDC* pDC, CRect rectBorder, CRect rectBorderSize, CBrush* pbrInner)
{
    // The pattern goes down first and the inner brush over it, so the order of the two passes
    // matters. Both rectangles are copies and may be shrunk freely. The brush saved here is the
    // caller's and is the one put back at the end.
    CBrush* pOldBrush = pDC->SelectObject(&m_brFloatingBorder);
    look_xp_frames::PaintBands(pDC, rectBorder, rectBorderSize, 0);
    rectBorder.DeflateRect(2, 2);
    rectBorderSize.DeflateRect(2, 2);
    pDC->SelectObject(pbrInner);
    look_xp_frames::PaintBands(pDC, rectBorder, rectBorderSize, 1);
    pDC->SelectObject(pOldBrush);
}

// ---- docking captions and caption buttons

COLORREF CZaraVisualManagerXP::OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* /*pBar*/, BOOL bActive,
                                                CRect rectCaption, CRect /*rectButtons*/)
{
    if (pDC == nullptr)
        return g_globalData.m_clrBarText;
    CPen pen(PS_SOLID, 1, bActive ? g_globalData.m_clrBarLight : g_globalData.m_clrBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(bActive ? &g_globalData.m_brActiveCaption : &g_globalData.m_brBarFace);
    // The active caption grows by a pixel on each side, so it covers a little more than the
    // rectangle passed in. RoundRect fills with the selected brush and outlines with the pen,
    // which is why both are chosen from bActive beforehand.
    if (bActive)
        rectCaption.InflateRect(1, 1);
    pDC->RoundRect(rectCaption, CPoint(2, 2));
    // The local pen must leave the device context before the method ends, since a GDI object that
    // is still selected cannot be deleted.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    return bActive ? g_globalData.m_clrCaptionText : g_globalData.m_clrBarText;
}

void CZaraVisualManagerXP::OnDrawCaptionButton(CDC* pDC, CZaraCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                               BOOL bMaximized, BOOL bDisabled, int nImageID)
{
    if (pDC == nullptr)
        return;
    if (!IsHighColor()) {
        CZaraVisualManager::OnDrawCaptionButton(pDC, pButton, bActive, bHorz, bMaximized, bDisabled, nImageID);
        return;
    }
    const ZaraLookState::CaptionButtonState button = ZaraLookState::GetCaptionButtonState(pButton);
    const CRect rect = button.rect;
    const BOOL bLit = button.bPushed || button.bHighlighted || button.bDroppedDown;
    // The full pressed look needs the push together with the pointer or an open menu. A button
    // that is pushed alone, hot alone or dropped down alone gets the lighter fill, and a disabled
    // one is not filled at all.
    if (button.bPushed && (button.bHighlighted || button.bDroppedDown) && !bDisabled) {
        OnFillHighlightedArea(pDC, rect, &m_brHighlightDn, nullptr);
        bActive = TRUE;
    } else if (bLit) {
        if (!bDisabled)
            OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
        // bActive is reused here for the glyph. It matters for a button that is only dropped down:
        // OnDrawMenuImageGlyph sees it as neither pushed nor hot, so FALSE gives a black glyph on
        // the light highlight instead of the white one of an active caption.
        bActive = FALSE;
    }
    // An image number other than -1 replaces the button's own glyph. If the lookup gives -1 as
    // well, the button is drawn without a glyph but still gets its fill and frame.
    const int nGlyph = nImageID != -1 ? nImageID : ZaraLookState::CaptionButtonGlyph(pButton, bHorz, bMaximized);
    if (nGlyph != -1) {
        const CSize sizeGlyph = MenuGlyphSet::GetSize();
        // Centres the glyph by whole pixels: a glyph 9 wide in a button 20 wide starts 5 pixels
        // in, with the spare pixel on the right.
        const CPoint pt(rect.left + (rect.Width() - sizeGlyph.cx) / 2, rect.top + (rect.Height() - sizeGlyph.cy) / 2);
        OnDrawMenuImageGlyph(pDC, pButton, nGlyph, bActive, bDisabled, pt);
    }
    if (bLit && !bDisabled)
        look_xp_frames::Frame(pDC, rect, g_globalData.m_clrBarDkShadow);
}

void CZaraVisualManagerXP::OnDrawMenuImageGlyph(CDC* pDC, CZaraCaptionButton* pButton, int nGlyph, BOOL bActive,
                                                BOOL bDisabled, CPoint pt)
{
    if (pDC == nullptr)
        return;
    const ZaraLookState::CaptionButtonState button = ZaraLookState::GetCaptionButtonState(pButton);
    int nState;
    // The first match wins: disabled, then the colour of the highlight behind the glyph, then the
    // button's own glyph colour. Black or white from bActive is used only when the button has no
    // glyph colour, marked by -1.
    if (bDisabled)
        nState = MenuGlyphSet::StateGray;
    else if (button.bPushed || button.bHighlighted)
        nState = MenuGlyphSet::StateForColor(button.bPushed ? m_clrHighlightDn : m_clrHighlight);
    else if (button.clrGlyph == (COLORREF)-1)
        nState = bActive ? MenuGlyphSet::StateWhite : MenuGlyphSet::StateBlack;
    else
        nState = MenuGlyphSet::StateForColor(button.clrGlyph, FALSE);
    MenuGlyphSet::DrawAt(pDC, nGlyph, pt, nState);
}

void CZaraVisualManagerXP::OnDrawDockingBarScrollButton(CDC* pDC, CZaraCaptionButton* pButton)
{
    if (pDC == nullptr)
        return;
    const ZaraLookState::CaptionButtonState button = ZaraLookState::GetCaptionButtonState(pButton);
    const CRect rect = button.rect;
    // This follows the fill chosen below, so that the arrow is picked for the colour it really
    // stands on.
    COLORREF clr = m_clrScrollButton;
    if (button.bPushed && button.bHighlighted) {
        OnFillHighlightedArea(pDC, rect, &m_brHighlightDn, nullptr);
        clr = m_clrHighlightDn;
    } else if (button.bPushed || button.bHighlighted) {
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
        clr = m_clrHighlight;
    } else
        look_xp_frames::FillSolid(pDC, rect, m_clrScrollButton);
    const int nGlyph = ZaraLookState::CaptionButtonGlyph(pButton, FALSE, FALSE);
    if (nGlyph != -1)
        MenuGlyphSet::Draw(pDC, nGlyph, rect, MenuGlyphSet::StateForColor(clr));
    // A lit button takes the border meant for pressed buttons if one is set and the menu item
    // border when it is -1. Both lit states share it, whichever fill they have.
    COLORREF clrFrame = m_clrScrollButtonBorder;
    if (button.bPushed || button.bHighlighted)
        clrFrame = m_clrPressedButtonBorder != (COLORREF)-1 ? m_clrPressedButtonBorder : m_clrMenuItemBorder;
    look_xp_frames::Frame(pDC, rect, clrFrame);
}

// ---- floating frames and splitters

COLORREF CZaraVisualManagerXP::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CZaraMiniFrameWnd* pFrameWnd,
                                                      BOOL bActive)
{
    // The kind of window is settled in order: toolbars, then task panes, then all others. Each
    // branch returns its text colour even without a device context, so the method can also be used
    // just to ask for the colour. Only the last branch depends on bActive.
    if (zara::IsKindOfClassName(ZaraLookState::MiniFrameBarWindow(pFrameWnd), "CZaraBaseToolBar")) {
        if (pDC != nullptr)
            pDC->FillRect(rectCaption, &m_brFloatingBorder);
        return g_globalData.m_clrBarHilite;
    }
    // The docking library sits above this one, so the class is only declared
    // here; CWnd is its first base, so the pointer is the window's unchanged.
    if (zara::IsKindOfClassName(reinterpret_cast<CWnd*>(pFrameWnd), "CZaraTaskPaneMiniFrameWnd")) {
        if (pDC != nullptr)
            pDC->FillRect(rectCaption, &g_globalData.m_brBarFace);
        return g_globalData.m_clrBarText;
    }
    if (pDC != nullptr)
        pDC->FillRect(rectCaption, bActive ? &g_globalData.m_brActiveCaption : &g_globalData.m_brInactiveCaption);
    return bActive ? g_globalData.m_clrCaptionText : g_globalData.m_clrInactiveCaptionText;
}

void CZaraVisualManagerXP::OnDrawMiniFrameBorder(CDC* pDC, CZaraMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                                 CRect rectBorderSize)
{
    if (pDC == nullptr)
        return;
    // Task panes get the same banded border as floating toolbars, but with the light inner brush
    // where toolbars use the bar face.
    if (zara::IsKindOfClassName(reinterpret_cast<CWnd*>(pFrameWnd), "CZaraTaskPaneMiniFrameWnd"))
        DrawBandedBorder(pDC, rectBorder, rectBorderSize, &g_globalData.m_brLight);
    else
        CZaraVisualManager::OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
}

void CZaraVisualManagerXP::OnDrawFloatingToolbarBorder(CDC* pDC, CZaraBaseToolBar* /*pToolBar*/, CRect rectBorder,
                                                       CRect rectBorderSize)
{
    if (pDC != nullptr)
        DrawBandedBorder(pDC, rectBorder, rectBorderSize, &g_globalData.m_brBarFace);
}

void CZaraVisualManagerXP::OnDrawAppBarBorder(CDC* pDC, CRect rectBorder, CRect rectBorderSize)
{
    // The light brush would glare inside a dark theme's border, so the bar face takes its place
    // there.
    if (pDC != nullptr)
        DrawBandedBorder(pDC, rectBorder, rectBorderSize,
                         IsDarkTheme() ? &g_globalData.m_brBarFace : &g_globalData.m_brLight);
}

void CZaraVisualManagerXP::OnDrawSplitterBorder(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect rect)
{
    if (pDC == nullptr)
        return;
    // The width decides how many rings are drawn: none for zero or less, one shadow ring for 1,
    // and a second ring in the bar face inside it for 2 or more. Any further width is not painted
    // here.
    const int nBorder = zara::look::SplitterBorderWidth(pSplitterWnd);
    if (nBorder <= 0)
        return;
    look_xp_frames::Frame(pDC, rect, g_globalData.m_clrBarShadow);
    if (nBorder >= 2) {
        rect.DeflateRect(1, 1);
        look_xp_frames::Frame(pDC, rect, g_globalData.m_clrBarFace);
    }
}

// The rectangle comes by reference but is not changed, so the caller can go on using it for the
// inside of the box.
void CZaraVisualManagerXP::OnDrawSplitterBox(CDC* pDC, CSplitterWnd* /*pSplitterWnd*/, CRect& rect)
{
    if (pDC != nullptr)
        look_xp_frames::Frame(pDC, rect, g_globalData.m_clrBarFace);
}

// ---- status bar, caption bar, outlook buttons

void CZaraVisualManagerXP::OnDrawStatusBarPaneBorder(CDC* pDC, CZaraStatusBar* /*pBar*/, CRect rectPane,
                                                     UINT /*uiID*/, UINT nStyle)
{
    if (pDC == nullptr || (nStyle & SBPS_NOBORDERS) != 0)
        return;
    // The raised look of a popped-out pane is laid down before the frame, which then stays whole
    // on top of it.
    if (nStyle & SBPS_POPOUT)
        CZaraDrawManager(*pDC).HighlightRect(rectPane);
    look_xp_frames::Frame(pDC, rectPane, m_clrPaneBorder);
}

void CZaraVisualManagerXP::OnFillCaptionBarBackground(CDC* pDC, CZaraCaptionBar* pBar, CRect rect)
{
    if (pDC == nullptr)
        return;
    // A bar with a colour of its own is framed in that colour at 80 percent. Otherwise the
    // system's tooltip background is used; GetSysColorBrush hands out a brush the system owns, so
    // it must not be deleted.
    const COLORREF clrOwn = zara::look::Ask(zara::LookFrames().pfnCaptionBarBackColor, (COLORREF)-1, pBar);
    if (clrOwn != (COLORREF)-1) {
        look_xp_frames::FillSolid(pDC, rect, clrOwn);
        look_xp_frames::Frame(pDC, rect, ScaleColorPercent(clrOwn, 80));
    } else {
        ::FillRect(pDC->GetSafeHdc(), rect, ::GetSysColorBrush(COLOR_INFOBK));
        look_xp_frames::Frame(pDC, rect, g_globalData.m_clrBarShadow);
    }
}

// Left empty on purpose of the fill: OnFillCaptionBarButton frames the message bar's button itself
// and leaves highlighting to OnHighlightMenuItem, so a border here would be drawn on top of that.
void CZaraVisualManagerXP::OnDrawCaptionBarButtonBorder(CDC* /*pDC*/, CZaraCaptionBar* /*pBar*/, CRect /*rect*/,
                                                        BOOL /*bIsPressed*/, BOOL /*bIsHighlighted*/,
                                                        BOOL /*bIsDisabled*/, BOOL /*bHasDropDownArrow*/,
                                                        BOOL /*bIsSysButton*/)
{
}

COLORREF CZaraVisualManagerXP::OnFillOutlookBarButton(CDC* pDC, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted,
                                                      BOOL bOnCaption)
{
    if (!IsHighColor())
        return CZaraVisualManager::OnFillOutlookBarButton(pDC, rect, bIsPressed, bIsHighlighted, bOnCaption);
    ButtonState state = BtnStateRegular;
    // A press counts only while the button is also highlighted. At rest nothing is filled, and a
    // missing device context skips the painting but still gives the right text colour.
    if (bIsHighlighted) {
        state = bIsPressed ? BtnStatePressed : BtnStateHighlighted;
        if (pDC != nullptr)
            OnFillHighlightedArea(pDC, rect, bIsPressed ? &m_brHighlightDn : &m_brHighlight, nullptr);
    }
    return GetToolbarButtonTextColor(nullptr, state);
}

// ---- popup windows

BOOL CZaraVisualManagerXP::OnFillPopupWindowBackground(CDC* pDC, CRect rect)
{
    if (!IsHighColor())
        return CZaraVisualManager::OnFillPopupWindowBackground(pDC, rect);
    if (pDC == nullptr)
        return FALSE;
    pDC->FillRect(rect, &m_brMenuBackground);
    return TRUE;
}

void CZaraVisualManagerXP::OnDrawPopupWindowBorder(CDC* pDC, CRect rect)
{
    if (!IsHighColor()) {
        CZaraVisualManager::OnDrawPopupWindowBorder(pDC, rect);
        return;
    }
    if (pDC == nullptr)
        return;
    // The second ring, in the menu's background colour, lies one pixel inside the first and
    // separates the window's contents from its border.
    look_xp_frames::Frame(pDC, rect, m_clrMenuBorder);
    rect.DeflateRect(1, 1);
    look_xp_frames::Frame(pDC, rect, m_clrMenuBackground);
}

void CZaraVisualManagerXP::OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CZaraPopupWindow* /*pPopupWnd*/,
                                                          int nCornerRadius)
{
    if (pDC == nullptr)
        return;
    // RoundRect fills with the selected brush, so the null brush is what keeps the window's
    // contents from being painted over.
    CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
    CPen penOuter(PS_SOLID, 1, m_clrMenuBorder);
    CPen* pOldPen = pDC->SelectObject(&penOuter);
    // The outer corner is one larger than the inner one, so the two curves stay about parallel
    // when the second is drawn a pixel further in.
    pDC->RoundRect(rect, CPoint(nCornerRadius + 1, nCornerRadius + 1));
    rect.DeflateRect(1, 1);
    CPen penInner(PS_SOLID, 1, m_clrMenuBackground);
    pDC->SelectObject(&penInner);
    pDC->RoundRect(rect, CPoint(nCornerRadius, nCornerRadius));
    // The original pen has to be selected again before the two local pens go out of scope.
    // Selecting the inner pen has only released the outer one.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

BOOL CZaraVisualManagerXP::OnErasePopupWindowButton(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton)
{
    if (!IsHighColor())
        return CZaraVisualManager::OnErasePopupWindowButton(pDC, rect, pButton);
    if (pDC == nullptr)
        return FALSE;
    // Pushed and hot together give the pressed colour, one of them alone the lighter one. With
    // neither, the parent's background is drawn behind the button, which needs the button's
    // window; without a window nothing is painted.
    const BOOL bPushed = zara::look::IsPopupButtonPushed(pButton);
    const BOOL bHot = zara::look::IsPopupButtonHot(pButton);
    if (bPushed && bHot)
        look_xp_frames::FillSolid(pDC, rect, m_clrHighlightDn);
    else if (bPushed || bHot)
        look_xp_frames::FillSolid(pDC, rect, m_clrHighlight);
    else if (CWnd* pWnd = zara::look::PopupButtonWnd(pButton))
        g_globalData.DrawParentBackground(pWnd, pDC);
    return TRUE;
}

void CZaraVisualManagerXP::OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton)
{
    if (!IsHighColor()) {
        CZaraVisualManager::OnDrawPopupWindowButtonBorder(pDC, rect, pButton);
        return;
    }
    // Framed under the same condition under which OnErasePopupWindowButton fills with a highlight,
    // so the fill and the border come and go together.
    if (pDC != nullptr && (zara::look::IsPopupButtonPushed(pButton) || zara::look::IsPopupButtonHot(pButton)))
        look_xp_frames::Frame(pDC, rect, m_clrMenuItemBorder);
}

// ---- tabs

namespace look_xp_tabs {

const zara::LookTabsTable& Tabs()
{
    return zara::LookTabs();
}

// A missing tab window or table entry gives style 0. Is3D accepts that value, so a null window is
// treated as a 3D tab, and the drawing code below has to test the pointer again before each use.
int Style(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnStyle != nullptr ? Tabs().pfnStyle(p) : 0;
}

BOOL IsDialogColors(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnIsDialogColors != nullptr && Tabs().pfnIsDialogColors(p);
}

// On FALSE the entry may be unfilled, so tab then holds what its constructor gave it.
BOOL GetTab(const CZaraBaseTabWnd* p, int iTab, zara::LookTab& tab)
{
    return p != nullptr && Tabs().pfnTab != nullptr && Tabs().pfnTab(p, iTab, tab);
}

// Style codes: 1 and 2 flat, 4 notebook, 5 VS2005, 6 rounded at the left
// and right, 8 divider, 10 underline; every other style (plain 3D, buttons)
// is a 3D tab this look draws itself.
BOOL IsFlat(int nStyle)
{
    return nStyle == 1 || nStyle == 2;
}

// Defined by exclusion: a new style code counts as 3D, and is drawn by OnDrawTab here, until it is
// added to this list.
BOOL Is3D(int nStyle)
{
    return !IsFlat(nStyle) && nStyle != zara::look::kTabStyleNotebook && nStyle != zara::look::kTabStyleVS2005 &&
           nStyle != zara::look::kTabStyleLeftRightRounded && nStyle != zara::look::kTabStyleDivider &&
           nStyle != zara::look::kTabStyleUnderline;
}

BOOL IsLineStyle(int nStyle)
{
    return nStyle == zara::look::kTabStyleDivider || nStyle == zara::look::kTabStyleUnderline;
}

// The 3D tabs this look draws itself: a coloured tab window goes to the
// base, which fills its inactive tabs.
BOOL IsXP3D(const CZaraBaseTabWnd* p)
{
    // Tested by both OnDrawTab and OnFillTab, so that a tab's frame and its fill are drawn by the
    // same side. A change in just one of them would mix the two looks.
    const BOOL bColored = p != nullptr && Tabs().pfnIsColored != nullptr && Tabs().pfnIsColored(p);
    return Is3D(Style(p)) && !bColored;
}

// A strip that stands on a dialog: in the look's style it shows the
// dialog's background behind it, else the plain face given.
void FillDialogStrip(CZaraVisualManager* pLook, CDC* pDC, const CRect& rect, const CZaraBaseTabWnd* p,
                     CBrush* pbrPlain)
{
    if (!zara::look::flat_tabs::IsVisualManagerStyle(p)) {
        pDC->FillRect(rect, pbrPlain);
        return;
    }
    CWnd* pWnd = zara::look::TabWindow(p);
    // GetParent needs a real window, so the handle is tested first; without one the look is asked
    // for its dialog brush with a null parent.
    CWnd* pParent = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd->GetParent() : nullptr;
    CBrush* pBrush = pLook->GetDialogBackgroundBrush(pParent);
    // If the look offers no dialog brush, the button face is used, and not pbrPlain, which belongs
    // to the branch above.
    pDC->FillRect(rect, pBrush != nullptr ? pBrush : &g_globalData.m_brBtnFace);
}

void Line(CDC* pDC, CPen& pen, int x1, int y1, int x2, int y2)
{
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOldPen);
}

}  // namespace look_xp_tabs

void CZaraVisualManagerXP::OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr)
        return;
    const int nStyle = look_xp_tabs::Style(pTabWnd);
    // Flat tabs go to the base untouched. Dialog tab controls and the divider and underline styles
    // get a dialog's background, and the rest get the tab brush.
    if (look_xp_tabs::IsFlat(nStyle)) {
        CZaraVisualManager::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    const BOOL bLine = look_xp_tabs::IsLineStyle(nStyle);
    if (zara::look::flat_tabs::IsDialogTabCtrl(pTabWnd) || bLine)
        look_xp_tabs::FillDialogStrip(this, pDC, rect, pTabWnd,
                                      bLine ? &g_globalData.m_brBarFace : &g_globalData.m_brBtnFace);
    else
        pDC->FillRect(rect, &m_brTabBackground);
}

// Draws this look's 3D tabs in a fixed order: divider, then fill and frame if the tab is active,
// then the contents on top. Flat and other styles, and coloured tab windows, go to the base.
void CZaraVisualManagerXP::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                     const CZaraBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr)
        return;
    const zara::LookTabsTable& tabs = look_xp_tabs::Tabs();
    if (!look_xp_tabs::IsXP3D(pTabWnd)) {
        CZaraVisualManager::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
    CBrush* pbrFace = nullptr;
    CBrush* pbrBlack = nullptr;
    GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace, pbrBlack);
    CPen penDark(PS_SOLID, 1, clrDark);
    CPen penBlack(PS_SOLID, 1, clrBlack);
    CPen penHighlight(PS_SOLID, 1, clrHighlight);

    // With no table entry the active index is -1 and the next tab is simply the one after.
    const int nActive = pTabWnd != nullptr && tabs.pfnActiveTab != nullptr ? tabs.pfnActiveTab(pTabWnd) : -1;
    // Hidden tabs take no room: the divider goes by the next visible tab.
    const int iNext = pTabWnd != nullptr && tabs.pfnNextVisibleTab != nullptr ? tabs.pfnNextVisibleTab(pTabWnd, iTab)
                                                                              : iTab + 1;
    zara::LookTab next;
    // A next tab that is negative or cannot be read means that this one is the last.
    const BOOL bLast = iNext < 0 || !look_xp_tabs::GetTab(pTabWnd, iNext, next);
    // No divider is drawn next to the active tab, whose own frame serves there. With tabs 0, 1 and
    // 2, where 1 is hidden and 2 is active, tab 0 finds 2 as its next tab and draws none. After
    // the last tab it depends on m_bDrawLastTabLine.
    if (iNext != nActive && (!bLast || m_bDrawLastTabLine))
        look_xp_tabs::Line(pDC, penDark, rectTab.right, rectTab.top + 3, rectTab.right, rectTab.bottom - 3);

    const BOOL bTop = pTabWnd != nullptr && tabs.pfnLocation != nullptr && tabs.pfnLocation(pTabWnd) != 0;
    if (bIsActive) {
        if (bTop) {
            // The fill runs one row past the bottom so that it covers the edge between tab and
            // page, and the active tab looks joined to its page. For tabs at the other side the
            // extra row is above the top.
            OnFillTab(pDC, CRect(rectTab.left + 1, rectTab.top, rectTab.right, rectTab.bottom + 1), pbrFace, iTab,
                      bIsActive, pTabWnd);
            CPen* pOldPen = pDC->SelectObject(&penBlack);
            pDC->MoveTo(rectTab.right, rectTab.bottom);
            pDC->LineTo(rectTab.right, rectTab.top);
            // Changing the pen does not move the current position, so the line goes on from the
            // top right corner. LineTo leaves out its end point, and the corner pixel is therefore
            // drawn by the next stroke, in the highlight colour.
            pDC->SelectObject(&penHighlight);
            pDC->LineTo(rectTab.left, rectTab.top);
            pDC->LineTo(rectTab.left, rectTab.bottom);
            pDC->SelectObject(pOldPen);
        } else {
            OnFillTab(pDC, CRect(rectTab.left, rectTab.top - 1, rectTab.right, rectTab.bottom), pbrFace, iTab,
                      bIsActive, pTabWnd);
            CPen* pOldPen = pDC->SelectObject(&penBlack);
            pDC->MoveTo(rectTab.right, rectTab.top);
            pDC->LineTo(rectTab.right, rectTab.bottom);
            pDC->LineTo(rectTab.left, rectTab.bottom);
            pDC->SelectObject(&penHighlight);
            // Ends at top - 2 because the end point is not drawn: the last pixel is at top - 1,
            // level with the extra row of the fill.
            pDC->LineTo(rectTab.left, rectTab.top - 2);
            pDC->SelectObject(pOldPen);
        }
    }

    zara::LookTab tab;
    // The result is not tested: if the tab cannot be read, the entry keeps its initial values and
    // the choice of text colour below goes by those.
    look_xp_tabs::GetTab(pTabWnd, iTab, tab);
    COLORREF clrText;
    // Dialog colours win over the tab's own text colour, and that wins over the look's default.
    if (look_xp_tabs::IsDialogColors(pTabWnd)) {
        CWnd* pWnd = tabs.pfnWnd != nullptr ? tabs.pfnWnd(pTabWnd) : nullptr;
        CWnd* pParent = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd->GetParent() : nullptr;
        clrText = bIsActive ? g_globalData.m_clrBtnText : GetDialogTextColor(pParent);
    } else if (tab.clrText != (COLORREF)-1)
        clrText = tab.clrText;
    else
        clrText = bIsActive ? g_globalData.m_clrBarText : m_clrInactiveTabText;
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
}

void CZaraVisualManagerXP::OnFillDockingTabsArea(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, CRect rect)
{
    if (!IsHighColor()) {
        CZaraVisualManager::OnFillDockingTabsArea(pDC, pTabWnd, rect);
        return;
    }
    if (pDC == nullptr)
        return;
    // An MDI tab group stands out only while it is both active and focused.
    const zara::LookTabsTable& tabs = look_xp_tabs::Tabs();
    // A null window or an empty table entry counts as no, so each question can be asked without
    // further tests.
    auto ask = [pTabWnd](BOOL (*pfn)(const CZaraBaseTabWnd*)) { return pTabWnd != nullptr && pfn != nullptr && pfn(pTabWnd); };
    // A window without MDI tabs is never dimmed. An MDI group is dimmed unless both other
    // questions are answered yes, so one missing table entry is enough to dim it.
    const BOOL bDim = ask(tabs.pfnIsMDITabs) && !(ask(tabs.pfnIsActiveTabGroup) && ask(tabs.pfnIsHighlightActiveTabGroup));
    look_xp_frames::FillSolid(pDC, rect, bDim ? g_globalData.m_clrBarShadow : m_clrHighlightDn);
}

void CZaraVisualManagerXP::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                     const CZaraBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr)
        return;
    zara::LookTab tab;
    const zara::LookTabsTable& tabs = zara::LookTabs();
    const BOOL bTab = pTabWnd != nullptr && tabs.pfnTab != nullptr && tabs.pfnTab(pTabWnd, iTab, tab);
    // A tab's own background colour is used while it is inactive, and this is tested before the
    // style so that it holds for tabs the base draws too. Once active, the tab takes the normal
    // fill.
    if (bTab && tab.clrBack != (COLORREF)-1 && !bIsActive) {
        CBrush br(tab.clrBack);
        pDC->FillRect(rectFill, &br);
        return;
    }
    if (!look_xp_tabs::IsXP3D(pTabWnd)) {
        CZaraVisualManager::OnFillTab(pDC, rectFill, pbrFill, iTab, bIsActive, pTabWnd);
        return;
    }
    // This look's 3D tabs: only the active one is filled.
    if (bIsActive && pbrFill != nullptr)
        pDC->FillRect(rectFill, pbrFill);
}

void CZaraVisualManagerXP::OnDrawTabCloseButton(CDC* pDC, CRect rect, const CZaraBaseTabWnd* /*pTabWnd*/,
                                                int nImage, BOOL bIsHighlighted, BOOL bIsPressed,
                                                BOOL /*bIsDisabled*/)
{
    if (pDC == nullptr)
        return;
    int nState = MenuGlyphSet::StateBlack;
    // A press shows only together with the highlight. A button that is pressed but not highlighted
    // keeps the black glyph with no fill and no frame.
    if (bIsHighlighted) {
        OnFillHighlightedArea(pDC, rect, bIsPressed ? &m_brHighlightDn : &m_brHighlight, nullptr);
        nState = MenuGlyphSet::StateForColor(bIsPressed ? m_clrHighlightDn : m_clrHighlight);
    }
    MenuGlyphSet::Draw(pDC, nImage, rect, nState);
    if (bIsHighlighted)
        look_xp_frames::Frame(pDC, rect, m_clrMenuItemBorder);
}

void CZaraVisualManagerXP::OnEraseTabsButton(CDC* pDC, CRect rect, CWnd* pButton, CZaraBaseTabWnd* pWndTab)
{
    if (pDC == nullptr)
        return;
    const int nStyle = zara::look::TabStyle(pWndTab);
    if (zara::look::IsFlatTabStyle(nStyle)) {
        // Both flags are set beforehand so that they have a defined value whatever the query does
        // with them.
        BOOL bPushed = FALSE, bHighlighted = FALSE;
        zara::look::TabButtonState(pButton, bPushed, bHighlighted);
        // A flat tab's button that is pushed without being highlighted looks the same as one at
        // rest.
        CBrush* pBrush = bPushed && bHighlighted ? &m_brHighlightDn
                         : bHighlighted          ? &m_brHighlight
                                                 : &g_globalData.m_brBarFace;
        pDC->FillRect(rect, pBrush);
        OnFillHighlightedArea(pDC, rect, pBrush, nullptr);
        return;
    }
    // A divider or underline strip stands on a dialog as a dialog's strip
    // does; the MDI tabs have no dialog behind them.
    if (zara::look::flat_tabs::IsDialogTabCtrl(pWndTab) ||
        (look_xp_tabs::IsLineStyle(nStyle) && !zara::look::flat_tabs::IsMDITabs(pWndTab)))
        look_xp_tabs::FillDialogStrip(this, pDC, rect, pWndTab, &g_globalData.m_brBtnFace);
    else
        pDC->FillRect(rect, &m_brTabBackground);
}

void CZaraVisualManagerXP::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CWnd* pButton, UINT /*uiState*/,
                                                  CZaraBaseTabWnd* pWndTab)
{
    if (pDC == nullptr)
        return;
    BOOL bPushed = FALSE, bHighlighted = FALSE;
    zara::look::TabButtonState(pButton, bPushed, bHighlighted);
    // A button at rest has no border, so the background from OnEraseTabsButton stays as it is.
    if (!bPushed && !bHighlighted)
        return;
    const COLORREF clrDark = g_globalData.m_clrBarDkShadow;
    // Flat tabs get an even frame. For the others the pair of colours gives the depth: dark at the
    // top and left looks sunken, when pushed and highlighted, and the same pair swapped looks
    // raised.
    if (zara::look::IsFlatTabStyle(zara::look::TabStyle(pWndTab)))
        look_xp_frames::Frame(pDC, rect, clrDark);
    else if (bPushed && bHighlighted)
        look_xp_frames::Frame3d(pDC, rect, clrDark, m_clrGripper);
    else
        look_xp_frames::Frame3d(pDC, rect, m_clrGripper, clrDark);
}

// ---- progress chunks and caption bar buttons

void CZaraVisualManagerXP::OnDrawProgressBarChunk(CDC* pDC, CZaraProgressCtrl* pProgress, CRect rect,
                                                  int nIndex)
{
    const zara::LookControlsTable& controls = zara::LookControls();
    // The base draws the chunk unless the control uses the library's style and has no bar colour
    // of its own, -1 meaning none. The tests stop at the first match, so a null device context
    // asks the control nothing.
    if (pDC == nullptr || !IsHighColor() ||
        !zara::look::Ask(controls.pfnIsProgressLibraryStyle, FALSE, pProgress) ||
        zara::look::Ask(controls.pfnProgressBarColor, (COLORREF)-1, pProgress) != (COLORREF)-1) {
        CZaraVisualManager::OnDrawProgressBarChunk(pDC, pProgress, rect, nIndex);
        return;
    }
    // The controls library sits above this one, so the class is only declared
    // here; CWnd is its first base, so the pointer is the window's unchanged.
    if (zara::look::Ask(controls.pfnIsControlOnGlass, FALSE, reinterpret_cast<CWnd*>(pProgress)))
        CZaraDrawManager(*pDC).DrawRect(rect, g_globalData.m_clrBarDkShadow, (COLORREF)-1);
    else
        look_xp_frames::FillSolid(pDC, rect, g_globalData.m_clrBarDkShadow);
}

COLORREF CZaraVisualManagerXP::OnFillCaptionBarButton(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                                      BOOL bIsHighlighted, BOOL bIsDisabled,
                                                      BOOL /*bHasDropDownArrow*/, BOOL bIsSysButton)
{
    // Nothing is painted for a disabled button, and -1 leaves the text colour to the caller.
    if (pDC == nullptr || bIsDisabled)
        return (COLORREF)-1;
    const BOOL bMessageBar = zara::look::IsCaptionBarMessageBar(pBar);
    // Set before the highlight call because that call is given clrText. Outside a message bar it
    // starts as -1, meaning no colour chosen.
    COLORREF clrText = bMessageBar ? g_globalData.m_clrBarText : (COLORREF)-1;
    if (bIsPressed || bIsHighlighted) {
        // Drawn as a plain highlighted menu item.
        OnHighlightMenuItem(pDC, nullptr, rect, clrText);
    } else if (bMessageBar && !bIsSysButton) {
        // The message bar's own button is boxed at rest; its close button is not.
        pDC->FillRect(rect, &m_brMenuBackground);
        look_xp_frames::Frame(pDC, rect, m_clrMenuItemBorder);
    }
    return clrText;
}

// ---- tasks pane

void CZaraVisualManagerXP::OnDrawTasksGroupCaption(CDC* pDC, CZaraTasksGroup* pGroup, BOOL bIsHighlighted,
                                                   BOOL bIsSelected, BOOL bCanCollapse)
{
    zara::LookTasksGroup group;
    // All later steps work from the record filled here, not from the group itself, so a group that
    // cannot be read is not drawn.
    if (pDC == nullptr || !zara::look::GetTasksGroup(pGroup, group))
        return;
    const BOOL bHighContrast = zara::look::IsHighContrast();
    CRect rectCaption = group.rectCaption;
    if (group.bToolBoxPage) {
        CRect rectFill = rectCaption;
        // Left, right and bottom give up a pixel while the top does not, so the fills of pages
        // stacked one above the other stay apart.
        rectFill.DeflateRect(1, 0, 1, 1);
        look_xp_frames::FillSolid(pDC, rectFill, bHighContrast ? g_globalData.m_clrWindow : g_globalData.m_clrBarShadow);
        if (bCanCollapse) {
            const int nBox = ::DpiScaleValue(9);
            const int yCentre = rectCaption.CenterPoint().y;
            // Splitting the size as nBox / 2 above and the rest below keeps odd sizes exact: 9
            // around a centre of 20 gives rows 16 to 25, which is 9 high.
            const CRect rectBox(rectCaption.left + 6, yCentre - nBox / 2, rectCaption.left + 6 + nBox,
                                yCentre + nBox - nBox / 2);
            if (!IsTasksGroupCaptionUnfilled())
                pDC->FillRect(rectBox, &g_globalData.m_brBarFace);
            CZaraVisualManager::OnDrawGridSelectionBorder(pDC, rectBox, !group.bCollapsed,
                                                          g_globalData.m_clrBarText);
            // The box has taken the place of the arrow button, so the text starts 6 pixels after
            // it and the caption then counts as not collapsible. That keeps the arrow and the hot
            // text colour from being used further down.
            rectCaption.left = rectBox.right + 6;
            bCanCollapse = FALSE;
        }
    }
    // An offset of -1 in the group means that it has none of its own, and the look's default
    // applies.
    const int nIndent = group.nCaptionHorzOffset != -1 ? group.nCaptionHorzOffset : m_nTasksGroupCaptionHorzOffset;
    const int nVertOffset = group.nCaptionVertOffset != -1 ? group.nCaptionVertOffset : m_nTasksGroupCaptionVertOffset;
    // The icon is shown only if it leaves a square at the end free for the button: in a caption
    // 200 by 24 it must be narrower than 176. The width is measured after the box of a tool box
    // page has been taken off.
    const BOOL bIcon = group.hIcon != nullptr && group.sizeIcon.cx < rectCaption.Width() - rectCaption.Height();
    if (bIcon)
        OnDrawTasksGroupIcon(pDC, pGroup, 5, bIsHighlighted, bIsSelected, bCanCollapse);

    COLORREF clrText;
    if (group.bToolBoxPage && !bHighContrast)
        clrText = g_globalData.m_clrWindow;
    else {
        clrText = bCanCollapse && bIsHighlighted ? group.clrTextHot : group.clrText;
        if (clrText == (COLORREF)-1)
            clrText = g_globalData.m_clrWindowText;
    }
    CRect rectText = rectCaption;
    // The 5 is the same offset that is handed to OnDrawTasksGroupIcon above; change both together,
    // or text and icon will no longer fit.
    rectText.left += bIcon ? group.sizeIcon.cx + 5 : nIndent;
    rectText.top += nVertOffset;
    // The right end leaves room for the button, or just the indent if there is none. The maximum
    // keeps a very narrow caption from giving a rectangle with negative width.
    rectText.right = std::max(rectText.left, rectCaption.right - (bCanCollapse ? rectCaption.Height() : nIndent));
    zara::look::DrawTransparentText(pDC, group.strName, rectText, DT_SINGLELINE | DT_VCENTER, clrText,
                                    &g_globalData.m_fontBold);

    if (!bCanCollapse || group.strName.IsEmpty())
        return;
    // The collapse button sits in the caption's bottom-right corner.
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    const CRect rectButton(rectCaption.right - sizeGlyph.cx, rectCaption.bottom - sizeGlyph.cy, rectCaption.right,
                           rectCaption.bottom);
    // In a caption smaller than the glyph the button is left out instead of being drawn over its
    // neighbours.
    if (rectButton.left < rectCaption.left || rectButton.top < rectCaption.top)
        return;
    if (bIsHighlighted) {
        CPen* pOldPen = pDC->SelectObject(&g_globalData.m_penHilite);
        CBrush* pOldBrush = pDC->SelectObject(&m_brHighlight);
        pDC->Rectangle(rectButton);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
    // The arrow shows what a click would do: down opens a collapsed group, up closes an open one.
    MenuGlyphSet::Draw(pDC, group.bCollapsed ? MenuGlyphSet::IdArrowDown : MenuGlyphSet::IdArrowUp, rectButton,
                       MenuGlyphSet::StateBlack);
}

// The interior is not filled, so the pane's background shows through. The line along the top is
// all that sets the tasks apart from the caption, since OnDrawTasksGroupAreaBorder draws nothing.
void CZaraVisualManagerXP::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL /*bSpecial*/)
{
    if (pDC == nullptr)
        return;
    CPen* pOldPen = pDC->SelectObject(&g_globalData.m_penBarShadow);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(pOldPen);
}

void CZaraVisualManagerXP::OnDrawTasksGroupAreaBorder(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bSpecial*/,
                                                      BOOL /*bNoTitle*/)
{
}

void CZaraVisualManagerXP::OnDrawTask(CDC* pDC, CZaraTask* pTask, CImageList* pIcons, BOOL bIsHighlighted,
                                      BOOL /*bIsSelected*/)
{
    zara::LookTask task;
    if (pDC == nullptr || !zara::look::GetTask(pTask, task))
        return;
    CRect rect = task.rect;
    if (task.bIsSeparator) {
        zara::look::DrawCentreLine(pDC, rect, g_globalData.m_penBarShadow);
        return;
    }
    // Tasks without an icon keep the icon's column, so all labels line up.
    const int cxIcon = zara::look::ImageListIconSize(pIcons).cx;
    // The icon list is touched only when the task has an icon and the list has reported a width.
    if (task.nIcon >= 0 && cxIcon > 0)
        pIcons->Draw(pDC, task.nIcon, rect.TopLeft(), ILD_TRANSPARENT);
    // With icons 16 wide and a gap of 5 the label moves 21 pixels to the right, whether or not
    // this task has an icon. A gap of -1 in the task means the look's default.
    rect.left += cxIcon + (task.nIconTextGap != -1 ? task.nIconTextGap : m_nTasksIconTextGap);

    CFont* pFont = &g_globalData.m_fontRegular;
    COLORREF clrText = task.clrText;
    // A task without a command is a plain label: it is never grayed or underlined, and only here
    // does the bold flag count. For real commands disabled is tested before highlighted, so a
    // disabled task does not react to the pointer.
    if (task.uiCommandID == 0) {
        // The bar's bold font, as the group captions above the tasks.
        if (task.bIsBold)
            pFont = &g_globalData.m_fontBold;
    } else if (!task.bEnabled) {
        clrText = g_globalData.m_clrGrayedText;
    } else if (bIsHighlighted) {
        pFont = &g_globalData.m_fontUnderline;
        clrText = task.clrTextHot != (COLORREF)-1 ? task.clrTextHot : m_clrTaskHotText;
    }
    // Comes after the choices above so that it catches a task that has no colour in its normal
    // state.
    if (clrText == (COLORREF)-1)
        clrText = g_globalData.m_clrWindowText;
    zara::look::DrawTaskName(pDC, task.strName, rect, task.bWrapText, clrText, pFont);
}

void CZaraVisualManagerXP::OnDrawScrollButtons(CDC* pDC, const CRect& rect, int nBorderSize, int iImage,
                                               BOOL bHilited)
{
    if (pDC == nullptr)
        return;
    CRect rectFill = rect;
    // The background reaches nBorderSize rows above the button to clear the border strip as well,
    // while the highlight and its frame keep to the button. It must therefore be painted first.
    rectFill.top -= nBorderSize;
    pDC->FillRect(rectFill, &g_globalData.m_brWindow);
    int nState = MenuGlyphSet::StateBlack;
    if (bHilited) {
        pDC->FillRect(rect, &m_brHighlight);
        look_xp_frames::Frame(pDC, rect, m_clrMenuItemBorder);
        nState = MenuGlyphSet::StateForColor(m_clrHighlight);
    }
    MenuGlyphSet::Draw(pDC, iImage, rect, nState);
}
