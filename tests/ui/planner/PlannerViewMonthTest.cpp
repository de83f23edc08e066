// The month view's dates, cells and lanes: whole weeks, the weekend in one
// column or two, ranges of two to six weeks, and appointments stacked with
// bars keeping their lane along a week row.
#include "CZaraPlannerViewMonth.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"
#include "DayViewFixture.h"
#include "PlannerTestSupport.h"
#include "ZaraLookPlannerTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_view_month_test_unit {

namespace {

using day_view_test::Day;

// The month view, counting its placements.
class MonthView : public CZaraPlannerViewMonth {
public:
    int nLayouts = 0;
    void AdjustAppointments() override
    {
        ++nLayouts;
        CZaraPlannerViewMonth::AdjustAppointments();
    }
    void SetWeekCaptionHeight(int cy)
    {
        m_arWeekCaptionRects.RemoveAll();
        CRect rect(0, 20, 20, 20 + cy);
        m_arWeekCaptionRects.Add(rect);
    }
};

class PlannerViewMonthTest : public day_view_test::DayViewFixture<MonthView> {
protected:
    void SetUp() override
    {
        TestPlannerCtrl::SetFirstDayOfWeek(2);  // Monday
        DayViewFixture::SetUp();
    }
    void TearDown() override
    {
        DayViewFixture::TearDown();
        TestPlannerCtrl::SetFirstDayOfWeek(CZaraPlannerManagerCtrl::GetSystemFirstDayOfWeek(TRUE) + 1);
    }
    void LayOutCells(int cx)
    {
        view->rectClient = CRect(0, 0, cx, 500);
        view->dayRects.RemoveAll();
        view->AdjustDayRects();
    }
};

}  // namespace

TEST_F(PlannerViewMonthTest, FiveWeeksFromTheWeekOfTheFirst)
{
    // March 2024 starts on a Friday: the view starts Monday 26 February.
    EXPECT_EQ(COleDateTime(2024, 2, 26, 0, 0, 0), view->dateStart);
    EXPECT_EQ(35, view->GetViewDuration());
    EXPECT_EQ(CString(L"Month View"), view->GetViewName());
    // A date inside the range does not move it; one outside does.
    view->SetDate(Day(20));
    EXPECT_EQ(COleDateTime(2024, 2, 26, 0, 0, 0), view->dateStart);
    view->SetDate(COleDateTime(2024, 4, 17, 0, 0, 0));
    EXPECT_EQ(COleDateTime(2024, 4, 15, 0, 0, 0), view->dateStart);
}

TEST_F(PlannerViewMonthTest, RangesOfTwoToSixWeeks)
{
    const struct { int nDays; int nShown; } cases[] = {{3, 14}, {10, 14}, {14, 14}, {15, 21}, {50, 42}};
    for (const auto& c : cases) {
        view->SetDateInterval(Day(4), Day(4) + COleDateTimeSpan(c.nDays, 0, 0, 0));
        EXPECT_EQ(c.nShown, view->GetDayCount()) << c.nDays;
        EXPECT_EQ(Day(4), view->dateStart);
    }
    // Sunday first with the weekend compressed: a Sunday start begins with
    // the following Monday's week.
    TestPlannerCtrl::SetFirstDayOfWeek(1);
    view->SetDateInterval(Day(3), Day(20));
    EXPECT_EQ(Day(4), view->dateStart);
}

