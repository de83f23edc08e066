// The view base's input: hit codes, selecting with the mouse, the edit
// delay, the wheel, and moving and resizing an appointment by capture.
#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseStorage.h"
#include "CZaraAppointmentProperty.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraPlannerManagerCtrl.h"
#include "PlannerOwner.h"
#include "TestPlannerCtrl.h"
#include "TestPlannerView.h"
#include "ScopedRestore.h"
#include "ZaraPlannerMessages.h"

#include <gtest/gtest.h>

#include <memory>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_view_input_test_unit {

namespace {

COleDateTime Day(int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(2024, 3, d, h, mi, s);
}


// Three days of 100 pixels from x = 0, rows from y = 20.
class PlannerViewInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400,
                                   nullptr, nullptr));
        ctrl.m_bDrawFlagsFromVisualManager = FALSE;
        ctrl.m_bScrollVisible = FALSE;
        ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 220), &owner, 3));
        view = new TestPlannerView;
        view->nDays = 3;
        view->dateStart = Day(4);
        view->dateEnd = Day(6) + COleDateTimeSpan(0, 23, 59, 59);
        pApp = new CZaraAppointment;
        pApp->SetInterval(Day(5, 10), Day(5, 11));
        pApp->SetDescription(L"Talk");
        ctrl.GetStorage()->Add(pApp);
        ctrl.Install(view);
        Place();
    }
    void TearDown() override
    {
        ctrl.DestroyWindow();
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // The appointment as a box in the second day: (110, 60) .. (190, 120).
    void Place()
    {
        pApp->ResetDraw();
        pApp->SetRectDraw(CRect(110, 60, 190, 120), Day(5));
        pApp->SetVisibleDraw(TRUE, Day(5));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        pApp->OnDraw(&dc, view);  // text from x = 116
    }

    PlannerOwner owner;
    TestPlannerCtrl ctrl;
    TestPlannerView* view = nullptr;
    CZaraAppointment* pApp = nullptr;
};

}  // namespace

