// Drawing of image strips: the series PrepareDraw, Draw, EndDraw over the
// two shared memory DCs, aligned drawing and the derived state images.

#include "CZaraToolBarImages.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "ZaraBitmapBlit.h"
#include "ZaraColorMath.h"
#include "ZaraImageServices.h"

#include <algorithm>

namespace tbi_draw {

// ROPs: brush painted where the mask is black (PSDPxax), and where it is
// white (DSPDxax).
const DWORD kRopBrushOnBlack = 0x00B8074A;
// Computes D ^ (S & (P ^ D)): where the mask S is 1 the result is the brush P, where it is 0 the
// destination D stays. PSDPxax swaps the two cases, so either code leaves the other half of the
// mask area untouched.
const DWORD kRopBrushOnWhite = 0x00E20746;

// A colour of -1 means "none", which GDI calls and pixel comparisons cannot use; the button face
// stands in for it.
COLORREF OrFace(COLORREF clr) { return clr == (COLORREF)-1 ? g_globalData.m_clrBtnFace : clr; }

BOOL IsHighContrast() { return g_globalData.m_bIsBlackHighContrast || g_globalData.m_bIsWhiteHighContrast; }

// A bottom-up 32-bit DIB section selected into a new memory DC.
struct DibDC {
    HDC hdc = nullptr;
    HBITMAP hbmp = nullptr;
    HGDIOBJ hOld = nullptr;
    // Points into the memory of the section hbmp, so it is valid only while this object lives.
    DWORD* pBits = nullptr;

    // On FALSE the members made so far stay set and the destructor releases them, so the caller
    // just returns.
    BOOL Create(int cx, int cy)
    {
        void* pv = nullptr;
        hbmp = CZaraToolBarImages::s_pfCreateBlendDib(CSize(cx, cy), &pv);
        if (hbmp == nullptr || pv == nullptr)
            return FALSE;
        pBits = static_cast<DWORD*>(pv);
        hdc = ::CreateCompatibleDC(nullptr);
        if (hdc == nullptr)
            return FALSE;
        hOld = ::SelectObject(hdc, hbmp);
        return hOld != nullptr;
    }
    // The old bitmap goes back first because GDI does not delete a bitmap that is still selected
    // into a DC.
    ~DibDC()
    {
        if (hdc && hOld)
            ::SelectObject(hdc, hOld);
        if (hdc)
            ::DeleteDC(hdc);
        if (hbmp)
            ::DeleteObject(hbmp);
    }
};

}  // namespace tbi_draw

// A 32-bit strip is drawn through its alpha channel and needs no colour key. Without AlphaBlend it
// falls back to the key like a strip of lower depth.
COLORREF CZaraToolBarImages::EffectiveTransparent() const
{
    return (m_nBitsPerPixel == 32 && s_pfAlphaBlend != nullptr) ? (COLORREF)-1 : m_clrTransparent;
}

