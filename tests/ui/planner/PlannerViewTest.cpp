// The planner's view base over a planner control: binding, fonts, the
// layout pass and its scroll bars, days and points, the selection and the
// appointments shown, hidden and announced by up and down icons.
#include "CZaraAppointment.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraGlobalData.h"
#include "CZaraPlannerManagerCtrl.h"
#include "PlannerTestSupport.h"
#include "ScopedRestore.h"
#include "TestPlannerCtrl.h"
#include "TestPlannerView.h"
#include "ZaraLookPlannerTable.h"
#include "ZaraPlannerMessages.h"
#include "ZaraPlannerTimeSlotColors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_view_test_unit {

namespace {

// Dates in these tests fall in March 2024, whose 4th is a Monday, and leaving out the time gives
// midnight, so Day(4) is also the first instant of that day.
COleDateTime Day(int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(2024, 3, d, h, mi, s);
}

// The owner: records the planner's messages and may refuse selections.
class OwnerWnd : public CWnd {
public:
    // lParam keeps the appointment's address as a plain number. The tests compare it with known
    // pointers and do not dereference it.
    struct Message {
        UINT nMessage;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Message> messages;
    // Turns down selections while TRUE. It affects only the question sent before a selection, not
    // the report that follows one.
    BOOL bRefuseSelect = FALSE;

    // Answers the two selection messages before CWnd sees them and records them in order of
    // arrival. A nonzero result to the "before" message refuses the selection; the report itself
    // gets 0. Other messages take the normal MFC route.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == DARO_PLANNER_BEFORE_SELECT_APPOINTMENT || message == DARO_PLANNER_SELECT_APPOINTMENT) {
            messages.push_back({message, wParam, lParam});
            return message == DARO_PLANNER_BEFORE_SELECT_APPOINTMENT && bRefuseSelect ? 1 : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Returns a bare pointer and keeps no hold on it, so the caller must place it: the tests give it
// to a storage with Add or wrap it in a unique_ptr.
CZaraAppointment* Make(const COleDateTime& start, const COleDateTime& finish, LPCWSTR lpszText = L"")
{
    auto* pApp = new CZaraAppointment;
    pApp->SetInterval(start, finish);
    pApp->SetDescription(lpszText);
    return pApp;
}

// Supports two ways of testing. Some tests set view->planner by hand and work without a control
// window; others call CreateAndInstall for an active view with real layout, queries and messages.
// bInstalled tells TearDown which of the two happened.
class PlannerViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 10, 10, 500, 400,
                                   nullptr, nullptr));
        // Tests write their flags straight into m_dwDrawFlags. The visual manager must not supply
        // them instead, or those values would have no effect.
        ctrl.m_bDrawFlagsFromVisualManager = FALSE;
        view = new TestPlannerView;
        // Three days from 4 March.
        view->dateStart = Day(4);
        // The end is the last second that belongs to the range, not the following midnight, so 4,
        // 5 and 6 March are shown.
        view->dateEnd = Day(6, 23, 59, 59);
    }
    // The control's window goes before its owner's, and only if a test has not already destroyed
    // it. The view is deleted here only when it was never installed; afterwards it is the
    // control's, and a delete would free it twice. DeleteTempMap drops the temporary CWnd wrappers
    // that MFC made along the way.
    void TearDown() override
    {
        if (ctrl.GetSafeHwnd() != nullptr)
            ctrl.DestroyWindow();
        if (!bInstalled)
            delete view;
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // ASSERT_TRUE leaves this helper when Create fails, before bInstalled is set, so TearDown
    // still deletes the view. Install also activates the view, so storage contents and dates that
    // the first query should see must be set before this call.
    void CreateAndInstall()
    {
        ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 100));
        ctrl.Install(view);
        bInstalled = true;
    }
    CScrollBar* Bar(int nBar) { return ctrl.GetScrollBarCtrl(nBar); }
    // Looks at the bar's own style bit rather than IsWindowVisible, so the state of the parent
    // windows does not matter. A bar that was never created counts as not shown.
    static bool Shown(CWnd* pWnd) { return pWnd != nullptr && (pWnd->GetStyle() & WS_VISIBLE) != 0; }
    // Converts from screen to client coordinates so the result can be compared directly with
    // rectClient and the day rectangles.
    CRect BarRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        ctrl.ScreenToClient(rect);
        return rect;
    }

    OwnerWnd owner;
    TestPlannerCtrl ctrl;
    TestPlannerView* view = nullptr;
    bool bInstalled = false;
};

}  // namespace

