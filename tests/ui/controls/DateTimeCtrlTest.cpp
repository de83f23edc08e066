// The date-time control: its parts in the locale's order with their
// separators, the month format from the short date, the value with and
// without its check box, the mouse, the drop-down calendar's pick, drawing
// into a DIB section, and editing from the keyboard, the wheel and the spin.

#include <gtest/gtest.h>

#include "CZaraCalendar.h"
#include "CZaraDateTimeCtrl.h"
#include "CZaraGlobalData.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"

#include <map>

namespace {

// The locale the control reads.
std::map<LCTYPE, CString> g_locale;

int FakeLocaleInfo(LCTYPE lcType, LPWSTR lpszData, int cchData)
{
    auto it = g_locale.find(lcType);
    const CString str = it != g_locale.end() ? it->second : CString();
    wcsncpy(lpszData, str, cchData - 1);
    lpszData[cchData - 1] = 0;
    return str.GetLength() + 1;
}

class TestDateTimeCtrl : public CZaraDateTimeCtrl {
public:
    using CZaraDateTimeCtrl::DrawItem;
    void Focus(BOOL bFocused) { m_bIsFocused = bFocused; }
};

class DateTimeFixture : public ControlsHostFixture {
protected:
    void SetUp() override
    {
        ControlsHostFixture::SetUp();
        m_pfnSaved = CZaraDateTimeCtrl::s_pfnGetLocaleInfo;
        CZaraDateTimeCtrl::s_pfnGetLocaleInfo = FakeLocaleInfo;
        g_locale = {{LOCALE_IDATE, L"1"},     {LOCALE_SDATE, L"."},  {LOCALE_STIME, L":"}, {LOCALE_ITIME, L"1"},
                    {LOCALE_S1159, L"am"},    {LOCALE_S2359, L"pm"}, {LOCALE_SSHORTDATE, L"dd.MM.yyyy"}};
    }
    void TearDown() override
    {
        if (ctrl.GetSafeHwnd() != nullptr)
            ctrl.DestroyWindow();
        CZaraDateTimeCtrl::s_pfnGetLocaleInfo = m_pfnSaved;
        ControlsHostFixture::TearDown();
    }
    // A numeric-month control with the check box, the value given; no
    // seconds, hours by the locale.
    void Create(const COleDateTime& value, DWORD dwState = 0xDF,
                BOOL bAutoResize = TRUE)
    {
        ctrl.m_monthFormat = 2;
        ctrl.SetAutoResize(bAutoResize);
        ASSERT_TRUE(ctrl.Create(L"", WS_CHILD | WS_VISIBLE | BS_NOTIFY, CRect(10, 10, 300, 40), &host, 77));
        ctrl.SetState(dwState, 0x1BF);
        ctrl.SetDate(value);
        host.clicks.clear();
    }
    // Selects the part of a type.
    void Select(int nType)
    {
        for (int i = 0; i < ctrl.GetPartCount(); i++)
            if (ctrl.GetPartType(i) == nType) {
                const CPoint pt = ctrl.GetPartRect(i).CenterPoint();
                ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
                ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
                ASSERT_EQ(nType, ctrl.GetSelectedPartType());
                host.clicks.clear();
                return;
            }
        FAIL() << "no part " << nType;
    }
    void Key(UINT vk) { ctrl.SendMessage(WM_KEYDOWN, vk, 0); }
    std::vector<int> Types()
    {
        std::vector<int> types;
        for (int i = 0; i < ctrl.GetPartCount(); i++)
            types.push_back(ctrl.GetPartType(i));
        return types;
    }

    TestDateTimeCtrl ctrl;
    CZaraDateTimeCtrl::PFNGETLOCALEINFO m_pfnSaved = nullptr;
};

using DT = CZaraDateTimeCtrl;

}  // namespace

