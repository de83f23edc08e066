/*
 * Keeps a row of equally wide images side by side in one bitmap, the well, and fills it from
 * resources, files, icons, bitmaps and SVG lists. The loaders first build a complete bitmap; it
 * then becomes the well or goes through AddImage, which builds a wider well and swaps it in. SVG
 * pictures sit in a parallel array where slot n belongs to image n, with null for an image that
 * has no picture. The light, shadow, disabled and mono bitmaps are freed when the images or the
 * key colour change. Two memory DCs and the msimg32 functions are shared by all objects, set up by
 * a constructor and released by CleanUp.
 */
#include "CZaraToolBarImages.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalDataHooks.h"
#include "CZaraLocalResource.h"
#include "CZaraPngImage.h"
#include "ZaraBitmapBlit.h"
#include "ZaraImageServices.h"

#include <algorithm>

namespace tbi_load {

BOOL IsNumericName(LPCTSTR lpszName) { return IS_INTRESOURCE(lpszName); }

int BitsOf(HBITMAP hbmp)
{
    BITMAP bm = {};
    if (hbmp == nullptr || ::GetObject(hbmp, sizeof(bm), &bm) == 0)
        return 0;
    return bm.bmBitsPixel;
}

// The array owns its pictures, and they are deleted through the same table of functions that loads
// and copies them. Null slots are skipped.
void DeleteSvgImages(zara::SvgImageArray& ar)
{
    const zara::SvgImageOps* pOps = zara::GetSvgImageOps();
    for (INT_PTR i = 0; i < ar.GetSize(); i++)
        if (ar[i] != nullptr && pOps != nullptr)
            pOps->pfnDelete(ar[i]);
    ar.RemoveAll();
}

// A bitmap of (width, height) fit to receive images of nBits: a DIB section
// of that depth for strips of 16 bits or more (so depth, alpha and direct
// pixel access survive), else one compatible with the screen.
HBITMAP CreateWellBitmap(int cx, int cy, int nBits)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    if (nBits >= 16) {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        // A positive height makes the DIB bottom-up.
        bmi.bmiHeader.biHeight = cy;
        bmi.bmiHeader.biPlanes = 1;
        // The depth is rounded down to one of three: 16 to 23 bits give 16, 24 to 31 give 24, and
        // 32 or more give 32.
        bmi.bmiHeader.biBitCount = (WORD)(nBits >= 32 ? 32 : nBits >= 24 ? 24 : 16);
        void* pBits = nullptr;
        return ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    }
    HDC hdcScreen = ::GetDC(nullptr);
    // Made from the screen DC on purpose: a bitmap compatible with a fresh memory DC would be
    // monochrome.
    HBITMAP hbmp = ::CreateCompatibleBitmap(hdcScreen, cx, cy);
    ::ReleaseDC(nullptr, hdcScreen);
    return hbmp;
}

// The shared DCs and msimg32 go with the global data at exit.
struct CleanUpRegistration {
    // Runs during static initialisation, so the hook is registered before any strip needs the
    // shared DCs.
    CleanUpRegistration() { zara::AddCleanUpHook(CZaraToolBarImages::CleanUp); }
} s_cleanUpRegistration;

}  // namespace tbi_load

BOOL CZaraToolBarImages::s_bMultiThreaded = FALSE;
CCriticalSection CZaraToolBarImages::s_csImages;
BYTE CZaraToolBarImages::s_nDisabledImageAlpha = 127;
BYTE CZaraToolBarImages::s_nFadedImageAlpha = 150;
BOOL CZaraToolBarImages::s_bMapStandardColors = TRUE;
ZARA_SETCLIPBOARDDATA CZaraToolBarImages::s_pfSetClipboardData = ::SetClipboardData;
ZARA_CREATECOMPATIBLEDC CZaraToolBarImages::s_pfCreateCompatibleDC = ::CreateCompatibleDC;
ZARA_CREATECOMPATIBLEBITMAP CZaraToolBarImages::s_pfCreateCompatibleBitmap = ::CreateCompatibleBitmap;
ZARA_CREATEBITMAP32 CZaraToolBarImages::s_pfCreateBlendDib = CZaraDrawManager::CreateBitmap32;
CDC* CZaraToolBarImages::s_pDCImages = nullptr;
CDC* CZaraToolBarImages::s_pDCMono = nullptr;
// Guards the shared setup: the constructor sets it after success and CleanUp clears it, so a strip
// created later builds the DCs again.
BOOL CZaraToolBarImages::s_bInitialized = FALSE;