TEST_F(PlannerViewTest, SelectionStaysInsideTheShownDays)
{
    // Both ends lie before the range, so both are moved to its first instant and the selection
    // collapses to 4 March, 00:00.
    view->SetSelection(Day(1, 10), Day(2, 11), FALSE);
    EXPECT_EQ(Day(4), view->selStart);
    EXPECT_EQ(Day(4), view->selEnd);
    view->SetSelection(Day(5, 12), Day(9), FALSE);
    EXPECT_EQ(Day(6, 23, 59, 59), view->selEnd);

    // Swapped ends stay swapped and still bound the selection.
    view->SetSelection(Day(5, 11), Day(5, 9), FALSE);
    EXPECT_EQ(Day(5, 11), view->selStart);
    // Membership works on the ordered pair and includes both ends: with 11:00 as start and 9:00 as
    // end, 9:00 and 10:00 are inside and 11:00:01 is outside.
    EXPECT_TRUE(view->IsDateInSelection(Day(5, 10)));
    EXPECT_TRUE(view->IsDateInSelection(Day(5, 9)));
    EXPECT_FALSE(view->IsDateInSelection(Day(5, 11, 0, 1)));

    // Both end days count: 4 to 6 March gives 3, and 4 to 10 March gives 7.
    EXPECT_EQ(3, view->GetViewDuration());
    view->dateEnd = Day(10, 23, 59, 59);
    EXPECT_EQ(7, view->GetViewDuration());
}

