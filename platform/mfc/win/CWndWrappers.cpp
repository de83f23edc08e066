// Thin wrappers of CWnd over the window handle, geometry, scrolling and
// painting helpers.
#include "CWnd.h"
#include "CWinApp.h"
#include "CDC.h"
#include "CFont.h"
#include "CMenu.h"
#include "CRgn.h"
#include "CBitmap.h"
#include <map>
#include <mutex>
#if __has_include("CScrollBar.h")
#include "CScrollBar.h"
#endif

namespace afxwnd_wrappers {

// Forwards CWnd methods to the Windows calls of the same purpose, passing m_hWnd and turning
// wrapper objects into handles and back. Most are one-line calls that keep no state, so their
// results and failures are those of Windows. Scrolling methods first ask GetScrollBarCtrl whether
// a separate control stands in for the window's own bar. The longer methods add logic: style
// changes, centring, the scroll limit, tooltip hit testing and the layout of bars around a
// leftover window. The free functions at the end register window classes, and generated class
// names are kept for the life of the process.
HWND ScrollBarHwnd(CScrollBar* pBar)
{
#if __has_include("CScrollBar.h")
    // With the class defined, static_cast adjusts the pointer to the base by itself and needs no
    // assumption about layout.
    return static_cast<CWnd*>(pBar)->m_hWnd;
#else
    return reinterpret_cast<CWnd*>(pBar)->m_hWnd;  // CScrollBar derives from CWnd alone
#endif
}

}  // namespace afxwnd_wrappers

using afxwnd_wrappers::ScrollBarHwnd;

// ---- dialog items

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
// Gives the bare handle without making a CWnd for it. The handle is null if there is no such item;
// phWnd itself must not be null.
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// The result is the previous id, but 0 can also mean failure.
int CWnd::SetDlgCtrlID(int nID) { return (int)::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID); }
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
// A result of 0 can be a real value or a failed conversion; lpTrans is what tells the two apart.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const { return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned); }
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemTextW(m_hWnd, nID, lpszString); }
// nMaxCount includes the terminating null, so a buffer of 10 characters takes 9 characters of
// text.
int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const { return (int)::GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount); }

// The string is emptied first, so a missing item gives an empty string and 0, not the caller's old
// text.
int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    HWND hItem = ::GetDlgItem(m_hWnd, nID);
    if (!hItem)
        return 0;
    // GetBuffer(nLen) leaves room for nLen characters and a terminator, while GetWindowTextW
    // counts the terminator: for "abc" the values are 3 and 4.
    int nLen = ::GetWindowTextLengthW(hItem);
    ::GetWindowTextW(hItem, rString.GetBuffer(nLen), nLen + 1);
    // Without an argument the length is measured up to the terminator. This matters because
    // GetWindowTextLengthW may report more than the text really has.
    rString.ReleaseBuffer();
    return rString.GetLength();
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) { ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton); }

// Tries the ids in ascending order and returns the first one checked. It returns 0 if none is, or
// if the first id is greater than the last.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton)
{
    for (int nID = nIDFirstButton; nID <= nIDLastButton; nID++) {
        // Any nonzero state counts, so an indeterminate button is taken as checked too.
        if (::IsDlgButtonChecked(m_hWnd, nID))
            return nID;
    }
    return 0;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const { return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam); }
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const { return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious)); }
CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const { return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious)); }

// ---- messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const { return ::SendMessageW(m_hWnd, message, wParam, lParam); }
// Returns once the message is queued, so whatever lParam points to must still exist when the
// message is handled later.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const { return ::PostMessageW(m_hWnd, message, wParam, lParam); }
// For a window of the calling thread this waits like SendMessage; for a window of another thread
// it returns without waiting.
BOOL CWnd::SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const { return ::SendNotifyMessageW(m_hWnd, message, wParam, lParam); }

// ---- style

DWORD CWnd::GetStyle() const { return (DWORD)::GetWindowLongW(m_hWnd, GWL_STYLE); }
DWORD CWnd::GetExStyle() const { return (DWORD)::GetWindowLongW(m_hWnd, GWL_EXSTYLE); }

