/*
 * Turns window messages, commands and notifications into typed member function calls by way of a
 * table built at compile time. An ON_* macro picks one of the afxmsg templates and stores its
 * address beside the message number, notification code and ID range that select it. When an entry
 * is called, the template takes the target object and raw arguments from AFX_MSG_CALL, calls the
 * handler and puts any message result in c.lResult. The BOOL it returns is a separate answer:
 * whether the message counts as handled.
 */
#pragma once
// Message-map entries. Each ON_* macro makes one AFX_MSGMAP_ENTRY whose
// dispatch function is a template instantiated with the handler. The template
// checks the handler's exact signature (a mismatch stops compilation with a
// message naming the expected one) and cracks wParam/lParam for it.
//
//   BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//       ON_WM_SIZE()
//       ON_COMMAND(ID_FILE_OPEN, &CMyWnd::OnFileOpen)   // '&' optional
//       ON_MESSAGE(WM_APP + 1, &CMyWnd::OnAppMessage)
//   END_MESSAGE_MAP()

#include "CWnd.h"
#include "CCmdUI.h"
#include <type_traits>

namespace afxmsg {

// Left undefined on purpose: only the specialization below has a type, so a handler that is not a
// plain non-const member function fails to compile here.
template <class T>
struct ClassOf;
// Matches the class that declares the handler. If CBase declares OnSize and a map names
// &CDerived::OnSize, the pointer's type is still void (CBase::*)(UINT, int, int), so C is CBase.
template <class C, class R, class... A>
struct ClassOf<R (C::*)(A...)> {
    typedef C type;
};
template <auto F>
using ClassOfT = typename ClassOf<decltype(F)>::type;

// Defers naming a class until the template is instantiated, so this header
// needs only declarations of CDC, CMenu and the control classes.
template <class, class T>
struct Dep {
    typedef T type;
};

// The cast is not checked at run time, so the object in c.pTarget must really be of the class that
// declares F, or derived from it. The call itself goes through a member pointer, so a virtual
// handler still reaches its override.
template <auto F>
inline ClassOfT<F>* Target(AFX_MSG_CALL& c)
{
    return static_cast<ClassOfT<F>*>(c.pTarget);
}

// Signed coordinates (windowsx.h is not included: its SubclassWindow macro
// would rename CWnd::SubclassWindow).
inline CPoint PointOf(LPARAM l) { return CPoint((int)(short)LOWORD(l), (int)(short)HIWORD(l)); }

// Works only inside a template whose parameter is named F. ARGS carries its own parentheses so
// that the commas in a parameter list stay within one macro argument: AFXMSG_SIG(void, (UINT,
// CPoint)) reports "void (UINT, CPoint)".
#define AFXMSG_SIG(R, ARGS)                                                          \
    static_assert(std::is_same<decltype(F), R(ClassOfT<F>::*) ARGS>::value,          \
                  "message map handler must have the signature " #R " " #ARGS)

// ---- window messages -------------------------------------------------------
template <auto F> BOOL v_v(AFX_MSG_CALL& c) { AFXMSG_SIG(void, ()); (Target<F>(c)->*F)(); return TRUE; }
// For handlers that take nothing but do decide the message result.
template <auto F> BOOL lr_v(AFX_MSG_CALL& c) { AFXMSG_SIG(LRESULT, ()); c.lResult = (Target<F>(c)->*F)(); return TRUE; }
// Passes both parameters uncracked. It serves ON_MESSAGE and also the ON_WM_* messages whose
// handlers unpack the values themselves, such as WM_DPICHANGED and WM_GETOBJECT.
template <auto F> BOOL lr_wl(AFX_MSG_CALL& c) { AFXMSG_SIG(LRESULT, (WPARAM, LPARAM)); c.lResult = (Target<F>(c)->*F)(c.wParam, c.lParam); return TRUE; }
// Shared by client and non-client mouse messages, which differ in meaning but not in layout: for
// client messages wParam holds key flags and the point is in client coordinates, for the WM_NC*
// ones it holds a hit-test code and the point is in screen coordinates.
template <auto F> BOOL v_up(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT, CPoint)); (Target<F>(c)->*F)((UINT)c.wParam, PointOf(c.lParam)); return TRUE; }
// Splits lParam into repeat count and key flags. With lParam 0x001E0001 the handler gets a count
// of 1 and flags 0x001E; the high word also holds the bits for previous and current key state.
template <auto F> BOOL v_key(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT, UINT, UINT)); (Target<F>(c)->*F)((UINT)c.wParam, LOWORD(c.lParam), HIWORD(c.lParam)); return TRUE; }
// Passes only wParam. For WM_ENDSESSION this means the reason bits in lParam do not reach the
// handler.
template <auto F> BOOL v_b(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (BOOL)); (Target<F>(c)->*F)((BOOL)c.wParam); return TRUE; }
// Differs from v_b in that the handler's BOOL becomes the message result, which WM_NCACTIVATE
// needs.
template <auto F> BOOL b_b(AFX_MSG_CALL& c) { AFXMSG_SIG(BOOL, (BOOL)); c.lResult = (Target<F>(c)->*F)((BOOL)c.wParam); return TRUE; }
template <auto F> BOOL b_v(AFX_MSG_CALL& c) { AFXMSG_SIG(BOOL, ()); c.lResult = (Target<F>(c)->*F)(); return TRUE; }
// The other window's handle is in wParam here and in lParam for v_wndl; choosing the wrong one of
// the two compiles but hands over a wrong window. The CWnd may be a temporary wrapper that lives
// only until the temporary maps are cleared, so a handler should keep the HWND and not the
// pointer.
template <auto F> BOOL v_wndw(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (CWnd*)); (Target<F>(c)->*F)(CWnd::FromHandle((HWND)c.wParam)); return TRUE; }
template <auto F> BOOL v_wndl(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (CWnd*)); (Target<F>(c)->*F)(CWnd::FromHandle((HWND)c.lParam)); return TRUE; }
// The handler's int goes back to Windows as it is: 0 lets creation go on, -1 destroys the window.
template <auto F> BOOL Create(AFX_MSG_CALL& c) { AFXMSG_SIG(int, (LPCREATESTRUCT)); c.lResult = (Target<F>(c)->*F)((LPCREATESTRUCT)c.lParam); return TRUE; }
// Here FALSE is the value that stops creation, unlike the 0 of Create, hence the separate BOOL
// signature.
template <auto F> BOOL NcCreate(AFX_MSG_CALL& c) { AFXMSG_SIG(BOOL, (LPCREATESTRUCT)); c.lResult = (Target<F>(c)->*F)((LPCREATESTRUCT)c.lParam); return TRUE; }
// Width and height are unsigned words and must not be sign-extended: a width of 40000 stays 40000,
// where a cast through short would make it -25536.
template <auto F> BOOL Size(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT, int, int)); (Target<F>(c)->*F)((UINT)c.wParam, (int)LOWORD(c.lParam), (int)HIWORD(c.lParam)); return TRUE; }
// Unlike Size, positions can be negative, for example on a monitor left of the primary one. The
// low word 0xFFF8 is cast through short to give -8 and not 65528.
template <auto F> BOOL Move(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (int, int)); (Target<F>(c)->*F)((int)(short)LOWORD(c.lParam), (int)(short)HIWORD(c.lParam)); return TRUE; }
// The handler changes the drag rectangle in place through the pointer. The result is set to TRUE
// here because the handler returns void and Windows expects TRUE for a processed WM_SIZING or
// WM_MOVING.
template <auto F> BOOL Sizing(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT, LPRECT)); (Target<F>(c)->*F)((UINT)c.wParam, (LPRECT)c.lParam); c.lResult = TRUE; return TRUE; }
template <auto F> BOOL EraseBkgnd(AFX_MSG_CALL& c)
{
    AFXMSG_SIG(BOOL, (CDC*));
    // Dep makes the call depend on F, so CDC needs to be complete only in a source file that
    // really uses this entry. A nonzero result tells Windows that the background has been erased.
    c.lResult = (Target<F>(c)->*F)(Dep<decltype(F), CDC>::type::FromHandle((HDC)c.wParam));
    return TRUE;
}
// Expects lParam to point to an AFX_CTLCOLOR that holds the DC, the control's window and the
// control type; wParam is not read. The dispatcher must therefore pack the values before it calls
// this entry.
template <auto F> BOOL CtlColor(AFX_MSG_CALL& c)
{
    AFXMSG_SIG(HBRUSH, (CDC*, CWnd*, UINT));
    AFX_CTLCOLOR* p = (AFX_CTLCOLOR*)c.lParam;
    // The brush becomes the result even when it is null, and the message still counts as handled.
    // CtlColorReflect treats a null brush differently.
    c.lResult = (LRESULT)(Target<F>(c)->*F)(Dep<decltype(F), CDC>::type::FromHandle(p->hDC),
                                            CWnd::FromHandle(p->hWnd), p->nCtlType);
    return TRUE;
}
// The control is itself the target, so the handler gets no CWnd for it, only the DC and the
// control type.
template <auto F> BOOL CtlColorReflect(AFX_MSG_CALL& c)
{
    AFXMSG_SIG(HBRUSH, (CDC*, UINT));
    AFX_CTLCOLOR* p = (AFX_CTLCOLOR*)c.lParam;
    HBRUSH hbr = (Target<F>(c)->*F)(Dep<decltype(F), CDC>::type::FromHandle(p->hDC), p->nCtlType);
    // Written before the null test below, so c.lResult is 0 whenever the entry reports the message
    // as not handled.
    c.lResult = (LRESULT)hbr;
    return hbr != nullptr;  // no brush: the parent decides
}
// wParam carries two values: the activation state in the low word and the minimized flag in the
// high word. 0x00010000 means deactivated while minimized. The BOOL may be any nonzero word, so
// test it against zero and not against TRUE.
template <auto F> BOOL Activate(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT, CWnd*, BOOL)); (Target<F>(c)->*F)(LOWORD(c.wParam), CWnd::FromHandle((HWND)c.lParam), (BOOL)HIWORD(c.wParam)); return TRUE; }
// The DWORD is the thread ID of the other application's window, which fits in 32 bits although
// lParam is wider on 64-bit Windows.
template <auto F> BOOL ActivateApp(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (BOOL, DWORD)); (Target<F>(c)->*F)((BOOL)c.wParam, (DWORD)c.lParam); return TRUE; }
// A menu asked for from the keyboard comes with lParam -1. Both words are then 0xFFFF and PointOf
// gives (-1, -1), which the handler must treat as "no mouse position". Otherwise the point is in
// screen coordinates.
template <auto F> BOOL ContextMenu(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (CWnd*, CPoint)); (Target<F>(c)->*F)(CWnd::FromHandle((HWND)c.wParam), PointOf(c.lParam)); return TRUE; }
// The COPYDATASTRUCT and the data it points to are valid only during the call, so a handler that
// needs the data later must copy it.
template <auto F> BOOL CopyData(AFX_MSG_CALL& c) { AFXMSG_SIG(BOOL, (CWnd*, COPYDATASTRUCT*)); c.lResult = (Target<F>(c)->*F)(CWnd::FromHandle((HWND)c.wParam), (COPYDATASTRUCT*)c.lParam); return TRUE; }
// The first argument is the control ID, or 0 when a menu item is to be drawn. The handler returns
// void, so the TRUE that Windows expects is set here.
template <auto F> BOOL DrawItem(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (int, LPDRAWITEMSTRUCT)); (Target<F>(c)->*F)((int)c.wParam, (LPDRAWITEMSTRUCT)c.lParam); c.lResult = TRUE; return TRUE; }
// The handler answers by filling in the item's size in the structure; the result only says that it
// was processed.
template <auto F> BOOL MeasureItem(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (int, LPMEASUREITEMSTRUCT)); (Target<F>(c)->*F)((int)c.wParam, (LPMEASUREITEMSTRUCT)c.lParam); c.lResult = TRUE; return TRUE; }
// Here the handler's int is the answer itself, the sort order of the two items: negative, zero or
// positive.
template <auto F> BOOL CompareItem(AFX_MSG_CALL& c) { AFXMSG_SIG(int, (int, LPCOMPAREITEMSTRUCT)); c.lResult = (Target<F>(c)->*F)((int)c.wParam, (LPCOMPAREITEMSTRUCT)c.lParam); return TRUE; }
template <auto F> BOOL DeleteItem(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (int, LPDELETEITEMSTRUCT)); (Target<F>(c)->*F)((int)c.wParam, (LPDELETEITEMSTRUCT)c.lParam); c.lResult = TRUE; return TRUE; }
// Cracks WM_CHARTOITEM and WM_VKEYTOITEM, which share a layout: the key in the low word of wParam,
// the caret position in the high word and the list box in lParam. The handler's int is returned as
// it is: -1 asks for the default action, -2 for none, and 0 or more names an item.
template <auto F> BOOL ToItem(AFX_MSG_CALL& c)
{
    AFXMSG_SIG(int, (UINT, CListBox*, UINT));
    // CListBox derives from CWnd alone and adds no data, so a temporary CWnd
    // stands in for one (as the system's own framework has it).
    c.lResult = (Target<F>(c)->*F)(LOWORD(c.wParam), reinterpret_cast<CListBox*>(CWnd::FromHandle((HWND)c.lParam)), HIWORD(c.wParam));
    return TRUE;
}
// Only passes the HDROP on and does not release it, so the handler has to call DragFinish when it
// is done.
template <auto F> BOOL DropFiles(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (HDROP)); (Target<F>(c)->*F)((HDROP)c.wParam); return TRUE; }
template <auto F> BOOL EnterIdle(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT, CWnd*)); (Target<F>(c)->*F)((UINT)c.wParam, CWnd::FromHandle((HWND)c.lParam)); return TRUE; }
template <auto F> BOOL GetDlgCode(AFX_MSG_CALL& c) { AFXMSG_SIG(UINT, ()); c.lResult = (Target<F>(c)->*F)(); return TRUE; }
// The handler edits the limits in place; the structure arrives already filled with the system's
// defaults.
template <auto F> BOOL GetMinMaxInfo(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (MINMAXINFO*)); (Target<F>(c)->*F)((MINMAXINFO*)c.lParam); return TRUE; }
template <auto F> BOOL HelpInfo(AFX_MSG_CALL& c) { AFXMSG_SIG(BOOL, (HELPINFO*)); c.lResult = (Target<F>(c)->*F)((HELPINFO*)c.lParam); return TRUE; }
// The position is 16 bits wide and is sign-extended before it becomes a UINT, so 0xFFFB arrives as
// 0xFFFFFFFB and a handler that casts it to int reads -5. Larger positions are cut: 70000 arrives
// as 4464, so long ranges have to be read with GetScrollInfo. The HWND in lParam is null when the
// window's own scroll bar moved.
template <auto F> BOOL Scroll(AFX_MSG_CALL& c)
{
    AFXMSG_SIG(void, (UINT, UINT, CScrollBar*));
    // As for CListBox above.
    (Target<F>(c)->*F)(LOWORD(c.wParam), (UINT)(short)HIWORD(c.wParam),
                       reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)c.lParam)));
    return TRUE;
}
template <auto F> BOOL InitMenu(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (CMenu*)); (Target<F>(c)->*F)(Dep<decltype(F), CMenu>::type::FromHandle((HMENU)c.wParam)); return TRUE; }
// The low word of lParam is the position of the item that opens the popup, the high word is
// nonzero for the window menu.
template <auto F> BOOL InitMenuPopup(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (CMenu*, UINT, BOOL)); (Target<F>(c)->*F)(Dep<decltype(F), CMenu>::type::FromHandle((HMENU)c.wParam), LOWORD(c.lParam), (BOOL)HIWORD(c.lParam)); return TRUE; }
// The handler returns the action in the high word and the item in the low word, as MAKELRESULT
// builds them. That is why its type is LRESULT and not UINT.
template <auto F> BOOL MenuChar(AFX_MSG_CALL& c) { AFXMSG_SIG(LRESULT, (UINT, UINT, CMenu*)); c.lResult = (Target<F>(c)->*F)(LOWORD(c.wParam), HIWORD(c.wParam), Dep<decltype(F), CMenu>::type::FromHandle((HMENU)c.lParam)); return TRUE; }
// Hands over the raw HMENU and no CMenu wrapper, unlike the menu entries above. When a menu
// closes, Windows sends flags 0xFFFF with a null handle, and the handler has to expect that pair.
template <auto F> BOOL MenuSelect(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT, UINT, HMENU)); (Target<F>(c)->*F)(LOWORD(c.wParam), HIWORD(c.wParam), (HMENU)c.lParam); return TRUE; }
// The low word of wParam holds the key state and the high word the button number: 0x00020000 is
// the second X button with no keys held. Windows expects TRUE for these messages, unlike the other
// mouse buttons, so it is set here.
template <auto F> BOOL XButton(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT, UINT, CPoint)); (Target<F>(c)->*F)(GET_KEYSTATE_WPARAM(c.wParam), GET_XBUTTON_WPARAM(c.wParam), PointOf(c.lParam)); c.lResult = TRUE; return TRUE; }
// The same message goes to both the child losing activation (its handle in wParam) and the one
// gaining it (in lParam). The first argument is worked out by comparing lParam with the receiver's
// own handle, so it is TRUE only in the child being activated.
template <auto F> BOOL MDIActivate(AFX_MSG_CALL& c)
{
    AFXMSG_SIG(void, (BOOL, CWnd*, CWnd*));
    // The handler may be declared in any class of the hierarchy, so the target is cast to CWnd
    // separately to reach m_hWnd.
    CWnd* pSelf = static_cast<CWnd*>(c.pTarget);
    (Target<F>(c)->*F)((HWND)c.lParam == pSelf->m_hWnd, CWnd::FromHandle((HWND)c.lParam), CWnd::FromHandle((HWND)c.wParam));
    return TRUE;
}
// The low word of lParam is the hit-test code and the high word the mouse message that caused the
// activation. The returned int decides whether the window is activated and whether the click is
// passed on.
template <auto F> BOOL MouseActivate(AFX_MSG_CALL& c) { AFXMSG_SIG(int, (CWnd*, UINT, UINT)); c.lResult = (Target<F>(c)->*F)(CWnd::FromHandle((HWND)c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)); return TRUE; }
// The wheel distance is signed: a high word of 0xFF88 becomes -120, one notch towards the user.
// The point is in screen coordinates, not client ones as for the button messages.
template <auto F> BOOL MouseWheel(AFX_MSG_CALL& c) { AFXMSG_SIG(BOOL, (UINT, short, CPoint)); c.lResult = (Target<F>(c)->*F)(LOWORD(c.wParam), (short)HIWORD(c.wParam), PointOf(c.lParam)); return TRUE; }
// Cracked like MouseWheel, but the handler returns void and c.lResult is left as the caller set
// it.
template <auto F> BOOL MouseHWheel(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT, short, CPoint)); (Target<F>(c)->*F)(LOWORD(c.wParam), (short)HIWORD(c.wParam), PointOf(c.lParam)); return TRUE; }
// The pointer is cast the same way in both cases, but when the BOOL is FALSE lParam points to a
// single RECT. Only rgrc[0] may be used then; the rest of the structure is not there.
template <auto F> BOOL NcCalcSize(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (BOOL, NCCALCSIZE_PARAMS*)); (Target<F>(c)->*F)((BOOL)c.wParam, (NCCALCSIZE_PARAMS*)c.lParam); return TRUE; }
// The point is in screen coordinates and the result is a hit-test code such as HTCLIENT.
template <auto F> BOOL NcHitTest(AFX_MSG_CALL& c) { AFXMSG_SIG(LRESULT, (CPoint)); c.lResult = (Target<F>(c)->*F)(PointOf(c.lParam)); return TRUE; }
// wParam is passed whole. For events that concern a child's creation or destruction it holds the
// event in the low word and the child's ID in the high word, so the handler must split it before
// comparing.
template <auto F> BOOL ParentNotify(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT, LPARAM)); (Target<F>(c)->*F)((UINT)c.wParam, c.lParam); return TRUE; }
template <auto F> BOOL PowerBroadcast(AFX_MSG_CALL& c) { AFXMSG_SIG(UINT, (UINT, LPARAM)); c.lResult = (Target<F>(c)->*F)((UINT)c.wParam, c.lParam); return TRUE; }
template <auto F> BOOL PrintClient(AFX_MSG_CALL& c) { AFXMSG_SIG(LRESULT, (CDC*, UINT)); c.lResult = (Target<F>(c)->*F)(Dep<decltype(F), CDC>::type::FromHandle((HDC)c.wParam), (UINT)c.lParam); return TRUE; }
template <auto F> BOOL QueryDragIcon(AFX_MSG_CALL& c) { AFXMSG_SIG(HCURSOR, ()); c.lResult = (LRESULT)(Target<F>(c)->*F)(); return TRUE; }
// A TRUE result stops further processing, so a handler should return it only after it has set the
// cursor.
template <auto F> BOOL SetCursor(AFX_MSG_CALL& c) { AFXMSG_SIG(BOOL, (CWnd*, UINT, UINT)); c.lResult = (Target<F>(c)->*F)(CWnd::FromHandle((HWND)c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)); return TRUE; }
// The string can be null, so handlers must check it before they compare it with a section name.
template <auto F> BOOL SettingChange(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT, LPCTSTR)); (Target<F>(c)->*F)((UINT)c.wParam, (LPCTSTR)c.lParam); return TRUE; }
// The second argument is 0 when the message comes from a call to ShowWindow; other values say that
// a parent or another window caused the change.
template <auto F> BOOL ShowWindow(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (BOOL, UINT)); (Target<F>(c)->*F)((BOOL)c.wParam, (UINT)c.lParam); return TRUE; }
// wParam is GWL_STYLE (-16) or GWL_EXSTYLE (-20), so it is cast to a signed int to compare equal
// to them. Only in WM_STYLECHANGING does a change to styleNew have an effect.
template <auto F> BOOL StyleChange(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (int, LPSTYLESTRUCT)); (Target<F>(c)->*F)((int)c.wParam, (LPSTYLESTRUCT)c.lParam); return TRUE; }
// The low four bits of wParam are used by the system and are not masked here. A handler must
// compare (nID & 0xFFF0): dragging by the caption can send 0xF012, which becomes 0xF010, SC_MOVE.
template <auto F> BOOL SysCommand(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT, LPARAM)); (Target<F>(c)->*F)((UINT)c.wParam, c.lParam); return TRUE; }
// The ID keeps its full pointer width, because timer IDs are often made from addresses.
template <auto F> BOOL Timer(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT_PTR)); (Target<F>(c)->*F)((UINT_PTR)c.wParam); return TRUE; }
template <auto F> BOOL UpdateUIState(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT, UINT)); (Target<F>(c)->*F)(LOWORD(c.wParam), HIWORD(c.wParam)); return TRUE; }
// Serves both position messages. Changes to the structure alter the move only for
// WM_WINDOWPOSCHANGING; by WM_WINDOWPOSCHANGED it has already happened.
template <auto F> BOOL WindowPos(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (WINDOWPOS*)); (Target<F>(c)->*F)((WINDOWPOS*)c.lParam); return TRUE; }