TEST_F(DateTimeFixture, PartsFollowTheLocalesOrderAndSeparatorsOnlyJoinLikeParts)
{
    struct Case {
        LPCWSTR order, time;
        std::vector<int> types;
        LPCWSTR text;
    };
    const Case cases[] = {
        {L"1", L"1", {DT::PartCheck, DT::PartDay, DT::PartMonth, DT::PartYear, DT::PartHour, DT::PartMinute},
         L"05.03.2026 14:07"},
        {L"2", L"1", {DT::PartCheck, DT::PartYear, DT::PartMonth, DT::PartDay, DT::PartHour, DT::PartMinute},
         L"2026.03.05 14:07"},
        {L"0",
         L"0",
         {DT::PartCheck, DT::PartMonth, DT::PartDay, DT::PartYear, DT::PartHour, DT::PartMinute, DT::PartAmPm},
         L"03.05.2026 02:07 PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.order).GetString());
        g_locale[LOCALE_IDATE] = c.order;
        g_locale[LOCALE_ITIME] = c.time;
        Create(COleDateTime(2026, 3, 5, 14, 7, 9));
        EXPECT_EQ(c.types, Types());
        EXPECT_STREQ(c.text, ctrl.FormatValue());
        // The parts stand left to right after the check box.
        for (int i = 2; i < ctrl.GetPartCount(); i++)
            EXPECT_GT(ctrl.GetPartRect(i).left, ctrl.GetPartRect(i - 1).right - 1);
        EXPECT_GT(ctrl.GetPartRect(1).left, ctrl.GetCheckBoxRect().right);
        ctrl.DestroyWindow();
    }
    // With seconds; the date order field overrides the locale's.
    ctrl.m_iDateOrder = 2;
    g_locale[LOCALE_ITIME] = L"1";
    Create(COleDateTime(2026, 3, 5, 4, 7, 9), 0x1FF & ~DT::Hours24);
    EXPECT_STREQ(L"2026.03.05 04:07:09", ctrl.FormatValue());
}

TEST_F(DateTimeFixture, TheMonthFormatComesFromTheShortDateWhenAsked)
{
    const struct {
        LPCWSTR shortDate;
        int format;
    } cases[] = {{L"d MMMM yyyy", 1}, {L"dd-mmm-yy", 0}, {L"d/M/yyyy", 2}, {L"dd.MM.yyyy", 2}};
    for (const auto& c : cases) {
        g_locale[LOCALE_SSHORTDATE] = c.shortDate;
        TestDateTimeCtrl dt;
        dt.m_monthFormat = -1;
        ASSERT_TRUE(dt.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), &host, 78));
        EXPECT_EQ(c.format, dt.m_monthFormat) << CStringA(c.shortDate).GetString();
        dt.DestroyWindow();
    }
}

// A border takes a pixel on every side beyond the system's own frame.
TEST_F(DateTimeFixture, ABorderedControlsClientAreaLosesTheFrameAndOnePixel)
{
    struct Case {
        DWORD dwStyle;
        int nInset;
    };
    const Case cases[] = {{0, 0}, {WS_BORDER, 1 + ::GetSystemMetrics(SM_CXBORDER)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwStyle);
        CZaraDateTimeCtrl dt;
        ASSERT_TRUE(dt.Create(L"", WS_CHILD | WS_VISIBLE | c.dwStyle, CRect(0, 0, 200, 30), &host, 78));
        CRect rectWindow, rectClient;
        dt.GetWindowRect(rectWindow);
        dt.GetClientRect(rectClient);
        EXPECT_EQ(rectWindow.Width() - 2 * c.nInset, rectClient.Width());
        EXPECT_EQ(rectWindow.Height() - 2 * c.nInset, rectClient.Height());
        dt.DestroyWindow();
    }
}

TEST_F(DateTimeFixture, TheValueIsZeroWhileUncheckedAndTakesOnlyTheShownParts)
{
    Create(COleDateTime(2026, 3, 5, 14, 7, 9));
    EXPECT_TRUE(ctrl.IsChecked());
    EXPECT_EQ((DATE)COleDateTime(2026, 3, 5, 14, 7, 0), ctrl.GetDate());  // no seconds shown
    ctrl.SetDate(0);
    EXPECT_FALSE(ctrl.IsChecked());
    EXPECT_EQ(0.0, ctrl.GetDate());
    EXPECT_FALSE(ctrl.GetSpin().IsWindowEnabled());
    ctrl.SetDate(COleDateTime(2026, 3, 5, 14, 7, 9));
    EXPECT_TRUE(ctrl.IsChecked());
    EXPECT_TRUE(ctrl.GetSpin().IsWindowEnabled());
    EXPECT_TRUE(host.clicks.empty());

    // The date alone: midnight; the time alone: today.
    ctrl.SetState(DT::ShowDate, DT::ShowDate | DT::ShowTime);
    EXPECT_EQ((DATE)COleDateTime(2026, 3, 5, 0, 0, 0), ctrl.GetDate());
    ctrl.SetState(DT::ShowTime, DT::ShowDate | DT::ShowTime);
    const COleDateTime today = COleDateTime::GetCurrentTime();
    EXPECT_EQ((DATE)COleDateTime(today.GetYear(), today.GetMonth(), today.GetDay(), 14, 7, 0), ctrl.GetDate());
    EXPECT_EQ(std::vector<int>({DT::PartCheck, DT::PartHour, DT::PartMinute}), Types());
    EXPECT_TRUE(ctrl.GetDropDownRect().IsRectEmpty());
}

