#include "ZaraD2DWic.h"

#include "ZaraD2DMath.h"

namespace zara {
namespace d2d {

namespace {
const GUID kGUID_WICPixelFormat32bppPBGRA = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x10}};
}  // namespace

IWICFormatConverter* ConvertToPBGRA(IWICImagingFactory* pWIC, IWICBitmapSource* pSource)
{
    IWICFormatConverter* pConverter = NULL;
    if (pWIC == NULL || pSource == NULL || FAILED(pWIC->CreateFormatConverter(&pConverter)))
        return NULL;
    if (FAILED(pConverter->Initialize(pSource, kGUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, NULL, 0.0,
                                      WICBitmapPaletteTypeMedianCut))) {
        pConverter->Release();
        return NULL;
    }
    return pConverter;
}

IWICFormatConverter* ConvertScaled(IWICImagingFactory* pWIC, IWICBitmapSource* pSource, const CZaraSize& sizeDest)
{
    if (pWIC == NULL || pSource == NULL)
        return NULL;
    IWICBitmapScaler* pScaler = NULL;
    if (sizeDest.cx != 0.0 && sizeDest.cy != 0.0) {
        UINT cxSource = 0;
        UINT cySource = 0;
        pSource->GetSize(&cxSource, &cySource);
        UINT32 w = 0;
        UINT32 h = 0;
        // A negative, endless or too large size makes no image.
        if (!ScaledPixelSize(sizeDest.cx, sizeDest.cy, cxSource, cySource, w, h))
            return NULL;
        // A scaler that cannot be made or set up makes no image, not one
        // of the wrong size.
        if (FAILED(pWIC->CreateBitmapScaler(&pScaler)) || pScaler == NULL)
            return NULL;
        if (FAILED(pScaler->Initialize(pSource, w, h, WICBitmapInterpolationModeCubic))) {
            pScaler->Release();
            return NULL;
        }
        pSource = pScaler;
    }
    // The converter keeps its own reference to what it converts.
    IWICFormatConverter* pConverter = ConvertToPBGRA(pWIC, pSource);
    SafeRelease(pScaler);
    return pConverter;
}

}  // namespace d2d
}  // namespace zara
