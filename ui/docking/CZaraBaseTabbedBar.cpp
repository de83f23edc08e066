/*
 * Implements a docking bar whose client area is filled by one tab window, m_pTabWnd, with each
 * docked pane held as a tab. Panes come in through AddTab and leave by floating, docking,
 * auto-hiding, conversion to tabbed documents or removal, and most queries are passed on to the
 * tab window. Changing tabs can notify owners that delete this bar in the middle of a call, so
 * methods guard themselves with CZaraAliveCheck or a window test before touching members again. An
 * emptied bar leaves its frame and destroys its window, and OnNcDestroy then frees the tab window
 * and, with m_bAutoDestroy, the bar itself.
 */
#include "CZaraBaseTabbedBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraAutoHideDockBar.h"
#include "CZaraAutoHideToolBar.h"
#include "CZaraBarContainer.h"
#include "CZaraBaseTabWnd.h"
#include "CZaraDockSite.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "CZaraRecentDockInfo.h"
#include "CZaraSlider.h"
#include "CZaraVisualManager.h"
#include "ZaraTabMessages.h"

#include <afxext.h>

IMPLEMENT_DYNAMIC(CZaraBaseTabbedBar, CZaraDockingControlBar)

namespace tabbed_bar_impl {

// Posted by RemoveDestroyedBar and handled by OnDestroyEmptied. The system gives one number for
// this string, outside the WM_USER and WM_APP ranges, so it cannot clash with a derived bar's
// private messages.
const UINT kDestroyEmptiedMessage = ::RegisterWindowMessageW(L"DAROTabbedBarDestroyEmptied");

}  // namespace tabbed_bar_impl

BEGIN_MESSAGE_MAP(CZaraBaseTabbedBar, CZaraDockingControlBar)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
ON_REGISTERED_MESSAGE(tabbed_bar_impl::kDestroyEmptiedMessage, &CZaraBaseTabbedBar::OnDestroyEmptied)
ON_WM_ERASEBKGND()
ON_WM_SETFOCUS()
ON_REGISTERED_MESSAGE(ZARA_ONCHANGE_ACTIVE_TAB, &CZaraBaseTabbedBar::OnChangeActiveTab)
END_MESSAGE_MAP()

namespace tabbed_bar_impl {

// Answers null both for a null window and for a window that is not a dockable pane, so callers can
// pass a tab's window untested and check only the result.
CZaraDockingControlBar* AsPane(CWnd* pWnd)
{
    return DYNAMIC_DOWNCAST(CZaraDockingControlBar, pWnd);
}

}  // namespace tabbed_bar_impl

CZaraBaseTabbedBar::CZaraBaseTabbedBar(BOOL bAutoDestroy)
    : m_bAutoDestroy(bAutoDestroy), m_pTabWnd(nullptr), m_bCaptionFollowsTab(TRUE)
{
    EnableDocking(CBRS_ALIGN_ANY);
    // A layout's record does not keep the style: a bar made from one is
    // created with its own, which must be a tabbed bar's as the user makes
    // it, or it could not float and its saved layout would name it by an
    // id it has not.
    SetControlBarStyle(DARO_CBRS_FLOAT | DARO_CBRS_AUTOHIDE | DARO_CBRS_RESIZE | DARO_CBRS_CLOSE);
}

CZaraBaseTabbedBar::~CZaraBaseTabbedBar() {}

// ---------------------------------------------------------------------------
// Tabs

int CZaraBaseTabbedBar::GetTabsNum() const
{
    // Zero without a tab window is what lets the loops over GetTabsNum() in this class use
    // m_pTabWnd without a test of their own.
    return m_pTabWnd != nullptr ? m_pTabWnd->GetTabsNum() : 0;
}

int CZaraBaseTabbedBar::GetVisibleTabsNum() const
{
    return m_pTabWnd != nullptr ? m_pTabWnd->GetVisibleTabsNum() : 0;
}

BOOL CZaraBaseTabbedBar::IsHideSingleTab() const
{
    return m_pTabWnd != nullptr && m_pTabWnd->IsHideSingleTab();
}

