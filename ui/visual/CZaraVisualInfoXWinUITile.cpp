/*
 * Stores and restores one WinUI tile on top of the shared element settings. Custom properties are
 * taken out first, then the tile's own tags are read, and the base gets the remaining buffer;
 * writing begins with the base.
 */
#include "CZaraVisualInfoXWinUITile.h"

#include <climits>

#include "CZaraTagManager.h"
#include "CZaraWinUITile.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

BOOL CZaraVisualInfo::XWinUITile::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    ExcludeCustomProps(tm);
    tm.ReadXmlString(kTextHeader, m_strHeader);
    tm.ReadXmlString(kText, m_strText);
    // -1 is both the fallback and the lower bound, so the result runs from no glyph to 9.
    m_nBadgeGlyph = zara::visualinfo::ReadClampedInt(tm, kBadgeGlyph, -1, -1, 9);
    tm.ReadInt(kBadgeNumber, m_nBadgeNumber);
    // An index that names no glyph of any strip is no custom badge.
    int nCustomGlyph = m_nBadgeCustomNumber;
    // Without the tag the present index stays. With it, -7 or an index above the limit becomes -1,
    // and 0 is kept.
    if (tm.ReadInt(kBadgeCustomNumber, nCustomGlyph))
        m_nBadgeCustomNumber = nCustomGlyph >= 0 && nCustomGlyph <= CZaraWinUITile::kMaxCustomBadgeGlyph ? nCustomGlyph : -1;
    // Tab steps to the group one up or down (CZaraWinUITilesInput.cpp,
    // TabTarget): the int range's ends are held one inside it.
    m_nGroup = zara::visualinfo::ReadClampedInt(tm, kGroup, m_nGroup, INT_MIN + 1, INT_MAX - 1);
    tm.ReadInt(kImportance, m_nImportance);
    m_nType = zara::visualinfo::ReadClampedInt(tm, kTileType, 0, 0, 2);
    tm.ReadDouble(kBorderWidth, m_dblBorderWidth);
    // The image is a record of its own and reads itself from its nested element.
    zara::visualinfo::ReadChild(tm, kImage, m_Image);
    tm.ReadBool(kImageStretch, m_bImageStretch);
    tm.ReadBrush(kFillBrush, m_brFill);
    tm.ReadDAROColor(kFillOutline, m_clrBorder);
    return XWinUIBaseElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XWinUITile::WriteToTag(CString& strTag) const
{
    XWinUIBaseElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kTextHeader, m_strHeader));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kText, m_strText));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kBadgeGlyph, m_nBadgeGlyph, -1));
    // The last argument is the value that needs no tag, and it has to equal the constructor's. If
    // the constructor began with 0 here, a stored -1 would be left out and come back as 0.
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kBadgeNumber, m_nBadgeNumber, -1));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kBadgeCustomNumber, m_nBadgeCustomNumber, -1));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kGroup, m_nGroup, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kImportance, m_nImportance, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kTileType, m_nType, 0));
    // The constructor also starts at 2.0; change both together.
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kBorderWidth, m_dblBorderWidth, 2.0));
    zara::visualinfo::WriteChild(strTag, kImage, m_Image);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kImageStretch, m_bImageStretch, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBrush(kFillBrush, m_brFill));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDAROColorIfNotDefault(kFillOutline, m_clrBorder, CZaraColor()));
}
