// Find: the common Find dialog's requests walk the cells (and report rows'
// descriptions) from the current cell, select what they find and tell the
// owner.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"

#include "CZaraGridFindDlg.h"
#include "CZaraGridWaitCursor.h"

namespace grid_find_impl {

// Characters that end a word for whole-word matching.
const wchar_t kWordDelimiters[] = L" \t\n,./?<>;:\"'{[}]~`%^&*()-+=!";

// The null check comes first because wcschr also finds the terminator of the delimiter list, so a
// null character would otherwise count as a delimiter. Digits and the underscore are not in the
// list and so belong to a word.
bool IsDelimiter(wchar_t ch) { return ch != L'\0' && wcschr(kWordDelimiters, ch) != nullptr; }

// Upper-cases a copy in place, unit for unit. MatchItemText and FindInDescription pass both sides
// of a comparison through it when case does not matter.
CString Upper(const CString& str)
{
    CString strUpper = str;
    if (!strUpper.IsEmpty())
        ::CharUpperBuffW(strUpper.GetBuffer(), (DWORD)strUpper.GetLength());
    strUpper.ReleaseBuffer();
    return strUpper;
}

}  // namespace grid_find_impl

// These three are static, so all grids share the last search: a dialog opened on one grid starts
// with the text last searched for in another.
CString CZaraGridCtrl::s_strLastFindText;
DWORD CZaraGridCtrl::s_dwLastFindFlags = FR_DOWN;
DWORD CZaraGridCtrl::s_dwLastFindMode = FindInText;

// A grid has at most one find dialog. While one exists, a further call only gives it the focus,
// and bFindOnly has no effect then.
BOOL CZaraGridCtrl::OpenFindDialog(BOOL bFindOnly)
{
    if (m_pFindDlg != nullptr) {
        m_pFindDlg->SetFocus();
        return TRUE;
    }
    m_pFindDlg = new CZaraGridFindDlg(this);
    OnPrepareFindText(s_strLastFindText);
    if (!m_pFindDlg->Create(bFindOnly, s_strLastFindText, nullptr, s_dwLastFindFlags, this)) {
        delete m_pFindDlg;  // clears m_pFindDlg
        m_pFindDlg = nullptr;
        return FALSE;
    }
    return TRUE;
}

// The close is posted, not sent, so the dialog still exists and m_pFindDlg is still set when this
// returns.
void CZaraGridCtrl::CloseFindDialog()
{
    if (m_pFindDlg != nullptr && m_pFindDlg->GetSafeHwnd() != nullptr)
        m_pFindDlg->PostMessage(WM_CLOSE);
}

// Cuts the link on both sides without closing or deleting the dialog: it no longer points to this
// grid, and the grid may open another.
void CZaraGridCtrl::DetachFindDialog()
{
    if (m_pFindDlg != nullptr)
        m_pFindDlg->m_pGrid = nullptr;
    m_pFindDlg = nullptr;
}

// Both message parameters are ignored. With a dialog open the request is read from the dialog
// itself; without one, the last search stored in the statics is run again.
LRESULT CZaraGridCtrl::OnFindReplaceMessage(WPARAM, LPARAM)
{
    // A found cell is selected and told to the owner, whose handler may
    // close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    if (m_pFindDlg != nullptr) {
        if (m_pFindDlg->IsTerminating())
            return 0;
        // Stored before the search, so that a later request without a dialog can repeat it.
        s_strLastFindText = m_pFindDlg->GetFindString();
        s_dwLastFindFlags = m_pFindDlg->m_fr.Flags;
        // Descriptions are searched only while the grid has its preview enabled, which is asked
        // anew for each request.
        s_dwLastFindMode = FindInText | (IsPreviewEnabled() ? FindInDescriptions : 0);
        // OnFindResult is called here only for a search that found nothing; a hit is reported
        // through OnItemFound inside FindText.
        if (!FindText(s_strLastFindText, s_dwLastFindFlags, s_dwLastFindMode) && alive.IsAlive())
            OnFindResult(s_strLastFindText);
        if (alive.IsGone())
            return 0;
        // The pointer is tested again because handlers run during the search may have closed the
        // dialog.
        if (m_pFindDlg != nullptr && m_pFindDlg->GetSafeHwnd() != nullptr)
            m_pFindDlg->SetFocus();
        return 0;
    }
    if (!FindText(s_strLastFindText, s_dwLastFindFlags, s_dwLastFindMode) && alive.IsAlive())
        OnFindResult(s_strLastFindText);
    if (alive.IsGone())
        return 0;
    SetFocus();
    return 0;
}

