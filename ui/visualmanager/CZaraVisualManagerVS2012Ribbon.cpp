// The Visual Studio 2012 look of the ribbon: an accent-coloured bar with
// white text, categories framed by single separator lines with a gap under
// the active tab, outlined tabs, coloured strips on context tabs, a text
// label on the main button, and flat single-pixel frames on elements.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "ZaraLookRibbonTable.h"

#include <algorithm>

namespace look_vs2012_ribbon {

// Reads the tab's data through a function table, as the ribbon classes are only declared here.
// With a null pointer or an empty table entry the record comes back as it was constructed, so
// callers need no test. CategoryOf and PanelOf work the same way.
zara::LookRibbonTab TabOf(CZaraRibbonTab* pTab)
{
    zara::LookRibbonTab tab;
    if (pTab != nullptr && zara::LookRibbon().pfnGetTab != nullptr)
        zara::LookRibbon().pfnGetTab(pTab, tab);
    return tab;
}

zara::LookRibbonCategory CategoryOf(CZaraRibbonCategory* pCategory)
{
    zara::LookRibbonCategory category;
    if (pCategory != nullptr && zara::LookRibbon().pfnGetCategory != nullptr)
        zara::LookRibbon().pfnGetCategory(pCategory, category);
    return category;
}

zara::LookRibbonPanel PanelOf(CZaraRibbonPanel* pPanel)
{
    zara::LookRibbonPanel panel;
    if (pPanel != nullptr && zara::LookRibbon().pfnGetPanel != nullptr)
        zara::LookRibbon().pfnGetPanel(pPanel, panel);
    return panel;
}

// Turns a typed ribbon pointer into its base element by kind and reads its state. The kind has to
// fit the type of p, because the template accepts any pair.
template <typename T>
zara::LookRibbonElement StateOf(T* p, zara::LookRibbonKind kind)
{
    return zara::look::RibbonState(zara::look::RibbonElement(p, kind));
}

// A line or open path drawn with a one-pixel pen of one colour.
class PenScope {
public:
    // The pen is a member and so is complete before the constructor's body selects it.
    PenScope(CDC* pDC, COLORREF clr) : m_pDC(pDC), m_pen(PS_SOLID, 1, clr) { m_pOld = pDC->SelectObject(&m_pen); }
    // The body of a destructor runs before the members are destroyed, so the pen is deselected by
    // the time CPen deletes it.
    ~PenScope() { m_pDC->SelectObject(m_pOld); }
    // A copy would put the old pen back a second time, hence no copying.
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    // Borrowed: the device context must outlive this object.
    CDC* m_pDC;
    CPen m_pen;
    CPen* m_pOld;
};

// LineTo leaves out its end point, so a line from 0 to 10 covers pixels 0 to 9. Callers pass the
// edge after the last pixel they want.
void Line(CDC* pDC, COLORREF clr, int x1, int y1, int x2, int y2)
{
    PenScope pen(pDC, clr);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // On glass plain GDI calls do not give pixels a proper alpha value, so the frame goes through
    // the draw manager, where -1 stands for no fill.
    if (CZaraToolBarImages::s_bIsDrawOnGlass)
        CZaraDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

}  // namespace look_vs2012_ribbon

COLORREF CZaraVisualManagerVS2012::MenuSeparatorColor() const
{
    // Without a colour of its own the menu separator is the separator pen's.
    return m_clrMenuSeparator != (COLORREF)-1 ? m_clrMenuSeparator : m_clrSeparator;
}

COLORREF CZaraVisualManagerVS2012::GetRibbonBackgroundTextColor()
{
    return IsColorMode() ? RGB(255, 255, 255) : g_globalData.m_clrBarText;
}

// Tells whether the status bar is dark enough for white text, and callers use it that way. With no
// colour set, or with black, the answer is yes at once; otherwise the lightness decides. RGB(0,
// 122, 204) has a lightness of 0.4 and gives TRUE, white has 1.0 and gives FALSE.
BOOL CZaraVisualManagerVS2012::IsAccentColorSet()
{
    if (s_clrStatusBar == (COLORREF)-1 || s_clrStatusBar == 0)
        return TRUE;
    double dHue = 0.0, dSaturation = 0.0, dLightness = 0.0;
    zara::ColorToHls(s_clrStatusBar, dHue, dSaturation, dLightness);
    return dLightness < 0.7;
}

// Besides its use for menu checks this colours the label on the main button, in
// OnDrawRibbonMainButtonIcon.
COLORREF CZaraVisualManagerVS2012::GetMenuItemCheckColor(CZaraBaseRibbonElement* pElement)
{
    return zara::look::RibbonState(pElement).bDisabled ? RGB(128, 128, 128) : RGB(253, 253, 253);
}

COLORREF CZaraVisualManagerVS2012::GetMenuItemGlyphColor(CZaraBaseRibbonElement* pElement)
{
    return zara::look::RibbonState(pElement).bDisabled ? RGB(192, 192, 192) : RGB(255, 255, 255);
}

COLORREF CZaraVisualManagerVS2012::OnFillRibbonBackground(CDC* pDC, CRect rect)
{
    if (!IsColorMode())
        return CZaraVisualManager::OnFillRibbonBackground(pDC, rect);
    // With a null device context nothing is painted, but the text colour is still returned, so the
    // method also serves as a colour query.
    if (pDC != nullptr)
        pDC->FillRect(rect, &m_brAccent);
    return GetRibbonBackgroundTextColor();
}

COLORREF CZaraVisualManagerVS2012::OnFillRibbonPanelCaption(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectCaption)
{
    if (!IsColorMode())
        return CZaraVisualManager2003::OnFillRibbonPanelCaption(pDC, pPanel, rectCaption);
    // The caption gets no fill of its own in the colour mode; what is already painted behind it
    // shows through.
    return g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManagerVS2012::OnDrawRibbonCaptionLine(CDC* pDC, CZaraRibbonBar* pBar, CRect rect)
{
    if (!IsColorMode())
        return CZaraVisualManagerVS2010::OnDrawRibbonCaptionLine(pDC, pBar, rect);
    // No line is drawn in the colour mode; just the caption's text colour is handed back.
    return m_clrRibbonCaptionText;
}

COLORREF CZaraVisualManagerVS2012::GetBackstageTextColor()
{
    return IsColorMode() ? g_globalData.m_clrBarText : CZaraVisualManager::GetBackstageTextColor();
}

COLORREF CZaraVisualManagerVS2012::GetBackstagePageTextColor()
{
    return IsColorMode() ? Accent() : CZaraVisualManager::GetBackstagePageTextColor();
}

COLORREF CZaraVisualManagerVS2012::GetRibbonButtonsGroupSeparatorColor()
{
    // In the colour mode the -1 stands for no colour.
    return IsColorMode() ? (COLORREF)-1 : CZaraVisualManager2003::GetRibbonButtonsGroupSeparatorColor();
}

void CZaraVisualManagerVS2012::OnFillRibbonPanelMenuBarEx(CDC* pDC, CZaraRibbonPanelMenuBar* pBar, CRect rect)
{
    if (!IsColorMode()) {
        CZaraVisualManager::OnFillRibbonPanelMenuBarEx(pDC, pBar, rect);
        return;
    }
    if (pDC != nullptr)
        pDC->FillRect(rect, &m_brControlFace);
}

void CZaraVisualManagerVS2012::OnDrawRibbonPanelBackgroundExtra(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsColorMode())
        return;
    const int x = (rect.left + rect.right) / 2;
    look_vs2012_ribbon::Line(pDC, MenuSeparatorColor(), x, rect.top, x, rect.bottom);
}

void CZaraVisualManagerVS2012::OnDrawRibbonSeparator(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect)
{
    if (!IsColorMode()) {
        CZaraVisualManager2003::OnDrawRibbonSeparator(pDC, pElement, rect);
        return;
    }
    if (pDC == nullptr)
        return;
    const int x = (rect.left + rect.right) / 2;
    // The same line either way, but on glass it is drawn through the draw manager, as Frame does.
    if (CZaraToolBarImages::s_bIsDrawOnGlass)
        CZaraDrawManager(*pDC).DrawLine(x, rect.top, x, rect.bottom - 1, MenuSeparatorColor());
    else
        look_vs2012_ribbon::Line(pDC, MenuSeparatorColor(), x, rect.top, x, rect.bottom - 1);
}

void CZaraVisualManagerVS2012::OnDrawRibbonCategoryBackground(CDC* pDC, CZaraRibbonCategory* pCategory, CRect rect)
{
    if (!IsColorMode()) {
        CZaraVisualManagerVS2010::OnDrawRibbonCategoryBackground(pDC, pCategory, rect);
        return;
    }
    if (pDC == nullptr)
        return;
    // The fill comes first, because the outline below lies on the rectangle's outermost pixels and
    // would be covered.
    pDC->FillRect(rect, &m_brRibbonEditBack);
    const zara::LookRibbonCategory category = look_vs2012_ribbon::CategoryOf(pCategory);
    // A category in a popup has no tab of its own: the one it was cloned from.
    const CRect rectTab =
        category.bInPopup && category.rectTab.IsRectEmpty() ? category.rectClonedTab : category.rectTab;
    // The top edge leaves a gap under the active tab.
    look_vs2012_ribbon::PenScope pen(pDC, MenuSeparatorColor());
    // For a category from 0 to 500 and a tab from 100 to 160 the first piece covers pixels 0 to
    // 100 and the second starts at 158, so 101 to 157 stay open and the tab runs into the page.
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rectTab.left + 1, rect.top);
    pDC->MoveTo(rectTab.right - 2, rect.top);
    pDC->LineTo(rect.right - 1, rect.top);
    // Each LineTo goes on from where the last one ended, so these calls must keep their order to
    // close the outline clockwise.
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.top);
}

