/*
 * Writes the type name of a tree-map record and uses that name to build the right class again.
 * CreateFromTag finds the name, CreateFromName makes the object, and the virtual reader fills it.
 */
#include "CZaraVisualInfoXTreeMapData.h"

#include "CZaraTagManager.h"
#include "CZaraVisualInfoXTreeMapGroup.h"
#include "CZaraVisualInfoXTreeMapNode.h"
#include "ZaraVisualInfoTags.h"

void CZaraVisualInfo::XTreeMapData::WriteToTag(CString& strTag) const
{
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTag(zara::vitags::kName, m_strName));
}

CZaraVisualInfo::XTreeMapData* CZaraVisualInfo::XTreeMapData::CreateFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    CString strName;
    if (!tm.ReadString(zara::vitags::kName, strName) || strName.IsEmpty())
        return nullptr;
    XTreeMapData* pData = CreateFromName(strName);
    // The whole text goes on, and the reader's result is not looked at: once the name is known,
    // the record is returned.
    if (pData != nullptr)
        pData->ReadFromTag(strTag);
    return pData;
}

CZaraVisualInfo::XTreeMapData* CZaraVisualInfo::XTreeMapData::CreateFromName(const CString& strName)
{
    if (strName == CZaraVisualInfo::XTreeMapNode::s_szTypeName)
        return new CZaraVisualInfo::XTreeMapNode;
    if (strName == CZaraVisualInfo::XTreeMapGroup::s_szTypeName)
        return new CZaraVisualInfo::XTreeMapGroup;
    return nullptr;
}
