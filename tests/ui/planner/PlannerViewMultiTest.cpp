// The multi-resource day view: a cell per resource in every day column,
// the resource caption row, appointments in their resource's cells, each
// resource's working hours, and moving between resources by clicking; and
// what the looks read of the control's views: their kinds and rectangles.
#include "CZaraAppointment.h"
#include "CZaraAppointmentMultiStorage.h"
#include "CZaraAppointmentResourceInfo.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerViewMulti.h"
#include "CZaraVisualManagerVS2012.h"
#include "DayViewFixture.h"
#include "HeapCheck.h"
#include "PlannerOwner.h"
#include "PlannerTestSupport.h"
#include "TestPlannerCtrl.h"
#include "ZaraLookPlannerTable.h"
#include "ZaraPlannerDates.h"
#include "ZaraPlannerMessages.h"
#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <set>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_view_multi_test_unit {

namespace {

using day_view_test::Day;

// This is the background each full-size canvas starts with, so a pixel that still has this colour
// was left unpainted. The tests count it both to prove that a row was filled and to prove that it
// was not.
const COLORREF kPaper = RGB(0, 160, 0);

// A resource description with fixed answers. The fields are public so that a test can change a
// resource already held by the storage, as the renaming of "Room A" to "Hall" does.
class Room : public CZaraAppointmentResourceInfo {
public:
    Room(LPCWSTR lpszName, int nStart, int nEnd) : m_strName(lpszName), m_nStart(nStart), m_nEnd(nEnd) {}
    CString GetResourceName() const override { return m_strName; }
    // 30 December 1899 is day zero of COleDateTime, so the value is a bare time of day: hour 8 is
    // stored as 8/24 of a day. Hours must be 0 to 23, since 24 gives an invalid date.
    COleDateTime GetWorkStart() const override { return COleDateTime(1899, 12, 30, m_nStart, 0, 0); }
    COleDateTime GetWorkEnd() const override { return COleDateTime(1899, 12, 30, m_nEnd, 0, 0); }
    CString m_strName;
    int m_nStart;
    int m_nEnd;
};

// Holds a child control of 500 by 640 pixels over a multi-resource storage. A test adds its
// resources first and then calls Install, which creates the view over them; until then the view
// pointer is null, and Cell, Row and Show must not be used.
class PlannerViewMultiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_locale.Use24Hour(true);
        // The clock stands at noon on 1 January while the days shown begin on 4 March, so no shown
        // day is the current one and nothing depends on when the tests run.
        day_view_test::Now() = COleDateTime(2020, 1, 1, 12, 0, 0);
        CZaraPlannerViewDay::SetNowReader(day_view_test::ReadNow);
        // A failed ASSERT here ends SetUp and Google Test skips the test body, but TearDown still
        // runs, so TearDown has to cope with windows that were never created.
        ASSERT_TRUE(owner.Create());
        ctrl.m_bDrawFlagsFromVisualManager = FALSE;
        // This is what makes the unchecked cast in Storage() valid.
        ctrl.SetStorageClass(RUNTIME_CLASS(CZaraAppointmentMultiStorage), TRUE);
        ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 640), &owner, 7));
    }
    void TearDown() override
    {
        // The child goes before its owner, since destroying a parent window takes its children
        // with it.
        ctrl.DestroyWindow();
        owner.DestroyWindow();
        // Drops the temporary CWnd objects MFC made for window handles, which it otherwise frees
        // in idle processing.
        CWnd::DeleteTempMap();
        // The reader is set on the class, not on one view, so it would outlast this test if it
        // were not reset.
        CZaraPlannerViewDay::SetNowReader(nullptr);
    }
    CZaraAppointmentMultiStorage* Storage() { return static_cast<CZaraAppointmentMultiStorage*>(ctrl.GetStorage()); }
    void AddResource(UINT nID, CZaraAppointmentResourceInfo* pInfo)
    {
        // A failed ASSERT_TRUE returns from this helper only; the calling test goes on. A null
        // pInfo is allowed and gives a resource without a name or hours of its own.
        ASSERT_TRUE(Storage()->AddResource(nID, new CZaraAppointmentStorage, pInfo, TRUE));
    }
    // Installs the view over the resources added so far, showing days
    // from 4 March.
    void Install(int nDays)
    {
        view = new CZaraPlannerViewMulti;
        // The date is in place before the control takes the view, and the interval follows once
        // the view is installed.
        view->date = Day(4);
        ctrl.Install(view);
        Show(nDays);
    }
    // The interval ends one second before midnight so that the following day stays out of it:
    // Show(1) covers 4 March alone, and Show(2) runs to 5 March 23:59:59.
    void Show(int nDays) { view->SetDateInterval(Day(4), Day(3 + nDays) + COleDateTimeSpan(0, 23, 59, 59)); }
    CZaraAppointment* Add(UINT nResource, const COleDateTime& start, const COleDateTime& finish, BOOL bAllDay = FALSE)
    {
        auto* pApp = new CZaraAppointment;
        pApp->SetAllDay(bAllDay);
        pApp->SetInterval(start, finish);
        // The resource id is set before the storage receives the appointment, so the storage
        // already knows at Add which resource it belongs to.
        pApp->SetResourceID(nResource);
        ctrl.GetStorage()->Add(pApp);
        return pApp;
    }
    // nResource is a position in the view's list, which is in ascending id order, not an id. The
    // reference points into the view's own array, so copy the rectangle if a later update or
    // layout may change that array.
    const CRect& Cell(int nResource, int nDay) const { return view->GetResources()[nResource].m_arCells[nDay]; }
    // A time row of a resource's cell, right of the duration strip.
    CRect Row(int nResource, int nDay, int nHour) const
    {
        const CRect cell = Cell(nResource, nDay);
        const int rh = view->rowHeight;
        // One row stands for one hour, counted from the first visible one: with rows from 0
        // visible, hour 7 starts 7 * rh below the cell's top. The rectangle is then drawn in by a
        // few pixels, so that row lines and cell edges do not disturb the pixel counts.
        const int nTop = cell.top + (nHour - view->GetFirstVisibleRow()) * rh;
        return CRect(cell.left + DpiScaleValue(6) + 2, nTop + 1, cell.right - 1, nTop + rh - 2);
    }

    FakeLocaleScope m_locale;
    PlannerOwner owner;
    TestPlannerCtrl ctrl;
    CZaraPlannerViewMulti* view = nullptr;
};

}  // namespace