namespace afxwnd_wrappers {

// Clears the dwRemove bits, then sets the dwAdd bits, so a bit named in both ends up set. With
// style 0x5, remove 0x4 and add 0x2 the result is 0x3. The return value says whether the style
// differed, not whether Windows accepted the new one.
BOOL ModifyStyleBits(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = (DWORD)::GetWindowLongW(hWnd, nStyleOffset);
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    // With no difference nothing is sent to the window, and SetWindowPos is skipped even when
    // nFlags was given.
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongW(hWnd, nStyleOffset, (LONG)dwNewStyle);
    // Windows caches frame data, so a change of border or caption shows only after a call with
    // SWP_FRAMECHANGED. The caller asks for that through nFlags; size, position, order and
    // activation stay as they are.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

}  // namespace afxwnd_wrappers

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return afxwnd_wrappers::ModifyStyleBits(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags); }
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return afxwnd_wrappers::ModifyStyleBits(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags); }
// The static forms work on a bare handle, so no CWnd is needed for the window.
BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return afxwnd_wrappers::ModifyStyleBits(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags); }
BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return afxwnd_wrappers::ModifyStyleBits(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags); }

// ---- geometry

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    // For adjustBorder the sunken client edge is left out of the calculation, so the rectangle
    // grows by the other borders alone.
    if (nAdjustType == adjustBorder)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
    // AdjustWindowRectEx does not allow for scroll bars, so for adjustOutside room is added on the
    // right for a vertical bar and at the bottom for a horizontal one.
    if (nAdjustType == adjustOutside) {
        DWORD dwStyle = GetStyle();
        if (dwStyle & WS_VSCROLL)
            lpClientRect->right += ::GetSystemMetrics(SM_CXVSCROLL) - ((dwExStyle & WS_EX_CLIENTEDGE) ? 0 : 0);
        if (dwStyle & WS_HSCROLL)
            lpClientRect->bottom += ::GetSystemMetrics(SM_CYHSCROLL);
    }
}

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
// A RECT is laid out as two POINTs, hence the cast and the count of 2. With that count Windows
// also keeps left and right in order when a window is mirrored.
void CWnd::ClientToScreen(LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, nullptr, (LPPOINT)lpRect, 2); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ScreenToClient(LPRECT lpRect) const { ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)lpRect, 2); }
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const { ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount); }
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), (LPPOINT)lpRect, 2); }
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) { ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint); }
// Turns edges into a size: {10, 20, 110, 70} becomes position 10, 20 with width 100 and height 50.
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) { ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint); }

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null pointer becomes a null handle, which is the value of HWND_TOP. Give SWP_NOZORDER in
    // nFlags to keep the present order.
    HWND hAfter = pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr;
    return ::SetWindowPos(m_hWnd, hAfter, x, y, cx, cy, nFlags);
}

