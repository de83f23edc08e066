// The Visual Studio 2005 look: its colour rebuild, separators, docking
// captions and caption buttons, the auto-hide button outline and the fills
// of open menu buttons.

#include "CZaraVisualManagerVS2005.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "ZaraLookDockingTable.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"
#include "ZaraLookDockingTable.h"
#include "ZaraLookState.h"

#include <vssym32.h>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CZaraVisualManagerVS2005, CZaraVisualManager2003)

namespace look_vs2005 {

// GDI's solid fills and frames paint through the background colour: the
// DC's is put back.
void FillSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    const COLORREF clrOldBk = pDC->GetBkColor();
    pDC->FillSolidRect(rect, clr);
    pDC->SetBkColor(clrOldBk);
}

void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    const COLORREF clrOldBk = pDC->GetBkColor();
    pDC->Draw3dRect(rect, clr, clr);
    pDC->SetBkColor(clrOldBk);
}

}  // namespace look_vs2005

BOOL CZaraVisualManagerVS2005::m_bRoundedAutoHideButtons = FALSE;

CZaraVisualManagerVS2005::CZaraVisualManagerVS2005(BOOL bIsTemporary) : CZaraVisualManager2003(bIsTemporary)
{
    m_bFillTabsAlways = TRUE;
    m_bTabs3DLook = FALSE;
    m_bShadowDroppedDownButton = TRUE;
    m_bDrawLastTabLine = FALSE;
    m_clrActiveTabBorder = (COLORREF)-1;
    m_bTasksGroupButtonTransparent = TRUE;
    // Panes with a caption menu button, auto-hide buttons labelled all the
    // time and smart docking; like the base's reset, a look in use only.
    if (!bIsTemporary && zara::LookDocking().pfnSetLookDockingSwitches != nullptr)
        zara::LookDocking().pfnSetLookDockingSwitches(TRUE, FALSE, 0x80, 0);
    m_nThemeScheme = ThemeNone;
    // This class's rebuild: the base classes' constructors ran theirs.
    CZaraVisualManagerVS2005::OnUpdateSystemColors();
}

CZaraVisualManagerVS2005::~CZaraVisualManagerVS2005() = default;

BOOL CZaraVisualManagerVS2005::IsKnownScheme() const
{
    return m_nThemeScheme == ThemeNormalColor || m_nThemeScheme == ThemeHomestead || m_nThemeScheme == ThemeMetallic;
}

void CZaraVisualManagerVS2005::OnUpdateSystemColors()
{
    m_clrPressedButtonBorder = (COLORREF)-1;
    m_nThemeScheme = GetStandardWindowsTheme();
    // Outside the silver scheme the gradient colours follow the system
    // colours, not the scheme's.
    const BOOL bUseSchemeColors = m_bUseThemeSchemeColors;
    if (GetStandardWindowsTheme() != ThemeMetallic)
        m_bUseThemeSchemeColors = FALSE;
    CZaraVisualManager2003::OnUpdateSystemColors();
    m_bUseThemeSchemeColors = bUseSchemeColors;

    // The look's own colours are made only while the scheme's colours are
    // wanted; otherwise the brushes keep the plain gradient-look colours.
    COLORREF clrDropped = m_clrBarBackground;
    COLORREF clrPopupPressed = m_clrHighlightDn;
    if (bUseSchemeColors) {
        m_clrActiveTabBorder = (COLORREF)-1;
        COLORREF clrBorder = (COLORREF)-1;
        if (m_hThemeComboBox != nullptr && m_pfGetThemeColor != nullptr &&
            m_pfGetThemeColor(m_hThemeComboBox, 5, 0, TMT_BORDERCOLOR, &clrBorder) == S_OK)
            m_clrActiveTabBorder = clrBorder;
        if (IsHighColor()) {
            RetuneSchemeColors();
            clrDropped = ScaleColorPercent(m_clrBarBackground, 107);
            clrPopupPressed = GetSchemeSysColor(m_hThemeWindow, COLOR_HIGHLIGHT);
            m_clrToolbarDisabled = CZaraDrawManager::BlendColorsHls(m_clrToolbarLight, m_clrToolbarDark, 0.92, 1, 2);
            m_clrPressedButtonBorder =
                CZaraDrawManager::BlendColorsHls(m_clrMenuItemBorder, g_globalData.m_clrBarDkShadow, 0.8, 1, 2);
        }
    }

    zara::look::ResetSolidBrush(m_brDroppedMenuButton, clrDropped);
    zara::look::ResetSolidBrush(m_brPopupButtonPressed, clrPopupPressed);
    m_penActiveTabBorder.DeleteObject();
    if (m_clrActiveTabBorder != (COLORREF)-1)
        m_penActiveTabBorder.CreatePen(PS_SOLID, 1, m_clrActiveTabBorder);

    m_clrInactiveTabText = ::GetSysColor(COLOR_3DDKSHADOW);
    if (IsHighColor())
        zara::look::ResetSolidPen(m_penSeparator, ScaleColorPercent(g_globalData.m_clrBarFace, 84));
}

