#include "CZaraReBar.h"

#include "CZaraGlobalData.h"
#include "ZaraRebarState.h"

IMPLEMENT_DYNAMIC(CZaraReBar, CZaraControlBar)

namespace rebar_impl {

BOOL* LockedFlag(CWnd* pRebar)
{
    CZaraReBar* pBar = DYNAMIC_DOWNCAST(CZaraReBar, pRebar);
    return pBar != nullptr ? &pBar->m_bLocked : nullptr;
}

// A docking pane in a band that was shown when saved comes back visible.
void MarkBarVisible(CWnd* pChild)
{
    CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pChild);
    if (pBar != nullptr && zara::IsKindOfClassName(pBar, "CZaraDockingControlBar"))
        pBar->SetRecentVisibleState(TRUE);
}

const bool s_bRegistered = [] {
    zara::RebarStateHooks hooks;
    hooks.pRebarClass = RUNTIME_CLASS(CZaraReBar);
    hooks.pfnLockedFlag = &LockedFlag;
    hooks.pfnMarkBarVisible = &MarkBarVisible;
    zara::SetRebarStateHooks(hooks);
    return true;
}();

}  // namespace rebar_impl
