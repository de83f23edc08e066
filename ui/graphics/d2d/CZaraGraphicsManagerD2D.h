#pragma once
// The drawing interface on Direct2D (back-end type 2). "D2D1.dll" and
// "DWrite.dll" are loaded by name when first needed, never imported, so the
// program runs where they are missing; the imaging factory comes through
// COM. Every native object is made on the root manager's DC render target,
// so that off-screen bitmap targets made compatible with it share them.
// Native objects: handle 1 of a brush (a bevel brush holds three), of a
// stroke style and of a geometry.

#include "afxwin.h"
#include "afxtempl.h"

#include <d2d1.h>

#include "CZaraGraphicsManager.h"
#include "CZaraPolygonGeometry.h"

struct IDWriteFactory;
struct IDWriteGdiInterop;
struct IDWriteTextFormat;
struct IWICImagingFactory;
struct IWICBitmapDecoder;
struct IWICBitmap;

class CZaraGraphicsManagerD2D : public CZaraGraphicsManager {
    DECLARE_DYNCREATE(CZaraGraphicsManagerD2D)

public:
    CZaraGraphicsManagerD2D();
    explicit CZaraGraphicsManagerD2D(CDC* pDC, BOOL bDoubleBuffer = TRUE,
                                     const CZaraGraphicsManagerParams* pParams = NULL);
    // Off-screen: no render target of its own until its BeginDraw.
    CZaraGraphicsManagerD2D(const CZaraRect& rect, CZaraImage* pImage);
    ~CZaraGraphicsManagerD2D() override;

    // ---- process-wide factories
    // d2dType: D2D1_FACTORY_TYPE; dwriteType: DWRITE_FACTORY_TYPE.
    static BOOL EnsureFactories(int nD2DFactoryType, int nDWriteFactoryType);
    static void ReleaseFactories();
    static ID2D1Factory* GetD2DFactory();
    static IDWriteFactory* GetDWriteFactory();
    static IWICImagingFactory* GetWICFactory();
    // Made on first use, kept until ReleaseFactories.
    static IDWriteGdiInterop* GetGdiInterop();
    // The family, weight, style and stretch of the GDI font matched by
    // DirectWrite; a positive height is a cell height.
    static IDWriteTextFormat* CreateTextFormatFromLogFont(const LOGFONT& lf, const CString& strLocale);
    static void GetDesktopDpi(float& dpiX, float& dpiY);

    // Test seams: how the two libraries are loaded, what EndDraw answers
    // (the hook sees the real result and may replace it), and how the DC
    // render target is made.
    typedef HMODULE (*LoadModuleFn)(LPCWSTR lpszName);
    static LoadModuleFn SetModuleLoader(LoadModuleFn pfn);
    typedef HRESULT (*EndDrawResultFn)(HRESULT hr);
    static EndDrawResultFn SetEndDrawResultHook(EndDrawResultFn pfn);
    // How the constructor asks the factory for its DC render target; NULL
    // restores the factory's own call.
    typedef HRESULT (*MakeDCTargetFn)(ID2D1Factory* pFactory, const D2D1_RENDER_TARGET_PROPERTIES& props,
                                      ID2D1DCRenderTarget** ppTarget);
    static MakeDCTargetFn SetDCTargetMaker(MakeDCTargetFn pfn);

    static BOOL SnapLinesToPixels;
    static BOOL SnapRectanglesToPixels;
    static BOOL SoftwareRenderingByDefault;
    static BOOL MapFontsThroughGdi;

    // ---- surface
    CZaraGraphicsManager* CreateOffScreenManager(const CZaraRect& rect, CZaraImage* pImage) override;
    // The factories load and the DC render target could be made.
    BOOL IsValid() const override;
    void BindDCWithRect(CDC* pDC, const CRect& rect) override;
    void BindDC(CDC* pDC, BOOL bDoubleBuffer = TRUE) override;
    BOOL BeginDraw() override;
    void EndDraw() override;
    void Clear(const CZaraColor& color = CZaraColor()) override;
    BOOL IsBindFailed() const override { return m_bBindFailed; }
    BOOL IsAdvancedBackend() const override { return TRUE; }
    void EnableAntialiasing(BOOL bEnable = TRUE) override;
    BOOL IsAntialiasingEnabled() const override;
    // The root's DC render target (NULL on an off-screen manager); the one
    // operation this back end adds to the interface's.
    virtual ID2D1DCRenderTarget* GetRenderTarget() const { return m_pDCTarget; }
    BOOL IsDrawing() const { return m_pTarget != NULL; }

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
    void FillGeometry3D(const CZaraBrush& brush, const CZaraGeometry& geometryOuter,
                        const CZaraGeometry& geometryInner) override;

