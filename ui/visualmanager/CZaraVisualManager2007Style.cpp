// The Office 2007 look's style document: the order in which its sections
// are read with the defaults derived between them, the readers' shared
// helpers, and the sections VERSION, GLOBALS, MAINWND, MENU and BARS.

#include "CZaraVisualManager2007.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraTagManager.h"
#include "MenuGlyphSet.h"
#include "ZaraControlRendererTags.h"
#include "ZaraLookHelpers.h"

#include <climits>
#include <cstdlib>

namespace {

using zara::look::ResetSolidBrush;
using zara::look::ResetSolidPen;

// Margins that fit inside the image, none negative.
BOOL MarginsFit(const CRect& rectMargins, const CSize& sizeImage)
{
    // Testing for negative values first keeps a negative left margin from hiding a right margin
    // that is too wide, since the widths are then compared as a sum. An image 20 wide takes left
    // 12 and right 8, which fill it exactly, but not 12 and 9.
    return rectMargins.left >= 0 && rectMargins.top >= 0 && rectMargins.right >= 0 && rectMargins.bottom >= 0 &&
           rectMargins.left + rectMargins.right <= sizeImage.cx &&
           rectMargins.top + rectMargins.bottom <= sizeImage.cy;
}

}  // namespace

// ---- helpers of the readers

double CZaraVisualManager2007::ImageScaleFactor()
{
    // Both switches have to be on for the scale to count. Otherwise the result is 1.0, so a caller
    // such as ParseStyleTabs can hand it to Scale without asking about scaling itself.
    const CZaraGlobalData& g = g_globalData;
    return g.m_bRibbonImageScaling && g.m_bScaling ? g.m_dblScale : 1.0;
}

// Builds a renderer from parameters that have already been read, after checking that they stay
// inside one image. ReadRenderer ends here, and readers that build several renderers from one
// description call it directly. With bFlipVert the same parameters serve an upside-down variant.
BOOL CZaraVisualManager2007::CreateRenderer(CZaraControlRenderer& renderer, const CZaraControlRendererParams& params,
                                            BOOL bFlipVert)
{
    // The clean-up comes before the checks, so a refused description also drops what the renderer
    // held. A caller that wants to keep the old image has to decide that before calling.
    renderer.CleanUp();
    const CRect& rectImage = params.ImageRect;
    // An image left of or above the strip, margins wider than the image or
    // an interior outside it would take pieces of the neighbouring state.
    if (rectImage.IsRectEmpty() || rectImage.left < 0 || rectImage.top < 0)
        return FALSE;
    // Corners and sides are both measured against the size of the single image rectangle, not
    // against the whole strip it lies in.
    if (!MarginsFit(params.Corners, rectImage.Size()) || !MarginsFit(params.Sides, rectImage.Size()))
        return FALSE;
    const CRect& rectInside = params.Interior;
    // The interior is relative to the image, not to the strip, so its right edge is compared with
    // the width. For an image from x = 10 to x = 40 an interior may reach 30; 31 is refused. An
    // all-zero interior is accepted as it is.
    if (!rectInside.IsRectNull() &&
        (rectInside.left < 0 || rectInside.top < 0 || rectInside.right > rectImage.Width() ||
         rectInside.bottom > rectImage.Height()))
        return FALSE;

    renderer.Create(params, bFlipVert);
    return TRUE;
}

// FALSE has two meanings here. Without the tag the renderer keeps what it had; with a tag that
// cannot be parsed or fails the checks in CreateRenderer it ends up cleaned. Callers use the
// result to choose a fallback, such as a copied border or plain button colours.
BOOL CZaraVisualManager2007::ReadRenderer(CZaraTagManager& tm, LPCWSTR lpszTag, CZaraControlRenderer& renderer,
                                          LPCWSTR lpszImage)
{
    CString strItem;
    if (!tm.ExcludeTag(lpszTag, strItem))
        return FALSE;
    // From here on the style has spoken for this renderer, so an image from an earlier style must
    // not survive a broken description.
    renderer.CleanUp();
    CZaraControlRendererParams params(GetStylePath(lpszImage), CRect(), CRect());
    if (!zara::ParseControlRendererParams(strItem, params))
        return FALSE;
    return CreateRenderer(renderer, params);
}

BOOL CZaraVisualManager2007::ReadImages(CZaraTagManager& tm, LPCWSTR lpszTag, CZaraToolBarImages& images,
                                        LPCWSTR lpszImage)
{
    return tm.ReadToolBarImages(lpszTag, images, GetStylePath(lpszImage));
}

// ---- the document

