#pragma once
// The drawing interface on plain GDI and the draw manager (back-end type 1).
// GDI has neither antialiasing nor alpha: thin lines, ellipses and arcs go
// through the draw manager's antialiased routines, and fills that are not
// opaque blend a small pre-rendered image of the brush when the class-wide
// switch allows it. Native objects: brushes and pens (HBRUSH / HPEN),
// fonts, regions for geometries, and image strips for images. World
// transforms, layers and stroke-style objects are not supported.

#include "afxwin.h"

#include <vector>

#include "CZaraGraphicsManager.h"
#include "CZaraRenderSurface.h"
#include "CZaraStrokeStyle.h"

class CZaraDrawManager;
class CZaraMemDC;
class CZaraToolBarImages;

class CZaraGraphicsManagerGDI : public CZaraGraphicsManager {
    DECLARE_DYNCREATE(CZaraGraphicsManagerGDI)

public:
    // Made by name: no DC, double buffering.
    CZaraGraphicsManagerGDI();
    // Binds the DC and, when there is one, begins drawing at once.
    explicit CZaraGraphicsManagerGDI(CDC* pDC, BOOL bDoubleBuffer = TRUE,
                                     CZaraGraphicsManagerParams* pParams = NULL);
    // Off-screen: draws into a bitmap of the rectangle's size, delivered
    // into the image at EndDraw.
    CZaraGraphicsManagerGDI(const CZaraRect& rect, CZaraImage* pImage);
    ~CZaraGraphicsManagerGDI() override;

    // Fills that are not opaque blend the brush's fill image while on;
    // takes effect only where the system can alpha-blend.
    static void EnableAlphaFills(BOOL bEnable);
    static BOOL IsAlphaFillsEnabled() { return s_bAlphaFills; }

    // Test seam: how the target DC's clip box is read (GetClipBox by
    // default); answers the reader it replaced.
    typedef int(WINAPI* ClipBoxReader)(HDC hdc, LPRECT pRect);
    static ClipBoxReader SetClipBoxReader(ClipBoxReader pfnReader);

    // ---- surface
    CZaraGraphicsManager* CreateOffScreenManager(const CZaraRect& rect, CZaraImage* pImage) override;
    BOOL IsValid() const override { return TRUE; }
    void BindDCWithRect(CDC* pDC, const CRect& rect) override;
    void BindDC(CDC* pDC, BOOL bDoubleBuffer = TRUE) override;
    BOOL BeginDraw() override;
    void EndDraw() override;
    void Clear(const CZaraColor& color = CZaraColor()) override;

