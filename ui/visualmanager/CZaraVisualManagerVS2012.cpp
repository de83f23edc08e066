// The Visual Studio 2012 look: its class-wide settings, the bar colours of
// its three themes and the palette it computes from them and the accent.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalDataHooks.h"
#include "CZaraGlobalUtils.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "ZaraLookHelpers.h"
#include "ZaraVisualManagerResource.h"

// Turns the class-wide theme, accent and caption settings into the colours, brushes and pens the
// look paints with. A refresh goes through OnUpdateSystemColors: the VS2010 refresh comes first,
// then in colour mode BuildPalette derives the colours from the bar colours in g_globalData and
// the accent, and RebuildBrushes makes the GDI objects from them. UpdateBarColors supplies those
// bar colours from the theme table. The static setters store a setting and run the refresh if the
// look in use is of this class. The settings are static, so they outlast a look and the next one
// starts from them.
IMPLEMENT_DYNCREATE(CZaraVisualManagerVS2012, CZaraVisualManagerVS2010)

int CZaraVisualManagerVS2012::s_nTheme = CZaraVisualManagerVS2012::ThemeLight;
// 0 lies outside the table's 1 to 9 and is not -1, so GetAccentColorByKind answers kDefaultAccent
// for it.
int CZaraVisualManagerVS2012::s_nAccentKind = 0;
// Has to be a real colour from the start, because the constructor builds its palette before it
// looks up the accent for the kind.
COLORREF CZaraVisualManagerVS2012::s_clrAccent = CZaraVisualManagerVS2012::kDefaultAccent;
// (COLORREF)-1 is 0xFFFFFFFF. RGB() leaves the top byte 0, so this value cannot be mistaken for a
// colour, not even for black or white, and serves as "not set".
COLORREF CZaraVisualManagerVS2012::s_clrCaptionBackground = (COLORREF)-1;
COLORREF CZaraVisualManagerVS2012::s_clrActiveCaptionText = (COLORREF)-1;
COLORREF CZaraVisualManagerVS2012::s_clrInactiveCaptionText = (COLORREF)-1;
// With the custom kind the constructor leaves s_clrStatusBar as it is; at -1 it makes
// RebuildBrushes use the accent for the status bar.
int CZaraVisualManagerVS2012::s_nStatusBarColorKind = CZaraVisualManagerVS2012::kAccentCustom;
COLORREF CZaraVisualManagerVS2012::s_clrStatusBar = (COLORREF)-1;
BOOL CZaraVisualManagerVS2012::s_bMonochromeImages = FALSE;
BOOL CZaraVisualManagerVS2012::s_bThinSlider = FALSE;

