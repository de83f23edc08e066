#pragma once
// What the image strips ask of the subsystems built above the UI core,
// without the core depending on them: the current look's image switches
// and colours, and the SVG images. Each subsystem registers its answers
// from a static initialiser; until then the strips get the default look's
// answers, and an SVG source holds no images.

#include "afxwin.h"

class CZaraSVGImage;

namespace zara {

struct ToolBarImagesLook {
    BOOL bFadeInactiveImages = FALSE;
    BOOL bShadowHighlightedImages = FALSE;
    BOOL bEmbossDisabledImages = TRUE;
    COLORREF clrToolbarDisabled = (COLORREF)-1;    // tint of greyed images, -1 none
    double dblImageScaleFactor = 1.0;              // lightness of disabled images
    COLORREF clrToolbarBackground = (COLORREF)-1;  // -1: the bar face colour
};
typedef void (*ToolBarImagesLookQuery)(ToolBarImagesLook& look);
void SetToolBarImagesLookQuery(ToolBarImagesLookQuery pfn);
ToolBarImagesLook GetToolBarImagesLook();

typedef CArray<CZaraSVGImage*, CZaraSVGImage*> SvgImageArray;

// The SVG images' operations; the loads hand the caller owned images.
struct SvgImageOps {
    BOOL (*pfnLoad)(LPCTSTR lpszName, HINSTANCE hinst, SvgImageArray& images);
    BOOL (*pfnLoadFromFile)(LPCTSTR lpszPath, SvgImageArray& images);
    CZaraSVGImage* (*pfnCopy)(const CZaraSVGImage* pImage);
    void (*pfnDelete)(CZaraSVGImage* pImage);
    CSize (*pfnGetSize)(const CZaraSVGImage* pImage);
    void (*pfnDraw)(CZaraSVGImage* pImage, CDC* pDC, const CRect& rect, BOOL bDisabled, BYTE alpha);
    void (*pfnAdjustColors)(CZaraSVGImage* pImage, COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness);
    void (*pfnMakeGray)(CZaraSVGImage* pImage, double dblLightness);
    void (*pfnMakeLighter)(CZaraSVGImage* pImage, double dblRatio);
    void (*pfnMakeDarker)(CZaraSVGImage* pImage, double dblRatio);
    void (*pfnMirror)(CZaraSVGImage* pImage);
    void (*pfnConvertToWhite)(CZaraSVGImage* pImage);
    HBITMAP (*pfnExportToBitmap)(CZaraSVGImage* pImage, const CSize& size);
    HICON (*pfnExportToIcon)(CZaraSVGImage* pImage, const CSize& size);
};
void SetSvgImageOps(const SvgImageOps* pOps);
const SvgImageOps* GetSvgImageOps();  // NULL until registered

}  // namespace zara
