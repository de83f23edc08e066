// The gradient look's bars, toolbars and menus: bar backgrounds, grippers,
// separators, toolbar combo boxes, highlighted items, the tear-off caption,
// the tab-buttons area, the menu image column and the customize cap.

#include "CZaraVisualManager2003.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"

#include <algorithm>
#include <functional>

namespace look_2003 {

using zara::look::Ask;

BOOL IsBarKindOf(CZaraBaseControlBar* pBar, LPCSTR lpszClassName)
{
    return zara::IsKindOfClassName(ZaraLookState::BarWindow(pBar), lpszClassName);
}

// A one-colour line or frame: through the draw manager on glass (which
// keeps the alpha channel), else with GDI.
void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr)
{
    if (CZaraToolBarImages::s_bIsDrawOnGlass) {
        CZaraDrawManager(*pDC).DrawLine(x1, y1, x2, y2, clr);
        return;
    }
    // GDI path. LineTo leaves out the end point, so a line from x 0 to x 10 colours pixels 0 to 9.
    // The old pen goes back into the DC before the local pen is destroyed, because GDI can't
    // delete a pen that is still selected.
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOldPen);
}

void DrawFrame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (CZaraToolBarImages::s_bIsDrawOnGlass)
        CZaraDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

// A line drawn with a pen of the look (GDI), or in its colour on glass.
void DrawPenLine(CDC* pDC, CPen& pen, COLORREF clrOnGlass, int x1, int y1, int x2, int y2)
{
    // The pen can't be used by the glass path, so callers pass its colour as well. The two must
    // stand for the same colour, or the line would change its look between glass and an ordinary
    // window.
    if (CZaraToolBarImages::s_bIsDrawOnGlass) {
        CZaraDrawManager(*pDC).DrawLine(x1, y1, x2, y2, clrOnGlass);
        return;
    }
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOldPen);
}

// Horizontal bars: first colour at the bottom, second at the top; vertical
// bars: first at the left.
void FillBarGradient(CDC* pDC, const CRect& rect, COLORREF clrFirst, COLORREF clrSecond, BOOL bHorz,
                     int nStartFlat = 0)
{
    CZaraDrawManager(*pDC).FillGradient(rect, clrFirst, clrSecond, bHorz, nStartFlat);
}

