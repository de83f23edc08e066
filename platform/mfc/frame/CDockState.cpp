/*
 * Moves the list of control bar records between memory and two kinds of storage: the application's
 * profile, with one summary section and one section per bar, and a CArchive. Both loading paths
 * empty the list first and then rebuild it from new records, which the array owns until Clear
 * deletes them. In the profile, bars are known only by their running index, so the summary's bar
 * count decides which sections are read. Saving therefore also removes the sections beyond the new
 * count.
 */
#include "CDockState.h"
#include "CWinApp.h"

IMPLEMENT_SERIAL(CDockState, CObject, 1)

namespace afxdockstate_detail {

// More bars than this means the profile is damaged.
const int kMaxBars = 256;
// Stamped on every save, and the default when the profile holds no version. Loading records the
// stored number in m_dwVersion but does not compare it with this one.
const DWORD kVersion = 2;

// For the profile "Main" this gives "Main-Summary". LoadState and SaveState both build their
// section names here, so the two always agree.
CString SummarySection(LPCTSTR lpszProfileName)
{
    CString str;
    str.Format(L"%s-Summary", lpszProfileName);
    return str;
}

// For "Main" and index 0 this gives "Main-Bar0". Indexes count from 0 without gaps.
CString BarSection(LPCTSTR lpszProfileName, int nIndex)
{
    CString str;
    str.Format(L"%s-Bar%d", lpszProfileName, nIndex);
    return str;
}

}  // namespace afxdockstate_detail

using namespace afxdockstate_detail;

CDockState::CDockState() : m_dwVersion(kVersion), m_sizeScreen(0, 0) {}

CDockState::~CDockState() { Clear(); }

void CDockState::Clear()
{
    // The array holds untyped pointers, so each must be cast back to its real type before delete;
    // RemoveAll by itself would only forget the records.
    for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++)
        delete static_cast<CControlBarInfo*>(m_arrBarInfo[i]);
    m_arrBarInfo.RemoveAll();
}

BOOL CDockState::LoadState(LPCTSTR lpszProfileName)
{
    // Emptied before any check, so each failing return leaves no bars from an earlier load.
    Clear();
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszProfileName)
        return FALSE;
    CString strSummary = SummarySection(lpszProfileName);
    // A profile without this entry reads as 0 bars: the loop is skipped and the call returns TRUE
    // with an empty list.
    int nBars = (int)pApp->GetProfileInt(strSummary, L"Bars", 0);
    m_dwVersion = pApp->GetProfileInt(strSummary, L"Version", kVersion);
    m_sizeScreen.cx = (int)pApp->GetProfileInt(strSummary, L"ScreenCX", 0);
    m_sizeScreen.cy = (int)pApp->GetProfileInt(strSummary, L"ScreenCY", 0);
    // Accepts 0 to 256. The version and screen size above are already stored by now, so they
    // change even when the count is refused.
    if (nBars < 0 || nBars > kMaxBars)
        return FALSE;
    for (int i = 0; i < nBars; i++) {
        CString strSection = BarSection(lpszProfileName, i);
        UINT nID = pApp->GetProfileInt(strSection, L"BarID", 0);
        if (nID == 0) {
            Clear();  // a bar without id: the saved state is unusable
            return FALSE;
        }
        CControlBarInfo* pInfo = new CControlBarInfo;
        pInfo->m_nBarID = nID;
        pInfo->m_bVisible = pApp->GetProfileInt(strSection, L"Visible", TRUE) != 0;
        pInfo->m_bFloating = pApp->GetProfileInt(strSection, L"Floating", FALSE) != 0;
        pInfo->m_bHorz = pApp->GetProfileInt(strSection, L"Horz", TRUE) != 0;
        // The defaults here repeat the initial values of CControlBarInfo, so a missing entry acts
        // like an untouched field.
        pInfo->m_pointPos.x = (int)pApp->GetProfileInt(strSection, L"XPos", -1);
        pInfo->m_pointPos.y = (int)pApp->GetProfileInt(strSection, L"YPos", -1);
        pInfo->m_nMRUWidth = (int)pApp->GetProfileInt(strSection, L"MRUWidth", 32767);
        m_arrBarInfo.Add(pInfo);
    }
    return TRUE;
}

