/*
 * Floats one control bar in a popup frame and handles its layout, roll-up, maximising, closing,
 * docking back and restoring. The bar is held as a window handle and looked up on each use, so a
 * destroyed bar reads as none. AddControlBar fills the frame; RemoveControlBar empties it and
 * destroys it at once or through a posted check. Two static tables, floating bars by id and live
 * frames, serve all frames. OnNcDestroy normally deletes the object, so nothing may touch members
 * after a call that can destroy the window.
 */
#include "CZaraMiniFrameWnd.h"
#include "CZaraAliveCheck.h"

#include "CZaraBarContainer.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraCaptionMenuButton.h"
#include "CZaraControlBar.h"
#include "CZaraDockManager.h"
#include "CZaraDockingControlBar.h"
#include "CZaraDockSite.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalDataHooks.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "TooltipFactory.h"
#include "ZaraDockingLookTable.h"
#include "ZaraDockingMessages.h"
#include "ZaraDockingResource.h"
#include "ZaraDockingCursor.h"
#include "ZaraDockingToolbarTable.h"
#include "ZaraWindowShadow.h"

#include <afxext.h>
#include <afxpriv.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

// VERSIONABLE_SCHEMA lets archives written with another schema number load too, leaving Serialize
// to tell the versions apart.
IMPLEMENT_SERIAL(CZaraMiniFrameWnd, CWnd, VERSIONABLE_SCHEMA | 2)

std::vector<HWND> CZaraMiniFrameWnd::s_lstFrames;
// There is one entry for an id: a second bar floated under the same id replaces the first.
std::map<UINT, HWND> CZaraMiniFrameWnd::s_mapFloatingBars;
CZaraMiniFrameWnd::GetMessageFn CZaraMiniFrameWnd::s_pfnGetMessage = &::GetMessageW;

namespace mini_frame_impl {

const LPCTSTR kClassPrefix = L"DAROMiniFrame";
// A bit, not a plain number: WindowProc tests it against the wParam of ZARA_UPDATETOOLTIPS.
const UINT kTooltipKind = 8;
const UINT_PTR kDockTimer = 4;
const UINT_PTR kRollUpTimer = 5;
// In milliseconds, so the timer fires about four times a second.
const UINT kRollUpInterval = 250;

BOOL IsToolBar(const CWnd* pWnd)
{
    return zara::IsKindOfClassName(pWnd, "CZaraToolBar");
}

}  // namespace mini_frame_impl

BEGIN_MESSAGE_MAP(CZaraMiniFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_NCHITTEST()
ON_WM_SETCURSOR()
ON_WM_NCMOUSEMOVE()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
ON_WM_CANCELMODE()
ON_WM_CHAR()
ON_WM_SIZE()
ON_WM_SIZING()
ON_WM_GETMINMAXINFO()
ON_WM_WINDOWPOSCHANGING()
ON_WM_TIMER()
ON_WM_CLOSE()
ON_WM_SETFOCUS()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
ON_WM_MOUSEACTIVATE()
ON_WM_SETTINGCHANGE()
ON_WM_CONTEXTMENU()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
ON_REGISTERED_MESSAGE(ZARAMSG_CHECKEMPTYMINIFRAME, OnCheckEmptyState)
ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CZaraMiniFrameWnd::CZaraMiniFrameWnd()
    : m_bNoMouseMove(false), m_bActive(FALSE), m_nCaptionHeight(0), m_lstCaptionButtons(10),
      m_dwCaptionButtons(0), m_pToolTip(nullptr), m_hEmbeddedBar(nullptr), m_bCaptured(false),
      m_bMovedSinceDown(FALSE), m_ptDragStart(-1, -1), m_ptHot(0, 0), m_nDockKind(0), m_sizeMinTrack(0, 0),
      m_nHitPressed(0), m_nHotHit(0), m_rectRedraw(0, 0, 0, 0), m_rectRestore(0, 0, 0, 0), m_nDockTimerId(0),
      m_nRollTimerId(0), m_bRolledUp(FALSE), m_nHeightBeforeRollUp(0), m_bPinned(FALSE), m_bHideWhenEmpty(FALSE),
      m_hParentWnd(nullptr), m_hWndToDestroyOnRelease(nullptr), m_hLastFocusWnd(nullptr), m_bIsToolbarFrame(TRUE),
      m_pDockManager(nullptr), m_nRestoredEmbeddedBarID(0), m_rectRecentFloatingRect(0, 0, 100, 100)
{
    // The minimum track size adds this height, so it must be set before the first layout; setting
    // and look changes compute it again.
    RecalcCaptionHeight();
}

CZaraMiniFrameWnd::~CZaraMiniFrameWnd()
{
    RemoveAllCaptionButtons();
    DeleteShadow();
}

// ---------------------------------------------------------------------------
// Drop shadow

BOOL CZaraMiniFrameWnd::CreateShadow(BOOL bPosition)
{
    // An existing shadow is never replaced here. To build one for a new look, call DeleteShadow
    // first, as the visual manager change in WindowProc does.
    if (!CZaraVisualManager::GetInstance()->IsOwnerDrawCaptionEnabled() || m_pShadow != nullptr ||
        !g_globalData.m_bIsWin2000OrLater)
        return FALSE;
    m_pShadow = zara::NewWindowShadow(this, TRUE);
    if (m_pShadow == nullptr)
        return FALSE;
    const BOOL bToolbar = IsToolbarFrame();
    const BOOL bCreated = bToolbar ? m_pShadow->Create(CSize(4, 4), -1, 75, 0.0, 0.0)
                                   : m_pShadow->Create(CSize(6, 6), -1, -1, 0.0, 0.65);
    if (!bCreated)
        return FALSE;
    UpdateShadowColor();
    if (bPosition)
        m_pShadow->UpdatePosition();
    return TRUE;
}

void CZaraMiniFrameWnd::UpdateShadowColor()
{
    // A toolbar frame stays grey even while active; other frames are grey only while inactive. A
    // change of m_bActive must therefore be followed by a call here.
    if (m_pShadow != nullptr)
        m_pShadow->SetColor(!m_bActive || IsToolbarFrame() ? RGB(192, 192, 192) : (COLORREF)-1);
}

void CZaraMiniFrameWnd::DeleteShadow()
{
    delete m_pShadow;
    // The null pointer makes a second call harmless, as when OnDestroy and then the destructor
    // run, and lets CreateShadow build a new shadow.
    m_pShadow = nullptr;
}

// ---------------------------------------------------------------------------
// Creation

BOOL CZaraMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The style must be there before the window is made: the WM_NCCREATE branch of WindowProc
    // tests it to choose the first caption state.
    cs.style |= MFS_SYNCACTIVE;
    return CWnd::PreCreateWindow(cs);
}

