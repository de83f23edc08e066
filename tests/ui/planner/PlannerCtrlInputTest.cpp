// The planner control's own handling of its messages: Tab through the
// appointments, captures ended by other buttons and Escape, the key and
// click notifications, painting through a memory bitmap, tool tips and
// the accessibility answers.
#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseStorage.h"
#include "CZaraGlobalData.h"
#include "CZaraScrollBar.h"
#include "CZaraVisualManager.h"
#include "PlannerOwner.h"
#include "PlannerTestSupport.h"
#include "ScopedRestore.h"
#include "TestPlannerCtrl.h"
#include "TestPlannerView.h"
#include "ZaraPlannerMessages.h"

#include <gtest/gtest.h>

#include <oleacc.h>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_ctrl_input_test_unit {

namespace {

COleDateTime Day(int d, int h = 0)
{
    return COleDateTime(2024, 3, d, h, 0, 0);
}


VARIANT Child(long lVal)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = lVal;
    return v;
}

class PlannerCtrlInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400,
                                   nullptr, nullptr));
        ctrl.m_bDrawFlagsFromVisualManager = FALSE;
        ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), &owner, 3));
        view = new TestPlannerView;
        view->nDays = 3;
        view->dateStart = Day(4);
        view->dateEnd = Day(6) + COleDateTimeSpan(0, 23, 59, 59);
        for (int h = 9; h < 12; h++) {
            auto* pApp = new CZaraAppointment;
            pApp->SetInterval(Day(5, h), Day(5, h + 1));
            ctrl.GetStorage()->Add(pApp);
        }
        ctrl.Install(view);
        owner.messages.clear();
    }
    void TearDown() override
    {
        ctrl.DestroyWindow();
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    void Tab() { ctrl.SendMessage(WM_KEYDOWN, VK_TAB, 0); }
    std::vector<CZaraAppointment*> Selected() const
    {
        std::vector<CZaraAppointment*> apps;
        const auto& list = ctrl.GetSelectedAppointments();
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            apps.push_back(list.GetNext(pos));
        return apps;
    }

    PlannerOwner owner;
    TestPlannerCtrl ctrl;
    TestPlannerView* view = nullptr;
};

}  // namespace

TEST_F(PlannerCtrlInputTest, TabWalksThroughTheAppointments)
{
    const auto& apps = ctrl.GetQueryAppointments();
    ASSERT_EQ(3, apps.GetSize());
    Tab();
    EXPECT_EQ(std::vector<CZaraAppointment*>{apps[0]}, Selected());
    Tab();
    Tab();
    EXPECT_EQ(std::vector<CZaraAppointment*>{apps[2]}, Selected());
    Tab();  // past the last: nothing
    EXPECT_TRUE(Selected().empty());
    for (INT_PTR i = 0; i < apps.GetSize(); i++)
        ctrl.SelectAppointment(apps[i], TRUE, FALSE);
    ctrl.SelectAppointment(apps[1], FALSE, FALSE);
    ctrl.SelectAppointment(apps[1], TRUE, FALSE);  // now the last selected
    Tab();
    EXPECT_EQ(std::vector<CZaraAppointment*>{apps[1]}, Selected());
    // Every key is told to the owner, used by the view or not.
    EXPECT_EQ(5, owner.Count(DARO_PLANNER_KEYDOWN));
    view->bKeysHandled = TRUE;
    Tab();
    EXPECT_EQ(std::vector<CZaraAppointment*>{apps[1]}, Selected());
    EXPECT_EQ(6, owner.Count(DARO_PLANNER_KEYDOWN));
}

// Removed without a new query, an appointment leaves an empty slot in the
// queried list: Tab passes over it to the next appointment there is.
TEST_F(PlannerCtrlInputTest, TabStepsOverAppointmentsRemovedWithoutANewQuery)
{
    const auto& apps = ctrl.GetQueryAppointments();
    const struct {
        const char* name;
        std::vector<int> removed;
        int nSelected;  // -1: none
    } cases[] = {
        {"from the one before", {1}, 0},
        {"from nothing selected", {0, 1}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl.ClearAppointmentSelection(FALSE);
        ctrl.GetStorage()->RemoveAll();
        for (int h = 9; h < 12; h++) {
            auto* pApp = new CZaraAppointment;
            pApp->SetInterval(Day(5, h), Day(5, h + 1));
            ctrl.GetStorage()->Add(pApp);
        }
        ctrl.QueryAppointments();
        ASSERT_EQ(3, apps.GetSize());
        CZaraAppointment* pLast = apps[2];
        for (int n : c.removed) {
            ctrl.SelectAppointment(apps[n], TRUE, FALSE);
            ctrl.RemoveSelectedAppointments(FALSE, FALSE);
            ASSERT_EQ(nullptr, apps[n]);
        }
        if (c.nSelected >= 0)
            ctrl.SelectAppointment(apps[c.nSelected], TRUE, FALSE);
        Tab();
        EXPECT_EQ(std::vector<CZaraAppointment*>{pLast}, Selected());
    }
}

// A control without views (not created yet) draws nothing when asked to
// draw its client area, and the DC is left as it was.
TEST(PlannerCtrlNoViews, DrawingTheClientAreaWithoutViewsDrawsNothing)
{
    TestPlannerCtrl bare;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 32, nullptr));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 8, 8, RGB(1, 2, 3));
    bare.OnDrawClient(&dc);
    EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(4, 4));
    dc.SelectObject(pOld);
}

