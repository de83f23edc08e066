// The Direct2D back end: text through DirectWrite, images through the
// imaging component.

#include "CZaraGraphicsManagerD2D.h"

#include <dwrite.h>
#include <wincodec.h>

#include <cfloat>

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraImage.h"
#include "CZaraSVGImageList.h"
#include "CZaraTextFormat.h"
#include "ZaraD2DMath.h"
#include "ZaraD2DWic.h"


// Lets GDI's font matching choose the font, then builds a DirectWrite format from the family name,
// weight, style and stretch of the match. If a step of the chain fails the result is NULL;
// otherwise the caller owns the reference.
IDWriteTextFormat* CZaraGraphicsManagerD2D::CreateTextFormatFromLogFont(const LOGFONT& lf, const CString& strLocale)
{
    IDWriteGdiInterop* pInterop = GetGdiInterop();
    if (pInterop == NULL)
        return NULL;
    IDWriteFont* pFont = NULL;
    IDWriteFontFamily* pFamily = NULL;
    IDWriteLocalizedStrings* pNames = NULL;
    IDWriteTextFormat* pFormat = NULL;
    WCHAR szName[100] = L"";
    // Index 0 takes the first name listed, whatever its language. A name that does not fit into
    // 100 characters with its terminator makes GetString fail, and no format is made.
    if (SUCCEEDED(pInterop->CreateFontFromLOGFONT(&lf, &pFont)) && SUCCEEDED(pFont->GetFontFamily(&pFamily)) &&
        SUCCEEDED(pFamily->GetFamilyNames(&pNames)) && SUCCEEDED(pNames->GetString(0, szName, 100))) {
        // A negative height is already the em size with its sign turned: -16 gives 16.
        float fSize = static_cast<float>(-lf.lfHeight);
        if (lf.lfHeight >= 0) {
            // A cell height: the em size is the cell less the internal leading.
            DWRITE_FONT_METRICS metrics;
            pFont->GetMetrics(&metrics);
            // With ascent and descent adding up to 2400 units and an em of 2000, the ratio is 1.2,
            // so a height of 24 gives an em size of 20.
            fSize = lf.lfHeight / (static_cast<float>(metrics.ascent + metrics.descent) / metrics.designUnitsPerEm);
        }
        if (FAILED(GetDWriteFactory()->CreateTextFormat(szName, NULL, pFont->GetWeight(), pFont->GetStyle(),
                                                        pFont->GetStretch(), fSize, strLocale, &pFormat)))
            pFormat = NULL;
    }
    // The pointers start as NULL, so a chain that stopped halfway releases just what it obtained.
    // The text format refers to the font by name and does not need these objects afterwards.
    zara::d2d::SafeRelease(pNames);
    zara::d2d::SafeRelease(pFamily);
    zara::d2d::SafeRelease(pFont);
    return pFormat;
}

// Gives the cached native format or makes it on first use, by one of two ways that
// MapFontsThroughGdi selects. As with brushes, a parent makes it when there is one, and the result
// is borrowed from the handle of the text format.
LPVOID CZaraGraphicsManagerD2D::CreateTextFormat(const CZaraTextFormat& textFormat)
{
    if (CZaraGraphicsManagerD2D* pParent = GetParentD2D())
        return pParent->CreateTextFormat(textFormat);
    if (textFormat.GetHandle() != NULL)
        return IsOwnResource(textFormat) ? textFormat.GetHandle() : NULL;
    if (GetDWriteFactory() == NULL)
        return NULL;

    CZaraTextFormat& format = const_cast<CZaraTextFormat&>(textFormat);
    // A format with neither a size nor a family stands for the application's regular font. If just
    // one of them is set, the format is used as it is.
    const BOOL bRegular = format.GetFontSize() == 0.0f && format.GetFontFamily().IsEmpty();
    LOGFONT lfRegular = {};
    if (bRegular)
        ::GetObject(g_globalData.m_fontRegular.GetSafeHandle(), sizeof(lfRegular), &lfRegular);

    IDWriteTextFormat* pNative = NULL;
    if (MapFontsThroughGdi) {
        LOGFONT lf = lfRegular;
        // The regular font is already in lf; another format writes its own values over the zeroed
        // structure.
        if (!bRegular)
            format.ExportToLogFont(lf);
        pNative = CreateTextFormatFromLogFont(lf, format.GetFontLocale());
    } else {
        // This fills the caller's format, though it was passed as const, so the values read below
        // are those of the regular font.
        if (bRegular)
            format.CreateFromLogFont(lfRegular);
        // 1 is oblique and 2 italic; other numbers fall back to normal.
        const int nStyle = format.GetFontStyle();
        const DWRITE_FONT_STYLE style = nStyle == 1   ? DWRITE_FONT_STYLE_OBLIQUE
                                        : nStyle == 2 ? DWRITE_FONT_STYLE_ITALIC
                                                      : DWRITE_FONT_STYLE_NORMAL;
        // The size may carry the sign of a LOGFONT height, but DirectWrite wants it positive: -12
        // becomes 12.
        const float fSize = format.GetFontSize() < 0.0f ? -format.GetFontSize() : format.GetFontSize();
        if (FAILED(GetDWriteFactory()->CreateTextFormat(
                format.GetFontFamily(), NULL, static_cast<DWRITE_FONT_WEIGHT>(format.GetFontWeight()), style,
                DWRITE_FONT_STRETCH_NORMAL, fSize, format.GetFontLocale(), &pNative)))
            pNative = NULL;
    }
    // Only a success is stored, so a failed creation is tried again on the next call.
    if (pNative != NULL)
        format.SetHandles(this, pNative);
    return pNative;
}

