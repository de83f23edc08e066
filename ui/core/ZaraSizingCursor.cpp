/*
 * Maps border hit codes to the system's four sizing cursors; opposite edges and opposite corners
 * share one, as they resize along the same line.
 */
#include "ZaraSizingCursor.h"

namespace zara {

LPCTSTR SizingCursorOfHitCode(UINT nHitTest)
{
    switch (nHitTest) {
    case HTLEFT:
    case HTRIGHT:
        return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
        return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return IDC_SIZENESW;
    default:
        return nullptr;
    }
}

BOOL SetSizingCursor(UINT nHitTest)
{
    // The lookup comes first, so a non-border code never reaches SetCursor.
    const LPCTSTR lpszCursor = SizingCursorOfHitCode(nHitTest);
    if (lpszCursor == nullptr)
        return FALSE;
    ::SetCursor(::LoadCursor(nullptr, lpszCursor));
    return TRUE;
}

}  // namespace zara
