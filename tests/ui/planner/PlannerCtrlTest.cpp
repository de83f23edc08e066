// The planner control's storage, clock icons and the options its views
// read: working and view hours, time scale, drawing flags.
#include "CZaraAppointmentMultiStorage.h"
#include "CZaraAppointmentResourceInfo.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraPlannerClockIcons.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerViewMonth.h"
#include "CZaraPlannerViewMulti.h"
#include "CZaraPlannerViewWeekDays.h"
#include "CZaraVisualManager.h"
#include "DayViewFixture.h"
#include "PlannerTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Most tests here build a planner control without a window, swap storage or icon classes or write
// its public fields, then read the outcome back through its getters. Small subclasses supply the
// inputs: a resource with fixed hours, direct access to the type field, and runtime classes that
// differ in whether they can be created. Only the storage swap runs on the day view fixture, and
// only the last test creates windows itself. Drawing is checked by counting pixels of exact
// colours on a canvas in memory.
class ShiftRoom : public CZaraAppointmentResourceInfo {
public:
    // 30 December 1899 is day zero of COleDateTime, so the values carry a time of day alone: 7:30
    // is stored as 0.3125.
    ShiftRoom(int h0, int m0, int h1, int m1) : m_start(1899, 12, 30, h0, m0, 0), m_end(1899, 12, 30, h1, m1, 0) {}
    CString GetResourceName() const override { return L"Shift"; }
    COleDateTime GetWorkStart() const override { return m_start; }
    COleDateTime GetWorkEnd() const override { return m_end; }

private:
    COleDateTime m_start;
    COleDateTime m_end;
};

class TypedCtrl : public CZaraPlannerManagerCtrl {
public:
    // Writes the field directly and hides the control's own two-argument SetType, so no view is
    // switched and no type is refused.
    void SetType(int nType) { m_Type = nType; }
};

class OwnClockIcons : public CZaraPlannerClockIcons {
    DECLARE_DYNCREATE(OwnClockIcons)
};
IMPLEMENT_DYNCREATE(OwnClockIcons, CZaraPlannerClockIcons)

// A storage class that cannot make an object of itself.
class UnmadeStorage : public CZaraAppointmentMultiStorage {
    // DECLARE_DYNAMIC gives type information but no create function, so CreateObject returns null
    // although the class is a genuine kind of storage.
    DECLARE_DYNAMIC(UnmadeStorage)
};
IMPLEMENT_DYNAMIC(UnmadeStorage, CZaraAppointmentMultiStorage)

class SwapDayView : public CZaraPlannerViewDay {
public:
    BOOL OnKeyDown(UINT, UINT, UINT) override { return FALSE; }
};

class PlannerCtrlStorageSwap : public day_view_test::DayViewFixture<SwapDayView> {};

}  // namespace

// A class that makes no object leaves the default storage, and the
// multi-resource flag follows the storage the control has.
TEST(PlannerCtrl, AStorageClassThatMakesNoObjectLeavesTheDefaultStorage)
{
    // Starting from the multi-resource storage gives the flag something to lose; on a default
    // control it would read FALSE whatever the call did.
    CZaraPlannerManagerCtrl ctrl(RUNTIME_CLASS(CZaraAppointmentMultiStorage), nullptr);
    ASSERT_TRUE(ctrl.IsMultiResourceStorage());
    ctrl.SetStorageClass(RUNTIME_CLASS(UnmadeStorage), TRUE);
    ASSERT_NE(nullptr, ctrl.GetStorage());
    EXPECT_EQ(RUNTIME_CLASS(CZaraAppointmentStorage), ctrl.GetStorage()->GetRuntimeClass());
    EXPECT_FALSE(ctrl.IsMultiResourceStorage());
}

// A new storage for a control in use: the selection and the query of the
// old one are let go, and the query is the new storage's.
TEST_F(PlannerCtrlStorageSwap, ANewStorageForALiveControlLetsGoOfTheOldAppointments)
{
    CZaraAppointment* pApp = Add(day_view_test::Day(4, 10), day_view_test::Day(4, 11));
    Show(1);
    ctrl.QueryAppointments();
    // Both the query and the selection must hold the appointment before the swap, or the zero
    // counts afterwards would prove nothing.
    ASSERT_EQ(1, ctrl.Query().GetSize());
    ctrl.SelectAppointment(pApp, TRUE, FALSE);
    ASSERT_EQ(1, ctrl.GetSelectedAppointments().GetCount());
    ctrl.SetStorageClass(RUNTIME_CLASS(CZaraAppointmentMultiStorage), TRUE);
    EXPECT_EQ(0, ctrl.Query().GetSize());
    EXPECT_EQ(0, ctrl.GetSelectedAppointments().GetCount());
    // No pixel is compared: the paint makes the view work once more after the swap, when the
    // appointments it knew are no longer listed.
    DibCanvas canvas(500, 640, RGB(0, 160, 0));
    view->OnPaint(canvas.DC(), CRect(0, 0, 500, 640));
}

