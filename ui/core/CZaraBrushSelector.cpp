/*
 * Puts a solid brush into a DC on construction and, on destruction, restores the previous one
 * before deleting its own.
 */
#include "CZaraBrushSelector.h"

CZaraBrushSelector::CZaraBrushSelector(CDC& dc, COLORREF clr) : m_dc(dc), m_pBrushOld(nullptr)
{
    if (m_brush.CreateSolidBrush(clr))
        m_pBrushOld = m_dc.SelectObject(&m_brush);
}

CZaraBrushSelector::~CZaraBrushSelector()
{
    if (m_pBrushOld)
        m_dc.SelectObject(m_pBrushOld);
    m_brush.DeleteObject();
}
