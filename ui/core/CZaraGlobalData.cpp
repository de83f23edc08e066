/*
 * Keeps the look of the user interface in one object, g_globalData: system colours with the
 * brushes and pens made from them, a font set, text and screen metrics, and entry points of
 * UxTheme, user32 and dwmapi found at run time. The constructor works out the Windows version
 * first, because the colour, binding and metric steps branch on it. UpdateSysColors, UpdateFonts
 * and UpdateSysMetrics can run again after a system change and replace what they built before; the
 * first two then run hooks so that dependent code can follow. The wrappers at the end give a
 * fallback result when their entry point is null.
 */
#include "CZaraGlobalData.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalDataHooks.h"

#include <shlwapi.h>
#include <shobjidl.h>

#include <cstdlib>

// The font faces are defined before the object so that they are built
// first and destroyed last (one translation unit, declaration order).
const CString g_strFontTahoma(L"Tahoma");
const CString g_strFontSegoeUI(L"Segoe UI");
const CString g_strFontMSSansSerif(L"MS Sans Serif");
const CString g_strFontArial(L"Arial");
const CString g_strFontMarlett(L"Marlett");
const CString g_strFontSegoeUILight(L"Segoe UI Light");
const CString g_strFontWingdings(L"Wingdings");

// UpdateSysColors raises both flags at its end, which includes the call made while g_globalData is
// being constructed.
BOOL g_bSysColorsChanged = FALSE;
BOOL g_bRebuildSmartDocking = FALSE;

CZaraGlobalData g_globalData;

namespace global_data_impl {

int CALLBACK FontFaceEnumProc(const LOGFONT* plf, const TEXTMETRIC*, DWORD, LPARAM lParam)
{
    // The comparison ignores case, so "segoe ui" finds "Segoe UI". The face name travels through
    // lParam and must stay alive until the enumeration returns.
    LPCTSTR lpszFace = reinterpret_cast<LPCTSTR>(lParam);
    // Stop at the first match: EnumFontFamilies then answers 0.
    return ::lstrcmpi(plf->lfFaceName, lpszFace) == 0 ? 0 : 1;
}

// What MonitorWorkAreaEnumProc gets: the rectangle it widens and the
// monitor reader.
struct WorkAreaUnion {
    CRect* pRect;
    ZARA_GETMONITORINFO pfnGetMonitorInfo;
};

BOOL CALLBACK MonitorWorkAreaEnumProc(HMONITOR hMonitor, HDC, LPRECT, LPARAM lParam)
{
    // Grows the rectangle to the union of the work areas. Starting from 0,0,0,0, a monitor with
    // work area 0,0,1920,1040 and a second one with -1280,0,0,1024 give -1280,0,1920,1040.
    const WorkAreaUnion* pUnion = reinterpret_cast<const WorkAreaUnion*>(lParam);
    CRect* pRect = pUnion->pRect;
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (pUnion->pfnGetMonitorInfo(hMonitor, &mi)) {
        pRect->left = std::min(pRect->left, mi.rcWork.left);
        pRect->top = std::min(pRect->top, mi.rcWork.top);
        pRect->right = std::max(pRect->right, mi.rcWork.right);
        pRect->bottom = std::max(pRect->bottom, mi.rcWork.bottom);
    }
    // TRUE keeps the enumeration going, so a monitor that cannot be read is skipped and the others
    // still count.
    return TRUE;
}

// The sign of a LOGFONT height matters: negative asks for a character height, positive for a cell
// height. Sizes are therefore computed on magnitudes and get the sign of the menu font back here;
// SignedHeight(19, -11) is -19, and a zero in the second place counts as positive.
int SignedHeight(int nMagnitude, int nSignOf) { return nSignOf < 0 ? -nMagnitude : nMagnitude; }

void SetFace(LOGFONT& lf, LPCTSTR lpszFace)
{
    ::lstrcpyn(lf.lfFaceName, lpszFace, LF_FACESIZE);
}

void ResetFont(CFont& font)
{
    font.DeleteObject();
}

// A null module gives a null pointer, so the Bind methods need no branch of their own for a
// library that failed to load.
template <typename T>
T BindProc(HMODULE hModule, LPCSTR lpszName)
{
    return hModule ? reinterpret_cast<T>(::GetProcAddress(hModule, lpszName)) : nullptr;
}

// Loads a library afresh and lets go of the previous handle (the module
// stays loaded when both name the same library).
void ReloadLibrary(HMODULE& hModule, LPCTSTR lpszName)
{
    // The new reference is taken before the old one is dropped. In the other order the count could
    // reach zero and the module be unloaded in between. If loading fails, hModule becomes null and
    // the old reference is still released.
    HMODULE hOld = hModule;
    hModule = ::LoadLibrary(lpszName);
    if (hOld)
        ::FreeLibrary(hOld);
}

UINT OnSetRibbonImageScaleMessage()
{
    // Registered once, on the first call. Windows gives the same number to everyone who registers
    // the same string, so a receiver can obtain it by name.
    static const UINT s_nMsg = ::RegisterWindowMessage(L"ZARA_ONSETRIBBONIMAGESCALE");
    return s_nMsg;
}

}  // namespace global_data_impl

// ---------------------------------------------------------------------------
// Pure rules

double zara::DpiScaleFromLogPixels(int nLogPixels)
{
    // Scales just above 1 are snapped back to 1 so that a tiny deviation does not cause resizing:
    // 100 dpi gives 1.04 and becomes 1.0, while 106 dpi gives 1.104 and stays, as does 120 dpi
    // with 1.25. Values below 96 dpi are not rounded, so 72 gives 0.75.
    double dScale = nLogPixels / 96.0;
    if (dScale > 1.0 && dScale < 1.1)
        dScale = 1.0;
    return dScale;
}

COLORREF zara::LightBrushColor(COLORREF clrFace, COLORREF clrHilite)
{
    // Takes the midpoint of each channel in int arithmetic, since the difference may be negative.
    // Division truncates toward zero, so an odd difference rounds toward the face colour: 200 and
    // 255 give 227, 255 and 200 give 228.
    auto mid = [](int face, int hilite) { return face + (hilite - face) / 2; };
    return RGB(mid(GetRValue(clrFace), GetRValue(clrHilite)),
               mid(GetGValue(clrFace), GetGValue(clrHilite)),
               mid(GetBValue(clrFace), GetBValue(clrHilite)));
}

BOOL zara::FontFamilyExists(LPCTSTR lpszFace)
{
    HDC hdc = ::GetDC(nullptr);
    if (!hdc)
        return FALSE;
    // With a null family name the enumeration visits one font of each installed family. Its result
    // is the last value the callback returned, hence 0 means that the face was found.
    int nResult = ::EnumFontFamilies(hdc, nullptr, global_data_impl::FontFaceEnumProc,
                                     reinterpret_cast<LPARAM>(lpszFace));
    ::ReleaseDC(nullptr, hdc);
    return nResult == 0;
}

BOOL zara::IsKindOfClassName(const CObject* pObject, LPCSTR lpszClassName)
{
    if (!pObject)
        return FALSE;
    // The class is looked up by name among the registered runtime classes, so the caller needs no
    // declaration of it. A name that is not registered gives FALSE, not an error.
    CRuntimeClass* pClass = CRuntimeClass::FromName(lpszClassName);
    return pClass && pObject->IsKindOf(pClass);
}

