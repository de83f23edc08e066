// The GDI back end: construction, binding, frames, off-screen surfaces,
// pens and brushes, lines and shapes.

#include "CZaraGraphicsManagerGDI.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CZaraDrawManager.h"
#include "CZaraEllipseGeometry.h"
#include "CZaraGlobalData.h"
#include "CZaraImage.h"
#include "CZaraRoundedRectangleGeometry.h"
#include "CZaraStrokeStyle.h"
#include "CZaraToolBarImages.h"
#include "ZaraGeometryMath.h"
#include "ZaraGeometrySegments.h"
#include "ZaraRenderCoords.h"

// Supplies the MFC run-time class that IsForeign and the downcast of the parent in BeginDraw
// depend on.
IMPLEMENT_DYNCREATE(CZaraGraphicsManagerGDI, CZaraGraphicsManager)

BOOL CZaraGraphicsManagerGDI::s_bAlphaFills = FALSE;

namespace {

const double kGdiPi = 3.14159265358979323846;
// Thin lines are the ones the draw manager antialiases.
bool IsThinLine(double dWidth) { return dWidth <= 1.5; }

// Line vertices and bounding boxes are truncated; only the end points of wide arcs go through the
// rounding version below.
POINT GdiPointTrunc(const CZaraPoint& pt)
{
    POINT p = {zara::GdiTrunc(pt.x), zara::GdiTrunc(pt.y)};
    return p;
}

POINT GdiPointRound(const CZaraPoint& pt)
{
    POINT p = {zara::GdiRound(pt.x), zara::GdiRound(pt.y)};
    return p;
}

}  // namespace

// ---- construction and binding

void CZaraGraphicsManagerGDI::Init()
{
    // Shared by all three constructors. The null draw manager matters most: it is the sign of a
    // closed frame, and BeginDraw refuses to open one without it.
    SetType(TYPE_GDI);
    // Only the class-wide switch decides on image fills.
    SetBlendFill(0);
    m_pBoundDC = NULL;
    m_pTargetDC = NULL;
    m_pDoubleBufferDC = NULL;
    m_pDrawManager = NULL;
    m_bDoubleBuffering = FALSE;
    m_hPreviousBitmap = NULL;
    m_bAntialiasing = TRUE;
    m_bSnapStraightLines = TRUE;
}

CZaraGraphicsManagerGDI::CZaraGraphicsManagerGDI() { Init(); }

// Binding a DC opens a frame at once, so such a manager can draw straight away. Without a bound DC
// the frame stays closed until BeginDraw is called. The parameters are not used.
CZaraGraphicsManagerGDI::CZaraGraphicsManagerGDI(CDC* pDC, BOOL bDoubleBuffer, CZaraGraphicsManagerParams*)
{
    Init();
    BindDC(pDC, bDoubleBuffer);
    if (GetBoundDC() != NULL)
        BeginDraw();
}

// Does not open the frame: BeginDraw wants the parent's DC, and the parent is set only after
// construction.
CZaraGraphicsManagerGDI::CZaraGraphicsManagerGDI(const CZaraRect& rect, CZaraImage* pImage)
    : CZaraGraphicsManager(rect, pImage)
{
    Init();
}

CZaraGraphicsManagerGDI::~CZaraGraphicsManagerGDI()
{
    // Ending the frame comes first because it takes the finished bitmap from the surface and puts
    // it in the off-screen image; the surface is released last.
    EndDraw();
    ReleaseResources(FALSE);
    Surface().Release();
}

// The switch is shared by every manager of this class and stays off on systems older than Windows
// 2000, whatever is asked.
void CZaraGraphicsManagerGDI::EnableAlphaFills(BOOL bEnable)
{
    s_bAlphaFills = bEnable && g_globalData.m_bIsWin2000OrLater;
}

void CZaraGraphicsManagerGDI::BindDC(CDC* pDC, BOOL bDoubleBuffer)
{
    // An off-screen manager draws on its own surface, so a request to bind a DC is ignored.
    if (GetOffScreenImage() == NULL)
        Surface().Bind(pDC, bDoubleBuffer);
}

// The rectangle is not used, and double buffering is always asked for.
void CZaraGraphicsManagerGDI::BindDCWithRect(CDC* pDC, const CRect&) { BindDC(pDC, TRUE); }

