/*
 * Derives the scroll bar's fill, outline, normal, pressed and highlighted brushes from one base
 * colour, or copies them from another theme. The constructor picks a set of shade amounts by how
 * light the base is and passes each through ThemeShade. CopyFrom fills gaps in the copied set from
 * the normal brush and empties the gradient brushes.
 */
#include "CZaraVisualScrollBarColorTheme.h"

namespace {

// Works on its own copy of the colour, so each brush is shaded from the same base. An amount of
// -0.3 calls MakeDarker(0.3), and 0 returns the colour unchanged.
CZaraColor ThemeShade(CZaraColor clr, double dLighter)
{
    if (dLighter > 0.0)
        clr.MakeLighter(dLighter);
    else if (dLighter < 0.0)
        clr.MakeDarker(-dLighter);
    return clr;
}

}  // namespace

CZaraVisualScrollBarColorTheme::CZaraVisualScrollBarColorTheme(const CZaraColor& clrBase)
{
    // With no base colour there is nothing to shade, so a fixed set of greys is used.
    if (clrBase.IsEmpty()) {
        m_brFill.SetColor(CZaraColor((UINT)0xF5F5F5, 1.0));
        m_brFillOutline.SetColor(CZaraColor((UINT)0x808080, 1.0));
        m_brNormal.SetColor(CZaraColor((UINT)0xDCDCDC, 1.0));
        m_brPressed.SetColor(CZaraColor((UINT)0xA9A9A9, 1.0));
        m_brHighlighted.SetColor(CZaraColor((UINT)0xC0C0C0, 1.0));
        return;
    }

    // Positive values lighten, negative ones darken.
    double fill, outline, normal, pressed, highlighted;
    // Pale is tested first, so a colour that met both tests would get the pale amounts. A pale
    // base is darkened for its outline and buttons, a dark one is lightened, which keeps them
    // distinct from the fill.
    if (clrBase.IsPale()) {
        fill = 0.0;
        outline = -0.3;
        normal = -0.05;
        pressed = -0.3;
        highlighted = -0.02;
    } else if (clrBase.IsDark()) {
        fill = 0.0;
        outline = 0.4;
        normal = 0.2;
        pressed = 0.3;
        highlighted = 0.25;
    } else {
        fill = 0.15;
        outline = -0.2;
        normal = 0.03;
        pressed = -0.1;
        highlighted = 0.1;
    }
    m_brFill.SetColor(ThemeShade(clrBase, fill));
    m_brFillOutline.SetColor(ThemeShade(clrBase, outline));
    m_brNormal.SetColor(ThemeShade(clrBase, normal));
    m_brPressed.SetColor(ThemeShade(clrBase, pressed));
    m_brHighlighted.SetColor(ThemeShade(clrBase, highlighted));
}

CZaraVisualScrollBarColorTheme::~CZaraVisualScrollBarColorTheme()
{
    // The brushes go in reverse order of declaration, each freeing its
    // native brush through its manager.
}

void CZaraVisualScrollBarColorTheme::CopyFrom(const CZaraVisualScrollBarColorTheme& src)
{
    m_brFill = src.m_brFill;
    m_brFillOutline = src.m_brFillOutline;
    m_brNormal = src.m_brNormal;
    m_brPressed = src.m_brPressed;
    m_brHighlighted = src.m_brHighlighted;

    // Both fallbacks start from the normal brush, not from each other, and change this theme
    // alone, not the source. When the normal brush is empty too, the gaps stay.
    if (!m_brNormal.IsEmpty()) {
        const BOOL bDark = m_brNormal.GetColor().IsDark();
        if (m_brPressed.IsEmpty()) {
            m_brPressed = m_brNormal;
            if (bDark)
                m_brPressed.MakeLighter(0.1);
            else
                m_brPressed.MakeDarker(0.1);
        }
        if (m_brHighlighted.IsEmpty()) {
            m_brHighlighted = m_brNormal;
            if (bDark)
                m_brHighlighted.MakeLighter(0.8);
            else
                m_brHighlighted.MakeDarker(0.8);
        }
    }

    // Made again from the new brushes at the next drawing.
    m_brGradientFill.Empty();
    m_brGradientNormal.Empty();
    m_brGradientPressed.Empty();
    m_brGradientHighlighted.Empty();
}
