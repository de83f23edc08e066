// The tab collection: adding, removing, showing, ordering and describing tabs.

#include "CZaraBaseTabWnd.h"

#include "CZaraAliveCheck.h"
#include "CZaraDockingCBWrapper.h"

#include <algorithm>

#include "CZaraBaseControlBar.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraDockManager.h"
#include "CZaraDockSite.h"
#include "CZaraDockingControlBar.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "CZaraWorkspaceServices.h"
#include "ZaraImageServices.h"
#include "ZaraAccessibleAnswers.h"
#include "ZaraPaintDeferral.h"

// Keeps the tabs of a tab window as an array of heap records and refers to them by position, with
// the count in m_iTabsNum and the active position in m_iActiveTab (-1 for none). Adding or
// removing a tab first updates the array and count, drops the separate display order, clears the
// selection, runs the layout and then picks the active page. SetActiveTab and the Fire methods
// call out to the parent and the owning frame, whose handlers may destroy this window, so code
// that goes on after such a call asks a CZaraAliveCheck first. Saved state is loaded in two steps:
// Serialize fills a list of records, and ApplyRestoredTabInfo later matches them to live panes by
// control ID. The accessibility methods number visible tabs from 1 and give the active page the
// number after the last one.
IMPLEMENT_DYNAMIC(CZaraBaseTabWnd, CZaraWnd)

CZaraBaseTabWnd::AsyncKeyStateFn CZaraBaseTabWnd::s_pfnGetAsyncKeyState = ::GetAsyncKeyState;
CZaraBaseTabWnd::MessageBeepFn CZaraBaseTabWnd::s_pfnMessageBeep = ::MessageBeep;

namespace {

// Palette for displays above 8 bits per pixel. COLORREF holds blue in the high byte and red in the
// low one, so the values do not read as RGB hex. GetTabBkColor cycles through them: with 16
// entries, tab 17 takes entry 1.
const COLORREF kAutoColors16[] = {0xF2D4C5, 0x78DCFF, 0xA1CEBE, 0xA1A0F0, 0xE1A8BC, 0xB6C19C,
                                  0x86B8F7, 0xC2ADD9, 0xD7C2A5, 0xBEA6B3, 0xA3D6EA, 0x7DFAF6,
                                  0x9DE9B5, 0xCFC35F, 0x8383C1, 0xD5CACA};
// Palette InitAutoColors picks when the display has 8 bits per pixel or fewer.
const COLORREF kAutoColors5[] = {0x00FF00, 0xFFFF00, 0xFF00FF, 0xC0C0C0, 0x00FFFF};

}  // namespace

// Tab IDs begin at 1, and -1 stands for "none" in the index fields and "use the default" in the
// colour fields. Both tooltip pointers start null; the code here reaches them through GetSafeHwnd,
// which accepts a null object, so tabs can be added before the tooltips exist.
CZaraBaseTabWnd::CZaraBaseTabWnd()
    : m_bEnableWrapping(FALSE),
      m_bActivateLastVisibleTab(FALSE),
      m_bHighLightTabs(FALSE),
      m_bActivateTabOnRightClick(FALSE),
      m_location(0),
      m_iTabsNum(0),
      m_iActiveTab(-1),
      m_iTabBeforeDrag(-1),
      m_hImageList(nullptr),
      m_sizeImage(0, 0),
      m_mapAddedIcons(10),
      m_pToolTip(nullptr),
      m_pToolTipClose(nullptr),
      m_bCustomToolTips(FALSE),
      m_iCurTab(-1),
      m_nNextTabID(1),
      m_nTabBorderSize(2),
      m_nTabsHeight(0),
      m_bAutoDestroyWindow(FALSE),
      m_bHideInactiveWnd(TRUE),
      m_bIsMultipleSelection(FALSE),
      m_bSelectionChanging(FALSE),
      m_iHighlighted(-1),
      m_iPressed(-1),
      m_bActivateOnBtnUp(FALSE),
      m_bEnableTabSwap(TRUE),
      m_bHideSingleTab(FALSE),
      m_clrActiveTabBk((COLORREF)-1),
      m_clrActiveTabFg((COLORREF)-1),
      m_hFontCustom(nullptr),
      m_bLargeFont(FALSE),
      m_bLabelsNoPrefix(FALSE),
      m_bUpperCaseLabels(FALSE),
      m_bIsDlgControl(FALSE),
      m_bIsMDITab(FALSE),
      m_bCloseOnMiddleClick(TRUE),
      m_bIsActiveCaption(FALSE),
      m_bAllowRemoveNewTab(FALSE),
      m_iEditedTab(-1),
      m_pInPlaceEdit(nullptr),
      m_bIsInPlaceEdit(FALSE),
      m_bTabDrag(FALSE),
      m_ptDragStart(0, 0),
      m_nDragOffset(0),
      m_lstRestoredTabInfo(10),
      m_nRestoredActiveTabID(0),
      m_nRestoredLocation(0),
      m_pDockingBarWrapperRTC(nullptr),
      m_bIsAutoColor(FALSE),
      m_bIsDefaultAutoColor(TRUE),
      m_iPrevActiveTab(-1),
      m_bReturnToPrevTab(FALSE),
      m_bSetActiveTabFired(FALSE),
      m_bUserSelectedTab(FALSE),
      m_bWindowPosChanged(FALSE),
      m_bSetActiveTabByMouseClick(FALSE)
{
    zara::RegisterTabsLookTable();
    // Fills the palette here because m_bIsDefaultAutoColor was set to TRUE in the initializer
    // list; with FALSE the call would return at once.
    InitAutoColors();
}

// Frees the tab records but destroys no page window. Destroying pages is left to CleanUp,
// RemoveTab and RemoveAllTabs, and depends on m_bAutoDestroyWindow.
CZaraBaseTabWnd::~CZaraBaseTabWnd()
{
    // Records left by a window that was never destroyed.
    for (int i = 0; i < m_arTabs.GetSize(); ++i)
        delete m_arTabs[i];
    m_arTabs.RemoveAll();
    delete m_pInPlaceEdit;
}

// ---- adding and removing

void CZaraBaseTabWnd::AddTab(CWnd* pTabWnd, UINT uiResTabLabel, UINT uiImageId, BOOL bDetachable)
{
    CString strLabel;
    strLabel.LoadString(uiResTabLabel);
    AddTab(pTabWnd, strLabel, uiImageId, bDetachable);
}

void CZaraBaseTabWnd::AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId, BOOL bDetachable)
{
    // A live window whose control ID is -1 is turned away without a message. The ID is what
    // Serialize stores and ApplyRestoredTabInfo searches for. A null window passes, and InsertTab
    // itself makes no such check.
    if (pTabWnd != nullptr && pTabWnd->GetSafeHwnd() != nullptr && pTabWnd->GetDlgCtrlID() == -1)
        return;
    InsertTab(pTabWnd, lpszTabLabel, -1, uiImageId, bDetachable);
}

void CZaraBaseTabWnd::InsertTab(CWnd* pNewWnd, UINT uiResTabLabel, int nInsertAt, UINT uiImageId,
                               BOOL bDetachable)
{
    CString strLabel;
    strLabel.LoadString(uiResTabLabel);
    InsertTab(pNewWnd, strLabel, nInsertAt, uiImageId, bDetachable);
}

