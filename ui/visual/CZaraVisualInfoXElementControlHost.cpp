/*
 * Stores the five colours of a hosted window. Only the colour methods are overridden here; the
 * remaining settings are read and written by XControlElement's own methods.
 */
#include "CZaraVisualInfoXElementControlHost.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementControlHost::s_szTypeName = L"ControlHost";

// Starts the colours at (COLORREF)-1, a value outside what RGB() can produce, so an unset colour
// differs from black, which is 0.
CZaraVisualInfo::XElementControlHost::XElementControlHost()
    : XControlElement(s_szTypeName), m_clrBackground((COLORREF)-1), m_clrText((COLORREF)-1),
      m_clrBorder((COLORREF)-1), m_clrHighlighted((COLORREF)-1), m_clrTextHighlighted((COLORREF)-1)
{
}

BOOL CZaraVisualInfo::XElementControlHost::ReadColorsFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // Colours are matched by tag, so the order here need not follow the order of the members.
    const zara::visualinfo::ColorTag tags[] = {{kBackgroundColor, &m_clrBackground}, {kTextColor, &m_clrText},
                                               {kHighlightedColor, &m_clrHighlighted},
                                               {kTextHighlightedColor, &m_clrTextHighlighted},
                                               {kBorderColor, &m_clrBorder}};
    zara::visualinfo::ReadColorsFromTag(tm, tags);
    return TRUE;
}

void CZaraVisualInfo::XElementControlHost::WriteColorsToTag(CString& strTag) const
{
    // The tags must be the same five that ReadColorsFromTag looks up; a colour listed on one side
    // only would not survive being written and read back.
    const zara::visualinfo::ColorValue values[] = {{kBackgroundColor, m_clrBackground},
                                                   {kTextColor, m_clrText},
                                                   {kHighlightedColor, m_clrHighlighted},
                                                   {kTextHighlightedColor, m_clrTextHighlighted},
                                                   {kBorderColor, m_clrBorder}};
    zara::visualinfo::WriteColorsToTag(strTag, values);
}
