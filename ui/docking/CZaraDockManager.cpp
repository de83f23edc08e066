/*
 * Keeps one frame window's bars, the sliders of its auto-hidden panes and its floating mini frames
 * in three lists, and finds, hides, restores and lays out what they hold. During a drag,
 * OnMoveMiniFrame asks for a docking status, waits until the target has stayed the same for a
 * delay and then docks; CalcExpectedDockedRect works out only the preview rectangle. List order
 * carries meaning: FindDockBar takes the head as the outer side, and FindMiniFrameAtPoint lets the
 * first frame win. What gets hidden is remembered by window handle, so windows destroyed meanwhile
 * can be skipped on the way back. Calls that may close the frame are followed by a CZaraAliveCheck
 * before members are touched again.
 */
#include "CZaraDockManager.h"
#include "CZaraReBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraControlBar.h"
#include "CZaraDockBar.h"
#include "CZaraDockSite.h"
#include "CZaraDockingControlBar.h"
#include "CZaraSlider.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraWorkspace.h"
#include "ZaraDockingCursor.h"
#include "ZaraDockingToolbarTable.h"

#include <afxext.h>
#include <afxpriv.h>
#include <commctrl.h>

// Handed to the point tests as the distance that still counts as near. FindControlBarAtPoint
// widens a bar's rectangle by it only when bExactBar is FALSE.
int CZaraDockManager::s_nDockSensitivity = 15;
// Milliseconds the cursor has to stay over a CZaraDockBar before OnMoveMiniFrame docks there.
int CZaraDockManager::s_nToolbarDockDelay = 200;
// Milliseconds for the slower cases: over a docking pane, near the frame's edge with no target
// bar, and over another frame of several panes.
int CZaraDockManager::s_nPaneDockDelay = 220;
// Share of the client area, in percent, that LimitDockedRect lets a docked rectangle take across
// its side.
int CZaraDockManager::s_nMaxDockedPercent = 90;
CRuntimeClass* CZaraDockManager::s_pAutoHideToolBarClass = nullptr;
BOOL CZaraDockManager::s_bActivateAutoHideOnClick = FALSE;
// Static, so it stops RecalcLayout in every manager at once. Code that sets it has to put the
// previous value back, not FALSE, or it would end a suspension begun further out; HideInPlaceBars
// does it that way.
BOOL CZaraDockManager::s_bLayoutSuspended = FALSE;
BOOL CZaraDockManager::s_bAdjustLayoutUnforced = FALSE;

namespace dock_manager_impl {

// With the Microsoft runtime clock() counts elapsed time and not processor time, so a docking
// delay runs out even while the program sits idle.
clock_t SystemClock()
{
    return ::clock();
}

// The high bit of GetKeyState tells that the key is down; the low bit is only the toggle state,
// hence the mask.
BOOL SystemCtrlDown()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

// Called without a null check, which works because SetClockFn turns null into SystemClock. The
// pointer is shared by every manager in the process.
CZaraDockManager::ClockFn g_pfnClock = &SystemClock;

// Milliseconds between two clock readings, wide enough that an hour's
// ticks times a thousand does not wrap a 32-bit clock_t.
long long ElapsedMs(clock_t clkThen, clock_t clkNow)
{
    // With 1000 ticks a second, readings 5000 and 5220 give 220 * 1000 / 1000 = 220 ms. An hour is
    // 3,600,000 ticks, and times a thousand that is 3.6 billion, past the 2,147,483,647 a 32-bit
    // value holds, so both readings are widened before the arithmetic.
    return (static_cast<long long>(clkNow) - static_cast<long long>(clkThen)) * 1000 / CLOCKS_PER_SEC;
}
CZaraDockManager::KeyDownFn g_pfnCtrlDown = &SystemCtrlDown;

BOOL IsA(const CObject* pObject, LPCSTR lpszClassName)
{
    return zara::IsKindOfClassName(pObject, lpszClassName);
}

// Bars of the list are bars; a window that is gone no longer counts.
CZaraBaseControlBar* Bar(CObject* pObject)
{
    // DYNAMIC_DOWNCAST gives null for a null pointer as well as for an object of another class, so
    // callers need one null test for three cases: no object, not a bar, no window.
    CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pObject);
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar : nullptr;
}

// A null filter passes everything, even a null object, so callers that may hold null test for it
// themselves. With a filter, a null object fails.
BOOL Passes(const CObject* pObject, const CRuntimeClass* pFilter)
{
    return pFilter == nullptr || (pObject != nullptr && pObject->IsKindOf(pFilter));
}

// The bar a mini frame holds (with the mini frame's own registration).
CZaraBaseControlBar* MiniFrameBar(CWnd* pMiniFrame)
{
    // The mini frame is asked through a registered function. Without one the answer is null, which
    // callers treat like a frame that holds no bar.
    const zara::GlobalUtilsServices& services = zara::GetGlobalUtilsServices();
    if (pMiniFrame == nullptr || services.pfnMiniFrameControlBar == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CZaraBaseControlBar, services.pfnMiniFrameControlBar(pMiniFrame));
}

// The side as laid out: a right-to-left frame swaps left and right.
DWORD LaidOutSide(const CWnd* pFrame, DWORD dwAlignment)
{
    // The mask drops style bits other than the sides. On a right-to-left frame left becomes right
    // and right becomes left; top, bottom and combinations of sides come back unchanged. Applying
    // it twice undoes it, so a value that went through here must not go through again.
    const DWORD dwSide = dwAlignment & CBRS_ALIGN_ANY;
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr || (pFrame->GetExStyle() & WS_EX_LAYOUTRTL) == 0)
        return dwSide;
    if (dwSide == CBRS_ALIGN_LEFT)
        return CBRS_ALIGN_RIGHT;
    if (dwSide == CBRS_ALIGN_RIGHT)
        return CBRS_ALIGN_LEFT;
    return dwSide;
}

// Keeps nThickness of the rectangle at its side.
void CutToSide(CRect& rect, DWORD dwSide, int nThickness)
{
    // The edge at the side stays and the opposite one moves. For example (0, 0, 800, 600) cut to
    // 200 at the right becomes (600, 0, 800, 600). Anything but a single side leaves the rectangle
    // as it was.
    switch (dwSide) {
    case CBRS_ALIGN_LEFT:
        rect.right = rect.left + nThickness;
        break;
    case CBRS_ALIGN_RIGHT:
        rect.left = rect.right - nThickness;
        break;
    case CBRS_ALIGN_TOP:
        rect.bottom = rect.top + nThickness;
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top = rect.bottom - nThickness;
        break;
    }
}

BOOL IsHorizontalSide(DWORD dwSide)
{
    // For top and bottom the thickness of a docked rectangle is its height, for left and right its
    // width; callers choose the measure by this answer.
    return (dwSide & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
}

}  // namespace dock_manager_impl

using dock_manager_impl::Bar;

// ---------------------------------------------------------------------------
// The saved record of an auto-hidden pane

DARO_AUTOHIDEBAR_SAVE_INFO::DARO_AUTOHIDEBAR_SAVE_INFO()
    : m_nBarID(-1), m_dwBarAlignment(0), m_bIsVisible(FALSE), m_rectBar(0, 0, 0, 0), m_bFirstInGroup(TRUE),
      m_bLastInGroup(TRUE), m_bActiveInGroup(TRUE), m_pSavedBar(nullptr)
{
}

// The assignment does not touch m_pSavedBar, so the copy has to start it at null itself; the other
// fields get their values from the assignment.
DARO_AUTOHIDEBAR_SAVE_INFO::DARO_AUTOHIDEBAR_SAVE_INFO(const DARO_AUTOHIDEBAR_SAVE_INFO& src)
    : m_pSavedBar(nullptr)
{
    *this = src;
}

// Copies all but m_pSavedBar: the target keeps the pointer it had. A field added to the record has
// to be added here too, since the copy constructor relies on this operator.
DARO_AUTOHIDEBAR_SAVE_INFO& DARO_AUTOHIDEBAR_SAVE_INFO::operator=(const DARO_AUTOHIDEBAR_SAVE_INFO& src)
{
    // Without this test, assigning a record to itself would empty m_lstSiblingBars before the loop
    // could read it.
    if (this == &src)
        return *this;
    m_nBarID = src.m_nBarID;
    m_dwBarAlignment = src.m_dwBarAlignment;
    m_bIsVisible = src.m_bIsVisible;
    m_rectBar = src.m_rectBar;
    // CObList cannot be assigned, so the entries are copied one by one. Only the pointers are
    // copied; both records then refer to the same sibling bars.
    m_lstSiblingBars.RemoveAll();
    for (POSITION pos = src.m_lstSiblingBars.GetHeadPosition(); pos != nullptr;)
        m_lstSiblingBars.AddTail(src.m_lstSiblingBars.GetNext(pos));
    m_bFirstInGroup = src.m_bFirstInGroup;
    m_bLastInGroup = src.m_bLastInGroup;
    m_bActiveInGroup = src.m_bActiveInGroup;
    return *this;
}

// ---------------------------------------------------------------------------
// Construction and the lists

CZaraDockManager::CZaraDockManager()
    : m_bEnableAdjustLayout(TRUE), m_bLockUpdate(FALSE), m_bDisableRecalcLayout(FALSE),
      m_rectDockBarBounds(0, 0, 0, 0), m_pFrame(nullptr), m_rectClientAreaBounds(0, 0, 0, 0),
      m_rectOuterEdgeBounds(0, 0, 0, 0), m_dwEnabledDockBars(0), m_dwReserved{}, m_pLastTargetBar(nullptr),
      m_pLastMultiMiniFrame(nullptr), m_clkLastTime(0), m_statusLast(kStatusNone), m_bIsPrintPreviewMode(FALSE),
      m_bAdjustingLayout(FALSE), m_bRecalculating(FALSE), m_bLoadFailed(FALSE), m_bStateFrozen(FALSE),
      m_pSDManager(nullptr), m_bBarsMenuShown(FALSE), m_bBarsMenuEnabled(FALSE), m_bToolbarsOnly(FALSE),
      m_bRebarBandsListed(FALSE), m_uiCustomizeCmd(0), m_bHiddenInPlace(FALSE)
{
}