// Takes either a single window or a whole tabbed bar, whose panes are added by calling this method
// again for each. FALSE is also the answer after such a merge, because pNewBar no longer exists as
// a bar then; TRUE means that one window was added and this bar is still alive.
BOOL CZaraBaseTabbedBar::AddTab(CWnd* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable)
{
    if (pNewBar == nullptr || m_pTabWnd == nullptr)
        return FALSE;
    // The owners hear of a tab made active and may delete this bar: FALSE
    // then, and nothing more of it is read.
    CZaraAliveCheck alive(this);
    if (CZaraBaseTabbedBar* pOther = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pNewBar)) {
        // Its panes move over one by one; the emptied bar goes.
        CZaraBaseTabWnd* pOtherTabs = pOther->GetTabWindow();
        const BOOL bFloating = GetParentMiniFrame() != nullptr;
        // The loop runs by a count taken once and reads the source tabs by index. The source's
        // entries are dropped together after the loop, not one by one, which would shift the
        // indexes.
        const int nTabs = pOtherTabs != nullptr ? pOtherTabs->GetTabsNum() : 0;
        for (int i = 0; i < nTabs; ++i) {
            CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pOtherTabs->GetStoredTabWnd(i));
            if (pBar == nullptr)
                continue;
            const BOOL bTabVisible = pOtherTabs->IsTabVisible(i);
            pBar->EnableGripper(FALSE);
            // The visible flag also serves as the request to become active, so each visible pane
            // is activated in turn and the last one stays in front. With source tabs visible,
            // hidden, visible, the first and then the third are activated.
            AddTab(pBar, bTabVisible, bTabVisible, pOtherTabs->IsTabDetachable(i));
            if (alive.IsGone())
                return FALSE;
            if (CZaraDockingControlBar* pPane = tabbed_bar_impl::AsPane(pBar)) {
                pPane->RecentDockInfo().SetInfo(bFloating, pOther->RecentDockInfo());
                pPane->UpdateTabLabel(FALSE);
            }
        }
        // The source must forget its tabs before its window is destroyed, as the panes now live in
        // this bar's tab window.
        if (pOtherTabs != nullptr)
            pOtherTabs->RemoveAllTabs();
        pOther->DestroyWindow();
        return FALSE;
    }
    // Read before SetParent, since OnParentChanged has to be given the parent the bar came from. A
    // window that is not a CZaraControlBar is not moved to a new parent here.
    CWnd* pOldParent = pNewBar->GetParent();
    if (CZaraControlBar* pBar = DYNAMIC_DOWNCAST(CZaraControlBar, pNewBar)) {
        pBar->OnBeforeChangeParent(m_pTabWnd, TRUE);
        pBar->SetParent(m_pTabWnd);
        pBar->OnParentChanged(pOldParent);
        if (CZaraDockingControlBar* pPane = tabbed_bar_impl::AsPane(pBar))
            pPane->EnableGripper(FALSE);
    }
    CString strLabel;
    pNewBar->GetWindowText(strLabel);
    // Hiding of inactive windows is switched off just for the insertion of a tab that is to become
    // active. The saved value is put back right afterwards, which changes nothing if it was not
    // touched.
    const BOOL bHideInactive = m_pTabWnd->IsHideInactiveWindows();
    if (bHideInactive && bVisible && bSetActive)
        m_pTabWnd->SetHideInactiveWindows(FALSE);
    m_pTabWnd->AddTab(pNewBar, strLabel, (UINT)-1, bDetachable);
    if (alive.IsGone())
        return FALSE;
    m_pTabWnd->SetHideInactiveWindows(bHideInactive);
    if (CZaraDockingControlBar* pPane = tabbed_bar_impl::AsPane(pNewBar))
        pPane->UpdateTabLabel(FALSE);
    // The new tab is taken to be the last one: with three tabs before the call the count is now 4
    // and iTab is 3. Icon, detach flag, visibility and activation are all applied to that index.
    const int iTab = m_pTabWnd->GetTabsNum() - 1;
    m_pTabWnd->SetTabHicon(iTab, reinterpret_cast<HICON>(pNewBar->SendMessage(WM_GETICON, ICON_SMALL, 0)));
    m_pTabWnd->EnableTabDetach(iTab, bDetachable);
    // Hidden wins over active: with bVisible FALSE, bSetActive is ignored.
    if (!bVisible)
        m_pTabWnd->ShowTab(iTab, FALSE, TRUE, FALSE);
    else if (bSetActive)
        m_pTabWnd->SetActiveTab(iTab);
    return alive.IsAlive();
}

