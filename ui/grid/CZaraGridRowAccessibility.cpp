// A row as a screen reader sees it: the row itself (child 0), its row
// header cell (child 1 while the grid shows the row header) and its cells
// (the next children, in column order). Every answer needs the grid's
// window; a row cut off from its grid answers as gone (S_FALSE).
#include "CZaraGridRow.h"

#include "CZaraGridCtrl.h"
#include "CZaraGridItem.h"
#include "ZaraAccessibleAnswers.h"

#include <algorithm>

namespace grid_row_acc_impl {

// Both texts are answers of get_accDefaultAction: "Select" for the row header cell and the cells,
// "Double-click" for a group row itself.
const wchar_t kSelectAction[] = L"Select";
const wchar_t kGroupAction[] = L"Double-click";

}  // namespace grid_row_acc_impl

// A grid object can outlive its window, so the handle is tested as well as the pointer. The
// answers below rest on this test before they use the grid.
BOOL CZaraGridRow::HasGridWindow() const { return m_pWndList != nullptr && m_pWndList->GetSafeHwnd() != nullptr; }

BOOL CZaraGridRow::IsRowHeaderChild(long lChild) const
{
    return lChild == 1 && m_pWndList != nullptr && m_pWndList->IsRowHeader();
}

CZaraGridItem* CZaraGridRow::GetChildItem(long lChild) const
{
    // The row header cell, while shown, takes child id 1 and pushes the cells up by one: column 0
    // is then child 2, otherwise child 1. Ids below the first cell give null here, ids past the
    // last one through GetItem.
    const long lFirst = m_pWndList != nullptr && m_pWndList->IsRowHeader() ? 2 : 1;
    return lChild >= lFirst ? GetItem((int)(lChild - lFirst)) : nullptr;
}

// m_AccData is scratch space shared by all the answers: each call overwrites it, so a caller must
// read its fields before asking for another child. It is cleared first, so a failed call leaves
// nothing of the previous child behind.
BOOL CZaraGridRow::GetChildAccessibilityData(long lChild)
{
    m_AccData.Clear();
    if (!HasGridWindow())
        return FALSE;
    // The row header cell gets the data of the whole row; callers that must answer differently for
    // it, such as get_accName and accLocation, test for it themselves.
    if (lChild == CHILDID_SELF || IsRowHeaderChild(lChild))
        return GetAccessibilityData(m_pWndList, m_AccData);
    CZaraGridItem* pItem = GetChildItem(lChild);
    return pItem != nullptr && pItem->GetAccessibilityData(m_pWndList, m_AccData);
}

// The parent is the grid window's client object for a sub-row too; the row hierarchy does not show
// here.
HRESULT CZaraGridRow::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    if (!HasGridWindow())
        return S_FALSE;
    // IAccessible derives from IDispatch, so the pointer asked for as the one can be handed out as
    // the other. It comes with a reference that the caller must release.
    if (FAILED(::AccessibleObjectFromWindow(m_pWndList->GetSafeHwnd(), (DWORD)OBJID_CLIENT, IID_IAccessible,
                                            (void**)ppdispParent)) ||
        *ppdispParent == nullptr)
        return S_FALSE;
    return S_OK;
}

// With 5 cells and the row header shown the count is 6, for child ids 1 to 6. A column slot
// without a cell counts too, which keeps ids in step with column indexes.
HRESULT CZaraGridRow::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = 0;
    if (!HasGridWindow())
        return S_FALSE;
    *pcountChildren = (long)GetItemCount() + (m_pWndList->IsRowHeader() ? 1 : 0);
    return S_OK;
}

HRESULT CZaraGridRow::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasGridWindow())
        return S_FALSE;
    // Only cells have objects of their own. The row header cell and the row itself end in S_FALSE,
    // and a client reaches them by child id on this object.
    CZaraGridItem* pItem = IsRowHeaderChild(varChild.lVal) ? nullptr : GetChildItem(varChild.lVal);
    if (pItem == nullptr)
        return S_FALSE;
    *ppdispChild = pItem->GetAccessible();
    return *ppdispChild != nullptr ? S_OK : S_FALSE;
}