// Bars and mini frames are windows the frame owns.
CZaraDockManager::~CZaraDockManager()
{
    // The smart-docking manager is the one object this class creates and keeps, so it is the one
    // deleted here. It may be null when nobody asked for it.
    delete m_pSDManager;
}

// Makes the smart-docking manager on the first call and hands out the same one afterwards. When
// g_bRebuildSmartDocking is set, the old object is deleted first, so callers should ask again
// instead of keeping the pointer. The manager's own Create gets m_pFrame, so the frame has to be
// set before.
CZaraSmartDockingManager* CZaraDockManager::GetSmartDockingManager()
{
    if (g_bRebuildSmartDocking) {
        delete m_pSDManager;
        m_pSDManager = nullptr;
        g_bRebuildSmartDocking = FALSE;
    }
    if (m_pSDManager != nullptr)
        return m_pSDManager;
    // The settings may name a class of the application's own; one that is
    // not a smart-docking manager leaves none.
    CRuntimeClass* pRTC = CZaraSmartDockingManager::GetParams().m_pRTCManager;
    if (pRTC != nullptr) {
        CObject* pObject = pRTC->CreateObject();
        // Null here means either that CreateObject failed or that the class is of another kind.
        // The object, if there is one, is deleted; since m_pSDManager stays null, the next call
        // tries again.
        m_pSDManager = DYNAMIC_DOWNCAST(CZaraSmartDockingManager, pObject);
        if (m_pSDManager == nullptr) {
            delete pObject;
            return nullptr;
        }
    } else {
        m_pSDManager = new CZaraSmartDockingManager;
    }
    m_pSDManager->Create(m_pFrame);
    // Making the markers may make the first look; they already use it.
    g_bRebuildSmartDocking = FALSE;
    return m_pSDManager;
}

// Has to run before bars are added, because AddControlBar hands m_pFrame on to each bar as its
// dock site. The drag, lock and menu methods also depend on it, and most of them do nothing while
// it is null.
BOOL CZaraDockManager::Create(CFrameWnd* pFrame)
{
    m_pFrame = pFrame;
    return TRUE;
}

// Replaces the clock the docking delays read, for the whole process, and returns the previous one
// so that the caller can put it back. Null restores the system clock.
CZaraDockManager::ClockFn CZaraDockManager::SetClockFn(ClockFn pfn)
{
    ClockFn pfnOld = dock_manager_impl::g_pfnClock;
    dock_manager_impl::g_pfnClock = pfn != nullptr ? pfn : &dock_manager_impl::SystemClock;
    return pfnOld;
}

// The same exchange for the Ctrl key test: null restores the real keyboard, and the return value
// is what to set again afterwards.
CZaraDockManager::KeyDownFn CZaraDockManager::SetCtrlDownFn(KeyDownFn pfn)
{
    KeyDownFn pfnOld = dock_manager_impl::g_pfnCtrlDown;
    dock_manager_impl::g_pfnCtrlDown = pfn != nullptr ? pfn : &dock_manager_impl::SystemCtrlDown;
    return pfnOld;
}

BOOL CZaraDockManager::IsCtrlDown()
{
    return dock_manager_impl::g_pfnCtrlDown();
}

// Puts the bar at the tail, before the first bar that allows it (bInsertForOuterEdge), or at the
// head; bTail wins over bInsertForOuterEdge. The place matters because FindDockBar reads list
// order as outer to inner. Returns FALSE and changes nothing for null or for a bar already in the
// chosen list; the other list is not looked at.
BOOL CZaraDockManager::AddControlBar(CZaraBaseControlBar* pBar, BOOL bTail, BOOL bAutoHide,
                                     BOOL bInsertForOuterEdge)
{
    if (pBar == nullptr)
        return FALSE;
    CObList& lst = bAutoHide ? m_lstAutoHideBars : m_lstControlBars;
    if (lst.Find(pBar) != nullptr)
        return FALSE;
    if (bTail) {
        lst.AddTail(pBar);
    } else if (bInsertForOuterEdge) {
        POSITION posBefore = nullptr;
        for (POSITION pos = lst.GetHeadPosition(); pos != nullptr && posBefore == nullptr;) {
            // GetNext moves pos on to the following entry, so the current position is saved first;
            // InsertBefore needs the position of the bar just examined. Entries without a window
            // are passed over.
            POSITION posCur = pos;
            CZaraBaseControlBar* pListed = Bar(lst.GetNext(pos));
            if (pListed != nullptr && pListed->AllowsInsertBefore())
                posBefore = posCur;
        }
        if (posBefore != nullptr)
            lst.InsertBefore(posBefore, pBar);
        else
            lst.AddTail(pBar);
    } else {
        lst.AddHead(pBar);
    }
    pBar->SetDockSiteFrame(m_pFrame);
    return TRUE;
}

// Places a bar next to one already listed. When the target is null or not in the list, or the bar
// is listed already, nothing is inserted and the result is FALSE; there is no fallback to the tail
// as in AddControlBar.
BOOL CZaraDockManager::InsertControlBar(CZaraBaseControlBar* pBar, CZaraBaseControlBar* pTarget, BOOL bAfter)
{
    if (pBar == nullptr || m_lstControlBars.Find(pBar) != nullptr)
        return FALSE;
    POSITION pos = pTarget != nullptr ? m_lstControlBars.Find(pTarget) : nullptr;
    if (pos == nullptr)
        return FALSE;
    if (bAfter)
        m_lstControlBars.InsertAfter(pos, pBar);
    else
        m_lstControlBars.InsertBefore(pos, pBar);
    return TRUE;
}

// Takes a bar off its list and optionally puts another in its place, destroys its window and lays
// the frame out again. For a bar that is not listed, a replacement is still appended at the tail,
// but nothing is destroyed and no layout runs.
void CZaraDockManager::RemoveControlBar(CZaraBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                        BOOL bAutoHide, CZaraBaseControlBar* pBarReplacement)
{
    CObList& lst = bAutoHide ? m_lstAutoHideBars : m_lstControlBars;
    POSITION pos = lst.Find(pBar);
    // The replacement goes in while the old bar still marks the place: A, old, C becomes A, old,
    // new, C and, after the removal, A, new, C. Removing first would lose the position.
    if (pBarReplacement != nullptr) {
        if (pos != nullptr)
            lst.InsertAfter(pos, pBarReplacement);
        else
            lst.AddTail(pBarReplacement);
    }
    if (pos == nullptr)
        return;
    // The bar leaves the list before its window is destroyed, so code that runs during the
    // destruction no longer finds it here. pBar is not used after DestroyWindow, because a window
    // object may delete itself then.
    lst.RemoveAt(pos);
    if (bDestroy && pBar->GetSafeHwnd() != nullptr)
        pBar->DestroyWindow();
    if (bAdjustLayout)
        AdjustDockingLayout();
}

// A frame is listed at most once. RemoveMiniFrame takes out a single entry, so a second one would
// stay behind and point to a frame that may be gone.
BOOL CZaraDockManager::AddMiniFrame(CWnd* pMiniFrame)
{
    if (pMiniFrame == nullptr || m_lstMiniFrames.Find(pMiniFrame) != nullptr)
        return FALSE;
    m_lstMiniFrames.AddTail(pMiniFrame);
    return TRUE;
}

BOOL CZaraDockManager::RemoveMiniFrame(CWnd* pMiniFrame)
{
    POSITION pos = m_lstMiniFrames.Find(pMiniFrame);
    if (pos == nullptr)
        return FALSE;
    m_lstMiniFrames.RemoveAt(pos);
    return TRUE;
}

// The handle is stored instead of the pointer, so the document window may be destroyed without
// notice: BarFromHandle then answers null and the menu leaves it out.
void CZaraDockManager::AddHiddenTabbedDocument(CWnd* pWnd)
{
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        AddHandleOnce(m_lstHiddenTabbedDocs, pWnd->GetSafeHwnd());
}

void CZaraDockManager::RemoveHiddenTabbedDocument(CWnd* pWnd)
{
    // A window object without a handle yields null here, and AddHandleOnce keeps null out of the
    // list, so nothing is removed by mistake.
    POSITION pos = pWnd != nullptr ? m_lstHiddenTabbedDocs.Find(pWnd->GetSafeHwnd()) : nullptr;
    if (pos != nullptr)
        m_lstHiddenTabbedDocs.RemoveAt(pos);
}

void CZaraDockManager::AddHandleOnce(CList<HWND, HWND>& lst, HWND hWnd)
{
    if (hWnd != nullptr && lst.Find(hWnd) == nullptr)
        lst.AddTail(hWnd);
}

// Turns a remembered handle back into a bar, or null if the window is gone or is not a bar now.
// FromHandlePermanent creates no temporary object, so a handle that belongs to a window without an
// MFC object also gives null.
CZaraBaseControlBar* CZaraDockManager::BarFromHandle(HWND hWnd)
{
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return nullptr;
    return DYNAMIC_DOWNCAST(CZaraBaseControlBar, CWnd::FromHandlePermanent(hWnd));
}

// ---------------------------------------------------------------------------
// Lookups