namespace look_vs2012 {

// The six global bar colours of a theme.
struct BarColors {
    // The table rows are filled by position, so this member order and the rows of kBarColors must
    // change together.
    COLORREF clrFace, clrText, clrShadow, clrHilite, clrDkShadow, clrLight;
};

// The row number is the Theme value: light, dark, blue. In the dark row the shadow, RGB(120, 120,
// 120), is lighter than the face, RGB(45, 45, 48), so a rule that expects the shadow to be darker
// than the face needs a dark case of its own.
const BarColors kBarColors[3] = {
    {RGB(239, 239, 242), RGB(30, 30, 30), RGB(204, 206, 219), RGB(255, 255, 255), RGB(162, 164, 165),
     RGB(254, 254, 254)},
    {RGB(45, 45, 48), RGB(241, 241, 241), RGB(120, 120, 120), RGB(104, 104, 104), RGB(190, 190, 190),
     RGB(90, 90, 90)},
    {RGB(214, 219, 233), RGB(27, 41, 62), RGB(190, 195, 203), RGB(255, 255, 255), RGB(133, 145, 162),
     RGB(241, 243, 248)},
};

const BarColors& ThemeBarColors(int nTheme)
{
    // A number outside the table lands on the light row: 2 gives the blue row, while 7 and -1 give
    // row 0.
    return kBarColors[nTheme == 1 || nTheme == 2 ? nTheme : 0];
}

// The pattern of the two dither brushes: 4 x 4, rows padded to words.
void CreateDitherBrush(CBrush& br, CBitmap& bmp)
{
    // MFC attaches a new handle to an empty object, so the old brush has to go first. If the
    // bitmap could not be made, the brush stays empty instead of keeping its former pattern.
    br.DeleteObject();
    if (bmp.GetSafeHandle() != nullptr)
        br.CreatePatternBrush(&bmp);
}

BOOL IsCurrentLookVS2012(CZaraVisualManagerVS2012*& pLook)
{
    // DYNAMIC_DOWNCAST follows the runtime class chain, so a look derived from this one counts
    // too. For another look pLook comes back null, and callers may use it only after TRUE.
    pLook = DYNAMIC_DOWNCAST(CZaraVisualManagerVS2012, CZaraVisualManager::GetInstance());
    return pLook != nullptr;
}

// A change of the system's colours repaints the main window while this
// look follows the accent.
const bool s_bAccentQueryRegistered = [] {
    // The query is a static method, so it needs no object and can be registered while no look
    // exists. The constant gives the call a place to run during static initialisation.
    zara::SetAccentFollowQuery(&CZaraVisualManagerVS2012::IsFollowingSystemAccent);
    return true;
}();

}  // namespace look_vs2012

CZaraVisualManagerVS2012::CZaraVisualManagerVS2012(BOOL bIsTemporary) : CZaraVisualManagerVS2010(bIsTemporary)
{
    // Outside colour mode BuildPalette does not run, and without these assignments the colours
    // would hold random values. They stay at -1 until the first refresh in colour mode.
    m_clrAccentSoft = m_clrAccentMedium = m_clrAccentStrong = (COLORREF)-1;
    m_clrTextDisabled = m_clrGripperBack = m_clrRibbonCaptionText = m_clrTabsArea = m_clrTextPressed = (COLORREF)-1;
    m_clrRibbonEditBack = m_clrControlFace = m_clrDialogBack = m_clrPromptText = m_clrFocusedBorder = (COLORREF)-1;
    m_clrDlgButtonsArea = m_clrActiveCaptionTextDefault = m_clrInactiveCaptionTextDefault = (COLORREF)-1;
    m_clrInactiveFrameBorder = m_clrGridCaption = m_clrComboButtonFace = (COLORREF)-1;
    m_clrAutoHideButton = m_clrAutoHideButtonActive = (COLORREF)-1;
    m_clrCaptionButtonHot = m_clrCaptionButtonPressed = m_clrGlyphGray = m_clrAlternateBack = (COLORREF)-1;
    m_bRibbonHotBorder = TRUE;
    m_pFramePainted = nullptr;

    // Virtual calls made during a constructor stop at this class, so a derived look's BuildPalette
    // or IsDarkTheme is not reached from here. Such a look has to refresh again once its own part
    // is constructed.
    CZaraVisualManagerVS2012::OnUpdateSystemColors();
    m_bConnectMenuToParent = TRUE;
    m_bRibbonHotBorder = TRUE;
    m_bGradientTabs = FALSE;
    // A new accent takes effect with the next colour refresh.
    if (s_nAccentKind != kAccentCustom)
        s_clrAccent = GetAccentColorByKind(s_nAccentKind);
    // Uses the accent's numbering, so -1 would take the system's colour and 1 to 9 a table entry.
    if (s_nStatusBarColorKind != kAccentCustom)
        s_clrStatusBar = GetAccentColorByKind(s_nStatusBarColorKind);

    // DPI scaling of the tasks pane measures happens here, at construction; BuildPalette and
    // RebuildBrushes leave them alone.
    m_nTasksPaneVertMargin = DpiScaleValue(1);
    m_nTasksPaneHorzMargin = 0;
    m_nTasksGroupVertOffset = 0;
    m_nTasksGroupCaptionVertOffset = 0;
    m_nTasksIconHorzOffset = DpiScaleValue(20);
    m_nTasksIconVertOffset = DpiScaleValue(2);
    m_nTasksHorzOffset = DpiScaleValue(3);
    m_nTasksIconTextGap = DpiScaleValue(9);
    m_nTasksSpacing = 0;
}

