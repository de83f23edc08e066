// The planner's clipboard: the payload written and read back, moved to a
// date by the view type, and cut, copy and paste through the clipboard
// with the owner asked and told.
#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseStorage.h"
#include "CZaraLocalResource.h"
#include "CZaraPlannerView.h"
#include "CZaraPlannerViewDay.h"
#include "DayViewFixture.h"
#include "MessagePump.h"
#include "PlannerOwner.h"
#include "PlannerTestSupport.h"
#include "RefusedAppointments.h"
#include "ScopedRestore.h"
#include "TestPlannerCtrl.h"
#include "ZaraPlannerDates.h"
#include "ZaraToolbarsResource.h"

#include <comdef.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_clipboard_test_unit {

namespace {

using day_view_test::Day;
using zara::planner::AppointmentArray;

class PinnedAppointment : public CZaraAppointment {
public:
    BOOL IsCopyable() const override { return FALSE; }
};

CZaraAppointment* Make(const COleDateTime& start, const COleDateTime& finish, LPCWSTR lpszText)
{
    auto* pApp = new CZaraAppointment;
    pApp->SetInterval(start, finish);
    pApp->SetDescription(lpszText);
    return pApp;
}

std::vector<BYTE> Payload(const AppointmentArray& apps)
{
    CMemFile file;
    EXPECT_TRUE(CZaraPlannerManagerCtrl::WriteAppointments(&file, apps));
    const UINT nLength = static_cast<UINT>(file.GetLength());
    std::vector<BYTE> bytes(nLength);
    file.SeekToBegin();
    file.Read(bytes.data(), nLength);
    return bytes;
}

BOOL Read(std::vector<BYTE> bytes, AppointmentArray& apps, int nType, const COleDateTime& date)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    return CZaraPlannerManagerCtrl::ReadAppointments(&file, apps, nType, date);
}

void Free(AppointmentArray& apps)
{
    for (INT_PTR i = 0; i < apps.GetSize(); i++)
        delete apps[i];
    apps.RemoveAll();
}

CString ClipboardText()
{
    CString strText;
    if (::OpenClipboard(nullptr)) {
        if (HANDLE hText = ::GetClipboardData(CF_UNICODETEXT)) {
            strText = static_cast<LPCWSTR>(::GlobalLock(hText));
            ::GlobalUnlock(hText);
        }
        ::CloseClipboard();
    }
    return strText;
}

std::vector<CZaraAppointment*> Stored(CZaraAppointmentBaseStorage* pStorage)
{
    AppointmentArray all;
    pStorage->QueryAll(all);
    return std::vector<CZaraAppointment*>(all.GetData(), all.GetData() + all.GetSize());
}

int s_nErrors = 0;
CString s_strError;
// The window that had the clipboard open when the message came.
HWND s_hClipboardAtError = nullptr;
void CountError(LPCTSTR lpszText)
{
    s_nErrors++;
    s_strError = lpszText;
    s_hClipboardAtError = ::GetOpenClipboardWindow();
}

// What a clipboard step throws when a test arms it: the platform's memory
// and variant-conversion errors and the library's own memory and archive
// exceptions.
enum class Throw { Nothing, BadAlloc, ComError, MfcMemory, Archive };
Throw s_throw = Throw::Nothing;

const char* Name(Throw kind)
{
    switch (kind) {
    case Throw::BadAlloc:
        return "std::bad_alloc";
    case Throw::ComError:
        return "_com_error";
    case Throw::MfcMemory:
        return "CMemoryException";
    case Throw::Archive:
        return "CArchiveException";
    default:
        return "nothing";
    }
}

void ThrowIfArmed()
{
    switch (s_throw) {
    case Throw::BadAlloc:
        throw std::bad_alloc();
    case Throw::ComError:
        throw _com_error(DISP_E_TYPEMISMATCH);
    case Throw::MfcMemory:
        AfxThrowMemoryException();
    case Throw::Archive:
        AfxThrowArchiveException(CArchiveException::genericException);
    default:
        break;
    }
}

// Asked whether it may be copied, it throws when armed.
class ThrowingCopyAppointment : public CZaraAppointment {
public:
    BOOL IsCopyable() const override
    {
        ThrowIfArmed();
        return TRUE;
    }
};

