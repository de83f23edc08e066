// The GDI+ back end's text and images.

#include "CZaraGraphicsManagerGdiPlus.h"

#include <cfloat>
#include <cmath>

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraImage.h"
#include "CZaraSVGImageList.h"
#include "CZaraTextFormat.h"
#include "CZaraToolBarImages.h"
#include "GdiPlusTransformGuard.h"
#include "ZaraGdiplusHelpers.h"
#include "ZaraGeometryMath.h"
#include "ZaraRenderCoords.h"

namespace gpf = Gdiplus::DllExports;

namespace {

// DestroyImage hands this deleter and the forgetter below to DeleteNative. An image's handle holds
// our record, not the native GDI+ pointer, so both cast to the record type.
void DeleteImageHandle(LPVOID h) { zara::DeleteGdiplusObject(static_cast<zara::GdiplusImage*>(h)); }
void ForgetImageHandle(LPVOID h) { zara::ForgetGdiplusObject(static_cast<zara::GdiplusImage*>(h)); }

// The codes run 0 near, 1 far, 2 centre, so 1 is right or bottom, not the middle. Another value,
// such as 3, returns near with bValid false; callers must test bValid before using the result.
Gdiplus::StringAlignment ToAlignment(int nAlign, bool& bValid)
{
    bValid = nAlign >= 0 && nAlign <= 2;
    return nAlign == 1   ? Gdiplus::StringAlignmentFar
           : nAlign == 2 ? Gdiplus::StringAlignmentCenter
                         : Gdiplus::StringAlignmentNear;
}

}  // namespace

// ---- text

LPVOID CZaraGraphicsManagerGdiPlus::CreateTextFormat(const CZaraTextFormat& textFormat)
{
    // With a parent, the parent makes the format, so this manager never stores its own handles in
    // it.
    if (GetParentManager() != NULL)
        return GetParentManager()->CreateTextFormat(textFormat);
    // Only a complete pair, format and font, counts as already made. A pair belonging to another
    // manager gives NULL, because its handles cannot be read as our records.
    if (textFormat.GetHandle() != NULL && textFormat.GetHandle2() != NULL)
        return IsOwnResource(textFormat) ? NativeStringFormat(textFormat) : NULL;
    if (GetGdiplusStartCount() == 0)
        return NULL;
    // The native objects are made on first use and kept in the caller's format, hence the cast on
    // a const argument.
    CZaraTextFormat& format = const_cast<CZaraTextFormat&>(textFormat);
    // A native font another manager made first (a GDI one holds a font
    // alone) is freed by its maker before the format takes ours.
    if (format.GetGraphicsManager() != NULL && (format.GetHandle() != NULL || format.GetHandle2() != NULL))
        format.GetGraphicsManager()->DestroyTextFormat(format);
    // A format with neither size nor family counts as unset and takes the application's regular
    // font. A size of 0 with a family named does not come here.
    if (format.GetFontSize() == 0.0f && format.GetFontFamily().IsEmpty()) {
        LOGFONT lf = {};
        ::GetObject(g_globalData.m_fontRegular.GetSafeHandle(), sizeof(lf), &lf);
        format.CreateFromLogFont(lf);
    }
    // A NaN or infinite size is refused before it reaches GDI+.
    if (!zara::IsFiniteValue(format.GetFontSize()))
        return NULL;
    // GDI+ knows only bold or not bold, so the weight is cut at 700: 600 gives regular, 700 gives
    // bold.
    int nStyle = format.GetFontWeight() > 699 ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
    if (format.GetFontStyle() != 0)
        nStyle |= Gdiplus::FontStyleItalic;
    // The sign of the size is dropped, so -12 and 12 make the same font. The baseline shift in
    // DrawText depends on the font being made in world units.
    zara::GdiplusFont* pFontRecord =
        zara::NewGdiplusFont(format.GetFontFamily(), std::fabs(format.GetFontSize()), nStyle, Gdiplus::UnitWorld);
    if (pFontRecord == NULL)
        return NULL;
    // GDI+ wraps and clips unless told not to, so the flags name the exceptions: a format with
    // neither word wrap nor clipping gets both.
    INT nFlags = 0;
    if (!format.IsWordWrap())
        nFlags |= Gdiplus::StringFormatFlagsNoWrap;
    if (!format.IsClipText())
        nFlags |= Gdiplus::StringFormatFlagsNoClip;
    zara::GdiplusStringFormat* pFormatRecord = zara::NewGdiplusStringFormat(nFlags, 0);
    // The pair is stored whole or not at all. On failure the font goes too and no handles are set,
    // so a later call starts from the beginning.
    if (pFormatRecord == NULL || pFormatRecord->pNative == NULL || pFormatRecord->status != Gdiplus::Ok) {
        zara::DeleteGdiplusStringFormat(pFormatRecord);
        zara::DeleteGdiplusFont(pFontRecord);
        return NULL;
    }
    Gdiplus::GpStringFormat* pStringFormat = pFormatRecord->pNative;
    // The order matters: the format record is the first handle and the font record the second, and
    // DrawText and DestroyTextFormat cast them by that position. Passing this makes the manager
    // the one that must free them.
    format.SetHandles(this, pFormatRecord, pFontRecord);
    PrepareTextFormat(format);
    return pStringFormat;
}