CZaraToolBarImages::CZaraToolBarImages()
    : m_bMapTo3DColors(TRUE), m_bAutoCheckPremlt(FALSE), m_bCreateMonoDC(TRUE), m_sizeImage{16, 15},
      m_sizeImageOriginal{0, 0}, m_sizeImageDest{0, 0}, m_hbmImageWell(nullptr), m_hbmImageLight(nullptr),
      m_hbmImageShadow(nullptr), m_hbmImageDisabled(nullptr), m_hbmImageMono(nullptr),
      m_clrStateImagesFace((COLORREF)-1), m_bMonochromeSeries(FALSE), m_bUserImagesList(FALSE), m_bModified(FALSE),
      m_iCount(0), m_lstOrigResIds(10), m_lstOrigResInstances(10), m_mapOrigResOffsets(10),
      m_bFirstResAsLoaded(FALSE), m_nSVGCount(0),
      m_bStretch(FALSE), m_hbmMemOld(nullptr), m_clrTransparent((COLORREF)-1),
      m_clrTransparentOriginal((COLORREF)-1), m_bReadOnly(FALSE), m_bIsTemporary(FALSE), m_hbmSharedWell(nullptr),
      m_clrImageShadow(g_globalData.m_clrBtnShadow), m_bFadeActive(FALSE), m_nBitsPerPixel(0),
      m_bIsLightGray(FALSE), m_nLightGrayPercentage(0), m_nLightPercentage(130), m_bFadeDeepImages(FALSE),
      m_rectLastDraw(0, 0, 0, 0), m_rectSubImage(0, 0, 0, 0), m_dblScale(1.0), m_bIsGray(FALSE),
      m_dblGrayLuminanceRatio(1.0)
{
    // MFC allows the bucket count to be set only while the map is empty, so this comes before any
    // offset is stored.
    m_mapOrigResOffsets.InitHashTable(17);
    if (!s_bInitialized) {
        s_pDCImages = new CDC;
        s_pDCMono = new CDC;
        // If either DC fails, both are deleted and the pointers go back to null before the throw.
        // s_bInitialized stays FALSE, so the next constructor tries again.
        if (!s_pDCImages->CreateCompatibleDC(nullptr) || !s_pDCMono->CreateCompatibleDC(nullptr)) {
            delete s_pDCImages;
            delete s_pDCMono;
            s_pDCImages = s_pDCMono = nullptr;
            AfxThrowResourceException();
        }
        BindMsimg32();
        s_bInitialized = TRUE;
    }
    ResetScale();
}

CZaraToolBarImages::~CZaraToolBarImages()
{
    RemoveSvgImages();
    // A view's state images are always its own.
    FreeOwnImageWell();
    FreeStateImages();
}

// Every handle is set to null once released, so a second call does nothing.
void CZaraToolBarImages::CleanUp()
{
    if (s_pDCImages) {
        s_pDCImages->DeleteDC();
        delete s_pDCImages;
        s_pDCImages = nullptr;
    }
    if (s_pDCMono) {
        s_pDCMono->DeleteDC();
        delete s_pDCMono;
        s_pDCMono = nullptr;
    }
    if (s_hmodMsimg32) {
        ::FreeLibrary(s_hmodMsimg32);
        s_hmodMsimg32 = nullptr;
    }
    // These point into the library just released and must not outlive it.
    s_pfAlphaBlend = nullptr;
    s_pfTransparentBlt = nullptr;
    s_bInitialized = FALSE;
}

BOOL CZaraToolBarImages::IsLayeredSupported() { return g_globalData.m_bLayeredWindows; }

// Deletes the well without comparing it to m_hbmSharedWell. Clear and both loaders therefore
// return early for a temporary strip, whose well may belong to someone else.
void CZaraToolBarImages::DeleteMainAndStateBitmaps()
{
    if (m_hbmImageWell) {
        ::DeleteObject(m_hbmImageWell);
        m_hbmImageWell = nullptr;
    }
    FreeStateImages();
}

// Takes ownership of hbmp. Passing the current well is a no-op, as freeing first would destroy the
// very bitmap to be kept. The count and the state images are left to the caller.
void CZaraToolBarImages::ReplaceImageWell(HBITMAP hbmp)
{
    if (m_hbmImageWell == hbmp)
        return;
    FreeOwnImageWell();
    m_hbmImageWell = hbmp;
}

