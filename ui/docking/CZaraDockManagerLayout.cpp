// The layout of a frame's bars along its edges: every listed bar takes its
// fixed size at its side of what is left, and what is left at the end is
// the view's (the client-area bounds).

#include "CZaraDockManager.h"

#include "CZaraAliveCheck.h"
#include "CZaraControlBar.h"
#include "CZaraAutoHideDockBar.h"
#include "CZaraAutoHideToolBar.h"
#include "CZaraDockBar.h"
#include "CZaraDockingControlBar.h"
#include "CZaraSlider.h"
#include "CZaraGlobalData.h"
#include "ZaraDockingMessages.h"

namespace dock_layout_impl {

BOOL IsA(const CObject* pObject, LPCSTR lpszClassName)
{
    return zara::IsKindOfClassName(pObject, lpszClassName);
}

// Whether the bar takes part in this layout.
BOOL IsLaidOut(const CZaraBaseControlBar* pBar, BOOL bHideDockBars)
{
    if (IsA(pBar, "CZaraDockBar"))
        return pBar->IsVisible() || !bHideDockBars;
    if (pBar->IsKindOf(RUNTIME_CLASS(CZaraControlBar)) || IsA(pBar, "CZaraSlider"))
        return pBar->IsVisible();
    return TRUE;
}

// The bar's window rectangle cut to its fixed size across its side.
CRect FixedRect(CZaraBaseControlBar* pBar)
{
    CRect rect;
    pBar->GetWindowRect(rect);
    const BOOL bHorz = pBar->IsHorizontal();
    const CSize size = pBar->CalcFixedLayout(FALSE, bHorz);
    const DWORD dwAlignment = pBar->GetCurrentAlignment();
    if (bHorz) {
        if (dwAlignment & CBRS_ALIGN_TOP)
            rect.bottom = rect.top + size.cy;
        else
            rect.top = rect.bottom - size.cy;
    } else {
        if (dwAlignment & CBRS_ALIGN_LEFT)
            rect.right = rect.left + size.cx;
        else
            rect.left = rect.right - size.cx;
    }
    return rect;
}

void TakeFromArea(CRect& rectArea, const CRect& rectBar, DWORD dwAlignment)
{
    switch (dwAlignment) {
    case CBRS_ALIGN_TOP:
        rectArea.top += rectBar.Height();
        break;
    case CBRS_ALIGN_BOTTOM:
        rectArea.bottom -= rectBar.Height();
        break;
    case CBRS_ALIGN_LEFT:
        rectArea.left += rectBar.Width();
        break;
    default:
        rectArea.right -= rectBar.Width();
        break;
    }
}

}  // namespace dock_layout_impl

void CZaraDockManager::AlignByRect(const CRect& rectBounds, CRect& rectResult, DWORD dwAlignment,
                                   BOOL bHorizontal, BOOL bShrinkable)
{
    const int w = rectResult.Width();
    const int h = rectResult.Height();
    const DWORD dwSide = dwAlignment & CBRS_ALIGN_ANY;
    switch (dwSide) {
    case CBRS_ALIGN_LEFT:
        rectResult = CRect(rectBounds.TopLeft(), CSize(w, rectBounds.Height()));
        break;
    case CBRS_ALIGN_TOP:
        rectResult = CRect(rectBounds.TopLeft(), CSize(rectBounds.Width(), h));
        break;
    case CBRS_ALIGN_RIGHT:
        rectResult = CRect(rectBounds.right - w, rectBounds.top, rectBounds.right, rectBounds.bottom);
        break;
    case CBRS_ALIGN_BOTTOM:
        rectResult = CRect(rectBounds.left, rectBounds.bottom - h, rectBounds.right, rectBounds.bottom);
        break;
    default:
        rectResult.bottom += h - rectBounds.Height();
        return;
    }
    if (!bShrinkable)
        return;
    // The excess goes on the side away from the frame edge.
    if (bHorizontal && h > rectBounds.Height()) {
        if (dwSide == CBRS_ALIGN_TOP)
            rectResult.bottom = rectResult.top + rectBounds.Height();
        else if (dwSide == CBRS_ALIGN_BOTTOM)
            rectResult.top = rectResult.bottom - rectBounds.Height();
    } else if (!bHorizontal && w > rectBounds.Width()) {
        if (dwSide == CBRS_ALIGN_LEFT)
            rectResult.right = rectResult.left + rectBounds.Width();
        else if (dwSide == CBRS_ALIGN_RIGHT)
            rectResult.left = rectResult.right - rectBounds.Width();
    }
}

