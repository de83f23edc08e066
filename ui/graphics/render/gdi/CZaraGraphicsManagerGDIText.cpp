// The GDI back end's text, images, geometries and clipping: fonts with
// DrawText and TextOut, image strips, regions.

#include "CZaraGraphicsManagerGDI.h"

#include <cmath>

#include "CZaraComplexGeometry.h"
#include "CZaraDrawManager.h"
#include "CZaraEllipseGeometry.h"
#include "CZaraGeometryGroup.h"
#include "CZaraSVGImageList.h"
#include "CZaraGlobalData.h"
#include "CZaraImage.h"
#include "CZaraPolygonGeometry.h"
#include "CZaraRectangleGeometry.h"
#include "CZaraRoundedRectangleGeometry.h"
#include "CZaraSplineGeometry.h"
#include "CZaraTextFormat.h"
#include "CZaraToolBarImages.h"
#include "ZaraGeometryMath.h"
#include "ZaraGeometrySegments.h"
#include "ZaraRenderCoords.h"

namespace {

// DYNAMIC_DOWNCAST for const objects.
template <class T>
const T* KindOf(CRuntimeClass* pClass, const CObject* pObject)
{
    // A NULL object gives NULL, and so does one of another class. IsKindOf also accepts derived
    // classes. The cast is checked against pClass and not against T, so a caller must pass the
    // RUNTIME_CLASS of the very T it names.
    return pObject != NULL && pObject->IsKindOf(pClass) ? static_cast<const T*>(pObject) : NULL;
}

// Interface combination modes as GDI region modes; 0 for a mode GDI refuses.
int GdiRegionMode(int nMode)
{
    // The five region modes of GDI are all nonzero, so 0 is free to mean "no such mode".
    // CombineGeometry and SetClipArea both test for it before they call GDI.
    switch (nMode) {
    case CZaraGraphicsManager::CLIP_REPLACE:
        return RGN_COPY;
    case CZaraGraphicsManager::CLIP_INTERSECT:
        return RGN_AND;
    case CZaraGraphicsManager::CLIP_UNION:
        return RGN_OR;
    case CZaraGraphicsManager::CLIP_XOR:
        return RGN_XOR;
    case CZaraGraphicsManager::CLIP_EXCLUDE:
        return RGN_DIFF;
    default:
        return 0;
    }
}

// Region and pen calls take whole device units, so fractions are lost here. Two points that differ
// as doubles can become the same POINT, which DrawPolyBezierRounded takes into account when it
// closes a curve.
POINT RoundedPoint(const CZaraPoint& pt)
{
    POINT p = {zara::GdiRound(pt.x), zara::GdiRound(pt.y)};
    return p;
}

// Drawing and measuring both ask this to choose between the one-line and the multi-line path, so
// the two must keep using the same test.
BOOL HasLineFeed(const CString& str) { return str.Find(L'\n') >= 0; }

// Keeps a font selected into the DC while it lives: into its output and
// its attribute DC, which the metrics and extents are read from.
class FontScope {
public:
    // A NULL font leaves the DC as it is, and m_hOld stays NULL so that the destructor has nothing
    // to put back.
    FontScope(CDC* pDC, HFONT hFont) : m_pDC(pDC), m_hOld(hFont != NULL ? pDC->SelectObject((HGDIOBJ)hFont) : NULL)
    {
    }
    ~FontScope()
    {
        if (m_hOld != NULL)
            m_pDC->SelectObject(m_hOld);
    }
    // A copy would put the old font back twice, the first time while the other scope still needs
    // its own font.
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    CDC* m_pDC;
    HGDIOBJ m_hOld;
};

}  // namespace

// ---- text

LPVOID CZaraGraphicsManagerGDI::CreateTextFormat(const CZaraTextFormat& textFormat)
{
    // The font is built once and kept in the format. A handle that belongs to another manager is
    // refused with NULL, and a changed angle throws the font away and falls through to build a new
    // one.
    if (textFormat.GetHandle() != NULL) {
        if (IsForeign(textFormat))
            return NULL;
        if (!textFormat.IsAngleChanged())
            return textFormat.GetHandle();
        DestroyTextFormat(textFormat);
    }
    textFormat.SetAngleChanged(FALSE);
    LOGFONT lf = {};
    // A format with neither a size nor a family takes the application's regular font. One of the
    // two is enough to use the format's own description.
    if (textFormat.GetFontSize() != 0.0f || !textFormat.GetFontFamily().IsEmpty())
        textFormat.ExportToLogFont(lf);
    else
        ::GetObject(g_globalData.m_fontRegular.GetSafeHandle(), sizeof(lf), &lf);
    HFONT hFont = ::CreateFontIndirect(&lf);
    // The handle is a cache on a const object, hence the cast. When the font can't be made nothing
    // is stored, so the next call tries again.
    if (hFont != NULL)
        const_cast<CZaraTextFormat&>(textFormat).SetHandles(this, hFont);
    return hFont;
}

// DeleteObject frees fonts and regions alike, so text formats and geometries share this. Clearing
// the handle matters as much as freeing it: the Create methods return any handle they find, and a
// stale one would reach GDI.
void CZaraGraphicsManagerGDI::DestroyFontOrRegion(const CZaraGraphicsResource& resource)
{
    if (resource.GetHandle() != NULL)
        ::DeleteObject((HGDIOBJ)resource.GetHandle());
    const_cast<CZaraGraphicsResource&>(resource).SetHandles(NULL, NULL);
}

void CZaraGraphicsManagerGDI::DestroyTextFormat(const CZaraTextFormat& textFormat)
{
    DestroyFontOrRegion(textFormat);
}