BOOL CZaraMiniFrameWnd::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                               UINT nID)
{
    return CreateEx(0, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CZaraMiniFrameWnd::CreateEx(DWORD dwStyleEx, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                 CWnd* pParentWnd, UINT /*nID*/)
{
    // A mirrored owner gets a mirrored frame, so captions and client coordinates run the same way
    // in both.
    if (pParentWnd != nullptr && (pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL))
        dwStyleEx |= WS_EX_LAYOUTRTL;
    // Stored before the window is created, because GetDockManager finds the manager through this
    // handle and messages already arrive during creation.
    m_hParentWnd = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    const CString strClass = g_globalData.RegisterWindowClass(mini_frame_impl::kClassPrefix);
    // A popup's menu argument is a menu: the owner frame is the parent.
    if (!CWnd::CreateEx(dwStyleEx, strClass, lpszWindowName, dwStyle | WS_POPUP, rect, pParentWnd, 0))
        return FALSE;
    // Without an owner there is no dock manager to register with, but the frame can still be
    // dragged.
    if (pParentWnd == nullptr) {
        m_dragFrame.Attach(this);
        return TRUE;
    }
    if (!pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return FALSE;
    CZaraDockManager* pManager = GetDockManager();
    if (pManager == nullptr)
        return FALSE;
    pManager->AddMiniFrame(this);
    m_dragFrame.Attach(this);
    return TRUE;
}

int CZaraMiniFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The list holds handles, not objects; OnDestroy takes this one out again while it is still
    // valid.
    s_lstFrames.push_back(GetSafeHwnd());
    TooltipFactory::Create(m_pToolTip, this, mini_frame_impl::kTooltipKind);
    return 0;
}

CZaraDockManager* CZaraMiniFrameWnd::GetDockManager() const
{
    // A manager set on the frame itself wins over the one found through the owner window.
    if (m_pDockManager != nullptr)
        return m_pDockManager;
    CWnd* pSite = CWnd::FromHandlePermanent(m_hParentWnd);
    return pSite != nullptr ? g_globalUtils.DockManagerOfFrame(pSite) : nullptr;
}

// ---------------------------------------------------------------------------
// The bar

CZaraControlBar* CZaraMiniFrameWnd::Bar() const
{
    // This is null not only for an empty frame but also for a bar that is not a CZaraControlBar.
    // Code that needs just the base class casts GetControlBar itself.
    return DYNAMIC_DOWNCAST(CZaraControlBar, GetControlBar());
}

CWnd* CZaraMiniFrameWnd::GetControlBar() const
{
    // The permanent lookup yields only objects the program itself attached to a window, never a
    // temporary wrapper that MFC would delete at idle time.
    return ::IsWindow(m_hEmbeddedBar) ? CWnd::FromHandlePermanent(m_hEmbeddedBar) : nullptr;
}

int CZaraMiniFrameWnd::FindDropTargetBar(CWnd* /*pDragged*/, CPoint /*pt*/, CRect& rectDrop, BOOL& bDrawTab,
                                         CWnd*& pTargetBar)
{
    // A frame of a single bar offers no drop target. The outputs are cleared all the same, so the
    // caller reads no old values.
    rectDrop.SetRectEmpty();
    bDrawTab = FALSE;
    pTargetBar = nullptr;
    return 0;
}

int CZaraMiniFrameWnd::GetVisibleBarCount() const
{
    // This tests the bar's own style bit. IsWindowVisible would also depend on the frame, and a
    // hidden frame would then count no bars.
    return ::IsWindow(m_hEmbeddedBar) && (::GetWindowLongW(m_hEmbeddedBar, GWL_STYLE) & WS_VISIBLE) ? 1 : 0;
}

BOOL CZaraMiniFrameWnd::IsToolbarFrame() const
{
    CWnd* pBar = GetControlBar();
    // While no bar is attached the kind of the last one added still answers; before the first it
    // is TRUE from the constructor.
    return pBar != nullptr ? mini_frame_impl::IsToolBar(pBar) : m_bIsToolbarFrame;
}

DWORD CZaraMiniFrameWnd::GetDockingMode() const
{
    CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, GetControlBar());
    return pBar != nullptr ? pBar->GetControlBarStyle() : CZaraBaseControlBar::GetDefaultControlBarStyle();
}

CString CZaraMiniFrameWnd::GetCaptionText() const
{
    CString strText;
    if (CWnd* pBar = GetControlBar())
        pBar->GetWindowText(strText);
    // Read from the bar on each call, so it follows a renamed bar, while the window text of the
    // frame is copied only in AddControlBar.
    return strText;
}

BOOL CZaraMiniFrameWnd::CanBeDockedToBar(const CZaraBaseControlBar* pDockingBar) const
{
    return pDockingBar != nullptr && pDockingBar->CanAcceptBar(Bar());
}

BOOL CZaraMiniFrameWnd::CanBeAttached() const
{
    CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, GetControlBar());
    return pBar != nullptr && pBar->CanBeTabbed();
}

CZaraControlBar* CZaraMiniFrameWnd::ControlBarFromPoint(CPoint point, int /*nSensitivity*/, BOOL bCheckVisibility)
{
    CZaraControlBar* pBar = Bar();
    if (pBar == nullptr)
        return nullptr;
    // The window rectangle is in screen coordinates, so the point must be too.
    CRect rect;
    pBar->GetWindowRect(rect);
    if (!rect.PtInRect(point) || (bCheckVisibility && !pBar->IsWindowVisible()))
        return nullptr;
    return pBar;
}

