/*
 * Keeps one process-wide pointer to a shadow-drawing function and passes draw requests on to it;
 * without one, RenderShadow reports FALSE.
 */
#include "CZaraShadowRendering.h"

#include "ZaraDebugOutput.h"
#include "ZaraHookRegistrations.h"

namespace shadow_rendering {

zara::ShadowRenderProc& Renderer()
{
    // Starts out null whatever order the static initializers run in, so a registration made during
    // start-up is kept.
    static zara::ShadowRenderProc s_pfn = nullptr;
    return s_pfn;
}

}  // namespace shadow_rendering

void zara::SetShadowRenderer(ShadowRenderProc pfn)
{
    shadow_rendering::Renderer() = pfn;
}

BOOL zara::IsShadowRendererRegistered() { return shadow_rendering::Renderer() != nullptr; }

BOOL zara::RenderShadow(CDC& dc, const CRect& rectInner, int nDepth, COLORREF clrBase,
                        int nMinPercent, int nMaxPercent, BOOL bMirror)
{
    ShadowRenderProc pfn = RegisteredHook(shadow_rendering::Renderer(), L"zara::SetShadowRenderer");
    return pfn ? pfn(dc, rectInner, nDepth, clrBase, nMinPercent, nMaxPercent, bMirror) : FALSE;
}
