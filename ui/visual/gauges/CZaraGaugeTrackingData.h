#pragma once
// The record whose address is the lParam of the gauge tracking messages; it
// lives on the sender's stack for the send. A handler may change the value.

#include <afx.h>

#include "CZaraPoint.h"

class CZaraGaugeImpl;

class CZaraGaugeTrackingData : public CObject {
    DECLARE_DYNCREATE(CZaraGaugeTrackingData)

public:
    // Every field zero: the sender fills in only what it knows.
    CZaraGaugeTrackingData();
    // Handlers may keep a copy of what they were sent.
    CZaraGaugeTrackingData(const CZaraGaugeTrackingData& src);
    CZaraGaugeTrackingData& operator=(const CZaraGaugeTrackingData& src);

    UINT nMessage;
    CZaraPoint point;  // (-1, -1) when the event has no mouse position
    double dblValue;
    int nTrackingIndex;
    CZaraGaugeImpl* pGauge;
};
