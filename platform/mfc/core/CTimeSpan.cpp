#include "CTimeSpan.h"
#include "CInvalidArgException.h"

CString CTimeSpan::Format(LPCTSTR pszFormat) const
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    CString out;
    for (LPCWSTR p = pszFormat; *p; ++p) {
        if (*p != L'%' || p[1] == 0) {
            out += *p;
            continue;
        }
        ++p;
        switch (*p) {
        case L'D': out.AppendFormat(L"%I64d", GetDays()); break;
        case L'H': out.AppendFormat(L"%02ld", GetHours()); break;
        case L'M': out.AppendFormat(L"%02ld", GetMinutes()); break;
        case L'S': out.AppendFormat(L"%02ld", GetSeconds()); break;
        case L'%': out += L'%'; break;
        default:
            out += L'%';
            out += *p;
            break;
        }
    }
    return out;
}
