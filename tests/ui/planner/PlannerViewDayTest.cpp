// The day view: its bands, rows and columns, the time scale, scrolling,
// caption pictures, dates and points, the selection snapped to rows and
// the current-time timer.
#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseStorage.h"
#include "CZaraAppointmentMultiStorage.h"
#include "CZaraAppointmentResourceInfo.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerViewDay.h"
#include "PlannerTestSupport.h"
#include "TestPlannerCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_view_day_test_unit {

namespace {

COleDateTime Day(int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(2024, 3, d, h, mi, s);
}

COleDateTime s_now;
COleDateTime FixedNow()
{
    return s_now;
}

// The day view with the operations its later parts bring.
class DayView : public CZaraPlannerViewDay {
public:
    int nAdjustAppointments = 0;
    void AdjustAppointments() override { ++nAdjustAppointments; }
    void OnPaint(CDC*, const CRect&) override {}
    void OnDrawClient(CDC*, const CRect&) override {}
    BOOL OnKeyDown(UINT, UINT, UINT) override { return FALSE; }
    using CZaraPlannerViewDay::CountAllDayRows;
};

class PlannerViewDayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_locale.Use24Hour(true);
        s_now = COleDateTime(2020, 1, 1, 12, 0, 0);  // far from the shown days
        CZaraPlannerViewDay::SetNowReader(FixedNow);
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 800, 800, nullptr, nullptr));
        ctrl.m_bDrawFlagsFromVisualManager = FALSE;
        view = new DayView;
        view->date = Day(5);
    }
    void TearDown() override
    {
        if (ctrl.GetSafeHwnd() != nullptr)
            ctrl.DestroyWindow();
        if (!bInstalled)
            delete view;
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
        CZaraPlannerViewDay::SetNowReader(nullptr);
    }
    void CreateAndInstall(int cx, int cy)
    {
        ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &owner, 7));
        ctrl.Install(view);
        bInstalled = true;
    }
    // The row height of the base layout, before the day view enlarges it.
    int BaseRowHeight()
    {
        CClientDC dc(&ctrl);
        dc.SelectObject(CFont::FromHandle(view->GetFont(TRUE, FALSE)));
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        return std::max<int>(tm.tmHeight + 4, CZaraPlannerManagerCtrl::GetClassImageSize().cy + 2);
    }
    CZaraAppointment* AddLong(const COleDateTime& start, const COleDateTime& finish, BOOL bAllDay = FALSE)
    {
        auto* pApp = new CZaraAppointment;
        pApp->SetAllDay(bAllDay);
        pApp->SetInterval(start, finish);
        ctrl.GetStorage()->Add(pApp);
        return pApp;
    }

    FakeLocaleScope m_locale;
    CWnd owner;
    TestPlannerCtrl ctrl;
    DayView* view = nullptr;
    bool bInstalled = false;
};

}  // namespace

TEST_F(PlannerViewDayTest, RowsGrowToFillTheHeight)
{
    CreateAndInstall(400, 600);
    const int rh0 = BaseRowHeight();
    const int rh = view->rowHeight;
    ASSERT_GE(rh, rh0);
    // 24 hourly rows, a caption row and one all-day row fill the height.
    EXPECT_EQ(24, view->GetRowCount());
    EXPECT_EQ(std::max(rh0, 600 / 26), rh);
    EXPECT_EQ(rh, view->GetCaptionHeight());
    EXPECT_EQ(600 - rh - 24 * rh, view->GetAllDayHeight());
    EXPECT_EQ(rh + view->GetAllDayHeight(), view->rectClient.top);
    EXPECT_EQ(24 * rh, view->rectClient.Height());
    // The time bar: 2.5 base rows and 5 scaled pixels at the left.
    EXPECT_EQ(CRect(0, 0, static_cast<int>(rh0 * 2.5) + DpiScaleValue(5), 600), view->GetTimeBarRect());
    EXPECT_EQ(view->GetTimeBarRect().right, view->rectClient.left);
    EXPECT_EQ(view->GetTimeBarRect().left, view->GetRect().left);
    ASSERT_EQ(1, view->dayRects.GetSize());
    EXPECT_EQ(view->rectClient, view->dayRects[0]);
    EXPECT_EQ(23, view->vertScrollMax);
}

