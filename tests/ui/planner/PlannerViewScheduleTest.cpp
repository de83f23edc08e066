// The timeline: rows, bands and geometry, bars placed and stacked in their
// rows, the grid and time scale painted (pixels read from DIBs), and keys,
// clicks and resizing.
#include "CZaraAppointment.h"
#include "CZaraAppointmentMultiStorage.h"
#include "CZaraAppointmentResourceInfo.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerViewMonth.h"
#include "CZaraPlannerViewSchedule.h"
#include "CZaraPlannerViewWeek.h"
#include "CZaraVisualManagerVS2012.h"
#include "DayViewFixture.h"
#include "PlannerOwner.h"
#include "PlannerTestSupport.h"
#include "TestPlannerCtrl.h"
#include "ZaraLookPlannerTable.h"
#include "ZaraPlannerDates.h"
#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <functional>
#include <memory>
#include <set>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_view_schedule_test_unit {

namespace {

using day_view_test::Day;

const COLORREF kPaper = RGB(0, 160, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrey = RGB(128, 128, 128);

class Room : public CZaraAppointmentResourceInfo {
public:
    explicit Room(LPCWSTR lpszName) : m_strName(lpszName) {}
    CString GetResourceName() const override { return m_strName; }
    COleDateTime GetWorkStart() const override { return COleDateTime(); }
    COleDateTime GetWorkEnd() const override { return COleDateTime(); }
    CString m_strName;
};

class PlannerViewScheduleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_locale.Use24Hour(true);
        day_view_test::Now() = COleDateTime(2020, 1, 1, 12, 0, 0);
        CZaraPlannerViewDay::SetNowReader(day_view_test::ReadNow);
        day_view_test::ShiftHeld() = FALSE;
        CZaraPlannerView::s_pfnGetKeyState = day_view_test::FakeKeyState;
        ASSERT_TRUE(owner.Create());
        ctrl.m_bDrawFlagsFromVisualManager = FALSE;
    }
    void TearDown() override
    {
        ctrl.DestroyWindow();
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
        CZaraPlannerViewDay::SetNowReader(nullptr);
        CZaraPlannerView::s_pfnGetKeyState = ::GetKeyState;
    }
    // The control, of a size, with a multi-resource storage holding rooms.
    void Create(int cx, int cy, int nRooms)
    {
        if (nRooms > 0)
            ctrl.SetStorageClass(RUNTIME_CLASS(CZaraAppointmentMultiStorage), TRUE);
        ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &owner, 7));
        for (int i = 1; i <= nRooms; i++) {
            CString strName;
            strName.Format(L"Room %d", i);
            ASSERT_TRUE(Storage()->AddResource(i, new CZaraAppointmentStorage, new Room(strName), TRUE));
        }
        ctrl.SetTypeValue(DARO_PLANNER_TYPE_SCHEDULE);
        view = new CZaraPlannerViewSchedule;
        view->date = Day(4);
        ctrl.Install(view);
        if (nRooms > 0) {
            ASSERT_TRUE(ctrl.SetCurrentResourceID(1, FALSE));
        }
    }
    CZaraAppointmentMultiStorage* Storage() { return static_cast<CZaraAppointmentMultiStorage*>(ctrl.GetStorage()); }
    void Show(int nDays)
    {
        view->SetDateInterval(Day(4), Day(3 + nDays) + COleDateTimeSpan(0, 23, 59, 59));
        ctrl.QueryAppointments();
        view->AdjustLayout(FALSE);
    }
    CZaraAppointment* Add(const COleDateTime& start, const COleDateTime& finish, UINT nResource = 0,
                          BOOL bAllDay = FALSE)
    {
        auto* pApp = new CZaraAppointment;
        pApp->SetAllDay(bAllDay);
        pApp->SetInterval(start, finish);
        pApp->SetResourceID(nResource);
        ctrl.GetStorage()->Add(pApp);
        return pApp;
    }
    const CRect& Cell(int nRow, int nDay) const { return view->GetResources()[nRow].m_arCells[nDay]; }
    CRect Bar(CZaraAppointment* pApp) const { return pApp->GetRectDraw(COleDateTime()); }

    FakeLocaleScope m_locale;
    PlannerOwner owner;
    TestPlannerCtrl ctrl;
    CZaraPlannerViewSchedule* view = nullptr;
};

}  // namespace

