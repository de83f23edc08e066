#pragma once
// The in-place frame of an OLE server built on the library. For now its
// class record and the parts it shares with every library frame; the
// program runs no in-place activation.

#include "CZaraDockManager.h"
#include "CZaraFrameImpl.h"

#include <afxole.h>

class CZaraOleIPFrameWnd : public COleIPFrameWnd {
    DECLARE_DYNCREATE(CZaraOleIPFrameWnd)
public:
    CZaraOleIPFrameWnd();

    // The customise-menu hook: the toolbar's missing default buttons join
    // its button list.
    virtual BOOL OnShowCustomizeMenu(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId);

    CZaraFrameImpl m_Impl;
    CZaraDockManager m_dockManager;
    // The top-level frame override before this frame became active.
    HWND m_hwndPrevTopLevelFrame;
};
