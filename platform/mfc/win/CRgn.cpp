/*
 * Creates GDI regions, combines them and answers hit tests on them. The Create methods pass a new
 * handle to Attach, while the other operations work on the m_hObject already held. Without a
 * region, queries return FALSE, 0 or ERROR instead of calling GDI, but SetRectRgn and CombineRgn
 * make one on demand.
 */
#include "CRgn.h"

#include "CDC.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

CRgn::CRgn() = default;

// The downcast is unchecked, so the handle must belong to a region.
CRgn* CRgn::FromHandle(HRGN hRgn)
{
    return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return lpRect ? Attach(::CreateRectRgnIndirect(lpRect)) : FALSE;
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect)
{
    return lpRect ? Attach(::CreateEllipticRgnIndirect(lpRect)) : FALSE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    if (!lpPoints || nCount < 1)
        return FALSE;
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

// lpPolyCounts has nCount entries, and lpPoints lists the vertices of all polygons back to back:
// counts of 3 and 4 need 7 points.
BOOL CRgn::CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount,
                                int nPolyFillMode)
{
    if (!lpPoints || !lpPolyCounts || nCount < 1)
        return FALSE;
    return Attach(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

// The device context must hold a closed path, and a successful conversion removes that path from
// it.
BOOL CRgn::CreateFromPath(CDC* pDC)
{
    if (!pDC || !pDC->m_hDC)
        return FALSE;
    return Attach(::PathToRegion(pDC->m_hDC));
}

// nCount is the size of the region data in bytes; a null lpXForm means no transformation.
BOOL CRgn::CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData)
{
    if (!pRgnData)
        return FALSE;
    return Attach(::ExtCreateRegion(lpXForm, nCount, pRgnData));
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    // An existing region is changed in place, so its handle stays the same.
    if (!m_hObject)
        CreateRectRgn(x1, y1, x2, y2);
    else
        ::SetRectRgn(static_cast<HRGN>(m_hObject), x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect)
{
    if (lpRect)
        SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    // Sources are checked before the destination is made, so a bad source leaves this object as it
    // was. ERROR is 0 and differs from NULLREGION, the result for a valid but empty region.
    if (!pRgn1 || !pRgn1->m_hObject)
        return ERROR;
    // RGN_COPY reads just the first source, which lets CopyRgn pass null for the second.
    if (nCombineMode != RGN_COPY && (!pRgn2 || !pRgn2->m_hObject))
        return ERROR;
    if (!m_hObject && !CreateRectRgn(0, 0, 0, 0))
        return ERROR;
    return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn1->m_hObject),
                        pRgn2 ? static_cast<HRGN>(pRgn2->m_hObject) : nullptr, nCombineMode);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    return CombineRgn(pRgnSrc, nullptr, RGN_COPY);
}

// FALSE also covers a missing region on either side, so two objects without handles do not compare
// equal.
BOOL CRgn::EqualRgn(const CRgn* pRgn) const
{
    if (!m_hObject || !pRgn || !pRgn->m_hObject)
        return FALSE;
    return ::EqualRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn->m_hObject));
}

int CRgn::OffsetRgn(int x, int y)
{
    return m_hObject ? ::OffsetRgn(static_cast<HRGN>(m_hObject), x, y) : ERROR;
}

int CRgn::OffsetRgn(POINT point)
{
    return OffsetRgn(point.x, point.y);
}

int CRgn::GetRgnBox(LPRECT lpRect) const
{
    if (!m_hObject || !lpRect)
        return ERROR;
    return ::GetRgnBox(static_cast<HRGN>(m_hObject), lpRect);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return m_hObject ? ::PtInRegion(static_cast<HRGN>(m_hObject), x, y) : FALSE;
}

BOOL CRgn::PtInRegion(POINT point) const
{
    return PtInRegion(point.x, point.y);
}

BOOL CRgn::RectInRegion(LPCRECT lpRect) const
{
    if (!m_hObject || !lpRect)
        return FALSE;
    return ::RectInRegion(static_cast<HRGN>(m_hObject), lpRect);
}

// A null lpRgnData makes GDI return the number of bytes needed, so callers can ask for the size
// first and fetch the data with a second call.
int CRgn::GetRegionData(LPRGNDATA lpRgnData, int nCount) const
{
    if (!m_hObject)
        return 0;
    return static_cast<int>(::GetRegionData(static_cast<HRGN>(m_hObject), nCount, lpRgnData));
}
