// The popup menu's size and place on the monitor, its scrolling and the
// resize bar.

#include "CZaraPopupMenu.h"
#include "ZaraToolbarRibbonTable.h"

#include <algorithm>

#include <windowsx.h>

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMenuBar.h"
#include "CZaraShadowWnd.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager.h"
#include "ZaraPopupPlacement.h"
#include "ZaraPopupScrollBarFactory.h"

namespace {

// Computes the popup's size and position, then fits the item bar, scroll buttons, scroll bar and
// resize bar inside it. RecalcLayout measures the rows, or takes the dragged size, lets PlacePopup
// fit the result to the work area and sizes the window; OnSize then runs AdjustScrolling and
// UpdateScrollBar in that order. Scrolling counts in whole rows: the bar's offset is the first row
// shown, and ScrollRows changes it. TrackResize runs its own message loop and feeds m_sizeCurrent
// back into RecalcLayout.
const UINT_PTR kScrollTimer = 2;
const UINT kScrollTimerMs = 80;

// A popup that can also change its width gets the taller bar, 12 units against 9 before DPI
// scaling, as its corner serves as the grip.
int ResizeBarHeight(const CSize& sizeMin) { return DpiScaleValue(sizeMin.cx > 0 ? 12 : 9); }

}  // namespace

// Gives the opener's rectangle in the client coordinates of the returned window, so the caller has
// to map it to the screen. The parent button goes before the ribbon element; on null, rect is left
// untouched.
CWnd* CZaraPopupMenu::GetParentItemRect(CRect& rect) const
{
    if (m_pParentBtn == nullptr) {
        const auto pfnElementRect = zara::ToolbarRibbon().pfnElementRect;
        if (m_pParentRibbonElement == nullptr || pfnElementRect == nullptr)
            return nullptr;
        CRect rectElement;
        CWnd* pWnd = pfnElementRect(m_pParentRibbonElement, rectElement);
        if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
            return nullptr;
        rect = rectElement;
        return pWnd;
    }
    CWnd* pWnd = m_pParentBtn->GetParentWnd();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    rect = m_pParentBtn->m_rect;
    return pWnd;
}

