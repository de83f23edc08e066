/*
 * Lets the user choose a month from a short scrolling list and moves the calendar to it. Create
 * opens an empty window at the given point, and OnCreate measures the text, takes the capture,
 * sizes and shows the window and starts the timer. After that OnMouseMove sets the highlighted row
 * while the pointer is inside, and OnTimer shifts the first month while it is above or below.
 * Painting and the release both count a row's month from m_nFirstYear and m_nFirstMonth. The
 * calendar holds the window handle from OnCreate until the destructor clears it.
 */
#include "CZaraMonthPickerWnd.h"

#include <algorithm>

#include "CZaraAliveCheck.h"
#include "CZaraCalendar.h"
#include "CZaraGlobalData.h"
#include "CZaraMemDC.h"
#include "UserLocaleScope.h"

namespace {

const UINT kPickerIntervalMs = 200;
const UINT kPickerFastestMs = 50;

CZaraMonthPickerWnd::PFNGETCURSORPOS g_pfnPickerCursorPos = ::GetCursorPos;

// (year, month) moved by n months, without limits.
void AddMonths(int& nYear, int& nMonth, int n)
{
    // Months are counted from zero across years, so a carry or borrow needs no special case.
    // January 2024 less 3 gives 24288 - 3 = 24285, which is year 2023 and remainder 9, so October.
    // The index must not be negative, since division rounds towards zero.
    int nIndex = nYear * 12 + (nMonth - 1) + n;
    nYear = nIndex / 12;
    nMonth = nIndex % 12 + 1;
}

}  // namespace

BEGIN_MESSAGE_MAP(CZaraMonthPickerWnd, CMiniFrameWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_CREATE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CZaraMonthPickerWnd::CZaraMonthPickerWnd(CZaraCalendar* pCalendar, int nMonthIndex)
    : m_pCalendar(pCalendar), m_nFirstMonth(pCalendar->GetFirstMonth()), m_nFirstYear(pCalendar->GetFirstYear()),
      m_nRowHeight(0), m_nHighlighted(3), m_nCalendarMonthIndex(nMonthIndex), m_nInterval(kPickerIntervalMs)
{
    // The pressed month is the middle row.
    AddMonths(m_nFirstYear, m_nFirstMonth, nMonthIndex - 3);
}

CZaraMonthPickerWnd::~CZaraMonthPickerWnd()
{
    if (m_pCalendar != nullptr)
        m_pCalendar->m_hwndMonthPicker = nullptr;
}

void CZaraMonthPickerWnd::SetCursorPosFunction(PFNGETCURSORPOS pfn)
{
    g_pfnPickerCursorPos = pfn != nullptr ? pfn : ::GetCursorPos;
}

// The window starts with no size at the point. OnCreate then grows it evenly around that point
// once the font has been measured.
BOOL CZaraMonthPickerWnd::Create(int x, int y)
{
    const CString strClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return CreateEx(WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, strClass, L"", WS_POPUP | MFS_SYNCACTIVE,
                    CRect(x, y, x, y), nullptr, 0);
}

int CZaraMonthPickerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pCalendar->m_hwndMonthPicker = GetSafeHwnd();
    // The mouse button went down over the calendar. With the capture, the moves and the release
    // come here, even from outside the window.
    SetCapture();

    CClientDC dc(this);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), (HFONT)m_pCalendar->SendMessage(WM_GETFONT));
    CSize sizeName(0, 0);
    {
        // The month names follow the locale in force while they are formatted, so the scope covers
        // just this block. The year does not matter: the first day exists in each month.
        UserLocaleScope locale(m_pCalendar->m_nKeepRunTimeLocale);
        const int nYear = CZaraCalendar::Now().GetYear();
        for (int m = 1; m <= 12; m++) {
            m_strMonthNames[m - 1] = COleDateTime(nYear, m, 1, 0, 0, 0).Format(L"%B");
            const CSize size = dc.GetTextExtent(m_strMonthNames[m - 1]);
            sizeName.cx = std::max(sizeName.cx, size.cx);
            sizeName.cy = std::max(sizeName.cy, size.cy);
        }
    }
    // Room for a blank and a four-digit year, as OnPaint writes them after the name.
    const CSize sizeYear = dc.GetTextExtent(L" 9999");
    m_nRowHeight = sizeName.cy + 4;
    // With names up to 60 by 16 and a year 30 wide, a row is 20 high and the window 110 by 142,
    // the last 2 being the frame's top and bottom lines. Opened at (500, 300), it moves to (445,
    // 229).
    const int cx = sizeName.cx + sizeYear.cx + 20;
    const int cy = ROWS * m_nRowHeight + 2;
    ::SelectObject(dc.GetSafeHdc(), hOldFont);

    CRect rect;
    GetWindowRect(rect);
    SetWindowPos(nullptr, rect.left - cx / 2, rect.top - cy / 2, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
    SetTimer(TIMER_SCROLL, kPickerIntervalMs, nullptr);
    return 0;
}

