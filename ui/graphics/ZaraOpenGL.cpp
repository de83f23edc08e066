/*
 * Binds opengl32.dll at run time and publishes its functions through one shared table of pointers.
 * LoadOpenGLLibrary must succeed first: it loads the module and fills the wgl pointers.
 * LoadOpenGLEntryPoints then fills the gl pointers, checks the whole table and sets the flag that
 * lets both functions return at once from then on. FreeOpenGLLibrary undoes both steps and also
 * runs from a static object's destructor.
 */
#include "ZaraOpenGL.h"

namespace zara {

namespace {

HMODULE g_hOpenGL = NULL;
// TRUE means not yet failed, rather than loaded. FreeOpenGLLibrary leaves it alone, so a failure
// outlasts an unload.
BOOL g_bOpenGLAvailable = TRUE;
BOOL g_bOpenGLEntryPointsLoaded = FALSE;

template <class Fn>
void ResolveGLEntry(Fn& pfn, const char* pszName)
{
    // A missing export yields NULL here without an error; the scan at the end of
    // LoadOpenGLEntryPoints is what detects it.
    pfn = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(g_hOpenGL, pszName)));
}

// The library stays loaded until the process ends.
struct OpenGLLibraryRelease {
    // Api holds only raw pointers, so the table can still be reset during static destruction.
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
    // A handle from an earlier call is reused, so the module is referenced once and the single
    // FreeLibrary balances it.
    if (g_hOpenGL == NULL)
        g_hOpenGL = ::LoadLibraryW(L"opengl32.dll");
    // wglGetProcAddress only tells a real OpenGL library; it is never called.
    if (g_hOpenGL == NULL || ::GetProcAddress(g_hOpenGL, "wglGetProcAddress") == NULL) {
        g_bOpenGLAvailable = FALSE;
        return FALSE;
    }
    gl::Api& api = gl::GetApi();
    // A missing wgl function does not fail this call; the later scan covers these three as well.
    ResolveGLEntry(api.wglMakeCurrent, "wglMakeCurrent");
    ResolveGLEntry(api.wglCreateContext, "wglCreateContext");
    ResolveGLEntry(api.wglDeleteContext, "wglDeleteContext");
    return TRUE;
}

BOOL LoadOpenGLEntryPoints()
{
    if (g_bOpenGLEntryPointsLoaded)
        return TRUE;
    // Called too early, this returns FALSE without giving up the library, so it can be called
    // again after LoadOpenGLLibrary.
    if (!g_bOpenGLAvailable || g_hOpenGL == NULL)
        return FALSE;
    gl::Api& api = gl::GetApi();
    ResolveGLEntry(api.ShadeModel, "glShadeModel");
    ResolveGLEntry(api.ClearColor, "glClearColor");
    ResolveGLEntry(api.ClearDepth, "glClearDepth");
    ResolveGLEntry(api.Clear, "glClear");
    ResolveGLEntry(api.Enable, "glEnable");
    ResolveGLEntry(api.Disable, "glDisable");
    ResolveGLEntry(api.IsEnabled, "glIsEnabled");
    ResolveGLEntry(api.DepthFunc, "glDepthFunc");
    ResolveGLEntry(api.Hint, "glHint");
    ResolveGLEntry(api.AlphaFunc, "glAlphaFunc");
    ResolveGLEntry(api.BlendFunc, "glBlendFunc");
    ResolveGLEntry(api.Viewport, "glViewport");
    ResolveGLEntry(api.MatrixMode, "glMatrixMode");
    ResolveGLEntry(api.LoadIdentity, "glLoadIdentity");
    ResolveGLEntry(api.Translatef, "glTranslatef");
    ResolveGLEntry(api.Translated, "glTranslated");
    ResolveGLEntry(api.Scaled, "glScaled");
    ResolveGLEntry(api.DrawBuffer, "glDrawBuffer");
    ResolveGLEntry(api.ReadBuffer, "glReadBuffer");
    ResolveGLEntry(api.PixelStorei, "glPixelStorei");
    ResolveGLEntry(api.ReadPixels, "glReadPixels");
    ResolveGLEntry(api.LineWidth, "glLineWidth");
    ResolveGLEntry(api.Begin, "glBegin");
    ResolveGLEntry(api.End, "glEnd");
    ResolveGLEntry(api.Color4d, "glColor4d");
    ResolveGLEntry(api.Vertex3d, "glVertex3d");
    ResolveGLEntry(api.Normal3d, "glNormal3d");
    ResolveGLEntry(api.Normal3dv, "glNormal3dv");
    ResolveGLEntry(api.PolygonMode, "glPolygonMode");
    ResolveGLEntry(api.PolygonOffset, "glPolygonOffset");
    ResolveGLEntry(api.Flush, "glFlush");
    ResolveGLEntry(api.Finish, "glFinish");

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
    // On a gap the flag stays FALSE while the table keeps what was resolved, so callers must go by
    // the return value and not by single pointers.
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
    // Clears the pointers into the unloaded module, so none of them dangles.
    gl::GetApi() = gl::Api();
    g_bOpenGLEntryPointsLoaded = FALSE;
}

}  // namespace zara
