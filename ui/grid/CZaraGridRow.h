#pragma once
// One row of a grid: one owned cell per column index, its place in the
// grid's order (the row index), its place in the hierarchy (parent and
// sub-rows), its rectangle and its state. A row is made by the grid's
// CreateRow and belongs to the caller until AddRow; the grid then owns it.
// Sub-rows are rows of the grid too: the grid owns and deletes them.

#include "afxwin.h"
#include "afxtempl.h"

#include "CZaraBaseAccessibleObject.h"
#include "CZaraLifeline.h"
#include "CZaraGridThreadRule.h"

class CZaraGridItem;
class CZaraGridCtrl;

class CZaraGridRow : public CZaraBaseAccessibleObject {
    DECLARE_SERIAL(CZaraGridRow)
    friend class CZaraGridCtrl;

public:
    // Row flag of the group rows that grouping makes.
    enum { RowFlagAutoGroup = 0x100 };

    // A plain row (no sub-rows).
    explicit CZaraGridRow(int nColumnsNum = 0, DWORD_PTR dwData = 0, int nBlockSize = 10);
    // A group row, which may hold sub-rows.
    explicit CZaraGridRow(const CString& strGroupName, DWORD_PTR dwData = 0, int nBlockSize = 10);
    ~CZaraGridRow() override;

    // Tells code that calls out while it holds the row whether the row
    // outlived the call (CZaraAliveCheck): an owner may remove rows in a
    // notice and leave the grid standing.
    CZaraLifeline& GetLifeline() const { return m_lifeline; }

    // ---- archive record (the cells are written apart by the grid's data
    // exchange); ReadFromArchive with bSkip only consumes the record.
    void Serialize(CArchive& ar) override;
    virtual BOOL ReadFromArchive(CArchive& ar, BOOL bSkip);
    virtual void WriteToArchive(CArchive& ar);

    // Called when the grid's current row moves from this row to another, or
    // from another to this one (whole-row single selection).
    virtual void OnCurRowChanged(CZaraGridRow* pOtherRow) {}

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
    // FALSE without a grid or cell, or while the cell there is read-only;
    // else the grid's answer.
    virtual BOOL CanReplaceItem(int nColumn, CZaraGridItem* pNewItem);
    // Puts the new cell in the old one's place (rectangle and all) and
    // deletes the old one; FALSE for a column outside the row's cells.
    virtual BOOL ReplaceItem(int nColumn, CZaraGridItem* pNewItem, BOOL bRedraw = FALSE, BOOL bRepos = FALSE);

