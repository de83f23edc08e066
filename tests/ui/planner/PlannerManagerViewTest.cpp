// The document/view host of a planner: its control fills it, and the
// planner's notifications become calls of the host's hooks.
#include "CZaraAppointment.h"
#include "CZaraPlannerManagerView.h"
#include "CZaraPlannerViewDay.h"
#include "DayViewFixture.h"
#include "PlannerTestSupport.h"
#include "ZaraPlannerMessages.h"
#include "ZaraPlannerTimeSlotColors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Adds nothing to the base but a runtime class of its own, which is all a test needs to tell,
// through IsKindOf, that the host built the class it was handed and not its embedded control.
class OwnPlanner : public CZaraPlannerManagerCtrl {
    DECLARE_DYNCREATE(OwnPlanner)
};
IMPLEMENT_DYNCREATE(OwnPlanner, CZaraPlannerManagerCtrl)

// A planner whose clipboard commands are its own: always offered, and
// recorded when run.
class ClipboardPlanner : public CZaraPlannerManagerCtrl {
    DECLARE_DYNCREATE(ClipboardPlanner)
public:
    // The three operations end in Record and leave the system clipboard alone, so a test reads
    // what ran from the order of entries in runs.
    BOOL Copy() override { return Record("copy"); }
    BOOL Cut() override { return Record("cut"); }
    BOOL Paste(const COleDateTime&) override { return Record("paste"); }
    // Constant answers keep the commands independent of a selection and of what the clipboard
    // holds at the time.
    BOOL IsCopyEnabled() const override { return TRUE; }
    BOOL IsCutEnabled() const override { return TRUE; }
    BOOL IsPasteEnabled() const override { return TRUE; }
    std::vector<std::string> runs;

private:
    BOOL Record(const char* psz)
    {
        runs.push_back(psz);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(ClipboardPlanner, CZaraPlannerManagerCtrl)

// A host that records its hooks and refuses what it is told to.
class RecordingHost : public CZaraPlannerManagerView {
public:
    // The class has to be set before Create, because the planner is made along with the host's
    // window. Null leaves the host with its embedded control.
    explicit RecordingHost(CRuntimeClass* pPlannerClass = nullptr) { m_pPlannerClass = pPlannerClass; }
    std::vector<std::string> calls;
    BOOL bRefuseSelect = FALSE;
    BOOL bRefuseChange = FALSE;
    CPoint dblClk;
    // This hook and the next answer the host's message handlers: TRUE lets the operation go on and
    // the message returns 0, FALSE turns it down and the message returns -1.
    BOOL OnBeforeSelectAppointment(CZaraAppointment*, BOOL) override { return !bRefuseSelect; }
    BOOL OnBeginChangeOperation(int) override { return !bRefuseChange; }
    // The returned value travels back as the message's result, so echoing bUp lets a test see 1
    // for the up icon and 0 for the down icon.
    BOOL OnIconUpDownClick(BOOL bUp) override
    {
        calls.push_back(bUp ? "up" : "down");
        return bUp;
    }
    void OnLButtonDblClk(UINT, CPoint point) override { dblClk = point; }
    void OnAddAppointment(CZaraAppointment*) override { calls.push_back("add"); }
    // Fills in one colour and returns 2, a value that neither a default 0 nor a TRUE could be
    // mistaken for, so both ways back to the planner can be checked.
    int OnGetTimeSlotColors(UINT nResourceID, const COleDateTime&, const COleDateTime&,
                            ZARA_PLANNER_TIMESLOT_COLORS* pColors) override
    {
        calls.push_back("colours " + std::to_string(nResourceID));
        pColors->clrWorking = RGB(1, 2, 3);
        return 2;
    }
    void OnSelectTimeInterval(const COleDateTime&, const COleDateTime&) override { calls.push_back("interval"); }
    std::vector<std::pair<HWND, CPoint>> menus;  // WM_CONTEXTMENU heard
    // Context menu messages are taken before the base class sees them, so no menu opens and waits
    // for input. The halves of lParam are read as signed 16-bit numbers, since screen coordinates
    // can be negative: a low word of 0xFFFB means -5, not 65531.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU) {
            menus.emplace_back(reinterpret_cast<HWND>(wParam), CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
            return 0;
        }
        return CZaraPlannerManagerView::WindowProc(message, wParam, lParam);
    }
    // The embedded control is a member and so exists in every host, but it has a window only when
    // no other planner was made. Made stays null unless the host was given a planner class.
    CZaraPlannerManagerCtrl* Embedded() { return &m_wndPlanner; }
    CZaraPlannerManagerCtrl* Made() { return m_pWndPlanner; }
};

class PlannerManagerViewTest : public ::testing::Test {
protected:
    // The clock is pinned to Monday 4 March 2024, 08:00, before a host exists, so the days a
    // planner shows don't depend on when the test runs.
    void SetUp() override
    {
        m_locale.Use24Hour(true);
        day_view_test::Now() = COleDateTime(2024, 3, 4, 8, 0, 0);
        CZaraPlannerViewDay::SetNowReader(day_view_test::ReadNow);
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr));
    }
    // The windows go first, while the pinned clock is still installed; the reader is reset only
    // when no view is left to ask for the time.
    void TearDown() override
    {
        owner.DestroyWindow();  // the host goes with it
        CWnd::DeleteTempMap();
        CZaraPlannerViewDay::SetNowReader(nullptr);
    }
    // Hosts delete themselves when their window goes.
    RecordingHost* MakeHost(CRuntimeClass* pPlannerClass = nullptr)
    {
        auto* pHost = new RecordingHost(pPlannerClass);
        // EXPECT and not ASSERT, because the fatal form returns without a value and can't be used
        // in a function that returns one.
        EXPECT_TRUE(pHost->Create(nullptr, L"host", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1, nullptr));
        return pHost;
    }

    FakeLocaleScope m_locale;
    CWnd owner;
};

}  // namespace

