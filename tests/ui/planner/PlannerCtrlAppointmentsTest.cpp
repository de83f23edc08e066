// The planner control's appointment operations and change operations, and
// what its owner is asked and told about them.
#include "CZaraAppointment.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraRecurrence.h"
#include "CZaraRecurrenceRuleDaily.h"
#include "CZaraPlannerManagerCtrl.h"
#include "MessagePump.h"
#include "PlannerOwner.h"
#include "PlannerTestSupport.h"
#include "RefusedAppointments.h"
#include "TestPlannerCtrl.h"
#include "TestPlannerView.h"
#include "ZaraPlannerMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_ctrl_appointments_test_unit {

namespace {

// Builds a time in March 2024 with the seconds at zero, so Day(4, 7) is 4 March 2024, 07:00. The
// whole file works in this one month.
COleDateTime Day(int d, int h = 0, int mi = 0)
{
    return COleDateTime(2024, 3, d, h, mi, 0);
}


// Each test starts with a visible owner window, the control as its child, and a view of 4 to 6
// March. An appointment on one of those days comes up in the query. A daily series starting on
// Day(1) contributes three occurrences, one for each day shown.
class PlannerCtrlAppointmentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The owner must exist first because it is the parent handed to the control. A failed
        // ASSERT here ends SetUp, and gtest then skips the test body, so no test runs with half a
        // fixture.
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400,
                                   nullptr, nullptr));
        ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 3));
        view = new TestPlannerView;
        view->nDays = 3;
        view->dateStart = Day(4);
        // The range ends on the last second of 6 March, so the start, the end and nDays agree on
        // three whole days.
        view->dateEnd = Day(6) + COleDateTimeSpan(0, 23, 59, 59);
        ctrl.Install(view);
        // Whatever the owner heard during creation and installation is dropped, so the counts in
        // the tests start from zero.
        owner.messages.clear();
    }
    void TearDown() override
    {
        // The control goes before its parent, because destroying the owner first would take the
        // child window down with it.
        ctrl.DestroyWindow();
        owner.DestroyWindow();
        // MFC clears its temporary window wrappers in idle time. Calling this by hand keeps them
        // from piling up from one test to the next.
        CWnd::DeleteTempMap();
    }
    // Makes a one-hour appointment: Make(4, 9) runs from 09:00 to 10:00 on 4 March. Keep h at 22
    // or below, since the end uses h + 1 and 24 is no valid hour. The result belongs to the caller
    // until the control has accepted it.
    CZaraAppointment* Make(int d, int h, LPCWSTR lpszText = L"")
    {
        auto* pApp = new CZaraAppointment;
        pApp->SetInterval(Day(d, h), Day(d, h + 1));
        pApp->SetDescription(lpszText);
        return pApp;
    }
    // Hands out a reference to the control's own list, so every call reads its present state.
    // Elements may be null after a removal without a new query, and pointers to occurrences go
    // stale once a new query is made.
    const CZaraPlannerManagerCtrl::AppointmentArray& Query() { return ctrl.GetQueryAppointments(); }

    PlannerOwner owner;
    TestPlannerCtrl ctrl;
    TestPlannerView* view = nullptr;
};

}  // namespace