TEST_F(PlannerViewMonthTest, ColumnsWithTheWeekendSharedOrNot)
{
    // Monday first, compressed: Saturday above Sunday in the sixth column.
    LayOutCells(600);
    ASSERT_EQ(35, view->dayRects.GetSize());
    const CRect saturday = view->dayRects[5];
    const CRect sunday = view->dayRects[6];
    EXPECT_EQ(saturday.left, sunday.left);
    EXPECT_EQ(saturday.bottom + 1, sunday.top);
    EXPECT_EQ(600, sunday.right);
    EXPECT_EQ(view->dayRects[0].top, saturday.top);

    // Sunday first, not compressed: seven columns from Sunday, 100 apart.
    TestPlannerCtrl::SetFirstDayOfWeek(1);
    view->SetCompressWeekend(FALSE);
    EXPECT_EQ(COleDateTime(2024, 2, 25, 0, 0, 0), view->CalculateDateStart(Day(20)));  // a Sunday
    LayOutCells(700);
    for (int d = 0; d < 6; d++) {
        EXPECT_EQ(d * 100, view->dayRects[d].left) << d;
        EXPECT_EQ(d * 100 + 99, view->dayRects[d].right) << d;
    }
    EXPECT_EQ(700, view->dayRects[6].right);
    EXPECT_EQ(view->dayRects[0].top, view->dayRects[6].top);
}

TEST_F(PlannerViewMonthTest, BarsKeepTheirLaneAlongAWeekRow)
{
    CZaraAppointment* pFirst = Add(Day(4), Day(6), TRUE);
    pFirst->SetDescription(L"A");
    CZaraAppointment* pSecond = Add(Day(5), Day(7), TRUE);
    pSecond->SetDescription(L"B");
    CZaraAppointment* pNight = Add(Day(12, 22), Day(13, 2));
    view->SetDate(Day(5));
    const int nTop0 = pFirst->GetRectDraw(Day(4)).top;
    // The second bar takes lane 1 where it meets the first and keeps it
    // on Thursday, where the first is gone.
    EXPECT_GT(pSecond->GetRectDraw(Day(5)).top, nTop0);
    EXPECT_EQ(pSecond->GetRectDraw(Day(5)).top, pSecond->GetRectDraw(Day(7)).top);
    EXPECT_EQ(1, pFirst->GetDrawMap().GetCount());
    // A timed appointment over midnight: a piece for each day.
    EXPECT_EQ(2, pNight->GetDrawMap().GetCount());
}

TEST_F(PlannerViewMonthTest, WeekBarStyleLaysOutOnlyWithTheWeekBar)
{
    const int nBefore = view->nLayouts;
    view->SetWeekBarStyle(2);
    EXPECT_EQ(2, view->GetWeekBarStyle());
    EXPECT_EQ(nBefore, view->nLayouts);
    ctrl.m_dwDrawFlags = 0x200;
    view->SetWeekBarStyle(3);
    EXPECT_EQ(nBefore + 1, view->nLayouts);
    EXPECT_GT(view->GetWeekBarWidth(), 0);
    ASSERT_EQ(5, view->GetWeekCaptionRects().GetSize());
    EXPECT_EQ(view->rectClient.left, view->GetWeekCaptionRects()[0].right);
}

TEST_F(PlannerViewMonthTest, DayCaptionsNameTheMonthWhereItStarts)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SelectObject(CFont::FromHandle(view->GetFont(FALSE, FALSE)));
    const COleDateTime newYear(2025, 1, 1, 0, 0, 0);
    FakeLocale()[LOCALE_IDATE] = L"0";  // month before day
    const CString strWide = view->GetDayCaption(&dc, newYear, FALSE, 1000);
    EXPECT_EQ(DatePicture(newYear, L"MMMM d yyyy"), strWide);
    EXPECT_EQ(DatePicture(newYear, L"MMM d yy"), view->GetDayCaption(&dc, newYear, FALSE, 10));
    FakeLocale()[LOCALE_IDATE] = L"1";
    EXPECT_EQ(DatePicture(newYear, L"d MMMM yyyy"), view->GetDayCaption(&dc, newYear, FALSE, 1000));
    // Other days show the day alone, but the first cell names the month.
    EXPECT_EQ(CString(L"5"), view->GetDayCaption(&dc, Day(5), FALSE, 1000));
    EXPECT_EQ(DatePicture(Day(5), L"d MMMM"), view->GetDayCaption(&dc, Day(5), TRUE, 1000));
    // Short captions fall back to the day when even the short month does
    // not fit.
    ctrl.m_dwDrawFlags = 0x800;
    EXPECT_EQ(DatePicture(Day(1), L"d MMM"), view->GetDayCaption(&dc, Day(1), FALSE, 1000));
    EXPECT_EQ(CString(L"1"), view->GetDayCaption(&dc, Day(1), FALSE, 8));
}