// Builds the flags for both DrawText and GetTextSize, so that text is measured under the same
// rules it is drawn with. Alignment 1 is right and 2 is centre; any other value falls back to
// left.
UINT CZaraGraphicsManagerGDI::GetDrawTextFlags(const CZaraTextFormat& textFormat, const CString& strText)
{
    UINT nFlags = DT_LEFT;
    if (textFormat.GetTextAlignment() == 1)
        nFlags = DT_RIGHT;
    else if (textFormat.GetTextAlignment() == 2)
        nFlags = DT_CENTER;
    // DrawText centres vertically only together with DT_SINGLELINE, and that flag would make it
    // ignore line feeds. Text that wraps or holds a line feed therefore starts at the top of its
    // rectangle, whatever its vertical alignment.
    if (textFormat.IsWordWrap() || HasLineFeed(strText))
        nFlags |= DT_WORDBREAK;
    else if (textFormat.GetTextVerticalAlignment() == 2)
        nFlags |= DT_VCENTER | DT_SINGLELINE;
    if (!textFormat.IsClipText())
        nFlags |= DT_NOCLIP;
    if (textFormat.IsEndEllipsis())
        nFlags |= DT_END_ELLIPSIS;
    return nFlags;
}

// Takes one of two routes: DrawTextW lays the text out inside the rectangle, while a single
// rotated line is placed by hand and written with TextOutW.
void CZaraGraphicsManagerGDI::DrawText(const CString& strText, const CZaraRect& rect,
                                       const CZaraTextFormat& textFormat, const CZaraBrush& brush)
{
    // Coordinates end up as integers, and a NaN or an infinity has no integer value, so such input
    // draws nothing.
    if (GetTargetDC() == NULL || !zara::IsPaintableBrush(brush) || !zara::IsFiniteRect(rect) ||
        !zara::IsFiniteValue(textFormat.GetDrawingAngle()))
        return;
    HDC hdc = GetTargetDC()->GetSafeHdc();
    HFONT hFont = (HFONT)CreateTextFormat(textFormat);
    // The font has to be selected before the metrics are read below, or the descent would be that
    // of whatever font the DC held before.
    FontScope font(GetTargetDC(), hFont);
    // GDI text has one colour. A gradient brush gives its first colour, and the second is fetched
    // only because GetFillColors returns both.
    CZaraColor clrText;
    CZaraColor clr2;
    GetFillColors(brush, clrText, clr2);
    const COLORREF clrOld = ::SetTextColor(hdc, clrText.ToColorRef());
    ::SetBkMode(hdc, TRANSPARENT);

    const double a = zara::NormalizeAngleDegrees(textFormat.GetDrawingAngle());
    // Drawing on the baseline moves the text down by the font's descent: with a descent of 4, both
    // routes below add 4 to the vertical position.
    int nDescent = 0;
    if (textFormat.IsDrawOnBaseline()) {
        TEXTMETRIC tm = {};
        GetTargetDC()->GetTextMetrics(&tm);
        nDescent = tm.tmDescent;
    }

    // Wrapped text and text with line feeds come this way at any angle, because the other route
    // can place one line only.
    if (textFormat.IsWordWrap() || a == 0.0 || HasLineFeed(strText)) {
        CRect rc(zara::GdiRect(rect));
        rc.OffsetRect(0, nDescent);
        ::DrawTextW(hdc, strText, strText.GetLength(), rc, GetDrawTextFlags(textFormat, strText));
    } else {
        // One rotated line, placed by its rotated box.
        const CZaraSize size = GetTextSize(strText, textFormat, 0.0, TRUE);
        // The unrotated box is centred on the origin and two opposite corners are turned: (x1, y1)
        // is the former top left, (x2, y2) the former bottom right. A text of 100 by 20 at 90
        // degrees gives (10, -50) and (-10, 50), so x2 - x1 is negative here and its sign counts
        // below.
        const double r = a * 3.14159265358979323846 / 180.0;
        const double c = std::cos(r);
        const double s = std::sin(r);
        const double x1 = -size.cx / 2 * c - (-size.cy / 2) * s;
        const double y1 = -size.cx / 2 * s + (-size.cy / 2) * c;
        const double x2 = size.cx / 2 * c - (size.cy / 2) * s;
        const double y2 = size.cx / 2 * s + (size.cy / 2) * c;
        double x = rect.left;
        double y = rect.top;
        const int nAlign = textFormat.GetTextAlignment();
        // Moves the reference point by alignment. With the 100 by 20 text at 90 degrees, left
        // gives rect.left + 10 + 10, right gives rect.right + 10 - 10, and centre gives rect.left
        // plus half of the rectangle's width and 20.
        if (nAlign == 0)
            x += x1 + std::fabs(x2 - x1) / 2;
        else if (nAlign == 2)
            x += (rect.Width() - (x2 - x1)) / 2;
        else if (nAlign == 1)
            x = rect.right + x1 - std::fabs(x2 - x1) / 2;
        // For the same text the y becomes rect.top + 50 + 50, or with vertical centring rect.top
        // plus half of 100 and the rectangle's height. An alignment outside 0 to 2 keeps the
        // rectangle's top left corner.
        if (nAlign >= 0 && nAlign <= 2) {
            if (textFormat.GetTextVerticalAlignment() == 2)
                y += ((y2 - y1) + rect.Height()) / 2;
            else
                y += std::fabs(y2 - y1) / 2 - y1;
        }
        y += nDescent;
        // The point computed above is the bottom of the text cell at its start, hence TA_BOTTOM.
        // The old alignment must come back, since DrawTextW expects the default top left alignment
        // in the DC.
        const UINT nOldAlign = ::SetTextAlign(hdc, TA_BOTTOM);
        ::TextOutW(hdc, zara::GdiRound(x), zara::GdiRound(y), strText, strText.GetLength());
        ::SetTextAlign(hdc, nOldAlign);
    }
    ::SetTextColor(hdc, clrOld);
}

