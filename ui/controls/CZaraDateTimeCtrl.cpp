// The date-time control: its value, its parts and their formats, layout,
// drawing, the mouse and the drop-down calendar.
#include "CZaraDateTimeCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraCalendar.h"
#include "CZaraEdit.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager.h"
#include "ZaraControlBorder.h"
#include "CZaraWnd.h"
#include "UserLocaleScope.h"

#include <algorithm>

// Keeps one date-time value and edits it as a row of parts: a check box, the date fields, the time
// fields and AM/PM. BuildParts picks the parts and their order from the settings and the locale,
// AdjustControl measures them and places the spin and drop buttons, and DrawItem and the mouse
// handlers then work from the stored rectangles. A change of settings therefore has to go through
// AdjustControl before it is drawn. Spin steps reach the selected part through OnNotify, and a
// picked calendar date comes in through CloseCalendar.
IMPLEMENT_DYNAMIC(CZaraDateTimeCtrl, CButton)

namespace date_time_impl {

// OnNotify recognizes the spin's step messages by this id, so both places that create the spin
// pass it.
const UINT kSpinId = 1;
const DWORD kSpinStyle = WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY;  // 0x50000014

int SystemLocaleInfo(LCTYPE lcType, LPWSTR lpszData, int cchData)
{
    return ::GetLocaleInfoW(LOCALE_USER_DEFAULT, lcType, lpszData, cchData);
}

bool IsDatePart(int nType)
{
    return nType == CZaraDateTimeCtrl::PartDay || nType == CZaraDateTimeCtrl::PartMonth ||
           nType == CZaraDateTimeCtrl::PartYear;
}

bool IsTimePart(int nType)
{
    return nType == CZaraDateTimeCtrl::PartHour || nType == CZaraDateTimeCtrl::PartMinute ||
           nType == CZaraDateTimeCtrl::PartSecond;
}

// A DATE of 0.0 serves as "no date" here: no limit in IsDateAllowed, no sample measured yet in
// AdjustControl, and no picked date in CloseCalendar.
bool IsZero(const COleDateTime& date) { return (DATE)date == 0.0; }

}  // namespace date_time_impl


// LocaleString calls through this pointer, so replacing it changes the separators, the part order,
// the clock type and the AM/PM texts at the next layout.
CZaraDateTimeCtrl::PFNGETLOCALEINFO CZaraDateTimeCtrl::s_pfnGetLocaleInfo = date_time_impl::SystemLocaleInfo;

BEGIN_MESSAGE_MAP(CZaraDateTimeCtrl, CButton)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_SETCURSOR()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_ENABLE()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(WM_PRINT, &CZaraDateTimeCtrl::OnPrint)
    ON_MESSAGE(WM_SETFONT, &CZaraDateTimeCtrl::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CZaraDateTimeCtrl::OnGetFont)
    ON_MESSAGE(WM_MOUSELEAVE, &CZaraDateTimeCtrl::OnMouseLeave)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraDateTimeCtrl::OnSetControlVMMode)
END_MESSAGE_MAP()

CZaraDateTimeCtrl::CZaraDateTimeCtrl()
    : m_monthFormat(0), m_iDateOrder(-1), m_b2DigitsInYear(TRUE), m_maxYear2Digits(2090), m_nFirstDayOfWeek(0),
      m_bCheckBoxIsVisible(TRUE), m_bDropButtonIsVisible(TRUE), m_bShowDate(TRUE), m_bShowTime(TRUE),
      m_bSpinButtonIsVisible(TRUE), m_bAutoResize(TRUE), m_bVisualManagerStyle(FALSE), m_hFont(nullptr),
      m_Date(COleDateTime::GetCurrentTime()), m_MinDate(100, 1, 1, 0, 0, 0), m_MaxDate(9998, 12, 31, 23, 59, 59),
      m_CurrPartType(PartNone), m_iPartNum(0), m_bIsCheckBoxPart(FALSE), m_bIsChecked(TRUE), m_arPartsOrder{},
      m_arPartRects{}, m_iPartsNumber(0), m_b24Hours(FALSE), m_bHours24FromLocale(TRUE), m_bShowSeconds(FALSE),
      m_bIsFocused(FALSE), m_iPrevDigit(-1), m_pWndCalendar(nullptr), m_bDropButtonIsPressed(FALSE),
      m_bMouseOnDropButton(FALSE), m_bMouseOnCheckBox(FALSE), m_iControlWidth(0), m_iControlHeight(0),
      m_iYearPos(0), m_bCreatedByCreate(FALSE), m_colorText((COLORREF)-1), m_colorBackground((COLORREF)-1),
      m_bIsTracking(FALSE), m_bInLayout(FALSE), m_nCalendarOption1(2), m_nCalendarOption2(1)
{
    // A zero sample tells the first AdjustControl to measure the month names and pick one.
    m_dateSample = COleDateTime();
}

CZaraDateTimeCtrl::~CZaraDateTimeCtrl() = default;

// ---------------------------------------------------------------------------
// Value and settings

DATE CZaraDateTimeCtrl::GetDate()
{
    // An unchecked control reports 0, the same value that SetDate takes as "unchecked" when there
    // is a check box.
    if (!m_bIsChecked)
        return 0;
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // With the date hidden, today's date is joined to the stored time.
    const COleDateTime& day = m_bShowDate ? m_Date : now;
    const int nHour = m_bShowTime ? m_Date.GetHour() : 0;
    const int nMinute = m_bShowTime ? m_Date.GetMinute() : 0;
    // Fields that are not shown are reported as 0: a stored 14:05:37 comes back as 14:05:00 while
    // seconds are hidden.
    const int nSecond = m_bShowTime && m_bShowSeconds ? m_Date.GetSecond() : 0;
    return COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), nHour, nMinute, nSecond);
}

