// The Visual Studio 2010 look: its colour mode, its fixed palette and the
// global bar greys it writes on every colour rebuild.

#include "CZaraVisualManagerVS2010.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraLookHelpers.h"

// Builds a complete palette once per colour rebuild and stores it in members and shared globals,
// which the drawing methods then only read. The base look's rebuild runs first, and this class
// overwrites its results only in colour mode, so otherwise the inherited colours stand. Brushes
// and pens are remade right beside their colours and must change with them. The macro lets the
// framework create the look by its runtime class, which works because the constructor's one
// argument has a default.
IMPLEMENT_DYNCREATE(CZaraVisualManagerVS2010, CZaraVisualManagerVS2008)

namespace look_vs2010 {

// The dotted pattern laid over the tab-area gradient: clear bits take the
// DC's text colour, set bits its background colour.
void CreateTabsAreaPattern(CBrush& br)
{
    static const WORD kRows[8] = {0xDD, 0xDD, 0x77, 0x77, 0xDD, 0xDD, 0x77, 0x77};
    CBitmap bmp;
    // If the bitmap cannot be made, the brush from an earlier rebuild stays usable.
    if (!bmp.CreateBitmap(8, 8, 1, 1, kRows))
        return;
    // The brush is remade on every rebuild, and an MFC object must give up its old handle before
    // it takes a new one. The bitmap may go once the brush exists.
    br.DeleteObject();
    br.CreatePatternBrush(&bmp);
}

}  // namespace look_vs2010

// The colours start at -1 because the rebuild returns early outside colour mode and would
// otherwise leave them uninitialised.
CZaraVisualManagerVS2010::CZaraVisualManagerVS2010(BOOL bIsTemporary) : CZaraVisualManagerVS2008(bIsTemporary)
{
    m_clrHighlightMiddle = m_clrHighlightTop = m_clrHighlightBottom = (COLORREF)-1;
    m_clrLightFace = m_clrLightFace2 = (COLORREF)-1;
    m_clrMenuBarGradientBottom = m_clrMenuBarGradientTop = (COLORREF)-1;
    m_clrTabGradientDark = m_clrTabGradientLight = (COLORREF)-1;
    m_clrEditBorder = m_clrEditBorderDisabled = m_clrEditArea = m_clrEditAreaDisabled = (COLORREF)-1;
    m_clrCaptionDark = m_clrCaptionLight = (COLORREF)-1;
    m_clrFocusedSelectionText = m_clrUnfocusedSelectionText = (COLORREF)-1;
    m_bGripperLightDots = FALSE;
    m_bConnectMenuToParent = TRUE;
    m_bNoExpandBoxFill = TRUE;
    // This class's rebuild: the base classes' constructors ran theirs.
    CZaraVisualManagerVS2010::OnUpdateSystemColors();
}

CZaraVisualManagerVS2010::~CZaraVisualManagerVS2010()
{
    // The next look finds the plain glyphs in set 3 again.
    MenuGlyphSet::CreateColored(MenuGlyphSet::StateWhite, (COLORREF)-1);
}

// The globals are read afresh on each call, so the answer follows display changes. At 8 bits per
// pixel it is false; at 16 it is true unless a high-contrast scheme is on.
BOOL CZaraVisualManagerVS2010::IsColorMode()
{
    const CZaraGlobalData& g = g_globalData;
    return g.m_nBitsPerPixel > 8 && !g.m_bIsBlackHighContrast && !g.m_bIsWhiteHighContrast;
}

void CZaraVisualManagerVS2010::UpdateBarColors()
{
    if (!IsColorMode()) {
        CZaraVisualManager2003::UpdateBarColors();
        return;
    }
    // These are shared globals, so the greys reach code outside this class. The inherited
    // GetTabFrameColors, for one, hands out m_clrBarShadow, here 160 in each channel.
    CZaraGlobalData& g = g_globalData;
    g.m_clrBarFace = RGB(240, 240, 240);
    g.m_clrBarShadow = RGB(160, 160, 160);
    g.m_clrBarHilite = RGB(255, 255, 255);
    g.m_clrBarDkShadow = RGB(120, 120, 120);
    g.m_clrBarLight = RGB(245, 245, 245);
    zara::look::ResetSolidBrush(g.m_brBarFace, g.m_clrBarFace);
}

