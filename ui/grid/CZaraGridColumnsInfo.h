#pragma once
// The column set of a grid: one record per column index (fixed from
// insertion on) and what is kept per column: caption, stored and automatic
// width, image, alignments, visibility, lock, the display order, the sort
// directions with their priority, the grouping columns, the frozen columns,
// the header check box and the auto-size mode.
//
// A column index is where rows hold their cells; a display position counts
// the visible columns from the left in display order. Without an owner grid
// widths use zoom 1.0, no left offsets and minimum width 0, and nothing is
// notified.

#include "afxwin.h"
#include "afxtempl.h"

#include <utility>
#include <vector>

class CZaraGridCtrl;

class CZaraGridColumnsItem : public CObject {
public:
    CZaraGridColumnsItem(LPCTSTR lpszName, int nWidth, int iImage, BOOL bHideName)
        : m_bWidthSet(TRUE), m_nDefaultSize(nWidth), m_strName(lpszName),
          m_bHideName(bHideName && iImage != -1), m_nAlign(0), m_nHeaderAlign(0), m_bVisible(TRUE),
          m_iImage(iImage), m_bLocked(FALSE), m_bPreviewAnchor(TRUE), m_bMultiLineHeader(FALSE),
          m_bTextTruncated(FALSE), m_nAutoSize(0)
    {
    }
    // Takes the column's filter edit with it.
    ~CZaraGridColumnsItem() override;

    BOOL m_bWidthSet;    // else the width is asked from the grid
    int m_nDefaultSize;  // stored width, unzoomed pixels
    CString m_strName;
    BOOL m_bHideName;
    int m_nAlign;        // HDF_LEFT, HDF_RIGHT, HDF_CENTER of the cells
    int m_nHeaderAlign;
    BOOL m_bVisible;
    int m_iImage;
    BOOL m_bLocked;      // keeps its stored width
    BOOL m_bPreviewAnchor;
    BOOL m_bMultiLineHeader;
    BOOL m_bTextTruncated;
    int m_nAutoSize;     // width given by auto-size, display pixels
    CWnd* m_pFilterEdit = nullptr;  // the filter bar's edit above the column, owned
};

class CZaraGridRow;

// What the grid's header painting hooks are told of one header item.
struct CZaraGridHeaderParams {
    CZaraGridHeaderParams();
    enum { KindColumn = 1, KindRowHeader = 2, KindSelectAll = 3 };
    enum { StateNormal = 1, StateHot = 2, StatePressed = 3 };
    int m_nItemType;
    int m_nItemState;
    BOOL m_bSelected;
    CRect m_rect;
    CRect m_rectInnerBorders;
    CRect m_rectOuterBorders;
    int m_nColumn;
    CZaraGridRow* m_pRow;
};

class CZaraGridColumnsInfo : public CObject {
public:
    CZaraGridColumnsInfo();
    ~CZaraGridColumnsInfo() override;
    CZaraGridColumnsInfo(const CZaraGridColumnsInfo&) = delete;
    CZaraGridColumnsInfo& operator=(const CZaraGridColumnsInfo&) = delete;

    void SetOwnerList(CZaraGridCtrl* pWndList) { m_pWndList = pWndList; }
    CZaraGridCtrl* GetOwnerList() const { return m_pWndList; }

    // ---- records
    // Appends at nPos == count, else inserts before the column at nPos, and
    // moves every stored column index at or after nPos up by one (sort map,
    // grouping list, sorting priority, display order); returns nPos, or -1
    // (nothing inserted) for a position outside 0..count.
    int InsertColumn(int nPos, LPCTSTR lpszColumn, int nWidth, int iImage = -1, BOOL bHideNameWithImage = TRUE);
    void DeleteAllColumns();
    int GetColumnCount(BOOL bVisibleOnly = FALSE) const;

