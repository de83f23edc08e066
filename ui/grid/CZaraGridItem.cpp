/*
 * Holds one cell's typed value and turns it into display text, paint requests and an archive
 * record. Changes to the value mark the cached text dirty and reach the grid's sorting and
 * filtering through the owner row; the text is formatted only when next asked for. Cells of a
 * merged area share one counted descriptor and pass text requests on to the area's main cell.
 * Calls into the grid can end in the cell's own destruction, so SetValue and SetItemChanged watch
 * its lifeline before they touch members again.
 */
#include "CZaraGridItem.h"

#include "CZaraAliveCheck.h"

#include "CZaraGridCtrl.h"
#include "CZaraGridMergedCells.h"
#include "CZaraGridRow.h"

#include "CZaraGlobalUtils.h"

#include <cwchar>
#include <utility>

// VERSIONABLE_SCHEMA leaves other schema numbers to the class, but ReadFromArchive does not ask
// for the number. A changed record needs a new number here and a reader that checks it.
IMPLEMENT_SERIAL(CZaraGridItem, CCmdTarget, VERSIONABLE_SCHEMA | 1)


CZaraGridItem::CZaraGridItem()
{
    Init();
    // Has to follow Init, which sets the flags to 0.
    InitFlags();
}

CZaraGridItem::CZaraGridItem(const VARIANT& varValue, DWORD_PTR dwData, LPCTSTR lpszEditMask,
                             LPCTSTR lpszEditTemplate, LPCTSTR lpszValidChars)
    : m_varValue(varValue)
{
    // Init resets the data, the flags and the dirty mark, so the arguments are stored after it. It
    // leaves m_varValue alone, which keeps the value from the initializer list.
    Init();
    m_dwData = dwData;
    m_strEditMask = lpszEditMask != nullptr ? lpszEditMask : L"";
    m_strEditTemplate = lpszEditTemplate != nullptr ? lpszEditTemplate : L"";
    m_strValidChars = lpszValidChars != nullptr ? lpszValidChars : L"";
    InitFlags();
    // Init cleared the mark; without it GetDisplayText would return the still empty cached text.
    m_bTextDirty = TRUE;
    if (m_varValue.vt == VT_BOOL)
        m_bAllowEdit = FALSE;
}

CZaraGridItem::~CZaraGridItem()
{
    // Gives back the cell's reference to the merge descriptor. Virtual calls made here run this
    // class's versions, so a derived class cleans up its own additions in its own destructor.
    SetMergedCells(nullptr);
    DestroyInPlaceControls();
}

void CZaraGridItem::Init()
{
    // From here on GetOwnerList answers null until SetOwnerRow is called again, so a cell that is
    // in use leaves its row by this. The value, the edit texts and the option lists are not reset.
    m_pOwnerRow = nullptr;
    m_dwData = 0;
    m_bEditing = FALSE;
    // Controls still open go with their windows rather than being dropped.
    if (m_pWndInPlace != nullptr || m_pWndCombo != nullptr || m_pWndSpin != nullptr)
        DestroyInPlaceControls();
    m_bButtonIsDown = FALSE;
    m_nDropDownWidth = 50;
    m_nDropDownHeight = 400;
    m_rect.SetRectEmpty();
    m_rectButton.SetRectEmpty();
    m_nMinValue = 0;
    m_nMaxValue = 0;
    m_bSelected = FALSE;
    m_bEnabled = TRUE;
    m_bAllowEdit = TRUE;
    m_bReadOnly = FALSE;
    m_dwFlags = 0;
    m_nColumn = -1;
    m_clrBackground = (COLORREF)-1;
    m_clrText = (COLORREF)-1;
    m_nImage = -1;
    SetMergedCells(nullptr);
    m_nDataBar = -1;
    m_nColorScale = -1;
    m_nStateIcon = -1;
    // Stays after SetMergedCells, which sets the mark when the cell leaves an area. In a default
    // cell the empty cached text already matches the empty value.
    m_bTextDirty = FALSE;
}

void CZaraGridItem::InitFlags()
{
    // Replaces all the bits: a VT_BOOL value gives 0x021 (centred, list), any other type 0x020.
    m_dwFlags = m_varValue.vt == VT_BOOL ? (FlagVCenter | FlagList) : FlagVCenter;
}

