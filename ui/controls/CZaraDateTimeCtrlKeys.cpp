// The date-time control edited from the keyboard, the mouse wheel and its
// spin: moving between parts, stepping with wrap-around, the first and last
// values, digits, month names and AM/PM by letter, and the check box.
#include "CZaraDateTimeCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraCalendar.h"
#include "UserLocaleScope.h"

#include <algorithm>
#include <cwctype>

namespace date_time_keys_impl {

// StepPart holds the year between both bounds; TypeDigit applies only the upper one, because a
// half-typed year can be small for a moment.
const int kMinYear = 100;
const int kMaxYear = 9998;

}  // namespace date_time_keys_impl

// The braces fill Fields by position, so this order must match the struct's y, m, d, h, mi, s.
CZaraDateTimeCtrl::Fields CZaraDateTimeCtrl::GetFields() const
{
    return {m_Date.GetYear(), m_Date.GetMonth(), m_Date.GetDay(), m_Date.GetHour(), m_Date.GetMinute(),
            m_Date.GetSecond()};
}

BOOL CZaraDateTimeCtrl::ApplyValue(const COleDateTime& date)
{
    // Stored before the notice goes out, so a parent that reads the control while handling it sees
    // the new value.
    m_Date = date;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(m_rectText);
    // The guard must exist before OnDateChanged, as afterwards the members may already be gone.
    // Callers that get FALSE must return without touching the object.
    const CZaraAliveCheck alive(this);
    OnDateChanged();
    return alive.IsAlive();
}

void CZaraDateTimeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!IsWindowEnabled())
        return;
    // Each change is told to the parent, which may end the control there.
    const CZaraAliveCheck alive(this);
    if (nChar >= L'0' && nChar <= L'9') {
        TypeDigit((int)(nChar - L'0'));
        return;
    }
    // This test must stay ahead of the letter test: the codes of keypad 1 to 9 (0x61 to 0x69) are
    // also those of 'a' to 'i'.
    if (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9) {
        TypeDigit((int)(nChar - VK_NUMPAD0));
        return;
    }
    // Letters as the C library's classification in its default locale sees
    // the key code: the lower-case range also takes the numeric keypad's
    // operators and F1-F11.
    if ((nChar >= L'A' && nChar <= L'Z') || (nChar >= L'a' && nChar <= L'z')) {
        if (m_CurrPartType == PartMonth && m_monthFormat != 2)
            TypeMonthLetter(nChar);
        else if (m_CurrPartType == PartAmPm)
            TypeAmPmLetter(nChar);
        return;
    }
    // Any key that gets this far ends a half-typed number, so the next digit starts a new one.
    // Digits and the letter range have returned above and leave the pending digit alone.
    m_iPrevDigit = -1;
    switch (nChar) {
    case VK_SPACE:
        if (m_CurrPartType == PartCheck)
            ToggleCheck();
        else if (m_CurrPartType == PartAmPm)
            StepPart(1);
        break;
    case VK_END:
        SetPartToLimit(FALSE);
        break;
    case VK_HOME:
        SetPartToLimit(TRUE);
        break;
    case VK_LEFT:
        SelectPrevPart();
        break;
    case VK_UP:
        StepPart(1);
        break;
    case VK_RIGHT:
        SelectNextPart();
        break;
    case VK_DOWN:
        StepPart(-1);
        break;
    default:
        break;
    }
    if (alive.IsGone())
        return;
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CZaraDateTimeCtrl::SelectNextPart()
{
    if (!m_bIsChecked || m_iPartNum < 0 || m_iPartsNumber == 0)
        return;
    SelectPart(m_iPartNum + 1 < m_iPartsNumber ? m_iPartNum + 1 : 0);
}

void CZaraDateTimeCtrl::SelectPrevPart()
{
    if (!m_bIsChecked || m_iPartNum < 0 || m_iPartsNumber == 0)
        return;
    SelectPart(m_iPartNum > 0 ? m_iPartNum - 1 : m_iPartsNumber - 1);
}