    // Queries answer a neutral value for a bad index (noted per operation).
    CString GetColumnName(int nColumn) const;   // ""
    // The column's filter bar edit; null without one.
    CWnd* GetFilterEdit(int nColumn) const;
    void SetFilterEdit(int nColumn, CWnd* pEdit);  // owned from now on
    BOOL GetColumnTextHidden(int nColumn) const;  // FALSE
    int GetColumnAlign(int nColumn) const;      // 0
    BOOL SetColumnAlign(int nColumn, int nAlign);
    int GetHeaderAlign(int nColumn) const;      // 0
    // HDF_CENTER, HDF_RIGHT, HDF_BITMAP_ON_RIGHT for the header item.
    BOOL SetHeaderAlign(int nColumn, int nAlign);
    BOOL GetHeaderMultiLine(int nColumn) const; // FALSE
    BOOL IsHeaderTextTruncated(int nColumn) const;
    BOOL SetHeaderTextTruncated(int nColumn, BOOL bTruncated);
    BOOL IsPreviewAnchor(int nColumn) const;
    BOOL SetPreviewAnchor(int nColumn, BOOL bAnchor);
    int GetColumnImage(int nColumn) const;      // -1
    BOOL IsColumnLocked(int nColumn) const;     // TRUE
    BOOL SetColumnLocked(int nColumn, BOOL bLock);
    BOOL CanResizeColumn(int nColumn) const { return Column(nColumn) != nullptr && !IsColumnLocked(nColumn); }
    BOOL IsColumnVisible(int nColumn) const;    // FALSE
    // Shows or hides; the display order, when set, gains or loses the column.
    BOOL SetColumnVisible(int nColumn, BOOL bVisible);

    // ---- display order
    int GetColumnPos(int nColumn) const;        // -1 when hidden or bad
    int GetColumnAtPos(int nPos) const;         // -1 outside the visible count
    int GetFirstVisibleColumn() const;
    int GetLastVisibleColumn() const;
    // At most n visible column indexes in display order (n -1: the column
    // count); how many were written.
    int GetColumnOrderArray(LPINT piArray, int nCount = -1) const;
    // Moves a visible column to a display position 0..n-1 (n visible
    // columns); 0 for a hidden column or a position outside that range.
    virtual BOOL MoveColumn(int nPos, int nColumn);

    // ---- widths
    int GetColumnWidth(int nColumn) const;      // display pixels; 0
    // The width is held to [0, kMaxColumnWidth].
    BOOL SetColumnWidth(int nColumn, int nWidth);
    int GetDefaultColumnWidth(int nColumn) const;
    int GetMinColumnWidth(int nColumn) const;
    // Auto widths (auto-size mode) or the total width; nResized -1: none.
    void RecalcColumnWidths(int nAvailable, int nResizedColumn = -1);
    BOOL GetColumnWidthRange(int nColumn, int& nMin, int& nMax) const;
    BOOL FitColumnWidth(int nColumn, int& nWidth) const;
    int GetTotalWidth() const { return m_nTotalWidth; }
    void EnableAutoSize(BOOL bEnable = TRUE) { m_bAutoSize = bEnable; }
    BOOL IsAutoSize() const { return m_bAutoSize; }
    void SetFrozenColumnCount(int nCount) { m_nFrozenColumns = nCount; }
    int GetFrozenColumnCount() const { return m_nFrozenColumns; }
    BOOL IsFrozenColumn(int nColumn) const;
    void RecalcFrozenWidth();
    int GetFrozenWidth() const { return m_nFrozenWidth; }
    int GetPreviewOffset() const;

