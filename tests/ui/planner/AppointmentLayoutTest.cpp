// An appointment's pieces on screen and paper, its hit codes and the
// dispatch of its drawing.
#include "CZaraAppointment.h"
#include "CZaraAppointmentDrawStructEx.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerPrint.h"
#include "TestPlannerView.h"

#include <gtest/gtest.h>

#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace appointment_layout_test_unit {

namespace {

using DS = CZaraAppointmentDrawStruct;

COleDateTime At(int y, int m, int d, int h = 0, int mi = 0)
{
    return COleDateTime(y, m, d, h, mi, 0);
}

COleDateTime Day(int d)
{
    return At(2024, 3, d);
}

// One cell per day of a row 100 pixels wide; `tops` moves a day's cell.
CRect Cell(int d, int nTop = 10)
{
    return CRect(d * 100, nTop, d * 100 + 100, nTop + 20);
}

struct Drawn {
    CRect rect;
    int nBorder;
};

// Records what it is asked to draw and reports text and edit areas back.
using RecordingView = TestPlannerView;

class RecordingPrint : public CZaraPlannerPrint {
public:
    std::vector<Drawn> drawn;
    void DrawAppointment(CDC*, CZaraAppointment*, CZaraAppointmentDrawStruct* pDS) override
    {
        EXPECT_EQ(nullptr, dynamic_cast<CZaraAppointmentDrawStructEx*>(pDS));
        drawn.push_back({pDS->GetRect(), pDS->GetBorder()});
    }
};

std::vector<Drawn> Pieces(const CZaraAppointmentDSMap& map)
{
    std::vector<Drawn> pieces;
    for (int i = 0; i < map.GetCount(); i++)
        pieces.push_back({map.GetInterval(i).pDS->GetRect(), map.GetInterval(i).pDS->GetBorder()});
    return pieces;
}

class AppointmentLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dc.CreateCompatibleDC(nullptr)); }

    CDC dc;
};

}  // namespace

TEST_F(AppointmentLayoutTest, DaysAtOneHeightShareAPiece)
{
    CZaraAppointment app;
    app.SetInterval(At(2024, 3, 1, 10), At(2024, 3, 3, 12));
    for (int d = 1; d <= 3; d++)
        app.SetRectDraw(Cell(d), Day(d));
    std::vector<Drawn> pieces = Pieces(app.GetDrawMap());
    ASSERT_EQ(1u, pieces.size());
    EXPECT_EQ(CRect(100, 10, 400, 30), pieces[0].rect);
    EXPECT_EQ(DS::BorderAll, pieces[0].nBorder);
    EXPECT_EQ(CRect(100, 10, 400, 30), app.GetRectDraw(Day(2)));

    // Laid out again with day 2 lower: a piece per day.
    app.ResetDraw();
    for (int d = 1; d <= 3; d++)
        app.SetRectDraw(Cell(d, d == 2 ? 40 : 10), Day(d));
    pieces = Pieces(app.GetDrawMap());
    ASSERT_EQ(3u, pieces.size());
    EXPECT_EQ(DS::BorderStart, pieces[0].nBorder);
    EXPECT_EQ(0, pieces[1].nBorder);
    EXPECT_EQ(DS::BorderFinish, pieces[2].nBorder);
    EXPECT_EQ(Cell(2, 40), app.GetRectDraw(Day(2)));

    // A day laid out twice keeps one piece with the new rectangle.
    app.SetRectDraw(Cell(2, 50), Day(2));
    EXPECT_EQ(3, app.GetDrawMap().GetCount());
    EXPECT_EQ(Cell(2, 50), app.GetRectDraw(Day(2)));

    // The multi-resource view keeps its days apart.
    app.ResetDraw();
    app.GetDrawMap().m_bConcatenate = FALSE;
    for (int d = 1; d <= 3; d++)
        app.SetRectDraw(Cell(d), Day(d));
    EXPECT_EQ(3, app.GetDrawMap().GetCount());
    app.ResetDraw();
    EXPECT_TRUE(app.GetDrawMap().m_bConcatenate);
}

