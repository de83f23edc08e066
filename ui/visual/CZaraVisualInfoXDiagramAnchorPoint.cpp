/*
 * Carries a connector's anchor point to and from tag text, with the identifier of the attached
 * item as a nested block.
 */
#include "CZaraVisualInfoXDiagramAnchorPoint.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

BOOL CZaraVisualInfo::XDiagramAnchorPoint::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    CString strID;
    // Without this block the identifier keeps its defaults, -1 and not a connector.
    if (tm.ExcludeTag(kObjectID, strID))
        m_idObject.ReadFromTag(strID);
    tm.ReadUInt(kConnectionID, m_nConnectionID);
    tm.ReadPoint(kPoint, m_pt);
    return TRUE;
}

void CZaraVisualInfo::XDiagramAnchorPoint::WriteToTag(CString& strTag) const
{
    CString strID;
    m_idObject.WriteToTag(strID);
    CZaraTagManager::WriteItem(strTag, kObjectID, strID);
    // The defaults 0 and (0, 0) match the constructor, so a tag left out reads back unchanged.
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteUInt(kConnectionID, m_nConnectionID, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WritePoint(kPoint, m_pt, CPoint(0, 0)));
}
