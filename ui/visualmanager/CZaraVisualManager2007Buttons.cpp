// The Office 2007 look: toolbar and menu button backgrounds and text, combo
// and edit box borders and drop buttons, status bar pane borders.

#include "CZaraVisualManager2007.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"

namespace look_2007_buttons {

// Pane style bits of the status bar.
const UINT kPaneDisabled = 0x4000000;
// OnDrawStatusBarPaneBorder drops the border of a pane with this bit only while the bar also
// reports an extended area; the bit alone changes nothing.
const UINT kPaneExtendedSide = 0x8000000;

// The null passed to Ask is the fallback answer, so callers must be ready for a button without a
// parent window. OnFillButtonInterior tests for it before its menu button branch.
CWnd* ParentWnd(CZaraToolbarButton* pButton)
{
    return zara::look::Ask(zara::LookToolbars().pfnButtonParentWnd, (CWnd*)nullptr, pButton);
}

BOOL IsDroppedDown(CZaraToolbarButton* pButton)
{
    return zara::look::Ask(zara::LookToolbars().pfnIsButtonDroppedDown, FALSE, pButton);
}

CWnd* StatusBarWnd(CZaraStatusBar* pBar)
{
    return zara::look::Ask(zara::LookFrames().pfnStatusBarWnd, (CWnd*)nullptr, pBar);
}

// Only the returned flag matters here; the rectangle exists because the callback needs one to
// write to. A null bar or an empty table entry counts as no extended area.
BOOL ShowsExtendedArea(CZaraStatusBar* pBar)
{
    CRect rect;
    const auto pfn = zara::LookFrames().pfnStatusBarExtendedArea;
    return pBar != nullptr && pfn != nullptr && pfn(StatusBarWnd(pBar), rect);
}

}  // namespace look_2007_buttons

// Picks the image of m_ctrlToolBarBtn, where -1 means that nothing is drawn. The checked state is
// settled first, and an enabled button may then replace or raise that number. Unchecked and
// highlighted gives 1; checked and highlighted starts at 3 and ends at 4; checked and disabled
// stays at 0.
int CZaraVisualManager2007::GetToolbarButtonImage(BOOL bChecked, BOOL bDisabled, BOOL bPressedBit, int nState)
{
    int nImage = -1;
    if (bChecked) {
        if (bDisabled)
            nImage = 0;
        else if (nState == BtnStatePressed || nState == BtnStateHighlighted)
            nImage = 3;
    }
    // A disabled button skips this step, so it can end only as 0 or -1. The pressed bit overrides
    // whatever the checked step chose: checked with the bit set gives 2, not 3.
    if (!bDisabled) {
        if (bPressedBit)
            nImage = 2;
        else if (nState == BtnStateHighlighted)
            nImage = nImage == -1 ? 1 : nImage + 1;
    }
    return nImage;
}

// Draws one image at the pane's right edge as a separator, stretched to the pane's height. The
// pane number is used only by the inherited drawing.
void CZaraVisualManager2007::OnDrawStatusBarPaneBorder(CDC* pDC, CZaraStatusBar* pBar, CRect rectPane, UINT uiID,
                                                       UINT nStyle)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawStatusBarPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
        return;
    }
    if ((nStyle & SBPS_NOBORDERS) != 0)
        return;
    if ((nStyle & look_2007_buttons::kPaneExtendedSide) != 0 && look_2007_buttons::ShowsExtendedArea(pBar))
        return;
    // The rectangle is a copy, so the shift stays local. It puts the right-aligned image one pixel
    // past the pane's own right edge.
    rectPane.OffsetRect(1, 0);
    m_StatusBarPaneBorder.DrawAligned(pDC, rectPane, 0, ImageAlignHorzRight, ImageAlignVertStretch);
}

