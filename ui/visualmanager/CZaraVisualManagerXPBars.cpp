// The flat look's bars, popup menus and toolbar buttons: flat bar faces,
// hatched grippers, menus with an image column and framed highlights, and
// buttons filled with the mixed highlight colours.

#include "CZaraVisualManagerXP.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"

#include <algorithm>

namespace look_xp {

// Paints the flat look's bars, popup menus and toolbar buttons with the colours, brushes and pens
// that the manager's palette rebuild prepared. The helpers in look_xp pick between plain GDI and
// the draw manager on glass, and wrap the queries about buttons and menus. An open menu button and
// its menu are drawn as one shape by separate calls: the button's fill and frame are both
// stretched by ExtendMenuButtonRect, and OnDrawMenuBorder then paints over the border between
// them. These must keep the same reading of the drop direction. Bars that keep a dialog's own look
// are handed to the base class in several methods.
BOOL OnGlass()
{
    return CZaraToolBarImages::s_bIsDrawOnGlass;
}

// A solid fill and a two-colour frame with GDI, which paints through the
// background colour: the DC's is put back.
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

// A one-colour frame: through the draw manager on glass, else with GDI.
void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // The -1 stands for no fill, so the frame can be laid over an interior that is already
    // painted.
    if (OnGlass())
        CZaraDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, clr);
    else
        Frame3d(pDC, rect, clr, clr);
}

void Line(CDC* pDC, CPen& pen, COLORREF clr, int x1, int y1, int x2, int y2)
{
    // On glass only clr counts and the pen is ignored, otherwise only the pen counts, so callers
    // must pass a pen and a colour that match. LineTo leaves out its end point: a line from 0 to
    // 10 paints pixels 0 to 9.
    if (OnGlass()) {
        CZaraDrawManager(*pDC).DrawLine(x1, y1, x2, y2, clr);
        return;
    }
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOldPen);
}

// White text on a fill with any channel of 100 or less, else black.
COLORREF TextOn(COLORREF clrFill)
{
    // One low channel is enough to count as dark: RGB(0, 120, 215) gets white text, and so does
    // RGB(255, 255, 0), while RGB(200, 220, 240) gets black.
    const BOOL bDark = GetRValue(clrFill) <= 100 || GetGValue(clrFill) <= 100 || GetBValue(clrFill) <= 100;
    return bDark ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// A bar of a dialog that keeps the dialog's own look.
BOOL IsPlainDialogBar(CZaraBaseControlBar* pBar)
{
    return ZaraLookState::IsInDialogColors(pBar);
}

BOOL IsBarKindOf(CZaraBaseControlBar* pBar, LPCSTR lpszClassName)
{
    return zara::IsKindOfClassName(ZaraLookState::BarWindow(pBar), lpszClassName);
}

// The toolbars' menu image width: the image column of every popup menu.
int MenuImageWidth()
{
    return zara::look::MenuImageSize().cx;
}

// A menu button whose parent is a popup menu's item bar.
BOOL IsMenuItem(CZaraToolbarButton* pButton)
{
    // The class alone would not do, as a menu button can also sit on a bar that is not a popup
    // menu.
    return ZaraLookState::IsButtonKindOf(pButton, "CZaraToolbarMenuButton") &&
           zara::IsKindOfClassName(zara::look::Ask(zara::LookToolbars().pfnButtonParentWnd, (CWnd*)nullptr, pButton),
                                   "CZaraPopupMenuBar");
}

BOOL IsDroppedMenuButton(CZaraToolbarButton* pButton)
{
    return ZaraLookState::IsButtonKindOf(pButton, "CZaraToolbarMenuButton") &&
           zara::look::Ask(zara::LookToolbars().pfnIsButtonDroppedDown, FALSE, pButton);
}

// A popup menu's links, with a window to measure.
BOOL GetPopupMenu(CZaraPopupMenu* pMenu, zara::LookPopupMenu& menu)
{
    const zara::LookToolbarsTable& toolbars = zara::LookToolbars();
    // The pointer and the table entry are tested before the call, and the window after it. Callers
    // may read the record only when this returns TRUE.
    return pMenu != nullptr && toolbars.pfnGetPopupMenu != nullptr && toolbars.pfnGetPopupMenu(pMenu, menu) &&
           menu.pWnd != nullptr && menu.pWnd->GetSafeHwnd() != nullptr;
}

// A menu button derives from the toolbar button through single
// inheritance only; the caller has checked the class.
CZaraToolbarMenuButton* AsMenuButton(CZaraToolbarButton* pButton)
{
    return ZaraLookState::AsMenuButton(pButton);
}

}  // namespace look_xp

// ---- bars

CRect CZaraVisualManagerXP::PopupMenuGutter(CZaraBaseControlBar* pBar, const CRect& rectClient)
{
    // The empty rectangle is the signal for no gutter; OnFillBarBackground tests for it before
    // painting.
    const int nGutter = zara::look::Ask(zara::LookToolbars().pfnPopupMenuBarGutterWidth, 0, pBar);
    if (nGutter <= 0)
        return CRect(0, 0, 0, 0);
    CRect rectGutter = rectClient;
    rectGutter.right = rectGutter.left + nGutter;
    // A gutter that is not full height stops one pixel short at both ends: a client area of 200 by
    // 300 with a 24-pixel gutter gives (0, 1, 24, 299).
    if (!zara::look::Ask(zara::LookToolbars().pfnIsPopupMenuBarGutterFullHeight, FALSE, pBar))
        rectGutter.DeflateRect(0, 1);
    return rectGutter;
}

// A bar on glass is black; a bar in a rebar shows the rebar's pane.
BOOL CZaraVisualManagerXP::FillGlassOrRebarBar(CDC* pDC, CZaraBaseControlBar* pBar, const CRect& rectClient)
{
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    // Glass is tested before the rebar, so a bar that is both becomes black. GDI black leaves the
    // alpha at zero, which the desktop compositor shows as clear glass.
    if (ZaraLookState::IsOnGlass(pWnd)) {
        look_xp::FillSolid(pDC, rectClient, RGB(0, 0, 0));
        return TRUE;
    }
    if (ZaraLookState::IsRebarOrInRebar(pWnd)) {
        FillRebarPane(pDC, pBar, rectClient);
        return TRUE;
    }
    return FALSE;
}

