/*
 * Binds C++ window objects to system windows and turns the messages of those windows into calls on
 * the objects. A window joins its object through the creation hook or through SubclassWindow, and
 * both leave AfxWndProc as its window procedure. From there a message goes to AfxCallWndProc,
 * WindowProc and OnWndMsg, which looks in the message maps; what nobody handles ends in
 * DefWindowProc and the replaced procedure. The binding ends at WM_NCDESTROY, after which
 * PostNcDestroy may delete the object. The thread state carries the object awaiting its window,
 * the message being handled and the window whose notifications are locked out, so nested users
 * save and restore them.
 */
#include "CWnd.h"
#include "CCmdUI.h"
#include "CWinApp.h"
#include "CDataExchange.h"
#include "CDC.h"
#include "CFont.h"
#include "CMenu.h"
#include "CRgn.h"
#include "CBitmap.h"
#include "AfxHandleMaps.h"
#include "AfxThreadState.h"
#include "CDialog.h"

#include <unordered_map>
#include <vector>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace afxwnd_detail {

// Window property that holds the replaced procedure. It stays with the window, so AfxWndProc can
// still forward messages when no object is bound any more.
const wchar_t* const kSuperProp = afxwin_state::kSuperProcProp;

// A function-local static, so the map is built on first use and does not depend on the order in
// which static objects are initialized.
afxwin_detail::PermanentHandleMap<CWnd>& PermanentMap()
{
    static afxwin_detail::PermanentHandleMap<CWnd> map;
    return map;
}

// Tells the temporary map how to make and discard wrappers. Such a wrapper borrows the handle, so
// Forget clears it first and the destructor finds no window to deal with.
struct WndTraits {
    static const void* HandleOf(CWnd* p) { return p->m_hWnd; }
    static CWnd* Make(const void* h)
    {
        CWnd* p = new CWnd;
        p->m_hWnd = (HWND)h;
        return p;
    }
    static void Forget(CWnd* p)
    {
        p->m_hWnd = nullptr;
        delete p;
    }
};

afxwin_detail::TempHandleMap<CWnd, WndTraits>& TempMap()
{
    return afxwin_detail::ThreadTempMap<afxwin_detail::TempHandleMap<CWnd, WndTraits>>();
}

// Records whether a window class is an input-method window, which the system
// may create on the thread before the window we are creating.
bool IsImeWindow(HWND hWnd)
{
    // A class name too long for the buffer arrives truncated to 31 characters, which is still
    // longer than either name compared below, so it cannot match by accident.
    wchar_t name[32];
    if (!::GetClassNameW(hWnd, name, 32))
        return false;
    return lstrcmpiW(name, L"IME") == 0 || lstrcmpiW(name, L"MSCTFIME UI") == 0;
}

}  // namespace afxwnd_detail

using namespace afxwnd_detail;

