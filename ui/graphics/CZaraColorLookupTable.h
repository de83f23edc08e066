#pragma once
// A per-channel byte lookup table (blue, green and red planes of 256) that
// tints images.

#include <windows.h>

class CZaraColorLookupTable {
public:
    CZaraColorLookupTable() { Reset(); }

    void Reset();  // identity
    // Recolours towards the colour's hue; the table's current luma becomes
    // the lightness. 0 leaves the table; the percentage scales saturation.
    void Colorize(COLORREF clr, int nSaturationPercent);

    BYTE Blue(int i) const { return m_Table[i]; }
    BYTE Green(int i) const { return m_Table[256 + i]; }
    BYTE Red(int i) const { return m_Table[512 + i]; }
    const BYTE* GetTable() const { return m_Table; }

private:
    BYTE m_Table[768];
};