TEST_F(PlannerViewTest, DaysUnderPointsAndRectanglesOfDates)
{
    for (int i = 0; i < 3; i++) {
        // Columns run 0..99, 100..199 and 200..299. Because the right edge belongs to the day, the
        // next column starts one pixel further and no point has two owners.
        CRect rect(i * 100, 20, i * 100 + 99, 200);
        view->dayRects.Add(rect);
    }
    // The last two points lie just below the columns and to the right of them. A point on no day
    // gives a default COleDateTime, which callers have to tell apart from a shown date.
    const struct { CPoint pt; COleDateTime expected; } cases[] = {
        {CPoint(0, 20), Day(4)},
        {CPoint(99, 200), Day(4)},  // right and bottom edges belong to the day
        {CPoint(100, 50), Day(5)},
        {CPoint(299, 150), Day(6)},
        {CPoint(150, 201), COleDateTime()},
        {CPoint(350, 50), COleDateTime()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, view->GetDateFromPoint(c.pt)) << c.pt.x << "," << c.pt.y;

    // The time of day is ignored: 13:30 on 5 March is one whole day after the start and gives the
    // second rectangle.
    EXPECT_EQ(CRect(100, 20, 199, 200), view->GetRectFromDate(Day(5, 13, 30)));
    EXPECT_EQ(CRect(200, 20, 299, 200), view->GetRectFromDate(Day(6, 23, 59, 59)));
    EXPECT_TRUE(view->GetRectFromDate(Day(7)).IsRectEmpty());
    // 23:00 on 3 March is one hour before the range. Cut to whole days that difference is 0, which
    // would pass for the first column, so a date before the start has to be rejected as such.
    EXPECT_TRUE(view->GetRectFromDate(Day(3, 23)).IsRectEmpty());
    view->dayRects.RemoveAt(2);  // no longer one rectangle per day
    EXPECT_TRUE(view->GetRectFromDate(Day(5)).IsRectEmpty());
}

TEST_F(PlannerViewTest, CaptionFormatIsTheWidestThatFits)
{
    view->planner = &ctrl;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // Text widths depend on the selected font, so it is chosen before measuring, and the same DC
    // is later passed to AdjustCaptionFormat.
    dc.SelectObject(&g_globalData.m_fontRegular);
    view->captionFormats = {L"dddd d MMMM", L"d MMM", L"d"};
    // One format serves all the days, so the widest of the three captions decides whether it fits.
    int cxWidest = 0;
    for (int i = 0; i < 3; i++) {
        CString text;
        view->FormatDate(Day(4 + i), text, L"dddd d MMMM");
        ASSERT_FALSE(text.IsEmpty());
        cxWidest = std::max(cxWidest, static_cast<int>(dc.GetTextExtent(text).cx));
    }
    // Builds three adjoining columns of the given width and returns the format chosen for them.
    // Each call starts from empty rectangles, because AdjustCaptionFormat reads the widths from
    // dayRects.
    auto layOut = [&](int cxDay) {
        view->dayRects.RemoveAll();
        for (int i = 0; i < 3; i++) {
            CRect rect(i * cxDay, 0, (i + 1) * cxDay, 50);
            view->dayRects.Add(rect);
        }
        view->AdjustCaptionFormat(&dc);
        return view->captionFormat;
    };
    // A caption needs more than 5 pixels beyond its text. If the widest text is 120, a column of
    // 126 takes the long format and one of 125 falls back to the next.
    EXPECT_EQ(CString(L"dddd d MMMM"), layOut(cxWidest + 6));
    EXPECT_EQ(CString(L"d MMM"), layOut(cxWidest + 5));
    EXPECT_EQ(CString(L"d"), layOut(2));  // none fits: the last
    // Wide captions are measured 10/6 wider.
    ctrl.m_dwDrawFlags = CZaraPlannerView::DrawFlagWideCaptions;
    // The same column no longer takes the long format: a text of 120 now counts as 200, far more
    // than the 126 available.
    EXPECT_EQ(CString(L"d MMM"), layOut(cxWidest + 6));

    // One picture is taken without measuring; none leaves the format.
    view->captionFormats = {L"MMMM"};
    EXPECT_EQ(CString(L"MMMM"), layOut(1));
    view->captionFormats.clear();
    EXPECT_EQ(CString(L"MMMM"), layOut(500));
}

TEST_F(PlannerViewTest, DatesAreFormattedByPicture)
{
    view->planner = &ctrl;
    // Starting with text in the string shows that an invalid date empties the output instead of
    // leaving it untouched.
    CString text = L"left over";
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    view->FormatDate(invalid, text, L"d MMMM");
    EXPECT_TRUE(text.IsEmpty());
    view->FormatDate(Day(5), text, L"d");
    EXPECT_EQ(CString(L"5"), text);
    view->FormatDate(Day(5), text, L"MMMM");
    // The month's name depends on the locale, so the expected capitals are made from the view's
    // own first answer instead of a fixed word.
    CString upper = text;
    upper.MakeUpper();
    ctrl.m_dwDrawFlags = CZaraPlannerView::DrawFlagUpperCaptions;
    view->FormatDate(Day(5), text, L"MMMM");
    EXPECT_EQ(upper, text);
}

TEST_F(PlannerViewTest, FontsAndTheirVariants)
{
    view->planner = &ctrl;
    // Without fonts of its own the view takes the global ones.
    EXPECT_EQ(g_globalData.m_fontRegular.GetSafeHandle(), view->GetFont(FALSE, FALSE));
    // The shared vertical font that reads upwards, as the week captions do.
    EXPECT_EQ(g_globalData.m_fontVertCaption.GetSafeHandle(), view->GetVerticalFont());
    LOGFONT lfVertical = {};
    // GetObjectW returns the number of bytes it stored. The full size proves that the handle is a
    // live font before its fields are trusted.
    ASSERT_EQ(static_cast<int>(sizeof(lfVertical)), ::GetObjectW(view->GetVerticalFont(), sizeof(lfVertical), &lfVertical));
    // Escapement is in tenths of a degree counterclockwise, so 900 is a quarter turn with the text
    // running upwards.
    EXPECT_EQ(900, lfVertical.lfEscapement);
    {
        // The flag holds for this block only. The checks further down need it cleared again, since
        // they expect GetFont to ignore the bold request at first.
        const ScopedValue<DWORD> flags(ctrl.m_dwDrawFlags, 0x100000);
        const struct {
            BOOL bBold, bBig;
            const CFont& font;
        } fallbacks[] = {
            {FALSE, FALSE, g_globalData.m_fontRegular},
            {TRUE, FALSE, g_globalData.m_fontBold},
            {FALSE, TRUE, g_globalData.m_fontLarge},
            {TRUE, TRUE, g_globalData.m_fontScaledBold},
        };
        for (const auto& f : fallbacks) {
            // A global font that was never created would have a null handle, and two null handles
            // would compare equal, so existence is checked first.
            ASSERT_NE(nullptr, f.font.GetSafeHandle());
            EXPECT_EQ(f.font.GetSafeHandle(), view->GetFont(f.bBold, f.bBig)) << f.bBold << f.bBig;
        }
        LOGFONT lfBigBold = {};
        ::GetObjectW(view->GetFont(TRUE, TRUE), sizeof(lfBigBold), &lfBigBold);
        EXPECT_EQ(FW_BOLD, lfBigBold.lfWeight) << "a large bold font stays bold without fonts of its own";
    }

    LOGFONT lf = {};
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    wcscpy_s(lf.lfFaceName, L"Tahoma");
    const HFONT hFont = ::CreateFontIndirectW(&lf);
    // SetFont returns the font it replaces. The view had none of its own, so the first call gives
    // null rather than the global font it was falling back on.
    EXPECT_EQ(nullptr, view->SetFont(hFont));
    EXPECT_EQ(hFont, view->GetFont(FALSE, FALSE));
    // Bold only with a bold flag.
    EXPECT_EQ(hFont, view->GetFont(TRUE, FALSE));
    ctrl.m_dwDrawFlags = 0x100000;
    LOGFONT lfOut = {};
    ::GetObjectW(view->GetFont(TRUE, FALSE), sizeof(lfOut), &lfOut);
    EXPECT_EQ(FW_BOLD, lfOut.lfWeight);
    ::GetObjectW(view->GetFont(TRUE, TRUE), sizeof(lfOut), &lfOut);
    EXPECT_EQ(FW_BOLD, lfOut.lfWeight);
    // The view derives its variants from the host's font: a height of -16 becomes -20 for the
    // large ones, whether bold or not. Negative heights measure the characters without internal
    // leading.
    EXPECT_EQ(-20, lfOut.lfHeight);
    ::GetObjectW(view->GetFont(FALSE, TRUE), sizeof(lfOut), &lfOut);
    EXPECT_EQ(FW_NORMAL, lfOut.lfWeight);
    EXPECT_EQ(-20, lfOut.lfHeight);
    ::GetObjectW(view->GetVerticalFont(), sizeof(lfOut), &lfOut);
    EXPECT_EQ(900, lfOut.lfEscapement);
    EXPECT_EQ(900, lfOut.lfOrientation);
    // The previous font is handed back to the caller.
    EXPECT_EQ(hFont, view->SetFont(nullptr));
    ::DeleteObject(hFont);
}

TEST_F(PlannerViewTest, SettingTheSameFontDoesNotLayOutAgain)
{
    CreateAndInstall();
    const HFONT hFont = ::CreateFontW(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    // Installing may already have laid out the appointments, so the counter is read afterwards and
    // only its increase is checked.
    const int nBefore = view->nAdjustAppointments;
    view->SetFont(hFont);
    EXPECT_EQ(nBefore + 1, view->nAdjustAppointments);
    // The same handle comes back as the previous font and the layout is skipped, so the counter
    // stays where the first call left it.
    EXPECT_EQ(hFont, view->SetFont(hFont));
    EXPECT_EQ(nBefore + 1, view->nAdjustAppointments);
    ::DeleteObject(hFont);
}

// The font a host gives the control is the host's: the control's window and
// its views go, the font stays for the host's other windows.
TEST_F(PlannerViewTest, TheHostsFontOutlivesTheControl)
{
    CreateAndInstall();
    const HFONT hFont = ::CreateFontW(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    // The font arrives as a host would send it, as a window message to the control, which must
    // pass it on to the current view.
    ctrl.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    ASSERT_EQ(hFont, view->GetFont(FALSE, FALSE));
    // Destroyed here on purpose, before the font is examined. TearDown finds no window handle and
    // does not destroy it again.
    ctrl.DestroyWindow();

    LOGFONT lf = {};
    // For a deleted font GetObjectW returns 0, so the full size shows that it is still alive. The
    // height confirms that the handle still names the same font.
    EXPECT_EQ(static_cast<int>(sizeof(lf)), ::GetObjectW(hFont, sizeof(lf), &lf));
    EXPECT_EQ(-15, lf.lfHeight);
    ::DeleteObject(hFont);
}

TEST_F(PlannerViewTest, LayoutPlacesRowsDaysAndScrollBars)
{
    // Inactive: nothing happens.
    view->AdjustLayout(FALSE);
    EXPECT_EQ(0, view->rowHeight);

    CreateAndInstall();
    const int cxVert = ::GetSystemMetrics(SM_CXHSCROLL);
    const int cyHorz = ::GetSystemMetrics(SM_CXVSCROLL);
    {
        // Row height follows the bold font, so that one is measured here. With a text height of 13
        // the text needs 17 pixels and the icon's 18 wins; from 15 upwards the text decides.
        CClientDC dc(&ctrl);
        dc.SelectObject(CFont::FromHandle(view->GetFont(TRUE, FALSE)));
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        // Text, clock icons (15) and appointment icons (16) each fit a row.
        EXPECT_EQ(std::max<int>(tm.tmHeight + 4, 16 + 2), view->rowHeight);
    }
    // The days begin 20 pixels down, below the header, while the vertical bar alone uses the full
    // height because there is no header bar yet.
    EXPECT_EQ(CRect(0, 20, 400 - cxVert, 300), view->rectClient);
    ASSERT_EQ(3, view->dayRects.GetSize());
    EXPECT_EQ(0, view->dayRects[0].left);
    ASSERT_TRUE(Shown(Bar(SB_VERT)));
    EXPECT_EQ(CRect(400 - cxVert, 0, 400, 300), BarRect(Bar(SB_VERT)));
    EXPECT_FALSE(Shown(Bar(SB_HORZ)));
    EXPECT_FALSE(Shown(ctrl.GetHeaderScrollBarCtrl(SB_VERT)));

    // A horizontal bar and a header bar share the right edge.
    view->bHorzBar = TRUE;
    view->bHeaderBar = TRUE;
    view->AdjustLayout(FALSE);
    // The horizontal bar takes its height from the bottom of the days: at 17 pixels they end at
    // 283 instead of 300.
    EXPECT_EQ(CRect(0, 20, 400 - cxVert, 300 - cyHorz), view->rectClient);
    EXPECT_EQ(CRect(0, 300 - cyHorz, 400 - cxVert, 300), BarRect(Bar(SB_HORZ)));
    EXPECT_EQ(CRect(400 - cxVert, 0, 400, 20 + cyHorz), BarRect(ctrl.GetHeaderScrollBarCtrl(SB_VERT)));
    EXPECT_EQ(CRect(400 - cxVert, 20, 400, 300 - cyHorz), BarRect(Bar(SB_VERT)));
    EXPECT_TRUE(Shown(Bar(SB_HORZ)));

    // Without scroll bars the days take the whole width.
    ctrl.m_bScrollVisible = FALSE;
    view->AdjustLayout(FALSE);
    // m_bScrollVisible overrides the view's own wishes: bHorzBar and bHeaderBar are still TRUE,
    // yet no bar is shown and their space returns to the days.
    EXPECT_EQ(CRect(0, 20, 400, 300), view->rectClient);
    EXPECT_FALSE(Shown(Bar(SB_VERT)));
    EXPECT_FALSE(Shown(Bar(SB_HORZ)));
    EXPECT_FALSE(Shown(ctrl.GetHeaderScrollBarCtrl(SB_VERT)));

    // The scroll values reach the bars.
    ctrl.m_bScrollVisible = TRUE;
    // The three values have to agree, since Windows limits the position to nMax - nPage + 1. Here
    // that is 47 - 10 + 1 = 38, so 12 arrives unchanged.
    view->vertScrollMax = 47;
    view->vertScrollPage = 10;
    view->vertScrollPos = 12;
    view->AdjustScrollbars();
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    Bar(SB_VERT)->GetScrollInfo(&si);
    EXPECT_EQ(47, si.nMax);
    EXPECT_EQ(10u, si.nPage);
    EXPECT_EQ(12, si.nPos);
}

TEST_F(PlannerViewTest, ActivationQueriesTheShownDays)
{
    CZaraAppointmentBaseStorage* pStorage = ctrl.GetStorage();
    ASSERT_TRUE(pStorage->IsKindOf(RUNTIME_CLASS(CZaraAppointmentStorage)));
    pStorage->Add(Make(Day(3, 10), Day(3, 11), L"before"));
    pStorage->Add(Make(Day(5, 10), Day(5, 11), L"inside"));
    pStorage->Add(Make(Day(6, 22), Day(7, 1), L"into the next"));
    // Set to another day in advance, so that the later SetDate has a selection to replace.
    view->SetSelection(Day(5, 9), Day(5, 10), FALSE);
    CreateAndInstall();
    EXPECT_TRUE(view->IsActive());
    EXPECT_EQ(&ctrl, view->GetPlanner());
    // Overlapping the range is enough. The appointment from 22:00 on 6 March to 1:00 the next day
    // counts, while the one on 3 March ends before the range and is left out.
    ASSERT_EQ(2, ctrl.GetQueryAppointments().GetSize());
    EXPECT_EQ(CString(L"inside"), ctrl.GetQueryAppointments()[0]->GetDescription());

    // A new date queries again and selects the day's start.
    view->dateStart = Day(3);
    view->dateEnd = Day(3, 23, 59, 59);
    // The test has moved the range itself. SetDate cuts 15:30 off to midnight, queries the new
    // range and rebuilds the day rectangles, so a single column remains.
    view->SetDate(Day(3, 15, 30));
    EXPECT_EQ(Day(3), view->date);
    EXPECT_EQ(Day(3), view->selStart);
    EXPECT_EQ(Day(3), view->selEnd);
    ASSERT_EQ(1, ctrl.GetQueryAppointments().GetSize());
    EXPECT_EQ(CString(L"before"), ctrl.GetQueryAppointments()[0]->GetDescription());
    EXPECT_EQ(1, view->dayRects.GetSize());

    view->OnDeactivate(&ctrl);
    EXPECT_FALSE(view->IsActive());
    EXPECT_EQ(nullptr, view->GetPlanner());
}

// A view that stops being the control's current one takes its edit delay
// with it: no timer is left running on the control's window for a view that
// no longer answers it.
TEST_F(PlannerViewTest, DeactivationStopsTheEditDelay)
{
    CreateAndInstall();
    view->StartEditTimer();
    // Without a timer that really started, the checks after deactivation would pass without
    // proving anything.
    ASSERT_NE(0u, view->editTimer);
    view->OnDeactivate(&ctrl);
    EXPECT_EQ(0u, view->editTimer);
    // KillTimer returns FALSE when the window has no timer with that ID. This asks Windows itself,
    // beyond the view's own editTimer field.
    EXPECT_FALSE(::KillTimer(ctrl.GetSafeHwnd(), CZaraPlannerView::EditTimerID)) << "the delay still runs";
}

TEST_F(PlannerViewTest, SelectionOfAppointmentsIsToldToTheOwner)
{
    CZaraAppointmentBaseStorage* pStorage = ctrl.GetStorage();
    for (int h = 9; h < 12; h++)
        pStorage->Add(Make(Day(4, h), Day(4, h + 1)));
    CreateAndInstall();
    const CZaraPlannerManagerCtrl::AppointmentArray& apps = ctrl.GetQueryAppointments();
    ASSERT_EQ(3, apps.GetSize());

    view->SelectAppointment(apps[0], TRUE, FALSE);
    view->SelectAppointment(apps[2], TRUE, FALSE);
    view->SelectAppointment(apps[2], TRUE, FALSE);  // already selected: nothing
    EXPECT_TRUE(apps[2]->IsSelected());
    // Each successful selection sends two messages, the question and then the report. Two
    // selections make four, and the repeated one adds none.
    ASSERT_EQ(4u, owner.messages.size());
    EXPECT_EQ(DARO_PLANNER_BEFORE_SELECT_APPOINTMENT, owner.messages[0].nMessage);
    EXPECT_EQ(DARO_PLANNER_SELECT_APPOINTMENT, owner.messages[1].nMessage);
    EXPECT_EQ(reinterpret_cast<LPARAM>(apps[0]), owner.messages[1].lParam);
    // wParam carries the new state and lParam the appointment.
    EXPECT_EQ(static_cast<WPARAM>(TRUE), owner.messages[1].wParam);

    // The owner may refuse.
    owner.bRefuseSelect = TRUE;
    view->SelectAppointment(apps[1], TRUE, FALSE);
    EXPECT_FALSE(apps[1]->IsSelected());
    EXPECT_EQ(2, view->GetSelectedAppointments()->GetCount());

    // Clearing tells of each, last selected first, without asking.
    owner.messages.clear();
    // bRefuseSelect is still TRUE here, yet both appointments are deselected, because clearing
    // sends no question that could be refused.
    view->ClearAppointmentSelection(FALSE);
    ASSERT_EQ(2u, owner.messages.size());
    EXPECT_EQ(DARO_PLANNER_SELECT_APPOINTMENT, owner.messages[0].nMessage);
    EXPECT_EQ(reinterpret_cast<LPARAM>(apps[2]), owner.messages[0].lParam);
    EXPECT_EQ(static_cast<WPARAM>(FALSE), owner.messages[0].wParam);
    EXPECT_EQ(reinterpret_cast<LPARAM>(apps[0]), owner.messages[1].lParam);
    EXPECT_FALSE(apps[0]->IsSelected());

    // Without notifications nothing is sent.
    owner.messages.clear();
    ctrl.m_bNotifyParent = FALSE;
    // The owner would refuse if asked. With notifications off it is not asked, so the selection
    // goes through.
    owner.bRefuseSelect = TRUE;
    view->SelectAppointment(apps[1], TRUE, FALSE);
    EXPECT_TRUE(apps[1]->IsSelected());
    EXPECT_TRUE(owner.messages.empty());
}

TEST_F(PlannerViewTest, AppointmentsUnderPointsAndTheirVisibility)
{
    CZaraAppointmentBaseStorage* pStorage = ctrl.GetStorage();
    pStorage->Add(Make(Day(4, 9), Day(4, 10), L"top"));
    pStorage->Add(Make(Day(4, 15), Day(4, 16), L"bottom"));
    pStorage->Add(Make(Day(5, 9), Day(5, 10), L"next day"));
    CreateAndInstall();
    const CZaraPlannerManagerCtrl::AppointmentArray& apps = ctrl.GetQueryAppointments();
    ASSERT_EQ(3, apps.GetSize());
    // Laid out by hand: the day's column holds 100 .. 200.
    apps[0]->ResetDraw();
    // Reaches from 80 to 120 across the area's upper edge at 100, as the next one crosses the
    // lower edge at 200. Such partial overlaps are what the last argument of
    // CheckVisibleAppointments decides.
    apps[0]->SetRectDraw(CRect(0, 80, 90, 120), Day(4));
    apps[1]->ResetDraw();
    apps[1]->SetRectDraw(CRect(0, 190, 90, 230), Day(4));
    apps[2]->ResetDraw();
    apps[2]->SetRectDraw(CRect(100, 150, 190, 160), Day(5));
    const CRect rectArea(0, 100, 300, 200);

    // With FALSE any overlap with the area makes an appointment visible. With TRUE it must lie
    // wholly inside, and the marks left by the earlier pass are taken back.
    view->CheckVisibleAppointments(Day(4), rectArea, FALSE);
    EXPECT_TRUE(apps[0]->IsVisibleDraw(Day(4)));
    EXPECT_TRUE(apps[1]->IsVisibleDraw(Day(4)));
    EXPECT_FALSE(apps[2]->IsVisibleDraw(Day(5)));  // another day: not looked at
    view->CheckVisibleAppointments(Day(4), rectArea, TRUE);
    EXPECT_FALSE(apps[0]->IsVisibleDraw(Day(4)));
    EXPECT_FALSE(apps[1]->IsVisibleDraw(Day(4)));
    // A default date stands for no particular day, so appointments of every day are examined. The
    // third one, at 150 to 160, fits completely.
    view->CheckVisibleAppointments(COleDateTime(), rectArea, TRUE);
    EXPECT_TRUE(apps[2]->IsVisibleDraw(Day(5)));

    EXPECT_EQ(apps[2], view->GetAppointmentFromPoint(CPoint(150, 155)));
    // The point lies inside the first appointment's rectangle, but the strict pass has hidden it,
    // and the hit test skips hidden appointments.
    EXPECT_EQ(nullptr, view->GetAppointmentFromPoint(CPoint(50, 100)));  // hidden
    apps[0]->SetVisibleDraw(TRUE, Day(4));
    EXPECT_EQ(apps[0], view->GetAppointmentFromPoint(CPoint(50, 100)));
}

TEST_F(PlannerViewTest, UpAndDownIconsAnnounceHiddenAppointments)
{
    CZaraAppointmentBaseStorage* pStorage = ctrl.GetStorage();
    pStorage->Add(Make(Day(4, 7), Day(4, 8), L"above"));
    pStorage->Add(Make(Day(5, 20), Day(5, 21), L"below"));
    pStorage->Add(Make(Day(6, 12), Day(6, 13), L"shown"));
    CreateAndInstall();
    const CZaraPlannerManagerCtrl::AppointmentArray& apps = ctrl.GetQueryAppointments();
    ASSERT_EQ(3, apps.GetSize());
    view->dayRects.RemoveAll();
    for (int i = 0; i < 3; i++) {
        CRect rect(i * 100, 100, i * 100 + 100, 200);
        view->dayRects.Add(rect);
    }
    // Against columns from 100 to 200, the first appointment ends at 60, above them, the second
    // starts at 250, below them, and the third lies inside at 150 to 170.
    const int tops[] = {40, 250, 150};
    for (INT_PTR i = 0; i < apps.GetSize(); i++) {
        apps[i]->ResetDraw();
        apps[i]->SetRectDraw(CRect(0, tops[i], 90, tops[i] + 20), COleDateTime());
    }
    apps[2]->SetVisibleDraw(TRUE, COleDateTime());

    // A control without images shows no icons.
    ctrl.SetImageSize(0, 0);
    view->CheckUpDownIcons(FALSE);
    EXPECT_TRUE(view->upDownRects.empty());

    ctrl.SetImageSize(16, 16);
    view->CheckUpDownIcons(FALSE);
    ASSERT_EQ(2u, view->upDownRects.size());
    // 0x1 stands for the up icon and 0x2 for the down icon. Each is recorded with the rectangle of
    // the day whose appointment is out of sight; the third day has none and adds no entry.
    EXPECT_EQ(0x1u, view->upDownRects[0].first);
    EXPECT_EQ(view->dayRects[0], view->upDownRects[0].second);
    EXPECT_EQ(0x2u, view->upDownRects[1].first);
    EXPECT_EQ(view->dayRects[1], view->upDownRects[1].second);

    // The recorded icons accumulate over calls, so they are cleared before the next count.
    view->upDownRects.clear();
    view->CheckUpDownIcons(TRUE);
    ASSERT_EQ(2u, view->upDownRects.size());
    EXPECT_EQ(0x2u, view->upDownRects[0].first);
}

TEST_F(PlannerViewTest, SelectionTextAddsTheLastSecondBack)
{
    FakeLocaleScope locale;
    locale.Use24Hour(true);
    // The selection ends at 10:59:59, the last second that belongs to it, and the text must show
    // the full hour, 11:00.
    view->SetSelection(Day(5, 10), Day(5, 10, 59, 59), FALSE);
    const CString text = view->GetSelectionText();
    EXPECT_EQ(CString(L"10:00 - 11:00"), text.Right(13)) << CStringA(text).GetString();
    // "Mar" starts at the last M of the text, so the month appears once, although the selection
    // has two ends on the same day.
    EXPECT_EQ(text.Find(L"Mar"), text.ReverseFind(L'M'));  // one date only
    view->SetSelection(Day(5, 10, 59, 59), Day(5, 10), FALSE);
    EXPECT_EQ(text, view->GetSelectionText());
}

TEST_F(PlannerViewTest, SmallAnswersOfTheBase)
{
    view->planner = &ctrl;
    ZARA_PLANNER_TIMESLOT_COLORS colors;
    colors.clrWorking = RGB(1, 2, 3);
    colors.clrNonWorking = RGB(4, 5, 6);
    // Every field starts with a value other than the expected one, so the checks show that
    // GetTimeSlotColors resets each of them rather than leaving it alone.
    colors.strText = L"left from the last answer";
    colors.clrText = RGB(7, 8, 9);
    colors.rectMargins = CRect(0, 0, 0, 0);
    EXPECT_EQ(0, view->GetTimeSlotColors(0, Day(4, 9), Day(4, 10), &colors));
    EXPECT_EQ(CLR_DEFAULT, colors.clrWorking);
    EXPECT_EQ(CLR_DEFAULT, colors.clrNonWorking);
    EXPECT_TRUE(colors.strText.IsEmpty());
    EXPECT_EQ(CLR_DEFAULT, colors.clrText);
    EXPECT_EQ(CRect(4, 4, 4, 4), colors.rectMargins);
    EXPECT_EQ(view, colors.pView);

    // Capture positions.
    view->captureStartDate = Day(4, 9);
    view->captureDate = Day(4, 9);
    EXPECT_TRUE(view->IsCaptureDateUnchanged());
    EXPECT_TRUE(view->IsCaptureAtStart());
    // Only the area changes; the dates still match. IsCaptureAtStart therefore looks at more than
    // the date.
    view->captureArea = CZaraPlannerView::HitAllDayArea;
    EXPECT_FALSE(view->IsCaptureAtStart());
    view->captureDate.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(view->IsCaptureDateUnchanged());

    view->dragStorage = new CZaraAppointmentStorage;
    // A null entry shows that ClearDragStorage empties the list without needing real appointments
    // in it.
    view->dragAppointments.Add(nullptr);
    view->ClearDragStorage();
    EXPECT_EQ(nullptr, view->dragStorage);
    EXPECT_EQ(0, view->dragAppointments.GetSize());

    ctrl.m_dwDrawFlags = CZaraPlannerView::DrawFlagLarge;
    view->rowHeight = 17;
    // The enlargement is applied by the getter: a stored height of 17 is reported as 21.
    EXPECT_EQ(21, view->GetRowHeight());
    EXPECT_EQ(1, view->GetSortMode());
    EXPECT_TRUE(view->HasScrollBar(SB_VERT));
    EXPECT_EQ(COleDateTimeSpan(1, 0, 0, 0), view->GetMinimumSpan());
}

TEST_F(PlannerViewTest, DraggedCopiesCountUnlessAnOwnMoveRestsWhereItBegan)
{
    CZaraAppointmentBaseStorage* pStorage = ctrl.GetStorage();
    pStorage->Add(Make(Day(4, 20), Day(4, 21), L"moved away"));
    CreateAndInstall();
    ctrl.SetImageSize(16, 16);
    CZaraAppointment* pQueried = ctrl.GetQueryAppointments()[0];
    // The original is selected because selection is what links it to the dragged copy in the icon
    // check below.
    view->SelectAppointment(pQueried, TRUE, FALSE);
    // The test owns the copy, and dragAppointments merely borrows its address.
    std::unique_ptr<CZaraAppointment> copy(Make(Day(4, 7), Day(4, 8), L"copy"));
    view->dragAppointments.Add(copy.get());
    view->dayRects.RemoveAll();
    CRect rectDay(0, 100, 100, 200);
    view->dayRects.Add(rectDay);
    copy->ResetDraw();
    copy->SetRectDraw(CRect(0, 40, 90, 60), COleDateTime());
    pQueried->ResetDraw();
    pQueried->SetRectDraw(CRect(0, 250, 90, 270), COleDateTime());

    // An own move still where it began: the copy is left alone.
    ctrl.SetDragState(TRUE, DROPEFFECT_MOVE);
    // The area covers both rectangles, so position cannot explain a hidden copy. The capture dates
    // have not been moved apart, which makes this a move resting where it began.
    view->CheckVisibleAppointments(COleDateTime(), CRect(0, 0, 100, 300), FALSE);
    EXPECT_FALSE(copy->IsVisibleDraw(COleDateTime()));
    EXPECT_TRUE(pQueried->IsVisibleDraw(COleDateTime()));

    // Copying, or moved elsewhere: the copy counts.
    ctrl.SetDragState(TRUE, DROPEFFECT_COPY);
    view->CheckVisibleAppointments(COleDateTime(), CRect(0, 0, 100, 300), FALSE);
    EXPECT_TRUE(copy->IsVisibleDraw(COleDateTime()));

    // Moved elsewhere: the hidden copy raises the up icon and the selected
    // original it stands for raises nothing.
    copy->SetVisibleDraw(FALSE, COleDateTime());
    pQueried->SetVisibleDraw(FALSE, COleDateTime());
    ctrl.SetDragState(TRUE, DROPEFFECT_MOVE);
    // Differs from the capture's start date now, so the move counts as having gone elsewhere.
    view->captureDate = Day(5);
    view->CheckUpDownIcons(FALSE);
    ASSERT_EQ(1u, view->upDownRects.size());
    EXPECT_EQ(0x1u, view->upDownRects[0].first);
    view->upDownRects.clear();
    ctrl.SetDragState(TRUE, DROPEFFECT_COPY);
    view->CheckUpDownIcons(FALSE);
    ASSERT_EQ(1u, view->upDownRects.size());
    // When copying, the original stays and counts as well. It lies below the day and the copy
    // above, so one entry carries both flags: 0x1 | 0x2 = 0x3.
    EXPECT_EQ(0x3u, view->upDownRects[0].first);
    // The copy is freed when the test body ends, before TearDown destroys the view, so the
    // borrowed pointer has to leave the list first.
    view->dragAppointments.RemoveAll();
}

TEST_F(PlannerViewTest, LooksReadThePlannersColoursAndStyle)
{
    const zara::LookPlannerTable& table = zara::LookPlanner();
    // The looks reach the planner through a table of function pointers, so each entry is checked
    // before it is called.
    ASSERT_NE(nullptr, table.pfnGetAppointmentBackColor);
    ASSERT_NE(nullptr, table.pfnGetPlannerColors);
    CZaraAppointment app;
    EXPECT_EQ(CLR_DEFAULT, table.pfnGetAppointmentBackColor(&app));
    app.SetBackgroundColor(RGB(10, 20, 30));
    EXPECT_EQ(RGB(10, 20, 30), table.pfnGetAppointmentBackColor(&app));

    zara::LookPlannerColors colors;
    // -1 serves as a mark: it must survive the call without a planner and be overwritten by the
    // one with a planner.
    colors.nDrawingStyle = -1;
    table.pfnGetPlannerColors(view, colors);  // no planner: unchanged
    EXPECT_EQ(-1, colors.nDrawingStyle);
    view->planner = &ctrl;
    table.pfnGetPlannerColors(view, colors);
    EXPECT_EQ(DARO_PLANNER_TYPE_DAY, colors.nDrawingStyle);
    // This is the value of CLR_DEFAULT, meaning that no colour of its own has been set.
    EXPECT_EQ(0xFF000000u, colors.clrAppointment);
}

// The looks read the drawing flags of the view's planner, its own ones too.
TEST_F(PlannerViewTest, LooksReadTheDrawingFlagsOfTheViewsPlanner)
{
    const auto pfnFlags = zara::LookPlanner().pfnViewDrawFlags;
    ASSERT_NE(nullptr, pfnFlags);
    view->planner = &ctrl;
    ctrl.m_bDrawFlagsFromVisualManager = FALSE;
    // The two values share no bit, so neither a fixed answer nor one left from the first round
    // could pass both.
    for (DWORD dwFlags : {0x8004u, 0x20u}) {
        ctrl.m_dwDrawFlags = dwFlags;
        EXPECT_EQ(dwFlags, pfnFlags(view));
    }
}

}  // namespace planner_view_test_unit
