// The planner control's view types, shown days and current resource, over
// plain test views in every slot.
#include "CZaraAppointment.h"
#include "CZaraAppointmentMultiStorage.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraPlannerManagerCtrl.h"
#include "PlannerOwner.h"
#include "PlannerTestSupport.h"
#include "TestPlannerView.h"
#include "ZaraPlannerMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_ctrl_views_test_unit {

namespace {

COleDateTime Day(int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(2024, 3, d, h, mi, s);  // 3 March 2024 is a Sunday
}

class ViewsCtrl : public CZaraPlannerManagerCtrl {
public:
    explicit ViewsCtrl(CRuntimeClass* pStorage = nullptr) : CZaraPlannerManagerCtrl(pStorage)
    {
        const int days[] = {1, 5, 7, 35, 1, 1, 7};
        for (int nType = 0; nType < DARO_PLANNER_TYPE_COUNT; nType++) {
            auto* pView = new TestPlannerView;
            pView->nDays = days[nType];
            // Week-style pages start on Monday, the month on Sunday.
            pView->nWeekStartDay = nType == 3 ? 1 : (days[nType] > 1 ? 2 : 0);
            m_pViews[nType] = pView;
        }
        m_pCurrentView = m_pViews[0];
    }
    void Start(const COleDateTime& day)
    {
        m_pCurrentView->planner = this;
        m_pCurrentView->OnActivate(this, nullptr);
        m_pCurrentView->SetDate(day);
    }
    TestPlannerView* View(int nType) { return static_cast<TestPlannerView*>(m_pViews[nType]); }
    static void SetFirstDayOfWeek(int nDay) { m_nFirstDayOfWeek = nDay; }
};


class PlannerCtrlViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
        ctrl.m_pWndNotify = &owner;
        ASSERT_TRUE(ctrl.Create(WS_CHILD, CRect(0, 0, 300, 200), &owner, 1));
        ViewsCtrl::SetFirstDayOfWeek(1);  // Sunday
        ctrl.Start(Day(5));
        owner.messages.clear();
    }
    void TearDown() override
    {
        ctrl.DestroyWindow();
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
    }

    PlannerOwner owner;
    ViewsCtrl ctrl;
};

}  // namespace

TEST_F(PlannerCtrlViewsTest, SwitchingTypesKeepsTheSelectedAppointmentsThatStayShown)
{
    ctrl.GetStorage()->Add(new CZaraAppointment);  // not on the shown days
    auto* pApp = new CZaraAppointment;
    pApp->SetInterval(Day(5, 9), Day(5, 10));
    ctrl.GetStorage()->Add(pApp);
    ctrl.QueryAppointments();
    ASSERT_EQ(1, ctrl.GetQueryAppointments().GetSize());
    ctrl.SelectAppointment(pApp, TRUE, FALSE);

    ctrl.View(2)->SetDate(Day(5));
    ctrl.SetType(DARO_PLANNER_TYPE_WEEK, FALSE);
    EXPECT_EQ(DARO_PLANNER_TYPE_WEEK, ctrl.GetType());
    EXPECT_FALSE(ctrl.View(0)->IsActive());
    EXPECT_TRUE(ctrl.View(2)->IsActive());
    EXPECT_TRUE(pApp->IsSelected());
    EXPECT_EQ(1, ctrl.GetSelectedAppointments().GetCount());
    ASSERT_EQ(1, owner.Count(DARO_PLANNER_TYPE_CHANGED));
    EXPECT_EQ(0u, owner.Of(DARO_PLANNER_TYPE_CHANGED)[0].wParam);
    EXPECT_EQ(2, owner.Of(DARO_PLANNER_TYPE_CHANGED)[0].lParam);

    // Back from the week view the selection starts at the working start.
    ctrl.m_dblFirstWorkingHour = 8.45;
    ctrl.m_TimeDelta = 1;  // 30-minute rows
    ctrl.SetType(DARO_PLANNER_TYPE_DAY, FALSE);
    EXPECT_EQ(Day(5, 8, 30), ctrl.GetSelectionStart());
    EXPECT_EQ(Day(5, 8, 30), ctrl.GetSelectionEnd());

    // Refused: the same type, a type without a view, the multi-resource
    // view over one storage.
    owner.messages.clear();
    for (int nType : {int(DARO_PLANNER_TYPE_DAY), -1, 7, int(DARO_PLANNER_TYPE_MULTI)})
        ctrl.SetType(nType, FALSE);
    EXPECT_EQ(DARO_PLANNER_TYPE_DAY, ctrl.GetType());
    EXPECT_TRUE(owner.messages.empty());
}

