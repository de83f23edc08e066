/*
 * Checks the process-wide g_globalData: the fonts, colours, metrics and version flags it derives
 * from the system, and its wrappers around optional system functions. The calculations are tested
 * with plain inputs where they are free functions, and through the Update methods where the result
 * lands in members. System answers are replaced through function pointers held by the object, so a
 * missing, failing or stale entry point can be played. Since later tests share the same object, a
 * test that changes it puts the old values back or runs the update again, and the order of those
 * steps matters. The clean-up test uses an instance of its own.
 */
#include <gtest/gtest.h>

#include "CZaraDrawManager.h"
#include "CZaraGestureManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalDataHooks.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// lstrcpyn cuts the face name to LF_FACESIZE characters, terminator included, so a long name
// cannot overrun lfFaceName.
LOGFONT MenuFont(int nHeight, BYTE nCharSet = DEFAULT_CHARSET, LPCTSTR lpszFace = L"Menu Face")
{
    LOGFONT lf = {};
    lf.lfHeight = nHeight;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = nCharSet;
    ::lstrcpyn(lf.lfFaceName, lpszFace, LF_FACESIZE);
    return lf;
}

// Global because the family test is a plain function pointer with no context argument. Plan fills
// it before each BuildFontPlan call.
std::set<CString> g_installedFaces;
// Compares without regard to case, so an installed "segoe ui" answers a question for "Segoe UI".
BOOL FakeFamilyExists(LPCTSTR lpszFace)
{
    for (const CString& s : g_installedFaces)
        if (s.CompareNoCase(lpszFace) == 0)
            return TRUE;
    return FALSE;
}

// Builds a plan from a menu font of the given height and a list of installed faces. The status-bar
// font is made light and italic, unlike the menu font, so a test can tell which of the two a
// derived font was taken from.
zara::FontPlan Plan(int nMenuHeight, std::set<CString> faces, BYTE nMenuCharSet = 0,
                    BOOL bChinese = FALSE)
{
    g_installedFaces = faces;
    LOGFONT lfStatus = MenuFont(-12);
    lfStatus.lfWeight = FW_LIGHT;
    lfStatus.lfItalic = TRUE;
    zara::FontPlan plan;
    zara::BuildFontPlan(MenuFont(nMenuHeight, nMenuCharSet), lfStatus, ANSI_CHARSET, bChinese, 15,
                        FakeFamilyExists, plan);
    return plan;
}

TEST(GlobalDataFonts, RegularHeightFollowsTheMenuFont)
{
    // The magnitude drops by one and the sign stays: -13 gives -12 and 16 gives 15. A menu height
    // of -8 gives -11 and not -7, so small heights are raised.
    const struct {
        int nMenu, nRegular;
    } cases[] = {{-12, -11}, {-13, -12}, {16, 15}, {-8, -11}, {12, 11}};
    for (const auto& c : cases)
        EXPECT_EQ(c.nRegular, Plan(c.nMenu, {}).lfRegular.lfHeight) << c.nMenu;
}

TEST(GlobalDataFonts, DerivedHeightsForMinusEleven)
{
    const zara::FontPlan plan = Plan(-12, {L"Segoe UI"});
    EXPECT_EQ(-11, plan.lfRegular.lfHeight);
    EXPECT_EQ(-8, plan.lfSmall.lfHeight);
    EXPECT_EQ(-19, plan.lfLarge.lfHeight);
    EXPECT_EQ(-39, plan.lfLight.lfHeight);
    EXPECT_EQ(-13, plan.lfScaled.lfHeight);
    EXPECT_EQ(-13, plan.lfScaledBold.lfHeight);
    EXPECT_EQ(FW_BOLD, plan.lfScaledBold.lfWeight);
    // The tooltip font mixes two sources: weight and slant come from the status-bar font, but the
    // height is the regular font's -11 and not the status bar's -12.
    EXPECT_EQ(-11, plan.lfTooltip.lfHeight);
    EXPECT_EQ(FW_LIGHT, plan.lfTooltip.lfWeight);  // from the status-bar font
    EXPECT_TRUE(plan.lfTooltip.lfItalic);
    EXPECT_TRUE(plan.lfUnderline.lfUnderline);
    EXPECT_EQ(FW_NORMAL, plan.lfUnderline.lfWeight);
    EXPECT_FALSE(plan.lfBold.lfUnderline);
    EXPECT_EQ(FW_BOLD, plan.lfBold.lfWeight);
    // The Marlett height is positive although the regular height is negative, so it does not take
    // its sign from there.
    EXPECT_EQ(14, plan.lfMarlett.lfHeight);
    EXPECT_EQ(SYMBOL_CHARSET, plan.lfMarlett.lfCharSet);
    EXPECT_STREQ(L"Marlett", plan.lfMarlett.lfFaceName);
    EXPECT_STREQ(L"Wingdings", plan.lfWingdings.lfFaceName);
}