// Registers the tab in both tooltips under its ID, which stays with the record while its index
// changes. The rectangle starts empty, so the tool covers no area until one is set. A callback
// text makes the control ask for the words when the tip is about to show.
void CZaraBaseTabWnd::AddTabTools(CZaraTabInfo* pTab)
{
    const CRect rectEmpty(0, 0, 0, 0);
    if (m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->AddTool(this, m_bCustomToolTips ? LPSTR_TEXTCALLBACK : (LPCTSTR)pTab->m_strText, &rectEmpty,
                            pTab->m_uiID);
    if (m_pToolTipClose->GetSafeHwnd() != nullptr)
        m_pToolTipClose->AddTool(this, LPSTR_TEXTCALLBACK, &rectEmpty, pTab->m_uiID);
}

// Needs the record for its ID, so call it before the record is deleted.
void CZaraBaseTabWnd::DeleteTabTools(const CZaraTabInfo* pTab)
{
    if (m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->DelTool(this, pTab->m_uiID);
    if (m_pToolTipClose->GetSafeHwnd() != nullptr)
        m_pToolTipClose->DelTool(this, pTab->m_uiID);
}

// Takes any nInsertAt and adds the record there, then settles which page is shown. A second or
// later tab does not call SetActiveTab; the first one does, except in MDI mode. The window pointer
// kept in the record may be a wrapper and not the window passed in.
void CZaraBaseTabWnd::InsertTab(CWnd* pNewWnd, LPCTSTR lpszTabLabel, int nInsertAt, UINT uiImageId,
                               BOOL bDetachable)
{
    // Comes first because everything below, from the record to the show and hide calls, must work
    // with the wrapper when one is made.
    pNewWnd = WrapDetachableWnd(pNewWnd, lpszTabLabel, bDetachable);
    if (GetSafeHwnd() != nullptr && !IsWindowVisible())
        ShowWindow(SW_SHOW);

    // A position outside the range means the end: with 3 tabs, both -1 and 7 become 3, while 3
    // itself is already the end.
    if (nInsertAt < 0 || nInsertAt > m_iTabsNum)
        nInsertAt = m_iTabsNum;
    // Keeps the new-tab placeholder last. With 4 tabs and the placeholder at 3, an insertion at 4
    // is moved to 3 and pushes the placeholder to 4.
    if (IsNewTabEnabled() && m_iTabsNum > 0 && nInsertAt == m_iTabsNum && m_arTabs[m_iTabsNum - 1]->m_bIsNewTab)
        --nInsertAt;

    // Read before the insertion, since afterwards the unchanged active index may point at the new
    // record.
    CWnd* pWndActiveOld = GetActiveWnd();
    // A tab can be detached only if its window is a docking bar. A plain window that was not
    // wrapped therefore stays undetachable even when the caller asked for it.
    const BOOL bCanDetach = bDetachable && zara::IsKindOfClassName(pNewWnd, "CZaraDockingControlBar");
    CZaraTabInfo* pTab = new CZaraTabInfo(lpszTabLabel, (int)uiImageId, pNewWnd, m_nNextTabID, bCanDetach);
    m_arTabs.InsertAt(nInsertAt, pTab);
    ++m_iTabsNum;
    AddTabTools(pTab);
    ++m_nNextTabID;

    // The display order lists array positions, which the insertion has shifted. Emptying it falls
    // back to array order until MoveTab builds it again.
    m_arTabIndexes.RemoveAll();
    ClearSelection();
    OnChangeTabs();
    RecalcLayout();

    if (m_iTabsNum > 1) {
        m_iPrevActiveTab = m_iActiveTab;
        // A page's own answer to being shown or hidden may close this
        // window: then nothing more of it is read.
        CZaraAliveCheck alive(this);
        // Inserting exactly at the active position makes the new tab active without changing the
        // index. With tab 2 active, an insertion at 2 pushes the old page to 3, so 3 is stored as
        // the previous tab, the old page is hidden and the new one shown.
        if (nInsertAt == m_iActiveTab) {
            m_iPrevActiveTab = m_iActiveTab + 1;
            if (m_bHideInactiveWnd && pWndActiveOld->GetSafeHwnd() != nullptr)
                pWndActiveOld->ShowWindow(SW_HIDE);
            if (alive.IsGone())
                return;
            if (pNewWnd->GetSafeHwnd() != nullptr)
                pNewWnd->ShowWindow(SW_SHOWNORMAL);
        } else if (m_bHideInactiveWnd && pNewWnd->GetSafeHwnd() != nullptr) {
            // The new tab is not the active one, so its window must not cover the active page.
            pNewWnd->ShowWindow(SW_HIDE);
        }
        if (alive.IsGone())
            return;
    } else if (!m_bIsMDITab) {
        // The owners hear of the first tab made active and may close this
        // window: then nothing more of it is read.
        CZaraAliveCheck alive(this);
        SetActiveTab(0);
        if (alive.IsGone())
            return;
    }

    // Where inactive pages stay shown, the new window may lie above the page that was active
    // before, so that page is raised again.
    if (!m_bHideInactiveWnd && pWndActiveOld->GetSafeHwnd() != nullptr && !m_bIsMDITab &&
        GetSafeHwnd() != nullptr && IsWindowVisible())
        pWndActiveOld->BringWindowToTop();
}

// Returns the window to store in the tab: the given one if it needs no wrapper or none can be
// created, otherwise a new wrapper created as a child of this window and holding the given one.
CWnd* CZaraBaseTabWnd::WrapDetachableWnd(CWnd* pWnd, LPCTSTR lpszLabel, BOOL bDetachable)
{
    // A plain window is made detachable inside a docking wrapper.
    if (pWnd == nullptr || !bDetachable || !m_bEnableWrapping || pWnd->IsKindOf(RUNTIME_CLASS(CZaraDockingControlBar)))
        return pWnd;
    CZaraDockingCBWrapper* pWrapper = nullptr;
    // The wrapper class can be set from outside. An object of the wrong class is deleted and the
    // standard wrapper takes its place; deleting null, when creation gave nothing, is harmless.
    if (m_pDockingBarWrapperRTC != nullptr) {
        CObject* pObject = m_pDockingBarWrapperRTC->CreateObject();
        pWrapper = DYNAMIC_DOWNCAST(CZaraDockingCBWrapper, pObject);
        if (pWrapper == nullptr)
            delete pObject;
    }
    if (pWrapper == nullptr)
        pWrapper = new CZaraDockingCBWrapper;
    const CRect rect = pWrapper->GetInitialRect();
    CRuntimeClass* pTabbedRTC = pWrapper->GetTabbedControlBarRTC();
    CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pWnd);
    // A control bar passes its own style words on to the wrapper; any other window gets a wrapper
    // that may float, auto-hide, be resized and be closed.
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (pBar != nullptr ? pBar->GetBarStyle() : 0);
    const DWORD dwBarStyle = pBar != nullptr ? pBar->GetControlBarStyleBits()
                                             : DARO_CBRS_FLOAT | DARO_CBRS_AUTOHIDE | DARO_CBRS_RESIZE | DARO_CBRS_CLOSE;
    // The wrapper takes over the control ID of the window it holds. Saving and restoring read the
    // ID of the window in the record, so a wrapped page is still found by its own ID.
    if (!pWrapper->Create(lpszLabel, this, rect, TRUE, static_cast<UINT>(pWnd->GetDlgCtrlID()), dwStyle, 0x20,
                          dwBarStyle)) {
        // Without a wrapper the plain window is used as it is. It is not a docking bar, so
        // InsertTab then marks the tab as not detachable.
        delete pWrapper;
        return pWnd;
    }
    pWrapper->EnableGripper(FALSE);
    pWrapper->SetWrappedWnd(pWnd);
    pWrapper->RecentDockInfo().m_rectRecentFloatingRect = rect;
    if (pTabbedRTC != nullptr)
        pWrapper->SetTabbedControlBarRTC(pTabbedRTC);
    return pWrapper;
}

// With 5 tabs all visible and active tab 4 removed, RemoveTab calls this with iPos 3, iStop 4 and
// candidate 4. Tab 3 lies below iStop, but 4 is no longer a valid index, so 3 is taken; at 2 the
// candidate is valid and the scan stops with 3.
int CZaraBaseTabWnd::FindVisibleAfter(int iPos, int iStop, int iCandidate) const
{
    // Scans from the last tab down: the nearest visible tab at or after
    // iStop; below iStop only while the candidate is no valid index, so a
    // valid starting one stands when nothing from iStop on is visible.
    for (int i = iPos; i >= 0; --i) {
        if (i < iStop && iCandidate >= 0 && iCandidate < m_iTabsNum)
            break;
        if (m_arTabs[i]->m_bVisible)
            iCandidate = i;
    }
    return iCandidate;
}

// Returns FALSE for a bad index, for a placeholder that may not be removed, and when this window
// died while its owners were told. After FALSE a caller must not assume the window still exists.
BOOL CZaraBaseTabWnd::RemoveTab(int iTab, BOOL bRecalcLayout)
{
    if (iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    StopTabAnimation(iTab, FALSE);
    // The last tab goes through RemoveAllTabs, which also resets the IDs, keeps a placeholder and
    // tells the owners that no tab is active.
    if (m_iTabsNum == 1) {
        RemoveAllTabs();
        return TRUE;
    }
    CZaraTabInfo* pTab = m_arTabs[iTab];
    if (pTab->m_bIsNewTab && !m_bAllowRemoveNewTab)
        return FALSE;

    // Must be read now: once the record is out, the same index belongs to the next tab.
    const BOOL bWasActive = iTab == m_iActiveTab;
    DeleteTabTools(pTab);
    m_arTabs.RemoveAt(iTab);
    --m_iTabsNum;
    m_arTabIndexes.RemoveAll();
    // The record has left the array and the count is already lower, so a handler run by
    // DestroyWindow cannot find this tab any more. The handle is tested with IsWindow because the
    // page may have been destroyed before its tab.
    if (m_bAutoDestroyWindow && pTab->m_pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pTab->m_pWnd->GetSafeHwnd()))
        pTab->m_pWnd->DestroyWindow();
    delete pTab;

    // Chooses where activation starts. A tab removed after the active one leaves the candidate
    // alone; otherwise it is the last visible tab or the result of FindVisibleAfter, depending on
    // m_bActivateLastVisibleTab.
    int iCandidate = m_iActiveTab;
    if (m_iActiveTab >= iTab) {
        if (m_bActivateLastVisibleTab)
            GetLastVisibleTab(iCandidate);
        else
            iCandidate = FindVisibleAfter(m_iTabsNum - 1, iTab, m_iActiveTab);
    }
    // With m_bReturnToPrevTab set, removing another tab keeps the same page active, so only its
    // index may move: active 3 becomes 2 when tab 1 goes. In the other cases the index is cleared
    // and a tab is selected again further down.
    if (bWasActive || !m_bReturnToPrevTab)
        m_iActiveTab = -1;
    else if (iTab < m_iActiveTab)
        --m_iActiveTab;

    ClearSelection();
    OnChangeTabs();
    // Without a layout the work ends here: no tab is activated, no owner is told, and m_iActiveTab
    // may stay -1. A caller passing FALSE has to see to both itself.
    if (!bRecalcLayout)
        return TRUE;
    RecalcLayout();
    if (iCandidate == -1)
        return TRUE;

    // The owners hear of the new active tab and may close this window:
    // FALSE then tells the caller it is gone.
    CZaraAliveCheck alive(this);
    int iVisible = -1;
    // Looks for a visible tab from the candidate on, starting again at 0 if the end is reached.
    if (!m_bReturnToPrevTab || m_iPrevActiveTab == -1) {
        GetFirstVisibleTab(iCandidate, iVisible);
        SetActiveTab(iVisible);
    } else if (bWasActive) {
        // The remembered index dates from before the removal, so it drops by one if it lay behind
        // the removed tab: 4 becomes 3 when tab 1 goes. If that tab is hidden, the next visible
        // one is used.
        int iPrev = m_iPrevActiveTab > iTab ? m_iPrevActiveTab - 1 : m_iPrevActiveTab;
        GetFirstVisibleTab(iPrev, iVisible);
        SetActiveTab(iVisible);
    } else {
        // The active page stays, so only the memory of the previous tab is corrected: forgotten if
        // it was the removed one, moved down by one if it lay behind it.
        if (m_iPrevActiveTab == iTab)
            m_iPrevActiveTab = -1;
        else if (m_iPrevActiveTab > iTab)
            --m_iPrevActiveTab;
    }
    if (alive.IsGone())
        return FALSE;
    FireChangeActiveTab(m_iActiveTab);
    return alive.IsAlive();
}

// Walks from the end and empties the array once at the close, keeping only a new-tab placeholder.
// Page windows are destroyed only with m_bAutoDestroyWindow. Owners hear once, with -1, after the
// layout.
void CZaraBaseTabWnd::RemoveAllTabs()
{
    m_iActiveTab = -1;
    m_nNextTabID = 1;
    CZaraTabInfo* pNewTab = nullptr;
    for (int i = m_iTabsNum - 1; i >= 0; --i) {
        StopTabAnimation(i, FALSE);
        // Lowered before the page is destroyed, so that m_iTabsNum equals i and a lookup made from
        // within DestroyWindow stops short of the record being taken down.
        --m_iTabsNum;
        CZaraTabInfo* pTab = m_arTabs[i];
        if (pTab->m_bIsNewTab) {
            pNewTab = pTab;
            continue;
        }
        DeleteTabTools(pTab);
        if (m_bAutoDestroyWindow && pTab->m_pWnd->GetSafeHwnd() != nullptr &&
            ::IsWindow(pTab->m_pWnd->GetSafeHwnd()))
            pTab->m_pWnd->DestroyWindow();
        delete pTab;
    }
    m_arTabs.RemoveAll();
    m_arTabIndexes.RemoveAll();
    if (pNewTab != nullptr) {
        m_arTabs.Add(pNewTab);
        m_iTabsNum = 1;
    }
    ClearSelection();
    OnChangeTabs();
    RecalcLayout();
    FireChangeActiveTab(-1);
}

// Tears down the whole collection, placeholder and tooltips included. Unlike RemoveAllTabs it runs
// no layout and sends the owners nothing itself.
void CZaraBaseTabWnd::CleanUp()
{
    // A pane destroyed here takes its own record out of the array (and
    // frees it), so the walk goes over a copy, touches a record only while
    // the array still holds it, and takes a record out before freeing it.
    // No tab is active meanwhile, so a pane leaving activates nothing.
    CArray<CZaraTabInfo*, CZaraTabInfo*> arTabs;
    arTabs.Copy(m_arTabs);
    m_iActiveTab = -1;
    m_arTabIndexes.RemoveAll();
    // Compares pointer values without reading the record, so it can be asked about a record that
    // has been freed meanwhile.
    const auto find = [this](const CZaraTabInfo* pTab) {
        for (INT_PTR i = 0; i < m_arTabs.GetSize(); ++i)
            if (m_arTabs[i] == pTab)
                return i;
        return static_cast<INT_PTR>(-1);
    };
    const auto drop = [this, &find](CZaraTabInfo* pTab) {
        const INT_PTR i = find(pTab);
        if (i < 0)
            return;
        m_arTabs.RemoveAt(i);
        --m_iTabsNum;
        delete pTab;
    };
    // A page's own end may delete this window: the walk stops then.
    CZaraAliveCheck alive(this);
    for (INT_PTR i = 0; i < arTabs.GetSize(); ++i) {
        CZaraTabInfo* pTab = arTabs[i];
        if (find(pTab) < 0)
            continue;
        if (pTab->m_bIsNewTab) {
            drop(pTab);
            continue;
        }
        CWnd* pWnd = pTab->m_pWnd;
        const HWND hwnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
        // A record whose window has gone already is only freed.
        if (hwnd != nullptr && !::IsWindow(hwnd)) {
            drop(pTab);
            continue;
        }
        if (m_bAutoDestroyWindow && hwnd != nullptr) {
            pWnd->DestroyWindow();
            if (alive.IsGone())
                return;
        }
        // A pane that took its record out has freed it already.
        drop(pTab);
    }
    // Setting the pointers to null after the delete lets this method run twice, and lets later
    // tooltip code, which tests the window first, skip them.
    if (m_pToolTip != nullptr) {
        if (m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->DestroyWindow();
        delete m_pToolTip;
        m_pToolTip = nullptr;
    }
    if (m_pToolTipClose != nullptr) {
        if (m_pToolTipClose->GetSafeHwnd() != nullptr)
            m_pToolTipClose->DestroyWindow();
        delete m_pToolTipClose;
        m_pToolTipClose = nullptr;
    }
    m_arTabs.RemoveAll();
    m_arTabIndexes.RemoveAll();
    m_iTabsNum = 0;
    m_iActiveTab = -1;
}

// ---- counting and lookup

int CZaraBaseTabWnd::GetVisibleTabsNum() const
{
    int nCount = 0;
    for (int i = 0; i < m_iTabsNum; ++i)
        if (m_arTabs[i]->m_bVisible)
            ++nCount;
    return nCount;
}

BOOL CZaraBaseTabWnd::IsTabVisible(int iTab) const
{
    return iTab >= 0 && iTab < m_iTabsNum && m_arTabs[iTab]->m_bVisible;
}

// Gives the window in the record, which is the wrapper for a wrapped page. The result is null with
// no active tab; many callers go on with GetSafeHwnd, which allows that.
CWnd* CZaraBaseTabWnd::GetActiveWnd() const
{
    return m_iActiveTab >= 0 && m_iActiveTab < m_iTabsNum ? m_arTabs[m_iActiveTab]->m_pWnd : nullptr;
}

void CZaraBaseTabWnd::RestoreActiveTab()
{
    // An owner may close this window when it hears of the change: then no
    // fallback is asked. Callers take their own check on the window.
    CZaraAliveCheck alive(this);
    // Despite its name, m_nRestoredActiveTabID holds a position: Serialize writes m_iActiveTab
    // into that place. If that tab cannot be activated, the first tab is tried.
    if (!SetActiveTab(m_nRestoredActiveTabID) && alive.IsAlive())
        SetActiveTab(0);
}

CWnd* CZaraBaseTabWnd::GetStoredTabWnd(int iTab) const
{
    return iTab >= 0 && iTab < m_iTabsNum ? m_arTabs[iTab]->m_pWnd : nullptr;
}

namespace docking_wrapper_registry {
BOOL IsLiveWrapper(const CWnd* pWnd);  // CZaraDockingCBWrapper.cpp
}  // namespace docking_wrapper_registry

CWnd* CZaraBaseTabWnd::GetTabWnd(int iTab) const
{
    // A docking wrapper hands back the window it holds. Only a live
    // wrapper is looked into: a tab may hold a window object already gone.
    CWnd* pWnd = GetStoredTabWnd(iTab);
    if (docking_wrapper_registry::IsLiveWrapper(pWnd))
        if (CWnd* pWrapped = static_cast<CZaraDockingCBWrapper*>(pWnd)->GetWrappedWnd())
            return pWrapped;
    return pWnd;
}

// The point is in client coordinates, as the tab rectangles are. Hidden tabs are passed over
// because their rectangle may be left from an earlier layout.
int CZaraBaseTabWnd::GetTabFromPoint(CPoint& pt) const
{
    for (int i = 0; i < m_iTabsNum; ++i)
        if (m_arTabs[i]->m_bVisible && m_arTabs[i]->m_rect.PtInRect(pt))
            return i;
    return -1;
}

// Matches either the window in the record or the one inside a live wrapper, so both handles of a
// wrapped page lead to the same tab.
int CZaraBaseTabWnd::GetTabFromHwnd(HWND hwnd) const
{
    for (int i = 0; i < m_iTabsNum; ++i) {
        CWnd* pWnd = m_arTabs[i]->m_pWnd;
        if (pWnd != nullptr && pWnd->GetSafeHwnd() == hwnd)
            return i;
        auto* pWrapper = docking_wrapper_registry::IsLiveWrapper(pWnd) ? static_cast<CZaraDockingCBWrapper*>(pWnd)
                                                                        : nullptr;
        if (pWrapper != nullptr && pWrapper->GetWrappedWnd() != nullptr &&
            pWrapper->GetWrappedWnd()->GetSafeHwnd() == hwnd)
            return i;
    }
    return -1;
}

// IDs stay with a record when tabs are moved, indexes do not. Code that must remember a tab across
// a reorder should keep the ID and ask here.
int CZaraBaseTabWnd::GetTabByID(int id) const
{
    for (int i = 0; i < m_iTabsNum; ++i)
        if ((int)m_arTabs[i]->m_uiID == id)
            return i;
    return -1;
}

int CZaraBaseTabWnd::GetTabID(int iTab) const
{
    return iTab >= 0 && iTab < m_iTabsNum ? (int)m_arTabs[iTab]->m_uiID : -1;
}

BOOL CZaraBaseTabWnd::IsNewTabPlaceholder(int iTab) const
{
    return iTab >= 0 && iTab < m_iTabsNum && m_arTabs[iTab]->m_bIsNewTab;
}

// "First" means first on display. With a display order of 2, 0, 1 the answer is TRUE for tab 2. An
// order whose length differs from the tab count is out of date and ignored, leaving array order.
BOOL CZaraBaseTabWnd::IsFirstTab(int iTab) const
{
    if (m_arTabIndexes.GetSize() == m_iTabsNum && m_iTabsNum > 0)
        return m_arTabIndexes[0] == iTab;
    return iTab == 0;
}

// Searches from iStartFrom to the end and then once more from 0. With 4 tabs and only tab 1
// visible, a start at 3 finds nothing, begins again and gives 1. A negative start finds nothing:
// iTabNum becomes -1 and the result is null.
CWnd* CZaraBaseTabWnd::GetFirstVisibleTab(int iStartFrom, int& iTabNum)
{
    for (int i = iStartFrom; i >= 0 && i < m_iTabsNum; ++i) {
        if (m_arTabs[i]->m_bVisible) {
            iTabNum = i;
            return m_arTabs[i]->m_pWnd;
        }
    }
    if (iStartFrom > 0)
        return GetFirstVisibleTab(0, iTabNum);
    iTabNum = -1;
    return nullptr;
}

CWnd* CZaraBaseTabWnd::GetFirstVisibleTab(int& iTabNum)
{
    return GetFirstVisibleTab(0, iTabNum);
}

CWnd* CZaraBaseTabWnd::GetLastVisibleTab(int& iTabNum)
{
    for (int i = m_iTabsNum - 1; i >= 0; --i) {
        if (m_arTabs[i]->m_bVisible) {
            iTabNum = i;
            return m_arTabs[i]->m_pWnd;
        }
    }
    iTabNum = -1;
    return nullptr;
}

// Takes the widest and the tallest page separately, so the result may match no single page. A
// control bar is asked for the size it wants; another window counts with the size it has now.
// Hidden tabs count too.
CSize CZaraBaseTabWnd::GetMaxWindowSize() const
{
    CSize sizeMax(0, 0);
    for (int i = 0; i < m_iTabsNum; ++i) {
        CWnd* pWnd = m_arTabs[i]->m_pWnd;
        if (pWnd->GetSafeHwnd() == nullptr)
            continue;
        CSize size;
        if (zara::IsKindOfClassName(pWnd, "CZaraBaseControlBar")) {
            size = static_cast<CZaraBaseControlBar*>(pWnd)->CalcFixedLayout(FALSE, TRUE);
        } else {
            CRect rect;
            pWnd->GetWindowRect(rect);
            size = rect.Size();
        }
        sizeMax.cx = std::max(sizeMax.cx, size.cx);
        sizeMax.cy = std::max(sizeMax.cy, size.cy);
    }
    return sizeMax;
}

BOOL CZaraBaseTabWnd::GetTabRect(int iTab, CRect& rect) const
{
    if (iTab < 0 || iTab >= m_iTabsNum || !m_arTabs[iTab]->m_bVisible) {
        rect.SetRectEmpty();
        return FALSE;
    }
    rect = m_arTabs[iTab]->m_rect;
    return TRUE;
}

// On FALSE the rectangle is emptied but the two optional flags are left as the caller set them.
BOOL CZaraBaseTabWnd::GetTabCloseButtonRect(int iTab, CRect& rect, BOOL* pbIsHighlighted, BOOL* pbIsPressed) const
{
    if (iTab < 0 || iTab >= m_iTabsNum || !m_arTabs[iTab]->m_bVisible) {
        rect.SetRectEmpty();
        return FALSE;
    }
    const CZaraTabInfo* pTab = m_arTabs[iTab];
    rect = pTab->m_rectClose;
    if (pbIsHighlighted != nullptr)
        *pbIsHighlighted = pTab->m_bCloseHighlighted;
    if (pbIsPressed != nullptr)
        *pbIsPressed = pTab->m_bClosePressed;
    return TRUE;
}

int CZaraBaseTabWnd::GetTabFullWidth(int iTab) const
{
    return iTab >= 0 && iTab < m_iTabsNum ? m_arTabs[iTab]->m_nFullWidth : 0;
}

// ---- showing

BOOL CZaraBaseTabWnd::ShowTab(int iTab, BOOL bShow, BOOL bRecalcLayout, BOOL bActivate)
{
    // Shows or hides a tab and moves the activation when that is needed. A tab already in the
    // wanted state gives TRUE at once, with no layout and no activation, even if bActivate is set.
    // FALSE means a bad index or that this window has gone.
    if (iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    CZaraTabInfo* pTab = m_arTabs[iTab];
    if (pTab->m_bVisible == bShow)
        return TRUE;

    // Counted before the change: 0 means the tab being shown becomes the only visible one and is
    // activated whatever bActivate says.
    const int nVisibleBefore = GetVisibleTabsNum();
    pTab->m_bVisible = bShow;
    int iCandidate = bShow ? m_iActiveTab : -1;
    BOOL bActivateCandidate = FALSE;
    if (!bShow) {
        if (m_bHideInactiveWnd && pTab->m_pWnd->GetSafeHwnd() != nullptr)
            pTab->m_pWnd->ShowWindow(SW_HIDE);
        if (iTab == m_iActiveTab) {
            // The hidden tab has its visible flag off already, so the search passes over it. The
            // active index is then cleared, and the tab found is activated after the layout.
            iCandidate = FindVisibleAfter(m_iTabsNum - 1, iTab);
            m_iActiveTab = -1;
            bActivateCandidate = iCandidate != -1;
        }
    } else if (nVisibleBefore == 0) {
        iCandidate = iTab;
    }
    if (bRecalcLayout)
        RecalcLayout();
    if (bActivateCandidate || bActivate || nVisibleBefore == 0) {
        // The owners' answer may close this window: FALSE then tells the
        // caller it is gone.
        CZaraAliveCheck alive(this);
        SetActiveTab(iCandidate);
        if (alive.IsGone())
            return FALSE;
        FireChangeActiveTab(m_iActiveTab);
        return alive.IsAlive();
    }
    return TRUE;
}

// ---- per-tab attributes

BOOL CZaraBaseTabWnd::GetTabLabel(int iTab, CString& strLabel) const
{
    // An icon-only tab answers TRUE with an empty label, so success does not promise any text.
    if (iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    const CZaraTabInfo* pTab = m_arTabs[iTab];
    strLabel = pTab->m_bIconOnly ? CString() : pTab->m_strText;
    return TRUE;
}

// The tool is deleted and added again to switch it to callback text. Its rectangle is read first
// and handed back, or the tip would lose its place until the next layout.
void CZaraBaseTabWnd::ReaddToolWithCallback(CToolTipCtrl* pToolTip, UINT uiID)
{
    CToolInfo info;
    CRect rect(0, 0, 0, 0);
    if (pToolTip->GetToolInfo(info, this, uiID))
        rect = info.rect;
    pToolTip->DelTool(this, uiID);
    pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, &rect, uiID);
}

BOOL CZaraBaseTabWnd::SetTabLabel(int iTab, const CString& strLabel)
{
    // An empty label is refused, so the old text stays and nothing is redrawn.
    if (iTab < 0 || iTab >= m_iTabsNum || strLabel.IsEmpty())
        return FALSE;
    CZaraTabInfo* pTab = m_arTabs[iTab];
    pTab->m_strText = strLabel;
    if (m_pToolTip->GetSafeHwnd() != nullptr) {
        if (m_bCustomToolTips)
            ReaddToolWithCallback(m_pToolTip, pTab->m_uiID);
        else
            m_pToolTip->UpdateTipText(strLabel, this, pTab->m_uiID);
    }
    // The page window's title is kept equal to the label.
    if (pTab->m_pWnd->GetSafeHwnd() != nullptr)
        pTab->m_pWnd->SetWindowText(strLabel);
    RecalcLayout();
    // A tabbed bar whose caption follows its active tab takes the label too;
    // its caption, or its floating frame's, is drawn again either way.
    CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, GetParent());
    if (iTab == m_iActiveTab && pTabbed != nullptr) {
        if (pTabbed->IsCaptionFollowsTab())
            pTabbed->SetWindowText(strLabel);
        CWnd* pRedraw = pTabbed->IsDocked() ? pTabbed : pTabbed->GetParent();
        if (pRedraw != nullptr)
            pRedraw->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    return TRUE;
}

UINT CZaraBaseTabWnd::GetTabIcon(int iTab) const
{
    return iTab >= 0 && iTab < m_iTabsNum ? (UINT)m_arTabs[iTab]->m_iImage : (UINT)-1;
}

BOOL CZaraBaseTabWnd::SetTabIcon(int iTab, UINT uiIcon)
{
    if (iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    // An own icon and an image-list index exclude each other: setting the index frees the icon,
    // and SetTabHicon sets the index to -1.
    m_arTabs[iTab]->DestroyIcons();
    m_arTabs[iTab]->m_iImage = (int)uiIcon;
    return TRUE;
}

BOOL CZaraBaseTabWnd::IsTabIconOnly(int iTab) const
{
    return iTab >= 0 && iTab < m_iTabsNum && m_arTabs[iTab]->m_bIconOnly;
}

BOOL CZaraBaseTabWnd::SetTabIconOnly(int iTab, BOOL bIconOnly, BOOL bAlwaysShowToolTip)
{
    if (iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    m_arTabs[iTab]->m_bIconOnly = bIconOnly;
    m_arTabs[iTab]->m_bAlwaysShowToolTip = bAlwaysShowToolTip;
    RecalcLayout();
    return TRUE;
}

// Stores a copy, so the caller keeps ownership of its icon. Null removes the tab's icon. The tab
// height is worked out again, but no layout is run here.
BOOL CZaraBaseTabWnd::SetTabHicon(int iTab, HICON hIcon)
{
    if (iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    CZaraTabInfo* pTab = m_arTabs[iTab];
    pTab->DestroyIcons();
    pTab->m_hIcon = hIcon != nullptr ? ::CopyIcon(hIcon) : nullptr;
    pTab->m_iImage = -1;

    CSize sizeIcon(0, 0);
    ICONINFO info;
    // GetIconInfo creates both bitmaps for the caller, so they must be deleted below or each call
    // would leak GDI objects.
    if (hIcon != nullptr && ::GetIconInfo(hIcon, &info)) {
        BITMAP bmp;
        HBITMAP hbm = info.hbmColor != nullptr ? info.hbmColor : info.hbmMask;
        // An icon without a colour bitmap stacks its two masks in one bitmap of double height: 32
        // by 64 there means an icon of 32 by 32.
        if (::GetObject(hbm, sizeof(bmp), &bmp) != 0)
            sizeIcon = CSize(bmp.bmWidth, info.hbmColor != nullptr ? bmp.bmHeight : bmp.bmHeight / 2);
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
    }
    // The common image size only grows here. With a stored and a small-icon size of 16, a 24-pixel
    // icon raises it to 24, and a later 16-pixel one leaves it at 24.
    m_sizeImage.cx = std::max(std::max((int)m_sizeImage.cx, (int)g_globalData.m_sizeSmallIcon.cx), (int)sizeIcon.cx);
    m_sizeImage.cy = std::max(std::max((int)m_sizeImage.cy, (int)g_globalData.m_sizeSmallIcon.cy), (int)sizeIcon.cy);
    SetTabsHeight();
    return TRUE;
}

HICON CZaraBaseTabWnd::GetTabHicon(int iTab) const
{
    if (iTab < 0 || iTab >= m_iTabsNum)
        return nullptr;
    CZaraTabInfo* pTab = m_arTabs[iTab];
    if (!CZaraVisualManager::GetInstance()->IsMonochromeImages())
        return pTab->m_hIcon;
    // The grey icon is made on first need and kept in the record. If it cannot be made, the
    // coloured one is returned.
    if (pTab->m_hIconGray == nullptr && pTab->m_hIcon != nullptr)
        pTab->m_hIconGray = g_globalUtils.CreateImagesFromIcon(pTab->m_hIcon);
    return pTab->m_hIconGray != nullptr ? pTab->m_hIconGray : pTab->m_hIcon;
}

COLORREF CZaraBaseTabWnd::GetTabBkColor(int iTab) const
{
    if (iTab < 0 || iTab >= m_iTabsNum)
        return (COLORREF)-1;
    CZaraTabInfo* pTab = m_arTabs[iTab];
    // An automatic colour is given on the first request and then stored, so a tab keeps it when it
    // moves. A colour set by SetTabBkColor is not -1 and is left alone.
    if (pTab->m_clrBack == (COLORREF)-1 && m_bIsAutoColor && m_arAutoColors.GetSize() > 0)
        pTab->m_clrBack = m_arAutoColors[iTab % m_arAutoColors.GetSize()];
    return pTab->m_clrBack;
}

BOOL CZaraBaseTabWnd::SetTabBkColor(int iTab, COLORREF color)
{
    if (iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    m_arTabs[iTab]->m_clrBack = color;
    return TRUE;
}

COLORREF CZaraBaseTabWnd::GetTabTextColor(int iTab) const
{
    return iTab >= 0 && iTab < m_iTabsNum ? m_arTabs[iTab]->m_clrText : (COLORREF)-1;
}

BOOL CZaraBaseTabWnd::SetTabTextColor(int iTab, COLORREF color)
{
    if (iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    m_arTabs[iTab]->m_clrText = color;
    return TRUE;
}

BOOL CZaraBaseTabWnd::IsTabDetachable(int iTab) const
{
    return iTab >= 0 && iTab < m_iTabsNum && m_arTabs[iTab]->m_bDetachable;
}

BOOL CZaraBaseTabWnd::EnableTabDetach(int iTab, BOOL bEnable)
{
    if (iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    m_arTabs[iTab]->m_bDetachable = bEnable;
    return TRUE;
}

BOOL CZaraBaseTabWnd::HasTabImage(int iTab) const
{
    if (iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    return m_arTabs[iTab]->m_hIcon != nullptr || (GetImageList() != nullptr && m_arTabs[iTab]->m_iImage != -1);
}

BOOL CZaraBaseTabWnd::IsColored() const
{
    // With automatic colours on, the question itself gives a colour to each tab it looks at, so
    // one tab and a non-empty palette are enough for TRUE.
    for (int i = 0; i < m_iTabsNum; ++i)
        if (GetTabBkColor(i) != (COLORREF)-1)
            return TRUE;
    return FALSE;
}

// ---- order

void CZaraBaseTabWnd::SwapTabs(int nFirst, int nSecond)
{
    if (nFirst < 0 || nFirst >= m_iTabsNum || nSecond < 0 || nSecond >= m_iTabsNum)
        return;
    // The placeholder must stay last, so no swap may involve it.
    if (IsNewTabEnabled() && m_arTabs[m_iTabsNum - 1]->m_bIsNewTab &&
        (nFirst == m_iTabsNum - 1 || nSecond == m_iTabsNum - 1))
        return;
    // Exchanges the records only. m_iActiveTab is not adjusted and no layout runs;
    // ApplyRestoredTabInfo, for one, sets the active tab after its swaps.
    CZaraTabInfo* pFirst = m_arTabs[nFirst];
    m_arTabs[nFirst] = m_arTabs[nSecond];
    m_arTabs[nSecond] = pFirst;
}

// Works in two ways. Normally the record itself changes its place in the array. In MDI mode the
// array and m_iActiveTab stay as they are and only m_arTabIndexes, the display order, changes.
void CZaraBaseTabWnd::MoveTab(int nSource, int nDest)
{
    // In MDI mode nSource is an array index and nDest a display position, so equal numbers can
    // still mean a move: with the order 2, 0, 1, moving tab 0 to 0 gives 0, 2, 1.
    if (nSource == nDest && !m_bIsMDITab)
        return;
    // -1 is the end; anything below would reach the array as a negative index.
    if (nSource < 0 || nSource >= m_iTabsNum || nDest < -1)
        return;
    // A move onto the placeholder's place stops just before it.
    if (IsNewTabEnabled() && m_iTabsNum > 0 && nDest == m_iTabsNum - 1 && m_arTabs[m_iTabsNum - 1]->m_bIsNewTab)
        --nDest;

    if (!m_bIsMDITab) {
        // The active tab is remembered by its record, because its index may change even when
        // another tab is moved.
        CZaraTabInfo* pActive = m_iActiveTab >= 0 && m_iActiveTab < m_iTabsNum ? m_arTabs[m_iActiveTab] : nullptr;
        CZaraTabInfo* pMoved = m_arTabs[nSource];
        if (nDest == -1) {
            // Added at the end before the old entry goes, so nSource is still right for the
            // removal: A, B, C with source 0 becomes A, B, C, A and then B, C, A.
            m_arTabs.Add(pMoved);
            m_arTabs.RemoveAt(nSource);
        } else {
            // The destination counts after the removal. Moving A from 0 to 2 in A, B, C, D leaves
            // B, C, D and then gives B, C, A, D. A destination past the end is cut to the end.
            m_arTabs.RemoveAt(nSource);
            m_arTabs.InsertAt(std::min(nDest, (int)m_arTabs.GetSize()), pMoved);
        }
        for (int i = 0; i < m_iTabsNum && pActive != nullptr; ++i) {
            if (m_arTabs[i] == pActive) {
                // The active page has shifted, so it is selected again at its new index and the
                // owners are told that number.
                if (i != m_iActiveTab) {
                    CZaraAliveCheck alive(this);
                    SetActiveTab(i);
                    if (alive.IsGone())
                        return;
                    FireChangeActiveTab(m_iActiveTab);
                    if (alive.IsGone())
                        return;
                }
                break;
            }
        }
    } else {
        // No usable display order exists yet, or tabs have come or gone since, so it starts again
        // from array order.
        if (m_arTabIndexes.GetSize() != m_iTabsNum) {
            m_arTabIndexes.SetSize(m_iTabsNum);
            for (int i = 0; i < m_iTabsNum; ++i)
                m_arTabIndexes[i] = i;
        }
        if (nDest == -1)
            nDest = m_iTabsNum - 1;
        for (int i = 0; i < m_arTabIndexes.GetSize(); ++i) {
            if (m_arTabIndexes[i] == nSource) {
                m_arTabIndexes.RemoveAt(i);
                break;
            }
        }
        m_arTabIndexes.InsertAt(std::max(0, std::min(nDest, (int)m_arTabIndexes.GetSize())), nSource);
    }
    RecalcLayout();
}

// arOrder[i] is the old index of the tab that goes to place i. The records and the active index
// change, but no layout runs and no owner is told. A wrong length leaves everything untouched.
BOOL CZaraBaseTabWnd::SetTabsOrder(const CArray<int, int>& arOrder)
{
    if (arOrder.GetSize() != m_iTabsNum)
        return FALSE;
    // Each tab exactly once: anything else would lose or repeat records.
    CArray<BOOL, BOOL> arSeen;
    // CArray fills new elements with zero, so every tab starts as not seen.
    arSeen.SetSize(m_iTabsNum);
    for (int i = 0; i < m_iTabsNum; ++i) {
        const int iTab = arOrder[i];
        if (iTab < 0 || iTab >= m_iTabsNum || arSeen[iTab])
            return FALSE;
        arSeen[iTab] = TRUE;
    }
    CArray<CZaraTabInfo*, CZaraTabInfo*> arOld;
    arOld.Copy(m_arTabs);
    int iNewActive = m_iActiveTab;
    for (int i = 0; i < m_iTabsNum; ++i) {
        m_arTabs[i] = arOld[arOrder[i]];
        // Keeps the same page active: with the order 2, 0, 1 and tab 0 active, the old tab 0 lands
        // at place 1 and the active index becomes 1.
        if (arOrder[i] == m_iActiveTab && iNewActive == m_iActiveTab)
            iNewActive = i;
    }
    m_iActiveTab = iNewActive;
    return TRUE;
}

// ---- images, fonts and sizes

BOOL CZaraBaseTabWnd::SetImageList(HIMAGELIST hImageList)
{
    // The window's own lists go first, because GetImageList prefers them to a list passed by
    // handle. The handle is stored but not deleted here, so the caller must keep that list alive.
    m_Images.DeleteImageList();
    m_ImagesGray.DeleteImageList();
    CImageList* pList = CImageList::FromHandle(hImageList);
    if (hImageList == nullptr || pList == nullptr)
        return FALSE;
    // The size of image 0 is taken for the whole list and decides the tab height. An empty list
    // leaves the earlier size.
    IMAGEINFO info;
    if (pList->GetImageInfo(0, &info)) {
        CRect rect(info.rcImage);
        m_sizeImage = rect.Size();
    }
    m_hImageList = hImageList;
    SetTabsHeight();
    return TRUE;
}

BOOL CZaraBaseTabWnd::SetImageListFromBitmap(UINT uiID, int cx, COLORREF clrTransp)
{
    // Vector images first: drawn square, at the width asked for.
    if (const zara::SvgImageOps* pOps = zara::GetSvgImageOps()) {
        zara::SvgImageArray svg;
        BOOL bFilled = FALSE;
        if (pOps->pfnLoad(MAKEINTRESOURCE(uiID), nullptr, svg) && svg.GetSize() > 0) {
            CZaraToolBarImages images;
            images.SetImageSize(CSize(cx, cx));
            bFilled = images.AddSvgImages(svg) >= 0 && images.FillImageList(&m_Images);
        }
        // The loaded vector images are freed here whether or not they could be used. If they could
        // not, the bitmap path below is tried.
        for (INT_PTR i = 0; i < svg.GetSize(); ++i)
            if (svg[i] != nullptr)
                pOps->pfnDelete(svg[i]);
        if (bFilled) {
            m_ImagesGray.DeleteImageList();
            m_sizeImage = CSize(cx, cx);
            SetTabsHeight();
            return TRUE;
        }
    }
    m_Images.DeleteImageList();
    m_ImagesGray.DeleteImageList();
    CZaraToolBarImages images;
    images.SetTransparentColor(clrTransp);
    if (!images.Load(uiID, AfxFindResourceHandle(MAKEINTRESOURCE(uiID), RT_BITMAP)))
        return FALSE;
    BITMAP bmp;
    if (::GetObject(images.GetImageWell(), sizeof(bmp), &bmp) == 0)
        return FALSE;
    // The image width must be known before the list is filled, since it decides where the strip is
    // cut: a bitmap 64 by 16 with cx 16 holds four images.
    images.SetImageSize(CSize(cx, bmp.bmHeight));
    m_sizeImage = CSize(cx, bmp.bmHeight);
    images.FillImageList(&m_Images);
    SetTabsHeight();
    return TRUE;
}

void CZaraBaseTabWnd::ClearImageList()
{
    m_Images.DeleteImageList();
    m_ImagesGray.DeleteImageList();
    m_sizeImage = CSize(0, 0);
    SetTabsHeight();
}

void CZaraBaseTabWnd::ResetImages()
{
    // Goes further than ClearImageList, which leaves a list passed by handle in use.
    ClearImageList();
    m_hImageList = nullptr;
    m_mapAddedIcons.RemoveAll();
}

CImageList* CZaraBaseTabWnd::GetImageList() const
{
    // The window's own list wins over the one passed by handle, which is returned as it is,
    // without a grey version.
    if (m_Images.GetSafeHandle() == nullptr)
        return m_hImageList != nullptr ? CImageList::FromHandle(m_hImageList) : nullptr;
    if (!CZaraVisualManager::GetInstance()->IsMonochromeImages())
        return const_cast<CImageList*>(&m_Images);
    // The grey list is built on the first call that needs it and kept until the images change. If
    // building fails, the coloured list is returned.
    if (m_ImagesGray.GetSafeHandle() == nullptr) {
        CZaraToolBarImages images;
        if (images.CreateFromImageList(m_Images)) {
            images.GrayImages(1.0);
            images.FillImageList(&m_ImagesGray);
        }
    }
    return m_ImagesGray.GetSafeHandle() != nullptr ? &m_ImagesGray : const_cast<CImageList*>(&m_Images);
}

void CZaraBaseTabWnd::SetTabsHeight()
{
    int nExtra = 0;
    // Takes the extra space out of the text height and adds a fixed 7. A custom font 16 high
    // reports 21 with 5 extra, giving 23; an image 24 high gives 31, so the tabs become 31 high.
    const int nText = GetTabTextHeight(nExtra) - nExtra + 7;
    const int nImage = m_sizeImage.cy >= 1 ? m_sizeImage.cy + 7 : 0;
    m_nTabsHeight = std::max(nText, nImage);
}

int CZaraBaseTabWnd::GetTabTextHeight(int& nExtra)
{
    // The custom font is a bare handle that may have been deleted elsewhere. One that is no longer
    // a font is forgotten, and the standard heights apply.
    if (m_hFontCustom != nullptr && ::GetObjectType(m_hFontCustom) != OBJ_FONT)
        m_hFontCustom = nullptr;
    if (m_hFontCustom != nullptr) {
        CWindowDC dc(nullptr);
        HFONT hOld = (HFONT)::SelectObject(dc.GetSafeHdc(), m_hFontCustom);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        nExtra = tm.tmHeight > 14 ? 5 : 2;
        return tm.tmHeight + nExtra;
    }
    // The custom font, tested above, goes before the large font.
    if (m_bLargeFont) {
        nExtra = g_globalData.m_nLargeTextHeight / 5;
        return g_globalData.m_nLargeTextHeight;
    }
    nExtra = g_globalData.m_nTextMargin;
    return g_globalData.m_nTextHeight;
}

CFont* CZaraBaseTabWnd::GetTabFont()
{
    if (m_hFontCustom != nullptr && ::GetObjectType(m_hFontCustom) == OBJ_FONT)
        return CFont::FromHandle(m_hFontCustom);
    return &g_globalData.m_fontRegular;
}

void CZaraBaseTabWnd::SetTabBorderSize(int nTabBorderSize, BOOL bRepaint)
{
    // -1 asks for the default border of 2.
    if (nTabBorderSize == -1)
        nTabBorderSize = 2;
    if (nTabBorderSize == m_nTabBorderSize)
        return;
    m_nTabBorderSize = nTabBorderSize;
    RecalcLayout();
    if (bRepaint && GetSafeHwnd() != nullptr) {
        Invalidate();
        zara::PaintDeferral::Update(GetSafeHwnd());
    }
}

int CZaraBaseTabWnd::GetTabBorderSize() const
{
    // A row without height has no border either, so callers reserve no space for it.
    return GetTabsHeight() < 1 ? 0 : m_nTabBorderSize;
}

void CZaraBaseTabWnd::SetLocation(int location)
{
    m_location = location;
    RecalcLayout();
    // The parent is repainted with its children, since moving the tab row also changes what lies
    // around this window.
    if (GetSafeHwnd() != nullptr && GetParent() != nullptr)
        GetParent()->RedrawWindow(nullptr, nullptr,
                                  zara::PaintDeferral::RedrawFlags(RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN |
                                                                   RDW_UPDATENOW));
}

void CZaraBaseTabWnd::HideSingleTab(BOOL bHide)
{
    if (m_bHideSingleTab == bHide)
        return;
    m_bHideSingleTab = bHide;
    if (GetSafeHwnd() != nullptr)
        RecalcLayout();
}

void CZaraBaseTabWnd::RedrawNow()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraBaseTabWnd::SetLargeFont(BOOL bLarge)
{
    m_bLargeFont = bLarge;
    if (GetSafeHwnd() != nullptr) {
        SetTabsHeight();
        RecalcLayout();
        RedrawNow();
    }
}

void CZaraBaseTabWnd::SetLabelsNoPrefix(BOOL bNoPrefix, BOOL bRedraw)
{
    m_bLabelsNoPrefix = bNoPrefix;
    if (bRedraw)
        RedrawNow();
}

void CZaraBaseTabWnd::DrawTabAnimationFrame(CDC* pDC, int /*iTab*/, const CRect& rect, int nFrame)
{
    CZaraDrawState ds;
    if (m_AnimationImages.PrepareDraw(ds)) {
        m_AnimationImages.Draw(pDC, rect.left, rect.top, nFrame);
        m_AnimationImages.EndDraw(ds);
    }
}

// ---- colours

void CZaraBaseTabWnd::EnableAutoColor(BOOL bEnable)
{
    // Switching off clears every stored background, those set by SetTabBkColor included, as both
    // kinds share one field.
    if (!bEnable)
        for (int i = 0; i < m_iTabsNum; ++i)
            m_arTabs[i]->m_clrBack = (COLORREF)-1;
    m_bIsAutoColor = bEnable;
    InitAutoColors();
    RedrawNow();
}

void CZaraBaseTabWnd::SetAutoColors(const CArray<COLORREF, COLORREF>& arColors)
{
    // Stored colours are cleared so that GetTabBkColor picks afresh from the new palette. An empty
    // array brings the built-in palette back.
    for (int i = 0; i < m_iTabsNum; ++i)
        m_arTabs[i]->m_clrBack = (COLORREF)-1;
    m_arAutoColors.RemoveAll();
    if (arColors.GetSize() == 0) {
        m_bIsDefaultAutoColor = TRUE;
        InitAutoColors();
    } else {
        m_bIsDefaultAutoColor = FALSE;
        m_arAutoColors.Copy(arColors);
    }
    RedrawNow();
}

void CZaraBaseTabWnd::InitAutoColors()
{
    // A palette given by SetAutoColors must survive EnableAutoColor, which also calls this method.
    if (!m_bIsDefaultAutoColor)
        return;
    m_arAutoColors.RemoveAll();
    if (g_globalData.m_nBitsPerPixel <= 8) {
        for (COLORREF clr : kAutoColors5)
            m_arAutoColors.Add(clr);
    } else {
        for (COLORREF clr : kAutoColors16)
            m_arAutoColors.Add(clr);
    }
}

void CZaraBaseTabWnd::SetActiveTabColor(COLORREF clr)
{
    m_clrActiveTabBk = clr;
    // A GDI object must let go of its old brush before a new one is created in it. The colour
    // comes through the getter, so -1 becomes the window colour.
    m_brActiveTab.DeleteObject();
    m_brActiveTab.CreateSolidBrush(GetActiveTabColor());
}

COLORREF CZaraBaseTabWnd::GetActiveTabColor() const
{
    return m_clrActiveTabBk == (COLORREF)-1 ? g_globalData.m_clrWindow : m_clrActiveTabBk;
}

COLORREF CZaraBaseTabWnd::GetActiveTabTextColor() const
{
    return m_clrActiveTabFg == (COLORREF)-1 ? g_globalData.m_clrWindowText : m_clrActiveTabFg;
}

// ---- notifications

CWnd* CZaraBaseTabWnd::GetOwnerFrame() const
{
    // An in-place frame stands in for the top-level frame while it is set.
    CWnd* pFrame = CZaraWorkspace::GetServices().GetTopLevelFrameOverride();
    if (pFrame == nullptr)
        pFrame = GetTopLevelFrame();
    // A frame made for a torn-off MDI tab passes the message to the main window.
    CZaraDockSite* pSite = CZaraDockSite::FromWnd(pFrame);
    // Without a main window that is itself a frame, the torn-off frame remains the owner.
    if (pSite != nullptr && pSite->IsTornOffTabFrame() && AfxGetMainWnd() != nullptr && AfxGetMainWnd() != pFrame &&
        AfxGetMainWnd()->IsFrameWnd())
        pFrame = AfxGetMainWnd();
    return pFrame;
}

// Asks the parent, then the frame. With bStopOnNonZero the first non-zero answer ends the round
// and is returned, otherwise the frame's answer is. Without it the frame is told as well and the
// parent's answer is returned.
LRESULT CZaraBaseTabWnd::SendToOwners(UINT nMessage, WPARAM wParam, LPARAM lParam, BOOL bStopOnNonZero)
{
    LRESULT lResult = 0;
    // The parent's answer may close this window; then the frame is not asked.
    CZaraAliveCheck alive(this);
    CWnd* pParent = GetParent();
    if (pParent != nullptr) {
        lResult = pParent->SendMessage(nMessage, wParam, lParam);
        if ((bStopOnNonZero && lResult != 0) || alive.IsGone())
            return lResult;
    }
    CWnd* pFrame = GetOwnerFrame();
    // When the parent is the frame itself, it must not get the same message twice.
    if (pFrame != nullptr && pFrame != pParent && pFrame->GetSafeHwnd() != nullptr) {
        const LRESULT lFrame = pFrame->SendMessage(nMessage, wParam, lParam);
        if (bStopOnNonZero)
            lResult = lFrame;
    }
    return lResult;
}

void CZaraBaseTabWnd::FireChangeActiveTab(int nNewTab)
{
    // An owner may close this window when it hears of the change; callers
    // take their own check on the window.
    CZaraAliveCheck alive(this);
    SendToOwners(ZARA_ONCHANGE_ACTIVE_TAB, (WPARAM)nNewTab, (LPARAM)this, FALSE);
    if (alive.IsGone())
        return;
    m_bSetActiveTabFired = TRUE;
    if (g_globalData.m_bEnableAccessibility && nNewTab >= 0 && nNewTab < m_iTabsNum && GetSafeHwnd() != nullptr) {
        SetTabAccData(nNewTab, m_AccData, TRUE);
        // Child numbers in accessibility events start at 1, since 0 means the window itself: tab 0
        // is reported as 1. An index of -1, sent when no tab is left, raises no event.
        g_globalData.NotifyWinEvent(EVENT_OBJECT_SELECTION, GetSafeHwnd(), OBJID_CLIENT, nNewTab + 1);
    }
}

BOOL CZaraBaseTabWnd::FireChangingActiveTab(int nNewTab)
{
    // TRUE as soon as one owner answers non-zero; a parent that does so keeps the frame from being
    // asked.
    return SendToOwners(ZARA_ON_CHANGING_ACTIVE_TAB, (WPARAM)nNewTab, (LPARAM)this, TRUE) != 0;
}

LRESULT CZaraBaseTabWnd::FireNewTab()
{
    return SendToOwners(ZARA_NEW_TAB, 0, (LPARAM)this, TRUE);
}

void CZaraBaseTabWnd::FireChangeTabSelection()
{
    SendToOwners(ZARA_CHANGE_TAB_SELECTION, 0, (LPARAM)this, FALSE);
}

void CZaraBaseTabWnd::CloseTabWnd(CWnd* pWnd)
{
    // Sent, not posted, so the page may be destroyed by the time this returns; do not use pWnd
    // afterwards without a check.
    if (pWnd->GetSafeHwnd() != nullptr)
        pWnd->SendMessage(WM_CLOSE, 0, 0);
}

// ---- state

void CZaraBaseTabWnd::Serialize(CArchive& ar)
{
    // The loading part reads the values in exactly the order they are written here. A field added
    // to one side must be added to the other at the same place, or every later value is misread.
    if (ar.IsStoring()) {
        ar << m_iTabsNum;
        for (int i = 0; i < m_iTabsNum; ++i) {
            const CZaraTabInfo* pTab = m_arTabs[i];
            ar << pTab->m_strText;
            ar << (int)pTab->m_bVisible;
            // The new-tab placeholder has no window: it stores 0.
            ar << (pTab->m_pWnd->GetSafeHwnd() != nullptr ? pTab->m_pWnd->GetDlgCtrlID() : 0);
            ar << (int)pTab->m_bDetachable;
            ar << pTab->m_clrText;
            ar << pTab->m_clrBack;
        }
        ar << m_iActiveTab;
        ar << m_location;
        return;
    }
    // Loading leaves the live tabs untouched, as the panes may not exist yet. The records wait in
    // the list until ApplyRestoredTabInfo uses them.
    m_lstRestoredTabInfo.RemoveAll();
    int nCount = 0;
    ar >> nCount;
    for (int i = 0; i < nCount; ++i) {
        CZaraRestoredTabInfo info;
        int nVisible = 0, nDetachable = 0;
        ar >> info.m_strText;
        ar >> nVisible;
        ar >> info.m_nControlBarID;
        ar >> nDetachable;
        ar >> info.m_clrText;
        ar >> info.m_clrBack;
        info.m_bVisible = nVisible;
        info.m_bDetachable = nDetachable;
        m_lstRestoredTabInfo.AddTail(info);
    }
    ar >> m_nRestoredActiveTabID;
    ar >> m_nRestoredLocation;
}

void CZaraBaseTabWnd::ApplyRestoredTabInfo(BOOL bUseTabIndexes)
{
    // Looks at the window in the record itself. This also finds wrapped pages, because a wrapper
    // is created with the ID of the window it holds.
    auto findTab = [this](int nID) -> int {
        for (int i = 0; i < m_iTabsNum; ++i) {
            CWnd* pWnd = m_arTabs[i]->m_pWnd;
            if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->GetDlgCtrlID() == nID)
                return i;
        }
        return -1;
    };
    // Panes the records name but that are held elsewhere (another tabbed
    // bar, auto-hide, a floating frame) come into this one first. Taking a
    // pane calls out (the other bar's owners hear of its change, the pane
    // leaves auto-hide, this bar's owners hear of the tab): a callee that
    // deletes this window ends the walk; one that deletes the pane moves it
    // on to the next record.
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, GetParent())) {
        CZaraAliveCheck alive(this);
        CZaraDockManager* pManager = g_globalUtils.DockManagerOfFrame(pTabbed->GetDockSite());
        // The position is moved on before anything is called, so each "continue" goes to the next
        // record. Without a dock manager the loop is skipped and only tabs already here are
        // restored.
        for (POSITION pos = m_lstRestoredTabInfo.GetHeadPosition(); pos != nullptr && pManager != nullptr;) {
            const CZaraRestoredTabInfo& info = m_lstRestoredTabInfo.GetNext(pos);
            if (findTab(info.m_nControlBarID) >= 0)
                continue;
            auto* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar,
                                           pManager->FindBarByID(static_cast<UINT>(info.m_nControlBarID), TRUE));
            // A tabbed bar must not be put into itself, and a pane without a window cannot be
            // moved.
            if (pPane == nullptr || pPane == pTabbed || pPane->GetSafeHwnd() == nullptr)
                continue;
            CZaraAliveCheck alivePane(pPane);
            if (pPane->IsTabbed()) {
                // Out of the other tabbed bar first: emptied, it must not
                // take the pane with it.
                auto* pOld = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pPane->GetParentTabbedBar());
                pPane->SetParent(pTabbed);
                if (pOld != nullptr)
                    pOld->RemoveControlBar(pPane);
                if (alive.IsGone())
                    return;
                if (alivePane.IsGone())
                    continue;
                pPane->EnableGripper(TRUE);
                pPane->ShowWindow(SW_SHOW);
            }
            if (pPane->IsAutoHideMode())
                pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
            if (alive.IsGone())
                return;
            if (alivePane.IsGone())
                continue;
            // The pane must leave its present holder before it is attached here: a floating one
            // leaves its mini frame, and a docked one, known by its slider, is undocked.
            if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pPane->GetParentMiniFrame()))
                pMiniFrame->RemoveControlBar(pPane, FALSE, FALSE);
            else if (pPane->GetDefaultSlider() != nullptr)
                pPane->UndockControlBar(TRUE);  // docked, also once out of auto-hide
            if (alive.IsGone())
                return;
            if (alivePane.IsGone())
                continue;
            pPane->SetParent(pTabbed);
            pPane->AttachToTabWnd(pTabbed, 3, FALSE);
            if (alive.IsGone())
                return;
        }
    }
    int nPos = 0;
    int nVisible = 0;
    // nPos advances for each record, also for one whose pane is not found, so it stays the
    // position the tab had when it was saved.
    for (POSITION pos = m_lstRestoredTabInfo.GetHeadPosition(); pos != nullptr; ++nPos) {
        CZaraRestoredTabInfo& info = m_lstRestoredTabInfo.GetNext(pos);
        const int iTab = findTab(info.m_nControlBarID);
        if (iTab < 0)
            continue;
        CZaraTabInfo* pTab = m_arTabs[iTab];
        if (CanRestoreTabAttributes()) {
            pTab->m_strText = info.m_strText;
            pTab->m_clrText = info.m_clrText;
            pTab->m_clrBack = info.m_clrBack;
            pTab->m_bDetachable = info.m_bDetachable;
        }
        // The layout is held back for each tab and done once at the end.
        ShowTab(iTab, info.m_bVisible, FALSE, FALSE);
        if (info.m_bVisible)
            ++nVisible;
        // Brings each tab to its saved place by swapping. Saved as A, B, C and now C, A, B: record
        // A swaps 1 with 0 for A, C, B, then record B swaps 2 with 1 for A, B, C. Records beyond
        // the present tab count swap nothing.
        if (bUseTabIndexes && iTab != nPos && nPos < m_iTabsNum) {
            SwapTabs(iTab, nPos);
            if (pTab->m_pWnd->GetSafeHwnd() != nullptr && nPos == m_nRestoredActiveTabID)
                pTab->m_pWnd->ShowWindow(SW_SHOW);
        }
    }
    // The active tab is chosen only after the swaps, as the saved number is a position in the
    // final order. If no restored tab is visible, the tabbed bar around this window is hidden.
    if (nVisible > 0) {
        CZaraAliveCheck alive(this);
        RestoreActiveTab();
        if (alive.IsGone())
            return;
    } else if (zara::IsKindOfClassName(GetParent(), "CZaraBaseTabbedBar")) {
        static_cast<CZaraBaseControlBar*>(GetParent())->ShowControlBar(FALSE, FALSE, FALSE);
    }
    RecalcLayout();
}

// ---- accessibility

int CZaraBaseTabWnd::VisibleLaidOutTab(int nChild) const
{
    // Turns a child number into an array index, counting from 1. With tab 1 hidden, child 2 is tab
    // 2. Number 0, the window itself, matches nothing and gives -1.
    int n = 0;
    for (int i = 0; i < m_iTabsNum; ++i) {
        if (m_arTabs[i]->m_bVisible && !m_arTabs[i]->m_rect.IsRectEmpty() && ++n == nChild)
            return i;
    }
    return -1;
}

int CZaraBaseTabWnd::VisibleTab(int nChild) const
{
    // Also counts visible tabs that have an empty rectangle, unlike VisibleLaidOutTab, so the two
    // can number tabs differently when some got no space.
    int n = 0;
    for (int i = 0; i < m_iTabsNum; ++i)
        if (m_arTabs[i]->m_bVisible && ++n == nChild)
            return i;
    return -1;
}

HRESULT CZaraBaseTabWnd::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = GetVisibleTabsNum() + 1;
    return S_OK;
}

HRESULT CZaraBaseTabWnd::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    CWnd* pActive = GetActiveWnd();
    // Only the active page has an object of its own: with 3 visible tabs it is child 4. For the
    // tabs the answer is S_FALSE, which marks them as simple elements of this window.
    if (varChild.vt == VT_I4 && varChild.lVal == GetVisibleTabsNum() + 1 && pActive->GetSafeHwnd() != nullptr &&
        ::AccessibleObjectFromWindow(pActive->GetSafeHwnd(), (DWORD)OBJID_CLIENT, IID_IAccessible,
                                     (void**)ppdispChild) == S_OK &&
        *ppdispChild != nullptr)
        return S_OK;
    return S_FALSE;
}

HRESULT CZaraBaseTabWnd::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == nullptr)
        return E_INVALIDARG;
    *pszValue = nullptr;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        CString strLabel;
        // An icon-only tab has an empty label and so gives no value.
        if (m_iActiveTab < 0 || !GetTabLabel(m_iActiveTab, strLabel) || strLabel.IsEmpty())
            return S_FALSE;
        *pszValue = strLabel.AllocSysString();
        return S_OK;
    }
    return CZaraWnd::get_accValue(varChild, pszValue);
}

