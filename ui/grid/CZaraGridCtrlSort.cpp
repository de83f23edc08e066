// Sorting and grouping: the comparisons, the sort and group operations and
// the display list with its automatic group rows.
#include "CZaraGridCtrl.h"
#include "CZaraAliveCheck.h"
#include "CZaraGridWaitCursor.h"
#include "CZaraSortableArray.h"

#include "ZaraGridSort.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace grid_sort_impl {

// Comparing instead of subtracting avoids overflow at the ends of a type's range and works for
// unsigned and bool arguments too.
template <class T>
int Order(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Ordinal comparison of UTF-16 code units; a prefix is smaller.
int CompareCodeUnits(const CString& a, const CString& b)
{
    // For "ab" and "abc" n is 2 and both units match, so the lengths decide: Order(2, 3) gives -1.
    const int n = std::min(a.GetLength(), b.GetLength());
    for (int i = 0; i < n; i++)
        if (a[i] != b[i])
            return (unsigned)a[i] < (unsigned)b[i] ? -1 : 1;
    return Order(a.GetLength(), b.GetLength());
}

}  // namespace grid_sort_impl

// ---------------------------------------------------------------------------
// Comparisons

int CZaraGridCtrl::CompareItems(const CZaraGridItem* pItem1, const CZaraGridItem* pItem2) const
{
    using grid_sort_impl::Order;
    // A missing cell sorts before a present one: Order(false, true) is -1, and two missing cells
    // are equal. CompareRows negates the result for a descending column, which moves missing cells
    // to the end.
    if (pItem1 == nullptr || pItem2 == nullptr)
        return Order(pItem1 != nullptr, pItem2 != nullptr);
    const VARIANT& v1 = pItem1->GetValue();
    const VARIANT& v2 = pItem2->GetValue();
    // Values are compared natively when both have the same type. Mixed types, and types without a
    // case here, fall through to the display text, where "10" comes before "9" because '1' is less
    // than '9'.
    if (v1.vt == v2.vt) {
        switch (v1.vt) {
        case VT_I2: return Order(v1.iVal, v2.iVal);
        case VT_I4: return Order(v1.lVal, v2.lVal);
        case VT_INT: return Order(v1.intVal, v2.intVal);
        // Unsigned values compare as unsigned: no conversion can fail.
        case VT_UI4: return Order(v1.ulVal, v2.ulVal);
        case VT_UINT: return Order(v1.uintVal, v2.uintVal);
        case VT_R4: return Order(v1.fltVal, v2.fltVal);
        case VT_R8: return Order(v1.dblVal, v2.dblVal);
        case VT_DATE: return Order(v1.date, v2.date);
        case VT_BOOL: return Order(v1.boolVal == VARIANT_TRUE, v2.boolVal == VARIANT_TRUE);
        case VT_UI1: return Order(v1.bVal, v2.bVal);
        case VT_UI2: return Order(v1.uiVal, v2.uiVal);
        case VT_I8: return Order(v1.llVal, v2.llVal);
        case VT_UI8: return Order(v1.ullVal, v2.ullVal);
        case VT_BSTR: {
            // Rows of one group share their text: the same code units are
            // equal in every locale, without the costly locale comparison.
            const UINT n1 = ::SysStringLen(v1.bstrVal);
            // SysStringLen returns 0 for a null BSTR, so the n1 == 0 test makes null and empty
            // strings equal and keeps a null pointer away from memcmp. The length is counted in
            // units, not up to a terminator, so embedded nulls are compared as well.
            if (n1 == ::SysStringLen(v2.bstrVal) &&
                (n1 == 0 || memcmp(v1.bstrVal, v2.bstrVal, n1 * sizeof(OLECHAR)) == 0))
                return 0;
            const HRESULT hr = ::VarBstrCmp(v1.bstrVal, v2.bstrVal, LOCALE_USER_DEFAULT, 0);
            return hr == VARCMP_LT ? -1 : (hr == VARCMP_EQ ? 0 : 1);
        }
        default: break;
        }
    }
    const CString str1 = const_cast<CZaraGridItem*>(pItem1)->GetDisplayText();
    const CString str2 = const_cast<CZaraGridItem*>(pItem2)->GetDisplayText();
    // Cells that show no text are ordered by image index, so picture columns can still be sorted
    // and grouped.
    if (str1.IsEmpty() && str2.IsEmpty())
        return Order(pItem1->GetImage(), pItem2->GetImage());
    return grid_sort_impl::CompareCodeUnits(str1, str2);
}

