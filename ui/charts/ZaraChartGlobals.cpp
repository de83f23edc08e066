/*
 * Supplies the chart code's shared constants, message numbers, chart list and small helpers for
 * colours, keys and numbers. Shared objects are statics inside functions, built on the first call,
 * so code running during static initialisation can use them whatever the order of the source
 * files. AllCharts and KeyState return references to changeable objects: a change made through
 * them is seen by every later caller.
 */
#include "ZaraChartGlobals.h"

#include <climits>

#include "CZaraGlobalUtils.h"
#include "ZaraNumberFormat.h"

namespace zara {
namespace chart {

const CString& DefaultFontFamily()
{
    static const CString strFamily(L"Calibri");
    return strFamily;
}

const CZaraColor& EmptyColor()
{
    static const CZaraColor color;
    return color;
}

CZaraSize LegendScrollButtonSize()
{
    return CZaraSize(16.0, 16.0);
}

namespace {

UINT Register(LPCWSTR lpszName)
{
    return ::RegisterWindowMessageW(lpszName);
}

}  // namespace

// Windows returns the same number for the same string throughout a session, so a window that
// registers the name itself receives a matching message. The static keeps the number after the
// first call.
#define ZARA_CHART_MESSAGE(fn, name)             \
    UINT fn()                                    \
    {                                            \
        static const UINT nMessage = Register(name); \
        return nMessage;                         \
    }

ZARA_CHART_MESSAGE(MsgMouseTrack, L"ZARA_ON_CHART_MOUSE_TRACK")
ZARA_CHART_MESSAGE(MsgMouseDown, L"ZARA_ON_CHART_MOUSE_DOWN")
ZARA_CHART_MESSAGE(MsgMouseUp, L"ZARA_ON_CHART_MOUSE_UP")
ZARA_CHART_MESSAGE(MsgAfterDraw, L"ZARA_ON_CHART_AFTER_DRAW")
ZARA_CHART_MESSAGE(MsgAfterRecalcLayout, L"ZARA_ON_CHART_AFTER_RECALC_LAYOUT")
ZARA_CHART_MESSAGE(MsgAxisScrolled, L"ZARA_ON_CHART_AXIS_SCROLLED")
ZARA_CHART_MESSAGE(MsgAxisZoomed, L"ZARA_ON_CHART_AXIS_ZOOMED")
ZARA_CHART_MESSAGE(MsgAfterBegin3DDraw, L"ZARA_ON_CHART_AFTER_BEGIN_3DDRAW")
ZARA_CHART_MESSAGE(MsgBeforeEnd3DDraw, L"ZARA_ON_CHART_BEFORE_END_3DDRAW")
ZARA_CHART_MESSAGE(MsgLegendAfterDraw, L"ZARA_ON_CHART_LEGEND_AFTER_DRAW")
ZARA_CHART_MESSAGE(MsgLegendContentCreated, L"ZARA_ON_CHART_LEGEND_CONTENT_CREATED")
ZARA_CHART_MESSAGE(MsgLegendMouseDown, L"ZARA_ON_CHART_LEGEND_MOUSE_DOWN")
ZARA_CHART_MESSAGE(MsgLegendMouseUp, L"ZARA_ON_CHART_LEGEND_MOUSE_UP")

#undef ZARA_CHART_MESSAGE

LRESULT SendToHostOwner(CWnd* pHost, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL)
        return 0;
    // GetOwner falls back to the parent window when no owner was set.
    CWnd* pOwner = pHost->GetOwner();
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return 0;
    // Sent, not posted: the handler has finished when this returns, so lParam may point to a
    // caller's local variable.
    return ::SendMessageW(pOwner->GetSafeHwnd(), nMessage, wParam, lParam);
}

CPtrList& AllCharts()
{
    // The 10 is the number of nodes allocated at a time, not a limit on the charts.
    static CPtrList list(10);
    return list;
}

CZaraColor Lighter(CZaraColor color, double dblRatio)
{
    color.MakeLighter(dblRatio);
    return color;
}

CZaraColor Darker(CZaraColor color, double dblRatio)
{
    color.MakeDarker(dblRatio);
    return color;
}

CZaraColor Pale(CZaraColor color, double dblRatio)
{
    color.MakePale(dblRatio);
    return color;
}

namespace {

SHORT SystemKeyState(int nVirtualKey)
{
    return ::GetAsyncKeyState(nVirtualKey);
}

}  // namespace

KeyStateSource& KeyState()
{
    static KeyStateSource pfn = &SystemKeyState;
    return pfn;
}

BOOL IsKeyHeld(int nKey)
{
    // The top bit means the key is down now; the other bits are ignored.
    return nKey > 0 && (KeyState()(nKey) & 0x8000) != 0;
}

int ClampedInt(double dbl)
{
    // Limits are tested before the cast because converting a double outside the int range is
    // undefined. 3e9 gives 1073741823, and -2.7 gives -2.
    const double dblLimit = INT_MAX / 2;
    // Only NaN differs from itself.
    if (!(dbl == dbl))
        return 0;
    if (dbl >= dblLimit)
        return INT_MAX / 2;
    if (dbl <= -dblLimit)
        return -(INT_MAX / 2);
    return static_cast<int>(dbl);
}

CString ValueFormatOrDefault(const CString& strFormat)
{
    if (strFormat.IsEmpty() || !zara::IsAtMostOneDoubleFormat(strFormat))
        return CString(L"%.9G");
    return strFormat;
}

float LabelFontSize(BOOL bSmall)
{
    return bSmall ? 8.0f : DpiScaleFloat(12.0f);
}

}  // namespace chart
}  // namespace zara
