/*
 * Keeps the choice made in a value list in one column's filter record: either the all flag or a
 * list of checked texts. Each write tells the grid, if there is one, that its filter changed.
 * Without a record, writes do nothing and the column counts as fully selected.
 */
#include "CZaraGridFilterPopupMenu.h"

#include "CZaraGridCtrl.h"
#include "CZaraGridFilter.h"

IMPLEMENT_DYNAMIC(CZaraGridFilterPopupMenu, CZaraBaseFilterPopupMenu)

CZaraGridFilterPopupMenu::CZaraGridFilterPopupMenu(UINT nCommand, const CStringList& lstValues,
                                                   DARO_FILTER_COLUMN_INFO* pInfo, CZaraGridCtrl* pGrid)
    : CZaraBaseFilterPopupMenu(nCommand, lstValues), m_pInfo(pInfo), m_pGrid(pGrid)
{
}

BOOL CZaraGridFilterPopupMenu::IsAllSelected() const { return m_pInfo == nullptr || m_pInfo->bAll; }

void CZaraGridFilterPopupMenu::SetAllSelected(BOOL bAll)
{
    if (m_pInfo == nullptr)
        return;
    m_pInfo->bAll = bAll;
    // The list is emptied for FALSE as well, so SetAllSelected(FALSE) has to come before the
    // AddCheckedValue calls that fill it.
    m_pInfo->lstValues.RemoveAll();
    // The command may go to an owner that only lays the grid out.
    if (m_pGrid != nullptr)
        m_pGrid->NoteFilterChanged();
}

BOOL CZaraGridFilterPopupMenu::IsValueChecked(const CString& strValue) const
{
    return m_pInfo != nullptr && m_pInfo->lstValues.Find(strValue) != nullptr;
}

void CZaraGridFilterPopupMenu::AddCheckedValue(const CString& strValue)
{
    if (m_pInfo == nullptr)
        return;
    // The text is appended without a search for duplicates, and bAll stays as it is.
    m_pInfo->lstValues.AddTail(strValue);
    if (m_pGrid != nullptr)
        m_pGrid->NoteFilterChanged();
}

void CZaraGridFilterPopupMenu::SendCommand(CWnd* pTarget, UINT nCommand)
{
    if (nCommand == 102 && m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr)
        pTarget = m_pGrid;
    CZaraBaseFilterPopupMenu::SendCommand(pTarget, nCommand);
}
