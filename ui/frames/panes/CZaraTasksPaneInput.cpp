// The tasks pane's painting through the look, the task and caption under
// the mouse, clicks, the keyboard focus over captions and tasks, and the
// accessibility answers for its groups.

#include "CZaraTasksPane.h"

#include <oleacc.h>

#include <afxpriv.h>

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraMemDC.h"
#include "CZaraPopupMenu.h"
#include "CZaraTasksPaneGroupItem.h"
#include "CZaraTasksPanePage.h"
#include "CZaraTasksPaneTaskItem.h"
#include "CZaraTasksPaneToolBar.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"

namespace {

const LONG kTasksAccHotItem = 0x10000;
const LONG kTasksAccFocusItem = 0x20000;
const UINT kTasksRedraw = RDW_INVALIDATE | RDW_ERASE;

}  // namespace

CZaraDockingControlBar::AsyncKeyStateFn CZaraTasksPane::s_pfnKeyState = &::GetAsyncKeyState;

// The look draws groups and tasks from these opaque pointers; the frames'
// look table turns them back into the records.
static CZaraTasksGroup* LookGroup(CZaraTasksPaneGroupItem* pGroup)
{
    return reinterpret_cast<CZaraTasksGroup*>(pGroup);
}

static CZaraTask* LookTask(CZaraTasksPaneTaskItem* pTask)
{
    return reinterpret_cast<CZaraTask*>(pTask);
}

// ---- painting

void CZaraTasksPane::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

void CZaraTasksPane::DoPaint(CDC* pDCPaint)
{
    // All drawing goes to the DC that memDC hands out, not straight to pDCPaint.
    CZaraMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    CRect rect;
    GetClientRect(rect);
    const int nHeader = GetHeaderHeight();
    // The header strip is filled and then cut off the top, so both the frame and the work area
    // begin below it.
    if (nHeader > 0) {
        pDC->FillRect(CRect(rect.left, rect.top, rect.right, rect.top + nHeader), &g_globalData.m_brBarFace);
        rect.top += nHeader;
    }
    CRect rectFrame(0, 0, 0, 0);
    // An untabbed toolbox gives up one pixel on each side for its frame: a client area of 200 by
    // 300 without a header leaves a work area from 1,1 to 199,299.
    if (IsToolBox() && !IsTabbed()) {
        rectFrame = rect;
        rect.DeflateRect(1, 1);
    }
    OnDrawTasks(pDC, rect);
    // The frame comes after the tasks, so that their background fill cannot cover it.
    if (!rectFrame.IsRectEmpty())
        CZaraVisualManager::GetInstance()->OnDrawToolBoxFrame(pDC, rectFrame);
}

void CZaraTasksPane::OnFillBackground(CDC* pDC, CRect rectFill)
{
    CZaraVisualManager::GetInstance()->OnFillTasksPaneBackground(pDC, rectFill);
}

void CZaraTasksPane::OnFillGroupInterior(CDC* pDC, CZaraTasksPaneGroupItem* pGroup)
{
    CZaraVisualManager::GetInstance()->OnFillTasksGroupInterior(pDC, pGroup->m_rect, FALSE);
}

void CZaraTasksPane::OnDrawTaskFocus(CDC* pDC, CZaraTasksPaneTaskItem* pTask)
{
    CZaraVisualManager::GetInstance()->OnDrawFocusRect(pDC, pTask->m_rect);
}

void CZaraTasksPane::OnDrawGroupFocus(CDC* pDC, CZaraTasksPaneGroupItem* pGroup)
{
    CZaraVisualManager::GetInstance()->OnDrawFocusRect(pDC, pGroup->m_rectCaption);
}

