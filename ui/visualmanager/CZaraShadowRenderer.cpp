/*
 * Builds one soft shadow bitmap and draws it as a nine-grid around a rectangle. The second Create
 * makes the bitmap, writes its geometry into m_Params and adds it as the single image; Draw then
 * fills the corner squares and leaves the rest to DrawFrame, which picks the pieces by edge mask.
 * The stored depth, colour and percents describe the bitmap now held, so CopyTo passes them on
 * together with it.
 */
#include "CZaraShadowRenderer.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CZaraShadowRenderer, CZaraControlRenderer)

CZaraShadowRenderer::CZaraShadowRenderer() : m_nDepth(0), m_clrBase(0), m_nMinPercent(0), m_nMaxPercent(100)
{
    // By default the shadow falls to the right and below, so just one corner square passes the
    // mask test in Draw.
    SetEdgeMask(EdgeRight | EdgeBottom);
}

CZaraShadowRenderer::~CZaraShadowRenderer() = default;

BOOL CZaraShadowRenderer::Create(const CZaraControlRendererParams& /*params*/, BOOL /*bFlipvert*/)
{
    return FALSE;
}

BOOL CZaraShadowRenderer::Create(int nDepth, COLORREF clrBase, int nMinPercent, int nMaxPercent, BOOL bMirror,
                                 double dblSmooth, double dblDarkRatio)
{
    // IsValid() comes first so that parameters left by an attempt that failed cannot pass for a
    // usable image.
    if (IsValid() && nDepth == m_nDepth && clrBase == m_clrBase && nMinPercent == m_nMinPercent &&
        nMaxPercent == m_nMaxPercent)
        return TRUE;

    // The old image goes before the zero tests, so a refused request leaves nothing to draw.
    CleanUp();
    if (nDepth == 0 || nMaxPercent == 0)
        return FALSE;

    m_nDepth = nDepth;
    m_clrBase = clrBase;
    m_nMinPercent = nMinPercent;
    m_nMaxPercent = nMaxPercent;

    const COLORREF clrBuild = clrBase == (COLORREF)-1 ? g_globalData.m_clrBarFace : clrBase;
    HBITMAP hbmp = CZaraDrawManager::PrepareShadowBitmap(nDepth, clrBuild, nMinPercent, nMaxPercent, dblSmooth,
                                                         dblDarkRatio);
    if (hbmp == NULL)
        return FALSE;

    // The builder may make the image larger than the depth asks for (a
    // shallow shadow gets a wider fall-off): the pieces are cut around its
    // centre, else the middle of the fall-off would show as the outer rows.
    BITMAP bmp = {};
    if (::GetObject(hbmp, sizeof(bmp), &bmp) == 0 || bmp.bmWidth < 5) {
        ::DeleteObject(hbmp);
        return FALSE;
    }
    // For a width of 13 and a depth of 4, q is 6, r is 4 and o is 2: the piece is the 9 by 9
    // square from 2 to 11, with corners of 4 and one centre pixel. Holding r between 2 and q keeps
    // the square inside the bitmap.
    const int q = (bmp.bmWidth - 1) / 2;
    const int r = std::min(std::max(nDepth, 2), q);
    const int o = q - r;
    m_Params.ImageRect.SetRect(o, o, o + 2 * r + 1, o + 2 * r + 1);
    m_Params.Corners.SetRect(r, r, r, r);
    m_Params.Sides.SetRect(r, r, r, r);
    m_Params.Interior.SetRect(r, r, r + 1, r + 1);
    PrepareImages();
    // The image size is the whole bitmap, not the cut square, so that the bitmap counts as one
    // image; the return value tests for that.
    m_Bitmaps.SetImageSize(CSize(bmp.bmWidth, std::abs(bmp.bmHeight)));

    m_Bitmaps.AddImage(hbmp, TRUE);
    ::DeleteObject(hbmp);

    if (bMirror && CZaraToolBarImages::IsMirrorMode() && IsValid())
        Mirror();
    return m_Bitmaps.GetCount() == 1;
}

void CZaraShadowRenderer::Draw(CDC* pDC, CRect rect, UINT index, BYTE alpha)
{
    if (pDC == NULL || !IsValid())
        return;
    if (alpha >= 128) {
        const CRect& E = m_Params.Sides;
        const UINT nMask = GetEdgeMask();
        const BOOL bRtl = CZaraToolBarImages::IsMirrorMode();
        // With left at 0, a width of 100 and thicknesses of 4, the square spans 92 to 96, or 4 to
        // 8 in mirror mode.
        const int nRightLeft = bRtl ? rect.left + E.left : rect.right - 2 * E.right;
        const int nRightRight = bRtl ? rect.left + 2 * E.left : rect.right - E.right;
        const UINT nSquareIndex = GetImageCount() == 1 ? 0 : index;
        auto square = [&](UINT nBits, const CRect& rectSquare) {
            if ((nMask & nBits) == nBits)
                FillInterior(pDC, rectSquare, nSquareIndex, alpha);
        };
        square(EdgeLeft | EdgeTop, CRect(rect.left + E.left, rect.top + E.top, rect.left + E.left + E.right,
                                         rect.top + 2 * E.top));
        square(EdgeRight | EdgeTop, CRect(nRightLeft, rect.top + E.top, nRightRight, rect.top + 2 * E.top));
        square(EdgeLeft | EdgeBottom, CRect(rect.left + E.left, rect.bottom - 2 * E.bottom,
                                            rect.left + E.left + E.right, rect.bottom - E.bottom));
        square(EdgeRight | EdgeBottom,
               CRect(nRightLeft, rect.bottom - 2 * E.bottom, nRightRight, rect.bottom - E.bottom));
    }
    DrawFrame(pDC, rect, index, alpha);
}

void CZaraShadowRenderer::DrawFrame(CDC* pDC, CRect rect, UINT index, BYTE alpha)
{
    if (!CZaraToolBarImages::IsMirrorMode() || IsMirror()) {
        CZaraControlRenderer::DrawFrame(pDC, rect, index, alpha);
        return;
    }
    // The ordinary frame with left and right exchanged in the mask draws the
    // same pieces from the same (unmirrored) sources; its corners come in
    // the mirrored order, right before left.
    const UINT nMask = GetEdgeMask();
    // Right and bottom become left and bottom; with both sides set the mask stays the same.
    const UINT nSwapped = (nMask & ~(UINT)(EdgeLeft | EdgeRight)) | ((nMask & EdgeLeft) ? EdgeRight : 0) |
                          ((nMask & EdgeRight) ? EdgeLeft : 0);
    DrawFramePieces(pDC, rect, index, alpha, nSwapped, TRUE);
}

BOOL CZaraShadowRenderer::CopyTo(CZaraControlRenderer& dest)
{
    if (!CZaraControlRenderer::CopyTo(dest))
        return FALSE;
    // The base part has been copied by now, so a plain renderer keeps it although the answer is
    // FALSE.
    CZaraShadowRenderer* pShadow = DYNAMIC_DOWNCAST(CZaraShadowRenderer, &dest);
    if (pShadow == NULL)
        return FALSE;
    pShadow->m_nDepth = m_nDepth;
    pShadow->m_clrBase = m_clrBase;
    pShadow->m_nMinPercent = m_nMinPercent;
    pShadow->m_nMaxPercent = m_nMaxPercent;
    return TRUE;
}