TEST_F(PlannerViewScheduleTest, WithoutResourcesTheDaysFillTheViewUnderTwoBands)
{
    Create(900, 400, 0);
    Show(1);
    const int rh = view->rowHeight;
    const int w = view->GetColumnWidth();
    EXPECT_TRUE(view->GetResourcesRect().IsRectEmpty());
    EXPECT_TRUE(view->GetResources().IsEmpty());
    EXPECT_EQ(0, view->rectClient.left);
    EXPECT_EQ(rh, view->GetCaptionHeight());
    EXPECT_EQ(CRect(0, rh, view->GetTimeBarRect().right, 4 * rh), view->GetTimeBarRect());
    EXPECT_EQ(4 * rh, view->rectClient.top);
    // A narrow window: columns never below three lines, so it scrolls.
    EXPECT_EQ(3 * rh, w);
    EXPECT_EQ(24 * w - 1, view->horzScrollMax);
    EXPECT_EQ(view->rectClient.Width(), view->horzScrollPage);
    EXPECT_EQ(CRect(0, view->rectClient.top, 24 * w, view->rectClient.bottom), view->dayRects[0]);

    EXPECT_EQ(Day(4, 10), view->GetDateFromPoint(CPoint(10 * w + 5, view->rectClient.top + 5)));
    EXPECT_EQ(Day(4), view->GetDateFromPoint(CPoint(10 * w + 5, 2)));
    view->horzScrollPos = 2 * w;
    EXPECT_EQ(Day(4, 12), view->GetDateFromPoint(CPoint(10 * w + 5, view->rectClient.top + 5)));
    EXPECT_EQ(8 * w, view->GetRectFromDate(Day(4, 10)).left);
    EXPECT_EQ(w, view->GetRectFromDate(Day(4, 10)).Width());
    EXPECT_TRUE(view->GetRectFromDate(Day(5, 10)).IsRectEmpty());
    view->horzScrollPos = 0;
    ctrl.m_dblFirstViewHour = 8;
    ctrl.m_dblLastViewHour = 17;
    EXPECT_EQ(2 * w, view->GetRectFromDate(Day(4, 10)).left);
    EXPECT_TRUE(view->GetRectFromDate(Day(4, 7)).IsRectEmpty());
    EXPECT_TRUE(view->GetRectFromDate(Day(4, 18)).IsRectEmpty());
    EXPECT_EQ(CString(L"Schedule View"), view->GetViewName());
}

TEST_F(PlannerViewScheduleTest, CaptionBandAndFormatsFollowTheDrawFlags)
{
    Create(900, 400, 0);
    ctrl.m_dwDrawFlags = 0x800000 | 0x4000000;
    Show(1);
    const int rh = view->rowHeight;
    EXPECT_EQ(rh + rh * 5 / 4, view->GetCaptionHeight());
    CStringArray formats;
    view->GetCaptionFormatStrings(formats);
    EXPECT_EQ(CString(L"d\ndddd"), formats[0]);
    ctrl.m_dwDrawFlags = 0x800;
    view->GetCaptionFormatStrings(formats);
    ASSERT_EQ(3, formats.GetSize());
    EXPECT_EQ(CString(L"d dddd"), formats[0]);
    EXPECT_EQ(CString(L"d"), formats[2]);
}

TEST_F(PlannerViewScheduleTest, ResourcesAreRowsNamedInAColumnAtTheLeft)
{
    Create(900, 300, 3);
    Show(2);
    const int rh = view->rowHeight;
    ASSERT_EQ(3, view->GetResources().GetSize());
    const CRect column = view->GetResourcesRect();
    EXPECT_EQ(CRect(0, 0, 900 / 7, column.bottom), CRect(column.left, column.top, column.right, column.bottom));
    EXPECT_EQ(column.right, view->rectClient.left);
    EXPECT_EQ(0, view->GetRect().left);
    EXPECT_TRUE(view->GetDateFromPoint(CPoint(10, view->rectClient.top + 5)).GetStatus() == COleDateTime::valid);
    EXPECT_TRUE(zara::planner::IsZeroDate(view->GetDateFromPoint(CPoint(10, view->rectClient.top + 5))));
    // A low window: rows of four lines, and the rows scroll.
    for (int j = 0; j < 3; j++) {
        EXPECT_EQ(4 * rh, Cell(j, 1).Height());
        EXPECT_EQ(view->dayRects[1].left, Cell(j, 1).left);
    }
    EXPECT_EQ(Cell(2, 0).bottom - view->rectClient.top - 1, view->vertScrollMax);
    EXPECT_EQ(view->rectClient.Height(), view->vertScrollPage);
    // Rows by point, scrolled.
    EXPECT_EQ(2u, view->GetResourceFromPoint(CPoint(300, Cell(1, 0).top + 2)));
    view->vertScrollPos = 4 * rh;
    EXPECT_EQ(3u, view->GetResourceFromPoint(CPoint(300, Cell(1, 0).top + 2)));
    EXPECT_EQ(CZaraPlannerView::HitResourceCaption, view->HitTestArea(CPoint(10, view->rectClient.top + 5)));
    EXPECT_EQ(CZaraPlannerView::HitTimeBar, view->HitTestArea(CPoint(300, view->GetTimeBarRect().top + 2)));
    EXPECT_EQ(CZaraPlannerView::HitHeader, view->HitTestArea(CPoint(300, 2)));
    EXPECT_EQ(CZaraPlannerView::HitClientArea, view->HitTestArea(CPoint(300, view->rectClient.top + 5)));
    ASSERT_TRUE(ctrl.SetCurrentResourceID(2, FALSE));
    EXPECT_EQ(CString(L"Room 2. Schedule View"), view->GetViewName());
}