// A resource without an owner is not foreign, so this back end may give it a handle. The test is
// by class, not by instance: a handle made by another GDI manager can be used here.
BOOL CZaraGraphicsManagerGDI::IsForeign(const CZaraGraphicsResource& resource) const
{
    CZaraGraphicsManager* pOwner = resource.GetGraphicsManager();
    return pOwner != NULL && !pOwner->IsKindOf(RUNTIME_CLASS(CZaraGraphicsManagerGDI));
}

// ---- frames

BOOL CZaraGraphicsManagerGDI::BeginDraw()
{
    // Set before the check for an open frame, so even a refused call turns snapping back on.
    m_bSnapStraightLines = TRUE;
    if (m_pDrawManager != NULL)
        return FALSE;

    // The surface is made with the parent's target DC when there is a GDI parent. If it cannot be
    // made, the draw manager stays null and the drawing methods that test for it return early.
    if (GetOffScreenImage() != NULL) {
        const CZaraGraphicsManagerGDI* pParent = DYNAMIC_DOWNCAST(CZaraGraphicsManagerGDI, GetParentManager());
        if (!Surface().BeginOffScreen(GetOffScreenRect(), RGB(255, 255, 255),
                                      pParent != NULL ? pParent->GetTargetDC() : NULL))
            return FALSE;
    } else {
        Surface().BeginOnBound(GetScaleRatio());
    }

    // Without a DC the frame is open but draws nothing.
    static CDC s_dcNone;
    m_pDrawManager = new CZaraDrawManager(GetTargetDC() != NULL ? *GetTargetDC() : s_dcNone);
    return TRUE;
}

void CZaraGraphicsManagerGDI::EndDraw()
{
    // Clips pushed in this frame and never popped end with it.
    for (HRGN hrgn : m_arSavedClips)
        if (hrgn != NULL)
            ::DeleteObject(hrgn);
    m_arSavedClips.clear();
    // Done while the frame's DC is still there, as are the clip regions deleted above.
    ReleaseClipArea();

    // The draw manager was made on the target DC, so it goes before the surface ends its frame.
    // The null pointer then lets BeginDraw open a new one.
    delete m_pDrawManager;
    m_pDrawManager = NULL;

    // The bitmap belongs to this method from here on and is deleted at the end, whether or not an
    // image took its content.
    HBITMAP hbmp = Surface().EndFrame();
    CZaraImage* pImage = GetOffScreenImage();
    if (pImage != NULL && hbmp != NULL) {
        CZaraToolBarImages* pImages = static_cast<CZaraToolBarImages*>(CreateImage(*pImage));
        if (pImages != NULL) {
            // Earlier content is dropped, so each frame replaces the image. The size has to be set
            // from the bitmap before the bitmap is added.
            pImages->Clear();
            BITMAP bm = {};
            ::GetObject(hbmp, sizeof(bm), &bm);
            const CSize size(bm.bmWidth, std::abs(bm.bmHeight));
            pImages->SetImageSize(size);
            // GDI leaves the alpha bytes alone: the surface is opaque.
            CZaraDrawManager::SetBitmapAlpha(CRect(CPoint(0, 0), size), hbmp, 255);
            pImages->AddImage(hbmp, FALSE);
            pImages->UpdateCount();
        }
    }
    if (hbmp != NULL)
        ::DeleteObject(hbmp);
}

// NULL comes back without a bound DC or for a rectangle with no width or height; otherwise the
// caller owns the manager. The settings of this manager are copied, so both draw alike.
CZaraGraphicsManager* CZaraGraphicsManagerGDI::CreateOffScreenManager(const CZaraRect& rect, CZaraImage* pImage)
{
    if (GetBoundDC() == NULL || rect.Width() == 0.0 || rect.Height() == 0.0)
        return NULL;
    CZaraGraphicsManagerGDI* pManager = new CZaraGraphicsManagerGDI(rect, pImage);
    pManager->SetFeatures(GetFeatures());
    pManager->EnableAntialiasing(IsAntialiasingEnabled());
    pManager->SetBlendFill(GetBlendFill());
    // Has to precede BeginDraw, which asks the parent for its target DC.
    pManager->SetParentManager(this);
    // A surface that cannot be made (below one pixel, too large) leaves a
    // manager that draws nothing; the caller deletes it either way.
    pManager->BeginDraw();
    return pManager;
}

