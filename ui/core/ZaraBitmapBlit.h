#pragma once
// Copying one bitmap into another through a pair of memory DCs.

#include <windows.h>

namespace zara {

// Copies the top-left cx x cy pixels of hbmpSrc into hbmpDst at (xDst, 0);
// once it returns the copy is in the destination's bits. FALSE when a DC,
// a selection (a bitmap already selected into another DC) or the copy fails.
BOOL BlitBitmap(HBITMAP hbmpDst, HBITMAP hbmpSrc, int cx, int cy, int xDst = 0);

}  // namespace zara
