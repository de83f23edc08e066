/*
 * Stores and restores a tree-map group together with the records inside it. Reading recurses: each
 * child goes through XTreeMapData::CreateFromTag, which may make another group that reads its own
 * children. The group owns those records and deletes them when it is destroyed.
 */
#include "CZaraVisualInfoXTreeMapGroup.h"
#include "ZaraVisualInfoCheck.h"

#include "CZaraGlobalData.h"
#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XTreeMapGroup::s_szTypeName = L"TreeMapGroup";

CZaraVisualInfo::XTreeMapGroup::XTreeMapGroup() : XTreeMapData(s_szTypeName), m_TextFormat(DefaultTextFormat()) {}

CZaraVisualInfo::XTreeMapGroup::~XTreeMapGroup() { zara::visualinfo::DeleteArray(m_arNodes); }

// The constructor calls this from its initialiser list, before the group's own members exist, so
// it must not use them. It needs only the global font.
CZaraTextFormat CZaraVisualInfo::XTreeMapGroup::DefaultTextFormat() const
{
    // The regular UI font, centred both ways, clipped.
    LOGFONT lf = {};
    g_globalData.m_fontRegular.GetLogFont(&lf);
    CZaraTextFormat format(lf);
    const int nCentred = 2;
    format.SetTextAlignment(nCentred);
    format.SetTextVerticalAlignment(nCentred);
    format.SetClipText(TRUE);
    return format;
}

BOOL CZaraVisualInfo::XTreeMapGroup::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // A child's label has the same tag as the group's own, so the children are taken before the
    // label is looked up.
    zara::visualinfo::ReadArray(tm, kNodes, kNode, &XTreeMapData::CreateFromTag, m_arNodes);
    tm.ReadXmlString(kLabel, m_strLabel);
    tm.ReadDouble(kMarginHorz, m_szMargin.cx);
    tm.ReadDouble(kMarginVert, m_szMargin.cy);
    zara::visualinfo::ReadTextFormat(tm, kTextFormat, m_TextFormat);
    tm.ReadBrush(kFillBrush, m_brFill);
    tm.ReadBrush(kTextBrush, m_brText);
    return XTreeMapData::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XTreeMapGroup::WriteToTag(CString& strTag) const
{
    XTreeMapData::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kLabel, m_strLabel));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kMarginHorz, m_szMargin.cx, 1.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kMarginVert, m_szMargin.cy, 1.0));
    // The default is rebuilt from the present UI font on each call. A format taken from an earlier
    // font no longer matches it and is written out.
    if (!(m_TextFormat == DefaultTextFormat()))
        CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTextFormat(kTextFormat, m_TextFormat));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBrush(kFillBrush, m_brFill));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBrush(kTextBrush, m_brText));
    zara::visualinfo::WriteArray(strTag, kNodes, kNode, m_arNodes);
}
