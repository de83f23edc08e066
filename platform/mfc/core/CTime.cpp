/*
 * Turns a count of UTC seconds into calendar parts and back, using the Windows time functions.
 * Reading goes from seconds to FILETIME, SYSTEMTIME and then struct tm, from which the getters and
 * formatters take their values; the constructors from local parts go the other way. The current
 * time comes from a replaceable clock function shared by the whole process. Times before 1970
 * cannot be broken into parts: the getters then return 0 or -1 and the formatters throw.
 */
#include "CTime.h"
#include "AfxTimeFormat.h"
#include "CArchive.h"
#include "CInvalidArgException.h"

#include <atomic>

namespace ctime_impl {

// FILETIME counts from 1601, so this is the distance between the two epochs, 11644473600 seconds.
const long long kEpochAsFileTime = 116444736000000000LL;  // 1970-01-01 in 100 ns units
const long long kTicksPerSecond = 10000000LL;

// The two halves are copied one by one because a FILETIME need not be aligned for 64-bit access.
// The division drops the fraction of a second.
__time64_t SystemClock()
{
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    ULARGE_INTEGER u;
    u.LowPart = ft.dwLowDateTime;
    u.HighPart = ft.dwHighDateTime;
    return ((long long)u.QuadPart - kEpochAsFileTime) / kTicksPerSecond;
}

// Atomic, so one thread may replace the clock while others read it.
std::atomic<afx::ClockFn> g_clock{&SystemClock};

// Fails for times before 1970 and then leaves ft untouched. Time 0 gives exactly kEpochAsFileTime.
bool TimeToFileTime(__time64_t t, FILETIME& ft)
{
    if (t < 0)
        return false;
    ULARGE_INTEGER u;
    u.QuadPart = (ULONGLONG)(t * kTicksPerSecond + kEpochAsFileTime);
    ft.dwLowDateTime = u.LowPart;
    ft.dwHighDateTime = u.HighPart;
    return true;
}

// Inverse of TimeToFileTime for whole seconds; 15000000 ticks past the epoch give 1.
__time64_t FileTimeToTime(const FILETIME& ft)
{
    ULARGE_INTEGER u;
    u.LowPart = ft.dwLowDateTime;
    u.HighPart = ft.dwHighDateTime;
    return ((long long)u.QuadPart - kEpochAsFileTime) / kTicksPerSecond;
}

// The UTC parts come first in both cases, since the zone conversion starts from them.
bool ToSystemTime(__time64_t t, bool local, SYSTEMTIME& st)
{
    FILETIME ft;
    SYSTEMTIME utc;
    if (!TimeToFileTime(t, ft) || !FileTimeToSystemTime(&ft, &utc))
        return false;
    if (!local) {
        st = utc;
        return true;
    }
    // Null selects the system's current time zone.
    return SystemTimeToTzSpecificLocalTime(nullptr, &utc, &st) != FALSE;
}

void TmFromSystemTime(const SYSTEMTIME& st, struct tm& t)
{
    // struct tm counts years from 1900 and months from 0, while SYSTEMTIME holds the full year and
    // months from 1. Both number Sunday as 0.
    t = {};
    t.tm_year = st.wYear - 1900;
    t.tm_mon = st.wMonth - 1;
    t.tm_mday = st.wDay;
    t.tm_hour = st.wHour;
    t.tm_min = st.wMinute;
    t.tm_sec = st.wSecond;
    t.tm_wday = st.wDayOfWeek;
    // Days since 1 January, counted from 0: 1 March 2023 gives 31 + 28 = 59, and 60 in a leap
    // year.
    t.tm_yday = (int)(afx_time::DaysFromCivil(st.wYear, st.wMonth, st.wDay) -
                      afx_time::DaysFromCivil(st.wYear, 1, 1));
    // A negative value marks the daylight state as unknown.
    t.tm_isdst = -1;
}

// Local wall-clock components (day overflow rolls into later months) to
// seconds since the epoch.
__time64_t LocalPartsToTime(int y, int mon, int d, int h, int mi, int s)
{
    // Counting from the first of the month lets a day past the month's end roll over: 31 February
    // 2023 is 1 February plus 30 days, so 3 March.
    long long days = afx_time::DaysFromCivil(y, (unsigned)mon, 1) + (d - 1);
    __time64_t naive = days * 86400 + h * 3600 + mi * 60 + s;
    // The local parts are read as if they were UTC just to get a normalised SYSTEMTIME; the
    // system's zone rules then give the real UTC time. A wall-clock time before 1970 fails in the
    // first step and throws.
    SYSTEMTIME local, utc;
    if (!ToSystemTime(naive, false, local) ||
        !TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc))
        AfxThrowInvalidArgException();
    FILETIME ft;
    if (!SystemTimeToFileTime(&utc, &ft))
        AfxThrowInvalidArgException();
    return FileTimeToTime(ft);
}

// Breaks the same instant into UTC and local parts and subtracts them as if both were UTC. With
// 12:00 UTC and 14:00 local the difference is 7200 seconds, so 120. Returns 0 if the time cannot
// be converted.
int LocalOffsetMinutes(__time64_t t)
{
    SYSTEMTIME utc, local;
    if (!ToSystemTime(t, false, utc) || !ToSystemTime(t, true, local))
        return 0;
    FILETIME fu, fl;
    SystemTimeToFileTime(&utc, &fu);
    SystemTimeToFileTime(&local, &fl);
    return (int)((FileTimeToTime(fl) - FileTimeToTime(fu)) / 60);
}