// The order of the tests sets the priority: a disabled pane takes the disabled colour even if it
// has a colour of its own, then comes the pane's own colour, then the look's.
COLORREF CZaraVisualManager2007::GetStatusBarPaneTextColor(CZaraStatusBar* pBar, CZaraStatusBarPaneInfo* pPane)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetStatusBarPaneTextColor(pBar, pPane);
    if ((zara::look::StatusPaneStyle(pBar, pPane) & look_2007_buttons::kPaneDisabled) != 0)
        return m_clrStatusBarTextDisabled;
    // A value of -1 stands for a pane without its own colour and must not be returned as a real
    // one.
    const COLORREF clr = zara::look::StatusPaneTextColor(pBar, pPane);
    return clr != (COLORREF)-1 ? clr : m_clrStatusBarText;
}

// A style may be active without a size box image, so the image count is tested as well. The bar is
// only passed on to the base class, which lets OnDrawDialogSizeBox call this with a null bar.
void CZaraVisualManager2007::OnDrawStatusBarSizeBox(CDC* pDC, CZaraStatusBar* pBar, CRect rectSizeBox)
{
    if (pDC == nullptr || !IsStyleActive() || m_StatusBarSizeBox.GetCount() == 0) {
        CZaraVisualManager2003::OnDrawStatusBarSizeBox(pDC, pBar, rectSizeBox);
        return;
    }
    m_StatusBarSizeBox.DrawAligned(pDC, rectSizeBox, 0, ImageAlignHorzRight, ImageAlignVertBottom);
}

// Takes one of three routes: a flat button uses the push button images, other buttons use a combo
// renderer when it is valid, and otherwise the frame and gradient are painted by hand. Disabled
// outranks dropped, and dropped outranks highlighted, in each route.
void CZaraVisualManager2007::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                   BOOL bIsHighlighted, CZaraToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // The button may be null. It then counts as neither flat nor a ribbon edit, and the ordinary
    // combo images and colours apply.
    const BOOL bFlat = pButton != nullptr && zara::look::Ask(zara::LookToolbars().pfnIsComboButtonFlat, FALSE, pButton);
    if (bFlat) {
        // A dialog combo box's button: the push button's images.
        const UINT nImage = bDisabled ? 6 : (bIsDropped ? 2 : (bIsHighlighted ? 1 : 0));
        pDC->FillRect(rect, bDisabled ? &g_globalData.m_brBtnFace : &g_globalData.m_brWindow);
        m_ctrlRibbonBtnPush.Draw(pDC, rect, nImage);
    } else {
        const BOOL bRibbonEdit =
            pButton != nullptr && zara::look::Ask(zara::LookToolbars().pfnIsComboButtonRibbonEdit, FALSE, pButton);
        // The renderer and the colours must be chosen by the same flag, because the hand-painted
        // route below replaces the images of the same kind of button.
        CZaraControlRenderer& renderer = bRibbonEdit ? m_ctrlRibbonComboBoxBtn : m_ctrlComboBoxBtn;
        const ButtonColors& colors = bRibbonEdit ? m_clrRibbonComboBtn : m_clrComboBtn;
        // This one number selects the image as well as the entry in the border, start and finish
        // colour arrays, so the images and the arrays have to keep the same order.
        const int n = bDisabled ? BtnDisabled : (bIsDropped ? BtnPressed : (bIsHighlighted ? BtnHighlighted : BtnNormal));
        if (renderer.IsValid()) {
            // The growth is made on a copy because the arrow is still placed by the original
            // rectangle. Left stays and the other sides move out by one: (10, 10, 30, 30) becomes
            // (10, 9, 31, 31).
            CRect rectImage = rect;
            rectImage.InflateRect(0, 1, 1, 1);
            renderer.Draw(pDC, rectImage, n);
        } else {
            COLORREF clrBorder = colors.m_clrBorder[n];
            // On glass an idle ordinary combo button takes its gradient's start colour as its
            // border; ribbon edits and the other states keep their listed border.
            if (n == BtnNormal && CZaraToolBarImages::s_bIsDrawOnGlass && !bRibbonEdit)
                clrBorder = colors.m_clrStart[BtnNormal];
            // The frame is left out in just one case: a disabled ordinary button whose border
            // colour is -1. This keeps -1 from being painted as a colour there.
            if (!(bDisabled && clrBorder == (COLORREF)-1 && !bRibbonEdit)) {
                CRect rectBorder = rect;
                if (!bDisabled)
                    rectBorder.InflateRect(0, 1, 1, 1);
                zara::look::FrameFlatOnGlass(pDC, rectBorder, clrBorder);
            }
            // The fill has to fit the frame drawn above. A disabled frame was not enlarged, so the
            // fill shrinks at the top, right and bottom; a lit button gives up one column so that
            // the left frame line stays visible.
            CRect rectFill = rect;
            if (bDisabled)
                rectFill.DeflateRect(0, 1, 1, 1);
            else if (bIsHighlighted || bIsDropped)
                rectFill.left++;
            CZaraDrawManager(*pDC).FillGradient(rectFill, colors.m_clrStart[n], colors.m_clrFinish[n], TRUE);
        }
        // This runs after the frame and fill, so it affects only the area in which the arrow is
        // placed. The flat route keeps the full height.
        rect.bottom -= 2;
    }
    MenuGlyphSet::Draw(pDC, 0, rect, bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack);
}

