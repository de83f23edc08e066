#pragma once
// The native object of a geometry in the GDI+ back end: a path (built from
// the geometry) or a region (the result of a combination), each in its
// record with the last status a call on it returned.

#include <windows.h>

#include <gdiplus.h>

#include "ZaraGdiplusHelpers.h"

struct GdiPlusNativeGeometry {
    zara::GdiplusPath* pPath;
    zara::GdiplusRegion* pRegion;

    explicit GdiPlusNativeGeometry(zara::GdiplusPath* path) : pPath(path), pRegion(NULL) {}
    explicit GdiPlusNativeGeometry(zara::GdiplusRegion* region) : pPath(NULL), pRegion(region) {}
    BOOL IsRegion() const { return pRegion != NULL; }
    Gdiplus::GpPath* Path() const { return pPath != NULL ? pPath->pNative : NULL; }
    Gdiplus::GpRegion* Region() const { return pRegion != NULL ? pRegion->pNative : NULL; }
};
