#include "CZaraOleIPFrameWnd.h"

IMPLEMENT_DYNCREATE(CZaraOleIPFrameWnd, COleIPFrameWnd)

CZaraOleIPFrameWnd::CZaraOleIPFrameWnd() : m_Impl(this), m_hwndPrevTopLevelFrame(nullptr)
{
    m_dockManager.Create(this);
}
