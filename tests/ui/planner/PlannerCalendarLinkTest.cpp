// The planner's linked month calendar: it selects the days the planner
// shows and marks the days that hold appointments. Also the control's
// accessible child.
#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseStorage.h"
#include "CZaraCalendar.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerView.h"
#include "PlannerTestSupport.h"
#include "TestPlannerCtrl.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <algorithm>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_calendar_link_test_unit {

namespace {

COleDateTime Day(int d, int h = 0, int mi = 0)
{
    return COleDateTime(2024, 3, d, h, mi, 0);
}

CZaraAppointment* Make(const COleDateTime& start, const COleDateTime& finish, BOOL bAllDay = FALSE)
{
    auto* pApp = new CZaraAppointment;
    pApp->SetInterval(start, finish);
    pApp->SetAllDay(bAllDay);
    return pApp;
}

class PlannerCalendarLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 800, 500, nullptr, nullptr));
        ASSERT_TRUE(planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &owner, 1));
        TestPlannerCtrl::SetFirstDayOfWeek(2);
        calendar.SetFirstDayOfWeek(0);
        ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &owner, 2));
        calendar.SetWindowPos(nullptr, 510, 0, calendar.GetMonthSize().cx + 4, calendar.GetMonthSize().cy + 4,
                              SWP_NOZORDER | SWP_NOACTIVATE);
        calendar.SetMultipleSelection(TRUE);
        calendar.ShowMonth(2024, 3);
    }
    void TearDown() override
    {
        planner.m_pWndCalendar = nullptr;
        calendar.DestroyWindow();
        planner.DestroyWindow();
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // The selected days, in order, as day numbers of March.
    std::vector<COleDateTime> Selected() const
    {
        CList<double, double&> dates;
        calendar.GetSelectedDates(dates);
        std::vector<COleDateTime> days;
        for (POSITION pos = dates.GetHeadPosition(); pos != nullptr;)
            days.push_back(COleDateTime(dates.GetNext(pos)));
        std::sort(days.begin(), days.end());
        return days;
    }
    static std::vector<COleDateTime> Days(int nFirst, int nCount)
    {
        std::vector<COleDateTime> days;
        for (int i = 0; i < nCount; i++)
            days.push_back(Day(nFirst) + COleDateTimeSpan(i, 0, 0, 0));
        return days;
    }

    CWnd owner;
    TestPlannerCtrl planner;
    CZaraCalendar calendar;
};

}  // namespace

TEST_F(PlannerCalendarLinkTest, ChangingThePlannersDatesMovesTheCalendarsSelection)
{
    planner.SetDate(Day(5));
    planner.m_pWndCalendar = &calendar;
    planner.SetDate(Day(13));
    EXPECT_EQ(Days(13, 1), Selected());

    planner.SetType(DARO_PLANNER_TYPE_WEEK);
    EXPECT_EQ(Days(11, 7), Selected()) << "the week from Monday";

    planner.SetDateInterval(Day(18), Day(20, 23, 59));
    EXPECT_EQ(DARO_PLANNER_TYPE_DAY, planner.GetType());
    EXPECT_EQ(Days(18, 3), Selected());

    planner.SetType(DARO_PLANNER_TYPE_MONTH);
    const std::vector<COleDateTime> month = Selected();
    ASSERT_EQ(static_cast<size_t>(planner.GetViewDuration()), month.size());
    EXPECT_EQ(planner.GetCurrentView()->dateStart, month.front());
    EXPECT_EQ(2, month.front().GetDayOfWeek()) << "weeks from Monday";

    // A calendar without a window is left alone.
    CZaraCalendar unmade;
    planner.m_pWndCalendar = &unmade;
    planner.SetDate(Day(25));
    planner.UpdateCalendarMarks(nullptr);
}