// The result is already turned round for a descending column, so callers must not negate it again.
// A result of 0 means that this key does not separate the rows and the next key decides.
int CZaraGridCtrl::CompareRows(const CZaraGridRow* pRow1, const CZaraGridRow* pRow2, int nColumn) const
{
    if (pRow1 == nullptr || pRow2 == nullptr)
        return grid_sort_impl::Order(pRow1 != nullptr, pRow2 != nullptr);
    // Sub-rows stay under their parents in index order.
    if (m_Columns.GetGroupColumnCount() == 0 &&
        (pRow1->GetParent() != pRow2->GetParent() || pRow1->IsGroup() || pRow2->IsGroup()))
        return grid_sort_impl::Order(pRow1->GetRowId(), pRow2->GetRowId());
    if (!pRow1->IsSortable() || !pRow2->IsSortable())
        return 0;
    // The state is negative for descending, and 0 when the column is not sorted. A grouping column
    // takes part even with state 0 and then counts as ascending.
    const int nState = m_Columns.GetColumnState(nColumn);
    if (nState == 0 && !m_Columns.IsGroupColumn(nColumn))
        return 0;
    // If either row is too short to have this column, c stays 0 and the rows tie on it.
    int c = 0;
    if (nColumn >= 0 && nColumn < pRow1->GetItemCount() && nColumn < pRow2->GetItemCount())
        c = CompareItems(pRow1->GetItem(nColumn), pRow2->GetItem(nColumn));
    return nState < 0 ? -c : c;
}

// Two rows belong to one group at a level exactly when this returns 0; BuildDisplayList and
// AppendToDisplayList rely on that to find group borders. Group ids take precedence over cell
// values, and -1 means that a row has no id. If one row alone has an id, the other comes first in
// ascending order.
int CZaraGridCtrl::CompareGroups(const CZaraGridRow* pRow1, const CZaraGridRow* pRow2, int nColumn) const
{
    const int nId1 = GetRowGroupId(pRow1, nColumn);
    const int nId2 = GetRowGroupId(pRow2, nColumn);
    if (nId1 == -1 && nId2 == -1)
        return CompareRows(pRow1, pRow2, nColumn);
    const int nState = m_Columns.GetColumnState(nColumn);
    if (nState == 0 && !m_Columns.IsGroupColumn(nColumn))
        return 0;
    const int c = grid_sort_impl::Order(nId1, nId2);
    return nState < 0 ? -c : c;
}

// Keys are tried in order and the first difference wins. With keys {2, 0} and one group key,
// column 2 is compared by group, and column 0 by value when the groups tie.
int CZaraGridCtrl::CompareBySortKeys(const CZaraGridRow* pRow1, const CZaraGridRow* pRow2) const
{
    if (m_pSortKeys == nullptr || m_nSortKeys <= 0)
        return 0;
    for (int i = 0; i < m_nSortKeys; i++) {
        const int nResult = i < m_nGroupSortKeys ? CompareGroups(pRow1, pRow2, m_pSortKeys[i])
                                                 : CompareRows(pRow1, pRow2, m_pSortKeys[i]);
        if (nResult != 0)
            return nResult;
    }
    return 0;
}

// The arguments point to array elements, which are row pointers themselves, hence the double
// indirection. The grid is reached through the first row's owner list, so a row without an owner
// compares as equal to the other.
int __cdecl CZaraGridCtrl::CompareRowsCallback(const void* p1, const void* p2)
{
    const CZaraGridRow* pRow1 = *(const CZaraGridRow* const*)p1;
    const CZaraGridRow* pRow2 = *(const CZaraGridRow* const*)p2;
    const CZaraGridCtrl* pGrid = pRow1 != nullptr ? pRow1->GetOwnerList() : nullptr;
    return pGrid != nullptr ? pGrid->CompareBySortKeys(pRow1, pRow2) : 0;
}

