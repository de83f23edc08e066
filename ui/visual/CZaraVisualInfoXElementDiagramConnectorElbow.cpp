#include "CZaraVisualInfoXElementDiagramConnectorElbow.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementDiagramConnectorElbow::s_szTypeName = L"DiagramConnectorElbow";

BOOL CZaraVisualInfo::XElementDiagramConnectorElbow::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // Custom properties are the application's text: taken out first, so that
    // none of their tags is read as this record's own.
    tm.ExcludeTag(zara::vitags::kCustomProps, m_strCustomProps);
    m_nOrientation = zara::visualinfo::ReadClampedInt(tm, kOrientation, 0, 0, 2);
    CPoint pt(0, 0);
    tm.ReadPoint(kResizeHandle, pt);
    m_ptResizeHandle = CZaraPoint(pt.x, pt.y, 0.0);
    return XDiagramElementConnector::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementDiagramConnectorElbow::WriteToTag(CString& strTag) const
{
    XDiagramElementConnector::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kOrientation, m_nOrientation, 0));
    // Written as integers with the fractions dropped.
    const CPoint pt(static_cast<int>(m_ptResizeHandle.x), static_cast<int>(m_ptResizeHandle.y));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WritePoint(kResizeHandle, pt, CPoint(0, 0)));
}
