#pragma once
// The floating image of a header item while the grid's column drag moves
// it; the grid creates, moves and destroys it. Hidden until moved.

#include "afxwin.h"

class CZaraGridCtrl;

class CZaraHeaderItemDragWnd : public CWnd {
public:
    CZaraHeaderItemDragWnd();

    virtual BOOL Create(CZaraGridCtrl* pGrid, int nColumn);

    int GetColumn() const { return m_nColumn; }
    // Set by the drag while the image stands where a drop does something;
    // without it the cursor is removed over the image.
    BOOL m_bDropAllowed;

protected:
    void PostNcDestroy() override { delete this; }
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    CZaraGridCtrl* m_pGrid;
    int m_nColumn;
};