TEST_F(PlannerViewMultiTest, DayColumnsSplitIntoCellsPerResource)
{
    // The ids go in as 7, 3, 5, so the order 3, 5, 7 expected below cannot come from the order of
    // insertion.
    AddResource(7, new Room(L"Room B", 8, 16));
    AddResource(3, new Room(L"Room A", 8, 16));
    AddResource(5, nullptr);
    Install(2);
    const CZaraPlannerViewMulti::ResourceArray& resources = view->GetResources();
    ASSERT_EQ(3, resources.GetSize());
    // Ascending ids, names and hours from the resource descriptions.
    EXPECT_EQ(3u, resources[0].m_ResourceID);
    EXPECT_EQ(5u, resources[1].m_ResourceID);
    EXPECT_EQ(7u, resources[2].m_ResourceID);
    EXPECT_EQ(CString(L"Room A"), resources[0].m_strDescription);
    EXPECT_TRUE(resources[1].m_strDescription.IsEmpty());
    EXPECT_EQ(8, resources[2].m_dtWorkStart.GetHour());
    EXPECT_EQ(1, view->FindResourceIndex(5));
    // Id 4 lies between two existing ids and must still be answered with -1, not with a
    // neighbour's index.
    EXPECT_EQ(-1, view->FindResourceIndex(4));

    for (int i = 0; i < 2; i++) {
        const CRect column = view->dayRects[i];
        // Every cell but the last gets the rounded width and the last takes what remains. A column
        // 100 wide gives 33, 33 and 34; one 101 wide gives 34, 34 and 33.
        const int w = zara::planner::RoundToInt(column.Width() / 3.0);
        EXPECT_EQ(CRect(column.left, column.top, column.left + w, column.bottom), Cell(0, i));
        EXPECT_EQ(CRect(column.left + w, column.top, column.left + 2 * w, column.bottom), Cell(1, i));
        // The last cell ends at the column's edge, whatever the rounding.
        EXPECT_EQ(CRect(column.left + 2 * w, column.top, column.right, column.bottom), Cell(2, i));
    }
    // Nothing changed: nothing to report.
    EXPECT_FALSE(view->UpdateResources());
    // The name changes inside the description object, without a call to the storage or the view,
    // so UpdateResources can find it only by comparing the text. The cast holds because id 3 was
    // added with a Room.
    static_cast<Room*>(Storage()->GetResourceInfo(3))->m_strName = L"Hall";
    EXPECT_TRUE(view->UpdateResources());
    EXPECT_EQ(CString(L"Hall"), view->GetResources()[0].m_strDescription);
}