void CZaraTasksPane::OnDrawTasks(CDC* pDC, CRect /*rectWorkArea*/)
{
    // Draws the active page from the rectangles the layout has stored. The passed work area is not
    // used, so after a change of scroll offset or group state the layout must run before the
    // paint.
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // The fill starts where the unscrolled content would start, so a background that varies with
    // height moves with the tasks. With a top of 20, three rows scrolled and 16 pixels a row it
    // starts at 20 - 48 = -28.
    OnFillBackground(pDC, CRect(m_rectTasks.left, m_rectTasks.top - m_nVertScrollOffset * m_nRowHeight,
                                m_rectTasks.right, m_rectTasks.bottom));
    const CZaraTasksPanePage* pActive = FindPage(GetActivePage());
    const CSize sizeBorders = GetGroupBorders();
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr;) {
        CZaraTasksPaneGroupItem* pGroup = m_lstTaskGroups.GetNext(pos);
        if (pGroup->m_pPage != pActive)
            continue;
        const BOOL bHot = pGroup == m_pHotGroupCaption;
        // The full drawing is also used for a group without a name, which has no caption to open
        // it by, and for a collapsed group whose animation still has height left, so that its
        // tasks stay in sight while it closes.
        if (!pGroup->m_bIsCollapsed || pGroup->m_strName.IsEmpty() ||
            (m_bAnimationEnabled && pGroup == m_pAnimatedGroup && m_sizeAnim.cy > 0)) {
            // The order matters: the interior is filled first, then the caption, border and tasks
            // go on top of it.
            if (!pGroup->m_rect.IsRectEmpty())
                OnFillGroupInterior(pDC, pGroup);
            if (!pGroup->m_rectCaption.IsRectEmpty())
                pLook->OnDrawTasksGroupCaption(pDC, LookGroup(pGroup), bHot, FALSE, m_bCanCollapse);
            if (!pGroup->m_rect.IsRectEmpty() && sizeBorders != CSize(0, 0))
                pLook->OnDrawTasksGroupAreaBorder(pDC, pGroup->m_rect, pGroup->m_bIsSpecial,
                                                  pGroup->m_strName.IsEmpty());
            for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != nullptr;) {
                CZaraTasksPaneTaskItem* pTask = pGroup->m_lstTasks.GetNext(posTask);
                // Hosted windows paint themselves, so only their place in the group is left for
                // them.
                if (!pTask->m_bVisible || pTask->m_hwndTask != nullptr)
                    continue;
                // Each task is clipped to its own rectangle, which keeps long text from running
                // into its neighbours.
                CRgn rgn;
                rgn.CreateRectRgnIndirect(pTask->m_rect);
                pDC->SelectClipRgn(&rgn);
                // The focus shows only while the pane is active; m_pFocusedTask itself is kept
                // when the pane loses activation, so the focus comes back at the same task.
                const BOOL bFocused = m_bIsActive && pTask == m_pFocusedTask;
                pLook->OnDrawTask(pDC, LookTask(pTask), &m_lstIcons, pTask == m_pHotTask, bFocused);
                if (bFocused)
                    OnDrawTaskFocus(pDC, pTask);
                // The clip must be lifted again, or the next group's interior and caption would be
                // cut to this task's rectangle.
                pDC->SelectClipRgn(nullptr);
            }
        } else if (!pGroup->m_rectCaption.IsRectEmpty()) {
            pLook->OnDrawTasksGroupCaption(pDC, LookGroup(pGroup), bHot, FALSE, m_bCanCollapse);
        }
        // This stands outside the branches above because a collapsed group can have the focus too,
        // on its caption.
        if (m_bIsActive && pGroup == m_pFocusedGroup)
            OnDrawGroupFocus(pDC, pGroup);
    }
    // The toolbar is a window of its own, so it is invalidated and painted at once to keep step
    // with the pane.
    if (m_bUseNavigationToolbar && m_pWndToolBar->GetSafeHwnd() != nullptr) {
        m_pWndToolBar->Invalidate();
        m_pWndToolBar->UpdateWindow();
    }
    if (m_bUseScrollButtons) {
        // The up button needs at least one row scrolled off above.
        if (m_nVertScrollOffset > 0)
            pLook->OnDrawScrollButtons(pDC, m_rectScrollUp, 1, MenuGlyphSet::IdArrowUp, m_iScrollMode < 0);
        // The down button stays as long as the offset has not passed total minus page: with a
        // total of 20 and a page of 8 it shows for offsets 0 to 12. A total below 1 hides it even
        // when the page is 0.
        if (m_nVertScrollOffset <= m_nVertScrollTotal - m_nVertScrollPage && m_nVertScrollTotal >= 1)
            pLook->OnDrawScrollButtons(pDC, m_rectScrollDn, 1, MenuGlyphSet::IdArrowDown, m_iScrollMode > 0);
    }
}

// ---- hit tests

CZaraTasksPaneTaskItem* CZaraTasksPane::TaskFromPoint(CPoint pt) const
{
    // Task rectangles move with scrolling and can lie partly outside the tasks area, so a point
    // there is refused before any task is tested.
    if (!m_rectTasks.PtInRect(pt))
        return nullptr;
    const CZaraTasksPanePage* pActive = FindPage(GetActivePage());
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr;) {
        CZaraTasksPaneGroupItem* pGroup = m_lstTaskGroups.GetNext(pos);
        if (pGroup->m_pPage != pActive)
            continue;
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != nullptr;) {
            CZaraTasksPaneTaskItem* pTask = pGroup->m_lstTasks.GetNext(posTask);
            // Command 0 marks a label, which is never hit. A disabled task is still returned, so
            // callers that act on the result have to look at m_bEnabled themselves.
            if (pTask->m_bVisible && pTask->m_rect.PtInRect(pt) && pTask->m_uiCommandID != 0)
                return pTask;
        }
    }
    return nullptr;
}

CZaraTasksPaneGroupItem* CZaraTasksPane::GroupCaptionFromPoint(CPoint pt) const
{
    // When groups cannot collapse, captions are no mouse target at all: they do not turn hot, take
    // a press or get the focus from a click.
    if (!m_bCanCollapse || !m_rectTasks.PtInRect(pt))
        return nullptr;
    const CZaraTasksPanePage* pActive = FindPage(GetActivePage());
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr;) {
        CZaraTasksPaneGroupItem* pGroup = m_lstTaskGroups.GetNext(pos);
        if (pGroup->m_pPage == pActive && pGroup->m_rectCaption.PtInRect(pt))
            return pGroup;
    }
    return nullptr;
}

// ---- mouse

void CZaraTasksPane::RedrawTask(CZaraTasksPaneTaskItem* pTask, UINT nFlags)
{
    // NULL is accepted here and in RedrawGroupCaption, so callers can pass on an old hot or
    // pressed item without testing it first.
    if (pTask != nullptr)
        RedrawWindow(pTask->m_rect, nullptr, nFlags);
}

void CZaraTasksPane::RedrawGroupCaption(CZaraTasksPaneGroupItem* pGroup, UINT nFlags)
{
    if (pGroup != nullptr)
        RedrawWindow(pGroup->m_rectCaption, nullptr, nFlags);
}

BOOL CZaraTasksPane::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const CZaraTasksPaneTaskItem* pTask = TaskFromPoint(point);
    // The hand also shows while a pressed enabled task or a pressed caption is remembered, even
    // when the pointer is no longer over it.
    if ((m_pClickedTask != nullptr && m_pClickedTask->m_bEnabled) || (pTask != nullptr && pTask->m_bEnabled) ||
        (m_bCanCollapse && (m_pClickedGroupCaption != nullptr || GroupCaptionFromPoint(point) != nullptr))) {
        ::SetCursor(g_globalData.GetHandCursor());
        // TRUE ends the cursor handling; otherwise the default handling could put the arrow back.
        return TRUE;
    }
    return CZaraDockingControlBar::OnSetCursor(pWnd, nHitTest, message);
}