void zara::BuildFontPlan(const LOGFONT& lfMenu, const LOGFONT& lfStatus, BYTE nCharSet,
                         BOOL bChineseLocale, int nMenuCheckHeight,
                         ZARA_FONTFAMILYEXISTS pfnFamilyExists, FontPlan& plan)
{
    using namespace global_data_impl;
    // A null predicate falls back to the real font enumeration; passing another one makes the plan
    // independent of the installed fonts.
    if (!pfnFamilyExists)
        pfnFamilyExists = zara::FontFamilyExists;

    LOGFONT lf = {};
    lf.lfCharSet = nCharSet;
    lf.lfWeight = lfMenu.lfWeight;
    lf.lfItalic = lfMenu.lfItalic;
    const int h = std::abs(lfMenu.lfHeight);
    // The base size is one less than the menu font's, but at least 11: a height of -16 gives 15,
    // while -12 and -9 both give 11. H then carries the menu font's sign, so -12 leads to H = -11.
    const int nMagnitude = h > 12 ? h - 1 : 11;
    const int H = SignedHeight(nMagnitude, lfMenu.lfHeight);
    lf.lfHeight = H;
    SetFace(lf, lfMenu.lfFaceName);

    // The menu face is replaced only outside Chinese locales and only for the character sets 0 to
    // 2 (ANSI, default, symbol). Another character set suggests a script which the substitute
    // faces may not cover, so the user's own menu face stays.
    if (!bChineseLocale && lfMenu.lfCharSet <= 2) {
        if (pfnFamilyExists(g_strFontSegoeUI)) {
            SetFace(lf, g_strFontSegoeUI);
            // The quality is set in the running LOGFONT and is not reset, so every font of the
            // plan inherits it when Segoe UI is chosen.
            lf.lfQuality = 5;  // ClearType
        } else if (pfnFamilyExists(g_strFontTahoma)) {
            SetFace(lf, g_strFontTahoma);
        } else {
            SetFace(lf, g_strFontMSSansSerif);
        }
    }
    // Remembers the face in use because the light font below may replace it in the running
    // LOGFONT.
    TCHAR szChosenFace[LF_FACESIZE];
    ::lstrcpyn(szChosenFace, lf.lfFaceName, LF_FACESIZE);

    // Each font changes the running LOGFONT further, in this order.
    plan.lfRegular = lf;

    // The sizes follow from the base magnitude in integer arithmetic. For a base of 11: small is
    // 12 * 2 / 3 = 8, large is 13 * 3 / 2 = 19, light is 13 * 3 = 39 and scaled is 55 / 4 = 13,
    // each with the sign of H.
    lf.lfHeight = SignedHeight((nMagnitude + 1) * 2 / 3, H);
    plan.lfSmall = lf;

    lf.lfHeight = SignedHeight((nMagnitude + 2) * 3 / 2, H);
    plan.lfLarge = lf;

    lf.lfHeight = SignedHeight((nMagnitude + 2) * 3, H);
    // Without Segoe UI Light the light font is merely the chosen face at the largest size.
    if (pfnFamilyExists(g_strFontSegoeUILight))
        SetFace(lf, g_strFontSegoeUILight);
    plan.lfLight = lf;

    // Puts the chosen face back; otherwise the scaled font and the text fonts after it would come
    // out in Segoe UI Light.
    SetFace(lf, szChosenFace);
    lf.lfHeight = SignedHeight(nMagnitude * 5 / 4, H);
    plan.lfScaled = lf;

    lf.lfWeight = FW_BOLD;
    plan.lfScaledBold = lf;

    // The tooltip returns to the base height and takes weight and slant from the status font. The
    // height must be set again here because the running value is still the scaled one.
    lf.lfHeight = H;
    lf.lfWeight = lfStatus.lfWeight;
    lf.lfItalic = lfStatus.lfItalic;
    plan.lfTooltip = lf;

    // Weight and slant go back to the menu font's, so the status font's style does not leak into
    // the underlined and bold fonts.
    lf.lfWeight = lfMenu.lfWeight;
    lf.lfItalic = lfMenu.lfItalic;
    lf.lfUnderline = TRUE;
    plan.lfUnderline = lf;

    lf.lfUnderline = FALSE;
    lf.lfWeight = FW_BOLD;
    plan.lfBold = lf;

    const BYTE nSavedCharSet = lf.lfCharSet;
    // Both symbol fonts need SYMBOL_CHARSET, or the font mapper may substitute a text font and
    // show letters for the glyphs. A weight of 0 leaves the choice to the mapper.
    lf.lfCharSet = SYMBOL_CHARSET;
    lf.lfWeight = 0;
    // A positive height is a cell height, so the glyph cell is one pixel lower than the menu check
    // mark: 19 gives 18.
    lf.lfHeight = nMenuCheckHeight - 1;
    SetFace(lf, g_strFontMarlett);
    plan.lfMarlett = lf;

    SetFace(lf, g_strFontWingdings);
    plan.lfWingdings = lf;
    lf.lfCharSet = nSavedCharSet;
}

// ---------------------------------------------------------------------------
// Construction

