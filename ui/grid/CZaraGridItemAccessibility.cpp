// A cell as a screen reader sees it: the cell itself (child 0) and its
// editor (child 1). Every answer needs the grid's window; a cell of a row
// cut off from its grid answers as gone (S_FALSE).
#include "CZaraGridItem.h"

#include "CZaraGridCtrl.h"
#include "CZaraGridRow.h"
#include "ZaraAccessibleAnswers.h"

namespace grid_item_acc_impl {

// The type is tested before lVal, since lVal means nothing in a VARIANT of another type. Child 2
// is refused as well as a VT_EMPTY argument.
bool IsSelfOrEditor(const VARIANT& v) { return v.vt == VT_I4 && (v.lVal == CHILDID_SELF || v.lVal == 1); }

// The answers pass this to FillSelf even when the editor was asked about, so m_AccData describes
// the cell; what differs for child 1 is worked out afterwards by the method that answers.
VARIANT Self()
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

}  // namespace grid_item_acc_impl

CWnd* CZaraGridItem::GetOwner() { return GetOwnerList(); }

// With m_dwRef at 1 the cell is deleted outright. With 3, two outside holders remain: the cell is
// emptied of controls, merge and row, then drops its own reference, and the object lives on until
// those two let go. InternalRelease comes last because nothing may touch the members after it.
void CZaraGridItem::Discard(CZaraGridItem* pItem)
{
    if (pItem == nullptr)
        return;
    // One reference is the object's own; more are someone else's.
    if (pItem->m_dwRef <= 1) {
        delete pItem;
        return;
    }
    pItem->DestroyInPlaceControls();
    pItem->SetMergedCells(nullptr);
    pItem->m_pOwnerRow = nullptr;
    pItem->m_rect.SetRectEmpty();
    pItem->m_bSelected = FALSE;
    pItem->InternalRelease();
}

// Name and value come from the main cell of a merge, but the selected, read-only and enabled
// states are this cell's own. pGrid serves to turn the rectangle into screen coordinates; without
// a window it stays in client coordinates.
BOOL CZaraGridItem::GetAccessibilityData(CWnd* pGrid, CZaraAccessibilityData& data)
{
    data.Clear();
    // A merged area answers as its main cell.
    CZaraGridItem* pMain = IsMerged() ? GetMergedMainItem() : nullptr;
    const CZaraGridItem* pId = pMain != nullptr ? pMain : this;
    const int nRow = pId->m_pOwnerRow != nullptr ? pId->m_pOwnerRow->GetRowId() : -1;
    const CString strValue = pMain != nullptr && pMain != this ? pMain->FormatItem() : FormatItem();
    CZaraGridCtrl* pOwner = GetOwnerList();
    // Row and column count from 0 inside and from 1 in the name: row 0, column 2 reads "Row 1,
    // Column 3".
    if (pOwner != nullptr && pOwner->IsAccessibleNameByValue())
        data.m_strName = strValue;
    else
        data.m_strName.Format(L"Row %d, Column %d", nRow + 1, pId->m_nColumn + 1);
    data.m_strValue = strValue;
    data.m_nHit = 1;
    data.m_nRole = ROLE_SYSTEM_CELL;
    data.m_dwState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    // A selected cell also reports the focus.
    if (m_bSelected)
        data.m_dwState |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    if (m_bReadOnly)
        data.m_dwState |= STATE_SYSTEM_READONLY;
    if (!m_bEnabled)
        data.m_dwState |= STATE_SYSTEM_UNAVAILABLE;
    CRect rect = IsMerged() ? GetMergedRect() : GetRect();
    if (pGrid != nullptr && pGrid->GetSafeHwnd() != nullptr)
        pGrid->ClientToScreen(rect);
    data.m_rectLocation = rect;
    return TRUE;
}

// The out pointer is written in both outcomes, so a cell without a row hands back null together
// with S_FALSE.
HRESULT CZaraGridItem::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = m_pOwnerRow != nullptr ? m_pOwnerRow->GetAccessible() : nullptr;
    return *ppdispParent != nullptr ? S_OK : S_FALSE;
}

// The editor counts as a child whether or not it is open at the moment.
HRESULT CZaraGridItem::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = 1;
    return S_OK;
}

HRESULT CZaraGridItem::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    // FillSelf has to succeed before m_AccData is read. The editor answers with the cell's name.
    if (!grid_item_acc_impl::IsSelfOrEditor(varChild) || !FillSelf(grid_item_acc_impl::Self()))
        return S_FALSE;
    return zara_acc::AnswerText(m_AccData.m_strName, pszName, true);
}

HRESULT CZaraGridItem::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == nullptr)
        return E_INVALIDARG;
    if (!grid_item_acc_impl::IsSelfOrEditor(varChild) || !FillSelf(grid_item_acc_impl::Self()))
        return S_FALSE;
    return zara_acc::AnswerText(m_AccData.m_strValue, pszValue, true);
}

HRESULT CZaraGridItem::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    // The role needs nothing from m_AccData, so FillSelf is not called and the window is tested
    // here.
    if (!grid_item_acc_impl::IsSelfOrEditor(varChild) || GetOwnerList() == nullptr ||
        GetOwnerList()->GetSafeHwnd() == nullptr)
        return S_FALSE;
    pvarRole->vt = VT_I4;
    if (varChild.lVal == CHILDID_SELF)
        pvarRole->lVal = ROLE_SYSTEM_CELL;
    else
        pvarRole->lVal = (m_dwFlags & FlagList) != 0 ? ROLE_SYSTEM_COMBOBOX : ROLE_SYSTEM_TEXT;
    return S_OK;
}

HRESULT CZaraGridItem::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!grid_item_acc_impl::IsSelfOrEditor(varChild) || !FillSelf(grid_item_acc_impl::Self()))
        return S_FALSE;
    DWORD dwState = m_AccData.m_dwState;
    // An enabled editor keeps the cell's focus and read-only bits but loses the selection ones: a
    // selected, writable cell gives FOCUSABLE and FOCUSED. A disabled editor reports UNAVAILABLE
    // alone.
    if (varChild.lVal == 1)
        dwState = m_bEnabled ? dwState & ~(DWORD)(STATE_SYSTEM_SELECTED | STATE_SYSTEM_SELECTABLE)
                             : (DWORD)STATE_SYSTEM_UNAVAILABLE;
    pvarState->vt = VT_I4;
    pvarState->lVal = (LONG)dwState;
    return S_OK;
}

HRESULT CZaraGridItem::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    if (!grid_item_acc_impl::IsSelfOrEditor(varChild) || !FillSelf(grid_item_acc_impl::Self()))
        return S_FALSE;
    const CRect rect = m_AccData.m_rectLocation;
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

// A hit is reported as the editor, child 1, not as the cell itself. On a miss the VARIANT stays
// VT_EMPTY from VariantInit.
HRESULT CZaraGridItem::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    pGrid->ScreenToClient(&pt);
    if (HitTest(pt, nullptr) == nullptr)
        return S_FALSE;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = 1;
    return S_OK;
}
