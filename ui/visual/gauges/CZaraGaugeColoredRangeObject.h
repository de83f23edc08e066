#pragma once
// A value interval of a gauge scale painted with its own brushes; its band
// may widen from the start width to the finish width.

#include <afx.h>

#include "CZaraBrush.h"
#include "CZaraComplexGeometry.h"

class CZaraGaugeImpl;

class CZaraGaugeColoredRangeObject : public CObject {
    DECLARE_DYNCREATE(CZaraGaugeColoredRangeObject)

public:
    CZaraGaugeColoredRangeObject();
    ~CZaraGaugeColoredRangeObject() override;

    CZaraGaugeColoredRangeObject(const CZaraGaugeColoredRangeObject&) = delete;
    CZaraGaugeColoredRangeObject& operator=(const CZaraGaugeColoredRangeObject&) = delete;

    virtual CZaraGaugeColoredRangeObject* CreateCopy() const;
    // Every field but the cached shape.
    virtual void CopyFrom(const CZaraGaugeColoredRangeObject& src);

    // Bounds included, in either order of start and finish.
    BOOL Contains(double dblValue) const;

    int m_nScale;
    double m_dblStartValue;
    double m_dblFinishValue;
    CZaraBrush m_brFill;
    CZaraBrush m_brOutline;
    CZaraBrush m_brTickMark;
    CZaraBrush m_brTickMarkOutline;
    CZaraBrush m_brText;
    CZaraComplexGeometry m_shape;
    double m_dblStartWidth;
    double m_dblFinishWidth;
    double m_dblOffsetFromFrame;
    CZaraGaugeImpl* m_pOwner;
};