TEST_F(PlannerViewMultiTest, CaptionBandHasAResourceRowWithNamesAndToolTips)
{
    AddResource(1, new Room(L"Room A", 8, 16));
    AddResource(2, new Room(L"A name much too long to fit into its narrow cell of the day view", 8, 16));
    Install(1);
    const int rh = view->rowHeight;
    // The band is one row for the day header and one for the resource names.
    EXPECT_EQ(2 * rh, view->GetCaptionHeight());
    const CRect cellB = Cell(1, 0);
    // The two points lie on either side of the border between the rows. With rows 20 high the band
    // is 40, so y = 19 is the header's last line and y = 20 the first of the resource row.
    const CPoint upper(cellB.CenterPoint().x, view->GetCaptionHeight() / 2 - 1);
    const CPoint lower(cellB.CenterPoint().x, view->GetCaptionHeight() / 2);
    EXPECT_EQ(CZaraPlannerView::HitHeader, view->HitTestArea(upper));
    EXPECT_EQ(CZaraPlannerView::HitResourceCaption, view->HitTestArea(lower));

    // The truncation flags are read before any painting, so they must already be set once the view
    // is installed. A truncated name offers its full text as the tool tip.
    EXPECT_FALSE(view->GetResources()[0].m_bNameTruncated);
    EXPECT_TRUE(view->GetResources()[1].m_bNameTruncated);
    EXPECT_EQ(view->GetResources()[1].m_strDescription, view->GetToolTipText(lower));

    // The names are painted into the lower half of the band.
    DibCanvas canvas(500, 640, kPaper);
    view->OnPaint(canvas.DC(), CRect(0, 0, 500, 640));
    const CRect row(view->dayRects[0].left, rh, view->dayRects[0].right, 2 * rh);
    // Fewer than half the pixels may keep the background colour, which shows that the row was
    // filled; the text-coloured pixels checked next show that something was written on it.
    EXPECT_LT(canvas.Count(row, kPaper), row.Width() * row.Height() / 2);
    EXPECT_GT(canvas.Count(row, g_globalData.m_clrBtnText), 0);
}

TEST_F(PlannerViewMultiTest, ViewNameCarriesTheCurrentResource)
{
    AddResource(1, new Room(L"Room A", 8, 16));
    AddResource(2, nullptr);
    Install(1);
    ASSERT_TRUE(ctrl.SetCurrentResourceID(1, FALSE));
    EXPECT_EQ(CString(L"Room A. Day View"), view->GetViewName());
    ASSERT_TRUE(ctrl.SetCurrentResourceID(2, FALSE));
    // Resource 2 has no description, so the separator must go along with the name: no leading ". "
    // may remain.
    EXPECT_EQ(CString(L"Day View"), view->GetViewName());
}