BOOL CZaraVisualManager2007::ParseStyleXml(CZaraTagManager& tm)
{
    // Each block below first presets a section's colours from what earlier sections settled and
    // then lets the section overwrite them. The order of the calls here is therefore part of the
    // result: a block moved up would take its presets from values left over from before this
    // reading. The readers' results after VERSION are ignored, so an empty section just leaves the
    // presets standing.
    CZaraGlobalData& g = g_globalData;
    CString strItem;
    // The sections share one string, so the text of a section has to be parsed before the next one
    // is asked for.
    auto section = [&](LPCWSTR lpszName) { return tm.ExcludeTag(lpszName, strItem); };

    // A style without a VERSION element is accepted. One that is refused stops the reading here,
    // before a colour, brush or pen has been touched.
    if (section(L"VERSION") && !ParseStyleVersion(strItem))
        return FALSE;

    if (section(L"GLOBALS"))
        ParseStyleGlobals(strItem);
    if (section(L"MAINWND"))
        ParseStyleMainWnd(strItem);
    if (section(L"MENU"))
        ParseStyleMenu(strItem);
    if (section(L"BARS"))
        ParseStyleBars(strItem);

    // ParseStyleMenu leaves CLR_DEFAULT when the style has no colour of its own for this. The
    // substitute can be filled in no earlier than here, because BARS, which may change the bar
    // background, is read after MENU.
    if (m_clrMenuRarely == CLR_DEFAULT)
        m_clrMenuRarely = m_clrBarBackground;
    ResetSolidBrush(m_brMenuRarely, m_clrMenuRarely);

    // These presets are assigned on each reading, so a style without an EDIT section does not keep
    // the edit colours of the style before it. The highlighted border follows the menu item
    // border, which MENU has settled by now.
    m_clrEditBorder = g.m_clrWindow;
    m_clrEditBorderDisabled = g.m_clrBtnShadow;
    m_clrEditBorderHighlighted = m_clrMenuItemBorder;
    m_clrEditSelection = g.m_clrHilite;
    if (section(L"EDIT"))
        ParseStyleEdit(strItem);

    m_clrComboBorder = g.m_clrWindow;
    m_clrComboBorderDisabled = g.m_clrBtnShadow;
    m_clrComboBorderHighlighted = m_clrMenuItemBorder;
    m_clrComboBorderPressed = m_clrComboBorderHighlighted;
    // The button's borders are taken from the frame presets before COMBO is read. A BorderNormal
    // or BorderHighlighted tag in that section therefore changes the frame alone; the button has
    // its own BtnBorder tags.
    m_clrComboBtn.m_clrBorder[BtnNormal] = m_clrComboBorder;
    m_clrComboBtn.m_clrBorder[BtnHighlighted] = m_clrComboBorderHighlighted;
    m_clrComboBtn.m_clrBorder[BtnPressed] = m_clrComboBorderHighlighted;
    m_clrComboSelection = g.m_clrHilite;
    // In the normal, highlighted and pressed states the start takes the dark or bottom colour and
    // the finish the light or top one. The disabled state gets the same colour at both ends, which
    // makes it flat.
    m_clrComboBtn.m_clrStart[BtnNormal] = m_clrToolbarDark;
    m_clrComboBtn.m_clrFinish[BtnNormal] = m_clrToolbarLight;
    m_clrComboBtn.m_clrStart[BtnDisabled] = m_clrComboBtn.m_clrFinish[BtnDisabled] = g.m_clrBtnFace;
    m_clrComboBtn.m_clrStart[BtnHighlighted] = m_clrHotBottom;
    m_clrComboBtn.m_clrFinish[BtnHighlighted] = m_clrHotTop;
    m_clrComboBtn.m_clrStart[BtnPressed] = m_clrPressedBottom;
    m_clrComboBtn.m_clrFinish[BtnPressed] = m_clrPressedTop;
    if (section(L"COMBO"))
        ParseStyleCombo(strItem);

    // Both ends start out equal, so the pane is one plain colour until TASK names a different one.
    m_clrTaskPaneBottom = m_clrDockGradientEnd;
    m_clrTaskPaneTop = m_clrTaskPaneBottom;
    if (section(L"TASK"))
        ParseStyleTask(strItem);
    if (section(L"TABS"))
        ParseStyleTabs(strItem);

    // Unset tab texts are marked with -1, which is a different value from the CLR_DEFAULT used for
    // the menu and ribbon backgrounds; the two marks must not be mixed. The filling comes after
    // TABS because only then is it known which texts are still without a colour.
    const COLORREF kNone = (COLORREF)-1;
    auto presetIfNone = [kNone](COLORREF& clr, COLORREF clrPreset) {
        if (clr == kNone)
            clr = clrPreset;
    };
    // The order matters, as later lines build on earlier ones. If the 3D style gives just an
    // inactive text, an unset highlighted text takes that colour; in the flat style an unset
    // highlighted text follows the active one instead.
    presetIfNone(m_clrTab3DTextInactive, m_clrMenuBarBtnText);
    presetIfNone(m_clrTab3DTextActive, m_clrMenuBarBtnTextHighlighted);
    presetIfNone(m_clrTab3DTextHighlighted, m_clrTab3DTextInactive);
    presetIfNone(m_clrTabFlatTextInactive, m_clrMenuBarBtnTextHighlighted);
    presetIfNone(m_clrTabFlatTextActive, m_clrMenuBarBtnTextHighlighted);
    presetIfNone(m_clrTabFlatTextHighlighted, m_clrTabFlatTextActive);
    if (section(L"HEADER"))
        ParseStyleHeader(strItem);

    // The ribbon inherits from the toolbar, the menu bar, the edit box and the combo box, so BARS,
    // EDIT and COMBO must all have been read before this block.
    m_clrRibbonBarBtnText = m_clrToolBarBtnText;
    m_clrRibbonBarBtnTextHighlighted = m_clrToolBarBtnTextHighlighted;
    m_clrRibbonBarBtnTextDisabled = m_clrToolBarBtnTextDisabled;
    m_clrRibbonEdit = g.m_clrBarLight;
    m_clrRibbonEditHighlighted = g.m_clrWindow;
    m_clrRibbonEditPressed = m_clrRibbonEditHighlighted;
    m_clrRibbonEditDisabled = g.m_clrBtnFace;
    m_clrRibbonEditBorder = m_clrEditBorder;
    m_clrRibbonEditBorderDisabled = m_clrEditBorderDisabled;
    m_clrRibbonEditBorderHighlighted = m_clrEditBorderHighlighted;
    m_clrRibbonEditSelection = m_clrEditSelection;
    m_clrRibbonEditBorderPressed = m_clrRibbonEditBorderHighlighted;
    // Every colour of the drop-down button but the disabled border, which
    // has no preset.
    const COLORREF clrRibbonBtnBorderDisabled = m_clrRibbonComboBtn.m_clrBorder[BtnDisabled];
    // Copying the whole structure also brings along what the BUTTON element of COMBO has changed,
    // not just the presets above it.
    m_clrRibbonComboBtn = m_clrComboBtn;
    m_clrRibbonComboBtn.m_clrBorder[BtnDisabled] = clrRibbonBtnBorderDisabled;
    m_clrRibbonCategoryText = m_clrMenuBarBtnText;
    m_clrRibbonCategoryTextHighlighted = m_clrMenuBarBtnTextHighlighted;
    m_clrRibbonCategoryTextDisabled = m_clrMenuBarBtnTextDisabled;
    m_clrRibbonPanelText = m_clrToolBarBtnText;
    m_clrRibbonPanelTextHighlighted = m_clrToolBarBtnTextHighlighted;
    m_clrRibbonPanelCaptionText = m_clrRibbonPanelText;
    m_clrRibbonPanelCaptionTextHighlighted = m_clrRibbonPanelTextHighlighted;
    if (section(L"RIBBON"))
        ParseStyleRibbon(strItem);

    // This works like the rarely used menu colour: a value still at CLR_DEFAULT after RIBBON
    // becomes the bar background. The brush is rebuilt in either case so that it matches the
    // colour.
    if (m_clrRibbonMainBkgnd == CLR_DEFAULT)
        m_clrRibbonMainBkgnd = m_clrBarBackground;
    ResetSolidBrush(m_brRibbonMainBkgnd, m_clrRibbonMainBkgnd);
    if (section(L"PLANNER"))
        ParseStylePlanner(strItem);

    // The grid header starts as a copy of the general header, so this has to wait until HEADER has
    // been read.
    m_clrGridLeftOffset = g.m_clrBarFace;
    m_clrGridGroupLine = g.m_clrBarShadow;
    m_clrGridHeaderNormalStart = m_clrHeaderNormalStart;
    m_clrGridHeaderNormalFinish = m_clrHeaderNormalFinish;
    m_clrGridHeaderNormalBorder = m_clrHeaderNormalBorder;
    m_clrGridHeaderPressedStart = m_clrHeaderPressedStart;
    m_clrGridHeaderPressedFinish = m_clrHeaderPressedFinish;
    m_clrGridHeaderPressedBorder = m_clrHeaderPressedBorder;
    // This derives further colours from the grid header colours just copied, so it cannot move
    // above them.
    PresetGridAllArea();
    // Without the section the grid colours are derived at once; a section with content makes that
    // choice itself at its end. Either way this must come after RIBBON, because the derived
    // selection colours come from the ribbon's drop-down button.
    if (section(L"GRID"))
        ParseStyleGrid(strItem);
    else
        DeriveGridColors();

    // The page buttons take their text from the caption bar before OUTLOOK is read. A caption text
    // given in that section does not reach them; they have tags of their own.
    m_clrOutlookCaptionTextNormal = m_clrCaptionBarText;
    m_clrOutlookPageTextNormal = m_clrOutlookCaptionTextNormal;
    m_clrOutlookPageTextHighlighted = m_clrOutlookPageTextPressed = m_clrOutlookPageTextNormal;
    if (section(L"OUTLOOK"))
        ParseStyleOutlook(strItem);

    // Light goes with the end of the dock gradient and dark with its start, the same pairing that
    // ParseStyleBars uses for its DEFAULT element.
    m_clrPopupGradientLight = m_clrDockGradientEnd;
    m_clrPopupGradientDark = m_clrDockGradientStart;
    if (section(L"POPUP"))
        ParseStylePopup(strItem);
    if (section(L"SLIDER"))
        ParseStyleSlider(strItem);

    // The three texts begin alike, with the ribbon's panel text as RIBBON left it. The scroll
    // button colours below come from GLOBALS and BARS, and the calculator section does not touch
    // them.
    m_clrCalcTextNumber = m_clrRibbonPanelText;
    m_clrCalcTextExtended = m_clrCalcTextNumber;
    m_clrCalcTextUser = m_clrCalcTextExtended;
    m_clrScrollButton = g.m_clrInactiveCaption;
    m_clrScrollButtonBorder = m_clrToolbarEdge;
    if (section(L"CALCULATOR"))
        ParseStyleCalculator(strItem);
    return TRUE;
}

