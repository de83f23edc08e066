// Transformations of whole image strips: DPI scaling and back, grey and
// pale copies, recolouring, lighter and darker images, mirroring, standard
// colour mapping, alpha premultiplication, 32-bit conversion, silhouettes.

#include "CZaraToolBarImages.h"

#include "CZaraDibScanlines.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraZoomKernel.h"
#include "ZaraBitmapBlit.h"
#include "ZaraColorMath.h"
#include "ZaraImageServices.h"
#include "ZaraPixelOps.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tbi_transform {

// Pairs one of the classic button greys with the system colour that takes its place. MapToSysColor
// reads the pair from left to right and MapFromSysColor from right to left.
struct StandardColor {
    COLORREF clr;
    int nSysColor;
};
// Both mapping functions walk this table from the top and stop at the first hit, so the order
// counts: when two of the system colours are equal, MapFromSysColor answers with the upper entry.
// Each entry must stay a pure grey, because MapToSysColor compares the colour without looking at
// its byte order.
const StandardColor kStandardColors[] = {
    {RGB(0, 0, 0), COLOR_BTNTEXT},
    {RGB(128, 128, 128), COLOR_BTNSHADOW},
    {RGB(192, 192, 192), COLOR_BTNFACE},
    {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
};

// Exchanges the red and blue bytes, which is the whole difference between a COLORREF (0x00BBGGRR)
// and an RGBQUAD read as a number (0x00RRGGBB). Applying it twice gives the colour back.
COLORREF SwapRB(COLORREF clr) { return RGB(GetBValue(clr), GetGValue(clr), GetRValue(clr)); }

// The value -1 stands for "no transparent colour"; the pixel routines called from here then get
// the button face colour as the one to treat as background.
COLORREF OrFace(COLORREF clr) { return clr == (COLORREF)-1 ? g_globalData.m_clrBtnFace : clr; }

// The DIB section behind a bitmap; FALSE for device-dependent bitmaps.
BOOL GetDib(HBITMAP hbmp, DIBSECTION& ds)
{
    memset(&ds, 0, sizeof(ds));
    // GetObject fills a whole DIBSECTION only for DIB sections; for a device-dependent bitmap it
    // returns the smaller size of a BITMAP, so the comparison of sizes is what tells the two
    // apart.
    return hbmp != nullptr && ::GetObject(hbmp, sizeof(ds), &ds) == sizeof(ds) && ds.dsBm.bmBits != nullptr;
}

// A memory DC with a bitmap selected into it, put back on destruction.
// A bitmap already selected into another DC cannot be selected: IsValid
// then answers FALSE and nothing may be drawn through the DC.
class SelectedBitmapDC {
public:
    // A failed CreateCompatibleDC and a failed SelectObject both leave m_hOld null, so the single
    // test in IsValid covers either case.
    explicit SelectedBitmapDC(HBITMAP hbmp) : m_hdc(::CreateCompatibleDC(nullptr)), m_hOld(nullptr)
    {
        if (m_hdc != nullptr && hbmp != nullptr)
            m_hOld = ::SelectObject(m_hdc, hbmp);
    }
    ~SelectedBitmapDC()
    {
        // The order matters: the old bitmap goes back first, so that the caller's bitmap is free
        // again before the DC is deleted. GDI does not delete a bitmap that is still selected into
        // a DC.
        if (m_hOld != nullptr)
            ::SelectObject(m_hdc, m_hOld);
        if (m_hdc != nullptr)
            ::DeleteDC(m_hdc);
    }
    // A copy would restore and delete the same DC a second time.
    SelectedBitmapDC(const SelectedBitmapDC&) = delete;
    SelectedBitmapDC& operator=(const SelectedBitmapDC&) = delete;

    BOOL IsValid() const { return m_hOld != nullptr; }
    HDC Get() const { return m_hdc; }

private:
    HDC m_hdc;
    HGDIOBJ m_hOld;
};

// Copies a bitmap into a new bottom-up 32-bit DIB section; NULL on failure.
HBITMAP CopyTo32(HBITMAP hbmp, DWORD** ppBits, int& cx, int& cy)
{
    // The caller owns the returned bitmap. cx and cy are set as soon as the source can be read,
    // even if the copy then fails, while ppBits is written only on success. Rows of 32-bit pixels
    // need no padding, so callers may walk the bits as one array of cx * cy values.
    BITMAP bm = {};
    if (!::GetObject(hbmp, sizeof(bm), &bm))
        return nullptr;
    cx = bm.bmWidth;
    cy = abs(bm.bmHeight);
    void* pv = nullptr;
    HBITMAP hbmpCopy = CZaraDrawManager::CreateBitmap32(CSize(cx, cy), &pv);
    if (hbmpCopy == nullptr || pv == nullptr || !zara::BlitBitmap(hbmpCopy, hbmp, cx, cy)) {
        if (hbmpCopy)
            ::DeleteObject(hbmpCopy);
        return nullptr;
    }
    *ppBits = static_cast<DWORD*>(pv);
    return hbmpCopy;
}

// A device-dependent copy changed pixel by pixel; NULL on failure.
template <typename F>
HBITMAP CopyPixelByPixel(HBITMAP hbmp, F change)
{
    // The functor gets the old colour and a reference for the new one, and returns whether the
    // pixel is to be changed. The source bitmap is only read; the caller owns the copy and decides
    // what becomes of the original.
    BITMAP bm = {};
    if (!::GetObject(hbmp, sizeof(bm), &bm))
        return nullptr;
    const int cx = bm.bmWidth, cy = abs(bm.bmHeight);
    HDC hdcScreen = ::GetDC(nullptr);
    // The copy is made compatible with the screen DC because a fresh memory DC holds a monochrome
    // bitmap, and a copy compatible with that would lose its colours.
    HBITMAP hbmpCopy = ::CreateCompatibleBitmap(hdcScreen, cx, cy);
    ::ReleaseDC(nullptr, hdcScreen);
    if (hbmpCopy == nullptr)
        return nullptr;
    if (!zara::BlitBitmap(hbmpCopy, hbmp, cx, cy)) {
        ::DeleteObject(hbmpCopy);
        return nullptr;
    }
    {
        // The inner block ends the selection before the handle is returned, so the caller gets a
        // bitmap that can be selected elsewhere or deleted at once.
        SelectedBitmapDC dst(hbmpCopy);
        if (!dst.IsValid()) {
            ::DeleteObject(hbmpCopy);
            return nullptr;
        }
        for (int y = 0; y < cy; y++)
            for (int x = 0; x < cx; x++) {
                const COLORREF clr = ::GetPixel(dst.Get(), x, y);
                COLORREF clrNew = clr;
                // A pixel whose colour stays the same is not written, which saves a slow GDI call
                // for each of them.
                if (change(clr, clrNew) && clrNew != clr)
                    ::SetPixel(dst.Get(), x, y, clrNew);
            }
    }
    return hbmpCopy;
}

// A recolouring expressed as differences between two colours in hue, saturation and lightness.
// Pixels near the source hue are moved by the same amounts, so shades keep their distance from
// each other instead of collapsing into one colour.
struct HlsShift {
    double dHueFrom, dHue, dSat, dLight;
    BOOL bKeepLightness;

    COLORREF Apply(COLORREF clr, BOOL& bChanged) const
    {
        double h, s, l;
        ColorToHls(clr, h, s, l);
        // Only the hue decides whether a pixel takes part. With a source hue of 0.60 and a shift
        // of -0.50, a pixel of hue 0.62 within the tolerance ends at 0.12; one outside it comes
        // back untouched with bChanged FALSE.
        bChanged = fabs(dHueFrom - h) < zara::GetHueTolerance();
        if (!bChanged)
            return clr;
        // Hue is a circle, so the sum goes through Frac, while saturation and lightness have ends
        // and are clamped to 0..1.
        const double hNew = CZaraDrawManager::Frac(h + dHue);
        const double sNew = std::min(1.0, std::max(0.0, s + dSat));
        const double lNew = bKeepLightness ? l : std::min(1.0, std::max(0.0, l + dLight));
        // Mind the argument order: HlsToColor takes lightness before saturation, whereas
        // ColorToHls delivers saturation before lightness.
        return HlsToColor(hNew, lNew, sNew);
    }
};

// Applies fn to each loaded SVG image; without an SVG renderer there is
// nothing to apply.
template <class Fn> void ForEachSvgImage(const CArray<CZaraSVGImage*, CZaraSVGImage*>& arSVG, Fn fn)
{
    const zara::SvgImageOps* pOps = zara::GetSvgImageOps();
    if (pOps == nullptr)
        return;
    // The array may hold null slots: UpdateSvgImages adds one to stand for a plain bitmap image.
    for (INT_PTR i = 0; i < arSVG.GetSize(); i++)
        if (arSVG[i])
            fn(*pOps, arSVG[i]);
}

}  // namespace tbi_transform

