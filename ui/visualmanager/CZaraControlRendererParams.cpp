/*
 * Describes a strip for a renderer: where it comes from, how it is cut up and how its colours are
 * treated. Every constructor passes through Clear, so fields it does not set hold their defaults.
 * The source is a resource number, a resource name or a bitmap handle, and GetResourceID turns the
 * first two into one value.
 */
#include "CZaraControlRendererParams.h"

CZaraControlRendererParams::CZaraControlRendererParams() { Clear(); }

CZaraControlRendererParams::CZaraControlRendererParams(UINT uiBmpResID, const CRect& rtImage,
                                                       const CRect& rtCorners, const CRect& rtSides,
                                                       const CRect& rtInside)
{
    Reset(rtImage, rtCorners, rtSides, rtInside);
    // Keeps the low 16 bits, all that MAKEINTRESOURCE can carry.
    ResourceID = uiBmpResID & 0xFFFF;
}

CZaraControlRendererParams::CZaraControlRendererParams(LPCTSTR lpszBmpResID, const CRect& rtImage,
                                                       const CRect& rtCorners, const CRect& rtSides,
                                                       const CRect& rtInside)
{
    Reset(rtImage, rtCorners, rtSides, rtInside);
    SetResourceID(lpszBmpResID);
}

CZaraControlRendererParams::CZaraControlRendererParams(HBITMAP hBitmap, COLORREF clrTransparent,
                                                       const CRect& rtImage, const CRect& rtCorners,
                                                       const CRect& rtSides, const CRect& rtInside,
                                                       BOOL bPreMultiplyCheck)
{
    Reset(rtImage, rtCorners, rtSides, rtInside);
    // Only the handle is stored, so the bitmap must live until a renderer has loaded it.
    Bitmap = hBitmap;
    TransparentColor = clrTransparent;
    PreMultiplyCheck = bPreMultiplyCheck;
}

void CZaraControlRendererParams::Clear()
{
    ResourceID = 0;
    ResourceName.Empty();
    Bitmap = NULL;
    ImageRect.SetRectEmpty();
    Corners.SetRectEmpty();
    Sides.SetRectEmpty();
    Interior.SetRectEmpty();
    TransparentColor = CLR_DEFAULT;
    PreMultiplyCheck = TRUE;
    MapTo3DColors = FALSE;
    AdaptBaseColor = (COLORREF)-1;
    AdaptTargetColor = (COLORREF)-1;
}

void CZaraControlRendererParams::Reset(const CRect& rtImage, const CRect& rtCorners, const CRect& rtSides,
                                       const CRect& rtInside)
{
    Clear();
    ImageRect = rtImage;
    Corners = rtCorners;
    Sides = rtSides;
    Interior = rtInside;
}

void CZaraControlRendererParams::SetResourceID(LPCTSTR lpszBmpResID)
{
    // A numeric resource arrives as a small number in the pointer. Setting one form empties the
    // other; NULL counts as number 0, which means no resource.
    if (IS_INTRESOURCE(lpszBmpResID)) {
        ResourceID = (UINT)(UINT_PTR)lpszBmpResID;
        ResourceName.Empty();
    } else {
        ResourceName = lpszBmpResID;
        ResourceID = 0;
    }
}

LPCTSTR CZaraControlRendererParams::GetResourceID() const
{
    // The name wins over the number. The pointer leads into ResourceName and holds only until that
    // changes.
    if (!ResourceName.IsEmpty())
        return (LPCTSTR)ResourceName;
    return ResourceID != 0 ? MAKEINTRESOURCE(ResourceID) : NULL;
}

void CZaraControlRendererParams::SetAdaptColors(COLORREF clrBase, COLORREF clrTarget)
{
    AdaptBaseColor = clrBase;
    AdaptTargetColor = clrTarget;
}

// Each side's value moves to the side it turns into: corners (1, 2, 3, 4) become (4, 1, 2, 3)
// clockwise and (2, 3, 4, 1) the other way.
void CZaraControlRendererParams::RotateRectValues(CRect& rect, BOOL bClockwise)
{
    const CRect r = rect;
    if (bClockwise)
        rect.SetRect(r.bottom, r.left, r.top, r.right);
    else
        rect.SetRect(r.top, r.right, r.bottom, r.left);
}

void CZaraControlRendererParams::Rotate(BOOL bClockwise)
{
    RotateRectValues(ImageRect, bClockwise);
    RotateRectValues(Corners, bClockwise);
    RotateRectValues(Sides, bClockwise);
    RotateRectValues(Interior, bClockwise);
    // Turning (0, 0, 10, 20) clockwise gives (20, 0, 0, 10), which this puts in order as (0, 0,
    // 20, 10). Corners and Sides hold widths, not positions, and normalizing would swap them
    // between sides.
    ImageRect.NormalizeRect();
    Interior.NormalizeRect();
}
