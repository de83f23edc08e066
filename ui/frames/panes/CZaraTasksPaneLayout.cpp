// The tasks pane's layout: header, navigation toolbar, tasks area with the
// active page's groups and tasks, hosted windows, the scroll bar or the
// scroll buttons; scrolling by rows and the group collapse animation.

#include "CZaraTasksPane.h"

#include <algorithm>
#include <cmath>

#include "CZaraGestureConfig.h"
#include "CZaraGestureManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPopupMenu.h"
#include "CZaraTaskPaneMiniFrameWnd.h"
#include "CZaraTasksPaneGroupItem.h"
#include "CZaraTasksPanePage.h"
#include "CZaraTasksPaneTaskItem.h"
#include "CZaraTasksPaneToolBar.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"

namespace {

// Shared by TrackScrollButtons, which starts the timer, and OnTimer, which scrolls one row per
// tick and kills it. At 80 ms a held scroll button moves about 12 rows a second.
const UINT_PTR kTasksScrollTimer = 5;
const UINT kTasksScrollInterval = 80;

}  // namespace

// nMetric is a 1-based index into the table below, so the order of the rows is part of the
// contract with the callers: LayoutTasks asks by number. Anything outside 1 to 11 gives 0.
int CZaraTasksPane::GetMetric(int nMetric) const
{
    const CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    struct Pair {
        int nOwn;
        int nLook;
    };
    const Pair pairs[] = {{m_nVertMargin, pLook->m_nTasksPaneVertMargin},
                          {m_nHorzMargin, pLook->m_nTasksPaneHorzMargin},
                          {m_nGroupVertOffset, pLook->m_nTasksGroupVertOffset},
                          {m_nGroupCaptionHeight, pLook->m_nTasksGroupCaptionHeight},
                          {m_nGroupCaptionHorzOffset, pLook->m_nTasksGroupCaptionHorzOffset},
                          {m_nGroupCaptionVertOffset, pLook->m_nTasksGroupCaptionVertOffset},
                          {m_nTasksIconHorzOffset, pLook->m_nTasksIconHorzOffset},
                          {m_nTasksIconVertOffset, pLook->m_nTasksIconVertOffset},
                          {m_nTasksHorzOffset, pLook->m_nTasksHorzOffset},
                          {m_nTasksIconTextGap, pLook->m_nTasksIconTextGap},
                          {m_nTasksVertOffset, pLook->m_nTasksSpacing}};
    if (nMetric < 1 || nMetric > 11)
        return 0;
    const Pair& pair = pairs[nMetric - 1];
    // Only -1 means "not set for this pane" and falls back to the visual manager's value. An own
    // value of 0 is a real setting and is returned as 0.
    return pair.nOwn != -1 ? pair.nOwn : pair.nLook;
}

// Measured from the live window on each call, so a header that was destroyed or never set simply
// takes no space in UpdateLayout.
int CZaraTasksPane::GetHeaderHeight() const
{
    if (m_hwndHeader == nullptr || !::IsWindow(m_hwndHeader))
        return 0;
    CRect rect;
    ::GetWindowRect(m_hwndHeader, rect);
    return rect.Height();
}

// True when the pane is a tab of a tabbed bar, or floats in a mini frame that is not of the tasks
// pane's own class. IsNavigationToolbarShown then shows the toolbar even if
// m_bUseNavigationToolbar is off.
BOOL CZaraTasksPane::IsInForeignFrame() const
{
    if (GetParentTabbedBar() != nullptr)
        return TRUE;
    CWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    return pMiniFrame != nullptr && !pMiniFrame->IsKindOf(RUNTIME_CLASS(CZaraTaskPaneMiniFrameWnd));
}

BOOL CZaraTasksPane::IsNavigationToolbarShown() const
{
    // With a single page there is nothing to navigate, so the toolbar stays away whatever the flag
    // or the frame says.
    return GetPagesCount() > 1 && (m_bUseNavigationToolbar || IsInForeignFrame());
}

// MFC's SetScrollInfo and SetScrollPos ask this override where SB_VERT lives. Returning the child
// control makes them drive it instead of a non-client scroll bar; null, for the horizontal bar or
// before the control exists, leaves them with the window's own bar.
CScrollBar* CZaraTasksPane::GetScrollBarCtrl(int nBar) const
{
    if (nBar == SB_HORZ || m_wndScrollVert.GetSafeHwnd() == nullptr)
        return nullptr;
    return const_cast<CZaraScrollBar*>(&m_wndScrollVert);
}

void CZaraTasksPane::RefreshLayout(BOOL bRedrawAll)
{
    if (GetSafeHwnd() != nullptr)
        UpdateLayout(TRUE, bRedrawAll);
}

