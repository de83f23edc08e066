/*
 * Loads a strip of state images and draws them piece by piece. Create fills m_Bitmaps, then
 * completes the rectangles in m_Params; the drawing methods read both. Draw goes through
 * FillInterior and DrawFrame, each of which finds the source for the wanted state and turns it
 * round when the strip is mirrored. Mirror, Rotate and Scale change the pixels along with the flag
 * or rectangles describing them, as a change to one alone would cut pieces from the wrong place.
 */
#include "CZaraControlRenderer.h"

#include "ZaraPixelOps.h"

#include <cstdlib>
#include <utility>

IMPLEMENT_DYNCREATE(CZaraControlRenderer, CObject)

CZaraControlRenderer::CZaraControlRenderer() : m_bMirror(FALSE), m_bIsScaled(FALSE), EdgeMask(EdgeAll) {}

CZaraControlRenderer::~CZaraControlRenderer() { CleanUp(); }

void CZaraControlRenderer::PrepareImages()
{
    m_Bitmaps.SetImageSize(m_Params.ImageRect.Size());
    m_Bitmaps.m_bAutoCheckPremlt = m_Params.PreMultiplyCheck;
    m_Bitmaps.m_bMapTo3DColors = m_Params.MapTo3DColors;
}

void CZaraControlRenderer::ApplyTransparentColor()
{
    const COLORREF clr = m_Params.TransparentColor;
    // CLR_DEFAULT stands for no colour given. An unchanged colour is skipped, which saves making
    // the state images again.
    if (clr != CLR_DEFAULT && clr != m_Bitmaps.GetTransparentColor()) {
        m_Bitmaps.SetTransparentColor(clr);
        m_Bitmaps.CreateStateImage(0);
        m_Bitmaps.CreateStateImage(1);
    }
}

BOOL CZaraControlRenderer::Create(const CZaraControlRendererParams& params, BOOL bFlipvert)
{
    CleanUp();
    m_Params = params;

    const LPCTSTR lpszResID = m_Params.GetResourceID();
    const HBITMAP hBitmap = m_Params.GetBitmap();
    // No source at all also counts as success. The parameters are kept as given, without the
    // filling in of sides and interior done below.
    if (lpszResID == NULL && hBitmap == NULL)
        return TRUE;

    // The image size and load flags are set before the strip comes in, so they are in force while
    // it is added.
    PrepareImages();

    // A strip that does not load leaves the renderer empty, not failed:
    // callers draw through it regardless.
    if (hBitmap != NULL)
        m_Bitmaps.AddImage(hBitmap);
    else
        m_Bitmaps.LoadFromResource(lpszResID);

    if (bFlipvert)
        m_Bitmaps.MirrorVert();
    ApplyTransparentColor();
    // Colours are adapted only when both ends are given; -1 marks either as unset.
    if (m_Params.AdaptBaseColor != (COLORREF)-1 && m_Params.AdaptTargetColor != (COLORREF)-1)
        m_Bitmaps.AdjustColors(m_Params.AdaptBaseColor, m_Params.AdaptTargetColor, TRUE);

    // The strip mirrored its 32-bit images as they came in; undo that and
    // mirror the source coordinates instead, so corners stay corners.
    if (CZaraToolBarImages::IsMirrorMode() && IsValid() && m_Params.TransparentColor == CLR_DEFAULT &&
        m_Bitmaps.GetBitsPerPixel() == 32)
        Mirror();

    CRect& rectSides = m_Params.Sides;
    const CRect& rectCorners = m_Params.Corners;
    // All-zero sides mean "same as the corners". To draw with zero sides and real corners, use
    // SetMargins, which stores its values unchanged.
    if (rectSides.left == 0 && rectSides.top == 0 && rectSides.right == 0 && rectSides.bottom == 0)
        rectSides = rectCorners;

    CRect& rectInside = m_Params.Interior;
    const CSize sizeImage = m_Params.ImageRect.Size();
    // An all-zero interior becomes what the corners leave over: a 30 x 20 image with corners 5, 4,
    // 6, 3 gives (5, 4, 24, 17).
    if (rectInside.left == 0 && rectInside.top == 0 && rectInside.right == 0 && rectInside.bottom == 0)
        rectInside.SetRect(rectCorners.left, rectCorners.top, sizeImage.cx - rectCorners.right,
                           sizeImage.cy - rectCorners.bottom);

    // The pixels were turned over above, so the measurements must follow. In that example the
    // interior's top and bottom go from 4 and 17 to 3 and 16, matching the swapped corners. The
    // old top is saved because it is overwritten before its last use.
    if (bFlipvert) {
        std::swap(m_Params.Corners.top, m_Params.Corners.bottom);
        std::swap(rectSides.top, rectSides.bottom);
        const int nTop = rectInside.top;
        rectInside.top = sizeImage.cy - rectInside.bottom;
        rectInside.bottom = sizeImage.cy - nTop;
    }
    return TRUE;
}

