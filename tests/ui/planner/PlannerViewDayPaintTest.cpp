// How the day view paints: time rows by working hours and selection,
// duration bars, the all-day band, the time bar and its marker, captions,
// and selected appointments over the others (pixels read from DIBs).
#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseStorage.h"
#include "CZaraAppointmentMultiStorage.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerViewDay.h"
#include "CZaraVisualManager2003.h"
#include "CZaraVisualManagerVS2012.h"
#include "DayViewFixture.h"
#include "PlannerOwner.h"
#include "PlannerTestSupport.h"
#include "ZaraPlannerDates.h"
#include "ZaraPlannerTimeSlotColors.h"
#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_view_day_paint_test_unit {

namespace {

const COLORREF kPaper = RGB(0, 160, 0);
const COLORREF kRed = RGB(255, 0, 0);

using day_view_test::Day;

class DayView : public CZaraPlannerViewDay {
public:
    std::vector<CZaraAppointment*> drawOrder;
    void DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS) override
    {
        drawOrder.push_back(pApp);
        CZaraPlannerViewDay::DrawAppointment(pDC, pApp, pDS);
    }
    BOOL OnKeyDown(UINT, UINT, UINT) override { return FALSE; }
};

class PlannerViewDayPaintTest : public day_view_test::DayViewFixture<DayView> {
protected:
    // A row's rectangle right of the duration strip.
    CRect Row(int nDay, int nHour) const
    {
        const CRect column = view->dayRects[nDay];
        const int rh = view->rowHeight;
        const int nTop = column.top + (nHour - view->GetFirstVisibleRow()) * rh;
        return CRect(column.left + DpiScaleValue(6) + 2, nTop + 1, column.right - 1, nTop + rh - 2);
    }
};

}  // namespace

TEST_F(PlannerViewDayPaintTest, RowsShowWorkingHoursAndTheSelection)
{
    Show(1);
    view->SetSelection(Day(4, 10), Day(4, 10, 59, 59), FALSE);
    view->vertScrollPos = 0;
    DibCanvas canvas(500, 640, kPaper);
    view->OnDrawClient(canvas.DC(), view->rectClient);
    const CRect selected = Row(0, 10);
    EXPECT_EQ(selected.Width() * selected.Height(), canvas.Count(selected, g_globalData.m_clrHilite));
    // Working rows are checked on white, the others on grey.
    const CRect working = Row(0, 14);
    const CRect night = Row(0, 3);
    EXPECT_GT(canvas.Count(working, RGB(255, 255, 255)), 10);
    EXPECT_EQ(0, canvas.Count(working, RGB(128, 128, 128)));
    EXPECT_GT(canvas.Count(night, RGB(128, 128, 128)), 10);
    EXPECT_EQ(0, canvas.Count(night, RGB(255, 255, 255)));
    // The duration strip of the column.
    const CRect column = view->dayRects[0];
    EXPECT_EQ(g_globalData.m_clrWindow, canvas.At(column.left + 2, Row(0, 5).top + 2));

    // A whole day selected lights no row.
    view->SetSelection(Day(4), Day(4, 23, 59, 59), FALSE);
    DibCanvas whole(500, 640, kPaper);
    view->OnDrawClient(whole.DC(), view->rectClient);
    EXPECT_EQ(0, whole.Count(selected, g_globalData.m_clrHilite));
}

// The owner labels one hour of the day; the rows after it, asked for
// themselves, show nothing of that label.
TEST_F(PlannerViewDayPaintTest, AnOwnersTextStaysOnTheRowItWasGivenFor)
{
    ctrl.slotColors = [](UINT, const COleDateTime& start, const COleDateTime&, ZARA_PLANNER_TIMESLOT_COLORS* p) {
        if (start == Day(4, 10)) {
            p->strText = L"WWWW";
            p->clrText = kRed;
            p->rectMargins = CRect(0, 0, 0, 0);
        }
        return 0;
    };
    Show(1);
    view->vertScrollPos = 0;
    DibCanvas canvas(500, 640, kPaper);
    view->OnDrawClient(canvas.DC(), view->rectClient);
    ctrl.slotColors = nullptr;
    EXPECT_GT(canvas.Count(Row(0, 10), kRed), 0);
    for (int nHour : {11, 12, 16})
        EXPECT_EQ(0, canvas.Count(Row(0, nHour), kRed)) << nHour;
}