void CZaraVisualManager2007::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                               BOOL bIsHighlighted, CZaraToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // The frame goes one pixel inside the given rectangle, the same inset that OnDrawEditBorder
    // uses, so combo and edit boxes line up.
    rect.DeflateRect(1, 1);
    // The glass colour is the last choice in the chain, so it replaces only the idle border. It is
    // the same colour that OnDrawComboDropButton gives an idle button's border on glass, which
    // keeps box and button matched.
    COLORREF clr = m_clrComboBorder;
    if (bDisabled)
        clr = m_clrComboBorderDisabled;
    else if (bIsDropped)
        clr = m_clrComboBorderPressed;
    else if (bIsHighlighted)
        clr = m_clrComboBorderHighlighted;
    else if (CZaraToolBarImages::s_bIsDrawOnGlass)
        clr = m_clrComboBtn.m_clrStart[BtnNormal];
    zara::look::FrameFlatOnGlass(pDC, rect, clr);
}

// Unlike the combo border, this falls back to the XP manager's drawing and not to the 2003 one.
// There is no dropped state, and glass does not change the colour chosen.
void CZaraVisualManager2007::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                              CZaraToolbarEditBoxButton* pButton)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManagerXP::OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
        return;
    }
    rect.DeflateRect(1, 1);
    const COLORREF clr =
        bDisabled ? m_clrEditBorderDisabled : (bIsHighlighted ? m_clrEditBorderHighlighted : m_clrEditBorder);
    zara::look::FrameFlatOnGlass(pDC, rect, clr);
}

