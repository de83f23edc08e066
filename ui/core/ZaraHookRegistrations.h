#pragma once
// Whether the layers above the UI core have registered the hooks it reads
// outside its tables: a program checks that the libraries it links fill them.

#include <windows.h>

namespace zara {

BOOL IsParentStyleQueryRegistered();        // CZaraWnd::SetParentStyleQuery
BOOL IsShadowRendererRegistered();          // zara::SetShadowRenderer
BOOL IsToolBarImagesLookQueryRegistered();  // zara::SetToolBarImagesLookQuery

}  // namespace zara
