#include "ZaraDibBits.h"

#include <cmath>

namespace zara {

// 32 bits per pixel in GDI's order (blue in the low byte).
bool IsPlain32BitDib(const DIBSECTION& ds)
{
    if (ds.dsBm.bmBits == NULL || ds.dsBm.bmBitsPixel != 32 || ds.dsBm.bmWidth <= 0 || ds.dsBm.bmHeight <= 0)
        return false;
    if (ds.dsBmih.biCompression == BI_BITFIELDS)
        return ds.dsBitfields[0] == 0x00FF0000 && ds.dsBitfields[1] == 0x0000FF00 && ds.dsBitfields[2] == 0x000000FF;
    return ds.dsBmih.biCompression == BI_RGB;
}

// Where the DC's logical origin lands in device pixels, when its mapping
// only moves (no scale, rotation or mirroring, whole pixels).
bool GetDcOffset(HDC hdc, POINT& ptOffset)
{
    if (::GetMapMode(hdc) != MM_TEXT || (::GetLayout(hdc) & LAYOUT_RTL) != 0)
        return false;
    XFORM xf = {};
    if (!::GetWorldTransform(hdc, &xf) || xf.eM11 != 1.0f || xf.eM22 != 1.0f || xf.eM12 != 0.0f ||
        xf.eM21 != 0.0f || xf.eDx != std::floor(xf.eDx) || xf.eDy != std::floor(xf.eDy))
        return false;
    POINT ptViewport = {0, 0};
    POINT ptWindow = {0, 0};
    if (!::GetViewportOrgEx(hdc, &ptViewport) || !::GetWindowOrgEx(hdc, &ptWindow))
        return false;
    ptOffset.x = ptViewport.x - ptWindow.x + static_cast<LONG>(xf.eDx);
    ptOffset.y = ptViewport.y - ptWindow.y + static_cast<LONG>(xf.eDy);
    return true;
}

// Whether the DIB's first row in memory is its top row. The DIB section's
// header does not tell (its height comes back positive either way): the
// first and last rows' first pixels are marked for a moment and GDI asked
// which of them is at the top. The DC's clip is lifted for the question.
bool IsDibTopDown(HDC hdc, const DIBSECTION& ds, const POINT& ptOffset)
{
    if (ds.dsBm.bmHeight < 2)
        return true;
    DWORD* pFirst = static_cast<DWORD*>(ds.dsBm.bmBits);
    DWORD* pLast = reinterpret_cast<DWORD*>(static_cast<BYTE*>(ds.dsBm.bmBits) +
                                            static_cast<size_t>(ds.dsBm.bmHeight - 1) * ds.dsBm.bmWidthBytes);
    const DWORD dwFirst = *pFirst;
    const DWORD dwLast = *pLast;
    *pFirst = 0x000001;
    *pLast = 0x000002;
    const int nSaved = ::SaveDC(hdc);
    ::SelectClipRgn(hdc, NULL);
    const COLORREF clrTop = ::GetPixel(hdc, -ptOffset.x, -ptOffset.y);
    if (nSaved != 0)
        ::RestoreDC(hdc, nSaved);
    ::GdiFlush();
    *pFirst = dwFirst;
    *pLast = dwLast;
    return clrTop != RGB(0, 0, 2);
}

}  // namespace zara
