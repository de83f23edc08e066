// The Direct2D back end: text and images. DirectWrite formats and the
// imaging component's bitmaps are not made yet, so text and images draw
// nothing on this back end; the factory keeps offering GDI+ until they are.

#include "CZaraGraphicsManagerD2D.h"

#include "CZaraImage.h"
#include "CZaraTextFormat.h"

void CZaraGraphicsManagerD2D::DrawImage(const CZaraImage&, const CZaraPoint&, const CZaraSize&, double, int,
                                        const CZaraRect&)
{
}

void CZaraGraphicsManagerD2D::DrawText(const CString&, const CZaraRect&, const CZaraTextFormat&, const CZaraBrush&) {}

CZaraSize CZaraGraphicsManagerD2D::GetTextSize(const CString&, const CZaraTextFormat&, double, BOOL)
{
    return CZaraSize();
}

LPVOID CZaraGraphicsManagerD2D::CreateTextFormat(const CZaraTextFormat&) { return NULL; }

void CZaraGraphicsManagerD2D::DestroyTextFormat(const CZaraTextFormat& textFormat)
{
    const_cast<CZaraTextFormat&>(textFormat).SetHandles(NULL, NULL);
}

LPVOID CZaraGraphicsManagerD2D::CreateImage(const CZaraImage&) { return NULL; }

void CZaraGraphicsManagerD2D::DestroyImage(const CZaraImage& image)
{
    // An off-screen manager's surface bitmap is the one native image made here.
    if (image.GetHandle() != NULL && GetD2DFactory() != NULL)
        static_cast<ID2D1Bitmap*>(image.GetHandle())->Release();
    const_cast<CZaraImage&>(image).SetHandles(NULL, NULL);
}

CZaraSize CZaraGraphicsManagerD2D::GetImageSize(const CZaraImage&) { return CZaraSize(); }

BOOL CZaraGraphicsManagerD2D::CopyImage(const CZaraImage&, CZaraImage&, const CZaraRect&) { return FALSE; }

HBITMAP CZaraGraphicsManagerD2D::ExportImageToBitmap(const CZaraImage&) { return NULL; }