TEST_F(PlannerViewMultiTest, AppointmentsGoIntoTheirResourcesCells)
{
    AddResource(1, new Room(L"Room A", 8, 16));
    AddResource(2, new Room(L"Room B", 8, 16));
    CZaraAppointment* pA = Add(1, Day(4, 10), Day(4, 11));
    CZaraAppointment* pB = Add(2, Day(4, 10), Day(4, 11));
    // The finish day of an all-day appointment counts too, so 4 to 6 March gives three days.
    CZaraAppointment* pLong = Add(2, Day(4), Day(6), TRUE);
    CZaraAppointment* pBars[3] = {};
    for (CZaraAppointment*& pBar : pBars)
        pBar = Add(1, Day(4), Day(4), TRUE);
    Install(3);
    // The appointments must be queried and then laid out before their rectangles are read;
    // GetRectDraw answers from that layout.
    ctrl.QueryAppointments();
    view->AdjustLayout(FALSE);

    // The rectangle is asked for by day, because an appointment over several days has one for each
    // of them.
    const CRect rectA = pA->GetRectDraw(Day(4));
    const CRect rectB = pB->GetRectDraw(Day(4));
    EXPECT_GE(rectA.left, Cell(0, 0).left);
    EXPECT_LE(rectA.right, Cell(0, 0).right);
    EXPECT_GE(rectB.left, Cell(1, 0).left);
    EXPECT_LE(rectB.right, Cell(1, 0).right);
    // Same hours, different resources: side by side, not squeezed.
    EXPECT_EQ(rectA.top, rectB.top);
    // Two overlapping appointments in one cell would share its width. The full width less a small
    // margin, 9 pixels at 100% scaling, shows that the other resource's appointment took no room
    // here.
    EXPECT_GT(rectA.Width(), Cell(0, 0).Width() - 3 * DpiScaleValue(3));

    // A three-day bar of resource 2: a separate piece in each day's cell.
    EXPECT_EQ(3, pLong->GetDrawMap().GetCount());
    for (int i = 0; i < 3; i++) {
        const CRect piece = pLong->GetRectDraw(Day(4 + i));
        EXPECT_EQ(Cell(1, i).left, piece.left);
        EXPECT_EQ(Cell(1, i).right, piece.right);
    }
    // Resource 1 stacks its three bars; resource 2's bar stays in the first
    // row; the busiest resource sets the band: three rows for both.
    const int rh = view->rowHeight;
    const int nTop = view->GetCaptionHeight() + 1;
    EXPECT_EQ(nTop, pLong->GetRectDraw(Day(4)).top);
    std::set<int> tops;
    for (CZaraAppointment* pBar : pBars) {
        tops.insert(pBar->GetRectDraw(Day(4)).top);
        EXPECT_TRUE(pBar->IsVisibleDraw(Day(4)));
    }
    // A set drops duplicates, so two bars in the same row would leave fewer than three values.
    // Rows are rh + 2 apart: with rh = 20 the tops are nTop, nTop + 22 and nTop + 44. Which bar
    // gets which row is left open.
    EXPECT_EQ((std::set<int>{nTop, nTop + rh + 2, nTop + 2 * (rh + 2)}), tops);
    EXPECT_GE(view->GetAllDayHeight(), 3 * (rh + 2));
}

TEST_F(PlannerViewMultiTest, ResourcesShadeTheirOwnWorkingHoursAndOnlyTheCurrentOneTheSelection)
{
    AddResource(1, new Room(L"Room A", 7, 15));
    AddResource(2, nullptr);  // the control's hours, 9:00 to 18:00
    Install(1);
    ASSERT_TRUE(ctrl.SetCurrentResourceID(2, FALSE));
    view->vertScrollPos = 0;
    // Exactly one hour row is selected, 12:00 to 12:59:59, while the second resource is the
    // current one.
    view->SetSelection(Day(4, 12), Day(4, 12, 59, 59), FALSE);
    DibCanvas canvas(500, 640, kPaper);
    view->OnDrawClient(canvas.DC(), view->rectClient);
    const COLORREF kWhite = RGB(255, 255, 255);
    const COLORREF kGrey = RGB(128, 128, 128);
    // Hours 7 and 16 tell the two resources apart. Hour 7 is inside 7 to 15 but before 9, and hour
    // 16 is after 15 but inside 9 to 18, so one set of hours shared by both cells would fail in
    // one of them.
    EXPECT_GT(canvas.Count(Row(0, 0, 7), kWhite), 10);
    EXPECT_EQ(0, canvas.Count(Row(0, 0, 7), kGrey));
    EXPECT_GT(canvas.Count(Row(1, 0, 7), kGrey), 10);
    EXPECT_GT(canvas.Count(Row(0, 0, 16), kGrey), 10);
    EXPECT_GT(canvas.Count(Row(1, 0, 16), kWhite), 10);
    const CRect selected = Row(1, 0, 12);
    // The whole inset row must have the highlight colour in the current resource's cell, and no
    // pixel of it in the other's at the same hour.
    EXPECT_EQ(selected.Width() * selected.Height(), canvas.Count(selected, g_globalData.m_clrHilite));
    EXPECT_EQ(0, canvas.Count(Row(0, 0, 12), g_globalData.m_clrHilite));
    // A separator at the left edge of the second resource's cell.
    const CRect cell = Cell(1, 0);
    // Compares two pixels at the same height: one on the cell's left edge and one just right of
    // the duration strip.
    EXPECT_NE(canvas.At(cell.left + DpiScaleValue(6) + 3, cell.top + 5), canvas.At(cell.left, cell.top + 5));
}