HRESULT CZaraGridRow::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (varChild.vt != VT_I4 || pszName == nullptr)
        return E_INVALIDARG;
    if (!HasGridWindow())
        return S_FALSE;
    if (IsRowHeaderChild(varChild.lVal)) {
        CString strName;
        // Row ids count from 0 and spoken numbers from 1: row id 4 reads "Select Row 5".
        strName.Format(L"Select Row %d", m_nIdRow + 1);
        return zara_acc::AnswerText(strName, pszName, true);
    }
    if (!GetChildAccessibilityData(varChild.lVal))
        return S_FALSE;
    return zara_acc::AnswerText(m_AccData.m_strName, pszName, true);
}

HRESULT CZaraGridRow::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (varChild.vt != VT_I4 || pszValue == nullptr)
        return E_INVALIDARG;
    if (!HasGridWindow())
        return S_FALSE;
    if (IsRowHeaderChild(varChild.lVal)) {
        CString strValue;
        // Without row numbers, or before the row has its place (id -1), the value stays an empty
        // text.
        if (m_pWndList->IsRowNumbers() && m_nIdRow >= 0)
            strValue.Format(L"%d", m_nIdRow + 1);
        return zara_acc::AnswerText(strValue, pszValue, true);
    }
    if (!GetChildAccessibilityData(varChild.lVal))
        return S_FALSE;
    return zara_acc::AnswerText(m_AccData.m_strValue, pszValue, true);
}

HRESULT CZaraGridRow::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (varChild.vt != VT_I4 || pszDescription == nullptr)
        return E_INVALIDARG;
    if (varChild.lVal != CHILDID_SELF || !GetChildAccessibilityData(CHILDID_SELF))
        return S_FALSE;
    return zara_acc::AnswerText(m_AccData.m_strDescription, pszDescription, true);
}

HRESULT CZaraGridRow::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (varChild.vt != VT_I4 || pvarRole == nullptr)
        return E_INVALIDARG;
    if (!HasGridWindow())
        return S_FALSE;
    // The row and its header cell have fixed roles; only a cell's role needs its data fetched.
    long lRole = ROLE_SYSTEM_ROW;
    if (IsRowHeaderChild(varChild.lVal)) {
        lRole = ROLE_SYSTEM_ROWHEADER;
    } else if (varChild.lVal != CHILDID_SELF) {
        if (!GetChildAccessibilityData(varChild.lVal))
            return S_FALSE;
        lRole = m_AccData.m_nRole;
    }
    pvarRole->vt = VT_I4;
    pvarRole->lVal = lRole;
    return S_OK;
}

HRESULT CZaraGridRow::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (varChild.vt != VT_I4 || pvarState == nullptr)
        return E_INVALIDARG;
    if (!GetChildAccessibilityData(varChild.lVal))
        return S_FALSE;
    pvarState->vt = VT_I4;
    pvarState->lVal = (LONG)m_AccData.m_dwState;
    // The row header cell only selects the row: it has no value to change.
    if (IsRowHeaderChild(varChild.lVal))
        pvarState->lVal |= STATE_SYSTEM_READONLY;
    return S_OK;
}

