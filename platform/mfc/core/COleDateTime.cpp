/*
 * Converts between calendar times and DATE values, which count days from 30 December 1899 with the
 * time of day as a fraction, and keeps a status beside each value. DOS, FILETIME and __time64_t
 * sources all pass through the SYSTEMTIME assignment, and a failed conversion sets the status to
 * invalid instead of throwing. The component getters and the pattern form of Format take the value
 * apart with PartsFromDate. Arithmetic and ordering first call DoubleFromDate, because below zero
 * a DATE's fraction runs against its whole days.
 */
#include "COleDateTime.h"
#include "AfxTimeFormat.h"
#include "CArchive.h"
#include "CTime.h"

#include <cmath>

namespace ole_date_impl {

const double kMinDate = -657434.0;             // 1 January 100
const double kMaxDate = 2958465.99999999;      // 31 December 9999, 23:59:59
const long long kDaysTo1970 = 25569;           // 30 December 1899 to 1 January 1970
const double kHalfSecond = 1.0 / (2.0 * 86400.0);

// Months and days count from 1, dayOfWeek runs from 1 for Sunday to 7 for Saturday, and dayOfYear
// is 1 on 1 January.
struct Parts {
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
};

// A NaN fails both comparisons and so counts as out of range.
bool InRange(double dt)
{
    return dt >= kMinDate && dt <= kMaxDate;
}

// DATE keeps the time of day as a positive fraction also before 1899; for
// arithmetic it is turned into a plain count of days and back.
double DoubleFromDate(DATE dt)
{
    // For example -1.25 is 06:00 on 29 December 1899. The whole day is -1 and the fraction 0.25,
    // giving -0.75, three quarters of a day before the zero date.
    double day = std::trunc(dt);
    return day + std::fabs(dt - day);
}

DATE DateFromDouble(double d)
{
    if (d >= 0)
        return d;
    // The floor gives the day on which the time falls, and the rest is its time of day: -0.75
    // becomes day -1 plus 0.25 and is written as -1.25.
    double day = std::floor(d);
    return day - (d - day);
}

bool DateFromParts(int y, int mo, int d, int h, int mi, int s, double msFraction, DATE& out)
{
    // The month is checked before DaysInMonth is asked about it. On failure out is left untouched.
    if (y < 100 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > afx_time::DaysInMonth(y, mo) ||
        h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    long long days = afx_time::DaysFromCivil(y, (unsigned)mo, (unsigned)d) + kDaysTo1970;
    // msFraction is already a fraction of a day, not a number of milliseconds.
    double time = (h * 3600 + mi * 60 + s) / 86400.0 + msFraction;
    // Before the zero date the time is subtracted, so that its size still reads as the time of
    // day: day -1 at 06:00 becomes -1.25.
    out = days >= 0 ? (double)days + time : (double)days - time;
    return true;
}

// Components of a date rounded to the nearest second.
bool PartsFromDate(DATE dt, Parts& p)
{
    if (!InRange(dt))
        return false;
    double day = std::trunc(dt);
    double frac = std::fabs(dt - day);
    // Rounding can reach a full day: a fraction of 0.999999 gives 86400 seconds, which the step
    // below turns into 00:00 on the next day. Time runs forward within negative days too, so the
    // day number goes up there as well.
    long long secs = (long long)std::floor(frac * 86400.0 + 0.5);
    long long dayNumber = (long long)day;
    if (secs >= 86400) {
        secs -= 86400;
        ++dayNumber;
    }
    afx_time::CivilFromDays(dayNumber - kDaysTo1970, p.year, p.month, p.day);
    p.hour = (int)(secs / 3600);
    p.minute = (int)(secs / 60 % 60);
    p.second = (int)(secs % 60);
    // 30 December 1899 was a Saturday.
    p.dayOfWeek = (int)(((dayNumber + 6) % 7 + 7) % 7) + 1;
    // Counted as the distance from 1 January plus one, so 1 February gives 31 + 1 = 32.
    p.dayOfYear = (int)(afx_time::DaysFromCivil(p.year, (unsigned)p.month, (unsigned)p.day) -
                        afx_time::DaysFromCivil(p.year, 1, 1)) + 1;
    return true;
}

bool FromSystemTime(const SYSTEMTIME& st, DATE& out)
{
    return DateFromParts(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond,
                         st.wMilliseconds / 86400000.0, out);
}

}  // namespace ole_date_impl

COleDateTime WINAPI COleDateTime::GetCurrentTime()
{
    return COleDateTime(afx::Now());
}

COleDateTime::COleDateTime(const VARIANT& varSrc) noexcept : m_dt(0), m_status(valid)
{
    *this = varSrc;
}

// An out-of-range value stays in m_dt; only the status marks it as unusable.
COleDateTime::COleDateTime(DATE dtSrc) noexcept : m_dt(dtSrc), m_status(valid)
{
    if (!ole_date_impl::InRange(dtSrc))
        m_status = invalid;
}

COleDateTime::COleDateTime(__time64_t timeSrc) noexcept : m_dt(0), m_status(valid)
{
    *this = timeSrc;
}

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc) noexcept : m_dt(0), m_status(valid)
{
    *this = systimeSrc;
}

