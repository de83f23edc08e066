// The Office 2007 look: separator lines of bars and menus.

#include "CZaraVisualManager2007.h"

void CZaraVisualManager2007::OnDrawSeparatorLines(CDC* pDC, CRect rect, CPen* pPen1, CPen* pPen2, BOOL bHorz)
{
    if (pDC == nullptr)
        return;
    // Two parallel lines through the middle: the first pen's, then the
    // second's one pixel further down (or right).
    CPen* pOld = pDC->SelectObject(pPen1);
    if (bHorz) {
        const int y = rect.top - 1 + rect.Height() / 2;
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right, y);
        pDC->SelectObject(pPen2);
        pDC->MoveTo(rect.left, y + 1);
        pDC->LineTo(rect.right, y + 1);
    } else {
        const int x = rect.left - 1 + rect.Width() / 2;
        pDC->MoveTo(x, rect.top);
        pDC->LineTo(x, rect.bottom);
        pDC->SelectObject(pPen2);
        pDC->MoveTo(x + 1, rect.top);
        pDC->LineTo(x + 1, rect.bottom);
    }
    pDC->SelectObject(pOld);
}

void CZaraVisualManager2007::OnDrawDefaultSeparatorLines(CDC* pDC, CRect rect, BOOL bHorz)
{
    OnDrawSeparatorLines(pDC, rect, &m_penSeparator, &m_penMenuSeparator2, bHorz);
}
