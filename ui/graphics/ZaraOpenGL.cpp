#include "ZaraOpenGL.h"

namespace zara {

namespace {

HMODULE g_hOpenGL = NULL;
BOOL g_bOpenGLAvailable = TRUE;
BOOL g_bOpenGLEntryPointsLoaded = FALSE;

template <class Fn>
void Resolve(Fn& pfn, const char* pszName)
{
    pfn = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(g_hOpenGL, pszName)));
}

// The library stays loaded until the process ends.
struct OpenGLLibraryRelease {
    ~OpenGLLibraryRelease() { FreeOpenGLLibrary(); }
} g_openGLLibraryRelease;

}  // namespace

gl::Api& gl::GetApi()
{
    static Api s_api;
    return s_api;
}

BOOL LoadOpenGLLibrary()
{
    if (g_bOpenGLEntryPointsLoaded)
        return TRUE;
    if (!g_bOpenGLAvailable)
        return FALSE;
    if (g_hOpenGL == NULL)
        g_hOpenGL = ::LoadLibraryW(L"opengl32.dll");
    // wglGetProcAddress only tells a real OpenGL library; it is never called.
    if (g_hOpenGL == NULL || ::GetProcAddress(g_hOpenGL, "wglGetProcAddress") == NULL) {
        g_bOpenGLAvailable = FALSE;
        return FALSE;
    }
    gl::Api& api = gl::GetApi();
    Resolve(api.wglMakeCurrent, "wglMakeCurrent");
    Resolve(api.wglCreateContext, "wglCreateContext");
    Resolve(api.wglDeleteContext, "wglDeleteContext");
    return TRUE;
}

BOOL LoadOpenGLEntryPoints()
{
    if (g_bOpenGLEntryPointsLoaded)
        return TRUE;
    if (!g_bOpenGLAvailable || g_hOpenGL == NULL)
        return FALSE;
    gl::Api& api = gl::GetApi();
    Resolve(api.ShadeModel, "glShadeModel");
    Resolve(api.ClearColor, "glClearColor");
    Resolve(api.ClearDepth, "glClearDepth");
    Resolve(api.Clear, "glClear");
    Resolve(api.Enable, "glEnable");
    Resolve(api.Disable, "glDisable");
    Resolve(api.IsEnabled, "glIsEnabled");
    Resolve(api.DepthFunc, "glDepthFunc");
    Resolve(api.Hint, "glHint");
    Resolve(api.AlphaFunc, "glAlphaFunc");
    Resolve(api.BlendFunc, "glBlendFunc");
    Resolve(api.Viewport, "glViewport");
    Resolve(api.MatrixMode, "glMatrixMode");
    Resolve(api.LoadIdentity, "glLoadIdentity");
    Resolve(api.Translatef, "glTranslatef");
    Resolve(api.Translated, "glTranslated");
    Resolve(api.Scaled, "glScaled");
    Resolve(api.DrawBuffer, "glDrawBuffer");
    Resolve(api.ReadBuffer, "glReadBuffer");
    Resolve(api.PixelStorei, "glPixelStorei");
    Resolve(api.ReadPixels, "glReadPixels");
    Resolve(api.LineWidth, "glLineWidth");
    Resolve(api.Begin, "glBegin");
    Resolve(api.End, "glEnd");
    Resolve(api.Color4d, "glColor4d");
    Resolve(api.Vertex3d, "glVertex3d");
    Resolve(api.Normal3d, "glNormal3d");
    Resolve(api.Normal3dv, "glNormal3dv");
    Resolve(api.PolygonMode, "glPolygonMode");
    Resolve(api.PolygonOffset, "glPolygonOffset");
    Resolve(api.Flush, "glFlush");
    Resolve(api.Finish, "glFinish");

    // A library missing one of them is not one to render with.
    const void* const entries[] = {
        (void*)api.ShadeModel, (void*)api.ClearColor, (void*)api.ClearDepth, (void*)api.Clear,
        (void*)api.Enable, (void*)api.Disable, (void*)api.IsEnabled, (void*)api.DepthFunc,
        (void*)api.Hint, (void*)api.AlphaFunc, (void*)api.BlendFunc, (void*)api.Viewport,
        (void*)api.MatrixMode, (void*)api.LoadIdentity, (void*)api.Translatef, (void*)api.Translated,
        (void*)api.Scaled, (void*)api.DrawBuffer, (void*)api.ReadBuffer, (void*)api.PixelStorei,
        (void*)api.ReadPixels, (void*)api.LineWidth, (void*)api.Begin, (void*)api.End,
        (void*)api.Color4d, (void*)api.Vertex3d, (void*)api.Normal3d, (void*)api.Normal3dv,
        (void*)api.PolygonMode, (void*)api.PolygonOffset, (void*)api.Flush, (void*)api.Finish,
        (void*)api.wglMakeCurrent, (void*)api.wglCreateContext, (void*)api.wglDeleteContext,
    };
    for (const void* p : entries) {
        if (p == nullptr)
            return FALSE;
    }
    g_bOpenGLEntryPointsLoaded = TRUE;
    return TRUE;
}

void FreeOpenGLLibrary()
{
    if (g_hOpenGL != NULL) {
        ::FreeLibrary(g_hOpenGL);
        g_hOpenGL = NULL;
    }
    gl::GetApi() = gl::Api();
    g_bOpenGLEntryPointsLoaded = FALSE;
}

}  // namespace zara
