// Planner data dragged over and dropped on planner views: the copies shown
// while dragging, drops that turn appointments all-day or timed, drops at
// a calendar date, and the owner's say.
#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseStorage.h"
#include "CZaraAppointmentMultiStorage.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraCalendar.h"
#include "CZaraPlannerDropTarget.h"
#include "CZaraPlannerViewDay.h"
#include "CZaraPlannerViewSchedule.h"
#include "DayViewFixture.h"
#include "PlannerOwner.h"
#include "PlannerTestSupport.h"
#include "RefusedAppointments.h"
#include "TestPlannerCtrl.h"
#include "ZaraPlannerDates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_drag_drop_test_unit {

namespace {

using day_view_test::Day;
using zara::planner::AppointmentArray;

// Planner data as another planner would offer it.
class DraggedData {
public:
    // Takes ownership of the appointments: they are written into shared memory and then deleted.
    // What a test later finds in a view or in the storage is therefore an object rebuilt from the
    // data, never one of those passed in.
    explicit DraggedData(const std::vector<CZaraAppointment*>& apps)
    {
        AppointmentArray arr;
        for (CZaraAppointment* pApp : apps)
            arr.Add(pApp);
        CSharedFile file(GMEM_MOVEABLE);
        EXPECT_TRUE(CZaraPlannerManagerCtrl::WriteAppointments(&file, arr));
        for (CZaraAppointment* pApp : apps)
            delete pApp;
        m_pSource = new COleDataSource;
        // Detach hands the memory block to the data source. Without it the file's destructor would
        // free a block that the source still offers.
        m_pSource->CacheGlobalData(static_cast<CLIPFORMAT>(CZaraPlannerManagerCtrl::GetClipboardFormat()),
                                   file.Detach());
        // FALSE means the data object does not release the interface itself. The source lives by
        // the one reference it was created with, and the destructor drops that.
        m_data.Attach(m_pSource->GetDataObject(), FALSE);
    }
    // The data object lets go first, while the source behind it still exists; InternalRelease then
    // drops the last reference and the source deletes itself.
    ~DraggedData()
    {
        m_data.Release();
        m_pSource->InternalRelease();
    }
    // A copy would release the same source a second time.
    DraggedData(const DraggedData&) = delete;
    DraggedData& operator=(const DraggedData&) = delete;
    COleDataObject* Get() { return &m_data; }

private:
    COleDataSource* m_pSource = nullptr;
    COleDataObject m_data;
};

// The caller owns the result. The tests pass it on to DraggedData, which deletes it, so it must
// not be used after that.
CZaraAppointment* Make(const COleDateTime& start, const COleDateTime& finish, BOOL bAllDay = FALSE)
{
    auto* pApp = new CZaraAppointment;
    pApp->SetAllDay(bAllDay);
    pApp->SetInterval(start, finish);
    pApp->SetDescription(L"dragged");
    return pApp;
}

// Gives each test a 700 by 700 planner that shows day 4, inside an owner window that records
// messages and can be told how to answer them. The clock is fixed at 8:00 on day 4, so layout and
// painting do not depend on when the tests run.
class PlannerDragDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_locale.Use24Hour(true);
        day_view_test::Now() = Day(4, 8);
        // The fixed clock is installed before the control exists, so nothing done during creation
        // can read the real time.
        CZaraPlannerViewDay::SetNowReader(day_view_test::ReadNow);
        ASSERT_TRUE(owner.Create());
        ctrl.m_bDrawFlagsFromVisualManager = FALSE;
        ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 700), &owner, 7));
        ctrl.SetDate(Day(4), FALSE);
    }
    void TearDown() override
    {
        // The planner is a child of the owner window and is destroyed first. The clock reader is
        // static and outlives the fixture, so it has to be reset for later tests.
        ctrl.DestroyWindow();
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
        CZaraPlannerViewDay::SetNowReader(nullptr);
    }
    // The vector is a snapshot of pointers that the storage still owns. They must not be deleted
    // here, nor used once the storage has been replaced. An empty storage gives an empty vector.
    std::vector<CZaraAppointment*> Stored()
    {
        AppointmentArray all;
        ctrl.GetStorage()->QueryAll(all);
        return std::vector<CZaraAppointment*>(all.GetData(), all.GetData() + all.GetSize());
    }
    // Looks up the view of the current type on each call, so a pointer taken before SetType does
    // not stand for the view shown afterwards.
    CZaraPlannerView* View() { return ctrl.GetView(ctrl.GetType()); }
    // Aims at the middle of the row, well away from its borders, so that the point falls clearly
    // in the slot of that time.
    CPoint AtTime(const COleDateTime& t) { return View()->GetRectFromDate(t).CenterPoint(); }

    FakeLocaleScope m_locale;
    PlannerOwner owner;
    TestPlannerCtrl ctrl;
};

}  // namespace

