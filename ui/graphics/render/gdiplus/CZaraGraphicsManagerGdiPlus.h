#pragma once
// The drawing interface on GDI+ through its flat API (back-end type 3):
// antialiased shapes and text, alpha everywhere, gradients fitted to each
// shape, world transforms. GDI+ is started by the first manager made with
// the DC constructor and shut down by the library's global clean-up.
// Native objects: brushes (a bevel brush holds three), paths or regions for
// geometries, a string format and a font for text formats, bitmaps for
// images; an off-screen manager makes them through its root.

#include "afxwin.h"
#include "afxtempl.h"

#include <gdiplus.h>

#include <vector>

#include "CZaraGraphicsManager.h"
#include "CZaraRenderSurface.h"
#include "ZaraGdiplusHelpers.h"

struct GdiPlusNativeGeometry;

class CZaraMemDC;

class CZaraGraphicsManagerGdiPlus : public CZaraGraphicsManager {
    DECLARE_DYNCREATE(CZaraGraphicsManagerGdiPlus)

public:
    CZaraGraphicsManagerGdiPlus();
    explicit CZaraGraphicsManagerGdiPlus(CDC* pDC, BOOL bDoubleBuffer = TRUE,
                                         CZaraGraphicsManagerParams* pParams = NULL);
    // Off-screen: draws into a surface of the rectangle's size, delivered
    // into the image at EndDraw. GDI+ is already up (its parent started it).
    CZaraGraphicsManagerGdiPlus(const CZaraRect& rect, CZaraImage* pImage);
    ~CZaraGraphicsManagerGdiPlus() override;

    static BOOL StartGdiplus(BOOL bNoBackgroundThread);
    static void ShutdownGdiplus();
    static int GetGdiplusStartCount();

    // Nearly vertical or horizontal lines and rectangle outlines are moved
    // to pixel centres.
    static BOOL SnapLinesToPixels;
    static BOOL SnapRectanglesToPixels;

    // ---- surface
    CZaraGraphicsManager* CreateOffScreenManager(const CZaraRect& rect, CZaraImage* pImage) override;
    BOOL IsValid() const override;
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
    BOOL SetBrushOpacity(const CZaraBrush& brush) override;
    LPVOID CreateImage(const CZaraImage& image) override;
    void DestroyImage(const CZaraImage& image) override;
    CZaraSize GetImageSize(const CZaraImage& image) override;
    BOOL CopyImage(const CZaraImage& imageSource, CZaraImage& imageDest, const CZaraRect& rectSource) override;
    LPVOID CreateStrokeStyle(const CZaraStrokeStyle&) override { return NULL; }
    void DestroyStrokeStyle(const CZaraStrokeStyle&) override {}
    HBITMAP ExportImageToBitmap(const CZaraImage&) override { return NULL; }
    void EnableAntialiasing(BOOL bEnable = TRUE) override;
    BOOL IsAntialiasingEnabled() const override;
    BOOL IsAdvancedBackend() const override { return TRUE; }

    // ---- world transform
    void PushTransform() override;
    BOOL PopTransform() override;
    void ResetTransform() override;
    void SetRotateTransform(double dAngle, const CZaraPoint& ptCenter) override;
    void SetScaleTransform(const CZaraSize& scaleSize, const CZaraPoint& ptCenter) override;
    void SetTranslateTransform(const CZaraSize& offset) override;
    void SetMatrixTransform(const CZaraTransformMatrices& transforms) override;

