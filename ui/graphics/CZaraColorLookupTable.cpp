/*
 * Builds the 768-byte table in place: Reset writes the identity, and Colorize rewrites each entry
 * from the values already there, so successive calls build on one another.
 */
#include "CZaraColorLookupTable.h"

#include "ZaraColorMath.h"

#include <algorithm>

void CZaraColorLookupTable::Reset()
{
    for (int plane = 0; plane < 3; ++plane)
        for (int i = 0; i < 256; ++i)
            m_Table[plane * 256 + i] = (BYTE)i;
}

void CZaraColorLookupTable::Colorize(COLORREF clr, int nSaturationPercent)
{
    nSaturationPercent = std::max(0, std::min(100, nSaturationPercent));
    if (nSaturationPercent == 0)
        return;
    double H, S, L;
    zara::ColorToHls(clr, H, S, L);
    const double Lc = (0.299 * GetRValue(clr) + 0.587 * GetGValue(clr) + 0.114 * GetBValue(clr)) / 255.0;
    S = nSaturationPercent / 100.0 * S;
    for (int i = 0; i < 256; ++i) {
        const double g = (0.299 * Red(i) + 0.587 * Green(i) + 0.114 * Blue(i)) / 127.5;
        // g runs from 0 to 2: black stays at 0, mid grey takes the colour's own luma Lc, and white
        // gives g = 2 and lightness 1.
        const double lightness = g <= 1.0 ? g * Lc : Lc + (1.0 - Lc) * (g - 1.0);
        const COLORREF c = zara::HlsToColor(H, lightness, S);
        m_Table[i] = GetBValue(c);
        m_Table[256 + i] = GetGValue(c);
        m_Table[512 + i] = GetRValue(c);
    }
}
