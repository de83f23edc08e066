#pragma once
// One cell of a grid row: a VARIANT value, its cached display text, its own
// colours and its place in the row. A cell keeps the VARTYPE of its first
// non-empty value.

#include "afxwin.h"
#include "afxdisp.h"
#include "afxtempl.h"

#include "CZaraBaseAccessibleObject.h"
#include "CZaraLifeline.h"
#include "CZaraGridThreadRule.h"

class CZaraGridRow;
class CZaraGridCtrl;
class CZaraComboBox;
class CZaraSpinButtonCtrl;
class CZaraGridMergedCells;
class CZaraGridRange;

class CZaraGridItem : public CZaraBaseAccessibleObject {
    DECLARE_SERIAL(CZaraGridItem)
public:
    // Option bits of GetFlags.
    enum {
        FlagList = 0x001,          // edited through a drop-down list
        FlagBrowse = 0x002,        // "..." button
        FlagSpin = 0x004,
        FlagTop = 0x010,
        FlagVCenter = 0x020,       // default
        FlagBottom = 0x040,
        FlagMultiLine = 0x200,
        FlagWordWrap = 0x400,
    };

    CZaraGridItem();
    // Text arguments may be null (empty). A VT_BOOL value makes a list cell
    // that cannot be edited as text.
    explicit CZaraGridItem(const VARIANT& varValue, DWORD_PTR dwData = 0,
                           LPCTSTR lpszEditMask = nullptr, LPCTSTR lpszEditTemplate = nullptr,
                           LPCTSTR lpszValidChars = nullptr);
    ~CZaraGridItem() override;

    // ---- archive record; ReadFromArchive with bSkip only consumes it. The
    // kinds of cell append their own fields.
    void Serialize(CArchive& ar) override;
    virtual BOOL ReadFromArchive(CArchive& ar, BOOL bSkip);
    virtual void WriteToArchive(CArchive& ar);

    virtual void Init();
    virtual void InitFlags();

    // ---- value
    // Copies the value and redraws the cell when asked. A cell that holds a
    // non-empty value refuses one of another VARTYPE: FALSE, nothing changes.
    BOOL SetValue(const VARIANT& varValue, BOOL bRedraw = TRUE);
    const COleVariant& GetValue() const { return m_varValue; }
    // Back to VT_EMPTY (the cell then takes any type again).
    void EmptyValue(BOOL bRedraw = TRUE);
    // The value as shown, cached until the value changes.
    virtual CString GetDisplayText();
    // Back to a fresh cell's state (read-only kept); tells the grid.
    virtual BOOL ResetToDefaults(BOOL bRedraw = TRUE);
    // Whether the cell may show as selected.
    virtual BOOL CanSelect() const { return TRUE; }
    // The cell as screen readers see it: "Row r, Column c" (of the main
    // cell of a merged area) or its value, when the grid names cells so;
    // its value. Child 1 is the cell's editor: text, or combo box for a
    // list cell.
    BOOL GetAccessibilityData(CWnd* pGrid, CZaraAccessibilityData& data) override;
    // The grid the cell is shown in, through its row.
    CWnd* GetOwner() override;
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    // The value as text: "%d"/"%ld" for integers, two decimals for
    // floating values, the grid's true/false texts for VT_BOOL, "" for
    // empty and unsupported types.
    virtual CString FormatItem();
    // Reports a changed value to the row and the grid's owner. FALSE: the
    // owner's handler closed the grid or took the cell away, and nothing of
    // the cell may be read any more.
    virtual BOOL SetItemChanged();
    // Tells code that calls out while it holds the cell whether the cell
    // outlived the call (CZaraAliveCheck): an owner may remove its row or
    // replace it in a notice.
    CZaraLifeline& GetLifeline() const { return m_lifeline; }

    // The display text for an HTML table: "&nbsp;" when empty, escaped by
    // the grid.
    virtual CString GetHTMLText();

    // ---- own colours; (COLORREF)-1 means the grid's colours
    void SetBackgroundColor(COLORREF clr, BOOL bRedraw = TRUE);
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    void SetTextColor(COLORREF clr, BOOL bRedraw = TRUE);
    COLORREF GetTextColor() const { return m_clrText; }
    // Repaints the cell when it is shown in a grid window (at once, unless
    // the grid is in the middle of a selection change).
    void Redraw();
    // Redraw when asked; else the next layout pass of the grid paints the
    // cell, so that what a caller wrote without a redraw shows with it.
    void ShowChange(BOOL bRedraw);
    // The cell's own answer to a double click (the owner did not take it):
    // steps an open list editor to its next option; FALSE when nothing ran.
    virtual BOOL OnDblClick(CPoint point);

