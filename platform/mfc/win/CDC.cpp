/*
 * Wraps a GDI device context behind two handles: m_hDC receives the drawing and m_hAttribDC serves
 * queries about state. Most setters go through OnBoth and most getters through AttribOr, so that
 * measuring agrees with what is drawn. Attach takes over a handle and records it in the permanent
 * map; Detach gives it up, and the destructor deletes a DC that is still held. FromHandle looks in
 * that map first and otherwise supplies a temporary wrapper, which does not own its DC. Where
 * drawing moves the current position, several methods copy it to a separate attribute DC.
 */
#include "CDC.h"

#include "AfxHandleMaps.h"
#include "CWnd.h"

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

// Tells the temporary map how to build and discard wrappers for DCs that belong to someone else.
struct DCTempTraits {
    static const void* HandleOf(CDC* p) { return p->m_hDC; }
    static CDC* Make(const void* h)
    {
        CDC* p = new CDC;
        // The handles are stored directly and not through Attach, which would enter this borrowed
        // DC in the permanent map.
        p->m_hDC = p->m_hAttribDC = static_cast<HDC>(const_cast<void*>(h));
        return p;
    }
    static void Forget(CDC* p)
    {
        // Clearing the handles first keeps the destructor from calling DeleteDC on a DC the
        // wrapper does not own.
        p->m_hDC = p->m_hAttribDC = nullptr;
        delete p;
    }
};

afxwin_detail::PermanentHandleMap<CDC>& DCPermanentMap()
{
    // Allocated once and not freed, so a CDC destroyed during static teardown can still remove
    // itself from the map.
    static auto* map = new afxwin_detail::PermanentHandleMap<CDC>;
    return *map;
}

afxwin_detail::TempHandleMap<CDC, DCTempTraits>& DCTempMap()
{
    return afxwin_detail::ThreadTempMap<afxwin_detail::TempHandleMap<CDC, DCTempTraits>>();
}

HDC SourceDC(CDC* pSrcDC)
{
    // A null wrapper becomes a null handle, which suits raster operations that need no source,
    // such as a plain pattern fill.
    return pSrcDC ? pSrcDC->m_hDC : nullptr;
}

HBRUSH BrushOf(CBrush* pBrush)
{
    return pBrush ? static_cast<HBRUSH>(pBrush->GetSafeHandle()) : nullptr;
}

HRGN RgnOf(CRgn* pRgn)
{
    return pRgn ? static_cast<HRGN>(pRgn->GetSafeHandle()) : nullptr;
}

} // namespace

size_t afxwin_detail::TempDCCount()
{
    return DCTempMap().Size();
}

CDC::CDC() : m_hDC(nullptr), m_hAttribDC(nullptr), m_bPrinting(FALSE) {}

HDC CDC::GetSafeHdc() const
{
    // Called through null pointers by long-standing convention; out of line,
    // with the empty asm keeping the compiler from assuming `this` is set.
    const CDC* self = this;
    __asm__("" : "+r"(self));
    return self ? self->m_hDC : nullptr;
}

CDC::~CDC()
{
    // Detach runs before DeleteDC because its result is the argument. The map entry is therefore
    // gone before the system can reuse the handle value for another DC.
    if (m_hDC)
        ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const
{
    // A memory DC has no window, so WindowFromDC gives null for it.
    return m_hDC ? CWnd::FromHandle(::WindowFromDC(m_hDC)) : nullptr;
}

CDC* CDC::FromHandle(HDC hDC)
{
    if (!hDC)
        return nullptr;
    // The permanent map comes first so that an attached DC yields its own CDC object, with any
    // derived type, and not a second wrapper.
    if (CDC* p = DCPermanentMap().Find(hDC))
        return p;
    // This wrapper is for short use: do not store the pointer, since DeleteTempMap clears the map
    // that holds it.
    return DCTempMap().Get(hDC);
}

void CDC::DeleteTempMap()
{
    DCTempMap().Clear();
}

BOOL CDC::Attach(HDC hDC)
{
    // Refuses a null handle, so a failed create call can be passed straight in and comes out as
    // FALSE. An object that already holds a DC must be detached first.
    if (!hDC || m_hDC)
        return FALSE;
    m_hDC = hDC;
    DCPermanentMap().Add(hDC, this);
    // Queries start out on the same DC as the output; a separate attribute DC has to be set after
    // this call, or it would be overwritten.
    SetAttribDC(m_hDC);
    return TRUE;
}

HDC CDC::Detach()
{
    // The handle is saved before the members are cleared, as the map entry is keyed by it. The
    // caller becomes the owner and must delete or release the DC.
    HDC h = m_hDC;
    if (h)
        DCPermanentMap().Remove(h, this);
    ReleaseAttribDC();
    ReleaseOutputDC();
    return h;
}

void CDC::SetAttribDC(HDC hDC)
{
    // Stores the handle without taking ownership; the destructor deletes m_hDC and leaves this one
    // to whoever created it.
    m_hAttribDC = hDC;
}

void CDC::SetOutputDC(HDC hDC)
{
    // Unlike Attach, this does not touch the permanent map, so FromHandle will not find this
    // object by the new handle.
    m_hDC = hDC;
}

void CDC::ReleaseAttribDC()
{
    m_hAttribDC = nullptr;
}

void CDC::ReleaseOutputDC()
{
    // Just forgets the handle. The DC stays alive, which is what lets Detach return it.
    m_hDC = nullptr;
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                   const void* lpInitData)
{
    // Attach turns the new handle into the result: TRUE when the DC was created and taken over,
    // FALSE for a null handle. The object should be empty before the call.
    return Attach(::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput,
                              static_cast<const DEVMODEW*>(lpInitData)));
}

BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                   const void* lpInitData)
{
    return Attach(::CreateICW(lpszDriverName, lpszDeviceName, lpszOutput,
                              static_cast<const DEVMODEW*>(lpInitData)));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // A null pDC asks GDI for a memory DC that matches the screen. A new memory DC has a 1 by 1
    // monochrome bitmap, so a bitmap must be selected before drawing.
    return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detaching first leaves this object empty, ready for another Attach, whether or not the
    // system call succeeds.
    return ::DeleteDC(Detach());
}

int CDC::SaveDC()
{
    // Saving through OnBoth keeps the saved levels of the two DCs matched, which RestoreDC relies
    // on when it passes one level on.
    return OnBoth([](HDC h) { return ::SaveDC(h); });
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    // A positive level names a saved state and -1 the latest one. States saved after the restored
    // one are discarded.
    return OnBoth([nSavedDC](HDC h) { return ::RestoreDC(h, nSavedDC); });
}