// An occurrence selected in one view is the one selected in the next: the
// new view's query makes new occurrences, and the selection follows the
// series and the date, not the old objects.
TEST_F(PlannerCtrlViewsTest, SwitchingTypesKeepsTheSelectedOccurrence)
{
    ctrl.AddAppointment(NewDailyMaster(Day(1), COleDateTimeSpan(0, 7, 0, 0), COleDateTimeSpan(0, 8, 0, 0)), FALSE,
                        FALSE);
    auto* pPlain = new CZaraAppointment;
    pPlain->SetInterval(Day(5, 9), Day(5, 10));
    ctrl.AddAppointment(pPlain, FALSE, FALSE);
    ctrl.QueryAppointments();
    ASSERT_EQ(2, ctrl.GetQueryAppointments().GetSize());
    for (INT_PTR i = 0; i < ctrl.GetQueryAppointments().GetSize(); i++)
        ctrl.SelectAppointment(ctrl.GetQueryAppointments()[i], TRUE, FALSE);

    ctrl.View(2)->SetDate(Day(5));
    ctrl.SetType(DARO_PLANNER_TYPE_WEEK, FALSE);
    ASSERT_EQ(8, ctrl.GetQueryAppointments().GetSize());  // seven occurrences and the plain one
    std::vector<COleDateTime> selected;
    for (INT_PTR i = 0; i < ctrl.GetQueryAppointments().GetSize(); i++) {
        if (ctrl.GetQueryAppointments()[i]->IsSelected())
            selected.push_back(ctrl.GetQueryAppointments()[i]->GetStart());
    }
    std::sort(selected.begin(), selected.end());
    const std::vector<COleDateTime> expected = {Day(5, 7), Day(5, 9)};
    EXPECT_EQ(expected, selected);
    std::vector<COleDateTime> listed;
    for (POSITION pos = ctrl.GetFirstSelectedAppointment(); pos != nullptr;)
        listed.push_back(ctrl.GetNextSelectedAppointment(pos)->GetStart());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(expected, listed);
}

TEST_F(PlannerCtrlViewsTest, AnotherDateKeepsTheSelectedTimes)
{
    ctrl.GetCurrentView()->SetSelection(Day(5, 10), Day(5, 11, 30), FALSE);
    ctrl.SetDate(Day(8, 17), FALSE);
    EXPECT_EQ(Day(8), ctrl.GetDate());
    EXPECT_EQ(Day(8, 10), ctrl.GetSelectionStart());
    EXPECT_EQ(Day(8, 11, 30), ctrl.GetSelectionEnd());
    EXPECT_EQ(1, owner.Count(DARO_PLANNER_DATE_CHANGED));

    // The same day again: nothing, not even a message.
    ctrl.SetDate(Day(8, 9), FALSE);
    EXPECT_EQ(1, owner.Count(DARO_PLANNER_DATE_CHANGED));

    // Backwards selections stay backwards; one running past the day falls
    // back to the working start.
    ctrl.GetCurrentView()->SetSelection(Day(8, 12), Day(8, 11), FALSE);
    ctrl.SetDate(Day(9), FALSE);
    EXPECT_EQ(Day(9, 11), ctrl.GetSelectionStart());
    EXPECT_EQ(Day(9, 12), ctrl.GetSelectionEnd());
    ctrl.GetCurrentView()->SetSelection(Day(9, 23), Day(9, 23, 59, 59), FALSE);
    ctrl.GetCurrentView()->selEnd = Day(10, 1);  // as a view that shows more could leave it
    ctrl.SetDate(Day(11), FALSE);
    EXPECT_EQ(Day(11, 9), ctrl.GetSelectionStart());
    EXPECT_EQ(Day(11, 9), ctrl.GetSelectionEnd());
}

TEST_F(PlannerCtrlViewsTest, WorkWeekShowsItsFirstDayForADayItLeavesOut)
{
    ctrl.View(1)->SetDate(Day(4));
    ctrl.SetType(DARO_PLANNER_TYPE_WORK_WEEK, FALSE);
    ASSERT_EQ(Day(4), ctrl.GetDateStart());
    // A day inside the shown week: only the date moves.
    ctrl.SetDate(Day(6), FALSE);
    EXPECT_EQ(Day(4), ctrl.GetDateStart());
    // Saturday is left out: the week's first day stands for it.
    ctrl.SetDate(Day(16), FALSE);
    EXPECT_EQ(Day(11), ctrl.GetDateStart());
    EXPECT_EQ(Day(11), ctrl.GetDate());
}