TEST_F(DateTimeFixture, ClicksSelectTheRightPartAndTheCheckBoxTogglesTheValue)
{
    Create(COleDateTime(2026, 3, 5, 14, 7, 9));
    // Between day and month: the month.
    const CRect rectDay = ctrl.GetPartRect(1);
    const CRect rectMonth = ctrl.GetPartRect(2);
    ASSERT_LT(rectDay.right, rectMonth.left);
    ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rectDay.right, rectDay.CenterPoint().y));
    EXPECT_EQ(2, ctrl.GetSelectedPart());
    EXPECT_EQ(DT::PartMonth, ctrl.GetSelectedPartType());
    // Right of the last part: nothing is selected.
    const CRect rectLast = ctrl.GetPartRect(ctrl.GetPartCount() - 1);
    ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ctrl.GetTextRect().right, rectLast.CenterPoint().y));
    EXPECT_EQ(2, ctrl.GetSelectedPart());
    // A double click selects like a click and leaves no capture behind.
    ctrl.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rectDay.CenterPoint().x, rectDay.CenterPoint().y));
    EXPECT_EQ(1, ctrl.GetSelectedPart());
    EXPECT_NE(ctrl.GetSafeHwnd(), ::GetCapture());

    // The check box: unticked, only it can be selected; each toggle is told.
    const CPoint ptCheck = ctrl.GetCheckBoxRect().CenterPoint();
    ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptCheck.x, ptCheck.y));
    EXPECT_FALSE(ctrl.IsChecked());
    EXPECT_EQ(0.0, ctrl.GetDate());
    ASSERT_EQ(1u, host.clicks.size());
    EXPECT_EQ(77, host.clicks[0]);
    ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rectDay.CenterPoint().x, rectDay.CenterPoint().y));
    EXPECT_EQ(0, ctrl.GetSelectedPart());
    Key(VK_SPACE);
    EXPECT_TRUE(ctrl.IsChecked());
    EXPECT_EQ(2u, host.clicks.size());
    EXPECT_EQ((DATE)COleDateTime(2026, 3, 5, 14, 7, 0), ctrl.GetDate());
}

TEST_F(DateTimeFixture, TheCalendarsPickKeepsTheTimeAndACancelChangesNothing)
{
    Create(COleDateTime(2026, 3, 5, 14, 7, 0));
    const CPoint ptDrop = ctrl.GetDropDownRect().CenterPoint();
    ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDrop.x, ptDrop.y));
    ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptDrop.x, ptDrop.y));
    ASSERT_TRUE(ctrl.IsDropDownShown());
    CZaraCalendar* pCalendar = ctrl.GetCalendar();
    const HWND hwndCalendar = pCalendar->GetSafeHwnd();
    ASSERT_NE(nullptr, hwndCalendar);
    EXPECT_EQ((DATE)COleDateTime(2026, 3, 5, 0, 0, 0), (DATE)pCalendar->GetDate());

    pCalendar->OnDatePicked(COleDateTime(2027, 1, 9, 0, 0, 0));
    Pump();
    EXPECT_FALSE(ctrl.IsDropDownShown());
    EXPECT_FALSE(::IsWindow(hwndCalendar));
    EXPECT_EQ((DATE)COleDateTime(2027, 1, 9, 14, 7, 0), ctrl.GetDate());
    EXPECT_EQ(1u, host.clicks.size());

    ctrl.ToggleCalendar();
    ASSERT_TRUE(ctrl.IsDropDownShown());
    ctrl.GetCalendar()->OnDatePicked(COleDateTime());
    EXPECT_FALSE(ctrl.IsDropDownShown());
    EXPECT_EQ((DATE)COleDateTime(2027, 1, 9, 14, 7, 0), ctrl.GetDate());
    EXPECT_EQ(1u, host.clicks.size());
}

// The drop-down sits right-aligned under its control and writes in the
// control's font; without one, in the library's regular font.
TEST_F(DateTimeFixture, TheDropDownSitsUnderItsControlInTheControlsFont)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(140, L"Arial"));
    struct Case {
        const char* name;
        CFont* pFont;
        HFONT hExpected;
    };
    const Case cases[] = {
        {"own font", &font, (HFONT)font.GetSafeHandle()},
        {"no font", nullptr, (HFONT)g_globalData.m_fontRegular.GetSafeHandle()},
    };
    // Away from the screen's left edge: a drop-down wider than its control
    // stays inside the work area and would move right there.
    host.SetWindowPos(nullptr, 400, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Create(COleDateTime(2026, 3, 5, 14, 7, 0));
        if (c.pFont != nullptr)
            ctrl.SetFont(c.pFont);
        ctrl.ToggleCalendar();
        ASSERT_TRUE(ctrl.IsDropDownShown());
        CZaraCalendar* pCalendar = ctrl.GetCalendar();
        EXPECT_EQ(c.hExpected, (HFONT)pCalendar->SendMessage(WM_GETFONT));
        CRect rectCtrl, rectCalendar;
        ctrl.GetWindowRect(rectCtrl);
        pCalendar->GetWindowRect(rectCalendar);
        EXPECT_EQ(rectCtrl.right, rectCalendar.right);
        EXPECT_EQ(rectCtrl.bottom, rectCalendar.top);
        EXPECT_GT(rectCalendar.Width(), 0);
        ctrl.ToggleCalendar();
        Pump();
        ctrl.DestroyWindow();
    }
}