// ---- reflected to the control itself ---------------------------------------
template <auto F> BOOL DrawItemReflect(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (LPDRAWITEMSTRUCT)); (Target<F>(c)->*F)((LPDRAWITEMSTRUCT)c.lParam); c.lResult = TRUE; return TRUE; }
// The reflected forms drop the control ID in wParam, since the control that receives the message
// is the one it names. The result is set just as in the parent's version.
template <auto F> BOOL MeasureItemReflect(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (LPMEASUREITEMSTRUCT)); (Target<F>(c)->*F)((LPMEASUREITEMSTRUCT)c.lParam); c.lResult = TRUE; return TRUE; }
template <auto F> BOOL CompareItemReflect(AFX_MSG_CALL& c) { AFXMSG_SIG(int, (LPCOMPAREITEMSTRUCT)); c.lResult = (Target<F>(c)->*F)((LPCOMPAREITEMSTRUCT)c.lParam); return TRUE; }
template <auto F> BOOL DeleteItemReflect(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (LPDELETEITEMSTRUCT)); (Target<F>(c)->*F)((LPDELETEITEMSTRUCT)c.lParam); c.lResult = TRUE; return TRUE; }
// As ToItem, without the list box pointer, because the list box is the target.
template <auto F> BOOL ToItemReflect(AFX_MSG_CALL& c) { AFXMSG_SIG(int, (UINT, UINT)); c.lResult = (Target<F>(c)->*F)(LOWORD(c.wParam), HIWORD(c.wParam)); return TRUE; }
// Sign-extends the position exactly as Scroll does, so the same 16-bit limit applies.
template <auto F> BOOL ScrollReflect(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT, UINT)); (Target<F>(c)->*F)(LOWORD(c.wParam), (UINT)(short)HIWORD(c.wParam)); return TRUE; }
template <auto F> BOOL ParentNotifyReflect(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT, LPARAM)); (Target<F>(c)->*F)((UINT)c.wParam, c.lParam); return TRUE; }

