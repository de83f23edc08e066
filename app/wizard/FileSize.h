#pragma once
// File sizes as the wizard lists them.

#include <afx.h>

namespace wizard {

// Decimal digits grouped in threes from the right with ",": 1,048,576.
CString FormatFileSize(LONGLONG size);
// The size from the file's attributes; -1 when they cannot be read.
LONGLONG GetFileSize64(LPCTSTR path);

}  // namespace wizard

using wizard::FormatFileSize;
using wizard::GetFileSize64;