// A control destroyed with its drop-down open closes the drop-down without
// taking the focus on its way out: the focus is left on a window that lives.
TEST_F(DateTimeFixture, DestroyedWithItsCalendarOpenItLeavesTheFocusToALivingWindow)
{
    Create(COleDateTime(2026, 3, 5, 14, 7, 0));
    const HWND hwndOther = MakeChild(L"EDIT", L"", WS_BORDER, CRect(10, 60, 200, 90), 79);
    ASSERT_NE(nullptr, hwndOther);
    ::SetFocus(hwndOther);
    ctrl.ToggleCalendar();
    ASSERT_TRUE(ctrl.IsDropDownShown());
    const HWND hwndCalendar = ctrl.GetCalendar()->GetSafeHwnd();
    ctrl.DestroyWindow();
    Pump();
    EXPECT_FALSE(::IsWindow(hwndCalendar));
    const HWND hwndFocus = ::GetFocus();
    EXPECT_NE(nullptr, hwndFocus) << "the focus was lost";
    EXPECT_TRUE(::IsWindow(hwndFocus));
    ::DestroyWindow(hwndOther);
}

// A drop-down calendar takes a press at once: on itself it goes straight to
// its own press handling (here the next-month arrow), on its Today button to
// the button; a calendar that no date-time control opened lets it pass.
TEST_F(DateTimeFixture, ADropDownCalendarTakesItsPressesAtOnce)
{
    Create(COleDateTime(2026, 3, 5, 14, 7, 0));
    ctrl.ToggleCalendar();
    ASSERT_TRUE(ctrl.IsDropDownShown());
    CZaraCalendar* pDropDown = ctrl.GetCalendar();
    EXPECT_EQ(&ctrl, pDropDown->GetOwnerDateTime());

    CZaraCalendar child;
    ASSERT_TRUE(child.Create(WS_CHILD | WS_VISIBLE, CRect(10, 50, 250, 250), &host, 78));
    child.SetDate(COleDateTime(2026, 3, 5, 0, 0, 0));
    EXPECT_EQ(nullptr, child.GetOwnerDateTime());

    struct Case {
        const char* name;
        CZaraCalendar* pCalendar;
        BOOL bTaken;
        int nMonthAfter;
    };
    for (const Case& c : {Case{"drop-down", pDropDown, TRUE, 4}, Case{"child", &child, FALSE, 3}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(3, c.pCalendar->GetFirstMonth());
        const CPoint pt = c.pCalendar->GetNextArrowRect().CenterPoint();
        MSG msg = {c.pCalendar->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)};
        EXPECT_EQ(c.bTaken, c.pCalendar->PreTranslateMessage(&msg));
        EXPECT_EQ(c.nMonthAfter, c.pCalendar->GetFirstMonth());
        c.pCalendar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }

    // The Today button of the drop-down is pressed by the message it was sent.
    CZaraButton& today = pDropDown->GetTodayButton();
    ASSERT_NE(nullptr, today.GetSafeHwnd());
    MSG press = {today.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3)};
    EXPECT_TRUE(pDropDown->PreTranslateMessage(&press));
    EXPECT_EQ(today.GetSafeHwnd(), ::GetCapture());
    ::ReleaseCapture();
    child.DestroyWindow();
}

