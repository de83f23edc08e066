// The flat look's colours, brushes and pens, its simple colour queries and
// the colour-shade helper the looks share.

#include "CZaraVisualManagerXP.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "ZaraColorMath.h"
#include "ZaraLookGanttBreadcrumb.h"
#include "ZaraLookHelpers.h"

#include <algorithm>

// Turns the system colours held in g_globalData into the flat look's palette and answers the
// simple colour queries from it. RebuildColors is the one path that fills the palette: the
// constructor runs it directly and OnUpdateSystemColors runs it again later. It computes the
// colour fields first and then recreates the brushes and pens from them, so drawing code may use
// either form of a colour. The gripper hatch brushes stand apart from this cycle, as their colours
// come from the device context at the moment of drawing.
IMPLEMENT_DYNCREATE(CZaraVisualManagerXP, CZaraVisualManager)

namespace {

// Per channel (a * nWeightA + b * nWeightB) / 255, truncated.
COLORREF MixWeights(COLORREF clrA, int nWeightA, COLORREF clrB, int nWeightB)
{
    // The two weights must add up to 255, as 219 + 36 does, or a channel could leave the 0 to 255
    // range. A window channel of 255 and a face channel of 200 give (255 * 219 + 200 * 36) / 255 =
    // 247.
    return RGB((GetRValue(clrA) * nWeightA + GetRValue(clrB) * nWeightB) / 255,
               (GetGValue(clrA) * nWeightA + GetGValue(clrB) * nWeightB) / 255,
               (GetBValue(clrA) * nWeightA + GetBValue(clrB) * nWeightB) / 255);
}

// The tab background: the face colour made lighter, greys kept grey.
COLORREF TabBackgroundFrom(COLORREF clrFace)
{
    double dHue, dSaturation, dLightness;
    ColorToHls(clrFace, dHue, dSaturation, dLightness);
    double dNewLightness, dNewSaturation;
    // Both branches move the lightness halfway to white, 0.9 becoming 0.95; they differ only in
    // how they treat the saturation.
    if (dSaturation < 0.1) {
        dNewLightness = std::min(dLightness + (1.0 - dLightness) * 0.5, 1.0);
        // A pure grey must stay at zero, because adding 0.1 would tint it with whatever hue the
        // conversion reported.
        dNewSaturation = dSaturation == 0.0 ? 0.0 : std::min(dSaturation + 0.1, 1.0);
    } else {
        dNewLightness = std::min(dLightness * 0.5 + 0.5, 1.0);
        dNewSaturation = std::min(dSaturation * 2.0, 1.0);
    }
    return HlsToColor(dHue, dNewLightness, dNewSaturation);
}

// An 8 x 8 monochrome pattern brush from eight word-aligned rows.
void CreatePatternBrush(CBrush& br, const WORD (&rows)[8])
{
    // The bitmap is made before the old brush is dropped, so a failure here leaves the caller's
    // brush as it was.
    CBitmap bmp;
    if (!bmp.CreateBitmap(8, 8, 1, 1, rows))
        return;
    // CBrush can own one handle only, so the old one has to go before a new brush is attached.
    br.DeleteObject();
    br.CreatePatternBrush(&bmp);
}

}  // namespace

