/*
 * Formats a span from its day, hour, minute and second parts; null throws.
 */
#include "CTimeSpan.h"
#include "AfxTimeFormat.h"
#include "CInvalidArgException.h"

CString CTimeSpan::Format(LPCTSTR pszFormat) const
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    return afx_time::FormatSpan(pszFormat, GetDays(), GetHours(), GetMinutes(), GetSeconds());
}