// With images 20 high in a single strip, state 2 moves the rectangle down 40 and the index becomes
// 0. With several stored images the index already picks the state and nothing moves.
void CZaraControlRenderer::SelectStateImage(CRect& rectImage, UINT& index) const
{
    if (m_Bitmaps.GetCount() == 1) {
        rectImage.OffsetRect(0, (int)index * rectImage.Height());
        index = 0;
    }
}

// Reflects the piece within its image, keeping its width: in an image from 0 to 30, a piece from 0
// to 5 is read from 25 to 30.
CRect CZaraControlRenderer::PieceSource(const CRect& rectImage, const CRect& rectPiece) const
{
    if (!m_bMirror)
        return rectPiece;
    const int nLeft = rectImage.left + rectImage.right - rectPiece.right;
    return CRect(nLeft, rectPiece.top, nLeft + rectPiece.Width(), rectPiece.bottom);
}

void CZaraControlRenderer::Draw(CDC* pDC, CRect rect, UINT index, BYTE alpha)
{
    const CRect& rectSides = m_Params.Sides;
    CRect rectInterior = rect;
    rectInterior.DeflateRect(rectSides.left, rectSides.top, rectSides.right, rectSides.bottom);
    // The interior goes first, so the frame lies over it wherever the two meet.
    FillInterior(pDC, rectInterior, index, alpha);
    DrawFrame(pDC, rect, index, alpha);
}

void CZaraControlRenderer::DrawFrame(CDC* pDC, CRect rect, UINT index, BYTE alpha)
{
    DrawFramePieces(pDC, rect, index, alpha, EdgeMask, FALSE);
}

