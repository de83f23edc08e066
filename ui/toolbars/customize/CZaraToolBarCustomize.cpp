// The toolbar's side of customisation: the process-wide mode switch, the
// selection, drags of buttons out of a bar and drops onto it, width drags
// of stretchable buttons and the customise menu of a button.
#include "CZaraToolBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraCommandManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "ZaraToolbarCustomizeTable.h"
#include "ZaraToolbarKeyState.h"
#include "ZaraToolbarsResource.h"

#include <afxole.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// RDW_UPDATENOW paints before the call returns, so the bars' children and frames are up to date
// when the next step runs.
const UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;

BOOL IsSeparator(const CZaraToolbarButton* pButton)
{
    // Null counts as no separator, so the result of GetButton can be passed without a test.
    return pButton != nullptr && (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// The mode

BOOL CZaraToolBar::SetCustomizeMode(BOOL bSet)
{
    // Returns FALSE when the mode is already as asked. DragButtonOut sets the flag directly for an
    // Alt drag, so EndAltCustomizing still finds a change to make here and the full walk takes
    // place.
    if (bSet == m_bCustomizeMode)
        return FALSE;
    // A bar made or destroyed by a bar's change starts the walk again.
    for (BOOL bRestart = TRUE; bRestart;) {
        bRestart = FALSE;
        // A changed count means the saved position may no longer be valid. After a restart, bars
        // already told are told again, so OnCustomizeMode has to bear being called twice with the
        // same value.
        const INT_PTR nCount = m_lstAllToolbars.GetCount();
        for (POSITION pos = m_lstAllToolbars.GetHeadPosition(); pos != nullptr;) {
            auto* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, m_lstAllToolbars.GetNext(pos));
            if (pBar != nullptr && ::IsWindow(pBar->GetSafeHwnd()))
                pBar->OnCustomizeMode(bSet);
            if (m_lstAllToolbars.GetCount() != nCount) {
                bRestart = TRUE;
                break;
            }
        }
    }
    // Set after the walk: while OnCustomizeMode runs, the flag still holds the old mode.
    m_bCustomizeMode = bSet;

    // A bar's layout reaches the frame's, which an application may
    // override and which can delete bars: each bar is watched, and one
    // gone is passed over.
    std::vector<std::pair<CZaraToolBar*, std::unique_ptr<CZaraAliveCheck>>> bars;
    // The bars are collected first, so that a layout which changes the list cannot upset the
    // iteration. Locked bars are not laid out.
    for (POSITION pos = m_lstAllToolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, m_lstAllToolbars.GetNext(pos));
        if (pBar != nullptr && ::IsWindow(pBar->GetSafeHwnd()) && !pBar->m_bLocked)
            bars.emplace_back(pBar, std::make_unique<CZaraAliveCheck>(pBar));
    }
    for (const auto& bar : bars)
        if (bar.second->IsAlive())
            bar.first->AdjustLayout();
    bars.clear();
    // The frame of the first visible bar is laid out once; the bars are
    // redrawn as its layout left them.
    for (POSITION pos = m_lstAllToolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, m_lstAllToolbars.GetNext(pos));
        if (pBar == nullptr || !::IsWindow(pBar->GetSafeHwnd()) || !(pBar->GetStyle() & WS_VISIBLE))
            continue;
        // A visible bar without a dock site is passed over, and the search goes on to the next
        // one.
        if (CFrameWnd* pFrame = pBar->GetDockSite()) {
            pFrame->RecalcLayout();
            break;
        }
    }
    for (POSITION pos = m_lstAllToolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, m_lstAllToolbars.GetNext(pos));
        if (pBar != nullptr && ::IsWindow(pBar->GetSafeHwnd()) && (pBar->GetStyle() & WS_VISIBLE))
            pBar->RedrawWindow(nullptr, nullptr, kRedrawAll);
    }
    // Without the mode there is no selected bar; SelectForCustomize sets it again.
    if (!bSet)
        m_pSelToolbar = nullptr;
    return TRUE;
}

void CZaraToolBar::RedrawAll()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, kRedrawAll);
}

void CZaraToolBar::AdjustSize()
{
    // A floating bar is resized through its layout, a docked one directly.
    if (IsFloating())
        AdjustLayout();
    else
        AdjustSizeImmediate(TRUE);
}

void CZaraToolBar::AdjustTabbedParent()
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr || !zara::IsKindOfClassName(pParent, "CZaraTabWnd"))
        return;
    // A tabbed bar sits two levels down: its parent is the tab window, whose own parent is the bar
    // that must be laid out. Any other parent leaves the method without effect.
    if (auto* pTabbedBar = DYNAMIC_DOWNCAST(CZaraToolBar, pParent->GetParent()))
        pTabbedBar->AdjustParentLayout();
}