// Measures in one of three ways: wrapped text by DrawTextW within dWidth, a single line by its
// extent, and several lines by the widest one plus the height DrawTextW reports. With no DC, or a
// width that is not finite, the size is empty.
CZaraSize CZaraGraphicsManagerGDI::GetTextSize(const CString& strText, const CZaraTextFormat& textFormat,
                                               double dWidth, BOOL bIgnoreTextRotation)
{
    // Measuring also works while no target is set, as long as a DC is bound.
    CDC* pDC = GetTargetDC() != NULL ? GetTargetDC() : GetBoundDC();
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || !zara::IsFiniteValue(dWidth))
        return CZaraSize();
    // Wrapping has no meaning without a width to wrap at, so zero gives an empty size rather than
    // a guess.
    if (textFormat.IsWordWrap() && dWidth == 0.0)
        return CZaraSize();

    HDC hdc = pDC->GetSafeHdc();
    CZaraSize size;
    {
        FontScope font(pDC, (HFONT)CreateTextFormat(textFormat));
        // With DT_CALCRECT, DrawTextW draws nothing and only adjusts the rectangle and returns the
        // height.
        const UINT nFlags = GetDrawTextFlags(textFormat, strText) | DT_CALCRECT;
        if (textFormat.IsWordWrap()) {
            // The height starts at 0 and grows to hold the wrapped lines. The width is read back
            // too, because DrawTextW may change it, for instance to fit a word wider than dWidth.
            CRect rc(0, 0, zara::GdiRound(dWidth), 0);
            ::DrawTextW(hdc, strText, strText.GetLength(), rc, nFlags);
            size = CZaraSize(rc.Width(), rc.Height());
        } else if (!HasLineFeed(strText)) {
            const CSize sz = pDC->GetTextExtent(strText);
            size = CZaraSize(sz.cx, sz.cy);
        } else {
            int cxMax = 0;
            int nStart = 0;
            // Walks the lines. For "ab\ncde" it measures "ab" from 0 to 2, goes on at 3, measures
            // "cde" up to 6 and stops at 7. The test is <= so that a line feed at the very end
            // still counts an empty last line.
            while (nStart <= strText.GetLength()) {
                int nEnd = strText.Find(L'\n', nStart);
                if (nEnd < 0)
                    nEnd = strText.GetLength();
                const CSize sz = pDC->GetTextExtent(strText.Mid(nStart, nEnd - nStart));
                cxMax = std::max(cxMax, (int)sz.cx);
                nStart = nEnd + 1;
            }
            // The flags hold DT_WORDBREAK for such text. A rectangle as wide as the widest line
            // keeps DrawTextW from breaking lines further and so from adding height.
            CRect rc(0, 0, cxMax, 0);
            const int cy = ::DrawTextW(hdc, strText, strText.GetLength(), rc, nFlags);
            size = CZaraSize(cxMax, cy);
        }
    }
    // The DrawText method passes TRUE here, since it turns the box itself; a second rotation would
    // place the text wrongly.
    if (!bIgnoreTextRotation)
        RotateSize(textFormat.GetDrawingAngle(), size);
    return size;
}

// ---- images

namespace {

// One picture per strip: the image is the whole bitmap.
void FitImageSizeToWell(CZaraToolBarImages& images)
{
    // Without a bitmap, or when its description can't be read, the image size stays as it was.
    BITMAP bm = {};
    if (images.GetImageWell() == NULL || ::GetObject(images.GetImageWell(), sizeof(bm), &bm) == 0)
        return;
    images.SetImageSize(CSize(bm.bmWidth, std::abs(bm.bmHeight)));
}

}  // namespace

// Builds the strip on first use and keeps it in the image, which DestroyImage frees later. Sources
// are tried in a fixed order: resource, icon, bitmap, path. An image with none of them still gets
// a strip as its handle, so a handle alone doesn't prove that a picture was loaded.
LPVOID CZaraGraphicsManagerGDI::CreateImage(const CZaraImage& image)
{
    if (image.GetHandle() != NULL)
        return IsForeign(image) ? NULL : image.GetHandle();

    CZaraToolBarImages* pImages = new CZaraToolBarImages;
    pImages->m_bMapTo3DColors = image.IsMapTo3DColors();
    if (image.GetResourceID() != 0) {
        // An SVG picture list first, rendered side by side at scale 1; else
        // a PNG or a bitmap.
        CZaraSVGImageList list;
        HBITMAP hbmpSvg = list.LoadFromResourceId(image.GetResourceID()) ? list.ExportToBitmapStrip(1.0) : NULL;
        if (hbmpSvg != NULL) {
            // These settings must be in place before AddImage. The fallback below sets both again,
            // as they are wrong for a strip loaded with Load.
            pImages->m_bMapTo3DColors = FALSE;
            pImages->m_bAutoCheckPremlt = TRUE;
            BITMAP bm = {};
            ::GetObject(hbmpSvg, sizeof(bm), &bm);
            // The whole strip counts as one picture: a list of four 16 by 16 pictures side by side
            // becomes one image of 64 by 16.
            pImages->SetImageSize(CSize(bm.bmWidth, std::abs(bm.bmHeight)));
            pImages->AddImage(hbmpSvg, FALSE);
            ::DeleteObject(hbmpSvg);
        }
        // No SVG list, or a strip the list would not take.
        if (pImages->GetImageWell() == NULL) {
            // Brings back the image's own colour mapping, which the SVG attempt may have switched
            // off.
            pImages->m_bMapTo3DColors = image.IsMapTo3DColors();
            pImages->m_bAutoCheckPremlt = FALSE;
            pImages->Load(image.GetResourceID());
            FitImageSizeToWell(*pImages);
        }
    } else if (image.GetIcon() != NULL) {
        pImages->SetImageSize(image.GetIconSize());
        pImages->AddIcon(image.GetIcon(), image.IsIconAlpha());
    } else if (image.GetBitmap() != NULL) {
        pImages->m_bMapTo3DColors = FALSE;
        pImages->m_bAutoCheckPremlt = TRUE;
        BITMAP bm = {};
        if (::GetObject(image.GetBitmap(), sizeof(bm), &bm) != 0)
            pImages->SetImageSize(CSize(bm.bmWidth, std::abs(bm.bmHeight)));
        // The bitmap still belongs to the image's caller side; unlike the SVG strip above, it is
        // not deleted here.
        pImages->AddImage(image.GetBitmap(), FALSE);
    } else if (!image.GetPath().IsEmpty()) {
        pImages->LoadFromFile(image.GetPath());
        FitImageSizeToWell(*pImages);
    }
    pImages->UpdateCount();

    // Effects come before scaling, so they work on the pixels as loaded. They are skipped at a
    // colour effect of 1.0 with no theme colour.
    if ((image.GetColorEffect() != 1.0 || !image.GetThemeColor().IsEmpty()) && pImages->GetImageWell() != NULL)
        ApplyImageEffects(image, pImages->GetImageWell());
    // The result is not looked at: if scaling fails before the strip is replaced, the image is
    // used at its loaded size.
    ScaleImageListToSize(*pImages, image.GetDestSize());
    const_cast<CZaraImage&>(image).SetHandles(this, pImages);
    return pImages;
}

