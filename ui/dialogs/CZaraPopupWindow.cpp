#include "CZaraPopupWindow.h"

#include "CZaraVisualManager.h"

IMPLEMENT_DYNAMIC(CZaraPopupWindow, CWnd)

CZaraPopupWindow::PFN_GETCURSORPOS CZaraPopupWindow::s_pfnGetCursorPos = ::GetCursorPos;

// clang-format off
BEGIN_MESSAGE_MAP(CZaraPopupWindow, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()
// clang-format on

// The window has no colours of its own yet: the look's answer.
COLORREF CZaraPopupWindow::GetTextColor(CZaraPopupDlg* /*pDlg*/, BOOL bCaption, BOOL bActive)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    return bCaption ? pLook->GetPopupWindowCaptionTextColor(this, bActive) : pLook->GetPopupWindowTextColor(this);
}

COLORREF CZaraPopupWindow::GetLinkColor(CZaraPopupDlg* /*pDlg*/, BOOL bHot)
{
    return CZaraVisualManager::GetInstance()->GetPopupWindowLinkColor(this, bHot);
}

BOOL CZaraPopupWindow::OnFillDialogBackground(CDC* /*pDC*/, CZaraPopupDlg* /*pDlg*/, CRect /*rect*/)
{
    return FALSE;
}

// ---------------------------------------------------------------------------
// Dragging

void CZaraPopupWindow::StartDragging()
{
    m_bDragging = TRUE;
    s_pfnGetCursorPos(&m_ptLastDrag);
    SetCapture();
}

void CZaraPopupWindow::StopDragging()
{
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
}

void CZaraPopupWindow::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    StartDragging();
}

void CZaraPopupWindow::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        CPoint ptCursor;
        s_pfnGetCursorPos(&ptCursor);
        CRect rectWork;
        MONITORINFO mi = {};
        mi.cbSize = sizeof(mi);
        if (::GetMonitorInfoW(::MonitorFromPoint(ptCursor, MONITOR_DEFAULTTONEAREST), &mi))
            rectWork = mi.rcWork;
        else
            ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
        CRect rectWindow;
        GetWindowRect(rectWindow);
        rectWindow.OffsetRect(ptCursor - m_ptLastDrag);
        m_ptLastDrag = ptCursor;
        // The window stays on the work area.
        if (rectWindow.left < rectWork.left)
            rectWindow.OffsetRect(rectWork.left - rectWindow.left, 0);
        else if (rectWindow.right > rectWork.right)
            rectWindow.OffsetRect(rectWork.right - rectWindow.right, 0);
        if (rectWindow.top < rectWork.top)
            rectWindow.OffsetRect(0, rectWork.top - rectWindow.top);
        else if (rectWindow.bottom > rectWork.bottom)
            rectWindow.OffsetRect(0, rectWork.bottom - rectWindow.bottom);
        SetWindowPos(nullptr, rectWindow.left, rectWindow.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CZaraPopupWindow::OnLButtonUp(UINT nFlags, CPoint point)
{
    StopDragging();
    CWnd::OnLButtonUp(nFlags, point);
}

void CZaraPopupWindow::OnCancelMode()
{
    CWnd::OnCancelMode();
    StopDragging();
}