BOOL IsHorizontalBar(CZaraBaseControlBar* pBar)
{
    // A bar with neither bit set, such as one docked left or right, counts as vertical. The result
    // picks both the colours and the direction of the toolbar gradient.
    return (ZaraLookState::BarStyle(pBar) & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
}

BOOL GetToolbarShape(CZaraBaseControlBar* pBar, zara::LookToolbarShape& shape)
{
    // The shape is passed by reference so the query can fill in the caller's copy. For a null bar
    // nothing is asked and the shape keeps its defaults, which matters to FillToolbarBackground,
    // as it reads the shape without looking at the result.
    return pBar != nullptr && Ask(zara::LookToolbars().pfnGetToolbarShape, FALSE, pBar, std::ref(shape));
}

// Where a window's client area starts in its window rectangle.
CPoint ClientOrigin(CWnd* pWnd)
{
    // Without a window the origin is (0, 0), so an offset by it leaves the caller's rectangle
    // where it was.
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return CPoint(0, 0);
    CRect rectWindow;
    pWnd->GetWindowRect(rectWindow);
    CPoint pt(0, 0);
    pWnd->ClientToScreen(&pt);
    // A right-to-left window counts x from its right edge, on the screen as
    // in its window DC.
    if ((pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        return CPoint(rectWindow.right - pt.x, pt.y - rectWindow.top);
    // With the window at screen (100, 50) and its client area starting at (103, 53), the result is
    // (3, 3). Adding it to client coordinates gives window coordinates.
    return pt - rectWindow.TopLeft();
}

}  // namespace look_2003

// Picks the background by bar kind. The tests run from special cases to the general one and each
// branch returns, so their order decides which look a bar gets when it matches several kinds.
// FillToolbarBackground calls back into this method to paint the dock bar behind a toolbar's
// corners.
void CZaraVisualManager2003::OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient,
                                                 CRect rectClip, BOOL bNCArea)
{
    if (pDC == nullptr)
        return;
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    if (FillGlassOrRebarBar(pDC, pBar, rectClient))
        return;
    if (IsLowColor() || ZaraLookState::IsInDialogColors(pBar) || zara::IsKindOfClassName(pWnd, "CZaraColorBar") ||
        zara::IsKindOfClassName(pWnd, "CZaraCalculator") || zara::IsKindOfClassName(pWnd, "CZaraCalendarBar")) {
        CZaraVisualManagerXP::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    // A ribbon status bar uses the theme whenever the theme handle and the drawing function are
    // there. A plain status bar also needs m_bThemedStatusBar, and otherwise goes on to the
    // gradients below.
    const BOOL bRibbonStatusBar = zara::IsKindOfClassName(pWnd, "CZaraRibbonStatusBar");
    if (m_hThemeStatusBar != nullptr && m_pfDrawThemeBackground != nullptr &&
        (bRibbonStatusBar || (m_bThemedStatusBar && zara::IsKindOfClassName(pWnd, "CZaraStatusBar")))) {
        m_pfDrawThemeBackground(m_hThemeStatusBar, pDC->GetSafeHdc(), 0, 0, &rectClient, nullptr);
        return;
    }
    // An empty clip rectangle stands for the whole bar. The menu fill and the clip region at the
    // end both use rectClip, and with an empty one they would paint nothing.
    if (rectClip.IsRectEmpty())
        rectClip = rectClient;

    // A message bar gets the dock gradient from left to right. Other caption bars run from bottom
    // to top, either in the look's two caption colours when no back colour is set (-1), or from
    // the bar's own colour to the same colour scaled to 150 percent.
    if (zara::IsKindOfClassName(pWnd, "CZaraCaptionBar")) {
        const COLORREF clrBack = ZaraLookState::CaptionBarBackColor(pBar);
        if (ZaraLookState::IsCaptionBarMessageBar(pBar))
            look_2003::FillBarGradient(pDC, rectClient, m_clrDockGradientStart, m_clrDockGradientEnd, FALSE);
        else if (clrBack == (COLORREF)-1)
            look_2003::FillBarGradient(pDC, rectClient, m_clrCaptionBarBottom, m_clrCaptionBarTop, TRUE);
        else
            look_2003::FillBarGradient(pDC, rectClient, clrBack, ScaleColorPercent(clrBack, 150), TRUE);
        return;
    }

    // The whole clip area is filled first and the gradient of the image gutter is laid over it. An
    // empty gutter rectangle means that the menu shows only the plain background.
    if (zara::IsKindOfClassName(pWnd, "CZaraPopupMenuBar")) {
        pDC->FillRect(rectClip, &m_brMenuBackground);
        const CRect rectGutter = PopupMenuGutter(pBar, rectClient);
        if (!rectGutter.IsRectEmpty())
            look_2003::FillBarGradient(pDC, rectGutter, m_clrToolbarLight, m_clrToolbarDark, FALSE, 35);
        return;
    }

    const BOOL bHorz = look_2003::IsHorizontalBar(pBar);
    // A menu bar is excluded here so that it falls through to the shared dock gradient at the end,
    // without the toolbar's rounded ends and edge line.
    const BOOL bToolBar = zara::IsKindOfClassName(pWnd, "CZaraToolBar") && !zara::IsKindOfClassName(pWnd, "CZaraMenuBar");
    const BOOL bToolBox = zara::IsKindOfClassName(pWnd, "CZaraToolBoxPage") ||
                          zara::IsKindOfClassName(pWnd, "CZaraToolBox") || zara::IsKindOfClassName(pWnd, "CZaraToolBoxEx");
    if (bToolBar) {
        // A drop-down toolbar is painted as if for the client pass even in the non-client one, so
        // it gets no cut corners, edge line or customize cap.
        FillToolbarBackground(pDC, pBar, rectClient, bHorz,
                              bNCArea && !zara::IsKindOfClassName(pWnd, "CZaraDropDownToolBar"));
        return;
    }
    if (bToolBox) {
        // The colours are swapped compared with the dock gradient: the end colour is at the left
        // and the start colour at the right.
        look_2003::FillBarGradient(pDC, rectClient, m_clrDockGradientEnd, m_clrDockGradientStart, FALSE);
        return;
    }

    // Dock areas, panes and menu bars share one gradient across the whole
    // desktop width, so that neighbouring bars continue it.
    CRect rectFill = rectClient;
    rectFill.right = rectFill.left + g_globalData.m_rectVirtualWorkArea.Width() + 10;
    // A dock bar at the right starts its gradient at the frame's left edge instead of its own, so
    // that it shows the part of the gradient that belongs to its place in the frame. With two
    // equal colours the shift would change nothing and is skipped.
    if (ZaraLookState::BarAlignment(pBar) == CBRS_ALIGN_RIGHT && m_clrDockGradientStart != m_clrDockGradientEnd &&
        (zara::IsKindOfClassName(pWnd, "CZaraDockBar") || zara::IsKindOfClassName(pWnd, "CZaraAutoHideDockBar"))) {
        // The designated main frame, when the frames library records one,
        // stands for the bar's own top-level frame.
        const zara::LookFramesTable& frames = zara::LookFrames();
        CWnd* pFrame = frames.pfnRecordedTopLevelFrame != nullptr ? frames.pfnRecordedTopLevelFrame() : nullptr;
        if (pFrame == nullptr && pWnd != nullptr)
            pFrame = pWnd->GetTopLevelFrame();
        if (pFrame != nullptr && ::IsWindow(pFrame->GetSafeHwnd())) {
            // The frame's edge in the coordinates of the rectangle given,
            // which is the bar's client area, possibly seen from another
            // window (a toolbar painting the dock bar under its ends).
            CRect rectFrame;
            pFrame->GetWindowRect(rectFrame);
            pWnd->ScreenToClient(rectFrame);
            CRect rectOwn;
            pWnd->GetClientRect(rectOwn);
            // If the frame's left edge is at screen x 0 and the bar's client area starts at 1600,
            // rectFrame.left becomes -1600. With rectClient.left at 0 and a desktop 1920 wide, the
            // fill runs from -1600 to 330, and the bar shows the gradient from its 1600th pixel
            // on.
            rectFill.left = rectFrame.left - rectOwn.left + rectClient.left;
            rectFill.right = rectFill.left + g_globalData.m_rectVirtualWorkArea.Width() + 10;
        }
    }
    // The fill is as wide as the desktop, so it is clipped to the area asked for. RGN_AND keeps
    // any clipping the DC already has, and RestoreDC takes the added region away again.
    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(rectClip);
    pDC->SaveDC();
    pDC->SelectClipRgn(&rgnClip, RGN_AND);
    look_2003::FillBarGradient(pDC, rectFill, m_clrDockGradientStart, m_clrDockGradientEnd, FALSE);
    pDC->RestoreDC(-1);
}

// Runs for two passes. The client pass only fills the gradient; the non-client pass covers the
// whole window and also draws the cut corners, the edge line and the customize cap. Both passes
// must use the same colours and flat start, or a seam would show where the client area meets its
// borders.
void CZaraVisualManager2003::FillToolbarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient, BOOL bHorz,
                                                   BOOL bNCArea)
{
    zara::LookToolbarShape shape;
    look_2003::GetToolbarShape(pBar, shape);
    const COLORREF clrFirst = bHorz ? m_clrToolbarDark : m_clrToolbarVertStart;
    const COLORREF clrSecond = bHorz ? m_clrToolbarLight : m_clrToolbarVertEnd;
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);

    // A floating toolbar gets a plain rectangular fill in both passes. Only a docked one has a
    // dock bar behind it that can show at the corners.
    if (!bNCArea || !shape.bDocked) {
        // The client area continues the gradient of the borders around it.
        if (shape.bDocked && !bNCArea)
            rectClient.InflateRect(shape.rectBorders);
        look_2003::FillBarGradient(pDC, rectClient, clrFirst, clrSecond, bHorz, 25);
    } else {
        // Rounded ends: the dock bar shows at the four corners.
        CWnd* pDockWnd = ZaraLookState::BarWindow(shape.pDockBar);
        // The dock bar's client area is moved into the toolbar's window coordinates. With the dock
        // at screen (0, 100) and the toolbar at (10, 102), it starts at (-10, -2), so its gradient
        // lines up with the one around the toolbar. The toolbar's own rectangle is the clip. This
        // must come before the toolbar's fill, which covers all but the corners.
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pDockWnd != nullptr &&
            pDockWnd->GetSafeHwnd() != nullptr) {
            CRect rectDock;
            pDockWnd->GetClientRect(rectDock);
            pDockWnd->ClientToScreen(rectDock);
            CRect rectWindow;
            pWnd->GetWindowRect(rectWindow);
            rectDock.OffsetRect(-rectWindow.TopLeft());
            OnFillBarBackground(pDC, shape.pDockBar, rectDock, rectClient, FALSE);
        }
        CRgn rgnBody, rgnEnds;
        CRect rectBody = rectClient;
        rectBody.DeflateRect(1, 0);
        CRect rectEnds = rectClient;
        rectEnds.DeflateRect(0, 1);
        rgnBody.CreateRectRgnIndirect(rectBody);
        rgnEnds.CreateRectRgnIndirect(rectEnds);
        // The union of a rectangle one pixel narrower on each side and one a pixel shorter at top
        // and bottom leaves out just the four corner pixels. For 100 by 26, the first spans x 1 to
        // 99 and the second y 1 to 25, so pixel (0, 0) is in neither.
        rgnBody.CombineRgn(&rgnBody, &rgnEnds, RGN_OR);
        pDC->SaveDC();
        pDC->SelectClipRgn(&rgnBody, RGN_AND);
        look_2003::FillBarGradient(pDC, rectClient, clrFirst, clrSecond, bHorz, 25);
        pDC->RestoreDC(-1);
    }
    if (!bNCArea)
        return;

    // The non-client pass draws the edge line and the customize cap, in
    // window coordinates.
    zara::LookCustomizeCap cap;
    // Here the cap is looked up by its bar, with no button given. DrawCustomizeCapButton asks the
    // same query the other way round, with a button and no bar.
    const BOOL bCap = zara::look::Ask(zara::LookToolbars().pfnGetCustomizeCap, FALSE, pBar, (CZaraToolbarButton*)nullptr,
                          std::ref(cap));
    // Without a cap the rectangle is empty, so its width and height of 0 let the edge line below
    // run the full length. The offset turns the button's client coordinates into the window
    // coordinates of this pass.
    CRect rectButton = bCap ? cap.rect : CRect(0, 0, 0, 0);
    rectButton.OffsetRect(look_2003::ClientOrigin(pWnd));
    // The line runs along the bottom of a horizontal toolbar or the right side of a vertical one.
    // It starts 2 pixels in and is shortened by the size of the customize button, so that it ends
    // before the cap.
    if (shape.bDocked) {
        if (bHorz)
            look_2003::DrawPenLine(pDC, m_penToolbarEdge, m_clrToolbarEdge, rectClient.left + 2, rectClient.bottom - 1,
                                   rectClient.right - rectButton.Width(), rectClient.bottom - 1);
        else
            look_2003::DrawPenLine(pDC, m_penToolbarEdge, m_clrToolbarEdge, rectClient.right - 1, rectClient.top + 2,
                                   rectClient.right - 1, rectClient.bottom - 2 - rectButton.Height());
    }
    if (!bCap || !cap.bAtEnd || cap.rect.IsRectEmpty())
        return;
    // The cap starts where the button does but takes the full thickness of the bar and runs to its
    // end, so it also covers the borders around the button.
    CRect rectCap = rectClient;
    if (bHorz)
        rectCap.left = rectButton.left;
    else
        rectCap.top = rectButton.top;
    // Records how far the cap's corner lies from the button's. With the button at (180, 3) and the
    // bar's top at 0, the cap of a horizontal toolbar starts at (180, 0) and the offset is (0,
    // -3). DrawCustomizeCapButton shifts its rectangle by the cap's sizeOffset when the button is
    // painted on its own.
    if (zara::LookToolbars().pfnSetCustomizeCapOffset != nullptr)
        zara::LookToolbars().pfnSetCustomizeCapOffset(cap.pButton, rectCap.TopLeft() - rectButton.TopLeft());
    OnDrawCustomizeButton(pDC, rectCap, bHorz, static_cast<ButtonState>(cap.nState), cap.bHasHiddenButtons,
                          cap.bHasCustomizeItems);
}