// Read back from a payload, it throws when armed (after its data).
class ClipboardThrowingAppointment : public CountedAppointment {
    DECLARE_SERIAL(ClipboardThrowingAppointment)
public:
    void Serialize(CArchive& ar) override
    {
        CountedAppointment::Serialize(ar);
        if (ar.IsLoading())
            ThrowIfArmed();
    }
};
IMPLEMENT_SERIAL(ClipboardThrowingAppointment, CountedAppointment, VERSIONABLE_SCHEMA | 1)

// Written into a payload, it throws when armed (after its data).
class WriteThrowingAppointment : public CZaraAppointment {
    DECLARE_SERIAL(WriteThrowingAppointment)
public:
    void Serialize(CArchive& ar) override
    {
        CZaraAppointment::Serialize(ar);
        if (ar.IsStoring())
            ThrowIfArmed();
    }
};
IMPLEMENT_SERIAL(WriteThrowingAppointment, CZaraAppointment, VERSIONABLE_SCHEMA | 1)

// Queried, it throws when armed.
class ClipboardThrowingStorage : public CZaraAppointmentStorage {
    DECLARE_DYNCREATE(ClipboardThrowingStorage)
public:
    void Query(AppointmentArray& arResult, const COleDateTime& from, const COleDateTime& to) override
    {
        ThrowIfArmed();
        CZaraAppointmentStorage::Query(arResult, from, to);
    }
};
IMPLEMENT_DYNCREATE(ClipboardThrowingStorage, CZaraAppointmentStorage)

// A payload of a counted appointment and then one that throws when read.
std::vector<BYTE> ThrowingPayload()
{
    AppointmentArray apps;
    apps.Add(new CountedAppointment);
    apps[0]->SetInterval(Day(4, 9), Day(4, 10));
    apps.Add(new ClipboardThrowingAppointment);
    apps[1]->SetInterval(Day(4, 11), Day(4, 12));
    std::vector<BYTE> bytes = Payload(apps);
    Free(apps);
    return bytes;
}

// The lock count of the planner data on the clipboard.
UINT PayloadLocks()
{
    UINT nLocks = 0;
    if (::OpenClipboard(nullptr)) {
        if (HANDLE hData = ::GetClipboardData(CZaraPlannerManagerCtrl::GetClipboardFormat()))
            nLocks = ::GlobalFlags(hData) & GMEM_LOCKCOUNT;
        ::CloseClipboard();
    }
    return nLocks;
}

// Puts back the error box that making an application object takes over.
struct ErrorBoxRestore {
    afx::ReportErrorBoxFn pfnOld;
    void operator()() const { afx::SetReportErrorBox(pfnOld); }
};

}  // namespace

TEST(PlannerPayload, ReadsBackMovedToTheTargetByViewType)
{
    AppointmentArray apps;
    apps.Add(Make(Day(4, 11), Day(4, 12), L"later"));
    apps.Add(Make(Day(4, 9, 30), Day(4, 10, 30), L"earlier"));
    const std::vector<BYTE> bytes = Payload(apps);
    Free(apps);

    struct Case {
        int nType;
        COleDateTime target;
        COleDateTime earlier;
        COleDateTime later;
    };
    const Case cases[] = {
        // Day-style views: the earliest loses its minutes, so 9:00 comes to 14:00.
        {DARO_PLANNER_TYPE_DAY, Day(5, 14), Day(5, 14, 30), Day(5, 16)},
        {DARO_PLANNER_TYPE_SCHEDULE, Day(5, 14), Day(5, 14, 30), Day(5, 16)},
        {DARO_PLANNER_TYPE_FULL_WEEK, Day(1, 14), Day(1, 14, 30), Day(1, 16)},
        // Week and month: the earliest keeps its time on the target day.
        {DARO_PLANNER_TYPE_MONTH, Day(8), Day(8, 9, 30), Day(8, 11)},
        {DARO_PLANNER_TYPE_WEEK, Day(1), Day(1, 9, 30), Day(1, 11)},
        // No date: where they were.
        {DARO_PLANNER_TYPE_DAY, COleDateTime(), Day(4, 9, 30), Day(4, 11)},
    };
    for (const Case& c : cases) {
        AppointmentArray read;
        ASSERT_TRUE(Read(bytes, read, c.nType, c.target));
        ASSERT_EQ(2, read.GetSize());
        EXPECT_EQ(c.later, read[0]->GetStart()) << c.nType;
        EXPECT_EQ(zara::planner::WholeSeconds(c.later + COleDateTimeSpan(0, 1, 0, 0)), read[0]->GetFinish());
        EXPECT_EQ(c.earlier, read[1]->GetStart()) << c.nType;
        EXPECT_EQ(CString(L"earlier"), read[1]->GetDescription());
        Free(read);
    }
}

