// Editing an appointment's description in place: the editor's life, its
// keys and what the hosting planner control decides.
#include "CZaraAppointment.h"
#include "CZaraAppointmentDrawStructEx.h"
#include "TestPlannerView.h"
#include "PlannerTestSupport.h"
#include "ZaraAppointmentEditHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Edits appointments in a real host window while a fake planner answers the editor through three
// callbacks. SetUp creates the window, installs the callbacks and lays out an appointment; each
// test then begins an edit, changes the text and looks at the description, the focus and what the
// fake recorded. An appointment must pass through Layout before its edit begins, since that gives
// it both its edit area and its selection. TearDown undoes the setup after closing any open
// editor.
COleDateTime At(int y, int m, int d, int h = 0, int mi = 0)
{
    return COleDateTime(y, m, d, h, mi, 0);
}

// Gives every piece an edit area of a set height.
class EditAreaView : public TestPlannerView {
public:
    // With 20 against the fake's row height of 18, the editor has several lines unless a test
    // changes one of them.
    int nEditHeight = 20;
    void DrawAppointment(CDC*, CZaraAppointment*, CZaraAppointmentDrawStruct* pDS) override
    {
        const CRect& r = pDS->GetRect();
        // The cast holds only because OnDraw passes the derived structure to a view; only that
        // kind takes an edit area.
        static_cast<CZaraAppointmentDrawStructEx*>(pDS)->SetRectEdit(CRect(r.left, r.top, r.right, r.top + nEditHeight));
    }
};

// The planner control as the editor sees it: a parent window with a row
// height that takes or refuses the changed appointments.
struct FakePlanner {
    // Decides which window counts as the planner. While it is null, an existing window does not
    // match, so the host is an ordinary parent.
    HWND hwnd = nullptr;
    int nRowHeight = 18;
    BOOL bAccept = TRUE;
    int nUpdates = 0;
    COleDateTime dtOld;
    CString strSeen;
};
// The callbacks are plain functions without a context argument, so they reach the current test's
// fake through this pointer.
FakePlanner* s_pPlanner = nullptr;

BOOL IsPlanner(CWnd* pWnd)
{
    return s_pPlanner != nullptr && pWnd->GetSafeHwnd() == s_pPlanner->hwnd;
}
int RowHeight(CWnd*)
{
    return s_pPlanner->nRowHeight;
}
BOOL Update(CWnd*, CZaraAppointment* pApp, const COleDateTime& dtOld)
{
    ++s_pPlanner->nUpdates;
    s_pPlanner->dtOld = dtOld;
    // Copied during the call, so it shows the text offered to the planner even when a refusal puts
    // the old one back.
    s_pPlanner->strSeen = pApp->GetDescription();
    return s_pPlanner->bAccept;
}
const zara::planner::AppointmentEditHost kHost = {IsPlanner, RowHeight, Update};

class HostWnd : public CWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Gives a child's notification back to the child's own object first. A zero lParam comes
        // from a menu or an accelerator and has no child to ask.
        if (lParam != 0 && ReflectLastMsg((HWND)lParam))
            return TRUE;
        return CWnd::OnCommand(wParam, lParam);
    }
};

class AppointmentEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"planner", WS_POPUP | WS_VISIBLE, 20, 20, 400, 300,
                                  nullptr, nullptr));
        // Drawing does nothing without a device context, and then the view would never set the
        // edit area.
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        planner.hwnd = host.GetSafeHwnd();
        s_pPlanner = &planner;
        // Kept so that TearDown can put back the host that was installed before.
        m_pSavedHost = &zara::planner::GetAppointmentEditHost();
        zara::planner::SetAppointmentEditHost(&kHost);
        app.SetInterval(At(2024, 3, 1, 10), At(2024, 3, 1, 11));
        app.SetDescription(L"Review");
        Layout(app);
    }
    void TearDown() override
    {
        // Goes first, while the window and the fake planner still exist.
        app.DestroyInplaceEdit();
        zara::planner::SetAppointmentEditHost(m_pSavedHost);
        s_pPlanner = nullptr;
        host.DestroyWindow();
        // MFC normally frees its temporary window objects in idle time, but no message loop runs
        // here.
        CWnd::DeleteTempMap();
    }
    // Laid out and drawn at (10, 10, 210, 60), selected.
    void Layout(CZaraAppointment& a)
    {
        a.SetRectDraw(CRect(10, 10, 210, 60), At(2024, 3, 1));
        // Drawing fills in the edit area from the rectangle just set, so it must follow
        // SetRectDraw.
        a.OnDraw(&dc, &view);
        a.SetSelected(TRUE);
    }
    // Types a text and sends a key through the editor's message filter.
    BOOL TypeAndPress(CZaraAppointment& a, LPCWSTR lpszText, WPARAM vk)
    {
        CWnd* pEdit = a.GetInplaceEdit();
        pEdit->SetWindowText(lpszText);
        MSG msg = {pEdit->GetSafeHwnd(), WM_KEYDOWN, vk, 0, 0, {0, 0}};
        // No loop filters messages here, so the filter is called directly. TRUE means that the
        // editor used up the key; it may already be closed by then, so pEdit is not touched again.
        return pEdit->PreTranslateMessage(&msg);
    }
    static LONG StyleOf(CWnd* pWnd) { return ::GetWindowLongW(pWnd->GetSafeHwnd(), GWL_STYLE); }

    const zara::planner::AppointmentEditHost* m_pSavedHost = nullptr;
    HostWnd host;
    CDC dc;
    EditAreaView view;
    FakePlanner planner;
    CZaraAppointment app;
};

}  // namespace

