// What the planner tells the looks about its views: the kind of each view
// the control makes, and the rectangle a view fills in its control, read
// by the flat look when it draws the first day caption's edge column.
#include "CZaraAppointmentMultiStorage.h"
#include "CZaraGlobalData.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerView.h"
#include "CZaraVisualManagerVS2012.h"
#include "DayViewFixture.h"
#include "PlannerOwner.h"
#include "PlannerTestSupport.h"
#include "TestPlannerCtrl.h"
#include "ZaraLookPlannerTable.h"
#include "ZaraPlannerMessages.h"

#include <gtest/gtest.h>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_look_table_test_unit {

namespace {

class PlannerLookTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_locale.Use24Hour(true);
        day_view_test::Now() = COleDateTime(2020, 1, 1, 12, 0, 0);
        CZaraPlannerViewDay::SetNowReader(day_view_test::ReadNow);
        ASSERT_TRUE(owner.Create());
        ctrl.m_bDrawFlagsFromVisualManager = FALSE;
        // The multi-resource view is shown only over a storage of resources.
        ctrl.SetStorageClass(RUNTIME_CLASS(CZaraAppointmentMultiStorage), TRUE);
        ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 420, 360), &owner, 7));
    }
    void TearDown() override
    {
        ctrl.DestroyWindow();
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
        CZaraPlannerViewDay::SetNowReader(nullptr);
    }

    FakeLocaleScope m_locale;
    PlannerOwner owner;
    TestPlannerCtrl ctrl;
};

}  // namespace

// Each view the control makes answers the kinds of its class and of the
// classes it derives from, and no other.
TEST_F(PlannerLookTableTest, EveryViewAnswersItsOwnKindsAndThoseItDerivesFrom)
{
    const zara::LookPlannerTable& table = zara::LookPlanner();
    ASSERT_NE(nullptr, table.pfnIsViewKind);
    const int kDay = 1 << zara::PlannerViewDay, kMonth = 1 << zara::PlannerViewMonth;
    const int kSchedule = 1 << zara::PlannerViewSchedule, kMulti = 1 << zara::PlannerViewMulti;
    const int kWeek = 1 << zara::PlannerViewWeek;
    struct Case {
        const char* name;
        int nType;
        int nKinds;
    };
    const Case cases[] = {
        {"day", DARO_PLANNER_TYPE_DAY, kDay},
        {"work week", DARO_PLANNER_TYPE_WORK_WEEK, kDay},
        {"week", DARO_PLANNER_TYPE_WEEK, kWeek},
        {"month", DARO_PLANNER_TYPE_MONTH, kMonth},
        {"multi-resource", DARO_PLANNER_TYPE_MULTI, kDay | kMulti},
        {"schedule", DARO_PLANNER_TYPE_SCHEDULE, kDay | kSchedule},
        {"full week", DARO_PLANNER_TYPE_FULL_WEEK, kDay},
    };
    const zara::LookPlannerViewKind kinds[] = {zara::PlannerViewDay, zara::PlannerViewMonth,
                                               zara::PlannerViewSchedule, zara::PlannerViewMulti,
                                               zara::PlannerViewWeek};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraPlannerView* pView = ctrl.GetView(c.nType);
        ASSERT_NE(nullptr, pView);
        for (zara::LookPlannerViewKind kind : kinds)
            EXPECT_EQ((c.nKinds & (1 << kind)) != 0, table.pfnIsViewKind(pView, kind) != FALSE) << "kind " << kind;
    }
    EXPECT_FALSE(table.pfnIsViewKind(nullptr, zara::PlannerViewDay));
}

