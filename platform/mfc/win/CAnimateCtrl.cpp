/*
 * Drives the animation common control by turning playback calls into ACM_* messages sent to
 * m_hWnd. The window has to be created first, then a clip opened, before Play or Seek has frames
 * to show.
 */
#include "CAnimateCtrl.h"

#include "AfxControlHelpers.h"

IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

CAnimateCtrl::CAnimateCtrl() = default;
CAnimateCtrl::~CAnimateCtrl() = default;

BOOL CAnimateCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The window class must be registered before the window is created, or creation fails.
    afxwin_detail::EnsureCommonControls(ICC_ANIMATE_CLASS);
    return CWnd::Create(ANIMATE_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CAnimateCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                            UINT nID)
{
    afxwin_detail::EnsureCommonControls(ICC_ANIMATE_CLASS);
    return CWnd::CreateEx(dwExStyle, ANIMATE_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CAnimateCtrl::Open(LPCTSTR lpszFileName)
{
    return static_cast<BOOL>(
        ::SendMessageW(m_hWnd, ACM_OPENW, 0, reinterpret_cast<LPARAM>(lpszFileName)));
}

BOOL CAnimateCtrl::Open(UINT nID)
{
    // The module found here travels in WPARAM, telling the control where to look up the id in
    // LPARAM.
    HINSTANCE hInst = afxwin_detail::FindResourceModule(MAKEINTRESOURCEW(nID), L"AVI");
    return static_cast<BOOL>(::SendMessageW(m_hWnd, ACM_OPENW, reinterpret_cast<WPARAM>(hInst),
                                            reinterpret_cast<LPARAM>(MAKEINTRESOURCEW(nID))));
}

BOOL CAnimateCtrl::Play(UINT nFrom, UINT nTo, UINT nRep)
{
    // Both frame numbers share one LPARAM, 16 bits each, so nTo = (UINT)-1 arrives as 0xFFFF, the
    // last frame.
    return static_cast<BOOL>(::SendMessageW(m_hWnd, ACM_PLAY, nRep, MAKELPARAM(nFrom, nTo)));
}

BOOL CAnimateCtrl::Stop()
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, ACM_STOP, 0, 0));
}

BOOL CAnimateCtrl::Close()
{
    // Opening a null name unloads the current clip.
    return static_cast<BOOL>(::SendMessageW(m_hWnd, ACM_OPENW, 0, 0));
}

BOOL CAnimateCtrl::Seek(UINT nTo)
{
    // A one-frame range played once leaves that frame showing: Seek(5) plays 5 to 5.
    return Play(nTo, nTo, 1);
}

BOOL CAnimateCtrl::IsPlaying() const
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, ACM_ISPLAYING, 0, 0));
}