void CZaraGridItem::Select(BOOL bSelect)
{
    CZaraGridThreadRule::Check(this, __func__);
    const BOOL bChanged = m_bSelected != bSelect;
    m_bSelected = bSelect;
    // The current cell of a merged area is its main cell.
    CZaraGridCtrl* pGrid = GetOwnerList();
    // The grid must already name this cell as current when Select(TRUE) runs, or the button stays
    // hidden. The button is placed anew on each call, while OnSelectChanged runs only when the
    // state differs.
    if (bSelect && HasButton() && pGrid != nullptr && m_pOwnerRow != nullptr && pGrid->GetCurSelItem() == this)
        AdjustButtonRect();
    else
        m_rectButton.SetRectEmpty();
    if (bChanged)
        OnSelectChanged(bSelect);
}

BOOL CZaraGridItem::SetValue(const VARIANT& varValue, BOOL bRedraw)
{
    CZaraGridThreadRule::Check(this, __func__);
    // A cell holding VT_I4 refuses VT_R8, and refuses VT_EMPTY too; EmptyValue is the way to clear
    // the type. Nothing has been touched yet at this point, not even an open editor.
    if (m_varValue.vt != VT_EMPTY && m_varValue.vt != varValue.vt)
        return FALSE;
    // An open editor closes without its text and opens again on the value.
    const BOOL bWasEditing = m_bEditing;
    if (bWasEditing)
        OnEndEdit();
    m_varValue = varValue;
    m_bTextDirty = TRUE;
    NoteSortValueChanged();
    // The repaint runs a derived grid's drawing, which may remove this
    // cell's row: the value was set, nothing of the cell is read then.
    const CZaraAliveCheck aliveCell(m_lifeline);
    ShowChange(bRedraw);
    // TRUE says only that the value was stored. A caller that goes on using the cell has to watch
    // the lifeline itself.
    if (aliveCell.IsGone())
        return TRUE;
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (bWasEditing && pGrid != nullptr && m_pOwnerRow != nullptr) {
        pGrid->SetBeginEditReason(0x4000);
        // GetRect rather than m_rect, so that a put-off row move is carried out before the
        // position is used.
        CPoint pt = GetRect().TopLeft();
        // The owner hears of the edit and may close the grid or take the
        // cell away: FALSE then, and nothing of either is read.
        const CZaraAliveCheck alive(pGrid, m_lifeline);
        pGrid->EditItem(m_pOwnerRow, &pt);
        // The new value was already stored, so this FALSE differs from the type refusal above: it
        // means that the grid or the cell is gone.
        if (alive.IsGone())
            return FALSE;
        pGrid->SetEditSelection(pGrid->GetEditSelectionMode(this, 0x4000));
    }
    return TRUE;
}

void CZaraGridItem::EmptyValue(BOOL bRedraw)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (m_bEditing)
        OnEndEdit();
    m_varValue.Clear();
    m_bTextDirty = TRUE;
    NoteSortValueChanged();
    // Stays last because the repaint may remove the cell; no member is read after it.
    ShowChange(bRedraw);
}

void CZaraGridItem::NoteSortValueChanged()
{
    CZaraGridCtrl* pGrid = m_pOwnerRow != nullptr ? m_pOwnerRow->GetOwnerList() : nullptr;
    if (pGrid == nullptr)
        return;
    // Only a row in the display order can upset the sorting, but the filter is told of every row,
    // since a new value may bring a hidden row back.
    if (m_pOwnerRow->IsInDisplayOrder())
        pGrid->OnSortValueChanged(m_nColumn);
    pGrid->NoteFilteredValueChanged(m_pOwnerRow);
}

