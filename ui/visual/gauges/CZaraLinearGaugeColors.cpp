#include "CZaraLinearGaugeColors.h"

#include "CZaraVisualManager.h"

namespace {

struct LinearThemeColors {
    UINT pointer, pointerOutline, text;
    UINT frame1, frame2;  // frame2 == frame1: solid
    UINT frameOutline;
    UINT fill1, fill2;
    UINT tick1, tick2;
    UINT tickOutline;
};

const LinearThemeColors kLinearThemes[] = {
    {0x00BFFF, 0x708090, 0x708090, 0xE4EAF3, 0xE4EAF3, 0xBBCAE0, 0xC9D6E8, 0xE4EAF3, 0xC9D6E8, 0xFFFFFF, 0x708090},
    {0x808080, 0xA9A9A9, 0x808080, 0xD3D3D3, 0xFFFFFF, 0xC0C0C0, 0xDCDCDC, 0xFFFFFF, 0xD3D3D3, 0xFFFFFF, 0x808080},
    {0x8B4513, 0x800000, 0x8B0000, 0xEEE8AA, 0xFAFAD2, 0xDAA520, 0xF5DEB3, 0xFFFFFF, 0xDAA520, 0xF5DEB3, 0xDAA520},
    {0xFAEBD7, 0xA9A9A9, 0xFAEBD7, 0x000000, 0xD3D3D3, 0xA9A9A9, 0x2F4F4F, 0x2F4F4F, 0xA9A9A9, 0xA9A9A9, 0xFAEBD7},
    {0xCD5C5C, 0x8B0000, 0x808080, 0xE6E6FA, 0xFFFFFF, 0xD3D3D3, 0xFFFAF0, 0xFFFAF0, 0xD3D3D3, 0xFFFFFF, 0x808080},
};

CZaraBrush LinearBrush(UINT rgb1, UINT rgb2, int nType)
{
    if (rgb1 == rgb2)
        return CZaraBrush(CZaraColor(rgb1, 1.0), 1.0);
    return CZaraBrush(CZaraColor(rgb1, 1.0), CZaraColor(rgb2, 1.0), nType, 1.0);
}

}  // namespace

void CZaraLinearGaugeColors::SetTheme(int nTheme)
{
    m_bIsVisualManagerTheme = FALSE;
    if (nTheme == ThemeVisualManager) {
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        if (pLook != NULL)
            pLook->GetLinearGaugeColors(*this);
        m_bIsVisualManagerTheme = TRUE;
        return;
    }
    if (nTheme < 0 || nTheme >= static_cast<int>(sizeof(kLinearThemes) / sizeof(kLinearThemes[0])))
        return;
    const LinearThemeColors& t = kLinearThemes[nTheme];
    m_brPointer = LinearBrush(t.pointer, t.pointer, 0);
    m_brPointerOutline = LinearBrush(t.pointerOutline, t.pointerOutline, 0);
    m_brText = LinearBrush(t.text, t.text, 0);
    m_brFrame = LinearBrush(t.frame1, t.frame2, 3);
    m_brFrameOutline = LinearBrush(t.frameOutline, t.frameOutline, 0);
    m_brFill = LinearBrush(t.fill1, t.fill2, 3);
    m_brTickMark = LinearBrush(t.tick1, t.tick2, 12);
    m_brTickMarkOutline = LinearBrush(t.tickOutline, t.tickOutline, 0);
}