// Makes missing state images, selects the bitmap of the series into the shared image DC, and sets
// up the mask and the off-screen bitmap where Draw needs them. While s_bMultiThreaded is on, TRUE
// leaves s_csImages locked until EndDraw, and FALSE leaves it unlocked; so EndDraw belongs after
// TRUE only.
BOOL CZaraToolBarImages::PrepareDraw(CZaraDrawState& ds, int cxDest, int cyDest, BOOL bFadeInactive)
{
    if (m_hbmImageWell == nullptr)
        return FALSE;
    if (s_bMultiThreaded)
        s_csImages.Lock();

    m_bMonochromeSeries = ds.m_bMonochrome;
    // A strip made up of SVG images selects nothing into the shared DCs. The lock is still held,
    // and EndDraw releases it in its own SVG branch.
    if (IsAllSvg()) {
        m_sizeImageDest = (cxDest > 0 && cyDest > 0) ? CSize(cxDest, cyDest) : CSize(m_sizeImage);
        return TRUE;
    }
    if (s_pDCImages == nullptr || s_pDCMono == nullptr) {
        if (s_bMultiThreaded)
            s_csImages.Unlock();
        return FALSE;
    }

    // State images are made before the strip is selected below: a bitmap can be in only one DC at
    // a time, so copying it would fail once the shared image DC holds it.
    const zara::ToolBarImagesLook look = zara::GetToolBarImagesLook();
    if (bFadeInactive && m_nBitsPerPixel < 32 && m_hbmImageLight == nullptr)
        CreateStateImage(0);
    if (ds.m_bUseDisabledBitmap && m_hbmImageDisabled == nullptr)
        CreateStateImage(2);
    if (m_hbmImageShadow == nullptr && look.bShadowHighlightedImages && !tbi_draw::IsHighContrast())
        CreateStateImage(1);

    // A monochrome series draws a grey copy, made once, and fades nothing.
    if (m_bMonochromeSeries && m_hbmImageMono == nullptr) {
        HBITMAP hbmpGray = CopyBitmap(m_hbmImageWell);
        if (hbmpGray != nullptr && GrayBitmapEx(hbmpGray, m_clrTransparent, 1.0))
            m_hbmImageMono = hbmpGray;
        else if (hbmpGray != nullptr)
            ::DeleteObject(hbmpGray);
    }

    m_bStretch = FALSE;
    // Fading needs an existing light copy and a known depth. A 4-bit strip qualifies by itself,
    // while an 8-bit strip also needs m_bFadeDeepImages.
    m_bFadeActive = bFadeInactive && m_hbmImageLight != nullptr && m_nBitsPerPixel != 0 &&
                    !(m_nBitsPerPixel > 4 && !m_bFadeDeepImages) && !m_bMonochromeSeries;

    // The disabled copy wins over the grey one, and the grey one over the light one. A copy that
    // could not be made leaves the main bitmap in use.
    HBITMAP hbmpSelect = m_hbmImageWell;
    if (ds.m_bUseDisabledBitmap && m_hbmImageDisabled != nullptr)
        hbmpSelect = m_hbmImageDisabled;
    else if (m_bMonochromeSeries && m_hbmImageMono != nullptr)
        hbmpSelect = m_hbmImageMono;
    else if (m_bFadeActive && m_nBitsPerPixel < 32)
        hbmpSelect = m_hbmImageLight;
    // The bitmap that was in the shared DC is kept in the caller's state, so the same state object
    // must reach EndDraw to put it back.
    ds.m_hbmOld = ::SelectObject(s_pDCImages->GetSafeHdc(), hbmpSelect);
    if (ds.m_hbmOld == nullptr) {
        if (s_bMultiThreaded)
            s_csImages.Unlock();
        return FALSE;
    }

    if (m_bCreateMonoDC) {
        // The mask is two pixels larger than the image both ways, 18 x 18 for 16 x 16, to leave
        // room for the embossed copy, which is shifted by one pixel.
        ds.m_hbmMono = ::CreateBitmap(m_sizeImage.cx + 2, m_sizeImage.cy + 2, 1, 1, nullptr);
        ds.m_hbmMonoOld = ds.m_hbmMono ? ::SelectObject(s_pDCMono->GetSafeHdc(), ds.m_hbmMono) : nullptr;
        if (ds.m_hbmMonoOld == nullptr) {
            if (ds.m_hbmMono)
                ::DeleteObject(ds.m_hbmMono);
            ds.m_hbmMono = nullptr;
            // The shared image DC goes back as it was.
            ::SelectObject(s_pDCImages->GetSafeHdc(), ds.m_hbmOld);
            ds.m_hbmOld = nullptr;
            if (s_bMultiThreaded)
                s_csImages.Unlock();
            return FALSE;
        }
    }

    // Both sizes must be positive to count; with one of them 0 the image size is used. A 16 x 16
    // strip prepared for 32 x 32 becomes a stretched series.
    m_sizeImageDest = (cxDest > 0 && cyDest > 0) ? CSize(cxDest, cyDest) : CSize(m_sizeImage);
    const BOOL bSameSize = m_sizeImageDest.cx == m_sizeImage.cx && m_sizeImageDest.cy == m_sizeImage.cy;
    // Unscaled images without a colour key go straight to the destination, so no off-screen bitmap
    // is needed.
    if (bSameSize && EffectiveTransparent() == (COLORREF)-1)
        return TRUE;

    m_bStretch = !bSameSize;
    HDC hdcScreen = ::GetDC(nullptr);
    // A second prepare without EndDraw finds the memory DC still attached:
    // that one stays, the new one goes.
    HDC hdcMem = s_pfCreateCompatibleDC(hdcScreen);
    const BOOL bOk = hdcMem != nullptr && m_dcMem.Attach(hdcMem);
    if (hdcMem != nullptr && !bOk)
        ::DeleteDC(hdcMem);
    // The bitmap is made for the screen DC and not for the new memory DC, which holds a 1 x 1
    // monochrome bitmap at first and would yield a monochrome one.
    HBITMAP hbmpTemp =
        bOk ? s_pfCreateCompatibleBitmap(hdcScreen, m_sizeImage.cx + 2, m_sizeImage.cy + 2) : nullptr;
    ::ReleaseDC(nullptr, hdcScreen);
    // A missing bitmap does not fail the series: Draw tests for it and returns FALSE only for
    // images that must go through the off-screen DC. A stretched 32-bit strip with AlphaBlend
    // bound does not need it.
    if (hbmpTemp != nullptr) {
        m_bmpMem.Attach(hbmpTemp);
        m_hbmMemOld = ::SelectObject(m_dcMem.GetSafeHdc(), hbmpTemp);
    }
    return TRUE;
}

// Undoes a successful PrepareDraw and releases its lock. It takes the same branches as
// PrepareDraw, by IsAllSvg and m_bCreateMonoDC, so neither the strip's images nor that switch may
// change during a series.
void CZaraToolBarImages::EndDraw(CZaraDrawState& ds)
{
    m_bMonochromeSeries = FALSE;
    if (IsAllSvg()) {
        m_sizeImageDest = CSize(0, 0);
        m_rectLastDraw.SetRectEmpty();
        if (s_bMultiThreaded)
            s_csImages.Unlock();
        return;
    }
    if (m_bCreateMonoDC && ds.m_hbmMono != nullptr) {
        ::SelectObject(s_pDCMono->GetSafeHdc(), ds.m_hbmMonoOld);
        ::DeleteObject(ds.m_hbmMono);
        ds.m_hbmMono = nullptr;
        ds.m_hbmMonoOld = nullptr;
    }
    // Until this runs the shared DC holds the strip's bitmap, which then can be neither deleted
    // nor selected into another DC.
    if (ds.m_hbmOld != nullptr && s_pDCImages != nullptr) {
        ::SelectObject(s_pDCImages->GetSafeHdc(), ds.m_hbmOld);
        ds.m_hbmOld = nullptr;
    }
    m_sizeImageDest = CSize(0, 0);
    // GetLastDrawnRect therefore has a result only between Draw and EndDraw.
    m_rectLastDraw.SetRectEmpty();
    // Deselect, delete the bitmap, delete the DC: in another order the bitmap would still be
    // selected when it is deleted. The emptied m_dcMem can then be attached again by the next
    // PrepareDraw.
    if (m_dcMem.GetSafeHdc() != nullptr) {
        if (m_hbmMemOld != nullptr)
            ::SelectObject(m_dcMem.GetSafeHdc(), m_hbmMemOld);
        m_hbmMemOld = nullptr;
        m_bmpMem.DeleteObject();
        m_dcMem.DeleteDC();
    }
    m_bStretch = FALSE;
    m_bFadeActive = FALSE;
    if (s_bMultiThreaded)
        s_csImages.Unlock();
}

