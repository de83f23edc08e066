// The gradient look's class, its colour rebuild (the scheme, the global bar
// colours and the look's own colours) and its simple queries.

#include "CZaraVisualManager2003.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "ZaraColorMath.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookPlannerTable.h"

#include <vssym32.h>

// Works out the colours, brushes and pens of a gradient look from the current Windows theme and
// answers small colour and style queries from the stored results. OnUpdateSystemColors drives the
// rebuild: it picks the scheme, writes the bar colours into the shared g_globalData, runs the base
// class rebuild, then mixes the look's own colours and finishes with the task pane. Each step
// reads what earlier ones stored, so the order matters. The constructor runs the whole sequence
// once, and the getters then just return or combine the stored values. In low colour the rebuild
// stops early after setting a small flat subset.
IMPLEMENT_DYNCREATE(CZaraVisualManager2003, CZaraVisualManagerXP)

BOOL CZaraVisualManager2003::m_bAlwaysAskThemeScheme = TRUE;
// When this is FALSE, a recognised scheme is turned into ThemeNonStandard. That also clears
// m_bLunaScheme, so the rebuild takes its generic branches.
BOOL CZaraVisualManager2003::m_bUseThemeSchemeColors = TRUE;
BOOL CZaraVisualManager2003::m_bThemedStatusBar = TRUE;

namespace {

// Marks a colour that has not been worked out. RGB() leaves the top byte zero, so no colour built
// with it can equal this value.
const COLORREF kNone = (COLORREF)-1;
// Means "no colour of its own, ask the next source" in the planner lookup. The non-zero top byte
// keeps it distinct from real black, which is 0x00000000.
const COLORREF kDefaultMarker = 0xFF000000;

// Parts and states of the explorer-bar and button themes.
const int kNormalGroupBackground = 5;
const int kSpecialGroupBackground = 9;
const int kSpecialGroupHead = 12;
const int kWindowPartFill = 18;
const int kPushButtonDefaulted = 5;

COLORREF Blend(COLORREF clrA, COLORREF clrB, double dLight, int nWeightA, int nWeightB)
{
    return CZaraDrawManager::BlendColorsHls(clrA, clrB, dLight, nWeightA, nWeightB);
}

}  // namespace

CZaraVisualManager2003::CZaraVisualManager2003(BOOL bIsTemporary) : CZaraVisualManagerXP(bIsTemporary)
{
    // These fields need a known value before the rebuild at the end of the constructor. Its
    // low-colour branch compares m_clrHotBottom and m_clrGridSortArrow with kNone to decide
    // whether they still need a colour.
    m_clrDockGradientStart = m_clrDockGradientEnd = kNone;
    m_clrToolbarDark = m_clrToolbarLight = m_clrToolbarDisabled = kNone;
    m_clrToolbarVertStart = m_clrToolbarVertEnd = kNone;
    m_clrCustomizeDark = m_clrCustomizeLight = m_clrToolbarEdge = kNone;
    m_clrToolbarLightShade = m_clrToolbarDarkShade = m_clrMenuItemHighlight = kNone;
    m_clrHotTop = m_clrHotBottom = m_clrPressedTop = m_clrPressedBottom = kNone;
    m_clrCheckedTop = m_clrCheckedBottom = m_clrGripper = kNone;
    m_clrCaptionBarTop = m_clrCaptionBarBottom = kNone;
    m_clrTaskPaneBottom = m_clrTaskPaneTop = m_clrTaskCaptionRight = m_clrTaskCaptionLeft = kNone;
    m_clrSpecialTaskCaptionLeft = m_clrSpecialTaskCaptionRight = kNone;
    m_clrTaskGroupTop = m_clrTaskGroupBottom = m_clrSpecialTaskBack = m_clrSpecialTaskBack2 = kNone;
    m_clrTaskGroupBorder = m_clrGridSortArrow = m_clrTodayFill = m_clrTodayBorder = kNone;
    m_bLunaScheme = FALSE;

    m_nMenuShadowDepth = 3;
    m_bShadowHighlightedImage = FALSE;
    m_bFadeInactiveImage = FALSE;
    // The task pane metrics are scaled for DPI here, at construction. None of the colour code
    // below scales them again.
    m_nTasksPaneVertMargin = DpiScaleValue(8);
    m_nTasksPaneHorzMargin = DpiScaleValue(8);
    m_nTasksGroupVertOffset = DpiScaleValue(8);
    m_nTasksGroupCaptionHeight = DpiScaleValue(18);
    m_nTasksGroupCaptionHorzOffset = DpiScaleValue(3);
    m_nTasksGroupCaptionVertOffset = DpiScaleValue(3);
    m_nTasksHorzOffset = DpiScaleValue(8);
    m_nTasksIconTextGap = DpiScaleValue(5);
    m_nTasksSpacing = DpiScaleValue(4);

    m_nThemeScheme = ThemeNone;
    m_bGripperLightDots = TRUE;
    m_bGradientTabs = TRUE;

    // Must stay last, since it overwrites many of the defaults set above. Called from a
    // constructor, it runs this class's version even when a derived object is being built, so a
    // derived class has to trigger its own rebuild.
    OnUpdateSystemColors();
}