TEST_F(DateTimeFixture, TheFocusedPartIsDrawnSelectedAndAnUncheckedValueGrey)
{
    Create(COleDateTime(2026, 3, 5, 14, 7, 0), 0x1FF & ~DT::Hours24, FALSE);
    ctrl.SetBackgroundColor(RGB(250, 250, 210), FALSE);
    CRect rectClient;
    ctrl.GetClientRect(rectClient);
    auto draw = [&](DibCanvas& canvas) {
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_BUTTON;
        dis.hwndItem = ctrl.GetSafeHwnd();
        dis.hDC = canvas.DC().GetSafeHdc();
        dis.rcItem = rectClient;
        ctrl.DrawItem(&dis);
    };
    auto count = [&](DibCanvas& canvas, const CRect& rect, COLORREF clr) {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                n += canvas.Pixel(x, y) == clr;
        return n;
    };
    const COLORREF clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const CRect rectDay = ctrl.GetPartRect(1);
    const CRect rectYear = ctrl.GetPartRect(3);

    ctrl.Focus(TRUE);
    DibCanvas focused(rectClient.Width(), rectClient.Height());
    draw(focused);
    EXPECT_GT(count(focused, rectDay, clrHighlight), rectDay.Height());
    EXPECT_EQ(0, count(focused, rectYear, clrHighlight));
    EXPECT_EQ(RGB(250, 250, 210), focused.Pixel(rectYear.right + 1, rectClient.top + 1));
    EXPECT_GT(count(focused, rectYear, ::GetSysColor(COLOR_WINDOWTEXT)), 0);

    ctrl.SetDate(0);
    DibCanvas unchecked(rectClient.Width(), rectClient.Height());
    draw(unchecked);
    EXPECT_EQ(0, count(unchecked, rectDay, clrHighlight));
    EXPECT_GT(count(unchecked, rectYear, ::GetSysColor(COLOR_GRAYTEXT)), 0);
    ctrl.Focus(FALSE);
}

TEST_F(DateTimeFixture, StepsWrapClampTheDayAndStayInsideTheRange)
{
    struct Case {
        const char* name;
        COleDateTime from;
        int nType, nDelta;
        COleDateTime to;
    };
    const Case cases[] = {
        {"31 January, month up", COleDateTime(2026, 1, 31, 0, 0, 0), DT::PartMonth, 1, COleDateTime(2026, 2, 28, 0, 0, 0)},
        {"leap year", COleDateTime(2024, 1, 31, 0, 0, 0), DT::PartMonth, 1, COleDateTime(2024, 2, 29, 0, 0, 0)},
        {"last day stays last", COleDateTime(2026, 2, 28, 0, 0, 0), DT::PartMonth, 1, COleDateTime(2026, 3, 31, 0, 0, 0)},
        {"29 February, year up", COleDateTime(2024, 2, 29, 0, 0, 0), DT::PartYear, 1, COleDateTime(2025, 2, 28, 0, 0, 0)},
        {"year 9998 up", COleDateTime(9998, 5, 5, 0, 0, 0), DT::PartYear, 1, COleDateTime(9998, 5, 5, 0, 0, 0)},
        {"year 100 down", COleDateTime(100, 5, 5, 0, 0, 0), DT::PartYear, -1, COleDateTime(100, 5, 5, 0, 0, 0)},
        {"day 1 down", COleDateTime(2026, 4, 1, 0, 0, 0), DT::PartDay, -1, COleDateTime(2026, 4, 30, 0, 0, 0)},
        {"hour 0 down", COleDateTime(2026, 4, 1, 0, 0, 0), DT::PartHour, -1, COleDateTime(2026, 4, 1, 23, 0, 0)},
        {"hour 1 down by 3", COleDateTime(2026, 4, 1, 1, 0, 0), DT::PartHour, -3, COleDateTime(2026, 4, 1, 23, 0, 0)},
        {"minute 59 up", COleDateTime(2026, 4, 1, 3, 59, 0), DT::PartMinute, 1, COleDateTime(2026, 4, 1, 3, 0, 0)},
    };
    g_locale[LOCALE_ITIME] = L"1";
    Create(COleDateTime(2026, 1, 1, 0, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl.SetDate(c.from);
        Select(c.nType);
        ctrl.StepPart(c.nDelta);
        EXPECT_EQ((DATE)c.to, (DATE)ctrl.GetValue());
        EXPECT_EQ(c.from == c.to ? 0u : 1u, host.clicks.size());
    }
    // Bounded by the maximum; the minimum leaves an equal value alone.
    ctrl.SetMaxDate(COleDateTime(2030, 6, 30, 0, 0, 0));
    ctrl.SetMinDate(COleDateTime(2020, 1, 10, 0, 0, 0));
    ctrl.SetDate(COleDateTime(2030, 5, 15, 0, 0, 0));
    Select(DT::PartYear);
    Key(VK_UP);
    EXPECT_EQ((DATE)COleDateTime(2030, 6, 30, 0, 0, 0), (DATE)ctrl.GetValue());
    ctrl.SetDate(COleDateTime(2020, 1, 10, 0, 0, 0));
    Select(DT::PartDay);
    Key(VK_DOWN);
    EXPECT_EQ((DATE)COleDateTime(2020, 1, 10, 0, 0, 0), (DATE)ctrl.GetValue());
    EXPECT_TRUE(host.clicks.empty());
    // Home and End; the wheel away from the user steps down.
    ctrl.SetDate(COleDateTime(2020, 2, 10, 0, 0, 0));
    Key(VK_END);
    EXPECT_EQ(29, ctrl.GetValue().GetDay());
    Key(VK_HOME);
    EXPECT_EQ(1, ctrl.GetValue().GetDay());
    ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(SHORT)(-2 * WHEEL_DELTA)), 0);
    EXPECT_EQ(3, ctrl.GetValue().GetDay());
    ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(2, ctrl.GetValue().GetDay());
}

