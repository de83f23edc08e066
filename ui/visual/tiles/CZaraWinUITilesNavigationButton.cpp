/*
 * Draws a fixed-size picture from the view's navigation images, centred in the button and fainter
 * when hot or pressed, in place of the base class's image and text.
 */
#include "CZaraWinUITilesNavigationButton.h"

#include "CZaraGraphicsManager.h"
#include "CZaraWinUITiles.h"

IMPLEMENT_DYNCREATE(CZaraWinUITilesNavigationButton, CZaraWinUITilesCaptionButton)

CZaraWinUITilesNavigationButton::CZaraWinUITilesNavigationButton(UINT nCommandID)
    : CZaraWinUITilesCaptionButton(nCommandID)
{
}

void CZaraWinUITilesNavigationButton::OnDraw(CZaraWinUITiles* pOwner, CZaraGraphicsManager* pGM, BOOL bPressed,
                                             BOOL bHot)
{
    if (m_rect.IsRectEmpty() || pOwner == NULL)
        return;
    // Pressed wins over hot.
    const double dblOpacity = bPressed ? 0.5 : (bHot ? 0.8 : 1.0);
    // In a 34 x 34 button the picture sits 1 in from each side.
    const CZaraPoint pt(m_rect.left + (m_rect.Width() - 32.0) / 2.0, m_rect.top + (m_rect.Height() - 32.0) / 2.0);
    pGM->DrawImage(pOwner->GetNavigationImages(), pt, CZaraSize(32.0, 32.0), dblOpacity, 1,
                   CZaraRect(32.0, 0.0, 64.0, 32.0));
    DrawFocusFrame(pGM, m_rect, 0.5);
}