CZaraVisualManagerXP::CZaraVisualManagerXP(BOOL bIsTemporary) : CZaraVisualManager(bIsTemporary)
{
    m_bConnectMenuToParent = TRUE;
    m_bShadowDroppedDownButton = TRUE;
    m_bDrawLastTabLine = TRUE;

    m_bLook2000 = TRUE;
    m_nMenuShadowDepth = 4;
    m_bMenuFlatLook = TRUE;
    m_bShadowHighlightedImage = TRUE;
    m_bEmbossDisabledImage = FALSE;
    m_bFadeInactiveImage = TRUE;
    m_nTasksPaneVertMargin = DpiScaleValue(4);
    m_nTasksPaneHorzMargin = DpiScaleValue(4);
    m_nTasksGroupVertOffset = DpiScaleValue(4);
    m_nTasksGroupCaptionHeight = 0;
    m_nTasksGroupCaptionHorzOffset = 0;
    m_nTasksGroupCaptionVertOffset = 0;
    m_nTasksHorzOffset = DpiScaleValue(12);
    m_nTasksIconTextGap = DpiScaleValue(5);
    m_nTasksSpacing = DpiScaleValue(4);
    m_nPopupMenuBorderSize = 1;
    m_nPopupMenuGap = 1;

    // The value -1 means that no colour of its own is set; RebuildColors puts both fields back to
    // it on each run.
    m_clrPressedButtonBorder = m_clrMenuSeparator = (COLORREF)-1;

    // A temporary manager leaves the shared colours alone and builds its palette from what they
    // already hold. For any other, the refresh has to come before RebuildColors, which reads them.
    if (!bIsTemporary)
        g_globalData.UpdateSysColors();

    // This class's rebuild: a derived look's members are not built yet.
    RebuildColors();
}

CZaraVisualManagerXP::~CZaraVisualManagerXP() = default;

BOOL CZaraVisualManagerXP::IsHighColor()
{
    return g_globalData.m_nBitsPerPixel > 8 && !zara::look::IsHighContrast();
}

void CZaraVisualManagerXP::OnUpdateSystemColors()
{
    RebuildColors();
}

