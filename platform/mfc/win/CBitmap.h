/*
 * Declares the bitmap wrapper over CGdiObject, which holds the handle. Objects start empty and are
 * filled by one of the Load or Create methods, each reporting success as a BOOL.
 */
#pragma once
#include "CGdiObject.h"
#include <commctrl.h>

class CDC;

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap();

    static CBitmap* FromHandle(HBITMAP hBitmap);
    // Goes through GetSafeHandle so that the object can be passed straight to Win32 calls taking
    // an HBITMAP.
    operator HBITMAP() const { return static_cast<HBITMAP>(GetSafeHandle()); }

    // Resource bitmaps come from the resource module, else from the program.
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadOEMBitmap(UINT nIDBitmap);
    // lpColorMap points to nMapSize replacement pairs; with a null map the common controls library
    // applies its default button colours.
    BOOL LoadMappedBitmap(UINT nIDBitmap, UINT nFlags = 0, LPCOLORMAP lpColorMap = nullptr,
                          int nMapSize = 0);

    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap);
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight);
    // A top-down 32-bit DIB section; *ppBits (when given) receives its pixels.
    BOOL CreateDIBSection32(int nWidth, int nHeight, void** ppBits = nullptr);

    int GetBitmap(BITMAP* pBitMap) const;
    CSize GetSize() const;
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
    CSize SetBitmapDimension(int nWidth, int nHeight);
    CSize GetBitmapDimension() const;
};
