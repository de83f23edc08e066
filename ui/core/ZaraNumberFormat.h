#pragma once
// Checks of printf formats that come from callers and are given one double.

#include <windows.h>

namespace zara {

// TRUE when the format holds exactly one floating conversion (flags, a width
// and a precision of up to three digits, an optional 'l'; no '*') among
// literal text and "%%": the only form that reads one double and nothing else.
BOOL IsSingleDoubleFormat(LPCWSTR lpszFormat);
// The same, or literal text alone: labels that may leave the number out.
BOOL IsAtMostOneDoubleFormat(LPCWSTR lpszFormat);

}  // namespace zara