// Takes a pane out of its tab and gives it a place of its own. nTabNum must be the index of pBar,
// which is not checked here. Method 1 can float at the bar's present place, method 2 first tries
// to send the pane back to where it was last, and whatever is left floats at its remembered
// rectangle. FALSE means a null argument, a deleted bar or a window that cannot float.
BOOL CZaraBaseTabbedBar::FloatTab(CWnd* pBar, int nTabNum, int nMethod, BOOL bHide)
{
    if (pBar == nullptr || m_pTabWnd == nullptr)
        return FALSE;
    CString strText;
    pBar->GetWindowText(strText);
    // A floating pane shows its window text as caption, so a pane without one borrows its tab
    // label. This has to happen while the tab still exists.
    if (strText.IsEmpty()) {
        CString strLabel;
        if (m_pTabWnd->GetTabLabel(nTabNum, strLabel))
            pBar->SetWindowText(strLabel);
    }
    // The owners hear the active tab change as the tab goes, and the tab
    // window hears its release: either answer may delete this bar.
    CZaraAliveCheck alive(this);
    // A removal that fails while the bar is still alive does not stop the float; only the loss of
    // the bar does.
    if (!m_pTabWnd->RemoveTab(nTabNum, TRUE) && alive.IsGone())
        return FALSE;
    if (nMethod == 1) {
        m_pTabWnd->SendMessage(WM_LBUTTONUP, 0, 0);
        if (alive.IsGone())
            return FALSE;
    }
    CZaraDockingControlBar* pPane = tabbed_bar_impl::AsPane(pBar);
    if (pPane != nullptr)
        pPane->StoreRecentTabRelatedInfo();
    if (nMethod == 2 && pPane != nullptr) {
        // Recent place means the other side: a pane in a multi-pane floating frame returns to the
        // main frame, while a docked one is offered to the floating frame it last belonged to.
        if (CZaraMultiMiniFrameWnd* pMulti = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, GetParentMiniFrame())) {
            pMulti->DockRecentControlBarToMainFrame(pPane);
            return TRUE;
        }
        // The lookup gives null for a handle that no longer belongs to a permanent window object,
        // so a floating frame closed in the meantime simply leads on to a fresh float below.
        CZaraMultiMiniFrameWnd* pRecent =
            DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, CWnd::FromHandlePermanent(pPane->RecentDockInfo().m_hRecentMiniFrame));
        if (GetDefaultSlider() != nullptr && pRecent != nullptr && pRecent->AddRecentControlBar(pPane))
            return TRUE;
    }
    CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, pBar);
    if (pControlBar == nullptr)
        return FALSE;
    CRect rectFloat = pControlBar->RecentDockInfo().m_rectRecentFloatingRect;
    if (nMethod == 1 && m_bFloatAtWindowRect) {
        // As a pane torn off alone: one pixel round the bar's place.
        GetWindowRect(rectFloat);
        const int nGrow = pPane != nullptr ? 1 : 0;
        // For a pane, a bar at (100, 100, 300, 250) gives (99, 99, 301, 251). Other control bars
        // keep the exact rectangle.
        rectFloat.InflateRect(nGrow, nGrow);
    }
    pControlBar->FloatControlBar(rectFloat, nMethod, !bHide);
    return TRUE;
}

BOOL CZaraBaseTabbedBar::DetachControlBar(CWnd* pBar, BOOL bHide)
{
    if (m_pTabWnd == nullptr || pBar == nullptr)
        return FALSE;
    const int iTab = m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
    return iTab >= 0 && m_pTabWnd->DetachTab(0, iTab, bHide);
}

// Works only when the dock site is a CZaraMDIFrameWnd; otherwise nothing changes. Hidden tabs are
// not converted, and if only such tabs remain the bar itself is hidden.
void CZaraBaseTabbedBar::ConvertToTabbedDocument(BOOL bActiveTabOnly)
{
    CZaraDockSite* pSite = CZaraDockSite::FromWnd(GetDockSite());
    if (pSite == nullptr || m_pTabWnd == nullptr || !zara::IsKindOfClassName(GetDockSite(), "CZaraMDIFrameWnd"))
        return;
    // Window handles are collected before anything moves, because every removal shifts the tab
    // indexes and the last may destroy the bar. A handle whose pane has gone by its turn finds no
    // object and is passed over.
    CArray<HWND, HWND> panes;
    if (bActiveTabOnly) {
        if (CWnd* pActive = m_pTabWnd->GetActiveWnd())
            panes.Add(pActive->GetSafeHwnd());
    } else {
        for (int i = 0; i < m_pTabWnd->GetTabsNum(); ++i)
            if (m_pTabWnd->IsTabVisible(i) && m_pTabWnd->GetStoredTabWnd(i) != nullptr)
                panes.Add(m_pTabWnd->GetStoredTabWnd(i)->GetSafeHwnd());
    }
    // The bar goes with its last tab: its window is checked at every step.
    const HWND hwndBar = GetSafeHwnd();
    for (INT_PTR n = 0; n < panes.GetSize() && ::IsWindow(hwndBar); ++n) {
        auto* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, CWnd::FromHandlePermanent(panes[n]));
        if (pPane == nullptr)
            continue;
        // The pane's tab position has to be stored while it still has a tab here.
        pPane->StoreRecentTabRelatedInfo();
        pSite->ControlBarToTabbedDocument(pPane);
        RemoveControlBar(pPane);
    }
    if (::IsWindow(hwndBar) && m_pTabWnd->GetVisibleTabsNum() == 0 && m_pTabWnd->GetTabsNum() > 0)
        ShowControlBar(FALSE, FALSE, FALSE);
}

