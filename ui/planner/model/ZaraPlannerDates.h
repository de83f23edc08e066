#pragma once
#include "afx.h"
#include "afxdisp.h"
#include "afxtempl.h"

class CZaraAppointment;

// Date arithmetic and the pieces of the user's locale that the planner's
// time and date texts are built from. Days of the week: 1 Sunday .. 7
// Saturday, as COleDateTime::GetDayOfWeek counts them.
namespace zara {
namespace planner {

// Minutes per row of a time-scale code (60 for unknown codes).
int GetTimeDeltaMinutes(int nCode);
// The date moved back to the given first day of its week; the time of day
// is kept.
COleDateTime GetWeekStart(const COleDateTime& date, int nFirstDayOfWeek);

BOOL Is24HourTime();
BOOL IsDayMonthOrder();
BOOL IsDayLeadingZero();
CString GetTimeDesignator(BOOL bAM);
CString GetTimeSeparator();
CString GetDateSeparator();

// The zero date (0.0, valid) that stands for "no date".
BOOL IsZeroDate(const COleDateTime& date);
// "No occurrence" of a recurrence: a null date. The zero date cannot say
// it, as 30 December 1899 is a day a series may meet.
COleDateTime NoOccurrence();
// A date a recurrence walk stands on: a valid one.
BOOL IsOccurrence(const COleDateTime& date);
// The date of a date-time (00:00).
COleDateTime DateOnly(const COleDateTime& date);
// The same moment to the nearest second, free of the rounding noise that
// adding spans leaves.
COleDateTime WholeSeconds(const COleDateTime& date);
// A span of days, invalid beyond the representable +-3615897 days.
COleDateTimeSpan CheckedSpan(double dDays);

// Whole days of a span, after half a second toward its sign.
int WholeDays(const COleDateTimeSpan& span);
// A view hour (hours.minutes) as the views show it: NaN and hours below 0
// give 0, hours from 24 on give 23.
double ViewHourInDay(double dHour);
// The whole hour of a view hour in the day: 0..23.
int WholeViewHour(double dHour);
// Nearest integer, halves toward positive infinity.
int RoundToInt(double x);
BOOL IsSameDay(const COleDateTime& a, const COleDateTime& b);

// Whether an interval touches the calendar day that holds `day`. A timed
// interval ending exactly at midnight does not touch the following day.
BOOL AppointmentOnDate(const COleDateTime& start, const COleDateTime& finish,
                       BOOL bAllDay, const COleDateTime& day);
BOOL AppointmentOnDate(const CZaraAppointment& appointment, const COleDateTime& day);
// All day, or at least a day long: shown as a bar over its days.
BOOL IsLongAppointment(const CZaraAppointment* pApp);

// Appends the days after its start's day that a timed interval runs into
// (a finish at midnight ends the day before), those from first to last only.
void AppendFollowingDays(CArray<double, double&>& days, const COleDateTime& start, const COleDateTime& finish,
                         const COleDateTime& first, const COleDateTime& last);

// Time of day as text; flags are GetTimeFormatW's. With bLocaleFormat FALSE
// the text is built from the locale's parts, with no space before the marker.
CString FormatTime(const COleDateTime& time, DWORD dwFlags, BOOL bLocaleFormat);
// "10 Mar   09:30 - 10:30"; the finish date is shown when the interval spans
// whole days.
CString FormatIntervalText(const COleDateTime& start, const COleDateTime& finish);

// Where the locale values come from: tests put a table in place of the
// user's locale. Null restores GetLocaleInfoW.
typedef CString (*LocaleInfoReader)(LCTYPE type);
void SetLocaleInfoReader(LocaleInfoReader pfnReader);

}  // namespace planner
}  // namespace zara
