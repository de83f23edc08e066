// The flat look's ribbon elements: buttons with their command and menu
// parts, edits, recent files, category scroll buttons, the application
// menu's panel, panels, status-bar panes, slider colours, separators and
// colour palette boxes, all in the highlight fills framed in one pixel.

#include "CZaraVisualManagerXP.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookRibbonTable.h"

namespace look_xp_ribbon {

BOOL OnGlass()
{
    // Asked afresh on each call, so the callers below can choose between plain GDI drawing and the
    // glass-aware path at the moment they paint.
    return zara::look::IsOnGlass();
}

void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    zara::look::FrameFlatOnGlass(pDC, rect, clr);
}

void Line(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr)
{
    // GDI's LineTo leaves the end point unpainted, so a line from (5, 0) to (5, 10) covers rows 0
    // to 9. Callers choose their end coordinates with that in mind.
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    // The old pen must go back before the local pen is destroyed at the end of the scope, because
    // a GDI object should not be deleted while a DC still has it selected.
    pDC->SelectObject(pOldPen);
}

// Pressed or dropped down and enabled, or under the mouse.
BOOL IsHot(const zara::LookRibbonElement& e)
{
    // The disabled flag masks only the pressed and dropped-down states. A disabled element that is
    // highlighted still counts as hot, so callers that care about it test bDisabled themselves.
    return ((e.bPressed || e.bDroppedDown) && !e.bDisabled) || e.bHighlighted;
}

// On a popup laid out as a menu; palette icons keep their own look there.
BOOL MenuFlag(const zara::LookRibbonElement& e)
{
    return e.bInMenu && !e.bPaletteIcon;
}

// A split button's two parts; a button in a group draws them a pixel
// inside its own edges. Both empty for a plain button.
void SplitParts(const zara::LookRibbonElement& e, CRect& rectCommand, CRect& rectMenu)
{
    // Both outputs are written on every path, so callers can pass uninitialised rectangles and
    // need only test rectMenu for emptiness to know whether the button is split.
    rectMenu = e.rectMenu;
    rectCommand.SetRectEmpty();
    if (rectMenu.IsRectEmpty())
        return;
    rectCommand = e.rectCommand;
    // Without a command rectangle of its own, the command part is whatever the menu part leaves
    // over. For a button spanning x 0 to 40 with its menu part starting at 28, the command part
    // becomes 0 to 28.
    if (rectCommand.IsRectEmpty()) {
        rectCommand = e.rect;
        if (e.bMenuOnBottom)
            rectCommand.bottom = rectMenu.top;
        else
            rectCommand.right = rectMenu.left;
    }
    // Only outer edges move here for side-by-side parts, so the two still meet. In the same
    // example the command part becomes 1 to 28 and the menu part 28 to 39.
    if (e.bCompactPlacement) {
        rectMenu.top++;
        rectMenu.bottom--;
        rectMenu.right--;
        rectCommand.left++;
        rectCommand.top++;
        rectCommand.bottom--;
    }
}

// The light-on-dark text colour of a fill.
COLORREF TextOn(COLORREF clrFill)
{
    // One dark channel is enough to choose white text: RGB(49, 106, 197) gets white because red is
    // 49, while RGB(182, 189, 210) gets black because all three are above 100.
    return GetRValue(clrFill) <= 100 || GetGValue(clrFill) <= 100 || GetBValue(clrFill) <= 100 ? RGB(255, 255, 255)
                                                                                               : RGB(0, 0, 0);
}

}  // namespace look_xp_ribbon