TEST(PlannerPayload, EmptyOrBrokenPayloadsGiveNothing)
{
    AppointmentArray apps;
    EXPECT_FALSE(CZaraPlannerManagerCtrl::WriteAppointments(nullptr, apps));
    CMemFile empty;
    EXPECT_FALSE(CZaraPlannerManagerCtrl::WriteAppointments(&empty, apps));
    // Only appointments that may be copied count.
    apps.Add(new PinnedAppointment);
    CMemFile pinned;
    EXPECT_FALSE(CZaraPlannerManagerCtrl::WriteAppointments(&pinned, apps));
    Free(apps);

    AppointmentArray read;
    EXPECT_FALSE(Read({0, 0, 0, 0}, read, 0, COleDateTime()));
    EXPECT_TRUE(read.IsEmpty());
    // A count of two with one appointment after it: what was read goes.
    apps.Add(Make(Day(4, 9), Day(4, 10), L"one"));
    std::vector<BYTE> bytes = Payload(apps);
    Free(apps);
    bytes[0] = 2;
    EXPECT_FALSE(Read(bytes, read, 0, COleDateTime()));
    EXPECT_TRUE(read.IsEmpty());
    EXPECT_FALSE(Read({}, read, 0, COleDateTime()));
}

// One appointment listed twice is written once and referred back to the
// second time (the mutation run's find): each pasted appointment is the
// paste's own, so the payload is refused rather than listing one twice.
TEST(PlannerPayload, AnAppointmentListedTwiceIsRefused)
{
    std::unique_ptr<CZaraAppointment> pApp(Make(Day(4, 9), Day(4, 10), L"twice"));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<DWORD>(2);
        ar.WriteObject(pApp.get());
        ar.WriteObject(pApp.get());
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    AppointmentArray read;
    EXPECT_FALSE(Read(bytes, read, 0, COleDateTime()));
    EXPECT_TRUE(read.IsEmpty());
}

// Anything but a reading error, the library's memory exception included,
// goes on to the caller, and what was read before it goes with it.
TEST(PlannerPayload, AnExceptionWhileReadingLeavesNothingRead)
{
    const std::vector<BYTE> bytes = ThrowingPayload();
    ASSERT_EQ(0, CountedAppointment::s_nAlive);
    for (Throw kind : {Throw::BadAlloc, Throw::ComError, Throw::MfcMemory}) {
        SCOPED_TRACE(Name(kind));
        const ScopedValue<Throw> armed(s_throw, kind);
        AppointmentArray read;
        bool bEscaped = false;
        try {
            Read(bytes, read, 0, COleDateTime());
        } catch (const std::bad_alloc&) {
            bEscaped = kind == Throw::BadAlloc;
        } catch (const _com_error&) {
            bEscaped = kind == Throw::ComError;
        } catch (CMemoryException* e) {
            e->Delete();
            bEscaped = kind == Throw::MfcMemory;
        }
        EXPECT_TRUE(bEscaped);
        EXPECT_TRUE(read.IsEmpty());
        EXPECT_EQ(0, CountedAppointment::s_nAlive);
        Free(read);
    }
}

// A memory failure while writing is not a writing error: it reaches the
// caller instead of leaving a payload cut short behind an answer of success.
TEST(PlannerPayload, AMemoryFailureWhileWritingReachesTheCaller)
{
    AppointmentArray apps;
    apps.Add(Make(Day(4, 9), Day(4, 10), L"A"));
    apps.Add(new WriteThrowingAppointment);
    const ScopedValue<Throw> armed(s_throw, Throw::MfcMemory);
    CMemFile file;
    bool bEscaped = false;
    try {
        CZaraPlannerManagerCtrl::WriteAppointments(&file, apps);
    } catch (CMemoryException* e) {
        e->Delete();
        bEscaped = true;
    }
    Free(apps);
    EXPECT_TRUE(bEscaped);
}