// A customize button at the toolbar's end is part of the cap: it fills
// the cap instead of its face, and has no border.
BOOL CZaraVisualManager2003::DrawCustomizeCapButton(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                                    ButtonState state, BOOL bFill)
{
    // FALSE hands the button back to the caller, which then draws it through the base class. TRUE
    // means that the button belongs to the cap and the caller has nothing left to draw.
    if (IsLowColor() || pButton == nullptr)
        return FALSE;
    zara::LookCustomizeCap cap;
    if (!zara::look::Ask(zara::LookToolbars().pfnGetCustomizeCap, FALSE, (CZaraBaseControlBar*)nullptr, pButton, std::ref(cap)) ||
        !cap.bAtEnd)
        return FALSE;
    // The border pass ends here: TRUE without any drawing makes OnDrawButtonBorder leave out the
    // border.
    if (!bFill)
        return TRUE;
    const BOOL bHorz = zara::look::Ask(zara::LookToolbars().pfnIsButtonHorizontal, TRUE, pButton);
    CWnd* pParent = zara::look::Ask(zara::LookToolbars().pfnButtonParentWnd, (CWnd*)nullptr, pButton);
    // The button's rectangle is stretched to the end of the parent's client area, so that no strip
    // of toolbar background is left between the button and the end of the bar.
    if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr) {
        CRect rectParent;
        pParent->GetClientRect(rectParent);
        if (bHorz)
            rect.right = rectParent.right;
        else
            rect.bottom = rectParent.bottom;
    }
    rect.OffsetRect(cap.sizeOffset);
    OnDrawCustomizeButton(pDC, rect, bHorz, state, cap.bHasHiddenButtons, cap.bHasCustomizeItems);
    if (zara::LookToolbars().pfnClearCustomizeDefaultDraw != nullptr)
        zara::LookToolbars().pfnClearCustomizeDefaultDraw(pButton);
    return TRUE;
}