    // ---- place
    CZaraGridCtrl* GetOwnerList() const { return m_pWndList; }
    // Binds the row and its sub-rows to a grid; a row of n lines adds n - 1
    // to the grid's extra-lines total.
    void SetOwnerList(CZaraGridCtrl* pWndList);
    // Position in the grid's displayed order; -1 before the row is added.
    int GetRowId() const { return m_nIdRow; }
    // The row or its cells have a move still to take.
    BOOL HasCellsToMove() const;
    // Takes the moves still to take, the row's and its cells'.
    void MoveCellsNow();
    // A cell of the row is or was merged: its cells are always placed whole.
    void NoteMergedCell();
    // Grid client coordinates; empty while the row is not shown.
    CRect GetRect() const;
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
        // A group row has a height of its own and may stand still sideways:
        // the next pass places it again.
        if (!m_bGroup != !bGroup)
            InvalidateRunningHeights();
        m_bGroup = bGroup;
    }
    // InsertSubItem (sub-row, none, bRecalcLayout, FALSE).
    BOOL AddSubItem(CZaraGridRow* pSubItem, BOOL bRecalcLayout = TRUE);
    // Puts a sub-row behind pAfter's subtree (or behind this row's last
    // descendant, or right behind this row with bAsFirst) in the grid's
    // list and in the sub-row list; FALSE for a row that is not a group.
    BOOL InsertSubItem(CZaraGridRow* pSubItem, CZaraGridRow* pAfter = nullptr, BOOL bRecalcLayout = TRUE,
                       BOOL bAsFirst = FALSE);
    CZaraGridRow* GetParent() const { return m_pParent; }
    // A row of several lines moves its count from the old parent to the new.
    void SetParent(CZaraGridRow* pParent);
    int GetSubItemsCount(BOOL bRecursive = FALSE) const;
    CZaraGridRow* GetSubItem(int nIndex) const;
    // Descendants depth first (recursive) or the direct sub-rows.
    void CollectSubItems(CList<CZaraGridRow*, CZaraGridRow*>& lst, BOOL bRecursive) const;
    BOOL IsSubItem(const CZaraGridRow* pRow) const;
    // Whether the row behind this one's subtree has the same parent.
    BOOL HasNextSibling() const;
    CZaraGridRow* FindSubItemById(int nIndex) const;
    virtual int GetHierarchyLevel() const;
    BOOL IsParentExpanded() const;
    virtual BOOL IsVisible() const { return IsParentExpanded() && !IsFilteredOut(); }
    // Places the buttons of the cells that show one again and repaints them.
    void RedrawButtons();
    // The row as screen readers see it: "Row n", its text, role row.
    BOOL GetAccessibilityData(CWnd* pGrid, CZaraAccessibilityData& data) override;
    CWnd* GetOwner() override;
    // Fills m_AccData for child 0 (the row), the row header cell (child 1
    // while the grid shows the row header) or a cell (the children after
    // it); FALSE without a grid window or for a missing child.
    virtual BOOL GetChildAccessibilityData(long lChild);
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    // Deletes the row, unless something outside (a screen reader) still
    // holds its accessible object or a cell's: the row is then cut off
    // from its grid, answers as gone, and the grid deletes it once let go.
    static void Discard(CZaraGridRow* pRow);
    // Someone besides the row holds its or a cell's accessible object.
    BOOL IsHeldOutside() const;
    // The grid goes while the row is held: the row goes with the last
    // reference to it (kept for good while one of its cells is held).
    void LeaveToHolders();
    // Asks the grid's filters (the filter bar, the column filter).
    virtual BOOL IsFilteredOut() const;
    // At least one direct sub-row passes the grid's filters.
    BOOL HasUnfilteredSubItems() const;
    BOOL IsExpanded() const { return m_bExpanded; }
    // Shows or hides the sub-rows and lays the grid out again.
    void Expand(BOOL bExpand = TRUE);
    virtual void OnExpand(BOOL bExpand) {}
    virtual BOOL HasExpandButton() const;
    DWORD GetFlags() const { return m_dwFlags; }
    // Whether the row has its place in the grid's sorted order.
    BOOL IsInDisplayOrder() const { return m_bInDisplayOrder; }
    // Text lines of the row (1 for an ordinary row).
    int GetLinesNumber() const { return m_nLines; }
    // The most text lines a row takes: its height, and the grid's sums of
    // heights and extra lines, stay within an int. Rows of more lines from
    // outside are refused; an application's count is held to it.
    static constexpr int kMaxLines = 256;

    // ---- state
    // The grid's current row, or marked selected.
    BOOL IsSelected() const;
    void SetSelected(BOOL bSelected)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_bSelected = bSelected;
    }
    virtual BOOL IsSelectable() const { return TRUE; }
    // FALSE: the grid's comparison finds the row equal to any other on
    // every column, so sorting leaves it where it falls.
    virtual BOOL IsSortable() const { return TRUE; }
    BOOL IsEnabled() const { return m_bEnabled; }
    void Enable(BOOL bEnable = TRUE)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_bEnabled = bEnable;
    }
    BOOL IsAllowEdit() const { return m_bAllowEdit; }
    void AllowEdit(BOOL bAllow = TRUE)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_bAllowEdit = bAllow;
    }
    // Stored only when the row shows a check box; returns that answer.
    BOOL SetCheck(int nCheck);
    int GetCheck() const { return m_nCheck; }
    // 0 <-> 1 while the row shows a check box.
    void ToggleCheck();
    virtual BOOL HasCheckBox() const;

    // ---- texts
    // A grouping row: the grid's group text when it has one; "Group" for a
    // group row, else empty.
    virtual CString GetName();
    virtual void SetName(const CString& strName) {}
    // The cells' display texts joined by the grid's separator and a blank.
    virtual CString GetRowText();
    virtual CString GetDescription() const { return CString(); }
    // The name when its last drawing cut it, else empty.
    virtual CString GetNameTooltip();
    // The tip of a group row's cells, shown over the whole row; empty here.
    virtual CString GetGroupTooltip() { return CString(); }
    // Whether the last drawing of the name cut it.
    BOOL IsNameTruncated() const { return m_bNameTruncated; }

    // ---- parts, hit test and drawing
    // Areas of HitTest.
    enum { HitExpandBox = 0, HitRow = 1, HitItem = 2, HitCheckBox = 4 };
    // The row when the point lies inside it, else null; with the column and
    // the cell hit (-1 and none off the cells) and the area (a Hit value,
    // -1 outside).
    virtual CZaraGridRow* HitTest(CPoint pt, int* pnColumn = nullptr, CZaraGridItem** ppItem = nullptr,
                                  int* pnArea = nullptr);
    BOOL IsAutoGroup() const { return m_bGroup && (m_dwFlags & RowFlagAutoGroup) != 0; }
    virtual CRect GetIndentRect(int nLevelIndent) const;
    // Where the parts before the cells start: in the tree column for a row
    // with cells unless told otherwise.
    int GetPartsLeft(BOOL bTreeColumn = TRUE) const;
    virtual CRect GetExpandBoxRect(int nLevelIndent) const;
    virtual CRect GetCheckBoxRect(int nLevelIndent) const;
    virtual CRect GetNameAreaRect(int nLevelIndent) const;
    // The name area at the row's own level, right of a check box; empty
    // while the row is not placed or nothing is left.
    virtual CRect GetNameRect() const;
    // Hooks of the placing: the row's rectangle, and each cell's
    // (FALSE: left as it is).
    virtual void AdjustRowRect(CRect& rect) {}
    // After the row was placed or moved, with where it stood before.
    virtual void OnPosSizeChanged(CRect rectOld) {}
    virtual BOOL AdjustItemRect(CRect& rect, CZaraGridItem* pItem) { return FALSE; }
    virtual void OnFillGroupBackground(CDC* pDC, CRect rect, BOOL bUnderline);
    virtual void OnDrawName(CDC* pDC, CRect rect);
    virtual void OnDrawExpandBox(CDC* pDC, CRect rect);
    // The expand box on paper: a plain frame and sign in the print colour.
    void PrintExpandBox(CDC* pDC, CRect rect, BOOL bOpened);
    virtual void OnDrawItems(CDC* pDC, CRect rectPaint);
    // On paper: the name of a group row or a row without cells, and the
    // cells of the page slice's columns.
    virtual void OnPrintName(CDC* pDC, CRect rect);
    virtual void OnPrintItems(CDC* pDC, CRect rect);
    // A text in the print colour, vertically centred, a margin in from the
    // left, clipped to the page's rows.
    void PrintNameText(CDC* pDC, CRect rect, const CString& strName);
    virtual void OnDrawPreview(CDC* pDC, CRect rect) {}
    // The current row's marker (an arrow) in a row header cell or margin.
    virtual void OnDrawRowMarker(CDC* pDC, CRect rect);
    // Moves the row and its cells (scrolling).
    void Shift(int dx, int dy);

    // ---- in-place editing of the current cell
    // Opens the editor of the enabled cell under the point, or of the
    // current cell without a point; whether the row is in edit.
    virtual BOOL OnEdit(LPPOINT lptClick);
    // Closes every open editor of the row; TRUE.
    virtual BOOL OnEndEdit();
    // Takes the edited text (FALSE when refused), or reports the current
    // cell as changed while no editor is open.
    virtual BOOL OnUpdateValue();
    virtual void SetEditRejected() { m_nEditState = 2; }
    // Whether the rejected text was put back to the cell's value.
    virtual BOOL ValidateEdit();
    virtual BOOL OnMouseMessage(UINT uiMsg, CPoint point);
    // A right click on the row: while not editing, the first cell under
    // the point gets it.
    virtual void OnRClickValue(CPoint point, BOOL bNotLast);
    virtual void OnSelectCombo();
    virtual void OnCloseCombo();
    virtual BOOL OnTypeChar(UINT nChar);
    virtual BOOL AllowsFocusLossTo(CWnd* pWnd);
    virtual BOOL CanEndEdit();
    virtual HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor);
    BOOL IsInPlaceEditing() const { return m_bInPlaceEdit; }
    CWnd* GetInplaceEditWnd() const;
    CWnd* GetInplaceComboWnd() const;
    CWnd* GetInplaceSpinWnd() const;
    // Repaints the row now (when it is shown in a grid window).
    void Redraw();

    // ---- input
    // Tells the grid's owner (ZARA_GRID_ITEM_DBLCLICK, lParam the cell
    // under the point or 0); unanswered, the cell's own double click runs.
    virtual BOOL OnDblClick(CPoint point);