TEST_F(PlannerViewScheduleTest, TwoRowsInATallWindowShareItsHeight)
{
    Create(900, 900, 2);
    Show(1);
    const CRect day = view->dayRects[0];
    const int h = zara::planner::RoundToInt(day.Height() / 2.0);
    EXPECT_EQ(CRect(day.left, day.top, day.right, day.top + h), Cell(0, 0));
    EXPECT_EQ(CRect(day.left, day.top + h, day.right, day.bottom), Cell(1, 0));
    EXPECT_EQ(0, view->vertScrollMax);
}

TEST_F(PlannerViewScheduleTest, BarsFollowTheirTimesAndStackWhereTheyMeet)
{
    Create(900, 600, 2);
    ctrl.m_TimeDelta = 1;  // 30 minutes
    ctrl.m_dblFirstViewHour = 8;
    ctrl.m_dblLastViewHour = 19;
    CZaraAppointment* pTen = Add(Day(4, 10), Day(4, 11), 1);
    CZaraAppointment* pEarly = Add(Day(4, 6), Day(4, 9), 1);
    CZaraAppointment* pLate = Add(Day(4, 19), Day(4, 22), 2);
    CZaraAppointment* pZero = Add(Day(5, 12), Day(5, 12), 2);
    CZaraAppointment* pLong = Add(Day(4, 16), Day(6, 10), 2);
    Show(3);
    const int w = view->GetColumnWidth();
    const int rh = view->rowHeight;
    const CRect c0 = Cell(0, 0);
    // 10:00 is four columns after 8:00.
    EXPECT_EQ(CRect(c0.left + 4 * w, c0.top + 1, c0.left + 6 * w, c0.top + rh), Bar(pTen));
    // Before the first view hour: from the cell's left; stacked under 10:00?
    EXPECT_EQ(c0.left, Bar(pEarly).left);
    EXPECT_EQ(c0.left + 2 * w, Bar(pEarly).right);
    const CRect c1 = Cell(1, 0);
    EXPECT_EQ(c1.right, Bar(pLate).right);
    // Zero length: the narrowest bar.
    EXPECT_EQ(DpiScaleValue(3), Bar(pZero).Width());
    // Over three days: one bar from its start to its finish.
    EXPECT_EQ(c1.left + 16 * w, Bar(pLong).left);
    EXPECT_EQ(Cell(1, 2).left + 4 * w, Bar(pLong).right);
    // In start order: the long bar keeps the first line; the late one meets
    // it on Monday evening and the zero-length one on Tuesday: both go down.
    EXPECT_EQ(c1.top + 1, Bar(pLong).top);
    EXPECT_EQ(c1.top + 1 + rh, Bar(pLate).top);
    EXPECT_EQ(c1.top + 1 + rh, Bar(pZero).top);
    EXPECT_EQ(c0.top + 1, Bar(pTen).top);
    EXPECT_EQ(c0.top + 1, Bar(pEarly).top);
}

TEST_F(PlannerViewScheduleTest, ThreeOverlappingBarsStackALineApart)
{
    Create(900, 600, 0);
    CZaraAppointment* pA = Add(Day(4, 10), Day(4, 12));
    CZaraAppointment* pB = Add(Day(4, 11), Day(4, 13));
    CZaraAppointment* pC = Add(Day(4, 11), Day(4, 14));
    CZaraAppointment* pD = Add(Day(4, 13), Day(4, 15));
    Show(1);
    const int rh = view->rowHeight;
    const int nTop = view->dayRects[0].top + 1;
    // In start order, the longer first at the same start: A, C, B, D.
    EXPECT_EQ(nTop, Bar(pA).top);
    EXPECT_EQ(nTop + rh, Bar(pC).top);
    EXPECT_EQ(nTop + 2 * rh, Bar(pB).top);
    // D meets C and B only, which went down: it keeps the first line.
    EXPECT_EQ(nTop, Bar(pD).top);
    // Every bar shows in the single row.
    for (CZaraAppointment* pApp : {pA, pB, pC, pD})
        EXPECT_TRUE(pApp->IsVisibleDraw(Day(4)));
}

