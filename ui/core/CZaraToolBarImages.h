#pragma once
// Image strips of the toolbars and menus: one bitmap holding N images of
// one size side by side (image i at x = i * width), loaded from bitmap, PNG
// or SVG resources and files, scaled to the DPI, recoloured, drawn in the
// states bars and menus need, and saved back.
//
// 32-bit strips carry alpha premultiplied into the colour channels; other
// strips mark their background with the transparent colour (-1 for none).
//
// Drawing runs in series on the UI thread: PrepareDraw selects the strip
// into two memory DCs that all strips share, Draw any number of times,
// EndDraw. DrawAligned wraps a whole series for one image.
//
// The process-wide switches and the msimg32 entry points below are shared
// with the draw manager, which composites through AlphaBlend and reads the
// glass and mirror switches. The first strip constructed binds msimg32
// (BindMsimg32); tests replace or null the pointers.

#include "afxwin.h"
#include "afxmt.h"
#include "afxcmn.h"

class CZaraSVGImage;

typedef BOOL(WINAPI* ZARA_ALPHABLEND)(HDC, int, int, int, int, HDC, int, int, int, int,
                                      BLENDFUNCTION);
typedef BOOL(WINAPI* ZARA_TRANSPARENTBLT)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
typedef HANDLE(WINAPI* ZARA_SETCLIPBOARDDATA)(UINT, HANDLE);
typedef HDC(WINAPI* ZARA_CREATECOMPATIBLEDC)(HDC);
typedef HBITMAP(WINAPI* ZARA_CREATECOMPATIBLEBITMAP)(HDC, int, int);
typedef HBITMAP (*ZARA_CREATEBITMAP32)(const CSize&, void**);

// Alignment of DrawAligned; other values act like the "none" value (the
// image fills the rectangle).
enum ImageAlignHorz { ImageAlignHorzLeft = 0, ImageAlignHorzCenter = 1, ImageAlignHorzRight = 2, ImageAlignHorzStretch = 3 };
enum ImageAlignVert { ImageAlignVertTop = 0, ImageAlignVertCenter = 1, ImageAlignVertBottom = 2, ImageAlignVertStretch = 3 };

// One drawing series: PrepareDraw fills it, EndDraw empties it. The caller
// sets m_bUseDisabledBitmap before PrepareDraw.
struct CZaraDrawState {
    HBITMAP m_hbmMono = nullptr;
    HGDIOBJ m_hbmMonoOld = nullptr;
    HGDIOBJ m_hbmOld = nullptr;
    BOOL m_bUseDisabledBitmap = FALSE;
    // Set by the caller: the series draws grey copies of the images.
    BOOL m_bMonochrome = FALSE;
};

class CZaraToolBarImages : public CObject {
public:
    CZaraToolBarImages();
    ~CZaraToolBarImages() override;
    CZaraToolBarImages(const CZaraToolBarImages&) = delete;
    CZaraToolBarImages& operator=(const CZaraToolBarImages&) = delete;

    void Serialize(CArchive&) override {}
    // Where the last image went on the DC; empty when nothing was drawn.
    const CRect& GetLastDrawnRect() const { return m_rectLastDraw; }

    // ---- shared state of all strips
    static BOOL s_bIsDrawOnGlass;  // drawing goes to a composited glass area
    static BOOL s_bMirror;         // new images are mirrored (right-to-left layouts)
    static HMODULE s_hmodMsimg32;
    static ZARA_ALPHABLEND s_pfAlphaBlend;          // NULL when unbound
    static ZARA_TRANSPARENTBLT s_pfTransparentBlt;  // NULL when unbound
    // Drawing series hold s_csImages while this is on; nothing turns it on.
    static BOOL s_bMultiThreaded;
    static CCriticalSection s_csImages;
    static BYTE s_nDisabledImageAlpha;  // 127
    static BYTE s_nFadedImageAlpha;     // 150
    // Colour mapping of loaded bitmaps uses the four standard colours.
    static BOOL s_bMapStandardColors;
    // The clipboard copy's SetClipboardData (tests replace it).
    static ZARA_SETCLIPBOARDDATA s_pfSetClipboardData;
    // The drawing series' CreateCompatibleDC (tests watch the DCs it makes).
    static ZARA_CREATECOMPATIBLEDC s_pfCreateCompatibleDC;
    // The drawing series' off-screen bitmap (tests make it fail).
    static ZARA_CREATECOMPATIBLEBITMAP s_pfCreateCompatibleBitmap;
    // The 32-bit DIB sections the Windows 9x and glass blends copy the
    // image into (tests make them fail).
    static ZARA_CREATEBITMAP32 s_pfCreateBlendDib;

