// Accessibility: the grid answers for itself, its rows (ids 1 ..) and the
// cell or row that last had the focus (ids from kFirstCellId), and raises
// a focus event when the current cell changes.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "ZaraAccessibleAnswers.h"

#include <algorithm>

namespace grid_acc_impl {

// Row ids run from 1 to this limit, and the id is the row index plus one. SetAccessibleData picks
// its way of answering by these two limits, so the ranges must stay apart.
const long kLastRowId = 500000;
const long kFirstCellId = 500001;
// Takes the column's place when a whole row is reported, so that SetAccessibleData answers from
// the row and looks up no cell.
const int kWholeRowColumn = 1000;

// The column goes into the high 16 bits and the row into the low 16: column 2, row 5 gives 500001
// + 131072 + 5 = 631078. Row 65541 has the same low bits and gives the same id, which is why the
// full row index is kept in m_nAccFocusRow.
long CellId(int nColumn, int nRow) { return kFirstCellId + (long)(((DWORD)nColumn << 16) | ((DWORD)nRow & 0xFFFF)); }

bool IsI4(const VARIANT& v) { return v.vt == VT_I4; }

}  // namespace grid_acc_impl

// Fills m_AccData for one child id and tells whether that worked; the getters below then read
// their part of it. Id 0, the grid itself, is not handled here, so each getter answers it before
// or instead of calling this.
BOOL CZaraGridCtrl::SetAccessibleData(long lVal)
{
    using namespace grid_acc_impl;
    if (lVal <= 0)
        return FALSE;
    if (lVal <= kLastRowId && lVal != m_lAccFocusId) {
        m_AccData.Clear();
        // Id 1 is the row at index 0.
        CZaraGridRow* pRow = GetRow((int)lVal - 1);
        return pRow != nullptr && pRow->GetAccessibilityData(this, m_AccData);
    }
    // Only the id last reported can be answered, since just one focused row and column are
    // remembered. The id of a cell that had the focus earlier gets FALSE.
    if (lVal < kFirstCellId || lVal != m_lAccFocusId)
        return FALSE;
    m_AccData.Clear();
    // The id keeps 16 bits of the row index: the focus is answered from the
    // row and cell it was given for.
    CZaraGridRow* pRow = GetRow(m_nAccFocusRow);
    // The row is looked up by its index on every request instead of through m_pAccFocusRow, so a
    // missing row ends in FALSE.
    if (pRow == nullptr)
        return FALSE;
    if (m_nAccFocusColumn == kWholeRowColumn)
        return pRow->GetAccessibilityData(this, m_AccData);
    CZaraGridItem* pItem = pRow->GetItem(m_nAccFocusColumn);
    return pItem != nullptr && pItem->GetAccessibilityData(this, m_AccData);
}

// Records which cell or row has the focus under a new id, then raises the focus event with that
// id. With accessibility off, no row or no window, nothing is recorded.
void CZaraGridCtrl::NotifyAccessibleFocus(CZaraGridRow* pRow, CZaraGridItem* pItem)
{
    using namespace grid_acc_impl;
    if (!g_globalData.m_bEnableAccessibility || pRow == nullptr || GetSafeHwnd() == nullptr)
        return;
    m_pAccFocusRow = pRow;
    m_pAccFocusItem = pItem;
    // The row's place in the list shown is its index. While grouping, the
    // reader is told of the row as a whole.
    const BOOL bGrouped = m_Columns.GetGroupColumnCount() > 0;
    const BOOL bCell = pItem != nullptr && !bGrouped;
    // The cell's own row counts, which need not be the row passed in. A cell without a parent row
    // is recorded with row -1.
    CZaraGridRow* pOwner = bCell ? pItem->GetParentRow() : pRow;
    const int nRow = pOwner != nullptr ? pOwner->GetRowId() : -1;
    const int nColumn = bCell ? pItem->GetColumnId() : kWholeRowColumn;
    const long lId = CellId(nColumn, nRow);
    // Only a cell already reported is not reported again.
    if (bCell && lId == m_lAccFocusId && nRow == m_nAccFocusRow && nColumn == m_nAccFocusColumn)
        return;
    // The three fields are set before the event goes out: a reader may ask about the id at once,
    // and SetAccessibleData refuses an id that differs from m_lAccFocusId.
    m_lAccFocusId = lId;
    m_nAccFocusRow = nRow;
    m_nAccFocusColumn = nColumn;
    g_globalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, lId);
}