CZaraGlobalData::CZaraGlobalData()
    : m_hcurStretch(nullptr), m_hcurStretchVert(nullptr), m_hcurHand(nullptr),
      m_hcurSizeAll(nullptr), m_hcurMoveTab(nullptr), m_hcurNoMoveTab(nullptr),
      m_hcurSelectRow(nullptr), m_hcurDragCopy(nullptr), m_hiconUserTool(nullptr),
      m_hiconLink(nullptr), m_hiconColors(nullptr), m_hiconApplication(nullptr),
      m_hiconWarning(nullptr), m_hiconQuestion(nullptr), m_hiconError(nullptr),
      m_hiconInformation(nullptr), m_hinstUxTheme(nullptr), m_hinstUser32(nullptr),
      m_hinstDwmApi(nullptr), m_pfSetLayeredWindowAttributes(nullptr),
      m_pfUpdateLayeredWindow(nullptr), m_pfNotifyWinEvent(nullptr),
      m_pfDrawThemeParentBackground(nullptr), m_pfDrawThemeTextEx(nullptr),
      m_pfDrawThemeIcon(nullptr), m_pfBeginBufferedPaint(nullptr),
      m_pfBufferedPaintSetAlpha(nullptr), m_pfEndBufferedPaint(nullptr),
      m_pfDwmExtendFrameIntoClientArea(nullptr), m_pfDwmDefWindowProc(nullptr),
      m_pfDwmIsCompositionEnabled(nullptr), m_pfDwmGetWindowAttribute(nullptr),
      m_pfDwmSetWindowAttribute(nullptr), m_pfDwmSetIconicThumbnail(nullptr),
      m_pfDwmSetIconicLivePreviewBitmap(nullptr), m_pfDwmInvalidateIconicBitmaps(nullptr),
      m_pfDwmGetColorizationColor(nullptr), m_pfChangeWindowMessageFilter(nullptr),
      m_pfSetWindowTheme(nullptr), m_pfGetThemeBitmap(nullptr), m_pfGetComboBoxInfo(nullptr),
      m_pfPrintWindow(nullptr), m_pfnFontFamilyExists(zara::FontFamilyExists),
      m_sysMetricsSource{&::EnumDisplayMonitors, &::GetMonitorInfoW, &::SystemParametersInfoW}
{
    // Windows version. GetVersionEx is deprecated in the SDK but is what
    // the manifest's compatibility section answers to.
    OSVERSIONINFO osvi = {};
    // The size must be filled in before the call, since Windows uses it to recognise the record.
    // The record is zeroed first, so a failed call leaves version 0.0.
    osvi.dwOSVersionInfoSize = sizeof(osvi);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::GetVersionEx(&osvi);
#pragma GCC diagnostic pop
    const DWORD nMajor = osvi.dwMajorVersion;
    const DWORD nMinor = osvi.dwMinorVersion;
    const BOOL bNT = osvi.dwPlatformId == VER_PLATFORM_WIN32_NT;
    // The flags derive from platform, major and minor number. For example 5.0 sets Windows 2000
    // but not XP, 5.1 sets both, 6.1 adds Vista and 7, and 6.2 adds 8.
    m_bIsWinNT4 = bNT && nMajor < 5;
    m_bIsWin9x = osvi.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    m_bIsWin2000OrLater = bNT && nMajor > 4;
    m_bIsXPOrLater = (nMajor == 5 && nMinor != 0) || nMajor > 5;
    m_bIsVistaOrLater = nMajor > 5;
    m_bIsWin7OrLater = (nMajor == 6 && nMinor != 0) || nMajor > 6;
    m_bIsWin8OrLater = (nMajor == 6 && nMinor > 1) || nMajor > 6;
    m_bLayeredWindows = nMajor > 4 || (nMajor == 4 && nMinor != 0);
    if (m_bIsWinNT4)
        m_bLayeredWindows = FALSE;

    // Stays FALSE if ntdll or its RtlGetVersion cannot be reached or the query fails, so a Windows
    // 10 system is then treated as Windows 8.
    m_bIsWin10OrLater = FALSE;
    if (m_bIsWin8OrLater) {
        // GetVersionEx stops at 6.2 without a manifest entry; ntdll tells.
        typedef LONG(WINAPI * RTLGETVERSION)(OSVERSIONINFOW*);
        HMODULE hNtDll = ::LoadLibrary(L"ntdll.DLL");
        if (hNtDll) {
            RTLGETVERSION pfn =
                global_data_impl::BindProc<RTLGETVERSION>(hNtDll, "RtlGetVersion");
            if (pfn) {
                OSVERSIONINFOW vi = {};
                vi.dwOSVersionInfoSize = sizeof(vi);
                if (pfn(&vi) == 0)
                    m_bIsWin10OrLater = vi.dwMajorVersion >= 10;
            }
            ::FreeLibrary(hNtDll);
        }
    }

    m_bRemoteSession = m_bIsWin2000OrLater ? ::GetSystemMetrics(SM_REMOTESESSION) != 0 : FALSE;
    m_bDisableDwm = FALSE;
    m_bAutoHideTaskBarsChecked = FALSE;
    m_nAutoHideTaskBarEdges = 0;
    m_bScaling = TRUE;
    m_dblScale = 1.0;
    m_hbrSysBtnHilite = m_hbrSysBtnShadow = m_hbrSysWindow = nullptr;
    m_bIsBlackHighContrast = m_bIsWhiteHighContrast = FALSE;
    // Assumed until UpdateSysColors reads the real depth; it also remains in force when no screen
    // DC can be had.
    m_nBitsPerPixel = 32;

    // Has to follow the version flags, which decide the gradient and link colours.
    UpdateSysColors();

    BindThemeFunctions();
    // Depends on m_bLayeredWindows from above and loads the user32 handle that
    // EnableAccessibilitySupport uses further down.
    BindUserFunctions();
    BindDwmFunctions();

    m_bChineseLocale = FALSE;
    if (m_bIsVistaOrLater) {
        // The listed ids share the primary language 0x04, Chinese, and differ only in the region
        // part. The flag must be settled before UpdateFonts, because BuildFontPlan keeps the
        // menu's own face when it is set.
        switch (::GetSystemDefaultLCID()) {
        case 0x0404:
        case 0x0804:
        case 0x0C04:
        case 0x1004:
        case 0x1404:
            m_bChineseLocale = TRUE;
            break;
        default:
            break;
        }
    }

    m_bInSettingsChange = FALSE;
    m_nTextHeight = m_nVertTextHeight = m_nLargeTextHeight = m_nLargeTextWidth = 0;
    m_nTextMargin = m_nVertTextMargin = m_nTextWidth = m_nVertTextWidth = 0;
    m_bMenuAnimation = m_bMenuFadeEffect = FALSE;
    m_bShowKeyboardCues = m_bSysKeyboardCues = FALSE;
    UpdateFonts();
    UpdateSysMetrics();

    m_bIsRTL = FALSE;
    m_nAutoHideBarSpacing = 14;
    m_nAutoHideBarMargin = 4;
    m_nDockedSizePercent = 50;
    m_nMaxToolTipWidth = -1;
    // Their real value comes with the next UpdateSysColors (the visual
    // manager's constructor performs one).
    m_bIsBlackHighContrast = FALSE;
    m_bIsWhiteHighContrast = FALSE;
    m_bHiColorGlyphs = TRUE;
    m_bScaledInfoTipIcons = TRUE;
    m_bLookInLibraryDialogs = FALSE;
    m_bUseWindowFonts = FALSE;
    m_strDefaultFontFamily = L"Calibri";

    m_bLiteralAmpersands = FALSE;
    m_bEnableAccessibility = FALSE;
    m_pfNotifyWinEvent = nullptr;
    // Looks up NotifyWinEvent again right after the pointer has been cleared. On systems before
    // Windows 2000 the call returns at once, and both the pointer and the flag keep the values
    // just set.
    EnableAccessibilitySupport(TRUE);

    m_nComCtlVersion = (DWORD)-1;
    m_pTaskbarList = nullptr;
    m_bComInitialized = FALSE;
    m_bRibbonImageScaling = TRUE;
    m_bRibbonKeyTips = TRUE;
    m_bTrimRibbonText = TRUE;
    m_bFloatyTooltips = TRUE;
    m_bUseClassShadow = !m_bIsWin9x && !m_bIsWinNT4;
    m_clrAccentText = (COLORREF)-1;
    m_bAccentTextValid = FALSE;
    m_nVistaStyleMask = m_bIsVistaOrLater ? 0xFFFF : 0;
}

CZaraGlobalData::~CZaraGlobalData()
{
    CleanUp();
}