BOOL CZaraVisualManager2007::ParseStyleVersion(const CString& strItem)
{
    CZaraTagManager tm(strItem);
    // Starting from 0 makes a missing NUMBER fail the test in the same way as a wrong one.
    int nNumber = 0;
    tm.ReadInt(L"NUMBER", nNumber);
    if (nNumber != 2007)
        return FALSE;

    // A type below 10 counts in tens; one that ten times would leave an int
    // keeps the look's own.
    int nType = m_nType;
    // For example 1 becomes 10 and 9 becomes 90, while 10 and 20 stay as they are. Only the lower
    // bound needs a test, since values of 10 and more are not multiplied. Without the tag m_nType
    // is left alone.
    if (tm.ReadInt(L"TYPE", nType) && nType >= INT_MIN / 10)
        m_nType = nType < 10 ? nType * 10 : nType;

    // The prefix is replaced when the element is present and otherwise stays as it was. Blanks
    // around it are cut off first, so the layout of the style text does not get into the prefix.
    CString strPrefix;
    if (tm.ExcludeTag(L"ID_PREFIX", strPrefix)) {
        strPrefix.Trim();
        s_strStylePrefix = strPrefix;
    }
    return TRUE;
}

// ---- GLOBALS and MAINWND

BOOL CZaraVisualManager2007::ParseStyleGlobals(const CString& strItem)
{
    // An empty element returns before the derived defaults below, so it changes nothing at all.
    // The other section readers begin with the same test.
    if (strItem.IsEmpty())
        return FALSE;
    // Much of this section goes into the shared global data rather than into the look.
    // ParseStyleXml later takes presets for other sections from there, which is why GLOBALS has to
    // be read ahead of them.
    CZaraGlobalData& g = g_globalData;
    CZaraTagManager tm(strItem);

    tm.ReadColor(L"BarText", g.m_clrBarText);
    // The bar face also becomes the base of the menu shadow, but only provisionally:
    // MenuShadowColor is read further down and has the last word.
    if (tm.ReadColor(L"BarFace", g.m_clrBarFace)) {
        ResetSolidBrush(g.m_brBarFace, g.m_clrBarFace);
        m_clrMenuShadowBase = g.m_clrBarFace;
    }
    // The active caption's colour and text also serve the inactive caption, and the tags for the
    // inactive one are read afterwards so that they can override this.
    if (tm.ReadColor(L"ActiveCaption", g.m_clrActiveCaption)) {
        g.m_clrInactiveCaption = g.m_clrActiveCaption;
        ResetSolidBrush(g.m_brActiveCaption, g.m_clrActiveCaption);
    }
    if (tm.ReadColor(L"CaptionText", g.m_clrCaptionText))
        g.m_clrInactiveCaptionText = g.m_clrCaptionText;
    tm.ReadColor(L"InactiveCaption", g.m_clrInactiveCaption);
    // This brush is rebuilt without a condition because either of two tags may have changed its
    // colour.
    ResetSolidBrush(g.m_brInactiveCaption, g.m_clrInactiveCaption);
    tm.ReadColor(L"InactiveCaptionText", g.m_clrInactiveCaptionText);
    tm.ReadColor(L"BarShadow", g.m_clrBarShadow);
    tm.ReadColor(L"BarDkShadow", g.m_clrBarDkShadow);
    tm.ReadColor(L"BarLight", g.m_clrBarLight);
    tm.ReadColor(L"BarHilite", g.m_clrBarHilite);

    // Without the tag the brush keeps its colour.
    COLORREF clrFloatBorder = (COLORREF)-1;
    if (tm.ReadColor(L"FloatToolBarBorder", clrFloatBorder))
        ResetSolidBrush(m_brFloatingBorder, clrFloatBorder);

    tm.ReadColor(L"HighlightGradientDark", m_clrHotBottom);
    tm.ReadColor(L"HighlightGradientLight", m_clrHotTop);
    // A pressed gradient without its own tags is the hot one upside down, and a checked one is the
    // pressed one upside down. With hot bottom A and hot top B, pressed gets bottom B and top A,
    // and checked is back at bottom A and top B. Each default must be set after the tags of the
    // state it derives from and before its own.
    m_clrPressedBottom = m_clrHotTop;
    m_clrPressedTop = m_clrHotBottom;
    tm.ReadColor(L"HighlightDnGradientDark", m_clrPressedBottom);
    tm.ReadColor(L"HighlightDnGradientLight", m_clrPressedTop);
    m_clrCheckedBottom = m_clrPressedTop;
    m_clrCheckedTop = m_clrPressedBottom;
    tm.ReadColor(L"HighlightCheckedGradientDark", m_clrCheckedBottom);
    tm.ReadColor(L"HighlightCheckedGradientLight", m_clrCheckedTop);
    tm.ReadColor(L"PressedButtonBorder", m_clrPressedButtonBorder);

    // Background and text are accepted as a pair. They are read into locals first, so a style that
    // names just one of them does not end up with its background under a text colour chosen for
    // another.
    COLORREF clrHighlight = (COLORREF)-1;
    COLORREF clrHighlightText = (COLORREF)-1;
    if (tm.ReadColor(L"Highlight", clrHighlight) && tm.ReadColor(L"HighlightText", clrHighlightText)) {
        g.m_clrHilite = clrHighlight;
        g.m_clrTextHilite = clrHighlightText;
        ResetSolidBrush(g.m_brHilite, g.m_clrHilite);
    }

    tm.ReadColor(L"MenuShadowColor", m_clrMenuShadowBase);

    // The dialog defaults use BarLight and BarShadow, so they have to follow the reading of those
    // two tags above.
    m_clrDlgBackColor = g.m_clrBarLight;
    tm.ReadColor(L"DlgBackColor", m_clrDlgBackColor);
    ResetSolidBrush(m_brDlgBackground, m_clrDlgBackColor);
    m_clrDlgButtonsAreaColor = g.m_clrBarShadow;
    tm.ReadColor(L"DlgButtonsAreaColor", m_clrDlgButtonsAreaColor);
    ResetSolidBrush(m_brDlgButtonsArea, m_clrDlgButtonsAreaColor);

    m_bToolTipParams = tm.ReadToolTipParams(L"TOOLTIP", m_ToolTipParams);

    ResetSolidBrush(m_brBarLight, g.m_clrBarLight);
    return TRUE;
}

