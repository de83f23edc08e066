/*
 * Adds the scale ID and two brushes to what XData stores. Reading takes these first and passes the
 * remaining text to XData; writing lets XData go first, so a derived pointer's own tags follow
 * both.
 */
#include "CZaraVisualInfoXGaugeData.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

BOOL CZaraVisualInfo::XGaugeData::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadInt(kScaleID, m_nScaleID);
    tm.ReadBrush(kFillBrush, m_brFill);
    tm.ReadBrush(kFillOutline, m_brOutline);
    return XData::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XGaugeData::WriteToTag(CString& strTag) const
{
    XData::WriteToTag(strTag);
    zara::visualinfo::WriteScaleID(strTag, kScaleID, m_nScaleID);
    zara::visualinfo::WriteForcedBrush(strTag, kFillBrush, m_brFill);
    zara::visualinfo::WriteForcedBrush(strTag, kFillOutline, m_brOutline);
}