// ---------------------------------------------------------------------------
// Pressing a button in customise mode

void CZaraToolBar::CustomizePress(int iButton, UINT nFlags, CPoint point)
{
    // A press ends in one of three ways: a width drag begins, the button is dragged out, or
    // nothing follows because the button refuses. The old index is kept so that its selection
    // frame can be repainted.
    const int iPrevious = m_iSelected;
    m_iSelected = iButton;
    CRect rectButton;
    GetItemRect(iButton, rectButton);
    InvalidateButton(iPrevious);

    CZaraToolbarButton* pButton = GetButton(iButton);
    m_pDragButton = pButton;
    m_bIsDragCopy = (nFlags & MK_CONTROL) != 0;
    // A button that cannot be edited is not selected either, so both members are put back before
    // leaving.
    if (pButton == nullptr || !pButton->IsEditable()) {
        m_iSelected = -1;
        m_pDragButton = nullptr;
        InvalidateButton(iPrevious);
        return;
    }
    RepaintButton(iButton);

    // The grip is the strip around the right edge. Unscaled, with the edge at 100, a press at 95
    // starts a width drag and one at 90 drags the button out. An Alt drag skips the grip.
    if (pButton->CanBeStretched() && abs(point.x - pButton->m_rect.right) <= DpiScaleValue(6) &&
        !m_bAltCustomizing) {
        m_bStretchButton = TRUE;
        // Holds the outline last drawn; TrackStretch needs it to erase that outline before drawing
        // the next.
        m_rectTrack = pButton->m_rect;
        if (pButton->GetHwnd() != nullptr)
            m_rectTrack.InflateRect(2, 2);
        TakeCapture();
        ::SetCursor(g_globalData.m_hcurStretch);
        return;
    }
    if (!pButton->CanBeStored() || !pButton->OnBeforeDrag()) {
        // The button stays selected; only the drag is called off.
        m_pDragButton = nullptr;
        return;
    }
    DragButtonOut(pButton, iButton, point);
}

void CZaraToolBar::DragButtonOut(CZaraToolbarButton* pButton, int iButton, CPoint point)
{
    // The data source is reference counted, so it is let go with InternalRelease and not deleted.
    // Each way out of this method must release it once, the ones through barGone included.
    auto* pSource = new COleDataSource;
    if (!pButton->ExportToDataSource(pSource)) {
        pSource->InternalRelease();
        m_pDragButton = nullptr;
        return;
    }
    ShowCommandMessageString(pButton->m_nID);
    // The drop source is a member used again for each drag, so the results of the last one are
    // cleared before the loop starts.
    m_DropSource.m_bDragStarted = FALSE;
    m_DropSource.m_bEscapePressed = FALSE;
    m_DropSource.m_bShowDeleteCursor = TRUE;
    m_ptStartDrag = point;
    // An Alt drag works outside customise mode, so the flag is raised just for the drag, without
    // telling the bars. EndAltCustomizing, or barGone if the bar is lost, lowers it again.
    if (m_bAltCustomizing)
        m_bCustomizeMode = TRUE;

    // A move within this bar deletes the button in the drop, inside the
    // loop: nothing of it is read afterwards but this copy of its place.
    const CRect rectButton = pButton->m_rect;
    CRect rectStart = rectButton;
    ClientToScreen(rectStart);
    const HWND hwndThis = GetSafeHwnd();
    const DROPEFFECT dropEffect = RunDragLoop(pSource, rectStart);

    // The bar went with the drag, or with what its end called: only the
    // shared state is put back.
    auto barGone = [pSource] {
        // Captures no this: the members named here are static, so it can run after the bar has
        // been deleted.
        if (m_bAltCustomizing) {
            m_bCustomizeMode = FALSE;
            m_bAltCustomizing = FALSE;
            m_pSelToolbar = nullptr;
        }
        pSource->InternalRelease();
    };
    if (!::IsWindow(hwndThis)) {
        barGone();
        return;
    }

    // The bar's own size and hot hooks, and the frame's layout they lead
    // to, may close the bar.
    CZaraAliveCheck alive(this);
    const CPoint ptEnd = GetDragEndPoint();
    // The drag counts when it really began and ended outside the button's old place; otherwise the
    // press is taken as a plain click and the button becomes hot.
    if (m_DropSource.m_bDragStarted && !rectButton.PtInRect(ptEnd)) {
        // Looked up again because OnDrop on this same bar clears m_pDragButton and may have
        // removed the button. A move within the bar must not remove anything a second time.
        const int iNow = ButtonToIndex(m_pDragButton);
        // Anything but a copy takes the button off the bar, including DROPEFFECT_NONE: letting go
        // over empty space deletes it. Escape or a refusal by OnBeforeRemoveButton keeps it.
        if (dropEffect != DROPEFFECT_COPY && iNow >= 0 && !m_DropSource.m_bEscapePressed &&
            OnBeforeRemoveButton(m_pDragButton, dropEffect)) {
            RemoveButton(iNow);
            if (alive.IsGone()) {
                barGone();
                return;
            }
            RecalcButtonLocations();
            RedrawAll();
            AdjustSizeImmediate(TRUE);
            if (alive.IsGone()) {
                barGone();
                return;
            }
            if (CWnd* pParent = GetParent())
                pParent->RedrawWindow(nullptr, nullptr, kRedrawAll);
            if (!m_bAltCustomizing) {
                AdjustLayout();
                if (alive.IsGone()) {
                    barGone();
                    return;
                }
                RedrawAll();
            }
            // The tabbed bar's layout reaches its frame's, which may close this bar.
            AdjustTabbedParent();
            if (alive.IsGone()) {
                barGone();
                return;
            }
        } else if (m_pDragButton != nullptr && ButtonToIndex(m_pDragButton) >= 0) {
            // The button stayed, so its place is repainted.
            InvalidateRect(m_pDragButton->m_rect);
        }
    } else {
        m_iHighlighted = iButton;
        SetHot(iButton);
        if (alive.IsGone()) {
            barGone();
            return;
        }
    }
    // The drag state and the data source are cleaned up before EndAltCustomizing, which can close
    // the bar and therefore comes last.
    m_pDragButton = nullptr;
    m_ptStartDrag = CPoint(-1, -1);
    pSource->InternalRelease();

    if (m_bAltCustomizing)
        EndAltCustomizing();
}