// Works in three stages: collect the facts about the opener and the size into a PopupPlacement,
// let PlacePopup settle them, then copy the outcome back to the members and the window. Nothing
// happens until both windows exist, or while the bar's layout is suspended.
void CZaraPopupMenu::RecalcLayout(BOOL /*bNotify*/)
{
    CZaraPopupMenuBar* pBar = GetMenuBar();
    if (GetSafeHwnd() == nullptr || pBar->GetSafeHwnd() == nullptr || pBar->IsLayoutSuspended())
        return;

    const int gap = GetMenuGap();
    const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // After a finished drag m_bWasResized keeps this true, so later layouts hold the user's size
    // instead of measuring the rows again.
    const BOOL bTracking = m_bIsResizeTracking || m_bWasResized;
    const int rowH = GetMenuRowHeight();

    CRect work = s_pfnWorkArea(m_ptLocation);
    work.top += m_iTopOffset;

    if (m_bIsResizeTracking) {
        // The drag stops at the work area. With the popup at x = 800, a right limit of 1920 and a
        // gap of 3, the width is held to 1920 - 800 - 6 = 1114. In a right-to-left window
        // m_ptLocation.x is the right edge, so the room is counted to the left.
        m_sizeCurrent.cx = std::min(m_sizeCurrent.cx, (bRtl ? m_ptLocation.x - work.left : work.right - m_ptLocation.x) -
                                                     2 * gap);
        m_sizeCurrent.cy =
            std::min(m_sizeCurrent.cy, work.bottom - m_ptLocation.y - 2 * gap - m_rectResize.Height());
    }

    zara::PopupPlacement p;
    p.rectWork = work;
    p.bRtl = bRtl;
    p.bRightAlign = m_bRightAlign;
    p.bTracking = bTracking;
    p.bHasParentButton = m_pParentBtn != nullptr;
    p.bOpenAbove = m_pParentBtn != nullptr && m_pParentBtn->m_bOpenAbove;
    CZaraPopupMenu* pParentPopup = GetParentPopupMenu();
    p.bHasParentPopup = pParentPopup != nullptr;
    if (pParentPopup != nullptr)
        pParentPopup->GetWindowRect(p.rectParentPopup);
    CRect rectItem;
    if (CWnd* pItemWnd = GetParentItemRect(rectItem)) {
        // Placement works in screen coordinates, while GetParentItemRect answers in client ones.
        pItemWnd->ClientToScreen(rectItem);
        p.bHasOpenerItem = TRUE;
        p.rectOpenerItem = rectItem;
    }
    if (m_pParentBtn == nullptr && m_pParentRibbonElement != nullptr) {
        p.bRibbonElement = TRUE;
        const auto pfnInMenuPanel = zara::ToolbarRibbon().pfnElementInMenuPanel;
        p.bElementInMenuPanel = pfnInMenuPanel != nullptr && pfnInMenuPanel(m_pParentRibbonElement);
    }
    CZaraToolBar* pParentBar = GetParentToolBar();
    if (CZaraMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CZaraMenuBar, pParentBar)) {
        const BOOL bHorz = m_pParentBtn->IsHorizontal();
        p.bOpenerHorzToolbar = bHorz;  // a menu bar is a toolbar too
        p.bOpenerHorzMenuBar = bHorz;
        p.bOpenerVertMenuBar = !bHorz;
        p.nFloatingRowPosition = pMenuBar->GetRowPosition(m_pParentBtn);
        p.rectFloatingButton = m_pParentBtn->m_rect;
        p.ptInitial = m_ptLocationInitial;
    } else if (pParentBar != nullptr && !pParentBar->IsKindOf(RUNTIME_CLASS(CZaraPopupMenuBar))) {
        // A popup's item bar is a toolbar by class as well; it is kept out here so that a sub-menu
        // is not placed as if a toolbar had opened it.
        p.bOpenerHorzToolbar = m_pParentBtn->IsHorizontal();
    }
    p.bResizable = m_bIsResizable;
    p.nRowHeight = rowH;
    p.nGap = gap;
    p.nAnimationType = GetEffectiveAnimationType();
    p.bNeverAnimates = m_bRightToLeft;
    p.pt = m_ptLocation;
    p.nDropDirection = m_nDropDirection;
    p.bScrollable = m_bScrollable;
    p.bTruncated = m_bIsTruncated;
    p.bResizeTop = m_bResizeTop;
    p.bAnimFromLeft = m_bAnimFromLeft;
    p.bAnimFromTop = m_bAnimFromTop;
    // A quick-customise sub-menu of a look with popup borders. A ribbon
    // element's popup has a parent popup but no parent button.
    if (pParentPopup != nullptr && m_pParentBtn != nullptr && m_pParentBtn->m_bQuickCustomMode &&
        CZaraVisualManager::GetInstance()->GetPopupMenuBorderSize() != 0) {
        if (!bRtl)
            pParentPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        p.bAlignToOpener = pParentPopup->m_bRecentMenusSuspended && !m_bRecentMenusSuspended;
    }

    // The size around the items.
    CSize size;
    // Remembers that the width already includes the scroll bar, so that it is not added a second
    // time after placing.
    BOOL bScrollBarAdded = FALSE;
    const int cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    if (bTracking) {
        size = m_sizeCurrent;
    } else {
        size = pBar->CalcSize(TRUE);
        size.cy += 2 * gap;
        // Only a popup wider than the bar's minimum grows by the gaps and the scroll bar; at the
        // minimum width the size stays as measured.
        if (size.cx > pBar->m_iMinWidth) {
            size.cx += 2 * gap;
            if (IsListMode() && m_bScrollable) {
                size.cx += cxVScroll;
                if (!m_rectResize.IsRectEmpty())
                    m_rectResize.right += cxVScroll;
                bScrollBarAdded = TRUE;
            }
        }
    }
    if (m_nSideStripSize > 0) {
        // Strips at locations 0 and 1 stand at the sides and add width; 2 and above lie along the
        // top or bottom and add height.
        if (m_nSideStripLocation >= 2)
            size.cy += m_nSideStripSize;
        else
            size.cx += m_nSideStripSize;
    }
    if (m_pMenuPage != nullptr) {
        // One side's border each way: both sides count.
        const CSize sizeNc = g_globalUtils.CalcNcSize(this);
        size.cy += ::GetSystemMetrics(SM_CYSMCAPTION) + DpiScaleValue(5) + 2 * sizeNc.cy;
        size.cx += 2 * sizeNc.cx;
    } else if (HasTearOffCaption()) {
        m_rectTearOffCaption.SetRect(gap, gap, size.cx - gap, gap + DpiScaleValue(10));
        size.cy += DpiScaleValue(10);
        UpdateTearOffToolTip();
    }

    p.size = size;
    // Runs before the resize bar is added, so the bar's height comes on top of the limited height.
    zara::ApplyMaxHeight(p, m_iMaxHeight);

    if (m_bIsResizable) {
        // The bottom bar starts where the rows' area ended, and the height grows afterwards. With
        // a height of 200, a gap of 3 and a bar of 12, the bar covers 197 to 209 in a popup now
        // 212 high, which leaves the gap below it.
        const int h = ResizeBarHeight(m_sizeMinResize);
        p.nResizeBarHeight = h;
        if (m_bResizeTop)
            m_rectResize.SetRect(gap, gap, p.size.cx - gap, gap + h);
        else
            m_rectResize.SetRect(gap, p.size.cy - gap, p.size.cx - gap, p.size.cy - gap + h);
        p.size.cy += h;
    }

    // Compared after placing to learn whether the popup was cut.
    const LONG cyBeforePlacing = p.size.cy;
    zara::PlacePopup(p);

    // A cut popup keeps its resize bar at its new bottom.
    if (m_bIsResizable && (p.bResizeTop != m_bResizeTop || p.size.cy != cyBeforePlacing)) {
        // The height now includes the bar, so its place is counted back from the end: a popup of
        // 212 cut to 150, with gap 3 and bar 12, has it at 135 to 147.
        const int h = p.nResizeBarHeight;
        if (p.bResizeTop)
            m_rectResize.SetRect(gap, gap, p.size.cx - gap, gap + h);
        else
            m_rectResize.SetRect(gap, p.size.cy - gap - h, p.size.cx - gap, p.size.cy - gap);
    }
    // These went into the placement as inputs too, so the next layout starts from what this one
    // decided.
    m_bResizeTop = p.bResizeTop;
    m_nDropDirection = p.nDropDirection;
    m_bScrollable = p.bScrollable;
    m_bIsTruncated = p.bTruncated;
    m_bAnimFromLeft = p.bAnimFromLeft;
    m_bAnimFromTop = p.bAnimFromTop;

    // Placing may have turned scrolling on for a list that was measured without a scroll bar; its
    // width is added now, once.
    if (p.size.cx > pBar->m_iMinWidth && !bScrollBarAdded && m_bScrollable && IsListMode() && !bTracking) {
        p.size.cx += cxVScroll;
        if (!m_rectResize.IsRectEmpty())
            m_rectResize.right += cxVScroll;
    }

    // The final size leaves out the shadow, which is added only to the window's own size below.
    m_FinalSize = p.size;
    m_ptLocation = p.pt;

    int cx = p.size.cx;
    int cy = p.size.cy;
    if (GetEffectiveAnimationType() != zara::AnimNone || m_bAnimationIsDone || CZaraToolBar::m_bCustomizeMode) {
        if (!CZaraToolBar::m_bCustomizeMode) {
            // The shadow lies inside the window, along its right and bottom. ItemArea takes the
            // same strip off again, also except in customise mode, so the two conditions must
            // agree.
            cx += m_iShadowSize;
            cy += m_iShadowSize;
        }
        if (m_pMenuPage != nullptr) {
            // SWP_NOMOVE makes the -1 coordinates irrelevant: the page keeps the place it has.
            SetWindowPos(nullptr, -1, -1, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            // In a right-to-left window the location names the right edge, so the left one is a
            // window width away.
            SetWindowPos(nullptr, bRtl ? m_ptLocation.x - cx : m_ptLocation.x, m_ptLocation.y, cx, cy,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            if (m_bRightAlign && !m_bDelayShadowWnd && m_pWndShadow != nullptr &&
                m_pWndShadow->GetSafeHwnd() != nullptr)
                m_pWndShadow->UpdatePosition();
        }
    }

    if (CZaraToolBar::m_bCustomizeMode)
        pBar->RecalcButtonLocations();

    // The opener paints before the shadow copies the screen beside it.
    if (m_iShadowSize > 0 && !CZaraToolBar::m_bCustomizeMode && m_pParentBtn != nullptr) {
        CWnd* pBtnWnd = m_pParentBtn->GetParentWnd();
        if (pBtnWnd != nullptr && pBtnWnd->GetSafeHwnd() != nullptr) {
            const BOOL bShown = m_bShown;
            // UpdateWindow paints synchronously, so the opener draws itself while this popup
            // counts as shown; the real value is put back afterwards.
            m_bShown = TRUE;
            CRect rectWindow;
            GetWindowRect(rectWindow);
            const int s = m_iShadowSize;
            // The strip beside the window where the shadow will fall. With a right edge at 300 and
            // a shadow of 4 it spans 301 to 305; right-to-left it lies beyond the left edge
            // instead.
            CRect rectRight(bRtl ? rectWindow.left - s - 1 : rectWindow.right + 1, rectWindow.top, 0, 0);
            rectRight.right = rectRight.left + s;
            rectRight.bottom = rectRight.top + rectWindow.Height() + s;
            CRect rectBottom(rectWindow.left, rectWindow.bottom + 1, rectWindow.left + rectWindow.Width() + s,
                             rectWindow.bottom + 1 + s);
            for (CRect rectStrip : {rectRight, rectBottom}) {
                pBtnWnd->ScreenToClient(rectStrip);
                CRect rectCommon;
                // The opener repaints only when a shadow strip really touches its button.
                if (rectCommon.IntersectRect(rectStrip, m_pParentBtn->m_rect)) {
                    pBtnWnd->InvalidateRect(m_pParentBtn->m_rect);
                    pBtnWnd->UpdateWindow();
                }
            }
            m_bShown = bShown;
        }
    }

    if (m_bScrollable && IsListMode() && !bTracking)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Locations are 0 left, 1 right, 2 top and otherwise bottom. Lying over the gutter applies to the
// horizontal ones only, and the bar is told before the layout measures it. The item bar has to
// exist.
void CZaraPopupMenu::SetSideStrip(int nSize, int nLocation, BOOL bOverGutter)
{
    m_nSideStripSize = nSize;
    m_nSideStripLocation = nLocation;
    m_bSideStripOverGutter = nLocation >= 2 ? bOverGutter : FALSE;
    GetMenuBar()->m_bHorzSideStrip = m_bSideStripOverGutter;
    RecalcLayout();
}

// A minimum with a width allows sizing both ways, one with height only keeps the width fixed. The
// bar's height is added to the minimum: at 100% scaling (100, 80) is kept as (100, 92) and (0, 80)
// as (0, 89). A zero size turns resizing off and leaves the old minimum in place.
void CZaraPopupMenu::EnableResize(CSize sizeMinResize)
{
    m_bIsResizable = sizeMinResize.cx != 0 || sizeMinResize.cy != 0;
    if (m_bIsResizable)
        m_sizeMinResize = CSize(sizeMinResize.cx, sizeMinResize.cy + ResizeBarHeight(sizeMinResize));
}

// The zero width marks the popup as resizable in height only. The minimum is stored as given,
// without the bar's height that EnableResize adds; zero or less turns resizing off.
void CZaraPopupMenu::EnableVerticalResize(int nMinHeight)
{
    m_bIsResizable = nMinHeight > 0;
    m_sizeMinResize = CSize(0, nMinHeight);
}

zara::PopupArea CZaraPopupMenu::HitTest(CPoint ptScreen) const
{
    // While a child control has the focus or is dropped down, a point counts as on the menu
    // wherever it lies.
    if (IsControlFocused() || IsChildDroppedDown())
        return zara::AreaMenu;
    CRect rectClient;
    GetClientRect(rectClient);
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    return zara::PopupHitTest(pt, rectClient, m_iShadowSize, m_nSideStripSize, m_nSideStripLocation,
                              m_rectTearOffCaption);
}

// The room left for rows, in client coordinates, after shadow, gap, side strip, tear-off caption
// and resize bar. A client of 200 by 300 with shadow 4, gap 3, a left strip of 20 and a bottom bar
// of 12 leaves (23, 3) to (193, 281).
CRect CZaraPopupMenu::ItemArea() const
{
    const int gap = GetMenuGap();
    CRect area;
    GetClientRect(area);
    if (!CZaraToolBar::m_bCustomizeMode) {
        area.right -= m_iShadowSize;
        area.bottom -= m_iShadowSize;
    }
    area.DeflateRect(gap, gap);
    switch (m_nSideStripLocation) {
    case 0: area.left += m_nSideStripSize; break;
    case 1: area.right -= m_nSideStripSize; break;
    case 2: area.top += m_nSideStripSize; break;
    // With no strip the size is 0 and whichever case runs changes nothing.
    default: area.bottom -= m_nSideStripSize; break;
    }
    area.top += m_rectTearOffCaption.Height();
    if (m_bResizeTop)
        area.top += m_rectResize.Height();
    else
        area.bottom -= m_rectResize.Height();
    return area;
}

// Places the scroll buttons and gives the bar what is left. Returns TRUE when a button appeared,
// went or moved. With bForceMenuBarResize the bar's window is set even if the buttons stayed as
// they were.
BOOL CZaraPopupMenu::AdjustScrolling(BOOL bForceMenuBarResize)
{
    CZaraPopupMenuBar* pBar = GetMenuBar();
    const int gap = GetMenuGap();
    CRect area = ItemArea();

    // Kept both to detect a change and to erase a button from its old place.
    const CRect rectUpOld = m_rectScrollUp;
    const CRect rectDnOld = m_rectScrollDn;
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();

    UINT uiNoRedraw = 0;
    if (m_bScrollable) {
        if (IsListMode()) {
            // A list scrolls by a real scroll bar, so its column is set aside and no buttons are
            // placed.
            area.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        } else {
            if (IsScrollUpAvailable()) {
                // With the area starting at 3, a gap of 3 and a button of 12, the button covers 6
                // to 18 and the rows begin at 18.
                m_rectScrollUp.SetRect(area.left, area.top + gap, area.right, area.top + gap + m_iScrollBtnHeight);
                area.top += m_iScrollBtnHeight + gap;
            }
            // This test reads m_nMenuBarHeight, which still holds the height from the last time
            // the bar was sized.
            if (IsScrollDnAvailable()) {
                m_rectScrollDn.SetRect(area.left, area.bottom - m_iScrollBtnHeight, area.right, area.bottom);
                area.bottom -= m_iScrollBtnHeight + gap;
            }
        }
    } else if (!m_bAnimationIsDone) {
        // Until the animation is done, a popup that does not scroll moves its bar without a
        // repaint.
        uiNoRedraw = SWP_NOREDRAW;
        KillTimer(kScrollTimer);
        m_iScrollBtnHot = 0;
    }

    if (!bForceMenuBarResize && rectUpOld == m_rectScrollUp && rectDnOld == m_rectScrollDn) {
        // The buttons stayed put, so the bar's window and the stored height remain valid and only
        // the rows are laid out again.
        pBar->AdjustLayout();
    } else {
        // FitSingleColumn makes the available width the new minimum, so arrows and shortcuts stay
        // inside a narrowed popup. In list mode the scroll bar's width is counted in.
        if (area.Width() < pBar->m_iMinWidth && pBar->GetColumns().GetSize() == 1)
            pBar->FitSingleColumn(area.Width() +
                                  (m_bScrollable && IsListMode() ? ::GetSystemMetrics(SM_CXVSCROLL) : 0));
        pBar->SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | uiNoRedraw);
        m_nMenuBarHeight = area.Height();
    }

    BOOL bChanged = FALSE;
    if (rectUpOld != m_rectScrollUp) {
        // The old place has to be repainted as well, or a button that vanished would stay on the
        // screen.
        InvalidateRect(rectUpOld);
        InvalidateRect(m_rectScrollUp);
        bChanged = TRUE;
    }
    if (rectDnOld != m_rectScrollDn) {
        InvalidateRect(rectDnOld);
        InvalidateRect(m_rectScrollDn);
        bChanged = TRUE;
    }
    if (bChanged)
        UpdateWindow();
    return bChanged;
}

// Creates the list's scroll bar on first use, later only moves it, and then sets its range in
// rows. It relies on the bar height stored by AdjustScrolling, so it has to run after it.
void CZaraPopupMenu::UpdateScrollBar()
{
    if (!m_bScrollable || !IsListMode())
        return;
    CZaraPopupMenuBar* pBar = GetMenuBar();
    CRect area = ItemArea();
    const int cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    area.left = area.right - cxVScroll;
    if (HasScrollBarWnd()) {
        m_pWndScrollBar->SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(),
                                      SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        if (m_pWndScrollBar == nullptr)
            m_pWndScrollBar = zara::CreatePopupScrollBar();
        if (!m_pWndScrollBar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, area, this, 1))
            return;
    }

    const int n = pBar->GetCount();
    const int rowH = GetMenuRowHeight();
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (n > 0 && rowH > 0) {
        // For 50 rows of 20 in a bar 200 high the maximum is (1000 - 200) / 20 + 1 = 41, and a
        // page for the keys is 10 rows. With 5 rows it comes to -4, which disables the arrows
        // below.
        si.nMax = (n * rowH - m_nMenuBarHeight) / rowH + 1;
        si.nPage = 1;
        si.nPos = pBar->GetOffset();
        pBar->m_nListPageSize = m_nMenuBarHeight / rowH;
    }
    m_pWndScrollBar->SetScrollInfo(&si, TRUE);
    m_pWndScrollBar->EnableScrollBar(si.nMax <= 0 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
    m_pWndScrollBar->EnableWindow();
}

BOOL CZaraPopupMenu::IsScrollUpAvailable() { return GetMenuBar()->GetOffset() > 0; }

// With a visible scroll bar its range decides; otherwise the place of the last row does.
BOOL CZaraPopupMenu::IsScrollDnAvailable()
{
    CZaraPopupMenuBar* pBar = GetMenuBar();
    if (HasScrollBarWnd() && m_pWndScrollBar->IsWindowVisible()) {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE;
        m_pWndScrollBar->GetScrollInfo(&si);
        return pBar->GetOffset() < si.nMax;
    }
    const int n = pBar->GetCount();
    if (n == 0)
        return FALSE;
    CRect rectLast;
    pBar->GetItemRect(n - 1, rectLast);
    // The last row may hang up to one row height below the bar before more scrolling is offered:
    // with rows of 20 and a bar of 200, a bottom at 220 gives FALSE and one at 230 gives TRUE.
    return rectLast.bottom > GetMenuRowHeight() + m_nMenuBarHeight;
}

// Does not check its argument: both callers here limit the row first. The rows are moved before
// AdjustScrolling because the test for scrolling down reads the last row's rectangle.
void CZaraPopupMenu::ScrollRows(int nFirstRow)
{
    CZaraPopupMenuBar* pBar = GetMenuBar();
    pBar->SetOffset(nFirstRow);
    pBar->RecalcButtonLocations();
    if (HasScrollBarWnd())
        m_pWndScrollBar->SetScrollPos(nFirstRow);
    AdjustScrolling(FALSE);
}

// Scrolls just far enough to bring the hot row into the bar, with one row added to the division.
// Does nothing without a hot row, or when the popup does not scroll.
void CZaraPopupMenu::EnsureHighlightVisible()
{
    CZaraPopupMenuBar* pBar = GetMenuBar();
    const int iHot = pBar->GetHighlighted();
    const int rowH = GetMenuRowHeight();
    if (!m_bScrollable || iHot < 0 || pBar->GetButton(iHot) == nullptr || rowH == 0)
        return;
    CRect rectItem;
    pBar->GetItemRect(iHot, rectItem);
    CRect rectClient;
    pBar->GetClientRect(rectClient);

    int nOffset = pBar->GetOffset();
    // Division drops the fraction, hence the extra row: a row starting 45 above the bar with rows
    // of 20 gives -2 - 1, three rows up.
    if (rectItem.top < rectClient.top)
        nOffset += (int)(rectItem.top - rectClient.top) / rowH - 1;
    else if (rectItem.bottom > rectClient.bottom)
        nOffset += (int)(rectItem.bottom - rectClient.bottom) / rowH + 1;
    // Two rows are allowed for what surrounds the items: a height of 240 with rows of 20 counts 10
    // visible, so 50 rows stop at offset 39. A short list makes this limit negative, which is why
    // the floor of 0 comes second.
    nOffset = std::min(nOffset, pBar->GetCount() - ((int)m_FinalSize.cy / rowH - 2) - 1);
    nOffset = std::max(nOffset, 0);
    if (nOffset != pBar->GetOffset())
        ScrollRows(nOffset);
}

void CZaraPopupMenu::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A null scroll bar stands for a call from the wheel or from TrackResize and is handled as the
    // popup's own; messages of another scroll bar go to the base class.
    if (pScrollBar != nullptr &&
        (!HasScrollBarWnd() || pScrollBar->GetSafeHwnd() != m_pWndScrollBar->GetSafeHwnd())) {
        CMiniFrameWnd::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    CZaraPopupMenuBar* pBar = GetMenuBar();
    const int rowH = GetMenuRowHeight();
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (HasScrollBarWnd())
        m_pWndScrollBar->GetScrollInfo(&si);
    // With the range set by UpdateScrollBar, page 1 cancels out and the limit is the maximum
    // itself. Without a scroll bar the structure stays zero, so the limit comes from the row
    // heights and the page steps are 0.
    int nMaxPos = si.nMax != 0 ? si.nMax - (int)si.nPage + 1
                               : (rowH > 0 ? (pBar->GetCount() * rowH - m_nMenuBarHeight) / rowH + 1 : 0);
    nMaxPos = std::max(nMaxPos, 0);

    const int nCurrent = pBar->GetOffset();
    int nNew = nCurrent;
    switch (nSBCode) {
    case SB_LINEUP: nNew = nCurrent - 1; break;
    case SB_LINEDOWN: nNew = nCurrent + 1; break;
    case SB_PAGEUP: nNew = nCurrent - (int)si.nPage; break;
    case SB_PAGEDOWN: nNew = nCurrent + (int)si.nPage; break;
    case SB_TOP: nNew = 0; break;
    case SB_BOTTOM: nNew = nMaxPos; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nNew = (int)nPos; break;
    // Other codes, such as the end of a scroll, leave the offset alone.
    default: return;
    }
    // The limit is at least 0, so a list that fits stays at row 0.
    nNew = std::max(0, std::min(nNew, nMaxPos));
    if (nNew != nCurrent)
        ScrollRows(nNew);
}

BOOL CZaraPopupMenu::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    // Returns TRUE even when nothing scrolls, so the wheel message ends here.
    if (m_pActivePopupMenu != this || !m_bScrollable)
        return TRUE;
    const int nRows = zara::WheelRows(zDelta);
    // Goes row by row, since each step can change whether another is possible. A negative count
    // means up.
    for (int i = 0; i < abs(nRows); ++i) {
        const BOOL bUp = nRows < 0;
        if (bUp ? !IsScrollUpAvailable() : !IsScrollDnAvailable())
            break;
        OnVScroll(bUp ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    }
    return TRUE;
}

void CZaraPopupMenu::OnMouseMove(UINT nFlags, CPoint point)
{
    if (TrackTearOffMove(point))
        return;
    CMiniFrameWnd::OnMouseMove(nFlags, point);
    // While a scroll button is hot its timer already runs, so further moves neither test the
    // buttons nor restart it.
    if (!m_bScrollable || m_iScrollBtnHot != 0)
        return;
    if (m_rectScrollUp.PtInRect(point) && IsScrollUpAvailable()) {
        m_iScrollBtnHot = -1;
        InvalidateRect(m_rectScrollUp);
    } else if (m_rectScrollDn.PtInRect(point) && IsScrollDnAvailable()) {
        m_iScrollBtnHot = 1;
        InvalidateRect(m_rectScrollDn);
    } else {
        m_iScrollBtnHot = 0;
    }
    // Starts the repeat only on the move that first reaches a button.
    if (m_iScrollBtnHot != 0)
        SetTimer(kScrollTimer, kScrollTimerMs, nullptr);
}

void CZaraPopupMenu::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
    CZaraPopupMenuBar* pBar = GetMenuBar();
    if (pBar != nullptr && pBar->IsLayoutSuspended())
        return;
    if (m_bIsResizeTracking)
        pBar->SendMessage(WM_CANCELMODE);
    if (pBar->GetSafeHwnd() != nullptr) {
        // Forced, because the client size changed even if the scroll buttons did not. It stores
        // the bar height that UpdateScrollBar reads next.
        AdjustScrolling(TRUE);
        UpdateScrollBar();
    }
    if (m_nSideStripSize > 0) {
        CRect rectStrip;
        GetClientRect(rectStrip);
        // The gap next to the strip is repainted with it.
        const int nSize = GetMenuGap() + m_nSideStripSize;
        switch (m_nSideStripLocation) {
        case 0: rectStrip.right = rectStrip.left + nSize; break;
        case 1: rectStrip.left = rectStrip.right - nSize; break;
        case 2: rectStrip.bottom = rectStrip.top + nSize; break;
        default: rectStrip.top = rectStrip.bottom - nSize; break;
        }
        InvalidateRect(rectStrip);
        UpdateWindow();
    }
}