// The strips belong to MenuGlyphSet, not to the look, so colours given by BuildPalette would
// outlast it. The loop names the same four states as BuildPalette; a state coloured there has to
// be added here too.
CZaraVisualManagerVS2012::~CZaraVisualManagerVS2012()
{
    // The next look finds the glyph strips as loaded.
    for (int nState : {MenuGlyphSet::StateWhite, MenuGlyphSet::StateBlack, MenuGlyphSet::StateGray,
                       MenuGlyphSet::StateBlack2})
        MenuGlyphSet::CreateColored(nState, (COLORREF)-1);
}

COLORREF CZaraVisualManagerVS2012::GetAccentColorByKind(int nKind)
{
    static const COLORREF kAccents[9] = {RGB(160, 80, 0),  RGB(51, 153, 51), RGB(137, 164, 48),
                                         RGB(216, 0, 115), RGB(247, 99, 12), RGB(230, 113, 184),
                                         RGB(162, 0, 255), RGB(229, 20, 0),  RGB(3, 131, 135)};
    // Kinds count from 1 and the table from 0: kind 2 takes entry 1, RGB(51, 153, 51).
    if (nKind >= 1 && nKind <= 9)
        return kAccents[nKind - 1];
    if (nKind == -1) {
        // A -1 from the registry read means that no colour was found. The code then falls through
        // to kDefaultAccent, as it does for the kinds 0, 10 and kAccentCustom.
        const COLORREF clr = g_globalData.ReadAccentColorFromRegistry();
        if (clr != (COLORREF)-1)
            return clr;
    }
    return kDefaultAccent;
}

BOOL CZaraVisualManagerVS2012::IsFollowingSystemAccent()
{
    // Looks at s_pInstance directly, because asking must not create a look. The null test has to
    // stay ahead of IsKindOf.
    return s_nAccentKind == -1 && s_pInstance != nullptr && s_pInstance->IsKindOf(RUNTIME_CLASS(CZaraVisualManagerVS2012));
}

void CZaraVisualManagerVS2012::SetAccentColor(COLORREF clr)
{
    // The custom kind protects the colour: with another kind the constructor of the next look
    // would replace it, and with -1 BuildPalette would as well. If another look is in use, the
    // colour is stored and waits.
    s_nAccentKind = kAccentCustom;
    s_clrAccent = clr;
    CZaraVisualManagerVS2012* pLook = nullptr;
    if (look_vs2012::IsCurrentLookVS2012(pLook))
        pLook->OnUpdateSystemColors();
}

void CZaraVisualManagerVS2012::SetCaptionColors(COLORREF clrBackground, COLORREF clrActiveText,
                                                COLORREF clrInactiveText, BOOL bRedraw)
{
    // Three unchanged colours end the call before the refresh, and bRedraw then has no effect.
    if (clrBackground == s_clrCaptionBackground && clrActiveText == s_clrActiveCaptionText &&
        clrInactiveText == s_clrInactiveCaptionText)
        return;
    s_clrCaptionBackground = clrBackground;
    s_clrActiveCaptionText = clrActiveText;
    s_clrInactiveCaptionText = clrInactiveText;
    CZaraVisualManagerVS2012* pLook = nullptr;
    if (!look_vs2012::IsCurrentLookVS2012(pLook))
        return;
    // Refresh before redrawing, or the windows would be repainted with the old caption brush.
    pLook->OnUpdateSystemColors();
    if (bRedraw)
        CZaraVisualManager::RedrawAll();
}