    // Loads msimg32 (again) and binds AlphaBlend and, except on Windows 9x,
    // TransparentBlt; nothing on Windows NT 4 and 4.0.
    static void BindMsimg32();
    // At exit: the shared DCs, msimg32 and both entries.
    static void CleanUp();

    static void SetMirrorMode(BOOL bMirror) { s_bMirror = bMirror; }
    static BOOL IsMirrorMode() { return s_bMirror; }
    static BOOL IsDrawOnGlass() { return s_bIsDrawOnGlass; }
    static BOOL IsLayeredSupported();

    // The light halftone of disabled and checked areas: the global light
    // brush, or its colour without a border on glass.
    static void FillDitheredRect(CDC* pDC, const CRect& rect);

    // ---- bookkeeping
    void UpdateCount();
    void FreeStateImages();
    void RemoveSvgImages();
    // Back to empty; also undoes scaling. Nothing for a shared strip.
    void Clear();

    // ---- loading (FALSE on failure; a damaged source never loads in part)
    BOOL Load(UINT uiResID, HINSTANCE hinstRes = nullptr, BOOL bAdd = FALSE);
    BOOL LoadFromResource(LPCTSTR lpszResourceName, HINSTANCE hinstRes = nullptr, BOOL bAdd = FALSE);
    // A bare file name is looked up beside the program.
    BOOL LoadFromFile(LPCTSTR lpszPath);

    // ---- adding and replacing: the index of the last image, -1 on failure.
    // The caller keeps its bitmap.
    int AddImage(HBITMAP hbmp, BOOL bSetBitPerPixel = FALSE);
    int AddIcon(HICON hIcon, BOOL bAlpha = FALSE);
    int AddSvgImages(const CArray<CZaraSVGImage*, CZaraSVGImage*>& arImages);
    BOOL UpdateImage(int iImage, HBITMAP hbmp);
    BOOL UpgradeColorDepth(HBITMAP hbmpIncoming);
    BOOL PreMultiply(HBITMAP hbmp);