// Stores the value and redraws, but neither compares it with the limits nor tells the parent.
// CloseCalendar calls OnDateChanged itself after using this.
void CZaraDateTimeCtrl::SetDate(DATE date)
{
    m_Date = COleDateTime(date);
    m_Date.SetStatus(COleDateTime::valid);
    // The flag is set by BuildParts, so a date of 0 clears the check mark only once a layout with
    // a check box has been done. The spin follows the check mark.
    if (m_bIsCheckBoxPart) {
        m_bIsChecked = date != 0;
        EnableSpin();
    }
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

// Both limits are inclusive, and a limit of zero means that side is open.
BOOL CZaraDateTimeCtrl::IsDateAllowed(const COleDateTime& date) const
{
    if (date.GetStatus() != COleDateTime::valid)
        return FALSE;
    if (!date_time_impl::IsZero(m_MinDate) && date < m_MinDate)
        return FALSE;
    return date_time_impl::IsZero(m_MaxDate) || date <= m_MaxDate;
}

int CZaraDateTimeCtrl::DaysInMonth(int nMonth, int nYear)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1 to 12 gets 31 days, which also keeps the table index in range.
    if (nMonth < 1 || nMonth > 12)
        return 31;
    // Century years are leap years only when divisible by 400: February has 29 days in 2000 and 28
    // in 1900.
    if (nMonth == 2 && nYear % 4 == 0 && (nYear % 100 != 0 || nYear % 400 == 0))
        return 29;
    return kDays[nMonth - 1];
}

void CZaraDateTimeCtrl::SetState(DWORD dwFlags, DWORD dwMask)
{
    // At least one of date and time has to be asked for, or both are. This looks at dwFlags alone,
    // before the mask: to hide just the date, pass ShowTime in dwFlags even if dwMask names only
    // ShowDate.
    if ((dwFlags & (ShowDate | ShowTime)) == 0)
        dwFlags |= ShowDate | ShowTime;
    // The position in this array is the bit number, so bit 1 (value 2) is m_bShowDate and bit 8
    // (0x100) is m_bShowSeconds. The array in GetState must keep the same order.
    BOOL* settings[] = {&m_bSpinButtonIsVisible, &m_bShowDate,  &m_bShowTime,
                        &m_bCheckBoxIsVisible,   &m_bDropButtonIsVisible, &m_b24Hours,
                        &m_bIsChecked,           &m_bHours24FromLocale,   &m_bShowSeconds};
    for (int i = 0; i < 9; i++) {
        const DWORD dwBit = 1u << i;
        if ((dwMask & dwBit) != 0)
            *settings[i] = (dwFlags & dwBit) != 0;
    }
    // The set of parts may have changed, so they are built and measured again. Without a window
    // the settings just wait for the layout done at creation.
    if (GetSafeHwnd() != nullptr)
        RecalcLayout();
}

// Packs the settings into the bits that SetState reads. Straight after construction the result is
// 0xDF: everything is on except the 24-hour clock (0x20) and the seconds (0x100). The 24-hour bit
// may change at a layout, when BuildParts takes it from the locale.
DWORD CZaraDateTimeCtrl::GetState() const
{
    const BOOL settings[] = {m_bSpinButtonIsVisible, m_bShowDate,  m_bShowTime,
                             m_bCheckBoxIsVisible,   m_bDropButtonIsVisible, m_b24Hours,
                             m_bIsChecked,           m_bHours24FromLocale,   m_bShowSeconds};
    DWORD dwState = 0;
    for (int i = 0; i < 9; i++)
        if (settings[i])
            dwState |= 1u << i;
    return dwState;
}

void CZaraDateTimeCtrl::SetAutoResize(BOOL bAutoResize)
{
    m_bAutoResize = bAutoResize;
    if (GetSafeHwnd() != nullptr) {
        RecalcLayout();
        RedrawWindow();
    }
}

void CZaraDateTimeCtrl::SetTextColor(COLORREF color, BOOL bRedraw)
{
    // The value (COLORREF)-1 means no colour of its own, and DrawItem then takes the default.
    // Disabled or unchecked text stays gray whatever is set here.
    m_colorText = color;
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CZaraDateTimeCtrl::SetBackgroundColor(COLORREF color, BOOL bRedraw)
{
    // With (COLORREF)-1 DrawItem picks the background from the look or the system; any other value
    // takes precedence over both.
    m_colorBackground = color;
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CZaraDateTimeCtrl::SetVisualManagerMode(BOOL bOn)
{
    m_bVisualManagerStyle = bOn;
    // The spin keeps its own copy of the mode, so the two are set together to be painted alike.
    m_wndSpin.m_bVisualManagerStyle = bOn;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

LRESULT CZaraDateTimeCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    SetVisualManagerMode((BOOL)wParam);
    return 0;
}

void CZaraDateTimeCtrl::RecalcLayout()
{
    // Clearing the sample makes AdjustControl look for the widest month name again, as the month
    // format or the font may differ from the last time.
    m_dateSample = COleDateTime();
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    AdjustControl(rectClient);
}

// The spin works when the control is enabled and, if there is a check box, it is also checked.
// AdjustControl and SetDate call this after changing what it depends on.
void CZaraDateTimeCtrl::EnableSpin()
{
    if (m_bSpinButtonIsVisible && m_wndSpin.GetSafeHwnd() != nullptr)
        m_wndSpin.EnableWindow(IsWindowEnabled() && (!m_bIsCheckBoxPart || m_bIsChecked));
}

// Reports a change as a button click, the notification a parent expects from a button. The message
// is sent, not posted, so the parent's handler runs before this returns and may destroy the
// control. Callers should do this last or guard themselves as OnNotify does.
void CZaraDateTimeCtrl::OnDateChanged()
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)GetSafeHwnd());
}

// ---------------------------------------------------------------------------
// Parts and their texts