CZaraVisualManager2003::~CZaraVisualManager2003() = default;

// Callers may pass a NULL theme handle: the plain system colour is used then, and also when the
// theme function was not loaded.
COLORREF CZaraVisualManager2003::GetSchemeSysColor(HTHEME hTheme, int nIndex)
{
    if (hTheme != NULL && m_pfGetThemeSysColor != NULL)
        return m_pfGetThemeSysColor(hTheme, nIndex);
    return ::GetSysColor(nIndex);
}

COLORREF CZaraVisualManager2003::ThemeColor(HTHEME hTheme, int nPart, int nState, int nProp, COLORREF clrFallback)
{
    COLORREF clr = 0;
    // The order of the tests matters: the function pointer is called only once both it and the
    // handle are known to be non-null. A failed query also gives the caller's fallback, so a theme
    // that lacks a property still yields a usable colour.
    if (hTheme == NULL || m_pfGetThemeColor == NULL || FAILED(m_pfGetThemeColor(hTheme, nPart, nState, nProp, &clr)))
        return clrFallback;
    return clr;
}

// The colour that the scheme mixes start from. Outside a Luna scheme it is the global bar face, so
// UpdateBarColors must have refreshed that before the look's own colours are mixed.
COLORREF CZaraVisualManager2003::GetBaseThemeColor()
{
    if (m_bLunaScheme && m_hThemeWindow != NULL)
        return GetSchemeSysColor(m_hThemeWindow, COLOR_MENUHILIGHT);
    return g_globalData.m_clrBarFace;
}

// Can return kNone: a full rebuild gives this field a real colour only for a Luna scheme. Callers
// must be ready for that, and the same holds for GetGridLightColor.
COLORREF CZaraVisualManager2003::GetMenuItemHighlightColor()
{
    return m_clrMenuItemHighlight;
}

COLORREF CZaraVisualManager2003::GetGridLightColor()
{
    return m_clrMenuItemHighlight;
}

COLORREF CZaraVisualManager2003::DarkenPlannerColor(COLORREF clr)
{
    // White skips the HLS path and becomes the button face colour.
    if (clr == RGB(255, 255, 255))
        return g_globalData.m_clrBtnFace;
    double dHue, dSaturation, dLightness;
    ColorToHls(clr, dHue, dSaturation, dLightness);
    // Below the saturation limit only the lightness drops, to 84 percent, so 0.5 becomes 0.42.
    // Otherwise the lightness drops just to 95 percent, so 0.5 becomes 0.475, and the hue is
    // scaled by 0.84 as well.
    if (dSaturation < 1.0)
        dLightness *= 0.84;
    else {
        dLightness *= 0.95;
        dHue *= 0.84;
    }
    // The argument order differs from ColorToHls above: lightness comes before saturation here.
    return HlsToColor(dHue, dLightness, dSaturation);
}

