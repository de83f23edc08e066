#pragma once
// A paint as an SVG element reads it: a brush, or a reference to a paint
// server, or "none", or "currentColor".

#include "CZaraBrush.h"

class CZaraSVGBrush : public CZaraBrush {
public:
    CZaraSVGBrush() : m_bNone(FALSE), m_bCurrentColor(FALSE), m_dblAppliedOpacity(-1.0) {}
    CZaraSVGBrush(const CZaraSVGBrush& src) : CZaraBrush(), m_dblAppliedOpacity(-1.0) { *this = src; }
    CZaraSVGBrush& operator=(const CZaraSVGBrush& src)
    {
        if (this != &src) {
            CZaraBrush::operator=(src);
            m_strRefId = src.m_strRefId;
            m_bNone = src.m_bNone;
            m_bCurrentColor = src.m_bCurrentColor;
            Destroy();
        }
        return *this;
    }

    // No colours, stops or image and no paint-server reference.
    BOOL IsUnset() const { return IsEmpty() && m_strRefId.IsEmpty(); }

    CString m_strRefId;
    BOOL m_bNone;
    BOOL m_bCurrentColor;
    double m_dblAppliedOpacity;  // -1: no opacity recorded by a paint context
};