COLORREF CZaraVisualManagerVS2012::OnDrawRibbonCategoryTab(CDC* pDC, CZaraRibbonTab* pTab, BOOL bIsActive)
{
    using namespace look_vs2012_ribbon;
    if (!IsColorMode() || pDC == nullptr)
        return CZaraVisualManager2003::OnDrawRibbonCategoryTab(pDC, pTab, bIsActive);
    const CZaraGlobalData& g = g_globalData;
    const zara::LookRibbonElement e = StateOf(pTab, zara::RibbonKindTab);
    const zara::LookRibbonTab tab = TabOf(pTab);
    // On a minimized ribbon the active tab looks active only while its category is dropped down.
    const BOOL bShownActive = bIsActive && !(tab.bBarMinimized && !e.bDroppedDown);
    // Focus counts as hot only on a minimized ribbon, and a dropped-down tab is not hot at all.
    const BOOL bHot = (e.bHighlighted || (e.bFocused && tab.bBarMinimized)) && !e.bDroppedDown;

    CRect rect = e.rect;
    rect.top += 3;
    if (tab.nTabSeparator > 0) {
        // Half the separator value sets the strength. A value of 60 gives 30, so the dark theme
        // scales its text colour to 80 percent and the others scale the face colour to 70. The
        // limits of 150 and 10 hold the results for large values.
        const int h = tab.nTabSeparator / 2;
        const COLORREF clrSeparator = s_nTheme == ThemeDark ? ScaleColorPercent(g.m_clrBarText, std::min(h + 50, 150))
                                                            : ScaleColorPercent(g.m_clrBarFace, std::max(100 - h, 10));
        Line(pDC, clrSeparator, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    }
    // An idle or hot tab is not filled or outlined; it shows its state by the text colour alone.
    if (!bShownActive && !e.bFocused)
        return bHot ? m_clrAccentStrong : g.m_clrBarText;

    // Keeps the outline clear of the separator: with a right edge of 100 the separator is on
    // column 99 and the outline on 98.
    rect.right -= 2;
    COLORREF clrText = m_clrAccentStrong;
    const COLORREF clrContext = GetRibbonContextCategoryColor(tab.nColor);
    // A context tab's text is a darker shade of its own colour; -1 means the tab has none and the
    // strong accent stays.
    if (clrContext != (COLORREF)-1)
        clrText = CZaraDrawManager::DarkenColor(clrContext, 0.4, FALSE);

    COLORREF clrBorder = MenuSeparatorColor();
    if (e.bFocused) {
        CRect rectFill = rect;
        // The focus fill covers one row below the tab, the row in which the side lines end.
        rectFill.bottom++;
        if (clrContext == (COLORREF)-1) {
            clrBorder = m_clrHighlightDn;
            OnFillHighlightedArea(pDC, rectFill, &m_brHighlight, nullptr);
        } else {
            clrBorder = clrText;
            pDC->FillSolidRect(rectFill, CZaraDrawManager::ColorWithLightness(clrContext, 0.9));
        }
    } else {
        // The same brush fills the category's page, so the active tab and the page look like one
        // surface.
        pDC->FillRect(rect, &m_brRibbonEditBack);
    }
    PenScope pen(pDC, clrBorder);
    // Left, top and right only; the bottom stays open towards the page.
    pDC->MoveTo(rect.left, rect.bottom);
    pDC->LineTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    return clrText;
}

COLORREF CZaraVisualManagerVS2012::OnDrawRibbonContextCategoryTab(CDC* pDC, CZaraRibbonContextCaption* pCaption)
{
    if (!IsColorMode() || pDC == nullptr)
        return CZaraVisualManager2003::OnDrawRibbonContextCategoryTab(pDC, pCaption);
    const zara::LookRibbonContextCaption caption = zara::look::RibbonContextCaption(pCaption);
    const COLORREF clr = GetRibbonContextCategoryColor(caption.nColor);
    // Without a context colour nothing is painted and the ordinary text colour is returned.
    if (clr == (COLORREF)-1)
        return g_globalData.m_clrBarText;
    const COLORREF clrStrip = IsDarkTheme() ? CZaraDrawManager::DarkenColor(clr, 0.1, FALSE)
                                            : CZaraDrawManager::LightenColor(clr, 0.1, FALSE);
    // The strip asks for a dark theme and the fill for the light one, so a theme that is neither
    // gets a lightened strip over a blended fill.
    const COLORREF clrFill = s_nTheme == ThemeLight
                                 ? CZaraDrawManager::ColorWithLightness(clr, 0.97)
                                 : CZaraDrawManager::BlendColorsHls(clr, g_globalData.m_clrBarFace, 1.0, 3, 1);
    CRect rect = caption.rect;
    rect.bottom += caption.nContextTabExtraHeight;
    pDC->FillSolidRect(rect, clrFill);
    // Drawn after the fill, which covers the same area. Only the strip's height is scaled for the
    // screen's DPI.
    pDC->FillSolidRect(CRect(rect.left, rect.top, rect.right, rect.top + ::DpiScaleValue(4)), clrStrip);
    return CZaraDrawManager::DarkenColor(clr, 0.4, FALSE);
}

COLORREF CZaraVisualManagerVS2012::OnDrawRibbonPanel(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectPanel,
                                                     CRect rectCaption)
{
    if (!IsColorMode() || pDC == nullptr)
        return CZaraVisualManagerXP::OnDrawRibbonPanel(pDC, pPanel, rectPanel, rectCaption);
    const zara::LookRibbonPanel panel = look_vs2012_ribbon::PanelOf(pPanel);
    // The main panel has no separator; its command area gets the ribbon's accent background, and
    // the text colour comes from there as well.
    if (panel.bIsMainPanel)
        return OnFillRibbonBackground(pDC, panel.rectCommands);
    // One line per panel is enough to part neighbours: at the bottom when panels are stacked, at
    // the right when they stand side by side.
    if (panel.bVertical)
        look_vs2012_ribbon::Line(pDC, MenuSeparatorColor(), rectPanel.left, rectPanel.bottom - 1, rectPanel.right,
                                 rectPanel.bottom - 1);
    else
        look_vs2012_ribbon::Line(pDC, MenuSeparatorColor(), rectPanel.right - 1, rectPanel.top,
                                 rectPanel.right - 1, rectPanel.bottom);
    return g_globalData.m_clrBarText;
}

void CZaraVisualManagerVS2012::OnDrawRibbonApplicationButton(CDC* pDC, CZaraRibbonMainButton* pButton)
{
    if (!IsColorMode()) {
        CZaraVisualManager::OnDrawRibbonApplicationButton(pDC, pButton);
        return;
    }
    if (pDC == nullptr)
        return;
    const zara::LookRibbonElement e = look_vs2012_ribbon::StateOf(pButton, zara::RibbonKindMainButton);
    const BOOL bLit = e.bHighlighted || e.bFocused || e.bDroppedDown;
    CRect rect = e.rect;
    rect.right -= 2;
    rect.top += 2;
    // Disabled is handled before the lit states, so a disabled button shows neither highlight nor
    // focus frame.
    if (e.bDisabled) {
        pDC->FillSolidRect(rect, g_globalData.m_clrBarShadow);
        return;
    }
    // A button that is not lit is filled only in the flat look; otherwise the background behind it
    // stays visible.
    if (bLit || IsMenuFlatLook())
        pDC->FillRect(rect, bLit ? &m_brAccentMedium : &m_brAccent);
    if (e.bFocused) {
        rect.DeflateRect(1, 1);
        CZaraBaseRibbonElement* pElement = zara::look::RibbonElement(pButton, zara::RibbonKindMainButton);
        // The frame grows down by one pixel only when the table can report a bar state and that
        // state is 0. A button from (0, 0) to (50, 24) has its frame from (1, 3) to (47, 23), or
        // to (47, 24) in that state.
        if (pElement != nullptr && zara::LookRibbon().pfnMainButtonBarState != nullptr &&
            zara::LookRibbon().pfnMainButtonBarState(pElement) == 0)
            rect.bottom++;
        pDC->Draw3dRect(rect, m_clrAccentSoft, m_clrAccentSoft);
    }
}

void CZaraVisualManagerVS2012::OnDrawRibbonMainButtonIcon(CDC* pDC, CZaraRibbonMainButton* pButton,
                                                          const CString& strText, CRect rect)
{
    if (!IsColorMode()) {
        CZaraVisualManager::OnDrawRibbonMainButtonIcon(pDC, pButton, strText, rect);
        return;
    }
    CZaraBaseRibbonElement* pElement = zara::look::RibbonElement(pButton, zara::RibbonKindMainButton);
    // The text is drawn by the ribbon through the table, so without that entry there is no label.
    if (pDC == nullptr || pElement == nullptr || zara::LookRibbon().pfnDrawText == nullptr)
        return;
    // strText is const, so the upper-case form is made on a copy.
    CString strLabel = strText;
    if (IsRibbonButtonThemed())
        strLabel.MakeUpper();
    const COLORREF clrOld = pDC->SetTextColor(GetMenuItemCheckColor(pElement));
    zara::LookRibbon().pfnDrawText(pElement, pDC, strLabel, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(clrOld);
}

void CZaraVisualManagerVS2012::OnDrawRibbonCategoryScroll(CDC* pDC, CZaraRibbonCategoryScroll* pScroll)
{
    if (!IsColorMode()) {
        CZaraVisualManagerXP::OnDrawRibbonCategoryScroll(pDC, pScroll);
        return;
    }
    if (pDC == nullptr)
        return;
    const zara::LookRibbonElement e = look_vs2012_ribbon::StateOf(pScroll, zara::RibbonKindCategoryScroll);
    CRect rect = e.rect;
    rect.bottom--;
    if (e.bHighlighted)
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
    else
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
    // In a right-to-left layout the sides are swapped before the glyph is chosen: with bScrollLeft
    // set, bLeft becomes FALSE and the glyph is 14, or 13 for a vertical scroll.
    const BOOL bLeft = e.bRTL ? !e.bScrollLeft : e.bScrollLeft;
    int nGlyph = bLeft ? 17 : 14;
    if (e.bVertical)
        nGlyph = bLeft ? 24 : 13;
    MenuGlyphSet::Draw(pDC, nGlyph, rect, 0);
    const COLORREF clrFrame = e.bHighlighted ? m_clrAccentMedium : m_clrMenuBorder;
    // The frame comes last, as the fill and the glyph use the same rectangle.
    pDC->Draw3dRect(rect, clrFrame, clrFrame);
}

COLORREF CZaraVisualManagerVS2012::GetRibbonButtonTextColorDisabled(BOOL bDisabled)
{
    // Outside the colour mode an enabled button has no colour of its own and -1 is returned.
    if (!IsColorMode())
        return bDisabled ? GetToolbarDisabledTextColor() : (COLORREF)-1;
    return bDisabled ? m_clrTextDisabled : g_globalData.m_clrBarText;
}

BOOL CZaraVisualManagerVS2012::OnDrawRibbonMenuArrow(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect,
                                                     BOOL bDown)
{
    if (!IsColorMode())
        return CZaraVisualManager::OnDrawRibbonMenuArrow(pDC, pElement, rect, bDown);
    if (pDC == nullptr)
        return FALSE;
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    // The order of the tests settles overlaps: disabled beats the other states, and pressed counts
    // only together with highlighted.
    int nState = MenuGlyphSet::StateBlack;
    if (e.bDisabled)
        nState = MenuGlyphSet::StateLtGray;
    else if (e.bPressed && e.bHighlighted)
        nState = MenuGlyphSet::StateWhite;
    else if (e.bHighlighted)
        nState = MenuGlyphSet::StateBlack2;
    // The glyph is placed in the element's own rectangle; the rect argument matters to the base
    // class alone. The TRUE returned next tells the caller that the arrow has been drawn.
    MenuGlyphSet::Draw(pDC, bDown ? MenuGlyphSet::IdChevronDown : MenuGlyphSet::IdChevronUp, e.rect, nState);
    return TRUE;
}

void CZaraVisualManagerVS2012::OnDrawRibbonButtonBorder(CDC* pDC, CZaraBaseRibbonElement* pButton)
{
    if (!IsColorMode()) {
        CZaraVisualManagerXP::OnDrawRibbonButtonBorder(pDC, pButton);
        return;
    }
    if (pDC == nullptr)
        return;
    const zara::LookRibbonElement e = zara::look::RibbonState(pButton);
    // Edit boxes are framed in every state, and the frame starts at nEditLeft, not at the
    // element's left edge, so what lies before the edit field stays outside.
    if (e.bIsEdit) {
        COLORREF clr = m_clrEditBorder;
        if (e.bDisabled)
            clr = m_clrTextDisabled;
        else if (e.bHighlighted || e.bDroppedDown || e.bFocused)
            clr = m_clrFocusedBorder;
        look_vs2012_ribbon::Frame(pDC, CRect(e.nEditLeft, e.rect.top, e.rect.right, e.rect.bottom), clr);
        return;
    }
    // Of the other buttons only checked, enabled ones get a frame. Without the highlight it also
    // takes m_bRibbonHotBorder.
    if (e.bChecked && !e.bDisabled && (m_bRibbonHotBorder || e.bHighlighted))
        look_vs2012_ribbon::Frame(pDC, e.rect, e.bHighlighted ? m_clrHighlightDn : Accent());
}

void CZaraVisualManagerVS2012::OnDrawRibbonLaunchButton(CDC* pDC, CZaraRibbonLaunchButton* pButton,
                                                        CZaraRibbonPanel* pPanel)
{
    if (!IsColorMode()) {
        CZaraVisualManager::OnDrawRibbonLaunchButton(pDC, pButton, pPanel);
        return;
    }
    CZaraBaseRibbonElement* pElement = zara::look::RibbonElement(pButton, zara::RibbonKindLaunchButton);
    if (pDC == nullptr || pElement == nullptr)
        return;
    // Fill, glyph and border are drawn in this order, so that the fill cannot cover the other two.
    OnFillRibbonButton(pDC, pElement);
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    // A press counts only while the button is highlighted, whereas an open drop-down counts either
    // way.
    const BOOL bDown = e.bHighlighted ? (e.bPressed || e.bDroppedDown) : e.bDroppedDown;
    int nState = MenuGlyphSet::StateBlack;
    if (e.bDisabled)
        nState = IsDarkTheme() ? MenuGlyphSet::StateDkGray : MenuGlyphSet::StateLtGray;
    else if (bDown)
        nState = MenuGlyphSet::StateForColor(m_clrHighlightDn, TRUE);
    else if (e.bHighlighted)
        nState = MenuGlyphSet::StateBlack2;
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdLaunch, e.rect, nState);
    OnDrawRibbonButtonBorder(pDC, pElement);
}

// Does not test the colour mode; OnDrawRibbonStatusBarPaneBorder does so before calling. It fills
// the element by its state and returns a text colour that can be read on that fill.
COLORREF CZaraVisualManagerVS2012::OnDrawRibbonElementFrame(CDC* pDC, CZaraBaseRibbonElement* pElement)
{
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    const BOOL bOwnColor = s_clrStatusBar != (COLORREF)-1;
    // Checked and pressed share this shade. It is derived from the status bar's own colour if one
    // is set, so that the element matches its bar.
    const COLORREF clrChecked =
        bOwnColor ? CZaraDrawManager::DarkenColor(s_clrStatusBar, 0.1, FALSE) : m_clrAccentStrong;
    COLORREF clrFill;
    if (!e.bHighlighted) {
        // An idle element is not painted, so its text has to suit the status bar itself: white on
        // a dark one, black on a light one.
        if (!e.bChecked)
            return IsAccentColorSet() ? RGB(255, 255, 255) : RGB(0, 0, 0);
        clrFill = clrChecked;
    } else if (e.bPressed) {
        clrFill = clrChecked;
    } else {
        clrFill = bOwnColor ? CZaraDrawManager::LightenColor(s_clrStatusBar, 0.2, FALSE) : m_clrAccentMedium;
    }
    // A null device context skips the fill alone; the text colour is still worked out.
    if (pDC != nullptr)
        pDC->FillSolidRect(e.rect, clrFill);
    return CZaraDrawManager::ContrastTextColor(clrFill, (COLORREF)-1);
}

COLORREF CZaraVisualManagerVS2012::OnDrawRibbonStatusBarPaneBorder(CDC* pDC, CZaraRibbonStatusBar* pBar,
                                                                   CZaraRibbonStatusBarPane* pPane)
{
    CZaraBaseRibbonElement* pElement = zara::look::RibbonElement(pPane, zara::RibbonKindStatusBarPane);
    // Disabled panes keep the base's drawing, since the frame method has no disabled state.
    if (!IsColorMode() || zara::look::RibbonState(pElement).bDisabled)
        return CZaraVisualManagerVS2010::OnDrawRibbonStatusBarPaneBorder(pDC, pBar, pPane);
    return OnDrawRibbonElementFrame(pDC, pElement);
}

void CZaraVisualManagerVS2012::OnDrawRibbonColorPaletteBoxBorder(CDC* pDC, CZaraRibbonColorButton* pColorButton,
                                                                 CZaraRibbonPaletteIcon* pIcon, CRect rect,
                                                                 BOOL bIsHighlighted, BOOL bIsChecked)
{
    if (!IsColorMode()) {
        CZaraVisualManagerXP::OnDrawRibbonColorPaletteBoxBorder(pDC, pColorButton, pIcon, rect, bIsHighlighted,
                                                                bIsChecked);
        return;
    }
    // An idle box gets no border in the colour mode.
    if (pDC == nullptr || (!bIsHighlighted && !bIsChecked))
        return;
    // The highlight wins over the check mark. The lighter second frame lies one pixel inside this
    // one.
    const COLORREF clrOuter = bIsHighlighted ? RGB(242, 148, 54) : RGB(239, 72, 16);
    pDC->Draw3dRect(rect, clrOuter, clrOuter);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, RGB(255, 226, 148), RGB(255, 226, 148));
}

