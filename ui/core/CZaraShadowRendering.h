#pragma once
// The soft-shadow renderer of the Office looks draws the draw manager's
// shadows where windows can be layered. The looks' library registers it;
// without one linked in, the draw manager keeps its per-pixel shadows.

#include "afxwin.h"

namespace zara {

// Draws a shadow of the given depth around rectInner into dc (a work
// bitmap's DC): creates the renderer's image from
// CZaraDrawManager::PrepareShadowBitmap(depth, base, minimum, maximum, 1.0,
// 0.25), mirrored when asked, and draws it sliced to fill rectInner at full
// opacity. FALSE when nothing was drawn.
typedef BOOL (*ShadowRenderProc)(CDC& dc, const CRect& rectInner, int nDepth, COLORREF clrBase,
                                 int nMinPercent, int nMaxPercent, BOOL bMirror);

void SetShadowRenderer(ShadowRenderProc pfn);
BOOL RenderShadow(CDC& dc, const CRect& rectInner, int nDepth, COLORREF clrBase, int nMinPercent,
                  int nMaxPercent, BOOL bMirror);

}  // namespace zara
