/*
 * Wraps the Win32 tooltip control, which keeps a list of tools, each identified by a window and an
 * ID. FillInToolInfo builds that identity for the calls that take a window and nIDTool, so adding,
 * updating, querying and deleting must use the same pair to reach the same tool. Text is either a
 * plain string or a string resource given by module and ID. The add path does not set
 * TTF_SUBCLASS, so mouse messages have to be fed in through RelayEvent.
 */
#include "CToolTipCtrl.h"

#include "AfxControlHelpers.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {
// The tool structure without the trailing reserved pointer, which
// common controls before version 6 reject.
const UINT kToolInfoSize = TTTOOLINFOW_V2_SIZE;
} // namespace

// Starts zeroed, with the text pointer aimed at the structure's own buffer so the control can
// write text into it.
CToolInfo::CToolInfo() : TTTOOLINFOW(), szText()
{
    cbSize = kToolInfoSize;
    lpszText = szText;
}

CToolTipCtrl::CToolTipCtrl() = default;
CToolTipCtrl::~CToolTipCtrl() = default;

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(pParentWnd, dwStyle, 0);
}

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx)
{
    // Covers the tooltip class, which must be registered before creation.
    afxwin_detail::EnsureCommonControls(ICC_WIN95_CLASSES);
    // With no parent given, the tooltip window is created without an owner.
    HWND parent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    // WS_POPUP is added whatever the caller passes, because a tooltip is a top-level window.
    return CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr);
}

// Clears the structure and fills in the tool's identity. The remaining fields, such as text and
// rectangle, are for the caller to set afterwards, since the clearing would wipe them.
void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    ZeroMemory(&ti, sizeof(ti));
    ti.cbSize = kToolInfoSize;
    HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    // ID 0 means the whole window is the tool: its handle serves as the ID and its parent as the
    // owning window.
    if (nIDTool == 0) {
        ti.hwnd = ::GetParent(hWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
    } else {
        // A nonzero ID names a rectangular area inside pWnd, which is itself the owning window.
        ti.hwnd = hWnd;
        ti.uId = nIDTool;
    }
}

// Shared by both AddTool overloads; hinst is null for a plain string and a module for a string
// resource.
BOOL CToolTipCtrl::AddToolText(CWnd* pWnd, HINSTANCE hinst, LPTSTR lpszText, LPCRECT lpRectTool,
                               UINT_PTR nIDTool)
{
    if (!pWnd)
        return FALSE;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // Without a rectangle, an area tool covers the client area as it is now and won't follow later
    // resizing. A whole-window tool needs none, as the control ignores the rectangle under
    // TTF_IDISHWND.
    if (lpRectTool)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        ::GetClientRect(pWnd->GetSafeHwnd(), &ti.rect);
    ti.hinst = hinst;
    ti.lpszText = lpszText;
    return static_cast<BOOL>(::SendMessageW(m_hWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    return AddToolText(pWnd, nullptr, const_cast<LPTSTR>(lpszText), lpRectTool, nIDTool);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (!pWnd)
        return FALSE;
    // MAKEINTRESOURCEW stores the ID in the pointer itself, and hinst tells the control which
    // module to load it from.
    return AddToolText(pWnd, AfxFindStringResourceHandle(nIDText), MAKEINTRESOURCEW(nIDText),
                       lpRectTool, nIDTool);
}

// Pass the same window and ID used in AddTool, or the control finds no match and removes nothing.
void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ::SendMessageW(m_hWnd, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

// Replaces only the text; the tool must already be registered under this window and ID.
void CToolTipCtrl::UpdateTipTextFrom(HINSTANCE hinst, LPTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.hinst = hinst;
    ti.lpszText = lpszText;
    ::SendMessageW(m_hWnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    UpdateTipTextFrom(nullptr, const_cast<LPTSTR>(lpszText), pWnd, nIDTool);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    UpdateTipTextFrom(AfxFindStringResourceHandle(nIDText), MAKEINTRESOURCEW(nIDText), pWnd,
                      nIDTool);
}

// Meant for area tools added with a nonzero ID; a null rectangle leaves the tool unchanged.
void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    if (!lpRect)
        return;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.rect = *lpRect;
    ::SendMessageW(m_hWnd, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}

BOOL CToolTipCtrl::GetToolInfo(CToolInfo& toolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    FillInToolInfo(toolInfo, pWnd, nIDTool);
    toolInfo.szText[0] = L'\0';
    // FillInToolInfo has just zeroed this pointer, so it must be set again before the control
    // copies the text through it.
    toolInfo.lpszText = toolInfo.szText;
    return static_cast<BOOL>(
        ::SendMessageW(m_hWnd, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&toolInfo)));
}

// The caller supplies a complete structure, including cbSize and the identity fields; null is
// ignored.
void CToolTipCtrl::SetToolInfo(LPTOOLINFO lpToolInfo)
{
    if (lpToolInfo)
        ::SendMessageW(m_hWnd, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(lpToolInfo));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // TTM_GETTEXT has no size argument before version 6; read into a buffer
    // as large as any tip the control keeps.
    const int cap = 1024;
    ti.lpszText = str.GetBuffer(cap);
    // An empty string up front means an unknown tool yields empty text instead of leftover buffer
    // contents.
    ti.lpszText[0] = L'\0';
    ::SendMessageW(m_hWnd, TTM_GETTEXTW, cap, reinterpret_cast<LPARAM>(&ti));
    // Sets the string length from the terminating null that was written.
    str.ReleaseBuffer();
}

// pt is in client coordinates of pWnd. lpToolInfo is written only on a hit.
BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const
{
    if (!pWnd || !lpToolInfo)
        return FALSE;
    TTHITTESTINFOW hti = {};
    hti.hwnd = pWnd->GetSafeHwnd();
    hti.pt = pt;
    hti.ti.cbSize = kToolInfoSize;
    if (!::SendMessageW(m_hWnd, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hti)))
        return FALSE;
    // The copy is limited to the size the caller declared in cbSize, so a shorter structure isn't
    // overrun; a cbSize of zero is taken as kToolInfoSize.
    UINT size = lpToolInfo->cbSize ? lpToolInfo->cbSize : kToolInfoSize;
    memcpy(lpToolInfo, &hti.ti, size < sizeof(hti.ti) ? size : sizeof(hti.ti));
    return TRUE;
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, TTM_GETTOOLCOUNT, 0, 0));
}