TEST_F(PlannerViewMultiTest, WorkingHoursAreThoseOfTheStoragesCurrentResourceNotTheViews)
{
    AddResource(1, new Room(L"Room A", 7, 15));
    AddResource(2, new Room(L"Room B", 11, 19));
    Install(1);
    ASSERT_TRUE(ctrl.SetCurrentResourceID(2, FALSE));
    ASSERT_EQ(2u, view->GetCurrentResourceID());
    const struct {
        UINT nStorageCurrent;
        int nFirst;
        int nLast;
    } cases[] = {
        {0, 9, 18},  // the view keeps the storage on none: the control's own
        {1, 7, 15},
        {2, 11, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStorageCurrent);
        // Only the storage's current resource moves; the control's own stays 2, as the next check
        // confirms. The hours must follow the storage, so in the second case they are 7 to 15
        // although the view is on Room B.
        ASSERT_TRUE(Storage()->SetCurrentResourceID(c.nStorageCurrent));
        EXPECT_EQ(2u, ctrl.GetCurrentResourceID());
        EXPECT_EQ(c.nFirst, ctrl.GetFirstWorkingHour());
        EXPECT_EQ(c.nLast, ctrl.GetLastWorkingHour());
        EXPECT_EQ(c.nFirst, ctrl.GetFirstViewWorkingHour());
        // With TRUE the answer is the control's own first hour, 9, whichever resource the storage
        // is on.
        EXPECT_EQ(9, ctrl.GetFirstWorkingHour(TRUE));
    }
    // Puts the storage back on no resource, the state the view keeps it in.
    Storage()->SetCurrentResourceID(0);
}

TEST_F(PlannerViewMultiTest, DurationStripsGoInTheResourcesCellsInTheAppointmentsColour)
{
    AddResource(1, nullptr);
    AddResource(2, nullptr);
    CZaraAppointment* pApp = Add(2, Day(4, 10), Day(5, 12));
    pApp->SetDurationColor(RGB(255, 0, 0));
    Install(2);
    ctrl.QueryAppointments();
    view->AdjustLayout(FALSE);
    view->vertScrollPos = 0;
    DibCanvas canvas(500, 640, kPaper);
    // Only the duration bars are drawn, so red pixels can come from nothing else.
    view->OnDrawDurationBars(canvas.DC());
    const int rh = view->rowHeight;
    auto redIn = [&](int nResource, int nDay, int nHour) {
        const CRect cell = Cell(nResource, nDay);
        // Samples a line one pixel high through the middle of the hour: hour 11 is read at
        // cell.top + 11.5 rows. No scroll offset is subtracted, so this works only with
        // vertScrollPos at 0, as set above.
        const int y = cell.top + nHour * rh + rh / 2;
        return canvas.Count(CRect(cell.left, y, cell.left + DpiScaleValue(6), y + 1), RGB(255, 0, 0));
    };
    // The appointment runs from 10:00 on the first day to 12:00 on the second. Hour 11 is
    // therefore marked on both days and hour 13 on the second is not; the first resource's cells
    // stay free of it.
    EXPECT_GT(redIn(1, 0, 11), 0);
    EXPECT_GT(redIn(1, 1, 11), 0);
    EXPECT_EQ(0, redIn(1, 1, 13));
    EXPECT_EQ(0, redIn(0, 0, 11));
    EXPECT_EQ(0, redIn(0, 1, 11));
}

TEST_F(PlannerViewMultiTest, AClickMakesTheResourceCurrentAndTellsTheOwnerOnce)
{
    AddResource(1, nullptr);
    AddResource(2, nullptr);
    Install(1);
    // Starting on resource 1 makes the first click a real change, and clearing the messages
    // afterwards leaves only those the clicks cause.
    ASSERT_TRUE(ctrl.SetCurrentResourceID(1, FALSE));
    owner.messages.clear();
    const CRect cell = Cell(1, 0);
    const CPoint point(cell.CenterPoint().x, cell.top + 3 * view->rowHeight);
    EXPECT_EQ(2u, view->GetResourceFromPoint(point));
    view->OnLButtonDown(0, point);
    view->OnLButtonUp(0, point);
    EXPECT_EQ(2u, view->GetCurrentResourceID());
    EXPECT_EQ(1, owner.Count(DARO_PLANNER_RESOURCEID_CHANGED));
    // The same click again finds resource 2 already current, so the count must stay at 1.
    view->OnLButtonDown(0, point);
    view->OnLButtonUp(0, point);
    EXPECT_EQ(1, owner.Count(DARO_PLANNER_RESOURCEID_CHANGED));
    // Setting the id it has does nothing and answers TRUE.
    EXPECT_TRUE(view->SetCurrentResourceID(2, TRUE, TRUE));
    EXPECT_EQ(1, owner.Count(DARO_PLANNER_RESOURCEID_CHANGED));
    // The date rectangles follow the current resource.
    EXPECT_EQ(cell.left, view->GetRectFromDate(Day(4, 10)).left);
}

