#pragma once
// The in-place frame for document objects, twin of CZaraOleIPFrameWnd. For
// now its class record and the parts it shares with every library frame.

#include "CZaraDockManager.h"
#include "CZaraFrameImpl.h"

#include <afxole.h>

class CZaraOleDocIPFrameWnd : public COleDocIPFrameWnd {
    DECLARE_DYNCREATE(CZaraOleDocIPFrameWnd)
public:
    CZaraOleDocIPFrameWnd();

    // The customise-menu hook: the toolbar's missing default buttons join
    // its button list.
    virtual BOOL OnShowCustomizeMenu(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId);

    CZaraFrameImpl m_Impl;
    CZaraDockManager m_dockManager;
    HWND m_hwndPrevTopLevelFrame;
};
