#include "CZaraOleDocIPFrameWnd.h"

IMPLEMENT_DYNCREATE(CZaraOleDocIPFrameWnd, COleDocIPFrameWnd)

// Its dock manager is bound when the frame's window is made.
CZaraOleDocIPFrameWnd::CZaraOleDocIPFrameWnd() : m_Impl(this), m_hwndPrevTopLevelFrame(nullptr) {}

BOOL CZaraOleDocIPFrameWnd::OnShowCustomizeMenu(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId)
{
    m_Impl.BuildCustomizeMenu(pMenuPopup, uiToolbarId);
    return TRUE;
}