TEST_F(PlannerDragDropTest, DraggingOverTheDayViewShowsTheCopiesWhereTheyWouldGo)
{
    DraggedData data({Make(Day(1, 9, 30), Day(1, 10, 30))});
    CZaraPlannerView* pView = View();
    // With no key held the drag is a move; MK_CONTROL turns it into a copy. The appointment keeps
    // the half hour of its 9:30 start: over the 14:00 row it starts at 14:30, and over 16:00 at
    // 16:30.
    const DROPEFFECT effect = ctrl.OnDragOver(data.Get(), 0, AtTime(Day(4, 14)));
    EXPECT_EQ(DROPEFFECT_MOVE, effect);
    ASSERT_EQ(1, pView->dragAppointments.GetSize());
    EXPECT_EQ(Day(4, 14, 30), pView->dragAppointments[0]->GetStart());
    EXPECT_TRUE(pView->dragAppointments[0]->IsSelected());
    EXPECT_EQ(DROPEFFECT_COPY, ctrl.OnDragOver(data.Get(), MK_CONTROL, AtTime(Day(4, 16))));
    EXPECT_EQ(Day(4, 16, 30), pView->dragAppointments[0]->GetStart());
    // Over the all-day band the copy is an all-day appointment.
    auto* pDay = static_cast<CZaraPlannerViewDay*>(pView);
    // Three pixels below the caption, in the column of the first day, lies the all-day band rather
    // than a time row.
    const CPoint band(pView->dayRects[0].CenterPoint().x, pDay->GetCaptionHeight() + 3);
    EXPECT_EQ(DROPEFFECT_MOVE, ctrl.OnDragOver(data.Get(), 0, band));
    ASSERT_EQ(1, pView->dragAppointments.GetSize());
    EXPECT_TRUE(pView->dragAppointments[0]->IsAllDay());
    // Leaving discards the copies and also resets the remembered effect, so nothing of this drag
    // carries over to the next.
    ctrl.OnDragLeave();
    EXPECT_TRUE(pView->dragAppointments.IsEmpty());
    EXPECT_EQ(DROPEFFECT_NONE, ctrl.GetDragOverResult());
    // No planner data: nothing.
    COleDataObject empty;
    // An empty data object is refused by the drop target, even at a point where planner data was
    // accepted above.
    CZaraPlannerDropTarget target;
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDragOver(&ctrl, &empty, 0, AtTime(Day(4, 14))));
}