void CZaraVisualManager2003::OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                                  ButtonState state)
{
    if (pDC == nullptr || DrawCustomizeCapButton(pDC, pButton, rect, state, TRUE))
        return;
    CZaraVisualManagerXP::OnFillButtonInterior(pDC, pButton, rect, state);
}

void CZaraVisualManager2003::OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                                ButtonState state)
{
    if (pDC == nullptr || DrawCustomizeCapButton(pDC, pButton, rect, state, FALSE))
        return;
    CZaraVisualManagerXP::OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CZaraVisualManager2003::OnDrawBarBorder(CDC* pDC, CZaraBaseControlBar* pBar, CRect& rect)
{
    // In the gradient look bars have no border of their own; for a docked toolbar the edge line
    // from FillToolbarBackground takes its place. Only low colour and dialog colours draw the base
    // class's border.
    if (IsLowColor() || ZaraLookState::IsInDialogColors(pBar))
        CZaraVisualManagerXP::OnDrawBarBorder(pDC, pBar, rect);
}

void CZaraVisualManager2003::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CZaraBaseControlBar* pBar)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor() || ZaraLookState::IsInDialogColors(pBar)) {
        CZaraVisualManagerXP::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
        return;
    }
    // The dots get a strip 4 pixels thick: at the right end of the gripper when bHorz is set, else
    // across its middle, from 1 pixel above the centre to 3 below.
    CRect rect = rectGripper;
    if (bHorz)
        rect.left = rect.right - 4;
    else {
        const int nCentre = rect.CenterPoint().y;
        rect.top = nCentre - 1;
        rect.bottom = nCentre + 3;
    }
    // On a toolbar the dots run only along its images.
    zara::LookToolbarShape shape;
    if (look_2003::GetToolbarShape(pBar, shape)) {
        // A row 22 high with images 16 high gives an inset of 3 at both ends. When the images are
        // larger than the row the inset is negative, and the strip keeps its full length instead
        // of growing past the gripper.
        const int nInset = bHorz ? (shape.nRowHeight - shape.sizeImage.cy) / 2
                                 : (shape.nColumnWidth - shape.sizeImage.cx) / 2;
        if (nInset >= 0) {
            if (bHorz)
                rect.DeflateRect(0, nInset);
            else
                rect.DeflateRect(nInset, 0);
        }
    }
    const int nLength = bHorz ? rect.Height() : rect.Width();
    // Dots repeat every 4 pixels, with at least 4 pixels kept free in all. A length of 16 gives 3
    // dots and a start of 2, so they sit at 2, 6 and 10, centred in the strip. Below a length of 8
    // there is no dot at all.
    const int nDots = (nLength - 4) / 4;
    if (nDots <= 0)
        return;
    const int nStart = (nLength - 4 * nDots) / 2;
    for (int i = 0; i < nDots; ++i) {
        const int nOffset = nStart + 4 * i;
        const CPoint pt = bHorz ? CPoint(rect.left, rect.top + nOffset) : CPoint(rect.left + nOffset, rect.top);
        // The light square lies one pixel to the right and down and is drawn first. The dark one
        // then covers their overlap, which leaves a light rim at its lower right.
        if (m_bGripperLightDots)
            pDC->FillSolidRect(pt.x + 1, pt.y + 1, 2, 2, g_globalData.m_clrBtnHilite);
        pDC->FillSolidRect(pt.x, pt.y, 2, 2, m_clrGripper);
    }
}