// TRUE means that the tab was removed and this bar still exists. FALSE covers both a window with
// no tab here and a bar that was destroyed, so a caller must not use the bar after FALSE without
// checking it.
BOOL CZaraBaseTabbedBar::RemoveControlBar(CWnd* pBar)
{
    if (m_pTabWnd == nullptr || pBar == nullptr)
        return FALSE;
    const int iTab = m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
    if (iTab < 0)
        return FALSE;
    // The owners hear of the new active tab and may delete this bar.
    CZaraAliveCheck alive(this);
    m_pTabWnd->RemoveTab(iTab, TRUE);
    if (alive.IsGone())
        return FALSE;
    if (m_pTabWnd->GetTabsNum() > 0)
        return TRUE;
    // A bar that outlives its last tab hides only its tab window. ShowTab shows that window again
    // once a tab is visible.
    if (!DestroyWhenEmpty()) {
        m_pTabWnd->ShowWindow(SW_HIDE);
        return TRUE;
    }
    // The bar leaves its floating frame or dock site before its window is destroyed, so that
    // neither keeps laying out a dead bar. With m_bAutoDestroy set, DestroyWindow also deletes
    // this object, and no member may be read after it.
    if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame()))
        pMiniFrame->RemoveControlBar(this, FALSE, FALSE);
    else
        UndockControlBar(FALSE);
    DestroyWindow();
    return FALSE;
}

// Counterpart of RemoveControlBar for a pane whose window is being destroyed. The tab goes at
// once, but the end of an emptied bar is put off by a posted message. While the bar's own window
// is being destroyed, m_bInDestroy keeps that message from being posted.
void CZaraBaseTabbedBar::RemoveDestroyedBar(CWnd* pBar)
{
    if (m_pTabWnd == nullptr || pBar == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr)
        return;
    const int iTab = m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
    if (iTab < 0)
        return;
    m_pTabWnd->RemoveTab(iTab, TRUE);
    // The pane is still a child of this bar: destroying the bar now would
    // destroy it a second time.
    if (m_pTabWnd->GetTabsNum() == 0 && DestroyWhenEmpty() && !m_bInDestroy) {
        ShowWindow(SW_HIDE);
        PostMessage(tabbed_bar_impl::kDestroyEmptiedMessage);
    }
}

LRESULT CZaraBaseTabbedBar::OnDestroyEmptied(WPARAM, LPARAM)
{
    // Between the post and this call a new pane may have been added; the bar then stays.
    if (GetTabsNum() != 0)
        return 0;
    if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame()))
        pMiniFrame->RemoveControlBar(this, FALSE, FALSE);
    else
        UndockControlBar(FALSE);
    DestroyWindow();
    return 0;
}

// Shows or hides one tab and then the bar to match: the bar is visible as long as at least one tab
// is. With two tabs of which one is already hidden, hiding the other brings the visible count to 0
// and hides the bar too.
BOOL CZaraBaseTabbedBar::ShowTab(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (m_pTabWnd == nullptr || pBar == nullptr)
        return FALSE;
    const int iTab = m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
    // A pane with no tab here leaves the bar and its tabs as they are.
    if (iTab < 0)
        return FALSE;
    const BOOL bResult = m_pTabWnd->ShowTab(iTab, bShow, !bDelay, bActivate);
    const BOOL bAnyVisible = m_pTabWnd->GetVisibleTabsNum() > 0;
    if (bAnyVisible && !(m_pTabWnd->GetStyle() & WS_VISIBLE))
        m_pTabWnd->ShowWindow(SW_SHOW);
    // The flag is set just for the duration of the base call. That call is qualified, so it does
    // not pass through an override of ShowControlBar.
    m_bShowingTab = TRUE;
    CZaraDockingControlBar::ShowControlBar(bAnyVisible, bDelay, bActivate);
    m_bShowingTab = FALSE;
    return bResult;
}

CWnd* CZaraBaseTabbedBar::FindBarByID(UINT uBarID)
{
    // Hidden tabs are searched as well, and the first match wins if two panes share an id.
    for (int i = 0; i < GetTabsNum(); ++i) {
        CWnd* pWnd = m_pTabWnd->GetStoredTabWnd(i);
        if (pWnd != nullptr && static_cast<UINT>(pWnd->GetDlgCtrlID()) == uBarID)
            return pWnd;
    }
    return nullptr;
}

CWnd* CZaraBaseTabbedBar::GetTabPane(int nTabNum, BOOL bGetWrappedBar) const
{
    if (m_pTabWnd == nullptr || nTabNum < 0 || nTabNum >= m_pTabWnd->GetTabsNum())
        return nullptr;
    return bGetWrappedBar ? m_pTabWnd->GetTabWnd(nTabNum) : m_pTabWnd->GetStoredTabWnd(nTabNum);
}

CWnd* CZaraBaseTabbedBar::GetFirstVisibleTab(int& iTabNum)
{
    iTabNum = -1;
    return m_pTabWnd != nullptr ? m_pTabWnd->GetFirstVisibleTab(iTabNum) : nullptr;
}