void CZaraGraphicsManagerGDI::Clear(const CZaraColor& color)
{
    if (m_pDrawManager == NULL || GetTargetDC() == NULL)
        return;
    // An empty colour stands for the system's window colour.
    const COLORREF clrFill = color.IsEmpty() ? g_globalData.m_clrWindow : color.ToColorRef();

    CRect rect;
    CWnd* pWnd = Surface().GetBoundWindow();
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL) {
        pWnd->GetClientRect(rect);
        // The client rectangle starts at 0, so it is moved by the scroll position: a client area
        // 300 high scrolled down by 120 is filled from 120 to 420.
        rect.OffsetRect(pWnd->GetScrollPos(SB_HORZ), pWnd->GetScrollPos(SB_VERT));
    } else {
        // The off-screen surface's (0, 0) is the rectangle's corner.
        const CZaraRect& rectOff = GetOffScreenRect();
        rect.SetRect(0, 0, zara::GdiTrunc(rectOff.Width()), zara::GdiTrunc(rectOff.Height()));
        if (rect.Width() <= 0 || rect.Height() <= 0)
            return;
    }
    m_pDrawManager->DrawRect(rect, clrFill, (COLORREF)-1);
}

// ---- pens and the native brush

int CZaraGraphicsManagerGDI::GetGdiPenStyle(const CZaraStrokeStyle* pStyle)
{
    // GDI's own patterns only: custom dashes, caps, joins and the dash
    // offset are not drawn.
    if (pStyle == NULL)
        return PS_SOLID;
    switch (pStyle->GetDashStyle()) {
    case CZaraStrokeStyle::DASH_DASH:
        return PS_DASH;
    case CZaraStrokeStyle::DASH_DOT:
        return PS_DOT;
    case CZaraStrokeStyle::DASH_DASH_DOT:
        return PS_DASHDOT;
    case CZaraStrokeStyle::DASH_DASH_DOT_DOT:
        return PS_DASHDOTDOT;
    default:
        return PS_SOLID;
    }
}

// The caller owns the new pen. Widths 0 and 1 take the second path and keep their dashes there, as
// CreatePen draws dashed styles only at such widths.
HPEN CZaraGraphicsManagerGDI::NewGdiPen(COLORREF clr, int nWidth, int nStyle)
{
    // Only a geometric pen draws a wide line dashed.
    if (nWidth > 1 && nStyle != PS_SOLID) {
        LOGBRUSH lb = {BS_SOLID, clr, 0};
        return ::ExtCreatePen(static_cast<DWORD>(nStyle) | PS_GEOMETRIC, static_cast<DWORD>(nWidth), &lb, 0, NULL);
    }
    return ::CreatePen(nStyle, nWidth, clr);
}

BOOL CZaraGraphicsManagerGDI::IsPenHandle(LPVOID h)
{
    // A pen narrower than half a pixel records width 0 like a brush does:
    // GDI itself tells the two apart.
    const DWORD dwType = h != NULL ? ::GetObjectType((HGDIOBJ)h) : 0;
    return dwType == OBJ_PEN || dwType == OBJ_EXTPEN;
}

// The brush holds the pen as its native handle and the pen is reused while rounded width and style
// stay the same: widths 1.6 and 2.4 share a pen of 2. The brush has one main handle, so a pen and
// a fill brush replace each other in it; CreateBrush does the reverse swap. The pen belongs to the
// brush and must not be deleted by the caller.
HPEN CZaraGraphicsManagerGDI::CreateGdiPen(const CZaraBrush& brush, const CZaraStrokeStyle* pStyle, double dWidth)
{
    // The handle of another back end is neither ours to free nor a pen.
    if (IsForeign(brush))
        return NULL;
    const int nWidth = zara::GdiRound(dWidth);
    const int nStyle = GetGdiPenStyle(pStyle);
    if (IsPenHandle(brush.GetHandle()) && brush.GetPenWidth() == nWidth && brush.GetPenStyle() == nStyle)
        return (HPEN)brush.GetHandle();

    // The old handle is freed before it is overwritten, or it would leak. This also zeroes the pen
    // attributes, so the new ones have to be set afterwards.
    DestroyBrush(brush);
    HPEN hPen = NewGdiPen(GetFirstColor(brush).ToColorRef(), nWidth, nStyle);
    CZaraBrush& br = const_cast<CZaraBrush&>(brush);
    br.SetHandles(this, hPen);
    br.SetPenAttributes(nWidth, nStyle);
    return hPen;
}