TEST_F(PlannerViewScheduleTest, GridShowsWorkingTimeTheWeekendAndTheSelectionOfTheCurrentRow)
{
    Create(900, 600, 2);
    ctrl.m_dblFirstViewHour = 8;
    ctrl.m_dblLastViewHour = 19;
    // Friday 8 and Saturday 9 March.
    view->SetDateInterval(Day(8), Day(9, 23, 59, 59));
    view->AdjustLayout(FALSE);
    view->SetSelection(Day(8, 12), Day(8, 12, 59, 59), FALSE);
    DibCanvas canvas(900, 600, kPaper);
    view->OnDrawClient(canvas.DC(), view->rectClient);
    const int w = view->GetColumnWidth();
    // The slot of an hour in a row of a day, inside its lines.
    auto slot = [&](int nRow, int nDay, int nHour) {
        const CRect cell = Cell(nRow, nDay);
        const int x = cell.left + (nHour - 8) * w - view->horzScrollPos;
        return CRect(x + 2, cell.top + 2, x + w - 1, cell.top + 20);
    };
    view->horzScrollPos = 0;
    EXPECT_GT(canvas.Count(slot(0, 0, 10), kWhite), 10);
    EXPECT_EQ(0, canvas.Count(slot(0, 0, 10), kGrey));
    EXPECT_GT(canvas.Count(slot(1, 0, 8), kGrey), 10);
    const CRect selected = slot(0, 0, 12);
    EXPECT_EQ(selected.Width() * selected.Height(), canvas.Count(selected, g_globalData.m_clrHilite));
    EXPECT_EQ(0, canvas.Count(slot(1, 0, 12), g_globalData.m_clrHilite));
    // Saturday, scrolled into view: no working time.
    view->horzScrollPos = view->dayRects[1].left - view->rectClient.left;
    DibCanvas weekend(900, 600, kPaper);
    view->OnDrawClient(weekend.DC(), view->rectClient);
    EXPECT_EQ(0, weekend.Count(slot(0, 1, 10), kWhite));
    EXPECT_GT(weekend.Count(slot(0, 1, 10), kGrey), 10);
}

TEST_F(PlannerViewScheduleTest, BarsAndDurationStripsArePainted)
{
    Create(900, 600, 0);
    CZaraAppointment* pApp = Add(Day(4, 2), Day(4, 5));
    pApp->SetBackgroundColor(RGB(0, 0, 200));
    pApp->SetDurationColor(RGB(200, 0, 0));
    Show(1);
    DibCanvas canvas(900, 600, kPaper);
    view->OnPaint(canvas.DC(), CRect(0, 0, 900, 600));
    const CRect bar = Bar(pApp);
    ASSERT_FALSE(bar.IsRectEmpty());
    // An unselected bar is five pixels narrower at each end.
    const int y = bar.top + bar.Height() / 2;
    EXPECT_NE(RGB(0, 0, 200), canvas.At(bar.left + 2, y));
    EXPECT_EQ(RGB(0, 0, 200), canvas.At(bar.right - 10, y));
    EXPECT_NE(RGB(0, 0, 200), canvas.At(bar.right - 2, y));
    // Its duration strip lies in the lower half of the time scale.
    const CRect band = view->GetTimeBarRect();
    const int yStrip = band.bottom - band.Height() / 4;
    EXPECT_EQ(RGB(200, 0, 0), canvas.At(bar.CenterPoint().x, yStrip));
    EXPECT_NE(RGB(200, 0, 0), canvas.At(bar.CenterPoint().x, band.top + 2));
    EXPECT_NE(RGB(200, 0, 0), canvas.At(bar.right + 5, yStrip));
}