// Deletes the well only if it is not the shared handle, but forgets it in both cases.
void CZaraToolBarImages::FreeOwnImageWell()
{
    if (m_hbmImageWell != nullptr && m_hbmImageWell != m_hbmSharedWell)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = nullptr;
}

void CZaraToolBarImages::UpdateCount()
{
    m_iCount = 0;
    if (m_hbmImageWell == nullptr || m_sizeImage.cx <= 0)
        return;
    BITMAP bm = {};
    if (::GetObject(m_hbmImageWell, sizeof(bm), &bm) == 0)
        return;
    // Whole images only: a well 100 pixels wide with images of 16 counts 6, and the last 4 pixels
    // belong to none. The test above also keeps a zero width out of this division.
    m_iCount = bm.bmWidth / m_sizeImage.cx;
}

void CZaraToolBarImages::FreeStateImages()
{
    for (HBITMAP* p : {&m_hbmImageLight, &m_hbmImageShadow, &m_hbmImageDisabled, &m_hbmImageMono}) {
        if (*p) {
            ::DeleteObject(*p);
            *p = nullptr;
        }
    }
}

void CZaraToolBarImages::RemoveSvgImages()
{
    tbi_load::DeleteSvgImages(m_arSVG);
    m_nSVGCount = 0;
}

// Only grows the array. It relies on m_iCount being current, so UpdateCount has to run first.
void CZaraToolBarImages::PadSvgArray()
{
    while (m_arSVG.GetSize() < m_iCount)
        m_arSVG.Add(nullptr);
}

// Takes over the pointers without copying them, so the caller must not delete them. Pictures go to
// the end of the array, which matches the images only if the array was empty, as it is in
// LoadFromFile.
void CZaraToolBarImages::AppendSvgImages(const CArray<CZaraSVGImage*, CZaraSVGImage*>& svg)
{
    for (INT_PTR i = 0; i < svg.GetSize(); i++) {
        m_arSVG.Add(svg[i]);
        if (svg[i] != nullptr)
            m_nSVGCount++;
    }
    PadSvgArray();
}

CZaraSVGImage* CZaraToolBarImages::GetSvgImage(int nIndex) const
{
    // The result may be null for an image with no picture, and it still belongs to the strip.
    return m_arSVG.GetAt(nIndex);  // out of range: invalid-argument exception
}

// Returns the previous colour. The state images are dropped only on a real change, so setting the
// same colour again costs nothing.
COLORREF CZaraToolBarImages::SetTransparentColor(COLORREF clr)
{
    COLORREF clrOld = m_clrTransparent;
    if (clr != clrOld) {
        m_clrTransparent = clr;
        FreeStateImages();
    }
    return clrOld;
}

// Gives the index of the first image that came from this resource, or -1 if the ID was not
// recorded.
int CZaraToolBarImages::GetResourceOffset(UINT uiResID) const
{
    int nOffset = -1;
    return m_mapOrigResOffsets.Lookup(uiResID, nOffset) ? nOffset : -1;
}

void CZaraToolBarImages::Clear()
{
    if (m_bIsTemporary)
        return;
    DeleteMainAndStateBitmaps();
    m_lstOrigResIds.RemoveAll();
    m_mapOrigResOffsets.RemoveAll();
    m_lstOrigResInstances.RemoveAll();
    m_bFirstResAsLoaded = FALSE;
    m_strUDLPath.Empty();
    m_bUserImagesList = FALSE;
    m_bModified = FALSE;
    m_iCount = 0;
    m_bIsLightGray = FALSE;
    m_nLightGrayPercentage = 0;
    m_nBitsPerPixel = 0;
    RemoveSvgImages();
    // Undoes scaling: a strip at 32 x 30 with an original size of 16 x 15 goes back to 16 x 15.
    // The key colour is not reset here.
    if (m_dblScale != 1.0) {
        m_sizeImage = m_sizeImageOriginal;
        m_sizeImageOriginal = CSize(0, 0);
        m_dblScale = 1.0;
    }
}

BOOL CZaraToolBarImages::PreMultiply(HBITMAP hbmp) { return PreMultiplyAlpha(hbmp, m_bAutoCheckPremlt); }

