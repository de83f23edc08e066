// The default colour records of gauges, tiles, info boxes and charts.

#include "CZaraVisualManager.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "DAROChartThemeColors.h"
#include "ZaraGaugeColors.h"
#include "ZaraKnobColors.h"
#include "ZaraLinearGaugeColors.h"
#include "MenuGlyphSet.h"
#include "ZaraLookHelpers.h"
#include "CZaraWinUITilesColors.h"

namespace {

// Fills with one colour; every flat brush in the records below is set through here, so a change to
// the two 1.0 arguments reaches gauges, knobs and tiles alike.
void SetSolid(CZaraBrush& brush, COLORREF clr) { brush.SetColor(CZaraColor(clr, 1.0), 1.0); }

// nType goes to SetColors unchanged, and the order of the colours matters, since clr1 is the first
// end of the gradient and clr2 the second.
void SetGradient(CZaraBrush& brush, COLORREF clr1, COLORREF clr2, int nType)
{
    brush.SetColors(CZaraColor(clr1, 1.0), CZaraColor(clr2, 1.0), nType, 1.0);
}

COLORREF Lighten(COLORREF clr, double dRatio) { return CZaraDrawManager::LightenColor(clr, dRatio, FALSE); }
COLORREF Darken(COLORREF clr, double dRatio) { return CZaraDrawManager::DarkenColor(clr, dRatio, FALSE); }

// The dial fill shared by the round and the straight gauges.
void SetFaceGradient(CZaraBrush& brush, int nType)
{
    // Both ends are derived from the bar face, one darkened by 0.1 and one set to lightness 0.97,
    // so the dial follows a change of the system colours.
    SetGradient(brush, Darken(g_globalData.m_clrBarFace, 0.1),
                CZaraDrawManager::ColorWithLightness(g_globalData.m_clrBarFace, 0.97), nType);
}

// The brushes the round and the straight gauges share.
template <class TColors>
void SetCommonGaugeColors(TColors& colors)
{
    // The template relies on member names alone, so the gauge records need no common base, but a
    // record that lacks one of the brushes set below will not compile.
    const CZaraGlobalData& g = g_globalData;
    // Pointer and outline get the same colour, so the outline does not stand out from the pointer.
    SetSolid(colors.m_brPointer, g.m_clrHilite);
    SetSolid(colors.m_brPointerOutline, g.m_clrHilite);
    SetSolid(colors.m_brText, Lighten(g.m_clrBarText, 0.5));
    SetGradient(colors.m_brFrame, g.m_clrBarShadow, g.m_clrBarHilite, 3);
    SetSolid(colors.m_brFrameOutline, Darken(g.m_clrBarShadow, 0.2));
    SetFaceGradient(colors.m_brFill, 3);
    SetGradient(colors.m_brTickMark, g.m_clrBarFace, g.m_clrBarHilite, 3);
    SetSolid(colors.m_brTickMarkOutline, Darken(g.m_clrBarShadow, 0.2));
}

}  // namespace

void CZaraVisualManager::GetChartThemeColors(DAROChartThemeColors& colors)
{
    // Just these two fields are written; anything else in the record stays as the caller passed
    // it.
    colors.clrBackground = CZaraColor(g_globalData.m_clrWindow, 1.0);
    colors.clrForeground = CZaraColor(g_globalData.m_clrWindowText, 1.0);
}

void CZaraVisualManager::GetGaugeColors(ZaraGaugeColors& colors)
{
    SetCommonGaugeColors(colors);
    // The cap is set apart from the shared brushes because the linear gauge goes through
    // SetCommonGaugeColors alone.
    SetFaceGradient(colors.m_brCap, 7);
    SetSolid(colors.m_brCapOutline, Darken(g_globalData.m_clrBarShadow, 0.2));
}

void CZaraVisualManager::GetLinearGaugeColors(ZaraLinearGaugeColors& colors) { SetCommonGaugeColors(colors); }

