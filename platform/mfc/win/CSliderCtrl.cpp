/*
 * Wraps the Win32 trackbar by turning each call into one or two TBM_* messages sent to m_hWnd. No
 * range, position or tick is cached here, so every getter reflects what the control holds at that
 * moment. Create or CreateEx has to succeed first, because the messages need a live window. Window
 * handles coming back for the buddy and tooltip are mapped to CWnd objects through
 * CWnd::FromHandle.
 */
#include "CSliderCtrl.h"

#include "AfxControlHelpers.h"
#include "CToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace {
// Narrows the LRESULT to int, which keeps the sign of negative positions and range limits in
// 64-bit builds too.
inline int SliderInt(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0)
{
    return static_cast<int>(::SendMessageW(h, msg, w, l));
}
} // namespace

CSliderCtrl::CSliderCtrl() = default;
CSliderCtrl::~CSliderCtrl() = default;

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The trackbar class must be registered before a window of that class can be created.
    afxwin_detail::EnsureCommonControls(ICC_BAR_CLASSES);
    return CWnd::Create(TRACKBAR_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CSliderCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                           UINT nID)
{
    afxwin_detail::EnsureCommonControls(ICC_BAR_CLASSES);
    return CWnd::CreateEx(dwExStyle, TRACKBAR_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CSliderCtrl::GetLineSize() const { return SliderInt(m_hWnd, TBM_GETLINESIZE); }
// Returns the previous line size, the distance moved by an arrow key.
int CSliderCtrl::SetLineSize(int nSize) { return SliderInt(m_hWnd, TBM_SETLINESIZE, 0, nSize); }
int CSliderCtrl::GetPageSize() const { return SliderInt(m_hWnd, TBM_GETPAGESIZE); }
// Returns the previous page size, the distance moved by Page Up, Page Down or a channel click.
int CSliderCtrl::SetPageSize(int nSize) { return SliderInt(m_hWnd, TBM_SETPAGESIZE, 0, nSize); }
int CSliderCtrl::GetRangeMax() const { return SliderInt(m_hWnd, TBM_GETRANGEMAX); }
int CSliderCtrl::GetRangeMin() const { return SliderInt(m_hWnd, TBM_GETRANGEMIN); }

void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) { ::SendMessageW(m_hWnd, TBM_SETRANGEMIN, bRedraw, nMin); }
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) { ::SendMessageW(m_hWnd, TBM_SETRANGEMAX, bRedraw, nMax); }

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw)
{
    // Two messages, so ranges beyond 16 bits survive.
    SetRangeMin(nMin, FALSE);
    // Only this second message carries bRedraw, so the control repaints at most once, with both
    // limits in place.
    SetRangeMax(nMax, bRedraw);
}

// The selection range exists only in trackbars created with TBS_ENABLESELRANGE.
void CSliderCtrl::GetSelection(int& nMin, int& nMax) const
{
    nMin = SliderInt(m_hWnd, TBM_GETSELSTART);
    nMax = SliderInt(m_hWnd, TBM_GETSELEND);
}

void CSliderCtrl::SetSelection(int nMin, int nMax, BOOL bRedraw)
{
    ::SendMessageW(m_hWnd, TBM_SETSELSTART, FALSE, nMin);
    ::SendMessageW(m_hWnd, TBM_SETSELEND, bRedraw, nMax);
}

void CSliderCtrl::ClearSel(BOOL bRedraw) { ::SendMessageW(m_hWnd, TBM_CLEARSEL, bRedraw, 0); }

void CSliderCtrl::GetChannelRect(LPRECT lprc) const
{
    ::SendMessageW(m_hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(lprc));
}

void CSliderCtrl::GetThumbRect(LPRECT lprc) const
{
    ::SendMessageW(m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(lprc));
}

int CSliderCtrl::GetPos() const { return SliderInt(m_hWnd, TBM_GETPOS); }
// TRUE makes the control redraw with the thumb at the new position.
void CSliderCtrl::SetPos(int nPos) { ::SendMessageW(m_hWnd, TBM_SETPOS, TRUE, nPos); }
UINT CSliderCtrl::GetNumTics() const { return static_cast<UINT>(SliderInt(m_hWnd, TBM_GETNUMTICS)); }

// The array belongs to the control, so don't free it. It leaves out the first and last ticks, so
// its length is GetNumTics() minus 2, and it may go stale when ticks change.
DWORD* CSliderCtrl::GetTicArray() const
{
    return reinterpret_cast<DWORD*>(::SendMessageW(m_hWnd, TBM_GETPTICS, 0, 0));
}

// nTic counts from zero and skips the first tick, so index 0 is the second visible tick. The
// result is a logical position, or -1 for a bad index; GetTicPos gives client coordinates instead.
int CSliderCtrl::GetTic(int nTic) const { return SliderInt(m_hWnd, TBM_GETTIC, static_cast<WPARAM>(nTic)); }
int CSliderCtrl::GetTicPos(int nTic) const { return SliderInt(m_hWnd, TBM_GETTICPOS, static_cast<WPARAM>(nTic)); }
BOOL CSliderCtrl::SetTic(int nTic) { return SliderInt(m_hWnd, TBM_SETTIC, 0, nTic); }
// Takes effect only with the TBS_AUTOTICKS style.
void CSliderCtrl::SetTicFreq(int nFreq) { ::SendMessageW(m_hWnd, TBM_SETTICFREQ, static_cast<WPARAM>(nFreq), 0); }
void CSliderCtrl::ClearTics(BOOL bRedraw) { ::SendMessageW(m_hWnd, TBM_CLEARTICS, bRedraw, 0); }

CWnd* CSliderCtrl::GetBuddy(BOOL fLocation) const
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessageW(m_hWnd, TBM_GETBUDDY, fLocation, 0)));
}

// Returns the buddy previously at that end; a null pWndBuddy detaches it.
CWnd* CSliderCtrl::SetBuddy(CWnd* pWndBuddy, BOOL fLocation)
{
    HWND h = pWndBuddy ? pWndBuddy->GetSafeHwnd() : nullptr;
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        ::SendMessageW(m_hWnd, TBM_SETBUDDY, fLocation, reinterpret_cast<LPARAM>(h))));
}

CToolTipCtrl* CSliderCtrl::GetToolTips() const
{
    HWND h = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, TBM_GETTOOLTIPS, 0, 0));
    return static_cast<CToolTipCtrl*>(CWnd::FromHandle(h));
}

void CSliderCtrl::SetToolTips(CToolTipCtrl* pWndTip)
{
    HWND h = pWndTip ? pWndTip->GetSafeHwnd() : nullptr;
    ::SendMessageW(m_hWnd, TBM_SETTOOLTIPS, reinterpret_cast<WPARAM>(h), 0);
}

int CSliderCtrl::SetTipSide(int nLocation) { return SliderInt(m_hWnd, TBM_SETTIPSIDE, static_cast<WPARAM>(nLocation)); }
int CSliderCtrl::GetThumbLength() const { return SliderInt(m_hWnd, TBM_GETTHUMBLENGTH); }
// The control honours this only with the TBS_FIXEDLENGTH style.
void CSliderCtrl::SetThumbLength(int nLength) { ::SendMessageW(m_hWnd, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(nLength), 0); }
