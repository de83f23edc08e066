// The planner's clipboard: the payload of appointments in the planner's
// own format, its writer and reader, and cut, copy and paste.
#include "CZaraPlannerManagerCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraAppointment.h"
#include "CZaraLocalResource.h"
#include "CZaraPlannerView.h"
#include "ZaraArchiveObjects.h"
#include "ZaraPlannerDates.h"
#include "ZaraPlannerMessages.h"
#include "ZaraToolbarsResource.h"
#include "afxole.h"

#include <algorithm>
#include <cstring>

namespace {

const UINT kClipboardEditID = 2;
const UINT kPayloadBuffer = 4096;

void ShowClipboardError(LPCTSTR lpszText)
{
    CZaraLocalResource localResource;
    AfxMessageBox(lpszText);
}

BOOL KeepsHourWhenMoved(int nType)
{
    return nType == DARO_PLANNER_TYPE_DAY || nType == DARO_PLANNER_TYPE_WORK_WEEK ||
           nType == DARO_PLANNER_TYPE_MULTI || nType == DARO_PLANNER_TYPE_SCHEDULE ||
           nType == DARO_PLANNER_TYPE_FULL_WEEK;
}

// The program's main window, which owns the clipboard; null when the
// program has none.
HWND MainWindow()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
}

// Opens the clipboard for a window (never for none) and closes it on every
// path once it is open.
class ClipboardScope {
public:
    explicit ClipboardScope(HWND hWnd) : m_bOpen(hWnd != nullptr && ::OpenClipboard(hWnd) != FALSE) {}
    ~ClipboardScope() { Close(); }
    // Closed before a message box, so other programs are not locked out of
    // the clipboard while it is up.
    void Close()
    {
        if (m_bOpen)
            ::CloseClipboard();
        m_bOpen = FALSE;
    }
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    BOOL IsOpen() const { return m_bOpen; }

private:
    BOOL m_bOpen;
};

// Keeps a global memory block locked for the scope, unlocked on every path.
class GlobalLockScope {
public:
    explicit GlobalLockScope(HANDLE hData) : m_hData(hData), m_pBytes(hData != nullptr ? ::GlobalLock(hData) : nullptr) {}
    ~GlobalLockScope()
    {
        if (m_pBytes != nullptr)
            ::GlobalUnlock(m_hData);
    }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;
    void* GetBytes() const { return m_pBytes; }

private:
    HANDLE m_hData;
    void* m_pBytes;
};

void FreeAppointments(zara::planner::AppointmentArray& apps)
{
    for (INT_PTR i = 0; i < apps.GetSize(); i++)
        delete apps[i];
    apps.RemoveAll();
}

// Whatever a clipboard operation threw (memory, archive, variant
// conversion or anything else) ends in the library's one message.
void ReportClipboardFailure()
{
    if (CZaraPlannerManagerCtrl::s_pfnReportError != nullptr)
        CZaraPlannerManagerCtrl::s_pfnReportError(zara::LoadLibraryString(IDS_ZARA_INTERNAL_ERROR));
}

}  // namespace

CZaraPlannerManagerCtrl::ErrorReporter CZaraPlannerManagerCtrl::s_pfnReportError = ShowClipboardError;

UINT CZaraPlannerManagerCtrl::GetClipboardFormat()
{
    // The controls register it when made; asked before any is, it is registered here.
    if (m_ClipboardFormat == 0)
        m_ClipboardFormat = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(m_strClipboardFormatName));
    return m_ClipboardFormat;
}

BOOL CZaraPlannerManagerCtrl::IsCopyEnabled() const
{
    if (GetSafeHwnd() != nullptr && ::GetDlgItem(GetSafeHwnd(), kClipboardEditID) != nullptr)
        return TRUE;
    return GetClipboardFormat() != 0 && !m_lsSelectedApps.IsEmpty();
}

BOOL CZaraPlannerManagerCtrl::IsCutEnabled() const
{
    return IsCopyEnabled() && !m_bReadOnly;
}

BOOL CZaraPlannerManagerCtrl::IsPasteEnabled() const
{
    if (m_bReadOnly)
        return FALSE;
    if (GetSafeHwnd() != nullptr && ::GetDlgItem(GetSafeHwnd(), kClipboardEditID) != nullptr)
        return ::IsClipboardFormatAvailable(CF_TEXT);
    return GetClipboardFormat() != 0 && ::IsClipboardFormatAvailable(GetClipboardFormat());
}