    // ---- place and state
    CZaraGridRow* GetParentRow() const { return m_pOwnerRow; }
    // Deletes a cell taken out of its row, unless something outside (a
    // screen reader) still holds its accessible object: the cell is then
    // cut off from its row, answers as gone, and goes with the last
    // reference to it.
    static void Discard(CZaraGridItem* pItem);
    CZaraGridCtrl* GetOwnerList() const;
    void SetOwnerRow(CZaraGridRow* pRow);
    int GetColumnId() const { return m_nColumn; }
    void SetColumnId(int nColumn)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_nColumn = nColumn;
    }
    // Grid client coordinates; empty while the cell is not shown.
    CRect GetRect() const
    {
        TakeRowMove();
        return m_rect;
    }
    // A shown button moves with the cell.
    void SetRect(const CRect& rect)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_rect = rect;
        m_rectButton.SetRectEmpty();
        if (m_bButtonShown && !m_rect.IsRectEmpty())
            AdjustButtonRect();
    }
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR dwData)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_dwData = dwData;
    }
    DWORD GetFlags() const { return m_dwFlags; }
    int GetImage() const { return m_nImage; }
    void SetImage(int nImage, BOOL bRedraw = TRUE);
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
    BOOL IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(BOOL bReadOnly = TRUE)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_bReadOnly = bReadOnly;
    }
    BOOL IsSelected() const { return m_bSelected; }
    // Only the current cell, selected, shows its button.
    void Select(BOOL bSelect = TRUE);

    // ---- conditional formatting: 0..100 shows it, anything else none
    void SetDataBar(int nValue, BOOL bRedraw = TRUE);
    int GetDataBar() const { return m_nDataBar; }
    void SetColorScale(int nValue, BOOL bRedraw = TRUE);
    int GetColorScale() const { return m_nColorScale; }
    void SetStateIcon(int nValue, BOOL bRedraw = TRUE);
    int GetStateIcon() const { return m_nStateIcon; }

    // ---- drawing
    virtual void OnDraw(CDC* pDC, CRect rect);
    // The state icon and the image; the rectangle loses their room.
    virtual void OnDrawIcons(CDC* pDC, CRect& rect);
    virtual void OnDrawStateIcon(CDC* pDC, CRect& rect);
    // Leaves its fill in the grid's last-fill slot for the text colour.
    virtual void OnDrawColorScale(CDC* pDC, CRect rect);
    virtual void OnDrawDataBar(CDC* pDC, CRect rect);
    // Fills the cell by its state; the text colour to use, -1: the DC's.
    virtual COLORREF OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorders(CDC* pDC, CRect rect);
    // On paper, within the page's rows.
    virtual void OnPrintValue(CDC* pDC, CRect rect);
    virtual void OnPrintBorders(CDC* pDC, CRect rect);
    // The part of the rectangle the one-line text covers (after the image,
    // within the cell's margins); FALSE for centred, right-aligned and
    // multi-line cells and for an empty result. With bExtend only the
    // caller's right edge moves to the text's end.
    virtual BOOL CalcTextRect(CDC* pDC, CRect& rect, BOOL bExtend);
    // The formatted value when the last paint cut the text, else "".
    virtual CString GetValueTooltip();
    // Where the tip of the value stands: the cell after its image.
    virtual CRect GetTooltipRect() const;
    BOOL IsTextTruncated() const { return m_bTextTruncated; }
    // The cell when the point lies in it (the value area, 2, goes to
    // pnArea), else null. Not where the frozen columns cover a scrolled one.
    virtual CZaraGridItem* HitTest(CPoint pt, int* pnArea = nullptr);

    // ---- options of a list cell, the button and the spin control
    // Appends an option (shown in the drop-down list with its data).
    void AddOption(LPCTSTR lpszOption, DWORD dwData = 0);
    void RemoveAllOptions();
    int GetOptionCount() const { return (int)m_lstOptions.GetCount(); }
    CString GetOption(int nIndex) const;
    // 0 for an index outside the list.
    DWORD GetOptionData(int nIndex) const;
    // The option bits (Flag*): list, browse button, spin, alignment, lines.
    void SetFlags(DWORD dwFlags)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_dwFlags = dwFlags;
    }
    // The spin control's range (0..0: the control's own).
    void EnableSpinControl(BOOL bEnable = TRUE, int nMin = 0, int nMax = 0);
    int GetSpinMin() const { return m_nMinValue; }
    int GetSpinMax() const { return m_nMaxValue; }
    // A list or browse cell has a button.
    virtual BOOL HasButton() const { return (m_dwFlags & (FlagList | FlagBrowse)) != 0; }
    virtual BOOL HasNoInplaceEdit() const { return FALSE; }
    CRect GetButtonRect() const
    {
        TakeRowMove();
        return m_rectButton;
    }
    BOOL IsButtonPressed() const { return m_bButtonIsDown; }
    // Places the button at the cell's right edge (empty in a read-only grid)
    // and keeps it there while the cell moves.
    virtual void AdjustButtonRect();
    // Off its place while the cell still shows it: the next placing of the
    // cell puts it back.
    void ClearButtonRect() { m_rectButton.SetRectEmpty(); }
    void HideButton()
    {
        m_bButtonShown = FALSE;
        m_rectButton.SetRectEmpty();
    }
    virtual void OnDrawButton(CDC* pDC, CRect rect);
    // 0 left, 1 right, 2 centre: the column's header alignment.
    virtual int GetAlignment() const;
    BOOL IsMultiLineText() const
    {
        return (m_dwFlags & (FlagMultiLine | FlagWordWrap)) == (FlagMultiLine | FlagWordWrap) || m_pMerged != nullptr;
    }

    // ---- in-place editing
    // Opens the editor over the cell; TRUE when one is open.
    virtual BOOL OnEdit(LPPOINT lptClick);
    // Closes the editor without taking its text; TRUE.
    virtual BOOL OnEndEdit();
    // Takes the editor's text into the value; FALSE when it is refused.
    virtual BOOL UpdateValueFromEdit();
    // Parses a text by the value's type; FALSE (value unchanged) when refused.
    virtual BOOL TextToValue(const CString& strText);
    virtual BOOL CanUpdateValue();
    // A character typed to open the editor; FALSE when the editor closed.
    virtual BOOL OnTypeChar(UINT nChar);
    virtual void OnClickButton(CPoint point);
    // OnClickButton, and the change reported when the text changed.
    virtual void DoClickButton(CPoint point);
    virtual void OnSelectCombo();
    virtual void OnCloseCombo();
    // A mouse message for the open editor (grid client point).
    virtual BOOL OnEditorMouseMessage(UINT uiMsg, CPoint point);
    // A right click on the cell, not yet edited; nothing here.
    virtual void OnRClickValue(CPoint point, BOOL bNotLast) {}
    virtual BOOL OnSetCursor() const;
    virtual HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor);
    virtual BOOL AllowsFocusLossTo(CWnd* pWnd) const { return TRUE; }
    virtual BOOL CanEndEdit() { return TRUE; }
    // Converts the source (null: the value itself) to its type into the value.
    virtual BOOL ChangeType(const VARIANT* pSource);
    virtual void DestroyInPlaceControls();
    BOOL IsInPlaceEditing() const { return m_bEditing; }
    CWnd* GetInPlaceWnd() const { return m_pWndInPlace; }
    CZaraComboBox* GetComboWnd() const { return m_pWndCombo; }
    CZaraSpinButtonCtrl* GetSpinWnd() const { return m_pWndSpin; }

    // ---- merged areas
    // Joins the cell to a merged area (null: leaves it); the cell holds a
    // reference to the descriptor.
    virtual void SetMergedCells(CZaraGridMergedCells* pMerged);
    virtual CZaraGridMergedCells* GetMergedCells() const { return m_pMerged; }
    BOOL IsMerged() const { return m_pMerged != nullptr; }
    // A row far out of view moves its cells only when one is asked where
    // it stands: here.
    void TakeRowMove() const;
    // The whole area's rectangle; empty without a merge.
    virtual CRect GetMergedRect() const;
    // The area's range; FALSE without a merge.
    virtual BOOL GetMergedRange(CZaraGridRange& range) const;
    // The area's top-left cell, which holds the value shown; null without
    // a merge or when that cell is not in the grid.
    virtual CZaraGridItem* GetMergedMainItem() const;
    // A placed merged cell tells the grid, which computes the area's
    // rectangle from the first cell of it that it meets.
    virtual void RegisterMergedPaint();
    // The cell's rectangle changed (a merged cell: once its area's did).
    virtual void OnPosSizeChanged(CRect rectOld) {}
    // The cell was selected or unselected.
    virtual void OnSelectChanged(BOOL bSelected) {}
    // Which borders the cell draws: no top line, bottom line, left line,
    // right line.
    virtual void GetBorderFlags(BOOL& bNoTop, BOOL& bBottom, BOOL& bLeft, BOOL& bRight) const;
    // The borders as 0/1 insets the clip grows by when grid lines are drawn.
    virtual void GetBorderInsets(CRect& rect) const;

    // Called for every cell when the grid's colours change.
    virtual void OnVisit() {}
    // The grid's factory keeps a new cell only when this answers TRUE.
    virtual BOOL ValidateLoaded(int nRow, int nColumn) { return TRUE; }
    // The display text is made again before it is next shown.
    void SetTextDirty() { m_bTextDirty = TRUE; }

