// The Visual Studio 2005 look of tab windows, auto-hide buttons and mini
// frame captions, and its control face colour.

#include "CZaraVisualManagerVS2005.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraWnd.h"
#include "ZaraLookQueries.h"
#include "ZaraLookTabQueries.h"

#include <algorithm>
#include <memory>

void CZaraVisualManagerVS2005::OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd)
{
    const int nStyle = zara::look::TabStyle(pTabWnd);
    if (pDC == nullptr || IsLowColor() || zara::look::IsFlatTabStyle(nStyle)) {
        CZaraVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    const BOOL bDialog = zara::look::IsTabDialogColors(pTabWnd);
    CWnd* pWnd = zara::look::TabWindow(pTabWnd);
    CWnd* pParent = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd->GetParent() : nullptr;
    if (nStyle == zara::look::kTabStyleNotebook || nStyle == zara::look::kTabStyleVS2005) {
        // A dialog's tabs in the look's style take the dialog's own background.
        const zara::LookTabsTable& tabs = zara::LookTabs();
        const BOOL bLookDialog = !bDialog && pParent != nullptr && tabs.pfnIsDialogTabCtrl != nullptr &&
                                 tabs.pfnIsDialogTabCtrl(pTabWnd) && tabs.pfnIsVisualManagerStyle != nullptr &&
                                 tabs.pfnIsVisualManagerStyle(pTabWnd);
        if (bLookDialog)
            OnFillDialogBar(pDC, pParent, rect);
        else
            pDC->FillRect(rect, bDialog ? &g_globalData.m_brBtnFace : &g_globalData.m_brBarFace);
        return;
    }
    // Inside a bar the bar's own gradient carries on behind the tabs.
    if (!bDialog && zara::IsKindOfClassName(pParent, "CZaraBaseControlBar")) {
        rect.left = std::min(rect.left, g_globalData.m_rectVirtualWorkArea.left);
        // The docking library sits above this one, so the class is only
        // declared here; CWnd is its first base, so the pointer carries over.
        OnFillBarBackground(pDC, reinterpret_cast<CZaraBaseControlBar*>(pParent), rect, rect, FALSE);
        return;
    }
    pDC->FillRect(rect, &g_globalData.m_brBtnFace);
}

void CZaraVisualManagerVS2005::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                         const CZaraBaseTabWnd* pTabWnd)
{
    const int nStyle = zara::look::TabStyle(pTabWnd);
    if (pDC == nullptr)
        return;
    if (zara::look::IsFlatTabStyle(nStyle) || nStyle == zara::look::kTabStyleNotebook ||
        nStyle == zara::look::kTabStyleVS2005) {
        const BOOL bBorderPen = bIsActive && nStyle == zara::look::kTabStyleVS2005 &&
                                m_penActiveTabBorder.GetSafeHandle() != nullptr;
        CPen* pOldPen = bBorderPen ? pDC->SelectObject(&m_penActiveTabBorder) : nullptr;
        CZaraVisualManager2003::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        if (pOldPen != nullptr)
            pDC->SelectObject(pOldPen);
        return;
    }
    // An active tab without a colour of its own shows the page's colours.
    const BOOL bLineStyle = nStyle == 8 || nStyle == 10;
    const zara::LookTab tab = zara::look::Tab(pTabWnd, iTab);
    const BOOL bPageColors = bIsActive && tab.clrBack == (COLORREF)-1 && (!bLineStyle || IsLowColor());
    if (bPageColors) {
        zara::look::SetTabColor(pTabWnd, iTab, ::GetSysColor(COLOR_WINDOW));
        zara::look::SetTabTextColor(pTabWnd, iTab, ::GetSysColor(COLOR_WINDOWTEXT));
    }
    CZaraVisualManagerXP::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
    if (bPageColors) {
        zara::look::SetTabColor(pTabWnd, iTab, (COLORREF)-1);
        zara::look::SetTabTextColor(pTabWnd, iTab, tab.clrText);
    }
}

void CZaraVisualManagerVS2005::GetTabFrameColors(const CZaraBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                                 COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                                 COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                                 CBrush*& pbrBlack)
{
    CZaraVisualManager2003::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                              clrLight, pbrFace, pbrBlack);
    if (zara::look::TabStyle(pTabWnd) == zara::look::kTabStyleVS2005 && m_clrActiveTabBorder != (COLORREF)-1)
        clrHighlight = m_clrActiveTabBorder;
    clrBlack = clrDarkShadow;
}

