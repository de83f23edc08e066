#pragma once
// The in-place frame of an OLE server built on the library; its dock
// manager is bound to it from its construction.

#include "CZaraOleInPlaceFrame.h"

class CZaraOleIPFrameWnd : public CZaraOleInPlaceFrame<COleIPFrameWnd> {
    DECLARE_DYNCREATE(CZaraOleIPFrameWnd)
public:
    CZaraOleIPFrameWnd();
};