void CZaraControlRenderer::DrawFramePieces(CDC* pDC, CRect rect, UINT index, BYTE alpha, UINT nMask,
                                           BOOL bRightCornersFirst)
{
    // The index must be checked before SelectStateImage, which may set it to 0.
    if (pDC == NULL || !IsValid() || (int)index >= GetImageCount())
        return;

    CRect S = m_Params.ImageRect;
    SelectStateImage(S, index);
    const CRect& C = m_Params.Corners;
    const CRect& E = m_Params.Sides;

    const CRect I(rect.left + C.left, rect.top + C.top, rect.right - C.right, rect.bottom - C.bottom);
    // Nothing is drawn only when corners use up both directions. If just one has room left, its
    // edges and the corners are still drawn.
    if (I.Width() <= 0 && I.Height() <= 0)
        return;

    const int n = (int)index;
    // Sources are written as if unmirrored; PieceSource turns them here, in one place for edges
    // and corners.
    auto piece = [&](const CRect& rectDest, const CRect& rectSrc, int horz, int vert) {
        m_Bitmaps.DrawAligned(pDC, rectDest, n, horz, vert, PieceSource(S, rectSrc), alpha);
    };

    if (I.Height() > 0) {
        if ((nMask & EdgeLeft) && E.left > 0)
            piece(CRect(rect.left, I.top, rect.left + E.left, I.bottom),
                  CRect(S.left, S.top + C.top, S.left + E.left, S.bottom - C.bottom), ImageAlignHorzLeft,
                  ImageAlignVertStretch);
        if ((nMask & EdgeRight) && E.right > 0)
            piece(CRect(rect.right - E.right, I.top, rect.right, I.bottom),
                  CRect(S.right - E.right, S.top + C.top, S.right, S.bottom - C.bottom), ImageAlignHorzRight,
                  ImageAlignVertStretch);
    }
    if (I.Width() > 0) {
        if ((nMask & EdgeTop) && E.top > 0)
            piece(CRect(I.left, rect.top, I.right, rect.top + E.top),
                  CRect(S.left + C.left, S.top, S.right - C.right, S.top + E.top), ImageAlignHorzStretch,
                  ImageAlignVertTop);
        if ((nMask & EdgeBottom) && E.bottom > 0)
            piece(CRect(I.left, rect.bottom - E.bottom, I.right, rect.bottom),
                  CRect(S.left + C.left, S.bottom - E.bottom, S.right - C.right, S.bottom),
                  ImageAlignHorzStretch, ImageAlignVertBottom);
    }

    // A corner belongs to both edges it joins, and either one in the mask is enough: EdgeTop alone
    // draws the top edge and both top corners. The whole rectangle is passed as destination, and
    // the alignment puts the corner in place.
    const auto topLeft = [&] {
        if ((nMask & (EdgeLeft | EdgeTop)) && C.left > 0 && C.top > 0)
            piece(rect, CRect(S.left, S.top, S.left + C.left, S.top + C.top), ImageAlignHorzLeft,
                  ImageAlignVertTop);
    };
    const auto topRight = [&] {
        if ((nMask & (EdgeRight | EdgeTop)) && C.right > 0 && C.top > 0)
            piece(rect, CRect(S.right - C.right, S.top, S.right, S.top + C.top), ImageAlignHorzRight,
                  ImageAlignVertTop);
    };
    const auto bottomLeft = [&] {
        if ((nMask & (EdgeLeft | EdgeBottom)) && C.left > 0 && C.bottom > 0)
            piece(rect, CRect(S.left, S.bottom - C.bottom, S.left + C.left, S.bottom), ImageAlignHorzLeft,
                  ImageAlignVertBottom);
    };
    const auto bottomRight = [&] {
        if ((nMask & (EdgeRight | EdgeBottom)) && C.right > 0 && C.bottom > 0)
            piece(rect, CRect(S.right - C.right, S.bottom - C.bottom, S.right, S.bottom), ImageAlignHorzRight,
                  ImageAlignVertBottom);
    };
    // Corners that overlap blend, so the order they come in shows.
    if (bRightCornersFirst) {
        topRight();
        topLeft();
        bottomRight();
        bottomLeft();
    } else {
        topLeft();
        topRight();
        bottomLeft();
        bottomRight();
    }
}

void CZaraControlRenderer::FillInterior(CDC* pDC, CRect rect, int horzAlign, int vertAlign, UINT index,
                                        BYTE alpha)
{
    if (pDC == NULL || !IsValid() || m_Params.Interior.IsRectEmpty() || (int)index >= GetImageCount())
        return;

    CRect rectSrc = m_Params.Interior;
    // Interior is relative to the image, so it is reflected by the image width before the offset
    // is added: in a 30 wide image 5 to 24 becomes 6 to 25.
    if (m_bMirror) {
        const int nWidth = rectSrc.Width();
        rectSrc.left = m_Params.ImageRect.Width() - m_Params.Interior.right;
        rectSrc.right = rectSrc.left + nWidth;
    }
    rectSrc.OffsetRect(m_Params.ImageRect.TopLeft());
    // Same move down the strip as in SelectStateImage, applied to the interior alone.
    if (m_Bitmaps.GetCount() == 1) {
        rectSrc.OffsetRect(0, (int)index * m_Params.ImageRect.Height());
        index = 0;
    }
    m_Bitmaps.DrawAligned(pDC, rect, (int)index, horzAlign, vertAlign, rectSrc, alpha);
}