CString CZaraDateTimeCtrl::LocaleString(LCTYPE lcType) const
{
    // The buffer starts zeroed, so a query that writes nothing yields an empty string. BuildParts
    // has a default for the order, the clock type and the AM/PM texts in that case.
    wchar_t sz[100] = {};
    s_pfnGetLocaleInfo(lcType, sz, 100);
    return CString(sz);
}

// Fills m_arPartsOrder from left to right. The longest row is check box, three date parts, hour,
// minute, second and AM/PM, so the part arrays need room for eight entries.
void CZaraDateTimeCtrl::BuildParts()
{
    m_iPartsNumber = 0;
    m_bIsCheckBoxPart = m_bCheckBoxIsVisible;
    // The check box, when shown, is at index 0. The loops that draw or format text rely on this
    // and start at 1.
    if (m_bCheckBoxIsVisible)
        m_arPartsOrder[m_iPartsNumber++] = PartCheck;
    m_strDateSeparator = LocaleString(LOCALE_SDATE);
    m_strTimeSeparator = LocaleString(LOCALE_STIME);
    if (m_bShowDate) {
        CString strOrder = LocaleString(LOCALE_IDATE);
        // An order set on the control (0 or higher) overrides the locale's.
        if (m_iDateOrder >= 0)
            strOrder.Format(L"%d", m_iDateOrder);
        const wchar_t chOrder = strOrder.IsEmpty() ? L'0' : strOrder[0];
        const int* pOrder = nullptr;
        static const int kDayMonthYear[] = {PartDay, PartMonth, PartYear};
        static const int kYearMonthDay[] = {PartYear, PartMonth, PartDay};
        static const int kMonthDayYear[] = {PartMonth, PartDay, PartYear};
        // The codes are those of LOCALE_IDATE: 1 is day-month-year and 2 is year-month-day.
        // Anything else, an empty answer included, gives month-day-year.
        pOrder = chOrder == L'1' ? kDayMonthYear : chOrder == L'2' ? kYearMonthDay : kMonthDayYear;
        for (int i = 0; i < 3; i++)
            m_arPartsOrder[m_iPartsNumber++] = pOrder[i];
    }
    if (m_bShowTime) {
        m_arPartsOrder[m_iPartsNumber++] = PartHour;
        m_arPartsOrder[m_iPartsNumber++] = PartMinute;
        if (m_bShowSeconds)
            m_arPartsOrder[m_iPartsNumber++] = PartSecond;
        // While this flag is on, each layout overwrites m_b24Hours from the locale. A 24-hour
        // setting made through SetState lasts only with the flag off.
        if (m_bHours24FromLocale) {
            const CString strTime = LocaleString(LOCALE_ITIME);
            m_b24Hours = !strTime.IsEmpty() && strTime[0] == L'1';
        }
        // The AM/PM part exists only on a 12-hour clock, where the hour alone would be ambiguous.
        if (!m_b24Hours)
            m_arPartsOrder[m_iPartsNumber++] = PartAmPm;
    }
    // These texts are what GetDrawnPartText falls back on when formatting with %p gives nothing.
    m_strAM = LocaleString(LOCALE_S1159);
    m_strAM.MakeUpper();
    if (m_strAM.IsEmpty())
        m_strAM = L"AM";
    m_strPM = LocaleString(LOCALE_S2359);
    m_strPM.MakeUpper();
    if (m_strPM.IsEmpty())
        m_strPM = L"PM";
}

CString CZaraDateTimeCtrl::GetPartText(int nType)
{
    // GetDrawnPartText opens no locale scope of its own, so each caller holds one while it
    // formats; AdjustControl and DrawItem do the same.
    UserLocaleScope locale;
    return GetDrawnPartText(nType, m_Date);
}

// Takes the date as an argument because layout measures with m_dateSample while drawing passes the
// real value. The caller must hold a UserLocaleScope.
CString CZaraDateTimeCtrl::GetDrawnPartText(int nType, const COleDateTime& date)
{
    CString str;
    switch (nType) {
    case PartDay:
        return date.Format(L"%d");
    case PartMonth:
        // Month format 1 is the full name, 2 the two-digit number and any other value the short
        // name. CalcSampleDate has to measure with the same choice.
        return date.Format(m_monthFormat == 1 ? L"%B" : m_monthFormat == 2 ? L"%m" : L"%b");
    case PartYear:
        // Padded to four digits, so the year 812 shows as 0812.
        str.Format(L"%04d", date.GetYear());
        return str;
    case PartHour:
        return date.Format(m_b24Hours ? L"%H" : L"%I");
    case PartMinute:
        return date.Format(L"%M");
    case PartSecond:
        return date.Format(L"%S");
    case PartAmPm:
        str = date.Format(L"%p");
        // Some locales have no AM/PM text, so %p may come back empty. Hours 0 to 11 then use
        // m_strAM and the rest m_strPM.
        if (str.IsEmpty())
            str = date.GetHour() < 12 ? m_strAM : m_strPM;
        return str;
    default:
        return str;
    }
}

// The text between part nIndex and the next one: the locale's separator inside the date or inside
// the time, a space where the kind changes, such as year to hour or minute to AM/PM. The last part
// and any index out of range give an empty string.
CString CZaraDateTimeCtrl::GetSeparator(int nIndex) const
{
    if (nIndex < 0 || nIndex + 1 >= m_iPartsNumber)
        return CString();
    const int nType = m_arPartsOrder[nIndex];
    const int nNext = m_arPartsOrder[nIndex + 1];
    if (date_time_impl::IsDatePart(nType) && date_time_impl::IsDatePart(nNext))
        return m_strDateSeparator;
    if (date_time_impl::IsTimePart(nType) && date_time_impl::IsTimePart(nNext))
        return m_strTimeSeparator;
    return L" ";
}

