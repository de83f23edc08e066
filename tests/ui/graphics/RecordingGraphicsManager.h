/*
 * Stands in for a real drawing surface, so that a test can read back what a graphics manager was
 * asked to do. Drawing, clipping and layer overrides go through Log, which appends one
 * RecordedCall to calls in order of arrival; an override with a shape to keep then fills it in
 * through the returned reference, and Describe flattens a geometry into the same record. Binding
 * and BeginDraw are counted instead of logged, and public flags let a test choose whether validity
 * and drawing appear to succeed. Geometries, text formats, brushes and images get their handles
 * through Attach and lose them through Detach.
 */
#pragma once
// A graphics back end for tests: it draws nothing and logs every primitive
// it is asked for, with the shape, the brush and the geometry's outline, so
// that the composite shapes of the base class can be checked call by call.
// Resource creation hands out counted fake handles.

#include <afxwin.h>

#include <string>
#include <vector>

#include "CZaraBrush.h"
#include "CZaraComplexGeometry.h"
#include "CZaraEllipseGeometry.h"
#include "CZaraGeometry.h"
#include "CZaraGraphicsManager.h"
#include "CZaraImage.h"
#include "CZaraPolygonGeometry.h"
#include "CZaraStrokeStyle.h"
#include "CZaraTextFormat.h"
#include "ZaraGeometrySegments.h"

// One piece of a complex geometry's outline. The radius and the two flags are filled in for arcs
// alone, and a Bezier keeps its end point but not its control points.
struct RecordedSegment {
    char kind = 'L';  // 'L' line, 'A' arc, 'B' Bezier
    CZaraPoint ptEnd;
    CZaraSize radius;
    BOOL bClockwise = FALSE;
    BOOL bLargeArc = FALSE;
};

// One flat record serves all operations, so a field means something only for the operations that
// set it; the rest keep their defaults.
struct RecordedCall {
    std::string op;
    CZaraRect rect;
    CZaraEllipse ellipse;
    CZaraPoint pt1;
    CZaraPoint pt2;
    // Holds the radii of an arc between points, or the drawn size of an image.
    CZaraSize size;
    // For DrawArcBetweenPoints, bFlag1 is the clockwise flag and bFlag2 the large-arc flag.
    BOOL bFlag1 = FALSE;
    BOOL bFlag2 = FALSE;
    // Carries the flags of SetClipArea, the interpolation of DrawImage or the mode of
    // CombineGeometry.
    int nMode = 0;
    // Holds the stroke width, except for DrawImage, which stores its opacity here.
    double dWidth = 0.0;
    bool bHasStyle = false;
    // Stays -1 when the call had no stroke style, as nLineJoin does, so a missing style is not
    // mistaken for a cap or join of value 0.
    int nStartCap = -1;
    int nLineJoin = -1;
    std::vector<float> dashes;  // the stroke style's custom dashes
    CZaraBrush brush;
    CZaraRect rectGradient;  // the manager's gradient bounds at the call
    // The geometry: its kind, start point and segments (complex), or points.
    std::string geometryKind;
    CZaraPoint ptStart;
    std::vector<RecordedSegment> segments;
    std::vector<CZaraPoint> points;
};

class RecordingGraphicsManager : public CZaraGraphicsManager {
public:
    // The type and feature flags are set on the base class, so a test can make the same recorder
    // pose as a different kind of back end.
    explicit RecordingGraphicsManager(int nType = TYPE_GDI, int nFeatures = 0)
    {
        SetType(nType);
        SetFeatures(nFeatures);
    }
    // Resources are released here, while this class is still the dynamic type. In the base
    // destructor, virtual calls would no longer reach the overrides below, and the counters they
    // touch would already be gone.
    ~RecordingGraphicsManager() override { ReleaseResources(); }

    std::vector<RecordedCall> calls;
    // The flags from here to bBindFails are switches for the test: they are returned as set and do
    // not follow from what was bound or drawn.
    BOOL bValid = TRUE;
    BOOL bBeginSucceeds = TRUE;
    BOOL bBindFails = FALSE;
    BOOL bAntialiasing = FALSE;
    int nBeginCount = 0;
    CDC* pBoundDC = NULL;
    int nBindCount = 0;
    int nBindWithRectCount = 0;
    CRect rectBoundWith;
    int nHandleSerial = 0;

    // Lists the operation names in call order, so a test can compare a whole sequence at once.
    std::vector<std::string> Ops() const
    {
        std::vector<std::string> ops;
        for (const RecordedCall& c : calls)
            ops.push_back(c.op);
        return ops;
    }
    // Matches the full name: "DrawRectangle" does not count a "DrawRoundedRectangle" call.
    size_t Count(const std::string& op) const
    {
        size_t n = 0;
        for (const RecordedCall& c : calls)
            n += c.op == op ? 1 : 0;
        return n;
    }