void CDockState::SaveState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszProfileName)
        return;
    CString strSummary = SummarySection(lpszProfileName);
    // Bars saved before and gone now lose their sections.
    int nOld = (int)pApp->GetProfileInt(strSummary, L"Bars", 0);
    int nBars = (int)m_arrBarInfo.GetSize();
    // A null entry name deletes the whole section. With 5 bars saved before and 3 now, the
    // sections Bar3 and Bar4 go. The old count has to be read before "Bars" is overwritten below.
    for (int i = nBars; i < nOld && i < kMaxBars; i++)
        pApp->WriteProfileString(BarSection(lpszProfileName, i), nullptr, nullptr);
    for (int i = 0; i < nBars; i++) {
        const CControlBarInfo* pInfo = static_cast<const CControlBarInfo*>(m_arrBarInfo[i]);
        CString strSection = BarSection(lpszProfileName, i);
        pApp->WriteProfileInt(strSection, L"BarID", (int)pInfo->m_nBarID);
        pApp->WriteProfileInt(strSection, L"Visible", pInfo->m_bVisible ? 1 : 0);
        pApp->WriteProfileInt(strSection, L"Floating", pInfo->m_bFloating ? 1 : 0);
        pApp->WriteProfileInt(strSection, L"Horz", pInfo->m_bHorz ? 1 : 0);
        pApp->WriteProfileInt(strSection, L"XPos", pInfo->m_pointPos.x);
        pApp->WriteProfileInt(strSection, L"YPos", pInfo->m_pointPos.y);
        pApp->WriteProfileInt(strSection, L"MRUWidth", pInfo->m_nMRUWidth);
    }
    pApp->WriteProfileInt(strSummary, L"Bars", nBars);
    pApp->WriteProfileInt(strSummary, L"Version", (int)kVersion);
    pApp->WriteProfileInt(strSummary, L"ScreenCX", ::GetSystemMetrics(SM_CXSCREEN));
    pApp->WriteProfileInt(strSummary, L"ScreenCY", ::GetSystemMetrics(SM_CYSCREEN));
}

void CDockState::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The field order and widths here are the archive format; the loading branch must read
        // them in just the same order. The screen size is not part of it.
        ar << (DWORD)kVersion << (DWORD)m_arrBarInfo.GetSize();
        for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++) {
            const CControlBarInfo* p = static_cast<const CControlBarInfo*>(m_arrBarInfo[i]);
            ar << (DWORD)p->m_nBarID << (LONG)p->m_bVisible << (LONG)p->m_bFloating
               << (LONG)p->m_bHorz << (LONG)p->m_pointPos.x << (LONG)p->m_pointPos.y
               << (LONG)p->m_nMRUWidth;
        }
    } else {
        Clear();
        DWORD dwVersion = 0, dwCount = 0;
        ar >> dwVersion >> dwCount;
        // Checked before anything is allocated, so a damaged count cannot start a huge loop.
        if (dwCount > (DWORD)kMaxBars)
            AfxThrowArchiveException(CArchiveException::badIndex);
        m_dwVersion = dwVersion;
        for (DWORD i = 0; i < dwCount; i++) {
            CControlBarInfo* p = new CControlBarInfo;
            // Added before its fields are read: if the archive throws midway, the record already
            // belongs to the array and Clear frees it.
            m_arrBarInfo.Add(p);
            DWORD nID = 0;
            LONG bVisible = 0, bFloating = 0, bHorz = 0, x = 0, y = 0, nMRU = 0;
            ar >> nID >> bVisible >> bFloating >> bHorz >> x >> y >> nMRU;
            p->m_nBarID = nID;
            p->m_bVisible = bVisible != 0;
            p->m_bFloating = bFloating != 0;
            p->m_bHorz = bHorz != 0;
            p->m_pointPos = CPoint((int)x, (int)y);
            p->m_nMRUWidth = (int)nMRU;
        }
    }
}