TEST_F(PlannerViewMultiTest, WithoutResourcesNothingIsLaidOut)
{
    Install(1);
    EXPECT_TRUE(view->GetResources().IsEmpty());
    // There is no resource cell to place the date in, so the answer is an empty rectangle rather
    // than a stale or full-column one.
    EXPECT_TRUE(view->GetRectFromDate(Day(4, 10)).IsRectEmpty());
    DibCanvas canvas(500, 640, kPaper);
    view->OnPaint(canvas.DC(), CRect(0, 0, 500, 640));
    // The resource row is left unfilled.
    const int rh = view->rowHeight;
    // The rectangle is drawn in from the row's edges so that border lines around it do not count;
    // every pixel left must still be background.
    const CRect row(view->dayRects[0].left + 2, rh + 1, view->dayRects[0].right - 2, 2 * rh - 1);
    EXPECT_EQ(row.Width() * row.Height(), canvas.Count(row, kPaper));
}

// A resource the storage gained has no cells until the next layout: the
// caption row is drawn as before, over the resources that have cells.
TEST_F(PlannerViewMultiTest, AResourceWithoutCellsYetLeavesTheCaptionRowAsItWas)
{
    AddResource(1, new Room(L"Room A", 8, 16));
    AddResource(2, new Room(L"Room B", 8, 16));
    Install(2);
    DibCanvas before(500, 640, kPaper);
    view->OnPaint(before.DC(), CRect(0, 0, 500, 640));

    AddResource(3, new Room(L"Room C", 8, 16));
    // Refreshes the list without a layout, which gives the state under test: three resources, the
    // last with an empty cell array.
    ASSERT_TRUE(view->UpdateResources());
    ASSERT_EQ(3, view->GetResources().GetSize());
    ASSERT_TRUE(view->GetResources()[2].m_arCells.IsEmpty());
    DibCanvas after(500, 640, kPaper);
    // An MFC array throws on an index out of range, so painting must not ask the third resource
    // for its cell of a day.
    EXPECT_NO_THROW(view->OnPaint(after.DC(), CRect(0, 0, 500, 640)));
    EXPECT_TRUE(test_heap::EveryHeapIsSound());

    const int rh = view->rowHeight;
    // The resource row over both day columns, as the view shows two days.
    const CRect row(view->dayRects[0].left, rh, view->dayRects[1].right, 2 * rh);
    int nDiffering = 0;
    for (int y = row.top; y < row.bottom; y++)
        for (int x = row.left; x < row.right; x++)
            nDiffering += before.At(x, y) != after.At(x, y) ? 1 : 0;
    EXPECT_EQ(0, nDiffering);
    // Equal pictures could also both be blank, so the row must contain text as well.
    EXPECT_GT(after.Count(row, g_globalData.m_clrBtnText), 0);
}

// ---- what the looks read of the views

