#pragma once
// The native object of a geometry in the GDI+ back end: a path (built from
// the geometry) or a region (the result of a combination).

#include <windows.h>

#include <gdiplus.h>

struct GdiPlusNativeGeometry {
    Gdiplus::GpPath* pPath;
    Gdiplus::GpRegion* pRegion;

    explicit GdiPlusNativeGeometry(Gdiplus::GpPath* path) : pPath(path), pRegion(NULL) {}
    explicit GdiPlusNativeGeometry(Gdiplus::GpRegion* region) : pPath(NULL), pRegion(region) {}
    BOOL IsRegion() const { return pRegion != NULL; }
};