namespace {

class PlannerClipboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_locale.Use24Hour(true);
        day_view_test::Now() = Day(4, 8);
        CZaraPlannerViewDay::SetNowReader(day_view_test::ReadNow);
        s_nErrors = 0;
        s_strError.Empty();
        ASSERT_TRUE(owner.Create());
        ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 600), &owner, 7));
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    void TearDown() override
    {
        ctrl.DestroyWindow();
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
        CZaraPlannerViewDay::SetNowReader(nullptr);
    }
    CZaraAppointment* Add(const COleDateTime& start, const COleDateTime& finish, LPCWSTR lpszText)
    {
        CZaraAppointment* pApp = Make(start, finish, lpszText);
        ctrl.GetStorage()->Add(pApp);
        return pApp;
    }
    void Select(std::initializer_list<CZaraAppointment*> apps)
    {
        ctrl.QueryAppointments();
        for (CZaraAppointment* pApp : apps) {
            for (INT_PTR i = 0; i < ctrl.GetQueryAppointments().GetSize(); i++)
                if (ctrl.GetQueryAppointments()[i] == pApp)
                    ctrl.SelectAppointment(pApp, TRUE, FALSE);
        }
    }

    FakeLocaleScope m_locale;
    ScopedValue<CZaraPlannerManagerCtrl::ErrorReporter> m_reporter{CZaraPlannerManagerCtrl::s_pfnReportError,
                                                                   &CountError};
    PlannerOwner owner;
    TestPlannerCtrl ctrl;
    // The clipboard is opened for the program's main window: the owner is
    // that window for the test.
    ScopedRestore<ErrorBoxRestore> m_errorBox{ErrorBoxRestore{afx::SetReportErrorBox(nullptr)}};
    CWinApp m_app{L"ui_planner_tests"};
    ScopedValue<CWnd*> m_mainWnd{m_app.m_pMainWnd, &owner};
};

}  // namespace

TEST_F(PlannerClipboardTest, CopyAndPasteAtTheSelection)
{
    CZaraAppointment* pA = Add(Day(4, 9, 30), Day(4, 10), L"A");
    CZaraAppointment* pEmpty = Add(Day(4, 11), Day(4, 12), L"");
    CZaraAppointment* pB = Add(Day(4, 13), Day(4, 14), L"B");
    EXPECT_FALSE(ctrl.IsCopyEnabled());
    Select({pA, pEmpty, pB});
    ASSERT_TRUE(ctrl.IsCopyEnabled());
    ASSERT_TRUE(ctrl.Copy());
    EXPECT_TRUE(::IsClipboardFormatAvailable(CZaraPlannerManagerCtrl::GetClipboardFormat()));
    EXPECT_EQ(CString(L"A\r\nB"), ClipboardText());
    EXPECT_TRUE(ctrl.IsPasteEnabled());

    // The selection on Tuesday at 14:00: 9:00 comes there.
    ctrl.SetDate(Day(5), FALSE);
    CZaraPlannerView* pView = ctrl.GetView(DARO_PLANNER_TYPE_DAY);
    pView->SetSelection(Day(5, 14), Day(5, 14, 59, 59), FALSE);
    owner.messages.clear();
    ASSERT_TRUE(ctrl.Paste(COleDateTime()));
    std::vector<COleDateTime> starts;
    for (CZaraAppointment* pApp : Stored(ctrl.GetStorage()))
        if (zara::planner::IsSameDay(pApp->GetStart(), Day(5)))
            starts.push_back(pApp->GetStart());
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ((std::vector<COleDateTime>{Day(5, 14, 30), Day(5, 16), Day(5, 18)}), starts);
    EXPECT_EQ(6u, Stored(ctrl.GetStorage()).size());
    // Asked first, told at the end.
    ASSERT_EQ(1, owner.Count(DARO_PLANNER_BEGIN_CHANGE_OPERATION));
    EXPECT_EQ(static_cast<WPARAM>(DARO_PLANNER_CHANGE_OPERATION_PASTE),
              owner.Of(DARO_PLANNER_BEGIN_CHANGE_OPERATION)[0].wParam);
    test_pump::DispatchWaiting();
    ASSERT_EQ(1, owner.Count(DARO_PLANNER_END_CHANGE_OPERATION));
    EXPECT_EQ(TRUE, owner.Of(DARO_PLANNER_END_CHANGE_OPERATION)[0].lParam);
    EXPECT_EQ(0, ctrl.GetChangeOperation());
    EXPECT_EQ(0, s_nErrors);
}

// The format the controls registered is the one copies go under.
TEST_F(PlannerClipboardTest, CopiesGoUnderTheFormatTheControlsKeep)
{
    const CLIPFORMAT nOther = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(L"ZaraPlannerTestsOtherFormat"));
    ASSERT_NE(0, nOther);
    ScopedValue<CLIPFORMAT> format(TestPlannerCtrl::ClipboardFormat(), nOther);
    EXPECT_EQ(nOther, CZaraPlannerManagerCtrl::GetClipboardFormat());
    CZaraAppointment* pA = Add(Day(4, 9, 30), Day(4, 10), L"A");
    Select({pA});
    ASSERT_TRUE(ctrl.Copy());
    EXPECT_TRUE(::IsClipboardFormatAvailable(nOther));
}