void CZaraMiniFrameWnd::AddControlBar(CZaraBaseControlBar* pBar)
{
    m_bIsToolbarFrame = mini_frame_impl::IsToolBar(pBar);
    // Adding the embedded bar again changes nothing more: caption, buttons and timer stay as they
    // are.
    if (pBar == nullptr || pBar->GetSafeHwnd() == m_hEmbeddedBar)
        return;
    m_hEmbeddedBar = pBar->GetSafeHwnd();
    CString strText;
    pBar->GetWindowText(strText);
    SetWindowText(strText);
    SendMessage(WM_SETICON, ICON_SMALL, pBar->SendMessage(WM_GETICON, ICON_SMALL));
    SendMessage(WM_SETICON, ICON_BIG, pBar->SendMessage(WM_GETICON, ICON_BIG));
    AddRemoveBarFromGlobalList(pBar, TRUE);
    const zara::DockingToolbarTable& toolbars = zara::DockingToolbars();
    // A bar that can be closed gets 0x02, and a toolbar with a quick customize button 0x12, which
    // is 0x02 with 0x10 added. For a bar that cannot be closed, a frame of another kind applies
    // its present set again.
    if (pBar->CanBeClosed()) {
        const BOOL bQuickCustomize = m_bIsToolbarFrame && toolbars.pfnHasQuickCustomizeButton != nullptr &&
                                     toolbars.pfnHasQuickCustomizeButton(pBar);
        SetCaptionButtons(bQuickCustomize ? 0x12 : 0x02);
    } else if (!m_bIsToolbarFrame) {
        SetCaptionButtons(m_dwCaptionButtons);
    }
    // This comes after the choice above so that its set, 0x10 without 0x02, replaces the other.
    if (toolbars.pfnIsMenuBarWithCustomizeButton != nullptr && toolbars.pfnIsMenuBarWithCustomizeButton(pBar))
        SetCaptionButtons(0x10);
    // Last, because starting the timer adds bit 0x01 to the buttons; a later SetCaptionButtons
    // from above would drop it.
    OnSetRollUpTimer();
}

void CZaraMiniFrameWnd::RemoveControlBar(CZaraBaseControlBar* pBar, BOOL bDestroy, BOOL bNoDelayedDestroy)
{
    // Kept for OnCheckEmptyState, which runs later from the message queue and has no other way to
    // learn it.
    m_bHideWhenEmpty = bNoDelayedDestroy;
    AddRemoveBarFromGlobalList(pBar, FALSE);
    if (pBar != nullptr && pBar->GetSafeHwnd() == m_hEmbeddedBar)
        m_hEmbeddedBar = nullptr;
    // The handle is cleared before this call on purpose: OnKillRollUpTimer looks at the bar still
    // embedded, finds none and stops the timer.
    OnKillRollUpTimer();
    if (::IsWindow(m_hEmbeddedBar))
        return;
    // Destroying at once normally deletes this object, so the caller must be done with the frame.
    // The posted message lets the current call chain finish first.
    if (bDestroy)
        DestroyWindow();
    else
        PostMessage(ZARAMSG_CHECKEMPTYMINIFRAME);
}

void CZaraMiniFrameWnd::ReplaceControlBar(CZaraBaseControlBar* pBarOrg, CZaraBaseControlBar* pBarReplaceWith)
{
    // The old bar leaves the map before the new one enters. If both have the id 100, the other
    // order would erase the entry just made for the new bar.
    AddRemoveBarFromGlobalList(pBarOrg, FALSE);
    if (pBarOrg != nullptr && pBarOrg->GetSafeHwnd() == m_hEmbeddedBar)
        m_hEmbeddedBar = pBarReplaceWith != nullptr ? pBarReplaceWith->GetSafeHwnd() : nullptr;
    AddRemoveBarFromGlobalList(pBarReplaceWith, TRUE);
    OnSetRollUpTimer();
}

void CZaraMiniFrameWnd::RemoveNonValidBars()
{
    // A tabbed bar has no id of its own: its tabs make it worth keeping.
    CWnd* pBar = GetControlBar();
    const CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pBar);
    const BOOL bValid = pBar != nullptr && (pBar->GetDlgCtrlID() != -1 || (pTabbed != nullptr && pTabbed->GetTabsNum() > 0));
    if (!bValid)
        m_hEmbeddedBar = nullptr;
}

LRESULT CZaraMiniFrameWnd::OnCheckEmptyState(WPARAM, LPARAM)
{
    // A bar may have been added between posting and arrival of the message; the frame is then in
    // use again and stays.
    if (::IsWindow(m_hEmbeddedBar))
        return 0;
    // With the flag set the frame vanishes at once, but its destruction waits while a move or
    // tear-off loop still uses it. Without the flag it is destroyed straight away.
    if (m_bHideWhenEmpty) {
        ShowWindow(SW_HIDE);
        // Nothing fills an emptied frame again and every float makes a new
        // one: keeping it would leave a hidden window per float. A frame
        // still being moved, or running its tear-off loop, goes when that
        // ends.
        if (m_bCaptured || m_bInTearOffLoop)
            return 0;
    }
    DestroyWindow();
    return 0;
}

// ---------------------------------------------------------------------------
// The floating-bar map and the live frames

BOOL CZaraMiniFrameWnd::AddRemoveBarFromGlobalList(CZaraBaseControlBar* pBar, BOOL bAdd)
{
    // TRUE means the bar had an id of its own or was a tabbed bar whose tabs were handled; a bar
    // with neither gives FALSE.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    const auto enter = [bAdd](CWnd* pWnd) {
        const int nID = pWnd->GetDlgCtrlID();
        if (nID == -1)
            return;
        if (bAdd)
            s_mapFloatingBars[static_cast<UINT>(nID)] = pWnd->GetSafeHwnd();
        else
            s_mapFloatingBars.erase(static_cast<UINT>(nID));
    };
    if (pBar->GetDlgCtrlID() != -1) {
        enter(pBar);
        return TRUE;
    }
    // A tabbed bar has no id of its own: its tabs float with it.
    CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pBar);
    if (pTabbed == nullptr)
        return FALSE;
    CObList lstTabs;
    pTabbed->GetTabPanes(lstTabs);
    for (POSITION pos = lstTabs.GetHeadPosition(); pos != nullptr;) {
        if (CWnd* pTab = DYNAMIC_DOWNCAST(CWnd, lstTabs.GetNext(pos)); pTab != nullptr && pTab->GetSafeHwnd() != nullptr)
            enter(pTab);
    }
    return TRUE;
}