// Brings the native format in line with the current wrap, clip and alignment settings. Drawing and
// measuring call it each time, because CreateTextFormat returns an existing pair without looking
// at these settings. The font is not touched here.
void CZaraGraphicsManagerGdiPlus::PrepareTextFormat(const CZaraTextFormat& textFormat) const
{
    zara::GdiplusStringFormat* pRecord = static_cast<zara::GdiplusStringFormat*>(textFormat.GetHandle());
    Gdiplus::GpStringFormat* pFormat = pRecord != NULL ? pRecord->pNative : NULL;
    if (pFormat == NULL)
        return;
    // Failures are noted in the format's record; they neither stop the remaining calls nor reach
    // the caller.
    const auto keep = [pRecord](Gdiplus::GpStatus status) { zara::KeepStatus(pRecord, status); };
    // The present flags are read first so that clearing these two leaves the others as they were.
    INT nFlags = 0;
    keep(gpf::GdipGetStringFormatFlags(pFormat, &nFlags));
    if (textFormat.IsWordWrap())
        nFlags &= ~Gdiplus::StringFormatFlagsNoWrap;
    if (textFormat.IsClipText())
        nFlags &= ~Gdiplus::StringFormatFlagsNoClip;
    keep(gpf::GdipSetStringFormatFlags(pFormat, nFlags));
    // An alignment outside 0 to 2 leaves the native one unchanged, rather than forcing the near
    // value that ToAlignment returns for it.
    bool bValid = false;
    Gdiplus::StringAlignment align = ToAlignment(textFormat.GetTextAlignment(), bValid);
    if (bValid)
        keep(gpf::GdipSetStringFormatAlign(pFormat, align));
    // The vertical setting uses the same codes: 0 top, 1 bottom, 2 middle. GDI+ calls it line
    // alignment.
    align = ToAlignment(textFormat.GetTextVerticalAlignment(), bValid);
    if (bValid)
        keep(gpf::GdipSetStringFormatLineAlign(pFormat, align));
}

void CZaraGraphicsManagerGdiPlus::DestroyTextFormat(const CZaraTextFormat& textFormat)
{
    CZaraTextFormat& format = const_cast<CZaraTextFormat&>(textFormat);
    zara::GdiplusStringFormat* pFormat = static_cast<zara::GdiplusStringFormat*>(format.GetHandle());
    zara::GdiplusFont* pFont = static_cast<zara::GdiplusFont*>(format.GetHandle2());
    // Native objects may be deleted only while GDI+ is running. After its shutdown the records are
    // dropped without a GDI+ deletion.
    if (GetGdiplusStartCount() > 0) {
        zara::DeleteGdiplusStringFormat(pFormat);
        zara::DeleteGdiplusFont(pFont);
    } else {
        zara::ForgetGdiplusObject(pFormat);
        zara::ForgetGdiplusObject(pFont);
    }
    // With the handles cleared, the next CreateTextFormat finds no pair and builds a new one
    // instead of returning freed objects.
    format.SetHandles(NULL, NULL, NULL, NULL);
}