TEST_F(PlannerCtrlInputTest, CapturesEndWithOtherButtonsAndEscape)
{
    ctrl.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(50, 100));
    EXPECT_TRUE(ctrl.IsCaptured());
    EXPECT_EQ(&ctrl, CWnd::GetCapture());
    ctrl.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(50, 100));
    EXPECT_FALSE(ctrl.IsCaptured());
    EXPECT_EQ(nullptr, CWnd::GetCapture());

    ctrl.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(50, 100));
    ASSERT_TRUE(ctrl.IsCaptured());
    ctrl.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(ctrl.IsCaptured());

    ctrl.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(50, 100));
    ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 100));
    EXPECT_FALSE(ctrl.IsCaptured());
    ctrl.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(7, 9));
    EXPECT_EQ(1, owner.Count(DARO_PLANNER_LBUTTONDBLCLK));
}

// The window that held the mouse before a capture gets it back at the end,
// though the idle time between cleared the library's passing window wrappers.
TEST_F(PlannerCtrlInputTest, TheCaptureGoesBackToTheWindowThatHadItAfterIdleTime)
{
    const HWND hwndOther = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 400, 0, 40, 40, nullptr,
                                             nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hwndOther);
    ::SetCapture(hwndOther);
    ASSERT_EQ(hwndOther, ::GetCapture());
    ctrl.StartCapture();
    EXPECT_EQ(ctrl.GetSafeHwnd(), ::GetCapture());
    CWnd::DeleteTempMap();  // as the idle time between two messages does
    ctrl.StopCapture();
    EXPECT_EQ(hwndOther, ::GetCapture());
    ::ReleaseCapture();
    ::DestroyWindow(hwndOther);
}

TEST_F(PlannerCtrlInputTest, TheOwnersAnswerToADoubleClickIsTheMessagesResult)
{
    const struct {
        BOOL bNotify;
        LRESULT answer;
        LRESULT expected;
        int nTold;  // double clicks the owner has heard of so far
    } cases[] = {
        {TRUE, 0, 0, 1},
        {TRUE, 1, 1, 2},
        {TRUE, 7, 7, 3},
        {FALSE, 7, 0, 3},  // not told, so not asked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ctrl.m_bNotifyParent = c.bNotify;
        owner.answers[DARO_PLANNER_LBUTTONDBLCLK] = c.answer;
        EXPECT_EQ(c.expected, ctrl.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(7, 9)));
        EXPECT_EQ(c.nTold, owner.Count(DARO_PLANNER_LBUTTONDBLCLK));
    }
    ASSERT_EQ(3u, owner.Of(DARO_PLANNER_LBUTTONDBLCLK).size());
    EXPECT_EQ(static_cast<WPARAM>(MK_LBUTTON), owner.Of(DARO_PLANNER_LBUTTONDBLCLK)[0].wParam);
    EXPECT_EQ(MAKELPARAM(7, 9), owner.Of(DARO_PLANNER_LBUTTONDBLCLK)[0].lParam);
}

TEST_F(PlannerCtrlInputTest, AnEndedDragLeavesTheDropSourceAsNew)
{
    // Each way a drag of the control's own ends: the drop source forgets
    // what the drag left in it, the cursors an application gave included.
    const struct {
        UINT message;
        LPCWSTR name;
    } ends[] = {
        {WM_CANCELMODE, L"cancel mode"},
        {WM_LBUTTONUP, L"button up"},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(CStringA(end.name).GetString());
        CZaraPlannerDropSource& source = ctrl.DropSource();
        source.m_bEscapePressed = TRUE;
        source.m_bDragBegan = TRUE;
        source.m_hcurMove = CopyCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
        source.m_hcurCopy = CopyCursor(::LoadCursorW(nullptr, IDC_CROSS));
        ASSERT_NE(nullptr, source.m_hcurMove);
        ctrl.SetDragState(TRUE, DROPEFFECT_MOVE);
        ctrl.SendMessage(end.message, 0, MAKELPARAM(50, 100));
        EXPECT_FALSE(ctrl.IsDragDrop());
        EXPECT_EQ(DROPEFFECT_NONE, ctrl.GetDragOverResult());
        EXPECT_FALSE(source.m_bEscapePressed);
        EXPECT_FALSE(source.m_bDragBegan);
        EXPECT_EQ(nullptr, source.m_hcurMove);
        EXPECT_EQ(nullptr, source.m_hcurCopy);
    }
}

