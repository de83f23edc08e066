#include "CZaraVisualInfoXElementTreeMap.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementTreeMap::s_szTypeName = L"TreeMap";

BOOL CZaraVisualInfo::XElementTreeMap::FromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    zara::visualinfo::ReadChild(tm, kRoot, m_Root);
    m_nLayoutType = zara::visualinfo::ReadClampedInt(tm, kLayoutType, 1, 0, 1);
    return XElement::FromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementTreeMap::ToTag(CString& strTag) const
{
    XElement::ToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kLayoutType, m_nLayoutType, 1));
    zara::visualinfo::WriteChild(strTag, kRoot, m_Root);
}
