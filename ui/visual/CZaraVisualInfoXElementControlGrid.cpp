/*
 * Stores a hosted grid's colour scheme and header options. The grid-wide colours and the ten row
 * and header groups go through the colour methods, with one table of tags and members driving the
 * groups in both directions. The scroll-bar colours sit in the same m_Colors record, but they
 * travel with ReadFromTag and WriteToTag instead, as a child record next to the header. For that
 * trip they are copied into or out of a temporary scroll-bar record.
 */
#include "CZaraVisualInfoXElementControlGrid.h"

#include "CZaraTagManager.h"
#include "CZaraVisualInfoXWinScrollBars.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementControlGrid::s_szTypeName = L"ControlGrid";

namespace {

typedef ZaraGridColorData::ColorData GridItemColors;
typedef ZaraGridColorData::ScrollBarColors GridScrollBarColors;

// Ties a group's tag to the member that holds it. A pointer to member names the field without an
// object, so the same table works for the grid being read and for the const one being written.
struct GridGroupTag {
    LPCWSTR lpszTag;
    GridItemColors ZaraGridColorData::*pGroup;
};

// ReadColorsFromTag and WriteColorsToTag both loop over this table, so a new group needs just one
// line here.
const GridGroupTag kGridGroups[] = {
    {L"COLORS_EVEN", &ZaraGridColorData::m_EvenColors},
    {L"COLORS_ODD", &ZaraGridColorData::m_OddColors},
    {L"COLORS_GROUP", &ZaraGridColorData::m_GroupColors},
    {L"COLORS_GROUP_SEL", &ZaraGridColorData::m_GroupSelColors},
    {L"COLORS_GROUP_SEL_INACTIVE", &ZaraGridColorData::m_GroupSelColorsInactive},
    {L"COLORS_SEL", &ZaraGridColorData::m_SelColors},
    {L"COLORS_SEL_INACTIVE", &ZaraGridColorData::m_SelColorsInactive},
    {L"COLORS_HEADER", &ZaraGridColorData::m_HeaderColors},
    {L"COLORS_HEADER_SEL", &ZaraGridColorData::m_HeaderSelColors},
    {L"COLORS_LEFTOFFSET", &ZaraGridColorData::m_LeftOffsetColors},
};

// Fills one group from the text inside its tag. It sets no defaults first, so the caller's group
// supplies the starting values.
void ReadGroup(const CString& strTag, GridItemColors& group)
{
    CZaraTagManager tm(strTag);
    const zara::visualinfo::ColorTag tags[] = {{kBackgroundColor, &group.m_clrBackground},
                                               {kTextColor, &group.m_clrText},
                                               {kGradientColor, &group.m_clrGradient},
                                               {kBorderColor, &group.m_clrBorder}};
    zara::visualinfo::ReadColorsFromTag(tm, tags);
    tm.ReadInt(kGradientAngle, group.m_nGradientAngle);
}

// Returns the inner text of one group; the caller wraps it in the group's tag.
CString WriteGroup(const GridItemColors& group)
{
    CString str;
    const zara::visualinfo::ColorValue values[] = {{kBackgroundColor, group.m_clrBackground},
                                                   {kTextColor, group.m_clrText},
                                                   {kGradientColor, group.m_clrGradient}};
    zara::visualinfo::WriteColorsToTag(str, values);
    // An angle of 90 counts as the default. ReadGroup does not put 90 in by itself, so a group
    // left without an angle relies on what the record already holds.
    CZaraTagManager::AppendTag(str, CZaraTagManager::WriteInt(kGradientAngle, group.m_nGradientAngle, 90));
    // The border is kept out of the list above because it has a default: (COLORREF)-1 is left out,
    // while black, which is 0, is written.
    CZaraTagManager::AppendTag(str, CZaraTagManager::WriteColorIfNotDefault(kBorderColor, group.m_clrBorder, (COLORREF)-1));
    return str;
}

// The grid keeps its own copy of the scroll-bar colour record.
void CopyScrollBarColors(const DARO_SCROLLBAR_COLOR_DATA& src, GridScrollBarColors& dst)
{
    // The two records are separate types, so the fields are copied one by one. A field added to
    // them must be added to both overloads, or it is lost in one direction.
    dst.m_clrChannel = src.m_clrChannel;
    dst.m_clrChannelPressed = src.m_clrChannelPressed;
    dst.m_clrChannelBorder = src.m_clrChannelBorder;
    dst.m_clrThumb = src.m_clrThumb;
    dst.m_clrThumbPressed = src.m_clrThumbPressed;
    dst.m_clrThumbBorder = src.m_clrThumbBorder;
    dst.m_clrThumbPressedBorder = src.m_clrThumbPressedBorder;
    dst.m_bHotThumb = src.m_bHotThumb;
    dst.m_bGradient = src.m_bGradient;
}

// The opposite direction, used when writing; the argument types pick the overload.
void CopyScrollBarColors(const GridScrollBarColors& src, DARO_SCROLLBAR_COLOR_DATA& dst)
{
    dst.m_clrChannel = src.m_clrChannel;
    dst.m_clrChannelPressed = src.m_clrChannelPressed;
    dst.m_clrChannelBorder = src.m_clrChannelBorder;
    dst.m_clrThumb = src.m_clrThumb;
    dst.m_clrThumbPressed = src.m_clrThumbPressed;
    dst.m_clrThumbBorder = src.m_clrThumbBorder;
    dst.m_clrThumbPressedBorder = src.m_clrThumbPressedBorder;
    dst.m_bHotThumb = src.m_bHotThumb;
    dst.m_bGradient = src.m_bGradient;
}

}  // namespace

