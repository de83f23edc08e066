// Drag and drop of cells (or whole rows) in the grid clipboard format:
// the grid as a drag source through an OLE data source and as a drop
// target. Holding Ctrl copies; otherwise the source is cleared or removed.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"

#include "CZaraGridSerializeManager.h"

#include <cstdlib>

void CZaraGridCtrl::RedrawNow()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CZaraGridCtrl::HitTestSelectionBorder(CPoint point)
{
    const CRect rect = CalcSelectionFrame();
    if (rect.IsRectEmpty())
        return FALSE;
    CRect rectInner = rect;
    rectInner.DeflateRect(2, 2);
    return rect.PtInRect(point) && !rectInner.PtInRect(point);
}

BOOL CZaraGridCtrl::PrepareDrag(CPoint point)
{
    m_bDragFromThisGrid = m_bDragOverGrid = m_bDragFromRowHeader = FALSE;
    m_idDragSource = m_idDropTarget = CZaraGridCellID(0, 0);
    m_nDropEffect = 0;
    m_nDropInsertSide = 2;
    m_bDragPending = TRUE;
    m_ptDragPress = point;
    return TRUE;
}

DROPEFFECT CZaraGridCtrl::RunDragLoop(COleDataSource* pSource, DWORD dwEffects)
{
    return pSource->DoDragDrop(dwEffects, nullptr, nullptr);
}

BOOL CZaraGridCtrl::StartDragDrop()
{
    if (m_bDragFromThisGrid)
        return FALSE;
    if (CZaraGridRow* pHeaderRow = HitTestRowHeader(m_ptDragPress)) {
        m_bDragFromRowHeader = TRUE;
        m_idDragSource = CZaraGridCellID(pHeaderRow->GetRowId(), 0);
    } else {
        // The press may lie on a row the rows area cuts.
        HitTest(m_ptDragPress, &m_idDragSource, nullptr, nullptr, TRUE);
    }
    if (m_idDragSource.IsNull())
        return FALSE;
    // The owner hears of the drag, and the drag loop hands the data to
    // targets that may be the application's: either may close the grid.
    // The drag is taken then (TRUE), and nothing of the grid is read.
    const CZaraAliveCheck alive(this, m_lifeline);
    const BOOL bTaken = OnBeginDrag(m_ptDragPress);
    if (alive.IsGone())
        return TRUE;
    if (bTaken) {
        // The owner took the drag over: none of it stays with the grid.
        EndDragDrop();
        return TRUE;
    }
    if (m_pSerializeManager == nullptr)
        return FALSE;
    COleDataSource* pSource = new COleDataSource;
    m_bDragFromThisGrid = TRUE;
    BOOL bReady = FALSE;
    try {
        CSharedFile file(GMEM_MOVEABLE, 4096);
        if (m_pSerializeManager->PrepareDataFromSelection() && m_pSerializeManager->WriteToFile(file)) {
            HGLOBAL hBlock = file.Detach();
            if (hBlock != nullptr) {
                pSource->CacheGlobalData((CLIPFORMAT)m_pSerializeManager->GetClipboardFormatId(), hBlock);
                bReady = TRUE;
            }
        }
    } catch (COleException* pException) {
        pException->Delete();
    } catch (CNotSupportedException* pException) {
        pException->Delete();
    }
    if (!bReady) {
        m_bDragFromThisGrid = FALSE;
        m_pSerializeManager->Clear();
        pSource->InternalRelease();
        return FALSE;
    }
    const DROPEFFECT effect = RunDragLoop(pSource, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    if (alive.IsGone()) {
        pSource->InternalRelease();
        return TRUE;
    }
    // Dropped elsewhere after a successful check over this grid: the
    // cells leave here (a drop on this grid itself moved them already).
    const BOOL bRepaint = effect == DROPEFFECT_MOVE && m_nDropEffect != 0;
    if (bRepaint)
        m_pSerializeManager->ClearSourceCells(FALSE);
    EndDragDrop();
    m_pSerializeManager->Clear();
    if (bRepaint)
        RedrawNow();
    pSource->InternalRelease();
    return TRUE;
}

void CZaraGridCtrl::EndDragDrop()
{
    m_bDragFromThisGrid = m_bDragOverGrid = m_bDragFromRowHeader = FALSE;
    m_idDragSource = m_idDropTarget = CZaraGridCellID(0, 0);
    m_nDropEffect = 0;
    m_nDropInsertSide = 2;
    m_bDragPending = FALSE;
    m_ptDragPress = CPoint(0, 0);
    HideDropFrame();
    HideInsertMarker();
}

DROPEFFECT CZaraGridCtrl::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    m_bDragOverGrid = TRUE;
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CZaraGridCtrl::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!CheckDropPosition(pDataObject, dwKeyState, point))
        m_nDropEffect = 0;
    if (m_nDropEffect == DROPEFFECT_COPY || m_nDropEffect == DROPEFFECT_MOVE) {
        ShowDropFrame();
        ShowInsertMarker();
    } else {
        HideDropFrame();
        HideInsertMarker();
    }
    RedrawNow();
    return (DROPEFFECT)m_nDropEffect;
}