namespace {

// The window's own VT_I4 answer; FALSE for anything but the window itself.
BOOL AnswerSelf(const VARIANT& varChild, VARIANT* pvar, LONG lVal)
{
    if (!zara_acc::IsSelf(varChild))
        return FALSE;
    pvar->vt = VT_I4;
    pvar->lVal = lVal;
    return TRUE;
}

}  // namespace

HRESULT CZaraBaseTabWnd::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    return AnswerSelf(varChild, pvarRole, ROLE_SYSTEM_PAGETABLIST) ? S_OK : CZaraWnd::get_accRole(varChild, pvarRole);
}

HRESULT CZaraBaseTabWnd::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    return AnswerSelf(varChild, pvarState, 0) ? S_OK : CZaraWnd::get_accState(varChild, pvarState);
}

HRESULT CZaraBaseTabWnd::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr || varStart.vt != VT_I4)
        return E_INVALIDARG;
    // Navigation covers only tabs that have a place on screen. First and last child are answered
    // from the window itself (0), previous and next from a child.
    int nLaidOut = 0;
    for (int i = 0; i < m_iTabsNum; ++i)
        if (m_arTabs[i]->m_bVisible && !m_arTabs[i]->m_rect.IsRectEmpty())
            ++nLaidOut;
    const long k = varStart.lVal;
    long nResult = -1;
    switch (navDir) {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
        if (k > 0)
            nResult = k - 1 >= 1 ? k - 1 : 0;
        break;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT:
        // Past either end the result is 0, reported below as VT_EMPTY with S_FALSE: with 3 tabs,
        // next from 3 would be 4 and there is none.
        if (k > 0)
            nResult = k + 1 <= nLaidOut ? k + 1 : 0;
        break;
    case NAVDIR_FIRSTCHILD:
        if (k == 0 && nLaidOut > 0)
            nResult = 1;
        break;
    case NAVDIR_LASTCHILD:
        if (k == 0 && nLaidOut > 0)
            nResult = nLaidOut;
        break;
    default:
        break;
    }
    if (nResult > 0) {
        pvarEndUpAt->vt = VT_I4;
        pvarEndUpAt->lVal = nResult;
        return S_OK;
    }
    pvarEndUpAt->vt = VT_EMPTY;
    return S_FALSE;
}