    // ---- sorting and grouping state
    void EnableMultipleSort(BOOL bEnable = TRUE) { m_bMultipleSort = bEnable; }
    BOOL IsMultipleSort() const { return m_bMultipleSort; }
    void SetSortColumn(int nColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    void RemoveSortColumn(int nColumn);
    int GetColumnState(int nColumn) const;
    int GetSortColumn() const;
    int GetSortColumnCount() const;
    int GetOrderedSortColumns(LPINT piArray, int nCount = -1) const;
    CArray<int, int>& GetSortingPriority() { return m_arrSortPriority; }
    int InsertGroupColumn(int nPos, int nColumn);
    BOOL RemoveGroupColumn(int nColumn);
    BOOL IsGroupColumn(int nColumn) const { return m_lstGroupingColumns.Find(nColumn) != nullptr; }
    int GetGroupColumn(int nPos) const;
    int GetGroupColumnPos(int nColumn) const;
    int GetGroupColumnCount() const { return (int)m_lstGroupingColumns.GetCount(); }

    // ---- header items
    // Draws one header item (nColumn -1 or the count: the free area after
    // the last column): frame, check box, caption and sort arrow.
    virtual void DrawColumn(CDC* pDC, int nColumn, CRect rect, int nTextMargin, int nArrowMargin, BOOL bPrinting,
                            BOOL bNoSortArrow, BOOL bGroupByBox);
    // One header item on paper, drawn within the clip rectangle.
    virtual void PrintColumn(CDC* pDC, int nColumn, CRect rect, CRect rectClip);
    // The header item of a column in grid client coordinates; empty for a
    // hidden column; the free area after the last column for the count.
    BOOL GetColumnRect(int nColumn, CRect& rect) const;
    // The column under a client point: area 0 face, 1 right border (within
    // nTolerance), 2 column button, 3 header check box; -1 when none.
    int HitTestColumn(CPoint pt, BOOL bBorderOnly = FALSE, int nTolerance = 2, int* pnArea = nullptr) const;
    // The caption when the last draw cut it, else "".
    virtual BOOL GetColumnTooltip(int nColumn, CPoint pt, CString& strText) const;

    // ---- header state
    void EnableHeaderCheckBox(BOOL bEnable = TRUE) { m_bHeaderCheckBox = bEnable; }
    BOOL IsHeaderCheckBox() const { return m_bHeaderCheckBox; }
    // 0 unchecked, 1 checked, 2 some; repaints the grid window.
    void SetHeaderCheckState(int nState);
    int GetHeaderCheckState() const { return m_nHeaderCheckState; }
    void SetHighlightedColumn(int nColumn) { m_nHighlightedColumn = nColumn; }
    int GetHighlightedColumn() const { return m_nHighlightedColumn; }
    void SetHighlightedColumnBtn(int nColumn) { m_nHighlightedColumnBtn = nColumn; }
    int GetHighlightedColumnBtn() const { return m_nHighlightedColumnBtn; }
    // Tells the grid, which tells its owner (ZARA_GRID_HEADER_CHANGED).
    virtual void OnColumnsChanged();
    // Items in the group-by box honour the header alignment and images.
    void EnableGroupBoxLook(BOOL bEnable = TRUE) { m_bGroupBoxLook = bEnable; }
    BOOL IsGroupBoxLook() const { return m_bGroupBoxLook; }
    // The look's answer for the last column frame it drew: whether the
    // dragged item is shown inverted.
    void SetInvertPressed(BOOL bInvert) { m_bInvertPressed = bInvert; }
    BOOL IsInvertPressed() const { return m_bInvertPressed; }

    // The user's arrangement of the columns, as the grid keeps it.
    struct State {
        std::vector<int> visible;   // per column index: 1 visible, 0 hidden
        std::vector<int> widths;    // per column index: stored width
        std::vector<int> order;     // display order (empty: natural)
        std::vector<int> priority;  // sorting priority
        std::vector<int> grouping;  // outermost group first
        std::vector<std::pair<int, int>> sort;  // column, +1 ascending / -1 descending
    };
    void GetState(State& state) const;
    // FALSE (nothing changes) unless both per-column lists hold one entry
    // per column and every width lies in [0, kMaxColumnWidth]. Entries
    // naming no column are dropped; no notification.
    BOOL SetState(const State& state);
    // The widest a column is taken (before zoom): the widths of many columns
    // still add up within an int.
    static constexpr int kMaxColumnWidth = 32767;

protected:
    CZaraGridColumnsItem* Column(int nColumn) const
    {
        return nColumn >= 0 && nColumn < m_arrColumns.GetSize() ? m_arrColumns[nColumn] : nullptr;
    }
    void OnColumnInserted(int nPos);
    // The walk over the visible columns in display order: start at 0, stop
    // at End() or when Next returns -1.
    int End() const { return m_arrColumnOrder.GetSize() > 0 ? (int)m_arrColumnOrder.GetSize() : (int)m_arrColumns.GetSize(); }
    int Next(int& nPos) const;
    int BaseWidth(int nColumn) const;
    int LeftOffsets() const;
    // Display position of the column that carries the left offsets.
    int OffsetsPos() const;
    double Scale() const;

    CArray<CZaraGridColumnsItem*, CZaraGridColumnsItem*> m_arrColumns;
    CMap<int, int, int, int> m_mapSortColumn;  // +1 ascending, -1 descending
    CList<int, int> m_lstGroupingColumns;
    CArray<int, int> m_arrColumnOrder;         // empty: visible columns by index
    CArray<int, int> m_arrSortPriority;
    BOOL m_bHeaderCheckBox;
    int m_nHeaderCheckState;
    BOOL m_bAutoSize;
    int m_nTotalWidth;
    BOOL m_bMultipleSort;
    int m_nFrozenColumns;
    int m_nFrozenWidth;
    int m_nHighlightedColumn;
    int m_nHighlightedColumnBtn;
    BOOL m_bGroupBoxLook = FALSE;
    BOOL m_bInvertPressed = TRUE;
    CZaraGridCtrl* m_pWndList;
};