TEST_F(PlannerDragDropTest, ADropInTheBandMakesAllDayAndInTheRowsTimed)
{
    {
        DraggedData data({Make(Day(1, 9, 30), Day(1, 10, 30))});
        auto* pDay = static_cast<CZaraPlannerViewDay*>(View());
        const CPoint band(pDay->dayRects[0].CenterPoint().x, pDay->GetCaptionHeight() + 3);
        // Each drop here follows a drag over the same point, the order in which OLE delivers the
        // calls.
        ctrl.OnDragOver(data.Get(), 0, band);
        // Forgets the messages caused by the drag, so the counts below belong to the drop alone.
        owner.messages.clear();
        ASSERT_TRUE(ctrl.OnDrop(data.Get(), DROPEFFECT_MOVE, band));
        ASSERT_EQ(1u, Stored().size());
        EXPECT_TRUE(Stored()[0]->IsAllDay());
        EXPECT_EQ(Day(4), Stored()[0]->GetStart());
        EXPECT_EQ(1, owner.Count(DARO_PLANNER_DROP_APPOINTMENTS));
        EXPECT_EQ(1, owner.Count(DARO_PLANNER_BEGIN_CHANGE_OPERATION));
        // Zero after the drop shows that the change operation announced to the owner has also been
        // closed again.
        EXPECT_EQ(0, ctrl.GetChangeOperation());
    }
    {
        // The reverse direction: an all-day appointment dropped on the 11:00 row becomes timed and
        // starts there. The one from the first block is still stored, so the new one is found by
        // its missing all-day flag and not by its position.
        DraggedData data({Make(Day(1), Day(2), TRUE)});
        const CPoint point = AtTime(Day(4, 11));
        ctrl.OnDragOver(data.Get(), 0, point);
        ASSERT_TRUE(ctrl.OnDrop(data.Get(), DROPEFFECT_COPY, point));
        const std::vector<CZaraAppointment*> stored = Stored();
        ASSERT_EQ(2u, stored.size());
        const auto it = std::find_if(stored.begin(), stored.end(), [](CZaraAppointment* p) { return !p->IsAllDay(); });
        ASSERT_NE(stored.end(), it);
        EXPECT_EQ(Day(4, 11), (*it)->GetStart());
    }
    // Refused by the owner, or read-only: nothing more.
    DraggedData data({Make(Day(1, 9), Day(1, 10))});
    const CPoint point = AtTime(Day(4, 15));
    ctrl.OnDragOver(data.Get(), 0, point);
    // A nonzero answer to the begin message vetoes the whole drop before anything is stored. The
    // answer is cleared again so that the read-only checks below fail for their own reason.
    owner.answers[DARO_PLANNER_BEGIN_CHANGE_OPERATION] = 1;
    EXPECT_FALSE(ctrl.OnDrop(data.Get(), DROPEFFECT_MOVE, point));
    owner.answers.clear();
    ctrl.m_bReadOnly = TRUE;
    EXPECT_FALSE(ctrl.OnDrop(data.Get(), DROPEFFECT_MOVE, point));
    EXPECT_EQ(DROPEFFECT_NONE, ctrl.OnDragOver(data.Get(), 0, point));
    EXPECT_FALSE(ctrl.OnDrop(data.Get(), DROPEFFECT_LINK, point));
    // Still the two appointments of the blocks above: none of the refused drops left anything
    // behind.
    EXPECT_EQ(2u, Stored().size());
}

TEST_F(PlannerDragDropTest, TheScheduleTakesAnAllDayAppointmentAsTimedAtItsSlot)
{
    ctrl.SetType(DARO_PLANNER_TYPE_SCHEDULE, FALSE);
    auto* pView = static_cast<CZaraPlannerViewSchedule*>(View());
    // Start and finish on the same day still mean one whole day, since the finish day of an
    // all-day appointment is included.
    DraggedData data({Make(Day(1), Day(1), TRUE)});
    // The x coordinate selects the time, two pixels inside the 10:00 slot. The y coordinate only
    // has to lie below the day captions.
    const CPoint point(pView->GetRectFromDate(Day(4, 10)).left + 2, pView->rectClient.top + 10);
    ASSERT_EQ(DROPEFFECT_MOVE, ctrl.OnDragOver(data.Get(), 0, point));
    ASSERT_EQ(1, pView->dragAppointments.GetSize());
    EXPECT_FALSE(pView->dragAppointments[0]->IsAllDay());
    ASSERT_TRUE(ctrl.OnDrop(data.Get(), DROPEFFECT_MOVE, point));
    ASSERT_EQ(1u, Stored().size());
    EXPECT_FALSE(Stored()[0]->IsAllDay());
    // Its whole day, as a timed appointment.
    EXPECT_EQ(Day(4), Stored()[0]->GetStart());
    // The included finish day turns into an exclusive finish at the next midnight. The appointment
    // therefore covers day 4 from 0:00 to 24:00, although the pointer was at 10:00.
    EXPECT_EQ(Day(5), Stored()[0]->GetFinish());
    // Not on the day captions.
    EXPECT_EQ(DROPEFFECT_NONE, pView->GetDragOverEffect(0, CPoint(point.x, 2)));
}

TEST_F(PlannerDragDropTest, ADropAtADateKeepsTimesAndShowsTheDay)
{
    // The later appointment is listed first on purpose, and the starts are sorted below, so the
    // test does not depend on the order in which the storage returns them.
    DraggedData data({Make(Day(4, 15), Day(4, 16)), Make(Day(4, 9, 30), Day(4, 10))});
    owner.messages.clear();
    // Only the date changes: 15:00 and 9:30 on day 4 become the same times on day 7. The view then
    // moves to day 7, and the owner gets a single message for both appointments.
    ASSERT_TRUE(ctrl.DropAtDate(data.Get(), DROPEFFECT_COPY, Day(7)));
    std::vector<COleDateTime> starts;
    for (CZaraAppointment* pApp : Stored())
        starts.push_back(pApp->GetStart());
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ((std::vector<COleDateTime>{Day(7, 9, 30), Day(7, 15)}), starts);
    EXPECT_EQ(Day(7), View()->dateStart);
    EXPECT_EQ(1, owner.Count(DARO_PLANNER_UPDATED_ALL_APPOINTMENTS));
    // An effect of none means there is nothing to carry out, so the call reports failure.
    EXPECT_FALSE(ctrl.DropAtDate(data.Get(), DROPEFFECT_NONE, Day(7)));
}

