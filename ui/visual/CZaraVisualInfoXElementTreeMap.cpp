/*
 * Turns a tree-map element into tag text and back. Reading takes the root group out first, then
 * the layout type limited to 0..1, and gives the remaining text to XElement, whose result it
 * returns; a layout type of 1 is left out on writing.
 */
#include "CZaraVisualInfoXElementTreeMap.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementTreeMap::s_szTypeName = L"TreeMap";

BOOL CZaraVisualInfo::XElementTreeMap::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    zara::visualinfo::ReadChild(tm, kRoot, m_Root);
    m_nLayoutType = zara::visualinfo::ReadClampedInt(tm, kLayoutType, 1, 0, 1);
    return XElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementTreeMap::WriteToTag(CString& strTag) const
{
    XElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kLayoutType, m_nLayoutType, 1));
    zara::visualinfo::WriteChild(strTag, kRoot, m_Root);
}