// FALSE means only that the bar was deleted while the tabs were restored. Having no tab window
// counts as success.
BOOL CZaraBaseTabbedBar::ApplyRestoredTabInfo(BOOL bUseTabIndexes)
{
    if (m_pTabWnd == nullptr)
        return TRUE;
    CZaraAliveCheck alive(this);
    m_pTabWnd->ApplyRestoredTabInfo(bUseTabIndexes);
    return alive.IsAlive();
}

void CZaraBaseTabbedBar::SerializeTabWindow(CArchive& ar)
{
    if (m_pTabWnd != nullptr)
        m_pTabWnd->Serialize(ar);
}

void CZaraBaseTabbedBar::SaveTabPaneIDs(CArchive& ar)
{
    // A bar without tabs writes nothing, not even a zero count, so LoadTabPaneIDs may be called
    // only for a record that was written with tabs.
    if (!ar.IsStoring() || m_pTabWnd == nullptr || m_pTabWnd->GetTabsNum() == 0)
        return;
    const int nTabs = m_pTabWnd->GetTabsNum();
    ar << nTabs;
    for (int i = 0; i < nTabs; ++i) {
        CWnd* pWnd = m_pTabWnd->GetStoredTabWnd(i);
        // An empty slot is written as -1 to keep the number of ids equal to the count.
        // LoadTabPaneIDs returns it as the largest UINT.
        ar << static_cast<int>(pWnd != nullptr ? pWnd->GetDlgCtrlID() : -1);
    }
}

void CZaraBaseTabbedBar::LoadTabPaneIDs(CArchive& ar, CList<UINT, UINT>& lstIDs)
{
    if (!ar.IsLoading())
        return;
    int nCount = 0;
    ar >> nCount;
    // Every id is read from the image before it is kept: a count beyond the
    // data ends at the data's end.
    for (int i = 0; i < nCount; ++i) {
        int nID = 0;
        ar >> nID;
        lstIDs.AddTail(static_cast<UINT>(nID));
    }
}

// Appends to lstBars without clearing it. The filter needs the exact class, so derived classes do
// not match, and the result counts all tabs, not the panes added: three tabs with one match give 3
// and one new entry.
int CZaraBaseTabbedBar::GetTabPanes(CObList& lstBars, CRuntimeClass* pRTCFilter)
{
    const int nTabs = GetTabsNum();
    for (int i = 0; i < nTabs; ++i) {
        CZaraDockingControlBar* pPane = tabbed_bar_impl::AsPane(m_pTabWnd->GetStoredTabWnd(i));
        if (pPane != nullptr && (pRTCFilter == nullptr || pPane->GetRuntimeClass() == pRTCFilter))
            lstBars.AddTail(pPane);
    }
    return nTabs;
}

void CZaraBaseTabbedBar::RecordInitialTabOrder()
{
    m_arInitialTabOrder.RemoveAll();
    for (int i = 0; i < GetTabsNum(); ++i)
        m_arInitialTabOrder.Add(m_pTabWnd->GetTabID(i));
}

// ---------------------------------------------------------------------------
// Overrides

void CZaraBaseTabbedBar::Serialize(CArchive& ar)
{
    // The base part comes first in both directions, and the flag is stored as an int. Changing the
    // order or the type would make saved layouts unreadable.
    CZaraDockingControlBar::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_bAutoDestroy);
    } else {
        int nAutoDestroy = 0;
        ar >> nAutoDestroy;
        m_bAutoDestroy = nAutoDestroy != 0;
    }
}

HICON CZaraBaseTabbedBar::GetBarIcon(BOOL bLarge)
{
    HICON hIcon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, bLarge ? ICON_BIG : ICON_SMALL, 0));
    // A bar without an icon of its own takes that of its active pane.
    if (hIcon == nullptr && m_pTabWnd != nullptr)
        if (CWnd* pActive = m_pTabWnd->GetActiveWnd())
            hIcon = reinterpret_cast<HICON>(pActive->SendMessage(WM_GETICON, bLarge ? ICON_BIG : ICON_SMALL, 0));
    return hIcon;
}

BOOL CZaraBaseTabbedBar::CanFloat() const
{
    // Asks CZaraBaseControlBar directly, so CZaraDockingControlBar has no say in whether a tabbed
    // bar floats.
    return CZaraBaseControlBar::CanFloat();
}

BOOL CZaraBaseTabbedBar::FloatControlBar(CRect rect, int nMethod, BOOL bShow)
{
    if (!CZaraDockingControlBar::FloatControlBar(rect, nMethod, bShow))
        return FALSE;
    // The floating frame is looked up only after the base call, which is what puts the bar into
    // it. The frame then gets the active tab's icon.
    CWnd* pMiniFrame = GetParentMiniFrame();
    if (pMiniFrame != nullptr && m_pTabWnd != nullptr)
        pMiniFrame->SendMessage(WM_SETICON, ICON_SMALL,
                                reinterpret_cast<LPARAM>(m_pTabWnd->GetTabHicon(m_pTabWnd->GetActiveTab())));
    return TRUE;
}