// Resamples every image of the strip on its own into a new 32-bit bitmap and swaps it in at the
// end, so a failure leaves the old strip, size and scale as they were. Strips below 24 bits are
// refused. The factor is relative to the present size, not to the original one.
BOOL CZaraToolBarImages::ScaleImages(double dblScale)
{
    if (m_hbmImageWell == nullptr || m_nBitsPerPixel < 24 || dblScale == 0.0)
        return FALSE;
    if (dblScale == 1.0)
        return TRUE;
    // Adding 0.5 rounds to the nearest pixel: 15 * 1.25 = 18.75 becomes 19. A factor too small to
    // change the size, such as 16 * 1.02 = 16.32, which stays 16, ends below with TRUE and without
    // touching m_dblScale.
    const CSize sizeNew((int)(m_sizeImage.cx * dblScale + 0.5), (int)(m_sizeImage.cy * dblScale + 0.5));
    if ((sizeNew.cx == m_sizeImage.cx && sizeNew.cy == m_sizeImage.cy) || sizeNew.cx <= 0 || sizeNew.cy <= 0 ||
        m_iCount == 0)
        return TRUE;

    BITMAP bm = {};
    if (!::GetObject(m_hbmImageWell, sizeof(bm), &bm))
        return FALSE;
    const int nHeight = abs(bm.bmHeight);
    const BOOL bTopDown = bm.bmHeight < 0;

    // The scale accumulates over calls: 1.25 followed by 2.0 gives 2.5. It is changed before the
    // bitmaps are made, so each failure exit below has to put the saved value back.
    const double dblScaleSaved = m_dblScale;
    m_dblScale *= dblScale;

    int nImages = m_iCount;
    // A single counted image in a taller bitmap means that the images lie one below the other:
    // 16x16 in a 16x48 bitmap gives three. The result keeps that layout, and m_iCount takes the
    // number found here.
    const BOOL bStacked = m_iCount == 1 && nHeight > m_sizeImage.cy;
    if (bStacked)
        nImages = nHeight / m_sizeImage.cy;

    // The source is brought to 32 bits first, with the transparent colour passed along, so that
    // the filter below can treat alpha as a fourth channel beside the colours.
    HBITMAP hbmpSrc = CZaraDrawManager::CreateBitmap32FromBitmap(m_hbmImageWell, m_clrTransparent);
    if (hbmpSrc == nullptr) {
        m_dblScale = dblScaleSaved;
        return FALSE;
    }
    const CSize sizeDst = bStacked ? CSize(sizeNew.cx, sizeNew.cy * nImages) : CSize(sizeNew.cx * nImages, sizeNew.cy);
    HBITMAP hbmpDst = CZaraDrawManager::CreateBitmap32(CSize(sizeDst.cx, bTopDown ? -sizeDst.cy : sizeDst.cy));
    if (hbmpDst == nullptr) {
        ::DeleteObject(hbmpSrc);
        m_dblScale = dblScaleSaved;
        return FALSE;
    }

    // When all images are SVG no pixels are resampled; only the new bitmap and the new size are
    // put in place.
    if (!IsAllSvg()) {
        const ZoomFilterType filter = dblScale > 1.0 ? ZoomFilterMitchell : ZoomFilterLanczos3;
        CZaraDibScanlines linesSrc, linesDst;
        if (!linesSrc.Attach(hbmpSrc) || !linesDst.Attach(hbmpDst)) {
            ::DeleteObject(hbmpSrc);
            ::DeleteObject(hbmpDst);
            m_dblScale = dblScaleSaved;
            return FALSE;
        }
        // One kernel per axis serves all images, since it covers a single image and its tap
        // indexes count from that image's edge. The offsets xSrc0 and ySrc0 added below move them
        // to the right place in the strip.
        CZaraZoomKernel kernelX, kernelY;
        kernelX.Create(m_sizeImage.cx, (UINT)sizeNew.cx, 0, m_sizeImage.cx, filter);
        kernelY.Create(m_sizeImage.cy, (UINT)sizeNew.cy, 0, m_sizeImage.cy, filter);
        const int nSrcRows = linesSrc.GetHeight();
        const int nSrcCols = linesSrc.GetWidth();
        for (int nImage = 0; nImage < nImages; nImage++) {
            const int xSrc0 = bStacked ? 0 : nImage * m_sizeImage.cx;
            const int ySrc0 = bStacked ? nImage * m_sizeImage.cy : 0;
            const int xDst0 = bStacked ? 0 : nImage * sizeNew.cx;
            const int yDst0 = bStacked ? nImage * sizeNew.cy : 0;
            for (int dy = 0; dy < sizeNew.cy; dy++) {
                const CZaraZoomKernel::Sample& sy = kernelY[(UINT)dy];
                LPBYTE pDst = linesDst.GetRow(yDst0 + dy) + (size_t)xDst0 * 4;
                for (int dx = 0; dx < sizeNew.cx; dx++, pDst += 4) {
                    const CZaraZoomKernel::Sample& sx = kernelX[(UINT)dx];
                    double acc[4] = {0, 0, 0, 0};
                    // The filter is separable: each source row is summed with the horizontal
                    // weights, then the row sums are added with the vertical ones. Taps outside
                    // the bitmap are skipped, which keeps the reads inside the source bits.
                    for (UINT ty = 0; ty < sy.nCount; ty++) {
                        const int nRow = ySrc0 + sy.pTaps[ty].nIndex;
                        if (nRow < 0 || nRow >= nSrcRows)
                            continue;
                        const LPBYTE pRow = linesSrc.GetRow(nRow);
                        double accRow[4] = {0, 0, 0, 0};
                        for (UINT tx = 0; tx < sx.nCount; tx++) {
                            const int nCol = xSrc0 + sx.pTaps[tx].nIndex;
                            if (nCol < 0 || nCol >= nSrcCols)
                                continue;
                            const LPBYTE p = pRow + (size_t)nCol * 4;
                            const double w = sx.pTaps[tx].dWeight;
                            for (int c = 0; c < 4; c++)
                                accRow[c] += p[c] * w;
                        }
                        const double w = sy.pTaps[ty].dWeight;
                        for (int c = 0; c < 4; c++)
                            acc[c] += accRow[c] * w;
                    }
                    // Both filters have negative lobes, so a sum can fall below 0 or rise above
                    // 255 near sharp edges; without the clamp the cast to BYTE would wrap around.
                    for (int c = 0; c < 4; c++)
                        pDst[c] = (BYTE)std::min(255.0, std::max(0.0, acc[c]));
                    // For the same reason a colour can end up above its alpha, which a
                    // premultiplied pixel must not have. This runs after the loop because it needs
                    // the finished alpha in pDst[3].
                    zara::ClampPremultipliedPixel(pDst, pDst[3]);
                }
            }
        }
    }

    ::DeleteObject(hbmpSrc);
    // Only the first scaling records the size, so after several scalings ResetScale still returns
    // to the unscaled one.
    if (m_sizeImageOriginal.cx == 0 && m_sizeImageOriginal.cy == 0)
        m_sizeImageOriginal = m_sizeImage;
    m_sizeImage = sizeNew;
    m_clrTransparentOriginal = m_clrTransparent;
    m_clrTransparent = (COLORREF)-1;
    ReplaceImageWell(hbmpDst);
    m_iCount = nImages;
    m_nBitsPerPixel = 32;
    // The state images were derived from the old strip and have its size, so they cannot be used
    // with the new one.
    FreeStateImages();
    return TRUE;
}