// What the owner or the storage refuses to take is deleted by the drop,
// on a view and at a date alike.
TEST_F(PlannerDragDropTest, ADroppedAppointmentThatIsRefusedIsDeleted)
{
    // nKept is the number of rebuilt appointments that should remain alive after the drop, which
    // must equal the number stored. A refused object that still lived would show up as a
    // difference from zero.
    struct Case {
        const char* pszCase;
        bool bAtDate;
        bool bOwnerRefuses;
        bool bStorageRefuses;
        int nKept;
    };
    const Case cases[] = {
        {"taken at a date", true, false, false, 1},
        {"refused at a date by the owner", true, true, false, 0},
        {"refused at a date by the storage", true, false, true, 0},
        {"taken on the view", false, false, false, 1},
        {"refused on the view by the owner", false, true, false, 0},
        {"refused on the view by the storage", false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCase);
        auto* pApp = new CountedAppointment;
        pApp->SetInterval(Day(4, 15), Day(4, 16));
        DraggedData data({pApp});
        // The original was already deleted by DraggedData, so counting starts at zero and any
        // object counted later was created by the drop.
        ASSERT_EQ(0, CountedAppointment::s_nAlive);
        // The storage class is chosen anew for each case. With nullptr the control uses a storage
        // that accepts appointments, while RefusingStorage turns them away.
        ctrl.SetStorageClass(c.bStorageRefuses ? RUNTIME_CLASS(RefusingStorage) : nullptr, TRUE);
        ctrl.QueryAppointments();
        if (c.bOwnerRefuses)
            owner.answers[DARO_PLANNER_ADD_APPOINTMENT] = -1;
        // Both calls report success even when the appointment is refused, so the return value
        // cannot tell the cases apart; only the counts below can.
        if (c.bAtDate)
            EXPECT_TRUE(ctrl.DropAtDate(data.Get(), DROPEFFECT_COPY, Day(7)));
        else
            EXPECT_TRUE(ctrl.OnDrop(data.Get(), DROPEFFECT_COPY, AtTime(Day(4, 11))));
        owner.answers.clear();
        EXPECT_EQ(c.nKept, CountedAppointment::s_nAlive);
        EXPECT_EQ(static_cast<size_t>(c.nKept), Stored().size());
        // Replacing the storage destroys the appointment that was kept. The final check for zero
        // proves this and gives the next case a clean start.
        ctrl.SetStorageClass(nullptr, TRUE);
        ctrl.QueryAppointments();
        EXPECT_EQ(0, CountedAppointment::s_nAlive);
    }
}

TEST_F(PlannerDragDropTest, TheSelectionGoesWhereTheAppointmentWasOfferedTakenOrNot)
{
    // The selection must follow the offered interval in all three cases, so it cannot depend on
    // the appointment having been stored.
    const struct {
        const char* pszCase;
        bool bOwnerRefuses;
        bool bStorageRefuses;
    } cases[] = {
        {"taken", false, false},
        {"refused by the owner", true, false},
        {"refused by the storage", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        ctrl.SetStorageClass(c.bStorageRefuses ? RUNTIME_CLASS(RefusingStorage) : nullptr, TRUE);
        ctrl.QueryAppointments();
        // Puts the selection back to 8:00; otherwise the 11:00 left by the previous case would let
        // the next one pass without any change.
        View()->SetSelection(Day(4, 8), Day(4, 8), FALSE);
        DraggedData data({Make(Day(1, 15), Day(1, 17))});
        if (c.bOwnerRefuses)
            owner.answers[DARO_PLANNER_ADD_APPOINTMENT] = -1;
        EXPECT_TRUE(ctrl.OnDrop(data.Get(), DROPEFFECT_COPY, AtTime(Day(4, 11))));
        owner.answers.clear();
        EXPECT_EQ(Day(4, 11), ctrl.GetSelectionStart());
        // The end is kept at the last second inside the interval.
        const COleDateTime end = ctrl.GetSelectionEnd();
        // The two-hour appointment dropped at 11:00 would end at 13:00, so its last second is
        // 12:59:59. Comparing the parts as integers avoids rounding in the date's double value.
        EXPECT_EQ((std::vector<int>{4, 12, 59, 59}),
                  (std::vector<int>{end.GetDay(), end.GetHour(), end.GetMinute(), end.GetSecond()}));
    }
    ctrl.SetStorageClass(nullptr, TRUE);
}

TEST_F(PlannerDragDropTest, TheWeekViewNeverScrollsWhileDragging)
{
    ctrl.SetType(DARO_PLANNER_TYPE_WEEK, FALSE);
    CZaraPlannerDropTarget target;
    target.Register(&ctrl);
    EXPECT_EQ(&ctrl, target.GetOwner());
    // The point is two pixels from the corner, where a view that scrolls would be expected to
    // react.
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDragScroll(&ctrl, 0, CPoint(2, 2)));
    // The day view scrolls near its edges only.
    ctrl.SetType(DARO_PLANNER_TYPE_DAY, FALSE);
    // This is the middle of the 700 by 700 control, far from every edge.
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDragScroll(&ctrl, 0, CPoint(350, 350)));
    target.Revoke();
}

