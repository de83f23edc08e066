// The GDI+ back end: start-up, binding, frames, off-screen surfaces,
// conversions, clipping and world transforms.

#include "CZaraGraphicsManagerGdiPlus.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "CZaraDrawManager.h"
#include "CZaraGeometry.h"
#include "CZaraGlobalData.h"
#include "CZaraImage.h"
#include "CZaraTextFormat.h"
#include "GdiPlusCurveFlattening.h"
#include "GdiPlusDashBound.h"
#include "GdiPlusDashPhase.h"
#include "GdiPlusDeviceRange.h"
#include "GdiPlusNativeGeometry.h"
#include "GdiPlusTransformGuard.h"
#include "GdiplusStartupHelper.h"
#include "ZaraGdiplusHelpers.h"
#include "ZaraRenderCoords.h"

namespace gpf = Gdiplus::DllExports;

// Draws through GDI+ on a bound DC or into an off-screen image. The usual order is to start GDI+,
// bind a DC, call BeginDraw, draw, and call EndDraw. BeginDraw makes m_pGraphics, and the drawing,
// clipping and transform calls do nothing while it is NULL. World coordinates are doubles that are
// held to the device range, narrowed to float, then snapped and moved by the shadow offset as
// needed. Saved clips end with their frame, while saved transforms stay in their list until popped
// or until the manager is destroyed. Native objects are deleted while GDI+ runs and merely
// forgotten once it is shut down.
IMPLEMENT_DYNCREATE(CZaraGraphicsManagerGdiPlus, CZaraGraphicsManager)

BOOL CZaraGraphicsManagerGdiPlus::SnapLinesToPixels = TRUE;
BOOL CZaraGraphicsManagerGdiPlus::SnapRectanglesToPixels = TRUE;