// Whatever comes back in hOwnPen is the caller's to delete; NULL there means the pen is kept by
// the brush. A foreign brush gets such a pen of its own, leaving the other back end's handle
// alone.
HPEN CZaraGraphicsManagerGDI::SelectablePen(const CZaraBrush& brush, const CZaraStrokeStyle* pStyle, double dWidth,
                                            HPEN& hOwnPen)
{
    hOwnPen = NULL;
    if (!IsForeign(brush))
        return CreateGdiPen(brush, pStyle, dWidth);
    hOwnPen = NewGdiPen(GetFirstColor(brush).ToColorRef(), zara::GdiRound(dWidth), GetGdiPenStyle(pStyle));
    return hOwnPen;
}

LPVOID CZaraGraphicsManagerGDI::CreateBrush(const CZaraBrush& brush)
{
    // An off-screen manager passes the request up, so the handle is recorded against the parent
    // and not against a manager that may be deleted sooner.
    if (GetParentManager() != NULL)
        return GetParentManager()->CreateBrush(brush);
    // Three cases: another back end's handle is left alone and gives NULL, a fill brush is reused,
    // and a pen left by line drawing is destroyed to make room.
    if (brush.GetHandle() != NULL) {
        if (IsForeign(brush))
            return NULL;
        if (!IsPenHandle(brush.GetHandle()))
            return brush.GetHandle();
        DestroyBrush(brush);
    }
    CZaraColor clr1;
    CZaraColor clr2;
    GetFillColors(brush, clr1, clr2);
    // The native brush is solid and takes the first fill colour only; the second is not used here.
    HBRUSH hbr = ::CreateSolidBrush(clr1.ToColorRef());
    const_cast<CZaraBrush&>(brush).SetHandles(this, hbr);
    return hbr;
}

// Does not ask who made the handles; CreateGdiPen and CreateBrush rule out foreign ones before
// calling it. The const is cast away because handles are a cache on the brush, not part of its
// look.
void CZaraGraphicsManagerGDI::DestroyBrush(const CZaraBrush& brush)
{
    CZaraBrush& br = const_cast<CZaraBrush&>(brush);
    for (LPVOID h : {br.GetHandle(), br.GetHandle2(), br.GetHandle3()}) {
        if (h != NULL)
            ::DeleteObject((HGDIOBJ)h);
    }
    br.GetImageList().Clear();
    br.SetPenAttributes(0, 0);
    // Clearing the owner as well makes the brush free for any back end to fill again.
    br.SetHandles(NULL, NULL, NULL, NULL);
}

// In shadow mode, moves everything drawn while the scope lives by the shadow offset. Only the
// outermost scope moves the origin: a bevel fill calls FillEllipse again from within FillEllipse,
// and a second shift would put its parts in the wrong place.
CZaraGraphicsManagerGDI::ShadowScope::ShadowScope(CZaraGraphicsManagerGDI& manager)
    : m_manager(manager), m_ptOldOrigin(), m_bMoved(FALSE)
{
    // The counter is last in the condition, so it rises only in shadow mode with a DC, the same
    // conditions under which the destructor lowers it.
    if (!manager.IsShadowMode() || manager.GetTargetDC() == NULL || manager.m_nShadowNesting++ > 0)
        return;
    const CZaraPoint& ptOffset = manager.GetShadowOffset();
    // The offset is in device pixels, and the old origin is kept so that it can be put back
    // exactly.
    m_bMoved = ::OffsetViewportOrgEx(manager.GetTargetDC()->GetSafeHdc(), zara::GdiRound(ptOffset.x),
                                     zara::GdiRound(ptOffset.y), &m_ptOldOrigin);
}

CZaraGraphicsManagerGDI::ShadowScope::~ShadowScope()
{
    // Must agree with the constructor's test, so neither shadow mode nor the presence of a DC may
    // change while a scope is alive; otherwise the nesting count would drift.
    if (!m_manager.IsShadowMode() || m_manager.GetTargetDC() == NULL)
        return;
    if (m_bMoved)
        ::SetViewportOrgEx(m_manager.GetTargetDC()->GetSafeHdc(), m_ptOldOrigin.x, m_ptOldOrigin.y, NULL);
    if (m_manager.m_nShadowNesting > 0)
        m_manager.m_nShadowNesting--;
}

// ---- lines