    CZaraGraphicsManager* CreateOffScreenManager(const CZaraRect&, CZaraImage*) override { return NULL; }
    BOOL IsValid() const override { return bValid; }
    // Counts each call, even one with a NULL DC, whereas BindDC counts only real DCs. The
    // rectangle is kept from the last call alone.
    void BindDCWithRect(CDC* pDC, const CRect& rect) override
    {
        rectBoundWith = rect;
        ++nBindWithRectCount;
        pBoundDC = pDC;
    }
    void BindDC(CDC* pDC, BOOL) override
    {
        // Passing NULL unbinds the DC and is left out of the count, so nBindCount tells how often
        // a DC was really attached.
        if (pDC != NULL)
            ++nBindCount;
        pBoundDC = pDC;
    }
    BOOL BeginDraw() override
    {
        // The attempt is counted before the outcome is known, so failed starts show up too.
        // Success needs both the test's switch and a DC bound beforehand.
        ++nBeginCount;
        return bBeginSucceeds && pBoundDC != NULL;
    }
    void EndDraw() override { Log("EndDraw"); }
    BOOL IsBindFailed() const override { return bBindFails; }
    void Clear(const CZaraColor&) override { Log("Clear"); }

    void DrawLine(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraBrush& brush, double dWidth,
                  const CZaraStrokeStyle* pStyle) override
    {
        RecordedCall& c = Log("DrawLine", &brush, dWidth, pStyle);
        c.pt1 = pt1;
        c.pt2 = pt2;
    }
    void DrawLines(const CZaraPointsArray& arPoints, const CZaraBrush& brush, double dWidth,
                   const CZaraStrokeStyle* pStyle) override
    {
        RecordedCall& c = Log("DrawLines", &brush, dWidth, pStyle);
        for (INT_PTR i = 0; i < arPoints.GetSize(); ++i)
            c.points.push_back(arPoints[i]);
    }
    // Keeps the brush only. The points, width and style are dropped, so dWidth reads 0 and
    // bHasStyle false whatever the caller passed.
    void DrawScatter(const CZaraPointsArray&, const CZaraBrush& brush, double, const CZaraStrokeStyle*) override
    {
        Log("DrawScatter", &brush);
    }
    void DrawRectangle(const CZaraRect& rect, const CZaraBrush& brush, double dWidth,
                       const CZaraStrokeStyle* pStyle) override
    {
        Log("DrawRectangle", &brush, dWidth, pStyle).rect = rect;
    }
    void FillRectangle(const CZaraRect& rect, const CZaraBrush& brush) override
    {
        Log("FillRectangle", &brush).rect = rect;
    }
    void DrawRoundedRectangle(const CZaraRoundedRect& rect, const CZaraBrush& brush, double dWidth,
                              const CZaraStrokeStyle* pStyle) override
    {
        // Only the outer rectangle is recorded; the corner radii are not, here or in the fill
        // below.
        Log("DrawRoundedRectangle", &brush, dWidth, pStyle).rect = rect.rect;
    }
    void FillRoundedRectangle(const CZaraRoundedRect& rect, const CZaraBrush& brush) override
    {
        Log("FillRoundedRectangle", &brush).rect = rect.rect;
    }
    void DrawEllipse(const CZaraEllipse& ellipse, const CZaraBrush& brush, double dWidth,
                     const CZaraStrokeStyle* pStyle) override
    {
        Log("DrawEllipse", &brush, dWidth, pStyle).ellipse = ellipse;
    }
    void FillEllipse(const CZaraEllipse& ellipse, const CZaraBrush& brush) override
    {
        Log("FillEllipse", &brush).ellipse = ellipse;
    }
    void DrawArcBetweenPoints(const CZaraPoint& ptFrom, const CZaraPoint& ptTo, const CZaraSize& radius,
                              BOOL bClockwise, BOOL bLargeArc, const CZaraBrush& brush, double dWidth,
                              const CZaraStrokeStyle* pStyle) override
    {
        RecordedCall& c = Log("DrawArcBetweenPoints", &brush, dWidth, pStyle);
        c.pt1 = ptFrom;
        c.pt2 = ptTo;
        c.size = radius;
        c.bFlag1 = bClockwise;
        c.bFlag2 = bLargeArc;
    }
    // The two angles and the direction are not recorded, so arcs on the same ellipse look alike in
    // the log.
    void DrawArc(const CZaraEllipse& ellipse, double, double, BOOL, const CZaraBrush& brush, double dWidth,
                 const CZaraStrokeStyle* pStyle) override
    {
        Log("DrawArc", &brush, dWidth, pStyle).ellipse = ellipse;
    }
    void DrawGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush, double dWidth,
                      const CZaraStrokeStyle* pStyle) override
    {
        Describe(Log("DrawGeometry", &brush, dWidth, pStyle), geometry);
    }
    void FillGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush) override
    {
        Describe(Log("FillGeometry", &brush), geometry);
    }
    void DrawImage(const CZaraImage&, const CZaraPoint& ptTopLeft, const CZaraSize& size, double dOpacity,
                   int nInterpolation, const CZaraRect&) override
    {
        RecordedCall& c = Log("DrawImage");
        c.pt1 = ptTopLeft;
        c.size = size;
        c.dWidth = dOpacity;
        c.nMode = nInterpolation;
    }
    // Neither the text nor its format is recorded, only the target rectangle and the brush.
    void DrawText(const CString&, const CZaraRect& rect, const CZaraTextFormat&, const CZaraBrush& brush) override
    {
        Log("DrawText", &brush).rect = rect;
    }
    CZaraSize GetTextSize(const CString&, const CZaraTextFormat&, double, BOOL) override { return CZaraSize(); }

    void SetClipArea(const CZaraGeometry& geometry, int nFlags) override
    {
        RecordedCall& c = Log("SetClipArea");
        c.nMode = nFlags;
        Describe(c, geometry);
    }
    void ReleaseClipArea() override { Log("ReleaseClipArea"); }
    void PushClipArea(const CZaraGeometry& geometry) override { Describe(Log("PushClipArea"), geometry); }
    void PopClipArea() override { Log("PopClipArea"); }
    void PushLayer(const CZaraGeometry&, double, const CZaraTransformMatrices&) override { Log("PushLayer"); }
    void PushOpacityMaskLayer(const CZaraGeometry&, const CZaraBrush& brush, const CZaraTransformMatrices&) override
    {
        Log("PushOpacityMaskLayer", &brush);
    }
    void PopLayer() override { Log("PopLayer"); }
    // The output geometry is left untouched. The first operand is described in the usual geometry
    // fields, and the second can add only its bounds, because the record has room for one
    // geometry.
    void CombineGeometry(CZaraGeometry&, const CZaraGeometry& a, const CZaraGeometry& b, int nMode) override
    {
        RecordedCall& c = Log("CombineGeometry");
        c.nMode = nMode;
        Describe(c, a);
        // The second operand, when an ellipse, by its bounds.
        if (b.IsKindOf(RUNTIME_CLASS(CZaraEllipseGeometry)))
            c.rect = static_cast<const CZaraEllipseGeometry&>(b).GetEllipse().GetBoundsRect();
    }

    void GetGeometryBoundingRect(const CZaraGeometry&, CZaraRect& rect) override { rect = CZaraRect(); }
    // The interface passes resources as const, yet the handle is stored on the resource itself,
    // hence the const_cast here and in the other create and destroy methods.
    LPVOID CreateGeometry(const CZaraGeometry& geometry) override
    {
        return Attach(const_cast<CZaraGeometry&>(geometry));
    }
    void DestroyGeometry(const CZaraGeometry& geometry) override { Detach(const_cast<CZaraGeometry&>(geometry)); }
    LPVOID CreateTextFormat(const CZaraTextFormat& format) override
    {
        return Attach(const_cast<CZaraTextFormat&>(format));
    }
    void DestroyTextFormat(const CZaraTextFormat& format) override { Detach(const_cast<CZaraTextFormat&>(format)); }
    LPVOID CreateBrush(const CZaraBrush& brush) override { return Attach(const_cast<CZaraBrush&>(brush)); }
    void DestroyBrush(const CZaraBrush& brush) override
    {
        // Counts calls, so a brush destroyed twice adds two.
        ++nBrushesDestroyed;
        Detach(const_cast<CZaraBrush&>(brush));
    }
    BOOL SetBrushOpacity(const CZaraBrush&) override { return TRUE; }
    LPVOID CreateImage(const CZaraImage& image) override { return Attach(const_cast<CZaraImage&>(image)); }
    void DestroyImage(const CZaraImage& image) override { Detach(const_cast<CZaraImage&>(image)); }
    CZaraSize GetImageSize(const CZaraImage&) override { return CZaraSize(); }
    BOOL CopyImage(const CZaraImage&, CZaraImage&, const CZaraRect&) override { return FALSE; }
    // Stroke styles get no handle and do not advance the serial; drawing calls read their caps,
    // joins and dashes directly from the style object.
    LPVOID CreateStrokeStyle(const CZaraStrokeStyle&) override { return NULL; }
    void DestroyStrokeStyle(const CZaraStrokeStyle&) override {}
    HBITMAP ExportImageToBitmap(const CZaraImage&) override { return NULL; }
    void EnableAntialiasing(BOOL bEnable) override { bAntialiasing = bEnable; }
    BOOL IsAntialiasingEnabled() const override { return bAntialiasing; }

    int nBrushesDestroyed = 0;