int CDC::GetDeviceCaps(int nIndex) const
{
    return ::GetDeviceCaps(AttribOr(), nIndex);
}

UINT CDC::SetBoundsRect(LPCRECT lpRectBounds, UINT flags)
{
    return ::SetBoundsRect(m_hDC, lpRectBounds, flags);
}

UINT CDC::GetBoundsRect(LPRECT lpRectBounds, UINT flags)
{
    return ::GetBoundsRect(AttribOr(), lpRectBounds, flags);
}

BOOL CDC::ResetDC(const DEVMODE* lpDevMode)
{
    // The system returns a handle and not a flag, so success is reduced to whether it is null.
    return ::ResetDCW(AttribOr(), lpDevMode) != nullptr;
}

CPoint CDC::GetBrushOrg() const
{
    // Zeroed beforehand, so a failing call yields (0, 0) and not stray stack values.
    POINT pt = {0, 0};
    ::GetBrushOrgEx(m_hDC, &pt);
    return CPoint(pt);
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    // Receives the origin that was in force before the call, so callers can put it back.
    POINT pt = {0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &pt);
    return CPoint(pt);
}

CPoint CDC::SetBrushOrg(POINT point)
{
    return SetBrushOrg(point.x, point.y);
}

// ---------------------------------------------------------------------------
// Selection

HGDIOBJ CDC::SelectGdiObject(HGDIOBJ h)
{
    // With no object there is nothing to select; null is returned and the current selection stays.
    if (!h)
        return nullptr;
    // The object goes in through OnBoth so that text measured on the attribute DC uses the same
    // font as the output. The result is the object replaced, which callers should select back
    // before deleting their own.
    return OnBoth([h](HDC dc) { return ::SelectObject(dc, h); });
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ h = ::GetStockObject(nIndex);
    // Stock objects belong to the system, so the wrapper returned for the previous object may
    // stand for one and is not for deleting.
    return h ? CGdiObject::FromHandle(SelectGdiObject(h)) : nullptr;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    if (!pPen)
        return nullptr;
    // The result wraps the pen that was selected before, not pPen; keep it to restore the DC
    // afterwards.
    return CPen::FromHandle(static_cast<HPEN>(SelectGdiObject(pPen->GetSafeHandle())));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    if (!pBrush)
        return nullptr;
    return CBrush::FromHandle(static_cast<HBRUSH>(SelectGdiObject(pBrush->GetSafeHandle())));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    if (!pFont)
        return nullptr;
    return CFont::FromHandle(static_cast<HFONT>(SelectGdiObject(pFont->GetSafeHandle())));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    if (!pBitmap)
        return nullptr;
    return CBitmap::FromHandle(static_cast<HBITMAP>(SelectGdiObject(pBitmap->GetSafeHandle())));
}

int CDC::SelectObject(CRgn* pRgn)
{
    // Returns a region type such as SIMPLEREGION, not a previous object. A null region removes the
    // clipping, unlike the pen, brush, font and bitmap overloads, where null does nothing.
    return SelectClipRgn(pRgn);
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    if (!pObject || !pObject->GetSafeHandle())
        return nullptr;
    // A region selects as the clip region and has no previous object.
    if (pObject->GetObjectType() == OBJ_REGION) {
        SelectClipRgn(static_cast<CRgn*>(pObject));
        return nullptr;
    }
    return CGdiObject::FromHandle(SelectGdiObject(pObject->GetSafeHandle()));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    // Regions are split off because SelectObject would return a region type for them, which must
    // not be taken for a handle.
    if (hObject && ::GetObjectType(hObject) == OBJ_REGION) {
        OnBoth([hObject](HDC dc) { return ::SelectClipRgn(dc, static_cast<HRGN>(hObject)); });
        return nullptr;
    }
    return SelectGdiObject(hObject);
}

