#include "CZaraSurfaceChart3DImpl.h"

IMPLEMENT_DYNCREATE(CZaraSurfaceChart3DImpl, CZaraBaseChartImpl)