    // ---- text and images
    void DrawImage(const CZaraImage& image, const CZaraPoint& ptTopLeft, const CZaraSize& size = CZaraSize(),
                   double dOpacity = 1.0, int nInterpolationMode = 1,
                   const CZaraRect& rectSrc = CZaraRect()) override;
    void DrawText(const CString& strText, const CZaraRect& rect, const CZaraTextFormat& textFormat,
                  const CZaraBrush& foregroundBrush) override;
    CZaraSize GetTextSize(const CString& strText, const CZaraTextFormat& textFormat, double dWidth = 0.0,
                          BOOL bIgnoreTextRotation = FALSE) override;
    LPVOID CreateTextFormat(const CZaraTextFormat& textFormat) override;
    void DestroyTextFormat(const CZaraTextFormat& textFormat) override;
    LPVOID CreateImage(const CZaraImage& image) override;
    void DestroyImage(const CZaraImage& image) override;
    CZaraSize GetImageSize(const CZaraImage& image) override;
    BOOL CopyImage(const CZaraImage& imageSource, CZaraImage& imageDest, const CZaraRect& rectSource) override;
    HBITMAP ExportImageToBitmap(const CZaraImage& image) override;

    // ---- clipping, layers and geometry operations
    void SetClipRect(const CZaraRect& rect, int nFlags = CLIP_INTERSECT) override;
    void SetClipArea(const CZaraGeometry& geometry, int nFlags = CLIP_INTERSECT) override;
    void ReleaseClipArea() override;
    void PushClipArea(const CZaraGeometry& geometry) override;
    void PopClipArea() override;
    void PopClipLayers();
    void PushLayer(const CZaraGeometry& geometry, double dOpacity, const CZaraTransformMatrices& transforms) override;
    void PushOpacityMaskLayer(const CZaraGeometry& geometry, const CZaraBrush& brushMask,
                              const CZaraTransformMatrices& transforms) override;
    void PopLayer() override;
    void CombineGeometry(CZaraGeometry& geometryDest, const CZaraGeometry& geometrySrc1,
                         const CZaraGeometry& geometrySrc2, int nCombineMode) override;

    // ---- native objects
    void GetGeometryBoundingRect(const CZaraGeometry& geometry, CZaraRect& rect) override;
    LPVOID CreateGeometry(const CZaraGeometry& geometry) override;
    void DestroyGeometry(const CZaraGeometry& geometry) override;
    LPVOID CreateBrush(const CZaraBrush& brush) override;
    void DestroyBrush(const CZaraBrush& brush) override;
    BOOL SetBrushOpacity(const CZaraBrush& brush) override;
    LPVOID CreateStrokeStyle(const CZaraStrokeStyle& style) override;
    void DestroyStrokeStyle(const CZaraStrokeStyle& style) override;

    // ---- world transform
    // Outside a frame PushTransform does nothing and PopTransform answers
    // FALSE, leaving the stack alone.
    void PushTransform() override;
    BOOL PopTransform() override;
    void ResetTransform() override;
    void SetRotateTransform(double dAngle, const CZaraPoint& ptCenter) override;
    void SetScaleTransform(const CZaraSize& scaleSize, const CZaraPoint& ptCenter) override;
    void SetTranslateTransform(const CZaraSize& offset) override;
    void SetMatrixTransform(const CZaraTransformMatrices& transforms) override;
    INT_PTR GetSavedTransformCount() const { return m_lstTransforms.GetCount(); }
    double GetStoredScaleX() const { return m_dScaleX; }
    double GetStoredScaleY() const { return m_dScaleY; }

    // ---- conversions shared by the drawing operations
    static D2D1_COLOR_F ToColorF(const CZaraColor& color);
    // Snapped to pixel centres when asked; moved by the shadow offset in
    // shadow mode.
    D2D1_POINT_2F ToPointF(double x, double y, BOOL bSnap = FALSE) const;
    D2D1_RECT_F ToRectF(const CZaraRect& rect, BOOL bSnap = FALSE) const;
    D2D1_ROUNDED_RECT ToRoundedRectF(const CZaraRoundedRect& rect, BOOL bSnap = FALSE) const;
    D2D1_ELLIPSE ToEllipseF(const CZaraEllipse& ellipse, BOOL bSnap = FALSE) const;

