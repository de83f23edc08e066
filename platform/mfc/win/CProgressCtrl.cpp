/*
 * Drives a Windows progress bar by turning method calls into PBM_ messages sent to m_hWnd. Range,
 * position, step and colours live in the control and nothing is cached here, so the window must
 * exist before the other calls mean anything. The two creation methods register the control class
 * first and then let CWnd make the window.
 */
#include "CProgressCtrl.h"

#include "AfxControlHelpers.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace {
// Narrows the LRESULT to int, which suits the messages sent through it because they answer with
// 32-bit values.
inline int ProgressInt(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0)
{
    return static_cast<int>(::SendMessageW(h, msg, w, l));
}
} // namespace

CProgressCtrl::CProgressCtrl() = default;
CProgressCtrl::~CProgressCtrl() = default;

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The progress bar class has to be registered before a window of that class can be made, so
    // this comes ahead of CWnd::Create.
    afxwin_detail::EnsureCommonControls(ICC_PROGRESS_CLASS);
    return CWnd::Create(PROGRESS_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CProgressCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                             UINT nID)
{
    afxwin_detail::EnsureCommonControls(ICC_PROGRESS_CLASS);
    return CWnd::CreateEx(dwExStyle, PROGRESS_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

// Both limits travel in one LPARAM, 16 bits apiece: 0 and 100 pack as 0x00640000, with the upper
// limit in the high word. Limits outside the short range need SetRange32.
void CProgressCtrl::SetRange(short nLower, short nUpper)
{
    ::SendMessageW(m_hWnd, PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper));
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    ::SendMessageW(m_hWnd, PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    // The control fills this with full 32-bit limits, so ranges from either setter read back
    // whole. Zeros remain if the message goes unanswered.
    PBRANGE range = {0, 0};
    ::SendMessageW(m_hWnd, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}

int CProgressCtrl::GetPos() const { return ProgressInt(m_hWnd, PBM_GETPOS); }
int CProgressCtrl::SetPos(int nPos) { return ProgressInt(m_hWnd, PBM_SETPOS, static_cast<WPARAM>(nPos)); }
int CProgressCtrl::OffsetPos(int nPos) { return ProgressInt(m_hWnd, PBM_DELTAPOS, static_cast<WPARAM>(nPos)); }
int CProgressCtrl::SetStep(int nStep) { return ProgressInt(m_hWnd, PBM_SETSTEP, static_cast<WPARAM>(nStep)); }
int CProgressCtrl::GetStep() const { return ProgressInt(m_hWnd, PBM_GETSTEP); }
// Advances by the amount last given to SetStep, whereas OffsetPos takes its amount from the
// caller.
int CProgressCtrl::StepIt() { return ProgressInt(m_hWnd, PBM_STEPIT); }

COLORREF CProgressCtrl::SetBkColor(COLORREF clrNew)
{
    return static_cast<COLORREF>(::SendMessageW(m_hWnd, PBM_SETBKCOLOR, 0, static_cast<LPARAM>(clrNew)));
}

COLORREF CProgressCtrl::GetBkColor() const
{
    return static_cast<COLORREF>(::SendMessageW(m_hWnd, PBM_GETBKCOLOR, 0, 0));
}

COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar)
{
    return static_cast<COLORREF>(::SendMessageW(m_hWnd, PBM_SETBARCOLOR, 0, static_cast<LPARAM>(clrBar)));
}

COLORREF CProgressCtrl::GetBarColor() const
{
    return static_cast<COLORREF>(::SendMessageW(m_hWnd, PBM_GETBARCOLOR, 0, 0));
}

// The animation needs a bar with the PBS_MARQUEE style; nInterval is the time between updates in
// milliseconds.
BOOL CProgressCtrl::SetMarquee(BOOL fMarqueeMode, int nInterval)
{
    return ProgressInt(m_hWnd, PBM_SETMARQUEE, fMarqueeMode, nInterval);
}

int CProgressCtrl::SetState(int iState) { return ProgressInt(m_hWnd, PBM_SETSTATE, static_cast<WPARAM>(iState)); }
int CProgressCtrl::GetState() const { return ProgressInt(m_hWnd, PBM_GETSTATE); }
