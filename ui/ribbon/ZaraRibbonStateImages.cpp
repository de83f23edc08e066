/*
 * Rebuilds a strip's state images 0 and 1 when the current button face colour differs from the one
 * recorded for that strip.
 */
#include "ZaraRibbonStateImages.h"

#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"

namespace zara {
namespace ribbon {

BOOL RefreshStateImages(CZaraToolBarImages& images, COLORREF& clrRecorded)
{
    if (clrRecorded == g_globalData.m_clrBtnFace)
        return FALSE;
    clrRecorded = g_globalData.m_clrBtnFace;
    images.CreateStateImage(0);
    images.CreateStateImage(1);
    return TRUE;
}

}  // namespace ribbon
}  // namespace zara