TEST(GlobalDataFonts, FaceChoiceAndClearType)
{
    // The installed name is in lower case, yet the plan must carry its own spelling "Segoe UI".
    // That face also wins over Tahoma when both are present, and brings quality 5 to the symbol
    // fonts as well.
    zara::FontPlan plan = Plan(-12, {L"segoe ui", L"Tahoma", L"Segoe UI Light"});
    EXPECT_STREQ(L"Segoe UI", plan.lfRegular.lfFaceName);
    EXPECT_STREQ(L"Segoe UI Light", plan.lfLight.lfFaceName);
    EXPECT_STREQ(L"Segoe UI", plan.lfScaled.lfFaceName);
    for (const LOGFONT* p : {&plan.lfRegular, &plan.lfBold, &plan.lfMarlett, &plan.lfWingdings})
        EXPECT_EQ(5, p->lfQuality);

    // Without Segoe UI the choice falls to Tahoma, the light font uses that face too, and the
    // quality stays at 0. With neither installed, the last resort is MS Sans Serif.
    plan = Plan(-12, {L"Tahoma"});
    EXPECT_STREQ(L"Tahoma", plan.lfRegular.lfFaceName);
    EXPECT_STREQ(L"Tahoma", plan.lfLight.lfFaceName);
    EXPECT_EQ(0, plan.lfRegular.lfQuality);

    plan = Plan(-12, {});
    EXPECT_STREQ(L"MS Sans Serif", plan.lfRegular.lfFaceName);

    // A Chinese default locale or a non-western menu font keeps its face.
    EXPECT_STREQ(L"Menu Face", Plan(-12, {L"Segoe UI"}, 0, TRUE).lfRegular.lfFaceName);
    EXPECT_STREQ(L"Menu Face", Plan(-12, {L"Segoe UI"}, SHIFTJIS_CHARSET).lfRegular.lfFaceName);
}

TEST(GlobalDataFonts, UpdateFontsAsksTheReplaceableFamilyTest)
{
    // Static, so the lambda can count without a capture; a lambda with a capture would not convert
    // to the function pointer.
    static int s_nCalls = 0;
    const ZARA_FONTFAMILYEXISTS pfnSaved = g_globalData.m_pfnFontFamilyExists;
    g_globalData.m_pfnFontFamilyExists = [](LPCTSTR lpszFace) -> BOOL {
        ++s_nCalls;
        return ::lstrcmpi(lpszFace, L"Tahoma") == 0;
    };
    g_globalData.UpdateFonts();
    // The font is read before the real family test returns. The second UpdateFonts then rebuilds
    // the shared fonts from the real installed faces, so later tests do not draw with the forced
    // choice.
    LOGFONT lf = {};
    g_globalData.m_fontRegular.GetLogFont(&lf);
    g_globalData.m_pfnFontFamilyExists = pfnSaved;
    g_globalData.UpdateFonts();

    EXPECT_GT(s_nCalls, 0);
    NONCLIENTMETRICS ncm;
    g_globalData.GetNonClientMetrics(&ncm);
    // The face is replaced just for western menu fonts. With another character set the menu font
    // keeps its own face, so Tahoma cannot be expected there.
    if (ncm.lfMenuFont.lfCharSet <= 2) {
        EXPECT_STREQ(L"Tahoma", lf.lfFaceName);
    }
    for (CFont* pFont : {&g_globalData.m_fontRegular, &g_globalData.m_fontBold,
                         &g_globalData.m_fontMarlett, &g_globalData.m_fontVert})
        EXPECT_NE(nullptr, pFont->GetSafeHandle());
    EXPECT_GT(g_globalData.m_nTextHeight, g_globalData.m_nTextMargin);
    // The margin follows the regular font's height on the screen: 2 below 15 pixels, else 5.
    HDC hdc = ::GetWindowDC(nullptr);
    ASSERT_NE(nullptr, hdc);
    HGDIOBJ hOld = ::SelectObject(hdc, g_globalData.m_fontRegular.GetSafeHandle());
    TEXTMETRIC tm = {};
    // The result is kept and asserted after the DC is released: a failing ASSERT leaves the
    // function at once and would leak the DC and leave the font selected.
    const BOOL bRead = ::GetTextMetrics(hdc, &tm);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(nullptr, hdc);
    ASSERT_TRUE(bRead);
    // For example, a height of 14 gives a margin of 2 and a text height of 16, while 15 gives 5
    // and 20.
    EXPECT_EQ(tm.tmHeight < 15 ? 2 : 5, g_globalData.m_nTextMargin) << "height " << tm.tmHeight;
    EXPECT_EQ(tm.tmHeight + g_globalData.m_nTextMargin, g_globalData.m_nTextHeight);
}

TEST(GlobalDataScale, DpiScaleRule)
{
    EXPECT_DOUBLE_EQ(1.0, zara::DpiScaleFromLogPixels(96));
    // 100 / 96 is about 1.04 and is treated as no scaling, while 106 / 96, about 1.10, is kept as
    // it is. Small deviations from 96 therefore do not scale anything.
    EXPECT_DOUBLE_EQ(1.0, zara::DpiScaleFromLogPixels(100));
    EXPECT_DOUBLE_EQ(106 / 96.0, zara::DpiScaleFromLogPixels(106));
    EXPECT_DOUBLE_EQ(1.25, zara::DpiScaleFromLogPixels(120));
    EXPECT_DOUBLE_EQ(1.0, g_globalData.m_dblScale);  // the test prefix runs at 96 DPI
}

TEST(GlobalDataColors, LightBrushIsTheMidpointOfFaceAndHighlight)
{
    // Each channel is halved on its own and rounded down: (212 + 255) / 2 = 233.5 gives 233. In
    // the second line red falls from 200 to 0, so the midpoint must also work when the highlight
    // is darker than the face.
    EXPECT_EQ(RGB(233, 231, 227), zara::LightBrushColor(RGB(212, 208, 200), RGB(255, 255, 255)));
    EXPECT_EQ(RGB(100, 50, 1), zara::LightBrushColor(RGB(200, 0, 1), RGB(0, 100, 2)));

    LOGBRUSH lb = {};
    ASSERT_TRUE(g_globalData.m_brLight.GetLogBrush(&lb));
    EXPECT_EQ((UINT)BS_SOLID, lb.lbStyle);
    EXPECT_EQ(zara::LightBrushColor(g_globalData.m_clrBtnFace, g_globalData.m_clrBtnHilite), lb.lbColor);
}