// Carves the client area from the top down: header, toolbar, then the tasks area, which is
// narrowed for the scroll bar or shortened for the scroll buttons. UpdateScrollRange has to run in
// between, since only it knows whether scrolling is needed. bLayoutTasks asks for a final
// LayoutTasks pass and is cleared whenever a step has already made one for the final width;
// bRedrawAll repaints the whole pane instead of just the strips that moved.
void CZaraTasksPane::UpdateLayout(BOOL bLayoutTasks, BOOL bRedrawAll)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetClientRect(rect);

    const int nHeader = GetHeaderHeight();
    if (nHeader > 0) {
        ::SetWindowPos(m_hwndHeader, nullptr, rect.left, rect.top, rect.Width(), nHeader,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        rect.top += nHeader;
    }
    // Leaves a one pixel edge around the toolbar and tasks of a toolbox that is not tabbed.
    if (IsToolBox() && !IsTabbed())
        rect.DeflateRect(1, 1);

    // The old rectangles of the toolbar, and below of the scroll buttons, are kept to find out at
    // the end what has to be repaired on screen.
    const CRect rectToolbarOld = m_rectToolbar;
    if (m_pWndToolBar->GetSafeHwnd() != nullptr && IsNavigationToolbarShown()) {
        const int nToolbar = m_pWndToolBar->CalcFixedLayout(FALSE, TRUE).cy;
        m_rectToolbar.SetRect(rect.left, rect.top, rect.right, rect.top + nToolbar);
        rect.top += nToolbar;
        m_pWndToolBar->SetWindowPos(nullptr, m_rectToolbar.left, m_rectToolbar.top, m_rectToolbar.Width(),
                                    m_rectToolbar.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        m_pWndToolBar->ShowWindow(SW_SHOWNORMAL);
    } else {
        m_rectToolbar.SetRectEmpty();
        if (m_pWndToolBar->GetSafeHwnd() != nullptr)
            m_pWndToolBar->ShowWindow(SW_HIDE);
    }

    // With wrapping the heights depend on the width: the scroll bar's width
    // is given up front.
    m_rectTasks = rect;
    const int cxScroll = ::GetSystemMetrics(SM_CXHSCROLL);
    const BOOL bWrap = m_bWrapTasks || m_bWrapLabels;
    BOOL bKeep = TRUE;
    // If the last layout scrolled, assume this one will too and wrap at the narrower width before
    // measuring. If it did not, bKeep goes FALSE and the full width is measured first. Either
    // guess is put right below once the new range is known.
    if (!m_bUseScrollButtons && bWrap) {
        if (m_nVertScrollTotal < 1) {
            bKeep = FALSE;
        } else {
            m_rectTasks.right -= cxScroll;
            LayoutTasks(FALSE);
            bLayoutTasks = FALSE;
        }
    }
    // Measures the content against m_rectTasks as set so far and refreshes the total, page and
    // offset that the rest of this method relies on.
    UpdateScrollRange();
    if (m_wndScrollVert.GetSafeHwnd() != nullptr)
        m_wndScrollVert.EnableWindow(!m_bUseScrollButtons);

    if (!m_bUseScrollButtons && m_nVertScrollTotal > 0) {
        // Skipped when the width was already given up above, otherwise the scroll bar's width
        // would be taken off twice.
        if (!(bWrap && bKeep)) {
            m_rectTasks.right -= cxScroll;
            LayoutTasks(FALSE);
            bLayoutTasks = FALSE;
        }
        if (m_wndScrollVert.GetSafeHwnd() != nullptr)
            m_wndScrollVert.SetWindowPos(nullptr, m_rectTasks.right, m_rectTasks.top, cxScroll, m_rectTasks.Height(),
                                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
        // The guess was wrong: the content now fits, so the width goes back. With a 17 pixel bar,
        // an area of 200 was wrapped at 183, and is now laid out again at 200.
        if (!m_bUseScrollButtons && bWrap && bKeep) {
            m_rectTasks.right += cxScroll;
            LayoutTasks(FALSE);
            bLayoutTasks = FALSE;
        }
        if (m_wndScrollVert.GetSafeHwnd() != nullptr)
            m_wndScrollVert.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW);
    }

    const CRect rectUpOld = m_rectScrollUp;
    const CRect rectDnOld = m_rectScrollDn;
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();
    // Each button takes a strip only while there are rows to reach in its direction, so at either
    // end of the range its rectangle stays empty. TrackScrollButtons and OnTimer hit-test these
    // rectangles, and an empty one can never be hit.
    if (m_bUseScrollButtons) {
        if (m_nVertScrollOffset > 0) {
            m_rectScrollUp.SetRect(rect.left, rect.top + 1, rect.right, rect.top + 1 + m_iScrollBtnHeight);
            rect.top = m_rectScrollUp.bottom;
        }
        // With a total of 24 and a page of 14 the button shows up to offset 10 and disappears at
        // 11, the greatest offset that UpdateScrollRange allows.
        if (m_nVertScrollOffset <= m_nVertScrollTotal - m_nVertScrollPage && m_nVertScrollTotal >= 1) {
            m_rectScrollDn.SetRect(rect.left, rect.bottom - m_iScrollBtnHeight, rect.right, rect.bottom);
            rect.bottom -= m_iScrollBtnHeight + 1;
        }
        // The tasks area shrinks to what lies between the buttons only after the range was
        // computed, so the final LayoutTasks below must follow this line.
        m_rectTasks = rect;
    }
    if (bLayoutTasks)
        LayoutTasks(FALSE);

    if (bRedrawAll) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    // Without a full redraw, only strips that appeared, vanished or moved are invalidated, each at
    // both its old and its new place so that no stale pixels stay behind.
    BOOL bChanged = FALSE;
    const CRect pairs[][2] = {{rectToolbarOld, m_rectToolbar}, {rectUpOld, m_rectScrollUp}, {rectDnOld, m_rectScrollDn}};
    for (const auto& pair : pairs) {
        if (pair[0] == pair[1])
            continue;
        InvalidateRect(pair[0]);
        InvalidateRect(pair[1]);
        bChanged = TRUE;
    }
    if (bChanged)
        UpdateWindow();
}

// A row is as high as the bold font's line or a task image.
int CZaraTasksPane::CalcRowHeight(CDC* pDC) const
{
    CFont* pFontOld = pDC->SelectObject(const_cast<CFont*>(&m_fontBold));
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    // The caller goes on using this DC, so its font is put back before returning.
    pDC->SelectObject(pFontOld);
    return std::max(static_cast<int>(tm.tmHeight), static_cast<int>(m_sizeIcon.cy));
}

// Turns the content's height in pixels into a range in rows. Example: a height of 300, rows of 20
// and content of 500 give a page of 14, a total of 24 and a greatest offset of 24 - 14 + 1 = 11.
// At that offset 220 pixels are scrolled away and the 300 shown reach past the content's end.
// Without the scroll bar window nothing is changed.
void CZaraTasksPane::UpdateScrollRange()
{
    if (m_wndScrollVert.GetSafeHwnd() == nullptr)
        return;
    // Known before the first layout of groups, so that it scrolls at once.
    if (m_nRowHeight == 0 && !m_lstTaskGroups.IsEmpty() && m_fontBold.GetSafeHandle() != nullptr) {
        CClientDC dc(this);
        m_nRowHeight = CalcRowHeight(&dc);
    }
    // No row height means no groups or no bold font yet: nothing can scroll, and the divisions
    // below must not be reached.
    if (m_nRowHeight == 0) {
        m_nVertScrollPage = m_nVertScrollTotal = m_nVertScrollOffset = 0;
    } else {
        int h = m_rectTasks.Height();
        // One button and its pixel of spacing are always reserved, as at least one shows while the
        // content scrolls.
        if (m_bUseScrollButtons)
            h -= m_iScrollBtnHeight + 1;
        // LayoutTasks returns a bottom edge in client coordinates, which has the toolbar's height
        // in it, so the height it is compared with must have it too.
        if (IsNavigationToolbarShown())
            h += m_rectToolbar.Height();
        m_nVertScrollPage = h / m_nRowHeight - 1;
        const int nTotal = LayoutTasks(TRUE);
        // Zero comes back for a pane without groups or with an empty area. Here, as when
        // everything fits, the offset is reset too, so content that shrank does not stay scrolled
        // out of view.
        if (nTotal == 0 || nTotal <= h) {
            m_nVertScrollPage = m_nVertScrollTotal = m_nVertScrollOffset = 0;
        } else {
            m_nVertScrollTotal = nTotal / m_nRowHeight - 1;
        }
        // Pulls the offset back into range after the content shrank or the pane grew. OnTimer
        // depends on this, because it changes the offset without checking it.
        m_nVertScrollOffset =
            std::max(0, std::min(m_nVertScrollOffset, m_nVertScrollTotal - m_nVertScrollPage + 1));
    }
    if (!m_bUseScrollButtons) {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = m_nVertScrollTotal;
        // An area lower than one row gives a page of -1, which would become a huge number as a
        // UINT.
        si.nPage = static_cast<UINT>(std::max(m_nVertScrollPage, 0));
        si.nPos = m_nVertScrollOffset;
        SetScrollInfo(SB_VERT, &si, TRUE);
    }
    m_wndScrollVert.EnableScrollBar(!m_bUseScrollButtons && m_nVertScrollTotal > 0 ? ESB_ENABLE_BOTH
                                                                                   : ESB_DISABLE_BOTH);
}

// Walks the active page's groups from top to bottom with y as the running edge. With bMeasureOnly
// no rectangle is written and no window is moved; m_nRowHeight is still refreshed. Otherwise
// captions and tasks get their rectangles, a bottom group is moved down and the hosted windows
// follow. The result is the content's bottom edge as if nothing were scrolled, or only the tasks'
// height of m_pMeasuredGroup when GetGroupFullHeight has set it. It is 0 when there is nothing to
// lay out.
int CZaraTasksPane::LayoutTasks(BOOL bMeasureOnly)
{
    // Turns animation off for the pane in a remote session; nothing in this method turns it on
    // again.
    if (g_globalData.m_bRemoteSession)
        m_bAnimationEnabled = FALSE;
    if (GetSafeHwnd() == nullptr || m_lstTaskGroups.IsEmpty() || m_rectTasks.top < 0 ||
        m_rectTasks.bottom <= m_rectTasks.top || m_rectTasks.left < 0 || m_rectTasks.right <= m_rectTasks.left)
        return 0;

    // As used below, m3 is the gap after a group, m4 the least caption height, m6 the caption's
    // padding, m9 the tasks' side inset, m10 the gap between image and text, and m8 and m11 the
    // vertical spacing around tasks.
    const int m1 = GetMetric(1), m2 = GetMetric(2), m3 = GetMetric(3), m4 = GetMetric(4), m6 = GetMetric(6);
    const int m7 = GetMetric(7), m8 = GetMetric(8), m9 = GetMetric(9), m10 = GetMetric(10), m11 = GetMetric(11);
    CRect rectArea = m_rectTasks;
    rectArea.DeflateRect(m2, m1);

    CClientDC dc(this);
    CFont* pFontOld = dc.SelectObject(&m_fontBold);
    m_nRowHeight = CalcRowHeight(&dc);
    if (!bMeasureOnly)
        m_nAnimGroupExtraHeight = 0;

    // Scrolling is just a higher start: at offset 3 with rows of 20 the first group begins 60
    // pixels above the area.
    int y = rectArea.top - m_nVertScrollOffset * m_nRowHeight;
    int nMeasured = 0;
    const CZaraTasksPanePage* pActive = FindPage(GetActivePage());
    // Visible groups of every page are counted here, not just those of the active one.
    int nVisibleGroups = 0;
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr;)
        if (m_lstTaskGroups.GetNext(pos)->m_bVisible)
            nVisibleGroups++;
    const BOOL bHideCaptions = m_bHideLoneCaption && nVisibleGroups < 2;
    const CSize sizeBorder = GetGroupBorders();
    const BOOL bAnimRunning = m_bAnimationEnabled && m_pAnimatedGroup != nullptr;

    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr;) {
        CZaraTasksPaneGroupItem* pGroup = m_lstTaskGroups.GetNext(pos);
        if (pGroup->m_pPage != pActive)
            continue;
        // The caption's height stays 0 for a group that has no name, is hidden or has its lone
        // caption suppressed; its tasks then start right at y.
        int c = 0;
        if (!pGroup->m_strName.IsEmpty() && pGroup->m_bVisible && !bHideCaptions) {
            dc.SelectObject(&g_globalData.m_fontBold);
            const CSize s = dc.GetTextExtent(pGroup->m_strName);
            int v = m6;
            int k = m4;
            // A toolbox pads the text by at least 5 and, unless the pane sets its own caption
            // height, uses a scaled 18. If that scales to 18, text 16 high with a padding of 5
            // makes a caption of 21.
            if (IsToolBox()) {
                v = std::max(v, 5);
                if (m_nGroupCaptionHeight == -1)
                    k = DpiScaleValue(18);
            }
            c = std::max(k, static_cast<int>(s.cy) + v);
        }
        // A group icon taller than the caption sticks out above it, so the caption moves down by
        // the difference: 11 pixels for an icon of 32 on a caption of 21. An icon too wide for the
        // area claims no room.
        if (pGroup->m_hIcon != nullptr && pGroup->m_sizeIcon.cx < rectArea.Width() - c && pGroup->m_bVisible &&
            c < pGroup->m_sizeIcon.cy)
            y += pGroup->m_sizeIcon.cy - c;
        if (!bMeasureOnly) {
            if (pGroup->m_bVisible)
                pGroup->m_rectCaption.SetRect(rectArea.left, y, rectArea.right, y + c);
            else
                pGroup->m_rectCaption.SetRectEmpty();
        }
        const int nTop = y + c;
        y = nTop;
        SelectPaneFont(&dc);

        // ToggleGroup flips m_bIsCollapsed before the run starts, so a group that is closing
        // already counts as collapsed. This keeps its tasks laid out until the animated height
        // reaches 0.
        const BOOL bAnimated = bAnimRunning && pGroup == m_pAnimatedGroup && m_sizeAnim.cy > 0 && !bMeasureOnly;
        // A group without a name has no caption to open it by, so its tasks are laid out even if
        // it is marked collapsed. The window pass further down repeats this rule and must stay in
        // step with it.
        if (!m_bCanCollapse || (!pGroup->m_bIsCollapsed && pGroup->m_bVisible) || pGroup->m_strName.IsEmpty() ||
            bAnimated) {
            // Set at the top of a group and again after a hosted window: the next task then gets
            // the leading space that plain tasks in a run do not need.
            BOOL bStart = TRUE;
            for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != nullptr;) {
                CZaraTasksPaneTaskItem* pTask = pGroup->m_lstTasks.GetNext(posTask);
                if (pTask->m_hwndTask == nullptr) {
                    if (!pTask->m_bVisible) {
                        if (!bMeasureOnly)
                            pTask->m_rect.SetRectEmpty();
                    } else {
                        if (bStart)
                            y += m8 + m11;
                        // Tasks with command 0 count as labels and wrap by their own flag.
                        const BOOL bWrapTask = pTask->m_uiCommandID == 0 ? m_bWrapLabels : m_bWrapTasks;
                        if (!bWrapTask) {
                            dc.SelectObject(&g_globalData.m_fontUnderline);
                            const CSize s = dc.GetTextExtent(pTask->m_strName);
                            int h = std::max(m7, std::max(static_cast<int>(m_sizeIcon.cy), static_cast<int>(s.cy)));
                            if (pTask->m_bIsSeparator && h < 11)
                                h = 10;
                            if (!bMeasureOnly) {
                                pTask->m_rect.SetRect(rectArea.left + m9, y,
                                                      rectArea.left + m9 + m_sizeIcon.cx + m10 + s.cx, y + h);
                                // The width of the text is replaced here: the task reaches to the
                                // right edge of the area, less the inset, but never ends left of
                                // its own start.
                                pTask->m_rect.right = std::max(pTask->m_rect.left, rectArea.right - m9);
                            }
                            y += h + m11;
                        } else {
                            CRect r = rectArea;
                            r.DeflateRect(m9, 0);
                            CRect rectText(r.left + m_sizeIcon.cx + m10, y, r.right, y + m_sizeIcon.cy);
                            dc.SelectObject(&g_globalData.m_fontUnderline);
                            // With DT_CALCRECT nothing is drawn; DrawText returns the height of
                            // the text broken at the width left beside the image.
                            int h = dc.DrawText(pTask->m_strName, rectText, DT_CALCRECT | DT_WORDBREAK);
                            if (pTask->m_bIsSeparator && h < 11)
                                h = 10;
                            h = std::max(static_cast<int>(m_sizeIcon.cy), h);
                            h = std::max(m7, h);
                            if (!bMeasureOnly)
                                pTask->m_rect.SetRect(r.left, y, r.right, y + h);
                            y += h + m11;
                        }
                        bStart = FALSE;
                    }
                } else {
                    if (bStart && pTask->m_bVisible)
                        y += m_bWindowsUseTaskMargins ? m11 : sizeBorder.cy;
                    if (!bMeasureOnly) {
                        // A window scrolled partly above the area is cut at its top, and the part
                        // cut off is passed on as its offset. Example: y = -30, an area top of 0
                        // and a height of 100 give t = 1, b = 70 and nHidden = 100 - 69 = 31. The
                        // bottom is clipped only afterwards, so that what is cut off there does
                        // not count as scrolled away.
                        const int t = std::max(y, static_cast<int>(m_rectTasks.top) + 1);
                        int b = y + (pTask->m_bVisible ? pTask->m_nWindowHeight : 0);
                        const int nHidden = pTask->m_nWindowHeight - (b - t);
                        b = std::min(b, static_cast<int>(m_rectTasks.bottom));
                        CRect r(rectArea.left, t, rectArea.right, b);
                        const int nMargin = m_bWindowsUseTaskMargins ? m9 : sizeBorder.cx;
                        r.DeflateRect(nMargin, 0);
                        // Alignment 0, or no width of its own, fills the area. Otherwise 2 is
                        // right, 3 is centred and other values are left, with the width capped by
                        // the area: a window 120 wide in 200 is centred by moving 40 to the right.
                        if (pTask->m_nWindowAlign != 0 && pTask->m_nWindowWidth > 0) {
                            const int w = std::min(r.Width(), pTask->m_nWindowWidth);
                            if (pTask->m_nWindowAlign == 2)
                                r.left = r.right - w;
                            else if (pTask->m_nWindowAlign == 3)
                                r.left += (r.Width() - w) / 2;
                            r.right = r.left + w;
                        }
                        pTask->m_rect = r;
                        // A window entirely above or below the area ends up with an empty
                        // rectangle; its offset is set to 0 and the last pass hides it.
                        SetTaskWindowOffset(pTask->m_hwndTask, r.IsRectEmpty() ? 0 : nHidden);
                    }
                    if (pTask->m_bVisible) {
                        y += pTask->m_nWindowHeight;
                        bStart = TRUE;
                    }
                }
                // Only a visible hosted window gets here with bStart set, so this is the space
                // below such a window.
                if (bStart && pTask->m_bVisible)
                    y += m_bWindowsUseTaskMargins ? m11 : sizeBorder.cy;
                y += m8;
                // Holds the animated group to its current height. With nTop = 100, an animated
                // height of 50 and y at 180, 30 pixels are cut, y returns to 150 and the task ends
                // at 149 at the latest. Later tasks start at or below that edge and collapse to
                // empty rectangles, while m_nAnimGroupExtraHeight adds up all that was cut.
                if (!bMeasureOnly && bAnimRunning && pGroup == m_pAnimatedGroup && y > nTop + m_sizeAnim.cy) {
                    const int nCut = y - (nTop + std::max(static_cast<int>(m_sizeAnim.cy), 0));
                    y -= nCut;
                    pTask->m_rect.bottom = std::max(static_cast<int>(pTask->m_rect.top), std::min(static_cast<int>(pTask->m_rect.bottom), y - 1));
                    m_nAnimGroupExtraHeight += nCut;
                }
            }
        } else if (!bMeasureOnly) {
            pGroup->m_rect.SetRect(rectArea.left, nTop - 1, rectArea.right, nTop - 1);
            for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != nullptr;) {
                CZaraTasksPaneTaskItem* pTask = pGroup->m_lstTasks.GetNext(posTask);
                // Tasks of a closed or hidden group lose their rectangles, so none keeps a
                // position from an earlier layout. In a toolbox the hosted windows still get one,
                // as the last pass moves them even while hidden.
                if (pTask->m_hwndTask == nullptr) {
                    pTask->m_rect.SetRectEmpty();
                } else if (IsToolBox()) {
                    const int nMargin = m_bWindowsUseTaskMargins ? m9 : sizeBorder.cx;
                    pTask->m_rect.SetRect(rectArea.left + nMargin, std::max(y, static_cast<int>(m_rectTasks.top) + 1),
                                          rectArea.right - nMargin,
                                          std::min(y + (pTask->m_bVisible ? pTask->m_nWindowHeight : 0),
                                                   static_cast<int>(m_rectTasks.bottom)));
                }
            }
        }
        if (!bMeasureOnly)
            pGroup->m_rect.SetRect(rectArea.left, nTop, rectArea.right, y);
        // The groups below do not matter when one group is being measured. The group has to be on
        // the active page, as others are skipped at the top of the loop.
        if (pGroup == m_pMeasuredGroup) {
            nMeasured = y - nTop;
            break;
        }
        y += m3;
    }

    if (!bMeasureOnly) {
        // The last group of the page may sit at the bottom when nothing scrolls.
        CZaraTasksPaneGroupItem* pLast = nullptr;
        for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr;) {
            CZaraTasksPaneGroupItem* pGroup = m_lstTaskGroups.GetNext(pos);
            if (pGroup->m_pPage == pActive)
                pLast = pGroup;
        }
        if (pLast != nullptr && pLast->m_bIsBottom && !pLast->m_lstTasks.IsEmpty() && m_nVertScrollTotal == 0) {
            BOOL bVisibleTask = FALSE;
            for (POSITION pos = pLast->m_lstTasks.GetHeadPosition(); pos != nullptr;)
                bVisibleTask |= pLast->m_lstTasks.GetNext(pos)->m_bVisible;
            // Only a group with a visible task is moved, and only downwards. This must happen
            // before the hosted windows are placed, since they take the shifted rectangles.
            const int d = bVisibleTask ? rectArea.bottom - pLast->m_rect.bottom : 0;
            if (d > 0) {
                for (POSITION pos = pLast->m_lstTasks.GetHeadPosition(); pos != nullptr;) {
                    CZaraTasksPaneTaskItem* pTask = pLast->m_lstTasks.GetNext(pos);
                    if (pTask->m_bVisible)
                        pTask->m_rect.OffsetRect(0, d);
                }
                pLast->m_rectCaption.OffsetRect(0, d);
                pLast->m_rect.OffsetRect(0, d);
            }
        }
        // Hosted windows follow their tasks; those of hidden groups and
        // other pages are hidden.
        for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr;) {
            CZaraTasksPaneGroupItem* pGroup = m_lstTaskGroups.GetNext(pos);
            if (pGroup->m_pPage != pActive)
                continue;
            const BOOL bHidden = !((!m_bCanCollapse || !pGroup->m_bIsCollapsed || pGroup->m_strName.IsEmpty()) &&
                                   pGroup->m_bVisible);
            // Keeps the windows of a closing group on screen while some of its animated height is
            // left; they shrink with their rectangles and are hidden at the end.
            const BOOL bAnimating = m_bAnimationEnabled && pGroup == m_pAnimatedGroup && m_sizeAnim.cy >= 1;
            for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != nullptr;) {
                CZaraTasksPaneTaskItem* pTask = pGroup->m_lstTasks.GetNext(posTask);
                if (pTask->m_hwndTask == nullptr)
                    continue;
                if ((!bHidden || bAnimating) && pTask->m_bVisible && !pTask->m_rect.IsRectEmpty()) {
                    ::SetWindowPos(pTask->m_hwndTask, nullptr, pTask->m_rect.left, pTask->m_rect.top,
                                   pTask->m_rect.Width(), pTask->m_rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
                    ::ShowWindow(pTask->m_hwndTask, SW_SHOWNOACTIVATE);
                } else {
                    if (IsToolBox())
                        ::SetWindowPos(pTask->m_hwndTask, nullptr, pTask->m_rect.left, pTask->m_rect.top,
                                       pTask->m_rect.Width(), pTask->m_rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
                    ::ShowWindow(pTask->m_hwndTask, SW_HIDE);
                }
            }
        }
    }
    dc.SelectObject(pFontOld);
    // Adding the scrolled rows back makes the result independent of the offset, while the gap
    // after the last group is replaced by the bottom margin. Example: a start at 10, offset 3,
    // rows of 20, content of 200, m3 = 15 and m1 = 10 leave y at 165, and 60 + 150 + 10 = 220.
    return nMeasured >= 1 ? nMeasured : m_nVertScrollOffset * m_nRowHeight + (y - m3) + m1;
}