TEST_F(PlannerViewInputTest, HitCodes)
{
    ASSERT_EQ(CRect(0, 20, 300, 220), view->rectClient);
    CRect rectUp(280, 20, 296, 32);
    view->upIconRects.Add(rectUp);
    const struct { CPoint pt; int nCode; } cases[] = {
        {CPoint(5, 5), CZaraPlannerView::HitNowhere},
        {CPoint(50, 100), CZaraPlannerView::HitClientArea},
        {CPoint(285, 25), CZaraPlannerView::HitUpIcon},
        {CPoint(150, 90), CZaraPlannerView::HitAppointment},
        {CPoint(112, 90), CZaraPlannerView::HitAppointmentMove},
        {CPoint(150, 61), CZaraPlannerView::HitAppointmentTop},
        {CPoint(150, 118), CZaraPlannerView::HitAppointmentBottom},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nCode, view->HitTest(c.pt)) << c.pt.x << "," << c.pt.y;
    ctrl.m_dwDrawFlags = CZaraPlannerView::DrawFlagNoUpDownIcons;
    EXPECT_EQ(CZaraPlannerView::HitClientArea, view->HitTest(CPoint(285, 25)));

    EXPECT_EQ(DROPEFFECT_NONE, view->GetDragOverEffect(0, CPoint(5, 5)));
    EXPECT_EQ(DROPEFFECT_MOVE, view->GetDragOverEffect(0, CPoint(50, 100)));
    EXPECT_EQ(DROPEFFECT_COPY, view->GetDragOverEffect(MK_CONTROL, CPoint(50, 100)));
    EXPECT_TRUE(view->CanCaptureAppointment(CZaraPlannerView::HitAppointmentBottom));
    EXPECT_FALSE(view->CanCaptureAppointment(CZaraPlannerView::HitAppointmentMove));
    ctrl.m_bReadOnly = TRUE;
    EXPECT_FALSE(view->CanCaptureAppointment(CZaraPlannerView::HitAppointmentBottom));
    EXPECT_FALSE(view->OnSetCursor(&ctrl, HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(-1, view->GetToolTipText(CPoint(150, 90)).Find(L"Talk"));
    EXPECT_TRUE(view->GetToolTipText(CPoint(50, 100)).IsEmpty());
}

TEST_F(PlannerViewInputTest, ClicksSelectDatesAndAppointments)
{
    view->OnLButtonDown(0, CPoint(150, 90));
    EXPECT_TRUE(pApp->IsSelected());
    EXPECT_EQ(Day(5), view->date);
    EXPECT_EQ(Day(5), view->selStart);
    // Ctrl+click unselects it; a plain click elsewhere clears all.
    view->OnLButtonDown(MK_CONTROL, CPoint(150, 90));
    EXPECT_FALSE(pApp->IsSelected());
    view->OnLButtonDown(0, CPoint(150, 90));
    view->OnLButtonDown(0, CPoint(50, 100));
    EXPECT_FALSE(pApp->IsSelected());
    EXPECT_EQ(Day(4), view->selStart);
    // Shift+click extends the date selection.
    view->OnLButtonDown(MK_SHIFT, CPoint(250, 100));
    EXPECT_EQ(Day(4), view->selStart);
    EXPECT_EQ(Day(6), view->selEnd);

    // A right click on the selected date changes nothing; elsewhere it
    // selects that date; on an appointment it selects that one alone.
    view->OnRButtonDown(0, CPoint(250, 100));
    EXPECT_EQ(Day(6), view->selStart);
    EXPECT_EQ(Day(6), view->selEnd);
    view->SetSelection(Day(6), Day(6), FALSE);
    view->OnRButtonDown(0, CPoint(260, 120));
    EXPECT_EQ(Day(6), view->selStart);
    view->OnRButtonDown(0, CPoint(150, 90));
    EXPECT_TRUE(pApp->IsSelected());
    EXPECT_EQ(Day(5), view->selStart);
    EXPECT_EQ(Day(5), view->selEnd);
}

TEST_F(PlannerViewInputTest, ClickOnASelectedTextStartsTheEditAfterADelay)
{
    view->OnLButtonDown(0, CPoint(150, 90));
    ASSERT_TRUE(pApp->IsSelected());
    view->OnLButtonUp(0, CPoint(150, 90));
    ASSERT_NE(0u, view->editTimer);
    // A double click stops it.
    view->OnLButtonDblClk(0, CPoint(150, 90));
    EXPECT_EQ(0u, view->editTimer);
    EXPECT_FALSE(view->OnTimer(CZaraPlannerView::EditTimerID));

    view->OnLButtonUp(0, CPoint(150, 90));
    EXPECT_TRUE(view->OnTimer(CZaraPlannerView::EditTimerID));
    EXPECT_EQ(0u, view->editTimer);
    ASSERT_NE(nullptr, pApp->GetInplaceEdit());
    // A new query ends the edit, keeping what was typed.
    pApp->GetInplaceEdit()->SetWindowText(L"Talk over");
    view->StopEditAppointment();
    EXPECT_EQ(nullptr, pApp->GetInplaceEdit());
    EXPECT_EQ(CString(L"Talk over"), pApp->GetDescription());
}

TEST_F(PlannerViewInputTest, TheWheelScrollsWholeNotches)
{
    view->vertScrollMax = 10;
    view->OnMouseWheel(0, -240, CPoint(50, 100));
    EXPECT_EQ(2, view->nVScrolls);
    view->OnMouseWheel(0, 119, CPoint(50, 100));
    EXPECT_EQ(2, view->nVScrolls);
    view->capturedAppointment = pApp;
    EXPECT_FALSE(view->OnMouseWheel(0, 120, CPoint(50, 100)));
    view->capturedAppointment = nullptr;

    // Scrolling near the edges while dragging: low byte horizontal, high
    // byte vertical.
    EXPECT_FALSE(view->OnScroll(0xFF01, 0, FALSE));
    EXPECT_TRUE(view->OnScroll(0x0101, 0, FALSE));
    EXPECT_TRUE(view->OnScroll(0x0101, 0, TRUE));
    EXPECT_EQ(3, view->nVScrolls);
}

TEST_F(PlannerViewInputTest, CaptureResizesAndTheOwnerMayRefuse)
{
    // As StartCapture leaves it after a press on an edge.
    auto capture = [&](int nCode) {
        view->captureProperties.RemoveAll();
        view->captureProperties.Add(0, new CZaraAppointmentProperty(pApp->GetStart()));
        view->captureProperties.Add(1, new CZaraAppointmentProperty(pApp->GetFinish()));
        view->captureProperties.Add(7, new CZaraAppointmentProperty(false));
        view->capturedAppointment = pApp;
        view->captureHitCode = nCode;
        view->captureOriginalStart = pApp->GetStart();
        view->captureChanged = FALSE;
        view->captureDate = Day(5);
    };
    ctrl.SetCaptured(TRUE);

    // The right edge of a timed appointment onto a day: the finish is the
    // end of that day.
    capture(CZaraPlannerView::HitAppointmentRight);
    view->OnMouseMove(0, CPoint(250, 100));
    EXPECT_EQ(Day(5, 10), pApp->GetStart());
    EXPECT_EQ(Day(7), pApp->GetFinish());
    EXPECT_TRUE(view->captureChanged);
    // Onto a day before the start: the finish becomes the start.
    view->OnMouseMove(0, CPoint(50, 100));
    EXPECT_EQ(Day(5, 10), pApp->GetFinish());

    // The owner refuses: everything back as it was.
    owner.answers[DARO_PLANNER_BEFORE_UPDATE_APPOINTMENT] = -1;
    view->StopCapture();
    EXPECT_EQ(1, owner.Count(DARO_PLANNER_BEFORE_UPDATE_APPOINTMENT));
    EXPECT_EQ(Day(5, 10), pApp->GetStart());
    EXPECT_EQ(Day(5, 11), pApp->GetFinish());
    EXPECT_EQ(nullptr, view->capturedAppointment);

    // Accepted: kept, and the selection covers it up to its last second.
    owner.answers[DARO_PLANNER_BEFORE_UPDATE_APPOINTMENT] = 0;
    capture(CZaraPlannerView::HitAppointmentRight);
    view->OnMouseMove(0, CPoint(250, 100));
    view->StopCapture();
    EXPECT_EQ(2, owner.Count(DARO_PLANNER_BEFORE_UPDATE_APPOINTMENT));
    EXPECT_EQ(Day(7), pApp->GetFinish());
    EXPECT_EQ(Day(5, 10), view->selStart);
    EXPECT_EQ(Day(6, 23, 59, 59), view->selEnd);
    ctrl.SetCaptured(FALSE);
}

TEST_F(PlannerViewInputTest, CaptureStartsOnAnEdgeUnderTheCursor)
{
    CPoint point(150, 118);  // the bottom edge
    ctrl.ClientToScreen(&point);
    ::SetCursorPos(point.x, point.y);
    CPoint check;
    ::GetCursorPos(&check);
    if (check != point)
        GTEST_SKIP() << "no cursor to place";
    view->StartCapture();
    EXPECT_EQ(pApp, view->capturedAppointment);
    EXPECT_EQ(CZaraPlannerView::HitAppointmentBottom, view->captureHitCode);
    EXPECT_EQ(Day(5), view->captureStartDate);
    EXPECT_EQ(Day(5, 10), view->captureOriginalStart);
    EXPECT_TRUE(view->IsCaptureAtStart());
    EXPECT_FALSE(view->CanStartDragDrop());  // an edge resizes

    // Read-only: the press selects dates instead.
    ctrl.m_bReadOnly = TRUE;
    view->StopCapture();
    view->StartCapture();
    EXPECT_EQ(nullptr, view->capturedAppointment);
    EXPECT_EQ(0, view->captureHitCode);
}

namespace {

// The cursor the views read: a point of one window's client area.
HWND g_hCursorWnd = nullptr;
CPoint g_ptCursorClient;

BOOL WINAPI FakeCursorPos(LPPOINT pPoint)
{
    *pPoint = g_ptCursorClient;
    ::ClientToScreen(g_hCursorWnd, pPoint);
    return TRUE;
}

}  // namespace

TEST_F(PlannerViewInputTest, DraggedAppointmentsStayUnderTheCursorWhileTheViewScrolls)
{
    const ScopedValue<CZaraPlannerView::CursorPosReader> cursor(CZaraPlannerView::s_pfnGetCursorPos, FakeCursorPos);
    g_hCursorWnd = ctrl.GetSafeHwnd();
    // Before the scroll the days are 4..6 and the cursor is over day 5,
    // where the dragged copy lies, 9:00-10:00. The scroll moves the days
    // under the cursor (as the week views do) and asks the base to apply it.
    const struct {
        const char* name;
        BOOL bDragging;
        int nDaysScrolled;
        CPoint ptCursor;
        COleDateTime start;  // the copy's interval afterwards
        COleDateTime captureDate;
    } cases[] = {
        {"a day on", TRUE, 1, CPoint(150, 100), Day(6, 9), Day(6)},
        {"two days back", TRUE, -2, CPoint(150, 100), Day(3, 9), Day(3)},
        {"the cursor over no day", TRUE, 1, CPoint(150, 5), Day(5, 9), Day(5)},
        {"nothing dragged", FALSE, 1, CPoint(150, 100), Day(5, 9), Day(5)},
    };
    for (const auto& c : cases) {
        view->dateStart = Day(4);
        view->dateEnd = Day(6, 23, 59, 59);
        view->AdjustLayout(FALSE);
        view->captureDate = Day(5);
        view->ClearDragStorage();
        auto* pCopy = new CZaraAppointment;
        std::unique_ptr<CZaraAppointment> owned(pCopy);
        pCopy->SetInterval(Day(5, 9), Day(5, 10));
        if (c.bDragging) {
            view->dragStorage = new CZaraAppointmentStorage;
            view->dragStorage->Add(owned.release());
            view->dragAppointments.Add(pCopy);
        }
        g_ptCursorClient = c.ptCursor;

        const COleDateTimeSpan moved(c.nDaysScrolled, 0, 0, 0);
        view->dateStart += moved;
        view->dateEnd += moved;
        view->OnVScroll(SB_LINEDOWN, 0, nullptr);

        EXPECT_EQ(c.start, pCopy->GetStart()) << c.name;
        EXPECT_EQ(c.start + COleDateTimeSpan(0, 1, 0, 0), pCopy->GetFinish()) << c.name;
        EXPECT_EQ(c.captureDate, view->captureDate) << c.name;
        view->ClearDragStorage();
    }
}

}  // namespace planner_view_input_test_unit
