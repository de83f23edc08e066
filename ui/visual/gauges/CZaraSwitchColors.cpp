/*
 * Fills the brushes of a switch from the current visual manager or from a fixed set of colours.
 * The fixed set also serves when following was requested but no manager exists, and the flag still
 * records the request.
 */
#include "CZaraSwitchColors.h"

#include "CZaraVisualManager.h"
#include "ZaraGaugeBrushes.h"

using ZaraGaugeBrushes::Named;

CZaraSwitchColors::CZaraSwitchColors(BOOL bFollowVisualManager, int nOrientation)
{
    m_bIsVisualManagerTheme = bFollowVisualManager;
    if (bFollowVisualManager) {
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        if (pLook != NULL) {
            pLook->GetKnobColors(*this, nOrientation);
            return;
        }
    }
    m_brBodyOutline = Named(0x808080);
    m_brBodyFill = Named(0xF5F5F5);
    m_brThumbOutline = Named(0x808080);
    m_brThumbFill = Named(0xA9A9A9);
    m_brOnFill = Named(0x1E90FF);
    m_brOffFill = Named(0xC0C0C0);
    m_brOnLabel = Named(0xFFFFFF);
    m_brOffLabel = Named(0x696969);
    m_brFocus = Named(0xD3D3D3);
}