// The host sets the view hours as it likes: hours out of the day are
// brought into it, and a last hour before the first shows the first alone.
TEST_F(PlannerViewDayTest, ViewHoursOutOfOrderOrOutOfTheDayShowAtLeastOneHour)
{
    CreateAndInstall(400, 600);
    const struct {
        double dFirst, dLast;
        int nFirst, nLast;
    } cases[] = {
        {10.0, 7.0, 10, 10}, {7.45, 7.0, 7, 7}, {-3.0, 5.5, 0, 5}, {8.0, 40.0, 8, 23}, {30.0, 2.0, 23, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dFirst << " to " << c.dLast);
        ctrl.m_dblFirstViewHour = c.dFirst;
        ctrl.m_dblLastViewHour = c.dLast;
        EXPECT_EQ(c.nFirst, view->GetFirstViewHour());
        EXPECT_EQ(c.nLast, view->GetLastViewHour());
        ASSERT_GT(view->GetRowCount(), 0);
        view->AdjustLayout(FALSE);
        EXPECT_EQ(c.nLast - c.nFirst + 1, view->GetRowCount());
        EXPECT_GT(view->rowHeight, 0);
    }
}

// The control clamps the working day to the view hours as the day view
// reads them, brought into the day and the last not before the first,
// however the host set them: a first view hour past midnight selects the
// last row of the shown day, not one on the next.
TEST_F(PlannerViewDayTest, TheWorkingDayIsKeptInTheShownHours)
{
    CreateAndInstall(400, 600);
    const struct {
        double dFirst, dLast;
        int nStartHour, nStartMinute;  // the row selected on activation
        int nEndHour;                  // GetLastViewWorkingHour
    } cases[] = {
        {0.0, 23.0, 9, 0, 18},  {10.0, 23.0, 10, 0, 18}, {30.0, 40.0, 23, 0, 18},
        {30.0, -2.0, 23, 0, 18}, {8.0, -5.0, 9, 0, 9},    {-3.0, 12.0, 9, 0, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dFirst << " to " << c.dLast);
        ctrl.m_dblFirstViewHour = c.dFirst;
        ctrl.m_dblLastViewHour = c.dLast;
        view->OnActivate(&ctrl, nullptr);
        EXPECT_EQ(Day(5, c.nStartHour, c.nStartMinute), view->selStart);
        EXPECT_EQ(c.nEndHour, ctrl.GetLastViewWorkingHour());
    }
}

TEST_F(PlannerViewDayTest, CaptionBandOfLargeAndTwoLineCaptions)
{
    CreateAndInstall(400, 600);
    const int rh0 = BaseRowHeight();
    ctrl.m_dwDrawFlags = 0x800000 | 0x4000000;
    view->AdjustLayout(FALSE);
    EXPECT_EQ(rh0 + rh0 * 5 / 4, view->GetCaptionHeight());
    // Finer rows make a wider time bar.
    ctrl.m_dwDrawFlags = 0;
    ctrl.m_TimeDelta = 1;  // 30 minutes
    view->AdjustLayout(FALSE);
    EXPECT_EQ(48, view->GetRowCount());
    EXPECT_EQ(rh0 * 3 + DpiScaleValue(5), view->GetTimeBarRect().Width());
}

