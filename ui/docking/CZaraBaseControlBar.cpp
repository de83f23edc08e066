/*
 * Implements the base window of dockable bars: it works out where a bar sits, passes showing,
 * moving and docking on to whoever holds it, and stores its visibility. CreateEx makes the window
 * and fixes the dock site, the frame that later docking calls reach through ForwardingSite. Mini
 * frame and tab window are looked up afresh along the parent chain, and the show, move and layout
 * methods pick their path from the answer. Visibility is both a window style and a remembered
 * state, the latter used while docking state is restored. Static initialisation at the end
 * registers functions through which other code queries bars.
 */
#include "CZaraBaseControlBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraBaseTabWnd.h"

#include "CZaraDockBar.h"
#include "CZaraDockBarRow.h"
#include "CZaraDockManager.h"
#include "CZaraDockSite.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "CZaraVisualManager.h"
#include "RegistryAccessor.h"
#include "ZaraDockingMessages.h"
#include "ZaraDockingLookTable.h"

#include <AfxThreadState.h>
#include <afxext.h>
#include <afxpriv.h>
#include <commctrl.h>

#include <cstring>

IMPLEMENT_DYNAMIC(CZaraBaseControlBar, CZaraWnd)

DWORD CZaraBaseControlBar::s_dwDefaultDockMode = DARO_DT_STANDARD;
// Written only when a smart docking style is chosen; setting another style later leaves the last
// theme in place.
int CZaraBaseControlBar::s_nSmartDockingTheme = 0;
// While this is set, IsVisible answers the remembered state of an untabbed bar instead of its
// WS_VISIBLE style.
BOOL CZaraBaseControlBar::s_bRestoringDockState = FALSE;
BOOL CZaraBaseControlBar::s_bMultiThreadedPainting = FALSE;
// One lock shared by all bars, so with multi-threaded painting on, a single bar paints at a time.
// OnPaint is where it is taken.
CCriticalSection CZaraBaseControlBar::s_paintLock;

namespace base_bar_impl {

const LPCTSTR kSection = L"DAROBaseControlBars";
// The section path comes first and must bring its own separator: a path of "App\" and index 12
// give "App\DAROBaseControlBar-12".
const LPCTSTR kKeyFormat = L"%sDAROBaseControlBar-%d";
const LPCTSTR kVisibleValue = L"IsVisible";
// The toolbars' message asking a frame for its menu of bars (wParam the
// bar's window, lParam the screen point), registered by its name.
const UINT ZARATOOLBAR_POPUPMENU = ::RegisterWindowMessageW(L"ZARATOOLBAR_POPUPMENU");

BOOL IsDialogWindow(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CDialog));
}

// The client coordinates of pWnd, or the screen when there is none.
CRect RectInClientOf(const CRect& rectScreen, const CWnd* pWnd)
{
    CRect rect = rectScreen;
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->ScreenToClient(rect);
    return rect;
}

// Runs a dialog template's initialisation data (the resource of type 240
// under the template's name): records of control id, 16-bit message, data
// length and an ANSI string, ended by a zero id. FALSE for damaged data or a
// string a control refused; TRUE when the template has no such data.
BOOL RunDialogInitData(HWND hWnd, LPCTSTR lpszTemplateName)
{
    const LPCTSTR lpszType = MAKEINTRESOURCE(240);
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, lpszType);
    HRSRC hResource = ::FindResourceW(hInst, lpszTemplateName, lpszType);
    if (hResource == nullptr)
        return TRUE;
    HGLOBAL hData = ::LoadResource(hInst, hResource);
    const BYTE* pData = hData != nullptr ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
    const size_t nSize = ::SizeofResource(hInst, hResource);
    if (pData == nullptr)
        return FALSE;
    // A record's header is 8 bytes: the id at offset 0, the message at 2 and the length at 4.
    // Records follow each other without padding, so the fields may be unaligned and are copied out
    // with memcpy.
    const size_t kHeader = sizeof(WORD) * 2 + sizeof(DWORD);
    size_t nPos = 0;
    // Data that stops without the closing zero id, with fewer than two bytes left, ends the loop
    // and counts as complete.
    while (nPos + sizeof(WORD) <= nSize) {
        WORD wID = 0;
        memcpy(&wID, pData + nPos, sizeof(WORD));
        if (wID == 0)
            return TRUE;
        if (nPos + kHeader > nSize)
            return FALSE;
        WORD wMessage = 0;
        DWORD dwLength = 0;
        memcpy(&wMessage, pData + nPos + sizeof(WORD), sizeof(WORD));
        memcpy(&dwLength, pData + nPos + sizeof(WORD) * 2, sizeof(DWORD));
        nPos += kHeader;
        // nPos is at most nSize here, so the subtraction cannot wrap, whereas nPos + dwLength
        // could for a huge length. With 20 bytes of data and nPos at 8, a length of 12 passes and
        // 13 is refused.
        if (dwLength > nSize - nPos)
            return FALSE;
        // The messages are stored with their 16-bit numbers.
        UINT nMessage = 0;
        LRESULT lError = 0;
        // The stored numbers differ from the Win32 values of the two messages and must be
        // translated before sending. Each message also has its own error value to compare with,
        // and any other number counts as damaged data.
        if (wMessage == 0x0401) {
            nMessage = LB_ADDSTRING;
            lError = LB_ERR;
        } else if (wMessage == 0x0403) {
            nMessage = CB_ADDSTRING;
            lError = CB_ERR;
        } else {
            return FALSE;
        }
        // strnlen stops at the terminator or at the record's end, whichever comes first, so a
        // string without a terminator does not run into the next record. The CString constructor
        // converts the ANSI text to wide characters.
        const char* pszText = reinterpret_cast<const char*>(pData + nPos);
        const CString strText(pszText, static_cast<int>(strnlen(pszText, dwLength)));
        nPos += dwLength;
        const LRESULT lResult =
            ::SendDlgItemMessageW(hWnd, wID, nMessage, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(strText)));
        // LB_ERRSPACE and CB_ERRSPACE have the same value, so this one test covers both kinds of
        // control.
        if (lResult == lError || lResult == LB_ERRSPACE)
            return FALSE;
    }
    return TRUE;
}

}  // namespace base_bar_impl