// May run more than once: module handles are set to null after release, so the destructor does not
// free them again after an explicit call. The entry points are cleared too, which makes the
// wrappers return their fallback instead of jumping into an unloaded module.
void CZaraGlobalData::CleanUp()
{
    using global_data_impl::ResetFont;
    m_brLight.DeleteObject();
    ResetFont(m_fontRegular);
    ResetFont(m_fontBold);
    ResetFont(m_fontUnderline);
    ResetFont(m_fontVert);
    ResetFont(m_fontVertCaption);
    ResetFont(m_fontTooltip);

    if (m_hinstUxTheme) {
        ::FreeLibrary(m_hinstUxTheme);
        m_hinstUxTheme = nullptr;
    }
    if (m_hinstUser32) {
        ::FreeLibrary(m_hinstUser32);
        m_hinstUser32 = nullptr;
    }
    if (m_hinstDwmApi) {
        ::FreeLibrary(m_hinstDwmApi);
        m_hinstDwmApi = nullptr;
    }
    // The entry points went with their modules.
    m_pfSetLayeredWindowAttributes = nullptr;
    m_pfUpdateLayeredWindow = nullptr;
    m_pfNotifyWinEvent = nullptr;
    m_pfChangeWindowMessageFilter = nullptr;
    m_pfGetComboBoxInfo = nullptr;
    m_pfPrintWindow = nullptr;
    m_pfDrawThemeParentBackground = nullptr;
    m_pfDrawThemeTextEx = nullptr;
    m_pfDrawThemeIcon = nullptr;
    m_pfBeginBufferedPaint = nullptr;
    m_pfBufferedPaintSetAlpha = nullptr;
    m_pfEndBufferedPaint = nullptr;
    m_pfSetWindowTheme = nullptr;
    m_pfGetThemeBitmap = nullptr;
    m_pfDwmExtendFrameIntoClientArea = nullptr;
    m_pfDwmDefWindowProc = nullptr;
    m_pfDwmIsCompositionEnabled = nullptr;
    m_pfDwmGetWindowAttribute = nullptr;
    m_pfDwmSetWindowAttribute = nullptr;
    m_pfDwmSetIconicThumbnail = nullptr;
    m_pfDwmSetIconicLivePreviewBitmap = nullptr;
    m_pfDwmInvalidateIconicBitmaps = nullptr;
    m_pfDwmGetColorizationColor = nullptr;

    // The taskbar list and the hooks come before CoUninitialize, because COM objects have to be
    // released while COM is still initialised on the thread.
    ReleaseTaskbarList();
    zara::RunGlobalDataCleanUpHooks();

    if (m_bComInitialized) {
        ::CoUninitialize();
        m_bComInitialized = FALSE;
    }
}

// ---------------------------------------------------------------------------
// Colours

void CZaraGlobalData::UpdateSysColors()
{
    // High contrast is recognised from the colours alone. Black needs a white light edge on a
    // black button face, white needs a black dark shadow on a white face, so at most one of the
    // two flags is set.
    m_bIsBlackHighContrast =
        ::GetSysColor(COLOR_3DLIGHT) == RGB(255, 255, 255) && ::GetSysColor(COLOR_BTNFACE) == 0;
    m_bIsWhiteHighContrast =
        ::GetSysColor(COLOR_3DDKSHADOW) == 0 && ::GetSysColor(COLOR_BTNFACE) == RGB(255, 255, 255);

    if (HDC hdc = ::GetWindowDC(nullptr)) {
        m_nBitsPerPixel = ::GetDeviceCaps(hdc, BITSPIXEL);
        ::ReleaseDC(nullptr, hdc);
    }

    // Bar colours start out equal to the button colours but live in separate fields, so one set
    // can change without the other.
    m_clrBtnFace = m_clrBarFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrBtnShadow = m_clrBarShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrBtnDkShadow = m_clrBarDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    m_clrBtnLight = m_clrBarLight = ::GetSysColor(COLOR_3DLIGHT);
    m_clrBtnHilite = m_clrBarHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrBtnText = m_clrBarText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrGrayedText = ::GetSysColor(COLOR_GRAYTEXT);
    m_clrWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
    m_clrHilite = ::GetSysColor(COLOR_HIGHLIGHT);
    m_clrTextHilite = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_clrWindow = m_clrBarWindow = ::GetSysColor(COLOR_WINDOW);
    m_clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_clrCaptionText = ::GetSysColor(COLOR_CAPTIONTEXT);
    m_clrMenuText = ::GetSysColor(COLOR_MENUTEXT);
    m_clrActiveCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
    m_clrInactiveCaption = ::GetSysColor(COLOR_INACTIVECAPTION);
    // With the second colour equal to the first, a gradient caption comes out as a plain fill on
    // these systems.
    if (m_bIsWinNT4 || m_bIsWin9x) {
        m_clrActiveCaptionGradient = m_clrActiveCaption;
        m_clrInactiveCaptionGradient = m_clrInactiveCaption;
    } else {
        m_clrActiveCaptionGradient = ::GetSysColor(COLOR_GRADIENTACTIVECAPTION);
        m_clrInactiveCaptionGradient = ::GetSysColor(COLOR_GRADIENTINACTIVECAPTION);
    }
    m_clrInactiveCaptionText = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    m_clrActiveBorder = ::GetSysColor(COLOR_ACTIVEBORDER);
    m_clrInactiveBorder = ::GetSysColor(COLOR_INACTIVEBORDER);

    // At 256 colours or fewer the system's own gray is used, because a computed shade might not
    // exist in the palette.
    m_clrLightGrayText = m_nBitsPerPixel <= 8
                             ? m_clrGrayedText
                             : CZaraDrawManager::LightenColor(m_clrWindowText, 0.45, FALSE);

    // On a black high-contrast scheme a blue link would be hard to read, so both link states take
    // the window text colour.
    if (m_bIsBlackHighContrast) {
        m_clrLinkText = m_clrWindowText;
        m_clrLinkHotText = m_clrWindowText;
    } else {
        m_clrLinkText = m_bIsWin2000OrLater ? ::GetSysColor(COLOR_HOTLIGHT) : RGB(0, 0, 255);
        m_clrLinkHotText = m_bIsWin2000OrLater ? RGB(0, 0, 255) : RGB(255, 0, 255);
    }

    // These brushes belong to the system and must not be deleted, unlike the CBrush members below,
    // which own their handles.
    m_hbrSysBtnHilite = ::GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    m_hbrSysBtnShadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
    m_hbrSysWindow = ::GetSysColorBrush(COLOR_WINDOW);

    // The old handle is deleted first because a CBrush holds just one; creating over it would lose
    // the former brush at each colour change. The pens follow the same rule.
    auto solid = [](CBrush& br, COLORREF clr) {
        br.DeleteObject();
        br.CreateSolidBrush(clr);
    };
    solid(m_brBtnFace, m_clrBtnFace);
    solid(m_brBarFace, m_clrBarFace);
    solid(m_brActiveCaption, m_clrActiveCaption);
    solid(m_brInactiveCaption, m_clrInactiveCaption);
    solid(m_brHilite, m_clrHilite);
    solid(m_brBtnDkShadow, m_clrBtnDkShadow);
    solid(m_brWindow, m_clrWindow);

    auto pen = [](CPen& p, COLORREF clr) {
        p.DeleteObject();
        p.CreatePen(PS_SOLID, 1, clr);
    };
    pen(m_penHilite, m_clrHilite);
    pen(m_penBarFace, m_clrBarFace);
    pen(m_penBarShadow, m_clrBarShadow);

    // Relies on the colour depth and the face and highlight colours read earlier in this method,
    // so it cannot move up.
    CreateLightBrush();

    // The hooks run after all colours, brushes and pens are replaced, so a hook that reads this
    // object sees the new set throughout.
    zara::RunSysColorsChangedHooks();
    g_bSysColorsChanged = TRUE;
    g_bRebuildSmartDocking = TRUE;
}