// Releases the native format and clears the handle. Without the DirectWrite factory the pointer is
// only forgotten.
void CZaraGraphicsManagerD2D::DestroyTextFormat(const CZaraTextFormat& textFormat)
{
    if (textFormat.GetHandle() != NULL && GetDWriteFactory() != NULL)
        static_cast<IDWriteTextFormat*>(textFormat.GetHandle())->Release();
    const_cast<CZaraTextFormat&>(textFormat).SetHandles(NULL, NULL);
}

void CZaraGraphicsManagerD2D::DrawText(const CString& strText, const CZaraRect& rect,
                                       const CZaraTextFormat& textFormat, const CZaraBrush& foregroundBrush)
{
    if (m_pTarget == NULL || strText.IsEmpty())
        return;
    // The native format is cached and may serve many texts, so alignment and wrapping are written
    // to it anew for this draw, and the line spacing is put back at the end.
    IDWriteTextFormat* pFormat = static_cast<IDWriteTextFormat*>(CreateTextFormat(textFormat));
    if (pFormat == NULL)
        return;
    OpacityScope scope(*this, foregroundBrush);

    // x and y are the anchor about which a turned text rotates. They start at the centre, and the
    // alignments below move them to an edge: leading and near in a rectangle from (10, 20) to
    // (110, 60) give (10, 20).
    double x = (rect.left + rect.right) / 2.0;
    double y = (rect.top + rect.bottom) / 2.0;
    switch (textFormat.GetTextAlignment()) {
    case 0: pFormat->SetTextAlignment(DWRITE_TEXT_ALIGNMENT_LEADING); x = rect.left; break;
    case 1: pFormat->SetTextAlignment(DWRITE_TEXT_ALIGNMENT_TRAILING); x = rect.right; break;
    case 2: pFormat->SetTextAlignment(DWRITE_TEXT_ALIGNMENT_CENTER); break;
    default: break;
    }
    const double dAngle = textFormat.GetDrawingAngle();
    BOOL bSpacingSaved = FALSE;
    DWRITE_LINE_SPACING_METHOD method = DWRITE_LINE_SPACING_METHOD_DEFAULT;
    FLOAT fSpacing = 0.0f;
    FLOAT fBaseline = 0.0f;
    switch (textFormat.GetTextVerticalAlignment()) {
    case 0: pFormat->SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT_NEAR); y = rect.top; break;
    case 1:
        // On the baseline: the line ends there, without the descent below.
        if (!textFormat.IsWordWrap() && dAngle == 0.0 && textFormat.IsDrawOnBaseline() &&
            SUCCEEDED(pFormat->GetLineSpacing(&method, &fSpacing, &fBaseline))) {
            // With a line height of 0 and alignment to the far edge, the line takes no room above
            // the bottom of the rectangle. The old spacing must have been read successfully first,
            // as it is needed for restoring.
            pFormat->SetLineSpacing(DWRITE_LINE_SPACING_METHOD_UNIFORM, 0.0f, fBaseline);
            bSpacingSaved = TRUE;
        }
        pFormat->SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT_FAR);
        y = rect.bottom;
        break;
    case 2: pFormat->SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT_CENTER); break;
    default: break;
    }
    pFormat->SetWordWrapping(textFormat.IsWordWrap() ? DWRITE_WORD_WRAPPING_WRAP : DWRITE_WORD_WRAPPING_NO_WRAP);

    // Without a brush the drawing is skipped, but control still reaches the restoring of the line
    // spacing below.
    ID2D1Brush* pBrush = PrepareBrush(foregroundBrush, rect, foregroundBrush.GetGradientType());
    if (pBrush != NULL) {
        D2D1_DRAW_TEXT_OPTIONS options = textFormat.IsClipText() ? D2D1_DRAW_TEXT_OPTIONS_CLIP : D2D1_DRAW_TEXT_OPTIONS_NONE;
        // Filled only for a turned text; the same test on the angle guards its use after the
        // drawing.
        D2D1_MATRIX_3X2_F mSaved;
        if (dAngle != 0.0) {
            // Turned about the anchor; a turned text is never clipped.
            m_pTarget->GetTransform(&mSaved);
            const D2D1_MATRIX_3X2_F m = zara::d2d::Rotation(dAngle, x, y);
            m_pTarget->SetTransform(&m);
            options = D2D1_DRAW_TEXT_OPTIONS_NONE;
        }
        const UINT32 nLength = static_cast<UINT32>(strText.GetLength());
        IDWriteTextLayout* pLayout = NULL;
        // The target's DrawText has no underline, strikethrough or ellipsis, so these go through a
        // layout. Other texts take the shorter way without one.
        if (textFormat.IsUnderline() || textFormat.IsStrikethrough() || textFormat.IsEndEllipsis()) {
            if (SUCCEEDED(GetDWriteFactory()->CreateTextLayout(strText, nLength, pFormat, static_cast<float>(rect.Width()),
                                                               static_cast<float>(rect.Height()), &pLayout)) &&
                pLayout != NULL) {
                // The range covers the whole string, so both decorations apply to the full text or
                // not at all.
                const DWRITE_TEXT_RANGE range = {0, nLength};
                pLayout->SetUnderline(textFormat.IsUnderline(), range);
                pLayout->SetStrikethrough(textFormat.IsStrikethrough(), range);
                IDWriteInlineObject* pSign = NULL;
                if (textFormat.IsEndEllipsis() &&
                    SUCCEEDED(GetDWriteFactory()->CreateEllipsisTrimmingSign(pLayout, &pSign))) {
                    // Text too wide for the layout is cut between characters, not words, and the
                    // sign is put at the cut.
                    const DWRITE_TRIMMING trimming = {DWRITE_TRIMMING_GRANULARITY_CHARACTER, 0, 0};
                    pLayout->SetTrimming(&trimming, pSign);
                }
                // The layout was given the size of the rectangle and does the aligning itself, so
                // it is always placed at the top-left corner and not at the anchor.
                m_pTarget->DrawTextLayout(ToPointF(rect.left, rect.top), pLayout, pBrush, options);
                zara::d2d::SafeRelease(pSign);
                zara::d2d::SafeRelease(pLayout);
            }
        } else {
            const D2D1_RECT_F r = ToRectF(rect);
            m_pTarget->DrawText(strText, nLength, pFormat, &r, pBrush, options, DWRITE_MEASURING_MODE_NATURAL);
        }
        if (dAngle != 0.0)
            m_pTarget->SetTransform(&mSaved);
    }
    // Left in place, the changed spacing would carry over to the next text drawn with this cached
    // format.
    if (bSpacingSaved)
        pFormat->SetLineSpacing(method, fSpacing, fBaseline);
}

