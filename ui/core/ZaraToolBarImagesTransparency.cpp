/*
 * Keeps one process-wide transparent colour and brings image strips to it on request.
 */
#include "ZaraToolBarImagesTransparency.h"

#include "CZaraToolBarImages.h"

namespace zara {

namespace {
COLORREF s_clrTransparent = (COLORREF)-1;
}  // namespace

COLORREF GetToolBarImagesTransparentColor()
{
    return s_clrTransparent;
}

void SetToolBarImagesTransparentColor(COLORREF clr)
{
    s_clrTransparent = clr;
}

BOOL AdoptToolBarImagesTransparentColor(CZaraToolBarImages& images)
{
    // Equal colours end here, so repeated calls do not rebuild the images.
    if (images.GetTransparentColor() == s_clrTransparent)
        return FALSE;
    // Set first, since the state images are made for it.
    images.SetTransparentColor(s_clrTransparent);
    images.CreateStateImage(0);
    images.CreateStateImage(1);
    return TRUE;
}

}  // namespace zara
