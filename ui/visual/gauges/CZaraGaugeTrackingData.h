#pragma once
// The record whose address is the lParam of the gauge tracking messages; it
// lives on the sender's stack for the send. A handler may change the value.

#include "CZaraPoint.h"

class CZaraGaugeImpl;

struct CZaraGaugeTrackingData {
    UINT nMessage;
    CZaraPoint point;  // (-1, -1) when the event has no mouse position
    double dblValue;
    int nTrackingIndex;
    CZaraGaugeImpl* pGauge;
};