// Reports the resize bar as a window border, so Windows shows the sizing cursor and sends the
// press to OnNcLButtonDown.
LRESULT CZaraPopupMenu::OnNcHitTest(CPoint point)
{
    if (!m_rectResize.IsRectEmpty()) {
        CRect rectSensitive = m_rectResize;
        const BOOL bBoth = m_sizeMinResize.cx > 0;
        const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        if (bBoth)
            rectSensitive.left = rectSensitive.right - rectSensitive.Height();
        CPoint pt = point;
        ScreenToClient(&pt);
        if (rectSensitive.PtInRect(pt)) {
            if (bBoth)
                return m_bResizeTop ? (bRtl ? HTTOPLEFT : HTTOPRIGHT) : (bRtl ? HTBOTTOMLEFT : HTBOTTOMRIGHT);
            return m_bResizeTop ? HTTOP : HTBOTTOM;
        }
    }
    return CMiniFrameWnd::OnNcHitTest(point);
}

void CZaraPopupMenu::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // The three top codes are consecutive, as are the three bottom ones, so a range covers edge
    // and corners.
    const BOOL bTop = nHitTest >= HTTOP && nHitTest <= HTTOPRIGHT;
    const BOOL bBottom = nHitTest >= HTBOTTOM && nHitTest <= HTBOTTOMRIGHT;
    // Only the edge that carries the resize bar starts the popup's own tracking.
    if ((bTop && m_bResizeTop) || (bBottom && !m_bResizeTop)) {
        TrackResize();
        return;
    }
    CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
}