CZaraBaseControlBar* CZaraMiniFrameWnd::FindFloatingBarByID(UINT nID)
{
    auto it = s_mapFloatingBars.find(nID);
    // A handle whose window no longer has a CWnd gives null, just like an unknown id.
    return it == s_mapFloatingBars.end() ? nullptr
                                         : DYNAMIC_DOWNCAST(CZaraBaseControlBar, CWnd::FromHandlePermanent(it->second));
}

void CZaraMiniFrameWnd::GetFloatingBars(CObList& lst, CRuntimeClass* pRTC, BOOL bIncludeTabs)
{
    for (const auto& entry : s_mapFloatingBars) {
        CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, CWnd::FromHandlePermanent(entry.second));
        // With tabs asked for, a tabbed bar is replaced by its panes and is not listed itself.
        if (CZaraBaseTabbedBar* pTabbed = bIncludeTabs ? DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pBar) : nullptr) {
            pTabbed->GetTabPanes(lst, pRTC);
            continue;
        }
        // The class must match exactly: a bar of a class derived from pRTC is not listed. A null
        // pRTC takes every class.
        if (pBar != nullptr && (pRTC == nullptr || pBar->GetRuntimeClass() == pRTC))
            lst.AddTail(pBar);
    }
}

void CZaraMiniFrameWnd::RedrawAll()
{
    for (HWND hWnd : s_lstFrames)
        ::RedrawWindow(hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

void CZaraMiniFrameWnd::ResetGlobals()
{
    s_mapFloatingBars.clear();
    s_lstFrames.clear();
}

// ---------------------------------------------------------------------------
// Layout and sizes

void CZaraMiniFrameWnd::CalcBorderSize(CRect& rectBorderSize) const
{
    // The same width on all four sides; CalcMinTrackSize adds it to the smallest size of the
    // frame.
    const int n = IsToolbarFrame() ? 3 : 4;
    rectBorderSize.SetRect(n, n, n, n);
}

void CZaraMiniFrameWnd::AdjustLayout()
{
    CWnd* pBar = GetControlBar();
    if (pBar == nullptr)
        return;
    CRect rect;
    GetClientRect(rect);
    // With minimum sizes kept the bar is never smaller than its minimum; the
    // frame then grows to it.
    BOOL bGrew = FALSE;
    CZaraControlBar* pControlBar = Bar();
    // In a client area 80 wide, a bar with a minimum of 100 gets a width of 100 and reaches past
    // the edge until SizeToContent below widens the frame.
    if (CZaraBarContainer::m_bKeepMinSize && pControlBar != nullptr) {
        CSize sizeMin;
        pControlBar->GetMinSize(sizeMin);
        if (rect.Width() < sizeMin.cx) {
            rect.right = rect.left + sizeMin.cx;
            bGrew = TRUE;
        }
        if (rect.Height() < sizeMin.cy) {
            rect.bottom = rect.top + sizeMin.cy;
            bGrew = TRUE;
        }
    }
    pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (bGrew)
        SizeToContent();
}

void CZaraMiniFrameWnd::OnBarRecalcLayout()
{
    if (CZaraControlBar* pBar = Bar())
        pBar->AdjustParentLayout();
    SizeToContent();
}

void CZaraMiniFrameWnd::SizeToContent()
{
    CZaraControlBar* pBar = Bar();
    if (pBar == nullptr)
        return;
    // The frame keeps its caption and borders and swaps only the client part. A 210 by 140 window
    // with a 200 by 110 client area and a bar of 300 by 50 becomes 310 by 80.
    const CSize size = pBar->CalcFixedLayout(FALSE, TRUE);
    CRect rectWnd, rectClient;
    GetWindowRect(rectWnd);
    GetClientRect(rectClient);
    SetWindowPos(nullptr, 0, 0, rectWnd.Width() - rectClient.Width() + size.cx,
                 rectWnd.Height() - rectClient.Height() + size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CZaraMiniFrameWnd::CalcMinTrackSize(CSize sizeBarMin, MINMAXINFO* pMMI) const
{
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    // The buttons set a lower limit for the width. With a bar minimum of 50 by 20, buttons 36
    // wide, a caption of 18 and borders of 4, the result is 58 by 46, unless m_sizeMinTrack is
    // larger.
    const int cxMin = std::max(static_cast<int>(sizeBarMin.cx), GetCaptionButtonsWidth()) + rectBorder.left +
                      rectBorder.right;
    const int cyMin = static_cast<int>(sizeBarMin.cy) + m_nCaptionHeight + rectBorder.top + rectBorder.bottom;
    pMMI->ptMinTrackSize.x = std::max(static_cast<int>(m_sizeMinTrack.cx), cxMin);
    pMMI->ptMinTrackSize.y = std::max(static_cast<int>(m_sizeMinTrack.cy), cyMin);
}

void CZaraMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // The base fills in the defaults first; without a bar they stand.
    CWnd::OnGetMinMaxInfo(lpMMI);
    if (CZaraControlBar* pBar = Bar()) {
        CSize sizeMin;
        pBar->GetMinSize(sizeMin);
        CalcMinTrackSize(sizeMin, lpMMI);
    }
}

// ---------------------------------------------------------------------------
// Maximise and roll-up

void CZaraMiniFrameWnd::MaximizeFrame()
{
    // A filled rectangle is what RestoreFrame takes as the sign of a maximized frame. Calling this
    // twice without a restore would overwrite the normal position with the maximized one.
    GetWindowRect(m_rectRestore);
    const CRect rectWork = zara::WorkAreaNear(m_rectRestore.TopLeft());
    // One button serves both states: its hit code is 26 while the frame is normal and 27 while it
    // is maximized.
    if (CZaraCaptionButton* pButton = FindCaptionButton(26))
        pButton->SetHitCode(27);
    SetWindowPos(&CWnd::wndTop, rectWork.left, rectWork.top, rectWork.Width(), rectWork.Height(),
                 SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CZaraMiniFrameWnd::RestoreFrame()
{
    // Nothing is saved while the frame is normal, so callers may call this without asking first,
    // as SaveState and OnDockToRecentPos do.
    if (m_rectRestore.IsRectEmpty())
        return;
    if (CZaraCaptionButton* pButton = FindCaptionButton(27))
        pButton->SetHitCode(26);
    // Copied and cleared before the move, so that messages sent during SetWindowPos already find
    // the frame restored.
    const CRect rect = m_rectRestore;
    m_rectRestore.SetRectEmpty();
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL CZaraMiniFrameWnd::IsCursorOverFrame() const
{
    const CPoint pt = zara::GetDockingCursorPos();
    CRect rect;
    GetWindowRect(rect);
    if (!rect.PtInRect(pt))
        return FALSE;
    // Being inside the rectangle is not enough: another window may lie on top. A child such as the
    // bar does not count either, as the window found must be the frame itself.
    CWnd* pWnd = CWnd::WindowFromPoint(pt);
    return pWnd != nullptr && pWnd->GetSafeHwnd() == GetSafeHwnd();
}

BOOL CZaraMiniFrameWnd::CanRollUp() const
{
    CRect rect;
    GetWindowRect(rect);
    // A pinned frame never rolls up, and neither does one under the cursor, even where another
    // window covers it.
    return !rect.PtInRect(zara::GetDockingCursorPos()) && !m_bPinned;
}

void CZaraMiniFrameWnd::OnSetRollUpTimer()
{
    CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, GetControlBar());
    // Bit 0x10 of the bar's style decides whether its frame rolls up.
    if (pBar != nullptr && (pBar->GetControlBarStyleBits() & 0x10))
        StartRollUpTimer();
}

void CZaraMiniFrameWnd::OnKillRollUpTimer()
{
    CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, GetControlBar());
    // The timer stops when the frame has no bar left, or one without the style bit.
    if (pBar == nullptr || !(pBar->GetControlBarStyleBits() & 0x10))
        StopRollUpTimer();
}

void CZaraMiniFrameWnd::StartRollUpTimer()
{
    // The timer id doubles as the running flag, so a second start neither sets another timer nor
    // touches the buttons.
    if (m_nRollTimerId != 0 || GetSafeHwnd() == nullptr)
        return;
    m_nRollTimerId = SetTimer(mini_frame_impl::kRollUpTimer, mini_frame_impl::kRollUpInterval, nullptr);
    SetCaptionButtons(m_dwCaptionButtons | 0x01);
}

void CZaraMiniFrameWnd::StopRollUpTimer()
{
    if (m_nRollTimerId == 0)
        return;
    KillTimer(m_nRollTimerId);
    m_nRollTimerId = 0;
    // Button bit 0x01 comes and goes with the timer.
    SetCaptionButtons(m_dwCaptionButtons & ~0x01);
}

void CZaraMiniFrameWnd::OnCheckRollState()
{
    CZaraDockManager* pManager = GetDockManager();
    if (pManager != nullptr && pManager->IsUpdateLocked())
        return;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (m_bRolledUp && IsCursorOverFrame()) {
        // Only the height comes from before the roll-up; position and width are the present ones,
        // so a frame moved while rolled up unrolls where it now is.
        SetWindowPos(nullptr, rectWnd.left, rectWnd.top, rectWnd.Width(), m_nHeightBeforeRollUp,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        m_bRolledUp = FALSE;
        return;
    }
    if (!m_bRolledUp && CanRollUp()) {
        CRect rectClient;
        GetClientRect(rectClient);
        // Saved before the frame shrinks. A window 300 high with a client area of 270 rolls up to
        // 30, its caption and borders, and 300 brings it back.
        m_nHeightBeforeRollUp = rectWnd.Height();
        SetWindowPos(nullptr, rectWnd.left, rectWnd.top, rectWnd.Width(), rectWnd.Height() - rectClient.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        m_bRolledUp = TRUE;
    }
}

// ---------------------------------------------------------------------------
// Closing and docking back

BOOL CZaraMiniFrameWnd::CanCloseFrame()
{
    // The frame named by the workspace services goes before the real top-level frame.
    CWnd* pFrame = CZaraWorkspace::GetServices().GetTopLevelFrameOverride();
    if (pFrame == nullptr)
        pFrame = GetTopLevelFrame();
    CZaraDockSite* pSite = CZaraDockSite::FromWnd(pFrame);
    // The dock site may refuse the closing; without a site nothing stands against it.
    return pSite == nullptr || pSite->OnCloseMiniFrame(this);
}

void CZaraMiniFrameWnd::CloseMiniFrame()
{
    // Closing only hides the frame and its bar. Both windows live on, so the bar can be shown
    // again with its state.
    ShowWindow(SW_HIDE);
    if (CWnd* pBar = GetControlBar())
        pBar->ShowWindow(SW_HIDE);
}

void CZaraMiniFrameWnd::OnClose()
{
    // The base handler is not called, because it would destroy the window.
    if (CanCloseFrame())
        CloseMiniFrame();
}

// In the message map, so that a frame of several panes hands the focus on
// by its own rules instead.
void CZaraMiniFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // WM_EXITSIZEMOVE gives the focus back to this window, so moving a toolbar does not take the
    // focus away from the user's work.
    if (IsToolbarFrame())
        m_hLastFocusWnd = pOldWnd->GetSafeHwnd();
    CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, GetVisibleBar());
    if (pBar != nullptr && pBar->TakesFocusOnFloat())
        pBar->SetFocus();
    // The owner frame comes up in the window order without being activated, so the focus set above
    // stays.
    if (CWnd* pParentFrame = CWnd::FromHandle(m_hParentWnd))
        pParentFrame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CZaraMiniFrameWnd::OnDockToRecentPos()
{
    // A maximized frame goes back first, so that the floating state saved below is taken at its
    // normal size.
    RestoreFrame();
    CZaraControlBar* pBar = Bar();
    // A bar with no side enabled for docking cannot go back and stays floating.
    if (pBar == nullptr || !(pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY))
        return FALSE;
    SaveRecentFloatingState();
    // Taken before the docking: the emptied frame answers its own
    // emptiness check later, hidden, and may be gone by then.
    CZaraDockManager* pManager = GetDockManager();
    if (!pBar->DockControlBar(nullptr, nullptr, 2))
        return FALSE;
    g_globalUtils.ForceAdjustLayout(pManager);
    return TRUE;
}

void CZaraMiniFrameWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // A double click on a caption button belongs to the button and neither docks nor maximizes.
    if (FindCaptionButtonAtPoint(ptScreen) == nullptr) {
        CZaraDockManager* pManager = GetDockManager();
        if (!IsToolbarFrame() && pManager != nullptr && pManager->AreFloatingBarsCanBeMaximized() &&
            pManager->IsMaximizeByDblClick()) {
            if (IsMaximized())
                RestoreFrame();
            else
                MaximizeFrame();
        } else {
            // Docking empties the frame and may destroy it along with this object. The handle is
            // therefore copied to a local, and the window is checked before anything of the frame
            // is used again.
            const HWND hSelf = GetSafeHwnd();
            OnDockToRecentPos();
            if (!::IsWindow(hSelf))
                return;
        }
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

// ---------------------------------------------------------------------------
// After loading

void CZaraMiniFrameWnd::SetDockState(CZaraDockManager* pDockManager)
{
    // Attaching the bar sets the buttons for it; the loaded ones win.
    const DWORD dwLoadedButtons = m_dwCaptionButtons;
    CZaraBaseControlBar* pBar = nullptr;
    // An id of 0 means that no bar was recorded, which ends the frame below like an unknown id.
    if (m_nRestoredEmbeddedBarID != 0 && pDockManager != nullptr)
        pBar = pDockManager->FindBarByID(m_nRestoredEmbeddedBarID, TRUE);
    if (pBar == nullptr || !pBar->CanFloat() || pBar->GetSafeHwnd() == nullptr) {
        // An unknown id or a bar that cannot float ends only this frame.
        DestroyWindow();
        // The object may already be deleted here, so nothing of it may be used after
        // DestroyWindow.
        return;
    }
    // A tab leaves its tabbed bar and an auto-hidden pane its edge before
    // the bar moves in here.
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pBar->GetParentTabbedBar())) {
        // The bar gets its new parent before it leaves the tabbed bar: if the removal ended that
        // bar, its child windows would go with it.
        pBar->SetParent(GetDockSite());
        pTabbed->RemoveControlBar(pBar);
        if (auto* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar))
            pPane->EnableGripper(TRUE);
        pBar->ShowWindow(SW_SHOW);
    }
    if (auto* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar))
        if (pPane->IsAutoHideMode())
            pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
    CWnd* pOldFrame = pBar->GetParentMiniFrame();
    // A docked bar is floated first at its present place, so that the steps below always take it
    // out of a mini frame.
    if (pOldFrame == nullptr) {
        CRect rect;
        pBar->GetWindowRect(rect);
        // The bar's own floating may delete it, or this frame.
        CZaraAliveCheck barAlive(pBar);
        CZaraAliveCheck frameAlive(this);
        pBar->FloatControlBar(rect, 0, FALSE);
        if (barAlive.IsGone() || frameAlive.IsGone())
            return;
        pOldFrame = pBar->GetParentMiniFrame();
    }
    if (CZaraMiniFrameWnd* pOld = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pOldFrame)) {
        if (pOld != this) {
            // With both flags FALSE the old frame is not destroyed here but only posts itself the
            // emptiness check, so it still exists while the bar moves over.
            pOld->RemoveControlBar(pBar, FALSE, FALSE);
            pBar->SetParent(this);
        }
    } else {
        pBar->SetParent(this);
    }
    pBar->AdjustDockingLayout();
    // Only after the bar has its new parent, since this enters it in the map and sets the caption
    // and timer of this frame.
    AddControlBar(pBar);

    CRect rectClient;
    GetClientRect(rectClient);
    // The qualified call goes straight to CWnd, past any override in the bar class. It moves the
    // bar to the client origin and keeps its size.
    pBar->CWnd::SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    pBar->CalcLengthLayout(rectClient.Height(), TRUE);
    if (CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, pBar))
        pControlBar->AdjustParentLayout();
    SizeToContent();
    // Nothing moves or changes size; SWP_FRAMECHANGED makes Windows compute the caption and
    // borders again.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    pBar->ShowControlBar(pBar->GetRecentVisibleState(), FALSE, FALSE);
    SetCaptionButtons(dwLoadedButtons);
}