BEGIN_MESSAGE_MAP(CZaraBaseControlBar, CZaraWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_SETTINGCHANGE()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CZaraBaseControlBar::OnIdleUpdateCmdUI)
ON_MESSAGE(WM_HELPHITTEST, &CZaraBaseControlBar::OnHelpHitTest)
ON_MESSAGE(WM_INITDIALOG, &CZaraBaseControlBar::OnInitDialog)
ON_MESSAGE(WM_SETICON, &CZaraBaseControlBar::OnSetIcon)
ON_MESSAGE(WM_PRINT, &CZaraBaseControlBar::OnPrint)
ON_MESSAGE(WM_PRINTCLIENT, &CZaraBaseControlBar::OnPrintClient)
END_MESSAGE_MAP()

CZaraBaseControlBar::CZaraBaseControlBar()
    : m_dwPaintStamp(0), m_dwEnabledAlignment(0), m_dwBarStyle(0), m_dwControlBarStyle(0),
      m_bRecentVisibleState(FALSE), m_bRestoredFromRegistry(FALSE), m_pParentDockBar(nullptr),
      m_pDockBarRow(nullptr), m_pDockSite(nullptr), m_nDockMode(0), m_rectRow(0, 0, 0, 0),
      m_bInDialog(FALSE), m_bMDITabbed(FALSE), m_hIconGreySmall(nullptr), m_hIconGreyLarge(nullptr),
      m_lpszDialogTemplate(nullptr), m_sizeDialog(0, 0)
{
}

CZaraBaseControlBar::~CZaraBaseControlBar()
{
    DestroyGreyIcons();
}

// The grey copies belong to the bar. They are made on demand by GetBarIcon and dropped when the
// source icon may have changed; setting the handles to null makes the next request build them
// again and prevents a second destroy.
void CZaraBaseControlBar::DestroyGreyIcons()
{
    if (m_hIconGreySmall != nullptr)
        ::DestroyIcon(m_hIconGreySmall);
    if (m_hIconGreyLarge != nullptr)
        ::DestroyIcon(m_hIconGreyLarge);
    m_hIconGreySmall = m_hIconGreyLarge = nullptr;
}

void CZaraBaseControlBar::SetDefaultControlBarStyle(DWORD dwDefaultStyle, int nThemeStyle)
{
    if (dwDefaultStyle & DARO_DT_SMART) {
        // Smart docking always moves the bar itself.
        s_dwDefaultDockMode = DARO_DT_SMART | DARO_DT_IMMEDIATE;
        s_nSmartDockingTheme = nThemeStyle;
    } else {
        s_dwDefaultDockMode = dwDefaultStyle;
    }
}

// ---------------------------------------------------------------------------
// Where the bar is

CWnd* CZaraBaseControlBar::GetParentMiniFrame(BOOL /*bNoAssert*/) const
{
    // The search starts at the parent, not at the bar itself, and returns the nearest match.
    for (CWnd* pWnd = GetParent(); pWnd != nullptr; pWnd = pWnd->GetParent())
        if (zara::IsKindOfClassName(pWnd, "CZaraMiniFrameWnd"))
            return pWnd;
    return nullptr;
}

BOOL CZaraBaseControlBar::IsDocked() const
{
    // A bar floats when its mini frame holds it alone; the bars of a frame
    // of several count as docked in it.
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame());
    // A bar with no mini frame above it answers TRUE whatever its parent is. The answer is
    // compared with 1, so other nonzero values of HasSingleBar do not count as floating.
    return pMiniFrame == nullptr || pMiniFrame->HasSingleBar() != 1;
}

BOOL CZaraBaseControlBar::IsTabbed() const
{
    // Only the immediate parent counts. A bar inside a CZaraDockingCBWrapper answers FALSE here,
    // although GetParentTabWnd looks through the wrapper.
    return zara::IsKindOfClassName(GetParent(), "CZaraBaseTabWnd");
}

// hTab receives the window that the tab stands for: the wrapper when there is one, otherwise the
// bar. It is set even when the result is null, so callers must test the returned window, not hTab,
// to learn whether the bar is in a tab window.
CWnd* CZaraBaseControlBar::GetParentTabWnd(HWND& hTab) const
{
    const CWnd* pWnd = this;
    CWnd* pParent = GetParent();
    if (zara::IsKindOfClassName(pParent, "CZaraDockingCBWrapper")) {
        pWnd = pParent;
        pParent = pParent->GetParent();
    }
    hTab = pWnd->GetSafeHwnd();
    if (zara::IsKindOfClassName(pParent, "CZaraBaseTabWnd"))
        return pParent;
    // A window placed in a tabbed bar itself answers the bar's tab window.
    if (CZaraBaseTabbedBar* pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pParent))
        return pTabbedBar->GetTabWindow();
    return nullptr;
}

CWnd* CZaraBaseControlBar::GetParentTabbedBar() const
{
    // The answer is null as well when the tab window stands on its own rather than inside a tabbed
    // bar.
    if (!IsTabbed())
        return nullptr;
    HWND hTab = nullptr;
    CWnd* pTabWnd = GetParentTabWnd(hTab);
    if (pTabWnd == nullptr || hTab == nullptr)
        return nullptr;
    CWnd* pBar = pTabWnd->GetParent();
    return zara::IsKindOfClassName(pBar, "CZaraBaseTabbedBar") ? pBar : nullptr;
}

