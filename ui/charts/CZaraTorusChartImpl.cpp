/*
 * Supplies the MFC runtime class information through which CZaraTorusChartImpl can be created
 * dynamically.
 */
#include "CZaraTorusChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraTorusChartImpl, CZaraPieChartImpl)