namespace {

// Scales a 0..1 channel to a byte by cutting off the fraction, not rounding: 0.5 gives 127.5 and
// so 127. Values outside the range end at 0 or 255.
BYTE ChannelByte(double d)
{
    const double v = d * 255.0;
    // The test is written as a negation so that a NaN, which fails every comparison, also gives 0
    // and never reaches the cast.
    if (!(v > 0.0))
        return 0;
    return v >= 255.0 ? 255 : static_cast<BYTE>(v);
}

// World coordinates go to GDI+ as floats: its world transform may still
// shrink them onto the surface (the device range is kept by HoldToDevice).
// What float cannot hold is held at its largest value; what is not a
// number gives 0 (the operations refuse it before).
float HeldFloat(double d)
{
    if (!std::isfinite(d))
        return 0.0f;
    if (d > FLT_MAX)
        return FLT_MAX;
    if (d < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(d);
}

// Truncation goes towards zero, so 3.7 becomes 3.5 and -1.2 becomes -0.5, while -0.9 and 0.9 both
// land on 0.5.
float SnapToPixelCentre(float f) { return std::trunc(f) + 0.5f; }

}  // namespace

// ---- start-up

BOOL CZaraGraphicsManagerGdiPlus::StartGdiplus(BOOL bNoBackgroundThread)
{
    return GdiplusStartupHelper::Instance().Start(bNoBackgroundThread);
}

void CZaraGraphicsManagerGdiPlus::ShutdownGdiplus() { GdiplusStartupHelper::Instance().Stop(); }

int CZaraGraphicsManagerGdiPlus::GetGdiplusStartCount() { return GdiplusStartupHelper::GetStartCount(); }

BOOL CZaraGraphicsManagerGdiPlus::IsValid() const { return GetGdiplusStartCount() > 0; }

// ---- construction and binding

void CZaraGraphicsManagerGdiPlus::Init()
{
    // Init clears the DC pointers, so the constructors call it before BindDC; later it would wipe
    // out the binding. A NULL m_pGraphics also tells BeginDraw that no frame is open.
    SetType(TYPE_GDIPLUS);
    SetFeatures(FEATURES_ADVANCED);
    m_pBoundDC = NULL;
    m_pTargetDC = NULL;
    m_pDoubleBufferDC = NULL;
    m_bDoubleBuffering = FALSE;
    m_hPreviousBitmap = NULL;
    m_pGraphics = NULL;
    m_sizeScale = CZaraSize(1.0, 1.0);
}

CZaraGraphicsManagerGdiPlus::CZaraGraphicsManagerGdiPlus()
{
    Init();
    // GDI+ is started here, but the destructor does not stop it; ShutdownGdiplus is a separate
    // call.
    StartGdiplus(FALSE);
}

CZaraGraphicsManagerGdiPlus::CZaraGraphicsManagerGdiPlus(CDC* pDC, BOOL bDoubleBuffer,
                                                         CZaraGraphicsManagerParams*)
{
    Init();
    StartGdiplus(FALSE);
    BindDC(pDC, bDoubleBuffer);
    // With a DC bound the first frame is opened at once, so a further BeginDraw before EndDraw
    // returns FALSE.
    if (m_pBoundDC != NULL)
        BeginDraw();
}

CZaraGraphicsManagerGdiPlus::CZaraGraphicsManagerGdiPlus(const CZaraRect& rect, CZaraImage* pImage)
    : CZaraGraphicsManager(rect, pImage)
{
    // This off-screen form neither starts GDI+ nor opens a frame. CreateOffScreenManager calls
    // BeginDraw after it has set the parent.
    Init();
}

CZaraGraphicsManagerGdiPlus::~CZaraGraphicsManagerGdiPlus()
{
    // The frame is closed first, as EndDraw still needs the graphics and the surface. For an
    // off-screen manager whose frame is still open, this is also where the finished bitmap reaches
    // the image, so the image must outlive the manager.
    EndDraw();
    const BOOL bStarted = GetGdiplusStartCount() > 0;
    while (!m_lstTransforms.IsEmpty()) {
        zara::GdiplusMatrix* pMatrix = m_lstTransforms.RemoveTail();
        if (bStarted)
            zara::DeleteGdiplusMatrix(pMatrix);
        else
            zara::ForgetGdiplusObject(pMatrix);
    }
    ReleaseResources(FALSE);
    Surface().Release();
}

void CZaraGraphicsManagerGdiPlus::BindDC(CDC* pDC, BOOL bDoubleBuffer)
{
    // An off-screen manager draws on its own surface, so a request to bind it to a DC is ignored.
    if (GetOffScreenImage() == NULL)
        Surface().Bind(pDC, bDoubleBuffer);
}

// The rectangle plays no part in the binding; this is BindDC with double buffering on.
void CZaraGraphicsManagerGdiPlus::BindDCWithRect(CDC* pDC, const CRect&) { BindDC(pDC, TRUE); }

// ---- frames

BOOL CZaraGraphicsManagerGdiPlus::BeginDraw()
{
    // FALSE here means that a frame is already open. TRUE does not promise that drawing will work:
    // a frame whose native graphics could not be made also returns TRUE, and m_pGraphics stays
    // NULL.
    if (m_pGraphics != NULL)
        return FALSE;

    if (GetOffScreenImage() != NULL) {
        const CZaraGraphicsManagerGdiPlus* pParent =
            DYNAMIC_DOWNCAST(CZaraGraphicsManagerGdiPlus, GetParentManager());
        // The parent's queued drawing is completed first, because its target DC is handed to
        // BeginOffScreen just below and must show all that was drawn so far.
        if (pParent != NULL && pParent->m_pGraphics != NULL)
            pParent->KeepGraphics(gpf::GdipFlush(pParent->GetGraphics(), Gdiplus::FlushIntentionSync));
        if (!Surface().BeginOffScreen(GetOffScreenRect(), RGB(0, 0, 0),
                                      pParent != NULL ? pParent->GetTargetDC() : NULL))
            return FALSE;
    } else {
        Surface().BeginOnBound(GetScaleRatio());
    }

    // GDI+ is never called while it is not running.
    CDC* pTarget = GetTargetDC();
    if (pTarget != NULL && pTarget->GetSafeHdc() != NULL && GetGdiplusStartCount() > 0)
        m_pGraphics = zara::NewGdiplusGraphicsFromHDC(pTarget->GetSafeHdc());
    if (m_pGraphics == NULL || m_pGraphics->pNative == NULL) {
        // No native graphics: the frame draws nothing. Its memory DC or
        // surface would be lost to the next one, which no graphics marks.
        zara::DeleteGdiplusGraphics(m_pGraphics);
        // The pointer must be NULL again, or the next BeginDraw would take the failed frame for an
        // open one and refuse.
        m_pGraphics = NULL;
        Surface().AbandonFrame();
        return TRUE;
    }
    // In this mode a pixel covers the span from one whole coordinate to the next, with its centre
    // at .5. That is why SnapToPixelCentre adds 0.5: without scaling, a line of width 1 at y = 3.5
    // fills exactly row 3.
    KeepGraphics(gpf::GdipSetPixelOffsetMode(GetGraphics(), Gdiplus::PixelOffsetModeHighQuality));
    EnableAntialiasing(TRUE);
    return TRUE;
}

void CZaraGraphicsManagerGdiPlus::EndDraw()
{
    // Clips pushed in this frame and never popped end with it.
    const BOOL bStarted = GetGdiplusStartCount() > 0;
    // Entries can be NULL, since PushClipArea adds one even when the clip could not be saved.
    while (!m_lstSavedClips.IsEmpty()) {
        zara::GdiplusRegion* pSaved = m_lstSavedClips.RemoveTail();
        if (bStarted)
            zara::DeleteGdiplusRegion(pSaved);
        else
            zara::ForgetGdiplusObject(pSaved);
    }
    ReleaseClipArea();
    // The graphics goes before Surface().EndFrame(), because it still refers to the DC of the
    // surface that is about to be finished.
    if (bStarted)
        zara::DeleteGdiplusGraphics(m_pGraphics);
    else
        zara::ForgetGdiplusObject(m_pGraphics);
    m_pGraphics = NULL;
    HBITMAP hbmp = Surface().EndFrame();
    CZaraImage* pImage = GetOffScreenImage();
    if (pImage != NULL && hbmp != NULL) {
        // The old native image is destroyed by the manager that made it, which need not be this
        // one, before the new bitmap is attached.
        if (pImage->GetGraphicsManager() != NULL)
            pImage->GetGraphicsManager()->DestroyImage(*pImage);
        if (GetGdiplusStartCount() > 0)
            AttachImage(*pImage, zara::NewGdiplusBitmapFromHBITMAP(hbmp));
    }
    // The bitmap handed over by EndFrame is owned here, so it is deleted whether or not an image
    // took its contents.
    if (hbmp != NULL)
        ::DeleteObject(hbmp);
}

CZaraGraphicsManager* CZaraGraphicsManagerGdiPlus::CreateOffScreenManager(const CZaraRect& rect,
                                                                          CZaraImage* pImage)
{
    // A rectangle without width or height is refused, as is a manager without a bound DC. The
    // caller must be ready for NULL.
    if (m_pBoundDC == NULL || rect.right == rect.left || rect.bottom == rect.top)
        return NULL;
    CZaraGraphicsManagerGdiPlus* pManager = new CZaraGraphicsManagerGdiPlus(rect, pImage);
    pManager->SetFeatures(GetFeatures());
    pManager->SetBlendFill(GetBlendFill());
    // The parent must be set before BeginDraw, which flushes the parent's graphics and passes its
    // target DC to the new surface.
    pManager->SetParentManager(this);
    // Its frame begins smooth, as every frame does.
    if (!pManager->BeginDraw()) {
        delete pManager;
        return NULL;
    }
    return pManager;
}

void CZaraGraphicsManagerGdiPlus::Clear(const CZaraColor& color)
{
    if (m_pGraphics == NULL || !zara::IsFiniteColor(color))
        return;
    // An empty colour stands for the window colour at full opacity.
    const CZaraColor clr = color.IsEmpty() ? CZaraColor(g_globalData.m_clrWindow, 1.0) : color;
    KeepGraphics(gpf::GdipGraphicsClear(GetGraphics(), ColorToARGB(clr, 1.0)));
}

void CZaraGraphicsManagerGdiPlus::EnableAntialiasing(BOOL bEnable)
{
    if (m_pGraphics != NULL)
        KeepGraphics(gpf::GdipSetSmoothingMode(GetGraphics(),
                                               bEnable ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeNone));
}

BOOL CZaraGraphicsManagerGdiPlus::IsAntialiasingEnabled() const
{
    if (m_pGraphics == NULL)
        return FALSE;
    Gdiplus::SmoothingMode mode = Gdiplus::SmoothingModeNone;
    // If the query fails, mode keeps its starting value and the answer is FALSE.
    KeepGraphics(gpf::GdipGetSmoothingMode(GetGraphics(), &mode));
    return mode != Gdiplus::SmoothingModeNone;
}

// ---- conversions

Gdiplus::ARGB CZaraGraphicsManagerGdiPlus::ColorToARGB(const CZaraColor& color, double dOpacityFactor)
{
    // The opacity factor touches alpha alone: an alpha of 1.0 with a factor of 0.5 gives 127, and
    // red, green and blue stay as they are.
    return zara::MakeARGB(ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b),
                          ChannelByte(color.a * dOpacityFactor));
}

