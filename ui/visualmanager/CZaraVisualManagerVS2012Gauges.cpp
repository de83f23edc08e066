// The Visual Studio 2012 look's colours of gauges and switches: the accent
// pointer, face-coloured frames and the control face as the dial.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "ZaraGaugeColors.h"
#include "ZaraKnobColors.h"
#include "ZaraLinearGaugeColors.h"

namespace look_vs2012_gauges {

void SetSolid(CZaraBrush& brush, COLORREF clr)
{
    brush.SetColor(CZaraColor(clr, 1.0), 1.0);
}

// The brushes the round and the straight gauges share.
template <class TColors>
void SetCommon(TColors& colors, CZaraVisualManagerVS2012& vm)
{
    // Both gauge colour types pass through here as the template argument, so a brush named below
    // has to exist under the same name in each of them.
    const CZaraGlobalData& g = g_globalData;
    SetSolid(colors.m_brPointer, CZaraVisualManagerVS2012::s_clrAccent);
    SetSolid(colors.m_brPointerOutline, vm.m_clrAccentStrong);
    // A dark theme takes the bar text darkened with a factor of 0.4, and the other themes take it
    // unchanged.
    SetSolid(colors.m_brText,
             vm.IsDarkTheme() ? CZaraDrawManager::DarkenColor(g.m_clrBarText, 0.4, FALSE) : g.m_clrBarText);
    colors.m_brFrame.SetColors(CZaraColor(g.m_clrBarFace, 1.0), CZaraColor(g.m_clrBarHilite, 1.0), 3, 1.0);
    SetSolid(colors.m_brFrameOutline, g.m_clrBarDkShadow);
    SetSolid(colors.m_brFill, vm.m_clrControlFace);
    colors.m_brTickMark.SetColors(CZaraColor(g.m_clrBarFace, 1.0), CZaraColor(g.m_clrBarHilite, 1.0), 3, 1.0);
    SetSolid(colors.m_brTickMarkOutline, g.m_clrBarDkShadow);
}

}  // namespace look_vs2012_gauges

void CZaraVisualManagerVS2012::GetGaugeColors(ZaraGaugeColors& colors)
{
    // The base fills the whole structure first, and the lines below replace only some of its
    // brushes. Run later, it could overwrite them. Outside colour mode its result stands as it is.
    CZaraVisualManagerVS2010::GetGaugeColors(colors);
    if (!IsColorMode())
        return;
    look_vs2012_gauges::SetCommon(colors, *this);
    // The cap brushes are set here and not in SetCommon, which also has to compile for the
    // straight gauges.
    look_vs2012_gauges::SetSolid(colors.m_brCap, g_globalData.m_clrBarLight);
    look_vs2012_gauges::SetSolid(colors.m_brCapOutline, g_globalData.m_clrBarDkShadow);
}

void CZaraVisualManagerVS2012::GetLinearGaugeColors(ZaraLinearGaugeColors& colors)
{
    CZaraVisualManagerVS2010::GetLinearGaugeColors(colors);
    if (IsColorMode())
        look_vs2012_gauges::SetCommon(colors, *this);
}

void CZaraVisualManagerVS2012::GetKnobColors(ZaraKnobColors& colors, int nOrientation)
{
    // The orientation matters only to the base; the three brushes replaced below are the same for
    // each value.
    CZaraVisualManagerVS2010::GetKnobColors(colors, nOrientation);
    if (!IsColorMode())
        return;
    look_vs2012_gauges::SetSolid(colors.m_brBodyFill, m_clrControlFace);
    look_vs2012_gauges::SetSolid(colors.m_brOnFill, s_clrAccent);
    // The label colour is worked out from the same accent that fills the part under it, so the two
    // have to change together.
    look_vs2012_gauges::SetSolid(colors.m_brOnLabel, CZaraDrawManager::ContrastTextColor(s_clrAccent));
}