// Paints the background and returns a text colour, or (COLORREF)-1 when it chooses none. The cases
// run from special to general, each returning early: menu mode, edit boxes, elements at rest,
// checked menu items, single fills, and last the hot split button. OnDrawRibbonButtonBorder reads
// the same state through the same helpers, so a change to the conditions or insets here usually
// needs its match there.
COLORREF CZaraVisualManagerXP::OnFillRibbonButton(CDC* pDC, CZaraBaseRibbonElement* pButton)
{
    if (pDC == nullptr || pButton == nullptr)
        return (COLORREF)-1;
    using namespace look_xp_ribbon;
    const zara::LookRibbonElement e = zara::look::RibbonState(pButton);
    const BOOL bHot = IsHot(e);
    const BOOL bMenuFlag = MenuFlag(e);
    const CZaraGlobalData& g = g_globalData;

    // Hot outranks checked, so only one fill is painted. The text colour is settled apart from the
    // fill: a disabled item under the mouse gets the highlight but keeps grayed text.
    if (e.bMenuMode && !e.bQuickAccess) {
        if (bHot)
            OnFillHighlightedArea(pDC, e.rect, &m_brHighlight, nullptr);
        else if (!e.bDisabled && e.bChecked && e.bHasFirstSubItem)
            OnFillHighlightedArea(pDC, e.rect, &m_brHighlightChecked, nullptr);
        return e.bDisabled ? g.m_clrGrayedText : g.m_clrBarText;
    }
    if (e.bIsEdit) {
        // A search box keeps its resting face under the mouse.
        const BOOL bHotEdit = bHot && !e.bSearchMode;
        // Hover is tested before disabled, so the window colour wins when both apply.
        const COLORREF clrFill = bHotEdit ? g.m_clrWindow : e.bDisabled ? g.m_clrBarFace : m_clrMenuBackground;
        // Plain GDI fills do not maintain the alpha channel that glass composition relies on, so
        // the fill and its outline go through the draw manager in one call.
        if (OnGlass()) {
            CZaraDrawManager(*pDC).DrawRect(e.rect, clrFill, g.m_clrBarShadow);
            return (COLORREF)-1;
        }
        CRect rectEdit = e.rect;
        // The fill starts at the edit part, but the outline below encloses the whole element, so
        // whatever lies left of nEditLeft keeps the background already there. The outline is drawn
        // second so that the fill cannot cover it.
        rectEdit.left = e.nEditLeft;
        if (e.bCompactPlacement)
            rectEdit.right++;
        pDC->FillSolidRect(rectEdit, clrFill);
        pDC->Draw3dRect(e.rect, g.m_clrBarShadow, g.m_clrBarShadow);
        return (COLORREF)-1;
    }
    // Past this point the element is checked, hot or both, which the brush choices below rely on.
    if (!e.bChecked && !bHot) {
        if (e.bOnStatusBar)
            return GetRibbonStatusBarTextColor(e.pStatusBar);
        return (COLORREF)-1;
    }
    // A checked item of a menu shows its check mark alone.
    if (e.bChecked && bMenuFlag && !bHot)
        return (COLORREF)-1;

    CRect rect = e.rect;
    if (e.bCompactPlacement)
        rect.DeflateRect(1, 1);
    // The press brush is the darker one only while the element is focused or dropped down outside
    // a menu. Otherwise it is the ordinary highlight brush, so pPress does not always look
    // different from m_brHighlight.
    CBrush* pPress = (e.bFocused || e.bDroppedDown) && !bMenuFlag ? &m_brHighlightDn : &m_brHighlight;
    CRect rectCommand, rectMenu;
    SplitParts(e, rectCommand, rectMenu);

    // Taken by plain buttons in any state and by split buttons that are not hot. The latter must
    // be checked, since unchecked elements at rest have already returned.
    if (rectMenu.IsRectEmpty() || !bHot) {
        CBrush* pBrush = pPress;
        if (e.bChecked && !bMenuFlag) {
            // A checked button goes from the checked brush to the press brush under the mouse, so
            // hovering stays visible on something already filled.
            pBrush = bHot ? &m_brHighlightDn : &m_brHighlightChecked;
            // A checked split button at rest fills its command part only.
            if (!bHot && !rectMenu.IsRectEmpty())
                rect = rectCommand;
        }
        OnFillHighlightedArea(pDC, rect, pBrush, nullptr);
        return (COLORREF)-1;
    }
    // A hot split button: the pressed part in the press brush, the other
    // in the highlight brightened.
    const BOOL bMenuPressed = e.bMenuAreaPressed;
    // The menu part takes precedence: with both bPressed and bMenuAreaPressed set, only the menu
    // part is drawn pressed, so the two parts are never pressed together.
    const BOOL bCommandPressed = !rectCommand.IsRectEmpty() && e.bPressed && !bMenuPressed;
    const struct {
        CRect rect;
        BOOL bPressed;
    } parts[] = {{rectCommand, bCommandPressed}, {rectMenu, bMenuPressed}};
    for (const auto& part : parts) {
        if (part.bPressed) {
            OnFillHighlightedArea(pDC, part.rect, pPress, nullptr);
        } else {
            OnFillHighlightedArea(pDC, part.rect, &m_brHighlight, nullptr);
            // Brightening works on the pixels just filled, so it has to follow the fill. When
            // pPress is also the highlight brush, this step is all that separates the unpressed
            // part from the pressed one.
            CZaraDrawManager(*pDC).HighlightRect(part.rect);
        }
    }
    return (COLORREF)-1;
}