TEST_F(PlannerViewMonthTest, WeekNumbersAreasAndKeys)
{
    // A week from 29 December to 4 January is week 1.
    EXPECT_EQ(1, view->GetWeekNumber(COleDateTime(2025, 12, 29, 0, 0, 0), COleDateTime(2026, 1, 4, 0, 0, 0)));
    EXPECT_EQ(10, view->GetWeekNumber(Day(4), Day(10)));

    std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CZaraPlannerViewMonth)->CreateObject());
    EXPECT_NE(nullptr, dynamic_cast<CZaraPlannerViewMonth*>(pObject.get()));

    // The header strip takes no drop.
    const CPoint header(view->rectClient.left + 10, 2);
    EXPECT_EQ(CZaraPlannerView::HitHeader, view->HitTestArea(header));
    EXPECT_EQ(DROPEFFECT_NONE, view->GetDragOverEffect(0, header));
    const CRect cell = view->dayRects[8];
    EXPECT_EQ(CZaraPlannerView::HitDayCaption, view->HitTestArea(CPoint(cell.left + 3, cell.top + 2)));
    EXPECT_EQ(DROPEFFECT_MOVE, view->GetDragOverEffect(0, CPoint(cell.left + 3, cell.bottom - 3)));

    // Down from the last row: a week later, one week scrolled.
    const COleDateTime first = view->dateStart;
    const COleDateTime lastRow = first + COleDateTimeSpan(30, 0, 0, 0);
    view->date = lastRow;
    view->SetSelection(lastRow, lastRow, FALSE);
    EXPECT_TRUE(view->OnKeyDown(VK_DOWN, 1, 0));
    EXPECT_EQ(first + COleDateTimeSpan(7, 0, 0, 0), view->dateStart);
    EXPECT_EQ(lastRow + COleDateTimeSpan(7, 0, 0, 0), view->selStart);
    EXPECT_TRUE(view->OnKeyDown(VK_LEFT, 1, 0));
    EXPECT_EQ(lastRow + COleDateTimeSpan(6, 0, 0, 0), view->selStart);
}

TEST_F(PlannerViewMonthTest, PaintsTheGridCaptionsHeaderAndWeekBar)
{
    ctrl.m_dwDrawFlags = 0x200;
    view->SetWeekBarStyle(2);
    view->AdjustLayout(FALSE);
    DibCanvas canvas(500, 640, RGB(0, 160, 0));
    view->SetSelection(Day(6), Day(6), FALSE);
    view->OnPaint(canvas.DC(), CRect(0, 0, 500, 640));
    const int i = 9;  // 6 March in a view from 26 February
    const CRect cell = view->dayRects[i];
    EXPECT_EQ(g_globalData.m_clrHilite, canvas.At(cell.left + 3, cell.top + 3));
    EXPECT_EQ(g_globalData.m_clrWindowFrame, canvas.At(cell.left - 1, cell.top + cell.Height() / 2));
    // The week bar: framed captions with their numbers.
    const CRect week = view->GetWeekCaptionRects()[1];
    EXPECT_EQ(g_globalData.m_clrWindowFrame, canvas.At(week.left, week.top + week.Height() / 2));
    EXPECT_GT(canvas.Count(week, g_globalData.m_clrBtnText), 3);
    // The header strip with its day names.
    EXPECT_GT(canvas.Count(CRect(view->rectClient.left, 0, 500, view->GetHeaderHeight()), g_globalData.m_clrBtnText), 10);
}