BOOL CZaraGridItem::ResetToDefaults(BOOL bRedraw)
{
    // Clears the value together with its type, so the cell accepts any VARTYPE afterwards. Row,
    // column, selection, merge and conditional formatting are not reset here.
    EmptyValue(bRedraw);
    m_dwData = 0;
    m_strEditMask.Empty();
    m_strEditTemplate.Empty();
    m_strValidChars.Empty();
    m_lstOptions.RemoveAll();
    m_lstOptionData.RemoveAll();
    m_nDropDownWidth = 50;
    m_nDropDownHeight = 400;
    m_bEnabled = TRUE;
    m_bAllowEdit = TRUE;
    m_dwFlags = 0;
    m_nMinValue = 0;
    m_nMaxValue = 0;
    m_clrBackground = (COLORREF)-1;
    m_clrText = (COLORREF)-1;
    m_nImage = -1;
    // Stays last: the owner's handler may take the cell away, and no member is read after it.
    SetItemChanged();
    return TRUE;
}

CString CZaraGridItem::GetDisplayText()
{
    // Every cell of a merged area shows the value of its top-left cell.
    if (m_pMerged != nullptr) {
        CZaraGridItem* pMain = GetMergedMainItem();
        // The test against this ends the recursion at the main cell. Only that cell's cache has to
        // be marked dirty when the shown value changes. If the main cell is not in the grid, the
        // cell falls back to its own value.
        if (pMain != nullptr && pMain != this)
            return pMain->GetDisplayText();
    }
    if (m_bTextDirty) {
        m_strDisplayText = FormatItem();
        m_bTextDirty = FALSE;
    }
    return m_strDisplayText;
}

CString CZaraGridItem::FormatItem()
{
    // Every cell of a merged area shows, edits and tips the top-left value.
    if (m_pMerged != nullptr) {
        CZaraGridItem* pMain = GetMergedMainItem();
        if (pMain != nullptr && pMain != this)
            return pMain->FormatItem();
    }
    const VARIANT& var = m_varValue;
    CString str;
    // Integers print in full and floating values with two decimals, so a VT_R8 of 2.5 gives
    // "2.50". Types without a case, VT_EMPTY among them, leave the text empty.
    switch (var.vt) {
    case VT_I2:
        str.Format(L"%d", (int)var.iVal);
        break;
    case VT_I4:
    case VT_INT:
        str.Format(L"%ld", (long)var.lVal);
        break;
    case VT_R4:
        str.Format(L"%.2f", (double)var.fltVal);
        break;
    case VT_R8:
        str.Format(L"%.2lf", var.dblVal);
        break;
    case VT_CY:
        g_globalUtils.StringFromCurrency(str, var.cyVal);
        break;
    case VT_DECIMAL:
        g_globalUtils.StringFromDecimal(str, var.decVal);
        break;
    case VT_DATE:
        str = COleDateTime(var.date).Format(0, LANG_USER_DEFAULT);
        break;
    case VT_BSTR:
        // A null BSTR is a valid empty string, so the text just stays empty.
        if (var.bstrVal != nullptr)
            str = var.bstrVal;
        break;
    case VT_BOOL: {
        // The grid's texts are read while formatting and then cached, so after they change a cell
        // shows them only once SetTextDirty was called. A cell outside a grid uses the fixed
        // English words.
        const CZaraGridCtrl* pGrid = GetOwnerList();
        if (pGrid != nullptr)
            str = var.boolVal != VARIANT_FALSE ? pGrid->GetTrueText() : pGrid->GetFalseText();
        else
            str = var.boolVal != VARIANT_FALSE ? L"True" : L"False";
        break;
    }
    case VT_UI1:
        str.Format(L"%u", (unsigned)var.bVal);
        break;
    case VT_UI2:
        str.Format(L"%u", (unsigned)var.uiVal);
        break;
    case VT_UI4:
    case VT_UINT:
        str.Format(L"%u", (unsigned)var.ulVal);
        break;
    case VT_I8: {
        // The longest result, -9223372036854775808, takes 20 characters and the terminator, so 40
        // is ample.
        wchar_t sz[40];
        _i64tow(var.llVal, sz, 10);
        str = sz;
        break;
    }
    case VT_UI8: {
        wchar_t sz[40];
        _ui64tow(var.ullVal, sz, 10);
        str = sz;
        break;
    }
    default:
        break;
    }
    return str;
}

