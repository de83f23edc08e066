/*
 * Builds data records from tag text and handles the value that they share. CreateFromTag reads the
 * data name, has CreateFromName make the matching kind, and then lets that record fill itself from
 * the same text. A new kind has to be added to CreateFromName, or its saved text yields NULL.
 */
#include "CZaraVisualInfoXData.h"

#include "CZaraTagManager.h"
#include "CZaraVisualInfoXCircularPointer.h"
#include "CZaraVisualInfoXDiagramTextData.h"
#include "CZaraVisualInfoXKnobPointer.h"
#include "CZaraVisualInfoXLinearPointer.h"
#include "ZaraVisualInfoTags.h"

BOOL CZaraVisualInfo::XData::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadDouble(zara::vitags::kDataValue, m_dblValue);
    return TRUE;
}

void CZaraVisualInfo::XData::WriteToTag(CString& strTag) const
{
    // CreateFromTag needs this name to choose the kind when the text is loaded again.
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTag(zara::vitags::kDataName, m_strDataName));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(zara::vitags::kDataValue, m_dblValue, 0.0));
}

CZaraVisualInfo::XData* CZaraVisualInfo::XData::CreateFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    CString strName;
    if (!tm.ReadString(zara::vitags::kDataName, strName) || strName.IsEmpty())
        return NULL;
    XData* pData = CreateFromName(strName);
    // The call is virtual, so the record reads its own tags as well; its result does not decide
    // whether the record is returned.
    if (pData != NULL)
        pData->ReadFromTag(strTag);
    return pData;
}

CZaraVisualInfo::XData* CZaraVisualInfo::XData::CreateFromName(const CString& strDataName)
{
    if (strDataName == CZaraVisualInfo::XCircularPointer::s_szDataName)
        return new CZaraVisualInfo::XCircularPointer;
    if (strDataName == CZaraVisualInfo::XKnobPointer::s_szDataName)
        return new CZaraVisualInfo::XKnobPointer;
    if (strDataName == CZaraVisualInfo::XLinearPointer::s_szDataName)
        return new CZaraVisualInfo::XLinearPointer;
    if (strDataName == CZaraVisualInfo::XDiagramTextData::s_szDataName)
        return new CZaraVisualInfo::XDiagramTextData;
    return NULL;
}
