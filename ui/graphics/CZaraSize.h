/*
 * A width and height pair that starts at zero and counts as empty only when a side is exactly
 * zero, so negative sizes are not empty.
 */
#pragma once
// A size of the graphics layer.

class CZaraSize {
public:
    double cx;
    double cy;

    CZaraSize() : cx(0.0), cy(0.0) {}
    CZaraSize(double dX, double dY) : cx(dX), cy(dY) {}

    bool operator==(const CZaraSize& s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(const CZaraSize& s) const { return !(*this == s); }
    bool IsEmpty() const { return cx == 0.0 || cy == 0.0; }
};
