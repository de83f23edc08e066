/*
 * Selects a pen on construction and puts the old one back on destruction, before its own pen is
 * deleted: a selected pen must not be.
 */
#include "CZaraPenSelector.h"

CZaraPenSelector::CZaraPenSelector(CDC& dc, CPen* pPen) : m_dc(dc), m_pPenOld(nullptr)
{
    if (pPen)
        m_pPenOld = m_dc.SelectObject(pPen);
}

CZaraPenSelector::CZaraPenSelector(CDC& dc, COLORREF clr, int nWidth, int nStyle)
    : m_dc(dc), m_pPenOld(nullptr)
{
    if (m_pen.CreatePen(nStyle, nWidth, clr))
        m_pPenOld = m_dc.SelectObject(&m_pen);
}

CZaraPenSelector::~CZaraPenSelector()
{
    if (m_pPenOld)
        m_dc.SelectObject(m_pPenOld);
    m_pen.DeleteObject();
}
