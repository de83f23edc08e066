#pragma once
// A point of the graphics layer; z is 0 in 2-D use and is carried through
// every operation.

class CZaraPoint {
public:
    double x;
    double y;
    double z;

    CZaraPoint() : x(0.0), y(0.0), z(0.0) {}
    CZaraPoint(double dX, double dY, double dZ = 0.0) : x(dX), y(dY), z(dZ) {}

    CZaraPoint& operator+=(const CZaraPoint& p) { x += p.x; y += p.y; z += p.z; return *this; }
    CZaraPoint& operator-=(const CZaraPoint& p) { x -= p.x; y -= p.y; z -= p.z; return *this; }
    CZaraPoint operator+(const CZaraPoint& p) const { return CZaraPoint(x + p.x, y + p.y, z + p.z); }
    CZaraPoint operator-(const CZaraPoint& p) const { return CZaraPoint(x - p.x, y - p.y, z - p.z); }
    CZaraPoint operator*(double d) const { return CZaraPoint(x * d, y * d, z * d); }
    CZaraPoint operator/(double d) const { return CZaraPoint(x / d, y / d, z / d); }
    bool operator==(const CZaraPoint& p) const { return x == p.x && y == p.y && z == p.z; }
    bool operator!=(const CZaraPoint& p) const { return !(*this == p); }

    // Each component becomes centre + (component - centre) * factor.
    void Scale(double sx, double sy, double sz, const CZaraPoint& ptCenter)
    {
        x = ptCenter.x + (x - ptCenter.x) * sx;
        y = ptCenter.y + (y - ptCenter.y) * sy;
        z = ptCenter.z + (z - ptCenter.z) * sz;
    }
};