void CZaraTasksPane::OnMouseMove(UINT nFlags, CPoint point)
{
    CZaraDockingControlBar::OnMouseMove(nFlags, point);
    // The scroll buttons lie over the tasks and come first; when they take the move, the hot task
    // and caption stay as they are.
    if (TrackScrollButtons(point))
        return;
    CZaraTasksPaneGroupItem* pGroup = GroupCaptionFromPoint(point);
    CZaraTasksPaneTaskItem* pTask = TaskFromPoint(point);
    // Nothing has changed under the pointer, so repaints and repeated prompts to the owner are
    // skipped on small moves.
    if (pGroup == m_pHotGroupCaption && pTask == m_pHotTask)
        return;
    CWnd* pOwner = GetOwner();
    // The pointer has left every task and caption. The pane sees this even outside its window,
    // because it holds the mouse capture from the moment an item turns hot.
    if (pGroup == nullptr && pTask == nullptr) {
        BOOL bRedrawn = FALSE;
        if (m_pHotGroupCaption != nullptr) {
            CZaraTasksPaneGroupItem* pOld = m_pHotGroupCaption;
            // The field is cleared before the redraw because OnDrawTasks compares against it; the
            // other order could paint the caption hot once more.
            m_pHotGroupCaption = nullptr;
            RedrawGroupCaption(pOld, kTasksRedraw);
            // With a press pending the capture is kept, so that the release still reaches
            // OnLButtonUp wherever the pointer is.
            if (m_pClickedGroupCaption == nullptr)
                ::ReleaseCapture();
            bRedrawn = TRUE;
        }
        if (m_pHotTask != nullptr) {
            CZaraTasksPaneTaskItem* pOld = m_pHotTask;
            m_pHotTask = nullptr;
            // RDW_UPDATENOW paints inside this call, so m_pHotTask has to be NULL already.
            RedrawTask(pOld, kTasksRedraw | RDW_UPDATENOW);
            if (m_pClickedTask == nullptr)
                ::ReleaseCapture();
            bRedrawn = TRUE;
        }
        // The owner's prompt handler and the application's highlight
        // handlers may close the pane.
        CZaraAliveCheck alive(this);
        if (pOwner != nullptr)
            pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        if (bRedrawn && alive.IsAlive())
            UpdateWindow();
        return;
    }
    if (pTask != nullptr && pGroup == nullptr) {
        // A disabled task does not turn hot; the owner just gets its idle prompt.
        if (!pTask->m_bEnabled) {
            if (pOwner != nullptr)
                pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
            return;
        }
        if (m_pHotTask == nullptr) {
            // A capture already in force stops a new highlight from starting, so a drag or another
            // window tracking the mouse keeps its input.
            if (::GetCapture() != nullptr)
                return;
            SetCapture();
        } else {
            CZaraTasksPaneTaskItem* pOld = m_pHotTask;
            m_pHotTask = nullptr;
            RedrawTask(pOld, kTasksRedraw);
        }
        // Only one item is hot at a time, so a caption gives way before the task is recorded.
        if (m_pHotGroupCaption != nullptr) {
            CZaraTasksPaneGroupItem* pOld = m_pHotGroupCaption;
            m_pHotGroupCaption = nullptr;
            RedrawGroupCaption(pOld, kTasksRedraw);
        }
        m_pHotTask = pTask;
        RedrawTask(pTask, kTasksRedraw);
        // Both the prompt and the highlight handler can end in application code that destroys the
        // pane. The check is made after each, before any member or pTask is used again.
        CZaraAliveCheck alive(this);
        if (pTask->m_uiCommandID != 0)
            ShowCommandPrompt(pTask->m_uiCommandID);
        if (alive.IsGone())
            return;
        OnTaskHighlighted(pTask);
        if (alive.IsAlive())
            UpdateWindow();
        return;
    }
    // A caption is what remains here, and it also wins where a caption and a task overlap. The
    // steps are those for a task, without a prompt to the owner.
    if (m_pHotGroupCaption == nullptr) {
        if (::GetCapture() != nullptr)
            return;
        SetCapture();
    } else {
        CZaraTasksPaneGroupItem* pOld = m_pHotGroupCaption;
        m_pHotGroupCaption = nullptr;
        RedrawGroupCaption(pOld, kTasksRedraw);
    }
    if (m_pHotTask != nullptr) {
        CZaraTasksPaneTaskItem* pOld = m_pHotTask;
        m_pHotTask = nullptr;
        RedrawTask(pOld, kTasksRedraw);
    }
    m_pHotGroupCaption = pGroup;
    RedrawGroupCaption(pGroup, kTasksRedraw);
    // The highlight handler is virtual and may close the pane, so the window is updated only if
    // the pane is still there.
    CZaraAliveCheck alive(this);
    OnGroupHighlighted(pGroup);
    if (alive.IsAlive())
        UpdateWindow();
}

void CZaraTasksPane::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The press only records its targets; OnLButtonUp acts when the release lands on the same
    // item. Both are recorded before the early returns below, so a press on the toolbar clears old
    // targets as well.
    m_pClickedGroupCaption = GroupCaptionFromPoint(point);
    m_pClickedTask = TaskFromPoint(point);
    if (m_pClickedTask != nullptr && g_globalData.m_bEnableAccessibility)
        g_globalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, kTasksAccHotItem);
    CRect rectClient;
    GetClientRect(rectClient);
    // Presses outside the client area or on the toolbar belong to the docking bar, which may start
    // a drag from them, and leave the task focus alone.
    if (!rectClient.PtInRect(point) || m_rectToolbar.PtInRect(point)) {
        CZaraDockingControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    SetFocus();
    // A toolbox takes the window focus but keeps no focused task or caption, just as SetFocusItem
    // refuses one.
    if (IsToolBox())
        return;
    // A press on empty space sends the focus to the first item of the page instead of leaving it
    // on the old one.
    if (m_pClickedTask == nullptr && m_pClickedGroupCaption == nullptr)
        ResetFocus();
    else
        SetFocusItem(m_pClickedTask, m_pClickedGroupCaption);
}