TEST_F(DateTimeFixture, AmPmStepsByTwelveHoursAndFollowsItsLetters)
{
    g_locale[LOCALE_ITIME] = L"0";
    Create(COleDateTime(2026, 4, 1, 9, 0, 0));
    Select(DT::PartAmPm);
    Key(VK_SPACE);
    EXPECT_EQ(21, ctrl.GetValue().GetHour());
    Key(L'A');
    EXPECT_EQ(9, ctrl.GetValue().GetHour());
    Key(L'A');
    EXPECT_EQ(9, ctrl.GetValue().GetHour());
    EXPECT_EQ(2u, host.clicks.size());
    Key(L'P');
    EXPECT_EQ(21, ctrl.GetValue().GetHour());
    // Typing 2 into the afternoon's hour keeps the afternoon and moves on.
    ctrl.SetDate(COleDateTime(2026, 4, 1, 15, 0, 0));
    Select(DT::PartHour);
    Key(L'2');
    EXPECT_EQ(14, ctrl.GetValue().GetHour());
    EXPECT_EQ(DT::PartMinute, ctrl.GetSelectedPartType());
}

TEST_F(DateTimeFixture, DigitsFillAPartAndMoveOnOnceItIsComplete)
{
    g_locale[LOCALE_ITIME] = L"1";
    Create(COleDateTime(2026, 1, 20, 0, 0, 0));
    // Month: 1 then 2 gives December and moves on; 3 gives March at once.
    Select(DT::PartMonth);
    Key(L'1');
    EXPECT_EQ(1, ctrl.GetValue().GetMonth());
    EXPECT_EQ(DT::PartMonth, ctrl.GetSelectedPartType());
    Key(L'2');
    EXPECT_EQ(12, ctrl.GetValue().GetMonth());
    EXPECT_EQ(DT::PartYear, ctrl.GetSelectedPartType());
    Select(DT::PartMonth);
    Key(VK_NUMPAD3);
    EXPECT_EQ(3, ctrl.GetValue().GetMonth());
    EXPECT_EQ(DT::PartYear, ctrl.GetSelectedPartType());
    // Day: 3 then 5 is refused and 3 stays pending; then 1 gives 31.
    Select(DT::PartDay);
    Key(L'3');
    Key(L'5');
    EXPECT_EQ(3, ctrl.GetValue().GetDay());
    EXPECT_EQ(DT::PartDay, ctrl.GetSelectedPartType());
    Key(L'1');
    EXPECT_EQ(31, ctrl.GetValue().GetDay());
    EXPECT_EQ(DT::PartMonth, ctrl.GetSelectedPartType());
    // Two-digit years in the window ending 2090.
    ctrl.SetDate(COleDateTime(2026, 3, 3, 0, 0, 0));
    Select(DT::PartYear);
    Key(L'9');
    EXPECT_EQ(2009, ctrl.GetValue().GetYear());
    Key(L'5');
    EXPECT_EQ(1995, ctrl.GetValue().GetYear());
    EXPECT_EQ(DT::PartHour, ctrl.GetSelectedPartType());
    // Four-digit years, digit by digit from the thousands.
    ctrl.m_b2DigitsInYear = FALSE;
    ctrl.SetDate(COleDateTime(2026, 3, 3, 0, 0, 0));
    Select(DT::PartYear);
    const int years[] = {1026, 1926, 1996, 1998};
    const UINT keys[] = {L'1', L'9', L'9', L'8'};
    for (int i = 0; i < 4; i++) {
        Key(keys[i]);
        EXPECT_EQ(years[i], ctrl.GetValue().GetYear());
        EXPECT_EQ(i < 3 ? DT::PartYear : DT::PartHour, ctrl.GetSelectedPartType());
    }
    // Letters on a numeric month do nothing.
    Select(DT::PartMonth);
    host.clicks.clear();
    Key(L'J');
    EXPECT_EQ(3, ctrl.GetValue().GetMonth());
    EXPECT_TRUE(host.clicks.empty());
}