CZaraBaseControlBar* CZaraDockManager::FindBarByID(UINT uiBarID, BOOL bSearchMiniFrames)
{
    // An auto-hidden pane is found through the slider that stands for it.
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != nullptr;) {
        // The first match wins, in the order auto-hidden panes, listed bars with their contents,
        // then floating frames. With an id used twice, an auto-hidden pane therefore hides a
        // docked bar of the same id.
        CZaraSlider* pSlider = DYNAMIC_DOWNCAST(CZaraSlider, m_lstAutoHideBars.GetNext(pos));
        CZaraBaseControlBar* pPane = pSlider != nullptr ? pSlider->GetFirstBar() : nullptr;
        if (pPane != nullptr && static_cast<UINT>(pPane->GetDlgCtrlID()) == uiBarID)
            return pPane;
    }
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pBar = Bar(m_lstControlBars.GetNext(pos));
        if (pBar == nullptr)
            continue;
        // A container's own id is compared before its contents are searched. A container without a
        // match does not end the search; the loop goes on to the next listed bar.
        if (static_cast<UINT>(pBar->GetDlgCtrlID()) == uiBarID)
            return pBar;
        // A rebar answers for the bars of its bands, a dock bar for its
        // docked bars, a tabbed bar for its tabs.
        if (CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pBar)) {
            if (CZaraBaseControlBar* pTab = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pTabbed->FindBarByID(uiBarID)))
                return pTab;
        } else if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, pBar)) {
            if (CZaraControlBar* pDocked = pDockBar->FindBarByID(uiBarID))
                return pDocked;
        } else if (dock_manager_impl::IsA(pBar, "CZaraReBar")) {
            // GetDlgItem may return a temporary CWnd for a child that has no MFC object. The
            // downcast turns that into null, so only real bars are returned.
            CWnd* pChild = pBar->GetDlgItem(static_cast<int>(uiBarID));
            if (CZaraBaseControlBar* pChildBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pChild))
                return pChildBar;
        }
    }
    if (bSearchMiniFrames) {
        for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
            CZaraBaseControlBar* pBar =
                dock_manager_impl::MiniFrameBar(DYNAMIC_DOWNCAST(CWnd, m_lstMiniFrames.GetNext(pos)));
            if (pBar != nullptr && static_cast<UINT>(pBar->GetDlgCtrlID()) == uiBarID)
                return pBar;
        }
        // A floating bar whose frame this manager does not list (a frame of
        // several panes answers only for its first one above).
        return CZaraMiniFrameWnd::FindFloatingBarByID(uiBarID);
    }
    return nullptr;
}

// Walks from the head for the outermost dock bar of a side and from the tail for the innermost.
// With top A, left B, top C in the list, the top side gives A when bOuter is TRUE and C when it is
// FALSE. The comparison is for equality, so dwAlignment should name one side only.
CZaraBaseControlBar* CZaraDockManager::FindDockBar(DWORD dwAlignment, BOOL bOuter)
{
    const DWORD dwSide = dwAlignment & CBRS_ALIGN_ANY;
    POSITION pos = bOuter ? m_lstControlBars.GetHeadPosition() : m_lstControlBars.GetTailPosition();
    while (pos != nullptr) {
        CObject* pObject = bOuter ? m_lstControlBars.GetNext(pos) : m_lstControlBars.GetPrev(pos);
        CZaraBaseControlBar* pBar = Bar(pObject);
        if (pBar != nullptr && dock_manager_impl::IsA(pBar, "CZaraDockBar") && pBar->GetCurrentAlignment() == dwSide)
            return pBar;
    }
    return nullptr;
}

CZaraBaseControlBar* CZaraDockManager::FindBarByWindow(CWnd* pWnd)
{
    // A dock bar holding the window answers with the dock bar.
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, Bar(m_lstControlBars.GetNext(pos)));
        // The id finds a candidate, and the pointer comparison makes sure that it is this very
        // window and not another one with the same id.
        if (pDockBar != nullptr && pDockBar->FindBarByID(static_cast<UINT>(pWnd->GetDlgCtrlID())) == pWnd)
            return pDockBar;
    }
    return nullptr;
}

// Returns the first visible listed frame that contains the point. Where frames overlap, list order
// decides, so the frame on top is found only if SortMiniFramesByZOrder has put the list in screen
// order. pIgnore is normally the dragged frame, which lies under the cursor itself.
CWnd* CZaraDockManager::FindMiniFrameAtPoint(CPoint point, const CWnd* pIgnore, BOOL bMultiOnly)
{
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        CWnd* pMiniFrame = DYNAMIC_DOWNCAST(CWnd, m_lstMiniFrames.GetNext(pos));
        if (pMiniFrame == nullptr || pMiniFrame == pIgnore || !::IsWindow(pMiniFrame->GetSafeHwnd()) ||
            !pMiniFrame->IsWindowVisible())
            continue;
        if (bMultiOnly && !dock_manager_impl::IsA(pMiniFrame, "CZaraMultiMiniFrameWnd"))
            continue;
        CRect rect;
        pMiniFrame->GetWindowRect(rect);
        if (rect.PtInRect(point))
            return pMiniFrame;
    }
    return nullptr;
}

// Floating frames are asked before listed bars, since they lie above them; the frame holding
// pBarToIgnore is left out. With bExactBar FALSE a bar's rectangle grows by nSensitivity: at 15, a
// bar starting at x = 100 is hit from x = 85. With TRUE only the bar itself counts, and
// nSensitivity reaches just the mini frame's own test.
CZaraBaseControlBar* CZaraDockManager::FindControlBarAtPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                             CRuntimeClass* pRTCBarType, BOOL bCheckVisibility,
                                                             const CZaraBaseControlBar* pBarToIgnore)
{
    // While an outer-edge marker of smart docking is highlighted the frame
    // edge is the target. A bar inside a mini frame answers through its
    // frame.
    if (m_pSDManager != nullptr && m_pSDManager->GetHighlightedMarker() >= 0 &&
        m_pSDManager->GetHighlightedMarker() <= 3)
        return nullptr;
    CWnd* pFrameToIgnore = pBarToIgnore != nullptr ? pBarToIgnore->GetParentMiniFrame() : nullptr;
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, FindMiniFrameAtPoint(point, pFrameToIgnore));
    // A frame under the point whose bar is missing, ignored or of the wrong class does not end the
    // search; the listed bars are tried next.
    if (pMiniFrame != nullptr) {
        CZaraControlBar* pBar = pMiniFrame->ControlBarFromPoint(point, nSensitivity, bCheckVisibility);
        if (pBar != nullptr && pBar != pBarToIgnore && dock_manager_impl::Passes(pBar, pRTCBarType))
            return pBar;
    }
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pBar = Bar(m_lstControlBars.GetNext(pos));
        if (pBar == nullptr || pBar == pBarToIgnore || !dock_manager_impl::Passes(pBar, pRTCBarType))
            continue;
        if (bCheckVisibility && !pBar->IsVisible())
            continue;
        CRect rect;
        pBar->GetWindowRect(rect);
        if (!bExactBar)
            rect.InflateRect(nSensitivity, nSensitivity);
        if (rect.PtInRect(point))
            return pBar;
    }
    return nullptr;
}

CZaraBaseControlBar* CZaraDockManager::ControlBarFromPoint(CPoint point, int nSensitivity, DWORD& dwAlignment,
                                                           CRuntimeClass* pRTCBarType,
                                                           const CZaraBaseControlBar* pBarToIgnore)
{
    dwAlignment = 0;
    // The search runs without the class filter, and the bar found is tested afterwards. That way a
    // bar of another class at the point gives null, where a filtered search would skip it and
    // could return some other bar there.
    CZaraBaseControlBar* pBar = FindControlBarAtPoint(point, nSensitivity, TRUE, nullptr, FALSE, pBarToIgnore);
    if (pBar == nullptr || !dock_manager_impl::Passes(pBar, pRTCBarType))
        return nullptr;
    if (!g_globalUtils.CheckAlignment(point, pBar, nSensitivity, this, FALSE, dwAlignment))
        return nullptr;
    return pBar;
}

// Tests the outer edge first, so a point near both edges counts as outer. After a failed search
// bOuterEdge is FALSE. Without a frame window neither output is written, so callers have to
// initialise both, as GetDockingStatus and CalcExpectedDockedRect do.
BOOL CZaraDockManager::IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge)
{
    if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
        return FALSE;
    // Works on a copy, because ClientToScreen changes the rectangle in place and the member has to
    // stay in client coordinates.
    CRect rectOuter = m_rectOuterEdgeBounds;
    m_pFrame->ClientToScreen(rectOuter);
    bOuterEdge = TRUE;
    if (g_globalUtils.CheckAlignment(point, nullptr, s_nDockSensitivity, this, TRUE, dwBarAlignment,
                                     m_dwEnabledDockBars, rectOuter))
        return TRUE;
    CRect rectInner = m_rectClientAreaBounds;
    m_pFrame->ClientToScreen(rectInner);
    bOuterEdge = FALSE;
    return g_globalUtils.CheckAlignment(point, nullptr, s_nDockSensitivity, this, FALSE, dwBarAlignment,
                                        m_dwEnabledDockBars, rectInner);
}

