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
// changes them checks this (CZaraGridThreadRule). AddRow is the exception:
// called on another thread it sends the row to the window's thread itself.
//
// The grid tells its owner window what happened through the registered
// messages of ZaraGridMessages.h; each is raised by a virtual operation
// (OnItemChanged, OnRowCheckBoxClick, ...) that a derived grid may replace.

#include "afxwin.h"
#include "afxcmn.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CZaraGridCache.h"
#include "CZaraLifeline.h"
#include "CZaraGridCellID.h"
#include "CZaraGridCtrlDropTarget.h"
#include "CZaraGridColumnsInfo.h"
#include "CZaraGridDataStateIconSet.h"
#include "CZaraGridItem.h"
#include "CZaraGridPage.h"
#include "CZaraGridRange.h"
#include "CZaraGridRow.h"
#include "CZaraGridThreadRule.h"
#include "CZaraInplaceToolTipCtrl.h"
#include "CZaraScrollBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraWnd.h"
#include "ZaraGridColorData.h"
#include "ZaraGridMessages.h"

// Flags of SetCurSel: one kind bit with one action bit.
enum {
    GRID_SEL_ALL = 0x0001,
    GRID_SEL_ROWS = 0x0002,
    GRID_SEL_COLUMNS = 0x0004,
    GRID_SEL_KEYBOARD = 0x0008,
    GRID_SEL_KEEP = 0x0010,
    GRID_SEL_MOUSE = 0x0020,
    GRID_SEL_EXTEND_PLAIN = 0x0040,
    GRID_SEL_SINGLE = 0x0080,
    GRID_SEL_EXTEND = 0x0100,
    GRID_SEL_ADD = 0x0200,
    GRID_SEL_TOGGLE = 0x0400,
};

class CZaraButton;
class CZaraColorBarGridLink;
class CZaraGridFilter;
struct DARO_FILTER_COLUMN_INFO;
class CZaraGridFilterEdit;
class CZaraGridFindDlg;

// One entry of the filter bar: the text a column's cells must contain.
struct DARO_GRID_FILTER_PARAM {
    int nColumn = -1;  // -1: none
    CString strText;

    // An entry without a column or a text filters nothing.
    BOOL IsEmpty() const { return nColumn == -1 || strText.IsEmpty(); }
};

// One search of the grid's Find (FindItem and the steps it calls).
struct GridSearchParams {
    explicit GridSearchParams(LPCTSTR lpszFind) : lpszText(lpszFind) {}
    LPCTSTR lpszText;
    DWORD_PTR dwData = 0;  // not read by the search
    BOOL bDown = TRUE;
    BOOL bMatchCase = TRUE;
    BOOL bWholeWord = FALSE;
    BOOL bMatchAtStart = FALSE;  // the text must begin with the search text
    BOOL bWholeCell = TRUE;
    BOOL bByColumns = FALSE;
    DWORD dwScope = 0x10;  // FindInText, FindInDescriptions
    int nReserved = 0;     // not read by the search
};
// A virtual grid's request for a row (column -1) or a cell, answered by
// the display-information callback or, without one, by the owner window
// through WM_NOTIFY (code -177). One record serves every request.
struct GridDispInfo {
    NMHDR hdr;
    int row;
    int column;
    VARIANT value;
    int image;
    DWORD_PTR data;
    COLORREF background;
    COLORREF textColor;
    LOGFONTW font;  // cleared before each request; the grid does not read it
};
enum { GRID_NOTIFY_GETDISPINFO = -177 };
typedef BOOL (*PFNGRIDDISPINFOCALLBACK)(GridDispInfo* pInfo, LPARAM lParam);

class CPrintInfo;

// The rows and columns a print job covers and where its current page is.
struct GridPrintRange {
    int nFirstRow = 0;
    int nLastRow = 0;
    int nFirstColumn = 0;  // display positions
    int nLastColumn = 0;
    int nReserved = 0;
    int nRowsBefore = 0;   // ordinary rows before the current page
    int nGroupsBefore = 0;
    int nPage = 1;
    int nPageFirstRow = 0;
    int nPageRows = 0;
    int nPageGroupRows = 0;
    int nPageTotalRows = 0;
    int nSliceWidth = 0;
    int nSliceFirstColumn = 0;
    int nSliceLastColumn = 0;
    CRect rectClip;        // the rows of the current page
    int nRatioX = 1;       // whole printer pixels per screen pixel
    int nRatioY = 1;
};

// Everything of a print job in printer pixels.
struct GridPrintState {
    int nRowHeight = 0;
    int nGroupRowHeight = 0;
    int nGroupByBoxHeight = 0;
    int nRowHeaderWidth = 0;
    int nPageHeaderHeight = 0;
    int nPageFooterHeight = 0;
    CRect rectHeader;
    CRect rectRowHeader;
    CRect rectSelectAll;
    CRect rectRows;
    CZaraGridCache cache;  // a virtual grid's rows built for paper
    int nOffsetY = 0;      // from the grid's first row to the page's
    int nOffsetX = 0;      // of the current slice
    CPrintInfo* pInfo = nullptr;
    GridPrintRange range;
    int nRowCounter = -1;
    int nSpare = -1;
    int nBaseHeight = 0;
    int nButtonSize = 0;
};

// The colours of everything printed.
struct GridPrintColors {
    COLORREF clrFirst = RGB(0, 0, 0);
    COLORREF clrLine = RGB(128, 128, 128);
    COLORREF clrHeader = RGB(255, 255, 255);
    COLORREF clrGroupBand = RGB(128, 128, 128);
    COLORREF clrCaptionBand = RGB(255, 255, 255);
    COLORREF clrLeftOffset = RGB(192, 192, 192);
    COLORREF clrCells = RGB(255, 255, 255);
    COLORREF clrGridLine = RGB(192, 192, 192);
    COLORREF clrText = RGB(0, 0, 0);
};

class CZaraGridColorPopupLink;
class CZaraGridColumnChooser;
class CZaraHeaderItemDragWnd;
class CZaraHeaderItemDropWnd;
class CZaraGridSerializeManager;
class COleDataObject;

class CZaraGridCtrl : public CZaraWnd {
    DECLARE_DYNAMIC(CZaraGridCtrl)
    friend class CZaraGridRow;
    friend class CZaraGridSerializeManager;

public:
    CZaraGridCtrl();
    ~CZaraGridCtrl() override;

    // A child window of the class the library registers for "DAROGridCtrl".
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Tells whoever holds the grid across a call out whether the object
    // outlived it (CZaraAliveCheck).
    CZaraLifeline& GetLifeline() const { return m_lifeline; }

    // ---- columns
    // A positive width below the minimum is raised to it; appends at
    // nPos == GetColumnCount(), else inserts; -1 for a bad position.
    int InsertColumn(int nPos, LPCTSTR lpszColumn, int nWidth, int iImage = -1,
                     BOOL bHideNameWithImage = TRUE);
    virtual void DeleteAllColumns();
    // All columns, visible or not.
    int GetColumnCount() const { return m_Columns.GetColumnCount(); }
    CString GetColumnName(int nColumn) const { return m_Columns.GetColumnName(nColumn); }
    BOOL GetColumnTextHidden(int nColumn) const { return m_Columns.GetColumnTextHidden(nColumn); }
    int GetColumnAlign(int nColumn) const { return m_Columns.GetColumnAlign(nColumn); }
    int GetColumnOrderArray(LPINT piArray, int nCount = -1) const { return m_Columns.GetColumnOrderArray(piArray, nCount); }
    BOOL SetColumnLocked(int nColumn, BOOL bLock = TRUE)
    {
        CZaraGridThreadRule::Check(this, __func__);
        return m_Columns.SetColumnLocked(nColumn, bLock);
    }
    // Display pixels, through the zoom.
    virtual BOOL SetColumnWidth(int nColumn, int nWidth);
    void EnableColumnAutoSize(BOOL bEnable = TRUE);
    virtual CZaraGridColumnsInfo& GetColumnsInfo() { return m_Columns; }
    virtual const CZaraGridColumnsInfo& GetColumnsInfo() const { return m_Columns; }
    // The smallest column width (the base row height).
    virtual int GetColumnMinWidth(int nColumn) const { return m_nBaseHeight; }
    // A width that replaces a column's stored one; -1: none.
    virtual int GetColumnWidthOverride(int nColumn) const { return -1; }
    virtual int GetGroupIndentWidth() const { return m_Columns.GetGroupColumnCount() * GetRowHeight(); }
    // One base row height while rows are grouped or the row header is hidden.
    virtual int GetLeftMarginWidth() const;
    // The row's hierarchy level times the base row height.
    int GetRowLevelIndent(const CZaraGridRow* pRow) const;
    // The column whose cells carry the hierarchy indent, the expand box
    // and the row check box; -1: the first visible one.
    void SetTreeColumn(int nColumn);
    int GetTreeColumn() const { return m_nTreeColumn; }
    // Display position of the column that carries the indent: the tree
    // column's, or 0 while it is unset or hidden.
    int GetTreeColumnPos() const;
    // Width of the visible columns left of that position (printer pixels
    // while printing).
    int GetTreeColumnOffset() const;
    // Whether cell is a valid cell of the list shown.
    BOOL IsValidID(const CZaraGridCellID& id) const;
    // The column chooser's remembered place and flags (kept with the grid
    // state).
    CRect m_rectColumnChooser;
    BOOL m_bColumnChooserVisible;
    BOOL m_bColumnChooserThemed;
    // Shows (made on first use) or hides the "Field Chooser" of the hidden
    // columns, drawn by the look when themed.
    void ShowColumnsChooser(BOOL bShow = TRUE, BOOL bThemed = FALSE);
    CZaraGridColumnChooser* GetColumnChooser() const { return m_pColumnChooser; }
    // Whether the chooser is on screen now (not the remembered flag).
    BOOL IsColumnsChooserVisible() const;
    // The chooser lists the hidden columns again.
    void RefreshColumnChooser();
    virtual BOOL CanShowColumnInChooser(int nColumn) const { return TRUE; }
    // What an empty chooser says instead of "(no fields available)".
    void SetColumnChooserText(LPCTSTR lpszText) { m_strColumnChooserText = lpszText != nullptr ? lpszText : L""; }
    const CString& GetColumnChooserText() const { return m_strColumnChooserText; }
    // Called by a chooser that goes away.
    void ForgetColumnChooser(const CZaraGridColumnChooser* pChooser)
    {
        if (m_pColumnChooser == pChooser)
            m_pColumnChooser = nullptr;
    }

    // ---- mouse
    // A column drag, a column resize or a selection by dragging is on.
    BOOL IsMouseModeActive() const;
    BOOL IsColumnResizing() const { return m_bColumnResize; }
    int GetDraggedColumn() const { return m_nDragColumn; }
    BOOL IsDragFromGroupBox() const { return m_bDragFromGroupBox; }
    BOOL IsDragFromColumnChooser() const { return m_bDragFromChooser; }
    // Where a column drag counts its move from (client).
    void SetColumnPressPoint(CPoint pt) { m_ptPress = pt; }
    CZaraHeaderItemDragWnd* GetDragWnd() const { return m_pDragWnd; }
    CZaraHeaderItemDropWnd* GetDropWnd() const { return m_pDropWnd; }
    BOOL IsMouseSelecting() const { return m_bMouseSel; }
    BOOL IsClickPending() const { return m_bClickPending; }
    // A border may also be grabbed below the header, in the rows.
    virtual BOOL AllowColumnResizeInRows() const { return TRUE; }
    virtual void OnHeaderBorderDblClick(int nColumn) {}
    virtual void OnHeaderRightClick(int nColumn) {}
    virtual void OnRowHeaderClicked(CZaraGridRow* pRow, CRect rect) {}
    virtual void OnRowHeaderDblClick(CZaraGridRow* pRow, CPoint point, CRect rect);
    virtual void OnColumnResized(int nColumn, int nWidth) {}
    virtual void OnSelectAllAreaClick();
    // Check box, column button, column selection or a column drag.
    virtual void OnHeaderClick(int nColumn, CPoint point, int nArea);
    virtual void OnRowHeaderClick(CZaraGridRow* pRow, CPoint point, CRect rect);
    virtual void OnRowHeaderSelect(CZaraGridRow* pRow, CPoint point, CRect rect);
    // Shows the resize lines at x (client), or removes them for x < 0; in
    // live mode the column takes the width at once instead.
    virtual void TrackColumnResize(int x);
    // Columns follow the border while it moves (on by default).
    void EnableLiveColumnResize(BOOL bEnable = TRUE) { m_bLiveResize = bEnable; }
    BOOL IsLiveColumnResize() const { return m_bLiveResize; }
    // A drag of a header item (or of a group-by box or chooser item) while
    // the primary button is down; FALSE when not allowed.
    virtual BOOL StartColumnDrag(int nColumn, const CRect& rectItem, BOOL bFromGroupBox, BOOL bFromChooser = FALSE);
    virtual BOOL DragColumn(CPoint ptScreen);
    // Ends the drag; with bDrop reorders, groups, removes, or (a press and
    // release in place) reports a column click and sorts or selects.
    virtual BOOL EndColumnDrag(CPoint point, BOOL bDrop);
    virtual BOOL HideColumnWhenGrouped(int nColumn) const { return FALSE; }
    virtual BOOL CanDropColumnAt(int nNewPos, int nOldPos) const { return TRUE; }
    virtual BOOL CanHideColumn(int nColumn) const { return TRUE; }
    virtual BOOL CanGroupByColumn(int nColumn) const { return TRUE; }
    // Capture for a selection by dragging, while the primary button is down.
    virtual BOOL BeginMouseSelection();
    virtual void EndMouseSelection();
    virtual BOOL ExtendMouseSelection(CPoint pt);

