// The planner control's storage, clock icons and the options its views
// read: working and view hours, time scale, drawing flags.
#include "CZaraAppointmentMultiStorage.h"
#include "CZaraAppointmentResourceInfo.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraPlannerClockIcons.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraVisualManager.h"

#include <gtest/gtest.h>

namespace {

class ShiftRoom : public CZaraAppointmentResourceInfo {
public:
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
    void SetType(int nType) { m_Type = nType; }
};

class OwnClockIcons : public CZaraPlannerClockIcons {
    DECLARE_DYNCREATE(OwnClockIcons)
};
IMPLEMENT_DYNCREATE(OwnClockIcons, CZaraPlannerClockIcons)

}  // namespace

TEST(PlannerCtrl, StorageAndClockIconsByClass)
{
    CZaraPlannerManagerCtrl ctrl;
    EXPECT_TRUE(ctrl.GetStorage()->IsKindOf(RUNTIME_CLASS(CZaraAppointmentStorage)));
    EXPECT_FALSE(ctrl.IsMultiResourceStorage());
    EXPECT_EQ(RUNTIME_CLASS(CZaraPlannerClockIcons), ctrl.GetClockIcons()->GetRuntimeClass());

    ctrl.m_bDefaultMultiStorage = TRUE;
    ctrl.SetStorageClass(nullptr, TRUE);
    EXPECT_TRUE(ctrl.GetStorage()->IsKindOf(RUNTIME_CLASS(CZaraAppointmentMultiStorage)));
    EXPECT_TRUE(ctrl.IsMultiResourceStorage());
    // A class of the wrong kind means the default.
    ctrl.m_bDefaultMultiStorage = FALSE;
    ctrl.SetStorageClass(RUNTIME_CLASS(CZaraPlannerClockIcons), TRUE);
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
    EXPECT_EQ(1u, ctrl.GetCurrentResourceID());
    EXPECT_EQ(7, ctrl.GetFirstWorkingHour());
    EXPECT_EQ(30, ctrl.GetFirstWorkingMinute());
    EXPECT_EQ(16, ctrl.GetLastWorkingHour());
    EXPECT_EQ(0, ctrl.GetLastWorkingMinute());
    EXPECT_EQ(9, ctrl.GetFirstWorkingHour(TRUE));
    // A working day that ends before it starts is not taken.
    pStorage->SetCurrentResourceID(2);
    EXPECT_EQ(9, ctrl.GetFirstWorkingHour());
    EXPECT_EQ(18, ctrl.GetLastWorkingHour());
}

TEST(PlannerCtrl, TimeScaleAndDrawingFlags)
{
    TypedCtrl ctrl;
    ctrl.m_TimeDelta = 3;
    ctrl.m_bScheduleHourlyTimeScale = TRUE;
    EXPECT_EQ(3, ctrl.GetTimeDelta());
    ctrl.SetType(DARO_PLANNER_TYPE_SCHEDULE);
    EXPECT_EQ(0, ctrl.GetTimeDelta());
    ctrl.m_bScheduleHourlyTimeScale = FALSE;
    EXPECT_EQ(3, ctrl.GetTimeDelta());

    EXPECT_EQ(CZaraVisualManager::GetInstance()->GetPlannerDrawFlags(), ctrl.GetDrawFlags());
    ctrl.m_bDrawFlagsFromVisualManager = FALSE;
    ctrl.m_dwDrawFlags = 0x8004;
    EXPECT_EQ(0x8004u, ctrl.GetDrawFlags());

    const int nFirst = CZaraPlannerManagerCtrl::GetSystemFirstDayOfWeek(FALSE);
    EXPECT_EQ((nFirst + 8) % 7, CZaraPlannerManagerCtrl::GetSystemFirstDayOfWeek(TRUE));
    EXPECT_EQ((nFirst + 8) % 7, CZaraPlannerManagerCtrl::GetFirstDayOfWeek());
}