TEST_F(PlannerViewDayTest, AllDayRowsCountTheDaysAnAppointmentTouches)
{
    view->date = Day(4);
    CreateAndInstall(400, 600);
    view->SetDateInterval(Day(4), Day(6, 23, 59, 59));
    ASSERT_EQ(3, view->GetViewDuration());
    // Ending at midnight touches two columns, at 00:01 three.
    AddLong(Day(4, 10), Day(6));
    ctrl.QueryAppointments();
    EXPECT_EQ(1, view->CountAllDayRows());
    AddLong(Day(6), Day(6), TRUE);
    ctrl.QueryAppointments();
    EXPECT_EQ(1, view->CountAllDayRows());
    AddLong(Day(4, 10), Day(6, 0, 1));
    ctrl.QueryAppointments();
    EXPECT_EQ(2, view->CountAllDayRows());
    // Exactly a day long is long; less is not.
    AddLong(Day(5, 10), Day(6, 10));
    AddLong(Day(5, 10), Day(6, 9, 59));
    ctrl.QueryAppointments();
    EXPECT_EQ(3, view->CountAllDayRows());
}

TEST_F(PlannerViewDayTest, CrowdedAllDayBandScrolls)
{
    for (int i = 0; i < 5; i++)
        AddLong(Day(5), Day(5), TRUE);
    CreateAndInstall(400, 200);
    const int rh = view->rowHeight;
    const int nVisible = std::max(1, (200 - view->GetCaptionHeight()) / ((rh + 2) * 2));
    ASSERT_LT(nVisible, 5);
    EXPECT_EQ(4, view->headerScrollMax);
    EXPECT_EQ(nVisible, view->headerScrollPage);
    EXPECT_GE(view->GetAllDayHeight(), nVisible * (rh + 2));
    EXPECT_LT(view->GetAllDayHeight(), nVisible * (rh + 2) + rh);

    // Without header scrolling the band holds every row.
    ctrl.m_bHeaderScrollingEnabled = FALSE;
    view->AdjustLayout(FALSE);
    EXPECT_EQ(0, view->headerScrollMax);
}

TEST_F(PlannerViewDayTest, LastColumnTakesTheRounding)
{
    view->dateStart = Day(4);
    view->dateEnd = Day(6, 23, 59, 59);
    view->rectClient = CRect(100, 50, 1100, 500);
    view->AdjustDayRects();
    ASSERT_EQ(3, view->dayRects.GetSize());
    EXPECT_EQ(CRect(100, 50, 433, 500), view->dayRects[0]);
    EXPECT_EQ(CRect(433, 50, 766, 500), view->dayRects[1]);
    EXPECT_EQ(CRect(766, 50, 1100, 500), view->dayRects[2]);
}

TEST_F(PlannerViewDayTest, ScrollingTheRows)
{
    CreateAndInstall(400, 300);
    const int nPage = view->vertScrollPage;
    ASSERT_GT(nPage, 0);
    ASSERT_LT(nPage, 24);
    EXPECT_FALSE(view->OnVScroll(SB_LINEUP, 0, ctrl.GetScrollBarCtrl(SB_VERT)));
    EXPECT_TRUE(view->OnVScroll(SB_LINEDOWN, 0, ctrl.GetScrollBarCtrl(SB_VERT)));
    EXPECT_EQ(1, view->vertScrollPos);
    EXPECT_EQ(1, ctrl.GetScrollBarCtrl(SB_VERT)->GetScrollPos());
    EXPECT_TRUE(view->OnVScroll(SB_BOTTOM, 0, ctrl.GetScrollBarCtrl(SB_VERT)));
    EXPECT_EQ(24 - nPage, view->vertScrollPos);
    EXPECT_FALSE(view->OnVScroll(SB_PAGEDOWN, 0, ctrl.GetScrollBarCtrl(SB_VERT)));
    EXPECT_TRUE(view->OnVScroll(SB_THUMBTRACK, 2, ctrl.GetScrollBarCtrl(SB_VERT)));
    EXPECT_EQ(2, view->vertScrollPos);
    EXPECT_EQ(2, view->GetFirstVisibleRow());
    EXPECT_FALSE(view->OnVScroll(SB_ENDSCROLL, 0, ctrl.GetScrollBarCtrl(SB_VERT)));
}