TEST(GlobalDataColors, EightBitsPerPixelGiveACheckerboardLightBrush)
{
    const int nSaved = g_globalData.m_nBitsPerPixel;
    // The brush is built from the colour depth at the time of the call, so CreateLightBrush must
    // follow each change of m_nBitsPerPixel. The depth and the normal brush are restored before
    // the first ASSERT, which could leave the test early.
    g_globalData.m_nBitsPerPixel = 8;
    g_globalData.CreateLightBrush();
    // The canvas starts in a colour of its own, so a pixel the brush did not paint is likely to
    // fail the colour test below.
    DibCanvas canvas(8, 8, RGB(1, 2, 3));
    canvas.DC().FillRect(CRect(0, 0, 8, 8), &g_globalData.m_brLight);
    g_globalData.m_nBitsPerPixel = nSaved;
    g_globalData.CreateLightBrush();

    const COLORREF clrFace = g_globalData.m_clrBtnFace;
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const COLORREF clr = canvas.Pixel(x, y);
            ASSERT_TRUE(clr == clrFace || clr == clrHilite) << x << "," << y;
            // Each pixel has to differ from its left and its upper neighbour. Together the two
            // checks force a strict one-pixel checkerboard and rule out stripes.
            if (x > 0) {
                ASSERT_NE(clr, canvas.Pixel(x - 1, y)) << x << "," << y;
            }
            if (y > 0) {
                ASSERT_NE(clr, canvas.Pixel(x, y - 1)) << x << "," << y;
            }
        }
}

TEST(GlobalDataColors, RefreshKeepsBarColoursEqualToButtonColours)
{
    // The flag and one bar colour are set to wrong values first. Without that, the checks could
    // pass on what an earlier refresh had left behind.
    g_bSysColorsChanged = FALSE;
    g_globalData.m_clrBarFace = RGB(1, 2, 3);
    g_globalData.UpdateSysColors();
    EXPECT_TRUE(g_bSysColorsChanged);
    EXPECT_EQ(g_globalData.m_clrBtnFace, g_globalData.m_clrBarFace);
    EXPECT_EQ(g_globalData.m_clrBtnShadow, g_globalData.m_clrBarShadow);
    EXPECT_EQ(g_globalData.m_clrWindow, g_globalData.m_clrBarWindow);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), g_globalData.GetColor(COLOR_BTNFACE));
    EXPECT_EQ(::GetSysColor(COLOR_MENU), g_globalData.GetColor(COLOR_MENU));
    EXPECT_EQ(CZaraDrawManager::LightenColor(g_globalData.m_clrWindowText, 0.45, FALSE),
              g_globalData.m_clrLightGrayText);
    EXPECT_EQ(RGB(0, 0, 255), g_globalData.m_clrLinkHotText);
}

TEST(GlobalDataVersion, TestPrefixReportsWindowsSeven)
{
    // The version flags are cumulative: Windows 7 sets the ones for 2000 and Vista as well and
    // leaves those for 8 and 10 clear. Code that asks for "or later" relies on this.
    EXPECT_TRUE(g_globalData.m_bIsWin2000OrLater);
    EXPECT_TRUE(g_globalData.m_bIsVistaOrLater);
    EXPECT_TRUE(g_globalData.m_bIsWin7OrLater);
    EXPECT_FALSE(g_globalData.m_bIsWin8OrLater);
    EXPECT_FALSE(g_globalData.m_bIsWin10OrLater);
    EXPECT_FALSE(g_globalData.m_bIsWin9x);
    EXPECT_TRUE(g_globalData.m_bLayeredWindows);
    EXPECT_EQ(0xFFFF, g_globalData.m_nVistaStyleMask);
    EXPECT_EQ(32, g_globalData.m_nBitsPerPixel);
    EXPECT_GE(g_globalData.GetComCtlVersion(), 0x00040000u);
    // The shorter record below common controls 6.1, the whole one from 6.1 on.
    const DWORD version = g_globalData.GetComCtlVersion();
    EXPECT_EQ(version < 0x00060001 ? (UINT)REBARBANDINFOW_V6_SIZE : (UINT)sizeof(REBARBANDINFOW),
              g_globalData.GetRebarBandInfoSize())
        << std::hex << version;
}

// UpdateSysMetrics over made-up monitors and settings.
namespace sys_metrics_fake {

// One made-up monitor. With readable false it is still listed by EnumMonitors, but MonitorInfo
// fails for it.
struct Monitor {
    RECT work;
    bool readable;
};
std::vector<Monitor> g_monitors;
bool g_enumFails = false;
RECT g_primaryWork = {};
BOOL g_menuAnimation = FALSE, g_menuFade = FALSE, g_keyboardCues = FALSE;

// Handles are the index plus one, so the first monitor does not get a null handle. The rectangle
// passed on is empty, so a caller can learn the work area just through MonitorInfo.
BOOL WINAPI EnumMonitors(HDC, LPCRECT, MONITORENUMPROC proc, LPARAM lParam)
{
    if (g_enumFails)
        return FALSE;
    RECT whole = {};
    for (size_t i = 0; i < g_monitors.size(); ++i)
        if (!proc(reinterpret_cast<HMONITOR>(i + 1), nullptr, &whole, lParam))
            break;
    return TRUE;
}

BOOL WINAPI MonitorInfo(HMONITOR hMonitor, LPMONITORINFO pInfo)
{
    // Undoes the plus one. A null handle wraps round to the largest size_t and fails the range
    // test. A cbSize other than that of MONITORINFO is refused too, so the caller has to set it
    // first.
    const size_t i = reinterpret_cast<size_t>(hMonitor) - 1;
    if (i >= g_monitors.size() || !g_monitors[i].readable || pInfo->cbSize != sizeof(MONITORINFO))
        return FALSE;
    pInfo->rcWork = g_monitors[i].work;
    return TRUE;
}

// Answers the four settings named here. Any other action fails and leaves the caller's buffer as
// it was.
BOOL WINAPI Parameters(UINT action, UINT, PVOID pv, UINT)
{
    switch (action) {
    case SPI_GETWORKAREA:
        *static_cast<RECT*>(pv) = g_primaryWork;
        return TRUE;
    case SPI_GETMENUANIMATION:
        *static_cast<BOOL*>(pv) = g_menuAnimation;
        return TRUE;
    case SPI_GETMENUFADE:
        *static_cast<BOOL*>(pv) = g_menuFade;
        return TRUE;
    case SPI_GETKEYBOARDCUES:
        *static_cast<BOOL*>(pv) = g_keyboardCues;
        return TRUE;
    }
    return FALSE;
}

}  // namespace sys_metrics_fake