void CZaraDockManager::AdjustDockingLayout(HDWP hdwp)
{
    if (s_bLayoutSuspended || m_bAdjustingLayout || m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
        return;
    m_rectClientAreaBounds = DockArea();
    CFrameWnd* pTopFrame = TopLevelFrame();
    if (!m_bEnableAdjustLayout || m_lstControlBars.IsEmpty() || (pTopFrame != nullptr && pTopFrame->IsIconic()))
        return;

    m_bAdjustingLayout = TRUE;
    const CRect rectOldOuter = m_rectOuterEdgeBounds;
    const BOOL bOwnBatch = hdwp == nullptr && !m_bIsPrintPreviewMode;
    if (bOwnBatch)
        hdwp = ::BeginDeferWindowPos(static_cast<int>(m_lstControlBars.GetCount()));

    CRect rectRemaining = DockArea();
    m_pFrame->ClientToScreen(rectRemaining);

    // The outer edge lies right after the last dock bar; without one it is
    // the end of the list.
    POSITION posMark = nullptr;
    for (POSITION pos = m_lstControlBars.GetTailPosition(); pos != nullptr;) {
        POSITION posCur = pos;
        if (dock_layout_impl::IsA(m_lstControlBars.GetPrev(pos), "CZaraDockBar")) {
            posMark = posCur;
            m_lstControlBars.GetNext(posMark);
            break;
        }
    }

    // The outer-edge bounds are what remains when the walk reaches the
    // mark, whether or not the bar before it was laid out; a layout never
    // keeps last layout's rectangle.
    CRect rectOuter;
    BOOL bOuterSet = FALSE;
    const BOOL bHideDockBars = m_bIsPrintPreviewMode || IsOleContainerMode() || m_bHiddenInPlace;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        if (pos == posMark) {
            rectOuter = rectRemaining;
            bOuterSet = TRUE;
        }
        CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, m_lstControlBars.GetNext(pos));
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || !dock_layout_impl::IsLaidOut(pBar, bHideDockBars))
            continue;
        // A docking pane with a default slider is placed by its slider.
        if (CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar);
            pPane != nullptr && pPane->GetDefaultSlider() != nullptr)
            continue;
        CRect rectBar = dock_layout_impl::FixedRect(pBar);
        const DWORD dwAlignment = pBar->GetCurrentAlignment();
        AlignByRect(rectRemaining, rectBar, dwAlignment, pBar->IsHorizontal(), pBar->IsResizable());
        if (CZaraSlider* pSlider = DYNAMIC_DOWNCAST(CZaraSlider, pBar)) {
            pSlider->LayoutDockArea(rectBar, hdwp);
            dock_layout_impl::TakeFromArea(rectRemaining, rectBar, dwAlignment);
            continue;
        }
        if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, pBar)) {
            // A dock bar adopts its new size in its own client coordinates.
            CRect rectNew(CPoint(0, 0), rectBar.Size());
            if (pBar->IsHorizontal() ? rectNew.Width() > 0 : rectNew.Height() > 0)
                pDockBar->RepositionBars(rectNew);
        }

        CRect rectOld;
        pBar->GetWindowRect(rectOld);
        CRect rectInParent = rectBar;
        CWnd* pParent = pBar->GetParent();
        if (pParent != nullptr)
            pParent->ScreenToClient(rectInParent);
        hdwp = pBar->SetWindowPos(nullptr, rectInParent.left, rectInParent.top, rectInParent.Width(),
                                  rectInParent.Height(), SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
        if (dock_layout_impl::IsA(pBar, "CZaraDockBar") && rectOld.TopLeft() != rectBar.TopLeft()) {
            CSize sizeOffset = rectOld.TopLeft() - rectBar.TopLeft();
            // The frame's answer may close the frame, and this manager with
            // it, or drop bars from the list: the walk goes on from the next
            // bar while it is still listed.
            CZaraAliveCheck alive(m_pFrame, m_lifeline);
            CObject* pNext = pos != nullptr ? m_lstControlBars.GetAt(pos) : nullptr;
            m_pFrame->SendMessage(ZARA_ON_MOVE_DOCK_BAR, reinterpret_cast<WPARAM>(pBar),
                                  reinterpret_cast<LPARAM>(&sizeOffset));
            if (alive.IsGone()) {
                if (bOwnBatch && hdwp != nullptr)
                    ::EndDeferWindowPos(hdwp);
                return;
            }
            pos = pNext != nullptr ? m_lstControlBars.Find(pNext) : nullptr;
        }
        dock_layout_impl::TakeFromArea(rectRemaining, rectBar, dwAlignment);
    }
    // An OLE container's frame gives its panes the whole remaining area.
    if (!bOuterSet || rectOuter.IsRectEmpty() || IsOleContainerMode())
        rectOuter = rectRemaining;

    m_rectClientAreaBounds = rectRemaining;
    m_rectOuterEdgeBounds = rectOuter;
    m_pFrame->ScreenToClient(m_rectClientAreaBounds);
    m_pFrame->ScreenToClient(m_rectOuterEdgeBounds);

    if (m_rectOuterEdgeBounds != rectOldOuter)
        HideAutoHidePanes(nullptr, TRUE);
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        if (CZaraAutoHideDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraAutoHideDockBar, m_lstControlBars.GetNext(pos))) {
            pDockBar->SetOffsetStart(0);
            pDockBar->SetOffsetEnd(0);
            AlignAutoHideDockBar(pDockBar);
        }
    }
    // Auto-hide dock bars set their corner offsets with their class; right
    // dock bars repaint their rows.
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, m_lstControlBars.GetNext(pos));
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && dock_layout_impl::IsA(pBar, "CZaraDockBar") &&
            pBar->GetCurrentAlignment() == CBRS_ALIGN_RIGHT)
            pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    }
    if (bOwnBatch && hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    if (IsOleContainerMode()) {
        // The frame's layout, which an application may override, can close
        // the frame and this manager with it. Callers take their own check.
        CZaraAliveCheck alive(m_pFrame, m_lifeline);
        m_pFrame->RecalcLayout(TRUE);
        if (alive.IsGone())
            return;
    }
    m_bAdjustingLayout = FALSE;
}