int CZaraGridCtrl::GetDropInsertSide(CPoint point, CZaraGridRow* pRow) const
{
    if (pRow == nullptr || m_pSerializeManager == nullptr || m_pSerializeManager->GetMode() != 1)
        return 2;
    const CRect rect = pRow->GetRect();
    return rect.top + (rect.bottom - rect.top) / 2 < point.y ? 1 : 0;
}

BOOL CZaraGridCtrl::CheckDropPosition(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (IsReadOnly() || m_pSerializeManager == nullptr || pDataObject == nullptr)
        return FALSE;
    const CLIPFORMAT cf = (CLIPFORMAT)m_pSerializeManager->GetClipboardFormatId();
    if (!pDataObject->IsDataAvailable(cf))
        return FALSE;
    const CZaraGridCellID idOld = m_idDropTarget;
    CZaraGridRow* pRow = m_bDragFromRowHeader ? HitTestRowHeader(point) : nullptr;
    if (pRow != nullptr) {
        m_idDropTarget = CZaraGridCellID(pRow->GetRowId(), 0);
    } else {
        pRow = HitTest(point, &m_idDropTarget, nullptr, nullptr, TRUE);
    }
    if (m_bDragFromRowHeader || m_bWholeRowSel)
        m_idDropTarget.m_nColumn = 0;
    if (pRow == nullptr)
        return FALSE;
    // The data in hand decides the mode, so read it before the side.
    const int nEffect = (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    if (m_idDropTarget == idOld && m_pSerializeManager->HasData() &&
        GetDropInsertSide(point, pRow) == m_nDropInsertSide)
        return TRUE;  // Ctrl shows once the mouse reaches another cell or side
    CFile* pFile = pDataObject->GetFileData(cf);
    if (pFile == nullptr)
        return FALSE;
    if (!m_bDragFromThisGrid)
        m_idDragSource = CZaraGridCellID(-1, -1);
    BOOL bOk = FALSE;
    try {
        bOk = m_pSerializeManager->ReadFromFile(*pFile);
    } catch (CException* pException) {
        pException->Delete();
    }
    delete pFile;
    if (!bOk)
        return FALSE;
    const int nSide = GetDropInsertSide(point, pRow);
    if (!m_pSerializeManager->CanDrop(m_idDropTarget, m_idDragSource, nEffect == DROPEFFECT_MOVE && m_bDragFromThisGrid,
                                      nSide == 1))
        return FALSE;
    m_nDropEffect = nEffect;
    m_nDropInsertSide = nSide;
    return TRUE;
}

BOOL CZaraGridCtrl::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    // Only the feedback goes: the drop uses what the last check found.
    m_bDropping = TRUE;
    OnDragLeave();
    m_bDropping = FALSE;
    // The drop may ask its replace question, whose modal loop may close the
    // grid: then nothing of it is touched again.
    CZaraAliveCheck alive(this, m_lifeline);
    const BOOL bResult = DoDrop(pDataObject, dropEffect, point);
    if (!alive.IsAlive())
        return FALSE;
    // Also resets the drop effect: a source in this grid then leaves its
    // cells, which the drop moved already.
    EndDragDrop();
    return bResult;
}

BOOL CZaraGridCtrl::DoDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint)
{
    if (m_pSerializeManager == nullptr || IsReadOnly() || pDataObject == nullptr ||
        !pDataObject->IsDataAvailable((CLIPFORMAT)m_pSerializeManager->GetClipboardFormatId()) ||
        (dropEffect != DROPEFFECT_COPY && dropEffect != DROPEFFECT_MOVE))
        return FALSE;
    if (GetSafeHwnd() != nullptr) {
        InvalidateRect(CalcSelectionFrame());
        for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
            InvalidateRect(GetRangeRect(*m_lstSel.GetNext(pos), TRUE));
    }
    if (!m_bDragFromThisGrid)
        m_idDragSource = CZaraGridCellID(-1, -1);
    CZaraAliveCheck alive(this, m_lifeline);
    const BOOL bResult = m_pSerializeManager->Drop(m_idDropTarget, m_idDragSource,
                                                   dropEffect == DROPEFFECT_MOVE && m_bDragFromThisGrid,
                                                   m_nDropInsertSide == 1);
    if (!alive.IsAlive())
        return FALSE;
    if (!m_bDragFromThisGrid)
        m_pSerializeManager->Clear();
    return bResult;
}

