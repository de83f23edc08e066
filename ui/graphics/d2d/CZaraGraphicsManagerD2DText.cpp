// The Direct2D back end: text through DirectWrite, and images. The
// imaging component's bitmaps are not made yet, so images draw nothing on
// this back end; the factory keeps offering GDI+ until they do.

#include "CZaraGraphicsManagerD2D.h"

#include <dwrite.h>

#include <cfloat>

#include "CZaraGlobalData.h"
#include "CZaraImage.h"
#include "CZaraTextFormat.h"
#include "ZaraD2DMath.h"


void CZaraGraphicsManagerD2D::DrawImage(const CZaraImage&, const CZaraPoint&, const CZaraSize&, double, int,
                                        const CZaraRect&)
{
}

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
    if (SUCCEEDED(pInterop->CreateFontFromLOGFONT(&lf, &pFont)) && SUCCEEDED(pFont->GetFontFamily(&pFamily)) &&
        SUCCEEDED(pFamily->GetFamilyNames(&pNames)) && SUCCEEDED(pNames->GetString(0, szName, 100))) {
        float fSize = static_cast<float>(-lf.lfHeight);
        if (lf.lfHeight >= 0) {
            // A cell height: the em size is the cell less the internal leading.
            DWRITE_FONT_METRICS metrics;
            pFont->GetMetrics(&metrics);
            fSize = lf.lfHeight / (static_cast<float>(metrics.ascent + metrics.descent) / metrics.designUnitsPerEm);
        }
        if (FAILED(GetDWriteFactory()->CreateTextFormat(szName, NULL, pFont->GetWeight(), pFont->GetStyle(),
                                                        pFont->GetStretch(), fSize, strLocale, &pFormat)))
            pFormat = NULL;
    }
    zara::d2d::SafeRelease(pNames);
    zara::d2d::SafeRelease(pFamily);
    zara::d2d::SafeRelease(pFont);
    return pFormat;
}

LPVOID CZaraGraphicsManagerD2D::CreateTextFormat(const CZaraTextFormat& textFormat)
{
    if (CZaraGraphicsManagerD2D* pParent = GetParentD2D())
        return pParent->CreateTextFormat(textFormat);
    if (textFormat.GetHandle() != NULL)
        return IsOwnResource(textFormat) ? textFormat.GetHandle() : NULL;
    if (GetDWriteFactory() == NULL)
        return NULL;

    CZaraTextFormat& format = const_cast<CZaraTextFormat&>(textFormat);
    const BOOL bRegular = format.GetFontSize() == 0.0f && format.GetFontFamily().IsEmpty();
    LOGFONT lfRegular = {};
    if (bRegular)
        ::GetObject(g_globalData.m_fontRegular.GetSafeHandle(), sizeof(lfRegular), &lfRegular);

    IDWriteTextFormat* pNative = NULL;
    if (MapFontsThroughGdi) {
        LOGFONT lf = lfRegular;
        if (!bRegular)
            format.ExportToLogFont(lf);
        pNative = CreateTextFormatFromLogFont(lf, format.GetFontLocale());
    } else {
        if (bRegular)
            format.CreateFromLogFont(lfRegular);
        const int nStyle = format.GetFontStyle();
        const DWRITE_FONT_STYLE style = nStyle == 1   ? DWRITE_FONT_STYLE_OBLIQUE
                                        : nStyle == 2 ? DWRITE_FONT_STYLE_ITALIC
                                                      : DWRITE_FONT_STYLE_NORMAL;
        const float fSize = format.GetFontSize() < 0.0f ? -format.GetFontSize() : format.GetFontSize();
        if (FAILED(GetDWriteFactory()->CreateTextFormat(
                format.GetFontFamily(), NULL, static_cast<DWRITE_FONT_WEIGHT>(format.GetFontWeight()), style,
                DWRITE_FONT_STRETCH_NORMAL, fSize, format.GetFontLocale(), &pNative)))
            pNative = NULL;
    }
    if (pNative != NULL)
        format.SetHandles(this, pNative);
    return pNative;
}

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
    IDWriteTextFormat* pFormat = static_cast<IDWriteTextFormat*>(CreateTextFormat(textFormat));
    if (pFormat == NULL)
        return;
    OpacityScope scope(*this, foregroundBrush);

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

    ID2D1Brush* pBrush = PrepareBrush(foregroundBrush, rect, foregroundBrush.GetGradientType());
    if (pBrush != NULL) {
        D2D1_DRAW_TEXT_OPTIONS options = textFormat.IsClipText() ? D2D1_DRAW_TEXT_OPTIONS_CLIP : D2D1_DRAW_TEXT_OPTIONS_NONE;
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
        if (textFormat.IsUnderline() || textFormat.IsStrikethrough() || textFormat.IsEndEllipsis()) {
            if (SUCCEEDED(GetDWriteFactory()->CreateTextLayout(strText, nLength, pFormat, static_cast<float>(rect.Width()),
                                                               static_cast<float>(rect.Height()), &pLayout)) &&
                pLayout != NULL) {
                const DWRITE_TEXT_RANGE range = {0, nLength};
                pLayout->SetUnderline(textFormat.IsUnderline(), range);
                pLayout->SetStrikethrough(textFormat.IsStrikethrough(), range);
                IDWriteInlineObject* pSign = NULL;
                if (textFormat.IsEndEllipsis() &&
                    SUCCEEDED(GetDWriteFactory()->CreateEllipsisTrimmingSign(pLayout, &pSign))) {
                    const DWRITE_TRIMMING trimming = {DWRITE_TRIMMING_GRANULARITY_CHARACTER, 0, 0};
                    pLayout->SetTrimming(&trimming, pSign);
                }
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
    if (bSpacingSaved)
        pFormat->SetLineSpacing(method, fSpacing, fBaseline);
}

CZaraSize CZaraGraphicsManagerD2D::GetTextSize(const CString& strText, const CZaraTextFormat& textFormat,
                                               double dWidth, BOOL bIgnoreTextRotation)
{
    if (GetDWriteFactory() == NULL || strText.IsEmpty() || (textFormat.IsWordWrap() && dWidth == 0.0))
        return CZaraSize();
    IDWriteTextFormat* pFormat = static_cast<IDWriteTextFormat*>(CreateTextFormat(textFormat));
    if (pFormat == NULL)
        return CZaraSize();
    IDWriteTextLayout* pLayout = NULL;
    const float fMaxWidth = textFormat.IsWordWrap() ? static_cast<float>(dWidth) : FLT_MAX;
    if (FAILED(GetDWriteFactory()->CreateTextLayout(strText, static_cast<UINT32>(strText.GetLength()), pFormat,
                                                    fMaxWidth, FLT_MAX, &pLayout)) ||
        pLayout == NULL)
        return CZaraSize();
    DWRITE_TEXT_METRICS metrics = {};
    pLayout->GetMetrics(&metrics);
    pLayout->Release();
    CZaraSize size(metrics.width, metrics.height);
    if (!bIgnoreTextRotation)
        RotateSize(textFormat.GetDrawingAngle(), size);
    return size;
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