BOOL CZaraVisualManager2007::ParseStyleMainWnd(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CZaraTagManager tm(strItem);

    CString strCaption;
    if (tm.ExcludeTag(L"CAPTION", strCaption)) {
        CZaraTagManager tmCaption(strCaption);
        // The caption font comes from the system's metrics, not from the style. The old font is
        // deleted first because a font object must be empty before it can take a new handle, and
        // it is kept when the metrics cannot be had.
        NONCLIENTMETRICS ncm = {};
        if (g_globalData.GetNonClientMetrics(&ncm)) {
            m_fntCaption.DeleteObject();
            m_fntCaption.CreateFontIndirect(&ncm.lfCaptionFont);
        }
        tmCaption.ReadColor(L"ActiveStart", m_clrCaptionActiveStart);
        tmCaption.ReadColor(L"ActiveFinish", m_clrCaptionActiveFinish);
        tmCaption.ReadColor(L"InactiveStart", m_clrCaptionInactiveStart);
        tmCaption.ReadColor(L"InactiveFinish", m_clrCaptionInactiveFinish);
        tmCaption.ReadColor(L"ActiveText", m_clrCaptionActiveText);
        tmCaption.ReadColor(L"InactiveText", m_clrCaptionInactiveText);
        tmCaption.ReadColor(L"ActiveTitleText", m_clrCaptionActiveTitleText);
        tmCaption.ReadColor(L"InactiveTitleText", m_clrCaptionInactiveTitleText);
        // Reset before reading, so that centred text from an earlier style does not carry over
        // into one that lacks the tag.
        m_bCaptionTextCenter = FALSE;
        tmCaption.ReadBool(L"TextCenter", m_bCaptionTextCenter);
        // The application caption falls back to a copy of this border when its own element is
        // missing or unusable, so this one has to be read first.
        ReadRenderer(tmCaption, L"BORDER", m_ctrlCaptionBorder, L"MAINBRD_CAPTION");
        if (!ReadRenderer(tmCaption, L"APP_BORDER", m_ctrlAppCaptionBorder, L"MAINBRD_APPCAPTION"))
            m_ctrlCaptionBorder.CopyTo(m_ctrlAppCaptionBorder);

        // Index 0 is the normal caption and index 1 the small one, here and in the button arrays
        // below. The system's sizes stand unless the style gives acceptable ones.
        m_szCaptionButton[0] = CSize(::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYSIZE));
        m_szCaptionButton[1] = CSize(::GetSystemMetrics(SM_CXSMSIZE), ::GetSystemMetrics(SM_CYSMSIZE));

        CString strButtons;
        if (tmCaption.ExcludeTag(L"BUTTONS", strButtons)) {
            CZaraTagManager tmButtons(strButtons);
            static const LPCWSTR kSizes[] = {L"NORMAL", L"SMALL"};
            static const LPCWSTR kSuffixes[] = {L"", L"_S"};
            // The names and suffixes run in step with the index: for 1 the element is SMALL and
            // the close glyph is SYS_BTN_CLOSE_S. The two background images further down have no
            // suffix, so both sizes draw from the same pictures.
            for (int i = 0; i < 2; i++) {
                CString strButton;
                if (!tmButtons.ExcludeTag(kSizes[i], strButton))
                    continue;
                CZaraTagManager tmButton(strButton);
                // The frames add and take the buttons' width at the caption's
                // edge: a size past any screen leaves the system's.
                CSize sizeButton;
                if (tmButton.ReadSize(L"ConstSize", sizeButton) && zara::IsStyleExtent(sizeButton.cx) &&
                    zara::IsStyleExtent(sizeButton.cy))
                    m_szCaptionButton[i] = sizeButton;
                CSize sizeIcon(0, 0);
                // Without an icon size the glyph lists are left as they were, since the images
                // cannot be cut from their strip without it.
                if (tmButton.ReadSize(L"IconSize", sizeIcon)) {
                    CZaraToolBarImages* glyphs[] = {&m_SysBtnClose[i], &m_SysBtnRestore[i], &m_SysBtnMaximize[i],
                                                    &m_SysBtnMinimize[i], &m_SysBtnHelp[i]};
                    static const LPCWSTR kGlyphs[] = {L"SYS_BTN_CLOSE", L"SYS_BTN_RESTORE", L"SYS_BTN_MAXIMIZE",
                                                      L"SYS_BTN_MINIMIZE", L"SYS_BTN_HELP"};
                    // The two arrays are matched by position, so a new glyph has to be added at
                    // the same place in both.
                    for (int j = 0; j < (int)_countof(kGlyphs); j++) {
                        CZaraToolBarImages& images = *glyphs[j];
                        images.Clear();
                        images.m_bAutoCheckPremlt = TRUE;
                        images.SetImageSize(sizeIcon);
                        images.LoadFromResource(GetStylePath(CString(kGlyphs[j]) + kSuffixes[i]));
                    }
                }
                // The button's own text describes its background; there is no child element for
                // it. It is parsed twice, so the close button and the others share one geometry
                // and differ in the image.
                const CString strRest = tmButton.GetBuffer();
                CZaraControlRendererParams params(GetStylePath(L"SYS_BTN_BACK"), CRect(), CRect());
                // Unlike in ReadRenderer, text that cannot be parsed leaves the previous
                // background in place, because CreateRenderer is then not reached.
                if (zara::ParseControlRendererParams(strRest, params))
                    CreateRenderer(m_ctrlSysBtnBack[i], params);
                CZaraControlRendererParams paramsClose(GetStylePath(L"SYS_BTN_CLOSE_BACK"), CRect(), CRect());
                if (zara::ParseControlRendererParams(strRest, paramsClose))
                    CreateRenderer(m_ctrlSysBtnCloseBack[i], paramsClose);
            }
        }
    }

    ReadRenderer(tm, L"BORDER", m_ctrlMainBorder, L"MAINBRD");
    ReadRenderer(tm, L"BORDER_MDICHILD", m_ctrlMDIChildBorder, L"MDICHILDBRD");
    ReadRenderer(tm, L"BORDER_DIALOG", m_ctrlDialogBorder, L"DIALOGBRD");
    if (tm.ReadColor(L"MainClientArea", m_clrMainClientArea))
        ResetSolidBrush(m_brMainClientArea, m_clrMainClientArea);
    return TRUE;
}