void CZaraVisualManagerXP::RebuildColors()
{
    // The call names the base class outright, so it cannot come back into a derived override and
    // loop.
    CZaraVisualManager::OnUpdateSystemColors();

    const CZaraGlobalData& g = g_globalData;
    COLORREF clrTabBackground;
    COLORREF clrFloatingBorder;

    if (IsHighColor()) {
        // This is a virtual call: a derived look can supply another base colour for the mixes
        // below, but not during construction, when this class's own version runs.
        const COLORREF clrWindow = GetMenuBackgroundColor();
        const COLORREF clrFace = g.m_clrBarFace;
        const COLORREF clrHighlight = g.m_clrHilite;
        const COLORREF clrShadow = g.m_clrBarShadow;

        m_clrMenuBackground = MixWeights(clrWindow, 219, clrFace, 36);
        clrTabBackground = TabBackgroundFrom(clrFace);
        m_clrBarBackground = MixWeights(clrWindow, 40, clrFace, 215);
        m_clrMenuImageBackground = ScaleColorPercent(m_clrBarBackground, 94);
        m_clrInactiveTabText = ScaleColorPercent(clrFace, 55);

        // About 30 percent highlight over the menu background, so m_clrMenuBackground must already
        // be set.
        const COLORREF clrMix = MixWeights(clrHighlight, 77, m_clrMenuBackground, 178);
        double dHue, dSaturation, dLightness;
        ColorToHls(clrHighlight, dHue, dSaturation, dLightness);
        // With a very light highlight the hot fill and frame are scaled down, and the pressed
        // fill, at 98 percent, ends up closer to the mix than the hot one at 91.
        if (dLightness > 0.8) {
            m_clrHighlight = ScaleColorPercent(clrMix, 91);
            m_clrHighlightDn = ScaleColorPercent(clrMix, 98);
            m_clrMenuItemBorder = ScaleColorPercent(clrHighlight, 84);
        } else {
            m_clrHighlight = ScaleColorPercent(clrMix, 102);
            // Taken from the hot colour just computed, not from clrMix, so the order of these two
            // lines matters.
            m_clrHighlightDn = ScaleColorPercent(m_clrHighlight, 87);
            m_clrMenuItemBorder = clrHighlight;
        }

        // One part highlight to five parts menu background: channels of 0 and 247 give 1235 / 6 =
        // 205. The six parts are divided by six, so a channel cannot pass 255.
        m_clrHighlightChecked =
            ScaleColorPercent(RGB((GetRValue(clrHighlight) + 5 * GetRValue(m_clrMenuBackground)) / 6,
                                  (GetGValue(clrHighlight) + 5 * GetGValue(m_clrMenuBackground)) / 6,
                                  (GetBValue(clrHighlight) + 5 * GetBValue(m_clrMenuBackground)) / 6),
                              100);
        m_clrSeparator = CZaraDrawManager::AdjustColorChannels(clrFace, 0.86, 0.86, 0.86);
        m_clrPaneBorder = clrShadow;
        m_clrMenuBorder = ScaleColorPercent(clrFace, 55);
        clrFloatingBorder = CZaraDrawManager::AdjustColorChannels(clrShadow, 0.85, 0.85, 0.85);
        m_clrGripper = ScaleColorPercent(clrShadow, 110);
        m_clrScrollButton = ScaleColorPercent(clrFace, 91);
    } else {
        // Nothing is mixed in this branch; each field takes a system colour as it is.
        const BOOL bDark = g.m_bIsBlackHighContrast;
        m_clrMenuBackground = g.m_clrWindow;
        m_clrBarBackground = g.m_clrBtnFace;
        // Outside a black high-contrast scheme the hot and pressed fills equal the bar background,
        // so only the frame in m_clrMenuItemBorder marks the item.
        m_clrHighlight = m_clrHighlightDn = bDark ? g.m_clrHilite : g.m_clrBtnFace;
        m_clrHighlightChecked = bDark ? g.m_clrHilite : g.m_clrWindow;
        m_clrMenuImageBackground = bDark ? g.m_clrBtnFace : g.m_clrBarLight;
        clrTabBackground = g.m_clrBtnFace;
        m_clrInactiveTabText = g.m_clrBtnDkShadow;
        m_clrSeparator = m_clrGripper = m_clrPaneBorder = g.m_clrBtnShadow;
        m_clrMenuBorder = g.m_clrBtnDkShadow;
        clrFloatingBorder = g.m_clrBtnShadow;
        m_clrMenuItemBorder = zara::look::IsHighContrast() ? g.m_clrBtnDkShadow : g.m_clrHilite;
        m_clrScrollButton = g.m_clrBarFace;
    }

    // From here on the drawing objects are brought into line with the fields. A look that changes
    // a colour field afterwards must also reset the matching brush or pen.
    zara::look::ResetSolidBrush(m_brBarBackground, m_clrBarBackground);
    zara::look::ResetSolidBrush(m_brMenuConnection, m_clrBarBackground);
    zara::look::ResetSolidBrush(m_brMenuImageBackground, m_clrMenuImageBackground);
    zara::look::ResetSolidBrush(m_brMenuBackground, m_clrMenuBackground);
    zara::look::ResetSolidBrush(m_brHighlight, m_clrHighlight);
    zara::look::ResetSolidBrush(m_brHighlightDn, m_clrHighlightDn);
    zara::look::ResetSolidBrush(m_brHighlightChecked, m_clrHighlightChecked);
    zara::look::ResetSolidBrush(m_brTabBackground, clrTabBackground);
    zara::look::ResetSolidPen(m_penSeparator, m_clrSeparator);
    zara::look::ResetSolidBrush(m_brFloatingBorder, clrFloatingBorder);

    m_clrPressedButtonBorder = (COLORREF)-1;
    zara::look::ResetSolidPen(m_penMenuItemBorder, m_clrMenuItemBorder);

    // The hot-light colour (blue where the system has none).
    m_clrTaskHotText = g.m_clrLinkText;
    m_clrMenuSeparator = (COLORREF)-1;
    m_clrSeparatorLight = g.m_clrBarHilite;
    m_clrScrollButtonBorder = g.m_clrBarShadow;

    zara::look::ResetSolidBrush(m_brBarShadow, g.m_clrBarShadow);
}

void CZaraVisualManagerXP::CreateHatchBrushes()
{
    static const WORD kRows[8] = {0x00FF, 0x0000, 0x00FF, 0x0000, 0x00FF, 0x0000, 0x00FF, 0x0000};
    static const WORD kColumns[8] = {0x00AA, 0x00AA, 0x00AA, 0x00AA, 0x00AA, 0x00AA, 0x00AA, 0x00AA};
    // A monochrome pattern takes its two colours from the device context's text and background
    // colours, so whoever fills with these brushes sets both first.
    CreatePatternBrush(m_brHatchRows, kRows);
    CreatePatternBrush(m_brHatchColumns, kColumns);
}