BOOL CZaraBaseControlBar::IsVisible() const
{
    // The style bit is the bar's own: a shown bar inside a hidden parent still counts as visible,
    // unlike with IsWindowVisible.
    if (!IsTabbed())
        return s_bRestoringDockState ? GetRecentVisibleState() : (GetStyle() & WS_VISIBLE) != 0;
    // A tab shown in the strip counts as visible, though only the active
    // tab's window is.
    HWND hTab = nullptr;
    const CZaraBaseTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraBaseTabWnd, GetParentTabWnd(hTab));
    // For tabs the tab window itself must really be on screen, its parents included, before the
    // state of the single tab matters.
    if (pTabWnd == nullptr || !pTabWnd->IsWindowVisible())
        return FALSE;
    const int iTab = pTabWnd->GetTabFromHwnd(hTab);
    // The index is checked first because the lookup gives a negative number for a window that is
    // not among the tabs.
    return iTab >= 0 && iTab < pTabWnd->GetTabsNum() && pTabWnd->IsTabVisible(iTab);
}

BOOL CZaraBaseControlBar::CanFloat() const
{
    // A tab floats when its tab window lets it be detached.
    if (IsTabbed()) {
        HWND hTab = nullptr;
        const CZaraBaseTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraBaseTabWnd, GetParentTabWnd(hTab));
        const int iTab = pTabWnd != nullptr ? pTabWnd->GetTabFromHwnd(hTab) : -1;
        // If the tab window does not know this window, the decision falls back to the bar's own
        // float flag below.
        if (iTab != -1)
            return pTabWnd->IsTabDetachable(iTab);
    }
    return (m_dwControlBarStyle & DARO_CBRS_FLOAT) != 0;
}

void CZaraBaseControlBar::SetBarAlignment(DWORD dwAlignment)
{
    // Only the alignment bits are exchanged, and the argument is masked so that no other style bit
    // slips in. With CBRS_ALIGN_ANY as 0xF000, a style of 0x2034 and an argument of 0x1000 give
    // 0x1034.
    m_dwBarStyle = (m_dwBarStyle & ~CBRS_ALIGN_ANY) | (dwAlignment & CBRS_ALIGN_ANY);
}

CFrameWnd* CZaraBaseControlBar::GetDockSite() const
{
    // This getter has a side effect: a bar without a dock site checks whether its parent is the
    // main window and, if so, records a dialog application in the global utilities. Nothing here
    // clears that flag again.
    if (m_pDockSite == nullptr) {
        CWnd* pParent = GetParent();
        if (base_bar_impl::IsDialogWindow(pParent) || zara::IsKindOfClassName(pParent, "CZaraAppBarWnd")) {
            // Only the application's own main window (or neither window
            // there at all) makes it a dialog application.
            CWnd* pMain = AfxGetMainWnd();
            const HWND hMain = pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
            if (hMain == pParent->GetSafeHwnd())
                g_globalUtils.m_bMainWndIsDialog = TRUE;
        }
    }
    return m_pDockSite;
}

CSize CZaraBaseControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // An unstretched base bar has no content and asks for no room. When stretched it asks for
    // 32767 along its direction and nothing across it, so the thickness has to come from a derived
    // class.
    if (!bStretch)
        return CSize(0, 0);
    return bHorz ? CSize(0x7FFF, 0) : CSize(0, 0x7FFF);
}

// ---------------------------------------------------------------------------
// Creation

BOOL CZaraBaseControlBar::CreateEx(DWORD dwStyleEx, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                                   DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                                   DWORD dwControlBarStyle, CCreateContext* pContext)
{
    // Set before the window exists because messages handled during creation can already depend on
    // it, as GetBarFont does.
    m_bInDialog = base_bar_impl::IsDialogWindow(pParentWnd);
    m_dwPaintStamp &= 0x10000000;
    // The creation style is added to the bar style, so bits set before creation survive.
    SetBarStyle(GetBarStyle() | dwStyle);
    m_dwControlBarStyle = dwControlBarStyle;

    BOOL bResult = FALSE;
    // With a template the window comes from the dialog resource, and rect and dwStyleEx play no
    // part. The CREATESTRUCT serves only to let PreCreateWindow refuse; values it changes there
    // are not carried over to the dialog.
    if (m_lpszDialogTemplate != nullptr) {
        CREATESTRUCT cs = {};
        cs.lpszClass = lpszClassName;
        cs.lpszName = lpszWindowName;
        cs.style = dwStyle | WS_CHILD;
        cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID));
        cs.hInstance = AfxGetInstanceHandle();
        cs.hwndParent = pParentWnd->GetSafeHwnd();
        if (!PreCreateWindow(cs))
            return FALSE;
        HINSTANCE hInst = AfxFindResourceHandle(m_lpszDialogTemplate, RT_DIALOG);
        HRSRC hResource = ::FindResourceW(hInst, m_lpszDialogTemplate, RT_DIALOG);
        HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInst, hResource) : nullptr;
        HWND hWnd = nullptr;
        if (hTemplate == nullptr ||
            !AfxCreateBoundDialog(this, hInst, static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate)),
                                  pParentWnd->GetSafeHwnd(), &hWnd) ||
            hWnd == nullptr)
            return FALSE;
        ::SetClassLongPtrW(m_hWnd, GCLP_HBRBACKGROUND,
                           reinterpret_cast<LONG_PTR>(::GetSysColorBrush(COLOR_BTNFACE)));
        // A dialog template carries no control id for the dialog itself, so it is given here.
        // StateKey and OnHelpHitTest read it back later.
        SetDlgCtrlID(static_cast<int>(nID));
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // Keeps the size the template produced, as the caller's rect was not applied.
        m_sizeDialog = rectWindow.Size();
        bResult = TRUE;
    } else {
        bResult = CWnd::CreateEx(dwStyleEx, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID,
                                 pContext);
    }
    if (!bResult)
        return FALSE;

    // The dock site is the parent itself when that is a frame, otherwise the frame found above it,
    // or null. It is set only after creation has succeeded, so handlers that run during creation
    // still see the earlier value.
    if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
    } else {
        CWnd* pFrame = GetParentFrameWindow(pParentWnd);
        m_pDockSite = pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd))
                          ? static_cast<CFrameWnd*>(pFrame)
                          : nullptr;
    }
    m_bInDialog = base_bar_impl::IsDialogWindow(pParentWnd);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Showing, moving and copying

