#include "CZaraOleCntrFrameWnd.h"

IMPLEMENT_DYNAMIC(CZaraOleCntrFrameWnd, COleCntrFrameWnd)
