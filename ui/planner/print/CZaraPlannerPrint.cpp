#include "CZaraPlannerPrint.h"

IMPLEMENT_DYNAMIC(CZaraPlannerPrint, CObject)