// ---- commands and notifications --------------------------------------------
template <auto F> BOOL Cmd(AFX_MSG_CALL& c) { AFXMSG_SIG(void, ()); (Target<F>(c)->*F)(); return TRUE; }
// The handler's own BOOL decides whether the command counts as handled, so returning FALSE lets it
// decline. c.nID is the ID that arrived, which lets one handler serve several commands.
template <auto F> BOOL CmdEx(AFX_MSG_CALL& c) { AFXMSG_SIG(BOOL, (UINT)); return (Target<F>(c)->*F)(c.nID); }
template <auto F> BOOL CmdRange(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (UINT)); (Target<F>(c)->*F)(c.nID); return TRUE; }
// Takes no ID, since a reflected notification comes from the target itself; FALSE reports it as
// not handled.
template <auto F> BOOL CmdReflectEx(AFX_MSG_CALL& c) { AFXMSG_SIG(BOOL, ()); return (Target<F>(c)->*F)(); }
// pExtra must point to a CCmdUI for this entry, where the notification entries below expect an
// AFX_NOTIFY. Both casts are unchecked, so the caller has to match pExtra to the entry's code.
template <auto F> BOOL Update(AFX_MSG_CALL& c)
{
    AFXMSG_SIG(void, (CCmdUI*));
    CCmdUI* pCmdUI = static_cast<CCmdUI*>(c.pExtra);
    // Cleared first so that a value left from an earlier target cannot be mistaken for this
    // handler's answer.
    pCmdUI->m_bContinueRouting = FALSE;
    (Target<F>(c)->*F)(pCmdUI);
    // A handler that sets the flag while it runs has declined: the flag is TRUE, so bHandled is
    // FALSE. One that leaves it alone has handled the item.
    BOOL bHandled = !pCmdUI->m_bContinueRouting;
    // Cleared again after it has been read, so the same CCmdUI can go to another handler without
    // carrying this answer along.
    pCmdUI->m_bContinueRouting = FALSE;
    return bHandled;
}
// The result travels through p->pResult, which the handler writes; c.lResult is not touched by the
// notification entries.
template <auto F> BOOL Notify(AFX_MSG_CALL& c)
{
    AFXMSG_SIG(void, (NMHDR*, LRESULT*));
    AFX_NOTIFY* p = static_cast<AFX_NOTIFY*>(c.pExtra);
    (Target<F>(c)->*F)(p->pNMHDR, p->pResult);
    return TRUE;
}
// Used for reflected notifications, where no ID is needed. The BOOL only tells whether it was
// handled; the value for the control still goes through pResult.
template <auto F> BOOL NotifyEx(AFX_MSG_CALL& c)
{
    AFXMSG_SIG(BOOL, (NMHDR*, LRESULT*));
    AFX_NOTIFY* p = static_cast<AFX_NOTIFY*>(c.pExtra);
    return (Target<F>(c)->*F)(p->pNMHDR, p->pResult);
}
template <auto F> BOOL NotifyRange(AFX_MSG_CALL& c)
{
    AFXMSG_SIG(void, (UINT, NMHDR*, LRESULT*));
    AFX_NOTIFY* p = static_cast<AFX_NOTIFY*>(c.pExtra);
    (Target<F>(c)->*F)(c.nID, p->pNMHDR, p->pResult);
    return TRUE;
}
// Messages posted to a thread have no sender waiting for an answer, so the handler returns void
// and c.lResult stays as it was.
template <auto F> BOOL ThreadMsg(AFX_MSG_CALL& c) { AFXMSG_SIG(void, (WPARAM, LPARAM)); (Target<F>(c)->*F)(c.wParam, c.lParam); return TRUE; }
// Serves both ON_NOTIFY_EX and ON_NOTIFY_EX_RANGE, so even a handler for a single ID takes the ID
// as its first parameter.
template <auto F> BOOL NotifyExRange(AFX_MSG_CALL& c)
{
    AFXMSG_SIG(BOOL, (UINT, NMHDR*, LRESULT*));
    AFX_NOTIFY* p = static_cast<AFX_NOTIFY*>(c.pExtra);
    return (Target<F>(c)->*F)(c.nID, p->pNMHDR, p->pResult);
}