// A click must not take the activation away from the calendar's window.
int CZaraMonthPickerWnd::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

// OnPaint fills the whole client area through the memory DC, and erasing first would only flicker.
BOOL CZaraMonthPickerWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CZaraMonthPickerWnd::OnPaint()
{
    CPaintDC dcPaint(this);
    CZaraMemDC memDC(dcPaint, this);
    CDC* pDC = &memDC.GetDC();
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), (HFONT)m_pCalendar->SendMessage(WM_GETFONT));
    pDC->SetBkMode(TRANSPARENT);
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillRect(rectClient, &g_globalData.m_brWindow);
    const COLORREF clrText = ::GetSysColor(COLOR_WINDOWTEXT);
    pDC->Draw3dRect(rectClient, clrText, clrText);

    CRect rectRow = rectClient;
    rectRow.DeflateRect(1, 1);
    rectRow.bottom = rectRow.top + m_nRowHeight;
    int y = m_nFirstYear, m = m_nFirstMonth;
    const COleDateTime& minDate = m_pCalendar->GetMinDate();
    const COleDateTime& maxDate = m_pCalendar->GetMaxDate();
    for (int r = 0; r < ROWS; r++) {
        // A month before the minimum leaves its row blank but still takes up its place, so the
        // later rows stay where the pointer expects them. A month past the maximum ends the loop,
        // since the rows after it are later still.
        const BOOL bBeforeMin = y < minDate.GetYear() || (y == minDate.GetYear() && m < minDate.GetMonth());
        if (maxDate.GetYear() > 0 && maxDate.GetMonth() > 0 &&
            (y > maxDate.GetYear() || (y == maxDate.GetYear() && m > maxDate.GetMonth())))
            break;
        if (!bBeforeMin) {
            if (r == m_nHighlighted) {
                pDC->FillSolidRect(rectRow, clrText);
                pDC->SetTextColor(::GetSysColor(COLOR_WINDOW));
            } else {
                pDC->SetTextColor(clrText);
            }
            CString strText;
            strText.Format(L"%s %04d", (LPCWSTR)m_strMonthNames[m - 1], y);
            pDC->DrawText(strText, rectRow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        rectRow.OffsetRect(0, m_nRowHeight);
        AddMonths(y, m, 1);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

void CZaraMonthPickerWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CMiniFrameWnd::OnMouseMove(nFlags, point);
    CRect rectClient;
    GetClientRect(rectClient);
    if (rectClient.PtInRect(point)) {
        // Inside the window the pointer chooses and nothing scrolls.
        KillTimer(TIMER_SCROLL);
        // The 1 is the frame line at the top: with rows 20 high, y = 41 gives 40 / 20, row 2.
        const int nRow = m_nRowHeight > 0 ? (point.y - 1) / m_nRowHeight : -1;
        if (nRow != m_nHighlighted) {
            m_nHighlighted = nRow;
            RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        }
    } else if (m_nHighlighted != -1) {
        // Only the first move outside starts the timer. Restarting it on each further move would
        // put off the tick for as long as the mouse kept moving.
        m_nHighlighted = -1;
        m_nInterval = kPickerIntervalMs;
        SetTimer(TIMER_SCROLL, m_nInterval, nullptr);
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    }
}

void CZaraMonthPickerWnd::OnTimer(UINT_PTR nIDEvent)
{
    CMiniFrameWnd::OnTimer(nIDEvent);
    if (nIDEvent != TIMER_SCROLL)
        return;
    // Each tick stops the timer and sets it again below, because the interval changes with the
    // distance.
    KillTimer(TIMER_SCROLL);
    CPoint pt;
    // A pointer held still sends no moves, so its position is read here.
    g_pfnPickerCursorPos(&pt);
    ScreenToClient(&pt);
    CRect rectClient;
    GetClientRect(rectClient);
    m_nInterval = kPickerIntervalMs;
    if (pt.y < rectClient.top) {
        ScrollBack(TRUE);
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        // With rows 20 high, 10 pixels above the window gives 200 * 20 / 10 = 400 ms, 40 pixels
        // gives 100 ms, and from 80 pixels on it stays at 50 ms. The branch condition keeps the
        // divisor above zero.
        m_nInterval = std::max<UINT>(kPickerFastestMs, kPickerIntervalMs * m_nRowHeight / (rectClient.top - pt.y));
    } else if (pt.y > rectClient.bottom) {
        ScrollForward(TRUE);
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        m_nInterval = std::max<UINT>(kPickerFastestMs, kPickerIntervalMs * m_nRowHeight / (pt.y - rectClient.bottom));
    }
    SetTimer(TIMER_SCROLL, m_nInterval, nullptr);
}

void CZaraMonthPickerWnd::ScrollBack(BOOL bLimited)
{
    // Steps first and then corrects: with a minimum in March 2020, going back from March gives
    // February, which is set to March again.
    AddMonths(m_nFirstYear, m_nFirstMonth, -1);
    if (!bLimited)
        return;
    const COleDateTime& minDate = m_pCalendar->GetMinDate();
    if (m_nFirstYear < minDate.GetYear()) {
        m_nFirstYear = minDate.GetYear();
        m_nFirstMonth = minDate.GetMonth();
    } else if (m_nFirstYear == minDate.GetYear() && m_nFirstMonth < minDate.GetMonth()) {
        m_nFirstMonth = minDate.GetMonth();
    }
}

void CZaraMonthPickerWnd::ScrollForward(BOOL bLimited)
{
    AddMonths(m_nFirstYear, m_nFirstMonth, 1);
    if (!bLimited)
        return;
    // The seventh row stops at the maximum date's month.
    const COleDateTime& maxDate = m_pCalendar->GetMaxDate();
    int nLimitYear = maxDate.GetYear();
    // The first row lies six months before the last. For a maximum in April 2024, 4 - 6 = -2
    // becomes month 10 of 2023, and the rows run from October to April.
    int nLimitMonth = maxDate.GetMonth() - 6;
    if (nLimitMonth <= 0) {
        nLimitMonth += 12;
        --nLimitYear;
    }
    if (m_nFirstYear > nLimitYear) {
        m_nFirstYear = nLimitYear;
        m_nFirstMonth = nLimitMonth;
    } else if (m_nFirstYear == nLimitYear && m_nFirstMonth > nLimitMonth) {
        m_nFirstMonth = nLimitMonth;
    }
}

BOOL CZaraMonthPickerWnd::IsRowOffered(int nRow) const
{
    // The rows painted: the months of the calendar's allowed dates.
    int nYear = m_nFirstYear, nMonth = m_nFirstMonth;
    AddMonths(nYear, nMonth, nRow);
    const COleDateTime& minDate = m_pCalendar->GetMinDate();
    const COleDateTime& maxDate = m_pCalendar->GetMaxDate();
    // One number for year and month makes the range check two plain comparisons, with both end
    // months included.
    const int nIndex = nYear * 12 + nMonth - 1;
    return nIndex >= minDate.GetYear() * 12 + minDate.GetMonth() - 1 &&
           nIndex <= maxDate.GetYear() * 12 + maxDate.GetMonth() - 1;
}

void CZaraMonthPickerWnd::Close()
{
    KillTimer(TIMER_SCROLL);
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
    // The window is destroyed inside this call and the object deletes itself, so callers must not
    // use any member afterwards.
    SendMessage(WM_CLOSE);
}

void CZaraMonthPickerWnd::OnLButtonUp(UINT, CPoint)
{
    KillTimer(TIMER_SCROLL);
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
    if (m_nHighlighted >= 0 && IsRowOffered(m_nHighlighted)) {
        int nYear = m_nFirstYear, nMonth = m_nFirstMonth;
        // Gives the calendar's new first month. If it starts at March and April (index 1) was
        // pressed, the list starts at January. Row 4 is May, and January + 4 - 1 is April, which
        // puts May at index 1.
        AddMonths(nYear, nMonth, m_nHighlighted - m_nCalendarMonthIndex);
        // The calendar's owner may close it on the carried selection, and
        // the picker goes with it.
        const CZaraAliveCheck alive(this);
        m_pCalendar->ShowMonth(nYear, nMonth);
        if (alive.IsGone())
            return;
    }
    SendMessage(WM_CLOSE);
}

void CZaraMonthPickerWnd::OnCancelMode()
{
    // The base goes first, because the picker no longer exists after Close.
    CMiniFrameWnd::OnCancelMode();
    Close();
}

BOOL CZaraMonthPickerWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        Close();
        // The message counts as handled: its window may be gone by now and must not be sent the
        // key.
        return TRUE;
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}
