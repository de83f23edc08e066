/*
 * Stores and restores a switch: style, label font and texts, label flag and on/off state in one
 * pair of methods, brushes in the other. Reading takes the switch's own tags and then gives the
 * manager's buffer to the static gauge; writing goes the other way round, base first. One table of
 * tags and brushes serves both colour methods.
 */
#include "CZaraVisualInfoXElementSwitch.h"
#include "ZaraVisualInfoCheck.h"

#include <array>

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementSwitch::s_szTypeName = L"Switch";

namespace {

// The entries are pointers into c, so c must stay alive while the table is used. Reading fills the
// brushes through them and writing takes the values from them.
std::array<zara::visualinfo::BrushTag, 9> SwitchColorTags(ZaraKnobColors& c)
{
    return {{{kFillBrush, &c.m_brBodyFill},
             {kFillOutline, &c.m_brBodyOutline},
             {kThumbBrush, &c.m_brThumbFill},
             {kThumbOutline, &c.m_brThumbOutline},
             {kFillOffBrush, &c.m_brOffFill},
             {kFillOnBrush, &c.m_brOnFill},
             {kLabelOffBrush, &c.m_brOffLabel},
             {kLabelOnBrush, &c.m_brOnLabel},
             {kFocusBrush, &c.m_brFocus}}};
}

}  // namespace

// The label texts, style and flags set here are repeated as defaults in WriteToTag; change both
// together, or a value left out as default will come back as a different one.
CZaraVisualInfo::XElementSwitch::XElementSwitch()
    : XStaticGaugeElement(s_szTypeName), m_nStyle(0), m_strLabelOff(L"Off"), m_strLabelOn(L"On"), m_bDrawLabel(FALSE),
      m_bValue(FALSE)
{
}

BOOL CZaraVisualInfo::XElementSwitch::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // The font's own STYLE is not the switch's.
    zara::visualinfo::ReadOutsideItem(tm, kTextFormat,
                                      [&]() { m_nStyle = zara::visualinfo::ReadClampedInt(tm, kStyle, 0, 0, 5); });
    // Unlike the numeric indicator, the font is read for every style. It comes after the style,
    // which needed the font item kept aside.
    zara::visualinfo::ReadTextFormat(tm, kTextFormat, m_TextFormat);
    tm.ReadXmlString(kLabelOff, m_strLabelOff);
    tm.ReadXmlString(kLabelOn, m_strLabelOn);
    tm.ReadBool(kDrawLabel, m_bDrawLabel);
    tm.ReadBool(kDataValue, m_bValue);
    return XStaticGaugeElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementSwitch::WriteToTag(CString& strTag) const
{
    XStaticGaugeElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kStyle, m_nStyle, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTextFormat(kTextFormat, m_TextFormat));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kLabelOff, m_strLabelOff, L"Off", TRUE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kLabelOn, m_strLabelOn, L"On", TRUE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kDrawLabel, m_bDrawLabel, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kDataValue, m_bValue, FALSE));
}

BOOL CZaraVisualInfo::XElementSwitch::ReadColorsFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    zara::visualinfo::ReadBrushes(tm, SwitchColorTags(m_Colors));
    return TRUE;
}

void CZaraVisualInfo::XElementSwitch::WriteColorsToTag(CString& strTag) const
{
    // The shared table needs non-const pointers, hence the cast in a const method; the colours
    // must not be altered through it.
    zara::visualinfo::WriteBrushes(strTag, SwitchColorTags(const_cast<CZaraSwitchColors&>(m_Colors)));
}