CPen* CDC::GetCurrentPen() const
{
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(AttribOr(), OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(AttribOr(), OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(AttribOr(), OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    // Asks the output DC directly, since the bitmap is the surface being drawn on; the pen, brush,
    // font and palette are read through AttribOr.
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle(static_cast<HPALETTE>(::GetCurrentObject(AttribOr(), OBJ_PAL)));
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    if (!pPalette || !pPalette->GetSafeHandle())
        return nullptr;
    HPALETTE h = static_cast<HPALETTE>(pPalette->GetSafeHandle());
    // Applied to the output DC alone. The new palette has no effect on the system palette until
    // RealizePalette is called.
    return CPalette::FromHandle(::SelectPalette(m_hDC, h, bForceBackground));
}

UINT CDC::RealizePalette()
{
    return ::RealizePalette(m_hDC);
}

void CDC::UpdateColors()
{
    ::UpdateColors(m_hDC);
}

COLORREF CDC::GetNearestColor(COLORREF crColor) const
{
    return ::GetNearestColor(AttribOr(), crColor);
}

// ---------------------------------------------------------------------------
// Attributes

COLORREF CDC::GetBkColor() const { return ::GetBkColor(AttribOr()); }
int CDC::GetBkMode() const { return ::GetBkMode(AttribOr()); }
int CDC::GetPolyFillMode() const { return ::GetPolyFillMode(AttribOr()); }
int CDC::GetROP2() const { return ::GetROP2(AttribOr()); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(AttribOr()); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(AttribOr()); }

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    // The result is the previous colour. FillSolidRect changes this same setting on the output DC,
    // so set the colour again before drawing opaque text after it.
    return OnBoth([crColor](HDC h) { return ::SetBkColor(h, crColor); });
}

int CDC::SetBkMode(int nBkMode)
{
    return OnBoth([nBkMode](HDC h) { return ::SetBkMode(h, nBkMode); });
}

int CDC::SetPolyFillMode(int nPolyFillMode)
{
    return OnBoth([nPolyFillMode](HDC h) { return ::SetPolyFillMode(h, nPolyFillMode); });
}

int CDC::SetROP2(int nDrawMode)
{
    return OnBoth([nDrawMode](HDC h) { return ::SetROP2(h, nDrawMode); });
}

int CDC::SetStretchBltMode(int nStretchMode)
{
    return OnBoth([nStretchMode](HDC h) { return ::SetStretchBltMode(h, nStretchMode); });
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return OnBoth([crColor](HDC h) { return ::SetTextColor(h, crColor); });
}

int CDC::GetGraphicsMode() const { return ::GetGraphicsMode(AttribOr()); }

int CDC::SetGraphicsMode(int iMode)
{
    return OnBoth([iMode](HDC h) { return ::SetGraphicsMode(h, iMode); });
}

BOOL CDC::SetWorldTransform(const XFORM* pXform)
{
    return OnBoth([pXform](HDC h) { return ::SetWorldTransform(h, pXform); });
}

BOOL CDC::ModifyWorldTransform(const XFORM* pXform, DWORD iMode)
{
    return OnBoth([pXform, iMode](HDC h) { return ::ModifyWorldTransform(h, pXform, iMode); });
}

BOOL CDC::GetWorldTransform(XFORM* pXform) const
{
    return ::GetWorldTransform(AttribOr(), pXform);
}

DWORD CDC::GetLayout() const { return ::GetLayout(AttribOr()); }

DWORD CDC::SetLayout(DWORD dwLayout)
{
    return OnBoth([dwLayout](HDC h) { return ::SetLayout(h, dwLayout); });
}

// ---------------------------------------------------------------------------
// Mapping

int CDC::GetMapMode() const { return ::GetMapMode(AttribOr()); }

int CDC::SetMapMode(int nMapMode)
{
    return OnBoth([nMapMode](HDC h) { return ::SetMapMode(h, nMapMode); });
}

CPoint CDC::GetViewportOrg() const
{
    POINT pt = {0, 0};
    ::GetViewportOrgEx(AttribOr(), &pt);
    return CPoint(pt);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT pt = {0, 0};
    // The return value of the GDI call is dropped; pt receives the old origin, and that is what
    // the caller gets.
    OnBoth([&pt, x, y](HDC h) { return ::SetViewportOrgEx(h, x, y, &pt); });
    return CPoint(pt);
}

CPoint CDC::SetViewportOrg(POINT point)
{
    return SetViewportOrg(point.x, point.y);
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT pt = {0, 0};
    // Adds to the present origin: from (10, 10), an offset of (5, -3) gives (15, 7), and (10, 10)
    // is returned.
    OnBoth([&pt, nWidth, nHeight](HDC h) { return ::OffsetViewportOrgEx(h, nWidth, nHeight, &pt); });
    return CPoint(pt);
}

CSize CDC::GetViewportExt() const
{
    SIZE size = {0, 0};
    ::GetViewportExtEx(AttribOr(), &size);
    return CSize(size);
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE size = {0, 0};
    // The extents take effect in the isotropic and anisotropic modes; the fixed mapping modes
    // ignore them. The result is the old extent.
    OnBoth([&size, cx, cy](HDC h) { return ::SetViewportExtEx(h, cx, cy, &size); });
    return CSize(size);
}

CSize CDC::SetViewportExt(SIZE size)
{
    return SetViewportExt(size.cx, size.cy);
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    // Multiplies before dividing: an x extent of 100 with xNum 3 and xDenom 2 becomes 150. The old
    // extent of 100 is what comes back, and a zero denominator is not allowed.
    OnBoth([&](HDC h) { return ::ScaleViewportExtEx(h, xNum, xDenom, yNum, yDenom, &size); });
    return CSize(size);
}

CPoint CDC::GetWindowOrg() const
{
    POINT pt = {0, 0};
    ::GetWindowOrgEx(AttribOr(), &pt);
    return CPoint(pt);
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT pt = {0, 0};
    // The window origin is in logical units and the viewport origin in device units. Setting this
    // one to (0, 100) makes logical y 100 land on the viewport origin.
    OnBoth([&pt, x, y](HDC h) { return ::SetWindowOrgEx(h, x, y, &pt); });
    return CPoint(pt);
}

CPoint CDC::SetWindowOrg(POINT point)
{
    return SetWindowOrg(point.x, point.y);
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT pt = {0, 0};
    OnBoth([&pt, nWidth, nHeight](HDC h) { return ::OffsetWindowOrgEx(h, nWidth, nHeight, &pt); });
    return CPoint(pt);
}

CSize CDC::GetWindowExt() const
{
    SIZE size = {0, 0};
    ::GetWindowExtEx(AttribOr(), &size);
    return CSize(size);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE size = {0, 0};
    OnBoth([&size, cx, cy](HDC h) { return ::SetWindowExtEx(h, cx, cy, &size); });
    return CSize(size);
}

CSize CDC::SetWindowExt(SIZE size)
{
    return SetWindowExt(size.cx, size.cy);
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    // Scales the logical side of the mapping: doubling the window extent makes drawings half as
    // large, the reverse of doubling the viewport extent.
    OnBoth([&](HDC h) { return ::ScaleWindowExtEx(h, xNum, xDenom, yNum, yDenom, &size); });
    return CSize(size);
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    ::DPtoLP(AttribOr(), lpPoints, nCount);
}

// A RECT is laid out as two POINTs, left-top and then right-bottom, so it converts as an array of
// two. The result is not normalised: where the y axis points up, top and bottom can change order.
void CDC::DPtoLP(LPRECT lpRect) const
{
    ::DPtoLP(AttribOr(), reinterpret_cast<LPPOINT>(lpRect), 2);
}

// Sizes convert as the distance between two converted points, so an
// origin other than (0, 0) does not leak into them.
void CDC::DPtoLP(LPSIZE lpSize) const
{
    // The size becomes the points (0, 0) and (cx, cy). With a device origin of 100, both x values
    // shift by the same amount and the subtraction below removes it.
    POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::DPtoLP(AttribOr(), pts, 2);
    lpSize->cx = pts[1].x - pts[0].x;
    lpSize->cy = pts[1].y - pts[0].y;
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    ::LPtoDP(AttribOr(), lpPoints, nCount);
}

void CDC::LPtoDP(LPRECT lpRect) const
{
    ::LPtoDP(AttribOr(), reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    // Both points pass through the same mapping, so the origins cancel. In a mode whose y axis
    // points up, a positive cy comes out negative.
    POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::LPtoDP(AttribOr(), pts, 2);
    lpSize->cx = pts[1].x - pts[0].x;
    lpSize->cy = pts[1].y - pts[0].y;
}

// HIMETRIC is 0.01 mm; 2540 of them make an inch.
void CDC::DPtoHIMETRIC(LPSIZE lpSize) const
{
    int dpiX = GetDeviceCaps(LOGPIXELSX), dpiY = GetDeviceCaps(LOGPIXELSY);
    // A DC without a usable resolution leaves the size as it was, because MulDiv cannot divide by
    // zero.
    if (dpiX <= 0 || dpiY <= 0)
        return;
    // MulDiv keeps a 64-bit product and rounds to nearest: at 96 dpi, 96 pixels give 2540, and 1
    // pixel gives 26 (from 26.46).
    lpSize->cx = ::MulDiv(lpSize->cx, 2540, dpiX);
    lpSize->cy = ::MulDiv(lpSize->cy, 2540, dpiY);
}

void CDC::HIMETRICtoDP(LPSIZE lpSize) const
{
    // The divisor is a constant here, so no check is needed. At 96 dpi, 1270 units become 48
    // pixels; a round trip through whole pixels can lose a little.
    lpSize->cx = ::MulDiv(lpSize->cx, GetDeviceCaps(LOGPIXELSX), 2540);
    lpSize->cy = ::MulDiv(lpSize->cy, GetDeviceCaps(LOGPIXELSY), 2540);
}

void CDC::LPtoHIMETRIC(LPSIZE lpSize) const
{
    // Device units must be reached first, because the resolution used in the second step counts
    // pixels and not logical units. The size is converted in place.
    LPtoDP(lpSize);
    DPtoHIMETRIC(lpSize);
}

void CDC::HIMETRICtoLP(LPSIZE lpSize) const
{
    // The reverse order of LPtoHIMETRIC: physical size to pixels, then pixels to the current
    // mapping mode.
    HIMETRICtoDP(lpSize);
    DPtoLP(lpSize);
}

// ---------------------------------------------------------------------------
// Regions and clipping

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    // Fills on the output DC with the given brush, without selecting it; PaintRgn uses the brush
    // already selected.
    return ::FillRgn(m_hDC, RgnOf(pRgn), BrushOf(pBrush));
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    return ::FrameRgn(m_hDC, RgnOf(pRgn), BrushOf(pBrush), nWidth, nHeight);
}

BOOL CDC::InvertRgn(CRgn* pRgn)
{
    return ::InvertRgn(m_hDC, RgnOf(pRgn));
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    return ::PaintRgn(m_hDC, RgnOf(pRgn));
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    // The box is in logical units and comes from the output DC, so it reflects the clipping that
    // drawing will really meet. DrawDragRect uses it as the extent of its fills.
    return ::GetClipBox(m_hDC, lpRect);
}

BOOL CDC::PtVisible(int x, int y) const
{
    return ::PtVisible(m_hDC, x, y);
}

BOOL CDC::PtVisible(POINT point) const
{
    return PtVisible(point.x, point.y);
}

BOOL CDC::RectVisible(LPCRECT lpRect) const
{
    return ::RectVisible(m_hDC, lpRect);
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // The handle is taken once and shared by the calls below. GDI copies the region, so the caller
    // keeps pRgn and may change or delete it afterwards.
    HRGN h = RgnOf(pRgn);
    return OnBoth([h](HDC dc) { return ::SelectClipRgn(dc, h); });
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    HRGN h = RgnOf(pRgn);
    // nMode combines the region with the present clip, as in RGN_AND or RGN_DIFF. A null region is
    // accepted with RGN_COPY, where it removes the clipping.
    return OnBoth([h, nMode](HDC dc) { return ::ExtSelectClipRgn(dc, h, nMode); });
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    // The right and bottom edges are not part of the rectangle: excluding (0, 0, 10, 10) removes
    // pixels 0 to 9 in each direction.
    return OnBoth([=](HDC h) { return ::ExcludeClipRect(h, x1, y1, x2, y2); });
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::ExcludeUpdateRgn(CWnd* pWnd)
{
    // ERROR is the region functions' failure code, so callers can test this result like the
    // others.
    if (!pWnd)
        return ERROR;
    return ::ExcludeUpdateRgn(m_hDC, pWnd->GetSafeHwnd());
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    // Can shrink the clip area but not enlarge it; wrap it in SaveDC and RestoreDC to get the
    // former area back.
    return OnBoth([=](HDC h) { return ::IntersectClipRect(h, x1, y1, x2, y2); });
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::OffsetClipRgn(int x, int y)
{
    return OnBoth([x, y](HDC h) { return ::OffsetClipRgn(h, x, y); });
}

int CDC::OffsetClipRgn(SIZE size)
{
    return OffsetClipRgn(size.cx, size.cy);
}

int CDC::GetClipRgn(CRgn* pRgn) const
{
    if (!pRgn)
        return -1;
    // GDI copies into a region that already exists, so an empty wrapper is first given a minimal
    // one.
    if (!pRgn->GetSafeHandle() && !pRgn->CreateRectRgn(0, 0, 0, 0))
        return -1;
    // Gives 1 when a clip region was copied, 0 when the DC has none and -1 on error. With 0, pRgn
    // keeps its earlier contents, so test the result before using it.
    return ::GetClipRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

// ---------------------------------------------------------------------------
// Lines

CPoint CDC::GetCurrentPosition() const
{
    POINT pt = {0, 0};
    ::GetCurrentPositionEx(AttribOr(), &pt);
    return CPoint(pt);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT pt = {0, 0};
    // Goes through OnBoth because GetCurrentPosition reads through AttribOr, while LineTo starts
    // from the output DC's position. The result is the position before the move.
    OnBoth([&pt, x, y](HDC h) { return ::MoveToEx(h, x, y, &pt); });
    return CPoint(pt);
}

CPoint CDC::MoveTo(POINT point)
{
    return MoveTo(point.x, point.y);
}

BOOL CDC::LineTo(int x, int y)
{
    // The attribute DC's current position follows the output's.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::MoveToEx(m_hAttribDC, x, y, nullptr);
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::LineTo(POINT point)
{
    return LineTo(point.x, point.y);
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Arc(LPCRECT r, POINT ptStart, POINT ptEnd)
{
    // The bounding rectangle comes first, then the two points whose radial lines mark the start
    // and end; they need not lie on the curve itself.
    return Arc(r->left, r->top, r->right, r->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    BOOL ok = ::ArcTo(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    // The arc's end is computed inside GDI, so the new position is read back from the output DC.
    // LineTo can copy its own arguments, as its end point is known.
    if (m_hAttribDC && m_hAttribDC != m_hDC) {
        POINT pt;
        ::GetCurrentPositionEx(m_hDC, &pt);
        ::MoveToEx(m_hAttribDC, pt.x, pt.y, nullptr);
    }
    return ok;
}

BOOL CDC::ArcTo(LPCRECT r, POINT ptStart, POINT ptEnd)
{
    return ArcTo(r->left, r->top, r->right, r->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle)
{
    return ::AngleArc(m_hDC, x, y, static_cast<DWORD>(nRadius), fStartAngle, fSweepAngle);
}

int CDC::GetArcDirection() const { return ::GetArcDirection(AttribOr()); }

int CDC::SetArcDirection(int nArcDirection)
{
    return OnBoth([nArcDirection](HDC h) { return ::SetArcDirection(h, nArcDirection); });
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    return ::Polyline(m_hDC, lpPoints, nCount);
}

BOOL CDC::PolylineTo(const POINT* lpPoints, int nCount)
{
    BOOL ok = ::PolylineTo(m_hDC, lpPoints, static_cast<DWORD>(nCount));
    // On success the position is the last point passed: with nCount 3, that is lpPoints[2]. The
    // nCount test keeps an empty array from being read at index -1.
    if (ok && nCount > 0 && m_hAttribDC && m_hAttribDC != m_hDC)
        ::MoveToEx(m_hAttribDC, lpPoints[nCount - 1].x, lpPoints[nCount - 1].y, nullptr);
    return ok;
}

BOOL CDC::PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount)
{
    return ::PolyPolyline(m_hDC, lpPoints, lpPolyPoints, static_cast<DWORD>(nCount));
}

BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount)
{
    // Uses its first point as the start and leaves the current position alone, so the attribute DC
    // needs no update, unlike PolyBezierTo below.
    return ::PolyBezier(m_hDC, lpPoints, static_cast<DWORD>(nCount));
}

BOOL CDC::PolyBezierTo(const POINT* lpPoints, int nCount)
{
    BOOL ok = ::PolyBezierTo(m_hDC, lpPoints, static_cast<DWORD>(nCount));
    // Points come in threes, two control points and an end point, so the last element is where the
    // curve stops. With nCount 6, lpPoints[5] becomes the position.
    if (ok && nCount > 0 && m_hAttribDC && m_hAttribDC != m_hDC)
        ::MoveToEx(m_hAttribDC, lpPoints[nCount - 1].x, lpPoints[nCount - 1].y, nullptr);
    return ok;
}

BOOL CDC::PolyDraw(const POINT* lpPoints, const BYTE* lpTypes, int nCount)
{
    return ::PolyDraw(m_hDC, lpPoints, lpTypes, nCount);
}

// ---------------------------------------------------------------------------
// Simple drawing

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, BrushOf(pBrush));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FrameRect(m_hDC, lpRect, BrushOf(pBrush));
}

void CDC::InvertRect(LPCRECT lpRect)
{
    ::InvertRect(m_hDC, lpRect);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

BOOL CDC::DrawIcon(POINT point, HICON hIcon)
{
    return DrawIcon(point.x, point.y, hIcon);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush)
{
    // DST_BITMAP tells DrawStateW how to read the LPARAM, so callers pass the state bits (DSS_) in
    // nFlags and leave the type to the overload. No callback is needed for a bitmap.
    return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x,
                        pt.y, size.cx, size.cy, nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush)
{
    // A null bitmap wrapper becomes a null handle, and the call then goes to the overload taking
    // plain handles.
    HBITMAP h = pBitmap ? static_cast<HBITMAP>(pBitmap->GetSafeHandle()) : nullptr;
    return DrawState(pt, size, h, nFlags, BrushOf(pBrush));
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y,
                        size.cx, size.cy, nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush)
{
    return DrawState(pt, size, hIcon, nFlags, BrushOf(pBrush));
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText,
                    int nTextLen, HBRUSH hBrush)
{
    // A length of 0 makes the system count up to the terminator. DST_PREFIXTEXT turns an ampersand
    // into an underline for the next letter, and DST_TEXT prints it as it is.
    return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(lpszText),
                        static_cast<WPARAM>(nTextLen), pt.x, pt.y, size.cx, size.cy,
                        nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText,
                    int nTextLen, CBrush* pBrush)
{
    return DrawState(pt, size, lpszText, nFlags, bPrefixText, nTextLen, BrushOf(pBrush));
}

BOOL CDC::DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags,
                    HBRUSH hBrush)
{
    // DST_COMPLEX makes the system call lpDrawProc to paint the image, with lData handed on to it
    // unchanged.
    return ::DrawStateW(m_hDC, hBrush, lpDrawProc, lData, 0, pt.x, pt.y, size.cx, size.cy,
                        nFlags | DST_COMPLEX);
}

BOOL CDC::DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags,
                    CBrush* pBrush)
{
    return DrawState(pt, size, lpDrawProc, lData, nFlags, BrushOf(pBrush));
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

// ---------------------------------------------------------------------------
// Ellipses and polygons

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Chord(LPCRECT r, POINT ptStart, POINT ptEnd)
{
    // The corners come from the rectangle and the two points cut the ellipse; the chord joins the
    // cuts with a straight line, where Pie draws lines to the centre.
    return Chord(r->left, r->top, r->right, r->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    ::DrawFocusRect(m_hDC, lpRect);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Ellipse(LPCRECT r)
{
    return Ellipse(r->left, r->top, r->right, r->bottom);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Pie(LPCRECT r, POINT ptStart, POINT ptEnd)
{
    return Pie(r->left, r->top, r->right, r->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    return ::Polygon(m_hDC, lpPoints, nCount);
}

BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount)
{
    // lpPolyCounts gives the number of points in each polygon, laid end to end in lpPoints: counts
    // of 3 and 4 use 7 points. Each polygon is closed automatically.
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Rectangle(LPCRECT r)
{
    return Rectangle(r->left, r->top, r->right, r->bottom);
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

BOOL CDC::RoundRect(LPCRECT r, POINT point)
{
    // The point holds the width and height of the corner ellipse, not a position.
    return RoundRect(r->left, r->top, r->right, r->bottom, point.x, point.y);
}

// ---------------------------------------------------------------------------
// Bitmaps

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop)
{
    // The source's m_hDC is read, not its attribute DC, since the pixels are on its output
    // surface.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, SourceDC(pSrcDC), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, SourceDC(pSrcDC), xSrc, ySrc, nSrcWidth,
                        nSrcHeight, dwRop);
}

BOOL CDC::MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                  CBitmap& maskBitmap, int xMask, int yMask, DWORD dwRop)
{
    // The mask is a monochrome bitmap that chooses between two raster operations for each pixel:
    // the foreground one where it is 1 and the background one where it is 0.
    return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, SourceDC(pSrcDC), xSrc, ySrc,
                     static_cast<HBITMAP>(maskBitmap.GetSafeHandle()), xMask, yMask, dwRop);
}

BOOL CDC::PlgBlt(LPPOINT lpPoint, CDC* pSrcDC, int xSrc, int ySrc, int nWidth, int nHeight,
                 CBitmap& maskBitmap, int xMask, int yMask)
{
    // lpPoint holds three corners of the target parallelogram: upper left, upper right and lower
    // left. The fourth follows from them.
    return ::PlgBlt(m_hDC, lpPoint, SourceDC(pSrcDC), xSrc, ySrc, nWidth, nHeight,
                    static_cast<HBITMAP>(maskBitmap.GetSafeHandle()), xMask, yMask);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC,
                         int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    return ::GdiTransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, SourceDC(pSrcDC), xSrc,
                            ySrc, nSrcWidth, nSrcHeight, clrTransparent);
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC,
                     int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    // AC_SRC_ALPHA in blend expects source colours already multiplied by their alpha.
    return ::GdiAlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, SourceDC(pSrcDC), xSrc,
                        ySrc, nSrcWidth, nSrcHeight, blend);
}

BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements,
                       DWORD dwMode)
{
    return ::GdiGradientFill(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    // Gives CLR_INVALID for a point outside the clipping area, so compare with that before using
    // the colour.
    return ::GetPixel(m_hDC, x, y);
}

COLORREF CDC::GetPixel(POINT point) const
{
    return GetPixel(point.x, point.y);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    return ::SetPixel(m_hDC, x, y, crColor);
}

COLORREF CDC::SetPixel(POINT point, COLORREF crColor)
{
    return SetPixel(point.x, point.y, crColor);
}

BOOL CDC::SetPixelV(int x, int y, COLORREF crColor)
{
    // Reports success or failure, where SetPixel returns the colour really set, which may be an
    // approximation.
    return ::SetPixelV(m_hDC, x, y, crColor);
}

BOOL CDC::SetPixelV(POINT point, COLORREF crColor)
{
    return SetPixelV(point.x, point.y, crColor);
}

BOOL CDC::FloodFill(int x, int y, COLORREF crColor)
{
    return ::FloodFill(m_hDC, x, y, crColor);
}

BOOL CDC::ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType)
{
    // nFillType sets what crColor means: the border to stop at (FLOODFILLBORDER, as in FloodFill)
    // or the colour to replace (FLOODFILLSURFACE).
    return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType);
}

// ---------------------------------------------------------------------------
// Text

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    return ::TextOutW(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    // The string's stored length is used and not its terminator, so text with embedded null
    // characters is passed on whole.
    return TextOut(x, y, str.GetString(), str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString,
                     UINT nCount, LPINT lpDxWidths)
{
    return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                     LPINT lpDxWidths)
{
    return ExtTextOut(x, y, nOptions, lpRect, str.GetString(),
                      static_cast<UINT>(str.GetLength()), lpDxWidths);
}

CSize CDC::TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions,
                         LPINT lpnTabStopPositions, int nTabOrigin)
{
    LONG r = ::TabbedTextOutW(m_hDC, x, y, lpszString, nCount, nTabPositions,
                              lpnTabStopPositions, nTabOrigin);
    // The width is in the low word and the height in the high word: 0x00100050 is 80 wide and 16
    // high.
    return CSize(LOWORD(r), HIWORD(r));
}

CSize CDC::TabbedTextOut(int x, int y, const CString& str, int nTabPositions,
                         LPINT lpnTabStopPositions, int nTabOrigin)
{
    return TabbedTextOut(x, y, str.GetString(), str.GetLength(), nTabPositions,
                         lpnTabStopPositions, nTabOrigin);
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    // DT_MODIFYSTRING would let the system write a shortened text back into the buffer, which is
    // const here, so the flag is removed. An ellipsis is still drawn where asked for.
    return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat & ~DT_MODIFYSTRING);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

int CDC::DrawTextEx(LPTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat,
                    LPDRAWTEXTPARAMS lpDTParams)
{
    // The caller supplies a writable buffer, so DT_MODIFYSTRING is let through; with it, the
    // buffer needs room for up to four extra characters.
    return ::DrawTextExW(m_hDC, lpszString, nCount, lpRect, nFormat, lpDTParams);
}

int CDC::DrawTextEx(const CString& str, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams)
{
    // The const_cast is acceptable because DT_MODIFYSTRING is masked out, so the string's own
    // buffer is not written to.
    return ::DrawTextExW(m_hDC, const_cast<LPTSTR>(str.GetString()), str.GetLength(), lpRect,
                         nFormat & ~DT_MODIFYSTRING, lpDTParams);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    // Measures through AttribOr with the font and spacing in force there. If the call fails, the
    // size stays (0, 0).
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(AttribOr(), lpszString, nCount, &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str.GetString(), str.GetLength());
}

CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
    // Measures on m_hDC itself, for when the output DC's font or mapping may differ from the
    // attribute DC's.
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &size);
    return CSize(size);
}

CSize CDC::GetOutputTextExtent(const CString& str) const
{
    return GetOutputTextExtent(str.GetString(), str.GetLength());
}

CSize CDC::GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions,
                               LPINT lpnTabStopPositions) const
{
    // Width and height arrive packed in one DWORD, low and high word, as in TabbedTextOut. Pass
    // the same tab stops to both for matching results.
    DWORD r = ::GetTabbedTextExtentW(AttribOr(), lpszString, nCount, nTabPositions,
                                     lpnTabStopPositions);
    return CSize(LOWORD(r), HIWORD(r));
}

