#include "ZaraNumberFormat.h"

#include <cwchar>

namespace zara {

namespace {

// Skips up to three decimal digits; FALSE when more follow.
BOOL SkipDigits(LPCWSTR& p)
{
    int n = 0;
    while (*p >= L'0' && *p <= L'9') {
        if (++n > 3)
            return FALSE;
        ++p;
    }
    return TRUE;
}

// The number of conversions, each a double; -1 when any would read
// something else.
int CountDoubleConversions(LPCWSTR lpszFormat)
{
    if (lpszFormat == NULL)
        return -1;
    int nConversions = 0;
    for (LPCWSTR p = lpszFormat; *p != L'\0'; ++p) {
        if (*p != L'%')
            continue;
        ++p;
        if (*p == L'%')
            continue;
        while (*p != L'\0' && std::wcschr(L"-+ #0", *p) != NULL)
            ++p;
        if (!SkipDigits(p))
            return -1;
        if (*p == L'.') {
            ++p;
            if (!SkipDigits(p))
                return -1;
        }
        if (*p == L'l')
            ++p;
        if (*p == L'\0' || std::wcschr(L"eEfFgGaA", *p) == NULL)
            return -1;
        ++nConversions;
    }
    return nConversions;
}

}  // namespace

BOOL IsSingleDoubleFormat(LPCWSTR lpszFormat)
{
    return CountDoubleConversions(lpszFormat) == 1;
}

BOOL IsAtMostOneDoubleFormat(LPCWSTR lpszFormat)
{
    const int n = CountDoubleConversions(lpszFormat);
    return n == 0 || n == 1;
}

}  // namespace zara