void CZaraVisualManagerVS2012::SetTheme(int nTheme)
{
    // Out-of-range themes become ThemeLight, for example 3 or -1. An unchanged theme is not
    // filtered out, so setting it again still rebuilds the palette.
    s_nTheme = nTheme >= ThemeLight && nTheme <= ThemeBlue ? nTheme : ThemeLight;
    CZaraVisualManagerVS2012* pLook = nullptr;
    if (look_vs2012::IsCurrentLookVS2012(pLook))
        pLook->OnUpdateSystemColors();
}

BOOL CZaraVisualManagerVS2012::IsDarkTheme()
{
    // BuildPalette and OnUpdateSystemColors ask this virtual method, but UpdateBarColors goes by
    // s_nTheme. A derived look that overrides it therefore changes the derived colours and not the
    // bar colours.
    return s_nTheme == ThemeDark;
}

BOOL CZaraVisualManagerVS2012::IsGridColumnChooserThemed() const
{
    return s_nTheme != ThemeLight;
}

COLORREF CZaraVisualManagerVS2012::GetProgressMarqueeColor(CZaraProgressCtrl* /*pProgress*/)
{
    // Read from the palette, so it is -1 while no refresh has run in colour mode.
    return m_clrAccentMedium;
}

BOOL CZaraVisualManagerVS2012::IsMonochromeImages()
{
    // The setting alone is not enough: a display with 8 bits per pixel fails the test and one with
    // 16 passes, and black high contrast turns the monochrome images off.
    return s_bMonochromeImages && g_globalData.m_nBitsPerPixel >= 9 && !g_globalData.m_bIsBlackHighContrast;
}

UINT CZaraVisualManagerVS2012::GetPropertySheetPrevButtonImage(BOOL bAlternate)
{
    return bAlternate ? IDB_ZARA_VS2012_PROPSHEET_BUTTONS_LARGE : IDB_ZARA_VS2012_PROPSHEET_BUTTONS;
}

UINT CZaraVisualManagerVS2012::GetPropertySheetNextButtonImage(BOOL bAlternate)
{
    return bAlternate ? IDB_ZARA_VS2012_PROPSHEET_ARROWS_LARGE : IDB_ZARA_VS2012_PROPSHEET_ARROWS;
}

COLORREF CZaraVisualManagerVS2012::GetAccentColor(BOOL bActive)
{
    if (bActive)
        return m_clrAccentStrong;
    // A caption background set by the application wins. Without one the inactive frame takes the
    // menu border's colour, which BuildPalette copies into m_clrInactiveFrameBorder.
    return s_clrCaptionBackground != (COLORREF)-1 ? s_clrCaptionBackground : m_clrInactiveFrameBorder;
}

CBrush* CZaraVisualManagerVS2012::GetDialogBrushFor(BOOL /*bActive*/, BOOL bDialog)
{
    // The activity flag plays no part here. The bar brush belongs to g_globalData and is remade by
    // UpdateBarColors, so a caller must not delete it.
    return bDialog ? GetDialogBackgroundBrush(m_pFramePainted) : &g_globalData.m_brBarFace;
}

void CZaraVisualManagerVS2012::OnFillBackground(CDC* pDC, CRect rect, BOOL /*bActive*/)
{
    // m_brDarkFace holds the status bar colour if one is set, otherwise the accent, so this fill
    // matches whichever RebuildBrushes chose.
    if (pDC != nullptr)
        pDC->FillRect(rect, &m_brDarkFace);
}

CSize CZaraVisualManagerVS2012::GetNcBorderSize(CWnd* pWnd)
{
    const BOOL bOwnFrame = zara::IsKindOfClassName(pWnd, "CZaraDialog") ||
                           zara::IsKindOfClassName(pWnd, "CZaraPropertySheet") ||
                           zara::IsKindOfClassName(pWnd, "CZaraMDIChildWnd");
    // With this class's own answers, FALSE and TRUE, the last two tests hold and the window's
    // class decides alone. The three classes named above keep the size computed from the window.
    if (!bOwnFrame && !IsDwmCaptionSupported() && IsOwnerDrawCaption())
        return CSize(3, 3);
    return g_globalUtils.CalcNcSize(pWnd);
}