// Copies the source of the image DC into a bottom-up 32-bit DIB and blends
// that: for Windows 9x (over the button face) and for glass (transparent
// colour keyed out through alpha).
BOOL CZaraToolBarImages::BlendThroughDib(CDC* pDCDest, int x, int y, int cx, int cy, int xSrc, int ySrc,
                                         BLENDFUNCTION bf, BOOL bKeyTransparent, BOOL bFillFace, BOOL& bBlended)
{
    // Needs s_pfAlphaBlend to be bound, which Draw checks first. The result and bBlended are
    // separate so that Draw can give up when there is no DIB, yet fall back to a plain copy when
    // just the blend failed.
    bBlended = FALSE;
    tbi_draw::DibDC dib;
    if (!dib.Create(cx, cy))
        return FALSE;
    if (bFillFace) {
        RECT rect = {0, 0, cx, cy};
        ::FillRect(dib.hdc, &rect, (HBRUSH)g_globalData.m_brBtnFace.GetSafeHandle());
    }
    ::BitBlt(dib.hdc, 0, 0, cx, cy, s_pDCImages->GetSafeHdc(), xSrc, ySrc, SRCCOPY);
    if (bKeyTransparent) {
        // The key has to be in the byte order of a DIB pixel. RGB(192, 0, 255) is 0x00FF00C0 as a
        // COLORREF but 0x00C000FF as a pixel.
        const DWORD dwKey = CZaraDrawManager::ColorToPixel(m_clrTransparent);
        for (int i = 0; i < cx * cy; i++) {
            DWORD& px = dib.pBits[i];
            // Key pixels become 0, colour included, because AlphaBlend expects premultiplied
            // colour. The rest get alpha 255, so just the constant alpha of the blend fades them.
            // With a transparent colour of -1 no pixel is keyed out.
            px = (px & 0xFFFFFF) == dwKey && m_clrTransparent != (COLORREF)-1 ? 0 : (px | 0xFF000000);
        }
        // Set even if the caller asked to ignore alpha, since the transparency now exists nowhere
        // but in the alpha bytes.
        bf.AlphaFormat = AC_SRC_ALPHA;
    }
    bBlended = s_pfAlphaBlend(pDCDest->GetSafeHdc(), x, y, cx, cy, dib.hdc, 0, 0, cx, cy, bf);
    return TRUE;
}

// AlphaBlend fails when the source rectangle reaches outside the source bitmap. The retry takes
// the bitmap's real height: for an image size of 16 x 16 over a bitmap 15 high, the first call
// asks for 16 rows and fails, the second stretches 15 rows to cy.
BOOL CZaraToolBarImages::DrawAlphaBlend(CDC* pDCDest, int x, int y, int cx, int cy, int xSrc, int ySrc,
                                        int cxSrc, int cySrc, BYTE nAlpha, BOOL bIgnoreAlpha,
                                        BOOL bRetryWithWellHeight)
{
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, nAlpha, (BYTE)(bIgnoreAlpha ? 0 : AC_SRC_ALPHA)};
    if (s_pfAlphaBlend(pDCDest->GetSafeHdc(), x, y, cx, cy, s_pDCImages->GetSafeHdc(), xSrc, ySrc, cxSrc, cySrc,
                       bf))
        return TRUE;
    if (!bRetryWithWellHeight)
        return FALSE;
    BITMAP bm = {};
    if (!::GetObject(m_hbmImageWell, sizeof(bm), &bm))
        return FALSE;
    return s_pfAlphaBlend(pDCDest->GetSafeHdc(), x, y, cx, cy, s_pDCImages->GetSafeHdc(), xSrc, ySrc, cxSrc,
                          abs(bm.bmHeight), bf);
}