void CZaraGraphicsManagerGdiPlus::HoldToDevice(double& x, double& y) const
{
    const double kLimit = zara::kGdiCoordLimit;
    // A point that is not finite is left alone, and so is one whose world coordinates already lie
    // within the limit; the transform is fetched just for the rest.
    if (!std::isfinite(x) || !std::isfinite(y) || (std::fabs(x) <= kLimit && std::fabs(y) <= kLimit))
        return;
    const auto held = [kLimit](double d) { return d > kLimit ? kLimit : d < -kLimit ? -kLimit : d; };
    double m[6];
    zara::gdiplus_range::WorldToDevice(m_pGraphics, m);
    const double det = m[0] * m[3] - m[1] * m[2];
    const double dx = m[0] * x + m[2] * y + m[4];
    const double dy = m[1] * x + m[3] * y + m[5];
    // A shrinking transform may bring a far point back into range. At scale 0.5, an x of 1.5 times
    // the limit lands at 0.75 of it and stays exact.
    if (std::fabs(dx) <= kLimit && std::fabs(dy) <= kLimit)
        return;
    // Without a usable inverse there is no way back from device to world, so the world coordinates
    // themselves are held at the limit.
    if (det == 0.0 || !std::isfinite(det) || !std::isfinite(dx) || !std::isfinite(dy)) {
        x = held(x);
        y = held(y);
        return;
    }
    // The point is held in device space and taken back through the inverse matrix. At scale 2
    // without an offset, det is 4; an x of twice the limit L maps to 4L, is held at L, and returns
    // as 2L / 4 = L / 2, which the transform puts exactly on the limit.
    const double u = held(dx) - m[4];
    const double v = held(dy) - m[5];
    x = (m[3] * u - m[2] * v) / det;
    y = (m[0] * v - m[1] * u) / det;
}