// Goes back to scale 1.0 by loading the images again from their file or resources, since scaling
// down and up again would lose detail. Grey and light grey looks are applied anew afterwards,
// because the reload brings the original colours back.
BOOL CZaraToolBarImages::ResetScale()
{
    if (m_bIsTemporary || IsAllSvg())
        return TRUE;
    // Images added by hand have no source to reload: the strip stays as it is,
    // scaled bitmap, size and depth together (resetting the size alone would
    // cut the scaled bitmap), and mirroring or lightening them again would
    // change them at every call.
    if (m_hbmImageWell != nullptr && !m_bUserImagesList && m_lstOrigResIds.IsEmpty())
        return TRUE;

    // Everything a failed reload puts back.
    const double dblScaleSaved = m_dblScale;
    // These values are saved before the block below resets them; the restore lambda writes them
    // back together, so size, depth and transparent colour keep matching the strip that stays in
    // place.
    const int nBitsSaved = m_nBitsPerPixel;
    const COLORREF clrTransparentSaved = m_clrTransparent;
    const COLORREF clrTransparentOriginalSaved = m_clrTransparentOriginal;
    const CSize sizeImageSaved = m_sizeImage, sizeOriginalSaved = m_sizeImageOriginal;
    const CSize sizeDestSaved = m_sizeImageDest;

    if (m_dblScale != 1.0) {
        m_dblScale = 1.0;
        m_nBitsPerPixel = 0;
        if (m_clrTransparentOriginal != (COLORREF)-1)
            m_clrTransparent = m_clrTransparentOriginal;
        m_sizeImage = m_sizeImageOriginal;
        m_sizeImageOriginal = CSize(0, 0);
        m_sizeImageDest = CSize(0, 0);
        m_rectLastDraw.SetRectEmpty();
        m_rectSubImage.SetRectEmpty();
    }
    auto restore = [&]() {
        m_dblScale = dblScaleSaved;
        m_nBitsPerPixel = nBitsSaved;
        m_clrTransparent = clrTransparentSaved;
        m_clrTransparentOriginal = clrTransparentOriginalSaved;
        m_sizeImage = sizeImageSaved;
        m_sizeImageOriginal = sizeOriginalSaved;
        m_sizeImageDest = sizeDestSaved;
    };

    if (m_hbmImageWell != nullptr) {
        if (m_bUserImagesList) {
            // LoadFromFile keeps the strip when the file does not load.
            if (!LoadFromFile(m_strUDLPath)) {
                restore();
                return FALSE;
            }
        } else if (!m_lstOrigResIds.IsEmpty()) {
            // The member is cleared so that AddImage starts a new strip, while the old bitmap is
            // held here until every resource has loaded. It is deleted only after success.
            HBITMAP hbmpOld = m_hbmImageWell;
            m_hbmImageWell = nullptr;
            m_nBitsPerPixel = 0;
            const BOOL bMap = !g_globalData.m_bIsBlackHighContrast && !g_globalData.m_bIsWhiteHighContrast;
            BOOL bOk = TRUE;
            // The two lists run in parallel: the n-th instance belongs to the n-th resource id. If
            // the instance list ends first, the remaining ids are loaded with a null instance.
            POSITION posInst = m_lstOrigResInstances.GetHeadPosition();
            for (POSITION pos = m_lstOrigResIds.GetHeadPosition(); pos != nullptr && bOk;) {
                const UINT uiResID = m_lstOrigResIds.GetNext(pos);
                const HINSTANCE hinstRes = posInst ? m_lstOrigResInstances.GetNext(posInst) : nullptr;
                HBITMAP hbmp = nullptr;
                BITMAP bmp = {};
                if (!LoadBitmapSource(MAKEINTRESOURCE(uiResID), hinstRes, hbmp, nullptr, bMap) ||
                    !::GetObject(hbmp, sizeof(bmp), &bmp)) {
                    if (hbmp)
                        ::DeleteObject(hbmp);
                    bOk = FALSE;
                    break;
                }
                // The strip has to be deepened before m_nBitsPerPixel is raised, as the test
                // compares the new image with the depth so far. A 32-bit image after 24-bit ones
                // takes this path; the first image never does.
                if (m_hbmImageWell != nullptr && bmp.bmBitsPixel > m_nBitsPerPixel)
                    UpgradeColorDepth(hbmp);
                m_nBitsPerPixel = std::max(m_nBitsPerPixel, (int)bmp.bmBitsPixel);
                // Images with an alpha channel are premultiplied and not colour mapped. Of the
                // others, those above 8 bits are mapped when m_bMapTo3DColors asks for it, and all
                // of them in black high contrast.
                if (bmp.bmBitsPixel >= 32)
                    PreMultiply(hbmp);
                else if ((bmp.bmBitsPixel > 8 && m_bMapTo3DColors) || g_globalData.m_bIsBlackHighContrast)
                    MapBmpTo3dColors(hbmp, FALSE);
                // A replacing load kept its images as loaded, but AddImage
                // mirrors them: turned first, they come out as they were.
                if (s_bMirror && m_bFirstResAsLoaded && m_hbmImageWell == nullptr)
                    MirrorBitmap(hbmp, m_sizeImage.cx);
                if (AddImage(hbmp, FALSE) < 0)
                    bOk = FALSE;
                ::DeleteObject(hbmp);
            }
            if (!bOk) {
                // A damaged resource: the strip stays as it was.
                if (m_hbmImageWell)
                    ::DeleteObject(m_hbmImageWell);
                // AddImage may already have counted some new images, so the count is worked out
                // again once the old strip is back.
                m_hbmImageWell = hbmpOld;
                restore();
                UpdateCount();
                return FALSE;
            }
            ::DeleteObject(hbmpOld);
            if (m_bIsGray)
                GrayImages(m_dblGrayLuminanceRatio, TRUE);
        }
    }

    // The reloads mirror as the first loads did (AddImage alone mirrors):
    // mirroring the whole strip again here would turn the added images back.
    UpdateCount();
    FreeStateImages();
    if (m_bIsLightGray)
        MakeLightGray(m_nLightGrayPercentage);
    m_clrImageShadow = g_globalData.m_clrBtnShadow;
    return TRUE;
}

