/*
 * Holds two registrations, a look query and a table of SVG operations, for the image strips to
 * call through. Using a missing one is noted in the debug output and yields the default look or
 * null.
 */
#include "ZaraImageServices.h"

#include "ZaraDebugOutput.h"
#include "ZaraHookRegistrations.h"

namespace zara {

namespace image_services {
// Null by constant initialisation, before dynamic initialisers run, so a registration made from
// one is not overwritten.
ToolBarImagesLookQuery s_pfnLookQuery = nullptr;
const SvgImageOps* s_pSvgOps = nullptr;
}  // namespace image_services
using image_services::s_pfnLookQuery;
using image_services::s_pSvgOps;

void SetToolBarImagesLookQuery(ToolBarImagesLookQuery pfn) { image_services::s_pfnLookQuery = pfn; }

BOOL IsToolBarImagesLookQueryRegistered() { return s_pfnLookQuery != nullptr; }

ToolBarImagesLook GetToolBarImagesLook()
{
    ToolBarImagesLook look;
    if (RegisteredHook(s_pfnLookQuery, L"zara::SetToolBarImagesLookQuery"))
        s_pfnLookQuery(look);
    return look;
}

void SetSvgImageOps(const SvgImageOps* pOps) { image_services::s_pSvgOps = pOps; }

const SvgImageOps* GetSvgImageOps() { return RegisteredHook(s_pSvgOps, L"zara::SetSvgImageOps"); }

}  // namespace zara