TEST_F(PlannerCtrlAppointmentsTest, ChangeOperationsBeginOnceAndEndOnce)
{
    EXPECT_TRUE(ctrl.SetChangeOperation(DARO_PLANNER_CHANGE_OPERATION_CUT, FALSE));
    ASSERT_EQ(1u, owner.Of(DARO_PLANNER_BEGIN_CHANGE_OPERATION).size());
    EXPECT_EQ(1u, owner.Of(DARO_PLANNER_BEGIN_CHANGE_OPERATION)[0].wParam);
    // Another while it runs: refused, nothing sent.
    EXPECT_FALSE(ctrl.SetChangeOperation(DARO_PLANNER_CHANGE_OPERATION_PASTE, FALSE));
    EXPECT_EQ(1u, owner.messages.size());
    // Ending reports FALSE although it takes effect, as the next check shows. Here TRUE came back
    // just for the begin that was accepted, so callers must read GetChangeOperation to learn the
    // state.
    EXPECT_FALSE(ctrl.SetChangeOperation(DARO_PLANNER_CHANGE_OPERATION_NONE, TRUE));
    EXPECT_EQ(DARO_PLANNER_CHANGE_OPERATION_NONE, ctrl.GetChangeOperation());
    // The end notice is counted after the waiting messages have been dispatched, so it is found
    // even if it was queued and not sent directly.
    test_pump::DispatchWaiting();
    ASSERT_EQ(1u, owner.Of(DARO_PLANNER_END_CHANGE_OPERATION).size());
    // The end notice carries the same wParam as the begin notice did, and its lParam matches the
    // TRUE passed when ending.
    EXPECT_EQ(1u, owner.Of(DARO_PLANNER_END_CHANGE_OPERATION)[0].wParam);
    EXPECT_EQ(TRUE, owner.Of(DARO_PLANNER_END_CHANGE_OPERATION)[0].lParam);

    // The owner may refuse to begin.
    owner.answers[DARO_PLANNER_BEGIN_CHANGE_OPERATION] = 1;
    EXPECT_FALSE(ctrl.SetChangeOperation(DARO_PLANNER_CHANGE_OPERATION_DRAG, FALSE));
    EXPECT_EQ(DARO_PLANNER_CHANGE_OPERATION_NONE, ctrl.GetChangeOperation());
    // With nothing running, because the owner refused the drag, ending returns FALSE as well.
    EXPECT_FALSE(ctrl.SetChangeOperation(DARO_PLANNER_CHANGE_OPERATION_NONE, TRUE));
}

TEST_F(PlannerCtrlAppointmentsTest, AddingAsksTheOwner)
{
    owner.answers[DARO_PLANNER_ADD_APPOINTMENT] = -1;
    // A refused appointment stays with the caller. The unique_ptr frees it here, whereas the
    // accepted one below is handed over as a raw pointer and must not be deleted by the test.
    std::unique_ptr<CZaraAppointment> refused(Make(5, 9));
    EXPECT_FALSE(ctrl.AddAppointment(refused.get()));
    EXPECT_TRUE(ctrl.GetStorage()->IsEmpty());

    owner.answers[DARO_PLANNER_ADD_APPOINTMENT] = 0;
    CZaraAppointment* pApp = Make(5, 9);
    EXPECT_TRUE(ctrl.AddAppointment(pApp));
    ASSERT_EQ(1, Query().GetSize());
    EXPECT_EQ(pApp, Query()[0]);
    // The refused attempt was asked about too, which makes two messages. The accepted appointment
    // is therefore at index 1.
    EXPECT_EQ(2u, owner.Of(DARO_PLANNER_ADD_APPOINTMENT).size());
    EXPECT_EQ(reinterpret_cast<LPARAM>(pApp), owner.Of(DARO_PLANNER_ADD_APPOINTMENT)[1].lParam);
    EXPECT_FALSE(ctrl.AddAppointment(nullptr));

    // Without a new query the shown list stays as it was.
    EXPECT_TRUE(ctrl.AddAppointment(Make(6, 9), FALSE, FALSE));
    // 6 March lies within the view, so a new query would have made this 2.
    EXPECT_EQ(1, Query().GetSize());
}