// ---- the payload

BOOL CZaraPlannerManagerCtrl::SerializeAppointments(CArchive& ar, const AppointmentArray& apps)
{
    if (apps.IsEmpty())
        return FALSE;
    DWORD nCount = 0;
    for (INT_PTR i = 0; i < apps.GetSize(); i++)
        if (apps[i] != nullptr && apps[i]->IsCopyable())
            nCount++;
    if (nCount == 0)
        return FALSE;
    // Only a writing error is answered here; anything else (memory) goes
    // on to the caller, which must not take a cut-short payload for a copy.
    try {
        ar << nCount;
        for (INT_PTR i = 0; i < apps.GetSize(); i++)
            if (apps[i] != nullptr && apps[i]->IsCopyable())
                ar.WriteObject(apps[i]);
    } catch (CArchiveException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CZaraPlannerManagerCtrl::WriteAppointments(CFile* pFile, const AppointmentArray& apps)
{
    if (pFile == nullptr || apps.IsEmpty())
        return FALSE;
    CArchive ar(pFile, CArchive::store, kPayloadBuffer);
    const BOOL bResult = SerializeAppointments(ar, apps);
    ar.Close();
    return bResult;
}

BOOL CZaraPlannerManagerCtrl::WriteSelectedAppointments(CFile* pFile)
{
    AppointmentArray apps;
    for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos != nullptr;)
        apps.Add(m_lsSelectedApps.GetNext(pos));
    return WriteAppointments(pFile, apps);
}

BOOL CZaraPlannerManagerCtrl::DeserializeAppointments(CArchive& ar, AppointmentArray& apps, int nType,
                                                      const COleDateTime& date)
{
    apps.RemoveAll();
    try {
        DWORD nCount = 0;
        ar >> nCount;
        if (nCount == 0)
            return FALSE;
        for (DWORD i = 0; i < nCount; i++) {
            // Each appointment is the paste's own: a reference back to one
            // read before is refused, not listed twice.
            CObject* pObject = zara::ReadOwnedObject(ar, RUNTIME_CLASS(CZaraAppointment));
            if (pObject != nullptr)
                apps.Add(static_cast<CZaraAppointment*>(pObject));
        }
    } catch (CArchiveException* e) {
        e->Delete();
        FreeAppointments(apps);
        return FALSE;
    } catch (...) {
        // Not a reading error (memory or other): the caller hears of it, but
        // nothing read is left behind.
        FreeAppointments(apps);
        throw;
    }
    if (!apps.IsEmpty() && !zara::planner::IsZeroDate(date)) {
        COleDateTime m = apps[0]->GetStart();
        for (INT_PTR i = 1; i < apps.GetSize(); i++)
            if (apps[i]->GetStart() < m)
                m = apps[i]->GetStart();
        // The day-style views keep the hour, the week and month views the day.
        if (KeepsHourWhenMoved(nType))
            m = COleDateTime(m.GetYear(), m.GetMonth(), m.GetDay(), m.GetHour(), 0, 0);
        else
            m = zara::planner::DateOnly(m);
        const BOOL bForward = m < date;
        MoveAppointments(apps, bForward ? date - m : m - date, bForward);
    }
    return !apps.IsEmpty();
}

BOOL CZaraPlannerManagerCtrl::ReadAppointments(CFile* pFile, AppointmentArray& apps, int nType,
                                               const COleDateTime& date)
{
    if (pFile == nullptr)
        return FALSE;
    CArchive ar(pFile, CArchive::load, kPayloadBuffer);
    const BOOL bResult = DeserializeAppointments(ar, apps, nType, date);
    ar.Close();
    return bResult;
}

void CZaraPlannerManagerCtrl::MoveAppointments(AppointmentArray& apps, const COleDateTimeSpan& span, BOOL bForward)
{
    if (apps.IsEmpty() || span.GetStatus() != COleDateTimeSpan::valid)
        return;
    for (INT_PTR i = 0; i < apps.GetSize(); i++) {
        CZaraAppointment* pApp = apps[i];
        if (pApp == nullptr)
            continue;
        using zara::planner::WholeSeconds;
        if (bForward)
            pApp->SetInterval(WholeSeconds(pApp->GetStart() + span), WholeSeconds(pApp->GetFinish() + span));
        else
            pApp->SetInterval(WholeSeconds(pApp->GetStart() - span), WholeSeconds(pApp->GetFinish() - span));
    }
}

BOOL CZaraPlannerManagerCtrl::PasteAppointments(CFile* pFile, const COleDateTime& date)
{
    AppointmentArray apps;
    if (!ReadAppointments(pFile, apps, m_Type, date))
        return FALSE;
    const BOOL bDayStyle = IsDayStyleType(m_Type);
    BOOL bLong = FALSE;
    for (INT_PTR i = 0; i < apps.GetSize(); i++) {
        CZaraAppointment* pApp = apps[i];
        // An occurrence comes back as a plain appointment.
        if (pApp->IsRecurrenceClone())
            pApp->RemoveRecurrence();
        pApp->SetResourceID(0);
        // One the owner or the storage refuses is the paste's to delete, as
        // are the rest when the owner closed the planner.
        CZaraAliveCheck alive(this);
        if (!AddAppointment(pApp, FALSE, FALSE)) {
            delete pApp;
            apps[i] = nullptr;
            if (alive.IsAlive())
                continue;
            for (INT_PTR j = i + 1; j < apps.GetSize(); j++)
                delete apps[j];
            return FALSE;
        }
        if (bDayStyle && (pApp->IsAllDay() || pApp->IsLongerThanDay()))
            bLong = TRUE;
    }
    if (!m_bDragDrop) {
        ClearAppointmentSelection(FALSE);
        QueryAppointments();
        if (m_pCurrentView != nullptr) {
            if (bLong)
                m_pCurrentView->AdjustLayout(FALSE);
            else
                m_pCurrentView->AdjustAppointments();
        }
        if (GetSafeHwnd() != nullptr)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    return TRUE;
}

// ---- cut, copy and paste

BOOL CZaraPlannerManagerCtrl::Copy()
{
    if (CWnd* pEdit = GetSafeHwnd() != nullptr ? GetDlgItem(kClipboardEditID) : nullptr) {
        pEdit->SendMessage(WM_COPY);
        return FALSE;
    }
    if (!IsCopyEnabled())
        return FALSE;
    // Without a main window nothing is copied.
    ClipboardScope clipboard(MainWindow());
    if (!clipboard.IsOpen() || !::EmptyClipboard())
        return FALSE;
    BOOL bResult = FALSE;
    try {
        // Nothing copyable leaves a payload of no appointments.
        CSharedFile file(GMEM_MOVEABLE, kPayloadBuffer);
        const BOOL bWritten = WriteSelectedAppointments(&file);
        BOOL bCopyable = FALSE;
        CString strText;
        for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos != nullptr;) {
            const CZaraAppointment* pApp = m_lsSelectedApps.GetNext(pos);
            if (pApp == nullptr || !pApp->IsCopyable())
                continue;
            bCopyable = TRUE;
            if (pApp->GetDescription().IsEmpty())
                continue;
            if (!strText.IsEmpty())
                strText += L"\r\n";
            strText += pApp->GetDescription();
        }
        // With something to copy, a failed write is an archive error caught
        // inside it: the payload is cut short and must not pass for a copy
        // (a cut would delete what it never saved).
        if (!bWritten && bCopyable) {
            clipboard.Close();
            ReportClipboardFailure();
            return FALSE;
        }
        const SIZE_T nBytes = static_cast<SIZE_T>(file.GetLength());
        HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, std::max<SIZE_T>(nBytes, 4));
        if (hData == nullptr)
            return FALSE;
        void* pData = ::GlobalLock(hData);
        if (pData == nullptr) {
            ::GlobalFree(hData);
            return FALSE;
        }
        file.SeekToBegin();
        file.Read(pData, static_cast<UINT>(nBytes));
        ::GlobalUnlock(hData);
        if (::SetClipboardData(GetClipboardFormat(), hData) == nullptr) {
            ::GlobalFree(hData);
            return FALSE;
        }
        bResult = TRUE;
        ::SetClipboardData(CF_OWNERDISPLAY, nullptr);
        HGLOBAL hText = nullptr;
        if (!strText.IsEmpty()) {
            const SIZE_T nTextBytes = (static_cast<SIZE_T>(strText.GetLength()) + 1) * sizeof(WCHAR);
            hText = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nTextBytes);
            void* pText = hText != nullptr ? ::GlobalLock(hText) : nullptr;
            if (pText != nullptr) {
                std::memcpy(pText, static_cast<LPCWSTR>(strText), nTextBytes);
                ::GlobalUnlock(hText);
            } else if (hText != nullptr) {
                ::GlobalFree(hText);  // the text goes without; the appointments went
                hText = nullptr;
            }
        }
        if (::SetClipboardData(CF_UNICODETEXT, hText) == nullptr && hText != nullptr)
            ::GlobalFree(hText);
    } catch (CException* e) {
        e->Delete();
        clipboard.Close();
        ReportClipboardFailure();
        return FALSE;
    } catch (...) {
        clipboard.Close();
        ReportClipboardFailure();
        return FALSE;
    }
    return bResult;
}