// The kind of bar decides which images are used. Menu bars, popup menus, colour bars and Outlook
// toolbars are finished inside their own branches; what remains falls through to the toolbar
// images at the end.
void CZaraVisualManager2007::OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                                  ButtonState state)
{
    if (pDC == nullptr || !IsStyleActive() || ZaraLookState::IsButtonKindOf(pButton, "CCustomizeButton")) {
        CZaraVisualManager2003::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    if (ZaraLookState::IsUnfilledInCustomizeMode(pButton))
        return;

    // With no parent window the menu button branch is skipped, and a menu button is then drawn
    // like an ordinary toolbar button.
    CWnd* pBar = look_2007_buttons::ParentWnd(pButton);
    const UINT nStyle = ZaraLookState::ButtonStyle(pButton);
    const BOOL bChecked = (nStyle & ZaraLookState::kButtonChecked) != 0;
    const BOOL bDisabled = (nStyle & ZaraLookState::kButtonDisabled) != 0;
    const BOOL bActive = state == BtnStatePressed || state == BtnStateHighlighted;
    const BOOL bMenuButton = ZaraLookState::IsButtonKindOf(pButton, "CZaraToolbarMenuButton");

    if (bMenuButton && pBar != nullptr) {
        CZaraToolbarMenuButton* pMenuButton = ZaraLookState::AsMenuButton(pButton);
        const BOOL bDropped = look_2007_buttons::IsDroppedDown(pButton);
        // An idle menu bar button has no background. A dropped one is drawn in the rectangle
        // ExtendMenuButtonRect adjusts, with image 1 in place of 0.
        if (zara::IsKindOfClassName(pBar, "CZaraMenuBar")) {
            if (!bActive)
                return;
            if (bDropped && pMenuButton != nullptr)
                ExtendMenuButtonRect(pMenuButton, rect);
            m_ctrlMenuBarBtn.Draw(pDC, rect, bDropped ? 1 : 0);
            return;
        }
        if (zara::IsKindOfClassName(pBar, "CZaraPopupMenuBar")) {
            // Checked outranks highlighted in a popup menu, so a checked item keeps its own
            // background under the cursor. The extra row at the bottom changes only this method's
            // copy of the rectangle.
            if (bChecked) {
                rect.bottom++;
                m_ctrlMenuItemBack.Draw(pDC, rect, bDisabled ? 1 : 0);
            } else if (bActive) {
                // Here the disabled flag selects the renderer, not the image; each of the two is
                // drawn with its image 0.
                m_ctrlMenuHighlighted[bDisabled ? 1 : 0].Draw(pDC, rect, 0);
            }
            return;
        }
        // There is no return here on purpose: only the rectangle is adjusted, and the toolbar
        // images below still have to be drawn into it.
        if (zara::IsKindOfClassName(pBar, "CZaraToolBar") && bDropped && pMenuButton != nullptr)
            ExtendMenuButtonRect(pMenuButton, rect);
    } else if (!bMenuButton && zara::IsKindOfClassName(pBar, "CZaraColorBar")) {
        CZaraControlRenderer* pRenderer = nullptr;
        UINT nImage = 0;
        if (bChecked) {
            pRenderer = &m_ctrlMenuItemBack;
            nImage = bDisabled ? 1 : 0;
        }
        // In a colour bar the highlight replaces the checked background, the reverse of the popup
        // menu's order. Checked, enabled and highlighted uses the highlight; checked and disabled
        // keeps image 1 of the item background.
        if (!bDisabled && state == BtnStateHighlighted) {
            pRenderer = &m_ctrlMenuHighlighted[0];
            nImage = 0;
        }
        if (pRenderer == nullptr)
            CZaraVisualManager2003::OnFillButtonInterior(pDC, pButton, rect, state);
        else
            pRenderer->Draw(pDC, rect, nImage);
        return;
    } else if (!bMenuButton && zara::IsKindOfClassName(pBar, "CZaraOutlookBarToolBar")) {
        CZaraVisualManager2003::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }

    // The pressed bit comes from the button's style and is separate from the drawing state passed
    // in; the two can differ.
    const int nImage =
        GetToolbarButtonImage(bChecked, bDisabled, (nStyle & ZaraLookState::kButtonPressed) != 0, state);
    if (nImage >= 0)
        m_ctrlToolBarBtn.Draw(pDC, rect, nImage);
}

void CZaraVisualManager2007::OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                                ButtonState state)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawButtonBorder(pDC, pButton, rect, state);
        return;
    }
    // Only the shadow beside a dropped-down menu button; no frame.
    if (state != BtnStatePressed && state != BtnStateHighlighted)
        return;
    const zara::LookToolbarsTable& toolbars = zara::LookToolbars();
    // The shadow needs the look's own flag and the application's menu shadows, and it is left out
    // in customize mode. Buttons inside a popup menu are excluded by the last test.
    if (!m_bShadowDroppedDownButton || !zara::look::Ask(toolbars.pfnIsMenuShadows, FALSE) ||
        ZaraLookState::IsCustomizeMode() || !ZaraLookState::IsButtonKindOf(pButton, "CZaraToolbarMenuButton") ||
        !look_2007_buttons::IsDroppedDown(pButton) ||
        zara::IsKindOfClassName(look_2007_buttons::ParentWnd(pButton), "CZaraPopupMenuBar"))
        return;
    CZaraToolbarMenuButton* pMenuButton = ZaraLookState::AsMenuButton(pButton);
    if (pMenuButton == nullptr)
        return;
    CZaraPopupMenu* pPopup = zara::look::Ask(toolbars.pfnMenuButtonPopup, (CZaraPopupMenu*)nullptr, pMenuButton);
    zara::LookPopupMenu menu;
    if (pPopup == nullptr || toolbars.pfnGetPopupMenu == nullptr || !toolbars.pfnGetPopupMenu(pPopup, menu))
        return;
    // Either sign is enough: a visible menu window, or the menu's own shown flag, which also
    // covers a menu whose window is not visible at this moment.
    const BOOL bVisible = menu.pWnd != nullptr && menu.pWnd->GetSafeHwnd() != nullptr && menu.pWnd->IsWindowVisible();
    // The menu's own window decides: a right-to-left one opens on the other side.
    if (!(bVisible || menu.bShown) || menu.bLayoutRTL || menu.bRightAlign)
        return;
    // OnFillButtonInterior adjusts the rectangle of a dropped button in the same way; without this
    // step the shadow would follow a different outline from the fill.
    ExtendMenuButtonRect(pMenuButton, rect);
    CZaraDrawManager(*pDC).DrawShadow(rect, m_nMenuShadowDepth, 100, 75, nullptr, nullptr, m_clrMenuShadowBase,
                                      TRUE);
}

