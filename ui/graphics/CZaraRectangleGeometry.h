/*
 * Holds a rectangle as a geometry that is null only while all four sides are zero and there is no
 * native handle; outside callers read the rectangle by const reference and change it through the
 * methods.
 */
#pragma once
// Rectangle geometry.

#include "CZaraGeometry.h"
#include "CZaraRect.h"

class CZaraRectangleGeometry : public CZaraGeometry {
    DECLARE_DYNAMIC(CZaraRectangleGeometry)

public:
    CZaraRectangleGeometry() {}
    explicit CZaraRectangleGeometry(const CZaraRect& value) : m_rect(value) {}

    BOOL IsNull() const override;
    void Scale(double sx, double sy, const CZaraPoint& ptCenter) override;

    const CZaraRect& GetRect() const { return m_rect; }
    // Frees the native geometry when the shape changes.
    void SetRect(const CZaraRect& value);

protected:
    CZaraRect m_rect;
};
