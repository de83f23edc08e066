#pragma once
// A points array written as a list, for the geometry and engine tests.

#include <initializer_list>

#include "CZaraPointsArray.h"

namespace test_points {

inline CZaraPointsArray Points(std::initializer_list<CZaraPoint> pts)
{
    CZaraPointsArray ar;
    for (const CZaraPoint& pt : pts)
        ar.Add(pt);
    return ar;
}

}  // namespace test_points