// Splits the dialog's FR_ flags and the grid's own mode bits into separate fields. bMatchAtStart
// is not set here and keeps the value it was constructed with.
void CZaraGridCtrl::InitSearchParams(GridSearchParams& params, DWORD dwFlags, DWORD dwMode)
{
    params.bDown = (dwFlags & FR_DOWN) != 0;
    params.bMatchCase = (dwFlags & FR_MATCHCASE) != 0;
    params.bWholeWord = (dwFlags & FR_WHOLEWORD) != 0;
    params.bWholeCell = (dwMode & FindWholeCell) != 0;
    params.bByColumns = (dwMode & FindByColumns) != 0;
    // Only bits 4 to 7 are kept, so a mode of 0x31 gives a scope of 0x30. A scope flag that
    // FindItem is to see must lie within these bits.
    params.dwScope = dwMode & 0xF0;
}

BOOL CZaraGridCtrl::FindText(LPCTSTR lpszText, DWORD dwFlags, DWORD dwMode)
{
    // Searching would have to ask the owner for every row.
    if (m_bVirtualMode)
        return FALSE;
    GridSearchParams params(lpszText);
    InitSearchParams(params, dwFlags, dwMode);
    if ((dwFlags & (FR_REPLACE | FR_REPLACEALL)) != 0)
        return FALSE;
    CZaraGridWaitCursor wait(this);
    CZaraGridCellID id;
    // The null start cell makes FindItem go on from the current selection.
    if (!FindItem(id, CZaraGridCellID(), params))
        return FALSE;
    OnItemFound(lpszText, id.m_nRow, id.m_nColumn);
    return TRUE;
}

// Takes one step in search order and wraps at the ends of the grid. Columns are stepped by their
// shown position, not their index. With 5 rows and 3 visible columns (R = 4, P = 2), going down by
// rows from row 2, position 2 leads to row 3, position 0, and from row 4, position 2 back to row
// 0, position 0.
CZaraGridCellID CZaraGridCtrl::GetNextSearchCell(const CZaraGridCellID& idStart, BOOL bDown, BOOL bByColumns) const
{
    if (idStart.IsNull())
        return idStart;
    const int r = idStart.m_nRow;
    const int c = idStart.m_nColumn;
    // A column of -1, which stands for a hit in a description, gets position -1. By rows, both
    // directions then leave the row, so the search goes on with the neighbouring one.
    const int p = c >= 0 ? m_Columns.GetColumnPos(c) : -1;
    const int P = m_Columns.GetColumnCount(TRUE) - 1;
    const int R = (int)ShownRows().size() - 1;
    const int nFirst = m_Columns.GetColumnAtPos(0);
    const int nLast = m_Columns.GetColumnAtPos(P);
    if (!bByColumns) {
        if (bDown) {
            if (p < 0 || p >= P)
                return CZaraGridCellID(r < 0 || r >= R ? 0 : r + 1, nFirst);
            return CZaraGridCellID(r, m_Columns.GetColumnAtPos(p + 1));
        }
        if (p < 1 || p > P)
            return CZaraGridCellID(r < 1 || r > R ? R : r - 1, nLast);
        return CZaraGridCellID(r, m_Columns.GetColumnAtPos(p - 1));
    }
    // By columns the row moves first and the column changes only at the end of the rows: with the
    // same 5 by 3 grid, row 4, position 1 leads to row 0, position 2.
    if (bDown) {
        if (r < 0 || r >= R)
            return CZaraGridCellID(0, p < 0 || p >= P ? nFirst : m_Columns.GetColumnAtPos(p + 1));
        return CZaraGridCellID(r + 1, c);
    }
    if (r < 1 || r > R)
        return CZaraGridCellID(R, p < 1 || p > P ? nLast : m_Columns.GetColumnAtPos(p - 1));
    return CZaraGridCellID(r - 1, c);
}

