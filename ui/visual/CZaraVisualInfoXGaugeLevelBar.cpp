/*
 * Turns one level bar of a gauge into tag text and back. The numbers and the style start at 0 in
 * the constructor and 0 is also the default passed when writing, so a value that was left out
 * comes back as 0 in a new object.
 */
#include "CZaraVisualInfoXGaugeLevelBar.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;
using zara::visualinfo::WriteForcedBrush;

BOOL CZaraVisualInfo::XGaugeLevelBar::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadInt(kScaleID, m_nScaleID);
    tm.ReadDouble(kLevelValue, m_dblValue);
    tm.ReadDouble(kWidth, m_dblWidth);
    tm.ReadDouble(kOffsetFrame, m_dblOffsetFromFrame);
    // The style is limited to 0..2 on reading, so a code from outside that range does not reach
    // the field; WriteToTag writes the field as it stands.
    m_nStyle = zara::visualinfo::ReadClampedInt(tm, kStyle, 0, 0, 2);
    tm.ReadBrush(kFillBrush, m_brFill);
    tm.ReadBrush(kFillOutline, m_brOutline);
    tm.ReadBrush(kValueBrush, m_brValue);
    return TRUE;
}

void CZaraVisualInfo::XGaugeLevelBar::WriteToTag(CString& strTag) const
{
    zara::visualinfo::WriteScaleID(strTag, kScaleID, m_nScaleID);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kLevelValue, m_dblValue, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kWidth, m_dblWidth, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kOffsetFrame, m_dblOffsetFromFrame, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kStyle, m_nStyle, 0));
    WriteForcedBrush(strTag, kFillBrush, m_brFill);
    WriteForcedBrush(strTag, kFillOutline, m_brOutline);
    WriteForcedBrush(strTag, kValueBrush, m_brValue);
}