// Tries, in order, a docking pane under the point, the caption of a floating frame that shows one
// pane, and the edges of the frame. The status is the answer and pTargetBar goes with it:
// kStatusDock from the frame's edge comes with a null target, kStatusTab from a caption with the
// pane to join.
int CZaraDockManager::GetDockingStatus(CPoint point, int nSensitivity, DWORD dwEnabledAlignment,
                                       CZaraBaseControlBar*& pTargetBar, const CZaraBaseControlBar* pBarToIgnore,
                                       const CZaraBaseControlBar* pDraggedBar)
{
    pTargetBar =
        FindControlBarAtPoint(point, nSensitivity, TRUE, RUNTIME_CLASS(CZaraDockingControlBar), TRUE, pBarToIgnore);
    if (pTargetBar == nullptr) {
        // The caption of another frame of several panes showing one pane
        // takes the dragged pane as a tab of that pane.
        const CWnd* pOwnFrame = pDraggedBar != nullptr ? pDraggedBar->GetParentMiniFrame(TRUE) : nullptr;
        CZaraMultiMiniFrameWnd* pMulti =
            DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, FindMiniFrameAtPoint(point, pOwnFrame, TRUE));
        if (pMulti != nullptr && pMulti->HitTest(point, TRUE) == HTCAPTION && pMulti->GetVisibleBarCount() == 1) {
            pTargetBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pMulti->GetVisibleBar());
            if (pTargetBar != nullptr)
                return kStatusTab;
        }
    }
    if (CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pTargetBar)) {
        // A floating pane takes others only when both float together.
        const BOOL bFloating = pPane->GetParentMiniFrame(TRUE) != nullptr;
        // A docked pane always counts as a target. A floating one counts only if both it and the
        // dragged bar have CBRS_FLOAT_MULTI, so with no dragged bar given it is passed over and
        // the frame's edges are tried.
        const BOOL bCounted = !bFloating || (pDraggedBar != nullptr && (pDraggedBar->GetBarStyle() & CBRS_FLOAT_MULTI) &&
                                             (pPane->GetBarStyle() & CBRS_FLOAT_MULTI));
        if (bCounted) {
            // A docked pane on a side that is not enabled ends the search at once. pTargetBar
            // still points to that pane then, so a target that is not null does not by itself mean
            // that docking is possible.
            if (!bFloating && (pPane->GetCurrentAlignment() & dwEnabledAlignment) == 0)
                return kStatusNone;
            return pPane->GetDockStatusAtPoint(point, nSensitivity);
        }
    }
    pTargetBar = nullptr;
    DWORD dwAlignment = 0;
    BOOL bOuterEdge = FALSE;
    if (IsPointNearDockSite(point, dwAlignment, bOuterEdge) && (dwAlignment & dwEnabledAlignment) != 0)
        return kStatusDock;
    return kStatusNone;
}

// Docks a bar by program in one of three ways. A bar that can neither be resized nor float is just
// listed at the tail; a resizable one docks to a side of the frame; any other goes into a dock
// bar. nDockBarID 0 means the current side for a resizable bar and any dock bar for the last kind.
// The bar is undocked from its present place first.
void CZaraDockManager::DockControlBar(CZaraBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    if (pBar == nullptr || m_lstControlBars.IsEmpty())
        return;
    pBar->UndockControlBar(TRUE);
    if (!pBar->CanBeResized() && !pBar->CanFloat()) {
        AddControlBar(pBar, TRUE);
        return;
    }
    if (pBar->IsResizable()) {
        static const struct {
            UINT nID;
            DWORD dwAlignment;
        } s_sides[] = {{AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
                       {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
                       {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
                       {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT}};
        // With id 0 the bar's current side is used as it is. Otherwise the table turns the id into
        // a side, which counts only if the bar has it enabled: AFX_IDW_DOCKBAR_LEFT gives
        // CBRS_LEFT for a bar that may dock left, and 0, so no docking, for one that may not.
        DWORD dwAlignment = nDockBarID == 0 ? pBar->GetCurrentAlignment() : 0;
        for (const auto& side : s_sides)
            if (dwAlignment == 0 && side.nID == nDockBarID && (pBar->GetEnabledAlignment() & side.dwAlignment))
                dwAlignment = side.dwAlignment;
        if (dwAlignment != 0)
            pBar->DockToFrameWindow(dwAlignment, lpRect, 1, nullptr, -1, FALSE);
        return;
    }
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pDockBar = Bar(m_lstControlBars.GetNext(pos));
        if (pDockBar == nullptr || !dock_manager_impl::IsA(pDockBar, "CZaraDockBar"))
            continue;
        if (nDockBarID != 0 && static_cast<UINT>(pDockBar->GetDlgCtrlID()) != nDockBarID)
            continue;
        // Both sides have to agree, the bar and the dock bar. The first dock bar that fits ends
        // the loop, whether or not DockControlBar then succeeds.
        if (pBar->CanBeDocked(pDockBar) && pDockBar->CanAcceptBar(pBar)) {
            if (pBar->DockControlBar(pDockBar, lpRect, 4))
                pBar->InvalidateRect(nullptr);
            return;
        }
    }
}

// Works out the preview for a dragged window and docks nothing. Asked in turn are a floating frame
// of several panes, the docking pane under the cursor and the edges of the frame. An empty
// rectangle means that dropping here would not dock; otherwise it is in screen coordinates. While
// Ctrl is down there is no preview.
void CZaraDockManager::CalcExpectedDockedRect(CWnd* pWndToDock, CPoint ptMouse, CRect& rectResult,
                                              BOOL& bDrawTab, CZaraBaseControlBar*& pTargetBar)
{
    // All outputs are cleared first, so each early return below leaves a complete answer of no
    // docking.
    rectResult.SetRectEmpty();
    bDrawTab = FALSE;
    pTargetBar = nullptr;
    if (dock_manager_impl::g_pfnCtrlDown() || pWndToDock == nullptr || m_pFrame == nullptr)
        return;
    // A frame of several panes under the point offers its own group.
    CZaraMiniFrameWnd* pMulti = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, FindMiniFrameAtPoint(ptMouse, pWndToDock, TRUE));
    if (pMulti != nullptr) {
        CWnd* pTarget = nullptr;
        pMulti->FindDropTargetBar(pWndToDock, ptMouse, rectResult, bDrawTab, pTarget);
        // A frame that offers no place leaves the rectangle empty, and the search goes on with
        // what lies below. The outputs are reset again after this block because FindDropTargetBar
        // has had them in its hands.
        if (!rectResult.IsRectEmpty()) {
            pTargetBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pTarget);
            return;
        }
    }
    rectResult.SetRectEmpty();
    bDrawTab = FALSE;
    // Over the markers the dragged frame stays out of the way; without
    // them its own pane under the point answers for itself.
    const CZaraBaseControlBar* pBarToIgnore =
        AreSmartMarkersShown() ? dock_manager_impl::MiniFrameBar(pWndToDock) : nullptr;
    CRuntimeClass* pPaneClass = RUNTIME_CLASS(CZaraDockingControlBar);
    CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(
        CZaraDockingControlBar, FindControlBarAtPoint(ptMouse, s_nDockSensitivity, TRUE, pPaneClass, TRUE, pBarToIgnore));
    if (pPane != nullptr && pPane->GetDefaultSlider() != nullptr) {
        CZaraMiniFrameWnd* pDraggedFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pWndToDock);
        if (pDraggedFrame != nullptr && !pPane->CanAcceptMiniFrame(pDraggedFrame))
            return;
        CWnd* pTarget = nullptr;
        pPane->GetDefaultSlider()->FindDropTargetBar(pWndToDock, ptMouse, rectResult, bDrawTab, pTarget);
        pTargetBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pTarget);
        return;
    }
    DWORD dwAlignment = 0;
    BOOL bOuterEdge = FALSE;
    if (!IsPointNearDockSite(ptMouse, dwAlignment, bOuterEdge))
        return;
    // The dragged window may be a bar or the mini frame around it; the enabled sides are read from
    // the bar in both cases.
    CZaraBaseControlBar* pDragged = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pWndToDock);
    if (pDragged == nullptr)
        pDragged = dock_manager_impl::MiniFrameBar(pWndToDock);
    if (pDragged == nullptr || (pDragged->GetEnabledAlignment() & dwAlignment) == 0)
        return;
    CRect rectWnd;
    pWndToDock->GetWindowRect(rectWnd);
    // Starts with the whole area and cuts it to the dragged window's size. With an area of 800 by
    // 600 and a window 250 wide, the left side gives a strip 250 wide and 600 high; for top or
    // bottom the window's height would count.
    rectResult = bOuterEdge ? m_rectOuterEdgeBounds : m_rectClientAreaBounds;
    const DWORD dwSide = dock_manager_impl::LaidOutSide(m_pFrame, dwAlignment);
    dock_manager_impl::CutToSide(rectResult, dwSide,
                                 dock_manager_impl::IsHorizontalSide(dwSide) ? rectWnd.Height() : rectWnd.Width());
    // Gets dwAlignment and not dwSide, because LimitDockedRect does the right-to-left swap itself;
    // a second swap would cut at the wrong side. It also has to run before ClientToScreen, while
    // the rectangle is in the same coordinates as the bounds.
    LimitDockedRect(rectResult, dwAlignment);
    m_pFrame->ClientToScreen(rectResult);
}

// Cuts a docked rectangle that is too thick and tells whether it reached the limit. With a client
// area 1000 wide and 90 percent the limit is 900: a left rectangle of 950 is cut to 900 and gives
// TRUE, 899 stays and gives FALSE, and exactly 900 gives TRUE without changing. The limit comes
// from the client area even for a rectangle at the outer edge. Combined sides give FALSE.
BOOL CZaraDockManager::LimitDockedRect(CRect& rect, DWORD dwAlignment)
{
    const DWORD dwSide = dock_manager_impl::LaidOutSide(m_pFrame, dwAlignment);
    if (dwSide != CBRS_ALIGN_LEFT && dwSide != CBRS_ALIGN_RIGHT && dwSide != CBRS_ALIGN_TOP &&
        dwSide != CBRS_ALIGN_BOTTOM)
        return FALSE;
    const BOOL bHorz = dock_manager_impl::IsHorizontalSide(dwSide);
    const int nLimit = (bHorz ? m_rectClientAreaBounds.Height() : m_rectClientAreaBounds.Width()) *
                       s_nMaxDockedPercent / 100;
    if ((bHorz ? rect.Height() : rect.Width()) < nLimit)
        return FALSE;
    dock_manager_impl::CutToSide(rect, dwSide, nLimit);
    return TRUE;
}

