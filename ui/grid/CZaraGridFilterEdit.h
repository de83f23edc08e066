#pragma once
// One edit of the grid's filter bar, above its column: every change of its
// text filters the grid; Esc empties it (a second Esc empties the whole
// bar), Tab moves to the next column's edit.

#include "CZaraEdit.h"

class CZaraGridCtrl;

class CZaraGridFilterEdit : public CZaraEdit {
    DECLARE_DYNAMIC(CZaraGridFilterEdit)
public:
    CZaraGridFilterEdit(CZaraGridCtrl* pGrid, int nColumn) : m_pGrid(pGrid), m_nColumn(nColumn) {}

    int GetColumn() const { return m_nColumn; }

protected:
    afx_msg BOOL OnFilterTextChange();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    CZaraGridCtrl* m_pGrid;
    int m_nColumn;
};
