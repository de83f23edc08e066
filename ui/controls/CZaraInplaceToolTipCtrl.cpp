/*
 * Shows a popup with a text over a given screen rectangle, sized to the text and kept inside the
 * monitor's work area. Create must succeed first, since Track does nothing without a window. Track
 * measures with the font and margin that OnPaint draws with, so the two must change together.
 * Mouse input that reaches the tip goes on to the owner, and anything but a move hides the tip
 * first. Hide keeps the remembered text and rectangle, while Deactivate forgets them.
 */
#include "CZaraInplaceToolTipCtrl.h"

#include "AfxMsgMap.h"
#include "CZaraToolTipCtrl.h"
#include "CZaraToolTipParams.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNAMIC(CZaraInplaceToolTipCtrl, CWnd)

BEGIN_MESSAGE_MAP(CZaraInplaceToolTipCtrl, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETFONT, &CZaraInplaceToolTipCtrl::OnSetFont)
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace inplace_tip_impl {

CRect WorkAreaAt(const CPoint& pt)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    // The nearest monitor also answers for a point that lies on none; if the query fails, the
    // primary monitor's work area is used.
    if (::GetMonitorInfoW(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi))
        return CRect(mi.rcWork);
    CRect rect;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0);
    return rect;
}

// Moves [lo, hi) of length n into [wlo, whi): the whole span when too long.
void FitSpan(LONG& lo, LONG& hi, LONG wlo, LONG whi)
{
    // Examples for 0 to 1920: a span from 1800 to 2000 moves to 1720 to 1920, and one from -30 to
    // 70 moves to 0 to 100. The length changes only when the span does not fit.
    const LONG n = hi - lo;
    if (n > whi - wlo) {
        lo = wlo;
        hi = whi;
    } else if (hi > whi) {
        hi = whi;
        lo = hi - n;
    } else if (lo < wlo) {
        lo = wlo;
        hi = lo + n;
    }
}

}  // namespace inplace_tip_impl

CZaraInplaceToolTipCtrl::CZaraInplaceToolTipCtrl()
    : m_nTextMargin(10), m_bMultiline(FALSE), m_hFont(nullptr), m_pWndOwner(nullptr)
{
}

CZaraInplaceToolTipCtrl::~CZaraInplaceToolTipCtrl() {}

BOOL CZaraInplaceToolTipCtrl::Create(CWnd* pWndOwner)
{
    // Every mouse message goes to the owner: there must be one.
    if (pWndOwner == nullptr || !::IsWindow(pWndOwner->GetSafeHwnd()))
        return FALSE;
    m_pWndOwner = pWndOwner;
    const CString strClass =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1), nullptr);
    // Created empty and without WS_VISIBLE: Track gives it a size and shows it.
    return CreateEx(0, strClass, L"", WS_POPUP, CRect(0, 0, 0, 0), pWndOwner, 0);
}