TEST_F(PlannerClipboardTest, CutRemovesWhatItCopiedUnlessRefused)
{
    CZaraAppointment* pA = Add(Day(4, 9), Day(4, 10), L"A");
    Add(Day(4, 11), Day(4, 12), L"kept");
    Select({pA});
    owner.answers[DARO_PLANNER_BEGIN_CHANGE_OPERATION] = 1;
    EXPECT_FALSE(ctrl.Cut());
    EXPECT_EQ(2u, Stored(ctrl.GetStorage()).size());
    EXPECT_FALSE(::IsClipboardFormatAvailable(CZaraPlannerManagerCtrl::GetClipboardFormat()));
    owner.answers.clear();
    ctrl.m_bReadOnly = TRUE;
    EXPECT_FALSE(ctrl.IsCutEnabled());
    EXPECT_FALSE(ctrl.Cut());
    ctrl.m_bReadOnly = FALSE;
    ASSERT_TRUE(ctrl.Cut());
    ASSERT_EQ(1u, Stored(ctrl.GetStorage()).size());
    EXPECT_EQ(CString(L"kept"), Stored(ctrl.GetStorage())[0]->GetDescription());
    EXPECT_EQ(CString(L"A"), ClipboardText());
    ctrl.m_bReadOnly = TRUE;
    EXPECT_FALSE(ctrl.IsPasteEnabled());
    EXPECT_FALSE(ctrl.Paste(Day(6, 10)));
    ctrl.m_bReadOnly = FALSE;
    ASSERT_TRUE(ctrl.Paste(Day(6, 10)));
    ASSERT_EQ(2u, Stored(ctrl.GetStorage()).size());
}

