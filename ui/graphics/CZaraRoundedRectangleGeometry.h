#pragma once
// Rounded-rectangle geometry; null whenever the rounded rectangle is empty (a zero radius), native geometry or not.

#include "CZaraGeometry.h"
#include "CZaraRoundedRect.h"

class CZaraRoundedRectangleGeometry : public CZaraGeometry {
    DECLARE_DYNAMIC(CZaraRoundedRectangleGeometry)

public:
    CZaraRoundedRectangleGeometry() {}
    explicit CZaraRoundedRectangleGeometry(const CZaraRoundedRect& value) : m_roundedRect(value) {}

    BOOL IsNull() const override;
    void Scale(double sx, double sy, const CZaraPoint& ptCenter) override;

    const CZaraRoundedRect& GetRoundedRect() const { return m_roundedRect; }
    // Frees the native geometry when the shape changes.
    void SetRoundedRect(const CZaraRoundedRect& value);

protected:
    CZaraRoundedRect m_roundedRect;
};