namespace {

// Replaces the system tick count, so the scroll delay passes only when a test advances this value
// and no real waiting is needed.
DWORD s_dwTick = 0;
DWORD WINAPI FakeTick()
{
    return s_dwTick;
}

}  // namespace

TEST_F(PlannerDragDropTest, DraggingNearAnEdgeScrollsThatWayAfterADelay)
{
    // The function pointer is static and shared by all drop targets, so the real clock is put back
    // at the end of the test.
    CZaraPlannerDropTarget::s_pfnGetTickCount = FakeTick;
    CZaraPlannerDropTarget target;
    target.Register(&ctrl);
    // At 250 pixels high the day's rows no longer fit, which makes vertScrollMax positive and
    // scrolling possible.
    ctrl.SetWindowPos(nullptr, 0, 0, 700, 250, SWP_NOZORDER | SWP_NOMOVE);
    CZaraPlannerView* pView = View();
    // Starting at row 5 leaves room to scroll up as well as down. The assertion after AdjustLayout
    // makes sure that the layout did not change the position.
    pView->vertScrollPos = 5;
    pView->AdjustLayout(FALSE);
    ASSERT_EQ(5, pView->vertScrollPos);
    const int nStart = pView->vertScrollPos;
    ASSERT_GT(pView->vertScrollMax, 0);
    const CRect rect = pView->GetRect();
    const CPoint bottom(rect.CenterPoint().x, rect.bottom - 2);
    const CPoint top(rect.CenterPoint().x, rect.top + 2);
    s_dwTick = 1000;
    // The first call near an edge only starts the delay. The scroll effect is reported at once,
    // but the view stays where it is.
    EXPECT_EQ(DROPEFFECT_SCROLL | DROPEFFECT_MOVE, target.OnDragScroll(&ctrl, 0, bottom));
    EXPECT_EQ(nStart, pView->vertScrollPos);  // the delay first
    // One tick beyond the delay is enough for the next call to scroll by exactly one row. The
    // control key changes the effect to copy without restarting the delay.
    s_dwTick += COleDropTarget::nScrollDelay + 1;
    EXPECT_EQ(DROPEFFECT_SCROLL | DROPEFFECT_COPY, target.OnDragScroll(&ctrl, MK_CONTROL, bottom));
    EXPECT_EQ(nStart + 1, pView->vertScrollPos);
    // Towards the top edge it scrolls back, after a new delay.
    target.OnDragScroll(&ctrl, 0, top);
    EXPECT_EQ(nStart + 1, pView->vertScrollPos);
    s_dwTick += COleDropTarget::nScrollDelay + 1;
    target.OnDragScroll(&ctrl, 0, top);
    EXPECT_EQ(nStart, pView->vertScrollPos);
    // Out of the edge band: the timing starts again.
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDragScroll(&ctrl, 0, rect.CenterPoint()));
    // 0xFFFF is the value for "no scroll direction being timed". Coming back to an edge therefore
    // waits for the full delay again.
    EXPECT_EQ(0xFFFFu, target.m_nTimerID);
    target.Revoke();
    CZaraPlannerDropTarget::s_pfnGetTickCount = ::GetTickCount;
}