TEST_F(PlannerClipboardTest, CutLeavesStoredWhatTheClipboardDidNotTake)
{
    const struct {
        const char* pszCase;
        bool bWithCopyable;
        LPCWSTR lpszClipboard;
    } cases[] = {
        {"beside one that is copied", true, L"A"},
        {"alone", false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        ctrl.RemoveAllAppointments(FALSE);
        auto* pPinned = new PinnedAppointment;
        pPinned->SetInterval(Day(4, 9), Day(4, 10));
        pPinned->SetDescription(L"pinned");
        ctrl.GetStorage()->Add(pPinned);
        CZaraAppointment* pA = c.bWithCopyable ? Add(Day(4, 11), Day(4, 12), L"A") : nullptr;
        Select({pPinned, pA});
        ASSERT_TRUE(ctrl.Cut());
        const std::vector<CZaraAppointment*> stored = Stored(ctrl.GetStorage());
        ASSERT_EQ(1u, stored.size());
        EXPECT_EQ(pPinned, stored[0]);
        EXPECT_EQ(CString(c.lpszClipboard), ClipboardText());
        EXPECT_EQ(0, ctrl.GetSelectedAppointments().GetCount());
        EXPECT_FALSE(pPinned->IsSelected());
        EXPECT_EQ(0, ctrl.GetChangeOperation());
    }
}

// What the owner or the storage refuses to take is deleted by the paste:
// nothing of it is left alive, stored or not.
TEST_F(PlannerClipboardTest, APastedAppointmentThatIsRefusedIsDeleted)
{
    struct Case {
        const char* pszCase;
        bool bOwnerRefuses;
        bool bStorageRefuses;
        int nKept;
    };
    const Case cases[] = {
        {"taken", false, false, 2},
        {"refused by the owner", true, false, 0},
        {"refused by the storage", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCase);
        AppointmentArray apps;
        for (int h : {9, 11}) {
            auto* pApp = new CountedAppointment;
            pApp->SetInterval(Day(4, h), Day(4, h + 1));
            pApp->SetDescription(L"counted");
            apps.Add(pApp);
        }
        std::vector<BYTE> bytes = Payload(apps);
        Free(apps);
        ASSERT_EQ(0, CountedAppointment::s_nAlive);
        ctrl.SetStorageClass(c.bStorageRefuses ? RUNTIME_CLASS(RefusingStorage) : nullptr, TRUE);
        ctrl.QueryAppointments();
        if (c.bOwnerRefuses)
            owner.answers[DARO_PLANNER_ADD_APPOINTMENT] = -1;
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        EXPECT_TRUE(ctrl.PasteAppointments(&file, Day(6, 10)));
        owner.answers.clear();
        EXPECT_EQ(c.nKept, CountedAppointment::s_nAlive);
        EXPECT_EQ(static_cast<size_t>(c.nKept), Stored(ctrl.GetStorage()).size());
        ctrl.SetStorageClass(nullptr, TRUE);
        ctrl.QueryAppointments();
        EXPECT_EQ(0, CountedAppointment::s_nAlive);
    }
}

TEST_F(PlannerClipboardTest, WithoutAMainWindowNothingIsCopiedOrPasted)
{
    CZaraAppointment* pA = Add(Day(4, 9), Day(4, 10), L"A");
    CZaraAppointment* pB = Add(Day(4, 11), Day(4, 12), L"B");
    Select({pA});
    ASSERT_TRUE(ctrl.Copy());
    {
        const ScopedValue<CWnd*> noMainWnd(m_app.m_pMainWnd, nullptr);
        ctrl.ClearAppointmentSelection(FALSE);
        Select({pB});
        EXPECT_FALSE(ctrl.Copy());
        EXPECT_EQ(CString(L"A"), ClipboardText());

        // The paste is asked for, then ends refused.
        ASSERT_TRUE(ctrl.IsPasteEnabled());
        owner.messages.clear();
        EXPECT_FALSE(ctrl.Paste(Day(6, 10)));
        EXPECT_EQ(2u, Stored(ctrl.GetStorage()).size());
        EXPECT_EQ(1, owner.Count(DARO_PLANNER_BEGIN_CHANGE_OPERATION));
        test_pump::DispatchWaiting();
        ASSERT_EQ(1, owner.Count(DARO_PLANNER_END_CHANGE_OPERATION));
        EXPECT_EQ(FALSE, owner.Of(DARO_PLANNER_END_CHANGE_OPERATION)[0].lParam);
        EXPECT_EQ(0, ctrl.GetChangeOperation());
    }
    // With the main window back the same paste goes through.
    EXPECT_TRUE(ctrl.Paste(Day(6, 10)));
    EXPECT_EQ(3u, Stored(ctrl.GetStorage()).size());
    EXPECT_EQ(0, s_nErrors);
}

TEST_F(PlannerClipboardTest, NothingCopyableLeavesNothingToPaste)
{
    auto* pPinned = new PinnedAppointment;
    pPinned->SetInterval(Day(4, 9), Day(4, 10));
    pPinned->SetDescription(L"pinned");
    ctrl.GetStorage()->Add(pPinned);
    Select({pPinned});
    EXPECT_TRUE(ctrl.Copy());
    EXPECT_TRUE(ClipboardText().IsEmpty());
    EXPECT_FALSE(ctrl.Paste(Day(5, 10)));
    EXPECT_EQ(1u, Stored(ctrl.GetStorage()).size());
    EXPECT_EQ(0, ctrl.GetChangeOperation());
}

// Whatever a copy throws ends in the library's message and a copy that
// did not happen.
TEST_F(PlannerClipboardTest, ACopyThatThrowsShowsTheLibraryMessageAndAnswersFalse)
{
    const CString strMessage = zara::LoadLibraryString(IDS_ZARA_INTERNAL_ERROR);
    ASSERT_EQ(CString(L"DIZ Toolbar internal error. Please contact your application vendor."), strMessage);
    auto* pApp = new ThrowingCopyAppointment;
    pApp->SetInterval(Day(4, 9), Day(4, 10));
    pApp->SetDescription(L"A");
    ctrl.GetStorage()->Add(pApp);
    Select({pApp});
    for (Throw kind : {Throw::BadAlloc, Throw::ComError, Throw::MfcMemory}) {
        SCOPED_TRACE(Name(kind));
        s_nErrors = 0;
        s_strError.Empty();
        const ScopedValue<Throw> armed(s_throw, kind);
        BOOL bResult = TRUE;
        bool bEscaped = false;
        try {
            bResult = ctrl.Copy();
        } catch (...) {
            bEscaped = true;
        }
        EXPECT_FALSE(bEscaped);
        EXPECT_FALSE(bResult);
        EXPECT_EQ(1, s_nErrors);
        EXPECT_EQ(strMessage, s_strError);
        // Closed before the message, not only after it.
        EXPECT_EQ(nullptr, s_hClipboardAtError);
        // The clipboard was closed again.
        EXPECT_TRUE(::OpenClipboard(nullptr));
        ::CloseClipboard();
    }
}

// Whatever a paste throws, while reading the payload or while adding what
// it read, ends in the library's message: the clipboard data is unlocked,
// nothing read is left alive and the owner hears the paste failed.
TEST_F(PlannerClipboardTest, APasteThatThrowsShowsTheMessageUnlocksAndEndsTheOperationRefused)
{
    const CString strMessage = zara::LoadLibraryString(IDS_ZARA_INTERNAL_ERROR);
    ASSERT_FALSE(strMessage.IsEmpty());
    ctrl.SetStorageClass(RUNTIME_CLASS(ClipboardThrowingStorage), TRUE);
    const std::vector<BYTE> throwing = ThrowingPayload();
    const struct {
        const char* pszWhere;
        bool bWhileReading;
        Throw kind;
    } cases[] = {
        {"reading", true, Throw::BadAlloc},  {"reading", true, Throw::ComError},
        {"reading", true, Throw::MfcMemory}, {"adding", false, Throw::BadAlloc},
        {"adding", false, Throw::ComError},  {"adding", false, Throw::MfcMemory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszWhere) + ": " + Name(c.kind));
        ctrl.RemoveAllAppointments(FALSE);
        if (c.bWhileReading) {
            ASSERT_TRUE(::OpenClipboard(owner.GetSafeHwnd()));
            ::EmptyClipboard();
            HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, throwing.size());
            std::memcpy(::GlobalLock(hData), throwing.data(), throwing.size());
            ::GlobalUnlock(hData);
            ASSERT_TRUE(::SetClipboardData(CZaraPlannerManagerCtrl::GetClipboardFormat(), hData) != nullptr);
            ::CloseClipboard();
        } else {
            CZaraAppointment* pA = Add(Day(4, 9), Day(4, 10), L"A");
            Select({pA});
            ASSERT_TRUE(ctrl.Copy());
        }
        const size_t nStored = Stored(ctrl.GetStorage()).size();
        ASSERT_EQ(0u, PayloadLocks());
        s_nErrors = 0;
        s_strError.Empty();
        owner.messages.clear();
        BOOL bResult = TRUE;
        bool bEscaped = false;
        {
            const ScopedValue<Throw> armed(s_throw, c.kind);
            try {
                bResult = ctrl.Paste(Day(6, 10));
            } catch (...) {
                bEscaped = true;
            }
        }
        EXPECT_FALSE(bEscaped);
        EXPECT_FALSE(bResult);
        EXPECT_EQ(1, s_nErrors);
        EXPECT_EQ(strMessage, s_strError);
        EXPECT_EQ(nullptr, s_hClipboardAtError) << "closed before the message";
        EXPECT_EQ(0u, PayloadLocks());
        if (c.bWhileReading) {
            EXPECT_EQ(nStored, Stored(ctrl.GetStorage()).size());
            EXPECT_EQ(0, CountedAppointment::s_nAlive);
        }
        EXPECT_EQ(0, ctrl.GetChangeOperation());
        test_pump::DispatchWaiting();
        ASSERT_EQ(1, owner.Count(DARO_PLANNER_END_CHANGE_OPERATION));
        EXPECT_EQ(FALSE, owner.Of(DARO_PLANNER_END_CHANGE_OPERATION)[0].lParam);
        ctrl.QueryAppointments();
    }
    ctrl.SetStorageClass(nullptr, TRUE);
}