    // ---- brushes
    // The native brush fitted to the bounds (the fill bounds when set).
    ID2D1Brush* PrepareBrush(const CZaraBrush& brush, const CZaraRect& rectBounds, int nGradientType);
    ID2D1Brush* PrepareLineBrush(const CZaraBrush& brush, const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                                 int nGradientType);
    void FitGradient(ID2D1Brush* pNative, const CZaraRect& rectBounds, int nGradientType);
    // NULL for a plain stroke: no style, a default one, or a thin solid line.
    ID2D1StrokeStyle* GetNativeStrokeStyle(const CZaraStrokeStyle* pStyle, double dWidth);

private:
    void Init();
    CZaraGraphicsManagerD2D* GetParentD2D() const;
    void FreePrintSurface();
    // The brush painting now: the shadow brush in shadow mode.
    const CZaraBrush& PaintBrush(const CZaraBrush& brush) const;
    ID2D1GradientStopCollection* MakeStops(const CZaraBrush& brush);
    // A native brush of the brush's colours and type, not attached.
    ID2D1Brush* MakeNativeBrush(const CZaraBrush& brush);
    void FitStops(const CZaraBrush& brush, ID2D1Brush* pNative, const CZaraRect& rect);
    ID2D1Geometry* BuildGeometry(const CZaraGeometry& geometry);
    void AddFigure(ID2D1GeometrySink* pSink, const CZaraGeometry& geometry) const;
    // A native bitmap of the bitmap's pixels, or NULL.
    ID2D1Bitmap* CreateBitmapFromHBITMAP(HBITMAP hBitmap, BOOL bIgnoreAlpha);
    // Rendered without effects, recoloured, then made native; NULL when
    // nothing was recoloured.
    ID2D1Bitmap* CreateImageWithEffects(const CZaraImage& image);
    // A bitmap resource or SVG strip made native, or a decoder left for
    // the conversion of a PNG (or other) resource.
    ID2D1Bitmap* LoadResourceBitmap(const CZaraImage& image, IWICBitmapDecoder** ppDecoder);
    // Frame 0 of the decoder, or the icon's bitmap, scaled to the
    // destination size and made native.
    ID2D1Bitmap* ConvertSource(const CZaraImage& image, IWICBitmapDecoder* pDecoder, IWICBitmap* pIconBitmap);
    // The image drawn by the manager on a new 32-bit DIB section, over
    // transparent black or the window colour.
    static HBITMAP RenderToDib(CZaraGraphicsManagerD2D& manager, const CZaraImage& image, int w, int h,
                               BOOL bWindowBackground);
    void DrawOrFillGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush, BOOL bFill, double dLineWidth,
                            const CZaraStrokeStyle* pStrokeStyle);
    // Draws or fills a path made by the caller and then released.
    void DrawTemporaryPath(ID2D1PathGeometry* pPath, const CZaraBrush& brush, double dWidth,
                           const CZaraStrokeStyle* pStyle);
    void SetCurrentTransform(const D2D1_MATRIX_3X2_F& mPrepend);
    void PushLayerWith(ID2D1Layer*& pLayer, ID2D1Geometry* pMask, const CZaraTransformMatrices& transforms,
                       double dOpacity, ID2D1Brush* pOpacityBrush);

    // The global opacity multiplies the brush's own for one drawing call.
    class OpacityScope {
    public:
        OpacityScope(const CZaraGraphicsManagerD2D& manager, const CZaraBrush& brush);
        ~OpacityScope();
        OpacityScope(const OpacityScope&) = delete;
        OpacityScope& operator=(const OpacityScope&) = delete;

    private:
        CZaraBrush& m_brush;
        double m_dSaved;
        BOOL m_bChanged;
    };

    CDC* m_pBoundDC;
    ID2D1DCRenderTarget* m_pDCTarget;
    ID2D1BitmapRenderTarget* m_pBitmapTarget;
    ID2D1RenderTarget* m_pTarget;
    ID2D1Layer* m_pClipLayer;
    ID2D1Layer* m_pUserLayer;
    // The layers of PushClipArea, innermost last, with the geometries they
    // hold (either NULL when there was nothing to push).
    CArray<ID2D1Layer*, ID2D1Layer*> m_arClipLayers;
    CArray<ID2D1Geometry*, ID2D1Geometry*> m_arClipLayerGeometries;
    BOOL m_bAxisAlignedClip;
    CZaraPolygonGeometry m_clipGeometry;
    BOOL m_bBindFailed;
    BOOL m_bOffScreenAntialias;
    HBITMAP m_hPrintBitmap;
    HDC m_hPrintDC;
    HGDIOBJ m_hPrintOld;
    CList<D2D1_MATRIX_3X2_F*, D2D1_MATRIX_3X2_F*> m_lstTransforms;
    double m_dScaleX;
    double m_dScaleY;
};