TEST_F(PlannerCtrlViewsTest, IntervalsPickTheirViewType)
{
    // Sunday to Saturday with Sunday first: the week view from Monday.
    ctrl.SetDateInterval(Day(3), Day(9, 23, 59), FALSE);
    EXPECT_EQ(DARO_PLANNER_TYPE_WEEK, ctrl.GetType());
    EXPECT_EQ(Day(4), ctrl.GetDateStart());
    EXPECT_EQ(Day(10, 23, 59, 59), ctrl.GetDateEnd());

    ctrl.m_bFullWeekForSevenDays = TRUE;
    ctrl.SetDateInterval(Day(17), Day(23, 23, 59), FALSE);
    EXPECT_EQ(DARO_PLANNER_TYPE_FULL_WEEK, ctrl.GetType());
    EXPECT_EQ(Day(18), ctrl.GetDateStart());

    // Seven days from a Wednesday: the day view shows them all.
    ctrl.SetDateInterval(Day(6), Day(12, 23, 59), FALSE);
    EXPECT_EQ(DARO_PLANNER_TYPE_DAY, ctrl.GetType());
    EXPECT_EQ(Day(6), ctrl.GetDateStart());
    EXPECT_EQ(7, ctrl.GetViewDuration());

    ctrl.SetDateInterval(Day(1), Day(10), FALSE);
    EXPECT_EQ(DARO_PLANNER_TYPE_MONTH, ctrl.GetType());
    EXPECT_EQ(1, ctrl.View(3)->nSetDateInterval);
    EXPECT_GE(owner.Count(DARO_PLANNER_DATE_CHANGED), 4);
}

TEST(PlannerCtrlResources, CurrentResourceAndSeries)
{
    ViewsCtrl single;
    EXPECT_FALSE(single.SetCurrentResourceID(1, FALSE));

    ViewsCtrl ctrl(RUNTIME_CLASS(CZaraAppointmentMultiStorage));
    auto* pStorage = static_cast<CZaraAppointmentMultiStorage*>(ctrl.GetStorage());
    auto* pFirst = new CZaraAppointmentStorage;
    auto* pSecond = new CZaraAppointmentStorage;
    pStorage->AddResource(1, pFirst, nullptr, TRUE);
    pStorage->AddResource(2, pSecond, nullptr, TRUE);
    ctrl.Start(Day(5));
    EXPECT_FALSE(ctrl.SetCurrentResourceID(0, FALSE));
    EXPECT_FALSE(ctrl.SetCurrentResourceID(9, FALSE));
    EXPECT_EQ(1u, ctrl.GetCurrentResourceID());

    auto* pApp = new CZaraAppointment;
    pApp->SetInterval(Day(5, 9), Day(5, 10));
    pApp->SetResourceID(2);
    pStorage->Add(pApp);
    EXPECT_EQ(0, ctrl.GetQueryAppointments().GetSize());
    EXPECT_TRUE(ctrl.SetCurrentResourceID(2, FALSE));
    EXPECT_EQ(2u, ctrl.GetCurrentResourceID());
    ASSERT_EQ(1, ctrl.GetQueryAppointments().GetSize());

    // Series are looked up under the current resource; while the storage
    // answers for all of them, under the view's resource.
    CZaraAppointment* pMaster =
        NewDailyMaster(Day(1), COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0));
    pSecond->Add(pMaster);
    const DWORD dwID = pMaster->GetRecurrenceID();
    EXPECT_EQ(pMaster, ctrl.GetRecurrence(dwID));
    pStorage->SetCurrentResourceID(0);
    EXPECT_EQ(nullptr, ctrl.GetRecurrence(dwID));
    ctrl.View(0)->nResourceID = 2;
    EXPECT_EQ(pMaster, ctrl.GetRecurrence(dwID));
    EXPECT_EQ(0u, pStorage->GetCurrentResourceID());
}

