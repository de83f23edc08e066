// What the view base draws: appointment pieces by the planner's drawing
// flags (pixels read back from DIB sections), the appointments of a day,
// the up and down icons and the caption strip.
#include "CZaraAppointment.h"
#include "CZaraAppointmentDrawStructEx.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraVisualManager.h"
#include "PlannerTestSupport.h"
#include "TestPlannerCtrl.h"
#include "TestPlannerView.h"

#include <gtest/gtest.h>

#include <memory>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_view_draw_test_unit {

namespace {

const COLORREF kPaper = RGB(0, 160, 0);
const COLORREF kBack = RGB(200, 220, 255);
const COLORREF kDuration = RGB(255, 0, 0);
const COLORREF kArrowBlue = RGB(0, 64, 160);

COleDateTime Day(int d, int h = 0, int mi = 0)
{
    return COleDateTime(2024, 3, d, h, mi, 0);
}

class PlannerViewDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FakeLocale();
        m_locale.Use24Hour(true);
        ctrl.m_bDrawFlagsFromVisualManager = FALSE;
        view.planner = &ctrl;
        view.bBaseDrawing = TRUE;
    }
    void TearDown() override { ctrl.Query().RemoveAll(); }

    // One piece drawn on paper; answers the piece.
    CZaraAppointmentDrawStructEx Draw(DibCanvas& canvas, CZaraAppointment& app, const CRect& rect,
                                      int nBorder = CZaraAppointmentDrawStruct::BorderAll)
    {
        CZaraAppointmentDrawStructEx ds;
        ds.SetRect(rect);
        ds.SetBorder(nBorder);
        canvas.DC()->SetBkMode(TRANSPARENT);
        view.DrawAppointment(canvas.DC(), &app, &ds);
        return ds;
    }
    static std::unique_ptr<CZaraAppointment> Timed(int h0, int h1, LPCWSTR lpszText = L"")
    {
        auto app = std::make_unique<CZaraAppointment>();
        app->SetInterval(Day(4, h0), Day(4, h1));
        app->SetDescription(lpszText);
        app->SetBackgroundColor(kBack);
        app->SetDurationColor(kDuration);
        return app;
    }

    FakeLocaleScope m_locale;
    TestPlannerCtrl ctrl;
    TestPlannerView view;
};

}  // namespace

TEST_F(PlannerViewDrawTest, TimedPieceFillsInsideItsMargins)
{
    const CRect rect(10, 10, 210, 50);
    const struct { DWORD dwFlags; BOOL bSelected; int nInset; } cases[] = {
        {0, FALSE, 5},
        {CZaraPlannerView::DrawFlagSelectFrame, FALSE, 3},
        {0, TRUE, 0},  // a plain selection fills the whole width
    };
    for (const auto& c : cases) {
        DibCanvas canvas(240, 60, kPaper);
        ctrl.m_dwDrawFlags = c.dwFlags;
        std::unique_ptr<CZaraAppointment> app = Timed(9, 10);
        app->SetSelected(c.bSelected);
        Draw(canvas, *app, rect);
        // Looked at above the text.
        const COLORREF clrFill = c.bSelected ? g_globalData.m_clrHilite : kBack;
        EXPECT_EQ(clrFill, canvas.At(rect.left + c.nInset, 12)) << c.dwFlags << " " << c.bSelected;
        EXPECT_EQ(clrFill, canvas.At(rect.right - c.nInset - 1, 12));
        if (c.nInset > 0) {
            EXPECT_EQ(kPaper, canvas.At(rect.left + c.nInset - 1, 12));
            EXPECT_EQ(kPaper, canvas.At(rect.right - c.nInset, 12));
        }
        EXPECT_EQ(kPaper, canvas.At(rect.left + 20, rect.bottom));
    }
}

TEST_F(PlannerViewDrawTest, RoundedPieceWithAFilledDurationStrip)
{
    ctrl.m_dwDrawFlags = CZaraPlannerView::DrawFlagRounded | CZaraPlannerView::DrawFlagDurationFill |
                         CZaraPlannerView::DrawFlagDuration;
    DibCanvas canvas(240, 60, kPaper);
    std::unique_ptr<CZaraAppointment> app = Timed(9, 10);
    const CRect rect(10, 10, 210, 50);
    Draw(canvas, *app, rect);
    // The strip starts one pixel left of the piece and is S6 wide.
    const int nStrip = DpiScaleValue(6);
    EXPECT_EQ(kDuration, canvas.At(rect.left, 30));
    EXPECT_EQ(kDuration, canvas.At(rect.left - 1 + nStrip - 1, 30));
    EXPECT_EQ(kPaper, canvas.At(rect.left - 2, 30));
    // Rounded corners stay unpainted; the right end keeps its 3 pixels.
    EXPECT_EQ(kPaper, canvas.At(rect.left - 1, rect.top));
    EXPECT_EQ(kPaper, canvas.At(rect.right - 3, 30));
    EXPECT_EQ(kBack, canvas.At(rect.right - 8, 30));
    // Nothing leaks out of the clip afterwards.
    CBrush brush(RGB(1, 2, 3));
    canvas.DC()->FillRect(CRect(0, 0, 5, 5), &brush);
    EXPECT_EQ(RGB(1, 2, 3), canvas.At(2, 2));
}