BOOL CZaraGraphicsManagerGdiPlus::CutToRange(CZaraPoint& pt1, CZaraPoint& pt2) const
{
    double m[6];
    zara::gdiplus_range::WorldToDevice(m_pGraphics, m);
    return zara::gdiplus_range::CutSegment(m, pt1.x, pt1.y, pt2.x, pt2.y);
}

// The callers here take NULL to mean that the path can be used as it is. Any other result is a new
// path which the caller must delete.
zara::GdiplusPath* CZaraGraphicsManagerGdiPlus::HeldPath(zara::GdiplusPath* pPath, BOOL bFill) const
{
    return zara::gdiplus_range::HeldPath(m_pGraphics, pPath, bFill != FALSE);
}

BOOL CZaraGraphicsManagerGdiPlus::IsWithinRange(const Gdiplus::RectF& r, BOOL& bFinite) const
{
    double m[6];
    zara::gdiplus_range::WorldToDevice(m_pGraphics, m);
    // The far corner is added up in double, where two large floats cannot overflow. Width and
    // Height are tested on their own, as a float subtraction may already have made them infinite.
    const double x0 = r.X, y0 = r.Y, x1 = x0 + r.Width, y1 = y0 + r.Height;
    bFinite = std::isfinite(r.Width) && std::isfinite(r.Height) &&
              std::isfinite(m[0] * x0 + m[2] * y0 + m[4]) && std::isfinite(m[1] * x0 + m[3] * y0 + m[5]) &&
              std::isfinite(m[0] * x1 + m[2] * y1 + m[4]) && std::isfinite(m[1] * x1 + m[3] * y1 + m[5]);
    return bFinite && zara::gdiplus_range::IsRectWithin(m, r.X, r.Y, r.Width, r.Height);
}

void CZaraGraphicsManagerGdiPlus::FillCutShape(zara::GdiplusPath* pPath, Gdiplus::GpBrush* pBrush)
{
    // This method takes over pPath and deletes it on every way out, even when the brush is NULL
    // and nothing is filled.
    if (pPath != NULL && pPath->pNative != NULL && pBrush != NULL) {
        zara::GdiplusPath* pHeld = HeldPath(pPath, TRUE);
        KeepGraphics(gpf::GdipFillPath(GetGraphics(), pBrush, pHeld != NULL ? pHeld->pNative : pPath->pNative));
        zara::DeleteGdiplusPath(pHeld);
    }
    zara::DeleteGdiplusPath(pPath);
}

void CZaraGraphicsManagerGdiPlus::StrokeCutShape(zara::GdiplusPath* pPath, zara::GdiplusPen* pPen)
{
    // As in FillCutShape, the path is owned here and deleted even if it is not stroked; the pen
    // stays with the caller.
    if (pPath != NULL && pPath->pNative != NULL && pPen != NULL && pPen->pNative != NULL)
        StrokeHeldPath(pPath, pPen);
    zara::DeleteGdiplusPath(pPath);
}

namespace {

// Moves the start of the polyline on by d world units; false when nothing
// of it is left.
bool SkipAlong(std::vector<Gdiplus::PointF>& points, double d)
{
    while (points.size() >= 2) {
        const double dx = points[1].X - points[0].X;
        const double dy = points[1].Y - points[0].Y;
        const double dLength = std::hypot(dx, dy);
        // With points at x = 0, 3 and 10 and d = 5, the first segment uses up 3 and is erased,
        // then the start moves 2 along the next one to x = 5. The strict comparison also drops
        // segments of no length, so the divisions below never divide by zero.
        if (d < dLength) {
            points[0].X += static_cast<Gdiplus::REAL>(dx * d / dLength);
            points[0].Y += static_cast<Gdiplus::REAL>(dy * d / dLength);
            return true;
        }
        d -= dLength;
        points.erase(points.begin());
    }
    return false;
}

// The types of an open figure of lines through n points.
std::vector<BYTE> LineTypes(size_t n)
{
    std::vector<BYTE> types(n, Gdiplus::PathPointTypeLine);
    if (n > 0)
        types[0] = Gdiplus::PathPointTypeStart;
    return types;
}

// Strokes the figure's points (kept by the caller).
void DrawPoints(zara::GdiplusGraphics* pGraphics, zara::GdiplusPen* pPen, const std::vector<Gdiplus::PointF>& points,
                const std::vector<BYTE>& types)
{
    if (points.empty())
        return;
    zara::GdiplusPath* pFigure = zara::NewGdiplusPath(points.data(), types.data(), static_cast<INT>(points.size()),
                                                      Gdiplus::FillModeAlternate);
    if (pFigure != NULL && pFigure->pNative != NULL)
        zara::gdiplus_curves::DrawPath(pGraphics, pPen, pFigure);
    zara::DeleteGdiplusPath(pFigure);
}

}  // namespace