void CZaraTasksPane::OnLButtonUp(UINT nFlags, CPoint point)
{
    CZaraDockingControlBar::OnLButtonUp(nFlags, point);
    // Without a hot or pressed item the capture is not the pane's to release.
    if (m_pHotTask == nullptr && m_pClickedTask == nullptr && m_pHotGroupCaption == nullptr &&
        m_pClickedGroupCaption == nullptr)
        return;
    ::ReleaseCapture();
    CZaraTasksPaneGroupItem* pHotGroup = m_pHotGroupCaption;
    // A click needs the same caption to be hot, pressed and still under the pointer: a press on
    // one caption and a release on another toggles neither.
    const BOOL bCaptionClick = pHotGroup != nullptr && GroupCaptionFromPoint(point) == pHotGroup &&
                               pHotGroup == m_pClickedGroupCaption;
    m_pClickedGroupCaption = nullptr;
    if (bCaptionClick) {
        // The hot caption is dropped before the toggle moves the groups. The mouse message sent
        // afterwards then finds whatever now lies under the unmoved pointer.
        m_pHotGroupCaption = nullptr;
        ToggleGroup(pHotGroup, FALSE);
        SendMessage(WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y));
        return;
    }
    RedrawGroupCaption(pHotGroup, kTasksRedraw | RDW_UPDATENOW);
    CZaraTasksPaneTaskItem* pHotTask = m_pHotTask;
    // The same three-way test as for a caption, so dragging off a task before the release cancels
    // the click.
    const BOOL bTaskClick =
        pHotTask != nullptr && TaskFromPoint(point) == pHotTask && pHotTask == m_pClickedTask;
    // When the press has ended off the task, there may be no hot task left, so the pressed one is
    // repainted instead.
    CZaraTasksPaneTaskItem* pRedraw = pHotTask != nullptr ? pHotTask : m_pClickedTask;
    m_pHotTask = nullptr;
    m_pClickedTask = nullptr;
    RedrawTask(pRedraw, kTasksRedraw | RDW_UPDATENOW);
    // The click comes last, with the hot and pressed tasks cleared and repainted, because the
    // owner's command handler may destroy the pane. Nothing after it may use a member.
    if (bTaskClick)
        ClickTask(pHotTask);
}

void CZaraTasksPane::OnCancelMode()
{
    CZaraDockingControlBar::OnCancelMode();
    // A cancelled mode drops the highlight and the pending press without a click. The fields are
    // cleared before the repaint, which paints at once and would otherwise still show the task
    // hot.
    if (m_pHotTask != nullptr || m_pClickedTask != nullptr) {
        CZaraTasksPaneTaskItem* pTask = m_pHotTask != nullptr ? m_pHotTask : m_pClickedTask;
        m_pHotTask = m_pClickedTask = nullptr;
        RedrawTask(pTask, kTasksRedraw | RDW_UPDATENOW);
        ::ReleaseCapture();
    }
    if (m_pHotGroupCaption != nullptr || m_pClickedGroupCaption != nullptr) {
        CZaraTasksPaneGroupItem* pGroup = m_pHotGroupCaption != nullptr ? m_pHotGroupCaption : m_pClickedGroupCaption;
        m_pHotGroupCaption = m_pClickedGroupCaption = nullptr;
        RedrawGroupCaption(pGroup, kTasksRedraw | RDW_UPDATENOW);
        ::ReleaseCapture();
    }
    m_pClickedTask = nullptr;
    m_pClickedGroupCaption = nullptr;
}

// ---- keyboard and focus

BOOL CZaraTasksPane::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDBLCLK) {
        int nGroup = -1;
        int nTask = -1;
        // A double click in a hosted window is that window's own business and takes the normal
        // path.
        if (FindWindowTask(pMsg->hwnd, nGroup, nTask))
            return CZaraDockingControlBar::PreTranslateMessage(pMsg);
        CRect rectClient;
        GetClientRect(rectClient);
        // The toolbox frame counts as outside, matching the one pixel that DoPaint takes off for
        // it.
        if (IsToolBox() && !IsTabbed())
            rectClient.DeflateRect(1, 1);
        // The casts keep the sign of the coordinates: a low word of 0xFFFB is -5, not 65531, so a
        // point left of the window is not taken for one far to the right.
        const CPoint pt(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
        // A double click inside is swallowed here, so the docking bar does not get to act on it.
        if (rectClient.PtInRect(pt))
            return TRUE;
        return CZaraDockingControlBar::PreTranslateMessage(pMsg);
    }
    if (pMsg->message == WM_KEYDOWN) {
        int nGroup = -1;
        int nTask = -1;
        // Keys typed in a hosted window stay with it, so arrows still move the caret in an edit
        // box. Tab is the exception, as it would otherwise never leave that window.
        if (pMsg->wParam == VK_TAB || !FindWindowTask(pMsg->hwnd, nGroup, nTask)) {
            // An open popup menu gets the key first; otherwise the arrows would move the task
            // focus behind it.
            if (CZaraPopupMenu::GetActive() != nullptr && CZaraDockingControlBar::PreTranslateMessage(pMsg))
                return TRUE;
            if (ProcessNavigationKey(static_cast<UINT>(pMsg->wParam)))
                return TRUE;
        }
    }
    return CZaraDockingControlBar::PreTranslateMessage(pMsg);
}