void CZaraVisualManagerVS2012::OnDrawRibbonButtonStatePin(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bReserved1,
                                                          BOOL bReserved2)
{
    if (!IsColorMode()) {
        CZaraVisualManager::OnDrawRibbonButtonStatePin(pDC, rect, bDisabled, bReserved1, bReserved2);
        return;
    }
    if (pDC == nullptr)
        return;
    const CPoint pt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    CRect rectPin(pt, CSize(1, 1));
    // A one-pixel square grown on all sides stays centred: with a scaled value of 6 and a centre
    // of 20 it runs from 14 to 27, which is 13 pixels.
    rectPin.InflateRect(::DpiScaleValue(6), ::DpiScaleValue(6));
    CZaraDrawManager dm(*pDC);
    if (bDisabled)
        dm.DrawEllipse(rectPin, g_globalData.m_clrGrayedText, g_globalData.m_clrBtnShadow);
    else
        dm.DrawEllipse(rectPin, RGB(207, 224, 219), RGB(126, 172, 157));
    rectPin.DeflateRect(1, 1);
    // An inner ring one pixel inside the edge; -1 as the fill keeps the disc painted before.
    dm.DrawEllipse(rectPin, (COLORREF)-1, bDisabled ? RGB(192, 192, 192) : RGB(244, 248, 246));
}