// Draws in three stages: find the anchor point that the alignment pins, move the layout box for
// baseline text, then draw either turned about the anchor or straight. Input that is empty or not
// finite draws nothing.
void CZaraGraphicsManagerGdiPlus::DrawText(const CString& strText, const CZaraRect& rect,
                                           const CZaraTextFormat& textFormat, const CZaraBrush& brush)
{
    // An empty brush does not stop it (the shadow brush may paint).
    if (m_pGraphics == NULL || strText.IsEmpty() || !zara::IsFiniteRect(rect) ||
        !zara::IsFiniteValue(textFormat.GetDrawingAngle()) || !zara::IsFiniteColor(brush.GetColor()) ||
        !zara::IsFiniteColor(brush.GetGradientColor()) || !zara::IsFiniteValue(brush.GetOpacity()))
        return;
    DrawScope scope(*this, brush, &rect);
    // This call must come before the two font lines: it may be what creates the font they read
    // from the second handle.
    Gdiplus::GpStringFormat* pFormat = static_cast<Gdiplus::GpStringFormat*>(CreateTextFormat(textFormat));
    Gdiplus::GpFont* pFont = NativeFont(textFormat);
    zara::GdiplusFont* pFontRecord = static_cast<zara::GdiplusFont*>(textFormat.GetHandle2());
    if (scope.Brush() == NULL || pFormat == NULL || pFont == NULL)
        return;
    PrepareTextFormat(textFormat);

    // The anchor is the point of the rectangle that stays put, and rotation turns about it. For a
    // rectangle from x 10 to 110, left alignment gives 10, right gives 110, and the centre code,
    // like an unknown one, keeps 60.
    CZaraPoint ptAnchor = rect.CenterPoint();
    if (textFormat.GetTextAlignment() == 0)
        ptAnchor.x = rect.left;
    else if (textFormat.GetTextAlignment() == 1)
        ptAnchor.x = rect.right;
    if (textFormat.GetTextVerticalAlignment() == 0)
        ptAnchor.y = rect.top;
    else if (textFormat.GetTextVerticalAlignment() == 1)
        ptAnchor.y = rect.bottom;

    // The baseline shift is applied to this copy only. The anchor still comes from the caller's
    // rectangle, so rotated text keeps its pivot.
    CZaraRect L = rect;
    // Moves the box down by the font's descent, so that bottom-aligned text has its baseline, not
    // the foot of its descenders, near the rectangle's lower edge.
    if (textFormat.IsDrawOnBaseline()) {
        zara::GdiplusFontFamily* pFamily = zara::NewGdiplusFontFamilyOf(pFont);
        zara::KeepStatus(pFontRecord, pFamily != NULL ? pFamily->status : Gdiplus::Ok);
        INT nStyle = 0;
        if (pFamily != NULL && pFamily->pNative != NULL) {
            zara::KeepStatus(pFontRecord, gpf::GdipGetFontStyle(pFont, &nStyle));
            UINT16 nEm = 0;
            UINT16 nDescent = 0;
            zara::KeepStatus(pFamily, gpf::GdipGetEmHeight(pFamily->pNative, nStyle, &nEm));
            zara::KeepStatus(pFamily, gpf::GdipGetCellDescent(pFamily->pNative, nStyle, &nDescent));
            // The em height stays 0 if its call fails, and would then be a divisor.
            if (nEm != 0) {
                // The font is made in world units: its descent is in them
                // too, whatever the resolution. Moved by whole pixels, so
                // that the glyphs keep their hinting.
                float fSize = 0.0f;
                zara::KeepStatus(pFontRecord, gpf::GdipGetFontSize(pFont, &fSize));
                // Descent is given in design units, so it is scaled by size over em height. Size
                // 12, descent 434 and em 2048 give 2.54; adding 0.5 and cutting the fraction makes
                // 3.
                const double dShift =
                    static_cast<double>(static_cast<int>(static_cast<double>(fSize) * nDescent / nEm + 0.5));
                L.top += dShift;
                L.bottom += dShift;
            }
        }
        zara::DeleteGdiplusFontFamily(pFamily);
    }

    // Must be set up before the rotated branch replaces the world transform, and it lives through
    // the early returns that follow.
    GdiPlusTransformGuard world(m_pGraphics);
    const double dAngle = textFormat.GetDrawingAngle();
    if (dAngle != 0.0) {
        // The anchor and the corners go on the device as they are (the world
        // transform is dropped), so they are not held under the old one. An
        // anchor beyond the device range puts the text on no surface.
        const Gdiplus::PointF a = ToPointF(ptAnchor.x, ptAnchor.y, FALSE, FALSE);
        // Written as a negated test so that a NaN coordinate, which fails every comparison, also
        // returns here.
        if (!(std::fabs(a.X) <= zara::kGdiCoordLimit && std::fabs(a.Y) <= zara::kGdiCoordLimit))
            return;
        // With prepended steps the last one given acts first: a point is moved so the anchor is at
        // the origin, turned, then moved back, which leaves the anchor in place. The angle is
        // negated because drawing angles count counter-clockwise and GDI+ counts clockwise.
        KeepGraphics(gpf::GdipResetWorldTransform(GetGraphics()));
        KeepGraphics(gpf::GdipTranslateWorldTransform(GetGraphics(), a.X, a.Y, Gdiplus::MatrixOrderPrepend));
        KeepGraphics(
            gpf::GdipRotateWorldTransform(GetGraphics(), static_cast<float>(-dAngle), Gdiplus::MatrixOrderPrepend));
        KeepGraphics(gpf::GdipTranslateWorldTransform(GetGraphics(), -a.X, -a.Y, Gdiplus::MatrixOrderPrepend));
        // The layout box turned back (by the angle, clockwise as GDI+
        // counts), so that the world transform brings the text onto it.
        const double r = dAngle * 3.14159265358979323846 / 180.0;
        const double c = std::cos(r);
        const double s = std::sin(r);
        // Collects the upright box around the four turned corners, since GDI+ accepts only an
        // upright layout box. At 90 degrees a 100 by 20 box becomes 20 by 100; at 45 degrees it
        // grows to about 85 by 85.
        double xMin = DBL_MAX, yMin = DBL_MAX, xMax = -DBL_MAX, yMax = -DBL_MAX;
        const CZaraPoint corners[4] = {CZaraPoint(L.left, L.top), CZaraPoint(L.right, L.top),
                                       CZaraPoint(L.right, L.bottom), CZaraPoint(L.left, L.bottom)};
        for (const CZaraPoint& corner : corners) {
            const Gdiplus::PointF p = ToPointF(corner.x, corner.y, FALSE, FALSE);
            const double dx = p.X - a.X;
            const double dy = p.Y - a.Y;
            const double x = a.X + dx * c - dy * s;
            const double y = a.Y + dx * s + dy * c;
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
            yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
        }
        // Already converted: the shadow offset is in.
        const Gdiplus::RectF box(static_cast<float>(xMin), static_cast<float>(yMin), static_cast<float>(xMax - xMin),
                                 static_cast<float>(yMax - yMin));
        KeepGraphics(
            gpf::GdipDrawString(GetGraphics(), strText, strText.GetLength(), pFont, &box, pFormat, scope.Brush()));
        return;
    }
    // The box keeps its world corners: held one by one beyond the device
    // range they would move its middle, and the text with it. An anchor
    // beyond the range puts the text on no surface.
    const Gdiplus::RectF layout = ToRectF(L, FALSE, FALSE);
    BOOL bFinite = TRUE;
    // A layout box inside the range needs no more tests. One outside it is still drawn whole if
    // its anchor lies inside. bFinite is only there because the call requires it.
    if (!IsWithinRange(layout, bFinite)) {
        // The difference of the tops is the baseline shift, 0 for other text, so the anchor tested
        // is the one the moved box really uses.
        const Gdiplus::PointF a = ToPointF(ptAnchor.x, ptAnchor.y + (L.top - rect.top), FALSE, FALSE);
        if (!IsWithinRange(Gdiplus::RectF(a.X, a.Y, 0.0f, 0.0f), bFinite))
            return;
    }
    KeepGraphics(
        gpf::GdipDrawString(GetGraphics(), strText, strText.GetLength(), pFont, &layout, pFormat, scope.Brush()));
}

