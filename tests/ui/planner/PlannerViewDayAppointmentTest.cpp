// The day view's appointment painter: the duration strip by the minutes
// covered, the zero-length mark, square corners where a part goes on,
// times on bars and the insets of bars (pixels read from DIBs).
#include "CZaraAppointmentDrawStructEx.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManager2007.h"
#include "DayViewFixture.h"
#include "ScopedRestore.h"
#include "TestPlannerView.h"
#include "ZaraLookPlannerTable.h"

#include <gtest/gtest.h>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_view_day_appointment_test_unit {

namespace {

using day_view_test::Day;

const COLORREF kPaper = RGB(0, 160, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBack = RGB(200, 220, 255);

class DayView : public CZaraPlannerViewDay {
public:
    BOOL OnKeyDown(UINT, UINT, UINT) override { return FALSE; }
};

class PlannerViewDayAppointmentTest : public day_view_test::DayViewFixture<DayView> {
protected:
    CZaraAppointmentDrawStructEx Draw(DibCanvas& canvas, CZaraAppointment* pApp, const CRect& rect, int nBorder)
    {
        CZaraAppointmentDrawStructEx ds;
        ds.SetRect(rect);
        ds.SetBorder(nBorder);
        canvas.DC()->SetBkMode(TRANSPARENT);
        view->DrawAppointment(canvas.DC(), pApp, &ds);
        return ds;
    }
    CZaraAppointment* Colored(CZaraAppointment* pApp)
    {
        pApp->SetBackgroundColor(kBack);
        pApp->SetDurationColor(kRed);
        return pApp;
    }
    int RedRows(const DibCanvas& canvas, int x, int y0, int y1) const
    {
        return canvas.Count(CRect(x, y0, x + 1, y1), kRed);
    }
};

}  // namespace

TEST_F(PlannerViewDayAppointmentTest, StripShowsTheMinutesCovered)
{
    ctrl.m_TimeDelta = 1;  // 30-minute rows
    CZaraAppointment* pApp = Colored(Add(Day(4, 10, 10), Day(4, 10, 40)));
    Show(1);
    const CRect rect = pApp->GetRectDraw(Day(4));
    const int rh = view->rowHeight;
    ASSERT_EQ(2 * rh, rect.Height());
    DibCanvas canvas(500, 1400, kPaper);
    Draw(canvas, pApp, CRect(rect.left, 100, rect.right, 100 + 2 * rh), CZaraAppointmentDrawStruct::BorderAll);
    const int x = rect.left + 2;
    // A third of a row down to a third into the second row.
    const int nTop = 100 + rh / 3;
    const int nBottom = 100 + 2 * rh - (2 * rh) / 3;
    EXPECT_EQ(0, RedRows(canvas, x, 100, nTop - 1));
    EXPECT_GE(RedRows(canvas, x, nTop + 1, nBottom - 1), nBottom - nTop - 3);
    EXPECT_EQ(0, RedRows(canvas, x, nBottom + 1, 100 + 2 * rh));
}

// A part that runs up to midnight fills its strip down to the bottom of
// its last row; one that starts at midnight fills it from the top.
TEST_F(PlannerViewDayAppointmentTest, StripOfAnAppointmentOverMidnightShowsItsMinutes)
{
    using DS = CZaraAppointmentDrawStruct;
    const struct {
        const char* name;
        COleDateTime start, finish;
        int nBorder;
        int nTopThirds;     // where the strip starts, in thirds of a row
        int nBottomThirds;  // where it ends
    } cases[] = {
        {"ends at midnight", Day(4, 23, 10), Day(5, 0), DS::BorderAll, 1, 6},
        {"the start's part", Day(4, 23, 10), Day(5, 1), DS::BorderStart, 1, 6},
        {"the finish's part", Day(4, 23, 10), Day(5, 0, 40), DS::BorderFinish, 0, 4},
    };
    ctrl.m_TimeDelta = 1;  // 30-minute rows
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraAppointment* pApp = Colored(Add(c.start, c.finish));
        Show(2);
        const int rh = view->rowHeight;
        ASSERT_GT(rh, 6);
        DibCanvas canvas(200, 100 + 2 * rh + 20, kPaper);
        Draw(canvas, pApp, CRect(10, 100, 150, 100 + 2 * rh), c.nBorder);
        const int x = 12;
        const int nTop = 100 + c.nTopThirds * rh / 3;
        const int nBottom = 100 + c.nBottomThirds * rh / 3;
        EXPECT_EQ(0, RedRows(canvas, x, 100, nTop - 1));
        EXPECT_GE(RedRows(canvas, x, nTop + 1, nBottom - 1), nBottom - nTop - 3);
        EXPECT_EQ(0, RedRows(canvas, x, nBottom + 1, 100 + 2 * rh));
    }
}