// Joins the parts in their current order, leaving out the check box. With month-day-year order, a
// numeric month and a 12-hour clock, 5 March 2024 14:07 becomes "03/05/2024 02:07 PM" if the
// separators are "/" and ":". It needs the parts that BuildParts has set up.
CString CZaraDateTimeCtrl::FormatValue()
{
    UserLocaleScope locale;
    CString str;
    for (int i = m_bIsCheckBoxPart ? 1 : 0; i < m_iPartsNumber; i++)
        str += GetDrawnPartText(m_arPartsOrder[i], m_Date) + GetSeparator(i);
    return str;
}

// ---------------------------------------------------------------------------
// Layout

HFONT CZaraDateTimeCtrl::GetDrawFont() const
{
    // Measuring and drawing both take the font from here; with different fonts the texts would not
    // fit their rectangles.
    return m_hFont != nullptr ? m_hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

void CZaraDateTimeCtrl::CalcSampleDate(CDC* pDC)
{
    int nMonth = 9;
    // A numeric month has two digits in every case, so only month names need the search for the
    // widest one.
    if (m_monthFormat != 2) {
        int nWidest = -1;
        for (int m = 1; m <= 12; m++) {
            const CString strName = COleDateTime(1998, m, 1, 0, 0, 0).Format(m_monthFormat == 1 ? L"%B" : L"%b");
            const int cx = pDC->GetTextExtent(strName).cx;
            if (cx > nWidest) {
                nWidest = cx;
                nMonth = m;
            }
        }
    }
    // Day 20 has two digits. The year here does not matter, since CalcPartRects measures the year
    // from m_Date.
    m_dateSample = COleDateTime(2000, nMonth, 20, 0, 0, 0);
}

// Places the parts side by side, leaving a gap as wide as the separator after each. A part 20 wide
// at x = 10 followed by a separator of 4 puts the next part at 34. Needs m_rectCheck and the left,
// top and bottom of m_rectText to be set.
void CZaraDateTimeCtrl::CalcPartRects(CDC* pDC)
{
    int x = m_rectText.left;
    for (int i = 0; i < kMaxParts; i++) {
        if (i >= m_iPartsNumber) {
            ::SetRectEmpty(&m_arPartRects[i]);
            continue;
        }
        const int nType = m_arPartsOrder[i];
        if (nType == PartCheck) {
            // The check box has its own rectangle and does not advance x, because m_rectText.left
            // already lies to its right.
            m_arPartRects[i] = m_rectCheck;
            continue;
        }
        CString strText;
        if (nType == PartYear)
            strText.Format(L"%04d", m_Date.GetYear());
        else
            strText = GetDrawnPartText(nType, m_dateSample);
        const int cx = pDC->GetTextExtent(strText).cx;
        ::SetRect(&m_arPartRects[i], x, m_rectText.top, x + cx, m_rectText.bottom);
        x += cx + pDC->GetTextExtent(GetSeparator(i)).cx;
    }
}

void CZaraDateTimeCtrl::AdjustControl(CRect rect)
{
    // A month format of -1 means "take it from the locale's short date". The outcome replaces the
    // -1, so the locale is asked once for each time it is set.
    if (m_monthFormat == -1) {
        m_monthFormat = 2;
        CString strShort = LocaleString(LOCALE_SSHORTDATE);
        strShort.MakeUpper();
        // The longer pattern is tested first, since "MMMM" also contains "MMM". A pattern like
        // dd-MMM-yy gives the short name and dd/MM/yyyy stays numeric.
        if (strShort.Find(L"MMMM") >= 0)
            m_monthFormat = 1;
        else if (strShort.Find(L"MMM") >= 0)
            m_monthFormat = 0;
    }
    if (GetSafeHwnd() == nullptr || m_bInLayout)
        return;
    // The SetWindowPos calls below can bring OnSize back in here. The flag stops that second pass,
    // and OnSize checks it too.
    m_bInLayout = TRUE;
    UserLocaleScope locale;
    CClientDC dc(this);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetDrawFont());
    // The sample is kept between layouts and measured again only after it has been zeroed.
    if (date_time_impl::IsZero(m_dateSample))
        CalcSampleDate(&dc);
    BuildParts();
    // Each layout moves the selection back to the first part after the check box, as the old index
    // may now stand for another part.
    m_iPartNum = m_bIsCheckBoxPart ? 1 : 0;
    m_CurrPartType = GetPartType(m_iPartNum);

    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    // With auto-resize the height comes from the font: a text height of 13 gives 19. Otherwise the
    // given height is kept.
    int nHeight = m_bAutoResize ? (int)tm.tmHeight + 6 : rect.Height();

    m_rectCheck.SetRectEmpty();
    m_rectText = CRect(rect.left, rect.top, rect.right, rect.top + nHeight);
    if (m_bIsCheckBoxPart) {
        const CSize sizeCheck = CZaraVisualManager::GetInstance()->GetCheckRadioDefaultSize();
        const int nMargin = DpiScaleValue(2);
        // Centres the check box, rounding up: 22 high with a box of 13 gives an offset of 5. A box
        // taller than the control starts at the top instead of above it.
        const int nOffset = std::max(0, (int)((rect.Height() - sizeCheck.cy) * 0.5 + 0.5));
        m_rectCheck = CRect(CPoint(rect.left + nMargin, rect.top + nOffset), sizeCheck);
        m_rectText.left = m_rectCheck.right + nMargin;
    }
    CalcPartRects(&dc);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);

    const int nLast = m_iPartsNumber - 1;
    m_rectText.right = (nLast >= 0 ? m_arPartRects[nLast].right : m_rectText.left) + 2;
    // The auto-resize width is built up from the text. For height 19 and a last part ending at
    // 118, the text ends at 120 and the width is 122, then 137 with the spin (15) and 154 with the
    // drop button (17).
    int nWidth = m_rectText.right + 2;
    if (m_bSpinButtonIsVisible)
        nWidth += nHeight - 4;
    // A control of fixed size keeps the given size even if the parts do not fit; DrawItem then
    // cuts them off at the drop button.
    if (!m_bAutoResize) {
        nWidth = rect.Width();
        nHeight = rect.Height();
    }
    m_rectDropButton.SetRectEmpty();
    if (m_bDropButtonIsVisible && m_bShowDate) {
        if (m_bAutoResize)
            nWidth += nHeight - 2;
        // With both buttons shown, the drop button sits left of the spin. In the example above, r
        // is 154 - 17 = 137 and nLeft is 137 - 15 - 2 = 120, so the button covers 120 to 137 and
        // the spin starts at 137.
        const int r = rect.left + nWidth - (nHeight - 2);
        int nLeft = r;
        if (m_bSpinButtonIsVisible)
            nLeft = r - (nHeight - 4) - (m_bAutoResize ? 2 : 0);
        else if (m_bAutoResize)
            nLeft = r - 1;
        m_rectDropButton = CRect(nLeft, rect.top, nLeft + nHeight - 2, rect.top + nHeight);
        // The text area ends a pixel before the button, so the caret cursor and the clicks between
        // parts stay off it.
        m_rectText.right = nLeft - 1;
    }
    m_iControlWidth = nWidth;
    m_iControlHeight = nHeight;

    if (m_bAutoResize)
        SetWindowPos(nullptr, 0, 0, nWidth + 2, nHeight + 2,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    else
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

    if (!m_bSpinButtonIsVisible) {
        // The spin is shrunk to nothing, not destroyed, so it can be brought back by a later
        // layout.
        if (m_wndSpin.GetSafeHwnd() != nullptr)
            m_wndSpin.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // A control attached to an existing window gets no OnCreate, so its spin is made here on
        // first need.
        if (m_wndSpin.GetSafeHwnd() == nullptr)
            m_wndSpin.Create(date_time_impl::kSpinStyle, CRect(0, 0, 1, 1), this, date_time_impl::kSpinId);
        if (m_wndSpin.GetSafeHwnd() != nullptr) {
            const int nSpinWidth = nHeight - 4;
            // The spin takes the right end, using the same height - 4 width and the same 2 pixel
            // allowance as the drop button's position above. Change them together or the buttons
            // will overlap or part.
            const int x = rect.left + nWidth - nSpinWidth - (m_bAutoResize ? 2 : 0);
            m_wndSpin.SetWindowPos(nullptr, x, rect.top, nSpinWidth, nHeight - (m_bAutoResize ? 2 : 0),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            EnableSpin();
        }
    }
    const COleDateTime minLimit(100, 1, 1, 0, 0, 0);
    const COleDateTime maxLimit(9998, 12, 31, 23, 59, 59);
    // Zero stands for a day in 1899, later than the year 100, so an open lower limit passes this
    // test unchanged. A zero upper limit is instead replaced by the end of 9998.
    if (m_MinDate < minLimit)
        m_MinDate = minLimit;
    if (date_time_impl::IsZero(m_MaxDate) || m_MaxDate > maxLimit)
        m_MaxDate = maxLimit;
    m_bInLayout = FALSE;
}

// ---------------------------------------------------------------------------
// Window

BOOL CZaraDateTimeCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // Always the owner-drawn button type.
    cs.style = (cs.style & ~(DWORD)BS_TYPEMASK) | BS_OWNERDRAW;
    // A window attached by subclassing does not come through here, and PreSubclassWindow uses the
    // flag to tell the two cases apart.
    m_bCreatedByCreate = TRUE;
    return CButton::PreCreateWindow(cs);
}

