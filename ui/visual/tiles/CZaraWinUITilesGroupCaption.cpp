/*
 * Draws the group's name in the view's group caption format, with one text colour for pressed and
 * hot alike, then the focus frame on the same rectangle; without an owner it draws nothing.
 */
#include "CZaraWinUITilesGroupCaption.h"

#include "CZaraGraphicsManager.h"
#include "CZaraWinUITiles.h"

IMPLEMENT_DYNCREATE(CZaraWinUITilesGroupCaption, CZaraWinUIBaseObject)

CZaraWinUITilesGroupCaption::CZaraWinUITilesGroupCaption(int nGroupID) : m_nGroupID(nGroupID), m_bIsClickable(FALSE)
{
}

void CZaraWinUITilesGroupCaption::OnDraw(CZaraWinUITiles* pOwner, CZaraGraphicsManager* pGM, BOOL bPressed, BOOL bHot)
{
    if (pOwner == NULL)
        return;
    const CZaraColor clr = GetCaptionTextColor(bPressed || bHot);
    pGM->DrawText(m_strName, m_rect, pOwner->GetGroupCaptionFormat(), CZaraBrush(clr, 1.0));
    DrawFocusFrame(pGM, m_rect, 1.0);
}