BOOL CZaraTasksPane::ProcessNavigationKey(UINT nChar)
{
    // A negative state means the key is down, since the high bit is the sign bit. Combinations
    // with Control are left to others, such as accelerators.
    if (s_pfnKeyState(VK_CONTROL) < 0)
        return FALSE;
    switch (nChar) {
    case VK_TAB:
        if (s_pfnKeyState(VK_SHIFT) < 0)
            FocusPrevious();
        else
            FocusNext();
        return TRUE;
    case VK_RETURN:
        // With nothing focused this gives FALSE, and Return goes on to the normal handling.
        return ActivateFocused();
    case VK_LEFT:
    case VK_SUBTRACT:
        // Left and minus only close an open group and right and plus only open a closed one, so a
        // repeated key does not flip it back. Just a focused caption counts: on a task
        // m_pFocusedGroup is NULL and the key goes on. The TRUE asks for no animation.
        if (m_pFocusedGroup != nullptr && !m_pFocusedGroup->m_bIsCollapsed) {
            ToggleGroup(m_pFocusedGroup, TRUE);
            return TRUE;
        }
        return FALSE;
    case VK_UP:
        FocusPrevious();
        return TRUE;
    case VK_RIGHT:
    case VK_ADD:
        if (m_pFocusedGroup != nullptr && m_pFocusedGroup->m_bIsCollapsed) {
            ToggleGroup(m_pFocusedGroup, TRUE);
            return TRUE;
        }
        return FALSE;
    case VK_DOWN:
        FocusNext();
        return TRUE;
    default:
        return FALSE;
    }
}

CZaraTasksPaneTaskItem* CZaraTasksPane::NextFocusTask(CZaraTasksPaneGroupItem* pGroup,
                                                      CZaraTasksPaneTaskItem* pAfter, BOOL bForward) const
{
    if (pGroup == nullptr || pGroup->m_bIsCollapsed)
        return nullptr;
    // Without a pAfter the search is already past its start, so the first task that can take the
    // focus is returned.
    BOOL bFound = pAfter == nullptr;
    POSITION pos = bForward ? pGroup->m_lstTasks.GetHeadPosition() : pGroup->m_lstTasks.GetTailPosition();
    while (pos != nullptr) {
        CZaraTasksPaneTaskItem* pTask =
            bForward ? pGroup->m_lstTasks.GetNext(pos) : pGroup->m_lstTasks.GetPrev(pos);
        // Tasks that cannot take the focus are skipped before the compare. In a group of A, a
        // separator, a disabled B and C, the task after A is C and the one before C is A. If
        // pAfter itself has since been disabled it is not found, and the result is NULL as at the
        // group's end.
        if (!pTask->m_bEnabled || pTask->m_bIsSeparator)
            continue;
        if (bFound)
            return pTask;
        if (pTask == pAfter)
            bFound = TRUE;
    }
    return nullptr;
}

CZaraTasksPaneGroupItem* CZaraTasksPane::NextGroup(CZaraTasksPaneGroupItem* pGroup, BOOL bForward) const
{
    const CZaraTasksPanePage* pActive = FindPage(GetActivePage());
    // The search works as in NextFocusTask: NULL starts at the first or last group of the active
    // page, and NULL comes back past the end. Collapsed groups are included, because their
    // captions can take the focus.
    BOOL bFound = pGroup == nullptr;
    POSITION pos = bForward ? m_lstTaskGroups.GetHeadPosition() : m_lstTaskGroups.GetTailPosition();
    while (pos != nullptr) {
        CZaraTasksPaneGroupItem* pCur = bForward ? m_lstTaskGroups.GetNext(pos) : m_lstTaskGroups.GetPrev(pos);
        if (pCur->m_pPage != pActive)
            continue;
        if (bFound)
            return pCur;
        if (pCur == pGroup)
            bFound = TRUE;
    }
    return nullptr;
}

void CZaraTasksPane::FocusNext()
{
    // The focus visits a caption and then its tasks. With a group "Edit" of Cut and Copy and then
    // a nameless group of Help, the order is Edit, Cut, Copy, Help.
    CZaraTasksPaneTaskItem* pNext = nullptr;
    CZaraTasksPaneGroupItem* pGroup = nullptr;
    if (m_pFocusedTask != nullptr) {
        pGroup = m_pFocusedTask->m_pGroup;
        pNext = NextFocusTask(pGroup, m_pFocusedTask, TRUE);
    } else if (m_pFocusedGroup != nullptr) {
        pGroup = m_pFocusedGroup;
        pNext = NextFocusTask(pGroup, nullptr, TRUE);
    }
    while (pNext == nullptr) {
        pGroup = NextGroup(pGroup, TRUE);
        if (pGroup == nullptr)
            break;
        // A named group stops the search with pNext still NULL, which puts the focus on its
        // caption. A nameless one is entered directly, and passed over when it has no task to
        // offer.
        if (!pGroup->m_strName.IsEmpty())
            break;
        if (!pGroup->m_bIsCollapsed)
            pNext = NextFocusTask(pGroup, nullptr, TRUE);
    }
    // Past the last group both are NULL. SetFocusItem then keeps the current item, so the focus
    // stops at the end and does not wrap round.
    SetFocusItem(pNext, pGroup);
}

void CZaraTasksPane::FocusPrevious()
{
    CZaraTasksPaneGroupItem* pGroup = nullptr;
    CZaraTasksPaneTaskItem* pCur = nullptr;
    if (m_pFocusedTask != nullptr) {
        pGroup = m_pFocusedTask->m_pGroup;
        pCur = m_pFocusedTask;
    } else if (m_pFocusedGroup != nullptr) {
        pGroup = m_pFocusedGroup;
    }
    for (;;) {
        // A NULL pCur means that nothing is left above in this group, or that the focus was on its
        // caption, so the search steps back a group. With no focus at all NextGroup starts from
        // the last one.
        if (pCur == nullptr)
            pGroup = NextGroup(pGroup, FALSE);
        if (pGroup == nullptr)
            break;
        // Going back, a group offers its last task first. Without one, a named group still stops
        // the loop and its caption is taken.
        pCur = pGroup->m_bIsCollapsed ? nullptr : NextFocusTask(pGroup, pCur, FALSE);
        if (!pGroup->m_strName.IsEmpty() || pCur != nullptr)
            break;
    }
    // Going back from the topmost caption leads into the header window, if there is one. The
    // focused group is cleared first, so the repaint draws no focus on the caption that was left.
    if (!IsToolBox() && m_hwndHeader != nullptr && m_pFocusedTask == nullptr && pGroup == nullptr &&
        m_pFocusedGroup != nullptr) {
        m_pFocusedGroup = nullptr;
        ::SetFocus(m_hwndHeader);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        NotifyItemFocus(FALSE);
        return;
    }
    SetFocusItem(pCur, pGroup);
}