TEST_F(PlannerCtrlAppointmentsTest, UpdatingAsksAndTellsTheOwner)
{
    CZaraAppointment* pApp = Make(4, 9, L"moved");
    ASSERT_TRUE(ctrl.AddAppointment(pApp));
    owner.messages.clear();

    owner.answers[DARO_PLANNER_BEFORE_UPDATE_APPOINTMENT] = -1;
    pApp->SetInterval(Day(6, 9), Day(6, 10));
    // The interval is already changed when the control is told, so the old start is passed along
    // to say under which day the appointment was filed.
    EXPECT_FALSE(ctrl.UpdateAppointment(pApp, Day(4, 9)));
    EXPECT_TRUE(owner.Of(DARO_PLANNER_UPDATE_APPOINTMENT).empty());
    // After the refusal the storage still files the appointment under 4 March, although the object
    // itself already says 6 March. The refusal does not put the interval back.
    ASSERT_NE(nullptr, static_cast<CZaraAppointmentStorage*>(ctrl.GetStorage())->GetDayList(Day(4)));

    owner.answers[DARO_PLANNER_BEFORE_UPDATE_APPOINTMENT] = 0;
    EXPECT_TRUE(ctrl.UpdateAppointment(pApp, Day(4, 9)));
    // The appointment was the sole one on 4 March, and once it has moved that day has no list
    // left: the lookup gives null, not an empty list.
    EXPECT_EQ(nullptr, static_cast<CZaraAppointmentStorage*>(ctrl.GetStorage())->GetDayList(Day(4)));
    ASSERT_EQ(1u, owner.Of(DARO_PLANNER_UPDATE_APPOINTMENT).size());
    EXPECT_EQ(reinterpret_cast<LPARAM>(pApp), owner.Of(DARO_PLANNER_UPDATE_APPOINTMENT)[0].lParam);
    test_pump::DispatchWaiting();
    EXPECT_EQ(1u, owner.Of(DARO_PLANNER_UPDATED_ALL_APPOINTMENTS).size());

    // An occurrence is told as null when the control queries again.
    CZaraAppointment* pMaster =
        NewDailyMaster(Day(1), COleDateTimeSpan(0, 7, 0, 0), COleDateTimeSpan(0, 8, 0, 0));
    ASSERT_TRUE(ctrl.AddAppointment(pMaster));
    CZaraAppointment* pOccurrence = nullptr;
    // Any occurrence will do for this check; the loop ends up with the last one in the query.
    for (INT_PTR i = 0; i < Query().GetSize(); i++)
        if (Query()[i]->IsRecurrenceClone())
            pOccurrence = Query()[i];
    ASSERT_NE(nullptr, pOccurrence);
    owner.messages.clear();
    pOccurrence->SetDescription(L"changed");
    // Just the text changed, so the present start is also the old one. The update makes a new
    // query, which deletes the occurrences of the previous one, so pOccurrence must not be used
    // after this line.
    EXPECT_TRUE(ctrl.UpdateAppointment(pOccurrence, pOccurrence->GetStart()));
    ASSERT_EQ(1u, owner.Of(DARO_PLANNER_UPDATE_APPOINTMENT).size());
    EXPECT_EQ(0, owner.Of(DARO_PLANNER_UPDATE_APPOINTMENT)[0].lParam);
    // The change to a single day is kept as one exception in the recurrence of the master, which
    // itself stays stored.
    EXPECT_EQ(1, pMaster->GetRecurrence()->GetExceptionCount());
}

TEST_F(PlannerCtrlAppointmentsTest, RemovingSelectedAppointmentsOneByOneOrBySeries)
{
    CZaraAppointment* pKept = Make(4, 9, L"kept");
    CZaraAppointment* pGone = Make(4, 11, L"gone");
    ctrl.AddAppointment(pKept);
    ctrl.AddAppointment(pGone);
    CZaraAppointment* pMaster =
        NewDailyMaster(Day(1), COleDateTimeSpan(0, 7, 0, 0), COleDateTimeSpan(0, 8, 0, 0));
    ctrl.AddAppointment(pMaster);
    // The id is copied while the master is alive, because the removal below deletes the series and
    // the lookup by id comes after it.
    const DWORD dwSeries = pMaster->GetRecurrenceID();
    ASSERT_EQ(5, Query().GetSize());  // two and three occurrences
    std::vector<CZaraAppointment*> occurrences;
    for (INT_PTR i = 0; i < Query().GetSize(); i++) {
        ctrl.SelectAppointment(Query()[i], TRUE, FALSE);
        if (Query()[i]->IsRecurrenceClone())
            occurrences.push_back(Query()[i]);
    }
    ASSERT_EQ(3u, occurrences.size());
    // Selecting has already produced messages. Without this line the final check, that removing
    // sends no selection notice, would fail on those.
    owner.messages.clear();
    // Answers are looked up by the address of the appointment: -1 keeps it, 1 takes its whole
    // series. pGone has no entry and is removed in the ordinary way.
    owner.removeAnswers[reinterpret_cast<LPARAM>(pKept)] = -1;
    owner.removeAnswers[reinterpret_cast<LPARAM>(occurrences[0])] = 1;  // the whole series

    // Five are selected but three questions are asked: for the kept one, for the one that goes,
    // and for the first occurrence. The other two occurrences vanish with their series before
    // their turn.
    ctrl.RemoveSelectedAppointments();
    // The first occurrence removed its series: the others were not asked.
    EXPECT_EQ(3u, owner.Of(DARO_PLANNER_REMOVE_APPOINTMENT).size());
    EXPECT_EQ(nullptr, ctrl.GetRecurrence(dwSeries));
    ASSERT_EQ(1, Query().GetSize());
    EXPECT_EQ(CString(L"kept"), Query()[0]->GetDescription());
    EXPECT_EQ(0, ctrl.GetSelectedAppointments().GetCount());
    // The one kept is no longer marked selected either.
    EXPECT_FALSE(pKept->IsSelected());
    EXPECT_TRUE(owner.Of(DARO_PLANNER_SELECT_APPOINTMENT).empty());
}