BOOL CZaraMiniFrameWnd::SaveState(LPCTSTR lpszProfileName, UINT uiID)
{
    // Saving really puts a maximized frame back on screen, so that the normal size is what gets
    // stored.
    RestoreFrame();
    CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, GetControlBar());
    // An empty frame has nothing to store and counts as success.
    return pBar == nullptr || pBar->SaveState(lpszProfileName, static_cast<int>(uiID), (UINT)-1);
}

BOOL CZaraMiniFrameWnd::LoadState(LPCTSTR lpszProfileName, UINT uiID)
{
    CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, GetControlBar());
    return pBar == nullptr || pBar->LoadState(lpszProfileName, static_cast<int>(uiID), (UINT)-1);
}

// ---------------------------------------------------------------------------
// Other messages

BOOL CZaraMiniFrameWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // AdjustLayout spreads the bar over the whole client area, so erasing behind it would only
    // flicker.
    return TRUE;
}

int CZaraMiniFrameWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    if (IsToolbarFrame()) {
        // A click on a floating toolbar still reaches it but does not activate it, so the user's
        // window stays active. Activation would also have raised the frame, so this does it by
        // hand.
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return MA_NOACTIVATE;
    }
    return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

void CZaraMiniFrameWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    RecalcCaptionHeight();
}

