#pragma once
// The one-pixel border of a control with WS_BORDER, drawn by the look or by
// the theme: in the non-client paint, and into the DC of WM_PRINT.

#include "afxwin.h"

namespace zara {

// WM_NCPAINT: nothing without WS_BORDER.
void DrawControlNcBorder(CWnd* pControl, BOOL bVisualManagerStyle);
// WM_PRINT with PRF_NONCLIENT: the border over the whole window into the DC.
void PrintControlBorder(CWnd* pControl, BOOL bVisualManagerStyle, WPARAM wParam, LPARAM lParam);

}  // namespace zara