// A shown view's rectangle is the part of the control's client area it
// draws its days in: from the client's left edge to its bottom, below the
// caption rows and left of the scroll bar; a view not shown yet has none.
TEST_F(PlannerLookTableTest, AViewsRectangleIsThePartOfTheControlItDrawsIn)
{
    const zara::LookPlannerTable& table = zara::LookPlanner();
    ASSERT_NE(nullptr, table.pfnViewRect);
    EXPECT_TRUE(table.pfnViewRect(ctrl.GetView(DARO_PLANNER_TYPE_MONTH)).IsRectEmpty());
    EXPECT_TRUE(table.pfnViewRect(nullptr).IsRectEmpty());

    struct Case {
        const char* name;
        int nType;
        CSize size;  // of the control
    };
    const Case cases[] = {
        {"multi-resource view", DARO_PLANNER_TYPE_MULTI, CSize(420, 360)},
        {"month view, smaller", DARO_PLANNER_TYPE_MONTH, CSize(300, 200)},
        {"day view, wider", DARO_PLANNER_TYPE_DAY, CSize(520, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl.SetWindowPos(nullptr, 0, 0, c.size.cx, c.size.cy, SWP_NOZORDER | SWP_NOMOVE);
        ctrl.SetType(c.nType, FALSE);
        CRect rectClient;
        ctrl.GetClientRect(rectClient);
        ASSERT_EQ(CRect(CPoint(0, 0), c.size), rectClient);
        const CRect rectView = table.pfnViewRect(ctrl.GetView(c.nType));
        EXPECT_FALSE(rectView.IsRectEmpty());
        EXPECT_EQ(rectClient.left, rectView.left);
        EXPECT_EQ(rectClient.bottom, rectView.bottom);
        EXPECT_GE(rectView.top, rectClient.top);
        EXPECT_LE(rectView.right, rectClient.right);
        EXPECT_GT(rectView.Width(), rectClient.Width() / 2);
    }
}

// Through the flat look: a day caption at the view's left edge keeps a
// face-coloured column, a pixel lower in the multi-resource view; a caption
// further right, or a month view's, has none.
TEST_F(PlannerLookTableTest, TheFlatLookMarksTheFirstDayCaptionAtTheViewsEdge)
{
    const int nSavedBits = g_globalData.m_nBitsPerPixel;
    g_globalData.m_nBitsPerPixel = 32;
    CZaraVisualManagerVS2012 look;
    look.OnUpdateSystemColors();
    ctrl.SetType(DARO_PLANNER_TYPE_DAY, FALSE);
    ctrl.SetType(DARO_PLANNER_TYPE_MULTI, FALSE);
    ctrl.SetType(DARO_PLANNER_TYPE_MONTH, FALSE);
    const COLORREF clrFace = g_globalData.m_clrBarFace;
    const COLORREF kBack = RGB(1, 2, 3);
    struct Case {
        const char* name;
        int nType;
        int nLeft;         // of the caption, in the view
        int nColumnTop;    // -1: no column
    };
    const Case cases[] = {
        {"day view, at the edge", DARO_PLANNER_TYPE_DAY, 0, 4},
        {"multi-resource view, at the edge", DARO_PLANNER_TYPE_MULTI, 0, 5},
        {"day view, further right", DARO_PLANNER_TYPE_DAY, 30, -1},
        {"month view, at the edge", DARO_PLANNER_TYPE_MONTH, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraPlannerView* pView = ctrl.GetView(c.nType);
        const CRect rectView = zara::LookPlanner().pfnViewRect(pView);
        ASSERT_FALSE(rectView.IsRectEmpty());
        ASSERT_EQ(0, rectView.left);
        DibCanvas canvas(80, 30, kBack);
        const CRect rect(c.nLeft, 4, c.nLeft + 40, 24);
        look.OnFillPlannerDayCaption(canvas.DC(), pView, rect);
        const COLORREF clrCaption = canvas.At(c.nLeft + 20, 10);
        EXPECT_NE(kBack, clrCaption);
        if (c.nColumnTop < 0) {
            EXPECT_EQ(clrCaption, canvas.At(c.nLeft, 10));
            continue;
        }
        ASSERT_NE(clrFace, clrCaption);
        EXPECT_EQ(clrFace, canvas.At(0, c.nColumnTop));
        EXPECT_EQ(clrFace, canvas.At(0, 23));
        EXPECT_EQ(clrCaption, canvas.At(1, 10));
        if (c.nColumnTop > 4)
            EXPECT_EQ(clrCaption, canvas.At(0, 4));
    }
    g_globalData.m_nBitsPerPixel = nSavedBits;
}

}  // namespace planner_look_table_test_unit