TEST_F(AppointmentEditTest, BeginsOnlyOnASelectedAppointmentWithoutAnEditor)
{
    app.SetSelected(FALSE);
    EXPECT_FALSE(app.BeginInplaceEdit(&host));
    EXPECT_EQ(nullptr, app.GetInplaceEdit());
    app.SetSelected(TRUE);
    // A selected appointment still needs a parent window.
    EXPECT_FALSE(app.BeginInplaceEdit(nullptr));

    ASSERT_TRUE(app.BeginInplaceEdit(&host));
    CWnd* pEdit = app.GetInplaceEdit();
    ASSERT_NE(nullptr, pEdit);
    CString text;
    pEdit->GetWindowText(text);
    EXPECT_EQ(CString(L"Review"), text);
    EXPECT_EQ(2, pEdit->GetDlgCtrlID());
    CRect rect;
    pEdit->GetWindowRect(&rect);
    host.ScreenToClient(&rect);
    // The drawn rectangle with its height cut to the view's 20 pixels: 10 + 20 = 30.
    EXPECT_EQ(CRect(10, 10, 210, 30), rect);
    EXPECT_EQ(pEdit->GetSafeHwnd(), ::GetFocus());
    // An open editor blocks both ways of making another, and the existing one stays in place.
    EXPECT_FALSE(app.BeginInplaceEdit(&host));
    EXPECT_EQ(nullptr, app.CreateInplaceEdit(&host));
    EXPECT_EQ(pEdit, app.GetInplaceEdit());
}

TEST_F(AppointmentEditTest, KeysEndTheEdit)
{
    // Escape drops the typed text, while Tab and Enter store it and ask the planner once.
    const struct { WPARAM vk; LPCWSTR expected; int nUpdates; } cases[] = {
        {VK_ESCAPE, L"Review", 0},
        {VK_TAB, L"Typed", 1},
        {VK_RETURN, L"Typed", 1},
    };
    for (const auto& c : cases) {
        // The case before may have left the typed text, and storing the same text again would not
        // count as a change.
        app.SetDescription(L"Review");
        planner.nUpdates = 0;
        ASSERT_TRUE(app.BeginInplaceEdit(&host));
        EXPECT_TRUE(TypeAndPress(app, L"Typed", c.vk));
        EXPECT_EQ(nullptr, app.GetInplaceEdit()) << c.vk;
        EXPECT_EQ(CString(c.expected), app.GetDescription()) << c.vk;
        EXPECT_EQ(c.nUpdates, planner.nUpdates) << c.vk;
        EXPECT_EQ(host.GetSafeHwnd(), ::GetFocus());
    }
    // Left over from the Enter case: the planner is told the start time, which editing the text
    // does not move.
    EXPECT_EQ(At(2024, 3, 1, 10), planner.dtOld);
    EXPECT_EQ(CString(L"Typed"), planner.strSeen);

    // Other keys stay with the editor.
    ASSERT_TRUE(app.BeginInplaceEdit(&host));
    EXPECT_FALSE(TypeAndPress(app, L"More", 'A'));
    EXPECT_NE(nullptr, app.GetInplaceEdit());
    // The first call closes the open editor; the second finds none and reports FALSE.
    EXPECT_TRUE(app.EndInplaceEdit(FALSE));
    EXPECT_FALSE(app.EndInplaceEdit(FALSE));
}

TEST_F(AppointmentEditTest, LosingTheFocusKeepsTheText)
{
    ASSERT_TRUE(app.BeginInplaceEdit(&host));
    app.GetInplaceEdit()->SetWindowText(L"Moved on");
    // Windows tells the editor about the lost focus inside this call, so the results can be
    // checked at once.
    host.SetFocus();
    EXPECT_EQ(nullptr, app.GetInplaceEdit());
    EXPECT_EQ(CString(L"Moved on"), app.GetDescription());
    EXPECT_EQ(1, planner.nUpdates);
}

