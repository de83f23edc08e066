#pragma once
// Small drawing helpers shared by the default look's families.

#include "afxwin.h"

namespace zara {
namespace look {

// The black-on-white or white-on-black high-contrast scheme is on.
BOOL IsHighContrast();
// A control paints on a desktop-composition glass area.
BOOL IsOnGlass();
// A window that exists and is disabled.
BOOL IsDisabledWindow(CWnd* pWnd);
// Creates a pattern brush of the 8 x 8 checkerboard whose rows alternate
// 0xAA and 0x55 (drawn in the DC's text and background colours).
BOOL CreateCheckerBrush(CBrush& br);
// Replaces a brush by a solid one, a pen by a solid one-pixel one.
void ResetSolidBrush(CBrush& br, COLORREF clr);
void ResetSolidPen(CPen& pen, COLORREF clr);
// Frames in one colour.
void FrameFlat(CDC* pDC, const CRect& rect, COLORREF clr);
// The two frames of a raised button: bar light and bar dark shadow, then,
// one pixel in, bar highlight and bar shadow.
void FrameButtonRaised(CDC* pDC, CRect rect);
// Moves each side that a bar's CBRS_BORDER_* bits name one pixel inward.
void DeflateByBorderStyle(CRect& rect, DWORD dwStyle);

}  // namespace look
}  // namespace zara
