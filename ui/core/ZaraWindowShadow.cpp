/*
 * Holds the registered shadow maker and forwards requests to it.
 */
#include "ZaraWindowShadow.h"

namespace {

zara::PFNNEWWINDOWSHADOW s_pfnNewShadow = nullptr;

}  // namespace

namespace zara {

PFNNEWWINDOWSHADOW SetWindowShadowMaker(PFNNEWWINDOWSHADOW pfn)
{
    // Returned so that a caller can put the former maker back.
    const PFNNEWWINDOWSHADOW pfnOld = s_pfnNewShadow;
    s_pfnNewShadow = pfn;
    return pfnOld;
}

IWindowShadow* NewWindowShadow(CWnd* pOwner, BOOL bCanResize)
{
    return s_pfnNewShadow != nullptr ? s_pfnNewShadow(pOwner, bCanResize) : nullptr;
}

}  // namespace zara