void CZaraVisualManagerXP::OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient,
                                               CRect rectClip, BOOL bNCArea)
{
    if (pDC == nullptr)
        return;
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    // The class tests that follow are ordered. A kind-of test also accepts derived classes, so
    // moving a general one such as CZaraPopupMenuBar further up could catch bars meant for a more
    // special case.
    if (FillGlassOrRebarBar(pDC, pBar, rectClient))
        return;
    // An empty clip rectangle is taken as a request to paint the whole client area.
    if (rectClip.IsRectEmpty())
        rectClip = rectClient;

    if (zara::IsKindOfClassName(pWnd, "CZaraMenuBar") || zara::IsKindOfClassName(pWnd, "CZaraCalculator")) {
        CZaraVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    // An outlook pane with a background image of its own is the base's;
    // without one it is filled as a toolbar.
    if (zara::look::Ask(zara::LookFrames().pfnIsOutlookPaneOwnBackground, FALSE, pWnd)) {
        CZaraVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    if (zara::IsKindOfClassName(pWnd, "CZaraColorBar") && !look_xp::IsPlainDialogBar(pBar)) {
        CWnd* pParent = pWnd->GetSafeHwnd() != nullptr ? pWnd->GetParent() : nullptr;
        if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CDialog))) {
            // In a dialog the colour bar blends in with the dialog's own brush; the bar background
            // is the fallback when the dialog has none.
            CBrush* pBrush = GetDialogBackgroundBrush(pParent);
            pDC->FillRect(rectClient, pBrush != nullptr ? pBrush : &m_brBarBackground);
        } else {
            // A torn-off copy is filled as a menu.
            const BOOL bPopup = zara::look::Ask(zara::LookControls().pfnIsColorBarPopup, TRUE, pWnd);
            pDC->FillRect(rectClip, bPopup ? &m_brBarBackground : &m_brMenuBackground);
        }
        return;
    }
    if (zara::IsKindOfClassName(pWnd, "CZaraCalendarBar")) {
        pDC->FillRect(rectClip, &m_brMenuBackground);
        return;
    }
    if (zara::IsKindOfClassName(pWnd, "CZaraPopupMenuBar")) {
        pDC->FillRect(rectClip, &m_brMenuBackground);
        // The gutter is measured from the client rectangle, not the clip, so a partial repaint
        // puts it in the same place. It is painted second because the menu background has just
        // covered its area.
        const CRect rectGutter = PopupMenuGutter(pBar, rectClient);
        if (!rectGutter.IsRectEmpty())
            pDC->FillRect(rectGutter, &m_brBarBackground);
        return;
    }
    // A toolbar in dialog colours fails this test and falls through to the base class at the end.
    if (zara::IsKindOfClassName(pWnd, "CZaraToolBar") && !look_xp::IsPlainDialogBar(pBar)) {
        pDC->FillRect(rectClip, &m_brBarBackground);
        return;
    }
    if (zara::IsKindOfClassName(pWnd, "CZaraAutoHideDockBar")) {
        pDC->FillRect(rectClip, &m_brTabBackground);
        return;
    }
    CZaraVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}

void CZaraVisualManagerXP::OnDrawBarBorder(CDC* pDC, CZaraBaseControlBar* pBar, CRect& rect)
{
    if (pDC == nullptr)
        return;
    if (look_xp::IsPlainDialogBar(pBar)) {
        CZaraVisualManager::OnDrawBarBorder(pDC, pBar, rect);
        return;
    }
    const DWORD dwStyle = ZaraLookState::BarStyle(pBar);
    // Without any border style the rectangle goes back to the caller unchanged.
    if ((dwStyle & CBRS_BORDER_ANY) == 0)
        return;
    const COLORREF clr =
        ZaraLookState::IsOnGlass(ZaraLookState::BarWindow(pBar)) ? RGB(0, 0, 0) : g_globalData.m_clrBarFace;
    // FillSolidRect changes the background colour on each call; one save here and one restore at
    // the end cover all four edges.
    const COLORREF clrOldBk = pDC->GetBkColor();
    if (dwStyle & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), clr);
    if (dwStyle & CBRS_BORDER_TOP)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clr);
    if (dwStyle & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clr);
    if (dwStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clr);
    // The rectangle is passed by reference, so the caller gets back the area inside the edges that
    // were drawn.
    zara::look::DeflateByBorderStyle(rect, dwStyle);
    pDC->SetBkColor(clrOldBk);
}