// The first source that yields images: an SVG list (its images handed to
// pSvgTaken, the bitmap an empty 32-bit strip for them), a PNG resource, a
// bitmap resource.
BOOL CZaraToolBarImages::LoadBitmapSource(LPCTSTR lpszResourceName, HINSTANCE hinstRes, HBITMAP& hbmp,
                                          zara::SvgImageArray* pSvgTaken, BOOL bHighContrastMap)
{
    hbmp = nullptr;
    CZaraLocalResource locaRes;
    const zara::SvgImageOps* pOps = zara::GetSvgImageOps();
    if (pOps != nullptr) {
        zara::SvgImageArray svg;
        if (pOps->pfnLoad(lpszResourceName, hinstRes, svg) && svg.GetSize() > 0) {
            // The pictures need a well of matching width: five of them at 16 x 15 give a bitmap of
            // 80 x 15.
            hbmp = CZaraDrawManager::CreateBitmap32(CSize(m_sizeImage.cx * (int)svg.GetSize(), m_sizeImage.cy));
            if (hbmp == nullptr) {
                tbi_load::DeleteSvgImages(svg);
                return FALSE;
            }
            // Appending hands the pointers over, so svg must not delete them afterwards. Without a
            // taker they are freed here.
            if (pSvgTaken)
                pSvgTaken->Append(svg);
            else
                tbi_load::DeleteSvgImages(svg);
            return TRUE;
        }
        tbi_load::DeleteSvgImages(svg);
    }
    {
        CZaraPngImage png;
        if (png.LoadFromResource(lpszResourceName, hinstRes)) {
            hbmp = static_cast<HBITMAP>(png.Detach());
            return hbmp != nullptr;
        }
    }
    // LR_LOADMAP3DCOLORS swaps standard greys for system colours while loading. LoadFromResource
    // turns it off for black high contrast, where it calls MapBmpTo3dColors itself.
    UINT uiFlags = LR_CREATEDIBSECTION;
    if (m_bMapTo3DColors && bHighContrastMap)
        uiFlags |= LR_LOADMAP3DCOLORS;
    hbmp = (HBITMAP)::LoadImage(hinstRes ? hinstRes : AfxGetResourceHandle(), lpszResourceName, IMAGE_BITMAP, 0,
                                0, uiFlags);
    return hbmp != nullptr;
}

BOOL CZaraToolBarImages::Load(UINT uiResID, HINSTANCE hinstRes, BOOL bAdd)
{
    return LoadFromResource(MAKEINTRESOURCE(uiResID), hinstRes, bAdd);
}