void CZaraDockManager::HideAutoHidePanes(CZaraBaseControlBar* pBarToKeep, BOOL bImmediately)
{
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != nullptr;) {
        CZaraSlider* pSlider = DYNAMIC_DOWNCAST(CZaraSlider, m_lstAutoHideBars.GetNext(pos));
        CZaraDockingControlBar* pPane =
            DYNAMIC_DOWNCAST(CZaraDockingControlBar, pSlider != nullptr ? pSlider->GetFirstBar() : nullptr);
        if (pPane != nullptr && pPane != pBarToKeep && pPane->GetSafeHwnd() != nullptr &&
            (pPane->GetStyle() & WS_VISIBLE))
            pPane->Slide(FALSE, !bImmediately);
    }
}

void CZaraDockManager::AlignAutoHideDockBar(CZaraBaseControlBar* pBar)
{
    CZaraAutoHideDockBar* pA = DYNAMIC_DOWNCAST(CZaraAutoHideDockBar, pBar);
    if (pA == nullptr || pA->GetSafeHwnd() == nullptr)
        return;
    CRect a;
    pA->GetWindowRect(a);
    const DWORD dwA = pA->GetCurrentAlignment();
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraAutoHideDockBar* pB = DYNAMIC_DOWNCAST(CZaraAutoHideDockBar, m_lstControlBars.GetNext(pos));
        if (pB == nullptr || pB == pA || !pB->IsWindowVisible() || pB->IsHorizontal() == pA->IsHorizontal())
            continue;
        CRect b;
        pB->GetWindowRect(b);
        if (b.IsRectEmpty())
            continue;
        const DWORD dwB = pB->GetCurrentAlignment();
        if (dwA == CBRS_ALIGN_LEFT && dwB == CBRS_ALIGN_TOP) {
            if (a.top == b.bottom)
                pB->SetOffsetStart(a.Width());
            if (a.right == b.left)
                pA->SetOffsetStart(b.Height());
        } else if (dwA == CBRS_ALIGN_TOP && dwB == CBRS_ALIGN_RIGHT) {
            if (a.right == b.left)
                pB->SetOffsetStart(a.Height());
            if (a.bottom == b.top)
                pA->SetOffsetEnd(b.Width());
        } else if (dwA == CBRS_ALIGN_RIGHT && dwB == CBRS_ALIGN_BOTTOM) {
            if (a.bottom == b.top)
                pB->SetOffsetEnd(a.Width());
            if (a.left == b.right)
                pA->SetOffsetEnd(b.Height());
        } else if (dwA == CBRS_ALIGN_LEFT && dwB == CBRS_ALIGN_BOTTOM) {
            if (a.bottom == b.top)
                pB->SetOffsetStart(a.Width());
            if (a.right == b.left)
                pA->SetOffsetEnd(b.Height());
        }
    }
}