void CZaraBaseControlBar::ShowTabbed(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    // Works on the tab rather than on the bar's window: hTab may be the wrapper, and it is that
    // window the tab window and the tabbed bar know.
    HWND hTab = nullptr;
    CZaraBaseTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraBaseTabWnd, GetParentTabWnd(hTab));
    if (pTabWnd == nullptr)
        return;
    CZaraBaseTabbedBar* pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pTabWnd->GetParent());
    if (pTabbedBar == nullptr) {
        // A tab window outside a tabbed bar takes the opposite of bDelay, while the tabbed bar
        // below takes the flag unchanged. The wish to activate is not passed on here.
        pTabWnd->ShowTab(pTabWnd->GetTabFromHwnd(hTab), bShow, !bDelay, FALSE);
        return;
    }
    CWnd* pTab = CWnd::FromHandle(hTab);
    if (!pTabbedBar->IsVisible() && pTabbedBar->GetTabsNum() > 1 && bShow) {
        pTabbedBar->ShowTab(pTab, TRUE, bDelay, bActivate);
        return;
    }
    pTabbedBar->ShowTab(pTab, bShow, bDelay, bActivate);
    // Counted after the change: when the last visible tab goes, the tabbed bar goes with it.
    // Hiding one of three visible tabs leaves 2 and the bar stays; hiding the only one gives 0 and
    // the bar is hidden too.
    if (pTabWnd->GetVisibleTabsNum() == 0)
        pTabbedBar->ShowControlBar(bShow, bDelay, bActivate);
}

// The first holder that applies decides: a mini frame with this bar alone, then the parent dock
// bar, then the tab window, and last the bar's own window. A tabbed bar must not take the first
// path, or its whole mini frame would be shown or hidden with it.
void CZaraBaseControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    // Where the window is shown directly it does not take the activation, whatever bActivate says;
    // that flag only reaches dock bars and tabs.
    const int nCmdShow = bShow ? SW_SHOWNOACTIVATE : SW_HIDE;
    CWnd* pMiniFrame = GetParentMiniFrame();
    if (IsFloating() && !IsTabbed() && pMiniFrame != nullptr) {
        ShowWindow(nCmdShow);
        pMiniFrame->ShowWindow(nCmdShow);
        // Posted rather than sent, so the frame checks itself after this call has returned and not
        // while the bar is still being handled.
        pMiniFrame->PostMessage(ZARAMSG_CHECKEMPTYMINIFRAME);
        return;
    }
    if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, m_pParentDockBar)) {
        pDockBar->ShowControlBar(this, bShow, bDelay, bActivate);
        return;
    }
    if (m_pParentDockBar != nullptr)
        return;
    if (IsTabbed()) {
        ShowTabbed(bShow, bDelay, bActivate);
        return;
    }
    ShowWindow(nCmdShow);
    // With bDelay the layout is left alone, so a caller can change several bars and then lay out
    // once.
    if (!bDelay)
        AdjustDockingLayout(nullptr);
}

// The caller must go on with the returned handle: the same batch when nothing moves, the possibly
// different handle of the extended batch, or null once the move was made directly.
HDWP CZaraBaseControlBar::MoveWindow(CRect& rect, BOOL bRepaint, HDWP hdwp)
{
    CRect rectOld;
    GetWindowRect(rectOld);
    CWnd* pMiniFrame = IsFloating() ? GetParentMiniFrame() : nullptr;
    CWnd* pRef = pMiniFrame != nullptr ? pMiniFrame : static_cast<CWnd*>(GetDockSite());
    // The old position is brought into client coordinates before it is compared: those of the mini
    // frame for a floating bar, else of the dock site, else of the parent. The rect passed in has
    // to use the same origin for the test for no change to hold.
    rectOld = base_bar_impl::RectInClientOf(rectOld, pRef != nullptr ? pRef : GetParent());
    if (rectOld == rect)
        return hdwp;
    if (hdwp != nullptr) {
        HDWP hdwpNew = ::DeferWindowPos(hdwp, m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                        SWP_NOZORDER | SWP_NOACTIVATE);
        if (hdwpNew != nullptr)
            return hdwpNew;
        // The system has let go of a batch it could not extend: this move
        // and the caller's later ones happen at once.
    }
    CWnd::MoveWindow(&rect, bRepaint);
    return nullptr;
}

HDWP CZaraBaseControlBar::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags,
                                       HDWP hdwp)
{
    if (hdwp == nullptr) {
        CWnd::SetWindowPos(pWndInsertAfter, x, y, cx, cy, nFlags);
        return nullptr;
    }
    HDWP hdwpNew = ::DeferWindowPos(hdwp, m_hWnd, nullptr, x, y, cx, cy, nFlags);
    if (hdwpNew != nullptr)
        return hdwpNew;
    // The system has let go of a batch it could not extend: this move and
    // the caller's later ones happen at once.
    CWnd::SetWindowPos(nullptr, x, y, cx, cy, nFlags);
    return nullptr;
}