// The owner, asked about one appointment, may change the selection; the
// removal goes on with what is still selected.
TEST_F(PlannerCtrlAppointmentsTest, AnAppointmentTheOwnerLetsGoOfWhileAskedIsNotRemoved)
{
    CZaraAppointment* pFirst = Make(4, 9, L"first");
    CZaraAppointment* pSecond = Make(4, 11, L"second");
    CZaraAppointment* pThird = Make(4, 13, L"third");
    for (CZaraAppointment* pApp : {pFirst, pSecond, pThird})
        ctrl.AddAppointment(pApp);
    for (CZaraAppointment* pApp : {pFirst, pSecond, pThird})
        ctrl.SelectAppointment(pApp, TRUE, FALSE);
    ASSERT_EQ(3, ctrl.GetSelectedAppointments().GetCount());
    // While being asked about the first appointment, the owner deselects the second. A removal
    // working from a copy of the selection made beforehand would still delete the second one.
    owner.onMessage = [&](UINT nMessage, WPARAM, LPARAM lParam) {
        if (nMessage == DARO_PLANNER_REMOVE_APPOINTMENT && lParam == reinterpret_cast<LPARAM>(pFirst))
            ctrl.SelectAppointment(pSecond, FALSE, FALSE);
    };
    owner.messages.clear();

    ctrl.RemoveSelectedAppointments();
    // The handler refers to local variables of this test, so it is dropped before they go out of
    // scope; TearDown destroys windows and can still send messages to the owner.
    owner.onMessage = nullptr;
    // The first and the third were asked about; the second had left the selection before its turn
    // came.
    EXPECT_EQ(2u, owner.Of(DARO_PLANNER_REMOVE_APPOINTMENT).size());
    ASSERT_EQ(1, Query().GetSize());
    EXPECT_EQ(CString(L"second"), Query()[0]->GetDescription());
    EXPECT_EQ(0, ctrl.GetSelectedAppointments().GetCount());
}

TEST_F(PlannerCtrlAppointmentsTest, ARemovalThatKeepsTheQueryLeavesAnEmptyPlaceThatLaterSortsLast)
{
    CZaraAppointment* pGone = Make(4, 9, L"gone");
    CZaraAppointment* pStays = Make(4, 11, L"stays");
    CZaraAppointment* pMoved = Make(4, 13, L"moved");
    for (CZaraAppointment* pApp : {pGone, pStays, pMoved})
        ASSERT_TRUE(ctrl.AddAppointment(pApp));
    ASSERT_EQ(3, Query().GetSize());
    ctrl.SelectAppointment(pGone, TRUE, FALSE);
    ctrl.RemoveSelectedAppointments(FALSE, FALSE);
    // The list keeps its length, with null in place of the removed appointment, so code that walks
    // it must expect null elements.
    ASSERT_EQ(3, Query().GetSize());
    EXPECT_EQ(nullptr, Query()[0]);

    // The query is sorted again without being made again.
    pMoved->SetInterval(Day(4, 8), Day(4, 9));
    // The move from 13:00 to 08:00 puts this appointment ahead of the one at 11:00. The sort has
    // to cope with the null element, which ends up behind both.
    EXPECT_TRUE(ctrl.UpdateAppointment(pMoved, Day(4, 13), FALSE, FALSE));
    ASSERT_EQ(3, Query().GetSize());
    EXPECT_EQ(pMoved, Query()[0]);
    EXPECT_EQ(pStays, Query()[1]);
    EXPECT_EQ(nullptr, Query()[2]);
}