// Turns the SVG images and the strip grey in place. With bRemember set, ResetScale repeats the
// step with the stored ratio after a reload; without it, the next reload brings the colours back.
void CZaraToolBarImages::GrayImages(double dblLightness, BOOL bRemember)
{
    tbi_transform::ForEachSvgImage(m_arSVG, [&](const zara::SvgImageOps& ops, CZaraSVGImage* pSvg) {
        ops.pfnMakeGray(pSvg, dblLightness);
    });
    if (m_hbmImageWell)
        GrayBitmapEx(m_hbmImageWell, m_clrTransparent, dblLightness);
    FreeStateImages();
    m_bIsGray = bRemember;
    m_dblGrayLuminanceRatio = dblLightness;
}

BOOL CZaraToolBarImages::GrayBitmapEx(HBITMAP& hbmp, COLORREF clrTransparent, double dblLightness)
{
    return zara::GrayBitmap(hbmp, tbi_transform::OrFace(clrTransparent), FALSE, dblLightness);
}

BOOL CZaraToolBarImages::MakeLightGray(int nPercentage)
{
    // The wish is stored before the tests below, so it is remembered even when there is no strip
    // yet or the display cannot show it, and ResetScale can apply it later.
    m_bIsLightGray = TRUE;
    m_nLightGrayPercentage = nPercentage;
    if (m_hbmImageWell == nullptr || g_globalData.m_nBitsPerPixel <= 8 || !g_globalData.m_bIsWin2000OrLater)
        return TRUE;
    DWORD* pBits = nullptr;
    int cx = 0, cy = 0;
    HBITMAP hbmp = tbi_transform::CopyTo32(m_hbmImageWell, &pBits, cx, cy);
    if (hbmp == nullptr)
        return FALSE;
    // Zero or a negative value selects 130 percent.
    const int nPercent = nPercentage <= 0 ? 130 : nPercentage;
    if (m_nBitsPerPixel == 32 && s_pfAlphaBlend != nullptr) {
        const double dFactor = nPercent / 100.0;
        for (int i = 0; i < cx * cy; i++) {
            const DWORD px = pBits[i];
            const BYTE a = (BYTE)(px >> 24);
            double h, s, l;
            ColorToHls(RGB((BYTE)(px >> 16), (BYTE)(px >> 8), (BYTE)px), h, s, l);
            // A saturation of 0 removes the colour but keeps the pixel's lightness; the factor
            // then scales the three equal channels alike, so the result remains grey.
            const COLORREF clr =
                CZaraDrawManager::AdjustColorChannels(HlsToColor(h, l, 0.0), dFactor, dFactor, dFactor);
            const DWORD r = GetRValue(clr) * a / 255, g = GetGValue(clr) * a / 255, b = GetBValue(clr) * a / 255;
            pBits[i] = ((DWORD)a << 24) | (r << 16) | (g << 8) | b;
        }
    } else {
        tbi_transform::SelectedBitmapDC dc(hbmp);
        if (!dc.IsValid()) {
            ::DeleteObject(hbmp);
            return FALSE;
        }
        // The draw manager is declared after the DC holder and so goes first at the end of the
        // block. The bitmap is then deselected before ReplaceImageWell receives it.
        CZaraDrawManager dm(*CDC::FromHandle(dc.Get()));
        dm.GrayRect(CRect(0, 0, cx, cy), nPercent, tbi_transform::OrFace(m_clrTransparent), (COLORREF)-1);
    }
    ReplaceImageWell(hbmp);
    return TRUE;
}