// Copies settings but not the place: parent dock bar, row and dock mode stay as they are. The grey
// icons are not copied either, because each bar destroys its own and a shared handle would be
// destroyed twice.
void CZaraBaseControlBar::CopyState(CZaraBaseControlBar* pOrgBar)
{
    m_dwEnabledAlignment = pOrgBar->GetEnabledAlignment();
    m_bRecentVisibleState = pOrgBar->GetRecentVisibleState();
    m_bRestoredFromRegistry = pOrgBar->IsRestoredFromRegistry();
    m_pDockSite = pOrgBar->GetDockSite();
    m_rectRow = pOrgBar->m_rectRow;
    m_dwBarStyle = pOrgBar->GetBarStyle();
    // The stored word: a derived bar's narrowed answer would drop bits.
    m_dwControlBarStyle = pOrgBar->m_dwControlBarStyle;
    // The dialog flag is only ever raised here; a bar that already has it keeps it even if the
    // source does not.
    if (pOrgBar->m_bInDialog && !pOrgBar->IsVisualManagerStyle())
        m_bInDialog = TRUE;
}

// The caller must not destroy the returned icon: a grey one stays cached in the bar, and otherwise
// it is the window's own.
HICON CZaraBaseControlBar::GetBarIcon(BOOL bLarge)
{
    HICON hIcon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, bLarge ? ICON_BIG : ICON_SMALL, 0));
    if (!CZaraVisualManager::GetInstance()->IsMonochromeImages())
        return hIcon;
    HICON& hGrey = bLarge ? m_hIconGreyLarge : m_hIconGreySmall;
    // Built once for each size and reused until DestroyGreyIcons. If no grey copy can be made, the
    // coloured icon is returned instead.
    if (hGrey == nullptr)
        hGrey = g_globalUtils.CreateImagesFromIcon(hIcon);
    return hGrey != nullptr ? hGrey : hIcon;
}

// Selects the bar's font into pDC and returns the font that was selected before, not the bar's
// own. The caller has to select the returned font back when it has finished drawing.
HFONT CZaraBaseControlBar::GetBarFont(CDC* pDC)
{
    // GetObjectType gives 0 for a handle that is no longer valid, which makes the bar fall back to
    // the default font.
    if (m_hFont != nullptr && ::GetObjectType(m_hFont) != OBJ_FONT)
        m_hFont = nullptr;  // the font was deleted under us
    HGDIOBJ hFont = m_hFont;
    if (hFont == nullptr)
        hFont = m_bInDialog ? ::GetStockObject(DEFAULT_GUI_FONT) : g_globalData.m_fontRegular.GetSafeHandle();
    return static_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), hFont));
}

// ---------------------------------------------------------------------------
// The frame's docking

CZaraDockSite* CZaraBaseControlBar::ForwardingSite() const
{
    CFrameWnd* pSite = GetDockSite();
    // The dialog flag is shared by the whole application. Once a bar has set it in GetDockSite,
    // bars that do have a dock site stop forwarding as well.
    if (pSite == nullptr || g_globalUtils.m_bMainWndIsDialog)
        return nullptr;
    return CZaraDockSite::FromWnd(pSite);
}

void CZaraBaseControlBar::AddControlBar(CZaraBaseControlBar* pBar)
{
    // Without a forwarding site the request is silently dropped, and the same holds for inserting
    // and removing below.
    if (CZaraDockSite* pSite = ForwardingSite())
        pSite->AddControlBar(pBar, TRUE);
}

void CZaraBaseControlBar::InsertControlBar(CZaraBaseControlBar* pBar, CZaraBaseControlBar* pTarget, BOOL bAfter)
{
    // A bar floating in a frame of several panes is listed by that frame;
    // the dock site is not asked then.
    if (CZaraMultiMiniFrameWnd* pMulti =
            DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, pBar != nullptr ? pBar->GetParentMiniFrame(TRUE) : nullptr)) {
        pMulti->RegisterFloatingBar(pBar, FALSE, FALSE);
        return;
    }
    if (CZaraDockSite* pSite = ForwardingSite())
        pSite->InsertControlBar(pBar, pTarget, bAfter);
}

void CZaraBaseControlBar::RemoveControlBarFromDockManager(CZaraBaseControlBar* pBar, BOOL bDestroy,
                                                          BOOL bAdjustLayout, BOOL bAutoHide,
                                                          CZaraBaseControlBar* pBarReplacement)
{
    if (CZaraDockSite* pSite = ForwardingSite())
        pSite->RemoveControlBarFromDockManager(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

BOOL CZaraBaseControlBar::IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const
{
    CZaraDockSite* pSite = ForwardingSite();
    // With no site to ask, every point counts as near. The two output arguments are then left
    // untouched, so the caller has to initialise them.
    return pSite != nullptr ? pSite->IsPointNearDockSite(point, dwBarAlignment, bOuterEdge) : TRUE;
}

CZaraBaseControlBar* CZaraBaseControlBar::ControlBarFromPoint(CPoint point, int nSensitivity, bool bExactBar,
                                                              CRuntimeClass* pRTCBarType) const
{
    CZaraDockSite* pSite = ForwardingSite();
    return pSite != nullptr ? pSite->ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType) : nullptr;
}

void CZaraBaseControlBar::DockToDockSite(BOOL bUseDockSite)
{
    // The bar's own dock site must exist even when bUseDockSite is FALSE and the frame actually
    // asked is the parent frame.
    if (ForwardingSite() == nullptr)
        return;
    CWnd* pFrame = bUseDockSite ? GetDockSite() : GetParentFrameWindow(this);
    if (CZaraDockSite* pSite = CZaraDockSite::FromWnd(pFrame))
        pSite->DockControlBar(this, 0, nullptr);
}

void CZaraBaseControlBar::AdjustDockingLayout(HDWP hdwp)
{
    // Inside a mini frame the layout ends there: the dock site is not touched and hdwp is not
    // used.
    if (CWnd* pMiniFrame = GetParentMiniFrame()) {
        if (CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame))
            pFrame->AdjustLayout();
        return;
    }
    // Goes to the dock site directly and not through ForwardingSite, so the flag for dialog
    // applications does not stop a layout.
    if (CZaraDockSite* pSite = CZaraDockSite::FromWnd(GetDockSite()))
        pSite->AdjustDockingLayout(hdwp);
}

