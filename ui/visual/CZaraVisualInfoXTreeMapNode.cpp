/*
 * Stores and restores a tree-map leaf, adding its value and label to the type name kept by the
 * base.
 */
#include "CZaraVisualInfoXTreeMapNode.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XTreeMapNode::s_szTypeName = L"TreeMapNode";

BOOL CZaraVisualInfo::XTreeMapNode::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadDouble(kValue, m_dblValue);
    tm.ReadXmlString(kLabel, m_strLabel);
    return XTreeMapData::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XTreeMapNode::WriteToTag(CString& strTag) const
{
    // The base writes the type name, without which CreateFromTag would make no record from this
    // text.
    XTreeMapData::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kValue, m_dblValue, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kLabel, m_strLabel));
}