// The pointer is stored without copying the array. The caller must keep the array alive and
// unchanged while the keys are set, and clear them with SetSortKeys(nullptr, 0, 0) before it goes
// away.
void CZaraGridCtrl::SetSortKeys(const int* pKeys, int nCount, int nGroupCount)
{
    m_pSortKeys = pKeys;
    m_nSortKeys = nCount;
    m_nGroupSortKeys = nGroupCount;
}

// FALSE means that no keys are set at the moment. The pointer handed out is the borrowed one from
// SetSortKeys and is good only until the keys are cleared.
BOOL CZaraGridCtrl::GetSortKeys(const int*& pKeys, int& nCount, int& nGroupCount) const
{
    pKeys = m_pSortKeys;
    nCount = m_nSortKeys;
    nGroupCount = m_nGroupSortKeys;
    return m_pSortKeys != nullptr;
}

// The grouping keys take the front of the array and nGroupKeys says how many there are; the
// comparisons and the group nesting both depend on this split.
void CZaraGridCtrl::CollectSortKeys(std::vector<int>& keys, int& nGroupKeys) const
{
    nGroupKeys = m_Columns.GetGroupColumnCount();
    keys.assign((size_t)(nGroupKeys + m_Columns.GetSortColumnCount()), -1);
    if (keys.empty())
        return;
    // The array has room for all grouping and sorting columns, and the returned count trims it.
    // With room for 3 and a count of 2, the unused -1 at the end is cut off. A negative count
    // leaves no keys.
    const int n = m_Columns.GetOrderedSortColumns(keys.data(), (int)keys.size());
    keys.resize((size_t)std::max(0, n));
    nGroupKeys = std::min(nGroupKeys, (int)keys.size());
}

// ---------------------------------------------------------------------------
// Texts and metrics

CString CZaraGridCtrl::GetGroupCaption(int nColumn, CZaraGridItem* pItem)
{
    CString str;
    str.Format(L"%s: %s", (LPCTSTR)GetColumnName(nColumn),
               pItem != nullptr ? (LPCTSTR)pItem->GetDisplayText() : L"");
    return str;
}

// The text is emptied first, so a FALSE result leaves no old caption behind. An automatic group
// row whose caption formats to nothing also gives FALSE.
BOOL CZaraGridCtrl::GetGroupRowText(CZaraGridRow* pRow, CString& strText)
{
    strText.Empty();
    if (pRow == nullptr || !pRow->IsAutoGroup())
        return FALSE;
    CZaraGridItem* pItem = pRow->GetItem(0);
    if (pItem == nullptr)
        return FALSE;
    strText = pItem->FormatItem();
    return !strText.IsEmpty();
}

CString CZaraGridCtrl::GetRowNumberText(const CZaraGridRow* pRow) const
{
    CString str;
    // Row ids count from 0 and the shown numbers from 1, so id 0 gives "1". A negative id gives an
    // empty text.
    if (pRow != nullptr && pRow->GetRowId() >= 0)
        str.Format(L"%d", pRow->GetRowId() + 1);
    return str;
}

// ---------------------------------------------------------------------------
// Operations

void CZaraGridCtrl::SetSortColumn(int nColumn, BOOL bAscending, BOOL bAdd)
{
    CZaraGridThreadRule::Check(this, __func__);
    CZaraGridWaitCursor wait(this);
    // The dropped selection and the rebuild tell the owner, which may close
    // the grid: nothing is sorted then.
    const CZaraAliveCheck alive(this, m_lifeline);
    SetCurSelRow(nullptr, TRUE);
    if (alive.IsGone())
        return;
    // The column change comes after the check because m_Columns is a member of the grid and must
    // not be touched once the grid is gone.
    m_Columns.SetSortColumn(nColumn, bAscending, bAdd);
    ForceFullRebuild();
    // Without a window, the new sort order is recorded and a full rebuild requested, but the rows
    // are not rebuilt here.
    if (GetSafeHwnd() != nullptr) {
        RebuildRows();
        if (alive.IsGone())
            return;
        AdjustLayout();
    }
}