void CZaraVisualManagerXP::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CZaraBaseControlBar* pBar)
{
    if (pDC == nullptr)
        return;
    if (look_xp::IsPlainDialogBar(pBar)) {
        CZaraVisualManager::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
        return;
    }
    // The brushes are made when first needed. One check on the row brush stands for both, as
    // CreateHatchBrushes makes the pair together.
    if (m_brHatchRows.GetSafeHandle() == nullptr)
        CreateHatchBrushes();

    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    const BOOL bSideBar = zara::IsKindOfClassName(pWnd, "CZaraDockingControlBar");
    CRect rect = rectGripper;
    if (bSideBar) {
        rect.DeflateRect(4, 0);
        // For a docking bar the flag is turned round, and everything below follows the new value:
        // the choice of hatch, the font and the way the caption is placed.
        bHorz = !bHorz;
    } else if (bHorz) {
        // The grip becomes a band three pixels wide around the centre: a centre of 10 gives 9 to
        // 12, with the right edge left out. Five pixels stay free at each end.
        const int x = rect.CenterPoint().x;
        rect.left = x - 1;
        rect.right = x + 2;
        rect.DeflateRect(0, 5);
    } else {
        const int y = rect.CenterPoint().y;
        rect.top = y - 1;
        rect.bottom = y + 2;
        rect.DeflateRect(5, 0);
    }

    const BOOL bFaceBack = bSideBar || zara::IsKindOfClassName(pWnd, "CZaraMenuBar");
    const COLORREF clrOldText = pDC->SetTextColor(m_clrGripper);
    // The hatch is drawn in the text colour and the background colour, so the latter is set to the
    // face the bar is painted with and the gaps blend in.
    const COLORREF clrOldBk = pDC->SetBkColor(bFaceBack ? g_globalData.m_clrBarFace : m_clrBarBackground);
    CBrush& br = bHorz ? m_brHatchRows : m_brHatchColumns;
    // If the hatch bitmaps could not be made, or the insets used up a small rectangle, the hatch
    // is left out and the rest still runs.
    if (br.GetSafeHandle() != nullptr && !rect.IsRectEmpty())
        pDC->FillRect(rect, &br);

    if (bSideBar && pWnd->GetSafeHwnd() != nullptr) {
        CString strCaption;
        pWnd->GetWindowText(strCaption);
        // The spaces widen the opaque text cell, so the hatch stops a little before and after the
        // caption.
        strCaption = L" " + strCaption + L" ";
        // The caption goes on top of the hatch; opaque mode clears the pattern behind the letters
        // with the background colour set above.
        const int nOldMode = pDC->SetBkMode(OPAQUE);
        pDC->SetTextColor(g_globalData.m_clrBarText);
        CFont* pOldFont = pDC->SelectObject(bHorz ? &g_globalData.m_fontRegular : &g_globalData.m_fontVert);
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        CRect rectText = rectGripper;
        if (bHorz) {
            // Centres the line by hand: a height of 20 and a text height of 13 move the top down
            // by (20 - 13 - 1) / 2 = 3.
            rectText.top += (rectText.Height() - tm.tmHeight - 1) / 2;
            pDC->DrawText(strCaption, rectText, 0);
        } else {
            const int nOffset = (rectText.Width() - tm.tmHeight + 1) / 2;
            rectText.left = rectText.right - nOffset;
            // The rectangle now has no height and serves only as a starting point, so without
            // DT_NOCLIP the text would be clipped away. With a width of 20 and a text height of
            // 13, it starts 4 pixels in from the right.
            rectText.bottom = rectText.top;
            pDC->DrawText(strCaption, rectText, DT_NOCLIP);
        }
        pDC->SelectObject(pOldFont);
        pDC->SetBkMode(nOldMode);
    }
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBk);
}

void CZaraVisualManagerXP::OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    if (pDC == nullptr)
        return;
    if (look_xp::IsPlainDialogBar(pBar)) {
        CZaraVisualManager::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
        return;
    }
    // The flag describes the bar, not the line: on a horizontal bar the separator runs from top to
    // bottom.
    if (bIsHoriz) {
        const int x = rect.CenterPoint().x;
        // Through bottom - 1 itself.
        look_xp::Line(pDC, m_penSeparator, m_clrSeparator, x, rect.top, x, rect.bottom);
        return;
    }
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    // Colour bars, calculators and calendar bars are ruled out even where they count as popup menu
    // bars, and a ribbon panel's bar takes part only when it is laid out as a menu. The rest get a
    // full-width line.
    const BOOL bMenu =
        zara::IsKindOfClassName(pWnd, "CZaraPopupMenuBar") && !zara::IsKindOfClassName(pWnd, "CZaraColorBar") &&
        !zara::IsKindOfClassName(pWnd, "CZaraCalculator") && !zara::IsKindOfClassName(pWnd, "CZaraCalendarBar") &&
        (!zara::IsKindOfClassName(pWnd, "CZaraRibbonPanelMenuBar") || zara::look::IsPanelMenuBarMenuLayout(pWnd));
    const int y = rect.CenterPoint().y;
    int x1 = rect.left;
    int x2 = rect.right;
    if (bMenu) {
        // A menu separator starts past the image column and, near the
        // menu's edge, runs on to just before it.
        x1 = rect.left + look_xp::MenuImageWidth() + GetMenuImageMarginSize() + 1;
        if (pWnd->GetSafeHwnd() != nullptr) {
            CRect rectMenu;
            pWnd->GetClientRect(rectMenu);
            // The limit of 50 pixels tells the last column from an inner one: with a client right
            // edge of 200, a separator ending at 170 is extended to 195, while one ending at 120
            // stays.
            if (rectMenu.right - x2 < 50)
                x2 = rectMenu.right - 5;
        }
        // A drop-down list has no image column; a second one moves the
        // start past both.
        if (zara::look::Ask(zara::LookToolbars().pfnIsPopupMenuBarDropDownList, FALSE, pBar))
            x1 = 0;
        // Tested last, so it wins over the drop-down case. With images 16 wide and a margin of 3,
        // the start is 32 + 9 + 2 = 43 pixels from the left instead of 20.
        if (zara::look::Ask(zara::LookToolbars().pfnIsPopupMenuBarColumnDoubled, FALSE, pBar))
            x1 = rect.left + 2 * look_xp::MenuImageWidth() + 3 * GetMenuImageMarginSize() + 2;
        if (m_clrMenuSeparator != (COLORREF)-1) {
            // The pen lives only in this block; Line selects the old pen back before returning, so
            // the pen is free when it is destroyed.
            CPen pen(PS_SOLID, 1, m_clrMenuSeparator);
            look_xp::Line(pDC, pen, m_clrMenuSeparator, x1, y, x2, y);
            return;
        }
    }
    look_xp::Line(pDC, m_penSeparator, m_clrSeparator, x1, y, x2, y);
}

