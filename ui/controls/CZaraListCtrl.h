#pragma once
// The list view with a library header: a click on a column header sorts
// the rows by that column, cells take colours and fonts from overridable
// hooks, the sorted column may be tinted, and with the visual-manager style
// the list takes the look's background, text colour, border and scroll
// bars.

#include "afxcmn.h"
#include "afxwin.h"
#include "CZaraHeaderCtrl.h"
#include "CZaraInternalScrollBarWrapper.h"

class CZaraListCtrl : public TZaraInternalScrollBarWrapperWnd<CListCtrl> {
    DECLARE_DYNAMIC(CZaraListCtrl)
public:
    CZaraListCtrl();
    ~CZaraListCtrl() override;

    virtual CZaraHeaderCtrl& GetHeaderCtrl() { return m_wndHeader; }
    // Sorts the rows by OnCompareItems and marks the column in the header.
    virtual void Sort(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    // Compares the rows' item data; 0 makes all rows equal.
    virtual int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn);
    virtual COLORREF OnGetCellTextColor(int nRow, int nColumn);
    virtual COLORREF OnGetCellBkColor(int nRow, int nColumn);
    // A cell's own font, or none.
    virtual HFONT OnGetCellFont(int nRow, int nColumn, DWORD_PTR dwData);
    // Binds the header object to the list view's header window.
    virtual BOOL InitHeader();

    COLORREF GetListBkColor() const;
    COLORREF GetSortedColumnBkColor();
    BOOL Initialize();

    int GetSortColumn() const { return m_iSortedColumn; }
    BOOL IsSortAscending() const { return m_bAscending; }
    void EnableMarkSortedColumn(BOOL bMark = TRUE) { m_bMarkSortedColumn = bMark; }
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    // Before creation; afterwards send ZARA_ONSETCONTROLVMMODE.
    void SetVisualManagerStyle(BOOL bOn) { m_bVisualManagerStyle = bOn; }

    BOOL IsInternalScrollBarThemed() override;
    BOOL OnThumbTrack(BOOL bVert, int nPos) override;
    BOOL IsScrollInfoChangingMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PreSubclassWindow() override;
    void InitColors();
    static int CALLBACK CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysColorChange();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnStyleChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bVisualManagerStyle;
    CZaraHeaderCtrl m_wndHeader;
    int m_iSortedColumn;
    BOOL m_bAscending;
    BOOL m_bMarkSortedColumn;
    COLORREF m_clrSortedColumn;
    HFONT m_hOldFont;
};
