// What a frame keeps between runs: placement, user-defined and tear-off
// toolbars, docking layout, input mode.

#include "CZaraFrameImpl.h"
#include "CZaraWinApp.h"

#include "CZaraAliveCheck.h"

#include "CZaraDockBar.h"
#include "CZaraDockManager.h"
#include "CZaraGlobalData.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraRegistry.h"
#include "CZaraToolBar.h"
#include "FrameOverlayPage.h"
#include "CZaraWorkspace.h"
#include "ZaraFrameImplHelpers.h"
#include "ZaraFramesResource.h"

#include <climits>

namespace {

// New, reloaded and torn-off bars are all created with this one style, so a restored bar starts
// out like a fresh one.
const DWORD kDefaultToolbarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_GRIPPER | CBRS_HIDE_INPLACE;

int DefaultMessageBox(CWnd* pOwner, LPCTSTR lpszText, UINT nType)
{
    return pOwner->MessageBox(lpszText, nullptr, nType);
}

CString TearOffSection()
{
    // Without a workspace the root is empty and the section name stands alone.
    CZaraWorkspace* pWorkspace = GetWorkspace();
    const CString strRoot = pWorkspace != nullptr ? pWorkspace->GetRegSectionPath(L"") : CString();
    return strRoot + CZaraFrameImpl::m_strTearOffSection;
}

CString TearOffKey(const CString& strSection, int n)
{
    CString strKey;
    // For section "ControlBars-TearOff" and 3 the key is "ControlBars-TearOff-3". Saving and
    // loading both build their keys here, so they have to agree on the section and the number.
    strKey.Format(L"%s-%d", strSection.GetString(), n);
    return strKey;
}

// The styles every user-defined and tear-off toolbar runs with.
void ApplyUserToolbarStyles(CZaraToolBar* pBar)
{
    // The flags are added to the styles the bar has, so its alignment and borders survive.
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
}

// An object of the user-toolbar class; one that is no toolbar is deleted.
CZaraToolBar* CreateUserToolbarObject(CRuntimeClass* pClass)
{
    // A class that is missing or cannot be created gives null here, and both the cast and the
    // delete accept null. A returned bar has no window yet and belongs to the caller.
    CObject* pObject = pClass != nullptr ? pClass->CreateObject() : nullptr;
    CZaraToolBar* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, pObject);
    if (pBar == nullptr)
        delete pObject;
    return pBar;
}

void DestroyBar(CZaraToolBar* pBar)
{
    // The window goes first, while the object is still complete; left to the destructor, its
    // messages would no longer reach the derived class.
    if (pBar->GetSafeHwnd() != nullptr)
        pBar->DestroyWindow();
    delete pBar;
}

BOOL DefaultWorkAreaOf(POINT point, RECT* pRect)
{
    // GetMonitorInfo fails unless the size field is set. The nearest monitor is asked for, so a
    // point off every screen still gets a work area; the primary monitor's is the fallback.
    MONITORINFO mi = {sizeof(mi)};
    if (::GetMonitorInfoW(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &mi)) {
        *pRect = mi.rcWork;
        return TRUE;
    }
    return ::SystemParametersInfoW(SPI_GETWORKAREA, 0, pRect, 0);
}

}  // namespace

CString CZaraFrameImpl::m_strTearOffSection = L"ControlBars-TearOff";

// The work area and the message box are reached through pointers, so both can be replaced without
// touching the callers.
BOOL (*CZaraFrameImpl::s_pfnWorkAreaOf)(POINT, RECT*) = DefaultWorkAreaOf;
int (*CZaraFrameImpl::s_pfnMessageBox)(CWnd*, LPCTSTR, UINT) = DefaultMessageBox;