COLORREF CZaraVisualManagerXP::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return g_globalData.m_clrBarText;
    pDC->FillRect(rect, &m_brBarBackground);
    CRect rectEdge = rect;
    // A frame just two pixels high collapses into two lines, shadow above highlight, which reads
    // as an etched rule under the label.
    rectEdge.top = rectEdge.bottom - 2;
    look_xp::Frame3d(pDC, rectEdge, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
    return g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManagerXP::OnDrawTabButtonsArea(CDC* pDC, CRect rect, BOOL bIsSelected)
{
    if (pDC == nullptr)
        return g_globalData.m_clrBarText;
    if (bIsSelected) {
        // When button interiors are filled, the selected row is stretched to the left edge,
        // whatever start the caller gave.
        if (m_bFillButtonInterior)
            rect.left = 0;
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
        look_xp::Frame(pDC, rect, m_clrMenuItemBorder);
        // The returned text colour is picked for the fill just painted, so the caller's text stays
        // readable on a dark highlight.
        return look_xp::TextOn(m_clrHighlight);
    }
    pDC->FillRect(rect, &m_brMenuBackground);
    CRect rectImages = rect;
    // Only the start of the row gets the bar colour: with images 16 wide and a margin of 3, the
    // strip is 21 pixels.
    rectImages.right = rectImages.left + look_xp::MenuImageWidth() + GetMenuImageMarginSize() + 2;
    pDC->FillRect(rectImages, &m_brBarBackground);
    return g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManagerXP::GetToolbarButtonTextColor(CZaraToolbarButton* pButton, ButtonState state)
{
    if (zara::look::IsHighContrast() || pButton == nullptr)
        return CZaraVisualManager::GetToolbarButtonTextColor(pButton, state);
    const UINT nStyle = ZaraLookState::ButtonStyle(pButton);
    // While the toolbars are being customized, the disabled style is not consulted; a button
    // counts as disabled when it cannot be edited.
    const BOOL bDisabled = ZaraLookState::IsCustomizeMode() ? !ZaraLookState::IsButtonEditable(pButton)
                                                             : (nStyle & ZaraLookState::kButtonDisabled) != 0;
    // Outlook buttons leave here, so they do not reach the highlight text colour below even when
    // hot and checked.
    if (ZaraLookState::IsButtonKindOf(pButton, "CZaraOutlookButton"))
        return bDisabled ? g_globalData.m_clrGrayedText : g_globalData.m_clrBarText;
    if (state == BtnStateHighlighted &&
        (nStyle & (ZaraLookState::kButtonChecked | ZaraLookState::kButtonPressed)) != 0)
        return g_globalData.m_clrTextHilite;
    return CZaraVisualManager::GetToolbarButtonTextColor(pButton, state);
}

BOOL CZaraVisualManagerXP::IsButtonGlyphWhite(CZaraToolbarButton* pButton, ButtonState state)
{
    // White glyphs are possible only at rest. In the hot and pressed states the base class is not
    // even asked.
    return state == BtnStateRegular && CZaraVisualManager::IsButtonGlyphWhite(pButton, state);
}

// ---- toolbar combo and edit boxes, MDI system buttons

void CZaraVisualManagerXP::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                            CZaraToolbarEditBoxButton* pButton)
{
    if (!zara::look::Ask(zara::LookToolbars().pfnIsEditBoxFlatStyle, TRUE)) {
        CZaraVisualManager::OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
        return;
    }
    // A resting edit box gets no frame at all; only the hot state draws one.
    if (pDC != nullptr && bIsHighlighted)
        look_xp::Frame(pDC, rect, m_clrMenuItemBorder);
}

// The shadow of a popup menu; a part left uncovered (the button the menu
// opened from) keeps what the screen showed there.
void CZaraVisualManagerXP::OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth,
                                            int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom,
                                            CBitmap* pBmpSaveRight, BOOL bRTL)
{
    if (pDC == nullptr)
        return;
    // A null rectangle, all zeros, means that nothing is to be spared, so the shadow can go
    // straight to the target.
    if (rectExclude.IsRectNull()) {
        CZaraDrawManager(*pDC).DrawShadow(rectClient, nDepth, iMinBrightness, iMaxBrightness, pBmpSaveBottom,
                                          pBmpSaveRight, m_clrMenuShadowBase, !bRTL);
        return;
    }
    // The work area is the menu plus the shadow's depth to the right and below: a menu of 100 by
    // 200 with a depth of 4 needs 104 by 204.
    CRect rectShadow = rectClient;
    rectShadow.right += nDepth;
    rectShadow.bottom += nDepth;
    CDC dcMem;
    CBitmap bmpMem;
    if (!dcMem.CreateCompatibleDC(pDC) ||
        !bmpMem.CreateCompatibleBitmap(pDC, rectShadow.Width(), rectShadow.Height()))
        return;
    CBitmap* pOldBitmap = dcMem.SelectObject(&bmpMem);
    // The screen is copied first because the shadow is blended with whatever lies under it.
    dcMem.BitBlt(0, 0, rectShadow.Width(), rectShadow.Height(), pDC, rectShadow.left, rectShadow.top, SRCCOPY);
    CZaraDrawManager(dcMem).DrawShadow(CRect(CPoint(0, 0), rectClient.Size()), nDepth, iMinBrightness,
                                       iMaxBrightness, pBmpSaveBottom, pBmpSaveRight, m_clrMenuShadowBase, !bRTL);
    // The target has not been touched yet, so it still holds the original pixels of the spared
    // area. This copy must therefore come before the final one.
    dcMem.BitBlt(rectExclude.left - rectShadow.left, rectExclude.top - rectShadow.top, rectExclude.Width(),
                 rectExclude.Height(), pDC, rectExclude.left, rectExclude.top, SRCCOPY);
    pDC->BitBlt(rectShadow.left, rectShadow.top, rectShadow.Width(), rectShadow.Height(), &dcMem, 0, 0, SRCCOPY);
    // The bitmap is declared after the device context and destroyed before it, and GDI does not
    // delete a bitmap that is still selected.
    dcMem.SelectObject(pOldBitmap);
}

