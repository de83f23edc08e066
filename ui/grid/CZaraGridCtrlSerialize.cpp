// The grid's part of the data exchange: reading rows and cells written by
// the serialize manager.
#include "CZaraGridCtrl.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "CZaraGridSerializeManager.h"
#include "ZaraArchiveObjects.h"

BOOL CZaraGridCtrl::CreateSerializeManager()
{
    if (m_pSerializeManager == nullptr)
        m_pSerializeManager = new CZaraGridSerializeManager(this);
    return m_pSerializeManager != nullptr;
}

CZaraGridRow* CZaraGridCtrl::ReadRow(CArchive& ar, int nRow)
{
    // The archive refuses a class that is not a grid row; a reference back
    // to a row or cell read before is refused too (each has one owner).
    CZaraGridRow* pRow = static_cast<CZaraGridRow*>(zara::ReadOwnedObject(ar, RUNTIME_CLASS(CZaraGridRow)));
    if (pRow == nullptr)
        return nullptr;
    if (pRow->GetLinesNumber() > CZaraGridRow::kMaxLines) {
        delete pRow;
        return nullptr;
    }
    pRow->m_nIdRow = nRow;
    return pRow;
}

CZaraGridItem* CZaraGridCtrl::ReadItem(CArchive& ar, int nRow, int nColumn)
{
    CZaraGridItem* pItem = static_cast<CZaraGridItem*>(zara::ReadOwnedObject(ar, RUNTIME_CLASS(CZaraGridItem)));
    if (pItem == nullptr)
        return nullptr;
    if (!pItem->ValidateLoaded(nRow, nColumn)) {
        delete pItem;
        return nullptr;
    }
    pItem->SetTextDirty();
    return pItem;
}

BOOL CZaraGridCtrl::ReplaceItemFromArchive(CArchive& ar, CZaraGridRow* pRow, int nColumn, BOOL bCheckOnly)
{
    if (pRow == nullptr)
        return FALSE;
    CZaraGridItem* pItem = ReadItem(ar, pRow->GetRowId(), nColumn);
    if (pItem == nullptr)
        return FALSE;
    const BOOL bCanReplace = pRow->CanReplaceItem(nColumn, pItem);
    if (bCheckOnly || !bCanReplace) {
        delete pItem;
        return bCanReplace;
    }
    if (!pRow->ReplaceItem(nColumn, pItem, FALSE, TRUE)) {
        delete pItem;
        return FALSE;
    }
    // The paste sets the selection anew; until then no cell is current.
    m_pSelItem = m_pLastSelItem = nullptr;
    // The owner's notice may close the grid or take the row.
    if (!pItem->SetItemChanged())
        return FALSE;
    InvalidateRect(pItem->GetRect());
    return TRUE;
}

BOOL CZaraGridCtrl::AddItemFromArchive(CArchive& ar, CZaraGridRow* pRow, int nColumn, BOOL /*bCheckOnly*/)
{
    if (pRow == nullptr)
        return FALSE;
    CZaraGridItem* pItem = ReadItem(ar, pRow->GetRowId(), nColumn);
    if (pItem == nullptr)
        return FALSE;
    if (nColumn != pRow->GetItemCount()) {
        delete pItem;
        return FALSE;
    }
    pRow->AddItem(pItem);
    return TRUE;
}