// Changes one field and wraps it without carrying into the next: a step up from 31 January gives 1
// January, not 1 February.
void CZaraDateTimeCtrl::StepPart(int iDelta)
{
    Fields f = GetFields();
    switch (m_CurrPartType) {
    case PartDay: {
        const int nDays = DaysInMonth(f.m, f.y);
        f.d += iDelta;
        if (f.d <= 0)
            f.d = nDays;
        else if (f.d > nDays)
            f.d = 1;
        break;
    }
    case PartMonth: {
        // A date on the last day of its month stays on the last day: 28 February 2023 steps up to
        // 31 March. Other days are only cut to fit, so 30 January becomes 28 February.
        const BOOL bLastDay = f.d == DaysInMonth(f.m, f.y);
        f.m += iDelta;
        if (f.m <= 0)
            f.m = 12;
        else if (f.m > 12)
            f.m = 1;
        const int nDays = DaysInMonth(f.m, f.y);
        if (bLastDay || f.d > nDays)
            f.d = nDays;
        break;
    }
    case PartYear:
        // The year stops at its bounds instead of wrapping. The day is cut afterwards, so 29
        // February 2024 steps up to 28 February 2025.
        f.y = std::clamp(f.y + iDelta, date_time_keys_impl::kMinYear, date_time_keys_impl::kMaxYear);
        f.d = std::min(f.d, DaysInMonth(f.m, f.y));
        break;
    case PartHour:
        // Counted in 24 hours whatever the display, so stepping up from 11 in the morning moves on
        // to 12 noon.
        f.h += iDelta;
        if (f.h < 0)
            f.h = 23;
        else if (f.h > 23)
            f.h = 0;
        break;
    case PartMinute:
    case PartSecond: {
        int& n = m_CurrPartType == PartMinute ? f.mi : f.s;
        n += iDelta;
        if (n < 0)
            n = 59;
        else if (n > 59)
            n = 0;
        break;
    }
    case PartAmPm:
        // The direction does not matter with only two values: 9 becomes 21 and 21 becomes 9.
        f.h += f.h < 12 ? 12 : -12;
        break;
    default:
        return;
    }
    COleDateTime date(f.y, f.m, f.d, f.h, f.mi, f.s);
    // A step past a bound lands on the bound, but only in the direction of the step. With a
    // maximum of 14:30 that day, an hour up from 14:00 gives 14:30. A wrap that jumps past the
    // opposite bound is left to IsDateAllowed below.
    if (iDelta > 0 && (DATE)m_MaxDate != 0 && date > m_MaxDate)
        date = m_MaxDate;
    if (iDelta < 0 && (DATE)m_MinDate != 0 && date < m_MinDate)
        date = m_MinDate;
    if (date.GetStatus() != COleDateTime::valid || date == m_Date || !IsDateAllowed(date))
        return;
    ApplyValue(date);
}

// Year, AM/PM and the check box have no first or last value here. Unlike StepPart, a result
// outside the allowed range is dropped, not moved to the bound.
void CZaraDateTimeCtrl::SetPartToLimit(BOOL bFirst)
{
    Fields f = GetFields();
    switch (m_CurrPartType) {
    case PartDay:
        f.d = bFirst ? 1 : DaysInMonth(f.m, f.y);
        break;
    case PartMonth:
        f.m = bFirst ? 1 : 12;
        // The last day is not kept as such: End on 30 April gives 30 December.
        f.d = std::min(f.d, DaysInMonth(f.m, f.y));
        break;
    case PartHour:
        f.h = bFirst ? 0 : 23;
        break;
    case PartMinute:
        f.mi = bFirst ? 0 : 59;
        break;
    case PartSecond:
        f.s = bFirst ? 0 : 59;
        break;
    default:
        return;
    }
    const COleDateTime date(f.y, f.m, f.d, f.h, f.mi, f.s);
    if (IsDateAllowed(date) && date != m_Date)
        ApplyValue(date);
}

void CZaraDateTimeCtrl::TypeDigit(int nDigit)
{
    // m_iPrevDigit is -1 when no number is being typed, otherwise the first digit typed into this
    // part.
    const BOOL bFirst = m_iPrevDigit < 0;
    if (bFirst)
        m_iYearPos = 0;
    const int nNumber = bFirst ? nDigit : m_iPrevDigit * 10 + nDigit;
    Fields f = GetFields();
    BOOL bComplete = FALSE;  // the part takes no second digit
    const BOOL bYear = m_CurrPartType == PartYear;
    switch (m_CurrPartType) {
    case PartDay:
        f.d = nNumber;
        break;
    case PartMonth:
        // A number that is no month leaves the month as it is; the value is
        // still stored and the part moves on like any other.
        if (m_monthFormat == 2 && nNumber >= 1 && nNumber <= 12) {
            f.m = nNumber;
            // 2 to 9 cannot begin a two-digit month, so they finish the part at once; 1 waits for
            // a possible 10, 11 or 12, and 0 for the digit after it.
            bComplete = bFirst && nDigit > 1;
            f.d = std::min(f.d, DaysInMonth(f.m, f.y));
        }
        break;
    case PartYear:
        if (m_b2DigitsInYear) {
            // The number first joins the current century, then is moved if it falls outside the
            // hundred years ending at m_maxYear2Digits. If that is 2029, typing 35 into 2024 gives
            // 2035, which is too late and becomes 1935.
            f.y = (f.y / 100) * 100 + nNumber;
            if (f.y < m_maxYear2Digits - 99)
                f.y = (m_maxYear2Digits / 100) * 100 + nNumber;
            else if (f.y > m_maxYear2Digits)
                f.y = ((m_maxYear2Digits - 100) / 100) * 100 + nNumber;
        } else {
            static const int kPlace[4] = {1000, 100, 10, 1};
            const int nPlace = kPlace[std::min(m_iYearPos, 3)];
            // Replaces a single decimal place and keeps the others: typing 1999 over 2024 goes
            // through 1024, 1924 and 1994.
            f.y = std::min(f.y - (f.y / nPlace % 10) * nPlace + nDigit * nPlace, date_time_keys_impl::kMaxYear);
        }
        // Every year digit takes a place, whether its date is accepted or
        // not: the year is typed in as many keys as it has digits.
        m_iYearPos++;
        break;
    case PartHour:
        if (m_b24Hours) {
            f.h = nNumber;
        } else {
            const BOOL bAfternoon = f.h >= 12;
            f.h = nNumber > 12 ? nDigit : nNumber;
            if (bAfternoon)
                f.h += 12;
            if (f.h == 24)
                f.h = 0;
            bComplete = bFirst && nDigit != 1;
        }
        break;
    case PartMinute:
        f.mi = nNumber;
        break;
    case PartSecond:
        f.s = nNumber;
        break;
    default:
        return;
    }
    const COleDateTime date(f.y, f.m, f.d, f.h, f.mi, f.s);
    const BOOL bAccepted = IsDateAllowed(date);
    if (bAccepted && !ApplyValue(date))
        return;

    const int nYearDigits = m_b2DigitsInYear ? 2 : 4;
    const BOOL bLastPart = m_iPartNum >= m_iPartsNumber - 1;
    if (bFirst && !bComplete) {
        // Remembered even if the date was refused, so that 0 followed by 5 can still give day 5.
        m_iPrevDigit = nDigit;
        if (!bYear || m_iYearPos < nYearDigits)
            return;
    }
    // A refused second digit leaves the first one pending: if 35 is refused as a day, typing 1
    // next makes 31.
    if (!bAccepted)
        return;
    if (bYear && m_iYearPos < nYearDigits)
        return;
    // The last part keeps its first digit, so that the next digit types the
    // second one again; only a completed year starts over.
    if (bLastPart) {
        if (bYear) {
            m_iPrevDigit = -1;
            m_iYearPos = 0;
        }
        return;
    }
    m_iPrevDigit = -1;
    SelectNextPart();
}