// The flat look keeps the day-cell marks the week and month views hand it
// cell by cell. Those views clear them after their last cell: a timeline
// drawn next looks as it does when drawn first, with none of their cells
// left selected over its hours.
TEST_F(PlannerViewScheduleTest, AWeekOrMonthWithItsLastDaySelectedLeavesTheFlatLooksGridAlone)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManagerVS2012));
    const ScopedRestore look([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    CZaraVisualManager::GetInstance()->OnUpdateSystemColors();
    Create(900, 600, 0);
    Show(2);
    DibCanvas first(900, 600, kPaper);
    view->OnDrawClient(first.DC(), view->rectClient);

    const struct {
        const char* name;
        std::function<CZaraPlannerView*()> make;
    } cases[] = {
        {"week", [] { return new CZaraPlannerViewWeek; }},
        {"month", [] { return new CZaraPlannerViewMonth; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CZaraPlannerView> pOther(c.make());
        pOther->date = Day(4);
        pOther->OnActivate(&ctrl, nullptr);
        pOther->SetDate(Day(5));
        const COleDateTime last = zara::planner::DateOnly(pOther->dateEnd);
        pOther->SetSelection(last, last, FALSE);
        DibCanvas other(900, 600, kPaper);
        pOther->OnPaint(other.DC(), pOther->rectClient);
        pOther->OnDeactivate(&ctrl);

        DibCanvas next(900, 600, kPaper);
        view->OnDrawClient(next.DC(), view->rectClient);
        int nDifferent = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 900; ++x)
                nDifferent += first.At(x, y) != next.At(x, y) ? 1 : 0;
        EXPECT_EQ(0, nDifferent);
    }
}

TEST_F(PlannerViewScheduleTest, TheCurrentTimeIsMarkedOnTheScaleWhileItShows)
{
    Create(900, 600, 0);
    day_view_test::Now() = Day(4, 2, 30);
    Show(1);
    EXPECT_TRUE(view->IsCurrentTimeVisible());
    EXPECT_TRUE(view->IsNowTimerRunning());
    view->OnTimer(CZaraPlannerViewDay::NowTimerID);
    const CRect band = view->GetTimeBarRect();
    DibCanvas with(900, 600, kPaper);
    with.DC()->SetBkMode(TRANSPARENT);
    view->OnDrawTimeBar(with.DC(), band, TRUE);
    DibCanvas without(900, 600, kPaper);
    without.DC()->SetBkMode(TRANSPARENT);
    view->OnDrawTimeBar(without.DC(), band, FALSE);
    const int w = view->GetColumnWidth();
    const int x = static_cast<int>(2.5 * w) + 1;
    int nDiffer = 0;
    for (int px = x - view->rowHeight; px <= x; px++)
        nDiffer += with.At(px, band.top + 3) != without.At(px, band.top + 3) ? 1 : 0;
    EXPECT_GT(nDiffer, 0);
    // Far right of the marker both are alike.
    EXPECT_EQ(with.At(x + 2 * w + 3, band.top + 3), without.At(x + 2 * w + 3, band.top + 3));
    // Out of view: no marker.
    day_view_test::Now() = Day(5, 2, 30);
    EXPECT_FALSE(view->IsCurrentTimeVisible());
}

TEST_F(PlannerViewScheduleTest, ArrowsStepAlongTheSlotsAndAcrossDays)
{
    Create(900, 600, 0);
    ctrl.m_dblFirstViewHour = 8;
    ctrl.m_dblLastViewHour = 17;
    Show(2);
    view->SetSelection(Day(4, 17), Day(4, 17, 59, 59), FALSE);
    EXPECT_TRUE(view->OnKeyDown(VK_RIGHT, 1, 0));
    EXPECT_EQ(Day(5, 8), view->selStart);
    EXPECT_EQ(Day(5), view->date);
    EXPECT_TRUE(view->OnKeyDown(VK_LEFT, 1, 0));
    EXPECT_EQ(Day(4, 17), view->selStart);
    // Shift keeps the start.
    day_view_test::ShiftHeld() = TRUE;
    EXPECT_TRUE(view->OnKeyDown(VK_LEFT, 1, 0));
    day_view_test::ShiftHeld() = FALSE;
    EXPECT_EQ(Day(4, 17, 59, 59), std::max(view->selStart, view->selEnd));
    EXPECT_EQ(Day(4, 16), std::min(view->selStart, view->selEnd));
    // The last slot of the last day stays.
    view->SetSelection(Day(5, 17), Day(5, 17, 59, 59), FALSE);
    EXPECT_TRUE(view->OnKeyDown(VK_RIGHT, 1, 0));
    EXPECT_EQ(Day(5, 17), view->selStart);
    // Going right past the page scrolls.
    EXPECT_GT(view->horzScrollPos, 0);
    EXPECT_FALSE(view->OnKeyDown(VK_F2, 1, 0));
}

TEST_F(PlannerViewScheduleTest, UpAndDownMoveBetweenRowsAndTellTheOwner)
{
    Create(900, 900, 3);
    Show(1);
    owner.messages.clear();
    EXPECT_TRUE(view->OnKeyDown(VK_UP, 1, 0));  // the first row: nothing
    EXPECT_EQ(1u, view->GetCurrentResourceID());
    EXPECT_EQ(0, owner.Count(DARO_PLANNER_RESOURCEID_CHANGED));
    EXPECT_TRUE(view->OnKeyDown(VK_NEXT, 1, 0));  // a row, not a page
    EXPECT_EQ(2u, view->GetCurrentResourceID());
    EXPECT_EQ(1, owner.Count(DARO_PLANNER_RESOURCEID_CHANGED));
    EXPECT_TRUE(view->OnKeyDown(VK_DOWN, 1, 0));
    EXPECT_TRUE(view->OnKeyDown(VK_DOWN, 1, 0));
    EXPECT_EQ(3u, view->GetCurrentResourceID());
    EXPECT_EQ(2, owner.Count(DARO_PLANNER_RESOURCEID_CHANGED));
}

TEST_F(PlannerViewScheduleTest, AClickOnAResourceCaptionFirstClearsTheSelection)
{
    Create(900, 900, 2);
    CZaraAppointment* pApp = Add(Day(4, 2), Day(4, 3), 1);
    Show(1);
    ctrl.SelectAppointment(pApp, TRUE, FALSE);
    ASSERT_FALSE(ctrl.GetSelectedAppointments().IsEmpty());
    owner.messages.clear();
    const CPoint caption(10, Cell(1, 0).top + 5);
    EXPECT_TRUE(view->OnLButtonDown(0, caption));
    EXPECT_TRUE(ctrl.GetSelectedAppointments().IsEmpty());
    EXPECT_EQ(1u, view->GetCurrentResourceID());
    EXPECT_EQ(0, owner.Count(DARO_PLANNER_RESOURCEID_CHANGED));
    EXPECT_TRUE(view->OnLButtonDown(0, caption));
    EXPECT_EQ(2u, view->GetCurrentResourceID());
    EXPECT_EQ(1, owner.Count(DARO_PLANNER_RESOURCEID_CHANGED));
}

TEST_F(PlannerViewScheduleTest, ResizingABarKeepsItsEndsInOrder)
{
    Create(900, 600, 0);
    CZaraAppointment* pApp = Add(Day(4, 4), Day(4, 6));
    Show(1);
    const int w = view->GetColumnWidth();
    const int y = Bar(pApp).CenterPoint().y;
    view->capturedAppointment = pApp;
    view->captureHitCode = CZaraPlannerView::HitAppointmentRight;
    ctrl.SetCaptured(TRUE);
    // The right end dragged left of the start stops at the start.
    view->OnMouseMove(0, CPoint(w + 3, y));
    EXPECT_EQ(Day(4, 4), pApp->GetFinish());
    view->OnMouseMove(0, CPoint(8 * w + 3, y));
    EXPECT_EQ(Day(4, 9), pApp->GetFinish());
    EXPECT_TRUE(view->captureChanged);
    // The left end dragged past the finish stops at the finish.
    view->captureHitCode = CZaraPlannerView::HitAppointmentLeft;
    view->OnMouseMove(0, CPoint(12 * w + 3, y));
    EXPECT_EQ(Day(4, 9), pApp->GetStart());
    view->OnMouseMove(0, CPoint(3 * w + 3, y));
    EXPECT_EQ(Day(4, 3), pApp->GetStart());
    EXPECT_EQ(3 * w, Bar(pApp).left);
    view->capturedAppointment = nullptr;
    view->captureChanged = FALSE;
    ctrl.SetCaptured(FALSE);
}

TEST_F(PlannerViewScheduleTest, TheLooksKnowTheTimeline)
{
    Create(900, 600, 0);
    const zara::LookPlannerTable& table = zara::LookPlanner();
    ASSERT_NE(nullptr, table.pfnIsViewKind);
    EXPECT_TRUE(table.pfnIsViewKind(view, zara::PlannerViewSchedule));
    EXPECT_FALSE(table.pfnIsViewKind(view, zara::PlannerViewMonth));
    EXPECT_EQ(2, view->GetSortMode());
    EXPECT_TRUE(view->HasScrollBar(SB_HORZ));
    EXPECT_FALSE(view->IsHeaderScrollBarEnabled());
}

namespace {

// A control that answers a view of the wrong class for one type.
class WrongViewCtrl : public CZaraPlannerManagerCtrl {
public:
    int nWrongType = -1;
    CZaraPlannerView* CreateView(int nType) override
    {
        if (nType == nWrongType)
            return CZaraPlannerManagerCtrl::CreateView(DARO_PLANNER_TYPE_DAY);
        return CZaraPlannerManagerCtrl::CreateView(nType);
    }
};

}  // namespace

TEST_F(PlannerViewScheduleTest, TheWindowMakesAViewOfEachTypeAndShowsToday)
{
    day_view_test::Now() = Day(6, 15, 20);
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 500), &owner, 7));
    const char* names[] = {"CZaraPlannerViewDay",   "CZaraPlannerViewWorkWeek", "CZaraPlannerViewWeek",
                           "CZaraPlannerViewMonth", "CZaraPlannerViewMulti",    "CZaraPlannerViewSchedule",
                           "CZaraPlannerViewWeekDays"};
    for (int nType = 0; nType < DARO_PLANNER_TYPE_COUNT; nType++) {
        ASSERT_NE(nullptr, ctrl.GetView(nType));
        EXPECT_STREQ(names[nType], ctrl.GetView(nType)->GetRuntimeClass()->m_lpszClassName);
    }
    EXPECT_EQ(nullptr, ctrl.CreateView(DARO_PLANNER_TYPE_COUNT));
    CZaraPlannerView* pDay = ctrl.GetView(DARO_PLANNER_TYPE_DAY);
    EXPECT_TRUE(pDay->IsActive());
    EXPECT_EQ(Day(6), pDay->dateStart);
    // The working day starts at 9:00.
    EXPECT_EQ(Day(6, 9), ctrl.GetSelectionStart());
    // The timeline shows the same day.
    ctrl.SetType(DARO_PLANNER_TYPE_SCHEDULE, FALSE);
    EXPECT_EQ(DARO_PLANNER_TYPE_SCHEDULE, ctrl.GetType());
    EXPECT_EQ(Day(6), ctrl.GetView(DARO_PLANNER_TYPE_SCHEDULE)->dateStart);
    EXPECT_GT(static_cast<CZaraPlannerViewSchedule*>(ctrl.GetView(DARO_PLANNER_TYPE_SCHEDULE))->GetColumnWidth(), 0);

    for (int nWrong : {DARO_PLANNER_TYPE_WEEK, DARO_PLANNER_TYPE_SCHEDULE}) {
        WrongViewCtrl wrong;
        wrong.nWrongType = nWrong;
        EXPECT_FALSE(wrong.Create(WS_CHILD, CRect(0, 0, 100, 100), &owner, 8));
        EXPECT_EQ(nullptr, wrong.GetView(DARO_PLANNER_TYPE_DAY));
    }
}

