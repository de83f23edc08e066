// Two toolbars paired as siblings: they share a dock row or lie in two
// rows, one after the other, as the customise button's menu switches them.

#include "CZaraToolBar.h"

#include "CZaraDockBar.h"
#include "CZaraDockBarRow.h"

// Makes this bar the elder and the argument the younger, linking both directions; a null argument
// dissolves the pair.
void CZaraToolBar::SetSiblingToolBar(CZaraToolBar* pSibling)
{
    // The old partner is unlinked only while it still points back here. If it has since paired
    // with another bar, its flags and pointer belong to that pair and stay.
    if (m_pSiblingToolBar != nullptr && m_pSiblingToolBar != pSibling &&
        m_pSiblingToolBar->m_pSiblingToolBar == this) {
        m_pSiblingToolBar->m_bHasSibling = FALSE;
        m_pSiblingToolBar->m_bElderSibling = FALSE;
        m_pSiblingToolBar->m_pSiblingToolBar = nullptr;
    }
    m_pSiblingToolBar = pSibling;
    m_bHasSibling = pSibling != nullptr;
    m_bElderSibling = pSibling != nullptr;
    if (pSibling != nullptr) {
        pSibling->m_pSiblingToolBar = this;
        pSibling->m_bHasSibling = TRUE;
        pSibling->m_bElderSibling = FALSE;
    }
}

// Works from either bar of the pair: the younger always moves into the elder's row, and the elder
// stays put.
void CZaraToolBar::PutSiblingInOneRow()
{
    if (!m_bHasSibling || m_pSiblingToolBar == nullptr || IsSiblingInSameRow())
        return;
    CZaraToolBar* pYounger = m_bElderSibling ? m_pSiblingToolBar : this;
    CZaraToolBar* pElder = m_bElderSibling ? this : m_pSiblingToolBar;
    CZaraDockBarRow* pYoungerRow = pYounger->GetDockBarRow();
    CZaraDockBarRow* pElderRow = pElder->GetDockBarRow();
    if (pYoungerRow == nullptr || pElderRow == nullptr)
        return;
    pYoungerRow->RemoveControlBar(pYounger);
    pElderRow->AddControlBar(pYounger, 5, nullptr, FALSE);
}

void CZaraToolBar::PutSiblingInTwoRows()
{
    if (!m_bHasSibling || m_pSiblingToolBar == nullptr || !IsSiblingInSameRow())
        return;
    CZaraToolBar* pYounger = m_bElderSibling ? m_pSiblingToolBar : this;
    CZaraToolBar* pElder = m_bElderSibling ? this : m_pSiblingToolBar;
    CZaraDockBarRow* pRow = pElder->GetDockBarRow();
    // A null row also gives a null dock bar, so the one test below covers both.
    CZaraDockBar* pDockBar = pRow != nullptr ? pRow->GetDockBar() : nullptr;
    if (pDockBar == nullptr)
        return;
    pRow->RemoveControlBar(pYounger);
    const CSize size = pYounger->CalcFixedLayout(FALSE, TRUE);
    const int nThickness = pDockBar->IsHorizontal() ? size.cy : size.cx;
    const int iElderRow = pDockBar->GetRowIndex(pRow);
    const auto& rows = pDockBar->GetRows();
    // The new row goes right after the elder's. With three rows and the elder in row 1 this gives
    // 2; with the elder in row 2, the last, no row follows and it gives -1.
    const int nBefore = iElderRow + 1 < static_cast<int>(rows.size()) ? iElderRow + 1 : -1;
    CZaraDockBarRow* pNewRow = pDockBar->AddRow(nBefore, nThickness);
    if (pNewRow == nullptr)
        return;
    pNewRow->AddControlBar(pYounger, 5, nullptr, FALSE);

    // The new row's bar takes its place at the row's start, in one batch
    // of window moves.
    CRect rectRow;
    pNewRow->GetClientRowRect(rectRow);
    CRect rectBar;
    pYounger->GetWindowRect(rectBar);
    // A child window is positioned in its parent's client coordinates, while GetWindowRect answers
    // in screen ones.
    pDockBar->ScreenToClient(rectBar);
    const BOOL bHorz = pNewRow->IsHorizontal();
    // Only the coordinate along the row changes: x for a horizontal row, y for a vertical one.
    const CPoint ptAt(bHorz ? rectRow.left : rectBar.left, bHorz ? rectBar.top : rectRow.top);
    HDWP hdwp = ::BeginDeferWindowPos(10);
    if (hdwp != nullptr)
        hdwp = ::DeferWindowPos(hdwp, pYounger->GetSafeHwnd(), nullptr, ptAt.x, ptAt.y, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // DeferWindowPos returns null on failure, and the batch must then not be ended.
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    pYounger->UpdateWindowRect();
}
