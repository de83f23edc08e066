#pragma once
// A day view over a planner control in a window, with a fixed clock far
// from the shown days and a locale of our own.
#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseStorage.h"
#include "CZaraPlannerViewDay.h"
#include "PlannerTestSupport.h"
#include "TestPlannerCtrl.h"

#include <gtest/gtest.h>

namespace day_view_test {

// 4 March 2024 is a Monday.
inline COleDateTime Day(int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(2024, 3, d, h, mi, s);
}

inline COleDateTime& Now()
{
    static COleDateTime s_now;
    return s_now;
}

inline COleDateTime ReadNow()
{
    return Now();
}

// The Shift key as the tests hold it.
inline BOOL& ShiftHeld()
{
    static BOOL s_bShift = FALSE;
    return s_bShift;
}

inline SHORT WINAPI FakeKeyState(int nVirtKey)
{
    return nVirtKey == VK_SHIFT && ShiftHeld() ? static_cast<SHORT>(0x8000) : 0;
}

template <class View>
class DayViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_locale.Use24Hour(true);
        Now() = COleDateTime(2020, 1, 1, 12, 0, 0);
        CZaraPlannerViewDay::SetNowReader(ReadNow);
        ShiftHeld() = FALSE;
        CZaraPlannerView::s_pfnGetKeyState = FakeKeyState;
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 800, 800, nullptr, nullptr));
        ctrl.m_bDrawFlagsFromVisualManager = FALSE;
        view = new View;
        view->date = Day(4);
        ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 640), &owner, 7));
        ctrl.Install(view);
    }
    void TearDown() override
    {
        ctrl.DestroyWindow();  // deletes the view
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
        CZaraPlannerViewDay::SetNowReader(nullptr);
        CZaraPlannerView::s_pfnGetKeyState = ::GetKeyState;
    }
    CZaraAppointment* Add(const COleDateTime& start, const COleDateTime& finish, BOOL bAllDay = FALSE)
    {
        auto* pApp = new CZaraAppointment;
        pApp->SetAllDay(bAllDay);
        pApp->SetInterval(start, finish);
        ctrl.GetStorage()->Add(pApp);
        return pApp;
    }
    // Shows the days from 4 March and places the stored appointments.
    void Show(int nDays) { view->SetDateInterval(Day(4), Day(3 + nDays) + COleDateTimeSpan(0, 23, 59, 59)); }

    FakeLocaleScope m_locale;
    CWnd owner;
    TestPlannerCtrl ctrl;
    View* view = nullptr;
};

}  // namespace day_view_test