void CZaraGraphicsManagerGdiPlus::StrokeHeldPath(zara::GdiplusPath* pPath, zara::GdiplusPen* pPen)
{
    // Solid is the value kept if the style cannot be read, which leads to the plain stroke below.
    Gdiplus::DashStyle dash = Gdiplus::DashStyleSolid;
    zara::KeepStatus(pPen, gpf::GdipGetPenDashStyle(pPen->pNative, &dash));
    std::vector<zara::gdiplus_range::HeldFigure> figures;
    // A solid line can be cut anywhere unseen. GDI+ starts the dash pattern afresh with each
    // figure, so a cut dashed path needs its figures handled one by one to keep the dashes where
    // they were.
    if (dash == Gdiplus::DashStyleSolid || !zara::gdiplus_range::HeldFigures(m_pGraphics, pPath, figures)) {
        zara::GdiplusPath* pHeld = HeldPath(pPath, FALSE);
        zara::gdiplus_curves::DrawPath(m_pGraphics, pPen, pHeld != NULL ? pHeld : pPath);
        zara::DeleteGdiplusPath(pHeld);
        return;
    }
    // Figures that start their run go together with the pen as it is; the
    // rest each with its own pattern.
    using PenHolder = std::unique_ptr<zara::GdiplusPen, void (*)(zara::GdiplusPen*)>;
    std::vector<PenHolder> pens;
    std::vector<std::vector<Gdiplus::PointF>> pieces;  // lines only, moved on past a gap
    std::vector<Gdiplus::PointF> points;
    std::vector<BYTE> types;
    for (const zara::gdiplus_range::HeldFigure& figure : figures) {
        double dSkip = 0.0;
        PenHolder phased(figure.dRun > 0.0 ? zara::gdiplus_dashes::PenAtPhase(pPen, figure.dRun, dSkip) : NULL,
                         &zara::DeleteGdiplusPen);
        // With neither a phased pen nor a gap to skip, the figure joins the common path. A skip
        // without a phased pen still makes a piece of its own, drawn with pPen from the end of the
        // gap.
        if (phased == nullptr && !(dSkip > 0.0)) {
            points.insert(points.end(), figure.points.begin(), figure.points.end());
            types.insert(types.end(), figure.types.begin(), figure.types.end());
            continue;
        }
        // SkipAlong changes its points, so it works on a copy; the figure itself is needed whole
        // if the stroke falls back to solid.
        std::vector<Gdiplus::PointF> piece = figure.points;
        // A piece that lies wholly within a gap has nothing left to draw and is dropped.
        if (SkipAlong(piece, dSkip)) {
            pieces.push_back(piece);
            // Pens and pieces grow together, so pens[k] belongs to pieces[k]. A NULL entry means
            // the caller's pen.
            pens.push_back(std::move(phased));
        }
    }
    // The bound holds for the whole stroke, as it does uncut: too many
    // dashes over all its parts draw every part solid.
    double dDashes = zara::gdiplus_dashes::CountDashes(m_pGraphics, pPen, points.data(),
                                                       static_cast<INT>(points.size()), true);
    for (size_t k = 0; k < pieces.size(); ++k)
        dDashes += zara::gdiplus_dashes::CountDashes(m_pGraphics, pens[k] != nullptr ? pens[k].get() : pPen,
                                                     pieces[k].data(), static_cast<INT>(pieces[k].size()), true);
    if (zara::gdiplus_dashes::AreTooManyDashes(dDashes)) {
        const PenHolder solid(zara::gdiplus_dashes::SolidCopy(pPen), &zara::DeleteGdiplusPen);
        // If the solid copy cannot be made, the dashed drawing below is used after all.
        if (solid != nullptr) {
            points.clear();
            types.clear();
            // The parts are collected again from the figures, since a solid line must also cover
            // the gaps that were skipped in the pieces.
            for (const zara::gdiplus_range::HeldFigure& figure : figures) {
                points.insert(points.end(), figure.points.begin(), figure.points.end());
                types.insert(types.end(), figure.types.begin(), figure.types.end());
            }
            DrawPoints(m_pGraphics, solid.get(), points, types);
            return;
        }
    }
    for (size_t k = 0; k < pieces.size(); ++k)
        DrawPoints(m_pGraphics, pens[k] != nullptr ? pens[k].get() : pPen, pieces[k], LineTypes(pieces[k].size()));
    DrawPoints(m_pGraphics, pPen, points, types);
}

Gdiplus::PointF CZaraGraphicsManagerGdiPlus::ToPointF(double x, double y, BOOL bSnap, BOOL bHold) const
{
    // Holding comes first, while the values are still doubles, and the shadow offset last, so that
    // it is not snapped: 10.2 snaps to 10.5 and an offset of 3 gives 13.5.
    if (bHold)
        HoldToDevice(x, y);
    float fx = HeldFloat(x);
    float fy = HeldFloat(y);
    if (bSnap) {
        fx = SnapToPixelCentre(fx);
        fy = SnapToPixelCentre(fy);
    }
    if (IsShadowMode()) {
        fx += static_cast<float>(GetShadowOffset().x);
        fy += static_cast<float>(GetShadowOffset().y);
    }
    return Gdiplus::PointF(fx, fy);
}