// With multiple sort, repeated calls take a column from unsorted to ascending, to descending and
// back to unsorted. With single sort, a descending column returns to ascending, since nState <= 0
// is passed as bAscending.
void CZaraGridCtrl::ToggleSortColumn(int nColumn)
{
    CZaraGridThreadRule::Check(this, __func__);
    if ((m_dwHeaderFlags & 4) == 0)
        return;
    const int nState = m_Columns.GetColumnState(nColumn);
    if (m_Columns.IsMultipleSort() && nState < 0) {
        RemoveSortColumn(nColumn);
        if (GetSafeHwnd() != nullptr) {
            const CZaraAliveCheck alive(this, m_lifeline);
            RebuildRows();
            if (alive.IsGone())
                return;
            AdjustLayout();
        }
        return;
    }
    SetSortColumn(nColumn, nState <= 0, m_Columns.IsMultipleSort());
}

// This requests a rebuild but does not run it, so a caller that wants the rows reordered at once
// must call RebuildRows, as ToggleSortColumn does. The state is read before the removal, because
// afterwards it could not tell whether the column was sorted.
BOOL CZaraGridCtrl::RemoveSortColumn(int nColumn)
{
    CZaraGridThreadRule::Check(this, __func__);
    const BOOL bWas = m_Columns.GetColumnState(nColumn) != 0;
    m_Columns.RemoveSortColumn(nColumn);
    ForceFullRebuild();
    return bWas;
}

void CZaraGridCtrl::EnableMarkSortedColumn(BOOL bMark, BOOL bRedraw)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_bMarkSortedColumn = bMark;
    // RDW_UPDATENOW paints before the call returns instead of waiting for the next paint message.
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
}

int CZaraGridCtrl::InsertGroupColumn(int nPos, int nColumn)
{
    CZaraGridThreadRule::Check(this, __func__);
    const int nResult = m_Columns.InsertGroupColumn(nPos, nColumn);
    // A result of -1 means that no column was inserted, so the present rows and layout are left as
    // they are.
    if (nResult != -1) {
        ForceFullRebuild();
        AdjustLayout();
    }
    return nResult;
}