TEST_F(PlannerViewDrawTest, LongPiecesAreFramedOnTheEndsTheyHold)
{
    ctrl.m_dwDrawFlags = 0;
    auto app = std::make_unique<CZaraAppointment>();
    app->SetAllDay(TRUE);
    app->SetInterval(Day(4), Day(6));
    app->SetBackgroundColor(kBack);
    const CRect rect(10, 10, 110, 30);
    const COLORREF clrFrame = g_globalData.m_clrWindowFrame;
    const struct { int nBorder; bool left; bool right; } cases[] = {
        {CZaraAppointmentDrawStruct::BorderStart, true, false},
        {CZaraAppointmentDrawStruct::BorderFinish, false, true},
        {0, false, false},
        {CZaraAppointmentDrawStruct::BorderAll, true, true},
    };
    for (const auto& c : cases) {
        DibCanvas canvas(130, 40, kPaper);
        Draw(canvas, *app, rect, c.nBorder);
        // Inside by 3 on each side; top and bottom edges always.
        EXPECT_EQ(clrFrame, canvas.At(rect.left + 40, rect.top)) << c.nBorder;
        EXPECT_EQ(clrFrame, canvas.At(rect.left + 40, rect.bottom - 1));
        EXPECT_EQ(c.left, canvas.At(rect.left + 3, 20) == clrFrame) << c.nBorder;
        EXPECT_EQ(c.right, canvas.At(rect.right - 4, 20) == clrFrame) << c.nBorder;
        EXPECT_EQ(kPaper, canvas.At(rect.left + 2, 20));
    }
}

TEST_F(PlannerViewDrawTest, TextAndEditAreasAndWhatIsCutOff)
{
    ctrl.m_dwDrawFlags = 0;
    view.timeMarks = 0;
    {
        // A timed piece without time marks: the text starts 2 to the left
        // of the filled area's text room, minus the frame of 1.
        DibCanvas canvas(240, 60, kPaper);
        std::unique_ptr<CZaraAppointment> app = Timed(9, 10, L"Plan");
        const CZaraAppointmentDrawStructEx ds = Draw(canvas, *app, CRect(10, 10, 210, 50));
        EXPECT_FALSE(ds.IsTextTruncated());
        EXPECT_EQ(CRect(16, 11, 209, 49), ds.GetRectText());
        EXPECT_EQ(CRect(16, 11, 209, 49), ds.GetRectEdit());
        EXPECT_GT(canvas.Count(CRect(20, 10, 80, 50), RGB(0, 0, 0)), 5);  // the description
    }
    {
        DibCanvas canvas(240, 60, kPaper);
        std::unique_ptr<CZaraAppointment> app = Timed(9, 10, L"A description far too long for its little box");
        EXPECT_TRUE(Draw(canvas, *app, CRect(10, 10, 70, 50)).IsTextTruncated());
    }
    // Times as text: a timed piece without its finish time is cut off; a
    // piece too narrow for two times shows none.
    view.timeMarks = 7;
    for (int cx : {200, 30}) {
        DibCanvas canvas(240, 60, kPaper);
        std::unique_ptr<CZaraAppointment> app = Timed(9, 10);
        const CZaraAppointmentDrawStructEx ds = Draw(canvas, *app, CRect(10, 10, 10 + cx, 50));
        EXPECT_TRUE(ds.IsTextTruncated()) << cx;
        EXPECT_EQ(cx == 200, canvas.Count(CRect(10, 10, 10 + cx, 50), RGB(0, 0, 0)) > 5) << cx;
    }
    // With the finish time shown and room for it, nothing is cut off.
    view.bDrawTimeFinish = TRUE;
    DibCanvas canvas(240, 60, kPaper);
    std::unique_ptr<CZaraAppointment> app = Timed(9, 10);
    EXPECT_FALSE(Draw(canvas, *app, CRect(10, 10, 210, 50)).IsTextTruncated());
}