TEST_F(PlannerCtrlAppointmentsTest, RemovingEverythingTellsOnlyWhenThereWasSomething)
{
    // An empty storage counts as success, yet the owner hears nothing.
    EXPECT_TRUE(ctrl.RemoveAllAppointments());
    EXPECT_TRUE(owner.Of(DARO_PLANNER_REMOVE_ALL_APPOINTMENTS).empty());
    ctrl.AddAppointment(Make(5, 9));
    ctrl.SelectAppointment(Query()[0], TRUE, FALSE);
    EXPECT_TRUE(ctrl.RemoveAllAppointments());
    EXPECT_EQ(1u, owner.Of(DARO_PLANNER_REMOVE_ALL_APPOINTMENTS).size());
    EXPECT_EQ(0, Query().GetSize());
    EXPECT_EQ(0, ctrl.GetSelectedAppointments().GetCount());
    EXPECT_TRUE(ctrl.GetStorage()->IsEmpty());
}

// A storage that will not be emptied keeps everything, and the control goes
// on showing it; the occurrences the query let go of leave the selection
// with it, the stored appointments stay selected.
TEST_F(PlannerCtrlAppointmentsTest, AStorageThatWillNotBeEmptiedKeepsItsAppointmentsShown)
{
    // The storage is swapped before anything is added, so all the appointments of this test land
    // in the one that refuses to be emptied.
    ctrl.SetStorageClass(RUNTIME_CLASS(UnclearedStorage), TRUE);
    CZaraAppointment* pPlain = Make(5, 9, L"plain");
    ctrl.AddAppointment(pPlain);
    ctrl.AddAppointment(NewDailyMaster(Day(1), COleDateTimeSpan(0, 7, 0, 0), COleDateTimeSpan(0, 8, 0, 0)));
    ASSERT_EQ(4, Query().GetSize());  // the plain one and three occurrences
    for (INT_PTR i = 0; i < Query().GetSize(); i++)
        ctrl.SelectAppointment(Query()[i], TRUE, FALSE);
    owner.messages.clear();

    EXPECT_FALSE(ctrl.RemoveAllAppointments());
    EXPECT_TRUE(owner.messages.empty());
    // Four were selected. The three occurrences were replaced by new objects in the query made
    // again, so the plain appointment alone remains.
    ASSERT_EQ(1, ctrl.GetSelectedAppointments().GetCount());
    EXPECT_EQ(pPlain, ctrl.GetSelectedAppointments().GetHead());
    EXPECT_TRUE(pPlain->IsSelected());
    // The occurrences are new objects after the failed removal, so their starts are compared and
    // not their pointers. Sorting makes the check independent of the order of the query.
    std::vector<COleDateTime> starts;
    for (INT_PTR i = 0; i < Query().GetSize(); i++)
        starts.push_back(Query()[i]->GetStart());
    std::sort(starts.begin(), starts.end());
    const std::vector<COleDateTime> expected = {Day(4, 7), Day(5, 7), Day(5, 9), Day(6, 7)};
    EXPECT_EQ(expected, starts);

    ctrl.ClearAppointmentSelection(FALSE);
    EXPECT_FALSE(pPlain->IsSelected());
    // The owner had heard nothing since the messages were cleared, so this one notice comes from
    // clearing the selection.
    ASSERT_EQ(1u, owner.Of(DARO_PLANNER_SELECT_APPOINTMENT).size());
    EXPECT_EQ(reinterpret_cast<LPARAM>(pPlain), owner.Of(DARO_PLANNER_SELECT_APPOINTMENT)[0].lParam);
}

