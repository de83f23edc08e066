// The planner control tells its owner of clicks and selection changes by
// messages sent at once; an owner that deletes the planner in one of them
// (as a window that closes on the choice does) must find the handler that
// sent it reading nothing of the planner afterwards. One row for each
// guarded entry point; the planner's freed memory is sealed so that a
// touch of it shows.

#include "ArrayGanttStorage.h"
#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseStorage.h"
#include "CZaraAppointmentMultiStorage.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerViewDay.h"
#include "CZaraPlannerViewMonth.h"
#include "CZaraPlannerViewMulti.h"
#include "CZaraPlannerViewSchedule.h"
#include "HeapCheck.h"
#include "PlannerOwner.h"
#include "PlannerTestSupport.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"
#include "TestPlannerCtrl.h"
#include "TestPlannerView.h"
#include "ZaraGanttMessages.h"
#include "ZaraPlannerMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace planner_call_out_guard_test_unit {

namespace {

COleDateTime Day(int d, int h = 0)
{
    return COleDateTime(2024, 3, d, h, 0, 0);
}

// Freed planners are scrubbed and kept until the test ends, so that a read
// of one finds nothing it can use and nothing else takes its place.
std::vector<void*>& Quarantine()
{
    static std::vector<void*> s_blocks;
    return s_blocks;
}

// What an application's hook of the planner tells its owner.
const UINT kHookNotice = ::RegisterWindowMessageW(L"PlannerCallOutGuardTest hook");

class ScrubbedPlanner : public TestPlannerCtrl {
public:
    // An application's hook that, once armed, tells the owner each time it
    // is asked, reading nothing of the planner afterwards.
    BOOL bHookTells = FALSE;
    BOOL OnPlannerHook(INT_PTR, INT_PTR, INT_PTR) override
    {
        if (!bHookTells)
            return FALSE;
        GetParent()->SendMessage(kHookNotice);
        return TRUE;
    }
    // On pages of its own, closed at the delete: any touch of a deleted
    // planner, a write as much as a read, is seen.
    static void* operator new(std::size_t n) { return test_sealed::Allocate(n); }
    static void operator delete(void* p, std::size_t n) { test_sealed::Seal(p, n); }
};

// A month view whose freed memory is scrubbed and kept as the planner's is.
class ScrubbedMonthView : public CZaraPlannerViewMonth {
public:
    static void* operator new(std::size_t n) { return ::operator new(n); }
    static void operator delete(void* p, std::size_t n)
    {
        std::memset(p, 0xDD, n);
        Quarantine().push_back(p);
    }
};

// Planner data of one appointment, as another planner offers it.
class DroppedData {
public:
    DroppedData()
    {
        zara::planner::AppointmentArray apps;
        CZaraAppointment app;
        app.SetInterval(Day(1, 9), Day(1, 10));
        apps.Add(&app);
        CSharedFile file(GMEM_MOVEABLE);
        EXPECT_TRUE(CZaraPlannerManagerCtrl::WriteAppointments(&file, apps));
        m_pSource = new COleDataSource;
        m_pSource->CacheGlobalData(static_cast<CLIPFORMAT>(CZaraPlannerManagerCtrl::GetClipboardFormat()),
                                   file.Detach());
        m_data.Attach(m_pSource->GetDataObject(), FALSE);
    }
    ~DroppedData()
    {
        m_data.Release();
        m_pSource->InternalRelease();
    }
    DroppedData(const DroppedData&) = delete;
    DroppedData& operator=(const DroppedData&) = delete;
    COleDataObject* Get() { return &m_data; }

private:
    COleDataSource* m_pSource = nullptr;
    COleDataObject m_data;
};

// The planner a drag's loop drops on, and the effect the loop answers.
CZaraPlannerManagerCtrl* s_pDropTarget = nullptr;
DROPEFFECT s_dragResult = DROPEFFECT_NONE;

// A drag loop that drops the dragged data on the planner under test, as
// a drop on the planner itself does, and answers the set effect.
DROPEFFECT DropOnTheTarget(COleDataSource* pSource, DWORD, COleDropSource*)
{
    if (s_pDropTarget != nullptr) {
        COleDataObject data;
        data.Attach(pSource->GetDataObject(), FALSE);
        s_pDropTarget->OnDrop(&data, DROPEFFECT_COPY, CPoint(40, 60));
        data.Release();
    }
    return s_dragResult;
}

// A view whose every point is a given part.
class PartView : public TestPlannerView {
public:
    int nPart = HitClientArea;
    CZaraAppointment* pUnder = nullptr;  // the appointment under every point
    BOOL bKeyMovesDate = FALSE;  // a key moves the date a day on
    int HitTest(const CPoint&) override { return nPart; }
    BOOL OnKeyDown(UINT, UINT, UINT) override
    {
        if (!bKeyMovesDate)
            return FALSE;
        date += COleDateTimeSpan(1, 0, 0, 0);
        return TRUE;
    }
    CZaraAppointment* GetAppointmentFromPoint(const CPoint&) override { return pUnder; }
    // Pressed on the selected appointment's body, wherever the pointer is.
    BOOL CanStartDragDrop() override { return TRUE; }
};

class PlannerCallOutGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400,
                                   nullptr, nullptr));
    }
    void TearDown() override
    {
        if (pPlanner != nullptr) {
            pPlanner->DestroyWindow();
            delete pPlanner;
        }
        owner.DestroyWindow();
        for (void* p : Quarantine())
            ::operator delete(p);
        Quarantine().clear();
        CWnd::DeleteTempMap();
    }
    // A planner of three appointments on one day in a view of part nPart.
    void Make(int nPart)
    {
        pPlanner = new ScrubbedPlanner;
        pPlanner->m_bDrawFlagsFromVisualManager = FALSE;
        ASSERT_TRUE(pPlanner->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), &owner, 3));
        view = new PartView;
        view->nPart = nPart;
        view->nDays = 3;
        view->dateStart = Day(4);
        view->dateEnd = Day(6) + COleDateTimeSpan(0, 23, 59, 59);
        for (int h = 9; h < 12; h++) {
            auto* pApp = new CZaraAppointment;
            pApp->SetInterval(Day(5, h), Day(5, h + 1));
            pPlanner->GetStorage()->Add(pApp);
        }
        pPlanner->Install(view);
        if (pPlanner->GetQueryAppointments().GetSize() > 1)
            view->pUnder = pPlanner->GetQueryAppointments()[1];
        owner.messages.clear();
    }
    // The owner deletes the planner when it hears nMessage.
    void DeleteOn(UINT nMessage)
    {
        owner.onMessage = [this, nMessage](UINT message, WPARAM, LPARAM) {
            if (message != nMessage || pPlanner == nullptr)
                return;
            CZaraPlannerManagerCtrl* pDoomed = pPlanner;
            pPlanner = nullptr;
            view = nullptr;
            pDoomed->DestroyWindow();
            delete pDoomed;
        };
    }

