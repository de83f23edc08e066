#pragma once
// What the operating system says about itself and the desktop, digested
// once for the whole UI library: version flags, system colours with the
// brushes and pens made from them, the shared fonts and text metrics, the
// DPI scale, desktop settings and the optional entry points of UxTheme,
// DWM and newer USER32 bound at run time (each NULL when missing; call them
// through the wrappers, which answer a fixed value then).
//
// One instance, g_globalData, built by a static initialiser and refreshed
// by the windows that receive WM_SYSCOLORCHANGE, WM_SETTINGCHANGE and power
// messages. Every field is public: drawing code reads them at every paint,
// and tests set them (bits per pixel, version flags, bound pointers) to
// reach paths the machine does not take. UI thread only.

#include "afxwin.h"

#include <uxtheme.h>
#include <dwmapi.h>

struct ITaskbarList3;

// Entry points bound at run time.
typedef BOOL(WINAPI* ZARA_SETLAYEREDWINDOWATTRIBUTES)(HWND, COLORREF, BYTE, DWORD);
typedef BOOL(WINAPI* ZARA_UPDATELAYEREDWINDOW)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                               BLENDFUNCTION*, DWORD);
typedef void(WINAPI* ZARA_NOTIFYWINEVENT)(DWORD, HWND, LONG, LONG);
typedef HRESULT(WINAPI* ZARA_DRAWTHEMEPARENTBACKGROUND)(HWND, HDC, const RECT*);
typedef HRESULT(WINAPI* ZARA_DRAWTHEMETEXTEX)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, LPRECT,
                                              const DTTOPTS*);
typedef HRESULT(WINAPI* ZARA_DRAWTHEMEICON)(HTHEME, HDC, int, int, const RECT*, HIMAGELIST, int);
typedef HPAINTBUFFER(WINAPI* ZARA_BEGINBUFFEREDPAINT)(HDC, const RECT*, BP_BUFFERFORMAT,
                                                      BP_PAINTPARAMS*, HDC*);
typedef HRESULT(WINAPI* ZARA_BUFFEREDPAINTSETALPHA)(HPAINTBUFFER, const RECT*, BYTE);
typedef HRESULT(WINAPI* ZARA_ENDBUFFEREDPAINT)(HPAINTBUFFER, BOOL);
typedef HRESULT(WINAPI* ZARA_DWMEXTENDFRAMEINTOCLIENTAREA)(HWND, const MARGINS*);
typedef BOOL(WINAPI* ZARA_DWMDEFWINDOWPROC)(HWND, UINT, WPARAM, LPARAM, LRESULT*);
typedef HRESULT(WINAPI* ZARA_DWMISCOMPOSITIONENABLED)(BOOL*);
typedef HRESULT(WINAPI* ZARA_DWMGETWINDOWATTRIBUTE)(HWND, DWORD, PVOID, DWORD);
typedef HRESULT(WINAPI* ZARA_DWMSETWINDOWATTRIBUTE)(HWND, DWORD, LPCVOID, DWORD);
typedef HRESULT(WINAPI* ZARA_DWMSETICONICTHUMBNAIL)(HWND, HBITMAP, DWORD);
typedef HRESULT(WINAPI* ZARA_DWMSETICONICLIVEPREVIEWBITMAP)(HWND, HBITMAP, POINT*, DWORD);
typedef HRESULT(WINAPI* ZARA_DWMINVALIDATEICONICBITMAPS)(HWND);
typedef HRESULT(WINAPI* ZARA_DWMGETCOLORIZATIONCOLOR)(DWORD*, BOOL*);
typedef BOOL(WINAPI* ZARA_CHANGEWINDOWMESSAGEFILTER)(UINT, DWORD);
typedef HRESULT(WINAPI* ZARA_SETWINDOWTHEME)(HWND, LPCWSTR, LPCWSTR);
typedef HRESULT(WINAPI* ZARA_GETTHEMEBITMAP)(HTHEME, int, int, int, ULONG, HBITMAP*);
typedef BOOL(WINAPI* ZARA_GETCOMBOBOXINFO)(HWND, PCOMBOBOXINFO);
typedef BOOL(WINAPI* ZARA_PRINTWINDOW)(HWND, HDC, UINT);

// Answers whether a font family of that face is installed; UpdateFonts asks
// through CZaraGlobalData::m_pfnFontFamilyExists (tests replace it).
typedef BOOL (*ZARA_FONTFAMILYEXISTS)(LPCTSTR lpszFace);