TEST_F(PlannerCtrlAppointmentsTest, AHostWalksTheSelectionInTheOrderItWasMade)
{
    for (int h : {9, 11, 13})
        ctrl.AddAppointment(Make(5, h), FALSE, FALSE);
    // The three were added without a query, and this single call brings them all into the list the
    // picks refer to.
    ctrl.QueryAppointments();
    ASSERT_EQ(3, ctrl.GetQueryAppointmentsCount());
    // The cases cover no selection, a single one, one made against the order of the query, and one
    // that skips an element. {2, 0, 1} must be walked as 2, 0, 1 and not sorted.
    const struct {
        std::vector<int> picks;  // indexes into the query, in the order selected
    } cases[] = {{{}}, {{1}}, {{2, 0, 1}}, {{0, 2}}};
    for (const auto& c : cases) {
        ctrl.ClearAppointmentSelection(FALSE);
        std::vector<CZaraAppointment*> expected;
        for (int i : c.picks) {
            ctrl.SelectAppointment(Query()[i], TRUE, FALSE);
            expected.push_back(Query()[i]);
        }
        std::vector<CZaraAppointment*> walked;
        // GetNextSelectedAppointment moves pos on itself, so the loop has no step of its own. With
        // nothing selected pos starts as null and the body does not run.
        for (POSITION pos = ctrl.GetFirstSelectedAppointment(); pos != nullptr;)
            walked.push_back(ctrl.GetNextSelectedAppointment(pos));
        EXPECT_EQ(expected, walked);
        EXPECT_EQ(static_cast<INT_PTR>(expected.size()), ctrl.GetSelectedAppointmentsCount());
        EXPECT_EQ(expected.empty() ? nullptr : expected.front(), ctrl.GetFirstSelectedApp());
    }
    EXPECT_EQ(3, ctrl.GetQueryAppointmentsCount());
}

TEST_F(PlannerCtrlAppointmentsTest, InPlaceEditsGoThroughTheControl)
{
    CZaraAppointment* pApp = Make(5, 9, L"before");
    ctrl.AddAppointment(pApp);
    // The edit area comes from drawing, so the appointment gets a rectangle and is drawn once
    // before an edit can begin. The memory DC is enough, as the pixels are not looked at.
    pApp->SetRectDraw(CRect(10, 10, 200, 60), Day(5));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    view->bBaseDrawing = FALSE;
    pApp->OnDraw(&dc, view);  // the edit area: 8 pixels high
    ctrl.SelectAppointment(pApp, TRUE, FALSE);
    view->rowHeight = 4;  // lower than the edit area: several lines

    ASSERT_TRUE(pApp->BeginInplaceEdit(&ctrl));
    EXPECT_NE(0, ::GetWindowLongW(pApp->GetInplaceEdit()->GetSafeHwnd(), GWL_STYLE) & ES_MULTILINE);
    pApp->GetInplaceEdit()->SetWindowText(L"after");
    owner.answers[DARO_PLANNER_BEFORE_UPDATE_APPOINTMENT] = -1;
    // Ending the edit succeeds even when the owner refuses the new text; the refusal shows in the
    // description, which is still the old one.
    EXPECT_TRUE(pApp->EndInplaceEdit(FALSE));
    EXPECT_EQ(CString(L"before"), pApp->GetDescription());
    ASSERT_EQ(1u, owner.Of(DARO_PLANNER_BEFORE_UPDATE_APPOINTMENT).size());

    owner.answers[DARO_PLANNER_BEFORE_UPDATE_APPOINTMENT] = 0;
    // A row of 20 is higher than the edit area of 8, so this time the edit has a single line.
    view->rowHeight = 20;
    ASSERT_TRUE(pApp->BeginInplaceEdit(&ctrl));
    EXPECT_EQ(0, ::GetWindowLongW(pApp->GetInplaceEdit()->GetSafeHwnd(), GWL_STYLE) & ES_MULTILINE);
    pApp->GetInplaceEdit()->SetWindowText(L"after");
    EXPECT_TRUE(pApp->EndInplaceEdit(FALSE));
    EXPECT_EQ(CString(L"after"), pApp->GetDescription());
    // Both edits are covered by this count, since the messages were not cleared between them: the
    // refused one sent no update notice.
    EXPECT_EQ(1u, owner.Of(DARO_PLANNER_UPDATE_APPOINTMENT).size());
}