// Returns a zero size for empty text, for a missing graphics or font, and when measuring fails. It
// may create the native format as a side effect, just as drawing does.
CZaraSize CZaraGraphicsManagerGdiPlus::GetTextSize(const CString& strText, const CZaraTextFormat& textFormat,
                                                   double dWidth, BOOL bIgnoreTextRotation)
{
    CZaraSize size;
    if (m_pGraphics == NULL || strText.IsEmpty() || !zara::IsFiniteValue(dWidth))
        return size;
    // Wrapping into no width has no meaningful size. Without word wrap the width is not used, so 0
    // is accepted there.
    if (textFormat.IsWordWrap() && dWidth == 0.0)
        return size;
    Gdiplus::GpStringFormat* pFormat = static_cast<Gdiplus::GpStringFormat*>(CreateTextFormat(textFormat));
    Gdiplus::GpFont* pFont = NativeFont(textFormat);
    if (pFormat == NULL || pFont == NULL)
        return size;
    PrepareTextFormat(textFormat);
    // FLT_MAX stands for no limit: the height is always open, and so is the width unless the text
    // wraps.
    const Gdiplus::RectF layout(0.0f, 0.0f, textFormat.IsWordWrap() ? static_cast<float>(dWidth) : FLT_MAX,
                                FLT_MAX);
    Gdiplus::RectF box;
    if (KeepGraphics(gpf::GdipMeasureString(GetGraphics(), strText, strText.GetLength(), pFont, &layout, pFormat, &box,
                                            NULL, NULL)) == Gdiplus::Ok)
        size = CZaraSize(box.Width, box.Height);
    // The measured box is that of unturned text. Callers that apply the angle themselves pass
    // bIgnoreTextRotation to get it as measured.
    if (!bIgnoreTextRotation)
        RotateSize(textFormat.GetDrawingAngle(), size);
    return size;
}