    // ---- primitives
    void DrawLine(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraBrush& brush, double dLineWidth = 1.0,
                  const CZaraStrokeStyle* pStrokeStyle = NULL) override;
    void DrawLines(const CZaraPointsArray& arPoints, const CZaraBrush& brush, double dLineWidth = 1.0,
                   const CZaraStrokeStyle* pStrokeStyle = NULL) override;
    void DrawScatter(const CZaraPointsArray& arPoints, const CZaraBrush& brush, double dPointSize,
                     const CZaraStrokeStyle* pStrokeStyle = NULL) override;
    void DrawRectangle(const CZaraRect& rect, const CZaraBrush& brush, double dLineWidth = 1.0,
                       const CZaraStrokeStyle* pStrokeStyle = NULL) override;
    void FillRectangle(const CZaraRect& rect, const CZaraBrush& brush) override;
    void FillRects(const RECT* pRects, int nCount, const CZaraBrush& brush) override;
    BOOL GetWholePixelBounds(RECT& rcBounds) const override;
    // The block's runs as FillRects would paint them; FALSE for a brush
    // that is not one opaque colour, or in shadow mode.
    BOOL FillIndexedPixels(const RECT& rcBlock, const uint16_t* pIndices, int nStride,
                           const CZaraBrush* const* ppBrushes, int nBrushes) override;
    void DrawRoundedRectangle(const CZaraRoundedRect& rect, const CZaraBrush& brush, double dLineWidth = 1.0,
                              const CZaraStrokeStyle* pStrokeStyle = NULL) override;
    void FillRoundedRectangle(const CZaraRoundedRect& rect, const CZaraBrush& brush) override;
    void DrawEllipse(const CZaraEllipse& ellipse, const CZaraBrush& brush, double dLineWidth = 1.0,
                     const CZaraStrokeStyle* pStrokeStyle = NULL) override;
    void FillEllipse(const CZaraEllipse& ellipse, const CZaraBrush& brush) override;
    void DrawArcBetweenPoints(const CZaraPoint& ptFrom, const CZaraPoint& ptTo, const CZaraSize& radius,
                              BOOL bIsClockwise, BOOL bIsLargeArc, const CZaraBrush& brush,
                              double dLineWidth = 1.0, const CZaraStrokeStyle* pStrokeStyle = NULL) override;
    void DrawArc(const CZaraEllipse& ellipse, double dStartAngle, double dFinishAngle, BOOL bIsClockwise,
                 const CZaraBrush& brush, double dLineWidth = 1.0,
                 const CZaraStrokeStyle* pStrokeStyle = NULL) override;
    void DrawGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush, double dLineWidth = 1.0,
                      const CZaraStrokeStyle* pStrokeStyle = NULL) override;
    void FillGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush) override;
    void DrawImage(const CZaraImage& image, const CZaraPoint& ptTopLeft, const CZaraSize& size = CZaraSize(),
                   double dOpacity = 1.0, int nInterpolationMode = 1,
                   const CZaraRect& rectSrc = CZaraRect()) override;
    void DrawText(const CString& strText, const CZaraRect& rect, const CZaraTextFormat& textFormat,
                  const CZaraBrush& foregroundBrush) override;
    CZaraSize GetTextSize(const CString& strText, const CZaraTextFormat& textFormat, double dWidth = 0.0,
                          BOOL bIgnoreTextRotation = FALSE) override;

    // ---- clipping, layers and geometry operations
    void SetClipArea(const CZaraGeometry& geometry, int nFlags = CLIP_INTERSECT) override;
    void ReleaseClipArea() override;
    void PushClipArea(const CZaraGeometry& geometry) override;
    void PopClipArea() override;
    void PushLayer(const CZaraGeometry&, double, const CZaraTransformMatrices&) override {}
    void PushOpacityMaskLayer(const CZaraGeometry&, const CZaraBrush&, const CZaraTransformMatrices&) override {}
    void PopLayer() override {}
    void CombineGeometry(CZaraGeometry& geometryDest, const CZaraGeometry& geometrySrc1,
                         const CZaraGeometry& geometrySrc2, int nCombineMode) override;

    // ---- native objects
    void GetGeometryBoundingRect(const CZaraGeometry& geometry, CZaraRect& rect) override;
    LPVOID CreateGeometry(const CZaraGeometry& geometry) override;
    void DestroyGeometry(const CZaraGeometry& geometry) override;
    LPVOID CreateTextFormat(const CZaraTextFormat& textFormat) override;
    void DestroyTextFormat(const CZaraTextFormat& textFormat) override;
    LPVOID CreateBrush(const CZaraBrush& brush) override;
    void DestroyBrush(const CZaraBrush& brush) override;
    // Fills read the opacity each time.
    BOOL SetBrushOpacity(const CZaraBrush&) override { return TRUE; }
    LPVOID CreateImage(const CZaraImage& image) override;
    void DestroyImage(const CZaraImage& image) override;
    CZaraSize GetImageSize(const CZaraImage& image) override;
    BOOL CopyImage(const CZaraImage& imageSource, CZaraImage& imageDest, const CZaraRect& rectSource) override;
    LPVOID CreateStrokeStyle(const CZaraStrokeStyle&) override { return NULL; }
    void DestroyStrokeStyle(const CZaraStrokeStyle&) override {}
    HBITMAP ExportImageToBitmap(const CZaraImage&) override { return NULL; }
    void EnableAntialiasing(BOOL bEnable = TRUE) override { m_bAntialiasing = bEnable; }
    BOOL IsAntialiasingEnabled() const override { return m_bAntialiasing; }

    // ---- GDI helpers
    // The pen a line operation draws with, kept in the brush as its native
    // handle (a geometric pen for styled lines wider than 1). NULL for a
    // brush whose handle another back end made.
    HPEN CreateGdiPen(const CZaraBrush& brush, const CZaraStrokeStyle* pStyle, double dWidth);
    static int GetGdiPenStyle(const CZaraStrokeStyle* pStyle);
    // A new pen of the colour; the caller deletes it.
    static HPEN NewGdiPen(COLORREF clr, int nWidth, int nStyle);
    // Whether a brush's native handle is a pen (else it is its fill brush).
    static BOOL IsPenHandle(LPVOID h);
    // Every area fill ends here: a device rectangle of the target DC.
    void FillRectWithBrush(const CRect& rect, const CZaraBrush& brush);
    // FillRectWithBrush paints the brush's one colour with the native brush:
    // no image, gradient or blended fill image.
    BOOL IsSolidFill(const CZaraBrush& brush) const;
    // TRUE when it blended the brush's fill image over the rectangle.
    BOOL FillRectWithBrushImage(const CRect& rect, const CZaraBrush& brush);
    // Builds the brush's premultiplied fill image in its image list.
    void PrepareBrushImage(const CZaraBrush& brush);
    // Colours 1 and 2 as the fills and text read them. A brush made only of
    // gradient stops (its colour 1 empty) takes them from its first and last
    // stop in offset order: its own are black.
    static void GetFillColors(const CZaraBrush& brush, CZaraColor& clr1, CZaraColor& clr2);
    // The one colour a pen or a plain fill of the brush takes: its first
    // colour, or its first stop when it is made of stops alone.
    static CZaraColor GetFirstColor(const CZaraBrush& brush);
    // A bottom-up 8-bit DIB section whose colour table is set later.
    static HBITMAP CreateIndexDib(const CSize& size, BYTE** ppBits);
    static UINT GetDrawTextFlags(const CZaraTextFormat& textFormat, const CString& strText);
    // Replaces the strip's first image by it stretched to the size.
    BOOL ScaleImageListToSize(CZaraToolBarImages& images, const CZaraSize& size);

    CDC* GetBoundDC() const { return m_pBoundDC; }
    CDC* GetTargetDC() const { return m_pTargetDC; }
    BOOL IsDoubleBuffered() const { return m_bDoubleBuffering; }
    BOOL IsDrawing() const { return m_pDrawManager != NULL; }