// An appointment's own colour first, then the planner control's, then the
// work colour.
COLORREF CZaraVisualManager2003::GetPlannerAppointmentColor(CZaraPlannerView* pView, CZaraAppointment* pApp)
{
    // The planner is reached through a table of function pointers. An entry may be null, so each
    // one is tested before use and a null entry simply passes the choice to the next source.
    const zara::LookPlannerTable& planner = zara::LookPlanner();
    COLORREF clr =
        pApp && planner.pfnGetAppointmentBackColor ? planner.pfnGetAppointmentBackColor(pApp) : kDefaultMarker;
    // Reached with the marker when there is no appointment, no callback, or an appointment without
    // a colour of its own. The control's answer may be the marker too, which the return below
    // turns into m_clrPlannerTodayCaption.
    if (clr == kDefaultMarker && pView != nullptr && planner.pfnGetPlannerColors != nullptr) {
        zara::LookPlannerColors colors;
        planner.pfnGetPlannerColors(pView, colors);
        clr = colors.clrAppointment;
    }
    return clr == kDefaultMarker ? m_clrPlannerTodayCaption : clr;
}

COLORREF CZaraVisualManager2003::GetPlannerAppointmentBackColor(CZaraPlannerView* pView, CZaraAppointment* pApp)
{
    return GetPlannerAppointmentColor(pView, pApp);
}

// The text colour is derived from the resolved background, so it follows the same chain of
// sources. An appointment with a white background gets button-face text.
COLORREF CZaraVisualManager2003::GetPlannerAppointmentTextColor(CZaraPlannerView* pView, CZaraAppointment* pApp)
{
    return DarkenPlannerColor(GetPlannerAppointmentBackColor(pView, pApp));
}

BOOL CZaraVisualManager2003::IsWindowsThemeActive()
{
    return m_hThemeWindow != NULL;
}

BOOL CZaraVisualManager2003::HasPlainGradients()
{
    // A full rebuild copies m_clrHotBottom into m_clrPressedBottom, so after one this is TRUE only
    // if all four colours are equal.
    return m_clrHotTop == m_clrHotBottom && m_clrPressedTop == m_clrPressedBottom;
}

BOOL CZaraVisualManager2003::IsTabHotTracking()
{
    return TRUE;
}

BOOL CZaraVisualManager2003::GetDockingTabsFrameMode()
{
    return FALSE;
}

BOOL CZaraVisualManager2003::IsToolbarTextMargin()
{
    return FALSE;
}

void CZaraVisualManager2003::ChooseThemeScheme()
{
    OpenThemeHandles();

    BOOL bAsk = m_bAlwaysAskThemeScheme;
    // If the look should not always ask, the scheme is queried only when the main window has a
    // theme handle. Otherwise the result is ThemeNone.
    if (!bAsk && m_pfGetWindowTheme != NULL) {
        CWnd* pMainWnd = AfxGetMainWnd();
        bAsk = m_pfGetWindowTheme(pMainWnd != NULL ? pMainWnd->GetSafeHwnd() : NULL) != NULL;
    }
    m_nThemeScheme = bAsk ? GetStandardWindowsTheme() : ThemeNone;
    if (!m_bUseThemeSchemeColors && m_nThemeScheme != ThemeNone)
        m_nThemeScheme = ThemeNonStandard;
    // Only the three named schemes count as Luna. ThemeNone and ThemeNonStandard do not, which
    // sends both to the default mixes and the non-Luna branches.
    m_bLunaScheme = m_nThemeScheme == ThemeNormalColor || m_nThemeScheme == ThemeHomestead ||
                    m_nThemeScheme == ThemeMetallic;
}