void CZaraToolBarImages::AdjustColors(COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness)
{
    tbi_transform::ForEachSvgImage(m_arSVG, [&](const zara::SvgImageOps& ops, CZaraSVGImage* pSvg) {
        ops.pfnAdjustColors(pSvg, clrFrom, clrTo, bKeepLightness);
    });
    if (m_hbmImageWell == nullptr)
        return;

    double hf, sf, lf, ht, st, lt;
    ColorToHls(clrFrom, hf, sf, lf);
    ColorToHls(clrTo, ht, st, lt);
    // The shift holds target minus source for each component. Lightness is kept only when the
    // caller asks for it and the target hue is above 0.5; otherwise it moves with the rest.
    const tbi_transform::HlsShift shift = {hf, ht - hf, st - sf, lt - lf, bKeepLightness && ht > 0.5};
    const COLORREF clrTransparent = tbi_transform::OrFace(m_clrTransparent);

    // From 24 bits up the pixels are changed directly in the strip's own bits. Shallower strips,
    // and those whose bits cannot be attached, go through the GDI copy further down.
    CZaraDibScanlines lines;
    if (m_nBitsPerPixel >= 24 && lines.Attach(m_hbmImageWell) &&
        (lines.GetBytesPerPixel() == 3 || lines.GetBytesPerPixel() == 4)) {
        const int nBpp = lines.GetBytesPerPixel();
        for (int y = 0; y < lines.GetHeight(); y++) {
            LPBYTE p = lines.GetRow(y);
            for (int x = 0; x < lines.GetWidth(); x++, p += nBpp) {
                BOOL bChanged = FALSE;
                if (nBpp == 3) {
                    const COLORREF clr = RGB(p[2], p[1], p[0]);
                    if (clr == clrTransparent)
                        continue;
                    const COLORREF clrNew = shift.Apply(clr, bChanged);
                    p[0] = GetBValue(clrNew);
                    p[1] = GetGValue(clrNew);
                    p[2] = GetRValue(clrNew);
                } else {
                    const BYTE a = p[3];
                    if (a == 0)
                        continue;
                    // The stored colours are premultiplied, so they are divided by alpha before
                    // the hue is judged and multiplied again afterwards. This needs colours no
                    // greater than alpha, or the cast to BYTE would wrap.
                    const COLORREF clr = RGB((BYTE)(p[2] * 255 / a), (BYTE)(p[1] * 255 / a), (BYTE)(p[0] * 255 / a));
                    const COLORREF clrNew = shift.Apply(clr, bChanged);
                    // Unchanged pixels must not be written back, because the round trip loses a
                    // little: 64 at alpha 128 becomes 64 * 255 / 128 = 127, and 127 * 128 / 255
                    // gives 63.
                    if (!bChanged)
                        continue;
                    p[0] = (BYTE)(GetBValue(clrNew) * a / 255);
                    p[1] = (BYTE)(GetGValue(clrNew) * a / 255);
                    p[2] = (BYTE)(GetRValue(clrNew) * a / 255);
                }
            }
        }
        return;
    }

    HBITMAP hbmp = tbi_transform::CopyPixelByPixel(m_hbmImageWell, [&](COLORREF clr, COLORREF& clrNew) {
        if (clr == clrTransparent)
            return false;
        BOOL bChanged = FALSE;
        clrNew = shift.Apply(clr, bChanged);
        return bChanged != FALSE;
    });
    // If the copy fails, the strip keeps its old colours, although the SVG images have been
    // adjusted by then.
    if (hbmp == nullptr)
        return;
    ReplaceImageWell(hbmp);
    FreeStateImages();
}

void CZaraToolBarImages::MakeLighter(double dblRatio)
{
    tbi_transform::ForEachSvgImage(m_arSVG, [&](const zara::SvgImageOps& ops, CZaraSVGImage* pSvg) {
        ops.pfnMakeLighter(pSvg, dblRatio);
    });
    // The bitmap routine takes a factor, not an increase: a ratio of 0.25 is handed over as 1.25.
    // MakeDarker passes its ratio as it is, so there 0.75 arrives as 0.75.
    if (m_hbmImageWell)
        zara::LightenDarkenBitmap(m_hbmImageWell, tbi_transform::OrFace(m_clrTransparent), dblRatio + 1.0);
    FreeStateImages();
}

void CZaraToolBarImages::MakeDarker(double dblRatio)
{
    tbi_transform::ForEachSvgImage(m_arSVG, [&](const zara::SvgImageOps& ops, CZaraSVGImage* pSvg) {
        ops.pfnMakeDarker(pSvg, dblRatio);
    });
    if (m_hbmImageWell)
        zara::LightenDarkenBitmap(m_hbmImageWell, tbi_transform::OrFace(m_clrTransparent), dblRatio);
    FreeStateImages();
}

// Flips each image within its own cell, so the images keep their order and indexes. Columns beyond
// the last full cell stay as they are: a width of 50 with 16-pixel images gives three cells and
// leaves two columns alone.
BOOL CZaraToolBarImages::MirrorBitmap(HBITMAP& hbmp, int cxImage)
{
    if (hbmp == nullptr || cxImage <= 0)
        return TRUE;
    BITMAP bm = {};
    if (!::GetObject(hbmp, sizeof(bm), &bm))
        return FALSE;
    const int nImages = bm.bmWidth / cxImage;
    const int cy = abs(bm.bmHeight);
    // 32-bit pixels are swapped in memory because GetPixel and SetPixel do not carry alpha. That
    // requires a DIB section; a 32-bit device-dependent bitmap is refused. Every row gets the same
    // treatment, so it makes no difference whether the bitmap is stored top-down or bottom-up.
    if (bm.bmBitsPixel == 32) {
        DIBSECTION ds;
        if (!tbi_transform::GetDib(hbmp, ds))
            return FALSE;
        for (int y = 0; y < cy; y++) {
            DWORD* pRow = reinterpret_cast<DWORD*>(static_cast<BYTE*>(ds.dsBm.bmBits) + (size_t)y * ds.dsBm.bmWidthBytes);
            for (int i = 0; i < nImages; i++) {
                DWORD* p = pRow + i * cxImage;
                // Half the width is enough, since each step swaps two pixels. With an odd width
                // the middle one stays: for 5 pixels, 0 and 4 then 1 and 3 change places.
                for (int k = 0; k < cxImage / 2; k++)
                    std::swap(p[k], p[cxImage - 1 - k]);
            }
        }
        return TRUE;
    }
    HDC hdc = ::CreateCompatibleDC(nullptr);
    if (hdc == nullptr)
        return FALSE;
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    if (hOld == nullptr) {
        ::DeleteDC(hdc);
        return FALSE;
    }
    for (int y = 0; y < cy; y++)
        for (int i = 0; i < nImages; i++)
            for (int k = 0; k < cxImage / 2; k++) {
                const int x1 = i * cxImage + k, x2 = i * cxImage + cxImage - 1 - k;
                const COLORREF c1 = ::GetPixel(hdc, x1, y), c2 = ::GetPixel(hdc, x2, y);
                ::SetPixel(hdc, x1, y, c2);
                ::SetPixel(hdc, x2, y, c1);
            }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return TRUE;
}