TEST_F(PlannerViewDrawTest, LongPieceShowsItsTimesAsClockIcons)
{
    ctrl.m_dwDrawFlags = 0;
    auto app = std::make_unique<CZaraAppointment>();
    app->SetInterval(Day(4, 10), Day(6, 0));
    app->SetBackgroundColor(RGB(255, 255, 255));
    const CRect rect(10, 10, 210, 40);
    auto inkAt = [&](int x0, int x1, UINT nMarks) {
        view.timeMarks = nMarks;
        DibCanvas canvas(240, 50, kPaper);
        Draw(canvas, *app, rect);
        // Between the frame's top and bottom lines.
        const CRect area(x0, 12, x1, 38);
        return area.Width() * area.Height() - canvas.Count(area, RGB(255, 255, 255)) - canvas.Count(area, kPaper);
    };
    // The start's clock at the left; the finish at exactly 00:00 shows
    // none unless marks ask for midnights too.
    EXPECT_GT(inkAt(14, 31, 7), 10);
    const int nRightQuiet = inkAt(rect.right - 22, rect.right - 4, 7);
    const int nRightMarked = inkAt(rect.right - 22, rect.right - 4, 3);
    EXPECT_LT(nRightQuiet, 5);
    EXPECT_GT(nRightMarked, 10);
}

TEST_F(PlannerViewDrawTest, OccurrencesShowTheRecurrenceIconWhenThereIsRoom)
{
    ctrl.m_dwDrawFlags = 0;
    view.timeMarks = 0;
    std::unique_ptr<CZaraAppointment> pMaster(
        NewDailyMaster(Day(1), COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0), 5));
    std::unique_ptr<CZaraAppointment> occurrence(CZaraAppointment::CreateRecurrenceClone(pMaster.get(), Day(4)));
    occurrence->SetBackgroundColor(kBack);
    {
        DibCanvas canvas(240, 60, kPaper);
        Draw(canvas, *occurrence, CRect(10, 10, 210, 50));
        EXPECT_GT(canvas.Count(CRect(10, 10, 60, 50), kArrowBlue), 10);
    }
    {
        // Narrower than one and a half icons: no icon.
        DibCanvas canvas(240, 60, kPaper);
        Draw(canvas, *occurrence, CRect(10, 10, 42, 50));
        EXPECT_EQ(0, canvas.Count(CRect(0, 0, 240, 60), kArrowBlue));
    }
    // Without the recurrence icon by flag.
    ctrl.m_dwDrawFlags = CZaraPlannerView::DrawFlagNoRecurrenceIcon;
    DibCanvas canvas(240, 60, kPaper);
    Draw(canvas, *occurrence, CRect(10, 10, 210, 50));
    EXPECT_EQ(0, canvas.Count(CRect(0, 0, 240, 60), kArrowBlue));
}

TEST_F(PlannerViewDrawTest, DayAppointmentsDrawnOrAnnouncedAsHidden)
{
    view.bBaseDrawing = FALSE;
    std::unique_ptr<CZaraAppointment> shown = Timed(9, 10);
    std::unique_ptr<CZaraAppointment> above = Timed(7, 8);
    std::unique_ptr<CZaraAppointment> below = Timed(20, 21);
    std::unique_ptr<CZaraAppointment> otherDay(new CZaraAppointment);
    otherDay->SetInterval(Day(5, 9), Day(5, 10));
    for (CZaraAppointment* pApp : {shown.get(), above.get(), below.get(), otherDay.get()}) {
        pApp->ResetDraw();
        ctrl.Query().Add(pApp);
    }
    shown->SetRectDraw(CRect(0, 100, 90, 120), Day(4));
    shown->SetVisibleDraw(TRUE, Day(4));
    above->SetRectDraw(CRect(0, 40, 90, 60), Day(4));
    below->SetRectDraw(CRect(0, 250, 90, 270), Day(4));
    otherDay->SetRectDraw(CRect(0, 100, 90, 120), Day(5));

    DibCanvas canvas(100, 300, kPaper);
    EXPECT_EQ(0x3, view.OnDrawAppointments(canvas.DC(), CRect(0, 80, 100, 200), Day(4)));
    ASSERT_EQ(1u, view.drawn.size());
    EXPECT_EQ(CRect(0, 100, 90, 120), view.drawn[0].rect);
    EXPECT_EQ(0x1, view.OnDrawAppointments(canvas.DC(), CRect(), Day(4)));

    // During an own drag a selected original is drawn plain, or left out
    // once a move has left its start.
    shown->SetSelected(TRUE);
    ctrl.SetDragState(TRUE, DROPEFFECT_COPY);
    view.drawn.clear();
    view.drawnSelected.clear();
    view.OnDrawAppointments(canvas.DC(), CRect(0, 80, 100, 200), Day(4));
    ASSERT_EQ(1u, view.drawnSelected.size());
    EXPECT_FALSE(view.drawnSelected[0]);
    EXPECT_TRUE(shown->IsSelected());
    ctrl.SetDragState(TRUE, DROPEFFECT_MOVE);
    view.captureDate = Day(5);
    view.drawn.clear();
    view.OnDrawAppointments(canvas.DC(), CRect(0, 80, 100, 200), Day(4));
    EXPECT_TRUE(view.drawn.empty());
}