HRESULT CZaraBaseTabWnd::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    CPoint pt(xLeft, yTop);
    ScreenToClient(&pt);
    CWnd* pActive = GetActiveWnd();
    // The active page is tested before the tabs and returned as its own object, so the caller can
    // continue the hit test inside it.
    if (pActive->GetSafeHwnd() != nullptr) {
        CRect rect;
        pActive->GetWindowRect(rect);
        ScreenToClient(rect);
        if (rect.PtInRect(pt)) {
            pvarChild->vt = VT_DISPATCH;
            pvarChild->pdispVal = nullptr;
            return ::AccessibleObjectFromWindow(pActive->GetSafeHwnd(), (DWORD)OBJID_CLIENT, IID_IAccessible,
                                                (void**)&pvarChild->pdispVal) == S_OK
                       ? S_OK
                       : S_FALSE;
        }
    }
    // Child 0, the window itself, stands if the point lies on no visible tab.
    pvarChild->vt = VT_I4;
    pvarChild->lVal = 0;
    int n = 0;
    for (int i = 0; i < m_iTabsNum; ++i) {
        if (!m_arTabs[i]->m_bVisible)
            continue;
        // Counts visible tabs only, so the number returned is a child number and not the array
        // index.
        ++n;
        if (m_arTabs[i]->m_rect.PtInRect(pt)) {
            SetTabAccData(i, m_AccData, i == m_iActiveTab);
            pvarChild->lVal = n;
            break;
        }
    }
    return S_OK;
}

