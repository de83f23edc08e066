/*
 * Reads a file's size and turns sizes into grouped text.
 */
#include "FileSize.h"

namespace wizard {

CString FormatFileSize(LONGLONG size)
{
    CString digits;
    digits.Format(_T("%I64d"), size);
    // Only digits are grouped: a minus sign is no group of its own.
    CString sign;
    if (digits.Left(1) == _T("-")) {
        sign = _T("-");
        digits = digits.Mid(1);
    }
    CString result;
    // Takes groups off the right end: 1048576 gives "576", then "048,576", then "1,048,576". Zero
    // has one digit and gives "0".
    while (digits.GetLength() > 0) {
        const int take = digits.GetLength() >= 3 ? 3 : digits.GetLength();
        const CString group = digits.Right(take);
        result = result.IsEmpty() ? group : group + _T(",") + result;
        digits = digits.Left(digits.GetLength() - take);
    }
    return sign + result;
}

LONGLONG GetFileSize64(LPCTSTR path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!path || !::GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return -1;
    // The high half counts units of 4 GB: high 1 and low 5 give 4294967301.
    return (LONGLONG)(((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow);
}

}  // namespace wizard
