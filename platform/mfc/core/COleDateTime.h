#pragma once
#include "AfxDefs.h"
#include "COleDateTimeSpan.h"
#include "CString.h"
#include <oleauto.h>

// Point in time as an OLE DATE: days since 30 December 1899 00:00, the
// fraction being the time of day (also for negative dates, whose fraction
// counts forward from the day's midnight). Valid from year 100 to 9999.
class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    static COleDateTime WINAPI GetCurrentTime();

    COleDateTime() noexcept : m_dt(0), m_status(valid) {}
    COleDateTime(const VARIANT& varSrc) noexcept;
    COleDateTime(DATE dtSrc) noexcept;
    COleDateTime(__time64_t timeSrc) noexcept;  // local time of a time_t
    COleDateTime(const SYSTEMTIME& systimeSrc) noexcept;
    COleDateTime(const FILETIME& filetimeSrc) noexcept;
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept;
    COleDateTime(WORD wDosDate, WORD wDosTime) noexcept;

    DateTimeStatus GetStatus() const noexcept { return m_status; }
    void SetStatus(DateTimeStatus status) noexcept { m_status = status; }

    bool GetAsSystemTime(SYSTEMTIME& sysTime) const noexcept;
    bool GetAsUDATE(UDATE& udate) const noexcept;

    // Components of a valid date (rounded to the nearest second); -1 (AFX
    // error value) when the status is not valid.
    int GetYear() const noexcept;
    int GetMonth() const noexcept;
    int GetDay() const noexcept;
    int GetHour() const noexcept;
    int GetMinute() const noexcept;
    int GetSecond() const noexcept;
    int GetDayOfWeek() const noexcept;  // 1 Sunday .. 7 Saturday
    int GetDayOfYear() const noexcept;  // 1 = 1 January

    COleDateTime& operator=(const VARIANT& varSrc) noexcept;
    COleDateTime& operator=(DATE dtSrc) noexcept;
    COleDateTime& operator=(const __time64_t& timeSrc) noexcept;
    COleDateTime& operator=(const SYSTEMTIME& systimeSrc) noexcept;
    COleDateTime& operator=(const FILETIME& filetimeSrc) noexcept;
    COleDateTime& operator=(const UDATE& udate) noexcept;

    bool operator==(const COleDateTime& date) const noexcept;
    bool operator!=(const COleDateTime& date) const noexcept;
    bool operator<(const COleDateTime& date) const noexcept;
    bool operator>(const COleDateTime& date) const noexcept;
    bool operator<=(const COleDateTime& date) const noexcept;
    bool operator>=(const COleDateTime& date) const noexcept;

    COleDateTime operator+(COleDateTimeSpan dateSpan) const noexcept;
    COleDateTime operator-(COleDateTimeSpan dateSpan) const noexcept;
    COleDateTime& operator+=(COleDateTimeSpan dateSpan) noexcept;
    COleDateTime& operator-=(COleDateTimeSpan dateSpan) noexcept;
    COleDateTimeSpan operator-(const COleDateTime& date) const noexcept;

    operator DATE() const noexcept { return m_dt; }

    // Set* answer 0 on success, 1 when the components are out of range (the
    // status is then invalid).
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept;
    int SetDate(int nYear, int nMonth, int nDay) noexcept;
    int SetTime(int nHour, int nMin, int nSec) noexcept;

    // Reads a date and/or time in the locale's form (VAR_DATEVALUEONLY,
    // VAR_TIMEVALUEONLY, LOCALE_NOUSEROVERRIDE flags); FALSE and status
    // invalid when the text is not a date.
    bool ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

    // Locale form (VAR_DATEVALUEONLY, VAR_TIMEVALUEONLY ... flags), or
    // strftime codes; "" for a null date, the invalid text for others.
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    CString Format(LPCTSTR lpszFormat) const;
    CString Format(UINT nFormatID) const;

    DATE m_dt;
    DateTimeStatus m_status;
};

// Archive form: the status as a 32-bit integer, then the DATE as a double.
CArchive& AFXAPI operator<<(CArchive& ar, COleDateTime dateSrc);
CArchive& AFXAPI operator>>(CArchive& ar, COleDateTime& dateSrc);