CString LocalZoneName()
{
    TIME_ZONE_INFORMATION tzi;
    DWORD r = GetTimeZoneInformation(&tzi);
    // A zone without daylight saving reports a different code and so gets its standard name.
    return CString(r == TIME_ZONE_ID_DAYLIGHT ? tzi.DaylightName : tzi.StandardName);
}

// Times and spans are stored as 64-bit counts of seconds.
template <class T>
CArchive& ReadSeconds(CArchive& ar, T& value)
{
    // Read into a local first, so value stays unchanged if the archive throws. T needs a
    // constructor from seconds, which CTime and CTimeSpan both have.
    LONGLONG t;
    ar >> t;
    value = T(t);
    return ar;
}

}  // namespace ctime_impl

namespace afx {

ClockFn SetClock(ClockFn pfn)
{
    // The swap is one atomic step, so two callers at once cannot both receive the same previous
    // clock.
    return ctime_impl::g_clock.exchange(pfn ? pfn : &ctime_impl::SystemClock);
}

__time64_t Now()
{
    return ctime_impl::g_clock.load()();
}

}  // namespace afx

CTime WINAPI CTime::GetCurrentTime()
{
    return CTime(afx::Now());
}

BOOL WINAPI CTime::IsValidFILETIME(const FILETIME& ft)
{
    SYSTEMTIME st;
    // FileTimeToSystemTime refuses values with the top bit set, so the signed arithmetic below
    // cannot see them.
    if (!FileTimeToSystemTime(&ft, &st))
        return FALSE;
    return ctime_impl::FileTimeToTime(ft) >= 0;
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    // The day is checked against 31 whatever the month, and LocalPartsToTime rolls any excess
    // over. Years from 1900 to 1969 pass here but throw there.
    if (nYear < 1900 || nYear > 3000 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 ||
        nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59)
        AfxThrowInvalidArgException();
    m_time = ctime_impl::LocalPartsToTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
{
    // The FILETIME is just a step towards the parts, which are local time. Using the FILETIME
    // constructor instead would take them as UTC.
    FILETIME ft;
    SYSTEMTIME st;
    if (!DosDateTimeToFileTime(wDosDate, wDosTime, &ft) || !FileTimeToSystemTime(&ft, &st))
        AfxThrowInvalidArgException();
    *this = CTime(st, nDST);
}

// Milliseconds and the day of the week are ignored.
CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)
{
}

CTime::CTime(const FILETIME& ft, int nDST)
{
    // A FILETIME is UTC already: the instant is kept as it is.
    m_time = ctime_impl::FileTimeToTime(ft);
    if (m_time < 0)
        AfxThrowInvalidArgException();
}

// Fills the caller's struct and returns the same pointer, or null when ptm is null or the time
// cannot be converted.
struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    SYSTEMTIME st;
    if (ptm == nullptr || !ctime_impl::ToSystemTime(m_time, false, st))
        return nullptr;
    ctime_impl::TmFromSystemTime(st, *ptm);
    return ptm;
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    SYSTEMTIME st;
    if (ptm == nullptr || !ctime_impl::ToSystemTime(m_time, true, st))
        return nullptr;
    ctime_impl::TmFromSystemTime(st, *ptm);
    return ptm;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    if (!ctime_impl::ToSystemTime(m_time, true, st))
        return false;
    st.wMilliseconds = 0;
    return true;
}

// Each getter converts the time afresh. 0 signals failure here and for the month, day and weekday,
// where it is no valid value.
int CTime::GetYear() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_year + 1900 : 0;
}

int CTime::GetMonth() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_mon + 1 : 0;
}

int CTime::GetDay() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_mday : 0;
}

// Hours, minutes and seconds signal failure with -1, because 0 is a valid value for them.
int CTime::GetHour() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_hour : -1;
}

int CTime::GetMinute() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_min : -1;
}

int CTime::GetSecond() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_sec : -1;
}

int CTime::GetDayOfWeek() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_wday + 1 : 0;
}

CString CTime::Format(LPCTSTR pszFormat) const
{
    struct tm t;
    if (pszFormat == nullptr || !GetLocalTm(&t))
        AfxThrowInvalidArgException();
    // The offset is worked out for m_time itself, so it follows the zone rules for that date.
    return afx_time::FormatTm(pszFormat, t, ctime_impl::LocalOffsetMinutes(m_time),
                              ctime_impl::LocalZoneName());
}

CString CTime::FormatGmt(LPCTSTR pszFormat) const
{
    struct tm t;
    if (pszFormat == nullptr || !GetGmtTm(&t))
        AfxThrowInvalidArgException();
    return afx_time::FormatTm(pszFormat, t, 0, L"UTC");
}

CString CTime::Format(UINT nFormatID) const
{
    return Format(afx_time::LoadFormat(nFormatID));
}

CString CTime::FormatGmt(UINT nFormatID) const
{
    return FormatGmt(afx_time::LoadFormat(nFormatID));
}

CArchive& AFXAPI operator<<(CArchive& ar, CTime time)
{
    // The cast selects the 64-bit form that ReadSeconds expects; another width would break
    // reading.
    return ar << (LONGLONG)time.GetTime();
}

CArchive& AFXAPI operator>>(CArchive& ar, CTime& rtime)
{
    return ctime_impl::ReadSeconds(ar, rtime);
}

CArchive& AFXAPI operator<<(CArchive& ar, CTimeSpan timeSpan)
{
    // Written in the same form as a CTime, so the reader must know which type to expect.
    return ar << (LONGLONG)timeSpan.GetTimeSpan();
}

CArchive& AFXAPI operator>>(CArchive& ar, CTimeSpan& rtimeSpan)
{
    return ctime_impl::ReadSeconds(ar, rtimeSpan);
}
