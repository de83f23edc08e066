/*
 * Supplies the brushes of a linear gauge from a fixed colour table or from the current visual
 * manager. SetTheme uses the theme number as the row index, so the rows must keep the order of the
 * enum in the class. The flag m_bIsVisualManagerTheme tells the gauge whether to fetch its colours
 * again when the look changes.
 */
#include "CZaraLinearGaugeColors.h"

#include "CZaraVisualManager.h"
#include "ZaraGaugeBrushes.h"

namespace {

struct LinearThemeColors {
    UINT pointer, pointerOutline, text;
    UINT frame1, frame2;  // frame2 == frame1: solid
    UINT frameOutline;
    UINT fill1, fill2;
    UINT tick1, tick2;
    UINT tickOutline;
};

// The initialisers are positional: a field added to or moved in LinearThemeColors needs the same
// change in each row.
const LinearThemeColors kLinearThemes[] = {
    {0x00BFFF, 0x708090, 0x708090, 0xE4EAF3, 0xE4EAF3, 0xBBCAE0, 0xC9D6E8, 0xE4EAF3, 0xC9D6E8, 0xFFFFFF, 0x708090},
    {0x808080, 0xA9A9A9, 0x808080, 0xD3D3D3, 0xFFFFFF, 0xC0C0C0, 0xDCDCDC, 0xFFFFFF, 0xD3D3D3, 0xFFFFFF, 0x808080},
    {0x8B4513, 0x800000, 0x8B0000, 0xEEE8AA, 0xFAFAD2, 0xDAA520, 0xF5DEB3, 0xFFFFFF, 0xDAA520, 0xF5DEB3, 0xDAA520},
    {0xFAEBD7, 0xA9A9A9, 0xFAEBD7, 0x000000, 0xD3D3D3, 0xA9A9A9, 0x2F4F4F, 0x2F4F4F, 0xA9A9A9, 0xA9A9A9, 0xFAEBD7},
    {0xCD5C5C, 0x8B0000, 0x808080, 0xE6E6FA, 0xFFFFFF, 0xD3D3D3, 0xFFFAF0, 0xFFFAF0, 0xD3D3D3, 0xFFFFFF, 0x808080},
};

}  // namespace

void CZaraLinearGaugeColors::SetTheme(int nTheme)
{
    m_bIsVisualManagerTheme = FALSE;
    if (nTheme == ThemeVisualManager) {
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        if (pLook != NULL)
            pLook->GetLinearGaugeColors(*this);
        // Set even when there is no visual manager. The brushes then keep their former values, and
        // the gauge's OnChangeVisualManager can still load the colours later.
        m_bIsVisualManagerTheme = TRUE;
        return;
    }
    // The limit follows the length of the table: five rows accept 0 to 4, and 5 has been dealt
    // with above.
    if (nTheme < 0 || nTheme >= static_cast<int>(sizeof(kLinearThemes) / sizeof(kLinearThemes[0])))
        return;
    const LinearThemeColors& t = kLinearThemes[nTheme];
    m_brPointer = ZaraGaugeBrushes::Gradient(t.pointer, t.pointer, 0);
    m_brPointerOutline = ZaraGaugeBrushes::Gradient(t.pointerOutline, t.pointerOutline, 0);
    m_brText = ZaraGaugeBrushes::Gradient(t.text, t.text, 0);
    m_brFrame = ZaraGaugeBrushes::Gradient(t.frame1, t.frame2, 3);
    m_brFrameOutline = ZaraGaugeBrushes::Gradient(t.frameOutline, t.frameOutline, 0);
    m_brFill = ZaraGaugeBrushes::Gradient(t.fill1, t.fill2, 3);
    m_brTickMark = ZaraGaugeBrushes::Gradient(t.tick1, t.tick2, 12);
    m_brTickMarkOutline = ZaraGaugeBrushes::Gradient(t.tickOutline, t.tickOutline, 0);
}
