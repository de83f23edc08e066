#include "CZaraScrollBar.h"

#include "CZaraDrawManager.h"
#include "ZaraControlsLookTable.h"

IMPLEMENT_DYNAMIC(CZaraScrollBar, CScrollBar)

void ZaraScrollBarColorTheme::DeriveColors()
{
    const auto lighten = [](COLORREF clr, double d) { return CZaraDrawManager::LightenColor(clr, d, FALSE); };
    const auto darken = [](COLORREF clr, double d) { return CZaraDrawManager::DarkenColor(clr, d, FALSE); };
    if (m_clrThumb == (COLORREF)-1)
        m_clrThumb = CZaraDrawManager::IsDarkColor(m_clrChannel) ? lighten(m_clrChannel, 0.3) : darken(m_clrChannel, 0.2);
    if (m_bHotThumb) {
        m_clrThumbHot = CZaraDrawManager::IsDarkColor(m_clrThumb) ? lighten(m_clrThumb, 0.1) : darken(m_clrThumb, 0.1);
        if (m_bGradient)
            m_clrThumbHotGradient = lighten(m_clrThumbHot, 0.5);
    }
    if (m_bGradient) {
        m_clrThumbGradient = lighten(m_clrThumb, 0.5);
        m_clrThumbPressedGradient =
            lighten(m_clrThumbPressed != (COLORREF)-1 ? m_clrThumbPressed : m_clrThumb, 0.5);
    }
}

CZaraScrollBar::CZaraScrollBar()
    : m_bAutoDestroy(FALSE), m_bOnGlass(FALSE), m_nVisualStyle(ScrollBarStyleVisualManager)
{
    zara::controls::LinkLookTable();
}

CZaraScrollBar::~CZaraScrollBar() {}

void CZaraScrollBar::RedrawBar()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraScrollBar::SetVisualStyle(int nStyle, BOOL bRedraw)
{
    m_nVisualStyle = nStyle;
    if (bRedraw)
        RedrawBar();
}

void CZaraScrollBar::SetColorTheme(const ZaraScrollBarColorTheme& theme, BOOL bRedraw)
{
    if (theme.m_clrChannel == (COLORREF)-1)
        return;
    m_nVisualStyle = ScrollBarStyleCustom;
    m_ColorTheme = theme;
    m_ColorTheme.DeriveColors();
    if (bRedraw)
        RedrawBar();
}