TEST_F(PlannerDragDropTest, OverTheTimelinesResourceCaptionsOnlyTheResourceChanges)
{
    ctrl.DestroyWindow();
    // Resources need the multiple storage. The class is set while no window exists and the control
    // is then created anew; the cast below relies on GetStorage returning that class.
    ctrl.SetStorageClass(RUNTIME_CLASS(CZaraAppointmentMultiStorage), TRUE);
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 700), &owner, 7));
    auto* pStorage = static_cast<CZaraAppointmentMultiStorage*>(ctrl.GetStorage());
    ASSERT_TRUE(pStorage->AddResource(1, new CZaraAppointmentStorage, nullptr, TRUE));
    ASSERT_TRUE(pStorage->AddResource(2, new CZaraAppointmentStorage, nullptr, TRUE));
    ctrl.SetDate(Day(4), FALSE);
    ctrl.SetType(DARO_PLANNER_TYPE_SCHEDULE, FALSE);
    ASSERT_TRUE(ctrl.SetCurrentResourceID(1, FALSE));
    auto* pView = static_cast<CZaraPlannerViewSchedule*>(View());
    ASSERT_EQ(2, pView->GetResources().GetSize());
    CZaraAppointment* pDragged = Make(Day(4, 9), Day(4, 10));
    pDragged->SetResourceID(1);
    DraggedData data({pDragged});
    // The control's own drag, begun at 9:00 in the first row.
    ctrl.SetDragState(TRUE, DROPEFFECT_MOVE);
    // Stands in for the mouse press that would start a real drag. For the control's own drag the
    // view measures from captureStartDate to the date under the pointer, so the start, the current
    // date and the areas must all be set before OnDragOver.
    pView->captureStartDate = pView->captureDate = Day(4, 9);
    pView->captureStartArea = pView->captureArea = CZaraPlannerView::HitClientArea;
    pView->captureStartResource = pView->captureResource = 1;
    const CRect row2 = pView->GetResources()[1].m_arCells[0];
    // x = 10 lies in the caption column to the left of the time slots, and y lies in the second
    // resource's row. With no time under the pointer, the copy stays at 9:00 and only its resource
    // changes from 1 to 2.
    const CPoint caption(10, row2.top + 5);
    ASSERT_EQ(DROPEFFECT_MOVE, pView->OnDragOver(data.Get(), 0, caption));
    ASSERT_EQ(1, pView->dragAppointments.GetSize());
    EXPECT_EQ(Day(4, 9), pView->dragAppointments[0]->GetStart());
    EXPECT_EQ(2u, pView->dragAppointments[0]->GetResourceID());
    // Over the slots the copy moves by the distance dragged.
    const CPoint noon(pView->GetRectFromDate(Day(4, 12)).left + 2, row2.top + 5);
    ASSERT_EQ(DROPEFFECT_MOVE, pView->OnDragOver(data.Get(), 0, noon));
    ASSERT_EQ(1, pView->dragAppointments.GetSize());
    EXPECT_EQ(Day(4, 12), pView->dragAppointments[0]->GetStart());
    EXPECT_TRUE(pView->dragChanged);
    // No drop or leave follows, so the test ends the drag itself and removes the copies from the
    // view.
    ctrl.SetDragState(FALSE, DROPEFFECT_NONE);
    pView->ClearDragStorage();
}

