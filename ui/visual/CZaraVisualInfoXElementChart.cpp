/*
 * Keeps a chart element as three numbers on top of the shared element settings. Reading takes the
 * chart's numbers first and then hands the buffer to the base class, while writing starts with the
 * base.
 */
#include "CZaraVisualInfoXElementChart.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

namespace {

const int kDefaultCategory = 1;
const int kDefaultType = 1;
const int kDefaultTheme = 0;

}  // namespace

const LPCWSTR CZaraVisualInfo::XElementChart::s_szTypeName = L"Chart";

CZaraVisualInfo::XElementChart::XElementChart()
    : XElement(s_szTypeName), m_nCategory(kDefaultCategory), m_nType(kDefaultType), m_nTheme(kDefaultTheme)
{
}

BOOL CZaraVisualInfo::XElementChart::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // The defaults go in before the reads, so a record that is used again does not keep a number
    // from its previous text.
    m_nCategory = kDefaultCategory;
    m_nType = kDefaultType;
    m_nTheme = kDefaultTheme;
    tm.ReadInt(kCategory, m_nCategory);
    tm.ReadInt(kType, m_nType);
    tm.ReadInt(kTheme, m_nTheme);
    return XElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementChart::WriteToTag(CString& strTag) const
{
    XElement::WriteToTag(strTag);
    // These defaults must stay the ones ReadFromTag starts from, as a value equal to its default
    // can be left out.
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kCategory, m_nCategory, kDefaultCategory));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kType, m_nType, kDefaultType));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kTheme, m_nTheme, kDefaultTheme));
}