void CZaraGlobalData::CreateLightBrush()
{
    m_brLight.DeleteObject();
    // Above 8 bits per pixel the mixed colour can be shown directly. Otherwise a pattern of the
    // two colours imitates the mixture.
    if (m_nBitsPerPixel > 8) {
        m_brLight.CreateSolidBrush(zara::LightBrushColor(m_clrBtnFace, m_clrBtnHilite));
        return;
    }
    HDC hdc = ::GetDC(nullptr);
    HBITMAP hbmDither = CreateDitherBitmap(hdc);
    ::ReleaseDC(nullptr, hdc);
    if (hbmDither) {
        // The pattern brush keeps its own copy of the pixels, so the bitmap can be deleted right
        // away. If the bitmap could not be made, m_brLight stays empty.
        m_brLight.Attach(::CreatePatternBrush(hbmDither));
        ::DeleteObject(hbmDither);
    }
}

// Returns an 8 by 8 bitmap alternating between face and highlight colour, or null on failure. The
// caller owns it and has to delete it.
HBITMAP CZaraGlobalData::CreateDitherBitmap(HDC hDC)
{
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } bmi = {};
    bmi.header.biSize = sizeof(BITMAPINFOHEADER);
    bmi.header.biWidth = 8;
    bmi.header.biHeight = 8;
    bmi.header.biPlanes = 1;
    bmi.header.biBitCount = 1;
    bmi.header.biCompression = BI_RGB;

    const COLORREF clrFace = m_clrBtnFace;
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // RGBQUAD stores blue first while a COLORREF keeps red in its lowest byte, hence the explicit
    // reordering. A 0 bit picks colors[0], the face, and a 1 bit picks colors[1], the highlight.
    bmi.colors[0] = {GetBValue(clrFace), GetGValue(clrFace), GetRValue(clrFace), 0};
    bmi.colors[1] = {GetBValue(clrHilite), GetGValue(clrHilite), GetRValue(clrHilite), 0};

    // One-bit rows padded to 32 bits; alternate rows are shifted by one pixel.
    BYTE bits[8 * 4];
    for (int y = 0; y < 8; ++y) {
        BYTE* row = bits + y * 4;
        // Eight one-bit pixels fit in row[0]; the remaining three bytes are padding. 0x55 is
        // 01010101 and 0xAA is 10101010, so neighbouring rows are complementary and form a
        // checkerboard.
        const BYTE a = (y % 2 == 0) ? 0x55 : 0xAA;
        const BYTE b = (y % 2 == 0) ? 0xAA : 0x55;
        row[0] = a;
        row[1] = a;
        row[2] = b;
        row[3] = b;
    }
    return ::CreateDIBitmap(hDC, &bmi.header, CBM_INIT, bits,
                            reinterpret_cast<BITMAPINFO*>(&bmi), DIB_RGB_COLORS);
}

// Listed indices answer from the cache of the last UpdateSysColors, and the others ask Windows
// directly. After a system colour change the cached ones keep their old value until
// UpdateSysColors has run.
COLORREF CZaraGlobalData::GetColor(int nColor)
{
    switch (nColor) {
    case COLOR_ACTIVECAPTION: return m_clrActiveCaption;
    case COLOR_INACTIVECAPTION: return m_clrInactiveCaption;
    case COLOR_WINDOW: return m_clrWindow;
    case COLOR_WINDOWFRAME: return m_clrWindowFrame;
    case COLOR_MENUTEXT: return m_clrMenuText;
    case COLOR_WINDOWTEXT: return m_clrWindowText;
    case COLOR_CAPTIONTEXT: return m_clrCaptionText;
    case COLOR_ACTIVEBORDER: return m_clrActiveBorder;
    case COLOR_INACTIVEBORDER: return m_clrInactiveBorder;
    case COLOR_HIGHLIGHT: return m_clrHilite;
    case COLOR_HIGHLIGHTTEXT: return m_clrTextHilite;
    case COLOR_BTNFACE: return m_clrBtnFace;
    case COLOR_BTNSHADOW: return m_clrBtnShadow;
    case COLOR_GRAYTEXT: return m_clrGrayedText;
    case COLOR_BTNTEXT: return m_clrBtnText;
    case COLOR_INACTIVECAPTIONTEXT: return m_clrInactiveCaptionText;
    case COLOR_BTNHIGHLIGHT: return m_clrBtnHilite;
    case COLOR_3DDKSHADOW: return m_clrBtnDkShadow;
    case COLOR_3DLIGHT: return m_clrBtnLight;
    default: return ::GetSysColor(nColor);
    }
}

// ---------------------------------------------------------------------------
// Fonts and metrics