    // ---- tips
    // The caption when it was drawn cut short; FALSE: no tip.
    virtual BOOL GetHeaderToolTip(int nColumn, CPoint pt, CString& strText);
    // The tip of a column's button: empties the text (none here).
    virtual BOOL GetColumnButtonToolTip(int nColumn, CString& strText)
    {
        strText.Empty();
        return FALSE;
    }
    // The tooltip text and description of a cell (info tips); none here.
    virtual void OnGetItemTooltip(const CZaraGridCellID& id, CString& strText, CString& strDescription) {}
    // Shows a cut cell text in full over its cell (client point).
    virtual void UpdateInplaceTip(CPoint pt);
    void EnableInplaceTips(BOOL bEnable = TRUE) { m_bInplaceTips = bEnable; }
    void EnableInfoTips(BOOL bEnable = TRUE) { m_bInfoTips = bEnable; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- keyboard
    // Rows counted from a position of the list shown whose rectangles lie
    // wholly in the rows area; nFirst their first position, nLast the
    // position before the first row reaching the bottom (-1 none).
    int CountPageRows(int& nFirst, int& nLast, int nStart) const;
    // Rows of the list shown (virtual: the virtual count); with bShownOnly
    // only those shown, and the counted extra lines are made again.
    int CountRows(BOOL bShownOnly);
    // The same for list positions from the smaller bound up to the larger.
    int CountRowsInRange(int nFrom, int nTo, BOOL bShownOnly);
    // Group rows of the list shown; none in a virtual grid.
    int CountGroupRows(BOOL bShownOnly) const;
    int CountGroupRowsInRange(int nFrom, int nTo, BOOL bShownOnly) const;
    // Lines beyond the first of the multi-line rows last counted.
    int GetCountedExtraLines() const { return m_nCountedExtraLines; }
    // How much taller than their standard height the shown rows of a grid
    // with variable heights are together.
    int GetExtraRowsHeight();
    // Sets the rectangle's bottom to its top plus the height of every shown
    // row; the vertical scroll total comes from it.
    virtual void GetTotalRowsRect(CRect& rect);
    // The position reached walking nCount shown rows from nIndex (the start
    // counts when shown); nIndex itself when none.
    int StepRows(int nIndex, int nCount, BOOL bForward) const;
    BOOL IsRowShown(const CZaraGridRow* pRow) const;
    // While set, a held Shift or Ctrl does not change what keys do.
    void SetIgnoreShiftCtrl(BOOL bShift, BOOL bCtrl)
    {
        m_bIgnoreShift = bShift;
        m_bIgnoreCtrl = bCtrl;
    }

    // ---- row and cell factories; the caller owns the result until AddRow
    // A new row bound to this grid with nColumns empty cells (column ids
    // 0 .. nColumns-1).
    virtual CZaraGridRow* CreateRow(int nColumns);
    virtual CZaraGridRow* CreateEmptyRow();
    // A row of nLines text lines (1 below 2) with one multi-line cell per
    // column; a report grid makes an ordinary row.
    virtual CZaraGridRow* CreateMultiLineRow(int nLines);
    // A group row with one disabled text cell holding the caption; unbound.
    virtual CZaraGridRow* CreateCaptionRow(CString strCaption);
    // A CZaraGridCaptionRow: one caption across the row, no cells.
    virtual CZaraGridRow* CreateGridCaptionRow(CString strCaption);
    // A cell of the column's class (SetColumnItemClass), else of the
    // default class, else a plain CZaraGridItem; null when the cell refuses
    // its place.
    virtual CZaraGridItem* CreateItem(int nRow, int nColumn);
    // The class CreateItem makes for a column's cells (null: none); FALSE
    // for a class that is no creatable grid cell.
    BOOL SetColumnItemClass(int nColumn, CRuntimeClass* pClass);
    CRuntimeClass* GetColumnItemClass(int nColumn) const;
    // The class of the cells of columns without one of their own (null:
    // plain cells).
    BOOL SetDefaultItemClass(CRuntimeClass* pClass);
    CRuntimeClass* GetDefaultItemClass() const { return m_pDefaultItemClass; }
    void InitRowItems(CZaraGridRow* pRow, int nColumns);
    // Whether a row's cell may be replaced by another (TRUE).
    virtual BOOL CanReplaceItem(CZaraGridRow* pRow, int nColumn, CZaraGridItem* pNewItem) { return TRUE; }

    // ---- row list
    // Appends the row (the grid owns it from now on), gives it the index
    // count - 1 and returns it. With bRecalcLayout the grid posts itself one
    // ZARA_GRID_ADJUST_LAYOUT (at most one pending); without it the caller
    // sends that message or calls AdjustLayout when it is done. -1 when the
    // row was not taken (a null row, or called on another thread while the
    // window went away): the caller still owns it.
    int AddRow(CZaraGridRow* pRow, BOOL bRecalcLayout = TRUE);
    // Inserts before/after the row at a list position; out of range goes to
    // the head (before) or the tail (after). Returns the new row's index.
    int InsertRowBefore(int nPos, CZaraGridRow* pRow, BOOL bRecalcLayout = TRUE);
    int InsertRowAfter(int nPos, CZaraGridRow* pRow, BOOL bRecalcLayout = TRUE);
    // Removes and deletes one row (its sub-rows stay, without parent);
    // FALSE for null, a grouping row or a row not in the grid.
    BOOL RemoveRow(CZaraGridRow* pRow, BOOL bRecalcLayout = TRUE);
    virtual void RemoveAll();
    // Removes every row of every selected range with its sub-rows, each
    // once; how many rows went.
    int RemoveSelectedRows(BOOL bRedraw = TRUE);
    // Rows gathered for one removal, each once, in the order they were
    // reached: a range may reach a sub-row a second time through its parent.
    struct RowRemoval {
        std::vector<CZaraGridRow*> rows;
        std::unordered_set<CZaraGridRow*> seen;
    };
    // Gathers the row of the list shown (the display list while sorted or
    // grouped, else the row list) that carries the index, and all its
    // sub-rows; an index no row carries gathers nothing.
    void CollectRowForRemoval(int nIndex, RowRemoval& removal) const;
    // Removes and deletes the gathered rows without a layout (grouping rows
    // stay); how many went, or -1 when the owner closed the grid meanwhile.
    // The gathering is emptied.
    int RemoveCollectedRows(RowRemoval& removal);
    // The row shown at that index (group rows included while rows are
    // sorted or grouped), or null.
    CZaraGridRow* GetRow(int nIndex) const;
    // The row at a place of the row list, in the order rows were added and
    // inserted (never a group row), or null.
    CZaraGridRow* GetListRow(int nPos) const
    {
        return nPos >= 0 && (size_t)nPos < m_arrRows.size() ? m_arrRows[(size_t)nPos] : nullptr;
    }
    // Whether the grid holds this row in its row list; the pointer is only
    // compared, so a row deleted meanwhile answers FALSE.
    BOOL IsRowInGrid(const CZaraGridRow* pRow) const { return m_mapRowSerials.count(pRow) != 0; }
    // A row of the list or one of the grouping's rows.
    BOOL IsRowHeld(CZaraGridRow* pRow) const
    {
        return IsRowInGrid(pRow) || m_lstGroupRows.Find(pRow) != nullptr;
    }
    int GetRowCount(BOOL bIncludeAutoGroups = FALSE) const
    {
        return (int)m_arrRows.size() + (bIncludeAutoGroups ? (int)m_lstGroupRows.GetCount() : 0);
    }
    BOOL IsEmpty() const { return m_bVirtualMode ? m_nVirtualRows <= 0 : m_arrRows.empty(); }
    // Scrolls so that the row is shown.
    virtual void EnsureVisible(CZaraGridRow* pRow, BOOL bExpandParents = FALSE);
    // The colour popup of the current colour cell closed.
    virtual void OnColorPopupClosed();
    // A colour chosen in that popup goes into the current colour cell.
    virtual void OnColorSelected(COLORREF color);
    // What the colour popups of the grid's cells ask of it.
    CZaraColorBarGridLink* GetColorPopupLink();
    // Calls every cell's visit hook; the row count.
    virtual int VisitAllItems();

    // ---- column arrangement in the registry (the owner calls these)
    // The key of the grid's state: the workspace's "DAROGrids" section,
    // the prefix, then "DAROGrid-<id>"; empty without a workspace or an
    // application registry key.
    virtual CString GetRegistryPath(LPCTSTR lpszPrefix, int nId);
    // Applies the stored visibility, widths, order, sorting and grouping
    // and the column chooser's place; FALSE (nothing changes) without a
    // key or when it was stored for another number of columns.
    virtual BOOL LoadState(LPCTSTR lpszPrefix, int nId);
    // FALSE when the key cannot be created.
    virtual BOOL SaveState(LPCTSTR lpszPrefix, int nId);

    // ---- export as HTML tables and as separated text
    enum {
        ExportCSV = 0x1,          // text: cells separated by the text separator, texts quoted
        ExportTab = 0x2,          // text: cells separated by a tab
        ExportHTML = 0x10,        // copying: HTML
        ExportTextColor = 0x100,  // HTML: a cell's own text colour
        ExportBackColor = 0x200,  // HTML: a cell's own background colour
        ExportHeader = 0x1000,    // text: a first line of column captions
    };
    // Appends a table of the range's shown rows and visible columns; a
    // merged area is one cell spanning its rows and columns.
    virtual void ExportRangeToHTML(CString& strHTML, const CZaraGridRange& range, DWORD dwFlags);
    virtual void ExportToHTML(CString& strHTML, DWORD dwFlags);
    // Appends one table row of every cell of the row, in column order.
    virtual void ExportRowToHTML(CZaraGridRow* pRow, CString& strHTML, DWORD dwFlags);
    // "<" and ">" become entities; nothing else changes.
    virtual void EscapeHTML(CString& strText);
    virtual void ExportToText(CString& strText, DWORD dwFlags);
    // Appends the range's cells as lines (no line break after the last).
    virtual void ExportRangeToText(CString& strText, const CZaraGridRange& range, DWORD dwFlags);
    // With ExportCSV: doubles the quotes and encloses a text holding a
    // separator, a quote or a line feed in quotes.
    virtual void QuoteCSVText(CString& strText, DWORD dwFlags);
    virtual CString GetTextSeparator(DWORD dwFlags);
    void SetTextSeparator(LPCTSTR lpszSeparator) { m_strTextSeparator = lpszSeparator != nullptr ? lpszSeparator : L""; }
    DWORD GetHtmlCopyFlags() const { return m_dwHtmlCopyFlags; }
    void SetHtmlCopyFlags(DWORD dwFlags) { m_dwHtmlCopyFlags = dwFlags; }
    DWORD GetTextCopyFlags() const { return m_dwTextCopyFlags; }
    void SetTextCopyFlags(DWORD dwFlags) { m_dwTextCopyFlags = dwFlags; }
    // Columns both exports leave out; filled by the embedding code.
    CList<int, int>& GetExcludedExportColumns() { return m_lstExcludedExportColumns; }

    // ---- grid data exchange
    // Reads a row object (of the grid row class or one derived from it)
    // and gives it the row index; null for anything else.
    virtual CZaraGridRow* ReadRow(CArchive& ar, int nRow);
    // Reads a cell object; the cell's ValidateLoaded decides whether it is kept.
    virtual CZaraGridItem* ReadItem(CArchive& ar, int nRow, int nColumn);
    // Reads a cell and puts it in the place of the row's cell there when
    // the row allows it; with bCheckOnly only reads and answers.
    virtual BOOL ReplaceItemFromArchive(CArchive& ar, CZaraGridRow* pRow, int nColumn, BOOL bCheckOnly);
    // Reads a cell and appends it when the column is the row's next one.
    virtual BOOL AddItemFromArchive(CArchive& ar, CZaraGridRow* pRow, int nColumn, BOOL bCheckOnly);
    virtual BOOL CreateSerializeManager();
    CZaraGridSerializeManager* GetSerializeManager() const { return m_pSerializeManager; }

    // ---- clipboard: grid data, HTML and text. Flags -1: the HTML copy
    // flags with HTML and tabbed text.
    virtual BOOL Cut(DWORD dwFlags = (DWORD)-1);
    virtual BOOL Copy(DWORD dwFlags = (DWORD)-1);
    // Pastes the clipboard's grid data at the current cell.
    virtual BOOL Paste();
    virtual BOOL ClearSelectedCells(BOOL bAsk = TRUE);
    virtual BOOL DeleteSelectedRows();
    virtual BOOL CanCut();
    virtual BOOL CanCopy();
    virtual BOOL CanPaste();
    virtual BOOL CanClear();
    virtual BOOL CanDeleteRows();
    virtual BOOL AskClearCells();
    virtual BOOL AskReplaceCells();
    virtual BOOL CopyAsHTML();
    virtual BOOL CopyAsText();
    // Put one format on the open clipboard; the block, or null.
    HGLOBAL BuildClipboardHTML(const CString& strHTML);
    HGLOBAL SetClipboardText(const CString& strText);
    // Closes the clipboard when the selection gives no grid data.
    HGLOBAL SetClipboardGridData(BOOL bCut);
    // Empties the clipboard and puts the text on it, with bAsHTML as the
    // HTML block too; FALSE for an empty text.
    BOOL PutOnClipboard(const CString& strText, BOOL bAsHTML);
    // Reads grid data (of the manager's format) and pastes it at the cell;
    // data that does not read or fit changes nothing.
    BOOL PasteFromFile(CFile& file, int nRow, int nColumn, BOOL bUpdate);
    // The same for the grid data a data object offers (a drop, another clipboard).
    BOOL PasteFromDataObject(COleDataObject* pDataObject, int nRow, int nColumn, BOOL bUpdate);
    // The number of decimal digits of n; 1 for 0 and below.
    static int CountDigits(int n);
    // The UTF-8 byte count of nLength units of the text (-1: all of it),
    // its terminator included; 0 when the text does not convert. With more
    // than the terminator, pszUTF8 gets a new zero-filled buffer of count
    // + 1 bytes holding the bytes (the caller deletes it with delete[]);
    // otherwise null.
    static int ConvertToUTF8(LPCWSTR lpszText, char*& pszUTF8, int nLength = -1);

    // ---- merged areas
    // Merges the cells of a range (every existing cell of the rows and
    // columns it covers) into one area shown with the value of its top-left
    // cell; FALSE for a range that is not set, lies outside the grid or
    // meets a merged area already there, or when a virtual grid's owner
    // closed the grid while asked for a row.
    BOOL MergeRange(const CZaraGridRange& range, BOOL bRedraw = TRUE);
    // The merged area of a cell joins no more; FALSE when it is not merged,
    // or when a virtual grid's owner closed the grid while asked for a row.
    BOOL UnmergeCell(int nRow, int nColumn, BOOL bRedraw = TRUE);
    // Grows the range until no merged area crosses its border; TRUE when
    // it changed. A range with a negative value stays.
    BOOL ExtendRangeToMergedCells(CZaraGridRange& range);
    // Appends every merged range met by a cell of the range (each once);
    // the list's count.
    int CollectMergedRanges(CZaraGridRange range, CList<CZaraGridRange, const CZaraGridRange&>& list);
    void CollectRowMergedRanges(CZaraGridRow* pRow, const CZaraGridRange& range,
                                CList<CZaraGridRange, const CZaraGridRange&>& list);
    // The merged range of a cell (the cell is looked up when not given);
    // &range, or null when the cell is not merged.
    CZaraGridRange* GetCellMergedRange(int nRow, int nColumn, CZaraGridItem* pItem, CZaraGridRange& range) const;
    // The area of a range from the rectangle of one of its cells.
    CRect ComputeMergedRect(const CZaraGridRange& range, const CZaraGridCellID& id) const;
    // Row placing: the first cell met of a merged area gets the area's
    // rectangle computed at the end of the pass.
    void QueueMergedItemForLayout(const CRect& rectItem, CZaraGridItem* pItem);
    void UpdateMergedCellRects();
    // Row drawing: a merged area is drawn once after the rows.
    void QueueMergedItemForDrawing(CZaraGridItem* pItem);
    virtual void DrawMergedCells(CDC* pDC);
    // Walks the rows of a range shown in the list (from top to bottom) and
    // in each row the cells of the range's columns in display order; any
    // callback may be empty. A callback may call out (a question in a modal
    // loop): rows are looked up again by their index after each one, and
    // the walk answers FALSE, reading nothing more, once the grid is gone.
    using RowCallback = std::function<void(CZaraGridRow*, const CZaraGridRange&)>;
    using ItemCallback = std::function<void(CZaraGridItem*, const CZaraGridRange&)>;
    BOOL ForEachRowInRange(CZaraGridRange range, const RowCallback& onRowStart, const ItemCallback& onItem,
                           const RowCallback& onRowEnd) const;
    // The range's visible columns in display order.
    void ForEachColumnInRange(const CZaraGridRange& range,
                              const std::function<void(int nColumn, const CZaraGridRange&)>& onColumn) const;

    // ---- selection
    // Changes the selection by the GRID_SEL_* flags; FALSE when refused,
    // when the owner closed the grid, or when a handler of a notice sent
    // before the change is done set the selection anew (that call's
    // selection stands).
    virtual BOOL SetCurSel(CZaraGridCellID idItem, DWORD dwSelMode = GRID_SEL_SINGLE | GRID_SEL_MOUSE,
                           BOOL bRedraw = TRUE);
    // Called as a selection change begins, before any range changes.
    virtual void OnSelChanging() {}
    // Called with whole-row single selection when the current row moves,
    // before the new ranges are marked.
    virtual void OnChangeCurRow(CZaraGridRow* pNewRow, CZaraGridRow* pPrevRow) {}
    CZaraGridCellID GetCurSel() const { return m_idActive; }
    CZaraGridCellID GetLastSel() const { return m_idLastSel; }
    // The current row; for a merged current cell the row of its area's
    // top-left cell.
    CZaraGridRow* GetCurSelRow() const;
    CZaraGridItem* GetCurSelItem(CZaraGridRow* pRow = nullptr) const;
    // The row and cell of the last selected cell; a virtual grid builds
    // them from the cache as the current ones.
    CZaraGridRow* GetLastSelRow() const;
    CZaraGridItem* GetLastSelItem() const;
    void SetCurSelRow(CZaraGridRow* pRow, BOOL bRedraw = TRUE);
    BOOL SelectRow(int nRow, BOOL bRedraw = TRUE);
    BOOL SelectColumn(int nColumn, BOOL bRedraw = TRUE);
    BOOL SelectAll(BOOL bRedraw = TRUE);
    int GetSelectionCount() const { return (int)m_lstSel.GetCount(); }
    BOOL GetSelection(int nIndex, CZaraGridRange& range) const;
    BOOL IsRowSelected(int nRow, BOOL bAllColumns = FALSE) const;
    BOOL IsColumnSelected(int nColumn, BOOL bAllRows = FALSE) const;
    BOOL IsItemSelected(const CZaraGridCellID& id) const;
    BOOL IsAllSelected() const;
    BOOL HasWholeRowSelection() const;
    // Ranges from the last to the first made not to overlap in rows;
    // FALSE (nothing changed) for a malformed range.
    BOOL NormalizeSelection();
    // Whether the id lies in the range (whole rows; columns by display
    // position between the range's edge columns).
    BOOL IsItemInRange(const CZaraGridRange& range, const CZaraGridCellID& id) const;
    static void UnionRange(CZaraGridRange& range, const CZaraGridRange& other);
    // Marks or unmarks the cells of a range (WM_NOTIFY -100 before, -101 after).
    // FALSE when the owner's handler of its notices closed the grid or set
    // the selection anew.
    BOOL SelectRange(const CZaraGridRange& range, BOOL bSelect = TRUE, BOOL bRedraw = TRUE);
    void SelectRowItems(CZaraGridRow* pRow, const CZaraGridRange& range, BOOL bSelect, BOOL bRedraw);
    CRect GetRangeRect(const CZaraGridRange& range, BOOL bWithMarkers = TRUE) const;
    void InvalidateRange(const CZaraGridRange& range);
    // Empties every cell of the range, asking once (OK/Cancel) before the
    // first non-empty cell when bAsk and not *pbAsked; FALSE at once for a
    // read-only grid, and when any cell may not be cleared.
    BOOL ClearRange(const CZaraGridRange& range, BOOL bUpdateNow = TRUE, BOOL bAsk = FALSE,
                    BOOL* pbAsked = nullptr);
    // The same test without changing anything; the replace question with bReplace.
    BOOL CanChangeRange(const CZaraGridRange& range, BOOL bAsk = FALSE, BOOL* pbAsked = nullptr,
                        BOOL bReplace = FALSE);
    BOOL IsSelectionChanging() const { return m_bSelChanging; }
    // A row's or cell's look changed without a redraw (a value, a colour, a
    // check, a new sub-row): the next layout pass paints the band of the
    // rectangle (client coordinates) with the bands of the rows it moves.
    void PaintWithNextLayout(const CRect& rect) { NoteBandLeft(rect); }
    void EnableSingleSelection(BOOL bEnable = TRUE) { m_bSingleSel = bEnable; }
    void EnableCtrlClickToggles(BOOL bEnable = TRUE) { m_bCtrlClickToggles = bEnable; }
    void SetWholeRowSel(BOOL bWholeRow = TRUE)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_bWholeRowSel = bWholeRow;
    }