COLORREF CZaraVisualManagerXP::GetMenuBackgroundColor()
{
    return g_globalData.m_clrWindow;
}

void CZaraVisualManagerXP::OnFillFramedArea(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &m_brBarBackground);
    zara::look::FrameFlat(pDC, rect, m_clrMenuBorder);
}

void CZaraVisualManagerXP::OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush,
                                                 CZaraToolbarButton* /*pButton*/)
{
    if (!pBrush)
        return;
    if (zara::look::IsOnGlass()) {
        // The draw manager wants a colour, not a brush, so the brush passed in has to be a solid
        // one for lbColor to be meaningful.
        LOGBRUSH lb = {};
        pBrush->GetLogBrush(&lb);
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, lb.lbColor, (COLORREF)-1);
        return;
    }
    pDC->FillRect(rect, pBrush);
}

COLORREF CZaraVisualManagerXP::GetSeparatorColor()
{
    return m_clrSeparator;
}

COLORREF CZaraVisualManagerXP::GetPopupDialogBackgroundColor()
{
    return m_clrMenuBackground;
}

COLORREF CZaraVisualManagerXP::GetToolbarBackgroundColor() const
{
    // This is the hot-item fill, not the m_clrBarBackground that toolbars are painted with.
    return m_clrHighlight;
}

COLORREF CZaraVisualManagerXP::GetTabFrameColor(const CZaraBaseTabWnd* /*pTabWnd*/)
{
    return m_clrSeparator;
}

CBrush* CZaraVisualManagerXP::GetGridCaptionBrush(CWnd* /*pWnd*/)
{
    return &m_brBarBackground;
}

int CZaraVisualManagerXP::GetMenuImageMarginSize()
{
    return DpiScaleValue(3);
}

COLORREF CZaraVisualManagerXP::GetAutoHideButtonTextColor(CZaraAutoHideButton* /*pButton*/)
{
    return g_globalData.m_clrBtnDkShadow;
}

void CZaraVisualManagerXP::GetSmartDockingMarkerColors(COLORREF& clrBaseGroupBackground,
                                                       COLORREF& clrBaseGroupBorder)
{
    clrBaseGroupBackground = m_clrBarBackground;
    clrBaseGroupBorder = m_clrMenuBorder;
}

COLORREF CZaraVisualManagerXP::GetPopupWindowBorderColor()
{
    return IsHighColor() ? m_clrMenuBorder : g_globalData.m_clrBarDkShadow;
}

namespace zara {

void MakeColorShades(COLORREF clrBase, ZaraGanttChartColors& colors)
{
    COLORREF* pColors = colors.clr;
    double dHue, dSaturation, dLightness;
    ColorToHls(clrBase, dHue, dSaturation, dLightness);
    // The floor keeps the subtractions below from going negative: a base lightness of 0.4 is
    // raised to 0.85 and yields 0.85, 0.80, 0.35 and 0.65.
    const double dLight = dLightness > 0.85 ? dLightness : 0.85;

    const COLORREF clrLight = HlsToColor(dHue, dLight, dSaturation);
    pColors[1] = clrLight;
    pColors[2] = HlsToColor(dHue, dLight - 0.05, dSaturation);
    pColors[3] = HlsToColor(dHue, dLight - 0.5, dSaturation);
    pColors[5] = HlsToColor(dHue, dLight - 0.2, dSaturation);
    // The last four shades start from the lightened colour, not from clrBase, so they follow the
    // 0.85 floor as well.
    pColors[8] = CZaraDrawManager::InterpolateColors(clrLight, RGB(0, 0, 0), (double)0.85f);
    pColors[6] = CZaraDrawManager::InterpolateColors(clrLight, RGB(192, 192, 192), 0.75);
    pColors[7] = CZaraDrawManager::InterpolateColors(clrLight, RGB(64, 64, 64), 0.75);
    pColors[9] = CZaraDrawManager::InterpolateColors(clrLight, RGB(32, 32, 32), (double)0.8f);
}

}  // namespace zara
