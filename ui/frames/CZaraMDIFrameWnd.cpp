#include "CZaraMDIFrameWnd.h"

IMPLEMENT_DYNCREATE(CZaraMDIFrameWnd, CMDIFrameWnd)