void CZaraBaseTabbedBar::AdjustParentLayout()
{
    CZaraDockingControlBar::AdjustParentLayout();
    if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr)
        m_pTabWnd->RecalcLayout();
}

BOOL CZaraBaseTabbedBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    // The order is recorded before loading, which may rearrange the tabs.
    RecordInitialTabOrder();
    // A tab's load (an application's bar, or a toolbar laying the frame
    // out) may close this bar: "gone" answers FALSE, and nothing of it is
    // read.
    CZaraAliveCheck alive(this);
    // The base result is not used: LoadState reports only whether the bar still exists. The tab
    // count is read afresh on each pass below, since a pane's load can change it.
    CZaraDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
    if (alive.IsGone())
        return FALSE;
    if (!CanLoadTabsState())
        return TRUE;
    for (int i = 0; i < GetTabsNum(); ++i) {
        if (CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, m_pTabWnd->GetStoredTabWnd(i)))
            pBar->LoadState(lpszProfileName, nIndex, uiID);
        if (alive.IsGone())
            return FALSE;
    }
    return TRUE;
}

BOOL CZaraBaseTabbedBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    if (!CZaraDockingControlBar::SaveState(lpszProfileName, nIndex, uiID))
        return FALSE;
    for (int i = 0; i < GetTabsNum(); ++i) {
        CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, m_pTabWnd->GetStoredTabWnd(i));
        // The first failure ends the save, and what earlier tabs have written stays.
        if (pBar != nullptr && !pBar->SaveState(lpszProfileName, nIndex, uiID))
            return FALSE;
    }
    return TRUE;
}

void CZaraBaseTabbedBar::GetMinSize(CSize& size) const
{
    // With minimum sizes kept the active pane's counts; otherwise the bar's.
    if (CZaraBarContainer::m_bKeepMinSize && m_pTabWnd != nullptr) {
        const int iActive = m_pTabWnd->GetActiveTab();
        if (const CZaraDockingControlBar* pPane =
                iActive >= 0 ? tabbed_bar_impl::AsPane(m_pTabWnd->GetStoredTabWnd(iActive)) : nullptr) {
            pPane->GetMinSize(size);
            return;
        }
    }
    CZaraDockingControlBar::GetMinSize(size);
}

// Method 2 returns to a remembered place. The bar docks as a whole if it has a recent container of
// its own, or if it floats and some detachable pane knows no docked place. Otherwise its visible,
// detachable panes are docked separately. FALSE is returned when the bar has been destroyed or
// deleted on the way.
BOOL CZaraBaseTabbedBar::Dock(CZaraBaseControlBar* pTargetBar, LPCRECT lpRect, int nMethod)
{
    if (nMethod != 2 || m_pTabWnd == nullptr)
        return CZaraDockingControlBar::Dock(pTargetBar, lpRect, nMethod);
    const BOOL bFloating = GetParentMiniFrame() != nullptr;
    BOOL bAllKnowAPlace = TRUE;
    if (bFloating) {
        for (int i = 0; i < GetTabsNum(); ++i) {
            CZaraDockingControlBar* pPane = tabbed_bar_impl::AsPane(m_pTabWnd->GetStoredTabWnd(i));
            if (pPane == nullptr || !m_pTabWnd->IsTabDetachable(i))
                continue;
            CZaraRecentDockInfo& info = pPane->RecentDockInfo();
            // One pane that knows neither a docked container nor a docked tab group is enough to
            // keep all of them together.
            if (info.GetRecentContainer(TRUE) == nullptr && info.GetRecentTabContainer(TRUE) == nullptr)
                bAllKnowAPlace = FALSE;
        }
    }
    if (!bAllKnowAPlace || m_recentDockInfo.GetRecentContainer(bFloating) != nullptr)
        return CZaraDockingControlBar::Dock(pTargetBar, lpRect, 2);
    // Each pane goes back to its own place.
    ShowControlBar(FALSE, TRUE, FALSE);
    int nLeft = 0;
    // Runs from the last tab down so that a removal does not shift the tabs still to come. With
    // tabs 0, 1, 2 and tab 1 not detachable, 2 and 0 leave, nLeft becomes 1, and the bar stays for
    // the remaining pane.
    for (int i = GetTabsNum() - 1; i >= 0; --i) {
        CZaraDockingControlBar* pPane = tabbed_bar_impl::AsPane(m_pTabWnd->GetStoredTabWnd(i));
        if (pPane == nullptr || !m_pTabWnd->IsTabVisible(i) || !m_pTabWnd->IsTabDetachable(i)) {
            ++nLeft;
            continue;
        }
        m_pTabWnd->RemoveTab(i, FALSE);
        pPane->EnableGripper(TRUE);
        pPane->StoreRecentTabRelatedInfo();
        pPane->DockControlBar(pPane, lpRect, 2);
    }
    if (nLeft == 0) {
        DestroyWindow();
        return FALSE;
    }
    // Only hidden tabs remain, so the bar stays hidden and is not docked, but it keeps them for
    // later.
    if (m_pTabWnd->GetVisibleTabsNum() == 0) {
        ShowControlBar(FALSE, TRUE, FALSE);
        return TRUE;
    }
    if (!ShowWithActiveTab())
        return FALSE;
    return CZaraDockingControlBar::Dock(pTargetBar, lpRect, 2);
}

