/*
 * Carries one tracking event between the sending gauge and its handlers as a plain record that can
 * be copied.
 */
#include "CZaraGaugeTrackingData.h"

IMPLEMENT_DYNCREATE(CZaraGaugeTrackingData, CObject)

CZaraGaugeTrackingData::CZaraGaugeTrackingData()
    : nMessage(0), point(0.0, 0.0, 0.0), dblValue(0.0), nTrackingIndex(0), pGauge(NULL)
{
}

// CObject cannot be copied, so the base is default-constructed and the fields are listed by hand;
// a new field belongs here and in operator=.
CZaraGaugeTrackingData::CZaraGaugeTrackingData(const CZaraGaugeTrackingData& src)
    : CObject(),
      nMessage(src.nMessage),
      point(src.point),
      dblValue(src.dblValue),
      nTrackingIndex(src.nTrackingIndex),
      pGauge(src.pGauge)
{
}

CZaraGaugeTrackingData& CZaraGaugeTrackingData::operator=(const CZaraGaugeTrackingData& src)
{
    nMessage = src.nMessage;
    point = src.point;
    dblValue = src.dblValue;
    nTrackingIndex = src.nTrackingIndex;
    pGauge = src.pGauge;
    return *this;
}