    // ---- conversions shared by the drawing operations
    // Alpha = a x factor; every channel x 255, clamped, truncated.
    static Gdiplus::ARGB ColorToARGB(const CZaraColor& color, double dOpacityFactor = 1.0);
    // Snapped to the pixel centre when asked; moved by the shadow offset in
    // shadow mode. bHold keeps the point within the device range on its
    // own (see HoldToDevice); a shape cut at the range as a whole passes
    // FALSE. Held corner by corner, a rectangle bends under a turned world
    // and moves its middle: each caller says whether it wants that.
    Gdiplus::PointF ToPointF(double x, double y, BOOL bSnap = FALSE, BOOL bHold = TRUE) const;
    Gdiplus::RectF ToRectF(const CZaraRect& rect, BOOL bSnap, BOOL bHold) const;
    // Fits a gradient or image brush to the bounds of the shape drawn; a
    // line gradient made over a span of its run (CreateGradientBrush) is
    // fitted over that span. A refused call on the native brush leaves its
    // status in the record.
    void PrepareBrush(const CZaraBrush& brush, zara::GdiplusBrush* pNative, const CZaraRect& rectBounds,
                      double dSpanStart = 0.0, double dSpanEnd = 1.0);
    // GDI+'s line gradients only tile or flip beyond their ends. For a line
    // gradient that keeps its end colours there (stops that pad, or two
    // colours that run one way), the part of its run, in units of start to
    // end, that the visible clip reaches, widened to hold 0 to 1; FALSE
    // when it reaches no further than the run itself, or when the brush
    // pads nothing.
    BOOL LinePadSpan(const CZaraBrush& brush, const CZaraRect& rectBounds, double& dStart, double& dEnd) const;
    // A line gradient of stops whose start and end are one point: it has no
    // direction, and is painted in its last stop's colour.
    BOOL IsPointLineGradient(const CZaraBrush& brush, const CZaraRect& rectBounds) const;