void CZaraDateTimeCtrl::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    HFONT hFont = nullptr;
    // An attached window may have been given its font earlier, before this class could see
    // WM_SETFONT, so the font is fetched from it.
    if (g_globalUtils.GetWndFont(GetSafeHwnd(), hFont))
        m_hFont = hFont;
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW | (m_bCreatedByCreate ? 0 : WS_BORDER));
    // A style change such as the added border takes effect on the frame only after
    // SWP_FRAMECHANGED.
    if (!m_bCreatedByCreate)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    CRect rectClient;
    GetClientRect(rectClient);
    // An empty client area has nothing to lay out yet; OnCreate or OnSize does it later.
    if (!rectClient.IsRectEmpty()) {
        rectClient.right -= 4;
        rectClient.bottom -= 4;
        AdjustControl(rectClient);
    }
}

int CZaraDateTimeCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CButton::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The spin may exist already if a layout ran before this point. Returning -1 makes the
    // creation of the whole control fail.
    if (m_wndSpin.GetSafeHwnd() == nullptr &&
        !m_wndSpin.Create(date_time_impl::kSpinStyle, CRect(0, 0, 1, 1), this, date_time_impl::kSpinId))
        return -1;
    CRect rectClient;
    GetClientRect(rectClient);
    AdjustControl(rectClient);
    RedrawWindow();
    return 0;
}

BOOL CZaraDateTimeCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = (const NMHDR*)lParam;
    if (wParam == date_time_impl::kSpinId && pHdr != nullptr && pHdr->code == UDN_DELTAPOS) {
        const NMUPDOWN* pUpDown = (const NMUPDOWN*)lParam;
        // The step is told to the parent, which may end the control there.
        const CZaraAliveCheck alive(this);
        // An up-down control reports its up arrow with a negative delta by default, so a negative
        // delta raises the part by one and others lower it.
        StepPart(pUpDown->iDelta < 0 ? 1 : -1);
        // Once the control is gone no member may be touched, so this returns at once with the
        // message marked as handled.
        if (alive.IsGone()) {
            if (pResult != nullptr)
                *pResult = 0;
            return TRUE;
        }
        // Takes the focus, which the highlight of the selected part depends on.
        SetFocus();
    }
    return CButton::OnNotify(wParam, lParam, pResult);
}

// Asks the dialog to hand over arrow keys and characters, which it would otherwise use to move
// between its controls.
UINT CZaraDateTimeCtrl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

void CZaraDateTimeCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    // A click beside the parts leaves the type at PartNone while the index stays, so the type is
    // restored from the index. The range check covers a control without parts.
    if (m_iPartNum >= 0 && m_iPartNum < m_iPartsNumber)
        m_CurrPartType = m_arPartsOrder[m_iPartNum];
    m_bIsFocused = TRUE;
    RedrawWindow();
}

void CZaraDateTimeCtrl::OnKillFocus(CWnd* pNewWnd)
{
    m_bIsFocused = FALSE;
    // -1 means no digit is pending, so one typed before the focus left is not joined to one typed
    // after it returns.
    m_iPrevDigit = -1;
    RedrawWindow();
    CButton::OnKillFocus(pNewWnd);
}

void CZaraDateTimeCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // A bordered control keeps a pixel inside the system's own border.
    if ((GetStyle() & WS_BORDER) != 0 && lpncsp != nullptr)
        ::InflateRect(&lpncsp->rgrc[0], -1, -1);
    CButton::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CZaraDateTimeCtrl::OnNcPaint() { zara::DrawControlNcBorder(this, m_bVisualManagerStyle); }

LRESULT CZaraDateTimeCtrl::OnPrint(WPARAM wParam, LPARAM lParam)
{
    zara::PrintControlBorder(this, m_bVisualManagerStyle, wParam, lParam);
    return Default();
}

BOOL CZaraDateTimeCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The text cursor appears over the part area alone, and not while unchecked, when the parts
    // cannot be selected.
    if (m_bIsChecked) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (m_rectText.PtInRect(pt) && !m_rectDropButton.PtInRect(pt)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
            return TRUE;
        }
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

void CZaraDateTimeCtrl::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    // AdjustControl's own resizing arrives here too, and that pass already does the work.
    if (m_bInLayout)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    AdjustControl(rectClient);
    RedrawWindow();
}

void CZaraDateTimeCtrl::OnDestroy()
{
    // The font is dropped without being deleted, since the control only borrowed the handle.
    m_hFont = nullptr;
    // Tells CloseCalendar to leave the focus and the parent alone, because this window is on its
    // way out. The zero date closes the calendar without changing the value.
    m_bDestroying = TRUE;
    CloseCalendar(COleDateTime());
    m_bDestroying = FALSE;
    CButton::OnDestroy();
}

void CZaraDateTimeCtrl::OnEnable(BOOL bEnable)
{
    CButton::OnEnable(bEnable);
    // The same rule as EnableSpin, but taking the new state from bEnable.
    if (m_wndSpin.GetSafeHwnd() != nullptr)
        m_wndSpin.EnableWindow(bEnable && (!m_bIsCheckBoxPart || m_bIsChecked));
    RedrawWindow();
}

void CZaraDateTimeCtrl::OnCancelMode()
{
    CButton::OnCancelMode();
    // Clears the hover highlights directly, as if the mouse had left.
    if (m_bIsTracking)
        OnMouseLeave(0, 0);
}

LRESULT CZaraDateTimeCtrl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The handle is kept, not copied, so whoever sent it must keep the font alive while the
    // control uses it.
    m_hFont = (HFONT)wParam;
    if (LOWORD(lParam) != 0) {
        Invalidate();
        UpdateWindow();
    }
    return 0;
}

// Returns null when no font was set, even though drawing then uses the stock GUI font.
LRESULT CZaraDateTimeCtrl::OnGetFont(WPARAM, LPARAM) { return (LRESULT)m_hFont; }

// ---------------------------------------------------------------------------
// Mouse

int CZaraDateTimeCtrl::HitTestPart(CPoint point) const
{
    // The gaps that hold the separators belong to no part, so a point there gives -1.
    for (int i = 0; i < m_iPartsNumber; i++)
        if (::PtInRect(&m_arPartRects[i], point))
            return i;
    return -1;
}

// Makes nIndex the current part, keeping index and type in step, and repaints just the two parts
// whose highlight changes.
void CZaraDateTimeCtrl::SelectPart(int nIndex)
{
    const int nOld = m_iPartNum;
    m_iPartNum = nIndex;
    m_CurrPartType = GetPartType(nIndex);
    if (nOld != nIndex) {
        CRect rectOld = GetPartRect(nOld);
        CRect rectNew = GetPartRect(nIndex);
        rectOld.InflateRect(1, 1);
        rectNew.InflateRect(1, 1);
        InvalidateRect(rectOld);
        InvalidateRect(rectNew);
    }
}

void CZaraDateTimeCtrl::OnLButtonDown(UINT, CPoint point)
{
    // A click ends any number being typed, even a click on the part that is already selected.
    m_iPrevDigit = -1;
    SetFocus();
    if (m_rectDropButton.PtInRect(point) && IsWindowEnabled()) {
        if (m_bDropButtonIsVisible && m_bIsChecked && m_bShowDate) {
            m_bDropButtonIsPressed = TRUE;
            // With the mouse captured, the button's release arrives here even if the pointer has
            // left the control.
            SetCapture();
            InvalidateRect(m_rectDropButton);
            ToggleCalendar();
        }
        // Returns even when the button may not open the calendar, so such a click does not go on
        // to select a part.
        return;
    }
    int nIndex = HitTestPart(point);
    if (nIndex < 0) {
        m_CurrPartType = PartNone;
        if (!m_rectText.PtInRect(point))
            return;
        // A click between parts selects the part to its right.
        for (CPoint pt = point; nIndex < 0 && pt.x <= m_rectText.right; pt.x++)
            nIndex = HitTestPart(pt);
        // The search ran past the right edge, so the click was after the last part and the
        // selection stays.
        if (nIndex < 0)
            return;
    }
    // While unchecked, the check box is the one part that reacts, so the user can still switch the
    // value on.
    if (!m_bIsChecked && GetPartType(nIndex) != PartCheck)
        return;
    SelectPart(nIndex);
    if (m_CurrPartType == PartCheck)
        ToggleCheck();
}

