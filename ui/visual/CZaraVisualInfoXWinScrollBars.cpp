/*
 * Stores and restores the style and colours of window scroll bars. One table pairs each colour tag
 * with its member, and both directions walk it, so a colour added there is read and written alike.
 */
#include "CZaraVisualInfoXWinScrollBars.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

namespace {

// The pointer to member names a field, not an object, so the constant table serves any record's
// colour data.
struct ColorTag {
    LPCWSTR lpszTag;
    COLORREF DARO_SCROLLBAR_COLOR_DATA::*pColor;
};

// Holds COLORREF members only; the two BOOL effects do not fit the type and are handled by hand
// after each loop.
const ColorTag kColorTags[] = {
    {kFaceColor, &DARO_SCROLLBAR_COLOR_DATA::m_clrChannel},
    {kFacePressedColor, &DARO_SCROLLBAR_COLOR_DATA::m_clrChannelPressed},
    {kBorderColor, &DARO_SCROLLBAR_COLOR_DATA::m_clrChannelBorder},
    {kButtonColor, &DARO_SCROLLBAR_COLOR_DATA::m_clrThumb},
    {kButtonPressedColor, &DARO_SCROLLBAR_COLOR_DATA::m_clrThumbPressed},
    {kButtonBorderColor, &DARO_SCROLLBAR_COLOR_DATA::m_clrThumbBorder},
    {kButtonBorderPressedColor, &DARO_SCROLLBAR_COLOR_DATA::m_clrThumbPressedBorder},
};

}  // namespace

BOOL CZaraVisualInfo::XWinScrollBars::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    m_nStyle = zara::visualinfo::ReadClampedInt(tm, kStyle, 1, 0, 4);

    CString strColors;
    // Without a colour element the colours and both effects stay as they were.
    if (tm.ExcludeTag(kColors, strColors)) {
        CZaraTagManager tmColors(strColors);
        for (const ColorTag& tag : kColorTags)
            tmColors.ReadColor(tag.lpszTag, m_ColorData.*tag.pColor);
        tmColors.ReadBool(kHighlightEffect, m_ColorData.m_bHotThumb);
        tmColors.ReadBool(k3DEffect, m_ColorData.m_bGradient);
    }
    return TRUE;
}

void CZaraVisualInfo::XWinScrollBars::WriteToTag(CString& strTag) const
{
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kStyle, m_nStyle, 1));

    CString strColors;
    // -1 marks a colour that is not set, and such a colour is left out.
    for (const ColorTag& tag : kColorTags)
        CZaraTagManager::AppendTag(strColors, CZaraTagManager::WriteColorIfNotDefault(tag.lpszTag, m_ColorData.*tag.pColor, (COLORREF)-1));
    CZaraTagManager::AppendTag(strColors, CZaraTagManager::WriteBool(kHighlightEffect, m_ColorData.m_bHotThumb, FALSE));
    CZaraTagManager::AppendTag(strColors, CZaraTagManager::WriteBool(k3DEffect, m_ColorData.m_bGradient, FALSE));
    CZaraTagManager::WriteItem(strTag, kColors, strColors);
}