// An appointment that notes its deletion.
class CNotedAppointment : public CZaraAppointment {
    // The clone of a master comes out in the master's own class, as the test below asserts. That
    // takes runtime class information, and it is what lets occurrences log their deletion too.
    DECLARE_DYNCREATE(CNotedAppointment)
public:
    ~CNotedAppointment() override { s_deleted.push_back(this); }
    // The log is shared by all objects of the class and outlives a test, so a test clears it
    // first. The addresses in it belong to dead objects and may be compared but not followed.
    static std::vector<const void*> s_deleted;
};
IMPLEMENT_DYNCREATE(CNotedAppointment, CZaraAppointment)
std::vector<const void*> CNotedAppointment::s_deleted;

// An occurrence added before its series is the storage's: a new query
// deletes only the occurrences the query made, and removing everything
// deletes the stored one once.
TEST_F(PlannerCtrlAppointmentsTest, AStoredOccurrenceOutlivesTheQueries)
{
    CNotedAppointment::s_deleted.clear();
    auto* pMaster = new CNotedAppointment;
    {
        CZaraRecurrenceRuleDaily rule;
        rule.SetStartDate(Day(1));
        rule.SetTimeStart(COleDateTimeSpan(0, 7, 0, 0));
        rule.SetTimeFinish(COleDateTimeSpan(0, 8, 0, 0));
        auto* pRecurrence = new CZaraRecurrence;
        pRecurrence->SetRule(&rule);
        pMaster->SetRecurrence(pRecurrence);
        pMaster->SetRecurrenceID(7);
    }
    CZaraAppointment* pStored = CZaraAppointment::CreateRecurrenceClone(pMaster, Day(5));
    ASSERT_NE(nullptr, pStored);
    ASSERT_TRUE(pStored->IsKindOf(RUNTIME_CLASS(CNotedAppointment)));
    ASSERT_TRUE(pStored->IsRecurrenceClone());
    // Counts by address. This is reliable for pStored and pMaster because, while they live, no
    // other object can have their address.
    const auto Deletions = [](const void* p) {
        return std::count(CNotedAppointment::s_deleted.begin(), CNotedAppointment::s_deleted.end(), p);
    };

    // Without its series the occurrence is filed as a dated appointment.
    ASSERT_TRUE(ctrl.AddAppointment(pStored));
    ASSERT_EQ(1, Query().GetSize());
    EXPECT_EQ(pStored, Query()[0]);
    // The series comes later: each query brings three occurrences of it
    // besides the stored one.
    ASSERT_TRUE(ctrl.AddAppointment(pMaster));
    ASSERT_EQ(0, Deletions(pStored));
    // The stored occurrence does not replace the one the series makes for 5 March, so that day
    // shows two: 1 + 3 = 4.
    ASSERT_EQ(4, Query().GetSize());
    std::vector<const void*> made;
    for (INT_PTR i = 0; i < Query().GetSize(); i++)
        if (Query()[i] != pStored)
            made.push_back(Query()[i]);
    // Remembers the length of the log, so that what the next query deletes can be read off as the
    // part behind it.
    const size_t nBefore = CNotedAppointment::s_deleted.size();
    ctrl.QueryAppointments();
    ASSERT_EQ(0, Deletions(pStored));
    std::vector<const void*> gone(CNotedAppointment::s_deleted.begin() + nBefore, CNotedAppointment::s_deleted.end());
    for (const void* p : made)
        EXPECT_NE(gone.end(), std::find(gone.begin(), gone.end(), p)) << "an occurrence the query made stays";
    ASSERT_EQ(4, Query().GetSize());
    // The end pointer of the array means not found, so this says the stored occurrence is still in
    // the new query.
    EXPECT_NE(Query().GetData() + Query().GetSize(),
              std::find(Query().GetData(), Query().GetData() + Query().GetSize(), pStored));

    EXPECT_TRUE(ctrl.RemoveAllAppointments(FALSE));
    EXPECT_EQ(1, Deletions(pStored));
    EXPECT_EQ(1, Deletions(pMaster));
}

