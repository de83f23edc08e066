/*
 * Fills the brush set of a circular gauge either from a table of fixed themes or from the current
 * visual manager. SetTheme also records which of the two was used, and the gauge reads that flag
 * to decide whether a change of look concerns it.
 */
#include "CZaraCircularGaugeColors.h"

#include "CZaraVisualManager.h"
#include "ZaraGaugeBrushes.h"

namespace {

struct ThemeColors {
    UINT pointer, pointerOutline, text;
    UINT frame1, frame2;
    UINT frameOutline;
    UINT fill1, fill2;  // fill2 == fill1: solid
    UINT cap1, cap2;
    UINT capOutline;
    UINT tick1, tick2;  // tick2 == tick1: solid
    UINT tickOutline;
};

// Indexed directly by the theme number, so the rows must stay in the order of the enum, from
// ThemeBlue to ThemeWhite. The values are assigned by position: a field added to ThemeColors
// shifts all those after it in each row.
const ThemeColors kThemes[] = {
    {0x00BFFF, 0x708090, 0x708090, 0x708090, 0xFFFFFF, 0xB0C4DE, 0xB0C4DE, 0xFFFFFF, 0xB0C4DE, 0xFFFFFF, 0xB0C4DE,
     0x708090, 0xFFFFFF, 0x708090},
    {0x808080, 0xA9A9A9, 0x808080, 0x696969, 0xFFFFFF, 0x808080, 0xC0C0C0, 0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0xC0C0C0,
     0xD3D3D3, 0xFFFFFF, 0x808080},
    {0x8B4513, 0x800000, 0x8B0000, 0xCD853F, 0xFAFAD2, 0xB8860B, 0xF5DEB3, 0xFFFFFF, 0xDEB887, 0xFFFFFF, 0xDEB887,
     0xB8860B, 0xF5DEB3, 0xB8860B},
    {0xFAEBD7, 0xA9A9A9, 0xFAEBD7, 0x000000, 0xD3D3D3, 0xA9A9A9, 0x2F4F4F, 0x2F4F4F, 0xA9A9A9, 0xFFFFFF, 0xA9A9A9,
     0xA9A9A9, 0xA9A9A9, 0xFAEBD7},
    {0xCD5C5C, 0x8B0000, 0x808080, 0x696969, 0xFFFFFF, 0x808080, 0xFFFAF0, 0xFFFAF0, 0xD3D3D3, 0xFFFFFF, 0x808080,
     0xD3D3D3, 0xFFFFFF, 0x808080},
};

}  // namespace

using ZaraGaugeBrushes::Gradient;
using ZaraGaugeBrushes::Named;

void CZaraCircularGaugeColors::SetTheme(int nTheme)
{
    m_brFrameInv.Empty();
    m_bIsVisualManagerTheme = FALSE;
    if (nTheme == ThemeVisualManager) {
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        if (pLook != NULL)
            pLook->GetGaugeColors(*this);
        // Set even when there is no visual manager yet. The brushes then stay as they were, and
        // the next change of look fills them.
        m_bIsVisualManagerTheme = TRUE;
        return;
    }
    // Here the flag is already cleared, so an unknown theme keeps its old brushes but no longer
    // follows the look.
    if (nTheme < 0 || nTheme >= static_cast<int>(sizeof(kThemes) / sizeof(kThemes[0])))
        return;
    const ThemeColors& t = kThemes[nTheme];
    m_brPointer = Named(t.pointer);
    m_brPointerOutline = Named(t.pointerOutline);
    m_brText = Named(t.text);
    m_brFrame = Gradient(t.frame1, t.frame2, 3);
    m_brFrameOutline = Named(t.frameOutline);
    m_brFill = Gradient(t.fill1, t.fill2, 3);
    m_brCap = Gradient(t.cap1, t.cap2, 7);
    m_brCapOutline = Named(t.capOutline);
    m_brTickMark = Gradient(t.tick1, t.tick2, 12);
    m_brTickMarkOutline = Named(t.tickOutline);
}
