#pragma once
#include "afx.h"
#include "afxdisp.h"

// The Gantt component's registered messages. Only the storage's change
// message is sent here (by the item storage); the others are the shared
// vocabulary of an application's Gantt chart and control windows.
extern const UINT ZARA_GANTT_ITEM_CLICK;
extern const UINT ZARA_GANTT_HEADER_CLICK;
extern const UINT ZARA_GANTT_CHART_CLICK;
extern const UINT ZARA_GANTT_ITEM_DBLCLICK;
extern const UINT ZARA_GANTT_HEADER_DBLCLICK;
extern const UINT ZARA_GANTT_CHART_DBLCLICK;
extern const UINT ZARA_GANTT_ITEM_MOVING;
extern const UINT ZARA_GANTT_SCALE_CHANGING;
extern const UINT ZARA_GANTT_SCALE_CHANGED;
extern const UINT ZARA_NM_GANTT_STORAGECHANGED;
extern const UINT ZARA_NM_GANTT_LINKADDED;
extern const UINT ZARA_NM_GANTT_LINKREMOVED;
extern const UINT ZARA_GANTT_CTRL_READITEMFROMGRID;
extern const UINT ZARA_GANTT_CTRL_WRITEITEMTOGRID;
extern const UINT ZARA_GANTT_CONTROL_CREATE_CHART;
extern const UINT ZARA_GANTT_CONTROL_CREATE_GRID;

namespace zara {
namespace gantt {

// One step of a Gantt chart's time scale: its length in days, a code, a
// date picture ("Long" and "Short" name the locale's long and short date
// forms, an empty picture a time of day) and a kind.
struct TimeScaleStep {
    double dDays;
    int nCode;
    LPCWSTR lpszFormat;
    int nKind;
};

enum { TimeScaleStepCount = 19, ZoomSpanCount = 18 };
extern const TimeScaleStep kTimeScaleSteps[TimeScaleStepCount];
// The zoom spans, ascending, from 30 seconds to 12 hours.
extern const COleDateTimeSpan kZoomSpans[ZoomSpanCount];

}  // namespace gantt
}  // namespace zara