TEST(GlobalDataMetrics, UpdateSysMetricsTakesTheWorkAreasMenuAnimationAndKeyboardCues)
{
    namespace fake = sys_metrics_fake;
    // One desktop and its settings, with the results expected from them. The fade needs the
    // animation: with animation off and fade on, both are expected off. A remote session turns
    // both off whatever the system says.
    struct Case {
        const char* name;
        std::vector<fake::Monitor> monitors;
        bool enumFails;
        BOOL remote, animation, fade, cues;
        CRect workArea;
        BOOL expectAnimation, expectFade;
    } cases[] = {
        // The union holds (0,0); a monitor that cannot be read is left out.
        {"two monitors and an unreadable one",
         {{{0, 0, 1000, 700}, true}, {{-800, 100, 0, 600}, true}, {{0, 0, 5000, 5000}, false}},
         false, FALSE, TRUE, TRUE, TRUE, CRect(-800, 0, 1000, 700), TRUE, TRUE},
        {"a monitor away from the origin", {{{100, 50, 900, 650}, true}}, false, FALSE, TRUE, FALSE, FALSE,
         CRect(0, 0, 900, 650), TRUE, FALSE},
        {"no monitors listed: the primary work area", {}, true, FALSE, FALSE, TRUE, TRUE, CRect(10, 20, 300, 400),
         FALSE, FALSE},
        {"a remote session has no menu animation", {{{0, 0, 640, 480}, true}}, false, TRUE, TRUE, TRUE, FALSE,
         CRect(0, 0, 640, 480), FALSE, FALSE},
    };
    // Put back in reverse order: the system's source, then the system's
    // values read again, then what callers had set over them.
    ScopedValue<BOOL> shown(g_globalData.m_bShowKeyboardCues, g_globalData.m_bShowKeyboardCues);
    // Setting the member to its own value changes nothing now, but saves it for the end. It is
    // declared before the refresh, so it is put back after UpdateSysMetrics has overwritten it.
    ScopedValue<BOOL> checked(g_globalData.m_bAutoHideTaskBarsChecked, g_globalData.m_bAutoHideTaskBarsChecked);
    ScopedRestore<std::function<void()>> refresh([] { g_globalData.UpdateSysMetrics(); });
    // Declared after the refresh, so the real session flag is back before the system's values are
    // read again. Otherwise the last case's remote state would decide the menu animation.
    ScopedValue<BOOL> remote(g_globalData.m_bRemoteSession, FALSE);
    const ZaraSysMetricsSource fakeSource = {&fake::EnumMonitors, &fake::MonitorInfo, &fake::Parameters};
    ScopedValue<ZaraSysMetricsSource> source(g_globalData.m_sysMetricsSource, fakeSource);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::g_monitors = c.monitors;
        fake::g_enumFails = c.enumFails;
        // Differs from every listed monitor, so the result shows whether the fallback was taken.
        // It is expected just in the case where the enumeration fails.
        fake::g_primaryWork = {10, 20, 300, 400};
        fake::g_menuAnimation = c.animation;
        fake::g_menuFade = c.fade;
        fake::g_keyboardCues = c.cues;
        g_globalData.m_bRemoteSession = c.remote;
        // Set so that the FALSE expected below can come just from UpdateSysMetrics, which has to
        // drop the earlier task bar check.
        g_globalData.m_bAutoHideTaskBarsChecked = TRUE;
        g_globalData.UpdateSysMetrics();
        EXPECT_EQ(c.workArea, CRect(g_globalData.m_rectVirtualWorkArea));
        EXPECT_EQ(c.expectAnimation, g_globalData.m_bMenuAnimation);
        EXPECT_EQ(c.expectFade, g_globalData.m_bMenuFadeEffect);
        EXPECT_EQ(c.cues, g_globalData.m_bSysKeyboardCues);
        EXPECT_EQ(c.cues, g_globalData.m_bShowKeyboardCues);
        EXPECT_FALSE(g_globalData.m_bAutoHideTaskBarsChecked);
        EXPECT_FALSE(g_globalData.m_bInSettingsChange);
    }
}

// Saves the replaceable entry points and the DWM switch around each test. TearDown also runs after
// a failed assertion, so a null or fake pointer does not stay in the shared object.
class GlobalDataEntryPoints : public ::testing::Test {
protected:
    void SetUp() override { m_saved = SaveAll(); }
    void TearDown() override { RestoreAll(m_saved); }