// Redraws the strip stretched into a new bitmap, then replaces the strip's content with it. TRUE
// also means that there was nothing to do.
BOOL CZaraGraphicsManagerGDI::ScaleImageListToSize(CZaraToolBarImages& images, const CZaraSize& size)
{
    if (!zara::AreFinite({size.cx, size.cy}))
        return FALSE;
    // Truncated, not rounded: 24.9 becomes 24, and 0.7 becomes 0, which keeps the present size.
    const int cx = zara::GdiTrunc(size.cx);
    const int cy = zara::GdiTrunc(size.cy);
    const CSize sizeImage = images.GetImageSize();
    if (cx == 0 || cy == 0 || (cx == sizeImage.cx && cy == sizeImage.cy))
        return TRUE;
    if (sizeImage.cx == 0 && sizeImage.cy == 0)
        return FALSE;
    if (cx < 0 || cy < 0)
        return FALSE;

    // The new bitmap keeps 32 bits per pixel if the strip has them, because 24 bits have no room
    // for alpha.
    HBITMAP hbmp = images.GetBitsPerPixel() == 32 ? CZaraDrawManager::CreateBitmap32(CSize(cx, cy))
                                                  : CZaraDrawManager::CreateBitmap24(CSize(cx, cy));
    if (hbmp == NULL)
        return FALSE;
    {
        CDC dc;
        dc.Attach(::CreateCompatibleDC(NULL));
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmp);
        // Where the picture is transparent the background shows through, so it has to have a known
        // colour first.
        dc.FillSolidRect(0, 0, cx, cy, RGB(0, 0, 0));
        // HALFTONE averages source pixels when shrinking, where the default mode would drop rows
        // and columns.
        const int nOldMode = dc.SetStretchBltMode(HALFTONE);
        images.DrawAligned(&dc, CRect(0, 0, cx, cy), 0, ImageAlignHorzStretch, ImageAlignVertStretch,
                           CRect(0, 0, 0, 0), 255);
        dc.SetStretchBltMode(nOldMode);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        dc.DeleteDC();
    }
    // Read before Clear, which empties the strip the depth is read from. The bitmap has already
    // left the DC by now, as GDI can't select it elsewhere or delete it while it is selected.
    const int nBits = images.GetBitsPerPixel();
    images.Clear();
    images.SetImageSize(CSize(cx, cy));
    images.AddImage(hbmp, nBits == 32);
    images.UpdateCount();
    ::DeleteObject(hbmp);
    return TRUE;
}

// Deleting a NULL handle does nothing, so an image that was never created may come here as well.
// Clearing the handle lets CreateImage build it anew.
void CZaraGraphicsManagerGDI::DestroyImage(const CZaraImage& image)
{
    delete static_cast<CZaraToolBarImages*>(image.GetHandle());
    const_cast<CZaraImage&>(image).SetHandles(NULL, NULL);
}

// Loads the picture if that hasn't happened yet, so asking for a size can be as costly as the
// first drawing.
CZaraSize CZaraGraphicsManagerGDI::GetImageSize(const CZaraImage& image)
{
    CZaraToolBarImages* pImages = static_cast<CZaraToolBarImages*>(CreateImage(image));
    // A strip that loaded nothing still has its default image size.
    if (pImages == NULL || pImages->GetImageWell() == NULL)
        return CZaraSize();
    const CSize size = pImages->GetImageSize();
    return CZaraSize(size.cx, size.cy);
}

void CZaraGraphicsManagerGDI::DrawImage(const CZaraImage& image, const CZaraPoint& ptDest, const CZaraSize& size,
                                        double dOpacity, int, const CZaraRect& rectSrc)
{
    if (GetTargetDC() == NULL || !zara::AreFinite({ptDest.x, ptDest.y, size.cx, size.cy, dOpacity}) ||
        !zara::IsFiniteRect(rectSrc))
        return;
    CZaraToolBarImages* pImages = static_cast<CZaraToolBarImages*>(CreateImage(image));
    if (pImages == NULL || pImages->GetImageWell() == NULL)
        return;
    CZaraSize sizeDraw = size;
    // One zero side is enough to take the image's own size for both: a size of 32 by 0 does not
    // scale by width.
    if (size.cx == 0.0 || size.cy == 0.0)
        sizeDraw = image.GetSize(this);
    const CRect rectDest(zara::GdiRect(CZaraRect(ptDest, sizeDraw)));
    const int nAlign = rectSrc.IsRectEmpty() ? 0 : 3;
    const int nOldMode = GetTargetDC()->SetStretchBltMode(HALFTONE);
    // Clamped before the cast to BYTE, which would otherwise wrap around: 0.5 gives 127, while 1.2
    // gives 306 and becomes 255.
    const double dAlpha = dOpacity * 255.0;
    pImages->DrawAligned(GetTargetDC(), rectDest, 0, nAlign, nAlign, CRect(zara::GdiRect(rectSrc)),
                         static_cast<BYTE>(dAlpha <= 0.0     ? 0
                                           : dAlpha >= 255.0 ? 255
                                                             : (int)dAlpha),
                         image.IsIgnoreAlpha());
    GetTargetDC()->SetStretchBltMode(nOldMode);
}

