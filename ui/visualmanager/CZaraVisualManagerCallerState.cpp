// The default look's answers that take the caller's own state: list colours
// by item state, a grid's caption row brush, the ribbon's surrounding area.

#include "CZaraVisualManager.h"

#include "ZaraLookQueries.h"

COLORREF CZaraVisualManager::GetPropertyListColor(CWnd* /*pList*/, BOOL /*bFirst*/, BOOL /*bSecond*/,
                                                  BOOL /*bThird*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetPropertyListTextColor(CWnd* /*pList*/, BOOL /*bFirst*/, BOOL /*bSecond*/,
                                                      BOOL /*bThird*/)
{
    return (COLORREF)-1;
}

CBrush* CZaraVisualManager::GetGridCaptionRowBrush(CZaraGridCtrl* pCtrl)
{
    // The looks that only need the window answer through it.
    return GetGridCaptionBrush(zara::look::GridWnd(pCtrl));
}

void CZaraVisualManager::OnFillRibbonAreaBackground(CDC* /*pDC*/, CRect /*rect*/) {}
