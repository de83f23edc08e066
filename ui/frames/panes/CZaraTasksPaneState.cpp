// The tasks pane's saved state: its look metrics, active page, page names
// and caption in one archive per pane under "DAROTasksPanes".

#include "CZaraTasksPane.h"

#include "CZaraAliveCheck.h"
#include "CZaraRegistry.h"
#include "CZaraTasksPanePage.h"
#include "CZaraWorkspace.h"
#include "RegistryAccessor.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

const LPCTSTR kTasksPaneSection = L"DAROTasksPanes";
const LPCTSTR kTasksPaneValue = L"Settings";
// Stored data of these versions carries the pane's part; the caption came later.
const int kTasksPaneMetricsVersion = 0x6020F;
const int kTasksPaneCaptionVersion = 0x604FF;
const int kTasksPaneVersionWithout = 0x70000;

int TasksPaneDataVersion()
{
    CZaraWorkspace* pWorkspace = GetWorkspace();
    return pWorkspace != nullptr ? pWorkspace->GetDataVersion() : -1;
}

}  // namespace

CZaraTasksPane::DataVersionFn CZaraTasksPane::s_pfnDataVersion = &TasksPaneDataVersion;

CString CZaraTasksPane::GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    const CString strSection = GetRegistrySectionPath(kTasksPaneSection, lpszProfileName);
    CString strKey;
    if (uiID == static_cast<UINT>(-1))
        strKey.Format(L"%sDAROTasksPane-%d", static_cast<LPCTSTR>(strSection), nIndex);
    else
        strKey.Format(L"%sDAROTasksPane-%d%x", static_cast<LPCTSTR>(strSection), nIndex, uiID);
    return strKey;
}

// A stored page index outside the pane's pages (a program that has fewer
// pages now) opens page 0; names of another number of pages are left alone.
void CZaraTasksPane::Serialize(CArchive& ar)
{
    CZaraDockingControlBar::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nVertMargin << m_nHorzMargin << m_nGroupVertOffset << m_nGroupCaptionHeight
           << m_nGroupCaptionHorzOffset << m_nGroupCaptionVertOffset << m_nTasksHorzOffset << m_nTasksIconTextGap
           << m_nTasksVertOffset;
        ar << GetActivePage();
        CStringArray arrNames;
        for (POSITION pos = m_lstTasksPanes.GetHeadPosition(); pos != nullptr;)
            arrNames.Add(m_lstTasksPanes.GetNext(pos)->m_strName);
        arrNames.Serialize(ar);
        ar << m_strCaption;
        return;
    }

    // Each field takes effect as it is read: when the data ends early, what
    // came before the break stays.
    const int nVersion = s_pfnDataVersion != nullptr ? s_pfnDataVersion() : -1;
    if (nVersion <= kTasksPaneMetricsVersion || nVersion == kTasksPaneVersionWithout)
        return;
    // The layout adds the metrics to the pane's edges and to every task's
    // row: a stored one is the look's own (-1) or a length no longer than
    // every screen, and any other number stands for the look's own.
    const int nExtent = std::max(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    for (int* pMetric : {&m_nVertMargin, &m_nHorzMargin, &m_nGroupVertOffset, &m_nGroupCaptionHeight,
                         &m_nGroupCaptionHorzOffset, &m_nGroupCaptionVertOffset, &m_nTasksHorzOffset,
                         &m_nTasksIconTextGap, &m_nTasksVertOffset}) {
        int nMetric = -1;
        ar >> nMetric;
        *pMetric = nMetric >= -1 && nMetric <= nExtent ? nMetric : -1;
    }
    int nActive = 0;
    ar >> nActive;
    if (nActive < 0 || nActive >= GetPagesCount())
        nActive = 0;
    CStringArray arrNames;
    arrNames.Serialize(ar);
    if (arrNames.GetSize() == GetPagesCount()) {
        int i = 0;
        for (POSITION pos = m_lstTasksPanes.GetHeadPosition(); pos != nullptr; i++)
            m_lstTasksPanes.GetNext(pos)->m_strName = arrNames[i];
    }
    // The application, told of the page, may close the pane.
    CZaraAliveCheck alive(this);
    SetActivePage(nActive);
    if (alive.IsGone())
        return;
    m_nVertScrollOffset = 0;
    UpdateLayout(FALSE, FALSE);
    if (nVersion > kTasksPaneCaptionVersion) {
        ar >> m_strCaption;
        UpdateCaption();
    }
}

BOOL CZaraTasksPane::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    if (nIndex == -1)
        nIndex = GetDlgCtrlID();
    try {
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store, 4096);
            Serialize(ar);
            ar.Flush();
        }
        const UINT nBytes = static_cast<UINT>(file.GetLength());
        // The bytes are freed also when the registry's side throws.
        const std::unique_ptr<BYTE, decltype(&free)> pData(file.Detach(), &free);
        if (pData != nullptr) {
            RegistryAccessor accessor;
            CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
            if (reg.CreateKey(GetStateKey(lpszProfileName, nIndex, uiID)))
                reg.Write(kTasksPaneValue, pData.get(), nBytes);
        }
    } catch (CMemoryException* e) {
        e->Delete();
    }
    return CZaraDockingControlBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CZaraTasksPane::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    if (nIndex == -1)
        nIndex = GetDlgCtrlID();
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    {
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
        if (!reg.Open(GetStateKey(lpszProfileName, nIndex, uiID)) || !reg.Read(kTasksPaneValue, &pData, &nBytes))
            return FALSE;
    }
    try {
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
    } catch (CException* e) {
        // Damaged data: what was read before the damage stays.
        e->Delete();
    }
    delete[] pData;
    return CZaraDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
}