// Binds the object being created to its window at HCBT_CREATEWND, before the
// window receives any message.
class CWndCreationHook {
public:
    // Remembers the pending object and hook of an outer creation, because creating one window can
    // lead to creating another on the same thread. The hook covers the current thread only.
    explicit CWndCreationHook(CWnd* pWnd)
    {
        afxwin_state::ThreadState& ts = afxwin_state::Get();
        m_pOldInit = ts.pWndInit;
        m_hOldHook = ts.hHookCbt;
        ts.pWndInit = pWnd;
        ts.hHookCbt = ::SetWindowsHookExW(WH_CBT, &CbtProc, nullptr, ::GetCurrentThreadId());
    }
    // TRUE when the hook bound the object.
    BOOL End()
    {
        afxwin_state::ThreadState& ts = afxwin_state::Get();
        // CbtProc clears pWndInit at the moment it binds, so a pointer still set here means that
        // no window reached the object.
        BOOL bBound = ts.pWndInit == nullptr;
        if (ts.hHookCbt)
            ::UnhookWindowsHookEx(ts.hHookCbt);
        ts.hHookCbt = m_hOldHook;
        ts.pWndInit = m_pOldInit;
        m_bEnded = true;
        return bBound;
    }
    // Covers the paths that leave the scope without calling End, so the hook and the thread state
    // are put back exactly once.
    ~CWndCreationHook()
    {
        if (!m_bEnded)
            End();
    }

    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam)
    {
        afxwin_state::ThreadState& ts = afxwin_state::Get();
        if (code == HCBT_CREATEWND && ts.pWndInit && !IsImeWindow((HWND)wParam)) {
            CWnd* pWnd = ts.pWndInit;
            // Cleared before anything else runs, so that windows created while this one is being
            // set up, such as its children, are not bound to the same object.
            ts.pWndInit = nullptr;
            HWND hWnd = (HWND)wParam;
            pWnd->AttachTo(hWnd);
            CWnd* pOldBinding = ts.pWndBinding;
            ts.pWndBinding = pWnd;
            // The object already has its handle here, but the window still runs its old procedure.
            // pWndBinding names the object for the length of this call and is then restored for an
            // outer binding.
            pWnd->PreSubclassWindow();
            ts.pWndBinding = pOldBinding;
            WNDPROC pfnOld = (WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC);
            // A window whose class already uses AfxWndProc has nothing to replace. m_pfnSuper then
            // stays null and default processing falls through to the system's DefWindowProcW.
            if (pfnOld != &AfxWndProc) {
                ::SetPropW(hWnd, kSuperProp, (HANDLE)pfnOld);
                ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
                pWnd->m_pfnSuper = pfnOld;
            }
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

private:
    CWnd* m_pOldInit;
    HHOOK m_hOldHook;
    bool m_bEnded = false;
};

// ---------------------------------------------------------------------------
// Window procedure

WNDPROC AFXAPI AfxGetAfxWndProc() { return &AfxWndProc; }

// Entry point for messages from the system. It answers the identity query before any lookup, then
// passes the message to the bound object, or past it when there is none.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_QUERYAFXWNDPROC)
        return 1;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Both handles are brought to one form first, since the same window may be written with
    // different upper bits.
    if (!pWnd || afxwin_detail::Handle32::Canonical(pWnd->m_hWnd) != afxwin_detail::Handle32::Canonical(hWnd)) {
        // The object has let go: the window's own procedure answers.
        WNDPROC pfnSuper = (WNDPROC)::GetPropW(hWnd, kSuperProp);
        // Without the comparison with AfxWndProc, a property naming this very procedure would make
        // it call itself without end.
        if (pfnSuper && pfnSuper != &AfxWndProc)
            return ::CallWindowProcW(pfnSuper, hWnd, nMsg, wParam, lParam);
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

// Runs one message through the object. The message is recorded for Default, GetCurrentMessage and
// the child notification calls; the previous record is kept on the stack, so a message sent from
// inside a handler does not disturb the outer one.
LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    afxwin_state::ThreadState& ts = afxwin_state::Get();
    MSG oldMsg = ts.lastSentMsg;
    ts.lastSentMsg.hwnd = hWnd;
    ts.lastSentMsg.message = nMsg;
    ts.lastSentMsg.wParam = wParam;
    ts.lastSentMsg.lParam = lParam;
    LRESULT lResult = 0;
    // Exceptions are stopped here, because the caller may be the window system, through which a
    // C++ exception must not unwind.
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        lResult = AfxProcessWndProcException(e, &ts.lastSentMsg);
        e->Delete();
    } catch (...) {
        lResult = AfxProcessWndProcException(nullptr, &ts.lastSentMsg);
    }
    // The handler may have deleted the object by now, so pWnd is only compared with what the map
    // holds and not dereferenced until the two agree.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        // A handler of WM_NCDESTROY that did not reach CWnd::OnNcDestroy (or
        // threw): let go of the window all the same.
        WNDPROC pfnSuper = (WNDPROC)::GetPropW(hWnd, kSuperProp);
        // The old procedure is put back only while AfxWndProc is still the installed one; a
        // procedure that someone placed on top later is left in place.
        if (pfnSuper && (WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) == &AfxWndProc)
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)pfnSuper);
        ::RemovePropW(hWnd, kSuperProp);
        pWnd->Detach();
        // Comes last among the uses of pWnd, since an override of PostNcDestroy may delete the
        // object.
        pWnd->PostNcDestroy();
    }
    ts.lastSentMsg = oldMsg;
    return lResult;
}

// ---------------------------------------------------------------------------
// Construction, handle maps

CWnd::CWnd()
    : m_hWnd(nullptr), m_hWndOwner(nullptr), m_nFlags(0), m_pfnSuper(nullptr), m_nModalResult(0),
      m_bEnableActiveAccessibility(FALSE), m_pStdObject(nullptr), m_pProxy(nullptr)
{
}

// Stores the handle without entering it in the permanent map. The destructor therefore does not
// treat the window as its own, which suits the wndTop family, whose handles are placement values
// and not windows.
CWnd::CWnd(HWND hWnd) : CWnd() { m_hWnd = hWnd; }

// Only an object found in the permanent map destroys its window; wrappers that merely hold a
// handle leave the window alone. Virtual calls reach no override of a derived class by now, so a
// class that wants to see its own destroy messages must call DestroyWindow before this point.
CWnd::~CWnd()
{
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        if (::GetWindowThreadProcessId(m_hWnd, nullptr) == ::GetCurrentThreadId()) {
            DestroyWindow();
        } else {
            // Another thread's window cannot be destroyed from here; unhook it
            // so no message reaches this object any more.
            if (m_pfnSuper && (WNDPROC)::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == &AfxWndProc)
                ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
        }
    }
    // Normally WM_NCDESTROY has already detached the object. This catches what is left, such as a
    // window of another thread, so that the map does not keep a dangling pointer.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        Detach();
    ReleaseAccessibility();
}

HWND CWnd::GetSafeHwnd() const
{
    // Called through null pointers by long-standing convention; the empty
    // asm keeps the compiler from assuming `this` is set.
    const CWnd* self = this;
    __asm__("" : "+r"(self));
    return self ? self->m_hWnd : nullptr;
}