public:
    PlannerOwner owner;
    ScrubbedPlanner* pPlanner = nullptr;
    PartView* view = nullptr;
};

}  // namespace

TEST_F(PlannerCallOutGuardTest, AnOwnerThatDeletesThePlannerInANoticeLeavesItUnread)
{
    struct Row {
        const char* name;
        int nPart;           // what the view says lies under the pointer
        int nType;           // the planner's type
        UINT nMessage;       // the notice whose handler deletes the planner
        BOOL bPreselect;     // the first appointment selected before
        std::function<void(PlannerCallOutGuardTest&, HWND)> run;
    };
    const auto press = [](PlannerCallOutGuardTest&, HWND hwnd) {
        ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 60));
    };
    const auto rightPress = [](PlannerCallOutGuardTest&, HWND hwnd) {
        ::SendMessage(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40, 60));
    };
    const auto tab = [](PlannerCallOutGuardTest&, HWND hwnd) { ::SendMessage(hwnd, WM_KEYDOWN, VK_TAB, 0); };
    // A drop answers "not dropped" when the owner deleted the planner in it.
    const auto drop = [](PlannerCallOutGuardTest& t, HWND) {
        DroppedData data;
        EXPECT_FALSE(t.pPlanner->OnDrop(data.Get(), DROPEFFECT_COPY, CPoint(40, 60)));
    };
    const auto dropAtDate = [](PlannerCallOutGuardTest& t, HWND) {
        DroppedData data;
        EXPECT_FALSE(t.pPlanner->DropAtDate(data.Get(), DROPEFFECT_COPY, Day(5)));
    };
    // A drag from the selected appointment, the pointer past the threshold;
    // its loop drops on the planner when the drop target is set.
    const auto drag = [](DROPEFFECT result, BOOL bOnItself) {
        return [result, bOnItself](PlannerCallOutGuardTest& t, HWND hwnd) {
            s_dragResult = result;
            s_pDropTarget = bOnItself ? t.pPlanner : nullptr;
            t.pPlanner->SetCaptured(TRUE);
            ::SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(120, 120));
            s_pDropTarget = nullptr;
        };
    };
    // A copy dragged from the planner dropped on a date of itself, an
    // occurrence of a series selected: the drop lets the occurrence go.
    const auto ownDropWithOccurrence = [](PlannerCallOutGuardTest& t, HWND) {
        auto onMessage = std::move(t.owner.onMessage);
        t.owner.onMessage = nullptr;
        ASSERT_TRUE(t.pPlanner->AddAppointment(
            NewDailyMaster(Day(1), COleDateTimeSpan(0, 7, 0, 0), COleDateTimeSpan(0, 8, 0, 0))));
        CZaraAppointment* pOccurrence = nullptr;
        const auto& apps = t.pPlanner->GetQueryAppointments();
        for (INT_PTR i = 0; i < apps.GetSize(); i++)
            if (apps[i] != nullptr && apps[i]->IsRecurrenceClone())
                pOccurrence = apps[i];
        ASSERT_NE(nullptr, pOccurrence);
        t.pPlanner->SelectAppointment(pOccurrence, TRUE, FALSE);
        t.pPlanner->SetDragState(TRUE, DROPEFFECT_COPY);
        t.owner.onMessage = std::move(onMessage);
        DroppedData data;
        EXPECT_FALSE(t.pPlanner->DropAtDate(data.Get(), DROPEFFECT_COPY, Day(5)));
    };
    // The selected appointment's text edited in place and taken with Enter.
    const auto editInPlace = [](PlannerCallOutGuardTest& t, HWND) {
        const auto& apps = t.pPlanner->GetQueryAppointments();
        ASSERT_GT(apps.GetSize(), 0);
        CZaraAppointment* pApp = apps[0];
        ASSERT_TRUE(pApp->BeginInplaceEdit(t.pPlanner));
        CWnd* pEdit = pApp->GetInplaceEdit();
        ASSERT_NE(nullptr, pEdit);
        pEdit->SetWindowText(L"Renamed");
        MSG msg = {pEdit->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
        EXPECT_TRUE(pEdit->PreTranslateMessage(&msg));
    };
    // The month view put in, its week bar's texts the hook's, and painted.
    const auto paintMonth = [](PlannerCallOutGuardTest& t, HWND hwnd) {
        auto* pMonth = new ScrubbedMonthView;
        t.pPlanner->m_dwDrawFlags = 0x200;
        pMonth->SetWeekBarStyle(3);
        t.pPlanner->Install(pMonth);
        t.view = nullptr;
        pMonth->AdjustLayout(FALSE);
        t.pPlanner->bHookTells = TRUE;
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    };
    // The day view put in on the appointments' day, one of them selected,
    // and Right pressed: the next day lies past the view's days.
    const auto dayViewRight = [](PlannerCallOutGuardTest& t, HWND hwnd) {
        auto onMessage = std::move(t.owner.onMessage);
        t.owner.onMessage = nullptr;
        auto* pDay = new CZaraPlannerViewDay;
        t.pPlanner->Install(pDay);
        t.view = nullptr;
        t.pPlanner->SetDate(Day(5), FALSE);
        const auto& apps = t.pPlanner->GetQueryAppointments();
        ASSERT_GT(apps.GetSize(), 0);
        t.pPlanner->SelectAppointment(apps[0], TRUE, FALSE);
        ASSERT_EQ(1, t.pPlanner->GetSelectedAppointments().GetCount());
        t.owner.onMessage = std::move(onMessage);
        ::SendMessage(hwnd, WM_KEYDOWN, VK_RIGHT, 0);
    };
    // Runs a row's setting up with the owner deaf, so that only the step
    // under test meets its handler.
    const auto quietly = [](PlannerCallOutGuardTest& t, const std::function<void()>& setUp) {
        auto onMessage = std::move(t.owner.onMessage);
        t.owner.onMessage = nullptr;
        setUp();
        t.owner.onMessage = std::move(onMessage);
    };
    // The day view put in on the appointments' day, the first appointment
    // selected, and then the step.
    const auto inDayView = [quietly](std::function<void(PlannerCallOutGuardTest&)> step) {
        return [quietly, step](PlannerCallOutGuardTest& t, HWND) {
            quietly(t, [&t] {
                t.pPlanner->Install(new CZaraPlannerViewDay);
                t.view = nullptr;
                t.pPlanner->SetDate(Day(5), FALSE);
                const auto& apps = t.pPlanner->GetQueryAppointments();
                ASSERT_GT(apps.GetSize(), 0);
                t.pPlanner->SelectAppointment(apps[0], TRUE, FALSE);
            });
            step(t);
        };
    };
    // The first appointment's text being edited in place when the step runs.
    const auto whileEditing = [quietly](std::function<void(PlannerCallOutGuardTest&)> step) {
        return [quietly, step](PlannerCallOutGuardTest& t, HWND) {
            quietly(t, [&t] {
                const auto& apps = t.pPlanner->GetQueryAppointments();
                ASSERT_GT(apps.GetSize(), 0);
                ASSERT_TRUE(apps[0]->BeginInplaceEdit(t.pPlanner));
                apps[0]->GetInplaceEdit()->SetWindowText(L"Renamed");
            });
            step(t);
        };
    };
    // A storage of two rooms, the first room's appointment selected, and
    // the planner turned to the second room.
    const auto toSecondRoom = [quietly](PlannerCallOutGuardTest& t, HWND) {
        quietly(t, [&t] {
            t.pPlanner->SetStorageClass(RUNTIME_CLASS(CZaraAppointmentMultiStorage), TRUE);
            auto* pStorage = static_cast<CZaraAppointmentMultiStorage*>(t.pPlanner->GetStorage());
            pStorage->AddResource(1, new CZaraAppointmentStorage, nullptr, TRUE);
            pStorage->AddResource(2, new CZaraAppointmentStorage, nullptr, TRUE);
            ASSERT_TRUE(t.pPlanner->SetCurrentResourceID(1, FALSE));
            auto* pApp = new CZaraAppointment;
            pApp->SetInterval(Day(5, 9), Day(5, 10));
            ASSERT_TRUE(t.pPlanner->AddAppointment(pApp, TRUE, FALSE));
            ASSERT_GT(t.pPlanner->GetQueryAppointments().GetSize(), 0);
            t.pPlanner->SelectAppointment(t.pPlanner->GetQueryAppointments()[0], TRUE, FALSE);
        });
        EXPECT_FALSE(t.pPlanner->SetCurrentResourceID(2, TRUE));
    };
    // The schedule view over twenty rooms, Down pressed until the rows
    // scroll; one more Down moves to a room below the page.
    const auto scheduleDownPastThePage = [quietly](PlannerCallOutGuardTest& t, HWND hwnd) {
        quietly(t, [&t, hwnd] {
            t.pPlanner->SetStorageClass(RUNTIME_CLASS(CZaraAppointmentMultiStorage), TRUE);
            auto* pStorage = static_cast<CZaraAppointmentMultiStorage*>(t.pPlanner->GetStorage());
            for (UINT i = 1; i <= 20; i++)
                pStorage->AddResource(i, new CZaraAppointmentStorage, nullptr, TRUE);
            t.pPlanner->SetTypeValue(DARO_PLANNER_TYPE_SCHEDULE);
            auto* pSchedule = new CZaraPlannerViewSchedule;
            pSchedule->date = Day(5);
            t.pPlanner->Install(pSchedule);
            t.view = nullptr;
            ASSERT_TRUE(t.pPlanner->SetCurrentResourceID(1, FALSE));
            t.pPlanner->AdjustLayout(FALSE);
            for (int i = 0; i < 20 && pSchedule->vertScrollPos == 0; i++)
                ::SendMessage(hwnd, WM_KEYDOWN, VK_DOWN, 0);
            ASSERT_GT(pSchedule->vertScrollPos, 0);
        });
        ::SendMessage(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    };
    // The month view's week bar texts the hook's, the hook telling the
    // owner; the month view put in, painted as it is laid out.
    const auto toMonthPaintedWithTheHook = [quietly](PlannerCallOutGuardTest& t, HWND) {
        quietly(t, [&t] {
            t.pPlanner->m_dwDrawFlags = 0x200;
            auto* pMonth = static_cast<CZaraPlannerViewMonth*>(t.pPlanner->GetView(DARO_PLANNER_TYPE_MONTH));
            ASSERT_NE(nullptr, pMonth);
            pMonth->SetWeekBarStyle(3);
            t.pPlanner->bHookTells = TRUE;
        });
        t.pPlanner->SetType(DARO_PLANNER_TYPE_MONTH, TRUE);
    };
    // The multi-resource view (sealed as the planner is) over two rooms,
    // the first current; a press in the second room's column.
    // Two rooms, the first current, the view put in; then a press (the
    // message) on the first point of the second room the view's hit test
    // answers one of the codes for.
    const auto pressOnTheSecondRoom = [quietly](std::function<CZaraPlannerView*()> make, int nType, UINT message,
                                                std::vector<int> codes) {
        return [quietly, make, nType, message, codes](PlannerCallOutGuardTest& t, HWND hwnd) {
            CPoint pt(-1, -1);
            quietly(t, [&] {
                t.pPlanner->SetStorageClass(RUNTIME_CLASS(CZaraAppointmentMultiStorage), TRUE);
                auto* pStorage = static_cast<CZaraAppointmentMultiStorage*>(t.pPlanner->GetStorage());
                pStorage->AddResource(1, new CZaraAppointmentStorage, nullptr, TRUE);
                pStorage->AddResource(2, new CZaraAppointmentStorage, nullptr, TRUE);
                t.pPlanner->SetTypeValue(nType);
                CZaraPlannerView* pView = make();
                pView->date = Day(5);
                t.pPlanner->Install(pView);
                t.view = nullptr;
                ASSERT_TRUE(t.pPlanner->SetCurrentResourceID(1, FALSE));
                t.pPlanner->AdjustLayout(FALSE);
                for (int y = 0; y < 300 && pt.x < 0; y += 2)
                    for (int x = 0; x < 320 && pt.x < 0; x += 4) {
                        const CPoint at(x, y);
                        if (pView->GetResourceFromPoint(at) == 2 &&
                            std::find(codes.begin(), codes.end(), pView->HitTest(at)) != codes.end())
                            pt = at;
                    }
                ASSERT_GE(pt.x, 0) << "the second room has a place answering the codes";
            });
            const WPARAM keys = message == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON;
            ::SendMessage(hwnd, message, keys, MAKELPARAM(pt.x, pt.y));
        };
    };
    // A view (sealed as the planner is) on the appointments' day, with two
    // rooms when asked, the first appointment shown selected; then a press
    // on the first point the view's hit test answers one of the codes for.
    const auto pressWithASelection = [quietly](std::function<CZaraPlannerView*()> make, int nType, BOOL bRooms,
                                               std::vector<int> codes) {
        return [quietly, make, nType, bRooms, codes](PlannerCallOutGuardTest& t, HWND hwnd) {
            CPoint pt(-1, -1);
            quietly(t, [&] {
                if (bRooms) {
                    t.pPlanner->SetStorageClass(RUNTIME_CLASS(CZaraAppointmentMultiStorage), TRUE);
                    auto* pStorage = static_cast<CZaraAppointmentMultiStorage*>(t.pPlanner->GetStorage());
                    pStorage->AddResource(1, new CZaraAppointmentStorage, nullptr, TRUE);
                    pStorage->AddResource(2, new CZaraAppointmentStorage, nullptr, TRUE);
                }
                t.pPlanner->SetTypeValue(nType);
                CZaraPlannerView* pView = make();
                pView->date = Day(5);
                t.pPlanner->Install(pView);
                t.view = nullptr;
                if (bRooms) {
                    ASSERT_TRUE(t.pPlanner->SetCurrentResourceID(1, FALSE));
                    auto* pApp = new CZaraAppointment;
                    pApp->SetInterval(Day(5, 9), Day(5, 10));
                    ASSERT_TRUE(t.pPlanner->AddAppointment(pApp, TRUE, FALSE));
                }
                t.pPlanner->AdjustLayout(FALSE);
                const auto& apps = t.pPlanner->GetQueryAppointments();
                ASSERT_GT(apps.GetSize(), 0);
                t.pPlanner->SelectAppointment(apps[0], TRUE, FALSE);
                ASSERT_EQ(1, t.pPlanner->GetSelectedAppointments().GetCount());
                for (int y = 0; y < 240 && pt.x < 0; y += 2)
                    for (int x = 0; x < 320 && pt.x < 0; x += 4)
                        if (std::find(codes.begin(), codes.end(), pView->HitTest(CPoint(x, y))) != codes.end())
                            pt = CPoint(x, y);
                ASSERT_GE(pt.x, 0) << "the view has a place answering the codes";
            });
            ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        };
    };
    const auto multi = [] { return static_cast<CZaraPlannerView*>(new Sealed<CZaraPlannerViewMulti>); };
    const auto schedule = [] { return static_cast<CZaraPlannerView*>(new Sealed<CZaraPlannerViewSchedule>); };
    const auto pressInTheSecondRoom = pressOnTheSecondRoom(multi, DARO_PLANNER_TYPE_MULTI, WM_LBUTTONDOWN,
                                                           {CZaraPlannerView::HitClientArea});
    const auto newAppointment = [] {
        auto* pApp = new CZaraAppointment;
        pApp->SetInterval(Day(6, 9), Day(6, 10));
        return pApp;
    };
    const auto day = [] { return static_cast<CZaraPlannerView*>(new Sealed<CZaraPlannerViewDay>); };
    const Row rows[] = {
        {"a day caption pressed", CZaraPlannerView::HitDayCaption, DARO_PLANNER_TYPE_DAY, DARO_PLANNER_DAYCAPTION_CLICK, FALSE, press},
        {"a week caption pressed", CZaraPlannerView::HitWeekCaption, DARO_PLANNER_TYPE_DAY, DARO_PLANNER_WEEKCAPTION_CLICK, FALSE, press},
        {"a press that clears the selection", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY, DARO_PLANNER_SELECT_APPOINTMENT, TRUE,
         press},
        {"a press on an appointment", CZaraPlannerView::HitAppointment, DARO_PLANNER_TYPE_DAY, DARO_PLANNER_BEFORE_SELECT_APPOINTMENT,
         FALSE, press},
        {"a right press on an appointment, the selection cleared", CZaraPlannerView::HitAppointment, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_SELECT_APPOINTMENT, TRUE, rightPress},
        {"a right press on an appointment, asked before", CZaraPlannerView::HitAppointment, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_BEFORE_SELECT_APPOINTMENT, FALSE, rightPress},
        {"a day caption pressed in the week, the type changed", CZaraPlannerView::HitDayCaption,
         DARO_PLANNER_TYPE_WEEK, DARO_PLANNER_TYPE_CHANGED, FALSE, press},
        {"a key that moves the date", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_DATE_CHANGED, FALSE,
         [](PlannerCallOutGuardTest& t, HWND hwnd) {
             t.view->bKeyMovesDate = TRUE;
             ::SendMessage(hwnd, WM_KEYDOWN, VK_RIGHT, 0);
         }},
        {"Tab to the first appointment, asked before", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_BEFORE_SELECT_APPOINTMENT, FALSE, tab},
        {"Tab to the first appointment, told after", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_SELECT_APPOINTMENT, FALSE, tab},
        {"Tab on from a selected appointment", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY, DARO_PLANNER_SELECT_APPOINTMENT,
         TRUE, tab},
        {"a drop, asked before", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_BEGIN_CHANGE_OPERATION, FALSE, drop},
        {"a drop that clears the selection", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_SELECT_APPOINTMENT, TRUE, drop},
        {"a drop, told after", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY, DARO_PLANNER_DROP_APPOINTMENTS,
         FALSE, drop},
        {"a drop on a date, asked before", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_BEGIN_CHANGE_OPERATION, FALSE, dropAtDate},
        {"a drop on a date that clears the selection", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_SELECT_APPOINTMENT, TRUE, dropAtDate},
        {"a drop on a date, told of every change", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_UPDATED_ALL_APPOINTMENTS, FALSE, dropAtDate},
        {"a drop on a date, told after", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_DROP_APPOINTMENTS, FALSE, dropAtDate},
        {"a drag, asked before", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_BEGIN_CHANGE_OPERATION, TRUE, drag(DROPEFFECT_NONE, FALSE)},
        {"a drag dropped on the planner itself, the drop told", CZaraPlannerView::HitClientArea,
         DARO_PLANNER_TYPE_DAY, DARO_PLANNER_DROP_APPOINTMENTS, TRUE, drag(DROPEFFECT_COPY, TRUE)},
        {"a drag copied elsewhere, told after", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_DRAG_APPOINTMENTS, TRUE, drag(DROPEFFECT_COPY, FALSE)},
        {"a drag moved elsewhere, the originals removed", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_REMOVE_APPOINTMENT, TRUE, drag(DROPEFFECT_MOVE, FALSE)},
        {"an own copy dropped on a date, its occurrence let go", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_SELECT_APPOINTMENT, FALSE, ownDropWithOccurrence},
        {"a text edited in place, asked before", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_BEFORE_UPDATE_APPOINTMENT, TRUE, editInPlace},
        {"a text edited in place, told after", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_UPDATE_APPOINTMENT, TRUE, editInPlace},
        {"the day view's Right past its days, the selection let go", CZaraPlannerView::HitClientArea,
         DARO_PLANNER_TYPE_DAY, DARO_PLANNER_SELECT_APPOINTMENT, FALSE, dayViewRight},
        {"a date set past the shown days, the selection let go", CZaraPlannerView::HitClientArea,
         DARO_PLANNER_TYPE_DAY, DARO_PLANNER_SELECT_APPOINTMENT, TRUE,
         [](PlannerCallOutGuardTest& t, HWND) { t.pPlanner->SetDate(Day(9), TRUE); }},
        {"the month view's week bar painted with the hook's texts", CZaraPlannerView::HitClientArea,
         DARO_PLANNER_TYPE_MONTH, kHookNotice, FALSE, paintMonth},
        {"a date interval set, the selection let go", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_SELECT_APPOINTMENT, FALSE,
         inDayView([](PlannerCallOutGuardTest& t) { t.pPlanner->SetDateInterval(Day(9), Day(10), TRUE); })},
        {"a week's interval set, the selection let go", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_SELECT_APPOINTMENT, FALSE,
         inDayView([](PlannerCallOutGuardTest& t) { t.pPlanner->SetDateInterval(Day(11), Day(17), TRUE); })},
        {"another type's view put in, the selection let go", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_SELECT_APPOINTMENT, TRUE,
         [](PlannerCallOutGuardTest& t, HWND) { t.pPlanner->SetType(DARO_PLANNER_TYPE_MONTH, TRUE); }},
        {"another type's view put in while a text is edited, told after", CZaraPlannerView::HitClientArea,
         DARO_PLANNER_TYPE_DAY, DARO_PLANNER_UPDATE_APPOINTMENT, TRUE,
         whileEditing([](PlannerCallOutGuardTest& t) { t.pPlanner->SetType(DARO_PLANNER_TYPE_MONTH, TRUE); })},
        {"a layout while a text is edited, told after", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_UPDATE_APPOINTMENT, TRUE,
         whileEditing([](PlannerCallOutGuardTest& t) { t.pPlanner->AdjustLayout(TRUE); })},
        {"another storage put in, the selection let go", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_SELECT_APPOINTMENT, TRUE,
         [](PlannerCallOutGuardTest& t, HWND) {
             t.pPlanner->SetStorageClass(RUNTIME_CLASS(CZaraAppointmentStorage), TRUE);
         }},
        {"another room shown, the selection let go", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_SELECT_APPOINTMENT, FALSE, toSecondRoom},
        {"an appointment added with a query, the selection let go", CZaraPlannerView::HitClientArea,
         DARO_PLANNER_TYPE_DAY, DARO_PLANNER_SELECT_APPOINTMENT, TRUE,
         [newAppointment](PlannerCallOutGuardTest& t, HWND) {
             EXPECT_FALSE(t.pPlanner->AddAppointment(newAppointment(), TRUE, TRUE));
         }},
        {"an appointment updated with a query, the selection let go", CZaraPlannerView::HitClientArea,
         DARO_PLANNER_TYPE_DAY, DARO_PLANNER_SELECT_APPOINTMENT, TRUE,
         [](PlannerCallOutGuardTest& t, HWND) {
             CZaraAppointment* pApp = t.pPlanner->GetQueryAppointments()[1];
             const COleDateTime old = pApp->GetStart();
             pApp->SetInterval(Day(5, 14), Day(5, 15));
             EXPECT_FALSE(t.pPlanner->UpdateAppointment(pApp, old, TRUE, TRUE));
         }},
        {"every appointment removed, told after", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         DARO_PLANNER_REMOVE_ALL_APPOINTMENTS, FALSE,
         [](PlannerCallOutGuardTest& t, HWND) { EXPECT_FALSE(t.pPlanner->RemoveAllAppointments(TRUE)); }},
        {"a drag dropped on the planner itself, its end told", CZaraPlannerView::HitClientArea,
         DARO_PLANNER_TYPE_DAY, DARO_PLANNER_END_CHANGE_OPERATION, TRUE, drag(DROPEFFECT_COPY, TRUE)},
        {"the schedule view's Down to a room below the page, told", CZaraPlannerView::HitClientArea,
         DARO_PLANNER_TYPE_SCHEDULE, DARO_PLANNER_RESOURCEID_CHANGED, FALSE, scheduleDownPastThePage},
        {"a press in another room's column, told", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_MULTI,
         DARO_PLANNER_RESOURCEID_CHANGED, FALSE, pressInTheSecondRoom},
        {"a right press in another room's column, told", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_MULTI,
         DARO_PLANNER_RESOURCEID_CHANGED, FALSE,
         pressOnTheSecondRoom(multi, DARO_PLANNER_TYPE_MULTI, WM_RBUTTONDOWN, {CZaraPlannerView::HitClientArea})},
        {"a press in another room's day band, told", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_MULTI,
         DARO_PLANNER_RESOURCEID_CHANGED, FALSE,
         pressOnTheSecondRoom(multi, DARO_PLANNER_TYPE_MULTI, WM_LBUTTONDOWN,
                              {CZaraPlannerView::HitHeader, CZaraPlannerView::HitResourceCaption,
                               CZaraPlannerView::HitAllDayArea})},
        {"a press on another room's caption in the schedule, told", CZaraPlannerView::HitClientArea,
         DARO_PLANNER_TYPE_SCHEDULE, DARO_PLANNER_RESOURCEID_CHANGED, FALSE,
         pressOnTheSecondRoom(schedule, DARO_PLANNER_TYPE_SCHEDULE, WM_LBUTTONDOWN,
                              {CZaraPlannerView::HitResourceCaption})},
        {"the window destroyed, the storage emptied and told", CZaraPlannerView::HitClientArea,
         DARO_PLANNER_TYPE_DAY, DARO_PLANNER_REMOVE_ALL_APPOINTMENTS, FALSE,
         [](PlannerCallOutGuardTest&, HWND hwnd) { ::DestroyWindow(hwnd); }},
        {"a press on the day view's day band lets the selection go", CZaraPlannerView::HitClientArea,
         DARO_PLANNER_TYPE_DAY, DARO_PLANNER_SELECT_APPOINTMENT, FALSE,
         pressWithASelection(day, DARO_PLANNER_TYPE_DAY, FALSE,
                             {CZaraPlannerView::HitHeader, CZaraPlannerView::HitAllDayArea})},
        {"a press on a room's caption in the schedule lets the selection go", CZaraPlannerView::HitClientArea,
         DARO_PLANNER_TYPE_SCHEDULE, DARO_PLANNER_SELECT_APPOINTMENT, FALSE,
         pressWithASelection(schedule, DARO_PLANNER_TYPE_SCHEDULE, TRUE, {CZaraPlannerView::HitResourceCaption})},
        {"the month view put in, its paint asking the hook", CZaraPlannerView::HitClientArea, DARO_PLANNER_TYPE_DAY,
         kHookNotice, FALSE, toMonthPaintedWithTheHook},
    };
    const ScopedValue<CZaraPlannerManagerCtrl::DragLoop> loop(CZaraPlannerManagerCtrl::s_pfnDragLoop,
                                                              &DropOnTheTarget);
    SealedScope sealed;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.nPart);
        ASSERT_NE(nullptr, pPlanner->GetSafeHwnd());
        pPlanner->SetTypeValue(row.nType);
        if (row.bPreselect) {
            const auto& apps = pPlanner->GetQueryAppointments();
            ASSERT_GT(apps.GetSize(), 0);
            pPlanner->SelectAppointment(apps[0], TRUE, FALSE);
        }
        DeleteOn(row.nMessage);
        const HWND hwnd = pPlanner->GetSafeHwnd();
        row.run(*this, hwnd);
        owner.onMessage = nullptr;
        EXPECT_EQ(nullptr, pPlanner) << "the owner deleted the planner";
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the deleted planner was touched";
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// The Gantt storage tells its owner, at once, that items are about to go
// and that they went; an owner that deletes the storage, or removes items
// itself, in its handler must find the removal reading nothing of the
// deleted storage or items and removing no index twice. Storage and items
// are sealed when deleted.
TEST(GanttStorageCallOutGuard, AnOwnerThatDeletesTheStorageOrRemovesItemsInANoticeLeavesThemUnread)
{
    typedef Sealed<ArrayGanttStorageBase> Storage;
    struct Row {
        const char* name;
        int nFirst, nLast;  // the items removed (of five); -1: two items loaded in their place
        BOOL bLink;         // a link from item 0 to item 1
        int nAction;        // the notice whose handler acts (2 before, 3 after)
        int nOwnFirst, nOwnLast;  // the items the owner removes; -1: it deletes the storage
        int nCountAfter;    // the items left when the storage stands
    };
    const Row rows[] = {
        {"one item, the storage deleted when told it is about to go", 1, 1, FALSE, 2, -1, -1, 0},
        {"a range, the storage deleted when told it is about to go", 1, 3, FALSE, 2, -1, -1, 0},
        {"one item with a link, the storage deleted when told it went", 1, 1, TRUE, 3, -1, -1, 0},
        {"a range with a link, the storage deleted when told it went", 1, 3, TRUE, 3, -1, -1, 0},
        {"one item, removed by the owner when told it is about to go", 1, 1, FALSE, 2, 1, 1, 4},
        {"one item, the one before it removed by the owner", 1, 1, FALSE, 2, 0, 0, 4},
        {"a range, its last items removed by the owner", 1, 3, FALSE, 2, 3, 4, 1},
        {"a range, every item removed by the owner", 1, 3, FALSE, 2, 0, 4, 0},
        {"a load, the storage deleted when told the old items go", -1, -1, FALSE, 2, -1, -1, 0},
    };
    std::vector<BYTE> twoItems;
    {
        ArrayGanttStorageBase source;
        source.AddItem(new CZaraGanttItem);
        source.AddItem(new CZaraGanttItem);
        twoItems = StoreObject(source);
    }
    PlannerOwner owner;
    ASSERT_TRUE(owner.Create());
    SealedScope sealed;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Storage* pStorage = new Storage;
        for (int i = 0; i < 5; i++)
            pStorage->AddItem(new Sealed<CZaraGanttItem>);
        if (row.bLink)
            pStorage->AddLink(pStorage->GetItem(0), pStorage->GetItem(1), 0);
        pStorage->SetOwnerWindow(&owner);
        BOOL bActed = FALSE;
        owner.onMessage = [&](UINT message, WPARAM, LPARAM lParam) {
            const auto& change = *reinterpret_cast<const ZARA_GANTT_STORAGE_CHANGE*>(lParam);
            if (message != ZARA_NM_GANTT_STORAGECHANGED || change.nAction != row.nAction || bActed)
                return;
            bActed = TRUE;
            if (row.nOwnFirst < 0) {
                delete pStorage;
                pStorage = nullptr;
            } else {
                pStorage->RemoveItems(row.nOwnFirst, row.nOwnLast);
            }
        };
        if (row.nFirst < 0)
            LoadObject(*pStorage, twoItems);
        else
            pStorage->RemoveItems(row.nFirst, row.nLast);
        owner.onMessage = nullptr;
        EXPECT_TRUE(bActed);
        if (pStorage != nullptr) {
            EXPECT_EQ(row.nCountAfter, pStorage->GetCount());
            pStorage->SetOwnerWindow(nullptr);
            delete pStorage;
        }
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "a deleted storage or item was touched";
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
    owner.DestroyWindow();
}

}  // namespace planner_call_out_guard_test_unit