// An occurrence added before its series is the storage's until an update
// after the series came hands it back, now an exception of its series:
// then the control's query owns it, and the query that follows frees it,
// once, whether the update queried again itself or the next query does;
// one removed first is freed by the storage alone.
TEST_F(PlannerCtrlAppointmentsTest, AStoredOccurrenceHandedBackByAnUpdateIsFreedOnce)
{
    enum class After { Nothing, Query, Remove };
    // bQuery decides whether the update itself queries again; after is the step that follows it.
    // Each case reaches the moment of freeing by a different path.
    const struct {
        const char* pszCase;
        BOOL bQuery;
        After after;
    } cases[] = {
        {"updated with a query", TRUE, After::Nothing},
        {"updated, then queried", FALSE, After::Query},
        {"updated, then removed", FALSE, After::Remove},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // Empties the control between cases, so the count of four below does not include leftovers
        // of the case before.
        ctrl.RemoveAllAppointments(FALSE);
        auto* pMaster = new CWatchedAppointment;
        MakeDailyMaster(pMaster, Day(1), COleDateTimeSpan(0, 7, 0, 0), COleDateTimeSpan(0, 8, 0, 0), 7);
        auto* pStored = static_cast<CWatchedAppointment*>(CZaraAppointment::CreateRecurrenceClone(pMaster, Day(5)));
        ASSERT_NE(nullptr, pStored);
        // The cast above relies on the clone having the class of its master, and this check
        // confirms it before the pointer is used further.
        ASSERT_TRUE(pStored->IsKindOf(RUNTIME_CLASS(CWatchedAppointment)));
        KeptAppointment kept(pStored);
        const auto Destructions = [&](const void* p) {
            return std::count(CWatchedAppointment::DestroyedLog().begin(), CWatchedAppointment::DestroyedLog().end(), p);
        };
        // The log runs on through all cases, and a new object may get the address of an earlier
        // one. The counts are therefore compared with their values from before.
        const auto nBefore = Destructions(pStored);
        const auto nMasterBefore = Destructions(pMaster);
        ASSERT_TRUE(ctrl.AddAppointment(pStored));
        ASSERT_TRUE(ctrl.AddAppointment(pMaster));
        ASSERT_EQ(4, Query().GetSize());

        // Moved to noon: the series records it and lets it go.
        const COleDateTime dtOld = pStored->GetStart();
        pStored->SetInterval(Day(5, 12), Day(5, 13));
        ASSERT_TRUE(ctrl.UpdateAppointment(pStored, dtOld, c.bQuery, FALSE));
        if (c.after == After::Query) {
            ctrl.QueryAppointments();
        } else if (c.after == After::Remove) {
            ctrl.SelectAppointment(pStored, TRUE, FALSE);
            ctrl.RemoveSelectedAppointments(TRUE, FALSE);
        }
        EXPECT_TRUE(kept.Destroyed()) << "the occurrence handed back is left alive";
        // Exactly one more entry than before: fewer would be a leak, more a double deletion.
        EXPECT_EQ(nBefore + 1, Destructions(pStored));

        // The series answers the change in its place.
        std::vector<std::string> starts;
        for (INT_PTR i = 0; i < Query().GetSize(); i++)
            starts.push_back(std::string(CStringA(Query()[i]->GetStart().Format(L"%d %H:%M"))));
        // On 5 March the series shows its exception at 12:00 in place of 07:00. If the moved
        // occurrence was removed, that day stays empty and 07:00 does not come back.
        const std::vector<std::string> expected =
            c.after == After::Remove ? std::vector<std::string>{"04 07:00", "06 07:00"}
                                     : std::vector<std::string>{"04 07:00", "05 12:00", "06 07:00"};
        EXPECT_EQ(expected, starts);

        // Emptying the control frees the master, but must not reach the occurrence again, whose
        // count stays where it was.
        EXPECT_TRUE(ctrl.RemoveAllAppointments(FALSE));
        EXPECT_EQ(nBefore + 1, Destructions(pStored)) << "freed twice";
        EXPECT_EQ(nMasterBefore + 1, Destructions(pMaster));
    }
}

}  // namespace planner_ctrl_appointments_test_unit
