/*
 * Supplies the class records and small defaults of the in-place frames.
 */
#include "COleIPFrameWnd.h"

IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(COleDocIPFrameWnd, COleIPFrameWnd)
IMPLEMENT_DYNAMIC(COleCntrFrameWnd, CFrameWnd)

COleIPFrameWnd::COleIPFrameWnd() : m_pMainFrame(nullptr), m_pDocFrame(nullptr), m_lpFrame(nullptr) {}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd* /*pWndFrame*/, CFrameWnd* /*pWndDoc*/)
{
    return TRUE;
}

COleCntrFrameWnd::COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : m_pInPlaceFrame(pInPlaceFrame) {}

COleCntrFrameWnd::~COleCntrFrameWnd()
{
    // Lets go of the container's window before the base destructor runs, which could otherwise
    // destroy it.
    Detach();
}