// ---- MENU and BARS

BOOL CZaraVisualManager2007::ParseStyleMenu(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CZaraTagManager tm(strItem);

    if (tm.ReadColor(L"Light", m_clrMenuBackground))
        ResetSolidBrush(m_brMenuBackground, m_clrMenuBackground);
    // Marks the colour as not given. It is no colour to paint with until ParseStyleXml has
    // replaced it after reading BARS and built the brush from it.
    m_clrMenuRarely = CLR_DEFAULT;
    tm.ReadColor(L"Rarely", m_clrMenuRarely);
    tm.ReadColor(L"Border", m_clrMenuBorder);
    // Where a colour has a pen or brush of its own, the two are renewed together; changing the
    // colour alone would leave painting with the old object.
    if (tm.ReadColor(L"Separator1", m_clrMenuSeparator1))
        ResetSolidPen(m_penSeparator, m_clrMenuSeparator1);
    if (tm.ReadColor(L"Separator2", m_clrMenuSeparator2))
        ResetSolidPen(m_penMenuSeparator2, m_clrMenuSeparator2);
    COLORREF clrGroupBack = (COLORREF)-1;
    if (tm.ReadColor(L"GroupBackground", clrGroupBack))
        ResetSolidBrush(m_brMenuGroupBackground, clrGroupBack);
    tm.ReadColor(L"GroupText", m_clrMenuGroupText);
    if (tm.ReadColor(L"ItemBorder", m_clrMenuItemBorder))
        ResetSolidPen(m_penMenuItemBorder, m_clrMenuItemBorder);
    tm.ReadInt(L"BorderSize", m_nPopupMenuBorderSize);

    ReadRenderer(tm, L"ItemBack", m_ctrlMenuItemBack, L"MENU_ITEM_BACK");
    ReadImages(tm, L"ItemCheck", m_MenuItemMarkerC, L"MENU_ITEM_MARKER_C");
    ReadImages(tm, L"ItemRadio", m_MenuItemMarkerR, L"MENU_ITEM_MARKER_R");
    ReadImages(tm, L"ItemPin", m_MenuItemPin, L"MENU_ITEM_PIN");
    ReadRenderer(tm, L"ItemShowAll", m_ctrlMenuItemShowAll, L"MENU_ITEM_SHOWALL");
    // Index 0 is the enabled item and 1 the disabled one. For the scroll buttons below, 0 is the
    // top and 1 the bottom.
    ReadRenderer(tm, L"Highlighted", m_ctrlMenuHighlighted[0], L"MENU_BTN");
    ReadRenderer(tm, L"HighlightedDisabled", m_ctrlMenuHighlighted[1], L"MENU_BTN_DISABLED");
    ReadRenderer(tm, L"ButtonBorder", m_ctrlMenuButtonBorder, L"MENU_BTN_V_SEPARATOR");
    ReadRenderer(tm, L"ScrollBtn_T", m_ctrlMenuScrollBtn[0], L"MENU_BTN_SCROLL_T");
    ReadRenderer(tm, L"ScrollBtn_B", m_ctrlMenuScrollBtn[1], L"MENU_BTN_SCROLL_B");
    tm.ReadColor(L"TextNormal", m_clrMenuText);
    tm.ReadColor(L"TextHighlighted", m_clrMenuTextHighlighted);
    tm.ReadColor(L"TextDisabled", m_clrMenuTextDisabled);

    // The shared menu glyphs take the style's text colours.
    COLORREF clrGlyph = m_clrMenuText;
    CString strColors;
    // Black2 defaults to whatever Black came out as, because both are read into the same variable;
    // with neither tag, both glyph sets take the normal menu text. These two sets are rebuilt each
    // time, while the four in the table are rebuilt just when their tag is there.
    if (tm.ExcludeTag(L"COLORS", strColors)) {
        CZaraTagManager tmColors(strColors);
        tmColors.ReadColor(L"Black", clrGlyph);
        MenuGlyphSet::CreateColored(MenuGlyphSet::StateBlack, clrGlyph);
        tmColors.ReadColor(L"Black2", clrGlyph);
        MenuGlyphSet::CreateColored(MenuGlyphSet::StateBlack2, clrGlyph);
        static const struct {
            LPCWSTR lpszTag;
            int nState;
        } kStates[] = {{L"Gray", MenuGlyphSet::StateGray},
                       {L"LtGray", MenuGlyphSet::StateLtGray},
                       {L"White", MenuGlyphSet::StateWhite},
                       {L"DkGray", MenuGlyphSet::StateDkGray}};
        for (const auto& state : kStates) {
            COLORREF clr = (COLORREF)-1;
            if (tmColors.ReadColor(state.lpszTag, clr))
                MenuGlyphSet::CreateColored(state.nState, clr);
        }
    } else {
        // Without COLORS one tag colours both black sets, and the other four states keep the
        // glyphs they have.
        tm.ReadColor(L"ImagesColor", clrGlyph);
        MenuGlyphSet::CreateColored(MenuGlyphSet::StateBlack, clrGlyph);
        MenuGlyphSet::CreateColored(MenuGlyphSet::StateBlack2, clrGlyph);
    }
    return TRUE;
}