// ---- images

zara::GdiplusImage* CZaraGraphicsManagerGdiPlus::LoadResourceImage(const CZaraImage& image)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    LPCWSTR lpszType = image.FindResourceType(hInst);
    LPCWSTR lpszName = MAKEINTRESOURCEW(image.GetResourceID());
    // A resource type can be a small integer dressed as a pointer. IS_INTRESOURCE must be tested
    // before the string comparison, which would otherwise read memory at that number.
    if (lpszType != NULL && !IS_INTRESOURCE(lpszType) && _wcsicmp(lpszType, L"SVG") == 0) {
        CZaraSVGImageList list;
        if (!list.Load(lpszName, hInst))
            return NULL;
        // The exported strip is ours to free, and is freed below whether or not a record could be
        // made from it.
        HBITMAP hbmp = list.ExportToBitmapStrip(1.0);
        if (hbmp == NULL)
            return NULL;
        zara::GdiplusImage* pBitmap = zara::CreateGdiplusBitmapFromHBITMAP(hbmp, image.IsIgnoreAlpha());
        ::DeleteObject(hbmp);
        return pBitmap;
    }
    CZaraToolBarImages images;
    if (!images.LoadFromResource(lpszName, hInst, FALSE))
        return NULL;
    images.UpdateSvgImages(TRUE);
    // The well is not deleted here, unlike the strip above, and the record must be made while the
    // local image list still exists.
    return zara::CreateGdiplusBitmapFromHBITMAP(images.GetImageWell(), FALSE);
}

// Takes over the loaded record and returns the one the caller owns from then on, either the same
// or a replacement. Every failure returns the loaded image unchanged, so the result must be used
// in place of the argument.
zara::GdiplusImage* CZaraGraphicsManagerGdiPlus::RenderImage(const CZaraImage& image, zara::GdiplusImage* pBitmap)
{
    UINT w = 0;
    UINT h = 0;
    zara::KeepStatus(pBitmap, gpf::GdipGetImageWidth(pBitmap->pNative, &w));
    zara::KeepStatus(pBitmap, gpf::GdipGetImageHeight(pBitmap->pNative, &h));
    const BOOL bEffects = image.GetColorEffect() != 1.0 || !image.GetThemeColor().IsEmpty();
    const CZaraSize& sizeDest = image.GetDestSize();
    // Both sides must be set and finite. A destination of 32 by 0 counts as none, and the natural
    // size is kept.
    const BOOL bDestSet = sizeDest.cx != 0.0 && sizeDest.cy != 0.0 && zara::AreFinite({sizeDest.cx, sizeDest.cy});
    // Without effects and with no change of size, a second rendering would gain nothing.
    if (!bEffects && !(bDestSet && (sizeDest.cx != w || sizeDest.cy != h)))
        return pBitmap;
    const int cx = bDestSet ? zara::GdiTrunc(sizeDest.cx) : (int)w;
    const int cy = bDestSet ? zara::GdiTrunc(sizeDest.cy) : (int)h;
    if (cx <= 0 || cy <= 0)
        return pBitmap;

    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(CSize(cx, cy));
    if (hbmp == NULL)
        return pBitmap;
    // A frame that cannot begin leaves the bitmap blank: the image loaded
    // stays rather than give way to nothing.
    BOOL bDrawn = FALSE;
    {
        // This block ends the drawing and takes the bitmap out of the DC before its pixels are
        // processed and read below; GDI will not delete a bitmap that is still selected.
        CDC dc;
        dc.Attach(::CreateCompatibleDC(NULL));
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmp);
        CZaraGraphicsManagerGdiPlus manager;
        // The carrier only lends the bitmap's record, which keeps the
        // statuses of the calls made on it there.
        CZaraImage carrier;
        // Naming the local manager as maker lets CreateImage, called from DrawImage, accept the
        // record as its own and return it instead of trying to load something.
        carrier.SetHandles(&manager, pBitmap);
        manager.BindDCWithRect(&dc, CRect(0, 0, cx, cy));
        if (manager.BeginDraw()) {
            // A frame without native graphics draws nothing.
            if (manager.GetGraphics() != NULL) {
                // Colour 0 is fully transparent black, so places the image does not cover stay
                // transparent.
                manager.KeepGraphics(gpf::GdipGraphicsClear(manager.GetGraphics(), 0));
                // Bilinear sampling is asked for only when a destination size is set; otherwise
                // pixels map one to one and nearest neighbour copies them exactly.
                manager.DrawImage(carrier, CZaraPoint(0, 0), CZaraSize(cx, cy), 1.0, bDestSet ? 1 : 0);
                bDrawn = TRUE;
            }
            manager.EndDraw();
        }
        // The record is taken back before the carrier goes out of scope, because pBitmap still
        // belongs to this function.
        carrier.SetHandles(NULL, NULL);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        dc.DeleteDC();
    }
    const BOOL bOk = bDrawn && (bEffects ? ApplyImageEffects(image, hbmp) : TRUE);
    if (bOk) {
        // The old record is deleted only once its replacement exists, so a failed conversion costs
        // nothing but the effects and the new size.
        zara::GdiplusImage* pNew = zara::CreateGdiplusBitmapFromHBITMAP(hbmp, image.IsIgnoreAlpha());
        if (pNew != NULL) {
            zara::DeleteGdiplusObject(pBitmap);
            pBitmap = pNew;
        }
    }
    ::DeleteObject(hbmp);
    return pBitmap;
}