void CZaraVisualManagerXP::OnDrawRibbonButtonBorder(CDC* pDC, CZaraBaseRibbonElement* pButton)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    using namespace look_xp_ribbon;
    const zara::LookRibbonElement e = zara::look::RibbonState(pButton);
    const BOOL bHot = IsHot(e);
    const BOOL bMenuFlag = MenuFlag(e);
    // A collapsed panel's button frames itself unless it stands on the
    // quick access toolbar or in a group.
    if (e.bCollapsedDefault && !e.bQuickAccess && !e.bCompactPlacement)
        return;
    // OnFillRibbonButton already outlines edit boxes outside menu mode, and checked menu items at
    // rest have no fill to frame.
    if (e.bIsEdit || (e.bChecked && bMenuFlag && !bHot))
        return;
    if (!bHot && !e.bChecked)
        return;
    if (e.bDisabled && !e.bHighlighted && !e.bChecked)
        return;
    // The same one-pixel inset as in the fill, so the frame lands on the edge of the painted area.
    CRect rect = e.rect;
    if (e.bCompactPlacement)
        rect.DeflateRect(1, 1);
    COLORREF clr = m_clrMenuItemBorder;
    // The pressed colour is optional, with (COLORREF)-1 meaning unset. On glass and in menus the
    // frame stays in the ordinary item border colour.
    if (m_clrPressedButtonBorder != (COLORREF)-1 && (e.bFocused || e.bDroppedDown) && !bMenuFlag && !OnGlass())
        clr = m_clrPressedButtonBorder;
    Frame(pDC, rect, clr);
    CRect rectCommand, rectMenu;
    // Called again to place the divider between the parts. It is drawn for a checked button at
    // rest too, where only the command part is filled, and uses the ordinary border colour even
    // when the frame uses the pressed one.
    SplitParts(e, rectCommand, rectMenu);
    if (rectMenu.IsRectEmpty())
        return;
    if (e.bMenuOnBottom)
        Line(pDC, rectMenu.left, rectMenu.top, rectMenu.right, rectMenu.top, m_clrMenuItemBorder);
    else
        Line(pDC, rectMenu.left, rectMenu.top, rectMenu.left, rectMenu.bottom - 1, m_clrMenuItemBorder);
}

COLORREF CZaraVisualManagerXP::GetRibbonEditBackgroundColor(CZaraRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                            BOOL /*bIsPaneHighlighted*/, BOOL bIsDisabled)
{
    // The hook that finds the edit's window is optional. Without it, or before the window has a
    // handle, the control counts as writable, because GetStyle needs a real window.
    CWnd* pWnd = zara::LookRibbon().pfnEditWnd != nullptr ? zara::LookRibbon().pfnEditWnd(pEdit) : nullptr;
    const BOOL bReadOnly = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & ES_READONLY) != 0;
    // Disabled and read-only are tested first, so such an edit does not light up when highlighted.
    if (bIsDisabled || bReadOnly)
        return g_globalData.m_clrBarFace;
    return bIsHighlighted ? g_globalData.m_clrWindow : m_clrMenuBackground;
}