    struct Saved {
        ZARA_DWMISCOMPOSITIONENABLED pfComposition;
        ZARA_DWMDEFWINDOWPROC pfDefProc;
        ZARA_DWMSETWINDOWATTRIBUTE pfSetAttr;
        ZARA_GETTHEMEBITMAP pfThemeBitmap;
        ZARA_PRINTWINDOW pfPrint;
        ZARA_SETLAYEREDWINDOWATTRIBUTES pfLayered;
        BOOL bDisableDwm;
    };
    static Saved SaveAll()
    {
        // The braces fill Saved in the order its members are declared, so a member added there
        // needs its value at the same place here and a line in RestoreAll.
        return {g_globalData.m_pfDwmIsCompositionEnabled, g_globalData.m_pfDwmDefWindowProc,
                g_globalData.m_pfDwmSetWindowAttribute, g_globalData.m_pfGetThemeBitmap,
                g_globalData.m_pfPrintWindow, g_globalData.m_pfSetLayeredWindowAttributes,
                g_globalData.m_bDisableDwm};
    }
    static void RestoreAll(const Saved& s)
    {
        g_globalData.m_pfDwmIsCompositionEnabled = s.pfComposition;
        g_globalData.m_pfDwmDefWindowProc = s.pfDefProc;
        g_globalData.m_pfDwmSetWindowAttribute = s.pfSetAttr;
        g_globalData.m_pfGetThemeBitmap = s.pfThemeBitmap;
        g_globalData.m_pfPrintWindow = s.pfPrint;
        g_globalData.m_pfSetLayeredWindowAttributes = s.pfLayered;
        g_globalData.m_bDisableDwm = s.bDisableDwm;
    }
    Saved m_saved;
};

TEST_F(GlobalDataEntryPoints, MissingEntryPointsAnswerTheirFixedValues)
{
    g_globalData.m_pfDwmIsCompositionEnabled = nullptr;
    g_globalData.m_pfDwmDefWindowProc = nullptr;
    g_globalData.m_pfDwmSetWindowAttribute = nullptr;
    g_globalData.m_pfGetThemeBitmap = nullptr;
    g_globalData.m_pfPrintWindow = nullptr;
    g_globalData.m_pfSetLayeredWindowAttributes = nullptr;
    EXPECT_FALSE(g_globalData.IsDwmCompositionEnabled());
    // The fixed answer here is -1 and not 0. The null windows in this test do no harm, since the
    // wrappers have no system function left to pass them to.
    EXPECT_EQ(-1, g_globalData.DwmDefWindowProc(nullptr, WM_NCHITTEST, 0, 0));
    DWORD dw = 0;
    EXPECT_FALSE(g_globalData.DwmSetWindowAttribute(nullptr, 2, &dw, sizeof(dw)));
    EXPECT_FALSE(g_globalData.SetNcRenderingPolicy(nullptr, TRUE));
    // The theme handle is not null, so the null result has to come from the missing entry point
    // and not from a missing theme.
    EXPECT_EQ(nullptr, g_globalData.GetThemeBitmap((HTHEME)1, 0, 0, 0, 0));
    EXPECT_FALSE(g_globalData.PrintWindow(nullptr, nullptr, 0));
    EXPECT_FALSE(g_globalData.SetLayeredWindowAttributes(nullptr, 0, 0, 0));
}

// Stand-ins of the system's entry points (WINAPI, so no lambdas on x86).
struct FakeDwm {
    static DWORD s_dwPolicy;
    static HRESULT WINAPI IsCompositionEnabled(BOOL* pb)
    {
        *pb = TRUE;
        return S_OK;
    }
    // Writes a result but returns FALSE. The wrapper is expected to answer 42 all the same, so it
    // passes on the result and not the return value.
    static BOOL WINAPI DefProc(HWND, UINT, WPARAM, LPARAM, LRESULT* plr)
    {
        *plr = 42;
        return FALSE;
    }
    // Accepts just the rendering policy with a DWORD-sized value, so a wrapper that passes another
    // attribute or size gets an error and its test fails.
    static HRESULT WINAPI SetWindowAttribute(HWND, DWORD dwAttr, LPCVOID pv, DWORD cb)
    {
        if (dwAttr != DWMWA_NCRENDERING_POLICY || cb != sizeof(DWORD))
            return E_INVALIDARG;
        s_dwPolicy = *static_cast<const DWORD*>(pv);
        return S_OK;
    }
    // Writes a bitmap handle and still reports failure. The wrapper must go by the HRESULT and
    // return null, not the handle left in the output.
    static HRESULT WINAPI GetThemeBitmap(HTHEME, int, int, int, ULONG, HBITMAP* ph)
    {
        *ph = (HBITMAP)7;
        return E_FAIL;
    }
};
DWORD FakeDwm::s_dwPolicy = 0;

TEST_F(GlobalDataEntryPoints, WrappersPassTheEntryPointsAnswersOn)
{
    DWORD& s_dwPolicy = FakeDwm::s_dwPolicy;
    g_globalData.m_pfDwmIsCompositionEnabled = FakeDwm::IsCompositionEnabled;
    g_globalData.m_pfDwmDefWindowProc = FakeDwm::DefProc;
    g_globalData.m_pfDwmSetWindowAttribute = FakeDwm::SetWindowAttribute;
    g_globalData.m_pfGetThemeBitmap = FakeDwm::GetThemeBitmap;
    EXPECT_TRUE(g_globalData.IsDwmCompositionEnabled());
    // The switch wins over the system: composition counts as off although the entry point still
    // says TRUE. The wrappers called below keep reaching their entry points while it is set.
    g_globalData.m_bDisableDwm = TRUE;
    EXPECT_FALSE(g_globalData.IsDwmCompositionEnabled());
    EXPECT_EQ(42, g_globalData.DwmDefWindowProc(nullptr, WM_NCHITTEST, 0, 0));
    EXPECT_TRUE(g_globalData.SetNcRenderingPolicy(nullptr, TRUE));
    // TRUE is passed on as policy 2 and FALSE as 1. The stored value starts at 0, so both calls
    // have to reach the entry point to satisfy the checks.
    EXPECT_EQ(2u, s_dwPolicy);
    EXPECT_TRUE(g_globalData.SetNcRenderingPolicy(nullptr, FALSE));
    EXPECT_EQ(1u, s_dwPolicy);
    EXPECT_EQ(nullptr, g_globalData.GetThemeBitmap((HTHEME)1, 0, 0, 0, 0));
    EXPECT_EQ(nullptr, g_globalData.GetThemeBitmap(nullptr, 0, 0, 0, 0));
}

