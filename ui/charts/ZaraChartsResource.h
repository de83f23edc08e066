#pragma once
// Resource ids of the charts' own resources (ZaraCharts.rc2, included by the
// resource script of every program that links the charts).

// Cursors; resized split axes take the core's split cursors.
#define IDC_ZARA_CHART_ZOOM 30978       // magnifier of click zooming
#define IDC_ZARA_CHART_GRIP_VERT 30985  // scroll-bar grip of a vertical axis
#define IDC_ZARA_CHART_GRIP_HORZ 30986  // scroll-bar grip of a horizontal axis

#define IDS_ZARA_CHART_AXIS_NAME 17215  // "Axis Name: %s"
#define IDS_ZARA_CHART_VALUE 17240      // "Value: %s"
#define IDS_ZARA_CHART_TOOLTIP_XY 17216       // "X: %s\nY: %s"
#define IDS_ZARA_CHART_TOOLTIP_XY_SIZE 17242  // "X: %s\nY: %s\nSize: %s"
#define IDS_ZARA_CHART_TOOLTIP_STOCK 17217    // "Time: %s\nOpen: %.4f\nHigh: %.4f\nLow: %.4f\nClose: %.4f"
#define IDS_ZARA_CHART_TOOLTIP_TERNARY 17241  // "%s: %s\n%s: %s\n%s: %s"