protected:
    // The fill of a cell that is not highlighted (own colour, even/odd
    // entries, grid colour or the look); the text colour to use.
    COLORREF FillUnhighlighted(CDC* pDC, CRect rect, COLORREF clrText, BOOL bSelected);
    // The fill of the current cell drawn in its own style.
    COLORREF FillCurrent(CDC* pDC, CRect rect, COLORREF clrText, BOOL bSelected);
    // The grid's highlight fill; the text colour to use.
    COLORREF FillHighlight(CDC* pDC, CRect rect);

    virtual CWnd* CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat);
    virtual CEdit* CreateEditCtrl();
    virtual CZaraComboBox* CreateCombo(CWnd* pWndParent, CRect rect);
    virtual CZaraSpinButtonCtrl* CreateSpinControl(CRect rectSpin);
    virtual int AddComboItem(int nIndex, const CString& strText, DWORD_PTR dwData);
    virtual void SetEditFont();
    virtual void SetComboFont();
    virtual void AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin);
    virtual void NotifyBeginEdit();
    virtual void NotifyEndEdit();
    // The option whose first letter is the typed one, after the shown one.
    BOOL SelectOptionByChar(UINT nChar);

    // The DrawText format of the value: the column's alignment and the
    // cell's line flags.
    UINT GetTextFormat(const CZaraGridCtrl* pGrid) const;
    // A sorted row's key may have moved: the grid sorts everything next time;
    // a filtered row may come or go.
    void NoteSortValueChanged();

    COleVariant m_varValue;
    CString m_strDisplayText;
    BOOL m_bTextDirty;
    CZaraGridRow* m_pOwnerRow;
    DWORD_PTR m_dwData;
    CString m_strEditMask;
    CString m_strEditTemplate;
    CString m_strValidChars;
    BOOL m_bEditing;
    CRect m_rect;
    BOOL m_bSelected;
    BOOL m_bEnabled;
    BOOL m_bAllowEdit;
    BOOL m_bReadOnly;
    DWORD m_dwFlags;
    int m_nColumn;
    COLORREF m_clrBackground;
    COLORREF m_clrText;
    int m_nImage;
    BOOL m_bTextTruncated = FALSE;
    int m_nDataBar = -1;
    int m_nColorScale = -1;
    int m_nStateIcon = -1;
    CStringList m_lstOptions;
    CList<DWORD, DWORD> m_lstOptionData;
    int m_nDropDownWidth = 50;
    int m_nDropDownHeight = 400;
    CWnd* m_pWndInPlace = nullptr;
    CZaraComboBox* m_pWndCombo = nullptr;
    CZaraSpinButtonCtrl* m_pWndSpin = nullptr;
    CRect m_rectButton;
    BOOL m_bButtonIsDown = FALSE;
    BOOL m_bButtonShown = FALSE;
    int m_nMinValue = 0;
    int m_nMaxValue = 0;
    CZaraGridMergedCells* m_pMerged = nullptr;

private:
    mutable CZaraLifeline m_lifeline;
};