CSize CDC::GetTabbedTextExtent(const CString& str, int nTabPositions,
                               LPINT lpnTabStopPositions) const
{
    return GetTabbedTextExtent(str.GetString(), str.GetLength(), nTabPositions,
                               lpnTabStopPositions);
}

BOOL CDC::GetTextExtentExPoint(LPCTSTR pgszString, int cchString, int nMaxExtent, LPINT pnFit,
                               LPINT alpDx, LPSIZE pSize) const
{
    // pnFit receives how many characters fit within nMaxExtent, and alpDx the running widths.
    // pSize covers the whole string, whatever the limit.
    return ::GetTextExtentExPointW(AttribOr(), pgszString, cchString, nMaxExtent, pnFit, alpDx,
                                   pSize);
}

BOOL CDC::GrayString(CBrush* pBrush, BOOL(CALLBACK* lpfnOutput)(HDC, LPARAM, int),
                     LPARAM lpData, int nCount, int x, int y, int nWidth, int nHeight)
{
    // A null pBrush makes the system use the window text colour. With a null lpfnOutput, lpData
    // must be a string, which is then drawn with TextOut.
    return ::GrayStringW(m_hDC, BrushOf(pBrush), lpfnOutput, lpData, nCount, x, y, nWidth,
                         nHeight);
}