BOOL CZaraToolBarImages::MirrorAll()
{
    tbi_transform::ForEachSvgImage(m_arSVG, [&](const zara::SvgImageOps& ops, CZaraSVGImage* pSvg) {
        ops.pfnMirror(pSvg);
    });
    if (!MirrorBitmap(m_hbmImageWell, m_sizeImage.cx))
        return FALSE;
    // The strip decides the result; the light and shadow bitmaps are turned along with it so that
    // they still fit. Either may be null, which MirrorBitmap accepts as nothing to do.
    MirrorBitmap(m_hbmImageLight, m_sizeImage.cx);
    MirrorBitmap(m_hbmImageShadow, m_sizeImage.cx);
    return TRUE;
}

// Turns each band of cyImage rows upside down in place, so stacked images keep their order. Rows
// below the last full band are left alone: 50 rows with a band height of 16 leave the last two as
// they were.
BOOL CZaraToolBarImages::MirrorBitmapVert(HBITMAP& hbmp, int cyImage)
{
    if (hbmp == nullptr)
        return TRUE;
    BITMAP bm = {};
    if (!::GetObject(hbmp, sizeof(bm), &bm) || cyImage <= 0)
        return FALSE;
    const int cx = bm.bmWidth, cy = abs(bm.bmHeight);
    // Below 16 bits a pixel may share its byte with others, so the swap goes through GDI pixel by
    // pixel. Deeper bitmaps have whole rows exchanged in memory and must be DIB sections.
    if (bm.bmBitsPixel < 16) {
        HDC hdc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = hdc ? ::SelectObject(hdc, hbmp) : nullptr;
        if (hOld == nullptr) {
            if (hdc)
                ::DeleteDC(hdc);
            return FALSE;
        }
        for (int band = 0; band + cyImage <= cy; band += cyImage)
            for (int j = 0; j < cyImage / 2; j++)
                for (int x = 0; x < cx; x++) {
                    const int y1 = band + j, y2 = band + cyImage - 1 - j;
                    const COLORREF c1 = ::GetPixel(hdc, x, y1), c2 = ::GetPixel(hdc, x, y2);
                    ::SetPixel(hdc, x, y1, c2);
                    ::SetPixel(hdc, x, y2, c1);
                }
        ::SelectObject(hdc, hOld);
        ::DeleteDC(hdc);
        return TRUE;
    }
    DIBSECTION ds;
    if (!tbi_transform::GetDib(hbmp, ds))
        return FALSE;
    // DIB rows are padded to a multiple of four bytes: 17 pixels of 24 bits take 51 bytes, giving
    // a stride of 52.
    const size_t nStride = ((size_t)bm.bmBitsPixel * cx / 8 + 3) & ~(size_t)3;
    const BOOL bBottomUp = ds.dsBmih.biHeight > 0;
    BYTE* pBits = static_cast<BYTE*>(ds.dsBm.bmBits);
    // Translates a row counted from the top into its address. In a bottom-up bitmap of 48 rows,
    // row 0 lies last in memory, at index 47; without this the bands would be counted from the
    // wrong end when the height is not a multiple of cyImage.
    auto rowAt = [&](int yTop) { return pBits + (size_t)(bBottomUp ? cy - 1 - yTop : yTop) * nStride; };
    for (int band = 0; band + cyImage <= cy; band += cyImage)
        for (int j = 0; j < cyImage / 2; j++)
            std::swap_ranges(rowAt(band + j), rowAt(band + j) + nStride, rowAt(band + cyImage - 1 - j));
    return TRUE;
}

BOOL CZaraToolBarImages::MirrorVert()
{
    if (!MirrorBitmapVert(m_hbmImageWell, m_sizeImage.cy))
        return FALSE;
    MirrorBitmapVert(m_hbmImageLight, m_sizeImage.cy);
    MirrorBitmapVert(m_hbmImageShadow, m_sizeImage.cy);
    return TRUE;
}

// A colour outside the table comes back unchanged. The flag affects only the result, which is
// turned into RGBQUAD order on request.
COLORREF CZaraToolBarImages::MapToSysColor(COLORREF color, BOOL bUseRGBQUAD)
{
    for (const auto& entry : tbi_transform::kStandardColors) {
        // The standard colours are greys, the same in either byte order.
        if (color == entry.clr) {
            const COLORREF clrSys = g_globalData.GetColor(entry.nSysColor);
            return bUseRGBQUAD ? tbi_transform::SwapRB(clrSys) : clrSys;
        }
    }
    return color;
}

COLORREF CZaraToolBarImages::MapFromSysColor(COLORREF color, BOOL bUseRGBQUAD)
{
    for (const auto& entry : tbi_transform::kStandardColors) {
        // The system colour is brought into the caller's byte order before the comparison, since a
        // system colour, unlike the table's greys, can have differing red and blue.
        COLORREF clrSys = g_globalData.GetColor(entry.nSysColor);
        if (bUseRGBQUAD)
            clrSys = tbi_transform::SwapRB(clrSys);
        if (color == clrSys)
            return bUseRGBQUAD ? tbi_transform::SwapRB(entry.clr) : entry.clr;
    }
    return color;
}

COLORREF CZaraToolBarImages::MapToBarFaceColor(COLORREF color)
{
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    // Only near-greys are mapped: the channels may differ by at most 10 from each other, so real
    // colours in an image survive.
    if (abs(r - b) > 10 || abs(r - g) > 10 || abs(b - g) > 10)
        return color;
    // 192, the classic button face grey, is the neutral point and gives the bar face colour itself
    // with a factor of 1.0. A pixel of 128 gives (128 - 192) / 255 + 1 = 0.75, and white about
    // 1.25, so shadows and highlights keep their relation to the face.
    return CZaraDrawManager::AdjustColorChannels(g_globalData.m_clrBarFace, (r - 192) / 255.0 + 1.0,
                                                 (g - 192) / 255.0 + 1.0, (b - 192) / 255.0 + 1.0);
}

BOOL CZaraToolBarImages::MapBmpTo3dColors(HBITMAP& hBmp, BOOL bRGBQuadOrder, COLORREF clrSrc, COLORREF clrDest)
{
    return MapBitmapTo3dColors(hBmp, bRGBQuadOrder, clrSrc, clrDest, TRUE);
}