// Works between PrepareDraw and EndDraw. SVG entries are drawn by the SVG operations. Bitmap
// images go directly to the destination, or, when scaled or colour-keyed, first into m_dcMem at
// (0, 0) and from there through TransparentBlt. Changes made for one image are undone by
// restoreSeries, so images in different states can share a series.
BOOL CZaraToolBarImages::Draw(CDC* pDCDest, int xDest, int yDest, int iImage, BOOL bHilite, BOOL bDisabled,
                              BOOL bIndeterminate, BOOL bShadow, BOOL bInactive, BYTE alphaSrc, BOOL bIgnoreAlpha)
{
    if (iImage < 0 || iImage >= m_iCount || pDCDest == nullptr)
        return FALSE;
    // Shadows are left out on displays of 256 colours or fewer, and this counts as success.
    if (bShadow && g_globalData.m_nBitsPerPixel <= 8)
        return TRUE;

    m_rectLastDraw = CRect(CPoint(xDest, yDest), m_sizeImageDest);
    // Must come before m_bStretch is cleared for alpha strips below, so that scaled 32-bit images
    // drop the highlight too.
    if (m_bStretch) {
        bHilite = FALSE;
        bIndeterminate = FALSE;
    }

    // A strip can mix both kinds: an index past the SVG list, or a null entry in it, means that
    // the image is in the bitmap.
    if (iImage < m_arSVG.GetSize() && m_arSVG[iImage] != nullptr) {
        const zara::SvgImageOps* pOps = zara::GetSvgImageOps();
        if (!bShadow && pOps)
            pOps->pfnDraw(m_arSVG[iImage], pDCDest, m_rectLastDraw, bDisabled || m_bMonochromeSeries,
                          bDisabled ? 100 : 255);
        return TRUE;
    }
    if (s_pDCImages == nullptr)
        return FALSE;

    const zara::ToolBarImagesLook look = zara::GetToolBarImagesLook();
    HDC hdcImages = s_pDCImages->GetSafeHdc();

    // While fading is active the shared DC holds the light copy. An active or disabled image in
    // the same series needs the normal bitmap, which is swapped in for this call.
    HGDIOBJ hbmpSelectedBefore = nullptr;
    if (m_bFadeActive && m_nBitsPerPixel < 32 && (!bInactive || bDisabled))
        hbmpSelectedBefore = ::SelectObject(hdcImages, m_hbmImageWell);

    const BOOL bStretchSaved = m_bStretch;
    // AlphaBlend scales by itself, so a 32-bit image needs no off-screen pass. m_bStretch is
    // cleared for this call and put back by restoreSeries.
    const BOOL bAlphaStretch = m_nBitsPerPixel == 32 && s_pfAlphaBlend != nullptr && m_bStretch;
    if (bAlphaStretch)
        m_bStretch = FALSE;

    COLORREF clrTransparent = EffectiveTransparent();
    // On glass the colour key is turned into alpha by BlendThroughDib, so the off-screen keying is
    // skipped.
    if (s_bIsDrawOnGlass && s_pfAlphaBlend != nullptr)
        clrTransparent = (COLORREF)-1;

    // Undoes this call's changes to the series on every way out.
    auto restoreSeries = [&]() {
        if (hbmpSelectedBefore)
            ::SelectObject(hdcImages, hbmpSelectedBefore);
        m_bStretch = bStretchSaved;
    };

    // A 24-bit strip with a transparent colour is keyed even at its own size; a 32-bit strip with
    // AlphaBlend bound is not, scaled or unscaled.
    const BOOL bKeyed = m_bStretch || clrTransparent != (COLORREF)-1;
    // The off-screen DC of the series, or its bitmap, could not be made:
    // without the bitmap the DC would draw into its default 1 x 1 one.
    if (bKeyed && (m_dcMem.GetSafeHdc() == nullptr || m_bmpMem.GetSafeHandle() == nullptr ||
                   m_hbmMemOld == nullptr)) {
        restoreSeries();
        return FALSE;
    }
    CDC* pDC = bKeyed ? &m_dcMem : pDCDest;
    const int x = bKeyed ? 0 : xDest;
    const int y = bKeyed ? 0 : yDest;
    // Image 3 of a strip with 16-pixel images starts at x = 48; a sub-image starting at 4 moves
    // that to 52. DrawAligned sets the sub-image, and in a plain series it is empty.
    const int xSrc = iImage * m_sizeImage.cx + m_rectSubImage.left;
    const int ySrc = m_rectSubImage.top;
    const int cx = m_rectSubImage.IsRectEmpty() ? m_sizeImage.cx : m_rectSubImage.Width();
    const int cy = m_rectSubImage.IsRectEmpty() ? m_sizeImage.cy : m_rectSubImage.Height();

    COLORREF clrBackground = clrTransparent;
    if (bKeyed) {
        // The background is filled with the colour that the final TransparentBlt leaves out, so
        // pixels the image does not cover stay transparent. With no key this is the button face,
        // the same colour OrFace passes there.
        CRect rectFill(0, 0, m_sizeImage.cx, m_sizeImage.cy);
        if (clrTransparent == (COLORREF)-1 || clrTransparent == g_globalData.m_clrBtnFace)
            pDC->FillRect(rectFill, &g_globalData.m_brBtnFace);
        else
            pDC->FillSolidRect(rectFill, clrTransparent);
        // A 16-bit display keeps 5 or 6 bits per channel, so the filled colour can differ from the
        // one asked for. The pixel is read back so that GrayRect gets the colour that is really
        // there.
        if (bDisabled && g_globalData.m_nBitsPerPixel == 16)
            clrBackground = pDC->GetPixel(0, 0);
    }

    BOOL bGrayDisabled = FALSE;
    // Clearing bDisabled keeps deep images out of the mask drawing below: they are blended at
    // reduced alpha or greyed afterwards, which keeps their shading.
    if (bDisabled && m_nBitsPerPixel >= 24) {
        bGrayDisabled = TRUE;
        bDisabled = FALSE;
    }

    if (bHilite || bDisabled || bShadow) {
        // The shadow copy has the layout of the strip, so the same source position applies. It
        // replaces the selected bitmap only for this one blit.
        if (bShadow && m_hbmImageShadow != nullptr) {
            HGDIOBJ hOld = ::SelectObject(hdcImages, m_hbmImageShadow);
            if (m_nBitsPerPixel == 32 && s_pfAlphaBlend != nullptr) {
                BLENDFUNCTION bf = {AC_SRC_OVER, 0, alphaSrc, (BYTE)(bIgnoreAlpha ? 0 : AC_SRC_ALPHA)};
                s_pfAlphaBlend(pDC->GetSafeHdc(), x, y, cx, cy, hdcImages, xSrc, ySrc, cx, cy, bf);
            } else {
                pDC->BitBlt(x, y, cx, cy, s_pDCImages, xSrc, ySrc, SRCCOPY);
            }
            ::SelectObject(hdcImages, hOld);
        } else {
            HDC hdcMono = s_pDCMono->GetSafeHdc();
            // The mask is black on the image's own pixels and white on background and
            // highlight-coloured ones, so the brush paints the silhouette of the image.
            if (bDisabled || bIndeterminate || bShadow) {
                CreateMonoMask(iImage, TRUE, FALSE);
                pDC->SetTextColor(bShadow ? m_clrImageShadow : RGB(0, 0, 0));
                pDC->SetBkColor(RGB(255, 255, 255));
                // The highlight brush goes first, one pixel right and down, and the shadow brush
                // then covers all but its edge, which gives the engraved look. In reverse order
                // the highlight would hide the shadow.
                if (bDisabled && look.bEmbossDisabledImages) {
                    HGDIOBJ hbrOld = ::SelectObject(pDC->GetSafeHdc(), g_globalData.m_hbrSysBtnHilite);
                    ::BitBlt(pDC->GetSafeHdc(), x + 1, y + 1, cx + 2, cy + 2, hdcMono, 0, 0, tbi_draw::kRopBrushOnBlack);
                    ::SelectObject(pDC->GetSafeHdc(), hbrOld);
                }
                HGDIOBJ hbrOld = ::SelectObject(pDC->GetSafeHdc(), g_globalData.m_hbrSysBtnShadow);
                ::BitBlt(pDC->GetSafeHdc(), x, y, cx + 2, cy + 2, hdcMono, 0, 0, tbi_draw::kRopBrushOnBlack);
                ::SelectObject(pDC->GetSafeHdc(), hbrOld);
            }
            // Here the brush goes where the mask is white, so the light pattern fills the
            // background around the image. The mask is built again because it differs from the one
            // above: for indeterminate images the highlight-coloured pixels stay black and are not
            // painted over.
            if (bHilite || bIndeterminate) {
                HGDIOBJ hbrOld = ::SelectObject(pDC->GetSafeHdc(), g_globalData.m_brLight.GetSafeHandle());
                CreateMonoMask(iImage, !bIndeterminate, bDisabled);
                pDC->SetTextColor(RGB(0, 0, 0));
                pDC->SetBkColor(RGB(255, 255, 255));
                ::BitBlt(pDC->GetSafeHdc(), x, y, cx, cy, hdcMono, 0, 0, tbi_draw::kRopBrushOnWhite);
                ::SelectObject(pDC->GetSafeHdc(), hbrOld);
            }
        }
    } else {
        BOOL bBlended = FALSE;
        if ((m_nBitsPerPixel == 32 || s_bIsDrawOnGlass) && s_pfAlphaBlend != nullptr) {
            // The state replaces the caller's alpha, and disabled comes before inactive:
            // s_nDisabledImageAlpha of 127 shows the image at about half strength, 127 / 255.
            BYTE nAlpha = alphaSrc;
            if (bGrayDisabled)
                nAlpha = s_nDisabledImageAlpha;
            else if (bInactive && m_bFadeActive)
                nAlpha = s_nFadedImageAlpha;
            BLENDFUNCTION bf = {AC_SRC_OVER, 0, nAlpha, (BYTE)(bIgnoreAlpha ? 0 : AC_SRC_ALPHA)};
            // Without its DIB the blend cannot be made at all: a failure,
            // where a failed AlphaBlend falls back to BitBlt below.
            BOOL bDib = TRUE;
            // Three routes: on Windows 9x through a DIB, for 32-bit strips directly with scaling,
            // and for lower depths, which get here only on glass, through a DIB with the key
            // turned into alpha.
            if (g_globalData.m_bIsWin9x) {
                bDib = BlendThroughDib(pDC, x, y, cx, cy, xSrc, ySrc, bf, FALSE, TRUE, bBlended);
            } else if (m_nBitsPerPixel == 32) {
                const CSize sizeDest = bAlphaStretch ? CSize(m_sizeImageDest) : CSize(cx, cy);
                bBlended = DrawAlphaBlend(pDC, x, y, sizeDest.cx, sizeDest.cy, xSrc, ySrc, cx, cy, nAlpha,
                                          bIgnoreAlpha, TRUE);
            } else {
                bDib = BlendThroughDib(pDC, x, y, cx, cy, xSrc, ySrc, bf, TRUE, FALSE, bBlended);
            }
            if (!bDib) {
                restoreSeries();
                return FALSE;
            }
        }
        // Reached when no blend applies or when AlphaBlend failed. A deep disabled image has not
        // been dimmed by alpha in that case, so it is greyed in place after the copy.
        if (!bBlended) {
            pDC->BitBlt(x, y, cx, cy, s_pDCImages, xSrc, ySrc, SRCCOPY);
            if (bGrayDisabled) {
                CZaraDrawManager dm(*pDC);
                dm.GrayRect(CRect(x, y, x + cx + 2, y + cy + 2), -1, tbi_draw::OrFace(clrBackground),
                            look.clrToolbarDisabled);
            }
        }
    }

    // Carries the finished image from the off-screen DC to the real position. This is also where
    // stretched images get their size, 16 x 16 becoming 32 x 32 for example.
    if (bKeyed) {
        if (m_bStretch)
            TransparentBlt(pDCDest->GetSafeHdc(), xDest, yDest, cx, cy, &m_dcMem, 0, 0,
                           tbi_draw::OrFace(clrTransparent), m_sizeImageDest.cx, m_sizeImageDest.cy);
        else
            TransparentBlt(pDCDest->GetSafeHdc(), xDest, yDest, cx, cy, &m_dcMem, 0, 0,
                           tbi_draw::OrFace(clrTransparent));
    }

    restoreSeries();
    return TRUE;
}