void CZaraToolBar::EndAltCustomizing()
{
    // Cleared before the mode ends, so the hooks called by SetCustomizeMode no longer see an Alt
    // drag.
    m_bAltCustomizing = FALSE;
    m_pSelToolbar = nullptr;
    m_iSelected = -1;
    // The bars' hooks and their frames' layouts, as the mode ends, may
    // close this bar.
    CZaraAliveCheck alive(this);
    SetCustomizeMode(FALSE);
    if (alive.IsGone())
        return;
    RedrawAll();
}

DROPEFFECT CZaraToolBar::RunDragLoop(COleDataSource* pDataSource, const CRect& rectStartScreen)
{
    // The platform's start detection works in the focus window's client
    // coordinates.
    CRect rectStart = rectStartScreen;
    if (CWnd* pFocus = CWnd::GetFocus())
        pFocus->ScreenToClient(rectStart);
    // The drag does not begin while the mouse stays inside rectStart, so a simple press and
    // release on the button comes back without m_bDragStarted set.
    return pDataSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, rectStart, &m_DropSource);
}

CPoint CZaraToolBar::GetDragEndPoint() const
{
    // DoDragDrop returns an effect but no position, so the end point is read from the cursor right
    // after the loop.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    return point;
}

// ---------------------------------------------------------------------------
// Width drag of a stretchable button

BOOL CZaraToolBar::TrackStretch(CPoint point)
{
    // FALSE tells the caller that no width drag is running and the mouse move is still to be
    // handled.
    if (!m_bStretchButton || m_pDragButton == nullptr)
        return FALSE;
    // Narrower widths are ignored and the last outline stays. Unscaled, with the left edge at 40,
    // x = 44 is refused and x = 45 accepted.
    if (point.x - m_pDragButton->m_rect.left >= DpiScaleValue(5)) {
        CClientDC dc(this);
        CRect rectNew = m_rectTrack;
        rectNew.right = point.x;
        // The old rectangle is passed along to be erased, so m_rectTrack must match what is on the
        // screen.
        dc.DrawDragRect(rectNew, CSize(2, 2), m_rectTrack, CSize(2, 2));
        m_rectTrack = rectNew;
    }
    ::SetCursor(g_globalData.m_hcurStretch);
    return TRUE;
}

void CZaraToolBar::EndStretch(CPoint point)
{
    CZaraToolbarButton* pButton = m_pDragButton;
    if (pButton != nullptr) {
        const int nWidth = point.x - pButton->m_rect.left;
        // A release within the grip changes nothing. Unscaled, with left 40 and right 100, x = 104
        // is too close to the edge, while x = 130 sets a width of 90.
        if (nWidth >= DpiScaleValue(5) && abs(point.x - pButton->m_rect.right) > DpiScaleValue(6)) {
            pButton->OnSize(nWidth);
            AdjustLayout();
        }
    }
    m_rectTrack.SetRectEmpty();
    m_pDragButton = nullptr;
    m_bStretchButton = FALSE;
    // The full repaint also wipes the last drag outline off the bar.
    RedrawAll();
    ReleaseCapture();
    GiveBackCapture();
    AdjustSizeImmediate(TRUE);
}

