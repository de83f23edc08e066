#pragma once
// Base of the 3-D shapes that stand for data points in 3-D charts. Data
// points own their shape and clone it through its class record.

#include <afx.h>

class CZaraChartShape3D : public CObject {
    DECLARE_DYNCREATE(CZaraChartShape3D)

public:
    CZaraChartShape3D() {}
    ~CZaraChartShape3D() override {}

    // A new shape of this shape's class holding a copy of it; NULL on failure.
    CZaraChartShape3D* CreateCopy() const;
    virtual void CopyFrom(const CZaraChartShape3D& /*src*/) {}
};
