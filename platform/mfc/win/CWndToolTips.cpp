// The built-in tooltips of CWnd: one tooltip control per UI thread holds the
// single tool last found under the mouse by a window's OnToolHitTest.
#include "CWnd.h"
#include "CToolTipCtrl.h"
#include "AfxThreadState.h"

#include <cstdlib>

CWnd::PFN_TOOLTIPKEYSTATE CWnd::s_pfnToolTipKeyState = &::GetKeyState;

namespace cwnd_tooltips {

// The thread's control forgets itself when its window goes (its owner, the
// top-level window, takes it along when destroyed).
class CThreadToolTipCtrl : public CToolTipCtrl {
public:
    void PostNcDestroy() override
    {
        afxwin_state::ThreadState& ts = afxwin_state::Get();
        if (ts.pToolTip == this) {
            ts.pToolTip = nullptr;
            ts.pLastHit = nullptr;
            ts.nLastHit = -1;
            ts.lastInfo = TTTOOLINFOW{};
        }
        delete this;
    }
};

bool AnyMouseButtonDown()
{
    return CWnd::s_pfnToolTipKeyState(VK_LBUTTON) < 0 || CWnd::s_pfnToolTipKeyState(VK_RBUTTON) < 0 ||
           CWnd::s_pfnToolTipKeyState(VK_MBUTTON) < 0;
}

bool IsTipMoveMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONUP ||
           message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

// Presses that hide the tip.
bool IsTipCancelMessage(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

bool IsKeyMessage(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST);
}

// The window that handles tooltips for hWnd: the nearest with them enabled.
const CWnd* ToolTipWindowOf(HWND hWnd)
{
    for (; hWnd; hWnd = ::GetParent(hWnd)) {
        const CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd && (pWnd->m_nFlags & (WF_TOOLTIPS | WF_TRACKINGTOOLTIPS)))
            return pWnd;
    }
    return nullptr;
}

// The thread's control, (re)made so that hWndOwner owns it.
CToolTipCtrl* ToolTipFor(CWnd* pOwner)
{
    afxwin_state::ThreadState& ts = afxwin_state::Get();
    HWND hWndOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    if (ts.pToolTip && ::GetWindow(ts.pToolTip->m_hWnd, GW_OWNER) != hWndOwner)
        ts.pToolTip->DestroyWindow();  // PostNcDestroy clears the record
    if (!ts.pToolTip) {
        CThreadToolTipCtrl* pTip = new CThreadToolTipCtrl;
        if (!pTip->Create(pOwner, TTS_ALWAYSTIP)) {
            delete pTip;
            return nullptr;
        }
        pTip->Activate(FALSE);
        ts.pToolTip = pTip;
    }
    return ts.pToolTip;
}

void RelayToControl(CToolTipCtrl* pTip, const MSG* pMsg)
{
    // The control matches tools by the window under the point (a disabled
    // control included) and that window's client coordinates.
    MSG msg = *pMsg;
    POINT pt = pMsg->pt;
    HWND hWndAt = (HWND)pTip->SendMessage(TTM_WINDOWFROMPOINT, 0, (LPARAM)&pt);
    if (hWndAt)
        msg.hwnd = hWndAt;
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
        ::ScreenToClient(msg.hwnd, &pt);
    msg.lParam = MAKELPARAM(pt.x, pt.y);
    pTip->RelayEvent(&msg);
}

// Tips show only while the window's top-level parent (or its popup) is
// active, unless the tool asks to always show.
bool IsTopParentActive(const CWnd* pWnd)
{
    CWnd* pTop = pWnd->GetTopLevelParent();
    return pTop && ::GetActiveWindow() == ::GetLastActivePopup(pTop->m_hWnd);
}

// A text the hit test allocated is ours to release once it was copied.
void FreeHitText(TTTOOLINFOW& ti)
{
    if (ti.lpszText && ti.lpszText != LPSTR_TEXTCALLBACKW && !ti.hinst && !IS_INTRESOURCE(ti.lpszText))
        std::free(ti.lpszText);
    ti.lpszText = nullptr;
}

}  // namespace cwnd_tooltips

BOOL CWnd::EnableToolTips(BOOL bEnable) { return EnableToolTipsFlag(bEnable, WF_TOOLTIPS); }

BOOL CWnd::EnableTrackingToolTips(BOOL bEnable)
{
    return EnableToolTipsFlag(bEnable, WF_TRACKINGTOOLTIPS);
}

BOOL CWnd::EnableToolTipsFlag(BOOL bEnable, UINT nFlag)
{
    if (bEnable) {
        m_nFlags |= nFlag;
        return TRUE;
    }
    if (!(m_nFlags & nFlag))
        return TRUE;
    ForgetToolTipHit();
    m_nFlags &= ~nFlag;
    return TRUE;
}

void CWnd::ForgetToolTipHit()
{
    afxwin_state::ThreadState& ts = afxwin_state::Get();
    if (ts.pLastHit != this)
        return;
    if (ts.pToolTip && ts.pToolTip->m_hWnd) {
        CancelToolTips(FALSE);
        if (ts.lastInfo.cbSize)
            ts.pToolTip->SendMessage(TTM_DELTOOLW, 0, (LPARAM)&ts.lastInfo);
    }
    ts.lastInfo = TTTOOLINFOW{};
    ts.pLastHit = nullptr;
    ts.nLastHit = -1;
}