void CZaraMiniFrameWnd::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    // No menu opens while toolbars are being customized, the frame is being moved or another popup
    // menu is up.
    if (zara::IsToolbarCustomizing() || m_bCaptured || zara::IsPopupMenuActive())
        return;
    StopCaptionButtonsTracking();
    CZaraControlBar* pBar = DYNAMIC_DOWNCAST(CZaraControlBar, GetVisibleBar());
    // The bar's own menu goes first; the general list of bars follows only if it shows none and
    // the click was on the caption.
    if (pBar != nullptr && pBar->OnShowControlBarMenu(point))
        return;
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // The caption rectangle is relative to the window, the point is on the screen. A caption at
    // (4, 4, 196, 22) in a window at (500, 300) becomes (504, 304, 696, 322).
    rectCaption.OffsetRect(rectWnd.TopLeft());
    if (pBar != nullptr && rectCaption.PtInRect(point) && ::IsWindow(m_hParentWnd))
        pBar->ShowBarsContextMenu(CWnd::FromHandle(m_hParentWnd), point);
}

LRESULT CZaraMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM /*lParam*/)
{
    // If both bits are set, showing wins.
    if (wParam & (FS_SHOW | FS_HIDE))
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     ((wParam & FS_SHOW) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOZORDER | SWP_NOMOVE |
                         SWP_NOSIZE | SWP_NOACTIVATE);
    if (wParam & (FS_ENABLE | FS_DISABLE))
        EnableWindow((wParam & FS_ENABLE) != 0);
    if ((wParam & (FS_ACTIVATE | FS_DEACTIVATE)) && (GetStyle() & MFS_SYNCACTIVE)) {
        // With the style bit off, WM_NCACTIVATE passes the check in WindowProc that keeps mini
        // frames active. It is set again straight after, because later messages test it too.
        ModifyStyle(MFS_SYNCACTIVE, 0);
        SendMessage(WM_NCACTIVATE, (wParam & FS_ACTIVATE) != 0);
        ModifyStyle(0, MFS_SYNCACTIVE);
    }
    // The answer to FS_SYNCACTIVE: nonzero tells the asker that this popup shares the active state
    // of its application.
    return (GetStyle() & MFS_SYNCACTIVE) && (wParam & FS_SYNCACTIVE);
}

