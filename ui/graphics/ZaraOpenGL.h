#pragma once
// The process-wide binding of opengl32.dll, loaded at run time so that the
// program runs without OpenGL. Entry points are resolved by name; a
// library that cannot be loaded (or lacks wglGetProcAddress) is given up
// for the rest of the process.

#include <windows.h>

#include <GL/gl.h>

namespace zara {
namespace gl {

typedef BOOL(WINAPI* PFN_wglMakeCurrent)(HDC, HGLRC);
typedef HGLRC(WINAPI* PFN_wglCreateContext)(HDC);
typedef BOOL(WINAPI* PFN_wglDeleteContext)(HGLRC);

// The bound entry points; NULL until loaded.
struct Api {
    PFN_wglMakeCurrent wglMakeCurrent = nullptr;
    PFN_wglCreateContext wglCreateContext = nullptr;
    PFN_wglDeleteContext wglDeleteContext = nullptr;

    void(APIENTRY* ShadeModel)(GLenum) = nullptr;
    void(APIENTRY* ClearColor)(GLclampf, GLclampf, GLclampf, GLclampf) = nullptr;
    void(APIENTRY* ClearDepth)(GLclampd) = nullptr;
    void(APIENTRY* Clear)(GLbitfield) = nullptr;
    void(APIENTRY* Enable)(GLenum) = nullptr;
    void(APIENTRY* Disable)(GLenum) = nullptr;
    GLboolean(APIENTRY* IsEnabled)(GLenum) = nullptr;
    void(APIENTRY* DepthFunc)(GLenum) = nullptr;
    void(APIENTRY* Hint)(GLenum, GLenum) = nullptr;
    void(APIENTRY* AlphaFunc)(GLenum, GLclampf) = nullptr;
    void(APIENTRY* BlendFunc)(GLenum, GLenum) = nullptr;
    void(APIENTRY* Viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(APIENTRY* MatrixMode)(GLenum) = nullptr;
    void(APIENTRY* LoadIdentity)() = nullptr;
    void(APIENTRY* Translatef)(GLfloat, GLfloat, GLfloat) = nullptr;
    void(APIENTRY* Translated)(GLdouble, GLdouble, GLdouble) = nullptr;
    void(APIENTRY* Scaled)(GLdouble, GLdouble, GLdouble) = nullptr;
    void(APIENTRY* DrawBuffer)(GLenum) = nullptr;
    void(APIENTRY* ReadBuffer)(GLenum) = nullptr;
    void(APIENTRY* PixelStorei)(GLenum, GLint) = nullptr;
    void(APIENTRY* ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, GLvoid*) = nullptr;
    void(APIENTRY* LineWidth)(GLfloat) = nullptr;
    void(APIENTRY* Begin)(GLenum) = nullptr;
    void(APIENTRY* End)() = nullptr;
    void(APIENTRY* Color4d)(GLdouble, GLdouble, GLdouble, GLdouble) = nullptr;
    void(APIENTRY* Vertex3d)(GLdouble, GLdouble, GLdouble) = nullptr;
    void(APIENTRY* Normal3d)(GLdouble, GLdouble, GLdouble) = nullptr;
    void(APIENTRY* Normal3dv)(const GLdouble*) = nullptr;
    void(APIENTRY* PolygonMode)(GLenum, GLenum) = nullptr;
    void(APIENTRY* PolygonOffset)(GLfloat, GLfloat) = nullptr;
    void(APIENTRY* Flush)() = nullptr;
    void(APIENTRY* Finish)() = nullptr;
};

Api& GetApi();

}  // namespace gl

// The library and its wgl entry points; FALSE for good once it failed.
BOOL LoadOpenGLLibrary();
// The gl entry points, once the library is loaded.
BOOL LoadOpenGLEntryPoints();
// At process exit.
void FreeOpenGLLibrary();

}  // namespace zara
