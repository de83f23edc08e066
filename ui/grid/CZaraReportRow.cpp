#include "CZaraReportRow.h"

IMPLEMENT_DYNCREATE(CZaraReportRow, CZaraGridRow)

CZaraReportRow::CZaraReportRow() : CZaraGridRow(0, 0, 10), m_nDescriptionHeight(-1) {}

CZaraReportRow::CZaraReportRow(const CString& strGroupName, DWORD_PTR dwData)
    : CZaraGridRow(strGroupName, dwData, 10), m_strName(strGroupName), m_nDescriptionHeight(-1)
{
}

CZaraReportRow::~CZaraReportRow() {}

void CZaraReportRow::SetDescription(const CString& strDescription)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_strDescription = strDescription;
    m_nDescriptionHeight = -1;
}

int CZaraReportRow::GetHierarchyLevel() const
{
    const int nLevel = CZaraGridRow::GetHierarchyLevel();
    return !IsGroup() && nLevel > 0 ? nLevel - 1 : nLevel;
}