void CZaraVisualManagerXP::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                 BOOL bIsHighlighted, CZaraToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr)
        return;
    if (zara::look::IsHighContrast()) {
        CZaraVisualManager::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // Disabling cancels only the hot state; a button that is dropped keeps its pressed fill.
    if (bDisabled)
        bIsHighlighted = FALSE;
    COLORREF clrFill;
    if (bIsDropped || bIsHighlighted) {
        clrFill = bIsDropped ? m_clrHighlightDn : m_clrHighlight;
        OnFillHighlightedArea(pDC, rect, bIsDropped ? &m_brHighlightDn : &m_brHighlight, nullptr);
        // A control's drop button stands alone: framed all round.
        if (zara::look::Ask(zara::LookToolbars().pfnIsComboButtonFlat, FALSE, pButton))
            look_xp::Frame(pDC, rect, m_clrMenuItemBorder);
        else
            look_xp::Line(pDC, m_penMenuItemBorder, m_clrMenuItemBorder, rect.left, rect.top, rect.left,
                          rect.bottom);
    } else {
        clrFill = g_globalData.m_clrBarFace;
        COLORREF clrBack = clrFill;
        // A disabled button has no frame, which the -1 tells the drawing below.
        COLORREF clrFrame = bDisabled ? (COLORREF)-1 : g_globalData.m_clrBarWindow;
        if (!bDisabled && zara::look::Ask(zara::LookToolbars().pfnIsComboButtonWindowColor, FALSE, pButton))
            clrBack = clrFrame = m_clrMenuBackground;
        if (look_xp::OnGlass())
            CZaraDrawManager(*pDC).DrawRect(rect, clrBack, clrFrame);
        else {
            look_xp::FillSolid(pDC, rect, clrBack);
            if (clrFrame != (COLORREF)-1)
                look_xp::Frame3d(pDC, rect, clrFrame, clrFrame);
        }
    }
    const COLORREF clrOldText = pDC->GetTextColor();
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rect,
                       bDisabled ? MenuGlyphSet::StateLtGray : MenuGlyphSet::StateForColor(clrFill));
    pDC->SetTextColor(clrOldText);
}

void CZaraVisualManagerXP::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                             BOOL bIsHighlighted, CZaraToolbarComboBoxButton* /*pButton*/)
{
    if (pDC == nullptr)
        return;
    // A resting, enabled combo box shows no border. High contrast and glass are the exceptions,
    // and there it gets one in the separator colour.
    if (!bIsDropped && !bIsHighlighted && !bDisabled && !zara::look::IsHighContrast() && !look_xp::OnGlass())
        return;
    rect.DeflateRect(1, 1);
    // The order sets the priority: a disabled box keeps the shadow colour even when it is hot or
    // dropped.
    const COLORREF clr = bDisabled                      ? g_globalData.m_clrBtnShadow
                         : (bIsDropped || bIsHighlighted) ? m_clrMenuItemBorder
                                                          : m_clrSeparator;
    look_xp::Frame(pDC, rect, clr);
}

void CZaraVisualManagerXP::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                  BOOL bHighlight)
{
    if (pDC == nullptr)
        return;
    if (zara::look::IsHighContrast()) {
        CZaraVisualManager::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle, bHighlight);
        return;
    }
    int nGlyph;
    switch (uiSystemCommand) {
    case SC_MINIMIZE:
        nGlyph = MenuGlyphSet::IdMinimize;
        break;
    case SC_CLOSE:
        nGlyph = MenuGlyphSet::IdClose;
        break;
    case SC_RESTORE:
        nGlyph = MenuGlyphSet::IdRestore;
        break;
    // For any other command nothing is painted, not even the highlight.
    default:
        return;
    }
    const BOOL bDisabled = (nStyle & ZaraLookState::kButtonDisabled) != 0;
    // The glyph's shade is chosen to suit the bar face, and chosen again below when a highlight
    // fill replaces that face.
    int nState = bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateForColor(g_globalData.m_clrBarFace);
    if (bHighlight && !bDisabled) {
        const BOOL bPressed = (nStyle & ZaraLookState::kButtonPressed) != 0;
        OnFillHighlightedArea(pDC, rect, bPressed ? &m_brHighlightDn : &m_brHighlight, nullptr);
        look_xp::Frame(pDC, rect, m_clrMenuItemBorder);
        nState = MenuGlyphSet::StateForColor(bPressed ? m_clrHighlightDn : m_clrHighlight);
    }
    MenuGlyphSet::Draw(pDC, nGlyph, rect, nState);
}

COLORREF CZaraVisualManagerXP::GetHighlightedColor(BOOL bPressed)
{
    return bPressed ? m_clrHighlightDn : m_clrHighlight;
}

CBrush* CZaraVisualManagerXP::GetSeparatorBrush(CObject* /*pObject*/, COLORREF& clrSeparator)
{
    // This may hand back -1, the mark for no menu separator colour of its own. The brush belongs
    // to the manager, so the caller must not delete it.
    clrSeparator = m_clrMenuSeparator;
    return &m_brBarShadow;
}

// ---- popup menus