// ---------------------------------------------------------------------------
// Drops onto the bar

DROPEFFECT CZaraToolBar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (m_bDisableCustomize)
        return DROPEFFECT_NONE;
    m_iDragIndex = -1;
    // Over a bar that takes drops, letting go would not delete the button, so the delete cursor is
    // off until OnDragLeave turns it on again.
    m_DropSource.m_bShowDeleteCursor = FALSE;
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CZaraToolBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (m_bLocked || m_bDisableCustomize)
        return DROPEFFECT_NONE;
    // A temporary button is built from the data on each move just to ask whether this bar would
    // take it, and is deleted at once.
    CZaraToolbarButton* pProbe = CZaraToolbarButton::CreateFromOleData(pDataObject);
    if (pProbe == nullptr)
        return DROPEFFECT_NONE;
    const BOOL bAccepted = pProbe->CanBeDropped(this);
    delete pProbe;
    if (!bAccepted)
        return DROPEFFECT_NONE;

    m_bIsDragCopy = (dwKeyState & MK_CONTROL) != 0;
    // No drag button means the drag came from elsewhere; the selection here would then mislead and
    // is dropped.
    if (m_pDragButton == nullptr && m_iSelected >= 0) {
        const int iOld = m_iSelected;
        m_iSelected = -1;
        RepaintButton(iOld);
    }
    CRect rectMark;
    const int iIndex = FindDropIndex(point.x, point.y, rectMark);
    // The bar is repainted only where the mark was and where it goes, and only when it moves,
    // which avoids flicker. The two extra pixels cover strokes at the edge.
    if (rectMark != m_rectDrag) {
        CRect rectOld = m_rectDrag;
        m_iDragIndex = iIndex;
        m_rectDrag = rectMark;
        rectOld.InflateRect(2, 2);
        rectMark.InflateRect(2, 2);
        if (GetSafeHwnd() != nullptr) {
            InvalidateRect(rectOld);
            InvalidateRect(rectMark);
            UpdateWindow();
        }
    } else {
        m_iDragIndex = iIndex;
    }
    const int iHit = HitTest(point);
    if (iHit != m_iHighlighted) {
        m_iHighlighted = iHit;
        SetHot(iHit);
    }
    if (iIndex < 0)
        return DROPEFFECT_NONE;
    // Ctrl decides between copy and move on each call, so pressing it during the drag takes effect
    // at once.
    return m_bIsDragCopy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CZaraToolBar::OnDragLeave()
{
    if (m_bDisableCustomize)
        return;
    // Forgets the target, which OnDrop treats as no drop; the old mark is painted over before its
    // rectangle is emptied.
    m_iDragIndex = -1;
    CRect rectOld = m_rectDrag;
    rectOld.InflateRect(2, 2);
    if (GetSafeHwnd() != nullptr) {
        InvalidateRect(rectOld);
        UpdateWindow();
    }
    m_rectDrag.SetRectEmpty();
    m_DropSource.m_bShowDeleteCursor = TRUE;
}

