#include "CZaraBubbleChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraBubbleChartImpl, CZaraBaseChartImpl)