void CZaraVisualManagerXP::OnDrawMenuBorder(CDC* pDC, CZaraPopupMenu* pMenu, CRect rect)
{
    if (pDC == nullptr)
        return;
    look_xp::Frame(pDC, rect, m_clrMenuBorder);
    // From here on rect is the ring inside the border, so rect.top - 1 is the top border row and
    // rect.right the right border column. The joints below count on that.
    rect.DeflateRect(1, 1);
    look_xp::Frame(pDC, rect, m_clrMenuBackground);
    // The image column reaches the border.
    CRect rectColumn(rect.left, rect.top, rect.left + 1, rect.bottom - 1);
    pDC->FillRect(rectColumn, &m_brBarBackground);

    zara::LookPopupMenu menu;
    if (!look_xp::GetPopupMenu(pMenu, menu))
        return;
    // A sub-menu opened beside its parent joins it along the first item.
    zara::LookPopupMenu parent;
    // The parent is looked up last, so its record is filled only for a menu that passes the other
    // conditions.
    if (menu.bParentSuspendsRecent && !menu.bRTL && menu.bButtonPlacesPopup &&
        look_xp::GetPopupMenu(menu.pParentPopup, parent)) {
        CRect rectMenu, rectParent;
        menu.pWnd->GetWindowRect(rectMenu);
        parent.pWnd->GetWindowRect(rectParent);
        CRect rectJoint;
        // The joint is two pixels wide and covers the inner ring and the border on the side that
        // faces the parent. The parent's left edge against the menu's decides which side that is.
        if (rectParent.left > rectMenu.left) {
            rectJoint.left = rect.right - 1;
            rectJoint.right = rect.right + 1;
        } else {
            rectJoint.left = rect.left - 1;
            rectJoint.right = rect.left + 1;
        }
        // If the parent starts at or above this menu, the joint runs down to the end of the first
        // item. Otherwise it sits at the bottom and is one item high: with a bottom of 300 and an
        // item of 22, from 278 to 300.
        if (rectParent.top <= rectMenu.top) {
            CRect rectItem = menu.rectFirstItem;
            menu.pWnd->ScreenToClient(rectItem);
            rectJoint.top = rect.top;
            rectJoint.bottom = rectItem.bottom;
        } else {
            rectJoint.top = rect.bottom - menu.rectFirstItem.Height();
            rectJoint.bottom = rect.bottom;
        }
        if (!rectJoint.IsRectEmpty())
            pDC->FillRect(rectJoint, &m_brBarBackground);
    }
    // Only a top-level menu opened from a visible button is connected; a sub-menu has been dealt
    // with above, and a system menu button is left apart.
    if (ZaraLookState::IsCustomizeMode() || !m_bConnectMenuToParent || menu.pParentButton == nullptr ||
        menu.pParentPopup != nullptr || menu.bSystemMenuButton || menu.rectButton.IsRectEmpty())
        return;
    // The open button and its menu read as one shape.
    CRect rectButton = menu.rectButton;
    menu.pWnd->ScreenToClient(rectButton);
    CRect rectJoint;
    // Each case covers one border line: 1 is the top, 2 the bottom, 3 the left and 4 the right.
    // The joint is a pixel shorter than the button at both ends, so the button's side lines
    // remain: a button from 40 to 100 opens 41 to 99.
    switch (menu.nDropDirection) {
    case 1:
        rectJoint.SetRect(rectButton.left + 1, rect.top - 1, rectButton.right - 1, rect.top);
        break;
    case 2:
        rectJoint.SetRect(rectButton.left + 1, rect.bottom, rectButton.right - 1, rect.bottom + 1);
        break;
    case 3:
        rectJoint.SetRect(rect.left - 1, rectButton.top + 1, rect.left, rectButton.bottom - 1);
        break;
    case 4:
        rectJoint.SetRect(rect.right, rectButton.top + 1, rect.right + 1, rectButton.bottom - 1);
        break;
    default:
        return;
    }
    const BOOL bAcross = menu.nDropDirection == 1 || menu.nDropDirection == 2;
    const int nSide = bAcross ? rect.Width() : rect.Height();
    // The 2 adds the two border lines back to the inner size. With a menu 100 wide outside and 98
    // inside, a joint of 101 is not painted, as the button is then wider than the menu.
    if ((bAcross ? rectJoint.Width() : rectJoint.Height()) > nSide + 2)
        return;
    CRect rectMenuOut = rect;
    rectMenuOut.InflateRect(1, 1);
    rectButton.InflateRect(1, 1);
    // Cutting the joint to the menu and then to the button, each grown by a pixel, keeps the paint
    // to where the two touch. If they lie apart, the result is empty and nothing is drawn.
    rectJoint.IntersectRect(rectJoint, rectMenuOut);
    rectJoint.IntersectRect(rectJoint, rectButton);
    if (!rectJoint.IsRectEmpty())
        pDC->FillRect(rectJoint, &m_brMenuConnection);
}

void CZaraVisualManagerXP::ExtendMenuButtonRect(CZaraToolbarMenuButton* pButton, CRect& rect)
{
    const zara::LookToolbarsTable& toolbars = zara::LookToolbars();
    CZaraPopupMenu* pPopup = zara::look::Ask(toolbars.pfnMenuButtonPopup, (CZaraPopupMenu*)nullptr, pButton);
    zara::LookPopupMenu menu;
    // Without an open popup that has a window, the rectangle stays as it was, so callers need no
    // check of their own.
    if (!look_xp::GetPopupMenu(pPopup, menu))
        return;
    CRect rectMenu;
    menu.pWnd->GetWindowRect(rectMenu);
    CZaraToolbarButton* pBase = ZaraLookState::MenuButtonBase(pButton);
    CWnd* pBar = zara::look::Ask(toolbars.pfnButtonParentWnd, (CWnd*)nullptr, pBase);
    if (menu.bCustomizeButton && zara::IsKindOfClassName(pBar, "CZaraBaseControlBar") && pBar->GetSafeHwnd() != nullptr) {
        // The cap's button reaches the menu only where they overlap.
        CRect rectScreen = rect;
        pBar->ClientToScreen(rectScreen);
        // One axis is replaced with the menu's own extent, so the intersection below tests only
        // the other. For a horizontal button, that asks whether the two overlap from left to
        // right.
        if (zara::look::Ask(toolbars.pfnIsButtonHorizontal, TRUE, pBase)) {
            rectScreen.top = rectMenu.top;
            rectScreen.bottom = rectMenu.bottom;
        } else {
            rectScreen.left = rectMenu.left;
            rectScreen.right = rectMenu.right;
            rectScreen.bottom++;
        }
        CRect rectCommon;
        if (!rectCommon.IntersectRect(rectScreen, rectMenu))
            return;
    }
    // The directions match those in OnDrawMenuBorder: the button grows toward the side where its
    // menu lies. It grows by 4 pixels, or by 1 when the menu is the smaller of the two: a button
    // 60 wide grows by 4 under a menu of 180 and by 1 under one of 40.
    switch (menu.nDropDirection) {
    case 1:
        rect.bottom += rectMenu.Width() < rect.Width() ? 1 : 4;
        break;
    case 2:
        rect.top -= rectMenu.Width() < rect.Width() ? 1 : 4;
        break;
    case 3:
        rect.right += rectMenu.Height() < rect.Height() ? 1 : 4;
        break;
    case 4:
        rect.left -= rectMenu.Height() < rect.Height() ? 1 : 4;
        break;
    default:
        break;
    }
}