CZaraBaseControlBar* CZaraDockManager::FindAutoHideDockBar(DWORD dwAlignment) const
{
    for (POSITION pos = m_lstControlBars.GetTailPosition(); pos != nullptr;) {
        CZaraAutoHideDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraAutoHideDockBar, m_lstControlBars.GetPrev(pos));
        if (pDockBar != nullptr && (pDockBar->GetCurrentAlignment() & dwAlignment & CBRS_ALIGN_ANY) != 0)
            return pDockBar;
    }
    return nullptr;
}

DWORD CZaraDockManager::GetAutoHideAlignment() const
{
    DWORD dwAlignment = 0;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        if (CZaraAutoHideDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraAutoHideDockBar, m_lstControlBars.GetNext(pos)))
            dwAlignment |= pDockBar->GetCurrentAlignment() & CBRS_ALIGN_ANY;
    }
    return dwAlignment;
}

CZaraAutoHideToolBar* CZaraDockManager::AutoHideBar(CZaraBaseControlBar* pBar, CZaraAutoHideToolBar* pToolBar)
{
    CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar);
    if (pPane == nullptr || m_pFrame == nullptr)
        return nullptr;
    const DWORD dwAlignment = pPane->GetCurrentAlignment();
    // The side's dock bar nearest the inner end of the list, as this
    // manager finds it. When that is a plain dock bar lying inside the
    // side's auto-hide dock bar, the auto-hide dock bar still takes the
    // button: the pane has already left its place to be auto-hidden there.
    CZaraAutoHideDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraAutoHideDockBar, FindDockBar(dwAlignment, FALSE));
    if (pDockBar == nullptr)
        pDockBar = DYNAMIC_DOWNCAST(CZaraAutoHideDockBar, FindAutoHideDockBar(dwAlignment));
    if (pDockBar == nullptr)
        return nullptr;
    const BOOL bNew = pToolBar == nullptr;
    if (bNew) {
        CRuntimeClass* pRTC = s_pAutoHideToolBarClass != nullptr ? s_pAutoHideToolBarClass
                                                               : RUNTIME_CLASS(CZaraAutoHideToolBar);
        pToolBar = DYNAMIC_DOWNCAST(CZaraAutoHideToolBar, pRTC->CreateObject());
        if (pToolBar == nullptr)
            return nullptr;
        if (!pToolBar->Create(nullptr, WS_CHILD | WS_VISIBLE | dwAlignment, CRect(0, 0, 0, 0), m_pFrame,
                              0, 0)) {
            if (pToolBar->GetSafeHwnd() == nullptr)
                delete pToolBar;
            return nullptr;
        }
        pToolBar->EnableDocking(CBRS_ALIGN_ANY);
    }
    if (pToolBar->AddAutoHideWindow(pPane, dwAlignment) == nullptr) {
        if (bNew)
            pToolBar->DestroyWindow();
        return nullptr;
    }
    // The frame's layout, which an application may override, can close the
    // frame and this manager with it: the caller takes its own check.
    CZaraAliveCheck alive(m_pFrame, m_lifeline);
    if (bNew) {
        if (!pDockBar->IsWindowVisible())
            pDockBar->ShowWindow(SW_SHOW);
        pToolBar->DockControlBar(pDockBar, nullptr, 4);
        if (alive.IsGone())
            return nullptr;
    }
    AdjustDockingLayout();
    if (alive.IsGone())
        return nullptr;
    CZaraSlider* pSlider = pPane->GetDefaultSlider();
    if (pSlider != nullptr) {
        AddControlBar(pSlider, TRUE, TRUE);
        AlignAutoHideBar(pSlider, TRUE);
    }
    pPane->CWnd::SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (pSlider != nullptr)
        pSlider->CWnd::SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return pToolBar;
}