// Measures a text with a temporary layout. An empty text, or a failure to get the format or the
// layout, gives a zero size.
CZaraSize CZaraGraphicsManagerD2D::GetTextSize(const CString& strText, const CZaraTextFormat& textFormat,
                                               double dWidth, BOOL bIgnoreTextRotation)
{
    // A wrapped text needs a width to wrap at, so a width of 0 cannot be measured.
    if (GetDWriteFactory() == NULL || strText.IsEmpty() || (textFormat.IsWordWrap() && dWidth == 0.0))
        return CZaraSize();
    IDWriteTextFormat* pFormat = static_cast<IDWriteTextFormat*>(CreateTextFormat(textFormat));
    if (pFormat == NULL)
        return CZaraSize();
    IDWriteTextLayout* pLayout = NULL;
    // Without wrapping the width is unbounded and dWidth is ignored, so the text breaks only at
    // its own line breaks.
    const float fMaxWidth = textFormat.IsWordWrap() ? static_cast<float>(dWidth) : FLT_MAX;
    if (FAILED(GetDWriteFactory()->CreateTextLayout(strText, static_cast<UINT32>(strText.GetLength()), pFormat,
                                                    fMaxWidth, FLT_MAX, &pLayout)) ||
        pLayout == NULL)
        return CZaraSize();
    // Zeroed first, so that a failing GetMetrics yields an empty size and not random values.
    // DirectWrite leaves trailing spaces out of width.
    DWRITE_TEXT_METRICS metrics = {};
    pLayout->GetMetrics(&metrics);
    pLayout->Release();
    CZaraSize size(metrics.width, metrics.height);
    // Unless the caller asks for the unturned size, the result is adjusted in place for the
    // drawing angle.
    if (!bIgnoreTextRotation)
        RotateSize(textFormat.GetDrawingAngle(), size);
    return size;
}
// ---- images

