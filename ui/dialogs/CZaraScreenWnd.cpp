/*
 * Lays a popup that paints nothing over the desktop and relays mouse moves and left presses to the
 * colour dialog. Create stores the dialog pointer, and both mouse handlers go through Forward,
 * which drops the message while that pointer or its window is missing.
 */
#include "CZaraScreenWnd.h"

#include "CZaraColorDialog.h"

BEGIN_MESSAGE_MAP(CZaraScreenWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CZaraScreenWnd::CZaraScreenWnd() : m_pColorDlg(nullptr) {}

BOOL CZaraScreenWnd::Create(CZaraColorDialog* pColorDlg)
{
    m_pColorDlg = pColorDlg;
    CWnd* pDesktop = CWnd::GetDesktopWindow();
    if (pDesktop == nullptr || pColorDlg == nullptr)
        return FALSE;
    CRect rectDesktop;
    pDesktop->GetWindowRect(rectDesktop);
    // The picker cursor is part of the window class, so Windows shows it here without a
    // WM_SETCURSOR handler.
    const LPCTSTR lpszClass =
        AfxRegisterWndClass(CS_SAVEBITS, pColorDlg->m_hcurPicker, (HBRUSH)(COLOR_BTNFACE + 1), nullptr);
    return CreateEx(WS_EX_TOOLWINDOW, lpszClass, L"", WS_POPUP | WS_VISIBLE, rectDesktop, pColorDlg, 0);
}

BOOL CZaraScreenWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the screen stays visible under it
}

void CZaraScreenWnd::Forward(UINT message, UINT nFlags, CPoint point)
{
    if (m_pColorDlg == nullptr || m_pColorDlg->GetSafeHwnd() == nullptr)
        return;
    // Points left of or above the dialog turn negative; the receiver must read the packed 16-bit
    // halves as signed.
    MapWindowPoints(m_pColorDlg, &point, 1);
    m_pColorDlg->SendMessage(message, nFlags, MAKELPARAM(point.x, point.y));
}

void CZaraScreenWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    Forward(WM_MOUSEMOVE, nFlags, point);
    CWnd::OnMouseMove(nFlags, point);
}

void CZaraScreenWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    Forward(WM_LBUTTONDOWN, nFlags, point);
}
