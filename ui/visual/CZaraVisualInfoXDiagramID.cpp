/*
 * Carries an item's number and connector flag to and from tag text.
 */
#include "CZaraVisualInfoXDiagramID.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

BOOL CZaraVisualInfo::XDiagramID::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadInt(kValue, m_nID);
    tm.ReadBool(kConnector, m_bIsConnector);
    return TRUE;
}

void CZaraVisualInfo::XDiagramID::WriteToTag(CString& strTag) const
{
    // The default is -1, so number 0 is written like any other; a plain item numbered 5 gives one
    // tag, the value.
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kValue, m_nID, -1));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kConnector, m_bIsConnector, FALSE));
}