// TRUE while the caller should still wait. A new target or status restarts the clock, so only an
// unbroken stay counts. With a delay of 220 ms the wait still runs at 220 and is over at 221; a
// delay of 0 lets a new target through at once. The remembered target is only compared and not
// used, so it may have been destroyed.
BOOL CZaraDockManager::IsDockingDelayRunning(CObject* pTarget, int nStatus, int nDelay)
{
    const clock_t clkNow = dock_manager_impl::g_pfnClock();
    if (pTarget != m_pLastTargetBar || nStatus != m_statusLast) {
        m_pLastTargetBar = pTarget;
        m_statusLast = nStatus;
        m_clkLastTime = clkNow;
        return nDelay > 0;
    }
    return dock_manager_impl::ElapsedMs(m_clkLastTime, clkNow) <= nDelay;
}

// Makes the next look start a fresh delay. The clock value can stay, since a new target overwrites
// it, and the drag does not ask about kStatusNone without a target, so the cleared state matches
// no real request.
void CZaraDockManager::ForgetDockingDelay()
{
    m_pLastTargetBar = nullptr;
    m_pLastMultiMiniFrame = nullptr;
    m_statusLast = kStatusNone;
}

// Runs on each move of a dragged frame and again from the frame's docking timer. It first tries to
// join another frame of several panes, then to dock the frame's bar. TRUE means the frame goes on
// floating in the paths that end early; after an attempt to dock, the result is that of the call
// that made it.
BOOL CZaraDockManager::OnMoveMiniFrame(CWnd* pMiniFrame)
{
    if (dock_manager_impl::g_pfnCtrlDown())
        return TRUE;
    // The frame keeps itself in the work area.
    CZaraControlBar* pBar = DYNAMIC_DOWNCAST(CZaraControlBar, dock_manager_impl::MiniFrameBar(pMiniFrame));
    // A frame of several panes (or of a pane that floats with others) over
    // another such frame joins it once the delay has passed there.
    CZaraMiniFrameWnd* pDragged = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame);
    const BOOL bMarkers = AreSmartMarkersShown();
    if (pDragged != nullptr &&
        (pBar == nullptr || (!bMarkers && dock_manager_impl::IsA(pBar, "CZaraDockingControlBar") &&
                             (pBar->GetBarStyle() & CBRS_FLOAT_MULTI)))) {
        const CPoint ptCursor = zara::GetDockingCursorPos();
        CZaraMultiMiniFrameWnd* pCandidate = nullptr;
        // Searches the class-wide list of frames and not m_lstMiniFrames, so the dock site has to
        // be compared to keep frames of another main frame out.
        for (HWND hWnd : CZaraMiniFrameWnd::s_lstFrames) {
            CZaraMultiMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, CWnd::FromHandlePermanent(hWnd));
            CRect rectFrame;
            if (pFrame == nullptr || pFrame == pDragged || !pFrame->IsWindowVisible() ||
                pFrame->GetDockSite() != pDragged->GetDockSite())
                continue;
            pFrame->GetWindowRect(rectFrame);
            if (rectFrame.PtInRect(ptCursor)) {
                pCandidate = pFrame;
                break;
            }
        }
        if (pCandidate != nullptr) {
            const clock_t clkNow = dock_manager_impl::g_pfnClock();
            // The first time over a candidate only starts the clock. The timer makes the frame
            // look again after the delay, since a mouse at rest sends no more moves.
            if (pCandidate != m_pLastMultiMiniFrame) {
                m_pLastMultiMiniFrame = pCandidate;
                m_clkLastTime = clkNow;
                pDragged->SetDockingTimer(static_cast<UINT>(s_nPaneDockDelay));
                return TRUE;
            }
            if (dock_manager_impl::ElapsedMs(m_clkLastTime, clkNow) <= s_nPaneDockDelay)
                return TRUE;
            // The delay's state is cleared before the join, so nothing of it is left over whatever
            // the join does to the two frames.
            m_clkLastTime = clkNow;
            m_pLastMultiMiniFrame = nullptr;
            pDragged->KillDockingTimer();
            return pCandidate->DockMultiMiniFrame(pDragged, 1);
        }
    }
    // No other frame is under the cursor now, so coming back to the same one has to wait the full
    // delay again.
    m_pLastMultiMiniFrame = nullptr;
    if (pBar == nullptr || ((pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY) == 0 && !pBar->FindsOwnDockTarget()))
        return TRUE;
    const CPoint ptCursor = zara::GetDockingCursorPos();
    CZaraBaseControlBar* pTarget = nullptr;
    int nStatus = pBar->GetDockingStatus(ptCursor, s_nDockSensitivity, pTarget);
    if (pTarget == pBar)
        nStatus = kStatusNone;
    // While the markers show, the drop decides and nothing docks on the way.
    if (!bMarkers && (pTarget != nullptr || nStatus == kStatusDock)) {
        // Near the frame's edge or over a docking pane the wait is 220 ms, over a dock bar 200 ms
        // with the initial settings, and over any other target none.
        int nDelay = 0;
        if (pTarget == nullptr || dock_manager_impl::IsA(pTarget, "CZaraDockingControlBar"))
            nDelay = s_nPaneDockDelay;
        else if (dock_manager_impl::IsA(pTarget, "CZaraDockBar"))
            nDelay = s_nToolbarDockDelay;
        // Has to be read before IsDockingDelayRunning, which overwrites both remembered values;
        // afterwards the target would look old and the timer would not be set. It also keeps
        // further moves over the same target from setting the timer again.
        const BOOL bNewTarget = pTarget != m_pLastTargetBar || nStatus != m_statusLast;
        if (IsDockingDelayRunning(pTarget, nStatus, nDelay)) {
            // The frame looks again when the delay is over, moved or not.
            CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame);
            if (bNewTarget && pFrame != nullptr)
                pFrame->SetDockingTimer(static_cast<UINT>(nDelay));
            return TRUE;
        }
    }
    // The wait is over or there is nothing to wait for, so the delay's state and the timer go
    // before any docking starts.
    m_pLastTargetBar = nullptr;
    m_statusLast = kStatusNone;
    if (CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame))
        pFrame->KillDockingTimer();
    CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame);
    if (nStatus == kStatusDockNow && pTarget != nullptr) {
        if (pFrame != nullptr)
            pFrame->DockToTarget(0, nullptr, TRUE);
        if (pBar->DockByMouse(pTarget))
            return FALSE;
    }
    if (pFrame == nullptr)
        return TRUE;
    // While the markers show, the kind is 0 whatever the status says. Otherwise kStatusDock gives
    // 1, kStatusTab gives 2 and the rest 0.
    const int nKind = bMarkers ? 0 : nStatus == kStatusDock ? 1 : nStatus == kStatusTab ? 2 : 0;
    const BOOL bResult = pFrame->DockToTarget(nKind, pTarget, TRUE);
    if (nKind == 2)
        AdjustDockingLayout();
    return bResult;
}

// Goes from tail to head, so the bar nearest the head is raised last and ends up on top. A
// dwAlignment without a side raises the bars of all sides.
void CZaraDockManager::BringBarsToTop(DWORD dwAlignment, BOOL bExcludeDockedBars)
{
    const DWORD dwSide = dwAlignment & CBRS_ALIGN_ANY;
    for (POSITION pos = m_lstControlBars.GetTailPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pBar = Bar(m_lstControlBars.GetPrev(pos));
        if (pBar == nullptr)
            continue;
        // Only the docked bars and sliders at the tail end are left out. The first bar of another
        // kind clears the flag, and from there to the head all matching bars are raised. With dock
        // bar, pane A, status bar, pane B, only pane B is skipped.
        if (bExcludeDockedBars) {
            if (pBar->IsKindOf(RUNTIME_CLASS(CZaraControlBar)) || dock_manager_impl::IsA(pBar, "CZaraSlider"))
                continue;
            bExcludeDockedBars = FALSE;
        }
        if (dwSide == 0 || pBar->GetCurrentAlignment() == dwSide)
            pBar->BringWindowToTop();
    }
}

