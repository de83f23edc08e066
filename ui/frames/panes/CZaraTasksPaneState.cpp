// The tasks pane's saved state: its look metrics, active page, page names
// and caption in one archive per pane under "DAROTasksPanes".

#include "CZaraTasksPane.h"

#include "CZaraRegistry.h"
#include "CZaraTasksPanePage.h"
#include "CZaraWorkspace.h"
#include "RegistryAccessor.h"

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

namespace {

// The pane's part of a stored record, as read.
struct TasksPaneStoredPart {
    BOOL bPresent = FALSE;
    int metrics[9] = {};
    int nActive = 0;
    CStringArray arrNames;
    BOOL bCaption = FALSE;
    CString strCaption;
};

void ReadTasksPaneStoredPart(CArchive& ar, int nVersion, TasksPaneStoredPart& part)
{
    if (nVersion <= kTasksPaneMetricsVersion || nVersion == kTasksPaneVersionWithout)
        return;
    part.bPresent = TRUE;
    for (int& n : part.metrics)
        ar >> n;
    ar >> part.nActive;
    part.arrNames.Serialize(ar);
    part.bCaption = nVersion > kTasksPaneCaptionVersion;
    if (part.bCaption)
        ar >> part.strCaption;
}

}  // namespace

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

    TasksPaneStoredPart part;
    ReadTasksPaneStoredPart(ar, s_pfnDataVersion != nullptr ? s_pfnDataVersion() : -1, part);
    if (!part.bPresent)
        return;
    if (part.nActive < 0 || part.nActive >= GetPagesCount())
        part.nActive = 0;

    int* targets[] = {&m_nVertMargin,         &m_nHorzMargin,             &m_nGroupVertOffset,
                      &m_nGroupCaptionHeight, &m_nGroupCaptionHorzOffset, &m_nGroupCaptionVertOffset,
                      &m_nTasksHorzOffset,    &m_nTasksIconTextGap,       &m_nTasksVertOffset};
    for (int i = 0; i < 9; i++)
        *targets[i] = part.metrics[i];
    if (part.arrNames.GetSize() == GetPagesCount()) {
        int i = 0;
        for (POSITION pos = m_lstTasksPanes.GetHeadPosition(); pos != nullptr; i++)
            m_lstTasksPanes.GetNext(pos)->m_strName = part.arrNames[i];
    }
    SetActivePage(part.nActive);
    m_nVertScrollOffset = 0;
    UpdateLayout(FALSE, FALSE);
    if (part.bCaption) {
        m_strCaption = part.strCaption;
        UpdateCaption();
    }
}

// Reads a stored record through without applying it: TRUE when all of it
// is there.
BOOL CZaraTasksPane::IsStoredStateSound(BYTE* pData, UINT nBytes) const
{
    try {
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, 4096);
        CZaraDockingControlBar scratch;
        scratch.CZaraDockingControlBar::Serialize(ar);
        TasksPaneStoredPart part;
        ReadTasksPaneStoredPart(ar, s_pfnDataVersion != nullptr ? s_pfnDataVersion() : -1, part);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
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
        BYTE* pData = file.Detach();
        if (pData != nullptr) {
            RegistryAccessor accessor;
            CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
            if (reg.CreateKey(GetStateKey(lpszProfileName, nIndex, uiID)))
                reg.Write(kTasksPaneValue, pData, nBytes);
            free(pData);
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
    // A damaged record is refused whole; the docking bar's own record is
    // still loaded.
    const BOOL bSound = IsStoredStateSound(pData, nBytes);
    if (bSound) {
        try {
            CMemFile file(pData, nBytes);
            CArchive ar(&file, CArchive::load, 4096);
            Serialize(ar);
        } catch (CException* e) {
            e->Delete();
        }
    }
    delete[] pData;
    const BOOL bLoaded = CZaraDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
    return bSound && bLoaded;
}
