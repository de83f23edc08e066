/*
 * Turns tagged style text into grid colour records on two levels, a whole record and the entries
 * nested in it. The Read functions fetch one tag's text from a tag manager and hand it to the
 * matching Parse function, which opens its own manager on that text. Parsing a whole record goes
 * back through ReadGridItemColors for each nested entry.
 */
#include "ZaraGridColorTags.h"

#include "ZaraTagNames.h"

namespace zara {

BOOL ParseGridItemColors(const CString& strValue, DARO_GRID_COLOR_DATA::ColorData& data)
{
    // Starts from a fresh record, so a colour missing from the text goes back to its default
    // instead of keeping what the caller had in data.
    DARO_GRID_COLOR_DATA::ColorData record;
    CZaraTagManager tm(strValue);
    tm.ReadColor(tags::kColorFill, record.m_clrBackground);
    tm.ReadColor(tags::kColorText, record.m_clrText);
    tm.ReadColor(tags::kColorFillGradient, record.m_clrGradient);
    tm.ReadInt(tags::kGradientAngle, record.m_nGradientAngle);
    tm.ReadColor(tags::kColorBorder, record.m_clrBorder);
    data = record;
    return TRUE;
}

BOOL ParseGridColors(const CString& strValue, DARO_GRID_COLOR_DATA& data)
{
    DARO_GRID_COLOR_DATA record;
    CZaraTagManager tm(strValue);
    // The entries go through ExcludeTag before the plain colours are read: kColorText names both
    // an entry's text colour and the record's own, so keep this order.
    ReadGridItemColors(tm, tags::kEvenColors, record.m_EvenColors);
    ReadGridItemColors(tm, tags::kOddColors, record.m_OddColors);
    ReadGridItemColors(tm, tags::kGroupColors, record.m_GroupColors);
    ReadGridItemColors(tm, tags::kGroupSelColors, record.m_GroupSelColors);
    ReadGridItemColors(tm, tags::kSelColors, record.m_SelColors);
    ReadGridItemColors(tm, tags::kHeaderColors, record.m_HeaderColors);
    ReadGridItemColors(tm, tags::kHeaderSelColors, record.m_HeaderSelColors);
    ReadGridItemColors(tm, tags::kOffsetColors, record.m_LeftOffsetColors);
    tm.ReadColor(tags::kColorBackground, record.m_clrBackground);
    tm.ReadColor(tags::kColorText, record.m_clrText);
    tm.ReadColor(tags::kColorHeader, record.m_clrHeader);
    tm.ReadColor(tags::kColorHLine, record.m_clrHorzLine);
    tm.ReadColor(tags::kColorVLine, record.m_clrVertLine);
    tm.ReadColor(tags::kColorPreviewText, record.m_clrPreviewText);
    data = record;
    return TRUE;
}

BOOL ReadGridItemColors(CZaraTagManager& tm, LPCWSTR lpszTag, DARO_GRID_COLOR_DATA::ColorData& data)
{
    CString str;
    if (!tm.ExcludeTag(lpszTag, str))
        return FALSE;
    // Once the tag is found, data is overwritten as a whole, even if its text names no colour.
    return ParseGridItemColors(str, data);
}

BOOL ReadGridColors(CZaraTagManager& tm, LPCWSTR lpszTag, DARO_GRID_COLOR_DATA& data)
{
    CString str;
    if (!tm.ExcludeTag(lpszTag, str))
        return FALSE;
    return ParseGridColors(str, data);
}

}  // namespace zara