int CZaraVisualManagerVS2005::GetDockingTabsBorderSize(BOOL /*bDockingBar*/)
{
    const zara::LookDockingTable& docking = zara::LookDocking();
    const int nStyle = docking.pfnTabbedBarTabsStyle != nullptr ? docking.pfnTabbedBarTabsStyle() : 0;
    return nStyle == zara::look::kTabStyleLeftRightRounded ? 0 : 3;
}

COLORREF CZaraVisualManagerVS2005::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CZaraMiniFrameWnd* pFrameWnd,
                                                          BOOL bActive)
{
    // The flat look's caption, a toolbar's in the floating border included.
    return CZaraVisualManagerXP::OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
}

COLORREF CZaraVisualManagerVS2005::GetControlFaceColor(CWnd* pControl)
{
    if (m_bUseThemeSchemeColors)
        return CZaraVisualManager2003::GetControlFaceColor(pControl);
    // Drawn by the look: the library window's switch, or the mark a control
    // keeps of its own.
    const CZaraWnd* pZaraWnd = DYNAMIC_DOWNCAST(CZaraWnd, pControl);
    const BOOL bLookStyled = (pZaraWnd != nullptr && pZaraWnd->IsVisualManagerStyle()) ||
                             zara::look::Ask(zara::LookControls().pfnIsControlLookStyled, FALSE, pControl);
    return bLookStyled ? g_globalData.m_clrBarLight : ::GetSysColor(COLOR_3DLIGHT);
}

void CZaraVisualManagerVS2005::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CZaraAutoHideButton* pButton)
{
    if (pDC == nullptr || !m_bRoundedAutoHideButtons)
        return;
    const DWORD dwAlignment = zara::look::AutoHideButton(pButton).dwAlignment & CBRS_ALIGN_ANY;
    LPPOINT lpPoints = nullptr;
    const int nPoints = CreateAutoHideButtonOutline(rect, dwAlignment, lpPoints);
    std::unique_ptr<POINT[]> owned(lpPoints);
    CRgn rgn;
    rgn.CreatePolygonRgn(lpPoints, nPoints, WINDING);
    pDC->SelectClipRgn(&rgn);
    if (IsHighColor()) {
        const BOOL bSide = (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
        CZaraDrawManager(*pDC).FillGradient(rect, m_clrDockGradientStart, m_clrDockGradientEnd, !bSide);
    } else
        CZaraVisualManager2003::OnFillAutoHideButtonBackground(pDC, rect, pButton);
    pDC->SelectClipRgn(nullptr);
}

void CZaraVisualManagerVS2005::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect /*rectBorderSize*/,
                                                          CZaraAutoHideButton* pButton)
{
    if (pDC == nullptr)
        return;
    const DWORD dwAlignment = zara::look::AutoHideButton(pButton).dwAlignment & CBRS_ALIGN_ANY;
    LPPOINT lpPoints = nullptr;
    const int nPoints = CreateAutoHideButtonOutline(rect, dwAlignment, lpPoints);
    std::unique_ptr<POINT[]> owned(lpPoints);
    CPen pen(PS_SOLID, 1, GetAutoHideButtonBorderColor(pButton));
    CPen* pOldPen = pDC->SelectObject(&pen);
    if (!m_bRoundedAutoHideButtons)
        pDC->Polyline(lpPoints, nPoints);
    else {
        // The rounded outline comes as short segments, point by point. Its
        // far side runs along the button's outer edge, one pixel past the
        // button's own: those ends come one pixel back toward the centre
        // line, so that the border lies on the edge of the fill.
        const BOOL bSide = (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
        const int nCentre2 = bSide ? rect.top + rect.bottom : rect.left + rect.right;  // twice the centre line
        auto inward = [bSide, nCentre2](POINT pt) {
            LONG& nAcross = bSide ? pt.y : pt.x;
            if (2 * nAcross > nCentre2)
                nAcross--;
            return pt;
        };
        for (int i = 0; i + 1 < nPoints; i += 2) {
            pDC->MoveTo(inward(lpPoints[i]));
            pDC->LineTo(inward(lpPoints[i + 1]));
        }
    }
    pDC->SelectObject(pOldPen);
}

BOOL CZaraVisualManagerVS2005::OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme)
{
    return CZaraVisualManagerXP::OnSetGridColorTheme(pCtrl, theme);
}