// Fits and clips the rectangles first, then tries one direct blit, and runs a whole PrepareDraw,
// Draw, EndDraw series only if that did not draw. rectSrc is relative to the image, not to the
// strip, and an empty one means the whole image.
BOOL CZaraToolBarImages::DrawAligned(CDC* pDC, CRect rectDest, int iImage, int horzAlign, int vertAlign,
                                     CRect rectSrc, BYTE alphaSrc, BOOL bIgnoreAlpha)
{
    if (pDC == nullptr || iImage < 0 || iImage >= m_iCount)
        return FALSE;
    if (rectSrc.IsRectEmpty())
        rectSrc = CRect(0, 0, m_sizeImage.cx, m_sizeImage.cy);

    // Values 0 to 2 keep the source width; others leave rectDest whole, so the image is stretched.
    // Centring 16 pixels in 10..50 gives left = 10 + (40 - 16) / 2 = 22 and right = 38.
    if (horzAlign >= 0 && horzAlign <= 2) {
        const int cxSrc = rectSrc.Width();
        CRect rect = rectDest;
        if (horzAlign == 0) {
            rect.right = rect.left + cxSrc;
        } else if (horzAlign == 2) {
            rect.left = rect.right - cxSrc;
        } else {
            rect.left = rectDest.left + (rectDest.Width() - cxSrc) / 2;
            rect.right = rect.left + cxSrc;
        }
        const int nLeft = (int)std::max(rect.left, rectDest.left);
        const int nRight = (int)std::min(rect.right, rectDest.right);
        // Crops the source when the destination is narrower. For 16 pixels aligned right in 0..10,
        // rect.left is -6, so the source starts at 6 and ends at 6 + min(10, 16 - 6) = 16. Without
        // this the whole image would be squeezed into 10 pixels.
        if (nRight - nLeft > 0 && nRight - nLeft != cxSrc) {
            rectSrc.left += nLeft - rect.left;
            rectSrc.right = rectSrc.left + std::min(nRight - nLeft, cxSrc - (int)(nLeft - rect.left));
        }
        rectDest.left = nLeft;
        rectDest.right = nRight;
    }
    // The same steps for the height: 16 rows aligned to the bottom of 0..12 give rect.top = -4,
    // and the source rows 4 to 16 are drawn.
    if (vertAlign >= 0 && vertAlign <= 2) {
        const int cySrc = rectSrc.Height();
        CRect rect = rectDest;
        if (vertAlign == 0) {
            rect.bottom = rect.top + cySrc;
        } else if (vertAlign == 2) {
            rect.top = rect.bottom - cySrc;
        } else {
            rect.top = rectDest.top + (rectDest.Height() - cySrc) / 2;
            rect.bottom = rect.top + cySrc;
        }
        const int nTop = (int)std::max(rect.top, rectDest.top);
        const int nBottom = (int)std::min(rect.bottom, rectDest.bottom);
        if (nBottom - nTop > 0 && nBottom - nTop != cySrc) {
            rectSrc.top += nTop - rect.top;
            rectSrc.bottom = rectSrc.top + std::min(nBottom - nTop, cySrc - (int)(nTop - rect.top));
        }
        rectDest.top = nTop;
        rectDest.bottom = nBottom;
    }
    if (rectSrc.IsRectEmpty() || rectDest.IsRectEmpty())
        return FALSE;

    // The fourth argument, which Draw sets for disabled and monochrome images, depends on the
    // opacity here: alpha 128 sets it, 129 does not.
    if (iImage < m_arSVG.GetSize() && m_arSVG[iImage] != nullptr) {
        const zara::SvgImageOps* pOps = zara::GetSvgImageOps();
        if (pOps)
            pOps->pfnDraw(m_arSVG[iImage], pDC, rectDest, alphaSrc <= 128, alphaSrc);
        return TRUE;
    }
    if (m_hbmImageWell == nullptr || s_pDCImages == nullptr)
        return FALSE;

    // The direct route selects the strip and releases it again within this block, so it needs no
    // series. It must not run inside a series, whose shared DC already holds a bitmap.
    if (!g_globalData.m_bIsWin9x) {
        if (s_bMultiThreaded)
            s_csImages.Lock();
        HDC hdcImages = s_pDCImages->GetSafeHdc();
        HGDIOBJ hOld = ::SelectObject(hdcImages, m_hbmImageWell);
        BOOL bDone = FALSE;
        const int xSrc = iImage * m_sizeImage.cx + rectSrc.left;
        if (hOld != nullptr) {
            if (s_pfAlphaBlend != nullptr &&
                ((alphaSrc != 255 && m_nBitsPerPixel < 32) || m_nBitsPerPixel == 32)) {
                // Below 32 bits there is no alpha channel, and AlphaBlend accepts AC_SRC_ALPHA
                // only for 32-bit sources, so just the constant alpha is used.
                const BOOL bIgnore = (alphaSrc != 255 && m_nBitsPerPixel < 32) ? TRUE : bIgnoreAlpha;
                BLENDFUNCTION bf = {AC_SRC_OVER, 0, alphaSrc, (BYTE)(bIgnore ? 0 : AC_SRC_ALPHA)};
                bDone = s_pfAlphaBlend(pDC->GetSafeHdc(), rectDest.left, rectDest.top, rectDest.Width(),
                                       rectDest.Height(), hdcImages, xSrc, rectSrc.top, rectSrc.Width(),
                                       rectSrc.Height(), bf);
            } else if (m_clrTransparent == (COLORREF)-1) {
                // StretchBlt copies background pixels too, so it serves only strips without a
                // transparent colour. Opaque keyed strips leave bDone FALSE and take the series
                // below.
                bDone = ::StretchBlt(pDC->GetSafeHdc(), rectDest.left, rectDest.top, rectDest.Width(),
                                     rectDest.Height(), hdcImages, xSrc, rectSrc.top, rectSrc.Width(),
                                     rectSrc.Height(), SRCCOPY);
            }
            ::SelectObject(hdcImages, hOld);
        }
        if (s_bMultiThreaded)
            s_csImages.Unlock();
        if (bDone)
            return TRUE;
    }

    // The image is drawn without any state, so the monochrome mask is not needed and is switched
    // off for this series.
    const BOOL bMonoSaved = m_bCreateMonoDC;
    m_bCreateMonoDC = FALSE;
    CZaraDrawState ds;
    if (!PrepareDraw(ds, rectDest.Width(), rectDest.Height(), FALSE)) {
        m_bCreateMonoDC = bMonoSaved;
        return FALSE;
    }
    // Draw reads the sub-image from this member. It is emptied right after the call, or later
    // series would draw the cropped part instead of whole images.
    m_rectSubImage = rectSrc;
    const BOOL bResult = Draw(pDC, rectDest.left, rectDest.top, iImage, FALSE, FALSE, FALSE, FALSE, FALSE,
                              alphaSrc, bIgnoreAlpha);
    m_rectSubImage.SetRectEmpty();
    EndDraw(ds);
    m_bCreateMonoDC = bMonoSaved;
    return bResult;
}

