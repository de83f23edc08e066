/*
 * Keeps the row check boxes of a grid and its header box in step. A row click flips that row,
 * recounts the rows and derives the header's state; a header click goes the other way and sets the
 * rows. Both record the last direction, which decides a header click made while only some rows are
 * checked.
 */
#include "CCheckBoxDAROReportCtrl.h"

#include "CZaraGridRow.h"

IMPLEMENT_DYNAMIC(CCheckBoxDAROReportCtrl, CZaraReportCtrl)

CCheckBoxDAROReportCtrl::CCheckBoxDAROReportCtrl() : m_nRememberedState(1), m_nRowsAtLastUpdate(0)
{
    EnableCheckBoxes(TRUE);
}

BOOL CCheckBoxDAROReportCtrl::HasCheckedRow() const
{
    for (int i = 0; i < GetRowCount(); ++i) {
        const CZaraGridRow* pRow = GetRow(i);
        if (pRow && pRow->GetCheck() == 1)
            return TRUE;
    }
    return FALSE;
}

void CCheckBoxDAROReportCtrl::SetHeaderState(int nState)
{
    GetColumnsInfo().SetHeaderCheckState(nState);
    if (GetSafeHwnd())
        InvalidateRect(GetHeaderRect(), FALSE);
}

void CCheckBoxDAROReportCtrl::OnRowCheckBoxClick(CZaraGridRow* pRow)
{
    if (!pRow)
        return;
    // A state other than 0 goes to 0, so a click yields just 0 or 1.
    const int nCheck = pRow->GetCheck() == 0 ? 1 : 0;
    pRow->SetCheck(nCheck);
    if (GetSafeHwnd())
        InvalidateRect(pRow->GetRect(), TRUE);

    m_nRowsAtLastUpdate = GetRowCount();
    int nChecked = 0;
    for (int i = 0; i < m_nRowsAtLastUpdate; ++i) {
        const CZaraGridRow* pOther = GetRow(i);
        if (pOther && pOther->GetCheck() == 1)
            ++nChecked;
    }
    // With 3 rows, 2 checked leave 2 and 3 checked give 1. Zero is tested first, so an empty grid
    // shows 0, not 1.
    int nState = 2;
    if (nChecked == 0)
        nState = 0;
    else if (nChecked == m_nRowsAtLastUpdate)
        nState = 1;
    SetHeaderState(nState);
    m_nRememberedState = nCheck;
}

void CCheckBoxDAROReportCtrl::OnHeaderCheckBoxClick(int /*nColumn*/)
{
    int nState = 0;
    switch (GetHeaderCheckState()) {
    case 0:
        nState = 1;
        break;
    case 1:
        nState = 0;
        break;
    default:
        // After a row was checked this checks all; after one was cleared it clears all.
        nState = m_nRememberedState != 0 ? 1 : 0;
        break;
    }
    m_nRememberedState = nState;
    SetHeaderState(nState);
    m_nRowsAtLastUpdate = GetRowCount();
    for (int i = 0; i < m_nRowsAtLastUpdate; ++i) {
        if (CZaraGridRow* pRow = GetRow(i))
            pRow->SetCheck(nState);
    }
    if (GetSafeHwnd())
        Invalidate(TRUE);
}