LPVOID CZaraGraphicsManagerGdiPlus::CreateImage(const CZaraImage& image)
{
    if (GetParentManager() != NULL)
        return GetParentManager()->CreateImage(image);
    // An image already made is returned as it is; a change to its path or size has no effect until
    // DestroyImage has run.
    if (image.GetHandle() != NULL)
        return IsOwnResource(image) ? NativeImage(image) : NULL;
    if (GetGdiplusStartCount() == 0)
        return NULL;

    // The first source that is set wins, in the order path, icon, bitmap, resource. A path that
    // fails to load does not fall back to the others.
    zara::GdiplusImage* pBitmap = NULL;
    if (!image.GetPath().IsEmpty()) {
        pBitmap = zara::NewGdiplusBitmapFromFile(image.GetPath());
    } else if (image.GetIcon() != NULL) {
        pBitmap = zara::CreateGdiplusBitmapFromHICON(image.GetIcon());
    } else if (image.GetBitmap() != NULL) {
        pBitmap = zara::CreateGdiplusBitmapFromHBITMAP(image.GetBitmap(), image.IsIgnoreAlpha());
    } else if (image.GetResourceID() != 0) {
        pBitmap = LoadResourceImage(image);
    }
    if (pBitmap == NULL || pBitmap->pNative == NULL) {
        zara::DeleteGdiplusObject(pBitmap);
        return NULL;
    }
    // Rendering comes before attaching because it may replace the record; attaching first would
    // leave the image holding a deleted one.
    pBitmap = RenderImage(image, pBitmap);
    return AttachImage(const_cast<CZaraImage&>(image), pBitmap) ? pBitmap->pNative : NULL;
}

void CZaraGraphicsManagerGdiPlus::DestroyImage(const CZaraImage& image)
{
    DeleteNative(image, DeleteImageHandle, ForgetImageHandle);
}

// Takes ownership of the record in either case: on TRUE the image holds it, on FALSE it has been
// deleted and the caller must not use it.
BOOL CZaraGraphicsManagerGdiPlus::AttachImage(CZaraImage& image, zara::GdiplusImage* pRecord)
{
    if (pRecord == NULL || pRecord->pNative == NULL) {
        zara::DeleteGdiplusObject(pRecord);
        return FALSE;
    }
    image.SetHandles(this, pRecord);
    return TRUE;
}

Gdiplus::GpImage* CZaraGraphicsManagerGdiPlus::NativeImage(const CZaraImage& image)
{
    const zara::GdiplusImage* pRecord = ImageRecord(image);
    return pRecord != NULL ? pRecord->pNative : NULL;
}

// The cast is valid only for a handle made by this back end, so callers go through CreateImage or
// IsOwnResource first.
zara::GdiplusImage* CZaraGraphicsManagerGdiPlus::ImageRecord(const CZaraImage& image)
{
    return static_cast<zara::GdiplusImage*>(image.GetHandle());
}