// Builds the copy completely before it touches the destination. On each failure the new strip is
// deleted, FALSE is returned and the destination keeps its old picture.
BOOL CZaraGraphicsManagerGDI::CopyImage(const CZaraImage& imageSource, CZaraImage& imageDest,
                                        const CZaraRect& rectSource)
{
    CZaraToolBarImages* pSource = static_cast<CZaraToolBarImages*>(CreateImage(imageSource));
    if (pSource == NULL || !zara::IsFiniteRect(rectSource))
        return FALSE;
    CZaraToolBarImages* pDest = new CZaraToolBarImages;
    // An empty source rectangle stands for the whole image.
    if (rectSource.IsRectEmpty()) {
        if (!pSource->CopyTo(*pDest)) {
            delete pDest;
            return FALSE;
        }
    } else {
        const CSize sizeSource = pSource->GetImageSize();
        // The part is cut to the picture: (8, 8, 32, 32) on a 16 by 16 image leaves (8, 8, 16,
        // 16), an 8 by 8 copy. With no overlap there is nothing to copy, and the call fails.
        CRect rectPart(0, 0, sizeSource.cx, sizeSource.cy);
        if (!rectPart.IntersectRect(rectPart, CRect(zara::GdiRect(rectSource)))) {
            delete pDest;
            return FALSE;
        }
        // The screen DC sets the colour format. A new memory DC holds a one-bit bitmap, so a
        // bitmap compatible with it would be monochrome.
        HDC hdcScreen = ::GetDC(NULL);
        HBITMAP hbmp = ::CreateCompatibleBitmap(hdcScreen, rectPart.Width(), rectPart.Height());
        ::ReleaseDC(NULL, hdcScreen);
        if (hbmp == NULL) {
            delete pDest;
            return FALSE;
        }
        CDC dc;
        dc.Attach(::CreateCompatibleDC(NULL));
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmp);
        dc.FillSolidRect(0, 0, rectPart.Width(), rectPart.Height(), RGB(0, 0, 0));
        pSource->DrawAligned(&dc, CRect(0, 0, rectPart.Width(), rectPart.Height()), 0, 0, 0, rectPart, 255);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        dc.DeleteDC();
        pDest->SetImageSize(rectPart.Size());
        const int nAdded = pDest->AddImage(hbmp, FALSE);
        ::DeleteObject(hbmp);
        if (nAdded < 0) {
            delete pDest;
            return FALSE;
        }
        pDest->UpdateCount();
    }
    // Freed only now: the destination may be the source itself.
    if (imageDest.GetGraphicsManager() != NULL)
        imageDest.GetGraphicsManager()->DestroyImage(imageDest);
    // From here on the destination owns pDest, and this manager is the one to destroy it. The old
    // picture was freed through its own manager, which may be another one.
    imageDest.SetHandles(this, pDest);
    return TRUE;
}

// ---- geometries

LPVOID CZaraGraphicsManagerGDI::CreateGeometry(const CZaraGeometry& geometry)
{
    // A region is built once and then reused, so a geometry whose shape changes has to drop its
    // handle before the new shape shows up here.
    if (geometry.GetHandle() != NULL)
        return IsForeign(geometry) ? NULL : geometry.GetHandle();

    HRGN hrgn = NULL;
    if (const CZaraRectangleGeometry* pRect =
            KindOf<CZaraRectangleGeometry>(RUNTIME_CLASS(CZaraRectangleGeometry), &geometry)) {
        const CZaraRect& r = pRect->GetRect();
        hrgn = ::CreateRectRgn(zara::GdiRound(r.left), zara::GdiRound(r.top), zara::GdiRound(r.right),
                               zara::GdiRound(r.bottom));
    } else if (const CZaraEllipseGeometry* pEllipse =
                   KindOf<CZaraEllipseGeometry>(RUNTIME_CLASS(CZaraEllipseGeometry), &geometry)) {
        const RECT rc = zara::GdiRect(pEllipse->GetEllipse().GetBoundsRect());
        hrgn = ::CreateEllipticRgnIndirect(&rc);
    } else if (const CZaraRoundedRectangleGeometry* pRounded = KindOf<CZaraRoundedRectangleGeometry>(
                   RUNTIME_CLASS(CZaraRoundedRectangleGeometry), &geometry)) {
        const CZaraRoundedRect& rr = pRounded->GetRoundedRect();
        // CreateRoundRectRgn wants the width and height of the corner ellipse, not its radii: a
        // radius of 4 is passed as 8.
        hrgn = ::CreateRoundRectRgn(zara::GdiRound(rr.rect.left), zara::GdiRound(rr.rect.top),
                                    zara::GdiRound(rr.rect.right), zara::GdiRound(rr.rect.bottom),
                                    zara::GdiRound(2.0 * rr.radiusX), zara::GdiRound(2.0 * rr.radiusY));
    } else if (geometry.IsKindOf(RUNTIME_CLASS(CZaraPolygonGeometry)) ||
               geometry.IsKindOf(RUNTIME_CLASS(CZaraSplineGeometry)) ||
               geometry.IsKindOf(RUNTIME_CLASS(CZaraComplexGeometry)) ||
               geometry.IsKindOf(RUNTIME_CLASS(CZaraGeometryGroup))) {
        CZaraPolygonPoints arPoints;
        CZaraPolygonCounts arCounts;
        // These kinds have no region call of their own, so they are reduced to polygon points
        // first. Without any points no region is made and the result is NULL.
        geometry.GetPolygonPoints(arPoints, arCounts, FALSE, GetTargetDC());
        const int nFill = geometry.GetFillMode() == CZaraGeometry::FILL_WINDING ? WINDING : ALTERNATE;
        if (arPoints.GetSize() > 0) {
            // A group holds several outlines, and arCounts says how many points belong to each.
            // Passed as one polygon, they would be joined by edges that no member has.
            if (geometry.IsKindOf(RUNTIME_CLASS(CZaraGeometryGroup)) && arCounts.GetSize() > 0)
                hrgn =
                    ::CreatePolyPolygonRgn(arPoints.GetData(), arCounts.GetData(), (int)arCounts.GetSize(), nFill);
            else
                hrgn = ::CreatePolygonRgn(arPoints.GetData(), (int)arPoints.GetSize(), nFill);
        }
    }
    // A failure isn't stored, so the next call tries to build the region again.
    if (hrgn != NULL)
        const_cast<CZaraGeometry&>(geometry).SetHandles(this, hrgn);
    return hrgn;
}