void CZaraVisualManager::GetKnobColors(ZaraKnobColors& colors, int /*nOrientation*/)
{
    const CZaraGlobalData& g = g_globalData;
    SetSolid(colors.m_brBodyOutline, g.m_clrBarShadow);
    SetSolid(colors.m_brBodyFill, g.m_clrBarLight);
    SetSolid(colors.m_brThumbOutline, g.m_clrBarDkShadow);
    SetSolid(colors.m_brThumbFill, g.m_clrBarShadow);
    SetSolid(colors.m_brOnFill, g.m_clrHilite);
    SetSolid(colors.m_brOffFill, g.m_clrBarFace);
    // Each label colour is computed from the fill it lies on, m_brOnFill or m_brOffFill, so a
    // label and its fill must be changed together.
    SetSolid(colors.m_brOnLabel, CZaraDrawManager::ContrastTextColor(g.m_clrHilite));
    SetSolid(colors.m_brOffLabel, CZaraDrawManager::ContrastTextColor(g.m_clrBarFace));
    SetSolid(colors.m_brFocus, g.m_clrBarLight);
}

void CZaraVisualManager::GetWinUITilesColors(CZaraWinUITilesColors& colors)
{
    const CZaraGlobalData& g = g_globalData;
    // High contrast takes the plain window colour here; the other brushes use the same source in
    // both modes.
    SetSolid(colors.m_brBackground, zara::look::IsHighContrast() ? g.m_clrWindow : g.m_clrBarLight);
    SetSolid(colors.m_brFrame, g.m_clrBarShadow);
    SetSolid(colors.m_brTile, g.m_clrBarFace);
    colors.m_clrBorder = CZaraColor(g.m_clrBarShadow, 1.0);
    colors.m_clrHotBorder = CZaraColor(g.m_clrHilite, 1.0);
    colors.m_clrFocusBorder = CZaraColor(g.m_clrBarShadow, 1.0);
    // The highlighted tile has the same fill as a normal one, so among these colours the hot state
    // shows through m_clrHotBorder.
    SetSolid(colors.m_brTileHighlighted, g.m_clrBarFace);
    colors.m_clrText = CZaraColor(g.m_clrBarText, 1.0);
    colors.m_clrCaptionText = CZaraColor(GetBackstagePageTextColor(), 1.0);
}

void CZaraVisualManager::GetInfoBoxColors(CWnd* /*pInfoBox*/, COLORREF& clrBackground, COLORREF& clrText,
                                          COLORREF& clrBorder, COLORREF& clrLink)
{
    // The caller's marker for "not set".
    const COLORREF kUnset = 0xFF000000;
    const CZaraGlobalData& g = g_globalData;
    const BOOL bHighContrast = zara::look::IsHighContrast();
    // Each colour is both input and output: a value the caller has set is kept, and just the
    // marker is replaced. The marker cannot clash with a real RGB() value, whose top byte is zero;
    // black, for instance, is 0x00000000 and stays black.
    if (clrBackground == kUnset)
        clrBackground = bHighContrast ? ::GetSysColor(COLOR_INFOBK) : RGB(252, 248, 182);
    if (clrText == kUnset)
        clrText = bHighContrast ? ::GetSysColor(COLOR_INFOTEXT) : RGB(0, 0, 0);
    if (clrBorder == kUnset)
        clrBorder = bHighContrast ? g.m_clrBarShadow : RGB(220, 220, 220);
    if (clrLink == kUnset)
        clrLink = g.m_clrLinkText;
}

BOOL CZaraVisualManager::OnDrawInfoBoxCloseButton(CDC* pDC, CWnd* /*pInfoBox*/, CRect rect, BOOL bIsHighlighted,
                                                  BOOL bIsPressed)
{
    if (pDC == nullptr)
        return FALSE;
    // The rectangle is a copy, so the inset moves both the frame and the glyph but not the
    // caller's rectangle.
    rect.DeflateRect(2, 2);
    // Pressed wins over highlighted: it fills the box, while highlighting alone just frames it.
    if (bIsPressed)
        pDC->FillSolidRect(rect, g_globalData.m_clrBtnShadow);
    else if (bIsHighlighted)
        zara::look::FrameFlat(pDC, rect, g_globalData.m_clrBtnShadow);
    return MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdClose, rect,
                              bIsHighlighted || bIsPressed ? MenuGlyphSet::StateBlack2 : MenuGlyphSet::StateBlack);
}