HFONT CZaraInplaceToolTipCtrl::GetTipFont() const
{
    return m_hFont != nullptr ? m_hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

void CZaraInplaceToolTipCtrl::Track(CRect rect, const CString& strText)
{
    // The same text at the same place is not shown again, not even after Hide. Deactivate clears
    // both values so that the next call shows the tip.
    if (GetSafeHwnd() == nullptr || (rect == m_rectLast && strText == m_strText))
        return;
    m_rectLast = rect;
    m_strText = strText;
    const CRect rectWork = inplace_tip_impl::WorkAreaAt(rect.TopLeft());

    int cx = rect.Width();
    int cy = rect.Height();
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(CFont::FromHandle(GetTipFont()));
    if (IsSingleLine()) {
        // A single line keeps the height of the rectangle; only its width follows the text.
        cx = dc.GetTextExtent(m_strText).cx;
    } else {
        CRect rectText = rectWork;
        // The work area's width is the limit at which the text wraps.
        dc.DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK | DT_END_ELLIPSIS);
        cx = rectText.Width();
        cy = rectText.Height() + 2 * m_nTextMargin;
    }
    dc.SelectObject(pOld);
    cx += 2 * m_nTextMargin;

    CRect rectTip = rect;
    // In a right-to-left layout the right edge stays and the tip grows to the left: a width of 100
    // ending at 500 starts at 400.
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        rectTip.left = rectTip.right - cx;
    else
        rectTip.right = rectTip.left + cx;
    rectTip.bottom = rectTip.top + cy;
    // The tip does not get lower than the rectangle it covers.
    if (rectTip.bottom < rect.bottom) {
        rectTip.top = rect.top;
        rectTip.bottom = rect.bottom;
    }
    // Fitted last, once the final size is known.
    inplace_tip_impl::FitSpan(rectTip.left, rectTip.right, rectWork.left, rectWork.right);
    inplace_tip_impl::FitSpan(rectTip.top, rectTip.bottom, rectWork.top, rectWork.bottom);

    // Shown without activation, so the focus stays where it was.
    SetWindowPos(&CWnd::wndTop, rectTip.left, rectTip.top, rectTip.Width(), rectTip.Height(),
                 SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    ShowWindow(SW_SHOWNOACTIVATE);
    // New text may give the same size, in which case Windows would not repaint by itself.
    InvalidateRect(nullptr, TRUE);
    UpdateWindow();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

void CZaraInplaceToolTipCtrl::Hide()
{
    if (GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
}

void CZaraInplaceToolTipCtrl::Deactivate()
{
    m_strText.Empty();
    m_rectLast.SetRectEmpty();
    Hide();
}

HWND CZaraInplaceToolTipCtrl::OwnerWindow() const
{
    // The owner's window may be destroyed while the tip exists, so each use checks it. The CWnd
    // object itself must stay valid as long as the tip uses it.
    const HWND hwnd = m_pWndOwner != nullptr ? m_pWndOwner->GetSafeHwnd() : nullptr;
    return hwnd != nullptr && ::IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL CZaraInplaceToolTipCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_MOUSEFIRST || pMsg->message > WM_MOUSEHWHEEL)
        return CWnd::PreTranslateMessage(pMsg);
    // A move leaves the tip up, or it would vanish as soon as the pointer stirred.
    if (pMsg->message != WM_MOUSEMOVE)
        Hide();
    // An owner whose window is gone gets nothing.
    if (const HWND hwndOwner = OwnerWindow()) {
        // The wheel's point is on the screen already, as the owner reads it.
        LPARAM lParam = pMsg->lParam;
        if (pMsg->message != WM_MOUSEWHEEL && pMsg->message != WM_MOUSEHWHEEL) {
            // The casts keep the sign: 0xFFFB is -5, a point left of or above the client area.
            POINT pt = {(short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)};
            ::MapWindowPoints(m_hWnd, hwndOwner, &pt, 1);
            lParam = MAKELPARAM(pt.x, pt.y);
        }
        ::SendMessageW(hwndOwner, pMsg->message, pMsg->wParam, lParam);
    }
    // The message is not dispatched to the tip, even when there is no owner to take it.
    return TRUE;
}

// A wheel message that is sent rather than queued does not pass PreTranslateMessage, so it is
// forwarded here.
BOOL CZaraInplaceToolTipCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    const HWND hwndOwner = OwnerWindow();
    if (hwndOwner == nullptr)
        return (BOOL)Default();
    ::SendMessageW(hwndOwner, WM_MOUSEWHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(pt.x, pt.y));
    return TRUE;
}

void CZaraInplaceToolTipCtrl::FillBackground(CDC* pDC, const CRect& rect, COLORREF& clrText, COLORREF& clrLine)
{
    CZaraToolTipParams params;
    CZaraVisualManager::GetInstance()->GetToolTipParams(params, nullptr);
    // Both colours are set before the fill, because OnPaint passes them in uninitialised. The
    // value -1 means that the look names none.
    clrLine = params.m_clrBorder != (COLORREF)-1 ? params.m_clrBorder : ::GetSysColor(COLOR_INFOTEXT);
    clrText = params.m_clrText != (COLORREF)-1 ? params.m_clrText : ::GetSysColor(COLOR_INFOTEXT);
    // The look fills the rectangle grown by one pixel.
    CRect rectFill = rect;
    if (params.m_clrFill == (COLORREF)-1)
        rectFill.InflateRect(1, 1);
    CZaraToolTipCtrl tip(&params);
    tip.OnFillBackground(pDC, rectFill, clrText, clrLine);
}

// OnPaint fills the whole client area, so erasing would only add flicker.
BOOL CZaraInplaceToolTipCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CZaraInplaceToolTipCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    COLORREF clrText, clrLine;
    // Comes first: it yields the colours for the border and text and would cover them if it ran
    // later.
    FillBackground(&dc, rect, clrText, clrLine);
    dc.Draw3dRect(rect, clrLine, clrLine);
    CFont* pOld = dc.SelectObject(CFont::FromHandle(GetTipFont()));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(clrText);
    if (IsSingleLine()) {
        rect.DeflateRect(m_nTextMargin, 0);
        dc.DrawText(m_strText, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    } else {
        rect.DeflateRect(m_nTextMargin, m_nTextMargin);
        if (rect.Height() < m_rectLast.Height() && !m_bMultiline)
            rect.top += (m_rectLast.Height() - rect.Height()) / 2;
        dc.DrawText(m_strText, rect, DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS);
    }
    dc.SelectObject(pOld);
}

LRESULT CZaraInplaceToolTipCtrl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = (HFONT)wParam;
    // Repaints on request but keeps the size, which is measured again at the next Track that shows
    // something new.
    if (LOWORD(lParam) != 0 && GetSafeHwnd() != nullptr) {
        InvalidateRect(nullptr, TRUE);
        UpdateWindow();
    }
    return 0;
}