    // ---- layout
    // Renumbers changed rows, places the shown rows and repaints. Nothing
    // without a window; a call from inside a pass does nothing.
    virtual void AdjustLayout();
    // The areas for a client rectangle (pDC is a printer DC or null).
    virtual CRect GetGroupByBoxRect(CDC* pDC, const CRect& rectClient) const;
    virtual CRect GetHeaderRect(CDC* pDC, const CRect& rectClient) const;
    // Below the header, one filter bar high; empty while printing, without
    // the bar, or where it would reach into the bottom area.
    virtual CRect GetFilterBarRect(CDC* pDC, const CRect& rectClient) const;
    virtual CRect GetRowHeaderRect(CDC* pDC, const CRect& rectClient) const;
    virtual CRect GetSelectAllRect(CDC* pDC, const CRect& rectClient) const;
    virtual CRect GetRowsRect(CDC* pDC, const CRect& rectClient) const;
    // Bands above and below the rows (empty while printing or without height).
    virtual CRect GetTopAreaRect() const;
    virtual CRect GetBottomAreaRect() const;
    int GetGroupByBoxHeight() const { return m_nGroupByBoxHeight; }
    void ShowGroupByBox(BOOL bShow = TRUE);
    BOOL IsGroupByBoxVisible() const { return m_bGroupByBox; }
    void EnableRowHeader(BOOL bEnable = TRUE, int nWidth = 0);
    BOOL IsRowHeader() const { return m_bRowHeader; }
    int GetRowHeaderWidth() const;
    void EnableGridLines(BOOL bEnable = TRUE)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_bGridLines = bEnable;
    }
    BOOL IsGridLinesEnabled() const { return m_bGridLines; }
    // Cells draw their own grid lines (on at first; the report's rows draw
    // theirs).
    void EnableItemBorders(BOOL bEnable = TRUE) { m_bItemBorders = bEnable; }
    BOOL IsItemBorders() const { return m_bItemBorders; }
    // Totals, pages and positions of both bars from the shown rows and the
    // columns' width.
    virtual void UpdateScrollBars();
    int GetVertScrollTotal() const { return m_nVertScrollTotal; }
    int GetHorzScrollTotal() const { return m_nHorzScrollTotal; }
    // Scrolls to a position (clamped) and places the rows again.
    void SetVertScrollPos(int nPos);
    // Vertical positions count pixels; in a virtual grid whose rows are too
    // many to count in pixels, they count rows.
    int GetVertScrollUnit() const;
    // The vertical position in pixels.
    long long GetVertScrollPixels() const { return (long long)m_nVertScrollOffset * GetVertScrollUnit(); }
    void SetHorzScrollPos(int nPos);
    // Before a changed position is applied, and after the rows moved.
    virtual void OnVertScrollChanging(int nNew, int nOld) {}
    virtual void OnHorzScrollChanging(int nNew, int nOld) {}
    virtual void OnVertScrollChanged(int nNew, int nOld) {}
    virtual void OnHorzScrollChanged(int nNew, int nOld) {}
    // After the rows were placed again by a layout pass, a scroll or a
    // column resize.
    virtual void OnRowsRepositioned() {}
    // A pan scrolls along its longer axis (client points); what is left
    // beyond an end comes back as over-pan. A library popup menu open
    // elsewhere is closed instead.
    BOOL OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan) override;
    // Zooms by the factor around the centre (client).
    BOOL OnGestureEventZoom(const CPoint& ptCenter, double dblZoomFactor) override;
    // The grid's own bars, so that the window's scroll functions reach them.
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    void SetWheelLineLimit(int nLimit) { m_nWheelLineLimit = nLimit; }
    int GetWheelLineLimit() const { return m_nWheelLineLimit; }
    // A disabled bar takes no room from the rows; the horizontal bar may
    // keep its room while nothing scrolls sideways. Each lays out again.
    void EnableVertScrollBar(BOOL bEnable);
    void EnableHorzScrollBar(BOOL bEnable);
    void SetHorzScrollBarAlways(BOOL bAlways);
    BOOL IsVertScrollBarEnabled() const { return m_bVertBarEnabled; }
    BOOL IsHorzScrollBarEnabled() const { return m_bHorzBarEnabled; }
    BOOL IsHorzScrollBarAlways() const { return m_bHorzBarAlways; }
    // Group rows that draw no cells stay where they are while the columns
    // scroll sideways.
    void SetFreezeGroupRows(BOOL bFreeze);
    BOOL IsFreezeGroupRows() const { return m_bFreezeGroupRows; }
    BOOL IsRowFixedSideways(const CZaraGridRow* pRow) const;
    // The horizontal bar takes its room below the rows.
    BOOL HasHorzScrollBarRoom() const;
    // Scrolls sideways so that the column is shown (a column wider than the
    // rows area shows its right edge).
    virtual void EnsureColumnVisible(int nColumn);
    // Moves every shown row by a scroll delta.
    virtual void RepositionRows(int dx, int dy);
    // The height a shown row takes (its lines; a group band's own height).
    virtual int GetRowHeightFor(const CZaraGridRow* pRow) const;
    // The part of it that holds the cells (a report's description lies below).
    virtual int GetRowCellsHeight(const CZaraGridRow* pRow) const { return GetRowHeightFor(pRow); }
    int GetGroupRowHeight() const { return m_nGroupRowHeight; }
    // The shown row under a client point, with the cell id (row index,
    // column; column -1 off the cells and on a grouping row), the cell and
    // the part of the row hit (CZaraGridRow::HitTest areas); null when none.
    // Only points in the rows area count unless bAnywhere.
    CZaraGridRow* HitTest(CPoint point, CZaraGridCellID* pCellID = nullptr, CZaraGridItem** ppCell = nullptr,
                          int* pnArea = nullptr, BOOL bAnywhere = FALSE);
    // Index of the column whose header is under the point, -1 when none;
    // pnArea: 0 face, 1 right border (within 2 pixels), 2 column button,
    // 3 header check box.
    int HitTestColumn(CPoint pt, int* pnArea = nullptr) const { return m_Columns.HitTestColumn(pt, FALSE, 2, pnArea); }
    // Every column has a button while a filter object is set.
    virtual BOOL HasColumnButton(int nColumn) const { return m_pFilter != nullptr; }
    // The right part of a header item, one button size wide (the whole item
    // when narrower); empty for a column without a button.
    virtual CRect GetColumnButtonRect(CRect rectItem, int nColumn) const;
    // The grouping column drawn at a place of the group-by box and its
    // rectangle; -1 when none. One function for painting and hit tests.
    virtual int GetGroupByBoxItemRect(int nIndex, CRect& rect, CDC* pDC = nullptr);
    // The column of the group-by box item under the point (-1: none) and
    // that item's rectangle.
    virtual int HitTestGroupByBox(CPoint pt, CRect* pRect = nullptr);
    // The grouping position a column dropped at the point takes, -1 off the
    // group-by box; pMarker: where the insertion marker stands.
    virtual int GetGroupByBoxDropIndex(CPoint pt, CPoint* pMarker = nullptr);
    // The row whose row-header part is under the point, with that part.
    virtual CZaraGridRow* HitTestRowHeader(CPoint pt, CRect* pRect = nullptr);
    BOOL AreRowsChanged() const { return m_bRowsChanged; }
    BOOL IsLayoutInProgress() const { return m_bLayoutInProgress; }
    virtual int GetRowHeight() const { return m_nBaseHeight; }
    int GetBaseHeight() const { return m_nBaseHeight; }
    int GetExtraLines() const { return m_nExtraLines; }
    CRect GetRowsRect() const { return m_rectList; }
    CRect GetHeaderRect() const { return m_rectHeader; }
    CRect GetSelectAllRect() const { return m_rectSelectAll; }
    CRect GetRowHeaderRect() const { return m_rectRowHeader; }
    int GetVertScrollPos() const { return m_nVertScrollOffset; }
    int GetHorzScrollPos() const { return m_nHorzScrollOffset; }
    // Index of the first row shown, -1 when none.
    int GetFirstVisibleRow() const { return m_nFirstVisibleRow; }
    BOOL GetReportOption() const { return m_bReportOption; }

    // ---- zoom and fonts
    // Clamps to the zoom range; a change ends editing, keeps the anchor
    // point over the same content, re-lays out and (with bRedraw and a
    // window) sends ZARA_GRID_SCALE_CHANGED to the owner.
    void SetScale(double dblScale, BOOL bRedraw = TRUE, CPoint ptAnchor = CPoint(0, 0));
    double GetScale() const { return m_dblScale; }
    // Both 1.0 at first: the zoom never changes until they are widened.
    // Limits that are not finite and positive, or a minimum above the
    // maximum, are refused (FALSE) and the range stays as it was: a zoom of
    // 0 would leave the fonts without height and the widths without measure.
    BOOL SetScaleRange(double dblMin, double dblMax);
    // Selects the grid's font (zoomed, set or default) into the DC.
    virtual CFont* SelectGridFont(CDC* pDC);
    // The font SelectGridFont selects.
    HFONT GetGridFontHandle() const;
    HFONT GetDefaultGridFont() const { return (HFONT)::GetStockObject(DEFAULT_GUI_FONT); }
    // The zoomed bold font when asked for and made, else the plain one.
    HFONT GetBoldFont(BOOL bZoomed = FALSE) const
    {
        if (bZoomed && m_fontScaledBold.GetSafeHandle() != nullptr)
            return (HFONT)m_fontScaledBold.GetSafeHandle();
        return (HFONT)m_fontBold.GetSafeHandle();
    }
    // Selects the bold font (the grid font when there is none); answers
    // the font selected before.
    virtual CFont* SelectBoldFont(CDC* pDC);
    // The colour data's preview text colour; -1 for a selected row.
    virtual COLORREF GetPreviewTextColor(BOOL bSelected) const;
    // The text colour of group rows: the colour data's (the inactive
    // selection's while the grid has no focus), else the look's.
    virtual COLORREF GetGroupRowTextColor(BOOL bSelected);
    // No zoomed underlined font is made: the plain one either way.
    HFONT GetUnderlineFont(BOOL /*bZoomed*/ = FALSE) const { return (HFONT)m_fontUnderline.GetSafeHandle(); }
    HFONT GetZoomedFont() const { return (HFONT)m_fontScaled.GetSafeHandle(); }
    int GetEditLeftMargin() const { return m_nEditLeftMargin; }
    int GetEditRightMargin() const { return m_nEditRightMargin; }
    int GetEditVertOffset() const { return m_nEditVertOffset; }

    // ---- colours
    // Copies the record, rebuilds brushes and pens, passes its scroll-bar
    // colours on and tells every cell; repaints with bRedraw.
    void SetColorTheme(const DARO_GRID_COLOR_DATA& theme, BOOL bRedraw = TRUE, BOOL bFullCopy = TRUE);
    const DARO_GRID_COLOR_DATA& GetColorTheme() const { return m_ColorData; }
    // The look's colours on (the look fills the record) or off (defaults).
    void SetVisualManagerColorTheme(BOOL bSet = TRUE, BOOL bRedraw = TRUE, BOOL bRememberUse = TRUE,
                                    BOOL bRedrawScrollBars = TRUE);
    BOOL IsVisualManagerColorTheme() const { return m_bVisualManagerColors; }
    virtual void UpdateColors();
    virtual void DeleteColorObjects();
    CBrush& GetBackgroundBrush() { return m_brBackground; }
    CBrush& GetGroupBrush() { return m_brGroup; }
    CBrush& GetSelectionBrush() { return m_brSel; }
    CPen& GetHorzLinePen() { return m_penHLine; }
    CPen& GetVertLinePen() { return m_penVLine; }
    CPen& GetTreeLinePen() { return m_penTreeLine; }
    COLORREF GetItemsBackgroundColor() const { return m_clrItemsBackground; }
    void SetScrollBarsStyle(int nStyle);
    int GetScrollBarsStyle() const { return m_nScrollBarStyle; }
    CZaraScrollBar& GetVertScrollBar() { return m_wndVertScrollBar; }
    CZaraScrollBar& GetHorzScrollBar() { return m_wndHorzScrollBar; }
    CZaraInplaceToolTipCtrl& GetInplaceToolTip() { return m_wndInplaceToolTip; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    // The text of the last tip any grid answered: one buffer for all grids,
    // made on first use. A tooltip control takes the text before another
    // grid is asked, all on the one thread of the windows.
    static CString& GetSharedTipText();
    // The images of cells (SetImage); not owned.
    void SetImageList(CImageList* pImages) { m_pImages = pImages; }
    CImageList* GetImageList() const { return m_pImages; }
    // The images of the column headers (a column's image index).
    void SetHeaderImageList(CImageList* pImages) { m_pHeaderImages = pImages; }
    CImageList* GetHeaderImageList() const { return m_pHeaderImages; }
    // What a cell's colour scale filled with, for its text colour; -1: none.
    void SetLastFillColor(COLORREF clr) { m_clrLastFill = clr; }
    COLORREF GetLastFillColor() const { return m_clrLastFill; }
    // The 14 x 14 icons of cells without an icon set of their own.
    CZaraToolBarImages& GetDefaultStateIcons() { return m_imagesStateIcons; }
    // Per-column state-icon sets and colour entries (data bars); the key -1
    // holds the entry of every column without its own. The grid owns them;
    // null removes one.
    void SetColumnStateIconSet(int nColumn, CZaraGridDataStateIconSet* pSet);
    CZaraGridDataStateIconSet* GetColumnStateIconSet(int nColumn) const;
    void SetColumnColorData(int nColumn, const DARO_GRID_COLOR_DATA::ColorData* pColors);
    const DARO_GRID_COLOR_DATA::ColorData* GetColumnColorData(int nColumn) const;
    // Answers no: the grid is not a property list.
    virtual BOOL IsPropertyListColors() const { return FALSE; }

    // ---- settings
    // The header on or off with its behaviour bits: -1 means every bit but
    // 8 and 0x100; 4 (sorting) without 1 (dragging) stops column drags; 8
    // (header click selects) is dropped when 4 is set.
    void EnableHeader(BOOL bEnable = TRUE, DWORD dwFlags = (DWORD)-1);
    BOOL IsHeaderEnabled() const { return m_bHeader; }
    DWORD GetHeaderFlags() const { return m_dwHeaderFlags; }
    BOOL IsColumnDragEnabled() const { return m_bColumnDrag; }
    virtual BOOL IsColumnMovable(int nColumn) const { return (m_dwHeaderFlags & 2) != 0; }
    void SetReadOnly(BOOL bReadOnly = TRUE)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_bReadOnly = bReadOnly;
    }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    virtual BOOL IsEditable() const { return !m_bReadOnly; }
    virtual BOOL IsReportStyle() const { return FALSE; }
    virtual BOOL IsEditOnClick() const { return m_bEditOnClick; }
    virtual BOOL IsFocusedCellMarked() const { return m_bFocusedCellMarked && !m_bWholeRowSel; }
    BOOL IsWholeRowSel() const { return m_bWholeRowSel; }
    // A selected range across all columns marks the headers as whole-row
    // selection does (on in the report control).
    void SetWholeRowMarking(BOOL bMark = TRUE) { m_bWholeRowMarking = bMark; }
    BOOL IsWholeRowMarking() const { return m_bWholeRowMarking; }
    // Whether selected columns' header items take the selected look: not
    // under whole-row selection (or a marked whole-row range), unless the
    // row header shows and everything is selected.
    BOOL IsColumnHeaderSelectionShown() const;
    // One column shown with whole-row selection, whole-row marking and
    // column auto-size off: a selected cell is highlighted behind its text
    // only.
    virtual BOOL IsTextOnlyHighlight() const;
    virtual BOOL IsMarkSortedColumn() const { return m_bMarkSortedColumn; }
    virtual BOOL HasSortedColumns() const { return m_Columns.GetSortColumnCount() > 0; }
    // Row check boxes and the header's check box; one re-layout per change.
    void EnableCheckBoxes(BOOL bEnable = TRUE);
    BOOL HasCheckBoxes() const { return m_bCheckBoxes; }
    // Texts of TRUE and FALSE boolean cells ("True", "False").
    void SetBooleanTexts(LPCTSTR lpszTrue, LPCTSTR lpszFalse);
    const CString& GetTrueText() const { return m_strTrue; }
    const CString& GetFalseText() const { return m_strFalse; }
    // Put, with a blank, between the cell texts of a row's text (',').
    wchar_t GetTextSeparatorChar() const { return m_chSeparator; }
    BOOL IsFocused() const { return m_bFocused; }
    BOOL IsNotInDialog() const { return m_bNotInDialog; }
    BOOL IsGrayText() const { return m_bGrayText; }
    void SetGrayText(BOOL bGray = TRUE)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_bGrayText = bGray;
    }
    int GetEmptyRowTag() const { return m_nEmptyRowTag; }

    // ---- in-place editing
    // Opens the editor of the row's cell under the point (the current cell
    // without one), ending an open edit first; TRUE when editing started.
    virtual BOOL EditItem(CZaraGridRow* pRow, LPPOINT lptClick = nullptr);
    // Takes the edited value (FALSE: it was refused, the editor stays) and
    // presses the current cell's button.
    virtual void ClickItemButton(CPoint point);
    // Ends the current row's edit, taking the value with bUpdateData;
    // TRUE when no edit remains open.
    virtual BOOL EndEditItem(BOOL bUpdateData = TRUE);
    virtual BOOL CanEndEdit(CZaraGridRow* pRow) { return TRUE; }
    // The last EndEditItem ran without taking the value.
    BOOL IsEditCancelled() const { return m_bEditCancelled; }
    // The open editor of the edited row, or null.
    CWnd* GetInplaceEditWnd() const
    {
        CZaraGridRow* pRow = GetEditRow();
        return pRow != nullptr ? pRow->GetInplaceEditWnd() : nullptr;
    }
    // Called once the cell made its editor (null when it made none).
    virtual void OnAfterInplaceEditCreated(CZaraGridItem* pItem, CWnd* pWndEdit) {}
    // An empty cell takes an empty text before it is edited; FALSE: no edit.
    virtual BOOL PrepareEmptyItemForEdit(int nRow, int nColumn, CZaraGridItem* pItem);
    virtual BOOL IsSelectionKeyChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual BOOL CanStartEditOnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual BOOL CanEndEditOnKey(UINT nVirtKey, UINT nRepCnt, UINT nFlags);
    // A key pressed while the row is edited; TRUE when the grid took it.
    virtual BOOL OnEditKeyDown(CZaraGridRow* pRow, MSG* pMsg);
    // 4 selects the whole text, 1 puts the caret first, 2 last.
    virtual int GetEditSelectionMode(CZaraGridItem* pItem, DWORD dwReason);
    virtual void SetEditSelection(int nMode);
    virtual DWORD GetNavigationAfterEdit(CZaraGridItem* pItem, DWORD dwEndReason);
    // Moves the current cell by simulated keys; TRUE when it moved.
    BOOL NavigateAfterEdit(DWORD dwFlags);
    // The click-to-edit step of a press and release on the current cell.
    BOOL ClickItem(CZaraGridItem* pItem, UINT uiMsg, CPoint point, BOOL bNotLast, BOOL bOnButton);
    // Clipboard and delete keys for the open editor; TRUE when sent.
    virtual BOOL ForwardEditKey(UINT nChar);
    // Accept edited values; the wait cursor for list cells; Enter goes into
    // a freshly opened editor (all on by default).
    void SetAcceptEditedValues(BOOL bAccept = TRUE) { m_bAcceptEdits = bAccept; }
    BOOL IsAcceptEditedValues() const { return m_bAcceptEdits; }
    void SetWaitCursor(BOOL bWait = TRUE) { m_bWaitCursor = bWait; }
    BOOL IsWaitCursor() const { return m_bWaitCursor; }
    void SetPassEnter(BOOL bPass = TRUE) { m_bPassEnter = bPass; }
    BOOL IsPassEnter() const { return m_bPassEnter; }
    void SetEditOnClick(BOOL bEdit = TRUE) { m_bEditOnClick = bEdit; }
    // The font given with WM_SETFONT, null when none.
    HFONT GetOwnFont() const { return m_hFont; }

    // ---- edit reasons
    BOOL SetBeginEditReason(DWORD dwReason, BOOL bShift = FALSE, BOOL bCtrl = FALSE);
    void ClearBeginEditReason() { m_dwBeginEditReason = 0; }
    // Only while the current row is being edited and no reason is stored.
    BOOL SetEndEditReason(DWORD dwReason, BOOL bShift = FALSE, BOOL bCtrl = FALSE);
    void ClearEndEditReason() { m_dwEndEditReason = 0; }
    DWORD GetBeginEditReason() const { return m_dwBeginEditReason; }
    DWORD GetEndEditReason() const { return m_dwEndEditReason; }

    // ---- sorting and grouping
    virtual void SetSortColumn(int nColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    // Off, sorted columns keep their marks but the rows keep the order they
    // were added in (on at first); the next layout pass builds the list.
    void EnableSorting(BOOL bEnable = TRUE)
    {
        m_bSortingEnabled = bEnable;
        m_bNeedFullBuild = TRUE;
        m_bRowsChanged = TRUE;
    }
    BOOL IsSortingEnabled() const { return m_bSortingEnabled; }
    // A header click: none, ascending, descending, ascending ...; with
    // multiple sort the third click removes the column.
    virtual void ToggleSortColumn(int nColumn);
    BOOL RemoveSortColumn(int nColumn);
    BOOL IsMultipleSort() const { return m_Columns.IsMultipleSort(); }
    void EnableMultipleSort(BOOL bEnable = TRUE)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_Columns.EnableMultipleSort(bEnable);
    }
    void EnableMarkSortedColumn(BOOL bMark = TRUE, BOOL bRedraw = TRUE);
    int InsertGroupColumn(int nPos, int nColumn);
    // Rebuilds when the column was grouping; TRUE either way.
    BOOL RemoveGroupColumn(int nColumn);
    // -1, 0 or +1: same types by value, other pairs by their texts.
    virtual int CompareItems(const CZaraGridItem* pItem1, const CZaraGridItem* pItem2) const;
    virtual CString GetGroupCaption(int nColumn, CZaraGridItem* pItem);
    virtual CString GetRowNumberText(const CZaraGridRow* pRow) const;
    void SetSortKeys(const int* pKeys, int nCount, int nGroupCount);
    BOOL GetSortKeys(const int*& pKeys, int& nCount, int& nGroupCount) const;
    // While rows are sorted or grouped: the rows shown, group rows included.
    BOOL IsDisplayList() const { return m_bDisplayList; }
    // A cell of a sorted row changed its value: when it is a key, the next
    // pass sorts and groups every row again.
    void OnSortValueChanged(int nColumn);
    // A cell of a row changed its value: under a filter the next pass tests
    // the row, and its parents, again.
    void NoteFilteredValueChanged(CZaraGridRow* pRow);
    // The filter changed: the next pass, the owner's own included, tests
    // and measures every row again.
    void NoteFilterChanged() { m_nTopsValid = 0; }
    // Forces the next pass to sort and group every row again.
    void ForceFullRebuild()
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_bNeedFullBuild = TRUE;
        m_bRowsChanged = TRUE;
    }
    virtual int CompareRows(const CZaraGridRow* pRow1, const CZaraGridRow* pRow2, int nColumn) const;
    virtual int CompareGroups(const CZaraGridRow* pRow1, const CZaraGridRow* pRow2, int nColumn) const;
    // By the sort keys in order: grouping keys first; 0 without keys.
    virtual int CompareBySortKeys(const CZaraGridRow* pRow1, const CZaraGridRow* pRow2) const;
    static int __cdecl CompareRowsCallback(const void* p1, const void* p2);
    virtual int GetRowGroupId(const CZaraGridRow* pRow, int nColumn) const { return -1; }
    virtual CString GetRowGroupName(int nGroupNumber, int nColumn) const { return CString(); }
    // The text of an automatic group row (its cell 0); FALSE: none.
    virtual BOOL GetGroupRowText(CZaraGridRow* pRow, CString& strText);
    // 1: groups move to the spare list; 2: spare groups deleted; 0: all.
    void CleanUpGroups(int nMode);

    // ---- filtering: the filter bar above the rows and a column filter
    // Row test asked while a filter object is set: TRUE hides the row.
    typedef BOOL (*PFNGRIDFILTERCALLBACK)(CZaraGridRow* pRow, LPARAM lParam);
    // Installs a filter object (not owned) with its row test; null removes it.
    void SetFilter(CZaraGridFilter* pFilter, PFNGRIDFILTERCALLBACK pfnCallback, LPARAM lParam,
                   BOOL bRecalcLayout = TRUE);
    CZaraGridFilter* GetFilter() const { return m_pFilter; }
    // Makes the grid's own filter object (deleted with the grid) and
    // installs it with its row test; the object when there is one already.
    CZaraGridFilter* GetOwnedFilter();
    virtual CZaraGridFilter* CreateFilter();
    // Shows the filter bar with an edit (with the prompt) above every
    // column, or hides it and drops its texts.
    void EnableFilterBar(BOOL bEnable = TRUE, LPCTSTR lpszPrompt = L"");
    BOOL IsFilterBarEnabled() const { return m_bFilterBar; }
    void SetFilterCaseInsensitive(BOOL bSet);
    // Shown in the rows area when every row is filtered out ("" by
    // default: nothing shown); the other while the grid has no rows.
    void SetFilteredOutText(LPCTSTR lpszText) { m_strFilteredOutText = lpszText != nullptr ? lpszText : L""; }
    void SetEmptyText(LPCTSTR lpszText) { m_strEmptyText = lpszText != nullptr ? lpszText : L""; }
    // The last layout found filtering on and no row left to show.
    BOOL IsAllFilteredOut() const { return m_bFilteredOut; }
    // The filter bar's text of a column ("" when none).
    CString GetFilterBarText(int nColumn) const;
    // The filter bar's entries, at most one per column, in the order typed.
    const CList<DARO_GRID_FILTER_PARAM, const DARO_GRID_FILTER_PARAM&>& GetFilterBarParams() const
    {
        return m_lstFilterParams;
    }
    // The filter bar's place as the last layout pass found it.
    CRect GetFilterBarArea() const { return m_rectFilterBar; }
    // Image 0 shows in the bar's row header part while nothing is
    // filtered; empty unless loaded by the grid's user.
    CZaraToolBarImages& GetFilterImages() { return m_imagesFilter; }
    CZaraButton* GetFilterClearButton() const { return m_pFilterButton.get(); }
    virtual int GetColumnValueList(int nColumn, CStringList& lst, BOOL bSorted, BOOL bVisibleOnly);
    virtual void SetFilterBarText(int nColumn, const CString& strText);
    virtual void ClearFilterBar();
    virtual void SetFilterBarFocusColumn(int nColumn);
    int GetFilterBarFocusColumn() const { return m_nFilterFocusColumn; }
    virtual void MoveFilterBarFocus(BOOL bBackward);
    void FocusFilterEdit(int nColumn);
    virtual BOOL IsRowFilteredOut(CZaraGridRow* pRow);
    virtual BOOL IsRowFilteredByBar(CZaraGridRow* pRow);
    virtual BOOL IsItemFilteredByBar(CZaraGridItem* pItem, int nColumn, const CString& strFilter);
    virtual void OnFilterChanged(int nColumn);
    virtual CZaraGridFilterEdit* CreateFilterEdit(int nColumn, const CString& strPrompt);
    virtual void RepositionFilterBar();
    virtual void UpdateFilterBarFonts();
    virtual void UpdateFilterBarColors();
    virtual void OnDrawFilterBar(CDC* pDC);
    int GetFilterBarHeight() const;
    // The edits of columns without one and the clear button, while the bar
    // is on and the window exists; whether anything was made.
    BOOL CreateFilterBarControls();

    // ---- column buttons and the filter popup
    // The column buttons open the filter popup (with a filter object set):
    // the first submenu of a menu resource above the value list (0: none),
    // and the command the popup sends when accepted (0: 102, which lays the
    // grid out again).
    void EnableFilterPopup(BOOL bEnable = TRUE, UINT nMenuResId = 0, UINT nCommand = 0)
    {
        m_bFilterPopup = bEnable;
        m_nFilterPopupMenu = nMenuResId;
        m_nFilterPopupCommand = nCommand;
    }
    BOOL IsFilterPopupEnabled() const { return m_bFilterPopup; }
    // Glyph 0 (drop arrow), or with bShowSort 1 for an ascending and 2 for
    // a descending column; -1 when the strip has no such image.
    virtual int GetColumnButtonImage(int nColumn, BOOL bShowSort);
    virtual void OnDrawColumnButton(CDC* pDC, CRect rect, int nColumn, BOOL bShowSort);
    // (Re)loads the six 12 x 12 glyphs (the PNG strip where alpha images
    // show, else the bitmap) and redraws the header; FALSE when the
    // resource does not load.
    BOOL LoadColumnButtonImages();
    CZaraToolBarImages& GetColumnButtonImages() { return m_imagesColumnButtons; }
    // Glyphs of the embedding code in place of the grid's (not owned; null:
    // the grid's own).
    void SetColumnButtonImages(CZaraToolBarImages* pImages) { m_pColumnButtonImagesOverride = pImages; }
    // Opens the filter popup of a column at a screen point, or below the
    // column's button when both are -1. The popup takes the menu (it
    // destroys it); a null info edits the record of the grid's own filter
    // object (FALSE when the grid owns none); an empty list stands for the
    // column's sorted values.
    virtual BOOL ShowFilterPopup(HMENU hMenu, UINT nCommand, int nColumn, DARO_FILTER_COLUMN_INFO* pInfo,
                                 const CStringList& lstValues, int x = -1, int y = -1);

    // ---- virtual mode: the grid holds only a row count and builds each row
    // it needs from requests, keeping the rows built in a page cache
    // Switches virtual mode on (every row of the list goes) with the
    // callback that answers requests (null: the owner window answers).
    void EnableVirtualMode(PFNGRIDDISPINFOCALLBACK pfnCallback = nullptr, LPARAM lParam = 0);
    // Back to the grid's own row list, which starts empty.
    void DisableVirtualMode();
    BOOL IsVirtualMode() const { return m_bVirtualMode; }
    // Sets the number of rows; the rows built so far are dropped.
    void SetVirtualRowCount(int nRows, BOOL bRecalcLayout = TRUE);
    int GetVirtualRowCount() const { return m_nVirtualRows; }
    CZaraGridCache& GetVirtualCache() { return m_VirtualCache; }
    // The row from the page cache, or built and kept there; null for a
    // row the owner does not give.
    CZaraGridRow* GetVirtualRow(int nRow);
    // The row's place from its index alone; empty outside the rows.
    CRect GetVirtualRowRect(int nRow) const;
    // Row and column under a client point from the geometry alone; nArea
    // 1 (a row without a cell) or 2 (a cell).
    CZaraGridCellID HitTestVirtualRow(CPoint pt, int* pnArea = nullptr) const;
    // Clears the answer fields and asks the callback or the owner.
    virtual BOOL RequestDisplayInfo(GridDispInfo* pInfo);
    // A complete row with its cells, placed; null when the owner gives none.
    virtual CZaraGridRow* CreateVirtualRowAt(int nRow);
    virtual CZaraGridRow* CreateVirtualRow(GridDispInfo* pInfo);
    virtual CZaraGridItem* CreateVirtualItem(GridDispInfo* pInfo);
    // The program's one request record.
    static GridDispInfo& GetDispInfoRecord();

    // ---- drag and drop of cells and rows in the grid clipboard format
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // Scrolls when the point comes within one row of the rows' edges;
    // always DROPEFFECT_NONE.
    virtual DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point);
    virtual BOOL PrepareDrag(CPoint point);
    // Drags the selection from the press point; TRUE when a drag ran or
    // the owner took it over.
    virtual BOOL StartDragDrop();
    virtual void EndDragDrop();
    virtual void ResetDropFrame() { m_rectDropFrame.SetRectEmpty(); }
    // Finds the drop position under the point and checks the data there.
    virtual BOOL CheckDropPosition(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL DoDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // The OLE drag loop of StartDragDrop; the effect the target gave.
    virtual DROPEFFECT RunDragLoop(COleDataSource* pSource, DWORD dwEffects);
    // In the selection frame but not 2 pixels inside it.
    virtual BOOL HitTestSelectionBorder(CPoint point);
    // A press on a selected cell, or on the selection's border, may start a drag.
    void EnableCellDragDrop(BOOL bEnable = TRUE) { m_bCellDragDrop = bEnable; }
    void EnableSelectionBorderDrag(BOOL bEnable = TRUE) { m_bBorderDragDrop = bEnable; }
    // A press on a row header: bit 1 lets it drag a row selected across all
    // columns, bit 8 lets it select the row. Every bit is on at first.
    void SetRowHeaderOptions(DWORD dwOptions) { m_dwRowHeaderOptions = dwOptions; }
    DWORD GetRowHeaderOptions() const { return m_dwRowHeaderOptions; }
    BOOL IsDragPending() const { return m_bDragPending; }
    BOOL IsDragFromThisGrid() const { return m_bDragFromThisGrid; }
    CZaraGridCellID GetDropTargetCell() const { return m_idDropTarget; }
    int GetDropInsertSide() const { return m_nDropInsertSide; }
    // 0 before the row, 1 after it (row mode), 2 cells.
    int GetDropInsertSide(CPoint point, CZaraGridRow* pRow) const;
    DROPEFFECT GetDropEffect() const { return (DROPEFFECT)m_nDropEffect; }
    CRect GetDropFrameRect() const { return m_rectDropFrame; }
    CRect GetDropMarkerRect() const { return m_rectDropMarker; }
    void ShowDropFrame();
    void HideDropFrame();
    void ShowInsertMarker();
    void HideInsertMarker();

    // ---- printing, driven by a host's print cycle (CZaraGridView): the
    // header, the row header and the rows on pages of printer pixels
    virtual int CreatePrintFonts(CDC* pDC, CPrintInfo* pInfo);
    virtual void DeletePrintFonts();
    virtual void PrintPage(CDC* pDC, CPrintInfo* pInfo);
    virtual void ReservePageHeader(CDC* pDC, CPrintInfo* pInfo);
    virtual void ReservePageFooter(CDC* pDC, CPrintInfo* pInfo);
    // Half an inch on every side.
    virtual CRect GetPrintMargins(CDC* pDC);
    virtual GridPrintRange* InitPrintRange(CPrintInfo* pInfo, int nFirstRow, int nLastRow);
    // The number of page slices.
    virtual int PreparePrintLayout(CDC* pDC, CPrintInfo* pInfo);
    // After the printed row heights are set: a derived grid's own heights.
    virtual void RecalcPrintRowHeights(CDC* pDC) {}
    virtual void PreparePrintPage(CDC* pDC, CPrintInfo* pInfo);
    virtual int BuildPrintPages(CDC* pDC, CPrintInfo* pInfo);
    virtual int SplitPageByColumns(CZaraGridPage& page, CRect rectPage);
    virtual BOOL IsPageBreakBeforeColumn(int nColumn) { return FALSE; }
    virtual BOOL CanSplitColumnOnPrint(int nColumn) { return m_bSplitColumnsOnPrint; }
    // FALSE: the row lies below the page, and the page's rows end.
    virtual BOOL PrintRow(CDC* pDC, CPrintInfo* pInfo, CZaraGridRow* pRow);
    // A page header or footer an override draws; FALSE: none.
    virtual BOOL GetPageHeaderRect(CDC* pDC, CPrintInfo* pInfo, CRect& rect) { return FALSE; }
    virtual BOOL GetPageFooterRect(CDC* pDC, CPrintInfo* pInfo, CRect& rect) { return FALSE; }
    virtual void SetPrintColors();
    virtual void PrintHeader(CDC* pDC, CPrintInfo* pInfo);
    // The group-by box's items on paper (the printing branch of
    // OnDrawGroupByBox).
    virtual void PrintGroupByBox(CDC* pDC, CRect rect);
    virtual void PrintRowHeader(CDC* pDC, CPrintInfo* pInfo, CZaraGridRow* pRow);
    virtual void PrintSelectAllCorner(CDC* pDC);
    virtual void PrintRowNumber(CDC* pDC, CPrintInfo* pInfo, CZaraGridRow* pRow, CRect rect);
    virtual void PrintRows(CDC* pDC, CPrintInfo* pInfo);
    BOOL IsPrinting() const { return m_bPrinting; }
    CDC* GetPrintDC() const { return m_pPrintDC; }
    // Set by the host between the beginning and the end of printing.
    void SetPrinting(BOOL bPrinting, CDC* pDC);
    // Fonts of the embedding code for paper (not owned); null: made from the grid's.
    void SetPrintFonts(HFONT hFont, HFONT hBoldFont)
    {
        m_hPrintFont = hFont;
        m_hPrintBoldFont = hBoldFont;
    }
    HFONT GetPrintFont() const { return m_hPrintFont; }
    HFONT GetPrintBoldFont() const { return m_hPrintBoldFont; }
    // Off: a column that fits a whole slice but not the rest of one starts the next.
    void EnableSplitColumnsOnPrint(BOOL bEnable = TRUE) { m_bSplitColumnsOnPrint = bEnable; }
    const GridPrintColors& GetPrintColors() const { return m_PrintColors; }
    GridPrintState& GetPrintState() { return m_PrintState; }
    const CArray<CZaraGridPage, const CZaraGridPage&>& GetPrintPages() const { return m_arrPages; }
    // A screen measure on paper (the value itself outside printing).
    int PrintScaleX(int nValue) const;
    int PrintScaleY(int nValue) const;
    // A box at a printed cell's left edge, nWidth wide: one screen pixel in
    // on every side and once more at left and top, within the page's rows;
    // empty when nothing of it is on the page.
    CRect GetPrintCellBox(const CRect& rectCell, int nWidth) const;
    // Its outline with the selected pen, clockwise from the top-left corner.
    static void PrintBoxOutline(CDC* pDC, const CRect& rect);
    // The area rows print in: the page's rows clip rectangle.
    const CRect& GetPrintClipRect() const { return m_PrintState.range.rectClip; }

    // ---- accessibility: the grid, its rows (ids 1 ..) and its focus cell
    BOOL SetAccessibleData(long lVal) override;
    // Raises the focus event for the current cell (or whole row).
    virtual void NotifyAccessibleFocus(CZaraGridRow* pRow, CZaraGridItem* pItem);
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accHelp(VARIANT varChild, BSTR* pszHelp) override;
    HRESULT get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override;
    HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
    HRESULT get_accFocus(VARIANT* pvarChild) override;
    HRESULT get_accSelection(VARIANT* pvarChildren) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    // The system's standard object of the window selects.
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT put_accName(VARIANT varChild, BSTR szName) override;
    HRESULT put_accValue(VARIANT varChild, BSTR szValue) override;
    long GetAccessibleFocusId() const { return m_lAccFocusId; }
    // Cells are named by their value instead of "Row r, Column c".
    void SetAccessibleNameByValue(BOOL bSet) { m_bAccNameByValue = bSet; }
    BOOL IsAccessibleNameByValue() const { return m_bAccNameByValue; }
    // A row the cache dropped while a screen reader held it (see
    // CZaraGridRow::Discard): kept until it is let go.
    void KeepHeldRow(CZaraGridRow* pRow);
    // Deletes the kept rows nobody holds any more.
    void DeleteReleasedRows();
    int GetHeldRowCount() const { return (int)m_arrHeldRows.size(); }

    // ---- find: the common Find dialog and the search it drives
    // Search modes of FindText.
    enum { FindByColumns = 0x01, FindWholeCell = 0x02, FindInText = 0x10, FindInDescriptions = 0x20 };
    virtual BOOL OpenFindDialog(BOOL bFindOnly = TRUE);
    virtual void CloseFindDialog();
    CZaraGridFindDlg* GetFindDialog() const { return m_pFindDlg; }
    // One search from the current cell with the dialog's flags (FR_DOWN,
    // FR_MATCHCASE, FR_WHOLEWORD); selects what it finds.
    virtual BOOL FindText(LPCTSTR lpszText, DWORD dwFlags, DWORD dwMode);
    virtual void OnPrepareFindText(CString& strText) {}
    virtual void OnItemFound(LPCTSTR lpszText, int nRow, int nColumn);
    virtual BOOL FindItem(CZaraGridCellID& id, CZaraGridCellID idStart, const GridSearchParams& params);
    virtual CZaraGridItem* FindInRow(CZaraGridRow* pRow, int& nColumn, int nStartColumn,
                                     const GridSearchParams& params);
    virtual CZaraGridItem* FindInColumn(int nColumn, int& nRow, int nStartRow, const GridSearchParams& params);
    virtual BOOL MatchItemText(CZaraGridItem* pItem, const GridSearchParams& params);
    virtual BOOL FindInDescription(CZaraGridRow* pRow, int& nPos, int nStart, const GridSearchParams& params);
    virtual void InitSearchParams(GridSearchParams& params, DWORD dwFlags, DWORD dwMode);
    // The cell after (before) a cell; past the last cell comes the first.
    CZaraGridCellID GetNextSearchCell(const CZaraGridCellID& idStart, BOOL bDown, BOOL bByColumns) const;
    // Rows' descriptions take part in the dialog's searches.
    virtual BOOL IsPreviewEnabled() const { return FALSE; }

    // ---- notifications to the owner
    virtual LRESULT OnItemChanged(CZaraGridItem* pItem, int nRow, int nColumn);
    virtual BOOL OnBeginDrag(CPoint point);
    virtual void OnBeginInplaceEdit(CZaraGridItem* pItem);
    // The owner hears of it when the grid's queue gets there, with the
    // cell looked up again: its row, when still held, gives its present
    // index.
    virtual void OnEndInplaceEdit(CZaraGridItem* pItem);
    virtual void OnRowCheckBoxClick(CZaraGridRow* pRow);
    virtual void OnHeaderCheckBoxClick(int nColumn);
    virtual void OnColumnClick(int nColumn);
    // Tells the owner (when its window exists), then opens the filter
    // popup when it is enabled.
    virtual void OnColumnButtonClick(int nColumn);
    virtual void OnHeaderChanged();
    virtual void OnHideColumnChooser();
    virtual LRESULT OnFindResult(LPCTSTR lpszText);
    virtual LRESULT OnSelectionChanging(const CZaraGridRange& range, BOOL bSelect);
    virtual LRESULT OnSelectionChanged(const CZaraGridRange& range, BOOL bSelect);
    virtual CRect GetPreviewMargins(CZaraGridRow* pRow) const { return CRect(); }
    // WM_NOTIFY to the owner with the grid's window and id; 0 when not sent.
    LRESULT SendGridNotify(NMHDR* pHdr, int nCode);

    // ---- painting
    virtual void OnDraw(CDC* pDC);
    virtual void OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnFillRowHeaderBackground(CDC* pDC, CRect rect) { OnFillBackground(pDC, rect); }
    virtual COLORREF OnFillSelItem(CDC* pDC, CRect rect);
    virtual void OnFillLeftOffset(CDC* pDC, CRect rect, CZaraGridRow* pRow, BOOL bLine);
    virtual BOOL IsEvenRow(int nRow) const { return nRow % 2 == 0; }
    virtual void OnDrawList(CDC* pDC);
    virtual BOOL OnDrawRow(CDC* pDC, CZaraGridRow* pRow);
    virtual void OnDrawRowHeaderItem(CDC* pDC, CZaraGridRow* pRow);
    virtual void OnDrawGroupByBox(CDC* pDC, CRect rect);
    virtual void OnFillHeaderBackground(CDC* pDC, CRect rect);
    virtual void OnDrawHeader(CDC* pDC);
    virtual void OnDrawSelectAllArea(CDC* pDC);
    virtual void OnFillTopArea(CDC* pDC);
    virtual void OnFillBottomArea(CDC* pDC);
    virtual void OnDrawDropMarker(CDC* pDC);
    // The corner between the two scroll bars.
    virtual void OnFillScrollBarCorner(CDC* pDC, CRect rect);
    // The frame of cells dragged over the grid: halftone bands 3 pixels wide.
    virtual void OnDrawDragFrame(CDC* pDC);
    // Where a drag would drop (empty: none); set by the drag code.
    void SetDropMarkerRect(const CRect& rect) { m_rectDropMarker = rect; }
    void SetDropFrameRect(const CRect& rect) { m_rectDropFrame = rect; }
    virtual void OnDrawTreeLines(CDC* pDC, CZaraGridRow* pRow, CRect rect);
    // Draws one column header item's frame; the pressed answer of the look.
    virtual BOOL OnDrawHeaderItemBorder(CDC* pDC, CRect rect, int nColumn);
    // One header item (column, row header cell or corner) by its record.
    virtual BOOL OnDrawHeaderItem(CDC* pDC, const CZaraGridHeaderParams& params);
    virtual void OnFillHeaderItemBackground(CDC* pDC, const CZaraGridHeaderParams& params);
    virtual void GetHeaderItemBorders(CRect& rect1, CRect& rect2, const CZaraGridHeaderParams& params) const;
    virtual void OnDrawRowNumber(CDC* pDC, CZaraGridRow* pRow, CRect rect, BOOL bSelected, BOOL bPressed);
    void EnableRowNumbers(BOOL bEnable = TRUE)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_bRowNumbers = bEnable;
    }
    BOOL IsRowNumbers() const { return m_bRowNumbers; }
    BOOL IsRowMarker() const { return m_bRowMarker; }
    // The select-all corner's glyph (on at first).
    void EnableSelectAllGlyph(BOOL bEnable = TRUE) { m_bSelectAllGlyph = bEnable; }
    BOOL IsSelectAllGlyph() const { return m_bSelectAllGlyph; }
    // Hierarchy lines in the left offset of sub-rows (off at first).
    void EnableTreeLines(BOOL bEnable = TRUE) { m_bTreeLines = bEnable; }
    BOOL IsTreeLines() const { return m_bTreeLines; }
    // Cells of even and odd rows take the colour data's even and odd
    // entries (on at first).
    void EnableAlternateRowColors(BOOL bEnable = TRUE) { m_bAlternateRowColors = bEnable; }
    BOOL IsAlternateRowColors() const { return m_bAlternateRowColors; }
    // Rows with group data in their own style: no line below them and, in
    // a report, no group fill (off at first).
    void EnableGroupRowStyle(BOOL bEnable = TRUE) { m_bGroupRowStyle = bEnable; }
    BOOL IsGroupRowStyle() const { return m_bGroupRowStyle; }
    // Group rows print their expand boxes (on at first).
    void EnableExpandBoxes(BOOL bEnable = TRUE) { m_bExpandBoxes = bEnable; }
    BOOL IsExpandBoxes() const { return m_bExpandBoxes; }
    // Rows' left offsets filled (on at first); off, only their line shows.
    void EnableLeftOffsetFill(BOOL bEnable = TRUE) { m_bLeftOffsetFill = bEnable; }
    BOOL IsLeftOffsetFill() const { return m_bLeftOffsetFill; }
    // The current cell framed in the dark shadow colour: always, or (the
    // second, on at first) while several ranges are selected or rows are
    // grouped.
    void EnableCurrentCellFrame(BOOL bEnable = TRUE) { m_bFrameCurrentCell = bEnable; }
    BOOL IsCurrentCellFrame() const { return m_bFrameCurrentCell; }
    void EnableCurrentCellFrameOnMultiSel(BOOL bEnable = TRUE) { m_bFrameCurrentCellOnMultiSel = bEnable; }
    BOOL IsCurrentCellFrameOnMultiSel() const { return m_bFrameCurrentCellOnMultiSel; }
    // Whether the current cell is drawn framed now.
    BOOL IsCurrentCellFramed() const;
    // The frame around the one selected range while the focused cell is
    // marked; empty otherwise.
    virtual CRect CalcSelectionFrame();
    // Where the row's current-row marker is drawn: its band in the row
    // header, or the left part of the row; empty when it has none.
    CRect GetRowMarkerRect(const CZaraGridRow* pRow) const;
    virtual void OnDrawSelectionBorder(CDC* pDC);
    virtual void OnDrawSortArrow(CDC* pDC, CRect rect, BOOL bAscending);
    virtual COLORREF GetHeaderTextColor(BOOL bSelected, BOOL bPrinting) const;
    // One column header item as the column set draws it (frame, column
    // button or sort arrow, caption), for a derived grid that shows an
    // item elsewhere; the header itself is drawn by the column set.
    virtual void OnDrawColumnHeader(CDC* pDC, CRect rect, int nColumn, BOOL bGroupByBox = FALSE);
    virtual void OnDrawColumnHeaderText(CDC* pDC, CRect rect, int nColumn, BOOL bSelected, BOOL bGroupByBox = FALSE);
    // The same on paper: a frame in the DC's pen, the arrow, the caption in
    // the print text colour.
    virtual void OnPrintColumnHeader(CDC* pDC, CRect rect, int nColumn);
    virtual void OnPrintColumnHeaderText(CDC* pDC, CRect rect, int nColumn);
    // The box in the rectangle (which becomes the box's): vertically by
    // nAlign (16 top, 64 bottom, else centred), horizontally by nHorzAlign
    // (0 left with a small margin, 1 right, else centred).
    virtual void OnDrawCheckBox(CDC* pDC, CRect& rect, int nState, BOOL bHighlighted = FALSE, BOOL bPressed = FALSE,
                                BOOL bEnabled = TRUE, int nAlign = 32, int nHorzAlign = 2);
    // Draws a cell or header text; TRUE when it did not fit. A too-wide
    // single line is drawn left-aligned; a wrapped text drops its partial
    // last line and ends in "..." when the format asks for an ellipsis.
    virtual BOOL OnDrawItemText(CDC* pDC, CString strText, CRect rect, UINT uiFormat, const CRect* pClip = nullptr,
                                BOOL bAsIs = FALSE);
    // The longest start of a text that wraps into nLines lines of the rect,
    // ending in "..." when the format asks for an ellipsis and text is cut.
    static CString FitToLines(CDC* pDC, const CString& strText, const CRect& rect, UINT uiFormat, int nLines);
    BOOL IsLeadingSpaceTrim() const { return m_bTrimLeadingSpaces; }
    // The previous row's left offset edge while rows are drawn.
    int GetPrevRowOffsetEdge() const { return m_nPrevRowOffsetEdge; }
    const CRect& GetClipRect() const { return m_rectClip; }