// Appends to lstBars without emptying it first; the list holds borrowed pointers. The contents of
// a container come before the container itself. Tabs, auto-hidden panes and rebar bands are added
// only when asked for, and the filter is applied to a container and to its contents separately, so
// docked toolbars are found even if their dock bar does not pass.
void CZaraDockManager::GetControlBarList(CObList& lstBars, BOOL bIncludeAutohide, CRuntimeClass* pRTCFilter,
                                         BOOL bIncludeTabs)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pBar = Bar(m_lstControlBars.GetNext(pos));
        if (pBar == nullptr)
            continue;
        if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, pBar))
            for (CZaraBaseControlBar* pDocked : pDockBar->GetBars())
                if (dock_manager_impl::Passes(pDocked, pRTCFilter))
                    lstBars.AddTail(pDocked);
        if (bIncludeTabs && dock_manager_impl::IsA(pBar, "CZaraTabbedControlBar")) {
            CZaraBaseTabbedBar* pTabbed = static_cast<CZaraBaseTabbedBar*>(pBar);
            for (int i = 0; i < pTabbed->GetTabsNum(); ++i) {
                CZaraBaseControlBar* pTab = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pTabbed->GetTabPane(i));
                if (pTab != nullptr && dock_manager_impl::Passes(pTab, pRTCFilter))
                    lstBars.AddTail(pTab);
            }
        }
        if (m_bRebarBandsListed)
            if (CZaraReBar* pRebar = DYNAMIC_DOWNCAST(CZaraReBar, pBar))
                pRebar->GetControlBarList(lstBars, pRTCFilter);
        if (dock_manager_impl::Passes(pBar, pRTCFilter))
            lstBars.AddTail(pBar);
    }
    // An auto-hidden pane stands in the list through its slider.
    if (bIncludeAutohide) {
        for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != nullptr;) {
            CZaraSlider* pSlider = DYNAMIC_DOWNCAST(CZaraSlider, m_lstAutoHideBars.GetNext(pos));
            CZaraBaseControlBar* pPane = pSlider != nullptr ? pSlider->GetFirstBar() : nullptr;
            if (pPane != nullptr && dock_manager_impl::Passes(pPane, pRTCFilter))
                lstBars.AddTail(pPane);
        }
    }
    // Every pane of a floating frame, not only the one its caption stands for.
    auto addFloating = [&](CZaraBaseControlBar* pBar) {
        if (pBar == nullptr)
            return;
        if (bIncludeTabs && dock_manager_impl::IsA(pBar, "CZaraTabbedControlBar")) {
            CZaraBaseTabbedBar* pTabbed = static_cast<CZaraBaseTabbedBar*>(pBar);
            for (int i = 0; i < pTabbed->GetTabsNum(); ++i) {
                CZaraBaseControlBar* pTab = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pTabbed->GetTabPane(i));
                if (pTab != nullptr && dock_manager_impl::Passes(pTab, pRTCFilter))
                    lstBars.AddTail(pTab);
            }
        }
        if (dock_manager_impl::Passes(pBar, pRTCFilter))
            lstBars.AddTail(pBar);
    };
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        CWnd* pMiniFrame = DYNAMIC_DOWNCAST(CWnd, m_lstMiniFrames.GetNext(pos));
        if (CZaraMultiMiniFrameWnd* pMulti = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, pMiniFrame)) {
            // A frame of several panes is opened up through its container manager, while any other
            // frame adds the single bar it holds.
            const CObList& lstPanes = pMulti->GetContainerManager().GetBars();
            for (POSITION posPane = lstPanes.GetHeadPosition(); posPane != nullptr;)
                addFloating(DYNAMIC_DOWNCAST(CZaraBaseControlBar, lstPanes.GetNext(posPane)));
        } else
            addFloating(dock_manager_impl::MiniFrameBar(pMiniFrame));
    }
}

// ---------------------------------------------------------------------------
// Messages, redraw and the update lock

BOOL CZaraDockManager::SendMessageToBars(UINT uMessage, WPARAM wParam, LPARAM lParam)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pBar = Bar(m_lstControlBars.GetNext(pos));
        if (pBar == nullptr)
            continue;
        pBar->SendMessage(uMessage, wParam, 0);
        // The last two arguments make the walk go down to children of children and include windows
        // that have no permanent MFC object.
        pBar->SendMessageToDescendants(uMessage, wParam, lParam, TRUE, FALSE);
    }
    // Auto-hidden panes are out of the bar list but hear the same news.
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != nullptr;) {
        CZaraSlider* pSlider = DYNAMIC_DOWNCAST(CZaraSlider, m_lstAutoHideBars.GetNext(pos));
        CZaraBaseControlBar* pPane = pSlider != nullptr ? pSlider->GetFirstBar() : nullptr;
        if (pPane == nullptr || pPane->GetSafeHwnd() == nullptr)
            continue;
        pPane->SendMessage(uMessage, wParam, 0);
        pPane->SendMessageToDescendants(uMessage, wParam, lParam, TRUE, FALSE);
    }
    return TRUE;
}

BOOL CZaraDockManager::SendMessageToMiniFrames(UINT uMessage, WPARAM wParam, LPARAM lParam)
{
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        CWnd* pMiniFrame = DYNAMIC_DOWNCAST(CWnd, m_lstMiniFrames.GetNext(pos));
        if (pMiniFrame != nullptr && ::IsWindow(pMiniFrame->GetSafeHwnd()))
            pMiniFrame->SendMessage(uMessage, wParam, lParam);
    }
    return TRUE;
}

void CZaraDockManager::RedrawMiniFrames()
{
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        CWnd* pMiniFrame = DYNAMIC_DOWNCAST(CWnd, m_lstMiniFrames.GetNext(pos));
        if (pMiniFrame != nullptr && ::IsWindow(pMiniFrame->GetSafeHwnd()) && pMiniFrame->IsWindowVisible())
            pMiniFrame->RedrawWindow(nullptr, nullptr,
                                     RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    }
}

void CZaraDockManager::RefreshBarFrames()
{
    // SWP_FRAMECHANGED makes a window calculate its border again; the other flags keep position,
    // size, order and activation, so the zeros passed for them have no effect.
    const UINT nFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        if (CZaraBaseControlBar* pBar = Bar(m_lstControlBars.GetNext(pos)))
            pBar->CWnd::SetWindowPos(nullptr, 0, 0, 0, 0, nFlags);
    }
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        CWnd* pMiniFrame = DYNAMIC_DOWNCAST(CWnd, m_lstMiniFrames.GetNext(pos));
        if (pMiniFrame == nullptr || !::IsWindow(pMiniFrame->GetSafeHwnd()))
            continue;
        pMiniFrame->SetWindowPos(nullptr, 0, 0, 0, 0, nFlags);
        // The frames of the bars inside are refreshed by the mini frame.
        if (CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame))
            pFrame->RecalcBarFrames();
    }
}

BOOL CZaraDockManager::AreSmartMarkersShown() const
{
    // Looks at the member and not at GetSmartDockingManager, so asking does not create a manager.
    return m_pSDManager != nullptr && m_pSDManager->IsStarted() && m_pSDManager->AreMarkersShown();
}

// Locks are not counted: a second lock does nothing, and a single unlock ends it.
void CZaraDockManager::LockUpdate(BOOL bLock)
{
    if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr || bLock == m_bLockUpdate)
        return;
    // The markers are windows over the frame: a locked frame would leave them unpainted.
    if (bLock && AreSmartMarkersShown())
        return;
    // Reached only when the state really changes. A lock refused because of the markers leaves the
    // flag FALSE, so the unlock that follows returns early as well and the calls stay in step.
    m_bLockUpdate = bLock;
    if (bLock)
        m_pFrame->LockWindowUpdate();
    else
        m_pFrame->UnlockWindowUpdate();
    auto apply = [bLock](CWnd* pWnd) {
        if (pWnd == nullptr || !::IsWindow(pWnd->GetSafeHwnd()))
            return;
        pWnd->ValidateRect(nullptr);
        pWnd->UpdateWindow();
        if (bLock)
            pWnd->LockWindowUpdate();
        else
            pWnd->UnlockWindowUpdate();
    };
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;)
        apply(DYNAMIC_DOWNCAST(CWnd, m_lstMiniFrames.GetNext(pos)));
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
        apply(Bar(m_lstControlBars.GetNext(pos)));
}

// Orders the frames from top to bottom of the screen, so that FindMiniFrameAtPoint meets the frame
// the user sees first. If the first listed frame has no window, the order stays as it was.
void CZaraDockManager::SortMiniFramesByZOrder()
{
    if (m_lstMiniFrames.IsEmpty())
        return;
    CWnd* pFirst = DYNAMIC_DOWNCAST(CWnd, m_lstMiniFrames.GetHead());
    const HWND hFirst = pFirst != nullptr ? pFirst->GetSafeHwnd() : nullptr;
    if (hFirst == nullptr || !::IsWindow(hFirst))
        return;
    // The frames are owned pop-ups: they stand among the top-level windows,
    // not among their owner's children. A listed frame the walk does not
    // meet keeps its place after the others.
    CObList lstSorted;
    // Any listed frame would do as the start, since GW_HWNDFIRST leads to the beginning of the
    // chain of its siblings. The order may change during the walk and bring a window up twice, so
    // lstSorted is searched before adding.
    for (HWND hWnd = ::GetWindow(hFirst, GW_HWNDFIRST); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != nullptr && m_lstMiniFrames.Find(pWnd) != nullptr && lstSorted.Find(pWnd) == nullptr)
            lstSorted.AddTail(pWnd);
    }
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        CObject* pObject = m_lstMiniFrames.GetNext(pos);
        if (lstSorted.Find(pObject) == nullptr)
            lstSorted.AddTail(pObject);
    }
    m_lstMiniFrames.RemoveAll();
    m_lstMiniFrames.AddTail(&lstSorted);
}

// Lets each dock bar arrange its bars again in the client area it has now, then lays out the frame
// once at the end. Unlike RecalcLayout it does not look at the suspension flags.
void CZaraDockManager::RecalcDockBars()
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, Bar(m_lstControlBars.GetNext(pos)))) {
            CRect rect;
            pDockBar->GetClientRect(rect);
            pDockBar->RepositionBars(rect);
        }
    }
    AdjustDockingLayout();
}

void CZaraDockManager::RecalcLayout(BOOL /*bNotify*/)
{
    // m_bRecalculating stops a layout that is started again from inside a bar's AdjustLayout;
    // without it the two could call each other without end.
    if (s_bLayoutSuspended || m_bRecalculating || m_bDisableRecalcLayout || !m_bEnableAdjustLayout)
        return;
    m_bRecalculating = TRUE;
    // While an OLE item is active in place, only visible bars are adjusted and the floating frames
    // are left alone.
    const BOOL bOle = IsOleContainerMode();
    // The bars' and floating frames' layouts, which an application may
    // override, can close the frame and this manager with it: then nothing
    // more of it is read. Callers take their own check.
    CZaraAliveCheck alive(m_pFrame, m_lifeline);
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pBar = Bar(m_lstControlBars.GetNext(pos));
        if (pBar != nullptr && (!bOle || pBar->IsVisible()))
            pBar->AdjustLayout();
        if (alive.IsGone())
            return;
    }
    // A floating frame fits the bar it holds again. One frame's layout may
    // close another: each is looked up again by its window.
    if (!bOle) {
        // Handles are collected first, since m_lstMiniFrames may change while frames lay
        // themselves out and a saved list position could become invalid. A frame that is destroyed
        // or no longer listed when its turn comes is skipped.
        CArray<HWND, HWND> frames;
        for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;)
            if (CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_lstMiniFrames.GetNext(pos)))
                frames.Add(pFrame->GetSafeHwnd());
        for (INT_PTR n = 0; n < frames.GetSize(); ++n) {
            auto* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, CWnd::FromHandlePermanent(frames[n]));
            if (pFrame == nullptr || m_lstMiniFrames.Find(pFrame) == nullptr)
                continue;
            pFrame->OnBarRecalcLayout();
            if (alive.IsGone())
                return;
        }
    }
    AdjustDockingLayout();
    if (alive.IsGone())
        return;
    // The early returns above do not reset the flag on purpose: the manager is gone there and its
    // members must not be written.
    m_bRecalculating = FALSE;
}

