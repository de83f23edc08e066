/*
 * Draws 3D primitives with OpenGL into a surface of its own and hands the finished picture to a
 * graphics manager as one bitmap. Initialize builds the device context, the rendering context and
 * the default state, and Shutdown takes them down again after a failure, a mode change or
 * destruction. A frame runs from SetRect, which sizes the surface and sets the coordinate mapping,
 * through BeginDraw and the drawing calls to EndDraw, which copies the pixels out. While
 * m_bInitialized is FALSE the drawing calls fall back to the base engine, so a failed start still
 * leaves a usable object.
 */
#include "CZaraEngine3DOpenGL.h"

#include <algorithm>

#include "CZaraDrawManager.h"
#include "CZaraGeometry.h"
#include "CZaraGraphicsManager.h"
#include "CZaraImage.h"
#include "CZaraPolygonGeometry.h"
#include "ZaraOpenGL.h"

IMPLEMENT_DYNAMIC(CZaraEngine3DOpenGL, CZaraEngine3D)

namespace {

// Shared by all engines and not constant: SetupPixelFormat writes dwFlags before it is used. The
// fixed part asks for 32-bit RGBA colour and a 32-bit depth buffer.
PIXELFORMATDESCRIPTOR g_pfdEngine3D = {
    40, 1, 0, PFD_TYPE_RGBA, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

CZaraEngine3DOpenGL::CZaraEngine3DOpenGL()
    : m_pRenderWnd(NULL), m_hRC(NULL), m_hDC(NULL), m_bHardwareMode(TRUE), m_hRenderBitmap(NULL),
      m_hPrevBitmap(NULL)
{
    // The default normal points along +z and holds until SetNormal replaces it.
    m_normal[0] = 0.0;
    m_normal[1] = 0.0;
    m_normal[2] = 1.0;
}

CZaraEngine3DOpenGL::~CZaraEngine3DOpenGL()
{
    Shutdown();
}

// Can be called on a half-built or already closed engine, because each handle is tested and then
// cleared. The order matters: the context is released before it is deleted, the bitmap leaves the
// DC before it is deleted, and the DC goes back while its window still exists.
void CZaraEngine3DOpenGL::Shutdown()
{
    zara::gl::Api& gl = zara::gl::GetApi();
    if (gl.wglMakeCurrent != NULL)
        gl.wglMakeCurrent(NULL, NULL);
    if (m_hRC != NULL) {
        if (gl.wglDeleteContext != NULL)
            gl.wglDeleteContext(m_hRC);
        m_hRC = NULL;
    }
    if (m_hRenderBitmap != NULL) {
        // GDI does not delete a bitmap that is still selected into a DC, so the original one is
        // put back first.
        if (m_hDC != NULL && m_hPrevBitmap != NULL)
            ::SelectObject(m_hDC, m_hPrevBitmap);
        ::DeleteObject(m_hRenderBitmap);
        m_hRenderBitmap = NULL;
    }
    m_hPrevBitmap = NULL;
    if (m_hDC != NULL) {
        // Given back as it was obtained.
        if (m_pRenderWnd != NULL)
            ::ReleaseDC(m_pRenderWnd->GetSafeHwnd(), m_hDC);
        else
            ::DeleteDC(m_hDC);
        m_hDC = NULL;
    }
    if (m_pRenderWnd != NULL) {
        m_pRenderWnd->DestroyWindow();
        delete m_pRenderWnd;
        m_pRenderWnd = NULL;
    }
    m_bInitialized = FALSE;
}

// Returns TRUE at once when the engine already runs in the requested mode; asking for the other
// mode tears everything down first. A failure at any step ends in Shutdown, so no partial set of
// handles stays behind.
BOOL CZaraEngine3DOpenGL::Initialize(BOOL bHardwareMode)
{
    if (bHardwareMode != m_bHardwareMode) {
        Shutdown();
        m_bHardwareMode = bHardwareMode;
    }
    if (m_bInitialized)
        return TRUE;
    if (!zara::LoadOpenGLLibrary()) {
        Shutdown();
        return FALSE;
    }

    if (m_bHardwareMode) {
        // The steps depend on each other from left to right: the window supplies m_hDC, the pixel
        // format must be set before a context can be created on that DC, and the entry points are
        // loaded once the context is current.
        if (!CreateRenderWindow() || !SetupPixelFormat(m_hDC, PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL) ||
            !CreateRenderingContext(m_hDC) || !zara::LoadOpenGLEntryPoints()) {
            Shutdown();
            return FALSE;
        }
    } else {
        HDC hScreenDC = ::GetDC(NULL);
        m_hDC = ::CreateCompatibleDC(hScreenDC);
        ::ReleaseDC(NULL, hScreenDC);
        // The 10 by 10 bitmap only gives the memory DC something to carry the pixel format and the
        // context; SetRect replaces it with one of the real size.
        if (m_hDC == NULL || !CreateRenderBitmap(10, 10)) {
            Shutdown();
            return FALSE;
        }
        if (!zara::LoadOpenGLEntryPoints()) {
            Shutdown();
            return FALSE;
        }
    }

    InitRenderingState();
    m_bInitialized = TRUE;
    return TRUE;
}

// On an engine that is not initialised this only records the mode. Otherwise the mode is stored
// before Initialize runs, which therefore sees no change of mode and simply rebuilds what Shutdown
// removed.
void CZaraEngine3DOpenGL::SetHardwareMode(BOOL bHardwareMode)
{
    if (bHardwareMode == m_bHardwareMode)
        return;
    const BOOL bWasInitialized = m_bInitialized;
    m_bHardwareMode = bHardwareMode;
    if (bWasInitialized) {
        Shutdown();
        Initialize(bHardwareMode);
    }
}

BOOL CZaraEngine3DOpenGL::CreateRenderWindow()
{
    if (m_pRenderWnd != NULL && m_pRenderWnd->GetSafeHwnd() != NULL)
        return TRUE;
    // CS_OWNDC gives the window a private DC for its whole life, so the pixel format and the
    // context stay valid between frames. The window is never shown and starts at 1 by 1 until
    // SetRect resizes it.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_OWNDC, ::LoadCursorW(NULL, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), NULL);
    m_pRenderWnd = new CWnd;
    if (!m_pRenderWnd->CreateEx(0, lpszClass, L"ZaraUI OpenGL Dummy Window", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                CRect(0, 0, 1, 1), NULL, 0)) {
        Shutdown();
        return FALSE;
    }
    m_hDC = ::GetDC(m_pRenderWnd->GetSafeHwnd());
    if (m_hDC == NULL) {
        Shutdown();
        return FALSE;
    }
    return TRUE;
}

BOOL CZaraEngine3DOpenGL::SetupPixelFormat(HDC hDC, DWORD dwFlags)
{
    if (hDC == NULL)
        return FALSE;
    g_pfdEngine3D.dwFlags = dwFlags;
    const int nFormat = ::ChoosePixelFormat(hDC, &g_pfdEngine3D);
    return nFormat != 0 && ::SetPixelFormat(hDC, nFormat, &g_pfdEngine3D);
}

// Creates the context once and reuses it afterwards. TRUE means that it exists and is also
// current, so GL calls may follow directly.
BOOL CZaraEngine3DOpenGL::CreateRenderingContext(HDC hDC)
{
    zara::gl::Api& gl = zara::gl::GetApi();
    if (gl.wglCreateContext == NULL || gl.wglMakeCurrent == NULL)
        return FALSE;
    if (m_hRC == NULL)
        m_hRC = gl.wglCreateContext(hDC);
    return m_hRC != NULL && gl.wglMakeCurrent(hDC, m_hRC);
}

void CZaraEngine3DOpenGL::InitRenderingState()
{
    zara::gl::Api& gl = zara::gl::GetApi();
    gl.ShadeModel(GL_SMOOTH);
    gl.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    gl.ClearDepth(1.0);
    gl.Enable(GL_DEPTH_TEST);
    // GL_LEQUAL lets a later primitive at the same depth replace an earlier one, which outlines
    // drawn over their own fill rely on.
    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_ALPHA_TEST);
    // Fragments with alpha 0 are dropped before they reach the depth buffer, so a fully
    // transparent brush leaves no invisible obstacle.
    gl.AlphaFunc(GL_GREATER, 0.0f);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.Enable(GL_LINE_SMOOTH);
    gl.Hint(GL_LINE_SMOOTH_HINT, GL_NICEST);
}

// Swaps the bitmap under the memory DC. The first call also sets the pixel format and creates the
// context; later calls keep both and change only the bitmap.
BOOL CZaraEngine3DOpenGL::CreateRenderBitmap(int nWidth, int nHeight)
{
    if (m_hDC == NULL)
        return FALSE;
    if (m_hRenderBitmap != NULL) {
        ::SelectObject(m_hDC, m_hPrevBitmap);
        ::DeleteObject(m_hRenderBitmap);
        m_hRenderBitmap = NULL;
        m_hPrevBitmap = NULL;
    }
    m_hRenderBitmap = CZaraDrawManager::CreateBitmap32(CSize(nWidth, nHeight));
    if (m_hRenderBitmap == NULL)
        return FALSE;
    m_hPrevBitmap = ::SelectObject(m_hDC, m_hRenderBitmap);
    if (m_hRC != NULL)
        return TRUE;
    return SetupPixelFormat(m_hDC, PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL) &&
           CreateRenderingContext(m_hDC);
}

void CZaraEngine3DOpenGL::SetRect(const CZaraRect& rect, double dDepth1, double dDepth2)
{
    // Kept even without a context, and read again by EndDraw for the size of the frame.
    m_rect = rect;
    if (!m_bInitialized)
        return;
    if (m_bHardwareMode && m_pRenderWnd == NULL)
        return;

    // At least one pixel each way, so an empty rectangle does not ask for a zero-sized surface.
    const int w = std::max(1, CZaraGeometry::TruncToInt(rect.right - rect.left));
    const int h = std::max(1, CZaraGeometry::TruncToInt(rect.bottom - rect.top));
    if (m_bHardwareMode)
        m_pRenderWnd->SetWindowPos(NULL, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    else
        CreateRenderBitmap(w, h);

    zara::gl::Api& gl = zara::gl::GetApi();
    if (m_hDC != NULL && m_hRC != NULL)
        gl.wglMakeCurrent(m_hDC, m_hRC);

    gl.Viewport(0, 0, w, h);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    // OpenGL applies the last call to a vertex first: move to the origin, scale, then shift to the
    // corner. With a rectangle from (10, 20) to (210, 120), the point (60, 45) becomes (50, 25),
    // then (0.5, -0.5), and finally (-0.5, 0.5). Depth is squeezed as well: a range of 9.9 gives a
    // factor of 0.1 / 10 = 0.01, and the added 0.1 keeps the divisor above zero when both depths
    // are equal.
    gl.Translatef(-1.0f, 1.0f, 0.0f);
    // Rectangle coordinates to device coordinates, y down from the top left.
    gl.Scaled(2.0 / (rect.right - rect.left), -2.0 / (rect.bottom - rect.top), 0.1 / (dDepth2 - dDepth1 + 0.1));
    gl.Translated(-rect.left, -rect.top, 0.0);
}

void CZaraEngine3DOpenGL::SetClearColor(const CZaraColor& color)
{
    m_clrClear = color;
    if (m_bInitialized)
        zara::gl::GetApi().ClearColor((GLclampf)color.r, (GLclampf)color.g, (GLclampf)color.b, 1.0f);
}

void CZaraEngine3DOpenGL::BeginDraw(CZaraGraphicsManager* pManager)
{
    if (m_hDC == NULL || !m_bInitialized) {
        // The fallback drawing of the base class needs the manager during the frame, so it is
        // stored even though no GL surface exists.
        m_pManager = pManager;
        return;
    }
    zara::gl::Api& gl = zara::gl::GetApi();
    if (m_bHardwareMode)
        gl.DrawBuffer(GL_BACK);
    if (!gl.wglMakeCurrent(m_hDC, m_hRC)) {
        // This frame draws nothing; the next ones go through the manager.
        Shutdown();
        return;
    }
    m_pManager = pManager;
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// A manager passed here takes precedence over the one from BeginDraw. Either way the stored
// pointer is dropped after the copy, so it does not outlive the frame.
void CZaraEngine3DOpenGL::EndDraw(const CZaraRect& rectTarget, CZaraGraphicsManager* pManager)
{
    if (m_hDC == NULL || !m_bInitialized) {
        m_pManager = NULL;
        return;
    }
    if (pManager == NULL && m_pManager == NULL)
        return;

    zara::gl::Api& gl = zara::gl::GetApi();
    gl.Flush();
    // Rendering has to be complete before the pixels are read back or GDI touches the bitmap.
    gl.Finish();
    CZaraGraphicsManager* pTarget = pManager != NULL ? pManager : m_pManager;

    if (m_bHardwareMode) {
        const int w = CZaraGeometry::TruncToInt(m_rect.Width());
        const int h = CZaraGeometry::TruncToInt(m_rect.Height());
        void* pBits = NULL;
        HBITMAP hFrame = CZaraDrawManager::CreateBitmap32(CSize(w, h), &pBits);
        if (hFrame != NULL && pBits != NULL) {
            gl.ReadBuffer(GL_BACK);
            // A BGRA pixel takes four bytes, so rows are packed without padding and match the
            // layout of a 32-bit DIB.
            gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
            // Bottom row first, as in a bottom-up DIB.
            gl.ReadPixels(0, 0, w, h, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pBits);
            DrawBitmap(hFrame, rectTarget, pTarget);
        }
        // The frame belongs to this method, which frees it whether or not it was drawn.
        if (hFrame != NULL)
            ::DeleteObject(hFrame);
    } else if (m_hRenderBitmap != NULL) {
        ::SelectObject(m_hDC, m_hPrevBitmap);
        // A bitmap can be selected into only one DC at a time, so it is taken out of the memory DC
        // for the copy and put back afterwards for the next frame.
        DrawBitmap(m_hRenderBitmap, rectTarget, pTarget);
        m_hPrevBitmap = ::SelectObject(m_hDC, m_hRenderBitmap);
    }
    m_pManager = NULL;
}

void CZaraEngine3DOpenGL::DrawBitmap(HBITMAP hBitmap, const CZaraRect& rectTarget, CZaraGraphicsManager* pManager)
{
    CZaraImage image(hBitmap, TRUE);
    pManager->DrawImage(image, rectTarget.TopLeft(), rectTarget.Size(), 1.0, 1, CZaraRect());
}

// Returns the previous state so that a caller can restore it after a temporary change.
BOOL CZaraEngine3DOpenGL::EnableAntialiasing(BOOL bEnable)
{
    if (!m_bInitialized)
        return CZaraEngine3D::EnableAntialiasing(bEnable);
    zara::gl::Api& gl = zara::gl::GetApi();
    const BOOL bPrevious = gl.IsEnabled(GL_LINE_SMOOTH);
    if (bEnable)
        gl.Enable(GL_LINE_SMOOTH);
    else
        gl.Disable(GL_LINE_SMOOTH);
    return bPrevious;
}

void CZaraEngine3DOpenGL::SetNormal(double x, double y, double z)
{
    if (!m_bInitialized)
        return;
    m_normal[0] = x;
    m_normal[1] = y;
    m_normal[2] = z;
}

// The opacity travels as alpha and takes effect through the blend function: at 0.25 a quarter of
// the brush colour mixes with three quarters of what is already there.
void CZaraEngine3DOpenGL::SendColor(const CZaraBrush& brush)
{
    const CZaraColor& clr = brush.GetColor();
    zara::gl::GetApi().Color4d(clr.r, clr.g, clr.b, brush.GetOpacity());
}

// Emits vertices only; the caller must have opened a primitive with Begin and has to close it with
// End.
void CZaraEngine3DOpenGL::SendPoints(const CZaraPoint* pPoints, INT_PTR nCount)
{
    zara::gl::Api& gl = zara::gl::GetApi();
    for (INT_PTR i = 0; i < nCount; ++i)
        gl.Vertex3d(pPoints[i].x, pPoints[i].y, pPoints[i].z);
}

void CZaraEngine3DOpenGL::DrawLine(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraBrush& brush,
                                   double dWidth, const CZaraStrokeStyle* pStyle)
{
    if (!m_bInitialized) {
        CZaraEngine3D::DrawLine(pt1, pt2, brush, dWidth, pStyle);
        return;
    }
    zara::gl::Api& gl = zara::gl::GetApi();
    gl.LineWidth((GLfloat)dWidth);
    gl.Begin(GL_LINES);
    gl.Normal3dv(m_normal);
    SendColor(brush);
    const CZaraPoint pts[2] = {pt1, pt2};
    SendPoints(pts, 2);
    gl.End();
}

void CZaraEngine3DOpenGL::FillGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush)
{
    if (!m_bInitialized) {
        CZaraEngine3D::FillGeometry(geometry, brush);
        return;
    }
    // The cast only satisfies DYNAMIC_DOWNCAST, which takes a non-const pointer; the polygon is
    // then read through a const pointer.
    if (const CZaraPolygonGeometry* pPolygon = DYNAMIC_DOWNCAST(CZaraPolygonGeometry, const_cast<CZaraGeometry*>(&geometry)))
        FillPolygon(pPolygon->GetPoints(), brush);
}

void CZaraEngine3DOpenGL::FillPoints(const CZaraPoint* pPoints, INT_PTR nCount, const CZaraBrush& brush)
{
    zara::gl::Api& gl = zara::gl::GetApi();
    // A see-through face must not hide what is drawn after it, unless the
    // caller keeps the depth test (a surface drawn fills first, lines after).
    const BOOL bTranslucent = (brush.GetOpacity() < 1.0 && !IsKeepDepthTest()) || IsNoDepthTest();
    // Turning the depth test off also stops depth writes. At opacity 0.5 this happens unless
    // IsKeepDepthTest holds, while IsNoDepthTest forces it even for an opaque brush.
    if (bTranslucent)
        gl.Disable(GL_DEPTH_TEST);
    // DrawQuadrangle leaves the polygon mode at GL_LINE after an outline, so filling has to be
    // requested again here.
    gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the fill slightly away in depth, so that lines along the same points pass the depth
    // test instead of flickering through it.
    gl.PolygonOffset(1.0f, 1.0f);
    gl.Begin(GL_POLYGON);
    SendColor(brush);
    gl.Normal3dv(m_normal);
    SendPoints(pPoints, nCount);
    gl.End();
    if (bTranslucent)
        gl.Enable(GL_DEPTH_TEST);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
}

void CZaraEngine3DOpenGL::FillPolygon(const CZaraPointsArray& arPoints, const CZaraBrush& brush)
{
    if (!m_bInitialized) {
        CZaraEngine3D::FillPolygon(arPoints, brush);
        return;
    }
    FillPoints(arPoints.GetData(), arPoints.GetSize(), brush);
}

void CZaraEngine3DOpenGL::DrawLines(const CZaraPointsArray& arPoints, const CZaraBrush& brush, double dWidth)
{
    if (!m_bInitialized) {
        CZaraEngine3D::DrawLines(arPoints, brush, dWidth);
        return;
    }
    zara::gl::Api& gl = zara::gl::GetApi();
    gl.LineWidth((GLfloat)dWidth);
    // The loop joins the last point to the first, so callers need not repeat the starting point.
    gl.Begin(GL_LINE_LOOP);
    SendColor(brush);
    gl.Normal3dv(m_normal);
    SendPoints(arPoints.GetData(), arPoints.GetSize());
    gl.End();
}

void CZaraEngine3DOpenGL::DrawQuadrangle(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraPoint& pt3,
                                         const CZaraPoint& pt4, const CZaraBrush& brFill, const CZaraBrush& brLine,
                                         double dWidth, BOOL bDrawFill, BOOL bDrawLine)
{
    if (!m_bInitialized) {
        CZaraEngine3D::DrawQuadrangle(pt1, pt2, pt3, pt4, brFill, brLine, dWidth, bDrawFill, bDrawLine);
        return;
    }
    // The corners must follow the outline in order, since both the fill and the loop connect them
    // as given. The fill goes first so that the outline lands on top.
    const CZaraPoint pts[4] = {pt1, pt2, pt3, pt4};
    if (bDrawFill && !brFill.IsEmpty())
        FillPoints(pts, 4, brFill);
    if (bDrawLine && !brLine.IsEmpty()) {
        zara::gl::Api& gl = zara::gl::GetApi();
        gl.PolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        gl.LineWidth((GLfloat)dWidth);
        gl.Begin(GL_LINE_LOOP);
        SendColor(brLine);
        gl.Normal3dv(m_normal);
        SendPoints(pts, 4);
        gl.End();
    }
}
