/*
 * Wraps a pair of GDI device context handles, one for output and one for attributes, behind the
 * drawing, mapping, text and printing calls of GDI. The handles may be the same, differ, or be
 * NULL, and the private helpers at the end settle which of them a call reaches. AttribOr picks a
 * handle to read from, while OnBoth runs a change on one or both. State such as selected objects,
 * mapping and clip lives in the DC and not in this class, so callers must put back what they
 * change, by hand or with SaveDC and RestoreDC.
 */
#pragma once
// Device context wrapper. Output goes to m_hDC; attribute queries (text
// extent, colours, mapping) read m_hAttribDC, and attribute changes go to
// both, so a DC pair such as a print preview's stays in step.

#include "CBitmap.h"
#include "CBrush.h"
#include "CFont.h"
#include "CGdiObject.h"
#include "CPalette.h"
#include "CPen.h"
#include "CRgn.h"

// Used here only as a pointer type, so a declaration is enough and the header does not have to
// include the window class.
class CWnd;

class CDC : public CObject {
    DECLARE_DYNCREATE(CDC)
public:
    // NULL while there is no output DC. The conversion operator below hands it out as it stands,
    // without a check.
    HDC m_hDC;
    // May equal m_hDC, differ from it or be NULL; OnBoth has a branch for each of these cases.
    HDC m_hAttribDC;
    BOOL m_bPrinting;

    CDC();
    ~CDC() override;

    // Reads a member, so unlike GetSafeHdc it must not be used through a null pointer. The handle
    // is lent: the caller must not delete it.
    operator HDC() const { return m_hDC; }
    // NULL for a null object as well: callers pass `pDC->GetSafeHdc()` on
    // without testing the pointer.
    HDC GetSafeHdc() const;
    CWnd* GetWindow() const;

    // The DC object that owns or wraps hDC, else a temporary one (see
    // AfxHandleMaps.h).
    static CDC* FromHandle(HDC hDC);
    // A temporary object from FromHandle must not be kept past this call; store the HDC instead
    // and look it up again.
    static void DeleteTempMap();
    BOOL Attach(HDC hDC);
    HDC Detach();

    // These four change one handle of the pair at a time. They are virtual so that a derived class
    // can keep its own state in step when a handle is swapped.
    virtual void SetAttribDC(HDC hDC);
    virtual void SetOutputDC(HDC hDC);
    virtual void ReleaseAttribDC();
    virtual void ReleaseOutputDC();

    BOOL IsPrinting() const { return m_bPrinting; }

