#pragma once
// Registered messages of the gauges, registered when the program starts.
// Tracking messages are sent to the owner window's owner with the object
// ID as wParam and a CZaraGaugeTrackingData* as lParam (0 for cancel);
// click and scroll-finished are posted to the owner window and its owner.

#include <windows.h>

extern const UINT ZARA_ON_GAUGE_START_TRACK;
extern const UINT ZARA_ON_GAUGE_TRACK;
extern const UINT ZARA_ON_GAUGE_FINISH_TRACK;
extern const UINT ZARA_ON_GAUGE_CANCEL_TRACK;
extern const UINT ZARA_ON_GAUGE_CLICK;
extern const UINT ZARA_ON_GAUGE_SCROLL_FINISHED;
