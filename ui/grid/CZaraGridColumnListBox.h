#pragma once
// The list inside the column chooser: one owner-drawn entry per hidden
// column (caption, column index as item data). Pressing an entry starts a
// column drag from the chooser.

#include "afxwin.h"

class CZaraGridColumnsInfo;
class CZaraGridCtrl;

class CZaraGridColumnListBox : public CListBox {
public:
    explicit CZaraGridColumnListBox(CZaraGridColumnsInfo& columns);

    // The grid's own font, else its default font.
    HFONT GetListFont() const;
    // Refills the entries with the hidden columns the grid lets it show.
    void FillHiddenColumns();
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;

    BOOL m_bThemed;

protected:
    CZaraGridCtrl* GetGrid() const;
    int ItemHeight();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    CZaraGridColumnsInfo& m_Columns;
    // The item text colour the look gave when it filled the background.
    COLORREF m_clrText;
};
