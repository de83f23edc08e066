#pragma once
// The in-place frame for document objects, twin of CZaraOleIPFrameWnd.
// Unlike its twin it binds its dock manager when its window is made, leaves
// the docking layout out of its own layout, and hands back the frame
// implementation's activation also while toolbars are customised.

#include "CZaraOleInPlaceFrame.h"

class CZaraOleDocIPFrameWnd : public CZaraOleInPlaceFrame<COleDocIPFrameWnd> {
    DECLARE_DYNCREATE(CZaraOleDocIPFrameWnd)
public:
    CZaraOleDocIPFrameWnd();
};