TEST_F(AppointmentLayoutTest, MidnightFinishFoldsIntoThePreviousDay)
{
    // Ends at 00:00 of day 3: day 3 never gets a piece of its own.
    CZaraAppointment app;
    app.SetInterval(At(2024, 3, 1, 10), Day(3));
    app.SetRectDraw(Cell(1), Day(1));
    app.SetRectDraw(Cell(2, 40), Day(2));
    app.SetRectDraw(Cell(3, 70), Day(3));
    std::vector<Drawn> pieces = Pieces(app.GetDrawMap());
    ASSERT_EQ(2u, pieces.size());
    EXPECT_EQ(DS::BorderStart, pieces[0].nBorder);
    EXPECT_EQ(Cell(2, 40), pieces[1].rect);
    EXPECT_EQ(DS::BorderFinish, pieces[1].nBorder);
    EXPECT_EQ(Cell(2, 40), app.GetRectDraw(Day(3)));

    // At one height the whole run is one piece and day 3's cell is ignored.
    CZaraAppointment even;
    even.SetInterval(At(2024, 3, 1, 10), Day(3));
    for (int d = 1; d <= 3; d++)
        even.SetRectDraw(Cell(d), Day(d));
    pieces = Pieces(even.GetDrawMap());
    ASSERT_EQ(1u, pieces.size());
    EXPECT_EQ(CRect(100, 10, 300, 30), pieces[0].rect);
    EXPECT_EQ(DS::BorderAll, pieces[0].nBorder);

    // Shown from day 2 only: the first piece holds the finish at once.
    CZaraAppointment late;
    late.SetInterval(At(2024, 3, 1, 10), Day(3));
    late.SetRectDraw(Cell(2), Day(2));
    pieces = Pieces(late.GetDrawMap());
    ASSERT_EQ(1u, pieces.size());
    EXPECT_EQ(DS::BorderFinish, pieces[0].nBorder);
}

TEST_F(AppointmentLayoutTest, AllDayShownFromItsSecondDayHasNoStart)
{
    CZaraAppointment app;
    app.SetAllDay(TRUE);
    app.SetInterval(Day(1), Day(3));
    app.SetRectDraw(Cell(2), Day(2));
    app.SetRectDraw(Cell(3, 40), Day(3));
    std::vector<Drawn> pieces = Pieces(app.GetDrawMap());
    ASSERT_EQ(2u, pieces.size());
    EXPECT_EQ(0, pieces[0].nBorder);
    EXPECT_EQ(DS::BorderFinish, pieces[1].nBorder);
}

TEST_F(AppointmentLayoutTest, OneDayAppointmentUsesItsSingleRectangle)
{
    CZaraAppointment app;
    app.SetInterval(At(2024, 3, 1, 10), At(2024, 3, 1, 11));
    app.ResetDraw();
    EXPECT_FALSE(app.IsVisibleDraw(Day(1)));
    app.SetRectDraw(Cell(1), Day(1));
    EXPECT_TRUE(app.GetDrawMap().IsEmpty());
    EXPECT_FALSE(app.PointInRectDraw(CPoint(150, 20)));
    EXPECT_TRUE(app.GetVisibleRectDraw(TRUE).IsRectEmpty());
    app.SetVisibleDraw(TRUE, Day(1));
    for (const COleDateTime& date : {Day(1), Day(9), COleDateTime()}) {
        EXPECT_EQ(Cell(1), app.GetRectDraw(date));
        EXPECT_TRUE(app.IsVisibleDraw(date));
    }
    EXPECT_TRUE(app.PointInRectDraw(CPoint(150, 20)));
    EXPECT_FALSE(app.PointInRectDraw(CPoint(200, 20)));  // right edge excluded
    EXPECT_EQ(Cell(1), app.GetVisibleRectDraw(FALSE));
    EXPECT_TRUE(app.SetRectEditFromPoint(CPoint(0, 0)));
}

TEST_F(AppointmentLayoutTest, PerDateAccessorsOfPieces)
{
    CZaraAppointment app;
    app.SetInterval(At(2024, 3, 1, 10), At(2024, 3, 3, 12));
    app.ResetDraw();
    for (int d = 1; d <= 3; d++)
        app.SetRectDraw(Cell(d, d * 30), Day(d));
    // No piece shows until the view says so; a setter for an unknown day
    // changes nothing.
    EXPECT_FALSE(app.PointInRectDraw(CPoint(250, 70)));
    app.SetVisibleDraw(TRUE, Day(2));
    app.SetVisibleDraw(TRUE, Day(3));
    app.SetVisibleDraw(TRUE, Day(20));
    EXPECT_FALSE(app.IsVisibleDraw(Day(1)));
    EXPECT_TRUE(app.IsVisibleDraw(Day(2)));
    EXPECT_FALSE(app.IsVisibleDraw(Day(20)));  // the single field
    EXPECT_TRUE(app.PointInRectDraw(CPoint(250, 70)));
    EXPECT_EQ(Cell(2, 60), app.GetVisibleRectDraw(TRUE));
    EXPECT_EQ(Cell(3, 90), app.GetVisibleRectDraw(FALSE));

    RecordingView view;
    app.OnDraw(&dc, &view);
    ASSERT_EQ(2u, view.drawn.size());
    EXPECT_TRUE(app.IsTextTruncated(Day(2)));
    EXPECT_FALSE(app.IsTextTruncated(Day(1)));
    EXPECT_EQ(CRect(206, 60, 300, 80), app.GetRectText(Day(2)));
    EXPECT_TRUE(app.PointInRectText(CPoint(210, 65)));
    EXPECT_FALSE(app.PointInRectText(CPoint(202, 65)));  // the move strip

    EXPECT_FALSE(app.SetRectEditFromPoint(CPoint(150, 40)));  // day 1 hidden
    EXPECT_TRUE(app.SetRectEditFromPoint(CPoint(350, 95)));
    EXPECT_EQ(CRect(306, 90, 400, 98), app.GetRectEdit(COleDateTime()));
}