LRESULT CZaraBaseControlBar::ShowBarsContextMenu(CWnd* pFrame, CPoint point)
{
    if (pFrame == nullptr)
        return 0;
    // A frame that agrees has its dock manager show the menu of bars; its
    // answer may close the bar: then nothing more of it.
    CZaraAliveCheck alive(this);
    // The coordinates are packed into 16-bit halves, so the receiver must extend the sign: x = -5
    // travels as 0xFFFB. The check on the bar comes after the send because the handler runs inside
    // it.
    if (!pFrame->SendMessage(base_bar_impl::ZARATOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(m_hWnd),
                             MAKELPARAM(point.x, point.y)) ||
        alive.IsGone())
        return 0;
    // The manager comes from the frame that holds the bar, which need not be pFrame, the window
    // that was asked.
    CZaraDockManager* pManager = g_globalUtils.DockManagerOfFrame(GetParentFrame());
    return pManager != nullptr ? pManager->OnControlBarContextMenu(point) : 0;
}

// ---------------------------------------------------------------------------
// Persistence

CString CZaraBaseControlBar::StateKey(LPCTSTR lpszSection, LPCTSTR lpszKeyFormat, LPCTSTR lpszProfileName,
                                      int nIndex, UINT uiID) const
{
    // Builds the key shared by loading, saving and removing, which find the same entry only if
    // given the same arguments. An index of -1 means the control id, and a uiID other than -1 is
    // appended in hexadecimal: control id 120 and uiID 255 end the key in "-120ff".
    const CString strSection = GetRegistrySectionPath(lpszSection, lpszProfileName);
    if (nIndex == -1)
        nIndex = GetDlgCtrlID();
    CString strKey;
    strKey.Format(lpszKeyFormat, strSection.GetString(), nIndex);
    if (uiID != (UINT)-1) {
        CString strId;
        strId.Format(L"%x", uiID);
        strKey += strId;
    }
    return strKey;
}

BOOL CZaraBaseControlBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
    if (!reg.Open(StateKey(base_bar_impl::kSection, base_bar_impl::kKeyFormat, lpszProfileName, nIndex, uiID)))
        return FALSE;
    int nVisible = 0;
    // A missing value leaves the remembered state as it was, and the load still succeeds. The
    // window is neither shown nor hidden here; only the remembered state changes.
    if (reg.Read(base_bar_impl::kVisibleValue, nVisible))
        m_bRecentVisibleState = nVisible != 0;
    m_bRestoredFromRegistry = TRUE;
    DestroyGreyIcons();
    return TRUE;
}

BOOL CZaraBaseControlBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    // IsVisible is what gets stored, so an inactive tab that shows in the strip is saved as
    // visible although its window is hidden.
    if (reg.CreateKey(StateKey(base_bar_impl::kSection, base_bar_impl::kKeyFormat, lpszProfileName, nIndex, uiID)))
        reg.Write(base_bar_impl::kVisibleValue, static_cast<int>(IsVisible()));
    return TRUE;
}

BOOL CZaraBaseControlBar::RemoveStateFromRegistry(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    return reg.DeleteKey(StateKey(base_bar_impl::kSection, base_bar_impl::kKeyFormat, lpszProfileName, nIndex, uiID));
}

void CZaraBaseControlBar::Serialize(CArchive& ar)
{
    CZaraWnd::Serialize(ar);
    if (ar.IsStoring()) {
        // Alignment first, then visibility as an int: the loading branch reads them in the same
        // order and with the same sizes, so both must change together.
        ar << static_cast<DWORD>(m_dwBarStyle & CBRS_ALIGN_ANY);
        ar << static_cast<int>(IsVisible());
    } else {
        DWORD dwAlignment = 0;
        int nVisible = 0;
        ar >> dwAlignment;
        ar >> nVisible;
        m_dwBarStyle |= dwAlignment;
        // Loading sets the remembered state only. IsVisible reports it while docking state is
        // being restored, and showing the window is left to others.
        m_bRecentVisibleState = nVisible;
    }
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CZaraBaseControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These are the messages that controls send to their parent. The bar tries its own message map
    // first and then passes them to its owner, so commands from controls on the bar reach the
    // window that owns it.
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        break;
    default:
        return CZaraWnd::WindowProc(message, wParam, lParam);
    }
    LRESULT lResult = 0;
    if (OnWndMsg(message, wParam, lParam, &lResult))
        return lResult;
    CWnd* pOwner = GetOwner();
    // An owner without a window cannot be sent anything, so the message takes the ordinary route.
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return CZaraWnd::WindowProc(message, wParam, lParam);
    // The owner's answer may close the bar: then its answer is all.
    CZaraAliveCheck alive(this);
    lResult = pOwner->SendMessage(message, wParam, lParam);
    if (alive.IsGone())
        return lResult;
    // When the owner supplied no tooltip text, default processing gets its turn. hinst is tested
    // first because with a module set, lpszText may be a string resource id rather than a pointer,
    // and must not be read as text.
    if (message == WM_NOTIFY && lParam != 0) {
        const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        if (pNMHDR->code == TTN_GETDISPINFOW) {
            const NMTTDISPINFOW* pInfo = reinterpret_cast<const NMTTDISPINFOW*>(lParam);
            if (pInfo->hinst == nullptr && (pInfo->lpszText == nullptr || *pInfo->lpszText == L'\0'))
                return DefWindowProc(message, wParam, lParam);
        } else if (pNMHDR->code == TTN_GETDISPINFOA) {
            // The ANSI form of the same request, which differs only in its structure and character
            // type.
            const NMTTDISPINFOA* pInfo = reinterpret_cast<const NMTTDISPINFOA*>(lParam);
            if (pInfo->hinst == nullptr && (pInfo->lpszText == nullptr || *pInfo->lpszText == '\0'))
                return DefWindowProc(message, wParam, lParam);
        }
    }
    return lResult;
}

