#pragma once
// The dock-site interface as the library's frames answer it: every
// operation goes to the frame's own dock manager with the same arguments.

#include "CZaraDockManager.h"
#include "CZaraDockSite.h"

class CZaraFrameDockSite : public CZaraDockSite {
public:
    BOOL AddControlBar(CZaraBaseControlBar* pBar, BOOL bTail = TRUE) override;
    BOOL InsertControlBar(CZaraBaseControlBar* pBar, CZaraBaseControlBar* pTarget, BOOL bAfter = TRUE) override;
    void RemoveControlBarFromDockManager(CZaraBaseControlBar* pBar, BOOL bDestroy = FALSE,
                                         BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE,
                                         CZaraBaseControlBar* pBarReplacement = nullptr) override;
    void DockControlBar(CZaraBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr) override;
    BOOL IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) override;
    CZaraBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, bool bExactBar,
                                             CRuntimeClass* pRTCBarType) override;
    // The bar of a command id, floating bars included.
    CZaraBaseControlBar* GetControlBar(UINT nID);
};