BOOL CZaraPlannerManagerCtrl::Cut()
{
    if (CWnd* pEdit = GetSafeHwnd() != nullptr ? GetDlgItem(kClipboardEditID) : nullptr) {
        pEdit->SendMessage(WM_CUT);
        return FALSE;
    }
    if (!IsCutEnabled() || !SetChangeOperation(DARO_PLANNER_CHANGE_OPERATION_CUT, FALSE))
        return FALSE;
    // A failed copy's message box may see the planner closed meanwhile.
    CZaraAliveCheck alive(this);
    const BOOL bResult = Copy();
    if (alive.IsGone())
        return FALSE;
    if (bResult) {
        // Only what reached the clipboard goes. The others stay stored and
        // leave the selection as the cut ones do, without a word.
        for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos != nullptr;) {
            const POSITION posCur = pos;
            CZaraAppointment* pApp = m_lsSelectedApps.GetNext(pos);
            if (pApp != nullptr && !pApp->IsCopyable()) {
                pApp->SetSelected(FALSE);
                m_lsSelectedApps.RemoveAt(posCur);
            }
        }
        if (!RemoveSelectedAppointments(TRUE, TRUE))
            return FALSE;
    }
    SetChangeOperation(DARO_PLANNER_CHANGE_OPERATION_NONE, bResult);
    return bResult;
}