TEST_F(PlannerCalendarLinkTest, DaysWithTimedAppointmentsAreMarked)
{
    planner.SetDate(Day(5));
    planner.AddAppointment(Make(Day(11, 22), Day(13)));          // Monday night to Wednesday 00:00
    planner.AddAppointment(Make(Day(20), Day(20), TRUE));        // all day: no mark
    planner.AddAppointment(Make(Day(22, 9), Day(22, 10)));
    auto* pMaster = NewDailyMaster(Day(28), COleDateTimeSpan(0, 8, 0, 0), COleDateTimeSpan(0, 9, 0, 0));
    planner.AddAppointment(pMaster);
    planner.m_pWndCalendar = &calendar;
    planner.UpdateCalendarMarks(nullptr);

    for (int d : {11, 12, 22, 28, 29, 30, 31})
        EXPECT_TRUE(calendar.IsDateMarked(Day(d))) << d;
    for (int d : {10, 13, 20, 21, 27})
        EXPECT_FALSE(calendar.IsDateMarked(Day(d))) << d;

    // A new appointment marks its day at once; removing them all clears the marks.
    planner.AddAppointment(Make(Day(6, 14), Day(6, 15)));
    EXPECT_TRUE(calendar.IsDateMarked(Day(6)));
    planner.RemoveAllAppointments();
    EXPECT_FALSE(calendar.IsDateMarked(Day(6)));
    EXPECT_FALSE(calendar.IsDateMarked(Day(28)));
}

// An occurrence added before its series is filed by the storage as a
// dated appointment: marking the calendar leaves it the storage's, and
// frees only the occurrences its query made.
TEST_F(PlannerCalendarLinkTest, MarkingKeepsAnOccurrenceTheStorageHolds)
{
    planner.SetDate(Day(5));
    auto* pMaster = new CWatchedAppointment;
    MakeDailyMaster(pMaster, Day(1), COleDateTimeSpan(0, 7, 0, 0), COleDateTimeSpan(0, 8, 0, 0), 7);
    auto* pStored = static_cast<CWatchedAppointment*>(CZaraAppointment::CreateRecurrenceClone(pMaster, Day(5)));
    ASSERT_NE(nullptr, pStored);
    ASSERT_TRUE(pStored->IsKindOf(RUNTIME_CLASS(CWatchedAppointment)));
    KeptAppointment kept(pStored);
    pStored->SetDescription(L"stored");
    planner.m_pWndCalendar = &calendar;

    // Each addition marks the calendar again: first the occurrence alone,
    // then beside the occurrences of its series.
    ASSERT_TRUE(planner.AddAppointment(pStored));
    ASSERT_FALSE(kept.Destroyed()) << "marking deleted the stored occurrence";
    ASSERT_TRUE(planner.AddAppointment(pMaster));
    ASSERT_FALSE(kept.Destroyed()) << "marking deleted the stored occurrence";

    planner.UpdateCalendarMarks(nullptr);
    const long nBefore = LiveHeapBlocks();
    planner.UpdateCalendarMarks(nullptr);
    ASSERT_FALSE(kept.Destroyed()) << "marking deleted the stored occurrence";
    EXPECT_EQ(nBefore, LiveHeapBlocks()) << "the occurrences the marking made are freed";
    EXPECT_TRUE(calendar.IsDateMarked(Day(5)));

    // The storage still answers it, whole.
    CZaraAppointmentBaseStorage::AppointmentArray apps;
    planner.GetStorage()->Query(apps, Day(5), Day(5, 23, 59));
    const auto it = std::find(apps.GetData(), apps.GetData() + apps.GetSize(), pStored);
    ASSERT_NE(apps.GetData() + apps.GetSize(), it);
    EXPECT_EQ(CString(L"stored"), pStored->GetDescription());
    EXPECT_EQ(Day(5, 7), pStored->GetStart());
    for (INT_PTR i = 0; i < apps.GetSize(); i++)
        if (apps[i] != pStored && apps[i]->IsRecurrenceClone())
            delete apps[i];
}

TEST_F(PlannerCalendarLinkTest, AccessibleChildIsTheWindowsOwnObject)
{
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = 3;
    EXPECT_EQ(E_INVALIDARG, planner.get_accChild(child, nullptr));
    IDispatch* pDispatch = reinterpret_cast<IDispatch*>(&child);  // overwritten by the answer
    EXPECT_EQ(S_OK, planner.get_accChild(child, &pDispatch));
    EXPECT_EQ(nullptr, pDispatch) << "no accessible object asked for yet";

    planner.SendMessage(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    pDispatch = nullptr;
    child.lVal = 0;
    ASSERT_EQ(S_OK, planner.get_accChild(child, &pDispatch));
    if (pDispatch != nullptr)
        pDispatch->Release();
}

}  // namespace planner_calendar_link_test_unit