BOOL CZaraToolBarImages::LoadFromResource(LPCTSTR lpszResourceName, HINSTANCE hinstRes, BOOL bAdd)
{
    if (m_bIsTemporary || lpszResourceName == nullptr)
        return FALSE;
    const BOOL bNumeric = tbi_load::IsNumericName(lpszResourceName);
    const UINT uiResID = bNumeric ? (UINT)(UINT_PTR)lpszResourceName : 0;

    // A numbered resource is added once; asking again succeeds without changing the strip.
    if (bAdd && bNumeric && m_lstOrigResIds.Find(uiResID) != nullptr)
        return TRUE;

    // The strip changes only once the new images are in hand.
    HBITMAP hbmp = nullptr;
    zara::SvgImageArray svg;
    if (!LoadBitmapSource(lpszResourceName, hinstRes, hbmp, &svg, !g_globalData.m_bIsBlackHighContrast))
        return FALSE;
    BITMAP bmp = {};
    if (::GetObject(hbmp, sizeof(bmp), &bmp) == 0) {
        ::DeleteObject(hbmp);
        tbi_load::DeleteSvgImages(svg);
        return FALSE;
    }
    // Replacing drops everything tied to the old images, including the recorded IDs and the depth,
    // so the new depth is not held up by the old one.
    if (!bAdd) {
        DeleteMainAndStateBitmaps();
        m_lstOrigResIds.RemoveAll();
        m_lstOrigResInstances.RemoveAll();
        m_mapOrigResOffsets.RemoveAll();
        m_nBitsPerPixel = 0;
        RemoveSvgImages();
        m_iCount = 0;
        // The strip is the resource's now: a reset or a save must not go
        // back to a file it was read from before.
        m_bUserImagesList = FALSE;
        m_strUDLPath.Empty();
        m_bReadOnly = FALSE;
    }
    // 32-bit images get premultiplied alpha, the form AlphaBlend expects. Mapping here covers
    // depths above 8 bits because LR_LOADMAP3DCOLORS is meant for 8 bits or fewer.
    const int nNewBits = bmp.bmBitsPixel;
    if (nNewBits >= 32)
        PreMultiply(hbmp);
    else if ((nNewBits > 8 && m_bMapTo3DColors) || g_globalData.m_bIsBlackHighContrast)
        MapBmpTo3dColors(hbmp, FALSE);

    // The well is raised to the newcomer's depth before the two are joined: adding 24-bit images
    // to an 8-bit well converts the well first.
    if (bAdd && m_hbmImageWell != nullptr && m_nBitsPerPixel < nNewBits)
        UpgradeColorDepth(hbmp);
    m_nBitsPerPixel = std::max(m_nBitsPerPixel, nNewBits);

    // SVG images go to their slots: after the images already in the strip.
    const int nFirst = bAdd ? m_iCount : 0;
    if (bAdd) {
        // AddImage moves m_iCount, which is why nFirst was taken before it. It also copies the
        // pixels, so hbmp is still ours to delete on either outcome.
        if (AddImage(hbmp, FALSE) < 0) {
            // Nothing was added: a failed load, not a strip short of images.
            ::DeleteObject(hbmp);
            tbi_load::DeleteSvgImages(svg);
            return FALSE;
        }
        ::DeleteObject(hbmp);
    } else {
        // The strip is the bitmap as loaded, even in mirror mode: only added
        // images are mirrored, and callers that want the whole strip turned
        // mirror it themselves.
        m_hbmImageWell = hbmp;
    }
    // Resources named by string are not recorded, so they have no offset and can be added twice.
    // m_bFirstResAsLoaded notes whether the first recorded one became the well directly or went
    // through AddImage.
    if (bNumeric) {
        if (m_lstOrigResIds.IsEmpty())
            m_bFirstResAsLoaded = !bAdd;
        m_mapOrigResOffsets.SetAt(uiResID, nFirst);
        m_lstOrigResIds.AddTail(uiResID);
        m_lstOrigResInstances.AddTail(hinstRes);
    }

    UpdateCount();
    FreeStateImages();
    // AddImage has already padded the array with empty slots for the new
    // images: the pictures go into those slots, not after them.
    for (INT_PTR i = 0; i < svg.GetSize(); i++) {
        // With 5 images in the strip and 3 added, nFirst is 5 and the pictures fill slots 5 to 7.
        m_arSVG.SetAtGrow(nFirst + i, svg[i]);
        if (svg[i] != nullptr)
            m_nSVGCount++;
    }
    PadSvgArray();
    return TRUE;
}

BOOL CZaraToolBarImages::LoadFromFile(LPCTSTR lpszPath)
{
    if (m_bIsTemporary || lpszPath == nullptr || *lpszPath == 0)
        return FALSE;

    CString strPath = lpszPath;
    // A bare name such as strip.bmp is looked up beside the executable; a path with a slash or a
    // colon is used as given.
    if (strPath.FindOneOf(_T("\\/:")) < 0) {
        TCHAR szModule[MAX_PATH] = {};
        ::GetModuleFileName(nullptr, szModule, MAX_PATH);
        CString strModule = szModule;
        const int nSlash = strModule.ReverseFind(_T('\\'));
        strPath = strModule.Left(nSlash + 1) + strPath;
    }
    CString strExt;
    const int nDot = strPath.ReverseFind(_T('.'));
    // The dot must follow the last backslash. In C:\v1.2\strip it belongs to the folder, so the
    // file has no extension and is loaded as a bitmap.
    if (nDot >= 0 && nDot > strPath.ReverseFind(_T('\\')))
        strExt = strPath.Mid(nDot);

    HBITMAP hbmp = nullptr;
    zara::SvgImageArray svg;
    if (strExt.CompareNoCase(_T(".svg")) == 0) {
        const zara::SvgImageOps* pOps = zara::GetSvgImageOps();
        if (pOps != nullptr && pOps->pfnLoadFromFile(strPath, svg) && svg.GetSize() > 0) {
            // The files' pictures are laid out at the current image size, so that size has to be
            // set before the load.
            hbmp = CZaraDrawManager::CreateBitmap32(CSize(m_sizeImage.cx * (int)svg.GetSize(), m_sizeImage.cy));
            if (hbmp == nullptr)
                tbi_load::DeleteSvgImages(svg);
        }
    } else if (strExt.CompareNoCase(_T(".png")) == 0) {
        CZaraPngImage png;
        if (png.LoadFromFile(strPath))
            hbmp = static_cast<HBITMAP>(png.Detach());
    } else {
        hbmp = (HBITMAP)::LoadImage(nullptr, strPath, IMAGE_BITMAP, 0, 0,
                                    LR_LOADFROMFILE | LR_CREATEDIBSECTION |
                                        (m_bMapTo3DColors ? LR_LOADMAP3DCOLORS : 0));
    }
    if (hbmp == nullptr)
        return FALSE;
    BITMAP bmp = {};
    if (::GetObject(hbmp, sizeof(bmp), &bmp) == 0) {
        ::DeleteObject(hbmp);
        tbi_load::DeleteSvgImages(svg);
        return FALSE;
    }

    // A file that does not load leaves the strip as it was.
    DeleteMainAndStateBitmaps();
    RemoveSvgImages();
    m_hbmImageWell = hbmp;
    m_bUserImagesList = TRUE;
    m_strUDLPath = strPath;
    const DWORD dwAttributes = ::GetFileAttributes(strPath);
    // Reflects the file attribute alone. A file whose attributes cannot be read counts as
    // writable.
    m_bReadOnly = dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    m_nBitsPerPixel = bmp.bmBitsPixel;
    if (m_nBitsPerPixel >= 32)
        PreMultiply(m_hbmImageWell);
    else if (m_nBitsPerPixel > 8 && m_bMapTo3DColors)
        MapTo3dColors(FALSE);

    UpdateCount();
    FreeStateImages();
    // Runs after UpdateCount, since the padding at its end fills the array up to m_iCount.
    AppendSvgImages(svg);
    return TRUE;
}