void CZaraVisualManagerVS2012::GetRibbonSliderColors(CZaraRibbonSlider* pSlider, BOOL bIsHighlighted,
                                                     BOOL bIsPressed, BOOL bIsDisabled, COLORREF& clrLine,
                                                     COLORREF& clrFill)
{
    const BOOL bDarkStatusBar =
        zara::look::SliderState(pSlider).bOnStatusBar && IsAccentColorSet();
    // Only an idle slider takes the flat colours here, with a white line when it sits on a dark
    // status bar.
    if (IsColorMode() && !bIsHighlighted && !bIsPressed && !bIsDisabled) {
        clrFill = g_globalData.m_clrBarFace;
        clrLine = bDarkStatusBar ? RGB(255, 255, 255) : g_globalData.m_clrBarText;
        return;
    }
    CZaraVisualManagerVS2010::GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrLine,
                                                    clrFill);
    // Runs after the base so that the accent replaces the line colour it chose. On a dark status
    // bar the base's colour is kept.
    if ((bIsHighlighted || bIsPressed) && !bDarkStatusBar)
        clrLine = m_clrAccentStrong;
}

void CZaraVisualManagerVS2012::OnDrawRibbonSliderZoom(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect,
                                                      BOOL bIsZoomOut, BOOL bIsHighlighted, BOOL bIsPressed,
                                                      BOOL bIsDisabled)
{
    if (!IsColorMode()) {
        CZaraVisualManager::OnDrawRibbonSliderZoom(pDC, pSlider, rect, bIsZoomOut, bIsHighlighted, bIsPressed,
                                                   bIsDisabled);
        return;
    }
    if (pDC == nullptr)
        return;
    // Starting values for the two references passed to the next call.
    COLORREF clrLine = g_globalData.m_clrBarText, clrFill = g_globalData.m_clrBarFace;
    GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrLine, clrFill);
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    const int m = ::DpiScaleValue(7);
    // Taking m / 2 off and then adding the whole of m keeps odd sizes exact: with a centre of 50
    // and a size of 7 the sign runs from 47 to 54.
    const CRect rectSign(cx - m / 2, cy - m / 2, cx - m / 2 + m, cy - m / 2 + m);
    CZaraDrawManager dm(*pDC);
    dm.DrawLine(rectSign.left, cy, rectSign.right, cy, clrLine);
    // A second line next to the first makes the stroke two pixels thick, as with the upright one
    // below.
    dm.DrawLine(rectSign.left, cy + 1, rectSign.right, cy + 1, clrLine);
    // The minus sign is finished here; the plus sign goes on to add its upright stroke.
    if (bIsZoomOut)
        return;
    dm.DrawLine(cx, rectSign.top, cx, rectSign.bottom, clrLine);
    dm.DrawLine(cx + 1, rectSign.top, cx + 1, rectSign.bottom, clrLine);
}