UINT CDC::GetTextAlign() const { return ::GetTextAlign(AttribOr()); }

UINT CDC::SetTextAlign(UINT nFlags)
{
    return OnBoth([nFlags](HDC h) { return ::SetTextAlign(h, nFlags); });
}

int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const
{
    return ::GetTextFaceW(AttribOr(), nCount, lpszFacename);
}

int CDC::GetTextFace(CString& rString) const
{
    // Zeroed and of the longest face name's size, so a failed call leaves rString empty.
    WCHAR face[LF_FACESIZE] = {};
    int n = ::GetTextFaceW(AttribOr(), LF_FACESIZE, face);
    rString = face;
    return n;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    return ::GetTextMetricsW(AttribOr(), lpMetrics);
}

BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    // Reads the output DC directly; compare GetTextMetrics, which goes through AttribOr.
    return ::GetTextMetricsW(m_hDC, lpMetrics);
}

int CDC::SetTextJustification(int nBreakExtra, int nBreakCount)
{
    // Extra space is shared among the break characters of the next text: nBreakExtra 10 with
    // nBreakCount 4 spreads 10 units over 4 spaces. Reset with (0, 0), or later lines are
    // stretched too.
    return OnBoth([=](HDC h) { return ::SetTextJustification(h, nBreakExtra, nBreakCount); });
}

