/*
 * Stores and restores a container's inner scroll bars: an enable flag and a style at the top
 * level, and four brushes nested in a colour element.
 */
#include "CZaraVisualInfoXScrollBars.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

BOOL CZaraVisualInfo::XScrollBars::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadBool(kEnable, m_bIsEnabled);
    // The current style is not passed in, so one set before the read is not kept.
    m_nStyle = zara::visualinfo::ReadClampedInt(tm, kStyle, 0, 0, 4);

    CString strColors;
    // The brushes are looked up in a manager of their own, so their tags count only inside the
    // colour element. Without that element they keep their values.
    if (tm.ExcludeTag(kColors, strColors)) {
        CZaraTagManager tmColors(strColors);
        tmColors.ReadBrush(kFillBrush, m_ColorTheme.m_brFill);
        tmColors.ReadBrush(kFillOutline, m_ColorTheme.m_brFillOutline);
        tmColors.ReadBrush(kNormalBrush, m_ColorTheme.m_brNormal);
        tmColors.ReadBrush(kPressedBrush, m_ColorTheme.m_brPressed);
    }
    return TRUE;
}

void CZaraVisualInfo::XScrollBars::WriteToTag(CString& strTag) const
{
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kEnable, m_bIsEnabled, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kStyle, m_nStyle, 0));

    // Gathered apart and then wrapped, to give the nesting that ReadFromTag unpacks.
    CString strColors;
    CZaraTagManager::AppendTag(strColors, CZaraTagManager::WriteBrush(kFillBrush, m_ColorTheme.m_brFill, TRUE));
    CZaraTagManager::AppendTag(strColors, CZaraTagManager::WriteBrush(kFillOutline, m_ColorTheme.m_brFillOutline, TRUE));
    CZaraTagManager::AppendTag(strColors, CZaraTagManager::WriteBrush(kNormalBrush, m_ColorTheme.m_brNormal, TRUE));
    CZaraTagManager::AppendTag(strColors, CZaraTagManager::WriteBrush(kPressedBrush, m_ColorTheme.m_brPressed, TRUE));
    CZaraTagManager::WriteItem(strTag, kColors, strColors, TRUE);
}
