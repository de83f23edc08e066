/*
 * Carries the arrow at a connector's end to and from tag text, leaving out numbers that equal
 * their defaults.
 */
#include "CZaraVisualInfoXDiagramArrow.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

BOOL CZaraVisualInfo::XDiagramArrow::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    m_nType = zara::visualinfo::ReadClampedInt(tm, kArrowType, 0, 0, 8);
    tm.ReadDouble(kLength, m_dblLength);
    tm.ReadDouble(kWidth, m_dblWidth);
    tm.ReadBrush(kFillBrush, m_brFill);
    tm.ReadBrush(kFillOutline, m_brOutline);
    return TRUE;
}

void CZaraVisualInfo::XDiagramArrow::WriteToTag(CString& strTag) const
{
    // The defaults 0, 11 and 3 repeat the constructor's, and the two must change together: of
    // length 11 and width 5 only the width is written, and a reader gets the 11 from the
    // constructor.
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kArrowType, m_nType, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kLength, m_dblLength, 11.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kWidth, m_dblWidth, 3.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBrush(kFillBrush, m_brFill));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBrush(kFillOutline, m_brOutline));
}
