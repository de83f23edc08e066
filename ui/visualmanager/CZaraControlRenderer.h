#pragma once
// Draws one state image of a bitmap strip into a rectangle of any size by
// the nine-grid method: corners at natural size, edges stretched along
// their length, the interior stretched (or aligned) in the middle.
//
// A strip one image wide holds its state images one under the other; a
// wider strip holds them side by side. An empty renderer draws nothing.

#include "afxwin.h"

#include "CZaraControlRendererParams.h"
#include "CZaraToolBarImages.h"

class CZaraControlRenderer : public CObject {
    DECLARE_DYNCREATE(CZaraControlRenderer)

public:
    // Which frame pieces DrawFrame draws.
    enum { EdgeLeft = 1, EdgeRight = 2, EdgeTop = 4, EdgeBottom = 8, EdgeAll = 15 };

    CZaraControlRenderer();
    ~CZaraControlRenderer() override;
    CZaraControlRenderer(const CZaraControlRenderer&) = delete;
    CZaraControlRenderer& operator=(const CZaraControlRenderer&) = delete;

    // Starts from empty; TRUE even when the strip cannot be loaded (the
    // renderer then stays empty). bFlipvert turns the strip upside down.
    virtual BOOL Create(const CZaraControlRendererParams& params, BOOL bFlipvert = FALSE);
    // Interior into the rectangle less the sides, then the frame. A state
    // the strip does not hold draws nothing.
    virtual void Draw(CDC* pDC, CRect rect, UINT index = 0, BYTE alpha = 255);
    virtual void DrawFrame(CDC* pDC, CRect rect, UINT index = 0, BYTE alpha = 255);
    // Alignments as CZaraToolBarImages::DrawAligned's (3 stretches).
    virtual void FillInterior(CDC* pDC, CRect rect, int horzAlign, int vertAlign, UINT index = 0,
                              BYTE alpha = 255);
    virtual void FillInterior(CDC* pDC, CRect rect, UINT index = 0, BYTE alpha = 255);
    virtual void ResetScale();
    virtual BOOL Mirror();
    virtual void Rotate(BOOL bClockwise);
    virtual void CleanUp();
    virtual BOOL CopyTo(CZaraControlRenderer& dest);

    // Factors of 1.0 or less are refused; corners and sides keep their size.
    BOOL Scale(double dblScale);
    int GetImageCount() const;
    BOOL IsValid() const { return m_Bitmaps.GetCount() > 0; }

    const CZaraControlRendererParams& GetParams() const { return m_Params; }
    // Other corner and side sizes for the draws that follow, until set back.
    void SetMargins(const CRect& rectCorners, const CRect& rectSides)
    {
        m_Params.Corners = rectCorners;
        m_Params.Sides = rectSides;
    }
    CZaraToolBarImages& GetImages() { return m_Bitmaps; }
    BOOL IsMirror() const { return m_bMirror; }
    BOOL IsScaled() const { return m_bIsScaled; }
    UINT GetEdgeMask() const { return EdgeMask; }
    void SetEdgeMask(UINT nMask) { EdgeMask = nMask; }

    // left and top scaled and rounded; width and height scaled and rounded.
    static void ScaleRectValues(CRect& rect, double dblScale);

protected:
    // The source of a piece, taken from the other side of the image when
    // the strip is stored mirrored.
    CRect PieceSource(const CRect& rectImage, const CRect& rectPiece) const;
    // The frame for an edge mask: edges, then corners left before right
    // (right before left with bRightCornersFirst), top row before bottom.
    void DrawFramePieces(CDC* pDC, CRect rect, UINT index, BYTE alpha, UINT nMask, BOOL bRightCornersFirst);
    // Image index n of a vertical strip becomes a move of the image down.
    void SelectStateImage(CRect& rectImage, UINT& index) const;
    // The strip's image size and load flags from the parameters.
    void PrepareImages();
    void ApplyTransparentColor();

    CZaraToolBarImages m_Bitmaps;
    CZaraControlRendererParams m_Params;
    BOOL m_bMirror;
    BOOL m_bIsScaled;
    UINT EdgeMask;
};
