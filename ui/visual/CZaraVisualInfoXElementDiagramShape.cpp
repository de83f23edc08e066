#include "CZaraVisualInfoXElementDiagramShape.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

const LPCWSTR CZaraVisualInfo::XElementDiagramShape::s_szTypeName = L"DiagramShape";

BOOL CZaraVisualInfo::XElementDiagramShape::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    m_nShapeType = zara::visualinfo::ReadClampedInt(tm, zara::vitags::kShapeType, 0, 0, 9);
    return XDiagramElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementDiagramShape::WriteToTag(CString& strTag) const
{
    XDiagramElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(zara::vitags::kShapeType, m_nShapeType, 0));
}