BOOL CZaraToolBar::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    if (m_bDisableCustomize || m_iDragIndex < 0)
        return FALSE;
    // Both values are copied first, because OnDragLeave resets the index and the member is
    // cleared. The cleared member also tells DragButtonOut that the drop was dealt with here.
    int iIndex = m_iDragIndex;
    CZaraToolbarButton* pDragged = m_pDragButton;
    m_pDragButton = nullptr;
    OnDragLeave();

    // Let go on its own place: no drop, and DragButtonOut handles it as a click.
    if (pDragged != nullptr && pDragged->m_rect.PtInRect(point))
        return FALSE;
    // The bar's own hook and the appearance dialog it may show can close
    // the bar.
    CZaraAliveCheck alive(this);
    CZaraToolbarButton* pNew = CreateDroppedButton(pDataObject);
    if (alive.IsGone()) {
        delete pNew;
        return FALSE;
    }
    if (pNew == nullptr)
        return FALSE;
    // The target hook may refuse the new button; the drop still counts as handled.
    if (!pNew->OnBeforeDrop(this)) {
        delete pNew;
        return TRUE;
    }
    pNew->m_bDraggedFromCommands = FALSE;

    if (pDragged != nullptr && dropEffect != DROPEFFECT_COPY) {
        const int iCurrent = ButtonToIndex(pDragged);
        // Both the index before the button and the one after it leave its position unchanged. For
        // a button at 1 these are 1 and 2.
        if (iCurrent >= 0 && (iIndex == iCurrent || iIndex == iCurrent + 1)) {
            // Dropped beside itself: a group starts or ends there.
            MoveButtonGroup(pDragged, m_ptStartDrag, point);
            delete pNew;
            return TRUE;
        }
        if (iCurrent >= 0) {
            RemoveButton(iCurrent);
            if (alive.IsGone()) {
                delete pNew;
                return FALSE;
            }
            // Taking the old button out shifts the ones behind it. Moving B before D in A B C D
            // gives index 3; once B is gone it must be 2, for A C B D.
            if (iCurrent < iIndex)
                iIndex--;
            iIndex = std::min(iIndex, GetCount());
        }
    }
    // The bar owns the button once it is inserted; after a refusal it is still ours to delete.
    if (InsertButton(pNew, iIndex) < 0) {
        delete pNew;
        return FALSE;
    }
    // The frame's layout may close the bar, the new button with it.
    AdjustLayout();
    if (alive.IsGone())
        return TRUE;
    AdjustTabbedParent();
    if (alive.IsGone())
        return TRUE;
    // The button's hook is an application's, which may close the bar.
    if (m_bAltCustomizing) {
        pNew->OnAfterAltDrop();
        if (alive.IsGone())
            return TRUE;
    }
    m_iSelected = -1;
    RedrawAll();
    // A bar inside a popup menu has the popup's window repainted as well, since its size may have
    // changed.
    if (auto* pPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, GetParent()))
        pPopup->RedrawWindow(nullptr, nullptr, kRedrawAll);
    return TRUE;
}

CZaraToolbarButton* CZaraToolBar::CreateDroppedButton(COleDataObject* pDataObject)
{
    // The caller owns the result. Null means the data held no button or the user left the
    // appearance dialog without OK.
    CZaraToolbarButton* pButton = CZaraToolbarButton::CreateFromOleData(pDataObject);
    if (pButton == nullptr)
        return nullptr;
    // Menu text carries its shortcut after a tab: "Open\tCtrl+O" becomes "Open".
    const int iTab = pButton->m_strText.Find(L'\t');
    if (iTab >= 0)
        pButton->m_strText = pButton->m_strText.Left(iTab);
    if (pButton->m_bDraggedFromCommands) {
        // A button from the command list starts as an image alone; with neither image nor text
        // there would be nothing to show, so the user is asked.
        pButton->m_bText = FALSE;
        pButton->m_bImage = TRUE;
        if (pButton->GetCountingImage() == -1 && pButton->m_strText.IsEmpty()) {
            // The dialog's loop may close the bar: nothing is dropped then.
            CZaraAliveCheck alive(this);
            if (ShowAppearanceDialog(pButton) != IDOK || alive.IsGone()) {
                delete pButton;
                return nullptr;
            }
        }
    }
    // Without an image the button falls back to its text, whatever its flags were.
    if (pButton->GetCountingImage() < 0) {
        pButton->m_bText = TRUE;
        pButton->m_bImage = FALSE;
    }
    return pButton;
}

INT_PTR CZaraToolBar::ShowAppearanceDialog(CZaraToolbarButton* pButton)
{
    const zara::ToolbarCustomizeTable& table = zara::GetToolbarCustomizeTable();
    // The dialog is reached through a table of function pointers. With no entry the answer is
    // IDCANCEL, so callers take the same path as for a cancelled dialog.
    if (table.pfnButtonAppearance == nullptr)
        return IDCANCEL;
    CZaraLocalResource localResource;
    return table.pfnButtonAppearance(pButton, this, IsPureMenuButton(pButton));
}

void CZaraToolBar::DrawDragMarker(CDC* pDC)
{
    DrawInsertionMark(pDC, IsHorizontalBar());
}