TEST(PlannerCtrl, StorageAndClockIconsByClass)
{
    CZaraPlannerManagerCtrl ctrl;
    EXPECT_TRUE(ctrl.GetStorage()->IsKindOf(RUNTIME_CLASS(CZaraAppointmentStorage)));
    EXPECT_FALSE(ctrl.IsMultiResourceStorage());
    EXPECT_EQ(RUNTIME_CLASS(CZaraPlannerClockIcons), ctrl.GetClockIcons()->GetRuntimeClass());

    // The flag has to be set before the call, because a null class is resolved to the default
    // while SetStorageClass runs.
    ctrl.m_bDefaultMultiStorage = TRUE;
    ctrl.SetStorageClass(nullptr, TRUE);
    EXPECT_TRUE(ctrl.GetStorage()->IsKindOf(RUNTIME_CLASS(CZaraAppointmentMultiStorage)));
    EXPECT_TRUE(ctrl.IsMultiResourceStorage());
    // A class of the wrong kind means the default.
    ctrl.m_bDefaultMultiStorage = FALSE;
    ctrl.SetStorageClass(RUNTIME_CLASS(CZaraPlannerClockIcons), TRUE);
    // Comparing runtime classes accepts no derived class, unlike IsKindOf, so this shows that the
    // multi-resource storage was really replaced.
    EXPECT_EQ(RUNTIME_CLASS(CZaraAppointmentStorage), ctrl.GetStorage()->GetRuntimeClass());

    CZaraPlannerManagerCtrl own(RUNTIME_CLASS(CZaraAppointmentMultiStorage), RUNTIME_CLASS(OwnClockIcons));
    EXPECT_TRUE(own.IsMultiResourceStorage());
    EXPECT_EQ(RUNTIME_CLASS(OwnClockIcons), own.GetClockIcons()->GetRuntimeClass());
    own.SetClockIconsClass(RUNTIME_CLASS(CZaraAppointmentStorage), TRUE);
    EXPECT_EQ(RUNTIME_CLASS(CZaraPlannerClockIcons), own.GetClockIcons()->GetRuntimeClass());
    EXPECT_NE(0, CZaraPlannerManagerCtrl::m_ClipboardFormat);
}

TEST(PlannerCtrl, WorkingHoursAndTheHoursShown)
{
    CZaraPlannerManagerCtrl ctrl;
    EXPECT_EQ(9, ctrl.GetFirstWorkingHour());
    EXPECT_EQ(0, ctrl.GetFirstWorkingMinute());
    // The decimals are minutes, not fractions of an hour: 8.45 means 8:45. The nearest double lies
    // just below 8.45, so the minutes must be rounded; cutting off 44.999... would give 44.
    ctrl.m_dblFirstWorkingHour = 8.45;
    ctrl.m_dblLastWorkingHour = 17.30;
    EXPECT_EQ(8, ctrl.GetFirstWorkingHour());
    EXPECT_EQ(45, ctrl.GetFirstWorkingMinute());
    EXPECT_EQ(17, ctrl.GetLastWorkingHour());
    EXPECT_EQ(30, ctrl.GetLastWorkingMinute());
    EXPECT_EQ(8, ctrl.GetFirstViewWorkingHour());
    EXPECT_EQ(45, ctrl.GetFirstViewWorkingMinute());

    // Clamped to the hours the views show.
    ctrl.m_dblFirstViewHour = 10.15;
    ctrl.m_dblLastViewHour = 16.20;
    // Hour and minute are clamped as one time. 8:45 comes before 10:15, so both parts come from
    // 10:15; clamping the minutes alone would keep 45, the larger of 45 and 15.
    EXPECT_EQ(10, ctrl.GetFirstViewWorkingHour());
    EXPECT_EQ(15, ctrl.GetFirstViewWorkingMinute());
    EXPECT_EQ(17, ctrl.GetLastViewWorkingHour());
    EXPECT_EQ(20, ctrl.GetLastViewWorkingMinute());
}