void CZaraDateTimeCtrl::OnLButtonUp(UINT, CPoint)
{
    if (!m_bDropButtonIsPressed)
        return;
    m_bDropButtonIsPressed = FALSE;
    CRect rect = m_rectDropButton;
    rect.InflateRect(2, 2);
    InvalidateRect(rect);
    // The capture may have gone to another window since the press, and that one must not lose it.
    if (GetCapture() == this)
        ReleaseCapture();
    // The press gave the focus to this control; it is handed to the open calendar now that the
    // button is up.
    if (m_pWndCalendar != nullptr && m_pWndCalendar->GetSafeHwnd() != nullptr)
        m_pWndCalendar->SetFocus();
}

void CZaraDateTimeCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    if (!IsWindowEnabled())
        return;
    BOOL bChanged = FALSE;
    const BOOL bOnCheck = m_bIsCheckBoxPart && m_rectCheck.PtInRect(point);
    if (bOnCheck != m_bMouseOnCheckBox) {
        m_bMouseOnCheckBox = bOnCheck;
        InvalidateRect(m_rectCheck);
        bChanged = TRUE;
    }
    const BOOL bOnDrop = m_rectDropButton.PtInRect(point);
    if (bOnDrop != m_bMouseOnDropButton) {
        m_bMouseOnDropButton = bOnDrop;
        InvalidateRect(m_rectDropButton);
        bChanged = TRUE;
    }
    // TrackMouseEvent reports a single leave, so it is requested once when a highlight changes and
    // again only after OnMouseLeave has reset the flag.
    if (bChanged && !m_bIsTracking) {
        TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
        m_bIsTracking = ::TrackMouseEvent(&tme);
    }
}

LRESULT CZaraDateTimeCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_bIsTracking = FALSE;
    if (m_bMouseOnCheckBox) {
        m_bMouseOnCheckBox = FALSE;
        InvalidateRect(m_rectCheck);
    }
    if (m_bMouseOnDropButton) {
        m_bMouseOnDropButton = FALSE;
        InvalidateRect(m_rectDropButton);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Calendar

void CZaraDateTimeCtrl::ReleaseDropDownButton()
{
    m_bDropButtonIsPressed = FALSE;
    CRect rect = m_rectDropButton;
    rect.InflateRect(2, 2);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(rect);
}

// Opens the calendar, or closes an open one without changing the value.
void CZaraDateTimeCtrl::ToggleCalendar()
{
    if (!m_bDropButtonIsVisible)
        return;
    if (m_pWndCalendar != nullptr) {
        CloseCalendar(COleDateTime());
        return;
    }
    m_bDropButtonIsPressed = TRUE;
    CRect rectDrop = m_rectDropButton;
    rectDrop.InflateRect(2, 2);
    RedrawWindow(rectDrop);

    auto* pCalendar = new CZaraCalendar;
    pCalendar->SetDate(m_Date);
    // The control's number is one above the calendar's: the default 0 is passed as -1 and 1 as 0.
    pCalendar->SetFirstDayOfWeek(m_nFirstDayOfWeek - 1);
    pCalendar->SetFirstWeekOfYear(m_nCalendarOption1);
    pCalendar->SetShowTodayButton(m_nCalendarOption2 != 0);
    pCalendar->EnableVisualManagerStyle(m_bVisualManagerStyle);
    pCalendar->SetMinDate(m_MinDate);
    pCalendar->SetMaxDate(m_MaxDate);
    // Set before Create so that calls coming back while the window is being made already find the
    // calendar. A failed Create clears it again.
    m_pWndCalendar = pCalendar;
    CRect rectClient;
    GetClientRect(rectClient);
    CPoint pt(rectClient.left, rectClient.bottom);
    ClientToScreen(&pt);
    if (!pCalendar->Create(WS_POPUP | WS_VISIBLE, CRect(pt, pt), this, 0)) {
        m_pWndCalendar = nullptr;
        // The object is deleted here only if it has no window; one that still has a window is left
        // alone.
        if (pCalendar->GetSafeHwnd() == nullptr)
            delete pCalendar;
    }
}

// Closes the calendar and, given a valid non-zero date, takes over its day, month and year. A zero
// date just closes it.
void CZaraDateTimeCtrl::CloseCalendar(const COleDateTime& date)
{
    CZaraCalendar* pCalendar = m_pWndCalendar;
    if (pCalendar == nullptr)
        return;
    // Forgotten first: the calendar's own closing reports back here.
    m_pWndCalendar = nullptr;
    BOOL bChanged = FALSE;
    if (!date_time_impl::IsZero(date) && date.GetStatus() == COleDateTime::valid) {
        // Only the day is compared, and the time is carried over: 5 March 14:30 with 9 March
        // picked becomes 9 March 14:30. GetDate supplies that time, so hidden time fields are
        // stored as 0.
        const COleDateTime current(GetDate());
        if (date.GetDay() != current.GetDay() || date.GetMonth() != current.GetMonth() ||
            date.GetYear() != current.GetYear()) {
            SetDate(COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), current.GetHour(),
                                 current.GetMinute(), current.GetSecond()));
            bChanged = TRUE;
        }
    }
    if (pCalendar->GetSafeHwnd() != nullptr)
        pCalendar->SendMessage(WM_CLOSE);
    // Closing the calendar runs other code, so the window is checked again before it takes the
    // focus.
    if (!m_bDestroying && GetSafeHwnd() != nullptr && ::IsWindow(GetSafeHwnd())) {
        SetFocus();
        // Comes last because the parent's handler may destroy the control.
        if (bChanged)
            OnDateChanged();
    }
}

// ---------------------------------------------------------------------------
// Drawing