// ---- scrolling

void CZaraTasksPane::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    int nNew = m_nVertScrollOffset;
    switch (nSBCode) {
    case SB_LINEUP:
        nNew--;
        break;
    case SB_LINEDOWN:
        nNew++;
        break;
    case SB_PAGEUP:
        nNew -= m_nVertScrollPage;
        break;
    case SB_PAGEDOWN:
        nNew += m_nVertScrollPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nNew = static_cast<int>(nPos);
        break;
    case SB_TOP:
        nNew = 0;
        break;
    case SB_BOTTOM:
        nNew = m_nVertScrollTotal;
        break;
    default:
        return;
    }
    // The same limit as in UpdateScrollRange. SB_BOTTOM asks for the total, say 24, and with a
    // page of 14 lands on 11.
    nNew = std::max(0, std::min(nNew, m_nVertScrollTotal - m_nVertScrollPage + 1));
    if (nNew == m_nVertScrollOffset)
        return;
    m_nVertScrollOffset = nNew;
    SetScrollPos(SB_VERT, m_nVertScrollOffset, TRUE);
    UpdateLayout(TRUE, TRUE);
}

BOOL CZaraTasksPane::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // While a popup menu is open the wheel is swallowed, so the pane does not move beneath it.
    if (CZaraPopupMenu::GetActive() != nullptr)
        return TRUE;
    if (m_nVertScrollTotal > 0) {
        // One row per wheel notch of 120, with a remainder counting as a full row: 300 scrolls
        // three rows, 60 scrolls one. Painting after every step makes a fast turn look like
        // scrolling rather than a jump.
        for (int n = std::abs(zDelta); n > 0; n -= std::min(n, 120)) {
            OnVScroll(zDelta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
            RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
        CZaraWorkspace* pWorkspace = GetWorkspace();
        if (pWorkspace != nullptr && pWorkspace->IsBarsConsumeMouseWheel())
            return TRUE;
    }
    return CZaraDockingControlBar::OnMouseWheel(nFlags, zDelta, pt);
}

// Only arms the scrolling: it records the direction in m_iScrollMode, -1 for up and 1 for down,
// and the first row moves at the first timer tick. TRUE tells the caller that the point was on an
// active button.
BOOL CZaraTasksPane::TrackScrollButtons(CPoint point)
{
    if (!m_bUseScrollButtons)
        return FALSE;
    if (m_rectScrollUp.PtInRect(point) && m_nVertScrollOffset > 0) {
        m_iScrollMode = -1;
        InvalidateRect(m_rectScrollUp);
    } else if (m_rectScrollDn.PtInRect(point) && m_nVertScrollOffset <= m_nVertScrollTotal - m_nVertScrollPage &&
               m_nVertScrollTotal > 0) {
        m_iScrollMode = 1;
        InvalidateRect(m_rectScrollDn);
    } else {
        m_iScrollMode = 0;
    }
    if (m_iScrollMode == 0)
        return FALSE;
    SetTimer(kTasksScrollTimer, kTasksScrollInterval, nullptr);
    return TRUE;
}

void CZaraTasksPane::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTasksScrollTimer) {
        // The cursor is read afresh on each tick, so scrolling stops as soon as it leaves the
        // button.
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        if (m_rectScrollUp.PtInRect(point) && m_iScrollMode < 0) {
            // Not checked here: UpdateLayout clamps the offset and empties the button's rectangle
            // at the end of the range, so the next tick misses it and stops the timer.
            m_nVertScrollOffset--;
            UpdateLayout(TRUE, TRUE);
        } else if (m_rectScrollDn.PtInRect(point) && m_iScrollMode > 0) {
            m_nVertScrollOffset++;
            UpdateLayout(TRUE, TRUE);
        } else {
            KillTimer(kTasksScrollTimer);
            m_iScrollMode = 0;
            InvalidateRect(m_rectScrollUp);
            InvalidateRect(m_rectScrollDn);
            UpdateWindow();
        }
    }
    CZaraDockingControlBar::OnTimer(nIDEvent);
}