HRESULT CZaraBaseTabWnd::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    // A number without a laid-out tab, such as 0 or that of the active page, does nothing and
    // still gives S_OK.
    const int iTab = VisibleLaidOutTab(varChild.lVal);
    if (iTab >= 0) {
        CZaraAliveCheck alive(this);
        SetActiveTab(iTab);
        if (alive.IsAlive())
            FireChangeActiveTab(m_iActiveTab);
    }
    return S_OK;
}

BOOL CZaraBaseTabWnd::SetAccessibleData(long lVal)
{
    m_AccData.Clear();
    CWnd* pActive = GetActiveWnd();
    // The number after the last visible tab is the page area. It keeps its role, with no name or
    // place, even when no page is active.
    if (lVal == GetVisibleTabsNum() + 1) {
        m_AccData.m_nRole = ROLE_SYSTEM_PANE;
        if (pActive->GetSafeHwnd() != nullptr) {
            pActive->GetWindowText(m_AccData.m_strName);
            CRect rect;
            pActive->GetClientRect(rect);
            ClientToScreen(rect);
            m_AccData.m_rectLocation = rect;
        }
        return TRUE;
    }
    const int iTab = VisibleTab(lVal);
    if (iTab < 0 || m_arTabs[iTab]->m_rect.IsRectEmpty())
        return FALSE;
    return SetTabAccData(iTab, m_AccData, iTab == m_iActiveTab);
}

BOOL CZaraBaseTabWnd::SetTabAccData(int iTab, CZaraAccessibilityData& data, BOOL bIsActive)
{
    // Cleared before the index is checked, so after FALSE the data holds nothing from an earlier
    // tab.
    data.Clear();
    if (iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    data.m_strName = m_arTabs[iTab]->m_strText;
    data.m_strDefaultAction = L"Switch";
    data.m_nRole = ROLE_SYSTEM_PAGETAB;
    if (bIsActive)
        data.m_dwState |= STATE_SYSTEM_SELECTED;
    CRect rect = m_arTabs[iTab]->m_rect;
    // Tab rectangles are in client coordinates, while accessibility wants screen ones; without a
    // window they stay unconverted.
    if (GetSafeHwnd() != nullptr)
        ClientToScreen(rect);
    data.m_rectLocation = rect;
    return TRUE;
}

CZaraTabToolTipInfo& CZaraBaseTabWnd::GetToolTipInfo()
{
    // One object serves every tab window, so what one caller stores in it replaces what another
    // left there. The reference itself stays valid until the program ends.
    static CZaraTabToolTipInfo s_info;
    return s_info;
}
