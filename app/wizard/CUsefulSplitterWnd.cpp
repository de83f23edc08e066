#include "CUsefulSplitterWnd.h"

IMPLEMENT_DYNAMIC(CUsefulSplitterWnd, CZaraSplitterWnd)

BEGIN_MESSAGE_MAP(CUsefulSplitterWnd, CZaraSplitterWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CUsefulSplitterWnd::CUsefulSplitterWnd() : m_bBarLocked(0) {}

void CUsefulSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_bBarLocked)
        CZaraSplitterWnd::OnLButtonDown(nFlags, point);
}

void CUsefulSplitterWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bBarLocked)
        Default();
    else
        CZaraSplitterWnd::OnMouseMove(nFlags, point);
}

// The splitter chooses its split cursor here rather than on mouse moves, so
// a locked bar takes the default cursor.
BOOL CUsefulSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bBarLocked)
        return (BOOL)Default();
    return CZaraSplitterWnd::OnSetCursor(pWnd, nHitTest, message);
}
