#pragma once
// Where a back end's frame draws: the DC it is bound to, the memory DC that
// double-buffers a window's paint DC, or the bitmap of an off-screen
// manager, which ends the frame as the manager's image.

#include "afxwin.h"

#include "CZaraRect.h"

class CZaraMemDC;

// The DCs, the flag and the bitmap are the manager's own members: the
// surface works on them for the length of one call.
class CZaraRenderSurface {
public:
    CZaraRenderSurface(CDC*& pBoundDC, CDC*& pTargetDC, CZaraMemDC*& pDoubleBufferDC, BOOL& bDoubleBuffering,
                       CBitmap& bmpOffScreen, HGDIOBJ& hPreviousBitmap, CDC& dcOffScreen);
    CZaraRenderSurface(const CZaraRenderSurface&) = delete;
    CZaraRenderSurface& operator=(const CZaraRenderSurface&) = delete;

    // Double-buffers only a window's DC that is not a printer's.
    void Bind(CDC* pDC, BOOL bDoubleBuffer);
    // The window that owns the bound DC, or NULL.
    CWnd* GetBoundWindow() const;

    // A 32-bit bitmap of the rectangle's size filled with the colour, then
    // with the parent's pixels under the rectangle when there is a parent
    // DC. FALSE for a size below one pixel or when the bitmap fails.
    BOOL BeginOffScreen(const CZaraRect& rect, COLORREF clrFill, CDC* pParentDC);
    // The memory DC over the bound DC when double-buffering, else the bound DC.
    void BeginOnBound(double dScale);
    // Puts the drawing onto the bound DC, or hands over the off-screen
    // bitmap (the caller deletes it; NULL when there is none).
    HBITMAP EndFrame();
    // Lets go of a frame whose drawing could not begin: the memory DC goes
    // without reaching the bound DC, an off-screen bitmap is deleted.
    void AbandonFrame();
    // Ends any frame and deletes what it left: for the manager's destructor.
    void Release();

private:
    CDC*& m_pBoundDC;
    CDC*& m_pTargetDC;
    CZaraMemDC*& m_pDoubleBufferDC;
    BOOL& m_bDoubleBuffering;
    CBitmap& m_bmpOffScreen;
    HGDIOBJ& m_hPreviousBitmap;
    CDC& m_dcOffScreen;
};