BOOL CZaraGridItem::SetItemChanged()
{
    CZaraGridThreadRule::Check(this, __func__);
    // A cell without a row has nobody to tell; it only marks its text dirty and answers TRUE.
    if (m_pOwnerRow != nullptr) {
        // The owner hears of the change and may close the grid, or remove
        // the row or the cell, which takes the cell with it.
        const CZaraAliveCheck alive(m_pOwnerRow->GetOwnerList(), m_lifeline);
        m_pOwnerRow->OnItemChanged(this, m_pOwnerRow->GetRowId(), m_nColumn);
        if (alive.IsGone())
            return FALSE;
    }
    // The handler may have asked for the text and filled the cache again, so the mark is set after
    // the notice.
    m_bTextDirty = TRUE;
    NoteSortValueChanged();
    return TRUE;
}

void CZaraGridItem::SetBackgroundColor(COLORREF clr, BOOL bRedraw)
{
    CZaraGridThreadRule::Check(this, __func__);
    // Colours take no part in the text or the sorting here, so only a repaint is asked for;
    // (COLORREF)-1 goes back to the grid's colour.
    m_clrBackground = clr;
    ShowChange(bRedraw);
}

void CZaraGridItem::SetTextColor(COLORREF clr, BOOL bRedraw)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_clrText = clr;
    ShowChange(bRedraw);
}

void CZaraGridItem::Redraw()
{
    CZaraGridThreadRule::Check(this, __func__);
    CZaraGridCtrl* pGrid = GetOwnerList();
    // A merged cell shows in its whole area, even when its own row is not
    // shown.
    const CRect rect = m_pMerged != nullptr && !GetMergedRect().IsRectEmpty() ? GetMergedRect() : GetRect();
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr || rect.IsRectEmpty())
        return;
    pGrid->InvalidateRect(rect, TRUE);
    // UpdateWindow paints before it returns, so drawing code runs inside this call. During a
    // selection change the area is only invalidated and the cells are painted together later.
    if (!pGrid->IsSelectionChanging())
        pGrid->UpdateWindow();
}

void CZaraGridItem::ShowChange(BOOL bRedraw)
{
    if (bRedraw) {
        Redraw();
        return;
    }
    CZaraGridCtrl* pGrid = GetOwnerList();
    // Without a window there is nothing to paint, and the change simply shows when the cell is
    // next drawn.
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
        return;
    pGrid->PaintWithNextLayout(m_pMerged != nullptr && !GetMergedRect().IsRectEmpty() ? GetMergedRect() : GetRect());
}

CZaraGridCtrl* CZaraGridItem::GetOwnerList() const
{
    return m_pOwnerRow != nullptr ? m_pOwnerRow->GetOwnerList() : nullptr;
}

void CZaraGridItem::SetOwnerRow(CZaraGridRow* pRow)
{
    m_pOwnerRow = pRow;
    CZaraGridThreadRule::Check(this, __func__);
    // In a row of several lines the default 0x020 becomes 0x610 (top, multi-line, word wrap), and
    // a list cell's 0x021 becomes 0x611. A later move to a row of one line does not undo this.
    if (pRow != nullptr && pRow->GetLinesNumber() > 1) {
        m_dwFlags &= ~(DWORD)FlagVCenter;
        m_dwFlags |= FlagTop | FlagMultiLine | FlagWordWrap;
    }
}

void CZaraGridItem::SetImage(int nImage, BOOL bRedraw)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_nImage = nImage;
    // Cells without text compare by their images.
    NoteSortValueChanged();
    ShowChange(bRedraw);
}

void CZaraGridItem::SetDataBar(int nValue, BOOL bRedraw)
{
    CZaraGridThreadRule::Check(this, __func__);
    // Stored as given, without clamping; the initial -1 lies outside 0..100 and so shows no bar.
    m_nDataBar = nValue;
    ShowChange(bRedraw);
}

void CZaraGridItem::SetColorScale(int nValue, BOOL bRedraw)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_nColorScale = nValue;
    ShowChange(bRedraw);
}

void CZaraGridItem::SetStateIcon(int nValue, BOOL bRedraw)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_nStateIcon = nValue;
    ShowChange(bRedraw);
}

// ---------------------------------------------------------------------------
// Merged areas