BOOL CZaraTasksPane::OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan)
{
    // Content follows the finger: dragging down by 50 with rows of 20 lowers the offset by 2. A
    // move shorter than a row is reported as not handled.
    const int dy = ptTo.y - ptFrom.y;
    if (dy == 0 || m_nRowHeight == 0)
        return FALSE;
    const int nRows = std::abs(dy) / m_nRowHeight;
    if (nRows == 0)
        return FALSE;
    const int nOld = m_nVertScrollOffset;
    OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(std::max(0, dy > 0 ? nOld - nRows : nOld + nRows)), nullptr);
    // The offset could not change, so the end of the range was reached and the whole move is
    // reported as over-pan.
    if (m_nVertScrollOffset == nOld)
        sizeOverPan.cy = dy;
    return TRUE;
}

// Stores the mode without laying out; the change shows with the next UpdateLayout. Panning is
// configured only when the buttons are turned off and the window already exists.
void CZaraTasksPane::EnableScrollButtons(BOOL bEnable)
{
    m_bUseScrollButtons = bEnable;
    if (!bEnable && GetSafeHwnd() != nullptr) {
        CZaraGestureConfig config;
        config.EnablePan(FALSE, GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA);
        g_gestureManager.SetGestureConfig(GetSafeHwnd(), config);
    }
}

