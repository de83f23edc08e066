// The registry values of a dockable bar: where it was last docked and
// floating. Every value present is taken as it is; the places that use a
// rectangle or width hold it to what a window can take.

#include "CZaraControlBar.h"

#include "CZaraDockBar.h"
#include "CZaraMiniFrameWnd.h"
#include "RegistryAccessor.h"

namespace control_bar_state_impl {

const LPCTSTR kSection = L"DIZControlBars";
const LPCTSTR kKeyFormat = L"%sDAROControlBar-%d";

}  // namespace control_bar_state_impl

BOOL CZaraControlBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    using namespace control_bar_state_impl;
    {
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
        if (!reg.Open(StateKey(kSection, kKeyFormat, lpszProfileName, nIndex, uiID)))
            return FALSE;
        reg.Read(L"ID", m_nBarId);
        reg.Read(L"RectRecentFloat", m_recentDockInfo.m_rectRecentFloatingRect);
        if (reg.Read(L"RectRecentDocked", m_rectLoadedDocked))
            m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect = m_rectLoadedDocked;
        reg.Read(L"RecentFrameAlignment", m_recentDockInfo.m_dwRecentAlignmentToFrame);
        reg.Read(L"RecentRowIndex", m_recentDockInfo.m_nRecentRowIndex);
        reg.Read(L"IsFloating", m_bLoadedFloating);
        reg.Read(L"MRUWidth", m_nMRUWidth);
        reg.Read(L"PinState", m_nPinState);
        reg.Read(L"IsMaximized", m_nMaximizedState);
    }
    return CZaraBaseControlBar::LoadState(lpszProfileName, nIndex, uiID);
}

BOOL CZaraControlBar::RemoveStateFromRegistry(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    using namespace control_bar_state_impl;
    BOOL bResult = FALSE;
    {
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
        bResult = reg.DeleteKey(StateKey(kSection, kKeyFormat, lpszProfileName, nIndex, uiID));
    }
    return CZaraBaseControlBar::RemoveStateFromRegistry(lpszProfileName, nIndex, uiID) && bResult;
}

BOOL CZaraControlBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    using namespace control_bar_state_impl;
    {
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
        if (reg.CreateKey(StateKey(kSection, kKeyFormat, lpszProfileName, nIndex, uiID))) {
            CWnd* pMiniFrame = GetParentMiniFrame();
            if (IsFloating() && pMiniFrame != nullptr)
                pMiniFrame->GetWindowRect(m_recentDockInfo.m_rectRecentFloatingRect);
            else
                StoreRecentDockedRect();
            if (!IsFloating() && GetParentDockBar() != nullptr)
                m_recentDockInfo.m_dwRecentAlignmentToFrame = GetParentDockBar()->GetCurrentAlignment();
            // The row the bar sits in now, not the one it was last dragged from.
            if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, GetParentDockBar()))
                m_recentDockInfo.m_nRecentRowIndex = pDockBar->GetRowIndex(GetDockBarRow());
            // The frame shows its restore button while maximised; the
            // window itself is never zoomed.
            const CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame);
            const int nMaximized = pFrame != nullptr && pFrame->IsMaximized();
            reg.Write(L"ID", m_nBarId);
            reg.Write(L"RectRecentFloat", m_recentDockInfo.m_rectRecentFloatingRect);
            reg.Write(L"RectRecentDocked", m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect);
            reg.Write(L"RecentFrameAlignment", m_recentDockInfo.m_dwRecentAlignmentToFrame);
            reg.Write(L"RecentRowIndex", m_recentDockInfo.m_nRecentRowIndex);
            reg.Write(L"IsFloating", static_cast<int>(IsFloating()));
            reg.Write(L"MRUWidth", m_nMRUWidth);
            reg.Write(L"PinState", m_nPinState);
            reg.Write(L"IsMaximized", nMaximized);
        }
    }
    // The base's value is saved whatever happened here, and its answer is
    // the answer.
    return CZaraBaseControlBar::SaveState(lpszProfileName, nIndex, uiID);
}