TEST_F(GlobalDataEntryPoints, GlassTextFallsBackToDrawTextWithoutComposition)
{
    g_globalData.m_pfDwmIsCompositionEnabled = nullptr;
    DibCanvas canvas(60, 20, RGB(255, 255, 255));
    canvas.DC().SetTextColor(RGB(0, 0, 0));
    CFont* pOld = canvas.DC().SelectObject(&g_globalData.m_fontRegular);
    // FALSE tells the caller that the glass path was not taken, yet the text is on the canvas: the
    // fallback has drawn it, and the pixel count below proves that.
    EXPECT_FALSE(g_globalData.DrawTextOnGlass((HTHEME)1, &canvas.DC(), 0, 0, L"Wg",
                                              CRect(0, 0, 60, 20), DT_SINGLELINE));
    // The shared font is taken out of the DC before the canvas goes away, so it is not left
    // selected.
    canvas.DC().SelectObject(pOld);
    EXPECT_GT(canvas.CountNot(RGB(255, 255, 255), 0), 0);
}

TEST(GlobalDataAccent, RulesByWindowsVersionAndCache)
{
    const BOOL bSaved7 = g_globalData.m_bIsWin7OrLater;
    const BOOL bSaved10 = g_globalData.m_bIsWin10OrLater;
    int nGlow = -1;
    // Before Windows 7 the answer is white with no glow. From 7 on, the plain case gives -1, no
    // colour of its own, with a glow of 10. From 10 on it is the greyed text colour, and the glow
    // pointer may be null.
    g_globalData.m_bIsWin7OrLater = FALSE;
    EXPECT_EQ(RGB(255, 255, 255), g_globalData.GetAccentColor(TRUE, TRUE, &nGlow));
    EXPECT_EQ(0, nGlow);
    g_globalData.m_bIsWin7OrLater = TRUE;
    EXPECT_EQ((COLORREF)-1, g_globalData.GetAccentColor(FALSE, FALSE, &nGlow));
    EXPECT_EQ(10, nGlow);
    g_globalData.m_bIsWin10OrLater = TRUE;
    EXPECT_EQ(g_globalData.m_clrGrayedText, g_globalData.GetAccentColor(FALSE, FALSE, nullptr));

    // A made-up colour marked as valid comes back unchanged, so a valid cache is used without
    // asking the system again.
    g_globalData.m_clrAccentText = RGB(1, 2, 3);
    g_globalData.m_bAccentTextValid = TRUE;
    EXPECT_EQ(RGB(1, 2, 3), g_globalData.GetAccentColor(TRUE, FALSE, nullptr));
    // An unrelated section name or a null one leaves the cache alone. "immersivecolorset" clears
    // it, and the match holds in lower case. Clearing resets both the flag and the colour.
    g_globalData.OnSettingChange(L"Policy");
    g_globalData.OnSettingChange(nullptr);
    EXPECT_TRUE(g_globalData.m_bAccentTextValid);
    g_globalData.OnSettingChange(L"immersivecolorset");
    EXPECT_FALSE(g_globalData.m_bAccentTextValid);
    EXPECT_EQ((COLORREF)-1, g_globalData.m_clrAccentText);

    g_globalData.m_bIsWin7OrLater = bSaved7;
    g_globalData.m_bIsWin10OrLater = bSaved10;
    // The flags were changed while the cache was in use, so it is emptied once they are back. The
    // next caller then works the colour out for the real version.
    g_globalData.ResetAccentColorCache();
}

TEST(GlobalDataDesktop, WindowClassIsRegisteredOnce)
{
    // The second call must give back the first class name and not register another. The name
    // starts with the given prefix and a colon.
    const CString strFirst = g_globalData.RegisterWindowClass(L"ZaraTest");
    const CString strSecond = g_globalData.RegisterWindowClass(L"ZaraTest");
    EXPECT_EQ(strFirst, strSecond);
    EXPECT_EQ(0, strFirst.Find(L"ZaraTest:"));
    WNDCLASS wc = {};
    ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), strFirst, &wc));
    EXPECT_EQ((UINT)CS_DBLCLKS, wc.style);
    // Win32 takes a system colour as a class brush in the form of its index plus one, so that
    // index 0 is not mistaken for no brush.
    EXPECT_EQ((HBRUSH)(COLOR_BTNFACE + 1), wc.hbrBackground);
}

TEST(GlobalDataDesktop, StandardIconsAndTaskBarEdges)
{
    EXPECT_EQ(nullptr, g_globalData.GetStandardIcon(32512));
    EXPECT_NE(nullptr, g_globalData.GetHandCursor());
    EXPECT_EQ(g_globalData.GetHandCursor(), g_globalData.m_hcurHand);

    const BOOL bSaved = g_globalData.m_bIsWin9x;
    // 15 sets all four edge bits. On the Win9x path the detection has to clear them, so a stale
    // mask from an earlier call does not survive.
    g_globalData.m_nAutoHideTaskBarEdges = 15;
    g_globalData.m_bIsWin9x = TRUE;
    g_globalData.DetectAutoHideTaskBars();
    g_globalData.m_bIsWin9x = bSaved;
    EXPECT_EQ(0, g_globalData.m_nAutoHideTaskBarEdges);
}