void CZaraVisualManager2007::OnDrawMenuButtonBorder(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                                    ButtonState state, BOOL bHorz)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManagerXP::OnDrawMenuButtonBorder(pDC, pButton, rect, state, bHorz);
        return;
    }
    // On a horizontal bar the drop-down part sits beside the main part: the
    // dividing line runs down its left edge; on a vertical bar across its top.
    CPen* pOld = pDC->SelectObject(&m_penMenuItemBorder);
    // The line stops two pixels short at both ends. With top 0 and bottom 22 it covers rows 2 to
    // 19, because LineTo leaves out its end point.
    if (bHorz) {
        pDC->MoveTo(rect.left, rect.top + 2);
        pDC->LineTo(rect.left, rect.bottom - 2);
    } else {
        pDC->MoveTo(rect.left + 2, rect.top);
        pDC->LineTo(rect.right - 2, rect.top);
    }
    // The old pen must go back before returning, since GDI cannot properly delete a pen that is
    // still selected into a device context.
    pDC->SelectObject(pOld);
}

COLORREF CZaraVisualManager2007::GetToolbarButtonTextColor(CZaraToolbarButton* pButton, ButtonState state)
{
    if (!IsStyleActive())
        return CZaraVisualManagerXP::GetToolbarButtonTextColor(pButton, state);
    const BOOL bCustomize = ZaraLookState::IsCustomizeMode();
    // In customize mode the disabled style bit is ignored; a button counts as disabled when it
    // cannot be edited.
    const BOOL bDisabled = bCustomize ? !ZaraLookState::IsButtonEditable(pButton)
                                      : (ZaraLookState::ButtonStyle(pButton) & ZaraLookState::kButtonDisabled) != 0;
    const BOOL bHot = state == BtnStatePressed || state == BtnStateHighlighted ||
                      look_2007_buttons::IsDroppedDown(pButton);
    if (zara::IsKindOfClassName(look_2007_buttons::ParentWnd(pButton), "CZaraMenuBar")) {
        // This comes before the disabled test, so menu bar text keeps its normal colour in
        // customize mode even for a button that cannot be edited. Buttons on other bars do use the
        // disabled colour then.
        if (bCustomize)
            return m_clrMenuBarBtnText;
        return bDisabled ? m_clrMenuBarBtnTextDisabled : (bHot ? m_clrMenuBarBtnTextHighlighted : m_clrMenuBarBtnText);
    }
    return bDisabled ? m_clrToolBarBtnTextDisabled : (bHot ? m_clrToolBarBtnTextHighlighted : m_clrToolBarBtnText);
}
