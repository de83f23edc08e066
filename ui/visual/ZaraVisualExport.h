#pragma once
// Bitmap exports shared by visual objects and containers.

#include <windows.h>

#include <functional>

class CZaraGraphicsManager;

namespace zara_visual {

// A 32-bit cx x cy bitmap that the manager is bound to while draw runs
// (between BeginDraw and EndDraw); every pixel opaque afterwards. NULL when
// the bitmap cannot be made. The caller owns it.
// draw answers FALSE when the drawing took what drew (an owner told of it
// closed the view): the manager is not touched again and the answer is NULL.
HBITMAP RenderBitmap(CZaraGraphicsManager* pGM, int cx, int cy, const std::function<BOOL()>& draw);

// A length in pixels as a bitmap side: truncated toward zero and held within
// -INT_MAX..INT_MAX (a length past that is no bitmap any process gets, so the
// bitmap is refused rather than made from a wrapped number); NaN gives 0.
int BitmapSide(double dblLength);

// Through a throw-away toolbar image list, which owns the clipboard format.
BOOL CopyBitmapToClipboard(HBITMAP hbmp);

}  // namespace zara_visual