// Brings the bar back after Dock or SetAutoHideMode has taken panes away. The tab window must
// exist and have a visible tab, which both callers make sure of. FALSE means that the bar is gone.
BOOL CZaraBaseTabbedBar::ShowWithActiveTab()
{
    if (m_pTabWnd->GetActiveTab() < 0) {
        int iFirst = -1;
        m_pTabWnd->GetFirstVisibleTab(iFirst);
        // The owners hear of the change and may delete this bar.
        CZaraAliveCheck alive(this);
        if (!m_pTabWnd->SetActiveTab(iFirst) && alive.IsGone())
            return FALSE;
    }
    m_pTabWnd->RecalcLayout();
    ShowControlBar(TRUE, TRUE, FALSE);
    return TRUE;
}

// Turning auto-hide on splits the bar: each visible, detachable pane gets its own auto-hide
// toolbar, and these are marked as one group. Tabs that cannot leave stay, and if one of them is
// visible the bar itself is auto-hidden with them. Turning it off, or repeating the present mode,
// goes to the base class.
CZaraAutoHideToolBar* CZaraBaseTabbedBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                          CZaraAutoHideToolBar* pCurrAutoHideBar, BOOL bUseTimer)
{
    // The panes leave and slide at their own sizes: minimum sizes are not
    // kept meanwhile.
    struct KeepMinSizeOff {
        // The setting is shared by all bars, so the destructor restores it on every way out, early
        // returns included.
        BOOL bSaved = CZaraBarContainer::m_bKeepMinSize;
        KeepMinSizeOff() { CZaraBarContainer::m_bKeepMinSize = FALSE; }
        ~KeepMinSizeOff() { CZaraBarContainer::m_bKeepMinSize = bSaved; }
    } keepMinSizeOff;
    if (!bMode || bMode == m_bAutoHideMode || m_pTabWnd == nullptr)
        return CZaraDockingControlBar::SetAutoHideMode(bMode, dwAlignment, pCurrAutoHideBar, bUseTimer);
    CFrameWnd* pSite = GetDockSite();
    if (pSite == nullptr)
        return nullptr;
    // The active index is read before the bar is hidden and emptied, because it decides which
    // toolbar becomes active in the group.
    const int iActive = m_pTabWnd->GetActiveTab();
    ShowControlBar(FALSE, TRUE, FALSE);
    CObList lstPanes;
    CZaraDockingControlBar* pActivePane = nullptr;
    int nLeft = 0;
    for (int i = GetTabsNum() - 1; i >= 0; --i) {
        CZaraDockingControlBar* pPane = tabbed_bar_impl::AsPane(m_pTabWnd->GetStoredTabWnd(i));
        if (pPane == nullptr || !m_pTabWnd->IsTabVisible(i) || !m_pTabWnd->IsTabDetachable(i)) {
            ++nLeft;
            continue;
        }
        pPane->StoreRecentTabRelatedInfo();
        m_pTabWnd->RemoveTab(i, FALSE);
        pPane->EnableGripper(TRUE);
        CWnd* pOldParent = pPane->GetParent();
        pPane->OnBeforeChangeParent(pSite, FALSE);
        pPane->SetParent(pSite);
        pPane->SetOwner(pSite);
        pPane->OnParentChanged(pOldParent);
        // Tabs are taken from the last to the first, and adding at the head restores their order:
        // C, B, A are removed, and the list reads A, B, C.
        lstPanes.AddHead(pPane);
        if (i == iActive)
            pActivePane = pPane;
    }
    CZaraAutoHideToolBar* pLast = nullptr;
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
        // Has to be computed before GetNext moves pos on; after that call a null pos marks the
        // last pane. For A, B, C with B active the flags are first for A, active for B and last
        // for C.
        const BOOL bFirst = pos == lstPanes.GetHeadPosition();
        CZaraDockingControlBar* pPane = static_cast<CZaraDockingControlBar*>(lstPanes.GetNext(pos));
        CZaraAutoHideToolBar* pToolBar =
            pPane->SetAutoHideMode(TRUE, dwAlignment, nullptr, bUseTimer && pPane == pActivePane);
        if (pToolBar == nullptr)
            continue;
        pToolBar->SetGroupFlags(bFirst, pos == nullptr, pPane == pActivePane);
        pLast = pToolBar;
    }
    if (pLast != nullptr) {
        // If the active tab was not among the panes that left, the last toolbar made stands in for
        // it.
        if (pActivePane == nullptr)
            pLast->SetActiveInGroup(TRUE);
        if (CZaraAutoHideDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraAutoHideDockBar, pLast->GetParentDockBar())) {
            CRect rectEmpty;
            pDockBar->RepositionBars(rectEmpty);
        }
    }
    // When no visible tab is left, the caller's own toolbar is returned, which may be null; the
    // panes' new toolbars are not reported. The emptied bar is hidden here, not destroyed.
    CZaraAutoHideToolBar* pResult = pCurrAutoHideBar;
    if (nLeft > 0 && GetVisibleTabsNum() > 0) {
        if (!ShowWithActiveTab())
            return nullptr;
        pResult = CZaraDockingControlBar::SetAutoHideMode(bMode, dwAlignment, pCurrAutoHideBar, bUseTimer);
    }
    if (pResult != nullptr)
        pResult->UpdateVisibility();
    return pResult;
}

