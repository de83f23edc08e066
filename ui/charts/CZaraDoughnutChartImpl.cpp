#include "CZaraDoughnutChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraDoughnutChartImpl, CZaraPieChartImpl)
