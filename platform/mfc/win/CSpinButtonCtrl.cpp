/*
 * Wraps the Win32 up-down control by sending UDM_* messages to m_hWnd, keeping no state of its
 * own. Positions and ranges come in two forms: the older messages pack 16-bit values into one
 * LPARAM or LRESULT, while the 32-bit ones pass full integers or pointers. The packed results are
 * unpacked through short so that negative values survive.
 */
#include "CSpinButtonCtrl.h"

#include "AfxControlHelpers.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

CSpinButtonCtrl::CSpinButtonCtrl() = default;
CSpinButtonCtrl::~CSpinButtonCtrl() = default;

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Registers the up-down class, without which the window creation below would fail.
    afxwin_detail::EnsureCommonControls(ICC_UPDOWN_CLASS);
    return CWnd::Create(UPDOWN_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect,
                               CWnd* pParentWnd, UINT nID)
{
    afxwin_detail::EnsureCommonControls(ICC_UPDOWN_CLASS);
    return CWnd::CreateEx(dwExStyle, UPDOWN_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

// nAccel is the number of entries in pAccel, which should be sorted by ascending nSec.
BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel)
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, UDM_SETACCEL, static_cast<WPARAM>(nAccel),
                                            reinterpret_cast<LPARAM>(pAccel)));
}

UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const
{
    return static_cast<UINT>(::SendMessageW(m_hWnd, UDM_GETACCEL, static_cast<WPARAM>(nAccel),
                                            reinterpret_cast<LPARAM>(pAccel)));
}

// Takes 10 or 16 and returns the previous base, or zero if nBase is invalid.
int CSpinButtonCtrl::SetBase(int nBase)
{
    return static_cast<int>(::SendMessageW(m_hWnd, UDM_SETBASE, static_cast<WPARAM>(nBase), 0));
}

UINT CSpinButtonCtrl::GetBase() const
{
    return static_cast<UINT>(::SendMessageW(m_hWnd, UDM_GETBASE, 0, 0));
}

// Returns the previous buddy window.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    HWND h = pWndBuddy ? pWndBuddy->GetSafeHwnd() : nullptr;
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        ::SendMessageW(m_hWnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(h), 0)));
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessageW(m_hWnd, UDM_GETBUDDY, 0, 0)));
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    // Only the low 16 bits of nPos are sent, so 70000 would arrive as 4464.
    LRESULT r = ::SendMessageW(m_hWnd, UDM_SETPOS, 0, MAKELPARAM(nPos, 0));
    // Casting through short restores the sign: a previous position of 0xFFFB comes back as -5, not
    // 65531.
    return static_cast<short>(LOWORD(r));
}

int CSpinButtonCtrl::GetPos() const
{
    // The high word carries an error flag, not part of the position.
    LRESULT r = ::SendMessageW(m_hWnd, UDM_GETPOS, 0, 0);
    return static_cast<short>(LOWORD(r));
}

// The message wants the upper limit in the low word and the lower in the high word, hence the
// swapped order.
void CSpinButtonCtrl::SetRange(short nLower, short nUpper)
{
    ::SendMessageW(m_hWnd, UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower));
}

DWORD CSpinButtonCtrl::GetRange() const
{
    return static_cast<DWORD>(::SendMessageW(m_hWnd, UDM_GETRANGE, 0, 0));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    // For a range of -10 to 100 the packed value is 0xFFF60064: the high word 0xFFF6 becomes -10
    // and the low word 0x0064 becomes 100.
    DWORD r = GetRange();
    lower = static_cast<short>(HIWORD(r));
    upper = static_cast<short>(LOWORD(r));
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    ::SendMessageW(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    // Zeroed so that the outputs are defined even if the control writes nothing.
    INT lo = 0, hi = 0;
    ::SendMessageW(m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo),
                   reinterpret_cast<LPARAM>(&hi));
    lower = lo;
    upper = hi;
}

// A non-null lpbError receives nonzero when the position could not be read.
int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const
{
    return static_cast<int>(
        ::SendMessageW(m_hWnd, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}

int CSpinButtonCtrl::SetPos32(int nPos)
{
    return static_cast<int>(::SendMessageW(m_hWnd, UDM_SETPOS32, 0, nPos));
}