void CZaraTasksPane::ResetFocus()
{
    // The fields are cleared directly because FocusNext searches from them, and SetFocusItem would
    // ignore two NULLs. On a page with nothing to focus, or in a toolbox, they stay NULL.
    m_pFocusedTask = nullptr;
    m_pFocusedGroup = nullptr;
    FocusNext();
}

BOOL CZaraTasksPane::ActivateFocused()
{
    if (m_pFocusedTask != nullptr) {
        // The click may destroy the pane, so the result is a constant and the callers return at
        // once without using a member.
        ClickTask(m_pFocusedTask);
        return TRUE;
    }
    if (m_pFocusedGroup != nullptr) {
        ToggleGroup(m_pFocusedGroup, TRUE);
        return TRUE;
    }
    return FALSE;
}

void CZaraTasksPane::SetFocusItem(CZaraTasksPaneTaskItem* pTask, CZaraTasksPaneGroupItem* pGroup)
{
    // An unchanged item returns early, which avoids a needless layout, repaint and accessibility
    // event.
    if (IsToolBox() || (pTask == m_pFocusedTask && pGroup == m_pFocusedGroup))
        return;
    // At most one of the two fields is set, and the task wins when both are passed. With two NULLs
    // neither changes, but the steps below still bring the old item back into view.
    if (pTask != nullptr) {
        m_pFocusedTask = pTask;
        m_pFocusedGroup = nullptr;
    } else if (pGroup != nullptr) {
        m_pFocusedGroup = pGroup;
        m_pFocusedTask = nullptr;
    }
    EnsureFocusVisible();
    HWND hwndFocus = ::GetFocus();
    // The window focus moves only when it is already in the pane or one of its children, so a
    // change of item made by code does not take it from another window.
    if (hwndFocus != nullptr && (hwndFocus == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), hwndFocus))) {
        HWND hwndPrev = nullptr;
        if (m_pFocusedTask != nullptr && m_pFocusedTask->m_hwndTask != nullptr &&
            ::IsChild(GetSafeHwnd(), m_pFocusedTask->m_hwndTask))
            hwndPrev = ::SetFocus(m_pFocusedTask->m_hwndTask);
        // NULL means that there was no hosted window to go to or that the move failed; the pane
        // then takes the focus itself. This also brings it back out of a hosted window when the
        // next item is a plain task.
        if (hwndPrev == nullptr)
            SetFocus();
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    if (m_pFocusedTask != nullptr || m_pFocusedGroup != nullptr)
        NotifyItemFocus(FALSE);
}

void CZaraTasksPane::EnsureFocusVisible()
{
    const int R = m_nRowHeight;
    // A row height of 0 means the layout has not measured one yet, and the divisions below would
    // fail.
    if ((m_pFocusedTask == nullptr && m_pFocusedGroup == nullptr) || R == 0)
        return;
    int nTop = 0;
    int nBottom = 0;
    if (m_pFocusedTask != nullptr) {
        nTop = m_pFocusedTask->m_rect.top;
        nBottom = m_pFocusedTask->m_rect.bottom;
        // For a hosted window that reaches an edge of the area the full m_nWindowHeight is used,
        // counted from the edge that lies there, so the scroll makes room for the whole window.
        if (m_pFocusedTask->m_hwndTask != nullptr) {
            if (nTop < m_rectTasks.top + 1)
                nBottom = nTop + m_pFocusedTask->m_nWindowHeight;
            else if (nBottom > m_rectTasks.bottom)
                nTop = nBottom - m_pFocusedTask->m_nWindowHeight;
        }
    } else {
        nTop = m_pFocusedGroup->m_rectCaption.top;
        nBottom = m_pFocusedGroup->m_rectCaption.bottom;
    }
    const int T = m_rectTasks.top;
    const int B = m_rectTasks.bottom;
    // Too low: scroll down by whole rows, rounded up. With a bottom of 230, an area ending at 200
    // and 16 pixels a row, n is (30 - 1 + 16) / 16 = 2.
    if (nBottom > B && nTop > T) {
        int n = (nBottom - B - 1 + R) / R;
        // If that would push the item's top above the area, as with an item taller than the area,
        // the count is worked out from the top instead.
        if (nTop - n * R < T)
            n = (nTop - T - 1 + R - nTop % R) / R;
        // The offset counts rows, not pixels.
        m_nVertScrollOffset += n;
    } else if (nTop < T && nBottom < B) {
        // Too high: the same rounding upwards. With an area from 20 and an item top of -5, n is
        // (25 - 1 + 16) / 16 = 2. The offset stops at 0.
        int n = (T - nTop - 1 + R) / R;
        if (B < n * R + nBottom)
            n = (T - nTop + R - 1 + nTop % R) / R;
        m_nVertScrollOffset = std::max(m_nVertScrollOffset - n, 0);
    }
    // The item rectangles follow the new offset only after another layout, and it runs even when
    // no scroll was needed.
    UpdateLayout(TRUE, TRUE);
}