BOOL CZaraToolBarImages::MapBitmapTo3dColors(HBITMAP& hBmp, BOOL bRGBQuadOrder, COLORREF clrSrc, COLORREF clrDest,
                                             BOOL bFreeOld)
{
    // A source colour without a destination is refused, since there would be nothing to write.
    // With clrSrc at -1 the standard mapping applies to the whole bitmap.
    if (hBmp == nullptr || (clrSrc != (COLORREF)-1 && clrDest == (COLORREF)-1))
        return FALSE;
    BITMAP bm = {};
    if (!::GetObject(hBmp, sizeof(bm), &bm))
        return FALSE;
    // Pixels are read and written as COLORREFs, so the caller's colours are
    // compared and written as given whatever the byte-order flag says.
    (void)bRGBQuadOrder;
    auto mapped = [&](COLORREF clr, BOOL b24) {
        if (s_bMapStandardColors || !b24)
            return MapToSysColor(clr, FALSE);
        return MapToBarFaceColor(clr);
    };

    DIBSECTION ds;
    // A 24-bit DIB section is changed in place and hBmp keeps its handle. Anything else is
    // replaced by a new bitmap, so callers must use the handle they get back and not a copy taken
    // earlier.
    if (bm.bmBitsPixel == 24 && tbi_transform::GetDib(hBmp, ds)) {
        CZaraDibScanlines lines;
        if (!lines.Attach(hBmp))
            return FALSE;
        for (int y = 0; y < lines.GetHeight(); y++) {
            LPBYTE p = lines.GetRow(y);
            for (int x = 0; x < lines.GetWidth(); x++, p += 3) {
                const COLORREF clr = RGB(p[2], p[1], p[0]);
                const COLORREF clrNew = (clrSrc != (COLORREF)-1 && clr == clrSrc) ? clrDest : mapped(clr, TRUE);
                p[0] = GetBValue(clrNew);
                p[1] = GetGValue(clrNew);
                p[2] = GetRValue(clrNew);
            }
        }
        return TRUE;
    }

    HBITMAP hbmpNew = tbi_transform::CopyPixelByPixel(hBmp, [&](COLORREF clr, COLORREF& clrNew) {
        if (clrSrc == (COLORREF)-1) {
            clrNew = (bm.bmBitsPixel == 24 && !s_bMapStandardColors) ? MapToBarFaceColor(clr) : MapToSysColor(clr, FALSE);
            return true;
        }
        if (clr != clrSrc)
            return false;
        clrNew = clrDest;
        return true;
    });
    if (hbmpNew == nullptr)
        return FALSE;
    // With bFreeOld FALSE the old bitmap stays alive and remains the caller's to release.
    if (bFreeOld)
        ::DeleteObject(hBmp);
    hBmp = hbmpNew;
    return TRUE;
}

BOOL CZaraToolBarImages::MapTo3dColors(BOOL bRGBQuadOrder, COLORREF clrSrc, COLORREF clrDest)
{
    if (IsAllSvg())
        return TRUE;
    HBITMAP hbmp = m_hbmImageWell;
    // The work is done on a local handle and the old bitmap is not freed, because m_hbmImageWell
    // still refers to it until ReplaceImageWell makes the change.
    if (!MapBitmapTo3dColors(hbmp, bRGBQuadOrder, clrSrc, clrDest, FALSE))
        return FALSE;
    ReplaceImageWell(hbmp);
    return TRUE;
}

BOOL CZaraToolBarImages::PreMultiplyAlpha(HBITMAP hbmp, BOOL bAutoCheckPremlt)
{
    DIBSECTION ds;
    if (!tbi_transform::GetDib(hbmp, ds) || ds.dsBm.bmBitsPixel != 32)
        return FALSE;
    const int cx = ds.dsBm.bmWidth, cy = abs(ds.dsBm.bmHeight);
    BYTE* pBits = static_cast<BYTE*>(ds.dsBm.bmBits);
    const size_t nPixels = (size_t)cx * cy;
    // The check takes the bitmap as premultiplied when no colour in it exceeds its alpha; a single
    // pixel that does is enough to start the conversion. Without the check every call multiplies
    // again, so a second one would darken translucent pixels further.
    if (bAutoCheckPremlt) {
        BOOL bPremultiplied = TRUE;
        for (size_t i = 0; i < nPixels && bPremultiplied; i++) {
            const BYTE* p = pBits + i * 4;
            bPremultiplied = p[3] >= p[0] && p[3] >= p[1] && p[3] >= p[2];
        }
        if (bPremultiplied)
            return TRUE;
    }
    for (size_t i = 0; i < nPixels; i++) {
        BYTE* p = pBits + i * 4;
        const int a = p[3];
        // Computes colour * alpha / 255 rounded to the nearest integer without floating point. For
        // colour 3 at alpha 128 it gives (768 + 255) / 510 = 2, where plain division would cut 1.5
        // down to 1.
        for (int c = 0; c < 3; c++)
            p[c] = (BYTE)std::min(a, (p[c] * a * 2 + 255) / 510);
    }
    return TRUE;
}

BOOL CZaraToolBarImages::DemultiplyAlpha(HBITMAP hbmp)
{
    DIBSECTION ds;
    if (!tbi_transform::GetDib(hbmp, ds) || ds.dsBm.bmBitsPixel != 32)
        return FALSE;
    const size_t nPixels = (size_t)ds.dsBm.bmWidth * abs(ds.dsBm.bmHeight);
    BYTE* pBits = static_cast<BYTE*>(ds.dsBm.bmBits);
    for (size_t i = 0; i < nPixels; i++) {
        BYTE* p = pBits + i * 4;
        const int a = p[3];
        // At alpha 0 the colour is gone and the division impossible; at 255 the value is already
        // the plain one.
        if (a == 0 || a == 255)
            continue;
        // The rounded inverse of PreMultiplyAlpha, exact only within the limits of 8 bits: 200 at
        // alpha 128 was stored as 100 and returns as (51000 + 128) / 256 = 199. The cap at 255
        // covers colours that exceed their alpha.
        for (int c = 0; c < 3; c++)
            p[c] = (BYTE)std::min(255, (p[c] * 255 * 2 + a) / (2 * a));
    }
    return TRUE;
}

BOOL CZaraToolBarImages::ConvertTo32Bit(COLORREF clrTransparent)
{
    if (m_hbmImageWell == nullptr)
        return FALSE;
    // A strip already at 32 bits is left alone, and a transparent colour passed in is then not
    // applied.
    if (m_nBitsPerPixel == 32)
        return TRUE;
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32FromBitmap(
        m_hbmImageWell, clrTransparent == (COLORREF)-1 ? m_clrTransparent : clrTransparent);
    if (hbmp == nullptr)
        return FALSE;
    ReplaceImageWell(hbmp);
    // From here on alpha carries the transparency, so no colour is treated as transparent any
    // more.
    m_clrTransparent = (COLORREF)-1;
    m_nBitsPerPixel = 32;
    FreeStateImages();
    return TRUE;
}