// ---------------------------------------------------------------------------
// Print preview and hiding

void CZaraDockManager::SetPrintPreviewMode(BOOL bPreview, void* /*pState*/)
{
    // A repeated call is ignored. Otherwise a second switch into preview would empty
    // m_lstPreviewHidden, find nothing visible any more and so forget what has to come back.
    if (bPreview == m_bIsPrintPreviewMode)
        return;
    m_bIsPrintPreviewMode = bPreview;
    if (IsOleContainerMode())
        return;
    if (bPreview) {
        m_lstPreviewHidden.RemoveAll();
        // The auto-hide list holds the panes' sliders; the panes go, and
        // each takes its slider with it.
        CObList lstAutoHidePanes;
        for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != nullptr;) {
            CZaraSlider* pSlider = DYNAMIC_DOWNCAST(CZaraSlider, m_lstAutoHideBars.GetNext(pos));
            if (CZaraBaseControlBar* pPane = pSlider != nullptr ? pSlider->GetFirstBar() : nullptr)
                lstAutoHidePanes.AddTail(pPane);
        }
        // Each call also hides the visible mini frames. The second call finds them hidden already,
        // and AddHandleOnce keeps a handle from being listed twice.
        HideBarsForPreview(lstAutoHidePanes);
        HideBarsForPreview(m_lstControlBars);
        return;
    }
    // Windows destroyed during the preview are skipped, and so are floating
    // frames whose bar left meanwhile: an emptied frame stays hidden.
    for (POSITION pos = m_lstPreviewHidden.GetHeadPosition(); pos != nullptr;) {
        const HWND hWnd = m_lstPreviewHidden.GetNext(pos);
        if (!::IsWindow(hWnd))
            continue;
        // Bars come back through ShowControlBar. What is left are the floating frames, which are
        // shown without activation, so the focus stays where it is.
        if (CZaraBaseControlBar* pBar = BarFromHandle(hWnd)) {
            pBar->ShowControlBar(TRUE, TRUE, FALSE);
            continue;
        }
        const CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, CWnd::FromHandlePermanent(hWnd));
        if (pMiniFrame == nullptr || pMiniFrame->GetControlBar() != nullptr)
            ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    }
    m_lstPreviewHidden.RemoveAll();
}

void CZaraDockManager::HideBarsForPreview(const CObList& lstBars)
{
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pBar = Bar(lstBars.GetNext(pos));
        if (pBar == nullptr)
            continue;
        // An auto-hidden pane never counts as visible in the layout; when it
        // is out, its window shows.
        const BOOL bVisible = pBar->IsAutoHideMode() ? (pBar->GetStyle() & WS_VISIBLE) != 0 : pBar->IsVisible();
        // Only bars that this call hides are remembered, so a bar the user had closed before the
        // preview does not appear after it.
        if (bVisible && pBar->HideInPrintPreviewMode()) {
            pBar->ShowControlBar(FALSE, TRUE, FALSE);
            AddHandleOnce(m_lstPreviewHidden, pBar->GetSafeHwnd());
        }
    }
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        CWnd* pMiniFrame = DYNAMIC_DOWNCAST(CWnd, m_lstMiniFrames.GetNext(pos));
        if (pMiniFrame != nullptr && ::IsWindow(pMiniFrame->GetSafeHwnd()) && pMiniFrame->IsWindowVisible()) {
            pMiniFrame->ShowWindow(SW_HIDE);
            AddHandleOnce(m_lstPreviewHidden, pMiniFrame->GetSafeHwnd());
        }
    }
}

// Hides the bars with CBRS_HIDE_INPLACE when bShow is FALSE and brings the same ones back when it
// is TRUE. Layout is suspended meanwhile, so many bars cause one layout at the end.
void CZaraDockManager::HideInPlaceBars(BOOL bShow)
{
    // A second hide would clear the remembered handles while the bars are already hidden, and the
    // later show would then bring none of them back.
    if (!bShow && m_bHiddenInPlace)
        return;
    const BOOL bWasSuspended = s_bLayoutSuspended;
    s_bLayoutSuspended = TRUE;
    const BOOL bWasHideInPlace = CZaraDockingControlBar::SetHideInPlaceActive(TRUE);
    if (!bShow) {
        m_lstInPlaceHidden.RemoveAll();
        CObList lstBars;
        GetControlBarList(lstBars, TRUE, nullptr, TRUE);
        for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
            CZaraBaseControlBar* pBar = Bar(lstBars.GetNext(pos));
            if (pBar == nullptr || (pBar->GetBarStyle() & CBRS_HIDE_INPLACE) == 0)
                continue;
            if (pBar->IsVisible() || pBar->IsAutoHideMode()) {
                pBar->ShowControlBar(FALSE, TRUE, FALSE);
                AddHandleOnce(m_lstInPlaceHidden, pBar->GetSafeHwnd());
            }
        }
    } else {
        for (POSITION pos = m_lstInPlaceHidden.GetHeadPosition(); pos != nullptr;)
            if (CZaraBaseControlBar* pBar = BarFromHandle(m_lstInPlaceHidden.GetNext(pos)))
                pBar->ShowControlBar(TRUE, TRUE, FALSE);
        m_lstInPlaceHidden.RemoveAll();
    }
    // The earlier values come back, not fixed ones, so a suspension started by a caller goes on.
    // Both are restored before the closing layout.
    s_bLayoutSuspended = bWasSuspended;
    CZaraDockingControlBar::SetHideInPlaceActive(bWasHideInPlace);
    m_bHiddenInPlace = !bShow;
    AdjustDockingLayout();
}

void CZaraDockManager::ShowMiniFrames(BOOL bShow)
{
    // A frame other than an MDI child hides only floating toolbars.
    if (m_pFrame != nullptr)
        ShowListedMiniFrames(m_lstHiddenMiniFrames, bShow, !dock_manager_impl::IsA(m_pFrame, "CZaraMDIChildWnd"));
}

// With bShow TRUE the frames come back, despite the method's name. It has a list of its own, apart
// from the one ShowMiniFrames uses, so each method restores only what it hid itself. A frame
// hidden by one is no longer visible to the other and does not get into both lists.
void CZaraDockManager::HideAllMiniFrames(BOOL bShow)
{
    if (m_pFrame != nullptr)
        ShowListedMiniFrames(m_lstAllHiddenMiniFrames, bShow, FALSE);
}

// Hiding takes the visible frames only and adds to lstHidden without clearing it, so several hides
// in a row are undone by one show. Showing empties the list, including handles of windows that are
// gone.
void CZaraDockManager::ShowListedMiniFrames(CList<HWND, HWND>& lstHidden, BOOL bShow, BOOL bToolbarsOnly)
{
    if (!bShow) {
        for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
            CWnd* pMiniFrame = DYNAMIC_DOWNCAST(CWnd, m_lstMiniFrames.GetNext(pos));
            if (pMiniFrame == nullptr || !::IsWindow(pMiniFrame->GetSafeHwnd()) || !pMiniFrame->IsWindowVisible())
                continue;
            if (bToolbarsOnly &&
                !dock_manager_impl::IsA(dock_manager_impl::MiniFrameBar(pMiniFrame), "CZaraBaseToolBar"))
                continue;
            pMiniFrame->ShowWindow(SW_HIDE);
            AddHandleOnce(lstHidden, pMiniFrame->GetSafeHwnd());
        }
        return;
    }
    // Only windows that still exist and still hold a bar come back.
    for (POSITION pos = lstHidden.GetHeadPosition(); pos != nullptr;) {
        const HWND hWnd = lstHidden.GetNext(pos);
        CWnd* pMiniFrame = ::IsWindow(hWnd) ? CWnd::FromHandlePermanent(hWnd) : nullptr;
        if (pMiniFrame != nullptr && dock_manager_impl::MiniFrameBar(pMiniFrame) != nullptr)
            pMiniFrame->ShowWindow(SW_SHOWNOACTIVATE);
    }
    lstHidden.RemoveAll();
}

// ---------------------------------------------------------------------------
// The menu of bars

void CZaraDockManager::EnableBarsMenu(BOOL bEnable, UINT uiCustomizeCmd, LPCTSTR lpszCustomizeText,
                                      BOOL bToolbarsOnly)
{
    // Only stores the settings; the menu is built from them each time it is opened. A
    // uiCustomizeCmd of 0 leaves out the customize entry.
    m_bBarsMenuEnabled = bEnable;
    m_uiCustomizeCmd = uiCustomizeCmd;
    m_strCustomizeText = lpszCustomizeText != nullptr ? lpszCustomizeText : L"";
    m_bToolbarsOnly = bToolbarsOnly;
}