void CZaraTasksPane::RedrawFocused()
{
    // Focus messages and callers can arrive when there is no window, and then there is nothing to
    // repaint.
    if (GetSafeHwnd() == nullptr)
        return;
    if (m_pFocusedGroup != nullptr)
        RedrawWindow(m_pFocusedGroup->m_rectCaption, nullptr, kTasksRedraw);
    if (m_pFocusedTask != nullptr)
        RedrawWindow(m_pFocusedTask->m_rect, nullptr, kTasksRedraw);
    if (m_pFocusedGroup != nullptr || m_pFocusedTask != nullptr)
        UpdateWindow();
}

void CZaraTasksPane::OnSetFocus(CWnd* pOldWnd)
{
    CZaraDockingControlBar::OnSetFocus(pOldWnd);
    RedrawFocused();
}

void CZaraTasksPane::OnKillFocus(CWnd* pNewWnd)
{
    // The message goes straight to the default window procedure and not through the docking bar's
    // handler. Default takes the parameters of the current message, so pNewWnd is not needed.
    Default();
    (void)pNewWnd;
    RedrawFocused();
}

// ---- accessibility

void CZaraTasksPane::OnTaskHighlighted(CZaraTasksPaneTaskItem* pTask)
{
    if (pTask != nullptr && g_globalData.m_bEnableAccessibility) {
        // The mouse takes over from the keyboard. The flag has to be cleared first, or
        // NotifyItemFocus would hold back the event.
        m_bAccKeyboardMode = FALSE;
        NotifyItemFocus(TRUE);
    }
}

void CZaraTasksPane::OnGroupHighlighted(CZaraTasksPaneGroupItem* pGroup)
{
    if (pGroup != nullptr && g_globalData.m_bEnableAccessibility) {
        // Cleared before the call for the same reason as in OnTaskHighlighted.
        m_bAccKeyboardMode = FALSE;
        NotifyItemFocus(TRUE);
    }
}

void CZaraTasksPane::NotifyItemFocus(BOOL bMouse)
{
    if (!g_globalData.m_bEnableAccessibility)
        return;
    // A keyboard move switches to keyboard mode, and mouse events are then held back until a
    // highlight ends it. A pointer merely resting on the pane thus does not draw a screen reader
    // away from the focused item.
    if (!bMouse) {
        m_bAccKeyboardMode = TRUE;
        g_globalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, kTasksAccFocusItem);
    } else if (!m_bAccKeyboardMode) {
        g_globalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, kTasksAccHotItem);
    }
}

int CZaraTasksPane::GetAccGroupCount()
{
    return GetPageGroupCount(FindPage(GetActivePage()));
}

CZaraTasksPaneGroupItem* CZaraTasksPane::GetAccGroup(int nChildId)
{
    const CZaraTasksPanePage* pActive = FindPage(GetActivePage());
    // Ids here count groups only, after the toolbar: with the toolbar shown the groups are 2, 3,
    // 4, without it 1, 2, 3.
    int nId = m_nAccChildrenBeforeGroups + 1;
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr;) {
        CZaraTasksPaneGroupItem* pGroup = m_lstTaskGroups.GetNext(pos);
        if (pGroup->m_pPage != pActive)
            continue;
        if (nId++ == nChildId)
            return pGroup;
    }
    return nullptr;
}

int CZaraTasksPane::GetAccChildIndex(CZaraBaseAccessibleObject* pItem)
{
    const CZaraTasksPanePage* pActive = FindPage(GetActivePage());
    int nIndex = m_nAccChildrenBeforeGroups + 1;
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr;) {
        CZaraTasksPaneGroupItem* pGroup = m_lstTaskGroups.GetNext(pos);
        if (pGroup->m_pPage != pActive)
            continue;
        // Unlike GetAccGroup, this count goes on over the tasks of each group. With the toolbar
        // shown and four tasks in the first group, the first group is 3 and the second is 3 + 4 +
        // 1 = 8.
        nIndex++;
        if (pGroup == pItem)
            return nIndex;
        nIndex += static_cast<int>(pGroup->m_lstTasks.GetCount());
    }
    return -1;
}

HRESULT CZaraTasksPane::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    // A success always writes the count: a hidden pane shows no children.
    *pcountChildren = 0;
    if (IsVisible()) {
        // The stored count is refreshed here, and the other accessibility methods read it to
        // number the groups. They work with the state of the last call made while the pane was
        // visible.
        m_nAccChildrenBeforeGroups =
            m_pWndToolBar->GetSafeHwnd() != nullptr && m_pWndToolBar->IsWindowVisible() ? 1 : 0;
        *pcountChildren = GetAccGroupCount() + m_nAccChildrenBeforeGroups;
    }
    return S_OK;
}

void CZaraTasksPane::NotifyTaskFocus(int nGroup, int nTask)
{
    // The event names the pane itself, not the task; the task only has to exist. Group -1 stands
    // for none and is dropped before the lookup.
    if (g_globalData.m_bEnableAccessibility && nGroup != -1 && GetTask(nGroup, nTask) != nullptr)
        g_globalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
}

IAccessible* CZaraTasksPane::GetStdAccessibleObject()
{
    // The caller gets a reference of its own and has to release it; without a standard object the
    // result is NULL.
    if (m_pStdObject != nullptr)
        m_pStdObject->AddRef();
    return m_pStdObject;
}

// The toolbar's own object, or the pane's dispatch for a group.
HRESULT CZaraTasksPane::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr || varChild.vt != VT_I4)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    const BOOL bToolbar = m_pWndToolBar->GetSafeHwnd() != nullptr && m_pWndToolBar->IsWindowVisible();
    // With the toolbar shown the stored count is 1, so child 1 is the toolbar and the groups start
    // at 2. IAccessible derives from IDispatch, so the pointer returned can be used as either.
    if (bToolbar && varChild.lVal == m_nAccChildrenBeforeGroups)
        return ::AccessibleObjectFromWindow(m_pWndToolBar->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT),
                                            IID_IAccessible, reinterpret_cast<void**>(ppdispChild));
    if (varChild.lVal > m_nAccChildrenBeforeGroups && GetAccGroup(varChild.lVal) != nullptr) {
        *ppdispChild = GetIDispatch(TRUE);
        // GetIDispatch(TRUE) adds a reference for the caller.
        return *ppdispChild != nullptr ? S_OK : S_FALSE;
    }
    return S_FALSE;
}