BOOL CZaraBaseControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (CZaraWnd::PreTranslateMessage(pMsg))
        return TRUE;
    CFrameWnd* pTopFrame = GetTopLevelFrame();
    // While the top frame is in its modal state the owners are not asked, but the bar's own input
    // handling below still runs.
    if (pTopFrame == nullptr || !pTopFrame->InModalState()) {
        // Climbs from the owner through the parent frames, so accelerators of outer frames work
        // while the bar has the focus. The window is checked on each round because a handler may
        // have destroyed it.
        for (CWnd* pWnd = GetOwner(); pWnd != nullptr && ::IsWindow(m_hWnd); pWnd = pWnd->GetParentFrame()) {
            if (pWnd->PreTranslateMessage(pMsg))
                return TRUE;
        }
    }
    // Dialog-style key handling comes last, after the owners have declined the message, and only
    // if the window still exists.
    return ::IsWindow(m_hWnd) && PreTranslateInput(pMsg);
}

void CZaraBaseControlBar::OnPaint()
{
    if (s_bMultiThreadedPainting)
        s_paintLock.Lock();
    {
        // The device context is built even for a hidden bar, since that is what validates the
        // update region; without it WM_PAINT would keep coming. The inner block ends the painting
        // before the lock is released.
        CPaintDC dc(this);
        if (GetStyle() & WS_VISIBLE)
            DoPaint(&dc);
    }
    if (s_bMultiThreadedPainting)
        s_paintLock.Unlock();
}

// Also called by OnPrintClient with a foreign device context, so an override should draw only
// through pDC. The base version fills the background and nothing more.
void CZaraBaseControlBar::DoPaint(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    CZaraVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rectClient, rectClip, FALSE);
}

BOOL CZaraBaseControlBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;  // DoPaint paints the whole background
}

void CZaraBaseControlBar::OnSize(UINT nType, int cx, int cy)
{
    CZaraWnd::OnSize(nType, cx, cy);
    // The row is null until the bar is docked, and sizes already arrive during creation.
    if (m_pDockBarRow != nullptr)
        m_pDockBarRow->OnResizeControlBar(this);
}

void CZaraBaseControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CZaraWnd::OnSettingChange(uFlags, lpszSection);
    g_globalData.UpdateSysMetrics();
}

LRESULT CZaraBaseControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM /*lParam*/)
{
    // An invisible bar, or one in a hidden dock bar, skips the update, so its buttons are
    // refreshed only at the first idle update after it is shown again.
    if (!IsVisible() || (m_pParentDockBar != nullptr && !m_pParentDockBar->IsVisible()))
        return 0;
    CWnd* pTarget = GetOwner();
    // The owner is used only if it is a frame, otherwise the frame around the bar is looked up.
    // That one may be of another kind, hence the class test before the cast.
    if (pTarget == nullptr || !pTarget->IsFrameWnd())
        pTarget = GetParentFrameWindow(this);
    if (pTarget != nullptr && pTarget->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        OnUpdateCmdUI(static_cast<CFrameWnd*>(pTarget), static_cast<BOOL>(wParam));
    return 0;
}

LRESULT CZaraBaseControlBar::OnHelpHitTest(WPARAM /*wParam*/, LPARAM lParam)
{
    // The halves are cast to short so that negative coordinates survive: 0xFFFB becomes -5, not
    // 65531.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const INT_PTR nHit = OnToolHitTest(point, nullptr);
    // Tools and bars get separate ranges of help contexts. A tool with command 0xE100 gives
    // 0x1E100, while a bar with id 0xE800 that is hit beside its tools gives 0x5E800. No hit and
    // no id give 0.
    if (nHit != -1)
        return nHit + 0x10000;
    const int nID = GetDlgCtrlID();
    return nID != 0 ? nID + 0x50000 : 0;
}

LRESULT CZaraBaseControlBar::OnInitDialog(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    Default();
    // Lists are filled before UpdateData, so that a data exchange which selects a string finds it
    // there.
    if (m_lpszDialogTemplate != nullptr &&
        !base_bar_impl::RunDialogInitData(GetSafeHwnd(), m_lpszDialogTemplate))
        return FALSE;
    return UpdateData(FALSE);
}

LRESULT CZaraBaseControlBar::OnSetIcon(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The default handling must come first: it stores the new icon, which the tab's WM_GETICON
    // below then reads back.
    const LRESULT lResult = Default();
    DestroyGreyIcons();
    // A tab shows its bar's small icon.
    if (CZaraBaseTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraBaseTabWnd, GetParent())) {
        const int iTab = pTabWnd->GetTabFromHwnd(GetSafeHwnd());
        if (iTab >= 0)
            pTabWnd->SetTabHicon(iTab, reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL, 0)));
    }
    return lResult;
}