void CZaraControlRenderer::FillInterior(CDC* pDC, CRect rect, UINT index, BYTE alpha)
{
    FillInterior(pDC, rect, ImageAlignHorzStretch, ImageAlignVertStretch, index, alpha);
}

void CZaraControlRenderer::ResetScale()
{
    if (IsValid())
        m_Bitmaps.ResetScale();
}

// The flag turns only after the pixels have, so a refused call leaves both as they were.
BOOL CZaraControlRenderer::Mirror()
{
    if (!m_Bitmaps.MirrorAll())
        return FALSE;
    m_bMirror = !m_bMirror;
    return TRUE;
}

void CZaraControlRenderer::Rotate(BOOL bClockwise)
{
    if (!IsValid())
        return;
    // The turned copy is made before anything is cleared, so a failure here leaves the renderer as
    // it was.
    HBITMAP hbmpTurned = zara::RotateBitmap90(m_Bitmaps.GetImageWell(), bClockwise);
    if (hbmpTurned == NULL)
        return;

    // Has to come before PrepareImages, which takes the new image size from the turned ImageRect.
    m_Params.Rotate(bClockwise);
    m_Bitmaps.Clear();
    PrepareImages();
    ApplyTransparentColor();
    m_Bitmaps.AddImage(hbmpTurned);
    ::DeleteObject(hbmpTurned);
}

// EdgeMask is not reset, so a mask set before Create still holds after it.
void CZaraControlRenderer::CleanUp()
{
    m_Bitmaps.Clear();
    if (m_Bitmaps.GetTransparentColor() != (COLORREF)-1) {
        m_Bitmaps.SetTransparentColor((COLORREF)-1);
        m_Bitmaps.CreateStateImage(0);
        m_Bitmaps.CreateStateImage(1);
    }
    m_Params.Clear();
    m_bMirror = FALSE;
}

BOOL CZaraControlRenderer::CopyTo(CZaraControlRenderer& dest)
{
    // Copying onto itself is refused, since the CleanUp below would wipe the source.
    if (&dest == this)
        return FALSE;
    dest.CleanUp();
    // On failure dest has already lost its former strip and parameters.
    if (!m_Bitmaps.CopyTo(dest.m_Bitmaps))
        return FALSE;
    dest.m_Params = m_Params;
    dest.m_bMirror = m_bMirror;
    dest.EdgeMask = EdgeMask;
    return TRUE;
}

// Rounding the width instead of the right edge keeps equal widths equal wherever they start: at
// 1.5, left 3 and width 5 become 5 and 8, so right is 13, while 8 x 1.5 would give 12.
void CZaraControlRenderer::ScaleRectValues(CRect& rect, double dblScale)
{
    const int nLeft = (int)(rect.left * dblScale + 0.5);
    const int nTop = (int)(rect.top * dblScale + 0.5);
    const int nWidth = (int)(rect.Width() * dblScale + 0.5);
    const int nHeight = (int)(rect.Height() * dblScale + 0.5);
    rect.SetRect(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
}

BOOL CZaraControlRenderer::Scale(double dblScale)
{
    if (dblScale <= 1.0 || !m_Bitmaps.ScaleImages(dblScale))
        return FALSE;
    ScaleRectValues(m_Params.ImageRect, dblScale);
    ScaleRectValues(m_Params.Interior, dblScale);
    m_bIsScaled = TRUE;
    return TRUE;
}

int CZaraControlRenderer::GetImageCount() const
{
    // Several images are one per state, and 0 means empty. A single bitmap may hold a column of
    // states, counted by height: 80 high with 20 high images makes 4.
    if (m_Bitmaps.GetCount() != 1)
        return m_Bitmaps.GetCount();
    BITMAP bmp = {};
    const int cyImage = m_Params.ImageRect.Height();
    // A zero height stops here, ahead of the division.
    if (cyImage <= 0 || ::GetObject(m_Bitmaps.GetImageWell(), sizeof(bmp), &bmp) == 0)
        return 0;
    return std::abs(bmp.bmHeight) / cyImage;
}
