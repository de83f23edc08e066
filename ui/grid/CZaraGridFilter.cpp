/*
 * Owns one heap record per filtered column and tests a row's displayed text against it. Callers
 * get plain pointers into the map, which stay valid only until the records are removed.
 */
#include "CZaraGridFilter.h"

#include "CZaraGridItem.h"
#include "CZaraGridRow.h"

IMPLEMENT_DYNAMIC(CZaraGridFilter, CObject)

CZaraGridFilter::~CZaraGridFilter() { RemoveAll(); }

void CZaraGridFilter::RemoveAll()
{
    POSITION pos = m_mapColumns.GetStartPosition();
    while (pos != nullptr) {
        int nColumn = 0;
        DARO_FILTER_COLUMN_INFO* pInfo = nullptr;
        // The position moves on before the record is deleted; the map still holds dangling
        // pointers until it is emptied below.
        m_mapColumns.GetNextAssoc(pos, nColumn, pInfo);
        delete pInfo;
    }
    m_mapColumns.RemoveAll();
}

DARO_FILTER_COLUMN_INFO* CZaraGridFilter::LookupColumnInfo(int nColumn) const
{
    DARO_FILTER_COLUMN_INFO* pInfo = nullptr;
    return m_mapColumns.Lookup(nColumn, pInfo) ? pInfo : nullptr;
}

DARO_FILTER_COLUMN_INFO* CZaraGridFilter::GetColumnInfo(int nColumn)
{
    if (DARO_FILTER_COLUMN_INFO* pInfo = LookupColumnInfo(nColumn))
        return pInfo;
    // In one-column mode, asking for a new column deletes the other records, so pointers obtained
    // earlier must not be used afterwards.
    if (m_bOneColumn)
        RemoveAll();
    auto* pInfo = new DARO_FILTER_COLUMN_INFO;
    pInfo->nColumn = nColumn;
    m_mapColumns.SetAt(nColumn, pInfo);
    return pInfo;
}

BOOL CZaraGridFilter::IsRowFilteredOut(CZaraGridRow* pRow, const DARO_FILTER_COLUMN_INFO* pInfo)
{
    if (pRow == nullptr || pInfo == nullptr || pRow->IsGroup() || pInfo->bAll)
        return FALSE;
    CZaraGridItem* pItem = pRow->GetItem(pInfo->nColumn);
    if (pItem == nullptr)
        return FALSE;
    return pInfo->lstValues.Find(pItem->GetDisplayText()) == nullptr;
}