void CZaraVisualManager2003::OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    if (pDC == nullptr)
        return;
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    if (IsLowColor() || ZaraLookState::IsInDialogColors(pBar) || zara::IsKindOfClassName(pWnd, "CZaraPopupMenuBar")) {
        CZaraVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
        return;
    }
    if (zara::IsKindOfClassName(pWnd, "CZaraRibbonStatusBar") && m_hThemeStatusBar != nullptr) {
        CRect rectPane = rect;
        // The themed separator is drawn larger than the rectangle given, by 1 pixel at each side
        // and 5 at top and bottom.
        rectPane.InflateRect(1, 5);
        DrawThemePart(m_hThemeStatusBar, pDC, 1, 0, rectPane);
        return;
    }
    if (!zara::IsKindOfClassName(pWnd, "CZaraToolBar")) {
        CZaraVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
        return;
    }
    // For a horizontal toolbar the separator is an upright pair of lines, shortened by a fifth at
    // each end. A rectangle at left 100, 6 wide and 22 high, gives an inset of 4, the dark line at
    // x 102 and the light one at 103. The light line is also shifted down by one pixel, so the
    // pair looks engraved.
    if (bIsHoriz) {
        const int nInset = rect.Height() / 5;
        rect.DeflateRect(0, nInset);
        const int x = rect.left + rect.Width() / 2 - 1;
        look_2003::DrawPenLine(pDC, m_penSeparator, m_clrSeparator, x, rect.top, x, rect.bottom - 1);
        look_2003::DrawPenLine(pDC, m_penSeparatorLight, g_globalData.m_clrBarHilite, x + 1, rect.top + 1, x + 1,
                               rect.bottom);
    } else {
        const int nInset = rect.Width() / 5;
        rect.DeflateRect(nInset, 0);
        const int y = rect.top + rect.Height() / 2 - 1;
        look_2003::DrawPenLine(pDC, m_penSeparator, m_clrSeparator, rect.left, y, rect.right - 1, y);
        look_2003::DrawPenLine(pDC, m_penSeparatorLight, g_globalData.m_clrBarHilite, rect.left + 1, y + 1,
                               rect.right, y + 1);
    }
}

// The states are tested in order of weight: disabled wins over dropped or highlighted, and dropped
// wins over highlighted. The arrow is drawn last, as each branch fills the whole rectangle.
void CZaraVisualManager2003::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                   BOOL bIsHighlighted, CZaraToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    const BOOL bDialog = zara::look::Ask(zara::LookToolbars().pfnIsComboButtonInDialog, FALSE, pButton);
    if (bDisabled)
        pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    else if (bIsDropped || bIsHighlighted) {
        // The brush must be the look's own member, since OnFillHighlightedArea tells the states
        // apart by the brush's address. No button is passed, so the gradient runs from bottom to
        // top.
        OnFillHighlightedArea(pDC, rect, bIsDropped ? &m_brHighlightDn : &m_brHighlight, nullptr);
        // In a dialog the button gets a full frame. On a toolbar a single line at its left divides
        // it from the text part, and OnDrawComboBorder draws the frame around the whole combo box.
        if (bDialog)
            look_2003::DrawFrame(pDC, rect, m_clrMenuItemBorder);
        else
            look_2003::DrawLine(pDC, rect.left, rect.top, rect.left, rect.bottom, m_clrMenuItemBorder);
    } else {
        look_2003::FillBarGradient(pDC, rect, m_clrToolbarDark, m_clrToolbarLight, TRUE);
        if (!bDialog)
            look_2003::DrawFrame(pDC, rect, g_globalData.m_clrWindow);
    }
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rect,
                       bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack);
}