// Works out an area the window must stay in and a rectangle to centre on, then moves the window
// without resizing or activating it. For a top-level window both are in screen coordinates; for a
// child both are in the client coordinates of its parent, which is what SetWindowPos expects in
// each case.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    DWORD dwStyle = GetStyle();
    HWND hWndCenter = pAlternateOwner->GetSafeHwnd();
    // Without an alternate owner, a child is centred on its parent and a top-level window on its
    // owner. The window found may name another one in reply to WM_QUERYCENTERWND.
    if (!pAlternateOwner) {
        hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
        if (hWndCenter) {
            // Centre over the owner's top-level window unless it is hidden
            // or minimised.
            HWND hWndTemp = (HWND)::SendMessageW(hWndCenter, WM_QUERYCENTERWND, 0, 0);
            if (hWndTemp)
                hWndCenter = hWndTemp;
        }
    }
    RECT rcDlg;
    ::GetWindowRect(m_hWnd, &rcDlg);
    RECT rcArea, rcCenter;
    // A top-level window is kept inside the work area of a monitor, which leaves out the taskbar.
    if (!(dwStyle & WS_CHILD)) {
        if (hWndCenter) {
            DWORD dwCenterStyle = (DWORD)::GetWindowLongW(hWndCenter, GWL_STYLE);
            if (!(dwCenterStyle & WS_VISIBLE) || (dwCenterStyle & WS_MINIMIZE))
                hWndCenter = nullptr;
        }
        MONITORINFO mi = {sizeof(mi)};
        // The monitor of the centre window decides, so the window appears on the same screen as
        // its owner. Without a centre window its own monitor is used.
        HMONITOR hMon = ::MonitorFromWindow(hWndCenter ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
        if (::GetMonitorInfoW(hMon, &mi))
            rcArea = mi.rcWork;
        else
            ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcArea, 0);
        // Without a usable centre window, the middle of the work area is taken.
        if (hWndCenter)
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    } else {
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        // The centre window may be some window other than the parent, so its client rectangle is
        // mapped into the parent's coordinates.
        if (hWndCenter) {
            ::GetClientRect(hWndCenter, &rcCenter);
            ::MapWindowPoints(hWndCenter, hWndParent, (LPPOINT)&rcCenter, 2);
        } else {
            rcCenter = rcArea;
        }
    }
    int cx = rcDlg.right - rcDlg.left, cy = rcDlg.bottom - rcDlg.top;
    // Takes the middle of the target less half the window: a target from 0 to 1000 and a width of
    // 300 give 500 - 150 = 350.
    int xLeft = (rcCenter.left + rcCenter.right) / 2 - cx / 2;
    int yTop = (rcCenter.top + rcCenter.bottom) / 2 - cy / 2;
    // Keep the window inside the area.
    if (xLeft + cx > rcArea.right)
        xLeft = rcArea.right - cx;
    // The left edge is tested after the right so that it wins when the window is too wide. In an
    // area from 0 to 800 a width of 1000 first gives -200 and then 0.
    if (xLeft < rcArea.left)
        xLeft = rcArea.left;
    if (yTop + cy > rcArea.bottom)
        yTop = rcArea.bottom - cy;
    // Tested last for the same reason: a window that is too high keeps its top, and with it the
    // caption, in view.
    if (yTop < rcArea.top)
        yTop = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, xLeft, yTop, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Windows checks the length member, so it is set here and the caller need not do it.
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { lpwndpl->length = sizeof(WINDOWPLACEMENT); return ::GetWindowPlacement(m_hWnd, lpwndpl); }
// The caller's structure is const, so the length is set in a copy.
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { WINDOWPLACEMENT wp = *lpwndpl; wp.length = sizeof(wp); return ::SetWindowPlacement(m_hWnd, &wp); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
// After success the system owns hRgn, and the caller must neither use nor delete it any more.
int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
int CWnd::GetWindowRgn(HRGN hRgn) const { return ::GetWindowRgn(m_hWnd, hRgn); }
BOOL CWnd::CheckAutoCenter() { return TRUE; }

// ---- text and font

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const { return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

// Like GetDlgItemText, but the length comes from the count that was copied.
void CWnd::GetWindowText(CString& rString) const
{
    int nLen = ::GetWindowTextLengthW(m_hWnd);
    int nGot = ::GetWindowTextW(m_hWnd, rString.GetBuffer(nLen), nLen + 1);
    // ReleaseBuffer takes a negative length to mean "measure the text", so a negative count is
    // turned into 0.
    rString.ReleaseBuffer(nGot < 0 ? 0 : nGot);
}

// A null font selects the system font. The window does not take ownership, so the font must exist
// for as long as the window uses it.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) { ::SendMessageW(m_hWnd, WM_SETFONT, (WPARAM)(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw); }
// Null is a normal result: a control that uses the system font answers WM_GETFONT with null.
CFont* CWnd::GetFont() const
{
    HFONT hFont = (HFONT)::SendMessageW(m_hWnd, WM_GETFONT, 0, 0);
    return hFont ? CFont::FromHandle(hFont) : nullptr;
}
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) { return (HICON)::SendMessageW(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, (LPARAM)hIcon); }
HICON CWnd::GetIcon(BOOL bBigIcon) const { return (HICON)::SendMessageW(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0); }

// ---- state

BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
// The result tells whether the window was disabled before the call, not whether the call
// succeeded.
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::FlashWindow(BOOL bInvert) { return ::FlashWindow(m_hWnd, bInvert); }

// ---- painting

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetDCEx(CRgn* prgnClip, DWORD flags) { return CDC::FromHandle(::GetDCEx(m_hWnd, prgnClip ? (HRGN)prgnClip->GetSafeHandle() : nullptr, flags)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
// Needed once for each DC from GetDC, GetDCEx or GetWindowDC. A null pDC gives 0.
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->GetSafeHdc()) : 0; }
HDC CWnd::BeginPaint(LPPAINTSTRUCT lpPaint) { return ::BeginPaint(m_hWnd, lpPaint); }
// Must follow each BeginPaint with the same structure, since it frees the DC held there.
void CWnd::EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
// A null region stands for the whole client area.
void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) { ::InvalidateRgn(m_hWnd, pRgn ? (HRGN)pRgn->GetSafeHandle() : nullptr, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
void CWnd::ValidateRgn(CRgn* pRgn) { ::ValidateRgn(m_hWnd, pRgn ? (HRGN)pRgn->GetSafeHandle() : nullptr); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) { return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate ? (HRGN)prgnUpdate->GetSafeHandle() : nullptr, flags); }
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
// pRgn must not be null and must already hold a region, because Windows fills an existing one.
int CWnd::GetUpdateRgn(CRgn* pRgn, BOOL bErase) { return ::GetUpdateRgn(m_hWnd, (HRGN)pRgn->GetSafeHandle(), bErase); }
// Only one window in the system can be locked at a time, so this fails while another one is.
BOOL CWnd::LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }
void CWnd::UnlockWindowUpdate() { ::LockWindowUpdate(nullptr); }
// Turning redraw on again does not repaint what changed meanwhile; the caller has to invalidate
// the window.
void CWnd::SetRedraw(BOOL bRedraw) { ::SendMessageW(m_hWnd, WM_SETREDRAW, bRedraw, 0); }
void CWnd::Print(CDC* pDC, DWORD dwFlags) const { ::SendMessageW(m_hWnd, WM_PRINT, (WPARAM)pDC->GetSafeHdc(), dwFlags); }
void CWnd::PrintClient(CDC* pDC, DWORD dwFlags) const { ::SendMessageW(m_hWnd, WM_PRINTCLIENT, (WPARAM)pDC->GetSafeHdc(), dwFlags); }