// The gradient look's colours tuned for the blue and olive schemes: darker
// toolbar gradients, the customize button and, in olive, the highlights.
void CZaraVisualManagerVS2005::RetuneSchemeColors()
{
    const CZaraGlobalData& g = g_globalData;
    const BOOL bBlue = m_nThemeScheme == ThemeNormalColor;
    const BOOL bOlive = m_nThemeScheme == ThemeHomestead;
    m_clrCustomizeDark = CZaraDrawManager::BlendColorsHls(m_clrCustomizeLight, g.m_clrBarFace, 1.5, 1, 1);
    if (bBlue || bOlive) {
        m_clrToolbarLight = ScaleColorPercent(m_clrToolbarLight, 83);
        m_clrToolbarDark = CZaraDrawManager::BlendColorsHls(
            GetBaseThemeColor(), GetSchemeSysColor(m_hThemeWindow, COLOR_WINDOW), 1.0, 3, 2);
    } else if (!m_bLunaScheme) {
        m_clrToolbarDark = CZaraDrawManager::BlendColorsHls(m_clrToolbarDark, g.m_clrBarHilite, 1.05, 1, 1);
    }
    if (bBlue) {
        m_clrCustomizeLight = ScaleColorPercent(m_clrCustomizeLight, 90);
        m_clrCustomizeDark = ScaleColorPercent(m_clrCustomizeDark, 115);
        m_clrToolbarEdge = ScaleColorPercent(m_clrToolbarEdge, 85);
    } else if (bOlive) {
        m_clrToolbarEdge = ScaleColorPercent(m_clrToolbarEdge, 110);
        m_clrCustomizeLight = m_clrToolbarEdge;
        m_clrCustomizeDark = ScaleColorPercent(m_clrCustomizeDark, 120);
        m_clrHighlightDn = ::GetSysColor(COLOR_HIGHLIGHT);
        m_clrHighlight = ScaleColorPercent(m_clrHighlightDn, 124);
        m_clrHighlightChecked = ScaleColorPercent(GetSchemeSysColor(m_hThemeWindow, COLOR_GRADIENTACTIVECAPTION), 98);
        zara::look::ResetSolidBrush(m_brHighlightDn, m_clrHighlightDn);
        zara::look::ResetSolidBrush(m_brHighlight, m_clrHighlight);
        zara::look::ResetSolidBrush(m_brHighlightChecked, m_clrHighlightChecked);
        m_clrHotBottom = m_clrHighlightChecked;
        m_clrHotTop = ScaleColorPercent(m_clrHighlightChecked, 120);
    }
    if (m_nThemeScheme != ThemeMetallic)
        m_clrToolbarEdge = m_clrToolbarLight;
    if (bBlue || bOlive) {
        m_clrDockGradientEnd = ScaleColorPercent(m_clrToolbarDark, 95);
        m_clrDockGradientStart = ScaleColorPercent(m_clrDockGradientStart, 97);
    }
}

void CZaraVisualManagerVS2005::OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    if (zara::IsKindOfClassName(pWnd, "CZaraToolBar") && !zara::IsKindOfClassName(pWnd, "CZaraPopupMenuBar")) {
        // A fifth of the separator's length off each end.
        if (bIsHoriz) {
            const int n = rect.Height() / 5;
            rect.DeflateRect(0, n);
        } else {
            const int n = rect.Width() / 5;
            rect.DeflateRect(n, 0);
        }
    }
    CZaraVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
}