#undef AFXMSG_SIG
}  // namespace afxmsg

// ThisClass must name the map's class where the macro expands. The fields are message, code, first
// ID, last ID, registered message variable and function; the trailing comma lets entries follow
// one another without separators. The handler's name must not be overloaded, because the
// template's auto parameter cannot choose between overloads.
#define AFXMSG_WM(msg, kind, fn) {(msg), 0, 0, 0, nullptr, &afxmsg::kind<&ThisClass::fn>},
// The casts to UINT are needed because a brace initializer rejects narrowing, and the codes and
// IDs may be signed constants.
#define AFXMSG_ENTRY(msg, code, id, last, kind, pmf) \
    {(UINT)(msg), (UINT)(code), (UINT)(id), (UINT)(last), nullptr, &afxmsg::kind<pmf>},

// Handlers other than ON_WM_* are named in full: ON_COMMAND(ID_X, &CMyWnd::OnX).
// ---- generic ---------------------------------------------------------------
#define ON_MESSAGE(message, memberFxn) \
    {(UINT)(message), 0, 0, 0, nullptr, &afxmsg::lr_wl<memberFxn>},
// The number of a registered message is known only at run time, so the entry stores the variable's
// address and 0xC000, the start of the registered range, in place of a message number. The
// variable must outlive the map and hold the number before such a message is looked up.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {0xC000, 0, 0, 0, &(nMessageVariable), &afxmsg::lr_wl<memberFxn>},
#define ON_THREAD_MESSAGE(message, memberFxn) \
    {(UINT)(message), 0, 0, 0, nullptr, &afxmsg::ThreadMsg<memberFxn>},