// The system values UpdateSysMetrics reads, through
// CZaraGlobalData::m_sysMetricsSource (the system's own by default; tests
// replace them).
typedef BOOL(WINAPI* ZARA_ENUMDISPLAYMONITORS)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);
typedef BOOL(WINAPI* ZARA_GETMONITORINFO)(HMONITOR, LPMONITORINFO);
typedef BOOL(WINAPI* ZARA_SYSTEMPARAMETERSINFO)(UINT, UINT, PVOID, UINT);
struct ZaraSysMetricsSource {
    ZARA_ENUMDISPLAYMONITORS pfnEnumDisplayMonitors;
    ZARA_GETMONITORINFO pfnGetMonitorInfo;
    ZARA_SYSTEMPARAMETERSINFO pfnSystemParametersInfo;
};

// The seven default font faces.
extern const CString g_strFontTahoma;         // "Tahoma"
extern const CString g_strFontSegoeUI;        // "Segoe UI"
extern const CString g_strFontMSSansSerif;    // "MS Sans Serif"
extern const CString g_strFontArial;          // "Arial"
extern const CString g_strFontMarlett;        // "Marlett"
extern const CString g_strFontSegoeUILight;   // "Segoe UI Light"
extern const CString g_strFontWingdings;      // "Wingdings"

// Set by UpdateSysColors and the visual manager's constructor, for windows
// that keep colour caches of their own: a floating mini frame takes its
// shadow colour again at its next non-client paint and clears it.
extern BOOL g_bSysColorsChanged;
// Set at the same times; the dock manager rebuilds its smart-docking
// markers (their images and colours) when it sees it and clears it.
extern BOOL g_bRebuildSmartDocking;

class CZaraGlobalData {
public:
    CZaraGlobalData();
    ~CZaraGlobalData();
    CZaraGlobalData(const CZaraGlobalData&) = delete;
    CZaraGlobalData& operator=(const CZaraGlobalData&) = delete;

    BOOL m_bChineseLocale;

    // System brushes (GetSysColorBrush; not owned).
    HBRUSH m_hbrSysBtnHilite;
    HBRUSH m_hbrSysBtnShadow;
    HBRUSH m_hbrSysWindow;

    // ---- colours
    COLORREF m_clrBtnFace;
    COLORREF m_clrBtnShadow;
    COLORREF m_clrBtnHilite;
    COLORREF m_clrBtnText;
    COLORREF m_clrWindowFrame;
    COLORREF m_clrBtnDkShadow;
    COLORREF m_clrBtnLight;
    COLORREF m_clrGrayedText;
    COLORREF m_clrLightGrayText;
    COLORREF m_clrHilite;
    COLORREF m_clrTextHilite;
    COLORREF m_clrLinkText;
    COLORREF m_clrLinkHotText;

    // Copies of the button colours that looks may retint.
    COLORREF m_clrBarWindow;
    COLORREF m_clrBarFace;
    COLORREF m_clrBarShadow;
    COLORREF m_clrBarHilite;
    COLORREF m_clrBarDkShadow;
    COLORREF m_clrBarLight;
    COLORREF m_clrBarText;

    COLORREF m_clrWindow;
    COLORREF m_clrWindowText;
    COLORREF m_clrCaptionText;
    COLORREF m_clrMenuText;
    COLORREF m_clrActiveCaption;
    COLORREF m_clrInactiveCaption;
    COLORREF m_clrActiveCaptionGradient;
    COLORREF m_clrInactiveCaptionGradient;
    COLORREF m_clrInactiveCaptionText;
    COLORREF m_clrActiveBorder;
    COLORREF m_clrInactiveBorder;

    // ---- brushes and pens (rebuilt by UpdateSysColors)
    CBrush m_brBtnFace;
    CBrush m_brHilite;
    CBrush m_brLight;  // halfway between face and highlight; a checkerboard at 8 bpp
    CBrush m_brBtnDkShadow;
    CBrush m_brActiveCaption;
    CBrush m_brInactiveCaption;
    CBrush m_brWindow;
    CBrush m_brBarFace;
    CPen m_penHilite;
    CPen m_penBarFace;
    CPen m_penBarShadow;

    // ---- cursors and icons filled on first use by the code that needs
    // them; shared, never destroyed.
    HCURSOR m_hcurStretch;
    HCURSOR m_hcurStretchVert;
    HCURSOR m_hcurHand;  // GetHandCursor
    HCURSOR m_hcurSizeAll;
    HCURSOR m_hcurMoveTab;
    HCURSOR m_hcurNoMoveTab;
    HCURSOR m_hcurSelectRow;
    HCURSOR m_hcurDragCopy;
    HICON m_hiconUserTool;  // GetUserToolIcon
    HICON m_hiconLink;
    HICON m_hiconColors;