CZaraSize CZaraGraphicsManagerGdiPlus::GetImageSize(const CZaraImage& image)
{
    // Asking for the size loads the image if needed. The answer is the size after RenderImage: a
    // 16 by 16 icon with a destination size of 32 by 32 reports 32 by 32.
    Gdiplus::GpImage* pImage = static_cast<Gdiplus::GpImage*>(CreateImage(image));
    if (pImage == NULL)
        return CZaraSize();
    zara::GdiplusImage* pRecord = ImageRecord(image);
    UINT w = 0;
    UINT h = 0;
    zara::KeepStatus(pRecord, gpf::GdipGetImageWidth(pImage, &w));
    zara::KeepStatus(pRecord, gpf::GdipGetImageHeight(pImage, &h));
    return CZaraSize(w, h);
}

void CZaraGraphicsManagerGdiPlus::DrawImage(const CZaraImage& image, const CZaraPoint& ptDest,
                                            const CZaraSize& size, double dOpacity, int nInterpolation,
                                            const CZaraRect& rectSrc)
{
    // Negative sizes are refused, while 0 is allowed and means the size of the source area.
    if (m_pGraphics == NULL || size.cx < 0.0 || size.cy < 0.0 ||
        !zara::AreFinite({ptDest.x, ptDest.y, size.cx, size.cy, dOpacity}) || !zara::IsFiniteRect(rectSrc))
        return;
    Gdiplus::GpImage* pImage = static_cast<Gdiplus::GpImage*>(CreateImage(image));
    if (pImage == NULL)
        return;
    const CZaraSize sizeNatural = GetImageSize(image);
    CZaraRect area(0, 0, sizeNatural.cx, sizeNatural.cy);
    // A source rectangle with no width or no height means the whole image. Otherwise it is cut to
    // the image: on a 32 by 32 image, 16 to 48 across becomes 16 to 32.
    if (rectSrc.right != rectSrc.left && rectSrc.bottom != rectSrc.top) {
        if (!area.IntersectRect(area, rectSrc))
            return;
    }
    // Taken after the cut, so the default size is that of the part left. An explicit size is kept
    // in full, and the remaining part is stretched to fill it.
    CZaraSize sizeDrawn = area.Size();
    if (size.cx != 0.0 && size.cy != 0.0)
        sizeDrawn = size;

    // Starting values that make sense to restore should the reads below fail. From here on there
    // is no early return, so the restoring lines at the end are reached.
    Gdiplus::InterpolationMode oldInterpolation = Gdiplus::InterpolationModeDefault;
    Gdiplus::CompositingMode oldCompositing = Gdiplus::CompositingModeSourceOver;
    KeepGraphics(gpf::GdipGetInterpolationMode(GetGraphics(), &oldInterpolation));
    KeepGraphics(gpf::GdipGetCompositingMode(GetGraphics(), &oldCompositing));
    KeepGraphics(gpf::GdipSetInterpolationMode(GetGraphics(), nInterpolation == 1
                                                                  ? Gdiplus::InterpolationModeHighQualityBilinear
                                                                  : Gdiplus::InterpolationModeNearestNeighbor));
    // Source copy overwrites the target's pixels, alpha included, instead of blending with them.
    if (image.IsIgnoreAlpha())
        KeepGraphics(gpf::GdipSetCompositingMode(GetGraphics(), Gdiplus::CompositingModeSourceCopy));

    // A global opacity of -1 means none is set. Otherwise the two multiply, so 0.5 and 0.5 give
    // 0.25, and the product is held between 0 and 1.
    double dAlpha = dOpacity;
    if (GetGlobalOpacity() != -1.0)
        dAlpha *= GetGlobalOpacity();
    dAlpha = dAlpha < 0.0 ? 0.0 : dAlpha > 1.0 ? 1.0 : dAlpha;
    // A fully opaque image needs no attributes, and NULL is passed on in their place.
    zara::GdiplusImageAttributes* pAttributes = dAlpha != 1.0 ? zara::NewOpacityAttributes((float)dAlpha) : NULL;

    const Gdiplus::RectF dest = ToRectF(CZaraRect(ptDest, sizeDrawn), FALSE, FALSE);
    BOOL bFinite = TRUE;
    // The far path is taken only for a finite place with positive sizes on both sides, because
    // FillFarImage divides by the area's width and height.
    if (IsWithinRange(dest, bFinite))
        KeepGraphics(gpf::GdipDrawImageRectRect(GetGraphics(), pImage, dest.X, dest.Y, dest.Width, dest.Height,
                                                (float)area.left, (float)area.top, (float)area.Width(),
                                                (float)area.Height(), Gdiplus::UnitPixel,
                                                pAttributes != NULL ? pAttributes->pNative : NULL, NULL, NULL));
    else if (bFinite && dest.Width > 0.0f && dest.Height > 0.0f && area.Width() > 0.0 && area.Height() > 0.0)
        FillFarImage(image, area, dest, pAttributes);

    KeepGraphics(gpf::GdipSetInterpolationMode(GetGraphics(), oldInterpolation));
    KeepGraphics(gpf::GdipSetCompositingMode(GetGraphics(), oldCompositing));
    zara::DeleteGdiplusImageAttributes(pAttributes);
}

