#pragma once
// Saves the transform of a native brush (line, path-gradient or texture
// transform) or the world transform of a native graphics, and puts it back
// when it goes, so that fitting a cached brush to one shape does not stay.

#include <windows.h>

#include <gdiplus.h>

class GdiPlusTransformGuard {
public:
    explicit GdiPlusTransformGuard(Gdiplus::GpBrush* pBrush);
    explicit GdiPlusTransformGuard(Gdiplus::GpGraphics* pGraphics);
    ~GdiPlusTransformGuard();
    GdiPlusTransformGuard(const GdiPlusTransformGuard&) = delete;
    GdiPlusTransformGuard& operator=(const GdiPlusTransformGuard&) = delete;

private:
    Gdiplus::GpBrush* m_pBrush;
    Gdiplus::GpGraphics* m_pGraphics;
    Gdiplus::BrushType m_type;
    Gdiplus::GpMatrix* m_pSaved;
};
