#include "CZaraVisualInfoXElementDiagramConnectorShelf.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoTags.h"

const LPCWSTR CZaraVisualInfo::XElementDiagramConnectorShelf::s_szTypeName = L"DiagramConnectorShelf";

BOOL CZaraVisualInfo::XElementDiagramConnectorShelf::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // Custom properties are the application's text: taken out first, so that
    // none of their tags is read as this record's own.
    tm.ExcludeTag(zara::vitags::kCustomProps, m_strCustomProps);
    if (tm.ReadDouble(zara::vitags::kOffsetShelf, m_dblOffsetShelf) && m_dblOffsetShelf < 0.0)
        m_dblOffsetShelf = 0.0;
    return XDiagramElementConnector::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementDiagramConnectorShelf::WriteToTag(CString& strTag) const
{
    XDiagramElementConnector::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(zara::vitags::kOffsetShelf, m_dblOffsetShelf, 10.0));
}