TEST(GlobalDataDesktop, ParentBackgroundFallsBackToEraseBackground)
{
    static int s_nErase = 0;
    // Counts the erase requests and answers them with 1, without painting. The window is not
    // shown, so the count comes from the call under test and not from ordinary repainting.
    struct Parent : CWnd {
        LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
        {
            if (msg == WM_ERASEBKGND) {
                ++s_nErase;
                return 1;
            }
            return CWnd::WindowProc(msg, wp, lp);
        }
    } parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"p", WS_POPUP, 0, 0, 100, 100,
                                nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), L"c", WS_CHILD, CRect(10, 10, 50, 50), &parent, 1));
    const ZARA_DRAWTHEMEPARENTBACKGROUND pfSaved = g_globalData.m_pfDrawThemeParentBackground;
    // With no theme function available, the background has to be asked of the parent by
    // WM_ERASEBKGND.
    g_globalData.m_pfDrawThemeParentBackground = nullptr;
    DibCanvas canvas(40, 40);
    EXPECT_TRUE(g_globalData.DrawParentBackground(&child, &canvas.DC()));
    g_globalData.m_pfDrawThemeParentBackground = pfSaved;
    EXPECT_EQ(1, s_nErase);
    // The child sits at (10, 10) in its parent, so the parent paints with a different origin. The
    // DC has to come back with the origin it had, or the child's own drawing would be shifted.
    EXPECT_EQ(CPoint(0, 0), canvas.DC().GetWindowOrg());
    EXPECT_FALSE(g_globalData.DrawParentBackground(nullptr, &canvas.DC()));
    // The child goes first, since destroying the parent would take the child's window down with
    // it.
    child.DestroyWindow();
    parent.DestroyWindow();
}

TEST(GlobalDataHooks, RefreshesRunRegisteredHooks)
{
    // The hooks stay registered after this test, and later refreshes run them again. The counters
    // are static so that they still exist then.
    static int s_nFonts = 0, s_nColors = 0;
    zara::AddFontsChangedHook([] { ++s_nFonts; });
    zara::AddSysColorsChangedHook([] { ++s_nColors; });
    g_globalData.UpdateFonts();
    g_globalData.UpdateSysColors();
    // After one refresh of each kind both counts are 1, so a font refresh does not run the colour
    // hooks, nor the reverse.
    EXPECT_EQ(1, s_nFonts);
    EXPECT_EQ(1, s_nColors);
}

}  // namespace

