#pragma once
// The system's sizing cursor for a border hit code.

#include <windows.h>

namespace zara {

// IDC_SIZEWE, IDC_SIZENS, IDC_SIZENWSE or IDC_SIZENESW for the eight border
// codes (HTLEFT ... HTBOTTOMRIGHT); nullptr for any other code.
LPCTSTR SizingCursorOfHitCode(UINT nHitTest);

// Sets the sizing cursor of the code; FALSE, leaving the cursor alone, when
// the code is not a border.
BOOL SetSizingCursor(UINT nHitTest);

}  // namespace zara
