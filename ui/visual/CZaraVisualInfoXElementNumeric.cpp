/*
 * Stores and restores a numeric indicator, with the style deciding which fields take part. Style 0
 * has its own separator width, separator brush and font; style 1 sets the width to 0 and reuses
 * the digit brush for the separator. The colour methods test the same m_nStyle that ReadFromTag
 * sets, so settings must be read before colours.
 */
#include "CZaraVisualInfoXElementNumeric.h"
#include "ZaraVisualInfoCheck.h"

#include <array>

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementNumeric::s_szTypeName = L"NumericIndicator";

namespace {

// Leaves out the separator brush, which depends on the style and is handled by the colour methods
// themselves. The entries point into c, which must outlive the table.
std::array<zara::visualinfo::BrushTag, 6> NumericColorTags(CZaraNumericIndicatorColors& c)
{
    return {{{kFillBrush, &c.m_brFill},
             {kFillOutline, &c.m_brOutline},
             {kDigitBrush, &c.m_brDigit},
             {kDecimalBrush, &c.m_brDecimal},
             {kSignBrush, &c.m_brSign},
             {kDotBrush, &c.m_brDot}}};
}

}  // namespace

// These values must match the defaults in WriteToTag, because a value equal to its default is left
// out of the record.
CZaraVisualInfo::XElementNumeric::XElementNumeric()
    : XGaugeElement(s_szTypeName),
      m_nStyle(0),
      m_nCells(7),
      m_nDecimals(1),
      m_nSeparatorWidth(1),
      m_bSign(FALSE),
      m_bDecimalPoint(FALSE),
      m_bLeadingZeros(TRUE),
      m_dblValue(0.0)
{
    // Inherited members, so they are assigned here after the base constructor has run.
    m_nFrameSize = 1;
    m_nFrameSizeStart = 1;
}

// The style has to be read first, as the separator width and the font depend on it. With style 1 a
// stored separator width is ignored and m_TextFormat keeps what it had.
BOOL CZaraVisualInfo::XElementNumeric::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // The font's own STYLE is not the indicator's.
    zara::visualinfo::ReadOutsideItem(tm, kTextFormat,
                                      [&]() { m_nStyle = zara::visualinfo::ReadClampedInt(tm, kStyle, 0, 0, 1); });
    tm.ReadInt(kCells, m_nCells);
    tm.ReadInt(kDecimals, m_nDecimals);
    if (m_nStyle == 0)
        tm.ReadInt(kSeparatorWidth, m_nSeparatorWidth);
    else
        m_nSeparatorWidth = 0;
    tm.ReadBool(kSign, m_bSign);
    tm.ReadBool(kDecimalPoint, m_bDecimalPoint);
    tm.ReadBool(kLeadingZeros, m_bLeadingZeros);
    tm.ReadDouble(kDataValue, m_dblValue);
    if (m_nStyle == 0)
        zara::visualinfo::ReadTextFormat(tm, kTextFormat, m_TextFormat);
    return XGaugeElement::ReadFromTag(tm.GetBuffer());
}

// Skips the separator width and font for style 1, just as reading does. The default passed with
// the value is chosen never to equal it: 0.0 is compared with 1.0, and 2.5 with 0.0.
void CZaraVisualInfo::XElementNumeric::WriteToTag(CString& strTag) const
{
    XGaugeElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kStyle, m_nStyle, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kCells, m_nCells, 7));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kDecimals, m_nDecimals, 1));
    if (m_nStyle == 0)
        CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kSeparatorWidth, m_nSeparatorWidth, 1));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kSign, m_bSign, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kDecimalPoint, m_bDecimalPoint, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kLeadingZeros, m_bLeadingZeros, TRUE));
    // Always written, 0 included.
    CZaraTagManager::AppendTag(strTag,
                               CZaraTagManager::WriteDouble(kDataValue, m_dblValue, m_dblValue == 0.0 ? 1.0 : 0.0));
    if (m_nStyle == 0)
        CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTextFormat(kTextFormat, m_TextFormat));
}

BOOL CZaraVisualInfo::XElementNumeric::ReadColorsFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    zara::visualinfo::ReadBrushes(tm, NumericColorTags(m_Colors));
    // For style 1 the digit brush is copied, which works only after ReadBrushes has filled it.
    if (m_nStyle == 0)
        tm.ReadBrush(kSeparatorBrush, m_Colors.m_brSeparator);
    else
        m_Colors.m_brSeparator = m_Colors.m_brDigit;
    return TRUE;
}

void CZaraVisualInfo::XElementNumeric::WriteColorsToTag(CString& strTag) const
{
    CZaraNumericIndicatorColors& c = const_cast<CZaraNumericIndicatorColors&>(m_Colors);
    zara::visualinfo::WriteBrushes(strTag, NumericColorTags(c));
    if (m_nStyle == 0)
        zara::visualinfo::WriteForcedBrush(strTag, kSeparatorBrush, c.m_brSeparator);
}
