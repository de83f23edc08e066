// The Office 2007 look's soft drop shadows: while the 2007 look is current
// with a style loaded, the draw manager's shadows (menus, dropped-down
// buttons, popups) are drawn by a shadow renderer; every other look keeps
// the draw manager's own per-pixel shadows.

#include "CZaraVisualManager2007.h"

#include "CZaraShadowRenderer.h"
#include "CZaraShadowRendering.h"

namespace look_2007_shadow {

BOOL RenderShadow(CDC& dc, const CRect& rectInner, int nDepth, COLORREF clrBase, int nMinPercent, int nMaxPercent,
                  BOOL bMirror)
{
    auto* pLook = DYNAMIC_DOWNCAST(CZaraVisualManager2007, CZaraVisualManager::GetInstance());
    if (pLook == nullptr || !pLook->IsStyleActive())
        return FALSE;
    // Kept between shadows: the same depth and colours reuse its image.
    static CZaraShadowRenderer s_renderer;
    if (!s_renderer.Create(nDepth, clrBase, nMinPercent, nMaxPercent, bMirror, 1.0, 0.25))
        return FALSE;
    s_renderer.Draw(&dc, rectInner, 0, 255);
    return TRUE;
}

const bool s_bRegistered = (zara::SetShadowRenderer(RenderShadow), true);

}  // namespace look_2007_shadow