    HICON m_hiconApplication;
    // Standard message-box icons drawn for this library; NULL until
    // GetStandardIcon fills them.
    HICON m_hiconWarning;
    HICON m_hiconQuestion;
    HICON m_hiconError;
    HICON m_hiconInformation;

    CSize m_sizeSmallIcon;
    // The system's small-caption height (tool windows, floating frames).
    int m_nSmallCaptionHeight = 0;

    // ---- the shared fonts (UpdateFonts)
    CFont m_fontRegular;
    CFont m_fontLarge;
    CFont m_fontLight;
    CFont m_fontTooltip;
    CFont m_fontBold;
    CFont m_fontDefaultGuiBold;
    CFont m_fontUnderline;
    CFont m_fontDefaultGuiUnderline;
    CFont m_fontVert;
    CFont m_fontVertCaption;
    CFont m_fontSmall;
    CFont m_fontScaled;
    CFont m_fontScaledBold;
    CFont m_fontMarlett;
    CFont m_fontWingdings;

    // ---- Windows version
    BOOL m_bIsWinNT4;
    BOOL m_bIsWin9x;
    BOOL m_bIsWin2000OrLater;
    BOOL m_bIsXPOrLater;
    BOOL m_bIsVistaOrLater;
    BOOL m_bIsWin7OrLater;
    BOOL m_bIsWin8OrLater;
    BOOL m_bIsWin10OrLater;

    BOOL m_bDisableDwm;  // makes IsDwmCompositionEnabled answer FALSE
    int m_nBitsPerPixel;
    BOOL m_bRemoteSession;
    BOOL m_bLayeredWindows;

    int m_nAutoHideBarSpacing;
    int m_nAutoHideBarMargin;
    int m_nDockedSizePercent;
    int m_nMaxToolTipWidth;  // -1: no limit

    BOOL m_bIsBlackHighContrast;
    BOOL m_bIsWhiteHighContrast;
    BOOL m_bHiColorGlyphs;
    BOOL m_bScaledInfoTipIcons;  // info tips pick their icon strip by the display scale
    BOOL m_bLookInLibraryDialogs;
    BOOL m_bUseWindowFonts;
    // The family the charts' axis names are written in.
    CString m_strDefaultFontFamily;

    CRect m_rectVirtualWorkArea;  // union of all work areas and (0,0)
    BOOL m_bMenuAnimation;
    BOOL m_bMenuFadeEffect;
    BOOL m_bIsRTL;
    BOOL m_bEnableAccessibility;
    BOOL m_bInSettingsChange;  // TRUE while UpdateSysMetrics runs
    BOOL m_bShowKeyboardCues;
    BOOL m_bSysKeyboardCues;
    BOOL m_bLiteralAmpersands;  // labels listed in menus show their "&" as written

    // Read by the ribbon only.
    BOOL m_bRibbonImageScaling;
    BOOL m_bRibbonKeyTips;
    BOOL m_bTrimRibbonText;  // element texts lose white space at both ends
    BOOL m_bFloatyTooltips;  // off: a ribbon floaty outside one-row mode shows no tooltips

    BOOL m_bUseClassShadow;
    int m_nVistaStyleMask;

    // ---- text metrics (UpdateTextMetrics)
    int m_nTextHeight;
    int m_nVertTextHeight;
    int m_nLargeTextHeight;
    int m_nLargeTextWidth;
    int m_nTextMargin;
    int m_nVertTextMargin;
    int m_nTextWidth;
    int m_nVertTextWidth;

    // ---- DPI
    double m_dblScale;  // LOGPIXELSX / 96, with (1.0, 1.1) taken as 1.0
    BOOL m_bScaling;    // FALSE: the DPI helpers leave values unscaled

    // ---- libraries and bound entry points (NULL when missing)
    HMODULE m_hinstUxTheme;
    HMODULE m_hinstUser32;
    HMODULE m_hinstDwmApi;

