/*
 * Stores and restores a text indicator, with its text and font in one pair of methods and its
 * brush in the other. Reading hands the manager's buffer to the static gauge at the end, and
 * writing begins with that base.
 */
#include "CZaraVisualInfoXElementText.h"
#include "ZaraVisualInfoCheck.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementText::s_szTypeName = L"TextIndicator";

CZaraVisualInfo::XElementText::XElementText()
    : XStaticGaugeElement(s_szTypeName), m_brText(CZaraColor(0.0, 0.0, 0.0, 1.0), 1.0)
{
    // Inherited, so it cannot be set in the initialiser list.
    m_dwDrawFlags = 2;
}

BOOL CZaraVisualInfo::XElementText::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadXmlString(kDataValue, m_strText);
    zara::visualinfo::ReadTextFormat(tm, kTextFormat, m_TextFormat);
    return XStaticGaugeElement::ReadFromTag(tm.GetBuffer());
}

// The text goes under the same kDataValue tag that holds a number in the numeric indicator and a
// flag in the switch.
void CZaraVisualInfo::XElementText::WriteToTag(CString& strTag) const
{
    XStaticGaugeElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kDataValue, m_strText));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTextFormat(kTextFormat, m_TextFormat));
}

BOOL CZaraVisualInfo::XElementText::ReadColorsFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadBrush(kTextBrush, m_brText);
    return TRUE;
}

void CZaraVisualInfo::XElementText::WriteColorsToTag(CString& strTag) const
{
    zara::visualinfo::WriteForcedBrush(strTag, kTextBrush, m_brText);
}
