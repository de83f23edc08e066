#pragma once
// One plotted number: a double with an empty flag and the axis it belongs to
// (NULL: the default axis of its component).

#include <afx.h>

class CZaraChartAxis;

class CZaraChartValue {
public:
    // Components of a value array.
    enum { COMPONENT_Y = 0, COMPONENT_X = 1, COMPONENT_Z = 2, COMPONENT_SIZE = 3 };

    CZaraChartValue() : m_pAxis(NULL), m_bEmpty(TRUE), m_dblValue(0.0) {}
    CZaraChartValue(double dblValue) : m_pAxis(NULL), m_bEmpty(FALSE), m_dblValue(dblValue) {}

    BOOL IsEmpty() const { return m_bEmpty; }
    double GetValue() const { return m_dblValue; }
    CZaraChartAxis* GetAxis() const { return m_pAxis; }

    CZaraChartAxis* m_pAxis;
    BOOL m_bEmpty;
    double m_dblValue;
};