namespace look_xp_ribbon {

// The part of a recent file that shows hot: the whole button while its
// command part is pressed or the mouse is over it (the ribbon tells a
// pinned file's file and pin parts apart), else the pin while pressed;
// empty when neither.
CRect RecentFileHotRect(const zara::LookRibbonElement& e)
{
    const BOOL bCommandPressed = e.bPressed && !e.bMenuAreaPressed;
    // Highlighting is tested before the pin, so a pressed pin shows alone only when neither
    // highlight flag is set. With bHighlighted and bMenuAreaPressed both set, the whole button is
    // returned.
    if (bCommandPressed || e.bHighlighted || e.bPinHot)
        return e.rect;
    if (e.bMenuAreaPressed)
        return e.rectPin;
    return CRect();
}

}  // namespace look_xp_ribbon

COLORREF CZaraVisualManagerXP::OnFillRibbonRecentFileButton(CDC* pDC, CZaraRecentFileButton* pButton,
                                                            BOOL& bDarkPinGlyph)
{
    // Set before the null checks so that the caller's reference holds a defined value on every
    // path.
    bDarkPinGlyph = TRUE;
    if (pDC == nullptr || pButton == nullptr)
        return (COLORREF)-1;
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pButton, zara::RibbonKindRecentFileButton));
    const CRect rect = look_xp_ribbon::RecentFileHotRect(e);
    if (!rect.IsRectEmpty())
        pDC->FillRect(rect, &m_brHighlight);
    return (COLORREF)-1;
}

void CZaraVisualManagerXP::OnDrawRibbonRecentFileButtonBorder(CDC* pDC, CZaraRecentFileButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pButton, zara::RibbonKindRecentFileButton));
    // The same helper as in the fill picks the rectangle, so frame and fill cover the same part.
    const CRect rect = look_xp_ribbon::RecentFileHotRect(e);
    if (!rect.IsRectEmpty())
        look_xp_ribbon::Frame(pDC, rect, m_clrMenuItemBorder);
}

void CZaraVisualManagerXP::OnDrawRibbonCategoryScroll(CDC* pDC, CZaraRibbonCategoryScroll* pScroll)
{
    if (pDC == nullptr || pScroll == nullptr)
        return;
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pScroll, zara::RibbonKindCategoryScroll));
    CRect rect = e.rect;
    // The shortened rectangle serves the fill, the glyph and the frame alike, leaving the
    // element's bottom pixel row untouched by all three.
    rect.bottom--;
    OnFillHighlightedArea(pDC, rect, e.bPressed ? &m_brHighlight : &g_globalData.m_brBarFace, nullptr);
    // Right-to-left layout mirrors the direction: a horizontal button with bScrollLeft set shows
    // the right arrow there.
    const BOOL bLeft = e.bRTL ? !e.bScrollLeft : e.bScrollLeft;
    int nGlyph;
    if (e.bVertical)
        nGlyph = bLeft ? MenuGlyphSet::IdArrowUpLarge : MenuGlyphSet::IdArrowDownLarge;
    else
        nGlyph = bLeft ? MenuGlyphSet::IdArrowLeftLarge : MenuGlyphSet::IdArrowRightLarge;
    MenuGlyphSet::Draw(pDC, nGlyph, rect, MenuGlyphSet::StateBlack);
    look_xp_ribbon::Frame(pDC, rect, m_clrMenuItemBorder);
}

BOOL CZaraVisualManagerXP::OnFillRibbonMenuArrow(CDC* pDC, CZaraRibbonButton* /*pButton*/, CRect rectMenuArrow)
{
    if (pDC == nullptr)
        return FALSE;
    // No button state is read: the arrow area gets the highlight fill and frame whenever this is
    // called, and TRUE reports that it was painted.
    OnFillHighlightedArea(pDC, rectMenuArrow, &m_brHighlight, nullptr);
    look_xp_ribbon::Frame(pDC, rectMenuArrow, m_clrMenuItemBorder);
    return TRUE;
}