using zara::d2d::ConvertToPBGRA;

// Copies a GDI bitmap into a Direct2D one; the HBITMAP stays the caller's to delete. A NULL bitmap
// gives NULL, so callers can pass on the result of a failed load without a test of their own.
ID2D1Bitmap* CZaraGraphicsManagerD2D::CreateBitmapFromHBITMAP(HBITMAP hBitmap, BOOL bIgnoreAlpha)
{
    IWICImagingFactory* pWIC = GetWICFactory();
    ID2D1RenderTarget* pTarget = GetRenderTarget();
    if (hBitmap == NULL || pWIC == NULL || pTarget == NULL)
        return NULL;
    IWICBitmap* pWicBitmap = NULL;
    // Unless alpha is ignored, the pixels are taken as already multiplied by their alpha.
    if (FAILED(pWIC->CreateBitmapFromHBITMAP(hBitmap, NULL,
                                             bIgnoreAlpha ? WICBitmapIgnoreAlpha : WICBitmapUsePremultipliedAlpha,
                                             &pWicBitmap)))
        return NULL;
    ID2D1Bitmap* pBitmap = NULL;
    // The bitmap is tried in its own pixel format first. The conversion costs a further step and
    // runs only when the target refuses that format.
    if (FAILED(pTarget->CreateBitmapFromWicBitmap(pWicBitmap, NULL, &pBitmap)) || pBitmap == NULL) {
        pBitmap = NULL;
        IWICFormatConverter* pConverter = ConvertToPBGRA(pWIC, pWicBitmap);
        if (pConverter != NULL && FAILED(pTarget->CreateBitmapFromWicBitmap(pConverter, NULL, &pBitmap)))
            pBitmap = NULL;
        zara::d2d::SafeRelease(pConverter);
    }
    pWicBitmap->Release();
    return pBitmap;
}

// Applies the colour effects in GDI memory: a plain copy is rendered into a 32-bit bitmap by a
// temporary manager, ApplyImageEffects changes its pixels, and the result is loaded as a native
// bitmap.
ID2D1Bitmap* CZaraGraphicsManagerD2D::CreateImageWithEffects(const CZaraImage& image)
{
    CZaraImage plain;
    plain = image;
    plain.Destroy();  // the temporary manager makes its own native bitmap
    // Without this the temporary manager's CreateImage would see the effects again and call back
    // into this method without end.
    plain.ResetEffects();
    // A target that keeps alpha: the copy's transparent parts stay so.
    CZaraGraphicsManagerParams params;
    params.bSoftwareRendering = SoftwareRenderingByDefault;
    params.bPremultipliedAlpha = TRUE;
    CZaraGraphicsManagerD2D temp(NULL, TRUE, &params);
    // This also creates the native bitmap inside the temporary manager, and RenderToDib then uses
    // it. An image that cannot be loaded has size 0 and ends here.
    const CZaraSize size = temp.GetImageSize(plain);
    const int w = static_cast<int>(size.cx);
    const int h = static_cast<int>(size.cy);
    if (w == 0 || h == 0)
        return NULL;
    HBITMAP hDib = RenderToDib(temp, plain, w, h, FALSE);
    // The copy gives up its native bitmap while the manager that made it still exists: locals are
    // destroyed in reverse order, so temp would go before plain.
    plain.Destroy();
    if (hDib == NULL)
        return NULL;
    ID2D1Bitmap* pBitmap = ApplyImageEffects(image, hDib) ? CreateBitmapFromHBITMAP(hDib, image.IsIgnoreAlpha()) : NULL;
    ::DeleteObject(hDib);
    return pBitmap;
}