BOOL CZaraPlannerManagerCtrl::Paste(const COleDateTime& date)
{
    if (CWnd* pEdit = GetSafeHwnd() != nullptr ? GetDlgItem(kClipboardEditID) : nullptr) {
        pEdit->SendMessage(WM_PASTE);
        return FALSE;
    }
    if (!IsPasteEnabled() || !SetChangeOperation(DARO_PLANNER_CHANGE_OPERATION_PASTE, FALSE))
        return FALSE;
    BOOL bResult = FALSE;
    BOOL bFailed = FALSE;
    CZaraAliveCheck alive(this);
    {
        // Without a main window nothing is pasted.
        ClipboardScope clipboard(MainWindow());
        HANDLE hData = clipboard.IsOpen() ? ::GetClipboardData(GetClipboardFormat()) : nullptr;
        const GlobalLockScope lock(hData);
        if (lock.GetBytes() != nullptr) {
            try {
                CMemFile file(static_cast<BYTE*>(lock.GetBytes()), static_cast<UINT>(::GlobalSize(hData)));
                COleDateTime target = date;
                if (zara::planner::IsZeroDate(target) && m_pCurrentView != nullptr)
                    target = m_pCurrentView->selStart;
                bResult = PasteAppointments(&file, target);
                if (alive.IsGone())
                    return FALSE;
                if (bResult)
                    UpdateCalendarMarks(nullptr);
            } catch (CException* e) {
                e->Delete();
                bFailed = TRUE;
            } catch (...) {
                bFailed = TRUE;
            }
        }
    }
    // Told once the data is unlocked and the clipboard closed; the message
    // box may see the planner closed meanwhile.
    if (bFailed) {
        ReportClipboardFailure();
        if (alive.IsGone())
            return FALSE;
        bResult = FALSE;
    }
    SetChangeOperation(DARO_PLANNER_CHANGE_OPERATION_NONE, bResult);
    return bResult;
}