void CZaraVisualManager2003::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                               BOOL bIsHighlighted, CZaraToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // An idle combo box has no border, except on glass. The last colour in the choice below,
    // m_clrSeparator, is therefore reached only there.
    if (!bDisabled && !bIsDropped && !bIsHighlighted && !CZaraToolBarImages::s_bIsDrawOnGlass)
        return;
    rect.DeflateRect(1, 1);
    const COLORREF clr = bDisabled                      ? g_globalData.m_clrBtnShadow
                         : bIsDropped || bIsHighlighted ? m_clrMenuItemBorder
                                                        : m_clrSeparator;
    look_2003::DrawFrame(pDC, rect, clr);
}

BOOL CZaraVisualManager2003::DrawComboDropButtonWinXP(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                      BOOL bIsHighlighted)
{
    if (IsLowColor())
        return CZaraVisualManagerXP::DrawComboDropButtonWinXP(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
    return DrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

BOOL CZaraVisualManager2003::DrawComboBorderWinXP(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                  BOOL bIsHighlighted)
{
    if (IsLowColor())
        return CZaraVisualManagerXP::DrawComboBorderWinXP(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
    return DrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

void CZaraVisualManager2003::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnDrawTearOffCaption(pDC, rect, bIsActive);
        return;
    }
    // The menu background goes over the whole rectangle first, and the caption is then drawn one
    // DPI-scaled pixel further in, so a thin rim of background stays visible around it.
    pDC->FillRect(rect, &m_brMenuBackground);
    const int nOne = DpiScaleValue(1);
    rect.DeflateRect(nOne, nOne);
    if (bIsActive) {
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
        rect.DeflateRect(nOne, 0);
    } else
        pDC->FillRect(rect, &m_brBarFace);
    // With bHorz FALSE the dots run from left to right along the middle. There is no bar, so
    // GetToolbarShape answers FALSE and no toolbar images shorten the row of dots.
    OnDrawBarGripper(pDC, rect, FALSE, nullptr);
    if (bIsActive)
        look_2003::DrawFrame(pDC, rect, m_clrMenuBorder);
}

// Uses pBrush mainly as a marker: its address is compared with the look's highlight, pressed and
// checked brushes to choose a pair of gradient colours. A caller that passes a copy of such a
// brush would get the base class's fill instead.
void CZaraVisualManager2003::OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, CZaraToolbarButton* pButton)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnFillHighlightedArea(pDC, rect, pBrush, pButton);
        return;
    }
    const zara::LookToolbarsTable& toolbars = zara::LookToolbars();
    const BOOL bHorz = pButton == nullptr || zara::look::Ask(toolbars.pfnIsButtonHorizontal, TRUE, pButton);
    const BOOL bMenuButton = ZaraLookState::IsButtonKindOf(pButton, "CZaraToolbarMenuButton");
    // A menu button counts as a menu item only when its parent window is a popup menu. The same
    // kind of button on a toolbar or menu bar is treated as a toolbar button.
    const BOOL bMenuItem =
        bMenuButton && zara::IsKindOfClassName(zara::look::Ask(toolbars.pfnButtonParentWnd, (CWnd*)nullptr, pButton),
                                               "CZaraPopupMenuBar");

    // A highlighted menu item gets one flat colour when the look has one; -1 means that it has
    // none and the choice goes on below.
    if (bMenuItem && pBrush == &m_brHighlight && m_clrMenuItemHighlight != (COLORREF)-1) {
        CBrush br(m_clrMenuItemHighlight);
        pDC->FillRect(rect, &br);
        return;
    }

    // Both colours start at -1, which stands for not chosen. If no case below sets them, the base
    // class fills the area.
    COLORREF clrFirst = (COLORREF)-1, clrSecond = (COLORREF)-1;
    // A button on a bar whose menu is open takes scaled toolbar colours instead of a highlight.
    // This is tested before the brushes, so it applies whichever brush is passed and in any colour
    // scheme.
    if (bMenuButton && !bMenuItem && zara::look::Ask(toolbars.pfnIsButtonDroppedDown, FALSE, pButton)) {
        clrFirst = ScaleColorPercent(m_clrToolbarDark, m_bLunaScheme ? 101 : 120);
        clrSecond = ScaleColorPercent(m_clrToolbarLight, 110);
    } else if (m_bLunaScheme) {
        // Menu items get the same colour twice, which makes the fill flat, while toolbar buttons
        // get a real gradient. A pressed menu item, for example, uses m_clrPressedTop for both
        // ends.
        if (pBrush == &m_brHighlight) {
            clrFirst = m_clrHotBottom;
            clrSecond = bMenuItem ? m_clrHotBottom : m_clrHotTop;
        } else if (pBrush == &m_brHighlightDn) {
            clrFirst = bMenuItem ? m_clrPressedTop : m_clrPressedBottom;
            clrSecond = m_clrPressedTop;
        } else if (pBrush == &m_brHighlightChecked) {
            clrFirst = bMenuItem ? m_clrCheckedTop : m_clrCheckedBottom;
            clrSecond = m_clrCheckedTop;
        }
    }
    if (clrFirst == (COLORREF)-1 || clrSecond == (COLORREF)-1) {
        CZaraVisualManagerXP::OnFillHighlightedArea(pDC, rect, pBrush, pButton);
        return;
    }
    look_2003::FillBarGradient(pDC, rect, clrFirst, clrSecond, bHorz);
}