// Returns the bound object if there is one, otherwise a temporary wrapper. A wrapper is good for
// immediate use only and must not be stored, since DeleteTempMap clears the temporary map.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (CWnd* p = FromHandlePermanent(hWnd))
        return p;
    return TempMap().Get(hWnd);
}

// Unlike FromHandle, this makes no wrapper: null means that no object is bound to the window.
CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    return PermanentMap().Find(hWnd);
}

void PASCAL CWnd::DeleteTempMap() { TempMap().Clear(); }

void CWnd::AttachTo(HWND hWnd)
{
    // Kept sign-extended, as Windows hands window handles out.
    m_hWnd = (HWND)afxwin_detail::Handle32::Canonical(hWnd);
    PermanentMap().Add(hWnd, this);
}

// The handle is returned so that the caller can go on using the window, which this call does not
// destroy.
HWND CWnd::DetachFrom()
{
    HWND hWnd = m_hWnd;
    if (hWnd)
        PermanentMap().Remove(hWnd, this);
    m_hWnd = nullptr;
    return hWnd;
}

// Keeps the pairing one to one: it refuses a null handle, an object that already has a window and
// a window that already has an object. It does not replace the window procedure, so by itself it
// brings the object no messages.
BOOL CWnd::Attach(HWND hWndNew)
{
    if (m_hWnd || !hWndNew || FromHandlePermanent(hWndNew))
        return FALSE;
    AttachTo(hWndNew);
    return TRUE;
}

HWND CWnd::Detach() { return DetachFrom(); }

// Called on both the creation and the subclassing path, with m_hWnd set but the window procedure
// not yet replaced. Messages sent to the window from an override can thus still go to the old
// procedure.
void CWnd::PreSubclassWindow() {}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC pfnOld = (WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC);
    // The property is written before the procedure changes, so AfxWndProc has a fallback from its
    // first message on. If AfxWndProc is already installed there is nothing to save.
    if (pfnOld != &AfxWndProc) {
        ::SetPropW(hWnd, kSuperProp, (HANDLE)pfnOld);
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
        m_pfnSuper = pfnOld;
    }
    return TRUE;
}

// Returns FALSE when the parent has no control with this id, as well as when SubclassWindow
// refuses.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), (int)nID);
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

// Undoes SubclassWindow and lets the window live on under its own procedure. Returns the handle,
// or null if there was no window.
HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    // Null when the window's class uses AfxWndProc itself. The procedure then stays, and later
    // messages take the path for windows without an object.
    if (m_pfnSuper) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
        ::RemovePropW(m_hWnd, kSuperProp);
        m_pfnSuper = nullptr;
    }
    return Detach();
}

WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

// ---------------------------------------------------------------------------
// Creation

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Without a class name the default class is registered on demand and used. Returning FALSE
    // makes CreateEx give up before any window exists.
    if (!cs.lpszClass) {
        if (!AfxEndDeferRegisterClass(AFX_WND_REG))
            return FALSE;
        cs.lpszClass = AFX_WND_CLASS_NAME;
    }
    return TRUE;
}


// Creates a child window: WS_CHILD is added whatever the caller passes. The id travels in the menu
// argument, which the system reads as the control id for child windows. The rectangle becomes
// position and size, so (10, 20, 110, 70) gives x 10, y 20, width 100 and height 50.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD,
                    rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, (LPVOID)pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                    DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                    LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left,
                    rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, lpParam);
}

// The creation form the others end in. The arguments are gathered in cs so that PreCreateWindow
// can change them; from there on only cs counts.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                    DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                    HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;  // already has a window
    CREATESTRUCTW cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // Called although no window was made, so that an object that deletes itself in
        // PostNcDestroy is also released on failure. The object may be gone afterwards, so nothing
        // but the return follows.
        PostNcDestroy();
        return FALSE;
    }
    CWndCreationHook hook(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style,
                                  cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu,
                                  cs.hInstance, cs.lpCreateParams);
    // End must run before the result is judged, because it removes the hook and tells whether the
    // object was bound.
    if (!hook.End()) {
        // Failed before the first message: no WM_NCDESTROY will clean up.
        PostNcDestroy();
        return FALSE;
    }
    // A null handle here means that the window was bound and then refused, for instance by
    // WM_CREATE returning -1. WM_NCDESTROY has then already detached the object, so PostNcDestroy
    // is not called a second time.
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    // Handle and binding are read beforehand, because the object may delete itself while the
    // window is being destroyed. Members are touched afterwards only if it was not bound.
    HWND hWnd = m_hWnd;
    BOOL bPermanent = FromHandlePermanent(hWnd) == this;
    BOOL bResult = ::DestroyWindow(hWnd);
    // A bound object was detached by WM_NCDESTROY (and may be gone);
    // anything else only forgets the handle.
    if (!bPermanent && bResult)
        m_hWnd = nullptr;
    return bResult;
}

// The last call an object gets from its window, made after it is detached, and also made when
// creation fails early. Classes allocated on the heap can override it to delete themselves.
void CWnd::PostNcDestroy() {}

// ---------------------------------------------------------------------------
// Message processing