// Same scheme as ON_REGISTERED_MESSAGE, but with the void signature of thread messages.
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn) \
    {0xC000, 0, 0, 0, &(nMessageVariable), &afxmsg::ThreadMsg<memberFxn>},

// A single command is stored as a range whose first and last IDs are equal, so single and range
// entries have the same form.
#define ON_COMMAND(id, memberFxn) AFXMSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, Cmd, memberFxn)
#define ON_COMMAND_EX(id, memberFxn) AFXMSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, CmdEx, memberFxn)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) AFXMSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, CmdRange, memberFxn)
// CmdEx already receives the ID, so it fits a range as well as a single command; plain commands
// need Cmd and CmdRange separately.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) AFXMSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, CmdEx, memberFxn)
// Stored under WM_COMMAND like a real command; only the code CN_UPDATE_COMMAND_UI keeps the two
// apart for the same ID.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) AFXMSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, Update, memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) AFXMSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, Update, memberFxn)
#define ON_CONTROL(wNotifyCode, id, memberFxn) AFXMSG_ENTRY(WM_COMMAND, (WORD)(wNotifyCode), id, id, Cmd, memberFxn)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) AFXMSG_ENTRY(WM_COMMAND, (WORD)(wNotifyCode), id, idLast, CmdRange, memberFxn)
// Notification codes in WM_NOTIFY are negative numbers and are stored cut to 16 bits: NM_CLICK,
// -2, becomes 0xFFFE, or 65534. A lookup has to cut the incoming code the same way or the entry
// will not match.
#define ON_NOTIFY(wNotifyCode, id, memberFxn) AFXMSG_ENTRY(WM_NOTIFY, (WORD)(int)(wNotifyCode), id, id, Notify, memberFxn)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) AFXMSG_ENTRY(WM_NOTIFY, (WORD)(int)(wNotifyCode), id, idLast, NotifyRange, memberFxn)
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) AFXMSG_ENTRY(WM_NOTIFY, (WORD)(int)(wNotifyCode), id, id, NotifyExRange, memberFxn)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) AFXMSG_ENTRY(WM_NOTIFY, (WORD)(int)(wNotifyCode), id, idLast, NotifyExRange, memberFxn)