private:
    void Init();
    // The frame's surface over this manager's DCs and off-screen bitmap.
    CZaraRenderSurface Surface()
    {
        return CZaraRenderSurface(m_pBoundDC, m_pTargetDC, m_pDoubleBufferDC, m_bDoubleBuffering, m_bmpOffScreen,
                                  m_hPreviousBitmap, m_dcOffScreen);
    }
    // A resource made by another back end gets nothing from this one.
    BOOL IsForeign(const CZaraGraphicsResource& resource) const;
    // The brush's pen; for a brush of another back end a new pen of its
    // colour, handed back in hOwnPen for the caller to delete.
    HPEN SelectablePen(const CZaraBrush& brush, const CZaraStrokeStyle* pStyle, double dWidth, HPEN& hOwnPen);
    // Selects the brush's pen (with a transparent background for styled
    // lines) and, for outlines, the hollow brush; restores all of it.
    // In shadow mode a drawing call paints with the shadow brush, moved by
    // the shadow offset; the calls it makes are moved with it, not again.
    class ShadowScope {
    public:
        explicit ShadowScope(CZaraGraphicsManagerGDI& manager);
        ~ShadowScope();
        ShadowScope(const ShadowScope&) = delete;
        ShadowScope& operator=(const ShadowScope&) = delete;
        const CZaraBrush& Brush(const CZaraBrush& brush) const
        {
            return m_manager.IsShadowMode() ? m_manager.GetShadowBrush() : brush;
        }

    private:
        CZaraGraphicsManagerGDI& m_manager;
        POINT m_ptOldOrigin;
        BOOL m_bMoved;
    };
    class PenScope {
    public:
        PenScope(CZaraGraphicsManagerGDI& manager, const CZaraBrush& brush, const CZaraStrokeStyle* pStyle,
                 double dWidth, BOOL bHollow = FALSE)
            : m_hdc(manager.GetTargetDC()->GetSafeHdc()), m_hOldBrush(NULL), m_hOwnPen(NULL), m_nOldBkMode(0)
        {
            if (pStyle != NULL && pStyle->GetDashStyle() != 0)
                m_nOldBkMode = ::SetBkMode(m_hdc, TRANSPARENT);
            m_hOldPen = ::SelectObject(m_hdc, manager.SelectablePen(brush, pStyle, dWidth, m_hOwnPen));
            if (bHollow)
                m_hOldBrush = ::SelectObject(m_hdc, ::GetStockObject(NULL_BRUSH));
        }
        ~PenScope()
        {
            ::SelectObject(m_hdc, m_hOldPen);
            if (m_hOwnPen != NULL)
                ::DeleteObject(m_hOwnPen);
            if (m_hOldBrush != NULL)
                ::SelectObject(m_hdc, m_hOldBrush);
            if (m_nOldBkMode != 0)
                ::SetBkMode(m_hdc, m_nOldBkMode);
        }
        PenScope(const PenScope&) = delete;
        PenScope& operator=(const PenScope&) = delete;
        HDC Hdc() const { return m_hdc; }

    private:
        HDC m_hdc;
        HGDIOBJ m_hOldPen;
        HGDIOBJ m_hOldBrush;
        HPEN m_hOwnPen;
        int m_nOldBkMode;
    };

    // Clips the target DC to the geometry, fills the rectangle, undoes both.
    void FillClipped(const CZaraGeometry& geometry, const CRect& rect, const CZaraBrush& brush);
    void FillBevel(const CZaraBrush& brush, BOOL bEllipse, const CZaraEllipse& ellipse,
                   const CZaraRoundedRect& rrect);
    void TileImage(const CRect& rect, const CZaraBrush& brush);
    void FillRectWithGradient(const CRect& rect, const CZaraBrush& brush);
    void FrameRegion(HRGN hrgn, const CZaraBrush& brush, double dWidth);
    void DrawComplexGeometry(const CZaraComplexGeometry& geometry, const CZaraBrush& brush, double dWidth,
                             const CZaraStrokeStyle* pStyle);
    void DrawPolyBezierRounded(const CZaraPointsArray& arPoints, BOOL bClosed, const CZaraBrush& brush,
                               double dWidth, const CZaraStrokeStyle* pStyle);
    void DestroyFontOrRegion(const CZaraGraphicsResource& resource);

    // Not owned: the DC BindDC was given.
    CDC* m_pBoundDC;
    // What a frame draws on: the bound DC, the double-buffer DC's or the
    // off-screen DC.
    CDC* m_pTargetDC;
    CZaraMemDC* m_pDoubleBufferDC;
    CZaraDrawManager* m_pDrawManager;
    BOOL m_bDoubleBuffering;
    CBitmap m_bmpOffScreen;
    // A handle: a wrapper made for it would be a temporary one, gone at idle
    // time while an off-screen frame may still be open.
    HGDIOBJ m_hPreviousBitmap;
    CDC m_dcOffScreen;
    // The clips that PushClipArea replaced, innermost last (NULL: none).
    std::vector<HRGN> m_arSavedClips;
    BOOL m_bAntialiasing;
    BOOL m_bSnapStraightLines;
    int m_nShadowNesting = 0;  // drawing calls inside one moved by ShadowScope

    static BOOL s_bAlphaFills;
    static ClipBoxReader s_pfnClipBox;
};