void CZaraGraphicsManagerGDI::DestroyGeometry(const CZaraGeometry& geometry) { DestroyFontOrRegion(geometry); }

// Combines into a new region and only then destroys the destination's old one, so the destination
// may also be one of the sources.
void CZaraGraphicsManagerGDI::CombineGeometry(CZaraGeometry& geometryDest, const CZaraGeometry& geometrySrc1,
                                              const CZaraGeometry& geometrySrc2, int nCombineMode)
{
    HRGN hrgn1 = (HRGN)CreateGeometry(geometrySrc1);
    HRGN hrgn2 = (HRGN)CreateGeometry(geometrySrc2);
    // CombineRgn needs an existing region to write into; this empty one is only a receiver.
    HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
    const int nMode = GdiRegionMode(nCombineMode);
    const int nResult =
        nMode != 0 && hrgn1 != NULL && hrgn2 != NULL ? ::CombineRgn(hrgn, hrgn1, hrgn2, nMode) : ERROR;
    // An unknown mode and a missing source count as ERROR. Like an empty result, they leave the
    // destination with neither a region nor a manager.
    if (nResult == NULLREGION || nResult == ERROR) {
        ::DeleteObject(hrgn);
        hrgn = NULL;
    }
    if (geometryDest.GetGraphicsManager() != NULL)
        geometryDest.GetGraphicsManager()->DestroyGeometry(geometryDest);
    geometryDest.SetHandles(hrgn != NULL ? this : NULL, hrgn);
}

void CZaraGraphicsManagerGDI::GetGeometryBoundingRect(const CZaraGeometry& geometry, CZaraRect& rect)
{
    // Only reads a region that exists. A geometry not yet created here, or created by another
    // manager, gives an empty rectangle.
    rect = CZaraRect();
    if (geometry.GetHandle() == NULL || IsForeign(geometry))
        return;
    RECT rc = {};
    ::GetRgnBox((HRGN)geometry.GetHandle(), &rc);
    rect = CZaraRect(rc);
}

// Selecting a clip region makes GDI copy it. The geometry therefore keeps its own region, and a
// temporary one can be deleted right after the call.
void CZaraGraphicsManagerGDI::SetClipArea(const CZaraGeometry& geometry, int nFlags)
{
    if (GetTargetDC() == NULL)
        return;
    // GDI refuses any other mode, 0 among them: the clip stays as it was.
    const int nMode = GdiRegionMode(nFlags);
    if (nMode == 0)
        return;
    HRGN hrgn = (HRGN)CreateGeometry(geometry);
    // No region replacing the clip removes it; GDI refuses the other modes
    // without one and keeps the clip. A clip region is in device units: in
    // shadow mode a moved copy clips.
    if (hrgn != NULL && IsShadowMode()) {
        // OffsetRgn changes the region it is given. Moving the cached one would shift the geometry
        // for good, and further with each shadow.
        HRGN hrgnMoved = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(hrgnMoved, hrgn, NULL, RGN_COPY);
        ::OffsetRgn(hrgnMoved, zara::GdiRound(GetShadowOffset().x), zara::GdiRound(GetShadowOffset().y));
        ::ExtSelectClipRgn(GetTargetDC()->GetSafeHdc(), hrgnMoved, nMode);
        ::DeleteObject(hrgnMoved);
        return;
    }
    ::ExtSelectClipRgn(GetTargetDC()->GetSafeHdc(), hrgn, nMode);
}

// Removes the clip altogether instead of going back to an earlier one; PopClipArea does the
// latter.
void CZaraGraphicsManagerGDI::ReleaseClipArea()
{
    if (GetTargetDC() != NULL && GetTargetDC()->GetSafeHdc() != NULL)
        ::SelectClipRgn(GetTargetDC()->GetSafeHdc(), NULL);
}

void CZaraGraphicsManagerGDI::PushClipArea(const CZaraGeometry& geometry)
{
    HRGN hrgnSaved = NULL;
    HDC hdc = GetTargetDC() != NULL ? GetTargetDC()->GetSafeHdc() : NULL;
    if (hdc != NULL) {
        // GetClipRgn fills an existing region with a copy of the clip, so one has to be created
        // first. It returns 1 only when there was a clip to copy.
        hrgnSaved = ::CreateRectRgn(0, 0, 0, 0);
        // 0: the DC has no clip region, which is what the pop gives back.
        if (hrgnSaved != NULL && ::GetClipRgn(hdc, hrgnSaved) != 1) {
            ::DeleteObject(hrgnSaved);
            hrgnSaved = NULL;
        }
    }
    // Pushed even when NULL, so that each push has its own entry and nested pops stay in step. The
    // stack owns the saved regions until they are popped.
    m_arSavedClips.push_back(hrgnSaved);
    // Without a clip region there is nothing to intersect with.
    SetClipArea(geometry, hrgnSaved != NULL ? CLIP_INTERSECT : CLIP_REPLACE);
}