// Fills the global bar colours that the base class rebuild and the rest of this look build on.
// Luna mixes need more than 8 bits per pixel and no high contrast; otherwise the colours are read
// as they are through the button theme.
void CZaraVisualManager2003::UpdateBarColors()
{
    CZaraGlobalData& g = g_globalData;
    if (g.m_nBitsPerPixel > 8 && m_bLunaScheme && !zara::look::IsHighContrast()) {
        const COLORREF clrBase = GetBaseThemeColor();
        switch (m_nThemeScheme) {
        case ThemeHomestead:
            g.m_clrBarFace = Blend(ScaleColorPercent(clrBase, 120),
                                   Blend(clrBase, GetSchemeSysColor(m_hThemeWindow, COLOR_WINDOW), 1.0, 2, 1), 1.0,
                                   2, 1);
            break;
        case ThemeMetallic:
            g.m_clrBarFace = ScaleColorPercent(
                Blend(Blend(clrBase, GetSchemeSysColor(m_hThemeWindow, COLOR_3DFACE), 0.75, 2, 1),
                      Blend(clrBase, GetSchemeSysColor(m_hThemeWindow, COLOR_WINDOW), 1.03, 1, 1), 1.0, 1, 1),
                95);
            break;
        // Inside this branch m_bLunaScheme is set, so only ThemeNormalColor gets here.
        default:
            g.m_clrBarFace = Blend(GetSchemeSysColor(m_hThemeWindow, COLOR_MENUHILIGHT),
                                   GetSchemeSysColor(m_hThemeWindow, COLOR_WINDOW), 1.0, 1, 1);
            break;
        }
        // The four shades are percentages of the face just chosen, so they must come after the
        // switch.
        g.m_clrBarShadow = ScaleColorPercent(g.m_clrBarFace, 70);
        g.m_clrBarHilite = ScaleColorPercent(g.m_clrBarFace, 130);
        g.m_clrBarDkShadow = ScaleColorPercent(g.m_clrBarFace, 50);
        g.m_clrBarLight = ScaleColorPercent(g.m_clrBarFace, 110);
    } else {
        g.m_clrBarFace = GetSchemeSysColor(m_hThemeButton, COLOR_3DFACE);
        g.m_clrBarShadow = GetSchemeSysColor(m_hThemeButton, COLOR_3DSHADOW);
        g.m_clrBarHilite = GetSchemeSysColor(m_hThemeButton, COLOR_3DHIGHLIGHT);
        g.m_clrBarDkShadow = GetSchemeSysColor(m_hThemeButton, COLOR_3DDKSHADOW);
        g.m_clrBarLight = GetSchemeSysColor(m_hThemeButton, COLOR_3DLIGHT);
    }
    // Done after both branches so that the shared brush matches the new face colour.
    zara::look::ResetSolidBrush(g.m_brBarFace, g.m_clrBarFace);
}

