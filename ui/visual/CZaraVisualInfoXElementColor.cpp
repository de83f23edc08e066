/*
 * Stores a colour indicator: its shape number, the stretch flag and two brushes. The shape and the
 * flag are read before the static gauge's part and written after it. The brushes have their own
 * pair of methods.
 */
#include "CZaraVisualInfoXElementColor.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementColor::s_szTypeName = L"ColorIndicator";

CZaraVisualInfo::XElementColor::XElementColor()
    : XStaticGaugeElement(s_szTypeName),
      m_nStyle(0),
      m_bStretched(FALSE)
{
}

BOOL CZaraVisualInfo::XElementColor::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // The shape is looked up outside the colour block, so a style tag within that block is not
    // taken for it. The value is held to 0 or 1.
    zara::visualinfo::ReadOutsideItem(tm, kColors,
                                      [&]() { m_nStyle = zara::visualinfo::ReadClampedInt(tm, kStyle, 0, 0, 1); });
    tm.ReadBool(kStretched, m_bStretched);
    return XStaticGaugeElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementColor::WriteToTag(CString& strTag) const
{
    XStaticGaugeElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kStyle, m_nStyle, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kStretched, m_bStretched, FALSE));
}

BOOL CZaraVisualInfo::XElementColor::ReadColorsFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadBrush(kFillBrush, m_Colors.m_brFill);
    tm.ReadBrush(kFillOutline, m_Colors.m_brOutline);
    return TRUE;
}

void CZaraVisualInfo::XElementColor::WriteColorsToTag(CString& strTag) const
{
    // The forced writer takes no default to compare with, so neither brush depends on the reader
    // starting with the same colours.
    zara::visualinfo::WriteForcedBrush(strTag, kFillBrush, m_Colors.m_brFill);
    zara::visualinfo::WriteForcedBrush(strTag, kFillOutline, m_Colors.m_brOutline);
}
