/*
 * Stores an ellipse by value as the shape behind a CZaraGeometry; callers read it by const
 * reference and change it through methods that also discard the native geometry.
 */
#pragma once
// Ellipse geometry.

#include "CZaraGeometry.h"
#include "CZaraEllipse.h"

class CZaraEllipseGeometry : public CZaraGeometry {
    DECLARE_DYNAMIC(CZaraEllipseGeometry)

public:
    // The default ellipse has zero radii and so no area.
    CZaraEllipseGeometry() {}
    explicit CZaraEllipseGeometry(const CZaraEllipse& value) : m_ellipse(value) {}

    BOOL IsNull() const override;
    void Scale(double sx, double sy, const CZaraPoint& ptCenter) override;

    const CZaraEllipse& GetEllipse() const { return m_ellipse; }
    // Frees the native geometry when the shape changes.
    void SetEllipse(const CZaraEllipse& value);

protected:
    CZaraEllipse m_ellipse;
};
