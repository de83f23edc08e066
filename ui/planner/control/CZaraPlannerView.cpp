#include "CZaraPlannerView.h"

IMPLEMENT_DYNAMIC(CZaraPlannerView, CObject)
