#pragma once
// A gauge pointer: an animated value bound to one scale by index, with its
// own brushes (empty: the gauge's colours).

#include "CZaraBrush.h"
#include "CZaraVisualDataObject.h"

class CZaraGaugeDataObject : public CZaraVisualDataObject {
    DECLARE_DYNCREATE(CZaraGaugeDataObject)

public:
    CZaraGaugeDataObject();
    ~CZaraGaugeDataObject() override;

    CZaraVisualDataObject* CreateCopy() const override;
    void CopyFrom(const CZaraVisualDataObject& src) override;
    // TRUE: drawn as an ellipse whose centre and radii are its first two points.
    virtual BOOL IsCirclePointer() const { return FALSE; }

    int m_nScale;
    CZaraBrush m_brFill;
    CZaraBrush m_brOutline;
};