// GDI+ draws an image reaching beyond the device range out of place, and
// its corners held one by one would bend it: its place is filled instead
// with a brush of its pixels, cut at the range as a world path.
void CZaraGraphicsManagerGdiPlus::FillFarImage(const CZaraImage& image, const CZaraRect& area,
                                               const Gdiplus::RectF& dest, zara::GdiplusImageAttributes* pAttributes)
{
    // The brush holds only the pixels of the source area, with the opacity already applied through
    // the attributes.
    zara::GdiplusBrush* pTexture =
        zara::NewGdiplusTextureArea(ImageRecord(image), pAttributes, (float)area.left, (float)area.top,
                                    (float)area.Width(), (float)area.Height());
    Gdiplus::GpTexture* pNative = pTexture != NULL ? static_cast<Gdiplus::GpTexture*>(pTexture->pNative) : NULL;
    zara::GdiplusPath* pPath = pNative != NULL ? zara::NewGdiplusPath() : NULL;
    if (pPath != NULL && pPath->pNative != NULL) {
        // The appended order makes scaling act before the move, so the area's first pixel lands on
        // the corner of dest. The other way round, the offset would be scaled too. An area 10 wide
        // shown 50000 wide is scaled by 5000.
        zara::KeepStatus(pTexture, gpf::GdipScaleTextureTransform(pNative, dest.Width / (float)area.Width(),
                                                                  dest.Height / (float)area.Height(),
                                                                  Gdiplus::MatrixOrderAppend));
        zara::KeepStatus(pTexture,
                         gpf::GdipTranslateTextureTransform(pNative, dest.X, dest.Y, Gdiplus::MatrixOrderAppend));
        zara::KeepStatus(pPath, gpf::GdipAddPathRectangle(pPath->pNative, dest.X, dest.Y, dest.Width, dest.Height));
        // The path is handed to FillCutShape and not deleted here; only the other branch, where it
        // was never passed on, deletes it.
        FillCutShape(pPath, pTexture->pNative);
    } else {
        zara::DeleteGdiplusPath(pPath);
    }
    zara::DeleteGdiplusObject(pTexture);
}

BOOL CZaraGraphicsManagerGdiPlus::CopyImage(const CZaraImage& imageSource, CZaraImage& imageDest,
                                            const CZaraRect& rectSource)
{
    // Makes the source's native bitmap first if there is none yet, since the record and the size
    // read below depend on it.
    Gdiplus::GpBitmap* pSource = static_cast<Gdiplus::GpBitmap*>(CreateImage(imageSource));
    if (pSource == NULL || !zara::IsFiniteRect(rectSource))
        return FALSE;
    const CZaraSize sizeNatural = GetImageSize(imageSource);
    CZaraRect area(0, 0, sizeNatural.cx, sizeNatural.cy);
    // The same rule as in DrawImage: an empty rectangle copies the whole image, and one lying
    // entirely outside it fails.
    if (rectSource.right != rectSource.left && rectSource.bottom != rectSource.top) {
        if (!area.IntersectRect(area, rectSource))
            return FALSE;
    }
    zara::GdiplusImage* pRecord = ImageRecord(imageSource);
    // The copy keeps the source's pixel format; this value serves if the format cannot be read.
    Gdiplus::PixelFormat format = PixelFormat32bppPARGB;
    zara::KeepStatus(pRecord, gpf::GdipGetImagePixelFormat(pSource, &format));
    // The area is in the image's pixels: no shadow offset.
    zara::GdiplusImage* pCopy = zara::CloneGdiplusBitmapArea(pRecord, (float)area.left, (float)area.top,
                                                             (float)area.Width(), (float)area.Height(), format);
    if (pCopy == NULL || pCopy->pNative == NULL) {
        zara::DeleteGdiplusObject(pCopy);
        return FALSE;
    }
    // The old image is released only after the copy succeeds, so a failure leaves imageDest
    // unchanged. Its own maker frees it, as that may be another manager.
    if (imageDest.GetGraphicsManager() != NULL)
        imageDest.GetGraphicsManager()->DestroyImage(imageDest);
    return AttachImage(imageDest, pCopy);
}
