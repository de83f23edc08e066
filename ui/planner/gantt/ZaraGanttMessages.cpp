/*
 * Gives the Gantt component's messages their numbers and fills the tables of time-scale steps and
 * zoom spans. Windows hands out the numbers at run time: the same string yields the same number
 * for the whole session, so separate modules agree on a message by its name alone. The numbers are
 * variables set by initialisers that run from top to bottom of this source, so they cannot be case
 * labels. An initialiser in another source may run earlier and still read 0.
 */
#include "ZaraGanttMessages.h"
#include "CZaraGanttItem.h"
#include "CZaraGanttItemStorageBase.h"

// Registered in this order at start-up; the two storable classes join the
// class registry on the way, so that archives find them by name.
const UINT ZARA_GANTT_ITEM_CLICK = ::RegisterWindowMessageW(L"ZARA_GANTT_ITEM_CLICK");
const UINT ZARA_GANTT_HEADER_CLICK = ::RegisterWindowMessageW(L"ZARA_GANTT_HEADER_CLICK");
const UINT ZARA_GANTT_CHART_CLICK = ::RegisterWindowMessageW(L"ZARA_GANTT_CHART_CLICK");
const UINT ZARA_GANTT_ITEM_DBLCLICK = ::RegisterWindowMessageW(L"ZARA_GANTT_ITEM_DBLCLICK");
const UINT ZARA_GANTT_HEADER_DBLCLICK = ::RegisterWindowMessageW(L"ZARA_GANTT_HEADER_DBLCLICK");
const UINT ZARA_GANTT_CHART_DBLCLICK = ::RegisterWindowMessageW(L"ZARA_GANTT_CHART_DBLCLICK");
const UINT ZARA_GANTT_ITEM_MOVING = ::RegisterWindowMessageW(L"ZARA_GANTT_ITEM_MOVING");
const UINT ZARA_GANTT_SCALE_CHANGING = ::RegisterWindowMessageW(L"ZARA_GANTT_SCALE_CHANGING");
const UINT ZARA_GANTT_SCALE_CHANGED = ::RegisterWindowMessageW(L"ZARA_GANTT_SCALE_CHANGED");
const UINT ZARA_NM_GANTT_STORAGECHANGED = ::RegisterWindowMessageW(L"ZARA_NM_GANTT_STORAGECHANGED");
const UINT ZARA_NM_GANTT_LINKADDED = ::RegisterWindowMessageW(L"ZARA_NM_GANTT_LINKADDED");
const UINT ZARA_NM_GANTT_LINKREMOVED = ::RegisterWindowMessageW(L"ZARA_NM_GANTT_LINKREMOVED");
// RUNTIME_CLASS needs the full class declaration, hence the includes of the storage and item
// headers.
static const AFX_CLASSINIT s_initGanttStorage(RUNTIME_CLASS(CZaraGanttItemStorageBase));
const UINT ZARA_GANTT_CTRL_READITEMFROMGRID = ::RegisterWindowMessageW(L"ZARA_GANTT_CTRL_READITEMFROMGRID");
const UINT ZARA_GANTT_CTRL_WRITEITEMTOGRID = ::RegisterWindowMessageW(L"ZARA_GANTT_CTRL_WRITEITEMTOGRID");
const UINT ZARA_GANTT_CONTROL_CREATE_CHART = ::RegisterWindowMessageW(L"ZARA_GANTT_CONTROL_CREATE_CHART");
const UINT ZARA_GANTT_CONTROL_CREATE_GRID = ::RegisterWindowMessageW(L"ZARA_GANTT_CONTROL_CREATE_GRID");
static const AFX_CLASSINIT s_initGanttItem(RUNTIME_CLASS(CZaraGanttItem));

namespace zara {
namespace gantt {

namespace {
// Lengths are in days, the unit COleDateTime counts in: 15 * kMinute is 15/1440, about 0.0104.
const double kMinute = 1.0 / (24 * 60);
const double kHour = 1.0 / 24;
}  // namespace

// Ordered by length, shortest first. Steps of equal length differ in kind below a day and in date
// picture from a day up. A month counts as 28 days, its shortest length. A row left out still
// compiles, as a zeroed entry with a null picture, so TimeScaleStepCount must follow the rows.
const TimeScaleStep kTimeScaleSteps[TimeScaleStepCount] = {
    {15 * kMinute, 16, L"", 3},     {15 * kMinute, 16, L"", 2},  {30 * kMinute, 16, L"", 3},
    {30 * kMinute, 16, L"", 2},     {kHour, 10, L"", 3},         {kHour, 10, L"", 1},
    {2 * kHour, 10, L"", 3},        {2 * kHour, 10, L"", 1},     {4 * kHour, 10, L"", 3},
    {4 * kHour, 10, L"", 1},        {1.0, 5, L"Long", 0},        {1.0, 5, L"Short", 0},
    {1.0, 5, L"d MMM", 0},          {1.0, 5, L"dd", 0},          {28.0, 3, L"MMMM yyyy", 0},
    {28.0, 3, L"MMMM", 0},          {28.0, 3, L"MMM", 0},        {28.0, 3, L"MM", 0},
    {365.0, 1, L"yyyy", 0},
};

// The arguments are days, hours, minutes and seconds, so (0, 1, 30, 0) is 90 minutes.
// ZoomSpanCount must match the rows: a missing one becomes a default span at the end and breaks
// the ascending order.
const COleDateTimeSpan kZoomSpans[ZoomSpanCount] = {
    COleDateTimeSpan(0, 0, 0, 30), COleDateTimeSpan(0, 0, 0, 45), COleDateTimeSpan(0, 0, 2, 0),
    COleDateTimeSpan(0, 0, 4, 0),  COleDateTimeSpan(0, 0, 8, 0),  COleDateTimeSpan(0, 0, 12, 0),
    COleDateTimeSpan(0, 0, 15, 0), COleDateTimeSpan(0, 0, 20, 0), COleDateTimeSpan(0, 0, 30, 0),
    COleDateTimeSpan(0, 0, 40, 0), COleDateTimeSpan(0, 1, 0, 0),  COleDateTimeSpan(0, 1, 30, 0),
    COleDateTimeSpan(0, 2, 0, 0),  COleDateTimeSpan(0, 3, 0, 0),  COleDateTimeSpan(0, 4, 0, 0),
    COleDateTimeSpan(0, 6, 0, 0),  COleDateTimeSpan(0, 8, 0, 0),  COleDateTimeSpan(0, 12, 0, 0),
};

}  // namespace gantt
}  // namespace zara