protected:
    void InitState(BOOL bGroup);
    BOOL HasGridWindow() const;
    BOOL IsRowHeaderChild(long lChild) const;
    // The cell of an accessible child id; null for the row, its row header
    // cell and ids past the cells.
    CZaraGridItem* GetChildItem(long lChild) const;
    // The grid's extra-lines total by the row's lines beyond the first.
    void AddExtraLines(int nSign);
    // The row's height changed: the grid measures this row and those behind
    // it again at its next layout pass.
    void InvalidateRunningHeights();
    // Places the row at a top edge (grid client coordinates), its cells in
    // the column widths from the left edge.
    virtual void Repos(int x, int y, int nWidth, int nHeight);
    // Places the cells in the row just placed.
    void ReposItems(int x, int y, int nHeight);
    // Placed again as before but for its top: the row and its cells move by
    // dy. FALSE, with nothing moved, when a merged cell asks for the whole
    // placing.
    BOOL MoveWithCells(int dy);
    // Moves the row by dy; its cells move now when the row is in or near
    // view, else when one of them is asked where it stands.
    void MoveRowAndCells(int dy);
    // Far above or below the rows area (a page and more away).
    BOOL IsFarFromView(const CRect& rect) const;
    void ClearRect();
    // Takes the grid's moves of its placed rows since the row last did.
    void TakeGridMove() const;
    // The row's rectangle with those moves taken.
    const CRect& RowRect() const
    {
        TakeGridMove();
        return m_rectRow;
    }

    CArray<CZaraGridItem*, CZaraGridItem*> m_arrItems;
    CZaraGridCtrl* m_pWndList;
    DWORD_PTR m_dwData;
    // Read through RowRect or GetRect: the grid's moves come on top.
    CRect m_rectRow;
    // The grid's sum of row moves the row has taken.
    unsigned m_nMoveSeen = 0;
    // Where Repos last placed the row (moved along by Shift) and under
    // which of the grid's cell layouts; 0: the cells must be placed anew.
    unsigned m_nPlacedLayout = 0;
    int m_nPlacedX = 0;
    int m_nPlacedY = 0;
    int m_nPlacedWidth = 0;
    int m_nPlacedHeight = 0;
    int m_nPlacedIndent = 0;
    // The grid's layout pass that last placed the row.
    unsigned m_nPlacedPass = 0;
    // The vertical move of the row its cells have still to take.
    int m_nCellsDy = 0;
    BOOL m_bMergedCells = FALSE;
    BOOL m_bGroup;
    BOOL m_bExpanded;
    BOOL m_bSelected;
    int m_nCheck;
    BOOL m_bEnabled;
    BOOL m_bAllowEdit;
    DWORD m_dwFlags;
    BOOL m_bNameTruncated = FALSE;
    CZaraGridRow* m_pParent;
    CList<CZaraGridRow*, CZaraGridRow*> m_lstSubItems;
    int m_nMultiLineSubItems;
    int m_nIdRow;
    int m_nLines;
    BOOL m_bInDisplayOrder = FALSE;
    // 0 no pending edit, 1 the edited value was taken, 2 it was rejected.
    int m_nEditState = 0;
    BOOL m_bInPlaceEdit = FALSE;

private:
    mutable CZaraLifeline m_lifeline;
};