void CZaraToolBar::DrawInsertionMark(CDC* pDC, BOOL bAcrossRow)
{
    // An I-beam of two-pixel strokes across the bar's direction.
    CPen* pOldPen = pDC->SelectObject(&m_penDrag);
    // For a horizontal bar with left 10, width 6, top 0 and bottom 20, the stem runs down x = 12
    // and 13. The caps at y = 0 and 19 go from 10 to 16, those at y = 1 and 18 from 11 to 15.
    // LineTo leaves out its end point.
    const CRect& r = m_rectDrag;
    for (int i = 0; i < 2; i++) {
        if (bAcrossRow) {
            const int x = r.left + r.Width() / 2 + i - 1;
            pDC->MoveTo(x, r.top);
            pDC->LineTo(x, r.bottom);
            pDC->MoveTo(r.left + i, r.top + i);
            pDC->LineTo(r.right - i, r.top + i);
            pDC->MoveTo(r.left + i, r.bottom - i - 1);
            pDC->LineTo(r.right - i, r.bottom - i - 1);
        } else {
            const int y = r.top + r.Height() / 2 + i - 1;
            pDC->MoveTo(r.left, y);
            pDC->LineTo(r.right, y);
            pDC->MoveTo(r.left + i, r.top + i);
            pDC->LineTo(r.left + i, r.bottom - i);
            pDC->MoveTo(r.right - i - 1, r.top + i);
            pDC->LineTo(r.right - i - 1, r.bottom - i);
        }
    }
    pDC->SelectObject(pOldPen);
}

// ---------------------------------------------------------------------------
// The customise menu of a button

void CZaraToolBar::SelectForCustomize(int iButton)
{
    // Selection is process-wide: taking it here clears the button selected in the bar that held it
    // before. Both old and new places are invalidated, then painted together at the end.
    const int iOld = m_iSelected;
    m_iSelected = iButton;
    InvalidateButton(iOld);
    InvalidateButton(iButton);
    if (m_pSelToolbar != this) {
        if (m_pSelToolbar != nullptr && ::IsWindow(m_pSelToolbar->GetSafeHwnd())) {
            const int iOther = m_pSelToolbar->m_iSelected;
            m_pSelToolbar->m_iSelected = -1;
            m_pSelToolbar->InvalidateButton(iOther);
        }
        m_pSelToolbar = this;
    }
    UpdateWindow();
}

BOOL CZaraToolBar::PrepareCustomizeMenu(CZaraToolbarButton* pButton, CMenu* pPopup)
{
    // A button that returns TRUE has set up its items itself, as CZaraDropDownToolbarButton does.
    // The start-group item below is set in either case.
    if (!pButton->OnCustomizeMenu(pPopup)) {
        if (!pButton->m_bImage || pButton->GetCountingImage() < 0)
            pPopup->EnableMenuItem(ID_ZARA_CUSTOMIZE_COPY_IMAGE, MF_BYCOMMAND | MF_GRAYED);
        if (pButton->m_nID == 0 || pButton->m_nID == static_cast<UINT>(-1))
            pPopup->EnableMenuItem(ID_ZARA_CUSTOMIZE_RESET, MF_BYCOMMAND | MF_GRAYED);
        const BOOL bHorz = IsHorizontalBar();
        // Text beneath the image counts as text on a horizontal bar. A button with m_bText and no
        // image checks the text item; with an image it checks the combined one.
        UINT uiChecked = ID_ZARA_CUSTOMIZE_IMAGE;
        if (pButton->m_bText || (bHorz && pButton->m_bTextBelow))
            uiChecked = pButton->m_bImage ? ID_ZARA_CUSTOMIZE_IMAGE_AND_TEXT : ID_ZARA_CUSTOMIZE_TEXT;
        pPopup->CheckMenuRadioItem(ID_ZARA_CUSTOMIZE_IMAGE, ID_ZARA_CUSTOMIZE_IMAGE_AND_TEXT, uiChecked,
                                   MF_BYCOMMAND);
        // With text below, an image alone is not on offer.
        if (bHorz && pButton->m_bTextBelow)
            pPopup->EnableMenuItem(ID_ZARA_CUSTOMIZE_IMAGE, MF_BYCOMMAND | MF_GRAYED);
        if (IsPureMenuButton(pButton)) {
            for (UINT uiCmd : {ID_ZARA_CUSTOMIZE_IMAGE, ID_ZARA_CUSTOMIZE_TEXT, ID_ZARA_CUSTOMIZE_IMAGE_AND_TEXT})
                pPopup->EnableMenuItem(uiCmd, MF_BYCOMMAND | MF_GRAYED);
            // A pure menu button is shown by its text, so the choice is greyed and the flag
            // forced.
            pButton->m_bText = TRUE;
        }
    }
    // The first button has nothing before it to be parted from. Elsewhere the check mark shows
    // that a separator stands directly in front.
    const int iIndex = ButtonToIndex(pButton);
    if (iIndex == 0)
        pPopup->EnableMenuItem(ID_ZARA_CUSTOMIZE_START_GROUP, MF_BYCOMMAND | MF_GRAYED);
    else if (IsSeparator(GetButton(iIndex - 1)))
        pPopup->CheckMenuItem(ID_ZARA_CUSTOMIZE_START_GROUP, MF_BYCOMMAND | MF_CHECKED);
    return TRUE;
}