// Week bar style 3: each week's caption shows what the control's hook
// gives for the week's first and last days, and nothing without a hook.
TEST_F(PlannerViewMonthTest, WeekBarStyleThreeShowsTheHooksText)
{
    ctrl.m_dwDrawFlags = 0x200;
    view->SetWeekBarStyle(3);
    view->AdjustLayout(FALSE);
    const int nWeeks = (int)view->GetWeekCaptionRects().GetSize();
    ASSERT_GT(nWeeks, 1);
    for (const bool bHook : {false, true}) {
        std::vector<std::pair<COleDateTime, COleDateTime>> asked;
        if (bHook) {
            ctrl.hook = [&asked](INT_PTR a, INT_PTR b, INT_PTR c) {
                const auto& start = *reinterpret_cast<const COleDateTime*>(a);
                const auto& end = *reinterpret_cast<const COleDateTime*>(b);
                asked.emplace_back(start, end);
                reinterpret_cast<CString*>(c)->Format(L"W%d", start.GetDay());
                return TRUE;
            };
        }
        DibCanvas canvas(500, 640, RGB(0, 160, 0));
        view->OnPaint(canvas.DC(), CRect(0, 0, 500, 640));
        ctrl.hook = nullptr;
        if (bHook) {
            ASSERT_EQ(static_cast<size_t>(nWeeks), asked.size());
            for (int w = 0; w < nWeeks; w++) {
                EXPECT_EQ(view->dateStart + COleDateTimeSpan(7 * w, 0, 0, 0), asked[w].first) << w;
                EXPECT_EQ(view->dateStart + COleDateTimeSpan(7 * w + 6, 0, 0, 0), asked[w].second) << w;
            }
        }
        for (int w = 0; w < nWeeks; w++) {
            // The band of the week across the bar: the turned text may
            // start left of its caption.
            const CRect week = view->GetWeekCaptionRects()[w];
            const int nText = canvas.Count(CRect(0, week.top, week.right, week.bottom), g_globalData.m_clrBtnText);
            if (bHook)
                EXPECT_GT(nText, 3) << w;
            else
                EXPECT_EQ(0, nText) << w;
        }
    }
}

// A week caption's turned text reads upwards from the bottom of its box:
// centred along the caption when it fits, else starting at the caption's
// bottom and cut off at its top.
TEST_F(PlannerViewMonthTest, WeekCaptionTextRunsUpFromTheBottomOfItsBox)
{
    ctrl.m_dwDrawFlags = 0x200;
    view->SetWeekBarStyle(3);
    view->AdjustLayout(FALSE);
    ASSERT_GT(view->GetWeekCaptionRects().GetSize(), 2);
    CRect r = view->GetWeekCaptionRects()[1];
    r.DeflateRect(1, 1);
    const struct {
        LPCWSTR text;
        bool bFits;
    } cases[] = {{L"Week 10", true}, {L"A week caption far too long to fit into its own row", false}};
    for (const auto& c : cases) {
        const COleDateTime second = view->dateStart + COleDateTimeSpan(7, 0, 0, 0);
        ctrl.hook = [&c, second](INT_PTR a, INT_PTR, INT_PTR text) {
            if (*reinterpret_cast<const COleDateTime*>(a) == second)
                *reinterpret_cast<CString*>(text) = c.text;
            return TRUE;
        };
        DibCanvas canvas(500, 640, RGB(0, 160, 0));
        view->OnPaint(canvas.DC(), CRect(0, 0, 500, 640));
        ctrl.hook = nullptr;
        const HGDIOBJ hOld = ::SelectObject(canvas.DC()->GetSafeHdc(), view->GetVerticalFont());
        const int cx = canvas.DC()->GetTextExtent(CString(c.text)).cx;
        ::SelectObject(canvas.DC()->GetSafeHdc(), hOld);
        ASSERT_EQ(c.bFits, cx < r.Height()) << c.text;
        const int nBottom = c.bFits ? r.bottom - (r.Height() - cx + 1) / 2 : r.bottom;
        const int nTop = std::max<int>(r.top, nBottom - cx);
        // The rows of the bar that hold the text.
        int nInkTop = -1;
        int nInkBottom = -1;
        for (int y = 0; y < 640; y++) {
            if (canvas.Count(CRect(0, y, view->rectClient.left, y + 1), g_globalData.m_clrBtnText) == 0)
                continue;
            if (nInkTop < 0)
                nInkTop = y;
            nInkBottom = y;
        }
        ASSERT_GE(nInkTop, 0) << c.text;
        EXPECT_GE(nInkTop, nTop) << c.text;
        EXPECT_LE(nInkTop, nTop + 4) << c.text;
        EXPECT_LT(nInkBottom, nBottom) << c.text;
        EXPECT_GE(nInkBottom, nBottom - 4) << c.text;
    }
}