int CDC::GetTextCharacterExtra() const { return ::GetTextCharacterExtra(AttribOr()); }

int CDC::SetTextCharacterExtra(int nCharExtra)
{
    return OnBoth([nCharExtra](HDC h) { return ::SetTextCharacterExtra(h, nCharExtra); });
}

BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
{
    // The range includes both ends, so lpBuffer needs nLastChar - nFirstChar + 1 entries: 'A' to
    // 'Z' takes 26.
    return ::GetCharWidth32W(AttribOr(), nFirstChar, nLastChar, lpBuffer);
}

BOOL CDC::GetCharABCWidths(UINT nFirstChar, UINT nLastChar, LPABC lpabc) const
{
    return ::GetCharABCWidthsW(AttribOr(), nFirstChar, nLastChar, lpabc);
}

DWORD CDC::GetFontData(DWORD dwTable, DWORD dwOffset, LPVOID lpData, DWORD cbData) const
{
    // With a null lpData the result is the number of bytes needed. GDI_ERROR means failure, so
    // check for it before using the result as a size.
    return ::GetFontData(AttribOr(), dwTable, dwOffset, lpData, cbData);
}

DWORD CDC::GetGlyphOutline(UINT nChar, UINT nFormat, LPGLYPHMETRICS lpgm, DWORD cbBuffer,
                           LPVOID lpBuffer, const MAT2* lpmat2) const
{
    return ::GetGlyphOutlineW(AttribOr(), nChar, nFormat, lpgm, cbBuffer, lpBuffer, lpmat2);
}