TEST_F(PlannerViewDayTest, CaptionPicturesFollowTheLocaleAndFlags)
{
    view->planner = &ctrl;
    CStringArray formats;
    view->GetCaptionFormatStrings(formats);
    ASSERT_EQ(4, formats.GetSize());
    EXPECT_EQ(CString(L"dddd d MMMM"), formats[0]);
    FakeLocale()[LOCALE_SDATE] = L".";
    view->GetCaptionFormatStrings(formats);
    EXPECT_EQ(CString(L"d.M"), formats[3]);
    FakeLocale()[LOCALE_IDATE] = L"0";
    view->GetCaptionFormatStrings(formats);
    EXPECT_EQ(CString(L"dddd MMMM d"), formats[0]);
    EXPECT_EQ(CString(L"M.d"), formats[3]);
    ctrl.m_dwDrawFlags = 0x800;
    view->GetCaptionFormatStrings(formats);
    ASSERT_EQ(3, formats.GetSize());
    EXPECT_EQ(CString(L"d\ndddd"), formats[0]);
    view->planner = nullptr;
}

TEST_F(PlannerViewDayTest, RowsOfDatesAndDatesOfPoints)
{
    view->date = Day(4);
    CreateAndInstall(400, 600);
    view->SetDateInterval(Day(4), Day(5, 23, 59, 59));
    const int rh = view->rowHeight;
    const CRect& area = view->rectClient;
    const CRect column = view->dayRects[1];
    EXPECT_EQ(CRect(column.left, column.top + 10 * rh, column.right, column.top + 11 * rh),
              view->GetRectFromDate(Day(5, 10, 30)));
    EXPECT_TRUE(view->GetRectFromDate(Day(6, 10)).IsRectEmpty());

    EXPECT_EQ(Day(4, 3), view->GetDateFromPoint(CPoint(area.left + 2, area.top + 3 * rh + 1)));
    EXPECT_EQ(Day(5, 23), view->GetDateFromPoint(CPoint(area.right - 1, area.bottom - 1)));
    EXPECT_EQ(Day(5), view->GetDateFromPoint(CPoint(column.left + 1, area.top - 5)));  // the bands: the date
    // In the time bar: the time on the view's current day.
    view->date = Day(5);
    EXPECT_EQ(Day(5, 2), view->GetDateFromPoint(CPoint(2, area.top + 2 * rh + 1)));
}

TEST_F(PlannerViewDayTest, SelectionSnapsToRows)
{
    CreateAndInstall(400, 600);
    ctrl.m_TimeDelta = 1;  // 30 minutes
    view->dateStart = Day(4);
    view->dateEnd = Day(6, 23, 59, 59);
    view->AdjustLayout(FALSE);
    const struct { COleDateTime a, b, selStart, selEnd; } cases[] = {
        {Day(5, 10), Day(5, 10), Day(5, 10), Day(5, 10, 29, 59)},
        {Day(5, 10, 10), Day(5, 10, 10), Day(5, 10, 10), Day(5, 10, 39, 59)},
        {Day(5, 11, 29, 59), Day(5, 10), Day(5, 11, 29, 59), Day(5, 10)},
        // Equal ends off a row start: the row runs on into the next hour.
        {Day(5, 10, 40), Day(5, 10, 40), Day(5, 10, 40), Day(5, 11, 9, 59)},
        {Day(5, 10, 5, 59), Day(5, 10, 5, 59), Day(5, 9, 36), Day(5, 10, 5, 59)},
        {Day(5, 10, 40), Day(5, 12, 5), Day(5, 10, 30), Day(5, 12, 29, 59)},
    };
    for (const auto& c : cases) {
        view->SetSelection(c.a, c.b, FALSE);
        EXPECT_EQ(c.selStart, view->selStart);
        EXPECT_EQ(c.selEnd, view->selEnd);
    }
    EXPECT_TRUE(view->IsDateInSelection(Day(5, 10, 30)));
    EXPECT_TRUE(view->IsDateInSelection(Day(5, 11, 30)));
    EXPECT_FALSE(view->IsDateInSelection(Day(5, 12, 30)));

    view->SetSelection(Day(4), Day(5, 23, 59, 59), FALSE);
    EXPECT_TRUE(view->IsWholeDaySelected(0));
    EXPECT_TRUE(view->IsWholeDaySelected(1));
    EXPECT_FALSE(view->IsWholeDaySelected(2));
    EXPECT_EQ(COleDateTimeSpan(0, 0, 30, 0), view->GetMinimumSpan());

    // Unbound, the view keeps its selection.
    view->OnDeactivate(&ctrl);
    view->SetSelection(Day(6, 9), Day(6, 9), FALSE);
    EXPECT_EQ(Day(4), view->selStart);
}