void PASCAL CWnd::CancelToolTips(BOOL)
{
    afxwin_state::ThreadState& ts = afxwin_state::Get();
    CToolTipCtrl* pTip = ts.pToolTip;
    if (!pTip || !pTip->m_hWnd)
        return;
    pTip->Activate(FALSE);
    // Deactivation alone leaves a tracked tip on the screen.
    if (ts.lastInfo.cbSize)
        pTip->SendMessage(TTM_TRACKACTIVATE, FALSE, (LPARAM)&ts.lastInfo);
}

CToolTipCtrl* PASCAL CWnd::GetThreadToolTipCtrl() { return afxwin_state::Get().pToolTip; }

void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    using namespace cwnd_tooltips;
    afxwin_state::ThreadState& ts = afxwin_state::Get();
    const UINT message = pMsg->message;

    if (IsTipMoveMessage(message) && !AnyMouseButtonDown()) {
        const CWnd* pHandler = ToolTipWindowOf(pMsg->hwnd);
        if (pHandler != this) {
            if (!pHandler) {
                // Outside every tooltip window: the next hit starts afresh.
                ts.pLastHit = nullptr;
                ts.nLastHit = -1;
            }
            return;
        }
        CToolTipCtrl* pTip = ToolTipFor(GetParentOwner());
        if (!pTip)
            return;

        CPoint point = pMsg->pt;
        ::ScreenToClient(m_hWnd, &point);
        TTTOOLINFOW tiHit = {};
        tiHit.cbSize = TTTOOLINFOW_V2_SIZE;
        INT_PTR nHit = OnToolHitTest(point, &tiHit);
        const CWnd* pHitWnd = nHit == -1 ? nullptr : this;

        if (ts.nLastHit != nHit || ts.pLastHit != pHitWnd) {
            if (nHit != -1) {
                TTTOOLINFOW ti = tiHit;
                ti.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
                if (m_nFlags & WF_TRACKINGTOOLTIPS)
                    ti.uFlags |= TTF_TRACK;
                pTip->SendMessage(TTM_ADDTOOLW, 0, (LPARAM)&ti);
                if ((tiHit.uFlags & TTF_ALWAYSTIP) || IsTopParentActive(this)) {
                    pTip->Activate(TRUE);
                    if (m_nFlags & WF_TRACKINGTOOLTIPS)
                        pTip->SendMessage(TTM_TRACKACTIVATE, TRUE, (LPARAM)&ti);
                    // Above the other popups, without taking activation.
                    ::SetWindowPos(pTip->m_hWnd, HWND_TOP, 0, 0, 0, 0,
                                   SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
                }
            } else {
                pTip->Activate(FALSE);
            }
            // The control sees the move before the old tool goes.
            RelayToControl(pTip, pMsg);
            if (ts.lastInfo.cbSize)
                pTip->SendMessage(TTM_DELTOOLW, 0, (LPARAM)&ts.lastInfo);
            ts.pLastHit = pHitWnd;
            ts.nLastHit = nHit;
            ts.lastInfo = TTTOOLINFOW{};
            if (nHit != -1) {
                ts.lastInfo = tiHit;
                ts.lastInfo.lpszText = nullptr;  // released below
            }
        } else if (m_nFlags & WF_TRACKINGTOOLTIPS) {
            POINT pt;
            ::GetCursorPos(&pt);
            pTip->SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(pt.x, pt.y));
        } else if (nHit != -1) {
            RelayToControl(pTip, pMsg);
        }
        FreeHitText(tiHit);
        return;
    }

    if (!(m_nFlags & (WF_TOOLTIPS | WF_TRACKINGTOOLTIPS)))
        return;
    if (ToolTipWindowOf(pMsg->hwnd) != this)
        return;
    const bool bKeys = IsKeyMessage(message);
    if (!(m_nFlags & WF_TRACKINGTOOLTIPS) && (bKeys || IsTipCancelMessage(message)))
        CancelToolTips(bKeys);
}

BOOL CWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    afxwin_state::ThreadState& ts = afxwin_state::Get();
    // Other tooltip controls (the library's own) answer for themselves.
    if (!ts.pToolTip || pNMHDR->hwndFrom != ts.pToolTip->m_hWnd)
        return FALSE;
    NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    UINT_PTR nID = pNMHDR->idFrom;
    if (pInfo->uFlags & TTF_IDISHWND)
        nID = (UINT_PTR)::GetDlgCtrlID((HWND)nID);
    if (nID == 0 || nID > 0xFFFF)
        return FALSE;
    CString strFull;
    if (!strFull.LoadString((UINT)nID))
        return FALSE;
    int nNewLine = strFull.Find(L'\n');
    CString& strTipText = afxwin_state::TipText();
    strTipText = nNewLine >= 0 ? strFull.Mid(nNewLine + 1) : strFull;
    // A short text fits the notification's own buffer.
    const int nCapacity = (int)(sizeof(pInfo->szText) / sizeof(pInfo->szText[0]));
    if (strTipText.GetLength() < nCapacity) {
        lstrcpynW(pInfo->szText, strTipText, nCapacity);
        pInfo->lpszText = pInfo->szText;
    } else {
        pInfo->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(strTipText));
    }
    pInfo->hinst = nullptr;
    if (pResult)
        *pResult = 0;
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
    return TRUE;
}