TEST_F(PlannerViewDayAppointmentTest, ZeroLengthShowsATriangle)
{
    CZaraAppointment* pApp = Colored(Add(Day(4, 10), Day(4, 10)));
    Show(1);
    const int sw = DpiScaleValue(6);
    DibCanvas canvas(200, 100, kPaper);
    Draw(canvas, pApp, CRect(10, 10, 150, 50), CZaraAppointmentDrawStruct::BorderAll);
    EXPECT_EQ(kRed, canvas.At(12, 12));
    EXPECT_NE(kRed, canvas.At(10 + sw - 2, 10 + sw - 1));  // beyond the diagonal
    EXPECT_EQ(0, RedRows(canvas, 12, 10 + sw + 2, 50));
}

TEST_F(PlannerViewDayAppointmentTest, ContinuingPartsHaveSquareCorners)
{
    ctrl.m_dwDrawFlags = 0x2 | 0x20;  // rounded, no strip
    CZaraAppointment* pApp = Colored(Add(Day(4, 22), Day(5, 2)));
    Show(2);
    const CRect rect(10, 10, 150, 60);
    DibCanvas first(200, 100, kPaper);
    Draw(first, pApp, rect, CZaraAppointmentDrawStruct::BorderStart);
    DibCanvas second(200, 100, kPaper);
    Draw(second, pApp, rect, CZaraAppointmentDrawStruct::BorderFinish);
    // The start's part is round at the top and square at the bottom; the
    // finish's part the other way round.
    EXPECT_EQ(kPaper, first.At(rect.left, rect.top));
    EXPECT_NE(kPaper, first.At(rect.left, rect.bottom - 1));
    EXPECT_NE(kPaper, second.At(rect.left, rect.top));
    EXPECT_EQ(kPaper, second.At(rect.left, rect.bottom));
}

TEST_F(PlannerViewDayAppointmentTest, BarsShowTimesWhenThereIsRoomAndInsetOnlyHeldEnds)
{
    ctrl.m_dwDrawFlags = 0x8;  // times as text on bars
    CZaraAppointment* pApp = Colored(Add(Day(4, 10), Day(6, 15)));
    Show(3);
    DibCanvas narrow(300, 60, kPaper);
    EXPECT_TRUE(Draw(narrow, pApp, CRect(10, 10, 60, 30), CZaraAppointmentDrawStruct::BorderAll).IsTextTruncated());
    DibCanvas wide(300, 60, kPaper);
    const CZaraAppointmentDrawStructEx ds = Draw(wide, pApp, CRect(10, 10, 290, 30), CZaraAppointmentDrawStruct::BorderAll);
    EXPECT_FALSE(ds.IsTextTruncated());
    EXPECT_GT(wide.Count(CRect(14, 11, 80, 29), RGB(0, 0, 0)), 5);     // the start time
    EXPECT_GT(wide.Count(CRect(220, 11, 286, 29), RGB(0, 0, 0)), 5);   // the finish time

    // Inset at the ends it holds; flush and square where it goes on.
    DibCanvas held(300, 60, kPaper);
    Draw(held, pApp, CRect(10, 10, 290, 30), CZaraAppointmentDrawStruct::BorderAll);
    EXPECT_EQ(kPaper, held.At(12, 20));
    EXPECT_EQ(kPaper, held.At(287, 20));
    DibCanvas goesOn(300, 60, kPaper);
    Draw(goesOn, pApp, CRect(10, 10, 290, 30), CZaraAppointmentDrawStruct::BorderStart);
    EXPECT_EQ(kPaper, goesOn.At(12, 20));
    EXPECT_NE(kPaper, goesOn.At(289, 20));
}