void CZaraGridItem::TakeRowMove() const
{
    // Although const, this can change the cell's rectangles through the row. GetRect and
    // GetButtonRect call it first; code that reads m_rect directly may see the place from before
    // the move.
    if (m_pOwnerRow != nullptr && m_pOwnerRow->HasCellsToMove())
        m_pOwnerRow->MoveCellsNow();
}

void CZaraGridItem::SetMergedCells(CZaraGridMergedCells* pMerged)
{
    if (pMerged == m_pMerged)
        return;
    if (pMerged != nullptr && m_pOwnerRow != nullptr)
        m_pOwnerRow->NoteMergedCell();
    // The new reference is taken first, and the old one is released only when m_pMerged no longer
    // points to it, as that release may be the last.
    if (pMerged != nullptr)
        pMerged->AddRef();
    CZaraGridMergedCells* pOld = m_pMerged;
    m_pMerged = pMerged;
    if (pOld != nullptr)
        pOld->Release();
    // Joining or leaving an area can change whose value the cell shows.
    m_bTextDirty = TRUE;
}

CRect CZaraGridItem::GetMergedRect() const { return m_pMerged != nullptr ? m_pMerged->m_rect : CRect(0, 0, 0, 0); }

BOOL CZaraGridItem::GetMergedRange(CZaraGridRange& range) const
{
    // The caller's range is left untouched on FALSE.
    if (m_pMerged == nullptr)
        return FALSE;
    range = m_pMerged->m_range;
    return TRUE;
}

CZaraGridItem* CZaraGridItem::GetMergedMainItem() const
{
    const CZaraGridCtrl* pGrid = GetOwnerList();
    if (m_pMerged == nullptr || pGrid == nullptr)
        return nullptr;
    // The main cell is looked up by its row and column each time instead of being kept as a
    // pointer, so a replaced cell is found and a removed one gives null. The main cell gets itself
    // back.
    const CZaraGridCellID id = m_pMerged->GetMainId();
    const CZaraGridRow* pRow = pGrid->GetRow(id.m_nRow);
    return pRow != nullptr ? pRow->GetItem(id.m_nColumn) : nullptr;
}

void CZaraGridItem::RegisterMergedPaint()
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    // A cell that is not placed has an empty rectangle and does not register.
    if (m_pMerged == nullptr || pGrid == nullptr || m_rect.IsRectEmpty())
        return;
    pGrid->QueueMergedItemForLayout(m_rect, this);
    const CZaraGridCellID id(m_pOwnerRow != nullptr ? m_pOwnerRow->GetRowId() : -1, m_nColumn);
    // The recorded cell left the rows area: the area is not shown.
    if (m_pMerged != nullptr && id == m_pMerged->m_idDrawn && !m_pMerged->m_bSeen)
        m_pMerged->m_rect.SetRectEmpty();
}

void CZaraGridItem::GetBorderFlags(BOOL& bNoTop, BOOL& bBottom, BOOL& bLeft, BOOL& bRight) const
{
    // By default a cell draws just its bottom and right lines, so the line between two neighbours
    // is drawn once.
    bNoTop = FALSE;
    bBottom = TRUE;
    bLeft = FALSE;
    bRight = TRUE;
}

void CZaraGridItem::GetBorderInsets(CRect& rect) const
{
    BOOL bNoTop = FALSE, bBottom = FALSE, bLeft = FALSE, bRight = FALSE;
    GetBorderFlags(bNoTop, bBottom, bLeft, bRight);
    // The result holds four separate insets, not a position: the default flags give (0, 0, 1, 1),
    // one pixel at the right and one at the bottom.
    rect.SetRect(bLeft ? 1 : 0, bNoTop ? 1 : 0, bRight ? 1 : 0, bBottom ? 1 : 0);
}

CString CZaraGridItem::GetHTMLText()
{
    // The value's text: a check cell's label is not part of it.
    CString str = FormatItem();
    if (str.IsEmpty())
        str = L"&nbsp;";
    if (CZaraGridCtrl* pGrid = GetOwnerList())
        pGrid->EscapeHTML(str);
    return str;
}

void CZaraGridItem::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        ReadFromArchive(ar, FALSE);
    else
        WriteToArchive(ar);
}