// Draws an image at w by h into a new 32-bit bitmap, which the caller must delete. If drawing
// cannot begin, the bitmap is returned with nothing drawn in it. The manager is bound to a memory
// DC just for this call.
HBITMAP CZaraGraphicsManagerD2D::RenderToDib(CZaraGraphicsManagerD2D& manager, const CZaraImage& image, int w, int h,
                                             BOOL bWindowBackground)
{
    HBITMAP hDib = CZaraDrawManager::CreateBitmap32(CSize(w, h));
    if (hDib == NULL)
        return NULL;
    HDC hdc = ::CreateCompatibleDC(NULL);
    // The previous object is kept so that it can be selected back before the DC is deleted; the
    // bitmap must not stay selected when it is handed on.
    HGDIOBJ hOld = ::SelectObject(hdc, hDib);
    {
        CDC dc;
        dc.Attach(hdc);
        manager.BindDCWithRect(&dc, CRect(0, 0, w, h));
        if (manager.BeginDraw()) {
            if (bWindowBackground) {
                manager.Clear(CZaraColor());
            } else {
                // Clear reads all-zero components as "no colour" and paints
                // the window colour: transparent black goes to the target.
                const D2D1_COLOR_F transparent = {0.0f, 0.0f, 0.0f, 0.0f};
                manager.m_pTarget->Clear(&transparent);
            }
            // Over the window background the image is drawn with linear interpolation. For the
            // transparent copy mode 0 takes the nearest pixel, so no mixed colours arise before
            // the effects are applied.
            manager.DrawImage(image, CZaraPoint(0.0, 0.0), CZaraSize(w, h), 1.0, bWindowBackground ? 1 : 0);
            manager.EndDraw();
        }
        // The manager must let go of the DC before it is detached, since dc is a local that ends
        // with this block.
        manager.BindDC(NULL);
        // Without detaching, the CDC destructor would delete the handle that is still needed
        // below.
        dc.Detach();
    }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return hDib;
}

// Returns the cached native bitmap or loads it from the first source that is set: file path, icon,
// bitmap handle, then resource. The handle in the image owns the result, so callers only borrow
// it. With a parent, the parent loads and owns it.
LPVOID CZaraGraphicsManagerD2D::CreateImage(const CZaraImage& image)
{
    if (CZaraGraphicsManagerD2D* pParent = GetParentD2D())
        return pParent->CreateImage(image);
    if (image.GetHandle() != NULL)
        return IsOwnResource(image) ? image.GetHandle() : NULL;
    IWICImagingFactory* pWIC = GetWICFactory();
    ID2D1RenderTarget* pTarget = GetRenderTarget();
    if (pTarget == NULL || pWIC == NULL)
        return NULL;

    ID2D1Bitmap* pNative = NULL;
    // A colour effect of exactly 1.0 and an empty theme colour mean that there is nothing to
    // apply.
    if (image.GetColorEffect() != 1.0 || !image.GetThemeColor().IsEmpty())
        pNative = CreateImageWithEffects(image);

    IWICBitmapDecoder* pDecoder = NULL;
    IWICBitmap* pIconBitmap = NULL;
    BOOL bFailed = FALSE;
    // When the effects could not be applied, the image is still loaded here in its plain form.
    if (pNative == NULL) {
        if (!image.GetPath().IsEmpty()) {
            // A path that cannot be opened ends the search: the icon, bitmap and resource are not
            // tried in its place.
            bFailed = FAILED(pWIC->CreateDecoderFromFilename(image.GetPath(), NULL, GENERIC_READ,
                                                             WICDecodeMetadataCacheOnLoad, &pDecoder));
        } else if (image.GetIcon() != NULL) {
            bFailed = FAILED(pWIC->CreateBitmapFromHICON(image.GetIcon(), &pIconBitmap));
            // If the target refuses the icon's pixel format, pIconBitmap is kept and ConvertSource
            // below converts it.
            if (!bFailed && FAILED(pTarget->CreateBitmapFromWicBitmap(pIconBitmap, NULL, &pNative)))
                pNative = NULL;
        } else if (image.GetBitmap() != NULL) {
            pNative = CreateBitmapFromHBITMAP(image.GetBitmap(), image.IsIgnoreAlpha());
        } else if (image.GetResourceID() != 0) {
            // This either returns a finished bitmap or leaves a decoder in pDecoder for the
            // conversion below.
            pNative = LoadResourceBitmap(image, &pDecoder);
        }
    }
    // Reached with a source that is open but not yet a native bitmap, in practice a decoder or an
    // icon in need of conversion.
    if (pNative == NULL && !bFailed && (pDecoder != NULL || pIconBitmap != NULL))
        pNative = ConvertSource(image, pDecoder, pIconBitmap);
    zara::d2d::SafeRelease(pDecoder);
    zara::d2d::SafeRelease(pIconBitmap);
    if (pNative != NULL)
        const_cast<CZaraImage&>(image).SetHandles(this, pNative);
    return pNative;
}

