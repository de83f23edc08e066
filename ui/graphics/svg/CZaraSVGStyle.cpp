/*
 * Holds style properties as texts in an array indexed by the property enum. Parse fills the array
 * from a declaration list by looking up each name, and Merge lays one style over another.
 */
#include "CZaraSVGStyle.h"

#include "ZaraSvgSyntax.h"

LPCTSTR CZaraSVGStyle::GetPropertyName(int nProperty)
{
    // The order must match the enum, since the index is the only link between them: FILL_RULE is 1
    // and finds "fill-rule".
    static const LPCTSTR s_names[PROPERTY_COUNT] = {
        _T("fill"),           _T("fill-rule"),        _T("opacity"),           _T("fill-opacity"),
        _T("stroke"),         _T("stroke-width"),     _T("stroke-dasharray"),  _T("stroke-dashoffset"),
        _T("stroke-opacity"), _T("stroke-linecap"),   _T("stroke-linejoin"),   _T("clip-path"),
        _T("mask"),           _T("font-family"),      _T("font-size"),         _T("font-weight"),
        _T("font-style"),     _T("text-decoration"),  _T("text-anchor"),       _T("visibility"),
        _T("marker-start"),   _T("marker-end"),       _T("display"),
    };
    return nProperty >= 0 && nProperty < PROPERTY_COUNT ? s_names[nProperty] : _T("");
}

void CZaraSVGStyle::Parse(const CString& strDeclarations)
{
    for (int i = 0; i < PROPERTY_COUNT; ++i)
        m_arValues[i] = zara_svg::GetCssProperty(strDeclarations, GetPropertyName(i));
}

void CZaraSVGStyle::Merge(const CZaraSVGStyle& other)
{
    // An empty text means not given, so it cannot clear a value set earlier.
    for (int i = 0; i < PROPERTY_COUNT; ++i)
        if (!other.m_arValues[i].IsEmpty())
            m_arValues[i] = other.m_arValues[i];
}

BOOL CZaraSVGStyle::IsEmpty() const
{
    for (int i = 0; i < PROPERTY_COUNT; ++i)
        if (!m_arValues[i].IsEmpty())
            return FALSE;
    return TRUE;
}