TEST_F(AppointmentLayoutTest, HitCodesOfPiecesAndSingleRectangles)
{
    const int m = DpiScaleValue(4);
    // A one-day appointment, 40 pixels high, text from x = 16.
    CZaraAppointment app;
    app.SetInterval(At(2024, 3, 1, 10), At(2024, 3, 1, 12));
    app.SetRectDraw(CRect(10, 100, 110, 140), Day(1));
    RecordingView view;
    app.OnDraw(&dc, &view);
    const struct { CPoint pt; int nCode; } timed[] = {
        {CPoint(50, 100), CZaraAppointment::HitAreaTop},
        {CPoint(50, 100 + m), CZaraAppointment::HitAreaTop},
        {CPoint(50, 139), CZaraAppointment::HitAreaBottom},
        {CPoint(12, 120), CZaraAppointment::HitAreaMove},
        {CPoint(50, 120), CZaraAppointment::HitAreaInside},
        {CPoint(10, 120), CZaraAppointment::HitAreaMove},  // no side edges for a timed one
        {CPoint(110, 120), CZaraAppointment::HitAreaNone},
    };
    for (const auto& c : timed)
        EXPECT_EQ(c.nCode, app.HitTest(c.pt)) << c.pt.x << "," << c.pt.y;
    app.ResetDraw();
    EXPECT_EQ(CZaraAppointment::HitAreaNone, app.HitTest(CPoint(50, 120)));

    // 2m high: the top zone wins on a single rectangle ...
    CZaraAppointment low;
    low.SetInterval(At(2024, 3, 1, 10), At(2024, 3, 1, 11));
    low.SetRectDraw(CRect(0, 0, 100, 2 * m), Day(1));
    EXPECT_EQ(CZaraAppointment::HitAreaTop, low.HitTestEx(CPoint(50, m), CZaraAppointment::HitResizeVertical));

    // ... and the finish edge on a piece that holds both ends.
    CZaraAppointment piece;
    piece.SetInterval(At(2024, 3, 1, 10), At(2024, 3, 2, 11));
    piece.SetRectDraw(CRect(0, 0, 100, 2 * m), Day(1));
    piece.SetRectDraw(CRect(100, 0, 200, 2 * m), Day(2));
    piece.SetVisibleDraw(TRUE, Day(1));
    EXPECT_EQ(CZaraAppointment::HitAreaBottom, piece.HitTestEx(CPoint(50, m), CZaraAppointment::HitResizeVertical));
    // A long appointment resizes sideways, only at the edges it holds.
    EXPECT_EQ(CZaraAppointment::HitAreaLeft, piece.HitTest(CPoint(1, m)));
    EXPECT_EQ(CZaraAppointment::HitAreaRight, piece.HitTest(CPoint(198, m)));

    CZaraAppointment middle;
    middle.SetInterval(At(2024, 3, 1, 10), At(2024, 3, 4, 11));
    for (int d = 1; d <= 4; d++)
        middle.SetRectDraw(Cell(d, d == 2 ? 10 : 50), Day(d));
    middle.SetVisibleDraw(TRUE, Day(2));
    EXPECT_EQ(0, middle.GetDrawMap().Find(Day(2))->GetBorder());
    EXPECT_EQ(CZaraAppointment::HitAreaInside, middle.HitTest(CPoint(201, 20)));  // no text area yet
    middle.OnDraw(&dc, &view);
    EXPECT_EQ(CZaraAppointment::HitAreaMove, middle.HitTest(CPoint(201, 20)));
    EXPECT_EQ(CZaraAppointment::HitAreaInside, middle.HitTest(CPoint(206, 20)));
    EXPECT_EQ(CZaraAppointment::HitAreaNone, middle.HitTest(CPoint(150, 60)));  // day 1 hidden
}