    ZARA_SETLAYEREDWINDOWATTRIBUTES m_pfSetLayeredWindowAttributes;
    ZARA_UPDATELAYEREDWINDOW m_pfUpdateLayeredWindow;
    ZARA_NOTIFYWINEVENT m_pfNotifyWinEvent;
    ZARA_DRAWTHEMEPARENTBACKGROUND m_pfDrawThemeParentBackground;
    ZARA_DRAWTHEMETEXTEX m_pfDrawThemeTextEx;
    ZARA_DRAWTHEMEICON m_pfDrawThemeIcon;
    ZARA_BEGINBUFFEREDPAINT m_pfBeginBufferedPaint;
    ZARA_BUFFEREDPAINTSETALPHA m_pfBufferedPaintSetAlpha;
    ZARA_ENDBUFFEREDPAINT m_pfEndBufferedPaint;
    ZARA_DWMEXTENDFRAMEINTOCLIENTAREA m_pfDwmExtendFrameIntoClientArea;
    ZARA_DWMDEFWINDOWPROC m_pfDwmDefWindowProc;
    ZARA_DWMISCOMPOSITIONENABLED m_pfDwmIsCompositionEnabled;
    ZARA_DWMGETWINDOWATTRIBUTE m_pfDwmGetWindowAttribute;
    ZARA_DWMSETWINDOWATTRIBUTE m_pfDwmSetWindowAttribute;
    ZARA_DWMSETICONICTHUMBNAIL m_pfDwmSetIconicThumbnail;
    ZARA_DWMSETICONICLIVEPREVIEWBITMAP m_pfDwmSetIconicLivePreviewBitmap;
    ZARA_DWMINVALIDATEICONICBITMAPS m_pfDwmInvalidateIconicBitmaps;
    ZARA_DWMGETCOLORIZATIONCOLOR m_pfDwmGetColorizationColor;
    ZARA_CHANGEWINDOWMESSAGEFILTER m_pfChangeWindowMessageFilter;
    ZARA_SETWINDOWTHEME m_pfSetWindowTheme;
    ZARA_GETTHEMEBITMAP m_pfGetThemeBitmap;
    ZARA_GETCOMBOBOXINFO m_pfGetComboBoxInfo;
    ZARA_PRINTWINDOW m_pfPrintWindow;

    // (DWORD)-1 until first asked; set here because the constructor's font
    // update asks for it before the construction steps reach it.
    DWORD m_nComCtlVersion = (DWORD)-1;
    int m_nAutoHideTaskBarEdges;  // 1 left, 2 right, 4 top, 8 bottom
    BOOL m_bAutoHideTaskBarsChecked;
    ITaskbarList3* m_pTaskbarList;
    BOOL m_bComInitialized;
    COLORREF m_clrAccentText;
    BOOL m_bAccentTextValid;

    // Font-family test used by UpdateFonts (EnumFontFamilies by default).
    ZARA_FONTFAMILYEXISTS m_pfnFontFamilyExists;
    // Monitors and settings read by UpdateSysMetrics.
    ZaraSysMetricsSource m_sysMetricsSource;

    // ---- refresh
    void CleanUp();
    void UpdateSysColors();
    void UpdateFonts();
    void UpdateTextMetrics();
    void UpdateSysMetrics();
    void BindThemeFunctions();
    void BindUserFunctions();
    void BindDwmFunctions();
    // Rebuilds m_brLight from m_clrBtnFace, m_clrBtnHilite and m_nBitsPerPixel
    // (part of UpdateSysColors).
    void CreateLightBrush();
    // The 8x8 one-bit checkerboard of face and highlight behind m_brLight at
    // 8 bpp or fewer; the caller owns the bitmap.
    HBITMAP CreateDitherBitmap(HDC hDC);

    BOOL GetNonClientMetrics(NONCLIENTMETRICS* pInfo);
    DWORD GetComCtlVersion();
    UINT GetRebarBandInfoSize();
    COLORREF GetColor(int nColor);
    void EnableAccessibilitySupport(BOOL bEnable = TRUE);