    // ---- drawing
    BOOL PrepareDraw(CZaraDrawState& ds, int cxDest = 0, int cyDest = 0, BOOL bFadeInactive = FALSE);
    BOOL Draw(CDC* pDC, int x, int y, int iImage, BOOL bHilite = FALSE, BOOL bDisabled = FALSE,
              BOOL bIndeterminate = FALSE, BOOL bShadow = FALSE, BOOL bInactive = FALSE,
              BYTE alphaSrc = 255, BOOL bIgnoreAlpha = FALSE);
    void EndDraw(CZaraDrawState& ds);
    BOOL DrawAligned(CDC* pDC, CRect rectDest, int iImage, int horzAlign, int vertAlign,
                     CRect rectSrc = CRect(0, 0, 0, 0), BYTE alphaSrc = 255, BOOL bIgnoreAlpha = FALSE);
    // 0 light, 1 shadow, 2 disabled.
    BOOL CreateStateImage(int nKind);
    // The light and shadow images are keyed on the button face they were
    // made for: after a change of that colour they are made again (the
    // grey and disabled copies follow on their next use). TRUE when the
    // colour had changed.
    BOOL UpdateStateImagesFace();
    COLORREF GetStateImagesFaceColor() const { return m_clrStateImagesFace; }
    void CreateMonoMask(int iImage, BOOL bHilite, BOOL bHiliteShadow);
    // -1 for a destination size means the source size.
    static void TransparentBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, CDC* pDcSrc,
                               int nXSrc, int nYSrc, COLORREF colorTransparent, int nWidthDest = -1,
                               int nHeightDest = -1);

    // ---- transformations
    BOOL ScaleImages(double dblScale);
    // Reloads the images at scale 1 (the file, or every resource in its
    // load order); FALSE and the strip as it was when a source fails.
    BOOL ResetScale();
    void GrayImages(double dblLightness = 1.0, BOOL bRemember = TRUE);
    BOOL MakeLightGray(int nPercentage = 130);
    void AdjustColors(COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness = FALSE);
    void MakeLighter(double dblRatio = 0.25);
    void MakeDarker(double dblRatio = 0.75);
    BOOL MirrorAll();
    BOOL MirrorVert();
    static BOOL MirrorBitmap(HBITMAP& hbmp, int cxImage);
    static BOOL MirrorBitmapVert(HBITMAP& hbmp, int cyImage);
    BOOL MapTo3dColors(BOOL bRGBQuadOrder = TRUE, COLORREF clrSrc = (COLORREF)-1, COLORREF clrDest = (COLORREF)-1);
    static BOOL MapBmpTo3dColors(HBITMAP& hBmp, BOOL bRGBQuadOrder = TRUE, COLORREF clrSrc = (COLORREF)-1,
                                 COLORREF clrDest = (COLORREF)-1);
    static COLORREF MapToSysColor(COLORREF color, BOOL bUseRGBQUAD = TRUE);
    static COLORREF MapFromSysColor(COLORREF color, BOOL bUseRGBQUAD = TRUE);
    static COLORREF MapToBarFaceColor(COLORREF color);
    static BOOL PreMultiplyAlpha(HBITMAP hbmp, BOOL bAutoCheckPremlt);
    static BOOL DemultiplyAlpha(HBITMAP hbmp);
    BOOL ConvertTo32Bit(COLORREF clrTransparent = (COLORREF)-1);
    BOOL ConvertToWhiteSilhouette();
    static HICON CreateWhiteIcon(HICON hIcon);
    static HRGN CreateRegionFromImage(HBITMAP hbmp, COLORREF clrTransparent);
    void UpdateSvgImages(BOOL bMakeStateImages = TRUE);
    static HBITMAP CopyBitmap(HBITMAP hbmp);
    static BOOL GrayBitmapEx(HBITMAP& hbmp, COLORREF clrTransparent, double dblLightness = 1.0);

    // ---- copies, saving, the clipboard, image lists and icons
    BOOL CopyTo(CZaraToolBarImages& imageList);
    // A read-only view of this strip's bitmap that never frees it.
    void CopyTemp(CZaraToolBarImages& imagesCopy);
    // NULL: the path the strip was loaded from. ".png" writes PNG for
    // strips of 24 bits or more, everything else a .bmp file.
    BOOL Save(LPCTSTR lpszBmpFileName = nullptr);
    BOOL CopyToClipboard(int iImage);
    BOOL FillImageList(CImageList* pImageList);
    BOOL CreateFromImageList(const CImageList& imageList);
    HICON ExtractIcon(int nIndex);
    HICON ExtractAlphaIcon(int nIndex);
    // A packed DIB (header, colour table, bits) in a GMEM_FIXED block.
    static HANDLE BitmapToDib(HBITMAP hbmp, DWORD dwCompression = BI_RGB);
    static BOOL WriteDibFile(LPCTSTR lpszPath, HANDLE hDib);

    // ---- accessors
    int GetCount() const { return m_iCount; }
    SIZE GetImageSize() const { return m_sizeImage; }
    SIZE GetOriginalImageSize() const { return m_sizeImageOriginal; }
    SIZE GetDrawSize() const { return m_sizeImageDest; }
    void SetImageSize(SIZE sizeImage, BOOL bUpdateCount = TRUE)
    {
        m_sizeImage = sizeImage;
        if (bUpdateCount)
            UpdateCount();
    }
    HBITMAP GetImageWell() const { return m_hbmImageWell; }
    HBITMAP GetImageWellLight() const { return m_hbmImageLight; }
    HBITMAP GetImageWellShadow() const { return m_hbmImageShadow; }
    HBITMAP GetImageWellDisabled() const { return m_hbmImageDisabled; }
    BOOL IsValid() const { return m_hbmImageWell != nullptr || IsAllSvg(); }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL IsShared() const { return m_bIsTemporary; }
    BOOL IsUserImagesList() const { return m_bUserImagesList; }
    BOOL IsModified() const { return m_bModified; }
    CString GetImagePath() const { return m_strUDLPath; }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    void SetBitsPerPixel(int nBits) { m_nBitsPerPixel = nBits; }
    COLORREF GetTransparentColor() const { return m_clrTransparent; }
    COLORREF SetTransparentColor(COLORREF clr);
    double GetScale() const { return m_dblScale; }
    int GetResourceOffset(UINT uiResID) const;
    int GetSvgCount() const { return m_nSVGCount; }
    CZaraSVGImage* GetSvgImage(int nIndex) const;
    BOOL IsAllSvg() const { return m_nSVGCount > 0 && m_nSVGCount == m_iCount; }
    COLORREF GetShadowColor() const { return m_clrImageShadow; }
    void SetLightPercentage(int nPercent) { m_nLightPercentage = nPercent; }
    void SetFadeDeepImages(BOOL bFade) { m_bFadeDeepImages = bFade; }

    // ---- public switches of every strip
    BOOL m_bMapTo3DColors;        // standard colours of loaded bitmaps follow the system
    BOOL m_bAutoCheckPremlt;      // check 32-bit bitmaps before premultiplying
    BOOL m_bCreateMonoDC;         // PrepareDraw makes the monochrome mask