// TRUE does not promise that a copy exists: strips of SVG images, strips without a bitmap and
// light or shadow copies on low-colour displays also return it. PrepareDraw and Draw therefore
// test the handles and not this result.
BOOL CZaraToolBarImages::CreateStateImage(int nKind)
{
    if (IsAllSvg())
        return TRUE;
    const zara::ToolBarImagesLook look = zara::GetToolBarImagesLook();
    if ((nKind == 0 && !look.bFadeInactiveImages) || (nKind == 1 && !look.bShadowHighlightedImages))
        return FALSE;

    // The disabled copy is made for strips of any depth. It is stored only after GrayBitmapEx,
    // which takes the handle by reference.
    if (nKind == 2) {
        if (m_hbmImageDisabled) {
            ::DeleteObject(m_hbmImageDisabled);
            m_hbmImageDisabled = nullptr;
        }
        if (m_hbmImageWell == nullptr)
            return TRUE;
        HBITMAP hbmp = CopyBitmap(m_hbmImageWell);
        if (hbmp == nullptr)
            return FALSE;
        GrayBitmapEx(hbmp, m_clrTransparent, look.dblImageScaleFactor);
        m_hbmImageDisabled = hbmp;
        return TRUE;
    }

    if (nKind == 0 && (m_nBitsPerPixel == 0 || (m_nBitsPerPixel > 4 && !m_bFadeDeepImages)))
        return FALSE;
    // A reference to the member, so that the shared code below frees, stores and resets the right
    // copy.
    HBITMAP& hbmpKind = nKind == 0 ? m_hbmImageLight : m_hbmImageShadow;
    if (hbmpKind) {
        ::DeleteObject(hbmpKind);
        hbmpKind = nullptr;
    }
    if (m_hbmImageWell == nullptr || g_globalData.m_nBitsPerPixel <= 8 || !g_globalData.m_bIsWin2000OrLater)
        return TRUE;

    BITMAP bm = {};
    if (!::GetObject(m_hbmImageWell, sizeof(bm), &bm))
        return FALSE;
    const int cx = bm.bmWidth, cy = abs(bm.bmHeight);
    void* pv = nullptr;
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(CSize(cx, cy), &pv);
    if (hbmp == nullptr || pv == nullptr) {
        if (hbmp)
            ::DeleteObject(hbmp);
        return FALSE;
    }
    // The strip cannot be copied while another DC holds it; a copy of
    // blank pixels would be kept and drawn as a solid block.
    if (!zara::BlitBitmap(hbmp, m_hbmImageWell, cx, cy)) {
        ::DeleteObject(hbmp);
        return FALSE;
    }
    // The pixels are still those of the plain strip here; the code below recolours them in place.
    // The face colour is recorded so that UpdateStateImagesFace can tell when the copy is out of
    // date.
    hbmpKind = hbmp;
    m_clrStateImagesFace = g_globalData.m_clrBtnFace;
    const COLORREF clrTransparent = tbi_draw::OrFace(EffectiveTransparent());

    if (nKind == 1) {
        COLORREF clrShadow = g_globalData.m_nBitsPerPixel > 8
                                 ? ScaleColorPercent(look.clrToolbarBackground == (COLORREF)-1
                                                         ? g_globalData.m_clrBarFace
                                                         : look.clrToolbarBackground,
                                                     67)
                                 : g_globalData.m_clrBtnShadow;
        DWORD* pBits = static_cast<DWORD*>(pv);
        // Keeps the alpha and replaces the colour by the shadow colour, premultiplied again: a
        // channel of 160 at alpha 128 becomes 160 * 128 / 255 = 80. Pixels with alpha 0 are
        // skipped, so the background stays empty.
        if (m_nBitsPerPixel == 32) {
            const DWORD dwShadow = CZaraDrawManager::ColorToPixel(clrShadow);
            for (int i = 0; i < cx * cy; i++) {
                const BYTE a = (BYTE)(pBits[i] >> 24);
                if (a == 0)
                    continue;
                BYTE b = (BYTE)dwShadow, g = (BYTE)(dwShadow >> 8), r = (BYTE)(dwShadow >> 16);
                if (a < 255) {
                    b = (BYTE)std::min(255, b * a / 255);
                    g = (BYTE)std::min(255, g * a / 255);
                    r = (BYTE)std::min(255, r * a / 255);
                }
                pBits[i] = ((DWORD)a << 24) | ((DWORD)r << 16) | ((DWORD)g << 8) | b;
            }
        } else {
            // Without alpha the key colour marks the background. Those pixels keep it, so the key
            // still leaves them out when the shadow is drawn.
            const DWORD dwKey = CZaraDrawManager::ColorToPixel(clrTransparent);
            const DWORD dwShadow = CZaraDrawManager::ColorToPixel(clrShadow);
            for (int i = 0; i < cx * cy; i++)
                if ((pBits[i] & 0xFFFFFF) != dwKey)
                    pBits[i] = (pBits[i] & 0xFF000000) | dwShadow;
        }
        return TRUE;
    }

    // Without a DC to draw through (GDI objects used up) there is no light
    // copy: the unlit image stays in use.
    HDC hdc = s_pfCreateCompatibleDC(nullptr);
    HGDIOBJ hOld = hdc != nullptr ? ::SelectObject(hdc, hbmp) : nullptr;
    if (hOld == nullptr) {
        if (hdc != nullptr)
            ::DeleteDC(hdc);
        ::DeleteObject(hbmp);
        // The member already held the deleted bitmap. Reset to null, it makes PrepareDraw turn
        // fading off instead of selecting a dead handle.
        hbmpKind = nullptr;
        return FALSE;
    }
    {
        // The block ends the draw manager's life before the DC it works on is restored and
        // deleted.
        CDC* pDC = CDC::FromHandle(hdc);
        CZaraDrawManager dm(*pDC);
        dm.HighlightRect(CRect(0, 0, cx, cy), m_nLightPercentage, clrTransparent, 0, (COLORREF)-1);
    }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return TRUE;
}

