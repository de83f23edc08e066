#pragma once
// Small drawing helpers shared by the default look's families.

#include "afxwin.h"
#include "afxcmn.h"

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
// A line across a rectangle at its vertical centre.
void DrawCentreLine(CDC* pDC, const CRect& rect, CPen& pen);
// The sign of an expand box in one-pixel lines of a colour: a minus while
// open, a plus while closed.
void DrawExpandSign(CDC* pDC, const CRect& rect, BOOL bOpened, COLORREF clr);
// The icon size of an image list; empty without one.
CSize ImageListIconSize(CImageList* pIcons);
// Frames in one colour, through the draw manager while drawing on glass.
void FrameFlatOnGlass(CDC* pDC, const CRect& rect, COLORREF clr);
// Text in a colour and font (null: the DC's) on a transparent background;
// the DC is left as it was.
void DrawTransparentText(CDC* pDC, const CString& strText, CRect rect, UINT uiFormat, COLORREF clrText,
                         CFont* pFont);
// A task's name as DrawTransparentText draws it: wrapped, or on one line
// without its line breaks, ended with an ellipsis.
void DrawTaskName(CDC* pDC, const CString& strName, CRect rect, BOOL bWrap, COLORREF clrText, CFont* pFont);
// The outline of a ribbon category tab: rounded top corners, the bottom
// corners flaring out.
void RibbonTabOutline(const CRect& rect, POINT pts[8]);
// The lines of a colour palette box: a frame with both edges, else its
// sides and the edge asked for.
void DrawPaletteBoxLines(CDC* pDC, const CRect& rect, BOOL bTopEdge, BOOL bBottomEdge, COLORREF clr);

}  // namespace look
}  // namespace zara
