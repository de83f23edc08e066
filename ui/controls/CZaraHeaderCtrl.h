#pragma once
// The column header painted item by item through the current look, with a
// sort arrow, hot tracking and pressed feedback. The system header keeps
// storing, sizing and dragging its items and notifying its parent.

#include "afxcmn.h"
#include "afxwin.h"

#include <afxtempl.h>

class CZaraHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNAMIC(CZaraHeaderCtrl)
public:
    CZaraHeaderCtrl();
    ~CZaraHeaderCtrl() override;

    // A negative column clears every sort state. Without add (or without
    // multiple sorting) the column becomes the only sorted one.
    void SetSortColumn(int nColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    // 1 ascending, -1 descending, 0 unsorted.
    int GetColumnState(int nColumn) const;
    void EnableMultipleSort(BOOL bEnable = TRUE) { m_bMultipleSort = bEnable; }
    BOOL IsMultipleSort() const { return m_bMultipleSort; }
    // A column's own caption colour instead of the look's.
    void SetColumnTextColor(int nColumn, COLORREF clr) { m_mapColumnsColors.SetAt(nColumn, clr); }
    // A column with an option has its check box, image and bitmap at the
    // top and its caption not centred vertically.
    void SetColumnOption(int nColumn, int nOption) { m_mapColumnsOptions.SetAt(nColumn, nOption); }
    int GetHotItem() const { return m_nHighlightedItem; }
    // Captions of more than one line: the header grows by one line height
    // for each extra line at its next layout, and long captions wrap when
    // bWordWrap is set.
    void SetTextLines(int nLines, BOOL bWordWrap = TRUE);
    int GetTextLines() const { return m_nTextLines; }
    // The height of one caption line; -1 for a one-line header.
    int GetLineHeight() const { return m_nLineHeight; }
    BOOL IsAscendingArrow() const { return m_bAscending; }

    // The header's font, or the dialog font in a dialog, or the library's.
    CFont* SelectFont(CDC* pDC);

    virtual void OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted);
    virtual void OnFillBackground(CDC* pDC);
    virtual void OnDrawSortArrow(CDC* pDC, CRect rectArrow);
    virtual void OnDraw(CDC* pDC);

    BOOL m_bVisualManagerStyle;

protected:
    void PreSubclassWindow() override;
    void CommonInit();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCancelMode();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void SetHotItem(int nItem);
    void UpdateLineHeight();

    CMap<int, int, int, int> m_mapColumnsStatus;
    CMap<int, int, COLORREF, COLORREF> m_mapColumnsColors;
    CMap<int, int, int, int> m_mapColumnsOptions;
    BOOL m_bIsMousePressed;
    BOOL m_bIsPrinting;
    BOOL m_bMultipleSort;
    BOOL m_bAscending;
    int m_nHighlightedItem;
    BOOL m_bTracked;
    BOOL m_bIsDlgControl;
    HFONT m_hFont;  // not owned
    int m_nTextLines;
    BOOL m_bWordWrap;
    int m_nLineHeight;
};
