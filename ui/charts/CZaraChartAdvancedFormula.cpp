/*
 * Registers the class for MFC run-time type checks, without run-time creation.
 */
#include "CZaraChartAdvancedFormula.h"

IMPLEMENT_DYNAMIC(CZaraChartAdvancedFormula, CZaraChartBaseFormula)