BOOL CZaraVisualInfo::XElementControlGrid::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // A temporary record takes the child's values, so the grid's scroll-bar colours stay as they
    // were when the child cannot be read. When it can, all nine fields are replaced, and one the
    // child does not give comes from the fresh temporary, not from the grid.
    CZaraVisualInfo::XWinScrollBars scrollBars;
    if (zara::visualinfo::ReadChild(tm, kScrollBars, scrollBars))
        CopyScrollBarColors(scrollBars.m_ColorData, m_Colors.m_ScrollBarColors);
    zara::visualinfo::ReadChild(tm, kHeader, m_Header);
    // The base class comes last and works on the manager's buffer, after the scroll bars and the
    // header have been dealt with.
    return XControlElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementControlGrid::WriteToTag(CString& strTag) const
{
    XControlElement::WriteToTag(strTag);
    // Only the colours and effects are kept: the style stays at its default.
    CZaraVisualInfo::XWinScrollBars scrollBars;
    CopyScrollBarColors(m_Colors.m_ScrollBarColors, scrollBars.m_ColorData);
    zara::visualinfo::WriteChild(strTag, kScrollBars, scrollBars);
    zara::visualinfo::WriteChild(strTag, kHeader, m_Header);
}

BOOL CZaraVisualInfo::XElementControlGrid::ReadColorsFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // The groups use some of the same tags as the grid itself, such as the background, text and
    // border colours. They are cut out first, so the background inside COLORS_EVEN cannot be taken
    // for the grid's own.
    for (const GridGroupTag& group : kGridGroups) {
        CString strGroup;
        // A group that is not in the text keeps its present colours.
        if (tm.ExcludeTag(group.lpszTag, strGroup))
            ReadGroup(strGroup, m_Colors.*group.pGroup);
    }
    // Must come after the loop above, when the groups' text is out of the way.
    const zara::visualinfo::ColorTag tags[] = {{kBackgroundColor, &m_Colors.m_clrBackground},
                                               {kTextColor, &m_Colors.m_clrText},
                                               {kHeaderColor, &m_Colors.m_clrHeader},
                                               {kHorzLineColor, &m_Colors.m_clrHorzLine},
                                               {kVertLineColor, &m_Colors.m_clrVertLine},
                                               {kTextPreviewColor, &m_Colors.m_clrPreviewText},
                                               {kBorderColor, &m_Colors.m_clrBorder}};
    zara::visualinfo::ReadColorsFromTag(tm, tags);
    return TRUE;
}

void CZaraVisualInfo::XElementControlGrid::WriteColorsToTag(CString& strTag) const
{
    // The scroll-bar colours are not in this list, because WriteToTag stores them as a child
    // record.
    const zara::visualinfo::ColorValue values[] = {{kBackgroundColor, m_Colors.m_clrBackground},
                                                   {kTextColor, m_Colors.m_clrText},
                                                   {kHeaderColor, m_Colors.m_clrHeader},
                                                   {kHorzLineColor, m_Colors.m_clrHorzLine},
                                                   {kVertLineColor, m_Colors.m_clrVertLine},
                                                   {kTextPreviewColor, m_Colors.m_clrPreviewText},
                                                   {kBorderColor, m_Colors.m_clrBorder}};
    zara::visualinfo::WriteColorsToTag(strTag, values);
    // Groups follow the grid-wide colours in table order. The reader finds them by tag, so their
    // order in the text does not matter to it.
    for (const GridGroupTag& group : kGridGroups)
        CZaraTagManager::WriteItem(strTag, group.lpszTag, WriteGroup(m_Colors.*group.pGroup));
}