    Gdiplus::GpGraphics* GetGraphics() const { return m_pGraphics != NULL ? m_pGraphics->pNative : NULL; }
    // The frame's native graphics with the last status a call on it
    // returned; NULL outside a frame.
    const zara::GdiplusGraphics* GraphicsRecord() const { return m_pGraphics; }
    // A brush's native brush of handle 1, 2 or 3 (the bevel kind holds
    // three), and its record with the last status a call on it returned.
    static Gdiplus::GpBrush* NativeBrush(const CZaraBrush& brush, int nHandle = 1);
    static const zara::GdiplusBrush* BrushRecord(const CZaraBrush& brush, int nHandle = 1);
    // A text format's native string format (handle 1) and font (handle 2).
    static Gdiplus::GpStringFormat* NativeStringFormat(const CZaraTextFormat& format);
    static Gdiplus::GpFont* NativeFont(const CZaraTextFormat& format);
    // An image's native bitmap, and its record with the last status a call
    // on it returned.
    static Gdiplus::GpImage* NativeImage(const CZaraImage& image);
    static zara::GdiplusImage* ImageRecord(const CZaraImage& image);
    CDC* GetTargetDC() const { return m_pTargetDC; }
    const CZaraSize& GetStoredScale() const { return m_sizeScale; }

private:
    void Init();
    // The frame's surface over this manager's DCs and off-screen bitmap.
    CZaraRenderSurface Surface()
    {
        return CZaraRenderSurface(m_pBoundDC, m_pTargetDC, m_pDoubleBufferDC, m_bDoubleBuffering, m_bmpOffScreen,
                                  m_hPreviousBitmap, m_dcOffScreen);
    }
    // The status of a call on the frame's graphics, kept in its record.
    Gdiplus::GpStatus KeepGraphics(Gdiplus::GpStatus status) const { return zara::KeepStatus(m_pGraphics, status); }
    // The rectangle cut to the visible area, where the world keeps the axes.
    Gdiplus::RectF CutToVisible(const Gdiplus::RectF& rect) const;
    // A point whose device coordinates lie beyond the GDI range is moved
    // onto its edge (GDI+ under Wine fails on them); only looked at when a
    // world coordinate is that far. Good for a lone point or the corners
    // of an upright rectangle: lines and paths are cut at the range instead
    // (CutToRange, HeldPath), which keeps their direction.
    void HoldToDevice(double& x, double& y) const;
    // The line cut to the part that lies within the device range; FALSE
    // when none of it does.
    BOOL CutToRange(CZaraPoint& pt1, CZaraPoint& pt2) const;
    // The geometry's path cut at the device range under the world
    // transform of this drawing (the caller deletes it), or NULL to draw
    // the path as it is.
    zara::GdiplusPath* HeldPath(zara::GdiplusPath* pPath, BOOL bFill) const;
    // Whether the converted rectangle lies within the device range under
    // the world transform (its shape can go to GDI+ as it is); bFinite is
    // FALSE when it is not finite there, and then nothing of it is drawn.
    BOOL IsWithinRange(const Gdiplus::RectF& r, BOOL& bFinite) const;
    // A shape reaching beyond the range, as a path of world points (deleted
    // here), filled or stroked cut at the range: it keeps its outline
    // wherever the world transform turns it.
    void FillCutShape(zara::GdiplusPath* pPath, Gdiplus::GpBrush* pBrush);
    void StrokeCutShape(zara::GdiplusPath* pPath, zara::GdiplusPen* pPen);
    // Strokes the path (kept by the caller) cut at the range: a dashed pen
    // goes on along every piece of a cut open figure from where the whole
    // figure's pattern got to, and every piece is solid when all of them
    // together would lay too many dashes.
    void StrokeHeldPath(zara::GdiplusPath* pPath, zara::GdiplusPen* pPen);
    // Modes 1 to 4 as GDI+ combinations; every other value replaces.
    static Gdiplus::CombineMode ToCombineMode(int nMode);
    // The rounded rectangle's path (the caller deletes it), or NULL; bHold
    // as for ToRectF.
    zara::GdiplusPath* RoundedRectPath(const CZaraRoundedRect& rrect, BOOL bHold) const;
    // Makes the record of the brush's native brush of its gradient type (no
    // image); NULL, or a record without a brush, when GDI+ refused it. A
    // line gradient of stops can be laid over a wider span of its run (see
    // LinePadSpan): the end colours fill the span beyond the stops.
    zara::GdiplusBrush* CreateGradientBrush(const CZaraBrush& brush, double dSpanStart = 0.0, double dSpanEnd = 1.0);
    // The pen's record; NULL, or a record without a pen, draws nothing.
    zara::GdiplusPen* MakePen(Gdiplus::GpBrush* pBrush, double dWidth, const CZaraStrokeStyle* pStyle);
    // The brush to paint with: the shadow brush in shadow mode.
    const CZaraBrush& PaintBrush(const CZaraBrush& brush) const;
    // One drawing call: the global opacity applied to the brush, its native
    // brush fitted to the bounds under a transform guard; all undone when
    // the scope goes.
    class DrawScope {
    public:
        DrawScope(CZaraGraphicsManagerGdiPlus& manager, const CZaraBrush& brush, const CZaraRect* pBounds,
                  BOOL bOpacity = TRUE);
        ~DrawScope();
        DrawScope(const DrawScope&) = delete;
        DrawScope& operator=(const DrawScope&) = delete;
        Gdiplus::GpBrush* Brush() const { return m_pBrush != NULL ? m_pBrush->pNative : NULL; }

    private:
        CZaraBrush& m_brush;
        double m_dSavedOpacity;
        BOOL m_bOpacityChanged;
        zara::GdiplusBrush* m_pBrush;
        zara::GdiplusBrush* m_pOwnedBrush;
        class GdiPlusTransformGuard* m_pGuard;
    };
    // A pen deleted when it goes.
    class PenScope {
    public:
        explicit PenScope(zara::GdiplusPen* pPen) : m_pPen(pPen) {}
        ~PenScope();
        PenScope(const PenScope&) = delete;
        PenScope& operator=(const PenScope&) = delete;
        Gdiplus::GpPen* Pen() const { return m_pPen != NULL ? m_pPen->pNative : NULL; }
        zara::GdiplusPen* Record() const { return m_pPen; }

