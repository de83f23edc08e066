// The calendar's window, settings, layout, geometry and day sets; its
// painting is in CZaraCalendarDraw.cpp.

#include "CZaraCalendar.h"

#include <algorithm>

#include "CZaraAliveCheck.h"
#include "CZaraDateTimeCtrl.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraShadowWnd.h"
#include "CZaraVisualManager.h"
#include "UserLocaleScope.h"
#include "ZaraCalendarDays.h"
#include "ZaraControlsResource.h"

IMPLEMENT_SERIAL(CZaraCalendar, CWnd, 1)

namespace {

COleDateTime SystemNow() { return COleDateTime::GetCurrentTime(); }
// The clock is shared by all calendars in the process; replacing it changes what each of them
// takes for today.
CZaraCalendar::PFNNOW g_pfnNow = SystemNow;

// The upper limit stays a year below the last year an OLE date can hold, so the days shown after
// December 9998 are still valid dates.
const COleDateTime kMinDate(100, 1, 1, 0, 0, 0);
const COleDateTime kMaxDate(9998, 12, 31, 23, 59, 59);

// A default-constructed COleDateTime has the value 0, which here means "no date". The hit tests
// return it for a miss, and the limit setters take it as a reset.
BOOL IsNullDate(const COleDateTime& date) { return (DATE)date == 0.0; }

// The global utilities' wheel routing asks whether a focused window is an
// open drop-down calendar.
BOOL IsCalendarDroppedDown(CWnd* pWnd)
{
    // The downcast gives null for a null pointer as well as for a window of another class, so both
    // answer FALSE.
    const CZaraCalendar* pCalendar = DYNAMIC_DOWNCAST(CZaraCalendar, pWnd);
    return pCalendar != nullptr && pCalendar->IsDroppedDown();
}

// Runs during static initialization; the constant exists only for the registration its initializer
// performs.
const bool s_bUtilsRegistered = [] {
    zara::GlobalUtilsServices services;
    services.pfnIsCalendarDroppedDown = IsCalendarDroppedDown;
    zara::SetGlobalUtilsServices(services);
    return true;
}();

}  // namespace

const UINT ZARA_CALENDAR_ON_SELCHANGED = ::RegisterWindowMessageW(L"ZARA_CALENDAR_ON_SELCHANGED");

BEGIN_MESSAGE_MAP(CZaraCalendar, CWnd)
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ENABLE()
    ON_WM_NCDESTROY()
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraCalendar::OnPrintClient)
    ON_MESSAGE(WM_PRINT, &CZaraCalendar::OnPrint)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraCalendar::OnSetControlVMMode)
    ON_MESSAGE(WM_SETFONT, &CZaraCalendar::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CZaraCalendar::OnGetFont)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_KILLFOCUS()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEWHEEL()
    ON_COMMAND(ID_TODAY_BUTTON, &CZaraCalendar::OnToday)
END_MESSAGE_MAP()

CZaraCalendar::CZaraCalendar()
    : m_nDayNameLength(2), m_nKeepRunTimeLocale(0), m_bColorsFixed(FALSE), m_SelectedDays(10), m_MarkedDays(10),
      m_hFont(nullptr), m_nHorzMargin(5), m_nVertMargin(2), m_bStretchedMode(FALSE), m_bShowWeekNumbers(FALSE),
      m_bVisualManagerStyle(FALSE), m_nMonthWidth(0), m_nMonthHeight(0), m_nMonths(0), m_nColumns(0),
      m_nCellWidth(0), m_nCellHeight(0), m_nFirstMonth(1), m_nFirstYear(2000), m_nFirstDayOfWeek(0),
      m_nFirstWeekRule(0), m_rectPrev(0, 0, 0, 0), m_rectNext(0, 0, 0, 0), m_bShowTodayButton(FALSE),
      m_MinDate(kMinDate), m_MaxDate(kMaxDate), m_nVertGap(2), m_nHorzGap(2), m_nLeftInset(0), m_nRightInset(0),
      m_rectMonths(0, 0, 0, 0), m_hwndMonthPicker(nullptr), m_bDeleteOnDestroy(FALSE), m_pShadow(nullptr),
      m_bMultipleSelection(FALSE), m_bWeekSnapping(FALSE), m_DragEnd(0.0), m_DragAnchor(0.0), m_bWeekDrag(FALSE),
      m_bDragIsWeeks(FALSE), m_bSelChanged(FALSE), m_bArrowSlow(FALSE), m_nArrowRepeat(0), m_nPressedArrow(0),
      m_rectPressedArrow(0, 0, 0, 0), m_bKeepSelectionInView(FALSE)
{
    // The setters below end in RecalcLayout, which returns at once while there is no window. The
    // array must have its seven slots before the first real layout, which writes them by index.
    m_arDayNames.SetSize(7);
    SetFirstDayOfWeek(-1);
    SetFirstWeekOfYear(-1);
    SetDate(Now());
}

