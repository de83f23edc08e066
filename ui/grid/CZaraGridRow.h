#pragma once
// One row of a grid: one owned cell per column index, its place in the
// grid's order (the row index), its rectangle and its state. A row is made
// by the grid's CreateRow and belongs to the caller until AddRow.

#include "afxwin.h"
#include "afxtempl.h"

#include "CZaraGridThreadRule.h"

class CZaraGridItem;
class CZaraGridCtrl;

class CZaraGridRow : public CCmdTarget {
    DECLARE_DYNCREATE(CZaraGridRow)
    friend class CZaraGridCtrl;

public:
    // Row flag of the group rows that grouping makes.
    enum { RowFlagAutoGroup = 0x100 };

    // A plain row (no sub-rows).
    explicit CZaraGridRow(int nColumnsNum = 0, DWORD_PTR dwData = 0, int nBlockSize = 10);
    // A group row, which may hold sub-rows.
    explicit CZaraGridRow(const CString& strGroupName, DWORD_PTR dwData = 0, int nBlockSize = 10);
    ~CZaraGridRow() override;

    // ---- cells
    // The cell at a column index; null outside the row's cells.
    CZaraGridItem* GetItem(int nColumn) const;
    int GetItemCount() const { return (int)m_arrItems.GetSize(); }
    // Takes ownership: the cell is bound to the row and gets the next column.
    void AddItem(CZaraGridItem* pItem);
    // Asks the grid's cell factory; null without a grid.
    virtual CZaraGridItem* CreateItem(int nRow, int nColumn);
    virtual void OnItemChanged(CZaraGridItem* pItem, int nRow, int nColumn);
    virtual BOOL HasCells() const { return TRUE; }

    // ---- place
    CZaraGridCtrl* GetOwnerList() const { return m_pWndList; }
    // Binds the row and its sub-rows to a grid.
    void SetOwnerList(CZaraGridCtrl* pWndList);
    // Position in the grid's displayed order; -1 before the row is added.
    int GetRowId() const { return m_nIdRow; }
    // Grid client coordinates; empty while the row is not shown.
    CRect GetRect() const { return m_rect; }
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR dwData)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_dwData = dwData;
    }

    // ---- hierarchy
    BOOL IsGroup() const { return m_bGroup; }
    void AllowSubItems(BOOL bGroup = TRUE)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_bGroup = bGroup;
    }
    CZaraGridRow* GetParent() const { return m_pParent; }
    void SetParent(CZaraGridRow* pParent)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_pParent = pParent;
    }
    int GetSubItemsCount(BOOL bRecursive = FALSE) const;
    CZaraGridRow* GetSubItem(int nIndex) const;
    virtual int GetHierarchyLevel() const;
    BOOL IsParentExpanded() const;
    BOOL IsExpanded() const { return m_bExpanded; }
    DWORD GetFlags() const { return m_dwFlags; }
    // Text lines of the row (1 for an ordinary row).
    int GetLinesNumber() const { return m_nLines; }

    // ---- state
    BOOL IsSelected() const;
    void SetSelected(BOOL bSelected)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_bSelected = bSelected;
    }
    virtual BOOL IsSelectable() const { return TRUE; }
    BOOL IsEnabled() const { return m_bEnabled; }
    void Enable(BOOL bEnable = TRUE)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_bEnabled = bEnable;
    }
    // Stored only when the row shows a check box; returns that answer.
    BOOL SetCheck(int nCheck);
    int GetCheck() const { return m_nCheck; }
    virtual BOOL HasCheckBox() const;

    // ---- texts
    // "Group" for a group row, else empty.
    virtual CString GetName();
    virtual void SetName(const CString& strName) {}
    // The cells' display texts joined by the grid's separator and a blank.
    virtual CString GetRowText();
    virtual CString GetDescription() const { return CString(); }

protected:
    void InitState(BOOL bGroup);
    // Places the row at a top edge (grid client coordinates), its cells in
    // the column widths from the left edge.
    virtual void Repos(int x, int y, int nWidth, int nHeight);
    void ClearRect();

    CArray<CZaraGridItem*, CZaraGridItem*> m_arrItems;
    CZaraGridCtrl* m_pWndList;
    DWORD_PTR m_dwData;
    CRect m_rect;
    BOOL m_bGroup;
    BOOL m_bExpanded;
    BOOL m_bSelected;
    int m_nCheck;
    BOOL m_bEnabled;
    BOOL m_bAllowEdit;
    DWORD m_dwFlags;
    CZaraGridRow* m_pParent;
    CList<CZaraGridRow*, CZaraGridRow*> m_lstSubItems;
    int m_nIdRow;
    int m_nLines;
};
