/*
 * Copies pixels between two bitmaps by selecting each into a temporary memory DC and restoring the
 * old selections before the DCs are deleted.
 */
#include "ZaraBitmapBlit.h"

namespace zara {

BOOL BlitBitmap(HBITMAP hbmpDst, HBITMAP hbmpSrc, int cx, int cy, int xDst)
{
    HDC hdcDst = ::CreateCompatibleDC(nullptr);
    HDC hdcSrc = ::CreateCompatibleDC(nullptr);
    BOOL bOk = FALSE;
    if (hdcDst != nullptr && hdcSrc != nullptr && hbmpDst != nullptr && hbmpSrc != nullptr) {
        HGDIOBJ hOldDst = ::SelectObject(hdcDst, hbmpDst);
        // The same bitmap as source and destination fails here, since one bitmap cannot be in two
        // DCs at once.
        HGDIOBJ hOldSrc = ::SelectObject(hdcSrc, hbmpSrc);
        if (hOldDst != nullptr && hOldSrc != nullptr)
            bOk = ::BitBlt(hdcDst, xDst, 0, cx, cy, hdcSrc, 0, 0, SRCCOPY);
        if (hOldDst != nullptr)
            ::SelectObject(hdcDst, hOldDst);
        if (hOldSrc != nullptr)
            ::SelectObject(hdcSrc, hOldSrc);
        // Callers read DIB sections' bits straight after the copy.
        ::GdiFlush();
    }
    if (hdcDst != nullptr)
        ::DeleteDC(hdcDst);
    if (hdcSrc != nullptr)
        ::DeleteDC(hdcSrc);
    return bOk;
}

}  // namespace zara