// Week captions lower than one and a half times the sample text write the
// month as a number, with the date separator.
TEST_F(PlannerViewMonthTest, LowWeekCaptionsWriteTheMonthAsANumber)
{
    // A regular font whose sample is an odd number of pixels wide, so that
    // one and a half samples fall between two whole heights.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    LOGFONT lf = {};
    ASSERT_NE(0, ::GetObjectW(g_globalData.m_fontRegular.GetSafeHandle(), sizeof(lf), &lf));
    int cxSample = 0;
    for (int nHeight = 10; nHeight <= 30 && cxSample % 2 == 0; nHeight++) {
        lf.lfHeight = -nHeight;
        const HFONT hFont = ::CreateFontIndirectW(&lf);
        const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hFont);
        cxSample = dc.GetTextExtent(CString(L"AAA 00 - AAA 00")).cx;
        ::SelectObject(dc.GetSafeHdc(), hOld);
        if (cxSample % 2 != 0)
            view->SetFont(hFont);  // the view owns it now
        else
            ::DeleteObject(hFont);
    }
    ASSERT_EQ(1, cxSample % 2);
    FakeLocale()[LOCALE_IDATE] = L"0";  // month before day
    FakeLocale()[LOCALE_SDATE] = L"/";
    const struct {
        int cy;
        LPCWSTR first;
    } cases[] = {{cxSample * 3 / 2, L"M/d"}, {cxSample * 3 / 2 + 1, L"MMM d"}};
    for (const auto& c : cases) {
        view->SetWeekCaptionHeight(c.cy);
        CString strFirst, strSecond, strThird;
        view->GetWeekRangeFormats(&dc, strFirst, strSecond, strThird);
        EXPECT_EQ(CString(c.first), strFirst) << c.cy;
        EXPECT_EQ(CString(L"d"), strSecond) << c.cy;
        EXPECT_EQ(CString(c.first), strThird) << c.cy;
    }
}

TEST_F(PlannerViewMonthTest, LooksKnowTheMonthView)
{
    const zara::LookPlannerTable& table = zara::LookPlanner();
    ASSERT_NE(nullptr, table.pfnIsViewKind);
    EXPECT_TRUE(table.pfnIsViewKind(view, zara::PlannerViewMonth));
    EXPECT_FALSE(table.pfnIsViewKind(view, zara::PlannerViewDay));
    EXPECT_FALSE(table.pfnIsViewKind(view, zara::PlannerViewSchedule));
    // A month cell that is neither today nor selected keeps the day's
    // fill; a day view's caption cell is filled.
    const CRect cell(10, 10, 90, 30);
    DibCanvas month(100, 40, RGB(0, 160, 0));
    CZaraVisualManager::GetInstance()->OnDrawPlannerCaptionCell(month.DC(), view, cell, FALSE, FALSE, FALSE, FALSE);
    EXPECT_EQ(cell.Width() * cell.Height(), month.Count(cell, RGB(0, 160, 0)));
    CZaraPlannerViewDay day;
    DibCanvas dayCanvas(100, 40, RGB(0, 160, 0));
    CZaraVisualManager::GetInstance()->OnDrawPlannerCaptionCell(dayCanvas.DC(), &day, cell, FALSE, FALSE, FALSE, FALSE);
    EXPECT_EQ(0, dayCanvas.Count(CRect(20, 15, 80, 25), RGB(0, 160, 0)));
}

}  // namespace planner_view_month_test_unit
