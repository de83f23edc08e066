#pragma once
// The records the looks exchange with a Gantt chart and a breadcrumb bar.

#include "afxwin.h"

// The twelve colours of a Gantt chart, in the chart's order.
struct ZaraGanttChartColors {
    COLORREF clr[12] = {};
};

// A grid's filter bar takes its colours in the same twelve-entry layout.
using ZaraGridFilterBarColors = ZaraGanttChartColors;

// A header cell of a Gantt chart: its rectangle, the part of it that may be
// painted, and the DrawText format of its text.
struct ZaraGanttHeaderCell {
    CRect rectCell;
    CRect rectClip;
    UINT uiTextFormat = DT_CENTER | DT_SINGLELINE;
};

// An item of a breadcrumb bar as the looks draw it.
struct ZaraBreadcrumbItem {
    CString strText;
};