COleDateTime::COleDateTime(const FILETIME& filetimeSrc) noexcept : m_dt(0), m_status(valid)
{
    *this = filetimeSrc;
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept
    : m_dt(0), m_status(valid)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(WORD wDosDate, WORD wDosTime) noexcept : m_dt(0), m_status(valid)
{
    FILETIME ft;
    SYSTEMTIME st;
    // Assigned as a SYSTEMTIME on purpose: the FILETIME assignment would treat the value as UTC
    // and shift it to local time.
    if (DosDateTimeToFileTime(wDosDate, wDosTime, &ft) && FileTimeToSystemTime(&ft, &st))
        *this = st;
    else
        m_status = invalid;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const noexcept
{
    ole_date_impl::Parts p;
    // On failure st is left as the caller passed it.
    if (m_status != valid || !ole_date_impl::PartsFromDate(m_dt, p))
        return false;
    // The milliseconds stay 0, because the parts are rounded to whole seconds.
    st = {};
    st.wYear = (WORD)p.year;
    st.wMonth = (WORD)p.month;
    st.wDay = (WORD)p.day;
    st.wHour = (WORD)p.hour;
    st.wMinute = (WORD)p.minute;
    st.wSecond = (WORD)p.second;
    // SYSTEMTIME counts Sunday as 0, Parts as 1.
    st.wDayOfWeek = (WORD)(p.dayOfWeek - 1);
    return true;
}

bool COleDateTime::GetAsUDATE(UDATE& udate) const noexcept
{
    return m_status == valid && VarUdateFromDate(m_dt, 0, &udate) == S_OK;
}

// Like the other component getters, returns -1 for a null, invalid or out-of-range date, and works
// the parts out anew on each call.
int COleDateTime::GetYear() const noexcept
{
    ole_date_impl::Parts p;
    return m_status == valid && ole_date_impl::PartsFromDate(m_dt, p) ? p.year : -1;
}

int COleDateTime::GetMonth() const noexcept
{
    ole_date_impl::Parts p;
    return m_status == valid && ole_date_impl::PartsFromDate(m_dt, p) ? p.month : -1;
}

int COleDateTime::GetDay() const noexcept
{
    ole_date_impl::Parts p;
    return m_status == valid && ole_date_impl::PartsFromDate(m_dt, p) ? p.day : -1;
}

int COleDateTime::GetHour() const noexcept
{
    ole_date_impl::Parts p;
    return m_status == valid && ole_date_impl::PartsFromDate(m_dt, p) ? p.hour : -1;
}

int COleDateTime::GetMinute() const noexcept
{
    ole_date_impl::Parts p;
    return m_status == valid && ole_date_impl::PartsFromDate(m_dt, p) ? p.minute : -1;
}

int COleDateTime::GetSecond() const noexcept
{
    ole_date_impl::Parts p;
    return m_status == valid && ole_date_impl::PartsFromDate(m_dt, p) ? p.second : -1;
}

int COleDateTime::GetDayOfWeek() const noexcept
{
    ole_date_impl::Parts p;
    return m_status == valid && ole_date_impl::PartsFromDate(m_dt, p) ? p.dayOfWeek : -1;
}

int COleDateTime::GetDayOfYear() const noexcept
{
    ole_date_impl::Parts p;
    return m_status == valid && ole_date_impl::PartsFromDate(m_dt, p) ? p.dayOfYear : -1;
}

COleDateTime& COleDateTime::operator=(const VARIANT& varSrc) noexcept
{
    if (varSrc.vt == VT_DATE) {
        *this = varSrc.date;
        return *this;
    }
    // The conversion writes to a separate variant, so the source keeps its type and value.
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(VariantChangeType(&v, const_cast<VARIANT*>(&varSrc), 0, VT_DATE))) {
        *this = v.date;
    } else {
        m_dt = 0;
        m_status = invalid;
    }
    VariantClear(&v);
    return *this;
}

COleDateTime& COleDateTime::operator=(DATE dtSrc) noexcept
{
    m_dt = dtSrc;
    m_status = ole_date_impl::InRange(dtSrc) ? valid : invalid;
    return *this;
}

COleDateTime& COleDateTime::operator=(const __time64_t& timeSrc) noexcept
{
    SYSTEMTIME st;
    // The sign is tested first, so a negative time never reaches CTime.
    if (timeSrc >= 0 && CTime(timeSrc).GetAsSystemTime(st)) {
        *this = st;
    } else {
        m_dt = 0;
        m_status = invalid;
    }
    return *this;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& systimeSrc) noexcept
{
    // If the fields are refused, m_dt keeps its previous value and only the status changes.
    m_status = ole_date_impl::FromSystemTime(systimeSrc, m_dt) ? valid : invalid;
    return *this;
}

COleDateTime& COleDateTime::operator=(const FILETIME& filetimeSrc) noexcept
{
    // A FILETIME is UTC; the date shows local time.
    SYSTEMTIME utc, local;
    if (FileTimeToSystemTime(&filetimeSrc, &utc) &&
        SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
        *this = local;
    } else {
        m_dt = 0;
        m_status = invalid;
    }
    return *this;
}

COleDateTime& COleDateTime::operator=(const UDATE& udate) noexcept
{
    DATE dt;
    if (VarDateFromUdate(const_cast<UDATE*>(&udate), 0, &dt) == S_OK) {
        *this = dt;
    } else {
        m_dt = 0;
        m_status = invalid;
    }
    return *this;
}

bool COleDateTime::operator==(const COleDateTime& date) const noexcept
{
    // Compares the stored values exactly, without rounding to seconds.
    return m_status == date.m_status && m_dt == date.m_dt;
}

bool COleDateTime::operator!=(const COleDateTime& date) const noexcept
{
    return !(*this == date);
}

bool COleDateTime::operator<(const COleDateTime& date) const noexcept
{
    // The raw values would sort times before the zero date backwards: on 29 December 1899, 06:00
    // is -1.25 and 18:00 is -1.75, but as day counts they are -0.75 and -0.25. The status plays no
    // part, here or in the three orderings built on this one.
    return ole_date_impl::DoubleFromDate(m_dt) < ole_date_impl::DoubleFromDate(date.m_dt);
}

bool COleDateTime::operator>(const COleDateTime& date) const noexcept
{
    return date < *this;
}

bool COleDateTime::operator<=(const COleDateTime& date) const noexcept
{
    return !(date < *this);
}

bool COleDateTime::operator>=(const COleDateTime& date) const noexcept
{
    return !(*this < date);
}

COleDateTime COleDateTime::operator+(COleDateTimeSpan dateSpan) const noexcept
{
    COleDateTime r;
    // Null is tested before invalid, so it wins when the operands have one of each.
    if (m_status == null || dateSpan.GetStatus() == COleDateTimeSpan::null) {
        r.m_status = null;
    } else if (m_status != valid || dateSpan.GetStatus() != COleDateTimeSpan::valid) {
        r.m_status = invalid;
    } else {
        // Adding half a day to -1.25 goes through -0.75 + 0.5 = -0.25 and back to -1.75, 18:00 on
        // the same day; adding to the raw value would land a day later. The DATE assignment sets
        // the status, so a sum outside the range becomes invalid.
        r = ole_date_impl::DateFromDouble(ole_date_impl::DoubleFromDate(m_dt) + dateSpan.m_span);
    }
    return r;
}

COleDateTime COleDateTime::operator-(COleDateTimeSpan dateSpan) const noexcept
{
    return *this + (-dateSpan);
}

COleDateTime& COleDateTime::operator+=(COleDateTimeSpan dateSpan) noexcept
{
    *this = *this + dateSpan;
    return *this;
}

COleDateTime& COleDateTime::operator-=(COleDateTimeSpan dateSpan) noexcept
{
    *this = *this - dateSpan;
    return *this;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const noexcept
{
    COleDateTimeSpan r;
    // Follows the same order as addition: null first, then invalid.
    if (m_status == null || date.m_status == null)
        r.SetStatus(COleDateTimeSpan::null);
    else if (m_status != valid || date.m_status != valid)
        r.SetStatus(COleDateTimeSpan::invalid);
    else
        r = COleDateTimeSpan(ole_date_impl::DoubleFromDate(m_dt) -
                             ole_date_impl::DoubleFromDate(date.m_dt));
    return r;
}

// Returns 0 on success and 1 when a field is out of range, so the result must not be read as a
// success flag.
int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept
{
    if (ole_date_impl::DateFromParts(nYear, nMonth, nDay, nHour, nMin, nSec, 0.0, m_dt)) {
        m_status = valid;
        return 0;
    }
    m_dt = 0;
    m_status = invalid;
    return 1;
}

int COleDateTime::SetDate(int nYear, int nMonth, int nDay) noexcept
{
    return SetDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

int COleDateTime::SetTime(int nHour, int nMin, int nSec) noexcept
{
    // A time alone is a time on the zero date, 30 December 1899.
    return SetDateTime(1899, 12, 30, nHour, nMin, nSec);
}

bool COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID lcid)
{
    // Cleared first, so that a failed parse leaves 0 and not the old date.
    m_dt = 0;
    if (lpszDate == nullptr) {
        m_status = invalid;
        return false;
    }
    DATE dt;
    HRESULT hr = VarDateFromStr(const_cast<LPOLESTR>(lpszDate), lcid, dwFlags, &dt);
    if (FAILED(hr) || !ole_date_impl::InRange(dt)) {
        m_status = invalid;
        return false;
    }
    m_dt = dt;
    m_status = valid;
    return true;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString(L"Invalid DateTime");
    BSTR text = nullptr;
    if (FAILED(VarBstrFromDate(m_dt, lcid, dwFlags, &text)) || text == nullptr)
        return CString(L"Invalid DateTime");
    // The BSTR belongs to this method, so its text is copied before it is freed.
    CString result(text, (int)SysStringLen(text));
    SysFreeString(text);
    return result;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const
{
    if (m_status == null)
        return CString();
    ole_date_impl::Parts p;
    if (m_status != valid || !ole_date_impl::PartsFromDate(m_dt, p))
        return CString(L"Invalid DateTime");
    // struct tm counts years from 1900 and months, weekdays and days of the year from 0: 30
    // December 1899 has tm_year -1 and tm_mon 11.
    struct tm t = {};
    t.tm_year = p.year - 1900;
    t.tm_mon = p.month - 1;
    t.tm_mday = p.day;
    t.tm_hour = p.hour;
    t.tm_min = p.minute;
    t.tm_sec = p.second;
    t.tm_wday = p.dayOfWeek - 1;
    t.tm_yday = p.dayOfYear - 1;
    t.tm_isdst = -1;
    TIME_ZONE_INFORMATION tzi;
    // Bias and zone name come from the system's current setting, not from the date being
    // formatted.
    DWORD zone = GetTimeZoneInformation(&tzi);
    LONG bias = tzi.Bias + (zone == TIME_ZONE_ID_DAYLIGHT ? tzi.DaylightBias : tzi.StandardBias);
    // Windows defines UTC as local time plus bias, so the sign is turned: a bias of -60 is passed
    // as 60.
    return afx_time::FormatTm(lpszFormat, t, -bias,
                              zone == TIME_ZONE_ID_DAYLIGHT ? tzi.DaylightName : tzi.StandardName);
}

CString COleDateTime::Format(UINT nFormatID) const
{
    // The cast selects the overload that takes a pattern.
    return Format((LPCTSTR)afx_time::LoadFormat(nFormatID));
}

CArchive& AFXAPI operator<<(CArchive& ar, COleDateTime dateSrc)
{
    // The status goes first, as a LONG; the extraction operator relies on this order and width.
    ar << (LONG)dateSrc.m_status;
    return ar << dateSrc.m_dt;
}

CArchive& AFXAPI operator>>(CArchive& ar, COleDateTime& dateSrc)
{
    LONG status;
    ar >> status;
    ar >> dateSrc.m_dt;
    // A damaged status or date makes an invalid date, not a wild one.
    if (status < COleDateTime::valid || status > COleDateTime::null ||
        (status == COleDateTime::valid && !ole_date_impl::InRange(dateSrc.m_dt)))
        status = COleDateTime::invalid;
    // The cast waits until after the range check, which relies on valid being the lowest status
    // and null the highest.
    dateSrc.m_status = (COleDateTime::DateTimeStatus)status;
    return ar;
}