Gdiplus::RectF CZaraGraphicsManagerGdiPlus::ToRectF(const CZaraRect& rect, BOOL bSnap, BOOL bHold) const
{
    double dl = rect.left, dt = rect.top, dr = rect.right, db = rect.bottom;
    if (bHold) {
        HoldToDevice(dl, dt);
        HoldToDevice(dr, db);
    }
    float l = HeldFloat(dl);
    float r = HeldFloat(dr);
    float t = HeldFloat(dt);
    float b = HeldFloat(db);
    if (bSnap) {
        // Each edge is snapped by itself and the size follows from the results: 10.2 and 20.9
        // become 10.5 and 20.5, a width of 10. The shadow offset moves opposite edges alike and so
        // leaves the size unchanged.
        l = SnapToPixelCentre(l);
        r = SnapToPixelCentre(r);
        t = SnapToPixelCentre(t);
        b = SnapToPixelCentre(b);
    }
    if (IsShadowMode()) {
        const float dx = static_cast<float>(GetShadowOffset().x);
        const float dy = static_cast<float>(GetShadowOffset().y);
        l += dx;
        r += dx;
        t += dy;
        b += dy;
    }
    return Gdiplus::RectF(l, t, r - l, b - t);
}

// ---- clipping

Gdiplus::CombineMode CZaraGraphicsManagerGdiPlus::ToCombineMode(int nMode)
{
    switch (nMode) {
    case CLIP_INTERSECT:
        return Gdiplus::CombineModeIntersect;
    case CLIP_UNION:
        return Gdiplus::CombineModeUnion;
    case CLIP_XOR:
        return Gdiplus::CombineModeXor;
    case CLIP_EXCLUDE:
        return Gdiplus::CombineModeExclude;
    default:
        // Any value not listed replaces the current clip.
        return Gdiplus::CombineModeReplace;
    }
}

void CZaraGraphicsManagerGdiPlus::SetClipArea(const CZaraGeometry& geometry, int nFlags)
{
    if (m_pGraphics == NULL)
        return;
    // If no native geometry can be had, the clip stays as it was.
    const GdiPlusNativeGeometry* pNative = static_cast<const GdiPlusNativeGeometry*>(CreateGeometry(geometry));
    if (pNative == NULL)
        return;
    const Gdiplus::CombineMode mode = ToCombineMode(nFlags);
    if (pNative->IsRegion()) {
        KeepGraphics(gpf::GdipSetClipRegion(GetGraphics(), pNative->Region(), mode));
        return;
    }
    // A path is brought into the device range as a filled shape before it becomes the clip; a
    // region is passed on unchanged.
    zara::GdiplusPath* pHeld = HeldPath(pNative->pPath, TRUE);
    KeepGraphics(gpf::GdipSetClipPath(GetGraphics(), pHeld != NULL ? pHeld->pNative : pNative->Path(), mode));
    zara::DeleteGdiplusPath(pHeld);
}

void CZaraGraphicsManagerGdiPlus::ReleaseClipArea()
{
    if (m_pGraphics == NULL)
        return;
    // This removes the whole clip, including areas set by outer pushes, but leaves the list of
    // saved clips alone.
    KeepGraphics(gpf::GdipResetClip(GetGraphics()));
}

void CZaraGraphicsManagerGdiPlus::PushClipArea(const CZaraGeometry& geometry)
{
    // The clip is kept in pixels, so that it comes back whatever the world
    // transform is at the pop.
    zara::GdiplusRegion* pSaved = m_pGraphics != NULL ? zara::NewGdiplusRegion() : NULL;
    // A record without a native region is useless for the pop, so it is turned into NULL, which
    // PopClipArea understands.
    if (pSaved != NULL && pSaved->pNative == NULL) {
        zara::DeleteGdiplusRegion(pSaved);
        pSaved = NULL;
    }
    if (pSaved != NULL) {
        // GDI+ gives a clip in world coordinates, so under the identity transform it comes out in
        // pixels. The guard's block must end before SetClipArea, which has to place the geometry
        // with the caller's transform.
        GdiPlusTransformGuard guard(m_pGraphics);
        KeepGraphics(gpf::GdipResetWorldTransform(GetGraphics()));
        KeepGraphics(gpf::GdipGetClip(GetGraphics(), pSaved->pNative));
    }
    // NULL is added as well, so that each push has its entry and an inner pop cannot take the clip
    // of an outer push.
    m_lstSavedClips.AddTail(pSaved);
    SetClipArea(geometry, CLIP_INTERSECT);
}