const MSG* PASCAL CWnd::GetCurrentMessage()
{
    afxwin_state::ThreadState& ts = afxwin_state::Get();
    // AfxCallWndProc records neither time nor position, so both are filled in only when somebody
    // asks. The pointer refers to the thread's record, whose contents change with the next
    // message.
    ts.lastSentMsg.time = ::GetMessageTime();
    DWORD pos = ::GetMessagePos();
    // The cast to short keeps the sign of coordinates left of or above the primary monitor: 0xFFF6
    // becomes -10, not 65526.
    ts.lastSentMsg.pt.x = (short)LOWORD(pos);
    ts.lastSentMsg.pt.y = (short)HIWORD(pos);
    return &ts.lastSentMsg;
}

// The map search comes first; FALSE from OnWndMsg means unhandled and leads to default processing.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, nMsg, wParam, lParam);
    // CWnd's own GetSuperWndProcAddr points at the member just found null, so this step matters
    // only to a class that supplies a different address.
    WNDPROC* ppfn = GetSuperWndProcAddr();
    if (ppfn && *ppfn)
        return ::CallWindowProcW(*ppfn, m_hWnd, nMsg, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, nMsg, wParam, lParam);
}

// Repeats the message as it arrived, from the thread's record. Changes a handler made to its own
// parameters are not passed on; for that it has to call DefWindowProc itself.
LRESULT CWnd::Default()
{
    const MSG& msg = afxwin_state::Get().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

namespace afxwnd_detail {

// Entry for a window message (not a command or notification) in a map chain.
const AFX_MSGMAP_ENTRY* SearchMessageEntry(const AFX_MSGMAP* pMap, UINT message)
{
    // The walk goes from the derived class to its bases, so the entry of the most derived class
    // wins. A null pfn ends each table.
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p && p->pfn; ++p) {
            // A registered message gets its number at run time, so the entry holds the address of
            // a variable. Zero means not registered yet and must not match WM_NULL.
            if (p->pnRegMsg) {
                if (*p->pnRegMsg == message && message != 0)
                    return p;
            } else if (p->nMessage == message && p->nCode == 0 && p->nID == 0 &&
                       p->nLastID == 0) {
                return p;
            }
        }
    }
    return nullptr;
}

// Maps are constant, so answers can be remembered; a small table per thread
// (trivially destructible, see ThreadTempMap) spares the search up the chain.
struct MessageCacheSlot {
    const AFX_MSGMAP* pMap;
    UINT message;
    const AFX_MSGMAP_ENTRY* pEntry;
};
// Starts out zeroed, and needs no lock because each thread has its own table.
thread_local MessageCacheSlot t_messageCache[512];

const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT message)
{
    // The variable behind a registered message may be filled in after the first search, so
    // remembering a miss could hide the handler for good.
    if (message >= 0xC000)
        return SearchMessageEntry(pMap, message);  // registered ids may be compared late
    // The shift drops address bits that barely differ between maps, and the mask keeps the slot
    // within 0 to 511. For a map at 0x1000 and message 1 the parts are 0x100 and, in the low nine
    // bits, 0x1B1, which gives slot 0xB1 or 177.
    size_t nSlot = (((size_t)pMap >> 4) ^ (message * 2654435761u)) & 511;
    MessageCacheSlot& slot = t_messageCache[nSlot];
    if (slot.pMap == pMap && slot.message == message && pMap)
        return slot.pEntry;
    const AFX_MSGMAP_ENTRY* pEntry = SearchMessageEntry(pMap, message);
    // Misses are stored as well, as a null entry, since many messages have no handler. Two pairs
    // that share a slot simply replace each other, because the test above compares both map and
    // message.
    slot = {pMap, message, pEntry};
    return pEntry;
}

}  // namespace afxwnd_detail

const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT message)
{
    return FindMessageEntry(pMap, message);
}

// TRUE means handled, with the result in *pResult if the caller gave a place for it. FALSE sends
// the message on to default processing.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        if (!pNMHDR || !pNMHDR->hwndFrom || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
    } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        // The separate colour messages share a single WM_CTLCOLOR handler, which receives the
        // control, its device context and the kind of control in one structure.
        const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), WM_CTLCOLOR);
        if (!pEntry)
            return FALSE;
        // The kind is the distance from the first message of the range: WM_CTLCOLORMSGBOX gives 0,
        // WM_CTLCOLOREDIT gives 1 and WM_CTLCOLORSTATIC gives 6.
        AFX_CTLCOLOR ctl = {(HWND)lParam, (HDC)wParam, message - WM_CTLCOLORMSGBOX};
        AFX_MSG_CALL call = {this, WM_CTLCOLOR, wParam, (LPARAM)&ctl, 0, 0, nullptr, 0};
        if (!pEntry->pfn(call))
            return FALSE;
        lResult = call.lResult;
    } else {
        const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), message);
        if (!pEntry) {
            if (message == WM_GETOBJECT && m_bEnableActiveAccessibility) {
                lResult = OnGetObject(wParam, lParam);
                if (pResult)
                    *pResult = lResult;
                return TRUE;
            }
            return FALSE;
        }
        AFX_MSG_CALL call = {this, message, wParam, lParam, 0, 0, nullptr, 0};
        // An entry can be found and still decline: FALSE from its function lets the message go on
        // as if there were no handler.
        if (!pEntry->pfn(call))
            return FALSE;
        lResult = call.lResult;
    }
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