// Fills the menu in two passes, CZaraToolBar bars first and then all others, and notes in
// m_mapBarsMenu which window each command id stands for. ProcessBarsMenuCommand depends on that
// map, so an entry for a bar has to be put in both.
void CZaraDockManager::BuildControlBarsMenu(CMenu& menu, BOOL bToolbarsOnly)
{
    m_mapBarsMenu.RemoveAll();
    CObList lstBars;
    // Tabs are not requested, because the loop below opens up tabbed bars itself.
    GetControlBarList(lstBars, TRUE, nullptr, FALSE);
    for (int nPass = 0; nPass < (bToolbarsOnly ? 1 : 2); ++nPass) {
        BOOL bFirstOfPass = TRUE;
        for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
            CZaraControlBar* pBar = DYNAMIC_DOWNCAST(CZaraControlBar, lstBars.GetNext(pos));
            if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
                continue;
            if ((dock_manager_impl::IsA(pBar, "CZaraToolBar") ? 0 : 1) != nPass)
                continue;
            // Tested on the container before its contents: a tabbed bar or rebar that cannot be
            // closed, or is kept out of the menu, takes all its tabs or bands out too.
            if (!pBar->IsShownInBarsMenu() || !pBar->CanBeClosed())
                continue;
            // A tabbed bar stands for its tabs, a rebar for its bands.
            CObList lstItems;
            if (pBar->IsKindOf(RUNTIME_CLASS(CZaraBaseTabbedBar)) && !dock_manager_impl::IsA(pBar, "CZaraOutlookBar")) {
                CZaraBaseTabbedBar* pTabbed = static_cast<CZaraBaseTabbedBar*>(pBar);
                for (int i = 0; i < pTabbed->GetTabsNum(); ++i) {
                    CZaraControlBar* pTab = DYNAMIC_DOWNCAST(CZaraControlBar, pTabbed->GetTabPane(i));
                    if (pTab != nullptr && pTab->IsShownInBarsMenu())
                        lstItems.AddTail(pTab);
                }
            } else if (dock_manager_impl::IsA(pBar, "CZaraReBar")) {
                const int nBands = static_cast<int>(pBar->SendMessage(RB_GETBANDCOUNT));
                for (int i = 0; i < nBands; ++i) {
                    REBARBANDINFOW info = {};
                    // The control checks cbSize to tell which version of the structure it was
                    // given, so it has to be set before the message is sent.
                    info.cbSize = sizeof(info);
                    info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
                    if (!pBar->SendMessage(RB_GETBANDINFOW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)))
                        continue;
                    if (CZaraControlBar* pBand = DYNAMIC_DOWNCAST(CZaraControlBar, CWnd::FromHandlePermanent(info.hwndChild)))
                        lstItems.AddTail(pBand);
                }
            } else {
                lstItems.AddTail(pBar);
            }
            for (POSITION posItem = lstItems.GetHeadPosition(); posItem != nullptr;) {
                CZaraControlBar* pItem = static_cast<CZaraControlBar*>(lstItems.GetNext(posItem));
                const UINT uiID = static_cast<UINT>(pItem->GetDlgCtrlID());
                HWND hListed = nullptr;
                // The control id serves as the command id, so two bars with one id could not be
                // told apart in the menu; the first one listed gets the entry.
                if (pItem->GetSafeHwnd() == nullptr || m_mapBarsMenu.Lookup(uiID, hListed))
                    continue;
                // The separator waits for the first real entry of the second pass and for
                // something above it, so a menu without toolbars, or with nothing else, gets no
                // stray line.
                if (nPass == 1 && bFirstOfPass && menu.GetMenuItemCount() > 0)
                    menu.AppendMenu(MF_SEPARATOR);
                bFirstOfPass = FALSE;
                CString strName;
                pItem->GetBarName(strName);
                menu.AppendMenu(MF_STRING, uiID, strName);
                m_mapBarsMenu.SetAt(uiID, pItem->GetSafeHwnd());
            }
        }
    }
    if (!bToolbarsOnly)
        AddTabbedDocumentsToMenu(menu);
    if (m_uiCustomizeCmd != 0) {
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, m_uiCustomizeCmd, m_strCustomizeText);
    }
}

// Adds panes shown as tabbed documents, which live in MDI child windows and so may be missing from
// the manager's lists. The map is shared with BuildControlBarsMenu, so a pane listed there is not
// added again. Only an MDI frame has such panes.
void CZaraDockManager::AddTabbedDocumentsToMenu(CMenu& menu)
{
    auto add = [&](CZaraControlBar* pBar) {
        const UINT uiID = static_cast<UINT>(pBar->GetDlgCtrlID());
        HWND hListed = nullptr;
        if (m_mapBarsMenu.Lookup(uiID, hListed))
            return;
        CString strName;
        pBar->GetBarName(strName);
        menu.AppendMenu(MF_STRING, uiID, strName);
        m_mapBarsMenu.SetAt(uiID, pBar->GetSafeHwnd());
    };
    // The panes that MDI children show, then those whose children closed.
    auto* pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pFrame);
    if (pMDIFrame == nullptr || pMDIFrame->m_hWndMDIClient == nullptr)
        return;
    for (HWND hwndChild = ::GetWindow(pMDIFrame->m_hWndMDIClient, GW_CHILD); hwndChild != nullptr;
         hwndChild = ::GetWindow(hwndChild, GW_HWNDNEXT)) {
        // Looks at the direct children of each MDI child only; a pane nested deeper is not found.
        for (HWND hwnd = ::GetWindow(hwndChild, GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
            auto* pBar = DYNAMIC_DOWNCAST(CZaraControlBar, CWnd::FromHandlePermanent(hwnd));
            if (pBar != nullptr && pBar->IsMDITabbed())
                add(pBar);
        }
    }
    for (POSITION pos = m_lstHiddenTabbedDocs.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraControlBar, BarFromHandle(m_lstHiddenTabbedDocs.GetNext(pos)));
        if (pBar != nullptr)
            add(pBar);
    }
}

BOOL CZaraDockManager::OnControlBarContextMenu(CPoint point)
{
    if (!m_bBarsMenuEnabled || m_bIsPrintPreviewMode)
        return FALSE;
    CFrameWnd* pTopFrame = TopLevelFrame();
    if (pTopFrame == nullptr)
        return FALSE;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return FALSE;
    BuildControlBarsMenu(menu, m_bToolbarsOnly);
    const zara::DockingToolbarTable& toolbars = zara::DockingToolbars();
    BOOL bShown = FALSE;
    // A command chosen in the menu's loop may close the frame, and this
    // manager with it: handled, and nothing more of it is read.
    CZaraAliveCheck alive(m_pFrame, m_lifeline);
    // The display itself is a registered function; without one the menu is built but not shown,
    // and the result is FALSE.
    if (toolbars.pfnShowBarsMenu != nullptr)
        bShown = toolbars.pfnShowBarsMenu(pTopFrame, point, menu.GetSafeHmenu());
    if (alive.IsGone())
        return TRUE;
    // From now on ProcessBarsMenuCommand answers update requests. The map stays filled after the
    // menu closes, because the chosen command may arrive only then.
    if (bShown)
        m_bBarsMenuShown = TRUE;
    menu.DestroyMenu();
    return bShown;
}

// Handles the entries BuildControlBarsMenu created: it sets the check mark for a visible bar on an
// update request, and shows or hides the bar on a command. FALSE means the id is not ours and the
// caller should route it on.
BOOL CZaraDockManager::ProcessBarsMenuCommand(UINT nID, int nCode, void* pExtra,
                                              AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (!m_bBarsMenuEnabled || m_mapBarsMenu.IsEmpty())
        return FALSE;
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) && !m_bBarsMenuShown)
        return FALSE;
    HWND hBar = nullptr;
    if (!m_mapBarsMenu.Lookup(nID, hBar))
        return FALSE;
    // The bar may have gone while the menu was open.
    CZaraBaseControlBar* pBar = BarFromHandle(hBar);
    if (pBar == nullptr)
        return FALSE;
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (pCmdUI == nullptr)
            return FALSE;
        pCmdUI->SetCheck(pBar->IsVisible());
        return TRUE;
    }
    // MFC passes a handler info pointer when it only asks whether a command has a handler. The
    // answer is TRUE then, but the bar is not switched.
    if ((nCode == 0 || HIWORD(nCode) == WM_COMMAND) && pHandlerInfo == nullptr) {
        // The frame's layout, which an application may override, can close
        // the frame and this manager with it: handled, and nothing more of
        // it is read.
        CZaraAliveCheck alive(m_pFrame, m_lifeline);
        pBar->ShowControlBar(!pBar->IsVisible(), FALSE, TRUE);
        if (alive.IsGone())
            return TRUE;
        if (CFrameWnd* pTopFrame = TopLevelFrame())
            pTopFrame->RecalcLayout(TRUE);
        else
            RecalcLayout();
        if (alive.IsGone())
            return TRUE;
        // The map serves one command. Until the menu is built again, the same ids go past this
        // method to their usual handlers.
        m_mapBarsMenu.RemoveAll();
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// The frame

BOOL CZaraDockManager::IsOleContainerMode() const
{
    // MFC sets a frame's m_pNotifyHook while an OLE item is active in place in it, so the pointer
    // serves as the sign of that mode.
    return m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr && m_pFrame->m_pNotifyHook != nullptr;
}

CFrameWnd* CZaraDockManager::TopLevelFrame() const
{
    // An override from the workspace wins even when this manager has no frame window of its own.
    if (CFrameWnd* pOverride = CZaraWorkspace::GetServices().GetTopLevelFrameOverride())
        return pOverride;
    if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
        return nullptr;
    return m_pFrame->GetTopLevelFrame();
}

// The area bars may dock in, in the frame's client coordinates: the bounds if they are set, else
// the whole client area. The second case uses m_pFrame without a check, so Create must have run
// with a real frame.
CRect CZaraDockManager::DockArea() const
{
    if (!m_rectDockBarBounds.IsRectEmpty())
        return m_rectDockBarBounds;
    CRect rect;
    m_pFrame->GetClientRect(rect);
    return rect;
}