// Appends a copy of hbmp, which stays the caller's. Returns the index of the last image, not the
// first: adding 3 images to 5 returns 7. On failure it returns -1 with the old well and depth in
// place.
int CZaraToolBarImages::AddImage(HBITMAP hbmp, BOOL bSetBitPerPixel)
{
    if (m_bIsTemporary || hbmp == nullptr)
        return -1;

    BITMAP bmpNew = {};
    if (::GetObject(hbmp, sizeof(bmpNew), &bmpNew) == 0)
        return -1;
    // The height tells whether images still need scaling. In a strip scaled from 16 x 15 to 32 x
    // 30, a bitmap 15 high is scaled, while one 30 high is taken as it is.
    const BOOL bScale = m_dblScale != 1.0 && bmpNew.bmHeight != m_sizeImage.cy && m_sizeImageOriginal.cx > 0;

    HBITMAP hbmpMirrored = nullptr;
    if (s_bMirror) {
        // Mirroring changes pixels in place, so it works on a copy and leaves the caller's bitmap
        // alone.
        hbmpMirrored = (HBITMAP)::CopyImage(hbmp, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        if (hbmpMirrored == nullptr)
            return -1;
        // Images still to be scaled come at the unscaled width.
        MirrorBitmap(hbmpMirrored, bScale ? m_sizeImageOriginal.cx : m_sizeImage.cx);
        hbmp = hbmpMirrored;
        ::GetObject(hbmp, sizeof(bmpNew), &bmpNew);
    }

    HBITMAP hbmpScaled = nullptr;
    if (bScale) {
        // Images of the unscaled size are scaled like the strip was.
        CZaraToolBarImages temp;
        temp.m_bIsTemporary = TRUE;
        // With the well equal to the shared well, the temporary strip's destructor will not delete
        // a bitmap it only borrows.
        temp.m_hbmImageWell = temp.m_hbmSharedWell = hbmp;
        temp.m_sizeImage = m_sizeImageOriginal;
        temp.m_iCount = bmpNew.bmWidth / m_sizeImageOriginal.cx;
        // Scaling takes 24 bits and up; shallower images are converted to 32.
        temp.m_nBitsPerPixel = bmpNew.bmBitsPixel < 24 ? 32 : bmpNew.bmBitsPixel;
        // Scaling cleared the strip's key colour; the added image still has it.
        temp.m_clrTransparent =
            m_clrTransparentOriginal != (COLORREF)-1 ? m_clrTransparentOriginal : m_clrTransparent;
        // A different handle after scaling is a new bitmap, which this method takes over. Clearing
        // temp's well below keeps the destructor from deleting it.
        if (temp.ScaleImages(m_dblScale) && temp.m_hbmImageWell != hbmp) {
            hbmpScaled = temp.m_hbmImageWell;
            hbmp = hbmpScaled;
            ::GetObject(hbmp, sizeof(bmpNew), &bmpNew);
        }
        temp.m_hbmImageWell = nullptr;
    }

    // A device-dependent bitmap's fourth byte is no alpha.
    DIBSECTION dsNew;
    // GetObject fills a whole DIBSECTION only for a DIB section; for a device-dependent bitmap it
    // returns the smaller size of a BITMAP.
    const BOOL bNewIsDib = ::GetObject(hbmp, sizeof(dsNew), &dsNew) == sizeof(dsNew);
    const int nNewBits = (!bNewIsDib && bmpNew.bmBitsPixel == 32) ? 24 : bmpNew.bmBitsPixel;
    const int nBitsSaved = m_nBitsPerPixel;
    if (bSetBitPerPixel)
        m_nBitsPerPixel = bmpNew.bmBitsPixel;
    else if (m_hbmImageWell == nullptr && m_nBitsPerPixel == 0)
        m_nBitsPerPixel = nNewBits;  // the first images give the strip its depth

    // Stays all zero when there is no well, so the first images land at x = 0.
    BITMAP bmpWell = {};
    if (m_hbmImageWell != nullptr)
        ::GetObject(m_hbmImageWell, sizeof(bmpWell), &bmpWell);
    const int cyNew = m_hbmImageWell ? abs(bmpWell.bmHeight) : abs(bmpNew.bmHeight);
    const int nBits = std::max(m_nBitsPerPixel, m_hbmImageWell ? (int)bmpWell.bmBitsPixel : 0);
    // A 32-bit DIB added to a 24-bit well gives a 32-bit well. A 24-bit one added to a 16-bit well
    // stays at 16 unless the caller raised the depth first, as LoadFromResource does.
    const int nWellBits = std::max(nBits, nNewBits) >= 32 ? 32 : nBits;
    HBITMAP hbmpNewWell = tbi_load::CreateWellBitmap(bmpWell.bmWidth + bmpNew.bmWidth, cyNew, nWellBits);
    BOOL bOk = hbmpNewWell != nullptr;
    if (bOk && m_hbmImageWell != nullptr)
        bOk = zara::BlitBitmap(hbmpNewWell, m_hbmImageWell, bmpWell.bmWidth, cyNew);
    // New images start where the old well ends: after 5 images of 16 pixels, at x = 80.
    if (bOk)
        bOk = zara::BlitBitmap(hbmpNewWell, hbmp, bmpNew.bmWidth, cyNew, bmpWell.bmWidth);

    // The scaled and mirrored copies are freed on success and failure alike, before the result is
    // tested.
    if (hbmpScaled)
        ::DeleteObject(hbmpScaled);
    if (hbmpMirrored)
        ::DeleteObject(hbmpMirrored);
    if (!bOk) {
        if (hbmpNewWell)
            ::DeleteObject(hbmpNewWell);
        m_nBitsPerPixel = nBitsSaved;
        return -1;
    }

    // The old well goes only now that both copies have succeeded.
    if (m_hbmImageWell)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmpNewWell;
    m_bModified = TRUE;
    UpdateCount();
    FreeStateImages();
    PadSvgArray();
    return m_iCount - 1;
}

// Draws the icon into a one-image bitmap and appends it. With bAlpha the background stays
// transparent; otherwise it is the button face colour. A null icon adds a blank image in that
// colour.
int CZaraToolBarImages::AddIcon(HICON hIcon, BOOL bAlpha)
{
    // Drawn at the unscaled size in a scaled strip, so that AddImage scales it like the other
    // images.
    const CSize size = m_dblScale != 1.0 && m_sizeImageOriginal.cx > 0 ? CSize(m_sizeImageOriginal) : CSize(m_sizeImage);
    HBITMAP hbmp = nullptr;
    if (hIcon == nullptr || !bAlpha) {
        HDC hdcScreen = ::GetDC(nullptr);
        hbmp = ::CreateCompatibleBitmap(hdcScreen, size.cx, size.cy);
        ::ReleaseDC(nullptr, hdcScreen);
    } else {
        hbmp = CZaraDrawManager::CreateBitmap32(size);
    }
    if (hbmp == nullptr)
        return -1;

    HDC hdc = ::CreateCompatibleDC(nullptr);
    if (hdc == nullptr) {
        ::DeleteObject(hbmp);
        return -1;
    }
    // The bitmap has to leave this DC again before AddImage reads it, because GDI lets a bitmap be
    // selected into only one DC at a time.
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    if (hIcon == nullptr || !bAlpha) {
        RECT rect = {0, 0, size.cx, size.cy};
        ::FillRect(hdc, &rect, (HBRUSH)g_globalData.m_brBtnFace.GetSafeHandle());
    }
    if (hIcon != nullptr)
        ::DrawState(hdc, nullptr, nullptr, (LPARAM)hIcon, 0, 0, 0, size.cx, size.cy, DST_ICON);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);

    if (hIcon != nullptr && bAlpha) {
        // Set ahead of AddImage so that the new well is made with 32 bits, even if the strip was
        // shallower.
        m_nBitsPerPixel = 32;
        PreMultiplyAlpha(hbmp, TRUE);
    }
    const int nResult = AddImage(hbmp, FALSE);
    ::DeleteObject(hbmp);
    return nResult;
}