TEST_F(PlannerDragDropTest, TheTimelinesOwnDragShowsAnAllDayBarWhereTheDropPutsIt)
{
    ctrl.SetType(DARO_PLANNER_TYPE_SCHEDULE, FALSE);
    auto* pView = static_cast<CZaraPlannerViewSchedule*>(View());
    // A one-day all-day bar of day 3, grabbed at 08:00 and dragged to 10:00
    // of day 4: timed first, then moved on by the distance dragged.
    DraggedData data({Make(Day(3), Day(3), TRUE)});
    ctrl.SetDragState(TRUE, DROPEFFECT_COPY);
    // The distance is what counts: 08:00 on day 3 to 10:00 on day 4 is 26 hours. As a timed
    // appointment the bar runs from 0:00 on day 3 to 0:00 on day 4, and 26 hours later that is
    // 02:00 on day 4 to 02:00 on day 5.
    pView->captureStartDate = pView->captureDate = Day(3, 8);
    pView->captureStartArea = pView->captureArea = CZaraPlannerView::HitClientArea;
    const CPoint point(pView->GetRectFromDate(Day(4, 10)).left + 2, pView->rectClient.top + 10);
    ASSERT_EQ(DROPEFFECT_COPY, pView->OnDragOver(data.Get(), MK_CONTROL, point));
    // OnDragOver has moved captureDate to the slot under the pointer, and the drop below measures
    // the same distance from it.
    ASSERT_EQ(Day(4, 10), pView->captureDate);
    ASSERT_EQ(1, pView->dragAppointments.GetSize());
    const CZaraAppointment* pCopy = pView->dragAppointments[0];
    EXPECT_FALSE(pCopy->IsAllDay());
    EXPECT_EQ(Day(4, 2), pCopy->GetStart());
    EXPECT_EQ(Day(5, 2), pCopy->GetFinish());
    // The start is kept by value, because the copy belongs to the view and may not outlive the
    // drop.
    const COleDateTime shown = pCopy->GetStart();

    ASSERT_TRUE(ctrl.OnDrop(data.Get(), DROPEFFECT_COPY, point));
    const std::vector<CZaraAppointment*> stored = Stored();
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ(shown, stored[0]->GetStart());
    ctrl.SetDragState(FALSE, DROPEFFECT_NONE);
    pView->ClearDragStorage();
}

TEST_F(PlannerDragDropTest, PlannerDataDroppedOnACalendarDayGoesToTheAttachedPlannerAtThatDay)
{
    CZaraCalendar calendar;
    ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 200), &owner, 9));
    calendar.SetDate(Day(4));
    CRect rectDay;
    // The calendar itself tells where day 7 is drawn, so the test does not depend on its layout.
    // The call fails for a day that is not shown.
    ASSERT_TRUE(calendar.GetDayRect(Day(7).GetYear(), Day(7).GetMonth(), Day(7).GetDay(), rectDay));
    DraggedData data({Make(Day(4, 15), Day(4, 16))});
    // The calendar stores nothing itself; until a planner is attached it refuses both the drag and
    // the drop.
    EXPECT_EQ(DROPEFFECT_NONE, calendar.OnDragEnter(data.Get(), 0, rectDay.CenterPoint())) << "no planner yet";
    EXPECT_FALSE(calendar.OnDrop(data.Get(), DROPEFFECT_MOVE, rectDay.CenterPoint()));

    calendar.SetAttachedPlanner(&ctrl);
    EXPECT_EQ(DROPEFFECT_MOVE, calendar.OnDragEnter(data.Get(), 0, rectDay.CenterPoint()));
    // The day under the pointer is marked during the drag, and the mark must be gone once the drop
    // is done.
    EXPECT_EQ(rectDay, calendar.GetDragFeedbackRect());
    EXPECT_EQ(DROPEFFECT_COPY, calendar.OnDragOver(data.Get(), MK_CONTROL, rectDay.CenterPoint()));
    ASSERT_TRUE(calendar.OnDrop(data.Get(), DROPEFFECT_COPY, rectDay.CenterPoint()));
    EXPECT_TRUE(calendar.GetDragFeedbackRect().IsRectEmpty());
    ASSERT_EQ(1u, Stored().size());
    // The day comes from the calendar and the time from the appointment: 15:00 on day 4 becomes
    // 15:00 on day 7. The attached planner also turns to that day.
    EXPECT_EQ(Day(7, 15), Stored()[0]->GetStart());
    EXPECT_EQ(Day(7), View()->dateStart);

    // Data that is not the planner's is refused.
    COleDataSource* pOther = new COleDataSource;
    // A valid data object that offers only plain text, so the refusal rests on the missing planner
    // format and not on missing data.
    pOther->CacheGlobalData(CF_UNICODETEXT, ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4));
    COleDataObject other;
    other.Attach(pOther->GetDataObject(), FALSE);
    EXPECT_EQ(DROPEFFECT_NONE, calendar.OnDragOver(&other, 0, rectDay.CenterPoint()));
    EXPECT_FALSE(calendar.OnDrop(&other, DROPEFFECT_COPY, rectDay.CenterPoint()));
    other.Release();
    pOther->InternalRelease();
    EXPECT_EQ(1u, Stored().size());
    calendar.DestroyWindow();
}