void CZaraMiniFrameWnd::OnDestroy()
{
    if (m_bCaptured) {
        // The drag ends with the window: nothing may go on pointing at it.
        if (GetActiveSmartDocking() != nullptr)
            m_dragFrame.RemoveTabPreview();
        if (m_dragFrame.m_bDragStarted)
            m_dragFrame.EndTracking(TRUE);
        StopSmartDocking();
        ::ReleaseCapture();
        m_bCaptured = false;
        OnMoveModeChanged(FALSE);
    }
    KillDockingTimer();
    if (m_nRollTimerId != 0)
        KillTimer(m_nRollTimerId);
    m_nRollTimerId = 0;
    // The manager, the frame list and the tooltip are all released while the window handle is
    // still valid; the list finds its entry by that handle.
    if (CZaraDockManager* pManager = GetDockManager())
        pManager->RemoveMiniFrame(this);
    s_lstFrames.erase(std::remove(s_lstFrames.begin(), s_lstFrames.end(), GetSafeHwnd()), s_lstFrames.end());
    TooltipFactory::Destroy(m_pToolTip);
    DeleteShadow();
    CWnd::OnDestroy();
}

void CZaraMiniFrameWnd::OnNcDestroy()
{
    OnCancelMode();
    CWnd::OnNcDestroy();
    // The frame owns itself, so it must be made with new unless m_bKeepObjectOnDestroy is set.
    if (!m_bKeepObjectOnDestroy)
        delete this;
}

BOOL CZaraMiniFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        // The tooltip learns of the mouse only through relayed messages. It is checked each time
        // because WindowProc destroys and rebuilds it on ZARA_UPDATETOOLTIPS.
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->RelayEvent(pMsg);
        break;
    default:
        break;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CZaraMiniFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    const HWND hFocus = ::GetFocus();
    // Here the focus in any child of the frame counts as active too, so typing in the bar keeps
    // the caption lit.
    const BOOL bActive = hFocus != nullptr && (hFocus == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), hFocus));
    if (bActive != m_bActive) {
        m_bActive = bActive;
        SendMessage(WM_NCPAINT);
        UpdateShadowColor();
    }
    // The TRUE in wParam asks for commands without a handler to be disabled; the last TRUE limits
    // the call to windows with a permanent CWnd.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    return 0;
}

void CZaraMiniFrameWnd::ConvertToTabbedDocument()
{
    if (auto* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, GetVisibleBar()))
        pPane->ConvertToTabbedDocument(TRUE);
    // The check does nothing if the bar is still in the frame, so it may be posted whether or not
    // the pane was converted.
    PostMessage(ZARAMSG_CHECKEMPTYMINIFRAME);
}

