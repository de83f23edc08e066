/*
 * Keeps a signed length of time as a double counting days, next to a status of valid, invalid or
 * null. Values built from a number or from parts are range-checked, and a sum or difference of
 * valid spans goes through the same check. The whole-unit getters share one helper that rounds to
 * the nearest second, and the text form is put together from those getters. The archive operators
 * store status and span, and the reading side checks both again.
 */
#include "COleDateTimeSpan.h"
#include "AfxTimeFormat.h"
#include "CArchive.h"

#include <cmath>

namespace ole_span_impl {

// Half a second as a fraction of a day, 1 / 172800.
const double kHalfSecond = 1.0 / (2.0 * 60.0 * 60.0 * 24.0);
// Spans beyond the distance between the first and last valid dates.
const double kMaxDaysInSpan = 3615897.0;

// The span rounded to the nearest second, in whole units of `perDay`.
double WholeUnits(double span, double perDay)
{
    // Half a second is added away from zero and the cast then cuts toward zero, so a span stored a
    // hair under 2 hours still counts as 2. With 24 units a day, 1.5 gives 36 and -1.5 gives -36.
    double rounded = span + (span < 0 ? -kHalfSecond : kHalfSecond);
    return (double)(long long)(rounded * perDay);
}

}  // namespace ole_span_impl

COleDateTimeSpan::COleDateTimeSpan(double dblSpanSrc) noexcept : m_span(dblSpanSrc), m_status(valid)
{
    // Written as a negated <= so that a NaN, which fails the comparison, becomes invalid too.
    if (!(std::fabs(m_span) <= ole_span_impl::kMaxDaysInSpan))
        m_status = invalid;
}

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
{
    // The parts may be negative or exceed their usual ranges: 0 days and 36 hours make 1.5. The
    // floating divisors keep the fractions.
    m_span = lDays + nHours / 24.0 + nMins / (24.0 * 60) + nSecs / (24.0 * 60 * 60);
    m_status = std::fabs(m_span) <= ole_span_impl::kMaxDaysInSpan ? valid : invalid;
}

double COleDateTimeSpan::GetTotalDays() const noexcept
{
    return ole_span_impl::WholeUnits(m_span, 1.0);
}

double COleDateTimeSpan::GetTotalHours() const noexcept
{
    return ole_span_impl::WholeUnits(m_span, 24.0);
}

double COleDateTimeSpan::GetTotalMinutes() const noexcept
{
    return ole_span_impl::WholeUnits(m_span, 24.0 * 60);
}

double COleDateTimeSpan::GetTotalSeconds() const noexcept
{
    return ole_span_impl::WholeUnits(m_span, 24.0 * 60 * 60);
}

LONG COleDateTimeSpan::GetDays() const noexcept
{
    return (LONG)ole_span_impl::WholeUnits(m_span, 1.0);
}

LONG COleDateTimeSpan::GetHours() const noexcept
{
    // The remainder keeps the sign: -1.5 days is -36 hours, giving -12 here beside -1 from
    // GetDays. The parts all round alike, so 0.999999 days reads as 1 day and 0:00:00.
    return (LONG)((long long)GetTotalHours() % 24);
}

LONG COleDateTimeSpan::GetMinutes() const noexcept
{
    return (LONG)((long long)GetTotalMinutes() % 60);
}

LONG COleDateTimeSpan::GetSeconds() const noexcept
{
    return (LONG)((long long)GetTotalSeconds() % 60);
}

COleDateTimeSpan& COleDateTimeSpan::operator=(double dblSpanSrc) noexcept
{
    *this = COleDateTimeSpan(dblSpanSrc);
    return *this;
}

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& s) const noexcept
{
    return m_status == s.m_status && m_span == s.m_span;
}

bool COleDateTimeSpan::operator!=(const COleDateTimeSpan& s) const noexcept
{
    return !(*this == s);
}

// Ordering looks at m_span alone, unlike ==, which also needs equal statuses.
bool COleDateTimeSpan::operator<(const COleDateTimeSpan& s) const noexcept { return m_span < s.m_span; }
bool COleDateTimeSpan::operator>(const COleDateTimeSpan& s) const noexcept { return m_span > s.m_span; }
bool COleDateTimeSpan::operator<=(const COleDateTimeSpan& s) const noexcept { return m_span <= s.m_span; }
bool COleDateTimeSpan::operator>=(const COleDateTimeSpan& s) const noexcept { return m_span >= s.m_span; }

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& s) const noexcept
{
    COleDateTimeSpan r;
    // Null is tested first, so null plus invalid is null; in both cases the span stays 0. Two
    // valid spans can still leave the range: 3000000 + 1000000 days comes out invalid.
    if (m_status == null || s.m_status == null)
        r.m_status = null;
    else if (m_status == invalid || s.m_status == invalid)
        r.m_status = invalid;
    else
        r = COleDateTimeSpan(m_span + s.m_span);
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& s) const noexcept
{
    return *this + (-s);
}

COleDateTimeSpan& COleDateTimeSpan::operator+=(const COleDateTimeSpan s) noexcept
{
    *this = *this + s;
    return *this;
}

COleDateTimeSpan& COleDateTimeSpan::operator-=(const COleDateTimeSpan s) noexcept
{
    *this = *this - s;
    return *this;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const noexcept
{
    COleDateTimeSpan r(*this);
    // The limit is the same on both sides of zero, so the copied status still holds.
    r.m_span = -m_span;
    return r;
}

CString COleDateTimeSpan::Format(LPCTSTR pFormat) const
{
    if (m_status != valid || pFormat == nullptr)
        return CString();
    return afx_time::FormatSpan(pFormat, GetDays(), GetHours(), GetMinutes(), GetSeconds());
}

CString COleDateTimeSpan::Format(UINT nID) const
{
    return Format(afx_time::LoadFormat(nID));
}

CArchive& AFXAPI operator<<(CArchive& ar, COleDateTimeSpan dateSpanSrc)
{
    ar << (LONG)dateSpanSrc.m_status;
    return ar << dateSpanSrc.m_span;
}

CArchive& AFXAPI operator>>(CArchive& ar, COleDateTimeSpan& dateSpanSrc)
{
    LONG status;
    ar >> status;
    ar >> dateSpanSrc.m_span;
    // A damaged status or value makes an invalid span, not a wild one.
    if (status < COleDateTimeSpan::valid || status > COleDateTimeSpan::null ||
        !(std::fabs(dateSpanSrc.m_span) <= ole_span_impl::kMaxDaysInSpan))
        status = COleDateTimeSpan::invalid;
    dateSpanSrc.m_status = (COleDateTimeSpan::DateTimeSpanStatus)status;
    return ar;
}