TEST_F(PlannerViewDayPaintTest, DurationBarsFollowLongAppointmentsAcrossDays)
{
    CZaraAppointment* pApp = Add(Day(4, 10), Day(5, 12));
    pApp->SetDurationColor(kRed);
    Show(2);
    view->vertScrollPos = 0;
    DibCanvas canvas(500, 640, kPaper);
    view->OnDrawDurationBars(canvas.DC());
    auto redIn = [&](int nDay, int nHour) {
        const CRect column = view->dayRects[nDay];
        const int rh = view->rowHeight;
        const int y = column.top + nHour * rh + rh / 2;
        return canvas.Count(CRect(column.left, y, column.left + DpiScaleValue(6), y + 1), kRed);
    };
    EXPECT_EQ(0, redIn(0, 9));
    EXPECT_GT(redIn(0, 11), 0);
    EXPECT_GT(redIn(0, 23), 0);
    EXPECT_GT(redIn(1, 0), 0);
    EXPECT_GT(redIn(1, 11), 0);
    EXPECT_EQ(0, redIn(1, 13));
    // Without duration bars, nothing.
    ctrl.m_dwDrawFlags = 0x100;
    DibCanvas none(500, 640, kPaper);
    view->OnDrawDurationBars(none.DC());
    EXPECT_EQ(0, none.Count(CRect(0, 0, 500, 640), kRed));
}

TEST_F(PlannerViewDayPaintTest, AllDayCellsAndCaptionsShowWholeDaysSelected)
{
    Show(2);
    view->SetSelection(Day(5), Day(5, 23, 59, 59), FALSE);
    DibCanvas canvas(500, 640, kPaper);
    const CRect band(view->rectClient.left, view->rectClient.top - view->GetAllDayHeight(), view->rectClient.right,
                     view->rectClient.top);
    view->OnDrawAllDayArea(canvas.DC(), band);
    const int y = band.top + band.Height() / 2;
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.At(view->dayRects[0].left + 10, y));
    EXPECT_EQ(g_globalData.m_clrWindow, canvas.At(view->dayRects[1].left + 10, y));

    const CRect captions(view->rectClient.left, 0, 500, view->GetCaptionHeight());
    view->OnDrawDayCaptions(canvas.DC(), captions);
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.At(view->dayRects[0].left + 3, 3));
    EXPECT_EQ(g_globalData.m_clrHilite, canvas.At(view->dayRects[1].left + 3, 3));
}

// The looks paint the day captions and all-day cells the view hands them:
// under the 2003 look today's caption rises from the today colour and is
// underlined in the today border.
TEST_F(PlannerViewDayPaintTest, TheOffice2003LookPaintsTodaysCaption)
{
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2003));
    const ScopedRestore look([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    auto* pLook = dynamic_cast<CZaraVisualManager2003*>(CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pLook);
    pLook->OnUpdateSystemColors();
    day_view_test::Now() = Day(4, 12);
    Show(2);
    const int cyCaption = view->GetCaptionHeight();
    const CRect captions(view->rectClient.left, 0, 500, cyCaption);
    DibCanvas canvas(500, 640, kPaper);
    view->OnDrawDayCaptions(canvas.DC(), captions);

    const COLORREF clrFill = pLook->m_clrTodayFill;
    const COLORREF clrBorder = pLook->m_clrTodayBorder;
    ASSERT_NE(clrFill, ::GetSysColor(COLOR_BTNFACE));
    auto isClose = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 8;
    };
    // Today: the cell shrunk by one, the today colour at its lower left
    // corner and the border along its last row.
    const CRect today(view->dayRects[0].left + 1, 1, view->dayRects[0].right - 1, cyCaption - 1);
    EXPECT_TRUE(isClose(clrFill, canvas.At(today.left, today.bottom - 2)))
        << std::hex << canvas.At(today.left, today.bottom - 2);
    EXPECT_EQ(clrBorder, canvas.At(today.left + 2, today.bottom - 1));
    EXPECT_EQ(clrBorder, canvas.At(today.right - 3, today.bottom - 1));
    // Another day has neither.
    const CRect other(view->dayRects[1].left + 1, 1, view->dayRects[1].right - 1, cyCaption - 1);
    EXPECT_NE(clrBorder, canvas.At(other.left + 2, other.bottom - 1));
    EXPECT_FALSE(isClose(clrFill, canvas.At(other.left, other.bottom - 2)));
}

