#pragma once
// The "Field Chooser": a small floating frame listing the grid's hidden
// columns. Dragging an entry onto the header shows the column again;
// dropping a header item on the chooser hides it. Closing only hides the
// window; the grid keeps its place and visibility with its state.

#include "afxwin.h"
#include "CMiniFrameWnd.h"

#include "CZaraGridColumnListBox.h"

class CZaraGridCtrl;

class CZaraGridColumnChooser : public CMiniFrameWnd {
    DECLARE_DYNAMIC(CZaraGridColumnChooser)
public:
    explicit CZaraGridColumnChooser(CZaraGridColumnsInfo& columns);
    ~CZaraGridColumnChooser() override;

    virtual BOOL Create(CZaraGridCtrl* pGrid, const RECT& rect, CWnd* pParentWnd);
    // Refills the list from the grid's hidden columns; an empty list is
    // replaced by a short text.
    void UpdateList();
    // The list's width without its scroll bar; 0 without a list.
    int GetItemWidth() const;
    CZaraGridCtrl* GetGrid() const { return m_pGrid; }
    CZaraGridColumnListBox& GetList() { return m_wndList; }
    BOOL IsListEmpty() const { return m_bEmpty; }
    void SetListEmpty(BOOL bEmpty) { m_bEmpty = bEmpty; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CZaraGridColumnListBox m_wndList;
    CZaraGridCtrl* m_pGrid;
    BOOL m_bEmpty;
    CString m_strEmptyText;
};