BOOL CZaraGridItem::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    // The whole record is read into locals first. A skipped record thus consumes the same bytes,
    // and an archive exception leaves the cell as it was. The order has to match WriteToArchive
    // field by field.
    COleVariant varValue;
    DWORD dwData = 0;
    CString strMask, strTemplate, strValid;
    ar >> varValue >> dwData >> strMask >> strTemplate >> strValid;
    CStringList lstOptions;
    DWORD dwCount = 0;
    ar >> dwCount;
    for (DWORD i = 0; i < dwCount; i++) {
        CString str;
        ar >> str;
        lstOptions.AddTail(str);
    }
    CList<DWORD, DWORD> lstData;
    ar >> dwCount;
    for (DWORD i = 0; i < dwCount; i++) {
        DWORD dw = 0;
        ar >> dw;
        lstData.AddTail(dw);
    }
    DWORD dwWidth = 0, dwHeight = 0, dwEnabled = 0, dwAllowEdit = 0, dwFlags = 0, dwMin = 0, dwMax = 0;
    DWORD dwBack = 0, dwText = 0, dwImage = 0;
    ar >> dwWidth >> dwHeight >> dwEnabled >> dwAllowEdit >> dwFlags >> dwMin >> dwMax >> dwBack >> dwText >> dwImage;
    // The record is fully consumed here, so the archive stands at what follows it.
    if (bSkip)
        return TRUE;
    // Taken as read: a copy would turn the null text into an empty one.
    m_varValue = std::move(varValue);
    // Loading replaces the value whatever type the cell held before; SetValue's type rule does not
    // apply.
    m_dwData = dwData;
    m_strEditMask = strMask;
    m_strEditTemplate = strTemplate;
    m_strValidChars = strValid;
    m_lstOptions.RemoveAll();
    m_lstOptions.AddTail(&lstOptions);
    m_lstOptionData.RemoveAll();
    m_lstOptionData.AddTail(&lstData);
    m_nDropDownWidth = (int)dwWidth;
    m_nDropDownHeight = (int)dwHeight;
    m_bEnabled = dwEnabled != 0;
    m_bAllowEdit = dwAllowEdit != 0;
    m_dwFlags = dwFlags;
    m_nMinValue = (int)dwMin;
    m_nMaxValue = (int)dwMax;
    m_clrBackground = (COLORREF)dwBack;
    m_clrText = (COLORREF)dwText;
    // Signed numbers travel as DWORD and come back through the cast: an image of -1 is written as
    // 0xFFFFFFFF and read as -1 again.
    m_nImage = (int)dwImage;
    m_bTextDirty = TRUE;
    // Sorting and filtering are told, but loading neither repaints the cell nor notifies the
    // owner.
    NoteSortValueChanged();
    return TRUE;
}

void CZaraGridItem::WriteToArchive(CArchive& ar)
{
    // The data goes out as 32 bits whatever the size of DWORD_PTR. Read-only state, merge, column
    // and conditional formatting are not part of the record.
    ar << COleVariant(m_varValue) << (DWORD)m_dwData << m_strEditMask << m_strEditTemplate << m_strValidChars;
    // Each list is preceded by its own count, which tells the reader where it ends.
    ar << (DWORD)m_lstOptions.GetCount();
    for (POSITION pos = m_lstOptions.GetHeadPosition(); pos != nullptr;)
        ar << m_lstOptions.GetNext(pos);
    ar << (DWORD)m_lstOptionData.GetCount();
    for (POSITION pos = m_lstOptionData.GetHeadPosition(); pos != nullptr;)
        ar << m_lstOptionData.GetNext(pos);
    // Ten DWORDs close the base record, and derived cells append theirs after them. A field added
    // here shifts everything that follows, so ReadFromArchive has to change with it.
    ar << (DWORD)m_nDropDownWidth << (DWORD)m_nDropDownHeight << (DWORD)m_bEnabled << (DWORD)m_bAllowEdit
       << m_dwFlags << (DWORD)m_nMinValue << (DWORD)m_nMaxValue << (DWORD)m_clrBackground << (DWORD)m_clrText
       << (DWORD)m_nImage;
}