void CZaraToolBar::OnCustomizeReset()
{
    CZaraToolbarButton* pButton = GetButton(m_iSelected);
    if (pButton == nullptr)
        return;
    // A tool's picture is its icon: nothing to go back to.
    const BOOL bTool = g_pUserToolsManager != nullptr && g_pUserToolsManager->FindTool(pButton->m_nID) != nullptr;
    if (!bTool) {
        int iImage = -1;
        // The map gives the command's standard image; a command without one ends up with no image.
        if (m_CommandImages.Lookup(pButton->m_nID, iImage)) {
            pButton->m_bUserButton = FALSE;
            pButton->SetImage(iImage);
            pButton->m_bImage = TRUE;
        } else {
            pButton->m_bImage = FALSE;
        }
    }
    // Runs after the image is settled: a button left without one must show its text.
    pButton->m_bText = m_bMenuMode || !pButton->m_bImage;
    LoadButtonText(pButton);
    AdjustLayout();
    CZaraCommandManager::GetInstance()->ClearUserCmdImage(pButton->m_nID);
    RedrawAll();
}

void CZaraToolBar::OnCustomizeCopyImage()
{
    CZaraToolbarButton* pButton = GetButton(m_iSelected);
    if (pButton == nullptr)
        return;
    // A user tool shows its own icon, so that is copied unless the button has been given a user
    // image.
    CZaraUserTool* pTool = g_pUserToolsManager != nullptr && !pButton->m_bUserButton
                               ? g_pUserToolsManager->FindTool(pButton->m_nID)
                               : nullptr;
    if (pTool != nullptr) {
        pTool->CopyIconToClipboard();
        return;
    }
    CWaitCursor wait;
    if (m_Images.GetScale() == 1.0) {
        m_Images.CopyToClipboard(pButton->m_iImage);
        return;
    }
    CZaraToolBarImages copy;
    // The clipboard gets the image at its unscaled size; the scale is reset on a copy so the bar's
    // own list stays ready for drawing.
    m_Images.CopyTo(copy);
    copy.ResetScale();
    copy.CopyToClipboard(pButton->m_iImage);
}

void CZaraToolBar::OnCustomizeDelete()
{
    if (GetButton(m_iSelected) == nullptr)
        return;
    // The hot button follows the removal through SetHot, which may close
    // a derived bar.
    CZaraAliveCheck alive(this);
    RemoveButton(m_iSelected);
    if (alive.IsGone())
        return;
    // After the removal the old index would point at the button that moved up.
    m_iSelected = -1;
    AdjustSize();
}

void CZaraToolBar::OnCustomizeAppearance()
{
    CZaraToolbarButton* pButton = GetButton(m_iSelected);
    if (pButton == nullptr)
        return;
    // Loads the label first, so the dialog starts with the text the command would show.
    if (pButton->m_strText.IsEmpty())
        LoadButtonText(pButton);
    // The dialog's loop may close the bar (a popup's, or its frame).
    CZaraAliveCheck alive(this);
    if (ShowAppearanceDialog(pButton) != IDOK || alive.IsGone())
        return;
    AdjustLayout();
    if (alive.IsGone())
        return;
    AdjustSizeImmediate(TRUE);
    RedrawAll();
}

BOOL CZaraToolBar::ShowImageOrAsk(CZaraToolbarButton* pButton, BOOL bText)
{
    // Kept so that a cancelled dialog leaves the button as it was. On FALSE the caller must stop
    // at once, as the button may have gone with the bar.
    const BOOL bOldText = pButton->m_bText;
    const BOOL bOldImage = pButton->m_bImage;
    pButton->m_bText = bText;
    pButton->m_bImage = TRUE;
    // A button without an image gets one in the appearance dialog first;
    // the dialog's loop may close the bar, the button with it.
    if (pButton->GetCountingImage() < 0) {
        CZaraAliveCheck alive(this);
        const INT_PTR nResult = ShowAppearanceDialog(pButton);
        if (alive.IsGone())
            return FALSE;
        if (nResult != IDOK) {
            pButton->m_bText = bOldText;
            pButton->m_bImage = bOldImage;
            return FALSE;
        }
    }
    return TRUE;
}

void CZaraToolBar::KeepTextOrBeep(CZaraToolbarButton* pButton)
{
    // A button without text tries the command's label before giving up.
    if (pButton->m_strText.IsEmpty())
        LoadButtonText(pButton);
    if (pButton->m_strText.IsEmpty()) {
        // No label for the command: the button keeps its image.
        ::MessageBeep(static_cast<UINT>(-1));
        pButton->m_bText = FALSE;
        pButton->m_bImage = TRUE;
    }
}