namespace {

// The pointers are cleared as if they had been lost, and the resume has to find the same addresses
// again. That also restores the shared object, so no separate clean-up is needed.
TEST(GlobalDataBinding, PowerResumeBindsTheEntryPointsAgain)
{
    const ZARA_DWMISCOMPOSITIONENABLED pfDwm = g_globalData.m_pfDwmIsCompositionEnabled;
    const ZARA_BEGINBUFFEREDPAINT pfBegin = g_globalData.m_pfBeginBufferedPaint;
    const ZARA_NOTIFYWINEVENT pfNotify = g_globalData.m_pfNotifyWinEvent;
    g_globalData.m_pfDwmIsCompositionEnabled = nullptr;
    g_globalData.m_pfBeginBufferedPaint = nullptr;
    g_globalData.m_pfNotifyWinEvent = nullptr;
    EXPECT_TRUE(g_globalData.OnPowerResume());
    EXPECT_EQ(pfDwm, g_globalData.m_pfDwmIsCompositionEnabled);
    EXPECT_EQ(pfBegin, g_globalData.m_pfBeginBufferedPaint);
    EXPECT_EQ(pfNotify, g_globalData.m_pfNotifyWinEvent);
    // The equality above would also hold if both were null. This makes sure the function was
    // really bound.
    EXPECT_NE(nullptr, g_globalData.m_pfNotifyWinEvent);
    EXPECT_NE(nullptr, g_globalData.m_hiconApplication);
}

// After a resume the gesture manager's entry points, touch and panning
// feedback alike, are the ones the system gives now (none where it has none),
// not stale ones.
BOOL WINAPI StaleBeginPanning(HWND) { return TRUE; }
BOOL WINAPI StaleEndPanning(HWND, BOOL) { return TRUE; }
BOOL WINAPI StaleUpdatePanning(HWND, LONG, LONG, BOOL) { return TRUE; }
BOOL WINAPI StaleGetGestureInfo(HGESTUREINFO, PGESTUREINFO) { return TRUE; }
BOOL WINAPI StaleCloseGestureInfo(HGESTUREINFO) { return TRUE; }
BOOL WINAPI StaleSetGestureConfig(HWND, DWORD, UINT, PGESTURECONFIG, UINT) { return TRUE; }

TEST(GlobalDataBinding, PowerResumeBindsTheGestureEntryPointsAgain)
{
    CZaraGestureManager& gm = g_gestureManager;
    // Views each typed pointer as a void* slot, so one loop can save, overwrite and compare all
    // six.
    struct Entry {
        const char* name;
        void** slot;
        void* stale;
    } entries[] = {
        {"GetGestureInfo", reinterpret_cast<void**>(&gm.m_pfGetGestureInfo),
         reinterpret_cast<void*>(&StaleGetGestureInfo)},
        {"CloseGestureInfoHandle", reinterpret_cast<void**>(&gm.m_pfCloseGestureInfoHandle),
         reinterpret_cast<void*>(&StaleCloseGestureInfo)},
        {"SetGestureConfig", reinterpret_cast<void**>(&gm.m_pfSetGestureConfig),
         reinterpret_cast<void*>(&StaleSetGestureConfig)},
        {"BeginPanningFeedback", reinterpret_cast<void**>(&gm.m_pfBeginPanningFeedback),
         reinterpret_cast<void*>(&StaleBeginPanning)},
        {"EndPanningFeedback", reinterpret_cast<void**>(&gm.m_pfEndPanningFeedback),
         reinterpret_cast<void*>(&StaleEndPanning)},
        {"UpdatePanningFeedback", reinterpret_cast<void**>(&gm.m_pfUpdatePanningFeedback),
         reinterpret_cast<void*>(&StaleUpdatePanning)},
    };
    std::vector<void*> bound;
    for (const Entry& e : entries)
        bound.push_back(*e.slot);
    // Puts the pointers back even if a check fails. It holds references to bound and entries, so
    // it is declared after both and runs before they are destroyed.
    const ScopedRestore restore([&] {
        for (size_t i = 0; i < bound.size(); ++i)
            *entries[i].slot = bound[i];
    });
    for (const Entry& e : entries)
        *e.slot = e.stale;
    EXPECT_TRUE(g_globalData.OnPowerResume());
    // A function the system does not have was null before and must be null again, so the
    // comparison covers that case as well.
    for (size_t i = 0; i < bound.size(); ++i)
        EXPECT_EQ(bound[i], *entries[i].slot) << entries[i].name;
}

// Clean-up frees the optional modules; their entry points go with them, so
// a wrapper called later (from another static destructor, say) answers its
// fixed value (each wrapper tests its entry point) instead of calling into a
// freed module. An instance of its own
// keeps the shared global data bound for the other tests.
TEST(GlobalDataBinding, CleanUpForgetsTheEntryPointsOfTheModulesItFrees)
{
    auto pData = std::make_unique<CZaraGlobalData>();
    CZaraGlobalData& data = *pData;
    // Reads the members anew on each call. A list built before CleanUp would hold the old
    // addresses and say nothing about the state afterwards.
    auto entryPoints = [&data]() -> std::vector<std::pair<const char*, const void*>> {
        return {
            {"DrawThemeParentBackground", (const void*)data.m_pfDrawThemeParentBackground},
            {"DrawThemeTextEx", (const void*)data.m_pfDrawThemeTextEx},
            {"DrawThemeIcon", (const void*)data.m_pfDrawThemeIcon},
            {"BeginBufferedPaint", (const void*)data.m_pfBeginBufferedPaint},
            {"BufferedPaintSetAlpha", (const void*)data.m_pfBufferedPaintSetAlpha},
            {"EndBufferedPaint", (const void*)data.m_pfEndBufferedPaint},
            {"SetWindowTheme", (const void*)data.m_pfSetWindowTheme},
            {"GetThemeBitmap", (const void*)data.m_pfGetThemeBitmap},
            {"DwmExtendFrameIntoClientArea", (const void*)data.m_pfDwmExtendFrameIntoClientArea},
            {"DwmDefWindowProc", (const void*)data.m_pfDwmDefWindowProc},
            {"DwmIsCompositionEnabled", (const void*)data.m_pfDwmIsCompositionEnabled},
            {"DwmGetWindowAttribute", (const void*)data.m_pfDwmGetWindowAttribute},
            {"DwmSetWindowAttribute", (const void*)data.m_pfDwmSetWindowAttribute},
            {"DwmSetIconicThumbnail", (const void*)data.m_pfDwmSetIconicThumbnail},
            {"DwmSetIconicLivePreviewBitmap", (const void*)data.m_pfDwmSetIconicLivePreviewBitmap},
            {"DwmInvalidateIconicBitmaps", (const void*)data.m_pfDwmInvalidateIconicBitmaps},
            {"DwmGetColorizationColor", (const void*)data.m_pfDwmGetColorizationColor},
            {"ChangeWindowMessageFilter", (const void*)data.m_pfChangeWindowMessageFilter},
            {"GetComboBoxInfo", (const void*)data.m_pfGetComboBoxInfo},
            {"PrintWindow", (const void*)data.m_pfPrintWindow},
        };
    };
    // The system here has these modules: the check below can tell.
    ASSERT_NE(nullptr, data.m_hinstUxTheme);
    ASSERT_NE(nullptr, data.m_hinstDwmApi);
    ASSERT_NE(nullptr, (const void*)data.m_pfDrawThemeTextEx);
    ASSERT_NE(nullptr, (const void*)data.m_pfDwmIsCompositionEnabled);

    data.CleanUp();
    for (const auto& entry : entryPoints())
        EXPECT_EQ(nullptr, entry.second) << entry.first;
}

TEST(GlobalDataBinding, AccessibilitySwitchKeepsTheEntryPointWhenDisabling)
{
    // Disabling clears just the switch. The bound function stays, so enabling again can notify at
    // once, as the last check shows with the desktop window as a real target. The test ends with
    // support enabled.
    g_globalData.EnableAccessibilitySupport(FALSE);
    EXPECT_FALSE(g_globalData.m_bEnableAccessibility);
    EXPECT_NE(nullptr, g_globalData.m_pfNotifyWinEvent);
    g_globalData.EnableAccessibilitySupport(TRUE);
    EXPECT_TRUE(g_globalData.m_bEnableAccessibility);
    EXPECT_TRUE(g_globalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, ::GetDesktopWindow(), OBJID_CLIENT, 0));
}

}  // namespace
