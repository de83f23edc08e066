#pragma once
// printf-style formatting with the rules of Microsoft's C run-time (not the
// host C library's): in wide formats %s/%c take wide text and %S/%C narrow,
// in narrow formats the reverse; h forces narrow, l or w wide; I, I32, I64,
// ll, z, t, j size prefixes; exponents have at least two digits; infinities
// and NaNs print as inf, nan, -nan(ind), nan(snan).
#include "AfxDefs.h"
#include <cstdarg>
#include <string>

namespace afx_format {

std::wstring FormatV(const wchar_t* pszFormat, va_list args);
std::string FormatV(const char* pszFormat, va_list args);

}  // namespace afx_format
