/*
 * Converts text between UTF-16 and a given code page by measuring first and then filling a string
 * of that size. Null, empty or failed conversions give an empty string.
 */
#include "atlconv.h"

#include <cstring>

namespace afx_conv {

std::string WideToNarrow(LPCWSTR pch, int nLength, UINT nCodePage)
{
    // A length of -1 would make Windows look for a terminator, so negative lengths stop here.
    if (pch == nullptr || nLength <= 0)
        return std::string();
    // With no output buffer the call returns the bytes needed; "é" in UTF-8 gives 2.
    int n = WideCharToMultiByte(nCodePage, 0, pch, nLength, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? (size_t)n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(nCodePage, 0, pch, nLength, &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring NarrowToWide(LPCSTR pch, int nLength, UINT nCodePage)
{
    if (pch == nullptr || nLength <= 0)
        return std::wstring();
    int n = MultiByteToWideChar(nCodePage, 0, pch, nLength, nullptr, 0);
    std::wstring out(n > 0 ? (size_t)n : 0, L'\0');
    if (n > 0)
        MultiByteToWideChar(nCodePage, 0, pch, nLength, &out[0], n);
    return out;
}

std::string WideToNarrow(LPCWSTR psz, UINT nCodePage)
{
    return psz ? WideToNarrow(psz, (int)wcslen(psz), nCodePage) : std::string();
}

std::wstring NarrowToWide(LPCSTR psz, UINT nCodePage)
{
    return psz ? NarrowToWide(psz, (int)strlen(psz), nCodePage) : std::wstring();
}

}  // namespace afx_conv
