#pragma once

#include <cstdint>
// Abstract drawing interface of the UI library. The back ends (GDI, GDI+,
// Direct2D) implement it; callers describe shapes with the graphics values
// and resources, whose native objects the manager makes lazily and owns
// through its resource list. The base class draws the composite shapes
// (pies, doughnuts, 3D slices, funnels, pyramids, arrows, check boxes) on
// the primitives, so that every back end draws them alike.
//
// Angles are in degrees and grow counter-clockwise on screen; the point at
// angle a of an ellipse is (cx + cos(a) rx, cy - sin(a) ry); y grows down.
//
// Rules of every drawing primitive: an empty brush draws nothing; nothing
// is drawn while there is no native context; a global opacity >= 0
// multiplies the brush's opacity for the call; in shadow mode coordinates
// move by the shadow offset and the shadow brush paints; gradients are laid
// out over the gradient bounds when those are set.

#include "afx.h"

#include <memory>

#include "CZaraAliveCheck.h"
#include "CZaraLifeline.h"
#include "afxtempl.h"
#include "afxwin.h"

#include <unordered_map>

#include "CZaraBrush.h"
#include "CZaraColor.h"
#include "CZaraEllipse.h"
#include "CZaraPoint.h"
#include "CZaraPointsArray.h"
#include "CZaraRect.h"
#include "CZaraRoundedRect.h"
#include "CZaraSize.h"

class CZaraGraphicsResource;
class CZaraGeometry;
class CZaraComplexGeometry;
class CZaraTextFormat;
class CZaraBrush;
class CZaraImage;
class CZaraStrokeStyle;
class CPrintInfo;

// Creation parameters, passed unchanged to the back ends (only Direct2D
// reads them).
struct CZaraGraphicsManagerParams {
    BOOL bSoftwareRendering;
    BOOL bPremultipliedAlpha;
    float fDpiX;
    float fDpiY;

    CZaraGraphicsManagerParams()
        : bSoftwareRendering(FALSE), bPremultipliedAlpha(FALSE), fDpiX(0.0f), fDpiY(0.0f)
    {
    }
};

class CZaraGraphicsManager : public CObject {
    DECLARE_DYNAMIC(CZaraGraphicsManager)

public:
    CZaraGraphicsManager();
    // An off-screen manager drawing into an image of the rectangle's size.
    CZaraGraphicsManager(const CZaraRect& rectOffScreen, CZaraImage* pImageDest);
    ~CZaraGraphicsManager() override;

    CZaraGraphicsManager(const CZaraGraphicsManager&) = delete;
    CZaraGraphicsManager& operator=(const CZaraGraphicsManager&) = delete;

    // Back-end types, also the factory's request numbers.
    enum {
        TYPE_DEFAULT = 0,  // stands for Direct2D
        TYPE_GDI = 1,
        TYPE_D2D = 2,
        TYPE_GDIPLUS = 3
    };
    // Feature bits: 0x08 the back end draws with partial opacity well (tori
    // are drawn degree by degree), 0x20 it applies the scale ratio itself.
    enum { FEATURE_OPACITY = 0x08, FEATURE_SCALE_RATIO = 0x20, FEATURES_ADVANCED = 0x3F };

    // Makes a back end of the type, with no DC. Type 2 (or 0) falls back to
    // GDI+ and GDI+ to GDI when bFallback; a back end counts only when it is
    // valid and can begin drawing on a memory DC (a Direct2D whose render
    // targets fail is skipped). NULL for unknown types or when nothing is
    // available. The caller deletes the result.
    static CZaraGraphicsManager* CreateInstance(int nType = TYPE_DEFAULT, BOOL bFallback = TRUE,
                                                CZaraGraphicsManagerParams* pParams = NULL);
    // The back ends register how they are made (no DC, double buffering,
    // the caller's parameters); a type without one is unavailable.
    typedef CZaraGraphicsManager* (*BackendFactoryFn)(CZaraGraphicsManagerParams* pParams);
    static BackendFactoryFn SetBackendFactory(int nType, BackendFactoryFn pfnCreate);

