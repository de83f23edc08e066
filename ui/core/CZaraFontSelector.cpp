/*
 * Selects the font on construction and restores the previous one on destruction, if there was one.
 */
#include "CZaraFontSelector.h"

#include "CZaraGlobalData.h"

CZaraFontSelector::CZaraFontSelector(CDC& dc, CFont* pFont) : m_dc(dc), m_pFontOld(nullptr)
{
    m_pFontOld = m_dc.SelectObject(pFont ? pFont : &g_globalData.m_fontRegular);
}

CZaraFontSelector::~CZaraFontSelector()
{
    if (m_pFontOld)
        m_dc.SelectObject(m_pFontOld);
}
