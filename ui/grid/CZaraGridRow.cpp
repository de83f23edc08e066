#include "CZaraGridRow.h"

#include "CZaraGridCtrl.h"
#include "CZaraGridItem.h"

IMPLEMENT_DYNCREATE(CZaraGridRow, CCmdTarget)

CZaraGridRow::CZaraGridRow(int nColumnsNum, DWORD_PTR dwData, int nBlockSize)
    : m_pWndList(nullptr), m_dwData(dwData), m_lstSubItems(nBlockSize)
{
    InitState(FALSE);
}

CZaraGridRow::CZaraGridRow(const CString& strGroupName, DWORD_PTR dwData, int nBlockSize)
    : m_pWndList(nullptr), m_dwData(dwData), m_lstSubItems(nBlockSize)
{
    InitState(TRUE);
}

void CZaraGridRow::InitState(BOOL bGroup)
{
    m_rect.SetRectEmpty();
    m_bGroup = bGroup;
    m_bExpanded = TRUE;
    m_bSelected = FALSE;
    m_nCheck = 0;
    m_bEnabled = TRUE;
    m_bAllowEdit = TRUE;
    m_dwFlags = 0;
    m_pParent = nullptr;
    m_nIdRow = -1;
    m_nLines = 1;
}

CZaraGridRow::~CZaraGridRow()
{
    m_lstSubItems.RemoveAll();
    for (INT_PTR i = m_arrItems.GetSize() - 1; i >= 0; i--)
        delete m_arrItems[i];
    m_arrItems.RemoveAll();
}

CZaraGridItem* CZaraGridRow::GetItem(int nColumn) const
{
    return nColumn >= 0 && nColumn < m_arrItems.GetSize() ? m_arrItems[nColumn] : nullptr;
}

void CZaraGridRow::AddItem(CZaraGridItem* pItem)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (pItem == nullptr)
        return;
    pItem->SetOwnerRow(this);
    const INT_PTR nColumn = m_arrItems.Add(pItem);
    pItem->SetColumnId((int)nColumn);
}

CZaraGridItem* CZaraGridRow::CreateItem(int nRow, int nColumn)
{
    return m_pWndList != nullptr ? m_pWndList->CreateItem(nRow, nColumn) : nullptr;
}

void CZaraGridRow::OnItemChanged(CZaraGridItem* pItem, int nRow, int nColumn)
{
    if (m_pWndList != nullptr)
        m_pWndList->OnItemChanged(pItem, nRow, nColumn);
}

void CZaraGridRow::SetOwnerList(CZaraGridCtrl* pWndList)
{
    if (pWndList == m_pWndList)
        return;
    m_pWndList = pWndList;
    // A row joins the grid on the grid's thread.
    CZaraGridThreadRule::Check(this, __func__);
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
        CZaraGridRow* pSub = m_lstSubItems.GetNext(pos);
        if (pSub != nullptr)
            pSub->SetOwnerList(pWndList);
    }
}

int CZaraGridRow::GetSubItemsCount(BOOL bRecursive) const
{
    if (!bRecursive)
        return (int)m_lstSubItems.GetCount();
    int n = 0;
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
        const CZaraGridRow* pSub = m_lstSubItems.GetNext(pos);
        n += 1 + (pSub != nullptr ? pSub->GetSubItemsCount(TRUE) : 0);
    }
    return n;
}

CZaraGridRow* CZaraGridRow::GetSubItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_lstSubItems.GetCount())
        return nullptr;
    POSITION pos = m_lstSubItems.FindIndex(nIndex);
    return pos != nullptr ? m_lstSubItems.GetAt(pos) : nullptr;
}

int CZaraGridRow::GetHierarchyLevel() const
{
    int nLevel = 0;
    for (const CZaraGridRow* p = m_pParent; p != nullptr; p = p->m_pParent)
        nLevel++;
    return nLevel;
}

BOOL CZaraGridRow::IsParentExpanded() const
{
    for (const CZaraGridRow* p = m_pParent; p != nullptr; p = p->m_pParent)
        if (!p->m_bExpanded)
            return FALSE;
    return TRUE;
}

BOOL CZaraGridRow::IsSelected() const { return m_bSelected; }

BOOL CZaraGridRow::HasCheckBox() const { return m_pWndList != nullptr && m_pWndList->HasCheckBoxes(); }

BOOL CZaraGridRow::SetCheck(int nCheck)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (!HasCheckBox())
        return FALSE;
    m_nCheck = nCheck;
    return TRUE;
}

CString CZaraGridRow::GetName() { return m_bGroup ? CString(L"Group") : CString(); }

CString CZaraGridRow::GetRowText()
{
    if (!HasCells() || m_arrItems.GetSize() == 0)
        return CString(L"There is no items in this row.");
    const wchar_t chSeparator = m_pWndList != nullptr ? m_pWndList->GetTextSeparatorChar() : L',';
    CString str;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        if (i > 0) {
            str += chSeparator;
            str += L' ';
        }
        if (m_arrItems[i] != nullptr)
            str += m_arrItems[i]->GetDisplayText();
    }
    return str;
}

void CZaraGridRow::Repos(int x, int y, int nWidth, int nHeight)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_rect.SetRect(x, y, x + nWidth, y + nHeight);
    int xCell = x;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        CZaraGridItem* pItem = m_arrItems[i];
        const int cx = m_pWndList != nullptr ? m_pWndList->GetColumnsInfo().GetColumnWidth((int)i) : 0;
        if (pItem != nullptr)
            pItem->SetRect(cx > 0 ? CRect(xCell, y, xCell + cx, y + nHeight) : CRect());
        xCell += cx;
    }
}

void CZaraGridRow::ClearRect()
{
    CZaraGridThreadRule::Check(this, __func__);
    m_rect.SetRectEmpty();
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        if (m_arrItems[i] != nullptr)
            m_arrItems[i]->SetRect(CRect());
}
