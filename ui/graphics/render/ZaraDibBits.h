#pragma once
// What the back ends need to know before writing into the bits of a DIB
// section selected into a DC.

#include <windows.h>

namespace zara {

// 32 bits a pixel in GDI's order (blue in the low byte), bits in memory.
bool IsPlain32BitDib(const DIBSECTION& ds);
// Where the DC's logical origin lands in device pixels, when its mapping
// only moves by whole pixels (no scale, rotation or mirroring).
bool GetDcOffset(HDC hdc, POINT& ptOffset);
// Whether the DIB's first row in memory is its top row (GDI is asked).
bool IsDibTopDown(HDC hdc, const DIBSECTION& ds, const POINT& ptOffset);

}  // namespace zara
