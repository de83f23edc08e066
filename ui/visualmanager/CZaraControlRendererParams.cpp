#include "CZaraControlRendererParams.h"

CZaraControlRendererParams::CZaraControlRendererParams() { Clear(); }

CZaraControlRendererParams::CZaraControlRendererParams(UINT uiBmpResID, const CRect& rtImage,
                                                       const CRect& rtCorners, const CRect& rtSides,
                                                       const CRect& rtInside)
{
    Reset(rtImage, rtCorners, rtSides, rtInside);
    m_uiBmpResID = uiBmpResID & 0xFFFF;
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
    m_hBitmap = hBitmap;
    m_clrTransparent = clrTransparent;
    m_bPreMultiplyCheck = bPreMultiplyCheck;
}

void CZaraControlRendererParams::Clear()
{
    m_uiBmpResID = 0;
    m_strBmpResID.Empty();
    m_hBitmap = NULL;
    m_rectImage.SetRectEmpty();
    m_rectCorners.SetRectEmpty();
    m_rectSides.SetRectEmpty();
    m_rectInside.SetRectEmpty();
    m_clrTransparent = CLR_DEFAULT;
    m_bPreMultiplyCheck = TRUE;
    m_bMapTo3DColors = FALSE;
    m_clrBase = (COLORREF)-1;
    m_clrTarget = (COLORREF)-1;
}

void CZaraControlRendererParams::Reset(const CRect& rtImage, const CRect& rtCorners, const CRect& rtSides,
                                       const CRect& rtInside)
{
    Clear();
    m_rectImage = rtImage;
    m_rectCorners = rtCorners;
    m_rectSides = rtSides;
    m_rectInside = rtInside;
}

void CZaraControlRendererParams::SetResourceID(LPCTSTR lpszBmpResID)
{
    if (IS_INTRESOURCE(lpszBmpResID)) {
        m_uiBmpResID = (UINT)(UINT_PTR)lpszBmpResID;
        m_strBmpResID.Empty();
    } else {
        m_strBmpResID = lpszBmpResID;
        m_uiBmpResID = 0;
    }
}

LPCTSTR CZaraControlRendererParams::GetResourceID() const
{
    if (!m_strBmpResID.IsEmpty())
        return (LPCTSTR)m_strBmpResID;
    return m_uiBmpResID != 0 ? MAKEINTRESOURCE(m_uiBmpResID) : NULL;
}

void CZaraControlRendererParams::SetAdaptColors(COLORREF clrBase, COLORREF clrTarget)
{
    m_clrBase = clrBase;
    m_clrTarget = clrTarget;
}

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
    RotateRectValues(m_rectImage, bClockwise);
    RotateRectValues(m_rectCorners, bClockwise);
    RotateRectValues(m_rectSides, bClockwise);
    RotateRectValues(m_rectInside, bClockwise);
    m_rectImage.NormalizeRect();
    m_rectInside.NormalizeRect();
}
