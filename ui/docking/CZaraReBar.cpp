/*
 * Lists the library control bars sitting in a rebar's bands, and gives the rebar state code its
 * way into this class. That code receives the class record and two callbacks through a hook
 * structure, filled in during static initialisation, so no explicit call is needed to set it up.
 * The callbacks take plain windows and check the class themselves.
 */
#include "CZaraReBar.h"

#include "CZaraGlobalData.h"
#include "ZaraRebarState.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CZaraReBar, CZaraControlBar)

void CZaraReBar::GetControlBarList(CObList& lstBars, CRuntimeClass* pRTCFilter)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Common controls before 6.1 refuse the larger band record.
    const UINT cbBandInfo = g_globalData.GetComCtlVersion() >= 0x00060001 ? sizeof(REBARBANDINFOW)
                                                                              : REBARBANDINFOW_V6_SIZE;
    const int nBands = static_cast<int>(SendMessage(RB_GETBANDCOUNT));
    for (int i = 0; i < nBands; ++i) {
        REBARBANDINFOW info = {};
        info.cbSize = cbBandInfo;
        info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        if (!SendMessage(RB_GETBANDINFOW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)) ||
            info.hwndChild == nullptr)
            continue;
        // FromHandlePermanent gives null for a child with no permanent MFC object, and the
        // downcast gives null for a foreign class, so such bands are passed over.
        CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, CWnd::FromHandlePermanent(info.hwndChild));
        if (pBar != nullptr && (pRTCFilter == nullptr || pBar->GetRuntimeClass() == pRTCFilter))
            lstBars.AddTail(pBar);
    }
}

namespace rebar_impl {

// Returns the flag's address so that the caller can read or write it; null means the window is not
// such a rebar.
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