// ---- scrolling: a window may delegate a scroll bar to a sibling control

CScrollBar* CWnd::GetScrollBarCtrl(int) const { return nullptr; }

// If GetScrollBarCtrl supplies a control, that is asked with SB_CTL in place of nBar, since the
// control is itself the bar. The other scroll methods choose in the same way.
int CWnd::GetScrollPos(int nBar) const
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return ::GetScrollPos(ScrollBarHwnd(pBar), SB_CTL);
    return ::GetScrollPos(m_hWnd, nBar);
}

// Returns the previous position.
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return ::SetScrollPos(ScrollBarHwnd(pBar), SB_CTL, nPos, bRedraw);
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        ::GetScrollRange(ScrollBarHwnd(pBar), SB_CTL, lpMinPos, lpMaxPos);
    else
        ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        ::SetScrollRange(ScrollBarHwnd(pBar), SB_CTL, nMinPos, nMaxPos, bRedraw);
    else
        ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

// The size and mask are written here, so what the caller put in those two members is lost and
// nMask alone decides what is fetched.
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return ::GetScrollInfo(ScrollBarHwnd(pBar), SB_CTL, lpScrollInfo);
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

// Unlike GetScrollInfo this uses the caller's fMask, so it must be set beforehand. The result is
// TRUE in both branches, because the Windows call returns the thumb position, and a position of 0
// would look like failure.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar)) {
        ::SetScrollInfo(ScrollBarHwnd(pBar), SB_CTL, lpScrollInfo, bRedraw);
        return TRUE;
    }
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

// Gives the highest position the thumb can reach, which is below nMax when a page size is set.
// With a range of 0 to 99 and a page of 10 it is 99 - 9 = 90, where the last page shows 90 to 99.
// Returns 0 if the data cannot be read.
int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO info = {};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    int nLimit = info.nMax;
    // A page of 0 or 1 takes nothing off. The test also keeps the unsigned nPage from wrapping
    // below zero.
    if (info.nPage > 1)
        nLimit -= (int)info.nPage - 1;
    // A page larger than the range would give a limit under the minimum: 0 to 5 with a page of 10
    // gives -4, which is raised to 0.
    return nLimit < info.nMin ? info.nMin : nLimit;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, (int)nBar, bShow); }

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nSBFlags))
        return ::EnableScrollBar(ScrollBarHwnd(pBar), SB_CTL, nArrowFlags);
    return ::EnableScrollBar(m_hWnd, (UINT)nSBFlags, nArrowFlags);
}