void CZaraGridCtrl::OnDragLeave()
{
    m_bDragOverGrid = FALSE;
    HideDropFrame();
    HideInsertMarker();
    if (m_bDropping)
        return;
    // The next drag to come over the grid may carry other data, from
    // another source: it is read and checked anew wherever it enters.
    m_idDropTarget = CZaraGridCellID(-1, -1);
    m_nDropInsertSide = 2;
    // This grid's own drag keeps its data and the last check's effect:
    // dropped elsewhere as a move, its cells are cleared by that data.
    if (!m_bDragFromThisGrid) {
        m_nDropEffect = 0;
        if (m_pSerializeManager != nullptr)
            m_pSerializeManager->Clear();
    }
}

DROPEFFECT CZaraGridCtrl::OnDragScroll(DWORD, CPoint point)
{
    const int m = m_nRowHeight;
    BOOL bScrolled = TRUE;
    // A scroll commits an open edit, whose notice may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    if (m_rectList.bottom - point.y < m) {
        ResetDropFrame();
        OnVScroll(SB_LINEDOWN, 0, nullptr);
    } else if (point.y - m_rectList.top < m) {
        ResetDropFrame();
        OnVScroll(SB_LINEUP, 0, nullptr);
    } else if (m_rectList.right - point.x < m && !m_bDragFromRowHeader) {
        ResetDropFrame();
        OnHScroll(SB_LINERIGHT, 0, nullptr);
    } else if (point.x - (m_rectList.left + 1) < m && !m_bDragFromRowHeader) {
        ResetDropFrame();
        OnHScroll(SB_LINELEFT, 0, nullptr);
    } else {
        bScrolled = FALSE;
    }
    if (alive.IsGone())
        return DROPEFFECT_NONE;
    if (bScrolled) {
        ShowDropFrame();
        ShowInsertMarker();
    }
    return DROPEFFECT_NONE;
}

void CZaraGridCtrl::ShowDropFrame()
{
    if (m_pSerializeManager == nullptr || m_pSerializeManager->GetMode() != 2)
        return;
    const CZaraGridCellID offset = m_pSerializeManager->GetPasteOffset(m_idDragSource, m_idDropTarget);
    CZaraGridRange range;
    if (!m_pSerializeManager->GetTargetRange(range, offset))
        return;
    const CRect rect = GetRangeRect(range, TRUE);
    if (rect != m_rectDropFrame) {
        if (GetSafeHwnd() != nullptr)
            InvalidateRect(m_rectDropFrame, TRUE);
        m_rectDropFrame = rect;
        if (GetSafeHwnd() != nullptr)
            InvalidateRect(m_rectDropFrame, TRUE);
    }
}

void CZaraGridCtrl::HideDropFrame()
{
    if (GetSafeHwnd() != nullptr && !m_rectDropFrame.IsRectEmpty())
        InvalidateRect(m_rectDropFrame, TRUE);
    m_rectDropFrame.SetRectEmpty();
}

void CZaraGridCtrl::ShowInsertMarker()
{
    if (m_pSerializeManager == nullptr || m_pSerializeManager->GetMode() != 1)
        return;
    CRect rect(m_rectList.left, m_rectList.top, m_rectList.right, m_rectList.top + 1);
    if (CZaraGridRow* pRow = GetRow(m_idDropTarget.m_nRow)) {
        const CRect rectRow = pRow->GetRect();
        if (!rectRow.IsRectEmpty()) {
            const int y = m_nDropInsertSide == 1 ? rectRow.bottom : rectRow.top;
            rect.SetRect(rectRow.left, y, rectRow.right, y + 1);
        }
    }
    rect.InflateRect(0, 2);
    if (rect != m_rectDropMarker) {
        if (GetSafeHwnd() != nullptr)
            InvalidateRect(m_rectDropMarker, TRUE);
        m_rectDropMarker = rect;
        if (GetSafeHwnd() != nullptr)
            InvalidateRect(m_rectDropMarker, TRUE);
    }
}

void CZaraGridCtrl::HideInsertMarker()
{
    if (GetSafeHwnd() != nullptr && !m_rectDropMarker.IsRectEmpty())
        InvalidateRect(m_rectDropMarker, TRUE);
    m_rectDropMarker.SetRectEmpty();
}