void CZaraGlobalData::UpdateFonts()
{
    HDC hdcScreen = ::GetDC(nullptr);
    // Without a screen DC 96 dpi is assumed, which gives a scale of 1.0.
    const int nLogPixels = hdcScreen ? ::GetDeviceCaps(hdcScreen, LOGPIXELSX) : 96;
    m_dblScale = zara::DpiScaleFromLogPixels(nLogPixels);

    // No message is sent when there is no application object or main window, as can happen while
    // global objects are being constructed.
    CWnd* pMainWnd = AfxGetApp() ? AfxGetMainWnd() : nullptr;
    // The window gets the address of m_dblScale. SendMessage returns only after the message was
    // handled, so the handler can adjust the scale in place and the pointer need not outlive the
    // call.
    if (pMainWnd && pMainWnd->GetSafeHwnd())
        pMainWnd->SendMessage(global_data_impl::OnSetRibbonImageScaleMessage(), 0,
                              reinterpret_cast<LPARAM>(&m_dblScale));

    CFont* fonts[] = {&m_fontRegular,   &m_fontLarge,      &m_fontLight,
                      &m_fontTooltip,   &m_fontBold,       &m_fontDefaultGuiBold,
                      &m_fontUnderline, &m_fontDefaultGuiUnderline, &m_fontVert,
                      &m_fontVertCaption, &m_fontSmall,    &m_fontScaled,
                      &m_fontScaledBold, &m_fontMarlett,   &m_fontWingdings};
    // Each CFont must be empty before CreateFontIndirect attaches a new handle to it, so the whole
    // set is deleted before any font is rebuilt.
    for (CFont* pFont : fonts)
        pFont->DeleteObject();

    NONCLIENTMETRICS ncmMenu;
    GetNonClientMetrics(&ncmMenu);
    NONCLIENTMETRICS ncmStatus;
    GetNonClientMetrics(&ncmStatus);

    // Reads the character set of the font selected in the screen DC, so it must come before the
    // release. Without a DC the value 0 stands for ANSI_CHARSET.
    const BYTE nCharSet = hdcScreen ? (BYTE)::GetTextCharsetInfo(hdcScreen, nullptr, 0) : 0;
    if (hdcScreen)
        ::ReleaseDC(nullptr, hdcScreen);

    zara::FontPlan plan;
    zara::BuildFontPlan(ncmMenu.lfMenuFont, ncmStatus.lfStatusFont, nCharSet, m_bChineseLocale,
                        ::GetSystemMetrics(SM_CYMENUCHECK), m_pfnFontFamilyExists, plan);
    m_fontRegular.CreateFontIndirect(&plan.lfRegular);
    m_fontSmall.CreateFontIndirect(&plan.lfSmall);
    m_fontLarge.CreateFontIndirect(&plan.lfLarge);
    m_fontLight.CreateFontIndirect(&plan.lfLight);
    m_fontScaled.CreateFontIndirect(&plan.lfScaled);
    m_fontScaledBold.CreateFontIndirect(&plan.lfScaledBold);
    m_fontTooltip.CreateFontIndirect(&plan.lfTooltip);
    m_fontUnderline.CreateFontIndirect(&plan.lfUnderline);
    m_fontBold.CreateFontIndirect(&plan.lfBold);
    m_fontMarlett.CreateFontIndirect(&plan.lfMarlett);
    m_fontWingdings.CreateFontIndirect(&plan.lfWingdings);

    HGDIOBJ hDefaultGui = ::GetStockObject(DEFAULT_GUI_FONT);
    LOGFONT lfGui = {};
    // For a font GetObject returns the number of bytes copied, so the comparison confirms a
    // complete LOGFONT. If it fails, the vertical fonts and the two default GUI variants stay
    // empty, which UpdateTextMetrics tolerates.
    if (hDefaultGui && ::GetObject(hDefaultGui, sizeof(LOGFONT), &lfGui) == sizeof(LOGFONT)) {
        LOGFONT lfVert = lfGui;
        lfVert.lfOrientation = 900;
        // Escapement counts tenths of a degree counter-clockwise: 2700 makes text run from top to
        // bottom, and 900, used for the caption font below, from bottom to top. In GDI's default
        // graphics mode the escapement also governs the orientation.
        lfVert.lfEscapement = 2700;
        lfVert.lfHeight = ncmMenu.lfMenuFont.lfHeight;
        lfVert.lfWeight = ncmMenu.lfMenuFont.lfWeight;
        lfVert.lfItalic = ncmMenu.lfMenuFont.lfItalic;
        global_data_impl::SetFace(lfVert, g_strFontArial);
        m_fontVert.CreateFontIndirect(&lfVert);
        lfVert.lfEscapement = 900;
        m_fontVertCaption.CreateFontIndirect(&lfVert);

        ::GetObject(hDefaultGui, sizeof(LOGFONT), &lfGui);
        lfGui.lfUnderline = TRUE;
        m_fontDefaultGuiUnderline.CreateFontIndirect(&lfGui);
        // Underline is switched off again because the same LOGFONT is reused for the bold variant.
        lfGui.lfUnderline = FALSE;
        lfGui.lfWeight = FW_BOLD;
        m_fontDefaultGuiBold.CreateFontIndirect(&lfGui);
    }

    // Measures the fonts just created, so it must follow them; the hooks come last and thus find
    // both fonts and metrics up to date.
    UpdateTextMetrics();
    zara::RunFontsChangedHooks();
}

void CZaraGlobalData::UpdateTextMetrics()
{
    // If no DC is available, the metrics of the previous run remain.
    HDC hdc = ::GetWindowDC(nullptr);
    if (!hdc)
        return;
    HGDIOBJ hOldFont = nullptr;
    // Selects a font and measures it. An empty font yields zeroed metrics, so only the margin
    // remains: its height becomes 0 + 2 = 2.
    auto read = [&](CFont& font, TEXTMETRIC& tm) {
        tm = TEXTMETRIC();
        if (!font.GetSafeHandle())
            return false;
        HGDIOBJ hPrev = ::SelectObject(hdc, font.GetSafeHandle());
        // Only the first replaced font is the one the DC came with; later selections return one of
        // our own fonts and must not overwrite it.
        if (!hOldFont)
            hOldFont = hPrev;
        return ::GetTextMetrics(hdc, &tm) != FALSE;
    };
    // The margin jumps at a text height of 15: a height of 14 gives 14 + 2 = 16, and 15 gives 15 +
    // 5 = 20.
    auto margin = [](const TEXTMETRIC& tm) { return tm.tmHeight < 15 ? 2 : 5; };

    TEXTMETRIC tm;
    read(m_fontRegular, tm);
    m_nTextMargin = margin(tm);
    m_nTextHeight = tm.tmHeight + m_nTextMargin;
    m_nTextWidth = tm.tmMaxCharWidth + m_nTextMargin;

    read(m_fontVert, tm);
    m_nVertTextMargin = margin(tm);
    m_nVertTextHeight = tm.tmHeight + m_nVertTextMargin;
    m_nVertTextWidth = tm.tmMaxCharWidth + m_nVertTextMargin;

    read(m_fontLarge, tm);
    // The large font uses the margin of the regular font, not one from its own height. The regular
    // font therefore has to be measured first.
    m_nLargeTextHeight = tm.tmHeight + m_nTextMargin;
    m_nLargeTextWidth = tm.tmMaxCharWidth + m_nTextMargin;

    // The original font goes back before the DC is released, because GDI does not delete a font
    // that is still selected into a DC.
    if (hOldFont)
        ::SelectObject(hdc, hOldFont);
    ::ReleaseDC(nullptr, hdc);
}

void CZaraGlobalData::UpdateSysMetrics()
{
    // Stays TRUE until the end of this method, so code that runs in between can tell that the
    // settings are being re-read.
    m_bInSettingsChange = TRUE;
    m_bAutoHideTaskBarsChecked = FALSE;

    m_sizeSmallIcon = CSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
    m_nSmallCaptionHeight = ::GetSystemMetrics(SM_CYSMCAPTION);

    // Monitor and parameter queries go through replaceable function pointers, so this method can
    // work on supplied values instead of the real desktop.
    const ZaraSysMetricsSource& source = m_sysMetricsSource;
    // The enumeration only ever widens the rectangle. Without this reset, an area that has since
    // been removed or shrunk would remain in the result.
    m_rectVirtualWorkArea.SetRectEmpty();
    global_data_impl::WorkAreaUnion workAreas = {&m_rectVirtualWorkArea, source.pfnGetMonitorInfo};
    // If the enumeration fails, the work area of the primary monitor replaces the union.
    if (!source.pfnEnumDisplayMonitors(nullptr, nullptr, global_data_impl::MonitorWorkAreaEnumProc,
                                       reinterpret_cast<LPARAM>(&workAreas)))
        source.pfnSystemParametersInfo(SPI_GETWORKAREA, 0, &m_rectVirtualWorkArea, 0);

    m_hiconApplication = ::LoadIcon(nullptr, IDI_APPLICATION);

    m_bMenuAnimation = FALSE;
    m_bMenuFadeEffect = FALSE;
    // In a remote session, or before Windows 2000, both menu effects stay off whatever the user's
    // setting is.
    if (m_bIsWin2000OrLater && !m_bRemoteSession) {
        source.pfnSystemParametersInfo(SPI_GETMENUANIMATION, 0, &m_bMenuAnimation, 0);
        // Fading is a variant of the menu animation, so it is asked for only when animation itself
        // is on.
        if (m_bMenuAnimation)
            source.pfnSystemParametersInfo(SPI_GETMENUFADE, 0, &m_bMenuFadeEffect, 0);
    }

    // Cues default to visible: if the query is not made or fails, keyboard underlines are shown
    // rather than hidden.
    m_bSysKeyboardCues = TRUE;
    if (!m_bIsWin9x) {
        BOOL bCues = TRUE;
        if (source.pfnSystemParametersInfo(SPI_GETKEYBOARDCUES, 0, &bCues, 0))
            m_bSysKeyboardCues = bCues;
    }
    // Puts the effective setting back to the system's, discarding any value it was given since the
    // last run.
    m_bShowKeyboardCues = m_bSysKeyboardCues;

    m_bInSettingsChange = FALSE;
}