// Every digit typed into a four-digit year takes the next place, refused or
// not: the year takes four keys, and the fourth moves the selection on once
// the date it makes is accepted.
TEST_F(DateTimeFixture, EveryDigitOfAFourDigitYearTakesTheNextPlace)
{
    struct Case {
        const char* pszName;
        BOOL bMaxIn2030;
        std::vector<UINT> keys;
        std::vector<int> years;  // after each key
    };
    const Case cases[] = {
        {"first digit makes no valid year", FALSE, {L'0', L'1', L'9', L'9'}, {2026, 2126, 2196, 2199}},
        {"third digit passes the maximum", TRUE, {L'2', L'0', L'9', L'1'}, {2026, 2026, 2026, 2021}},
    };
    g_locale[LOCALE_ITIME] = L"1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ctrl.m_b2DigitsInYear = FALSE;
        Create(COleDateTime(2026, 3, 3, 0, 0, 0));
        if (c.bMaxIn2030)
            ctrl.SetMaxDate(COleDateTime(2030, 12, 31, 0, 0, 0));
        Select(DT::PartYear);
        for (size_t i = 0; i < c.keys.size(); ++i) {
            Key(c.keys[i]);
            EXPECT_EQ(c.years[i], ctrl.GetValue().GetYear()) << i;
            EXPECT_EQ(i + 1 < c.keys.size() ? DT::PartYear : DT::PartHour, ctrl.GetSelectedPartType()) << i;
        }
        ctrl.SetMaxDate(COleDateTime(9998, 12, 31, 23, 59, 59));
        ctrl.DestroyWindow();
    }
    ctrl.m_b2DigitsInYear = TRUE;
}

// On the last part a second digit does not move on: the first digit stays
// pending, so the next digit types the second one again. Only a completed
// year starts over.
TEST_F(DateTimeFixture, TheLastPartKeepsItsFirstDigitUnlessAYearIsComplete)
{
    struct Case {
        const char* pszName;
        DWORD dwState;
        BOOL b2DigitYear;
        int nPart;
        std::vector<UINT> keys;
        std::vector<int> values;  // the part's value after each key
    };
    const DWORD dwTimeOnly = 0xDF & ~DT::ShowDate;
    const DWORD dwDateOnly = 0xDF & ~DT::ShowTime;
    const Case cases[] = {
        {"minute", dwTimeOnly, TRUE, DT::PartMinute, {L'1', L'2', L'3', L'0'}, {1, 12, 13, 10}},
        {"two-digit year", dwDateOnly, TRUE, DT::PartYear, {L'9', L'5', L'8'}, {2009, 1995, 2008}},
        {"four-digit year", dwDateOnly, FALSE, DT::PartYear, {L'1', L'9', L'9', L'8', L'2'},
         {1026, 1926, 1996, 1998, 2998}},
    };
    g_locale[LOCALE_IDATE] = L"1";
    g_locale[LOCALE_ITIME] = L"1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ctrl.m_b2DigitsInYear = c.b2DigitYear;
        Create(COleDateTime(2026, 3, 3, 14, 7, 0), c.dwState);
        ASSERT_EQ(c.nPart, Types().back()) << "the part is the last one";
        Select(c.nPart);
        for (size_t i = 0; i < c.keys.size(); ++i) {
            Key(c.keys[i]);
            const COleDateTime value = ctrl.GetValue();
            EXPECT_EQ(c.values[i], c.nPart == DT::PartMinute ? value.GetMinute() : value.GetYear()) << i;
            EXPECT_EQ(c.nPart, ctrl.GetSelectedPartType());
        }
        ctrl.DestroyWindow();
    }
    ctrl.m_b2DigitsInYear = TRUE;
}

TEST_F(DateTimeFixture, AMonthNameIsChosenByItsFirstLetterAfterTheCurrentMonth)
{
    ctrl.m_monthFormat = 0;
    ASSERT_TRUE(ctrl.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 300, 40), &host, 77));
    ctrl.SetDate(COleDateTime(2026, 1, 31, 0, 0, 0));
    Select(DT::PartMonth);
    Key(L'J');
    EXPECT_EQ(6, ctrl.GetValue().GetMonth());
    EXPECT_EQ(30, ctrl.GetValue().GetDay());  // the last day stays the last
    Key(L'J');
    EXPECT_EQ(7, ctrl.GetValue().GetMonth());
    Key(L'Q');
    EXPECT_EQ(7, ctrl.GetValue().GetMonth());
    // Left and right walk the parts round, the check box included.
    const int nSelected = ctrl.GetSelectedPart();
    for (int i = 0; i < ctrl.GetPartCount(); i++)
        Key(VK_RIGHT);
    EXPECT_EQ(nSelected, ctrl.GetSelectedPart());
    Key(VK_LEFT);
    EXPECT_EQ(nSelected - 1, ctrl.GetSelectedPart());
}

