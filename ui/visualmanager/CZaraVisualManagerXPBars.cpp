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

BOOL OnGlass()
{
    return CZaraToolBarImages::s_bIsDrawOnGlass;
}

// A one-colour frame: through the draw manager on glass, else with GDI.
void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (OnGlass())
        CZaraDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

void Line(CDC* pDC, CPen& pen, COLORREF clr, int x1, int y1, int x2, int y2)
{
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

int MenuImageWidth()
{
    return MenuGlyphSet::GetSize().cx;
}

// A menu button whose parent is a popup menu's item bar.
BOOL IsMenuItem(CZaraToolbarButton* pButton)
{
    return ZaraLookState::IsButtonKindOf(pButton, "CZaraToolbarMenuButton") &&
           zara::IsKindOfClassName(zara::look::Ask(zara::LookToolbars().pfnButtonParentWnd, (CWnd*)nullptr, pButton),
                                   "CZaraPopupMenuBar");
}

BOOL IsDroppedMenuButton(CZaraToolbarButton* pButton)
{
    return ZaraLookState::IsButtonKindOf(pButton, "CZaraToolbarMenuButton") &&
           zara::look::Ask(zara::LookToolbars().pfnIsButtonDroppedDown, FALSE, pButton);
}

}  // namespace look_xp

// ---- bars

CRect CZaraVisualManagerXP::PopupMenuGutter(CZaraBaseControlBar* pBar, const CRect& rectClient)
{
    const int nGutter = zara::look::Ask(zara::LookToolbars().pfnPopupMenuBarGutterWidth, 0, pBar);
    if (nGutter <= 0)
        return CRect(0, 0, 0, 0);
    CRect rectGutter = rectClient;
    rectGutter.right = rectGutter.left + nGutter;
    if (!zara::look::Ask(zara::LookToolbars().pfnIsPopupMenuBarGutterFullHeight, FALSE, pBar))
        rectGutter.DeflateRect(0, 1);
    return rectGutter;
}

