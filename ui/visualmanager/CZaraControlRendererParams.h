#pragma once
// What a control renderer is cut from: an image strip (a resource by name
// or number, or a bitmap the caller keeps) and the nine-grid geometry of its
// first state image. A plain value: copied by assignment.

#include "afxwin.h"

class CZaraControlRendererParams {
public:
    CZaraControlRendererParams();
    CZaraControlRendererParams(UINT uiBmpResID, const CRect& rtImage, const CRect& rtCorners,
                               const CRect& rtSides = CRect(0, 0, 0, 0),
                               const CRect& rtInside = CRect(0, 0, 0, 0));
    CZaraControlRendererParams(LPCTSTR lpszBmpResID, const CRect& rtImage, const CRect& rtCorners,
                               const CRect& rtSides = CRect(0, 0, 0, 0),
                               const CRect& rtInside = CRect(0, 0, 0, 0));
    CZaraControlRendererParams(HBITMAP hBitmap, COLORREF clrTransparent, const CRect& rtImage,
                               const CRect& rtCorners, const CRect& rtSides = CRect(0, 0, 0, 0),
                               const CRect& rtInside = CRect(0, 0, 0, 0), BOOL bPreMultiplyCheck = TRUE);

    // Every field back to its default.
    void Clear();

    // A value above 0xFFFF is a resource name, a smaller one a number.
    void SetResourceID(LPCTSTR lpszBmpResID);
    // The name when there is one, else the number as a resource pointer
    // (NULL for 0).
    LPCTSTR GetResourceID() const;
    HBITMAP GetBitmap() const { return Bitmap; }
    // Images whose hue matches the base colour are recoloured toward the
    // target when both are set.
    void SetAdaptColors(COLORREF clrBase, COLORREF clrTarget);

    // A quarter turn of the four rectangles (clockwise with the flag); the
    // image and interior rectangles stay normalised.
    void Rotate(BOOL bClockwise);
    // (l, t, r, b) becomes (b, l, t, r) with the flag, (t, r, b, l) without.
    static void RotateRectValues(CRect& rect, BOOL bClockwise);

    UINT ResourceID;            // numeric resource, low 16 bits
    CString ResourceName;       // resource name; wins over the number
    HBITMAP Bitmap;             // given bitmap, copied by the renderer, never freed by it
    CRect ImageRect;            // first state image inside the strip
    CRect Corners;              // corner sizes (left and right widths, top and bottom heights)
    CRect Sides;                // edge thicknesses; all 0 means "as the corners"
    CRect Interior;             // interior, relative to the image; empty means "image less corners"
    COLORREF TransparentColor;  // CLR_DEFAULT: none
    BOOL PreMultiplyCheck;
    BOOL MapTo3DColors;
    COLORREF AdaptBaseColor;    // -1: no adaptation
    COLORREF AdaptTargetColor;

private:
    // Defaults, then the geometry every constructor takes.
    void Reset(const CRect& rtImage, const CRect& rtCorners, const CRect& rtSides, const CRect& rtInside);
};