BOOL CZaraGridCtrl::RemoveGroupColumn(int nColumn)
{
    CZaraGridThreadRule::Check(this, __func__);
    // A column that was not grouping leaves nothing to undo: done all the same.
    if (!m_Columns.RemoveGroupColumn(nColumn))
        return TRUE;
    ForceFullRebuild();
    if (GetSafeHwnd() != nullptr) {
        // The rebuild tells the owner, which may close the grid.
        const CZaraAliveCheck alive(this, m_lifeline);
        RebuildRows();
        // The column was removed before the owner was told, so the result is still TRUE;
        // AdjustLayout is skipped because it would run on a destroyed grid.
        if (alive.IsGone())
            return TRUE;
        AdjustLayout();
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Display list

void CZaraGridCtrl::OnSortValueChanged(int nColumn)
{
    // A changed value can move a row or its group only if its column is a key. The rebuild is just
    // marked here, so several changes in a row cost one rebuild.
    if (m_bDisplayList && (m_Columns.IsGroupColumn(nColumn) || m_Columns.GetColumnState(nColumn) != 0))
        m_bNeedFullBuild = TRUE;
}

// Creates the group row and enters it in m_lstGroupRows, but leaves linking it to a parent and
// placing it in m_arrDisplay to the caller. The caption comes from the group's name if the row has
// a group id, otherwise from the row's cell; with neither it is empty.
CZaraGridRow* CZaraGridCtrl::NewGroupRow(CZaraGridRow* pRow, int nLevel, int nColumn)
{
    CString strCaption;
    const int nId = GetRowGroupId(pRow, nColumn);
    if (nId != -1)
        strCaption = GetRowGroupName(nId, nColumn);
    else if (CZaraGridItem* pItem = pRow->GetItem(nColumn))
        strCaption = GetGroupCaption(nColumn, pItem);
    CZaraGridRow* pGroup = CreateCaptionRow(strCaption);
    pGroup->AllowSubItems(TRUE);
    pGroup->m_dwFlags |= CZaraGridRow::RowFlagAutoGroup;
    // Expanded is the starting state; BuildDisplayList overwrites it when an earlier group row
    // held the same row.
    pGroup->m_bExpanded = TRUE;
    pGroup->SetOwnerList(this);
    m_lstGroupRows.AddTail(pGroup);
    return pGroup;
}

namespace grid_sort_impl {

// The group row of a row at a grouping level (its parent is the deepest).
CZaraGridRow* GroupAt(CZaraGridRow* pRow, int nLevel, int nGroups)
{
    // With three levels the direct parent is level 2, so level 0 takes two more steps up. A chain
    // that is too short gives null.
    CZaraGridRow* p = pRow->GetParent();
    for (int k = nGroups - 1; k > nLevel && p != nullptr; k--)
        p = p->GetParent();
    return p;
}

}  // namespace grid_sort_impl

// Rebuilds the whole list: sorts a copy of m_arrRows, then walks it and opens new group rows
// wherever a grouping key changes. Without keys there is no display list, and m_arrRows itself is
// left in its order.
void CZaraGridCtrl::BuildDisplayList()
{
    std::vector<int> keys;
    int nGroups = 0;
    CollectSortKeys(keys, nGroups);
    // AppendToDisplayList places later rows by these saved keys, so they follow the order this
    // list was built with.
    m_arrLastKeys = keys;
    m_nLastGroupKeys = nGroups;
    m_arrDisplay.clear();
    m_arrSorted.clear();
    m_nNumberedRows = 0;
    m_nTopsValid = 0;
    m_bDisplayList = !keys.empty();
    if (!m_bDisplayList) {
        CleanUpGroups(2);
        return;
    }
    // Which spare group row held each row: new group rows keep its state.
    std::unordered_map<const CZaraGridRow*, CZaraGridRow*> mapOldGroup;
    // Only the direct parent of each ordinary row is recorded; the outer group rows are reached
    // from it by climbing.
    for (POSITION pos = m_lstSpareGroupRows.GetHeadPosition(); pos != nullptr;) {
        CZaraGridRow* pGroup = m_lstSpareGroupRows.GetNext(pos);
        for (POSITION posSub = pGroup->m_lstSubItems.GetHeadPosition(); posSub != nullptr;) {
            const CZaraGridRow* pSub = pGroup->m_lstSubItems.GetNext(posSub);
            if (pSub != nullptr && !pSub->IsAutoGroup())
                mapOldGroup[pSub] = pGroup;
        }
    }
    // Without grouping, CompareRows orders sub-rows and group rows by row id, so the ids must be
    // indexes in m_arrRows before the sort starts, not positions from an earlier display list.
    for (size_t i = 0; i < m_arrRows.size(); i++) {
        m_arrRows[i]->m_nIdRow = (int)i;
        m_arrRows[i]->m_bInDisplayOrder = TRUE;
    }
    CZaraSortableArray arrSort;
    // Kept as a lambda because it runs twice: a sort broken off by an exception may leave the
    // array partly rearranged, so it is filled afresh.
    const auto copyRows = [&]() {
        arrSort.SetSize((INT_PTR)m_arrRows.size());
        std::copy(m_arrRows.begin(), m_arrRows.end(), arrSort.GetData());
    };
    copyRows();
    SetSortKeys(keys.data(), (int)keys.size(), nGroups);
    // With sorting off the rows keep the order they were added in. Rows of
    // equal keys keep it too, so that a row added later goes in where a
    // full rebuild would put it (AppendToDisplayList).
    if (m_bSortingEnabled) {
        try {
            zara_grid::StableSort(arrSort.GetData(), (size_t)arrSort.GetSize(), [](CZaraGridRow* a, CZaraGridRow* b) {
                return CompareRowsCallback(&a, &b) < 0;
            });
        } catch (...) {
            // A comparison that fails leaves the rows in the order they were added.
            copyRows();
        }
    }
    m_arrSorted.assign(arrSort.GetData(), arrSort.GetData() + arrSort.GetSize());
    // groupAt[k] is the group row now open at level k. Entries below nSame carry over from the
    // previous row, the others are replaced.
    std::vector<CZaraGridRow*> groupAt((size_t)nGroups, nullptr);
    const CZaraGridRow* pPrev = nullptr;
    for (CZaraGridRow* pRow : m_arrSorted) {
        // Counts the leading levels shared with the previous row. With two levels, (A, x) followed
        // by (A, y) gives 1, so a new row is opened for y alone. Counting stops at the first
        // difference: after (A, x), a row (B, x) gives 0 and gets its own x under B.
        int nSame = 0;
        if (pPrev != nullptr)
            while (nSame < nGroups && CompareGroups(pPrev, pRow, keys[(size_t)nSame]) == 0)
                nSame++;
        const auto itOld = mapOldGroup.find(pRow);
        for (int k = nSame; k < nGroups; k++) {
            CZaraGridRow* pGroup = NewGroupRow(pRow, k, keys[(size_t)k]);
            if (itOld != mapOldGroup.end()) {
                CZaraGridRow* pOld = itOld->second;
                // The recorded group row stands for the deepest level, so level k is nGroups - 1 -
                // k steps up. If the old nesting was shallower, pOld becomes null and the new
                // group row stays expanded.
                for (int up = nGroups - 1; up > k && pOld != nullptr; up--)
                    pOld = pOld->IsAutoGroup() ? pOld->GetParent() : nullptr;
                if (pOld != nullptr && pOld->IsAutoGroup())
                    pGroup->m_bExpanded = pOld->m_bExpanded;
            }
            if (k > 0) {
                pGroup->m_pParent = groupAt[(size_t)k - 1];
                groupAt[(size_t)k - 1]->m_lstSubItems.AddTail(pGroup);
            }
            groupAt[(size_t)k] = pGroup;
            m_arrDisplay.push_back(pGroup);
        }
        if (nGroups > 0) {
            pRow->m_pParent = groupAt[(size_t)nGroups - 1];
            groupAt[(size_t)nGroups - 1]->m_lstSubItems.AddTail(pRow);
        }
        m_arrDisplay.push_back(pRow);
        pPrev = pRow;
    }
    // The keys point into the local vector, so they are cleared before it is destroyed.
    SetSortKeys(nullptr, 0, 0);
    // Comes last because mapOldGroup refers to the spare group rows until the loop above ends.
    CleanUpGroups(2);
}

// Puts the rows added since the last build into the existing list. FALSE means that a full build
// is needed, and is returned before anything has been changed.
BOOL CZaraGridCtrl::AppendToDisplayList()
{
    const size_t nOld = m_arrSorted.size();
    const size_t nNew = m_arrRows.size();
    // Each new row costs a search and moves the rows behind its place: rows
    // added in batches go in at their places unless they are about as many
    // as those there or would move too many; then sorting all is cheaper.
    const size_t nAdded = nNew - nOld;
    // Up to 64 new rows are accepted whatever the list size. 100 rows added to 50 are refused, and
    // so are 100 added to 200000, as 20000000 exceeds 16777216. The nNew < nOld test must come
    // first, because nAdded wraps round in that case.
    if (nNew < nOld || (nAdded > 64 && (nAdded > nOld || nAdded * nOld > (size_t(1) << 24))))
        return FALSE;
    // Such rows are ordered by row id instead of by value, so a search by key could not find the
    // right place among them.
    if (m_Columns.GetGroupColumnCount() == 0)
        for (const CZaraGridRow* pRow : m_arrSorted)
            if (pRow->GetParent() != nullptr || pRow->IsGroup())
                return FALSE;
    for (size_t i = nOld; i < nNew; i++)
        if (m_arrRows[i]->GetParent() != nullptr || m_arrRows[i]->IsGroup())
            return FALSE;
    if (nNew == nOld)
        return TRUE;
    const std::vector<int> keys = m_arrLastKeys;
    const int nGroups = m_nLastGroupKeys;
    SetSortKeys(keys.data(), (int)keys.size(), nGroups);
    const auto sameLevels = [&](const CZaraGridRow* a, const CZaraGridRow* b) {
        int n = 0;
        while (n < nGroups && CompareGroups(a, b, keys[(size_t)n]) == 0)
            n++;
        return n;
    };
    size_t nFirstChanged = m_arrDisplay.size();
    for (size_t i = nOld; i < nNew; i++) {
        CZaraGridRow* pRow = m_arrRows[i];
        // Behind its last equal key: the sort stays stable. With sorting off
        // the list is in the order rows came in, and a new row goes last.
        const auto it = !m_bSortingEnabled
                            ? m_arrSorted.end()
                            : std::upper_bound(m_arrSorted.begin(), m_arrSorted.end(), pRow,
                                               [this](const CZaraGridRow* a, const CZaraGridRow* b) {
                                                   return CompareBySortKeys(a, b) < 0;
                                               });
        // The neighbours are read before any insertion, while the iterator is still valid. Either
        // may be null, at the start or the end of the list.
        CZaraGridRow* pPrev = it != m_arrSorted.begin() ? *(it - 1) : nullptr;
        CZaraGridRow* pNext = it != m_arrSorted.end() ? *it : nullptr;
        const int nPrev = pPrev != nullptr ? sameLevels(pPrev, pRow) : 0;
        const int nNext = pNext != nullptr ? sameLevels(pNext, pRow) : 0;
        const int nSame = std::max(nPrev, nNext);
        // Where it goes: before the next row's group that it does not share.
        size_t nPos = m_arrDisplay.size();
        if (pNext != nullptr) {
            // With two levels, a row (A, y) between (A, x) and (B, z) shares no level with the
            // next row, so it goes before the group row of B. If all levels are shared, it goes
            // directly before the next row. The m_nIdRow read here must be the index in
            // m_arrDisplay.
            const CZaraGridRow* pAt = nNext == nGroups ? pNext : grid_sort_impl::GroupAt(pNext, nNext, nGroups);
            nPos = (size_t)pAt->m_nIdRow;
        }
        CZaraGridRow* pNeighbour = nPrev >= nNext ? pPrev : pNext;
        CZaraGridRow* pParent = nullptr;
        // The parent is the deepest group row shared with the closer neighbour. With nSame 0 there
        // is none, and the first inserted row stands at the top level.
        if (nGroups > 0 && nSame > 0)
            pParent = nSame == nGroups ? pNeighbour->GetParent()
                                       : grid_sort_impl::GroupAt(pNeighbour, nSame - 1, nGroups);
        std::vector<CZaraGridRow*> inserted;
        // Missing levels are created from the outside in, so each group row precedes its content.
        // With two levels and nothing shared, this gives the outer group, the inner group and the
        // row.
        for (int k = nSame; k < nGroups; k++)
            inserted.push_back(NewGroupRow(pRow, k, keys[(size_t)k]));
        inserted.push_back(pRow);
        // Each joins its parent: the first before the next row's branch
        // when that shares the parent, the deeper ones under the new ones.
        for (size_t n = 0; n < inserted.size(); n++) {
            CZaraGridRow* pChild = inserted[n];
            CZaraGridRow* pOwner = n == 0 ? pParent : inserted[n - 1];
            if (pOwner == nullptr)
                continue;
            pChild->m_pParent = pOwner;
            POSITION posBefore = nullptr;
            // nSame is the larger of the two counts, so this holds when the next row shares the
            // parent too. Otherwise the next row lies outside the parent and the new child goes at
            // its end.
            if (n == 0 && pNext != nullptr && nNext >= nSame) {
                CZaraGridRow* pBranch = nSame == nGroups ? pNext : grid_sort_impl::GroupAt(pNext, nSame, nGroups);
                posBefore = pOwner->m_lstSubItems.Find(pBranch);
            }
            if (posBefore != nullptr)
                pOwner->m_lstSubItems.InsertBefore(posBefore, pChild);
            else
                pOwner->m_lstSubItems.AddTail(pChild);
        }
        // A group row the filter hid for want of a shown row may show again.
        if (pParent != nullptr)
            NoteFilteredValueChanged(pParent);
        m_arrSorted.insert(it, pRow);
        pRow->m_bInDisplayOrder = TRUE;
        m_arrDisplay.insert(m_arrDisplay.begin() + (ptrdiff_t)nPos, inserted.begin(), inserted.end());
        // Renumbering is done for each new row, not once at the end, because the next round reads
        // m_nIdRow to find its position.
        for (size_t j = nPos; j < m_arrDisplay.size(); j++)
            m_arrDisplay[j]->m_nIdRow = (int)j;
        nFirstChanged = std::min(nFirstChanged, nPos);
    }
    SetSortKeys(nullptr, 0, 0);
    m_nNumberedRows = m_arrDisplay.size();
    // Rows before the first insertion have not moved, so what was valid for them stays valid;
    // everything from there on must be worked out again.
    m_nTopsValid = std::min(m_nTopsValid, nFirstChanged);
    return TRUE;
}