void CZaraGraphicsManagerGdiPlus::PopClipArea()
{
    if (m_lstSavedClips.IsEmpty()) {
        // A pop without a matching push leaves no clip at all.
        ReleaseClipArea();
        return;
    }
    zara::GdiplusRegion* pSaved = m_lstSavedClips.RemoveTail();
    if (pSaved == NULL) {
        // The clip before the push could not be kept: dropping the clip is
        // better than leaving this push's area on everything drawn after.
        ReleaseClipArea();
        return;
    }
    if (m_pGraphics != NULL) {
        GdiPlusTransformGuard guard(m_pGraphics);
        KeepGraphics(gpf::GdipResetWorldTransform(GetGraphics()));
        KeepGraphics(gpf::GdipSetClipRegion(GetGraphics(), pSaved->pNative, Gdiplus::CombineModeReplace));
    }
    if (GetGdiplusStartCount() > 0)
        zara::DeleteGdiplusRegion(pSaved);
    else
        zara::ForgetGdiplusObject(pSaved);
}

// ---- world transforms

void CZaraGraphicsManagerGdiPlus::PushTransform()
{
    if (m_pGraphics == NULL)
        return;
    zara::GdiplusMatrix* pMatrix = zara::NewGdiplusMatrix();
    if (pMatrix == NULL)
        return;
    if (pMatrix->pNative == NULL) {
        zara::DeleteGdiplusMatrix(pMatrix);
        return;
    }
    zara::KeepStatus(pMatrix, KeepGraphics(gpf::GdipGetWorldTransform(GetGraphics(), pMatrix->pNative)));
    // Just matrices with a native object get into the list, so PopTransform can use pNative
    // without a test.
    m_lstTransforms.AddTail(pMatrix);
}

BOOL CZaraGraphicsManagerGdiPlus::PopTransform()
{
    // Outside a frame the saved transforms wait for the next one.
    if (m_pGraphics == NULL || m_lstTransforms.IsEmpty())
        return FALSE;
    zara::GdiplusMatrix* pMatrix = m_lstTransforms.RemoveTail();
    // The saved transforms outlive the frame and may outlive GDI+ itself:
    // once it is shut down they went with it.
    if (GetGdiplusStartCount() > 0) {
        // The saved matrix replaces the current one, which undoes every transform made since the
        // push in one step.
        KeepGraphics(gpf::GdipSetWorldTransform(GetGraphics(), pMatrix->pNative));
        zara::DeleteGdiplusMatrix(pMatrix);
    } else {
        zara::ForgetGdiplusObject(pMatrix);
    }
    return TRUE;
}

void CZaraGraphicsManagerGdiPlus::ResetTransform()
{
    if (m_pGraphics == NULL)
        return;
    KeepGraphics(gpf::GdipResetWorldTransform(GetGraphics()));
    m_sizeScale = CZaraSize(1.0, 1.0);
}

void CZaraGraphicsManagerGdiPlus::SetRotateTransform(double dAngle, const CZaraPoint& ptCenter)
{
    if (m_pGraphics == NULL || dAngle == 0.0 || !zara::AreFinite({dAngle}))
        return;
    // DBL_MAX marks a coordinate that is not given, and each one falls back to 0 separately.
    const double cx = ptCenter.x == DBL_MAX ? 0.0 : ptCenter.x;
    const double cy = ptCenter.y == DBL_MAX ? 0.0 : ptCenter.y;
    // The centre is not held at the device range: a transform draws
    // nothing, and a moved centre would turn everything drawn after it.
    const Gdiplus::PointF pt = ToPointF(cx, cy, FALSE, FALSE);
    // Because each step is prepended, points pass through them in reverse: centre to origin, turn,
    // and back. The sign is turned round since GDI+ counts clockwise. With centre (10, 0) and an
    // angle of 90, (20, 0) becomes (10, 0), then (0, -10), and ends at (10, -10), above the
    // centre. In shadow mode ToPointF moves the centre along with the shadow.
    KeepGraphics(gpf::GdipTranslateWorldTransform(GetGraphics(), pt.X, pt.Y, Gdiplus::MatrixOrderPrepend));
    KeepGraphics(
        gpf::GdipRotateWorldTransform(GetGraphics(), static_cast<float>(-dAngle), Gdiplus::MatrixOrderPrepend));
    KeepGraphics(gpf::GdipTranslateWorldTransform(GetGraphics(), -pt.X, -pt.Y, Gdiplus::MatrixOrderPrepend));
}

void CZaraGraphicsManagerGdiPlus::SetScaleTransform(const CZaraSize& scale, const CZaraPoint& ptCenter)
{
    if (m_pGraphics == NULL || !zara::AreFinite({scale.cx, scale.cy, ptCenter.x, ptCenter.y}))
        return;
    // The point (-1, -1) with z = 0 means that no centre is given, and the scaling is then about
    // the origin.
    const bool bNoCentre = ptCenter.x == -1.0 && ptCenter.y == -1.0 && ptCenter.z == 0.0;
    if (!bNoCentre)
        KeepGraphics(gpf::GdipTranslateWorldTransform(GetGraphics(), HeldFloat(ptCenter.x), HeldFloat(ptCenter.y),
                                                      Gdiplus::MatrixOrderPrepend));
    // With scale 2 and centre (10, 10), the point (15, 10) is moved to (5, 0), scaled to (10, 0)
    // and moved back to (20, 10); the centre itself stays in place.
    KeepGraphics(gpf::GdipScaleWorldTransform(GetGraphics(), static_cast<float>(scale.cx), static_cast<float>(scale.cy),
                                              Gdiplus::MatrixOrderPrepend));
    if (!bNoCentre)
        KeepGraphics(gpf::GdipTranslateWorldTransform(GetGraphics(), -HeldFloat(ptCenter.x), -HeldFloat(ptCenter.y),
                                                      Gdiplus::MatrixOrderPrepend));
    // The stored scale is replaced, not multiplied with the one before.
    m_sizeScale = scale;
}

