#include "CZaraGridColumnsInfo.h"

CZaraGridColumnsInfo::CZaraGridColumnsInfo() : m_bAutoSize(FALSE), m_pWndList(nullptr) {}

CZaraGridColumnsInfo::~CZaraGridColumnsInfo() { DeleteAllColumns(); }

int CZaraGridColumnsInfo::InsertColumn(int nPos, LPCTSTR lpszColumn, int nWidth, int iImage,
                                       BOOL bHideNameWithImage)
{
    if (nPos < 0 || nPos > m_arrColumns.GetSize())
        return -1;
    CZaraGridColumnsItem* pColumn =
        new CZaraGridColumnsItem(lpszColumn != nullptr ? lpszColumn : L"", nWidth, iImage, bHideNameWithImage);
    if (nPos == m_arrColumns.GetSize())
        m_arrColumns.Add(pColumn);
    else
        m_arrColumns.InsertAt(nPos, pColumn);
    return nPos;
}

void CZaraGridColumnsInfo::DeleteAllColumns()
{
    for (INT_PTR i = m_arrColumns.GetSize() - 1; i >= 0; i--)
        delete m_arrColumns[i];
    m_arrColumns.RemoveAll();
}

int CZaraGridColumnsInfo::GetColumnCount(BOOL bVisibleOnly) const
{
    if (!bVisibleOnly)
        return (int)m_arrColumns.GetSize();
    int n = 0;
    for (INT_PTR i = 0; i < m_arrColumns.GetSize(); i++)
        if (m_arrColumns[i]->m_bVisible)
            n++;
    return n;
}

CString CZaraGridColumnsInfo::GetColumnName(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr ? p->m_strName : CString();
}

int CZaraGridColumnsInfo::GetColumnWidth(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr && p->m_bVisible ? p->m_nDefaultSize : 0;
}

BOOL CZaraGridColumnsInfo::SetColumnWidth(int nColumn, int nWidth)
{
    CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr)
        return FALSE;
    p->m_nDefaultSize = nWidth;
    return TRUE;
}

int CZaraGridColumnsInfo::GetColumnAlign(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr ? p->m_nAlign : 0;
}

BOOL CZaraGridColumnsInfo::SetColumnAlign(int nColumn, int nAlign)
{
    CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr)
        return FALSE;
    p->m_nAlign = nAlign;
    return TRUE;
}

BOOL CZaraGridColumnsInfo::IsColumnVisible(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr ? p->m_bVisible : FALSE;
}

BOOL CZaraGridColumnsInfo::SetColumnVisible(int nColumn, BOOL bVisible)
{
    CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr)
        return FALSE;
    p->m_bVisible = bVisible;
    return TRUE;
}

BOOL CZaraGridColumnsInfo::IsColumnLocked(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr ? p->m_bLocked : TRUE;
}

BOOL CZaraGridColumnsInfo::SetColumnLocked(int nColumn, BOOL bLock)
{
    CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr)
        return FALSE;
    p->m_bLocked = bLock;
    return TRUE;
}

int CZaraGridColumnsInfo::GetColumnImage(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr ? p->m_iImage : -1;
}
