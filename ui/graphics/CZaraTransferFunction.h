#pragma once
// A piecewise-linear transfer function sampled over an input range: the
// points are joined by straight segments, flat before the first and after
// the last point.

#include "afx.h"
#include "afxtempl.h"

class CZaraTransferFunction {
public:
    struct XPoint {
        double x;
        double y;
    };

    CZaraTransferFunction();

    // Input range and step; removes every point.
    void SetInput(double dMin, double dMax, double dStep = 1.0);
    void SetOutput(double dMin, double dMax);
    // A point with an equal x takes the new y; points stay in x order.
    void AddPoint(double x, double y);
    void RemoveAll() { m_Points.RemoveAll(); }
    INT_PTR GetPointCount() const { return m_Points.GetSize(); }

    // One value per input step; empty without points or for a one-entry range.
    void Calculate(CArray<double, double>& output) const;

private:
    int Index(double v) const;

    double m_dInputMin;
    double m_dInputMax;
    double m_dInputStep;
    double m_dOutputMin;
    double m_dOutputMax;
    CArray<XPoint, const XPoint&> m_Points;
};