void CZaraVisualManagerVS2010::OnUpdateSystemColors()
{
    using zara::look::ResetSolidBrush;
    using zara::look::ResetSolidPen;

    // Must come first: it sets members that are not assigned below, such as m_clrPressedBottom,
    // and would overwrite the palette if it ran later.
    CZaraVisualManagerVS2008::OnUpdateSystemColors();
    if (!IsColorMode()) {
        // An empty brush marks the absence of a dialog background. Other palette members are not
        // reset here, so drawing code has to check IsColorMode before using them.
        m_brDialogBackground.DeleteObject();
        return;
    }
    look_vs2010::CreateTabsAreaPattern(m_brTabsAreaPattern);

    // Pale yellow highlights.
    m_clrHighlight = RGB(255, 239, 187);
    ResetSolidBrush(m_brHighlight, m_clrHighlight);
    m_clrHighlightDn = RGB(255, 232, 166);
    ResetSolidBrush(m_brHighlightDn, m_clrHighlightDn);
    m_clrHighlightChecked = RGB(255, 232, 166);
    ResetSolidBrush(m_brHighlightChecked, m_clrHighlightChecked);
    // The pressed gradient's second colour keeps the base looks' value.
    m_clrPressedTop = RGB(255, 232, 166);
    m_clrHotTop = RGB(255, 250, 235);
    m_clrHotBottom = RGB(255, 236, 181);
    // Equal ends make the checked gradient a plain fill.
    m_clrCheckedTop = m_clrCheckedBottom = m_clrHotTop;
    // This repeats the value m_brHighlightDn was built from, so colour and brush agree. Changing
    // m_clrPressedTop alone would part them.
    m_clrHighlightDn = m_clrPressedTop;

    m_clrMenuBackground = RGB(208, 215, 236);
    m_clrMenuItemBorder = RGB(229, 195, 101);
    m_clrPressedButtonBorder = RGB(229, 195, 101);
    ResetSolidPen(m_penMenuItemBorder, m_clrMenuItemBorder);
    ResetSolidBrush(m_brMenuBackground, m_clrMenuBackground);

    // Light blue-grey bars.
    m_clrToolbarLight = m_clrToolbarDark = RGB(188, 199, 216);
    // With both ends equal, the inherited frame-wide gradient comes out as one flat colour in this
    // look.
    m_clrDockGradientStart = m_clrDockGradientEnd = RGB(156, 170, 193);
    m_clrToolbarVertStart = m_clrToolbarVertEnd = m_clrToolbarLight;
    m_clrCustomizeDark = m_clrCustomizeLight = m_clrToolbarEdge = RGB(213, 220, 232);
    m_clrToolbarDarkShade = m_clrToolbarDark;
    ResetSolidBrush(m_brTabBackground, m_clrToolbarLight);
    ResetSolidBrush(m_brToolbarLight, m_clrToolbarLight);
    m_clrToolbarDisabled = CZaraDrawManager::BlendColorsHls(m_clrToolbarDark, m_clrToolbarLight, 0.92, TRUE, TRUE);
    ResetSolidPen(m_penToolbarEdge, m_clrToolbarEdge);

    // The VS2005 bar background and close button brushes.
    ResetSolidBrush(m_brDroppedMenuButton, m_clrBarBackground);
    ResetSolidBrush(m_brPopupButtonPressed, RGB(255, 252, 244));
    m_clrSeparator = RGB(133, 145, 162);
    ResetSolidPen(m_penSeparator, m_clrSeparator);
    m_clrMenuBorder = RGB(149, 149, 149);

    m_clrHighlightMiddle = RGB(255, 243, 207);
    m_clrHighlightTop = RGB(255, 251, 240);
    // Copied from the hot button gradient, so it has to follow that assignment; the active
    // caption's lower half then matches a hot button's bottom.
    m_clrHighlightBottom = m_clrHotBottom;
    m_clrLightFace = m_clrLightFace2 = RGB(233, 236, 238);
    ResetSolidBrush(m_brLightFace, m_clrLightFace);
    ResetSolidBrush(m_brDarkFace, RGB(41, 57, 85));

    m_clrMenuBarGradientBottom = RGB(174, 185, 205);
    m_clrMenuBarGradientTop = RGB(202, 211, 226);
    m_clrTabGradientDark = RGB(76, 92, 116);
    m_clrTabGradientLight = RGB(107, 117, 121);
    // The qualified name reaches this base class's member even if a class in between declares one
    // of the same name.
    CZaraVisualManager2003::m_clrGripper = RGB(96, 114, 140);
    m_clrSeparatorLight = RGB(190, 195, 203);
    ResetSolidBrush(m_brMenuConnection, m_clrLightFace);

    // Edit borders follow the separator colour, 133, 145, 162, which must already be set.
    m_clrEditBorder = m_clrSeparator;
    m_clrEditBorderDisabled = RGB(164, 173, 186);
    m_clrEditArea = RGB(241, 243, 248);
    m_clrEditAreaDisabled = RGB(213, 220, 232);
    ResetSolidBrush(m_brEditAreaDisabled, m_clrEditAreaDisabled);
    ResetSolidBrush(m_brWhite, RGB(255, 255, 255));

    m_clrCaptionDark = RGB(62, 83, 120);
    m_clrCaptionLight = RGB(77, 96, 130);
    m_clrCaptionBarBottom = m_clrCaptionDark;
    m_clrCaptionBarTop = m_clrCaptionLight;

    ResetSolidBrush(m_brDialogBackground, m_clrToolbarLight);

    // The glyph set outlives this object, which is why the destructor recolours it.
    MenuGlyphSet::CreateColored(MenuGlyphSet::StateWhite, RGB(206, 212, 221));

    m_clrSelectedBack = RGB(173, 195, 232);
    m_clrSelectedText = m_clrFocusedSelectionText = RGB(0, 0, 0);
    m_clrSelectedBackInactive = RGB(202, 213, 242);
    m_clrSelectedTextInactive = m_clrUnfocusedSelectionText = RGB(0, 0, 0);
    ResetSolidBrush(m_brFocusedSelection, m_clrSelectedBack);
    ResetSolidBrush(m_brUnfocusedSelection, m_clrSelectedBackInactive);

    m_clrReportGroupText = m_clrCaptionDark;
    ResetSolidBrush(m_brAutoHideButton, RGB(75, 94, 129));
    ResetSolidBrush(m_brBarShadow, RGB(54, 73, 105));
    m_clrMainButton = m_clrCaptionLight;
}