TEST_F(PlannerViewScheduleTest, HourlyModeDrawsNoColumnLinesOnlyTheDaysDoubleLine)
{
    Create(900, 400, 0);
    ctrl.m_TimeDelta = 3;  // 15 minutes, but the timeline shows hours
    ctrl.m_bScheduleHourlyTimeScale = TRUE;
    Show(2);
    EXPECT_TRUE(view->IsHourlyTimeScale());
    EXPECT_EQ(60, view->GetTimeDeltaMinutes());
    const int w = view->GetColumnWidth();
    EXPECT_EQ(std::max((view->rectClient.Width() - ::GetSystemMetrics(SM_CXVSCROLL)) / 48, view->rowHeight / 2), w);
    DibCanvas canvas(900, 400, kPaper);
    view->OnDrawClient(canvas.DC(), view->rectClient);
    const int y = view->rectClient.top + 10;
    // Between two night slots of the first day: the same fill across.
    EXPECT_EQ(canvas.At(2 * w - 2, y), canvas.At(2 * w, y));
    // The day's end: a double line in the separator colour.
    const int x = view->dayRects[0].right;
    if (x < 900) {
        EXPECT_NE(canvas.At(x - 3, y), canvas.At(x, y));
        EXPECT_EQ(canvas.At(x - 1, y), canvas.At(x, y));
    }
    ctrl.m_bScheduleHourlyTimeScale = FALSE;
    view->AdjustLayout(FALSE);
    EXPECT_EQ(3 * view->rowHeight, view->GetColumnWidth());
}