void CZaraGraphicsManagerGDI::DrawLine(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraBrush& brushIn,
                                       double dLineWidth, const CZaraStrokeStyle* pStyle)
{
    // Declared before any pen, so it is destroyed after it and the origin moves back only once
    // drawing is over. The brush it returns is used from here on in place of the argument.
    const ShadowScope shadow(*this);
    const CZaraBrush& brush = shadow.Brush(brushIn);
    if (m_pDrawManager == NULL || GetTargetDC() == NULL || !zara::IsPaintableBrush(brush))
        return;
    if (!zara::IsFinitePoint(pt1) || !zara::IsFinitePoint(pt2) || !zara::IsFiniteValue(dLineWidth))
        return;

    // Nearly level or upright lines skip antialiasing while snapping is on and are drawn on whole
    // pixels. From (10, 5) to (10.05, 40) counts as straight; to (10.2, 40) does not.
    const bool bStraight = std::fabs(pt1.x - pt2.x) < 0.1 || std::fabs(pt1.y - pt2.y) < 0.1;
    if ((!m_bSnapStraightLines || !bStraight) && IsThinLine(dLineWidth) && m_bAntialiasing) {
        m_pDrawManager->DrawLineA(pt1.x, pt1.y, pt2.x, pt2.y, GetFirstColor(brush).ToColorRef(),
                                  GetGdiPenStyle(pStyle));
        return;
    }
    const POINT p1 = GdiPointTrunc(pt1);
    const POINT p2 = GdiPointTrunc(pt2);
    // A solid hairline ends before its last pixel: from a pixel to itself it
    // paints nothing (a dense surface has many such pieces of grid line).
    if (p1.x == p2.x && p1.y == p2.y && zara::GdiRound(dLineWidth) <= 1 && GetGdiPenStyle(pStyle) == PS_SOLID)
        return;
    PenScope pen(*this, brush, pStyle, dLineWidth);
    ::MoveToEx(pen.Hdc(), p1.x, p1.y, NULL);
    ::LineTo(pen.Hdc(), p2.x, p2.y);
}

// Unlike DrawLine, this does not antialias, even for thin lines. One pen serves the whole
// polyline, and each segment starts at the position the last LineTo left behind.
void CZaraGraphicsManagerGDI::DrawLines(const CZaraPointsArray& arPoints, const CZaraBrush& brushIn,
                                        double dLineWidth, const CZaraStrokeStyle* pStyle)
{
    const ShadowScope shadow(*this);
    const CZaraBrush& brush = shadow.Brush(brushIn);
    if (m_pDrawManager == NULL || GetTargetDC() == NULL || !zara::IsPaintableBrush(brush) ||
        arPoints.GetSize() < 2)
        return;
    if (!zara::AreFinitePoints(arPoints) || !zara::IsFiniteValue(dLineWidth))
        return;
    PenScope pen(*this, brush, pStyle, dLineWidth);
    const POINT ptFirst = GdiPointTrunc(arPoints[0]);
    ::MoveToEx(pen.Hdc(), ptFirst.x, ptFirst.y, NULL);
    for (INT_PTR i = 1; i < arPoints.GetSize(); ++i) {
        const POINT pt = GdiPointTrunc(arPoints[i]);
        ::LineTo(pen.Hdc(), pt.x, pt.y);
    }
}

// Each point becomes a cross whose arms reach dPointSize to every side, so it is twice that size
// across. The stroke style is ignored and the pen is solid.
void CZaraGraphicsManagerGDI::DrawScatter(const CZaraPointsArray& arPoints, const CZaraBrush& brushIn,
                                          double dPointSize, const CZaraStrokeStyle*)
{
    const ShadowScope shadow(*this);
    const CZaraBrush& brush = shadow.Brush(brushIn);
    if (m_pDrawManager == NULL || GetTargetDC() == NULL || !zara::IsPaintableBrush(brush) ||
        arPoints.GetSize() < 1)
        return;
    if (!zara::AreFinitePoints(arPoints) || !zara::IsFiniteValue(dPointSize))
        return;
    const double dPen = dPointSize * 0.25;
    // The pen is a quarter of the size and at least 1: a size of 8 gives 2, a size of 3 gives 1.
    const int nPenWidth = dPen >= 1.0 ? zara::GdiTrunc(dPen) : 1;
    PenScope pen(*this, brush, NULL, nPenWidth);
    for (INT_PTR i = 0; i < arPoints.GetSize(); ++i) {
        const CZaraPoint& pt = arPoints[i];
        ::MoveToEx(pen.Hdc(), zara::GdiTrunc(pt.x - dPointSize), zara::GdiTrunc(pt.y), NULL);
        ::LineTo(pen.Hdc(), zara::GdiTrunc(pt.x + dPointSize), zara::GdiTrunc(pt.y));
        ::MoveToEx(pen.Hdc(), zara::GdiTrunc(pt.x), zara::GdiTrunc(pt.y - dPointSize), NULL);
        ::LineTo(pen.Hdc(), zara::GdiTrunc(pt.x), zara::GdiTrunc(pt.y + dPointSize));
    }
}

