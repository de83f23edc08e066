#include "CZaraMDIChildWnd.h"

IMPLEMENT_DYNCREATE(CZaraMDIChildWnd, CMDIChildWnd)