namespace afxwnd_detail {

// Records whether the update handlers enable a command.
class CTestCmdUI : public CCmdUI {
public:
    // Starts as TRUE, so a command without an update handler counts as enabled.
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    // There is no menu item or control behind this object, so the other changes an update handler
    // makes are dropped.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};

}  // namespace afxwnd_detail

// Splits commands by origin. Without a control handle the command comes from a menu or an
// accelerator, otherwise it is a notification from a control, whose code is in the high word of
// wParam.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (!hWndCtrl) {
        // Menu item or accelerator: a disabled command is not carried out.
        if (nID == 0)
            return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        // Runs the update handlers as a question first. An accelerator can arrive while its menu
        // item would be greyed, so the state is worked out now and not taken from the menu.
        OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        nCode = CN_COMMAND;
    } else {
        // UpdateData of this window is under way. The change came from the program and not from
        // the user, so the notification counts as handled and goes no further.
        if (afxwin_state::Get().hLockoutNotifyWindow == m_hWnd)
            return TRUE;
        // The control's own object may handle the notification first; the parent sees it only if
        // the child declines.
        CWnd* pChild = FromHandlePermanent(hWndCtrl);
        if (pChild && pChild != this && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
        // Tested only after the child was asked, so a control with id 0 can still handle its own
        // notifications although no command can be routed for it.
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    HWND hWndCtrl = pNMHDR->hwndFrom;
    // The id is asked of the window itself and not taken from the header's idFrom.
    UINT nID = (UINT)::GetDlgCtrlID(hWndCtrl);
    int nCode = (int)pNMHDR->code;
    if (afxwin_state::Get().hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    CWnd* pChild = FromHandlePermanent(hWndCtrl);
    if (pChild && pChild != this && pChild->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify = {pResult, pNMHDR};
    // Code and message share one integer so that the map search can tell notifications from
    // commands. NM_CLICK, which is -2, gives 0xFFFE in the low word and 0x4E in the high word,
    // together 0x004EFFFE.
    return OnCmdMsg(nID, MAKELONG(nCode, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Hands a notification meant for the parent to the child that caused it. WM_REFLECT_BASE is added
// to the message, so the child's map can tell it from a message of the same kind sent by the
// child's own children. FALSE leaves it to the parent.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        int nCode = HIWORD(wParam);
        // The qualified call skips overrides of OnCmdMsg, so a reflected notification is not
        // routed on to other targets. The id is 0 because the child is already known.
        if (CCmdTarget::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        AFX_NOTIFY notify = {pResult, pNMHDR};
        return CCmdTarget::OnCmdMsg(0, MAKELONG((int)pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY),
                                    &notify, nullptr);
    }
    default:
        break;
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        AFX_CTLCOLOR ctl = {(HWND)lParam, (HDC)wParam, message - WM_CTLCOLORMSGBOX};
        // The device context and the control travel inside the structure, so wParam is unused.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, (LPARAM)&ctl, pResult);
    }
    return FALSE;
}

// Takes the message from the thread's record, so it is meaningful only while the parent is still
// handling that message.
BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG& msg = afxwin_state::Get().lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // Only a bound object can have handlers of its own, so no wrapper is made for other children.
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    if (!pWnd)
        return FALSE;
    return pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    // Tooltips see the mouse and keys; the message itself goes on.
    FilterToolTipMessage(pMsg);
    return FALSE;
}

// Offers a message to its target window and then to the parents above it until one takes it. For a
// popup ::GetParent returns the owner, so the walk can pass from a dialog to its frame.
BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // Tested after the call, so the stop window itself is still asked. With a null stop window
        // the walk runs to the top.
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// Only keyboard and mouse messages are offered to the dialog manager; TRUE means that it has
// processed the message, which must then not be dispatched again.
BOOL CWnd::PreTranslateInput(LPMSG lpMsg)
{
    if ((lpMsg->message < WM_KEYFIRST || lpMsg->message > WM_KEYLAST) &&
        (lpMsg->message < WM_MOUSEFIRST || lpMsg->message > WM_MOUSELAST))
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, lpMsg);
}

// ---------------------------------------------------------------------------
// Modal loop

int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // Showing is put off until the queue first runs empty, so that the window appears with its
    // initial work done. A window that is already visible needs none of this.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    MSG msg;
    for (;;) {
        // Idle phase: it lasts while no message waits and somebody still wants idle time. The peek
        // leaves the message in the queue for the pump below.
        while (bIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // Sent only at the start of an idle phase, while the count is still 0, so the parent
            // is not told again at each round.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent && lIdleCount == 0)
                ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)m_hWnd);
            // A nonzero answer to WM_KICKIDLE asks for another round with the count one higher;
            // zero ends the phase. With MLF_NOKICKIDLE the message is not sent at all.
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
            // The idle messages may have led to EndModalLoop. Without this test the loop would go
            // on to wait for another message.
            if (!ContinueModal())
                goto ExitModal;
        }
        do {
            if (!ContinueModal())
                goto ExitModal;
            // A false result means WM_QUIT. It is posted again, since this loop has consumed it
            // and the outer loops must end too; the caller gets -1 in place of the modal result.
            if (!AfxPumpMessage()) {
                AfxPostQuitMessage(0);
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            const MSG& cur = afxwin_state::PumpMsg();
            if (bShowIdle && (cur.message == 0x118 || cur.message == WM_SYSKEYDOWN)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            if (!ContinueModal())
                goto ExitModal;
            // Messages that do not count for idle work leave the idle state alone; the others
            // start a new phase from count 0.
            if (AfxIsIdleMessage(const_cast<MSG*>(&cur))) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
ExitModal:
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int nResult)
{
    // The result is stored before the flag is cleared, because the loop returns it as soon as it
    // sees the flag gone.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // The loop may be waiting for a message; this empty one wakes it so that it looks at the
        // flag.
        PostMessage(WM_NULL);
    }
}

// ---------------------------------------------------------------------------
// Data exchange and command UI of children

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    afxwin_state::ThreadState& ts = afxwin_state::Get();
    // Saved because the call can be nested inside the exchange of another window, whose lockout
    // must be in force again afterwards.
    HWND hOldLockout = ts.hLockoutNotifyWindow;
    ts.hLockoutNotifyWindow = m_hWnd;  // no notifications while controls are set
    BOOL bOK = FALSE;
    try {
        // Moves data between controls and members in the direction set by bSaveAndValidate. A
        // failed check leaves by exception, so the fields after it are not processed and the
        // result is FALSE.
        DoDataExchange(&dx);
        bOK = TRUE;
    } catch (CUserException* e) {
        e->Delete();  // the user has been told
    }
    ts.hLockoutNotifyWindow = hOldLockout;
    return bOK;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    // One object serves all children in turn; its handle is simply overwritten, so no temporary
    // wrapper is needed per child.
    CWnd wndTemp;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        wndTemp.m_hWnd = hWndChild;
        state.m_nID = (UINT)::GetDlgCtrlID(hWndChild);
        state.m_pOther = &wndTemp;
        // Controls that update themselves (bars) are asked first.
        CWnd* pChild = FromHandlePermanent(hWndChild);
        // SendChildNotifyLastMsg repeats the recorded message, so it is used only when that really
        // is the idle update and not some other message being handled.
        if (pChild && afxwin_state::Get().lastSentMsg.message == WM_IDLEUPDATECMDUI &&
            pChild->SendChildNotifyLastMsg(nullptr))
            continue;
        // Plain push buttons only, so auto check boxes keep their state.
        BOOL bDisable = bDisableIfNoHndler;
        if (bDisable) {
            UINT nCode = (UINT)::SendMessageW(hWndChild, WM_GETDLGCODE, 0, 0);
            if (nCode & DLGC_BUTTON) {
                // The low four bits of a button's style hold its type. The types listed keep their
                // state when no handler exists, and controls that are not buttons are never
                // disabled for that reason.
                DWORD dwStyle = (DWORD)::GetWindowLongW(hWndChild, GWL_STYLE) & 0x0F;
                if (dwStyle == BS_AUTOCHECKBOX || dwStyle == BS_AUTO3STATE ||
                    dwStyle == BS_GROUPBOX || dwStyle == BS_AUTORADIOBUTTON)
                    bDisable = FALSE;
            } else {
                bDisable = FALSE;
            }
        }
        state.DoUpdate(pTarget, bDisable);
    }
    // The handle was only borrowed, so it is dropped before the destructor runs.
    wndTemp.m_hWnd = nullptr;
}

