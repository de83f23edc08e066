/*
 * Formats a printf-style message with CString, then passes it to OutputDebugStringW.
 */
#include "AfxDefs.h"
#include "CString.h"

void AFX_CDECL AfxTrace(LPCWSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    CString text;
    text.FormatV(lpszFormat, args);
    va_end(args);
    OutputDebugStringW(text);
}