HRESULT CZaraTasksPane::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    CPoint point(xLeft, yTop);
    ScreenToClient(&point);
    // The toolbar is asked before the groups, and its window rectangle is brought into client
    // coordinates to compare with the converted point.
    if (m_pWndToolBar->GetSafeHwnd() != nullptr && m_pWndToolBar->IsWindowVisible()) {
        CRect rectToolbar;
        m_pWndToolBar->GetWindowRect(rectToolbar);
        ScreenToClient(rectToolbar);
        if (rectToolbar.PtInRect(point)) {
            pvarChild->vt = VT_DISPATCH;
            // Cleared before the call, so that a failure cannot leave a stray pointer for the
            // caller to release.
            pvarChild->pdispVal = nullptr;
            const HRESULT hr = ::AccessibleObjectFromWindow(m_pWndToolBar->GetSafeHwnd(),
                                                            static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                            reinterpret_cast<void**>(&pvarChild->pdispVal));
            return SUCCEEDED(hr) && pvarChild->pdispVal != nullptr ? S_OK : S_FALSE;
        }
    }
    const CZaraTasksPanePage* pActive = FindPage(GetActivePage());
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr;) {
        const CZaraTasksPaneGroupItem* pGroup = m_lstTaskGroups.GetNext(pos);
        if (pGroup->m_pPage != pActive)
            continue;
        CRect rectGroup;
        // An empty rectangle does not count in the union, so a nameless group is hit by its tasks
        // alone and a group with only a caption by that caption.
        rectGroup.UnionRect(pGroup->m_rectCaption, pGroup->m_rect);
        if (rectGroup.PtInRect(point)) {
            pvarChild->vt = VT_DISPATCH;
            pvarChild->pdispVal = GetIDispatch(TRUE);
            return pvarChild->pdispVal != nullptr ? S_OK : S_FALSE;
        }
    }
    // No child was hit, so the answer is the pane itself.
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}

HRESULT CZaraTasksPane::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    // All four pointers are checked before any is written, and an S_FALSE below leaves the
    // caller's values untouched.
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    CRect rect;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        GetWindowRect(rect);
    } else if (varChild.vt == VT_I4 && m_pWndToolBar->GetSafeHwnd() != nullptr &&
               m_pWndToolBar->IsWindowVisible() && varChild.lVal == m_nAccChildrenBeforeGroups + 1) {
        m_pWndToolBar->GetWindowRect(rect);
    } else if (varChild.vt != VT_I4 || varChild.lVal < m_nAccChildrenBeforeGroups + 1 || m_iActivePage < 0) {
        return S_FALSE;
    } else {
        // A group: its caption and tasks together, in screen coordinates.
        // Its number is the one GetAccChildIndex gives, which counts the
        // tasks of the groups before it.
        const CZaraTasksPanePage* pActive = FindPage(GetActivePage());
        CZaraTasksPaneGroupItem* pGroup = nullptr;
        for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr && pGroup == nullptr;) {
            CZaraTasksPaneGroupItem* pCandidate = m_lstTaskGroups.GetNext(pos);
            if (pCandidate->m_pPage == pActive && GetAccChildIndex(pCandidate) == varChild.lVal)
                pGroup = pCandidate;
        }
        // A number that falls on a task, or past the last group, matches no group.
        if (pGroup == nullptr)
            return S_FALSE;
        rect.UnionRect(pGroup->m_rectCaption, pGroup->m_rect);
        ClientToScreen(rect);
    }
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

BOOL CZaraTasksPane::SetAccessibleData(long lVal)
{
    CZaraBaseAccessibleObject* pGroupItem = nullptr;
    CZaraBaseAccessibleObject* pTaskItem = nullptr;
    // In keyboard mode a request for the hot item leaves m_AccData as it was, so the data of the
    // focused item survives mouse events.
    if (lVal == kTasksAccHotItem) {
        if (m_bAccKeyboardMode)
            return TRUE;
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        pGroupItem = GroupCaptionFromPoint(point);
        pTaskItem = TaskFromPoint(point);
    } else if (lVal == kTasksAccFocusItem) {
        // At most one of the two fields is set; with neither, both pointers stay NULL and the page
        // answers below.
        if (m_pFocusedTask != nullptr)
            pTaskItem = m_pFocusedTask;
        else
            pGroupItem = m_pFocusedGroup;
    } else {
        return TRUE;
    }
    // With no item to describe, the active page fills in the data, and its location is the tasks
    // area in screen coordinates.
    if (pGroupItem == nullptr && pTaskItem == nullptr) {
        if (CZaraTasksPanePage* pPage = FindPage(GetActivePage()))
            pPage->GetAccessibilityData(this, m_AccData);
        CRect rect = m_rectTasks;
        ClientToScreen(rect);
        m_AccData.m_rectLocation = rect;
        return TRUE;
    }
    // The old item's data goes first, so that nothing of it shows through in fields the new item
    // does not fill.
    m_AccData.Clear();
    if (pGroupItem != nullptr)
        pGroupItem->GetAccessibilityData(this, m_AccData);
    if (pTaskItem != nullptr)
        pTaskItem->GetAccessibilityData(this, m_AccData);
    // The state bits are added after the item has filled in its data, so they join its own state
    // and are not overwritten by it.
    m_AccData.m_dwState |= STATE_SYSTEM_FOCUSED;
    if (lVal == kTasksAccHotItem)
        m_AccData.m_dwState |= STATE_SYSTEM_HOTTRACKED;
    return TRUE;
}
