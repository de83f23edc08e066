#pragma once
// A pointer that slides along a linear gauge's scale: its length as a
// fraction of the full pointer length (0 full), width, shape and where a
// short pointer sits across the scale.

#include "CZaraGaugeDataObject.h"

class CZaraLinearGaugePointer : public CZaraGaugeDataObject {
    DECLARE_DYNCREATE(CZaraLinearGaugePointer)

public:
    enum { PointerTriangle = 0, PointerRect = 1, PointerCircle = 2, PointerDiamond = 3, PointerTriangleInv = 4 };
    enum { PositionNear = 0, PositionCenter = 1, PositionFar = 2 };

    CZaraLinearGaugePointer();
    CZaraLinearGaugePointer(int nStyle, double dblSize = 0.0, double dblWidth = 0.0, int nPosition = PositionNear);

    void CopyFrom(const CZaraVisualDataObject& src) override;

    double m_dblSize;
    double m_dblWidth;
    int m_nStyle;
    int m_nPosition;
};