    // The Windows headers define CreateDC, DrawText, TextOut and others as macros for an A or W
    // name, so the members are renamed too. Files that use this class need the same UNICODE
    // setting, or the names will not match at link time.
    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                  const void* lpInitData);
    // An information context answers queries about a device but cannot be drawn on.
    BOOL CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                  const void* lpInitData);
    // A new memory DC holds a 1 by 1 monochrome bitmap, so a bitmap of the wanted size has to be
    // selected before drawing.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    virtual int SaveDC();
    // A positive value names a saved state and a negative one counts back, -1 being the latest.
    // States above the restored one are lost: after saves numbered 1, 2 and 3, RestoreDC(1) drops
    // all three.
    virtual BOOL RestoreDC(int nSavedDC);
    int GetDeviceCaps(int nIndex) const;
    UINT SetBoundsRect(LPCRECT lpRectBounds, UINT flags);
    UINT GetBoundsRect(LPRECT lpRectBounds, UINT flags);
    BOOL ResetDC(const DEVMODE* lpDevMode);

    CPoint GetBrushOrg() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point);

    // Selection. Each returns the object that was selected before (through
    // FromHandle), or NULL when nothing was selected.
    CGdiObject* SelectStockObject(int nIndex);
    // Keep the returned pointer and select it back before the new object is destroyed, because GDI
    // will not delete a pen or brush that is still selected.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    // An override in a derived class hides the other SelectObject overloads there unless it adds a
    // using declaration for them.
    virtual CFont* SelectObject(CFont* pFont);
    // GDI allows a bitmap only in a memory DC, and in one DC at a time.
    CBitmap* SelectObject(CBitmap* pBitmap);
    int SelectObject(CRgn* pRgn);  // region complexity, as SelectClipRgn
    CGdiObject* SelectObject(CGdiObject* pObject);
    HGDIOBJ SelectObject(HGDIOBJ hObject);

    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;

    // Selecting does not map any colours yet; RealizePalette must follow before drawing with the
    // palette.
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();
    void UpdateColors();
    COLORREF GetNearestColor(COLORREF crColor) const;

    // Attributes.
    COLORREF GetBkColor() const;
    int GetBkMode() const;
    int GetPolyFillMode() const;
    int GetROP2() const;
    int GetStretchBltMode() const;
    COLORREF GetTextColor() const;
    virtual COLORREF SetBkColor(COLORREF crColor);
    int SetBkMode(int nBkMode);
    int SetPolyFillMode(int nPolyFillMode);
    int SetROP2(int nDrawMode);
    int SetStretchBltMode(int nStretchMode);
    virtual COLORREF SetTextColor(COLORREF crColor);
    int GetGraphicsMode() const;
    int SetGraphicsMode(int iMode);
    // Fails unless SetGraphicsMode(GM_ADVANCED) was called first. The transform must be back to
    // identity before the mode can return to GM_COMPATIBLE.
    BOOL SetWorldTransform(const XFORM* pXform);
    BOOL ModifyWorldTransform(const XFORM* pXform, DWORD iMode);
    BOOL GetWorldTransform(XFORM* pXform) const;
    DWORD GetLayout() const;
    virtual DWORD SetLayout(DWORD dwLayout);

    // Mapping.
    int GetMapMode() const;
    // In MM_TEXT a unit is one pixel and y grows downwards; in the fixed metric and English modes
    // y grows upwards, so moving down the page takes negative values.
    virtual int SetMapMode(int nMapMode);
    CPoint GetViewportOrg() const;
    virtual CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point);
    virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CSize GetViewportExt() const;
    // Extents count only in MM_ISOTROPIC and MM_ANISOTROPIC, and in MM_ISOTROPIC the window extent
    // must be set first. With both origins at 0, window extent 1000 and viewport extent 500,
    // logical 200 lands on device 100.
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size);
    // Each extent is multiplied by its numerator and then divided by its denominator, so 300
    // scaled by 2 over 3 gives 200. No argument may be zero.
    virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CPoint GetWindowOrg() const;
    // Names the logical point that falls on the viewport origin. In MM_TEXT with window origin
    // (10, 20) and viewport origin (0, 0), logical (10, 20) is drawn at pixel (0, 0).
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point);
    CPoint OffsetWindowOrg(int nWidth, int nHeight);
    CSize GetWindowExt() const;
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size);
    virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);

    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    // The corners are converted as two points, so in a mode where y grows upwards top can come out
    // greater than bottom.
    void DPtoLP(LPRECT lpRect) const;
    void DPtoLP(LPSIZE lpSize) const;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;
    void LPtoDP(LPSIZE lpSize) const;
    // A HIMETRIC unit is 0.01 mm, which makes 2540 to the inch: at 96 pixels an inch, 48 pixels
    // are 1270 units.
    void DPtoHIMETRIC(LPSIZE lpSize) const;
    void LPtoHIMETRIC(LPSIZE lpSize) const;
    void HIMETRICtoDP(LPSIZE lpSize) const;
    void HIMETRICtoLP(LPSIZE lpSize) const;

    // Regions and clipping.
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
    BOOL InvertRgn(CRgn* pRgn);
    BOOL PaintRgn(CRgn* pRgn);
    virtual int GetClipBox(LPRECT lpRect) const;
    virtual BOOL PtVisible(int x, int y) const;
    BOOL PtVisible(POINT point) const;
    virtual BOOL RectVisible(LPCRECT lpRect) const;
    // The region is taken in device units, not logical ones, and GDI copies it, so the caller
    // still owns pRgn. A NULL region removes the clipping.
    int SelectClipRgn(CRgn* pRgn);
    int SelectClipRgn(CRgn* pRgn, int nMode);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);
    int ExcludeUpdateRgn(CWnd* pWnd);
    // Can only shrink the clip region. To get the old one back, bracket the call with SaveDC and
    // RestoreDC.
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int OffsetClipRgn(int x, int y);
    int OffsetClipRgn(SIZE size);
    // Copies the clip region into pRgn (made when it has none); 0 when the
    // DC has no clip region.
    int GetClipRgn(CRgn* pRgn) const;

    // Lines.
    CPoint GetCurrentPosition() const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point);
    // The end point itself is not drawn: with a one-pixel pen in MM_TEXT, from (0, 0) to (5, 0)
    // colours x 0 to 4. The current position still moves to the end point.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point);
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
    BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL ArcTo(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
    BOOL AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle);
    int GetArcDirection() const;
    int SetArcDirection(int nArcDirection);
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL PolylineTo(const POINT* lpPoints, int nCount);
    BOOL PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount);
    // Needs one start point and three more per curve, so two curves take 7 points. PolyBezierTo
    // starts at the current position and takes 6.
    BOOL PolyBezier(const POINT* lpPoints, int nCount);
    BOOL PolyBezierTo(const POINT* lpPoints, int nCount);
    BOOL PolyDraw(const POINT* lpPoints, const BYTE* lpTypes, int nCount);

    // Simple drawing.
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL DrawIcon(POINT point, HICON hIcon);
    BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush = nullptr);
    // The brush has no default here, since a call without one would then fit the HBRUSH overload
    // equally well. A bare nullptr as the brush is ambiguous for the same reason.
    BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush);
    BOOL DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText = TRUE,
                   int nTextLen = 0, HBRUSH hBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText,
                   int nTextLen, CBrush* pBrush);
    BOOL DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags,
                   HBRUSH hBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags,
                   CBrush* pBrush);
    // lpRect is not const because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState);

    // Ellipses and polygons.
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Chord(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
    // Drawn with XOR, so a second call with the same rectangle removes it.
    void DrawFocusRect(LPCRECT lpRect);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL RoundRect(LPCRECT lpRect, POINT point);

    // Bitmaps.
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    // SetStretchBltMode decides how pixels are merged when shrinking. After choosing HALFTONE, set
    // the brush origin again or brushes may be misaligned.
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop);
    BOOL MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 CBitmap& maskBitmap, int xMask, int yMask, DWORD dwRop);
    // lpPoint holds three corners: upper left, upper right and lower left. The fourth is the
    // second plus the third minus the first, so (0,0), (10,0), (5,10) give (15,10).
    BOOL PlgBlt(LPPOINT lpPoint, CDC* pSrcDC, int xSrc, int ySrc, int nWidth, int nHeight,
                CBitmap& maskBitmap, int xMask, int yMask);
    BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC,
                        int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, UINT clrTransparent);
    // With AC_SRC_ALPHA the source colours must already be multiplied by their alpha: red 200 at
    // alpha 128 is stored as 100.
    BOOL AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc,
                    int ySrc, int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend);
    // pMesh is untyped because dwMode decides whether it points to rectangles or triangles.
    // nMeshElements counts those, not the vertex indices in them.
    BOOL GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements,
                      DWORD dwMode);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const;
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(POINT point, COLORREF crColor);
    BOOL SetPixelV(int x, int y, COLORREF crColor);
    BOOL SetPixelV(POINT point, COLORREF crColor);
    BOOL FloodFill(int x, int y, COLORREF crColor);
    BOOL ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType);

    // Text.
    virtual BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString,
                            UINT nCount, LPINT lpDxWidths);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                    LPINT lpDxWidths);
    virtual CSize TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions,
                                LPINT lpnTabStopPositions, int nTabOrigin);
    CSize TabbedTextOut(int x, int y, const CString& str, int nTabPositions,
                        LPINT lpnTabStopPositions, int nTabOrigin);
    // The text is not changed (DT_MODIFYSTRING is dropped for const text).
    virtual int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    // Takes a writable buffer because DT_MODIFYSTRING stores the shortened text in it; GDI may add
    // up to four characters, so leave room for them.
    virtual int DrawTextEx(LPTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat,
                           LPDRAWTEXTPARAMS lpDTParams);
    int DrawTextEx(const CString& str, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams);
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    // Measures on the output DC, so it can differ from GetTextExtent when the two handles differ.
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetOutputTextExtent(const CString& str) const;
    CSize GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions,
                              LPINT lpnTabStopPositions) const;
    CSize GetTabbedTextExtent(const CString& str, int nTabPositions,
                              LPINT lpnTabStopPositions) const;
    BOOL GetTextExtentExPoint(LPCTSTR pgszString, int cchString, int nMaxExtent, LPINT pnFit,
                              LPINT alpDx, LPSIZE pSize) const;
    virtual BOOL GrayString(CBrush* pBrush, BOOL(CALLBACK* lpfnOutput)(HDC, LPARAM, int),
                            LPARAM lpData, int nCount, int x, int y, int nWidth, int nHeight);
    UINT GetTextAlign() const;
    UINT SetTextAlign(UINT nFlags);
    int GetTextFace(int nCount, LPTSTR lpszFacename) const;
    int GetTextFace(CString& rString) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
    BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const;
    // Spreads nBreakExtra over nBreakCount break characters in later text output. The rounding
    // error carries over between calls, so clear it with (0, 0) before a new line.
    int SetTextJustification(int nBreakExtra, int nBreakCount);
    int GetTextCharacterExtra() const;
    int SetTextCharacterExtra(int nCharExtra);
    // lpBuffer needs nLastChar - nFirstChar + 1 entries, as both ends count: 'A' to 'Z' takes 26.
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const;
    BOOL GetCharABCWidths(UINT nFirstChar, UINT nLastChar, LPABC lpabc) const;
    DWORD GetFontData(DWORD dwTable, DWORD dwOffset, LPVOID lpData, DWORD cbData) const;
    DWORD GetGlyphOutline(UINT nChar, UINT nFormat, LPGLYPHMETRICS lpgm, DWORD cbBuffer,
                          LPVOID lpBuffer, const MAT2* lpmat2) const;
    int GetKerningPairs(int nPairs, LPKERNINGPAIR lpkrnpair) const;

    BOOL ScrollDC(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* pRgnUpdate,
                  LPRECT lpRectUpdate);

    // Printing.
    int StartDoc(LPDOCINFO lpDocInfo);
    int StartDoc(LPCTSTR lpszDocName);
    // Pages go between StartDoc and EndDoc, each as StartPage, drawing, EndPage. A result of zero
    // or less means failure, so do not test it as a BOOL.
    int StartPage();
    int EndPage();
    int SetAbortProc(BOOL(CALLBACK* lpfn)(HDC, int));
    int AbortDoc();
    int EndDoc();
    // The data is raw bytes, hence LPCSTR even in a Unicode build.
    int Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData);
    int ExtEscape(int nEscape, int nInputSize, LPCSTR lpszInputData, int nOutputSize,
                  LPSTR lpszOutputData);

    // Paths.
    BOOL AbortPath();
    // Drawing calls up to EndPath are recorded instead of shown; only then can the path be used.
    BOOL BeginPath();
    BOOL CloseFigure();
    BOOL EndPath();
    BOOL FillPath();
    BOOL FlattenPath();
    // Not the same as StrokePath followed by FillPath, since each of those discards the path once
    // it has drawn it.
    BOOL StrokeAndFillPath();
    BOOL StrokePath();
    BOOL WidenPath();
    float GetMiterLimit() const;
    BOOL SetMiterLimit(float fMiterLimit);
    int GetPath(LPPOINT lpPoints, LPBYTE lpTypes, int nCount) const;
    BOOL SelectClipPath(int nMode);

    // Solid fills. FillSolidRect leaves the DC's background colour set to
    // clr, as callers of the classic class expect.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    // One-pixel frame: top and left edges in clrTopLeft, right and bottom
    // edges (including the top-right and bottom-left corners) in
    // clrBottomRight.
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // cx and cy are a size, not a corner. For x 10, y 20, cx 5, cy 4 the top edge runs over x 10
    // to 13, and the right edge is at x 14 for y 20 to 23.
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // Rubber-band frame drawn with XOR; calling again with the same rectangle
    // as lpRectLast erases it.
    void DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast,
                      CBrush* pBrush = nullptr, CBrush* pBrushLast = nullptr);
    // Shared 50% grey checker brush; lives as long as the process.
    static CBrush* GetHalftoneBrush();

private:
    // Falls back to the output DC when there is no attribute DC, and gives NULL when both are
    // missing.
    HDC AttribOr() const { return m_hAttribDC ? m_hAttribDC : m_hDC; }
    // Applies f to the output DC (when separate) and the attribute DC and
    // returns the attribute DC's answer.
    template <class F>
    auto OnBoth(F f) -> decltype(f(HDC()))
    {
        // With equal handles this block is skipped and f runs once. Running it twice would double
        // a relative change: an origin offset of 10 would move by 20.
        if (m_hDC && m_hDC != m_hAttribDC) {
            // With no attribute DC the output DC's answer is the only one there is.
            if (!m_hAttribDC)
                return f(m_hDC);
            // The result is dropped, so a failure on the output DC does not reach the caller.
            f(m_hDC);
        }
        // Also reached when m_hDC is NULL; if both handles are NULL, f is called with NULL and has
        // to cope with it.
        return f(m_hAttribDC);
    }
    HGDIOBJ SelectGdiObject(HGDIOBJ h);
};