CZaraCalendar::~CZaraCalendar() {}

void CZaraCalendar::SetNowFunction(PFNNOW pfn) { g_pfnNow = pfn != nullptr ? pfn : SystemNow; }
COleDateTime CZaraCalendar::Now() { return g_pfnNow(); }

// ---- window

BOOL CZaraCalendar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    const CString strClass = g_globalData.RegisterWindowClass(L"DAROCalendar");
    if ((dwStyle & WS_POPUP) == 0)
        return CWnd::Create(strClass, L"", dwStyle, rect, pParentWnd, nID);
    // A drop-down: top-level, topmost, bordered; it deletes itself when closed.
    m_bDeleteOnDestroy = TRUE;
    // CreateEx below is given no parent window, so the handle of the opener is kept here.
    m_hwndDropDownOwner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    DWORD dwExStyle = WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    // Mirrored with the date-time control it drops down from; other parents
    // say nothing of its layout.
    const CZaraDateTimeCtrl* pDateTime = DYNAMIC_DOWNCAST(CZaraDateTimeCtrl, pParentWnd);
    if (pDateTime != nullptr && (pDateTime->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        dwExStyle |= WS_EX_LAYOUTRTL;
    // A window that fails to be made is gone before CreateEx returns; the
    // object stays its caller's then.
    m_bCreating = TRUE;
    const BOOL bCreated = CreateEx(dwExStyle, strClass, L"", dwStyle | WS_BORDER, rect, nullptr, 0);
    m_bCreating = FALSE;
    if (!bCreated)
        m_bDeleteOnDestroy = FALSE;
    return bCreated;
}

int CZaraCalendar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CString strToday;
    {
        CZaraLocalResource locaRes;  // the caption is the library's string
        if (!strToday.LoadString(IDS_ZARA_CALENDAR_TODAY))
            strToday = L"Today";
    }
    // Made with an empty rectangle and without WS_VISIBLE; RecalcLayout gives it its place and
    // shows it when the setting asks for it.
    m_btnToday.Create(strToday, WS_CHILD, CRect(0, 0, 0, 0), this, ID_TODAY_BUTTON);
    m_btnToday.m_bVisualManagerStyle = m_bVisualManagerStyle;
    // A drop-down writes in its date-time control's font.
    if (CZaraDateTimeCtrl* pOwner = GetOwnerDateTime())
        SendMessage(WM_SETFONT, pOwner->SendMessage(WM_GETFONT), TRUE);
    // Must follow the font message: OnSetFont derives the margins from the font and lays the month
    // out, and PlacePopup takes the window size from that month.
    if ((GetStyle() & WS_POPUP) != 0)
        PlacePopup();
    return 0;
}