TEST_F(PlannerViewDayAppointmentTest, ASelectedBoxShowsHandlesInItsDurationColourWhateverItsShape)
{
    struct Case {
        const char* name;
        DWORD dwFlags;
    };
    const Case cases[] = {
        {"square corners", 0x0},
        {"rounded corners", 0x2},
        {"rounded with a gradient", 0x3},
    };
    const int sw = DpiScaleValue(6);
    const CRect box(10, 30, 150, 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl.m_dwDrawFlags = c.dwFlags;
        CZaraAppointment* pApp = Colored(Add(Day(4, 10), Day(4, 11)));
        pApp->SetSelected(TRUE);
        Show(1);
        DibCanvas canvas(200, 120, kPaper);
        Draw(canvas, pApp, box, CZaraAppointmentDrawStruct::BorderAll);
        // The middle of each handle, clear of the frame around them.
        EXPECT_EQ(kRed, canvas.At(80, box.top - sw / 2));
        EXPECT_EQ(kRed, canvas.At(80, box.bottom + sw / 2 - 1));
        // A part that goes on has no handle at that end.
        DibCanvas goesOn(200, 120, kPaper);
        Draw(goesOn, pApp, box, CZaraAppointmentDrawStruct::BorderStart);
        EXPECT_EQ(kRed, goesOn.At(80, box.top - sw / 2));
        EXPECT_NE(kRed, goesOn.At(80, box.bottom + sw / 2 - 1));
        pApp->SetSelected(FALSE);
    }
}

// A description wider than its place counts as cut whether it is wrapped
// onto the lines there are or cut at the end of its one line.
TEST_F(PlannerViewDayAppointmentTest, ADescriptionWiderThanItsPlaceCountsAsCut)
{
    const struct {
        const char* name;
        LPCWSTR lpszDescription;
        int cy;
        BOOL bTruncated;
    } cases[] = {
        {"fits on one line", L"Hi", 100, FALSE},
        {"wrapped onto lines that hold it", L"WWW WWW WWW WWW", 100, TRUE},
        {"one line only", L"WWW WWW WWW WWW", 20, TRUE},
    };
    view->timeMarks = 0;
    CZaraAppointment* pApp = Colored(Add(Day(4, 10), Day(4, 11)));
    Show(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pApp->SetDescription(c.lpszDescription);
        DibCanvas canvas(200, 200, kPaper);
        const CRect rect(10, 10, 90, 10 + c.cy);
        const CZaraAppointmentDrawStructEx ds = Draw(canvas, pApp, rect, CZaraAppointmentDrawStruct::BorderAll);
        EXPECT_EQ(c.bTruncated, ds.IsTextTruncated());
    }
}

// Shaded pixel by pixel, without layered windows, the shadow is cast by a
// box one row taller: its five rows start right under the box (cast by the
// box itself they would start on its last row, one row higher).
TEST_F(PlannerViewDayAppointmentTest, WithoutLayeredWindowsTheShadowIsCastByATallerBox)
{
    ScopedValue<BOOL> layered(g_globalData.m_bLayeredWindows, FALSE);
    CZaraAppointment* pApp = Colored(Add(Day(4, 10), Day(4, 11)));
    Show(1);
    const CRect box(10, 10, 150, 60);
    DibCanvas canvas(200, 100, kPaper);
    Draw(canvas, pApp, box, CZaraAppointmentDrawStruct::BorderAll);
    const int x = 80;
    for (int y = box.bottom; y <= box.bottom + 4; y++)
        EXPECT_NE(kPaper, canvas.At(x, y)) << "row " << y;
    EXPECT_EQ(kPaper, canvas.At(x, box.bottom + 5));
}