// Windows checks cbSize and rejects a size it does not know, so the size must match the system.
// The record is zeroed first, which leaves iPaddedBorderWidth at 0 when the shorter form is used.
BOOL CZaraGlobalData::GetNonClientMetrics(NONCLIENTMETRICS* pInfo)
{
    if (!pInfo)
        return FALSE;
    ::ZeroMemory(pInfo, sizeof(NONCLIENTMETRICS));
    // Older common controls know the record without the padded border.
    pInfo->cbSize = GetComCtlVersion() < 0x00060001
                        ? (UINT)(sizeof(NONCLIENTMETRICS) - sizeof(pInfo->iPaddedBorderWidth))
                        : (UINT)sizeof(NONCLIENTMETRICS);
    return ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, pInfo->cbSize, pInfo, 0);
}

// Packs major and minor into one comparable number: 6.10 becomes 0x0006000A, and 6.0 becomes
// 0x00060000, just below the limit 0x00060001 used by the callers. The value -1 means not yet
// queried.
DWORD CZaraGlobalData::GetComCtlVersion()
{
    if (m_nComCtlVersion != (DWORD)-1)
        return m_nComCtlVersion;
    // Version 4.0 is stored before the query and remains when COMCTL32 is not loaded or has no
    // DllGetVersion. GetModuleHandle does not load the library, and the answer is kept for later
    // calls either way.
    m_nComCtlVersion = 0x00040000;
    HMODULE hComCtl = ::GetModuleHandle(L"COMCTL32");
    typedef HRESULT(CALLBACK * DLLGETVERSION)(DLLVERSIONINFO*);
    DLLGETVERSION pfn = global_data_impl::BindProc<DLLGETVERSION>(hComCtl, "DllGetVersion");
    if (pfn) {
        DLLVERSIONINFO dvi = {};
        dvi.cbSize = sizeof(dvi);
        if (SUCCEEDED(pfn(&dvi)))
            m_nComCtlVersion = (LOWORD(dvi.dwMajorVersion) << 16) | LOWORD(dvi.dwMinorVersion);
    }
    return m_nComCtlVersion;
}

UINT CZaraGlobalData::GetRebarBandInfoSize()
{
    // Older rebar controls reject a record with a size they do not know, so version 6.0 and below
    // get the shorter one.
    return GetComCtlVersion() < 0x00060001 ? (UINT)REBARBANDINFOW_V6_SIZE
                                           : (UINT)sizeof(REBARBANDINFOW);
}

// ---------------------------------------------------------------------------
// Binding

void CZaraGlobalData::BindThemeFunctions()
{
    using global_data_impl::BindProc;
    // Every pointer below is assigned again after the reload, so none can refer to a module that
    // was released.
    global_data_impl::ReloadLibrary(m_hinstUxTheme, L"UxTheme.dll");
    HMODULE h = m_hinstUxTheme;
    m_pfDrawThemeParentBackground =
        BindProc<ZARA_DRAWTHEMEPARENTBACKGROUND>(h, "DrawThemeParentBackground");
    m_pfDrawThemeTextEx = BindProc<ZARA_DRAWTHEMETEXTEX>(h, "DrawThemeTextEx");
    m_pfDrawThemeIcon = BindProc<ZARA_DRAWTHEMEICON>(h, "DrawThemeIcon");
    m_pfBeginBufferedPaint = BindProc<ZARA_BEGINBUFFEREDPAINT>(h, "BeginBufferedPaint");
    m_pfBufferedPaintSetAlpha = BindProc<ZARA_BUFFEREDPAINTSETALPHA>(h, "BufferedPaintSetAlpha");
    m_pfEndBufferedPaint = BindProc<ZARA_ENDBUFFEREDPAINT>(h, "EndBufferedPaint");
    m_pfSetWindowTheme = BindProc<ZARA_SETWINDOWTHEME>(h, "SetWindowTheme");
    m_pfGetThemeBitmap = BindProc<ZARA_GETTHEMEBITMAP>(h, "GetThemeBitmap");
}

void CZaraGlobalData::BindUserFunctions()
{
    using global_data_impl::BindProc;
    // Cleared first because the lookups below are conditional; without layered window support both
    // pointers must end up null so that their wrappers return FALSE.
    m_pfSetLayeredWindowAttributes = nullptr;
    m_pfUpdateLayeredWindow = nullptr;
    global_data_impl::ReloadLibrary(m_hinstUser32, L"USER32.DLL");
    HMODULE h = m_hinstUser32;
    m_pfChangeWindowMessageFilter =
        BindProc<ZARA_CHANGEWINDOWMESSAGEFILTER>(h, "ChangeWindowMessageFilter");
    if (m_bLayeredWindows) {
        m_pfSetLayeredWindowAttributes =
            BindProc<ZARA_SETLAYEREDWINDOWATTRIBUTES>(h, "SetLayeredWindowAttributes");
        m_pfUpdateLayeredWindow = BindProc<ZARA_UPDATELAYEREDWINDOW>(h, "UpdateLayeredWindow");
    }
    m_pfGetComboBoxInfo = BindProc<ZARA_GETCOMBOBOXINFO>(h, "GetComboBoxInfo");
    m_pfPrintWindow = BindProc<ZARA_PRINTWINDOW>(h, "PrintWindow");
}

void CZaraGlobalData::BindDwmFunctions()
{
    using global_data_impl::BindProc;
    // On systems without dwmapi.dll the load fails, every lookup yields null and composition is
    // reported as off.
    global_data_impl::ReloadLibrary(m_hinstDwmApi, L"dwmapi.dll");
    HMODULE h = m_hinstDwmApi;
    m_pfDwmExtendFrameIntoClientArea =
        BindProc<ZARA_DWMEXTENDFRAMEINTOCLIENTAREA>(h, "DwmExtendFrameIntoClientArea");
    m_pfDwmDefWindowProc = BindProc<ZARA_DWMDEFWINDOWPROC>(h, "DwmDefWindowProc");
    m_pfDwmIsCompositionEnabled =
        BindProc<ZARA_DWMISCOMPOSITIONENABLED>(h, "DwmIsCompositionEnabled");
    m_pfDwmSetIconicThumbnail = BindProc<ZARA_DWMSETICONICTHUMBNAIL>(h, "DwmSetIconicThumbnail");
    m_pfDwmGetWindowAttribute = BindProc<ZARA_DWMGETWINDOWATTRIBUTE>(h, "DwmGetWindowAttribute");
    m_pfDwmSetWindowAttribute = BindProc<ZARA_DWMSETWINDOWATTRIBUTE>(h, "DwmSetWindowAttribute");
    m_pfDwmSetIconicLivePreviewBitmap =
        BindProc<ZARA_DWMSETICONICLIVEPREVIEWBITMAP>(h, "DwmSetIconicLivePreviewBitmap");
    m_pfDwmInvalidateIconicBitmaps =
        BindProc<ZARA_DWMINVALIDATEICONICBITMAPS>(h, "DwmInvalidateIconicBitmaps");
    m_pfDwmGetColorizationColor =
        BindProc<ZARA_DWMGETCOLORIZATIONCOLOR>(h, "DwmGetColorizationColor");
}