TEST_F(AppointmentLayoutTest, DrawingGoesThroughTheViewAndThePrinter)
{
    CZaraAppointment app;
    app.SetInterval(At(2024, 3, 1, 10), At(2024, 3, 3, 12));
    RecordingView view;
    RecordingPrint print;
    for (int d = 1; d <= 3; d++) {
        app.SetRectDraw(Cell(d, d == 2 ? 40 : 10), Day(d));
        app.SetVisibleDraw(d != 3, Day(d));
    }
    app.OnDrawDate(&dc, &view, Day(2));
    ASSERT_EQ(1u, view.drawn.size());
    EXPECT_EQ(Cell(2, 40), view.drawn[0].rect);
    view.drawn.clear();
    app.OnDrawDate(&dc, &view, Day(3));  // hidden
    EXPECT_TRUE(view.drawn.empty());
    app.OnDrawDate(&dc, &view, COleDateTime());
    EXPECT_EQ(2u, view.drawn.size());

    // Nothing without a device context, a view or a printer.
    view.drawn.clear();
    CDC none;
    app.OnDraw(&none, &view);
    app.OnDraw(nullptr, &view);
    app.OnDraw(&dc, nullptr);
    EXPECT_TRUE(view.drawn.empty());
    app.OnPrint(&dc);

    // Print pieces are kept apart from the screen's.
    app.ResetPrint();
    app.SetPrinter(&print);
    app.SetRectPrint(Cell(1), Day(1));
    app.SetRectPrint(Cell(2), Day(2));
    app.SetVisiblePrint(TRUE, Day(1));
    EXPECT_EQ(Cell(2, 40), app.GetRectDraw(Day(2)));
    EXPECT_EQ(CRect(100, 10, 300, 30), app.GetRectPrint(Day(2)));
    app.OnPrint(&dc);
    ASSERT_EQ(1u, print.drawn.size());
    EXPECT_EQ(DS::BorderStart, print.drawn[0].nBorder);

    // A one-day appointment is drawn as a whole and keeps what the view
    // found.
    CZaraAppointment single;
    single.SetInterval(At(2024, 3, 1, 10), At(2024, 3, 1, 11));
    single.SetRectDraw(Cell(1), Day(1));
    single.SetRectPrint(Cell(1, 50), Day(1));
    single.SetPrinter(&print);
    view.drawn.clear();
    print.drawn.clear();
    single.OnDrawDate(&dc, &view, Day(1));
    single.OnPrint(&dc);
    ASSERT_EQ(1u, view.drawn.size());
    EXPECT_EQ(DS::BorderAll, view.drawn[0].nBorder);
    EXPECT_TRUE(single.IsTextTruncated(COleDateTime()));
    EXPECT_EQ(CRect(106, 10, 200, 30), single.GetRectText(Day(1)));
    EXPECT_EQ(CRect(106, 10, 200, 18), single.GetRectEdit(Day(1)));
    ASSERT_EQ(1u, print.drawn.size());
    EXPECT_EQ(Cell(1, 50), print.drawn[0].rect);
    EXPECT_EQ(DS::BorderAll, print.drawn[0].nBorder);

    single.ResetPrint();
    print.drawn.clear();
    single.OnPrint(&dc);
    EXPECT_TRUE(print.drawn.empty());
}

TEST_F(AppointmentLayoutTest, ToolTipRectangleShrinksAlongTheResizeAxis)
{
    const int m = DpiScaleValue(4);
    CZaraAppointment timed;
    timed.SetInterval(At(2024, 3, 1, 10), At(2024, 3, 1, 11));
    CRect rect(0, 0, 100, 50);
    timed.AdjustToolTipRect(rect, FALSE);
    EXPECT_EQ(CRect(0, 0, 100, 50), rect);
    timed.AdjustToolTipRect(rect, TRUE);
    EXPECT_EQ(CRect(0, m, 100, 50 - m), rect);

    CZaraAppointment allDay;
    allDay.SetAllDay(TRUE);
    rect = CRect(0, 0, 100, 50);
    allDay.AdjustToolTipRect(rect, TRUE);
    EXPECT_EQ(CRect(m, 0, 100 - m, 50), rect);
}

}  // namespace appointment_layout_test_unit