// Puts the stored placement into the creation data before the window is made. Any early return
// before the rectangle is written leaves cs as the caller filled it.
void CZaraFrameImpl::OnPreCreateWindow(CREATESTRUCT& cs)
{
    CZaraWorkspace* pWorkspace = GetWorkspace();
    if (!IsStateSaveAllowed() || pWorkspace == nullptr || cs.hInstance == nullptr)
        return;
    // CW_USEDEFAULT is INT_MIN: the sums are taken in 64 bits and kept in range.
    const auto sum = [](int a, int b) {
        // With x and cx both CW_USEDEFAULT the sum is -4294967296, which is clamped to INT_MIN; a
        // plain int addition would overflow.
        const long long n = static_cast<long long>(a) + b;
        return static_cast<int>(n < INT_MIN ? INT_MIN : (n > INT_MAX ? INT_MAX : n));
    };
    CRect rect(cs.x, cs.y, sum(cs.x, cs.cx), sum(cs.y, cs.cy));
    int nFlags = 0;
    int nShowCmd = SW_SHOWNORMAL;
    if (!pWorkspace->LoadWindowPlacement(rect, nFlags, nShowCmd))
        return;
    // Only maximised survives as a stored state; every other one starts normal, so the frame never
    // comes up minimised from a saved placement.
    if (nShowCmd != SW_SHOWMAXIMIZED)
        nShowCmd = SW_SHOWNORMAL;
    if (CWinApp* pApp = AfxGetApp()) {
        // A minimised or maximised start asked for when the program was launched wins over the
        // stored state.
        const int nCmdLine = pApp->m_nCmdShow;
        if (nCmdLine != SW_SHOWMINIMIZED && nCmdLine != SW_SHOWMAXIMIZED && nCmdLine != SW_MINIMIZE &&
            nCmdLine != SW_SHOWMINNOACTIVE)
            pApp->m_nCmdShow = nShowCmd;
    }
    CRect rectWork;
    if (!s_pfnWorkAreaOf(rect.TopLeft(), &rectWork))
        return;
    // A maximised frame is created with the work area of the monitor that its stored top left
    // corner belongs to.
    if (nShowCmd == SW_SHOWMAXIMIZED) {
        cs.x = rectWork.left;
        cs.y = rectWork.top;
        cs.cx = rectWork.Width();
        cs.cy = rectWork.Height();
        return;
    }
    CRect rectVisible;
    // Only the corner is pulled into view, the size stays whole. A stored (-100,50)-(700,650) on a
    // work area (0,0)-(1920,1040) gives x 0, y 50 and still 800 by 600. A rectangle wholly outside
    // the area changes nothing.
    if (rectVisible.IntersectRect(rect, rectWork)) {
        cs.x = rectVisible.left;
        cs.y = rectVisible.top;
        cs.cx = rect.Width();
        cs.cy = rect.Height();
    }
}