protected:
    // Non-zero: a style change leaves the rows and their layout as they
    // are (a derived grid that lays itself out on its own).
    virtual int KeepLayoutOnStyleChange() { return 0; }
    virtual void InitDefaults();
    virtual void InitControl();
    virtual void OnScaleChanged(double dblOldScale);
    virtual void CreateFonts();
    virtual void CreateScaledFonts();
    virtual void DeleteFonts();
    virtual void CalcEditMargins();
    virtual void RecalcRowHeights();
    // Gives an unset row header width its default (30, scaled).
    virtual void CalcRowHeaderWidth();
    // After every layout pass and column move (the report fits its
    // description indent here).
    virtual void OnColumnsArranged() {}
    virtual void RebuildRows();
    // Called when the row list changed at a list position: the rows from
    // there on are renumbered by the next pass.
    void MarkRowsChanged(int nFirstChanged);
    void PostLayout(BOOL bRecalcLayout);
    void BindRow(CZaraGridRow* pRow);
    int InsertRowAt(size_t nPos, CZaraGridRow* pRow, BOOL bRecalcLayout);
    BOOL DoRemoveRow(size_t nPos, BOOL bRecalcLayout);
    CWnd* GetNotifyOwner() const;
    // Rows shown, group rows included while rows are sorted or grouped.
    int GetDisplayedRowCount() const { return m_bVirtualMode ? m_nVirtualRows : (int)ShownRows().size(); }
    BOOL UpdateSelectionRange(const CZaraGridCellID& id, DWORD dwSelMode, BOOL bAddNew, BOOL bRedraw,
                              int nFirstColumn, int nLastColumn, int nLastRow);
    BOOL RemoveItemFromSelection(const CZaraGridCellID& id, DWORD dwSelMode, BOOL bRedraw, int nFirstColumn,
                                 int nLastColumn, int nLastRow);
    // FALSE when unmarking told the owner, whose handler closed the grid.
    BOOL DeleteRanges(BOOL bUnmark, BOOL bRedraw);
    // What clearing a range, or checking that it may be cleared or replaced,
    // carries from cell to cell.
    struct ClearRangeState {
        // Gone: the question closed the grid; nothing of it may be read.
        enum Result { None, Cleared, Failed, Gone };
        BOOL bClear = TRUE;     // FALSE: a check only, no cell changes
        BOOL bAsk = FALSE;      // the question may be asked (once)
        BOOL bReplace = FALSE;  // the question is the replace question
        BOOL bAnswered = FALSE;
        BOOL bYes = FALSE;
        Result result = None;
    };
    // Refuses a range that holds part of a merged cell, else walks the
    // range's cells with ClearItemCallback; TRUE when it ends as cleared.
    BOOL WalkRangeForClear(const CZaraGridRange& range, ClearRangeState& state);
    // The per-cell step of ClearRange and CanChangeRange.
    void ClearItemCallback(CZaraGridItem* pItem, const CZaraGridRange& range, ClearRangeState& state);

    // A library popup menu is open and the grid is not inside it.
    BOOL IsBlockedByPopupMenu();
    // A mouse move without buttons: the cell's info tip, else the in-place
    // tip of a cut text.
    void UpdateInfoTip(CPoint pt);
    // The description of the cell tip, through the tooltip manager or the
    // library's tooltip control.
    void SetTipDescription(const CString& strDescription);
    // Closes a library popup menu open outside the grid; FALSE when none.
    BOOL CloseBlockingPopupMenu();
    // A mouse message while the current row is edited: to the open list,
    // to the editor, or a press outside that ends the edit.
    BOOL RouteEditorMouseMessage(CZaraGridRow* pRow, MSG* pMsg);
    // The editor or the list lost the focus outside the grid: ends the edit
    // with its value, or gives the focus back when the value is refused.
    void EndEditOnFocusLoss(CZaraGridRow* pRow, BOOL bFromEdit);
    void AddToolTipTools();

    // Mouse steps.
    void OnRowsLButtonDown(CPoint point);
    DWORD ClickFlags() const;
    int HitTestResizeBorder(CPoint pt) const;
    // Ends a column drag without a drop and a column resize without a width.
    void CancelHeaderModes();
    void CancelMouseModes();
    void SetHotHeaderItem(int nColumn, int nButton);
    CPoint ScreenToClientPoint(CPoint pt) const;
    int GetColumnLeftEdge(int nColumn) const;
    void ApplyColumnResize(int x);
    int HeaderDropPosition(int nColumn, CPoint pt, int* pxMarker = nullptr) const;
    void ShowColumnDropMarker(CPoint ptScreen);
    void HideColumnDropMarker();
    void DestroyDragWindows();
    void DestroyColumnChooser();
    // The chooser is shown and the screen point lies on it.
    BOOL IsOverColumnChooser(CPoint ptScreen) const;
    // FALSE: the selection's notice closed the grid.
    BOOL ReselectCurrent();

    // Keyboard steps; HandleKey answers whether the key was consumed.
    BOOL HandleKey(UINT nChar);
    BOOL OnSpaceKey(BOOL bShift, BOOL bCtrl);
    void MoveVertical(BOOL bDown, BOOL bShift);
    void MoveHorizontal(BOOL bRight, BOOL bShift);
    void MovePage(BOOL bDown, BOOL bShift);
    void MoveHomeEnd(BOOL bEnd, BOOL bShift);
    BOOL IsShiftHeld() const;
    BOOL IsCtrlHeld() const;
    // Shown with a height at a position of the list shown.
    BOOL IsShownAt(size_t nPos) const;
    // Where the row at a position of the list shown stands, placed or not;
    // empty for a row not shown.
    CRect GetKeyRowRect(int nIndex);
    // The row shown under a point, inside the rows area or beyond it.
    CZaraGridRow* HitTestKeyProbe(CPoint pt);
    // Where a key may move the current cell to: a cell or a whole row.
    BOOL IsValidMoveTarget(const CZaraGridCellID& id) const;
    // The one step of every scroll: to a pixel offset, by moving the rows
    // and blitting the window, never by a new layout.
    void ScrollVertTo(int nPos);
    // Where a column's cells start to show: the rows' left edge, or past
    // the frozen columns for a scrolled one.
    // The largest horizontal position: 0 while frozen columns fill the
    // rows area.
    int GetHorzScrollLimit() const;
    int GetUnfrozenLeft(int nColumn) const;
    // Frees the ranges, groups, rows, fonts and colour objects (when the
    // window goes, and again, finding nothing, in the destructor).
    void CleanUp();
    // Over a header item (or over the header while no column shows).
    BOOL IsOverHeaderItems(CPoint pt) const;
    void ScrollHorzTo(int nPos);
    // A cell's shown button placed again after a scroll and painted at once.
    void RedrawPlacedButton(CZaraGridItem* pItem);
    // Updates the window at the end of a scroll.
    void PaintScrolled();
    // The kept buffer a paint draws into, set to the target's coordinates
    // and clipped to rect; nullptr when it cannot be had (printing, in use).
    CDC* BeginPaintBuffer(CDC* pTarget, const CRect& rect);
    // Puts rect of the buffer onto the target and resets the buffer's state.
    void EndPaintBuffer(CDC* pTarget, const CRect& rect);
    void ReleasePaintBuffer();
    // A selection call made by a press, a move of a held press or a key,
    // with the cell it landed on.
    BOOL SetCurSelClicked(CZaraGridItem* pClicked, CZaraGridCellID id, DWORD dwSelMode);
    // A resize, drag or mouse selection holds the rows still (except the
    // selection's own extension steps).
    BOOL IsScrollBlocked() const;
    void InvalidateSelection();

    virtual void BuildDisplayList();
    // Puts the rows appended since the last pass into the display list;
    // FALSE when a full build is needed instead.
    BOOL AppendToDisplayList();
    void CollectSortKeys(std::vector<int>& keys, int& nGroupKeys) const;
    // Places the shown rows from the running heights.
    void PlaceRows();
    // Numbers the column layout that cells are placed by anew when it
    // changed since the last pass.
    void RefreshCellsLayout();
    // Rows may take their vertical moves when asked (no merged cells, not
    // virtual, not on paper); else every move is made at once.
    BOOL CanDeferRowMoves() const { return !m_bVirtualMode && !m_bPrinting && !m_bMergedCellsSeen; }
    // Moves every placed row by dy: each takes it when asked; those in or
    // near view take it now. The first visible row follows.
    void MoveRowsLater(int dy);
    void TakeMovesNearView();
    // The next pass places every shown row anew.
    void PlaceAllRowsAgain() { m_nPlaceFrom = 0; }
    // The next pass places a numbered row and those after it anew.
    void PlaceRowAgain(const CZaraGridRow* pRow);
    // Adds a row's old and new band in view to the bands the pass moved.
    void NoteRowMoved(const CRect& rectBefore, const CRect& rectAfter);
    // After a layout message's pass: the bands it moved and a moved
    // selection frame are painted with what else is invalid; the rest of
    // the window keeps what it shows.
    void PaintRowsChanged(const CRect& rectSelFrameBefore);
    void RecalcRunningHeights();
    // Moves the running tops from a row on, after a row placed itself taller
    // or lower than its running height.
    void ShiftRunningHeights(size_t nFrom, int nDelta);
    // The height of every row shown together (a virtual grid's from its
    // count), in vertical scroll units.
    int GetRowsContentHeight();
    // The rows area's height in vertical scroll units.
    int GetVertScrollPage() const;
    // A clamped vertical position kept to whole rows in a virtual grid.
    int SnapVertScrollPos(int nPos, int nPage, int nContent) const;
    const std::vector<CZaraGridRow*>& ShownRows() const { return m_bDisplayList ? m_arrDisplay : m_arrRows; }
    // The row a removal of the selected rows takes for an index, or null.
    CZaraGridRow* FindShownRowForRemoval(int nIndex) const;
    void ForgetPlacedRow(const CZaraGridRow* pRow);
    // Notes the band a placed row leaves for the next pass to paint: no
    // row may come to stand there, and the pass paints only the bands of
    // rows it moves.
    void InvalidatePendingBands();
    void NoteBandLeft(const CRect& rectRow);
    CZaraGridRow* NewGroupRow(CZaraGridRow* pRow, int nLevel, int nColumn);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // Makes the paint DC and draws through OnDraw.
    afx_msg virtual void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnInplaceComboSelEndOk();
    afx_msg void OnInplaceComboCloseUp();
    afx_msg void OnInplaceComboKillFocus();
    afx_msg void OnInplaceEditKillFocus();
    afx_msg void OnInplaceDateTimeKillFocus();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCancelMode();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedTipText(UINT nId, NMHDR* pNMH, LRESULT* pResult);
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAdjustLayoutMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFindReplaceMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEndEditNotifyMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAddRowMessage(WPARAM wParam, LPARAM lParam);
    // The filter popup accepted: the rows shown changed.
    afx_msg void OnFilterPopupCommand();
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    // The look's change message; the window base's notice keeps its own form.
    using CZaraWnd::OnChangeVisualManager;
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetGestureConfig(WPARAM wParam, LPARAM lParam);
    void PreSubclassWindow() override;
    DECLARE_MESSAGE_MAP()

    CZaraGridColumnsInfo m_Columns;
    std::vector<CZaraGridRow*> m_arrRows;
    // Rows before this position carry their right index.
    size_t m_nNumberedRows;
    CList<CZaraGridRow*, CZaraGridRow*> m_lstGroupRows;
    CList<CZaraGridRow*, CZaraGridRow*> m_lstSpareGroupRows;
    int m_nExtraLines;
    BOOL m_bRowsChanged;
    BOOL m_bLayoutPosted;
    // The thread whose window the grid last had (0: never had one); a call
    // from another thread once that window is gone appends nothing.
    DWORD m_dwWindowThread = 0;
    BOOL m_bLayoutInProgress;
    // Set while a layout pass has not yet measured its areas: rows placed
    // then would only be placed again.
    BOOL m_bLayoutAreasPending = FALSE;
    // The pass runs for the layout message (rows added or removed): it
    // repaints only what it changed, not the whole window.
    BOOL m_bLayoutForRows = FALSE;
    // A selection a rebuild outside a pass dropped without a redraw: the
    // next pass paints the whole window.
    BOOL m_bSelectionDroppedOutside = FALSE;
    // The bands of the rows area whose rows the placing moved, put in or
    // took out of view since the pass began.
    CRect m_rectRowsMoved;
    // The bands of rows that lost their place since the last pass.
    CRect m_rectBandsLeft;
    // The client rectangle of the last pass.
    CRect m_rectLayoutClient;
    // The font the text height was last read from, and that height: reading
    // it costs a device context, a layout runs after every added row.
    LOGFONTW m_lfMeasured;
    int m_nMeasuredTextHeight;
    // The arrows state last given to the vertical bar ((UINT)-1: none yet);
    // giving it again costs a repaint of the bar.
    UINT m_nVertBarArrows;
    UINT m_nHorzBarArrows;
    // What each bar was last given and how it then looked (a bar painted by
    // the system): a change that leaves the look as it was is not painted.
    struct ScrollBarLook {
        bool bKnown = false;
        SCROLLINFO si = {};
        SCROLLBARINFO sbi = {};
    };
    ScrollBarLook m_vertBarLook;
    ScrollBarLook m_horzBarLook;
    BOOL m_bInitialized;

    BOOL m_bHeader;
    DWORD m_dwHeaderFlags;
    BOOL m_bColumnDrag;
    BOOL m_bReadOnly;
    BOOL m_bWholeRowSel;
    BOOL m_bWholeRowMarking = FALSE;
    BOOL m_bSingleSel;
    BOOL m_bCtrlClickToggles;
    BOOL m_bReportOption;
    BOOL m_bGridLines;
    BOOL m_bItemBorders;
    BOOL m_bFocusRect;
    BOOL m_bCheckBoxes;
    BOOL m_bEditOnClick;
    BOOL m_bFocusedCellMarked;
    BOOL m_bMarkSortedColumn;
    BOOL m_bRowMarker;
    BOOL m_bRowHeader;
    BOOL m_bFocused;
    // mouse modes
    BOOL m_bColumnResize;
    BOOL m_bLiveResize = TRUE;
    int m_nResizeColumn;
    CRect m_rectTrackLine;
    CRect m_rectTrackStart;
    int m_nDragColumn;
    CRect m_rectDragItem;
    BOOL m_bDragFromGroupBox;
    BOOL m_bDragFromChooser = FALSE;
    CZaraGridColumnChooser* m_pColumnChooser = nullptr;
    CString m_strColumnChooserText;
    // The floating image once the mouse moved past the drag distance, and
    // the drop marker; both only during a drag.
    CZaraHeaderItemDragWnd* m_pDragWnd;
    CZaraHeaderItemDropWnd* m_pDropWnd;
    BOOL m_bDragAutoScroll;
    CPoint m_ptPress;
    BOOL m_bMouseSel;
    BOOL m_bClickPending;
    BOOL m_bPendingColumnClick;
    BOOL m_bPendingRowHeaderClick;
    BOOL m_bTrackingLeave;
    // tips
    BOOL m_bInplaceTips;
    BOOL m_bInfoTips;
    CZaraGridCellID m_idLastTip;
    // The cell tip under the mouse has a description still to show.
    BOOL m_bTipDescriptionPending = FALSE;
    BOOL m_bMouseSelExtending;
    BOOL m_bIgnoreShift;
    BOOL m_bIgnoreCtrl;
    BOOL m_bNotInDialog;
    BOOL m_bGrayText;
    CString m_strTrue;
    CString m_strFalse;
    wchar_t m_chSeparator;
    int m_nEmptyRowTag;

    // zoom and fonts (the set font is CZaraWnd's m_hFont)
    double m_dblScale;
    double m_dblMinScale;
    double m_dblMaxScale;
    CFont m_fontScaled;
    CFont m_fontScaledBold;
    CFont m_fontBold;
    CFont m_fontScaledHeader;
    CFont m_fontUnderline;
    int m_nEditLeftMargin;
    int m_nEditRightMargin;
    int m_nEditVertOffset;

    // colours
    DARO_GRID_COLOR_DATA m_ColorData;
    BOOL m_bVisualManagerColors;
    BOOL m_bVisualManagerColorsApplied;
    CBrush m_brBackground;
    // A paint's buffer, kept from one paint to the next: rows added one by
    // one each paint a strip, and making a buffer every time is dear.
    HDC m_hdcPaintBuffer = nullptr;
    HBITMAP m_hbmpPaintBuffer = nullptr;
    HGDIOBJ m_hbmpPaintBufferOld = nullptr;
    CSize m_sizePaintBuffer;
    int m_nPaintBufferSaved = 0;
    CBrush m_brGroup;
    CBrush m_brSel;
    CPen m_penHLine;
    CPen m_penVLine;
    CPen m_penTreeLine;
    CPen m_penDropMarker;
    COLORREF m_clrItemsBackground;
    int m_nScrollBarStyle;
    CZaraScrollBar m_wndVertScrollBar;
    CZaraScrollBar m_wndHorzScrollBar;
    CZaraInplaceToolTipCtrl m_wndInplaceToolTip;
    CToolTipCtrl* m_pToolTip;
    CZaraToolBarImages m_imagesStateIcons;
    std::map<int, std::unique_ptr<CZaraGridDataStateIconSet>> m_mapStateIconSets;
    std::map<int, std::unique_ptr<DARO_GRID_COLOR_DATA::ColorData>> m_mapColumnColors;
    std::unique_ptr<CZaraGridColorPopupLink> m_pColorPopupLink;

    // selection
    CList<CZaraGridRange*, CZaraGridRange*> m_lstSel;
    CZaraGridCellID m_idActive;
    CZaraGridCellID m_idLastSel;
    CZaraGridRow* m_pSelRow;
    CZaraGridItem* m_pSelItem;
    CZaraGridRow* m_pLastSelRow;
    CZaraGridItem* m_pLastSelItem;
    BOOL m_bSelChanging;
    // Lives for one selection change: a change begun meanwhile (from a
    // handler of its notices) ends it, and the outer one stops.
    std::unique_ptr<CZaraLifeline> m_pSelPass;
    BOOL m_bNoUpdateWindow;
    // The cell pressed, moved onto or stepped to, held for the length of
    // the selection call it causes (none in virtual mode).
    CZaraGridItem* m_pClickedItem = nullptr;

    // editing
    BOOL m_bEditCancelled = FALSE;
    BOOL m_bEndingEdit = FALSE;
    BOOL m_bAcceptEdits = TRUE;
    BOOL m_bWaitCursor = TRUE;
    BOOL m_bPassEnter = TRUE;
    // The press of a pending click: not on the last selected cell, on the
    // cell's button.
    BOOL m_bPressNotLast = FALSE;
    BOOL m_bPressOnButton = FALSE;
    DWORD m_dwBeginEditReason;
    DWORD m_dwEndEditReason;
    GridNotifyRecord m_EditNotify;
    // End-of-edit notifications waiting for the grid's own queue.
    struct PendingEndEdit {
        const CZaraGridRow* pRow;  // compared with the rows held, never read
        unsigned long long nRowSerial;  // tells that row from a later one at its address
        int nRow;
        int nColumn;
        DWORD dwReason;
    };
    std::deque<PendingEndEdit> m_queueEndEdit;

    // export
    CString m_strTextSeparator = L";";
    DWORD m_dwHtmlCopyFlags = ExportTextColor | ExportBackColor;
    DWORD m_dwTextCopyFlags = ExportHeader;
    CList<int, int> m_lstExcludedExportColumns;
    CZaraGridSerializeManager* m_pSerializeManager = nullptr;
    BOOL m_bClipboardCut = FALSE;

    // cell classes by column, and for the other columns
    CMap<int, int, CRuntimeClass*, CRuntimeClass*> m_mapItemClasses;
    CRuntimeClass* m_pDefaultItemClass = nullptr;

    // filtering
    CZaraGridFilter* m_pFilter = nullptr;
    PFNGRIDFILTERCALLBACK m_pfnFilterCallback = nullptr;
    LPARAM m_lFilterCallbackParam = 0;
    std::unique_ptr<CZaraGridFilter> m_pOwnedFilter;
    BOOL m_bFilterBar = FALSE;
    CString m_strFilterPrompt;
    BOOL m_bFilterCaseInsensitive = TRUE;
    // The filter bar's entries, at most one per column.
    CList<DARO_GRID_FILTER_PARAM, const DARO_GRID_FILTER_PARAM&> m_lstFilterParams;
    BOOL m_bFilterApplySuppressed = FALSE;
    int m_nFilterFocusColumn = -1;
    std::unique_ptr<CZaraButton> m_pFilterButton;
    BOOL m_bFilterPopup = FALSE;
    UINT m_nFilterPopupMenu = 0;
    UINT m_nFilterPopupCommand = 0;
    CZaraToolBarImages m_imagesColumnButtons;
    CZaraToolBarImages m_imagesFilter;
    CZaraToolBarImages* m_pColumnButtonImagesOverride = nullptr;
    // The glyphs in use, loaded on first use.
    CZaraToolBarImages& ColumnButtonImages();
    BOOL LoadColumnButtonGlyphs();
    CRect m_rectFilterBar;
    BOOL m_bFilteredOut = FALSE;
    CString m_strFilteredOutText;
    CString m_strEmptyText;

    // drag and drop
    BOOL m_bDragPending = FALSE;
    CPoint m_ptDragPress;
    BOOL m_bDragFromThisGrid = FALSE;
    BOOL m_bDragOverGrid = FALSE;
    BOOL m_bDragFromRowHeader = FALSE;
    CZaraGridCellID m_idDragSource{0, 0};
    CZaraGridCellID m_idDropTarget{0, 0};
    int m_nDropEffect = 0;
    int m_nDropInsertSide = 2;
    BOOL m_bDropping = FALSE;  // a drop is under way: leaving keeps its check
    BOOL m_bCellDragDrop = FALSE;
    BOOL m_bBorderDragDrop = FALSE;
    DWORD m_dwRowHeaderOptions = 0xFFFFFFFF;
    CZaraGridCtrlDropTarget m_DropTarget;
    void RedrawNow();

    // printing
    BOOL m_bPrinting = FALSE;
    CDC* m_pPrintDC = nullptr;
    HFONT m_hPrintFont = nullptr;
    HFONT m_hPrintBoldFont = nullptr;
    // The fonts the grid made for the job (its own to delete), whether or
    // not they are still the ones in use.
    HFONT m_hMadePrintFont = nullptr;
    HFONT m_hMadePrintBoldFont = nullptr;
    // Deletes every font the grid made for paper, in use or not.
    void ReleaseMadePrintFonts();
    BOOL m_bSplitColumnsOnPrint = TRUE;
    GridPrintColors m_PrintColors;
    GridPrintState m_PrintState;
    CArray<CZaraGridPage, const CZaraGridPage&> m_arrPages;
    // The printed height of a row (hidden rows: 0).
    int GetPrintRowHeight(const CZaraGridRow* pRow) const;
    // Places the display list's rows from a position one under the other on paper.
    void PlacePrintRows(int nFrom, int nTo);
    // The printed width of the visible column at a display position.
    int GetPrintColumnWidth(int nPos) const;

    // virtual mode
    BOOL m_bVirtualMode = FALSE;
    int m_nVirtualRows = 0;
    PFNGRIDDISPINFOCALLBACK m_pfnDispInfoCallback = nullptr;
    LPARAM m_lDispInfoParam = 0;
    CZaraGridCache m_VirtualCache;
    // The cache drops a row: an edit open in it ends first.
    void OnVirtualRowFreed(CZaraGridRow* pRow);
    void PlaceVirtualRows();
    // The row whose cell has its editor open: the current row, or in
    // virtual mode (which keeps no current row) the built row that edits.
    CZaraGridRow* GetEditRow() const;
    // The current row as it stands, built nothing: in virtual mode the
    // cached row of the current index, or null.
    CZaraGridRow* GetHeldCurRow() const;
    // Ends the row's edit, taking the value with bUpdateData.
    BOOL EndRowEdit(CZaraGridRow* pRow, BOOL bUpdateData, BOOL bRedraw);

    // accessibility
    CZaraGridRow* m_pAccFocusRow = nullptr;
    CZaraGridItem* m_pAccFocusItem = nullptr;
    long m_lAccFocusId = -1;
    // The row index and column the focus id was given for (the id keeps
    // only 16 bits of the row).
    int m_nAccFocusRow = -1;
    int m_nAccFocusColumn = -1;
    BOOL m_bAccNameByValue = FALSE;
    std::vector<CZaraGridRow*> m_arrHeldRows;

    // find; the last search is shared by every grid
    friend class CZaraGridFindDlg;
    // The open dialog forgets the grid, and the grid the dialog.
    void DetachFindDialog();
    CZaraGridFindDlg* m_pFindDlg = nullptr;
    static CString s_strLastFindText;
    static DWORD s_dwLastFindFlags;
    static DWORD s_dwLastFindMode;

    // Merged areas waiting for their rectangle, and for drawing. Queued
    // by the queued cell's place: a row made meanwhile (a virtual grid's
    // current row, the row of an area's main cell) may trim the cache and
    // let queued cells go, so the cells are looked up again. The cell
    // itself is kept only for an id that names no place.
    struct QueuedMergedCell {
        CZaraGridCellID id;
        CZaraGridItem* pItem;
    };
    std::vector<QueuedMergedCell> m_arrMergedLayout;
    // Drawing takes the area's main cell's place too.
    struct QueuedMergedArea {
        CZaraGridCellID idItem;
        CZaraGridCellID idMain;
    };
    std::vector<QueuedMergedArea> m_arrMergedDraw;
    // Tells code that called out whether the grid outlived the call, with
    // or without a window (CZaraAliveCheck).
    mutable CZaraLifeline m_lifeline;
    // The cell at a place, as far as it is made: no row is made for it.
    CZaraGridItem* FindMadeCell(const CZaraGridCellID& id) const;

    // sorting
    const int* m_pSortKeys;
    int m_nSortKeys;
    int m_nGroupSortKeys;

    int m_nBaseHeight;
    int m_nRowHeight;
    CRect m_rectHeader;
    CRect m_rectList;
    int m_nVertScrollOffset;
    // Pixels a pan has moved beyond the last whole row while positions
    // count rows.
    int m_nPanRest = 0;
    // Wheel lines carried to the next turn; turns worth the limit or more
    // jump at once (-1: never).
    float m_fWheelRemainder;
    int m_nWheelLineLimit;
    BOOL m_bVertBarEnabled = TRUE;
    BOOL m_bHorzBarEnabled = TRUE;
    BOOL m_bHorzBarAlways = FALSE;
    BOOL m_bFreezeGroupRows = FALSE;
    int m_nHorzScrollOffset;
    int m_nFirstVisibleRow;
    // Rows given a rectangle by the last pass: [first, last).
    size_t m_nPlacedFirst;
    size_t m_nPlacedLast;

    // Rows of the row list, each with the serial it got when it came: a
    // row made later at a deleted one's address gets another.
    std::unordered_map<const CZaraGridRow*, unsigned long long> m_mapRowSerials;
    unsigned long long m_nLastRowSerial = 0;
    // The serial of a row held, 0 for any other.
    unsigned long long GetRowSerial(const CZaraGridRow* pRow) const
    {
        const auto it = m_mapRowSerials.find(pRow);
        return it != m_mapRowSerials.end() ? it->second : 0;
    }
    // Sorted and grouped order: the data rows in sort order, and what is
    // shown (group rows heading their rows).
    BOOL m_bDisplayList;
    BOOL m_bNeedFullBuild;
    std::vector<CZaraGridRow*> m_arrSorted;
    std::vector<CZaraGridRow*> m_arrDisplay;
    std::vector<int> m_arrLastKeys;
    int m_nLastGroupKeys;
    // Running tops of the shown rows by position (m_arrTops[i]: height of
    // the rows before i); valid up to m_nTopsValid.
    std::vector<int> m_arrTops;
    size_t m_nTopsValid;
    // Running sums kept with the tops, for the total rows rectangle: the
    // shown rows, the shown group rows, their extra text lines and their
    // height over the standard one (report option).
    struct RunningCounts {
        int nRows = 0;
        int nGroups = 0;
        int nExtraLines = 0;
        int nExtraHeight = 0;
    };
    std::vector<RunningCounts> m_arrCounts;
    std::vector<CZaraGridRow*> m_arrPlaced;
    // The last pass's placed rows that a pass may place again (kept to
    // reuse its room) and the pass's number, which marks the rows it placed.
    std::vector<CZaraGridRow*> m_arrPlacing;
    unsigned m_nLayoutPass = 0;
    // The vertical moves of the placed rows, added up: a scroll adds its
    // delta here and each row takes what it has not seen yet when it is
    // asked where it stands (rows in or near view at once).
    unsigned m_nRowsMoved = 0;
    // The first shown position whose place may differ from the last pass's
    // (rows added, removed, measured again or renumbered from there); the
    // rows before it stand as that pass left them, moved by the scroll.
    size_t m_nPlaceFrom = 0;
    // What every row's place depends on besides its own top, as the last
    // pass saw it, and the rows area's top and the vertical position the
    // rows were placed at.
    std::vector<int> m_arrPlacingKey;
    int m_nPlacedAtTop = 0;
    int m_nPlacedAtOffset = 0;
    // Every row of m_arrPlaced has a rectangle with an area, so that their
    // edges grow with their positions.
    BOOL m_bPlacedSolid = FALSE;
    // A cell of some row was merged: rows are placed and moved whole.
    BOOL m_bMergedCellsSeen = FALSE;
    // What the cells of a row are placed by (column order and widths,
    // indents, frozen columns) as last seen, and its number: a row placed
    // again under the same number moves its cells with it.
    std::vector<int> m_arrCellsLayout;
    std::vector<int> m_arrCellsLayoutNext;
    unsigned m_nCellsLayout = 1;

    BOOL m_bGroupByBox;
    int m_nGroupByBoxHeight;
    int m_nGroupRowHeight;
    int m_nRowHeaderWidth;
    int m_nTopAreaHeight;
    int m_nBottomAreaHeight;
    CRect m_rectGroupByBox;
    CRect m_rectRowHeader;
    CRect m_rectSelectAll;
    int m_nVertScrollTotal;
    int m_nHorzScrollTotal;
    BOOL m_bTrimLeadingSpaces;
    int m_nPrevRowOffsetEdge;
    CRect m_rectClip;
    CRect m_rectDropMarker;
    CRect m_rectDropFrame;
    CImageList* m_pImages;
    CImageList* m_pHeaderImages = nullptr;
    COLORREF m_clrLastFill;
    CRect m_rectSelFrame;
    // Where the frame may show: its scrolled part, and the part over the
    // frozen columns of a frame that runs on into scrolled ones.
    CRect m_rectSelClip;
    CRect m_rectSelFrozenClip;
    BOOL m_bRowNumbers;
    BOOL m_bHeaderItemHot;
    BOOL m_bSelectAllGlyph;
    BOOL m_bTreeLines;
    int m_nTreeColumn;
    BOOL m_bLeftOffsetFill;
    BOOL m_bAlternateRowColors;
    BOOL m_bSortingEnabled;
    BOOL m_bGroupRowStyle;
    BOOL m_bExpandBoxes;
    BOOL m_bFrameCurrentCell;
    BOOL m_bFrameCurrentCellOnMultiSel;
    // Lines beyond the first of the multi-line rows last counted.
    int m_nCountedExtraLines;
};