TEST_F(PlannerViewDayTest, DatesMoveTheRangeAndActivationSelectsTheWorkingStart)
{
    ctrl.m_dblFirstWorkingHour = 8.45;
    ctrl.m_TimeDelta = 1;
    CreateAndInstall(400, 600);
    EXPECT_EQ(Day(5), view->dateStart);
    EXPECT_EQ(Day(5, 23, 59, 59), view->dateEnd);
    EXPECT_EQ(Day(5, 8, 30), view->selStart);
    EXPECT_EQ(Day(5, 8, 59, 59), view->selEnd);

    view->SetDateInterval(Day(4), Day(6, 23, 59, 59));
    view->SetDate(Day(10, 15));
    EXPECT_EQ(Day(10), view->dateStart);
    EXPECT_EQ(Day(12, 23, 59, 59), view->dateEnd);
    EXPECT_EQ(3, static_cast<int>(view->dayRects.GetSize()));

    // The range follows the current day one day at a time.
    view->date = Day(14);
    EXPECT_EQ(Day(11), view->CalculateDateStart(Day(1)));
    view->date = Day(2);
    EXPECT_EQ(Day(9), view->CalculateDateStart(Day(1)));
    view->date = Day(11);
    EXPECT_EQ(Day(10), view->CalculateDateStart(Day(1)));
    EXPECT_EQ(Day(11), view->GetNextDateStart());
    EXPECT_EQ(Day(9), view->GetPrevDateStart());
}

// An interval given end first shows the same days, where it left the view
// at minus one day and its layout threw.
TEST_F(PlannerViewDayTest, AnIntervalGivenEndFirstShowsTheSameDays)
{
    view->date = Day(4);
    CreateAndInstall(400, 600);
    view->SetDateInterval(Day(6, 23, 59, 59), Day(4));
    EXPECT_EQ(Day(4), view->dateStart);
    EXPECT_EQ(Day(6, 23, 59, 59), view->dateEnd);
    ASSERT_EQ(3, view->GetViewDuration());
    view->AdjustLayout(FALSE);
    EXPECT_EQ(3, static_cast<int>(view->dayRects.GetSize()));

    ctrl.SetDateInterval(Day(5, 23, 59, 59), Day(4), FALSE);
    ASSERT_NE(nullptr, ctrl.GetCurrentView());
    EXPECT_EQ(Day(4), ctrl.GetCurrentView()->dateStart);
    EXPECT_EQ(2, ctrl.GetCurrentView()->GetViewDuration());
}

TEST_F(PlannerViewDayTest, TheCurrentTimeTimerRunsWhileNowIsShown)
{
    s_now = Day(5, 14, 30);
    CreateAndInstall(400, 600);
    EXPECT_TRUE(view->IsCurrentTimeVisible());
    EXPECT_TRUE(view->IsNowTimerRunning());

    // Past the last view hour of the shown day: the next tick stops it.
    ctrl.m_dblLastViewHour = 13.0;
    EXPECT_FALSE(view->IsCurrentTimeVisible());
    EXPECT_TRUE(view->OnTimer(CZaraPlannerViewDay::NowTimerID));
    EXPECT_FALSE(view->IsNowTimerRunning());
    EXPECT_FALSE(view->OnTimer(2005));

    // The next layout starts it again when now is shown.
    ctrl.m_dblLastViewHour = 23.0;
    view->AdjustLayout(FALSE);
    EXPECT_TRUE(view->IsNowTimerRunning());
    view->OnDeactivate(&ctrl);
    EXPECT_FALSE(view->IsNowTimerRunning());
}

}  // namespace planner_view_day_test_unit