// ---- rectangles and ellipses

void CZaraGraphicsManagerGDI::DrawRectangle(const CZaraRect& rect, const CZaraBrush& brushIn, double dLineWidth,
                                            const CZaraStrokeStyle* pStyle)
{
    const ShadowScope shadow(*this);
    const CZaraBrush& brush = shadow.Brush(brushIn);
    if (GetTargetDC() == NULL || !zara::IsPaintableBrush(brush) || !zara::IsFiniteRect(rect) ||
        !zara::IsFiniteValue(dLineWidth))
        return;
    PenScope pen(*this, brush, pStyle, dLineWidth, TRUE);
    // GDI leaves out the right and bottom coordinates: with a one-pixel pen, edges 0 and 10 paint
    // pixels 0 to 9.
    const RECT rc = zara::GdiRect(rect);
    ::Rectangle(pen.Hdc(), rc.left, rc.top, rc.right, rc.bottom);
}

void CZaraGraphicsManagerGDI::FillRectangle(const CZaraRect& rect, const CZaraBrush& brushIn)
{
    const ShadowScope shadow(*this);
    const CZaraBrush& brush = shadow.Brush(brushIn);
    if (!zara::IsPaintableBrush(brush) || brush.GetOpacity() == 0.0 || !zara::IsFiniteRect(rect))
        return;
    // Bevels are taken out before the general fill because they consist of several parts, not one
    // brush over the rectangle.
    if (brush.GetGradientType() == CZaraBrush::GRADIENT_BEVEL) {
        DrawBeveledRectangle(rect, brush, brush.GetBevelSize(), FALSE);
        return;
    }
    FillRectWithBrush(CRect(zara::GdiRect(rect)), brush);
}

void CZaraGraphicsManagerGDI::DrawRoundedRectangle(const CZaraRoundedRect& rrect, const CZaraBrush& brushIn,
                                                   double dLineWidth, const CZaraStrokeStyle* pStyle)
{
    const ShadowScope shadow(*this);
    const CZaraBrush& brush = shadow.Brush(brushIn);
    if (GetTargetDC() == NULL || !zara::IsPaintableBrush(brush) || !zara::IsFiniteRect(rrect.rect) ||
        !zara::AreFinite({rrect.radiusX, rrect.radiusY, dLineWidth}))
        return;
    PenScope pen(*this, brush, pStyle, dLineWidth, TRUE);
    // RoundRect wants the full width and height of the corner ellipse, hence the doubled radii.
    // Doubling before truncating keeps more of the value: 2.75 gives 5, not 4.
    const RECT rc = zara::GdiRect(rrect.rect);
    ::RoundRect(pen.Hdc(), rc.left, rc.top, rc.right, rc.bottom, zara::GdiTrunc(2.0 * rrect.radiusX),
                zara::GdiTrunc(2.0 * rrect.radiusY));
}

// Fills any shape by clipping to it and painting its bounding rectangle. The geometry's native
// region is destroyed on the way, so this is meant for geometries built just for the call.
void CZaraGraphicsManagerGDI::FillClipped(const CZaraGeometry& geometry, const CRect& rect,
                                          const CZaraBrush& brush)
{
    if (GetTargetDC() == NULL)
        return;
    // The saved level is restored by number, which brings back the caller's clip even if other
    // states were saved in between.
    const int nSaved = GetTargetDC()->SaveDC();
    SetClipArea(geometry, CLIP_INTERSECT);
    // The temporary geometry's region is freed with it.
    DestroyGeometry(geometry);
    FillRectWithBrush(rect, brush);
    ReleaseClipArea();
    GetTargetDC()->RestoreDC(nSaved);
}