void CZaraVisualManagerVS2012::UpdateBarColors()
{
    if (!IsColorMode()) {
        CZaraVisualManagerVS2010::UpdateBarColors();
        return;
    }
    const look_vs2012::BarColors& bar = look_vs2012::ThemeBarColors(s_nTheme);
    CZaraGlobalData& g = g_globalData;
    g.m_clrBarFace = bar.clrFace;
    g.m_clrBarText = bar.clrText;
    g.m_clrBarShadow = bar.clrShadow;
    g.m_clrBarHilite = bar.clrHilite;
    g.m_clrBarDkShadow = bar.clrDkShadow;
    g.m_clrBarLight = bar.clrLight;
    // The brush does not follow its colour by itself. Left as it was, it would go on filling with
    // the former theme's face.
    zara::look::ResetSolidBrush(g.m_brBarFace, g.m_clrBarFace);
}

// Later lines read fields set by earlier ones, such as m_clrHighlight, m_clrToolbarLight and
// m_clrMenuBorder, so the order matters. m_clrCaptionLight and m_clrCaptionDark are read but not
// set here and must already hold their inherited values.
void CZaraVisualManagerVS2012::BuildPalette()
{
    // Default arguments do not come through a function pointer, which is why the calls below spell
    // out the last FALSE.
    auto ColorWithLightness = &CZaraDrawManager::ColorWithLightness;
    auto DarkenColor = &CZaraDrawManager::DarkenColor;
    auto IsDarkColor = &CZaraDrawManager::IsDarkColor;
    auto LightenColor = &CZaraDrawManager::LightenColor;

    const CZaraGlobalData& g = g_globalData;
    const COLORREF clrFace = g.m_clrBarFace, clrShadow = g.m_clrBarShadow, clrHilite = g.m_clrBarHilite;
    const COLORREF clrDkShadow = g.m_clrBarDkShadow, clrLight = g.m_clrBarLight, clrText = g.m_clrBarText;
    const BOOL bDark = IsDarkTheme();
    const BOOL bBlue = IsBlue();

    // Following the system means reading its colour again at each refresh. If the read fails, the
    // accent keeps its last value.
    if (s_nAccentKind == -1) {
        const COLORREF clr = g_globalData.ReadAccentColorFromRegistry();
        if (clr != (COLORREF)-1)
            s_clrAccent = clr;
    }
    const COLORREF A = s_clrAccent;

    // The percentages run 140, 115, 75 on a light ground and 75, 85, 140 on the dark one. Code
    // that picks soft, medium or strong therefore needs no theme test.
    m_clrAccentSoft = ScaleColorPercent(A, bDark ? 75 : 140);
    m_clrAccentMedium = ScaleColorPercent(A, bDark ? 85 : 115);
    m_clrAccentStrong = ScaleColorPercent(A, bDark ? 140 : 75);
    // The qualified name writes the member of that base class even if a class nearer to this one
    // declares the same name.
    CZaraVisualManager2003::m_clrGripper = bDark ? RGB(90, 91, 93) : RGB(70, 70, 74);
    m_clrTextDisabled = bDark ? clrShadow : clrDkShadow;
    m_clrPromptText = bDark ? DarkenColor(clrText, 0.35, FALSE) : LightenColor(g.m_clrWindowText, 0.45, FALSE);
    m_clrSeparatorLight = bDark ? clrFace : clrShadow;
    m_clrBarBackground = clrLight;
    m_clrGripperBack = clrFace;
    m_clrAutoHideButtonActive = m_clrAccentStrong;

    if (bBlue) {
        // The blue theme takes its highlights from fixed yellows, so the accent does not affect
        // hot, pressed or checked buttons there.
        m_clrHighlight = RGB(255, 240, 208);
        m_clrHighlightDn = RGB(255, 232, 166);
        m_clrHighlightChecked = RGB(255, 232, 166);
        m_clrPressedTop = m_clrHighlight;
        m_clrHotTop = m_clrHotBottom = m_clrHighlight;
        m_clrCheckedTop = m_clrCheckedBottom = m_clrHighlightDn;
        m_clrMenuBackground = RGB(208, 215, 236);
        m_clrLightFace = m_clrLightFace2 = RGB(233, 236, 238);
        m_clrPressedButtonBorder = RGB(229, 195, 101);
        m_clrMenuItemBorder = RGB(229, 195, 101);
        m_clrHighlightMiddle = m_clrHighlightTop = m_clrHighlightBottom = m_clrHighlight;
        m_clrEditBorder = clrDkShadow;
        m_clrMenuBorder = RGB(155, 167, 183);
        m_clrControlFace = RGB(255, 255, 255);
        m_clrDialogBack = LightenColor(clrFace, 0.06, FALSE);
        m_clrAutoHideButton = m_clrCaptionLight;
        m_clrCaptionBarTop = m_clrCaptionLight;
        m_clrCaptionBarBottom = m_clrCaptionDark;
    } else {
        m_clrHighlight = bDark ? DarkenColor(clrLight, 0.1, FALSE) : clrLight;
        m_clrHighlightDn = A;
        m_clrHighlightChecked = clrFace;
        m_clrPressedTop = bDark ? RGB(51, 51, 52) : RGB(248, 249, 250);
        m_clrHotTop = m_clrHotBottom = clrHilite;
        m_clrCheckedTop = m_clrCheckedBottom = A;
        m_clrMenuBackground = bDark ? RGB(27, 27, 27) : RGB(231, 232, 236);
        m_clrLightFace = m_clrLightFace2 = clrLight;
        m_clrPressedButtonBorder = A;
        // Border and fill share one colour, so a highlighted menu item shows no outline in the
        // light and dark themes.
        m_clrMenuItemBorder = m_clrHighlight;
        m_clrHighlightBottom = A;
        m_clrEditBorder = bDark ? LightenColor(clrFace, 0.5, FALSE) : DarkenColor(clrFace, 0.09, FALSE);
        m_clrMenuBorder = bDark ? LightenColor(clrFace, 0.2, FALSE) : clrShadow;
        m_clrControlFace = bDark ? DarkenColor(clrFace, 0.1, FALSE) : LightenColor(clrFace, 0.028, FALSE);
        m_clrDialogBack = bDark ? LightenColor(clrFace, 0.2, FALSE) : clrFace;
        m_clrAutoHideButton = bDark ? clrLight : clrShadow;
        m_clrCaptionBarTop = m_clrCaptionBarBottom = m_clrHighlight;
    }

    m_clrToolbarLight = m_clrToolbarDark = clrFace;
    m_clrToolbarDisabled = clrHilite;
    m_clrSeparator = clrShadow;
    m_clrEditArea = bDark ? LightenColor(clrFace, 0.15, FALSE) : clrLight;
    m_clrEditAreaDisabled = clrFace;

    if (bDark) {
        m_clrSelectedBack = m_clrAccentSoft;
        m_clrSelectedText = RGB(218, 218, 218);
        m_clrSelectedBackInactive = clrLight;
        m_clrSelectedTextInactive = clrText;
    } else {
        // Raising the accent's lightness to 0.87 gives a pale selection, and 0.95 a paler one
        // without focus. The text then follows the result: clrHilite, white in both themes that
        // get here, on a dark fill and clrText otherwise.
        m_clrSelectedBack = ColorWithLightness(A, 0.87);
        m_clrSelectedText = IsDarkColor(m_clrSelectedBack) ? clrHilite : clrText;
        m_clrSelectedBackInactive = ColorWithLightness(A, 0.95);
        m_clrSelectedTextInactive = IsDarkColor(m_clrSelectedBackInactive) ? clrHilite : clrText;
    }
    m_clrFocusedSelectionText = m_clrSelectedText;
    m_clrUnfocusedSelectionText = m_clrSelectedTextInactive;

    m_clrReportGroupText = m_clrCaptionDark;
    m_clrDockGradientStart = m_clrDockGradientEnd = clrFace;
    m_clrPlannerSelection = clrShadow;
    m_clrPlannerTodayCaption = clrFace;  // the planner's work colour
    m_clrTodayFill = A;
    m_clrTodayBorder = m_clrAccentStrong;
    m_clrRibbonCaptionText = clrText;
    m_clrTabsArea = clrFace;

    MenuGlyphSet::CreateColored(MenuGlyphSet::StateBlack, RGB(113, 113, 113));
    m_clrGlyphGray = bDark ? RGB(153, 153, 153) : RGB(113, 113, 113);
    MenuGlyphSet::CreateColored(MenuGlyphSet::StateGray, m_clrGlyphGray);
    MenuGlyphSet::CreateColored(MenuGlyphSet::StateBlack2, A);
    MenuGlyphSet::CreateColored(MenuGlyphSet::StateWhite, RGB(255, 255, 255));

    m_clrTextPressed = clrText;
    // One channel at 128 or below is enough to switch to clrHilite. In the light theme the default
    // accent RGB(0, 122, 204) has red 0, so the text turns white; the blue theme's RGB(255, 232,
    // 166) stays above 128 throughout and keeps clrText.
    if (!bDark && (GetRValue(m_clrHighlightDn) <= 128 || GetGValue(m_clrHighlightDn) <= 128 ||
                   GetBValue(m_clrHighlightDn) <= 128))
        m_clrTextPressed = clrHilite;

    m_clrRibbonEditBack = clrFace;
    m_clrActiveCaptionTextDefault = clrText;
    m_clrInactiveCaptionTextDefault = clrDkShadow;
    m_clrInactiveFrameBorder = m_clrMenuBorder;
    m_clrDlgButtonsArea = bDark ? clrLight : DarkenColor(clrFace, bBlue ? 0.1 : 0.05, FALSE);
    m_clrFocusedBorder = A;
    // Reads m_clrDlgButtonsArea, so it has to follow that assignment.
    m_clrGridCaption = bBlue ? m_clrDlgButtonsArea : m_clrToolbarLight;

    m_clrAlternateBack = clrLight;
    m_clrComboButtonFace = clrFace;
    m_clrCaptionButtonPressed = m_clrHighlightDn;
    m_clrCaptionButtonHot = bBlue ? ColorWithLightness(m_clrHighlight, 0.97) : m_clrHighlight;
}