// Needs the frame's window, whose extended style and menu are read here. The menu test gives FALSE
// once SetMenuBar has taken the menu away from the window.
void CZaraFrameImpl::OnLoadFrame()
{
    if (!IsStateSaveAllowed())
        return;
    if (CZaraWorkspace* pWorkspace = GetWorkspace())
        pWorkspace->LoadState(nullptr, this);
    g_globalData.m_bIsRTL = (m_pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    m_bWindowsMenu = ::GetMenu(m_pFrame->GetSafeHwnd()) != nullptr;
}

BOOL CZaraFrameImpl::CloseOverlayPage(int nReason)
{
    if (m_pOverlayPage == nullptr)
        return TRUE;
    // The pointer is cleared only when the page agrees to close; a refusal leaves the page open
    // and still known to the frame.
    if (!m_pOverlayPage->Close(nReason))
        return FALSE;
    m_pOverlayPage = nullptr;
    return TRUE;
}

// The page is destroyed without being asked, unlike in CloseOverlayPage. These first two steps run
// even when state saving is off; the rest is only about saving.
void CZaraFrameImpl::OnClose()
{
    if (m_pOverlayPage != nullptr && m_pOverlayPage->GetSafeHwnd() != nullptr) {
        m_pOverlayPage->DestroyWindow();
        m_pOverlayPage = nullptr;
    }
    if (CWnd* pBackstage = frame_impl::BackstageWindow(m_pBackstageView))
        pBackstage->SendMessage(WM_CLOSE);
    CZaraWorkspace* pWorkspace = GetWorkspace();
    if (!IsStateSaveAllowed() || pWorkspace == nullptr)
        return;
    // The normal layout is what is saved.
    if (m_FullScreenMgr.IsFullScreen() && m_pFrame->GetSafeHwnd() != nullptr)
        m_FullScreenMgr.LeaveFullScreen(m_pFrame);
    pWorkspace->OnClosingMainFrame(this);
    StoreWindowPlacement();
}

void CZaraFrameImpl::StoreWindowPlacement()
{
    CZaraWorkspace* pWorkspace = GetWorkspace();
    // GetWindowPlacement requires the length field to be set.
    WINDOWPLACEMENT wp = {sizeof(wp)};
    if (pWorkspace == nullptr || m_pFrame->GetSafeHwnd() == nullptr || !m_pFrame->GetWindowPlacement(&wp))
        return;
    // A frame closed while minimised is stored as normal.
    const int nShowCmd = wp.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // Placement rectangles are in workspace coordinates.
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    CRect rect = wp.rcNormalPosition;
    // The offset turns them into screen coordinates: with a taskbar 60 pixels wide at the left
    // edge, a left of 100 becomes 160.
    rect.OffsetRect(rectWork.left, rectWork.top);
    // The real window rectangle is used only for a normal frame; for a minimised or maximised one
    // it would replace the normal rectangle that is to be kept.
    if (!m_pFrame->IsZoomed() && !m_pFrame->IsIconic() && pWorkspace->m_bPlacementFromWindowRect)
        m_pFrame->GetWindowRect(rect);
    pWorkspace->StoreWindowPlacement(rect, static_cast<int>(wp.flags), nShowCmd);
}

// Returns the lowest ID in the range that no bar window uses, or 0 for an unset, reversed or full
// range. With 100 to 109 and ten bars in the list the count alone settles it and no bar is looked
// at.
UINT CZaraFrameImpl::GetFreeUserToolbarID(UINT uiFirst, UINT uiLast, const CObList& toolbars)
{
    if (uiFirst == (UINT)-1 || uiLast == (UINT)-1 || uiLast < uiFirst)
        return 0;
    if (static_cast<UINT>(toolbars.GetCount()) >= uiLast - uiFirst + 1)
        return 0;
    // The loop could not end if uiLast were the largest UINT, as uiID would wrap to 0; the check
    // for -1 above rules that out.
    for (UINT uiID = uiFirst; uiID <= uiLast; uiID++) {
        BOOL bUsed = FALSE;
        for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr && !bUsed;) {
            CWnd* pBar = static_cast<CWnd*>(toolbars.GetNext(pos));
            // A bar without a window occupies no ID.
            bUsed = pBar->GetSafeHwnd() != nullptr && static_cast<UINT>(pBar->GetDlgCtrlID()) == uiID;
        }
        if (!bUsed)
            return uiID;
    }
    return 0;
}

BOOL CZaraFrameImpl::IsUserToolbarID(CWnd* pWnd) const
{
    // Either end at -1 means that no range is set, and no window then counts as a user toolbar.
    if (pWnd == nullptr || m_uiUserToolbarFirst == (UINT)-1 || m_uiUserToolbarLast == (UINT)-1)
        return FALSE;
    const UINT uiID = static_cast<UINT>(pWnd->GetDlgCtrlID());
    return uiID >= m_uiUserToolbarFirst && uiID <= m_uiUserToolbarLast;
}