TEST(PlannerCtrl, CurrentResourceBringsItsOwnWorkingDay)
{
    CZaraPlannerManagerCtrl ctrl(RUNTIME_CLASS(CZaraAppointmentMultiStorage));
    auto* pStorage = static_cast<CZaraAppointmentMultiStorage*>(ctrl.GetStorage());
    pStorage->AddResource(1, new CZaraAppointmentStorage, new ShiftRoom(7, 30, 16, 0), TRUE);
    pStorage->AddResource(2, new CZaraAppointmentStorage, new ShiftRoom(16, 0, 7, 30), TRUE);
    // Nothing here picks a resource, yet the first one added is current after the second is added
    // too.
    EXPECT_EQ(1u, ctrl.GetCurrentResourceID());
    EXPECT_EQ(7, ctrl.GetFirstWorkingHour());
    EXPECT_EQ(30, ctrl.GetFirstWorkingMinute());
    EXPECT_EQ(16, ctrl.GetLastWorkingHour());
    EXPECT_EQ(0, ctrl.GetLastWorkingMinute());
    // TRUE passes over the resource and asks for the control's own hour, hence 9 and not 7.
    EXPECT_EQ(9, ctrl.GetFirstWorkingHour(TRUE));
    // A working day that ends before it starts is not taken.
    pStorage->SetCurrentResourceID(2);
    // Resource 2 runs from 16:00 to 7:30, so start and end both fall back to the control's 9 and
    // 18; replacing just one would mix two working days.
    EXPECT_EQ(9, ctrl.GetFirstWorkingHour());
    EXPECT_EQ(18, ctrl.GetLastWorkingHour());
}

TEST(PlannerCtrl, TimeScaleAndDrawingFlags)
{
    TypedCtrl ctrl;
    ctrl.m_TimeDelta = 3;
    ctrl.m_bScheduleHourlyTimeScale = TRUE;
    // The hourly flag has no effect by itself; it needs the schedule type as well, which is set
    // next.
    EXPECT_EQ(3, ctrl.GetTimeDelta());
    ctrl.SetType(DARO_PLANNER_TYPE_SCHEDULE);
    EXPECT_EQ(0, ctrl.GetTimeDelta());
    ctrl.m_bScheduleHourlyTimeScale = FALSE;
    // The stored 3 was only masked by the hourly scale, so it returns once the flag is off.
    EXPECT_EQ(3, ctrl.GetTimeDelta());

    EXPECT_EQ(CZaraVisualManager::GetInstance()->GetPlannerDrawFlags(), ctrl.GetDrawFlags());
    // The control's own flags count only while this is off, so it is cleared before they are read.
    ctrl.m_bDrawFlagsFromVisualManager = FALSE;
    ctrl.m_dwDrawFlags = 0x8004;
    EXPECT_EQ(0x8004u, ctrl.GetDrawFlags());

    const int nFirst = CZaraPlannerManagerCtrl::GetSystemFirstDayOfWeek(FALSE);
    // The TRUE form is one day further on, modulo 7: 0 becomes 1 and 6 wraps to 0. Deriving it
    // from the FALSE answer avoids tying the test to one system setting.
    EXPECT_EQ((nFirst + 8) % 7, CZaraPlannerManagerCtrl::GetSystemFirstDayOfWeek(TRUE));
    EXPECT_EQ((nFirst + 8) % 7, CZaraPlannerManagerCtrl::GetFirstDayOfWeek());
}

