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

}  // namespace

BOOL IsSingleDoubleFormat(LPCWSTR lpszFormat)
{
    if (lpszFormat == NULL)
        return FALSE;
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
            return FALSE;
        if (*p == L'.') {
            ++p;
            if (!SkipDigits(p))
                return FALSE;
        }
        if (*p == L'l')
            ++p;
        if (*p == L'\0' || std::wcschr(L"eEfFgGaA", *p) == NULL)
            return FALSE;
        ++nConversions;
    }
    return nConversions == 1;
}

}  // namespace zara