// With a border, the column of the duration strip is outlined by its own
// edges (square corners) or by the shape's frame (round ones): the body
// right of the strip keeps its fill.
TEST_F(PlannerViewDayAppointmentTest, TheStripColumnIsOutlinedByItsEdgesOrTheShape)
{
    const struct {
        const char* name;
        DWORD dwFlags;
    } cases[] = {
        {"square corners", 0x0},
        {"rounded corners", 0x2},
    };
    const int sw = DpiScaleValue(6);
    const CRect box(10, 10, 150, 80);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl.m_dwDrawFlags = c.dwFlags;
        CZaraAppointment* pApp = Colored(Add(Day(4, 10), Day(4, 11)));
        Show(1);
        DibCanvas canvas(200, 120, kPaper);
        Draw(canvas, pApp, box, CZaraAppointmentDrawStruct::BorderAll);
        const int y = box.bottom - 10;
        EXPECT_EQ(kRed, canvas.At(box.left + sw / 2, y));
        EXPECT_EQ(g_globalData.m_clrWindowFrame, canvas.At(box.left + sw - 1, y));
        EXPECT_EQ(kBack, canvas.At(box.left + sw, y));
        EXPECT_EQ(kBack, canvas.At(box.left + sw + 1, y));
    }
}

TEST_F(PlannerViewDayAppointmentTest, TheLookKnowsTheDayViews)
{
    const zara::LookPlannerTable& table = zara::LookPlanner();
    ASSERT_NE(nullptr, table.pfnIsViewKind);
    EXPECT_TRUE(table.pfnIsViewKind(view, zara::PlannerViewDay));
    EXPECT_FALSE(table.pfnIsViewKind(view, zara::PlannerViewMonth));
    // A selected bar of the day view keeps the face colour; other views
    // show the selection in the highlight.
    COLORREF back = kBack, back2 = kBack, frame = 0, frameSel = 0, text = 0;
    CZaraVisualManager::GetInstance()->GetPlannerAppointmentColors(view, TRUE, FALSE, 0, &back, &back2, &frame,
                                                                   &frameSel, &text);
    EXPECT_EQ(g_globalData.m_clrBtnFace, back);
    TestPlannerView other;
    back = kBack;
    CZaraVisualManager::GetInstance()->GetPlannerAppointmentColors(&other, TRUE, FALSE, 0, &back, &back2, &frame,
                                                                   &frameSel, &text);
    EXPECT_EQ(g_globalData.m_clrHilite, back);
}

// The planner's own colour is the base the 2007 look shades every planner
// colour from; without one the look keeps its own.
TEST_F(PlannerViewDayAppointmentTest, ThePlannersOwnColourIsTheLooksBaseColour)
{
    CZaraVisualManager2007 look(TRUE);
    const COLORREF clrLooks = look.GetPlannerBaseColor(nullptr);
    EXPECT_EQ(0xFF000000, ctrl.GetAppointmentColor());
    EXPECT_EQ(clrLooks, look.GetPlannerBaseColor(view));
    const COLORREF clrOwn = RGB(10, 120, 40);
    ASSERT_NE(clrLooks, clrOwn);
    // The background colour is not the one the shades come from.
    ctrl.SetBackgroundColor(RGB(200, 30, 30));
    EXPECT_EQ(clrLooks, look.GetPlannerBaseColor(view));
    ctrl.SetAppointmentColor(clrOwn);
    EXPECT_EQ(clrOwn, look.GetPlannerBaseColor(view));
    ctrl.SetAppointmentColor(0xFF000000);
    ctrl.SetBackgroundColor(0xFF000000);
    EXPECT_EQ(clrLooks, look.GetPlannerBaseColor(view));
}