int CDC::GetKerningPairs(int nPairs, LPKERNINGPAIR lpkrnpair) const
{
    // Called with a null array, this returns the number of pairs in the font, which gives the size
    // for a second call.
    return static_cast<int>(
        ::GetKerningPairsW(AttribOr(), static_cast<DWORD>(nPairs), lpkrnpair));
}

BOOL CDC::ScrollDC(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* pRgnUpdate,
                   LPRECT lpRectUpdate)
{
    // A null pRgnUpdate is passed on as a null handle, meaning the uncovered area is not wanted as
    // a region.
    return ::ScrollDC(m_hDC, dx, dy, lpRectScroll, lpRectClip, RgnOf(pRgnUpdate), lpRectUpdate);
}

// ---------------------------------------------------------------------------
// Printing

int CDC::StartDoc(LPDOCINFO lpDocInfo)
{
    return ::StartDocW(m_hDC, lpDocInfo);
}

int CDC::StartDoc(LPCTSTR lpszDocName)
{
    // The zeroed members leave the output file and data type at their defaults. The name pointer
    // is borrowed and must stay valid during the call.
    DOCINFOW di = {};
    di.cbSize = sizeof(di);
    di.lpszDocName = lpszDocName;
    return StartDoc(&di);
}

int CDC::StartPage() { return ::StartPage(m_hDC); }
int CDC::EndPage() { return ::EndPage(m_hDC); }

int CDC::SetAbortProc(BOOL(CALLBACK* lpfn)(HDC, int))
{
    return ::SetAbortProc(m_hDC, lpfn);
}

int CDC::AbortDoc() { return ::AbortDoc(m_hDC); }
int CDC::EndDoc() { return ::EndDoc(m_hDC); }

int CDC::Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData)
{
    return ::Escape(m_hDC, nEscape, nCount, lpszInData, lpOutData);
}

int CDC::ExtEscape(int nEscape, int nInputSize, LPCSTR lpszInputData, int nOutputSize,
                   LPSTR lpszOutputData)
{
    return ::ExtEscape(m_hDC, nEscape, nInputSize, lpszInputData, nOutputSize, lpszOutputData);
}

// ---------------------------------------------------------------------------
// Paths

BOOL CDC::AbortPath() { return ::AbortPath(m_hDC); }
// The path is recorded in the output DC, the one the drawing methods use. Draw after this call,
// then call EndPath before filling, stroking, reading or clipping to the path.
BOOL CDC::BeginPath() { return ::BeginPath(m_hDC); }
BOOL CDC::CloseFigure() { return ::CloseFigure(m_hDC); }
BOOL CDC::EndPath() { return ::EndPath(m_hDC); }
BOOL CDC::FillPath() { return ::FillPath(m_hDC); }
BOOL CDC::FlattenPath() { return ::FlattenPath(m_hDC); }
BOOL CDC::StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
BOOL CDC::StrokePath() { return ::StrokePath(m_hDC); }
BOOL CDC::WidenPath() { return ::WidenPath(m_hDC); }