TEST(PlannerCtrl, ImagesOfTheControlAndOfEveryPlanner)
{
    CZaraPlannerManagerCtrl ctrl;
    EXPECT_EQ(16, ctrl.GetImageSize().cx);
    EXPECT_EQ(12, ctrl.GetImageSize().cy);
    for (int i : {0, 1}) {
        // The caller owns the icon it gets and must destroy it.
        HICON hIcon = ctrl.GetImageIcon(i);
        EXPECT_NE(nullptr, hIcon);
        ::DestroyIcon(hIcon);
    }
    EXPECT_EQ(nullptr, ctrl.GetImageIcon(2));
    EXPECT_EQ(nullptr, ctrl.GetImageIcon(-1));
    EXPECT_FALSE(ctrl.SetImages(17999, RGB(255, 0, 255), FALSE));  // no such bitmap
    // A failed load keeps the earlier images and their size.
    EXPECT_EQ(16, ctrl.GetImageSize().cx);

    // The appointment icons: magenta stays transparent.
    const COLORREF kGreen = RGB(0, 160, 0);
    DibCanvas canvas(40, 20, kGreen);
    CZaraPlannerManagerCtrl::DrawImageIcon(canvas.DC(), CPoint(2, 2), 0);
    EXPECT_EQ(16, CZaraPlannerManagerCtrl::GetClassImageSize().cx);
    EXPECT_EQ(16, CZaraPlannerManagerCtrl::GetClassImageSize().cy);
    EXPECT_EQ(0, canvas.Count(CRect(0, 0, 40, 20), RGB(255, 0, 255)));
    // CRect leaves out its right and bottom edges, so 2 to 18 spans exactly the 16 pixels of the
    // icon. Whatever is no longer green there was drawn.
    const int nInk = 16 * 16 - canvas.Count(CRect(2, 2, 18, 18), kGreen);
    EXPECT_GT(nInk, 30);
    // The canvas has 800 pixels; with 100 of ink, 700 must stay green. Any fewer would mean
    // drawing outside the icon's square.
    EXPECT_EQ(20 * 40 - nInk, canvas.Count(CRect(0, 0, 40, 20), kGreen));
    // The changed-occurrence icon has its stroke; an unknown index draws
    // nothing.
    CZaraPlannerManagerCtrl::DrawImageIcon(canvas.DC(), CPoint(20, 2), 1);
    EXPECT_GT(canvas.Count(CRect(20, 2, 36, 18), RGB(0, 0, 0)), 10);
    const int nGreen = canvas.Count(CRect(0, 0, 40, 20), kGreen);
    CZaraPlannerManagerCtrl::DrawImageIcon(canvas.DC(), CPoint(20, 2), 2);
    // A null device context must simply return; the green count taken before these two calls
    // covers both.
    CZaraPlannerManagerCtrl::DrawImageIcon(nullptr, CPoint(20, 2), 0);
    EXPECT_EQ(nGreen, canvas.Count(CRect(0, 0, 40, 20), kGreen));
}

// A view type chosen before the window exists is the one the window opens
// in; the types the control refuses stay refused.
TEST(PlannerCtrl, ATypeChosenBeforeTheWindowIsTheOneItOpensIn)
{
    struct Case {
        CRuntimeClass* pStorage;
        int nType;
        int nOpened;
        CRuntimeClass* pView;
    };
    // The last two rows are the refusals: the multi-resource view over a single storage, and a
    // number one past the last type. Both open as the day view.
    const Case cases[] = {
        {nullptr, DARO_PLANNER_TYPE_MONTH, DARO_PLANNER_TYPE_MONTH, RUNTIME_CLASS(CZaraPlannerViewMonth)},
        {nullptr, DARO_PLANNER_TYPE_FULL_WEEK, DARO_PLANNER_TYPE_FULL_WEEK, RUNTIME_CLASS(CZaraPlannerViewWeekDays)},
        {RUNTIME_CLASS(CZaraAppointmentMultiStorage), DARO_PLANNER_TYPE_MULTI, DARO_PLANNER_TYPE_MULTI,
         RUNTIME_CLASS(CZaraPlannerViewMulti)},
        {nullptr, DARO_PLANNER_TYPE_MULTI, DARO_PLANNER_TYPE_DAY, RUNTIME_CLASS(CZaraPlannerViewDay)},
        {nullptr, DARO_PLANNER_TYPE_COUNT, DARO_PLANNER_TYPE_DAY, RUNTIME_CLASS(CZaraPlannerViewDay)},
    };
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    for (const Case& c : cases) {
        // Each case needs a fresh control, since the type has to be chosen before Create.
        CZaraPlannerManagerCtrl ctrl(c.pStorage);
        ctrl.SetType(c.nType, FALSE);
        ASSERT_TRUE(ctrl.Create(WS_CHILD, CRect(0, 0, 300, 200), &owner, 1));
        EXPECT_EQ(c.nOpened, ctrl.GetType());
        ASSERT_NE(nullptr, ctrl.GetCurrentView());
        EXPECT_EQ(c.pView, ctrl.GetCurrentView()->GetRuntimeClass());
        EXPECT_TRUE(ctrl.GetCurrentView()->IsActive());
        ctrl.DestroyWindow();
    }
    owner.DestroyWindow();
    // MFC normally frees its temporary window wrappers when a message loop goes idle; no loop runs
    // here, so the test does it.
    CWnd::DeleteTempMap();
}