void CZaraVisualManagerXP::OnFillRibbonMainPanel(CDC* pDC, CZaraRibbonMainPanel* /*pPanel*/, CRect rect)
{
    if (pDC != nullptr)
        pDC->FillRect(rect, &m_brMenuBackground);
}

BOOL CZaraVisualManagerXP::OnFillRibbonMainPanelButton(CDC* pDC, CZaraRibbonMainPanel* /*pPanel*/, CRect rect)
{
    if (pDC == nullptr)
        return FALSE;
    pDC->FillRect(rect, &m_brBarBackground);
    // A two-pixel etched band down the left edge.
    pDC->Draw3dRect(CRect(rect.left, rect.top, rect.left + 2, rect.bottom), g_globalData.m_clrBarShadow,
                    g_globalData.m_clrBarHilite);
    return TRUE;
}

COLORREF CZaraVisualManagerXP::OnDrawRibbonPanel(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectPanel,
                                                 CRect rectCaption)
{
    const CZaraGlobalData& g = g_globalData;
    if (pDC == nullptr || pPanel == nullptr)
        return CZaraVisualManager::OnDrawRibbonPanel(pDC, pPanel, rectPanel, rectCaption);
    // If the hook is not installed, the panel keeps its default-constructed state and the tests
    // below work on those defaults.
    zara::LookRibbonPanel panel;
    if (zara::LookRibbon().pfnGetPanel != nullptr)
        zara::LookRibbon().pfnGetPanel(pPanel, panel);
    // The main panel takes the ribbon background over its commands area and returns that call's
    // text colour, with no etched frame.
    if (panel.bIsMainPanel)
        return OnFillRibbonBackground(pDC, panel.rectCommands);
    COLORREF clrText = g.m_clrBarText;
    if (panel.bHasSecondaryRect && panel.bLaunchHighlighted) {
        // A panel shown in a second place lights up with the element that
        // opens it, pressed while that is dropped down.
        OnFillHighlightedArea(pDC, rectPanel, panel.bLaunchDroppedDown ? &m_brHighlightDn : &m_brHighlight, nullptr);
        clrText = look_xp_ribbon::TextOn(m_clrHighlight);
    } else if (panel.bSecondState) {
        CZaraDrawManager(*pDC).HighlightRect(rectPanel, 105);
    }
    // Two one-pixel frames make the etched edge. For a panel at (10, 10, 50, 40) the light frame
    // goes there and the dark one at (9, 9, 49, 39), one pixel outside at the top and left. The
    // dark frame comes second and wins where they cross. rectPanel is a copy, so shifting it does
    // not affect the caller.
    pDC->Draw3dRect(rectPanel, g.m_clrBarHilite, g.m_clrBarHilite);
    rectPanel.OffsetRect(-1, -1);
    pDC->Draw3dRect(rectPanel, g.m_clrBarShadow, g.m_clrBarShadow);
    return clrText;
}

COLORREF CZaraVisualManagerXP::OnDrawRibbonStatusBarPaneBorder(CDC* pDC, CZaraRibbonStatusBar* /*pBar*/,
                                                               CZaraRibbonStatusBarPane* pPane)
{
    const BOOL bHighContrast = zara::look::IsHighContrast();
    // Chosen before any early return, so high contrast gets its explicit text colour even for a
    // null or unpressed pane.
    const COLORREF clrResult = bHighContrast ? g_globalData.m_clrWindowText : (COLORREF)-1;
    if (pDC == nullptr || pPane == nullptr)
        return clrResult;
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pPane, zara::RibbonKindStatusBarPane));
    if (!e.bPressed)
        return clrResult;
    CRect rect = e.rect;
    rect.DeflateRect(1, 1);
    OnFillHighlightedArea(pDC, rect, e.bFocused ? &m_brHighlightDn : &m_brHighlight, nullptr);
    look_xp_ribbon::Frame(pDC, rect, bHighContrast ? g_globalData.m_clrBarText : m_clrMenuItemBorder);
    return clrResult;
}