// Under the flat look an all-day cell is filled as the look fills a
// resource caption: today framed in the today border, a selected day in the
// selection border colour.
TEST_F(PlannerViewDayPaintTest, TheFlatLookFillsAllDayCellsAsResourceCaptions)
{
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManagerVS2012));
    const ScopedRestore look([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    auto* pLook = dynamic_cast<CZaraVisualManagerVS2012*>(CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pLook);
    pLook->OnUpdateSystemColors();
    day_view_test::Now() = Day(4, 12);
    Show(3);
    view->SetSelection(Day(5), Day(5, 23, 59, 59), FALSE);
    const CRect band(view->rectClient.left, view->rectClient.top - view->GetAllDayHeight(), view->rectClient.right,
                     view->rectClient.top);
    DibCanvas canvas(500, 640, kPaper);
    view->OnDrawAllDayArea(canvas.DC(), band);

    const int y = band.top + band.Height() / 2;
    const COLORREF clrToday = pLook->m_clrTodayBorder;
    const COLORREF clrSelected = pLook->GetPlannerSelectionBorderColor(view);
    ASSERT_NE(g_globalData.m_clrWindow, clrSelected);
    ASSERT_NE(clrToday, canvas.At(view->dayRects[0].left + 10, y));
    // Today's cell: framed.
    EXPECT_EQ(clrToday, canvas.At(view->dayRects[0].left, y));
    EXPECT_EQ(clrToday, canvas.At(view->dayRects[0].right - 1, y));
    // The selected day: filled right of its separator.
    EXPECT_EQ(clrSelected, canvas.At(view->dayRects[1].left + 10, y));
    EXPECT_EQ(clrSelected, canvas.At(view->dayRects[1].left + 1, y));
    // A plain day: neither.
    EXPECT_NE(clrSelected, canvas.At(view->dayRects[2].left + 10, y));
    EXPECT_NE(clrToday, canvas.At(view->dayRects[2].right - 1, y));
}

TEST_F(PlannerViewDayPaintTest, OnTheFirstOfAMonthOnlyTheDayNumberOfASideBySideCaptionIsBold)
{
    // Side-by-side captions, bold for today and the first of a month.
    ctrl.m_dwDrawFlags = 0x800 | 0x100000;
    // Friday 1 March and Friday 8 March, neither of them the last column,
    // which takes the rounding; wide enough for day names.
    ctrl.SetWindowPos(nullptr, 0, 0, 1400, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    view->SetDateInterval(Day(1), Day(9, 23, 59, 59));
    ASSERT_EQ(9, view->dayRects.GetSize());
    ASSERT_NE(-1, view->captionFormat.Find(L'\n'));
    DibCanvas canvas(1400, 640, kPaper);
    const CRect captions(view->rectClient.left, 0, 1400, view->GetCaptionHeight());
    view->OnDrawDayCaptions(canvas.DC(), captions);
    // Right of the day number the two cells hold the same day name in the
    // same font: pixel for pixel alike.
    const CRect first = view->dayRects[0];
    const CRect eighth = view->dayRects[7];
    ASSERT_EQ(first.Width(), eighth.Width());
    const int nFrom = first.Width() / 4;
    int nDiffer = 0;
    int nInk = 0;
    const COLORREF clrFace = canvas.At(eighth.left + 2, 1);
    for (int y = 0; y < view->GetCaptionHeight(); y++) {
        for (int x = nFrom; x < first.Width() - 1; x++) {
            nDiffer += canvas.At(first.left + x, y) != canvas.At(eighth.left + x, y) ? 1 : 0;
            nInk += canvas.At(eighth.left + x, y) != clrFace ? 1 : 0;
        }
    }
    EXPECT_GT(nInk, 10);  // the name is there
    EXPECT_EQ(0, nDiffer);
}

TEST_F(PlannerViewDayPaintTest, TimeBarLabelsAndTheCurrentTimeMarker)
{
    day_view_test::Now() = Day(4, 11, 30);
    Show(1);
    view->vertScrollPos = 0;
    view->AdjustLayout(FALSE);
    view->StopNowTimer(FALSE);
    view->StartNowTimer(FALSE);  // takes the time now
    DibCanvas canvas(500, 640, kPaper);
    const CRect bar = view->GetTimeBarRect();
    view->OnDrawTimeBar(canvas.DC(), bar, TRUE);
    EXPECT_EQ(0, canvas.Count(bar, kPaper));
    // The marker in the active caption colour ends at 11:30.
    const int rh = view->rowHeight;
    const int yt = bar.top + view->GetCaptionHeight() + view->GetAllDayHeight();
    const int y = yt - 1 + zara::planner::RoundToInt(11.5 * rh);
    EXPECT_EQ(g_globalData.m_clrActiveCaption, canvas.At(bar.left + 8, y - 2));
    EXPECT_NE(g_globalData.m_clrActiveCaption, canvas.At(bar.left + 8, y - rh));
    // Hour labels: text ink in the 9 o'clock box.
    const CRect nine(bar.left + 5, yt + 9 * rh, bar.right - 5, yt + 10 * rh - 1);
    EXPECT_GT(canvas.Count(nine, g_globalData.m_clrBtnText), 5);

    DibCanvas quiet(500, 640, kPaper);
    view->OnDrawTimeBar(quiet.DC(), bar, FALSE);
    EXPECT_EQ(0, quiet.Count(bar, g_globalData.m_clrActiveCaption));
}

TEST_F(PlannerViewDayPaintTest, SelectedAppointmentsArePaintedLast)
{
    CZaraAppointment* pFirst = Add(Day(4, 9), Day(4, 10));
    CZaraAppointment* pSecond = Add(Day(4, 11), Day(4, 12));
    CZaraAppointment* pLong = Add(Day(4), Day(4), TRUE);
    Show(1);
    view->SelectAppointment(pFirst, TRUE, FALSE);
    DibCanvas canvas(500, 640, kPaper);
    view->drawOrder.clear();
    view->OnPaint(canvas.DC(), CRect(0, 0, 500, 640));
    ASSERT_EQ(3u, view->drawOrder.size());
    EXPECT_EQ(pLong, view->drawOrder[0]);  // the band first
    EXPECT_EQ(pSecond, view->drawOrder[1]);
    EXPECT_EQ(pFirst, view->drawOrder[2]);
    // Something was painted in every band.
    EXPECT_LT(canvas.Count(CRect(0, 0, 500, 640), kPaper), 500 * 640 / 2);
}

// Copies of appointments that another window drags over the view are not
// painted: only a drag this control started shows its copies.
TEST_F(PlannerViewDayPaintTest, CopiesOfADragFromAnotherWindowAreNotPainted)
{
    CZaraAppointment* pStored = Add(Day(4, 9), Day(4, 10));
    Show(1);
    CZaraAppointment copy;
    copy.SetInterval(Day(4, 14), Day(4, 15));
    copy.SetSelected(TRUE);
    view->dragAppointments.Add(&copy);
    const ScopedRestore dropCopy([this] { view->dragAppointments.RemoveAll(); });
    view->AdjustAppointments();
    DibCanvas canvas(500, 640, kPaper);
    view->drawOrder.clear();
    view->OnPaint(canvas.DC(), CRect(0, 0, 500, 640));
    EXPECT_EQ(std::vector<CZaraAppointment*>{pStored}, view->drawOrder);
}

// With resource 3 current, the day, work-week and full-week views show
// resource 3 and ask the owner about resource 3's time slots: the colour
// the owner gives resource 3 alone fills a night row.
TEST(PlannerViewDayPaintResources, TheTimeSlotQuestionNamesTheCurrentResource)
{
    FakeLocaleScope locale;
    locale.Use24Hour(true);
    PlannerOwner owner;
    ASSERT_TRUE(owner.Create());
    TestPlannerCtrl ctrl;
    ScopedRestore<std::function<void()>> destroy([&] {
        if (ctrl.GetSafeHwnd() != nullptr)
            ctrl.DestroyWindow();
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
    });
    ctrl.m_bDrawFlagsFromVisualManager = FALSE;
    ctrl.SetStorageClass(RUNTIME_CLASS(CZaraAppointmentMultiStorage), TRUE);
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 640), &owner, 7));
    auto* pStorage = static_cast<CZaraAppointmentMultiStorage*>(ctrl.GetStorage());
    ASSERT_TRUE(pStorage->AddResource(1, new CZaraAppointmentStorage, nullptr, TRUE));
    ASSERT_TRUE(pStorage->AddResource(3, new CZaraAppointmentStorage, nullptr, TRUE));
    ASSERT_TRUE(ctrl.SetCurrentResourceID(3, FALSE));
    ctrl.slotColors = [](UINT nResource, const COleDateTime&, const COleDateTime&, ZARA_PLANNER_TIMESLOT_COLORS* p) {
        if (nResource != 3)
            return 0;
        p->clrWorking = kRed;
        return 2;
    };
    const struct {
        const char* pszView;
        int nType;
    } cases[] = {{"day", DARO_PLANNER_TYPE_DAY},
                 {"work week", DARO_PLANNER_TYPE_WORK_WEEK},
                 {"full week", DARO_PLANNER_TYPE_FULL_WEEK}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszView);
        ctrl.SetType(c.nType, FALSE);
        ctrl.SetDate(Day(4), FALSE);
        auto* pView = DYNAMIC_DOWNCAST(CZaraPlannerViewDay, ctrl.GetCurrentView());
        ASSERT_NE(nullptr, pView);
        ASSERT_EQ(3u, pStorage->GetCurrentResourceID());
        pView->vertScrollPos = 0;
        ctrl.AdjustLayout(FALSE);
        ASSERT_GT(pView->dayRects.GetSize(), 0);
        DibCanvas canvas(500, 640, kPaper);
        pView->OnDrawClient(canvas.DC(), pView->rectClient);
        const CRect column = pView->dayRects[0];
        const int rh = pView->rowHeight;
        const int nTop = column.top + (3 - pView->GetFirstVisibleRow()) * rh;
        const CRect night(column.left + DpiScaleValue(6) + 2, nTop + 1, column.right - 1, nTop + rh - 2);
        EXPECT_EQ(night.Width() * night.Height(), canvas.Count(night, kRed));
    }
}

}  // namespace planner_view_day_paint_test_unit