void CZaraVisualManagerXP::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    if (pDC == nullptr)
        return;
    const int d1 = DpiScaleValue(1);
    // The whole area is filled first, so the inset that follows leaves a thin margin in the menu
    // colour around the caption.
    pDC->FillRect(rect, &m_brMenuBackground);
    rect.DeflateRect(d1, d1);
    OnFillHighlightedArea(pDC, rect, bIsActive ? &m_brHighlight : &m_brBarBackground, nullptr);

    const int nImage = look_xp::MenuImageWidth();
    // The band is two images wide, with 20 as the fallback for small images: a width of 16 gives
    // 32, while 9 gives 18, which is not above the limit, and so 20.
    const int nBand = nImage * 2 > 18 ? nImage * 2 : 20;
    CRect rectBand = rect;
    rectBand.left = rect.CenterPoint().x - nBand / 2;
    rectBand.right = rectBand.left + nBand;
    rectBand.DeflateRect(0, d1);
    rectBand.bottom -= 1;
    if (bIsActive)
        rectBand.DeflateRect(0, d1);

    // A tear-off caption may be drawn before any gripper, so the brushes are made here too if they
    // are missing.
    if (m_brHatchRows.GetSafeHandle() == nullptr)
        CreateHatchBrushes();
    const COLORREF clrOldText =
        pDC->SetTextColor(bIsActive ? g_globalData.m_clrBarDkShadow : g_globalData.m_clrBarShadow);
    // The background matches the fill chosen above for the same state, so only the hatch lines
    // stand out.
    const COLORREF clrOldBk = pDC->SetBkColor(bIsActive ? m_clrHighlight : m_clrBarBackground);
    if (m_brHatchRows.GetSafeHandle() != nullptr)
        pDC->FillRect(rectBand, &m_brHatchRows);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBk);
    if (bIsActive)
        look_xp::Frame(pDC, rect, g_globalData.m_clrBarDkShadow);
}

void CZaraVisualManagerXP::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags)
{
    if (pDC == nullptr)
        return;
    OnFillHighlightedArea(pDC, rect, &m_brBarBackground, nullptr);
    OnDrawMenuResizeGripper(pDC, rect, nResizeFlags, m_clrSeparator);
    // The frame comes last and covers whatever the fill and the gripper left on the outer pixels.
    look_xp::Frame(pDC, rect, m_clrMenuBackground);
}

void CZaraVisualManagerXP::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                                  BOOL /*bIsPressed*/)
{
    if (pDC == nullptr)
        return;
    // Takes in the pixel row above the button; the rectangle is a copy, so the caller's own is not
    // changed.
    rect.top--;
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    MenuGlyphSet::Draw(pDC, bIsScrollDown ? MenuGlyphSet::IdArrowDown : MenuGlyphSet::IdArrowUp, rect,
                       MenuGlyphSet::StateForColor(g_globalData.m_clrBarFace));
    if (bIsHighlited) {
        CRect rectFrame = rect;
        rectFrame.DeflateRect(1, 1);
        CPen pen(PS_SOLID, 1, g_globalData.m_clrBarShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        // The empty brush limits RoundRect to the outline, because the arrow is already drawn and
        // a filled shape would cover it.
        CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
        pDC->RoundRect(rectFrame, CPoint(2, 2));
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
}

void CZaraVisualManagerXP::OnHighlightMenuItem(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                               COLORREF& clrText)
{
    if (pDC == nullptr)
        return;
    CZaraToolbarButton* pBase = ZaraLookState::MenuButtonBase(pButton);
    const BOOL bDisabled = (ZaraLookState::ButtonStyle(pBase) & ZaraLookState::kButtonDisabled) != 0;
    rect.DeflateRect(1, 0);
    // A disabled item is filled like the menu itself but still gets the frame, so keyboard users
    // can see where they are.
    OnFillHighlightedArea(pDC, rect, bDisabled ? &m_brMenuBackground : &m_brHighlight, pBase);
    look_xp::Frame(pDC, rect, m_clrMenuItemBorder);
    // Asked through the virtual method, so a derived look can change the text colour without
    // drawing the item itself.
    clrText = GetHighlightedMenuItemTextColor(pButton);
}

COLORREF CZaraVisualManagerXP::GetHighlightedMenuItemTextColor(CZaraToolbarMenuButton* pButton)
{
    const UINT nStyle = ZaraLookState::ButtonStyle(ZaraLookState::MenuButtonBase(pButton));
    if (nStyle & ZaraLookState::kButtonDisabled)
        return g_globalData.m_clrGrayedText;
    return look_xp::TextOn(m_clrHighlight);
}

BOOL CZaraVisualManagerXP::IsHighlightWholeMenuItem()
{
    return TRUE;
}

void CZaraVisualManagerXP::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return;
    CRect rectColumn = rect;
    rectColumn.left = rect.left - 1;
    // With images 16 wide and a margin of 3, the right edge is 16 + 6 + 2 = 24 pixels from the
    // left. Starting one pixel early makes the column 25 wide.
    rectColumn.right = rect.left + look_xp::MenuImageWidth() + 2 * GetMenuImageMarginSize() + 2;
    pDC->FillRect(rectColumn, &m_brMenuImageBackground);
}

void CZaraVisualManagerXP::OnDrawMenuItemBorder(CDC* pDC, CRect rect, BOOL /*bIsHighlighted*/)
{
    if (pDC == nullptr)
        return;
    const int nGlyph = MenuGlyphSet::GetSize().cx;
    CRect rectArrow = rect;
    // The arrow takes a strip as wide as one glyph at the right end, and the divider stands in the
    // pixel column just before it.
    rectArrow.left = rectArrow.right - nGlyph;
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowRightLarge, rectArrow, MenuGlyphSet::StateForColor(m_clrHighlight));
    // A colour is light only when each channel is 128 or more: RGB(200, 220, 240) gets a black
    // divider, RGB(200, 220, 100) a white one.
    const BOOL bLight =
        (GetRValue(m_clrHighlight) & 0x80) && (GetGValue(m_clrHighlight) & 0x80) && (GetBValue(m_clrHighlight) & 0x80);
    CPen pen(PS_SOLID, 1, bLight ? RGB(0, 0, 0) : RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rectArrow.left - 1, rect.top + 2);
    pDC->LineTo(rectArrow.left - 1, rect.bottom - 2);
    pDC->SelectObject(pOldPen);
}