// Sizes the drop-down for a single month, finds its place on the monitor, adds the shadow, then
// shows the window and gives it the focus. It runs inside OnCreate, before Create has returned to
// the caller.
void CZaraCalendar::PlacePopup()
{
    if (m_nMonthWidth == 0 && m_nMonthHeight == 0)
        RecalcLayout(FALSE);
    int nExtra = 0;
    if (m_bShowTodayButton && m_btnToday.GetSafeHwnd() != nullptr) {
        CRect rectButton;
        m_btnToday.GetClientRect(rectButton);
        // RecalcLayout takes 8 more than the button's height off the bottom of the client area, 4
        // below the button and 4 above, so 10 covers the strip.
        nExtra = rectButton.Height() + 10;
    }
    const CSize size(m_nMonthWidth + 2 * m_nHorzGap, m_nMonthHeight + 2 * m_nVertGap + nExtra);
    // Right-aligned under its date-time control, else where it was put.
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rect(rectWindow.TopLeft(), size);
    if (CZaraDateTimeCtrl* pOwner = GetOwnerDateTime()) {
        CRect rectOwner;
        pOwner->GetWindowRect(rectOwner);
        rect = CRect(CPoint(rectOwner.right - size.cx, rectOwner.bottom), size);
    }

    CRect rectWork;
    MONITORINFO mi = {sizeof(mi)};
    // The monitor is the one nearest the top left corner, so a drop-down on a second screen stays
    // there. If the query fails, the work area of the primary monitor is used.
    if (::GetMonitorInfoW(::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    // Moves the window without resizing it. With a work area from 0 to 1920, a window 200 wide
    // whose right edge is at 1980 moves by -60 and spans 1720 to 1920.
    if (rect.left < rectWork.left)
        rect.OffsetRect(rectWork.left - rect.left, 0);
    else if (rect.right > rectWork.right)
        rect.OffsetRect(rectWork.right - rect.right, 0);
    // Near the bottom of the screen the window slides up, even over the control it belongs to; it
    // does not flip to the other side.
    if (rect.top < rectWork.top)
        rect.OffsetRect(0, rectWork.top - rect.top);
    else if (rect.bottom > rectWork.bottom)
        rect.OffsetRect(0, rectWork.bottom - rect.bottom);

    // The shadow cannot be made on a palette display.
    if (g_globalData.m_bLayeredWindows && g_globalData.m_nBitsPerPixel > 8) {
        const int nDepth = DpiScaleValue(5);
        m_pShadow = new CZaraShadowWnd(this, nDepth, nDepth, CSize(nDepth, nDepth), CRect(0, 0, 0, 0));
        m_pShadow->SetKeeper(&m_pShadow);
        // A frame whose window could not be made has deleted itself.
        if (!m_pShadow->Create())
            m_pShadow = nullptr;
    }
    // A change of size sends WM_SIZE from within this call, so OnSize has already laid the months
    // out for the final client area when it returns.
    SetWindowPos(&wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW);
    if (m_pShadow != nullptr)
        m_pShadow->UpdatePosition();
    SetFocus();
}

void CZaraCalendar::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout(TRUE);
    if (m_pShadow != nullptr)
        m_pShadow->UpdatePosition();
}

void CZaraCalendar::OnEnable(BOOL bEnable)
{
    CWnd::OnEnable(bEnable);
    if (m_btnToday.GetSafeHwnd() != nullptr)
        m_btnToday.EnableWindow(bEnable);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraCalendar::OnDestroy()
{
    // The picker may have closed by itself, hence the IsWindow test. SendMessage waits until the
    // picker has handled the close, while this window still exists.
    if (m_hwndMonthPicker != nullptr && ::IsWindow(m_hwndMonthPicker))
        ::SendMessage(m_hwndMonthPicker, WM_CLOSE, 0, 0);
    m_hwndMonthPicker = nullptr;
    m_fontBold.DeleteObject();
    CWnd::OnDestroy();
}

void CZaraCalendar::OnNcDestroy()
{
    // The shadow is kept only with its window: a frame that deletes itself
    // with it.
    if (m_pShadow != nullptr && m_pShadow->GetSafeHwnd() != nullptr) {
        m_pShadow->ShowWindow(SW_HIDE);
        m_pShadow->DestroyWindow();
    }
    m_pShadow = nullptr;
    CWnd::OnNcDestroy();
}

void CZaraCalendar::PostNcDestroy()
{
    // A failed CreateEx also ends up here, with m_bCreating set. Deleting then would leave Create
    // writing to a freed object and its caller holding a dead pointer.
    if (m_bDeleteOnDestroy && !m_bCreating)
        delete this;
}

LRESULT CZaraCalendar::OnSetControlVMMode(WPARAM wp, LPARAM)
{
    EnableVisualManagerStyle((BOOL)wp);
    return 0;
}

LRESULT CZaraCalendar::OnSetFont(WPARAM wp, LPARAM lp)
{
    // Only the handle is kept: under WM_SETFONT the font still belongs to the sender, so it is not
    // deleted here and must outlive its use. The bold font is the calendar's own and is dropped
    // with the old font.
    m_hFont = (HFONT)wp;
    m_fontBold.DeleteObject();
    if ((GetStyle() & WS_POPUP) != 0) {
        // Without a font of its own it writes in the global regular font.
        const HFONT hFont = m_hFont != nullptr ? m_hFont : (HFONT)g_globalData.m_fontRegular.GetSafeHandle();
        CClientDC dc(this);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hFont);
        TEXTMETRIC tm = {};
        ::GetTextMetrics(dc.GetSafeHdc(), &tm);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        // A drop-down scales its margins with the font: a widest character of 21 gives 7, a height
        // of 16 gives 5, and neither falls below 1. A child calendar keeps the margins it had.
        m_nHorzMargin = std::max(1, (int)tm.tmMaxCharWidth / 3);
        m_nVertMargin = std::max(1, (int)tm.tmHeight / 3);
    }
    // The low word of the parameter is the redraw flag of WM_SETFONT.
    RecalcLayout(LOWORD(lp) != 0);
    return 0;
}

LRESULT CZaraCalendar::OnGetFont(WPARAM, LPARAM)
{
    // Falls back to the global regular font, so the Today button, which is sent this answer in
    // RecalcLayout, gets the same font as a calendar without one of its own.
    return (LRESULT)(m_hFont != nullptr ? m_hFont : (HFONT)g_globalData.m_fontRegular.GetSafeHandle());
}

// ---- settings

void CZaraCalendar::SetFirstDayOfWeek(int nDay)
{
    // Days count from Sunday as 0; a negative value asks for the user's locale setting.
    if (nDay < 0) {
        wchar_t sz[4] = {};
        ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, sz, 4);
        // The locale counts from Monday (0) to Sunday (6); the calendar from Sunday.
        const int d = sz[0] >= L'0' && sz[0] <= L'6' ? sz[0] - L'0' : 6;
        // The locale's 0 (Monday) becomes 1 and its 6 (Sunday) becomes 0. An unreadable setting
        // was turned into 6 above and so also gives Sunday.
        nDay = d == 6 ? 0 : d + 1;
    }
    m_nFirstDayOfWeek = nDay % 7;
    RecalcLayout(TRUE);
}