// A failure while writing the payload of a copy or a cut, whether it
// escapes the write or is caught inside it, leaves no payload cut short on
// the clipboard, answers FALSE after the library's message and deletes
// nothing.
TEST_F(PlannerClipboardTest, AFailureWhileWritingCopiesNothingAndCutsNothing)
{
    const CString strMessage = zara::LoadLibraryString(IDS_ZARA_INTERNAL_ERROR);
    ASSERT_FALSE(strMessage.IsEmpty());
    const struct {
        const char* pszCase;
        bool bCut;
        Throw kind;
    } cases[] = {
        {"copy", false, Throw::MfcMemory},
        {"cut", true, Throw::MfcMemory},
        {"cut", true, Throw::BadAlloc},
        {"copy", false, Throw::Archive},
        {"cut", true, Throw::Archive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszCase) + ": " + Name(c.kind));
        ctrl.RemoveAllAppointments(FALSE);
        CZaraAppointment* pA = Add(Day(4, 9), Day(4, 10), L"A");
        auto* pB = new WriteThrowingAppointment;
        pB->SetInterval(Day(4, 11), Day(4, 12));
        pB->SetDescription(L"B");
        ctrl.GetStorage()->Add(pB);
        Select({pA, pB});
        s_nErrors = 0;
        s_strError.Empty();
        s_hClipboardAtError = reinterpret_cast<HWND>(1);
        owner.messages.clear();
        BOOL bResult = TRUE;
        {
            const ScopedValue<Throw> armed(s_throw, c.kind);
            bResult = c.bCut ? ctrl.Cut() : ctrl.Copy();
        }
        EXPECT_FALSE(bResult);
        EXPECT_EQ(1, s_nErrors);
        EXPECT_EQ(strMessage, s_strError);
        EXPECT_EQ(nullptr, s_hClipboardAtError);
        EXPECT_FALSE(::IsClipboardFormatAvailable(CZaraPlannerManagerCtrl::GetClipboardFormat()));
        const std::vector<CZaraAppointment*> stored = Stored(ctrl.GetStorage());
        ASSERT_EQ(2u, stored.size());
        EXPECT_NE(stored.end(), std::find(stored.begin(), stored.end(), pA));
        EXPECT_NE(stored.end(), std::find(stored.begin(), stored.end(), pB));
        EXPECT_EQ(0, ctrl.GetChangeOperation());
        if (c.bCut) {
            test_pump::DispatchWaiting();
            ASSERT_EQ(1, owner.Count(DARO_PLANNER_END_CHANGE_OPERATION));
            EXPECT_EQ(FALSE, owner.Of(DARO_PLANNER_END_CHANGE_OPERATION)[0].lParam);
        }
    }
}