HRESULT CZaraGridCtrl::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    // Virtual rows are not listed: each would have to be asked for.
    *pcountChildren = m_bVirtualMode ? 0 : (long)GetDisplayedRowCount();
    return S_OK;
}

// Hands out a row's own accessible object. With 3 rows the ids 1 to 3 are looked up, while 0 and 4
// give S_FALSE; in virtual mode the count is 0, so no id passes.
HRESULT CZaraGridCtrl::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    if (!grid_acc_impl::IsI4(varChild))
        return E_INVALIDARG;
    long nCount = 0;
    get_accChildCount(&nCount);
    if (varChild.lVal < 1 || varChild.lVal > std::min(grid_acc_impl::kLastRowId, nCount))
        return S_FALSE;
    CZaraGridRow* pRow = GetRow((int)varChild.lVal - 1);
    IAccessible* pAcc = pRow != nullptr ? pRow->GetAccessible() : nullptr;
    *ppdispChild = pAcc;
    return pAcc != nullptr ? S_OK : S_FALSE;
}

HRESULT CZaraGridCtrl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!grid_acc_impl::IsI4(varChild) || pszName == nullptr)
        return E_INVALIDARG;
    // Id 0 means the grid itself. It is named by its window text, or by a fixed word when that
    // text is empty.
    if (varChild.lVal == 0) {
        CString strText;
        GetWindowText(strText);
        return zara_acc::AnswerText(strText.IsEmpty() ? CString(L"GridControl") : strText, pszName, true);
    }
    if (varChild.lVal < 0 || !SetAccessibleData(varChild.lVal) || m_AccData.m_strName.IsEmpty())
        return S_FALSE;
    return zara_acc::AnswerText(m_AccData.m_strName, pszName, true);
}

HRESULT CZaraGridCtrl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!grid_acc_impl::IsI4(varChild) || pszValue == nullptr)
        return E_INVALIDARG;
    // The grid itself has no value, so id 0 gets S_FALSE here, as does a child whose value is
    // empty.
    if (varChild.lVal <= 0 || !SetAccessibleData(varChild.lVal) || m_AccData.m_strValue.IsEmpty())
        return S_FALSE;
    return zara_acc::AnswerText(m_AccData.m_strValue, pszValue, true);
}

HRESULT CZaraGridCtrl::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (!grid_acc_impl::IsI4(varChild) || pszDescription == nullptr)
        return E_INVALIDARG;
    if (varChild.lVal == 0)
        return S_FALSE;
    if (varChild.lVal < 0)
        return S_OK;
    if (!SetAccessibleData(varChild.lVal) || m_AccData.m_strDescription.IsEmpty())
        return S_FALSE;
    return zara_acc::AnswerText(m_AccData.m_strDescription, pszDescription, true);
}

HRESULT CZaraGridCtrl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    // An id of another type is let through only when its lVal is 0, and is then answered as the
    // grid.
    if (pvarRole == nullptr || (!grid_acc_impl::IsI4(varChild) && varChild.lVal != 0))
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    if (varChild.lVal == 0) {
        pvarRole->lVal = ROLE_SYSTEM_TABLE;
        return S_OK;
    }
    // A virtual row is asked of the owner, who may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    SetAccessibleData(varChild.lVal);
    // m_AccData is part of the grid, so it may be read only after this test. The answer goes back
    // to empty because its type was already set to VT_I4.
    if (alive.IsGone()) {
        ::VariantInit(pvarRole);
        return S_FALSE;
    }
    pvarRole->lVal = m_AccData.m_nRole;
    return S_OK;
}

HRESULT CZaraGridCtrl::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr || !grid_acc_impl::IsI4(varChild))
        return E_INVALIDARG;
    pvarState->vt = VT_I4;
    // Zero is the state given for the grid itself, and it also stands when the grid is gone after
    // the call below.
    pvarState->lVal = 0;
    if (varChild.lVal > 0) {
        // A virtual row is asked of the owner, who may close the grid.
        const CZaraAliveCheck alive(this, m_lifeline);
        SetAccessibleData(varChild.lVal);
        if (alive.IsGone())
            return S_FALSE;
        pvarState->lVal = (LONG)m_AccData.m_dwState;
    }
    return S_OK;
}

HRESULT CZaraGridCtrl::get_accHelp(VARIANT, BSTR*) { return S_FALSE; }
HRESULT CZaraGridCtrl::get_accHelpTopic(BSTR*, VARIANT, long*) { return S_FALSE; }
HRESULT CZaraGridCtrl::get_accKeyboardShortcut(VARIANT, BSTR*) { return S_FALSE; }

