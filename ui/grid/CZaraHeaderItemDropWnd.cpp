/*
 * Makes a red marker window shaped by a region into two arrows that point at a header's drop place
 * from above and below. Create must succeed before Show or Hide is called.
 */
#include "CZaraHeaderItemDropWnd.h"

#include "CZaraGlobalUtils.h"

BEGIN_MESSAGE_MAP(CZaraHeaderItemDropWnd, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CZaraHeaderItemDropWnd::Create(int nHeaderHeight)
{
    const int s9 = DpiScaleValue(9);
    const CString strClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                 (HBRUSH)(COLOR_BTNFACE + 1), nullptr);
    if (!CreateEx(WS_EX_TOOLWINDOW, strClass, L"", WS_POPUP | WS_DISABLED, CRect(0, 0, s9, nHeaderHeight + 2 * s9),
                  nullptr, 0))
        return FALSE;
    // A down arrow above the header and an up arrow below it.
    static const POINT kDown[] = {{3, 0}, {3, 4}, {0, 4}, {5, 9}, {5, 8}, {9, 4}, {6, 4}, {6, 0}};
    // Offset by the header height plus s9. For a header of 20 and s9 of 9 the window is 38 high:
    // the down arrow's tip is at 9, the up arrow runs from 28 to 38, and the header shows between
    // them.
    static const POINT kUp[] = {{3, 9}, {3, 5}, {-1, 5}, {5, -1}, {5, 0}, {9, 5}, {6, 5}, {6, 9}};
    POINT points[16];
    for (int i = 0; i < 8; i++) {
        points[i] = {DpiScaleValue(kDown[i].x), DpiScaleValue(kDown[i].y)};
        points[8 + i] = {DpiScaleValue(kUp[i].x), DpiScaleValue(kUp[i].y) + nHeaderHeight + s9};
    }
    const INT counts[] = {8, 8};
    HRGN hRgn = ::CreatePolyPolygonRgn(points, counts, 2, ALTERNATE);
    // Once SetWindowRgn succeeds the system owns the region, so it is deleted here only on
    // failure.
    if (hRgn != nullptr && ::SetWindowRgn(GetSafeHwnd(), hRgn, FALSE) == 0)
        ::DeleteObject(hRgn);
    return TRUE;
}

void CZaraHeaderItemDropWnd::Show(CPoint ptScreen)
{
    CRect rect;
    GetWindowRect(rect);
    // The point is the marker's centre, so callers pass the middle of the header's height.
    SetWindowPos(&CWnd::wndTopMost, ptScreen.x - rect.Width() / 2, ptScreen.y - rect.Height() / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CZaraHeaderItemDropWnd::Hide() { ShowWindow(SW_HIDE); }

BOOL CZaraHeaderItemDropWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, RGB(255, 0, 0));
    return TRUE;
}