void CZaraGraphicsManagerGdiPlus::SetTranslateTransform(const CZaraSize& offset)
{
    if (m_pGraphics == NULL || !zara::AreFinite({offset.cx, offset.cy}))
        return;
    KeepGraphics(gpf::GdipTranslateWorldTransform(GetGraphics(), HeldFloat(offset.cx), HeldFloat(offset.cy),
                                                  Gdiplus::MatrixOrderPrepend));
}

void CZaraGraphicsManagerGdiPlus::SetMatrixTransform(const CZaraTransformMatrices& transforms)
{
    if (m_pGraphics == NULL)
        return;
    // Each record is prepended to the transform, so the last one in the list is the first to act
    // on a point.
    for (INT_PTR i = 0; i < transforms.GetSize(); ++i) {
        const CZaraTransformMatrix& record = transforms[i];
        if (record.values.IsEmpty())
            continue;
        float m[6] = {0, 0, 0, 0, 0, 0};
        bool bFinite = true;
        // Values that a record lacks stay 0: one with four values has no translation. One value
        // that is not finite makes the whole record be skipped, while the others still apply.
        for (int k = 0; k < 6 && k < record.values.GetSize(); ++k) {
            bFinite = bFinite && std::isfinite(record.values[k]);
            m[k] = static_cast<float>(record.values[k]);
        }
        if (!bFinite)
            continue;
        zara::GdiplusMatrix* pMatrix = zara::NewGdiplusMatrix();
        if (pMatrix != NULL && pMatrix->pNative != NULL &&
            zara::KeepStatus(pMatrix, gpf::GdipSetMatrixElements(pMatrix->pNative, m[0], m[1], m[2], m[3], m[4],
                                                                 m[5])) == Gdiplus::Ok)
            KeepGraphics(gpf::GdipMultiplyWorldTransform(GetGraphics(), pMatrix->pNative, Gdiplus::MatrixOrderPrepend));
        zara::DeleteGdiplusMatrix(pMatrix);
    }
}

// ---- releasing native objects

// Once the global clean-up has shut GDI+ down, its objects are gone with
// it: resources that outlive it only forget their handles.
void CZaraGraphicsManagerGdiPlus::DeleteNative(const CZaraGraphicsResource& resource, void (*pfnDelete)(LPVOID),
                                               void (*pfnForget)(LPVOID))
{
    // The handles are cleared even though the resource comes in as const, so that a second call
    // finds nothing to delete.
    CZaraGraphicsResource& res = const_cast<CZaraGraphicsResource&>(resource);
    const BOOL bStarted = GetGdiplusStartCount() > 0;
    // Up to three handles go to the same function, so all of them must be of the kind that
    // pfnDelete expects.
    for (LPVOID h : {res.GetHandle(), res.GetHandle2(), res.GetHandle3()}) {
        if (h == NULL)
            continue;
        if (bStarted)
            pfnDelete(h);
        else if (pfnForget != NULL)
            pfnForget(h);
    }
    res.SetHandles(NULL, NULL, NULL, NULL);
}

Gdiplus::GpBrush* CZaraGraphicsManagerGdiPlus::NativeBrush(const CZaraBrush& brush, int nHandle)
{
    return BrushRecord(brush, nHandle) != NULL ? BrushRecord(brush, nHandle)->pNative : NULL;
}

const zara::GdiplusBrush* CZaraGraphicsManagerGdiPlus::BrushRecord(const CZaraBrush& brush, int nHandle)
{
    // Any number other than 2 or 3 selects the first handle.
    LPVOID h = nHandle == 3 ? brush.GetHandle3() : nHandle == 2 ? brush.GetHandle2() : brush.GetHandle();
    return static_cast<const zara::GdiplusBrush*>(h);
}

Gdiplus::GpStringFormat* CZaraGraphicsManagerGdiPlus::NativeStringFormat(const CZaraTextFormat& format)
{
    // A text format keeps its string format in the first handle and its font in the second, where
    // NativeFont reads it. Both methods return NULL while the handle is not set.
    const zara::GdiplusStringFormat* pRecord = static_cast<const zara::GdiplusStringFormat*>(format.GetHandle());
    return pRecord != NULL ? pRecord->pNative : NULL;
}

Gdiplus::GpFont* CZaraGraphicsManagerGdiPlus::NativeFont(const CZaraTextFormat& format)
{
    const zara::GdiplusFont* pRecord = static_cast<const zara::GdiplusFont*>(format.GetHandle2());
    return pRecord != NULL ? pRecord->pNative : NULL;
}
