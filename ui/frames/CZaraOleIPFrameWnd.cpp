#include "CZaraOleIPFrameWnd.h"

IMPLEMENT_DYNCREATE(CZaraOleIPFrameWnd, COleIPFrameWnd)

CZaraOleIPFrameWnd::CZaraOleIPFrameWnd() : m_Impl(this), m_hwndPrevTopLevelFrame(nullptr)
{
    m_dockManager.Create(this);
}

BOOL CZaraOleIPFrameWnd::OnShowCustomizeMenu(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId)
{
    m_Impl.BuildCustomizeMenu(pMenuPopup, uiToolbarId);
    return TRUE;
}