// ---------------------------------------------------------------------------
// Relatives

BOOL CWnd::IsFrameWnd() const { return FALSE; }

// The search starts at the parent, so a frame is not reported as its own parent frame.
CFrameWnd* CWnd::GetParentFrame() const
{
    if (!m_hWnd)
        return nullptr;
    for (CWnd* pParent = GetParent(); pParent; pParent = pParent->GetParent()) {
        if (pParent->IsFrameWnd())
            return reinterpret_cast<CFrameWnd*>(pParent);  // CFrameWnd derives from CWnd alone
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (!m_hWnd)
        return nullptr;
    // Unlike GetParentFrame, a frame counts itself here. The loop then climbs until no further
    // frame is found above.
    CWnd* pFrame = IsFrameWnd() ? const_cast<CWnd*>(this)
                                : reinterpret_cast<CWnd*>(GetParentFrame());
    while (pFrame) {
        CWnd* pNext = reinterpret_cast<CWnd*>(pFrame->GetParentFrame());
        if (!pNext)
            break;
        pFrame = pNext;
    }
    return reinterpret_cast<CFrameWnd*>(pFrame);
}

namespace afxwnd_detail {

// Parent of a child window, owner of any other.
HWND ParentOwner(HWND hWnd)
{
    if (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

}  // namespace afxwnd_detail

// Follows both parents and owners to the end. For a button in a dialog owned by a main frame this
// gives the frame, while GetParentOwner gives the dialog and GetTopLevelOwner the button itself,
// because a child window has no owner.
CWnd* CWnd::GetTopLevelParent() const
{
    if (!m_hWnd)
        return nullptr;
    HWND hWnd = m_hWnd, hNext;
    while ((hNext = ParentOwner(hWnd)) != nullptr)
        hWnd = hNext;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (!m_hWnd)
        return nullptr;
    HWND hWnd = m_hWnd, hOwner;
    while ((hOwner = ::GetWindow(hWnd, GW_OWNER)) != nullptr)
        hWnd = hOwner;
    return FromHandle(hWnd);
}

// Climbs only while the window is a child, so it stops at the first window that is not and does
// not go on to that window's owner.
CWnd* CWnd::GetParentOwner() const
{
    if (!m_hWnd)
        return nullptr;
    HWND hWnd = m_hWnd, hParent;
    while ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) && (hParent = ::GetParent(hWnd)) != nullptr)
        hWnd = hParent;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd())); }