TEST_F(PlannerManagerViewTest, ThePlannerFillsTheHostOfTheClassAsked)
{
    RecordingHost* pHost = MakeHost();
    CZaraPlannerManagerCtrl& planner = pHost->GetPlanner();
    EXPECT_EQ(pHost->Embedded(), &planner);
    ASSERT_NE(nullptr, planner.GetSafeHwnd());
    EXPECT_EQ(pHost, planner.GetHostView());
    // The host has no border, so its client area is as large as its window and the planner must
    // come out at exactly 500 by 320. Only sizes are compared, as GetWindowRect gives screen
    // coordinates.
    pHost->SetWindowPos(nullptr, 0, 0, 500, 320, SWP_NOZORDER);
    CRect rect;
    planner.GetWindowRect(rect);
    EXPECT_EQ(CSize(500, 320), rect.Size());

    // A class of another kind gives the embedded control.
    RecordingHost* pOther = MakeHost(RUNTIME_CLASS(CZaraPlannerViewDay));
    EXPECT_EQ(nullptr, pOther->Made());
    EXPECT_NE(nullptr, pOther->Embedded()->GetSafeHwnd());
    RecordingHost* pOwn = MakeHost(RUNTIME_CLASS(OwnPlanner));
    ASSERT_NE(nullptr, pOwn->Made());
    EXPECT_TRUE(pOwn->Made()->IsKindOf(RUNTIME_CLASS(OwnPlanner)));
    EXPECT_EQ(pOwn->Made(), &pOwn->GetPlanner());
    EXPECT_EQ(nullptr, pOwn->Embedded()->GetSafeHwnd());
}

TEST_F(PlannerManagerViewTest, NotificationsBecomeHookCalls)
{
    RecordingHost* pHost = MakeHost();
    EXPECT_EQ(0, pHost->SendMessage(DARO_PLANNER_ICONUPDOWN_CLICK, CZaraPlannerView::HitDownIcon, 0));
    EXPECT_EQ(1, pHost->SendMessage(DARO_PLANNER_ICONUPDOWN_CLICK, CZaraPlannerView::HitUpIcon, 0));
    EXPECT_EQ((std::vector<std::string>{"down", "up"}), pHost->calls);
    // Each coordinate is packed into 16 bits, -5 as 0xFFFB and -7 as 0xFFF9. They come back
    // negative only if the host reads the words as signed.
    pHost->SendMessage(DARO_PLANNER_LBUTTONDBLCLK, 0, MAKELPARAM(static_cast<WORD>(-5), static_cast<WORD>(-7)));
    EXPECT_EQ(CPoint(-5, -7), pHost->dblClk);
    // The appointment in lParam is null here, which the recording hook allows because it never
    // looks at the pointer.
    EXPECT_EQ(0, pHost->SendMessage(DARO_PLANNER_BEFORE_SELECT_APPOINTMENT, TRUE, 0));
    pHost->bRefuseSelect = TRUE;
    EXPECT_EQ(-1, pHost->SendMessage(DARO_PLANNER_BEFORE_SELECT_APPOINTMENT, TRUE, 0));
    EXPECT_EQ(0, pHost->SendMessage(DARO_PLANNER_BEGIN_CHANGE_OPERATION, 1, 0));
    pHost->bRefuseChange = TRUE;
    EXPECT_EQ(-1, pHost->SendMessage(DARO_PLANNER_BEGIN_CHANGE_OPERATION, 1, 0));

    // The planner asks its host: adding an appointment, and the colours of
    // time slots.
    pHost->calls.clear();
    CZaraPlannerManagerCtrl& planner = pHost->GetPlanner();
    auto* pApp = new CZaraAppointment;
    pApp->SetInterval(COleDateTime(2024, 3, 9, 9, 0, 0), COleDateTime(2024, 3, 9, 10, 0, 0));
    ASSERT_TRUE(planner.AddAppointment(pApp, TRUE, FALSE));
    ZARA_PLANNER_TIMESLOT_COLORS colours;
    EXPECT_EQ(2, planner.OnGetTimeSlotColors(0, COleDateTime(), COleDateTime(), &colours));
    EXPECT_EQ(RGB(1, 2, 3), colours.clrWorking);
    // The whole list is compared, so a second notification for the same appointment would fail as
    // surely as a missing one.
    EXPECT_EQ((std::vector<std::string>{"add", "colours 0"}), pHost->calls);
    // A range of time dragged out with the mouse reaches the host.
    planner.ClearAppointmentSelection(FALSE);
    CZaraPlannerView* pView = planner.GetView(planner.GetType());
    const CRect client = pView->rectClient;
    // Both points lie three pixels inside a row. With rows 20 high the drag runs from 3 to 63
    // below the top, from the first row into the fourth, so it covers a range and isn't a mere
    // click.
    const CPoint from(client.left + 30, client.top + 3);
    const CPoint to(client.left + 30, client.top + 3 * pView->rowHeight + 3);
    // The capture starts where the cursor is.
    CPoint screen = from;
    planner.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    planner.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    planner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    // Sent messages are handled before SendMessage returns, so the drag is over here. The host
    // hears of the interval once for the whole drag, not once for each move.
    EXPECT_EQ(1, std::count(pHost->calls.begin(), pHost->calls.end(), "interval"));
    // Nothing copied in the planner's format: no paste.
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_FALSE(planner.IsPasteEnabled());
}