void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable)
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    // SB_BOTH is split into one call for each bar, as either may or may not have a control. Those
    // calls pass a single bar, so the recursion ends there. Without a control the window's own bar
    // is shown or hidden, not enabled or greyed.
    if (nBar == SB_BOTH) {
        EnableScrollBarCtrl(SB_HORZ, bEnable);
        EnableScrollBarCtrl(SB_VERT, bEnable);
    } else if (pBar) {
        ::EnableWindow(ScrollBarHwnd(pBar), bEnable);
    } else {
        ::ShowScrollBar(m_hWnd, nBar, bEnable);
    }
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) { ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect); }
int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate, LPRECT lpRectUpdate, UINT flags)
{
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip, prgnUpdate ? (HRGN)prgnUpdate->GetSafeHandle() : nullptr, lpRectUpdate, flags);
}

// ---- menus, timers, misc

CMenu* CWnd::GetMenu() const { HMENU h = ::GetMenu(m_hWnd); return h ? CMenu::FromHandle(h) : nullptr; }
// A null pMenu removes the menu. The old menu is not destroyed, so whoever owns it must still do
// that.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
// With bRevert TRUE Windows restores the standard menu and returns null, so null is then not an
// error.
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { HMENU h = ::GetSystemMenu(m_hWnd, bRevert); return h ? CMenu::FromHandle(h) : nullptr; }
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) { return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer); }
// Timer messages already in the queue are not removed, so one may still arrive after this call.
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // A null caption is replaced by the application's name.
    if (!lpszCaption)
        lpszCaption = AfxGetAppName();
    return AfxShowMessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }
BOOL CWnd::SetWindowContextHelpId(DWORD dwContextHelpId) { return ::SetWindowContextHelpId(m_hWnd, dwContextHelpId); }
DWORD CWnd::GetWindowContextHelpId() const { return ::GetWindowContextHelpId(m_hWnd); }
// With a bitmap the size is taken from it, and the two zeros are ignored.
BOOL CWnd::CreateCaret(CBitmap* pBitmap) { return ::CreateCaret(m_hWnd, pBitmap ? (HBITMAP)pBitmap->GetSafeHandle() : nullptr, 0, 0); }
void CWnd::CreateSolidCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, nullptr, nWidth, nHeight); }
// A new caret is hidden until this is called. Hiding adds up: after two HideCaret calls it takes
// two of these.
void CWnd::ShowCaret() { ::ShowCaret(m_hWnd); }
void CWnd::HideCaret() { ::HideCaret(m_hWnd); }
void PASCAL CWnd::SetCaretPos(POINT point) { ::SetCaretPos(point.x, point.y); }
CPoint PASCAL CWnd::GetCaretPos() { CPoint pt; ::GetCaretPos(&pt); return pt; }

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WinHelp(dwData, nCmd);
}

void CWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    // Help files open through the shell; the HTML help viewer is not linked.
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pszHelpFilePath && nCmd == 0x000F)
        ::ShellExecuteW(m_hWnd, L"open", pApp->m_pszHelpFilePath, nullptr, nullptr, SW_SHOWNORMAL);
    (void)dwData;
}

// ---- tooltips and bars

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // The child control under the point, if it has an id.
    HWND hWndChild = nullptr;
    // Walks the direct children from the top of the Z order down, so where two overlap the upper
    // one is found.
    for (HWND h = ::GetTopWindow(m_hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (!(::GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT rc;
        ::GetWindowRect(h, &rc);
        ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)&rc, 2);
        // PtInRect leaves out the right and bottom edges, so a point on the border between
        // adjoining controls belongs to one of them.
        if (::PtInRect(&rc, point)) {
            hWndChild = h;
            break;
        }
    }
    if (!hWndChild)
        return -1;
    int nID = ::GetDlgCtrlID(hWndChild);
    // Such a child ends the search without a tool. The value -1, common for static text, could not
    // be returned as a hit anyway, since it means "no tool" to FilterToolTipMessage.
    if (nID == 0 || nID == -1)
        return -1;
    if (pTI) {
        pTI->hwnd = m_hWnd;
        // The tool is identified by the child's handle, as TTF_IDISHWND says. OnToolTipText turns
        // it back into the control's id to load the text.
        pTI->uId = (UINT_PTR)hWndChild;
        pTI->uFlags |= TTF_IDISHWND | TTF_CENTERTIP;
        // Makes the tooltip control ask for the text by notification when it needs it, which leads
        // to OnToolTipText. FreeHitText recognises this value and does not free it.
        pTI->lpszText = LPSTR_TEXTCALLBACKW;
    }
    // FilterToolTipMessage compares this id with the last one, so moving inside the same control
    // adds no new tool.
    return nID;
}