// ---- collapsing and expanding groups

void CZaraTasksPane::ToggleGroup(CZaraTasksPaneGroupItem* pGroup, BOOL bNoAnimation)
{
    if (pGroup == nullptr || (IsAnimating() && m_pAnimatedGroup == pGroup))
        return;
    if (!m_bAnimationEnabled || bNoAnimation || IsAnimating()) {
        pGroup->m_bIsCollapsed = !pGroup->m_bIsCollapsed;
    } else {
        m_pAnimatedGroup = pGroup;
        // The run starts from the height now on screen, so the UpdateLayout at the end does not
        // make the group jump before the first animation step.
        m_sizeAnim = CSize(pGroup->m_rect.Width(), pGroup->m_rect.Height());
        // The full height and both end values depend on the old m_bIsCollapsed, so they must be
        // taken before it is flipped below.
        const int nFull = GetGroupFullHeight(pGroup);
        const double dblSteps = m_nRowHeight == 0 ? 1.0 : static_cast<double>(nFull) / m_nRowHeight;
        const double dblFrom = pGroup->m_bIsCollapsed ? 0.0 : nFull;
        const double dblTo = pGroup->m_bIsCollapsed ? nFull : 0.0;
        pGroup->m_bIsCollapsed = !pGroup->m_bIsCollapsed;
        // A run that cannot start leaves the group at its new state at once.
        if (!StartAnimation(dblFrom, dblTo, std::min(dblSteps * 0.05, 0.5), 1, nullptr, 0.0))
            m_pAnimatedGroup = nullptr;
    }
    UpdateLayout(TRUE, TRUE);
}