BOOL CZaraVisualManager2007::ParseStyleBars(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CZaraGlobalData& g = g_globalData;
    CZaraTagManager tm(strItem);
    CString strBar;

    if (tm.ExcludeTag(L"DEFAULT", strBar)) {
        CZaraTagManager tmBar(strBar);
        if (tmBar.ReadColor(L"Bkgnd", m_clrBarBackground)) {
            ResetSolidBrush(m_brBarBackground, m_clrBarBackground);
            ResetSolidBrush(m_brMenuConnection, m_clrBarBackground);
        }
        tmBar.ReadColor(L"GradientLight", m_clrDockGradientEnd);
        // The start follows the end until GradientDark says otherwise, so a style that gives
        // GradientLight alone gets a flat dock background in that colour.
        m_clrDockGradientStart = m_clrDockGradientEnd;
        tmBar.ReadColor(L"GradientDark", m_clrDockGradientStart);
    }

    if (tm.ExcludeTag(L"TOOLBAR", strBar)) {
        CZaraTagManager tmBar(strBar);
        // The toolbar starts from the dock gradient, which is why DEFAULT is handled first. The
        // disabled colour is blended from these presets, before the toolbar's own gradient is
        // read.
        m_clrToolbarLight = m_clrDockGradientEnd;
        m_clrToolbarDark = m_clrDockGradientStart;
        m_clrToolbarDisabled = CZaraDrawManager::BlendColorsHls(m_clrToolbarDark, m_clrToolbarLight, 1.0, 1, 1);
        tmBar.ReadColor(L"GradientLight", m_clrToolbarLight);
        tmBar.ReadColor(L"GradientDark", m_clrToolbarDark);
        // The vertical gradient falls back to the horizontal one, so it is preset after the
        // horizontal tags and before its own.
        m_clrToolbarVertStart = m_clrToolbarLight;
        m_clrToolbarVertEnd = m_clrToolbarDark;
        tmBar.ReadColor(L"GradientVertLight", m_clrToolbarVertStart);
        tmBar.ReadColor(L"GradientVertDark", m_clrToolbarVertEnd);
        tmBar.ReadColor(L"CustomizeButtonGradientLight", m_clrCustomizeLight);
        tmBar.ReadColor(L"CustomizeButtonGradientDark", m_clrCustomizeDark);
        ReadImages(tmBar, L"GRIPPER", m_ToolBarGripper, L"GRIPPER");
        ReadImages(tmBar, L"TEAR", m_ToolBarTear, L"TEAR");
        ReadRenderer(tmBar, L"BUTTON", m_ctrlToolBarBtn, L"TB_BTN");
        // Normal and highlighted text restart from the BarText of GLOBALS. The disabled text has
        // no such preset and keeps its value when the tag is missing.
        m_clrToolBarBtnText = m_clrToolBarBtnTextHighlighted = g.m_clrBarText;
        tmBar.ReadColor(L"TextNormal", m_clrToolBarBtnText);
        tmBar.ReadColor(L"TextHighlighted", m_clrToolBarBtnTextHighlighted);
        tmBar.ReadColor(L"TextDisabled", m_clrToolBarBtnTextDisabled);
        if (tmBar.ReadColor(L"BottomLineColor", m_clrToolbarEdge))
            ResetSolidPen(m_penToolbarEdge, m_clrToolbarEdge);
        ResetSolidPen(m_penToolbarEdgeLight,
                      CZaraDrawManager::MixColorsPercent(m_clrToolbarEdge, RGB(255, 255, 255), 95));
        ResetSolidPen(m_penSeparatorLight, RGB(255, 255, 255));
    }

    if (tm.ExcludeTag(L"MENUBAR", strBar)) {
        CZaraTagManager tmBar(strBar);
        // The menu bar inherits gradient and texts from the toolbar, so TOOLBAR has to come first.
        // If that element is absent, the values the toolbar already has are used.
        m_clrMenuBarGradientLight = m_clrToolbarLight;
        m_clrMenuBarGradientDark = m_clrToolbarDark;
        tmBar.ReadColor(L"GradientLight", m_clrMenuBarGradientLight);
        tmBar.ReadColor(L"GradientDark", m_clrMenuBarGradientDark);
        m_clrMenuBarGradientVertLight = m_clrMenuBarGradientLight;
        m_clrMenuBarGradientVertDark = m_clrMenuBarGradientDark;
        tmBar.ReadColor(L"GradientVertLight", m_clrMenuBarGradientVertLight);
        tmBar.ReadColor(L"GradientVertDark", m_clrMenuBarGradientVertDark);
        m_clrMenuBarBtnText = m_clrToolBarBtnText;
        m_clrMenuBarBtnTextHighlighted = m_clrToolBarBtnTextHighlighted;
        m_clrMenuBarBtnTextDisabled = m_clrToolBarBtnTextDisabled;
        tmBar.ReadColor(L"TextNormal", m_clrMenuBarBtnText);
        tmBar.ReadColor(L"TextHighlighted", m_clrMenuBarBtnTextHighlighted);
        tmBar.ReadColor(L"TextDisabled", m_clrMenuBarBtnTextDisabled);
        ReadRenderer(tmBar, L"BUTTON", m_ctrlMenuBarBtn, L"MB_BTN");
    }

    if (tm.ExcludeTag(L"POPUPBAR", strBar)) {
        CZaraTagManager tmBar(strBar);
        ReadRenderer(tmBar, L"BORDER", m_ctrlPopupBorder, L"POPMENU_BRD");
        CString strResize;
        if (tmBar.ExcludeTag(L"RESIZEBAR", strResize)) {
            CZaraTagManager tmResize(strResize);
            ReadRenderer(tmResize, L"BACK", m_ctrlPopupResizeBar, L"POPMENU_RSB");
            ReadImages(tmResize, L"ICON_HV", m_PopupResizeBar_HV, L"POPMENU_RSB_ICON_HV");
            ReadImages(tmResize, L"ICON_HVT", m_PopupResizeBar_HVT, L"POPMENU_RSB_ICON_HVT");
            ReadImages(tmResize, L"ICON_V", m_PopupResizeBar_V, L"POPMENU_RSB_ICON_V");
        }
    }

    if (tm.ExcludeTag(L"STATUSBAR", strBar)) {
        CZaraTagManager tmBar(strBar);
        ReadRenderer(tmBar, L"BACK", m_ctrlStatusBarBack, L"SB_BACK");
        ReadRenderer(tmBar, L"BACK_EXT", m_ctrlStatusBarBack_Ext, L"SB_BACK_EXT");
        ReadImages(tmBar, L"PANEBORDER", m_StatusBarPaneBorder, L"SB_PANEBRD");
        ReadImages(tmBar, L"SIZEBOX", m_StatusBarSizeBox, L"SB_SIZEBOX");
        m_clrStatusBarText = m_clrMenuBarBtnText;
        // Both disabled texts begin with the menu bar's. A TextDisabled tag changes just the
        // first; the extended area needs its own tag to differ from the menu bar.
        m_clrStatusBarTextDisabled = m_clrExtenedStatusBarTextDisabled = m_clrMenuBarBtnTextDisabled;
        tmBar.ReadColor(L"TextNormal", m_clrStatusBarText);
        tmBar.ReadColor(L"TextDisabled", m_clrStatusBarTextDisabled);
        tmBar.ReadColor(L"TextExtendedDisabled", m_clrExtenedStatusBarTextDisabled);
    }

    if (tm.ExcludeTag(L"CAPTIONBAR", strBar)) {
        CZaraTagManager tmBar(strBar);
        tmBar.ReadColor(L"GradientLight", m_clrCaptionBarTop);
        tmBar.ReadColor(L"GradientDark", m_clrCaptionBarBottom);
        tmBar.ReadColor(L"TextNormal", m_clrCaptionBarText);
        // The message text follows the normal text of this section, so it is set between the two
        // tags. ParseStyleXml later uses the normal text as the preset for the Outlook captions.
        m_clrCaptionBarTextMessage = m_clrCaptionBarText;
        tmBar.ReadColor(L"TextMessage", m_clrCaptionBarTextMessage);
    }

    if (tm.ExcludeTag(L"SCROLLBAR", strBar)) {
        CZaraTagManager tmBar(strBar);
        static const LPCWSTR kDirections[] = {L"HORZ", L"VERT"};
        static const LPCWSTR kLetters[] = {L"H", L"V"};
        for (int nDir = 0; nDir < 2; nDir++) {
            CString strDir;
            if (!tmBar.ExcludeTag(kDirections[nDir], strDir))
                continue;
            CZaraTagManager tmDir(strDir);
            for (int nVariant = 0; nVariant < 2; nVariant++) {
                // Horizontal parts take indices 0 and 1, vertical ones 2 and 3. The second
                // vertical thumb has nDir 1 and nVariant 1, hence index 3, tag THUMB_BACK_2 and
                // image SB_V_THUMB_BACK_2.
                const int nIndex = nDir * 2 + nVariant;
                // The table holds references to the renderers of the current index, so it has to
                // be rebuilt for each variant and cannot be static like the name arrays.
                const struct {
                    LPCWSTR lpszPart;
                    CZaraControlRenderer& renderer;
                } parts[] = {{L"BACK", m_ctrlScrollBar_Back[nIndex]},
                             {L"ITEM", m_ctrlScrollBar_Item[nIndex]},
                             {L"THUMB_BACK", m_ctrlScrollBar_ThumbBack[nIndex]},
                             {L"THUMB_ICON", m_ctrlScrollBar_ThumbIcon[nIndex]}};
                for (const auto& part : parts) {
                    CString strTag;
                    strTag.Format(L"%s_%d", part.lpszPart, nVariant + 1);
                    CString strImage;
                    // The cast is needed because Format takes variable arguments, and %s expects a
                    // plain character pointer rather than a CString object.
                    strImage.Format(L"SB_%s_%s", kLetters[nDir], (LPCWSTR)strTag);
                    ReadRenderer(tmDir, strTag, part.renderer, strImage);
                }
            }
        }
    }
    return TRUE;
}