BOOL CZaraToolBarImages::ConvertToWhiteSilhouette()
{
    // Strips below 32 bits and displays of 8 bits or less count as success with nothing changed.
    if (g_globalData.m_nBitsPerPixel <= 8 || !g_globalData.m_bIsWin2000OrLater || m_nBitsPerPixel < 32 ||
        m_hbmImageWell == nullptr)
        return TRUE;
    DWORD* pBits = nullptr;
    int cx = 0, cy = 0;
    HBITMAP hbmp = tbi_transform::CopyTo32(m_hbmImageWell, &pBits, cx, cy);
    if (hbmp == nullptr)
        return FALSE;
    if (s_pfAlphaBlend != nullptr) {
        for (int i = 0; i < cx * cy; i++) {
            const DWORD px = pBits[i];
            const BYTE a = (BYTE)(px >> 24);
            double h, s, l;
            ColorToHls(RGB((BYTE)(px >> 16), (BYTE)(px >> 8), (BYTE)px), h, s, l);
            // Light pixels, from 0.87 upwards, vanish; the rest become white in premultiplied
            // form, with each channel equal to alpha. Opaque black turns into 0xFFFFFFFF, black at
            // alpha 128 into 0x80808080, and opaque white into 0.
            pBits[i] = l >= 0.87 ? 0 : ((DWORD)a << 24) | ((DWORD)a << 16) | ((DWORD)a << 8) | a;
        }
    }
    ReplaceImageWell(hbmp);
    return TRUE;
}

HICON CZaraToolBarImages::CreateWhiteIcon(HICON hIcon)
{
    CZaraToolBarImages images;
    images.m_sizeImage = DpiScaleSize(CSize(16, 16));
    if (images.AddIcon(hIcon, TRUE) < 0)
        return nullptr;
    // The result is not checked: if the silhouette cannot be made, the icon is extracted from the
    // images as they were added.
    images.ConvertToWhiteSilhouette();
    return images.ExtractIcon(0);
}

// Starts with the full rectangle and cuts out each pixel that equals the transparent colour
// exactly. The caller owns the region. A bitmap made up of that colour alone yields an empty
// region, not NULL.
HRGN CZaraToolBarImages::CreateRegionFromImage(HBITMAP hbmp, COLORREF clrTransparent)
{
    BITMAP bm = {};
    if (hbmp == nullptr || !::GetObject(hbmp, sizeof(bm), &bm))
        return nullptr;
    const int cx = bm.bmWidth, cy = abs(bm.bmHeight);
    // Without the bitmap in a DC every pixel would read as CLR_INVALID.
    tbi_transform::SelectedBitmapDC dc(hbmp);
    if (!dc.IsValid())
        return nullptr;
    HRGN hrgn = ::CreateRectRgn(0, 0, cx, cy);
    // One helper region is moved from pixel to pixel, which avoids creating and deleting a GDI
    // object for each.
    HRGN hrgnPixel = ::CreateRectRgn(0, 0, 0, 0);
    if (hrgn == nullptr || hrgnPixel == nullptr) {
        if (hrgn)
            ::DeleteObject(hrgn);
        if (hrgnPixel)
            ::DeleteObject(hrgnPixel);
        return nullptr;
    }
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            if (::GetPixel(dc.Get(), x, y) == clrTransparent) {
                ::SetRectRgn(hrgnPixel, x, y, x + 1, y + 1);
                ::CombineRgn(hrgn, hrgn, hrgnPixel, RGN_DIFF);
            }
    ::DeleteObject(hrgnPixel);
    return hrgn;
}

// Brings the strip in line with its SVG content. A lone SVG image gets a bitmap of its own size;
// in the other case the whole bitmap is taken as one plain image and the SVG list is emptied.
void CZaraToolBarImages::UpdateSvgImages(BOOL bMakeStateImages)
{
    const zara::SvgImageOps* pOps = zara::GetSvgImageOps();
    if (m_nSVGCount == 1 && m_arSVG.GetSize() == 1 && m_arSVG[0] != nullptr && pOps != nullptr) {
        m_iCount = 1;
        const CSize sizeSvg = pOps->pfnGetSize(m_arSVG[0]);
        if (sizeSvg.cx > 0 && sizeSvg.cy > 0 && (sizeSvg.cx != m_sizeImage.cx || sizeSvg.cy != m_sizeImage.cy)) {
            HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(sizeSvg);
            if (hbmp) {
                // Size and bitmap change together, and only once the new bitmap exists, so
                // m_sizeImage does not run ahead of the strip when the creation fails.
                m_sizeImage = sizeSvg;
                ReplaceImageWell(hbmp);
            }
        }
        return;
    }
    BITMAP bm = {};
    if (m_hbmImageWell == nullptr || !::GetObject(m_hbmImageWell, sizeof(bm), &bm))
        return;
    const BOOL bHadOneSvg = m_nSVGCount == 1;
    m_sizeImage = CSize(bm.bmWidth, abs(bm.bmHeight));
    m_iCount = 1;
    if (!bHadOneSvg && bMakeStateImages) {
        CreateStateImage(0);
        CreateStateImage(1);
        if (m_hbmImageDisabled) {
            ::DeleteObject(m_hbmImageDisabled);
            m_hbmImageDisabled = nullptr;
        }
    }
    RemoveSvgImages();
    // The null slot keeps the SVG array as long as m_iCount, which is 1 here.
    m_arSVG.Add(nullptr);
}

// Returns an independent copy that the caller must delete, or NULL on failure. Before Vista
// CopyImage does the whole job; later systems take the explicit route of creating a bitmap and
// blitting into it.
HBITMAP CZaraToolBarImages::CopyBitmap(HBITMAP hbmp)
{
    if (hbmp == nullptr)
        return nullptr;
    if (!g_globalData.m_bIsVistaOrLater)
        return (HBITMAP)::CopyImage(hbmp, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    BITMAP bm = {};
    if (!::GetObject(hbmp, sizeof(bm), &bm))
        return nullptr;
    DIBSECTION ds;
    HBITMAP hbmpCopy = nullptr;
    // Only depths from 24 bits up are rebuilt as DIB sections here: they need no colour table, so
    // a plain BITMAPINFO describes them fully. Other bitmaps become screen-compatible ones and may
    // change their depth.
    if (bm.bmBitsPixel >= 24 && tbi_transform::GetDib(hbmp, ds)) {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = bm.bmWidth;
        // Taken with its sign from the source header, so that the copy has the same row order as
        // the header states.
        bmi.bmiHeader.biHeight = ds.dsBmih.biHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = bm.bmBitsPixel;
        void* pv = nullptr;
        hbmpCopy = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
    } else {
        HDC hdcScreen = ::GetDC(nullptr);
        hbmpCopy = ::CreateCompatibleBitmap(hdcScreen, bm.bmWidth, abs(bm.bmHeight));
        ::ReleaseDC(nullptr, hdcScreen);
    }
    if (hbmpCopy == nullptr)
        return nullptr;
    if (!zara::BlitBitmap(hbmpCopy, hbmp, bm.bmWidth, abs(bm.bmHeight))) {
        ::DeleteObject(hbmpCopy);
        return nullptr;
    }
    return hbmpCopy;
}