// Finds the next match after idStart. The id is also used as working storage during the walk, so
// it means something to the caller only when TRUE is returned.
BOOL CZaraGridCtrl::FindItem(CZaraGridCellID& id, CZaraGridCellID idStart, const GridSearchParams& params)
{
    if (params.lpszText == nullptr || params.lpszText[0] == L'\0' || m_bVirtualMode)
        return FALSE;
    CZaraGridCellID idCurrent = GetCurSel();
    if (idCurrent.IsNull())
        idCurrent = CZaraGridCellID(0, 0);
    if (idStart.IsNull())
        idStart = idCurrent;
    const std::vector<CZaraGridRow*>& rows = ShownRows();
    // The step is taken before anything is tested, so repeating a search moves on from the cell
    // just found. This step is also the only place that wraps: the loops below run to the end of
    // the grid in their direction and stop.
    CZaraGridCellID idNext = GetNextSearchCell(idStart, params.bDown, params.bByColumns);
    id = idNext;
    if (idNext.m_nRow < 0)
        idNext.m_nRow = id.m_nRow = params.bDown ? 0 : (int)rows.size() - 1;
    if (!IsValidID(idNext))
        return FALSE;

    const int nVisible = m_Columns.GetColumnCount(TRUE);
    if (!params.bByColumns) {
        const int nStep = params.bDown ? 1 : -1;
        BOOL bFirst = TRUE;
        for (int i = idNext.m_nRow; i >= 0 && i < (int)rows.size(); i += nStep) {
            CZaraGridRow* pRow = rows[i];
            if (pRow == nullptr || !pRow->IsVisible())
                continue;
            // Only the first row searched starts in mid-row; later ones start at the first or last
            // visible column, depending on the direction.
            const int nStartColumn =
                bFirst ? idNext.m_nColumn : m_Columns.GetColumnAtPos(params.bDown ? 0 : nVisible - 1);
            bFirst = FALSE;
            if ((params.dwScope & FindInText) != 0) {
                id.m_nRow = i;
                if (FindInRow(pRow, id.m_nColumn, nStartColumn, params) != nullptr)
                    return TRUE;
            }
            // A row's description comes after its cells in both directions, and is tried even for
            // a row without cells, for which FindInRow returns null at once.
            if ((params.dwScope & FindInDescriptions) != 0) {
                int nPos = 0;
                if (FindInDescription(pRow, nPos, 0, params)) {
                    id = CZaraGridCellID(i, -1);
                    return TRUE;
                }
            }
        }
        return FALSE;
    }
    // A walk by columns looks at cell texts only, so without FindInText in the scope there is
    // nothing to search.
    if ((params.dwScope & FindInText) == 0)
        return FALSE;
    const int nFirstPos = m_Columns.GetColumnPos(idNext.m_nColumn);
    BOOL bFirst = TRUE;
    for (int nPos = nFirstPos; params.bDown ? nPos < nVisible : nPos >= 0; nPos += params.bDown ? 1 : -1) {
        const int nColumn = m_Columns.GetColumnAtPos(nPos);
        if (nColumn < 0)
            return FALSE;
        const int nStartRow = bFirst ? idNext.m_nRow : (params.bDown ? 0 : (int)rows.size() - 1);
        bFirst = FALSE;
        id.m_nColumn = nColumn;
        if (FindInColumn(nColumn, id.m_nRow, nStartRow, params) != nullptr)
            return TRUE;
    }
    return FALSE;
}

// Walks the columns in their shown order, starting with nStartColumn itself.
CZaraGridItem* CZaraGridCtrl::FindInRow(CZaraGridRow* pRow, int& nColumn, int nStartColumn,
                                        const GridSearchParams& params)
{
    if (pRow == nullptr || !pRow->HasCells())
        return nullptr;
    const int nVisible = m_Columns.GetColumnCount(TRUE);
    const int nStartPos = m_Columns.GetColumnPos(nStartColumn);
    if (nStartPos < 0)
        return nullptr;
    for (int nPos = nStartPos; params.bDown ? nPos < nVisible : nPos >= 0; nPos += params.bDown ? 1 : -1) {
        const int c = m_Columns.GetColumnAtPos(nPos);
        CZaraGridItem* pItem = pRow->GetItem(c);
        if (pItem == nullptr)
            continue;
        // Written for each cell tried, not just for a match, so the caller must go by the returned
        // item.
        nColumn = c;
        if (MatchItemText(pItem, params))
            return pItem;
    }
    return nullptr;
}

