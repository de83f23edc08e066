/*
 * Passes each dock-site request on to the frame's dock manager and hands back its answer, keeping
 * no state of its own. GetDockManager must already give a manager when the first request arrives.
 */
#include "CZaraFrameDockSite.h"

BOOL CZaraFrameDockSite::AddControlBar(CZaraBaseControlBar* pBar, BOOL bTail)
{
    // Callers choose only bTail; the manager's two further arguments are FALSE for each bar added
    // this way.
    return GetDockManager()->AddControlBar(pBar, bTail, FALSE, FALSE);
}

BOOL CZaraFrameDockSite::InsertControlBar(CZaraBaseControlBar* pBar, CZaraBaseControlBar* pTarget, BOOL bAfter)
{
    return GetDockManager()->InsertControlBar(pBar, pTarget, bAfter);
}

void CZaraFrameDockSite::RemoveControlBarFromDockManager(CZaraBaseControlBar* pBar, BOOL bDestroy,
                                                         BOOL bAdjustLayout, BOOL bAutoHide,
                                                         CZaraBaseControlBar* pBarReplacement)
{
    GetDockManager()->RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

void CZaraFrameDockSite::DockControlBar(CZaraBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    GetDockManager()->DockControlBar(pBar, nDockBarID, lpRect);
}

BOOL CZaraFrameDockSite::IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge)
{
    return GetDockManager()->IsPointNearDockSite(point, dwBarAlignment, bOuterEdge);
}

CZaraBaseControlBar* CZaraFrameDockSite::ControlBarFromPoint(CPoint point, int nSensitivity, bool bExactBar,
                                                             CRuntimeClass* pRTCBarType)
{
    // The last two arguments are fixed here; a caller that needs other values has to ask the dock
    // manager itself.
    return GetDockManager()->FindControlBarAtPoint(point, nSensitivity, bExactBar, pRTCBarType, FALSE, nullptr);
}

CZaraBaseControlBar* CZaraFrameDockSite::GetControlBar(UINT nID)
{
    return GetDockManager()->FindBarByID(nID, TRUE);
}