protected:
    BOOL LoadBitmapSource(LPCTSTR lpszResourceName, HINSTANCE hinstRes, HBITMAP& hbmp,
                          CArray<CZaraSVGImage*, CZaraSVGImage*>* pSvgTaken, BOOL bHighContrastMap);
    void PadSvgArray();
    // Takes the images (null entries too) at the end of the SVG list, then pads it.
    void AppendSvgImages(const CArray<CZaraSVGImage*, CZaraSVGImage*>& svg);
    void DeleteMainAndStateBitmaps();
    // The bitmap a shared view shows belongs to the strip it was copied
    // from and is only forgotten; one the view made itself is freed.
    void ReplaceImageWell(HBITMAP hbmp);
    // Frees the main bitmap unless it is the shared one; none is left.
    void FreeOwnImageWell();
    static BOOL MapBitmapTo3dColors(HBITMAP& hBmp, BOOL bRGBQuadOrder, COLORREF clrSrc, COLORREF clrDest,
                                    BOOL bFreeOld);
    COLORREF EffectiveTransparent() const;
    BOOL DrawAlphaBlend(CDC* pDCDest, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc,
                        int cySrc, BYTE nAlpha, BOOL bIgnoreAlpha, BOOL bRetryWithWellHeight);
    // FALSE only when the DIB cannot be made; bBlended tells whether the
    // blend itself took.
    BOOL BlendThroughDib(CDC* pDCDest, int x, int y, int cx, int cy, int xSrc, int ySrc,
                         BLENDFUNCTION bf, BOOL bKeyTransparent, BOOL bFillFace, BOOL& bBlended);

    SIZE m_sizeImage;          // one image
    SIZE m_sizeImageOriginal;  // before the first scaling, 0 x 0 while unscaled
    SIZE m_sizeImageDest;      // destination of the current series
    HBITMAP m_hbmImageWell;
    HBITMAP m_hbmImageLight;
    HBITMAP m_hbmImageShadow;
    HBITMAP m_hbmImageDisabled;
    HBITMAP m_hbmImageMono;         // grey copy for monochrome series
    COLORREF m_clrStateImagesFace;  // button face the light and shadow images were made for
    BOOL m_bMonochromeSeries;       // the current series draws the grey copy
    BOOL m_bUserImagesList;  // loaded from a file
    CString m_strUDLPath;
    BOOL m_bModified;
    int m_iCount;
    CList<UINT, UINT> m_lstOrigResIds;
    CList<HINSTANCE, HINSTANCE> m_lstOrigResInstances;
    CMap<UINT, UINT, int, int> m_mapOrigResOffsets;
    BOOL m_bFirstResAsLoaded;  // the first resource came by a replacing load, so it is not mirrored
    CArray<CZaraSVGImage*, CZaraSVGImage*> m_arSVG;
    int m_nSVGCount;
    BOOL m_bStretch;
    CDC m_dcMem;
    CBitmap m_bmpMem;
    HGDIOBJ m_hbmMemOld;
    COLORREF m_clrTransparent;
    COLORREF m_clrTransparentOriginal;
    BOOL m_bReadOnly;
    BOOL m_bIsTemporary;  // shared view or scaling temporary
    HBITMAP m_hbmSharedWell;  // another strip's main bitmap shown here, never freed
    COLORREF m_clrImageShadow;
    BOOL m_bFadeActive;
    int m_nBitsPerPixel;
    BOOL m_bIsLightGray;
    int m_nLightGrayPercentage;
    int m_nLightPercentage;
    BOOL m_bFadeDeepImages;  // also fade strips above 4 bits per pixel
    CRect m_rectLastDraw;
    CRect m_rectSubImage;
    double m_dblScale;
    BOOL m_bIsGray;
    double m_dblGrayLuminanceRatio;

    static CDC* s_pDCImages;  // shared image DC
    static CDC* s_pDCMono;    // shared mask DC
    static BOOL s_bInitialized;
};