TEST_F(PlannerViewDrawTest, UpAndDownIconsAndTheCaptionStrip)
{
    view.rectClient = CRect(0, 0, 200, 200);
    CRect rectUp(10, 10, 26, 22);
    CRect rectDown(50, 10, 66, 22);
    view.upIconRects.Add(rectUp);
    view.downIconRects.Add(rectDown);
    {
        DibCanvas canvas(100, 40, kPaper);
        view.OnDrawUpDownIcons(canvas.DC());
        EXPECT_GT(canvas.Count(rectUp, kArrowBlue), 8);
        EXPECT_GT(canvas.Count(rectDown, kArrowBlue), 8);
        EXPECT_EQ(0, canvas.Count(CRect(30, 0, 45, 40), kArrowBlue));
        // The arrows point their ways: more ink low in the up arrow.
        EXPECT_GT(canvas.Count(CRect(10, 16, 26, 22), kArrowBlue), canvas.Count(CRect(10, 10, 26, 16), kArrowBlue));
        EXPECT_LT(canvas.Count(CRect(50, 16, 66, 22), kArrowBlue), canvas.Count(CRect(50, 10, 66, 16), kArrowBlue));
    }
    ctrl.m_dwDrawFlags = CZaraPlannerView::DrawFlagNoUpDownIcons;
    {
        DibCanvas canvas(100, 40, kPaper);
        view.OnDrawUpDownIcons(canvas.DC());
        EXPECT_EQ(0, canvas.Count(CRect(0, 0, 100, 40), kArrowBlue));
    }

    // The caption strip: filled, with a separator every column.
    DibCanvas canvas(130, 30, kPaper);
    EXPECT_EQ(116, view.OnDrawHeader(canvas.DC(), CRect(0, 0, 120, 20), 40));
    EXPECT_EQ(0, canvas.Count(CRect(0, 0, 120, 20), kPaper));
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.At(20, 10));
    EXPECT_NE(g_globalData.m_clrBtnFace, canvas.At(39, 10));
    EXPECT_NE(g_globalData.m_clrBtnFace, canvas.At(79, 10));
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.At(100, 10));
    // A column without width draws only the strip (and ends).
    EXPECT_EQ(116, view.OnDrawHeader(canvas.DC(), CRect(0, 0, 120, 20), 0));
}

TEST_F(PlannerViewDrawTest, TimeSlotsCaptionsAndDurationColoursOfTheLook)
{
    // The day-style views fill time slots with a checker of the look's
    // colour on white (working) or grey.
    DibCanvas canvas(40, 20, kPaper);
    view.OnFillTimeSlot(canvas.DC(), CRect(0, 0, 20, 20), TRUE);
    view.OnFillTimeSlot(canvas.DC(), CRect(20, 0, 40, 20), FALSE);
    const COLORREF clrLook = canvas.At(0, 0) == RGB(255, 255, 255) ? canvas.At(1, 0) : canvas.At(0, 0);
    EXPECT_NE(kPaper, clrLook);
    EXPECT_EQ(200, canvas.Count(CRect(0, 0, 20, 20), clrLook));
    EXPECT_EQ(200, canvas.Count(CRect(0, 0, 20, 20), RGB(255, 255, 255)));
    EXPECT_EQ(200, canvas.Count(CRect(20, 0, 40, 20), RGB(128, 128, 128)));
    EXPECT_EQ(200, canvas.Count(CRect(20, 0, 40, 20), clrLook));

    // A selected caption cell: the highlight inside a one-pixel margin,
    // and the highlight text colour for its text.
    DibCanvas caption(60, 20, kPaper);
    EXPECT_EQ(g_globalData.m_clrTextHilite, view.OnDrawDayCaption(caption.DC(), CRect(0, 0, 60, 20), FALSE, TRUE, TRUE));
    EXPECT_EQ(g_globalData.m_clrHilite, caption.At(30, 10));
    EXPECT_EQ(kPaper, caption.At(0, 10));
    view.OnDrawCaption(caption.DC(), CRect(0, 0, 60, 20), L"Mon", RGB(0, 0, 0), 1, FALSE);
    EXPECT_GT(caption.Count(CRect(0, 0, 60, 20), RGB(0, 0, 0)), 5);

    // The duration colour is the appointment's own, else the look's.
    CZaraAppointment app;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    EXPECT_EQ(pLook->GetPlannerBackgroundColor(), pLook->GetPlannerAppointmentDurationColor(&view, &app));
    app.SetDurationColor(kDuration);
    EXPECT_EQ(kDuration, pLook->GetPlannerAppointmentDurationColor(&view, &app));
}

}  // namespace planner_view_draw_test_unit