// Over the all-day band only a timed copy of a day or less becomes
// all-day; a copy longer than a day stays as it is, as the drop keeps it.
TEST_F(PlannerDragDropTest, OverTheBandOnlyACopyOfADayOrLessBecomesAllDay)
{
    struct Case {
        const char* name;
        COleDateTime start, finish;
        // The first case lasts one hour and is converted. The second lasts two days and one hour,
        // over the limit of a day, and stays timed.
        BOOL bAllDay;
    } cases[] = {{"an hour", Day(1, 9), Day(1, 10), TRUE}, {"three days", Day(1, 9), Day(3, 10), FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DraggedData data({Make(c.start, c.finish)});
        auto* pDay = static_cast<CZaraPlannerViewDay*>(View());
        const CPoint band(pDay->dayRects[0].CenterPoint().x, pDay->GetCaptionHeight() + 3);
        ctrl.OnDragOver(data.Get(), 0, band);
        ASSERT_EQ(1, View()->dragAppointments.GetSize());
        EXPECT_EQ(c.bAllDay, View()->dragAppointments[0]->IsAllDay());
        // Clears the copies, so the next case cannot find those of this one.
        ctrl.OnDragLeave();
    }
}

// Copies dragged in from another planner are not painted in the day view:
// only a drag this control started shows its copies.
TEST_F(PlannerDragDropTest, CopiesDraggedInFromOutsideAreNotPainted)
{
    DraggedData data({Make(Day(1, 9), Day(1, 10))});
    const CRect rectClient(0, 0, 700, 700);
    // Both canvases start from the same green background, and the first is painted before any copy
    // exists. Any difference between them must then come from the drag.
    DibCanvas before(700, 700, RGB(0, 160, 0));
    View()->OnPaint(before.DC(), rectClient);
    ASSERT_EQ(DROPEFFECT_MOVE, ctrl.OnDragOver(data.Get(), 0, AtTime(Day(4, 14))));
    // These checks keep the comparison meaningful: the copy does exist in the view, but the
    // control did not start the drag.
    ASSERT_FALSE(ctrl.IsDragDrop());
    ASSERT_EQ(1, View()->dragAppointments.GetSize());
    const CRect rectCopy = View()->GetRectFromDate(Day(4, 14));
    DibCanvas during(700, 700, RGB(0, 160, 0));
    View()->OnPaint(during.DC(), rectClient);
    // Compares the 14:00 row, where the copy would appear, pixel by pixel. Two pixels are left out
    // on each side to keep clear of the borders.
    for (int y = rectCopy.top + 2; y < rectCopy.bottom - 2; ++y)
        for (int x = rectCopy.left + 2; x < rectCopy.right - 2; ++x)
            ASSERT_EQ(before.At(x, y), during.At(x, y)) << x << ", " << y;
    ctrl.OnDragLeave();
}

// A drop target that serves a calendar passes planner data to the
// calendar's handlers, which drop it on the attached planner.
TEST_F(PlannerDragDropTest, ADropTargetRegisteredForACalendarGivesTheDataToTheCalendar)
{
    CZaraCalendar calendar;
    ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 200), &owner, 9));
    calendar.SetDate(Day(4));
    // The drop target knows only the calendar; the planner that finally stores the appointment is
    // reached through this link.
    calendar.SetAttachedPlanner(&ctrl);
    CRect rectDay;
    ASSERT_TRUE(calendar.GetDayRect(Day(7).GetYear(), Day(7).GetMonth(), Day(7).GetDay(), rectDay));
    DraggedData data({Make(Day(4, 15), Day(4, 16))});
    CZaraPlannerDropTarget target;
    target.Register(&calendar);
    EXPECT_EQ(DROPEFFECT_MOVE, target.OnDragEnter(&calendar, data.Get(), 0, rectDay.CenterPoint()));
    EXPECT_EQ(DROPEFFECT_COPY, target.OnDragOver(&calendar, data.Get(), MK_CONTROL, rectDay.CenterPoint()));
    // Returning the effect tells MFC that the drop has been handled. With -1 the framework would
    // go on to call OnDrop.
    EXPECT_EQ(DROPEFFECT_COPY,
              target.OnDropEx(&calendar, data.Get(), DROPEFFECT_COPY, DROPEFFECT_COPY, rectDay.CenterPoint()));
    ASSERT_EQ(1u, Stored().size());
    EXPECT_EQ(Day(7, 15), Stored()[0]->GetStart());
    // The registration is tied to the calendar's window, so it is withdrawn while that window
    // still exists.
    target.Revoke();
    calendar.DestroyWindow();
}

}  // namespace planner_drag_drop_test_unit