void CZaraToolBar::OnCustomizeImage()
{
    CZaraToolbarButton* pButton = GetButton(m_iSelected);
    if (pButton == nullptr || !ShowImageOrAsk(pButton, FALSE))
        return;
    // The frame's layout may close the bar.
    CZaraAliveCheck alive(this);
    AdjustLayout();
    if (alive.IsGone())
        return;
    AdjustSizeImmediate(TRUE);
}

void CZaraToolBar::OnCustomizeText()
{
    CZaraToolbarButton* pButton = GetButton(m_iSelected);
    if (pButton == nullptr)
        return;
    // Set first; KeepTextOrBeep turns the button back to its image if no text can be found.
    pButton->m_bText = TRUE;
    pButton->m_bImage = FALSE;
    KeepTextOrBeep(pButton);
    // The frame's layout may close the bar.
    CZaraAliveCheck alive(this);
    AdjustLayout();
    if (alive.IsGone())
        return;
    AdjustSizeImmediate(TRUE);
}

void CZaraToolBar::OnCustomizeImageAndText()
{
    CZaraToolbarButton* pButton = GetButton(m_iSelected);
    if (pButton == nullptr || !ShowImageOrAsk(pButton, TRUE))
        return;
    // Without a label this leaves the image alone, so the combined choice then ends as image only.
    KeepTextOrBeep(pButton);
    AdjustLayout();
}

void CZaraToolBar::OnCustomizeStartGroup()
{
    const int iIndex = m_iSelected;
    CZaraToolbarButton* pButton = GetButton(iIndex);
    // The item is a toggle: it puts a separator in front of the button or takes the existing one
    // away. The first button has no neighbour and is left alone.
    CZaraToolbarButton* pPrev = GetButton(iIndex - 1);
    if (pButton == nullptr || pPrev == nullptr)
        return;
    if (!IsSeparator(pPrev)) {
        if (InsertSeparator(iIndex) >= 0)
            m_iSelected = iIndex + 1;
    } else if (pPrev->m_bVisible) {
        // The removal's SetHot may close a derived bar.
        CZaraAliveCheck alive(this);
        // A hidden separator is left in place, since the test above lets through visible ones
        // alone.
        RemoveButton(iIndex - 1);
        if (alive.IsGone())
            return;
    }
    AdjustLayout();
}

void CZaraToolBar::OnCustomizeNewMenu()
{
    // Owned here until InsertButton accepts it, so cancelling, a closed bar and a refused
    // insertion each delete it.
    auto* pMenuButton = new CZaraToolbarMenuButton;
    pMenuButton->m_bText = TRUE;
    pMenuButton->m_bImage = FALSE;
    // The dialog's loop and the frame's layout may close the bar.
    CZaraAliveCheck alive(this);
    if (ShowAppearanceDialog(pMenuButton) != IDOK || alive.IsGone()) {
        delete pMenuButton;
        return;
    }
    const int iIndex = InsertButton(pMenuButton, m_iSelected);
    if (iIndex < 0) {
        delete pMenuButton;
        return;
    }
    m_iSelected = iIndex;
    AdjustLayout();
    if (alive.IsGone())
        return;
    RedrawAll();
    // Comes last, as a click can open the new menu; FALSE asks for it without the delay.
    pMenuButton->OnClick(this, FALSE);
}

void CZaraToolBar::SetButtonTextMode(int nIndex, LPCTSTR lpszText, BOOL bShowText, BOOL bShowImage)
{
    CZaraToolbarButton* pButton = GetButton(nIndex);
    if (pButton == nullptr)
        return;
    // Text is fetched when it is to be shown: the one given, or the command's own for null. No
    // layout is done here, so the caller has to adjust the bar afterwards.
    if (bShowText) {
        if (lpszText != nullptr)
            SetButtonText(nIndex, lpszText);
        else
            LoadButtonText(pButton);
    }
    pButton->m_bText = bShowText;
    pButton->m_bImage = bShowImage;
}

void CZaraToolBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CZaraBaseToolBar::OnShowWindow(bShow, nStatus);
    if (!m_bCustomizeMode || m_bLocked)
        return;
    // The table entry is optional; it lets the customise side follow bars that appear or vanish
    // while the mode is on.
    if (auto pfnShown = zara::GetToolbarCustomizeTable().pfnToolbarShown)
        pfnShown(this, bShow);
    // A hidden bar cannot keep the selection, so the shared pointer and its own index are both
    // cleared.
    if (!bShow && m_pSelToolbar == this) {
        m_pSelToolbar = nullptr;
        const int iOld = m_iSelected;
        m_iSelected = -1;
        InvalidateButton(iOld);
    }
}