// The caller sets cbSize first. A null pointer just asks whether a tool is current.
BOOL CToolTipCtrl::GetCurrentTool(LPTOOLINFO lpToolInfo) const
{
    return static_cast<BOOL>(
        ::SendMessageW(m_hWnd, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(lpToolInfo)));
}

void CToolTipCtrl::Activate(BOOL bActivate) { ::SendMessageW(m_hWnd, TTM_ACTIVATE, bActivate, 0); }

// Lets the control see mouse messages bound for its tools; call it before dispatching them.
void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    ::SendMessageW(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

// Derives the initial, display and reshow delays together from this one value.
void CToolTipCtrl::SetDelayTime(UINT nDelay)
{
    ::SendMessageW(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay));
}

// Sets one delay, chosen by a TTDT_* value. Milliseconds travel in the low word only, so 70000
// would arrive as 4464.
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    ::SendMessageW(m_hWnd, TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0));
}

int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const
{
    return static_cast<int>(::SendMessageW(m_hWnd, TTM_GETDELAYTIME, dwDuration, 0));
}

void CToolTipCtrl::SetTipBkColor(COLORREF clr) { ::SendMessageW(m_hWnd, TTM_SETTIPBKCOLOR, clr, 0); }
void CToolTipCtrl::SetTipTextColor(COLORREF clr) { ::SendMessageW(m_hWnd, TTM_SETTIPTEXTCOLOR, clr, 0); }
COLORREF CToolTipCtrl::GetTipBkColor() const { return static_cast<COLORREF>(::SendMessageW(m_hWnd, TTM_GETTIPBKCOLOR, 0, 0)); }
COLORREF CToolTipCtrl::GetTipTextColor() const { return static_cast<COLORREF>(::SendMessageW(m_hWnd, TTM_GETTIPTEXTCOLOR, 0, 0)); }
// Returns the previous width. Setting one also lets tips wrap onto several lines; -1 removes the
// limit.
int CToolTipCtrl::SetMaxTipWidth(int iWidth) { return static_cast<int>(::SendMessageW(m_hWnd, TTM_SETMAXTIPWIDTH, 0, iWidth)); }
int CToolTipCtrl::GetMaxTipWidth() const { return static_cast<int>(::SendMessageW(m_hWnd, TTM_GETMAXTIPWIDTH, 0, 0)); }
void CToolTipCtrl::SetMargin(LPRECT lprc) { ::SendMessageW(m_hWnd, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(lprc)); }
void CToolTipCtrl::GetMargin(LPRECT lprc) const { ::SendMessageW(m_hWnd, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(lprc)); }

BOOL CToolTipCtrl::SetTitle(UINT uIcon, LPCTSTR lpstrTitle)
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, TTM_SETTITLEW, uIcon, reinterpret_cast<LPARAM>(lpstrTitle)));
}

// TRUE turns a text rectangle into the window rectangle needed to hold it; FALSE does the reverse.
BOOL CToolTipCtrl::AdjustRect(LPRECT lprc, BOOL bLarger)
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, TTM_ADJUSTRECT, bLarger, reinterpret_cast<LPARAM>(lprc)));
}

CSize CToolTipCtrl::GetBubbleSize(LPTOOLINFO lpToolInfo) const
{
    LRESULT r = ::SendMessageW(m_hWnd, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(lpToolInfo));
    // The reply packs the width in the low word and the height in the high word.
    return CSize(LOWORD(r), HIWORD(r));
}

// Hides a tip that is showing, while Popup shows one at the last mouse message's position.
void CToolTipCtrl::Pop() { ::SendMessageW(m_hWnd, TTM_POP, 0, 0); }
void CToolTipCtrl::Popup() { ::SendMessageW(m_hWnd, TTM_POPUP, 0, 0); }
void CToolTipCtrl::Update() { ::SendMessageW(m_hWnd, TTM_UPDATE, 0, 0); }