TEST_F(PlannerCtrlInputTest, PaintsThroughAMemoryBitmapAndFillsTheScrollBarCorner)
{
    view->clrPaint = RGB(10, 200, 30);
    view->bHorzBar = TRUE;
    ctrl.AdjustLayout(FALSE);
    ASSERT_TRUE(ctrl.GetScrollBarCtrl(SB_HORZ)->IsWindowVisible());
    DibCanvas canvas(320, 240, RGB(0, 0, 0));
    const int nBefore = view->nPaints;
    ctrl.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC()->GetSafeHdc()), PRF_CLIENT);
    EXPECT_EQ(nBefore + 1, view->nPaints);
    const CRect& client = view->rectClient;
    EXPECT_EQ(RGB(10, 200, 30), canvas.At(client.left + 5, client.top + 5));
    EXPECT_EQ(RGB(10, 200, 30), canvas.At(5, 5));  // the caption strip too
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.At(client.right + 2, client.bottom + 2));
    // The scroll bars' own places are left alone.
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(client.right + 2, 50));
}

TEST_F(PlannerCtrlInputTest, AParentThatIsNoPlannerHostHearsNoContextMenu)
{
    ctrl.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ctrl.GetSafeHwnd()), MAKELPARAM(-1, -1));
    ctrl.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ctrl.GetSafeHwnd()), MAKELPARAM(40, 50));
    EXPECT_EQ(0, owner.Count(WM_CONTEXTMENU));
}

namespace {

BOOL s_bOwnerDrawBars = FALSE;
const COLORREF kLookFill = RGB(200, 20, 180);
// Scroll bars drawn by the look, when told so, in a colour of its own.
class ScrollBarLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(ScrollBarLook)
public:
    BOOL IsOwnerDrawScrollBar() override { return s_bOwnerDrawBars; }
    void OnScrollBarFillBackground(CDC* pDC, CZaraScrollBar*, CRect rect, BOOL, BOOL, BOOL, BOOL, BOOL) override
    {
        pDC->FillSolidRect(rect, kLookFill);
    }
};
IMPLEMENT_DYNCREATE(ScrollBarLook, CZaraVisualManager)

}  // namespace

TEST_F(PlannerCtrlInputTest, TheScrollBarCornerTakesTheVerticalBarsColours)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(ScrollBarLook));
    const ScopedRestore restoreLook([] {
        s_bOwnerDrawBars = FALSE;
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    });
    view->bHorzBar = TRUE;
    ctrl.AdjustLayout(FALSE);
    auto* pVert = static_cast<CZaraScrollBar*>(ctrl.GetScrollBarCtrl(SB_VERT));
    ASSERT_NE(nullptr, pVert);
    ASSERT_TRUE(pVert->IsWindowVisible());
    ASSERT_TRUE(ctrl.GetScrollBarCtrl(SB_HORZ)->IsWindowVisible());
    const COLORREF kChannel = RGB(40, 90, 160);
    struct Case {
        const char* name;
        int nStyle;
        COLORREF clrChannel;  // -1: none set
        BOOL bOwnerDraw;
        COLORREF clrCorner;
    };
    const Case cases[] = {
        // A bar's channel colour cannot be unset again: this case first.
        {"own style, no colour", CZaraScrollBar::ScrollBarStyleCustom, (COLORREF)-1, TRUE, g_globalData.m_clrBtnFace},
        {"system bar", CZaraScrollBar::ScrollBarStyleSystem, kChannel, TRUE, g_globalData.m_clrBtnFace},
        {"own colours", CZaraScrollBar::ScrollBarStyleCustom, kChannel, FALSE, kChannel},
        {"look's bar", CZaraScrollBar::ScrollBarStyleVisualManager, kChannel, TRUE, kLookFill},
        {"look draws none", CZaraScrollBar::ScrollBarStyleVisualManager, kChannel, FALSE, g_globalData.m_clrBtnFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollBarColorTheme theme;
        theme.m_clrChannel = c.clrChannel;
        pVert->SetColorTheme(theme, FALSE);
        pVert->SetVisualStyle(c.nStyle, FALSE);
        ASSERT_EQ(c.clrChannel, pVert->GetColorTheme().m_clrChannel);
        s_bOwnerDrawBars = c.bOwnerDraw;
        DibCanvas canvas(320, 240, RGB(0, 0, 0));
        ctrl.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC()->GetSafeHdc()), PRF_CLIENT);
        const CRect& client = view->rectClient;
        EXPECT_EQ(c.clrCorner, canvas.At(client.right + 2, client.bottom + 2));
    }
}