    // ---- surface
    // A manager of the same back end drawing into an off-screen surface of
    // the rectangle's size, delivered into pImage at its EndDraw; it has
    // begun drawing. NULL when unbound, for an empty rectangle or when its
    // BeginDraw fails. The caller deletes it.
    virtual CZaraGraphicsManager* CreateOffScreenManager(const CZaraRect& rect, CZaraImage* pImage) = 0;
    virtual BOOL IsValid() const = 0;
    virtual void BindDCWithRect(CDC* pDC, const CRect& rect) = 0;
    // NULL leaves the manager unbound.
    virtual void BindDC(CDC* pDC, BOOL bDoubleBuffer = TRUE) = 0;
    // FALSE when already begun or when it fails.
    virtual BOOL BeginDraw() = 0;
    virtual void EndDraw() = 0;
    // An empty colour means the system window colour.
    virtual void Clear(const CZaraColor& color = CZaraColor()) = 0;

    // ---- primitives
    virtual void DrawLineXY(double x1, double y1, double x2, double y2, const CZaraBrush& brush,
                            double dLineWidth = 1.0, const CZaraStrokeStyle* pStrokeStyle = NULL);
    virtual void DrawLine(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraBrush& brush,
                          double dLineWidth = 1.0, const CZaraStrokeStyle* pStrokeStyle = NULL) = 0;
    // Open polyline; nothing for fewer than 2 points.
    virtual void DrawLines(const CZaraPointsArray& arPoints, const CZaraBrush& brush,
                           double dLineWidth = 1.0, const CZaraStrokeStyle* pStrokeStyle = NULL) = 0;
    // A small plus sign of the size at each point.
    virtual void DrawScatter(const CZaraPointsArray& arPoints, const CZaraBrush& brush,
                             double dPointSize, const CZaraStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void DrawRectangle(const CZaraRect& rect, const CZaraBrush& brush, double dLineWidth = 1.0,
                               const CZaraStrokeStyle* pStrokeStyle = NULL) = 0;
    // A bevel brush (gradient type 16) draws a beveled rectangle.
    virtual void FillRectangle(const CZaraRect& rect, const CZaraBrush& brush) = 0;
    // Rectangles of whole pixels in one colour, in one call where the back
    // end can; here one FillRectangle each.
    virtual void FillRects(const RECT* pRects, int nCount, const CZaraBrush& brush);
    // Paints each pixel of the block whose index i is above 0 with brush
    // i - 1 (one-colour opaque brushes), in one call where the back end can;
    // FALSE leaves it to FillRects.
    virtual BOOL FillIndexedPixels(const RECT& rcBlock, const uint16_t* pIndices, int nStride,
                                   const CZaraBrush* const* ppBrushes, int nBrushes);
    // The logical rectangle the target shows, when a logical pixel lands on
    // one device pixel (no scaling, no transform, no shadow) and FillRects
    // paints exactly the pixels of its rectangles; FALSE otherwise.
    virtual BOOL GetWholePixelBounds(RECT& rcBounds) const;
    virtual void DrawRoundedRectangle(const CZaraRoundedRect& rect, const CZaraBrush& brush,
                                      double dLineWidth = 1.0,
                                      const CZaraStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void FillRoundedRectangle(const CZaraRoundedRect& rect, const CZaraBrush& brush) = 0;
    virtual void DrawEllipse(const CZaraEllipse& ellipse, const CZaraBrush& brush,
                             double dLineWidth = 1.0, const CZaraStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void FillEllipse(const CZaraEllipse& ellipse, const CZaraBrush& brush) = 0;
    // The elliptical-arc rule of SVG paths.
    virtual void DrawArcBetweenPoints(const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                                      const CZaraSize& radius, BOOL bIsClockwise, BOOL bIsLargeArc,
                                      const CZaraBrush& brush, double dLineWidth = 1.0,
                                      const CZaraStrokeStyle* pStrokeStyle = NULL) = 0;
    // Angles normalised to [0, 360); increasing unless bIsClockwise; a
    // radius <= 0 draws nothing.
    virtual void DrawArc(const CZaraEllipse& ellipse, double dStartAngle, double dFinishAngle,
                         BOOL bIsClockwise, const CZaraBrush& brush, double dLineWidth = 1.0,
                         const CZaraStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void DrawGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush,
                              double dLineWidth = 1.0, const CZaraStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void FillGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush) = 0;
    // A zero width or height of the size means the source's; a negative one
    // draws nothing; interpolation 1 scales smoothly.
    virtual void DrawImage(const CZaraImage& image, const CZaraPoint& ptTopLeft,
                           const CZaraSize& size = CZaraSize(), double dOpacity = 1.0,
                           int nInterpolationMode = 1, const CZaraRect& rectSrc = CZaraRect()) = 0;
    virtual void DrawText(const CString& strText, const CZaraRect& rect,
                          const CZaraTextFormat& textFormat, const CZaraBrush& foregroundBrush) = 0;
    virtual CZaraSize GetTextSize(const CString& strText, const CZaraTextFormat& textFormat,
                                  double dWidth = 0.0, BOOL bIgnoreTextRotation = FALSE) = 0;

    // ---- composite shapes, drawn on the primitives
    virtual void DrawPolygon(const CZaraPointsArray& arPoints, const CZaraBrush& brFill,
                             const CZaraBrush& brLine);
    // bevelSize < 0: automatic.
    virtual void DrawBeveledRectangle(const CZaraRect& rect, const CZaraBrush& brush,
                                      int nBevelSize = -1, BOOL bDrawBorder = FALSE);
    virtual void DrawPie(const CZaraEllipse& ellipse, double dStartAngle, double dFinishAngle,
                         const CZaraBrush& brFill, const CZaraBrush& brLine,
                         double dOffsetFromCenter = 0.0);
    // Surface flags of the 3D slices.
    enum {
        SLICE_TOP = 0x01,
        SLICE_SIDE1 = 0x02,
        SLICE_SIDE2 = 0x04,
        SLICE_START_FACE = 0x08,
        SLICE_FINISH_FACE = 0x10,
        SLICE_INNER = 0x20,
        SLICE_ALL = 0x3F
    };
    virtual void Draw3DPie(const CZaraEllipse& ellipse, double dHeight, double dStartAngle,
                           double dFinishAngle, const CZaraBrush& brFill, const CZaraBrush& brSideFill,
                           const CZaraBrush& brLine, double dOffsetFromCenter = 0.0,
                           int nDrawingFlags = SLICE_ALL);
    virtual void DrawDoughnut(const CZaraEllipse& ellipse, double dHolePerc, double dStartAngle,
                              double dFinishAngle, const CZaraBrush& brFill, const CZaraBrush& brLine,
                              double dOffsetFromCenter = 0.0);
    virtual void Draw3DDoughnut(const CZaraEllipse& ellipse, double dHolePerc, double dHeight,
                                double dStartAngle, double dFinishAngle, const CZaraBrush& brFill,
                                const CZaraBrush& brSideFill, const CZaraBrush& brLine,
                                double dOffsetFromCenter = 0.0, int nDrawingFlags = SLICE_ALL);
    virtual void DrawTorus(const CZaraEllipse& ellipse, double dTubeHeight, double dStartAngle,
                           double dFinishAngle, const CZaraBrush& brFill, const CZaraBrush& brSideFill,
                           const CZaraBrush& brLine, double dOffsetFromCenter = 0.0,
                           int nDrawingFlags = SLICE_ALL);
    virtual void DrawFunnel(const CZaraRect& rect, double dNeckHeight, double dNeckWidth,
                            const CZaraBrush& brFill, const CZaraBrush& brLine, double dY1, double dY2);
    virtual void Draw3DFunnel(const CZaraRect& rect, double dDepth, double dNeckHeight, double dNeckWidth,
                              const CZaraBrush& brFill, const CZaraBrush& brLine, double dY1, double dY2,
                              BOOL bIsCircularBase, const CZaraBrush& brTopFill);
    virtual void DrawPyramid(const CZaraRect& rect, const CZaraBrush& brFill, const CZaraBrush& brLine,
                             double dY1, double dY2);
    virtual void Draw3DPyramid(const CZaraRect& rect, double dDepth, const CZaraBrush& brFill,
                               const CZaraBrush& brSideFill, const CZaraBrush& brLine, double dXCenterOffset,
                               double dY1, double dY2, BOOL bIsCircularBase, const CZaraBrush& brTopFill);
    // Tip modes: 0 the tip at p2, 1 half the size beyond it, 2 the size.
    virtual void DrawArrowHead(const CZaraPoint& pt1, const CZaraPoint& pt2, double dSize,
                               const CZaraBrush& brFill, const CZaraBrush& brLine, double dAngle = 30.0,
                               int nTipMode = 0);
    virtual void DrawSweptArrowHead(const CZaraPoint& pt1, const CZaraPoint& pt2, double dSize,
                                    const CZaraBrush& brFill, const CZaraBrush& brLine,
                                    double dAngle = 30.0, int nTipMode = 0);
    virtual void DrawQuadrangle(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraPoint& pt3,
                                const CZaraPoint& pt4, const CZaraBrush& brFill, const CZaraBrush& brLine,
                                double dLineWidth = 1.0);
    // State 1 draws the tick.
    virtual void DrawCheckBox(const CZaraRect& rect, int nState, const CZaraColor& clrMark,
                              const CZaraBrush& brFill);
    virtual void DrawRadioButton(const CZaraRect& rect, BOOL bIsChecked, const CZaraColor& clrMark,
                                 const CZaraBrush& brFill);
    virtual void SetClipRect(const CZaraRect& rect, int nFlags = CLIP_INTERSECT);
    virtual void SetClipEllipse(const CZaraEllipse& ellipse, int nFlags = CLIP_INTERSECT);
    virtual void SetClipRoundedRect(const CZaraRoundedRect& rect, int nFlags = CLIP_INTERSECT);

    // ---- clipping, layers and geometry operations
    // The GDI region modes' numbers: callers pass RGN_COPY as readily as
    // CLIP_REPLACE. Mode 0 is the back end's to read: GDI refuses it and
    // keeps the clip, GDI+ and Direct2D replace the clip.
    enum { CLIP_INTERSECT = 1, CLIP_UNION = 2, CLIP_XOR = 3, CLIP_EXCLUDE = 4, CLIP_REPLACE = 5 };
    static BOOL IsClipReplace(int nFlags) { return nFlags == 0 || nFlags == CLIP_REPLACE; }
    virtual void SetClipArea(const CZaraGeometry& geometry, int nFlags = CLIP_INTERSECT) = 0;
    virtual void ReleaseClipArea() = 0;
    // A clip for a nested scope: the current clip narrowed to the geometry
    // until the matching PopClipArea gives the clip before it back. A
    // manager without a clip stack of its own intersects, then releases.
    virtual void PushClipArea(const CZaraGeometry& geometry);
    virtual void PopClipArea();
    virtual void PushLayer(const CZaraGeometry& geometry, double dOpacity,
                           const CZaraTransformMatrices& transforms) = 0;
    virtual void PushOpacityMaskLayer(const CZaraGeometry& geometry, const CZaraBrush& brushMask,
                                      const CZaraTransformMatrices& transforms) = 0;
    virtual void PopLayer() = 0;
    // Modes: 1 intersect, 2 union, 3 exclusive or, 4 a minus b.
    virtual void CombineGeometry(CZaraGeometry& geometryDest, const CZaraGeometry& geometrySrc1,
                                 const CZaraGeometry& geometrySrc2, int nCombineMode) = 0;

    // ---- native objects of the resources (back ends)
    virtual void GetGeometryBoundingRect(const CZaraGeometry& geometry, CZaraRect& rect) = 0;
    // Each Create builds the native object, stores it in the resource with
    // SetHandles(this, ...) and so enters the resource in the list; each
    // Destroy frees it and calls SetHandles(NULL, NULL, NULL, NULL). Destroy
    // is also called for a resource whose native object is already gone.
    virtual LPVOID CreateGeometry(const CZaraGeometry& geometry) = 0;
    virtual void DestroyGeometry(const CZaraGeometry& geometry) = 0;
    virtual LPVOID CreateTextFormat(const CZaraTextFormat& textFormat) = 0;
    virtual void DestroyTextFormat(const CZaraTextFormat& textFormat) = 0;
    virtual LPVOID CreateBrush(const CZaraBrush& brush) = 0;
    virtual void DestroyBrush(const CZaraBrush& brush) = 0;
    // The brush's opacity changed: update or re-create its native brush.
    virtual BOOL SetBrushOpacity(const CZaraBrush& brush) = 0;
    virtual LPVOID CreateImage(const CZaraImage& image) = 0;
    virtual void DestroyImage(const CZaraImage& image) = 0;
    virtual CZaraSize GetImageSize(const CZaraImage& image) = 0;
    // Copies the source's native image (the part in rectSource, all of it
    // when empty) into the destination resource.
    virtual BOOL CopyImage(const CZaraImage& imageSource, CZaraImage& imageDest,
                           const CZaraRect& rectSource) = 0;
    virtual LPVOID CreateStrokeStyle(const CZaraStrokeStyle& style) = 0;
    virtual void DestroyStrokeStyle(const CZaraStrokeStyle& style) = 0;

    // Direct2D only; the others give NULL.
    virtual HBITMAP ExportImageToBitmap(const CZaraImage& image) = 0;
    virtual void EnableAntialiasing(BOOL bEnable = TRUE) = 0;
    virtual BOOL IsAntialiasingEnabled() const = 0;
    // Direct2D: the last BindDC could not attach its render target.
    virtual BOOL IsBindFailed() const { return FALSE; }
    virtual BOOL IsAdvancedBackend() const { return FALSE; }

    // ---- world transform (GDI+ and Direct2D)
    virtual void PushTransform() {}
    virtual BOOL PopTransform() { return FALSE; }
    virtual void ResetTransform() {}
    virtual void SetRotateTransform(double dAngle, const CZaraPoint& ptCenter) {}
    virtual void SetScaleTransform(const CZaraSize& scaleSize, const CZaraPoint& ptCenter) {}
    virtual void SetTranslateTransform(const CZaraSize& offset) {}
    virtual void SetMatrixTransform(const CZaraTransformMatrices& transforms) {}

    // 3D-look fill of two geometries with the bevel colours of the brush.
    virtual void FillGeometry3D(const CZaraBrush& brush, const CZaraGeometry& geometryOuter,
                                const CZaraGeometry& geometryInner);

    // ---- shadows
    // Every drawing call paints the shadow brush at the offset while on.
    // Enabling sets a grey shadow brush when none was set.
    void EnableShadow(BOOL bEnable, const CZaraPoint& ptOffset = CZaraPoint(2.0, 2.0));
    void EnableShadow(BOOL bEnable, const CZaraColor& color, int nTransparencyPercent, int nAngle,
                      int nDepth);
    BOOL IsShadowMode() const { return m_bShadow; }
    const CZaraPoint& GetShadowOffset() const { return m_ptShadowOffset; }
    const CZaraBrush& GetShadowBrush() const { return m_brShadow; }

    // pale = base made pale by 0.97, dark = base made darker by 0.1; the
    // bevel depth (3) is returned.
    static double GetBevelColors(const CZaraColor& clrBase, CZaraColor& clrPale, CZaraColor& clrDark);
    // The image's theme colour and colour effect applied to the bitmap made
    // for it; FALSE when nothing was applied or it failed.
    static BOOL ApplyImageEffects(const CZaraImage& image, HBITMAP hBitmap);

    // ---- state read and set by callers
    int GetType() const { return m_nType; }
    int GetFeatures() const { return m_nFeatures; }
    BOOL HasFeature(int nFeature) const { return (m_nFeatures & nFeature) == nFeature; }
    const CZaraRect& GetGradientBounds() const { return m_rectGradient; }
    void SetGradientBounds(const CZaraRect& rect) { m_rectGradient = rect; }
    void ClearGradientBounds() { m_rectGradient.SetRectEmpty(); }
    double GetScaleRatio() const { return m_dScaleRatio; }
    void SetScaleRatio(double dRatio) { m_dScaleRatio = dRatio; }
    // Whether fills blend a bitmap of the brush even when it is opaque: 1 by
    // default, 0 for GDI managers, whose fills follow their class-wide
    // switch; off-screen managers take their parent's.
    int GetBlendFill() const { return m_nBlendFill; }
    void SetBlendFill(int nBlendFill) { m_nBlendFill = nBlendFill; }
    CPrintInfo* GetPrintInfo() const { return m_pPrintInfo; }
    void SetPrintInfo(CPrintInfo* pInfo) { m_pPrintInfo = pInfo; }
    // -1: none.
    double GetGlobalOpacity() const { return m_dGlobalOpacity; }
    void SetGlobalOpacity(double dOpacity) { m_dGlobalOpacity = dOpacity; }
    void ClearGlobalOpacity() { m_dGlobalOpacity = -1.0; }

    // ---- resource list
    // Every listed resource destroys its native objects (Destroy(bDetach));
    // then the list is emptied. Back-end destructors call it.
    void ReleaseResources(BOOL bDetach = FALSE);
    // Takes the resource out of the list unless it is a keep-alive resource.
    void DetachResource(CZaraGraphicsResource* pResource);
    BOOL HasResource(const CZaraGraphicsResource* pResource) const;
    INT_PTR GetResourceCount() const { return m_lstResources.GetCount(); }

    // ---- off-screen drawing
    // NULL once the parent is destroyed: an off-screen manager may outlive it.
    CZaraGraphicsManager* GetParentManager() const;
    const CZaraRect& GetOffScreenRect() const { return m_rectOffScreen; }
    // NULL once the image is destroyed: the frame then ends into nothing.
    CZaraImage* GetOffScreenImage() const;
    // The image is gone before the frame ends (its owner was deleted while it
    // drew): the frame then ends, here or in the destructor, into nothing.
    void DetachOffScreenImage();

protected:
    void SetParentManager(CZaraGraphicsManager* pParent);
    // The root manager of an off-screen chain.
    const CZaraGraphicsManager* GetRoot() const;
    // The resource has no owner, or one with the same root as this manager:
    // a native object of another root is never used or re-created here.
    BOOL IsOwnResource(const CZaraGraphicsResource& resource) const;
    // Back ends set these after the base is constructed.
    void SetType(int nType) { m_nType = nType; }
    void SetFeatures(int nFeatures) { m_nFeatures = nFeatures; }

    int m_nFeatures;
    int m_nType;
    CZaraRect m_rectGradient;
    int m_nBlendFill;
    double m_dScaleRatio;
    CPrintInfo* m_pPrintInfo;
    BOOL m_bShadow;
    CZaraPoint m_ptShadowOffset;
    CZaraBrush m_brShadow;
    double m_dGlobalOpacity;

private:
    friend class CZaraGraphicsResource;
    // The ring between the ellipse and its centred hole, filled (bevelled
    // for a bevel brush), and the hole's edge; empty brushes draw nothing.
    void DrawFullRing(const CZaraEllipse& ellipse, const CZaraEllipse& hole, const CZaraBrush& brFill,
                      const CZaraBrush& brLine);
    void AddResource(CZaraGraphicsResource* pResource);
    void RemoveResource(CZaraGraphicsResource* pResource);

    // Resources whose native objects this manager made, and where each one
    // stands in the list: a surface registers and drops a region for every
    // piece it fills, among hundreds of brushes.
    CList<CZaraGraphicsResource*, CZaraGraphicsResource*> m_lstResources;
    std::unordered_map<CZaraGraphicsResource*, POSITION> m_mapResourcePositions;
    CZaraImage* m_pOffScreenImage;
    CZaraRect m_rectOffScreen;
    CZaraGraphicsManager* m_pParentManager;
    // Watch the target image and the parent, which the caller may destroy
    // before this manager ends its frame.
    std::unique_ptr<CZaraAliveCheck> m_pOffScreenImageAlive;
    std::unique_ptr<CZaraAliveCheck> m_pParentAlive;
    mutable CZaraLifeline m_lifeline;
};