    // ---- wrappers of the bound entry points
    BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
    BOOL UpdateLayeredWindow(HWND hwnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc,
                             POINT* pptSrc, COLORREF crKey, BLENDFUNCTION* pblend, DWORD dwFlags);
    BOOL NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);
    BOOL DwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMargins);
    LRESULT DwmDefWindowProc(HWND hWnd, UINT message, WPARAM wp, LPARAM lp);
    BOOL IsDwmCompositionEnabled();
    BOOL DwmSetWindowAttribute(HWND hwnd, DWORD dwAttribute, LPCVOID pvAttribute, DWORD cbAttribute);
    BOOL DwmSetIconicThumbnail(HWND hwnd, HBITMAP hbmp, DWORD dwSITFlags);
    BOOL DwmSetIconicLivePreviewBitmap(HWND hwnd, HBITMAP hbmp, POINT* pptClient, DWORD dwSITFlags);
    BOOL DwmInvalidateIconicBitmaps(HWND hwnd);
    BOOL DwmGetColorizationColor(DWORD* pcrColorization, BOOL* pfOpaqueBlend);
    HBITMAP GetThemeBitmap(HTHEME hTheme, int iPartId, int iStateId, int iPropId, ULONG dwFlags);
    BOOL ChangeWindowMessageFilter(UINT message, DWORD dwFlag);
    BOOL GetComboBoxInfo(HWND hwndCombo, PCOMBOBOXINFO pcbi);
    BOOL PrintWindow(HWND hwnd, HDC hdcBlt, UINT nFlags);

    // ---- window and desktop services
    // Registers (once) a window class "prefix:instance:style:cursor:background"
    // and answers its name; throws CResourceException when registration fails.
    CString RegisterWindowClass(LPCTSTR lpszClassNamePrefix);
    BOOL DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT lpRect = nullptr);
    BOOL DrawTextOnGlass(HTHEME hTheme, CDC* pDC, int iPartId, int iStateId, CString strText,
                         CRect rect, DWORD dwFlags, int nGlowSize = 0,
                         COLORREF clrText = (COLORREF)-1);
    BOOL DrawIconOnGlass(HTHEME hTheme, CDC* pDC, HICON hIcon, CRect rect);

    COLORREF GetAccentColor(BOOL bActive, BOOL bMaximized, int* pGlowSize);
    COLORREF ReadAccentColorFromRegistry();
    BOOL IsAccentColorPrevalent();
    void ResetAccentColorCache();
    void OnSettingChange(LPCTSTR lpszSection);
    BOOL SetNcRenderingPolicy(HWND hWnd, BOOL bEnable);

    HCURSOR GetHandCursor();
    HICON GetUserToolIcon();
    HICON GetStandardIcon(LPCTSTR lpszIconId);
    HICON GetStandardIcon(UINT nIconId) { return GetStandardIcon(MAKEINTRESOURCE(nIconId)); }

    BOOL OnPowerResume();
    BOOL InitCom();
    void DetectAutoHideTaskBars();

    // Windows 7 task-bar tabs; each answers FALSE without a task-bar list.
    ITaskbarList3* GetTaskbarList();
    void ReleaseTaskbarList();
    BOOL TaskbarRegisterTab(HWND hwndTab, HWND hwndMDI);
    BOOL TaskbarUnregisterTab(HWND hwndTab);
    BOOL TaskbarSetTabOrder(HWND hwndTab, HWND hwndInsertBefore = nullptr);
    BOOL TaskbarSetTabActive(HWND hwndTab, HWND hwndMDI, DWORD dwReserved = 0);
    BOOL TaskbarSetThumbnailClip(HWND hwnd, LPRECT prcClip);
    BOOL TaskbarSetTabProperties(HWND hwndTab, UINT stpFlags);
};

extern CZaraGlobalData g_globalData;

BOOL GlobalDwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMargins);
BOOL GlobalIsDwmCompositionEnabled();

// The frame that owns a window: steps up through parents (from a mini frame
// to its dock site) and answers the first frame window; never pWnd itself.
CWnd* GetParentFrameWindow(CWnd* pWnd);

// Pure rules behind UpdateFonts and UpdateSysColors, exposed for tests.
namespace zara {

// LOGPIXELSX / 96, with values strictly between 1.0 and 1.1 taken as 1.0.
double DpiScaleFromLogPixels(int nLogPixels);

// Per channel face + (highlight - face) / 2, truncating toward zero.
COLORREF LightBrushColor(COLORREF clrFace, COLORREF clrHilite);

// The LOGFONTs of the shared fonts built from the menu font (all but the
// four taken from DEFAULT_GUI_FONT).
struct FontPlan {
    LOGFONT lfRegular, lfSmall, lfLarge, lfLight, lfScaled, lfScaledBold, lfTooltip,
        lfUnderline, lfBold, lfMarlett, lfWingdings;
};
void BuildFontPlan(const LOGFONT& lfMenu, const LOGFONT& lfStatus, BYTE nCharSet,
                   BOOL bChineseLocale, int nMenuCheckHeight,
                   ZARA_FONTFAMILYEXISTS pfnFamilyExists, FontPlan& plan);

// EnumFontFamilies over all families for a face, case-insensitively.
BOOL FontFamilyExists(LPCTSTR lpszFace);

// Whether the object is of the class registered under that name, or derived
// from it; FALSE when no class of that name is linked in. Lets this layer
// test for classes of the subsystems built on it.
BOOL IsKindOfClassName(const CObject* pObject, LPCSTR lpszClassName);

}  // namespace zara