// Runs a message loop of its own until the button is released or the capture is lost. Returns TRUE
// only for a release. It does not start when another window holds the mouse.
BOOL CZaraPopupMenu::TrackResize()
{
    MSG msg;
    // Pending paints are finished first, so the drag starts from an up-to-date screen.
    while (::PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
        if (!::GetMessage(&msg, nullptr, WM_PAINT, WM_PAINT))
            return FALSE;
        ::DispatchMessage(&msg);
    }
    if (CWnd::GetCapture() != nullptr && CWnd::GetCapture() != this)
        return FALSE;
    SetCapture();

    // What the loop dispatches may close the popup, which deletes itself.
    const HWND hwndThis = GetSafeHwnd();
    CRect w;
    GetWindowRect(w);
    CZaraPopupMenuBar* pBar = GetMenuBar();
    m_bIsResizeTracking = TRUE;
    pBar->m_bResizeTracking = TRUE;
    const int nSavedShadow = m_iShadowSize;
    // The popup is laid out without its shadow while it is dragged; the saved size still enters
    // the width, since the starting rectangle was taken with the shadow.
    m_iShadowSize = 0;
    if (m_pWndShadow != nullptr && m_pWndShadow->GetSafeHwnd() != nullptr && m_pWndShadow->IsWindowVisible())
        m_pWndShadow->ShowWindow(SW_HIDE);

    const int gap = GetMenuGap();
    const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    BOOL bResult = FALSE;
    BOOL bMoved = FALSE;
    while (CWnd::GetCapture() == this) {
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            // The quit message was taken out by this loop, so it is posted again for the outer
            // one.
            AfxPostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            // The point the message carries: the cursor may have moved on.
            CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            ::ClientToScreen(msg.hwnd, &pt);
            int cx = m_sizeMinResize.cx < 1 ? w.Width() - nSavedShadow
                                            : std::max((bRtl ? w.right - pt.x : pt.x - w.left) + nSavedShadow + 2 * gap,
                                                  m_sizeMinResize.cx);
            // The height runs from the fixed edge to the pointer: with the top at 100, a pointer
            // at 350 gives 250, and one at 150 gives the minimum if that is 92.
            const int cy = std::max(m_bResizeTop ? w.bottom - pt.y : pt.y - w.top, m_sizeMinResize.cy);
            if (CSize(cx, cy) != m_sizeCurrent) {
                m_sizeCurrent = CSize(cx, cy);
                // Dragging the top edge has to move the popup as well; at the minimum height it
                // stays where it is, so the bottom does not get pushed down.
                if (m_bResizeTop && cy > m_sizeMinResize.cy)
                    m_ptLocation.y = pt.y - m_rectResize.Height() - gap - 1;
                RecalcLayout();
                pBar->RecalcButtonLocations();
                if (HasScrollBarWnd())
                    OnVScroll(SB_THUMBTRACK, m_pWndScrollBar->GetScrollPos(), nullptr);
                RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN |
                                                   RDW_UPDATENOW);
                AdjustShadowToParent(FALSE);
                // From here on RecalcLayout keeps the dragged size, also after the loop has ended.
                m_bWasResized = TRUE;
                bMoved = TRUE;
            }
        } else if (msg.message == WM_LBUTTONUP) {
            // Only a drag the release ends gets the shadow back; a drag that
            // lost the mouse keeps the shadowless size it has.
            bResult = TRUE;
            // Put back before the layout below, which then adds the shadow to the window again.
            m_iShadowSize = nSavedShadow;
            if (bMoved) {
                // The stored shadow pictures belong to the old size and place.
                m_bmpShadowRight.DeleteObject();
                m_bmpShadowBottom.DeleteObject();
                RecalcLayout();
                AdjustShadowToParent(FALSE);
                if (m_pWndShadow != nullptr && m_pWndShadow->GetSafeHwnd() != nullptr)
                    m_pWndShadow->UpdatePosition();
                ShowWindow(SW_SHOWNOACTIVATE);
            }
            break;
        } else {
            ::DispatchMessage(&msg);
        }
    }
    ReleaseCapture();
    // Members are touched only if the handle still belongs to this very object; the window may be
    // gone, or its handle in use by another.
    if (::IsWindow(hwndThis) && CWnd::FromHandlePermanent(hwndThis) == this) {
        m_bIsResizeTracking = FALSE;
        pBar->m_bResizeTracking = FALSE;
    }
    return bResult;
}

// Lays the rows out and repaints as in a drag step. While the flags are set, a RecalcLayout that
// runs takes m_sizeCurrent instead of measuring the rows, so both have to be cleared at the end.
void CZaraPopupMenu::RecalcLayoutKeepingSize()
{
    CZaraPopupMenuBar* pBar = GetMenuBar();
    m_bIsResizeTracking = TRUE;
    pBar->m_bResizeTracking = TRUE;
    pBar->RecalcButtonLocations();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    AdjustShadowToParent(FALSE);
    m_bIsResizeTracking = FALSE;
    pBar->m_bResizeTracking = FALSE;
}
