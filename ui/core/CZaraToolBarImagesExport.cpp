// Taking images out of a strip: copies and shared views, .bmp and .png
// files, the clipboard, common-controls image lists and icons.

#include "CZaraToolBarImages.h"

#include "CZaraGlobalData.h"
#include "CZaraLocalResource.h"
#include "CZaraPngImage.h"
#include "ZaraImageServices.h"

#include <algorithm>

namespace tbi_export {

const TCHAR kClipboardError[] = _T("Can't copy bitmap image into the clipboard!");
const TCHAR kInternalError[] = _T("DIZ Toolbar internal error. Please contact your application vendor.");

// Gives the number of RGBQUAD entries that follow a DIB header: 4 bits give 16, 8 bits give 256,
// and 24 or 32 bits give 0 because such pixels hold their own colours. BitmapToDib and
// WriteDibFile both use it, so the place where the pixels are stored and the offset written to the
// file agree.
int ColorEntries(int nBitCount)
{
    return (nBitCount <= 8) ? (1 << nBitCount) : 0;
}

// The strip's bitmap with every SVG image rendered into its slot; NULL when
// the copy cannot be made. The caller owns it.
HBITMAP CopyWithSvg(HBITMAP hbmpWell, const CArray<CZaraSVGImage*, CZaraSVGImage*>& arSvg, int nSvgCount,
                    SIZE sizeImage)
{
    HBITMAP hbmp = CZaraToolBarImages::CopyBitmap(hbmpWell);
    const zara::SvgImageOps* pOps = zara::GetSvgImageOps();
    // With no SVG images or no SVG services the plain copy is already the result; a failed copy
    // leaves as NULL through the same return.
    if (hbmp == nullptr || nSvgCount == 0 || pOps == nullptr)
        return hbmp;
    HDC hdcDst = ::CreateCompatibleDC(nullptr);
    HDC hdcSrc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOldDst = ::SelectObject(hdcDst, hbmp);
    // The array index is also the slot in the strip, so a null entry is skipped and not closed up:
    // with 16-pixel images entry 3 lands at x = 48. An image that fails to render leaves its slot
    // as CopyBitmap made it.
    for (INT_PTR i = 0; i < arSvg.GetSize(); i++) {
        if (arSvg[i] == nullptr)
            continue;
        HBITMAP hbmpSvg = pOps->pfnExportToBitmap(arSvg[i], CSize(sizeImage));
        if (hbmpSvg == nullptr)
            continue;
        HGDIOBJ hOldSrc = ::SelectObject(hdcSrc, hbmpSvg);
        ::BitBlt(hdcDst, (int)i * sizeImage.cx, 0, sizeImage.cx, sizeImage.cy, hdcSrc, 0, 0, SRCCOPY);
        ::SelectObject(hdcSrc, hOldSrc);
        ::DeleteObject(hbmpSvg);
    }
    ::SelectObject(hdcDst, hOldDst);
    ::DeleteDC(hdcSrc);
    ::DeleteDC(hdcDst);
    return hbmp;
}

}  // namespace tbi_export