void CZaraVisualManagerVS2010::FillActiveCaption(CDC* pDC, const CRect& rect)
{
    // The last two colours are the same, so the lower part is plain. At 50 percent, a caption 20
    // pixels high splits into 10 and 10.
    CZaraDrawManager(*pDC).FillTwoPartGradient(rect, m_clrHighlightMiddle, m_clrHighlightTop, m_clrHighlightBottom,
                                               m_clrHighlightBottom, TRUE, 50);
}

void CZaraVisualManagerVS2010::FillInactiveCaption(CDC* pDC, const CRect& rect)
{
    CZaraDrawManager(*pDC).FillGradient(rect, m_clrCaptionDark, m_clrCaptionLight, TRUE);
}

void CZaraVisualManagerVS2010::FrameGlassAware(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // Plain GDI drawing leaves the alpha channel at zero, which glass shows as transparent, so the
    // frame goes through the draw manager there.
    if (CZaraToolBarImages::s_bIsDrawOnGlass)
        CZaraDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

COLORREF CZaraVisualManagerVS2010::EditBorderColor(BOOL bDisabled, BOOL bHot) const
{
    // Disabled wins over hot: a disabled box under the mouse keeps the disabled border.
    if (bDisabled)
        return m_clrEditBorderDisabled;
    return bHot ? m_clrMenuItemBorder : m_clrEditBorder;
}
