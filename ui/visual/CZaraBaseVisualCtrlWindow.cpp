// The visual control as a window among windows: popup mode, gestures and
// accessibility.
#include "CZaraBaseVisualCtrl.h"

#include "CZaraBaseAccessibleObject.h"
#include "CZaraGlobalData.h"

LRESULT CZaraBaseVisualCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A popup closes with the application's deactivation unless asked to stay.
    if (message == WM_ACTIVATEAPP && !wParam && m_bPopupMode && (m_dwPopupFlags & POPUP_STAY_OPEN) == 0)
        PostMessage(WM_CLOSE);
    return CStatic::WindowProc(message, wParam, lParam);
}

void CZaraBaseVisualCtrl::PostNcDestroy()
{
    CStatic::PostNcDestroy();
    if (m_bPopupMode)
        delete this;
}

BOOL CZaraBaseVisualCtrl::OnNcCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (!CStatic::OnNcCreate(lpCreateStruct))
        return FALSE;
    if (m_bPopupMode && (GetStyle() & POPUP_SYNC_ACTIVATION_STYLE) != 0) {
        // Active with the owner's top-level window, or with the popup that
        // window last activated when that popup keeps its activation in step.
        CWnd* pParent = GetTopLevelParent();
        CWnd* pForeground = CWnd::GetForegroundWindow();
        BOOL bActive = pParent != NULL && pForeground == pParent;
        if (!bActive && pParent != NULL && pForeground != NULL &&
            pParent->GetLastActivePopup() == pForeground &&
            pForeground->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE) != 0)
            bActive = TRUE;
        SendMessage(WM_FLOATSTATUS, bActive ? FS_ACTIVATE : FS_DEACTIVATE);
    }
    return TRUE;
}

LRESULT CZaraBaseVisualCtrl::OnFloatStatus(WPARAM wParam, LPARAM)
{
    if (!m_bPopupMode)
        return Default();
    const BOOL bSync = (GetStyle() & POPUP_SYNC_ACTIVATION_STYLE) != 0;
    if (wParam & (FS_SHOW | FS_HIDE))
        SetWindowPos(NULL, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                         ((wParam & FS_SHOW) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (wParam & (FS_ENABLE | FS_DISABLE))
        EnableWindow((wParam & FS_ENABLE) != 0);
    if ((wParam & (FS_ACTIVATE | FS_DEACTIVATE)) && bSync) {
        // Without the bit while the caption is drawn, so that the frame
        // shows the state asked for.
        ModifyStyle(POPUP_SYNC_ACTIVATION_STYLE, 0);
        SendMessage(WM_NCACTIVATE, (wParam & FS_ACTIVATE) != 0);
        ModifyStyle(0, POPUP_SYNC_ACTIVATION_STYLE);
    }
    return bSync && (wParam & FS_SYNCACTIVE) != 0;
}

LRESULT CZaraBaseVisualCtrl::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    if (!g_globalData.m_bEnableAccessibility || static_cast<LONG>(lParam) != OBJID_CLIENT)
        return 0;
    CZaraBaseAccessibleObject* pObject = dynamic_cast<CZaraBaseAccessibleObject*>(GetHostedObject());
    if (pObject == NULL || !pObject->IsAccessibilityCompatible())
        return 0;
    IAccessible* pAccessible = pObject->GetAccessible();
    if (pAccessible == NULL)
        return 0;
    pObject->OnEmpty(reinterpret_cast<WPARAM>(pAccessible));
    const LRESULT lResult = ::LresultFromObject(IID_IAccessible, wParam, pAccessible);
    pAccessible->Release();
    return lResult;
}

LRESULT CZaraBaseVisualCtrl::OnGestureMsg(WPARAM wParam, LPARAM lParam)
{
    return ProcessGestureEvent(this, wParam, lParam) ? Default() : 0;
}

LRESULT CZaraBaseVisualCtrl::OnTabletQuerySystemGestureStatus(WPARAM, LPARAM) { return 1; }
