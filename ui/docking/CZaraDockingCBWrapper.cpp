/*
 * Wraps another window as the whole content of a docking pane. SetWrappedWnd makes that window a
 * child and, when it is a bar, takes over its docking sides and stored values; OnSize then keeps
 * it filling the client area. SaveState and LoadState keep the window text beside the pane's own
 * values. A set of live wrappers, filled by the constructor and emptied by the destructor, lets a
 * pointer be tested without reading what it points to.
 */
#include "CZaraDockingCBWrapper.h"

#include "CZaraGlobalUtils.h"
#include "RegistryAccessor.h"

#include <afxext.h>

#include <set>

IMPLEMENT_SERIAL(CZaraDockingCBWrapper, CZaraDockingControlBar, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CZaraOutlookBarDockingPane, CZaraDockingCBWrapper, VERSIONABLE_SCHEMA | 2)

namespace docking_wrapper_impl {

const LPCTSTR kSection = L"DIZControlBars";
const LPCTSTR kKeyFormat = L"%sDARODockingCBWrapper-%d";
const LPCTSTR kBarName = L"BarName";

}  // namespace docking_wrapper_impl

BEGIN_MESSAGE_MAP(CZaraDockingCBWrapper, CZaraDockingControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace docking_wrapper_registry {

// The wrappers alive now. Tab windows ask here before they look into a
// stored window: a tab may still hold a window object already gone.
std::set<const CWnd*>& Live()
{
    // A function-local static exists before the first wrapper registers, whatever the order in
    // which static objects are built.
    static std::set<const CWnd*> s_live;
    return s_live;
}

BOOL IsLiveWrapper(const CWnd* pWnd)
{
    // Compares the address alone and does not touch the object behind it, so a pointer to a
    // deleted window simply gives FALSE.
    return pWnd != nullptr && Live().count(pWnd) != 0;
}

}  // namespace docking_wrapper_registry

CZaraDockingCBWrapper::CZaraDockingCBWrapper()
    : m_rectInitial(30, 30, 180, 180), m_dwDefaultAlignment(CBRS_ALIGN_ANY), m_pWnd(nullptr)
{
    docking_wrapper_registry::Live().insert(this);
}

CZaraDockingCBWrapper::~CZaraDockingCBWrapper()
{
    docking_wrapper_registry::Live().erase(this);
}

BOOL CZaraDockingCBWrapper::SetWrappedWnd(CWnd* pWnd)
{
    m_pWnd = pWnd;
    // Null just clears the stored pointer; the former window is not given another parent here.
    if (pWnd == nullptr)
        return TRUE;
    pWnd->SetParent(this);
    if (CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pWnd)) {
        EnableDocking(pBar->GetEnabledAlignment());
        SetRecentVisibleState(pBar->GetRecentVisibleState());
        SetRestoredFromRegistry(pBar->IsRestoredFromRegistry());
        if (CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, pBar))
            m_rectStored = pControlBar->GetStoredRect();
    } else {
        EnableDocking(m_dwDefaultAlignment);
    }
    return TRUE;
}

void CZaraDockingCBWrapper::OnSize(UINT nType, int cx, int cy)
{
    CZaraDockingControlBar::OnSize(nType, cx, cy);
    if (m_pWnd != nullptr && m_pWnd->GetSafeHwnd() != nullptr)
        m_pWnd->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOACTIVATE | SWP_NOZORDER);
}

BOOL CZaraDockingCBWrapper::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    using namespace docking_wrapper_impl;
    {
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
        if (reg.CreateKey(StateKey(kSection, kKeyFormat, lpszProfileName, nIndex, uiID))) {
            CString strName;
            GetWindowText(strName);
            reg.Write(kBarName, strName);
        }
    }
    // The pane's own values are saved whatever happened to the key.
    return CZaraDockingControlBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CZaraDockingCBWrapper::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    using namespace docking_wrapper_impl;
    {
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
        // Without the key the pane's own values are not read either, while SaveState saves them in
        // any case.
        if (!reg.Open(StateKey(kSection, kKeyFormat, lpszProfileName, nIndex, uiID)))
            return FALSE;
        CString strName;
        // An empty stored name keeps the present title.
        if (reg.Read(kBarName, strName) && !strName.IsEmpty())
            SetWindowText(strName);
    }
    return CZaraDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
}

// ---------------------------------------------------------------------------
// The outlook bar's wrapper

BEGIN_MESSAGE_MAP(CZaraOutlookBarDockingPane, CZaraDockingCBWrapper)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CZaraOutlookBarDockingPane::CZaraOutlookBarDockingPane()
{
    // The outlook bar comes with the frames; without it the default
    // tabbed bar is kept.
    if (CRuntimeClass* pOutlook = g_globalUtils.RuntimeClassFromName(L"CZaraOutlookBar"))
        m_pTabbedControlBarRTC = pOutlook;
}

CZaraOutlookBarDockingPane::~CZaraOutlookBarDockingPane() {}

void CZaraOutlookBarDockingPane::OnNcDestroy()
{
    CZaraDockingCBWrapper::OnNcDestroy();
    // The object goes with its window, so it must be made with new and not be used after the
    // window is destroyed.
    delete this;
}
