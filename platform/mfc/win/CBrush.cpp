/*
 * Builds GDI brushes from colours, hatches, bitmaps and packed DIBs. The Create methods hand a new
 * handle to Attach and report a BOOL, while the constructors with arguments call them and turn a
 * FALSE into a resource exception.
 */
#include "CBrush.h"

#include "CBitmap.h"
#include "CResourceException.h"

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

CBrush::CBrush() = default;

CBrush::CBrush(COLORREF crColor)
{
    if (!CreateSolidBrush(crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    if (!CreateHatchBrush(nIndex, crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap)
{
    if (!CreatePatternBrush(pBitmap))
        AfxThrowResourceException();
}

CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return lpLogBrush ? Attach(::CreateBrushIndirect(lpLogBrush)) : FALSE;
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    if (!pBitmap || !pBitmap->GetSafeHandle())
        return FALSE;
    // GDI keeps its own copy of the pattern, so the bitmap may be deleted once the brush exists.
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->GetSafeHandle())));
}

BOOL CBrush::CreateDIBPatternBrush(HGLOBAL hPackedDIB, UINT nUsage)
{
    if (!hPackedDIB)
        return FALSE;
    const void* bits = ::GlobalLock(hPackedDIB);
    if (!bits)
        return FALSE;
    // The result is held in a local so that the block is unlocked whether or not the brush was
    // made. The memory itself stays with the caller.
    BOOL ok = Attach(::CreateDIBPatternBrushPt(bits, nUsage));
    ::GlobalUnlock(hPackedDIB);
    return ok;
}

BOOL CBrush::CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage)
{
    return lpPackedDIB ? Attach(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage)) : FALSE;
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    // This is the system's shared brush for a COLOR_* index, not a newly created object.
    return Attach(::GetSysColorBrush(nIndex));
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const
{
    return GetObject(sizeof(LOGBRUSH), pLogBrush);
}
