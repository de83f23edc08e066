/*
 * Wraps a GDI palette: creation hands the new handle to Attach, and the entry methods return a
 * neutral result when no palette is attached.
 */
#include "CPalette.h"

#include "CDC.h"

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CPalette::CPalette() = default;

CPalette* CPalette::FromHandle(HPALETTE hPalette)
{
    // The cast checks nothing, so the handle must really be a palette.
    return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette));
}

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette)
{
    return lpLogPalette ? Attach(::CreatePalette(lpLogPalette)) : FALSE;
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    if (!pDC || !pDC->m_hDC)
        return FALSE;
    return Attach(::CreateHalftonePalette(pDC->m_hDC));
}

int CPalette::GetEntryCount() const
{
    // For a palette, GetObject yields only a WORD with the number of entries; a failed call counts
    // as 0.
    WORD n = 0;
    return GetObject(sizeof(n), &n) ? n : 0;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries,
                                 LPPALETTEENTRY lpPaletteColors) const
{
    // With a palette attached, a null lpPaletteColors makes Win32 return the total number of
    // entries.
    if (!m_hObject)
        return 0;
    return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries,
                               lpPaletteColors);
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries,
                                 LPPALETTEENTRY lpPaletteColors)
{
    if (!m_hObject)
        return 0;
    return ::SetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries,
                               lpPaletteColors);
}

void CPalette::AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    // Win32 changes only entries flagged PC_RESERVED.
    if (m_hObject)
        ::AnimatePalette(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries,
                         lpPaletteColors);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const
{
    // 0 is a valid index, so failure needs a value outside the palette's range.
    if (!m_hObject)
        return CLR_INVALID;
    return ::GetNearestPaletteIndex(static_cast<HPALETTE>(m_hObject), crColor);
}

BOOL CPalette::ResizePalette(UINT nNumEntries)
{
    return m_hObject ? ::ResizePalette(static_cast<HPALETTE>(m_hObject), nNumEntries) : FALSE;
}