TEST_F(DateTimeFixture, TheSpinStepsTheSelectedPart)
{
    Create(COleDateTime(2026, 1, 20, 0, 0, 0));
    Select(DT::PartDay);
    NMUPDOWN nm = {};
    nm.hdr.hwndFrom = ctrl.GetSpin().GetSafeHwnd();
    nm.hdr.idFrom = 1;
    nm.hdr.code = UDN_DELTAPOS;
    nm.iDelta = -1;
    ctrl.SendMessage(WM_NOTIFY, 1, (LPARAM)&nm);
    EXPECT_EQ(21, ctrl.GetValue().GetDay());
    nm.iDelta = 1;
    ctrl.SendMessage(WM_NOTIFY, 1, (LPARAM)&nm);
    EXPECT_EQ(20, ctrl.GetValue().GetDay());
    EXPECT_EQ(2u, host.clicks.size());
}

TEST_F(DateTimeFixture, ADialogsButtonBecomesABorderedOwnerDrawnControlSizedToItsParts)
{
    const HWND hwnd = MakeChild(L"Button", L"", BS_PUSHBUTTON, CRect(10, 60, 260, 90), 79);
    ASSERT_NE(nullptr, hwnd);
    TestDateTimeCtrl dt;
    dt.m_monthFormat = 2;
    ASSERT_TRUE(dt.SubclassWindow(hwnd));
    EXPECT_EQ((DWORD)BS_OWNERDRAW, dt.GetStyle() & BS_TYPEMASK);
    EXPECT_NE(0u, dt.GetStyle() & WS_BORDER);
    // Auto-sized: the window fits the parts, the drop-down button and the spin.
    CRect rectWindow;
    dt.GetWindowRect(rectWindow);
    const CRect rectDrop = dt.GetDropDownRect();
    ASSERT_FALSE(rectDrop.IsRectEmpty());
    EXPECT_GT(rectDrop.left, dt.GetPartRect(dt.GetPartCount() - 1).right);
    CRect rectSpin;
    dt.GetSpin().GetWindowRect(rectSpin);
    dt.ScreenToClient(rectSpin);
    EXPECT_GE(rectSpin.left, rectDrop.right);
    EXPECT_LT(rectWindow.Width(), 250);
    dt.DestroyWindow();

    // Created by Create: no border of its own.
    Create(COleDateTime(2026, 3, 5, 14, 7, 0));
    EXPECT_EQ(0u, ctrl.GetStyle() & WS_BORDER);
    EXPECT_EQ((DWORD)BS_OWNERDRAW, ctrl.GetStyle() & BS_TYPEMASK);
}

// A number that is no month leaves the month alone but is still taken: the
// value is stored and reported, and the selection moves on.
TEST_F(DateTimeFixture, ADigitThatMakesNoMonthIsStoredAndMovesOn)
{
    struct Case {
        const char* pszName;
        int nMonthFormat;
        std::vector<UINT> keys;
        std::vector<int> months;  // the month after each key
        std::vector<int> parts;   // the selected part after each key
    };
    const Case cases[] = {
        {"1 then 3", 2, {L'1', L'3'}, {1, 1}, {DT::PartMonth, DT::PartYear}},
        {"0 then 5", 2, {L'0', L'5'}, {4, 5}, {DT::PartMonth, DT::PartYear}},
        {"a month name", 0, {L'1', L'2'}, {4, 4}, {DT::PartMonth, DT::PartYear}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Create(COleDateTime(2026, 4, 20, 0, 0, 0));
        ctrl.m_monthFormat = c.nMonthFormat;
        Select(DT::PartMonth);
        for (size_t i = 0; i < c.keys.size(); ++i) {
            host.clicks.clear();
            Key(c.keys[i]);
            EXPECT_EQ(c.months[i], ctrl.GetValue().GetMonth()) << i;
            EXPECT_EQ(20, ctrl.GetValue().GetDay()) << i;
            EXPECT_EQ(c.parts[i], ctrl.GetSelectedPartType()) << i;
            EXPECT_EQ(std::vector<int>{77}, host.clicks) << i << ": stored even when unchanged";
        }
        ctrl.DestroyWindow();
    }
}

// Key codes in the lower-case letter range count as letters: the numeric
// keypad's operators and F1-F11 keep a pending digit; F12 and the rest drop it.
TEST_F(DateTimeFixture, KeysInTheLetterRangeKeepThePendingDigit)
{
    const struct {
        UINT nKey;
        int nDay;  // after 1, the key, 2
    } cases[] = {
        {VK_MULTIPLY, 12}, {VK_DIVIDE, 12}, {VK_F1, 12}, {VK_F11, 12}, {L'Q', 12}, {VK_F12, 2}, {VK_SHIFT, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nKey);
        Create(COleDateTime(2026, 4, 20, 0, 0, 0));
        Select(DT::PartDay);
        Key(L'1');
        Key(c.nKey);
        Key(L'2');
        EXPECT_EQ(c.nDay, ctrl.GetValue().GetDay());
        ctrl.DestroyWindow();
    }
}
