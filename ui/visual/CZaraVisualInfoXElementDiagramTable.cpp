#include "CZaraVisualInfoXElementDiagramTable.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementDiagramTable::s_szTypeName = L"DiagramTable";

BOOL CZaraVisualInfo::XElementDiagramTable::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // Custom properties are the application's text: taken out first, so that
    // none of their tags is read as this record's own.
    tm.ExcludeTag(zara::vitags::kCustomProps, m_strCustomProps);
    tm.ReadBool(kCaption, m_bCaption);
    tm.ReadBrush(kCaptionBrush, m_brCaption);
    // A later caption item overwrites the values of an earlier one.
    while (zara::visualinfo::ReadChild(tm, kDataCaption, m_DataCaption)) {
    }
    return XElementDiagramShape::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementDiagramTable::WriteToTag(CString& strTag) const
{
    XElementDiagramShape::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kCaption, m_bCaption, FALSE));
    zara::visualinfo::WriteForcedBrush(strTag, kCaptionBrush, m_brCaption);
    zara::visualinfo::WriteChild(strTag, kDataCaption, m_DataCaption);
}