// Turning support off clears the flag but keeps the bound pointer, so NotifyWinEvent still
// forwards calls from code that does not check the flag. Turning it on needs user32 to be loaded;
// otherwise the flag keeps its former value.
void CZaraGlobalData::EnableAccessibilitySupport(BOOL bEnable)
{
    if (!m_bIsWin2000OrLater)
        return;
    if (bEnable) {
        if (!m_hinstUser32) {
            m_pfNotifyWinEvent = nullptr;
            return;
        }
        m_pfNotifyWinEvent =
            global_data_impl::BindProc<ZARA_NOTIFYWINEVENT>(m_hinstUser32, "NotifyWinEvent");
    }
    m_bEnableAccessibility = bEnable;
}

// ---------------------------------------------------------------------------
// Wrappers

BOOL CZaraGlobalData::SetLayeredWindowAttributes(HWND hwnd, COLORREF crKey, BYTE bAlpha,
                                                 DWORD dwFlags)
{
    return m_pfSetLayeredWindowAttributes
               ? m_pfSetLayeredWindowAttributes(hwnd, crKey, bAlpha, dwFlags)
               : FALSE;
}

BOOL CZaraGlobalData::UpdateLayeredWindow(HWND hwnd, HDC hdcDst, POINT* pptDst, SIZE* psize,
                                          HDC hdcSrc, POINT* pptSrc, COLORREF crKey,
                                          BLENDFUNCTION* pblend, DWORD dwFlags)
{
    return m_pfUpdateLayeredWindow ? m_pfUpdateLayeredWindow(hwnd, hdcDst, pptDst, psize, hdcSrc,
                                                             pptSrc, crKey, pblend, dwFlags)
                                   : FALSE;
}

BOOL CZaraGlobalData::NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild)
{
    if (!m_pfNotifyWinEvent)
        return FALSE;
    // The system function returns nothing, so TRUE only says that the event was passed on.
    m_pfNotifyWinEvent(event, hwnd, idObject, idChild);
    return TRUE;
}

BOOL CZaraGlobalData::DwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMargins)
{
    // Only S_OK counts as success here and in the other Dwm wrappers; any other code, including
    // S_FALSE, becomes FALSE.
    return m_pfDwmExtendFrameIntoClientArea
               ? m_pfDwmExtendFrameIntoClientArea(hWnd, pMargins) == S_OK
               : FALSE;
}

LRESULT CZaraGlobalData::DwmDefWindowProc(HWND hWnd, UINT message, WPARAM wp, LPARAM lp)
{
    // -1 signals that the entry point is absent. Otherwise the result is whatever DWM wrote to
    // lResult, which stays 0 when it writes nothing.
    if (!m_pfDwmDefWindowProc)
        return -1;
    LRESULT lResult = 0;
    m_pfDwmDefWindowProc(hWnd, message, wp, lp, &lResult);
    return lResult;
}

BOOL CZaraGlobalData::IsDwmCompositionEnabled()
{
    // m_bDisableDwm makes composition look switched off to callers even where the system has it
    // on.
    if (!m_pfDwmIsCompositionEnabled || m_bDisableDwm)
        return FALSE;
    // Preset to FALSE, so a failed query reads as no composition.
    BOOL bEnabled = FALSE;
    m_pfDwmIsCompositionEnabled(&bEnabled);
    return bEnabled;
}

BOOL CZaraGlobalData::DwmSetWindowAttribute(HWND hwnd, DWORD dwAttribute, LPCVOID pvAttribute,
                                            DWORD cbAttribute)
{
    return m_pfDwmSetWindowAttribute
               ? m_pfDwmSetWindowAttribute(hwnd, dwAttribute, pvAttribute, cbAttribute) == S_OK
               : FALSE;
}

BOOL CZaraGlobalData::DwmSetIconicThumbnail(HWND hwnd, HBITMAP hbmp, DWORD dwSITFlags)
{
    return m_pfDwmSetIconicThumbnail ? m_pfDwmSetIconicThumbnail(hwnd, hbmp, dwSITFlags) == S_OK
                                     : FALSE;
}

BOOL CZaraGlobalData::DwmSetIconicLivePreviewBitmap(HWND hwnd, HBITMAP hbmp, POINT* pptClient,
                                                    DWORD dwSITFlags)
{
    return m_pfDwmSetIconicLivePreviewBitmap
               ? m_pfDwmSetIconicLivePreviewBitmap(hwnd, hbmp, pptClient, dwSITFlags) == S_OK
               : FALSE;
}

BOOL CZaraGlobalData::DwmInvalidateIconicBitmaps(HWND hwnd)
{
    return m_pfDwmInvalidateIconicBitmaps ? m_pfDwmInvalidateIconicBitmaps(hwnd) == S_OK : FALSE;
}

BOOL CZaraGlobalData::DwmGetColorizationColor(DWORD* pcrColorization, BOOL* pfOpaqueBlend)
{
    return m_pfDwmGetColorizationColor
               ? m_pfDwmGetColorizationColor(pcrColorization, pfOpaqueBlend) == S_OK
               : FALSE;
}

HBITMAP CZaraGlobalData::GetThemeBitmap(HTHEME hTheme, int iPartId, int iStateId, int iPropId,
                                        ULONG dwFlags)
{
    // A null theme handle is answered here without calling the system. Who owns the returned
    // bitmap depends on dwFlags: GBF_COPY gives the caller a copy to delete, while GBF_DIRECT
    // gives the theme's own bitmap, which must not be deleted.
    if (!m_pfGetThemeBitmap || !hTheme)
        return nullptr;
    HBITMAP hBitmap = nullptr;
    if (FAILED(m_pfGetThemeBitmap(hTheme, iPartId, iStateId, iPropId, dwFlags, &hBitmap)))
        return nullptr;
    return hBitmap;
}

BOOL CZaraGlobalData::ChangeWindowMessageFilter(UINT message, DWORD dwFlag)
{
    // The filter applies to the whole process, not to a single window, so a message let through
    // here is let through for all its windows.
    return m_pfChangeWindowMessageFilter ? m_pfChangeWindowMessageFilter(message, dwFlag) : FALSE;
}

BOOL CZaraGlobalData::GetComboBoxInfo(HWND hwndCombo, PCOMBOBOXINFO pcbi)
{
    // The caller has to set cbSize of the record first, or the system function fails.
    return m_pfGetComboBoxInfo ? m_pfGetComboBoxInfo(hwndCombo, pcbi) : FALSE;
}

BOOL CZaraGlobalData::PrintWindow(HWND hwnd, HDC hdcBlt, UINT nFlags)
{
    return m_pfPrintWindow ? m_pfPrintWindow(hwnd, hdcBlt, nFlags) : FALSE;
}

BOOL GlobalDwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMargins)
{
    return g_globalData.DwmExtendFrameIntoClientArea(hWnd, pMargins);
}

BOOL GlobalIsDwmCompositionEnabled()
{
    return g_globalData.IsDwmCompositionEnabled();
}