TEST_F(PlannerManagerViewTest, AContextMenuFromTheKeyboardOpensAtTheSelection)
{
    RecordingHost* pHost = MakeHost();
    CZaraPlannerManagerCtrl& planner = pHost->GetPlanner();
    CZaraPlannerView* pView = planner.GetView(planner.GetType());
    ASSERT_NE(nullptr, pView);
    const HWND hPlanner = planner.GetSafeHwnd();
    // From the mouse: the point as it came.
    planner.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hPlanner), MAKELPARAM(120, 90));
    ASSERT_EQ(1u, pHost->menus.size());
    EXPECT_EQ(hPlanner, pHost->menus.back().first);
    EXPECT_EQ(CPoint(120, 90), pHost->menus.back().second);

    // From the keyboard with nothing selected: the selected time's day,
    // within the view's client area.
    planner.ClearAppointmentSelection(FALSE);
    const COleDateTime start = planner.GetSelectionStart();
    const COleDateTime end = planner.GetSelectionEnd();
    CRect rectDay;
    // A selection can run backwards, with its end before its start, so the earlier of the two
    // picks the day. Clipping to the client area keeps the expected corner on a visible part of
    // the view.
    rectDay.IntersectRect(pView->GetRectFromDate(start < end ? start : end), pView->rectClient);
    ASSERT_FALSE(rectDay.IsRectEmpty());
    CPoint expected = rectDay.TopLeft();
    planner.ClientToScreen(&expected);
    // A position of (-1, -1) is how Windows marks a context menu asked for from the keyboard. The
    // planner has to replace it with a real point, in screen coordinates, before the host hears of
    // it.
    planner.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hPlanner), MAKELPARAM(-1, -1));
    ASSERT_EQ(2u, pHost->menus.size());
    EXPECT_EQ(expected, pHost->menus.back().second);

    // With an appointment selected: its visible rectangle.
    auto* pApp = new CZaraAppointment;
    pApp->SetInterval(COleDateTime(2024, 3, 4, 10, 0, 0), COleDateTime(2024, 3, 4, 11, 0, 0));
    ASSERT_TRUE(planner.AddAppointment(pApp, TRUE, FALSE));
    // The appointment's rectangle is read below, so the layout is brought up to date first.
    planner.AdjustLayout(FALSE);
    planner.SelectAppointment(pApp, TRUE, FALSE);
    CRect rectApp;
    rectApp.IntersectRect(pApp->GetVisibleRectDraw(TRUE), pView->rectClient);
    ASSERT_FALSE(rectApp.IsRectEmpty());
    expected = rectApp.TopLeft();
    planner.ClientToScreen(&expected);
    // Unless the two corners differ, the last check could pass with the menu still opening at the
    // selected day.
    EXPECT_NE(rectDay.TopLeft(), rectApp.TopLeft());
    planner.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hPlanner), MAKELPARAM(-1, -1));
    ASSERT_EQ(3u, pHost->menus.size());
    EXPECT_EQ(expected, pHost->menus.back().second);
}

// The host's edit commands run the planner's own clipboard operations.
TEST_F(PlannerManagerViewTest, EditCommandsRunTheClipboardOperationsOfThePlannersClass)
{
    RecordingHost* pHost = MakeHost(RUNTIME_CLASS(ClipboardPlanner));
    auto* pPlanner = DYNAMIC_DOWNCAST(ClipboardPlanner, pHost->Made());
    ASSERT_NE(nullptr, pPlanner);
    // With only the identifier in wParam, the high word and lParam are zero, which is the form of
    // a menu command. Each command has finished before the next is sent, so the order of runs is
    // certain.
    pHost->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    pHost->SendMessage(WM_COMMAND, ID_EDIT_CUT);
    pHost->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    const std::vector<std::string> expected = {"copy", "cut", "paste"};
    EXPECT_EQ(expected, pPlanner->runs);
}