// Each view the control makes answers the kinds of its class and of the
// classes it derives from, and no other.
TEST_F(PlannerViewMultiTest, EveryViewAnswersItsOwnKindsAndThoseItDerivesFrom)
{
    const zara::LookPlannerTable& table = zara::LookPlanner();
    ASSERT_NE(nullptr, table.pfnIsViewKind);
    // Each kind becomes one bit, so a view's expected answers fit in one number: the
    // multi-resource view has the day and multi bits, and must answer yes to both and no to the
    // other three.
    const int kDay = 1 << zara::PlannerViewDay, kMonth = 1 << zara::PlannerViewMonth;
    const int kSchedule = 1 << zara::PlannerViewSchedule, kMulti = 1 << zara::PlannerViewMulti;
    const int kWeek = 1 << zara::PlannerViewWeek;
    struct Case {
        const char* name;
        int nType;
        int nKinds;
    };
    const Case cases[] = {
        {"day", DARO_PLANNER_TYPE_DAY, kDay},
        {"work week", DARO_PLANNER_TYPE_WORK_WEEK, kDay},
        {"week", DARO_PLANNER_TYPE_WEEK, kWeek},
        {"month", DARO_PLANNER_TYPE_MONTH, kMonth},
        {"multi-resource", DARO_PLANNER_TYPE_MULTI, kDay | kMulti},
        {"schedule", DARO_PLANNER_TYPE_SCHEDULE, kDay | kSchedule},
        {"full week", DARO_PLANNER_TYPE_FULL_WEEK, kDay},
    };
    const zara::LookPlannerViewKind kinds[] = {zara::PlannerViewDay, zara::PlannerViewMonth,
                                               zara::PlannerViewSchedule, zara::PlannerViewMulti,
                                               zara::PlannerViewWeek};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The views are fetched by type without being shown; their kind does not depend on a
        // layout.
        CZaraPlannerView* pView = ctrl.GetView(c.nType);
        ASSERT_NE(nullptr, pView);
        for (zara::LookPlannerViewKind kind : kinds)
            EXPECT_EQ((c.nKinds & (1 << kind)) != 0, table.pfnIsViewKind(pView, kind) != FALSE) << "kind " << kind;
    }
    EXPECT_FALSE(table.pfnIsViewKind(nullptr, zara::PlannerViewDay));
}