void CZaraBaseTabbedBar::StoreRecentDockInfo()
{
    // Every pane stores its own place as well, since Dock may later send the panes back
    // separately.
    for (int i = 0; i < GetTabsNum(); ++i)
        if (CZaraDockingControlBar* pPane = tabbed_bar_impl::AsPane(m_pTabWnd->GetStoredTabWnd(i)))
            pPane->StoreRecentTabRelatedInfo();
    CZaraDockingControlBar::StoreRecentDockInfo();
}

void CZaraBaseTabbedBar::OnChangeActiveState()
{
    if (m_pTabWnd == nullptr)
        return;
    m_pTabWnd->SetCaptionActive(IsActive());
    if (CZaraVisualManager::GetInstance()->IsTabbedBarDocked() && m_pTabWnd->GetSafeHwnd() != nullptr)
        m_pTabWnd->RedrawWindow();
}

// ---------------------------------------------------------------------------
// Messages

void CZaraBaseTabbedBar::OnSize(UINT nType, int cx, int cy)
{
    CZaraDockingControlBar::OnSize(nType, cx, cy);
    if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr) {
        CRect rectClient;
        GetClientRect(rectClient);
        // The tab window fills the whole client area at every size. Drawing is suppressed for the
        // move, and activation and z-order are left alone.
        m_pTabWnd->SetWindowPos(nullptr, 0, 0, rectClient.Width(), rectClient.Height(),
                                SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    }
}

void CZaraBaseTabbedBar::OnDestroy()
{
    // Set before the base handler. Windows destroys the children after this message, and panes
    // reporting their end through RemoveDestroyedBar must find the flag already set.
    m_bInDestroy = TRUE;
    CZaraDockingControlBar::OnDestroy();
}

void CZaraBaseTabbedBar::OnNcDestroy()
{
    // By this message the child windows are gone, so only the tab window's object is left to free.
    // The pointer is cleared because the base handler may still call methods that test it.
    delete m_pTabWnd;
    m_pTabWnd = nullptr;
    // Copied so that the decision does not depend on a member after the base handler has run. A
    // bar created with the flag must be on the heap, and nothing may follow the delete.
    const BOOL bAutoDestroy = m_bAutoDestroy;
    CZaraDockingControlBar::OnNcDestroy();
    if (bAutoDestroy)
        delete this;
}

BOOL CZaraBaseTabbedBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reports the background as erased, since the tab window covers the whole client area; erasing
    // here would only cause flicker.
    return TRUE;
}

void CZaraBaseTabbedBar::OnSetFocus(CWnd* pOldWnd)
{
    CZaraDockingControlBar::OnSetFocus(pOldWnd);
    if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr)
        m_pTabWnd->SetFocus();
}

// Receives the new active index in wParam. The bar's caption is renewed only if it follows the tab
// and the label can be read, but OnActiveTabChanged is called in either case.
LRESULT CZaraBaseTabbedBar::OnChangeActiveTab(WPARAM wParam, LPARAM /*lParam*/)
{
    const int iTab = static_cast<int>(wParam);
    CString strLabel;
    if (m_pTabWnd != nullptr && m_bCaptionFollowsTab && m_pTabWnd->GetTabLabel(iTab, strLabel)) {
        // A pane with a tab label of its own keeps its window text as the
        // caption.
        CZaraDockingControlBar* pPane = tabbed_bar_impl::AsPane(m_pTabWnd->GetStoredTabWnd(iTab));
        if (pPane != nullptr && !pPane->GetTabLabel().IsEmpty())
            pPane->GetWindowText(strLabel);
        SetWindowText(strLabel);
    }
    OnActiveTabChanged(iTab);
    // The new active pane brings its own minimum size.
    if (CZaraBarContainer::m_bKeepMinSize) {
        // A floating bar has its own frame laid out again, a docked one the layout of its dock
        // site.
        if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame()))
            pMiniFrame->AdjustLayout();
        else
            g_globalUtils.ForceAdjustLayout(g_globalUtils.DockManagerOfFrame(GetDockSite()));
    }
    return 0;
}