// Call it outside a drawing series: a copy that is selected into the shared DC could not be
// deleted.
BOOL CZaraToolBarImages::UpdateStateImagesFace()
{
    if (m_clrStateImagesFace == g_globalData.m_clrBtnFace)
        return FALSE;
    // Remembered first because only copies that were in use are made again, and CreateStateImage
    // clears the handles.
    const BOOL bLight = m_hbmImageLight != nullptr;
    const BOOL bShadow = m_hbmImageShadow != nullptr;
    // Recorded here as well, since CreateStateImage may return before it does so; otherwise the
    // same change would be reported again on the next call.
    m_clrStateImagesFace = g_globalData.m_clrBtnFace;
    if (bLight)
        CreateStateImage(0);
    if (bShadow)
        CreateStateImage(1);
    for (HBITMAP* p : {&m_hbmImageDisabled, &m_hbmImageMono}) {
        if (*p != nullptr) {
            ::DeleteObject(*p);
            *p = nullptr;
        }
    }
    return TRUE;
}

// Relies on the way GDI copies colour to monochrome: source pixels equal to the source DC's
// background colour turn white, others black. It needs the mask bitmap that PrepareDraw selects
// when m_bCreateMonoDC is on. The initial white fill keeps the two-pixel margin out of the
// silhouette.
void CZaraToolBarImages::CreateMonoMask(int iImage, BOOL bHilite, BOOL bHiliteShadow)
{
    if (s_pDCMono == nullptr || s_pDCImages == nullptr)
        return;
    HDC hdcMono = s_pDCMono->GetSafeHdc();
    HDC hdcImages = s_pDCImages->GetSafeHdc();
    ::PatBlt(hdcMono, 0, 0, m_sizeImage.cx + 2, m_sizeImage.cy + 2, WHITENESS);
    ::SetBkColor(hdcImages, tbi_draw::OrFace(EffectiveTransparent()));
    ::BitBlt(hdcMono, 0, 0, m_sizeImage.cx, m_sizeImage.cy, hdcImages, iImage * m_sizeImage.cx, 0, SRCCOPY);
    // A second copy, combined by OR, turns highlight-coloured pixels white as well and leaves the
    // background white.
    if (bHilite) {
        ::SetBkColor(hdcImages, g_globalData.m_clrBtnHilite);
        ::BitBlt(hdcMono, 0, 0, m_sizeImage.cx, m_sizeImage.cy, hdcImages, iImage * m_sizeImage.cx, 0, SRCPAINT);
    }
    // ANDs the mask with itself one pixel right and down, so a black pixel at (4, 4) also blackens
    // (5, 5). This keeps the light pattern off the embossed edge.
    if (bHiliteShadow)
        ::BitBlt(hdcMono, 1, 1, m_sizeImage.cx + 1, m_sizeImage.cy + 1, hdcMono, 0, 0, SRCAND);
}

