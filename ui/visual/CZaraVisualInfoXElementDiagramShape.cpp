#include "CZaraVisualInfoXElementDiagramShape.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

const LPCWSTR CZaraVisualInfo::XElementDiagramShape::s_szTypeName = L"DiagramShape";

BOOL CZaraVisualInfo::XElementDiagramShape::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // Custom properties are the application's text: taken out first, so that
    // none of their tags is read as this record's own.
    tm.ExcludeTag(zara::vitags::kCustomProps, m_strCustomProps);
    m_nShapeType = zara::visualinfo::ReadClampedInt(tm, zara::vitags::kShapeType, 0, 0, 9);
    return XDiagramElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementDiagramShape::WriteToTag(CString& strTag) const
{
    XDiagramElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(zara::vitags::kShapeType, m_nShapeType, 0));
}