// The focus cannot be asked for here; NotifyAccessibleFocus announces it by events instead.
HRESULT CZaraGridCtrl::get_accFocus(VARIANT* pvarChild)
{
    return pvarChild == nullptr ? E_INVALIDARG : DISP_E_MEMBERNOTFOUND;
}

HRESULT CZaraGridCtrl::get_accSelection(VARIANT* pvarChildren)
{
    return pvarChildren == nullptr ? E_INVALIDARG : DISP_E_MEMBERNOTFOUND;
}

HRESULT CZaraGridCtrl::get_accDefaultAction(VARIANT, BSTR*) { return DISP_E_MEMBERNOTFOUND; }

HRESULT CZaraGridCtrl::accSelect(long flagsSelect, VARIANT varChild)
{
    // The window layer's answer makes the system's object on demand.
    const HRESULT hr = CWnd::accSelect(flagsSelect, varChild);
    // m_pStdObject is tested after the base call because that call may create it. Without the
    // object the base's answer is not passed on.
    return m_pStdObject != nullptr ? hr : E_INVALIDARG;
}

// Answers in screen coordinates, as left, top, width and height instead of the four edges: left
// 100 and right 180 give a width of 80.
HRESULT CZaraGridCtrl::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr ||
        !grid_acc_impl::IsI4(varChild))
        return E_INVALIDARG;
    CRect rect;
    if (varChild.lVal == 0) {
        GetWindowRect(rect);
    } else {
        // A virtual row is asked of the owner, who may close the grid.
        const CZaraAliveCheck alive(this, m_lifeline);
        SetAccessibleData(varChild.lVal);
        if (alive.IsGone()) {
            *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
            return S_FALSE;
        }
        rect = m_AccData.m_rectLocation;
    }
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CZaraGridCtrl::accNavigate(long, VARIANT, VARIANT*) { return S_FALSE; }

// Takes a screen point and answers with the row's accessible object, or with CHILDID_SELF when no
// row, or no object for it, is found there.
HRESULT CZaraGridCtrl::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    CPoint pt(xLeft, yTop);
    ScreenToClient(&pt);
    // A point over the row header is moved right by the header's width, so that it falls beside
    // the header: with a header from 0 to 20, x = 5 becomes 25.
    if (m_rectRowHeader.PtInRect(pt))
        pt.x += m_rectRowHeader.Width();
    CZaraGridItem* pItem = nullptr;
    // A virtual row is asked of the owner, who may close the grid: nothing
    // is found then.
    const CZaraAliveCheck alive(this, m_lifeline);
    CZaraGridRow* pRow = HitTest(pt, nullptr, &pItem);
    if (alive.IsGone()) {
        ::VariantInit(pvarChild);
        return S_FALSE;
    }
    if (pRow != nullptr) {
        if (IAccessible* pAcc = pRow->GetAccessible()) {
            pRow->GetAccessibilityData(this, m_AccData);
            pvarChild->vt = VT_DISPATCH;
            pvarChild->pdispVal = pAcc;
            return S_OK;
        }
    }
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    // Either pointer may be null here. The reported id, row and column stay as they were, so
    // SetAccessibleData still answers for the last focus event.
    m_pAccFocusRow = pRow;
    m_pAccFocusItem = pItem;
    return S_OK;
}

HRESULT CZaraGridCtrl::put_accName(VARIANT, BSTR) { return S_FALSE; }
HRESULT CZaraGridCtrl::put_accValue(VARIANT, BSTR) { return S_FALSE; }

// Takes over a row that must outlive its removal. Add a row only once, since DeleteReleasedRows
// deletes once per entry.
void CZaraGridCtrl::KeepHeldRow(CZaraGridRow* pRow)
{
    if (pRow != nullptr)
        m_arrHeldRows.push_back(pRow);
}

// Deletes the kept rows that nobody outside holds any more. The others move to a new list that
// replaces the old one, so no deleted pointer stays behind.
void CZaraGridCtrl::DeleteReleasedRows()
{
    if (m_arrHeldRows.empty())
        return;
    std::vector<CZaraGridRow*> held;
    for (CZaraGridRow* pRow : m_arrHeldRows) {
        if (pRow->IsHeldOutside())
            held.push_back(pRow);
        else
            delete pRow;
    }
    m_arrHeldRows.swap(held);
}
