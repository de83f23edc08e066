/*
 * Builds the in-place frame and binds its dock manager immediately.
 */
#include "CZaraOleIPFrameWnd.h"

IMPLEMENT_DYNCREATE(CZaraOleIPFrameWnd, COleIPFrameWnd)

CZaraOleIPFrameWnd::CZaraOleIPFrameWnd() : CZaraOleInPlaceFrame<COleIPFrameWnd>(TRUE, FALSE)
{
    m_dockManager.Create(this);
}
