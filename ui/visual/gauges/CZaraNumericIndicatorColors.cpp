/*
 * Fills a numeric indicator's brushes from one of two fixed colour sets, chosen at construction.
 */
#include "CZaraNumericIndicatorColors.h"

#include "ZaraGaugeBrushes.h"

using ZaraGaugeBrushes::Named;

CZaraNumericIndicatorColors::CZaraNumericIndicatorColors(int nStyle)
{
    // Only style 0 gets this set, with its own decimal colour; any other number, even a negative
    // one, takes the set below.
    if (nStyle == 0) {
        m_brFill = CZaraBrush(CZaraColor(0xFFFFFFu, 1.0), CZaraColor(0xD3D3D3u, 1.0), 5);
        m_brOutline = Named(0xA9A9A9);
        m_brSeparator = Named(0xC0C0C0);
        m_brDigit = Named(0x4682B4);
        m_brDecimal = Named(0x8B0000);
        m_brSign = Named(0x4682B4);
        m_brDot = Named(0x4682B4);
        return;
    }
    m_brFill = CZaraBrush(CZaraColor(0xBDB76Bu, 0.8), CZaraColor(0xEEE8AAu, 1.0), 3);
    m_brOutline = Named(0xA9A9A9);
    m_brSeparator = Named(0x2F4F4F);
    m_brDigit = Named(0x2F4F4F);
    m_brDecimal = Named(0x2F4F4F);
    m_brSign = Named(0x2F4F4F);
    m_brDot = Named(0x2F4F4F);
}