void CZaraVisualManager2003::OnFillFramedArea(CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return;
    if (zara::look::IsHighContrast())
        pDC->FillRect(rect, &m_brBarBackground);
    else {
        CBrush br(m_clrToolbarLight);
        pDC->FillRect(rect, &br);
    }
    look_2003::DrawFrame(pDC, rect, m_clrMenuBorder);
}

COLORREF CZaraVisualManager2003::OnDrawTabButtonsArea(CDC* pDC, CRect rect, BOOL bIsSelected)
{
    // A null DC also goes to the base class instead of returning early, because the caller needs a
    // text colour back.
    if (pDC == nullptr || IsLowColor())
        return CZaraVisualManagerXP::OnDrawTabButtonsArea(pDC, rect, bIsSelected);
    if (bIsSelected) {
        const COLORREF clrFill = m_clrMenuItemHighlight != (COLORREF)-1 ? m_clrMenuItemHighlight : m_clrHighlight;
        pDC->FillSolidRect(rect, clrFill);
        look_2003::DrawFrame(pDC, rect, m_clrMenuItemBorder);
        // The text turns white as soon as one colour component of the fill is below 101. RGB(49,
        // 106, 197) gives white because of its red of 49, and RGB(255, 238, 194) gives black.
        const BOOL bDark = GetRValue(clrFill) < 101 || GetGValue(clrFill) < 101 || GetBValue(clrFill) < 101;
        return bDark ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    pDC->FillRect(rect, &m_brMenuBackground);
    CRect rectImages = rect;
    // The gradient covers only the image column and the rest keeps the menu background. With
    // images 16 wide and a margin of 2, the column is 20 wide.
    rectImages.right = rectImages.left + zara::look::MenuImageSize().cx + GetMenuImageMarginSize() + 2;
    look_2003::FillBarGradient(pDC, rectImages, m_clrToolbarLight, m_clrToolbarDark, FALSE);
    return g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManager2003::GetMenuBackgroundColor()
{
    return GetSchemeSysColor(m_hThemeWindow, COLOR_WINDOW);
}

void CZaraVisualManager2003::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnDrawMenuImageRectBorder(pDC, rect);
        return;
    }
    // The column reaches one pixel to the left of the rectangle and holds the image with a margin
    // on both sides. With images 16 wide and a margin of 2 it runs from left - 1 to left + 21.
    // Only the left edge of rect counts; its width is not used.
    CRect rectColumn = rect;
    rectColumn.left = rect.left - 1;
    rectColumn.right = rect.left + zara::look::MenuImageSize().cx + 2 * GetMenuImageMarginSize() + 1;
    look_2003::FillBarGradient(pDC, rectColumn, m_clrMenuImageBackground, m_clrToolbarDark, FALSE);
}

void CZaraVisualManager2003::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, ButtonState state)
{
    if (pDC == nullptr)
        return;
    if (!IsLowColor()) {
        // The circle is one pixel smaller than the height and centred across. A rectangle 100 wide
        // and 16 high gives a side of 15 and a circle from x 42 to 57. It is drawn before the call
        // to CZaraVisualManager, so that the base drawing lands on top of it.
        const int nSide = rect.Height() - 1;
        CRect rectCircle(CPoint(rect.CenterPoint().x - rect.Height() / 2, rect.top), CSize(nSide, nSide));
        CZaraDrawManager(*pDC).DrawEllipse(rectCircle, m_clrMenuBackground, m_clrToolbarDark);
    }
    CZaraVisualManager::OnDrawShowAllMenuItems(pDC, rect, state);
}

int CZaraVisualManager2003::GetShowAllMenuItemsButtonHeight(CDC* pDC, const CSize& sizeDefault)
{
    // The 4 extra pixels also enlarge the circle in OnDrawShowAllMenuItems, which takes its size
    // from the height of the rectangle.
    return CZaraVisualManager::GetShowAllMenuItemsButtonHeight(pDC, sizeDefault) + 4;
}

COLORREF CZaraVisualManager2003::GetToolbarDisabledColor() const
{
    return m_clrToolbarDisabled;
}

// Menu bars are left out to match OnFillBarBackground, which gives them the dock gradient and no
// cut corners. A null toolbar is not round either.
BOOL CZaraVisualManager2003::IsToolbarRoundShape(CZaraToolBar* pToolBar)
{
    // The toolbars library sits above this one, so the class is only declared
    // here; CObject starts it, so the pointer is the object's unchanged.
    return pToolBar != nullptr && !zara::IsKindOfClassName(reinterpret_cast<CObject*>(pToolBar), "CZaraMenuBar");
}

int CZaraVisualManager2003::GetCustomizeButtonOffset()
{
    return DpiScaleValue(1);
}

