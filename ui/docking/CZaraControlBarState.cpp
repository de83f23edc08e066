// The registry values of a dockable bar: where it was last docked and
// floating. Values read back are outside input: one that cannot be a bar's
// place counts as missing and the field keeps what it had.

#include "CZaraControlBar.h"

#include "CZaraDockBar.h"
#include "CZaraMiniFrameWnd.h"
#include "RegistryAccessor.h"

namespace control_bar_state_impl {

const LPCTSTR kSection = L"DIZControlBars";
const LPCTSTR kKeyFormat = L"%sDAROControlBar-%d";
const int kMaxExtent = 0x7FFF;

BOOL IsSaneRect(const CRect& rect)
{
    // In 64 bits: a width across the whole int range wraps in int.
    const long long nWidth = static_cast<long long>(rect.right) - rect.left;
    const long long nHeight = static_cast<long long>(rect.bottom) - rect.top;
    return nWidth >= 0 && nHeight >= 0 && nWidth <= kMaxExtent && nHeight <= kMaxExtent;
}

BOOL IsOneSide(DWORD dwAlignment)
{
    return dwAlignment == CBRS_ALIGN_LEFT || dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_RIGHT ||
           dwAlignment == CBRS_ALIGN_BOTTOM;
}

BOOL ReadRect(CZaraRegistry& reg, LPCTSTR lpszName, CRect& rectField)
{
    CRect rect;
    if (!reg.Read(lpszName, rect) || !IsSaneRect(rect))
        return FALSE;
    rectField = rect;
    return TRUE;
}

template <class Valid>
void ReadInt(CZaraRegistry& reg, LPCTSTR lpszName, int& nField, Valid valid)
{
    int nValue = 0;
    if (reg.Read(lpszName, nValue) && valid(nValue))
        nField = nValue;
}

}  // namespace control_bar_state_impl

BOOL CZaraControlBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    using namespace control_bar_state_impl;
    {
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
        if (!reg.Open(StateKey(kSection, kKeyFormat, lpszProfileName, nIndex, uiID)))
            return FALSE;
        auto any = [](int) { return true; };
        ReadInt(reg, L"ID", m_nID, any);
        ReadRect(reg, L"RectRecentFloat", m_recentDockInfo.m_rectRecentFloatingRect);
        if (ReadRect(reg, L"RectRecentDocked", m_rectRestored))
            m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect = m_rectRestored;
        DWORD dwAlignment = 0;
        if (reg.Read(L"RecentFrameAlignment", dwAlignment) && IsOneSide(dwAlignment))
            m_recentDockInfo.m_dwRecentAlignmentToFrame = dwAlignment;
        ReadInt(reg, L"RecentRowIndex", m_recentDockInfo.m_nRecentRowIndex, [](int n) { return n >= 0; });
        ReadInt(reg, L"IsFloating", m_bRecentFloatingState, any);
        ReadInt(reg, L"MRUWidth", m_nMRUWidth, [](int n) { return n >= 1 && n <= kMaxExtent; });
        ReadInt(reg, L"PinState", m_nPinState, any);
        ReadInt(reg, L"IsMaximized", m_nMaximizedState, any);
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
            reg.Write(L"ID", m_nID);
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
