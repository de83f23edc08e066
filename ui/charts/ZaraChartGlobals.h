#pragma once
// Process-wide objects of the chart code: the registered notification
// messages, the list of live charts and shared constants.

#include <afxwin.h>

#include "CZaraColor.h"
#include "CZaraSize.h"

class CZaraChartVisualObject;

namespace zara {
namespace chart {

// Chart categories the chart code tests by number.
enum {
    CATEGORY_STOCK = 12,
    CATEGORY_LONG_DATA = 14,
    CATEGORY_TERNARY = 20,
    CATEGORY_AREA_3D = 24,
    CATEGORY_SURFACE = 25,
};

// Series element kinds: the series' area and line look, the marker look.
enum { ELEMENT_SERIES = 8, ELEMENT_MARKER = 9 };

// The family every chart text format starts from.
const CString& DefaultFontFamily();
// The colour with all four components 0.
const CZaraColor& EmptyColor();
// Size of a legend scroll button before scaling.
CZaraSize LegendScrollButtonSize();

// Registered message numbers (registered on first use).
UINT MsgMouseTrack();
UINT MsgMouseDown();
UINT MsgMouseUp();
UINT MsgAfterDraw();
UINT MsgAfterRecalcLayout();
UINT MsgAxisScrolled();
UINT MsgAxisZoomed();
UINT MsgAfterBegin3DDraw();
UINT MsgBeforeEnd3DDraw();
UINT MsgLegendAfterDraw();
UINT MsgLegendContentCreated();
UINT MsgLegendMouseDown();
UINT MsgLegendMouseUp();

// SendMessage to the owner of a host window; 0 unless both windows exist.
LRESULT SendToHostOwner(CWnd* pHost, UINT nMessage, WPARAM wParam, LPARAM lParam);

// Every chart from its construction to its destruction.
CPtrList& AllCharts();

// Copies of a colour made lighter, darker or pale by a ratio.
CZaraColor Lighter(CZaraColor color, double dblRatio);
CZaraColor Darker(CZaraColor color, double dblRatio);
CZaraColor Pale(CZaraColor color, double dblRatio);

// Where the mouse handling reads the state of a key (GetAsyncKeyState);
// tests put their own in.
using KeyStateSource = SHORT (*)(int nVirtualKey);
KeyStateSource& KeyState();
// A configured key (not -1) that is held; a key of 0 is never "held".
BOOL IsKeyHeld(int nKey);

// A double as an int, truncated toward zero and held within half the int
// range (NaN gives 0): pixel sizes from absurd scale ratios or widths stay
// defined, and doubling or adding to them cannot overflow.
int ClampedInt(double dbl);

// A caller's number format for one double: "%.9G" when it is empty or
// would read more than that double; literal text alone is kept.
CString ValueFormatOrDefault(const CString& strFormat);

// The text of a label format before DPI scaling decisions: size 12 scaled for
// the screen, or 8 for small labels (never scaled).
float LabelFontSize(BOOL bSmall);

}  // namespace chart
}  // namespace zara