    private:
        zara::GdiplusPen* m_pPen;
    };
    // A texture of a radial gradient's colours over the filled bounds, for a
    // GDI+ whose path gradients may not draw (deleted by the caller).
    // The lengths of the world's unit steps along x and y on the device;
    // left as they are without a frame or when GDI+ refuses.
    void WorldUnitLengths(double& sx, double& sy) const;
    zara::GdiplusBrush* CreateStopGradientTexture(const CZaraBrush& brush, const CZaraRect& rectBounds);
    // bSeamInLine: a closed figure that begins with a line closes half way
    // along it (for solid strokes); FALSE starts it at its start point.
    // The path keeps the world points as they are (a geometry's path is
    // kept and drawn again under other transforms): each drawing cuts it
    // at the device range. NULL only when no record could be had; a
    // refused call on the path leaves its status in the record.
    zara::GdiplusPath* BuildPath(const CZaraGeometry& geometry, BOOL bSeamInLine = TRUE);
    void AddGeometryToPath(zara::GdiplusPath* pPath, const CZaraGeometry& geometry, BOOL bSeamInLine);
    // A closed complex figure (or a group holding one) that begins with a line.
    static BOOL StartsWithLineSeam(const CZaraGeometry& geometry);
    void DrawOrFillGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush, BOOL bFill, double dWidth,
                            const CZaraStrokeStyle* pStyle);
    void PrepareTextFormat(const CZaraTextFormat& textFormat) const;
    // Re-renders a native image for its effects and destination size.
    // The bitmap given, or the one drawn in its place (the given one then
    // goes).
    zara::GdiplusImage* RenderImage(const CZaraImage& image, zara::GdiplusImage* pBitmap);
    // NULL when no bitmap could be made.
    zara::GdiplusImage* LoadResourceImage(const CZaraImage& image);
    // Draws the area of the image (in its pixels) over the converted world
    // rectangle dest, which reaches beyond the device range.
    void FillFarImage(const CZaraImage& image, const CZaraRect& area, const Gdiplus::RectF& dest,
                      zara::GdiplusImageAttributes* pAttributes);
    // Attaches the record of the native image (this manager as owner); a
    // record without an image goes and FALSE is returned.
    BOOL AttachImage(CZaraImage& image, zara::GdiplusImage* pRecord);
    // Deletes the resource's objects with pfnDelete; once GDI+ is shut down
    // only their records go (pfnForget) and the handles are cleared.
    void DeleteNative(const CZaraGraphicsResource& resource, void (*pfnDelete)(LPVOID),
                      void (*pfnForget)(LPVOID) = NULL);

    // Not owned: the DC BindDC was given.
    CDC* m_pBoundDC;
    // What the graphics draws on: the bound DC, the double-buffer DC's or
    // the off-screen DC.
    CDC* m_pTargetDC;
    CZaraMemDC* m_pDoubleBufferDC;
    BOOL m_bDoubleBuffering;
    CBitmap m_bmpOffScreen;
    // A handle: a wrapper made for it would be a temporary one, gone at idle
    // time while an off-screen frame may still be open.
    HGDIOBJ m_hPreviousBitmap;
    CDC m_dcOffScreen;
    zara::GdiplusGraphics* m_pGraphics;
    CList<zara::GdiplusMatrix*, zara::GdiplusMatrix*> m_lstTransforms;
    // The clips that PushClipArea replaced, in pixels, innermost last.
    CList<zara::GdiplusRegion*, zara::GdiplusRegion*> m_lstSavedClips;
    CZaraSize m_sizeScale;
    // The image FillIndexedPixels hands to GDI+, kept between calls: a
    // surface's block is made at every paint, and memory fresh each time
    // costs more than filling it.
    std::vector<Gdiplus::ARGB> m_arIndexedImage;
};
