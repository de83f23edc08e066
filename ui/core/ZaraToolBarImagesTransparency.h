#pragma once
// The background colour an application gives all its toolbar images.
// Strips whose owners follow it (the ribbon's category strips) are brought
// to it before they draw; -1, the default, means none.

#include <afxwin.h>

class CZaraToolBarImages;

namespace zara {

COLORREF GetToolBarImagesTransparentColor();
void SetToolBarImagesTransparentColor(COLORREF clr);
// Gives the strip that colour when its own differs, with its light and
// shadow images made again for it; TRUE when the strip changed.
BOOL AdoptToolBarImagesTransparentColor(CZaraToolBarImages& images);

}  // namespace zara