COLORREF CZaraVisualManagerVS2005::OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive,
                                                    CRect rectCaption, CRect rectButtons)
{
    if (IsLowColor())
        return CZaraVisualManagerXP::OnFillBarCaption(pDC, pBar, bActive, rectCaption, rectButtons);
    rectCaption.bottom++;
    const BOOL bScheme = IsKnownScheme();
    if (bActive) {
        if (bScheme) {
            const COLORREF clr = ::GetSysColor(COLOR_HIGHLIGHT);
            if (pDC != nullptr)
                CZaraDrawManager(*pDC).FillGradient(rectCaption, clr, ScaleColorPercent(clr, 130), TRUE);
            return ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        if (pDC != nullptr)
            pDC->FillRect(rectCaption, &g_globalData.m_brActiveCaption);
        return g_globalData.m_clrCaptionText;
    }
    if (bScheme) {
        const COLORREF clrFill = ScaleColorPercent(m_clrDockGradientStart, 87);
        if (pDC != nullptr) {
            look_vs2005::FillSolid(pDC, rectCaption, clrFill);
            look_vs2005::Frame(pDC, rectCaption, g_globalData.m_clrBarShadow);
        }
        const BOOL bLight = GetRValue(clrFill) > 192 || GetGValue(clrFill) > 192 || GetBValue(clrFill) > 192;
        return bLight ? RGB(0, 0, 0) : RGB(255, 255, 255);
    }
    if (pDC != nullptr)
        pDC->FillRect(rectCaption, &g_globalData.m_brInactiveCaption);
    return g_globalData.m_clrInactiveCaptionText;
}

void CZaraVisualManagerVS2005::OnDrawCaptionButton(CDC* pDC, CZaraCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                                   BOOL bMaximized, BOOL bDisabled, int nImageID)
{
    if (pDC == nullptr)
        return;
    const ZaraLookState::CaptionButtonState button = ZaraLookState::GetCaptionButtonState(pButton);
    // Floating frames keep the flat look's buttons.
    if (bActive || IsLowColor() || button.bMiniFrame) {
        CZaraVisualManagerXP::OnDrawCaptionButton(pDC, pButton, bActive, bHorz, bMaximized, bDisabled, nImageID);
        return;
    }
    const BOOL bLit = (button.bPushed || button.bHighlighted || button.bDroppedDown) && !bDisabled;
    if (bLit)
        pDC->FillRect(button.rect, &g_globalData.m_brBarFace);
    const int nGlyph = nImageID != -1 ? nImageID : ZaraLookState::CaptionButtonGlyph(pButton, bHorz, bMaximized);
    if (nGlyph != -1) {
        const CSize sizeGlyph = MenuGlyphSet::GetSize();
        const CPoint pt(button.rect.left + (button.rect.Width() - sizeGlyph.cx) / 2,
                        button.rect.top + (button.rect.Height() - sizeGlyph.cy) / 2);
        OnDrawMenuImageGlyph(pDC, pButton, nGlyph, bActive, bDisabled, pt);
    }
    if (bLit)
        look_vs2005::Frame(pDC, button.rect, g_globalData.m_clrBarDkShadow);
}

int CZaraVisualManagerVS2005::GetFloatingBarCaptionExtraHeight()
{
    return -2;
}

BOOL CZaraVisualManagerVS2005::IsOutlookBarLargeMargin(CWnd* /*pWnd*/)
{
    return FALSE;
}

int CZaraVisualManagerVS2005::GetDockingBarCaptionHeightDelta()
{
    return TRUE;
}

void CZaraVisualManagerVS2005::OnDrawToolBoxFrame(CDC* pDC, const CRect& rect)
{
    if (pDC != nullptr)
        look_vs2005::Frame(pDC, rect, g_globalData.m_clrBarShadow);
}

BOOL CZaraVisualManagerVS2005::IsAutoHideButtonFlat()
{
    return m_bRoundedAutoHideButtons;
}

int CZaraVisualManagerVS2005::CreateAutoHideButtonOutline(CRect rect, DWORD dwAlignment, LPPOINT& lpPoints)
{
    lpPoints = nullptr;
    if (dwAlignment & CBRS_ALIGN_LEFT)
        rect.right--;
    if (dwAlignment & CBRS_ALIGN_TOP)
        rect.bottom--;
    const BOOL bSide = (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
    // Left and right buttons are built lying down and turned at the end.
    const CRect rectBuild = bSide ? CRect(0, 0, rect.Height(), rect.Width()) : rect;
    const int left = rectBuild.left, top = rectBuild.top, right = rectBuild.right, bottom = rectBuild.bottom;

    std::vector<POINT> points;
    if (!m_bRoundedAutoHideButtons) {
        points = {{left, top},         {left, bottom - 2},      {left + 2, bottom},
                  {right - 3, bottom}, {right - 1, bottom - 2}, {right - 1, top}};
    } else {
        std::vector<POINT> leftChain = {{left, top}, {left, top + 2}};
        std::vector<POINT> rightChain = {{right, top}, {right, top + 2}};
        int xl = left + 1, xr = right - 1, y = top + 2;
        for (; y < bottom - 4; xl++, xr--, y += 2) {
            leftChain.push_back({xl, y});
            leftChain.push_back({xl, y + 2});
            rightChain.push_back({xr, y});
            rightChain.push_back({xr, y + 2});
        }
        if (!bSide)
            xl--;
        xr++;
        for (; y < bottom - 1; xl++, xr--, y++) {
            leftChain.push_back({xl, y});
            leftChain.push_back({xl + 1, y + 1});
            rightChain.push_back({xr, y});
            rightChain.push_back({xr - 1, y + 1});
            if (y == bottom - 2) {
                leftChain.push_back({xl + 1, y + 1});
                leftChain.push_back({xl + 3, y + 1});
                rightChain.push_back({xr, y + 1});
                rightChain.push_back({xr - 2, y + 1});
            }
        }
        leftChain.push_back({xl + 2, bottom});
        rightChain.push_back({xr - 2, bottom});
        points = leftChain;
        points.insert(points.end(), rightChain.rbegin(), rightChain.rend());
    }

    for (POINT& pt : points) {
        const POINT ptBuilt = pt;
        if (dwAlignment & CBRS_ALIGN_LEFT) {
            pt.x = rect.left + ptBuilt.y;
            pt.y = rect.top + ptBuilt.x;
        } else if (dwAlignment & CBRS_ALIGN_RIGHT) {
            pt.x = rect.right - ptBuilt.y;
            pt.y = rect.top + ptBuilt.x;
        } else if (dwAlignment & CBRS_ALIGN_BOTTOM)
            pt.y = rect.top + rect.bottom - ptBuilt.y;
    }
    lpPoints = new POINT[points.size()];
    std::copy(points.begin(), points.end(), lpPoints);
    return static_cast<int>(points.size());
}

void CZaraVisualManagerVS2005::OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, CZaraToolbarButton* pButton)
{
    if (pDC == nullptr)
        return;
    if (m_nThemeScheme == ThemeNormalColor || m_nThemeScheme == ThemeHomestead) {
        const BOOL bMenuButton = ZaraLookState::IsButtonKindOf(pButton, "CZaraToolbarMenuButton");
        const BOOL bInMenu =
            bMenuButton &&
            zara::IsKindOfClassName(zara::look::Ask(zara::LookToolbars().pfnButtonParentWnd, (CWnd*)nullptr, pButton),
                                    "CZaraPopupMenuBar");
        CBrush* pOwn = nullptr;
        if (bInMenu && pBrush == &m_brHighlightDn && (ZaraLookState::ButtonStyle(pButton) & 0x10000) != 0)
            pOwn = &m_brPopupButtonPressed;
        else if (bMenuButton && !bInMenu && zara::look::Ask(zara::LookToolbars().pfnIsButtonDroppedDown, FALSE, pButton))
            pOwn = &m_brDroppedMenuButton;
        if (pOwn != nullptr) {
            if (CZaraToolBarImages::s_bIsDrawOnGlass)
                CZaraDrawManager(*pDC).DrawRect(rect, m_clrBarBackground, (COLORREF)-1);
            else
                pDC->FillRect(rect, pOwn);
            return;
        }
    }
    CZaraVisualManager2003::OnFillHighlightedArea(pDC, rect, pBrush, pButton);
}
