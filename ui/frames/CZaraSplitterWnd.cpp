/*
 * Layout, painting and keyboard pane cycling of MFC's splitter pass through here before the base
 * class acts. Layout and pane cycling check a condition and then hand over to CSplitterWnd, while
 * painting goes wholly to the visual manager, with m_nBorderSize deciding which of its routines
 * run. The pane-activation calls work only from a pane that is already active.
 */
#include "CZaraSplitterWnd.h"

#include "CZaraVisualManager.h"

IMPLEMENT_DYNAMIC(CZaraSplitterWnd, CSplitterWnd)

CZaraSplitterWnd::CZaraSplitterWnd() : m_bWrapPanes(TRUE), m_nBorderSize(2) {}

void CZaraSplitterWnd::RecalcLayout()
{
    // A static splitter asks for a layout before its last pane is made.
    for (int col = 0; col < m_nCols; col++) {
        for (int row = 0; row < m_nRows; row++) {
            if (GetDlgItem(IdFromRowCol(row, col)) == nullptr)
                return;
        }
    }
    CSplitterWnd::RecalcLayout();
}

void CZaraSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    // A null device context asks for a later repaint, so the area is only invalidated and drawn
    // when painting supplies one.
    if (pDC == nullptr) {
        RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CRect r = rect;
    // A 4 by 300 bar is vertical and a 300 by 4 one is not; a square counts as horizontal.
    const BOOL bVertical = r.Height() > r.Width();
    switch (nType) {
    case splitBorder:
        if (m_nBorderSize != 0)
            pLook->OnDrawSplitterBorder(pDC, this, r);
        break;
    case splitBox:
        pLook->OnDrawSplitterBox(pDC, this, r);
        pLook->OnFillSplitterBar(pDC, this, r, bVertical);
        break;
    case splitBar:
        if (m_nBorderSize == 0)
            pLook->OnFillSplitterBackground(pDC, this, r);
        else
            pLook->OnFillSplitterBar(pDC, this, r, bVertical);
        break;
    default:
        pLook->OnFillSplitterBar(pDC, this, r, bVertical);
        break;
    }
}

BOOL CZaraSplitterWnd::CanActivateNext(BOOL bPrev)
{
    // In a 2 by 3 grid, forward stops at row 1, column 2 and backward at row 0, column 0.
    if (!m_bWrapPanes) {
        int row = 0, col = 0;
        if (GetActivePane(&row, &col) == nullptr)
            return FALSE;
        if (!bPrev && row == m_nRows - 1 && col == m_nCols - 1)
            return FALSE;
        if (bPrev && row == 0 && col == 0)
            return FALSE;
    }
    return CSplitterWnd::CanActivateNext(bPrev);
}

BOOL CZaraSplitterWnd::ActivateFirstPane()
{
    if (GetActivePane(nullptr, nullptr) == nullptr)
        return FALSE;
    SetActivePane(0, 0, nullptr);
    return TRUE;
}

BOOL CZaraSplitterWnd::ActivateLastPane()
{
    if (GetActivePane(nullptr, nullptr) == nullptr)
        return FALSE;
    SetActivePane(m_nRows - 1, m_nCols - 1, nullptr);
    return TRUE;
}
