/*
 * Draws a pane's scroll buttons through the current look and picks their glyphs; hidden or empty
 * buttons draw nothing.
 */
#include "CZaraDockingBarScrollButton.h"

#include "CZaraVisualManager.h"

void CZaraDockingBarScrollButton::OnDraw(CDC* pDC, BOOL /*bActive*/, BOOL /*bHorz*/, BOOL /*bMaximized*/,
                                         BOOL /*bDisabled*/)
{
    if (m_bHidden || m_rect.IsRectEmpty())
        return;
    CZaraVisualManager::GetInstance()->OnDrawDockingBarScrollButton(pDC, this);
}

int CZaraDockingBarScrollButton::GetIconResID(BOOL /*bHorz*/, BOOL /*bMaximized*/) const
{
    // Up, down, left and right.
    static const int kGlyphs[] = {24, 13, 17, 14};
    // Hit code 30 gives index 1 and glyph 13; codes outside 29 to 32 give -1.
    return m_nHit >= 29 && m_nHit <= 32 ? kGlyphs[m_nHit - 29] : -1;
}