private:
    // Builds the record that the overrides share and returns a reference to the stored copy. The
    // reference holds only until the next Log call, since push_back may move the vector's storage,
    // so the caller must fill in its fields at once.
    RecordedCall& Log(const char* pszOp, const CZaraBrush* pBrush = NULL, double dWidth = 0.0,
                      const CZaraStrokeStyle* pStyle = NULL)
    {
        RecordedCall c;
        c.op = pszOp;
        // Operations without a brush leave the default one in the record.
        if (pBrush != NULL)
            c.brush = *pBrush;
        c.dWidth = dWidth;
        if (pStyle != NULL) {
            c.bHasStyle = true;
            c.nStartCap = pStyle->GetStartCap();
            c.nLineJoin = pStyle->GetLineJoin();
            for (INT_PTR i = 0; i < pStyle->GetCustomDashes().GetSize(); ++i)
                c.dashes.push_back(pStyle->GetCustomDashes()[i]);
        }
        // The bounds are read at the moment of the call, because the manager may hold different
        // ones by the time the test looks.
        c.rectGradient = GetGradientBounds();
        calls.push_back(c);
        return calls.back();
    }
    // Copies the outline into the record by value, so the test can read it after the geometry is
    // gone. The IsKindOf check before each static_cast is what makes the cast valid.
    static void Describe(RecordedCall& c, const CZaraGeometry& geometry)
    {
        if (geometry.IsKindOf(RUNTIME_CLASS(CZaraComplexGeometry))) {
            const CZaraComplexGeometry& g = static_cast<const CZaraComplexGeometry&>(geometry);
            c.geometryKind = "complex";
            c.ptStart = g.GetStartPoint();
            const CObArray& segs = g.GetSegments();
            // Each segment adds one entry, so indexes in the record match those in GetSegments().
            for (INT_PTR i = 0; i < segs.GetSize(); ++i) {
                RecordedSegment s;
                if (const CZaraLineSegment* pLine = DYNAMIC_DOWNCAST(CZaraLineSegment, segs[i])) {
                    s.kind = 'L';
                    s.ptEnd = pLine->m_ptEnd;
                } else if (const CZaraArcSegment* pArc = DYNAMIC_DOWNCAST(CZaraArcSegment, segs[i])) {
                    s.kind = 'A';
                    s.ptEnd = pArc->m_ptEnd;
                    s.radius = pArc->m_radius;
                    s.bClockwise = pArc->m_bClockwise;
                    s.bLargeArc = pArc->m_bLargeArc;
                } else if (const CZaraBezierSegment* pBez = DYNAMIC_DOWNCAST(CZaraBezierSegment, segs[i])) {
                    s.kind = 'B';
                    s.ptEnd = pBez->m_ptEnd;
                }
                c.segments.push_back(s);
            }
        } else if (geometry.IsKindOf(RUNTIME_CLASS(CZaraPolygonGeometry))) {
            const CZaraPolygonGeometry& g = static_cast<const CZaraPolygonGeometry&>(geometry);
            c.geometryKind = "polygon";
            for (INT_PTR i = 0; i < g.GetPoints().GetSize(); ++i)
                c.points.push_back(g.GetPoints()[i]);
        } else if (geometry.IsKindOf(RUNTIME_CLASS(CZaraEllipseGeometry))) {
            c.geometryKind = "ellipse";
            c.ellipse = static_cast<const CZaraEllipseGeometry&>(geometry).GetEllipse();
        } else {
            // Other geometries are known by their MFC runtime class name alone, with no outline.
            c.geometryKind = geometry.GetRuntimeClass()->m_lpszClassName;
        }
    }
    // Makes a fake handle from the next serial number and links the resource to this manager. The
    // serial is incremented first, so the first handle is 1 and not 0, which would read as NULL.
    // The cast through INT_PTR widens the int to pointer size.
    LPVOID Attach(CZaraGraphicsResource& resource)
    {
        LPVOID pHandle = reinterpret_cast<LPVOID>(static_cast<INT_PTR>(++nHandleSerial));
        resource.SetHandles(this, pHandle);
        return pHandle;
    }
    // Clears the manager link along with the handles, so the resource no longer refers to this
    // object.
    void Detach(CZaraGraphicsResource& resource) { resource.SetHandles(NULL, NULL, NULL, NULL); }
};