TEST_F(PlannerCtrlInputTest, ToolTipsForAppointmentsThatDoNotShowEverything)
{
    if (!ctrl.HasToolTip())
        GTEST_SKIP() << "no tooltip control";
    const auto& apps = ctrl.GetQueryAppointments();
    for (INT_PTR i = 0; i < apps.GetSize(); i++) {
        apps[i]->ResetDraw();
        apps[i]->SetRectDraw(CRect(110, 40 + 40 * static_cast<int>(i), 190, 70 + 40 * static_cast<int>(i)), Day(5));
        apps[i]->SetVisibleDraw(TRUE, Day(5));
    }
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    apps[0]->OnDraw(&dc, view);  // the test view reports its text as cut off
    // Its edit area is too low to keep a tool once narrowed by the margins.
    ctrl.UpdateToolTips();
    EXPECT_EQ(0, ctrl.GetToolTipCount());
    ctrl.m_bToolTipWholeRect = TRUE;
    ctrl.UpdateToolTips();
    EXPECT_EQ(1, ctrl.GetToolTipCount());
    // The view asks for the rebuild after its placement changed.
    ctrl.m_bToolTipAlways = TRUE;
    view->CheckToolTips();
    EXPECT_EQ(1, ctrl.GetToolTipCount());
    view->toolTipsDirty = TRUE;
    view->CheckToolTips();
    EXPECT_FALSE(view->toolTipsDirty);
    EXPECT_EQ(3, ctrl.GetToolTipCount());
    ctrl.m_bToolTipsEnabled = FALSE;
    ctrl.UpdateToolTips();
    EXPECT_EQ(0, ctrl.GetToolTipCount());
}

TEST_F(PlannerCtrlInputTest, AccessibleNamesValuesAndRoles)
{
    BSTR bstr = nullptr;
    ASSERT_EQ(S_OK, ctrl.get_accName(Child(CHILDID_SELF), &bstr));
    EXPECT_EQ(CString(L"Calendar"), CString(bstr));
    ::SysFreeString(bstr);
    view->strViewName = L"Month View";
    ASSERT_EQ(S_OK, ctrl.get_accName(Child(CHILDID_SELF), &bstr));
    EXPECT_EQ(CString(L"Calendar - Month View"), CString(bstr));
    ::SysFreeString(bstr);
    EXPECT_EQ(E_INVALIDARG, ctrl.get_accName(Child(CHILDID_SELF), nullptr));

    // A child speaks of the first selected appointment.
    EXPECT_EQ(S_FALSE, ctrl.get_accName(Child(1), &bstr));
    ctrl.SelectAppointment(ctrl.GetQueryAppointments()[1], TRUE, FALSE);
    ASSERT_EQ(S_OK, ctrl.get_accName(Child(1), &bstr));
    EXPECT_EQ(CString(L"Appointment"), CString(bstr));
    ::SysFreeString(bstr);
    EXPECT_EQ(S_FALSE, ctrl.get_accDescription(Child(1), &bstr));

    VARIANT v = {};
    ASSERT_EQ(S_OK, ctrl.get_accRole(Child(CHILDID_SELF), &v));
    EXPECT_EQ(ROLE_SYSTEM_STATICTEXT, v.lVal);
    ASSERT_EQ(S_OK, ctrl.get_accState(Child(CHILDID_SELF), &v));
    EXPECT_EQ(STATE_SYSTEM_FOCUSED | STATE_SYSTEM_READONLY, v.lVal);
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, ctrl.get_accDefaultAction(Child(CHILDID_SELF), &bstr));
    ASSERT_EQ(S_OK, ctrl.accHitTest(12, 34, &v));
    EXPECT_EQ(MAKELONG(12, 34), v.lVal);
    long x = 0, y = 0, cx = 0, cy = 0;
    EXPECT_EQ(E_NOTIMPL, ctrl.accLocation(&x, &y, &cx, &cy, Child(1)));
    ASSERT_EQ(S_OK, ctrl.accLocation(&x, &y, &cx, &cy, Child(CHILDID_SELF)));
    EXPECT_EQ(320, cx);
    EXPECT_EQ(240, cy);
}

}  // namespace planner_ctrl_input_test_unit
