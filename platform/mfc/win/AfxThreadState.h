#pragma once
// Per-thread state of the window layer (internal).

#include "afx.h"
#include <commctrl.h>

#include <type_traits>

class CWnd;
class CWinThread;
class CToolTipCtrl;

namespace afxwin_state {

struct ThreadState {
    MSG lastSentMsg{};            // message being handled (for Default)
    CWnd* pWndInit = nullptr;     // object to bind to the next created window
    HHOOK hHookCbt = nullptr;     // creation hook while pWndInit is set
    // Object whose new window is being bound: set while the creation hook
    // runs its PreSubclassWindow (pWndInit is already clear by then, so that
    // a window made inside it is not bound to it).
    CWnd* pWndBinding = nullptr;
    CWinThread* pThread = nullptr;
    HWND hLockoutNotifyWindow = nullptr;  // window whose notifications are ignored
    int nWaitCursorCount = 0;
    HCURSOR hcurWaitCursorRestore = nullptr;
    MSG msgCur{};  // last message pumped on a thread without a CWinThread
    // The frame that commands and message boxes of the moment belong to
    // (CPushRoutingFrame), before the main window.
    CWnd* pRoutingFrame = nullptr;

    // Popup menu being tracked (owner-drawn items are measured from it).
    HWND hTrackingWindow = nullptr;
    HMENU hTrackingMenu = nullptr;

    // The built-in tooltips of CWnd: one control per thread and the tool it
    // holds (the window and hit code last found under the mouse).
    CToolTipCtrl* pToolTip = nullptr;
    const CWnd* pLastHit = nullptr;
    INT_PTR nLastHit = -1;
    TTTOOLINFOW lastInfo{};   // cbSize 0 while no tool is registered
};

// The state is a thread_local object: one with a destructor would run it at
// thread exit after its storage is gone and corrupt the heap. Members that
// own memory live in fiber-local storage instead (see TipText).
static_assert(std::is_trivially_destructible<ThreadState>::value,
              "afxwin_state::ThreadState must stay trivially destructible");

ThreadState& Get();

// Whether a window of this thread is being created through CWnd and has
// not yet been bound to its object: a PreSubclassWindow that sees TRUE runs
// inside that creation, not for a window being subclassed.
inline bool WindowBeingCreated()
{
    const ThreadState& ts = Get();
    return ts.pWndInit != nullptr || ts.pWndBinding != nullptr;
}

// This thread's tip text when it is longer than the notification's buffer:
// the tooltip control reads it after the handler returned.
CString& TipText();

// Window property holding a subclassed window's own procedure, so a message
// that arrives after the object let go still reaches it.
constexpr wchar_t kSuperProcProp[] = L"Ardmoor.AfxSuperProc";

// Message last taken from the queue by AfxPumpMessage on this thread.
MSG& PumpMsg();

// Frees this thread's temporary wrapper objects (windows, GDI, menus, ...).
void DeleteTempMaps();

}  // namespace afxwin_state

// Creates a dialog window from a template with pWnd bound to it before the
// first message (CWnd.cpp). FALSE when no window was made.
BOOL AFXAPI AfxCreateBoundDialog(CWnd* pWnd, HINSTANCE hInst, LPCDLGTEMPLATE lpTemplate,
                                 HWND hWndParent, HWND* phWnd);
