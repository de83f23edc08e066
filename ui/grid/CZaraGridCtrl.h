#pragma once
// The grid window: rows of cells under a column header.
//
// Rows live in one array in index order, so GetRow is a direct look-up and
// AddRow an append; a layout pass renumbers only the rows behind the first
// one whose place changed, so appending rows one by one with a layout
// message after each costs the same per row however many there are.
//
// Threads: the grid, its rows and cells belong to the thread that owns the
// window. Another thread hands its changes to that thread (for example with
// SendMessage) instead of touching rows or cells itself; every member that
// changes them checks this (CZaraGridThreadRule).

#include "afxwin.h"

#include <vector>

#include "CZaraGridColumnsInfo.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "CZaraGridThreadRule.h"
#include "ZaraGridMessages.h"

class CZaraGridCtrl : public CWnd {
    DECLARE_DYNAMIC(CZaraGridCtrl)
    friend class CZaraGridRow;

public:
    CZaraGridCtrl();
    ~CZaraGridCtrl() override;

    // A child window of the class "DAROGridCtrl".
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ---- columns
    // Appends at nPos == GetColumnCount(), else inserts; -1 for a bad position.
    int InsertColumn(int nPos, LPCTSTR lpszColumn, int nWidth, int iImage = -1,
                     BOOL bHideNameWithImage = TRUE);
    virtual void DeleteAllColumns();
    // All columns, visible or not.
    int GetColumnCount() const { return m_Columns.GetColumnCount(); }
    CString GetColumnName(int nColumn) const { return m_Columns.GetColumnName(nColumn); }
    int GetColumnAlign(int nColumn) const { return m_Columns.GetColumnAlign(nColumn); }
    BOOL SetColumnLocked(int nColumn, BOOL bLock = TRUE)
    {
        CZaraGridThreadRule::Check(this, __func__);
        return m_Columns.SetColumnLocked(nColumn, bLock);
    }
    void EnableColumnAutoSize(BOOL bEnable = TRUE);
    virtual CZaraGridColumnsInfo& GetColumnsInfo() { return m_Columns; }
    virtual const CZaraGridColumnsInfo& GetColumnsInfo() const { return m_Columns; }

    // ---- row and cell factories; the caller owns the result until AddRow
    // A new row bound to this grid with nColumns empty cells (column ids
    // 0 .. nColumns-1).
    virtual CZaraGridRow* CreateRow(int nColumns);
    virtual CZaraGridRow* CreateEmptyRow();
    virtual CZaraGridItem* CreateItem(int nRow, int nColumn);
    void InitRowItems(CZaraGridRow* pRow, int nColumns);

    // ---- row list
    // Appends the row (the grid owns it from now on), gives it the index
    // count - 1 and returns it. With bRecalcLayout the grid posts itself one
    // ZARA_GRID_ADJUST_LAYOUT (at most one pending); without it the caller
    // sends that message or calls AdjustLayout when it is done.
    int AddRow(CZaraGridRow* pRow, BOOL bRecalcLayout = TRUE);
    // Inserts before/after the row at a list position; out of range goes to
    // the head (before) or the tail (after). Returns the new row's index.
    int InsertRowBefore(int nPos, CZaraGridRow* pRow, BOOL bRecalcLayout = TRUE);
    int InsertRowAfter(int nPos, CZaraGridRow* pRow, BOOL bRecalcLayout = TRUE);
    // Removes and deletes one row; FALSE for null or a row not in the grid.
    BOOL RemoveRow(CZaraGridRow* pRow, BOOL bRecalcLayout = TRUE);
    virtual void RemoveAll();
    // The row with that index, or null.
    CZaraGridRow* GetRow(int nIndex) const;
    int GetRowCount(BOOL bIncludeAutoGroups = FALSE) const { return (int)m_arrRows.size(); }
    BOOL IsEmpty() const { return m_arrRows.empty(); }
    // Scrolls so that the row is shown.
    virtual void EnsureVisible(CZaraGridRow* pRow, BOOL bExpandParents = FALSE);

    // ---- layout
    // Renumbers changed rows, places the shown rows and repaints. Nothing
    // without a window; a call from inside a pass does nothing.
    virtual void AdjustLayout();
    BOOL AreRowsChanged() const { return m_bRowsChanged; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetBaseHeight() const { return m_nBaseHeight; }
    CRect GetRowsRect() const { return m_rectList; }
    CRect GetHeaderRect() const { return m_rectHeader; }
    int GetVertScrollPos() const { return m_nVertScrollOffset; }
    // Index of the first row shown, -1 when none.
    int GetFirstVisibleRow() const { return m_nFirstVisibleRow; }

    // ---- settings
    void EnableHeader(BOOL bEnable = TRUE);
    BOOL IsHeaderEnabled() const { return m_bHeader; }
    void SetReadOnly(BOOL bReadOnly = TRUE)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_bReadOnly = bReadOnly;
    }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    virtual BOOL IsEditable() const { return !m_bReadOnly; }
    virtual BOOL IsReportStyle() const { return FALSE; }
    BOOL IsWholeRowSel() const { return m_bWholeRowSel; }
    void EnableCheckBoxes(BOOL bEnable = TRUE);
    BOOL HasCheckBoxes() const { return m_bCheckBoxes; }
    // Texts of TRUE and FALSE boolean cells ("True", "False").
    void SetBooleanTexts(LPCTSTR lpszTrue, LPCTSTR lpszFalse);
    const CString& GetTrueText() const { return m_strTrue; }
    const CString& GetFalseText() const { return m_strFalse; }
    // Put, with a blank, between the cell texts of a row's text (',').
    wchar_t GetTextSeparatorChar() const { return m_chSeparator; }

    // ---- notifications to the owner
    virtual LRESULT OnItemChanged(CZaraGridItem* pItem, int nRow, int nColumn);

protected:
    virtual void InitControl();
    virtual void RecalcRowHeights();
    virtual void RebuildRows();
    // Called when the row list changed at a list position: the rows from
    // there on are renumbered by the next pass.
    void MarkRowsChanged(int nFirstChanged);
    void PostLayout(BOOL bRecalcLayout);
    void BindRow(CZaraGridRow* pRow);
    int InsertRowAt(size_t nPos, CZaraGridRow* pRow, BOOL bRecalcLayout);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAdjustLayoutMessage(WPARAM wParam, LPARAM lParam);
    void PreSubclassWindow() override;
    DECLARE_MESSAGE_MAP()

    CZaraGridColumnsInfo m_Columns;
    std::vector<CZaraGridRow*> m_arrRows;
    // Rows before this position carry their right index.
    size_t m_nNumberedRows;
    BOOL m_bRowsChanged;
    BOOL m_bLayoutPosted;
    BOOL m_bLayoutInProgress;
    BOOL m_bInitialized;

    BOOL m_bHeader;
    BOOL m_bReadOnly;
    BOOL m_bWholeRowSel;
    BOOL m_bReportOption;
    BOOL m_bGridLines;
    BOOL m_bItemBorders;
    BOOL m_bFocusRect;
    BOOL m_bCheckBoxes;
    CString m_strTrue;
    CString m_strFalse;
    wchar_t m_chSeparator;

    HFONT m_hFont;
    int m_nBaseHeight;
    int m_nRowHeight;
    CRect m_rectHeader;
    CRect m_rectList;
    int m_nVertScrollOffset;
    int m_nFirstVisibleRow;
    // Rows given a rectangle by the last pass: [first, last).
    size_t m_nPlacedFirst;
    size_t m_nPlacedLast;
};