// ---- reflection: the control handles its own notification -----------------
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) AFXMSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, (WORD)(wNotifyCode), 0, 0, Cmd, memberFxn)
// WM_REFLECT_BASE moves the message number out of the normal range, so a control's entry for its
// own notification cannot be confused with one for its children. The IDs are 0 because the sender
// is the control itself.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) AFXMSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, (WORD)(wNotifyCode), 0, 0, CmdReflectEx, memberFxn)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) AFXMSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (WORD)(int)(wNotifyCode), 0, 0, Notify, memberFxn)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) AFXMSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (WORD)(int)(wNotifyCode), 0, 0, NotifyEx, memberFxn)
// The reflected handlers have no On prefix: a control implements CtlColor or DrawItem for itself,
// while OnCtlColor or OnDrawItem handles the same message from its children. One class can have
// both.
#define ON_WM_CTLCOLOR_REFLECT() AFXMSG_WM(WM_REFLECT_BASE + WM_CTLCOLOR, CtlColorReflect, CtlColor)
#define ON_WM_DRAWITEM_REFLECT() AFXMSG_WM(WM_REFLECT_BASE + WM_DRAWITEM, DrawItemReflect, DrawItem)
#define ON_WM_MEASUREITEM_REFLECT() AFXMSG_WM(WM_REFLECT_BASE + WM_MEASUREITEM, MeasureItemReflect, MeasureItem)
#define ON_WM_COMPAREITEM_REFLECT() AFXMSG_WM(WM_REFLECT_BASE + WM_COMPAREITEM, CompareItemReflect, CompareItem)
#define ON_WM_DELETEITEM_REFLECT() AFXMSG_WM(WM_REFLECT_BASE + WM_DELETEITEM, DeleteItemReflect, DeleteItem)
#define ON_WM_CHARTOITEM_REFLECT() AFXMSG_WM(WM_REFLECT_BASE + WM_CHARTOITEM, ToItemReflect, CharToItem)
#define ON_WM_VKEYTOITEM_REFLECT() AFXMSG_WM(WM_REFLECT_BASE + WM_VKEYTOITEM, ToItemReflect, VKeyToItem)
#define ON_WM_HSCROLL_REFLECT() AFXMSG_WM(WM_REFLECT_BASE + WM_HSCROLL, ScrollReflect, HScroll)
#define ON_WM_VSCROLL_REFLECT() AFXMSG_WM(WM_REFLECT_BASE + WM_VSCROLL, ScrollReflect, VScroll)
#define ON_WM_PARENTNOTIFY_REFLECT() AFXMSG_WM(WM_REFLECT_BASE + WM_PARENTNOTIFY, ParentNotifyReflect, ParentNotify)

// ---- control notifications -------------------------------------------------
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// These shorthands all go through ON_CONTROL, so their handlers take no arguments and return void.
// Windows sends the button focus notifications only if the button has the BS_NOTIFY style.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// EN_UPDATE comes before the changed text is drawn and EN_CHANGE after it, so size adjustments
// belong here.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(EN_ERRSPACE, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
// When this arrives the edit part of the combo box does not yet show the new choice; read the
// selected item and not the window text.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_ERRSPACE(id, memberFxn) ON_CONTROL(CBN_ERRSPACE, id, memberFxn)
// LBN_SELCHANGE and CBN_SELCHANGE are both 1, so the code alone does not tell control types apart.
// The control ID must be right, or the entry can answer to another kind of control.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_ERRSPACE(id, memberFxn) ON_CONTROL(LBN_ERRSPACE, id, memberFxn)
// Static controls send these only with the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
#define ON_STN_ENABLE(id, memberFxn) ON_CONTROL(STN_ENABLE, id, memberFxn)
#define ON_STN_DISABLE(id, memberFxn) ON_CONTROL(STN_DISABLE, id, memberFxn)