CZaraToolBar* CZaraFrameImpl::CreateNewToolbar(LPCTSTR lpszName)
{
    // Zero is the one failure that is reported to the user; a bar that cannot be made or created
    // just gives null.
    const UINT uiID = GetFreeUserToolbarID(m_uiUserToolbarFirst, m_uiUserToolbarLast, m_listUserDefinedToolbars);
    if (uiID == 0) {
        CString strFormat, strMessage;
        strFormat.LoadString(IDS_ZARA_USER_TOOLBARS_LIMIT);
        strMessage.Format(strFormat, static_cast<int>(m_uiUserToolbarLast - m_uiUserToolbarFirst + 1));
        s_pfnMessageBox(m_pFrame, strMessage, MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    CZaraToolBar* pBar = CreateUserToolbarObject(m_pCustomUserToolBarRTC);
    if (pBar == nullptr)
        return nullptr;
    // Until it joins the list the bar belongs to this method, so a failed creation has to delete
    // it.
    if (!pBar->Create(m_pFrame, kDefaultToolbarStyle, uiID)) {
        delete pBar;
        return nullptr;
    }
    pBar->SetWindowText(lpszName);
    // The application's customise button, when it names one.
    const auto* pApp = DYNAMIC_DOWNCAST(CZaraWinApp, AfxGetApp());
    if (pApp != nullptr && pApp->m_uiCustomizeCmd != 0 && !pApp->m_strCustomizeText.IsEmpty())
        pBar->EnableCustomizeButton(TRUE, pApp->m_uiCustomizeCmd, pApp->m_strCustomizeText, TRUE);
    ApplyUserToolbarStyles(pBar);
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    // The bar's top left corner, not its middle, goes to this point: a full-screen client area
    // 1920 wide puts its left edge at 960.
    const CPoint ptFloat(::GetSystemMetrics(SM_CXFULLSCREEN) / 2, ::GetSystemMetrics(SM_CYFULLSCREEN) / 2);
    pBar->FloatControlBar(CRect(ptFloat, rectBar.Size()), 0, TRUE);
    pBar->SetMRUWidth(32767);
    m_pFrame->RecalcLayout(TRUE);
    // Listed last, so the list holds only bars that are fully set up. From here on the frame saves
    // the bar and DeleteToolbar can find it.
    m_listUserDefinedToolbars.AddTail(pBar);
    return pBar;
}

// Accepts only bars in the user-defined list; any other pointer is compared but never read, and
// gives FALSE.
BOOL CZaraFrameImpl::DeleteToolbar(CZaraToolBar* pToolBar)
{
    POSITION pos = m_listUserDefinedToolbars.Find(pToolBar);
    if (pos == nullptr)
        return FALSE;
    // The list entry and the stored state go while the bar is still whole. It is then taken out of
    // its dock bar or mini frame, so that neither keeps a pointer to the object deleted below.
    m_listUserDefinedToolbars.RemoveAt(pos);
    pToolBar->RemoveStateFromRegistry(m_strControlBarRegEntry, -1, (UINT)-1);
    if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, pToolBar->GetParentDockBar()))
        pDockBar->RemoveControlBar(pToolBar, FALSE);
    else if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pToolBar->GetParentMiniFrame(TRUE)))
        pMiniFrame->RemoveControlBar(pToolBar, FALSE);
    DestroyBar(pToolBar);
    m_pFrame->RecalcLayout(TRUE);
    return TRUE;
}

