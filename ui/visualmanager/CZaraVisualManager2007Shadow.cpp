// The soft drop shadows of every look: where windows can be layered, the
// draw manager's shadows (menus, dropped-down buttons, popups) are drawn by
// a shadow renderer in place of its own per-pixel ones.

#include "CZaraShadowRenderer.h"
#include "CZaraShadowRendering.h"

namespace look_shadow {

BOOL RenderShadow(CDC& dc, const CRect& rectInner, int nDepth, COLORREF clrBase, int nMinPercent, int nMaxPercent,
                  BOOL bMirror)
{
    // Kept between shadows: the same depth and colours reuse its image.
    static CZaraShadowRenderer s_renderer;
    if (!s_renderer.Create(nDepth, clrBase, nMinPercent, nMaxPercent, bMirror, 1.0, 0.25))
        return FALSE;
    s_renderer.Draw(&dc, rectInner, 0, 255);
    return TRUE;
}

const bool s_bRegistered = (zara::SetShadowRenderer(RenderShadow), true);

}  // namespace look_shadow