void CZaraGraphicsManagerGDI::PopClipArea()
{
    // A pop without a push has no earlier state to return to, so it just removes the clip.
    if (m_arSavedClips.empty()) {
        ReleaseClipArea();
        return;
    }
    HRGN hrgnSaved = m_arSavedClips.back();
    m_arSavedClips.pop_back();
    // A NULL entry takes the clip away, which is the state the push found. GDI copies the region
    // here too, so the saved one is deleted afterwards.
    if (GetTargetDC() != NULL && GetTargetDC()->GetSafeHdc() != NULL)
        ::SelectClipRgn(GetTargetDC()->GetSafeHdc(), hrgnSaved);
    if (hrgnSaved != NULL)
        ::DeleteObject(hrgnSaved);
}

// Fills by clipping: the geometry's region limits the drawing, and the brush then fills the
// region's bounding box. A gradient thus runs across the whole box and not along the outline.
void CZaraGraphicsManagerGDI::FillGeometry(const CZaraGeometry& geometry, const CZaraBrush& brushIn)
{
    const ShadowScope shadow(*this);
    const CZaraBrush& brush = shadow.Brush(brushIn);
    if (GetTargetDC() == NULL || !zara::IsPaintableBrush(brush) || brush.GetOpacity() == 0.0)
        return;
    const CZaraPolygonGeometry* pPolygon =
        KindOf<CZaraPolygonGeometry>(RUNTIME_CLASS(CZaraPolygonGeometry), &geometry);
    // An open polygon is only a line with no inside to fill.
    if (pPolygon != NULL && !pPolygon->IsClosed())
        return;
    HRGN hrgn = (HRGN)CreateGeometry(geometry);
    if (hrgn == NULL)
        return;
    RECT rc = {};
    ::GetRgnBox(hrgn, &rc);
    // Saved before the clip is narrowed, so that RestoreDC brings back the caller's clip.
    // ReleaseClipArea alone would leave the DC with none.
    const int nSaved = GetTargetDC()->SaveDC();
    SetClipArea(geometry, CLIP_INTERSECT);
    if (brush.GetGradientType() == CZaraBrush::GRADIENT_BEVEL)
        FillRectWithBrush(CRect(rc), brush);
    else
        FillRectangle(CZaraRect(rc), brush);
    ReleaseClipArea();
    GetTargetDC()->RestoreDC(nSaved);
}

void CZaraGraphicsManagerGDI::FrameRegion(HRGN hrgn, const CZaraBrush& brush, double dWidth)
{
    if (hrgn == NULL)
        return;
    // The width is truncated, so 2.9 frames with 2. FrameRgn paints with a brush and not a pen,
    // which is why no stroke style reaches this method.
    const int nWidth = zara::GdiTrunc(dWidth);
    ::FrameRgn(GetTargetDC()->GetSafeHdc(), hrgn, (HBRUSH)CreateBrush(brush), nWidth, nWidth);
}

// PolyBezier takes a start point and then three points per curve, so 4, 7 or 10 points. At least
// one point is required, since the first is read below; the callers pass two or more.
void CZaraGraphicsManagerGDI::DrawPolyBezierRounded(const CZaraPointsArray& arPoints, BOOL bClosed,
                                                    const CZaraBrush& brush, double dWidth,
                                                    const CZaraStrokeStyle* pStyle)
{
    CArray<POINT, const POINT&> pts;
    for (INT_PTR i = 0; i < arPoints.GetSize(); ++i)
        pts.Add(RoundedPoint(arPoints[i]));
    PenScope pen(*this, brush, pStyle, dWidth);
    ::PolyBezier(pen.Hdc(), pts.GetData(), (DWORD)pts.GetSize());
    const POINT& ptFirst = pts[0];
    const POINT& ptLast = pts[pts.GetSize() - 1];
    // Compares the rounded points: ends at 10.2 and 9.9 both land on 10, and no closing line is
    // needed.
    if (bClosed && (ptFirst.x != ptLast.x || ptFirst.y != ptLast.y)) {
        ::MoveToEx(pen.Hdc(), ptLast.x, ptLast.y, NULL);
        ::LineTo(pen.Hdc(), ptFirst.x, ptFirst.y);
    }
}