// There is no stored list of bars: a bar is created for each ID in the range and kept only if it
// finds a saved state. A failure drops that ID alone and the loop goes on.
void CZaraFrameImpl::LoadUserToolbars()
{
    if (m_uiUserToolbarFirst == (UINT)-1 || m_uiUserToolbarLast == (UINT)-1)
        return;
    // As in GetFreeUserToolbarID, the check for -1 keeps the counter from wrapping past the end.
    for (UINT uiID = m_uiUserToolbarFirst; uiID <= m_uiUserToolbarLast; uiID++) {
        CZaraToolBar* pBar = CreateUserToolbarObject(m_pCustomUserToolBarRTC);
        if (pBar == nullptr)
            continue;
        if (!pBar->Create(m_pFrame, kDefaultToolbarStyle, uiID)) {
            delete pBar;
            continue;
        }
        // The load lays the frame out, which an application may override
        // and which can take the bar with it: a bar gone is left alone.
        CZaraAliveCheck alive(pBar);
        if (!pBar->LoadState(m_strControlBarRegEntry, -1, (UINT)-1)) {
            if (alive.IsAlive())
                DestroyBar(pBar);
            continue;
        }
        ApplyUserToolbarStyles(pBar);
        // Docked only after LoadState has succeeded, and listed after that.
        if (m_pDockManager != nullptr)
            m_pDockManager->DockControlBar(pBar);
        m_listUserDefinedToolbars.AddTail(pBar);
    }
}

void CZaraFrameImpl::SaveUserToolbars(BOOL bFrameBarsOnly)
{
    for (POSITION pos = m_listUserDefinedToolbars.GetHeadPosition(); pos != nullptr;) {
        CZaraToolBar* pBar = static_cast<CZaraToolBar*>(m_listUserDefinedToolbars.GetNext(pos));
        // Leaves out bars whose top-level frame is a different window.
        if (bFrameBarsOnly && pBar->GetTopLevelFrame() != m_pFrame)
            continue;
        pBar->SaveState(m_strControlBarRegEntry, -1, (UINT)-1);
    }
}

void CZaraFrameImpl::AddTearOffBar(CZaraToolBar* pBar)
{
    // A bar may be listed only once: LoadTearOffBars deletes each entry it takes from the list, so
    // a duplicate would be deleted twice.
    if (pBar != nullptr && m_listTearOffToolbars.Find(pBar) == nullptr)
        m_listTearOffToolbars.AddTail(pBar);
}

void CZaraFrameImpl::RemoveTearOffBar(CZaraToolBar* pBar)
{
    // Only pointer values are compared, so this also works for a bar that no longer exists, which
    // LoadTearOffBars relies on.
    if (POSITION pos = m_listTearOffToolbars.Find(pBar))
        m_listTearOffToolbars.RemoveAt(pos);
}

void CZaraFrameImpl::SaveTearOffBars(BOOL bFrameBarsOnly)
{
    const CString strSection = TearOffSection();
    {
        // Keys left from an earlier save are removed from 0 up to the first failure. If five bars
        // were stored and three remain, keys 3 and 4 would otherwise bring closed bars back.
        CZaraRegistry reg(FALSE, FALSE);
        for (int n = 0; reg.DeleteKey(TearOffKey(strSection, n)); n++) {
        }
    }
    // Keys are numbered without gaps: loading stops at the first missing one.
    int n = 0;
    for (POSITION pos = m_listTearOffToolbars.GetHeadPosition(); pos != nullptr;) {
        CZaraToolBar* pBar = static_cast<CZaraToolBar*>(m_listTearOffToolbars.GetNext(pos));
        // A hidden bar is not stored, so closing a torn-off bar is enough to keep it from
        // returning.
        if (pBar->GetSafeHwnd() == nullptr || (pBar->GetStyle() & WS_VISIBLE) == 0)
            continue;
        if (bFrameBarsOnly && pBar->GetTopLevelFrame() != m_pFrame)
            continue;
        CString strName;
        pBar->GetWindowText(strName);
        {
            CZaraRegistry reg(FALSE, FALSE);
            // The number is not advanced here, so the next bar tries the same key and no gap
            // appears.
            if (!reg.CreateKey(TearOffKey(strSection, n)))
                continue;
            reg.Write(L"ID", static_cast<int>(pBar->GetDlgCtrlID()));
            reg.Write(L"Name", strName);
            // The cast selects the overload that writes an object.
            reg.Write(L"State", static_cast<const CObject*>(pBar));
        }
        // The layout goes under the same section and number as the key, and n advances only after
        // that; LoadTearOffBars passes the same pair to LoadState.
        pBar->SaveState(strSection, n, (UINT)-1);
        n++;
    }
}

