#pragma once
// The container's drag points are unset as (-1, -1, 0).

#include "CZaraPoint.h"

namespace zara {
namespace visualcontainer {

const CZaraPoint kNoPoint(-1.0, -1.0, 0.0);

inline BOOL IsSet(const CZaraPoint& pt) { return pt.x != kNoPoint.x || pt.y != kNoPoint.y || pt.z != kNoPoint.z; }

}  // namespace visualcontainer
}  // namespace zara
