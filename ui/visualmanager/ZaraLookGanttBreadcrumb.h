#pragma once
// The records the looks exchange with a Gantt chart and a breadcrumb bar.

#include "afxwin.h"

// The twelve colours of a Gantt chart, in the chart's order.
struct ZaraGanttChartColors {
    COLORREF clr[12] = {};
};

// A header cell of a Gantt chart: its rectangle, the part of it that may be
// painted, and the DrawText format of its text.
struct ZaraGanttHeaderCell {
    CRect rectCell;
    CRect rectClip;
    UINT uiTextFormat = DT_CENTER | DT_SINGLELINE;
    // The cell's header asks for its border line at the bottom (else the
    // top), as the grid's filter bar does.
    BOOL bBottomBorder = FALSE;
};

// An item of a breadcrumb bar as the looks draw it.
struct ZaraBreadcrumbItem {
    CString strText;
};