// Duplicates the bitmaps and SVG images into dest and assigns the rest. Before Vista CopyImage
// also duplicates the light and shadow state bitmaps; from Vista on only the well is copied,
// through CopyBitmap. A source without a well still succeeds and hands over its settings.
BOOL CZaraToolBarImages::CopyTo(CZaraToolBarImages& dest)
{
    // A view is no valid target, and when dest is this strip the Clear below would destroy the
    // source before it is read.
    if (dest.m_bIsTemporary || &dest == this)
        return FALSE;
    if (dest.m_hbmImageWell != nullptr || dest.m_iCount > 0)
        dest.Clear();

    const zara::SvgImageOps* pOps = zara::GetSvgImageOps();
    if (!g_globalData.m_bIsVistaOrLater) {
        if (m_hbmImageWell)
            dest.m_hbmImageWell = (HBITMAP)::CopyImage(m_hbmImageWell, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        if (m_hbmImageLight)
            dest.m_hbmImageLight = (HBITMAP)::CopyImage(m_hbmImageLight, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        if (m_hbmImageShadow)
            dest.m_hbmImageShadow = (HBITMAP)::CopyImage(m_hbmImageShadow, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    } else if (m_hbmImageWell) {
        dest.m_hbmImageWell = CopyBitmap(m_hbmImageWell);
    }
    if (m_hbmImageWell != nullptr && dest.m_hbmImageWell == nullptr)
        return FALSE;

    // Size, count and the other fields are assigned only after the well was copied, so a failed
    // copy does not give dest this strip's count without its bitmap.
    dest.m_sizeImage = m_sizeImage;
    dest.m_sizeImageDest = m_sizeImageDest;
    // Copied state images keep the face they were made for.
    if (dest.m_hbmImageLight != nullptr || dest.m_hbmImageShadow != nullptr)
        dest.m_clrStateImagesFace = m_clrStateImagesFace;
    dest.m_bUserImagesList = m_bUserImagesList;
    dest.m_strUDLPath = m_strUDLPath;
    dest.m_bModified = m_bModified;
    dest.m_iCount = m_iCount;
    dest.m_clrTransparent = m_clrTransparent;
    dest.m_clrTransparentOriginal = m_clrTransparentOriginal;
    dest.m_bReadOnly = m_bReadOnly;
    dest.m_clrImageShadow = m_clrImageShadow;
    dest.m_bFadeActive = m_bFadeActive;
    dest.m_nBitsPerPixel = m_nBitsPerPixel;
    dest.m_dblScale = m_dblScale;
    dest.m_sizeImageOriginal = m_sizeImageOriginal;
    dest.m_bIsGray = m_bIsGray;
    dest.m_dblGrayLuminanceRatio = m_dblGrayLuminanceRatio;

    for (POSITION pos = m_lstOrigResIds.GetHeadPosition(); pos != nullptr;) {
        const UINT uiResID = m_lstOrigResIds.GetNext(pos);
        dest.m_lstOrigResIds.AddTail(uiResID);
        // An id that has no entry in the offset map is still listed in dest, but gets no offset
        // there either.
        int nOffset = 0;
        if (m_mapOrigResOffsets.Lookup(uiResID, nOffset))
            dest.m_mapOrigResOffsets.SetAt(uiResID, nOffset);
    }
    for (POSITION pos = m_lstOrigResInstances.GetHeadPosition(); pos != nullptr;)
        dest.m_lstOrigResInstances.AddTail(m_lstOrigResInstances.GetNext(pos));
    dest.m_bFirstResAsLoaded = m_bFirstResAsLoaded;

    // Null entries are added too: the position in m_arSVG is the image index, and dropping one
    // would shift the later SVG images into the wrong slots.
    for (INT_PTR i = 0; i < m_arSVG.GetSize(); i++)
        dest.m_arSVG.Add(m_arSVG[i] != nullptr && pOps != nullptr ? pOps->pfnCopy(m_arSVG[i]) : nullptr);
    dest.m_nSVGCount = m_nSVGCount;
    return TRUE;
}

// Turns imagesCopy into a view that borrows this strip's well without copying pixels. The
// temporary flag makes CopyTo refuse it as a target, and the read-only flag makes Save refuse it.
void CZaraToolBarImages::CopyTemp(CZaraToolBarImages& imagesCopy)
{
    imagesCopy.Clear();
    // Clear leaves a view as it is: what it made for itself goes now.
    imagesCopy.FreeOwnImageWell();
    imagesCopy.FreeStateImages();
    imagesCopy.m_bIsTemporary = TRUE;
    imagesCopy.m_bReadOnly = TRUE;
    imagesCopy.m_sizeImage = m_sizeImage;
    imagesCopy.m_sizeImageDest = m_sizeImageDest;
    // Both members get the same handle, which still belongs to this strip, so the view can be used
    // only as long as this strip keeps that bitmap.
    imagesCopy.m_hbmImageWell = imagesCopy.m_hbmSharedWell = m_hbmImageWell;
    imagesCopy.m_bUserImagesList = m_bUserImagesList;
    imagesCopy.m_iCount = m_iCount;
    imagesCopy.m_nBitsPerPixel = m_nBitsPerPixel;
}

// Writes the strip to the given path, or to m_strUDLPath when the name is NULL. SVG images are
// first rendered into a temporary copy, so the strip's own bitmap stays unchanged, and that copy
// is deleted before returning.
BOOL CZaraToolBarImages::Save(LPCTSTR lpszBmpFileName)
{
    if (m_hbmImageWell == nullptr || m_bReadOnly)
        return FALSE;
    CString strPath = lpszBmpFileName != nullptr ? CString(lpszBmpFileName) : m_strUDLPath;
    if (strPath.IsEmpty())
        return FALSE;
    // Nothing to write when the strip is unmodified and the target is its own file. A strip with
    // SVG images is written regardless of the modified flag.
    if (!m_bModified && strPath == m_strUDLPath && m_nSVGCount == 0)
        return TRUE;

    HBITMAP hbmpRendered = nullptr;
    if (m_nSVGCount > 0) {
        hbmpRendered = tbi_export::CopyWithSvg(m_hbmImageWell, m_arSVG, m_nSVGCount, m_sizeImage);
        if (hbmpRendered == nullptr)
            return FALSE;
    }
    HBITMAP hbmp = hbmpRendered ? hbmpRendered : m_hbmImageWell;

    CString strExt;
    const int nDot = strPath.ReverseFind(_T('.'));
    const int nSlash = std::max(strPath.ReverseFind(_T('\\')), strPath.ReverseFind(_T('/')));
    // A dot counts as the start of an extension only after the last slash: in C:\my.dir\strip the
    // dot is at 5 and the slash at 9, so strExt stays empty. With neither present both are -1 and
    // it stays empty as well.
    if (nDot > nSlash)
        strExt = strPath.Mid(nDot);
    BITMAP bm = {};
    ::GetObject(hbmp, sizeof(bm), &bm);

    BOOL bSaved = FALSE;
    if (strExt.CompareNoCase(_T(".png")) != 0 || bm.bmBitsPixel < 24) {
        HANDLE hDib = BitmapToDib(hbmp, BI_RGB);
        if (hDib != nullptr) {
            bSaved = WriteDibFile(strPath, hDib);
            ::GlobalFree(hDib);
        }
        if (bSaved)
            m_bModified = FALSE;
    } else {
        CZaraPngImage png;
        png.Attach(hbmp);
        bSaved = png.SaveToFile(strPath);
        // The handle belongs to the strip or to hbmpRendered, so png has to give it up before it
        // goes out of scope.
        png.Detach();
        m_bModified = !bSaved;
    }
    if (hbmpRendered)
        ::DeleteObject(hbmpRendered);
    return bSaved;
}

// Builds a packed DIB in one global block: header, colour table, then pixels. It calls GetDIBits
// twice, first for the header with the image size and then for the pixels. The caller releases the
// block with GlobalFree; NULL means failure, and BI_BITFIELDS is refused because the block has no
// place for masks.
HANDLE CZaraToolBarImages::BitmapToDib(HBITMAP hbmp, DWORD dwCompression)
{
    if (hbmp == nullptr || dwCompression == BI_BITFIELDS)
        return nullptr;
    BITMAP bm = {};
    if (!::GetObject(hbmp, sizeof(bm), &bm))
        return nullptr;

    BITMAPINFOHEADER bi = {};
    bi.biSize = sizeof(BITMAPINFOHEADER);
    bi.biWidth = bm.bmWidth;
    // A positive height asks for rows stored bottom up, and it keeps the size calculation below
    // positive.
    bi.biHeight = abs(bm.bmHeight);
    bi.biPlanes = 1;
    bi.biBitCount = (WORD)(bm.bmPlanes * bm.bmBitsPixel);
    bi.biCompression = dwCompression;
    const int nColors = tbi_export::ColorEntries(bi.biBitCount);
    const DWORD dwHeader = bi.biSize + nColors * sizeof(RGBQUAD);

    HDC hdc = ::GetDC(nullptr);
    HPALETTE hPalOld = ::SelectPalette(hdc, (HPALETTE)::GetStockObject(DEFAULT_PALETTE), FALSE);
    ::RealizePalette(hdc);

    // Ask for the image size first, into a header of our own.
    struct {
        BITMAPINFOHEADER bih;
        // 256 entries is the table size for 8 bits per pixel, so whatever table GetDIBits adds
        // behind the header stays inside this struct.
        RGBQUAD colors[256];
    } query = {};
    query.bih = bi;
    BOOL bOk = ::GetDIBits(hdc, hbmp, 0, (UINT)bi.biHeight, nullptr, (LPBITMAPINFO)&query, DIB_RGB_COLORS) != 0;
    if (bOk) {
        bi = query.bih;
        // The system may answer BI_BITFIELDS for a 16- or 32-bit device
        // bitmap; the file has no room for masks, so keep what was asked.
        if (bi.biCompression != dwCompression) {
            bi.biCompression = dwCompression;
            bi.biSizeImage = 0;
        }
    }
    if (bOk && bi.biSizeImage == 0) {
        // DIB rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, plus 31 is 151,
        // divided by 32 is 4, times 4 is 16 bytes a row. A compressed format gets half as much
        // again, since encoded data can be larger than the raw pixels.
        bi.biSizeImage = (((DWORD)bi.biWidth * bi.biBitCount + 31) / 32 * 4) * bi.biHeight;
        if (dwCompression != BI_RGB)
            bi.biSizeImage = bi.biSizeImage * 3 / 2;
    }
    // For GMEM_FIXED memory the handle is the pointer itself, which is why this method and
    // WriteDibFile cast it without GlobalLock.
    HANDLE hDib = bOk ? ::GlobalAlloc(GMEM_FIXED, dwHeader + bi.biSizeImage) : nullptr;
    bOk = hDib != nullptr;
    if (bOk) {
        LPBITMAPINFOHEADER lpbi = (LPBITMAPINFOHEADER)hDib;
        *lpbi = bi;
        bOk = ::GetDIBits(hdc, hbmp, 0, (UINT)bi.biHeight, (LPBYTE)lpbi + dwHeader, (LPBITMAPINFO)lpbi,
                          DIB_RGB_COLORS) != 0;
        if (bOk) {
            RGBQUAD* pColors = (RGBQUAD*)((LPBYTE)lpbi + lpbi->biSize);
            for (int i = 0; i < nColors; i++) {
                // RGBQUAD stores blue first and COLORREF stores red first, so the value passed on
                // has red and blue exchanged compared with an ordinary COLORREF. Above 8 bits
                // nColors is 0 and the loop does not run.
                COLORREF* pEntry = (COLORREF*)&pColors[i];
                *pEntry = MapFromSysColor(*pEntry, TRUE);
            }
        }
    }
    ::SelectPalette(hdc, hPalOld, FALSE);
    ::ReleaseDC(nullptr, hdc);
    if (!bOk) {
        if (hDib)
            ::GlobalFree(hDib);
        return nullptr;
    }
    return hDib;
}

// Writes a file header and then the whole block from BitmapToDib, which already has the layout of
// a .bmp body. The block must be fixed memory and stays the caller's. CFile reports write errors
// by throwing, and these are turned into FALSE here.
BOOL CZaraToolBarImages::WriteDibFile(LPCTSTR lpszPath, HANDLE hDib)
{
    if (hDib == nullptr || lpszPath == nullptr)
        return FALSE;
    LPBITMAPINFOHEADER lpbi = (LPBITMAPINFOHEADER)hDib;
    const SIZE_T nBlockSize = ::GlobalSize(hDib);
    BITMAPFILEHEADER hdr = {};
    hdr.bfType = 0x4D42;  // "BM"
    hdr.bfSize = (DWORD)(nBlockSize + sizeof(BITMAPFILEHEADER));
    // The pixels start after both headers and the colour table: 14 + 40 + 0 = 54 for 24 bits, 14 +
    // 40 + 1024 = 1078 for 8 bits.
    hdr.bfOffBits =
        (DWORD)(sizeof(BITMAPFILEHEADER) + lpbi->biSize + tbi_export::ColorEntries(lpbi->biBitCount) * sizeof(RGBQUAD));
    CFile file;
    if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    try {
        file.Write(&hdr, sizeof(hdr));
        file.Write(lpbi, (UINT)nBlockSize);
        file.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// Draws one image onto a screen-compatible bitmap and offers it as CF_BITMAP. Failures are shown
// to the user in a message box as well as returned as FALSE, so callers need no message of their
// own.
BOOL CZaraToolBarImages::CopyToClipboard(int iImage)
{
    CZaraLocalResource locaRes;
    if (iImage < 0 || iImage >= m_iCount) {
        AfxMessageBox(tbi_export::kClipboardError);
        return FALSE;
    }
    try {
        CWindowDC dcScreen(nullptr);
        CBitmap bitmap;
        CDC dcMem;
        if (!dcMem.CreateCompatibleDC(&dcScreen) ||
            !bitmap.CreateCompatibleBitmap(&dcScreen, m_sizeImage.cx, m_sizeImage.cy)) {
            AfxMessageBox(tbi_export::kClipboardError);
            return FALSE;
        }
        CBitmap* pOldBitmap = dcMem.SelectObject(&bitmap);
        // CreateCompatibleBitmap leaves the pixels undefined, and the drawn image need not cover
        // all of them, so the button face colour goes down first.
        dcMem.FillRect(CRect(0, 0, m_sizeImage.cx, m_sizeImage.cy), &g_globalData.m_brBtnFace);
        CZaraDrawState ds;
        if (PrepareDraw(ds)) {
            Draw(&dcMem, 0, 0, iImage, FALSE, FALSE, FALSE, FALSE, FALSE, 255);
            EndDraw(ds);
        }
        // The bitmap must be out of the memory DC before its handle is given to the clipboard.
        dcMem.SelectObject(pOldBitmap);

        CWnd* pWndMain = AfxGetMainWnd();
        if (!::OpenClipboard(pWndMain ? pWndMain->GetSafeHwnd() : nullptr)) {
            AfxMessageBox(tbi_export::kClipboardError);
            return FALSE;
        }
        BOOL bOk = ::EmptyClipboard();
        if (bOk) {
            // Detach keeps the CBitmap destructor from deleting a handle that the clipboard may
            // own by then.
            HBITMAP hbmp = static_cast<HBITMAP>(bitmap.Detach());
            // The clipboard owns the bitmap only when it took it.
            if (s_pfSetClipboardData(CF_BITMAP, hbmp) == nullptr) {
                ::DeleteObject(hbmp);
                bOk = FALSE;
            }
        }
        ::CloseClipboard();
        if (!bOk) {
            AfxMessageBox(tbi_export::kClipboardError);
            return FALSE;
        }
        return TRUE;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    if (::GetOpenClipboardWindow() != nullptr)
        ::CloseClipboard();
    AfxMessageBox(tbi_export::kInternalError);
    return FALSE;
}

// Replaces the contents of pImageList with the strip's images, SVG images rendered in. The list's
// depth follows the well's real bit count, while m_nBitsPerPixel decides whether it needs a mask:
// 32 relies on alpha, anything else is masked by colour.
BOOL CZaraToolBarImages::FillImageList(CImageList* pImageList)
{
    if (pImageList == nullptr || m_hbmImageWell == nullptr)
        return FALSE;
    if (pImageList->GetSafeHandle() != nullptr)
        pImageList->DeleteImageList();

    BITMAP bm = {};
    ::GetObject(m_hbmImageWell, sizeof(bm), &bm);
    UINT nFlags = m_nBitsPerPixel == 32 ? 0 : ILC_MASK;
    switch (bm.bmBitsPixel) {
    case 8:
        nFlags |= ILC_COLOR8;
        break;
    case 16:
        nFlags |= ILC_COLOR16;
        break;
    case 24:
        nFlags |= ILC_COLOR24;
        break;
    case 32:
        nFlags |= ILC_COLOR32;
        break;
    default:
        nFlags |= ILC_COLOR4;
        break;
    }
    if (!pImageList->Create(m_sizeImage.cx, m_sizeImage.cy, nFlags, 0, 0))
        return FALSE;

    HBITMAP hbmp = tbi_export::CopyWithSvg(m_hbmImageWell, m_arSVG, m_nSVGCount, m_sizeImage);
    // Without a transparent colour of its own the strip is masked with the button face colour.
    const COLORREF clrMask = m_clrTransparent == (COLORREF)-1 ? g_globalData.m_clrBtnFace : m_clrTransparent;
    if (hbmp == nullptr)
        return ImageList_AddMasked(pImageList->GetSafeHandle(), m_hbmImageWell, clrMask) >= 0;
    int nResult;
    if ((nFlags & ILC_COLOR32) == ILC_COLOR32 && !(nFlags & ILC_MASK)) {
        // This changes the pixels in place, which is one reason to work on the copy and not on
        // m_hbmImageWell.
        DemultiplyAlpha(hbmp);
        nResult = ImageList_Add(pImageList->GetSafeHandle(), hbmp, nullptr);
    } else {
        nResult = ImageList_AddMasked(pImageList->GetSafeHandle(), hbmp, clrMask);
    }
    ::DeleteObject(hbmp);
    return nResult >= 0;
}

// Rebuilds the strip from an image list by passing each image through AddIcon. The old contents
// are cleared before the list is checked, so an empty or NULL list returns FALSE with those
// already gone.
BOOL CZaraToolBarImages::CreateFromImageList(const CImageList& imageList)
{
    Clear();
    HIMAGELIST hList = imageList.GetSafeHandle();
    const int nCount = hList ? ImageList_GetImageCount(hList) : 0;
    if (nCount == 0)
        return FALSE;
    IMAGEINFO info = {};
    if (!ImageList_GetImageInfo(hList, 0, &info))
        return FALSE;
    // The first image sets the size for the whole strip, as all images in a list share one size.
    m_sizeImage = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    BITMAP bm = {};
    ::GetObject(info.hbmImage, sizeof(bm), &bm);
    m_nBitsPerPixel = bm.bmBitsPixel;
    const BOOL bAlpha = m_nBitsPerPixel == 32;
    for (int i = 0; i < nCount; i++) {
        HICON hIcon = ImageList_GetIcon(hList, i, ILD_NORMAL);
        const int nResult = AddIcon(hIcon, bAlpha);
        if (hIcon)
            ::DestroyIcon(hIcon);
        if (nResult < 0) {
            // Never a strip short of images.
            Clear();
            return FALSE;
        }
    }
    return TRUE;
}

// Returns a new icon that the caller must destroy, or NULL. A bitmap image goes through a
// temporary image list of the entire strip, so extracting many icons one by one repeats that work
// each time.
HICON CZaraToolBarImages::ExtractIcon(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_iCount)
        return nullptr;
    // The SVG array can be shorter than the image count and holds null for plain bitmap images, so
    // both tests are needed.
    if (nIndex < m_arSVG.GetSize() && m_arSVG[nIndex] != nullptr) {
        const zara::SvgImageOps* pOps = zara::GetSvgImageOps();
        return pOps ? pOps->pfnExportToIcon(m_arSVG[nIndex], CSize(m_sizeImage)) : nullptr;
    }
    CImageList list;
    if (!FillImageList(&list))
        return nullptr;
    return ImageList_GetIcon(list.GetSafeHandle(), nIndex, ILD_NORMAL);
}

// Returns a white silhouette of the image as an icon that the caller destroys. Bitmap images need
// 32 bits per pixel, since the shape comes from alpha; lower depths give NULL.
HICON CZaraToolBarImages::ExtractAlphaIcon(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_iCount)
        return nullptr;
    if (nIndex < m_arSVG.GetSize() && m_arSVG[nIndex] != nullptr) {
        const zara::SvgImageOps* pOps = zara::GetSvgImageOps();
        if (pOps == nullptr)
            return nullptr;
        // The conversion alters the SVG object itself, so it works on a copy and the strip keeps
        // its colours.
        CZaraSVGImage* pCopy = pOps->pfnCopy(m_arSVG[nIndex]);
        if (pCopy == nullptr)
            return nullptr;
        pOps->pfnConvertToWhite(pCopy);
        HICON hIcon = pOps->pfnExportToIcon(pCopy, CSize(m_sizeImage));
        pOps->pfnDelete(pCopy);
        return hIcon;
    }
    if (m_nBitsPerPixel < 32)
        return nullptr;
    HICON hIcon = ExtractIcon(nIndex);
    if (hIcon == nullptr)
        return nullptr;
    // A one-image strip lets ConvertToWhiteSilhouette run without touching this strip; its only
    // image is at index 0.
    CZaraToolBarImages images;
    images.m_sizeImage = m_sizeImage;
    const int nResult = images.AddIcon(hIcon, TRUE);
    ::DestroyIcon(hIcon);
    if (nResult < 0)
        return nullptr;
    images.ConvertToWhiteSilhouette();
    return images.ExtractIcon(0);
}
