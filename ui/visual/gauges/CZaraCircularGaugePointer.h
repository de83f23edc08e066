#pragma once
// A needle of a circular gauge: its length as a fraction of the scale
// radius (0 automatic), width, tail and shape style.

#include "CZaraGaugeDataObject.h"

class CZaraCircularGaugePointer : public CZaraGaugeDataObject {
    DECLARE_DYNCREATE(CZaraCircularGaugePointer)

public:
    enum {
        NeedleTriangle = 0,
        NeedleBar = 1,
        NeedlePointedBar = 2,
        NeedleArrow = 3,
        MarkerTriangle = 4,
        MarkerSquare = 5,
        MarkerCircle = 6,
        MarkerDiamond = 7
    };

    CZaraCircularGaugePointer();
    CZaraCircularGaugePointer(int nStyle, double dblSize = 0.0, double dblWidth = 0.0, BOOL bExtraLen = FALSE);

    void CopyFrom(const CZaraVisualDataObject& src) override;
    BOOL IsCirclePointer() const override { return m_nStyle == MarkerCircle; }

    double m_dblSize;
    double m_dblWidth;
    BOOL m_bExtraLen;
    int m_nStyle;
};