void CZaraVisualManagerXP::GetRibbonSliderColors(CZaraRibbonSlider* /*pSlider*/, BOOL bIsHighlighted,
                                                 BOOL bIsPressed, BOOL bIsDisabled, COLORREF& clrLine,
                                                 COLORREF& clrFill)
{
    const CZaraGlobalData& g = g_globalData;
    if (bIsDisabled)
        clrLine = g.m_clrBarShadow;
    else if (bIsPressed || bIsHighlighted)
        clrLine = CZaraDrawManager::DarkenColor(m_clrMenuItemBorder, 0.2, FALSE);
    else
        clrLine = g.m_clrBarDkShadow;
    // The fill needs both flags to look pressed, while the line needs either. A slider pressed
    // without being highlighted gets the darkened line but the plain bar face as fill.
    clrFill = bIsPressed && bIsHighlighted ? m_clrHighlightDn : bIsHighlighted ? m_clrHighlight : g.m_clrBarFace;
}

void CZaraVisualManagerXP::OnDrawRibbonSeparator(CDC* pDC, CZaraBaseRibbonElement* /*pElement*/, CRect rect)
{
    if (pDC == nullptr)
        return;
    const int x = rect.CenterPoint().x;
    if (look_xp_ribbon::OnGlass()) {
        // On glass the line goes through the draw manager with the separator colour instead of the
        // GDI pen.
        CZaraDrawManager(*pDC).DrawLine(x, rect.top, x, rect.bottom - 1, m_clrSeparator);
        return;
    }
    CPen* pOldPen = pDC->SelectObject(&m_penSeparator);
    pDC->MoveTo(x, rect.top);
    pDC->LineTo(x, rect.bottom - 1);
    pDC->SelectObject(pOldPen);
}

void CZaraVisualManagerXP::OnDrawRibbonColorPaletteBox(CDC* pDC, CZaraRibbonColorButton* pColorButton,
                                                       CZaraRibbonPaletteIcon* pIcon, COLORREF color, CRect rect,
                                                       BOOL bDrawTopEdge, BOOL bDrawBottomEdge, BOOL bIsHighlighted,
                                                       BOOL bIsChecked, BOOL /*bIsDisabled*/)
{
    if (pDC == nullptr)
        return;
    CRect rectInner = rect;
    rectInner.DeflateRect(1, 0);
    if (bIsHighlighted || bIsChecked) {
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
        // The insets add up. A box at (0, 0, 13, 13) fills (1, 0, 12, 13) at rest and (2, 2, 11,
        // 11) when highlighted or checked, leaving a rim of highlight around the colour.
        rectInner.DeflateRect(1, 2);
    }
    // (COLORREF)-1 means no colour to show, so the background or highlight stays visible inside
    // the box.
    if (color != (COLORREF)-1)
        pDC->FillSolidRect(rectInner, color);
    zara::look::DrawPaletteBoxLines(pDC, rect, bDrawTopEdge, bDrawBottomEdge, RGB(197, 197, 197));
    // The border comes last so that it lies over the edge lines. It draws nothing for a box at
    // rest.
    OnDrawRibbonColorPaletteBoxBorder(pDC, pColorButton, pIcon, rect, bIsHighlighted, bIsChecked);
}

void CZaraVisualManagerXP::OnDrawRibbonColorPaletteBoxBorder(CDC* pDC, CZaraRibbonColorButton* /*pColorButton*/,
                                                             CZaraRibbonPaletteIcon* /*pIcon*/, CRect rect,
                                                             BOOL bIsHighlighted, BOOL bIsChecked)
{
    if (pDC == nullptr || (!bIsHighlighted && !bIsChecked))
        return;
    // Checked outranks highlighted: a checked box takes the pressed border colour if one is set,
    // even under the mouse, and a box that is only highlighted takes the ordinary one.
    const COLORREF clr =
        bIsChecked && m_clrPressedButtonBorder != (COLORREF)-1 ? m_clrPressedButtonBorder : m_clrMenuItemBorder;
    look_xp_ribbon::Frame(pDC, rect, clr);
}
