// The Visual Studio 2012 look of a popup menu's resize bar and show-all
// item, bar splitters, popup window buttons and small dialog pieces.

#include "CZaraVisualManagerVS2012.h"

#include "CSplitterWnd.h"

#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookQueries.h"

// Paints or picks colours for small menu, splitter, popup and dialog pieces while colour mode is
// on, and otherwise passes the same arguments to an older look's method. The drawing methods take
// that older path for a null device context too, so the base class then has to deal with the null.
// Colours and brushes come from this object's palette members and from g_globalData, so both must
// be filled before a paint begins.
void CZaraVisualManagerVS2012::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerXP::OnDrawMenuResizeBar(pDC, rect, nResizeFlags);
        return;
    }
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    OnDrawMenuResizeGripper(pDC, rect, nResizeFlags, IsDarkTheme() ? g_globalData.m_clrBarText : m_clrMenuBorder);
}

void CZaraVisualManagerVS2012::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, ButtonState state)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager2003::OnDrawShowAllMenuItems(pDC, rect, state);
        return;
    }
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowShowAll, rect,
                       IsDarkTheme() ? MenuGlyphSet::StateWhite : MenuGlyphSet::StateBlack);
}

void CZaraVisualManagerVS2012::OnFillSplitterBackground(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect rect)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2010::OnFillSplitterBackground(pDC, pSplitterWnd, rect);
        return;
    }
    CWnd* pSplitter = pSplitterWnd;
    CWnd* pParent = pSplitter != nullptr && pSplitter->GetSafeHwnd() != nullptr ? pSplitter->GetParent() : nullptr;
    // A splitter inside a control bar continues the bar's tab area gradient; elsewhere it gets a
    // flat shadow colour. The parent is asked for only when the splitter has a window.
    if (zara::IsKindOfClassName(pParent, "CZaraControlBar")) {
        CZaraVisualManagerVS2010::OnFillTabsAreaGradient(pDC, rect, pParent);
        return;
    }
    CBrush br(g_globalData.m_clrBarShadow);
    pDC->FillRect(rect, &br);
}

void CZaraVisualManagerVS2012::OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerXP::OnDrawPopupWindowButtonBorder(pDC, rect, pButton);
        return;
    }
    // A button at rest gets no border here, so what was painted beneath it stays visible.
    if (zara::look::IsPopupButtonPushed(pButton) || zara::look::IsPopupButtonHot(pButton))
        pDC->Draw3dRect(rect, s_clrAccent, s_clrAccent);
}

COLORREF CZaraVisualManagerVS2012::GetMessageBoxTextColor(CWnd* pDlg)
{
    return IsColorMode() ? m_clrAccentStrong : CZaraVisualManager::GetMessageBoxTextColor(pDlg);
}

// The caller passes: hot or focused, pressed, disabled, on glass.
int CZaraVisualManagerVS2012::GetDialogMenuImageIndex(BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, BOOL bOnGlass)
{
    if (!IsColorMode())
        return CZaraVisualManager::GetDialogMenuImageIndex(bHighlighted, bPressed, bDisabled, bOnGlass);
    // Disabled is tested before highlighted, so a disabled button under the mouse still gets the
    // grey glyph. The pressed and glass flags matter only outside colour mode.
    if (IsDarkTheme())
        return bDisabled ? MenuGlyphSet::StateDkGray : bHighlighted ? MenuGlyphSet::StateBlack2 : MenuGlyphSet::StateWhite;
    return bDisabled ? MenuGlyphSet::StateLtGray : bHighlighted ? MenuGlyphSet::StateBlack2 : MenuGlyphSet::StateDkGray;
}

// The palette's own colour for a dialog's button strip.
CBrush* CZaraVisualManagerVS2012::GetDlgButtonsAreaBrush(CWnd* pDlg, COLORREF* pclrLine)
{
    if (!IsColorMode() || m_brDlgButtonsArea.GetSafeHandle() == nullptr)
        return CZaraVisualManagerVS2010::GetDlgButtonsAreaBrush(pDlg, pclrLine);
    if (pclrLine != nullptr)
        *pclrLine = g_globalData.m_clrBarShadow;
    // The brush remains a member of this object, so the caller must not delete it.
    return &m_brDlgButtonsArea;
}