float CDC::GetMiterLimit() const
{
    // Stays 0 if the call fails.
    FLOAT f = 0;
    ::GetMiterLimit(m_hDC, &f);
    return f;
}

BOOL CDC::SetMiterLimit(float fMiterLimit)
{
    return OnBoth([fMiterLimit](HDC h) { return ::SetMiterLimit(h, fMiterLimit, nullptr); });
}

int CDC::GetPath(LPPOINT lpPoints, LPBYTE lpTypes, int nCount) const
{
    // An nCount of 0 just returns the number of points, so a caller can size both arrays and call
    // again. Too small a count gives -1.
    return ::GetPath(m_hDC, lpPoints, lpTypes, nCount);
}

BOOL CDC::SelectClipPath(int nMode)
{
    // The path lives in the output DC; the attribute DC gets the same clip
    // as a region.
    if (m_hAttribDC && m_hAttribDC != m_hDC) {
        // The path must be closed with EndPath by now. The region is in device units, which the
        // clipping call expects, and is freed after use because GDI copied it.
        HRGN rgn = ::PathToRegion(m_hDC);
        if (rgn) {
            ::ExtSelectClipRgn(m_hAttribDC, rgn, nMode);
            ::DeleteObject(rgn);
        }
        // PathToRegion consumed the path; nothing is left to select.
        return rgn != nullptr;
    }
    // With a single DC no region is needed; GDI clips to the path and uses it up in one call.
    return ::SelectClipPath(m_hDC, nMode);
}

// ---------------------------------------------------------------------------
// Solid fills

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // Turns the size into edges: (10, 20, 30, 5) becomes left 10, top 20, right 40, bottom 25.
    RECT r = {x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // An empty rectangle has no edges; without this check, cx - 1 would turn negative and draw
    // outside it.
    if (cx <= 0 || cy <= 0)
        return;
    // The top and left edges stop one pixel short of the far corners. For a 10 by 5 box at (0, 0),
    // the top covers x 0 to 8 and the left side covers y 0 to 3.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // The right and bottom edges run at full length, so they own the top-right and bottom-left
    // corners: x 9 from y 0 to 4, and y 4 from x 0 to 9.
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

CBrush* CDC::GetHalftoneBrush()
{
    // Built on the first call, after which the same object is returned. It is shared, so callers
    // must not delete it or detach its handle.
    static CBrush* brush = [] {
        // One WORD per row, as bitmap rows are word-aligned. Rows alternate between 0x5555 and
        // 0xAAAA (0x5555 shifted left by one), which makes a checkerboard.
        WORD pattern[8];
        for (int i = 0; i < 8; i++)
            pattern[i] = static_cast<WORD>(0x5555 << (i & 1));
        CBrush* b = new CBrush;
        HBITMAP bmp = ::CreateBitmap(8, 8, 1, 1, pattern);
        // If the bitmap cannot be made, the brush object is still returned but holds no handle.
        // Otherwise the brush has its own copy of the pattern, so the bitmap can go.
        if (bmp) {
            b->Attach(::CreatePatternBrush(bmp));
            ::DeleteObject(bmp);
        }
        return b;
    }();
    return brush;
}

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast,
                       CBrush* pBrush, CBrush* pBrushLast)
{
    if (!lpRect)
        return;
    // Frame of the new rectangle as a region: outer minus inner.
    auto frameRgn = [](CRgn& rgn, LPCRECT r, SIZE sz) {
        // Shrinks the rectangle by the border: {0, 0, 100, 50} with a border of 2 gives {2, 2, 98,
        // 48}. If the border is too thick, as with 8 on a 10 by 10 box, the intersection is empty
        // and the frame becomes the full rectangle.
        RECT inner = *r;
        ::InflateRect(&inner, -sz.cx, -sz.cy);
        ::IntersectRect(&inner, &inner, r);
        rgn.CreateRectRgnIndirect(r);
        CRgn hole;
        hole.CreateRectRgnIndirect(&inner);
        // The hole lies inside the outer region, so XOR removes it and leaves the border.
        rgn.CombineRgn(&rgn, &hole, RGN_XOR);
    };
    CRgn rgnNew, rgnLast, rgnUpdate;
    frameRgn(rgnNew, lpRect, size);
    if (!pBrush)
        pBrush = GetHalftoneBrush();
    // Without an earlier brush the old frame is taken to have been drawn with the present one, so
    // pass pBrushLast if the brush changed between calls.
    if (!pBrushLast)
        pBrushLast = pBrush;

    CRgn* rgnOutside = &rgnNew;
    if (lpRectLast) {
        frameRgn(rgnLast, lpRectLast, sizeLast);
        // With one brush only the difference of the two frames changes.
        if (pBrush->GetSafeHandle() == pBrushLast->GetSafeHandle()) {
            // Pixels in both frames drop out and keep their inverted state. Those in the old frame
            // alone are inverted back to normal, and those in the new one alone are inverted for
            // the first time, all in a single fill.
            rgnUpdate.CombineRgn(&rgnLast, &rgnNew, RGN_XOR);
            rgnOutside = &rgnUpdate;
        }
    }

    CRect box;
    // The clip region and the brush are both replaced below, so the DC's state is saved here and
    // put back at the end.
    int saved = SaveDC();
    // With different brushes the old frame is erased on its own, before the new one is drawn.
    // PATINVERT with the same brush as before cancels itself: d ^ b ^ b is d.
    if (lpRectLast && rgnOutside != &rgnUpdate) {
        SelectClipRgn(&rgnLast);
        GetClipBox(&box);
        SelectObject(pBrushLast);
        PatBlt(box.left, box.top, box.Width(), box.Height(), PATINVERT);
    }
    SelectClipRgn(rgnOutside);
    // The fill covers the clip region's bounding box, and the clipping confines it to the frame's
    // own pixels.
    GetClipBox(&box);
    SelectObject(pBrush);
    PatBlt(box.left, box.top, box.Width(), box.Height(), PATINVERT);
    // Also takes the brushes out of the DC, so the caller may delete them as soon as this returns.
    RestoreDC(saved);
}