// A pasted series whose changed occurrence holds a value its field cannot
// take (a null all-day flag) is refused with its payload as a broken one:
// the paste answers FALSE, nothing read stays alive, nothing is stored and
// the shown days are queried as before. Before, the series was stored and
// every query of its days raised a variant error, leaking the occurrences
// made so far.
TEST_F(PlannerClipboardTest, APastedSeriesWithADamagedChangedOccurrenceIsRefused)
{
    ctrl.SetDate(Day(4), FALSE);
    CZaraAppointment* pKept = Add(Day(4, 14), Day(4, 15), L"kept");
    ctrl.QueryAppointments();
    {
        AppointmentArray apps;
        apps.Add(new CountedAppointment);
        MakeDailyMaster(apps[0], Day(1), COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0), 1);
        RecordChangedValue(apps[0], Day(4), APPOINTMENT_PROPERTY_ALLDAY, {1, 0});
        const std::vector<BYTE> bytes = Payload(apps);
        Free(apps);
        ASSERT_TRUE(::OpenClipboard(owner.GetSafeHwnd()));
        ::EmptyClipboard();
        HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(::GlobalLock(hData), bytes.data(), bytes.size());
        ::GlobalUnlock(hData);
        ASSERT_TRUE(::SetClipboardData(CZaraPlannerManagerCtrl::GetClipboardFormat(), hData) != nullptr);
        ::CloseClipboard();
    }
    ASSERT_EQ(0, CountedAppointment::s_nAlive);
    owner.messages.clear();

    BOOL bResult = TRUE;
    bool bEscaped = false;
    try {
        // At the series' own start: nothing is moved.
        bResult = ctrl.Paste(Day(1, 9));
        ctrl.QueryAppointments();
    } catch (...) {
        bEscaped = true;
    }
    EXPECT_FALSE(bEscaped);
    EXPECT_FALSE(bResult);
    EXPECT_EQ(0, s_nErrors) << CStringA(s_strError).GetString();
    EXPECT_EQ(0, CountedAppointment::s_nAlive) << "an object read is left alive";
    EXPECT_EQ(std::vector<CZaraAppointment*>{pKept}, Stored(ctrl.GetStorage()));
    std::vector<std::string> shown;
    for (INT_PTR i = 0; i < ctrl.GetQueryAppointments().GetSize(); i++)
        shown.push_back(std::string(CStringA(ctrl.GetQueryAppointments()[i]->GetDescription())));
    EXPECT_EQ(std::vector<std::string>{"kept"}, shown);
    EXPECT_EQ(0, ctrl.GetChangeOperation());
    test_pump::DispatchWaiting();
    ASSERT_EQ(1, owner.Count(DARO_PLANNER_END_CHANGE_OPERATION));
    EXPECT_EQ(FALSE, owner.Of(DARO_PLANNER_END_CHANGE_OPERATION)[0].lParam);
}

}  // namespace planner_clipboard_test_unit