// Resource 1 of a multi-resource storage holds an occurrence added before
// its series, filed as a dated appointment. Once the query has shown it,
// making resource 2 current, by itself or through a view type that
// switches from all resources to one, frees the occurrences the query made
// but leaves that one to resource 1.
TEST(PlannerCtrlResources, AnOccurrenceAnotherResourceHoldsOutlivesTheSwitch)
{
    const struct {
        const char* pszName;
        BOOL bByViewType;
    } cases[] = {{"resource", FALSE}, {"view type", TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        FakeLocaleScope locale;
        ViewsCtrl ctrl(RUNTIME_CLASS(CZaraAppointmentMultiStorage));
        auto* pStorage = static_cast<CZaraAppointmentMultiStorage*>(ctrl.GetStorage());
        auto* pFirst = new CZaraAppointmentStorage;
        pStorage->AddResource(1, pFirst, nullptr, TRUE);
        pStorage->AddResource(2, new CZaraAppointmentStorage, nullptr, TRUE);
        ctrl.View(DARO_PLANNER_TYPE_DAY)->nDays = 3;
        ctrl.View(DARO_PLANNER_TYPE_SCHEDULE)->nDays = 3;
        ctrl.View(DARO_PLANNER_TYPE_SCHEDULE)->bShowsResources = TRUE;
        ctrl.View(DARO_PLANNER_TYPE_SCHEDULE)->SetDate(Day(5));
        ctrl.Start(Day(5));
        ASSERT_EQ(1u, pStorage->GetCurrentResourceID());

        auto* pMaster = new CWatchedAppointment;
        MakeDailyMaster(pMaster, Day(1), COleDateTimeSpan(0, 7, 0, 0), COleDateTimeSpan(0, 8, 0, 0), 7);
        auto* pStored = static_cast<CWatchedAppointment*>(CZaraAppointment::CreateRecurrenceClone(pMaster, Day(5)));
        ASSERT_NE(nullptr, pStored);
        ASSERT_TRUE(pStored->IsKindOf(RUNTIME_CLASS(CWatchedAppointment)));
        KeptAppointment kept(pStored);
        pStored->SetDescription(L"stored");
        ASSERT_TRUE(pFirst->Add(pStored));
        ASSERT_TRUE(pFirst->Add(pMaster));

        if (c.bByViewType) {
            // The schedule view shows every resource, resource 2 current.
            ctrl.SetType(DARO_PLANNER_TYPE_SCHEDULE, FALSE);
            ASSERT_TRUE(ctrl.SetCurrentResourceID(2, FALSE));
            ASSERT_EQ(0u, pStorage->GetCurrentResourceID());
        } else {
            ctrl.QueryAppointments();
        }
        const CZaraPlannerManagerCtrl::AppointmentArray& query = ctrl.GetQueryAppointments();
        std::vector<const void*> made;
        bool bStoredShown = false;
        for (INT_PTR i = 0; i < query.GetSize(); i++) {
            bStoredShown = bStoredShown || query[i] == pStored;
            if (query[i] != pStored && query[i]->IsRecurrenceClone())
                made.push_back(query[i]);
        }
        ASSERT_TRUE(bStoredShown);
        ASSERT_FALSE(made.empty());
        const size_t nLogged = CWatchedAppointment::DestroyedLog().size();

        if (c.bByViewType)
            ctrl.SetType(DARO_PLANNER_TYPE_DAY, FALSE);
        else
            ASSERT_TRUE(ctrl.SetCurrentResourceID(2, FALSE));
        ASSERT_EQ(2u, pStorage->GetCurrentResourceID());
        ASSERT_FALSE(kept.Destroyed()) << "the occurrence resource 1 holds was deleted";

        const std::vector<const void*> destroyed(CWatchedAppointment::DestroyedLog().begin() + nLogged,
                                                 CWatchedAppointment::DestroyedLog().end());
        for (const void* p : made)
            EXPECT_NE(destroyed.end(), std::find(destroyed.begin(), destroyed.end(), p))
                << "an occurrence the query made was not freed";

        // Resource 1 still answers it, whole.
        CZaraPlannerManagerCtrl::AppointmentArray apps;
        pFirst->Query(apps, Day(5), Day(5, 23, 59));
        EXPECT_NE(apps.GetData() + apps.GetSize(), std::find(apps.GetData(), apps.GetData() + apps.GetSize(), pStored));
        EXPECT_EQ(CString(L"stored"), pStored->GetDescription());
        EXPECT_EQ(Day(5, 7), pStored->GetStart());
        for (INT_PTR i = 0; i < apps.GetSize(); i++)
            if (apps[i] != pStored && apps[i]->IsRecurrenceClone())
                delete apps[i];
    }
}

}  // namespace planner_ctrl_views_test_unit
