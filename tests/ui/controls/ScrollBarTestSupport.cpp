/*
 * Paints scroll bar parts in flat colours, blue for the thumb, green for buttons and red for the
 * channel, and appends a label and a rectangle for each to one static list. A ScrollBarsLookScope
 * installs this look and empties the list, and its destructor goes back to the default manager, so
 * a test builds the scope before it paints. The host window separately logs scroll requests and
 * owner-draw queries, then passes each message on to CWnd.
 */
#include "ScrollBarTestSupport.h"

#include "CZaraScrollBar.h"

IMPLEMENT_DYNCREATE(CScrollBarsLook, CZaraVisualManager)

std::vector<std::pair<std::string, CRect>> CScrollBarsLook::s_calls;

void CScrollBarsLook::OnScrollBarDrawThumb(CDC* pDC, CZaraScrollBar*, CRect rect, BOOL, BOOL, BOOL, BOOL)
{
    s_calls.emplace_back("thumb", rect);
    pDC->FillSolidRect(rect, RGB(0, 0, 255));
}

void CScrollBarsLook::OnScrollBarDrawButton(CDC* pDC, CZaraScrollBar*, CRect rect, BOOL, BOOL, BOOL, BOOL bFirst,
                                            BOOL)
{
    s_calls.emplace_back(bFirst ? "button first" : "button second", rect);
    pDC->FillSolidRect(rect, RGB(0, 255, 0));
}

void CScrollBarsLook::OnScrollBarFillBackground(CDC* pDC, CZaraScrollBar*, CRect rect, BOOL, BOOL, BOOL,
                                                BOOL bFirst, BOOL)
{
    s_calls.emplace_back(bFirst ? "channel first" : "channel second", rect);
    pDC->FillSolidRect(rect, RGB(255, 0, 0));
}

ScrollBarsLookScope::ScrollBarsLookScope()
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CScrollBarsLook));
    CScrollBarsLook::s_calls.clear();
}

ScrollBarsLookScope::~ScrollBarsLookScope() { CZaraVisualManager::SetDefaultManager(nullptr); }

LRESULT ScrollHostWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The position goes through short to keep its sign: a high word of 0xFFFB is logged as -5, not
    // 65531.
    if (message == WM_HSCROLL || message == WM_VSCROLL)
        requests.emplace_back((int)LOWORD(wParam), (int)(short)HIWORD(wParam));
    if (message == ZARA_ON_DRAW_SCROLLBAR && lParam != 0) {
        const ZaraScrollBarOwnerDraw* pDraw = (const ZaraScrollBarOwnerDraw*)lParam;
        ownerDrawParts.push_back(pDraw->nPart);
        if (pDraw->nPart == ZaraScrollBarOwnerDraw::PartButton)
            ownerDrawArrows.emplace_back(pDraw->bFirst ? "button first" : "button second", CRect(pDraw->rect));
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
