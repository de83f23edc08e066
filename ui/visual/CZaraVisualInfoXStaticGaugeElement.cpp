/*
 * Stores and restores the look of a gauge without a moving value, on top of what the gauge element
 * base keeps. Its own tags are read before the base gets the buffer, and written after the base's.
 */
#include "CZaraVisualInfoXStaticGaugeElement.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

BOOL CZaraVisualInfo::XStaticGaugeElement::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadBrush(kBackBrush, m_brBack);
    tm.ReadBrush(kBackOutline, m_brBackOutline);
    // The colour block's brushes carry opacities of their own.
    zara::visualinfo::ReadOutsideItem(tm, kColors, [&]() { tm.ReadDouble(kOpacity, m_dblOpacity); });
    // The tag may hold any number: 1.4 becomes 1 and -0.5 becomes 0. The clamp also covers a value
    // that was already in the member when the tag is missing.
    m_dblOpacity = m_dblOpacity < 0.0 ? 0.0 : (m_dblOpacity > 1.0 ? 1.0 : m_dblOpacity);
    tm.ReadDWord(kDrawFlags, m_dwDrawFlags);
    return XGaugeElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XStaticGaugeElement::WriteToTag(CString& strTag) const
{
    XGaugeElement::WriteToTag(strTag);
    zara::visualinfo::WriteForcedBrush(strTag, kBackBrush, m_brBack);
    zara::visualinfo::WriteForcedBrush(strTag, kBackOutline, m_brBackOutline);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kOpacity, m_dblOpacity, 1.0));
    // Against 0, so that the usual 1 is written too.
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteUInt(kDrawFlags, m_dwDrawFlags, 0));
}