// Bevel brushes: a darker-to-pale diagonal ring with the inner shape in a
// vertical gradient from the brush colour to the pale one.
void CZaraGraphicsManagerGDI::FillBevel(const CZaraBrush& brush, BOOL bEllipse, const CZaraEllipse& ellipse,
                                        const CZaraRoundedRect& rrect)
{
    CZaraColor clrPale;
    CZaraColor clrDark;
    // The depth comes with the two colours and is the width of the ring left visible around the
    // inner shape.
    const double dDepth = GetBevelColors(brush.GetColor(), clrPale, clrDark);
    // These brushes have ordinary gradient types, so the fills below take the clipped path and do
    // not come back here.
    const CZaraBrush brOuter(clrDark, clrPale, 3, brush.GetOpacity());
    const CZaraBrush brInner(brush.GetColor(), clrPale, 1, brush.GetOpacity());
    if (bEllipse) {
        FillEllipse(ellipse, brOuter);
        // Painted second, over the middle of the outer shape: with radius 20 and depth 3 the inner
        // one has radius 17.
        FillEllipse(CZaraEllipse(ellipse.point, ellipse.radiusX - dDepth, ellipse.radiusY - dDepth), brInner);
    } else {
        FillRoundedRectangle(rrect, brOuter);
        CZaraRoundedRect rrInner(rrect);
        rrInner.rect.DeflateRect(CZaraSize(dDepth, dDepth));
        // The corners shrink by half the depth while the sides move in by all of it: a radius of
        // 10 with depth 4 becomes 8.
        rrInner.radiusX -= dDepth / 2.0;
        rrInner.radiusY -= dDepth / 2.0;
        FillRoundedRectangle(rrInner, brInner);
    }
}

void CZaraGraphicsManagerGDI::FillRoundedRectangle(const CZaraRoundedRect& rrect, const CZaraBrush& brushIn)
{
    const ShadowScope shadow(*this);
    const CZaraBrush& brush = shadow.Brush(brushIn);
    if (!zara::IsPaintableBrush(brush) || brush.GetOpacity() == 0.0 || !zara::IsFiniteRect(rrect.rect) ||
        !zara::AreFinite({rrect.radiusX, rrect.radiusY}))
        return;
    // Only the shape chosen by the flag is read, so the ellipse passed here is a mere placeholder.
    if (brush.GetGradientType() == CZaraBrush::GRADIENT_BEVEL) {
        FillBevel(brush, FALSE, CZaraEllipse(), rrect);
        return;
    }
    CZaraRoundedRectangleGeometry geometry(rrect);
    FillClipped(geometry, CRect(zara::GdiRect(rrect.rect)), brush);
}

void CZaraGraphicsManagerGDI::DrawEllipse(const CZaraEllipse& ellipse, const CZaraBrush& brushIn, double dLineWidth,
                                          const CZaraStrokeStyle* pStyle)
{
    const ShadowScope shadow(*this);
    const CZaraBrush& brush = shadow.Brush(brushIn);
    if (m_pDrawManager == NULL || GetTargetDC() == NULL || !zara::IsPaintableBrush(brush) ||
        !zara::IsFiniteEllipse(ellipse) || !zara::IsFiniteValue(dLineWidth))
        return;
    const CRect rect(zara::GdiRect(ellipse.GetBoundsRect()));
    // Thin outlines go to the draw manager, with -1 as the fill colour so that the inside is left
    // alone. FillEllipse does the opposite and passes -1 for the line.
    if (IsThinLine(dLineWidth) && m_bAntialiasing) {
        m_pDrawManager->DrawEllipse(rect, (COLORREF)-1, GetFirstColor(brush).ToColorRef(), GetGdiPenStyle(pStyle));
        return;
    }
    PenScope pen(*this, brush, pStyle, dLineWidth, TRUE);
    ::Ellipse(pen.Hdc(), rect.left, rect.top, rect.right, rect.bottom);
}

void CZaraGraphicsManagerGDI::FillEllipse(const CZaraEllipse& ellipse, const CZaraBrush& brushIn)
{
    const ShadowScope shadow(*this);
    const CZaraBrush& brush = shadow.Brush(brushIn);
    if (m_pDrawManager == NULL || GetTargetDC() == NULL || !zara::IsPaintableBrush(brush) ||
        brush.GetOpacity() == 0.0 || !zara::IsFiniteEllipse(ellipse))
        return;
    const CRect rect(zara::GdiRect(ellipse.GetBoundsRect()));
    const int nType = brush.GetGradientType();
    if (brush.GetImage().IsEmpty()) {
        // A flat colour needs no clipping. While alpha fills are off this also takes translucent
        // brushes, so an opacity of 0.5 is painted solid.
        if (nType == 0 && (brush.GetOpacity() == 1.0 || !s_bAlphaFills)) {
            m_pDrawManager->DrawEllipse(rect, GetFirstColor(brush).ToColorRef(), (COLORREF)-1);
            return;
        }
        if (nType == CZaraBrush::GRADIENT_BEVEL) {
            FillBevel(brush, TRUE, ellipse, CZaraRoundedRect());
            return;
        }
    }
    // What is left are images, gradients and translucent colours, which need the shape as a clip.
    CZaraEllipseGeometry geometry(ellipse);
    FillClipped(geometry, rect, brush);
}