// A bar on glass is black; a bar in a rebar shows the rebar's pane.
BOOL CZaraVisualManagerXP::FillGlassOrRebarBar(CDC* pDC, CZaraBaseControlBar* pBar, const CRect& rectClient)
{
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    if (ZaraLookState::IsOnGlass(pWnd)) {
        pDC->FillSolidRect(rectClient, RGB(0, 0, 0));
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
    if (FillGlassOrRebarBar(pDC, pBar, rectClient))
        return;
    if (rectClip.IsRectEmpty())
        rectClip = rectClient;

    if (zara::IsKindOfClassName(pWnd, "CZaraMenuBar") || zara::IsKindOfClassName(pWnd, "CZaraCalculator")) {
        CZaraVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    if (zara::IsKindOfClassName(pWnd, "CZaraColorBar") && !look_xp::IsPlainDialogBar(pBar)) {
        CWnd* pParent = pWnd->GetSafeHwnd() != nullptr ? pWnd->GetParent() : nullptr;
        if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CDialog))) {
            CBrush* pBrush = GetDialogBackgroundBrush(pParent);
            pDC->FillRect(rectClient, pBrush != nullptr ? pBrush : &m_brBarBackground);
        } else
            pDC->FillRect(rectClip, &m_brBarBackground);
        return;
    }
    if (zara::IsKindOfClassName(pWnd, "CZaraCalendarBar")) {
        pDC->FillRect(rectClip, &m_brMenuBackground);
        return;
    }
    if (zara::IsKindOfClassName(pWnd, "CZaraPopupMenuBar")) {
        pDC->FillRect(rectClip, &m_brMenuBackground);
        const CRect rectGutter = PopupMenuGutter(pBar, rectClient);
        if (!rectGutter.IsRectEmpty())
            pDC->FillRect(rectGutter, &m_brBarBackground);
        return;
    }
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
    if ((dwStyle & CBRS_BORDER_ANY) == 0)
        return;
    const COLORREF clr =
        ZaraLookState::IsOnGlass(ZaraLookState::BarWindow(pBar)) ? RGB(0, 0, 0) : g_globalData.m_clrBarFace;
    const COLORREF clrOldBk = pDC->GetBkColor();
    if (dwStyle & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), clr);
    if (dwStyle & CBRS_BORDER_TOP)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clr);
    if (dwStyle & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clr);
    if (dwStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clr);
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
    if (m_brHatchRows.GetSafeHandle() == nullptr)
        CreateHatchBrushes();

    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    const BOOL bSideBar = zara::IsKindOfClassName(pWnd, "CZaraDockingControlBar");
    CRect rect = rectGripper;
    if (bSideBar) {
        rect.DeflateRect(4, 0);
        bHorz = !bHorz;
    } else if (bHorz) {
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
    const COLORREF clrOldBk = pDC->SetBkColor(bFaceBack ? g_globalData.m_clrBarFace : m_clrBarBackground);
    CBrush& br = bHorz ? m_brHatchRows : m_brHatchColumns;
    if (br.GetSafeHandle() != nullptr && !rect.IsRectEmpty())
        pDC->FillRect(rect, &br);

    if (bSideBar && pWnd->GetSafeHwnd() != nullptr) {
        CString strCaption;
        pWnd->GetWindowText(strCaption);
        strCaption = L" " + strCaption + L" ";
        const int nOldMode = pDC->SetBkMode(OPAQUE);
        pDC->SetTextColor(g_globalData.m_clrBarText);
        CFont* pOldFont = pDC->SelectObject(bHorz ? &g_globalData.m_fontRegular : &g_globalData.m_fontVert);
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        CRect rectText = rectGripper;
        if (bHorz) {
            rectText.top += (rectText.Height() - tm.tmHeight - 1) / 2;
            pDC->DrawText(strCaption, rectText, 0);
        } else {
            const int nOffset = (rectText.Width() - tm.tmHeight + 1) / 2;
            rectText.left = rectText.right - nOffset;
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
    if (bIsHoriz) {
        const int x = rect.CenterPoint().x;
        // Through bottom - 1 itself.
        look_xp::Line(pDC, m_penSeparator, m_clrSeparator, x, rect.top, x, rect.bottom);
        return;
    }
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    const BOOL bMenu =
        zara::IsKindOfClassName(pWnd, "CZaraPopupMenuBar") && !zara::IsKindOfClassName(pWnd, "CZaraColorBar") &&
        !zara::IsKindOfClassName(pWnd, "CZaraCalculator") && !zara::IsKindOfClassName(pWnd, "CZaraCalendarBar") &&
        !zara::IsKindOfClassName(pWnd, "CZaraRibbonPanelMenuBar");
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
            if (rectMenu.right - x2 < 50)
                x2 = rectMenu.right - 5;
        }
        if (m_clrMenuSeparator != (COLORREF)-1) {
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
    rectEdge.top = rectEdge.bottom - 2;
    pDC->Draw3dRect(rectEdge, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
    return g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManagerXP::OnDrawTabButtonsArea(CDC* pDC, CRect rect, BOOL bIsSelected)
{
    if (pDC == nullptr)
        return g_globalData.m_clrBarText;
    if (bIsSelected) {
        if (m_bFillButtonInterior)
            rect.left = 0;
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
        look_xp::Frame(pDC, rect, m_clrMenuItemBorder);
        return look_xp::TextOn(m_clrHighlight);
    }
    pDC->FillRect(rect, &m_brMenuBackground);
    CRect rectImages = rect;
    rectImages.right = rectImages.left + look_xp::MenuImageWidth() + GetMenuImageMarginSize() + 2;
    pDC->FillRect(rectImages, &m_brBarBackground);
    return g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManagerXP::GetToolbarButtonTextColor(CZaraToolbarButton* pButton, ButtonState state)
{
    if (zara::look::IsHighContrast() || pButton == nullptr)
        return CZaraVisualManager::GetToolbarButtonTextColor(pButton, state);
    const UINT nStyle = ZaraLookState::ButtonStyle(pButton);
    const BOOL bDisabled = ZaraLookState::IsCustomizeMode() ? !ZaraLookState::IsButtonEditable(pButton)
                                                             : (nStyle & ZaraLookState::kButtonDisabled) != 0;
    if (ZaraLookState::IsButtonKindOf(pButton, "CZaraOutlookButton"))
        return bDisabled ? g_globalData.m_clrGrayedText : g_globalData.m_clrBarText;
    if (state == BtnStateHighlighted &&
        (nStyle & (ZaraLookState::kButtonChecked | ZaraLookState::kButtonPressed)) != 0)
        return g_globalData.m_clrTextHilite;
    return CZaraVisualManager::GetToolbarButtonTextColor(pButton, state);
}

// ---- toolbar combo and edit boxes, MDI system buttons

void CZaraVisualManagerXP::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                 BOOL bIsHighlighted, CZaraToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr)
        return;
    if (zara::look::IsHighContrast()) {
        CZaraVisualManager::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    if (bDisabled)
        bIsHighlighted = FALSE;
    COLORREF clrFill;
    if (bIsDropped || bIsHighlighted) {
        clrFill = bIsDropped ? m_clrHighlightDn : m_clrHighlight;
        OnFillHighlightedArea(pDC, rect, bIsDropped ? &m_brHighlightDn : &m_brHighlight, nullptr);
        if (zara::look::Ask(zara::LookToolbars().pfnIsComboButtonInDialog, FALSE, pButton))
            look_xp::Frame(pDC, rect, m_clrMenuItemBorder);
        else
            look_xp::Line(pDC, m_penMenuItemBorder, m_clrMenuItemBorder, rect.left, rect.top, rect.left,
                          rect.bottom);
    } else {
        clrFill = g_globalData.m_clrBarFace;
        const COLORREF clrFrame = bDisabled ? (COLORREF)-1 : g_globalData.m_clrBarWindow;
        if (look_xp::OnGlass())
            CZaraDrawManager(*pDC).DrawRect(rect, clrFill, clrFrame);
        else {
            pDC->FillSolidRect(rect, clrFill);
            if (clrFrame != (COLORREF)-1)
                pDC->Draw3dRect(rect, clrFrame, clrFrame);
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
    if (!bIsDropped && !bIsHighlighted && !bDisabled && !zara::look::IsHighContrast() && !look_xp::OnGlass())
        return;
    rect.DeflateRect(1, 1);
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
    default:
        return;
    }
    const BOOL bDisabled = (nStyle & ZaraLookState::kButtonDisabled) != 0;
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
    clrSeparator = m_clrMenuSeparator;
    return &m_brBarShadow;
}

// ---- popup menus

void CZaraVisualManagerXP::OnDrawMenuBorder(CDC* pDC, CZaraPopupMenu* /*pMenu*/, CRect rect)
{
    if (pDC == nullptr)
        return;
    look_xp::Frame(pDC, rect, m_clrMenuBorder);
    rect.DeflateRect(1, 1);
    look_xp::Frame(pDC, rect, m_clrMenuBackground);
    // The image column reaches the border.
    CRect rectColumn(rect.left, rect.top, rect.left + 1, rect.bottom - 1);
    pDC->FillRect(rectColumn, &m_brBarBackground);
}

void CZaraVisualManagerXP::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    if (pDC == nullptr)
        return;
    const int d1 = DpiScaleValue(1);
    pDC->FillRect(rect, &m_brMenuBackground);
    rect.DeflateRect(d1, d1);
    OnFillHighlightedArea(pDC, rect, bIsActive ? &m_brHighlight : &m_brBarBackground, nullptr);

    const int nImage = look_xp::MenuImageWidth();
    const int nBand = nImage * 2 > 18 ? nImage * 2 : 20;
    CRect rectBand = rect;
    rectBand.left = rect.CenterPoint().x - nBand / 2;
    rectBand.right = rectBand.left + nBand;
    rectBand.DeflateRect(0, d1);
    rectBand.bottom -= 1;
    if (bIsActive)
        rectBand.DeflateRect(0, d1);

    if (m_brHatchRows.GetSafeHandle() == nullptr)
        CreateHatchBrushes();
    const COLORREF clrOldText =
        pDC->SetTextColor(bIsActive ? g_globalData.m_clrBarDkShadow : g_globalData.m_clrBarShadow);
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
    look_xp::Frame(pDC, rect, m_clrMenuBackground);
}

void CZaraVisualManagerXP::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                                  BOOL /*bIsPressed*/)
{
    if (pDC == nullptr)
        return;
    rect.top--;
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    MenuGlyphSet::Draw(pDC, bIsScrollDown ? MenuGlyphSet::IdArrowDown : MenuGlyphSet::IdArrowUp, rect,
                       MenuGlyphSet::StateForColor(g_globalData.m_clrBarFace));
    if (bIsHighlited) {
        CRect rectFrame = rect;
        rectFrame.DeflateRect(1, 1);
        CPen pen(PS_SOLID, 1, g_globalData.m_clrBarShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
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
    OnFillHighlightedArea(pDC, rect, bDisabled ? &m_brMenuBackground : &m_brHighlight, pBase);
    look_xp::Frame(pDC, rect, m_clrMenuItemBorder);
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
    rectColumn.right = rect.left + look_xp::MenuImageWidth() + 2 * GetMenuImageMarginSize() + 2;
    pDC->FillRect(rectColumn, &m_brMenuImageBackground);
}

void CZaraVisualManagerXP::OnDrawMenuItemBorder(CDC* pDC, CRect rect, BOOL /*bIsHighlighted*/)
{
    if (pDC == nullptr)
        return;
    const int nGlyph = MenuGlyphSet::GetSize().cx;
    CRect rectArrow = rect;
    rectArrow.left = rectArrow.right - nGlyph;
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowRightLarge, rectArrow, MenuGlyphSet::StateForColor(m_clrHighlight));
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
    const BOOL bMenuItem = look_xp::IsMenuItem(pButton);
    if (!bMenuItem && !m_bFillButtonInterior)
        return;
    const UINT nStyle = ZaraLookState::ButtonStyle(pButton);
    CBrush* pBrush = (nStyle & ZaraLookState::kButtonPressed) && !bMenuItem ? &m_brHighlightDn : &m_brHighlight;
    if (!bMenuItem && look_xp::IsDroppedMenuButton(pButton))
        pBrush = &m_brBarBackground;  // the button joins its open menu
    const BOOL bChecked = (nStyle & ZaraLookState::kButtonChecked) != 0;
    if (bChecked)
        pBrush = state == BtnStateHighlighted ? &m_brHighlightDn : &m_brHighlightChecked;
    if ((nStyle & ZaraLookState::kButtonDisabled) && ZaraLookState::IsButtonKindOf(pButton, "CZaraToolbarMenuButton"))
        pBrush = &m_brMenuBackground;
    if (!bChecked)
        rect.DeflateRect(1, 1);
    OnFillHighlightedArea(pDC, rect, pBrush, pButton);
}

void CZaraVisualManagerXP::OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state)
{
    if (pDC == nullptr || (state != BtnStatePressed && state != BtnStateHighlighted))
        return;
    COLORREF clr = m_clrMenuItemBorder;
    const BOOL bMenuItem = look_xp::IsMenuItem(pButton);
    const BOOL bDropped = !bMenuItem && look_xp::IsDroppedMenuButton(pButton);
    const UINT nStyle = ZaraLookState::ButtonStyle(pButton);
    const BOOL bChecked = (nStyle & ZaraLookState::kButtonChecked) != 0;
    if (bDropped)
        clr = m_clrMenuBorder;
    else if (state == BtnStatePressed && !bMenuItem && m_clrPressedButtonBorder != (COLORREF)-1 && !bChecked &&
             rect.Width() > 5 && rect.Height() > 5)
        clr = m_clrPressedButtonBorder;
    if (bMenuItem && bChecked) {
        if ((nStyle & TBBS_MARKED) && m_clrPressedButtonBorder != (COLORREF)-1)
            clr = m_clrPressedButtonBorder;
        rect.bottom++;
    }
    look_xp::Frame(pDC, rect, clr);
}

void CZaraVisualManagerXP::OnDrawMenuButtonBorder(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                                  ButtonState /*state*/)
{
    if (pDC == nullptr)
        return;
    // A button of a vertical bar draws its joint down its left side.
    CZaraToolbarButton* pBase = ZaraLookState::MenuButtonBase(pButton);
    const BOOL bVert =
        pBase != nullptr && !zara::look::Ask(zara::LookToolbars().pfnIsButtonHorizontal, TRUE, pBase);
    if (bVert)
        look_xp::Line(pDC, m_penMenuItemBorder, m_clrMenuItemBorder, rect.left, rect.top, rect.left, rect.bottom);
    else
        look_xp::Line(pDC, m_penMenuItemBorder, m_clrMenuItemBorder, rect.left, rect.top, rect.right, rect.top);
}