CWnd* CWnd::GetOwner() const
{
    if (m_hWndOwner != nullptr)
        return FromHandle(m_hWndOwner);
    // Children without an explicit owner are owned by their parent.
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    if (!hOwner)
        hOwner = ::GetParent(m_hWnd);
    return FromHandle(hOwner);
}

// Passing null removes the explicit owner, and GetOwner falls back to the system's owner or
// parent.
void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    // A child's owner in the window system is its parent; setting it
    // there would re-parent the child.
    m_hWndOwner = pOwnerWnd->GetSafeHwnd();
}

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, pWnd->GetSafeHwnd()); }

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    return GetDescendantWindow(m_hWnd, nID, bOnlyPerm);
}

namespace afxwnd_detail {

// The windows under a window, read in one pass: each window's children in
// Z order. Asking the system window by window costs a server round trip
// per question under Wine; one enumeration asks once per window.
class DescendantTree {
public:
    explicit DescendantTree(HWND hWndRoot)
    {
        ::EnumChildWindows(hWndRoot, &DescendantTree::Collect, reinterpret_cast<LPARAM>(this));
    }
    const std::vector<HWND>* ChildrenOf(HWND hWnd) const
    {
        const auto it = m_children.find(hWnd);
        return it != m_children.end() ? &it->second : nullptr;
    }

private:
    static BOOL CALLBACK Collect(HWND hWnd, LPARAM lParam)
    {
        auto* pTree = reinterpret_cast<DescendantTree*>(lParam);
        // The enumeration delivers all levels in one stream, so each window is filed under its
        // real parent. GA_PARENT is used because ::GetParent could return an owner instead.
        pTree->m_children[::GetAncestor(hWnd, GA_PARENT)].push_back(hWnd);
        return TRUE;
    }
    std::unordered_map<HWND, std::vector<HWND>> m_children;
};

CWnd* WindowObject(HWND hWnd, BOOL bOnlyPerm)
{
    return bOnlyPerm ? CWnd::FromHandlePermanent(hWnd) : CWnd::FromHandle(hWnd);
}

// The search order: the first child with the id (GetDlgItem's), a deeper
// match inside it first; then every child's subtree in Z order.
CWnd* FindDescendant(const DescendantTree& tree, HWND hWnd, int nID, BOOL bOnlyPerm)
{
    const std::vector<HWND>* pChildren = tree.ChildrenOf(hWnd);
    if (pChildren == nullptr)
        return nullptr;
    for (HWND hWndChild : *pChildren) {
        if (::GetWindowLongPtrW(hWndChild, GWLP_ID) != nID)
            continue;
        // A match inside wins over the child itself: if a panel with id 5 holds an edit control
        // with id 5, the edit control is returned.
        if (tree.ChildrenOf(hWndChild) != nullptr) {
            if (CWnd* pWnd = FindDescendant(tree, hWndChild, nID, bOnlyPerm))
                return pWnd;
        }
        // Null when only bound objects are wanted and this window has none; the search then goes
        // on through the subtrees.
        if (CWnd* pWnd = WindowObject(hWndChild, bOnlyPerm))
            return pWnd;
        // Only the first child with the id is considered here, as GetDlgItem would do. Later ones
        // with the same id are not returned at this level.
        break;
    }
    for (HWND hWndChild : *pChildren) {
        if (CWnd* pWnd = FindDescendant(tree, hWndChild, nID, bOnlyPerm))
            return pWnd;
    }
    return nullptr;
}

}  // namespace afxwnd_detail

