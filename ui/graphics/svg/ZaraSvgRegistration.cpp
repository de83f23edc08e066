// The SVG images' operations for the image strips of the UI core. Nothing
// references this file: programs link the library whole.

#include "CZaraSVGImageList.h"
#include "ZaraImageServices.h"

namespace {

// Empty slots (entries that did not load) go over as NULL, so every later
// image keeps the index the list gives it.
BOOL TakeImages(CZaraSVGImageList& list, zara::SvgImageArray& images)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        images.Add(list[i]);
    // The images now belong to the caller.
    list.CArray<CZaraSVGImage*, CZaraSVGImage*>::RemoveAll();
    return images.GetSize() > 0;
}

BOOL Load(LPCTSTR lpszName, HINSTANCE hinst, zara::SvgImageArray& images)
{
    CZaraSVGImageList list;
    return list.Load(lpszName, hinst) && TakeImages(list, images);
}

BOOL LoadFromFile(LPCTSTR lpszPath, zara::SvgImageArray& images)
{
    CZaraSVGImageList list;
    return list.LoadFromFile(lpszPath) && TakeImages(list, images);
}

CZaraSVGImage* Copy(const CZaraSVGImage* pImage) { return pImage != NULL ? new CZaraSVGImage(*pImage) : NULL; }
void Delete(CZaraSVGImage* pImage) { delete pImage; }
CSize GetSize(const CZaraSVGImage* pImage) { return pImage != NULL ? pImage->GetSize() : CSize(0, 0); }

void Draw(CZaraSVGImage* pImage, CDC* pDC, const CRect& rect, BOOL bDisabled, BYTE alpha)
{
    pImage->Draw(pDC, rect, bDisabled, alpha, TRUE);
}

void AdjustColors(CZaraSVGImage* pImage, COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness)
{
    pImage->SetColorTheme(clrFrom, clrTo, bKeepLightness);
}

void MakeGray(CZaraSVGImage* pImage, double dblLightness) { pImage->MakeGray(dblLightness); }
void MakeLighter(CZaraSVGImage* pImage, double dblRatio) { pImage->MakeLighter(dblRatio); }
void MakeDarker(CZaraSVGImage* pImage, double dblRatio) { pImage->MakeDarker(dblRatio); }
void Mirror(CZaraSVGImage* pImage) { pImage->Mirror(); }
void ConvertToWhite(CZaraSVGImage* pImage) { pImage->MakeBlackWhite(); }
HBITMAP ExportToBitmap(CZaraSVGImage* pImage, const CSize& size) { return pImage->ExportToBitmap(size); }
HICON ExportToIcon(CZaraSVGImage* pImage, const CSize& size) { return pImage->ExportToIcon(size); }

const zara::SvgImageOps s_ops = {Load,        LoadFromFile, Copy,   Delete,         GetSize,
                                 Draw,        AdjustColors, MakeGray, MakeLighter,  MakeDarker,
                                 Mirror,      ConvertToWhite, ExportToBitmap, ExportToIcon};

struct SvgRegistration {
    SvgRegistration() { zara::SetSvgImageOps(&s_ops); }
};

const SvgRegistration s_registration;

}  // namespace
