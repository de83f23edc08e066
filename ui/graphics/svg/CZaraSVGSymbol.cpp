/*
 * Supplies the runtime class data that dynamic creation and casts need.
 */
#include "CZaraSVGSymbol.h"

IMPLEMENT_DYNCREATE(CZaraSVGSymbol, CZaraSVGViewBox)