void CZaraDockManager::AlignAutoHideBar(CZaraBaseControlBar* pDefaultSlider, BOOL bIsVisible)
{
    CZaraSlider* pSlider = DYNAMIC_DOWNCAST(CZaraSlider, pDefaultSlider);
    if (pSlider == nullptr || pSlider->GetSafeHwnd() == nullptr || m_pFrame == nullptr)
        return;
    if (!bIsVisible) {
        AlignHiddenAutoHideBar(pSlider);
        return;
    }
    CRect rectBar = dock_layout_impl::FixedRect(pSlider);
    CRect rectOuter = m_rectOuterEdgeBounds;
    m_pFrame->ClientToScreen(rectOuter);
    AlignByRect(rectOuter, rectBar, pSlider->GetCurrentAlignment(), pSlider->IsHorizontal(), TRUE);
    HDWP hdwp = nullptr;
    pSlider->LayoutDockArea(rectBar, hdwp);
}

void CZaraDockManager::AlignHiddenAutoHideBar(CZaraSlider* pSlider)
{
    // A hidden pane waits against the outer edge with its slider, both as
    // long as the edge, so that it slides out from there.
    CWnd* pPane = pSlider->GetFirstBar();
    CWnd* pParent = pSlider->GetParent();
    if (pParent == nullptr)
        return;
    // A pane whose window is gone, or that stands on its own, has no place
    // to take here.
    CWnd* pPaneParent = pPane != nullptr ? pPane->GetParent() : nullptr;
    if (pPaneParent == nullptr)
        pPane = nullptr;
    CRect rectSlider;
    pSlider->GetWindowRect(rectSlider);
    pParent->ScreenToClient(rectSlider);
    CRect rectPane;
    if (pPane != nullptr) {
        pPane->GetWindowRect(rectPane);
        pPaneParent->ScreenToClient(rectPane);
    }
    CRect rectOuter = m_rectOuterEdgeBounds;
    m_pFrame->ClientToScreen(rectOuter);
    pParent->ScreenToClient(rectOuter);
    const BOOL bRTL = (m_pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    DWORD dwAlignment = pSlider->GetCurrentAlignment() & CBRS_ALIGN_ANY;
    if (bRTL && (dwAlignment == CBRS_ALIGN_LEFT || dwAlignment == CBRS_ALIGN_RIGHT))
        dwAlignment = dwAlignment == CBRS_ALIGN_LEFT ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    CSize offset(0, 0);
    if (pSlider->IsHorizontal()) {
        rectSlider.left = rectPane.left = rectOuter.left;
        rectSlider.right = rectPane.right = rectOuter.right;
        offset.cy = dwAlignment == CBRS_ALIGN_TOP ? rectOuter.top - rectSlider.top : rectOuter.bottom - rectSlider.bottom;
    } else {
        rectSlider.top = rectPane.top = rectOuter.top;
        rectSlider.bottom = rectPane.bottom = rectOuter.bottom;
        offset.cx = dwAlignment == CBRS_ALIGN_LEFT ? rectOuter.left - rectSlider.left : rectOuter.right - rectSlider.right;
    }
    rectSlider.OffsetRect(offset);
    pSlider->CWnd::SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(), rectSlider.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    if (pPane == nullptr)
        return;
    rectPane.OffsetRect(offset);
    pPane->SetWindowPos(nullptr, rectPane.left, rectPane.top, rectPane.Width(), rectPane.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
    if (CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pPane))
        pBar->AdjustParentLayout();
}