LRESULT CZaraMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // A zero result means that creation was refused, and no caption state is needed.
        if (lResult != 0 && (GetStyle() & MFS_SYNCACTIVE)) {
            // A frame made while its application is active starts with an
            // active caption, as the application's own frame shows one.
            BOOL bActive = FALSE;
            if (CWnd* pTop = GetTopLevelParent()) {
                const HWND hForeground = ::GetForegroundWindow();
                bActive = hForeground == pTop->GetSafeHwnd();
                if (!bActive) {
                    // The foreground window may also be another popup of the same application. It
                    // counts if it answers FS_SYNCACTIVE, as OnFloatStatus does for a mini frame.
                    const HWND hPopup = ::GetLastActivePopup(pTop->GetSafeHwnd());
                    bActive = hPopup != nullptr && hPopup == hForeground &&
                              ::SendMessage(hPopup, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0;
                }
            }
            SendMessage(WM_FLOATSTATUS, bActive ? FS_ACTIVATE : FS_DEACTIVATE);
        }
        return lResult;
    }
    if (message == ZARA_UPDATETOOLTIPS) {
        if (wParam & mini_frame_impl::kTooltipKind) {
            TooltipFactory::Destroy(m_pToolTip);
            TooltipFactory::Create(m_pToolTip, this, mini_frame_impl::kTooltipKind);
            UpdateToolTips(FALSE);
            UpdateTooltipRects();
        }
        return 0;
    }
    if (message == WM_MOVING) {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        NotifyFrameOfMove();
        return lResult;
    }
    if (message == WM_EXITSIZEMOVE) {
        // The window remembered in OnSetFocus may have been destroyed during the move. The handle
        // is cleared either way, so it is used once.
        if (m_hLastFocusWnd != nullptr && ::IsWindow(m_hLastFocusWnd))
            ::SetFocus(m_hLastFocusWnd);
        m_hLastFocusWnd = nullptr;
        // A toolbar resized with its frame lays its buttons out for the new
        // width once the user lets go.
        CZaraControlBar* pBar = DYNAMIC_DOWNCAST(CZaraControlBar, GetControlBar());
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && mini_frame_impl::IsToolBar(pBar)) {
            CRect rectClient;
            GetClientRect(rectClient);
            // Up to 2 pixels of difference are ignored: a bar last laid out at 200 stays at 202
            // and is laid out again at 203.
            if (std::abs(rectClient.Width() - pBar->GetMRUWidth()) > 2) {
                // The width is recorded first: the bar's own layout of a
                // floating bar wraps its buttons at the recorded width.
                pBar->SetMRUWidth(rectClient.Width());
                pBar->CalcLengthLayout(rectClient.Width(), FALSE);
                pBar->AdjustLayout();
            }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    if (message == WM_NCACTIVATE) {
        // While its frame keeps mini frames active (a modal state of the
        // application) the caption does not change.
        if ((GetStyle() & MFS_SYNCACTIVE) && (m_nFlags & WF_KEEPMINIACTIVE))
            return FALSE;
        // The caption is active exactly while the focus is the frame.
        const BOOL bActive = ::GetFocus() == GetSafeHwnd();
        if (bActive != m_bActive) {
            m_bActive = bActive;
            if (GetDockManager() != nullptr) {
                SendMessage(WM_NCPAINT);
                UpdateShadowColor();
            }
        }
        // The base is not called, because the default handling would draw a standard caption over
        // this one. TRUE lets the change of activation go on.
        return TRUE;
    }
    if (message == ZARA_CHANGEVISUALMANAGER) {
        RecalcCaptionHeight();
        SendMessageToDescendants(message, wParam, lParam, TRUE, FALSE);
        // CreateShadow refuses while a shadow exists, so the old one must go first. If the new
        // look does not draw captions itself, the frame ends up without one.
        DeleteShadow();
        CreateShadow(FALSE);
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        return 0;
    }
    if (message == WM_SHOWWINDOW) {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // The shadow exists only while the frame is shown, so hiding the frame leaves none behind
        // on the screen.
        if (wParam)
            CreateShadow(TRUE);
        else
            DeleteShadow();
        return lResult;
    }
    if (message == WM_WINDOWPOSCHANGED) {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // The shadow does not move by itself and follows after each change of position or size.
        if (m_pShadow != nullptr)
            m_pShadow->UpdatePosition();
        return lResult;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// What the global utilities and the looks read of mini frames

namespace mini_frame_registration {

CZaraMiniFrameWnd* AsFrame(CWnd* pWnd)
{
    // A null or foreign window gives null, and the callbacks below rely on this instead of
    // checking the class.
    return DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pWnd);
}

// The initializer runs while the program starts, which fills the tables without anyone having to
// call a registration function.
const bool s_bRegistered = [] {
    // The services are read as a copy, changed and written back whole, so entries set elsewhere
    // before this survive.
    zara::GlobalUtilsServices s = zara::GetGlobalUtilsServices();
    s.pfnMiniFrameVisibleBar = [](CWnd* pWnd) -> CWnd* {
        CZaraMiniFrameWnd* pFrame = AsFrame(pWnd);
        return pFrame != nullptr ? pFrame->GetVisibleBar() : nullptr;
    };
    s.pfnMiniFrameControlBar = [](CWnd* pWnd) -> CWnd* {
        CZaraMiniFrameWnd* pFrame = AsFrame(pWnd);
        return pFrame != nullptr ? pFrame->GetControlBar() : nullptr;
    };
    // A frame takes tabs as its panes do; a bar answers for itself.
    s.pfnCanBeTabbed = [](CWnd* pWnd) -> BOOL {
        if (CZaraMiniFrameWnd* pFrame = AsFrame(pWnd))
            return pFrame->CanBeAttached();
        CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pWnd);
        return pBar != nullptr && pBar->CanBeTabbed();
    };
    zara::SetGlobalUtilsServices(s);
    zara::SetMiniFrameDockSiteQuery([](CWnd* pWnd) -> CWnd* {
        CZaraMiniFrameWnd* pFrame = AsFrame(pWnd);
        return pFrame != nullptr ? pFrame->GetDockSite() : nullptr;
    });
    // This table is a reference and is changed in place, so it needs no call to write it back.
    zara::LookDockingTable& t = zara::DockingLookTable();
    t.pfnGetMiniFrames = [](CArray<HWND, HWND>& frames) {
        for (HWND hWnd : CZaraMiniFrameWnd::s_lstFrames)
            frames.Add(hWnd);
    };
    // Unlike the activity query below, this one does not check its argument, so the caller must
    // pass a frame.
    t.pfnMiniFrameBarWnd = [](CZaraMiniFrameWnd* pFrame) { return pFrame->GetControlBar(); };
    t.pfnIsMiniFrameActive = [](CZaraMiniFrameWnd* pFrame) -> BOOL {
        return pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr && pFrame->IsCaptionActive();
    };
    return true;
}();

}  // namespace mini_frame_registration