LRESULT CZaraBaseControlBar::OnPrint(WPARAM wParam, LPARAM lParam)
{
    // Only the border is drawn here. The default handling does the rest and sends WM_PRINTCLIENT
    // for the client area, which arrives in OnPrintClient.
    if (lParam & PRF_NONCLIENT)
        DoNcPaint(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return Default();
}

LRESULT CZaraBaseControlBar::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    // The erase and the paint (an application's, or a frame's hook they
    // ask) may close the bar: nothing of it is read then.
    CZaraAliveCheck alive(this);
    // The background goes first, as in normal painting. This class answers the erase without
    // drawing, so the step matters for classes that handle it themselves.
    if (lParam & PRF_ERASEBKGND) {
        SendMessage(WM_ERASEBKGND, wParam);
        if (alive.IsGone())
            return 0;
    }
    if (lParam & PRF_CLIENT) {
        DoPaint(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        if (alive.IsGone())
            return 0;
    }
    return Default();
}

// ---------------------------------------------------------------------------
// What the looks and the global utilities read of bars

namespace base_bar_registration {

// Gives null for null and for windows that are not bars, so the services below can take any window
// and answer 0, FALSE or null for the rest.
CZaraBaseControlBar* AsBar(CWnd* pWnd)
{
    return DYNAMIC_DOWNCAST(CZaraBaseControlBar, pWnd);
}

// The lambdas capture nothing, so they convert to the plain function pointers held in the table.
// Unlike the services below they do not test pBar, so callers must pass a real bar.
void FillLookTable(zara::LookDockingTable& t)
{
    t.pfnResetDefaultBarStyle = [] { CZaraBaseControlBar::SetDefaultControlBarStyle(DARO_DT_STANDARD); };
    t.pfnBarWnd = [](CZaraBaseControlBar* pBar) -> CWnd* { return pBar; };
    t.pfnIsFloating = [](CZaraBaseControlBar* pBar) { return pBar->IsFloating(); };
    t.pfnParentMiniFrame = [](CZaraBaseControlBar* pBar) { return pBar->GetParentMiniFrame(FALSE); };
    t.pfnParentFrame = [](CZaraBaseControlBar* pBar) -> CWnd* { return pBar->GetTopLevelFrame(); };
    t.pfnParentDockBar = [](CZaraBaseControlBar* pBar) -> CWnd* { return pBar->GetParentDockBar(); };
    t.pfnIsDockBar = [](CZaraBaseControlBar* pBar) { return zara::IsKindOfClassName(pBar, "CZaraDockBar"); };
    t.pfnDockRowOffset = [](CZaraBaseControlBar* pBar) -> int {
        // A floating bar has no row offset even if it still knows a row. The answer is then -1,
        // which keeps it apart from an offset of 0.
        const CZaraDockBarRow* pRow = pBar->IsFloating() ? nullptr : pBar->GetDockBarRow();
        return pRow != nullptr ? pRow->GetRowOffset() : -1;
    };
    t.pfnBarStyle = [](CZaraBaseControlBar* pBar) { return pBar->GetBarStyle(); };
    t.pfnCurrentAlignment = [](CZaraBaseControlBar* pBar) { return pBar->GetCurrentAlignment(); };
    t.pfnIsInDialog = [](CZaraBaseControlBar* pBar) { return pBar->IsInDialog(); };
}

zara::GlobalUtilsServices UtilsServices()
{
    zara::GlobalUtilsServices s;
    s.pfnDockManagerOfFrame = [](CWnd* pWnd) -> CZaraDockManager* {
        // A mini frame answers its own manager, else its dock site's.
        if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pWnd))
            return pMiniFrame->GetDockManager();
        CZaraDockSite* pSite = CZaraDockSite::FromWnd(pWnd);
        return pSite != nullptr ? pSite->GetDockManager() : nullptr;
    };
    s.pfnEnabledAlignment = [](CWnd* pWnd) -> DWORD {
        CZaraBaseControlBar* pBar = AsBar(pWnd);
        return pBar != nullptr ? pBar->GetEnabledAlignment() : 0;
    };
    s.pfnCurrentAlignment = [](CWnd* pWnd) -> DWORD {
        CZaraBaseControlBar* pBar = AsBar(pWnd);
        return pBar != nullptr ? pBar->GetCurrentAlignment() : 0;
    };
    s.pfnParentMiniFrame = [](CWnd* pWnd) -> CWnd* {
        CZaraBaseControlBar* pBar = AsBar(pWnd);
        return pBar != nullptr ? pBar->GetParentMiniFrame() : nullptr;
    };
    s.pfnIsTabbed = [](CWnd* pWnd) -> BOOL {
        CZaraBaseControlBar* pBar = AsBar(pWnd);
        return pBar != nullptr && pBar->IsTabbed();
    };
    s.pfnBarStyle = [](CWnd* pWnd) -> DWORD {
        CZaraBaseControlBar* pBar = AsBar(pWnd);
        return pBar != nullptr ? pBar->GetBarStyle() : 0;
    };
    s.pfnCanAcceptBar = [](CWnd* pTarget, CWnd* pWnd) -> BOOL {
        CZaraBaseControlBar* pTargetBar = AsBar(pTarget);
        // When pWnd is not a bar, CanAcceptBar receives null, so its overrides have to allow for
        // that.
        return pTargetBar != nullptr && pTargetBar->CanAcceptBar(AsBar(pWnd));
    };
    return s;
}

// The variable exists for its initialiser, which runs during static initialisation and so makes
// both sets of functions available before the program's main code starts.
const bool s_bRegistered = [] {
    FillLookTable(zara::DockingLookTable());
    zara::SetGlobalUtilsServices(UtilsServices());
    return true;
}();

}  // namespace base_bar_registration

zara::LookDockingTable& zara::DockingLookTable()
{
    // A local static is built at the first call, so the table is ready whichever file's static
    // initialisation asks for it first. It lasts until the program ends, which keeps the
    // registered pointer valid.
    static LookDockingTable s_table;
    // Its initialiser runs once, so the address is registered a single time however often the
    // table is asked for. That happens before the first caller has filled in any entry.
    static const bool s_bSet = [] {
        SetLookDockingTable(&s_table);
        return true;
    }();
    (void)s_bSet;
    return s_table;
}