// ---- arcs

void CZaraGraphicsManagerGDI::DrawArc(const CZaraEllipse& ellipse, double dStartAngle, double dFinishAngle,
                                      BOOL bIsClockwise, const CZaraBrush& brushIn, double dLineWidth,
                                      const CZaraStrokeStyle* pStyle)
{
    const ShadowScope shadow(*this);
    const CZaraBrush& brush = shadow.Brush(brushIn);
    if (m_pDrawManager == NULL || GetTargetDC() == NULL || !zara::IsPaintableBrush(brush))
        return;
    if (!zara::IsFiniteEllipse(ellipse) || !zara::AreFinite({dStartAngle, dFinishAngle, dLineWidth}))
        return;
    // Besides having nothing to draw, a zero radius could make the radius formula below divide by
    // zero. DrawArcBetweenPoints relies on this check too.
    if (ellipse.radiusX <= 0.0 || ellipse.radiusY <= 0.0)
        return;
    const CRect rect(zara::GdiRect(ellipse.GetBoundsRect()));
    if (IsThinLine(dLineWidth) && m_bAntialiasing) {
        m_pDrawManager->DrawArc(rect, dStartAngle, dFinishAngle, bIsClockwise, GetFirstColor(brush).ToColorRef(),
                                GetGdiPenStyle(pStyle));
        return;
    }

    // GDI's Arc takes points instead of angles, so each angle is turned into a point on the
    // ellipse.
    POINT pts[2];
    const double angles[2] = {dStartAngle, dFinishAngle};
    for (int i = 0; i < 2; ++i) {
        const double a = angles[i] * kGdiPi / 180.0;
        const double rx = ellipse.radiusX;
        const double ry = ellipse.radiusY;
        // The angle is the true one seen from the centre, so the distance to the curve depends on
        // it. Radii 20 and 10 at 45 degrees give r = 12.65, the point (8.94, 8.94) from the
        // centre, which lies on the ellipse: 0.2 + 0.8 = 1.
        const double r = rx * ry / std::sqrt(std::pow(ry * std::cos(a), 2) + std::pow(rx * std::sin(a), 2));
        // The sine is subtracted because angles run counter-clockwise while device y grows
        // downwards.
        pts[i] = GdiPointRound(CZaraPoint(ellipse.point.x + r * std::cos(a), ellipse.point.y - r * std::sin(a)));
    }
    // The direction has to be set on the DC before Arc, which otherwise gives no say in which of
    // the two arcs between the points is drawn.
    PenScope pen(*this, brush, pStyle, dLineWidth);
    ::SetArcDirection(pen.Hdc(), bIsClockwise ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE);
    ::Arc(pen.Hdc(), rect.left, rect.top, rect.right, rect.bottom, pts[0].x, pts[0].y, pts[1].x, pts[1].y);
}

void CZaraGraphicsManagerGDI::DrawArcBetweenPoints(const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                                                   const CZaraSize& radius, BOOL bIsClockwise, BOOL bIsLargeArc,
                                                   const CZaraBrush& brush, double dLineWidth,
                                                   const CZaraStrokeStyle* pStyle)
{
    // Equal end points do not determine an ellipse, so nothing is drawn.
    if (ptFrom.x == ptTo.x && ptFrom.y == ptTo.y)
        return;
    // Only what the arc calculation needs is checked here. The brush and line width are left to
    // DrawArc, which also opens the shadow scope.
    if (!zara::IsFinitePoint(ptFrom) || !zara::IsFinitePoint(ptTo) || !zara::AreFinite({radius.cx, radius.cy}))
        return;
    CZaraEllipse ellipse;
    double dStart = 0.0;
    double dFinish = 0.0;
    zara::ArcBetweenPoints(ptFrom, ptTo, radius, bIsClockwise, bIsLargeArc, ellipse, dStart, dFinish);
    // A zero radius draws nothing there.
    DrawArc(ellipse, dStart, dFinish, bIsClockwise, brush, dLineWidth, pStyle);
}