// Picks a way to stroke by kind and width. Polygons, splines and thin figures are drawn as lines
// and curves; what is left is framed through its region at the end.
void CZaraGraphicsManagerGDI::DrawGeometry(const CZaraGeometry& geometry, const CZaraBrush& brushIn, double dWidth,
                                           const CZaraStrokeStyle* pStyle)
{
    const ShadowScope shadow(*this);
    const CZaraBrush& brush = shadow.Brush(brushIn);
    if (m_pDrawManager == NULL || GetTargetDC() == NULL || !zara::IsPaintableBrush(brush) ||
        !zara::IsFiniteValue(dWidth))
        return;

    // A polygon of fewer points, or a spline of fewer, is framed below as
    // every other kind is.
    const CZaraPolygonGeometry* pPolygon =
        KindOf<CZaraPolygonGeometry>(RUNTIME_CLASS(CZaraPolygonGeometry), &geometry);
    if (pPolygon != NULL && pPolygon->GetPoints().GetSize() >= 2) {
        const CZaraPointsArray& arPoints = pPolygon->GetPoints();
        const INT_PTR n = arPoints.GetSize();
        if (dWidth <= 1.5 && m_bAntialiasing && !pPolygon->IsCurve()) {
            // Every edge through the antialiased line, straight ones too.
            m_bSnapStraightLines = FALSE;
            // Joins each point to the one before it: four points give three edges, and a closed
            // polygon gets the fourth from the line below. Snapping must be switched on again
            // afterwards, as the flag belongs to the manager and would affect later lines.
            for (INT_PTR i = 1; i < n; ++i)
                DrawLine(arPoints[i - 1], arPoints[i], brush, dWidth, pStyle);
            if (pPolygon->IsClosed())
                DrawLine(arPoints[n - 1], arPoints[0], brush, dWidth, pStyle);
            m_bSnapStraightLines = TRUE;
        } else if (pPolygon->IsCurve()) {
            DrawPolyBezierRounded(arPoints, pPolygon->IsClosed(), brush, dWidth, pStyle);
        } else {
            CArray<POINT, const POINT&> pts;
            for (INT_PTR i = 0; i < n; ++i)
                pts.Add(RoundedPoint(arPoints[i]));
            if (pPolygon->IsClosed())
                pts.Add(pts[0]);
            PenScope pen(*this, brush, pStyle, dWidth);
            ::Polyline(pen.Hdc(), pts.GetData(), (int)pts.GetSize());
        }
        return;
    }
    const CZaraSplineGeometry* pSpline = KindOf<CZaraSplineGeometry>(RUNTIME_CLASS(CZaraSplineGeometry), &geometry);
    // One Bezier curve needs four points, so a spline with three or fewer can't go through
    // PolyBezier.
    if (pSpline != NULL && pSpline->GetPoints().GetSize() > 3) {
        DrawPolyBezierRounded(pSpline->GetPoints(), pSpline->IsClosed(), brush, dWidth, pStyle);
        return;
    }
    if (const CZaraComplexGeometry* pComplex =
            KindOf<CZaraComplexGeometry>(RUNTIME_CLASS(CZaraComplexGeometry), &geometry)) {
        // A wide closed figure is framed as one region; otherwise its segments are stroked one
        // after the other.
        if (pComplex->IsClosed() && dWidth > 1.5)
            FrameRegion((HRGN)CreateGeometry(geometry), brush, dWidth);
        else
            DrawComplexGeometry(*pComplex, brush, dWidth, pStyle);
        return;
    }
    if (const CZaraEllipseGeometry* pEllipse =
            KindOf<CZaraEllipseGeometry>(RUNTIME_CLASS(CZaraEllipseGeometry), &geometry)) {
        // A wider ellipse matches no later branch and reaches FrameRegion at the end.
        if (dWidth <= 1.5) {
            DrawEllipse(pEllipse->GetEllipse(), brush, dWidth, pStyle);
            return;
        }
    }
    if (const CZaraGeometryGroup* pGroup =
            KindOf<CZaraGeometryGroup>(RUNTIME_CLASS(CZaraGeometryGroup), &geometry)) {
        // A group that holds itself has no end to draw.
        if (pGroup->HoldsItself())
            return;
        const CArray<CZaraGeometry*, CZaraGeometry*>& members = pGroup->GetGeometries();
        // Members are drawn by calling this method again, so a group may hold further groups; NULL
        // entries are skipped.
        for (INT_PTR i = 0; i < members.GetSize(); ++i) {
            if (members[i] != NULL)
                DrawGeometry(*members[i], brush, dWidth, pStyle);
        }
        return;
    }
    // Reached by rectangles, rounded rectangles, wide ellipses, and polygons or splines with too
    // few points. If no region can be made, FrameRegion draws nothing.
    FrameRegion((HRGN)CreateGeometry(geometry), brush, dWidth);
}

void CZaraGraphicsManagerGDI::DrawComplexGeometry(const CZaraComplexGeometry& geometry, const CZaraBrush& brush,
                                                  double dWidth, const CZaraStrokeStyle* pStyle)
{
    const CZaraPoint ptStart = geometry.GetStartPoint();
    // The current position. A segment stores only where it ends, so pt must move to that end after
    // each one, or the next would start in the wrong place.
    CZaraPoint pt = ptStart;
    const CObArray& segments = geometry.GetSegments();
    for (INT_PTR i = 0; i < segments.GetSize(); ++i) {
        CObject* pSegment = segments[i];
        if (const CZaraLineSegment* pLine = KindOf<CZaraLineSegment>(RUNTIME_CLASS(CZaraLineSegment), pSegment)) {
            DrawLine(pt, pLine->m_ptEnd, brush, dWidth, pStyle);
            pt = pLine->m_ptEnd;
        } else if (const CZaraBezierSegment* pBezier =
                       KindOf<CZaraBezierSegment>(RUNTIME_CLASS(CZaraBezierSegment), pSegment)) {
            CZaraPointsArray arPoints;
            arPoints.Add(pt);
            arPoints.Add(pBezier->m_pt1);
            arPoints.Add(pBezier->m_pt2);
            arPoints.Add(pBezier->m_ptEnd);
            DrawPolyBezierRounded(arPoints, FALSE, brush, dWidth, pStyle);
            pt = pBezier->m_ptEnd;
        } else if (const CZaraArcSegment* pArc =
                       KindOf<CZaraArcSegment>(RUNTIME_CLASS(CZaraArcSegment), pSegment)) {
            // An arc that ends where it starts draws nothing; the outline goes on.
            if (pt.x == pArc->m_ptEnd.x && pt.y == pArc->m_ptEnd.y)
                continue;
            CZaraPoint ptCenter;
            BOOL bLarge = pArc->m_bLargeArc;
            double rx = 0.0;
            double ry = 0.0;
            pArc->GetCenterAndAngles(pt, ptCenter, bLarge, rx, ry);
            if (rx == 0.0 || ry == 0.0)
                return;
            // Arcs are stroked in a single colour, so a gradient brush gives only its first one
            // here.
            const CZaraBrush brSolid(GetFirstColor(brush), 1.0);
            DrawArc(CZaraEllipse(ptCenter, rx, ry), zara::PointAngleDegrees(ptCenter, pt),
                    zara::PointAngleDegrees(ptCenter, pArc->m_ptEnd), pArc->m_bClockwise, brSolid, dWidth, pStyle);
            pt = pArc->m_ptEnd;
        }
    }
    // Compares the exact coordinates; an outline that already came back to its start gets no extra
    // line.
    if (geometry.IsClosed() && (pt.x != ptStart.x || pt.y != ptStart.y))
        DrawLine(pt, ptStart, brush, dWidth, pStyle);
}