namespace planner_view_day_test_unit {

namespace {

// A resource with a working day of its own.
class OwnHoursResource : public CZaraAppointmentResourceInfo {
public:
    CString GetResourceName() const override { return L"Room"; }
    COleDateTime GetWorkStart() const override { return COleDateTime(1899, 12, 30, 7, 25, 0); }
    COleDateTime GetWorkEnd() const override { return COleDateTime(1899, 12, 30, 15, 40, 0); }
};

}  // namespace

// The view answers the working day as its control does: raw the control's
// own hours, else those of the current resource, which has its own; the
// view's four keep them in the shown hours. Without a control every
// answer is 0.
TEST_F(PlannerViewDayTest, TheViewForwardsTheWorkingDayOfItsControl)
{
    ctrl.SetStorageClass(RUNTIME_CLASS(CZaraAppointmentMultiStorage), TRUE);
    CreateAndInstall(400, 600);
    auto* pStorage = static_cast<CZaraAppointmentMultiStorage*>(ctrl.GetStorage());
    ASSERT_TRUE(pStorage->AddResource(1, new CZaraAppointmentStorage,
                                      new OwnHoursResource, TRUE));
    ASSERT_TRUE(ctrl.SetCurrentResourceID(1, FALSE));
    ctrl.m_dblFirstWorkingHour = 8.30;
    ctrl.m_dblLastWorkingHour = 17.45;
    ctrl.m_dblFirstViewHour = 10.20;
    ctrl.m_dblLastViewHour = 12.05;
    DayView alone;

    typedef int (*Ask)(const CZaraPlannerViewDay&);
    const struct {
        const char* pszCase;
        Ask ask;
        int nExpected;
    } cases[] = {
        {"first hour, raw", [](const CZaraPlannerViewDay& v) { return v.GetFirstWorkingHour(TRUE); }, 8},
        {"first minute, raw", [](const CZaraPlannerViewDay& v) { return v.GetFirstWorkingMinute(TRUE); }, 30},
        {"last hour, raw", [](const CZaraPlannerViewDay& v) { return v.GetLastWorkingHour(TRUE); }, 17},
        {"last minute, raw", [](const CZaraPlannerViewDay& v) { return v.GetLastWorkingMinute(TRUE); }, 45},
        {"first hour", [](const CZaraPlannerViewDay& v) { return v.GetFirstWorkingHour(FALSE); }, 7},
        {"first minute", [](const CZaraPlannerViewDay& v) { return v.GetFirstWorkingMinute(FALSE); }, 25},
        {"last hour", [](const CZaraPlannerViewDay& v) { return v.GetLastWorkingHour(FALSE); }, 15},
        {"last minute", [](const CZaraPlannerViewDay& v) { return v.GetLastWorkingMinute(FALSE); }, 40},
        {"first shown hour", [](const CZaraPlannerViewDay& v) { return v.GetFirstViewWorkingHour(); }, 10},
        {"first shown minute", [](const CZaraPlannerViewDay& v) { return v.GetFirstViewWorkingMinute(); }, 20},
        {"last shown hour", [](const CZaraPlannerViewDay& v) { return v.GetLastViewWorkingHour(); }, 13},
        {"last shown minute", [](const CZaraPlannerViewDay& v) { return v.GetLastViewWorkingMinute(); }, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        EXPECT_EQ(c.nExpected, c.ask(*view));
        EXPECT_EQ(0, c.ask(alone));
    }
}

}  // namespace planner_view_day_test_unit