CWnd* PASCAL CWnd::GetDescendantWindow(HWND hWnd, int nID, BOOL bOnlyPerm)
{
    // A direct child without children of its own answers at once.
    const HWND hWndChild = ::GetDlgItem(hWnd, nID);
    // A child that has children must take the long way, since a match inside it comes first. The
    // shortcut spares the enumeration in the plain case.
    if (hWndChild != nullptr && ::GetTopWindow(hWndChild) == nullptr) {
        if (CWnd* pWnd = afxwnd_detail::WindowObject(hWndChild, bOnlyPerm))
            return pWnd;
    }
    const afxwnd_detail::DescendantTree tree(hWnd);
    return afxwnd_detail::FindDescendant(tree, hWnd, nID, bOnlyPerm);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam,
                                    BOOL bDeep, BOOL bOnlyPerm)
{
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void PASCAL CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam,
                                           LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        if (!bOnlyPerm) {
            ::SendMessageW(hWndChild, message, wParam, lParam);
        } else if (CWnd* pWnd = FromHandlePermanent(hWndChild)) {
            // Calls the object directly and not through the system, so the message reaches only
            // bound objects and does not pass through procedures placed on top of AfxWndProc.
            AfxCallWndProc(pWnd, hWndChild, message, wParam, lParam);
        }
        // The message may have made the child destroy itself, so it is checked before its children
        // are visited. Parents receive the message before their children.
        if (bDeep && ::IsWindow(hWndChild) && ::GetTopWindow(hWndChild))
            SendMessageToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

// Finds the window that should own a modal window. If pWndTop is given, it also disables the top
// window of the chain and reports it there, so that the caller can enable it again.
HWND PASCAL CWnd::GetSafeOwner_(HWND hParent, HWND* pWndTop)
{
    HWND hWnd = hParent;
    if (!hWnd) {
        CWnd* pRouting = afxwin_state::Get().pRoutingFrame;
        CWnd* pMain = pRouting != nullptr && ::IsWindow(pRouting->GetSafeHwnd()) ? pRouting : AfxGetMainWnd();
        hWnd = pMain->GetSafeHwnd();
        // A window of another thread never owns (nor is disabled by) a
        // modal window of this one.
        if (hWnd && ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId())
            hWnd = nullptr;
    }
    // A child window cannot be an owner, so the search climbs to the first window that is not a
    // child.
    while (hWnd && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    HWND hWndTop = hWnd;
    // For a popup ::GetParent yields the owner, so this runs through the whole chain. A dialog
    // owned by a frame gives the frame as hWndTop while hWnd stays the dialog.
    for (HWND hWndTemp = hWnd; hWndTemp; hWndTemp = ::GetParent(hWndTemp))
        hWndTop = hWndTemp;
    // Applies only when the owner was chosen here: a popup already open above it becomes the
    // owner, so the new window does not end up behind it.
    if (!hParent && hWnd)
        hWnd = ::GetLastActivePopup(hWnd);
    if (pWndTop) {
        // A window that was already disabled is not reported, otherwise the caller would enable
        // something it had not disabled. The owner itself is left alone too.
        if (hWndTop && ::IsWindowEnabled(hWndTop) && hWndTop != hWnd) {
            *pWndTop = hWndTop;
            ::EnableWindow(hWndTop, FALSE);
        } else {
            *pWndTop = nullptr;
        }
    }
    return hWnd;
}

CWnd* PASCAL CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    return FromHandle(GetSafeOwner_(pParent->GetSafeHwnd(), pWndTop));
}

CWnd* PASCAL CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
// As with SetFocus and SetCapture below, the return value is the window that held the role before,
// or null if there was none.
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* PASCAL CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* PASCAL CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* PASCAL CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* PASCAL CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
CWnd* PASCAL CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const { return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags)); }
CWnd* PASCAL CWnd::FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName) { return FromHandle(::FindWindowW(lpszClassName, lpszWindowName)); }

// A window counts as its own descendant. The climb ends at the first window that is not a child,
// so an owned popup is not a descendant of its owner.
BOOL AFXAPI AfxIsDescendant(HWND hWndParent, HWND hWndChild)
{
    for (; hWndChild; hWndChild = ::GetParent(hWndChild)) {
        if (hWndChild == hWndParent)
            return TRUE;
        if (!(::GetWindowLongW(hWndChild, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

// Lets the focus window drop a mode it is in, such as an open list, unless the receiver is that
// window itself.
void AFXAPI AfxCancelModes(HWND hWndRcvr)
{
    HWND hWndCancel = ::GetFocus();
    if (hWndCancel && hWndCancel != hWndRcvr)
        ::SendMessageW(hWndCancel, WM_CANCELMODE, 0, 0);
}

BOOL AFXAPI AfxCreateBoundDialog(CWnd* pWnd, HINSTANCE hInst, LPCDLGTEMPLATE lpTemplate,
                                 HWND hWndParent, HWND* phWnd)
{
    // The dialog window is created before its controls, so it is the one that gets bound; the
    // controls find no pending object. The result tells whether binding took place and not whether
    // the dialog survived creation, which *phWnd shows.
    CWndCreationHook hook(pWnd);
    *phWnd = ::CreateDialogIndirectParamW(hInst, lpTemplate, hWndParent, &AfxDlgProc, 0);
    return hook.End();
}