// The planner's own appointment and header colours reach the look: under
// gradient drawing an appointment without a background of its own is
// filled in the one, and today's checkered header is drawn in the other;
// at 0xFF000000 the look keeps its own.
TEST_F(PlannerViewDayAppointmentTest, ThePlannersAppointmentAndHeaderColoursReachTheLook)
{
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    CZaraVisualManager look(TRUE);
    look.OnUpdateSystemColors();
    EXPECT_EQ(0xFF000000, ctrl.GetAppointmentColor());
    EXPECT_EQ(0xFF000000, ctrl.GetHeaderColor());
    const COLORREF clrLooks = look.m_clrPlannerTodayCaption;
    const COLORREF clrAppointment = RGB(30, 140, 60), clrHeader = RGB(150, 20, 90);
    ASSERT_NE(clrLooks, clrAppointment);
    ASSERT_NE(clrLooks, clrHeader);
    const struct {
        const char* name;
        COLORREF clrAppointment, clrHeader;  // the planner's
        COLORREF clrFill, clrChecker;        // what the look draws with
    } cases[] = {
        {"the planner's own", clrAppointment, clrHeader, clrAppointment, clrHeader},
        {"the look's", 0xFF000000, 0xFF000000, clrLooks, clrLooks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl.SetAppointmentColor(c.clrAppointment, FALSE);
        ctrl.SetHeaderColor(c.clrHeader, FALSE);
        COLORREF back = CLR_DEFAULT, back2 = CLR_DEFAULT, frame = 0, frameSel = 0, text = CLR_DEFAULT;
        look.GetPlannerAppointmentColors(view, FALSE, FALSE, 0x01, &back, &back2, &frame, &frameSel, &text);
        EXPECT_EQ(c.clrFill, back);
        // Half of the checker is in the header colour, the rest white.
        DibCanvas canvas(8, 8, kPaper);
        look.OnFillPlannerHeader(canvas.DC(), view, CRect(0, 0, 8, 8), TRUE, nullptr, FALSE);
        EXPECT_EQ(32, canvas.Count(CRect(0, 0, 8, 8), c.clrChecker));
        EXPECT_EQ(32, canvas.Count(CRect(0, 0, 8, 8), RGB(255, 255, 255)));
    }
}

namespace {

// A day view that shows the times of its boxes as clock marks.
class ClockDayView : public DayView {
public:
    BOOL IsDrawTimeAsIcons() const override { return TRUE; }
};

class PlannerViewDayClockTest : public day_view_test::DayViewFixture<ClockDayView> {};

}  // namespace

// A bar too narrow for its times counts as cut, and a cut bar shows no
// description either.
TEST_F(PlannerViewDayAppointmentTest, ABarWhoseTimesAreCutShowsNoDescription)
{
    ctrl.m_dwDrawFlags = 0x8;  // times as text on bars
    CZaraAppointment* pApp = Colored(Add(Day(4, 10), Day(6, 15)));
    Show(3);
    const CRect rect(10, 10, 60, 30);
    DibCanvas plain(300, 60, kPaper);
    Draw(plain, pApp, rect, CZaraAppointmentDrawStruct::BorderAll);
    pApp->SetDescription(L"WWWWWWWW");
    DibCanvas described(300, 60, kPaper);
    EXPECT_TRUE(Draw(described, pApp, rect, CZaraAppointmentDrawStruct::BorderAll).IsTextTruncated());
    int nDiffer = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            nDiffer += plain.At(x, y) != described.At(x, y) ? 1 : 0;
    EXPECT_EQ(0, nDiffer);
}

// A box drawn with clock marks shows its start's mark at the top left
// however narrow it is.
TEST_F(PlannerViewDayClockTest, ANarrowBoxStillShowsItsStartMark)
{
    const CSize sizeClock = view->GetClockIconSize();
    ASSERT_GT(sizeClock.cx, 0);
    CZaraAppointment* pApp = Add(Day(4, 10, 10), Day(4, 10, 40));
    pApp->SetBackgroundColor(kBack);
    Show(1);
    const int sw = DpiScaleValue(6);
    // Room for the strip and two marks, not for three.
    const CRect rect(10, 10, 10 + sw + 2 * sizeClock.cx + 4, 10 + 3 * sizeClock.cy);
    CZaraAppointmentDrawStructEx ds;
    DibCanvas marked(300, 200, kPaper);
    ds.SetRect(rect);
    ds.SetBorder(CZaraAppointmentDrawStruct::BorderAll);
    view->DrawAppointment(marked.DC(), pApp, &ds);
    DibCanvas plain(300, 200, kPaper);
    view->timeMarks = 0;
    view->DrawAppointment(plain.DC(), pApp, &ds);
    const CRect rectMark(rect.left + sw, rect.top, rect.right, rect.top + sizeClock.cy + 2);
    int nDiffer = 0;
    for (int y = rectMark.top; y < rectMark.bottom; ++y)
        for (int x = rectMark.left; x < rectMark.right; ++x)
            nDiffer += marked.At(x, y) != plain.At(x, y) ? 1 : 0;
    EXPECT_GT(nDiffer, 10);
}

}  // namespace planner_view_day_appointment_test_unit