void CZaraVisualManagerVS2012::OnUpdateSystemColors()
{
    // The inherited refresh goes first, because BuildPalette overwrites some of its colours and
    // reads others.
    CZaraVisualManagerVS2010::OnUpdateSystemColors();
    if (!IsColorMode()) {
        // The look has no dialog colour of its own outside colour mode, and a brush left from an
        // earlier refresh would still show it.
        m_brDialogBackground.DeleteObject();
        return;
    }
    // Colours before brushes: RebuildBrushes reads the fields that BuildPalette sets.
    BuildPalette();
    m_dblImageScale = IsDarkTheme() ? 1.1 : 0.8;
    RebuildBrushes();
}

void CZaraVisualManagerVS2012::RebuildBrushes()
{
    using zara::look::ResetSolidBrush;
    using zara::look::ResetSolidPen;
    const COLORREF A = s_clrAccent;

    m_brCaptionBackground.DeleteObject();
    // Without a caption background the brush stays empty, so its handle tells whether a colour was
    // set.
    if (s_clrCaptionBackground != (COLORREF)-1)
        m_brCaptionBackground.CreateSolidBrush(s_clrCaptionBackground);
    ResetSolidBrush(m_brAccent, A);
    ResetSolidBrush(m_brAccentSoft, m_clrAccentSoft);
    ResetSolidBrush(m_brAccentMedium, m_clrAccentMedium);
    // Field and brush names do not pair up here: this brush takes the edit area's colour, while
    // m_clrBarBackground goes into m_brDroppedMenuButton below.
    ResetSolidBrush(m_brBarBackground, m_clrEditArea);
    ResetSolidBrush(m_brTabsAreaPattern, IsBlue() ? RGB(41, 58, 86) : m_clrAutoHideButton);
    ResetSolidBrush(m_brHighlight, m_clrHighlight);
    ResetSolidBrush(m_brHighlightDn, m_clrHighlightDn);
    ResetSolidBrush(m_brHighlightChecked, m_clrHighlightChecked);
    ResetSolidBrush(m_brMenuConnection, IsBlue() ? m_clrLightFace : m_clrMenuBackground);
    ResetSolidPen(m_penMenuItemBorder, m_clrMenuItemBorder);
    ResetSolidBrush(m_brMenuBackground, IsBlue() ? m_clrLightFace : m_clrMenuBackground);
    ResetSolidBrush(m_brTabBackground, m_clrTabsArea);
    ResetSolidBrush(m_brToolbarLight, m_clrGridCaption);
    ResetSolidPen(m_penToolbarEdge, m_clrToolbarEdge);
    ResetSolidBrush(m_brDroppedMenuButton, m_clrBarBackground);
    ResetSolidBrush(m_brPopupButtonPressed, g_globalData.m_clrBarLight);
    ResetSolidPen(m_penSeparator, m_clrSeparator);
    ResetSolidBrush(m_brLightFace, m_clrLightFace);
    ResetSolidBrush(m_brDialogBackground, m_clrDialogBack);
    ResetSolidBrush(m_brFocusedSelection, m_clrSelectedBack);
    ResetSolidBrush(m_brUnfocusedSelection, m_clrSelectedBackInactive);
    // Made from the bar face; m_clrAutoHideButton goes into m_brTabsAreaPattern instead, except in
    // the blue theme.
    ResetSolidBrush(m_brAutoHideButton, g_globalData.m_clrBarFace);
    ResetSolidBrush(m_brDlgButtonsArea, m_clrDlgButtonsArea);
    ResetSolidPen(m_penTodayBorder, m_clrAccentStrong);

    static const WORD kDither[4] = {0x70, 0xF0, 0xD0, 0xF0};
    CBitmap bmpDither;
    // One bitmap serves both brushes. It is local, and the brushes stay usable after it is
    // destroyed at the end of the method.
    bmpDither.CreateBitmap(4, 4, 1, 1, kDither);
    look_vs2012::CreateDitherBrush(m_brHatchRows, bmpDither);
    look_vs2012::CreateDitherBrush(m_brHatchColumns, bmpDither);

    ResetSolidBrush(m_brDarkFace, s_clrStatusBar != (COLORREF)-1 ? s_clrStatusBar : A);
    ResetSolidBrush(m_brRibbonEditBack, m_clrRibbonEditBack);
    ResetSolidBrush(m_brControlFace, m_clrControlFace);
    ResetSolidBrush(m_brCaptionButtonHot, m_clrCaptionButtonHot);
    ResetSolidBrush(m_brCaptionButtonPressed, m_clrCaptionButtonPressed);
    // These three are set after BuildPalette has run, so values that a derived BuildPalette gives
    // them are overwritten.
    m_clrActiveFrameShadow = A;
    m_clrScrollButton = g_globalData.m_clrBarLight;
    m_clrTaskHotText = m_clrAccentStrong;
}