HRESULT CZaraGridRow::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (varChild.vt != VT_I4 || pszDefaultAction == nullptr)
        return E_INVALIDARG;
    if (!HasGridWindow())
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF)
        return IsGroup() ? zara_acc::AnswerText(grid_row_acc_impl::kGroupAction, pszDefaultAction, true)
                         : DISP_E_MEMBERNOTFOUND;
    if (IsRowHeaderChild(varChild.lVal) || GetChildItem(varChild.lVal) != nullptr)
        return zara_acc::AnswerText(grid_row_acc_impl::kSelectAction, pszDefaultAction, true);
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CZaraGridRow::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr ||
        varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!GetChildAccessibilityData(varChild.lVal))
        return S_FALSE;
    // For the row header cell this is still the rectangle of the whole row. The header's right
    // edge, brought to screen coordinates to match, cuts it: a row from 100 to 700 with the header
    // ending at 140 answers left 100, width 40.
    CRect rect = m_AccData.m_rectLocation;
    if (IsRowHeaderChild(varChild.lVal)) {
        CRect rectHeader = m_pWndList->m_rectRowHeader;
        m_pWndList->ClientToScreen(rectHeader);
        rect.right = std::min(rect.right, rectHeader.right);
    }
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CZaraGridRow::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    if (!HasGridWindow())
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    // The point arrives in screen coordinates, while the row, header and cell rectangles are in
    // grid client coordinates.
    m_pWndList->ScreenToClient(&pt);
    const CRect& rectHeader = m_pWndList->m_rectRowHeader;
    // The row's share of the header column: left and right from the header, top and bottom from
    // the row. RowRect takes pending grid moves first, so the test uses where the row stands now.
    const CRect rectOwnHeader(rectHeader.left, RowRect().top, rectHeader.right, RowRect().bottom);
    if (!rectOwnHeader.IsRectEmpty() && rectOwnHeader.PtInRect(pt)) {
        GetChildAccessibilityData(CHILDID_SELF);
        pvarChild->vt = VT_I4;
        pvarChild->lVal = CHILDID_SELF;
        return S_OK;
    }
    // A cell under the point answers with its own object instead of a child id. If it has none to
    // give, the search goes on and the row can still answer for itself below.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        CZaraGridItem* pItem = m_arrItems[i];
        if (pItem == nullptr || pItem->HitTest(pt, nullptr) == nullptr)
            continue;
        if (IDispatch* pDisp = pItem->GetAccessible()) {
            pvarChild->vt = VT_DISPATCH;
            pvarChild->pdispVal = pDisp;
            return S_OK;
        }
    }
    if (!RowRect().PtInRect(pt))
        return S_FALSE;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}

BOOL CZaraGridRow::IsHeldOutside() const
{
    // One reference is the object's own; more are someone else's.
    if (m_dwRef > 1)
        return TRUE;
    // The row owns its cells and they go with it, so a reference to one cell is enough to keep the
    // whole row.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        if (m_arrItems[i] != nullptr && m_arrItems[i]->m_dwRef > 1)
            return TRUE;
    return FALSE;
}

void CZaraGridRow::LeaveToHolders()
{
    // Returning here keeps the row's own reference, so the count never falls to zero and the held
    // cell stays valid.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        if (m_arrItems[i] != nullptr && m_arrItems[i]->m_dwRef > 1)
            return;
    // Gives up the row's own reference. With no other holder this destroys the row at once, so
    // nothing may touch it afterwards.
    InternalRelease();
}

void CZaraGridRow::Discard(CZaraGridRow* pRow)
{
    if (pRow == nullptr)
        return;
    // Kept in a local because the row's own pointer is cleared before KeepHeldRow is called.
    CZaraGridCtrl* pGrid = pRow->m_pWndList;
    if (pGrid != nullptr)
        pGrid->DeleteReleasedRows();
    if (pGrid == nullptr || !pRow->IsHeldOutside()) {
        delete pRow;
        return;
    }
    // Its lines no longer count in the grid, and it answers as gone.
    if (pRow->m_nLines > 1) {
        // The counts are settled while the parent, the grid and the line count are still set, as
        // each is needed here. A row of 3 lines takes 2 off the grid's extra lines; setting it to
        // 1 line then keeps it from being counted off twice.
        if (pRow->m_pParent != nullptr)
            pRow->m_pParent->m_nMultiLineSubItems--;
        pRow->AddExtraLines(-1);
        pRow->m_nLines = 1;
    }
    pRow->m_pParent = nullptr;
    // Only the links are dropped: the sub-rows belong to the grid and are not deleted here.
    pRow->m_lstSubItems.RemoveAll();
    pRow->m_pWndList = nullptr;
    pRow->m_nIdRow = -1;
    pRow->m_rectRow.SetRectEmpty();
    pGrid->KeepHeldRow(pRow);
}