TEST_F(AppointmentEditTest, UnchangedTextIsNotSentToThePlanner)
{
    ASSERT_TRUE(app.BeginInplaceEdit(&host));
    EXPECT_TRUE(TypeAndPress(app, L"Review", VK_RETURN));
    EXPECT_EQ(0, planner.nUpdates);
    // FALSE here shows that Enter had already closed the editor although nothing was stored.
    EXPECT_FALSE(app.EndInplaceEdit(FALSE));
}

TEST_F(AppointmentEditTest, OccurrenceBecomesAnExceptionOnlyWhenThePlannerAccepts)
{
    std::unique_ptr<CZaraAppointment> pMaster(
        NewDailyMaster(At(2024, 3, 1), COleDateTimeSpan(0, 10, 0, 0), COleDateTimeSpan(0, 11, 0, 0), 3));
    const CZaraAppointment& master = *pMaster;

    // A refusal must undo both the new text and the exception mark; acceptance keeps both.
    for (BOOL bAccept : {FALSE, TRUE}) {
        std::unique_ptr<CZaraAppointment> occurrence(CZaraAppointment::CreateRecurrenceClone(&master, At(2024, 3, 2)));
        ASSERT_NE(nullptr, occurrence);
        occurrence->SetDescription(L"Stand-up");
        Layout(*occurrence);
        planner.bAccept = bAccept;
        ASSERT_TRUE(occurrence->BeginInplaceEdit(&host));
        EXPECT_TRUE(TypeAndPress(*occurrence, L"Moved stand-up", VK_RETURN));
        EXPECT_EQ(nullptr, occurrence->GetInplaceEdit());
        EXPECT_EQ(CString(bAccept ? L"Moved stand-up" : L"Stand-up"), occurrence->GetDescription());
        EXPECT_EQ(bAccept, occurrence->IsRecurrenceException());
        EXPECT_EQ(CString(L"Moved stand-up"), planner.strSeen);
        // The occurrence's own start on 2 March, not that of the series on 1 March.
        EXPECT_EQ(At(2024, 3, 2, 10), planner.dtOld);
    }
}

TEST_F(AppointmentEditTest, EditAreaTallerThanARowGetsSeveralLines)
{
    // The edit area must be strictly taller than a row: 20 over 18 gives several lines, 18 over 18
    // just one.
    const struct { int nEditHeight; int nRowHeight; BOOL bPlanner; bool multiLine; } cases[] = {
        {20, 18, TRUE, true},
        {18, 18, TRUE, false},
        {40, 18, FALSE, false},  // not a planner control: always one line
    };
    for (const auto& c : cases) {
        view.nEditHeight = c.nEditHeight;
        planner.nRowHeight = c.nRowHeight;
        planner.hwnd = c.bPlanner ? host.GetSafeHwnd() : nullptr;
        // A changed height reaches the appointment only when it is drawn again.
        Layout(app);
        ASSERT_TRUE(app.BeginInplaceEdit(&host));
        const LONG style = StyleOf(app.GetInplaceEdit());
        EXPECT_EQ(c.multiLine, (style & ES_MULTILINE) != 0) << c.nEditHeight;
        EXPECT_EQ(c.multiLine, (style & ES_AUTOVSCROLL) != 0);
        EXPECT_EQ(!c.multiLine, (style & ES_AUTOHSCROLL) != 0);
        app.DestroyInplaceEdit();
        EXPECT_EQ(nullptr, app.GetInplaceEdit());
    }
    // Without a planner, a change is kept as typed.
    ASSERT_TRUE(app.BeginInplaceEdit(&host));
    // The last case left the fake without a window, so there is nobody to ask and no update is
    // counted.
    EXPECT_TRUE(TypeAndPress(app, L"Kept", VK_TAB));
    EXPECT_EQ(CString(L"Kept"), app.GetDescription());
    EXPECT_EQ(0, planner.nUpdates);
}

TEST_F(AppointmentEditTest, DestroyingTheAppointmentClosesItsEditor)
{
    auto pApp = std::make_unique<CZaraAppointment>();
    pApp->SetInterval(At(2024, 3, 1, 10), At(2024, 3, 1, 11));
    Layout(*pApp);
    ASSERT_TRUE(pApp->BeginInplaceEdit(&host));
    // The handle is copied now because the editor's object cannot be asked once the appointment is
    // gone.
    const HWND hwndEdit = pApp->GetInplaceEdit()->GetSafeHwnd();
    pApp.reset();
    EXPECT_FALSE(::IsWindow(hwndEdit));
    EXPECT_EQ(0, planner.nUpdates);
}