// ---- window messages (the handler has the conventional name) ---------------
#define ON_WM_ACTIVATE() AFXMSG_WM(WM_ACTIVATE, Activate, OnActivate)
// The handler name is fixed by the macro, so the class must have a member of exactly this name; a
// missing one is a compile error and not a message silently ignored.
#define ON_WM_ACTIVATEAPP() AFXMSG_WM(WM_ACTIVATEAPP, ActivateApp, OnActivateApp)
#define ON_WM_CANCELMODE() AFXMSG_WM(WM_CANCELMODE, v_v, OnCancelMode)
#define ON_WM_CAPTURECHANGED() AFXMSG_WM(WM_CAPTURECHANGED, v_wndl, OnCaptureChanged)
#define ON_WM_CHAR() AFXMSG_WM(WM_CHAR, v_key, OnChar)
#define ON_WM_CHARTOITEM() AFXMSG_WM(WM_CHARTOITEM, ToItem, OnCharToItem)
#define ON_WM_CHILDACTIVATE() AFXMSG_WM(WM_CHILDACTIVATE, v_v, OnChildActivate)
#define ON_WM_CLOSE() AFXMSG_WM(WM_CLOSE, v_v, OnClose)
#define ON_WM_COMPAREITEM() AFXMSG_WM(WM_COMPAREITEM, CompareItem, OnCompareItem)
#define ON_WM_CONTEXTMENU() AFXMSG_WM(WM_CONTEXTMENU, ContextMenu, OnContextMenu)
#define ON_WM_COPYDATA() AFXMSG_WM(WM_COPYDATA, CopyData, OnCopyData)
#define ON_WM_CREATE() AFXMSG_WM(WM_CREATE, Create, OnCreate)
// One entry covers every control type; the handler tells them apart by its UINT argument.
#define ON_WM_CTLCOLOR() AFXMSG_WM(WM_CTLCOLOR, CtlColor, OnCtlColor)
#define ON_WM_DELETEITEM() AFXMSG_WM(WM_DELETEITEM, DeleteItem, OnDeleteItem)
#define ON_WM_DESTROY() AFXMSG_WM(WM_DESTROY, v_v, OnDestroy)
#define ON_WM_DPICHANGED() AFXMSG_WM(WM_DPICHANGED, lr_wl, OnDpiChanged)
#define ON_WM_DRAWITEM() AFXMSG_WM(WM_DRAWITEM, DrawItem, OnDrawItem)
#define ON_WM_DROPFILES() AFXMSG_WM(WM_DROPFILES, DropFiles, OnDropFiles)
// The handler's name is shorter than the message's: OnCompositionChanged, without "Dwm".
#define ON_WM_DWMCOMPOSITIONCHANGED() AFXMSG_WM(WM_DWMCOMPOSITIONCHANGED, v_v, OnCompositionChanged)
#define ON_WM_ENABLE() AFXMSG_WM(WM_ENABLE, v_b, OnEnable)
#define ON_WM_ENDSESSION() AFXMSG_WM(WM_ENDSESSION, v_b, OnEndSession)
#define ON_WM_ENTERIDLE() AFXMSG_WM(WM_ENTERIDLE, EnterIdle, OnEnterIdle)
#define ON_WM_ENTERMENULOOP() AFXMSG_WM(WM_ENTERMENULOOP, v_b, OnEnterMenuLoop)
#define ON_WM_EXITMENULOOP() AFXMSG_WM(WM_EXITMENULOOP, v_b, OnExitMenuLoop)
#define ON_WM_ENTERSIZEMOVE() AFXMSG_WM(WM_ENTERSIZEMOVE, v_v, OnEnterSizeMove)
#define ON_WM_EXITSIZEMOVE() AFXMSG_WM(WM_EXITSIZEMOVE, v_v, OnExitSizeMove)
#define ON_WM_ERASEBKGND() AFXMSG_WM(WM_ERASEBKGND, EraseBkgnd, OnEraseBkgnd)
#define ON_WM_GETDLGCODE() AFXMSG_WM(WM_GETDLGCODE, GetDlgCode, OnGetDlgCode)
#define ON_WM_GETMINMAXINFO() AFXMSG_WM(WM_GETMINMAXINFO, GetMinMaxInfo, OnGetMinMaxInfo)
#define ON_WM_GETOBJECT() AFXMSG_WM(WM_GETOBJECT, lr_wl, OnGetObject)
#define ON_WM_GETTITLEBARINFOEX() AFXMSG_WM(WM_GETTITLEBARINFOEX, lr_wl, OnGetTitleBarInfoEx)
// The message is WM_HELP although macro and handler say HelpInfo.
#define ON_WM_HELPINFO() AFXMSG_WM(WM_HELP, HelpInfo, OnHelpInfo)
#define ON_WM_HSCROLL() AFXMSG_WM(WM_HSCROLL, Scroll, OnHScroll)
#define ON_WM_VSCROLL() AFXMSG_WM(WM_VSCROLL, Scroll, OnVScroll)
#define ON_WM_INITMENU() AFXMSG_WM(WM_INITMENU, InitMenu, OnInitMenu)
#define ON_WM_INITMENUPOPUP() AFXMSG_WM(WM_INITMENUPOPUP, InitMenuPopup, OnInitMenuPopup)
#define ON_WM_KEYDOWN() AFXMSG_WM(WM_KEYDOWN, v_key, OnKeyDown)
#define ON_WM_KEYUP() AFXMSG_WM(WM_KEYUP, v_key, OnKeyUp)
#define ON_WM_KILLFOCUS() AFXMSG_WM(WM_KILLFOCUS, v_wndw, OnKillFocus)
#define ON_WM_SETFOCUS() AFXMSG_WM(WM_SETFOCUS, v_wndw, OnSetFocus)
#define ON_WM_LBUTTONDBLCLK() AFXMSG_WM(WM_LBUTTONDBLCLK, v_up, OnLButtonDblClk)
#define ON_WM_LBUTTONDOWN() AFXMSG_WM(WM_LBUTTONDOWN, v_up, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFXMSG_WM(WM_LBUTTONUP, v_up, OnLButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFXMSG_WM(WM_MBUTTONDBLCLK, v_up, OnMButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFXMSG_WM(WM_MBUTTONDOWN, v_up, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFXMSG_WM(WM_MBUTTONUP, v_up, OnMButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFXMSG_WM(WM_RBUTTONDBLCLK, v_up, OnRButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFXMSG_WM(WM_RBUTTONDOWN, v_up, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFXMSG_WM(WM_RBUTTONUP, v_up, OnRButtonUp)
#define ON_WM_XBUTTONDBLCLK() AFXMSG_WM(WM_XBUTTONDBLCLK, XButton, OnXButtonDblClk)
#define ON_WM_XBUTTONDOWN() AFXMSG_WM(WM_XBUTTONDOWN, XButton, OnXButtonDown)
#define ON_WM_XBUTTONUP() AFXMSG_WM(WM_XBUTTONUP, XButton, OnXButtonUp)
#define ON_WM_MDIACTIVATE() AFXMSG_WM(WM_MDIACTIVATE, MDIActivate, OnMDIActivate)
#define ON_WM_MEASUREITEM() AFXMSG_WM(WM_MEASUREITEM, MeasureItem, OnMeasureItem)
#define ON_WM_MENUCHAR() AFXMSG_WM(WM_MENUCHAR, MenuChar, OnMenuChar)
#define ON_WM_MENUSELECT() AFXMSG_WM(WM_MENUSELECT, MenuSelect, OnMenuSelect)
#define ON_WM_MOUSEACTIVATE() AFXMSG_WM(WM_MOUSEACTIVATE, MouseActivate, OnMouseActivate)
#define ON_WM_MOUSEHOVER() AFXMSG_WM(WM_MOUSEHOVER, v_up, OnMouseHover)
#define ON_WM_MOUSELEAVE() AFXMSG_WM(WM_MOUSELEAVE, v_v, OnMouseLeave)
#define ON_WM_MOUSEMOVE() AFXMSG_WM(WM_MOUSEMOVE, v_up, OnMouseMove)
#define ON_WM_MOUSEWHEEL() AFXMSG_WM(WM_MOUSEWHEEL, MouseWheel, OnMouseWheel)
#define ON_WM_MOUSEHWHEEL() AFXMSG_WM(WM_MOUSEHWHEEL, MouseHWheel, OnMouseHWheel)
#define ON_WM_MOVE() AFXMSG_WM(WM_MOVE, Move, OnMove)
// Reuses Sizing because lParam is a drag rectangle here too; the handler needs the same (UINT,
// LPRECT) signature.
#define ON_WM_MOVING() AFXMSG_WM(WM_MOVING, Sizing, OnMoving)
#define ON_WM_NCACTIVATE() AFXMSG_WM(WM_NCACTIVATE, b_b, OnNcActivate)
#define ON_WM_NCCALCSIZE() AFXMSG_WM(WM_NCCALCSIZE, NcCalcSize, OnNcCalcSize)
#define ON_WM_NCCREATE() AFXMSG_WM(WM_NCCREATE, NcCreate, OnNcCreate)
#define ON_WM_NCDESTROY() AFXMSG_WM(WM_NCDESTROY, v_v, OnNcDestroy)
#define ON_WM_NCHITTEST() AFXMSG_WM(WM_NCHITTEST, NcHitTest, OnNcHitTest)
// From here the WM_NC* mouse entries use v_up, so the UINT their handlers get is a hit-test code
// and not key flags.
#define ON_WM_NCLBUTTONDBLCLK() AFXMSG_WM(WM_NCLBUTTONDBLCLK, v_up, OnNcLButtonDblClk)
#define ON_WM_NCLBUTTONDOWN() AFXMSG_WM(WM_NCLBUTTONDOWN, v_up, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFXMSG_WM(WM_NCLBUTTONUP, v_up, OnNcLButtonUp)
#define ON_WM_NCMBUTTONDBLCLK() AFXMSG_WM(WM_NCMBUTTONDBLCLK, v_up, OnNcMButtonDblClk)
#define ON_WM_NCMBUTTONDOWN() AFXMSG_WM(WM_NCMBUTTONDOWN, v_up, OnNcMButtonDown)
#define ON_WM_NCMBUTTONUP() AFXMSG_WM(WM_NCMBUTTONUP, v_up, OnNcMButtonUp)
#define ON_WM_NCRBUTTONDBLCLK() AFXMSG_WM(WM_NCRBUTTONDBLCLK, v_up, OnNcRButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFXMSG_WM(WM_NCRBUTTONDOWN, v_up, OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFXMSG_WM(WM_NCRBUTTONUP, v_up, OnNcRButtonUp)
#define ON_WM_NCMOUSEHOVER() AFXMSG_WM(WM_NCMOUSEHOVER, v_up, OnNcMouseHover)
#define ON_WM_NCMOUSELEAVE() AFXMSG_WM(WM_NCMOUSELEAVE, v_v, OnNcMouseLeave)
#define ON_WM_NCMOUSEMOVE() AFXMSG_WM(WM_NCMOUSEMOVE, v_up, OnNcMouseMove)
#define ON_WM_NCPAINT() AFXMSG_WM(WM_NCPAINT, v_v, OnNcPaint)
#define ON_WM_PAINT() AFXMSG_WM(WM_PAINT, v_v, OnPaint)
#define ON_WM_PALETTECHANGED() AFXMSG_WM(WM_PALETTECHANGED, v_wndw, OnPaletteChanged)
#define ON_WM_QUERYNEWPALETTE() AFXMSG_WM(WM_QUERYNEWPALETTE, b_v, OnQueryNewPalette)
#define ON_WM_PARENTNOTIFY() AFXMSG_WM(WM_PARENTNOTIFY, ParentNotify, OnParentNotify)
#define ON_WM_POWERBROADCAST() AFXMSG_WM(WM_POWERBROADCAST, PowerBroadcast, OnPowerBroadcast)
#define ON_WM_PRINTCLIENT() AFXMSG_WM(WM_PRINTCLIENT, PrintClient, OnPrintClient)
#define ON_WM_QUERYDRAGICON() AFXMSG_WM(WM_QUERYDRAGICON, QueryDragIcon, OnQueryDragIcon)
#define ON_WM_QUERYENDSESSION() AFXMSG_WM(WM_QUERYENDSESSION, b_v, OnQueryEndSession)
#define ON_WM_SETCURSOR() AFXMSG_WM(WM_SETCURSOR, SetCursor, OnSetCursor)
#define ON_WM_SETTINGCHANGE() AFXMSG_WM(WM_SETTINGCHANGE, SettingChange, OnSettingChange)
#define ON_WM_SHOWWINDOW() AFXMSG_WM(WM_SHOWWINDOW, ShowWindow, OnShowWindow)
#define ON_WM_SIZE() AFXMSG_WM(WM_SIZE, Size, OnSize)
#define ON_WM_SIZING() AFXMSG_WM(WM_SIZING, Sizing, OnSizing)
#define ON_WM_STYLECHANGED() AFXMSG_WM(WM_STYLECHANGED, StyleChange, OnStyleChanged)
#define ON_WM_STYLECHANGING() AFXMSG_WM(WM_STYLECHANGING, StyleChange, OnStyleChanging)
#define ON_WM_SYSCHAR() AFXMSG_WM(WM_SYSCHAR, v_key, OnSysChar)
#define ON_WM_SYSCOLORCHANGE() AFXMSG_WM(WM_SYSCOLORCHANGE, v_v, OnSysColorChange)
#define ON_WM_SYSCOMMAND() AFXMSG_WM(WM_SYSCOMMAND, SysCommand, OnSysCommand)
#define ON_WM_SYSKEYDOWN() AFXMSG_WM(WM_SYSKEYDOWN, v_key, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFXMSG_WM(WM_SYSKEYUP, v_key, OnSysKeyUp)
// Uses lr_v, so this handler must return LRESULT, unlike OnSysColorChange and the other plain
// change notices, which return void.
#define ON_WM_THEMECHANGED() AFXMSG_WM(WM_THEMECHANGED, lr_v, OnThemeChanged)
#define ON_WM_TIMECHANGE() AFXMSG_WM(WM_TIMECHANGE, v_v, OnTimeChange)
#define ON_WM_TIMER() AFXMSG_WM(WM_TIMER, Timer, OnTimer)
#define ON_WM_UNICHAR() AFXMSG_WM(WM_UNICHAR, v_key, OnUniChar)
#define ON_WM_UPDATEUISTATE() AFXMSG_WM(WM_UPDATEUISTATE, UpdateUIState, OnUpdateUIState)
#define ON_WM_VKEYTOITEM() AFXMSG_WM(WM_VKEYTOITEM, ToItem, OnVKeyToItem)
#define ON_WM_WINDOWPOSCHANGING() AFXMSG_WM(WM_WINDOWPOSCHANGING, WindowPos, OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() AFXMSG_WM(WM_WINDOWPOSCHANGED, WindowPos, OnWindowPosChanged)