BOOL CZaraVisualManagerXP::IsMenuItemTextAfterImage()
{
    return FALSE;
}

BOOL CZaraVisualManagerXP::IsPropertySheetThemed()
{
    return FALSE;
}

// ---- toolbar buttons

void CZaraVisualManagerXP::OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                                ButtonState state)
{
    if (pDC == nullptr || pButton == nullptr || (state != BtnStatePressed && state != BtnStateHighlighted))
        return;
    if (ZaraLookState::IsUnfilledInCustomizeMode(pButton))
        return;
    // Menu items are filled even when the look has turned interiors off for ordinary buttons.
    const BOOL bMenuItem = look_xp::IsMenuItem(pButton);
    if (!bMenuItem && !m_bFillButtonInterior)
        return;
    const UINT nStyle = ZaraLookState::ButtonStyle(pButton);
    // The choices from here on override one another in order: pressed or hot, then joined to an
    // open menu, then checked, and last a disabled menu button. Changing the order changes which
    // state wins.
    CBrush* pBrush = (nStyle & ZaraLookState::kButtonPressed) && !bMenuItem ? &m_brHighlightDn : &m_brHighlight;
    if (!bMenuItem && look_xp::IsDroppedMenuButton(pButton)) {
        ExtendMenuButtonRect(look_xp::AsMenuButton(pButton), rect);
        pBrush = &m_brBarBackground;  // the button joins its open menu
    }
    const BOOL bChecked = (nStyle & ZaraLookState::kButtonChecked) != 0;
    // A checked button that is also hot borrows the pressed fill, so that it differs from both a
    // checked one at rest and a plain hot one.
    if (bChecked)
        pBrush = state == BtnStateHighlighted ? &m_brHighlightDn : &m_brHighlightChecked;
    if ((nStyle & ZaraLookState::kButtonDisabled) && ZaraLookState::IsButtonKindOf(pButton, "CZaraToolbarMenuButton"))
        pBrush = &m_brMenuBackground;
    // An unchecked fill stays a pixel inside, clear of the frame; a checked one covers the full
    // rectangle, and OnDrawButtonBorder frames it on top.
    if (!bChecked)
        rect.DeflateRect(1, 1);
    OnFillHighlightedArea(pDC, rect, pBrush, pButton);
}

void CZaraVisualManagerXP::OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state)
{
    if (pDC == nullptr || (state != BtnStatePressed && state != BtnStateHighlighted))
        return;
    // The item colour is the default, and it also holds for a dropped button whose menu is not
    // shown yet; that button keeps its normal size too.
    COLORREF clr = m_clrMenuItemBorder;
    const BOOL bMenuItem = look_xp::IsMenuItem(pButton);
    const BOOL bDropped = !bMenuItem && look_xp::IsDroppedMenuButton(pButton);
    const UINT nStyle = ZaraLookState::ButtonStyle(pButton);
    const BOOL bChecked = (nStyle & ZaraLookState::kButtonChecked) != 0;
    if (bDropped) {
        CZaraToolbarMenuButton* pMenuButton = look_xp::AsMenuButton(pButton);
        zara::LookPopupMenu menu;
        const zara::LookToolbarsTable& toolbars = zara::LookToolbars();
        if (look_xp::GetPopupMenu(zara::look::Ask(toolbars.pfnMenuButtonPopup, (CZaraPopupMenu*)nullptr, pMenuButton),
                                  menu) &&
            menu.bShown) {
            // Joined to its menu only once the menu is shown.
            clr = m_clrMenuBorder;
            // The same stretch as in OnFillButtonInterior, so the frame goes around the fill. It
            // has to come before the shadow, which is laid along the stretched rectangle.
            ExtendMenuButtonRect(pMenuButton, rect);
            if (m_bShadowDroppedDownButton && !menu.bRTL && zara::look::Ask(toolbars.pfnIsMenuShadows, FALSE) &&
                !ZaraLookState::IsCustomizeMode() && IsHighColor() && !menu.bNoShadow)
                CZaraDrawManager(*pDC).DrawShadow(rect, m_nMenuShadowDepth, 100, 75, nullptr, nullptr,
                                                  m_clrMenuShadowBase, TRUE);
        }
    } else if (state == BtnStatePressed && !bMenuItem && m_clrPressedButtonBorder != (COLORREF)-1 && !bChecked &&
             rect.Width() > 5 && rect.Height() > 5)
        clr = m_clrPressedButtonBorder;
    if (bMenuItem && bChecked) {
        // A marked menu item uses the pressed frame colour, if the look has set one, in place of
        // the normal item colour.
        if ((nStyle & TBBS_MARKED) && m_clrPressedButtonBorder != (COLORREF)-1)
            clr = m_clrPressedButtonBorder;
        // The frame of a checked menu item reaches one pixel row further down than the item.
        rect.bottom++;
    }
    look_xp::Frame(pDC, rect, clr);
}

// Draws the divider alone, the same in each state, as neither the button nor its state is
// consulted.
void CZaraVisualManagerXP::OnDrawMenuButtonBorder(CDC* pDC, CZaraToolbarMenuButton* /*pButton*/, CRect rect,
                                                  ButtonState /*state*/, BOOL bHorz)
{
    if (pDC == nullptr)
        return;
    // On a horizontal bar the drop-down part sits beside the button: the
    // divider runs down the strip's left side; on a vertical bar across it.
    if (bHorz)
        look_xp::Line(pDC, m_penMenuItemBorder, m_clrMenuItemBorder, rect.left, rect.top, rect.left, rect.bottom);
    else
        look_xp::Line(pDC, m_penMenuItemBorder, m_clrMenuItemBorder, rect.left, rect.top, rect.right, rect.top);
}
