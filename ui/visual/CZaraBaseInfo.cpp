/*
 * Turns records into tag text and back. To read a record of unknown type, the name tag is taken
 * first, the factory makes an object for that name, and the object then reads the same whole text
 * itself.
 */
#include "CZaraBaseInfo.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoTags.h"

void CZaraBaseInfo::XBase::WriteToTag(CString& strTag) const
{
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTag(zara::vitags::kElementName, m_strElementName));
}

CZaraBaseInfo::XBase* CZaraBaseInfo::XBase::CreateFromTag(const CString& strTag, PFNCREATE pfnCreate)
{
    if (pfnCreate == NULL)
        return NULL;
    CZaraTagManager tm(strTag);
    CString strName;
    if (!tm.ReadString(zara::vitags::kElementName, strName) || strName.IsEmpty())
        return NULL;
    XBase* pRecord = pfnCreate(strName);
    if (pRecord != NULL)
        pRecord->ReadFromTag(strTag);
    return pRecord;
}

BOOL CZaraBaseInfo::XID::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // Both reads run before their results are joined; joining the calls themselves with || would
    // skip the number whenever a name was found.
    const BOOL bName = tm.ReadString(zara::vitags::kName, m_strName);
    const BOOL bValue = tm.ReadUInt(zara::vitags::kValue, m_nValue);
    return bName || bValue;
}

void CZaraBaseInfo::XID::WriteToTag(CString& strTag) const
{
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTag(zara::vitags::kName, m_strName));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteUInt(zara::vitags::kValue, m_nValue, 0));
}