// Paints the cap for both FillToolbarBackground and DrawCustomizeCapButton. It clips to the cap's
// outline, fills the gradient and then puts up to two glyphs at opposite ends. The clip stays on
// until the RestoreDC at the end, so the glyphs can't leave the outline.
void CZaraVisualManager2003::OnDrawCustomizeButton(CDC* pDC, CRect rect, BOOL bIsHorz, ButtonState state,
                                                   BOOL bHasHiddenButtons, BOOL bHasCustomizeItems)
{
    if (pDC == nullptr)
        return;
    // The cap's inner edge is slanted.
    POINT pts[6];
    // For a cap 12 wide and 24 high at (0, 0) the points are (0, 0), (2, 1), (3, 21), (0, 24),
    // (12, 24) and (12, 0). The inner edge is cut in by up to 3 pixels, and what was painted
    // before shows there.
    if (bIsHorz) {
        const POINT horz[6] = {{rect.left, rect.top},         {rect.left + 2, rect.top + 1},
                               {rect.left + 3, rect.bottom - 3}, {rect.left, rect.bottom},
                               {rect.right, rect.bottom},     {rect.right, rect.top}};
        std::copy(horz, horz + 6, pts);
    } else {
        const POINT vert[6] = {{rect.left, rect.top},     {rect.left + 3, rect.top + 2},
                               {rect.right - 3, rect.top + 3}, {rect.right, rect.top},
                               {rect.right, rect.bottom}, {rect.left, rect.bottom}};
        std::copy(vert, vert + 6, pts);
    }
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 6, WINDING);
    pDC->SaveDC();
    pDC->SelectClipRgn(&rgn, RGN_AND);

    // Any state other than regular, pressed as well as highlighted, uses the hot colours.
    const BOOL bHot = state != BtnStateRegular;
    // Horizontal toolbar: light at the top, dark at the bottom; vertical:
    // light at the right.
    look_2003::FillBarGradient(pDC, rect, bHot ? m_clrHotBottom : m_clrCustomizeDark,
                               bHot ? m_clrHotTop : m_clrCustomizeLight, bIsHorz);

    // The glyphs keep 2 pixels away from both ends or sides of the cap, and 2 more from the
    // slanted inner edge.
    if (bIsHorz) {
        rect.DeflateRect(0, 2);
        rect.left += 2;
    } else {
        rect.DeflateRect(2, 0);
        rect.top += 2;
    }
    // Large icons double the glyphs, as they double the button that holds them.
    CSize sizeGlyph = MenuGlyphSet::GetSize();
    if (zara::look::Ask(zara::LookToolbars().pfnIsLargeIcons, FALSE))
        sizeGlyph = CSize(sizeGlyph.cx * 2, sizeGlyph.cy * 2);
    const int nOffset = GetCustomizeButtonOffset();

    // The white copy is drawn first, one pixel to the right and down, and the black glyph over it.
    // In the other order the white would cut into the black.
    auto drawGlyph = [&](int nGlyph, CRect rectGlyph) {
        CRect rectShadow = rectGlyph;
        rectShadow.OffsetRect(1, 1);
        MenuGlyphSet::Draw(pDC, nGlyph, rectShadow, MenuGlyphSet::StateWhite, sizeGlyph);
        MenuGlyphSet::Draw(pDC, nGlyph, rectGlyph, MenuGlyphSet::StateBlack, sizeGlyph);
    };
    // The glyph for hidden buttons sits at the bottom of a horizontal toolbar's cap, or at the
    // right of a vertical one's. With a glyph 9 high and an offset of 1 its strip is 11 high. The
    // glyph for customize items takes the opposite end, so both can show together.
    if (bHasHiddenButtons) {
        CRect rectChevron = rect;
        if (bIsHorz)
            rectChevron.top = rectChevron.bottom - (sizeGlyph.cy + 2 * nOffset);
        else {
            rectChevron.left = rectChevron.right - (sizeGlyph.cx + 2 * nOffset);
            rectChevron.OffsetRect(0, 1);
        }
        drawGlyph(bIsHorz ? MenuGlyphSet::IdCustomizeArrowDown : MenuGlyphSet::IdCustomizeArrowLeft, rectChevron);
    }
    if (bHasCustomizeItems) {
        CRect rectArrow = rect;
        if (bIsHorz)
            rectArrow.bottom = rectArrow.top + sizeGlyph.cy + 2 * nOffset;
        else
            rectArrow.right = rectArrow.left + sizeGlyph.cx + 2 * nOffset;
        drawGlyph(bIsHorz ? MenuGlyphSet::IdOverflowHorz : MenuGlyphSet::IdOverflowVert, rectArrow);
    }
    pDC->RestoreDC(-1);
}

// A menu opened from a toolbar's customize button keeps its own outline:
// the cap has no opening toward it. In low colour there is no cap.
void CZaraVisualManager2003::OnDrawMenuBorder(CDC* pDC, CZaraPopupMenu* pMenu, CRect rect)
{
    const zara::LookToolbarsTable& toolbars = zara::LookToolbars();
    zara::LookPopupMenu menu;
    const BOOL bFromCap = !IsLowColor() && pMenu != nullptr && toolbars.pfnGetPopupMenu != nullptr &&
                          toolbars.pfnGetPopupMenu(pMenu, menu) && menu.bCustomizeButton;
    // m_bConnectMenuToParent is a member that the base class's drawing works with, so it is
    // switched off for this one call only. Without putting the saved value back, menus opened
    // later from ordinary buttons would lose their connection too.
    const BOOL bSavedConnect = m_bConnectMenuToParent;
    if (bFromCap)
        m_bConnectMenuToParent = FALSE;
    CZaraVisualManagerXP::OnDrawMenuBorder(pDC, pMenu, rect);
    m_bConnectMenuToParent = bSavedConnect;
}
