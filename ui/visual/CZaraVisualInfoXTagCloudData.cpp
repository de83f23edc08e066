/*
 * Stores and restores one word of a tag cloud as a flat run of tags. There is no base record, so
 * both directions are complete here.
 */
#include "CZaraVisualInfoXTagCloudData.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

BOOL CZaraVisualInfo::XTagCloudData::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadDouble(kValue, m_dblValue);
    tm.ReadXmlString(kLabel, m_strLabel);
    tm.ReadBrush(kFillBrush, m_brFill);
    tm.ReadDAROColor(kTextBrush, m_clrText);
    tm.ReadDAROColor(kTextHighlightedBrush, m_clrTextHighlighted);
    // The border is a plain colour, though scroll bars keep a brush under this same tag.
    tm.ReadDAROColor(kFillOutline, m_clrBorder);
    return TRUE;
}

void CZaraVisualInfo::XTagCloudData::WriteToTag(CString& strTag) const
{
    // A colour equal to a default-constructed one counts as not set and is left out. Reading into
    // a new record then leaves that colour as the constructor made it.
    const CZaraColor clrEmpty;
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kValue, m_dblValue, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kLabel, m_strLabel));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBrush(kFillBrush, m_brFill));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDAROColorIfNotDefault(kTextBrush, m_clrText, clrEmpty));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDAROColorIfNotDefault(kTextHighlightedBrush, m_clrTextHighlighted, clrEmpty));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDAROColorIfNotDefault(kFillOutline, m_clrBorder, clrEmpty));
}