void CZaraDateTimeCtrl::TypeMonthLetter(UINT nKey)
{
    UserLocaleScope locale;
    Fields f = GetFields();
    // Looks through the eleven other months, starting after the current one and wrapping. With
    // English names, J pressed repeatedly goes from January to June, July and back to January.
    for (int i = 1; i < 12; i++) {
        const int nMonth = (f.m + i - 1) % 12 + 1;
        // Day 1 exists in every month, whereas the current day might not.
        const CString strName = COleDateTime(f.y, nMonth, 1, 0, 0, 0).Format(m_monthFormat == 1 ? L"%B" : L"%b");
        if (strName.GetLength() <= 1 || (UINT)strName[0] != nKey)
            continue;
        const BOOL bLastDay = f.d == DaysInMonth(f.m, f.y);
        f.m = nMonth;
        const int nDays = DaysInMonth(f.m, f.y);
        if (bLastDay || f.d > nDays)
            f.d = nDays;
        const COleDateTime date(f.y, f.m, f.d, f.h, f.mi, f.s);
        if (IsDateAllowed(date))
            ApplyValue(date);
        // The first matching month ends the search even when its date is refused; later months
        // with the same letter are not tried.
        return;
    }
}

void CZaraDateTimeCtrl::TypeAmPmLetter(UINT nKey)
{
    const wchar_t chKey = (wchar_t)towupper((wint_t)nKey);
    Fields f = GetFields();
    // Because each branch also tests the half of the day, the letter of the current half changes
    // nothing, and if both texts begin with the same letter, that key switches between them.
    if (!m_strPM.IsEmpty() && chKey == m_strPM[0] && f.h < 12)
        f.h += 12;
    else if (!m_strAM.IsEmpty() && chKey == m_strAM[0] && f.h >= 12)
        f.h -= 12;
    const COleDateTime date(f.y, f.m, f.d, f.h, f.mi, f.s);
    if (IsDateAllowed(date) && date != m_Date)
        ApplyValue(date);
}

void CZaraDateTimeCtrl::ToggleCheck()
{
    m_bIsChecked = !m_bIsChecked;
    EnableSpin();
    // Unticking keeps m_Date, so ticking again brings the old value back; the current time is used
    // only when there is none.
    if (m_bIsChecked && (m_Date.GetStatus() == COleDateTime::null || (DATE)m_Date == 0))
        m_Date = COleDateTime::GetCurrentTime();
    // Ticked or not, the value the owner reads has changed.
    const CZaraAliveCheck alive(this);
    OnDateChanged();
    if (alive.IsAlive() && GetSafeHwnd() != nullptr)
        RedrawWindow();
}

BOOL CZaraDateTimeCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (!IsWindowEnabled())
        return FALSE;
    // While the calendar is open the wheel belongs to it, and the parts are not stepped.
    if (m_pWndCalendar != nullptr && m_pWndCalendar->GetSafeHwnd() != nullptr)
        return (BOOL)m_pWndCalendar->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(pt.x, pt.y));
    // Only whole notches count: a delta of 300 gives 2 steps, and one below 120 gives none, so the
    // message is reported as not handled.
    const int n = zDelta / WHEEL_DELTA;
    // Each step is told to the parent, which may end the control there.
    const CZaraAliveCheck alive(this);
    for (int i = 0; i < std::abs(n); i++) {
        StepPart(n > 0 ? -1 : 1);
        if (alive.IsGone())
            return TRUE;
    }
    return n != 0;
}