// The counterpart of FindInRow for one column, given by index and not by position. Hidden rows and
// rows without an item here are passed over, and a start row outside the list finds nothing.
CZaraGridItem* CZaraGridCtrl::FindInColumn(int nColumn, int& nRow, int nStartRow, const GridSearchParams& params)
{
    if (nColumn < 0 || nColumn >= m_Columns.GetColumnCount())
        return nullptr;
    const std::vector<CZaraGridRow*>& rows = ShownRows();
    for (int i = nStartRow; i >= 0 && i < (int)rows.size(); i += params.bDown ? 1 : -1) {
        CZaraGridRow* pRow = rows[i];
        if (pRow == nullptr || !pRow->IsVisible())
            continue;
        CZaraGridItem* pItem = pRow->GetItem(nColumn);
        if (pItem == nullptr)
            continue;
        nRow = i;
        if (MatchItemText(pItem, params))
            return pItem;
    }
    return nullptr;
}

BOOL CZaraGridCtrl::MatchItemText(CZaraGridItem* pItem, const GridSearchParams& params)
{
    // An empty text is found nowhere (a whole-word walk would not move on).
    if (pItem == nullptr || params.lpszText == nullptr || params.lpszText[0] == L'\0')
        return FALSE;
    CString strText = pItem->GetDisplayText();
    CString strFind = params.lpszText;
    if (params.bMatchCase && !params.bWholeWord && !params.bWholeCell)
        return strText.Find(strFind) >= 0;
    if (!params.bMatchCase) {
        strText = grid_find_impl::Upper(strText);
        strFind = grid_find_impl::Upper(strFind);
    }
    // Whole cell is decided before whole word, so it wins when both are set.
    if (params.bWholeCell)
        return strText == strFind;
    if (params.bWholeWord && !params.bMatchAtStart) {
        // Each occurrence is tried until one has a delimiter or the text's edge on both sides. For
        // "cat" in "concat cat" the hit at 3 fails because an "n" precedes it; the search resumes
        // at 6 and finds 7, which has a space before it and ends at the text's length of 10.
        for (int i = strText.Find(strFind); i >= 0; i = strText.Find(strFind, i + strFind.GetLength())) {
            const int nEnd = i + strFind.GetLength();
            const bool bBefore = i == 0 || grid_find_impl::IsDelimiter(strText[i - 1]);
            const bool bAfter = nEnd >= strText.GetLength() || grid_find_impl::IsDelimiter(strText[nEnd]);
            if (bBefore && bAfter)
                return TRUE;
        }
        return FALSE;
    }
    return params.bMatchAtStart ? strText.Find(strFind) == 0 : strText.Find(strFind) >= 0;
}

// The text may stand anywhere in the description: the whole-word and whole-cell settings are not
// looked at.
BOOL CZaraGridCtrl::FindInDescription(CZaraGridRow* pRow, int& nPos, int nStart, const GridSearchParams& params)
{
    if (pRow == nullptr || params.lpszText == nullptr)
        return FALSE;
    const CString strDescription = pRow->GetDescription();
    if (params.bMatchCase) {
        const int nFound = strDescription.Find(params.lpszText, nStart);
        if (nFound < 0)
            return FALSE;
        nPos = nFound;
        return TRUE;
    }
    return grid_find_impl::Upper(strDescription).Find(grid_find_impl::Upper(params.lpszText)) >= 0;
}

void CZaraGridCtrl::OnItemFound(LPCTSTR lpszText, int nRow, int nColumn)
{
    // The owner hears of the selection and may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    if (!SetCurSel(CZaraGridCellID(nRow, nColumn), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, TRUE) && alive.IsGone())
        return;
    // The row is read back from the selection, not taken from nRow, so the view follows what was
    // really selected.
    if (CZaraGridRow* pRow = GetCurSelRow())
        EnsureVisible(pRow, FALSE);
    // A hit in a description comes with column -1 and needs no sideways scrolling.
    if (nColumn >= 0)
        EnsureColumnVisible(nColumn);
    CWnd* pOwner = GetNotifyOwner();
    if (pOwner == nullptr)
        return;
    // The record lives on the stack and points to the caller's text, so it must be sent, not
    // posted, and a handler that wants to keep either has to copy it.
    GridNotifyRecord record = {nullptr, nRow, nColumn, (LPARAM)lpszText};
    // This stays the last step: the owner may close the grid while handling it, so no member may
    // be touched afterwards.
    pOwner->SendMessage(ZARA_GRID_FIND_RESULT, (WPARAM)GetDlgCtrlID(), (LPARAM)&record);
}