// Has two ways to deliver. SVG and bitmap resources come back as a finished bitmap; other types
// are opened as an encoded picture, the decoder goes to ppDecoder and the return value is NULL.
// The caller therefore has to look at both.
ID2D1Bitmap* CZaraGraphicsManagerD2D::LoadResourceBitmap(const CZaraImage& image, IWICBitmapDecoder** ppDecoder)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    LPCWSTR lpszName = MAKEINTRESOURCEW(image.GetResourceID());
    LPCWSTR lpszType = image.FindResourceType(hInst);
    if (lpszType == NULL)
        return NULL;
    // A resource type can be a small integer in place of a string pointer. The IS_INTRESOURCE test
    // must come first, or the comparison would read from an invalid address.
    if (!IS_INTRESOURCE(lpszType) && _wcsicmp(lpszType, L"SVG") == 0) {
        CZaraSVGImageList list;
        if (!list.Load(lpszName, hInst))
            return NULL;
        HBITMAP hStrip = list.ExportToBitmapStrip(1.0);
        ID2D1Bitmap* pBitmap = CreateBitmapFromHBITMAP(hStrip, FALSE);
        if (hStrip != NULL)
            ::DeleteObject(hStrip);
        return pBitmap;
    }
    // RT_BITMAP is such an integer, so comparing the pointers is right. A bitmap resource is
    // stored without its file header, which the decoder would need, so GDI loads it.
    if (lpszType == static_cast<LPCWSTR>(RT_BITMAP)) {
        HBITMAP hbmp = static_cast<HBITMAP>(::LoadImageW(hInst, lpszName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ID2D1Bitmap* pBitmap = CreateBitmapFromHBITMAP(hbmp, FALSE);
        if (hbmp != NULL)
            ::DeleteObject(hbmp);
        return pBitmap;
    }
    HRSRC hRes = ::FindResourceW(hInst, lpszName, lpszType);
    HGLOBAL hData = hRes != NULL ? ::LoadResource(hInst, hRes) : NULL;
    // The locked memory belongs to the module and needs no freeing.
    BYTE* pBytes = hData != NULL ? static_cast<BYTE*>(::LockResource(hData)) : NULL;
    const DWORD nSize = hRes != NULL ? ::SizeofResource(hInst, hRes) : 0;
    IWICStream* pStream = NULL;
    if (pBytes != NULL && nSize != 0 && SUCCEEDED(GetWICFactory()->CreateStream(&pStream)) &&
        SUCCEEDED(pStream->InitializeFromMemory(pBytes, nSize)))
        GetWICFactory()->CreateDecoderFromStream(pStream, NULL, WICDecodeMetadataCacheOnLoad, ppDecoder);
    // The decoder keeps its own reference to the stream.
    zara::d2d::SafeRelease(pStream);
    return NULL;
}

// Makes a native bitmap from an open source by converting its pixels, scaled to the image's
// destination size. The decoder is used when there is one, otherwise the icon; both remain the
// caller's to release.
ID2D1Bitmap* CZaraGraphicsManagerD2D::ConvertSource(const CZaraImage& image, IWICBitmapDecoder* pDecoder,
                                                    IWICBitmap* pIconBitmap)
{
    IWICImagingFactory* pWIC = GetWICFactory();
    IWICBitmapSource* pSource = pIconBitmap;
    IWICBitmapFrameDecode* pFrame = NULL;
    if (pDecoder != NULL) {
        // Only the first frame is used, so a file with several pictures shows its first.
        if (FAILED(pDecoder->GetFrame(0, &pFrame)))
            return NULL;
        pSource = pFrame;
    }
    ID2D1Bitmap* pBitmap = NULL;
    IWICFormatConverter* pConverter = zara::d2d::ConvertScaled(pWIC, pSource, image.GetDestSize());
    if (pConverter != NULL && FAILED(GetRenderTarget()->CreateBitmapFromWicBitmap(pConverter, NULL, &pBitmap)))
        pBitmap = NULL;
    zara::d2d::SafeRelease(pConverter);
    zara::d2d::SafeRelease(pFrame);
    return pBitmap;
}

// Releases the native bitmap and clears the handle, so the next CreateImage loads the image again.
// Without the imaging factory the pointer is only forgotten.
void CZaraGraphicsManagerD2D::DestroyImage(const CZaraImage& image)
{
    if (image.GetHandle() != NULL && GetWICFactory() != NULL)
        static_cast<ID2D1Bitmap*>(image.GetHandle())->Release();
    const_cast<CZaraImage&>(image).SetHandles(NULL, NULL);
}

// Loads the image if need be. GetSize answers in device-independent units: a bitmap 200 pixels
// wide at 192 DPI counts as 100.
CZaraSize CZaraGraphicsManagerD2D::GetImageSize(const CZaraImage& image)
{
    ID2D1Bitmap* pBitmap = static_cast<ID2D1Bitmap*>(CreateImage(image));
    if (pBitmap == NULL)
        return CZaraSize();
    const D2D1_SIZE_F size = pBitmap->GetSize();
    return CZaraSize(size.width, size.height);
}

void CZaraGraphicsManagerD2D::DrawImage(const CZaraImage& image, const CZaraPoint& ptTopLeft, const CZaraSize& size,
                                        double dOpacity, int nInterpolationMode, const CZaraRect& rectSrc)
{
    if (m_pTarget == NULL || size.cx < 0.0 || size.cy < 0.0)
        return;
    ID2D1Bitmap* pBitmap = static_cast<ID2D1Bitmap*>(CreateImage(image));
    if (pBitmap == NULL)
        return;
    // A zero in either direction means the natural size, and then for both directions: 50 by 0
    // does not keep the 50.
    const CZaraSize sizeDraw = size.cx == 0.0 || size.cy == 0.0 ? image.GetSize(this) : size;
    const D2D1_RECT_F rectDest =
        ToRectF(CZaraRect(ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + sizeDraw.cx, ptTopLeft.y + sizeDraw.cy));
    const D2D1_RECT_F rectSource = ToRectF(rectSrc);
    // A source rectangle with an empty side stands for the whole bitmap.
    const BOOL bSource = rectSrc.Width() != 0.0 && rectSrc.Height() != 0.0;
    // -1.0 marks that no global opacity is set. Otherwise the two are multiplied, 0.8 and 0.5
    // giving 0.4, and the product is then held between 0 and 1.
    if (GetGlobalOpacity() != -1.0)
        dOpacity *= GetGlobalOpacity();
    dOpacity = dOpacity < 0.0 ? 0.0 : (dOpacity > 1.0 ? 1.0 : dOpacity);
    m_pTarget->DrawBitmap(pBitmap, &rectDest, static_cast<float>(dOpacity),
                          nInterpolationMode == 0 ? D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR
                                                  : D2D1_BITMAP_INTERPOLATION_MODE_LINEAR,
                          bSource ? &rectSource : NULL);
}

// Copies an image, or a part of it, into a new native bitmap for imageDest, with the copy done by
// the target. The return value tells whether the pixels were copied.
BOOL CZaraGraphicsManagerD2D::CopyImage(const CZaraImage& imageSource, CZaraImage& imageDest,
                                        const CZaraRect& rectSource)
{
    ID2D1Bitmap* pSource = GetRenderTarget() != NULL ? static_cast<ID2D1Bitmap*>(CreateImage(imageSource)) : NULL;
    if (pSource == NULL)
        return FALSE;
    D2D1_BITMAP_PROPERTIES props;
    // CopyFromBitmap needs the same pixel format on both sides, so the new bitmap takes the format
    // and DPI of the source.
    props.pixelFormat = pSource->GetPixelFormat();
    pSource->GetDpi(&props.dpiX, &props.dpiY);
    const BOOL bWhole = rectSource.Width() == 0.0 || rectSource.Height() == 0.0;
    const CZaraSize size = bWhole ? imageSource.GetSize(this) : CZaraSize(rectSource.Width(), rectSource.Height());
    // Sizes and corners that are no pixel counts copy nothing.
    D2D1_SIZE_U sizePixels = {0, 0};
    D2D1_RECT_U rectFrom = {0, 0, 0, 0};
    if (!zara::d2d::ToPixelLength(size.cx, sizePixels.width) || !zara::d2d::ToPixelLength(size.cy, sizePixels.height))
        return FALSE;
    // The corners are checked one by one because they become unsigned pixel positions; a single
    // one that does not convert stops the copy before a bitmap is made.
    if (!bWhole && (!zara::d2d::ToPixelLength(rectSource.left, rectFrom.left) ||
                    !zara::d2d::ToPixelLength(rectSource.top, rectFrom.top) ||
                    !zara::d2d::ToPixelLength(rectSource.right, rectFrom.right) ||
                    !zara::d2d::ToPixelLength(rectSource.bottom, rectFrom.bottom)))
        return FALSE;
    ID2D1Bitmap* pDest = NULL;
    if (FAILED(GetRenderTarget()->CreateBitmap(sizePixels, NULL, 0, &props, &pDest)) || pDest == NULL)
        return FALSE;
    D2D1_POINT_2U ptDest = {0, 0};
    if (IsShadowMode()) {
        // The cast goes through int because turning a negative double straight into an unsigned
        // number is undefined. An offset of -2.7 becomes -2, which wraps as UINT32, and adding it
        // to 10 wraps back to 8, so negative offsets move the rectangle the right way.
        const UINT32 dx = static_cast<UINT32>(static_cast<int>(GetShadowOffset().x));
        const UINT32 dy = static_cast<UINT32>(static_cast<int>(GetShadowOffset().y));
        rectFrom.left += dx;
        rectFrom.right += dx;
        rectFrom.top += dy;
        rectFrom.bottom += dy;
    }
    // For the whole image NULL is passed, so rectFrom and the shadow shift have no effect on it.
    const HRESULT hr = pDest->CopyFromBitmap(&ptDest, pSource, bWhole ? NULL : &rectFrom);
    // Freed only now: the destination may be the source itself. The handle
    // there may be another back end's: its maker frees it.
    if (imageDest.GetGraphicsManager() != NULL)
        imageDest.GetGraphicsManager()->DestroyImage(imageDest);
    // The reference made by CreateBitmap passes to the destination image.
    imageDest.SetHandles(this, pDest);
    return SUCCEEDED(hr);
}

// Renders the image over the window colour into a new GDI bitmap, which the caller must delete.
// Transparent parts therefore show that colour.
HBITMAP CZaraGraphicsManagerD2D::ExportImageToBitmap(const CZaraImage& image)
{
    // Tests that the image can be loaded at all, before its size is asked for.
    if (CreateImage(image) == NULL)
        return NULL;
    const CZaraSize size = image.GetSize(this);
    const int w = static_cast<int>(size.cx);
    const int h = static_cast<int>(size.cy);
    if (w <= 0 || h <= 0)
        return NULL;
    // A manager of its own, with a native bitmap of its own.
    CZaraGraphicsManagerD2D temp;
    CZaraImage copy;
    // Unlike in CreateImageWithEffects the effects are not reset, so they are part of the exported
    // picture.
    copy = image;
    copy.Destroy();
    HBITMAP hDib = RenderToDib(temp, copy, w, h, TRUE);
    // The native bitmap goes back while the manager that made it is still alive.
    copy.Destroy();
    return hDib;
}