void CZaraVisualManager2003::OnUpdateSystemColors()
{
    ChooseThemeScheme();
    UpdateBarColors();
    // The base rebuild sits between the two halves: it runs once the bar colours are current, and
    // anything this class assigns below replaces what the base has set.
    CZaraVisualManagerXP::OnUpdateSystemColors();

    CZaraGlobalData& g = g_globalData;
    if (IsLowColor()) {
        // Both ends of each gradient get the same colour, so the task pane and its groups come out
        // flat.
        m_clrTaskPaneBottom = m_clrTaskPaneTop = m_clrTaskGroupTop = m_clrTaskGroupBottom = g.m_clrWindow;
        m_clrSpecialTaskBack = m_clrSpecialTaskBack2 = g.m_clrWindow;
        m_clrTaskCaptionRight = m_clrTaskCaptionLeft = g.m_clrBarFace;
        m_clrSpecialTaskCaptionLeft = m_clrSpecialTaskCaptionRight = g.m_clrBarFace;
        m_clrTaskGroupBorder = g.m_clrBtnShadow;
        m_clrToolbarLight = m_clrDockGradientEnd = g.m_clrBarLight;
        zara::look::ResetSolidPen(m_penTaskGroupBorder, m_clrTaskGroupBorder);
        zara::look::ResetSolidPen(m_penGridLineLight, g.m_clrBtnLight);
        zara::look::ResetSolidPen(m_penGridLineDark, g.m_clrBtnShadow);
        m_clrToolbarDisabled = g.m_clrBtnHilite;
        // The grid's data-bar frame, its select-all sort corner and the
        // ribbon separator's light line are drawn in every mode: they keep
        // what the last full rebuild gave them, and only a look that has
        // never had one gets colours here.
        if (m_clrHotBottom == kNone)
            m_clrHotBottom = m_clrHighlightDn;
        if (m_clrGridSortArrow == kNone)
            m_clrGridSortArrow = m_clrHighlightDn;
        if (m_penSeparatorLight.GetSafeHandle() == NULL)
            zara::look::ResetSolidPen(m_penSeparatorLight, g.m_clrBarHilite);
        return;
    }

    // The four main colours by scheme.
    const COLORREF clrBase = GetBaseThemeColor();
    const COLORREF clrFace = GetSchemeSysColor(m_hThemeWindow, COLOR_3DFACE);
    const COLORREF clrWindow = GetSchemeSysColor(m_hThemeWindow, COLOR_WINDOW);
    switch (m_nThemeScheme) {
    case ThemeHomestead:
        m_clrToolbarDark = ScaleColorPercent(clrBase, 120);
        m_clrDockGradientStart = Blend(clrBase, clrFace, 0.87, 1, 3);
        m_clrToolbarLight = Blend(clrBase, clrWindow, 1.0, 2, 1);
        m_clrDockGradientEnd = Blend(clrBase, clrWindow, 1.03, 1, 1);
        break;
    case ThemeMetallic:
        m_clrToolbarDark = Blend(clrBase, clrFace, 0.75, 2, 1);
        m_clrDockGradientStart = ScaleColorPercent(clrBase, 120);
        m_clrToolbarLight = Blend(clrBase, GetSchemeSysColor(m_hThemeWindow, COLOR_3DHIGHLIGHT), 0.98, 1, 1);
        m_clrDockGradientEnd = Blend(clrBase, clrWindow, 1.03, 1, 1);
        break;
    case ThemeNormalColor:
        m_clrToolbarDark = Blend(clrBase, clrFace, 0.93, 2, 1);
        m_clrDockGradientStart = Blend(clrBase, GetSchemeSysColor(m_hThemeWindow, COLOR_3DLIGHT), 0.99, 2, 1);
        m_clrToolbarLight = Blend(clrBase, clrWindow, 1.03, 1, 1);
        m_clrDockGradientEnd = m_clrToolbarLight;
        break;
    // Covers ThemeNone and ThemeNonStandard, where clrBase is the bar face. The light colour is
    // weighted 1 to 4 towards the window colour, against 1 to 1 for ThemeNormalColor.
    default:
        m_clrToolbarDark = Blend(clrBase, clrFace, 0.93, 2, 1);
        m_clrDockGradientStart = Blend(clrBase, GetSchemeSysColor(m_hThemeWindow, COLOR_3DLIGHT), 0.99, 2, 1);
        m_clrToolbarLight = Blend(clrBase, clrWindow, 1.0, 1, 4);
        m_clrDockGradientEnd = m_clrToolbarLight;
        break;
    }
    m_clrToolbarVertStart = m_clrToolbarLight;
    // The gripper and, for Luna schemes, the separator are taken from this colour further down, at
    // 40 and 81 percent.
    m_clrToolbarVertEnd = ScaleColorPercent(m_clrToolbarDark, 98);

    COLORREF clrTodayBorder;
    COLORREF clrSeparator;
    if (m_bLunaScheme) {
        const BOOL bBlueVista = m_nThemeScheme == ThemeNormalColor && g.m_bIsVistaOrLater;
        COLORREF clrAccent1 = ThemeColor(m_hThemeButton, BP_PUSHBUTTON, 0, TMT_ACCENTCOLORHINT, g.m_clrHilite);
        COLORREF clrAccent2 = ThemeColor(m_hThemeButton, BP_RADIOBUTTON, 0, TMT_ACCENTCOLORHINT, g.m_clrHilite);
        COLORREF clrFill = ThemeColor(m_hThemeWindow, kWindowPartFill, 0, TMT_FILLCOLORHINT, g.m_clrHilite);
        // On Vista and later the blue scheme drops the theme's hints for fixed colours. Both
        // accents become RGB(250, 196, 88), so the menu highlight below blends that colour with
        // itself and differs from it only through the 1.3 light factor.
        if (bBlueVista) {
            clrAccent1 = clrAccent2 = RGB(250, 196, 88);
            clrFill = RGB(228, 93, 61);
        }
        m_clrMenuItemHighlight = Blend(clrAccent1, clrAccent2, 1.3, 1, 1);
        m_clrHotTop = Blend(clrAccent1, clrFill, 1.55, 2, 1);
        m_clrHotBottom = Blend(clrAccent1, clrAccent2, 1.03, 2, 1);
        m_clrPressedTop = Blend(clrAccent1, clrFill, 1.03, 1, 2);

        const COLORREF clrBorder =
            ThemeColor(m_hThemeButton, BP_RADIOBUTTON, 0, TMT_BORDERCOLORHINT, g.m_clrBarDkShadow);
        zara::look::ResetSolidBrush(m_brFloatingBorder, Blend(clrBorder, clrBase, 0.84, 1, 4));

        const COLORREF clrAccentDefault =
            ThemeColor(m_hThemeButton, BP_PUSHBUTTON, kPushButtonDefaulted, TMT_ACCENTCOLORHINT, g.m_clrHilite);
        if (m_nThemeScheme == ThemeHomestead) {
            m_clrCustomizeDark = Blend(clrBorder, clrBase, 0.63, 1, 3);
            m_clrCustomizeLight = Blend(clrAccentDefault, clrBase, 1.2, 1, 3);
        } else {
            // The dark colour must be set first, because the light one is mixed from it with
            // weights 3 to 1.
            m_clrCustomizeDark =
                g.m_bIsVistaOrLater ? RGB(7, 57, 142) : ScaleColorPercent(g.m_clrActiveCaption, 60);
            m_clrCustomizeLight =
                Blend(m_clrCustomizeDark, clrBase, m_nThemeScheme == ThemeNormalColor ? 1.61 : 1.0, 3, 1);
        }

        // Replaces the 50 percent shade that UpdateBarColors stored, so the global dark shadow
        // changes for every user of g_globalData. m_clrSliderTic picks up this new value at the
        // end of the rebuild.
        g.m_clrBarDkShadow = m_clrCustomizeDark;
        // ThemeMetallic keeps the 70 percent shadow from UpdateBarColors.
        if (m_nThemeScheme != ThemeMetallic)
            g.m_clrBarShadow = Blend(clrAccentDefault, clrBase, 1.4, 1, 3);

        m_clrToolbarEdge = ScaleColorPercent(m_clrToolbarDark, m_nThemeScheme == ThemeMetallic ? 80 : 50);
        m_clrToolbarLightShade = ScaleColorPercent(m_clrToolbarLight, 92);
        m_clrToolbarDarkShade = ScaleColorPercent(m_clrToolbarDark, 97);
        m_clrGripper = ScaleColorPercent(m_clrToolbarVertEnd, 40);
        // The item border set by the base is replaced here, which is why its pen is rebuilt after
        // the branches. The non-Luna branch leaves the border colour alone.
        m_clrMenuItemBorder = m_clrGripper;
        m_clrMenuBorder = ScaleColorPercent(clrBase, 80);
        m_clrCaptionBarBottom = m_clrCustomizeDark;
        m_clrCaptionBarTop = m_clrCustomizeLight;
        m_clrTodayFill = RGB(249, 203, 95);
        clrTodayBorder = RGB(187, 85, 3);
        m_clrMenuBackground = CZaraDrawManager::AdjustColorChannels(g.m_clrWindow, 0.96, 0.96, 0.96);
        zara::look::ResetSolidBrush(m_brMenuBackground, m_clrMenuBackground);
        clrSeparator = ScaleColorPercent(m_clrToolbarVertEnd, 81);
    } else {
        m_clrMenuItemHighlight = kNone;
        // Without a Luna scheme the hot gradient uses the highlight colours already held in the
        // fields rather than theme hints.
        m_clrHotTop = m_clrHighlight;
        m_clrHotBottom = m_clrHighlightDn;
        m_clrPressedTop = ScaleColorPercent(m_clrHotTop, 120);
        m_clrCustomizeDark = g.m_clrBarShadow;
        m_clrCustomizeLight = Blend(m_clrCustomizeDark, g.m_clrBarFace, 1.0, 1, 1);
        m_clrToolbarEdge = ScaleColorPercent(m_clrToolbarDark, 75);
        m_clrToolbarLightShade = g.m_clrBarLight;
        m_clrToolbarDarkShade = m_clrToolbarDark;
        m_clrGripper = m_clrCaptionBarTop = g.m_clrBarShadow;
        m_clrCaptionBarBottom = g.m_clrBarDkShadow;
        m_clrTodayFill = m_clrHighlight;
        clrTodayBorder = m_clrMenuItemBorder;
        clrSeparator = g.m_clrBarShadow;
    }
    // The item frame's pen follows its colour, which the scheme may change.
    zara::look::ResetSolidPen(m_penMenuItemBorder, m_clrMenuItemBorder);

    // These three lines form a chain and must run in this order: the hot bottom colour also
    // becomes the pressed bottom and the checked top. The checked bottom is 120 percent of the
    // pressed top, which outside a Luna scheme is itself 120 percent of the hot top, so nominally
    // 144 percent of it.
    m_clrPressedBottom = m_clrHotBottom;
    m_clrCheckedTop = m_clrPressedBottom;
    m_clrCheckedBottom = ScaleColorPercent(m_clrPressedTop, 120);
    zara::look::ResetSolidBrush(m_brBarBackground, m_clrToolbarLight);
    zara::look::ResetSolidPen(m_penSeparatorLight, g.m_clrBarHilite);
    zara::look::ResetSolidBrush(m_brBarFace, g.m_clrBarFace);
    zara::look::ResetSolidBrush(m_brToolbarLight, m_clrToolbarLight);
    zara::look::ResetSolidPen(m_penSeparator, clrSeparator);
    m_clrMenuShadowBase = g.m_clrBarFace;
    m_clrToolbarDisabled = Blend(m_clrToolbarDark, m_clrToolbarLight, 0.92, 1, 1);
    zara::look::ResetSolidPen(m_penToolbarEdge, m_clrToolbarEdge);

    // Needs the toolbar, dock, customize and edge colours finished, since it uses them as
    // fallbacks or directly. It also sets m_clrTaskGroupBorder, so the pen for that border can
    // only be made afterwards.
    SetTasksPaneColors();

    zara::look::ResetSolidPen(m_penTaskGroupBorder, m_clrTaskGroupBorder);
    m_clrTaskHotText = g.m_clrHilite;
    // Both grid pens come from the toolbar edge colour, one scaled up to 210 percent and the other
    // down to 75.
    zara::look::ResetSolidPen(m_penGridLineLight, ScaleColorPercent(m_clrToolbarEdge, 210));
    zara::look::ResetSolidPen(m_penGridLineDark, ScaleColorPercent(m_clrToolbarEdge, 75));
    m_clrPlannerTodayCaption = RGB(255, 255, 213);
    m_clrTodayBorder = clrTodayBorder;
    zara::look::ResetSolidPen(m_penTodayBorder, m_clrTodayBorder);
    m_clrScrollButton = m_clrDockGradientStart;
    m_clrGridSortArrow = m_clrHighlightDn;
    m_clrSliderTic = g.m_clrBarDkShadow;
}