// A shown view's rectangle is the part of the control's client area it
// draws its days in: from the client's left edge to its bottom, below the
// caption rows and left of the scroll bar; a view not shown yet has none.
TEST_F(PlannerViewMultiTest, AViewsRectangleIsThePartOfTheControlItDrawsIn)
{
    const zara::LookPlannerTable& table = zara::LookPlanner();
    ASSERT_NE(nullptr, table.pfnViewRect);
    // Must come before the loop below, which shows the month view and so gives it a rectangle.
    EXPECT_TRUE(table.pfnViewRect(ctrl.GetView(DARO_PLANNER_TYPE_MONTH)).IsRectEmpty());
    EXPECT_TRUE(table.pfnViewRect(nullptr).IsRectEmpty());

    struct Case {
        const char* name;
        int nType;
        CSize size;  // of the control
    };
    const Case cases[] = {
        {"multi-resource view", DARO_PLANNER_TYPE_MULTI, CSize(420, 360)},
        {"month view, smaller", DARO_PLANNER_TYPE_MONTH, CSize(300, 200)},
        {"day view, wider", DARO_PLANNER_TYPE_DAY, CSize(520, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The control is resized before the type changes, so the view is shown at the size of its
        // own case.
        ctrl.SetWindowPos(nullptr, 0, 0, c.size.cx, c.size.cy, SWP_NOZORDER | SWP_NOMOVE);
        ctrl.SetType(c.nType, FALSE);
        CRect rectClient;
        ctrl.GetClientRect(rectClient);
        // The client area must equal the requested size, with no border taken off, or the edge
        // comparisons below would measure something else.
        ASSERT_EQ(CRect(CPoint(0, 0), c.size), rectClient);
        const CRect rectView = table.pfnViewRect(ctrl.GetView(c.nType));
        EXPECT_FALSE(rectView.IsRectEmpty());
        EXPECT_EQ(rectClient.left, rectView.left);
        EXPECT_EQ(rectClient.bottom, rectView.bottom);
        EXPECT_GE(rectView.top, rectClient.top);
        EXPECT_LE(rectView.right, rectClient.right);
        // Rules out a rectangle that satisfies the edge checks but covers only a sliver of the
        // control.
        EXPECT_GT(rectView.Width(), rectClient.Width() / 2);
    }
}

// Through the flat look: a day caption at the view's left edge keeps a
// face-coloured column, a pixel lower in the multi-resource view; a caption
// further right, or a month view's, has none.
TEST_F(PlannerViewMultiTest, TheFlatLookMarksTheFirstDayCaptionAtTheViewsEdge)
{
    // The colour depth is fixed before the look computes its colours, and the old value returns
    // when the scope ends.
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    CZaraVisualManagerVS2012 look;
    look.OnUpdateSystemColors();
    // Each type is shown once, because a view not shown yet has an empty rectangle; the rectangles
    // remain after the control has moved on to another type.
    ctrl.SetType(DARO_PLANNER_TYPE_DAY, FALSE);
    ctrl.SetType(DARO_PLANNER_TYPE_MULTI, FALSE);
    ctrl.SetType(DARO_PLANNER_TYPE_MONTH, FALSE);
    const COLORREF clrFace = g_globalData.m_clrBarFace;
    const COLORREF kBack = RGB(1, 2, 3);
    struct Case {
        const char* name;
        int nType;
        int nLeft;         // of the caption, in the view
        int nColumnTop;    // -1: no column
    };
    const Case cases[] = {
        {"day view, at the edge", DARO_PLANNER_TYPE_DAY, 0, 4},
        {"multi-resource view, at the edge", DARO_PLANNER_TYPE_MULTI, 0, 5},
        {"day view, further right", DARO_PLANNER_TYPE_DAY, 30, -1},
        {"month view, at the edge", DARO_PLANNER_TYPE_MONTH, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraPlannerView* pView = ctrl.GetView(c.nType);
        const CRect rectView = zara::LookPlanner().pfnViewRect(pView);
        ASSERT_FALSE(rectView.IsRectEmpty());
        ASSERT_EQ(0, rectView.left);
        DibCanvas canvas(80, 30, kBack);
        // The caption covers y = 4 to 23, as the bottom edge of 24 is exclusive. That is why the
        // column is checked down to y = 23.
        const CRect rect(c.nLeft, 4, c.nLeft + 40, 24);
        look.OnFillPlannerDayCaption(canvas.DC(), pView, rect);
        // Taken 20 pixels in from the caption's left edge, well away from any column, as the
        // reference for the plain caption colour.
        const COLORREF clrCaption = canvas.At(c.nLeft + 20, 10);
        EXPECT_NE(kBack, clrCaption);
        if (c.nColumnTop < 0) {
            EXPECT_EQ(clrCaption, canvas.At(c.nLeft, 10));
            continue;
        }
        // If the two colours were equal, the checks for the column could not tell it from the
        // caption.
        ASSERT_NE(clrFace, clrCaption);
        EXPECT_EQ(clrFace, canvas.At(0, c.nColumnTop));
        EXPECT_EQ(clrFace, canvas.At(0, 23));
        // The column is one pixel wide, so x = 1 already has the caption's colour.
        EXPECT_EQ(clrCaption, canvas.At(1, 10));
        // In the multi-resource view the column starts at y = 5, so the pixel at y = 4 still
        // belongs to the caption.
        if (c.nColumnTop > 4)
            EXPECT_EQ(clrCaption, canvas.At(0, 4));
    }
}

// A view of one resource leaves the storage on that resource; the
// multi-resource and schedule views, shown again, query every resource,
// however often the user went there before.
TEST_F(PlannerViewMultiTest, ViewsOfAllResourcesShowAllOfThemAgainAfterAViewOfOne)
{
    AddResource(1, nullptr);
    AddResource(2, nullptr);
    Add(1, Day(4, 9), Day(4, 10));
    Add(2, Day(4, 11), Day(4, 12));
    ctrl.SetDate(Day(4), FALSE);
    // Gathers the distinct resource ids among the appointments the control last queried. There is
    // one appointment for each resource on the day, so the set shows which resources were asked.
    auto shownResources = [this] {
        std::set<UINT> ids;
        const CZaraPlannerManagerCtrl::AppointmentArray& query = ctrl.GetQueryAppointments();
        for (INT_PTR i = 0; i < query.GetSize(); i++)
            ids.insert(query[i]->GetResourceID());
        return ids;
    };
    const std::set<UINT> all = {1, 2};
    const struct {
        const char* pszView;
        int nType;
    } cases[] = {{"multi-resource", DARO_PLANNER_TYPE_MULTI}, {"schedule", DARO_PLANNER_TYPE_SCHEDULE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszView);
        // The second visit starts with the storage left on a single resource by the day view,
        // which the switch has to undo.
        for (int nVisit = 1; nVisit <= 2; nVisit++) {
            SCOPED_TRACE(nVisit);
            ctrl.SetType(c.nType, FALSE);
            // Id 0 means that no single resource is selected, and the query then covers them all.
            EXPECT_EQ(0u, Storage()->GetCurrentResourceID());
            EXPECT_EQ(all, shownResources());
            ctrl.SetType(DARO_PLANNER_TYPE_DAY, FALSE);
            EXPECT_NE(0u, Storage()->GetCurrentResourceID());
            // The day view must show exactly one resource; which of the two it is stays open.
            EXPECT_EQ(1u, shownResources().size());
        }
    }
}

}  // namespace planner_view_multi_test_unit
