/*
 * Stores a hosted edit control: its text through ReadFromTag and WriteToTag, its five colours
 * through the two colour methods. The text is read before the base class gets the buffer and is
 * written after the base class's part.
 */
#include "CZaraVisualInfoXElementControlEdit.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementControlEdit::s_szTypeName = L"ControlEdit";

// The colours start as 0xFFFFFFFF. RGB() leaves the high byte zero, so this value cannot be
// mistaken for a real colour, not even for white, 0x00FFFFFF.
CZaraVisualInfo::XElementControlEdit::XElementControlEdit()
    : XControlElement(s_szTypeName), m_clrBackground((COLORREF)-1), m_clrText((COLORREF)-1),
      m_clrPrompt((COLORREF)-1), m_clrBorder((COLORREF)-1), m_clrBorderFocused((COLORREF)-1)
{
}

BOOL CZaraVisualInfo::XElementControlEdit::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadXmlString(kTextValue, m_strText);
    return XControlElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementControlEdit::WriteToTag(CString& strTag) const
{
    XControlElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kTextValue, m_strText));
}

BOOL CZaraVisualInfo::XElementControlEdit::ReadColorsFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // This table holds the addresses of the members to fill, while the writer's table holds plain
    // values. A colour added to one has to be added to the other under the same tag.
    const zara::visualinfo::ColorTag tags[] = {{kBackgroundColor, &m_clrBackground}, {kTextColor, &m_clrText},
                                               {kPromptColor, &m_clrPrompt}, {kBorderColor, &m_clrBorder},
                                               {kBorderFocusedColor, &m_clrBorderFocused}};
    zara::visualinfo::ReadColorsFromTag(tm, tags);
    return TRUE;
}

void CZaraVisualInfo::XElementControlEdit::WriteColorsToTag(CString& strTag) const
{
    const zara::visualinfo::ColorValue values[] = {{kBackgroundColor, m_clrBackground},
                                                   {kTextColor, m_clrText},
                                                   {kPromptColor, m_clrPrompt},
                                                   {kBorderColor, m_clrBorder},
                                                   {kBorderFocusedColor, m_clrBorderFocused}};
    zara::visualinfo::WriteColorsToTag(strTag, values);
}