// The strip gets its own copies, so the caller keeps arImages and its pictures. Like AddImage, it
// returns the index of the last image.
int CZaraToolBarImages::AddSvgImages(const zara::SvgImageArray& arImages)
{
    const zara::SvgImageOps* pOps = zara::GetSvgImageOps();
    const int n = (int)arImages.GetSize();
    if (n == 0 || pOps == nullptr)
        return -1;
    // Built at the current, possibly scaled, size: the height then matches m_sizeImage.cy and
    // AddImage does not scale it again.
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(CSize(m_sizeImage.cx * n, m_sizeImage.cy));
    if (hbmp == nullptr)
        return -1;
    const int nFirst = m_iCount;
    const int nResult = AddImage(hbmp, TRUE);
    ::DeleteObject(hbmp);
    if (nResult < 0)
        return -1;
    for (int i = 0; i < n; i++) {
        // A null entry or a failed copy leaves an empty slot, so later pictures keep their index.
        // m_nSVGCount counts real pictures only.
        CZaraSVGImage* pCopy = arImages[i] ? pOps->pfnCopy(arImages[i]) : nullptr;
        m_arSVG.SetAtGrow(nFirst + i, pCopy);
        if (pCopy)
            m_nSVGCount++;
    }
    return nResult;
}

// Overwrites one image in place, and only in a strip marked as a user image list, as LoadFromFile
// does. Image 3 at a width of 16 is written at x = 48.
BOOL CZaraToolBarImages::UpdateImage(int iImage, HBITMAP hbmp)
{
    if (m_bIsTemporary || !m_bUserImagesList || hbmp == nullptr || m_hbmImageWell == nullptr || iImage < 0 ||
        iImage >= m_iCount)
        return FALSE;
    if (!zara::BlitBitmap(m_hbmImageWell, hbmp, m_sizeImage.cx, m_sizeImage.cy, iImage * m_sizeImage.cx))
        return FALSE;
    m_bModified = TRUE;
    FreeStateImages();
    return TRUE;
}

