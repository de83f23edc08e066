/*
 * Turns a list of points into a table with one entry per input step. Calculate zeroes the table,
 * writes the flat runs outside the points, then lays the sloping segments over them. It relies on
 * AddPoint keeping the points in ascending x, and SetInput has to come before the points because
 * it clears them.
 */
#include "CZaraTransferFunction.h"

#include <cmath>

CZaraTransferFunction::CZaraTransferFunction()
    : m_dInputMin(0.0), m_dInputMax(255.0), m_dInputStep(1.0), m_dOutputMin(0.0),
      m_dOutputMax(255.0)
{
}

void CZaraTransferFunction::SetInput(double dMin, double dMax, double dStep)
{
    m_dInputMin = dMin;
    m_dInputMax = dMax;
    m_dInputStep = dStep;
    RemoveAll();
}

void CZaraTransferFunction::SetOutput(double dMin, double dMax)
{
    m_dOutputMin = dMin;
    m_dOutputMax = dMax;
}

void CZaraTransferFunction::AddPoint(double x, double y)
{
    for (INT_PTR i = 0; i < m_Points.GetSize(); ++i) {
        if (m_Points[i].x == x) {
            m_Points[i].y = y;
            return;
        }
        if (m_Points[i].x > x) {
            m_Points.InsertAt(i, XPoint{x, y});
            return;
        }
    }
    m_Points.Add(XPoint{x, y});
}

// The table position of an input value, cut to a whole step: with minimum 0 and step 0.5, the
// value 2 gives 4. A step of 0 gives 0, which leaves Calculate with an empty output.
int CZaraTransferFunction::Index(double v) const
{
    if (m_dInputStep == 0.0)
        return 0;
    return (int)std::fabs((v - m_dInputMin) / m_dInputStep);
}

void CZaraTransferFunction::Calculate(CArray<double, double>& output) const
{
    output.RemoveAll();
    const INT_PTR nPoints = m_Points.GetSize();
    if (nPoints == 0)
        return;
    const int N = Index(m_dInputMax) + 1;
    if (N <= 1)
        return;
    output.SetSize(N);
    for (int i = 0; i < N; ++i)
        output[i] = 0.0;

    auto fill = [&output, N](int from, int to, double y) {
        for (int i = std::max(from, 0); i <= std::min(to, N - 1); ++i)
            output[i] = y;
    };
    const XPoint& first = m_Points[0];
    if (first.x > m_dInputMin)
        fill(0, Index(first.x), first.y);
    const XPoint& last = m_Points[nPoints - 1];
    if (last.x < m_dInputMax)
        fill(Index(last.x), N - 1, last.y);

    for (INT_PTR p = nPoints - 1; p >= 1; --p) {
        const XPoint& p1 = m_Points[p - 1];
        const XPoint& p2 = m_Points[p];
        const int i1 = Index(p1.x);
        const int i2 = Index(p2.x);
        const int d = i2 - i1;
        // A segment of one or two entries keeps what the fills wrote.
        if (d + 1 <= 2)
            continue;
        // The slope is per table entry, not per unit of x, and d is at least 2 here. Points (0, 0)
        // and (4, 100) at step 1 give d = 4, slope 25 and the entries 0, 25, 50, 75, 100.
        const double slope = (p2.y - p1.y) / d;
        for (int k = 0; k <= d; ++k) {
            const int i = i1 + k;
            if (i < 0 || i >= N)
                continue;
            double v = p1.y + slope * k;
            v = std::max(m_dOutputMin, std::min(m_dOutputMax, v));
            output[i] = v;
        }
    }
}