void CZaraDateTimeCtrl::DrawCheckBox(CDC* pDC, UINT uiState)
{
    if (!m_bIsCheckBoxPart)
        return;
    // The box lights up under the mouse as well as when it is the selected part of a focused
    // control.
    const BOOL bHighlighted = (m_bIsFocused && m_CurrPartType == PartCheck) || m_bMouseOnCheckBox;
    const BOOL bEnabled = (uiState & ODS_DISABLED) == 0;
    if (m_bVisualManagerStyle)
        CZaraVisualManager::GetInstance()->OnDrawCheckBox(pDC, m_rectCheck, bHighlighted, m_bIsChecked, bEnabled);
    else
        CZaraVisualManager::GetInstance()->OnDrawCheckBoxEx(pDC, m_rectCheck, m_bIsChecked ? 1 : 0, bHighlighted,
                                                            FALSE, bEnabled);
}

void CZaraDateTimeCtrl::DrawDropDownButton(CDC* pDC, UINT uiState)
{
    if (!m_bDropButtonIsVisible || !m_bShowDate || m_rectDropButton.IsRectEmpty())
        return;
    // While unchecked the button looks disabled, in line with OnLButtonDown, which does not open
    // the calendar then.
    const BOOL bDisabled = (uiState & ODS_DISABLED) != 0 || !m_bIsChecked;
    CZaraVisualManager::GetInstance()->OnDrawDateTimeDropButton(pDC, m_rectDropButton, bDisabled,
                                                               !bDisabled && m_bDropButtonIsPressed,
                                                               !bDisabled && m_bMouseOnDropButton, this);
}

void CZaraDateTimeCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rect = lpDrawItemStruct->rcItem;
    const UINT uiState = lpDrawItemStruct->itemState;
    const BOOL bDisabled = (uiState & ODS_DISABLED) != 0;
    UserLocaleScope locale;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();

    // The background comes from the control's own colour first, then from the look, then from the
    // system. This default text colour changes only in the look's case.
    COLORREF clrDefaultText = ::GetSysColor(COLOR_WINDOWTEXT);
    if (m_colorBackground != (COLORREF)-1) {
        pDC->FillSolidRect(rect, m_colorBackground);
    } else if (m_bVisualManagerStyle) {
        // The look is asked for edit colours, so a temporary edit object without a window stands
        // in for the control.
        CZaraEdit edit;
        CBrush* pBrush = pLook->GetEditBackgroundBrush(&edit);
        pDC->FillRect(rect, pBrush != nullptr ? pBrush : &g_globalData.m_brWindow);
        clrDefaultText = pLook->GetEditTextColor(&edit);
    } else {
        pDC->FillRect(rect, bDisabled ? &g_globalData.m_brBtnFace : &g_globalData.m_brWindow);
    }
    pDC->SetBkMode(TRANSPARENT);
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), GetDrawFont());

    DrawCheckBox(pDC, uiState);

    COLORREF clrSelection = ::GetSysColor(COLOR_HIGHLIGHT);
    COLORREF clrSelectionText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    if (m_bVisualManagerStyle) {
        pLook->GetCalendarColors(this, m_CalendarColors);
        // A colour of -1 means the look has none for this, and the system's selection colour
        // stays.
        if (m_CalendarColors.clr[CZaraCalendar::CLR_SELECTION] != (COLORREF)-1)
            clrSelection = m_CalendarColors.clr[CZaraCalendar::CLR_SELECTION];
        if (m_CalendarColors.clr[CZaraCalendar::CLR_SELECTION_TEXT] != (COLORREF)-1)
            clrSelectionText = m_CalendarColors.clr[CZaraCalendar::CLR_SELECTION_TEXT];
    }
    // Gray for a disabled or unchecked control comes before a text colour set by SetTextColor.
    const COLORREF clrText = !m_bIsChecked || bDisabled ? ::GetSysColor(COLOR_GRAYTEXT)
                             : m_colorText != (COLORREF)-1 ? m_colorText
                                                           : clrDefaultText;
    for (int i = m_bIsCheckBoxPart ? 1 : 0; i < m_iPartsNumber; i++) {
        const int nType = m_arPartsOrder[i];
        CString strText;
        if (nType == PartYear)
            strText.Format(L"%04d", m_Date.GetYear());
        else
            strText = GetDrawnPartText(nType, m_Date);
        CRect rectPart = m_arPartRects[i];
        // In a control of fixed size the parts may run under the drop button. With the button at
        // 100, a part from 90 to 120 is cut at 100 and one starting at 120 is skipped.
        if (!m_rectDropButton.IsRectEmpty() && m_rectDropButton.left < rectPart.right) {
            if (rectPart.left >= m_rectDropButton.left)
                continue;
            rectPart.right = m_rectDropButton.left;
        }
        if (i == m_iPartNum && m_bIsChecked && m_bIsFocused) {
            CRect rectCalc = rectPart;
            pDC->DrawText(strText, rectCalc, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            // The highlight is as large as the text, not the part, which was sized for the widest
            // value. A text 14 wide in a part of 20 gets its highlight 3 pixels in.
            CRect rectSel(CPoint(rectPart.left + (rectPart.Width() - rectCalc.Width()) / 2,
                                 rectPart.top + (m_rectText.Height() - rectCalc.Height()) / 2 - 1),
                          rectCalc.Size());
            pDC->FillSolidRect(rectSel, clrSelection);
            pDC->SetTextColor(clrSelectionText);
        } else {
            pDC->SetTextColor(clrText);
        }
        pDC->DrawText(strText, rectPart, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        if (i + 1 < m_iPartsNumber) {
            pDC->SetTextColor(clrText);
            // Uses the rectangles from the layout, not the cut one, so the separator fills exactly
            // the gap CalcPartRects left for it.
            CRect rectSep(m_arPartRects[i].right, rectPart.top, m_arPartRects[i + 1].left, rectPart.bottom);
            pDC->DrawText(GetSeparator(i), rectSep, DT_SINGLELINE | DT_VCENTER);
        }
    }

    DrawDropDownButton(pDC, uiState);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    // The spin is a window of its own and is not painted by the drawing above, so it is repainted
    // at once after it.
    if (m_wndSpin.GetSafeHwnd() != nullptr)
        m_wndSpin.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