void CZaraFrameImpl::LoadTearOffBars()
{
    // The bars already there are replaced, not added to. Each leaves the list before it is
    // destroyed, so the list never holds a dead pointer.
    while (!m_listTearOffToolbars.IsEmpty()) {
        CZaraToolBar* pBar = static_cast<CZaraToolBar*>(m_listTearOffToolbars.RemoveHead());
        if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, pBar->GetParentDockBar()))
            pDockBar->RemoveControlBar(pBar, FALSE);
        DestroyBar(pBar);
    }
    const CString strSection = TearOffSection();
    for (int n = 0;; n++) {
        int nID = 0;
        CString strName;
        CObject* pObject = nullptr;
        {
            CZaraRegistry reg(FALSE, TRUE);
            // The first key that does not open ends the load; this is the normal way out of the
            // loop.
            if (!reg.Open(TearOffKey(strSection, n)))
                return;
            // Only a toolbar is ever made from the stored object.
            const BOOL bComplete = reg.Read(L"ID", nID) && reg.Read(L"Name", strName) &&
                                   reg.Read(L"State", pObject, RUNTIME_CLASS(CZaraToolBar));
            // The object may have been made even though the read did not succeed as a whole; it is
            // still owned here, and deleting null does no harm.
            if (!bComplete) {
                delete pObject;
                return;
            }
        }
        CZaraToolBar* pBar = static_cast<CZaraToolBar*>(pObject);
        if (!pBar->Create(m_pFrame, kDefaultToolbarStyle, static_cast<UINT>(nID))) {
            delete pBar;
            return;
        }
        pBar->SetWindowText(strName);
        ApplyUserToolbarStyles(pBar);
        // Listed before the load, unlike in LoadUserToolbars, so the list already knows the bar
        // while the layout runs.
        m_listTearOffToolbars.AddTail(pBar);
        // The load lays the frame out, which an application may override
        // and which can take the bar with it: a bar gone leaves the list
        // (its pointer is compared, never read) and the next one loads.
        CZaraAliveCheck alive(pBar);
        // A failed load alone does not discard the bar: if it is still alive it stays in the list
        // and is docked without its stored layout.
        if (!pBar->LoadState(strSection, n, (UINT)-1) && alive.IsGone()) {
            RemoveTearOffBar(pBar);
            continue;
        }
        if (m_pDockManager != nullptr)
            m_pDockManager->DockControlBar(pBar);
    }
}

void CZaraFrameImpl::SaveDockState(LPCTSTR lpszSection)
{
    if (m_pDockManager != nullptr)
        m_pDockManager->SaveState(lpszSection, m_nIDDefaultResource);
}

BOOL CZaraFrameImpl::LoadDockState(LPCTSTR lpszSection)
{
    // Nothing to load counts as success, so a frame without a dock manager, or with loading
    // switched off, is not taken for a failure.
    if (m_pDockManager == nullptr || !m_bLoadDockState)
        return TRUE;
    // No stored image is no refusal: only an image that failed to load is.
    m_pDockManager->LoadState(lpszSection, m_nIDDefaultResource);
    return !m_pDockManager->IsLoadFailed();
}

void CZaraFrameImpl::SetDockState(const CDockState& /*state*/)
{
    // The state argument is not used; the dock manager applies what it holds itself.
    if (m_pDockManager != nullptr)
        m_pDockManager->SetDockState();
}

void CZaraFrameImpl::SetInputMode(int nMode)
{
    // An unchanged mode returns before the wait cursor appears. The cursor lasts until the method
    // returns.
    if (nMode == m_nInputMode)
        return;
    CWaitCursor wait;
    m_nInputMode = nMode;
}
