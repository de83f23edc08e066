#pragma once
// Saves the transform of a native brush (line, path-gradient or texture
// transform) or the world transform of a native graphics, and puts it back
// when it goes, so that fitting a cached brush to one shape does not stay.
// A refused call leaves its status in the record of the brush or graphics.

#include <windows.h>

#include <gdiplus.h>

#include "ZaraGdiplusHelpers.h"

class GdiPlusTransformGuard {
public:
    explicit GdiPlusTransformGuard(zara::GdiplusBrush* pBrush);
    explicit GdiPlusTransformGuard(zara::GdiplusGraphics* pGraphics);
    ~GdiPlusTransformGuard();
    GdiPlusTransformGuard(const GdiPlusTransformGuard&) = delete;
    GdiPlusTransformGuard& operator=(const GdiPlusTransformGuard&) = delete;

private:
    zara::GdiplusBrush* m_pBrush;
    zara::GdiplusGraphics* m_pGraphics;
    Gdiplus::BrushType m_type;
    zara::GdiplusMatrix* m_pSaved;
};