// Takes the pane colours from the explorer-bar theme when a Luna scheme is active and that theme
// is open, and otherwise reuses the look's toolbar and dock colours. Any single theme property
// that cannot be read falls back to one of those same colours.
void CZaraVisualManager2003::SetTasksPaneColors()
{
    if (m_bLunaScheme && m_hThemeExplorerBar != NULL) {
        const HTHEME hTheme = m_hThemeExplorerBar;
        m_clrTaskPaneTop = ThemeColor(hTheme, 0, 0, TMT_GRADIENTCOLOR1, m_clrToolbarLight);
        m_clrTaskPaneBottom = ThemeColor(hTheme, 0, 0, TMT_GRADIENTCOLOR2, m_clrDockGradientStart);
        m_clrTaskCaptionRight = ThemeColor(hTheme, kNormalGroupBackground, 0, TMT_FILLCOLOR, m_clrToolbarLight);
        m_clrSpecialTaskCaptionLeft = ThemeColor(hTheme, kSpecialGroupHead, 0, TMT_FILLCOLOR, m_clrToolbarDark);
        // The normal caption's right colour also ends the special caption and fills the normal
        // groups, so one theme value keeps these areas matched.
        m_clrSpecialTaskCaptionRight = m_clrTaskCaptionRight;
        m_clrTaskGroupTop = m_clrTaskGroupBottom = m_clrTaskCaptionRight;
        m_clrSpecialTaskBack = m_clrSpecialTaskBack2 =
            ThemeColor(hTheme, kSpecialGroupBackground, 0, TMT_FILLCOLORHINT, m_clrToolbarLight);
        m_clrTaskGroupBorder = m_clrTaskCaptionLeft =
            ThemeColor(hTheme, kNormalGroupBackground, 0, TMT_BORDERCOLOR, m_clrToolbarEdge);
        // On Vista and later the blue scheme replaces the pane gradient and the special caption
        // with the look's own colours. The group fills, the border and the normal caption keep the
        // theme values read above.
        if (m_nThemeScheme == ThemeNormalColor && g_globalData.m_bIsVistaOrLater) {
            m_clrTaskPaneBottom = m_clrDockGradientStart;
            m_clrTaskPaneTop = m_clrDockGradientEnd;
            m_clrSpecialTaskCaptionLeft = m_clrToolbarDark;
            m_clrSpecialTaskCaptionRight = m_clrToolbarLight;
        }
        return;
    }
    m_clrTaskPaneBottom = m_clrDockGradientStart;
    m_clrTaskPaneTop = m_clrToolbarLight;
    m_clrTaskCaptionRight = m_clrDockGradientStart;
    m_clrTaskCaptionLeft = m_clrToolbarLight;
    m_clrSpecialTaskCaptionLeft =
        Blend(m_clrCustomizeDark, ScaleColorPercent(g_globalData.m_clrBarShadow, 125), 1.0, 1, 1);
    m_clrSpecialTaskCaptionRight = m_clrCustomizeLight;
    m_clrTaskGroupTop = m_clrTaskGroupBottom = m_clrSpecialTaskBack = m_clrSpecialTaskBack2 = m_clrToolbarLight;
    // The same colour as the group fill set just above, so the border blends into the group
    // outside the themed case.
    m_clrTaskGroupBorder = m_clrToolbarLight;
}