// An open group already has its height from the last layout. A collapsed one is opened for a
// moment and measured without touching any rectangle; both m_pMeasuredGroup and the collapsed
// state must be restored, or later layouts would stop at this group.
int CZaraTasksPane::GetGroupFullHeight(CZaraTasksPaneGroupItem* pGroup)
{
    if (!pGroup->m_bIsCollapsed)
        return pGroup->m_rect.Height();
    m_pMeasuredGroup = pGroup;
    pGroup->m_bIsCollapsed = FALSE;
    const int h = LayoutTasks(TRUE);
    m_pMeasuredGroup = nullptr;
    pGroup->m_bIsCollapsed = TRUE;
    return h;
}

// One animation step. It calls LayoutTasks rather than UpdateLayout, so the scroll range and the
// width of the tasks area stay fixed during the run.
void CZaraTasksPane::OnAnimationValueChanged(double /*dblOldValue*/, double dblNewValue)
{
    if (m_pAnimatedGroup == nullptr || m_nRowHeight == 0) {
        StopAnimation(TRUE);
        return;
    }
    m_sizeAnim.cy = static_cast<int>(dblNewValue);
    CRect rect(m_rectTasks.left, m_pAnimatedGroup->m_rectCaption.top - 1, m_rectTasks.right, m_rectTasks.bottom);
    RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    LayoutTasks(FALSE);
    // The caption itself can move during the step, for instance in a group held at the bottom, so
    // the repaint starts at the higher of its old and new places.
    rect.top = std::min(rect.top, m_pAnimatedGroup->m_rectCaption.top - 1);
    RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CZaraTasksPane::OnAnimationFinished()
{
    CZaraTasksPaneGroupItem* pGroup = m_pAnimatedGroup;
    // Cleared before the notification, so that a layout made from there no longer cuts the group
    // to the animated height.
    m_pAnimatedGroup = nullptr;
    OnGroupAnimationFinished(pGroup);
}