void CZaraCalendar::SetFirstWeekOfYear(int nRule)
{
    if (nRule < 0) {
        wchar_t sz[4] = {};
        ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IFIRSTWEEKOFYEAR, sz, 4);
        // Rule 0 starts week 1 with January 1, rule 1 with the first full week, rule 2 with the
        // first week of at least four days. An unreadable setting gives 0.
        nRule = sz[0] >= L'0' && sz[0] <= L'2' ? sz[0] - L'0' : 0;
    }
    m_nFirstWeekRule = nRule;
    RecalcLayout(TRUE);
}

void CZaraCalendar::SetShowTodayButton(BOOL bShow)
{
    m_bShowTodayButton = bShow;
    RecalcLayout(TRUE);
}

void CZaraCalendar::SetShowWeekNumbers(BOOL bShow)
{
    m_bShowWeekNumbers = bShow;
    RecalcLayout(TRUE);
}

void CZaraCalendar::EnableVisualManagerStyle(BOOL bEnable)
{
    m_bVisualManagerStyle = bEnable;
    m_btnToday.m_bVisualManagerStyle = bEnable;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CZaraCalendar::SetMinDate(const COleDateTime& date)
{
    // The time of day is cut to midnight so that the whole first day is allowed. The null date
    // restores the widest limit.
    m_MinDate = IsNullDate(date) ? kMinDate : DayOf(date.GetYear(), date.GetMonth(), date.GetDay());
    if (m_FirstVisibleDate < m_MinDate)
        m_FirstVisibleDate = m_MinDate;
    if (m_LastVisibleDate < m_MinDate)
        m_LastVisibleDate = m_MinDate;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CZaraCalendar::SetMaxDate(const COleDateTime& date)
{
    // Ends at the last second of the day: a limit of June 10 still admits June 10 at 15:00, which
    // matters when the current time is compared with it in RecalcLayout.
    m_MaxDate = IsNullDate(date) ? kMaxDate : COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 23, 59, 59);
    if (m_FirstVisibleDate > m_MaxDate)
        m_FirstVisibleDate = m_MaxDate;
    if (m_LastVisibleDate > m_MaxDate)
        m_LastVisibleDate = m_MaxDate;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// ---- day sets

COleDateTime CZaraCalendar::DayOf(int nYear, int nMonth, int nDay) const
{
    // An impossible or unrepresentable date comes back with an invalid status, not rolled over to
    // a neighbour; HitTestWeekNumber tests for that.
    return COleDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

// ---- layout

int CZaraCalendar::FirstColumnOf(const COleDateTime& date) const
{
    // GetDayOfWeek counts from 1 for Sunday, and adding 6 keeps the sum positive. With weeks
    // starting on Monday (1), a Sunday gives (1 - 1 + 6) % 7 = 6, the last column, and a Monday
    // gives 7 % 7 = 0.
    return (date.GetDayOfWeek() - m_nFirstDayOfWeek + 6) % 7;
}

COleDateTime CZaraCalendar::MonthStart(int nMonthIndex) const
{
    // Counts months from January of the first year. With November 2023 first, index 3 gives 10 + 3
    // = 13, hence year 2023 + 1 and month 2: February 2024. The sum must not be negative, as the
    // division rounds toward zero.
    const int nMonths = m_nFirstMonth - 1 + nMonthIndex;
    return DayOf(m_nFirstYear + nMonths / 12, nMonths % 12 + 1, 1);
}

COleDateTime CZaraCalendar::GetMonthDate(int nMonthIndex) const { return MonthStart(nMonthIndex); }

// Derives the whole geometry from the client area, the fonts and the first month: first the button
// strip, then cell and month sizes, the number of months, the arrows, the visible dates and the
// week numbers. Each step uses results of earlier ones, so the order matters. Without a window
// nothing is changed.
void CZaraCalendar::RecalcLayout(BOOL bRedraw)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Turning redraw back on makes a hidden window visible, so it is switched only for a visible
    // one. While it is off the window counts as hidden, so a nested layout leaves the switch to
    // the outer one.
    const BOOL bRedrawOff = IsWindowVisible();
    if (bRedrawOff)
        SetRedraw(FALSE);

    CClientDC dc(this);
    CFont* pOldFont = SelectFont(&dc, FALSE);
    CRect rect;
    GetClientRect(rect);

    if (m_bShowTodayButton && m_btnToday.GetSafeHwnd() != nullptr) {
        m_btnToday.SendMessage(WM_SETFONT, (WPARAM)SendMessage(WM_GETFONT), TRUE);
        CString strCaption;
        m_btnToday.GetWindowText(strCaption);
        const CSize sizeText = dc.GetTextExtent(strCaption);
        const int cx = sizeText.cx + 2 * m_nHorzMargin;
        const int cy = sizeText.cy + 8;
        // The strip is cut from the bottom up. With a client height of 200 and text 16 high, the
        // button is 24 high, y0 is 172, and the months end at 168.
        const int y0 = rect.bottom - cy - 4;
        m_btnToday.SetWindowPos(nullptr, (rect.left + rect.right) / 2 - cx / 2, y0 - m_nVertMargin / 2, cx, cy,
                                SWP_NOZORDER | SWP_NOACTIVATE);
        rect.bottom = y0 - 4;
        const COleDateTime now = Now();
        m_btnToday.EnableWindow(IsWindowEnabled() && m_MinDate <= now && now <= m_MaxDate);
    } else if (m_btnToday.GetSafeHwnd() != nullptr) {
        m_btnToday.ShowWindow(SW_HIDE);
        m_btnToday.EnableWindow(FALSE);
    }
    m_rectMonths = rect;

    CSize sizeDigit(0, 0);
    // Takes the widest and tallest digit, so that a cell fits any two-digit day in a font whose
    // digits differ in width.
    for (int i = 0; i <= 9; i++) {
        CString str;
        str.Format(L"%d", i);
        const CSize size = dc.GetTextExtent(str);
        sizeDigit.cx = std::max(sizeDigit.cx, size.cx);
        sizeDigit.cy = std::max(sizeDigit.cy, size.cy);
    }

    dc.SelectObject(&g_globalData.m_fontSmall);
    {
        UserLocaleScope locale(m_nKeepRunTimeLocale);
        const COleDateTime now = Now();
        for (int c = 0; c < 7; c++) {
            COleDateTime day = now;
            // Walks forward from today, six steps at most, to a date on the weekday of column c,
            // because the name comes from formatting a real date. The "- 1" brings the 1-based
            // weekday to the calendar's 0-based one.
            while (day.GetDayOfWeek() - 1 != (c + m_nFirstDayOfWeek) % 7)
                day += COleDateTimeSpan(1, 0, 0, 0);
            CString strName = day.Format(L"%a");
            if (strName.GetLength() > m_nDayNameLength)
                strName = strName.Left(m_nDayNameLength);
            m_arDayNames[c] = strName;
        }
    }
    const CSize size99 = dc.GetTextExtent(L"99");
    // Room for a two-digit week number in the small font and one digit of spacing. It is reserved
    // even when week numbers are off, so switching them does not move the days.
    m_nLeftInset = size99.cx + sizeDigit.cx;
    m_nRightInset = 2 * sizeDigit.cx + 2;
    // Two digits and a margin: digits 7 wide with a margin of 5 make a cell 19 wide.
    m_nCellWidth = m_nHorzMargin + 2 * sizeDigit.cx;
    m_nCellHeight = sizeDigit.cy + m_nVertMargin;
    // Longer names, and any names in a drop-down, may be wider than two digits, so they are
    // measured in the regular font and the cells widened to fit the widest.
    if (m_nDayNameLength > 2 || m_bDeleteOnDestroy) {
        SelectFont(&dc, FALSE);
        for (int c = 0; c < 7; c++)
            m_nCellWidth = std::max(m_nCellWidth, (int)dc.GetTextExtent(m_arDayNames[c]).cx + m_nHorzMargin / 4);
    }
    if (m_bStretchedMode) {
        // Cells grow by half at most and never beyond their share of the area. For a cell of 20,
        // insets totalling 46, a gap of 2 and a width of 225, the share is (225 - 4 - 46) / 7 =
        // 25, which wins over 30. The height is shared by 8 rows: caption, day names and six
        // weeks.
        m_nCellWidth = std::min(m_nCellWidth * 3 / 2, (rect.Width() - 2 * m_nHorzGap - m_nLeftInset - m_nRightInset) / 7);
        m_nCellHeight = std::min(m_nCellHeight * 3 / 2, (rect.Height() - 2 * m_nVertGap) / 8);
    }
    m_nMonthHeight = 3 * m_nVertMargin + 8 * m_nCellHeight;
    m_nMonthWidth = 7 * m_nCellWidth + m_nLeftInset + m_nRightInset;
    // Only months that fit whole are counted, but at least one is kept: a width of 500 with months
    // of 190 gives 2 columns. Stretched mode shows a single month.
    m_nColumns = m_bStretchedMode || m_nMonthWidth <= 0 ? 1 : std::max(1, rect.Width() / m_nMonthWidth);
    const int nRows = m_bStretchedMode || m_nMonthHeight <= 0 ? 1 : std::max(1, rect.Height() / m_nMonthHeight);
    m_nMonths = m_nColumns * nRows;
    dc.SelectObject(pOldFont);
    if (m_bShowTodayButton && m_btnToday.GetSafeHwnd() != nullptr)
        m_btnToday.ShowWindow(SW_SHOWNOACTIVATE);

    CRect rectFirst, rectLastColumn;
    GetMonthRect(0, rectFirst);
    GetMonthRect(m_nColumns - 1, rectLastColumn);
    // The arrows sit at the outer ends of the top row's captions, one in the first month and one
    // in the last column. HitTestMonthCaption leaves room for them.
    m_rectPrev = CRect(rectFirst.left, rectFirst.top, rectFirst.left + m_nCellWidth,
                       rectFirst.top + m_nCellHeight + m_nVertMargin);
    m_rectNext = CRect(rectLastColumn.right - m_nCellWidth, rectLastColumn.top, rectLastColumn.right,
                       rectLastColumn.top + m_nCellHeight + m_nVertMargin);

    m_FirstVisibleDate = MonthStart(0);
    const COleDateTime last = MonthStart(m_nMonths - 1);
    m_LastVisibleDate = COleDateTime(last.GetYear(), last.GetMonth(), zara::GetDaysInMonth(last.GetMonth(), last.GetYear()),
                                     23, 59, 59);
    if (m_bKeepSelectionInView && !m_SelectedDays.IsEmpty()) {
        // A shifted selection is told to the owner, who may close the calendar.
        const CZaraAliveCheck alive(this);
        BringSelectionIntoView();
        // Once the calendar is gone no member may be touched, so even the restoring of redraw is
        // skipped.
        if (alive.IsGone())
            return;
    }

    m_arFirstWeekNumbers.RemoveAll();
    if (m_bShowWeekNumbers) {
        const COleDateTime jan1 = DayOf(m_nFirstYear, 1, 1);
        const int nColJan1 = FirstColumnOf(jan1);
        // Rules 1 and 2 leave an incomplete first week to the old year, and all numbers then drop
        // by one. Rule 2 does so when January 1 is past the fourth column, leaving fewer than four
        // days in that week.
        const int nAdj = (m_nFirstWeekRule == 1 && nColJan1 != 0) || (m_nFirstWeekRule == 2 && nColJan1 > 3) ? 1 : 0;
        for (int i = 0; i < m_nMonths; i++) {
            const COleDateTime first = MonthStart(i);
            UDATE ud = {};
            const int d = ::VarUdateFromDate((DATE)first, 0, &ud) == S_OK ? ud.wDayOfYear : -1;
            // For 2022 with Monday first and rule 2, January 1 is in column 5 and nAdj is 1.
            // February 1 is day 32 in column 1, so (32 + 5 - 1) / 7 - 1 + 1 = 5. January itself
            // gets 0, as its first row belongs to the old year.
            int nWeek = (d + nColJan1 - FirstColumnOf(first)) / 7 - nAdj + 1;
            m_arFirstWeekNumbers.Add(nWeek);
        }
    }

    if (bRedrawOff) {
        SetRedraw(TRUE);
        if (bRedraw)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

// ---- geometry

BOOL CZaraCalendar::GetMonthRect(int nMonthIndex, CRect& rect) const
{
    rect.SetRectEmpty();
    if (nMonthIndex < 0 || nMonthIndex >= m_nMonths || GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rectClient;
    GetClientRect(rectClient);
    // The block of months is centred across the client area and starts at its top. A client 500
    // wide with two months of 190 starts at 60, so the second month begins at 250. A month wider
    // than the client starts at 0.
    const int x0 = std::max(0, (rectClient.Width() - m_nMonthWidth * m_nColumns) / 2);
    rect.left = rectClient.left + x0 + (nMonthIndex % m_nColumns) * m_nMonthWidth;
    rect.top = rectClient.top + (nMonthIndex / m_nColumns) * m_nMonthHeight;
    rect.right = rect.left + m_nMonthWidth;
    rect.bottom = rect.top + m_nMonthHeight;
    return TRUE;
}

int CZaraCalendar::GetMonthIndex(int nYear, int nMonth) const
{
    // The inverse of MonthStart: with November 2023 first, February 2024 gives 12 + 2 - 11 = 3. A
    // month that is not shown gives -1.
    const int n = (nYear - m_nFirstYear) * 12 + nMonth - m_nFirstMonth;
    return n >= 0 && n < m_nMonths ? n : -1;
}

int CZaraCalendar::GetMonthRectByMonth(int nYear, int nMonth, CRect& rect) const
{
    rect.SetRectEmpty();
    const int n = GetMonthIndex(nYear, nMonth);
    if (n >= 0)
        GetMonthRect(n, rect);
    // The result is an index, not a BOOL: 0 is the first month, and -1 comes with an empty
    // rectangle.
    return n;
}

// Fills six weeks of seven cells, row by row. Cell k holds day k - nFirstDayColumn + 1, which may
// lie before or after the month; cells that show nothing get an empty rectangle.
void CZaraCalendar::GetDayRects(int nMonthIndex, CRect rects[42], int& nFirstDayColumn, int& nPrevDays) const
{
    CRect rectMonth;
    GetMonthRect(nMonthIndex, rectMonth);
    const COleDateTime first = MonthStart(nMonthIndex);
    const int nDays = zara::GetDaysInMonth(first.GetMonth(), first.GetYear());
    nFirstDayColumn = FirstColumnOf(first);
    nPrevDays = 0;
    // Only the first month shows days of the month before it, so only there is that month's length
    // needed; otherwise nPrevDays is 0.
    if (nMonthIndex == 0) {
        const COleDateTime prev = first - COleDateTimeSpan(1, 0, 0, 0);
        nPrevDays = zara::GetDaysInMonth(prev.GetMonth(), prev.GetYear());
    }
    // Skips the caption and day-name rows with their margins. HitTestWeekNumber computes the same
    // top and must change along with it.
    const int nTop = rectMonth.top + 2 * m_nCellHeight + 2 * m_nVertMargin;
    const int nLeft = rectMonth.left + m_nLeftInset;
    for (int k = 0; k < 42; k++) {
        const int nDay = k - nFirstDayColumn + 1;
        // Leading days appear only in the first month and trailing days only in the last, so a day
        // never shows up twice between neighbouring months.
        if ((nDay < 1 && nMonthIndex != 0) || (nDay > nDays && nMonthIndex != m_nMonths - 1)) {
            rects[k].SetRectEmpty();
            continue;
        }
        rects[k] = CRect(CPoint(nLeft + (k % 7) * m_nCellWidth, nTop + (k / 7) * m_nCellHeight),
                         CSize(m_nCellWidth, m_nCellHeight));
    }
}

BOOL CZaraCalendar::GetDayRect(int nYear, int nMonth, int nDay, CRect& rect) const
{
    rect.SetRectEmpty();
    const int n = GetMonthIndex(nYear, nMonth);
    if (n < 0)
        return FALSE;
    CRect rects[42];
    int nCol0 = 0, nPrev = 0;
    GetDayRects(n, rects, nCol0, nPrev);
    // Reverses the numbering of GetDayRects: in a month starting in column 3, day 1 is cell 3.
    const int k = nDay + nCol0 - 1;
    if (k < 0 || k > 41)
        return FALSE;
    rect = rects[k];
    return !rect.IsRectEmpty();
}

// Returns the null date for a point outside the cells and for a day beyond the limits. nAdjacent
// tells whether the cell belongs to the month before (-1), the month itself (0) or the month after
// (1).
COleDateTime CZaraCalendar::HitTestDate(CPoint pt, int& nAdjacent, CRect* pRectCell) const
{
    nAdjacent = 0;
    for (int n = 0; n < m_nMonths; n++) {
        CRect rectMonth;
        if (!GetMonthRect(n, rectMonth) || !rectMonth.PtInRect(pt))
            continue;
        CRect rects[42];
        int nCol0 = 0, nPrevDays = 0;
        GetDayRects(n, rects, nCol0, nPrevDays);
        for (int k = 0; k < 42; k++) {
            if (rects[k].IsRectEmpty() || !rects[k].PtInRect(pt))
                continue;
            const COleDateTime first = MonthStart(n);
            const int nDays = zara::GetDaysInMonth(first.GetMonth(), first.GetYear());
            int nDay = k - nCol0 + 1;
            COleDateTime date;
            if (nDay < 1) {
                const COleDateTime prev = first - COleDateTimeSpan(1, 0, 0, 0);
                // nDay is zero or negative here: in a month starting in column 3, the first cell
                // has nDay -2, which after a month of 31 days is the 29th.
                date = DayOf(prev.GetYear(), prev.GetMonth(), nDay + nPrevDays);
                nAdjacent = -1;
            } else if (nDay > nDays) {
                // Plain day arithmetic carries into the next month: in a month of 30 days, nDay 32
                // is the first plus 31 days, the 2nd of the next.
                date = first + COleDateTimeSpan(nDay - 1, 0, 0, 0);
                nAdjacent = 1;
            } else {
                date = DayOf(first.GetYear(), first.GetMonth(), nDay);
            }
            if (pRectCell != nullptr)
                *pRectCell = rects[k];
            // Tested after the rectangle and nAdjacent are set, so the caller still learns which
            // cell was hit when its date is not allowed.
            if (date < m_MinDate || date > m_MaxDate)
                return COleDateTime();
            return date;
        }
        // Months do not overlap, so no other one can contain the point.
        break;
    }
    return COleDateTime();
}

COleDateTime CZaraCalendar::HitTestCurrentMonthDate(CPoint pt) const
{
    int nAdjacent = 0;
    const COleDateTime date = HitTestDate(pt, nAdjacent);
    return nAdjacent == 0 ? date : COleDateTime();
}

// Finds the week row under the point and returns its first day. The row counts over the week
// number column alone or over the whole month width. The minimum and maximum dates are not applied
// here.
COleDateTime CZaraCalendar::HitTestWeekNumber(CPoint pt, BOOL bWeekColumnOnly) const
{
    for (int n = 0; n < m_nMonths; n++) {
        CRect rectMonth;
        if (!GetMonthRect(n, rectMonth) || !rectMonth.PtInRect(pt))
            continue;
        const int nTop = rectMonth.top + 2 * m_nCellHeight + 2 * m_nVertMargin;
        for (int row = 0; row < 6; row++) {
            const CRect rectRow(rectMonth.left, nTop + row * m_nCellHeight,
                                bWeekColumnOnly ? rectMonth.left + m_nLeftInset : rectMonth.right,
                                nTop + (row + 1) * m_nCellHeight);
            if (!rectRow.PtInRect(pt))
                continue;
            // The row's first day, straight from the month's first; a month
            // or a week past the last valid date has none.
            const COleDateTime first = MonthStart(n);
            if (first.GetStatus() != COleDateTime::valid)
                return COleDateTime();
            // Steps back to the start of the week: with the first in column 3, row 0 begins three
            // days earlier, in the month before, and row 1 on the 5th.
            const COleDateTime day = first + COleDateTimeSpan(7 * row - FirstColumnOf(first), 0, 0, 0);
            if (day.GetStatus() != COleDateTime::valid)
                return COleDateTime();
            // The sixth row often lies wholly in the next month. A 31-day month starting in column
            // 5 still has its 31st there, but one starting in column 4 has nothing.
            if (row == 5 && day.GetMonth() != first.GetMonth())
                return COleDateTime();
            return day;
        }
        break;
    }
    return COleDateTime();
}

int CZaraCalendar::HitTestMonthCaption(CPoint pt, CRect& rect) const
{
    rect.SetRectEmpty();
    for (int n = 0; n < m_nMonths; n++) {
        CRect rectMonth;
        if (!GetMonthRect(n, rectMonth) || !rectMonth.PtInRect(pt))
            continue;
        CRect rectCaption(rectMonth.left, rectMonth.top, rectMonth.right, rectMonth.top + m_nCellHeight + m_nVertMargin);
        // Trims both ends by a cell and a margin, which keeps the arrows out of the caption. It is
        // done for every month, including those without arrows, so that captions react alike.
        rectCaption.DeflateRect(m_nCellWidth + m_nVertMargin, 0);
        if (!rectCaption.PtInRect(pt))
            return -1;
        // Set only on a hit; in all other cases the caller gets an empty rectangle along with -1.
        rect = rectCaption;
        return n;
    }
    return -1;
}
