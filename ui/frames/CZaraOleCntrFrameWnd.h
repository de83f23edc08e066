#pragma once
// What stands for the container's frame window while a server document is
// active in place: it carries the dock manager for the server's bars
// there. For now its class record and that dock manager.

#include "CZaraDockManager.h"

#include <afxole.h>

class CZaraOleCntrFrameWnd : public COleCntrFrameWnd {
    DECLARE_DYNAMIC(CZaraOleCntrFrameWnd)
public:
    explicit CZaraOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : COleCntrFrameWnd(pInPlaceFrame) {}

    CZaraDockManager m_dockManager;
};
