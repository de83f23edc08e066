#pragma once
// Fails the creation of every shadow window made on this thread while it
// lives: the window is refused at WM_CREATE, after its object was bound, so
// the shadow's frame deletes itself as its window goes - as it does when the
// system refuses the window.

#include <afxwin.h>

#include "CZaraShadowWnd.h"

class CShadowRefusal {
public:
    CShadowRefusal()
    {
        s_nRefused = 0;
        s_hHook = ::SetWindowsHookExW(WH_CBT, &CbtProc, nullptr, ::GetCurrentThreadId());
    }
    ~CShadowRefusal() { ::UnhookWindowsHookEx(s_hHook); }
    CShadowRefusal(const CShadowRefusal&) = delete;
    CShadowRefusal& operator=(const CShadowRefusal&) = delete;

    // Shadow windows refused since the guard was made.
    static int Refused() { return s_nRefused; }

private:
    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam)
    {
        const HWND hWnd = reinterpret_cast<HWND>(wParam);
        if (code == HCBT_CREATEWND && dynamic_cast<CZaraShadowWnd*>(CWnd::FromHandlePermanent(hWnd)) != nullptr) {
            s_pfnOld = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RefuseProc)));
        }
        return ::CallNextHookEx(s_hHook, code, wParam, lParam);
    }
    static LRESULT CALLBACK RefuseProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_CREATE) {
            ++s_nRefused;
            return -1;
        }
        return ::CallWindowProcW(s_pfnOld, hWnd, message, wParam, lParam);
    }

    static inline int s_nRefused = 0;
    static inline HHOOK s_hHook = nullptr;
    static inline WNDPROC s_pfnOld = nullptr;
};