// Uses the msimg32 function when it is bound and applies, and otherwise builds the result from a
// mask and an image copy. The fallback also takes over when the msimg32 call fails.
void CZaraToolBarImages::TransparentBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, CDC* pDcSrc,
                                        int nXSrc, int nYSrc, COLORREF colorTransparent, int nWidthDest,
                                        int nHeightDest)
{
    if (pDcSrc == nullptr || hdcDest == nullptr)
        return;
    const int cxDest = nWidthDest == -1 ? nWidth : nWidthDest;
    const int cyDest = nHeightDest == -1 ? nHeight : nHeightDest;

    if (s_pfTransparentBlt != nullptr && !s_bMirror && !g_globalData.m_bIsWin9x) {
        if (s_pfTransparentBlt(hdcDest, nXDest, nYDest, cxDest, cyDest, pDcSrc->GetSafeHdc(), nXSrc, nYSrc, nWidth,
                               nHeight, colorTransparent))
            return;
    }

    HDC hdcImage = ::CreateCompatibleDC(hdcDest);
    HDC hdcMask = ::CreateCompatibleDC(hdcDest);
    // Image and mask have the destination size: the source is scaled first and the mask made from
    // the scaled copy, so the two match pixel for pixel.
    HBITMAP hbmpImage = ::CreateCompatibleBitmap(hdcDest, cxDest, cyDest);
    HBITMAP hbmpMask = ::CreateBitmap(cxDest, cyDest, 1, 1, nullptr);
    // If one of the four objects is missing nothing is drawn, and those that were made are still
    // freed below.
    if (hdcImage && hdcMask && hbmpImage && hbmpMask) {
        HGDIOBJ hOldImage = ::SelectObject(hdcImage, hbmpImage);
        HGDIOBJ hOldMask = ::SelectObject(hdcMask, hbmpMask);
        if (cxDest == nWidth && cyDest == nHeight)
            ::BitBlt(hdcImage, 0, 0, nWidth, nHeight, pDcSrc->GetSafeHdc(), nXSrc, nYSrc, SRCCOPY);
        else
            ::StretchBlt(hdcImage, 0, 0, cxDest, cyDest, pDcSrc->GetSafeHdc(), nXSrc, nYSrc, nWidth, nHeight,
                         SRCCOPY);
        // Mask: white where the image has the transparent colour.
        ::SetBkColor(hdcImage, colorTransparent);
        ::BitBlt(hdcMask, 0, 0, cxDest, cyDest, hdcImage, 0, 0, SRCCOPY);
        // Transparent pixels of the image black.
        ::SetBkColor(hdcImage, RGB(0, 0, 0));
        ::SetTextColor(hdcImage, RGB(255, 255, 255));
        ::BitBlt(hdcImage, 0, 0, cxDest, cyDest, hdcMask, 0, 0, SRCAND);
        // Destination black under opaque image pixels, then the image in.
        const COLORREF clrBkOld = ::SetBkColor(hdcDest, RGB(255, 255, 255));
        // With these colours a white mask pixel is ANDed as 0xFFFFFF and keeps the destination,
        // while a black one clears it. The OR then adds the image, which is black exactly where
        // the destination was kept. The DC belongs to the caller, so both colours are put back
        // afterwards.
        const COLORREF clrTextOld = ::SetTextColor(hdcDest, RGB(0, 0, 0));
        ::BitBlt(hdcDest, nXDest, nYDest, cxDest, cyDest, hdcMask, 0, 0, SRCAND);
        ::BitBlt(hdcDest, nXDest, nYDest, cxDest, cyDest, hdcImage, 0, 0, SRCPAINT);
        ::SetBkColor(hdcDest, clrBkOld);
        ::SetTextColor(hdcDest, clrTextOld);
        ::SelectObject(hdcImage, hOldImage);
        ::SelectObject(hdcMask, hOldMask);
    }
    if (hbmpImage)
        ::DeleteObject(hbmpImage);
    if (hbmpMask)
        ::DeleteObject(hbmpMask);
    if (hdcImage)
        ::DeleteDC(hdcImage);
    if (hdcMask)
        ::DeleteDC(hdcMask);
}
