/*
 * Paints one colour entry as a plain or gradient fill, or returns FALSE so that the caller can
 * fill instead.
 */
#include "ZaraGridColorData.h"

#include "afxwin.h"

#include "CZaraDrawManager.h"

BOOL ZaraGridColorData::ColorData::Draw(CDC* pDC, const RECT& rect, BOOL bNoBorder) const
{
    if (m_clrBackground == (COLORREF)-1 || pDC == nullptr)
        return FALSE;
    if (m_clrGradient == (COLORREF)-1) {
        CBrush br(m_clrBackground);
        pDC->FillRect(&rect, &br);
    } else {
        CZaraDrawManager dm(*pDC);
        dm.FillGradientByAngle(CRect(rect), m_clrBackground, m_clrGradient, m_nGradientAngle);
    }
    // Drawn last, because the fill covers the edges too.
    if (m_clrBorder != (COLORREF)-1 && !bNoBorder)
        pDC->Draw3dRect(&rect, m_clrBorder, m_clrBorder);
    return TRUE;
}