// Raises the well to the depth of hbmpIncoming, which is only measured and not changed. FALSE also
// covers a well that is already deep enough, so it does not have to mean an error.
BOOL CZaraToolBarImages::UpgradeColorDepth(HBITMAP hbmpIncoming)
{
    if (m_hbmImageWell == nullptr || hbmpIncoming == nullptr)
        return FALSE;
    BITMAP bmWell = {}, bmIn = {};
    if (!::GetObject(m_hbmImageWell, sizeof(bmWell), &bmWell) || !::GetObject(hbmpIncoming, sizeof(bmIn), &bmIn))
        return FALSE;
    if (bmWell.bmBitsPixel >= bmIn.bmBitsPixel)
        return FALSE;
    if (bmIn.bmBitsPixel == 32)
        return ConvertTo32Bit();

    HBITMAP hbmpNew = tbi_load::CreateWellBitmap(bmWell.bmWidth, abs(bmWell.bmHeight), bmIn.bmBitsPixel);
    if (hbmpNew == nullptr)
        return FALSE;
    // The pixels are copied before the old well is deleted, so a failed copy leaves the strip as
    // it was.
    if (!zara::BlitBitmap(hbmpNew, m_hbmImageWell, bmWell.bmWidth, abs(bmWell.bmHeight))) {
        ::DeleteObject(hbmpNew);
        return FALSE;
    }
    ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmpNew;
    m_nBitsPerPixel = bmIn.bmBitsPixel;
    FreeStateImages();
    return TRUE;
}