// Sends WM_SIZEPARENT to the bars in Z order with one shared layout record, then gives the
// rectangle left in it to the leftover window. In query mode no window is moved here; the result
// is handed back through lpRectParam.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags,
                          LPRECT lpRectParam, LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = bStretch;
    if (lpRectClient)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // In query mode hDWP stays null from the initialisation. The 8 is only a starting size, which
    // Windows enlarges as needed.
    if ((nFlags & ~reposNoPosLeftOver) != reposQuery)
        layout.hDWP = ::BeginDeferWindowPos(8);
    HWND hWndLeftOver = nullptr;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        UINT nIDC = (UINT)::GetDlgCtrlID(hWndChild);
        // Tested before the id range, so the leftover window is not treated as a bar even if its
        // id lies inside the range.
        if (nIDC == nIDLeftOver)
            hWndLeftOver = hWndChild;
        else if (nIDC >= nIDFirst && nIDC <= nIDLast && FromHandlePermanent(hWndChild))
            ::SendMessageW(hWndChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }
    if ((nFlags & ~reposNoPosLeftOver) == reposQuery) {
        // When stretching, the answer is the rectangle left over; otherwise it is the total size,
        // as a rectangle starting at 0, 0.
        if (bStretch && lpRectParam)
            ::CopyRect(lpRectParam, &layout.rect);
        else if (lpRectParam) {
            lpRectParam->left = lpRectParam->top = 0;
            lpRectParam->right = layout.sizeTotal.cx;
            lpRectParam->bottom = layout.sizeTotal.cy;
        }
        return;
    }
    if (nIDLeftOver != 0 && hWndLeftOver) {
        // lpRectParam holds margins here, not a rectangle: a left and right of 10 narrow an area
        // from 0 to 200 to 10 to 190.
        if ((nFlags & ~reposNoPosLeftOver) == reposExtra && lpRectParam) {
            layout.rect.left += lpRectParam->left;
            layout.rect.top += lpRectParam->top;
            layout.rect.right -= lpRectParam->right;
            layout.rect.bottom -= lpRectParam->bottom;
        }
        if (!(nFlags & reposNoPosLeftOver)) {
            CWnd* pLeftOver = FromHandle(hWndLeftOver);
            // Grows the rectangle from client area to outer size, so borders and scroll bars of
            // the leftover window lie outside the space that was left.
            pLeftOver->CalcWindowRect(&layout.rect, adjustOutside);
            // layout.rect is in the client coordinates of this window, but DeferWindowPos wants
            // those of the moved window's parent, so a copy is mapped.
            RECT rc = layout.rect;
            ::MapWindowPoints(m_hWnd, ::GetParent(hWndLeftOver), (LPPOINT)&rc, 2);
            // The returned handle may differ from the one passed in, so it has to replace the old
            // one.
            layout.hDWP = ::DeferWindowPos(layout.hDWP, hWndLeftOver, nullptr, rc.left, rc.top,
                                           rc.right - rc.left, rc.bottom - rc.top,
                                           SWP_NOACTIVATE | SWP_NOZORDER);
        }
    }
    // The collected moves take effect together here, which avoids repainting between them.
    if (layout.hDWP)
        ::EndDeferWindowPos(layout.hDWP);
}

// ---- window classes

BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass)
{
    WNDCLASSW wcExisting;
    if (::GetClassInfoW(lpWndClass->hInstance, lpWndClass->lpszClassName, &wcExisting))
        return TRUE;  // already there
    // Another thread may register the same class between the test above and this call; that error
    // therefore counts as success.
    return ::RegisterClassW(lpWndClass) != 0 ||
           ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The attributes are written into the name, so equal attributes give the same name and share one
// class. The returned pointer may be kept: map entries do not move when others are added, and none
// is removed here.
LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor,
                                   HBRUSH hbrBackground, HICON hIcon)
{
    // One name per attribute set, kept for the life of the process.
    static std::mutex lock;
    // Allocated and not deleted, so the names outlast the destructors of static objects that run
    // at exit.
    static std::map<CString, CString>* names = new std::map<CString, CString>;
    wchar_t szName[128];
    ::wsprintfW(szName, L"Afx:%p:%x:%p:%p:%p", (void*)AfxGetInstanceHandle(), nClassStyle,
                (void*)hCursor, (void*)hbrBackground, (void*)hIcon);
    // Held from the lookup to the insertion, so two threads cannot both miss the same name and add
    // it.
    std::lock_guard<std::mutex> guard(lock);
    auto it = names->find(CString(szName));
    if (it != names->end())
        return it->second;
    WNDCLASSW wc = {};
    wc.style = nClassStyle;
    // The class procedure is the plain default, so registering a class does not connect its
    // windows to a CWnd.
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = szName;
    // On failure the exception leaves before the name is stored, and the guard releases the lock,
    // so a later call tries again.
    if (!AfxRegisterClass(&wc))
        AfxThrowResourceException();
    auto res = names->emplace(CString(szName), CString(szName));
    return res.first->second;
}

// Each table entry whose flag is set in fToRegister is registered. Classes that already exist
// count as success, so repeated calls do no harm, and with no matching flag the result is TRUE.
BOOL AFXAPI AfxEndDeferRegisterClass(LONG fToRegister)
{
    BOOL bResult = TRUE;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, (LPCWSTR)IDC_ARROW);
    struct {
        LONG flag;
        LPCWSTR name;
        UINT style;
        // Either null, for no background erasing by the class, or a system colour index plus 1.
        // Windows accepts that in place of a brush, and the 1 keeps colour 0 from looking like
        // null.
        HBRUSH brush;
    } classes[] = {
        {AFX_WND_REG, AFX_WND_CLASS_NAME, CS_DBLCLKS, nullptr},
        {AFX_WNDOLECONTROL_REG, AFX_WNDOLECONTROL_CLASS, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr},
        {AFX_WNDCONTROLBAR_REG, AFX_WNDCONTROLBAR_CLASS, CS_DBLCLKS, (HBRUSH)(COLOR_BTNFACE + 1)},
        {AFX_WNDMDIFRAME_REG, AFX_WNDMDIFRAME_CLASS, CS_DBLCLKS, nullptr},
        {AFX_WNDFRAMEORVIEW_REG, AFX_WNDFRAMEORVIEW_CLASS, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, (HBRUSH)(COLOR_WINDOW + 1)},
    };
    for (const auto& c : classes) {
        if (!(fToRegister & c.flag))
            continue;
        // One structure serves all entries, so the members that vary have to be set again for
        // each, including a null icon where none is wanted.
        wc.style = c.style;
        wc.hbrBackground = c.brush;
        wc.lpszClassName = c.name;
        wc.hIcon = c.flag == AFX_WNDMDIFRAME_REG || c.flag == AFX_WNDFRAMEORVIEW_REG
                       ? ::LoadIconW(nullptr, (LPCWSTR)IDI_APPLICATION)
                       : nullptr;
        // A failure does not stop the loop; the remaining classes are still registered, and the
        // result becomes FALSE.
        bResult &= AfxRegisterClass(&wc);
    }
    LONG fCommCtls = fToRegister & (AFX_WNDCOMMCTLS_REG | AFX_WNDCOMMCTL_UPDOWN_REG |
                                    AFX_WNDCOMMCTL_TREEVIEW_REG | AFX_WNDCOMMCTL_TAB_REG |
                                    AFX_WNDCOMMCTL_PROGRESS_REG | AFX_WNDCOMMCTL_LISTVIEW_REG |
                                    AFX_WNDCOMMCTL_BAR_REG | AFX_WNDCOMMCTL_USEREX_REG);
    // One common control flag is enough to initialise the whole set below, not just the group
    // asked for.
    if (fCommCtls) {
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_WIN95_CLASSES | ICC_USEREX_CLASSES | ICC_STANDARD_CLASSES};
        bResult &= ::InitCommonControlsEx(&init);
    }
    return bResult;
}