// A selection's end on a row's last second stands for the row that ends
// there, one row's length back; such a row need not lie on the grid (the
// day view leaves one when a selection's two ends are alike) and may start
// on the day before.
TEST_F(PlannerViewScheduleTest, ArrowsStepFromTheRowThatEndsTheSelection)
{
    Create(900, 600, 0);
    ctrl.m_bScheduleHourlyTimeScale = TRUE;  // hour rows, two days without scrolling
    ctrl.m_dblFirstViewHour = 0;
    ctrl.m_dblLastViewHour = 23;
    Show(2);
    const struct {
        const char* name;
        UINT nKey;
        COleDateTime selStart, selEnd;
        COleDateTime start;
    } cases[] = {
        {"right from 10:40", VK_RIGHT, Day(4, 10, 40), Day(4, 11, 39, 59), Day(4, 11, 40)},
        {"left from 10:40", VK_LEFT, Day(4, 10, 40), Day(4, 11, 39, 59), Day(4, 9, 40)},
        {"left from a row over midnight", VK_LEFT, Day(4, 23, 40), Day(5, 0, 39, 59), Day(4, 22, 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetSelection(c.selStart, c.selStart, FALSE);
        ASSERT_NEAR(c.selEnd.m_dt, view->selEnd.m_dt, 0.5 / (24 * 3600));
        EXPECT_TRUE(view->OnKeyDown(c.nKey, 1, 0));
        ASSERT_EQ(COleDateTime::valid, view->selStart.GetStatus());
        EXPECT_NEAR(c.start.m_dt, view->selStart.m_dt, 0.5 / (24 * 3600));
        EXPECT_EQ(zara::planner::DateOnly(c.start), view->date);
    }
}

// A point right of the last shown day stands for that day's last column,
// never for a time of the day after.
TEST_F(PlannerViewScheduleTest, APointPastTheLastDayGivesItsLastColumn)
{
    Create(900, 600, 0);
    const struct {
        const char* name;
        double dFirstHour, dLastHour;
        BOOL bHourly;
        COleDateTime below;
    } cases[] = {
        {"the whole day by hours", 0, 23, TRUE, Day(5, 23)},
        {"8 to 17 by hours", 8, 17, TRUE, Day(5, 17)},
        {"8 to 17 by half hours", 8, 17, FALSE, Day(5, 17, 30)},
    };
    ctrl.m_TimeDelta = 1;  // 30 minutes when not hourly
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl.m_dblFirstViewHour = c.dFirstHour;
        ctrl.m_dblLastViewHour = c.dLastHour;
        ctrl.m_bScheduleHourlyTimeScale = c.bHourly;
        view->horzScrollPos = 0;
        Show(2);
        ASSERT_EQ(2, view->dayRects.GetSize());
        const int x = view->dayRects[1].right + 5;
        EXPECT_EQ(c.below, view->GetDateFromPoint(CPoint(x, view->rectClient.top + 5)));
        EXPECT_EQ(Day(5), view->GetDateFromPoint(CPoint(x, 2)));
        // The far edge of the last day itself.
        EXPECT_EQ(c.below, view->GetDateFromPoint(CPoint(view->dayRects[1].right - 1, view->rectClient.top + 5)));
    }
}

// An arrow that crosses midnight lands on a slot the view shows: the next
// day's first view hour, or the day before's last slot.
TEST_F(PlannerViewScheduleTest, ArrowsOverMidnightLandOnShownSlots)
{
    Create(900, 600, 0);
    ctrl.m_TimeDelta = 1;  // 30 minutes
    const struct {
        double dFirstHour, dLastHour;
        UINT nKey;
        COleDateTime from, to;
    } cases[] = {
        {8, 23, VK_RIGHT, Day(4, 23, 30), Day(5, 8)},
        {0, 17, VK_LEFT, Day(5), Day(4, 17, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nKey);
        ctrl.m_dblFirstViewHour = c.dFirstHour;
        ctrl.m_dblLastViewHour = c.dLastHour;
        Show(3);
        view->SetSelection(c.from, c.from + COleDateTimeSpan(0, 0, 29, 59), FALSE);
        EXPECT_TRUE(view->OnKeyDown(c.nKey, 1, 0));
        EXPECT_NEAR(c.to.m_dt, view->selStart.m_dt, 0.5 / (24 * 3600));
        const COleDateTime slotEnd = c.to + COleDateTimeSpan(0, 0, 29, 59);
        EXPECT_NEAR(slotEnd.m_dt, view->selEnd.m_dt, 0.5 / (24 * 3600));
    }
}

// Switched to from the day view, whose storage queries one resource, the
// timeline shows the appointments of every resource in its rows.
TEST_F(PlannerViewScheduleTest, SwitchedToFromTheDayViewItShowsEveryResource)
{
    ctrl.SetStorageClass(RUNTIME_CLASS(CZaraAppointmentMultiStorage), TRUE);
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &owner, 7));
    for (UINT i = 1; i <= 2; i++)
        ASSERT_TRUE(Storage()->AddResource(i, new CZaraAppointmentStorage, new Room(L"Room"), TRUE));
    ctrl.SetType(DARO_PLANNER_TYPE_DAY, FALSE);
    ctrl.SetDate(Day(4), FALSE);
    CZaraAppointment* pFirst = Add(Day(4, 10), Day(4, 11), 1);
    CZaraAppointment* pSecond = Add(Day(4, 12), Day(4, 13), 2);

    ctrl.SetType(DARO_PLANNER_TYPE_SCHEDULE, FALSE);
    ctrl.QueryAppointments();
    std::vector<CZaraAppointment*> shown(ctrl.Query().GetData(), ctrl.Query().GetData() + ctrl.Query().GetSize());
    EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), pFirst));
    EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), pSecond));
}

}  // namespace planner_view_schedule_test_unit
